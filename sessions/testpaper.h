#pragma once
// The printed forms of a session: the test paper (every question of the
// loaded set, numbered, in its test form) and the answer key (each number
// with the letters of its correct options).

#include <QString>

#include <functional>

class clsSession;

// The width of the printed page for a paper width as typed: "auto" (any
// case) gives "100%"; inches give their points (72 to the inch, rounded to
// a whole number, halves to the even one) followed by "px". A width that is
// not a number, below one point or beyond a 16-bit count gives "612px", and
// paperWidth becomes "8.5".
QString printWidth(QString &paperWidth);

struct TestPaper {
    QString questionsHTML; // the questions, each from questions_print.html
    QString answerKeyHTML; // anskeys_print.html: one row per question
    qint32 questions = 0;
};

// Built on a copy of the session loaded afresh: the session itself (a test
// running in the test window) does not move, and nothing of it is stored.
// Each question of its loaded set (all, or the wrong ones of a review) comes
// once. progress gets the questions done and their count after each one.
TestPaper buildTestPaper(const clsSession &session, const QString &width,
                         const std::function<void(qint32 done, qint32 total)> &progress = nullptr);

// The page to print: for kind "key" the answer key (ansersheet_print.html),
// for any other kind the test paper (testpaper_print.html). The header and
// footer are the user's text and go in escaped.
QString testPaperPage(const QString &kind, const TestPaper &paper, const QString &header, const QString &footer,
                      qint32 paperId, const QString &width);
