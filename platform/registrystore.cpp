/*
 * Keeps named string values under slash-separated keys in two text files, one per scope. Nothing
 * read is cached: each lookup or change takes the mutex, loads the scope's whole file into a fresh
 * Document and works on that, so an edit made to the file between two calls is seen by the next.
 * Changes go through writeLocked(), which sets a partly understood file aside and then saves the
 * whole document. The mutex also guards the explicit file paths, so fileFor() and writeLocked()
 * expect it to be held already.
 */
#include "platform/registrystore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

namespace platform::registry {

namespace {

// A settings file is a few kilobytes; anything this big is not one of ours.
constexpr qint64 kMaxStoreSize = 16 * 1024 * 1024;

// A function-local static is built on first use, so the store also works while other globals are
// still being constructed. The mutex is not recursive: code holding it must not call a function
// that locks it.
QMutex &storeMutex()
{
    static QMutex m;
    return m;
}

QString &explicitUserFile()
{
    static QString s;
    return s;
}

QString &explicitSystemFile()
{
    static QString s;
    return s;
}

// Each scope falls back by itself, and the environment is read anew on each call that gets that
// far: with the variable set to "/tmp/t" the user file is "/tmp/t/user.ini".
QString fileFor(Scope scope)
{
    const QString &explicitFile = scope == Scope::User ? explicitUserFile() : explicitSystemFile();
    if (!explicitFile.isEmpty())
        return explicitFile;
    const QString dir = qEnvironmentVariable("QUIZMILL_REGISTRY_DIR");
    if (!dir.isEmpty())
        return dir + (scope == Scope::User ? QStringLiteral("/user.ini") : QStringLiteral("/system.ini"));
    if (scope == Scope::User)
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
               + QStringLiteral("/Orvanta/registry.ini");
    return QStringLiteral("/etc/xdg/Orvanta/registry.ini");
}

struct Key {
    QString path;
    QList<Value> values;

    int indexOf(const QString &name) const
    {
        for (int i = 0; i < values.size(); ++i)
            if (values[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
};

// A bare "=" or "]" would end a name or header early, and a leading "[", ";" or "#" would change
// what the line is. Data needs none of this: it runs from the first bare "=" to the end of the
// line.
bool isSpecialInName(QChar c)
{
    return c == u'=' || c == u'[' || c == u']' || c == u';' || c == u'#';
}

// Line breaks are escaped in names and data alike, because parse() splits the file at raw line
// ends before it unescapes anything. Character code 1 becomes "\x01".
QString escape(const QString &text, bool isName)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (c == u'\\') {
            out += QStringLiteral("\\\\");
        } else if (isName && isSpecialInName(c)) {
            out += u'\\';
            out += c;
        } else if (c == u'\n') {
            out += QStringLiteral("\\n");
        } else if (c == u'\r') {
            out += QStringLiteral("\\r");
        } else if (c == u'\t') {
            out += QStringLiteral("\\t");
        } else if (u < 0x20 || u == 0x7F) {
            out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out;
}

int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// An unknown escape keeps the character after "\".
QString unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A lone backslash at the very end stands for itself.
        if (c != u'\\' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar n = text[++i];
        if (n == u'n') {
            out += u'\n';
        } else if (n == u'r') {
            out += u'\r';
        } else if (n == u't') {
            // Both hex digits must be present and valid: "\x1F" gives the one character of code
            // 31, while "\xZZ" falls to the last branch and gives "xZZ".
            out += u'\t';
        } else if (n == u'x' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0
                   && hexDigit(text[i + 2]) >= 0) {
            out += QChar(ushort(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2])));
            i += 2;
        } else {
            out += n;
        }
    }
    return out;
}

// Position of the first "=" that is not escaped, or -1.
qsizetype findSeparator(QStringView line)
{
    // An escape takes two characters, so both are skipped: in "a\=b=c" the "=" at 2 is passed over
    // and 4 is returned.
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'\\')
            ++i;
        else if (line[i] == u'=')
            return i;
    }
    return -1;
}

// Position of the "]" that closes a section header, or -1.
qsizetype findHeaderEnd(QStringView line)
{
    for (qsizetype i = 1; i < line.size(); ++i) {
        if (line[i] == u'\\')
            ++i;
        else if (line[i] == u']')
            return i;
    }
    return -1;
}

// One store in memory, as a flat list of keys in file order. There is no tree: a parent without a
// section of its own exists only as the front part of a longer path.
class Document {
public:
    enum class Status { Ok, Missing, Unreadable };

    Status load(const QString &file)
    {
        keys_.clear();
        damaged_ = false;
        QFile f(file);
        if (!f.exists())
            return Status::Missing;
        // Unreadable is kept apart from Missing: a write may create a missing store but must leave
        // an unreadable one alone.
        if (f.size() > kMaxStoreSize || !f.open(QIODevice::ReadOnly))
            return Status::Unreadable;
        const QByteArray bytes = f.readAll();
        if (f.error() != QFileDevice::NoError)
            return Status::Unreadable;
        // Stateless makes a character cut off at the end of the data an error too, so such a file
        // counts as damaged.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(bytes);
        damaged_ = utf8.hasError();
        parse(text);
        return Status::Ok;
    }

