/*
 * Keeps the user's preferences in one shared object, loads them from the current user's registry
 * branch and writes them back. GetOption has to run before the fields are relied on, because
 * creating the object does not read the registry; saveOption stores the fields, and changes made
 * in between live only in memory. The small readPref and writePref helpers convert between stored
 * strings and fields. The object also works out the theme folder, which getSocialList then uses
 * for the pictures in its table of share links.
 */
#include "core/clsoptions.h"

#include "core/clsregistry.h"
#include "core/globals.h"
#include "core/hooks.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QUrl>
#include <QUuid>
#include <memory>

namespace {

const QString kMainKey = QStringLiteral("Software");
const QString kProgramKey = QStringLiteral("Orvanta/Quizmill");

QString readPref(const QString &name, const QString &def)
{
    return gclsRegistry().GetRegSetting(kMainKey, kProgramKey, name, def, HKEY_CURRENT_USER);
}

void writePref(const QString &name, const QString &value)
{
    // A failed write is skipped; the next value is still written.
    gclsRegistry().SaveRegSetting(kMainKey, kProgramKey, name, value, HKEY_CURRENT_USER);
}

// A value that is not a number leaves the field as it was.
void readPref(const QString &name, const QString &def, qint16 &field)
{
    // The default is parsed like a stored value. It does not stand in for a damaged one: with
    // "abc" stored as the font size, FontSize keeps its earlier value and does not become 2.
    if (const std::optional<qint16> v = clsRegistry::toInt16(readPref(name, def)))
        field = *v;
}

void readPref(const QString &name, const QString &def, bool &field)
{
    if (const std::optional<bool> v = clsRegistry::toBool(readPref(name, def)))
        field = *v;
}

void writePref(const QString &name, qint16 value)
{
    writePref(name, QString::number(value));
}

// Covers the blank (32), tab, line breaks and the other control codes below it; a no-break space
// (160) is kept.
bool isTrimmed(QChar c)
{
    return c.unicode() <= 32;
}

// The non-empty names of a comma list, without blanks and control characters at their ends.
QStringList serviceNames(const QString &list)
{
    QStringList out;
    for (const QString &part : list.split(u',')) {
        // b and e close in on the part from both ends. For " email " they stop at 1 and 6, and
        // mid(1, 5) is "email". In a part of blanks only they meet, and it is dropped.
        qsizetype b = 0;
        qsizetype e = part.size();
        while (b < e && isTrimmed(part[b]))
            ++b;
        while (e > b && isTrimmed(part[e - 1]))
            --e;
        if (e > b)
            out << part.mid(b, e - b);
    }
    return out;
}

// The name a share link shows for a service: as the share settings name
// it; a service they do not know shows its id.
QString serviceTitle(const QString &id)
{
    static const QHash<QString, QString> titles = {
        {QStringLiteral("facebook"), QStringLiteral("Facebook")},
        {QStringLiteral("email"), QStringLiteral("E-mail")},
        {QStringLiteral("print"), QStringLiteral("Print")},
        {QStringLiteral("favorites"), QStringLiteral("Favorites")},
        {QStringLiteral("twitter"), QStringLiteral("Twitter")},
        {QStringLiteral("myspace"), QStringLiteral("MySpace")},
        {QStringLiteral("google"), QStringLiteral("Google")},
        {QStringLiteral("digg"), QStringLiteral("Digg")},
        {QStringLiteral("livejournal"), QStringLiteral("LiveJournal")},
        {QStringLiteral("delicious"), QStringLiteral("Delicious")},
        {QStringLiteral("stumbleUpon"), QStringLiteral("StumbleUpon")},
        {QStringLiteral("reddit"), QStringLiteral("Reddit")},
        {QStringLiteral("blogger"), QStringLiteral("Blogger")},
        {QStringLiteral("technorati"), QStringLiteral("Technorati")},
        {QStringLiteral("aim_share"), QStringLiteral("AIM")},
        {QStringLiteral("y_mail"), QStringLiteral("Yahoo! Mail")},
        {QStringLiteral("ask"), QStringLiteral("Ask")},
        {QStringLiteral("orkut"), QStringLiteral("Orkut")},
        {QStringLiteral("viadeo"), QStringLiteral("Viadeo")},
        {QStringLiteral("gmail"), QStringLiteral("Gmail")},
        {QStringLiteral("myaol"), QStringLiteral("myAOL")},
        {QStringLiteral("newsvine"), QStringLiteral("Newsvine")},
        {QStringLiteral("buzz"), QStringLiteral("Buzz")},
    };
    // The lookup is case-sensitive, so "stumbleupon" would show as typed. An unknown id comes back
    // raw, which is why getSocialList escapes the result for HTML.
    return titles.value(id, id);
}

// Percent encoding also covers '&' and the apostrophe, so a value can neither start a new query
// parameter nor end the single-quoted href. The result is plain ASCII, so Latin-1 loses nothing.
QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// The picture's address, safe inside a single-quoted attribute.
QString fileUrl(const QString &path)
{
    // Even the fully encoded form leaves an apostrophe as it is, and one in a folder name would
    // end the src attribute early.
    QString url = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    url.replace(u'\'', QLatin1String("%27"));
    return url;
}

std::unique_ptr<clsOptions> &instance()
{
    static std::unique_ptr<clsOptions> p;
    return p;
}

} // namespace

