#pragma once
// The start-up environment: the program and data folders, the seeding of the
// data folder with the files shipped beside the program, the preferences,
// the tips and what's-new documents, the user database and the workgroup file;
// last, through the catalogue's seam, the end of an interrupted install.

#include <QString>
#include <QStringList>

namespace environment {

// The files shipped beside the program that the data folder gets copies of,
// in the order they are copied.
QStringList seededFiles();

// How the write test of a folder came out.
enum class WriteTest { Passed, NotWritten, ReadBackDiffers };

// Writes the current date and time to testingaccess.txt in the folder and
// reads it back; keepFile false removes the file afterwards.
WriteTest writeTest(const QString &folder, bool keepFile = true);

// Gives the folder a user database, a copy of its userDataTemplate.ovp, when
// it has none. A copy that fails is reported on the error output; the caller
// then finds no userData.ovp there.
void createUserDatabase(const QString &folder);

// The web base address: QUIZMILL_SITE_URL when set, else the build's; it
// always ends in "/".
QString siteAddress();

} // namespace environment

// Runs once, before the main window loads. The program folder is the folder
// of the executable; the overload takes it from the caller (tests).
void initEnvironment();
void initEnvironment(const QString &programFolder);
