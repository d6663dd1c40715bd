/*
 * Builds the main window's menu bar and navigation toolbar from two static tables and then serves
 * lookups on them. The constructor runs buildMenus and buildToolbar; each walks its table in
 * order, creates one action per row and files it under its lower-cased name, which is why the
 * lookups lower-case their argument too. Menu controls and toolbar buttons live in separate
 * hashes, so a toolbar key is looked up with button() and a menu name with control(). Enabled
 * states are written through setControlEnabled, which leaves a copy on the action for
 * isControlEnabled to read while the action is hidden.
 */
#include "shell/mainmenus.h"

#include "shell/toolbaricons.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

// One row of the menu tree: control name, caption ("-" a separator),
// shortcut, and the state at load.
struct ItemDef {
    const char *name;
    const char *caption;
    const char *shortcut;
    bool visible;
    bool enabled;
};

struct MenuDef {
    const char *name;
    const char *caption;
    QList<ItemDef> items;
};

// These fill the last two fields of an ItemDef row, visible first and enabled second, so "V, D" is
// an item that shows greyed out and "H, E" one that is hidden but counts as enabled.
constexpr bool V = true;
constexpr bool H = false; // hidden
constexpr bool E = true;
constexpr bool D = false; // disabled

// Builds the rows of the Tests menu in code because the middle ones follow a pattern: 6 fixed
// rows, 14 lettered tests and 4 closing rows make 24.
QList<ItemDef> testItems()
{
    QList<ItemDef> items = {
        {"m_diagnostictest", "&Diagnostic Test", "", V, E},
        {"m_51", "-", "", V, E},
        {"m_timetest", "Fixed time test", "", V, E},
        {"m_57", "-", "", V, E},
        {"m_ramdomtest", "&Create a Test...", "", V, E},
        {"m_50", "-", "", V, E},
    };
    // names and captions are parallel arrays: the same index must mean the same test in both, and
    // the loop bound of 14 must match their length.
    static const char *const names[] = {"m_testa", "m_testb", "m_testc", "m_testd", "m_teste", "m_testf", "m_testg",
                                        "m_testh", "m_testi", "m_testj", "m_testk", "m_testl", "m_testm", "m_testn"};
    static const char *const captions[] = {"Test &A", "Test &B", "Test &C", "Test &D", "Test &E", "Test &F", "Test &G",
                                           "Test &H", "Test &I", "Test &J", "Test &K", "Test &L", "Test &M", "Test &N"};
    // Index 0 gives m_testa with "Test &A" and index 13 gives m_testn with "Test &N". They start
    // hidden and disabled, so making one usable takes both a show and an enable.
    for (int i = 0; i < 14; ++i)
        items.append({names[i], captions[i], "", H, D});
    items.append({"m_adpativsep", "-", "", V, E});
    items.append({"m_cat", "&Adaptive Test", "", V, D});
    items.append({"m_finaltestsep", "-", "", H, E});
    items.append({"m_finaltest", "&Final Test", "", H, D});
    return items;
}

