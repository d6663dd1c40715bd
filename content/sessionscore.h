#pragma once
// The score of a session on the scale 0 to 1000, shared by the session class
// (clsSession.getMarksObtaind) and the pages that list sessions.

#include <QString>
#include <QtGlobal>

// marks / total_ques * 100, taken through its decimal text (15 significant
// digits, so 0.29 * 100 counts as 29, not 28.999...), then * 1000 / 100 and
// truncated toward zero; kept within 0..1000. 0 when total_ques is 0.
qint32 computeMarksObtaind(qint32 marks, qint32 total_ques);

// The score as a percentage with two true decimals, kept within 0..1000:
// 66 gives "6.60", 999 gives "99.90".
QString scorePercent(qint32 score);
