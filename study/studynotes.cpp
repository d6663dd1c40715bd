/*
 * Shows notes, objectives, articles, the study guide, flashcards and the notes list in one window.
 * pages.moduleType holds the current view, 1 to 7: an Option method sets it through SetOptions(),
 * then a StudyPage built by pages goes to show(), which puts the page, its state and its status
 * texts on screen. Only the study guide goes to the browser directly. Page clicks enter through
 * wb1_Click() and keys through localKey(), and both end in the same methods. Dialogs and browser
 * calls may outlast the window, so a QPointer is checked before going on after them. Practice
 * tests are opened through the studyhooks slots.
 */
#include "study/studynotes.h"

#include "content/clspaper.h"
#include "content/clsvoting.h"
#include "content/notemarkup.h"
#include "core/clsoptions.h"
#include "core/utility.h"
#include "platform/dao/dao.h"
#include "platform/numbers.h"
#include "render/clseditor.h"
#include "render/clstemplate.h"
#include "render/wb.h"
#include "shell/annotationdialogs.h"
#include "shell/clsmenu.h"
#include "shell/communityposts.h"
#include "shell/f_smstudynotes.h"
#include "shell/notepopup.h"
#include "shell/main_mdi.h"
#include "shell/mainmenus.h"
#include "shell/pagekeys.h"
#include "shell/shellstate.h"
#include "shell/shortcuthelp.h"
#include "study/clsstudyguide.h"
#include "study/studyhooks.h"
#include "study/studyids.h"

#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

studynotes::studynotes(main_mdi *owner) : MdiChild(QStringLiteral("studynotes"), QStringLiteral("Study Notes"), owner)
{
    cb_pdf = new QPushButton(QStringLiteral("For PDF"), this);
    cb_pdf->setObjectName(QStringLiteral("cb_pdf"));
    // Stays hidden until Option5_Click() opens the guide with the editor on.
    cb_pdf->hide();
    connect(cb_pdf, &QPushButton::clicked, this, &studynotes::cb_pdf_Click);
}

studynotes::~studynotes()
{
    // Covers a window destroyed without a close event; after a close, m_unloaded makes this a
    // no-op.
    Form_Unload();
}

// ---- life ------------------------------------------------------------------------

void studynotes::Form_Load()
{
    isNotesOpen() = true;
    connect(browser(), &wb::RClick, this, [this] { rbutton(); });
    if (main_mdi *mainWindow = owner()) {
        mainWindow->closeAllForms(objectName());
        mainWindow->isStudyNotesOpen = true;
    }
    // Loads the notes but draws nothing: the first page waits for one of the Option methods.
    pages.loadStudyNotes();
    resizeme();
}

void studynotes::Form_Activate()
{
    isNotesOpen() = true;
    if (main_mdi *mainWindow = owner())
        mainWindow->setToolbarStripVisible(true);
    // The menus are shared with the other windows, so they are set for the current view again each
    // time the notes come to the front.
    gclsMenu().setNotesMenu(pages.moduleType);
    // The status bar is the notes' again, not the screen's they were behind
    // (a result's "Test Over"). The related-questions command follows the
    // item shown, not the view.
    showStatus(m_status1, m_status4);
    if (pages.moduleType == 1 || pages.moduleType == 7)
        gclsMenu().relatedQuestionsMenu(pages.relatedCount);
    else if (main_mdi *mainWindow = owner())
        mainWindow->setStatusText(5, QString());
    resizeme();
}

void studynotes::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    MdiChild::closeEvent(event);
}

void studynotes::Form_Unload()
{
    if (m_unloaded)
        return;
    // Keeps the destructor from repeating the work after a close. By then another notes window may
    // have set isNotesOpen(), and a second run would clear it.
    m_unloaded = true;
    isNotesOpen() = false;
    pages.moduleType = 0;
    pages.curfid = 0;
    if (main_mdi *mainWindow = owner()) {
        mainWindow->isStudyNotesOpen = false;
        returnToStartPage();
    }
}

// ---- views -------------------------------------------------------------------------

void studynotes::setCaption(const QString &view)
{
    // Kept for the notes: shown again whenever they come back in front.
    setMainCaption(gclsPaper().windowCaption(view + QStringLiteral(" for ")));
}

