#include "shell/main_mdi.h"

#include "content/clspaper.h"
#include "core/clsdb.h"
#include "core/clsmessage.h"
#include "core/clsoptions.h"
#include "core/clsregistry.h"
#include "core/clsuser.h"
#include "core/downloadtrust.h"
#include "core/files.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "core/utility.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/shell.h"
#include "render/wb.h"
#include "render/wbinput.h"
#include "shell/about.h"
#include "shell/catalogscreens.h"
#include "shell/clsmenu.h"
#include "shell/communityposts.h"
#include "shell/diagnosescreens.h"
#include "shell/reviewscreens.h"
#include "shell/environment.h"
#include "shell/global_opt.h"
#include "shell/keytable.h"
#include "shell/mainmenus.h"
#include "shell/mdichild.h"
#include "shell/meanwhile.h"
#include "shell/shellstate.h"
#include "shell/social.h"
#include "sessions/clssession.h"
#include "shell/splash.h"
#include "shell/studyscreens.h"
#include "shell/testscreens.h"
#include "shell/toolbaricons.h"
#include "shell/w_exit.h"
#include "shell/windowplacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <optional>

namespace {

main_mdi *g_instance = nullptr;

// The application's style without widget animations.
class StillStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override
    {
        if (hint == QStyle::SH_Widget_Animation_Duration)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

constexpr int kTwipsPerPixel = 15;

int px(int twips)
{
    return twips / kTwipsPerPixel;
}

// A status-bar panel of a set width that gives way when the window is too
// narrow for all of them (a large display scale on a small screen).
class StatusPanel : public QLabel
{
public:
    StatusPanel(int width, QWidget *parent) : QLabel(parent), m_width(width) {}
    QSize sizeHint() const override { return {m_width, QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

private:
    int m_width;
};

// The Type attribute of a page element as a 16-bit number.
std::optional<qint16> typeOf(const PageElement &element)
{
    if (!element.hasAttribute(QStringLiteral("Type")))
        return std::nullopt;
    return platform::wholeNumber<qint16>(element.attribute(QStringLiteral("Type")));
}

// The browser control of a loaded window.
wb *pageOf(QWidget *form)
{
    if (!form)
        return nullptr;
    if (auto *screen = qobject_cast<MdiChild *>(form))
        return screen->wb1;
    return form->findChild<wb *>(QStringLiteral("wb1"));
}

} // namespace

main_mdi::main_mdi(const QString &programFolder, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("main_mdi"));
    // MDIForm_Initialize: the environment comes before anything else.
    if (programFolder.isEmpty())
        initEnvironment();
    else
        initEnvironment(programFolder);
    buildWindow();
    installCommands();
    // From here the seams the program's wiring filled reach this window.
    g_instance = this;
    m_forms.load(this);
    // A focus that lands outside the screen in front (the next widget of the
    // window after a screen closed, a page that took it while hidden) goes
    // back to the screen in front.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && now->window() == this && !(m_active && m_active->isAncestorOf(now)) && !inMenuBar(now))
            keepFocusInFrontSoon();
    });
}

main_mdi::~main_mdi()
{
    m_clock->stop();
    const QList<QWidget *> loaded = m_forms.forms();
    for (auto it = loaded.crbegin(); it != loaded.crend(); ++it) {
        if (*it != this)
            delete *it;
    }
    if (g_instance == this)
        g_instance = nullptr;
}

main_mdi *main_mdi::instance()
{
    return g_instance;
}

// ---- the window -------------------------------------------------------------

void main_mdi::buildWindow()
{
    setWindowTitle(QStringLiteral("Orvanta"));
    setWindowIcon(applicationIcon());
    // Inside the screen's free area at any display scale: where it was left,
    // or most of the screen.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(mainWindowPlacement(screen->availableGeometry()));
    else
        resize(px(15240), px(9180));

    m_menus = std::make_unique<MainMenus>(this);
    setMenuBar(m_menus->menuBar());
    connect(m_menus->menuBar(), &QMenuBar::triggered, this, [this](QAction *action) {
        whenNotWaiting(action, [this, action] {
            frontGivesWay(action->objectName());
            runMenuCommand(action->objectName());
        });
    });
    // Esc in a menu of the bar leaves the bar too (see eventFilter).
    for (QAction *top : m_menus->menuBar()->actions()) {
        if (QMenu *menu = top->menu())
            menu->installEventFilter(this);
    }

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    // The frame's layout changes (the presentation's full screen) apply at
    // once: an animation of the client area's geometry is not wanted, and
    // one of no length can end inside its own start.
    auto *still = new StillStyle;
    still->setParent(central);
    central->setStyle(still);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_client = new QWidget(central);
    m_client->setObjectName(QStringLiteral("mdiclient"));
    m_client->setAutoFillBackground(true);
    QPalette clientPalette = m_client->palette();
    clientPalette.setColor(QPalette::Window, Qt::white);
    m_client->setPalette(clientPalette);
    m_client->installEventFilter(this);
    layout->addWidget(m_client, 1);

    tb = new QWidget(central);
    tb->setObjectName(QStringLiteral("tb"));
    tb->setFixedHeight(px(825));
    tb->setAutoFillBackground(true);
    tb->setStyleSheet(QStringLiteral("#tb { background: #eef2f5; border-top: 1px solid #d8dee4; }"
                                     "#Toolbarnav { background: transparent; border: 0; spacing: 2px; }"
                                     "#Toolbarnav QToolButton { padding: 2px 6px; min-width: 44px; }"
                                     // The extension keeps the narrow width it is laid out at.
                                     "#Toolbarnav QToolButton#qt_toolbar_ext_button { padding: 0; min-width: 0; }"));
    Toolbarextra = new QWidget(tb);
    Toolbarextra->setObjectName(QStringLiteral("Toolbarextra"));
    Toolbarnav = m_menus->toolbar();
    Toolbarnav->setParent(tb);
    Toolbarnav->show();
    // The toolbar presses while a page is awaited, as the menus open; the
    // command waits.
    wbinput::answersDuringWaits(Toolbarnav);
    connect(Toolbarnav, &QToolBar::actionTriggered, this, [this](QAction *button) {
        whenNotWaiting(button, [this, button] { Toolbarnav_ButtonClick(button); });
    });
    tb->hide();
    layout->addWidget(tb);
    setCentralWidget(central);

    buildStatusBar();
}

