/*
 * Stores window placements as text in twips and restores them, one value per side, each named
 * "top", "left", "height" or "width" followed by the window name. A top of -1 stands for no stored
 * placement and leads to the centring branch; otherwise the stored values are applied one by one.
 * clsWinPos works in twips alone, while WidgetGeometry converts to whole pixels and allows for the
 * frame.
 */
#include "core/clswinpos.h"

#include "core/clsregistry.h"
#include "platform/numbers.h"

#include <QWidget>
#include <memory>
#include <optional>

namespace {

const QString kMainKey = QStringLiteral("Software");
const QString kProgramKey = QStringLiteral("Orvanta/Quizmill");

QString readPlacement(const QString &name, const QString &def)
{
    return gclsRegistry().GetRegSetting(kMainKey, kProgramKey, name, def, HKEY_CURRENT_USER);
}

// Twips as the window takes them; nothing when the stored text is not a number.
std::optional<int> toTwips(const QString &text)
{
    const std::optional<float> f = clsRegistry::toSingle(text);
    return f ? platform::wholeNumber<int>(double(*f)) : std::nullopt;
}

int half(int value)
{
    return platform::wholeNumber<int>(value / 2.0).value_or(0);
}

// Values that are not multiples of 15 change on the way: 100 twips become 7 pixels, which read
// back as 105.
int toPixels(int twips)
{
    return platform::wholeNumber<int>(twips / double(WindowGeometry::kTwipsPerPixel)).value_or(0);
}

std::unique_ptr<clsWinPos> &instance()
{
    static std::unique_ptr<clsWinPos> p;
    return p;
}

} // namespace

int WidgetGeometry::top() const { return widget_->frameGeometry().top() * kTwipsPerPixel; }
int WidgetGeometry::left() const { return widget_->frameGeometry().left() * kTwipsPerPixel; }
int WidgetGeometry::height() const { return widget_->frameGeometry().height() * kTwipsPerPixel; }
int WidgetGeometry::width() const { return widget_->frameGeometry().width() * kTwipsPerPixel; }

// QWidget::move places the corner of the frame, the same corner the getters read, so the position
// setters need no frame correction.
void WidgetGeometry::setTop(int twips) { widget_->move(widget_->pos().x(), toPixels(twips)); }
void WidgetGeometry::setLeft(int twips) { widget_->move(toPixels(twips), widget_->pos().y()); }

void WidgetGeometry::setHeight(int twips)
{
    // The stored size is the outer one; the widget is sized without its frame.
    const int frame = widget_->frameGeometry().height() - widget_->height();
    // For example, 3000 twips are 200 pixels outside; with 30 pixels of frame the widget gets 170.
    // A size smaller than the frame is held at 0.
    widget_->resize(widget_->width(), qMax(0, toPixels(twips) - frame));
}

void WidgetGeometry::setWidth(int twips)
{
    const int frame = widget_->frameGeometry().width() - widget_->width();
    widget_->resize(qMax(0, toPixels(twips) - frame), widget_->height());
}

void clsWinPos::getdefault(const QString &name, WindowGeometry &mywin, const WindowGeometry &main, bool setsize) const
{
    // Text that is not a number or does not fit 16 bits counts as 0, which places the window at
    // the top edge; only -1 asks for centring.
    const qint16 t = clsRegistry::toInt16(readPlacement(QStringLiteral("top") + name, QStringLiteral("-1"))).value_or(0);
    if (t == -1) {
        // Half of the main window's offset, not all of it: centred only when
        // the main window sits at the screen's top left corner.
        mywin.setTop(half(main.height() - mywin.height() + main.top()));
        // With main 12000 wide at left 1500 and a window 6000 wide, this is half of 7500, so 3750.
        mywin.setLeft(half(main.width() - mywin.width() + main.left()));
        return;
    }
    mywin.setTop(t);
    // The window's present value is the default, so a missing entry leaves that side as it is;
    // unreadable text has the same effect by skipping the setter.
    if (const auto v = toTwips(readPlacement(QStringLiteral("left") + name, QString::number(mywin.left()))))
        mywin.setLeft(*v);
    if (!setsize)
        return;
    if (const auto v = toTwips(readPlacement(QStringLiteral("height") + name, QString::number(mywin.height()))))
        mywin.setHeight(*v);
    if (const auto v = toTwips(readPlacement(QStringLiteral("width") + name, QString::number(mywin.width()))))
        mywin.setWidth(*v);
}

void clsWinPos::setdefault(const QString &name, const WindowGeometry &mywin, const WindowGeometry &main) const
{
    Q_UNUSED(main);
    // For a widget this means pixel row 0 or above. Nothing is written then and the earlier
    // placement stays, which also keeps -1 from being stored as a real top.
    if (mywin.top() <= 10)
        return;
    clsRegistry &reg = gclsRegistry();
    reg.SaveRegSetting(kMainKey, kProgramKey, QStringLiteral("top") + name, QString::number(mywin.top()));
    reg.SaveRegSetting(kMainKey, kProgramKey, QStringLiteral("left") + name, QString::number(mywin.left()));
    reg.SaveRegSetting(kMainKey, kProgramKey, QStringLiteral("height") + name, QString::number(mywin.height()));
    reg.SaveRegSetting(kMainKey, kProgramKey, QStringLiteral("width") + name, QString::number(mywin.width()));
}

clsWinPos &gclsWinPos()
{
    auto &p = instance();
    if (!p)
        p = std::make_unique<clsWinPos>();
    return *p;
}

void resetGclsWinPos()
{
    instance().reset();
}
