#pragma once
// The question lists of the final test, the predefined, adaptive and
// diagnostic tests and the quiz, each written as a new session that becomes
// the current one. Each returns the new session's id, 0 when it could not be
// written (the caller tells the user).

#include <QList>
#include <QString>

// Final test (-2): earlier failures of the predefined tests, the final-test
// items and other questions, each question once.
qint32 createFinalTest();
// Predefined test (1 to 14), adaptive (-1) or diagnostic test (-4), by the
// current session's sessionTestType. passingScore and totalTime are texts.
qint32 createTest(qint16 count, const QString &passingScore, const QString &totalTime);
// Quiz (-3) of the ids as given; showans is on for any value other than 0.
qint32 createQuiz(qint16 totalTime, const QList<qint32> &ids, qint32 eachQTime, qint32 waittime, qint32 showans);
