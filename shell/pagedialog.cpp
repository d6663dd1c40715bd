/*
 * Implements a modal window around one page, plus the tracking of whether the user last pressed a
 * pointer or a key. showModal() drives the life of a dialog: Form_Load() writes and measures the
 * page unseen, focusPage() hands it the keyboard, exec() runs it, and deleteLater() releases it.
 * The dialog registers with the main window's forms when constructed and is forgotten in done().
 */
#include "shell/pagedialog.h"

#include "render/wb.h"
#include "shell/main_mdi.h"
#include "shell/pagekeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>

namespace {

// The edge of a borderless dialog, drawn over its page; clicks go through.
class DialogEdge : public QWidget
{
public:
    explicit DialogEdge(QWidget *dialog) : QWidget(dialog)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(PageDialog::edgeColour());
        // A one-pixel pen draws one pixel beyond the rectangle's width and height, so both are
        // reduced by 1 to keep the right and bottom lines inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// Whether the user's last press was of the pointer (mouse, touch, pen)
// rather than of a key, seen on its way to any window of the program.
class PressWatch : public QObject
{
public:
    using QObject::QObject;
    bool pointer = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            pointer = true;
            break;
        case QEvent::KeyPress:
            // A modifier pressed alone leaves the flag as it was, so holding Ctrl after a click
            // does not turn it into a key press.
            switch (static_cast<QKeyEvent *>(event)->key()) {
            case Qt::Key_Shift:
            case Qt::Key_Control:
            case Qt::Key_Alt:
            case Qt::Key_Meta:
                break;
            default:
                pointer = false;
                break;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The watcher is a child of the application object, so this pointer turns null when the
// application goes, and watchPresses() can then install a new one.
QPointer<PressWatch> &pressWatch()
{
    static QPointer<PressWatch> watch;
    return watch;
}

// Watching from the start: the press that opens a dialog comes before it.
void watchPresses()
{
    if (pressWatch() || !QCoreApplication::instance())
        return;
    pressWatch() = new PressWatch(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(pressWatch());
}
Q_COREAPP_STARTUP_FUNCTION(watchPresses)

} // namespace

bool PageDialog::lastPressWasPointer()
{
    watchPresses();
    return pressWatch() && pressWatch()->pointer;
}

void PageDialog::focusPage(wb *control, const QString &elementId)
{
    if (!control)
        return;
    control->setfocus();
    // Opened by the pointer, the page shows no ring on the focus it is
    // given until a key moves it (the theme's rule for a page so marked).
    if (lastPressWasPointer())
        control->exec(QStringLiteral("document.documentElement.classList.add('pointer-input');"));
    if (!elementId.isEmpty())
        control->focusElement(elementId);
}

QColor PageDialog::edgeColour()
{
    return QColor(0x6b, 0x7a, 0x89);
}

PageDialog::PageDialog(const QString &name, int widthTwips, int heightTwips, main_mdi *owner, Frame frame)
    : QDialog(owner, frame == Borderless ? Qt::Dialog | Qt::FramelessWindowHint
                                         : Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                               | Qt::WindowCloseButtonHint),
      m_owner(owner), m_frame(frame)
{
    setObjectName(name);
    // Twips to pixels: a width of 6000 gives 400.
    resize(widthTwips / 15, heightTwips / 15);
    wb1 = new wb(this);
    wb1->setObjectName(QStringLiteral("wb1"));
    wb1->setGeometry(0, 0, width(), height());
    connect(wb1, &wb::Click, this, &PageDialog::wb1_Click);
    forwardPageKeys(wb1, this, m_owner);
    if (frame == Borderless) {
        m_edge = new DialogEdge(this);
        m_edge->setGeometry(rect());
        m_edge->raise();
    }
    if (m_owner)
        m_owner->forms().load(this);
}

PageDialog::~PageDialog() = default;

// Writing and measuring the page can let events run that destroy the dialog, so self is checked
// after each such step before a member is touched.
void PageDialog::Form_Load()
{
    // Laid out unseen first, so the page is measured at the window's width.
    setAttribute(Qt::WA_DontShowOnScreen, true);
    show();
    QPointer<PageDialog> self(this);
    wb1->setdocument(buildPage());
    if (!self)
        return;
    pageLoaded();
    if (!self)
        return;
    const qint32 height = wb1->getHeight();
    if (!self)
        return;
    // The height is in twips too: 4500 becomes 300 pixels. A result of 100 or less is not taken as
    // a page height, and the window keeps its size.
    if (fitToPage && height > 100)
        resize(width(), height / 15);
    // Fixed only now, after the height has been fitted.
    if (m_frame == TitleBar)
        setFixedSize(size());
    hide();
    setAttribute(Qt::WA_DontShowOnScreen, false);
    if (QWidget *centre = parentWidget()) {
        const QRect area = centre->frameGeometry();
        move(area.center() - QPoint(width() / 2, this->height() / 2));
    }
}

// Takes over the dialog, which must be allocated with new. The guard covers its deletion during
// loading or while it is open; otherwise deleteLater() releases it once exec() has returned.
void PageDialog::showModal(PageDialog *dialog)
{
    QPointer<PageDialog> guard(dialog);
    dialog->Form_Load();
    if (guard && dialog->wb1)
        focusPage(dialog->wb1, dialog->focusElementId);
    if (guard)
        dialog->exec();
    if (guard)
        guard->deleteLater();
}

void PageDialog::unloadMe()
{
    if (m_owner)
        m_owner->forms().unload(this);
    else
        close();
}

void PageDialog::wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj)
{
    if (funcName == QLatin1String("close")) {
        unloadMe();
        return;
    }
    if (m_owner)
        m_owner->wb1_Click(funcName, objWithFunc, srcObj);
}

void PageDialog::done(int result)
{
    QDialog::done(result);
    // The counterpart of load() in the constructor, run however the dialog is finished, so the
    // forms do not keep an entry for a closed one.
    if (m_owner)
        m_owner->forms().forget(this);
}

void PageDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (wb1)
        wb1->setGeometry(0, 0, width(), height());
    // The edge is a sibling laid over the page, so it has to be resized separately.
    if (m_edge)
        m_edge->setGeometry(rect());
}
