/*
 * Checks which links, files and mail addresses may leave the program, along with help, version
 * comparison, the on-top window flag and the connection state. A handler installed in init() takes
 * the place of the system's opener and collects each URL in a list, so nothing is really started.
 * The tests then compare that list with what should have been opened, an empty list meaning
 * refusal. The handlers and options are global, so cleanup() has to reset them after each row.
 */
#include "core/buildsettings.h"
#include "core/clsoptions.h"
#include "core/globals.h"
#include "core/layerreset.h"
#include "core/utility.h"
#include "platform/shell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <QtTest>

namespace {

// Creates a one-byte file, adding extra permissions to those it already has. A failing QVERIFY
// here returns only from this function, so the calling test goes on, although it is marked as
// failed.
void touch(const QString &path, QFileDevice::Permissions extra = {})
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    if (extra)
        QVERIFY(f.setPermissions(f.permissions() | extra));
}

} // namespace

class TestLinks : public QObject {
    Q_OBJECT
private:
    QList<QUrl> opened;
    QTemporaryDir *dir = nullptr;
    const QString guid = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
    QString version() const { return getEngineVersion(); }

private slots:
    void init()
    {
        opened.clear();
        // Returning true tells the caller that the opening worked. The handler captures this
        // object, which is why cleanup() replaces it with an empty one.
        platform::setShellOpenHandler([this](const QUrl &url, int) {
            opened.append(url);
            return true;
        });
        dir = new QTemporaryDir;
        QVERIFY(dir->isValid());
        siteURL() = QStringLiteral("https://www.quizmill.example/");
        gclsOptions().guid = guid;
        QVERIFY(QDir(dir->path()).mkpath("themes/Default"));
        // The closing slash is needed: the tests append file names to this path directly.
        gclsOptions().Theme_path = dir->filePath("themes/Default/");
    }
    void cleanup()
    {
        platform::setShellOpenHandler({});
        platform::setConnectionStateHandler({});
        delete dir;
        dir = nullptr;
        resetCoreLayer();
    }

