#pragma once
// The Create a Test dialog: five source lists (chapters, past sessions,
// study notes, case studies, categories) under one tab strip, the question
// pool beside them, the count, time and passing-score boxes with their
// scroll bars, test or learn mode, "None of the above", and Generate Test,
// which draws the custom test from the pool and writes its session. What the
// lists hold and how the pool and the settings behave is sessions/customtest;
// this is the window around it.

#include "sessions/customtest.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QScrollBar>

class ListRowsModel;
class PoolModel;
class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeView;

// A setting's scroll bar whose top end is its highest value: the up arrow
// raises the value, the down arrow lowers it.
class SettingBar : public QScrollBar {
    Q_OBJECT
public:
    SettingBar(int high, int step, QWidget *parent = nullptr);
    int settingValue() const { return -value(); }
    void setSettingValue(int v) { setValue(-v); }
    int high() const { return -minimum(); }

Q_SIGNALS:
    void settingChanged(int value);
};

class createatest : public QDialog {
    Q_OBJECT
public:
    // owner: the main window, whose caption Cancel restores.
    explicit createatest(QWidget *owner = nullptr);
    ~createatest() override;

    // The session Generate Test made; 0 while none.
    qint32 createdSession() const { return m_createdSession; }

    // ---- controls (named as in the window's design) -------------------------
    QTabWidget *TabStrip1 = nullptr;
    QTreeView *lv_chapter = nullptr;
    QTreeView *lv_testhistory = nullptr;
    QTreeView *lv_studynotes = nullptr;
    QTreeView *lv_casestudy = nullptr;
    QTreeView *lv_category = nullptr;
    QTabWidget *TabStrip2 = nullptr;
    QTreeView *lv_question = nullptr;
    QPushButton *Command1 = nullptr;
    QLabel *lb_helpline = nullptr;
    QGroupBox *f_Critaria = nullptr;
    QRadioButton *rb_all = nullptr;
    QRadioButton *rb_wrong = nullptr;
    QPushButton *cb_remove = nullptr;
    QGroupBox *changeoption = nullptr;
    QLabel *topic_ques = nullptr;
    QLineEdit *tot_ques = nullptr;
    QLineEdit *tot_time = nullptr;
    QLineEdit *pass_score = nullptr;
    SettingBar *VScroll1 = nullptr;
    SettingBar *VScroll2 = nullptr;
    SettingBar *VScroll3 = nullptr;
    QRadioButton *rb_test = nullptr;
    QRadioButton *rb_learn = nullptr;
    QCheckBox *cb_none = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QLabel *messagebox = nullptr;
    QPushButton *cb_Help = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
    QMenu *m_popup = nullptr;
    QAction *m_select = nullptr;
    QAction *m_unselect = nullptr;
    QAction *m_remove = nullptr;
    QAction *m_add = nullptr;

    // The model behind a list view (the pool's is pool()).
    ListRowsModel *model(QTreeView *list) const;
    PoolModel *pool() const { return m_pool; }
    const CustomTestSources &sources() const { return m_sources; }
    bool countEdited() const { return m_countEdited; }
    // The key of the selected tab: chapter, history, notes, casestudy, tagged.
    QString selectedTabKey() const;
    // The source list of a tab key (null for an unknown key).
    QTreeView *sourceList(const QString &tabKey) const;

    // ---- commands -----------------------------------------------------------
    void TabStrip1_Click();
    // A click on a column header of a list (the category list is not sorted).
    void ColumnClick(QTreeView *list, int column);
    // The popup menu of a list: only for the right button; pos inside the list.
    void showListPopup(QTreeView *list, bool addMode, Qt::MouseButton button, const QPoint &pos);
    void selectAllItems(bool selected);
    // Add Questions to the Pool: the selected rows of the visible source list.
    void Command1_Click();
    void cb_remove_Click();
    void ok_Click();
    void cancel_Click();
    void cb_Help_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildWindow();
    QTreeView *makeList(CustomTestList kind, const QString &name, bool sortable);
    void Form_Load();
    void setDefaultValues();
    void connectSetting(QLineEdit *box, SettingBar *bar);
    void showPoolCount();
    QList<int> selectedRows(QTreeView *list) const;

    CustomTestSources m_sources;
    PoolModel *m_pool = nullptr;
    QHash<QTreeView *, ListRowsModel *> m_models;
    QHash<QString, QTreeView *> m_listOfTab;
    QPointer<QWidget> m_owner;
    bool m_countEdited = false;
    qint32 m_createdSession = 0;
};

// The Create a Test command: shows a new dialog modally over owner and, when
// it made a session, opens the test-options window on it (the registered
// test screens). Returns the new session's id, 0 when none.
qint32 runCreateATest(QWidget *owner);