// The tree is a function-local static, built on the first call and shared afterwards, so callers
// may keep the reference. Its rows hold bare pointers, which is fine for string literals; text
// built at run time would have to outlive the tree.
const QList<MenuDef> &menuTree()
{
    // Row order is the order on screen and in controlNames(). Separators carry names of their own
    // so that each can be shown or hidden along with the items around it. In captions a single &
    // marks the mnemonic letter, while && shows a literal ampersand, as in "Rating && Feedback".
    static const QList<MenuDef> tree = {
        {"m_file",
         "&Drillpacks",
         {
             {"m_selectpaper", "&Open", "Ctrl+O", V, E},
             {"m_31", "-", "", V, E},
             {"m_updateDrillpack", "Update Drillpack", "", V, E},
             {"m_diagnose", "Dia&gnose", "", H, D},
             {"m21", "-", "", V, E},
             {"m_profile", "Pro&file...", "", V, E},
             {"m_options", "P&references...", "", V, E},
             {"m_10", "-", "", V, E},
             {"m_printersetup", "&Print...", "Ctrl+P", V, D},
             {"m_printtestpaper", "Print Test Paper", "", H, D},
             {"m_3", "-", "", V, E},
             {"m_close", "&Close", "Ctrl+F4", V, D},
             {"m_exit", "E&xit", "Ctrl+X", V, E},
         }},
        {"m_test", "&Tests", testItems()},
        {"m_qandf",
         "Quiz",
         {
             {"m_quiz", "&Quiz", "", V, E},
             {"m_flashcard", "Flash Card", "", V, E},
         }},
        {"m_notes",
         "&Notes",
         {
             {"m_notesobjectives", "Exam &Objectives", "", V, E},
             {"m_studynotes", "&Study Notes", "", V, E},
             {"m_notesall", "Objectives &with Notes", "", V, E},
             {"m_studyguidesep", "-", "", H, E},
             {"m_presentation", "Presentation", "", H, E},
             {"m_studyguide", "Study &Guide", "", H, D},
             {"m61", "-", "", V, E},
             {"m_questions", "&Related Questions", "Ctrl+Q", V, D},
         }},
        {"m_articlesmain",
         "Articles",
         {
             {"m_studytips", "Study Tips", "", V, E},
             {"m_howto", "How to", "", V, E},
             {"m_articles", "Articles", "", V, E},
             {"m_glossary", "Gloassary", "", H, E},
             {"m_keyterms", "Key Terms", "", H, E},
             {"m_handson", "Hands On", "", H, E},
             {"m_online_ref", "Online References", "", H, E},
             {"m_additional_recommendation", "Additional Learning", "", H, E},
             {"m_videos", "Videos", "", H, E},
         }},
        {"m_page",
         "&Items",
         {
             {"m_first", "&First", "F4", V, D},
             {"m_previous", "&Prior", "F6", V, D},
             {"m_next", "&Next", "F7", V, D},
             {"m_last", "&Last", "F8", V, D},
             {"m_7", "-", "", V, E},
             {"m_exhibit", "&Exhibit", "F11", V, D},
             {"m22", "-", "", V, E},
             {"m_pause", "Pa&use", "F2", V, D},
             {"m23", "-", "", V, E},
             {"m_mycomment", "&My Notes", "Ctrl+M", V, D},
             {"m_feedback", "Rating && Feedback", "", V, D},
             {"m_parlwise", "Parlwise", "", V, D},
             {"m_tag", "Tags", "", V, D},
             {"m_itemreview", "&Item Review...", "F9", V, D},
             {"m_learnnow", "&Learn", "F3", V, D},
             {"m_result", "&Result", "F12", V, D},
             {"m_sep_index", "-", "", V, E},
             {"m_index", "Notes and Articles Index ", "", V, E},
         }},
        {"m_report",
         "&Reports",
         {
             {"m_performance", "&Test History", "", V, E},
             {"m_objectivereadiness", "&Objective Readiness", "", V, E},
             {"m_testreadiness", "T&est Readiness", "", V, E},
         }},
        {"m_help",
         "&Help",
         {
             {"m_contents", "&Contents", "F1", V, E},
             {"m_12", "-", "", H, E},
             {"m_howorder", "&Benefits of Buying", "Ctrl+B", H, E},
             {"m_17", "-", "", V, E},
             {"m_orvanta", "Orvanta on the &Web", "", V, E},
             {"m_tour", "Quizmill &Tour", "", V, E},
             {"m_67", "-", "", V, E},
             {"m_survey", "&Survey", "", V, E},
             {"m_faq", "&FAQ", "", V, E},
             {"m_bug", "&Customer Support", "", V, E},
             {"m_review", "Review - Help us Improve", "", V, E},
             {"m_35", "-", "", V, E},
             {"m_about", "&About", "", V, E},
         }},
    };
    return tree;
}