void studynotes::SetOptions(qint16 mno)
{
    isNotesOpen() = true;
    // Has to be set before a page is asked for: navigate() picks what to draw from this number and
    // does nothing for a view it does not know.
    pages.moduleType = mno;
    gclsMenu().setNotesMenu(mno);
    // The views with related questions give their count there; no other
    // keeps the last view's.
    if (main_mdi *mainWindow = owner())
        mainWindow->setStatusText(5, QString());
}

void studynotes::Option1_Click()
{
    SetOptions(1);
    navigate(QStringLiteral("0"));
    setCaption(QStringLiteral("Study Notes"));
}

void studynotes::Option2_Click()
{
    SetOptions(2);
    showobjectives();
}

void studynotes::Option3_Click()
{
    SetOptions(3);
    shownotes();
}

void studynotes::Option4_Click()
{
    SetOptions(4);
    showArticle();
}

void studynotes::Option5_Click()
{
    SetOptions(5);
    cb_pdf->setVisible(gclsEditor().IsEditor);
    showStudyGuide();
}

void studynotes::Option6_Click()
{
    SetOptions(6);
    navigate(QStringLiteral("0"));
    setCaption(QStringLiteral("FlashCard"));
}

void studynotes::Option7_Click(const QString &dc)
{
    SetOptions(7);
    // An empty dc keeps the category chosen before, so the list key and refreash() return to the
    // list the user last saw.
    if (!dc.isEmpty())
        pages.selectedCategory = dc;
    getStudyNotesListHTML();
    setCaption(QStringLiteral("Study Notes List"));
    resizeme();
}

void studynotes::showobjectives()
{
    showStatus(QStringLiteral("Objectives"), QString());
    show(pages.objectivesPage(false));
    setCaption(QStringLiteral("Objectives"));
}

void studynotes::shownotes()
{
    StudyPage page = pages.objectivesPage(true);
    show(page);
    // Set after show(), so these texts replace any that the page brought along.
    showStatus(QStringLiteral("Objectives with Notes"), QString());
    setCaption(QStringLiteral("Objectives with Notes"));
}

void studynotes::getStudyNotesHTML(bool shownotes)
{
    show(pages.objectivesPage(shownotes));
}

void studynotes::showStudyGuide()
{
    clsStudyGuide &guide = gclsStudyGuide();
    // Builds the text into guide.HTML, so it has to run before the document is set. It uses the
    // PDF flag as it stands now.
    guide.createHTMLGuide();
    QPointer<studynotes> self(this);
    browser()->setdocument(guide.HTML);
    if (!self)
        return;
    if (gclsOptions().show_rating != 0)
        wb1->call(QStringLiteral("setRating"), {QString()});
    showStatus(QStringLiteral("Study Guide"), QString());
}

void studynotes::showArticle()
{
    show(pages.articlePage());
    setCaption(QStringLiteral("Articles and Exam Tips"));
}

void studynotes::navigate(const QString &nav)
{
    // Only views that show one item at a time can step. Notes and flashcards share notePage(),
    // which tells them apart by the view number; in the other views a step has no effect.
    switch (pages.moduleType) {
    case 4:
        show(pages.articleStep(nav));
        setCaption(QStringLiteral("Articles and Exam Tips"));
        break;
    case 1:
    case 6:
        show(pages.notePage(nav, pages.moduleType));
        break;
    default:
        break;
    }
}

void studynotes::refreash()
{
    // Draws the current view again from scratch. 0 or an unknown number falls to Option1_Click(),
    // which also sets the view to 1.
    switch (pages.moduleType) {
    case 2: Option2_Click(); break;
    case 3: Option3_Click(); break;
    case 4: Option4_Click(); break;
    case 5: Option5_Click(); break;
    case 6: Option6_Click(); break;
    case 7: Option7_Click(QString()); break;
    default: Option1_Click(); break;
    }
}

