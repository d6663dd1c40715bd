// Renders pages of the current theme through the browser control and saves
// each as a PNG: pageshot [output folder] [program folder].
// Settings and the data folder go to a temporary place, so the user's own
// are never touched. The demo package is opened when it is there; otherwise
// a made-up package fills the pages.

#include "content/clspaper.h"
#include "core/clsdb.h"
#include "core/clsoptions.h"
#include "core/globals.h"
#include "platform/messagebox.h"
#include "platform/registrystore.h"
#include "render/clseditor.h"
#include "render/clshtmlpages.h"
#include "render/wb.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <functional>

namespace {

void pause(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void madeUpPackage()
{
    clsPaper &p = gclsPaper();
    p.Drillpack_Code = QStringLiteral("NF110");
    p.PaperName = QStringLiteral("Networking Fundamentals(TM)");
    p.caption = QStringLiteral(" NF110: Networking Fundamentals");
    p.VersionNo = QStringLiteral("1.0.05");
    p.testCode = QStringLiteral("NF-110");
    p.totalQuestion = 250;
    p.totalTest = 5;
    p.totalteststr = QStringLiteral(" [A - E]");
    p.haveFinalTest = true;
    p.totalFinalTest = 40;
    p.haveQuiz = true;
    p.TotalQuiz = 60;
    p.haveStudynote = true;
    p.totalStudyNotes = 48;
    p.haveArticles = true;
    p.totalKeyTerms = 35;
    p.totalOnlineRef = 12;
    p.haveGuarantee = true;
}

struct Shot {
    QString name;
    int width;
    int height; // design height; pages that fit their window take the page's height
    bool fitHeight;
    std::function<QString()> build;
};

} // namespace

int main(int argc, char **argv)
{
    wb::registerScheme();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QTextStream err(stderr);

    const QStringList args = QCoreApplication::arguments();
    const QString outDir = QDir(args.value(1, QStringLiteral("pageshots"))).absolutePath();
    const QString programDir = QDir(args.value(2, QStringLiteral(QM_PROGRAM_DIR))).absolutePath();
    if (!QFileInfo(programDir + QStringLiteral("/themes/Default")).isDir()) {
        err << "No themes/Default in " << programDir << " (build the qm_data target first)\n";
        return 2;
    }
    QDir().mkpath(outDir);

    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        err << "No temporary folder\n";
        return 2;
    }
    platform::registry::setLocations(scratch.filePath(QStringLiteral("user.ini")),
                                     scratch.filePath(QStringLiteral("system.ini")));
    platform::setMessageBoxHandler([](const QString &, int, const QString &) { return platform::IDOK; });
    appPath() = programDir;
    dataFolder() = scratch.path();
    siteURL() = QStringLiteral("https://quizmill.example/");
    setSystemDatabase(programDir + QStringLiteral("/drillpack.ovs"));
    gclsOptions().GetOption();
    gclsEditor().GetEditor(0);

    const QString demo = QStringLiteral(QM_DIST_DIR "/" QM_DEMO_CODE "/" QM_DEMO_CODE ".ovp");
    bool opened = false;
    if (QFileInfo::exists(demo)) {
        gclsPaper().setpath(demo);
        opened = gclsPaper().connectdrillpack(true);
    }
    if (!opened) {
        resetGclsPaper();
        madeUpPackage();
    }
    err << "Package: " << (opened ? demo : QStringLiteral("made-up")) << "\n";

    // A user database with a few sessions of the package, for the history page.
    const QString userData = scratch.filePath(QStringLiteral("userData.ovp"));
    if (QFile::copy(programDir + QStringLiteral("/userDataTemplate.ovp"), userData)) {
        gclsUserDB().dbPath = userData;
        if (gclsUserDB().connectdrillpack(true)) {
            const int paper = gclsPaper().paperID;
            const QList<QVariantList> sessions = {
                {1, 37, 50, QStringLiteral("2024-03-15 10:20:30")},
                {2, 41, 50, QStringLiteral("2024-03-18 19:05:00")},
                {-3, 8, 10, QStringLiteral("2024-03-20 08:45:10")},
                {0, 29, 30, QStringLiteral("2024-03-22 21:12:44")},
            };
            const dao::DatabasePtr db = gclsUserDB().dbsVastrum;
            for (const QVariantList &s : sessions) {
                if (db->Execute(QStringLiteral("INSERT INTO Session (paper_id, test_type, marks, total_ques, Date) "
                                               "VALUES (?, ?, ?, ?, ?)"),
                                {paper, s[0], s[1], s[2], s[3]})
                    < 0)
                    std::fprintf(stderr, "pageshot: sample session not stored: %s\n", qPrintable(db->lastError()));
            }
        }
    }

    // Window sizes of the screens that show these pages (twips / 15).
    const QList<Shot> shots = {
        {QStringLiteral("about"), 387, 388, true, [] { return gclsHTMLPages().getAboutPage(); }},
        {QStringLiteral("splash"), 421, 201, false, [] { return gclsHTMLPages().getSplashPage(); }},
        {QStringLiteral("exit"), 900, 640, false, [] { return gclsHTMLPages().getExitPage(); }},
        {QStringLiteral("moreTest"), 900, 640, false, [] { return gclsHTMLPages().getPage(QStringLiteral("moreTest.html")); }},
        {QStringLiteral("keyboardhelp"), 478, 437, true, [] { return gclsHTMLPages().getPage(QStringLiteral("keyboardhelp.html")); }},
        {QStringLiteral("globalOption"), 476, 368, true, [] { return gclsHTMLPages().getPage(QStringLiteral("globalOption.html")); }},
        {QStringLiteral("socialoption"), 757, 462, true, [] { return gclsHTMLPages().getPage(QStringLiteral("socialoption.html")); }},
        {QStringLiteral("pause"), 240, 121, false, [] { return gclsHTMLPages().getPage(QStringLiteral("pause.html")); }},
        {QStringLiteral("moreTime"), 351, 164, true, [] { return gclsHTMLPages().getPage(QStringLiteral("moreTime.html")); }},
        {QStringLiteral("testHistory"), 900, 640, false, [] {
             qint16 selected = 1;
             return gclsHTMLPages().getTestHistoryHTML(selected);
         }},
    };

    const QStringList only = args.mid(3);
    int failures = 0;
    for (const Shot &shot : shots) {
        if (!only.isEmpty() && !only.contains(shot.name))
            continue;
        wb control;
        control.resize(shot.width, shot.height);
        control.show();
        control.setdocument(shot.build(), false);
        pause(600); // pictures and the style sheet
        if (shot.fitHeight) {
            const int twips = control.getHeight();
            if (twips > 100) {
                control.resize(shot.width, twips / 15);
                pause(300);
            }
        }
        const QImage image = control.grab().toImage();
        const QString file = outDir + QLatin1Char('/') + shot.name + QStringLiteral(".png");
        if (image.isNull() || !image.save(file)) {
            err << "Could not save " << file << "\n";
            ++failures;
            continue;
        }
        err << file << " (" << image.width() << "x" << image.height() << ")\n";
    }
    return failures == 0 ? 0 : 1;
}