// caption, key, tooltip, picture; an empty caption is the separator.
struct ButtonDef {
    const char *caption;
    const char *key;
    const char *tooltip;
    const char *picture;
};

// The key identifies a button, not the caption: two rows are captioned "Review", with the keys
// review and treview. Keys must stay unique without regard to case, since buildToolbar files the
// buttons by lower-cased key.
const QList<ButtonDef> &buttonTable()
{
    static const QList<ButtonDef> table = {
        {"Help", "help", "Keyboard Help and Shortcut", "help"},
        {"Print", "print", "", "print"},
        {"Feedback", "feedback", "", "feedback"},
        {"Start", "start", "Start review", "starttest"},
        {"Parlwise", "parlwise", "Discuss this with other user", "parlwise"},
        {"Tag", "tag", "Add tags", "tag"},
        {"My Notes", "write", "Add/Edit My Notes", "mynotes"},
        {"Review", "review", "Review Questions", "review"},
        {"Index", "index", "Show Notes Index", "notesindex"},
        {"Learn", "learnnow", "Learn Now", "learn"},
        {"Pause", "pause", "Pause the Test", "pause"},
        {"", "sep1", "", ""},
        {"First", "first", "Go To First Item", "first"},
        {"Prior", "previous", "Go To Previous Item", "prior"},
        {"Next", "next", "Go To Next Item", "next"},
        {"Last", "last", "Go To Last Item", "last"},
        {"Exhibit", "exhibit", "View Exhibit", "exhibit"},
        {"Questions", "questions", "Show related questions", "question"},
        {"Open", "open", "Open another Drillpack", ""},
        {"Result", "result", "Show Result", "result"},
        {"Review", "treview", "Show test review", "itemreview"},
        {"Notes", "notes", "Go back to Study Notes", "notes"},
        {"Start Test", "test", "Start Test", "starttest"},
        {"    Close    ", "close", "End Test", "close"},
    };
    return table;
}

// Name of the dynamic property that holds the last requested enabled state; setter and getter must
// use the same one.
const char kEnabled[] = "quizmillEnabled";

} // namespace

// Code that changes the enabled state of a control that may be hidden should come through here. A
// plain setEnabled() would leave the stored property stale, and isControlEnabled would return the
// old value while the control is hidden.
void setControlEnabled(QAction *control, bool enabled)
{
    if (!control)
        return;
    control->setProperty(kEnabled, enabled);
    control->setEnabled(enabled);
}

// A visible control answers for itself, so a direct setEnabled() on it still counts. For a hidden
// one the stored value decides: m_howorder loads as "H, E", so Qt calls it disabled while this
// returns true. Without a stored value Qt's own state is returned, and null gives false.
bool isControlEnabled(const QAction *control)
{
    if (!control)
        return false;
    if (control->isVisible())
        return control->isEnabled();
    const QVariant stored = control->property(kEnabled);
    return stored.isValid() ? stored.toBool() : control->isEnabled();
}

// The widgets are children of parent, and this object keeps plain pointers to them without
// deleting them. Its lookups are therefore good only as long as those widgets live.
MainMenus::MainMenus(QWidget *parent)
{
    buildMenus(parent);
    buildToolbar(parent);
}

