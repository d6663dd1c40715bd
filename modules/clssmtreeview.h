#pragma once
// Tree view (module type 7): a tree of nodes (categories) and a pool of
// options; the user places options under the nodes. Each correct option
// placed under a node earns 2 raw marks once; any other placement costs 1;
// the score is never below 0. The module scores the page itself and sets the
// page variable "tot".
//
// The question is a tree written as lines: "#" marks in front of a line give
// its level, a line in brackets is an option ("##[Apple]" a correct option of
// the node above it, "[Stone]" an option of the pool that belongs nowhere).

#include "modules/clssmmodule.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {
class XmlNode;
}
class clsTemplate;

// A node or an option of a tree-view question.
class clsSMTreeViewItem
{
public:
    QString item; // the text
    // A node's index in the node list, an option's number (100 and up);
    // the old form gives others.
    QString id;
    qint16 isCorrect = 0;
    qint16 seqNo = 0;
    qint16 level = 0; // a node's level, from 1
    qint32 parentId = 0;
    QString CorrectAns; // a node's correct option ids, each followed by ";"
    QString userAns;    // a node's placed option ids, each after ";"
};

class clsSMTreeView : public clsSMModule
{
public:
    bool parseXML(const QString &questionXML, const QString &ansXML, bool useDrillpackPath,
                  const QString &drillpackPath) override;
    void resetProperties() override;
    QString createHTML(bool isReview, qint32 totalTarget, qint32 seqNo) override;
    QString createXML() override;
    QString createAuthoringScript() override;
    QString createUserAnsXML() override;
    // Reads the options placed under each node, scores them and sets "tot".
    void setUserAnsData(PageAccess &browser) override;
    // The headings, the tree text and the two flags of the authoring page.
    QVariant setDataFromHTML(PageAccess &browser) override;
    // None: the instruction of the type names buttons the page does not
    // have; its own help says how options are placed.
    QString pageInstruction(const QString &instruction) const override;
    // The tag form used before SMXML ("1list=" options, "0list=" tree
    // entries). False when the text holds neither an option nor an entry;
    // the module then holds no question.
    bool parseOldXML(const QString &questionXML, const QString &ansXML, bool useDrillpackPath,
                     const QString &drillpackPath) override;

    // Read by tests.
    const QList<clsSMTreeViewItem> &nodes() const { return m_nodes; }
    const QList<clsSMTreeViewItem> &options() const { return m_options; }
    QString listAllString() const { return m_listAllString; }
    QString headingListCorrect() const { return m_headingListCorrect; }
    QString headingListAll() const { return m_headingListAll; }
    bool allowSort() const { return m_allowSort; }
    bool allowMulti() const { return m_allowMulti; }

    // The marks of placing these option ids under a node whose correct list
    // is correctList: 2 for each correct id (once per listing), 1 off for
    // each other one. Ids are compared whole.
    static qint32 scorePlacements(const QString &correctList, const QStringList &placed);

private:
    bool parseUserAnsXML(const QString &ansXML);
    void parseTreeNode(const platform::XmlNode &node, bool isUserAns, bool isQuestion);
    void buildTree(const QStringList &lines);
    static qint16 getLevel(QString &line);
    static bool isOptionLine(QString &line);
    qint32 addOption(const QString &text, qint32 id);
    bool setNodeUserAns(const QString &id, const QString &userAns);
    const clsSMTreeViewItem *findItemById(const QString &id) const;
    const clsSMTreeViewItem *findItemByText(const QString &text) const;
    const clsSMTreeViewItem *findOptionById(const QString &id) const;
    void addTreeBlocks(clsTemplate &tpl, bool userTree) const;
    QString renderTemplate(const QString &fileName, bool forXml) const;
    QString oldNodeAnswer(const QString &ansXML, const QString &nodeId) const;

    QList<clsSMTreeViewItem> m_nodes;
    QList<clsSMTreeViewItem> m_options;
    QString m_listAllString;
    QString m_headingListCorrect;
    QString m_headingListAll;
    qint32 m_childCount = 0;
    bool m_allowSort = false;
    bool m_allowMulti = false;
};
