#pragma once
// The main window: the frame whose children are the full-size screens, with
// the menu bar, the navigation toolbar in its bottom strip and the status bar.
// It prepares the environment when it is made, opens the user database and
// the package when it loads, routes the commands of menus, toolbar, keys and
// pages, and asks before the program ends.

#include "render/wbelement.h"
#include "shell/communityposts.h"
#include "shell/formregistry.h"
#include "shell/menuhost.h"

#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class About;
class MainMenus;
class MdiChild;
class QAction;
class QToolBar;
class QTimer;
class splash;
class w_exit;
class wb;

class main_mdi : public QMainWindow, public MenuHost
{
    Q_OBJECT
public:
    // Runs the start-up environment (initEnvironment) first. programFolder
    // empty: the folder of the executable.
    explicit main_mdi(const QString &programFolder = QString(), QWidget *parent = nullptr);
    ~main_mdi() override;

    // The one main window from the end of its construction until it is
    // destroyed; the seams filled by the wiring reach it through this.
    static main_mdi *instance();

    // The load sequence; commandLine is the program's one optional argument.
    void MDIForm_Load(const QString &commandLine);

    // Public state of the window.
    bool shouldexit = false;
    bool isStudyNotesOpen = false;
    bool isTestScreenOpen = false;
    QString lastitemType;

    // Controls.
    QWidget *tb = nullptr;           // bottom strip holding the toolbars
    QToolBar *Toolbarnav = nullptr;  // navigation toolbar
    QWidget *Toolbarextra = nullptr; // the strip left of Toolbarnav
    // The hidden browser of the web posts, made 1 x 1 on first use.
    wb *ajex();
    QLabel *statusPanel(int panel) const;
    MainMenus &menus() const { return *m_menus; }

    // The loaded windows and the client area the screens fill.
    FormRegistry &forms() { return m_forms; }
    QWidget *mdiClient() const { return m_client; }
    MdiChild *ActiveForm() const;

    // Layout and child windows.
    void resizeChild(QWidget *child);
    void setToolbarSize() override;
    void setToolbarHideAll() override;
    void clearstatusbar(const QString &text1, const QString &text4, const QString &text5);
    void closeAllForms(const QString &name = QString());
    void m_home_Click();
    void createProfile();
    // The profile asked for as the splash closes: once no dialog of the
    // user's is open (over one, it would take the keys meant for it).
    void createProfileWhenNoDialog();
    // A child came to the front or left it.
    void childShown(MdiChild *child);
    void updateActiveChild();

    // The shell's windows; each is loaded on first reference (load false:
    // only when loaded already). The start page and the catalogue come from
    // the registered catalogue screens; null while none are registered.
    MdiChild *whatsnewWindow(bool load = true);
    MdiChild *catalogWindow(bool load = true);
    w_exit *exitWindow(bool load = true);
    splash *splashWindow() const;