void MainMenus::buildMenus(QWidget *parent)
{
    m_menuBar = new QMenuBar(parent);
    m_menuBar->setObjectName(QStringLiteral("menubar"));
    for (const MenuDef &def : menuTree()) {
        const QString menuName = QString::fromLatin1(def.name);
        auto *menu = new QMenu(QString::fromLatin1(def.caption), m_menuBar);
        menu->setObjectName(menuName);
        menu->setToolTipsVisible(false);
        QAction *menuAction = m_menuBar->addMenu(menu);
        // The menu and its action share one name. The action goes into m_controls, so a whole menu
        // can be hidden or disabled like an item, and the QMenu itself goes into m_menus for
        // topMenu().
        menuAction->setObjectName(menuName);
        m_controls.insert(menuName.toLower(), menuAction);
        m_menus.insert(menuName.toLower(), menu);
        m_controlNames.append(menuName);
        for (const ItemDef &item : def.items) {
            const QString name = QString::fromLatin1(item.name);
            const QString caption = QString::fromLatin1(item.caption);
            QAction *action = nullptr;
            // A separator is an action as well, so it takes the same path below as an item: name,
            // state and registration.
            if (caption == QLatin1String("-")) {
                action = menu->addSeparator();
            } else {
                action = menu->addAction(caption);
                const QString keys = QString::fromLatin1(item.shortcut);
                if (!keys.isEmpty()) {
                    // Shown in the menu only: the keys are dispatched from the
                    // pages, where the gates of the key table apply.
                    action->setShortcut(QKeySequence(keys));
                    action->setShortcutContext(Qt::WidgetShortcut);
                }
            }
            action->setObjectName(name);
            // For an "H, E" row the property is set to true here and survives the hiding on the
            // next line, after which action->isEnabled() is false.
            setControlEnabled(action, item.enabled);
            action->setVisible(item.visible);
            // The hash key is lower case, m_updatedrillpack for instance, while controlNames()
            // keeps the spelling of the table. Names must be unique over the whole tree, menus
            // included, because a second insert under the same key would replace the first action.
            m_controls.insert(name.toLower(), action);
            m_controlNames.append(name);
        }
    }
    // The Buy command stands in the bar without a menu of its own.
    QAction *order = m_menuBar->addAction(QStringLiteral("&Buy"));
    order->setObjectName(QStringLiteral("m_order"));
    m_controls.insert(QStringLiteral("m_order"), order);
    m_controlNames.append(QStringLiteral("m_order"));
}

void MainMenus::buildToolbar(QWidget *parent)
{
    m_toolbar = new QToolBar(parent);
    m_toolbar->setObjectName(QStringLiteral("Toolbarnav"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setIconSize(QSize(24, 24));
    for (const ButtonDef &def : buttonTable()) {
        const QString key = QString::fromLatin1(def.key);
        QAction *button = nullptr;
        // The separator gets a key and a place in m_buttons like the real buttons, so code that
        // walks buttons() meets it too.
        if (QByteArray(def.caption).isEmpty()) {
            button = m_toolbar->addSeparator();
        } else {
            button = m_toolbar->addAction(QString::fromLatin1(def.caption));
            button->setToolTip(QString::fromLatin1(def.tooltip));
            const QIcon icon = toolbarIcon(QString::fromLatin1(def.picture));
            // With a null icon the button keeps only its text.
            if (!icon.isNull())
                button->setIcon(icon);
        }
        button->setObjectName(key);
        // keyOf() reads the key back from this data, in the spelling of the table.
        button->setData(key);
        m_buttonByKey.insert(key.toLower(), button);
        m_buttons.append(button);
    }
}

// value() with a default does not insert, so asking for an unknown name leaves the hash as it was.
QAction *MainMenus::control(const QString &name) const
{
    return m_controls.value(name.toLower(), nullptr);
}

QAction *MainMenus::button(const QString &key) const
{
    return m_buttonByKey.value(key.toLower(), nullptr);
}

QString MainMenus::keyOf(const QAction *button) const
{
    // Membership is checked before the data is read, because an action from elsewhere may carry
    // data that is no toolbar key. The const_cast only matches the list's element type; nothing is
    // changed through it.
    if (!button || !m_buttons.contains(const_cast<QAction *>(button)))
        return QString();
    return button->data().toString();
}

// Takes the same names as control() does for top-level menus, but returns the QMenu rather than
// its action.
QMenu *MainMenus::topMenu(const QString &name) const
{
    return m_menus.value(name.toLower(), nullptr);
}