void main_mdi::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    // Panels 1 to 4 at their widths where there is room; panel 5 takes the rest.
    const int widths[] = {4304, 2540, 2187, 3088, 2540};
    for (int i = 0; i < 5; ++i) {
        auto *panel = new StatusPanel(px(widths[i]), bar);
        panel->setObjectName(QStringLiteral("panel%1").arg(i + 1));
        panel->setContentsMargins(6, 0, 6, 0);
        if (i < 4) {
            panel->setMaximumWidth(px(widths[i]));
            bar->addWidget(panel);
        } else {
            panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            bar->addWidget(panel, 1);
        }
        m_panels.append(panel);
    }
    m_panels[0]->setText(QStringLiteral("Ready"));
    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &main_mdi::updateClock);
    m_clock->start();
    updateClock();
}

void main_mdi::updateClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    m_panels[1]->setText(locale.toString(now.date(), QLocale::ShortFormat));
    m_panels[2]->setText(now.time().toString(QStringLiteral("HH:mm")));
}

QLabel *main_mdi::statusPanel(int panel) const
{
    return (panel >= 1 && panel <= m_panels.size()) ? m_panels[panel - 1] : nullptr;
}

wb *main_mdi::ajex()
{
    if (!m_ajex) {
        m_ajex = new wb(Toolbarextra);
        m_ajex->setObjectName(QStringLiteral("ajex"));
        m_ajex->setGeometry(0, 0, 1, 1);
    }
    return m_ajex;
}

void main_mdi::installCommands()
{
    auto web = [](const char *link) { return [link] { openLink(QString::fromLatin1(link), true); }; };
    setCommand(QStringLiteral("m_selectpaper"), [this] { m_selectpaper_Click(); });
    setCommand(QStringLiteral("m_exit"), [this] { m_exit_Click(); });
    setCommand(QStringLiteral("m_close"), [this] { m_close_Click(); });
    setCommand(QStringLiteral("m_profile"), [this] { createProfile(); });
    setCommand(QStringLiteral("m_about"), [this] { m_about_Click(); });
    setCommand(QStringLiteral("m_contents"), [] { showHelp(); });
    setCommand(QStringLiteral("m_orvanta"), [this] { m_orvanta_Click(); });
    setCommand(QStringLiteral("m_faq"), web("faq/faq.html"));
    setCommand(QStringLiteral("m_tour"), web("tour/index.html"));
    setCommand(QStringLiteral("m_survey"), web("forms/survey.html?"));
    setCommand(QStringLiteral("m_bug"), web("forms/support.html?"));
    setCommand(QStringLiteral("m_order"), [this] { m_order_Click(); });
    setCommand(QStringLiteral("m_updateDrillpack"), [this] { updateDrillpack(); });
    setCommand(QStringLiteral("m_diagnose"), [this] { m_diagnose_Click(); });
    setCommand(QStringLiteral("m_options"), [this] { m_options_Click(); });
    setCommand(QStringLiteral("m_printersetup"), [this] { m_printersetup_Click(); });
    setCommand(QStringLiteral("m_printtestpaper"), [this] { m_printtestpaper_Click(); });

    // Tests.
    setCommand(QStringLiteral("m_ramdomtest"), [this] { m_ramdomtest_Click(); });
    static const char *const tests[] = {"m_testa", "m_testb", "m_testc", "m_testd", "m_teste",
                                        "m_testf", "m_testg", "m_testh", "m_testi", "m_testj",
                                        "m_testk", "m_testl", "m_testm", "m_testn"};
    for (int i = 0; i < 14; ++i)
        setCommand(QLatin1String(tests[i]), [this, i] { teststart(qint16(i + 1)); });
    setCommand(QStringLiteral("m_cat"), [this] { teststart(-1); });
    setCommand(QStringLiteral("m_finaltest"), [this] { teststart(-2); });
    setCommand(QStringLiteral("m_quiz"), [this] { teststart(-3); });
    setCommand(QStringLiteral("m_diagnostictest"), [this] { teststart(-4); });
    setCommand(QStringLiteral("m_timetest"), [this] { teststart(-5); });

    // Items.
    setCommand(QStringLiteral("m_first"), [this] { m_first_Click(); });
    setCommand(QStringLiteral("m_previous"), [this] { m_previous_Click(); });
    setCommand(QStringLiteral("m_next"), [this] { m_next_Click(); });
    setCommand(QStringLiteral("m_last"), [this] { m_last_Click(); });
    setCommand(QStringLiteral("m_itemreview"), [this] { m_itemreview_Click(); });
    setCommand(QStringLiteral("m_learnnow"), [this] { m_learnnow_Click(); });
    setCommand(QStringLiteral("m_exhibit"), [this] { m_exhibit_Click(); });
    setCommand(QStringLiteral("m_pause"), [this] { m_pause_Click(); });
    setCommand(QStringLiteral("m_result"), [this] { m_result_Click(); });

    // Reports.
    auto report = [](qint16 kind) {
        return [kind] {
            if (TestScreens *screens = testScreens())
                screens->showReport(kind);
        };
    };
    setCommand(QStringLiteral("m_performance"), report(0));
    setCommand(QStringLiteral("m_objectivereadiness"), report(1));
    setCommand(QStringLiteral("m_testreadiness"), report(2));

    installStudyCommands();
}

bool main_mdi::hasCommand(const QString &controlName) const
{
    const auto found = m_commands.constFind(controlName.toLower());
    return found != m_commands.constEnd() && *found;
}

