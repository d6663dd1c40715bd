// The presentation window on the demo package and the shipped slide page:
// opening, the zoom that fits a slide to the window, paging by keys, clicks
// and the main window's commands, the closing slide's links, the chapter
// test, full screen, and closing (by the Close command and by Esc).

#include "study/frm_ppt.h"

#include "content/clspaper.h"
#include "core/contenthtml.h"
#include "shell/mdichild.h"
#include "study/clsppt.h"
#include "study/studynotes.h"
#include "sessions/clssession.h"
#include "studywindows.h"

#include <QScopeGuard>
#include <QStatusBar>
#include <QTimer>

using namespace study_windows;

class tst_Presentation : public QObject
{
    Q_OBJECT

    World world;

    static frm_PPT *slidesOf(main_mdi *w) { return qobject_cast<frm_PPT *>(w->forms().find(QStringLiteral("frm_PPT"))); }
    static studynotes *notesOf(main_mdi *w)
    {
        return qobject_cast<studynotes *>(w->forms().find(QStringLiteral("studynotes")));
    }
    static QString status(main_mdi *w) { return w->statusPanel(1)->text(); }
    // The slide at pos is the page shown (its page written, not only the position set).
    static bool showing(main_mdi *w, qint32 pos)
    {
        frm_PPT *slides = slidesOf(w);
        const clsPPT &ppt = gclsPPT();
        return slides && ppt.currentpos == pos
            && slides->wb1->documentText().contains(QStringLiteral("%1 / %2").arg(pos + 1).arg(ppt.maxslide + 1));
    }
    // The slide shown is the one written for the page's size now, and no
    // page is under way.
    static bool drawnAtItsSize(frm_PPT *slides)
    {
        return gclsPPT().zoom == frm_PPT::zoomFor(slides->wb1->width(), slides->wb1->height())
            && slides->wb1->ReadyState() == 4 && !wb::isBusy();
    }
    static bool menuShown(main_mdi *w, const char *name)
    {
        return w->menuControl(QLatin1String(name))->isVisible();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(world.prepare()); }
    void init() { world.setUp(); }
    void cleanup() { world.tearDown(); }

    void opens()
    {
        auto w = world.start();
        w->PPT(1);
        frm_PPT *slides = slidesOf(w.get());
        QVERIFY(slides && slides->wb1);
        QCOMPARE(w->ActiveForm(), slides);
        QVERIFY(isPresentationOpen());
        QVERIFY(!w->forms().find(QStringLiteral("whatsnew"))->isVisible());
        const clsPPT &ppt = gclsPPT();
        QCOMPARE(ppt.chapterNo, qint16(1));
        QCOMPARE(ppt.currentpos, 0);
        QCOMPARE(slides->wb1->title(), QStringLiteral("Slide 1 of %1").arg(ppt.maxslide + 1));
        QCOMPARE(status(w.get()), QString());
        clsMenu &menu = gclsMenu();
        for (const char *name : {"m_first", "m_previous", "m_next", "m_last"})
            QVERIFY(menu.ismenuavailable(QLatin1String(name)));
        QCOMPARE(menu.getmenucaption(QStringLiteral("m_close")), QStringLiteral("&Close PPT"));
        // The window's zoom fits its browser area.
        QCOMPARE(ppt.zoom, frm_PPT::zoomFor(slides->wb1->width(), slides->wb1->height()));
    }

