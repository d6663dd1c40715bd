/*
 * Finds the module type number in a question's XML and turns it into a display name.
 * parseModuleType reads the number through numberBetween, and setModuleType stores it and has
 * getModuleName set the matching name. parseXML reads none of its arguments: it takes over the
 * open package's folder, sets the total marks to 1 and returns false. The two create methods
 * return empty strings.
 */
#include "content/clssminterface.h"

#include "content/clspaper.h"
#include "core/utility.h"
#include "platform/numbers.h"

namespace {

// The text between two marks (first start mark, any case) as a whole number.
bool numberBetween(const QString &xml, const QString &start, const QString &end, qint32 &value)
{
    // The position goes in as the start of the search and comes back as 0 when the marks are not
    // found. On either failure value stays untouched.
    qint32 pos = 1;
    const QString text = getTextBetween(xml, start, end, pos, true);
    if (pos == 0)
        return false;
    const std::optional<qint32> n = platform::wholeNumber<qint32>(text);
    if (!n)
        return false;
    value = *n;
    return true;
}

} // namespace

QString clsSMInterface::createHTML(bool isReview)
{
    Q_UNUSED(isReview);
    return QString();
}

QString clsSMInterface::createUserAnsXML() { return QString(); }

bool clsSMInterface::parseXML(const QString &questionXML, const QString &ansXML, bool usePKTpath,
                              const QString &pktpath)
{
    Q_UNUSED(questionXML);
    Q_UNUSED(ansXML);
    Q_UNUSED(usePKTpath);
    Q_UNUSED(pktpath);
    // The pictures always come from the open package's folder.
    useDrillpackPath = true;
    drillpackPath = gclsPaper().Drillpack_Path;
    drillpackPath.replace(u'\\', u'/');
    m_totalMarks = 1;
    return false;
}

void clsSMInterface::setModuleType(qint32 moduleType)
{
    SMModuleType = moduleType;
    getModuleName(moduleType);
}

QString clsSMInterface::getModuleName(qint32 moduleType)
{
    // A negative type asks for the stored one. Any call also replaces SMModuleName, while
    // SMModuleType stays as it was.
    if (moduleType < 0)
        moduleType = SMModuleType;
    switch (moduleType) {
    case 4: SMModuleName = QStringLiteral("Hot Spot"); break;
    case 1: SMModuleName = QStringLiteral("Drag N Drop"); break;
    case 6: SMModuleName = QStringLiteral("Choose And Reorder"); break;
    case 7: SMModuleName = QStringLiteral("Tree View"); break;
    case 3: SMModuleName = QStringLiteral("Simulation"); break;
    case 9: SMModuleName = QStringLiteral("Fill In The Blank"); break;
    default: SMModuleName.clear(); break;
    }
    return SMModuleName;
}

qint32 clsSMInterface::parseModuleType(const QString &xml)
{
    // Stays 0 when no number is read. If none of the three forms is present, the stored type, name
    // and oldXML flag keep their earlier values.
    qint32 type = 0;
    numberBetween(xml, QStringLiteral("<SMXML type=\""), QStringLiteral("\""), type);
    const QString lower = xml.toLower();
    if (type > 0) {
        setModuleType(type);
        oldXML = false;
    } else if (lower.contains(QLatin1String("question type="))) {
        numberBetween(xml, QStringLiteral("<Question type=\""), QStringLiteral("\""), type);
        setModuleType(type);
        oldXML = true;
    } else if (lower.contains(QLatin1String("<type="))) {
        numberBetween(xml, QStringLiteral("<Type="), QStringLiteral(">"), type);
        setModuleType(type);
        oldXML = true;
    }
    // Type 5 is handled as type 6, so the type and name stored above are set again.
    if (type == 5) {
        type = 6;
        setModuleType(6);
    }
    return type;
}
