#pragma once
// The case study of one question: its title, its content prepared for
// display and the heading of its kind.

#include <QString>

#include <memory>

namespace dao {
class Recordset;
using RecordsetPtr = std::shared_ptr<Recordset>;
} // namespace dao

class clsCaseStudy
{
public:
    QString csTitle;
    QString csDetail;
    QString csID;
    QString totalCS = QStringLiteral("0");
    QString qid;
    QString csOwner;
    qint16 csType = 0;
    QString csTypeDesc;

    // Loads the case study of question lqid; the number of rows found.
    qint16 getCSbyQID(qint32 lqid);
    void resetProperties();
    // Reads the row `row` rows on from the current one into the fields.
    void setProperties(qint16 row);

private:
    dao::RecordsetPtr m_rst;
};