    void openWebLink_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("expected"); // empty: nothing opened
        // Built from the member and not from gclsOptions().guid, because QtTest runs a _data
        // function before init() has set the option.
        const QString keys = "guid=" + guid + "&qm=" + getEngineVersion();
        QTest::newRow("relative page") << "faq.php" << "https://www.quizmill.example/faq.php?" + keys;
        // A link that already has a query gets the keys after an &, otherwise after a ?.
        QTest::newRow("relative with query") << "cart.php?id=NF110"
                                             << "https://www.quizmill.example/cart.php?id=NF110&" + keys;
        QTest::newRow("maker's absolute page") << "https://www.quizmill.example/tour.php"
                                               << "https://www.quizmill.example/tour.php?" + keys;
        QTest::newRow("maker's host any case") << "http://WWW.Quizmill.example/a?b=1"
                                               << "http://WWW.Quizmill.example/a?b=1&" + keys;
        QTest::newRow("other host gets no keys") << "https://brand.example/home" << "https://brand.example/home";
        // The host only begins like the maker's. It is opened as an ordinary foreign page, without
        // the guid.
        QTest::newRow("look-alike host") << "https://www.quizmill.example.evil.example/x"
                                         << "https://www.quizmill.example.evil.example/x";
        // The keys go in front of the #, since text behind it would belong to the fragment and not
        // to the query.
        QTest::newRow("fragment stays last") << "page.php#top"
                                             << "https://www.quizmill.example/page.php?" + keys + "#top";
        QTest::newRow("file address refused") << "file:///etc/passwd" << "";
        QTest::newRow("ftp refused") << "ftp://www.quizmill.example/x" << "";
        // The maker's host does not help here: the scheme is checked too, and only http and https
        // links are opened in this table.
        QTest::newRow("script refused") << "javascript://www.quizmill.example/%0Aalert(1)" << "";
    }
    void openWebLink()
    {
        QFETCH(QString, link);
        QFETCH(QString, expected);
        openLink(link, true);
        if (expected.isEmpty()) {
            QVERIFY(opened.isEmpty());
        } else {
            QCOMPARE(opened.size(), 1);
            // Both sides pass through QUrl, so differences that it normalizes, such as the case of
            // the host, do not matter.
            QCOMPARE(opened.at(0).toString(QUrl::FullyEncoded), QUrl(expected).toString(QUrl::FullyEncoded));
        }
    }

    void openThemeFile_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");
        QTest::newRow("file of the theme") << "guide.pdf" << true;
        QTest::newRow("missing file") << "nothing.pdf" << false;
        QTest::newRow("parent folder") << "../secret.txt" << false;
        QTest::newRow("sub-folder") << "sub/inner.pdf" << false;
        QTest::newRow("backslash") << "sub\\inner.pdf" << false;
        // The name is plain and lies inside the theme, but it is a symbolic link to a file
        // outside, so the name alone cannot decide.
        QTest::newRow("link leading out") << "escape.txt" << false;
        QTest::newRow("a program") << "run.sh" << false;
        QTest::newRow("empty") << "" << false;
    }
    void openThemeFile()
    {
        QFETCH(QString, link);
        QFETCH(bool, opens);
        const QString theme = gclsOptions().Theme_path;
        touch(theme + "guide.pdf");
        touch(theme + "run.sh");
        // This lies one level above the theme folder, within reach of "../secret.txt" and of the
        // link made below. It has to exist, or a refusal would prove nothing.
        touch(dir->filePath("themes/secret.txt"));
        QVERIFY(QDir(theme).mkdir("sub"));
        touch(theme + "sub/inner.pdf");
        QVERIFY(QFile::link(dir->filePath("themes/secret.txt"), theme + "escape.txt"));
        // With false as second argument the link is taken as a file of the theme, not as a web
        // address.
        openLink(link, false);
        if (opens) {
            QCOMPARE(opened.size(), 1);
            QCOMPARE(opened.at(0), QUrl::fromLocalFile(theme + link));
        } else {
            QVERIFY(opened.isEmpty());
        }
    }

    void shellOpen_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("result");
        QTest::newRow("web page") << "https://brand.example/x" << int(platform::ShellOk);
        QTest::newRow("mail address") << "mailto:a@b.example" << int(platform::ShellAccessDenied);
        QTest::newRow("file address") << "file:///etc/hosts" << int(platform::ShellAccessDenied);
        QTest::newRow("local document") << "doc.txt" << int(platform::ShellOk);
        QTest::newRow("script") << "tool.sh" << int(platform::ShellAccessDenied);
        QTest::newRow("executable") << "tool" << int(platform::ShellAccessDenied);
        QTest::newRow("windows program") << "setup.exe" << int(platform::ShellAccessDenied);
        QTest::newRow("missing file") << "missing.txt" << int(platform::ShellFileNotFound);
        QTest::newRow("empty") << "" << int(platform::ShellFileNotFound);
    }
    void shellOpen()
    {
        QFETCH(QString, target);
        QFETCH(int, result);
        touch(dir->filePath("doc.txt"));
        touch(dir->filePath("tool.sh"));
        // This file has no extension, so its execute permission is what marks it as a program.
        // tool.sh and setup.exe get no such permission here and must be recognized by name.
        touch(dir->filePath("tool"), QFileDevice::ExeOwner);
        touch(dir->filePath("setup.exe"));
        // Targets with a colon are complete addresses and the empty one must stay empty; the
        // others become full paths in the test folder.
        const QString full = target.contains(':') || target.isEmpty() ? target : dir->filePath(target);
        QCOMPARE(int(::shellOpen(full, 1)), result);
        QCOMPARE(opened.size(), result == platform::ShellOk ? 1 : 0);
    }

    // A package's mail link goes to the mail program as a plain message to
    // write: never with a header that attaches a file or adds a line.
    void openMailAddress_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("opens"); // empty: nothing
        QTest::newRow("address") << "mailto:a@b.example" << "mailto:a@b.example";
        // The field name comes out in lower case, and the plus sign as %2B so that it cannot be
        // read as a space. Line breaks are allowed in the body.
        QTest::newRow("subject, body, copies")
            << "mailto:a@b.example?Subject=R%26D%20plan&body=Line%201%0D%0ALine+2&cc=c@b.example"
            << "mailto:a@b.example?subject=R%26D%20plan&body=Line%201%0D%0ALine%2B2&cc=c@b.example";
        QTest::newRow("attachment left out") << "mailto:a@b.example?attach=/etc/passwd&subject=Hi"
                                             << "mailto:a@b.example?subject=Hi";
        // A line break in a subject or an address would start a new mail header, so the whole link
        // is refused and not merely shortened.
        QTest::newRow("a header line in the subject") << "mailto:a@b.example?subject=Hi%0D%0ABcc:x@evil.example" << "";
        QTest::newRow("a line in the address") << "mailto:a@b.example%0D%0ABcc:x@evil.example" << "";
        // Once the attachment is dropped, neither an address nor any text remains, so there is
        // nothing to open.
        QTest::newRow("no address and nothing to write") << "mailto:?attach=/etc/passwd" << "";
        QTest::newRow("web address") << "https://b.example/" << "";
    }
    void openMailAddress()
    {
        QFETCH(QString, link);
        QFETCH(QString, opens);
        QCOMPARE(platform::openMailAddress(QUrl(link)), !opens.isEmpty());
        QCOMPARE(opened.size(), opens.isEmpty() ? 0 : 1);
        if (!opens.isEmpty())
            QCOMPARE(opened.at(0).toString(QUrl::FullyEncoded), opens);
    }

    void showHelp()
    {
        appPath() = dir->path();
        ::showHelp(QStringLiteral("any topic"));
        // With no help file below the application path the call does nothing. After the file is
        // created, the same topic opens it.
        QVERIFY(opened.isEmpty()); // no help shipped there
        QVERIFY(QDir(dir->path()).mkdir("help"));
        touch(dir->filePath("help/help.html"));
        ::showHelp(QStringLiteral("any topic"));
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(dir->filePath("help/help.html"))});
    }

    void isNewerVersion_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<bool>("newer");
        // Parts are compared as numbers: 10 is above 2, though as text "10" would sort before "2".
        QTest::newRow("minor 10 above 2") << "1.2.003" << "1.10.001" << true;
        QTest::newRow("older major") << "2.0.001" << "1.9.099" << false;
        // The minor 3 would beat 2, but an offered text this short is not accepted.
        QTest::newRow("offered too short") << "1.2.003" << "1.3.0" << false;
        QTest::newRow("extra part not read") << "1.2.003" << "1.2.003.1" << false;
        // An unreadable part counts as newer when the parts before it are equal; an unreadable
        // current version, in the last row, does so too.
        QTest::newRow("not a number after equal parts") << "1.2.003" << "1.2.abc" << true;
        QTest::newRow("same") << "3.2.05" << "3.2.05" << false;
        QTest::newRow("revision above") << "3.2.05" << "3.2.015" << true;
        QTest::newRow("blanks around") << " 3.2.05 " << " 3.2.06 " << true;
        // 70000 does not fit in 16 bits, so the parts must be read into a wider type.
        QTest::newRow("beyond 16 bits") << "1.0.000" << "1.70000.0" << true;
        QTest::newRow("current unreadable") << "x.0.000" << "1.0.000" << true;
    }
    void isNewerVersion()
    {
        QFETCH(QString, current);
        QFETCH(QString, offered);
        QFETCH(bool, newer);
        QCOMPARE(::isNewerVersion(current, offered), newer);
    }

    void engineVersion()
    {
        // The zero before the revision is fixed text, not padding: revision 5 gives "05" and
        // revision 15 gives "015".
        const QString expected = QStringLiteral("%1.%2.0%3")
                                     .arg(buildsettings::engineMajor())
                                     .arg(buildsettings::engineMinor())
                                     .arg(buildsettings::engineRevision());
        QCOMPARE(getEngineVersion(), expected);
    }

    void windowOnTop_data()
    {
        QTest::addColumn<int>("onTop");
        QTest::addColumn<bool>("topmost");
        // Among integers only -1 switches the flag on, so 1 leaves it off. The calls further down
        // show that a bool true works as well.
        QTest::newRow("true is -1") << -1 << true;
        QTest::newRow("1 is not true") << 1 << false;
        QTest::newRow("0") << 0 << false;
    }
    void windowOnTop()
    {
        QFETCH(int, onTop);
        QFETCH(bool, topmost);
        QWidget window;
        window.setGeometry(40, 50, 200, 100);
        window.show();
        // The native window must exist before its flags are read below, and its geometry must have
        // settled before it is remembered.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect before = window.geometry();
        setWindowOnTop(&window, onTop);
        QCOMPARE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), topmost);
        QCOMPARE(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), topmost);
        // Changing the flags of a QWidget hides it, so the function has to show the window again
        // and keep its place and size.
        QVERIFY(window.isVisible());
        QCOMPARE(window.geometry(), before);
        setWindowOnTop(&window, true);
        QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        setWindowOnTop(&window, qint16(0));
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        setWindowOnTop(static_cast<QWidget *>(nullptr), true); // nothing to do
    }

    void internetConnected()
    {
        platform::setConnectionStateHandler([](qint16 &flags) {
            flags = platform::ConnectionOffline;
            return false;
        });
        qint16 flags = 0;
        QVERIFY(!isInternetConnected(flags));
        QCOMPARE(flags, qint16(platform::ConnectionOffline));
        // An empty handler brings back the system's own answer, which differs between machines.
        platform::setConnectionStateHandler({});
        flags = 0;
        const bool connected = isInternetConnected(flags); // the system's answer, whatever it is
        // Only agreement can be checked here: the offline bit must be set exactly when the
        // function reports no connection.
        QCOMPARE(bool(flags & platform::ConnectionOffline), !connected);
    }
};

// The on-top test creates a QWidget, which needs a QApplication, so this program uses the full
// main.
QTEST_MAIN(TestLinks)
#include "tst_links.moc"
