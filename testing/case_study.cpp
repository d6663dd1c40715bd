/*
 * Shows a case study in a tool window: a tab for each part, option buttons for the sub-sections of
 * the chosen tab, and the text in a web view. Form_Load fills m_view from the session and the open
 * paper, rebuilds the tabs and then shows the window. Picking a tab rebuilds the buttons and
 * renders the whole part; picking a button renders its section. The lists op and m_optionContent
 * run in parallel, index 0 being "All", and have to change together. An exhibit-only study hides
 * tabs and buttons and gives the view the whole window.
 */
#include "testing/case_study.h"

#include "content/clspaper.h"
#include "core/clsoptions.h"
#include "core/clswinpos.h"
#include "core/utility.h"
#include "render/wb.h"
#include "sessions/clssession.h"
#include "shell/main_mdi.h"
#include "shell/pagekeys.h"

#include <QCloseEvent>
#include <QFrame>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>

namespace {

// The option buttons stand in columns of this width, three sub-sections
// beside "All" on the first row and four on each further row.
constexpr int kColumnWidth = 150;
constexpr int kRowHeight = 24;
constexpr int kMargin = 6;

} // namespace

Case_study::Case_study(main_mdi *owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_owner(owner)
{
    setObjectName(QStringLiteral("Case_study"));
    setWindowTitle(QStringLiteral("Case Study"));
    // Closing just hides the window, so the object and its controls outlive the close and their
    // owner has to free them.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(720, 540);

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setExpanding(false);
    TabStrip1->setDrawBase(true);
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto *all = new QRadioButton(QStringLiteral("All"), Frame1);
    all->setObjectName(QStringLiteral("op0"));
    all->setChecked(true);
    op << all;
    connect(all, &QRadioButton::clicked, this, [this] { op_Click(0); });

    wb1 = new wb(this);
    wb1->setObjectName(QStringLiteral("wb1"));
    forwardPageKeys(wb1, this, m_owner);
    if (m_owner)
        m_owner->forms().load(this);
}

Case_study::~Case_study() = default;

void Case_study::Form_Load()
{
    // Tells whether the window was destroyed during loading, in which case no member may be
    // touched any more.
    QPointer<Case_study> self(this);
    loadCaseStudy();
    if (!self)
        return;
    setWindowOnTop(this, gclsOptions().top != 0);
    // Shown first: the stored size is the outer one, which needs the frame.
    show();
    if (m_owner) {
        WidgetGeometry window(this);
        const WidgetGeometry main(m_owner);
        gclsWinPos().getdefault(QStringLiteral("case"), window, main, true);
    }
    raise();
    activateWindow();
}

void Case_study::loadCaseStudy()
{
    const clsSession &s = gclsSession();
    const clsPaper &paper = gclsPaper();
    m_view.load(s.CaseStudy, s.figure, paper.Drillpack_Path, paper.Drillpack_Code);

    {
        // Removing and adding tabs moves the current index, and each currentChanged would run
        // TabStrip1_Click on a half-built strip.
        const QSignalBlocker quiet(TabStrip1);
        while (TabStrip1->count() > 0)
            TabStrip1->removeTab(0);
        for (const CaseStudyPart &tab : m_view.tabs)
            TabStrip1->addTab(tab.caption);
    }
    TabStrip1->setVisible(!m_view.exhibitOnly);
    Frame1->setVisible(!m_view.exhibitOnly);
    setWindowTitle(m_view.caption);
    if (!m_view.exhibitOnly && TabStrip1->count() > 0) {
        TabStrip1->setCurrentIndex(0);
        // The explicit call is needed: the first tab became current while signals were blocked, so
        // setCurrentIndex(0) changes nothing and emits nothing.
        TabStrip1_Click();
    } else {
        TabStrip1_Click();
    }
}

void Case_study::TabStrip1_Click()
{
    // Goes from the end down to 1, so removals don't shift the indexes still to visit, and keeps
    // "All" at index 0.
    for (int n = int(op.size()) - 1; n >= 1; --n)
        delete op.takeAt(n);
    m_optionContent = QStringList{QString()};
    m_optionRows = 1;

    // The exhibit-only window has no tabs: its one view is the picture.
    const int i = m_view.exhibitOnly ? 0 : TabStrip1->currentIndex();
    if (i >= 0 && i < m_view.tabs.size())
        m_optionContent[0] = m_view.tabs.at(i).text;

    // The whole case study (the first tab) never gets sub-sections.
    op[0]->setEnabled(false);
    if (!m_view.exhibitOnly && i > 0) {
        const QList<CaseStudyPart> sections = casestudy::sections(m_optionContent.at(0));
        for (const CaseStudyPart &section : sections)
            addOption(section);
        op[0]->setEnabled(!sections.isEmpty());
    }
    // The button checked before may just have been deleted. setChecked doesn't emit clicked, so
    // op_Click doesn't run and the text is rendered once, below.
    op[0]->setChecked(true);
    layoutControls();
    render(m_optionContent.at(0));
}

void Case_study::addOption(const CaseStudyPart &part)
{
    // The index is taken before the append, so it is the slot that both the button and its text
    // get; the click handler captures it by value.
    const int counter = int(op.size());
    auto *button = new QRadioButton(casestudy::label(part.caption), Frame1);
    button->setObjectName(QStringLiteral("op%1").arg(counter));
    connect(button, &QRadioButton::clicked, this, [this, counter] { op_Click(counter); });
    op << button;
    m_optionContent << part.text;
    // "All" and three sub-sections on the first row, four on each further
    // one, so that every button stays inside the window.
    m_optionRows = 1 + counter / 4;
    // A child added to a parent that is already visible stays hidden until it is shown itself.
    button->show();
}

void Case_study::op_Click(int index)
{
    if (index < 0 || index >= m_optionContent.size())
        return;
    op[index]->setChecked(true);
    render(m_optionContent.at(index));
}

void Case_study::render(const QString &text)
{
    wb1->setdocument(m_view.page(text));
}

// Places everything from the current size and m_optionRows, so it has to run after the buttons
// change as well as on a resize. The qMax calls keep a very small window from giving negative
// sizes.
void Case_study::layoutControls()
{
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0)
        return;
    if (m_view.exhibitOnly) {
        wb1->setGeometry(kMargin, kMargin, qMax(0, w - 2 * kMargin), qMax(0, h - 2 * kMargin));
        return;
    }
    const int tabHeight = TabStrip1->sizeHint().height();
    TabStrip1->setGeometry(0, 0, w, tabHeight);
    const int frameTop = tabHeight + 4;
    const int frameHeight = 8 + kRowHeight * m_optionRows;
    Frame1->setGeometry(kMargin, frameTop, qMax(0, w - 2 * kMargin), frameHeight);
    // Button 5, for example, falls in row 1, column 1, at x = 8 + 150 = 158 and y = 4 + 24 = 28;
    // two rows make the frame 8 + 48 = 56 high.
    for (int n = 0; n < op.size(); ++n) {
        const int row = n / 4;
        const int column = n % 4;
        op[n]->setGeometry(8 + kColumnWidth * column, 4 + kRowHeight * row, kColumnWidth - 6, kRowHeight);
    }
    const int top = frameTop + frameHeight + 4;
    wb1->setGeometry(kMargin, top, qMax(0, w - 2 * kMargin), qMax(0, h - top - kMargin));
}

void Case_study::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

void Case_study::closeEvent(QCloseEvent *event)
{
    // The flag limits saving to the first close of this object, and without an owner there is no
    // main window to measure against.
    if (!m_placementSaved && m_owner) {
        m_placementSaved = true;
        const WidgetGeometry window(this);
        const WidgetGeometry main(m_owner);
        gclsWinPos().setdefault(QStringLiteral("case"), window, main);
    }
    QWidget::closeEvent(event);
}
