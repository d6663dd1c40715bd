/*
 * Builds the slides of a chapter from the content database into a fixed table and renders one of
 * them at a time as an HTML page. getChapters empties the table and fills it, with getQuestion
 * adding the quiz slides; navigate moves currentpos and calls getChapters again when it crosses
 * into a neighbouring chapter; getPage reads the cells and chooses the template block by the
 * slide's kind. chapterNo, maxslide and currentpos tie these together, so a build has to come
 * before navigating or rendering. takeaTest and takeaQuiz hand the chapter's id and name to the
 * session.
 */
#include "study/clsppt.h"

#include "content/clspaper.h"
#include "content/notemarkup.h"
#include "core/contenthtml.h"
#include "core/clsdb.h"
#include "core/utility.h"
#include "platform/dao/dao.h"
#include "platform/numbers.h"
#include "render/clstemplate.h"
#include "sessions/clssession.h"
#include "study/studyhooks.h"

#include <QStringList>

namespace {

std::unique_ptr<clsPPT> g_ppt;

// A field that yields no whole number counts as 0; for the correct flag of an answer that means
// wrong.
qint32 int32Field(const dao::RecordsetPtr &rst, const QString &name)
{
    return platform::wholeNumber<qint32>(rst->Fields(name)).value_or(0);
}

// A content text of the package as a slide shows it, closed where it ends.
QString contentText(const QVariant &value)
{
    return prepareContentHTML(parseFactText(valueText(value), false), false);
}

// The label of answer number a, counted from 1: 1 gives 64 + 1 = 65, which is A, 26 gives Z, and
// 27 is shown as the number 27.
QString letter(int a)
{
    return a <= 26 ? QString(QChar(64 + a)) : QString::number(a);
}

} // namespace

clsPPT &gclsPPT()
{
    if (!g_ppt)
        g_ppt = std::make_unique<clsPPT>();
    return *g_ppt;
}

// Drops the table together with the position, the zoom and the chapter; a reference obtained from
// gclsPPT() earlier must not be used afterwards, and the next call starts with a fresh object.
void resetGclsPPT()
{
    g_ppt.reset();
}

QString clsPPT::cell(qint32 row, Column column) const
{
    if (row < 0 || row > kLastRow)
        return QString();
    return slides.at(row)[column];
}

void clsPPT::setCell(qint32 row, Column column, const QString &value)
{
    // A slide past the end of the table is counted but not kept.
    if (row < 0 || row > kLastRow)
        return;
    slides[row][column] = value;
}

// Adds to what the cell holds, so it relies on clearSlides having emptied the row at the start of
// the build; otherwise list items of the previous chapter would stay in front of the new ones.
void clsPPT::appendCell(qint32 row, Column column, const QString &value)
{
    if (row < 0 || row > kLastRow)
        return;
    slides[row][column] += value;
}

// Empties the cells but keeps all kLastRow + 1 rows, because cell and setCell check a row against
// kLastRow and not against the size of the vector.
void clsPPT::clearSlides()
{
    for (auto &row : slides)
        row = {};
}

