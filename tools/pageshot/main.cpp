// Renders pages of the current theme through the browser control and saves
// each as a PNG: pageshot [output folder] [program folder].
// Settings and the data folder go to a temporary place, so the user's own
// are never touched. The demo package is opened when it is there; otherwise
// a made-up package fills the pages.

#include "app/quietstart.h"
#include "content/clspaper.h"
#include "core/clsdb.h"
#include "core/clsoptions.h"
#include "core/globals.h"
#include "core/utility.h"
#include "modules/clssminterface.h"
#include "platform/messagebox.h"
#include "platform/registrystore.h"
#include "render/clseditor.h"
#include "render/clshtmlpages.h"
#include "render/clssmtemplates.h"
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

// Handles events until at least ms milliseconds have passed, rather than sleeping, so that loading
// and painting delivered through the event loop can go on while main waits. A zero or negative ms
// returns at once without handling any event.
void pause(int ms)
{
    QElapsedTimer timer;
    timer.start();
    // Each pass drains pending events for about 20 ms at most and then looks at the clock again.
    // It doesn't block when the queue is empty, so the loop keeps polling; a slow event handler
    // can make the wait longer than ms.
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Fills the shared paper in place with sample values for the page builders. It sets fields only
// and opens no content database, which is why main adds the question pages, built from a database
// query, only when a real package opened.
void madeUpPackage()
{
    // Must stay a reference: with a copy the values below would be lost on return.
    clsPaper &p = gclsPaper();
    p.Drillpack_Code = QStringLiteral("NF110");
    p.PaperName = QStringLiteral("Networking Fundamentals(TM)");
    p.caption = QStringLiteral(" NF110: Networking Fundamentals");
    p.VersionNo = QStringLiteral("1.0.05");
    p.testCode = QStringLiteral("NF-110");
    // These figures belong together: 250 questions in 5 tests make 50 each, the total used by two
    // of the sample sessions in main, and the label [A - E] names five tests. Change one and the
    // others need to follow.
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

// An interactive question of the open package in a question page of our own,
// laid out as the test window lays out its question page: the question text,
// then the common module script and the module.
QString modulePage(qint32 qid, const QString &ansXML, bool review, const QString &number)
{
    dao::RecordsetPtr rst;
    // The id is bound to the placeholder, not pasted into the SQL. A result of zero or below ends
    // here with a null string, which main hands to the control like any other page.
    if (gclsContentDB().getData(QStringLiteral("SELECT Question, dragndrop FROM Question WHERE Id = ?"), rst, {qid}) <= 0)
        return QString();
    const QString xml = valueText(rst->Fields(QStringLiteral("dragndrop")));
    // A new interface object for each call, so nothing parsed for the test picture of a question
    // carries over into its review picture.
    clsSMInterface sm;
    sm.parseModuleType(xml);
    // The failure notice is the default and is replaced only when parseXML accepts the question
    // and the answer. A question that can't be parsed therefore still gives a full page, with its
    // text above the notice.
    QString module = clsSMInterface::failedModuleHTML();
    if (sm.parseXML(xml, ansXML))
        module = gclsSMtemplates().getJS() + sm.createHTML(review);
    const QString theme = gclsOptions().Theme_path;
    // All four values go into one arg call, which fills the placeholders in a single pass. With
    // chained calls, a sequence such as %1 inside the question text or the module's HTML would be
    // taken for a placeholder by a later call. %1 is used twice, in the title and in the heading.
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<title>Question %1</title>\n<link rel=\"stylesheet\" href=\"file://%2style.css\">\n"
                          "</head>\n<body class=\"screen\">\n<main class=\"page\">\n<h1>Question %1 <span class=\"muted small\">%3</span></h1>\n"
                          "<div class=\"question\">%4</div>\n%5\n</main>\n</body>\n</html>\n")
        .arg(number, theme, review ? QStringLiteral("Review") : QStringLiteral("Test"),
             valueText(rst->Fields(QStringLiteral("Question"))), module);
}

// One picture to take: what to build, and the size of the window it is shown in.
struct Shot {
    // Serves both as the file name, without .png, and as the name to give on the command line to
    // select this shot.
    QString name;
    int width;
    int height; // design height; pages that fit their window take the page's height
    bool fitHeight;
    // Called in the loop at the end of main, not when the list is made, so a shot that is filtered
    // out never builds its page.
    std::function<QString()> build;
};

} // namespace