    void zoom_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("zoom");
        QTest::newRow("design size") << 1300 << 800 << 100;
        QTest::newRow("half as wide") << 650 << 800 << 50;
        QTest::newRow("half as high") << 1300 << 400 << 50;
        QTest::newRow("larger") << 1950 << 1300 << 150;
        QTest::newRow("a half rounds to even") << 1326 << 804 << 100;
        QTest::newRow("a tiny area") << 1300 << 4 << 0;
    }

    void zoom()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, zoom);
        // A zoom of 0 would hide the slide: the least is 1.
        QCOMPARE(int(frm_PPT::zoomFor(width, height)), qMax(zoom, 1));
    }

    void paging()
    {
        auto w = world.start();
        w->PPT(1);
        frm_PPT *slides = slidesOf(w.get());
        const clsPPT &ppt = gclsPPT();
        const qint32 last = ppt.maxslide;
        focusOn(slides->wb1, QString());
        const QList<QPair<Qt::Key, qint32>> keys = {{Qt::Key_N, 1},    {Qt::Key_Space, 2}, {Qt::Key_N, 3},
                                                    {Qt::Key_L, last}, {Qt::Key_F, 0},     {Qt::Key_End, last},
                                                    {Qt::Key_P, last - 1}, {Qt::Key_Home, 0}};
        for (const auto &k : keys) {
            pressKey(slides->wb1, k.first);
            QTRY_VERIFY2(showing(w.get(), k.second), qPrintable(QStringLiteral("slide %1").arg(k.second)));
            // The next key goes to the new page once it has drawn itself.
            QVERIFY(fixture::waitPainted(slides->wb1, 20000));
            if (k.second == 3) {
                // Slide 3 of a table whose last slide is 'last': the page counts from 1.
                QCOMPARE(status(w.get()), QStringLiteral("3/") + QString::number(last));
                QCOMPARE(slides->wb1->title(), QStringLiteral("Slide 4 of %1").arg(last + 1));
            }
        }
        QCOMPARE(status(w.get()), QString());
        // The main window's item commands and the toolbar.
        w->m_next_Click();
        QCOMPARE(ppt.currentpos, 1);
        clickToolbar(w.get(), QStringLiteral("last"));
        QTRY_VERIFY(showing(w.get(), last));
        // A click on the slide's text moves on; one on an element marked "none" does not.
        clickToolbar(w.get(), QStringLiteral("first"));
        QTRY_VERIFY(showing(w.get(), 0));
        QVERIFY(clickOn(slidesOf(w.get())->wb1, QStringLiteral("h1")));
        QTRY_VERIFY(showing(w.get(), 1));
        fixture::addOwnMarkup(slidesOf(w.get())->wb1, QStringLiteral("</body>"),
                              QStringLiteral("<button id=still func=none>stay</button>"));
        const Heard still(slidesOf(w.get())->wb1);
        QVERIFY(clickOn(slidesOf(w.get())->wb1, QStringLiteral("#still")));
        QTRY_VERIFY(Heard::done(still.clicks));
        QCOMPARE(ppt.currentpos, 1);
    }

    void closingSlideLinks()
    {
        auto w = world.start();
        w->PPT(1);
        slidesOf(w.get())->navigate(QStringLiteral("l"));
        wb *page = slidesOf(w.get())->wb1;
        QVERIFY(page->documentText().contains(QStringLiteral("What Next?")));
        // The next chapter.
        QVERIFY(clickOn(page, QStringLiteral("[func=startpresentation]")));
        QTRY_COMPARE(gclsPPT().chapterNo, qint16(2));
        QCOMPARE(gclsPPT().currentpos, 0);
        // The articles list; the presentation stays loaded behind the notes.
        slidesOf(w.get())->navigate(QStringLiteral("l"));
        QVERIFY(clickOn(slidesOf(w.get())->wb1, QStringLiteral("[func=studynotes][type='8']")));
        QTRY_VERIFY(notesOf(w.get()));
        studynotes *notes = notesOf(w.get());
        QCOMPARE(notes->moduleType(), qint16(7));
        QCOMPARE(notes->pages.selectedCategory, QStringLiteral("2Articles"));
        QVERIFY(slidesOf(w.get()));
        QVERIFY(!isPresentationOpen());
        // With the notes and the presentation both open, the notes move.
        notes->Option7_Click(QStringLiteral("0Study Notes"));
        notes->Option1_Click();
        isPresentationOpen() = true;
        const qint32 slide = gclsPPT().currentpos;
        const QString before = w->statusPanel(1)->text();
        w->m_next_Click();
        QCOMPARE(gclsPPT().currentpos, slide);
        QVERIFY(w->statusPanel(1)->text() != before);
    }

    void tipLinkOpensTheArticle()
    {
        auto w = world.start();
        w->PPT(1);
        slidesOf(w.get())->navigate(QStringLiteral("l"));
        wb *page = slidesOf(w.get())->wb1;
        const QString id = page->eval(QStringLiteral("document.querySelector('[func=notes]').getAttribute('type')")).toString();
        QVERIFY(!id.isEmpty());
        QVERIFY(clickOn(page, QStringLiteral("[func=notes]")));
        QTRY_VERIFY(notesOf(w.get()) && notesOf(w.get())->moduleType() == 4);
        QCOMPARE(QString::number(notesOf(w.get())->curfid()), id);
        QCOMPARE(w->statusPanel(4)->text(), QStringLiteral("Note ID: ") + id);
    }

    // A press on a package link of a slide opens the link and is that alone:
    // the slide stays where it is (a press beside it moves on, see paging).
    void linkOnASlide_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::newRow("the link") << "a[href^='https:']";
        QTest::newRow("bold text in the link") << "a[href^='https:'] b";
    }

    void linkOnASlide()
    {
        QFETCH(QString, selector);
        QList<QUrl> opened;
        platform::setShellOpenHandler([&opened](const QUrl &url, int) {
            opened << url;
            return true;
        });
        const auto noMoreRecording = qScopeGuard([] { platform::setShellOpenHandler([](const QUrl &, int) { return true; }); });
        auto w = world.start();
        w->PPT(1);
        frm_PPT *slides = slidesOf(w.get());
        clsPPT &ppt = gclsPPT();
        qint32 note = 0;
        while (note < ppt.maxslide && ppt.cell(note, clsPPT::Kind) != QLatin1String("3"))
            ++note;
        QVERIFY(note > 0 && note < ppt.maxslide);
        ppt.slides[note][clsPPT::Body] = sanitizeContentHTML(
            QStringLiteral("<p>Read <a href=\"https://standards.example/rfc/rfc1918\">RFC <b>1918</b></a> first.</p>"));
        ppt.currentpos = note;
        slides->navigate(QStringLiteral("r"));
        QTRY_VERIFY(showing(w.get(), note));
        int clicks = 0;
        const QMetaObject::Connection counting = connect(slides->wb1, &wb::Click, this, [&clicks] { ++clicks; });
        const auto noMoreCounting = qScopeGuard([counting] { disconnect(counting); });
        QVERIFY(clickOn(slides->wb1, selector));
        QTRY_COMPARE(opened.size(), 1);
        QCOMPARE(opened.first(), QUrl(QStringLiteral("https://standards.example/rfc/rfc1918")));
        // The press has reached the window: nothing waits to move the slide.
        QTRY_COMPARE(clicks, 1);
        for (const QTimer *timer : slides->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY(!timer->isActive());
        QCOMPARE(ppt.currentpos, note);
    }

    void chapterTest()
    {
        world.withTestScreens();
        auto w = world.start();
        w->PPT(1);
        slidesOf(w.get())->navigate(QStringLiteral("l"));
        QVERIFY(clickOn(slidesOf(w.get())->wb1, QStringLiteral("[func=startTest]")));
        QTRY_COMPARE(world.optionsShown, 1);
        clsSession &session = gclsSession();
        QCOMPARE(session.sessionTestType, qint16(-11));
        QCOMPARE(session.chapter_id, 1);
        QCOMPARE(session.chapter_name, QStringLiteral("Network Models and Media"));
        QVERIFY(clickOn(slidesOf(w.get())->wb1, QStringLiteral("[func=startQuiz]")));
        QTRY_COMPARE(world.optionsShown, 2);
        QCOMPARE(session.sessionTestType, qint16(-3));
        // Closing the presentation forgets the chapter.
        w->m_close_Click();
        QTRY_VERIFY(!slidesOf(w.get()));
        QCOMPARE(session.chapter_id, 0);
        QCOMPARE(session.chapter_name, QString());
    }

    void chapterTestOpensTheOptionsWindow()
    {
        auto w = world.start();
        w->PPT(2);
        slidesOf(w.get())->navigate(QStringLiteral("l"));
        QVERIFY(clickOn(slidesOf(w.get())->wb1, QStringLiteral("[func=startTest]")));
        QTRY_VERIFY(w->forms().find(QStringLiteral("w_help")));
        QCOMPARE(gclsSession().sessionTestType, qint16(-12));
        QCOMPARE(gclsSession().chapter_name, QStringLiteral("IP Addressing and Subnetting"));
        // The test start leaves the presentation loaded but no longer in use.
        QVERIFY(slidesOf(w.get()));
        QVERIFY(!isPresentationOpen());
    }

    // The chapter test's options closed by their own Close: the slides are
    // in front again with their own caption and status, nothing of the test.
    void closingTheChapterTestsOptionsGivesTheSlidesBack()
    {
        auto w = world.start();
        w->PPT(1);
        frm_PPT *slides = slidesOf(w.get());
        QVERIFY(slides);
        slides->navigate(QStringLiteral("l"));
        const QString caption = w->windowTitle();
        const QString position = status(w.get());
        QCOMPARE(caption, gclsPaper().brand + QStringLiteral(" - ") + gclsPaper().caption);
        QVERIFY(!position.isEmpty());
        QVERIFY(clickOn(slides->wb1, QStringLiteral("[func=startTest]")));
        QTRY_VERIFY(w->forms().find(QStringLiteral("w_help")));
        auto *options = qobject_cast<MdiChild *>(w->forms().find(QStringLiteral("w_help")));
        QTRY_VERIFY(w->windowTitle().contains(QStringLiteral("Chapter 1 Test of ")));
        QTRY_VERIFY(options->wb1->exists(QStringLiteral("Err")));
        QVERIFY(clickOn(options->wb1, QStringLiteral("button[func=close]")));
        QTRY_VERIFY(!w->forms().find(QStringLiteral("w_help")));
        QTRY_COMPARE(w->ActiveForm(), static_cast<MdiChild *>(slides));
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(status(w.get()), position);
        QVERIFY(isPresentationOpen());
    }

    // Esc closes the presentation (also in full screen, whose menus come
    // back), and the start page it hid is in front again: nothing is left
    // blank, and no slide command stays on show.
    void escClosesThePresentation_data()
    {
        QTest::addColumn<bool>("fullScreen");
        QTest::newRow("in the window") << false;
        QTest::newRow("in full screen") << true;
    }
    void escClosesThePresentation()
    {
        QFETCH(bool, fullScreen);
        auto w = world.start();
        w->PPT(1);
        frm_PPT *slides = slidesOf(w.get());
        if (fullScreen) {
            slides->toggleFullScreen();
            QVERIFY(!menuShown(w.get(), "m_file"));
            // The slide is drawn again at the new size.
            QTRY_VERIFY(w->windowState() & Qt::WindowMaximized);
            QTRY_VERIFY(drawnAtItsSize(slides));
        }
        focusOn(slides->wb1, QString());
        pressKey(slides->wb1, Qt::Key_N);
        QTRY_VERIFY(showing(w.get(), 1));
        QVERIFY(fixture::waitPainted(slidesOf(w.get())->wb1, 20000));
        pressKey(slidesOf(w.get())->wb1, Qt::Key_Escape);
        QTRY_VERIFY(!slidesOf(w.get()));
        QVERIFY(!isPresentationOpen());
        QCOMPARE(gclsSession().chapter_id, 0);
        QTRY_VERIFY(w->ActiveForm());
        QCOMPARE(w->ActiveForm()->objectName(), QStringLiteral("whatsnew"));
        QVERIFY(w->ActiveForm()->isVisible());
        QVERIFY(menuShown(w.get(), "m_file"));
        QVERIFY(w->statusBar()->isVisible());
        QVERIFY(!w->tb->isVisible());
        QVERIFY(!gclsMenu().ismenuenable(QStringLiteral("m_next")));
        // The keys go to the start page at once, without a click: its
        // shortcut Ctrl+F7 opens the notes.
        MdiChild *home = w->ActiveForm();
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() && home->isAncestorOf(QApplication::focusWidget()), 10000);
        QVERIFY(home->wb1->browser()->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(notesOf(w.get()), 10000);
        w->m_close_Click();
        QTRY_VERIFY(!notesOf(w.get()));
        // The slides open again as before.
        w->PPT(2);
        QVERIFY(slidesOf(w.get()));
        QTRY_VERIFY(showing(w.get(), 0));
        QCOMPARE(w->ActiveForm(), slidesOf(w.get()));
    }

    // F1 opens the help on the slides, in the window and in full screen,
    // where the menus (Help > Contents among them) are hidden.
    void f1OpensTheHelp_data()
    {
        QTest::addColumn<bool>("fullScreen");
        QTest::newRow("in the window") << false;
        QTest::newRow("in full screen") << true;
    }
    void f1OpensTheHelp()
    {
        QFETCH(bool, fullScreen);
        QList<QUrl> opened;
        platform::setShellOpenHandler([&opened](const QUrl &url, int) {
            opened.append(url);
            return true;
        });
        auto w = world.start();
        w->PPT(1);
        frm_PPT *slides = slidesOf(w.get());
        QVERIFY(slides);
        if (fullScreen) {
            slides->toggleFullScreen();
            QVERIFY(!menuShown(w.get(), "m_help"));
            QTRY_VERIFY(w->windowState() & Qt::WindowMaximized);
            QTRY_VERIFY(drawnAtItsSize(slides));
        }
        focusOn(slides->wb1, QString());
        pressKey(slides->wb1, Qt::Key_F1);
        QTRY_COMPARE(opened.size(), 1);
        QVERIFY2(opened.first().toLocalFile().endsWith(QLatin1String("/help/help.html")),
                 qPrintable(opened.first().toString()));
        QCOMPARE(slides->isFullScreen(), fullScreen);
        if (!fullScreen)
            return;
        // Shift+F1 is Test A's key, off in full screen: no help either.
        QWidget *surface = slides->wb1->browser()->focusProxy();
        QVERIFY(surface);
        const Heard shiftF1(slides->wb1);
        QTest::keyClick(surface, Qt::Key_F1, Qt::ShiftModifier);
        QTRY_VERIFY(shiftF1.keyDone(Qt::Key_F1));
        QCOMPARE(opened.size(), 1);
        QVERIFY(slidesOf(w.get()));
    }

    void fullScreen()
    {
        auto w = world.start();
        w->PPT(1);
        frm_PPT *slides = slidesOf(w.get());
        QTRY_VERIFY(showing(w.get(), 0));
        QVERIFY(doubleClickUntil(slides->wb1, QStringLiteral("h1"), [&] { return !menuShown(w.get(), "m_file"); }));
        for (const char *name : {"m_test", "m_notes", "m_page", "m_help", "m_report"})
            QVERIFY(!menuShown(w.get(), name));
        QVERIFY(!w->tb->isVisible());
        QVERIFY(!w->statusBar()->isVisible());
        QTRY_VERIFY(w->windowState() & Qt::WindowMaximized);
        QVERIFY(slides->isFullScreen());
        // The navigation keys still work.
        const qint32 at = gclsPPT().currentpos;
        w->m_next_Click();
        QCOMPARE(gclsPPT().currentpos, at + 1);
        // A second double click brings everything back.
        QVERIFY(doubleClickUntil(slidesOf(w.get())->wb1, QStringLiteral("h1"), [&] { return menuShown(w.get(), "m_file"); }));
        QVERIFY(w->tb->isVisible());
        QVERIFY(w->statusBar()->isVisible());
        QVERIFY(!(w->windowState() & Qt::WindowMaximized));
        // Closing in full screen brings them back too.
        slidesOf(w.get())->toggleFullScreen();
        QVERIFY(!menuShown(w.get(), "m_file"));
        w->m_close_Click();
        QTRY_VERIFY(!slidesOf(w.get()));
        QVERIFY(menuShown(w.get(), "m_file"));
        QVERIFY(w->statusBar()->isVisible());
        QVERIFY(!isPresentationOpen());
        QTRY_VERIFY(w->forms().find(QStringLiteral("whatsnew")));
    }

    void restoringTheMainWindowLeavesFullScreen()
    {
        auto w = world.start();
        w->PPT(2);
        frm_PPT *slides = slidesOf(w.get());
        slides->toggleFullScreen();
        QTRY_VERIFY(w->windowState() & Qt::WindowMaximized);
        QTRY_VERIFY(drawnAtItsSize(slides));
        w->showNormal();
        QTRY_VERIFY(menuShown(w.get(), "m_file"));
        QVERIFY(!slides->isFullScreen());
    }

    void everyChapter()
    {
        auto w = world.start();
        QVERIFY(w->runMenuCommand(QStringLiteral("m_presentation")));
        QVERIFY(slidesOf(w.get()));
        QCOMPARE(gclsPPT().chapterNo, qint16(0));
        QCOMPARE(gclsPPT().chapterId, 0);
        // The page command of the start page and of the slides.
        PageElement element;
        element.valid = true;
        element.attributes.insert(QStringLiteral("type"), QStringLiteral("3"));
        w->wb1_Click(QStringLiteral("startpresentation"), element, element);
        QCOMPARE(gclsPPT().chapterNo, qint16(3));
        QCOMPARE(gclsPPT().chapterName, QStringLiteral("Switching and Routing"));
    }

    void shippedSlidePage()
    {
        auto w = world.start();
        w->PPT(1);
        const clsPPT &ppt = gclsPPT();
        // Every kind of slide of the chapter renders with its block.
        for (qint32 i = 0; i <= ppt.maxslide; ++i) {
            slidesOf(w.get())->navigate(i == 0 ? QStringLiteral("f") : QStringLiteral("n"));
            const QString html = slidesOf(w.get())->wb1->documentText();
            const QString kind = ppt.cell(i, clsPPT::Kind);
            const char *cls = kind == QLatin1String("1")   ? "slide first"
                              : kind == QLatin1String("2") ? "slide headings"
                              : kind == QLatin1String("4") ? "slide last"
                              : kind == QLatin1String("5") ? "slide quiz"
                                                           : "slide content";
            QVERIFY2(html.contains(QLatin1String(cls)), qPrintable(QStringLiteral("slide %1").arg(i)));
            QVERIFY(html.contains(QStringLiteral("%1 / %2").arg(i + 1).arg(ppt.maxslide + 1)));
        }
    }
};

QM_STUDY_MAIN(tst_Presentation)
#include "tst_presentation_gui.moc"