    // Lines were passed over that are neither blank, a comment, a section
    // header nor a value of a section, or the file is not UTF-8: what the
    // file holds was not all understood, so it must not be written over.
    bool damaged() const { return damaged_; }

    bool save(const QString &file) const
    {
        const QFileInfo info(file);
        if (!QDir().mkpath(info.absolutePath()))
            return false;
        // The text is built from the keys and values alone, so comment lines of the loaded file
        // are not carried over.
        QString text;
        for (const Key &k : keys_) {
            text += u'[' + escape(k.path, true) + QStringLiteral("]\n");
            for (const Value &v : k.values)
                text += escape(v.name, true) + u'=' + escape(v.data, false) + u'\n';
            text += u'\n';
        }
        // QSaveFile replaces the target only in commit(); an early return leaves the old file as
        // it was.
        QSaveFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        const QByteArray bytes = text.toUtf8();
        if (f.write(bytes) != bytes.size())
            return false;
        return f.commit();
    }

    // The pointer holds only until obtain() adds a key.
    Key *find(const QString &path)
    {
        for (Key &k : keys_)
            if (k.path.compare(path, Qt::CaseInsensitive) == 0)
                return &k;
        return nullptr;
    }

    bool exists(const QString &path) const
    {
        if (path.isEmpty())
            return true;
        // The added slash keeps "a/b" from being found through "a/bc".
        const QString below = path + u'/';
        for (const Key &k : keys_)
            if (k.path.compare(path, Qt::CaseInsensitive) == 0 || k.path.startsWith(below, Qt::CaseInsensitive))
                return true;
        return false;
    }

    // The key, made when missing; existing parents keep their spelling.
    Key &obtain(const QString &path)
    {
        if (Key *k = find(path))
            return *k;
        keys_.append(Key{spelled(path), {}});
        return keys_.last();
    }

private:
    // Takes each part's spelling from the first key that has it in the same place. With
    // "Software/Orvanta" stored, "software/orvanta/New" becomes "Software/Orvanta/New": the first
    // two parts are found, the third is kept as given.
    QString spelled(const QString &path) const
    {
        const QStringList parts = path.split(u'/');
        QStringList out;
        QString prefix;
        for (const QString &part : parts) {
            const QString candidate = prefix.isEmpty() ? part : prefix + u'/' + part;
            QString found;
            for (const Key &k : keys_) {
                if (k.path.size() < candidate.size())
                    continue;
                if (!k.path.startsWith(candidate, Qt::CaseInsensitive))
                    continue;
                // The match must end at a whole part, so "Soft" does not take its spelling from
                // "Software". Equal sizes are tested first, which keeps the index inside the path.
                if (k.path.size() == candidate.size() || k.path[candidate.size()] == u'/') {
                    found = k.path.left(candidate.size()).section(u'/', -1);
                    break;
                }
            }
            out << (found.isEmpty() ? part : found);
            prefix = out.join(u'/');
        }
        return out.join(u'/');
    }

    void parse(const QString &text)
    {
        Key *current = nullptr;
        const QStringList lines = text.split(u'\n');
        for (QString line : lines) {
            // Accepts files with CRLF line ends. A carriage return that belongs to the data is
            // written as "\r" and is not touched here.
            if (line.endsWith(u'\r'))
                line.chop(1);
            if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
                continue;
            if (line.startsWith(u'[')) {
                const qsizetype end = findHeaderEnd(line);
                if (end < 0) {
                    damaged_ = true;
                    // Values under a broken header must not land in the section before it; with no
                    // current key they are passed over as well.
                    current = nullptr;
                    continue;
                }
                const QString path = normalizeKeyPath(unescape(QStringView(line).mid(1, end - 1)));
                // A header that appears twice continues the same key. The pointer is taken anew
                // each time, since obtain() may move the list's elements.
                current = &obtain(path);
                continue;
            }
            const qsizetype eq = findSeparator(line);
            if (!current || eq < 0) {
                damaged_ = true;
                continue;
            }
            // Blanks are not trimmed: "a = b" gives the name "a " and the data " b".
            const QString name = unescape(QStringView(line).left(eq));
            const QString data = unescape(QStringView(line).mid(eq + 1));
            // For a repeated name the last data wins, at the first one's position and in its
            // spelling.
            const int i = current->indexOf(name);
            if (i >= 0)
                current->values[i].data = data;
            else
                current->values.append(Value{name, data});
        }
    }

    // QList keeps references stable only while it does not grow; callers
    // hold a Key& only between two obtain() calls.
    QList<Key> keys_;
    bool damaged_ = false;
};