// The default list has 23 services, while getSocialList shows 21 at most, so its last two,
// newsvine and buzz, do not appear. GetOption passes this list as the default of the stored
// setting.
clsOptions::clsOptions()
    : socialdeafult(QStringLiteral("facebook,email,print,favorites,twitter,myspace,google,digg,livejournal,"
                                   "delicious,stumbleUpon,reddit,blogger,technorati,aim_share,y_mail,ask,orkut,"
                                   "viadeo,gmail,myaol,newsvine,buzz"))
{
}

// An exact folder name is taken at once; otherwise the folders are searched, so "Default" finds
// "default" on a case-sensitive file system. Without a match the name is used as given, so the
// returned folder need not exist. The path ends in a slash, because callers append file names
// directly.
QString clsOptions::themeFolder(const QString &themeName)
{
    const QString themes = appPath() + QStringLiteral("/themes/");
    QString name = themeName;
    // Theme names are compared without case, as on the system the themes were made for.
    if (!name.isEmpty() && !QFileInfo(themes + name).isDir()) {
        const QStringList dirs = QDir(themes).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &d : dirs) {
            if (d.compare(name, Qt::CaseInsensitive) == 0) {
                name = d;
                break;
            }
        }
    }
    return themes + name + u'/';
}

// Loads the preferences into the fields, each with its default as a string. learnnow is not stored
// and starts each load at 0. The string settings are replaced by whatever the registry call
// returns, whereas a numeric field changes only if its text can be parsed.
void clsOptions::GetOption()
{
    learnnow = 0;
    readPref(QStringLiteral("download"), QStringLiteral("1"), Dwn);
    readPref(QStringLiteral("ExtraInfo"), QStringLiteral("1"), extra);
    readPref(QStringLiteral("open window"), QStringLiteral("0"), Max);
    readPref(QStringLiteral("font size"), QStringLiteral("2"), FontSize);
    readPref(QStringLiteral("zoom"), QStringLiteral("100"), zoom);
    readPref(QStringLiteral("exhibit on top"), QStringLiteral("0"), top);
    readPref(QStringLiteral("none option"), QStringLiteral("0"), None);
    readPref(QStringLiteral("tool icon"), QStringLiteral("0"), toolicon);
    readPref(QStringLiteral("nohover"), QStringLiteral("0"), nohover);
    readPref(QStringLiteral("mynotes"), QStringLiteral("1"), testcomment);
    readPref(QStringLiteral("ShowTip"), QStringLiteral("0"), showTip);
    readPref(QStringLiteral("norand"), QStringLiteral("0"), norand);
    readPref(QStringLiteral("digg"), QStringLiteral("1"), digg);
    readPref(QStringLiteral("tweet"), QStringLiteral("1"), tweet);
    readPref(QStringLiteral("social"), QStringLiteral("1"), Social);
    socialservices = readPref(QStringLiteral("socialservices"), socialdeafult);
    readPref(QStringLiteral("help_diagnostic"), QStringLiteral("1"), help_diagnostic);
    readPref(QStringLiteral("help_createatest"), QStringLiteral("1"), help_createatest);
    readPref(QStringLiteral("help_test"), QStringLiteral("1"), help_test);
    readPref(QStringLiteral("help_adaptive"), QStringLiteral("1"), help_adaptive);
    readPref(QStringLiteral("help_quiz"), QStringLiteral("1"), help_quiz);
    readPref(QStringLiteral("help_finaltest"), QStringLiteral("1"), help_finaltest);
    readPref(QStringLiteral("show_ratings"), QStringLiteral("1"), show_rating);
    readPref(QStringLiteral("show_feedback"), QStringLiteral("1"), show_feedbackform);
    readPref(QStringLiteral("show_parlwise"), QStringLiteral("1"), show_parlwise);
    username = readPref(QStringLiteral("userName"), QString());
    guid = readPref(QStringLiteral("GUID"), QString());

    // Missing or damaged: a new identifier, stored at once.
    if (guid.size() < 10) {
        // Writing it at once lets the next start read the same identifier; saveOption does not
        // write the GUID.
        guid = createGuidString();
        writePref(QStringLiteral("GUID"), guid);
    }

    // Every run starts with the default theme; a package's skin may replace it.
    ThemeName = QStringLiteral("default");
    Theme_path = themeFolder(ThemeName);

    readPref(QStringLiteral("autoCloseDownload"), QStringLiteral("1"), autoCloseDownload);

    if (!QFileInfo::exists(Theme_path + QStringLiteral("style.css"))) {
        ThemeName = QStringLiteral("default");
        Theme_path = themeFolder(ThemeName);
        writePref(QStringLiteral("themes"), QStringLiteral("default"));
    }
}

