// The preferences and share-settings dialogs on their real pages, in the
// program on the demo package: what they read into the page, what "reset",
// "apply", "ok", "cancel" and Esc store (and what they leave), how the
// screen behind is brought up to date, and a user's clicks through each.
// The borderless page dialogs stand out from the screen behind them, and
// Enter runs the pause's default button.

#include "app/wiring.h"
#include "catalog/layerreset.h"
#include "catalog/whatsnew.h"
#include "community/frm_register_guest.h"
#include "content/clspaper.h"
#include "core/clsoptions.h"
#include "core/clsregistry.h"
#include "platform/messagebox.h"
#include "platform/registrystore.h"
#include "platform/shell.h"
#include "render/wb.h"
#include "shell/about.h"
#include "shell/global_opt.h"
#include "shell/main_mdi.h"
#include "shell/social.h"
#include "testing/pausefrm.h"
#include "tests/common/contrast.h"
#include "tests/common/modalwatch.h"
#include "tests/common/programstart.h"
#include "tests/common/testfiles.h"
#include "tests/common/wbwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <memory>

namespace {

// Given to GetRegSetting as the default, so a name that was never stored can be told from one
// stored as empty text. The share service tests need both answers: nothing stored after "cancel",
// empty text after every service was dropped.
const QString kMissing = QStringLiteral("<missing>");

// Reads through the registry store and not from gclsOptions(), so a check sees what was written,
// not merely what the program holds in memory.
QString stored(const QString &name)
{
    return gclsRegistry().GetRegSetting(QStringLiteral("Software"), QStringLiteral("Orvanta/Quizmill"), name, kMissing);
}

// Every stored preference of the program, to see that nothing changed.
QString storedSettings()
{
    // The fields of a row are joined with "=" and the rows with line breaks, so two snapshots
    // compare as plain strings. The comparison counts on rows coming back in the same order both
    // times.
    QStringList out;
    for (const QStringList &row :
         gclsRegistry().GetAllRegSettings(QStringLiteral("Software"), QStringLiteral("Orvanta/Quizmill")))
        out << row.join(u'=');
    return out.join(u'\n');
}

// Enough of an element for commands that go by their name alone. "selectsocial" depends on which
// element was clicked, so its tests pass one read from the page instead.
PageElement button()
{
    PageElement e;
    e.valid = true;
    e.tagName = QStringLiteral("BUTTON");
    return e;
}

// A page command, as a click on an element that carries it.
void command(PageDialog *dialog, const QString &name, const PageElement &element = button())
{
    // Emits the page's signal from here, with no browser in between. The tests check the outcome
    // on the very next line, so the handlers have to run inside this call; a queued connection
    // would break them.
    Q_EMIT dialog->wb1->Click(name, element, element);
}

bool isChecked(PageDialog *dialog, const QString &id)
{
    return dialog->wb1->checked(id);
}

// A user's click on an element of a dialog's page, and what it does.
bool userClick(PageDialog *dialog, const QString &selector, const std::function<bool()> &done)
{
    // A click that finds no target gives false at once. Otherwise the event loop runs until done()
    // holds, for at most 20 seconds, because a real click travels through the browser and takes
    // effect later.
    return fixture::clickOn(dialog->wb1, selector) && QTest::qWaitFor(done, 20000);
}

} // namespace