// Moves a store that was not all understood to a free name beside it
// ("user.ini.damaged", "user.ini.damaged-2", ...), so that the hand edit or
// the data in it survive the write that follows.
bool keepAside(const QString &file)
{
    QString aside = file + QStringLiteral(".damaged");
    // Tries ".damaged", then "-2" up to "-1000", and gives up when all of them are taken.
    for (int n = 2; QFileInfo::exists(aside); ++n) {
        if (n > 1000)
            return false;
        aside = file + QStringLiteral(".damaged-") + QString::number(n);
    }
    // QFile::rename() does not overwrite, so an earlier kept copy cannot be lost here.
    if (!QFile::rename(file, aside))
        return false;
    qWarning("The settings file %s could not be read in full; it was kept as %s.", qPrintable(file),
             qPrintable(aside));
    return true;
}

// A null name only creates the key; an empty name is still a value, stored as "=data". The caller
// checks whether the scope may be written.
bool writeLocked(Scope scope, const QString &keyPath, const QString *name, const QString &data)
{
    const QString file = fileFor(scope);
    Document doc;
    if (doc.load(file) == Document::Status::Unreadable)
        return false;
    // What could be read is written back; the file as it was is kept.
    if (doc.damaged() && !keepAside(file))
        return false;
    Key &key = doc.obtain(normalizeKeyPath(keyPath));
    if (name) {
        const int i = key.indexOf(*name);
        if (i >= 0)
            key.values[i].data = data;
        else
            key.values.append(Value{*name, data});
    }
    return doc.save(file);
}

} // namespace

// Lookups compare whole paths, so both stored and requested paths pass through here first. "/" and
// "" both give the empty root path.
QString normalizeKeyPath(const QString &keyPath)
{
    QString p = keyPath;
    p.replace(u'\\', u'/');
    return p.split(u'/', Qt::SkipEmptyParts).join(u'/');
}

void setLocations(const QString &userFile, const QString &systemFile)
{
    QMutexLocker lock(&storeMutex());
    explicitUserFile() = userFile;
    explicitSystemFile() = systemFile;
}

void resetLocations()
{
    // Takes no lock itself, because setLocations() does.
    setLocations(QString(), QString());
}

QString userFile()
{
    QMutexLocker lock(&storeMutex());
    return fileFor(Scope::User);
}

QString systemFile()
{
    QMutexLocker lock(&storeMutex());
    return fileFor(Scope::System);
}

bool keyExists(Scope scope, const QString &keyPath)
{
    QMutexLocker lock(&storeMutex());
    Document doc;
    // A missing file goes on as an empty document, so the root still exists.
    if (doc.load(fileFor(scope)) == Document::Status::Unreadable)
        return false;
    return doc.exists(normalizeKeyPath(keyPath));
}

std::optional<QString> readValue(Scope scope, const QString &keyPath, const QString &name)
{
    QMutexLocker lock(&storeMutex());
    Document doc;
    if (doc.load(fileFor(scope)) != Document::Status::Ok)
        return std::nullopt;
    const Key *key = doc.find(normalizeKeyPath(keyPath));
    if (!key)
        return std::nullopt;
    const int i = key->indexOf(name);
    if (i < 0)
        return std::nullopt;
    return key->values[i].data;
}

std::optional<QList<Value>> listValues(Scope scope, const QString &keyPath)
{
    QMutexLocker lock(&storeMutex());
    Document doc;
    if (doc.load(fileFor(scope)) == Document::Status::Unreadable)
        return std::nullopt;
    const QString path = normalizeKeyPath(keyPath);
    if (const Key *key = doc.find(path))
        return key->values;
    // A key known only through keys below it has an empty list, which differs from no key at all.
    if (doc.exists(path))
        return QList<Value>();
    return std::nullopt;
}

bool writeValue(Scope scope, const QString &keyPath, const QString &name, const QString &data)
{
    // Refused before the lock and before any file is touched.
    if (scope != Scope::User)
        return false;
    QMutexLocker lock(&storeMutex());
    return writeLocked(scope, keyPath, &name, data);
}

bool createKey(Scope scope, const QString &keyPath)
{
    if (scope != Scope::User)
        return false;
    QMutexLocker lock(&storeMutex());
    return writeLocked(scope, keyPath, nullptr, QString());
}

// Goes straight to writeLocked(), past the scope check in writeValue(); the file's own permissions
// still decide whether it succeeds.
bool writeSystemValue(const QString &keyPath, const QString &name, const QString &data)
{
    QMutexLocker lock(&storeMutex());
    return writeLocked(Scope::System, keyPath, &name, data);
}

bool createSystemKey(const QString &keyPath)
{
    QMutexLocker lock(&storeMutex());
    return writeLocked(Scope::System, keyPath, nullptr, QString());
}

} // namespace platform::registry
