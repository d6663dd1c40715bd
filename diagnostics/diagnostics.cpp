/*
 * Registers with the shell an object that runs the diagnostic window as a modal dialog.
 */
#include "diagnostics/diagnostics.h"

#include "diagnostics/diagnose.h"
#include "shell/diagnosescreens.h"

#include <QPointer>

namespace {

class DiagnoseWindow : public DiagnoseScreens
{
public:
    void showDiagnose(QWidget *owner) override
    {
        // Turns null if the window is destroyed during exec(), so deleteLater is then skipped.
        QPointer<diagnose> window = new diagnose(owner);
        window->exec();
        if (window)
            window->deleteLater();
    }
};

} // namespace

void installDiagnostics()
{
    setDiagnoseScreens(std::make_unique<DiagnoseWindow>());
}
