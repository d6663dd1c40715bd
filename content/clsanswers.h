#pragma once
// The answer options of one question in display order, the letter strings
// the question pages and the scoring compare, the translation of the letter
// markers in an explanation, and the recording of the user's answer.
//
// Session mode (direct off): the options are the session's stored option rows
// (user database, Session_Answer, already in display order), each pointing to
// its package row (Answer). Direct mode: the package's Answer rows of a
// question, read-only.

#include <QString>

#include <array>
#include <memory>

namespace dao {
class Recordset;
using RecordsetPtr = std::shared_ptr<Recordset>;
} // namespace dao

class clsAnswers
{
public:
    // Markers are kept for display positions 1 to 20.
    static constexpr qint16 kMaxMarkers = 20;

    qint16 anstotal = 0;
    qint16 CorrectAns = 0;
    QString strAns;
    qint16 modulemarks = 0;
    qint16 moduleumarks = 0;
    qint32 ansID = 0;
    qint16 correct = 0;
    QString answer;
    QString userAns;
    QString ansString;
    qint32 result = 0;
    QString correctAnsString;
    bool direct = false;

    // id: the session question row (session mode) or Question.Id (direct mode).
    qint16 getAnsBySesQid(qint32 id);
    // Makes option i (display position, from 1) current.
    void navigate(qint16 i);
    // text with every option's letter marker replaced by its display letter.
    QString setAnsSeq(const QString &text) const;
    // Records the user's answer (session mode); 1/0, or the earned marks.
    qint32 Addanswer(const QString &ansstr);
    void resetProperties();
    void setProperties();

    // The marker of display position i (1 to 20); empty when it has none.
    QString marker(qint16 i) const;
    // False when a row of the last Addanswer could not be stored.
    bool lastSaveSucceeded() const { return m_saved; }

private:
    qint32 loadAnswerRow(const QString &answerId);
    void readCurrentAnswer();
    QString optionAnswerId() const;

    dao::RecordsetPtr m_options;
    dao::RecordsetPtr m_answerRow;
    std::array<QString, kMaxMarkers + 1> m_markers;
    bool m_saved = true;
};