void main_mdi::disableCommandsWithoutScreen()
{
    // Item commands whose windows come with later parts of the program,
    // with the toolbar buttons that run them.
    static const struct {
        const char *item;
        const char *button;
    } commands[] = {
        {"m_pause", "pause"},       {"m_exhibit", "exhibit"},     {"m_mycomment", "write"},
        {"m_feedback", "feedback"}, {"m_parlwise", "parlwise"},   {"m_tag", "tag"},
        {"m_printersetup", "print"}, {"m_questions", "questions"},
        {"m_index", "index"},
    };
    // The annotation commands act on the study notes, or on the test window
    // while a test or its review is in front; the related questions on the
    // notes only.
    static const QStringList notesOnly = {QStringLiteral("m_mycomment"), QStringLiteral("m_feedback"),
                                          QStringLiteral("m_parlwise"), QStringLiteral("m_tag"),
                                          QStringLiteral("m_questions")};
    clsMenu &menu = gclsMenu();
    for (const auto &command : commands) {
        const QString item = QLatin1String(command.item);
        const bool onTest = (currentScreen() == QLatin1String("test") || currentScreen() == QLatin1String("review"))
            && item != QLatin1String("m_questions");
        if (hasCommand(item) && (isNotesOpen() || onTest || !notesOnly.contains(item)))
            continue;
        menu.menuenable(item, false);
        if (command.button)
            menu.buttonenable(QLatin1String(command.button), false);
    }
}

void main_mdi::setCommand(const QString &controlName, std::function<void()> command)
{
    m_commands.insert(controlName.toLower(), std::move(command));
}

void main_mdi::whenNotWaiting(QAction *control, const std::function<void()> &command)
{
    if (!wb::isBusy()) {
        command();
        return;
    }
    // Chosen while a page is awaited: done once the wait is over, while the
    // item or button is still there to choose (and no dialog that opened
    // meanwhile stands over the window).
    QPointer<QAction> chosen(control);
    QPointer<main_mdi> self(this);
    wb::deferWhileBusy([self, chosen, command] {
        if (self && chosen && chosen->isEnabled() && chosen->isVisible() && !wbinput::blockedByModal(self))
            command();
    });
}

bool main_mdi::runMenuCommand(const QString &controlName)
{
    // Pages, keys and the toolbar reach commands past the menus: the ones
    // that record or report tests wait for a usable user database here too.
    if (!clsMenu::userDatabaseUsable() && clsMenu::needsUserDatabase(controlName))
        return false;
    const auto found = m_commands.constFind(controlName.toLower());
    if (found == m_commands.constEnd() || !*found)
        return false;
    const std::function<void()> command = *found;
    command();
    return true;
}

// ---- load -------------------------------------------------------------------

void main_mdi::MDIForm_Load(const QString &commandLine)
{
    const QString command = trimAll(commandLine);
    // The start page's browser control takes a while to start up: it starts
    // first, and the load's steps before the start page run meanwhile, in
    // their order.
    CatalogScreens *screens = catalogScreens();
    QPointer<MdiChild> home;
    runMeanwhile([&] { home = screens ? screens->prepareStartPage() : nullptr; },
                 {[this] { m_splash = new splash(this); },
                  [this] {
                      if (m_splash)
                          m_splash->Form_Load();
                  },
                  [this] {
                      if (gclsOptions().Max != 0)
                          setWindowState(windowState() | Qt::WindowMaximized);
                      gclsMenu().disableMenu();
                  },
                  [this] { openUserDatabase(); }, [this, &command] { openPackage(command); }});

    if (home && screens)
        screens->loadStartPage(home);
    // The splash shows itself once its page is up; by now in any case.
    if (m_splash && !m_splash->isVisible())
        m_splash->show();

    const clsPaper &paper = gclsPaper();
    if (paper.isConnected)
        return;
    m_selectpaper_Click();
    gclsMenu().disableMenu();
}

void main_mdi::openUserDatabase()
{
    // A damaged file at the user database's place is kept: only an empty
    // place gets the template.
    environment::createUserDatabase(dataFolder());
    environment::createUserDatabase(appPath());
    const QString dataUser = dataFolder() + QStringLiteral("/userData.ovp");
    const QString programUser = appPath() + QStringLiteral("/userData.ovp");
    const QFileInfo dataPlace(dataUser);
    auto present = [&dataPlace] { return dataPlace.exists() || dataPlace.isSymLink(); };

    clsDB &user = gclsUserDB();
    user.dbPath = present() ? dataUser : programUser;
    const QString path = user.dbPath;
    // A failed open names the user database and its path itself.
    bool usable = user.connectdrillpack(true);
    if (usable) {
        // A file that opens but lacks the session tables would fail every
        // test command in turn: it is closed untouched instead.
        for (const char *table : {"Session", "Session_ques", "Session_Answer"}) {
            if (user.dbsVastrum->OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(QLatin1String(table)),
                                               dao::dbOpenSnapshot))
                continue;
            user.CloseDatabase();
            user.dbsVastrum.reset();
            user.dbPath.clear();
            usable = false;
            if (hooks::isSplashLoaded() && hooks::unloadSplash())
                hooks::unloadSplash()();
            platform::messageBox(QStringLiteral("The user database %1 is damaged: it has no %2 table. It has been left "
                                                "as it is; tests and reports stay off until it is repaired or replaced.")
                                     .arg(QDir::toNativeSeparators(path), QLatin1String(table)),
                                 clsMessage::StyleStop, QStringLiteral("User database"));
            break;
        }
    }
    clsMenu::setUserDatabaseUsable(usable);
}

