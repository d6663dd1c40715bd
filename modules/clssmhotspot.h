#pragma once
// Hot spot (module type 4): a picture on which the user places a marker. The
// question gives a rectangular hot area on the picture, hidden in a test and
// shown in review with the user's marker. The page's script judges the
// answer: 1 raw mark when the centre of the placed marker lies inside the hot
// area, else 0 (and 0 when the marker was never placed). The answer is the
// marker's position alone.

#include "modules/clssmmodule.h"

#include <QString>

namespace platform {
class XmlNode;
}

class clsSMHotSpot : public clsSMModule
{
public:
    // The hot area's text; only the authoring templates use it. A reset does
    // not clear it.
    QString areaText;
    QString bgImg;
    QString bgImgPath;

    bool parseXML(const QString &questionXML, const QString &ansXML, bool useDrillpackPath,
                  const QString &drillpackPath) override;
    QString createHTML(bool isReview, qint32 totalTarget, qint32 seqNo) override;
    QString createXML() override;
    QString createAuthoringScript() override;
    // Empty for a marker never placed or taken off (at 0 and 0).
    QString createUserAnsXML() override;
    // A hot-spot question has no items: nothing, false.
    bool insertItem(qint32 itemType, const clsSMProperties &props) override;
    void setBackground(const QString &bgImg, const QString &bgImgPath) override;
    // The marker's place, from the style of the page element "target0".
    void setUserAnsData(PageAccess &browser) override;
    // The hot area as the authoring page's element "area" shows it; true.
    QVariant setDataFromHTML(PageAccess &browser) override;
    // The tag form used before SMXML ("<BackPic=...>", "<X=...>" and the
    // like, in units of their own). False when the text holds none of its
    // tags; the module then holds no question.
    bool parseOldXML(const QString &questionXML, const QString &ansXML, bool useDrillpackPath,
                     const QString &drillpackPath) override;
    bool isBgImageRequired() const override { return bgImg.isEmpty(); }
    QStringList getImgList() const override;

    // Read by tests: the hot area and the marker, in page pixels.
    qint16 hotAreaLeft() const { return m_hotAreaLeft; }
    qint16 hotAreaTop() const { return m_hotAreaTop; }
    qint16 hotAreaWidth() const { return m_hotAreaWidth; }
    qint16 hotAreaHeight() const { return m_hotAreaHeight; }
    qint16 targetLeft() const { return m_targetLeft; }
    qint16 targetTop() const { return m_targetTop; }

private:
    void resetProperties() override;
    // Applies the attributes of a question element (area, picture, marker).
    void parseAreaNode(const platform::XmlNode &node);
    void parseUserAnsXML(const QString &text);
    void normalizeArea();
    QString renderTemplate(const QString &templateName, bool absolutePath) const;
    bool targetPlaced() const { return qint32(m_targetLeft) + qint32(m_targetTop) >= 1; }

    qint16 m_hotAreaHeight = 0;
    qint16 m_hotAreaWidth = 0;
    qint16 m_hotAreaLeft = 0;
    qint16 m_hotAreaTop = 0;
    qint16 m_targetLeft = 0;
    qint16 m_targetTop = 0;
};
