#pragma once
// The facade of the interactive question modules. Until the module classes
// exist it knows the module types and their names but has no module to
// parse or render: parseXML answers false and createHTML empty text.

#include <QString>

class clsSMInterface
{
public:
    qint32 SMModuleType = 0;
    QString SMModuleName;
    QString errorText;
    bool oldXML = false;
    bool useDrillpackPath = false;
    QString drillpackPath;

    QString createHTML(bool isReview = false);
    QString createUserAnsXML();
    // True when the module of the current type parsed the question.
    bool parseXML(const QString &questionXML, const QString &ansXML = QString(), bool usePKTpath = false,
                  const QString &pktpath = QString());
    void setModuleType(qint32 moduleType);
    // Name of moduleType (of SMModuleType when negative); also kept in SMModuleName.
    QString getModuleName(qint32 moduleType);
    qint32 getTotalMarks() const { return m_totalMarks; }
    // The module type of a question XML (0 for an ordinary question).
    qint32 parseModuleType(const QString &xml);

private:
    qint32 m_totalMarks = 0;
};
