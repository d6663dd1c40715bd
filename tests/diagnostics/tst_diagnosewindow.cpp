// The diagnostic window: its controls, Diagnose on the open package and on
// every installed package, runs piling up in its text box, the log-file
// button, closing, and its registration with the shell.

#include "diagnostics/diagnose.h"
#include "diagnostics/diagnosticswiring.h"
#include "shell/diagnosescreens.h"
#include "tests/diagnostics/diagnosticsworld.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Drives the diagnostic window with simulated clicks and keys and compares its text box, log file
// and recorded message boxes with the expected text. init gives each test a fresh world with
// package T1 open, and cleanup closes the databases and deletes that world, so logs and installed
// packages do not carry over. The window takes its log path from the data folder, so it is built
// after the world is set up. kPaper takes one code in both places, as arg replaces every %1.
const QString kPaper = QStringLiteral("INSERT INTO Paper (id, paper_code, Name) VALUES (1, '%1', 'Package %1')");

} // namespace

class TestDiagnoseWindow : public QObject
{
    Q_OBJECT

private:
    diagfixture::World *world = nullptr;

private slots:
    void init()
    {
        world = new diagfixture::World;
        QVERIFY(world->setUp());
        QVERIFY(world->openPackage(world->packageFolder() + QStringLiteral("T1.ovp"), {kPaper.arg("T1")}));
    }

    void cleanup()
    {
        world->tearDown();
        delete world;
        world = nullptr;
    }

    void controls()
    {
        diagnose window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Diagnose"));
        QVERIFY(window.isModal());
        QCOMPARE(window.cbx_all->text(), QStringLiteral("All Files"));
        QVERIFY(!window.cbx_all->isChecked());
        QCOMPARE(window.cb_diagnose->text(), QStringLiteral("&Diagnose"));
        QVERIFY(window.cb_diagnose->isDefault());
        QCOMPARE(window.cb_open->text(), QStringLiteral("Open &Log file"));
        QCOMPARE(window.cb_close->text(), QStringLiteral("&Close"));
        QVERIFY(window.Text1->toPlainText().isEmpty());
        QCOMPARE(window.Text1->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(window.diagnosticRun().logPath, dataFolder() + QStringLiteral("/diagnostic.txt"));
    }

    void diagnoseRunsPileUp()
    {
        diagnose window;
        QTest::mouseClick(window.cb_diagnose, Qt::LeftButton);
        const QString once = window.Text1->toPlainText();
        // The report breaks its lines with \r\n, but the text box gives them back as \n. It also
        // opens with a break, hence the leading \n.
        QVERIFY(once.startsWith(QStringLiteral("\nSize of ")));
        QVERIFY(once.contains(QStringLiteral("\nPaper Code T1\n")));
        QVERIFY(once.contains(u'\n' + DiagnosticRun::headerLine() + QStringLiteral("\n1\tT1\t")));
        QVERIFY(!once.contains(u'\r'));
        QTest::mouseClick(window.cb_diagnose, Qt::LeftButton);
        // Exactly the first text twice over: a run appends, and its report must not vary between
        // runs on the same package, for instance by a time of day.
        QCOMPARE(window.Text1->toPlainText(), once + once);
        QCOMPARE(fixture::readText(window.diagnosticRun().logPath).count(DiagnosticRun::headerLine()), 2);
    }

    void allFiles()
    {
        // Installed as b1, A2 but expected as A2, b1 with row numbers 1 and 2, so the run orders
        // the codes itself. T1 is open but not installed and gets no row.
        for (const char *code : {"b1", "A2"}) {
            const QString file = world->path(QString::fromLatin1(code) + QStringLiteral(".ovp"));
            QVERIFY(world->buildPackage(file, {kPaper.arg(QLatin1String(code))}));
            world->install(QString::fromLatin1(code), file);
        }
        diagnose window;
        window.cbx_all->setChecked(true);
        QTest::mouseClick(window.cb_diagnose, Qt::LeftButton);
        const QString text = window.Text1->toPlainText();
        QVERIFY(text.contains(QStringLiteral("\n1\tA2\t")));
        QVERIFY(text.contains(QStringLiteral("\n2\tb1\t")));
        QVERIFY(!text.contains(QStringLiteral("\tT1\t")));
        QVERIFY(text.indexOf(QStringLiteral("Paper Code A2")) < text.indexOf(QStringLiteral("Paper Code b1")));
    }

    void logFileButtonNamesTheLog()
    {
        diagnose window;
        QTest::mouseClick(window.cb_open, Qt::LeftButton);
        QCOMPARE(world->messages.size(), 1);
        QCOMPARE(world->messages.first().text,
                 QStringLiteral("Please open ") + QDir::toNativeSeparators(dataFolder() + QStringLiteral("/diagnostic.txt")));
        QCOMPARE(world->messages.first().style, 0);
        // The button names the path without creating the file, as no run has written it yet.
        QVERIFY(!QFile::exists(dataFolder() + QStringLiteral("/diagnostic.txt")));
    }

    void closeButtonAndEsc()
    {
        diagnose window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(window.cb_close, Qt::LeftButton);
        QVERIFY(!window.isVisible());
        // The same object is shown again, so closing must hide the window and not delete it; it
        // lives on the stack.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }

    void registeredWithTheShell()
    {
        QVERIFY(!diagnoseScreens());
        wireDiagnosticsSeams();
        QVERIFY(diagnoseScreens());
        QWidget owner;
        owner.resize(800, 600);
        owner.show();
        QString shownName;
        QWidget *parent = nullptr;
        // showDiagnose stays in a modal event loop until the window closes, so this look at the
        // window is queued beforehand and ends that loop from inside. With no modal window
        // shownName stays empty and the comparison fails.
        QTimer::singleShot(0, this, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                shownName = modal->objectName();
                parent = modal->parentWidget();
                modal->close();
            }
        });
        diagnoseScreens()->showDiagnose(&owner);
        QCOMPARE(shownName, QStringLiteral("diagnose"));
        QCOMPARE(parent, &owner);
    }
};

QTEST_MAIN(TestDiagnoseWindow)
#include "tst_diagnosewindow.moc"