void studynotes::show(const StudyPage &page)
{
    QPointer<studynotes> self(this);
    wb *b = browser();
    // The page's state with the page itself: its rating, tags, bookmark,
    // title and the note that was not found.
    QString state;
    // The statements are collected as text and handed over with the page, not run one by one after
    // it, so they belong to this document and not to the one it replaces.
    if (page.ratingsShown)
        state += wbjs::statement(QStringLiteral("setRating(%1);").arg(int(page.rating)));
    if (page.annotated)
        state += wbjs::setInner(QStringLiteral("taglist"), page.tagLine)
            + wbjs::setChecked(QStringLiteral("bookmark"), page.bookmarked);
    if (!page.documentTitle.isEmpty())
        state += wbjs::statement(QStringLiteral("document.title=") + wbjs::string(page.documentTitle) + u';');
    // Swaps the two blocks: the content is hidden, and the empty display value drops the inline
    // setting of the notice.
    if (page.notFound)
        state += wbjs::setStyle(QStringLiteral("notescontent"), QStringLiteral("display"), QStringLiteral("none"))
            + wbjs::setStyle(QStringLiteral("notesnotfound"), QStringLiteral("display"), QString());
    b->setdocument(page.html, state);
    if (!self)
        return;
    const QString item = QString::number(page.itemId);
    // Asked for after the document is set, because setparlwise() writes the discussion into an
    // element of that page.
    if (page.discussion && owner())
        owner()->parlwise(QStringLiteral("get"), item, QStringLiteral("snt"), QString(), QString());
    if (!self)
        return;
    // Null means the page has no text of its own, while an empty text clears the panel. If only
    // one of the two is given, both panels are written and the other one is emptied.
    if (!page.status1.isNull() || !page.status4.isNull())
        showStatus(page.status1, page.status4);
}

void studynotes::showStatus(const QString &text1, const QString &text4)
{
    // Remembered so Form_Activate() can put the texts back after another window has used the
    // status bar.
    m_status1 = text1;
    m_status4 = text4;
    if (main_mdi *mainWindow = owner()) {
        mainWindow->setStatusText(1, text1);
        mainWindow->setStatusText(4, text4);
    }
}

// ---- page commands and keys --------------------------------------------------------------

void studynotes::wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj)
{
    const QString &f = funcName;
    if (f == QLatin1String("mycomment")) {
        comment();
    } else if (f == QLatin1String("startnotes")) {
        // The number on the page picks the view: "3" opens the objectives with notes. Text that is
        // no number, or is too large for qint16, gives 0, and refreash() then shows the study
        // notes.
        pages.moduleType = platform::wholeNumber<qint16>(objWithFunc.attribute(QStringLiteral("Type"))).value_or(0);
        refreash();
    } else if (f == QLatin1String("btnflashcard")) {
        saveFlashAnswer();
    } else if (f == QLatin1String("btnparlwisesubmit")) {
        parlwisesubmit();
    } else if (f == QLatin1String("bookmark")) {
        mark_Click();
    } else if (f == QLatin1String("tag")) {
        setTags();
    } else if (f == QLatin1String("gradenow")) {
        saveFlashAnswer();
    } else if (f == QLatin1String("feedback")) {
        showFeedback();
    } else if (f == QLatin1String("vote")) {
        voting(objWithFunc);
    } else if (f == QLatin1String("category")) {
        callActionCategory(objWithFunc.attribute(QStringLiteral("code")));
    } else if (f == QLatin1String("notestitle")) {
        callActionNotes(objWithFunc.attribute(QStringLiteral("code")));
    } else if (f == QLatin1String("search")) {
        callActionSearch();
    } else if (f == QLatin1String("studynotescontent")) {
        callAction();
    } else if (f == QLatin1String("btngetarticle")) {
        showArticle();
    } else if (f == QLatin1String("btntags")) {
        setTags();
    } else if (f == QLatin1String("studyguidechapters")) {
        callAction();
    } else if (f == QLatin1String("question")) {
        starttest();
    } else {
        // Commands not known here are left to the base window.
        MdiChild::wb1_Click(funcName, objWithFunc, srcObj);
    }
}

