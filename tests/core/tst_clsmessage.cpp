/*
 * Exercises the message object behind gclsMessage(): texts and box styles looked up by id, texts
 * composed from global settings and package facts, grades, ordinals, removal of instruction
 * sentences, and the display of a message in a box. The composed texts take their input from
 * global state, namely siteURL(), dataFolder() and the hooks::packageFacts() callback, so a test
 * sets these first and then calls msg(). The display test replaces the message box with a recorder
 * and compares what was recorded with what msg() gives for the same id. Expected texts are
 * compared exactly, blanks and spelling included, so a change of wording in the catalogue has to
 * be made here too.
 */
#include "core/buildsettings.h"
#include "core/clsmessage.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "core/layerreset.h"
#include "platform/messagebox.h"
#include "tests/common/messagerecorder.h"

#include <QtTest>

namespace {
// Loaded into the style variable before msg() is called. If it is still there afterwards, the
// message left the caller's style alone, which is a different result from setting it to 0.
const int kKeep = -12345; // a style no message sets
const QString Q = QStringLiteral("\"");
} // namespace

// QtTest runs the private slots as tests, and a slot ending in _data first fills the table for the
// slot of the same name. init() and cleanup() run around each row of a table, not just around each
// function, so no row may count on state left by the one before. The _data slots run before
// init(), so they should not depend on what it sets up.
class TestClsMessage : public QObject
{
    Q_OBJECT

private slots:
    // The empty handler leaves the standard box in place. The showMessage rows that expect no box
    // never start a recorder, so they would give the wrong result if a handler from an earlier row
    // were still installed.
    void init()
    {
        resetCoreLayer();
        platform::setMessageBoxHandler({});
    }
    void cleanup()
    {
        resetCoreLayer();
        platform::setMessageBoxHandler({});
    }

    // Besides fixed texts, the rows sit on the edges of the computed id ranges, one id inside and
    // one outside, so that an off-by-one in a range shows up. An id without a text gives an empty
    // string; when it is positive, the caller's style is kept as well.
    void catalogue_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("style"); // kKeep: the caller's value stays

