// The checks of one package: each fault a question, its answers, its note
// links, its case studies and notes can hold, and the report lines it gives.

#include "tests/diagnostics/diagnosticsworld.h"

#include <QtTest>

using diagfixture::Question;
using diagfixture::answerRows;
using diagfixture::linesOf;
using diagfixture::plainQuestion;
using diagfixture::questionRow;

namespace {

// Checks the report of DiagnosticRun line by line on one package that stays open for the whole
// class. Most cases are rows of SQL and expected lines: findings empties the question tables,
// inserts the rows, runs checkquestion and cuts off the totals. The other tests call the single
// checks directly or compare the totals themselves. World and run are shared, so a test that
// changes the case studies or the switches has to put them back. This analysis is longer than 20
// characters, which keeps the analysis check quiet in rows about something else.
const QString kLongAnalysis = QStringLiteral("The right one is right for a reason long enough to explain.");

// The fields not given keep their defaults: id 1, level 3, case id 0, no exhibit and no module.
// That is why the expected lines end in 1. An empty QVariant as analysis becomes NULL in the SQL.
Question question(const QVariant &text, const QVariant &analysis = kLongAnalysis)
{
    Question q;
    q.text = text;
    q.analysis = analysis;
    return q;
}

// Each answer is "text|correct", split at its last bar. "|5" is thus an option without text whose
// correct value is 5, the form the module rows use. The ids start at 101 for question 1.
QStringList withAnswers(const Question &q, const QStringList &answers)
{
    return QStringList{questionRow(q)} + answerRows(q.id, answers);
}

// Four options with "<!$" markers; correct: the letters that are correct.
QStringList markedOptions(const QString &correct)
{
    // For "BD" this gives "<!$A>Option A|0", "<!$B>Option B|1", "<!$C>Option C|0" and "<!$D>Option
    // D|1". The first arg fills both places of %1, the second the correct value.
    QStringList answers;
    for (const QChar letter : QStringLiteral("ABCD"))
        answers << QStringLiteral("<!$%1>Option %1|%2").arg(letter).arg(correct.contains(letter) ? 1 : 0);
    return answers;
}

} // namespace

class TestDiagnosticChecks : public QObject
{
    Q_OBJECT

private:
    diagfixture::World world;
    // One run serves all tests, so its package folder, its switches and its summary text last from
    // one test to the next. Tests that compare the summary text clear it first.
    DiagnosticRun run;

    // The finding lines of checkquestion on a package holding only rows.
    QStringList findings(const QStringList &rows)
    {
        // The casestudy table is left alone, because rows with case id 4 need the study that
        // initTestCase inserted. If the SQL fails, the odd line returned here makes the comparison
        // fail visibly.
        if (!world.execute({QStringLiteral("DELETE FROM Question"), QStringLiteral("DELETE FROM Answer"),
                            QStringLiteral("DELETE FROM question_fact")})
            || !world.execute(rows))
            return {QStringLiteral("fixture failed")};
        run.summaryText.clear();
        // One finding gives four lines here, the finding and three totals, of which the first is
        // kept. A question without findings gives three lines and so an empty list.
        QStringList lines = linesOf(run.checkquestion());
        // The three totals close every report.
        return lines.mid(0, lines.size() - 3);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(world.setUp());
        const QString folder = world.packageFolder();
        for (const char *name : {"exists.png", "show.htm", "a1.png", "sub/pic.png"})
            fixture::writeText(folder + QLatin1String(name), QStringLiteral("x"));
        // Lies one level above the package folder. It has to exist, or the referenceExists rows
        // for paths outside the package would pass merely because the file is missing.
        fixture::writeText(world.path(QStringLiteral("outside.png")), QStringLiteral("x"));
        // Case study 4 is the one that question rows refer to; 99 is used as an id without a
        // study.
        QVERIFY(world.openPackage(folder + QStringLiteral("T1.ovp"),
                                  {QStringLiteral("INSERT INTO casestudy (id, content) VALUES (4, 'case')")}));
        // The folder ends in a slash, as file names are appended to it. Both settings come before
        // the first check, since the findings on missing files depend on them.
        run.packageFolder = folder;
        run.setchecking();
    }

