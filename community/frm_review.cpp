/*
 * Runs the content review: Form_Load puts up a selection page, ok_Click builds a set from the
 * ticked boxes or resumes the saved one, and navigate moves through it. The clsReview model holds
 * the position, where 0 is the index and a number above 0 is an item. m_selecting separates the
 * two stages: ok_Click works only while it is true, navigate only once it is false. Ratings, tags,
 * bookmarks and comments are stored under the model's curid and item_type, and navigate saves the
 * panel's feedback before it changes the item.
 */
#include "community/frm_review.h"

#include "community/myreview.h"
#include "content/clsvoting.h"
#include "core/utility.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "render/wb.h"
#include "shell/annotationdialogs.h"
#include "shell/clsmenu.h"
#include "shell/communityposts.h"
#include "shell/main_mdi.h"
#include "shell/mainmenus.h"
#include "shell/pagekeys.h"
#include "shell/shellstate.h"
#include "shell/shortcuthelp.h"

#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QTimer>

frm_review::frm_review(main_mdi *owner)
    : MdiChild(QStringLiteral("frm_review"), QStringLiteral("Review - Help us iimprove"), owner)
{
}

frm_review::~frm_review()
{
    Form_Unload();
}

clsReview &frm_review::review()
{
    // The model is made on first use. onItem tests m_review directly, so asking whether an item is
    // shown does not create one.
    if (!m_review)
        m_review = std::make_unique<clsReview>();
    return *m_review;
}

myReview *frm_review::panel() const
{
    return m_panel;
}

bool frm_review::onItem() const
{
    return !m_selecting && m_review && m_review->curpos > 0;
}

// ---- life ------------------------------------------------------------------------

void frm_review::Form_Load()
{
    // isReviewOpen gives a shared flag by reference: loading and activating set it, Form_Unload
    // clears it.
    isReviewOpen() = true;
    connect(browser(), &wb::RClick, this, [this] { rbutton(); });
    main_mdi *mainWindow = owner();
    if (mainWindow) {
        mainWindow->closeAllForms(objectName());
        mainWindow->setToolbarStripVisible(true);
    }
    gclsMenu().setReviewMenu(1);
    resizeme();
    clsReview &model = review();
    model.loadLastSession();
    wb1->setdocument(clsReview::getSelectReviewPage(model.lastsession, model.subcontenttype));
}

void frm_review::Form_Activate()
{
    isReviewOpen() = true;
    if (main_mdi *mainWindow = owner())
        mainWindow->setToolbarStripVisible(true);
    // 1 goes with the selection page and 0 with a chosen set, the same values that Form_Load and
    // ok_Click pass.
    gclsMenu().setReviewMenu(m_selecting ? 1 : 0);
    resizeme();
}

void frm_review::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    MdiChild::closeEvent(event);
}

void frm_review::Form_Unload()
{
    if (m_unloaded)
        return;
    // Set before any other work, because both closeEvent and the destructor call this method and
    // the second call must do nothing.
    m_unloaded = true;
    isReviewOpen() = false;
    if (feedbackShown && m_panel) {
        QPointer<myReview> panel = m_panel;
        panel->saveFeedback();
        feedbackShown = false;
        if (panel)
            panel->cb_OK_Click();
    }
    feedbackShown = false;
    // The start page comes back unless another screen took this one's place.
    if (main_mdi *mainWindow = owner()) {
        QPointer<main_mdi> window(mainWindow);
        // The check runs from the event loop, after this close has returned, so ActiveForm is
        // asked about the state that follows it. The guarded pointer covers a main window
        // destroyed in the meantime.
        QTimer::singleShot(0, mainWindow, [window] {
            wb::deferWhileBusy([window] {
                if (window && window->isVisible() && !window->ActiveForm())
                    window->m_home_Click();
            });
        });
    }
}

// ---- the selection and the moves -------------------------------------------------------

qint32 frm_review::getFeedback(const QString &id, const QString &itemType)
{
    return clsReview::getFeedback(id, itemType);
}

