/*
 * Unpacks a package archive in two passes and packs a folder into one. extract first sends the
 * file through survey, which reads the headers and applies the limits with nothing written, then
 * opens the file again from the start and repeats the checks while it writes. Both passes share
 * openReader, checkHeader and tooInflated, so a rule changed there changes for both. Every refusal
 * in extract leaves through failed, which empties the target once extraction has accepted it as
 * its own. packFolder is the other direction and names its entries topFolder plus relative path,
 * the shape isSafeEntryPath asks for.
 */
#include "platform/archive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <unistd.h>

#include <memory>

namespace platform::archive {

namespace {

// Closes and frees a reader when its unique_ptr goes, so the early returns of survey and extract
// need no cleanup of their own.
struct ReadDeleter
{
    void operator()(struct archive *a) const { archive_read_free(a); }
};
// Frees the writer on packFolder's early returns. The normal path closes the archive itself first,
// because a deleter cannot report whether the closing writes worked.
struct WriteDeleter
{
    void operator()(struct archive *a) const { archive_write_free(a); }
};

// The name is asked for as UTF-8 first and, when libarchive cannot give that, as raw bytes read in
// the local 8-bit encoding. An entry with neither gives a null string, which isSafeEntryPath
// refuses as empty.
QString entryPath(struct archive_entry *entry)
{
    if (const char *utf8 = archive_entry_pathname_utf8(entry))
        return QString::fromUtf8(utf8);
    if (const char *raw = archive_entry_pathname(entry))
        return QString::fromLocal8Bit(raw);
    return QString();
}

// With an empty target this deletes nothing: extract passes that when the folder it was given is
// missing, a link or already filled, so contents that were there before stay. Otherwise the folder
// is emptied but itself remains.
Outcome failed(Result result, const QString &entry, const QString &target)
{
    // Nothing half-written stays behind (target: the folder this extraction
    // was given and found empty).
    if (target.isEmpty()) {
        Outcome o;
        o.result = result;
        o.entry = entry;
        return o;
    }
    QDir dir(target);
    const QStringList written = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString &name : written) {
        const QFileInfo info(dir.filePath(name));
        // isDir follows links, so a link to a folder needs the second test; it is removed as a
        // link and the folder behind it is not entered.
        if (info.isDir() && !info.isSymLink())
            QDir(info.filePath()).removeRecursively();
        else
            QFile::remove(info.filePath());
    }
    Outcome o;
    o.result = result;
    o.entry = entry;
    return o;
}

} // namespace

// With topFolder "pkg", "pkg/a.txt" and the folder entry "pkg/" pass; "pkg//a", "pkg/../a" and
// "pkg/c:x" fail on a step, and "Pkg/a" fails on the last line, since the comparison minds case.
// The path is judged as text alone, and extract relies on the answer when it appends the path to
// its root.
bool isSafeEntryPath(const QString &path, const QString &topFolder)
{
    if (path.isEmpty() || topFolder.isEmpty() || path.startsWith(u'/') || path.contains(u'\\')
        || path.contains(QChar(0)))
        return false;
    QString p = path;
    // One trailing slash is dropped before splitting, otherwise "pkg/sub/" would end in an empty
    // step and be refused. Just one goes, so "pkg//" still fails.
    if (p.endsWith(u'/'))
        p.chop(1); // a folder entry
    const QStringList steps = p.split(u'/');
    for (const QString &step : steps) {
        if (step.isEmpty() || step == QLatin1String(".") || step == QLatin1String("..") || step.contains(u':'))
            return false;
        for (const QChar c : step) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                return false;
        }
    }
    return steps.first() == topFolder;
}

