#pragma once
// The menu-state manager: shows, enables and captions the main window's menu
// items and toolbar buttons for the open package and for each screen. It keeps
// no state of its own: everything lives in the controls. A name that matches
// no control is ignored.

#include <QString>

class MenuHost;

class clsMenu
{
public:
    // While one lives, the writes are collected and made when the last one
    // ends, each control taking only its final state (reads see the
    // collected values meanwhile).
    class Batch
    {
    public:
        Batch();
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;
    };

    // The controls it works on; without a host every write is skipped.
    static void setHost(MenuHost *host);
    static MenuHost *host();
    // Tests and reports live in the user database: while it cannot be used,
    // testsenable and reportsenable turn their items off whatever they are
    // asked. Usable until the start-up says otherwise.
    static void setUserDatabaseUsable(bool usable);
    static bool userDatabaseUsable();
    // A command of those two groups (by control name, any letter case).
    static bool needsUserDatabase(const QString &name);

    // The package state (everything off without an open package).
    void resetMenus();
    // The neutral close state.
    void resetClose();

    // Accessors by control name, among the menu items and menus only.
    void menuenable(const QString &name, bool enable);
    void menuvisible(const QString &name, bool enable);
    bool ismenuenable(const QString &name) const;
    void menucaption(const QString &name, const QString &caption);
    QString getmenucaption(const QString &name) const;
    // Visible and enabled, the gate of the item commands.
    bool ismenuavailable(const QString &name) const;

    // Toolbar buttons by key.
    void buttonvisible(const QString &key, bool visible);
    void buttonenable(const QString &key, bool enable);
    void buttoncaption(const QString &key, const QString &caption);
    void buttontooltip(const QString &key, const QString &tooltip);

    // Group switches: Enabled of a fixed list of items.
    void itemsenable(bool enable);
    // Off as well, whatever it is asked, while the open package has no
    // question to test.
    void testsenable(bool enable);
    void notesenable(bool enable);
    void reportsenable(bool enable);
    void drillpackselectoptionenable(bool enable);
    void disableMenu();

    // Screen states.
    void setNotesMenu(int moduleType);
    void setReviewMenu(int typ);
    void setNavVisible(bool enable);
    void setTagMenu(bool enable);
    void setParlwiseMenu(bool enable);
    void setFeedbackMenu(bool enable);
    void setCommentMenu(bool enable, bool vis);
    void setResultMenu();
    void setPerformanceMenu();
    void setPPTMenu(bool enable);
    void setReadinessMenu();
    void relatedQuestionsMenu(int totalq);

    // Test-screen states.
    // First, Prior, Next and Last for a position: -2 or less forward only,
    // -1 the first item, 0 the only item, 1 the last item, 2 any other.
    void setNavigationMenu(qint16 pos);
    void setExhibitMenu(bool enable);
    void setItemReviewMenu(bool enable);
    void setPauseMenu(bool enable);
    // Switches the learn/test toggle; true when the question now shows its answer.
    bool toggleLearnMode();
    void showTestNavigation(bool vis);
    // The whole state of the test window, for test or review mode as the
    // current session says; sets currentScreen to "test" or "review".
    void setTestMenu();

private:
    void setPackageMenus();
    void setCloseMenu(const QString &shortName, const QString &longName);
    void hideAllButtons();
    void sizeToolbar();
    void showStrip();
};

clsMenu &gclsMenu();
void resetGclsMenu();