// Each test starts the program anew and ends with its window destroyed. Most open a dialog without
// showing it modally and feed it page commands, so they can check between two steps; the
// "ByTheUser" tests and the pause test go through the modal dialog with real input. What is stored
// is read back from a settings file of the test's own.
class tst_PageDialogs : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // The settings and data of one test: made in init() and removed in cleanup(), while m_root
    // keeps the copied program for the whole run.
    std::unique_ptr<QTemporaryDir> m_run;

    QString program() const { return m_root.filePath(QStringLiteral("dist/Quizmill")); }
    QString demo() const { return m_root.filePath(QStringLiteral("dist/NF110/NF110.ovp")); }

    // The caller owns the window and holds it in a local variable, so it is destroyed at the end
    // of the test, also after a failed check, and before cleanup() takes the handlers and the
    // folder away.
    std::unique_ptr<main_mdi> start()
    {
        auto window = fixture::startProgram(program(), demo());
        window->resize(1000, 700);
        return window;
    }

    // The HTML the start page currently shows, or an empty string when there is no such window or
    // it has no page.
    static QString startPage(main_mdi *w)
    {
        MdiChild *home = w->whatsnewWindow(false);
        return home && home->wb1 ? home->wb1->documentText() : QString();
    }

    // Calls Form_Load() by hand because the dialog is not shown here, and returns at once as no
    // modal loop runs. Callers keep the result in a QPointer, which turns null when the dialog is
    // deleted; a plain pointer could not tell them that.
    template <class Dialog>
    static Dialog *open(main_mdi *w)
    {
        auto *dialog = new Dialog(w);
        dialog->Form_Load();
        return dialog;
    }

    // Runs fn on the modal page dialog once it is up and ends the dialog
    // when fn left it open.
    void whenModal(const std::function<void(PageDialog *)> &fn)
    {
        ::whenModal(
            this,
            [fn](PageDialog *dialog) {
                // fn runs while the call that opened the dialog is still waiting. Tests therefore
                // register it before that call, and their lambdas may capture locals by reference,
                // since those outlive the wait.
                fn(dialog);
                // Only the address is compared, so a dialog that fn already closed and deleted is
                // not touched. One still open, for instance after a step that failed, is rejected;
                // otherwise the opening call would not return and the test would hang.
                if (QApplication::activeModalWidget() == dialog)
                    dialog->reject();
            },
            30000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // The package folder lies beside the program folder in the build, and the copies keep that
        // arrangement under "dist", where program() and demo() look. Whatever a test writes there
        // stays out of the build tree.
        const QString dist = QDir(QStringLiteral(QM_PROGRAM_DIR)).absoluteFilePath(QStringLiteral(".."));
        QVERIFY(fixture::copyTree(QStringLiteral(QM_PROGRAM_DIR), program()));
        QVERIFY(fixture::copyTree(dist + QStringLiteral("/NF110"), m_root.filePath(QStringLiteral("dist/NF110"))));
        // The tests open and close one main window after another. With the default setting,
        // closing the last one would ask the application to quit, which could end event loops that
        // later checks wait in.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        // A new folder for each test and data row, so no preference stored by one is found by the
        // next. The environment and the store's locations are set before wireProgram() and
        // start(), so the program does not begin on the user's own settings.
        m_run = std::make_unique<QTemporaryDir>();
        QDir().mkpath(m_run->filePath(QStringLiteral("local")));
        qputenv("XDG_DATA_HOME", m_run->filePath(QStringLiteral("local")).toUtf8());
        qputenv("QUIZMILL_SITE_URL", "http://127.0.0.1:9/");
        platform::registry::setLocations(m_run->filePath(QStringLiteral("user.ini")),
                                         m_run->filePath(QStringLiteral("system.ini")));
        resetCatalogLayer();
        wireProgram();
        // A message box would wait for a user who is not there, so each one is answered with No at
        // once. Likewise the handler below reports addresses as opened without opening them.
        platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::IDNO); });
        platform::setShellOpenHandler([](const QUrl &, int) { return true; });
    }

    void cleanup()
    {
        platform::setMessageBoxHandler(nullptr);
        platform::setShellOpenHandler(nullptr);
        resetCatalogLayer();
        platform::registry::resetLocations();
        // Closed dialogs may still be waiting for their deferred deletion, which normally needs a
        // return to the event loop. They are deleted here, while the folder they might use still
        // exists; m_run goes last.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_run.reset();
    }

    // ---- preferences ---------------------------------------------------------------

    void preferencesReadIntoThePage_data()
    {
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QString>("fontButton"); // empty: none checked
        QTest::addColumn<QString>("zoomButton");
        QTest::newRow("3, 115") << 3 << 115 << "fontsize3" << "zoom115";
        QTest::newRow("1, 90") << 1 << 90 << "fontsize1" << "zoom90";
        QTest::newRow("4, 130") << 4 << 130 << "fontsize4" << "zoom130";
        // The two fall back differently. Size 5 has no button, so none is checked and the 5 is
        // kept on saving; zoom 120 shows as 100, and saving then replaces 120 by 100.
        QTest::newRow("5 and 120 are not offered") << 5 << 120 << "" << "zoom100";
    }
    void preferencesReadIntoThePage()
    {
        QFETCH(int, fontSize);
        QFETCH(int, zoom);
        QFETCH(QString, fontButton);
        QFETCH(QString, zoomButton);
        auto w = start();
        clsOptions &o = gclsOptions();
        // The flags mix 1 and -1 because both have to show as ticked, and 0 as not ticked. Dwn = 1
        // and top = -1, for example, both expect a checked box, Max = 0 an unchecked one.
        o.Dwn = 1;
        o.Max = 0;
        o.top = -1;
        o.extra = 0;
        o.testcomment = 1;
        o.show_rating = 0;
        o.None = -1;
        o.norand = 1;
        o.digg = 0;
        o.tweet = 1;
        o.Social = 0;
        o.show_feedbackform = -1;
        o.show_parlwise = 0;
        o.FontSize = qint16(fontSize);
        o.zoom = qint16(zoom);
        // Has to be set before the dialog is opened, as open() is what reads the values into the
        // page.
        gclsPaper().allowDiscussion = false;
        QPointer<global_opt> d = open<global_opt>(w.get());
        const QMap<QString, bool> boxes = {
            {"Check1", true},   {"cb_window", false},  {"cb_exhibit", true},  {"cb_info", false},
            {"cb_mycomment", true}, {"cb_rating", false}, {"None", true},      {"norand", true},
            {"cb_digg", false}, {"cb_tweet", true},    {"cb_share", false},   {"cb_feedback", true},
            {"cb_parlwise", false},
        };
        for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
            QVERIFY2(isChecked(d, it.key()) == it.value(), qPrintable(it.key()));
        // An empty fontButton equals none of the four ids, so in that row each button is expected
        // to be unchecked.
        for (int i = 1; i <= 4; ++i) {
            const QString id = QStringLiteral("fontsize%1").arg(i);
            QCOMPARE(isChecked(d, id), id == fontButton);
        }
        for (const char *id : {"zoom90", "zoom100", "zoom115", "zoom130"})
            QCOMPARE(isChecked(d, QString::fromLatin1(id)), QLatin1String(id) == zoomButton);
        // A package without discussion hides the setting's block.
        QCOMPARE(d->wb1->style(QStringLiteral("parlwise"), QStringLiteral("display")).toString(), QStringLiteral("none"));
        // The theme list, never shown, holds the theme in use.
        QVERIFY(!d->templateFrame->isVisible());
        QCOMPARE(d->lb_template->currentText().toLower(), QStringLiteral("default"));
        // The width in pixels: 7140 / 15 = 476.
        QCOMPARE(d->width(), 7140 / 15);
        QCOMPARE(d->windowTitle(), QStringLiteral("Preferences"));
        QVERIFY(d->windowFlags().testFlag(Qt::FramelessWindowHint));

        // Saving what was read keeps every value; one not offered stays too.
        command(d, QStringLiteral("ok"));
        QCOMPARE(o.FontSize, qint16(fontSize));
        // mid(4) cuts off the word "zoom", so "zoom115" gives 115. The expected value comes from
        // the button and not from the zoom set above, which differs in the last row: 120 was set,
        // 100 is saved.
        QCOMPARE(o.zoom, qint16(zoomButton.mid(4).toInt()));
        QCOMPARE(stored(QStringLiteral("font size")), QString::number(fontSize));
        QCOMPARE(stored(QStringLiteral("zoom")), zoomButton.mid(4));
        QCOMPARE(o.show_parlwise, qint16(0));
        // The dialog is deleted only after control is back in the event loop, so the check is
        // repeated until the QPointer is null.
        QTRY_VERIFY(!d);
    }

    void okStoresEveryPreference()
    {
        // The first check shows that starting the program stores nothing by itself. What is found
        // further down was therefore written by "ok".
        auto w = start();
        // As after a first start: every preference at its default.
        QCOMPARE(stored(QStringLiteral("download")), kMissing);
        QPointer<global_opt> d = open<global_opt>(w.get());
        command(d, QStringLiteral("ok"));
        // A ticked box stores -1, also where the default was 1; numbers are
        // plain decimal text.
        const QMap<QString, QString> expected = {
            {"download", "-1"},     {"open window", "0"},   {"exhibit on top", "0"}, {"ExtraInfo", "-1"},
            {"mynotes", "-1"},      {"show_ratings", "-1"}, {"none option", "0"},    {"norand", "0"},
            {"digg", "-1"},         {"tweet", "-1"},        {"social", "-1"},        {"show_feedback", "-1"},
            {"show_parlwise", "-1"}, {"font size", "2"},    {"zoom", "100"},         {"themes", "Default"},
        };
        // The message carries the name and the stored value, because QVERIFY2 prints only the text
        // it is given.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(stored(it.key()) == it.value(), qPrintable(it.key() + QStringLiteral(": ") + stored(it.key())));
        QTRY_VERIFY(!d);
        // The window's list of forms has to let go of the dialog as well, or a later lookup by
        // name would still find the closed one.
        QVERIFY(!w->forms().find(QStringLiteral("global_opt")));
    }

    void resetChangesOnlyThePage_data()
    {
        QTest::addColumn<QString>("leave"); // how the dialog is left
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("close") << "close";
        QTest::newRow("Esc") << "esc";
    }
    void resetChangesOnlyThePage()
    {
        QFETCH(QString, leave);
        auto w = start();
        clsOptions &o = gclsOptions();
        // Values that "reset" visibly changes: size 4 becomes 2, the box for Max loses its tick,
        // the one for top gains it. The zoom of 130 is there to show that it stays.
        o.FontSize = 4;
        o.Max = -1;
        o.top = 0;
        o.testcomment = -1;
        o.norand = -1;
        o.digg = 0;
        o.zoom = 130;
        // Saved first, so that memory and store agree and the snapshot below holds these values.
        // Any write by "reset" or by leaving the dialog then shows as a difference.
        o.saveOption();
        const QString before = storedSettings();
        QPointer<global_opt> d = open<global_opt>(w.get());
        command(d, QStringLiteral("reset"));
        QVERIFY(isChecked(d, QStringLiteral("fontsize2")));
        QVERIFY(!isChecked(d, QStringLiteral("fontsize4")));
        QVERIFY(!isChecked(d, QStringLiteral("cb_window")));
        QVERIFY(isChecked(d, QStringLiteral("cb_exhibit")));
        QVERIFY(!isChecked(d, QStringLiteral("cb_mycomment")));
        QVERIFY(!isChecked(d, QStringLiteral("norand")));
        QVERIFY(isChecked(d, QStringLiteral("cb_digg")));
        // The zoom is not reset.
        QVERIFY(isChecked(d, QStringLiteral("zoom130")));
        QCOMPARE(o.FontSize, qint16(4));
        // Esc reaches the dialog as key code 27 from its page, not as a key event of the window,
        // so the test sends it on that path.
        if (leave == QLatin1String("esc"))
            Q_EMIT d->wb1->KeyDown(27, button());
        else
            command(d, leave);
        QTRY_VERIFY(!d);
        QCOMPARE(storedSettings(), before);
        QCOMPARE(o.FontSize, qint16(4));
        QCOMPARE(o.Max, qint16(-1));
    }

    void applyStoresAndRebuildsTheStartPage()
    {
        auto w = start();
        clsOptions &o = gclsOptions();
        // Set against the values of a first start, where "download" is -1, "none option" 0 and the
        // zoom 100. Should "reset" touch one of them, the checks after the second "apply" would
        // see it.
        o.Dwn = 0;
        o.None = -1;
        o.zoom = 90;
        // Size 2 is drawn at 14px and size 4 at 20px. Seeing 14px first proves that the 20px found
        // later comes from "apply".
        QVERIFY(startPage(w.get()).contains(QStringLiteral("font-size:14px")));
        QPointer<global_opt> d = open<global_opt>(w.get());
        d->wb1->setChecked(QStringLiteral("fontsize4"), true);
        d->wb1->setChecked(QStringLiteral("zoom115"), true);
        command(d, QStringLiteral("apply"));
        QCOMPARE(stored(QStringLiteral("font size")), QStringLiteral("4"));
        QCOMPARE(stored(QStringLiteral("zoom")), QStringLiteral("115"));
        // The start page shows the new size at once; the dialog stays.
        QVERIFY(startPage(w.get()).contains(QStringLiteral("font-size:20px; zoom:115%")));
        QVERIFY(d);
        QCOMPARE(w->forms().find(QStringLiteral("global_opt")), d.data());

        // Reset and apply: the reset values, the news check, none option and zoom as they were.
        command(d, QStringLiteral("reset"));
        command(d, QStringLiteral("apply"));
        QCOMPARE(stored(QStringLiteral("font size")), QStringLiteral("2"));
        // The reset values are not those of a first start. There okStoresEveryPreference finds
        // "exhibit on top" 0 and "mynotes" -1; after a reset they are -1 and 0.
        QCOMPARE(stored(QStringLiteral("exhibit on top")), QStringLiteral("-1"));
        QCOMPARE(stored(QStringLiteral("mynotes")), QStringLiteral("0"));
        QCOMPARE(stored(QStringLiteral("download")), QStringLiteral("0"));
        QCOMPARE(stored(QStringLiteral("none option")), QStringLiteral("-1"));
        QCOMPARE(stored(QStringLiteral("zoom")), QStringLiteral("115"));
        QVERIFY(startPage(w.get()).contains(QStringLiteral("font-size:14px; zoom:115%")));
        command(d, QStringLiteral("close"));
        QTRY_VERIFY(!d);
    }

    void controlMissingFromThePageKeepsItsPreference()
    {
        auto w = start();
        clsOptions &o = gclsOptions();
        // Neither value is the default, which would be -1 for the ratings and 2 for the size. If a
        // missing control made the dialog fall back to a default, the stored values would show it.
        o.show_rating = 0;
        o.FontSize = 3;
        QPointer<global_opt> d = open<global_opt>(w.get());
        d->wb1->exec(QStringLiteral("document.getElementById('cb_rating').remove();"
                                    "document.querySelectorAll('input[name=fontsize]').forEach(function(e){e.remove();});"));
        command(d, QStringLiteral("ok"));
        QCOMPARE(stored(QStringLiteral("show_ratings")), QStringLiteral("0"));
        QCOMPARE(stored(QStringLiteral("font size")), QStringLiteral("3"));
        QCOMPARE(stored(QStringLiteral("ExtraInfo")), QStringLiteral("-1"));
    }

    void themeWithoutFolderFallsBackToDefault()
    {
        auto w = start();
        // Changed after the start and before the dialog opens, so it is the dialog that meets a
        // name without a folder. Afterwards both the stored name and the path in memory have to be
        // those of the default theme.
        gclsOptions().ThemeName = QStringLiteral("NoSuchTheme");
        QPointer<global_opt> d = open<global_opt>(w.get());
        QCOMPARE(d->lb_template->currentText(), QStringLiteral("Default"));
        command(d, QStringLiteral("ok"));
        QCOMPARE(stored(QStringLiteral("themes")), QStringLiteral("Default"));
        QCOMPARE(gclsOptions().Theme_path, clsOptions::themeFolder(QStringLiteral("Default")));
    }

    void otherCommandsGoToTheDispatcher()
    {
        auto w = start();
        QPointer<global_opt> d = open<global_opt>(w.get());
        // A command that is not the dialog's own is passed on to the program, which opens the
        // catalog window. The dialog has to stay open and keep its place in the list of forms.
        command(d, QStringLiteral("selectdrillpack"));
        QVERIFY(w->catalogWindow(false));
        QVERIFY(d);
        QCOMPARE(w->forms().find(QStringLiteral("global_opt")), d.data());
        command(d, QStringLiteral("cancel"));
    }

    void preferencesByTheUser()
    {
        auto w = start();
        QVERIFY(!startPage(w.get()).contains(QStringLiteral("font-size:20px")));
        bool clicked = false;
        whenModal([&](PageDialog *dialog) {
            // OK closes the dialog and it goes away.
            QPointer<PageDialog> shown(dialog);
            clicked = userClick(dialog, QStringLiteral("#fontsize4"),
                                [dialog] { return dialog->wb1->checked(QStringLiteral("fontsize4")); })
                && userClick(dialog, QStringLiteral("[func=ok]"), [shown] { return !shown || !shown->isVisible(); });
        });
        // Returns only when the modal dialog has ended, so whenModal() comes before it and the
        // result of the clicks is checked after it.
        QVERIFY(w->runMenuCommand(QStringLiteral("m_options")));
        QVERIFY(clicked);
        QCOMPARE(stored(QStringLiteral("font size")), QStringLiteral("4"));
        QVERIFY(!w->forms().find(QStringLiteral("global_opt")));
        QVERIFY(startPage(w.get()).contains(QStringLiteral("font-size:20px")));
    }

    // ---- share services ---------------------------------------------------------------

    void firstOpeningMarksTheDefaultList()
    {
        auto w = start();
        QCOMPARE(stored(QStringLiteral("socialservices")), kMissing);
        QPointer<Social> d = open<Social>(w.get());
        // With nothing stored the dialog starts from the default list, which it only shows: after
        // "cancel" the setting is still missing.
        QCOMPARE(d->selectedServices, gclsOptions().socialdeafult);
        QCOMPARE(d->wb1->eval(QStringLiteral("document.querySelectorAll('.sociallist1').length")).toInt(), 23);
        // A class selector matches whole class names, so ".sociallist" does not count elements of
        // class "sociallist1". The 0 means that no service on the page is left unmarked.
        QCOMPARE(d->wb1->eval(QStringLiteral("document.querySelectorAll('.sociallist').length")).toInt(), 0);
        QCOMPARE(d->windowTitle(), QStringLiteral("Social Media Preferences"));
        QVERIFY(!d->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(d->width(), 11355 / 15);
        command(d, QStringLiteral("cancel"));
        QTRY_VERIFY(!d);
        QCOMPARE(stored(QStringLiteral("socialservices")), kMissing);
    }

    void choosingAndDropping()
    {
        auto w = start();
        gclsOptions().socialservices = QStringLiteral("facebook,email");
        QPointer<Social> d = open<Social>(w.get());
        QCOMPARE(d->wb1->className(QStringLiteral("email")), QStringLiteral("sociallist1"));
        QCOMPARE(d->wb1->className(QStringLiteral("print")), QStringLiteral("sociallist"));
        // Reads the element anew for each click, so it carries the class the page shows at that
        // moment. The case of the repeated click below passes one reading twice instead.
        auto toggle = [&d](const char *id) {
            command(d, QStringLiteral("selectsocial"), d->wb1->element(QString::fromLatin1(id)));
        };
        toggle("print");
        QCOMPARE(d->selectedServices, QStringLiteral("facebook,email,print"));
        QCOMPARE(d->wb1->className(QStringLiteral("print")), QStringLiteral("sociallist1"));
        toggle("email");
        QCOMPARE(d->selectedServices, QStringLiteral("facebook,print"));
        QCOMPARE(d->wb1->className(QStringLiteral("email")), QStringLiteral("sociallist"));
        // The state is told to assistive technology too.
        const auto pressed = [&d](const char *id) {
            return d->wb1->eval(QStringLiteral("document.getElementById('%1').getAttribute('aria-pressed')")
                                    .arg(QLatin1String(id)))
                .toString();
        };
        QTRY_COMPARE(pressed("email"), QStringLiteral("false"));
        QTRY_COMPARE(pressed("print"), QStringLiteral("true"));
        // Chosen again, a service goes to the end.
        toggle("email");
        QCOMPARE(d->selectedServices, QStringLiteral("facebook,print,email"));
        // A second click read before the page showed the first one's change
        // still keeps the service once.
        toggle("print");
        // Read when the list is "facebook,email", so the element still says that print is not
        // chosen. Both clicks then ask to add it; the second must neither append it again nor drop
        // it.
        const PageElement stale = d->wb1->element(QStringLiteral("print"));
        command(d, QStringLiteral("selectsocial"), stale);
        command(d, QStringLiteral("selectsocial"), stale);
        QCOMPARE(d->selectedServices, QStringLiteral("facebook,email,print"));
        // Dropping email and choosing it again moves it behind print. The order stored by "apply"
        // is thus one that only the sequence of clicks explains.
        toggle("email");
        toggle("email");
        QCOMPARE(d->selectedServices, QStringLiteral("facebook,print,email"));
        // Apply stores and keeps the dialog; the start page lists the services in that order.
        command(d, QStringLiteral("apply"));
        QCOMPARE(stored(QStringLiteral("socialservices")), QStringLiteral("facebook,print,email"));
        QVERIFY(d);
        const QString home = startPage(w.get());
        QVERIFY(home.indexOf(QStringLiteral("service=print")) < home.indexOf(QStringLiteral("service=email")));
        QVERIFY(!home.contains(QStringLiteral("service=twitter")));
        // Dropping every service leaves no id; it is stored as it is.
        toggle("facebook");
        toggle("print");
        toggle("email");
        QCOMPARE(d->selectedServices, QString());
        command(d, QStringLiteral("ok"));
        QTRY_VERIFY(!d);
        // Empty text and not kMissing: choosing no service is a stored choice, and is kept apart
        // from never having chosen.
        QCOMPARE(stored(QStringLiteral("socialservices")), QString());
    }

    void emptyEntriesAreCleanedUp()
    {
        auto w = start();
        gclsOptions().socialservices = QStringLiteral("facebook,,,email");
        QPointer<Social> d = open<Social>(w.get());
        QCOMPARE(d->wb1->className(QStringLiteral("facebook")), QStringLiteral("sociallist1"));
        // One pass of the clean-up after each click: ",,," leaves ",,".
        command(d, QStringLiteral("selectsocial"), d->wb1->element(QStringLiteral("print")));
        QCOMPARE(d->selectedServices, QStringLiteral("facebook,,email,print"));
        command(d, QStringLiteral("selectsocial"), d->wb1->element(QStringLiteral("gmail")));
        // On the second click the two commas left over become one, so the list is tidy only now.
        QCOMPARE(d->selectedServices, QStringLiteral("facebook,email,print,gmail"));
        command(d, QStringLiteral("cancel"));
    }

    void droppingRemovesOnlyTheExactEntry_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("left");
        QTest::newRow("middle") << "facebook,email,print" << "email" << "facebook,print";
        // "mail" is contained in all three entries but equal to none, so the list stays as it is.
        // A plain text replacement would damage it.
        QTest::newRow("part of another") << "gmail,email,y_mail" << "mail" << "gmail,email,y_mail";
        QTest::newRow("another contains it") << "gmail,email" << "email" << "gmail";
        // Every entry equal to the id goes, not just the first.
        QTest::newRow("twice") << "email,facebook,email" << "email" << "facebook";
        QTest::newRow("with case") << "stumbleUpon,reddit" << "stumbleupon" << "stumbleUpon,reddit";
        QTest::newRow("the last one") << "facebook" << "facebook" << "";
        // The entries are an empty one, facebook, another empty one and email. Without email,
        // joining the rest gives ",facebook,"; tidying empty entries is left to the click
        // handling.
        QTest::newRow("empty entries stay") << ",facebook,,email" << "email" << ",facebook,";
    }
    void droppingRemovesOnlyTheExactEntry()
    {
        QFETCH(QString, list);
        QFETCH(QString, id);
        QFETCH(QString, left);
        QCOMPARE(Social::withoutService(list, id), left);
    }

    void resetMarksTheDefaultsAndStoresNothing_data()
    {
        QTest::addColumn<QString>("leave");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("Esc") << "esc";
    }
    void resetMarksTheDefaultsAndStoresNothing()
    {
        QFETCH(QString, leave);
        auto w = start();
        gclsOptions().socialservices = QStringLiteral("reddit");
        // Stored as well as set, so that both can be checked after leaving: "reset" may change
        // neither the list in memory nor the one in the store.
        gclsOptions().saveSocialServices();
        QPointer<Social> d = open<Social>(w.get());
        QCOMPARE(d->wb1->eval(QStringLiteral("document.querySelectorAll('.sociallist1').length")).toInt(), 1);
        command(d, QStringLiteral("reset"));
        QCOMPARE(d->selectedServices, gclsOptions().socialdeafult);
        QCOMPARE(d->wb1->eval(QStringLiteral("document.querySelectorAll('.sociallist1').length")).toInt(), 23);
        if (leave == QLatin1String("esc"))
            Q_EMIT d->wb1->KeyDown(27, button());
        else
            command(d, leave);
        QTRY_VERIFY(!d);
        QCOMPARE(stored(QStringLiteral("socialservices")), QStringLiteral("reddit"));
        QCOMPARE(gclsOptions().socialservices, QStringLiteral("reddit"));
    }

    void shareSettingsByTheUser()
    {
        auto w = start();
        gclsOptions().socialservices = QStringLiteral("facebook");
        bool clicked = false;
        whenModal([&](PageDialog *dialog) {
            // Null if some other page dialog came up; clicked then stays false without a click
            // being tried.
            auto *social = qobject_cast<Social *>(dialog);
            QPointer<PageDialog> shown(dialog);
            clicked = social
                && userClick(dialog, QStringLiteral("#reddit"),
                             [social] { return social->selectedServices.endsWith(QLatin1String(",reddit")); })
                && userClick(dialog, QStringLiteral("[func=ok]"), [shown] { return !shown || !shown->isVisible(); });
        });
        // From the start page's share box.
        MdiChild *home = w->whatsnewWindow(false);
        QVERIFY(home);
        // The signal opens the dialog modally and comes back only when it has closed, so the
        // clicks prepared above have already happened at the next line.
        Q_EMIT home->wb1->Click(QStringLiteral("socialconfigure"), button(), button());
        QVERIFY(clicked);
        QCOMPARE(stored(QStringLiteral("socialservices")), QStringLiteral("facebook,reddit"));
        QVERIFY(startPage(w.get()).contains(QStringLiteral("service=reddit")));
    }

    // ---- every borderless page dialog ------------------------------------------------------

    // Without a frame of the window manager, a dialog draws its own edge:
    // all round, and standing out from its page as from the screen's.
    void borderlessDialogsShowTheirEdge_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("about") << "about";
        QTest::newRow("preferences") << "preferences";
        QTest::newRow("profile") << "profile";
        QTest::newRow("pause") << "pause";
    }
    void borderlessDialogsShowTheirEdge()
    {
        QFETCH(QString, dialog);
        auto w = start();
        // Only the pause needs a clock. It is declared outside the branches because the dialog
        // keeps using it until the end of the test.
        QTimer testClock;
        QPointer<PageDialog> d;
        if (dialog == QLatin1String("about"))
            d = open<About>(w.get());
        else if (dialog == QLatin1String("preferences"))
            d = open<global_opt>(w.get());
        else if (dialog == QLatin1String("profile"))
            d = frm_register_guest::showProfile(w.get());
        else
            d = new pausefrm(w.get(), &testClock);
        QVERIFY(d);
        // The pause is built directly and so still has to be loaded, as open() does for its
        // dialogs, before it is shown.
        if (dialog == QLatin1String("pause"))
            d->Form_Load();
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        // Borderless, as the program has them.
        QVERIFY(d->windowFlags().testFlag(Qt::FramelessWindowHint));
        // Both colours are asked from the pages as the browser computed them, so the check follows
        // the theme in use and not fixed values.
        const QColor page = fixture::cssColour(
            d->wb1->eval(QStringLiteral("getComputedStyle(document.body).backgroundColor")).toString());
        const QColor screen =
            fixture::cssColour(w->whatsnewWindow(false)
                                   ->wb1->eval(QStringLiteral("getComputedStyle(document.body).backgroundColor"))
                                   .toString());
        QVERIFY(page.isValid() && screen.isValid());
        const QImage picture = d->grab().toImage();
        // Taken from the picture and not from the dialog, since on a scaled display the picture
        // has more pixels than the dialog's width and height say. Pixels count from 0, hence the -
        // 1.
        const int right = picture.width() - 1;
        const int bottom = picture.height() - 1;
        // The middle of each side and two opposite corners, so an edge missing on one side is
        // noticed.
        for (const QPoint &at : {QPoint(0, bottom / 2), QPoint(right, bottom / 2), QPoint(right / 2, 0),
                                 QPoint(right / 2, bottom), QPoint(0, 0), QPoint(right, bottom)}) {
            const QColor edge = picture.pixelColor(at);
            // Both contrasts have to hold: an edge that stands out from the page but melts into
            // the screen behind fails, and so does the reverse.
            for (const QColor &behind : {page, screen})
                QVERIFY2(
                    fixture::contrastRatio(edge, behind) >= 3.0,
                    qPrintable(
                        QStringLiteral("(%1, %2): %3 on %4").arg(at.x()).arg(at.y()).arg(edge.name(), behind.name())));
        }
        d->reject();
    }

    // The profile opens on its name field: ringed when the user came by the
    // keyboard, not when a press of the mouse opened it.
    void profileRingOnlyAfterAKey_data()
    {
        QTest::addColumn<bool>("byMouse");
        QTest::addColumn<bool>("ring");
        QTest::newRow("opened by the mouse") << true << false;
        QTest::newRow("opened by a key") << false << true;
    }
    void profileRingOnlyAfterAKey()
    {
        QFETCH(bool, byMouse);
        QFETCH(bool, ring);
        auto w = start();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // The input opens nothing here; it only decides whether mouse or keyboard was used last.
        // The profile is then opened by the same call in both rows, so any difference in the ring
        // comes from that.
        if (byMouse)
            QTest::mouseClick(w->statusBar(), Qt::LeftButton);
        else
            QTest::keyClick(w.get(), Qt::Key_Z);
        QPointer<PageDialog> d = frm_register_guest::showProfile(w.get());
        QVERIFY(d);
        // The page moves the focus itself, some time after it was opened. The outline can be read
        // only once the name field has the focus, or it would be that of another element.
        QTRY_COMPARE_WITH_TIMEOUT(d->wb1->eval(QStringLiteral("document.activeElement.id")).toString(),
                                  QStringLiteral("name"), 10000);
        const QString outline =
            d->wb1->eval(QStringLiteral("getComputedStyle(document.activeElement).outlineStyle")).toString();
        QCOMPARE(outline != QLatin1String("none"), ring);
        d->reject();
    }

    // Start is the pause's default button: Enter resumes, wherever the focus
    // is in its page.
    void enterResumesFromThePause_data()
    {
        QTest::addColumn<bool>("onTheButton");
        QTest::newRow("on the Resume button") << true;
        QTest::newRow("elsewhere in the page") << false;
    }
    void enterResumesFromThePause()
    {
        QFETCH(bool, onTheButton);
        auto w = start();
        QTimer testClock;
        // Started so that there is something to pause: it has to stand still while the dialog is
        // up and run again afterwards.
        testClock.start(1000);
        bool stopped = false;
        bool resumed = false;
        whenModal([&](PageDialog *dialog) {
            // Read while the dialog is open, because the clock runs again once it has closed. A
            // QTRY check that fails below leaves only this lambda; resumed then stays false, and
            // whenModal() closes the dialog.
            stopped = !testClock.isActive();
            // The page puts the focus on Resume once loaded; wait for that
            // before moving it, or the page takes it back.
            QTRY_COMPARE(dialog->wb1->eval(QStringLiteral("document.activeElement.id")).toString(),
                         QStringLiteral("resume"));
            if (!onTheButton) {
                dialog->wb1->exec(QStringLiteral("document.activeElement.blur();"));
                QTRY_VERIFY(dialog->wb1->eval(QStringLiteral("document.activeElement===document.body")).toBool());
            }
            QPointer<PageDialog> shown(dialog);
            // The web view takes its keyboard input through its focus proxy, so a key sent to the
            // view itself would not reach the page.
            QTest::keyClick(dialog->wb1->browser()->focusProxy(), Qt::Key_Return);
            resumed = QTest::qWaitFor([shown] { return !shown || !shown->isVisible(); }, 10000);
        });
        // Does not return before the dialog has ended, so stopped and resumed are both set by the
        // time they are checked.
        PageDialog::showModal(new pausefrm(w.get(), &testClock));
        QVERIFY(stopped);
        QVERIFY(resumed);
        QVERIFY(testClock.isActive());
        QVERIFY(!w->forms().find(QStringLiteral("pausefrm")));
    }
};

// Written out instead of using a QTEST_MAIN macro, because one call has to come before the
// application object is made.
int main(int argc, char **argv)
{
    // The web engine accepts custom URL schemes only before the application exists, so this line
    // has to stay first.
    wb::registerScheme();
    QApplication app(argc, argv);
    tst_PageDialogs test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pagedialogs_gui.moc"