namespace {

// Gives a reader standing before the first header, or null when the file cannot be opened. The
// compression is detected by libarchive, while the formats are limited to tar, its GNU variant and
// zip. A reader is used once from front to end, so each pass opens its own.
std::unique_ptr<struct archive, ReadDeleter> openReader(const QString &archivePath)
{
    std::unique_ptr<struct archive, ReadDeleter> reader(archive_read_new());
    archive_read_support_filter_all(reader.get());
    archive_read_support_format_tar(reader.get());
    archive_read_support_format_gnutar(reader.get());
    archive_read_support_format_zip(reader.get());
    if (archive_read_open_filename(reader.get(), QFile::encodeName(archivePath).constData(), 64 * 1024) != ARCHIVE_OK)
        return nullptr;
    return reader;
}

// What an entry's header alone tells: Ok when it may be unpacked.
Result checkHeader(struct archive_entry *entry, const QString &path, const QString &topFolder)
{
    if (!isSafeEntryPath(path, topFolder)) {
        // isSafeEntryPath answers yes or no, so the path is looked at again to choose the reason.
        // For topFolder "pkg", "other/a.txt" gives WrongFolder, while "/a" and "pkg/../a" give
        // UnsafePath.
        const bool plain = !path.isEmpty() && !path.startsWith(u'/') && !path.contains(u'\\')
            && !path.split(u'/').contains(QStringLiteral(".."));
        return plain ? Result::WrongFolder : Result::UnsafePath;
    }
    // Links are asked for by their targets as well as by type, because a hard link in a tar can
    // carry the type of a regular file.
    const mode_t type = archive_entry_filetype(entry);
    if (archive_entry_hardlink(entry) || archive_entry_symlink(entry) || (type != AE_IFREG && type != AE_IFDIR))
        return Result::UnsupportedEntry;
    return Result::Ok;
}

// Unpacked bytes so far against the packed bytes read for them.
bool tooInflated(struct archive *reader, qint64 total, const Limits &limits)
{
    // archive_filter_bytes with -1 counts the bytes taken from the archive file itself, before
    // decompression. With the default limits 21,000,000 unpacked bytes are past the free 16 MiB,
    // and 21,000,000 / 100 = 210,000 exceeds 200,000 packed bytes, so that archive is refused;
    // with 300,000 packed bytes it passes. A maxRatio of 0 switches the test off.
    return limits.maxRatio > 0 && total > limits.ratioFreeBytes
        && total / limits.maxRatio > archive_filter_bytes(reader, -1);
}

// A first pass over the headers, before anything is written: every check
// that needs no file on the disk, so that an archive with too many entries,
// a bad entry or sizes past a limit is refused with the target untouched.
// Data is read only where a header gives no size.
Outcome survey(const QString &archivePath, const QString &topFolder, const Limits &limits)
{
    Outcome outcome;
    auto refuse = [&outcome](Result result, const QString &entry) {
        outcome.result = result;
        outcome.entry = entry;
        return outcome;
    };
    const auto reader = openReader(archivePath);
    if (!reader)
        return refuse(Result::Unreadable, QString());
    QSet<QString> files;
    qint64 total = 0;
    int entries = 0;
    QByteArray buffer;
    for (;;) {
        struct archive_entry *entry = nullptr;
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        // Anything but ARCHIVE_OK ends the pass, ARCHIVE_WARN included: a header libarchive has
        // doubts about counts as unreadable.
        if (status != ARCHIVE_OK)
            return refuse(Result::Unreadable, QString());
        // The entries before this one are read past now.
        if (tooInflated(reader.get(), total, limits))
            return refuse(Result::TooInflated, QString());
        const QString path = entryPath(entry);
        // Folder entries count too. Exactly maxEntries are accepted; with 50000, entry 50001 is
        // refused.
        if (++entries > limits.maxEntries)
            return refuse(Result::TooManyEntries, path);
        if (const Result header = checkHeader(entry, path, topFolder); header != Result::Ok)
            return refuse(header, path);
        if (archive_entry_filetype(entry) == AE_IFDIR)
            continue;
        // A file listed twice is refused by its exact spelling. Repeated folder entries have
        // already left this turn of the loop and are allowed.
        if (files.contains(path))
            return refuse(Result::UnsupportedEntry, path);
        files.insert(path);
        qint64 size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;
        // A header can lack the size, as in a zip that puts sizes after the data. The data is then
        // read and dropped just to count it, with the limits tested after each block, so little is
        // read past a limit.
        if (!archive_entry_size_is_set(entry)) {
            buffer.resize(64 * 1024);
            for (;;) {
                const la_ssize_t n = archive_read_data(reader.get(), buffer.data(), size_t(buffer.size()));
                if (n < 0)
                    return refuse(Result::Unreadable, path);
                if (n == 0)
                    break;
                size += n;
                if (size > limits.maxEntryBytes || total + size > limits.maxTotalBytes)
                    return refuse(Result::TooLarge, path);
                if (tooInflated(reader.get(), total + size, limits))
                    return refuse(Result::TooInflated, path);
            }
        }
        if (size > limits.maxEntryBytes || total + size > limits.maxTotalBytes)
            return refuse(Result::TooLarge, path);
        total += size;
    }
    // Folders alone do not make a package.
    if (files.isEmpty())
        return refuse(Result::Empty, QString());
    outcome.files = int(files.size());
    return outcome;
}

} // namespace

