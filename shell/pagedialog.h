#pragma once
// A small modal window that only shows a page: borderless (or with a title
// bar and a fixed frame), centred on its owner, its browser control filling
// it. It renders the page once when it loads and takes the page's height;
// "close" and Esc unload it, and every other page command goes to the main
// window's dispatcher. A borderless one draws its own edge over the page, so
// it stands out from the screen behind it.

#include "render/wbelement.h"

#include <QColor>
#include <QDialog>
#include <QString>

class main_mdi;
class wb;

class PageDialog : public QDialog
{
    Q_OBJECT
public:
    enum Frame { Borderless, TitleBar };
    // The line round a borderless dialog: 3:1 and more against the pages
    // behind it and its own.
    static QColor edgeColour();
    // Sizes in twips (1440 to the inch, 15 to the pixel).
    PageDialog(const QString &name, int widthTwips, int heightTwips, main_mdi *owner, Frame frame = Borderless);
    ~PageDialog() override;

    wb *wb1 = nullptr;

    // Builds and writes the page, then fits the height to it.
    void Form_Load();
    // Shows the dialog modally and releases it when it has closed.
    static void showModal(PageDialog *dialog);
    // Gives a dialog's page the keyboard, and the element of that id (none
    // when empty) the focus, which shows no ring when a press of the
    // pointer opened the dialog.
    static void focusPage(wb *control, const QString &elementId);
    // Whether the user's last press was of the pointer rather than a key.
    static bool lastPressWasPointer();
    void unloadMe();

protected:
    virtual QString buildPage() = 0;
    // The page is written and not yet measured: fill its controls here.
    virtual void pageLoaded() {}
    // The page element that takes the focus when the dialog is shown; none
    // when empty.
    QString focusElementId;
    // False for a window the user sizes: it keeps its size, whatever the page.
    bool fitToPage = true;
    virtual void wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj);
    void done(int result) override;
    void resizeEvent(QResizeEvent *event) override;

    main_mdi *m_owner;

private:
    Frame m_frame;
    QWidget *m_edge = nullptr;
};