bool studynotes::localKey(qint32 keycode, const PageElement &srcObj)
{
    // Enter on the page's own search box searches (a form's Enter clicks
    // its button, which is no command of the user's).
    if (keycode == 13 && srcObj.id == QLatin1String("searchbox")) {
        callActionSearch();
        return true;
    }
    // Stands after the search box test: the other way round, Enter in a field that takes typing
    // would return here and never search.
    if (srcObj.takesTyping())
        return false;
    main_mdi *mainWindow = owner();
    // The digit keys do not all match the view numbers: 1 to 4 do, but 5 opens view 6, the
    // flashcards, and 9 opens view 7, the list. The study guide has no digit here.
    switch (keycode) {
    case 49: Option1_Click(); return true;
    case 50: Option2_Click(); return true;
    case 51: Option3_Click(); return true;
    case 52: Option4_Click(); return true;
    case 53: Option6_Click(); return true;
    case 57: Option7_Click(QString()); return true;
    default: break;
    }
    // The views above work without a main window; the commands below are called on it.
    if (!mainWindow)
        return false;
    switch (keycode) {
    case 81: mainWindow->m_questions_Click(); return true;
    case 82: mainWindow->m_feedback_Click(); return true;
    case 77:
        // The box is flipped first because mark_Click() saves whatever state it finds there. If
        // there is no box or it was not flipped, nothing is saved, but the key still counts as
        // handled.
        if (browser()->exists(QStringLiteral("bookmark")) && flipBookmark(this))
            mark_Click();
        return true;
    default: return itemKey(*mainWindow, keycode);
    }
}

void studynotes::rbutton()
{
    if (main_mdi *mainWindow = owner()) {
        if (QMenu *items = mainWindow->menus().topMenu(QStringLiteral("m_page")))
            items->popup(QCursor::pos());
    }
}

void studynotes::showShortHelp()
{
    PageDialog::showModal(new shortcuthelp(owner()));
}

void studynotes::cb_pdf_Click()
{
    clsStudyGuide &guide = gclsStudyGuide();
    // The HTML already built keeps its form, so after the flag changes the guide is built and
    // shown again.
    guide.PDF = !guide.PDF;
    showStudyGuide();
}

// The note a bookmark or tags belong to: the one shown, or none (0).
qint32 studynotes::shownNoteId() const
{
    if (pages.moduleType == 1 || pages.moduleType == 6)
        return pages.currentFactId();
    if (pages.moduleType == 4)
        return pages.curfid;
    return 0;
}

void studynotes::mark_Click()
{
    const qint32 id = shownNoteId();
    // Views without a single item, such as the list or the objectives, give 0 and have nothing to
    // bookmark.
    if (id <= 0)
        return;
    // Reads the box after the user's change, so the new state is stored and not its opposite.
    const bool on = browser()->checked(QStringLiteral("bookmark"));
    gclsVoting().setBookMark(QString::number(id), QStringLiteral("snt"),
                             on ? QStringLiteral("True") : QStringLiteral("False"));
}

void studynotes::saveFlashAnswer()
{
    QPointer<studynotes> self(this);
    wb *b = browser();
    // Clearing the inline display lets the three answer blocks appear. This happens even when no
    // note is current and nothing will be saved.
    for (const char *id : {"cmdetail", "otdetail", "gradedetail"})
        b->setStyle(PageRef(QString::fromLatin1(id)), QStringLiteral("display"), QString());
    b->setValue(QStringLiteral("btnflashcard"), QStringLiteral("Grade Now!"));
    // Both fields are read in one call; the results come back in the order asked, grade first and
    // then the answer.
    const QVariantList values = b->batch({QStringLiteral("document.getElementById('grade').value"),
                                          QStringLiteral("document.getElementById('flashanswer').value")});
    if (!self)
        return;
    // A missing or non-numeric grade counts as 0. The clamp comes before the narrowing, so a large
    // number ends at the limit instead of changing sign.
    const qint16 grade = qint16(qBound(-32768, studyids::parse(valueText(values.value(0))).value_or(0), 32767));
    const QString answer = valueText(values.value(1));
    const qint32 id = pages.currentFactId();
    if (id > 0)
        gclsVoting().setFlashCard(QString::number(id), QStringLiteral("snt"), answer, grade);
}

