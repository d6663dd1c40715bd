/*
 * Turns a message number into its text and box style by looking it up in one fixed table. The msg
 * overload with a style argument does the search: it scans kCatalogue from the top, has
 * composeText make the text and then settles the style. The other msg, showMessage, getRemark and
 * smInstruction go through it. A row holds its text ready or names a Compose case, whose text is
 * built at the call from the open package, program settings or the number itself. The class has no
 * data members, so the object from gclsMessage is only a shared access point.
 */
#include "core/clsmessage.h"

#include "core/buildsettings.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "platform/messagebox.h"

#include <memory>

namespace {

// Lies outside the styles the rows use (16, 36, 64 and 292). Zero could not mark "no style",
// because it is a real one: a plain box with OK.
constexpr qint32 KeepStyle = -1;

// Texts that are put together at the time of the call.
enum class Compose {
    // The row's own text is used as it stands. The rows of the other cases hold nullptr there, so
    // a row without a text has to name a case.
    None,
    Footer,          // 3000
    Contents,        // 3005
    SupportContact,  // 1016
    TestLetter,      // 6211-6240: "Test A" ...
    ChapterShort,    // 6179-6199
    ChapterLong,     // 6379-6399
    EngineTooOld,    // -90
    PackageTooOld,   // -91
    UserDataCopy,    // -95
};

// One row of the catalogue: an inclusive range of numbers with one style and one text rule. A row
// for a single number repeats it in from and to. A range serves where several numbers share the
// same words (6101 to 6103) or where composeText works the number into the text (6179 to 6199).
struct Entry
{
    qint32 from;
    qint32 to;
    qint32 style; // KeepStyle: the caller's style stays
    const char16_t *text;
    Compose compose = Compose::None;
};

// Shared by 2005 and 2006 through one row. The digits show as symbols only in the Webdings font,
// so the span around each must stay, or the reader sees a bare 7 or 8.
const char16_t kChooseInstruction[] =
    u"Select an item from the right pane. Click <span style='font-family: Webdings;'>7</span> "
    u"button to move the selected item to the left pane. Click <span style='font-family: "
    u"Webdings;'>8</span> button to move the item back to the right pane. Click <span "
    u"style='font-family: Webdings;'>5</span> and  <span style='font-family: Webdings;'>6</span> "
    u"buttons to sort the list, if required.";

// First match wins: where a single number and a range overlap (6210, 6410) the
// single number comes first. Numbers without a row give an empty text.
const Entry kCatalogue[] = {
    // Test flow and validation
    {888, 888, KeepStyle, u"No question available. Please select some other option and try again."},
    {1000, 1000, 292, u"You were on the last question. Do you want to proceed to the Review window?"},
    {1001, 1001, 292, u"You were on the last question. Do you want to proceed to the Result window?"},
    {1002, 1002, 64, u"Time allotted for the test is over. Click ok to see result."},
    {1003, 1003, 64, u"Please select an item."},
    {1004, 1004, 64, u"No question found."},
    {1005, 1005, 64, u"A box cannot have more than six relationships."},
    {1006, 1006, 64, u"Please select at least two boxes."},
    {1007, 1007, 292, u"This action will close the Quizmill. Do you want to proceed?"},
    {1008, 1008, 16,
     u"The Quizmill requires Internet Explorer 5.0 or higher. Please upgrade your system to "
     u"Microsoft Internet Explorer to version 5.5 or later."},
    {1009, 1009, 16, u"An error occurred in starting the test."},
    {1012, 1012, KeepStyle, u"Total time allotted cannot be less than 1 minute."},
    {1013, 1013, KeepStyle, u"Total time allotted cannot be more than 360 minutes."},
    {1014, 1014, 64, u"Invalid action."},
    {1015, 1015, 292, u"This action will end the test and show result. Do you want to proceed?"},
    {1016, 1016, 16, nullptr, Compose::SupportContact},
    {1017, 1017, 292,
     u"Selected test is not in sink with the registry. Do you want to update the registry?"},
    {1018, 1018, KeepStyle, u"Passing score should be greater than 0."},
    {1019, 1019, KeepStyle, u"Passing score cannot be more than the maximum score."},
    {1020, 1020, KeepStyle, u"Total number of questions should be greater than 0."},
    {1021, 1021, KeepStyle,
     u"Total number of questions cannot be more than the maximum number of questions."},
    {1022, 1022, 64, u"Please select a Drillpack first"},
    {1023, 1023, KeepStyle, u"Maximum time for each question cannot be less than 1 second."},
    {1024, 1024, KeepStyle, u"Maximum time for each question cannot be more than 65 seconds."},
    {1025, 1025, KeepStyle,
     u"Maximum wait time before showing the next question cannot be less than 1 second."},
    {1026, 1026, KeepStyle,
     u"Maximum wait time before showing the next question cannot be more than 65 seconds."},

    // Instructions of the interactive question types (2000 + module type)
    {2001, 2001, KeepStyle,
     u"Drag an item from the item list and drop it on the appropriate spot. To remove an item, "
     u"drag and drop it anywhere on the window."},
    {2003, 2003, KeepStyle, u"This is a simulation. Take the appropriate action below."},
    {2004, 2004, KeepStyle,
     u"Click on the correct spot in the image. Doing so will place the target icon at the "
     u"clicked spot."},
    {2005, 2006, KeepStyle, kChooseInstruction},
    {2007, 2007, KeepStyle,
     u"Select an item in the right pane. Select a destination in the left pane. Click <span "
     u"style='font-family: Webdings;'>7</span> button to add the item to its destination in the "
     u"left pane. Click <span style='font-family: Webdings;'>8</span> button to remove the item "
     u"from the left pane."},

    // Page parts and package texts
    {3000, 3000, KeepStyle, nullptr, Compose::Footer},
    {3002, 3002, KeepStyle,
     u"<div class=mainheading align = center><br><br> No Drillpack is available. Click on "
     u"Download Drillpack to download and install a Drillpack. </div>"},
    {3004, 3004, KeepStyle, u"No Drillpack is loaded. Please open a Drillpack."},
    {3005, 3005, KeepStyle, nullptr, Compose::Contents},
    {3011, 3011, KeepStyle, u"No Test is selected. Please select a Test."},
    {4001, 4001, KeepStyle, u"None of the above."},

    // Download and transfer
    {5000, 5000, KeepStyle, u"Download and Install "},
    {5001, 5001, KeepStyle, u"Checking for New Version..."},
    {5002, 5002, KeepStyle, u"Donwloading "},
    {5003, 5003, 36,
     u"This version of the Drillpack will require latest Quizmill. Do you want to download the "
     u"Quizmill also?"},
    {5004, 5004, KeepStyle, u"New Version %{vno}% is available."},
    {5005, 5005, KeepStyle, u" This verison will require latest Quizmill"},
    {5006, 5006, KeepStyle, u"No new Version is available."},
    {5007, 5007, KeepStyle, u" Some of the old Drillpack may not work with new verison of Quizmill"},
    {5009, 5009, KeepStyle,
     u"Unable to obtained version information. Make sure internet is conntected."},
    {5500, 5500, KeepStyle, u"No state to report"},
    {5501, 5501, KeepStyle, u"Checking for the IP address of the Orvanta Server"},
    {5502, 5502, KeepStyle, u"IP address of the Orvanta Server found"},
    {5503, 5503, KeepStyle, u"Connectiong to the Orvanta Server"},
    {5504, 5504, KeepStyle, u"Connected to the Orvanta Server"},
    {5505, 5505, KeepStyle, u"Sending a request to the Orvanta Server"},
    {5506, 5506, KeepStyle, u"Successfully sent the request"},
    {5507, 5507, KeepStyle, u"Receiving a response from the Orvanta Server..."},
    {5508, 5508, KeepStyle, u"Receiving a response from the Orvanta Server."},
    {5509, 5509, KeepStyle, u"Disconnecting from the Orvanta Server"},
    {5510, 5510, KeepStyle, u"Disconnected from the Orvanta server"},
    {5511, 5511, KeepStyle, u"An error occured in communicating with the Orvanta server"},
    {5512, 5512, KeepStyle, u"Download has been completed"},
    {5550, 5550, KeepStyle, u"Unknown state: "},

    // Score remarks and grade titles
    {6000, 6000, KeepStyle, u"<b>Work Hard:</b> You should work hard.<br>"},
    {6001, 6002, KeepStyle, u"<b>Work Hard:</b> You should practice more.<br>"},
    {6003, 6003, KeepStyle, u"<b>Good:</b> You are getting there.<br>"},
    {6004, 6004, KeepStyle, u"<b>Excellent:</b> Good job. Keep it up.<br>"},
    {6005, 6005, KeepStyle, u"<b>Perfection:</b> You are ready for the test.<br>"},
    {6101, 6103, KeepStyle, u"Work Hard"},
    {6104, 6104, KeepStyle, u"Good"},
    {6105, 6105, KeepStyle, u"Excellent"},
    {6106, 6106, KeepStyle, u"Perfection"},

    // Short test-type names (6210 + type)
    {6179, 6199, KeepStyle, nullptr, Compose::ChapterShort},
    {6205, 6205, KeepStyle, u"Time Test"},
    {6206, 6206, KeepStyle, u"Diagnostic"},
    {6207, 6207, KeepStyle, u"Quiz"},
    {6208, 6208, KeepStyle, u"Final Test"},
    {6209, 6209, KeepStyle, u"Adaptive"},
    {6210, 6210, KeepStyle, u"Custom"},
    {6210, 6240, KeepStyle, nullptr, Compose::TestLetter},

    // Note kinds
    {6301, 6301, KeepStyle, u"Note"},
    {6302, 6302, KeepStyle, u"Fact"},
    {6303, 6303, KeepStyle, u"Tip"},
    {6304, 6304, KeepStyle, u"Instruction"},
    {6305, 6306, KeepStyle, u"Fact"},
    {6307, 6307, KeepStyle, u"How to"},
    {6308, 6308, KeepStyle, u"Article"},
    {6309, 6309, KeepStyle, u"Study Tips"},

    // Long test-type names (6410 + type)
    {6379, 6399, KeepStyle, nullptr, Compose::ChapterLong},
    {6405, 6405, KeepStyle, u"Time Test"},
    {6406, 6406, KeepStyle, u"Diagnostic Test"},
    {6407, 6407, KeepStyle, u"Quiz"},
    {6408, 6408, KeepStyle, u"Final Test"},
    {6409, 6409, KeepStyle, u"Adaptive Test"},
    {6410, 6410, KeepStyle, u"Custom Test"},
    {6410, 6430, KeepStyle, u"Predefined Test"},

    // Fact types (6500 + fact_type)
    {6500, 6500, KeepStyle, u"Fact"},
    {6501, 6501, KeepStyle, u"Tip"},
    {6502, 6502, KeepStyle, u"Fact"},
    {6503, 6503, KeepStyle, u"Note"},
    {6507, 6507, KeepStyle, u"How To..."},
    {6508, 6508, KeepStyle, u"Article"},
    {6509, 6509, KeepStyle, u"StudyTips"},
    {6510, 6540, KeepStyle, u"Fact"},

    // Others
    {6614, 6614, 292, u"Do you want to delete this test history?"},
    {7001, 7001, KeepStyle,
     u"This is a Diagnostic Test. This test is designed to check your preparedness for the "
     u"certification test. You can use this test to analyze your strengths and weaknesses. "
     u"Doing so will help you focus on your weak areas."},
    {7101, 7101, KeepStyle,
     u"This is a Final Test. This test is designed to check your preparedness before the actual "
     u"certification test. You can use this test to analyze your strengths and weaknesses. Doing "
     u"so will help you focus on your weak areas."},
    {9001, 9001, KeepStyle, u" Question is available."},
    {9010, 9010, KeepStyle, u" Questions are available."},
    {9020, 9020, KeepStyle, u"No question is available."},
    {9029, 9029, 292,
     u"It will terminate the download. Press Yes to terminate and close or Press No to continue"},
    {-90, -90, 16, nullptr, Compose::EngineTooOld},
    {-91, -91, 16, nullptr, Compose::PackageTooOld},
    {-95, -95, 16, nullptr, Compose::UserDataCopy},
};

// Takes qint64 so that package counts and numbers derived from message numbers share one
// conversion. The digits come without group separators, whatever the locale.
QString num(qint64 n) { return QString::number(n); }

// Builds message 3005 from the facts of the current package. The bracket opened in the first part
// is closed after the optional parts, outside their conditions, so final test and quiz can each
// drop out. With 300 questions, 3 tests, a final-test pool of 50, no quiz and 25 notes, the
// numbers shown are 300, 3, 70 and 25.
QString contentsSentence()
{
    const PackageFacts p = hooks::currentPackage();
    QString s = QStringLiteral("This Drillpack contains a total of ") + num(p.totalQuestion)
                + QStringLiteral(" questions (") + num(p.totalTest)
                + QStringLiteral(" full-length tests ");
    if (p.haveFinalTest) {
        // At least 40 final-test questions are offered, 20 more than the pool.
        const qint64 a = qint64(p.totalFinalTest) + 20;
        // A pool of 10 gives a = 30, so the sentence says 40; a pool of 50 gives 70. The two
        // values meet at a pool of 20.
        const qint64 finalQuestions = 40 > a ? 40 : a;
        s += QStringLiteral(", ") + num(finalQuestions) + QStringLiteral(" Final test questions ");
    }
    if (p.haveQuiz)
        s += QStringLiteral(", ") + num(p.TotalQuiz) + QStringLiteral(" Quiz questions ");
    s += QStringLiteral(") ");
    // Ten notes or fewer go unmentioned; 11 is the first count that appears.
    if (p.totalStudyNotes > 10)
        s += QStringLiteral(" and ") + num(p.totalStudyNotes) + QStringLiteral(" study notes");
    s += QStringLiteral(".");
    return s;
}

// Makes the text of a matched row. The row alone does not tell which number of its range was asked
// for, so id comes along; it must lie within the row's range, as msg ensures, because the
// arithmetic below relies on it. Addresses, data folder and package facts are fetched at each
// call, so the text follows a change of package.
QString composeText(const Entry &e, qint32 id)
{
    switch (e.compose) {
    case Compose::None:
        return QString::fromUtf16(e.text);
    // The file name is appended directly to siteURL(), as in the two package messages below, so
    // that address has to end in a slash.
    case Compose::Footer:
        return QStringLiteral("<table border = 0 width = 100%><tr valign='top' ><td><p "
                              "align=right><a href='")
               + siteURL()
               + QStringLiteral("legal.htm' ><font color='#808080'><span class='copyright'>")
               + buildsettings::legalNotice()
               + QStringLiteral("</span></font></a></p></td></tr></table>");
    case Compose::Contents:
        return contentsSentence();
    case Compose::SupportContact:
        return QStringLiteral("No valid test was found in the Drillpack. Please contact ")
               + buildsettings::supportEmail() + QStringLiteral(".");
    // 64 is the code just before 'A': 6211 gives 64 + 1 = 65, "Test A". The row's first number,
    // 6210, does not get here, because the single row for "Custom" stands before it.
    case Compose::TestLetter:
        return QStringLiteral("Test ") + QChar(char16_t(64 + (id - 6210)));
    // Chapters count against the message numbers: 6199 is "Chapter 1" and 6179 is "Chapter 21".
    case Compose::ChapterShort:
        return QStringLiteral("Chapter ") + num(6200 - id);
    // The same countdown 200 numbers higher: 6399 gives "Chapter 1 Test". A change to the chapter
    // range has to be made in both rows and both formulas, or short and long names drift apart.
    case Compose::ChapterLong:
        return QStringLiteral("Chapter ") + num(6400 - id) + QStringLiteral(" Test");
    // The code serves twice as the package's name and once as the file name of its page. It comes
    // from the current package, so that package's facts must be in place before -90 or -91 is
    // asked for.
    case Compose::EngineTooOld: {
        const QString code = hooks::currentPackage().Drillpack_Code;
        return QStringLiteral("You have an older version of the Quizmill on your computer. "
                              "Drillpack ")
               + code
               + QStringLiteral(" is not compatible with the installed version of the Quizmill. "
                                "Please download and reinstall the Drillpack ")
               + code + QStringLiteral(" from ") + siteURL() + code + QStringLiteral(".htm");
    }
    case Compose::PackageTooOld: {
        const QString code = hooks::currentPackage().Drillpack_Code;
        return QStringLiteral("Drillpack ") + code
               + QStringLiteral(" is old and not compatible with the newer version of Quizmill "
                                "on your machine. Please download the latest version of the "
                                "Drillpack from ")
               + siteURL() + code + QStringLiteral(".htm");
    }
    case Compose::UserDataCopy:
        return QStringLiteral("Unable to create copy of userDataTemplate.ovp to userData.ovp. "
                              "Please make sure you have enough permission to create file in ")
               + dataFolder() + QStringLiteral(" to create a new file.");
    }
    // Reached only by a value outside the enum, since each case above returns. With no default
    // label, a compiler can warn about a new Compose case that is not handled here.
    return QString();
}

// Instruction sentences that older interactive questions carry in their text.
// Removed in this order: a longer sentence goes before any sentence it holds.
const char16_t *const kInstructionSentences[] = {
    u"Tips: Press the <span class = \"keyword\"> Hot Spot</span>  button given below to start "
    u"the <span class = \"keyword\"> Hot Spot </span> window.",
    u"Tip: Press the <b>Start Hot Spot</b> button given below to start Hot Spot window. Click the "
    u"<b>Exhibit</b> button on the toolbar to see the network diagram.",
    u"Tip: Click on the <b>Start Hot Spot</b> button given below to start the Hot Spot window.",
    u"Tip: Press the <b>Start Hot Spot</b> button given below to start Hot Spot window.",
    u"Tip: Click on the <b>Start Hot Spot</b> button given below to open Hot Spot window.",
    u"Click the <b>Start Hot Spot</b> button given below to start the Hot Spot window.",
    u"Tip: Click on  the <b>Start Hot Spot</b> button given below to open Hot Spot window.",
    u"Tip: Click on  the <b>Start Hot Spot</b> button given below to  open Hot Spot window.",
    u"Tip: Press the <b>Start Hot Spot</b> button given below to open the Hot Spot window.",
    u"Press the <b>Start Hot Spot</b> button given below to start Hot Spot window.",
    u"Tip:  Click on the <b>Start Hot Spot</b> button given below to open Hot Spot window.",
    u"Tip: Press the <b>Start Drag & Drop</b> button given below to start Drag & Drop window.",
    u"Press the <b>Start Drag & Drop</b> button given below to open Drag & Drop window.",
    u"Click the <b>Start Drag & Drop</b> button given below to open Drag & Drop window.",
    u"Click the <b>Start Drag & Drop</b> button given below to open the Drag & Drop window.",
    u"Tip: Click the <b>Start Drag & Drop</b> button given below to open  the Drag & Drop window.",
    u"Tip: Click the <b>Start Drag & Drop</b> button given below to start Drag & Drop window.",
    u"Tip: Click on the <b>Drag and Drop </b> button given below to open Drag and Drop window.",
    u"Click on the <b>Start Drag & Drop</b> button given below to open Drag & Drop window.",
    u"Tip: Press the <b>Drag & Drop</b> button given below to start Drag & Drop window.",
    u" Tips: Press the <span class = \"keyword\"> Click Here</span>  button given below to start "
    u"the <span class = \"keyword\"> Choose </span> window.",
    u"Tips: Press the <span class = \"keyword\"> Drag n Drop</span>  button given below to start "
    u"the <span class = \"keyword\"> Drag n Drop </span> window.",
    u" Tips: Press the <span class = \"keyword\"> Click Here</span>  button given below to start "
    u"the <span class = \"keyword\"> Tree View </span> window.",
    u"Tip: Click On <b>Create a Tree</b> button given below to start the Create a Tree window.",
    u"Tip: Click On the <b>Create a Tree</b> button given below to start the Create a Tree "
    u"window.",
    u"Tip: Click on the <b>Choose & Reorder</b> button given below to open the Choose & Reorder "
    u"window.",
};

// Holds the one clsMessage. A static inside a function is built on the first call, so the order in
// which globals start up does not matter. The reference lets gclsMessage fill the pointer and
// resetGclsMessage empty it.
std::unique_ptr<clsMessage> &instance()
{
    static std::unique_ptr<clsMessage> p;
    return p;
}

} // namespace

