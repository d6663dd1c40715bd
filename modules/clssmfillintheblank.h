#pragma once
// Fill in the blank (module type 9): a text in which each blank is written as
// "%{", the correct answer, "}%". The test form shows an input box per blank
// with what the user typed before; review shows the user's boxes marked right
// or wrong and the text with the correct answers. Each blank is compared by
// the question's match type; the question earns 1 raw mark when every blank
// is right, else 0.

#include "modules/clssmmodule.h"

#include <QList>
#include <QString>

namespace platform {
class XmlNode;
}

class clsSMFillInTheBlankItem
{
public:
    QString CorrectAns;
    QString userAns;
    QString id; // of the stored answer entry; empty for a new answer
    qint32 matchType = 0;
};

class clsSMFillInTheBlank : public clsSMModule
{
public:
    // At most this many blanks, numbered from 0.
    static constexpr qint32 kMaxBlank = 100;

    // Child nodes of the SMXML element of the last parse; -1 while loading
    // and after a load that failed.
    qint32 total = -1;
    // 0 or less: exact; 1: letter case ignored; 2 or more: blanks and
    // punctuation ignored as well.
    qint32 matchType = 0;

    bool parseXML(const QString &questionXML, const QString &ansXML, bool useDrillpackPath,
                  const QString &drillpackPath) override;
    QString createHTML(bool isReview, qint32 totalTarget, qint32 seqNo) override;
    QString createXML() override;
    QString createAuthoringScript() override;
    QString createUserAnsXML() override;
    void setUserAnsData(PageAccess &browser) override;
    // The question text from the authoring page's element "fillStr"; true.
    QVariant setDataFromHTML(PageAccess &browser) override;
    bool parseOldXML(const QString &questionXML, const QString &ansXML, bool useDrillpackPath,
                     const QString &drillpackPath) override;

    // 1 when the user's text is right for the correct answer, -1 when not.
    static qint32 isBlankCorrect(const QString &correct, const QString &user, qint32 matchType);
    static QString stripPunctuation(const QString &text);

    // Read by tests.
    QString questionText() const { return m_text; }
    const QList<clsSMFillInTheBlankItem> &answers() const { return m_answers; }

private:
    void resetProperties() override;
    void parseTextNode(const platform::XmlNode &node);
    void parseUserAnsXML(const QString &ansXML);
    void parseUserAnsNode(const platform::XmlNode &node, qint32 position);
    QString replaceBlanks(const QString &text, bool useUserAnswers, bool isReview) const;
    QString getBlankBoxHTML(const QString &correct, qint32 n, const QString &shown, qint32 result,
                            const QString &readonly, const QString &idSuffix) const;
    QString renderTemplate(const QString &templateName, bool forXml) const;
    clsSMFillInTheBlankItem &answerAt(qint32 n);

    QString m_text;
    QList<clsSMFillInTheBlankItem> m_answers;
    bool m_parsed = false;
};
