#pragma once
// The main window of a GUI test world, started as the test's user starts it.

#include "core/clsuser.h"
#include "shell/main_mdi.h"

#include <memory>

namespace fixture {

// The main window on a package, its start page in front, for a user who
// gave a profile at an earlier start: the splash asks for none over the
// test's windows a few seconds in (a test of the profile gives its own).
inline std::unique_ptr<main_mdi> startProgram(const QString &program, const QString &package)
{
    clsUser &user = gclsUser();
    user.username = QStringLiteral("Sam Tester");
    user.email = QStringLiteral("sam.tester@example.com");
    user.utype = QStringLiteral("0");
    user.setprofile();
    auto window = std::make_unique<main_mdi>(program);
    window->MDIForm_Load(package);
    // Stored as the profile dialog stores it, so what reads the user
    // database finds it too.
    user.registerUser();
    window->resize(1100, 800);
    window->show();
    return window;
}

} // namespace fixture