// Writes the fields one by one under the names GetOption reads. The numeric overload turns numbers
// into digits, and ShowTip goes out as a word.
void clsOptions::saveOption()
{
    writePref(QStringLiteral("download"), Dwn);
    writePref(QStringLiteral("open window"), Max);
    writePref(QStringLiteral("exhibit on top"), top);
    writePref(QStringLiteral("none option"), None);
    writePref(QStringLiteral("ExtraInfo"), extra);
    writePref(QStringLiteral("font size"), FontSize);
    writePref(QStringLiteral("Zoom"), zoom);
    writePref(QStringLiteral("tool icon"), toolicon);
    writePref(QStringLiteral("nohover"), nohover);
    writePref(QStringLiteral("mynotes"), testcomment);
    writePref(QStringLiteral("ShowTip"), showTip ? QStringLiteral("True") : QStringLiteral("False"));
    writePref(QStringLiteral("help_diagnostic"), help_diagnostic);
    writePref(QStringLiteral("help_createatest"), help_createatest);
    writePref(QStringLiteral("help_test"), help_test);
    writePref(QStringLiteral("help_quiz"), help_quiz);
    writePref(QStringLiteral("help_finaltest"), help_finaltest);
    writePref(QStringLiteral("help_adaptive"), help_adaptive);
    writePref(QStringLiteral("show_ratings"), show_rating);
    writePref(QStringLiteral("show_feedback"), show_feedbackform);
    // The preferences dialog edits the discussion box too: it lasts past the run.
    writePref(QStringLiteral("show_parlwise"), show_parlwise);
    writePref(QStringLiteral("themes"), ThemeName);
    writePref(QStringLiteral("autoCloseDownload"), autoCloseDownload);
    writePref(QStringLiteral("userName"), username);
    writePref(QStringLiteral("digg"), digg);
    writePref(QStringLiteral("tweet"), tweet);
    writePref(QStringLiteral("social"), Social);
    writePref(QStringLiteral("norand"), norand);
    saveSocialServices();
    // A theme chosen in the preferences takes effect for the rest of the run.
    Theme_path = themeFolder(ThemeName);
}

// Lets the service list be stored without the other preferences. It is written as it stands;
// blanks and empty names are only sorted out when getSocialList reads it.
void clsOptions::saveSocialServices()
{
    writePref(QStringLiteral("socialservices"), socialservices);
}

