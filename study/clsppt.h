#pragma once
// The slide presentation of a chapter: a title slide, the chapter overview,
// for each objective an overview, its study notes and up to three quiz
// questions (a question slide and an answer slide each), and a closing
// "What Next? " slide with links to the neighbouring chapters, a chapter
// test or quiz and the note lists. The slides of the chapter shown live in a
// fixed table; the position moves through it and on into the neighbouring
// chapters.

#include <QString>
#include <QVector>

#include <array>
#include <memory>

namespace dao {
class Recordset;
using RecordsetPtr = std::shared_ptr<Recordset>;
} // namespace dao

class clsPPT
{
public:
    // Rows 0 to kLastRow; a chapter with more slides shows those that fit.
    static constexpr qint32 kLastRow = 1000;
    enum Column { Title = 0, Body = 1, Kind = 2, Spare = 3 };

    QVector<std::array<QString, 4>> slides = QVector<std::array<QString, 4>>(kLastRow + 1);
    qint32 chapterId = 0;
    QString chapterName;
    qint16 chapterNo = 0;
    qint16 zoom = 100;
    qint32 maxslide = 0;
    qint32 currentpos = 0;
    // The slides the last build counted, those that did not fit included.
    qint32 countedSlides = 0;

    // Rebuilds the table for chapter number cno (0: every chapter in turn);
    // returns the contents list items.
    QString getChapters(qint16 cno);
    // "f", "p", "n", "l"; anything else keeps the position within the table.
    void navigate(const QString &rec);
    // The page of slide i (a negative i: the current slide).
    QString getPage(qint32 i);
    qint16 getQuestion(qint32 k, const QString &difficulty, qint32 objId, qint16 maxq, qint16 start,
                       const dao::RecordsetPtr &fct);
    // Prepares a chapter test or a chapter quiz of the current chapter in the
    // session and shows the test-options window.
    void takeaTest();
    void takeaQuiz();
    QString createSlides();

    // The cell, empty outside the table.
    QString cell(qint32 row, Column column) const;
    // True when the last build counted more slides than the table holds.
    bool truncated() const { return countedSlides > kLastRow; }

private:
    void setCell(qint32 row, Column column, const QString &value);
    void appendCell(qint32 row, Column column, const QString &value);
    void clearSlides();

    int m_chapterCount = 0; // chapters of the package at the last build
};

// The one presentation table, created on first use.
clsPPT &gclsPPT();
void resetGclsPPT();
