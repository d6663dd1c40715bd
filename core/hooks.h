#pragma once
// The few places where core services act on a higher layer. The program's
// wiring (wireProgram) fills these when it starts; tests fill them with fakes.
// Every hook has a harmless default, so the core works alone.

#include <QString>
#include <QStringList>
#include <functional>

// What the core reads of the open package (filled by the package model).
struct PackageFacts {
    QString Drillpack_Code;
    QString Drillpack_Path; // the package folder, ending in "/"
    QString testCode;
    int totalQuestion = 0;
    int totalTest = 0;
    bool haveFinalTest = false;
    int totalFinalTest = 0;
    bool haveQuiz = false;
    int TotalQuiz = 0;
    int totalStudyNotes = 0;
};

namespace hooks {
// The open package; the default gives an empty package.
std::function<PackageFacts()> &packageFacts();
PackageFacts currentPackage();

// True from the moment the splash window shows until it unloads.
bool &isSplashLoaded();
// Unloads the splash window at once (filled by the shell).
std::function<void()> &unloadSplash();

// Names of the hooks still empty; a new hook is added here too, so that the
// wiring test notices when nothing fills it.
QStringList unfilled();

// Every hook empty again, the splash flag down (tests).
void reset();
} // namespace hooks