void main_mdi::openPackage(const QString &command)
{
    // Without a command line, the package read last opens again, by the
    // file it came from or by its code.
    const QString package = command.isEmpty() ? clsPaper::lastPackage() : command;
    clsPaper &paper = gclsPaper();
    const QString path = paper.setpath(package);
    if (!command.isEmpty() && path.isEmpty()) {
        // Named as given, without the quotes round it.
        const QString name = clsPaper::unquoted(command);
        if (hooks::isSplashLoaded() && hooks::unloadSplash())
            hooks::unloadSplash()();
        platform::messageBox(QStringLiteral("There is no Drillpack %1: no file of that name, and no installed "
                                            "Drillpack with that code. Please open a Drillpack from the list.")
                                 .arg(name),
                             clsMessage::StyleStop, QStringLiteral("Open Drillpack"));
    }
    // A package that did not open leaves the caption as it was.
    if (!path.isEmpty() && paper.connectdrillpack(true))
        setWindowTitle(paper.brand + QStringLiteral(" - ") + paper.caption);

    gclsUser().getuserinfo();
}

// ---- child windows ----------------------------------------------------------

void main_mdi::resizeChild(QWidget *child)
{
    if (!child || isMinimized())
        return;
    const int w = m_client->width();
    const int h = m_client->height();
    if (w <= 0 || h <= 0)
        return;
    child->setGeometry(0, 0, w, h);
    if (auto *screen = qobject_cast<MdiChild *>(child)) {
        if (screen->wb1)
            screen->wb1->setGeometry(0, 0, w, h);
    }
}

void main_mdi::MDIForm_Resize()
{
    const QList<QWidget *> loaded = m_forms.forms();
    for (auto it = loaded.crbegin(); it != loaded.crend(); ++it) {
        if (auto *screen = qobject_cast<MdiChild *>(*it))
            screen->resizeme();
    }
    setToolbarSize();
}

void main_mdi::setToolbarSize()
{
    if (!tb || !Toolbarnav)
        return;
    Toolbarnav->adjustSize();
    const int stripWidth = tb->width();
    // Never wider than the strip: the buttons that do not fit go behind the
    // toolbar's extension button instead of off the window's edge.
    const int hint = Toolbarnav->sizeHint().width();
    const int navWidth = hint < stripWidth ? hint : qMax(0, stripWidth - 1);
    const int extraWidth = hint < stripWidth ? stripWidth - hint : 0;
    Toolbarextra->setGeometry(0, 0, extraWidth, tb->height());
    // The navigation toolbar ends just short of the right edge.
    Toolbarnav->setGeometry(qMax(0, stripWidth - navWidth - 1), 0, navWidth, tb->height());
}

void main_mdi::setToolbarHideAll()
{
    for (QAction *button : m_menus->buttons()) {
        if (button->isVisible())
            button->setVisible(false);
    }
    if (QAction *separator = m_menus->button(QStringLiteral("sep1")))
        separator->setVisible(true);
}

void main_mdi::clearstatusbar(const QString &text1, const QString &text4, const QString &text5)
{
    setStatusText(1, text1);
    setStatusText(4, text4);
    setStatusText(5, text5);
}

void main_mdi::unloadForm(QWidget *form)
{
    if (!form)
        return;
    if (form == this) {
        close();
        return;
    }
    m_forms.unload(form);
}

void main_mdi::closeAllForms(const QString &name)
{
    const QList<QWidget *> loaded = m_forms.forms();
    for (auto it = loaded.crbegin(); it != loaded.crend(); ++it) {
        const QString formName = (*it)->objectName();
        if (formName == QLatin1String("main_mdi") || formName == QLatin1String("frm_PPT")
            || (!name.isEmpty() && formName == name))
            continue;
        m_forms.unload(*it);
    }
}

void main_mdi::m_home_Click()
{
    closeAllForms();
    tb->hide();
    MdiChild *home = whatsnewWindow();
    if (home && home->wb1) {
        home->wb1->setStyle(QStringLiteral("cover"), QStringLiteral("display"), QString());
        home->wb1->setStyle(QStringLiteral("specialofferarea"), QStringLiteral("display"), QString());
    }
    if (MdiChild *catalog = catalogWindow(false))
        m_forms.unload(catalog);
    if (home)
        home->resizeme();
}

void main_mdi::createProfile()
{
    if (hooks::isSplashLoaded() && m_splash)
        m_splash->unloadMe();
    if (const ProfileDialogOpener &open = profileDialogOpener())
        open(this);
}

void main_mdi::createProfileWhenNoDialog()
{
    if (!QApplication::activeModalWidget()) {
        createProfile();
        return;
    }
    if (m_profileWait)
        return;
    m_profileWait = new QTimer(this);
    m_profileWait->setInterval(250);
    connect(m_profileWait, &QTimer::timeout, this, [this] {
        // Not from inside a page wait either: the dialog waits for its page.
        if (QApplication::activeModalWidget() || wb::isBusy())
            return;
        m_profileWait->deleteLater();
        m_profileWait = nullptr;
        // A profile given meanwhile is not asked for again.
        if (gclsUser().noprofile)
            createProfile();
    });
    m_profileWait->start();
}

void main_mdi::childShown(MdiChild *child)
{
    m_zOrder.removeAll(QPointer<MdiChild>());
    m_zOrder.removeAll(child);
    m_zOrder.append(child);
    updateActiveChild();
}

void main_mdi::updateActiveChild()
{
    MdiChild *front = nullptr;
    for (auto it = m_zOrder.crbegin(); it != m_zOrder.crend(); ++it) {
        MdiChild *child = it->data();
        if (child && m_forms.isLoaded(child) && child->isVisibleTo(m_client)) {
            front = child;
            break;
        }
    }
    if (front == m_active)
        return;
    QPointer<MdiChild> previous = m_active;
    m_active = front;
    if (previous)
        previous->Form_Deactivate();
    if (front && m_active == front)
        front->Form_Activate();
    // The caption of the screen in front, where it has one of its own.
    if (front && m_active == front && !front->mainCaption().isEmpty())
        setWindowTitle(front->mainCaption());
    if (front && m_active == front)
        front->renewClosedPage();
    disableCommandsWithoutScreen();
    keepFocusInFrontSoon();
}

