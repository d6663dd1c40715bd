#pragma once
// Drag and drop (module type 1): labelled boxes on a background picture, some
// of them items the user drags and some placeholders the items are dropped
// on. The answer is, for each placeholder, the key of the item lying on it.
// The page's script judges it: 1 raw mark when every placeholder holds the
// item whose key is its answer key, else 0.

#include "modules/clssmmodule.h"

#include <QList>
#include <QString>

namespace platform {
class XmlNode;
}
class clsTemplate;

class clsSMDragNDropItem
{
public:
    QString Text; // HTML shown in the box
    QString id;   // element id on the page; an item without one is not shown
    qint16 isPlaceHolder = 0;
    qint32 top = 0;
    qint32 left = 0;
    qint32 Height = 0;
    qint32 width = 0;
    QString bgColor;
    QString Key;
    QString anskey;
    // Further attributes of the item element for the page, each as
    // " name="value"" (made safe by extraAttribute).
    QString other;
    QString userAns; // placeholder: key of the item dropped on it
    QString Border;
};

class clsSMDragnDrop : public clsSMModule
{
public:
    QString bgImg;
    QString bgImgPath;

    bool parseXML(const QString &questionXML, const QString &ansXML, bool useDrillpackPath,
                  const QString &drillpackPath) override;
    QString createHTML(bool isReview, qint32 totalTarget, qint32 seqNo) override;
    QString createXML() override;
    QString createAuthoringScript() override;
    QString createUserAnsXML() override;
    // itemType 1 adds a draggable item, any other a placeholder; false.
    bool insertItem(qint32 itemType, const clsSMProperties &props) override;
    void setBackground(const QString &bgImg, const QString &bgImgPath) override;
    void setUserAnsData(PageAccess &browser) override;
    // Takes back the box that the authoring page moved or resized last.
    QVariant setDataFromHTML(PageAccess &browser) override;
    // The tag form used before SMXML: "<Key=...>" and the like.
    bool parseOldXML(const QString &questionXML, const QString &ansXML, bool useDrillpackPath,
                     const QString &drillpackPath) override;
    bool isBgImageRequired() const override { return bgImg.isEmpty(); }
    QStringList getImgList() const override;

    // Read by tests.
    const QList<clsSMDragNDropItem> &items() const { return m_items; }

private:
    void resetProperties() override;
    void parseItemNode(const platform::XmlNode &node, qint32 position);
    void parseUserAnsXML(const QString &text);
    void parseUserAnsNode(const platform::XmlNode &node);
    void setPlaceHolderUserAns(const QString &key, const QString &userAns);
    const clsSMDragNDropItem *findItemByKey(const QString &key, qint16 placeholderFlag) const;
    void addItemBlocks(clsTemplate &tpl, bool showUserAns, bool allFixed) const;
    QString renderTemplate(const QString &fileName, bool resolvePath) const;
    void addNewItem(qint16 isPlaceHolder, const clsSMProperties &props);

    QList<clsSMDragNDropItem> m_items;
};
