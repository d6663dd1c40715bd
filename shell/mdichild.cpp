/*
 * Implements a screen of the main window: it creates its browser control on demand, wires the
 * page's events to virtual handlers and passes clicks and keys on to the main window. Keys count
 * only while the screen is in front. Rebuilding a closed page and returning to the start page are
 * put off through the event loop, so both check the state again when they finally run.
 */
#include "shell/mdichild.h"

#include "render/wb.h"
#include "shell/main_mdi.h"
#include "shell/pagekeys.h"

#include <QLayout>
#include <QPointer>
#include <QTimer>

MdiChild::MdiChild(const QString &name, const QString &caption, main_mdi *owner)
    : QWidget(owner ? owner->mdiClient() : nullptr), m_owner(owner)
{
    setObjectName(name);
    setWindowTitle(caption);
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    // An explicit hide keeps Qt from showing this child along with its parent; showInFront() does
    // that later.
    hide();
    if (owner) {
        // Full size from the start, so the first page is laid out once.
        setGeometry(owner->mdiClient()->rect());
        owner->forms().load(this);
    }
}

MdiChild::~MdiChild() = default;

wb *MdiChild::browser()
{
    if (!wb1) {
        wb1 = new wb(this);
        wb1->setObjectName(QStringLiteral("wb1"));
        wb1->setGeometry(rect());
        wb1->show();
        // Activating the layout now gives the control's inner widgets their size at once instead
        // of on a later event.
        if (wb1->layout())
            wb1->layout()->activate();
        // Reached once per control; connecting again would run each handler twice.
        connectPage();
    }
    return wb1;
}

void MdiChild::connectPage()
{
    connect(wb1, &wb::Click, this, &MdiChild::wb1_Click);
    connect(wb1, &wb::KeyDown, this, [this](qint32 keycode, const PageElement &srcObj) {
        if (inFront())
            wb1_KeyDown(keycode, srcObj);
    });
    connect(wb1, &wb::KeyUp, this, [this](qint32 keycode, const PageElement &srcObj) {
        if (inFront())
            wb1_KeyUp(keycode, srcObj);
    });
    connect(wb1, &wb::DocumentComplete, this, &MdiChild::wb1_DocumentComplete);
}

void MdiChild::setMainCaption(const QString &caption)
{
    m_mainCaption = caption;
    // An empty caption is stored but leaves the window title alone.
    if (m_owner && !caption.isEmpty() && m_owner->ActiveForm() == this)
        m_owner->setWindowTitle(caption);
}

bool MdiChild::inFront() const { return m_owner && m_owner->ActiveForm() == this && !modalOver(this); }

void MdiChild::resizeme()
{
    if (m_owner)
        m_owner->resizeChild(this);
}

void MdiChild::showInFront()
{
    show();
    raise();
    if (m_owner)
        m_owner->childShown(this);
}

void MdiChild::wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj)
{
    if (m_owner)
        m_owner->wb1_Click(funcName, objWithFunc, srcObj);
}

bool MdiChild::localKey(qint32 keycode, const PageElement &srcObj)
{
    Q_UNUSED(keycode)
    Q_UNUSED(srcObj)
    return false;
}

void MdiChild::wb1_KeyDown(qint32 keycode, const PageElement &srcObj)
{
    // A localKey() override may close and delete this window, so self is tested before m_owner is
    // read.
    QPointer<MdiChild> self(this);
    localKey(keycode, srcObj);
    if (self && m_owner)
        m_owner->webKeyDn(keycode, srcObj, this);
}

void MdiChild::wb1_KeyUp(qint32 keycode, const PageElement &srcObj)
{
    if (m_owner)
        m_owner->webKeyUp(keycode, srcObj, this);
}

void MdiChild::renewClosedPage()
{
    if (!wb1 || !wb1->pageClosed())
        return;
    QPointer<MdiChild> self(this);
    // The timer dies with this window, but the deferred call may outlive it, hence the QPointer
    // and the second round of checks.
    QTimer::singleShot(0, this, [self] {
        wb::deferWhileBusy([self] {
            if (self && self->wb1 && self->wb1->pageClosed() && self->m_owner && self->m_owner->ActiveForm() == self)
                self->buildPageAgain();
        });
    });
}

void MdiChild::buildPageAgain()
{
    if (wb1)
        wb1->writeAgain();
}

void MdiChild::returnToStartPage()
{
    QPointer<main_mdi> window(m_owner);
    if (!window)
        return;
    // The main window is the timer's context, since this screen may be gone before it fires.
    QTimer::singleShot(0, window, [window] {
        wb::deferWhileBusy([window] {
            if (!window || !window->isVisible() || window->ActiveForm())
                return;
            if (auto *home = qobject_cast<MdiChild *>(window->forms().find(QStringLiteral("whatsnew"))))
                home->showInFront();
            else
                window->m_home_Click();
        });
    });
}

void MdiChild::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_owner)
        m_owner->updateActiveChild();
}
