#pragma once
// The members every interactive question module offers. The facade
// (clsSMInterface) holds one object per module type and forwards each
// operation to the object of the current type; nothing else calls a module.
//
// A module reads its question XML (root SMXML, or an older tag form) and the
// user's stored answer (root SMANS), renders the question as HTML from its
// templates, reads the user's answer back from the page, writes it as answer
// XML and knows the question's raw total marks. Its authoring members build
// question XML and authoring pages from what it holds.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class PageAccess;
namespace platform {
class XmlNode;
}

// Geometry and pictures of an item that an authoring page adds.
class clsSMProperties
{
public:
    qint32 Height = 0;
    qint32 left = 0;
    qint32 top = 0;
    qint32 width = 0;
    qint32 size = 0;
    bool multiline = false;
    QString bgImg;
    QString bgImgPath;
    QString pid;
};

class clsSMModule
{
public:
    virtual ~clsSMModule() = default;

    // The load error of the last question XML; empty when it loaded.
    QString errorText;
    bool useDrillpackPath = false;
    // The open package's folder with forward slashes.
    QString drillpackPath;
    // The question's maximum raw marks.
    qint32 totalmarks = 1;

    // Reads the question and the stored answer (empty or unreadable: none).
    // False when the question XML does not load; the module then holds no
    // question, so nothing of the one before can be shown or saved.
    virtual bool parseXML(const QString &questionXML, const QString &ansXML, bool useDrillpackPath,
                          const QString &drillpackPath) = 0;
    // The test form with the user's answer, or the review form with the
    // answer marked and the correct answer shown. totalTarget is not read.
    virtual QString createHTML(bool isReview, qint32 totalTarget, qint32 seqNo) = 0;
    virtual QString createXML() = 0;
    virtual QString createAuthoringScript() = 0;
    // The answer held, as answer XML (root SMANS); empty when it places and
    // fills in nothing, which is no answer.
    virtual QString createUserAnsXML() = 0;
    // Adds an item of that type to the question's picture. A question
    // without a picture adds nothing; false.
    virtual bool insertItem(qint32 /*itemType*/, const clsSMProperties & /*props*/) { return false; }
    // A question without a picture keeps none.
    virtual void setBackground(const QString & /*bgImg*/, const QString & /*bgImgPath*/) {}
    // Reads the user's answer from the page; afterwards the page variable
    // "tot" holds the raw marks earned.
    virtual void setUserAnsData(PageAccess &browser) = 0;
    virtual QVariant setDataFromHTML(PageAccess &browser) = 0;
    // The same as parseXML for the older forms. False when the text holds no
    // question of this kind; the module then holds none.
    virtual bool parseOldXML(const QString &questionXML, const QString &ansXML, bool useDrillpackPath,
                             const QString &drillpackPath) = 0;

    // The question needs a background picture and has none.
    virtual bool isBgImageRequired() const { return false; }
    // The picture files of the question, each as folder and file name.
    virtual QStringList getImgList() const { return {}; }
    // The instruction line shown above the module's test page, from the
    // instruction of its type: only what fits the page (no button the page
    // does not show); empty when the page's own help is its instruction.
    virtual QString pageInstruction(const QString &instruction) const { return instruction; }

protected:
    // Forgets the question and the answer held.
    virtual void resetProperties() = 0;
    // Keeps where the package's pictures are, loads the question XML and
    // forgets what was held, so a question that does not load leaves nothing
    // of the one before to show or save; then gives read the question's SMXML
    // element (null when it has none). False when the XML does not load
    // (errorText then says why), else what read gives.
    bool readQuestion(const QString &questionXML, bool useDrillpack, const QString &drillpack,
                      const std::function<bool(const platform::XmlNode &root)> &read);
};
