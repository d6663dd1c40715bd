#pragma once
// The test window: shows the current session's questions one page at a time,
// reads the user's answers back from the page and stores them through the
// session, runs the test clock and the quiz timer, switches learn mode, shows
// the item review and ends the test on the result page. After a test it
// shows the questions in review.

#include "shell/mdichild.h"

class ClockHold;
class QTimer;

class testscreen : public MdiChild
{
    Q_OBJECT
public:
    explicit testscreen(main_mdi *owner);
    ~testscreen() override;

    // True while the item-review page is shown instead of a question.
    bool isShowingReview = false;
    QTimer *Timer1 = nullptr;    // the test clock
    QTimer *quiztimer = nullptr; // the quiz's per-question timer

    void Form_Load();
    void Form_Activate() override;
    void Form_Deactivate() override;

    // "f", "p", "n", "l", or empty to show the current question again.
    void moverecord(const QString &v);
    // Stores the answer the page holds; when the question's page went (it
    // stopped answering, or its process died), the interactive answer held
    // from it.
    void saveAns();
    // The same for an interactive question in a running test, whose answer
    // is otherwise stored only when the user moves on.
    void saveModuleAnswer();
    // Reads an interactive question's answer as the user gives it (each
    // drop, placement, move, typed blank) and holds it: a page that dies
    // before the user leaves it keeps what was given up to then.
    void holdModuleAnswer();
    void mark_Click();
    // Switches the current question between learn mode and test mode.
    void learnnow();
    // The caption telling whether the question was answered right (review).
    void setResultCaption(bool isReview);
    void showItemReview();
    void review_Click(qint32 qid);
    // Ends the test (asking first while it runs) and shows the result page.
    void result_b_Click();
    Q_INVOKABLE void showShortHelp();
    void rbutton();
    // The single keys of the page: digits and letters tick the answer
    // options, the other letters, Space, Home, End and the keypad's divide
    // key run the test's commands.
    void shortcut(qint32 keycode);

    // One tick of each timer (the timers call them; tests too). Neither does
    // anything while something of the program stands in front of the window
    // or it waits for a page (ClockHold); behind the window's own dialogs
    // about the question both go on.
    void clockTick();
    void quizTimerTick(bool fromTimer);

    // The pause: the exhibit window goes, a quiz's timer stops, and the
    // pause dialog stands over the test until the user resumes.
    void pause();

    // The annotations of the question shown (item "qus", its id): each
    // dialog edits the store, then the page is refreshed from the store.
    void setTags();
    void comment();
    void showFeedback();
    // The rating chosen in the page, and the page's feedback, to the main
    // window's senders.
    void voting(const PageElement &star);
    void feedback();
    void showParlwise();
    // Posts the discussion entry typed into the page.
    void parlwisesubmit();
    // A discussion reply: shown (through the page's sanitiser) only while
    // its question is in front and in review; dropped otherwise. The offline
    // notice, which names no item, goes to the question in review.
    void setparlwise(const QString &text, const QString &itemType, const QString &itemId);
    // Opens the note that the page asks for (actiontype 2, factid).
    void callAction();

protected:
    void wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj) override;
    void wb1_KeyDown(qint32 keycode, const PageElement &srcObj) override;
    void closeEvent(QCloseEvent *event) override;
    // From the session: the question (with its answer as stored) or the
    // item review.
    void buildPageAgain() override;

private:
    void showQuestion();
    // True when the test ended (the result is in front), false when the
    // user chose to go on.
    bool endTest();
    // Stores the page's answer for its own question, as saveAns does,
    // without the quiz's step after it.
    void storePageAnswer();
    // The item review's page and the commands that go with it.
    void writeItemReview();
    // The question's own page is shown, up and answering: the only page an
    // answer is read from.
    bool questionPageShown() const;
    // The question's page was the last one written and is gone (it stopped
    // answering and was given up, or its process died).
    bool questionPageGone() const;
    // Stores an answer read from the question's page (not placed: nothing
    // placed or filled in, and one stored before goes).
    void storeAnswer(const QString &xml, const QString &tot, bool placed);
    // Stores the answer held for the question's page when that page is gone.
    void storeHeldAnswer();
    // whole: as on activation; otherwise the menus are set again only when
    // what they depend on has changed.
    void activationSteps(bool whole);
    QString menuStateKey() const;
    void setStatusBar();
    QString resultCaptionScript(bool isReview) const;
    void setNavigation();
    void endOfQuestions();
    void Form_Unload();
    // A message box of the test window; the timers' ticks wait meanwhile.
    qint16 ask(qint32 message, const QString &title = QString());
    // Ticks (or for a question of several answers, flips) option index and
    // stores the answer.
    void answerKey(qint32 index);
    // The M key: flips the bookmark box of the question page and stores it.
    void toggleBookmark();
    // A menu command of the main window, while its item is shown and enabled.
    void runItem(const char *item);
    // The question shown, as an annotation's item id.
    QString itemId() const;
    // The fixed-time test's offer of more time once its time is over; true
    // when the test goes on.
    bool offerMoreTime(qint64 elapsed);

    // The interactive answer last read from a question page as the user gave
    // it, and that page's identity (0: none held).
    struct HeldAnswer
    {
        quint64 page = 0;
        QString xml;
        QString tot;
    };
    HeldAnswer m_held;
    QString m_menuState; // menuStateKey() when the menus were last set
    quint64 m_questionPage = 0; // the identity of the question page last written
    qint32 m_questionQid = 0;   // the question that page shows
    // The question whose page was given up or closed, until a page of it is
    // shown again (0: none).
    qint32 m_pageGoneQid = 0;
    bool m_inClockTick = false;
    ClockHold *m_hold = nullptr;
    bool m_unloaded = false;
    bool m_paused = false;
};