// pos is the row of the slide written last and goes on counting past kLastRow, where the cell
// writes are dropped; that is how the total is known at the end. A cno that matches no chapter
// leaves only the title slide in row 0. currentpos is not touched, so the caller has to set it to
// suit the new table.
QString clsPPT::getChapters(qint16 cno)
{
    clearSlides();
    dao::RecordsetPtr chapters;
    const int n = gclsContentDB().getData(clsPaper::chapterQuery(), chapters);
    chapterNo = cno;
    qint32 pos = 0;
    QString contents;
    QString lastClosing;

    // All chapters are read before any slide is built, because the closing slide of chapter i
    // names chapters i - 1 and i + 1 even when only chapter i is built.
    QStringList names;
    QStringList shownNames; // as the slides show them: text
    QList<qint32> ids;
    if (n > 0 && chapters) {
        for (chapters->MoveFirst(); chapters->AbsolutePosition() >= 0; chapters->MoveNext()) {
            ids.append(int32Field(chapters, QStringLiteral("id")));
            names.append(valueText(chapters->Fields(QStringLiteral("Name"))));
            shownNames.append(escapeUserText(names.constLast()));
        }
    }
    const int chapterCount = int(ids.size());
    const clsPaper &paper = gclsPaper();

    for (int i = 1; i <= chapterCount; ++i) {
        if (cno != i && cno != 0)
            continue;
        const qint32 rowId = ids.at(i - 1);
        const QString name = names.at(i - 1);
        const QString shownName = shownNames.at(i - 1);
        // In the table of all chapters no single chapter is current: takeaTest and takeaQuiz then
        // pass id 0 and an empty name.
        if (cno < 1) {
            chapterId = 0;
            chapterName.clear();
        } else {
            chapterId = rowId;
            chapterName = name;
        }
        contents += QStringLiteral("<li><b>Chapter ") + QString::number(i) + QStringLiteral(":</b> ") + shownName
            + QStringLiteral("</li>");

        dao::RecordsetPtr objectives;
        const int objectiveCount =
            gclsContentDB().getData(QStringLiteral("SELECT id, Name FROM objectives where chap_id = ?;"), objectives,
                                    {rowId});
        ++pos;
        const qint32 chapterSlide = pos;
        // The chapter slide has its title also when the chapter has no objective.
        setCell(chapterSlide, Kind, QStringLiteral("2"));
        setCell(chapterSlide, Title,
                QStringLiteral("Chapter ") + QString::number(i) + QStringLiteral(": ") + shownName);
        if (objectiveCount > 0 && objectives) {
            for (objectives->MoveFirst(); objectives->AbsolutePosition() >= 0; objectives->MoveNext()) {
                const qint32 objectiveId = int32Field(objectives, QStringLiteral("id"));
                const QString objectiveName = escapeUserText(valueText(objectives->Fields(QStringLiteral("Name"))));
                dao::RecordsetPtr notes;
                const int noteCount = gclsContentDB().getData(
                    QStringLiteral("SELECT f.id,f.fact,f.explanation FROM objective_fact as o, fact as f where "
                                   "o.fact_id =f.id and object_id = ? and f.fact_type in ('1','2','3') ;"),
                    notes, {objectiveId});
                // An objective without notes of these types gets neither an overview nor quiz
                // slides, but it is still listed on the chapter slide.
                if (noteCount > 0 && notes) {
                    ++pos;
                    const qint32 overview = pos;
                    setCell(overview, Kind, QStringLiteral("2"));
                    setCell(overview, Title, QStringLiteral("Overview ") + QStringLiteral(": ") + objectiveName);
                    for (notes->MoveFirst(); notes->AbsolutePosition() >= 0; notes->MoveNext()) {
                        const QString title = sanitizeContentHTML(valueText(notes->Fields(QStringLiteral("fact"))));
                        appendCell(overview, Body, QStringLiteral("<li>") + title + QStringLiteral("</li>"));
                        ++pos;
                        setCell(pos, Title, title);
                        setCell(pos, Body, contentText(notes->Fields(QStringLiteral("explanation"))));
                        setCell(pos, Kind, QStringLiteral("3"));
                    }
                    // Ordinary questions tied to these notes come first, and questions of level 10
                    // fill the places left of the three. Each question takes two rows: with pos at
                    // 7 and one question taken, rows 8 and 9 are used and pos becomes 9; the
                    // second call may then take two more, numbered 2 and 3, in rows 10 to 13.
                    const qint16 taken = getQuestion(pos, QStringLiteral("0"), objectiveId, 3, 0, notes);
                    pos += 2 * taken;
                    if (taken < 3) {
                        const qint16 more = getQuestion(pos, QStringLiteral("10"), objectiveId, qint16(3 - taken),
                                                        taken, notes);
                        pos += 2 * more;
                    }
                }
                appendCell(chapterSlide, Body, QStringLiteral("<li>") + objectiveName + QStringLiteral("</li>"));
            }
        }

        // The closing slide; its links are the program's own command
        // elements, the chapter names and tip titles in them the package's.
        ++pos;
        QString closing;
        const int p = i - 1;
        const int x = i + 1;
        QString previous;
        if (i > 1)
            previous = QStringLiteral("<li><a href='javascript:void(0)' func=startpresentation type=") + QString::number(p)
                + QStringLiteral("><b>&lt;&lt; Review previous chapter (") + QString::number(p)
                + QStringLiteral(")</b> - ") + shownNames.at(p - 1) + QStringLiteral("</a></li>");
        closing += previous;
        if (i < chapterCount)
            closing += QStringLiteral("<li> <a href='javascript:void(0)' func=startpresentation type=") + QString::number(x)
                + QStringLiteral("><b>&gt;&gt; Review next chapter : ") + QString::number(x) + QStringLiteral("</b> - ")
                + shownNames.at(x - 1) + QStringLiteral("</a></li>");
        closing += QStringLiteral("<li> <a href='javascript:void(0)' func=startTest>Take a practice test based on this "
                             "chapter</a></li>");
        if (paper.haveQuiz)
            closing += QStringLiteral("<li> <a href='javascript:void(0)' func=startQuiz>Take a quiz based on this "
                                 "chapter</a></li>");
        // Each caption begins with the quote and bracket that close the type attribute opened in
        // the loop below. Among the counted kinds, how-tos need one entry to be offered and the
        // others three.
        const struct {
            bool show;
            const char *kind;
            const char *caption;
        } kinds[] = {
            {paper.haveArticles, "8", "'>Review more articles</a></li>"},
            {paper.totalHowTos >= 1, "7", "'>Review How tos</a></li>"},
            {paper.totalAdditionalLearning >= 3, "47", "'>Review Aditional Learning</a></li>"},
            {paper.totalKeyTerms >= 3, "46", "'>Review Key Terms</a></li>"},
            {paper.totalGlossary >= 3, "10", "'>Review Gloassary</a></li>"},
            {paper.totalOnlineRef >= 3, "12", "'>Read Online Refererences</a></li>"},
            {paper.totalHandsOn >= 3, "11", "'>Read Hands On Recommendation</a></li>"},
            {paper.totalVideos >= 3, "45", "'>Watch Videos</a></li>"},
        };
        for (const auto &kind : kinds) {
            if (kind.show)
                closing += QStringLiteral("<li> <a href='javascript:void(0)' func=studynotes type='")
                    + QLatin1String(kind.kind) + QLatin1String(kind.caption);
        }
        // The query names no chapter or objective, so each closing slide offers the same tips, and
        // a tip linked to several objectives appears once for each link.
        dao::RecordsetPtr tips;
        if (gclsContentDB().getData(QStringLiteral("SELECT f.id,f.fact,f.explanation FROM objective_fact as o, fact as f "
                                                   "where o.fact_id =f.id and f.fact_type in ('9','27') ;"),
                                    tips)
                > 0
            && tips) {
            for (tips->MoveFirst(); tips->AbsolutePosition() >= 0; tips->MoveNext())
                closing += QStringLiteral("<li> <a href='javascript:void(0)' func=notes type='")
                    + QString::number(int32Field(tips, QStringLiteral("id"))) + QStringLiteral("'>")
                    + escapeUserText(valueText(tips->Fields(QStringLiteral("fact")))) + QStringLiteral("</a></li>");
        }
        closing += previous;
        if (i < chapterCount)
            closing += QStringLiteral("<li> <a href='javascript:void(0)' func=startpresentation type=") + QString::number(x)
                + QStringLiteral("><b>&gt;&gt; Review next chapter (") + QString::number(x) + QStringLiteral(")</b> - ")
                + shownNames.at(x - 1) + QStringLiteral("</a></li>");
        setCell(pos, Title, QStringLiteral("What Next? "));
        setCell(pos, Kind, QStringLiteral("4"));
        setCell(pos, Body, closing);
        lastClosing = closing;
    }

    setCell(0, Title, escapeUserText(paper.PaperName));
    setCell(0, Body, QStringLiteral("<ul>") + contents + QStringLiteral("</ul>"));
    setCell(0, Kind, QStringLiteral("1"));
    countedSlides = pos;
    maxslide = pos;
    // With pos at 1004 the presentation has 1005 slides, numbered from 1. Row 1000 is slide 1001
    // and is overwritten by the notice, so slides 1001 to 1005 are reported as left out.
    if (pos > kLastRow) {
        // What fits is shown; the last row becomes the closing slide and says
        // what was left out.
        maxslide = kLastRow;
        setCell(kLastRow, Title, QStringLiteral("What Next? "));
        setCell(kLastRow, Kind, QStringLiteral("4"));
        setCell(kLastRow, Body,
                QStringLiteral("<li class=notice>This presentation has %1 slides, more than it can show: slides %2 to "
                               "%1 are left out.</li>")
                        .arg(pos + 1)
                        .arg(kLastRow + 1)
                    + lastClosing);
    }
    m_chapterCount = chapterCount;
    return contents;
}