void frm_review::ok_Click()
{
    if (!m_selecting || !wb1)
        return;
    QPointer<frm_review> self(this);
    // Every element with a cid attribute yields four values in document order: the id, the value
    // as text, whether it is ticked and whether it is disabled. The loop below unpacks them by
    // these positions.
    const QVariant boxes = wb1->eval(QStringLiteral(
        "Array.from(document.querySelectorAll('[cid]')).map(function (e) {"
        " return [e.getAttribute('cid'), String(e.value), !!e.checked, !!e.disabled]; })"));
    if (!self)
        return;
    QList<clsReview::ObjectiveBox> list;
    for (const QVariant &box : boxes.toList()) {
        const QVariantList v = box.toList();
        list.append({v.value(0).toString(), v.value(1).toString(), v.value(2).toBool(), v.value(3).toBool()});
    }
    // The "|| {}" lets a missing element give false or no value instead of a script error.
    const QVariantList choice = wb1->batch({QStringLiteral("!!(document.getElementById('ctype') || {}).checked"),
                                            QStringLiteral("(document.getElementById('reviewtype') || {}).value"),
                                            QStringLiteral("(document.getElementById('limit') || {}).value")});
    if (!self)
        return;
    clsReview &model = review();
    // Without a saved review there is nothing to continue.
    const bool newSet = choice.value(0).toBool() || !model.lastsession;
    // When a saved review is resumed, chooseNewSet is skipped and the model keeps what
    // loadLastSession read. When a new choice fails, m_selecting is still true, so the user can
    // choose again on the same page.
    if (newSet
        && !model.chooseNewSet(clsReview::chosenObjectives(list), valueText(choice.value(1)),
                               valueText(choice.value(2)))) {
        platform::messageBox(QStringLiteral("No Content found for review. Please select again"));
        return;
    }
    // This must be false before navigate is called, or navigate returns at once. item_type must be
    // set by then as well, because navigate hands it to the panel: content type 1 gives "qus", any
    // other "snt".
    m_selecting = false;
    model.item_type = model.contenttype == 1 ? QStringLiteral("qus") : QStringLiteral("snt");
    gclsMenu().setReviewMenu(0);
    model.setcontentarray();
    navigate(QStringLiteral("f"));
}

void frm_review::navigate(const QString &rec)
{
    if (m_selecting)
        return;
    QPointer<frm_review> self(this);
    // showFeedback below replaces the panel's page and item, so what the user typed has to be
    // saved first.
    if (feedbackShown && m_panel) {
        m_panel->saveFeedback();
        if (!self)
            return;
    }
    clsReview &model = review();
    model.navigate(rec);
    browser()->setdocument(model.getHTML());
    if (!self)
        return;
    if (model.curpos == 0) {
        feedbackShown = false;
        if (m_panel)
            m_panel->cb_OK_Click();
    } else {
        // One panel serves item after item. m_panel turns null if the panel was destroyed, and
        // then a new one is made.
        feedbackShown = true;
        if (!m_panel)
            m_panel = new myReview(owner());
        m_panel->showFeedback(model.curid, model.item_type);
    }
    if (!self)
        return;
    // These write into the page that setdocument has just put up, so they must come after it. On
    // the index both return without doing anything, as onItem is false there.
    showTags();
    if (self)
        setBookMark();
}

// ---- page commands -------------------------------------------------------------------------

void frm_review::wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj)
{
    const QString &f = funcName;
    if (f == QLatin1String("review")) {
        // The row must read as a number above 0, but navigate gets the attribute's own text: "3"
        // is passed on, while "0" or "x" is ignored.
        const std::optional<double> row = platform::numberOf(objWithFunc.attribute(QStringLiteral("rowno")));
        if (row && *row > 0)
            navigate(objWithFunc.attribute(QStringLiteral("rowno")));
    } else if (f == QLatin1String("startreview")) {
        // The selection page's own button, as the toolbar's "start".
        ok_Click();
    } else if (f == QLatin1String("mycomment") || f == QLatin1String("btnparlwisesubmit")) {
        // Shown on the pages, not taken here.
    } else if (f == QLatin1String("bookmark")) {
        mark_Click();
    } else if (f == QLatin1String("tag") || f == QLatin1String("btntags")) {
        setTags();
    } else if (f == QLatin1String("vote")) {
        voting(objWithFunc);
    } else {
        MdiChild::wb1_Click(funcName, objWithFunc, srcObj);
    }
}

