/*
 * Moves the one local profile between the fields of clsUser and the first row of table `user`,
 * using recordsets from gclsUserDB. Both directions end in setprofile, so noprofile follows the
 * fields even when the database gave or took nothing. Callers fill the public fields before
 * registerUser, which trims only what it writes.
 */
#include "core/clsuser.h"

#include "core/clsdb.h"
#include "core/utility.h"

#include <memory>

namespace {

std::unique_ptr<clsUser> g_user;

const QString kSelectUser = QStringLiteral("SELECT * FROM user ");

} // namespace

void clsUser::setprofile()
{
    noprofile = email.size() < 2 || username.size() < 2;
}

void clsUser::getuserinfo()
{
    if (gclsUserDB().getData(kSelectUser, m_rst) >= 1 && m_rst) {
        const QVariant name = m_rst->Fields(QStringLiteral("Name"));
        const QVariant mail = m_rst->Fields(QStringLiteral("preferences"));
        const QVariant type = m_rst->Fields(QStringLiteral("utype"));
        if (name.isValid())
            username = trimBlanks(name.toString());
        if (mail.isValid())
            email = trimBlanks(mail.toString());
        if (type.isValid())
            utype = trimBlanks(type.toString());
    }
    setprofile();
}

bool clsUser::registerUser()
{
    dao::RecordsetPtr counted;
    const int n = gclsUserDB().getData(kSelectUser, counted);
    dao::DatabasePtr db = gclsUserDB().dbsVastrum;
    dao::RecordsetPtr rs = db ? db->OpenRecordset(QStringLiteral("user"), dao::dbOpenDynaset) : nullptr;
    bool written = false;
    if (rs) {
        // The count only chooses between adding and editing. A freshly opened dynaset stands on
        // its first row, so that is the row Edit changes.
        const bool ready = n <= 0 ? rs->AddNew() : rs->Edit();
        if (ready) {
            // The chain stops at the first step that fails, and CancelUpdate then drops the partly
            // filled row.
            written = rs->setField(QStringLiteral("Name"), trimBlanks(username))
                && rs->setField(QStringLiteral("preferences"), trimBlanks(email))
                && rs->setField(QStringLiteral("utype"), trimBlanks(utype)) && rs->Update();
            if (!written)
                rs->CancelUpdate();
        }
        rs->Close();
    }
    setprofile();
    return written;
}

clsUser &gclsUser()
{
    if (!g_user)
        g_user = std::make_unique<clsUser>();
    return *g_user;
}

void resetGclsUser() { g_user.reset(); }