// Stops at the first row whose range holds msgID, so the order of kCatalogue is part of its
// meaning. Callers must set buttontype beforehand, since it may come back untouched: 1000 turns it
// into 292, while 6210 leaves it alone and gives "Custom".
QString clsMessage::msg(qint32 msgID, qint32 &buttontype) const
{
    QString text;
    for (const Entry &e : kCatalogue) {
        if (msgID < e.from || msgID > e.to)
            continue;
        text = composeText(e, msgID);
        if (e.style != KeepStyle)
            buttontype = e.style;
        // Without this the later row 6210 to 6240 would replace "Custom", and 6410 to 6430 would
        // replace "Custom Test".
        break;
    }
    // Runs whatever the search found, so a negative number without a row, such as -5, gives an
    // empty text with the stop style.
    if (msgID < 0)
        buttontype = StyleStop;
    return text;
}

// For display texts: the style lands in a local and is dropped. A question such as 1000 loses its
// Yes/No buttons this way and belongs in showMessage.
QString clsMessage::msg(qint32 msgID) const
{
    qint32 style = StyleOk;
    return msg(msgID, style);
}

// Starts from a plain OK box, so a number whose row has KeepStyle, such as 888, shows with OK
// alone. An unknown number is not held back: the box is called with an empty text.
qint16 clsMessage::showMessage(qint32 sid, const QString &title) const
{
    qint32 style = StyleOk;
    const QString text = msg(sid, style);
    const int result = platform::messageBox(text, style, title);
    // Only a value that fits is narrowed to qint16; a negative or larger one becomes 0 instead of
    // wrapping into some other button's number.
    return (result >= 0 && result <= 0x7FFF) ? qint16(result) : qint16(0);
}