Outcome extract(const QString &archivePath, const QString &target, const QString &topFolder, const Limits &limits)
{
    const QFileInfo targetInfo(target);
    if (!targetInfo.isDir() || targetInfo.isSymLink()
        || !QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty())
        return failed(Result::WriteFailed, QString(), QString());
    // The canonical path has the links in it resolved, so made can walk up from a destination and
    // recognise root by its length.
    const QString root = QDir(targetInfo.canonicalFilePath()).absolutePath();

    // Nothing is written before the headers have passed.
    if (const Outcome surveyed = survey(archivePath, topFolder, limits); !surveyed.ok())
        return failed(surveyed.result, surveyed.entry, root);

    // The checks run again as the data is written: the bytes read count, not
    // what the headers said.
    const auto reader = openReader(archivePath);
    if (!reader)
        return failed(Result::Unreadable, QString(), root);

    Outcome outcome;
    qint64 total = 0;
    int entries = 0;
    // Every folder that gets a new name, synced once all is written.
    QSet<QString> folders{root};
    auto made = [&folders, &root](QString folder) {
        // With root "/t" and folder "/t/pkg/a" this notes "/t/pkg/a" and "/t/pkg", then stops at
        // root's length. It also stops at a folder already noted, since the parents of that one
        // were noted with it.
        while (folder.size() > root.size() && !folders.contains(folder)) {
            folders.insert(folder);
            folder = QFileInfo(folder).absolutePath();
        }
    };
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (;;) {
        struct archive_entry *entry = nullptr;
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        if (status != ARCHIVE_OK)
            return failed(Result::Unreadable, QString(), root);
        const QString path = entryPath(entry);
        if (++entries > limits.maxEntries)
            return failed(Result::TooManyEntries, path, root);
        if (const Result header = checkHeader(entry, path, topFolder); header != Result::Ok)
            return failed(header, path, root);
        const mode_t type = archive_entry_filetype(entry);

        QString relative = path;
        if (relative.endsWith(u'/'))
            relative.chop(1);
        const QString destination = root + u'/' + relative;
        if (type == AE_IFDIR) {
            if (!QDir().mkpath(destination))
                return failed(Result::WriteFailed, path, root);
            made(destination);
            continue;
        }
        // A size the header leaves out counts as 0 here; the byte counts in the write loop take
        // over for it.
        const qint64 size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;
        if (size > limits.maxEntryBytes || total + size > limits.maxTotalBytes)
            return failed(Result::TooLarge, path, root);
        const QString folder = QFileInfo(destination).absolutePath();
        // An archive need not list a folder before its files, so the parents are made here as
        // well.
        if (!QDir().mkpath(folder))
            return failed(Result::WriteFailed, path, root);
        made(folder);
        // Only folders this extraction made lie between root and the file,
        // so the path cannot lead anywhere else; a second entry of the same
        // name is refused rather than written through.
        if (QFileInfo::exists(destination) || QFileInfo(destination).isSymLink())
            return failed(Result::UnsupportedEntry, path, root);
        QFile out(destination);
        // NewOnly makes the open itself fail when the name exists, so nothing is overwritten even
        // if a file appeared after the test above.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return failed(Result::WriteFailed, path, root);
        qint64 written = 0;
        for (;;) {
            const la_ssize_t n = archive_read_data(reader.get(), buffer.data(), static_cast<size_t>(buffer.size()));
            if (n < 0)
                return failed(Result::Unreadable, path, root);
            if (n == 0)
                break;
            written += n;
            total += n;
            // The header's size may lie; the bytes actually read count.
            if (written > limits.maxEntryBytes || total > limits.maxTotalBytes)
                return failed(Result::TooLarge, path, root);
            if (tooInflated(reader.get(), total, limits))
                return failed(Result::TooInflated, path, root);
            if (out.write(buffer.constData(), n) != n)
                return failed(Result::WriteFailed, path, root);
        }
        // flush hands QFile's own buffer to the system and fsync sends it on to the disk; without
        // the flush, fsync could miss the last bytes.
        if (!out.flush() || ::fsync(out.handle()) != 0)
            return failed(Result::WriteFailed, path, root);
        out.close();
        // Plain data files: no execute bits, no set-id bits.
        out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                           | QFileDevice::ReadOther);
        ++outcome.files;
    }
    if (outcome.files == 0)
        return failed(Result::Empty, QString(), root);
    // Syncing a file does not secure its name, which lives in the parent folder, so root and the
    // folders made under it are synced too.
    for (const QString &folder : std::as_const(folders)) {
        if (!syncToDisk(folder))
            return failed(Result::WriteFailed, QString(), root);
    }
    return outcome;
}

