// The interactive question of the current session question: reading its
// answer from the page.

#include "sessions/clssession.h"

#include "core/clsdb.h"
#include "core/utility.h"
#include "render/pageaccess.h"

QString clsSession::getANSXML(qint16 type, PageAccess &browser)
{
    Q_UNUSED(type);
    // The facade that rendered the page still holds the parsed question.
    m_sm.setModuleType(moduleType);
    m_sm.setUserAnsData(browser);
    return m_sm.createUserAnsXML();
}

bool clsSession::takeBackAnswer()
{
    if (isBlank(smAnsXML) && !hasStoredAnswer())
        return true;
    clsDB &db = gclsUserDB();
    if (!m_rst || m_rst->AbsolutePosition() < 0 || !db.wks) {
        reportSaveFailure();
        return false;
    }
    const QString keptXML = smAnsXML;
    const QVariant keptResult = sesQuesResult;
    const qint32 keptMarks = SessionMarks;
    // The answer XML, the option rows, the result and the marks go together or not at all.
    bool ok = db.wks->BeginTrans();
    const bool began = ok;
    if (ok)
        ok = saveAnsDetail(QString());
    return commitTakenBack(ok, began, keptXML, keptResult, keptMarks);
}
