#pragma once
// The study guide: a book assembled from the guide facts of the open package
// (preface, numbered chapters, appendices A and B) with a table of contents.
// A chapter's text names exam objectives (<obj id=...>), whose pop-quiz and
// practice questions it offers as links, and questions (<ques id=...>),
// shown inline with their answers or as a link. The print form (PDF) puts
// print markup in place of the links.

#include <QList>
#include <QString>

#include <memory>

namespace dao {
class Recordset;
using RecordsetPtr = std::shared_ptr<Recordset>;
} // namespace dao

class clsStudyGuide
{
public:
    dao::RecordsetPtr rstStudyGuide;
    qint16 totalChapter = 0;   // guide rows of every type
    qint32 id = 0;             // the current row
    QString title = QStringLiteral("0");
    QString details;
    qint16 chapterType = 0;
    QString objectives;        // objective ids of the current row, comma separated
    qint16 TotalQuiz = 0;
    qint16 totalQuestion = 0;
    qint32 quizAvailable = 0;
    qint32 QuestionAvailable = 0;
    bool PDF = false;
    QString HTML;

    // Tag scans stop after this many tags.
    static constexpr int kMaxPasses = 50;

    qint16 getStudyGuide();
    void resetProperties();
    void setProperties();
    // i counts from 1.
    void navigate(qint32 i);
    bool navigateID(qint32 sid);
    // Fills the guide placeholders (${drillPackName} and the like). Includes
    // are off: package text never pulls a file into the page.
    QString resolveTemplateString(const QString &text);
    // Removes the objective tags from text; returns their ids, comma separated.
    QString parseObjectives(QString &text);
    // Replaces the question tags of text; returns the text.
    QString parseQuestions(QString &text);
    void createHTMLGuide();
    // The questions of the objectives in the comma list obj (ids that are no
    // whole numbers are left out): pop-quiz questions (levels 10 and 11) or
    // the others. ques gets them as an id list; returns their number.
    qint32 questioninObjective(const QString &obj, QList<qint32> &ques, bool isPopQuiz);
    // One rendering of QuestionTemplate.html; qs holds the question with its
    // answers for the inline form (7).
    QString resolveQuestionString(qint16 msgType, const QString &qtype, qint32 totalq, qint32 QAvailable,
                                  const dao::RecordsetPtr &qs, qint32 qid);

private:
    // The next tag called name ("obj", "ques": the name followed by a blank)
    // at or after from (0-based); its whole text from "<" to ">", and where it
    // starts. Empty when there is none.
    static QString findTag(const QString &text, const QString &name, qsizetype from, qsizetype &at);
    // The markup that takes the place of a question tag; empty removes it.
    QString resolveQuestionTag(const QString &tag);
    qint32 getQuestionWithAnswers(qint32 qid, dao::RecordsetPtr &rst);
};

// The one guide of the program, created on first use.
clsStudyGuide &gclsStudyGuide();
void resetGclsStudyGuide();