void studynotes::callAction()
{
    QPointer<studynotes> self(this);
    wb *b = browser();
    // The page leaves its request in global script variables. The values are picked out below by
    // position, so the order here and the indexes there must change together.
    const QVariantList values =
        b->batch({QStringLiteral("window.objectivesid"), QStringLiteral("window.questionid"),
                  QStringLiteral("window.factid"), QStringLiteral("window.isPopQuiz"),
                  QStringLiteral("window.actiontype"), QStringLiteral("window.chapterId")});
    if (!self)
        return;
    const QString objectives = valueText(values.value(0));
    const qint32 question = studyids::parse(valueText(values.value(1))).value_or(0);
    const qint32 fact = studyids::parse(valueText(values.value(2))).value_or(0);
    // Only the number 1 asks for a pop quiz; other numbers and unreadable text mean an ordinary
    // practice.
    const bool popQuiz = studyids::parse(valueText(values.value(3))).value_or(0) == 1;
    const qint32 action = studyids::parse(valueText(values.value(4))).value_or(0);
    // The page's values are used once.
    b->exec(QStringLiteral("objectivesid='';questionid=0;isPopQuiz=0;actiontype=0;chapterId=0;factid=0;"));

    if (action == 1) {
        // The 0 is a filler and not a question, so the size less one is the count: question 57
        // makes {57, 0}, one question, while a bare {0} means none and no practice starts.
        QList<qint32> list{0};
        // A single question takes precedence over objectives. An objective text of fewer than
        // three characters is not looked up and leaves the list at {0}.
        if (question >= 1)
            list = {question, 0};
        else if (objectives.size() >= 3)
            gclsStudyGuide().questioninObjective(objectives, list, popQuiz);
        // Without the test window a practice would be written for nobody to see.
        if (list.size() - 1 >= 1 && studyhooks::showTestWindow() && StudyNotesPages::createPractice(list, popQuiz))
            showPracticeTest();
    } else if (action == 2) {
        showNotePopup(owner(), fact);
    }
}

// ---- annotations, related questions, discussion ------------------------------------------

void studynotes::comment()
{
    const qint32 id = pages.noteItem();
    const QString item = QString::number(id);
    clsVoting &votes = gclsVoting();
    // myCommentText() is shared with the dialog and carries the text both ways: it is filled
    // before the dialog opens and read again after it closes.
    myCommentText() = votes.getMyComment(item, QStringLiteral("snt"));
    QPointer<studynotes> self(this);
    (new mycomment(owner()))->showComment();
    if (!self)
        return;
    // Without a current note the dialog still opens, but its text is neither stored nor put on the
    // page.
    if (id <= 0)
        return;
    votes.setMyComment(item, QStringLiteral("snt"), myCommentText());
    const QString text = myCommentText();
    // An emptied comment also clears its place on the page, so the old text does not stay visible.
    browser()->setInnerHTML(QStringLiteral("MyComment"), text.isEmpty() ? QString() : votes.mycommnetHTML(text));
}

void studynotes::setTags()
{
    const qint32 id = shownNoteId();
    if (id <= 0)
        return;
    const QString item = QString::number(id);
    QPointer<studynotes> self(this);
    (new tags(owner()))->showTags(item, QStringLiteral("snt"));
    if (!self)
        return;
    // The tags are read again from the store, so the line shows what was saved and not what the
    // page held before the dialog.
    browser()->setInnerHTML(QStringLiteral("taglist"),
                            StudyNotesPages::tagLine(gclsVoting().getTags(item, QStringLiteral("snt"))));
}

void studynotes::showFeedback()
{
    QString id;
    QString type;
    pages.feedbackItem(id, type);
    // A note needs a positive id. Items of another type go on whatever their id looks like.
    if (type == QLatin1String("snt") && studyids::parse(id).value_or(0) <= 0)
        return;
    QPointer<studynotes> self(this);
    (new myfeedback(owner()))->showFeedback(id, type);
    if (!self)
        return;
    // The dialog may have changed the vote, so it is read again. The page's myRating is set before
    // setRating() is called, which keeps the variable and the stars in step.
    const qint16 rating = gclsVoting().getMyVote(id, type);
    browser()->setGlobal(QStringLiteral("myRating"), int(rating));
    wb1->call(QStringLiteral("setRating"), {int(rating)});
}

void studynotes::voting(const PageElement &star)
{
    QString itemId;
    QString itemType;
    // Gives the same item as showFeedback() uses, so a star and a feedback text land on one
    // target.
    pages.feedbackItem(itemId, itemType);
    if (main_mdi *mainWindow = owner())
        mainWindow->sendRating(itemType, itemId, main_mdi::ratingOf(star));
}