void main_mdi::keepFocusInFront()
{
    MdiChild *front = m_active;
    if (!front || !front->wb1 || !front->isVisible())
        return;
    // The menu bar keeps the keys while the user walks it (Alt).
    QWidget *focus = focusWidget();
    if (focus && (front->isAncestorOf(focus) || inMenuBar(focus)))
        return;
    front->wb1->setfocus();
}

void main_mdi::leaveMenuBar()
{
    // The bar lets go of the keys as it loses the focus.
    if (QApplication::activePopupWidget() || !inMenuBar(focusWidget()))
        return;
    MdiChild *front = m_active;
    if (front && front->wb1 && front->isVisible())
        front->wb1->setfocus();
}

bool main_mdi::inMenuBar(const QWidget *widget) const
{
    const QWidget *bar = menuWidget();
    return bar && (widget == bar || bar->isAncestorOf(widget));
}

void main_mdi::keepFocusInFrontSoon()
{
    QTimer::singleShot(0, this, [this] { keepFocusInFront(); });
}

MdiChild *main_mdi::ActiveForm() const
{
    return m_active;
}

MdiChild *main_mdi::whatsnewWindow(bool load)
{
    CatalogScreens *screens = catalogScreens();
    return screens ? screens->startPage(load) : nullptr;
}

MdiChild *main_mdi::catalogWindow(bool load)
{
    CatalogScreens *screens = catalogScreens();
    return screens ? screens->catalogWindow(load) : nullptr;
}

w_exit *main_mdi::exitWindow(bool load)
{
    if (auto *page = qobject_cast<w_exit *>(m_forms.find(QStringLiteral("w_exit"))))
        return page;
    if (!load)
        return nullptr;
    auto *page = new w_exit(this);
    QPointer<w_exit> guard(page);
    page->Form_Load();
    if (guard)
        page->showInFront();
    return guard;
}

splash *main_mdi::splashWindow() const
{
    return m_splash;
}

// ---- commands ---------------------------------------------------------------

void main_mdi::wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj)
{
    Q_UNUSED(srcObj)
    const QString command = funcName.toLower();
    if (command == QLatin1String("selectdrillpack") || command == QLatin1String("opendrillpacklist")) {
        m_selectpaper_Click();
    } else if (command == QLatin1String("startreport")) {
        const std::optional<qint16> type = typeOf(objWithFunc);
        if (!type || *type == 1)
            runMenuCommand(QStringLiteral("m_objectivereadiness"));
        else if (*type == 2)
            runMenuCommand(QStringLiteral("m_testreadiness"));
        else
            runMenuCommand(QStringLiteral("m_performance"));
    } else if (command == QLatin1String("startnotes")) {
        // A page element without a code opens the single notes.
        startnotes(typeOf(objWithFunc).value_or(0));
    } else if (command == QLatin1String("startpresentation")) {
        PPT(typeOf(objWithFunc).value_or(0));
    } else if (command == QLatin1String("starttest")) {
        if (const std::optional<qint16> type = typeOf(objWithFunc))
            teststart(*type);
    } else if (command == QLatin1String("buy")) {
        // A collection's own link buys that collection; the others, what is installed.
        const QString collection = objWithFunc.attribute(QStringLiteral("code")).trimmed();
        if (collection.isEmpty())
            m_order_Click();
        else
            openBuyPage(collection);
    } else if (command == QLatin1String("updateengine")) {
        updateQuizmill();
    } else if (command == QLatin1String("updatedrillpack")) {
        updateDrillpack();
    } else if (command == QLatin1String("btncreateprofile")) {
        createProfile();
    } else if (command == QLatin1String("home")) {
        m_home_Click();
    } else if (command == QLatin1String("mycomment")) {
        runMenuCommand(QStringLiteral("m_mycomment"));
    } else if (command == QLatin1String("moretest")) {
        showExitPage();
    } else if (command == QLatin1String("socialconfigure")) {
        showSocialSettings();
    }
}

namespace {

// Whether the command of a key that child passed may run. A window that
// stands in front of the screen the keys serve without being that screen
// holds it. A window of the item's own over a test, a note, the
// presentation or the content review (a dialog, the exhibit, the review
// panel) runs only what acts on that item or opens the help or print; a
// page over the screen that leaves it its menus (the exit page) runs none
// of the commands on the screen's item.
bool keyReaches(const QString &command, const QWidget *child, const QWidget *mainWindow, const MdiChild *front)
{
    if (!child || child == mainWindow)
        return true;
    if (child->isWindow()) {
        static const QStringList itemScreens = {QStringLiteral("testscreen"), QStringLiteral("studynotes"),
                                                QStringLiteral("frm_PPT"), QStringLiteral("frm_review")};
        return !front || !itemScreens.contains(front->objectName()) || runsOverHeldScreen(command);
    }
    const auto *page = qobject_cast<const MdiChild *>(child);
    return !page || !page->standsOverScreen() || !actsOnItem(command);
}

} // namespace

void main_mdi::webKeyDn(qint32 keycode, const PageElement &srcObj, QWidget *child)
{
    // The modifiers are the ones the key's own event reported: a Shift or
    // Ctrl let go where no page saw it cannot stay held.
    const PageEvent *event = wb::eventInDelivery();
    webKeyDn(keycode, srcObj, child, event ? event->modifiers() : Qt::KeyboardModifiers());
}

void main_mdi::webKeyDn(qint32 keycode, const PageElement &srcObj, QWidget *child, Qt::KeyboardModifiers modifiers)
{
    if (keycode == 27) {
        // The result and the reports close as Close does: the screens of
        // the test behind them go too, and the start page comes back.
        const QString name = child ? child->objectName() : QString();
        if (child && child == ActiveForm()
            && (name == QLatin1String("result") || name == QLatin1String("performance")))
            m_close_Click();
        else
            unloadForm(child);
        return;
    }
    const clsMenu &menu = gclsMenu();
    const QString command =
        shortcutCommand(keycode, modifiers, srcObj, [&menu](const QString &name) { return menu.ismenuavailable(name); });
    if (command.isEmpty())
        return;
    if (!keyReaches(command, child, this, ActiveForm()))
        return;
    runMenuCommand(command);
}

