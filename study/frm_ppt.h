#pragma once
// The presentation window: the slides of a chapter one at a time, scaled to
// fit the window, paged by keys, clicks and the main window's item commands,
// full screen on a double click, and the slide links that open other
// chapters, a chapter test or quiz, and the note lists.

#include "shell/mdichild.h"

class QResizeEvent;
class QTimer;

class frm_PPT : public MdiChild
{
    Q_OBJECT
public:
    // Design size of a slide.
    static constexpr int kSlideWidth = 1300;
    static constexpr int kSlideHeight = 800;

    explicit frm_PPT(main_mdi *owner);
    ~frm_PPT() override;

    void Form_Load();
    void Form_Activate() override;
    void Form_Deactivate() override;

    // "f", "p", "n", "l", or anything else to draw the current slide again.
    void navigate(const QString &rec);
    void rbutton();
    Q_INVOKABLE void showShortHelp();

    // The zoom percent that fits a slide into a browser area of that size.
    static qint16 zoomFor(int widthPx, int heightPx);
    qint16 getZoom() const;
    void toggleFullScreen();
    void setMenusVisible(bool v);
    bool isFullScreen() const;

protected:
    void wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj) override;
    void wb1_KeyDown(qint32 keycode, const PageElement &srcObj) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_QueryUnload();
    // The status bar of the slides: the slide's place, nothing else.
    void setStatusBar();
    // Full screen ends when the user restores the main window.
    void leaveFullScreenWhenRestored();

    QTimer *m_nextSlide = nullptr;
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_resizing = false;
};
