/*
 * Shows one item's stored rating and feedback in a small page and, on saving, sends the values
 * that differ. showFeedback reads the stored values into m_rating and m_feedback; they fill the
 * page through buildPage and are what saveFeedback compares with. Showing another item replaces
 * them, so a caller must save before it calls showFeedback again.
 */
#include "community/myreview.h"

#include "content/clsvoting.h"
#include "core/utility.h"
#include "render/clshtmlpages.h"
#include "render/wb.h"
#include "shell/main_mdi.h"

#include <QPointer>

myReview::myReview(main_mdi *owner) : PageDialog(QStringLiteral("myReview"), 5145, 3390, owner, TitleBar)
{
    setWindowTitle(QStringLiteral("My Review"));
    // A fixed tool window without a control box, above every window; showing
    // it leaves the keys with the review window.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    focusElementId = QStringLiteral("rating");
}

QString myReview::buildPage()
{
    return gclsHTMLPages().getMyFeedbackInput(m_id, m_type, QStringLiteral("myreview.html"), m_rating, m_feedback);
}

void myReview::placeMe()
{
    main_mdi *mainWindow = m_owner;
    if (!mainWindow)
        return;
    // At the right, just above the toolbar strip, which it must not cover:
    // its buttons move the review on.
    const int stripTop = mainWindow->tb ? mainWindow->tb->mapTo(mainWindow, QPoint(0, 0)).y() : mainWindow->height();
    // Integer division makes the margins 23 and 11 pixels: in a main window 1000 wide, a panel 300
    // wide starts at 677. In a window too small for the panel, qMax holds the offsets at 0.
    const int left = mainWindow->width() - width() - 348 / 15;
    const int top = stripTop - height() - 178 / 15;
    move(mainWindow->mapToGlobal(QPoint(qMax(0, left), qMax(0, top))));
}

void myReview::showFeedback(const QString &id, const QString &typ)
{
    m_id = id;
    m_type = typ;
    clsVoting &voting = gclsVoting();
    m_rating = QString::number(voting.getMyVote(id, typ));
    QString type;
    m_feedback = voting.getMyFeedback(id, typ, type);
    QPointer<myReview> self(this);
    // The first call loads and places the panel. Later calls only swap the page, so the panel
    // stays where the user has moved it.
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
        if (!self)
            return;
        placeMe();
    } else {
        wb1->setdocument(buildPage(), false);
        if (!self)
            return;
    }
    setWindowOnTop(this, true);
    show();
}

void myReview::saveFeedback()
{
    main_mdi *mainWindow = m_owner;
    QPointer<myReview> self(this);
    const QString rating = wb1->value(QStringLiteral("rating"));
    if (!self)
        return;
    if (rating != m_rating) {
        if (mainWindow)
            mainWindow->sendRating(m_type, m_id, rating.toLongLong());
        if (!self)
            return;
    }
    const QString text = wb1->value(QStringLiteral("feedbacktext"));
    if (!self)
        return;
    if (text != m_feedback) {
        // The type is set in the page first because sendfeedback is handed the browser, not the
        // text.
        wb1->setGlobal(QStringLiteral("feedbacktype"), -1);
        if (mainWindow)
            mainWindow->sendfeedback(wb1);
    }
}

void myReview::cb_OK_Click()
{
    QPointer<myReview> self(this);
    saveFeedback();
    if (self)
        unloadMe();
}

void myReview::wb1_Click(const QString &funcName, const PageElement &, const PageElement &)
{
    // "cancel" and "close" drop what was typed. Other commands are ignored here and not passed to
    // the base class.
    if (funcName == QLatin1String("ok"))
        cb_OK_Click();
    else if (funcName == QLatin1String("cancel") || funcName == QLatin1String("close"))
        unloadMe();
}
