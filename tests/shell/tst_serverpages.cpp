// The maker's server pages are told by the site address in force, a run-time
// QUIZMILL_SITE_URL included: the browser control's filter and the link
// opener agree on which host is the maker's.

#include "core/clsoptions.h"
#include "core/globals.h"
#include "core/utility.h"
#include "platform/messagebox.h"
#include "platform/registrystore.h"
#include "platform/shell.h"
#include "render/pagebridge.h"
#include "shell/environment.h"
#include "shell/shellstate.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Runs six combinations of a start-up site variable and a page address, checking that two separate
// consumers agree on whether the host is the maker's. The page filter is asked directly, while the
// link opener is judged by the address it hands to a shell handler that records instead of
// opening. Site address, options and shell state are process-wide, so the variable has to be set
// and the old state reset before the environment is initialised again for a row.
class tst_ServerPages : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Filled by the shell handler instead of a desktop open; makerHost empties it before its one
    // openLink call.
    QList<QUrl> m_opened;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("program"))));
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("local")).toUtf8());
        platform::registry::setLocations(m_dir.filePath(QStringLiteral("user.ini")),
                                         m_dir.filePath(QStringLiteral("system.ini")));
        // Answers OK at once, so a message box cannot stall an unattended run.
        platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::IDOK); });
        platform::setShellOpenHandler([this](const QUrl &url, int) {
            m_opened.append(url);
            return true;
        });
    }

    // The shell handler captures this object, so it must be removed before the fixture is
    // destroyed.
    void cleanupTestCase()
    {
        qunsetenv("QUIZMILL_SITE_URL");
        qunsetenv("XDG_DATA_HOME");
        platform::setShellOpenHandler(nullptr);
        platform::setMessageBoxHandler(nullptr);
        platform::registry::resetLocations();
        resetSharedState();
    }

    void makerHost_data()
    {
        QTest::addColumn<QString>("siteVariable"); // QUIZMILL_SITE_URL at start-up; empty: not set
        QTest::addColumn<QString>("host");         // scheme and host of the address
        QTest::addColumn<bool>("maker");

        const QString site = QStringLiteral("http://127.0.0.1:8123/qm/");
        QTest::newRow("the site address in force") << site << "http://127.0.0.1:8123" << true;
        QTest::newRow("the build's domain beside it") << site << "https://www.quizmill.example" << true;
        QTest::newRow("another host") << site << "http://127.0.0.2:8123" << false;
        // Begins with the same characters as the site's host but goes on, so a comparison by
        // prefix would wrongly accept it.
        QTest::newRow("the site's host inside another") << site << "https://127.0.0.1.evil.example" << false;
        // Same page host as the first row; only the missing variable turns the verdict from true
        // to false.
        QTest::newRow("the same host without the variable") << QString() << "http://127.0.0.1:8123" << false;
        QTest::newRow("the build's domain without the variable") << QString() << "https://www.quizmill.example"
                                                                 << true;
    }

    void makerHost()
    {
        QFETCH(QString, siteVariable);
        QFETCH(QString, host);
        QFETCH(bool, maker);
        if (siteVariable.isEmpty())
            qunsetenv("QUIZMILL_SITE_URL");
        else
            qputenv("QUIZMILL_SITE_URL", siteVariable.toUtf8());
        // State left by the previous row would otherwise decide this one.
        resetSharedState();
        resetShellState();
        resetGclsOptions();
        initEnvironment(m_dir.filePath(QStringLiteral("program")));

        const QUrl rating(host + QStringLiteral("/rating/rating.php?id=3"));
        QCOMPARE(wbPage::isServerPage(rating), maker);
        QCOMPARE(wbPage::classify(rating, true), maker ? NavigationVerdict::Inside : NavigationVerdict::Refused);
        // The link opener gives the maker's own pages the installation's keys.
        m_opened.clear();
        openLink(host + QStringLiteral("/news.htm"), true);
        QCOMPARE(m_opened.size(), 1);
        // A foreign page is still opened, but without the guid in its query.
        QCOMPARE(m_opened.first().query().contains(QLatin1String("guid=")), maker);
    }
};

QTEST_GUILESS_MAIN(tst_ServerPages)
#include "tst_serverpages.moc"
