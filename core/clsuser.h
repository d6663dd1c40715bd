#pragma once
// The local user profile: name, e-mail address and type, kept in the table
// `user` of the user database.

#include "platform/dao/dao.h"

#include <QString>

class clsUser {
public:
    QString username;
    QString email;
    QString utype;          // "0" local only, else the code the maker's server returned
    bool noprofile = false; // the name or the e-mail address is shorter than 2 characters

    // Writes the fields, trimmed, into the first row (adding it when the table
    // is empty). The row is written whole or not at all; false when it was not
    // (the profile dialog goes on either way). noprofile follows the fields.
    bool registerUser();
    // Reads the first row into the fields; a Null column leaves its field as it was.
    void getuserinfo();
    void setprofile();

private:
    dao::RecordsetPtr m_rst;
};

clsUser &gclsUser();
void resetGclsUser();
