#pragma once
// What the pages of the program may load. Package content and server HTML run
// inside our pages, so every request of the browser controls' profile passes
// this guard: script reads nothing but our own scheme, and a local file loads
// only from the folders the program trusts with its pages.

#include <QStringList>
#include <QUrl>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>

class QWebEngineProfile;

namespace localfiles {

enum class Use {
    Resource, // a picture, style sheet, script or frame of a page
    Page      // a page of its own in the control
};

// The folders a local file of that use may lie in, canonical and ending in
// "/": the open package's folder, the theme folder and the program folder
// for resources; the package, program and data folders for pages. Folders
// that are not set or do not exist are left out.
QStringList allowedFolders(Use use);

// True when the file exists and lies inside one of the allowed folders once
// ".." steps and symbolic links are resolved.
bool isAllowed(const QString &path, Use use);
// The same for a file: address; false for any other address.
bool isAllowedUrl(const QUrl &url, Use use);

} // namespace localfiles

class wbRequestGuard : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    // Puts the guard on the profile, once.
    static void install(QWebEngineProfile *profile);

    // True when a request of that kind, made for the page at firstParty (or
    // a page of its own when it is the main frame), may go ahead.
    static bool allows(const QUrl &url, QWebEngineUrlRequestInfo::ResourceType type, const QUrl &firstParty);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    explicit wbRequestGuard(QObject *parent);
};
