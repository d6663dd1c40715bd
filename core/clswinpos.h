#pragma once
// Remembers where free-floating windows were left, under a short window
// name, and puts them back there; a window without a stored placement is set
// near the middle of the main window.

#include <QString>

class QWidget;

// A window's outer position and size in twips (15 to a pixel), in screen
// coordinates. The placement logic sees windows only through this.
class WindowGeometry {
public:
    static constexpr int kTwipsPerPixel = 15;

    virtual ~WindowGeometry() = default;
    virtual int top() const = 0;
    virtual int left() const = 0;
    virtual int height() const = 0;
    virtual int width() const = 0;
    virtual void setTop(int twips) = 0;
    virtual void setLeft(int twips) = 0;
    virtual void setHeight(int twips) = 0;
    virtual void setWidth(int twips) = 0;
};

// A top-level widget seen as a WindowGeometry (frame included).
class WidgetGeometry : public WindowGeometry {
public:
    explicit WidgetGeometry(QWidget *widget) : widget_(widget) {}
    int top() const override;
    int left() const override;
    int height() const override;
    int width() const override;
    void setTop(int twips) override;
    void setLeft(int twips) override;
    void setHeight(int twips) override;
    void setWidth(int twips) override;

private:
    QWidget *widget_;
};

class clsWinPos {
public:
    // Called when a window loads: restores its stored placement, or centres it
    // over main; with setsize the stored size is restored too.
    void getdefault(const QString &name, WindowGeometry &mywin, const WindowGeometry &main, bool setsize) const;
    // Called when a window unloads: stores its placement (main is not used).
    void setdefault(const QString &name, const WindowGeometry &mywin, const WindowGeometry &main) const;
};

clsWinPos &gclsWinPos();
void resetGclsWinPos();