void main_mdi::webKeyUp(qint32 keycode, const PageElement &srcObj, QWidget *child)
{
    // Nothing is remembered between keys.
    Q_UNUSED(keycode)
    Q_UNUSED(srcObj)
    Q_UNUSED(child)
}

void main_mdi::Toolbarnav_ButtonClick(QAction *button)
{
    const QString key = m_menus->keyOf(button);
    static const QHash<QString, QString> menuOfKey = {
        {QStringLiteral("first"), QStringLiteral("m_first")},
        {QStringLiteral("previous"), QStringLiteral("m_previous")},
        {QStringLiteral("next"), QStringLiteral("m_next")},
        {QStringLiteral("last"), QStringLiteral("m_last")},
        {QStringLiteral("pause"), QStringLiteral("m_pause")},
        {QStringLiteral("learnnow"), QStringLiteral("m_learnnow")},
        {QStringLiteral("exhibit"), QStringLiteral("m_exhibit")},
        {QStringLiteral("review"), QStringLiteral("m_itemreview")},
        {QStringLiteral("write"), QStringLiteral("m_mycomment")},
        {QStringLiteral("questions"), QStringLiteral("m_questions")},
        {QStringLiteral("result"), QStringLiteral("m_result")},
        {QStringLiteral("treview"), QStringLiteral("m_result")},
        {QStringLiteral("print"), QStringLiteral("m_printersetup")},
        {QStringLiteral("feedback"), QStringLiteral("m_feedback")},
        {QStringLiteral("parlwise"), QStringLiteral("m_parlwise")},
        {QStringLiteral("tag"), QStringLiteral("m_tag")},
        {QStringLiteral("index"), QStringLiteral("m_index")},
    };
    if (key == QLatin1String("close")) {
        m_close_Click();
    } else if (key == QLatin1String("test")) {
        if (TestScreens *screens = testScreens())
            screens->startFromOptions();
    } else if (key == QLatin1String("start")) {
        if (ReviewScreens *review = reviewScreens())
            review->startReview();
    } else if (key == QLatin1String("help")) {
        m_keyboard_Click();
    } else if (key == QLatin1String("open")) {
        m_selectpaper_Click();
    } else if (key == QLatin1String("notes")) {
        startnotes(studyScreens() ? studyScreens()->notesView() : 0);
    } else if (menuOfKey.contains(key)) {
        frontGivesWay(menuOfKey.value(key));
        runMenuCommand(menuOfKey.value(key));
    }
}

void main_mdi::frontGivesWay(const QString &command)
{
    // The exit page leaves the screen behind its menus and toolbar: a press
    // there on a command of the test or note behind is the user going back
    // to it. The page goes as its Close takes it, and the command acts on
    // the screen the user now sees (ending a test asks first, as there).
    auto *exitPage = qobject_cast<w_exit *>(ActiveForm());
    if (exitPage && actsOnItem(command))
        exitPage->cancelExit();
}

// ---- tests and items ------------------------------------------------------------

bool main_mdi::packageHasQuestions() const
{
    // Pages, keys and the presentation reach the test start past the menus.
    if (gclsPaper().haveQuestions)
        return true;
    gclsMessage().showMessage(1016);
    return false;
}

void main_mdi::teststart(qint16 testno)
{
    if (!packageHasQuestions())
        return;
    isPresentationOpen() = false;
    TestScreens *screens = testScreens();
    if (screens)
        screens->unloadOptions();
    gclsSession().sessionTestType = testno;
    if (testno == 0) {
        m_ramdomtest_Click();
        return;
    }
    QString prefix;
    if (testno == -4)
        prefix = QStringLiteral("Diagnostic Test of ");
    else if (testno == -5)
        prefix = QStringLiteral("Time Test of ");
    else if (testno == -3)
        prefix = QStringLiteral("Quiz of ");
    else if (testno == -2)
        prefix = QStringLiteral("Final Test of ");
    else if (testno < 0)
        prefix = QStringLiteral("CAT Test of ");
    else
        prefix = QStringLiteral("Test ") + QChar(char16_t(64 + testno)) + QStringLiteral(" of ");
    const clsPaper &paper = gclsPaper();
    setWindowTitle(paper.brand + QStringLiteral(" - ") + prefix + paper.caption);
    if (screens)
        screens->showOptions();
}

void main_mdi::m_ramdomtest_Click()
{
    TestScreens *screens = testScreens();
    if (!screens || !packageHasQuestions())
        return;
    screens->unloadOptions();
    // Modal; the dialog starts its own test.
    screens->showCreateATest();
}

bool main_mdi::itemAvailable(const QString &controlName) const
{
    return gclsMenu().ismenuavailable(controlName);
}

void main_mdi::navigateItem(const QString &direction)
{
    // The content review takes the move first once the program has it; then
    // the study notes, the presentation, and otherwise the test window.
    if (isReviewOpen()) {
        if (ReviewScreens *review = reviewScreens())
            review->navigateReview(direction);
        return;
    }
    StudyScreens *study = studyScreens();
    if (isNotesOpen()) {
        if (study)
            study->navigateNotes(direction);
        return;
    }
    if (isPresentationOpen()) {
        if (study)
            study->navigatePresentation(direction);
        return;
    }
    if (TestScreens *screens = testScreens())
        screens->moverecord(direction);
}

void main_mdi::m_first_Click()
{
    if (itemAvailable(QStringLiteral("m_first")))
        navigateItem(QStringLiteral("f"));
}

void main_mdi::m_previous_Click()
{
    if (itemAvailable(QStringLiteral("m_previous")))
        navigateItem(QStringLiteral("p"));
}

void main_mdi::m_next_Click()
{
    if (itemAvailable(QStringLiteral("m_next")))
        navigateItem(QStringLiteral("n"));
}

