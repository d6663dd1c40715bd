// The main window's study-material, item and annotation commands.

#include "shell/main_mdi.h"

#include "content/clsvoting.h"
#include "core/clsoptions.h"
#include "core/utility.h"
#include "render/wb.h"
#include "shell/clsmenu.h"
#include "shell/communityposts.h"
#include "shell/shellstate.h"
#include "shell/reviewscreens.h"
#include "shell/studyscreens.h"
#include "shell/testscreens.h"


namespace {

// The test screens while the test window takes the annotation commands:
// a test, or its review, in front.
TestScreens *testAnnotationScreens()
{
    // Read afresh at each call, so the commands follow the screen in front at that moment. Any
    // name other than "test" or "review" gives null, even if a test window is loaded behind.
    const QString &screen = currentScreen();
    if (screen != QLatin1String("test") && screen != QLatin1String("review"))
        return nullptr;
    // This too can be null, while no test screens are registered; callers need only the one null
    // check for both cases.
    return testScreens();
}

} // namespace

// Fills the command table for the study, item and annotation menu items. The lambdas capture this,
// which holds because the table they are stored in is a member of the same window.
void main_mdi::installStudyCommands()
{
    // Pairs each menu item with the view code that startnotes passes to openNotesView. Code 7 is
    // left out on purpose of this loop: m_index has its own handler, which looks for an open
    // content review before it calls startnotes(7).
    const struct {
        const char *item;
        qint16 code;
    } notes[] = {
        {"m_studynotes", 1}, {"m_notesobjectives", 2}, {"m_notesall", 3}, {"m_studyguide", 5},
        {"m_flashcard", 6},  {"m_studytips", 18},      {"m_howto", 17},   {"m_articles", 19},
        {"m_glossary", 10},  {"m_keyterms", 46},       {"m_handson", 11}, {"m_online_ref", 12},
        {"m_videos", 45},
    };
    for (const auto &entry : notes) {
        // A copy for the lambda to capture by value, since the command runs long after this local
        // table is gone.
        const qint16 code = entry.code;
        setCommand(QLatin1String(entry.item), [this, code] { startnotes(code); });
    }
    setCommand(QStringLiteral("m_presentation"), [this] { PPT(0); });
    setCommand(QStringLiteral("m_index"), [this] { m_index_Click(); });
    setCommand(QStringLiteral("m_review"), [this] { m_review_Click(); });
    setCommand(QStringLiteral("m_questions"), [this] { m_questions_Click(); });
    setCommand(QStringLiteral("m_mycomment"), [this] { m_mycomment_Click(); });
    setCommand(QStringLiteral("m_tag"), [this] { m_tag_Click(); });
    setCommand(QStringLiteral("m_feedback"), [this] { m_feedback_Click(); });
    setCommand(QStringLiteral("m_parlwise"), [this] { m_parlwise_Click(); });
}

// ---- study material ------------------------------------------------------------

void main_mdi::startnotes(qint16 SNTYPE)
{
    // The one gate for every view, whatever item was chosen: with m_studynotes disabled,
    // m_glossary (code 10) does nothing either. It comes before the unloading, so a refused
    // command leaves the open windows alone.
    if (!gclsMenu().ismenuenable(QStringLiteral("m_studynotes")))
        return;
    for (const char *name : {"result", "testscreen"}) {
        if (QWidget *form = m_forms.find(QLatin1String(name)))
            m_forms.unload(form);
    }
    StudyScreens *screens = studyScreens();
    if (!screens)
        return;
    screens->showNotes();
    // Asked after showNotes, so the window is already in front when the wanted view turns out to
    // be open, and the view is not opened a second time. With view 10 open, startnotes(10) ends
    // here while startnotes(7) goes on. A view of 0 or less never counts as open.
    const qint16 view = screens->notesView();
    if (view > 0 && view == SNTYPE)
        return;
    screens->openNotesView(SNTYPE);
    screens->showNotes();
}

void main_mdi::PPT(qint16 cid)
{
    // The start page is hidden, not unloaded, and only looked up, so it is not loaded just to be
    // hidden.
    if (QWidget *home = m_forms.find(QStringLiteral("whatsnew")))
        home->setVisible(false);
    if (StudyScreens *screens = studyScreens())
        screens->showPresentation(cid);
}

void main_mdi::m_index_Click()
{
    // The content review shows its own index.
    if (isReviewOpen()) {
        if (ReviewScreens *review = reviewScreens())
            review->navigateReview(QStringLiteral("f"));
        // Returns even when no review screens were found: going on to startnotes would unload the
        // result and test windows.
        return;
    }
    startnotes(7);
}

void main_mdi::m_review_Click()
{
    if (ReviewScreens *review = reviewScreens())
        review->showReview();
}

// ---- items -------------------------------------------------------------------------

void main_mdi::m_questions_Click()
{
    // The gate has to stand here, because runMenuCommand runs a command without checking its item.
    if (!itemAvailable(QStringLiteral("m_questions")))
        return;
    if (StudyScreens *screens = studyScreens())
        screens->starttest();
}

void main_mdi::m_mycomment_Click()
{
    if (!itemAvailable(QStringLiteral("m_mycomment")))
        return;
    // One My notes at a time: a second one over the first would not hold
    // what the user is typing there.
    if (m_forms.find(QStringLiteral("mycomment")))
        return;
    StudyScreens *screens = studyScreens();
    // Open notes take the command first, even if a test is the current screen. Otherwise it goes
    // to the test screens while a test or its review is in front, and with neither nothing
    // happens. Tags, feedback and parlwise below choose in the same order.
    if (isNotesOpen() && screens)
        screens->comment();
    else if (TestScreens *test = testAnnotationScreens())
        test->comment();
}

