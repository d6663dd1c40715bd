/*
 * Looks up template text by file name in a database that the constructor opens once, in a DAO
 * workspace of its own. getTemplate and getJS both go through lookup, which queries the rows of
 * one name and hands back the data field of the first. One shared instance is made at the first
 * call of gclsSMtemplates and lasts until resetGclsSMtemplates, so the next call after a reset
 * opens the store again.
 */
#include "render/clssmtemplates.h"

#include "core/credentials.h"
#include "core/files.h"
#include "core/globals.h"

#include <memory>

namespace {
std::unique_ptr<clsSMtemplates> g_smTemplates;

const QString kStoreName = QStringLiteral("quizmill.js");
const QString kCommonScript = QStringLiteral("sm__commonJS");
} // namespace

clsSMtemplates::clsSMtemplates()
{
    // Deciphered only for this open; never kept.
    const QString user = credentials::workspaceUser();
    const QString password = credentials::workspacePassword();
    m_workspace = dao::DBEngine::instance().CreateWorkspace(QString(), user, password);
    if (!m_workspace)
        return;

    QString path = dataFolder() + QLatin1Char('/') + kStoreName;
    if (dataFolder().isEmpty() || !fileExists(path))
        path = appPath() + QLatin1Char('/') + kStoreName;
    m_db = m_workspace->OpenDatabase(path, false, true, QStringLiteral(";pwd=") + credentials::databasePassword());
    if (m_db)
        m_path = path;
}

clsSMtemplates::~clsSMtemplates()
{
    // Released from the inside out: the rows, then the database, then the workspace it was opened
    // in.
    m_rst.reset();
    m_db.reset();
    if (m_workspace)
        m_workspace->Close();
}

bool clsSMtemplates::lookup(const QString &fname, QVariant &data)
{
    if (!m_db)
        return false;
    // The name is bound, so a quote in it is just a character of the name.
    dao::RecordsetPtr rst = m_db->OpenRecordset(QStringLiteral("SELECT * FROM templates WHERE filename = ?"),
                                                dao::dbOpenDynaset, {fname});
    if (!rst)
        return false;
    m_rst = rst;
    // A DAO dynaset counts only the rows visited so far, so the move to the end comes before
    // RecordCount is read.
    if (!m_rst->MoveLast())
        return false;
    m_rst->MoveFirst();
    if (m_rst->RecordCount() <= 0)
        return false;
    data = m_rst->Fields(QStringLiteral("data"));
    return true;
}

QString clsSMtemplates::getTemplate(const QString &fname)
{
    QVariant data;
    // An empty text that is not Null passes this test and is returned as it is, distinct from the
    // "-1" of a miss.
    if (!lookup(fname, data) || !data.isValid() || data.isNull())
        return QStringLiteral("-1");
    return data.toString();
}

QString clsSMtemplates::getJS(const QString &fname)
{
    Q_UNUSED(fname);
    QString script;
    QVariant data;
    if (lookup(kCommonScript, data) && data.isValid() && !data.isNull())
        script = data.toString();
    return QStringLiteral("<Script>") + script + QStringLiteral("</script>\r\n");
}

clsSMtemplates &gclsSMtemplates()
{
    if (!g_smTemplates)
        g_smTemplates = std::make_unique<clsSMtemplates>();
    return *g_smTemplates;
}

void resetGclsSMtemplates() { g_smTemplates.reset(); }