        QTest::newRow("888 keeps style") << 888 << "No question available. Please select some other option and try again." << kKeep;
        // 292 and 36 both belong to yes/no messages and differ by 256: with it No is the default
        // button, without it, as for 5003, Yes is.
        QTest::newRow("1001 yes/no default no") << 1001 << "You were on the last question. Do you want to proceed to the Result window?" << 292;
        QTest::newRow("1002 info") << 1002 << "Time allotted for the test is over. Click ok to see result." << 64;
        QTest::newRow("1008 stop") << 1008 << "The Quizmill requires Internet Explorer 5.0 or higher. Please upgrade your system to Microsoft Internet Explorer to version 5.5 or later." << 16;
        QTest::newRow("1010 empty") << 1010 << "" << kKeep;
        QTest::newRow("1011 empty") << 1011 << "" << kKeep;
        QTest::newRow("1017 typo kept") << 1017 << "Selected test is not in sink with the registry. Do you want to update the registry?" << 292;
        QTest::newRow("1022 no full stop") << 1022 << "Please select a Drillpack first" << 64;
        QTest::newRow("1026") << 1026 << "Maximum wait time before showing the next question cannot be more than 65 seconds." << kKeep;
        QTest::newRow("1027 unknown") << 1027 << "" << kKeep;
        QTest::newRow("2002 empty") << 2002 << "" << kKeep;
        QTest::newRow("2003 simulation") << 2003 << "This is a simulation. Take the appropriate action below." << kKeep;
        // The two blanks between "and" and the next span are part of the expected text.
        QTest::newRow("2006 = 2005") << 2006 << "Select an item from the right pane. Click <span style='font-family: Webdings;'>7</span> button to move the selected item to the left pane. Click <span style='font-family: Webdings;'>8</span> button to move the item back to the right pane. Click <span style='font-family: Webdings;'>5</span> and  <span style='font-family: Webdings;'>6</span> buttons to sort the list, if required." << kKeep;
        QTest::newRow("2009 empty") << 2009 << "" << kKeep;
        QTest::newRow("3002 html") << 3002 << "<div class=mainheading align = center><br><br> No Drillpack is available. Click on Download Drillpack to download and install a Drillpack. </div>" << kKeep;
        QTest::newRow("4000 unknown") << 4000 << "" << kKeep;
        QTest::newRow("4001") << 4001 << "None of the above." << kKeep;
        QTest::newRow("5002 typo kept") << 5002 << "Donwloading " << kKeep;
        QTest::newRow("5003 yes/no default yes") << 5003 << "This version of the Drillpack will require latest Quizmill. Do you want to download the Quizmill also?" << 36;
        // The marker %{vno}% comes back unreplaced; msg() does not fill in the version.
        QTest::newRow("5004 marker") << 5004 << "New Version %{vno}% is available." << kKeep;
        QTest::newRow("5008 empty") << 5008 << "" << kKeep;
        QTest::newRow("5503") << 5503 << "Connectiong to the Orvanta Server" << kKeep;
        QTest::newRow("5512") << 5512 << "Download has been completed" << kKeep;
        QTest::newRow("5513 unknown") << 5513 << "" << kKeep;
        // The blank at the end is compared too, so trimming the catalogue text would fail this
        // row.
        QTest::newRow("5550 trailing blank") << 5550 << "Unknown state: " << kKeep;
        QTest::newRow("6002") << 6002 << "<b>Work Hard:</b> You should practice more.<br>" << kKeep;
        QTest::newRow("6178 below chapters") << 6178 << "" << kKeep;
        // Chapter ids count downwards: the number is 6200 minus the id, so 6179 gives 21 and 6199
        // gives 1. The neighbours 6178 and 6200 give no text.
        QTest::newRow("6179 chapter 21") << 6179 << "Chapter 21" << kKeep;
        QTest::newRow("6199 chapter 1") << 6199 << "Chapter 1" << kKeep;
        QTest::newRow("6200 empty") << 6200 << "" << kKeep;
        QTest::newRow("6204 empty") << 6204 << "" << kKeep;
        QTest::newRow("6205 time test") << 6205 << "Time Test" << kKeep;
        QTest::newRow("6209 adaptive") << 6209 << "Adaptive" << kKeep;
        // 6210 has its own text. The letter rule of the ids after it would give character 64, "@",
        // here, so the fixed text must win.
        QTest::newRow("6210 custom before range") << 6210 << "Custom" << kKeep;
        // The letter's character code is the id minus 6146: 6211 gives 65, "A", and 6224 gives 78,
        // "N". The range runs on past the alphabet to 6240, where code 94 is "^"; 6241 is empty
        // again.
        QTest::newRow("6211 test A") << 6211 << "Test A" << kKeep;
        QTest::newRow("6224 test N") << 6224 << "Test N" << kKeep;
        QTest::newRow("6240 code 94") << 6240 << "Test ^" << kKeep;
        QTest::newRow("6241 past range") << 6241 << "" << kKeep;
        QTest::newRow("6309") << 6309 << "Study Tips" << kKeep;
        // Same countdown as the chapters, 200 higher: 6400 minus 6379 is 21.
        QTest::newRow("6379 chapter 21 test") << 6379 << "Chapter 21 Test" << kKeep;
        QTest::newRow("6399 chapter 1 test") << 6399 << "Chapter 1 Test" << kKeep;
        QTest::newRow("6404 empty") << 6404 << "" << kKeep;
        QTest::newRow("6406 diagnostic") << 6406 << "Diagnostic Test" << kKeep;
        QTest::newRow("6410 custom before range") << 6410 << "Custom Test" << kKeep;
        // 6411 and 6430 are the two ends of a range that shares one text; 6410 before it and 6431
        // after it differ.
        QTest::newRow("6411 predefined") << 6411 << "Predefined Test" << kKeep;
        QTest::newRow("6430 predefined") << 6430 << "Predefined Test" << kKeep;
        QTest::newRow("6431 empty") << 6431 << "" << kKeep;
        QTest::newRow("6505 empty") << 6505 << "" << kKeep;
        QTest::newRow("6507") << 6507 << "How To..." << kKeep;
        QTest::newRow("6509") << 6509 << "StudyTips" << kKeep;
        QTest::newRow("6540 fact") << 6540 << "Fact" << kKeep;
        QTest::newRow("6541 empty") << 6541 << "" << kKeep;
        QTest::newRow("6614") << 6614 << "Do you want to delete this test history?" << 292;
        QTest::newRow("9001 leading blank") << 9001 << " Question is available." << kKeep;
        QTest::newRow("9029") << 9029 << "It will terminate the download. Press Yes to terminate and close or Press No to continue" << 292;
        // A negative id sets style 16 even when it has no text, whereas an unknown positive id
        // such as 4000 leaves the style as it was.
        QTest::newRow("-1 unknown negative") << -1 << "" << 16;
        QTest::newRow("-7 unknown negative") << -7 << "" << 16;
    }
    // Checks both forms of msg(): the one that also reports a style through its second argument,
    // and the one that returns the text alone. They must agree on the text.
    void catalogue()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        QFETCH(int, style);
        qint32 st = kKeep;
        QCOMPARE(gclsMessage().msg(id, st), text);
        QCOMPARE(st, style);
        QCOMPARE(gclsMessage().msg(id), text);
    }

    void composed()
    {
        siteURL() = QStringLiteral("https://example.test/");
        dataFolder() = QStringLiteral("/home/u/.local/share/Orvanta/Quizmill");
        hooks::packageFacts() = [] {
            PackageFacts p;
            p.Drillpack_Code = QStringLiteral("NF110");
            return p;
        };
        // Starts from another real style to show that 16 replaces the old value; combining the two
        // bits would give 80.
        qint32 st = 64;
        QCOMPARE(gclsMessage().msg(-90, st),
                 QStringLiteral("You have an older version of the Quizmill on your computer. Drillpack NF110 is not compatible with the installed version of the Quizmill. Please download and reinstall the Drillpack NF110 from https://example.test/NF110.htm"));
        QCOMPARE(st, 16);
        st = 0;
        QCOMPARE(gclsMessage().msg(-91, st),
                 QStringLiteral("Drillpack NF110 is old and not compatible with the newer version of Quizmill on your machine. Please download the latest version of the Drillpack from https://example.test/NF110.htm"));
        QCOMPARE(st, 16);
        st = 0;
        QCOMPARE(gclsMessage().msg(-95, st),
                 QStringLiteral("Unable to create copy of userDataTemplate.ovp to userData.ovp. Please make sure you have enough permission to create file in /home/u/.local/share/Orvanta/Quizmill to create a new file."));
        QCOMPARE(st, 16);
        // Message 3000 is composed as well but sets no style, so the marker must survive the call.
        // The legal notice and the support address are read from buildsettings, so the expected
        // texts follow the build's settings.
        st = kKeep;
        QCOMPARE(gclsMessage().msg(3000, st),
                 QStringLiteral("<table border = 0 width = 100%><tr valign='top' ><td><p align=right><a href='https://example.test/legal.htm' ><font color='#808080'><span class='copyright'>")
                     + buildsettings::legalNotice()
                     + QStringLiteral("</span></font></a></p></td></tr></table>"));
        QCOMPARE(st, kKeep);
        // st still holds kKeep from the check above, so the 16 found afterwards can only come from
        // this call.
        QCOMPARE(gclsMessage().msg(1016, st),
                 QStringLiteral("No valid test was found in the Drillpack. Please contact ")
                     + buildsettings::supportEmail() + QStringLiteral("."));
        QCOMPARE(st, 16);
    }

    void composedWithoutPackage()
    {
        // No package open: empty code, the text is still made.
        qint32 st = 0;
        // The two blanks after "Drillpack" are where the missing code would stand. No hook is set
        // in this test, so it relies on init() having cleared the one composed() installs.
        QVERIFY(gclsMessage().msg(-91, st).startsWith(QStringLiteral("Drillpack  is old")));
        QCOMPARE(gclsMessage().msg(3005),
                 QStringLiteral("This Drillpack contains a total of 0 questions (0 full-length tests ) ."));
    }

    // Each optional part of message 3005 has its own condition. Study notes appear from 11 on and
    // are left out at 10. The final test count is not the total itself: 15 and 20 both give 40
    // while 30 gives 50, which fits adding 20 with a lower limit of 40.
    void contents_data()
    {
        QTest::addColumn<bool>("haveFinal");
        QTest::addColumn<int>("totalFinal");
        QTest::addColumn<bool>("haveQuiz");
        QTest::addColumn<int>("notes");
        QTest::addColumn<QString>("text");
        const QString head = QStringLiteral("This Drillpack contains a total of 500 questions (4 full-length tests ");
        QTest::newRow("plain, 10 notes left out") << false << 0 << false << 10 << head + ") .";
        QTest::newRow("11 notes shown") << false << 0 << false << 11 << head + ")  and 11 study notes.";
        QTest::newRow("final below 40") << true << 15 << false << 0 << head + ", 40 Final test questions ) .";
        QTest::newRow("final above 40") << true << 30 << false << 0 << head + ", 50 Final test questions ) .";
        QTest::newRow("final and quiz and notes") << true << 20 << true << 25 << head + ", 40 Final test questions , 75 Quiz questions )  and 25 study notes.";
        // The total of 99 must not show, because haveFinalTest is false; the flag decides, not the
        // count.
        QTest::newRow("quiz only") << false << 99 << true << 0 << head + ", 75 Quiz questions ) .";
    }
    void contents()
    {
        QFETCH(bool, haveFinal);
        QFETCH(int, totalFinal);
        QFETCH(bool, haveQuiz);
        QFETCH(int, notes);
        QFETCH(QString, text);
        // Captures by value, because the hook stays installed after this function returns and the
        // fetched locals are gone by then.
        hooks::packageFacts() = [=] {
            PackageFacts p;
            p.totalQuestion = 500;
            p.totalTest = 4;
            p.haveFinalTest = haveFinal;
            p.totalFinalTest = totalFinal;
            p.haveQuiz = haveQuiz;
            p.TotalQuiz = 75;
            p.totalStudyNotes = notes;
            return p;
        };
        qint32 st = kKeep;
        QCOMPARE(gclsMessage().msg(3005, st), text);
        QCOMPARE(st, kKeep);
    }

    // Scores are taken on both sides of the limits. The grades fit score / 200 + 1 held between 1
    // and 6: 599 gives 2 + 1 = 3, 999 gives 4 + 1 = 5, and 1200 is held at 6. The remark is
    // coarser than the grade, as grades 1 to 3 share "Work Hard".
    void grades_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("grade");
        QTest::addColumn<QString>("remark");
        QTest::newRow("-5") << -5 << 1 << "Work Hard";
        QTest::newRow("199") << 199 << 1 << "Work Hard";
        QTest::newRow("200") << 200 << 2 << "Work Hard";
        QTest::newRow("599") << 599 << 3 << "Work Hard";
        QTest::newRow("600") << 600 << 4 << "Good";
        QTest::newRow("799") << 799 << 4 << "Good";
        QTest::newRow("800") << 800 << 5 << "Excellent";
        QTest::newRow("999") << 999 << 5 << "Excellent";
        QTest::newRow("1000") << 1000 << 6 << "Perfection";
        QTest::newRow("1200") << 1200 << 6 << "Perfection";
    }
    void grades()
    {
        QFETCH(int, score);
        QFETCH(int, grade);
        QFETCH(QString, remark);
        // The cast brings the result to the type of the fetched column, since QCOMPARE expects
        // both sides to have the same type.
        QCOMPARE(int(gclsMessage().getImageNumber(score)), grade);
        QCOMPARE(gclsMessage().getRemark(score), remark);
    }

    // Only 1 to 9 have an ordinal. Zero, negative numbers and anything from 10 up fall back to
    // "one of the", so the result can always be put into a sentence.
    void setNo_data()
    {
        QTest::addColumn<int>("testno");
        QTest::addColumn<QString>("word");
        QTest::newRow("1") << 1 << "1st";
        QTest::newRow("2") << 2 << "2nd";
        QTest::newRow("3") << 3 << "3rd";
        QTest::newRow("4") << 4 << "4th";
        QTest::newRow("9") << 9 << "9th";
        QTest::newRow("0") << 0 << "one of the";
        QTest::newRow("10") << 10 << "one of the";
        QTest::newRow("-1") << -1 << "one of the";
    }
    void setNo()
    {
        QFETCH(int, testno);
        QFETCH(QString, word);
        QCOMPARE(gclsMessage().getsetno(qint16(testno)), word);
    }

    // The sentences overlap: s10 is the end of s4, and s4 is the beginning of s2. The longest has
    // to be removed first. Taking s4 out of s2 would leave the Exhibit sentence behind, and taking
    // s10 out of s4 would leave "Tip: ".
    void removeInstruction_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        const QString s2 = QStringLiteral("Tip: Press the <b>Start Hot Spot</b> button given below to start Hot Spot window. Click the <b>Exhibit</b> button on the toolbar to see the network diagram.");
        const QString s4 = QStringLiteral("Tip: Press the <b>Start Hot Spot</b> button given below to start Hot Spot window.");
        const QString s10 = QStringLiteral("Press the <b>Start Hot Spot</b> button given below to start Hot Spot window.");
        const QString s1 = QStringLiteral("Tips: Press the <span class = ") + Q + "keyword" + Q
                           + QStringLiteral("> Hot Spot</span>  button given below to start the <span class = ")
                           + Q + "keyword" + Q + QStringLiteral("> Hot Spot </span> window.");
        const QString s21 = QStringLiteral(" Tips: Press the <span class = ") + Q + "keyword" + Q
                            + QStringLiteral("> Click Here</span>  button given below to start the <span class = ")
                            + Q + "keyword" + Q + QStringLiteral("> Choose </span> window.");
        const QString s26 = QStringLiteral("Tip: Click on the <b>Choose & Reorder</b> button given below to open the Choose & Reorder window.");
        QTest::newRow("no sentence") << "Which router?" << "Which router?";
        // The blanks on either side of the sentence are not part of it, so both stay and the
        // result has two in a row.
        QTest::newRow("long sentence whole, exhibit tail too") << "Q1. " + s2 + " End" << "Q1.  End";
        QTest::newRow("short form") << "A " + s4 << "A ";
        QTest::newRow("tail alone") << s10 + "B" << "B";
        QTest::newRow("quoted spans") << "X" + s1 + "Y" << "XY";
        // s21 begins with a blank of its own, which goes with the sentence; otherwise "Pick "
        // would be left.
        QTest::newRow("leading blank is part of it") << "Pick" + s21 << "Pick";
        QTest::newRow("every occurrence") << s26 + "mid" + s26 << "mid";
        // Matching is exact. A difference in case, or in the blanks as in the next row, leaves the
        // input untouched.
        QTest::newRow("case differs: kept") << s4.toLower() << s4.toLower();
        QTest::newRow("single blank where two belong: kept")
            << QStringLiteral("Tip: Click on the <b>Start Hot Spot</b> button given below to  open Hot Spot window.")
            << QStringLiteral("Tip: Click on the <b>Start Hot Spot</b> button given below to  open Hot Spot window.");
    }
    void removeInstruction()
    {
        QFETCH(QString, input);
        QFETCH(QString, output);
        QCOMPARE(gclsMessage().removeinstruction(input), output);
    }

    // For type 4 only a second argument of 0 gives the text; -1 and 1 both give an empty string.
    // Type 1 is compared with msg(2001) and not with a literal, so the two must stay the same
    // text.
    void smInstruction()
    {
        QCOMPARE(gclsMessage().smInstruction(4, 0),
                 QStringLiteral("Click on the correct spot in the image. Doing so will place the target icon at the clicked spot."));
        QCOMPARE(gclsMessage().smInstruction(4, -1), QString());
        QCOMPARE(gclsMessage().smInstruction(4, 1), QString());
        QCOMPARE(gclsMessage().smInstruction(2, 0), QString());
        QCOMPARE(gclsMessage().smInstruction(1, 0), gclsMessage().msg(2001));
    }

    // answer is the button the recorder reports back, and result is what showMessage() must return
    // for it, unchanged. Messages without a style of their own are shown with 0, so showMessage()
    // does not pass on an undefined value. An answer of 0 means that no button was pressed.
    void showMessage_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("boxAvailable");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("result");
        QTest::newRow("yes/no, No") << 1007 << "" << true << 7 << 292 << 7;
        QTest::newRow("yes/no, Yes, titled") << 9029 << "Download" << true << 6 << 292 << 6;
        QTest::newRow("no style: 0") << 1012 << "Options" << true << 1 << 0 << 1;
        QTest::newRow("negative: stop") << -91 << "Warning" << true << 1 << 16 << 1;
        QTest::newRow("unknown still shown") << 4000 << "" << true << 1 << 0 << 1;
        QTest::newRow("box failed") << 1002 << "" << true << 0 << 64 << 0;
        // This test runs without a window system: the standard box cannot
        // come up, and no button stands in for the user's answer.
        QTest::newRow("no box can be shown, yes/no") << 1007 << "" << false << 0 << 292 << 0;
        QTest::newRow("no box can be shown, OK") << 1002 << "" << false << 0 << 64 << 0;
    }
    void showMessage()
    {
        QFETCH(int, id);
        QFETCH(QString, title);
        QFETCH(bool, boxAvailable);
        QFETCH(int, answer);
        QFETCH(int, style);
        QFETCH(int, result);
        fixture::MessageRecorder box;
        box.answer = answer;
        // Without a recorder there is nothing to inspect, so only the return value is checked. It
        // must be 0 and must not look like a Yes or an OK; the style column plays no part in these
        // rows.
        if (!boxAvailable) {
            QCOMPARE(int(gclsMessage().showMessage(id, title)), result);
            return;
        }
        box.startRecording();
        QCOMPARE(int(gclsMessage().showMessage(id, title)), result);
        // Must come before the accesses below: QCOMPARE leaves the function on failure, so
        // messages[0] is not read from an empty list.
        QCOMPARE(box.messages.size(), 1);
        QCOMPARE(box.messages[0].text, gclsMessage().msg(id));
        QCOMPARE(box.messages[0].style, style);
        QCOMPARE(box.messages[0].title, title);
    }

    void globalInstance()
    {
        // Repeated calls must give the same object, not a new one each time.
        clsMessage *a = &gclsMessage();
        QCOMPARE(&gclsMessage(), a);
    }
};

// No application object is created, and the rows in which no box can be shown depend on that. The
// moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestClsMessage)
#include "tst_clsmessage.moc"