// Sets up the program's shared objects on temporary storage, opens the demo package or fills in
// sample values, then renders the chosen shots one by one. Returns 0 when every chosen picture was
// saved, 1 when some could not be, and 2 when the set-up stopped before any rendering.
int main(int argc, char **argv)
{
    // The engine's start-up lines, as the program drops them.
    quietKnownMessages();
    wb::registerScheme();
    // Takes effect only when set before the application object is created, so it can't move below
    // the next line.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QTextStream err(stderr);
    // What was made goes to standard output; only failures are errors.
    QTextStream out(stdout);

    // Read after QApplication is constructed, which removes the options Qt handles itself. What
    // remains is the output folder at 1, the program folder at 2 and shot names from 3 on, so
    // naming shots requires giving both folders.
    const QStringList args = QCoreApplication::arguments();
    const QString outDir = QDir(args.value(1, QStringLiteral("pageshots"))).absolutePath();
    const QString programDir = QDir(args.value(2, QStringLiteral(QM_PROGRAM_DIR))).absolutePath();
    if (!QFileInfo(programDir + QStringLiteral("/themes/Default")).isDir()) {
        err << "No themes/Default in " << programDir << " (build the qm_data target first)\n";
        return 2;
    }
    // Creates missing parent folders too and accepts an existing one. The result isn't tested
    // here; a folder that can't be made shows up later, when the pictures fail to save.
    QDir().mkpath(outDir);

    // Holds the settings, the data folder and the user database, and is deleted with its contents
    // when main returns. It has to outlive everything that uses those paths.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        err << "No temporary folder\n";
        return 2;
    }
    // Has to come before the options are loaded below, so that they are looked up in the temporary
    // files.
    platform::registry::setLocations(scratch.filePath(QStringLiteral("user.ini")),
                                     scratch.filePath(QStringLiteral("system.ini")));
    // Answers every box that reaches this handler with OK, so an unattended run doesn't stop at a
    // dialog.
    platform::setMessageBoxHandler([](const QString &, int, const QString &) { return platform::IDOK; });
    appPath() = programDir;
    dataFolder() = scratch.path();
    siteURL() = QStringLiteral("https://quizmill.example/");
    setSystemDatabase(programDir + QStringLiteral("/drillpack.ovs"));
    gclsOptions().GetOption();
    gclsEditor().GetEditor(0);

    // The literals join at compile time, with the code serving as both folder and file name: a
    // folder /d and a code X give /d/X/X.ovp. The program folder argument has no influence on this
    // path.
    const QString demo = QStringLiteral(QM_DIST_DIR "/" QM_DEMO_CODE "/" QM_DEMO_CODE ".ovp");
    bool opened = false;
    if (QFileInfo::exists(demo)) {
        gclsPaper().setpath(demo);
        opened = gclsPaper().connectdrillpack(true);
    }
    // Covers a missing file as well as one that failed to open. In the second case setpath has
    // already changed the shared paper, hence the reset before the sample values go in.
    if (!opened) {
        resetGclsPaper();
        madeUpPackage();
    }
    out << "Package: " << (opened ? demo : QStringLiteral("made-up")) << "\n";

    // A user database with a few sessions of the package, for the history page.
    const QString userData = scratch.filePath(QStringLiteral("userData.ovp"));
    // QFile::copy doesn't overwrite, which is no obstacle in a new temporary folder. If the
    // template can't be copied or opened, the sessions are skipped, and the run goes on without
    // counting a failure.
    if (QFile::copy(programDir + QStringLiteral("/userDataTemplate.ovp"), userData)) {
        gclsUserDB().dbPath = userData;
        if (gclsUserDB().connectdrillpack(true)) {
            // The sessions are stored under the current paper's id, so they belong to the package
            // whose pages are rendered.
            const int paper = gclsPaper().paperID;
            // Each row holds test_type, marks, total_ques and Date in the order of the INSERT
            // below; the first is type 1 with 37 marks out of 50.
            const QList<QVariantList> sessions = {
                {1, 37, 50, QStringLiteral("2024-03-15 10:20:30")},
                {2, 41, 50, QStringLiteral("2024-03-18 19:05:00")},
                {-3, 8, 10, QStringLiteral("2024-03-20 08:45:10")},
                {0, 29, 30, QStringLiteral("2024-03-22 21:12:44")},
            };
            const dao::DatabasePtr db = gclsUserDB().dbsVastrum;
            for (const QVariantList &s : sessions) {
                // A negative result means the row wasn't stored. That is reported, but the
                // remaining rows are still tried and the exit code stays unaffected.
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

    // One question of each interactive kind with an answer, in the test and in review.
    const QString fillAnswer = QStringLiteral(
        "<SMANS><blank id=\"\" userans=\"192.168.10.64\"/><blank id=\"\" userans=\"192.168.10.127\"/>"
        "<blank id=\"\" userans=\"64\"/></SMANS>");
    // The third box has an empty answer, so the pictures also show a holder with nothing placed in
    // it.
    const QString dndAnswer = QStringLiteral(
        "<SMANS><box key=\"layer3\" userans=\"router\"/><box key=\"layer2\" userans=\"hub\"/>"
        "<box key=\"layer1\" userans=\"\"/></SMANS>");
    // The two lists share no id and together hold 0 to 8 once each.
    const QString chooseAnswer = QStringLiteral(
        "<SMANS><list useranscorrect=\"0,1,3,2,7\" useransincorrect=\"4,8,5,6\"/></SMANS>");
    const QString freeAnswer = QStringLiteral(
        "<SMANS><list useranscorrect=\"0,3,2\" useransincorrect=\"1,4,5\"/></SMANS>");
    // The marker on the console port in the test, on the AUX port in review.
    const QString hotSpotAnswer = QStringLiteral("<SMANS><target targetleft=\"173\" targettop=\"114\"/></SMANS>");
    // Only the left position differs from the answer above: 221 instead of 173, with the same top.
    const QString hotSpotMissed = QStringLiteral("<SMANS><target targetleft=\"221\" targettop=\"114\"/></SMANS>");
    // The IPv4 screen open, the address set; in review the mask is wrong.
    const QString simulationAnswer = QStringLiteral(
        "<SMANS><item id=\"ipv4\" userans=\"\" udisplay=\"1\"/><item id=\"C10\" userans=\"0\"/>"
        "<item id=\"C12\" userans=\"1\"/><item id=\"C15\" userans=\"192.168.10.25\"/>"
        "<item id=\"C17\" userans=\"255.255.255.0\"/><item id=\"C19\" userans=\"192.168.10.1\"/></SMANS>");
    const QString simulationReviewed = QStringLiteral(
        "<SMANS><item id=\"ipv4\" userans=\"\" udisplay=\"1\"/><item id=\"C10\" userans=\"0\"/>"
        "<item id=\"C12\" userans=\"1\"/><item id=\"C15\" userans=\"192.168.10.25\"/>"
        "<item id=\"C17\" userans=\"255.255.0.0\"/><item id=\"C19\" userans=\"192.168.10.1\"/>"
        "<item id=\"C20\" userans=\"0\"/><item id=\"C22\" userans=\"1\"/><item id=\"C25\" userans=\"192.168.10.5\"/></SMANS>");
    const QString treeAnswer = QStringLiteral(
        "<SMANS><node id=\"0\" uans=\";101;102\"/><node id=\"1\" uans=\";105\"/><node id=\"2\" uans=\"\"/>"
        "<node id=\"3\" uans=\";112\"/></SMANS>");
    // Fuller than the test answer: nine options placed instead of four, and node 2, empty there,
    // now has two. Ids are written with a semicolon before each.
    const QString treeReviewed = QStringLiteral(
        "<SMANS><node id=\"0\" uans=\";101;102;103\"/><node id=\"1\" uans=\";105\"/><node id=\"2\" uans=\";106;108\"/>"
        "<node id=\"3\" uans=\";111;112;113\"/></SMANS>");
    // The lambdas capture by value, so each keeps its own copy of the answer. Shots that pass
    // QString() show a question not yet answered, and the "of" text is only a label for the
    // heading.
    const QList<Shot> moduleShots = {
        {QStringLiteral("module_fill_test"), 900, 640, true, [=] { return modulePage(1101, fillAnswer, false, QStringLiteral("4 of 20")); }},
        {QStringLiteral("module_fill_review"), 900, 640, true, [=] { return modulePage(1101, fillAnswer, true, QStringLiteral("4 of 20")); }},
        {QStringLiteral("module_dragndrop_test"), 900, 640, true, [=] { return modulePage(1103, dndAnswer, false, QStringLiteral("7 of 20")); }},
        {QStringLiteral("module_dragndrop_review"), 900, 640, true, [=] { return modulePage(1103, dndAnswer, true, QStringLiteral("7 of 20")); }},
        {QStringLiteral("module_choose_test"), 900, 640, true, [=] { return modulePage(1105, chooseAnswer, false, QStringLiteral("9 of 20")); }},
        {QStringLiteral("module_choose_review"), 900, 640, true, [=] { return modulePage(1105, chooseAnswer, true, QStringLiteral("9 of 20")); }},
        {QStringLiteral("module_choose_free_review"), 900, 640, true, [=] { return modulePage(1106, freeAnswer, true, QStringLiteral("6 of 8")); }},
        {QStringLiteral("module_dragndrop_old_test"), 900, 640, true, [=] { return modulePage(1104, QString(), false, QStringLiteral("3 of 8")); }},
        {QStringLiteral("module_choose_old_test"), 900, 640, true, [=] { return modulePage(1107, QString(), false, QStringLiteral("4 of 8")); }},
        {QStringLiteral("module_fill_old_test"), 900, 640, true, [=] { return modulePage(1102, QString(), false, QStringLiteral("2 of 20")); }},
        {QStringLiteral("module_choose_type5_test"), 900, 640, true, [=] { return modulePage(1108, QString(), false, QStringLiteral("12 of 20")); }},
        {QStringLiteral("module_hotspot_test"), 900, 640, true, [=] { return modulePage(1109, hotSpotAnswer, false, QStringLiteral("11 of 20")); }},
        {QStringLiteral("module_hotspot_review"), 900, 640, true, [=] { return modulePage(1109, hotSpotMissed, true, QStringLiteral("11 of 20")); }},
        {QStringLiteral("module_simulation_test"), 900, 640, true, [=] { return modulePage(1111, simulationAnswer, false, QStringLiteral("12 of 19")); }},
        {QStringLiteral("module_simulation_review"), 900, 640, true, [=] { return modulePage(1111, simulationReviewed, true, QStringLiteral("12 of 19")); }},
        {QStringLiteral("module_treeview_test"), 900, 640, true, [=] { return modulePage(1113, treeAnswer, false, QStringLiteral("14 of 20")); }},
        {QStringLiteral("module_treeview_review"), 900, 640, true, [=] { return modulePage(1113, treeReviewed, true, QStringLiteral("14 of 20")); }},
        {QStringLiteral("module_hotspot_old_test"), 900, 640, true, [=] { return modulePage(1110, QString(), false, QStringLiteral("5 of 9")); }},
        {QStringLiteral("module_simulation_old_test"), 900, 640, true, [=] { return modulePage(1112, QString(), false, QStringLiteral("6 of 9")); }},
        {QStringLiteral("module_treeview_old_test"), 900, 640, true, [=] { return modulePage(1114, QString(), false, QStringLiteral("8 of 19")); }},
    };
    QList<Shot> all = shots;
    // These pages read their questions by id from the content database, so they are offered only
    // with the demo package open.
    if (opened)
        all += moduleShots;

    // Empty when fewer than three arguments follow the program name, and then every shot is taken.
    // Otherwise names must match exactly, including case, and a name that fits no shot is passed
    // over.
    const QStringList only = args.mid(3);
    int failures = 0;
    for (const Shot &shot : all) {
        if (!only.isEmpty() && !only.contains(shot.name))
            continue;
        // A new control for each shot, destroyed at the end of the pass, so no size or document is
        // left from the page before.
        wb control;
        control.resize(shot.width, shot.height);
        control.show();
        control.setdocument(shot.build(), false);
        pause(600); // pictures and the style sheet
        if (shot.fitHeight) {
            const int twips = control.getHeight();
            // The height is in twips, 15 to a pixel: 5820 becomes 388. A value of 100 or less,
            // under 7 pixels, isn't taken as a page height, and the design height stays.
            if (twips > 100) {
                control.resize(shot.width, twips / 15);
                // Gives the page time to be laid out and painted at its new height before it is
                // grabbed.
                pause(300);
            }
        }
        const QImage image = control.grab().toImage();
        const QString file = outDir + QLatin1Char('/') + shot.name + QStringLiteral(".png");
        // The .png ending selects the format. A failed picture is counted and the loop moves on,
        // so one bad shot doesn't cost the others.
        if (image.isNull() || !image.save(file)) {
            err << "Could not save " << file << "\n";
            ++failures;
            continue;
        }
        // Gives the size of the image itself, which may exceed the window size on a display with
        // scaling.
        out << file << " (" << image.width() << "x" << image.height() << ")\n";
    }
    return failures == 0 ? 0 : 1;
}
