// The page of the current question.

#include "sessions/clssession.h"

#include "content/clspaper.h"
#include "content/clsvoting.h"
#include "content/notemarkup.h"
#include "core/contenthtml.h"
#include "core/clsmessage.h"
#include "core/clsoptions.h"
#include "core/clsuser.h"
#include "core/utility.h"
#include "render/clssmtemplates.h"
#include "render/clstemplate.h"

namespace {

// Positions count from 1, since 64 is the code just before "A": 1 gives "A" and 3 gives "C".
QString letterOf(int position)
{
    return QString(QChar(64 + position));
}

// Content text as the pages show it: what the sanitizer keeps of it, with
// note references and show-me markup expanded.
QString displayText(const QString &text)
{
    // Note references are expanded first, and the show-me pass then runs over that result.
    return parseShowMeText(parseFactText(text, false));
}

} // namespace

// Fills the template from the current question's fields. The variables of a block are set before
// its AddBlock, and the blocks added depend on the question's kind, on review or test mode and on
// the options.
QString clsSession::getQuestionHTML(const QString &printtemplate, const QString &qno)
{
    Q_UNUSED(qno);
    // A negative absolutePosition, with no current row, counts as 0, so the number shown starts at
    // 1.
    const qint32 position = qMin(qMax<qint32>(0, absolutePosition), sessionAvailableQues);
    const bool inReview = isQuesInReview();
    const clsOptions &options = gclsOptions();

    clsTemplate page;
    page.ReadTemplateFromFile(printtemplate);
    page.setFont();
    page.SetVariable(QStringLiteral("question"), displayText(question));
    page.SetVariable(QStringLiteral("qno"), QString::number(qint64(position) + 1));
    page.SetVariable(QStringLiteral("totalq"), QString::number(sessionTotalQues));
    // The questions walked now: all, or the wrong ones of a review of them.
    page.SetVariable(QStringLiteral("shownq"), QString::number(sessionAvailableQues));
    page.SetVariable(QStringLiteral("qid"), QString::number(qid));

    // An interactive question takes precedence over its option rows. A question of neither kind,
    // with fewer than two options, gets no answer block.
    if (moduleType >= 1) {
        setSpecialModuleHTML(page, inReview);
    } else if (Answers.anstotal >= 2) {
        const bool multiple = Answers.CorrectAns >= 2;
        for (qint16 i = 1; i <= Answers.anstotal; ++i) {
            // Answers.answer, correct and userAns are read as those of option i, so this move has
            // to come before the variables are set.
            Answers.navigate(i);
            page.SetVariable(QStringLiteral("answer"), parseFactText(Answers.answer, false));
            page.SetVariable(QStringLiteral("answerSeq"), letterOf(i));
            page.SetVariable(QStringLiteral("answerSeqNo"), QString::number(i));
            page.SetVariable(QStringLiteral("correct"), QString::number(Answers.correct));
            // The stored choice is "1" or "0"; the page takes it as it is.
            page.SetVariable(QStringLiteral("userAns"), escapeUserText(Answers.userAns));
            // A missing or unreadable choice counts as 0, not chosen. isCorrect compares the
            // choice with the key, so a wrong option left unchosen (0 and 0) also gives "1".
            const double chosen = fieldNumber(Answers.userAns).value_or(0);
            page.SetVariable(QStringLiteral("Checked"), chosen != 0 ? QStringLiteral(" CHECKED ") : QStringLiteral("  "));
            page.SetVariable(QStringLiteral("isCorrect"), chosen == double(Answers.correct) ? QStringLiteral("1")
                                                                                           : QStringLiteral("0"));
            if (inReview) {
                page.AddBlock(multiple ? QStringLiteral("AnswersReviewModeMultipleCorrectBlock")
                                       : QStringLiteral("AnswersReviewModeSingleCorrectBlock"));
            } else if (multiple) {
                page.AddBlock(QStringLiteral("AnswersTestModeMultipleCorrectBlock"));
            } else {
                // "None of the above." stands in for the last of three or more options.
                if (options.None != 0 && i == Answers.anstotal && i > 2)
                    page.SetVariable(QStringLiteral("answer"), gclsMessage().msg(4001));
                // The replacement text has to be set before this block is added. With three
                // options only the third is replaced; with two, both keep their own text.
                page.AddBlock(QStringLiteral("AnswersTestModeSingleCorrectBlock"));
            }
        }
        page.SetVariable(QStringLiteral("totalAnswerOption"), QString::number(Answers.anstotal));
        page.SetVariable(QStringLiteral("userAnswerArray"), Answers.strAns);
        page.AddBlock(QStringLiteral("MultipleAnswerBlock"));
    }

    // The explanation stays out of the page during a test, in a pop quiz and for test type -3.
    // setAnsSeq works on the raw analysis, before the markup is expanded.
    if (sessionTestType != -3 && inReview && !isPopQuiz) {
        page.SetVariable(QStringLiteral("Explaination"), displayText(setAnsSeq(analysis)));
        page.AddBlock(QStringLiteral("ExplainationBlock"));
    }

    // The CaseStudy fields are used only after this call has returned 1 or more.
    if (getCSbyQID(0) >= 1) {
        page.SetVariable(QStringLiteral("caseTitle"), escapeUserText(CaseStudy.csTitle));
        page.SetVariable(QStringLiteral("caseType"), escapeUserText(CaseStudy.csTypeDesc));
        page.AddBlock(QStringLiteral("CaseStudyLinkBlock"));
    }

    const QString itemId = QString::number(qid);
    myvote = gclsVoting().setRatingHTML(page, itemId, QStringLiteral("qus"));
    if (inReview || options.testcomment != 0)
        gclsVoting().setMycommnetHTML(page, itemId, QStringLiteral("qus"));
    if (inReview && gclsPaper().allowDiscussion && options.show_parlwise != 0) {
        page.SetVariable(QStringLiteral("namevisible"), QStringLiteral("none"));
        page.SetVariable(QStringLiteral("username"), escapeUserText(gclsUser().username));
        page.AddBlock(QStringLiteral("ParlwiseBlock"));
    }
    return page.GenerateOutputToString();
}