void frm_review::voting(const PageElement &star)
{
    const clsReview &model = review();
    if (main_mdi *mainWindow = owner())
        mainWindow->sendRating(model.item_type, model.curid, main_mdi::ratingOf(star));
}

void frm_review::mark_Click()
{
    if (!onItem() || !wb1)
        return;
    // The box's present state is stored, not its opposite, so the page must have flipped it before
    // this runs. localKey does that with flipBookmark.
    const bool on = wb1->checked(QStringLiteral("bookmark"));
    clsReview &model = review();
    gclsVoting().setBookMark(model.curid, model.item_type, on ? QStringLiteral("True") : QStringLiteral("False"));
}

void frm_review::setBookMark()
{
    if (!onItem() || !wb1)
        return;
    clsReview &model = review();
    wb1->setChecked(QStringLiteral("bookmark"), gclsVoting().getBookmark(model.curid, model.item_type) != 0);
}

void frm_review::setTags()
{
    if (!onItem())
        return;
    clsReview &model = review();
    // This window may be gone when the tag dialog returns, so it is tested before the list is read
    // again and redrawn.
    QPointer<frm_review> self(this);
    (new tags(owner()))->showTags(model.curid, model.item_type);
    if (self)
        showTags();
}

void frm_review::showTags()
{
    if (!onItem() || !wb1)
        return;
    clsReview &model = review();
    // A list longer than two characters is shown after a colon: "abc" becomes ": abc", while "ab"
    // stays as it is. It is user text, so it is escaped before it goes into the page.
    const QString list = gclsVoting().getTags(model.curid, model.item_type);
    wb1->setInnerHTML(QStringLiteral("taglist"),
                      escapeUserText(list.size() > 2 ? QStringLiteral(": ") + list : list));
}

void frm_review::rbutton()
{
    if (main_mdi *mainWindow = owner()) {
        if (QMenu *items = mainWindow->menus().topMenu(QStringLiteral("m_page")))
            items->popup(QCursor::pos());
    }
}

void frm_review::comment()
{
    if (!onItem())
        return;
    clsReview &model = review();
    clsVoting &voting = gclsVoting();
    // The shared text carries the comment both ways: it is filled before the dialog opens and read
    // back afterwards. The result is stored even if unchanged, and an empty one clears the element
    // in the page.
    myCommentText() = voting.getMyComment(model.curid, model.item_type);
    QPointer<frm_review> self(this);
    (new mycomment(owner()))->showComment();
    if (!self)
        return;
    const QString text = myCommentText();
    voting.setMyComment(model.curid, model.item_type, text);
    if (wb1)
        wb1->setInnerHTML(QStringLiteral("MyComment"), text.isEmpty() ? QString() : voting.mycommnetHTML(text));
}

void frm_review::parlwisesubmit()
{
    if (!onItem() || !wb1)
        return;
    QPointer<frm_review> self(this);
    // Without an entry nothing is sent, and the window is tested first because it may be gone
    // after the page was read.
    const std::optional<BoxEntry> entry = takeDiscussionEntry(wb1);
    if (!self || !entry)
        return;
    clsReview &model = review();
    if (main_mdi *mainWindow = owner())
        mainWindow->parlwise(QStringLiteral("save"), model.curid, model.item_type, entry->text, entry->name);
}

void frm_review::showParlwise()
{
    if (!onItem())
        return;
    clsReview &model = review();
    (new myparlwise(owner()))->showParlwise(model.curid, model.item_type);
}

void frm_review::showShortHelp()
{
    PageDialog::showModal(new shortcuthelp(owner()));
}

// ---- keys ------------------------------------------------------------------------------------

bool frm_review::localKey(qint32 keycode, const PageElement &srcObj)
{
    if (srcObj.takesTyping())
        return false;
    main_mdi *mainWindow = owner();
    if (!mainWindow)
        return false;
    // Key 77 is M, the bookmark key; other keys go to itemKey. M counts as handled even when no
    // item is shown.
    if (keycode != 77)
        return itemKey(*mainWindow, keycode);
    if (onItem() && wb1 && flipBookmark(this))
        mark_Click();
    return true;
}