    // Commands.
    void wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj);
    // Keys of the pages: Esc unloads child; a shortcut runs its menu command
    // while its gate holds. The modifiers are those of the page event being
    // raised (none outside one), or given.
    void webKeyDn(qint32 keycode, const PageElement &srcObj, QWidget *child);
    void webKeyDn(qint32 keycode, const PageElement &srcObj, QWidget *child, Qt::KeyboardModifiers modifiers);
    void webKeyUp(qint32 keycode, const PageElement &srcObj, QWidget *child);
    void Toolbarnav_ButtonClick(QAction *button);
    // Runs the command of a menu item (without its gate); false when the
    // item has no command in this build.
    bool runMenuCommand(const QString &controlName);
    // Gives a menu item its command (the screens of the program add theirs).
    void setCommand(const QString &controlName, std::function<void()> command);
    bool hasCommand(const QString &controlName) const;
    // Disables the item commands (menu items and their toolbar buttons)
    // whose screens the program does not have yet. Screens call it after
    // they set their menus.
    void disableCommandsWithoutScreen();

    // Tests. Neither starts on a package without questions: message 1016
    // says so instead.
    void teststart(qint16 testno);
    // Shows the test window on the session another screen has just made (a
    // practice from the notes); false while no test screens are registered.
    bool showPracticeTest();
    void m_ramdomtest_Click();
    // Items (each acts only while its own menu item is shown and enabled).
    void m_first_Click();
    void m_previous_Click();
    void m_next_Click();
    void m_last_Click();
    void m_itemreview_Click();
    void m_learnnow_Click();
    // The case-study and exhibit viewer of the current question.
    void m_exhibit_Click();
    // The pause dialog over the running test.
    void m_pause_Click();
    void m_result_Click();

    // Study material: the notes window and the presentation, reached
    // through the registered study screens (shell/studyscreens.h).
    void startnotes(qint16 SNTYPE);
    void PPT(qint16 cid);
    void m_index_Click();
    // The content-review window, modeless (shell/reviewscreens.h).
    void m_review_Click();
    // Study items (each acts only while its own menu item is shown and enabled).
    void m_questions_Click();
    void m_mycomment_Click();
    void m_tag_Click();
    void m_feedback_Click();
    void m_parlwise_Click();

    // Web posts. The rating and the feedback that the page of browser holds
    // are stored, then handed to the community sender (shell/communityposts.h).
    // The user's rating (1 to 5) of an item: stored, and posted to the site.
    // The item is the one the window built its page for.
    void sendRating(const QString &itemType, const QString &itemId, qint64 rating);
    // The value of the rating star pressed (its data-rating, 1 to 5); 0 for
    // anything else.
    static qint64 ratingOf(const PageElement &star);
    void sendfeedback(wb *browser);
    void parlwise(const QString &action, const QString &itemId, const QString &itemType, const QString &comment,
                  const QString &name);
    // The user's discussion entry (parlwise's "save"): done learns what became
    // of it; without done, an entry not sent goes back into the discussion
    // box of the window that shows its item (discussionEntryOutcome).
    void postDiscussionEntry(const DiscussionEntry &entry, const EntryDone &done = nullptr);
    // A discussion reply goes to the window that shows its item.
    void routeDiscussionReply(const QString &text, const QString &itemType, const QString &itemId);

    void m_selectpaper_Click();
    // The download manager for the engine's update, and for the open
    // package's update.
    void updateQuizmill();
    void updateDrillpack();
    // After the preferences or the share settings were saved: brings the
    // screen in front up to date (the start page and the test options are
    // built again; a test follows the my-notes preference).
    void showchanges();
    // Printing: the page of the screen in front through the print dialog;
    // the test paper's dialog.
    void m_printersetup_Click();
    void printpage();
    // The window whose page Print prints: the content review, the notes, the
    // presentation, the result, the test or the report window; empty when
    // none is in front.
    QString printableForm() const;
    void m_printtestpaper_Click();
    // The preferences dialog, and the share settings, both modal.
    void m_options_Click();
    void showSocialSettings();
    void m_exit_Click();
    void m_close_Click();
    void m_about_Click();
    void m_keyboard_Click();
    void m_orvanta_Click();
    void m_order_Click();
    // The content diagnostic tool, modal (editor mode only).
    void m_diagnose_Click();
    void buy_Drillpack();
    // The buy page for these codes (packages or a collection), comma-separated.
    void openBuyPage(const QString &codes);
    void showExitPage();

    // Shutdown. The installer (a verified engine update) starts after every
    // window has closed, and only when its signature still holds.
    void upgradeQuizmill(const QString &path);
    QString pendingInstaller() const { return installerPath; }
    // The close query: true when the program is to keep running.
    bool MDIForm_QueryUnload();
    void MDIForm_Unload();

    // MenuHost
    QAction *menuControl(const QString &name) const override;
    QAction *toolbarButton(const QString &key) const override;
    void setToolbarStripVisible(bool visible) override;
    void setStatusText(int panel, const QString &text) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A press on the menus or the toolbar whose command acts on the screen
    // behind the exit page takes the exit page away first.
    void frontGivesWay(const QString &command);
    // Load steps 6 and 7: the user database.
    void openUserDatabase();
    // Load steps 8 to 11: the package and the profile.
    void openPackage(const QString &command);
    void buildWindow();
    void buildStatusBar();
    void installCommands();
    void installStudyCommands();
    void updateClock();
    void MDIForm_Resize();
    void navigateItem(const QString &direction);
    // The own-item gate of the item commands.
    bool itemAvailable(const QString &controlName) const;
    // Whether the open package has questions to test; tells the user when not.
    bool packageHasQuestions() const;
    void unloadAllForms();
    void unloadForm(QWidget *form);
    // Gives the keys back to the page of a loaded window (by name).
    void focusPage(const QString &formName);
    // The keys go to the screen in front: a focus of this window that is
    // anywhere else (a screen behind, a hidden one, nowhere) goes to its page.
    void keepFocusInFront();
    // The same once the handlers of the present event are done.
    void keepFocusInFrontSoon();
    bool inMenuBar(const QWidget *widget) const;
    // A menu item or toolbar button's command: now, or once the wait for a
    // page in progress is over.
    void whenNotWaiting(QAction *control, const std::function<void()> &command);
    // After Esc closed a menu of the bar: the keys go back to the screen.
    void leaveMenuBar();

    std::unique_ptr<MainMenus> m_menus;
    FormRegistry m_forms;
    QWidget *m_client = nullptr;
    QPointer<wb> m_ajex;
    QList<QLabel *> m_panels;
    QTimer *m_clock = nullptr;
    QHash<QString, std::function<void()>> m_commands; // lower-case control name
    QList<QPointer<MdiChild>> m_zOrder;
    QPointer<MdiChild> m_active;
    QPointer<splash> m_splash;
    QPointer<QTimer> m_profileWait; // until no dialog is open for the profile asked at start
    QString installerPath;
    bool m_closing = false;
    bool m_closed = false;
    bool m_framePlaced = false;
};
