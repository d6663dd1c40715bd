/*
 * Loads the option rows of a question, derives from them the strings that stand for the right and
 * the chosen options, and writes an answer back in session mode. getAnsBySesQid is the entry: it
 * resets, opens the option rows and lets setProperties walk them, loading the package row behind
 * each. The methods share the cursor m_options, so a walk changes which option is current.
 * setAnsSeq depends on the markers that walk collected. With at most one option row a question is
 * scored in marks, with more by comparing choices.
 */
#include "content/clsanswers.h"

#include "core/clsdb.h"
#include "core/utility.h"
#include "platform/dao/dao.h"
#include "platform/numbers.h"

#include <optional>

namespace {

QString letterOf(int position) { return QString(QChar(64 + position)); }

QString seqMarker(const QString &letter)
{
    return QStringLiteral("<seq no=\"") + letter + QStringLiteral("\" />");
}

// The marker by which an explanation names the option of this package row.
QString markerOf(const QString &text, const QVariant &id)
{
    // The marker is cut out whole, closing slash and bracket included, so it keeps the spelling
    // the package uses. An unclosed tag gives no marker.
    const qsizetype seq = text.indexOf(QLatin1String("<seq no="));
    if (seq >= 0) {
        const qsizetype end = text.indexOf(QLatin1String("/>"), seq);
        if (end < 0)
            return QString();
        return text.mid(seq, end + 2 - seq);
    }
    const qsizetype shortMark = text.indexOf(QLatin1String("<!$"));
    if (shortMark >= 0)
        return text.mid(shortMark, 5);
    // No marker in the text: the package letter comes from the id's last two digits.
    const QString idText = valueText(id);
    if (idText.isEmpty())
        return QString();
    // An id ending in 03 gives 3 and so the letter C. A one-digit id is taken whole.
    const std::optional<qint32> n = platform::wholeNumber<qint32>(idText.right(2));
    if (!n || *n < 0)
        return QString();
    return seqMarker(letterOf(*n));
}

} // namespace

qint16 clsAnswers::getAnsBySesQid(qint32 id)
{
    // Has to precede setProperties, which appends to strAns and sets markers only for the rows it
    // finds; without it those of the previous question would remain.
    resetProperties();
    dao::RecordsetPtr rst;
    // Capping at 32767 before the cast keeps a larger count from wrapping to a negative qint16.
    if (direct)
        anstotal = qint16(qMin(gclsContentDB().getData(QStringLiteral("SELECT *  FROM  answer WHERE (Ques_id=?)"),
                                                       rst, {id}),
                               32767));
    else
        anstotal = qint16(qMin(gclsUserDB().getData(
                                   QStringLiteral("SELECT * FROM  Session_Answer WHERE (Session_answer.Sess_Ques_id=?)"),
                                   rst, {id}),
                               32767));
    m_options = rst;
    setProperties();
    return anstotal;
}

void clsAnswers::resetProperties()
{
    for (QString &m : m_markers)
        m.clear();
    anstotal = 0;
    CorrectAns = 0;
    modulemarks = 0;
    strAns.clear();
}

QString clsAnswers::optionAnswerId() const
{
    if (!m_options)
        return QString();
    return valueText(m_options->Fields(direct ? QStringLiteral("id") : QStringLiteral("answer_id")));
}

qint32 clsAnswers::loadAnswerRow(const QString &answerId)
{
    // A fresh recordset each time, so a failed load never shows the option read before.
    m_answerRow.reset();
    bool ok = false;
    const qint64 id = answerId.trimmed().toLongLong(&ok);
    // m_answerRow stays null here, which the callers test before they read a field.
    if (!ok)
        return 0;
    return gclsContentDB().getData(QStringLiteral("SELECT * FROM Answer where id = ?"), m_answerRow, {id});
}

void clsAnswers::setProperties()
{
    if (m_options)
        m_options->MoveFirst();
    modulemarks = 0;
    moduleumarks = 0;
    CorrectAns = 0;
    ansString.clear();
    correctAnsString.clear();

    if (anstotal <= 1) {
        // A special question: its single row holds the marks.
        CorrectAns = 1;
        if (anstotal == 1) {
            loadAnswerRow(optionAnswerId());
            if (!direct) {
                const QVariant userValue = m_options->Fields(QStringLiteral("user_ans"));
                if (userValue.isValid() && !userValue.isNull()) {
                    strAns = valueText(userValue);
                    if (const auto marks = platform::wholeNumber<qint16>(userValue))
                        moduleumarks = *marks;
                }
            }
            if (m_answerRow) {
                if (const auto marks = platform::wholeNumber<qint16>(m_answerRow->Fields(QStringLiteral("correct"))))
                    modulemarks = *marks;
            }
        }
        if (modulemarks < 1)
            modulemarks = 1;
    } else {
        // With options 2 and 3 of four chosen, ansString becomes BC and strAns becomes 0110: one
        // names the choices, the other has a digit per option, the form Addanswer takes.
        for (qint16 i = 1; i <= anstotal; ++i) {
            loadAnswerRow(optionAnswerId());
            const auto chosen = platform::numberOf(m_options->Fields(QStringLiteral("user_ans")));
            if (chosen && *chosen == 1) {
                ansString += letterOf(i);
                strAns += u'1';
            } else {
                strAns += u'0';
            }
            if (m_answerRow) {
                const auto right = platform::numberOf(m_answerRow->Fields(QStringLiteral("correct")));
                // DAO writes True as -1, so that value marks a right option just as 1 does.
                if (right && (*right >= 1 || *right == -1)) {
                    correctAnsString += letterOf(i);
                    ++CorrectAns;
                }
                if (i <= kMaxMarkers)
                    m_markers[i] = markerOf(valueText(m_answerRow->Fields(QStringLiteral("answer"))),
                                            m_answerRow->Fields(QStringLiteral("Id")));
            }
            m_options->MoveNext();
        }
    }
    // The walk leaves m_options past its last row; this makes the first option current again and
    // refreshes the fields that describe it.
    navigate(1);
}

