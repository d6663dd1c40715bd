/*
 * Handles paths, files and text for the rest of the program, and builds the list of installed
 * packages on top of that. Paths may come with either kind of slash; most functions turn them into
 * forward slashes before they touch the disk. Whole-file writes go through a temporary file that
 * replaces the target only on commit, while appending writes into the file itself. Failures come
 * back as false, an empty text or an empty list, except where a function returns nothing.
 */
#include "core/files.h"

#include "core/clsregistry.h"
#include "core/clsxml.h"
#include "core/globals.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

bool isSeparator(QChar c) { return c == u'/' || c == u'\\'; }

qsizetype lastSeparator(const QString &path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (isSeparator(path.at(i)))
            return i;
    }
    return -1;
}

QString slashes(QString path)
{
    return path.replace(u'\\', u'/');
}

QByteArray lineOf(const QVariant &value)
{
    return valueText(value).toUtf8() + "\r\n";
}

} // namespace

// ---- path pieces -----------------------------------------------------------

QString getFileName(const QString &path, bool cutExtension)
{
    // Without a separator lastSeparator gives -1, so mid(0) takes the whole path.
    QString name = path.mid(lastSeparator(path) + 1);
    if (cutExtension) {
        // Only the last extension goes: "a.tar.gz" becomes "a.tar", and a name whose only dot
        // comes first becomes empty.
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot >= 0)
            name.truncate(dot);
    }
    return name;
}

QString getFolderPath(const QString &path)
{
    const qsizetype at = lastSeparator(path);
    // A separator at position 0 counts as no folder, so "/file" gives an empty text just as "file"
    // does. Otherwise the result keeps its closing slash.
    if (at <= 0)
        return QString();
    return slashes(path.left(at + 1));
}

QString addBackslash(const QString &path)
{
    if (!path.isEmpty() && isSeparator(path.back()))
        return slashes(path);
    // The slash added is a forward one, whatever the function's name says. An empty path becomes
    // "/", the root, so callers with a possibly empty path must test it first.
    return slashes(path) + u'/';
}

// ---- files and folders -----------------------------------------------------

bool fileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    return QFileInfo(slashes(path)).isFile();
}

bool folderExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    return QFileInfo(slashes(path)).isDir();
}

void createFolder(const QString &path)
{
    if (path.isEmpty())
        return;
    // Makes the last level only: the parent must already exist. The outcome is not reported, so a
    // caller that depends on the folder should ask folderExists.
    QDir().mkdir(slashes(path));
}

// Changes both arguments: path gains its closing slash, so a name can be appended directly, and
// names is replaced. If the folder does not exist, both stay as they were, including old names in
// the list.
void listSubFolders(QString &path, QStringList &names)
{
    if (!folderExists(path))
        return;
    path = addBackslash(path);
    // Name order, as the system's own file system lists folders.
    names = QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                 QDir::Name | QDir::IgnoreCase);
    // An existing folder without sub-folders gives one empty name, so callers must skip empty
    // entries, as listInstalledDrillpacks does.
    if (names.isEmpty())
        names.append(QString());
}

// Finds the real spelling of a path on a case-sensitive file system, one part at a time, so
// "/Data/a.ovp" can become "/data/A.ovp". The path must already use forward slashes. An empty
// result means that some part matched nothing.
QString resolveCaseBlind(const QString &path)
{
    if (QFileInfo::exists(path))
        return path;
    const bool absolute = path.startsWith(u'/');
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QString();
    for (const QString &part : parts) {
        const QString base = current.isEmpty() ? QStringLiteral(".") : current;
        const QString prefix = current.isEmpty() ? QString() : (current.endsWith(u'/') ? current : current + u'/');
        QString candidate = prefix + part;
        // An exact match wins; the folder is searched only when there is none.
        if (!QFileInfo::exists(candidate)) {
            if (part == u"." || part == u"..")
                return {};
            // Sorted by name, so that if several entries differ only in case, the first in that
            // order is chosen.
            const QStringList entries = QDir(base).entryList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
            QString match;
            for (const QString &entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    match = entry;
                    break;
                }
            }
            if (match.isEmpty())
                return {};
            candidate = prefix + match;
        }
        current = candidate;
    }
    return current;
}

bool isSafeRelativeName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(u'/'))
        return false;
    // Refuses drive forms such as "C:name", which do not start with a slash.
    if (name.size() >= 2 && name[1] == u':')
        return false;
    const QStringList parts = name.split(u'/');
    for (const QString &part : parts) {
        // Whole parts are compared: "a/../b" is refused, while "a..b" is an ordinary name.
        if (part == u"..")
            return false;
    }
    return true;
}

bool copyFile(const QString &source, const QString &destination)
{
    const QString from = slashes(source);
    const QString to = slashes(destination);
    const QFileInfo sourceInfo(from);
    if (!sourceInfo.isFile() || to.isEmpty() || QFileInfo(to).isDir())
        return false;
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // Written beside the destination and renamed over it at the end, so a
    // failed copy leaves the destination as it was.
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray buffer;
    for (;;) {
        buffer = in.read(1 << 20);
        if (buffer.isEmpty())
            break;
        // A short write cancels the save, which makes commit() below fail and the function return
        // false.
        if (out.write(buffer) != buffer.size()) {
            out.cancelWriting();
            break;
        }
    }
    // An empty read means either the end of the file or an error; without this test a half-read
    // source would replace the destination.
    if (in.error() != QFileDevice::NoError)
        out.cancelWriting();
    if (!out.commit())
        return false;
    // Keep the source's time, as a system copy does, so a later copyIfNewer
    // sees the two as the same.
    QFile copied(to);
    // The time can be set only on an open file. If this fails the copy still counts as done, since
    // the content is already in place.
    if (copied.open(QIODevice::ReadWrite))
        copied.setFileTime(sourceInfo.lastModified(), QFileDevice::FileModificationTime);
    return true;
}

