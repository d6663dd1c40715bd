// The package list: installed packages from the settings and from the
// folders beside the program, merged into one list.

#include "shell/w_catalog.h"

#include <QTest>

using Entries = QList<w_catalog::Entry>;

// One test function fed by a table: each row gives the registered rows and the folder rows, then
// the codes, open targets and names expected from the merge, position by position.
class tst_Catalog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mergeInstalled_data()
    {
        QTest::addColumn<QList<QStringList>>("registered");
        QTest::addColumn<Table>("folders");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("opens");
        QTest::addColumn<QStringList>("names");

        QTest::newRow("nothing") << QList<QStringList>() << Table() << QStringList() << QStringList()
                                 << QStringList();
        QTest::newRow("settings only")
            << QList<QStringList>{{"AA100", "Alpha exam"}, {"BB200", "Beta exam"}} << Table()
            << QStringList{"AA100", "BB200"} << QStringList{"AA100", "BB200"}
            << QStringList{"Alpha exam", "Beta exam"};
        // A folder row holds the file path, the code, the name and a fourth value that no
        // expectation looks at. The path becomes the entry's open target, where a settings-only
        // entry opens by its code.
        QTest::newRow("folders only")
            << QList<QStringList>() << Table{{"/opt/dist/NF110/NF110.ovp", "NF110", "Networking", "3.2.05"}}
            << QStringList{"NF110"} << QStringList{"/opt/dist/NF110/NF110.ovp"} << QStringList{"Networking"};
        // Codes match without regard to case: "nf110" from the settings meets "NF110" from the
        // folder and gives one entry. It keeps the settings' spelling and place, and the folder
        // supplies the path and the name left empty in the settings.
        QTest::newRow("both name one package: the folder's file opens it")
            << QList<QStringList>{{"nf110", ""}, {"AA100", "Alpha exam"}}
            << Table{{"/opt/dist/NF110/NF110.ovp", "NF110", "Networking", "3.2.05"}}
            << QStringList{"nf110", "AA100"} << QStringList{"/opt/dist/NF110/NF110.ovp", "AA100"}
            << QStringList{"Networking", "Alpha exam"};
        // The first row of a code wins, so "Alpha" stays and "Again" is dropped. The last row has
        // no cells at all, so the merge cannot count on a code being there.
        QTest::newRow("blank and repeated settings rows are skipped")
            << QList<QStringList>{{"", ""}, {"AA100", "Alpha"}, {"AA100", "Again"}, {}} << Table()
            << QStringList{"AA100"} << QStringList{"AA100"} << QStringList{"Alpha"};
    }

    void mergeInstalled()
    {
        QFETCH(QList<QStringList>, registered);
        QFETCH(Table, folders);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, opens);
        QFETCH(QStringList, names);
        const Entries merged = w_catalog::mergeInstalled(registered, folders);
        QStringList gotCodes, gotOpens, gotNames;
        for (const w_catalog::Entry &e : merged) {
            gotCodes.append(e.code);
            gotOpens.append(e.open);
            gotNames.append(e.name);
        }
        QCOMPARE(gotCodes, codes);
        QCOMPARE(gotOpens, opens);
        QCOMPARE(gotNames, names);
    }
};

QTEST_APPLESS_MAIN(tst_Catalog)
#include "tst_catalog.moc"