// Writes up to maxq questions to the rows after k and returns how many it took; the caller must
// move its position by twice that. start is the number of quiz questions the objective already has
// and only shifts the numbers in the titles.
qint16 clsPPT::getQuestion(qint32 k, const QString &difficulty, qint32 objId, qint16 maxq, qint16 start,
                           const dao::RecordsetPtr &fct)
{
    const bool anyQuestion = difficulty == QLatin1String("10");
    dao::RecordsetPtr questions;
    // q_type holds the objective's id here. Rows with a null caseid or dragndrop do not come back,
    // as a comparison with null is not true in SQL.
    const int r = gclsContentDB().getData(
        QStringLiteral("SELECT * FROM question where q_type = ? and difficulty_level = ? and caseid<=0 and "
                       "len(dragndrop) <10;"),
        questions, {objId, anyQuestion ? 10 : 0});
    const qint16 limit = qint16(qMin<int>(maxq, qMax(r, 0)));
    if (limit <= 0 || !questions)
        return 0;

    // The inline references to the objective's notes that make an ordinary
    // question fit for the slides.
    QStringList references;
    // This runs through the caller's own record set and leaves it past its last row; getChapters
    // has finished reading the notes by then.
    if (!anyQuestion && fct) {
        for (fct->MoveFirst(); fct->AbsolutePosition() >= 0; fct->MoveNext())
            references << QStringLiteral("<snt refid=\"") + QString::number(int32Field(fct, QStringLiteral("id")))
                    + QStringLiteral("\" style=\"inline\"");
    }

    qint16 taken = 0;
    qint32 offset = 0;
    for (questions->MoveFirst(); questions->AbsolutePosition() >= 0 && taken < limit; questions->MoveNext()) {
        bool qualifies = anyQuestion;
        if (!qualifies) {
            // The references are written in lower case, so the analysis is lowered to match. The
            // closing quote after the number keeps note 1 from matching a reference to note 12.
            const QString analysis = valueText(questions->Fields(QStringLiteral("analysis"))).toLower();
            for (const QString &reference : references) {
                if (analysis.contains(reference)) {
                    qualifies = true;
                    break;
                }
            }
        }
        if (!qualifies)
            continue;
        ++taken;
        const QString block =
            QStringLiteral("<table border=0 valign=top style='border:0;vertical-align:top;align:top;'><tr><td valign=top "
                           "width=16px><b>Q:</b></td><td>")
            + contentText(questions->Fields(QStringLiteral("question"))) + QStringLiteral("<br><br><br></td></tr>");
        const QString title = QStringLiteral("Quiz : ") + QString::number(start + taken);
        QString asked = block;
        QString answered = block;
        dao::RecordsetPtr answers;
        if (gclsContentDB().getData(QStringLiteral("SELECT * FROM answer where ques_id = ?;"), answers,
                                    {int32Field(questions, QStringLiteral("id"))})
                > 0
            && answers) {
            int a = 0;
            for (answers->MoveFirst(); answers->AbsolutePosition() >= 0; answers->MoveNext()) {
                ++a;
                const QString text = contentText(answers->Fields(QStringLiteral("answer")));
                asked += QStringLiteral("<tr><td valign=top><b>") + letter(a) + QStringLiteral(":</b></td><td>") + text
                    + QStringLiteral("</td></tr>");
                const bool correct = int32Field(answers, QStringLiteral("correct")) > 0;
                answered += (correct ? QStringLiteral("<tr class=ansrowcorrect>") : QStringLiteral("<tr class=ansrowincorrect>"))
                    + QStringLiteral("<td valign=top class=ansseqcorrect><b>") + letter(a)
                    + QStringLiteral(":&nbsp;</b></td><td  class=ansincorrect>") + text + QStringLiteral("</td></tr>");
            }
        }
        asked += QStringLiteral("</table>");
        answered += QStringLiteral("</table>");
        const qint32 row = k + offset + 1;
        setCell(row, Title, title);
        setCell(row, Kind, QStringLiteral("5"));
        setCell(row, Body, asked);
        setCell(row + 1, Title, title);
        setCell(row + 1, Kind, QStringLiteral("5"));
        setCell(row + 1, Body, answered);
        offset += 2;
    }
    return taken;
}

