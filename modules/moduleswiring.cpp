#include "modules/moduleswiring.h"

#include "content/notemarkup.h"
#include "modules/clssminterface.h"

void wireModulesSeams()
{
    contenttemplates::noteModule() = [](const QString &moduleXML) -> std::optional<QString> {
        // A fresh facade for every note: nothing of another note's question is kept.
        clsSMInterface sm;
        sm.parseModuleType(moduleXML);
        if (!sm.parseXML(moduleXML, QString(), false, QString()))
            return std::nullopt;
        return sm.createHTML(false);
    };
}
