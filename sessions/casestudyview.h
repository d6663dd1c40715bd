#pragma once
// What the case-study viewer shows for one question: the case study's text
// cut into tabs, each tab cut into sub-sections, and the exhibit picture of
// the package folder on a tab of its own (alone when the question has no
// case study). Every view is one page of the template "caseStudy.html".

#include <QList>
#include <QString>

class clsCaseStudy;

struct CaseStudyPart
{
    QString caption;
    QString text;
    bool operator==(const CaseStudyPart &) const = default;
};

namespace casestudy {

// The tabs of a case-study text after the whole one: the "<tab=caption>"
// parts, then the "<ov:cstab caption=...>" parts, in text order. Markers are
// found without regard to case, a tag's end as the browser finds it; each
// caption is its text (captionText), texts are trimmed.
QList<CaseStudyPart> tabs(const QString &text);
// The sub-sections of one tab's text: "<rb=caption>", then
// "<ov:csrb caption=...>".
QList<CaseStudyPart> sections(const QString &tabText);
// What a caption as written shows: its text without markup, character
// references read, blanks collapsed.
QString captionText(const QString &caption);
// A caption as a tab or button label: every "&" shown, none a mnemonic.
QString label(const QString &text);

// True for a plain file name: no folder, no drive, no "..", no quote or
// angle bracket, at least 4 characters. Only such a name is looked up in the
// package folder.
bool isPlainFileName(const QString &fileName);
// What a picture file says of itself: the title of an SVG picture (the one
// directly in its root element), the Description or else the Title text of
// another picture; empty when it says nothing.
QString pictureDescription(const QString &path);
// The picture element of an exhibit of the package folder; empty unless the
// name is a plain file name. Its alternative text is the picture's own
// description, or "Exhibit".
QString exhibitImage(const QString &packageFolder, const QString &fileName);

// The page of one view: caseStudy.html with the font variables, the text as
// caseStudyDetails and the document title. Package text is sanitized, the
// captions of its tabs and sections (both forms) become headings that read
// as the tabs and buttons do; ownMarkup is the program's own (the exhibit
// picture), written as it is.
QString page(const QString &text, const QString &documentTitle, bool ownMarkup = false);

} // namespace casestudy

// The views of one question, read once when the viewer loads.
class CaseStudyView
{
public:
    void load(const clsCaseStudy &cs, const QString &figure, const QString &packageFolder,
              const QString &packageCode);

    // No case-study text: only the exhibit (or nothing) shows, without tabs.
    bool exhibitOnly = true;
    // The window's caption: "Exhibit", or the kind's heading and the title.
    QString caption;
    // Tab 1 is "&All" with the whole text; then the marked tabs, then
    // "&Exhibit". In the exhibit-only case the one tab holds the picture.
    // Captions are labels: "&All" and "&Exhibit" keep their mnemonics, a
    // marked tab's "&" is shown.
    QList<CaseStudyPart> tabs;
    QString documentTitle;
    // The exhibit picture's element (the program's own), or empty.
    QString exhibit;

    // The page of a view's text.
    QString page(const QString &text) const
    {
        return casestudy::page(text, documentTitle, !exhibit.isEmpty() && text == exhibit);
    }
};