// archivePath must lie outside folder: the writer opens it before the files are listed, so the
// unfinished archive would otherwise be packed into itself. Folders get no entries of their own,
// so an empty subfolder is not carried over.
bool packFolder(const QString &folder, const QString &topFolder, const QString &archivePath)
{
    std::unique_ptr<struct archive, WriteDeleter> writer(archive_write_new());
    archive_write_add_filter_gzip(writer.get());
    archive_write_set_format_pax_restricted(writer.get());
    if (archive_write_open_filename(writer.get(), QFile::encodeName(archivePath).constData()) != ARCHIVE_OK)
        return false;
    const QDir base(folder);
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(base.relativeFilePath(it.next()));
    // The iterator's order depends on the file system; sorted names give the same files the same
    // order of entries.
    files.sort();
    if (files.isEmpty())
        return false;
    for (const QString &relative : std::as_const(files)) {
        QFile in(base.filePath(relative));
        if (!in.open(QIODevice::ReadOnly))
            return false;
        // The file is read whole because tar puts the size in front of the data and the two must
        // agree. It therefore has to fit into memory.
        const QByteArray bytes = in.readAll();
        const QByteArray name = (topFolder + u'/' + relative).toUtf8();
        struct archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname_utf8(entry, name.constData());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, bytes.size());
        const bool ok = archive_write_header(writer.get(), entry) == ARCHIVE_OK
            && archive_write_data(writer.get(), bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
        // Freed before ok is looked at, so the failing path does not leak the entry.
        archive_entry_free(entry);
        if (!ok)
            return false;
    }
    // Closing writes the end of the tar and of the gzip stream, so a full disk may show up as late
    // as here.
    return archive_write_close(writer.get()) == ARCHIVE_OK;
}

bool syncToDisk(const QString &path)
{
    // Opening for reading serves files and folders alike; a folder cannot be opened for writing.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace platform::archive
