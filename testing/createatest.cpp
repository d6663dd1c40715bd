/*
 * Runs the modal window in which the user gathers questions into a pool and generates a test from
 * them. Form_Load fills the source lists from m_sources; Command1_Click turns the rows selected in
 * the open tab into question ids for m_pool, and showPoolCount refreshes the counts after a
 * change. ok_Click hands the pool's ids and the settings to generateCustomTest and closes the
 * window only when a session comes back. runCreateATest shows the window and returns that
 * session's id, or 0. The widgets must exist before Form_Load runs, and tabs are found by key, not
 * by position.
 */
#include "testing/createatest.h"

#include "content/clspaper.h"
#include "core/clsmessage.h"
#include "core/clsoptions.h"
#include "core/utility.h"
#include "sessions/clssession.h"
#include "shell/testscreens.h"
#include "testing/listrowsmodel.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Window sizes are given in twips, 15 to the pixel.
constexpr int px(int twips) { return twips / 15; }

// The yellow of the add button and its help line, the red of the messages.
const char *const kYellow = "#fff6b3";
const char *const kYellowBorder = "#d8c65a";
const char *const kRed = "#b00000";

// The dialog's progress bar as the session store steps it.
class BarProgress : public SessionProgress {
public:
    // The bar is borrowed, not owned: ok_Click keeps this object on the stack for the length of
    // one generateCustomTest call.
    explicit BarProgress(QProgressBar *bar) : m_bar(bar) { }
    void setVisible(bool visible) override
    {
        m_bar->setVisible(visible);
        m_bar->repaint();
    }
    void setRange(int minimum, int maximum) override
    {
        m_bar->setRange(minimum, maximum);
        // A further attempt in the same window starts from the minimum again, and m_shown goes
        // back to 0 to match it.
        m_bar->setValue(minimum);
        m_shown = 0;
    }
    // The writes run without the event loop: the bar paints itself, once
    // per hundredth of the way.
    void step() override
    {
        m_bar->setValue(qMin(m_bar->value() + 1, m_bar->maximum()));
        // A range whose ends are equal would give a span of 0, so the division below uses at least
        // 1.
        const int span = qMax(1, m_bar->maximum() - m_bar->minimum());
        // Widened to 64 bits first, because multiplying by 100 would overflow an int beyond about
        // 21 million steps. With a range of 0 to 2500, step 24 still gives 0 and step 25 gives 1,
        // so the bar repaints 100 times instead of 2500.
        const int hundredths = int(qint64(m_bar->value() - m_bar->minimum()) * 100 / span);
        if (hundredths != m_shown) {
            m_shown = hundredths;
            m_bar->repaint();
        }
    }

private:
    QProgressBar *m_bar;
    int m_shown = 0;
};

} // namespace

// ---- SettingBar -----------------------------------------------------------------

SettingBar::SettingBar(int high, int step, QWidget *parent) : QScrollBar(Qt::Vertical, parent)
{
    // Held negated, so that the top end is the highest value.
    setRange(-high, 0);
    setSingleStep(step);
    setPageStep(step);
    // A click gives the bar the focus as the Tab key does; createatest::eventFilter takes the
    // focus on VScroll1 as a sign that the user now sets the question count.
    setFocusPolicy(Qt::StrongFocus);
    // Turns the raw value back into the setting. With high 360 and step 10, the upper arrow moves
    // the raw value from -60 to -70, and 70 is emitted.
    connect(this, &QScrollBar::valueChanged, this, [this](int v) { emit settingChanged(-v); });
}

// ---- the window ---------------------------------------------------------------------

createatest::createatest(QWidget *owner) : QDialog(owner), m_owner(owner)
{
    setObjectName(QStringLiteral("createatest"));
    buildWindow();
    // Needs the finished window: it removes tabs, fills the models and writes into the setting
    // boxes that buildWindow has just made.
    Form_Load();
}

createatest::~createatest() = default;

