/*
 * Collects header, footer and paper width in a small dialog and prints the current session from a
 * hidden browser control. openPrintDialog reuses an open dialog or creates one, and it, not the
 * constructor, calls Form_Load to fill the boxes from the user's settings. The print buttons share
 * printTestPaper, which builds the pages while pagesPending is set, then turns the kept m_paper
 * into a test or key page for each print. CancelButton_Click stores the three texts before
 * unloading, and done takes the dialog off the main window's list of forms.
 */
#include "testing/frm_print.h"

#include "core/clsregistry.h"
#include "render/wb.h"
#include "sessions/clssession.h"
#include "shell/main_mdi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Reading and saving go through this one pair of keys, so a setting is found again where it was
// stored.
const QString kMainKey = QStringLiteral("Software");
const QString kProgramKey = QStringLiteral("Orvanta/Quizmill");

QString setting(const QString &name, const QString &def)
{
    return gclsRegistry().GetRegSetting(kMainKey, kProgramKey, name, def, HKEY_CURRENT_USER);
}

void saveSetting(const QString &name, const QString &value)
{
    gclsRegistry().SaveRegSetting(kMainKey, kProgramKey, name, value, HKEY_CURRENT_USER);
}

} // namespace

frm_print::frm_print(main_mdi *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      m_owner(owner)
{
    // openPrintDialog looks for the open dialog under this same text, so the two must stay alike.
    setObjectName(QStringLiteral("frm_print"));
    setWindowTitle(QStringLiteral("Print Test Paper"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    // Each caption is the buddy of its box, so Alt with the marked letter moves the focus there.
    // H, F and W serve the boxes, T and A the print buttons; a new caption needs a letter not yet
    // taken.
    auto field = [this, grid](int row, const QString &label, const QString &name) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        auto *caption = new QLabel(label, this);
        caption->setBuddy(edit);
        grid->addWidget(caption, row, 0);
        grid->addWidget(edit, row, 1, 1, 3);
        return edit;
    };
    txt_header = field(0, QStringLiteral("Test &Header"), QStringLiteral("txt_header"));
    txt_footer = field(1, QStringLiteral("Test &Footer"), QStringLiteral("txt_footer"));

    // A starting text only: Form_Load replaces it with the stored width.
    paperwidth = new QLineEdit(QStringLiteral("8.50"), this);
    paperwidth->setObjectName(QStringLiteral("paperwidth"));
    paperwidth->setAlignment(Qt::AlignRight);
    paperwidth->setMaximumWidth(80);
    const QString hint = QStringLiteral("Inches or give 'Auto' to select paper size based on printer");
    paperwidth->setToolTip(hint);
    auto *widthLabel = new QLabel(QStringLiteral("Paper &Width"), this);
    widthLabel->setBuddy(paperwidth);
    auto *hintLabel = new QLabel(hint, this);
    hintLabel->setForegroundRole(QPalette::PlaceholderText);
    hintLabel->setWordWrap(true);
    grid->addWidget(widthLabel, 2, 0);
    grid->addWidget(paperwidth, 2, 1);
    grid->addWidget(hintLabel, 2, 2, 1, 2);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMaximumHeight(8);
    ProgressBar1->setValue(0);
    grid->addWidget(ProgressBar1, 3, 0, 1, 4);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    print_test = new QPushButton(QStringLiteral("Print &Test Paper"), this);
    print_test->setObjectName(QStringLiteral("print_test"));
    print_key = new QPushButton(QStringLiteral("Print &Answer Key"), this);
    print_key->setObjectName(QStringLiteral("print_key"));
    CancelButton = new QPushButton(QStringLiteral("Close"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Enter in one of the text boxes therefore prints the test paper.
    print_test->setDefault(true);
    buttons->addWidget(print_test);
    buttons->addWidget(print_key);
    buttons->addStretch(1);
    buttons->addWidget(CancelButton);
    grid->addLayout(buttons, 4, 0, 1, 4);
    // The last column takes the spare width, which goes to the hint and the two long boxes, while
    // the width box stays narrow.
    grid->setColumnStretch(3, 1);

    connect(print_test, &QPushButton::clicked, this, [this] { printTestPaper(QStringLiteral("test")); });
    connect(print_key, &QPushButton::clicked, this, [this] { printTestPaper(QStringLiteral("key")); });
    connect(CancelButton, &QPushButton::clicked, this, &frm_print::CancelButton_Click);

    // Comes to 516 by 160 pixels.
    resize(7740 / 15, 2400 / 15);
    if (m_owner)
        m_owner->forms().load(this);
}

void frm_print::Form_Load()
{
    // The flag and the emptied m_paper belong together: the next print has to build the pages
    // anew.
    pagesPending = true;
    m_paper = TestPaper();
    txt_header->setText(setting(QStringLiteral("testpaper_header"), QStringLiteral("Test Paper")));
    txt_footer->setText(setting(QStringLiteral("testpaper_footer"), QString()));
    paperwidth->setText(setting(QStringLiteral("paperwidth"), QStringLiteral("8.5")));
}

wb *frm_print::printPage()
{
    if (!m_page) {
        // Never shown: it only lays out and prints the pages.
        m_page = new wb(this);
        m_page->setObjectName(QStringLiteral("wbPrint"));
        m_page->hide();
    }
    return m_page;
}

void frm_print::printTestPaper(const QString &kind)
{
    // printWidth works on a copy that it may rewrite. The box then shows the rewritten text, which
    // is also what closing with the button stores.
    QString typed = paperwidth->text();
    const QString width = printWidth(typed);
    if (typed != paperwidth->text())
        paperwidth->setText(typed);

    const clsSession &session = gclsSession();
    if (pagesPending) {
        ProgressBar1->setValue(0);
        m_paper = buildTestPaper(session, width, [this](qint32 done, qint32 total) {
            // A total of 0 would give the bar the range 0 to 0, which Qt draws as an endless busy
            // bar, so the maximum is at least 1.
            ProgressBar1->setMaximum(qMax(total, 1));
            ProgressBar1->setValue(done);
        });
    }
    // Header, footer and width are read at each print, so a changed header shows on the next one
    // without building the pages again.
    const QString page = testPaperPage(kind, m_paper, txt_header->text(), txt_footer->text(), session.sessionId, width);
    // The dialog may be gone by the time setdocument returns; from there on, members are touched
    // only if self still stands.
    QPointer<frm_print> self(this);
    wb *control = printPage();
    control->setdocument(page, false);
    if (!self)
        return;
    // Cleared only once the page is in the control, so a print that ends earlier leaves the pages
    // to be built again.
    pagesPending = false;
    control->ExecWB(6, 0);
}

void frm_print::CancelButton_Click()
{
    saveSetting(QStringLiteral("testpaper_header"), txt_header->text());
    saveSetting(QStringLiteral("testpaper_footer"), txt_footer->text());
    saveSetting(QStringLiteral("paperwidth"), paperwidth->text());
    if (m_owner)
        m_owner->forms().unload(this);
    else
        close();
}

void frm_print::done(int result)
{
    // Escape and the title bar's close button also end up here, without storing the settings.
    // WA_DeleteOnClose deletes the dialog later, from the event loop, so this is still valid for
    // the forget call.
    QDialog::done(result);
    if (m_owner)
        m_owner->forms().forget(this);
}

void openPrintDialog(main_mdi *mainWindow)
{
    if (!mainWindow)
        return;
    if (QWidget *open = mainWindow->forms().find(QStringLiteral("frm_print"))) {
        open->show();
        open->raise();
        open->activateWindow();
        return;
    }
    auto *dialog = new frm_print(mainWindow);
    dialog->Form_Load();
    dialog->show();
}