// Adds the interactive part of the page. m_sm keeps the parsed question afterwards, and getANSXML
// relies on that when it reads the user's answer back.
void clsSession::setSpecialModuleHTML(clsTemplate &lTemplate, bool inReview)
{
    if (moduleType <= 0)
        return;
    // Type 8 skips the parse and the module block, so m_sm is left alone and SMtotalMarks keeps
    // its earlier value until the floor at the end.
    if (moduleType != 8) {
        m_sm.parseModuleType(smXML);
        // A question the module cannot read shows a line that says so, never
        // an empty place (nor anything of the question read before).
        QString html = clsSMInterface::failedModuleHTML();
        if (m_sm.parseXML(smXML, smAnsXML))
            html = gclsSMtemplates().getJS() + m_sm.createHTML(inReview);
        SMtotalMarks = m_sm.getTotalMarks();
        lTemplate.SetVariable(QStringLiteral("spacialModuleHTML"), html);
        lTemplate.AddBlock(QStringLiteral("SpecialModuleBlock"));
    }
    QString instruction = gclsMessage().smInstruction(moduleType, inReview ? -1 : 0);
    // Only what fits the page the module wrote (a type-8 question has none).
    if (moduleType != 8)
        instruction = m_sm.pageInstruction(instruction);
    // An instruction of 10 characters or fewer counts as none, and its block is left out.
    if (instruction.size() > 10) {
        lTemplate.SetVariable(QStringLiteral("specialModuleInstruction"), instruction);
        lTemplate.AddBlock(QStringLiteral("SpecialModuleInstructionBlock"));
    }
    // Total marks are at least 1, also for type 8 and for a module that reported none.
    if (SMtotalMarks <= 0)
        SMtotalMarks = 1;
}