// Builds a table with two links to a row, in the order of the stored list. Each link carries the
// service, id, package code and a type, which is "p" for an empty id and "a" otherwise. Theme_path
// must be set before, since the pictures come from it.
QString clsOptions::getSocialList(const QString &id) const
{
    const QStringList services = serviceNames(socialservices);
    const QString type = id.isEmpty() ? QStringLiteral("p") : QStringLiteral("a");
    const QString base = siteURL() + QStringLiteral("a/social/share.php?&service=");
    const QString rest = QStringLiteral("&id=") + encoded(id) + QStringLiteral("&code=")
                         + encoded(hooks::currentPackage().testCode) + QStringLiteral("&type=") + encoded(type);

    // The theme's pictures are drawn as SVG, which the browser shows only
    // under that extension. They stand beside the service's name, so they
    // carry no text of their own; the style sheet spaces them from it (a
    // blank inside the link would show as part of it).
    QString html = QStringLiteral("<table class=sharelist cellpadding=2>");
    int n = 0;
    for (const QString &s : services) {
        if (n % 2 == 0)
            html += QStringLiteral("<tr>");
        html += QStringLiteral("<td><a href='") + base + encoded(s) + rest + QStringLiteral("'><img src='")
                + fileUrl(Theme_path + QStringLiteral("images/social/") + s + QStringLiteral(".svg"))
                + QStringLiteral("' alt='' width=16 height=16>") + serviceTitle(s).toHtmlEscaped()
                + QStringLiteral("</a></td>");
        // Taken before n is raised: the 21st service has n = 20, so it is still added and the loop
        // then ends with n = 21.
        const bool last = n > 19; // 21 services at most
        if (n % 2 == 1)
            html += QStringLiteral("</tr>");
        ++n;
        if (last)
            break;
    }

    // After an odd count the last row is still open, and the "More" link fills its second cell.
    // After an even count, zero included, a new row starts with a blank cell, so the link stands
    // in the right column.
    const bool odd = n % 2 == 1;
    html += odd ? QStringLiteral("<td><a href='") : QStringLiteral("<tr><td>&nbsp;</td><td><a href='");
    html += base + QStringLiteral("all") + rest + QStringLiteral("'><img src='")
            + fileUrl(Theme_path + QStringLiteral("images/yes-1.svg"));
    html += QStringLiteral("' alt='' width=16 height=16>More (207)</a></td></tr>");
    html += QStringLiteral("</table>");
    return html;
}

QString clsOptions::setFont(const QString &text) const
{
    return QStringLiteral("<font face=Verdana size=") + QString::number(FontSize) + u'>' + text
           + QStringLiteral(" </font>");
}

// All positive types share one flag, and 0, -1, -2 and -3 have their own. Lower types give 0, and
// setHelpDoNotShow ignores them, so the two must be changed together.
qint16 clsOptions::getHelpDoNotShow(qint16 testType) const
{
    if (testType == 0)
        return help_createatest;
    if (testType > 0)
        return help_test;
    switch (testType) {
    case -1:
        return help_adaptive;
    case -2:
        return help_finaltest;
    case -3:
        return help_quiz;
    default:
        return 0;
    }
}

// Changes the field only; saveOption has to follow for the choice to outlast the run.
void clsOptions::setHelpDoNotShow(qint16 testType, qint16 value)
{
    if (testType == 0)
        help_createatest = value;
    else if (testType > 0)
        help_test = value;
    else if (testType == -1)
        help_adaptive = value;
    else if (testType == -2)
        help_finaltest = value;
    else if (testType == -3)
        help_quiz = value;
}

// Gives 32 upper-case hex digits without braces or dashes, well over the 10 characters GetOption
// asks for. If no identifier could be made the result is empty, and GetOption tries again at the
// next load.
QString createGuidString()
{
    const QUuid id = QUuid::createUuid();
    if (id.isNull())
        return QString();
    return QString::fromLatin1(id.toByteArray(QUuid::Id128)).toUpper();
}

clsOptions &gclsOptions()
{
    auto &p = instance();
    if (!p)
        p = std::make_unique<clsOptions>();
    return *p;
}

// Destroys the object together with unsaved changes and ends references to it. The next
// gclsOptions call builds a new one, which needs GetOption again.
void resetGclsOptions()
{
    instance().reset();
}