    void cleanupTestCase() { world.tearDown(); }

    // Qt Test calls this before questionFindings and then runs that test once per row. The
    // expected list is complete and ordered: an extra finding or a changed order fails the row, so
    // a question must be sound in all respects but the one under test.
    void questionFindings_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("expected");
        const QStringList none;

        QTest::newRow("plain question") << plainQuestion() << none;

        // Analysis.
        QTest::newRow("analysis of 20 characters")
            << plainQuestion(question(QStringLiteral("Which?"), QStringLiteral("12345678901234567890")))
            << QStringList{"Analysis not found for question: \t1"};
        // One character more than the row above: a length of 20 still counts as no analysis, 21 is
        // enough.
        QTest::newRow("analysis of 21 characters")
            << plainQuestion(question(QStringLiteral("Which?"), QStringLiteral("123456789012345678901"))) << none;
        // NULL gives the same line as an analysis that is too short.
        QTest::newRow("no analysis") << plainQuestion(question(QStringLiteral("Which?"), QVariant()))
                                     << QStringList{"Analysis not found for question: \t1"};
        {
            // Level 10 makes this a quiz question, which may lack an analysis. The correct option
            // comes first, so the quiz rule about the first four options stays quiet as well.
            Question quiz = question(QStringLiteral("Which?"), QVariant());
            quiz.level = 10;
            QTest::newRow("quiz question without analysis")
                << withAnswers(quiz, {QStringLiteral("right|1"), QStringLiteral("wrong|0")}) << none;
        }

        // Pictures and show-me files of question and analysis.
        QTest::newRow("picture tag in capitals, file missing")
            << plainQuestion(question(QStringLiteral("<IMG SRC=\"gone.png\">")))
            << QStringList{"There are no such image: gone.png"};
        // The analysis is searched like the question text, and single quotes around the name work
        // as double ones do.
        QTest::newRow("picture in the analysis, file there")
            << plainQuestion(question(QStringLiteral("Which?"), kLongAnalysis + QStringLiteral("<img src='exists.png'>")))
            << none;
        // Both tags are looked up, not just the first; show.htm exists and gives no line.
        QTest::newRow("second of two show-me files missing")
            << plainQuestion(question(QStringLiteral("<sme id=\"show.htm\"> and <sme id=\"gone.htm\">")))
            << QStringList{"There are no such show me: gone.htm"};

        // Exhibits.
        {
            Question q = question(QStringLiteral("Which?"));
            q.figure = QStringLiteral("exists.png");
            QTest::newRow("exhibit without its instruction") << plainQuestion(q)
                                                             << QStringList{"Instruction for exhibit not found for question: \t1"};
            // Two findings from one field, in this order: first the missing instruction, then the
            // missing file. The line for a missing exhibit also names the question, unlike the one
            // for a picture in the text.
            q.figure = QStringLiteral("gone.png");
            QTest::newRow("missing exhibit without its instruction")
                << plainQuestion(q)
                << QStringList{"Instruction for exhibit not found for question: \t1",
                               "There are no such image: gone.png for question  \t1"};
            // The class i1355 is what the check accepts as the exhibit instruction. The blanks
            // around the file name in the next line must be trimmed before the lookup, or the
            // existing file would be reported.
            q.text = QStringLiteral("<p class=\"i1355\">See the exhibit.</p>");
            q.figure = QStringLiteral(" exists.png ");
            QTest::newRow("exhibit with its instruction") << plainQuestion(q) << none;
        }
        {
            // The reverse case, an instruction without an exhibit. A case study justifies it too,
            // and with case id 4 the same class also spares the question the finding on a missing
            // case study instruction.
            Question q = question(QStringLiteral("<p class=\"i1355\">See the exhibit.</p>"));
            q.caseid = 4;
            QTest::newRow("exhibit instruction, case study") << plainQuestion(q) << none;
            // A null case id has to behave like 0: neither is a case study, so nothing justifies
            // the instruction.
            q.caseid = QVariant();
            const QStringList noExhibit{
                "Instruction for exhibit is assinged by no exhibit or case study found for question: \t1"};
            QTest::newRow("exhibit instruction, no case study (null)") << plainQuestion(q) << noExhibit;
            q.caseid = 0;
            QTest::newRow("exhibit instruction, no case study (0)") << plainQuestion(q) << noExhibit;
        }

