// The interactive question of the current session question: reading its
// answer from the page.

#include "sessions/clssession.h"

#include "render/pageaccess.h"

QString clsSession::getANSXML(qint16 moduleType, PageAccess &browser)
{
    Q_UNUSED(moduleType);
    // The facade that rendered the page still holds the parsed question.
    m_sm.setModuleType(this->moduleType);
    m_sm.setUserAnsData(browser);
    return m_sm.createUserAnsXML();
}
