#pragma once
// The few places where core services act on a higher layer. The higher layer
// fills these when the program starts; tests fill them with fakes. Every hook
// has a harmless default, so the core works alone.

#include <QString>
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

void reset();
} // namespace hooks
