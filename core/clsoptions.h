#pragma once
// The user's preferences and a few run-time settings shared by the screens.
// GetOption fills them once at start-up; the dialogs change the fields and
// call saveOption or saveSocialServices.

#include <QString>

class clsOptions {
public:
    clsOptions();

    qint16 FontSize = 0;
    qint16 zoom = 0;
    qint16 Dwn = 0;
    qint16 Max = 0;
    qint16 top = 0;
    qint16 None = 0;
    qint16 extra = 0;
    qint16 toolicon = 0;
    qint16 nohover = 0;
    qint16 learnnow = 0; // the run's learn mode; never stored
    qint16 testcomment = 0;
    bool showTip = false;
    qint16 eachQuestionTime = 0;
    qint16 waittime = 0;
    qint16 help_diagnostic = 0;
    qint16 help_createatest = 0;
    qint16 help_test = 0;
    qint16 help_quiz = 0;
    qint16 help_finaltest = 0;
    qint16 norand = 0;
    qint16 help_adaptive = 0;
    qint16 show_rating = 0;
    qint16 show_feedbackform = 0;
    QString Theme_path; // ends in "/"
    QString ThemeName;
    qint16 autoCloseDownload = 0;
    qint16 show_parlwise = 0;
    QString guid;
    QString username;
    qint16 digg = 0;
    qint16 tweet = 0;
    qint16 Social = 0;
    QString socialdeafult;
    QString socialservices;
    QString topbanner;
    QString sidebanner_top;
    QString sidebanner_bottom;
    QString bottombanner;

    void GetOption();
    void saveOption();
    void saveSocialServices();
    // The share links of an item (id) or of the package (empty id), as an HTML table.
    QString getSocialList(const QString &id) const;
    QString setFont(const QString &text) const;
    qint16 getHelpDoNotShow(qint16 testType) const;
    void setHelpDoNotShow(qint16 testType, qint16 value);

    // The theme folder of a theme name: appPath() + "/themes/" + name + "/".
    static QString themeFolder(const QString &themeName);
};

// A new GUID as 32 upper-case hexadecimal digits; empty when none can be made.
QString createGuidString();

clsOptions &gclsOptions();
void resetGclsOptions();
