#pragma once
// The pages around a test that need only the templates and the session:
// the test-instruction page with its quiz options, the item-review list and
// the result page. The windows write them into their browser controls.

#include "platform/dao/dao.h"

#include <QString>

class clsSession;

// The instruction page of the current session's test type (testinstruction.html),
// with the time test's choice between its totalNewQ not-attempted and
// totalIncQ incorrect questions.
QString getTestInstructionPage(qint32 totalNewQ, qint32 totalIncQ);
// The quiz's chapter rows (quizoptions.html) for the chapter rows of ch
// (columns id and Name); chid above 0 preselects that chapter's questions.
QString getQuizOptionPage(dao::RecordsetPtr &ch, const QString &testTitle, qint32 chid);

// A question as the lists show it: one line of its plain text of at most 75
// characters (without markup, or the text of script, style and the other
// elements whose text a page does not show), escaped.
QString questionExcerpt(const QString &html);

// One row per question reached (itemReview.html). Walks the session through
// its questions, so afterwards every listed question counts as reached, and
// selects the question that was current again. A finished test's list has
// no Unanswered column and no End test.
QString getItemReviewHTML(clsSession &session);

// The result page (result.html) of the session: score, grade, remark, the
// chapter summary and one detail row per question of the current set.
// notesIds gets the study-note list of the listed questions ("0" and each
// id); notesReview says whether the notes review can be offered. The
// session is left on its first question.
QString getResultHTML(clsSession &session, QString &notesIds, bool notesReview);
// The option elements of the result page's action list.
QString getActionList(bool wrong, bool notesreview);
