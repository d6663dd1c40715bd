// Package archives: a packed folder unpacks to the same files; an archive
// that tries to write outside its one top folder (absolute paths, "..",
// another top folder, links, devices, a name given twice), that is not an
// archive at all, or that passes a size limit or unpacks to far more than it
// holds (a decompression bomb) leaves the target folder empty, and its
// outcome names the check that refused it. Whatever the headers alone tell
// (too many entries, a bad path or kind, a size past a limit) refuses the
// archive before anything is written.

#include "platform/archive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

using platform::archive::Result;

// The data tables hand Result through QTest::addColumn and QFETCH, which go by Qt's meta-type
// system. The macro has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(Result)

namespace {

// One archive member as the tests want it written. Nothing here checks the path or the kind, so a
// row can describe members that a well-behaved packer would never produce.
struct Entry
{
    // Every argument has a default, which gives the default constructor that a meta-type needs and
    // lets the tables write short forms such as {"NF120/a", "a"} for a plain file.
    Entry(const QByteArray &p = {}, const QByteArray &d = {}, int t = AE_IFREG, const QByteArray &l = {},
          bool h = false)
        : path(p), data(d), type(t), link(l), hardlink(h)
    {
    }
    QByteArray path;
    QByteArray data;
    int type;
    QByteArray link; // symlink or hard link target
    // Only read when link is not empty: it then chooses between a hard link and a symlink.
    bool hardlink;
};

// A tar archive of exactly these entries, gzip-compressed when asked.
bool writeTar(const QString &file, const QList<Entry> &entries, bool gzip = false)
{
    struct archive *a = archive_write_new();
    if (gzip)
        archive_write_add_filter_gzip(a);
    // Restricted pax writes plain ustar headers and adds extended ones only where an entry needs
    // them.
    archive_write_set_format_pax_restricted(a);
    if (archive_write_open_filename(a, QFile::encodeName(file).constData()) != ARCHIVE_OK) {
        archive_write_free(a);
        return false;
    }
    for (const Entry &e : entries) {
        struct archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.path.constData());
        archive_entry_set_filetype(entry, static_cast<unsigned>(e.type));
        archive_entry_set_perm(entry, 0755);
        // The two setters exclude each other. A hard link keeps AE_IFREG as its type, so the link
        // target is what tells it from a plain file.
        if (!e.link.isEmpty()) {
            if (e.hardlink)
                archive_entry_set_hardlink(entry, e.link.constData());
            else
                archive_entry_set_symlink(entry, e.link.constData());
        }
        // The header must announce exactly the bytes that follow. Links, devices, pipes and
        // folders have no body, so they get 0 whatever data holds.
        archive_entry_set_size(entry, e.type == AE_IFREG && !e.hardlink ? e.data.size() : 0);
        archive_write_header(a, entry);
        if (e.type == AE_IFREG && !e.data.isEmpty())
            archive_write_data(a, e.data.constData(), static_cast<size_t>(e.data.size()));
        archive_entry_free(entry);
    }
    // Closing writes the end-of-archive blocks and finishes the gzip stream, so the file is
    // complete before a test reads it.
    archive_write_close(a);
    archive_write_free(a);
    return true;
}

// Lists folders as well as files, along with hidden entries, pipes and devices, so an empty list
// means that nothing at all was left behind. Links to folders are listed but not entered.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // Directory iteration has no fixed order; sorting lets a test compare with a literal list.
    files.sort();
    return files;
}

// Records what is made or written in a folder (not below it), as the kernel
// reports it, until the recorder goes.
class FolderWatch
{
public:
    // IN_NONBLOCK matters to changed(), which reads until nothing is queued: on a blocking
    // descriptor its last read would wait for ever. The mask leaves out deletions, so a file that
    // is made and then removed still shows by its creation.
    explicit FolderWatch(const QString &folder) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            m_watch = inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                                        IN_CREATE | IN_MODIFY | IN_MOVED_TO);
    }
    // Closing the inotify descriptor also drops its watch.
    ~FolderWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Has to be checked before an empty changed() means anything: with a bad descriptor the read
    // fails at once and the list is empty too.
    bool isValid() const { return m_fd >= 0 && m_watch >= 0; }
    // The names made or written since the watch began.
    QStringList changed() const
    {
        // Reading takes the events off the queue, so a second call returns only what came later. A
        // name appears once per event and may repeat, for example for its creation and then a
        // write.
        QStringList names;
        // The buffer is read as inotify_event structures, hence the alignment. It is far larger
        // than one event with the longest file name, which a read needs in order to succeed.
        alignas(struct inotify_event) char buffer[8192];
        for (;;) {
            // A read delivers whole events only, so none is split between two rounds. An empty
            // queue gives -1 and ends the loop.
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const struct inotify_event *>(buffer + at);
                // Events about the watched folder itself carry no name and have len 0.
                if (event->len > 0)
                    names << QFile::decodeName(event->name);
                // Events vary in size: len counts the name with its padding zeros. With a 16-byte
                // header and a len of 16, the next event starts 32 bytes on.
                at += ssize_t(sizeof(struct inotify_event) + event->len);
            }
        }
        return names;
    }