void clsAnswers::navigate(qint16 i)
{
    if (!m_options || i < 1)
        return;
    m_options->MoveFirst();
    if (i > 1)
        m_options->Move(i - 1);
    readCurrentAnswer();
}

void clsAnswers::readCurrentAnswer()
{
    // A position below 0 means there is no current row, as after a step past the end; the fields
    // then keep their values.
    if (!m_options || m_options->AbsolutePosition() < 0)
        return;
    loadAnswerRow(optionAnswerId());
    if (m_answerRow && m_answerRow->RecordCount() > 0) {
        ansID = platform::wholeNumber<qint32>(m_answerRow->Fields(QStringLiteral("Id"))).value_or(0);
        answer = valueText(m_answerRow->Fields(QStringLiteral("answer")));
        correct = platform::wholeNumber<qint16>(m_answerRow->Fields(QStringLiteral("correct"))).value_or(0);
    }
    if (!direct)
        userAns = valueText(m_options->Fields(QStringLiteral("user_ans")));
}

QString clsAnswers::marker(qint16 i) const
{
    if (i < 1 || i > kMaxMarkers)
        return QString();
    return m_markers[i];
}

QString clsAnswers::setAnsSeq(const QString &text) const
{
    QString lettered = text;
    // Letters A to S; the 20th marker is kept but not translated.
    for (int i = 1; i <= 19; ++i) {
        const QString &m = m_markers[i];
        // Replacing an empty string would insert the letter around every character of the text.
        if (m.isEmpty())
            continue;
        const QString letter = letterOf(i);
        // If the option shown first carries the package's C marker, that marker becomes A. The
        // replacement is a bare letter while a marker starts with an angle bracket, so a later
        // round does not translate it again.
        lettered.replace(m, letter);
        lettered.replace(m.toLower(), letter);
    }
    return lettered;
}

qint32 clsAnswers::Addanswer(const QString &ansstr)
{
    m_saved = true;
    if (direct)
        return result;
    if (m_options)
        m_options->MoveFirst();

    if (anstotal <= 1) {
        QString value = ansstr.trimmed();
        const std::optional<double> d = platform::numberOf(value);
        // Only a number from 0 up is stored as given and returned as the marks: 3 stores and
        // returns 3, while -2 stores and returns 0.
        const std::optional<qint32> whole = d && *d >= 0 ? platform::wholeNumber<qint32>(*d) : std::nullopt;
        if (!whole)
            value = QStringLiteral("0");
        result = whole.value_or(0);
        if (anstotal == 1 && m_options) {
            // The chain stops at the first step that fails, and CancelUpdate then drops the
            // pending edit. The marks are returned all the same, so only lastSaveSucceeded tells
            // the caller.
            m_saved = m_options->Edit() && m_options->setField(QStringLiteral("user_ans"), value)
                && m_options->Update();
            if (!m_saved)
                m_options->CancelUpdate();
        }
        return result;
    }

    // Stays 1 only if every option agrees: with correct values 0, 1, 1, 0 the string 0110 returns
    // 1 and 0100 returns 0.
    result = 1;
    for (qint16 i = 1; i <= anstotal; ++i) {
        loadAnswerRow(optionAnswerId());
        // The answer string as passed, one character per option.
        const QString choice = i <= ansstr.size() ? ansstr.mid(i - 1, 1) : QStringLiteral("0");
        const bool stored = m_options->Edit() && m_options->setField(QStringLiteral("user_ans"), choice)
            && m_options->Update();
        if (!stored) {
            m_options->CancelUpdate();
            m_saved = false;
        }
        const auto given = platform::numberOf(m_options->Fields(QStringLiteral("user_ans")));
        const auto right =
            m_answerRow ? platform::numberOf(m_answerRow->Fields(QStringLiteral("correct"))) : std::nullopt;
        // A mismatch does not end the loop, because the choices for the remaining options still
        // have to be stored.
        if (!given || !right || *given != *right)
            result = 0;
        m_options->MoveNext();
    }
    return result;
}
