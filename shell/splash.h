#pragma once
// The splash window: the engine version on a page of the theme while the main
// window loads. It stays hidden until its page is up (the main window shows
// it at the end of its load at the latest), closes itself on the second tick
// of its timer and then opens the profile dialog for a user without a profile.

#include <QTimer>
#include <QWidget>

class main_mdi;
class QWebEngineView;
class wbPage;

class splash : public QWidget
{
    Q_OBJECT
public:
    explicit splash(main_mdi *owner);
    ~splash() override;

    // The browser itself: the splash has no page commands, and writing its
    // page does not wait for the page to load.
    QWebEngineView *WebBrowser1 = nullptr;
    QTimer Timer1;

    void Form_Load();
    void loadpage();
    void setdocument(const QString &html, bool setfocus = true);
    void unloadMe();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Timer1_Timer();

    main_mdi *m_owner;
    wbPage *m_page = nullptr;
    bool m_ticked = false;
    bool m_unloaded = false;
};
