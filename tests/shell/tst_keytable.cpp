// The key table of the page shortcuts: which row a key with the modifiers
// held finds (the gates are tried by the main window).

#include "shell/keytable.h"

#include <QTest>

class tst_KeyTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void match_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("menu");

        QTest::newRow("Ctrl+O") << 79 << true << false << "m_selectpaper" << "m_file";
        QTest::newRow("O alone") << 79 << false << false << QString() << QString();
        QTest::newRow("Shift+F2 starts Test B") << 113 << false << true << "m_testb" << "m_test";
        QTest::newRow("F2 pauses") << 113 << false << false << "m_pause" << "m_page";
        QTest::newRow("Ctrl+F2 pauses") << 113 << true << false << "m_pause" << "m_page";
        QTest::newRow("Shift+F4 runs Test D") << 115 << false << true << "m_testd" << "m_test";
        QTest::newRow("Ctrl+Shift+F4 closes") << 115 << true << true << "m_close" << "m_file";
        QTest::newRow("Ctrl+Shift+F7 runs Test G") << 118 << true << true << "m_testg" << "m_test";
        QTest::newRow("Ctrl+F7 study notes") << 118 << true << false << "m_studynotes" << "m_notes";
        QTest::newRow("F7 next") << 118 << false << false << "m_next" << "m_page";
        QTest::newRow("Shift+F9 adaptive") << 120 << false << true << "m_cat" << "m_test";
        QTest::newRow("Ctrl+F9 objectives with notes") << 120 << true << false << "m_notesall" << "m_notes";
        QTest::newRow("F9 item review") << 120 << false << false << "m_itemreview" << "m_page";
        QTest::newRow("Ctrl+Z quiz, gated by Tests") << 90 << true << false << "m_quiz" << "m_test";
        QTest::newRow("Ctrl+F11 flash cards, gated by Notes") << 122 << true << false << "m_flashcard" << "m_notes";
        QTest::newRow("F1 has no row") << 112 << false << false << QString() << QString();
        QTest::newRow("F5 has no row") << 116 << false << false << QString() << QString();
        QTest::newRow("Ctrl+P has no row") << 80 << true << false << QString() << QString();
    }

    void match()
    {
        QFETCH(int, code);
        QFETCH(bool, ctrl);
        QFETCH(bool, shift);
        QFETCH(QString, item);
        QFETCH(QString, menu);
        const KeyRow *row = matchKey(code, ctrl, shift);
        QCOMPARE(row ? row->item : QString(), item);
        QCOMPARE(row ? row->menu : QString(), menu);
    }
};

QTEST_APPLESS_MAIN(tst_KeyTable)
#include "tst_keytable.moc"