private:
    int m_fd = -1;
    int m_watch = -1;
};

} // namespace

// Each slot with a _data partner runs once per row of that table. Slots that touch the disk make
// their own QTemporaryDir and unpack into an "out" folder inside it, so no test or row depends on
// another.
class tst_Archive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each path is judged against the top folder "NF120" by the path check alone, with no archive
    // involved.
    void safeEntryPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("safe");
        QTest::newRow("file in the folder") << "NF120/NF120.ovp" << true;
        // An empty last step is how a tar names a folder, so it passes, while the empty step
        // inside "NF120//x" further down does not.
        QTest::newRow("the folder itself") << "NF120/" << true;
        QTest::newRow("deeper") << "NF120/files/a.png" << true;
        QTest::newRow("absolute") << "/NF120/x" << false;
        QTest::newRow("climbs") << "NF120/../x" << false;
        // Here ".." has no slash after it, so a search for "../" would miss it.
        QTest::newRow("climbs at the end") << "NF120/files/.." << false;
        QTest::newRow("dot step") << "NF120/./x" << false;
        QTest::newRow("empty step") << "NF120//x" << false;
        QTest::newRow("backslash") << "NF120\\..\\x" << false;
        QTest::newRow("drive") << "C:/NF120/x" << false;
        QTest::newRow("another top folder") << "NF121/x" << false;
        // A bare "starts with NF120" test would let this through; the whole first step has to
        // match.
        QTest::newRow("top folder's prefix") << "NF1200/x" << false;
        QTest::newRow("top folder in other case") << "nf120/x" << false;
        QTest::newRow("control character") << QStringLiteral("NF120/a\nb") << false;
        QTest::newRow("empty") << "" << false;
    }
    void safeEntryPaths()
    {
        QFETCH(QString, path);
        QFETCH(bool, safe);
        QCOMPARE(platform::archive::isSafeEntryPath(path, QStringLiteral("NF120")), safe);
    }

    void packAndUnpack()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("src"));
        QDir().mkpath(source + QStringLiteral("/files/deep"));
        QFile a(source + QStringLiteral("/NF120.ovp"));
        QVERIFY(a.open(QIODevice::WriteOnly));
        a.write(QByteArray(300000, 'd'));
        // QFile buffers its writes; closing puts all 300000 bytes on disk before the folder is
        // packed.
        a.close();
        QFile b(source + QStringLiteral("/files/deep/pic.svg"));
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.write("<svg/>");
        b.close();
        const QString archive = dir.filePath(QStringLiteral("NF120.qmpkg"));
        // The source folder is called "src", yet the unpacked tree starts with NF120: the top
        // folder's name comes from the argument.
        QVERIFY(platform::archive::packFolder(source, QStringLiteral("NF120"), archive));
        const QString target = dir.filePath(QStringLiteral("out"));
        QDir().mkpath(target);
        const auto outcome = platform::archive::extract(archive, target, QStringLiteral("NF120"));
        QVERIFY(outcome.ok());
        // Only regular files count: 2 here, although the listing below has five paths because it
        // includes three folders.
        QCOMPARE(outcome.files, 2);
        QCOMPARE(filesUnder(target), (QStringList{"NF120", "NF120/NF120.ovp", "NF120/files", "NF120/files/deep",
                                                  "NF120/files/deep/pic.svg"}));
        QFile copy(target + QStringLiteral("/NF120/NF120.ovp"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray(300000, 'd'));
        // The source file was made without the execute bit, and the round trip must not add it.
        QVERIFY(!(copy.permissions() & QFileDevice::ExeOwner));
    }

    void hostileArchives_data()
    {
        QTest::addColumn<QList<Entry>>("entries");
        QTest::addColumn<Result>("result");
        const Entry good{"NF120/NF120.ovp", "data"};
        // From out/NF120 the two ".." steps lead to the folder that holds "out", which is where
        // hostileArchives() looks for "evil".
        QTest::newRow("climbs out") << QList<Entry>{good, {"NF120/../../evil", "x"}} << Result::UnsafePath;
        QTest::newRow("absolute") << QList<Entry>{good, {"/tmp/evil", "x"}} << Result::UnsafePath;
        QTest::newRow("another folder") << QList<Entry>{good, {"OTHER/x", "x"}} << Result::WrongFolder;
        // The first step is the file name "NF120.ovp", not the folder "NF120", so this counts as a
        // wrong folder and not as an unsafe path.
        QTest::newRow("loose file") << QList<Entry>{{"NF120.ovp", "x"}} << Result::WrongFolder;
        // The second path looks harmless by its text and would leave the target only through the
        // link before it. The link itself is what gets refused.
        QTest::newRow("symlink out")
            << QList<Entry>{{"NF120/link", {}, AE_IFLNK, "/etc"}, {"NF120/link/passwd", "x"}}
            << Result::UnsupportedEntry;
        QTest::newRow("hard link")
            << QList<Entry>{good, {"NF120/hard", {}, AE_IFREG, "/etc/passwd", true}} << Result::UnsupportedEntry;
        QTest::newRow("device") << QList<Entry>{good, {"NF120/dev", {}, AE_IFCHR}} << Result::UnsupportedEntry;
        QTest::newRow("pipe") << QList<Entry>{good, {"NF120/fifo", {}, AE_IFIFO}} << Result::UnsupportedEntry;
        QTest::newRow("name given twice") << QList<Entry>{good, good} << Result::UnsupportedEntry;
        // The path and kind are acceptable, but there is no file to unpack. The target must stay
        // empty here too, without even the folder.
        QTest::newRow("only a folder") << QList<Entry>{{"NF120/", {}, AE_IFDIR}} << Result::Empty;
    }
    void hostileArchives()
    {
        QFETCH(QList<Entry>, entries);
        QFETCH(Result, result);
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("bad.tar"));
        QVERIFY(writeTar(archive, entries));
        const QString target = dir.filePath(QStringLiteral("out"));
        QDir().mkpath(target);
        const auto outcome = platform::archive::extract(archive, target, QStringLiteral("NF120"));
        QCOMPARE(outcome.result, result);
        QVERIFY(filesUnder(target).isEmpty());
        // The target listing cannot show a file written beside it, so the place that
        // "NF120/../../evil" points to is checked separately.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("evil"))));
    }

    void notAnArchive()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("page.qmpkg"));
        QFile f(archive);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<html><body>Server error</body></html>");
        f.close();
        const QString target = dir.filePath(QStringLiteral("out"));
        QDir().mkpath(target);
        // The file bears a package's extension, so the refusal has to come from its content.
        QCOMPARE(platform::archive::extract(archive, target, QStringLiteral("NF120")).result, Result::Unreadable);
        QVERIFY(filesUnder(target).isEmpty());
    }

    void sizeLimits_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<Result>("result");
        // A long run of zeros packs into a few KiB; random bytes do not pack.
        const QByteArray zeros(4 * 1024 * 1024, '\0');
        QByteArray noise(4 * 1024 * 1024, Qt::Uninitialized);
        for (qsizetype i = 0; i < noise.size(); ++i)
            noise[i] = char(QRandomGenerator::global()->bounded(256));
        // Two of these make 10000 bytes, past the total limit of 8000 though each alone is below
        // it. Each is also one byte over the entry limit of 4999.
        const QByteArray small(5000, 'a');
        QTest::newRow("total") << small << small << "total" << Result::TooLarge;
        QTest::newRow("entry") << small << small << "entry" << Result::TooLarge;
        QTest::newRow("entries") << small << small << "entries" << Result::TooManyEntries;
        // 4 MiB of zeros passes the 1 MiB that the "ratio" case leaves free of the ratio check.
        // The next row unpacks the same data under the default limits and must succeed.
        QTest::newRow("bomb") << zeros << small << "ratio" << Result::TooInflated;
        QTest::newRow("bomb under the free size") << zeros << small << "none" << Result::Ok;
        // As far past the free size as the bomb, but the compressed file is about as large as its
        // content, so the size alone must not refuse it.
        QTest::newRow("data that does not pack") << noise << small << "ratio" << Result::Ok;
    }
    void sizeLimits()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(QString, limit);
        QFETCH(Result, result);
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("big.tar.gz"));
        // Gzip is needed here: in a plain tar the zeros would take their full size and there would
        // be no inflation to detect.
        QVERIFY(writeTar(archive, {{"NF120/a", a}, {"NF120/b", b}}, true));
        const QString target = dir.filePath(QStringLiteral("out"));
        QDir().mkpath(target);
        // Starts from the defaults and changes at most one field, so a refusal can be traced to
        // the limit the row names.
        platform::archive::Limits limits;
        if (limit == QLatin1String("total"))
            limits.maxTotalBytes = 8000;
        else if (limit == QLatin1String("entry"))
            limits.maxEntryBytes = 4999;
        else if (limit == QLatin1String("entries"))
            limits.maxEntries = 1;
        else if (limit == QLatin1String("ratio"))
            limits.ratioFreeBytes = 1024 * 1024;
        const auto outcome = platform::archive::extract(archive, target, QStringLiteral("NF120"), limits);
        QCOMPARE(outcome.result, result);
        if (result == Result::Ok) {
            QCOMPARE(outcome.files, 2);
            QCOMPARE(QFileInfo(target + QStringLiteral("/NF120/a")).size(), a.size());
        } else {
            QVERIFY(filesUnder(target).isEmpty());
        }
    }

    // Each archive starts with a good file; what its headers show later
    // refuses it before that file is written.
    void refusedBeforeAnyWrite_data()
    {
        QTest::addColumn<QList<Entry>>("entries");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<Result>("result");
        const Entry good{"NF120/NF120.ovp", "data"};
        // The good file and the 20 added ones make 21 entries against a limit of 20.
        QList<Entry> many{good};
        for (int i = 0; i < 20; ++i)
            many.append({"NF120/files/" + QByteArray::number(i), "x"});
        QTest::newRow("one entry past the limit") << many << "entries" << Result::TooManyEntries;
        QTest::newRow("climbs out") << QList<Entry>{good, {"NF120/../../evil", "x"}} << "none" << Result::UnsafePath;
        QTest::newRow("another folder") << QList<Entry>{good, {"OTHER/x", "x"}} << "none" << Result::WrongFolder;
        QTest::newRow("symlink") << QList<Entry>{good, {"NF120/link", {}, AE_IFLNK, "/etc"}} << "none"
                                 << Result::UnsupportedEntry;
        QTest::newRow("name given twice") << QList<Entry>{good, good} << "none" << Result::UnsupportedEntry;
        // 6000 bytes against an entry limit of 5999.
        QTest::newRow("an entry too large") << QList<Entry>{good, {"NF120/big", QByteArray(6000, 'b')}} << "entry"
                                            << Result::TooLarge;
        // The 4 bytes of the good file and these 5000 make 5004, one past the total limit of 5003.
        QTest::newRow("all too large") << QList<Entry>{good, {"NF120/b", QByteArray(5000, 'b')}} << "total"
                                       << Result::TooLarge;
    }
    void refusedBeforeAnyWrite()
    {
        QFETCH(QList<Entry>, entries);
        QFETCH(QString, limit);
        QFETCH(Result, result);
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("refused.tar.gz"));
        QVERIFY(writeTar(archive, entries, true));
        const QString target = dir.filePath(QStringLiteral("out"));
        QDir().mkpath(target);
        platform::archive::Limits limits;
        if (limit == QLatin1String("entries"))
            limits.maxEntries = 20;
        else if (limit == QLatin1String("entry"))
            limits.maxEntryBytes = 5999;
        else if (limit == QLatin1String("total"))
            limits.maxTotalBytes = 5003;
        // Must start after the folder exists and before extract runs. The final listing cannot
        // tell "never written" from "written and cleaned up", but the watch can. Watching the top
        // level is enough, since anything unpacked deeper first needs a new name there.
        const FolderWatch watch(target);
        QVERIFY(watch.isValid());
        const auto outcome = platform::archive::extract(archive, target, QStringLiteral("NF120"), limits);
        QCOMPARE(outcome.result, result);
        QCOMPARE(watch.changed(), QStringList());
        QVERIFY(filesUnder(target).isEmpty());
    }

    // At the limit the archive unpacks whole.
    void entryLimitHolds()
    {
        QTemporaryDir dir;
        QList<Entry> entries;
        for (int i = 0; i < 20; ++i)
            entries.append({"NF120/" + QByteArray::number(i), "x"});
        const QString archive = dir.filePath(QStringLiteral("full.tar.gz"));
        QVERIFY(writeTar(archive, entries, true));
        const QString target = dir.filePath(QStringLiteral("out"));
        QDir().mkpath(target);
        platform::archive::Limits limits;
        // Exactly the number of entries, so the limit is inclusive; refusedBeforeAnyWrite() covers
        // the same limit with one entry more.
        limits.maxEntries = 20;
        const auto outcome = platform::archive::extract(archive, target, QStringLiteral("NF120"), limits);
        QCOMPARE(outcome.result, Result::Ok);
        QCOMPARE(outcome.files, 20);
    }

    // The archive is a good one, so WriteFailed can only come from the file already in the target.
    // That file must also survive the refusal.
    void targetMustBeEmpty()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("ok.tar"));
        QVERIFY(writeTar(archive, {{"NF120/a", "a"}}));
        const QString target = dir.filePath(QStringLiteral("out"));
        QDir().mkpath(target);
        QFile keep(target + QStringLiteral("/keep.txt"));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.close();
        QCOMPARE(platform::archive::extract(archive, target, QStringLiteral("NF120")).result, Result::WriteFailed);
        QVERIFY(QFile::exists(target + QStringLiteral("/keep.txt")));
    }
};

// Runs under QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_Archive)
#include "tst_archive.moc"
