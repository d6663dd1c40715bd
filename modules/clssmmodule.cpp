/*
 * Does the shared start of a module's parse: loads the XML, empties the module and hands the
 * question's root to the module's own reader.
 */
#include "modules/clssmmodule.h"

#include "core/clsxml.h"
#include "modules/smcommon.h"

bool clsSMModule::readQuestion(const QString &questionXML, bool useDrillpack, const QString &drillpack,
                               const std::function<bool(const platform::XmlNode &root)> &read)
{
    useDrillpackPath = useDrillpack;
    drillpackPath = drillpack;
    clsXML xml;
    errorText = xml.loadXML(questionXML, false);
    // Runs before the load result is tested, so that a failed load empties the module too.
    resetProperties();
    if (!errorText.isEmpty())
        return false;
    return read(smcommon::questionRoot(xml.xml));
}