// The step is made first and the bounds are applied at the end: going back from slide 0 of chapter
// 1 gives -1, which becomes 0 again.
void clsPPT::navigate(const QString &rec)
{
    if (rec == QLatin1String("f")) {
        currentpos = 0;
    } else if (rec == QLatin1String("p")) {
        // getChapters sets chapterNo and maxslide for the chapter before, so maxslide has to be
        // read after the call to land on its closing slide.
        if (currentpos == 0 && chapterNo > 1) {
            getChapters(qint16(chapterNo - 1));
            currentpos = maxslide;
        } else {
            currentpos = currentpos - 1;
        }
    } else if (rec == QLatin1String("n")) {
        if (currentpos + 1 > maxslide) {
            // On into the next chapter; after the last one (and in the table
            // of every chapter) the closing slide stays.
            if (chapterNo >= 1 && chapterNo < m_chapterCount) {
                getChapters(qint16(chapterNo + 1));
                currentpos = 0;
            }
        } else {
            currentpos = currentpos + 1;
        }
    } else if (rec == QLatin1String("l")) {
        currentpos = maxslide;
    }
    if (currentpos < 0)
        currentpos = 0;
    if (currentpos > maxslide)
        currentpos = maxslide;
}

QString clsPPT::getPage(qint32 i)
{
    if (i < 0)
        i = currentpos;
    i = qBound(0, i, qMin(maxslide, kLastRow));
    clsTemplate tpl;
    tpl.ReadTemplateFromFile(QStringLiteral("ppt.html"));
    tpl.SetVariable(QStringLiteral("Title"), cell(i, Title));
    tpl.SetVariable(QStringLiteral("subTitle"), cell(i, Body));
    tpl.SetVariable(QStringLiteral("zoom"), QString::number(zoom));
    tpl.SetVariable(QStringLiteral("maxpage"), QString::number(maxslide + 1));
    tpl.SetVariable(QStringLiteral("pageno"), QString::number(currentpos + 1));
    // Row 1 is the slide of the first chapter built, so each page carries that chapter's heading;
    // it is empty when no chapter was built.
    tpl.SetVariable(QStringLiteral("chaptertitle"), cell(1, Title));
    // Kinds as getChapters and getQuestion write them: 1 title slide, 2 chapter or objective
    // overview, 3 study note, 4 closing slide, 5 quiz. A note, like a row without a kind, falls to
    // SlidePage.
    const QString kind = cell(i, Kind);
    if (kind == QLatin1String("1"))
        tpl.AddBlock(QStringLiteral("FirstPage"));
    else if (kind == QLatin1String("2"))
        tpl.AddBlock(QStringLiteral("HeadingsPage"));
    else if (kind == QLatin1String("4"))
        tpl.AddBlock(QStringLiteral("LastPage"));
    else if (kind == QLatin1String("5"))
        tpl.AddBlock(QStringLiteral("QuizPage"));
    else
        tpl.AddBlock(QStringLiteral("SlidePage"));
    return tpl.GenerateOutputToString();
}

void clsPPT::takeaTest()
{
    clsSession &session = gclsSession();
    session.chapter_id = chapterId;
    session.chapter_name = chapterName;
    // The chapter number is folded into the type: chapter 3 gives -13, and the table of all
    // chapters gives -10.
    session.sessionTestType = qint16(-chapterNo - 10);
    if (studyhooks::showTestOptions())
        studyhooks::showTestOptions()();
}

void clsPPT::takeaQuiz()
{
    clsSession &session = gclsSession();
    session.chapter_id = chapterId;
    session.chapter_name = chapterName;
    // The quiz has one fixed type, so the chapter reaches the session through its id and name
    // alone.
    session.sessionTestType = -3;
    if (studyhooks::showTestOptions())
        studyhooks::showTestOptions()();
}

// Rebuilds the table for the current chapter number and returns an empty string; the slides
// themselves are fetched through getPage.
QString clsPPT::createSlides()
{
    getChapters(chapterNo);
    return QString();
}