        // Case studies.
        {
            Question q = question(QStringLiteral("Which?"));
            q.caseid = 4;
            QTest::newRow("case study without its instruction")
                << plainQuestion(q)
                << QStringList{"Instruction for case study is not assigned for case study type question : \t1"};
            // Both 0 and -1 mean no case study, so no instruction is asked for.
            q.caseid = 0;
            QTest::newRow("case id 0") << plainQuestion(q) << none;
            q.caseid = -1;
            QTest::newRow("case id -1") << plainQuestion(q) << none;
            // Expected for an instruction whose study is not there, whether the case id is null
            // or, like 99, matches no row in casestudy. An id alone is not enough.
            const QStringList absent{
                "Instruction for case study is assigned but case study not present for question : \t1"};
            q.text = QStringLiteral("<p class=\"i1351\">Refer to the case study.</p>");
            q.caseid = QVariant();
            QTest::newRow("case study instruction, case id null") << plainQuestion(q) << absent;
            // Another class than i1351 above; both count as the case study instruction.
            q.text = QStringLiteral("<p class=\"i1359\">Refer to the case study.</p>");
            q.caseid = 99;
            QTest::newRow("case study instruction, no such case study") << plainQuestion(q) << absent;
            q.caseid = 4;
            QTest::newRow("case study instruction, case study there") << plainQuestion(q) << none;
        }

        // Modules.
        {
            // A single option marks a question as a module question, so these rows use one answer,
            // and the check then wants a module detail.
            Question q = question(QStringLiteral("Drag each item to its place."));
            q.dragndrop = QStringLiteral("<SMXML type=\"4\"><BackPic=exists.png><Spot x=\"1\"/></SMXML>");
            QTest::newRow("module with its background") << withAnswers(q, {QStringLiteral("|5")}) << none;
            // The name is trimmed before it is looked up and reported, so the expected line has no
            // blanks around gone.png.
            q.dragndrop = QStringLiteral("<SMXML type=\"4\"><BackPic= gone.png ><Spot x=\"1\"/></SMXML>");
            QTest::newRow("module background missing") << withAnswers(q, {QStringLiteral("|5")})
                                                       << QStringList{"There are no such image:gone.pngfor question  \t1"};
            // This detail has 15 characters. Up to 20 it is treated as if there were none, which
            // gives the same line as the empty detail in the next row.
            q.dragndrop = QStringLiteral("<Type=1><Item/>");
            QTest::newRow("module detail of 20 characters or less") << withAnswers(q, {QStringLiteral("|5")})
                                                     << QStringList{"There are no special module detail for question.\t1"};
            q.dragndrop = QString();
            QTest::newRow("one option, no module") << withAnswers(q, {QStringLiteral("right|1")})
                                                   << QStringList{"There are no special module detail for question.\t1"};
            // Long enough to count as a module, but two options make this an ordinary question,
            // which must not have one.
            q.dragndrop = QStringLiteral("<SMXML type=\"1\"><Item>long enough</Item></SMXML>");
            QTest::newRow("module on a question with options")
                << withAnswers(q, {QStringLiteral("wrong|0"), QStringLiteral("right|1")})
                << QStringList{"There should not be dragdrop. Correct answer is more than one.\t1"};
        }

