#pragma once
// The start page in one pass: the page frame (update notices, profile mark,
// announcements, news, rating, version and counts, or the page for no open
// package) and, with a package open, its section (tests with their marks,
// chapters, features, collections, banners). The pass reopens the what's-new
// document named by the open package and recounts its statistics; it shows
// nothing itself.

#include <QString>

class clsTemplate;

struct StartPage
{
    QString html;
    // What the window does after writing the page: the rating script call
    // (when ratings are shown) with this text, and the articles button.
    bool callSetRating = false;
    QString rating;
    bool articlesHidden = true;
};

StartPage buildStartPage();

// The package section into the pass's template (a package is open).
void addPackageSection(clsTemplate &page);

// The five marks of a test type: fail, failimg, pass, passimg, completedimg
// under the given names, always all five (a type whose statistics cannot be
// read gets no marks, never the marks of the row before).
void setMarks(clsTemplate &page, qint16 testType, const QString &fail, const QString &failImg, const QString &pass,
              const QString &passImg, const QString &completedImg);
