#pragma once
// Builders of the common pages: about, splash, exit, test history, tip, the
// test page, and getPage for every page that needs only the standard
// variables. Each call fills its own template wrapper and returns the HTML;
// a missing template gives an empty text.

#include <QString>

#include <functional>

class clsTemplate;

class clsHTMLPages
{
public:
    // Engine version, the open package's name, version and content counts.
    // Also sets the about window's caption ("About - " + the package caption).
    QString getAboutPage();
    QString getSplashPage();
    // The open package's content counts and the blocks of its features.
    QString getExitPage();
    // A template with the standard variables only.
    QString getPage(const QString &page);
    QString getTestPage(const QString &htmlFile, const QString &testTitle, const QString &totq,
                        const QString &tottime);
    // An empty tip takes the next tip of the tips file.
    QString getTipPage(const QString &tip = QString());
    // The open package's sessions, one row each; selectedbutton becomes 0
    // when there is none.
    QString getTestHistoryHTML(qint16 &selectedbutton);

    // The annotation dialogs' pages. The tag page: the item's tags and every
    // known tag as suggestions.
    QString getTagPage(const QString &tags);
    QString getMyCommentInput(const QString &mycomment);
    // The rating-and-feedback page of an item from the template named; a
    // rating or feedback of "-1" (or one that is no number) takes the stored one.
    QString getMyFeedbackInput(const QString &itemID, const QString &itemType, const QString &templateName,
                               const QString &myRating, const QString &myfeedback);

    // The notes review of a result page: the study notes of notesids, an id
    // list "0,id,id..." as getFactIdUsedWithQuestions gives it. Parts that
    // are no whole number are left out of the query.
    QString getStudyNotesSimpleHTML(const QString &notesids);

    // The caption getAboutPage gave the about window, and the about window's
    // own setter, filled by the window while it is loaded.
    QString aboutCaption;
    std::function<void(const QString &)> setAboutCaption;
};

// One study note of a list (the notes review, the objectives with notes):
// its text as its own page shows it, and the user's note on it; a note with
// an exercise gets the block that names the exercise instead.
void addListedNote(clsTemplate &page, const QString &id, const QString &fact, const QString &explanation);

clsHTMLPages &gclsHTMLPages();
void resetGclsHTMLPages();
