#pragma once
// Choose and reorder (module type 6; the old type 5 arrives as 6): the page
// shows the list of all options and the user's list, into which the user
// moves the options that make up the answer, in the right order when the
// order counts. The page's script judges the user's list and reports the ids
// of both lists; the module stores them.

#include "modules/clssmmodule.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform {
class XmlNode;
}
class clsTemplate;

class clsSMChooseListItem
{
public:
    QString item; // the option's line, trimmed, with the "*" of a correct option
    QString id;   // its place among the non-empty lines, from 0
    qint16 isCorrect = 0;
    qint16 seqNo = 0; // a correct option's place in the correct order, from 1
};

class clsSMChoose : public clsSMModule
{
public:
    using Item = std::shared_ptr<clsSMChooseListItem>;

    // Width of the option lists on the page, in pixels.
    qint16 maxwidth = 383;

    bool parseXML(const QString &questionXML, const QString &ansXML, bool useDrillpackPath,
                  const QString &drillpackPath) override;
    void resetProperties() override;
    QString createHTML(bool isReview, qint32 totalTarget, qint32 seqNo) override;
    QString createXML() override;
    QString createAuthoringScript() override;
    QString createUserAnsXML() override;
    void setUserAnsData(PageAccess &browser) override;
    QVariant setDataFromHTML(PageAccess &browser) override;
    // Without the sort buttons (the order does not count) the sentence that
    // names them goes.
    QString pageInstruction(const QString &instruction) const override;
    // The tag form ("ListType=", "name=") and, for text holding "<Type=5>",
    // the old ordering questions; both read the stored answer.
    bool parseOldXML(const QString &questionXML, const QString &ansXML, bool useDrillpackPath,
                     const QString &drillpackPath) override;
    bool parseOldType5XML(const QString &questionXML, const QString &ansXML, bool useDrillpackPath,
                          const QString &drillpackPath);

    // Read by tests.
    const QList<Item> &items() const { return m_items; }
    const QList<Item> &userCorrect() const { return m_userCorrect; }
    const QList<Item> &userAll() const { return m_userAll; }
    QString idUserCorrect() const { return m_idUserCorrect; }
    QString idUserInCorrect() const { return m_idUserInCorrect; }
    QString headingListCorrect() const { return m_headingListCorrect; }
    QString headingListAll() const { return m_headingListAll; }
    QString listAllString() const { return m_listAllString; }
    bool allowSort() const { return m_allowSort; }

private:
    void parseUserAnsXML(const QString &text);
    // The answer of an old form: SMANS, or the old "<list=" "<item=" pairs.
    void parseOldAnswer(const QString &ansXML);
    void parseListNode(const platform::XmlNode &node, bool isAnswer, bool buildItems);
    void buildItemList(const QStringList &lines);
    void addListItem(const QString &text, qint16 seqNo, qint16 isCorrect, qint32 id);
    void addOptionBlock(const Item &option, const QString &blockName, clsTemplate &tpl) const;
    Item findItemById(const QString &id) const;
    Item findItemByText(const QString &text) const;
    void fillListFromIds(const QString &idText, QList<Item> &list) const;
    void shuffleAllOptions();
    QString renderTemplate(const QString &templateName, bool forXml) const;
    void completeLists();

    QList<Item> m_items;
    QString m_listAllString;
    QList<Item> m_userCorrect;
    QList<Item> m_userAll;
    QString m_idUserCorrect;
    QString m_idUserInCorrect;
    QString m_headingListCorrect;
    QString m_headingListAll;
    bool m_allowSort = false;
};
