#pragma once
// Path, file and folder helpers. Paths may use "/" or "\" as separators;
// every path these helpers build uses "/". Text files are UTF-8.

#include "core/utility.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The part after the last separator; with cutExtension, without its last
// "." and what follows.
QString getFileName(const QString &path, bool cutExtension = false);
// The path up to and including its last separator; empty when it has none
// (or only a leading one).
QString getFolderPath(const QString &path);
// The path with a trailing "/" (unless it already ends in a separator).
QString addBackslash(const QString &path);

bool fileExists(const QString &path);
bool folderExists(const QString &path);
// Creates one folder (its parent must exist); failures are ignored.
void createFolder(const QString &path);
// names: the sub-folder names of path (one empty name when it has none);
// path gets a trailing "/". A missing folder changes neither.
void listSubFolders(QString &path, QStringList &names);

// The themes and templates were made on a system whose file names ignore
// letter case: each component of a "/" path that does not exist as written is
// looked up in any case. Empty when nothing matches.
QString resolveCaseBlind(const QString &path);
// A "/" name that stays inside the folder it is looked up in: not empty, not
// absolute, no drive letter, no ".." component.
bool isSafeRelativeName(const QString &name);

// Copies source over destination. True only when the copy succeeded; a
// failed copy leaves the destination as it was.
bool copyFile(const QString &source, const QString &destination);
// Copies when the target is missing or older (whole seconds) than the source.
bool copyIfNewer(const QString &source, const QString &target);

// Writes the text of value followed by CR LF, replacing the file.
void writeTextFile(const QString &path, const QVariant &value);
// As writeTextFile, or appended with append. True only when the text was
// written.
bool saveTextFile(const QString &path, const QVariant &value, bool append = false);
// The file's lines (ended by CR LF or a lone CR) joined by CR LF; empty text
// when the file cannot be read.
QString readTextFile(const QString &path);

// The path of a special folder by its CSIDL number (28: the local
// application-data folder), without a trailing "/"; empty when unknown.
QString getSpecialFolderPath(qint32 folderId);

// One row per package installed beside the program folder: package file
// path, code, full name and version from the what's-new data. A non-empty
// filter keeps only the package with that code.
Table listInstalledDrillpacks(const QString &filter = QString(), const QVariant &unused = QVariant());
// " (version no: " + the registered version + ") ", or empty text.
QString getDrillpackVersionText(const QVariant &code);
