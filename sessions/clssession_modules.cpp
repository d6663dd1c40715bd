// The interactive question of the current session question: reading its
// answer from the page.

#include "sessions/clssession.h"

#include "render/pageaccess.h"

QString clsSession::getANSXML(qint16 type, PageAccess &browser)
{
    Q_UNUSED(type);
    // The facade that rendered the page still holds the parsed question.
    m_sm.setModuleType(moduleType);
    m_sm.setUserAnsData(browser);
    return m_sm.createUserAnsXML();
}
