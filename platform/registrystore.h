#pragma once
// The settings store that stands in for the system registry: two small text
// files, the user scope (read and write) and the system scope (read-only for
// the program; installers and tests fill it with writeSystemValue).
//
// Key paths look like "Software/Orvanta/Quizmill" ("\" is taken as "/" too);
// key and value names match without regard to case, and the spelling first
// written is kept. A key lists its values in the order they were first
// written. A key exists when it was created or when any key below it exists.
//
// File format, one store per file, UTF-8:
//   [Software/Orvanta/Quizmill]
//   font size=2
// Lines starting with ";" or "#" are comments. Special characters are written
// with a backslash: "\\", "\=", "\[", "\]", "\;", "\#", "\n", "\r", "\t",
// "\xHH" for other control characters.
//
// Locations: setLocations() (tests), else the folder named by the environment
// variable QUIZMILL_REGISTRY_DIR (user.ini, system.ini), else the user's
// configuration folder + "/Orvanta/registry.ini" and
// "/etc/xdg/Orvanta/registry.ini".

#include <QList>
#include <QString>
#include <optional>

namespace platform::registry {

enum class Scope { User, System };

struct Value {
    QString name;
    QString data;
};

// Explicit store files; empty texts go back to the environment or default.
void setLocations(const QString &userFile, const QString &systemFile);
void resetLocations();
QString userFile();
QString systemFile();

// True when the key can be opened for reading. The root ("") always exists.
bool keyExists(Scope scope, const QString &keyPath);

// The value's data; nothing when the key or the value is missing or the
// store cannot be read.
std::optional<QString> readValue(Scope scope, const QString &keyPath, const QString &name);

// The key's values in the order first written; nothing when the key is
// missing or the store cannot be read.
std::optional<QList<Value>> listValues(Scope scope, const QString &keyPath);

// Creates the key (and its parents) when needed and sets the value. The
// system scope is read-only here: false. False too when the store cannot be
// read (it is not overwritten) or written. A store that reads only in part
// (lines that are no header, value or comment, text that is not UTF-8) is
// first renamed aside to "<file>.damaged" (or "<file>.damaged-2", ...); what
// could be read goes into the new file with the change. When it cannot be
// renamed, nothing is written.
bool writeValue(Scope scope, const QString &keyPath, const QString &name, const QString &data);
bool createKey(Scope scope, const QString &keyPath);

// For installers and tests: write the system scope.
bool writeSystemValue(const QString &keyPath, const QString &name, const QString &data);
bool createSystemKey(const QString &keyPath);

// "a\b//c/" -> "a/b/c".
QString normalizeKeyPath(const QString &keyPath);

} // namespace platform::registry
