#pragma once
// A shown top-level window that holds one browser control, as a screen holds
// its wb1; for tests of pages in the real browser control.

#include "render/wb.h"

#include <QPoint>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <QWidget>

#include <functional>

namespace fixture {

// The window owns the control; deleting the window releases both.
inline wb *showBrowserWindow(QWidget *&window, int width = 640, int height = 480)
{
    window = new QWidget;
    window->resize(width, height);
    auto *layout = new QVBoxLayout(window);
    auto *control = new wb(window);
    layout->addWidget(control);
    window->show();
    return control;
}

// Clicks the control at pos with the real mouse (input the page sees as the
// user's own) until arrived() holds; false when it never does.
inline bool realClick(QWidget *window, wb *control, const QPoint &pos, const std::function<bool()> &arrived)
{
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    QWidget *target = control->browser()->focusProxy();
    if (!target)
        return false;
    // The engine drops input that comes before the page's first frame is up;
    // click again until one arrives.
    for (int attempt = 0; attempt < 20; ++attempt) {
        QTest::mouseClick(target, Qt::LeftButton, {}, pos);
        if (QTest::qWaitFor(arrived, 1000))
            return true;
    }
    return false;
}

} // namespace fixture
