/*
 * Produces the printable forms of a session in one pass over its questions. buildTestPaper loads
 * the set into a session object of its own and collects question markup and answer rows side by
 * side, so a number means the same question in both. testPaperPage then puts one of the two into
 * its page template, at the width that printWidth made from the typed one.
 */
#include "sessions/testpaper.h"

#include "platform/numbers.h"
#include "render/clstemplate.h"
#include "sessions/clssession.h"

QString printWidth(QString &paperWidth)
{
    if (paperWidth.toLower() == QLatin1String("auto"))
        return QStringLiteral("100%");
    const std::optional<double> inches = platform::numberOf(paperWidth);
    std::optional<qint16> points;
    if (inches)
        points = platform::wholeNumber<qint16>(*inches * 72.0);
    // 8.27 inches are 595.44 points and give 595px; 0.005 inches round to 0 and fall back to 612,
    // which is 8.5 times 72.
    if (!points || *points < 1) {
        paperWidth = QStringLiteral("8.5");
        points = 612;
    }
    return QString::number(*points) + QStringLiteral("px");
}

TestPaper buildTestPaper(const clsSession &session, const QString &width,
                         const std::function<void(qint32 done, qint32 total)> &progress)
{
    TestPaper paper;
    clsSession copy;
    copy.getSessionQues(session.sessionId, session.loadType());
    // The questions in the form they are asked in.
    copy.testMode = true;
    copy.QuesReview = false;

    clsTemplate key;
    key.ReadTemplateFromFile(QStringLiteral("anskeys_print.html"));
    key.SetVariable(QStringLiteral("paperwidth"), width);
    const qint32 total = qMax<qint32>(copy.sessionAvailableQues, 0);
    for (qint32 i = 1; i <= total; ++i) {
        key.SetVariable(QStringLiteral("qno"), QString::number(i));
        key.SetVariable(QStringLiteral("anskey"), key.EscapeHtml(copy.Answers.correctAnsString));
        key.AddBlock(QStringLiteral("KeyBlock"));
        paper.questionsHTML += copy.getQuestionHTML(QStringLiteral("questions_print.html"), QString::number(i));
        // Moves on only after both the answer and the question were taken; earlier, number i would
        // get the answer of one question and the text of another.
        copy.navigateQuestion(QStringLiteral("n"));
        if (progress)
            progress(i, total);
    }
    paper.answerKeyHTML = key.GenerateOutputToString();
    paper.questions = total;
    return paper;
}

QString testPaperPage(const QString &kind, const TestPaper &paper, const QString &header, const QString &footer,
                      qint32 paperId, const QString &width)
{
    const bool answerKey = kind == QLatin1String("key");
    clsTemplate page;
    page.ReadTemplateFromFile(answerKey ? QStringLiteral("ansersheet_print.html") : QStringLiteral("testpaper_print.html"));
    page.SetVariable(QStringLiteral("detail"), answerKey ? paper.answerKeyHTML : paper.questionsHTML);
    page.SetVariableEsc(QStringLiteral("test_header"), header);
    page.SetVariableEsc(QStringLiteral("test_footer"), footer);
    page.SetVariable(QStringLiteral("paper_id"), QString::number(paperId));
    page.SetVariable(QStringLiteral("paperwidth"), width);
    return page.GenerateOutputToString();
}