// Steps of 200, where each bound belongs to the next grade: 199 gives 1, 200 gives 2, 999 gives 5.
// Negative scores fall into grade 1 and scores from 1000 up into grade 6, so the result stays
// within the rows getRemark reads.
qint16 clsMessage::getImageNumber(qint32 score) const
{
    if (score < 200)
        return 1;
    if (score < 400)
        return 2;
    if (score < 600)
        return 3;
    if (score < 800)
        return 4;
    if (score < 1000)
        return 5;
    return 6;
}

// Adds the grade to 6100 and reads the title from the catalogue: a score of 650 has grade 4, and
// 6104 is "Good". Grades 1 to 3 share one title. The longer remark sentences at 6000 to 6005 are
// not used here.
QString clsMessage::getRemark(qint32 score) const
{
    return msg(6100 + getImageNumber(score));
}

QString clsMessage::getsetno(qint16 testno) const
{
    static const char *const ordinals[] = {"1st", "2nd", "3rd", "4th", "5th",
                                           "6th", "7th", "8th", "9th"};
    // Keeps the index testno - 1 within the nine entries; 0, negative numbers and 10 or more take
    // the phrase below.
    if (testno >= 1 && testno <= 9)
        return QString::fromLatin1(ordinals[testno - 1]);
    return QStringLiteral("one of the");
}

// Works on a copy and removes each occurrence of each listed sentence in turn. The match is exact
// in case, tags and blanks, so a wording that differs by one blank needs its own entry. Markup
// around a removed sentence stays.
QString clsMessage::removeinstruction(const QString &ls_online) const
{
    QString text = ls_online;
    for (const char16_t *sentence : kInstructionSentences)
        text.remove(QString::fromUtf16(sentence), Qt::CaseSensitive);
    return text;
}

// Any reviewMode other than 0 ends the call before the catalogue is asked. Otherwise the type
// picks the row: type 5 reads 2005, while type 2 reads 2002, which has no row and gives an empty
// text.
QString clsMessage::smInstruction(qint16 moduleType, qint16 reviewMode) const
{
    if (reviewMode != 0)
        return QString();
    return msg(2000 + qint32(moduleType));
}

// Builds the object on the first call, and again on the first call after resetGclsMessage. A
// reference is valid only until that reset, so fetch it anew instead of keeping it.
clsMessage &gclsMessage()
{
    if (!instance())
        instance() = std::make_unique<clsMessage>();
    return *instance();
}

void resetGclsMessage() { instance().reset(); }
