#include "modules/clssmmodule.h"

#include "core/clsxml.h"

bool clsSMModule::loadQuestion(clsXML &xml, const QString &questionXML, bool useDrillpack, const QString &drillpack)
{
    useDrillpackPath = useDrillpack;
    drillpackPath = drillpack;
    errorText = xml.loadXML(questionXML, false);
    resetProperties();
    return errorText.isEmpty();
}