// Makes a list view together with its model. The model is a child of the dialog, while the view
// has no parent until the caller puts it into a tab widget, which takes it over. The model
// therefore outlives the removal of a tab.
QTreeView *createatest::makeList(CustomTestList kind, const QString &name, bool sortable)
{
    auto *view = new QTreeView;
    view->setObjectName(name);
    ListRowsModel *listModel = kind == CustomTestList::Pool ? new PoolModel(this) : new ListRowsModel(kind, this);
    // Adding, removing and counting all work on m_pool, so buildWindow must make the pool's list
    // before any of those commands can run.
    if (kind == CustomTestList::Pool)
        m_pool = static_cast<PoolModel *>(listModel);
    view->setModel(listModel);
    // model() looks a list up here, and eventFilter walks the same map to find out which list an
    // event belongs to.
    m_models.insert(view, listModel);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    // Lists of thousands of rows: no row is measured on its own.
    view->setUniformRowHeights(true);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setAllColumnsShowFocus(true);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAlternatingRowColors(true);
    // The view must not sort by itself: header clicks go to ColumnClick, which has the model sort
    // and then sets the arrow.
    view->setSortingEnabled(false);
    QHeaderView *header = view->header();
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->setSectionsClickable(sortable);
    header->setHighlightSections(false);
    if (sortable) {
        header->setSortIndicatorShown(true);
        // This only draws the arrow on the first column; no rows are sorted here.
        header->setSortIndicator(0, Qt::AscendingOrder);
        connect(header, &QHeaderView::sectionClicked, this, [this, view](int column) { ColumnClick(view, column); });
    }
    // The designed widths, or what a header needs with its sort arrow in
    // this font when that is more.
    const QList<ListColumn> &columns = listModel->columns();
    int width = 0;
    // A date and time in the user's format, with room for a wide day and hour.
    const int dateWidth =
        view->fontMetrics().horizontalAdvance(generalDateText(QDateTime(QDate(2000, 12, 28), QTime(22, 58, 58))))
        + view->style()->pixelMetric(QStyle::PM_HeaderMargin) * 2 + 8;
    for (int i = 0; i < columns.size(); ++i) {
        // Only a column headed exactly "Date" is widened for its contents; for the others 0 drops
        // out of the maximum below.
        const int needed = columns.at(i).header == QLatin1String("Date") ? dateWidth : 0;
        // The largest of three widths wins. A column designed at 1500 twips is 100 pixels; if its
        // header needs 80, it stays at 100, but a date text that needs 130 makes it 130.
        header->resizeSection(i, std::max({px(columns.at(i).widthTwips), header->sectionSizeHint(i), needed}));
        width += header->sectionSize(i);
    }
    // Leaves room for the vertical scroll bar and both frame edges, so the columns fit side by
    // side even when the list is long enough to scroll.
    view->setMinimumWidth(width + view->verticalScrollBar()->sizeHint().width() + 2 * view->frameWidth() + 2);
    // The first press of a double click has already selected the row, so Command1_Click finds it
    // in the selection. The pool is left out, since its rows are what the command produces.
    if (kind != CustomTestList::Pool)
        connect(view, &QAbstractItemView::doubleClicked, this, [this] { Command1_Click(); });
    // Both are watched because mouse events arrive at the viewport, while eventFilter takes the
    // menu key's event from the view itself.
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    return view;
}

