#pragma once
// The template store quizmill.js: page templates, included subtemplates and
// the common script of the interactive question modules, looked up by name.
// It is opened once, read-only, in a workspace of its own; the program never
// writes it.

#include "platform/dao/dao.h"

#include <QString>

class clsSMtemplates
{
public:
    // Opens the data folder's quizmill.js, or the program folder's when the
    // data folder has none. A store that cannot be opened leaves every lookup
    // answering "-1".
    clsSMtemplates();
    ~clsSMtemplates();

    clsSMtemplates(const clsSMtemplates &) = delete;
    clsSMtemplates &operator=(const clsSMtemplates &) = delete;

    // The text of the row named fname (letter case ignored), or "-1" when the
    // store has no such row, its text is Null, or the store cannot be read.
    QString getTemplate(const QString &fname);
    // "<Script>" + the row sm__commonJS + "</script>" CR LF; the argument is
    // not used. Without the row the script element is empty.
    QString getJS(const QString &fname = QString());

    // The file opened (empty when none could be).
    QString storePath() const { return m_path; }
    bool isOpen() const { return m_db != nullptr; }

private:
    // The first row named fname; false when there is none or it cannot be read.
    bool lookup(const QString &fname, QVariant &data);

    dao::WorkspacePtr m_workspace;
    dao::DatabasePtr m_db;
    dao::RecordsetPtr m_rst; // the last lookup's rows
    QString m_path;
};

clsSMtemplates &gclsSMtemplates();
void resetGclsSMtemplates();
