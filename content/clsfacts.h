#pragma once
// The note markup of content texts (clsFacts: note references and module
// blocks) and the show-me markup (clsShowMe). Pages use the procedures of
// content/notemarkup.h, which make a fresh object per text.

#include <QList>
#include <QString>

#include <memory>

class ContentTemplate;

namespace dao {
class Recordset;
using RecordsetPtr = std::shared_ptr<Recordset>;
} // namespace dao

class clsFacts
{
public:
    clsFacts();
    ~clsFacts();

    // Passes over one text, nested note explanations included.
    static constexpr qint16 kMaxPasses = 50;

    void resetProperty();
    // The note's row into rstfact; the number of rows (0 or 1).
    qint32 getFactByQid(qint32 lqid, dao::RecordsetPtr &rstfact);
    // Expands str (which holds the result afterwards) and returns it.
    QString parseFact(QString &str, bool forcesminline);
    // One note with its module in place (block factWithSMInline), or empty.
    QString getFactsWithSM(qint32 factid, dao::RecordsetPtr &rstfact);

    // Read by tests.
    qint16 passCount() const { return m_passes; }
    const QList<qint32> &expandedNotes() const { return m_expanded; }

private:
    QString findNextFactTag(const QString &text) const;
    void parseFactTag(const QString &tag, qint32 &id, QString &style) const;
    QString renderFactTag(const QString &text, const QString &tag, bool forcesminline);
    QString embedSMXML(const QString &text, bool forcesminline, bool &found);
    // The first module block replaced by mark, the text prepared for display.
    QString cutSMXML(const QString &text, bool &found, QString &block, const QString &mark) const;
    // The module's HTML (or "Error") in place of mark, the common script in front.
    QString placeSMXML(const QString &text, const QString &block, const QString &mark);
    void setNoteVariables(ContentTemplate &tpl, qint32 id, const dao::RecordsetPtr &rst,
                          const QString &displayType, const QString &explanation) const;

    QList<qint32> m_expanded;
    qint16 m_passes = 0;
};

class clsShowMe
{
public:
    QString parseShowMe(const QString &text);

private:
    // The rebuilt first show-me tag at or after position from (1-based);
    // at gives the position of its "<sme". Empty when there is none.
    QString findNextShowMeTag(const QString &text, qint32 from, qint32 &at) const;
    void parseShowMeTag(const QString &tag, QString &id, QString &style, QString &title, QString &width,
                        QString &height) const;
    QString renderShowMeTag(const QString &text, const QString &tag) const;
};
