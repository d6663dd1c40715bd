#pragma once
// Simulation (module type 3): a simulated screen of form controls (labels,
// text boxes, lists, buttons, text areas, radio buttons, check boxes,
// clickable grids, pictures, tab heads) placed at pixel positions, optionally
// on a background picture and grouped into steps (screens) that may nest.
// Every control has a correct, a default and a user state of its value, of
// whether it is disabled and of whether it is shown. The page's script works
// the controls and judges the answer: 1 raw mark when every state the
// question gives a correct value for is right, else 0.
//
// Content in which rendering would not end (an item with the id "0", an item
// with the id of a step that holds it, two steps with one id) or that is too
// large to show (steps nested too deep, too many items or grid cells) is
// rejected at parse with a clear error text.

#include "modules/clssmmodule.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace platform {
class XmlNode;
}
class clsTemplate;

// One control or step of a simulation.
class clsSMSimulationItem
{
public:
    QString itemType; // handed to the page as it is
    QString id;       // an item without one is not shown
    QString Height;   // geometry in page pixels, as text
    QString width;
    QString top;
    QString left;
    QString CorrectAns;
    QString DefaultAns;
    QString Script; // kept, not handed to the page
    QString Style;  // CSS declarations
    QString Border; // for a grid also the gap between cells
    QString Name;
    qint16 Row = 0;
    qint16 Col = 0;
    QString CDisabled;
    QString DDisabled;
    QString UDisabled;
    QString other; // further attributes for the page, each as " name="value""
    qint16 size = 0;
    QString bgImg;
    QString bgImgPath;
    QString optionSTR;  // a list's option text, CR LF line ends
    QString optionTags; // a list's option elements for the page
    QString NodeName;   // the element name, lower-cased (authoring keeps its own)
    QString Selected;
    QString Multiple;
    QString Error; // kept, not handed to the page
    QString userAns;
    QString Area; // a grid's cells for the page
    QString parentNode;
    QString CDisplay;
    QString DDisplay;
    QString UDisplay;
    qint16 level = 0;
    QString otherAtribute;

    void setOptionArray(const QStringList &options) { m_options = options; }
    QStringList getOptionArray() const { return m_options; }

private:
    QStringList m_options;
};

class clsSMSimulation : public clsSMModule
{
public:
    // Limits of what a page can show.
    static constexpr qint16 kMaxStepDepth = 8; // steps inside steps
    static constexpr qint32 kMaxItems = 1000;
    static constexpr qint32 kMaxGridCells = 2500;

    QString bgImg;
    QString bgImgPath;
    bool isMultiSteps = false;
    // Each step id after "|", in the order the steps ended.
    QString stepIds;
    // The question being read is in the old form.
    bool oldXML = false;

    // False when the XML does not load or the content is rejected; the
    // module then holds no question and errorText says why.
    bool parseXML(const QString &questionXML, const QString &ansXML, bool useDrillpackPath,
                  const QString &drillpackPath) override;
    QString createHTML(bool isReview, qint32 totalTarget, qint32 seqNo) override;
    QString createXML() override;
    QString createAuthoringScript() override;
    // The answer the page reported at the last setUserAnsData; empty before
    // one, after a parse, and when the page reported none that reads or
    // none at all (every control still as it came).
    QString createUserAnsXML() override;
    // Adds a control or step of the item type (see the authoring file); false.
    bool insertItem(qint32 itemType, const clsSMProperties &props) override;
    void setBackground(const QString &bgImg, const QString &bgImgPath) override;
    // Takes back the place and size of the control the authoring page
    // changed last; an element the page lacks changes nothing.
    QVariant setDataFromHTML(PageAccess &browser) override;
    // Reads a text area's correctans and defaultans children into the item.
    void processChild(const platform::XmlNode &iNode, clsSMSimulationItem &simItem);
    // Has the page script check the answer and keeps the answer it reports.
    void setUserAnsData(PageAccess &browser) override;
    // The old form: the root element is Question. False as for parseXML,
    // and when the text holds no such root.
    bool parseOldXML(const QString &questionXML, const QString &ansXML, bool useDrillpackPath,
                     const QString &drillpackPath) override;
    // The item in that slot; null outside the slots.
    clsSMSimulationItem *getSMitem(qint32 index);
    // The highest slot (after a parse, the number of items); -1 before one.
    qint32 TotalSMitem() const { return qint32(m_items.size()) - 1; }
    bool isBgImageRequired() const override { return bgImg.isEmpty(); }
    QStringList getImgList() const override;

    // Read by tests.
    const QList<clsSMSimulationItem> &items() const { return m_items; }

private:
    bool parse(const QString &questionXML, const QString &ansXML, bool useDrillpack, const QString &drillpack,
               bool *hadRoot);
    void resetProperties() override;
    void parseRootNode(const platform::XmlNode &root);
    bool parseItemNode(const platform::XmlNode &node, const QString &parentId);
    bool reject(const QString &reason);
    void applyAttribute(clsSMSimulationItem &item, const QString &name, const QString &value);
    QString getNewStepId(const QString &parentId) const;
    void parseUserAnsXML(const QString &ansXML);
    void parseUserAnsNode(const platform::XmlNode &node);
    void setItemUserAns(const clsSMSimulationItem &answer);
    qint32 findSlot(const QString &id) const;

    // Rendering (the page file).
    QString renderPage(const QString &pageTemplate, const QString &itemTemplate, bool absolute, bool isReview) const;
    struct Render;
    QString getStepsHTML(Render &render, const QString &parentId, qint32 slot, qint32 depth) const;
    void setItemVariables(clsTemplate &tpl, const clsSMSimulationItem &item, bool forXml) const;
    QString pictureSource(const QString &folder, const QString &file) const;
    static QString xmlAttributes(const clsSMSimulationItem &item);

public:
    // The pieces the parse builds for the page; public for their tests.
    static QString getAttributeString(const clsSMSimulationItem &item);
    static QString getOptionTags(const QStringList &options, const QString &userAns);
    static QString getAreaHTML(const QString &ansXML, clsSMSimulationItem &item);
    static qint32 getCellTop(qint32 r, qint32 c, const clsSMSimulationItem &item);
    static qint32 getCellLeft(qint32 r, qint32 c, const clsSMSimulationItem &item);
    static qint32 getCellHeight(qint32 r, qint32 c, const clsSMSimulationItem &item);
    static qint32 getCellWidth(qint32 r, qint32 c, const clsSMSimulationItem &item);
    static bool isCellCorrect(qint32 r, qint32 c, clsSMSimulationItem &item);
    static bool isCellDefault(qint32 r, qint32 c, const clsSMSimulationItem &item);
    static QString indentLines(const QString &text, qint32 level);
    static QString getIndent(qint32 level);

private:
    // Authoring (the authoring file).
    void addNewItem(const QString &nodeName, const clsSMProperties &props);

    QList<clsSMSimulationItem> m_items;
    qint16 m_depth = 0;
    QString m_storedAnsXML;
    QString m_userAnsXML;
    // While parsing: step ids taken, the ids of the steps around the item
    // being read, and why the content was rejected.
    QSet<QString> m_stepIdSet;
    QStringList m_enclosing;
    QString m_rejection;
    QHash<QString, qint32> m_slotOfId;
};
