// The Create a Test dialog on a fixture package and user database: its tabs
// and lists, the column sort, the popup menu, adding to and removing from the
// pool, the boxes and their scroll bars, the checks shown in the red label,
// Generate Test and the hand-over of the new session, and Cancel.

#include "sessions/teststart.h"
#include "shell/testscreens.h"
#include "testing/createatest.h"
#include "testing/layerreset.h"
#include "testing/listrowsmodel.h"
#include "testing/testingwiring.h"
#include "tests/sessions/customtestworld.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <memory>

using customtest::sortedIds;

namespace {

// Reads the display text from top to bottom in the model's present row order, so one comparison
// checks both the content of a column and how it is sorted.
QStringList column(const QAbstractItemModel *model, int c)
{
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->index(r, c).data().toString();
    return out;
}

// Row keys stay the same whatever a cell shows. Tests use them where the text depends on the
// locale, as the dates of the history list do.
QStringList rowKeys(const ListRowsModel *model)
{
    QStringList out;
    for (const ListRow &row : model->rows())
        out << row.key;
    return out;
}

QStringList tabCaptions(const QTabWidget *tabs)
{
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i)
        out << tabs->tabText(i);
    return out;
}

// Replaces the selection with these rows. The old one is cleared first, since the Select flag adds
// to what is there. The numbers are positions in the order the list has now, so after a sort the
// same number means another row.
void selectRows(QTreeView *list, const QList<int> &rows)
{
    list->clearSelection();
    for (int r : rows)
        list->selectionModel()->select(list->model()->index(r, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Gives the present position of the row with this key, or -1 when no row has it. The position
// holds until the next sort, so look it up just before selecting.
int rowOfKey(const ListRowsModel *model, const QString &key)
{
    for (int r = 0; r < model->count(); ++r) {
        if (model->row(r).key == key)
            return r;
    }
    return -1;
}

// The ids go through sortedIds, so the expected lists can be written in ascending order whatever
// order the rows were added or sorted in.
QList<qint32> poolIds(const createatest &dialog) { return sortedIds(dialog.pool()->pool().idList()); }

// Finds the tab by the key in its tab data, because positions shift with the package: without case
// studies "tagged" is tab 3, with both optional tabs it is tab 4. A key that no tab has leaves the
// current tab in front.
void selectTab(createatest &dialog, const QString &key)
{
    for (int i = 0; i < dialog.TabStrip1->count(); ++i) {
        if (dialog.TabStrip1->tabBar()->tabData(i).toString() == key)
            dialog.TabStrip1->setCurrentIndex(i);
    }
}

// The point on a vertical scroll bar of its top or bottom arrow.
QPoint arrowOf(QScrollBar *bar, bool top)
{
    // QScrollBar keeps its own initStyleOption protected, so the option is filled by hand from the
    // bar's public state. The style works out where the arrows lie from these values, so a field
    // left at its default could move the point off the arrow.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    // For a vertical bar SubLine is the top arrow and AddLine the bottom one. The rectangle is in
    // the bar's own coordinates, which is what QTest::mouseClick on the bar expects.
    const QRect r = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                 top ? QStyle::SC_ScrollBarSubLine : QStyle::SC_ScrollBarAddLine, bar);
    return r.center();
}

// The test screens as the dialog reaches them: records when the options
// window is asked for, with the session current at that moment.
class RecordingScreens : public TestScreens
{
public:
    // One request for the options window. The values are copied at the moment of the call, so
    // later changes to the current session do not alter the record.
    struct Shown {
        qint32 sessionId;
        qint16 testType;
        bool dialogOpen;
    };
    // Not owned. It must point to a list before showOptions is called, which recordOptionsWindow
    // sees to before it registers the object.
    QList<Shown> *shown = nullptr;

    void showCreateATest() override {}
    void unloadOptions() override {}
    // The dialog counts as open while any modal widget is active, which lets a test check that the
    // options window is asked for after the dialog has closed.
    void showOptions() override
    {
        *shown << Shown{gclsSession().sessionId, gclsSession().sessionTestType,
                        QApplication::activeModalWidget() != nullptr};
    }
    void startFromOptions() override {}
    bool isTestWindowLoaded() const override { return false; }
    void moverecord(const QString &) override {}
    void showItemReview() override {}
    void result_b_Click() override {}
    void learnnow() override {}
    void showTestWindow() override {}
    void openTestOnCurrentSession() override {}
    void hideResult() override {}
    void reloadResult() override {}
    void reloadOptions() override {}
    void showPrintDialog() override {}
};

// Registers a recorder and returns the list it writes to. The list is static because the recorder
// is handed over to registerTestScreens, while the test goes on reading the list through the
// pointer. It is emptied at each call, so entries of an earlier test do not count.
QList<RecordingScreens::Shown> *recordOptionsWindow()
{
    static QList<RecordingScreens::Shown> shown;
    shown.clear();
    auto screens = std::make_unique<RecordingScreens>();
    screens->shown = &shown;
    registerTestScreens(std::move(screens));
    return &shown;
}

} // namespace

// QtTest runs init before and cleanup after every test function, and once per data row, so each
// case starts from a new world and owner window. Tests set the globals they need (gclsPaper,
// gclsOptions) and then call open, then work on the dialog's own widgets and slots and compare
// lists, labels and session tables.
class TestCreateATest : public QObject {
    Q_OBJECT

    customtest::World world;
    // Parent of the dialogs and the window whose caption Cancel changes. It has to outlive a
    // dialog made by open, which holds because the dialogs are locals of the test and cleanup runs
    // after the test returns.
    std::unique_ptr<QMainWindow> owner;

    // Creates the dialog without showing it. The tabs and lists are already filled at this point,
    // so package and option values must be set before the call. Tests that need real visibility,
    // focus or mouse clicks call show themselves.
    std::unique_ptr<createatest> open()
    {
        auto dialog = std::make_unique<createatest>(owner.get());
        return dialog;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(world.setUp(resetTestingLayer));
        // The same starting number before each test keeps the drawing of questions from depending
        // on which tests ran earlier.
        resetRandomGenerator(11);
        owner = std::make_unique<QMainWindow>();
        // The caption names a test within a package, so that cancelRestoresTheCaption can see the
        // "Test A of" part go.
        owner->setWindowTitle(QStringLiteral("Quizmill - Test A of TP100 Test Pack"));
    }
    // The window goes first, while the world it was created in still stands; the reverse order
    // would take the data away under a living window.
    void cleanup()
    {
        owner.reset();
        world.tearDown();
    }
    // Runs once after the last test, unlike cleanup, and clears the testing layer so that nothing
    // registered by a test remains at exit.
    void cleanupTestCase()
    {
        world.finish();
        resetTestingLayer();
    }

    // ---- the window and its lists ----------------------------------------------

    void tabsFollowThePackage_data()
    {
        // The two flags are crossed in all four combinations. Chapter, Test History and Tagged are
        // expected in each, and the optional tabs keep their place between Test History and
        // Tagged.
        QTest::addColumn<bool>("cases");
        QTest::addColumn<bool>("notes");
        QTest::addColumn<QStringList>("tabs");
        QTest::newRow("both") << true << true
                              << QStringList{"Chapter", "Test History", "Study Notes", "Case Study", "Tagged"};
        QTest::newRow("no case studies") << false << true
                                         << QStringList{"Chapter", "Test History", "Study Notes", "Tagged"};
        QTest::newRow("no study notes") << true << false
                                        << QStringList{"Chapter", "Test History", "Case Study", "Tagged"};
        QTest::newRow("neither") << false << false << QStringList{"Chapter", "Test History", "Tagged"};
    }
    void tabsFollowThePackage()
    {
        QFETCH(bool, cases);
        QFETCH(bool, notes);
        QFETCH(QStringList, tabs);
        // Must come before open: the tabs are compared straight after the dialog is made, with no
        // later call that would rebuild them.
        gclsPaper().havecasestudy = cases;
        gclsPaper().haveStudynote = notes;
        auto dialog = open();
        QCOMPARE(tabCaptions(dialog->TabStrip1), tabs);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Create a Test"));
        QCOMPARE(dialog->TabStrip1->currentIndex(), 0);
        QCOMPARE(dialog->selectedTabKey(), QStringLiteral("chapter"));
        QCOMPARE(tabCaptions(dialog->TabStrip2), QStringList{"Question Pool"});
        // Every list is filled, also one whose tab is gone.
        QCOMPARE(dialog->model(dialog->lv_casestudy)->count(), 2);
        QCOMPARE(dialog->model(dialog->lv_studynotes)->count(), 2);
    }

    void listsShowTheirColumns_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("firstRow");
        QTest::newRow("chapter") << "lv_chapter" << QStringList{"#", "Chapters", "Available", "Total"} << 11
                                 << QStringList{"1", "Networking", "5", "5"};
        // The date and the percentage are formatted for the locale of the machine, so the expected
        // texts are made with the same kind of call instead of being written out. The marks 700 of
        // 1000 give 70.00 with two decimals.
        QTest::newRow("history") << "lv_testhistory" << QStringList{"#",           "Date",       "Questions", "Marks",
                                                                    "Total Marks", "Percentage", "Test Type"}
                                 << 4
                                 << QStringList{"1",     generalDateText(QDateTime(QDate(2024, 3, 5), QTime(10, 0))),
                                                "10",    "700",
                                                "1000",  QLocale::system().toString(70.0, 'f', 2),
                                                "Test A"};
        QTest::newRow("notes") << "lv_studynotes" << QStringList{"#", "Study Notes", "Chapter", "Available", "Total"}
                               << 2 << QStringList{"1", "Cabling rules", "Networking", "2", "2"};
        QTest::newRow("case study") << "lv_casestudy" << QStringList{"#", "Case Study", "Available", "Total"} << 2
                                    << QStringList{"1", "The Office", "2", "2"};
        QTest::newRow("tagged") << "lv_category" << QStringList{"#", "Tag", "Available"} << 12
                                << QStringList{"1", "All", "13"};
        // The pool starts with no rows, so there is no first row to compare; the headers and the
        // row count are still checked.
        QTest::newRow("pool") << "lv_question" << QStringList{"#", "ID"} << 0 << QStringList{};
    }
    void listsShowTheirColumns()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, headers);
        QFETCH(int, rows);
        QFETCH(QStringList, firstRow);
        auto dialog = open();
        auto *view = dialog->findChild<QTreeView *>(list);
        QVERIFY(view);
        QAbstractItemModel *model = view->model();
        QStringList shown;
        for (int c = 0; c < model->columnCount(); ++c) {
            shown << model->headerData(c, Qt::Horizontal).toString();
            // Widths in twips, 15 to the pixel, or what the header needs in this font.
            QVERIFY(view->header()->sectionSize(c) >= dialog->model(view)->columns().at(c).widthTwips / 15);
            // The size hint is what the caption needs in the present font, so a narrow configured
            // width must not cut the caption off.
            QVERIFY(view->header()->sectionSize(c) >= view->header()->sectionSizeHint(c));
            // The alignment is read from a cell of row 0. In the empty pool that cell does not
            // exist and the value says nothing, hence the condition on the row count below.
            const auto align = model->index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
            if (rows > 0)
                QCOMPARE(bool(align & Qt::AlignRight), dialog->model(view)->columns().at(c).rightAligned);
        }
        QCOMPARE(shown, headers);
        QCOMPARE(model->rowCount(), rows);
        for (int c = 0; c < firstRow.size(); ++c)
            QCOMPARE(model->index(0, c).data().toString(), firstRow.at(c));
        QCOMPARE(view->selectionMode(), QAbstractItemView::ExtendedSelection);
    }

    // One of two panels is on view at a time: the choice between all and wrong answers on the
    // history tab, the help line on the other tabs. isVisible is true only when the whole chain of
    // parents is shown, so the dialog has to be on screen first.
    void tabsSwitchTheHelpLineAndTheChoice()
    {
        auto dialog = open();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QVERIFY(dialog->lv_chapter->isVisible());
        QVERIFY(dialog->lb_helpline->isVisible());
        QVERIFY(!dialog->f_Critaria->isVisible());
        QVERIFY(dialog->rb_all->isChecked());
        // History comes twice, with tabs in between that hide the choice, to show that the choice
        // comes back. The walk ends on the chapter tab it began with.
        const struct {
            const char *key;
            QTreeView *list;
            bool choice;
        } tabs[] = {{"history", dialog->lv_testhistory, true},  {"notes", dialog->lv_studynotes, false},
                    {"casestudy", dialog->lv_casestudy, false}, {"tagged", dialog->lv_category, false},
                    {"history", dialog->lv_testhistory, true},  {"chapter", dialog->lv_chapter, false}};
        for (const auto &tab : tabs) {
            selectTab(*dialog, QString::fromLatin1(tab.key));
            // The key is passed as the message, so a failure inside the loop tells which tab it
            // was.
            QVERIFY2(tab.list->isVisible(), tab.key);
            QCOMPARE(dialog->f_Critaria->isVisible(), tab.choice);
            QCOMPARE(dialog->lb_helpline->isVisible(), !tab.choice);
            for (QTreeView *other : {dialog->lv_chapter, dialog->lv_testhistory, dialog->lv_studynotes,
                                     dialog->lv_casestudy, dialog->lv_category}) {
                if (other != tab.list)
                    QVERIFY(!other->isVisible());
            }
        }
    }

    // Focus is given only to a window that is active, so this waits for activation and not just
    // exposure. Opening must not put the focus into the count box, because focus alone marks the
    // count as edited and it would then stop following the pool.
    void chapterListOpensWithTheFocus()
    {
        auto dialog = open();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog->lv_chapter));
        QVERIFY(!dialog->countEdited());
    }

    // ---- sorting ------------------------------------------------------------------

    void numberColumnSortsByValue()
    {
        // ColumnClick is called directly, so the sort rules are tested without a shown window;
        // headerClickSorts covers the way from the mouse to the same result.
        auto dialog = open();
        ListRowsModel *chapters = dialog->model(dialog->lv_chapter);
        // "#" is the sort column when the list opens: the first click reverses it.
        dialog->ColumnClick(dialog->lv_chapter, 0);
        // Proves comparison by number: in a descending text sort "9" would come first and "11" and
        // "10" near the end.
        QCOMPARE(column(chapters, 0), (QStringList{"11", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
        dialog->ColumnClick(dialog->lv_chapter, 0);
        QCOMPARE(column(chapters, 0), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
        // Another column sorts ascending first.
        dialog->ColumnClick(dialog->lv_chapter, 1);
        QCOMPARE(column(chapters, 1).first(4), (QStringList{"Auditing", "Backup", "Cloud", "Databases"}));
        QCOMPARE(dialog->lv_chapter->header()->sortIndicatorSection(), 1);
        QCOMPARE(dialog->lv_chapter->header()->sortIndicatorOrder(), Qt::AscendingOrder);
        dialog->ColumnClick(dialog->lv_chapter, 2);
        QCOMPARE(column(chapters, 2).first(4), (QStringList{"0", "0", "0", "0"}));
        // The largest counts are those of the first three chapters: 5, 4 and 2 questions, the same
        // numbers that the pool tests add up to 9 and 11.
        QCOMPARE(column(chapters, 2).last(3), (QStringList{"2", "4", "5"}));
    }

    void headerClickSorts()
    {
        auto dialog = open();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QHeaderView *header = dialog->lv_chapter->header();
        // Ten pixels into the name column and halfway down the header, clear of the section edge,
        // where a press would start resizing the column instead of sorting.
        const QPoint name(header->sectionViewportPosition(1) + 10, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, name);
        QCOMPARE(column(dialog->model(dialog->lv_chapter), 1).first(2), (QStringList{"Auditing", "Backup"}));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, name);
        QCOMPARE(column(dialog->model(dialog->lv_chapter), 1).first(2), (QStringList{"Storage", "Security"}));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    }

    // The date column behaves differently from the others: a repeated click does not reverse it.
    // Two rounds of the loop expect the same rows and the same ascending indicator.
    void dateColumnSortsByTheDate()
    {
        auto dialog = open();
        ListRowsModel *history = dialog->model(dialog->lv_testhistory);
        // Ascending by the real date at every click, whatever the text order of the dates.
        for (int click = 0; click < 2; ++click) {
            dialog->ColumnClick(dialog->lv_testhistory, 1);
            // The keys are compared instead of the date texts, whose format follows the locale.
            QCOMPARE(rowKeys(history), (QStringList{"k2", "k6", "k1", "k3"}));
            QCOMPARE(dialog->lv_testhistory->header()->sortIndicatorOrder(), Qt::AscendingOrder);
        }
        // The text sort of another column still reverses on its second click.
        dialog->ColumnClick(dialog->lv_testhistory, 3);
        // The marks compare as numbers. As text, "1000" would come before "333".
        QCOMPARE(column(history, 3), (QStringList{"333", "580", "700", "1000"}));
        dialog->ColumnClick(dialog->lv_testhistory, 3);
        QCOMPARE(column(history, 3), (QStringList{"1000", "700", "580", "333"}));
    }

    // The selection has to stay with the rows, not with their positions. Rows 1 and 2 are Security
    // and Large ids when the list opens; after the sort by name those positions hold Backup and
    // Cloud, which would show up here if the selection had stayed behind.
    void selectionSurvivesASort()
    {
        auto dialog = open();
        selectRows(dialog->lv_chapter, {1, 2});
        dialog->ColumnClick(dialog->lv_chapter, 1);
        QStringList selected;
        for (const QModelIndex &index : dialog->lv_chapter->selectionModel()->selectedRows())
            selected << index.siblingAtColumn(1).data().toString();
        // selectedRows promises no particular order, so the names are sorted before they are
        // compared.
        selected.sort();
        QCOMPARE(selected, (QStringList{"Large ids", "Security"}));
    }

    // Both ways are closed: the header takes no clicks, and a direct call of ColumnClick leaves
    // the rows as they are.
    void categoryListDoesNotSort()
    {
        auto dialog = open();
        const QStringList before = column(dialog->model(dialog->lv_category), 1);
        dialog->ColumnClick(dialog->lv_category, 1);
        QCOMPARE(column(dialog->model(dialog->lv_category), 1), before);
        QVERIFY(!dialog->lv_category->header()->sectionsClickable());
    }

    // ---- the popup menu --------------------------------------------------------------

    void popupOffersAddOnSourcesAndRemoveOnThePool()
    {
        // All lists share one menu object, whose entries are shown, hidden and enabled for the
        // list it opens on. It is hidden after each part of the test, since a menu left open would
        // make the next visibility check meaningless.
        auto dialog = open();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // Left and middle buttons open nothing.
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton}) {
            QTest::mouseRelease(dialog->lv_chapter->viewport(), button, {}, QPoint(20, 20));
            QVERIFY(!dialog->m_popup->isVisible());
        }
        // A release without a press is enough, because the menu opens on the release of the right
        // button. The event goes to the viewport, which is the widget that receives the mouse in a
        // scrolling view.
        QTest::mouseRelease(dialog->lv_chapter->viewport(), Qt::RightButton, {}, QPoint(20, 20));
        QVERIFY(dialog->m_popup->isVisible());
        QVERIFY(dialog->m_add->isVisible());
        QVERIFY(!dialog->m_remove->isVisible());
        QVERIFY(dialog->m_select->isEnabled());
        dialog->m_popup->hide();

        // The empty pool: nothing to select or remove.
        QTest::mouseRelease(dialog->lv_question->viewport(), Qt::RightButton, {}, QPoint(20, 20));
        QVERIFY(dialog->m_popup->isVisible());
        QVERIFY(dialog->m_remove->isVisible());
        QVERIFY(!dialog->m_add->isVisible());
        QVERIFY(!dialog->m_select->isEnabled());
        QVERIFY(!dialog->m_unselect->isEnabled());
        QVERIFY(!dialog->m_remove->isEnabled());
        dialog->m_popup->hide();

        // The category list has no menu.
        selectTab(*dialog, QStringLiteral("tagged"));
        QTest::mouseRelease(dialog->lv_category->viewport(), Qt::RightButton, {}, QPoint(20, 20));
        // Means something only because the menu was hidden just before; otherwise it would still
        // be up from the pool.
        QVERIFY(!dialog->m_popup->isVisible());
    }

    // An empty source list turns off selecting and unselecting but leaves Add enabled. The pool
    // differs here: when it is empty, its Remove is disabled too.
    void popupOnAnEmptySourceList()
    {
        // The fixture has no finished sessions for this package number, which is what leaves the
        // history list empty. It must be set before the dialog loads its lists.
        gclsPaper().paperID = 99;
        auto dialog = open();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        selectTab(*dialog, QStringLiteral("history"));
        // The second argument tells a source list (true, the menu offers Add) from the pool
        // (false, it offers Remove). The right button is passed as a mouse release would pass it.
        dialog->showListPopup(dialog->lv_testhistory, true, Qt::RightButton, QPoint(10, 10));
        QVERIFY(dialog->m_popup->isVisible());
        QVERIFY(!dialog->m_select->isEnabled());
        QVERIFY(!dialog->m_unselect->isEnabled());
        QVERIFY(dialog->m_add->isEnabled());
        dialog->m_popup->hide();
    }

    // The menu's commands act on the list it was last opened for. The test opens it in turn on the
    // pool and on the chapters and checks after each command that the other list's selection did
    // not change.
    void selectAllFromEachMenu()
    {
        auto dialog = open();
        selectRows(dialog->lv_chapter, {0, 1});
        dialog->Command1_Click();
        // The first two chapters put 5 + 4 = 9 questions into the pool. Their selection is cleared
        // so that Select on the pool's menu can be seen to leave the chapter list alone.
        dialog->lv_chapter->clearSelection();

        dialog->showListPopup(dialog->lv_question, false, Qt::RightButton, QPoint(5, 5));
        dialog->m_select->trigger();
        QCOMPARE(dialog->lv_question->selectionModel()->selectedRows().size(), 9);
        QVERIFY(!dialog->lv_chapter->selectionModel()->hasSelection());
        dialog->m_popup->hide();

        dialog->showListPopup(dialog->lv_chapter, true, Qt::RightButton, QPoint(5, 5));
        dialog->m_unselect->trigger();
        dialog->m_select->trigger();
        QCOMPARE(dialog->lv_chapter->selectionModel()->selectedRows().size(), 11);
        QCOMPARE(dialog->lv_question->selectionModel()->selectedRows().size(), 9);
        dialog->m_unselect->trigger();
        QVERIFY(!dialog->lv_chapter->selectionModel()->hasSelection());
        dialog->m_popup->hide();

        // Remove and Add of the menus.
        dialog->showListPopup(dialog->lv_question, false, Qt::RightButton, QPoint(5, 5));
        // All nine pool rows are still selected from the earlier Select, so this one command
        // empties the pool.
        dialog->m_remove->trigger();
        QCOMPARE(dialog->pool()->count(), 0);
        dialog->m_popup->hide();
        selectRows(dialog->lv_chapter, {1});
        dialog->showListPopup(dialog->lv_chapter, true, Qt::RightButton, QPoint(5, 5));
        dialog->m_add->trigger();
        QCOMPARE(poolIds(*dialog), (QList<qint32>{2001, 2002, 2003, 2004}));
        dialog->m_popup->hide();
    }

    // ---- the pool -------------------------------------------------------------------------

    void addingWithoutASelectionChangesNothing()
    {
        auto dialog = open();
        dialog->Command1_Click();
        QCOMPARE(dialog->pool()->count(), 0);
        // The label is still blank and not "0", because without a selection the command stops
        // before it writes anything. With a row selected that yields no questions, as in the row
        // "no wrong answers" of addFromEachList, the label does become "0".
        QCOMPARE(dialog->topic_ques->text(), QString());
        QCOMPARE(dialog->tot_ques->text(), QStringLiteral("0"));
    }

    // Rows are named by key and turned into positions in the test, so the table does not depend on
    // the order of the lists. The ids are in ascending order, as poolIds returns them.
    void addFromEachList_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QStringList>("rows"); // keys of the selected rows
        QTest::addColumn<bool>("wrongOnly");
        QTest::addColumn<QList<qint32>>("ids");
        QTest::newRow("two chapters") << "chapter" << QStringList{"k1", "k2"} << false
                                      << QList<qint32>{1001, 1002, 1003, 1004, 1005, 2001, 2002, 2003, 2004};
        // These two ids, 123456789 and 2000000001, need a full 32-bit integer; the larger is close
        // to its upper limit of 2147483647.
        QTest::newRow("long ids") << "chapter" << QStringList{"k3"} << false
                                  << QList<qint32>{customtest::kLongId, customtest::kLongerId};
        // Two sessions of the same test share 1002 and 1003: each comes once.
        QTest::newRow("two sessions") << "history" << QStringList{"k1", "k3"} << false
                                      << QList<qint32>{1001, 1002, 1003, 1004, 1005, 2002};
        QTest::newRow("their wrong answers")
            << "history" << QStringList{"k1", "k3"} << true << QList<qint32>{1002, 1003};
        // A session without wrong answers adds nothing although a row is selected, and the label
        // and count must then show 0. The next row takes the same session with all answers and
        // gets two questions.
        QTest::newRow("no wrong answers") << "history" << QStringList{"k2"} << true << QList<qint32>{};
        QTest::newRow("all of that session") << "history" << QStringList{"k2"} << false << QList<qint32>{1001, 2001};
        QTest::newRow("study notes") << "notes" << QStringList{"k12", "k40"} << false
                                     << QList<qint32>{1001, 1002, 2001};
        QTest::newRow("case studies") << "casestudy" << QStringList{"k5", "k7"} << false
                                      << QList<qint32>{1001, 1002, 2001};
        // Category keys are a digit followed by a name, unlike the k and number of the other
        // lists, and the two chosen categories are added together.
        QTest::newRow("categories") << "tagged" << QStringList{"2Incorrect 1", "9tricky"} << false
                                    << QList<qint32>{1001, 1005, 2002};
    }
    void addFromEachList()
    {
        QFETCH(QString, tab);
        QFETCH(QStringList, rows);
        QFETCH(bool, wrongOnly);
        QFETCH(QList<qint32>, ids);
        auto dialog = open();
        selectTab(*dialog, tab);
        // The key that names a tab also finds its list, so the test follows the same pairing as
        // the dialog.
        QTreeView *list = dialog->sourceList(tab);
        QList<int> indices;
        for (const QString &key : rows)
            indices << rowOfKey(dialog->model(list), key);
        selectRows(list, indices);
        (wrongOnly ? dialog->rb_wrong : dialog->rb_all)->setChecked(true);
        dialog->Command1_Click();
        QCOMPARE(poolIds(*dialog), ids);
        // The pool label and, by default, the count follow the pool.
        QCOMPARE(dialog->topic_ques->text(), QString::number(ids.size()));
        QCOMPARE(dialog->tot_ques->text(), QString::number(ids.size()));
        // The selection of the source list stays.
        QCOMPARE(list->selectionModel()->selectedRows().size(), rows.size());
        // Every pool row shows its own id, numbered in the order added.
        ListRowsModel *pool = dialog->pool();
        // Checks that the shown id, the stored id and the key belong together: question 1001 shows
        // "1001" and has the key "m1001".
        for (int r = 0; r < pool->count(); ++r) {
            QCOMPARE(pool->index(r, 0).data().toString(), QString::number(r + 1));
            QCOMPARE(pool->index(r, 1).data().toString(), QString::number(pool->row(r).id));
            QCOMPARE(pool->row(r).key, QStringLiteral("m") + QString::number(pool->row(r).id));
        }
    }

    // Questions already in the pool are skipped and not moved: the second add leaves the same five
    // ids in the same order.
    void addingTheSameChapterTwice()
    {
        auto dialog = open();
        selectRows(dialog->lv_chapter, {0});
        dialog->Command1_Click();
        const QStringList first = column(dialog->pool(), 1);
        dialog->Command1_Click();
        QCOMPARE(column(dialog->pool(), 1), first);
        QCOMPARE(dialog->topic_ques->text(), QStringLiteral("5"));
    }

    // The signal is emitted directly, so no shown window is needed. What is added depends on the
    // selection and not on the index the signal carries: with rows 0 and 2 selected, a double
    // click on row 2 adds both, 5 + 2 = 7 questions.
    void doubleClickAddsTheSelectedRows()
    {
        auto dialog = open();
        // Every row selected at that moment goes in, the clicked one included.
        selectRows(dialog->lv_chapter, {0, 2});
        emit dialog->lv_chapter->doubleClicked(dialog->model(dialog->lv_chapter)->index(2, 0));
        QCOMPARE(poolIds(*dialog),
                 (QList<qint32>{1001, 1002, 1003, 1004, 1005, customtest::kLongId, customtest::kLongerId}));
        // Each source list adds on a double click, the category list too.
        selectTab(*dialog, QStringLiteral("tagged"));
        selectRows(dialog->lv_category, {rowOfKey(dialog->model(dialog->lv_category), QStringLiteral("2Incorrect 1"))});
        emit dialog->lv_category->doubleClicked(dialog->model(dialog->lv_category)->index(2, 0));
        // 1005 is in the pool already; 2002 is new.
        QCOMPARE(dialog->pool()->count(), 8);
        QVERIFY(dialog->pool()->pool().contains(2002));
        // The pool itself adds nothing on a double click.
        selectRows(dialog->lv_question, {0});
        emit dialog->lv_question->doubleClicked(dialog->pool()->index(0, 0));
        QCOMPARE(dialog->pool()->count(), 8);
    }

    // Numbers are given once, when a row is added, and are not reassigned when other rows are
    // removed. They can therefore repeat and must not be used to identify a row.
    void removingKeepsNumbers()
    {
        auto dialog = open();
        selectRows(dialog->lv_casestudy, {0, 1});
        selectTab(*dialog, QStringLiteral("casestudy"));
        dialog->Command1_Click();
        QCOMPARE(column(dialog->pool(), 0), (QStringList{"1", "2", "3"}));
        selectRows(dialog->lv_question, {0});
        dialog->cb_remove_Click();
        QCOMPARE(dialog->topic_ques->text(), QStringLiteral("2"));
        QCOMPARE(dialog->tot_ques->text(), QStringLiteral("2"));
        // A new row is numbered by the row count plus 1: a second 3.
        selectTab(*dialog, QStringLiteral("chapter"));
        selectRows(dialog->lv_chapter, {3 - 1});
        dialog->Command1_Click();
        // After the removal two rows are left, numbered 2 and 3. The third chapter adds two
        // questions: the first gets 2 + 1 = 3, the second 3 + 1 = 4.
        QCOMPARE(column(dialog->pool(), 0), (QStringList{"2", "3", "3", "4"}));
    }

    void removingEveryRow()
    {
        auto dialog = open();
        selectRows(dialog->lv_chapter, {0});
        dialog->Command1_Click();
        // Rows that are not neighbours, in any order.
        selectRows(dialog->lv_question, {4, 0, 2});
        dialog->cb_remove_Click();
        QCOMPARE(dialog->pool()->count(), 2);
        dialog->lv_question->selectAll();
        dialog->cb_remove_Click();
        QCOMPARE(dialog->pool()->count(), 0);
        QCOMPARE(dialog->topic_ques->text(), QStringLiteral("0"));
        QCOMPARE(dialog->tot_ques->text(), QStringLiteral("0"));
        dialog->ok_Click();
        // The count followed the pool down to 0, so Generate Test stops at the count check and
        // shows message 1020.
        QCOMPARE(dialog->messagebox->text(), gclsMessage().msg(1020));
    }

    // Works on the model alone, without a dialog, to check the bookkeeping at a size where row by
    // row updates would tell.
    void largePoolRemovesAScatteredSelection()
    {
        PoolModel model;
        QList<qint32> ids;
        for (qint32 id = 1; id <= 1000; ++id)
            ids << id;
        // The spy must exist before the rows are added. One rowsInserted signal for 1000 rows
        // shows that they go in as a single block and an attached view updates once.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QCOMPARE(model.addToPool(ids), 1000);
        QCOMPARE(inserted.size(), 1);
        QList<int> every3rd;
        // Rows 999, 996 and so on down to 0, which makes 334 rows. Row r holds id r + 1, so the
        // ids 1, 4, 7 up to 1000 go and 1000 - 334 = 666 stay, beginning with 2, 3, 5.
        for (int r = 999; r >= 0; r -= 3)
            every3rd << r;
        model.removeRowsAt(every3rd);
        QCOMPARE(model.count(), 666);
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("2"));
        QCOMPARE(model.index(1, 1).data().toString(), QStringLiteral("3"));
        QCOMPARE(model.index(2, 1).data().toString(), QStringLiteral("5"));
        QCOMPARE(model.index(2, 0).data().toString(), QStringLiteral("5"));
        QVERIFY(!model.pool().contains(1));
        // The result counts the rows really added: 2 is still in the pool and is skipped, while 1
        // was removed and may come in again. This fails if removal forgets to take the id out of
        // the pool's set.
        QCOMPARE(model.addToPool({1, 2}), 1);
    }

    void poolSortsAndNewRowsGoToTheEnd()
    {
        auto dialog = open();
        selectRows(dialog->lv_chapter, {0});
        dialog->Command1_Click();
        // The pool opens ordered by "#", so the first click on the id column sorts ascending and
        // the second reverses it.
        dialog->ColumnClick(dialog->lv_question, 1);
        QCOMPARE(column(dialog->pool(), 1), (QStringList{"1001", "1002", "1003", "1004", "1005"}));
        dialog->ColumnClick(dialog->lv_question, 1);
        QCOMPARE(column(dialog->pool(), 1), (QStringList{"1005", "1004", "1003", "1002", "1001"}));
        selectRows(dialog->lv_chapter, {2});
        dialog->Command1_Click();
        // The new rows are below the sorted ones and not merged into the descending order. Their
        // order among themselves is not part of the check, so the two texts are sorted first.
        QStringList added = column(dialog->pool(), 1).last(2);
        added.sort();
        QCOMPARE(added, (QStringList{"123456789", "2000000001"}));
        // With unsorted rows at the end the arrow in the header would claim an order the list no
        // longer has, so it is hidden.
        QVERIFY(!dialog->lv_question->header()->isSortIndicatorShown());
        // A long id sorts by its value; the same column flips the order again.
        dialog->ColumnClick(dialog->lv_question, 1);
        QCOMPARE(column(dialog->pool(), 1).first(2), (QStringList{"1001", "1002"}));
        QCOMPARE(column(dialog->pool(), 1).last(2), (QStringList{"123456789", "2000000001"}));
    }

    // The count box copies the pool size until the box has had the focus once; from then on the
    // user's number stands. Nothing has to be typed for that.
    void countFollowsThePoolUntilEdited()
    {
        auto dialog = open();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        selectRows(dialog->lv_chapter, {0});
        dialog->Command1_Click();
        QCOMPARE(dialog->tot_ques->text(), QStringLiteral("5"));
        dialog->tot_ques->setFocus();
        // The focus event may arrive later through the event loop, so the check is repeated until
        // it holds or times out.
        QTRY_VERIFY(dialog->countEdited());
        dialog->lv_chapter->setFocus();
        selectRows(dialog->lv_chapter, {1});
        dialog->Command1_Click();
        QCOMPARE(dialog->topic_ques->text(), QStringLiteral("9"));
        // The label shows 5 + 4 = 9 while the box keeps 5, though the focus has moved back to the
        // list: once set, the edited state stays.
        QCOMPARE(dialog->tot_ques->text(), QStringLiteral("5"));
        dialog->lv_question->selectAll();
        dialog->cb_remove_Click();
        // Even an empty pool does not reset an edited count. Generate Test then finds the count
        // above the pool, the case of message 1021.
        QCOMPARE(dialog->tot_ques->text(), QStringLiteral("5"));
    }

    // The count can also be changed with its bar, so focus on the bar ends the following of the
    // pool just as focus in the box does.
    void scrollBarFocusCountsAsEdited()
    {
        auto dialog = open();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        dialog->VScroll1->setFocus();
        QTRY_VERIFY(dialog->countEdited());
    }

    // ---- the boxes and their scroll bars --------------------------------------------------

    void defaultsGoThroughTheBars()
    {
        auto dialog = open();
        QCOMPARE(dialog->tot_ques->text(), QStringLiteral("0"));
        QCOMPARE(dialog->tot_time->text(), QStringLiteral("90"));
        QCOMPARE(dialog->pass_score->text(), QStringLiteral("700"));
        // settingValue is the bar's position expressed as the number in its box, and the starting
        // values are expected to be equal on both sides.
        QCOMPARE(dialog->VScroll1->settingValue(), 0);
        QCOMPARE(dialog->VScroll2->settingValue(), 90);
        QCOMPARE(dialog->VScroll3->settingValue(), 700);
        QCOMPARE(dialog->tot_ques->maxLength(), 3);
        QCOMPARE(dialog->tot_time->maxLength(), 3);
        QVERIFY(!dialog->rb_learn->isChecked());
        QVERIFY(dialog->rb_test->isChecked());
        // isHidden asks whether the widget itself was hidden. isVisible would be false here for
        // every child, since the dialog is not shown.
        QVERIFY(dialog->ProgressBar->isHidden());
        QCOMPARE(dialog->messagebox->text(), QString());
    }

    // A number within the bar's range moves the bar, and the bar writes its value back to the box,
    // which is why "012" turns into "12". Anything else stays in the box as typed and leaves the
    // bar at its last value: 0, 90 or 700 in a new dialog.
    void boxesAndBars_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("bar");
        QTest::newRow("count in range") << "tot_ques"
                                        << "12"
                                        << "12" << 12;
        QTest::newRow("count with a zero before") << "tot_ques"
                                                  << "012"
                                                  << "12" << 12;
        // 85 lies past the end of the count bar, so the bar stays at 0. The box keeps 85, and
        // whether that is acceptable is decided at Generate Test.
        QTest::newRow("count above its bar") << "tot_ques"
                                             << "85"
                                             << "85" << 0;
        QTest::newRow("count letters") << "tot_ques"
                                       << "ab"
                                       << "ab" << 0;
        QTest::newRow("time in range") << "tot_time"
                                       << "120"
                                       << "120" << 120;
        QTest::newRow("time above its bar") << "tot_time"
                                            << "500"
                                            << "500" << 90;
        QTest::newRow("pass in range") << "pass_score"
                                       << "650"
                                       << "650" << 650;
        QTest::newRow("pass above its bar") << "pass_score"
                                            << "1000"
                                            << "1000" << 700;
        QTest::newRow("pass any text") << "pass_score"
                                       << "lots"
                                       << "lots" << 700;
    }
    void boxesAndBars()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, bar);
        auto dialog = open();
        auto *edit = dialog->findChild<QLineEdit *>(box);
        QVERIFY(edit);
        // Pairs each box with its bar; the passing score is what remains when it is neither of the
        // other two.
        SettingBar *scroll = edit == dialog->tot_ques ? dialog->VScroll1
            : edit == dialog->tot_time                ? dialog->VScroll2
                                                      : dialog->VScroll3;
        edit->setText(typed);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(scroll->settingValue(), bar);
    }

    // The top arrow raises the number, whereas a plain vertical scroll bar lowers its value there.
    // The clicks go to the real arrows, so the window must be exposed and laid out before their
    // positions are worked out.
    void upArrowRaisesTheValue()
    {
        auto dialog = open();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        dialog->tot_ques->setText(QStringLiteral("30"));
        // Typed past the bar's end: the bar stays; its next step writes the box.
        dialog->tot_ques->setText(QStringLiteral("85"));
        // The box shows 85 but the bar still stands at 30, so one step up writes 31 and the typed
        // 85 is lost.
        QTest::mouseClick(dialog->VScroll1, Qt::LeftButton, {}, arrowOf(dialog->VScroll1, true));
        QCOMPARE(dialog->tot_ques->text(), QStringLiteral("31"));
        QTest::mouseClick(dialog->VScroll1, Qt::LeftButton, {}, arrowOf(dialog->VScroll1, false));
        QCOMPARE(dialog->tot_ques->text(), QStringLiteral("30"));
        // The time and the passing score step by 10.
        QTest::mouseClick(dialog->VScroll2, Qt::LeftButton, {}, arrowOf(dialog->VScroll2, true));
        QCOMPARE(dialog->tot_time->text(), QStringLiteral("100"));
        QTest::mouseClick(dialog->VScroll3, Qt::LeftButton, {}, arrowOf(dialog->VScroll3, false));
        QCOMPARE(dialog->pass_score->text(), QStringLiteral("690"));
        // The ends hold.
        dialog->tot_time->setText(QStringLiteral("360"));
        // 360 is the top of the time bar, so a further step up changes nothing in the bar or the
        // box.
        QTest::mouseClick(dialog->VScroll2, Qt::LeftButton, {}, arrowOf(dialog->VScroll2, true));
        QCOMPARE(dialog->tot_time->text(), QStringLiteral("360"));
    }

    // ---- None of the above and learn mode -----------------------------------------------

    void noneOfTheAboveFollowsThePreference()
    {
        // Any non-zero preference ticks the box, here -1, but the box itself stores 1 when ticked
        // and 0 when cleared. Code that reads the preference should compare with 0 and not with 1
        // or -1.
        gclsOptions().None = -1;
        auto dialog = open();
        QVERIFY(dialog->cb_none->isChecked());
        dialog->cb_none->setChecked(false);
        QCOMPARE(gclsOptions().None, qint16(0));
        dialog->cb_none->setChecked(true);
        QCOMPARE(gclsOptions().None, qint16(1));
        gclsOptions().None = 0;
        // The preference is read when a dialog is created, so a second one is needed to see the 0
        // that was set directly.
        auto second = open();
        QVERIFY(!second->cb_none->isChecked());
    }

    // ---- Generate Test --------------------------------------------------------------------

    void checksShowInTheRedLine_data()
    {
        // Each row breaks one rule, except the last, which breaks two to show that the first
        // failed check decides the message: the count is tested before the time. Text that is no
        // number is treated like 0.
        QTest::addColumn<int>("chapters"); // how many chapters go into the pool (5, 9 questions)
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<int>("message");
        QTest::newRow("count 0") << 1 << "0"
                                 << "90"
                                 << "700" << 1020;
        QTest::newRow("count letters") << 1 << "x"
                                       << "90"
                                       << "700" << 1020;
        QTest::newRow("count 0, empty pool") << 0 << "0"
                                             << "90"
                                             << "700" << 1020;
        // With an empty pool the message depends on the count: 0 gives 1020 as in the row before,
        // while 5 is more than the 0 questions there are and gives 1021.
        QTest::newRow("empty pool, count 5") << 0 << "5"
                                             << "90"
                                             << "700" << 1021;
        // Two chapters hold 5 + 4 = 9 questions, so 10 is the smallest count that is too high.
        QTest::newRow("count above the pool") << 2 << "10"
                                              << "90"
                                              << "700" << 1021;
        QTest::newRow("pass 0") << 1 << "5"
                                << "90"
                                << "0" << 1018;
        QTest::newRow("pass letters") << 1 << "5"
                                      << "90"
                                      << "abc" << 1018;
        QTest::newRow("pass 1001") << 1 << "5"
                                   << "90"
                                   << "1001" << 1019;
        QTest::newRow("time 0") << 1 << "5"
                                << "0"
                                << "700" << 1012;
        // One above the bar's top of 360. The box accepts it, so the limit has to be checked again
        // here.
        QTest::newRow("time 361") << 1 << "5"
                                  << "361"
                                  << "700" << 1013;
        QTest::newRow("count 0 and time 500") << 1 << "0"
                                              << "500"
                                              << "700" << 1020;
    }
    void checksShowInTheRedLine()
    {
        QFETCH(int, chapters);
        QFETCH(QString, count);
        QFETCH(QString, time);
        QFETCH(QString, pass);
        QFETCH(int, message);
        auto dialog = open();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QList<int> rows;
        for (int r = 0; r < chapters; ++r)
            rows << r;
        selectRows(dialog->lv_chapter, rows);
        dialog->Command1_Click();
        // Set after the questions were added, because an unedited count box is overwritten with
        // the pool size at each add.
        dialog->tot_ques->setText(count);
        dialog->tot_time->setText(time);
        dialog->pass_score->setText(pass);
        dialog->rb_learn->setChecked(true);
        // Cleared here so that a non-zero value at the end can come only from the learn mode
        // button, even though no session was created.
        gclsOptions().learnnow = 0;
        // Taken just before the click and compared afterwards, so a partly written session would
        // be noticed as well as a complete one.
        const QString before = world.sessionTables();
        const QStringList pool = column(dialog->pool(), 1);

        QTest::mouseClick(dialog->ok, Qt::LeftButton);
        QCOMPARE(dialog->messagebox->text(), gclsMessage().msg(message));
        // Without this, a message number with no text would pass the comparison above, with both
        // sides empty.
        QVERIFY(!dialog->messagebox->text().isEmpty());
        // Nothing written; the dialog stays open as it was.
        QCOMPARE(world.sessionTables(), before);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->createdSession(), 0);
        QCOMPARE(column(dialog->pool(), 1), pool);
        QCOMPARE(dialog->tot_ques->text(), count);
        QVERIFY(dialog->ProgressBar->isHidden());
        // Learn mode is taken all the same.
        QVERIFY(gclsOptions().learnnow != 0);
    }

    // With an empty pool and a count of 0 the click produces a message. The colour is checked by
    // ranges, so the exact shade of red may vary.
    void redLineIsRed()
    {
        auto dialog = open();
        dialog->ok_Click();
        const QColor red = dialog->messagebox->palette().color(QPalette::WindowText);
        QVERIFY(red.red() > 150 && red.green() < 60 && red.blue() < 60);
    }

    // The whole way of a successful run: 11 questions in the pool, 7 drawn, and each setting of
    // the dialog looked up again in the stored session, in the current session object and in the
    // options.
    void generateDrawsFromThePool()
    {
        auto dialog = open();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        selectRows(dialog->lv_chapter, {0, 1, 2});
        dialog->Command1_Click();
        QCOMPARE(dialog->pool()->count(), 11);
        dialog->tot_ques->setText(QStringLiteral("7"));
        dialog->tot_time->setText(QStringLiteral("40"));
        dialog->pass_score->setText(QStringLiteral("650"));
        dialog->rb_learn->setChecked(true);
        dialog->cb_none->setChecked(true);
        // Read before Generate Test, so the drawn ids are checked against the pool the user saw.
        const QList<qint32> pool = poolIds(*dialog);

        QTest::keyClick(dialog->tot_ques, Qt::Key_Return); // Enter is Generate Test
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(!dialog->isVisible());
        const qint32 session = dialog->createdSession();
        // The history list of the fixture has keys up to k6, so a larger id shows that a new
        // session was added and not an old one reused.
        QVERIFY(session > 6);
        const QList<qint32> drawn =
            world.column(QStringLiteral("SELECT ques_id FROM Session_ques WHERE session_id = ?"), {session});
        QCOMPARE(drawn.size(), 7);
        // A set drops duplicates, so a size of 7 means that no question was drawn twice.
        QCOMPARE(QSet<qint32>(drawn.begin(), drawn.end()).size(), 7);
        for (qint32 id : drawn)
            QVERIFY(pool.contains(id));
        QCOMPARE(world.count(QStringLiteral("SELECT test_type FROM Session WHERE id = ?"), {session}), 0);
        QCOMPARE(world.count(QStringLiteral("SELECT Total_time FROM Session WHERE id = ?"), {session}), 40);
        QCOMPARE(world.count(QStringLiteral("SELECT Passing_score FROM Session WHERE id = ?"), {session}), 650);
        // Flags are compared with 0 only, since true may be stored as 1 or as -1.
        QVERIFY(world.count(QStringLiteral("SELECT learnMode FROM Session WHERE id = ?"), {session}) != 0);
        QVERIFY(world.count(QStringLiteral("SELECT noneOftheAbove FROM Session WHERE id = ?"), {session}) != 0);
        QCOMPARE(gclsSession().sessionId, session);
        QVERIFY(gclsSession().learnMode);
        // The options page that follows shows learn mode on.
        QVERIFY(gclsOptions().learnnow != 0);
        QVERIFY(testDefaults(0).learn);
        // The bar runs to the number of questions drawn, not to the pool size of 11. The dialog is
        // closed but still owned by the test, so it can be read.
        QCOMPARE(dialog->ProgressBar->maximum(), 7);
    }

    // Learn mode is on beforehand, and the dialog still opens with the test button chosen.
    // Generating writes that choice back, so the earlier setting is replaced by 0 and not kept.
    void testModeLeavesLearnModeOff()
    {
        gclsOptions().learnnow = -1;
        auto dialog = open();
        selectRows(dialog->lv_chapter, {0});
        dialog->Command1_Click();
        dialog->ok_Click();
        QVERIFY(dialog->createdSession() != 0);
        QCOMPARE(gclsOptions().learnnow, qint16(0));
        QVERIFY(!testDefaults(0).learn);
        QVERIFY(!gclsSession().learnMode);
    }

    // Drives the modal dialog that runCreateATest shows.
    void commandHandsTheSessionOver()
    {
        const QList<RecordingScreens::Shown> *options = recordOptionsWindow();
        // runCreateATest blocks in the dialog's own event loop, so the user's part has to be
        // queued first. The zero timer fires once that loop runs, when the dialog is the active
        // modal widget.
        QTimer::singleShot(0, this, [] {
            auto *dialog = qobject_cast<createatest *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            selectRows(dialog->lv_chapter, {0});
            dialog->Command1_Click();
            dialog->tot_ques->setText(QStringLiteral("3"));
            dialog->ok->click();
        });
        const qint32 session = runCreateATest(owner.get());
        QVERIFY(session != 0);
        // The options window opens once the dialog has closed, on the new
        // session, a custom test.
        QCOMPARE(options->size(), 1);
        QCOMPARE(options->first().sessionId, session);
        QCOMPARE(options->first().testType, qint16(0));
        QVERIFY(!options->first().dialogOpen);
        QCOMPARE(gclsSession().sessionId, session);
        QCOMPARE(gclsSession().sessionTestType, qint16(0));
        QCOMPARE(world.count(QStringLiteral("SELECT count(*) FROM Session_ques WHERE session_id = ?"), {session}), 3);
    }

    void failedWriteStaysInTheDialog()
    {
        // The trigger makes the database refuse each new row in Session, so the write fails for
        // real after the dialog's own checks have passed.
        QVERIFY(world.exec(QStringLiteral(
            "CREATE TRIGGER session_fails BEFORE INSERT ON Session BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
        const QList<RecordingScreens::Shown> *options = recordOptionsWindow();
        QString shown;
        bool stayedOpen = false;
        const QString before = world.sessionTables();
        QTimer::singleShot(0, this, [&shown, &stayedOpen] {
            auto *dialog = qobject_cast<createatest *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            selectRows(dialog->lv_chapter, {0});
            dialog->Command1_Click();
            dialog->ok->click();
            // Copied out here because the dialog belongs to runCreateATest and is out of reach
            // once that call has returned.
            shown = dialog->messagebox->text();
            stayedOpen = dialog->isVisible();
            QVERIFY(dialog->ProgressBar->isHidden());
            // After the failure the dialog waits for the user, so it must be cancelled or
            // runCreateATest would not return.
            dialog->cancel->click();
        });
        QCOMPARE(runCreateATest(owner.get()), 0);
        QCOMPARE(shown, gclsMessage().msg(1009));
        QVERIFY(stayedOpen);
        QVERIFY(options->isEmpty());
        QCOMPARE(world.sessionTables(), before);
        // The failure is reported in the dialog's label only; no message box may open on top of
        // it.
        QVERIFY(world.messages.isEmpty());
    }

    void menuCommandOpensTheDialog()
    {
        // Holds because init resets the testing layer, which also drops a recorder left registered
        // by an earlier test. It makes sure the screens found below come from wireTestingSeams.
        QVERIFY(!testScreens());
        wireTestingSeams();
        QVERIFY(testScreens());
        bool opened = false;
        QTimer::singleShot(0, this, [&opened] {
            auto *dialog = qobject_cast<createatest *>(QApplication::activeModalWidget());
            opened = dialog != nullptr;
            // If another modal window is up, nothing is clicked and opened stays false, which the
            // check after the call reports.
            if (dialog)
                dialog->cancel->click();
        });
        testScreens()->showCreateATest();
        QVERIFY(opened);
    }

    // ---- Cancel -----------------------------------------------------------------------------

    void cancelRestoresTheCaption_data()
    {
        // Cancel and Esc both shorten the owner's caption, while the close box leaves it as it
        // was.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("restores");
        QTest::newRow("Cancel") << "cancel" << true;
        QTest::newRow("Esc") << "esc" << true;
        QTest::newRow("close box") << "close" << false;
    }
    void cancelRestoresTheCaption()
    {
        QFETCH(QString, how);
        QFETCH(bool, restores);
        const QString caption = owner->windowTitle();
        auto dialog = open();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        // Leaving by any of the three ways must end as Rejected and write nothing to the session
        // tables.
        const QString before = world.sessionTables();
        if (how == QLatin1String("cancel"))
            QTest::mouseClick(dialog->cancel, Qt::LeftButton);
        else if (how == QLatin1String("esc"))
            QTest::keyClick(dialog->lv_chapter, Qt::Key_Escape);
        else
            dialog->close();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        // When restored, "Quizmill - Test A of TP100 Test Pack" becomes "Quizmill - TP100 Test
        // Pack": the package stays and the test's name goes.
        QCOMPARE(owner->windowTitle(), restores ? QStringLiteral("Quizmill - TP100 Test Pack") : caption);
        QCOMPARE(world.sessionTables(), before);
    }
};

// The test class has Q_OBJECT in a source file, so the generated moc code has to be included
// below, after the class is complete.
QTEST_MAIN(TestCreateATest)
#include "tst_createatest.moc"
