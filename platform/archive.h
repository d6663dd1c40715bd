#pragma once
// Package archives: a package folder packed as one archive (tar, optionally
// compressed, or zip) and unpacked again with the checks every extractor
// owes its user. Unpacking writes only plain folders and plain files, only
// under the one top folder the archive must hold, never through a path that
// is absolute, climbs with "..", or names a device; links are refused, and
// sizes, entry counts and the growth from packed to unpacked are bounded.
// What is written is on the disk when extraction returns.

#include <QString>

namespace platform::archive {

struct Limits
{
    qint64 maxTotalBytes = qint64(4) * 1024 * 1024 * 1024;
    qint64 maxEntryBytes = qint64(2) * 1024 * 1024 * 1024;
    int maxEntries = 50000;
    // Unpacked bytes per packed byte read so far, checked once more than
    // ratioFreeBytes are unpacked: a package (an encrypted database and
    // pictures) barely compresses, a decompression bomb grows a thousandfold.
    int maxRatio = 100;
    qint64 ratioFreeBytes = qint64(16) * 1024 * 1024;
};

enum class Result {
    Ok,
    Unreadable,       // not an archive, damaged or cut short
    UnsafePath,       // absolute, "..", a backslash, a drive or an empty step
    WrongFolder,      // outside the required top folder
    UnsupportedEntry, // a link, a device, a pipe
    TooManyEntries,   // more entries than maxEntries
    TooLarge,         // an entry or the whole beyond maxEntryBytes or maxTotalBytes
    TooInflated,      // far larger unpacked than packed (maxRatio)
    WriteFailed,
    Empty             // no file under the top folder
};

struct Outcome
{
    Result result = Result::Ok;
    QString entry; // the entry that stopped the extraction
    int files = 0;
    bool ok() const { return result == Result::Ok; }
};

// Whether an entry's path is one a package may hold: relative, made of
// plain steps, the first of which is topFolder (exactly).
bool isSafeEntryPath(const QString &path, const QString &topFolder);

// Unpacks the archive into target, which must exist and be empty; the top
// folder arrives as target/topFolder. The headers are read through first:
// what they show (too many entries, an unsafe path or kind, a size past a
// limit) refuses the archive before anything is written. On any later
// failure what was written is removed again, so target is empty.
Outcome extract(const QString &archivePath, const QString &target, const QString &topFolder,
                const Limits &limits = Limits());

// Packs the files of folder under the entry name topFolder as a gzip
// compressed tar at archivePath. False when anything cannot be read or
// written.
bool packFolder(const QString &folder, const QString &topFolder, const QString &archivePath);

// Writes a file's data, or a folder's list of names (after a rename), through
// to the disk. False when it cannot be opened or synced.
bool syncToDisk(const QString &path);

} // namespace platform::archive
