/*
 * Reads the case study attached to a question and readies it for display: getCSbyQID clears the
 * fields, runs the query and has setProperties fill them from the first row.
 */
#include "content/clscasestudy.h"

#include "core/clsdb.h"
#include "core/utility.h"
#include "platform/dao/dao.h"
#include "platform/numbers.h"

qint16 clsCaseStudy::getCSbyQID(qint32 lqid)
{
    resetProperties();
    m_rst.reset();
    const int n = gclsContentDB().getData(
        QStringLiteral("SELECT casestudy.casetype, casestudy.content, casestudy.casetitle,casestudy.id,"
                       "casestudy.dummy as owner FROM question, casestudy WHERE question.caseid = casestudy.id "
                       "and question.id = ?"),
        m_rst, {lqid});
    // The full count is kept as text here, while the return value is capped at 32767 to fit
    // qint16.
    totalCS = QString::number(n);
    if (n > 0)
        setProperties(0);
    return qint16(qMin(n, 32767));
}

void clsCaseStudy::resetProperties()
{
    csTitle.clear();
    csDetail.clear();
    csID.clear();
    csOwner.clear();
    csTypeDesc.clear();
    totalCS = QStringLiteral("0");
    csType = 0;
}

void clsCaseStudy::setProperties(qint16 row)
{
    if (!m_rst)
        return;
    // Move is relative to the current row, so a second call with 1 goes one row further, not back
    // to row 1.
    if (row != 0)
        m_rst->Move(row);
    // Below 0 there is no current row, and the fields keep what they held.
    if (m_rst->AbsolutePosition() < 0)
        return;
    csTitle = valueText(m_rst->Fields(QStringLiteral("casetitle")));
    csDetail = valueText(m_rst->Fields(QStringLiteral("content")));
    csID = valueText(m_rst->Fields(QStringLiteral("id")));
    csOwner = valueText(m_rst->Fields(QStringLiteral("owner")));

    // A kind that is Null or not a number counts as 0.
    csType = platform::wholeNumber<qint16>(m_rst->Fields(QStringLiteral("casetype"))).value_or(0);
    if (csType == 0 || csType == 84)
        csTypeDesc = QStringLiteral("Case Study: ");

    // Content that carries its own break tags keeps its line breaks.
    csDetail = prepareContentHTML(csDetail, csDetail.toLower().contains(QLatin1String("<br")));
}