// True means a copy was made; false covers both a failure and a target that is already up to date.
bool copyIfNewer(const QString &source, const QString &target)
{
    const QFileInfo sourceInfo(slashes(source));
    if (!sourceInfo.isFile())
        return false;
    const QFileInfo targetInfo(slashes(target));
    if (!targetInfo.isFile())
        return copyFile(source, target);
    // Compared in whole seconds, so a file system that stores coarser times does not cause a copy:
    // 10.9 and 10.2 both count as 10.
    const qint64 sourceTime = sourceInfo.lastModified().toSecsSinceEpoch();
    const qint64 targetTime = targetInfo.lastModified().toSecsSinceEpoch();
    if (sourceTime > targetTime)
        return copyFile(source, target);
    return false;
}

// ---- text files ------------------------------------------------------------

void writeTextFile(const QString &path, const QVariant &value)
{
    // Replaces the file's content and drops the result; callers that must know of a failure use
    // saveTextFile.
    saveTextFile(path, value, false);
}

bool saveTextFile(const QString &path, const QVariant &value, bool append)
{
    const QString p = slashes(path);
    if (p.isEmpty() || QFileInfo(p).isDir())
        return false;
    const QByteArray line = lineOf(value);
    if (append) {
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
        const bool written = f.write(line) == line.size();
        f.close();
        // Closing flushes what is still buffered, so the error is read after it: a full disk may
        // show only there.
        return written && f.error() == QFileDevice::NoError && fileExists(p);
    }
    QSaveFile f(p);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(line) != line.size()) {
        f.cancelWriting();
        // After cancelWriting, commit() discards the temporary file and leaves the old content
        // alone.
        f.commit();
        return false;
    }
    return f.commit() && fileExists(p);
}

// Reads back what saveTextFile wrote without the final line end: "a\r\n" gives "a". Line ends come
// out as CR LF, and a file that cannot be opened gives the same empty text as an empty one.
QString readTextFile(const QString &path)
{
    QFile f(slashes(path));
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(f.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // A line ends at CR LF or a lone CR; a lone LF stays in the line.
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            lines.append(line);
            line.clear();
            // Steps over the LF of a pair, which would otherwise begin the next line.
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            line += c;
        }
    }
    // Keeps a last line that has no line end; after a closing line end there is nothing left to
    // add.
    if (!line.isEmpty())
        lines.append(line);
    return lines.join(QStringLiteral("\r\n"));
}

// ---- special folders -------------------------------------------------------

QString getSpecialFolderPath(qint32 folderId)
{
    QStandardPaths::StandardLocation location;
    switch (folderId) {
    case 28: // local application data
        location = QStandardPaths::GenericDataLocation;
        break;
    case 0: // desktop
    case 16:
        location = QStandardPaths::DesktopLocation;
        break;
    case 5: // documents
        location = QStandardPaths::DocumentsLocation;
        break;
    default:
        return QString();
    }
    QString path = QStandardPaths::writableLocation(location);
    // Stops at one character, so that the root "/" is not cut to nothing.
    while (path.size() > 1 && isSeparator(path.back()))
        path.chop(1);
    return path;
}

// ---- installed packages ----------------------------------------------------

Table listInstalledDrillpacks(const QString &filter, const QVariant &unused)
{
    Q_UNUSED(unused)
    Table rows;
    QString program = slashes(appPath());
    // A closing slash would make the cut below return the program's folder instead of its parent.
    while (program.size() > 1 && program.endsWith(u'/'))
        program.chop(1);
    const qsizetype cut = program.lastIndexOf(u'/');
    if (cut < 0)
        return rows;
    QString root = program.left(cut + 1);
    QStringList names;
    listSubFolders(root, names);
    for (const QString &name : std::as_const(names)) {
        if (name.isEmpty())
            continue;
        if (!filter.isEmpty() && name.compare(filter, Qt::CaseInsensitive) != 0)
            continue;
        const QString file = root + name + u'/' + name + QStringLiteral(".ovp");
        if (!fileExists(file))
            continue;
        qint16 entry = 0;
        const QString fullName = gclsWhatsNewXML().getWhatsNewDrillpack(QStringLiteral("FullName"), name, entry);
        entry = 0;
        const QString version = gclsWhatsNewXML().getWhatsNewDrillpack(QStringLiteral("version"), name, entry);
        rows.append(QVariantList{file, name, fullName, version});
    }
    return rows;
}

QString getDrillpackVersionText(const QVariant &code)
{
    const QString c = valueText(code);
    // A code names one key; it cannot reach another.
    if (c.isEmpty() || c.contains(u'/') || c.contains(u'\\') || c.contains(QLatin1String("..")))
        return QString();
    QString version = gclsRegistry()
                          .GetRegSetting(QStringLiteral("Software"), QStringLiteral("Orvanta/Database/") + c,
                                         QStringLiteral("versionno"), QString(), HKEY_CURRENT_USER)
                          .toUpper();
    while (version.startsWith(u' '))
        version.remove(0, 1);
    while (version.endsWith(u' '))
        version.chop(1);
    if (version.isEmpty())
        return QString();
    // The blanks at both ends let callers join the text to a name directly: a stored "3.1b" gives
    // " (version no: 3.1B) ".
    return QStringLiteral(" (version no: ") + version + QStringLiteral(") ");
}