void main_mdi::m_last_Click()
{
    if (itemAvailable(QStringLiteral("m_last")))
        navigateItem(QStringLiteral("l"));
}

void main_mdi::m_itemreview_Click()
{
    if (!itemAvailable(QStringLiteral("m_itemreview")))
        return;
    TestScreens *screens = testScreens();
    if (!screens)
        return;
    const clsSession &session = gclsSession();
    // An adaptive test or a quiz has no item review: it ends.
    if ((session.sessionTestType == -1 || session.sessionTestType == -3) && session.testMode)
        screens->result_b_Click();
    else
        screens->showItemReview();
}

void main_mdi::m_learnnow_Click()
{
    if (!itemAvailable(QStringLiteral("m_learnnow")))
        return;
    if (TestScreens *screens = testScreens())
        screens->learnnow();
}

void main_mdi::m_exhibit_Click()
{
    if (!itemAvailable(QStringLiteral("m_exhibit")))
        return;
    if (TestScreens *screens = testScreens())
        screens->showExhibit();
}

void main_mdi::m_pause_Click()
{
    if (!itemAvailable(QStringLiteral("m_pause")))
        return;
    if (TestScreens *screens = testScreens())
        screens->pause();
}

bool main_mdi::showPracticeTest()
{
    TestScreens *screens = testScreens();
    if (!screens)
        return false;
    screens->openTestOnCurrentSession();
    return true;
}

void main_mdi::m_result_Click()
{
    TestScreens *screens = testScreens();
    if (!screens)
        return;
    if (currentScreen() == QLatin1String("result")) {
        // Back to the question being reviewed.
        screens->hideResult();
        screens->moverecord(QString());
        screens->showTestWindow();
    } else if (currentScreen() == QLatin1String("studynotesreview")) {
        screens->reloadResult();
        screens->result_b_Click();
    } else {
        screens->result_b_Click();
    }
}

void main_mdi::m_selectpaper_Click()
{
    if (MdiChild *catalog = catalogWindow())
        catalog->showInFront();
}

void main_mdi::updateQuizmill()
{
    if (CatalogScreens *screens = catalogScreens())
        screens->showDownloadManager(QStringLiteral("OrvantaQuizmillUpdate"), QStringLiteral("QM"));
}

void main_mdi::updateDrillpack()
{
    const clsPaper &paper = gclsPaper();
    if (!paper.isConnected || paper.Drillpack_Code.isEmpty())
        return;
    if (CatalogScreens *screens = catalogScreens())
        screens->showDownloadManager(paper.Drillpack_Code, QStringLiteral("DP"));
}

void main_mdi::showchanges()
{
    TestScreens *tests = testScreens();
    const QString screen = currentScreen();
    if (screen == QLatin1String("result")) {
        focusPage(QStringLiteral("result"));
    } else if (screen == QLatin1String("test")) {
        gclsMenu().setCommentMenu(gclsOptions().testcomment != 0, true);
        focusPage(QStringLiteral("testscreen"));
    } else if (screen == QLatin1String("review")) {
        focusPage(QStringLiteral("testscreen"));
    } else if (screen == QLatin1String("performance") || screen == QLatin1String("readiness")) {
        focusPage(QStringLiteral("performance"));
    } else if (m_active && m_active->objectName() == QLatin1String("w_help")) {
        if (tests)
            tests->reloadOptions();
    } else if (isNotesOpen()) {
        focusPage(QStringLiteral("studynotes"));
    } else if (CatalogScreens *screens = catalogScreens()) {
        screens->loadcover();
    }
}

void main_mdi::focusPage(const QString &formName)
{
    if (wb *page = pageOf(m_forms.find(formName))) {
        page->setfocus();
        page->focusElement(PageRef::body());
    }
}

void main_mdi::m_printersetup_Click()
{
    printpage();
}

QString main_mdi::printableForm() const
{
    const QString screen = currentScreen();
    if (isReviewOpen())
        return QStringLiteral("frm_review");
    if (isNotesOpen())
        return QStringLiteral("studynotes");
    if (isPresentationOpen())
        return QStringLiteral("frm_PPT");
    if (screen == QLatin1String("result"))
        return QStringLiteral("result");
    if (screen == QLatin1String("test") || screen == QLatin1String("review"))
        return QStringLiteral("testscreen");
    if (screen == QLatin1String("performance") || screen == QLatin1String("readiness"))
        return QStringLiteral("performance");
    return QString();
}

void main_mdi::printpage()
{
    // Qt's print dialog has no page footer of a browser to clear: no
    // setting of another program is touched.
    const QString form = printableForm();
    if (form.isEmpty())
        return;
    if (wb *page = pageOf(m_forms.find(form)))
        page->ExecWB(6, 0);
}

void main_mdi::m_printtestpaper_Click()
{
    if (TestScreens *tests = testScreens())
        tests->showPrintDialog();
}

void main_mdi::m_options_Click()
{
    PageDialog::showModal(new global_opt(this));
}

void main_mdi::showSocialSettings()
{
    PageDialog::showModal(new Social(this));
}

void main_mdi::m_exit_Click()
{
    close();
}

void main_mdi::m_close_Click()
{
    // Over the exit page Close is the screen behind's (End Test in a test):
    // the page goes as its Keep studying takes it, and Close acts on that
    // screen as with nothing over it. A test is never closed unasked.
    if (auto *exitPage = qobject_cast<w_exit *>(ActiveForm()))
        exitPage->cancelExit();
    if (m_forms.count() < 2) {
        m_exit_Click();
        return;
    }
    if (currentScreen() == QLatin1String("test")) {
        if (TestScreens *screens = testScreens())
            screens->showItemReview();
        return;
    }
    if (isPresentationOpen()) {
        m_forms.unload(m_forms.find(QStringLiteral("frm_PPT")));
        isPresentationOpen() = false;
    }
    closeAllForms();
    m_home_Click();
}

void main_mdi::m_about_Click()
{
    PageDialog::showModal(new About(this));
}

