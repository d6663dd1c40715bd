#pragma once
// The single entry point of the interactive question modules. It reads the
// module type out of a question's XML, holds one module object per type
// (each made on first use) and forwards every operation to the object of the
// current type. With a type that has no module every operation answers its
// empty value (parseXML false, createHTML empty text).
//
// The session class and the content review keep one facade each; the study
// notes read every note's question with a fresh one.

#include "modules/clssmmodule.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class PageAccess;

class clsSMInterface
{
public:
    clsSMInterface();
    ~clsSMInterface();
    clsSMInterface(const clsSMInterface &) = delete;
    clsSMInterface &operator=(const clsSMInterface &) = delete;

    qint32 SMModuleType = 0;
    QString SMModuleName;
    // The load error of the module that parsed last.
    QString errorText;
    // The XML typed last by parseModuleType is in an older form.
    bool oldXML = false;
    bool useDrillpackPath = false;
    QString drillpackPath;

    QString createHTML(bool isReview = false);
    QString createXML();
    QString createUserAnsXML();
    QString createAuthoringScript();
    // Reads the question (in its older form when parseModuleType said so)
    // with the pictures in the open package's folder; the last two arguments
    // are not read. False when the question could not be read: the caller
    // then shows failedModuleHTML() in place of the module.
    bool parseXML(const QString &questionXML, const QString &ansXML = QString(), bool usePKTpath = false,
                  const QString &pktpath = QString());
    bool insertItem(qint32 itemType, const clsSMProperties &props);
    void setBackground(const QString &bgImg, const QString &bgImgPath);
    void setUserAnsData(PageAccess &browser);
    QVariant setDataFromHTML(PageAccess &browser);
    void setModuleType(qint32 moduleType);
    // Name of moduleType (of SMModuleType when negative); also kept in SMModuleName.
    QString getModuleName(qint32 moduleType);
    bool isBgImageRequired();
    // The raw total marks of the last parseXML (at least 1 after one).
    qint32 getTotalMarks() const { return m_totalMarks; }
    // The module type of a question XML (0 for an ordinary question).
    qint32 parseModuleType(const QString &xml);
    // The older forms; false when the module found no question in the text.
    bool parseOldXML(const QString &questionXML, const QString &ansXML, bool usePKTpath, const QString &pktpath);
    QStringList getImgList();
    // The instruction line above the current module's test page (see
    // clsSMModule::pageInstruction); unchanged for a type without a module.
    QString pageInstruction(const QString &instruction);

    // The line a page shows in place of a module whose question could not be read.
    static QString failedModuleHTML();

    // The module object of the current type, made on first use; null for a
    // type without one.
    clsSMModule *module();

private:
    std::unique_ptr<clsSMModule> m_modules[10];
    qint32 m_totalMarks = 0;
};