void studynotes::feedback()
{
    if (main_mdi *mainWindow = owner())
        mainWindow->sendfeedback(browser());
}

void studynotes::showParlwise()
{
    const qint32 id = pages.noteItem();
    if (id <= 0)
        return;
    (new myparlwise(owner()))->showParlwise(QString::number(id), QStringLiteral("snt"));
}

void studynotes::parlwisesubmit()
{
    QString id;
    QString type;
    if (pages.moduleType == 1) {
        id = QString::number(pages.currentFactId());
        type = QStringLiteral("snt");
    } else if (pages.moduleType == 4) {
        id = QString::number(pages.curfid);
        type = QStringLiteral("snt");
    }
    QPointer<studynotes> self(this);
    // No entry means there is nothing to send. The window is tested as well, since reading the
    // page may have ended it.
    const std::optional<BoxEntry> entry = takeDiscussionEntry(browser());
    if (self && entry && owner())
        owner()->parlwise(QStringLiteral("save"), id, type, entry->text, entry->name);
}

bool studynotes::showsDiscussionOf(const QString &itemId) const
{
    // Discussion text may arrive after the user has moved on. Comparing its id with the item now
    // shown keeps a reply for note 12 from appearing under note 13. Only the notes and article
    // views can match.
    const std::optional<qint32> id = studyids::parse(itemId);
    if (!id)
        return false;
    if (pages.moduleType == 1)
        return *id == pages.currentFactId();
    if (pages.moduleType == 4)
        return *id == pages.curfid;
    return false;
}

void studynotes::setparlwise(const QString &text, const QString &itemType, const QString &itemId)
{
    Q_UNUSED(itemType)
    // The offline notice has no item: it goes in whatever the view.
    if (!studyids::parse(itemId) || showsDiscussionOf(itemId))
        browser()->setInnerHTML(QStringLiteral("parlwisebox"), text);
}

wb *studynotes::discussionPage(const QString &itemType, const QString &itemId)
{
    Q_UNUSED(itemType)
    return showsDiscussionOf(itemId) ? browser() : nullptr;
}

qint16 studynotes::loadRelatedQuestions(const QString &fid, qint16 all)
{
    // Passed on to pages, whose relatedCount and relatedQuestionIds starttest() relies on.
    return pages.loadRelatedQuestions(fid, all);
}

void studynotes::starttest()
{
    // Without questions of the item shown there is nothing to practise.
    if (pages.relatedCount < 1 || !studyhooks::showTestWindow())
        return;
    // The test window opens only if the practice was created; otherwise it would come up on
    // whatever session was there before.
    if (StudyNotesPages::createPractice(pages.relatedQuestionIds, false))
        showPracticeTest();
}

void studynotes::showPracticeTest()
{
    // Calling an empty std::function throws, hence the test. The first pair of brackets fetches
    // the slot and the second runs it.
    if (studyhooks::showTestWindow())
        studyhooks::showTestWindow()();
}

// ---- the notes list ---------------------------------------------------------------------

QString studynotes::getStudyNotesListHTML()
{
    // Shown as every study page is, its status bar panels with it.
    const StudyPage page = pages.listPage();
    // show() may end the window, but page is a local copy, so returning its HTML afterwards does
    // not touch the object.
    show(page);
    return page.html;
}

void studynotes::callActionSearch()
{
    QPointer<studynotes> self(this);
    // Read before pages is changed: if the window is gone after the browser call, none of its
    // members may be used.
    const QString text = browser()->value(QStringLiteral("searchbox"));
    if (!self)
        return;
    pages.searchText = text;
    // Search text and category are both set before the list is built. The category stays selected,
    // so opening the list again with an empty category repeats the search.
    pages.selectedCategory = QStringLiteral("9Search");
    getStudyNotesListHTML();
}

void studynotes::callActionCategory(const QString &code)
{
    pages.selectedCategory = code;
    getStudyNotesListHTML();
}

void studynotes::callActionNotes(const QString &code)
{
    // pages looks up the code and answers with the view to open: 1 for a note, 4 for an article.
    // With another answer the list stays on screen.
    switch (pages.callActionNotes(code)) {
    case 1: Option1_Click(); break;
    case 4: Option4_Click(); break;
    default: break;
    }
}