void main_mdi::m_keyboard_Click()
{
    StudyScreens *study = studyScreens();
    if (isNotesOpen() && study) {
        study->showNotesShortHelp();
        return;
    }
    if (isPresentationOpen() && study) {
        study->showPresentationShortHelp();
        return;
    }
    QWidget *screen = nullptr;
    if (isReviewOpen())
        screen = m_forms.find(QStringLiteral("frm_review"));
    else if (currentScreen() == QLatin1String("test") || currentScreen() == QLatin1String("review"))
        screen = m_forms.find(QStringLiteral("testscreen"));
    if (screen)
        QMetaObject::invokeMethod(screen, "showShortHelp");
}

void main_mdi::m_orvanta_Click()
{
    QString address = siteURL();
    const QString brand = gclsPaper().brand_url;
    if (!brand.isEmpty())
        address = brand.contains(QLatin1String("://")) ? brand : QStringLiteral("http://") + brand;
    openLink(address, true);
}

void main_mdi::m_diagnose_Click()
{
    if (DiagnoseScreens *screens = diagnoseScreens())
        screens->showDiagnose(this);
}

void main_mdi::m_order_Click()
{
    buy_Drillpack();
}

void main_mdi::buy_Drillpack()
{
    const clsRegistry::Table installed =
        gclsRegistry().GetAllRegSettings(QStringLiteral("Software"), QStringLiteral("Orvanta/Database"));
    QStringList codes;
    for (const QStringList &row : installed) {
        const QString code = row.value(0);
        if (!code.isEmpty())
            codes.append(codes.isEmpty() ? code : code.trimmed());
    }
    openBuyPage(codes.join(QLatin1Char(',')));
}

void main_mdi::openBuyPage(const QString &codes)
{
    const QString buy = QString::fromUtf8(QUrl::toPercentEncoding(codes));
    const QString buyUrl = gclsPaper().buy_url;
    const QString link = buyUrl.isEmpty() ? QStringLiteral("cart/createacollection.php?buy=") + buy
                                          : buyUrl + QStringLiteral("?buy=") + buy;
    openLink(link, true);
}

void main_mdi::showExitPage()
{
    if (w_exit *page = exitWindow())
        page->showInFront();
}

// ---- shutdown ---------------------------------------------------------------

void main_mdi::upgradeQuizmill(const QString &path)
{
    engineUpgradePending() = true;
    installerPath = path;
    close();
}

bool main_mdi::MDIForm_QueryUnload()
{
    bool cancel = false;
    if (engineUpgradePending()) {
        cancel = false;
    } else if (!isBlank(gclsPaper().more)) {
        if (currentScreen() != QLatin1String("exit") && !shouldexit)
            showExitPage();
        else
            shouldexit = true;
        cancel = !shouldexit;
    } else {
        const qint16 answer = gclsMessage().showMessage(1007, QStringLiteral("Exit"));
        cancel = answer != platform::IDYES;
    }
    if (cancel)
        return true;
    unloadAllForms();
    if (engineUpgradePending()) {
        // The update starts as a process of its own, after the windows, and
        // only while its signature still holds with a key trusted for the
        // site in force now (it may have changed since the download); a
        // failure ends the program all the same.
        const QString name = QFileInfo(installerPath).fileName();
        if (verifyDownload(installerPath, name, QStringLiteral("qm")) == platform::signing::Verdict::Good)
            platform::startProgram(installerPath);
    }
    return false;
}

void main_mdi::unloadAllForms()
{
    const QList<QWidget *> loaded = m_forms.forms();
    for (auto it = loaded.crbegin(); it != loaded.crend(); ++it) {
        if (*it != this)
            m_forms.unload(*it);
    }
}

void main_mdi::MDIForm_Unload()
{
    clsDB &content = gclsContentDB();
    if (content.wks)
        content.CloseDatabase();
}

void main_mdi::closeEvent(QCloseEvent *event)
{
    if (m_closed) {
        event->accept();
        return;
    }
    if (m_closing) {
        event->ignore();
        return;
    }
    m_closing = true;
    const bool keepRunning = MDIForm_QueryUnload();
    m_closing = false;
    if (keepRunning) {
        event->ignore();
        return;
    }
    m_closed = true;
    saveMainWindowPlacement(normalGeometry());
    m_forms.forget(this);
    MDIForm_Unload();
    event->accept();
}

void main_mdi::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    MDIForm_Resize();
}

void main_mdi::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_framePlaced || isMaximized() || isFullScreen() || !screen())
        return;
    m_framePlaced = true;
    // The frame is known once the window shows: it has to fit on the screen too.
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    const QRect fitted = fitInside(outer, screen()->availableGeometry());
    if (fitted != outer)
        setGeometry(fitted.marginsRemoved(frame));
}

void main_mdi::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !isMinimized())
        MDIForm_Resize();
}

bool main_mdi::eventFilter(QObject *watched, QEvent *event)
{
    // The strip showing or hiding changes the client area: the screens follow.
    if (watched == m_client && event->type() == QEvent::Resize)
        MDIForm_Resize();
    // Esc closes a menu of the bar and would leave the bar holding the keys
    // with its title lit: the keys go back to the screen in front at once.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        auto *menu = qobject_cast<QMenu *>(watched);
        if (menu && menuBar()->actions().contains(menu->menuAction()))
            QTimer::singleShot(0, this, [this] { leaveMenuBar(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- MenuHost ---------------------------------------------------------------

QAction *main_mdi::menuControl(const QString &name) const
{
    return m_menus->control(name);
}

QAction *main_mdi::toolbarButton(const QString &key) const
{
    return m_menus->button(key);
}

void main_mdi::setToolbarStripVisible(bool visible)
{
    tb->setVisible(visible);
    if (visible)
        setToolbarSize();
}

void main_mdi::setStatusText(int panel, const QString &text)
{
    if (QLabel *label = statusPanel(panel))
        label->setText(text);
}