void main_mdi::m_tag_Click()
{
    if (!itemAvailable(QStringLiteral("m_tag")))
        return;
    StudyScreens *screens = studyScreens();
    if (isNotesOpen() && screens)
        screens->setTags();
    else if (TestScreens *test = testAnnotationScreens())
        test->setTags();
}

void main_mdi::m_feedback_Click()
{
    if (!itemAvailable(QStringLiteral("m_feedback")))
        return;
    StudyScreens *screens = studyScreens();
    if (isNotesOpen() && screens)
        screens->showFeedback();
    else if (TestScreens *test = testAnnotationScreens())
        test->showFeedback();
}

void main_mdi::m_parlwise_Click()
{
    if (!itemAvailable(QStringLiteral("m_parlwise")))
        return;
    StudyScreens *screens = studyScreens();
    if (isNotesOpen() && screens)
        screens->showParlwise();
    else if (TestScreens *test = testAnnotationScreens())
        test->showParlwise();
}

// ---- web posts -----------------------------------------------------------------------

void main_mdi::sendRating(const QString &itemType, const QString &itemId, qint64 rating)
{
    // A press that ratingOf could not read arrives as 0 and ends here, before anything is stored.
    if (rating < 1 || rating > 5 || itemId.isEmpty())
        return;
    const QString text = QString::number(rating);
    // Stored first, so the vote is kept even with no sender registered. The store takes the id
    // before the type and the sender the type before the id; both are strings, so the compiler
    // would not notice a swap.
    gclsVoting().setMyVote(itemId, itemType, text);
    if (CommunityPosts *posts = communityPosts())
        posts->sendRating(itemType, itemId, text);
}

qint64 main_mdi::ratingOf(const PageElement &star)
{
    bool ok = false;
    const int value = star.attribute(QStringLiteral("data-rating")).trimmed().toInt(&ok);
    // The whole && chain is the condition of the ?:. " 4 " gives 4, while "6", "4.5" and a missing
    // attribute give 0.
    return ok && value >= 1 && value <= 5 ? value : 0;
}

void main_mdi::sendfeedback(wb *browser)
{
    if (!browser)
        return;
    // The answers are read by position, so the order of these expressions must match the indexes
    // below. value(i) gives an invalid QVariant, not an out-of-range access, if fewer come back.
    const QVariantList values = browser->batch({QStringLiteral("window.feedbackIndexId"),
                                                QStringLiteral("window.feedbackItemId"),
                                                QStringLiteral("window.feedbacktype")});
    // Despite its name, feedbackIndexId is used as the item type.
    const QString itemType = valueText(values.value(0));
    const QString itemId = valueText(values.value(1));
    const QString type = valueText(values.value(2));
    const QString text = browser->value(QStringLiteral("feedbacktext"));
    gclsVoting().setMyFeedback(itemId, itemType, text, type);
    if (CommunityPosts *posts = communityPosts())
        posts->sendFeedback(itemType, itemId, text, type);
}

void main_mdi::parlwise(const QString &action, const QString &itemId, const QString &itemType, const QString &comment,
                        const QString &name)
{
    // A save leaves before the lines below; postDiscussionEntry sets lastitemType itself and
    // reports the outcome.
    if (action == QLatin1String("save")) {
        postDiscussionEntry({itemId, itemType, comment, name});
        return;
    }
    lastitemType = itemType;
    // The item's box is shown: an entry of it not sent comes back there.
    if (action == QLatin1String("get"))
        discussionBoxShown(itemType, itemId);
    if (CommunityPosts *posts = communityPosts())
        posts->parlwise(action, itemId, itemType, comment, name);
}

void main_mdi::postDiscussionEntry(const DiscussionEntry &entry, const EntryDone &done)
{
    clsOptions &options = gclsOptions();
    const QString trimmed = entry.name.trimmed();
    // The name becomes the user name only if more than two characters remain after trimming: " Al
    // " leaves 2 and is not kept, "Ann" is. The entry is posted with its name as typed either way.
    if (trimmed.size() > 2 && entry.name != options.username) {
        options.username = trimmed;
        options.saveOption();
    }
    lastitemType = entry.itemType;
    CommunityPosts *posts = communityPosts();
    if (!posts) {
        // Nothing is sent without a sender (the windows alone, in tests).
        if (done)
            done(EntryOutcome());
        return;
    }
    // An entry from a page's box: the box shows it is on its way.
    posts->postEntry(entry, done ? done : pageEntryOnItsWay(entry));
}

void main_mdi::routeDiscussionReply(const QString &text, const QString &itemType, const QString &itemId)
{
    // The item type picks the window: "snt" and "art" go to the notes, "qus" to the test, and
    // other types are dropped. The open flags drop a reply whose window is not open when it
    // arrives.
    if ((itemType == QLatin1String("snt") || itemType == QLatin1String("art")) && isStudyNotesOpen) {
        if (StudyScreens *screens = studyScreens())
            screens->setparlwise(text, itemType, itemId);
    }
    if (itemType == QLatin1String("qus") && isTestScreenOpen) {
        if (TestScreens *screens = testScreens())
            screens->setparlwise(text, itemType, itemId);
    }
}