        // Comments left in.
        QTest::newRow("HTML comment in the analysis")
            << plainQuestion(question(QStringLiteral("Which?"), kLongAnalysis + QStringLiteral("<!-- check -->")))
            << QStringList{"In line comment found for question \t1"};
        // "<?" gives the same finding as "<!--". Markers such as "<!$B>" or "<!#=12>" also begin
        // with "<!" but are no comments, as the rows below show.
        QTest::newRow("processing instruction in the question")
            << plainQuestion(question(QStringLiteral("<?xml version=\"1.0\"?>Which?")))
            << QStringList{"In line comment found for question \t1"};

        // Answer markers named by the first line of the analysis.
        {
            // The markedOptions("BD") rows have two correct options, so the text carries a
            // choose-two instruction; without it the instruction findings would join the list.
            const QString twoText = QStringLiteral("<p class=\"i1436\">Choose two.</p>");
            // Starts with a line break, so the markers put before it form the first line of the
            // analysis, the part that is compared. The text after it takes the analysis past 20
            // characters.
            const QString rest = QStringLiteral("\r\nThe explanation of the answers, long enough.");
            QTest::newRow("markers of the correct options named")
                << withAnswers(question(twoText, QStringLiteral("<!$B> <!$D>") + rest), markedOptions("BD")) << none;
            // B and D are correct but D is not named, which gives one line.
            QTest::newRow("one correct option not named")
                << withAnswers(question(twoText, QStringLiteral("<!$B>") + rest), markedOptions("BD"))
                << QStringList{"Correct answer is not written as correct in question id:\t1"};
            // B and D are both named, so nothing is missing; A is an option with correct 0 and
            // gives the line for a wrong answer.
            QTest::newRow("a wrong option named")
                << withAnswers(question(twoText, QStringLiteral("<!$B> <!$D> <!$A>") + rest), markedOptions("BD"))
                << QStringList{"Wrong answer written as correct in question id:\t1"};
            // Without a marker in the first line the comparison is skipped, though neither B nor D
            // is named.
            QTest::newRow("no marker named")
                << withAnswers(question(twoText, QStringLiteral("Answers:") + rest), markedOptions("BD")) << none;
            // D stands after the line break and does not count, so the result is that of naming B
            // alone.
            QTest::newRow("marker named on the second line only")
                << withAnswers(question(twoText, QStringLiteral("<!$B>") + rest + QStringLiteral(" <!$D>")),
                               markedOptions("BD"))
                << QStringList{"Correct answer is not written as correct in question id:\t1"};
            // With three correct options a missing one, here D, gives two lines; with two correct
            // options it gave just the first.
            QTest::newRow("two of three correct options named")
                << withAnswers(question(QStringLiteral("<p class=\"i1438\">Choose three.</p>"),
                                        QStringLiteral("<!$B> <!$C>") + rest),
                               markedOptions("BCD"))
                << QStringList{"Correct answer is not written as correct in question id:\t1",
                               "Not all Correct answer is written as correct in question id:\t1"};
            // The seq tag is a second spelling of the marker, in the option and in the analysis
            // alike. It must lead to the same finding as "<!$D>" left out above.
            QStringList seqOptions;
            for (const QChar letter : QStringLiteral("ABCD"))
                seqOptions << QStringLiteral("<seq no=\"%1\" />Option|%2").arg(letter).arg(int(letter == u'B' || letter == u'D'));
            QTest::newRow("seq markers, one correct option not named")
                << withAnswers(question(twoText, QStringLiteral("<seq no=\"B\" />") + rest), seqOptions)
                << QStringList{"Correct answer is not written as correct in question id:\t1"};
        }

