// The shipped help calls each thing of a screen by the name the screen
// gives it: the name is read from the real screen (the Create a Test
// dialog's buttons and tabs, the menus and the toolbar, the pages of the
// program's dialogs, the notes list that Ctrl+F7 opens) and must stand, as a
// whole word, in the part of the help page that speaks of that thing. Its
// table of the preferences names the settings the Preferences dialog has.

#include "render/clshtmlpages.h"
#include "shell/mdichild.h"
#include "testing/createatest.h"
#include "tests/study/studywindows.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>

using namespace study_windows;

namespace {

// A caption as the user reads it: no mnemonic marks.
QString shownCaption(QString caption)
{
    // A doubled mark stands for a real ampersand, so it is parked as \x01 while the single marks
    // are removed. "&Save && Close" becomes "Save & Close"; without the detour the ampersand would
    // be lost too.
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    caption.replace(u'\x01', u'&');
    return caption.simplified();
}

// The first group of a pattern in a page of the program's dialogs, as the
// program builds that page.
QString fromPage(const QString &page, const QString &pattern)
{
    // A pattern that no longer fits the page gives an empty string, which the calling test reports
    // as a name it could not read.
    const QRegularExpressionMatch m = QRegularExpression(pattern).match(gclsHTMLPages().getPage(page));
    return m.hasMatch() ? m.captured(1).simplified() : QString();
}

QString helpPage(const QString &page)
{
    QFile f(QDir(QStringLiteral(QM_PROGRAM_DIR)).filePath(QStringLiteral("help/") + page));
    // A page that cannot be opened comes back empty; helpBlocks() then returns no blocks, and the
    // test fails on that.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A piece of a page's markup as the reader reads it.
QString plainText(QString html)
{
    // Tags go before the entities are decoded, or a written-out "&lt;b&gt;" would turn into a tag
    // and vanish. Each becomes a space, so that "one<br>two" does not run together as "onetwo".
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    html.replace(tag, QStringLiteral(" "));
    html.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    html.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    html.replace(QStringLiteral("&hellip;"), QStringLiteral("\u2026"));
    // Becomes a plain space, so that a name written with a fixed space still matches the screen's
    // caption.
    html.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    html.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    // Must be the last one decoded: "&amp;lt;" stands for the text "&lt;", and decoding the
    // ampersand earlier would turn it into "<".
    html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return html.simplified();
}

// The blocks of a help page (paragraphs, list items, table rows, headings)
// as text.
QStringList helpBlocks(const QString &page)
{
    // Splits at opening and closing tags alike. The word boundary keeps "p" from matching "pre"
    // and "li" from matching "link". Cell tags are not in the list, so all cells of a table row
    // stay together in one block.
    static const QRegularExpression block(
        QStringLiteral("</?(?:p|li|tr|h1|h2|h3|ul|ol|table|header|main|body)\\b[^>]*>"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (const QString &html : helpPage(page).split(block)) {
        // Neighbouring tags, such as a closing and an opening list item, leave pieces with nothing
        // but white space, which are dropped.
        const QString text = plainText(html);
        if (!text.isEmpty())
            out << text;
    }
    return out;
}

// The names in the first column of the table under a heading of a help
// page, one a line of a cell.
QStringList helpTableNames(const QString &page, const QString &heading)
{
    const QString html = helpPage(page);
    // Finds only a heading whose tag has no attributes and whose text is exactly this; otherwise
    // the list comes back empty.
    const qsizetype from = html.indexOf(QStringLiteral("<h2>") + heading + QStringLiteral("</h2>"));
    if (from < 0)
        return {};
    // Searching starts 4 characters on, past the "<h2>" of this very heading. If no other heading
    // follows, the section runs to the end of the page.
    const qsizetype next = html.indexOf(QStringLiteral("<h2"), from + 4);
    const QString section = html.mid(from, next < 0 ? -1 : next - from);
    // The cell has to follow the row's tag directly, which limits the match to the first column
    // and passes over rows that begin with a header cell. The dot does not match a line break, so
    // the cell must stand on one line of the source.
    static const QRegularExpression firstCell(QStringLiteral("<tr><td>(.*?)</td>"));
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"));
    QStringList names;
    for (auto it = firstCell.globalMatch(section); it.hasNext();) {
        // One cell can name several settings: "A<br>B" gives the two names A and B.
        for (const QString &line : it.next().captured(1).split(lineBreak))
            names << plainText(line);
    }
    return names;
}

} // namespace

// Compares the help's wording with the running program, so that renaming a button, tab or menu
// item without changing the help makes a test fail. A data row gives a help page, a pattern for
// the passage and a key; screenName() turns the key into the caption now on the screen, and
// helpBlocks() supplies the passages to search. The preferences have a test of their own that
// compares two complete lists.
class tst_HelpNames : public QObject {
    Q_OBJECT

    World world;

    // The name a screen shows for a thing, read from the screen itself.
    static QString screenName(main_mdi *w, const QString &screen)
    {
        // The part after the first colon: "create a test:history" gives "history", which the
        // branches below use as the name of a button, tab or menu item.
        const QString what = screen.section(u':', 1);
        if (screen.startsWith(QLatin1String("create a test:"))) {
            // The dialog is built but never shown; its captions are read straight from the
            // widgets, and it goes away when the function returns.
            createatest dialog(w);
            if (what == QLatin1String("ok"))
                return shownCaption(dialog.ok->text());
            if (what == QLatin1String("add"))
                return shownCaption(dialog.Command1->text());
            if (what == QLatin1String("pool"))
                return shownCaption(dialog.TabStrip2->tabText(0));
            // Looks for the tab by the data attached to it, not by its position or caption, so
            // reordering or renaming the tabs does not break the search.
            for (int i = 0; i < dialog.TabStrip1->count(); ++i) {
                if (dialog.TabStrip1->tabBar()->tabData(i).toString() == what)
                    return shownCaption(dialog.TabStrip1->tabText(i));
            }
            return QString();
        }
        if (screen.startsWith(QLatin1String("menu:"))) {
            const QAction *item = w->menuControl(what);
            // A hidden menu item counts as missing, since the user cannot see its name.
            return item && item->isVisible() ? shownCaption(item->text()) : QString();
        }
        if (screen.startsWith(QLatin1String("toolbar:"))) {
            const QAction *button = w->toolbarButton(what);
            return button ? shownCaption(button->text()) : QString();
        }
        // The patterns from here on depend on the exact markup of the built pages: they take the
        // text up to the next tag, and the button patterns need func to be the last attribute.
        if (screen == QLatin1String("time is up:heading"))
            return fromPage(QStringLiteral("moreTime.html"), QStringLiteral("<h1\\b[^>]*>([^<]+)</h1>"));
        if (screen == QLatin1String("time is up:minutes"))
            return fromPage(QStringLiteral("moreTime.html"), QStringLiteral("for=\"time\"><span>([^<]+)</span>"));
        if (screen == QLatin1String("time is up:ok"))
            return fromPage(QStringLiteral("moreTime.html"), QStringLiteral("func=\"ok\">([^<]+)</button>"));
        if (screen == QLatin1String("time is up:cancel"))
            return fromPage(QStringLiteral("moreTime.html"), QStringLiteral("func=\"cancel\">([^<]+)</button>"));
        if (screen == QLatin1String("discussion dialog:heading"))
            return fromPage(QStringLiteral("myparlwiseinput.html"), QStringLiteral("<h1\\b[^>]*>([^<]+)</h1>"));
        if (screen == QLatin1String("discussion dialog:post"))
            return fromPage(QStringLiteral("myparlwiseinput.html"), QStringLiteral("func=\"ok\">([^<]+)</button>"));
        // Reads the description that stands beside the key S in the list of keys.
        if (screen == QLatin1String("keyboard help:S"))
            return fromPage(QStringLiteral("keyboardhelp.html"), QStringLiteral("<kbd>S</kbd></dt><dd>([^<]+)</dd>"));
        if (screen == QLatin1String("notes keyboard help:S"))
            return fromPage(QStringLiteral("keyboardhelpstudynotes.html"),
                            QStringLiteral("<kbd>S</kbd></dt><dd>([^<]+)</dd>"));
        if (screen == QLatin1String("ctrl+f7:title")) {
            // The window Ctrl+F7 opens (its command), as its page heads it.
            if (!w->runMenuCommand(QStringLiteral("m_studynotes")))
                return QString();
            auto *notes = qobject_cast<MdiChild *>(w->forms().find(QStringLiteral("studynotes")));
            // The window and its page may take a while, so the form is looked up again in each
            // round, for up to 20 seconds. The element selected-title serves as the sign that the
            // page is there; reading the heading before that could give nothing.
            if (!QTest::qWaitFor(
                    [&] {
                        notes = qobject_cast<MdiChild *>(w->forms().find(QStringLiteral("studynotes")));
                        return notes && notes->wb1 && notes->wb1->exists(QStringLiteral("selected-title"));
                    },
                    20000))
                return QString();
            return notes->wb1->eval(QStringLiteral("document.querySelector('h1').textContent")).toString().simplified();
        }
        // A key that no branch knows also ends up empty, so a mistyped row fails instead of
        // passing unnoticed.
        return QString();
    }

private Q_SLOTS:
    // If this check fails, Qt Test runs none of the test functions.
    void initTestCase() { QVERIFY(world.prepare()); }
    void init() { world.setUp(); }
    void cleanup() { world.tearDown(); }

    void helpNamesWhatTheScreenShows_data()
    {
        QTest::addColumn<QString>("page");   // the help page
        // Matched without regard to case against the block's plain text, after tags and entities
        // are resolved.
        QTest::addColumn<QString>("about");  // a pattern that finds the help's block about the thing
        QTest::addColumn<QString>("screen"); // where the screen's name of the thing is read
        // For this row, screenName() reads the caption of the dialog's ok button, and a block of
        // create_test.htm that matches "passing score" must contain that caption.
        QTest::newRow("Create a Test: the button that makes the test") << "create_test.htm"
                                                                       << "passing score"
                                                                       << "create a test:ok";
        QTest::newRow("Create a Test: the button that fills the pool") << "create_test.htm"
                                                                       << "select rows"
                                                                       << "create a test:add";
        QTest::newRow("Create a Test: the pool") << "create_test.htm"
                                                 << "select rows"
                                                 << "create a test:pool";
        QTest::newRow("Create a Test: the chapters' tab") << "create_test.htm"
                                                          << "questions of the chapters you select"
                                                          << "create a test:chapter";
        QTest::newRow("Create a Test: the history's tab") << "create_test.htm"
                                                          << "a test you took before"
                                                          << "create a test:history";
        QTest::newRow("Create a Test: the notes' tab") << "create_test.htm"
                                                       << "linked to the notes you select"
                                                       << "create a test:notes";
        QTest::newRow("Create a Test: the case studies' tab") << "create_test.htm"
                                                              << "case studies you select"
                                                              << "create a test:casestudy";
        QTest::newRow("Create a Test: the tab of the user's own marks") << "create_test.htm"
                                                                        << "by your own marks"
                                                                        << "create a test:tagged";
        // The spaces around the plus sign are optional, so both "Ctrl+F7" and "Ctrl + F7" are
        // found.
        QTest::newRow("Ctrl+F7: the window it opens") << "study.htm"
                                                      << "ctrl ?\\+ ?f7"
                                                      << "ctrl+f7:title";
        // This row and the next three share one pattern; each of the four names must stand in some
        // block that speaks of the fixed time test.
        QTest::newRow("Fixed-time test: what comes when the time is up") << "tests.htm"
                                                                         << "fixed time test"
                                                                         << "time is up:heading";
        QTest::newRow("Fixed-time test: the minutes field") << "tests.htm"
                                                            << "fixed time test"
                                                            << "time is up:minutes";
        QTest::newRow("Fixed-time test: going on") << "tests.htm"
                                                   << "fixed time test"
                                                   << "time is up:ok";
        QTest::newRow("Fixed-time test: ending") << "tests.htm"
                                                 << "fixed time test"
                                                 << "time is up:cancel";
        QTest::newRow("the discussion: in the help's contents") << "help.html"
                                                                << "discussion"
                                                                << "menu:m_parlwise";
        // The page's "&gt;" has become ">" by the time the pattern is used. Blocks are trimmed at
        // the end, so the space after it means that more text has to follow.
        QTest::newRow("the discussion: its menu item") << "discussion.htm"
                                                       << "items > "
                                                       << "menu:m_parlwise";
        QTest::newRow("the discussion: its toolbar button") << "discussion.htm"
                                                            << "button of the toolbar"
                                                            << "toolbar:parlwise";
        QTest::newRow("the discussion: its dialog") << "discussion.htm"
                                                    << "type your comment"
                                                    << "discussion dialog:heading";
        QTest::newRow("the discussion: the dialog's button") << "discussion.htm"
                                                             << "type your comment"
                                                             << "discussion dialog:post";
        QTest::newRow("the discussion: the test window's keyboard help") << "discussion.htm"
                                                                         << "in the test window"
                                                                         << "keyboard help:S";
        QTest::newRow("the discussion: the notes' keyboard help") << "discussion.htm"
                                                                  << "the study notes"
                                                                  << "notes keyboard help:S";
    }
    // The help's table of the Preferences dialog names each setting the
    // dialog shows, by its caption there, and nothing the dialog lacks.
    void helpListsThePreferencesTheDialogHas()
    {
        // The variable w is not used again, but it keeps the started program alive until the test
        // ends.
        auto w = world.start();
        // The page the dialog shows: its check boxes and its groups of choices.
        const QString dialog = gclsHTMLPages().getPage(QStringLiteral("globalOption.html"));
        QStringList settings;
        // A check box's name is the text between its input tag and the end of the label.
        static const QRegularExpression checkBox(QStringLiteral("<input type=\"checkbox\"[^>]*>([^<]+)</label>"));
        // A group of choices has no such label, so its name is taken from the aria-label
        // attribute.
        static const QRegularExpression choices(QStringLiteral("role=\"radiogroup\" aria-label=\"([^\"]+)\""));
        for (const QRegularExpression *control : {&checkBox, &choices}) {
            for (auto it = control->globalMatch(dialog); it.hasNext();)
                settings << plainText(it.next().captured(1));
        }
        // Guards the patterns themselves: if the dialog's markup changes and they find next to
        // nothing, the test stops here and prints the start of the page instead of comparing a
        // nearly empty list.
        QVERIFY2(settings.size() > 10, qPrintable(dialog.left(400)));
        QStringList named = helpTableNames(QStringLiteral("getting_started.htm"), QStringLiteral("Preferences"));
        // The settings were collected with the check boxes first and the groups after them, while
        // the help has its own order. Sorting makes the comparison ignore order; a missing, extra
        // or doubled name still fails.
        settings.sort();
        named.sort();
        QCOMPARE(named, settings);
    }

    void helpNamesWhatTheScreenShows()
    {
        QFETCH(QString, page);
        QFETCH(QString, about);
        QFETCH(QString, screen);
        auto w = world.start();
        const QString name = screenName(w.get(), screen);
        // An empty name has to stop the test here, since an empty pattern would match nearly any
        // text below.
        QVERIFY2(!name.isEmpty(), qPrintable(QStringLiteral("no name read from ") + screen));
        const QStringList blocks = helpBlocks(page);
        QVERIFY2(!blocks.isEmpty(), qPrintable(page));
        const QRegularExpression aboutIt(about, QRegularExpression::CaseInsensitiveOption);
        // The name must stand as a whole word and in the same case: "Note" is not found in
        // "Notes". Lookarounds are used instead of \b because a caption may end in a character
        // such as "…", after which \b would demand a letter. Escaping keeps dots and brackets in a
        // caption literal.
        const QRegularExpression named(QStringLiteral("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(name)));
        QStringList found;
        for (const QString &block : blocks) {
            if (aboutIt.match(block).hasMatch())
                found << block;
        }
        // Tells a passage that has been reworded or removed apart from one that is there but uses
        // another name.
        QVERIFY2(!found.isEmpty(), qPrintable(page + QLatin1String(" says nothing matching ") + about));
        bool says = false;
        // One matching block with the name is enough; the others may speak of the thing without
        // naming it.
        for (const QString &block : std::as_const(found))
            says = says || named.match(block).hasMatch();
        QVERIFY2(says,
                 qPrintable(QStringLiteral("%1 does not call it \"%2\" where it says: %3")
                                .arg(page, name, found.join(QLatin1String(" | ")))));
    }
};

QM_STUDY_MAIN(tst_HelpNames)
#include "tst_helpnames_gui.moc"
