#include "shell/windowplacement.h"

#include "core/clswinpos.h"

#include <QSize>

#include <algorithm>
#include <cmath>

namespace {

const QString kName = QStringLiteral("main");

// Smaller than this the menus and the status bar no longer fit.
constexpr int kMinWidth = 480;
constexpr int kMinHeight = 320;

int toPixels(int twips)
{
    return int(std::lrint(twips / double(WindowGeometry::kTwipsPerPixel)));
}

// A placement in pixels seen as the window placement store sees windows.
class RectGeometry final : public WindowGeometry
{
public:
    explicit RectGeometry(const QRect &rect) : m_rect(rect) {}
    QRect rect() const { return m_rect; }

    int top() const override { return m_rect.top() * kTwipsPerPixel; }
    int left() const override { return m_rect.left() * kTwipsPerPixel; }
    int height() const override { return m_rect.height() * kTwipsPerPixel; }
    int width() const override { return m_rect.width() * kTwipsPerPixel; }
    void setTop(int twips) override { m_rect.moveTop(toPixels(twips)); }
    void setLeft(int twips) override { m_rect.moveLeft(toPixels(twips)); }
    void setHeight(int twips) override { m_rect.setHeight(toPixels(twips)); }
    void setWidth(int twips) override { m_rect.setWidth(toPixels(twips)); }

private:
    QRect m_rect;
};

// The start, along one axis, of something of the given length kept inside
// the area; the area's start when it does not fit.
int clampStart(int start, int length, int areaStart, int areaLength)
{
    const qint64 last = qint64(areaStart) + areaLength - length;
    return int(std::clamp<qint64>(start, areaStart, std::max<qint64>(areaStart, last)));
}

} // namespace

QRect defaultPlacement(const QRect &area)
{
    const QSize size(area.width() * 9 / 10, area.height() * 9 / 10);
    QRect placement(QPoint(), size);
    placement.moveCenter(area.center());
    return fitInside(placement, area);
}

QRect fitInside(const QRect &wanted, const QRect &area)
{
    const int width = std::clamp(wanted.width(), std::min(kMinWidth, area.width()), area.width());
    const int height = std::clamp(wanted.height(), std::min(kMinHeight, area.height()), area.height());
    return QRect(clampStart(wanted.left(), width, area.left(), area.width()),
                 clampStart(wanted.top(), height, area.top(), area.height()), width, height);
}

QRect mainWindowPlacement(const QRect &area)
{
    // Without a stored placement the store centres the window over another
    // one, but moves it by half that one's offset only: offered the area
    // moved as far again, it centres the default placement on the area.
    RectGeometry window(defaultPlacement(area));
    const RectGeometry screen(area.translated(area.topLeft()));
    gclsWinPos().getdefault(kName, window, screen, true);
    return fitInside(window.rect(), area);
}

void saveMainWindowPlacement(const QRect &placement)
{
    const RectGeometry window(placement);
    gclsWinPos().setdefault(kName, window, window);
}