        // Instructions for the number of correct answers.
        {
            // The first options are the correct ones: options(2, 4) gives correct values 1, 1, 0,
            // 0.
            auto options = [](int correct, int total) {
                QStringList answers;
                for (int i = 1; i <= total; ++i)
                    answers << QStringLiteral("Option %1|%2").arg(i).arg(i <= correct ? 1 : 0);
                return answers;
            };
            // Puts in one paragraph for each number: "1441 1438" gives two instructions, and an
            // empty text gives none because empty parts are skipped.
            auto instructed = [](const QString &numbers) {
                QString text = QStringLiteral("<p>Which?</p>");
                for (const QString &n : numbers.split(u' ', Qt::SkipEmptyParts))
                    text += QStringLiteral("<p class=\"i%1\">Choose.</p>").arg(n);
                return question(text);
            };
            QTest::newRow("one correct, several-answers instruction")
                << withAnswers(instructed("1440"), options(1, 4))
                << QStringList{"Wrong instruction  found in question. \t1"};
            // Class i1437 is accepted for two correct options, as i1436 is in the marker rows.
            QTest::newRow("two correct, choose-two instruction") << withAnswers(instructed("1437"), options(2, 4))
                                                                 << none;
            // Two findings: the instruction that fits two correct options is missing, and one for
            // another number is present. The blanks and tabs of these lines differ from case to
            // case and are compared exactly.
            QTest::newRow("two correct, choose-three instruction")
                << withAnswers(instructed("1439"), options(2, 4))
                << QStringList{"Multiple correct choice instruction not found. \t1",
                               "Wrong instruction  found in question. \t1"};
            QTest::newRow("three correct, choose-two instruction")
                << withAnswers(instructed("1436"), options(3, 5))
                << QStringList{"Multiple correct choice instruction not found. \t1",
                               "Wrong instruction found in question.\t1"};
            // From three correct options on, the several-answers instruction is accepted; with one
            // correct option such an instruction is a finding, as the first of these rows shows.
            QTest::newRow("three correct, several-answers instruction")
                << withAnswers(instructed("1441"), options(3, 5)) << none;
            QTest::newRow("four correct, no instruction")
                << withAnswers(instructed(""), options(4, 5))
                << QStringList{"Multiple correct choice instruction not found.\t1"};
            // The fitting instruction i1441 is there, so nothing is reported as missing, but i1438
            // beside it is still wrong for four correct options.
            QTest::newRow("four correct, several and choose-three")
                << withAnswers(instructed("1441 1438"), options(4, 5))
                << QStringList{"Wrong instruction  found in question.\t1"};
            // This line has no tab before the question id, unlike the others.
            QTest::newRow("no correct option") << withAnswers(instructed(""), options(0, 4))
                                               << QStringList{"There are no correct answer for the question.1"};
            // Two of two options are correct, so the question lacks its instruction and also
            // leaves nothing wrong to choose.
            QTest::newRow("every option correct")
                << withAnswers(instructed(""), options(2, 2))
                << QStringList{"Multiple correct choice instruction not found. \t1",
                               "All the answer is correct for the question\t1"};
            // The part after the bar goes into the SQL as it stands, so 'yes' is stored as text.
            // It counts as not correct: if it counted, two options would be correct and the
            // missing instruction would be reported.
            QTest::newRow("correct value that is no number")
                << withAnswers(instructed(""), {QStringLiteral("Option 1|'yes'"), QStringLiteral("Option 2|1")})
                << none;
        }

        // Quiz questions.
        {
            Question quiz = question(QStringLiteral("Which?"));
            quiz.level = 10;
            // Five options with the last one correct, one place beyond the four that a quiz
            // question may use.
            QStringList fifth;
            for (int i = 1; i <= 5; ++i)
                fifth << QStringLiteral("Option %1|%2").arg(i).arg(i == 5 ? 1 : 0);
            QTest::newRow("quiz, correct option fifth")
                << withAnswers(quiz, fifth) << QStringList{"Correct answer is not in first four for popquiz \t1"};
            // No options at all give three lines, as the checks do not stop at the first. The
            // missing correct answer also counts as not being among the first four.
            QTest::newRow("quiz without options")
                << QStringList{questionRow(quiz)}
                << QStringList{"There are no correct answer for the question.1",
                               "There are no answer found for question.\t1",
                               "Correct answer is not in first four for popquiz \t1"};
            // The choose-two instruction satisfies the general rule for two correct options, so
            // what remains is the quiz rule that allows just one. Level 11 falls under the quiz
            // rules like level 10.
            quiz.text = QStringLiteral("<p class=\"i1436\">Choose two.</p>");
            quiz.level = 11;
            QTest::newRow("quiz with two correct options")
                << withAnswers(quiz, {QStringLiteral("a|1"), QStringLiteral("b|1"), QStringLiteral("c|0")})
                << QStringList{"More than one answer correct for popquiz question \t1"};
        }

