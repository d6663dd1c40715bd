/*
 * Builds the modal window of the diagnostic run and passes its controls on to the run object it
 * owns. The button starts the run with the state of the check box, and the run hands its text back
 * through a callback that appends it to the text box. The constructor registers the window with
 * the main window's form list when the owner is one, and closing takes it out again, so these two
 * steps belong together.
 */
#include "diagnostics/diagnose.h"

#include "platform/messagebox.h"
#include "shell/main_mdi.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontDatabase>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

namespace {

constexpr int kTwipsPerPixel = 15;

int px(int twips)
{
    // Whole-number division drops any remainder: 1215 by 495 twips become 81 by 33 pixels, and
    // 8655 by 2550 become 577 by 170.
    return twips / kTwipsPerPixel;
}

} // namespace

diagnose::diagnose(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("diagnose"));
    setWindowTitle(QStringLiteral("Diagnose"));
    setModal(true);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The summary table separates its cells with tabs, so with the fixed font each stop is eight
    // characters wide.
    Text1->setTabStopDistance(Text1->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 8);
    Text1->setAccessibleName(QStringLiteral("Report"));

    cbx_all = new QCheckBox(QStringLiteral("All Files"), this);
    cbx_all->setObjectName(QStringLiteral("cbx_all"));
    cbx_all->setToolTip(QStringLiteral("Examine every installed package instead of the open one"));

    cb_diagnose = new QPushButton(QStringLiteral("&Diagnose"), this);
    cb_diagnose->setObjectName(QStringLiteral("cb_diagnose"));
    // Enter starts a run. The other two buttons have autoDefault off, so they do not take over the
    // default role when they get the focus.
    cb_diagnose->setDefault(true);
    cb_diagnose->setAutoDefault(true);

    cb_open = new QPushButton(QStringLiteral("Open &Log file"), this);
    cb_open->setObjectName(QStringLiteral("cb_open"));
    cb_open->setAutoDefault(false);

    cb_close = new QPushButton(QStringLiteral("&Close"), this);
    cb_close->setObjectName(QStringLiteral("cb_close"));
    cb_close->setAutoDefault(false);

    for (QPushButton *button : {cb_diagnose, cb_open, cb_close})
        button->setMinimumSize(px(1215), px(495));

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setHorizontalSpacing(12);
    layout->addWidget(Text1, 0, 0, 5, 1);
    layout->addWidget(cbx_all, 0, 1);
    layout->addWidget(cb_diagnose, 1, 1);
    layout->addWidget(cb_open, 2, 1);
    // Row 3 holds no control and takes the spare height, which keeps Close at the bottom edge.
    layout->setRowStretch(3, 1);
    layout->addWidget(cb_close, 4, 1);
    layout->setColumnStretch(0, 1);

    // The report lines and the summary table are wide: the window starts
    // larger than its smallest size.
    setMinimumSize(px(8655), px(2550));
    // One and a half times the smallest width and two and a half times the smallest height: 865 by
    // 425 pixels. This must precede the centring, which uses width() and height().
    resize(px(8655) * 3 / 2, px(2550) * 5 / 2);
    if (owner) {
        const QRect area = owner->frameGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }

    connect(cb_diagnose, &QPushButton::clicked, this, &diagnose::cb_diagnose_Click);
    connect(cb_open, &QPushButton::clicked, this, &diagnose::cb_open_Click);
    connect(cb_close, &QPushButton::clicked, this, &diagnose::cb_Close_Click);

    // The callback captures this; m_run is a member, so the window it writes to exists as long as
    // the run does.
    m_run.output = [this](const QString &text) { appendText(text); };

    if (auto *mdi = qobject_cast<main_mdi *>(owner))
        mdi->forms().load(this);
}

diagnose::~diagnose() = default;

void diagnose::appendText(const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // A separate cursor puts the text at the end wherever the user has placed the caret.
    QTextCursor cursor(Text1->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(shown);
    Text1->verticalScrollBar()->setValue(Text1->verticalScrollBar()->maximum());
}

void diagnose::cb_diagnose_Click()
{
    // A run has no progress display; the cursor tells it is busy.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Disabled until run() returns, so a second run cannot be started from the button meanwhile.
    cb_diagnose->setEnabled(false);
    m_run.run(cbx_all->isChecked());
    cb_diagnose->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

void diagnose::cb_open_Click()
{
    platform::messageBox(QStringLiteral("Please open ") + QDir::toNativeSeparators(m_run.logPath), 0);
}

void diagnose::cb_Close_Click()
{
    reject();
}

// Every way of closing the dialog, such as reject() from the Close button or Escape, passes
// through here, so the entry in the form list is removed in this one place.
void diagnose::done(int result)
{
    QDialog::done(result);
    if (auto *mdi = qobject_cast<main_mdi *>(parentWidget()))
        mdi->forms().forget(this);
}