void createatest::buildWindow()
{
    setWindowTitle(QStringLiteral("Create a Test"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setModal(true);

    auto *root = new QVBoxLayout(this);
    // The window always takes the size its layout asks for, so the minimum sizes given to the
    // lists below determine how large it gets.
    root->setSizeConstraint(QLayout::SetFixedSize);
    root->setContentsMargins(px(120), px(120), px(120), px(120));
    root->setSpacing(px(90));

    // The source lists and the pool.
    TabStrip1 = new QTabWidget;
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    lv_chapter = makeList(CustomTestList::Chapter, QStringLiteral("lv_chapter"), true);
    lv_testhistory = makeList(CustomTestList::History, QStringLiteral("lv_testhistory"), true);
    lv_studynotes = makeList(CustomTestList::Notes, QStringLiteral("lv_studynotes"), true);
    lv_casestudy = makeList(CustomTestList::CaseStudy, QStringLiteral("lv_casestudy"), true);
    // The tagged list is the one source list without sorting; ColumnClick and the popup menu in
    // eventFilter leave it out as well.
    lv_category = makeList(CustomTestList::Tagged, QStringLiteral("lv_category"), false);
    const struct {
        QTreeView *list;
        const char *caption;
        const char *key;
    } tabs[] = {{lv_chapter, "Chapter", "chapter"},
                {lv_testhistory, "Test History", "history"},
                {lv_studynotes, "Study Notes", "notes"},
                {lv_casestudy, "Case Study", "casestudy"},
                {lv_category, "Tagged", "tagged"}};
    for (const auto &tab : tabs) {
        const int index = TabStrip1->addTab(tab.list, QString::fromLatin1(tab.caption));
        // The key travels with the tab when others are removed. "tagged" starts at index 4 and
        // moves to 2 once Form_Load has taken away both the case study and the study notes tabs,
        // yet its key still leads to lv_category.
        TabStrip1->tabBar()->setTabData(index, QString::fromLatin1(tab.key));
        tab.list->setAccessibleName(QString::fromLatin1(tab.caption));
        m_listOfTab.insert(QString::fromLatin1(tab.key), tab.list);
    }
    // Keeps the width makeList worked out if that is more than the designed 481 pixels; the height
    // is at least 185.
    lv_chapter->setMinimumSize(qMax(lv_chapter->minimumWidth(), px(7215)), px(2775));

    TabStrip2 = new QTabWidget;
    TabStrip2->setObjectName(QStringLiteral("TabStrip2"));
    lv_question = makeList(CustomTestList::Pool, QStringLiteral("lv_question"), true);
    lv_question->setAccessibleName(QStringLiteral("Question Pool"));
    lv_question->setMinimumSize(qMax(lv_question->minimumWidth(), px(1575)), px(2775));
    TabStrip2->addTab(lv_question, QStringLiteral("Question Pool"));

    auto *lists = new QHBoxLayout;
    lists->setSpacing(px(60));
    lists->addWidget(TabStrip1, 1);
    lists->addWidget(TabStrip2);
    root->addLayout(lists);

    // Adding and removing.
    Command1 = new QPushButton(QStringLiteral("Add Questions to the Pool"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 3px;"
                                           " padding: 4px 12px; }"
                                           " QPushButton:hover { background: #ffef80; }"
                                           " QPushButton:pressed { background: #f2dc5a; }"
                                           " QPushButton:focus { border: 1px solid #3a6ea5; }")
                                .arg(QLatin1String(kYellow), QLatin1String(kYellowBorder)));
    lb_helpline =
        new QLabel(QStringLiteral("< Select a topic from above and click on 'Add Question to the Pool' button"));
    lb_helpline->setObjectName(QStringLiteral("lb_helpline"));
    lb_helpline->setStyleSheet(
        QStringLiteral("QLabel { background: %1; padding: 2px 6px; }").arg(QLatin1String(kYellow)));
    lb_helpline->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    f_Critaria = new QGroupBox(QStringLiteral("Add Questions"));
    f_Critaria->setObjectName(QStringLiteral("f_Critaria"));
    rb_all = new QRadioButton(QStringLiteral("All Questions"));
    rb_all->setObjectName(QStringLiteral("rb_all"));
    rb_wrong = new QRadioButton(QStringLiteral("Only Incorrectly Answered Questions"));
    rb_wrong->setObjectName(QStringLiteral("rb_wrong"));
    rb_all->setChecked(true);
    auto *criteria = new QHBoxLayout(f_Critaria);
    criteria->setContentsMargins(px(120), 0, px(120), px(30));
    criteria->addWidget(rb_all);
    criteria->addWidget(rb_wrong);
    criteria->addStretch();

    // The help line and the choice of the history tab share one place.
    auto *addHint = new QStackedWidget;
    auto *helpPage = new QWidget;
    auto *helpLayout = new QHBoxLayout(helpPage);
    helpLayout->setContentsMargins(0, 0, 0, 0);
    helpLayout->addWidget(lb_helpline, 0, Qt::AlignVCenter);
    helpLayout->addStretch();
    addHint->addWidget(helpPage);
    addHint->addWidget(f_Critaria);
    addHint->setMinimumWidth(px(4935));
    // TabStrip1_Click finds the stack by this name; under another name the help line and the
    // choice would no longer change places.
    addHint->setObjectName(QStringLiteral("addHint"));

    cb_remove = new QPushButton(QStringLiteral("Remove Questions"));
    cb_remove->setObjectName(QStringLiteral("cb_remove"));
    cb_remove->setMinimumWidth(px(1590));

    auto *adding = new QHBoxLayout;
    adding->setSpacing(px(90));
    adding->addWidget(Command1, 0, Qt::AlignVCenter);
    adding->addWidget(addHint, 1, Qt::AlignVCenter);
    adding->addWidget(cb_remove, 0, Qt::AlignVCenter);
    root->addLayout(adding);

    // The test's settings.
    changeoption = new QGroupBox(QStringLiteral("Test Preference"));
    changeoption->setObjectName(QStringLiteral("changeoption"));
    auto label = [](const char *name, const char *text) {
        auto *l = new QLabel(QString::fromLatin1(text));
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto box = [this](const char *name, int maxLength) {
        auto *b = new QLineEdit;
        b->setObjectName(QString::fromLatin1(name));
        // A maxLength of 0 sets no limit of its own; the passing score is made that way, while the
        // other two boxes take three characters.
        if (maxLength > 0)
            b->setMaxLength(maxLength);
        b->setAlignment(Qt::AlignRight);
        // Wide enough for four digits in the dialog's font, plus a little room for the frame and
        // margins.
        b->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 14);
        return b;
    };
    QLabel *Label6 = label("Label6", "Questions available in Pool:");
    topic_ques = label("topic_ques", "");
    topic_ques->setMinimumWidth(px(300));
    QLabel *Label7 = label("Label7", "Randomly Select:");
    tot_ques = box("tot_ques", 3);
    // The bar ends at 80, but the box takes three digits. A count of 120, typed or taken from the
    // pool, stays in the box while the bar keeps its place.
    VScroll1 = new SettingBar(80, 1);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    QLabel *Label8 = label("Label8", "Test Duration in Minutes:");
    tot_time = box("tot_time", 3);
    VScroll2 = new SettingBar(360, 10);
    VScroll2->setObjectName(QStringLiteral("VScroll2"));
    QLabel *Label11 = label("Label11", "Passing Score:");
    pass_score = box("pass_score", 0);
    VScroll3 = new SettingBar(990, 10);
    VScroll3->setObjectName(QStringLiteral("VScroll3"));
    const struct {
        QLabel *label;
        QLineEdit *box;
        SettingBar *bar;
    } settings[] = {{Label7, tot_ques, VScroll1}, {Label8, tot_time, VScroll2}, {Label11, pass_score, VScroll3}};
    auto *values = new QHBoxLayout;
    values->setSpacing(px(60));
    values->addWidget(Label6);
    values->addWidget(topic_ques);
    for (const auto &s : settings) {
        s.label->setBuddy(s.box);
        // Drops the colon at the end, so that a screen reader is given "Passing Score" rather than
        // "Passing Score:".
        s.box->setAccessibleName(s.label->text().chopped(1));
        s.bar->setAccessibleName(s.label->text().chopped(1));
        s.bar->setFixedSize(px(240), s.box->sizeHint().height());
        connectSetting(s.box, s.bar);
        values->addSpacing(px(120));
        values->addWidget(s.label);
        auto *pair = new QHBoxLayout;
        pair->setSpacing(0);
        pair->addWidget(s.box);
        pair->addWidget(s.bar);
        values->addLayout(pair);
    }
    values->addStretch();

    rb_test = new QRadioButton(QStringLiteral("&Test Mode"));
    rb_test->setObjectName(QStringLiteral("rb_test"));
    rb_learn = new QRadioButton(QStringLiteral("&Learn Mode"));
    rb_learn->setObjectName(QStringLiteral("rb_learn"));
    rb_test->setChecked(true);
    auto *modes = new QButtonGroup(this);
    modes->addButton(rb_test);
    modes->addButton(rb_learn);
    cb_none = new QCheckBox(QStringLiteral("Always Show Last Answer Option As 'None of the above.'"));
    cb_none->setObjectName(QStringLiteral("cb_none"));
    auto *mode = new QHBoxLayout;
    mode->setSpacing(px(120));
    mode->addWidget(label("Label9", "Start Test in:"));
    mode->addWidget(rb_test);
    mode->addWidget(rb_learn);
    mode->addStretch();
    mode->addWidget(cb_none);

    auto *preference = new QVBoxLayout(changeoption);
    preference->setSpacing(px(90));
    preference->addLayout(values);
    preference->addLayout(mode);
    root->addWidget(changeoption);

    // Progress and messages.
    auto *messageFrame = new QFrame;
    messageFrame->setObjectName(QStringLiteral("message"));
    ProgressBar = new QProgressBar;
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setTextVisible(false);
    ProgressBar->setFixedWidth(px(2400));
    // Stays hidden until BarProgress::setVisible shows it; ok_Click hides it again when generating
    // ends with a message.
    ProgressBar->hide();
    messagebox = new QLabel;
    messagebox->setObjectName(QStringLiteral("messagebox"));
    messagebox->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(QLatin1String(kRed)));
    // Keeps the height of a line of text while there is no message, so the window does not change
    // its height when one appears.
    messagebox->setMinimumHeight(fontMetrics().height() + 4);
    auto *messageLayout = new QHBoxLayout(messageFrame);
    messageLayout->setContentsMargins(0, 0, 0, 0);
    messageLayout->addWidget(ProgressBar);
    messageLayout->addWidget(messagebox, 1);
    root->addWidget(messageFrame);

    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    root->addWidget(line);

    cb_Help = new QPushButton(QStringLiteral("&Help"));
    cb_Help->setObjectName(QStringLiteral("cb_Help"));
    cb_Help->setMinimumWidth(px(1215));
    ok = new QPushButton(QStringLiteral("&Generate Test"));
    ok->setObjectName(QStringLiteral("ok"));
    ok->setMinimumWidth(px(1575));
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setMinimumWidth(px(1335));
    // In a dialog a push button is otherwise autoDefault, and Enter would press whichever has the
    // focus. With this off, Enter on these four goes to the default button, Generate Test.
    for (QPushButton *b : {Command1, cb_remove, cb_Help, cancel})
        b->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cb_Help);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    root->addLayout(buttons);

    // The popup menu of the lists.
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("m_popup"));
    m_select = m_popup->addAction(QStringLiteral("Select All"));
    m_select->setObjectName(QStringLiteral("m_select"));
    m_unselect = m_popup->addAction(QStringLiteral("Unselect All"));
    m_unselect->setObjectName(QStringLiteral("m_unselect"));
    m_popup->addSeparator();
    m_remove = m_popup->addAction(QStringLiteral("Remove"));
    m_remove->setObjectName(QStringLiteral("m_remove"));
    m_add = m_popup->addAction(QStringLiteral("Add"));
    m_add->setObjectName(QStringLiteral("m_add"));

    // Connected only after the tabs were added, so adding them does not call the handler;
    // Form_Load calls it once by itself.
    connect(TabStrip1, &QTabWidget::currentChanged, this, [this] { TabStrip1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cb_remove, &QPushButton::clicked, this, [this] { cb_remove_Click(); });
    connect(ok, &QPushButton::clicked, this, [this] { ok_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cancel_Click(); });
    connect(cb_Help, &QPushButton::clicked, this, [this] { cb_Help_Click(); });
    connect(m_select, &QAction::triggered, this, [this] { selectAllItems(true); });
    connect(m_unselect, &QAction::triggered, this, [this] { selectAllItems(false); });
    connect(m_add, &QAction::triggered, this, [this] { Command1_Click(); });
    connect(m_remove, &QAction::triggered, this, [this] { cb_remove_Click(); });
    // Focus on either of these two ends the automatic question count; see eventFilter.
    tot_ques->installEventFilter(this);
    VScroll1->installEventFilter(this);

    // The order of the Tab key.
    QWidget *const order[] = {lv_chapter,    TabStrip1,    Command1, rb_all,   rb_wrong, tot_ques,
                              tot_time,      pass_score,   cb_Help,  ok,       cancel,   TabStrip2,
                              lv_question,   cb_remove,    VScroll1, VScroll2, VScroll3, lv_testhistory,
                              lv_studynotes, lv_casestudy, cb_none,  rb_test,  rb_learn, lv_category};
    // Links neighbours pairwise into one chain. This has to come after the layouts are in place,
    // because setTabOrder needs both widgets in the same window.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Ties a box and its bar together in both directions. The exchange ends by itself, because neither
// a line edit nor a scroll bar signals a change when it is given the value it already has: moving
// the bar to 70 writes "70", which asks the bar for 70 again, and nothing further happens.
void createatest::connectSetting(QLineEdit *box, SettingBar *bar)
{
    connect(bar, &SettingBar::settingChanged, box, [box](int v) { box->setText(QString::number(v)); });
    // A text that is a number of the bar's range moves the bar; the bar then
    // writes its value back as plain digits. Any other text stays as typed
    // and leaves the bar where it is: Generate Test checks it.
    connect(box, &QLineEdit::textChanged, bar, [bar](const QString &text) {
        if (const std::optional<qint16> v = scrollValueOf(text, 0, bar->high()))
            bar->setSettingValue(*v);
    });
}

void createatest::Form_Load()
{
    // Set before the connection below, so that loading the stored preference is not taken for a
    // click of the user.
    cb_none->setChecked(gclsOptions().None != 0);
    connect(cb_none, &QCheckBox::toggled, this, [](bool on) {
        // The test made here takes the box itself; the stored preference waits
        // for the options to be saved.
        gclsOptions().None = on ? 1 : 0;
    });

    const clsPaper &paper = gclsPaper();
    // Case studies first, so that the study notes' tab is still where it was.
    auto removeTab = [this](const QString &key) {
        // Looks for the key afresh on each call, since an earlier removal shifts the tabs behind
        // it. It stops at the first match, and a key that is not there changes nothing.
        for (int i = 0; i < TabStrip1->count(); ++i) {
            if (TabStrip1->tabBar()->tabData(i).toString() == key) {
                TabStrip1->removeTab(i);
                return;
            }
        }
    };
    if (!paper.havecasestudy)
        removeTab(QStringLiteral("casestudy"));
    if (!paper.haveStudynote)
        removeTab(QStringLiteral("notes"));
    // A removed page is not deleted by the tab widget, so the lists of missing tabs can still be
    // filled below.
    TabStrip1->setCurrentIndex(0);

    // Every list is filled, also one whose tab is gone.
    model(lv_chapter)->setRows(m_sources.fillChapterList());
    model(lv_casestudy)->setRows(m_sources.fillCaseStudyList());
    model(lv_studynotes)->setRows(m_sources.fillStudyNotesList());
    model(lv_testhistory)->setRows(m_sources.fillTestHistoryList());
    model(lv_category)->setRows(m_sources.fillTagList());

    // Writing the boxes also moves their bars, through the connections made in connectSetting, as
    // long as the values lie within the bars' ranges.
    setDefaultValues();
    // From here on the question count follows the pool, until the user enters its box or bar.
    m_countEdited = false;
    // Called directly, because selecting tab 0 when it is already the current one sends no
    // currentChanged.
    TabStrip1_Click();
}

void createatest::setDefaultValues()
{
    const clsPaper &paper = gclsPaper();
    tot_ques->setText(QStringLiteral("0"));
    tot_time->setText(QString::number(paper.totalTime));
    pass_score->setText(QString::number(paper.passScore));
}

// Gives null for a list that is not in the map, also for a null list; Command1_Click relies on
// that when no tab matches.
ListRowsModel *createatest::model(QTreeView *list) const { return m_models.value(list); }

QString createatest::selectedTabKey() const
{
    return TabStrip1->tabBar()->tabData(TabStrip1->currentIndex()).toString();
}

QTreeView *createatest::sourceList(const QString &tabKey) const { return m_listOfTab.value(tabKey); }

void createatest::TabStrip1_Click()
{
    auto *addHint = findChild<QStackedWidget *>(QStringLiteral("addHint"));
    if (!addHint)
        return;
    // The history tab offers all or only the wrong answers of a session in
    // place of the help line; the help line serves the other tabs.
    addHint->setCurrentWidget(selectedTabKey() == QLatin1String("history") ? static_cast<QWidget *>(f_Critaria)
                                                                           : lb_helpline->parentWidget());
}

void createatest::ColumnClick(QTreeView *list, int column)
{
    ListRowsModel *listModel = model(list);
    if (!listModel || list == lv_category)
        return;
    // The model has to sort first, as sortState, read for the arrow below, describes the order
    // after this click.
    listModel->sortColumn(column);
    QHeaderView *header = list->header();
    header->setSortIndicatorShown(true);
    if (listModel->columns().value(column).header.contains(QLatin1String("Date")))
        header->setSortIndicator(column, Qt::AscendingOrder);
    else
        header->setSortIndicator(listModel->sortState().sortKey,
                                 listModel->sortState().descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// Opens the shared menu for a list at pos, given in the coordinates of its viewport. In add mode
// the menu offers Add, for a source list; otherwise Remove, for the pool. eventFilter passes on
// every mouse release, so other buttons are turned away here.
void createatest::showListPopup(QTreeView *list, bool addMode, Qt::MouseButton button, const QPoint &pos)
{
    if (button != Qt::RightButton || !list)
        return;
    // These two flags also tell selectAllItems which list the menu was opened for, so exactly one
    // of them must be visible.
    m_remove->setVisible(!addMode);
    m_add->setVisible(addMode);
    const bool hasRows = list->model() && list->model()->rowCount() > 0;
    m_select->setEnabled(hasRows);
    m_unselect->setEnabled(hasRows);
    m_remove->setEnabled(hasRows);
    // Add may stay enabled on an empty list: without selected rows Command1_Click adds nothing.
    m_add->setEnabled(true);
    // Returns at once, without waiting for a choice; the chosen action arrives later through its
    // triggered signal.
    m_popup->popup(list->viewport()->mapToGlobal(pos));
}

void createatest::selectAllItems(bool selected)
{
    // An action stays marked visible after its menu has closed, so this still reflects the last
    // showListPopup: Remove visible means the pool, otherwise the list of the open tab.
    QTreeView *list = m_remove->isVisible() ? lv_question : sourceList(selectedTabKey());
    if (!list)
        return;
    if (selected)
        list->selectAll();
    else
        list->clearSelection();
}

// Returns the selected row numbers in ascending order, or nothing when there is no list or no
// selection.
QList<int> createatest::selectedRows(QTreeView *list) const
{
    QList<int> rows;
    if (!list || !list->selectionModel())
        return rows;
    const QModelIndexList selected = list->selectionModel()->selectedRows();
    rows.reserve(selected.size());
    for (const QModelIndex &index : selected)
        rows << index.row();
    // The selection model need not report rows from top to bottom. Sorted, a selection made of row
    // 7 and then row 2 is handled as 2, 7, so questions are added in the order the list shows.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Has to follow every change of the pool. The number available is always renewed, but the number
// to select only until the user has taken it over: with 40 questions in the pool and a typed 25,
// adding 10 shows 50 available and leaves 25.
void createatest::showPoolCount()
{
    topic_ques->setText(QString::number(m_pool->count()));
    if (!m_countEdited)
        tot_ques->setText(QString::number(m_pool->count()));
    // The pool is no longer in the order of its sort column.
    lv_question->header()->setSortIndicatorShown(m_pool->sortState().sorted);
}

// Reached from the yellow button, the menu's Add and a double click in a source list.
void createatest::Command1_Click()
{
    QTreeView *list = sourceList(selectedTabKey());
    ListRowsModel *listModel = model(list);
    if (!listModel)
        return;
    const bool wrongOnly = rb_wrong->isChecked();
    // Row by row: a row whose ids cannot be read adds nothing, the others still add.
    for (const int row : selectedRows(list)) {
        m_pool->addToPool(m_sources.rowQuestionIds(listModel->list(), listModel->row(row), wrongOnly));
        showPoolCount();
    }
}

// Serves both the button and the menu's Remove. With nothing selected the pool gets an empty list
// of rows.
void createatest::cb_remove_Click()
{
    m_pool->removeRowsAt(selectedRows(lv_question));
    showPoolCount();
}

// Passes the settings on as typed text, since the boxes may hold something that is no number;
// generateCustomTest answers with a message number or a session id.
void createatest::ok_Click()
{
    CustomTestRequest request;
    request.count = tot_ques->text();
    request.time = tot_time->text();
    request.passScore = pass_score->text();
    request.learn = rb_learn->isChecked();
    request.none = cb_none->isChecked();
    BarProgress progress(ProgressBar);
    const CustomTestResult result = generateCustomTest(m_pool->pool().idList(), request, &progress);
    // With a message the window stays open and keeps the pool and the settings, so the user can
    // correct them and try again.
    if (result.message != 0) {
        ProgressBar->hide();
        messagebox->setText(gclsMessage().msg(result.message));
        return;
    }
    // Neither a message nor a session: the window stays open and shows nothing new.
    if (result.sessionId == 0)
        return;
    // Stored before accept, because runCreateATest reads it as soon as exec returns.
    m_createdSession = result.sessionId;
    accept();
}

// Puts the title of the owner's top-level window back to brand and caption before closing.
// createdSession is left alone, so the caller gets no new session.
void createatest::cancel_Click()
{
    if (m_owner) {
        const clsPaper &paper = gclsPaper();
        m_owner->window()->setWindowTitle(paper.brand + QStringLiteral(" - ") + paper.caption);
    }
    reject();
}

void createatest::cb_Help_Click() { showHelp(QStringLiteral("create_test.htm")); }

bool createatest::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && (watched == tot_ques || watched == VScroll1)) {
        // Entering the field is enough, even without typing: from now on showPoolCount leaves the
        // number alone. Returning false lets the widget still receive its focus.
        m_countEdited = true;
        return false;
    }
    // Compares the event's receiver with each list and its viewport, since one filter serves them
    // all. Any list but the pool opens the menu in add mode.
    for (auto it = m_models.constBegin(); it != m_models.constEnd(); ++it) {
        QTreeView *list = it.key();
        const bool addMode = list != lv_question;
        if (watched == list->viewport()) {
            if (event->type() == QEvent::MouseButtonRelease && list != lv_category) {
                const auto *mouse = static_cast<QMouseEvent *>(event);
                showListPopup(list, addMode, mouse->button(), mouse->position().toPoint());
            }
            // The menu opens when the button goes up, not with the press.
            if (event->type() == QEvent::ContextMenu)
                return true;
        } else if (watched == list && event->type() == QEvent::ContextMenu && list != lv_category) {
            // The menu key: the menu at the current row.
            const auto *menu = static_cast<QContextMenuEvent *>(event);
            if (menu->reason() == QContextMenuEvent::Keyboard) {
                // Without a current row the rectangle is invalid, and the menu opens 20 pixels in
                // from the viewport's top left corner instead.
                const QRect current = list->visualRect(list->currentIndex());
                showListPopup(list, addMode, Qt::RightButton,
                              current.isValid() ? current.center() : QPoint(px(300), px(300)));
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void createatest::keyPressEvent(QKeyEvent *event)
{
    // Esc is the Cancel button; the close box closes without it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // QDialog would close on Esc by itself, but without putting the owner's window title back.
        cancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void createatest::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Starting in the chapter list keeps the focus off the count box and its bar, where it would
    // end the automatic count before the user has done anything.
    lv_chapter->setFocus();
}

// ---- the command --------------------------------------------------------------------

qint32 runCreateATest(QWidget *owner)
{
    // The owner may be destroyed while exec runs and take the dialog with it. The pointer is then
    // null, the session counts as 0 and the delete below does nothing.
    QPointer<createatest> dialog = new createatest(owner);
    dialog->exec();
    const qint32 session = dialog ? dialog->createdSession() : 0;
    delete dialog;
    // The options window of the custom test, on the session just made.
    if (session != 0) {
        // Comes after the delete, so this window is gone before the options window opens; a
        // cancelled dialog has session 0 and skips it.
        if (TestScreens *screens = testScreens())
            screens->showOptions();
    }
    return session;
}