        // Option texts are checked for their files too.
        QTest::newRow("option picture missing")
            << withAnswers(question(QStringLiteral("Which?")),
                           {QStringLiteral("<img src=\"gone.png\">|0"), QStringLiteral("<sme id=\"show.htm\">|1")})
            << QStringList{"There are no such image: gone.png"};

        // Note links.
        {
            // Links question 1 to the notes 12 and 34. A linked note has to be placed in the
            // texts, and a placed one has to be linked.
            const QStringList links{QStringLiteral("INSERT INTO question_fact VALUES (1, 12)"),
                                    QStringLiteral("INSERT INTO question_fact VALUES (1, 34)")};
            QTest::newRow("linked note not placed")
                << plainQuestion(question(QStringLiteral("Which?"), kLongAnalysis + QStringLiteral("<!#=12>"))) + links
                << QStringList{"Fact id 34 not postioned in quesiton \t1"};
            // The 34 within "134 hosts" is enough for note 34, as the check looks for the digits
            // and not for a whole marker. A stricter search would change this row.
            QTest::newRow("digits of the note anywhere count as placed")
                << plainQuestion(question(QStringLiteral("Which of 134 hosts?"),
                                          kLongAnalysis + QStringLiteral("<!#=12>")))
                       + links
                << QStringList{};
            // The blanks around 9 are dropped before the number is read. The question has no
            // links, so both notes are reported.
            QTest::newRow("placed notes not linked")
                << plainQuestion(question(QStringLiteral("Which?"), kLongAnalysis + QStringLiteral("<!&=7> <!&= 9 >")))
                << QStringList{"Fact id 7 postioned but not assinged in quesiton \t1",
                               "Fact id 9 postioned but not assinged in quesiton \t1"};
            // The number is read from refid; id="5" is ignored and the note counts as 0.
            QTest::newRow("note tag without refid")
                << plainQuestion(question(QStringLiteral("Which?"), kLongAnalysis + QStringLiteral("<snt id=\"5\">")))
                << QStringList{"Fact id 0 postioned but not assinged in quesiton \t1"};
            // The tag is found in capitals and with further attributes behind refid. Note 12 alone
            // is linked here, since a link to 34 would be reported as not placed.
            QTest::newRow("note tag linked")
                << plainQuestion(question(QStringLiteral("Which?"),
                                          kLongAnalysis + QStringLiteral("<SNT refid=\"12\" style=\"inline\">")))
                       + QStringList{links.first()}
                << none;
        }
    }

    void questionFindings()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, expected);
        QCOMPARE(findings(rows), expected);
    }

    void referenceExists_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::newRow("file") << "exists.png" << true;
        QTest::newRow("missing") << "gone.png" << false;
        // The case of the name has to match even on a file system that ignores it.
        QTest::newRow("other case") << "EXISTS.PNG" << false;
        // a1.png exists and would match this name and the next two as patterns, so these rows
        // prove that a name is taken literally.
        QTest::newRow("question mark") << "a?.png" << false;
        QTest::newRow("star") << "*.png" << false;
        QTest::newRow("bracket pattern") << "a[0-9].png" << false;
        QTest::newRow("sub-folder") << "sub/pic.png" << true;
        // A backslash is accepted as a folder separator on any platform.
        QTest::newRow("sub-folder, backslash") << "sub\\pic.png" << true;
        // The name exists in the package but is a folder, and just files count.
        QTest::newRow("folder") << "sub" << false;
        // The file is really there, one level up, so the answer must come from the path leaving
        // the package. The absolute path in the next row names the same file.
        QTest::newRow("outside the package") << "../outside.png" << false;
        QTest::newRow("absolute") << world.path(QStringLiteral("outside.png")) << false;
        QTest::newRow("web address") << "http://example.com/exists.png" << false;
        QTest::newRow("file address") << "file:///etc/hostname" << false;
        QTest::newRow("empty") << "" << false;
    }

    void referenceExists()
    {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        QCOMPARE(DiagnosticRun::referenceExists(world.packageFolder(), name), exists);
    }

    void pictureCounter()
    {
        // Starts at 3 to show that checkimgsrc adds to the counter it is given and does not set
        // it.
        qint16 pictures = 3;
        QCOMPARE(run.checkimgsrc(QStringLiteral("no picture here"), world.packageFolder(), pictures), QString());
        QCOMPARE(pictures, qint16(3));
        // Three tags raise the counter from 3 to 6. The one without src counts but gives no line,
        // and "<imgx" counts as well because the tag is known by its beginning; its src is read
        // without quotes.
        const QString text = QStringLiteral("<img src=\"exists.png\"><img alt=\"none\"><imgx src=gone.png>");
        QCOMPARE(run.checkimgsrc(text, world.packageFolder(), pictures),
                 QStringLiteral("\r\nThere are no such image: gone.png"));
        QCOMPARE(pictures, qint16(6));
    }

    void factListKeepsTheFirstFifteen()
    {
        // The notes are placed as 301 to 306, 201 to 205 and 101 to 106, which is 17 in all and
        // two more than the list holds.
        QString text;
        for (int i = 1; i <= 6; ++i)
            text += QStringLiteral("<!&=%1>").arg(300 + i);
        for (int i = 1; i <= 5; ++i)
            text += QStringLiteral("<!#=%1>").arg(200 + i);
        for (int i = 1; i <= 6; ++i)
            text += QStringLiteral("<snt refid=\"%1\">").arg(100 + i);
        std::array<qint32, DiagnosticRun::kFactSlots + 1> factIds{};
        // The return value counts all 17 notes, including the two that found no slot, so it must
        // not be used as an upper index of the array.
        QCOMPARE(run.getfactlist(text, factIds), qint16(17));
        // Slot 0 stays unused. The list is filled by kind of marker and not by place in the text:
        // six snt notes, five "<!#=" notes, then the first four "<!&=" notes; 305 and 306 are
        // dropped.
        const std::array<qint32, DiagnosticRun::kFactSlots + 1> expected{
            0, 101, 102, 103, 104, 105, 106, 201, 202, 203, 204, 205, 301, 302, 303, 304};
        QCOMPARE(factIds, expected);

        // Only those fifteen are looked up.
        QVERIFY(world.execute({QStringLiteral("DELETE FROM question_fact")}));
        // With no links left each note looked up gives a line, so the number of lines shows how
        // many were looked up.
        const QStringList lines = linesOf(run.checkfactforq(1, text));
        QCOMPARE(lines.size(), 15);
        QVERIFY(lines.last().startsWith(QStringLiteral("Fact id 304 ")));
    }

    void kindsAndTotals()
    {
        // Builds a module question with its single option; the level helper below builds an
        // ordinary one that differs in its level alone.
        auto module = [](qint32 id, const QString &xml) {
            Question q;
            q.id = id;
            q.dragndrop = xml;
            return withAnswers(q, {QStringLiteral("|5")});
        };
        auto level = [](qint32 id, int value) {
            Question q;
            q.id = id;
            q.level = value;
            return plainQuestion(q);
        };
        // Takes each module past the 20 characters below which it would be reported as missing.
        const QString detail = QStringLiteral("<Item>long enough to count</Item>");
        Question pictured;
        pictured.id = 9;
        pictured.text = QStringLiteral("<img src=\"exists.png\">Which?");
        // Covers both spellings of the type, "<Type=4>" and the type attribute, as well as a
        // module without a type. Ids differ because all nine questions are in the package at once.
        const QStringList rows = module(1, QStringLiteral("<Type=4>") + detail)
                                 + module(2, QStringLiteral("<SMXML type=\"6\">") + detail)
                                 + module(3, QStringLiteral("<SMXML type=\"6\">") + detail)
                                 + module(4, QStringLiteral("<SMXML>") + detail) + level(5, 10) + level(6, 10)
                                 + level(7, 11) + level(8, 12) + plainQuestion(pictured);
        // question_fact is not emptied here; the test before this one left it empty, and a
        // leftover link would add a finding.
        QVERIFY(world.execute({QStringLiteral("DELETE FROM Question"), QStringLiteral("DELETE FROM Answer")}));
        QVERIFY(world.execute(rows));
        run.summaryText.clear();
        const QStringList lines = linesOf(run.checkquestion());
        // The quiz questions have one correct option among their first four: no finding.
        QCOMPARE(lines, (QStringList{"Question with image: 5", "Question in Quiz: 2",
                                     "Question both in Quiz and Predefined: 1"}));
        // The tabs separate nine numbers. The 5 is the four modules and the pictured question;
        // type 4 gives the 1 and type 6 the 2 after it. The module without a type appears in no
        // type column. The last two are the quiz totals, where a question of both kinds is not
        // added to the 2.
        QCOMPARE(run.summaryText, QStringLiteral("\t5\t1\t0\t2\t0\t0\t0\t2\t1"));
    }

    void packageWithoutQuestions()
    {
        QVERIFY(world.execute({QStringLiteral("DELETE FROM Question"), QStringLiteral("DELETE FROM Answer")}));
        run.summaryText.clear();
        // The totals are written even when there is nothing to count, which findings relies on
        // when it cuts off three lines. The break before the first line is the one linesOf
        // removes.
        QCOMPARE(run.checkquestion(), QStringLiteral("\r\nQuestion with image: 0\r\nQuestion in Quiz: 0"
                                                     "\r\nQuestion both in Quiz and Predefined: 0"));
        QCOMPARE(run.summaryText, QStringLiteral("\t0\t0\t0\t0\t0\t0\t0\t0\t0"));
    }

    void caseStudiesAndNotes()
    {
        // Study 1 and note 2 refer to existing files and study 3 has no content, so lines may come
        // from study 2 and note 1 alone.
        QVERIFY(world.execute({
            QStringLiteral("DELETE FROM casestudy"),
            QStringLiteral("INSERT INTO casestudy (id, content) VALUES (1, '<img src=\"exists.png\"> fine')"),
            QStringLiteral("INSERT INTO casestudy (id, content) VALUES (2, '<img src=\"case.png\"><sme id=\"case.htm\">')"),
            QStringLiteral("INSERT INTO casestudy (id, content) VALUES (3, NULL)"),
            QStringLiteral("INSERT INTO fact (id, explanation) VALUES (1, '<sme id=\"note.htm\"><img src=\"note.png\">')"),
            QStringLiteral("INSERT INTO fact (id, explanation) VALUES (2, '<sme id=\"show.htm\">')"),
        }));
        QCOMPARE(linesOf(run.checkcase()),
                 (QStringList{"There are no such image: case.png", "There are no such show me: case.htm"}));
        // The note has its show-me tag first, yet the picture is reported first: pictures are
        // checked before show-me files.
        QCOMPARE(linesOf(run.checkfact()),
                 (QStringList{"There are no such image: note.png", "There are no such show me: note.htm"}));
        // This switch turns off both checks completely, the show-me lines included.
        run.checkPictures = false;
        QCOMPARE(run.checkcase(), QString());
        QCOMPARE(run.checkfact(), QString());
        // Puts back the switch and case study 4, the state initTestCase left, for tests that use
        // them later.
        run.setchecking();
        QVERIFY(world.execute({QStringLiteral("DELETE FROM casestudy"), QStringLiteral("DELETE FROM fact"),
                               QStringLiteral("INSERT INTO casestudy (id, content) VALUES (4, 'case')")}));
    }
};

// No widgets are used here, so the tests run without a GUI application and need no display.
QTEST_GUILESS_MAIN(TestDiagnosticChecks)
#include "tst_diagnosticchecks.moc"
