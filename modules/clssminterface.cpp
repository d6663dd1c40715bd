/*
 * Keeps one module object per question type and passes each operation on to the object of the type
 * set in SMModuleType. Control starts in parseModuleType, which takes the type and the form of the
 * XML from the question text; parseXML relies on both, so it has to run afterwards. A parse copies
 * the module's error text and, for the types that count marks, its total up into this class. The
 * objects stay in their slots when the type changes, so a module keeps what it holds until it is
 * used again.
 */
#include "modules/clssminterface.h"

#include "content/clspaper.h"
#include "core/utility.h"
#include "modules/clssmchoose.h"
#include "modules/clssmdragndrop.h"
#include "modules/clssmfillintheblank.h"
#include "modules/clssmhotspot.h"
#include "modules/clssmsimulation.h"
#include "modules/clssmtreeview.h"
#include "platform/numbers.h"

namespace {

// The text between two marks (first start mark, any case) as a whole number.
bool numberBetween(const QString &xml, const QString &start, const QString &end, qint32 &value)
{
    // The position goes in as 1, and a 0 afterwards is taken as a mark that was not found. On
    // failure value is left untouched, so a caller that preset 0 still has 0.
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

// Types without a case give null, which module() hands on. Type 5 has no case because
// parseModuleType turns it into 6 first.
std::unique_ptr<clsSMModule> makeModule(qint32 type)
{
    switch (type) {
    case 4: return std::make_unique<clsSMHotSpot>();
    case 1: return std::make_unique<clsSMDragnDrop>();
    case 6: return std::make_unique<clsSMChoose>();
    case 7: return std::make_unique<clsSMTreeView>();
    case 3: return std::make_unique<clsSMSimulation>();
    case 9: return std::make_unique<clsSMFillInTheBlank>();
    default: return nullptr;
    }
}

// Only these modules count their marks; every other one is worth 1.
bool countsMarks(qint32 type) { return type == 6 || type == 7; }

} // namespace

clsSMInterface::clsSMInterface() = default;
clsSMInterface::~clsSMInterface() = default;

clsSMModule *clsSMInterface::module()
{
    // setModuleType stores whatever number it is given, so the range is checked before indexing.
    // With ten slots 9 is the last valid type; 10 or -1 gives null.
    if (SMModuleType < 0 || SMModuleType >= qint32(std::size(m_modules)))
        return nullptr;
    std::unique_ptr<clsSMModule> &slot = m_modules[SMModuleType];
    if (!slot)
        slot = makeModule(SMModuleType);
    return slot.get();
}

QString clsSMInterface::createHTML(bool isReview)
{
    clsSMModule *m = module();
    return m ? m->createHTML(isReview, 0, 0) : QString();
}

QString clsSMInterface::createXML()
{
    clsSMModule *m = module();
    return m ? m->createXML() : QString();
}

QString clsSMInterface::createUserAnsXML()
{
    clsSMModule *m = module();
    return m ? m->createUserAnsXML() : QString();
}

QString clsSMInterface::createAuthoringScript()
{
    clsSMModule *m = module();
    return m ? m->createAuthoringScript() : QString();
}

bool clsSMInterface::parseXML(const QString &questionXML, const QString &ansXML, bool usePKTpath,
                              const QString &pktpath)
{
    Q_UNUSED(usePKTpath);
    Q_UNUSED(pktpath);
    // The pictures always come from the open package's folder.
    useDrillpackPath = true;
    drillpackPath = gclsPaper().Drillpack_Path;
    // Modules join folder and file name with a forward slash and look for one at the folder's end.
    drillpackPath.replace(u'\\', u'/');
    // Set back before each parse, so the total of a question that counts its marks is not carried
    // over to one worth 1.
    m_totalMarks = 1;
    bool result = false;
    if (oldXML) {
        // parseOldXML copies the error text and the total itself, so this branch only needs the
        // lower limit below.
        result = parseOldXML(questionXML, ansXML, useDrillpackPath, drillpackPath);
    } else if (clsSMModule *m = module()) {
        result = m->parseXML(questionXML, ansXML, useDrillpackPath, drillpackPath);
        errorText = m->errorText;
        if (countsMarks(SMModuleType))
            m_totalMarks = m->totalmarks;
    }
    if (m_totalMarks <= 0)
        m_totalMarks = 1;
    return result;
}

bool clsSMInterface::insertItem(qint32 itemType, const clsSMProperties &props)
{
    clsSMModule *m = module();
    return m ? m->insertItem(itemType, props) : false;
}

void clsSMInterface::setBackground(const QString &bgImg, const QString &bgImgPath)
{
    if (clsSMModule *m = module())
        m->setBackground(bgImg, bgImgPath);
}

void clsSMInterface::setUserAnsData(PageAccess &browser)
{
    if (clsSMModule *m = module())
        m->setUserAnsData(browser);
}

QVariant clsSMInterface::setDataFromHTML(PageAccess &browser)
{
    clsSMModule *m = module();
    return m ? m->setDataFromHTML(browser) : QVariant();
}

void clsSMInterface::setModuleType(qint32 moduleType)
{
    SMModuleType = moduleType;
    // Called for its side effect of storing the name; the result is not needed.
    getModuleName(moduleType);
}

// SMModuleName follows the type asked for, not the current one: asking for 7 while the type is 3
// leaves "Tree View" there.
QString clsSMInterface::getModuleName(qint32 moduleType)
{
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

bool clsSMInterface::isBgImageRequired()
{
    clsSMModule *m = module();
    return m ? m->isBgImageRequired() : false;
}

qint32 clsSMInterface::parseModuleType(const QString &xml)
{
    // Stays 0 when no type is found. The caller must go by the returned 0, because SMModuleType
    // and oldXML then keep their earlier values.
    qint32 type = 0;
    numberBetween(xml, QStringLiteral("<SMXML type=\""), QStringLiteral("\""), type);
    // The lower-cased copy serves only the tests for the older forms; the number itself is read
    // from the original text.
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
    // Type 5 is served by the module of type 6. A text starting with <SMXML type="5" first sets 5,
    // then 6 with the name "Choose And Reorder", and 6 is returned.
    if (type == 5) {
        type = 6;
        setModuleType(6);
    }
    return type;
}

bool clsSMInterface::parseOldXML(const QString &questionXML, const QString &ansXML, bool usePKTpath,
                                 const QString &pktpath)
{
    useDrillpackPath = usePKTpath;
    // Called from parseXML, pktpath refers to drillpackPath itself, and the assignment then
    // changes nothing.
    drillpackPath = pktpath;
    clsSMModule *m = module();
    if (!m)
        return false;
    // A text the module finds no question in is a failure, so the page shows
    // why the module is missing instead of an empty one.
    const bool result = m->parseOldXML(questionXML, ansXML, useDrillpackPath, drillpackPath);
    errorText = m->errorText;
    // Called directly, this leaves the total as it was for other types. Only parseXML sets 1
    // beforehand and raises a lower result to 1.
    if (countsMarks(SMModuleType))
        m_totalMarks = m->totalmarks;
    return result;
}

QString clsSMInterface::pageInstruction(const QString &instruction)
{
    clsSMModule *m = module();
    return m ? m->pageInstruction(instruction) : instruction;
}

QStringList clsSMInterface::getImgList()
{
    clsSMModule *m = module();
    return m ? m->getImgList() : QStringList();
}

QString clsSMInterface::failedModuleHTML()
{
    return QStringLiteral("<p class=\"sm-failed\" role=\"note\">The interactive part of this question could not be "
                          "read, so it cannot be shown or answered here.</p>");
}
