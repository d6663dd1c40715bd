/*
 * Answers the shell's request for the diagnostic window with an object that runs it modally.
 */
#include "diagnostics/diagnosticswiring.h"

#include "diagnostics/diagnose.h"
#include "shell/diagnosescreens.h"

#include <QPointer>

namespace {

class DiagnoseWindow final : public DiagnoseScreens
{
public:
    void showDiagnose(QWidget *owner) override
    {
        // Null after exec() if the window was destroyed meanwhile; deleteLater is then skipped.
        QPointer<diagnose> window = new diagnose(owner);
        window->exec();
        if (window)
            window->deleteLater();
    }
};

} // namespace

void wireDiagnosticsSeams()
{
    setDiagnoseScreens(std::make_unique<DiagnoseWindow>());
}
