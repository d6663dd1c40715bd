#include "content/sessionscore.h"

#include <QString>

#include <cmath>

qint32 computeMarksObtaind(qint32 marks, qint32 total_ques)
{
    if (total_ques == 0)
        return 0;
    const double percent = double(marks) / double(total_ques) * 100.0;
    // The percentage is read back from its text, as the score always was.
    const double readBack = QString::number(percent, 'g', 15).toDouble();
    const double score = std::trunc(readBack * 1000.0 / 100.0);
    if (!(score > 0.0))
        return 0;
    if (score > 1000.0)
        return 1000;
    return qint32(score);
}

QString scorePercent(qint32 score)
{
    // A score has one decimal as a percentage, so nothing is rounded away.
    return QString::number(qBound(0, score, 1000) / 10.0, 'f', 2);
}
