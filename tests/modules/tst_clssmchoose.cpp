// Choose and reorder: the option list and its marks and width, the stored
// answer's lists, the blocks of the page, reading the page's lists, the
// answer XML, the older tag forms with their answers, and authoring.

#include "core/clsxml.h"
#include "core/random.h"
#include "modules/clssmchoose.h"
#include "modulefixture.h"
#include "tests/common/fakepage.h"

#include <QtTest>

namespace {

QString question(const QString &options, const QString &attributes = QString())
{
    return QStringLiteral("<SMXML type=\"6\"><list%1>%2</list></SMXML>").arg(attributes, options);
}

QString answer(const QString &correct, const QString &others)
{
    return QStringLiteral("<SMANS><list useranscorrect=\"%1\" useransincorrect=\"%2\"/></SMANS>").arg(correct, others);
}

// The example of four lines, the second one empty.
const QString kExample = QStringLiteral("*Open the file\n\nRename the file\n*Save the file");

// id:item:isCorrect:seqNo of every slot ("-" for an empty one).
QStringList describe(const QList<clsSMChoose::Item> &list)
{
    QStringList out;
    for (const clsSMChoose::Item &o : list)
        out << (o ? QStringLiteral("%1:%2:%3:%4").arg(o->id, o->item).arg(o->isCorrect).arg(o->seqNo) : QStringLiteral("-"));
    return out;
}

QStringList ids(const QList<clsSMChoose::Item> &list)
{
    QStringList out;
    for (const clsSMChoose::Item &o : list)
        out << (o && !o->item.isEmpty() ? o->id : QStringLiteral("-"));
    return out;
}

const QStringList kOptionVariables = {QStringLiteral("optionText"), QStringLiteral("optionSeqNo"),
                                      QStringLiteral("optionIsCorrect"), QStringLiteral("optionId")};

} // namespace

class TestChoose : public QObject
{
    Q_OBJECT

    ModuleWorld world;

    bool useProbe()
    {
        const QStringList page = {QStringLiteral("seqNo"), QStringLiteral("headingListCorrect"),
                                  QStringLiteral("headingListAll"), QStringLiteral("maxwidth"), QStringLiteral("checkSeq"),
                                  QStringLiteral("noSort"), QStringLiteral("noMove"), QStringLiteral("choosenotes"),
                                  QStringLiteral("listAllString"), QStringLiteral("allowSort"), QStringLiteral("isAllowSort")};
        QList<QPair<QString, QStringList>> blocks;
        for (const char *b : {"optionListCorrect", "optionListCorrectAll", "optionListUserAll", "optionListUserCorrect"})
            blocks.append({QString::fromLatin1(b), kOptionVariables});
        blocks.append({QStringLiteral("testMode"), {}});
        blocks.append({QStringLiteral("reviewMode"), {}});
        return probe::use(world,
                          {QStringLiteral("chooseAndReorder.html"), QStringLiteral("chooseAndReorderXML.html"),
                           QStringLiteral("chooseAndReorderAuthoringScript.html")},
                          page, blocks);
    }
    static QStringList blockIds(const QString &html, const QString &block)
    {
        QStringList out;
        for (const probe::Line &l : probe::lines(html, block))
            out << l.value("optionId");
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(world.setUp());
        QVERIFY(useProbe());
    }
    void cleanupTestCase() { world.tearDown(); }

    void options_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sorted");
        QTest::newRow("the example") << question(kExample)
                                     << QStringList{"0:*Open the file:1:1", "1:Rename the file:0:0", "2:*Save the file:1:2"}
                                     << 4 << 403 << false;
        QTest::newRow("the example, order counts") << question(kExample, QStringLiteral(" allowsort=\"1\""))
                                                   << QStringList{"0:*Open the file:1:1", "1:Rename the file:0:0",
                                                                  "2:*Save the file:1:2"}
                                                   << 6 << 403 << true;
        QTest::newRow("CR LF and blanks trimmed") << question(QStringLiteral("  *a \r\n\t b\r\n"))
                                                  << QStringList{"0:*a:1:1", "1:b:0:0"} << 2 << 403 << false;
        QTest::newRow("star and blank: only the star is the mark") << question(QStringLiteral("* word"))
                                                                   << QStringList{"0:* word:1:1"} << 2 << 403 << false;
        QTest::newRow("60 characters") << question(QString(60, u'x')) << QStringList{"0:" + QString(60, u'x') + ":0:0"} << 0
                                       << 467 << false;
        QTest::newRow("70 characters") << question(QString(70, u'x')) << QStringList{"0:" + QString(70, u'x') + ":0:0"} << 0
                                       << 542 << false;
        QTest::newRow("a line too wide for 16 bits") << question(QString(5000, u'x'))
                                                     << QStringList{"0:" + QString(5000, u'x') + ":0:0"} << 0 << 403 << false;
        QTest::newRow("empty option text") << question(QString()) << QStringList{"-"} << 0 << 403 << false;
        QTest::newRow("no option list") << QStringLiteral("<SMXML type=\"6\"/>") << QStringList{"-"} << 1 << 383 << false;
        QTest::newRow("allowsort TRUE") << question(QStringLiteral("*a"), QStringLiteral(" ALLOWSORT=\"TRUE\""))
                                        << QStringList{"0:*a:1:1"} << 3 << 403 << true;
        QTest::newRow("allowsort yes") << question(QStringLiteral("*a"), QStringLiteral(" allowsort=\"yes\""))
                                       << QStringList{"0:*a:1:1"} << 2 << 403 << false;
        QTest::newRow("allowsort 0") << question(QStringLiteral("*a"), QStringLiteral(" allowsort=\"0\""))
                                     << QStringList{"0:*a:1:1"} << 2 << 403 << false;
    }
    void options()
    {
        QFETCH(QString, xml);
        QFETCH(QStringList, items);
        QFETCH(int, total);
        QFETCH(int, width);
        QFETCH(bool, sorted);
        clsSMChoose m;
        QVERIFY(m.parseXML(question(QStringLiteral("*x\n*y\nz"), QStringLiteral(" allowsort=\"1\" headingall=\"H\"")),
                           QString(), false, QString()));
        QVERIFY(m.parseXML(xml, QString(), false, QString()));
        QCOMPARE(describe(m.items()), items);
        QCOMPARE(m.totalmarks, total);
        QCOMPARE(int(m.maxwidth), width);
        QCOMPARE(m.allowSort(), sorted);
        QVERIFY(m.headingListAll().isEmpty());
    }

    void headings()
    {
        clsSMChoose m;
        QVERIFY(m.parseXML(question(QStringLiteral("a"), QStringLiteral(" HeadingCorrect=\"Mine\" headingall=\"All\"")),
                           QString(), false, QString()));
        QCOMPARE(m.headingListCorrect(), QStringLiteral("Mine"));
        QCOMPARE(m.headingListAll(), QStringLiteral("All"));
    }

    void storedAnswer_data()
    {
        QTest::addColumn<QString>("answerXML");
        QTest::addColumn<QStringList>("user");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("order of the ids kept, blanks ignored") << answer(QStringLiteral("2, 0"), QStringLiteral("1,,3,4"))
                                                               << QStringList{"2", "0"} << QStringList{"1", "3", "4"};
        QTest::newRow("an id naming no option leaves an empty slot")
            << answer(QStringLiteral("7,1"), QStringLiteral("0,2,3,4")) << QStringList{"-", "1"}
            << QStringList{"0", "2", "3", "4"};
        QTest::newRow("all in the answer") << answer(QStringLiteral("4,3,2,1,0"), QString())
                                           << QStringList{"4", "3", "2", "1", "0"} << QStringList{"-"};
        // Every option is shown once, and an option the answer names nowhere is still offered.
        QTest::newRow("an option named twice stays where it was named first")
            << answer(QStringLiteral("1"), QStringLiteral("1,0,2,3,4")) << QStringList{"1"}
            << QStringList{"-", "0", "2", "3", "4"};
        QTest::newRow("an option named nowhere joins the options")
            << answer(QStringLiteral("3"), QStringLiteral("0")) << QStringList{"3"} << QStringList{"0", "1", "2", "4"};
    }
    void storedAnswer()
    {
        QFETCH(QString, answerXML);
        QFETCH(QStringList, user);
        QFETCH(QStringList, left);
        clsSMChoose m;
        QVERIFY(m.parseXML(question(QStringLiteral("*a\nb\n*c\nd\ne")), answerXML, false, QString()));
        QCOMPARE(ids(m.userCorrect()), user);
        QCOMPARE(ids(m.userAll()), left);
    }

    void noAnswerDrawsTheOptions_data()
    {
        QTest::addColumn<QString>("answerXML");
        QTest::newRow("empty") << QString();
        QTest::newRow("not XML") << QStringLiteral("<SMANS");
        QTest::newRow("no SMANS") << QStringLiteral("<X><list useranscorrect=\"0\"/></X>");
        QTest::newRow("no child") << QStringLiteral("<SMANS/>");
        QTest::newRow("ids naming no option") << answer(QStringLiteral("9"), QStringLiteral("8,7"));
    }
    void noAnswerDrawsTheOptions()
    {
        QFETCH(QString, answerXML);
        clsSMChoose m;
        bool drawnInAnotherOrder = false;
        for (int round = 0; round < 20; ++round) {
            QVERIFY(m.parseXML(question(QStringLiteral("a\nb\nc\nd\ne\nf")), answerXML, false, QString()));
            QCOMPARE(ids(m.userCorrect()), QStringList{"-"});
            QStringList drawn = ids(m.userAll());
            if (drawn != QStringList{"0", "1", "2", "3", "4", "5"})
                drawnInAnotherOrder = true;
            drawn.sort();
            QCOMPARE(drawn, (QStringList{"0", "1", "2", "3", "4", "5"}));
        }
        QVERIFY(drawnInAnotherOrder);
    }

    void pageBlocks_data()
    {
        QTest::addColumn<bool>("review");
        QTest::addColumn<bool>("sorted");
        QTest::addColumn<QString>("noSort");
        QTest::addColumn<QString>("noMove");
        QTest::addColumn<QString>("notes");
        QTest::newRow("test, order counts") << false << true << "" << "" << "";
        QTest::newRow("test, order free") << false << false << " Disabled " << "" << "*Sequence of the selected item is not required.";
        QTest::newRow("review, order counts") << true << true << " Disabled " << " Disabled " << "";
        QTest::newRow("review, order free") << true << false << " Disabled " << " Disabled "
                                            << "*Sequence of the selected item is not required.";
    }
    void pageBlocks()
    {
        QFETCH(bool, review);
        QFETCH(bool, sorted);
        QFETCH(QString, noSort);
        QFETCH(QString, noMove);
        QFETCH(QString, notes);
        clsSMChoose m;
        QVERIFY(m.parseXML(question(kExample + QStringLiteral("\n*Close it"), sorted ? QStringLiteral(" allowsort=\"1\" headingcorrect=\"A &amp; &lt;B&gt;\"")
                                                                            : QString()),
                           answer(QStringLiteral("2,1"), QStringLiteral("3,0")), false, QString()));
        const QString html = m.createHTML(review, 0, 5);
        const probe::Line page = probe::page(html);
        QCOMPARE(page.value("seqNo"), QStringLiteral("5"));
        QCOMPARE(page.value("noSort"), noSort);
        QCOMPARE(page.value("noMove"), noMove);
        QCOMPARE(page.value("choosenotes"), notes);
        QCOMPARE(page.value("checkSeq"), sorted ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(page.value("maxwidth"), QStringLiteral("403"));
        if (sorted)
            QCOMPARE(page.value("headingListCorrect"), QStringLiteral("A &amp; &lt;B&gt;"));
        QCOMPARE(probe::lines(html, QStringLiteral("reviewMode")).size(), review ? 1 : 0);
        QCOMPARE(probe::lines(html, QStringLiteral("testMode")).size(), review ? 0 : 1);
        // The correct options in their order and the others; the user's two lists as stored.
        QCOMPARE(blockIds(html, QStringLiteral("optionListCorrect")), (QStringList{"0", "2", "3"}));
        QCOMPARE(blockIds(html, QStringLiteral("optionListCorrectAll")), QStringList{"1"});
        QCOMPARE(blockIds(html, QStringLiteral("optionListUserCorrect")), (QStringList{"2", "1"}));
        QCOMPARE(blockIds(html, QStringLiteral("optionListUserAll")), (QStringList{"3", "0"}));
        const probe::Line first = probe::lines(html, QStringLiteral("optionListCorrect")).first();
        QCOMPARE(first.value("optionText"), QStringLiteral("Open the file"));
        QCOMPARE(first.value("optionSeqNo"), QStringLiteral("1"));
        QCOMPARE(first.value("optionIsCorrect"), QStringLiteral("1"));
    }

    void readingThePage()
    {
        clsSMChoose m;
        QVERIFY(m.parseXML(question(kExample), QString(), false, QString()));
        FakePage page;
        page.elements[QStringLiteral("ListUserCorrect0")];
        QStringList order;
        page.functions[QStringLiteral("CheckResultchoose")] = [&order](FakePage &p, const QVariantList &args) {
            order << QStringLiteral("judge ") + args.value(0).toString();
            p.variables[QStringLiteral("tot")] = 4;
            p.variables[QStringLiteral("idUserCorrect")] = QStringLiteral("2,0");
        };
        page.functions[QStringLiteral("userAns")] = [&order](FakePage &p, const QVariantList &args) {
            order << QStringLiteral("userAns[") + args.value(0).toString() + QLatin1Char(']');
            p.variables[QStringLiteral("idUserInCorrect")] = QStringLiteral("1");
        };
        m.setUserAnsData(page);
        QCOMPARE(order, (QStringList{"judge ListUserCorrect0", "userAns[]"}));
        QCOMPARE(m.idUserCorrect(), QStringLiteral("2,0"));
        QCOMPARE(m.idUserInCorrect(), QStringLiteral("1"));

        // A page without the list, the functions or the variables changes nothing.
        FakePage bare;
        m.setUserAnsData(bare);
        QCOMPARE(bare.calls, (QStringList{"CheckResultchoose(#ListUserCorrect0)", "userAns()"}));
        QCOMPARE(m.idUserCorrect(), QStringLiteral("2,0"));
        QCOMPARE(m.idUserInCorrect(), QStringLiteral("1"));
    }

    void answerRoundTrip()
    {
        world.useShippedTemplates();
        clsSMChoose m;
        const QString xml = question(QStringLiteral("*a\n*b\nc\nd"));
        QVERIFY(m.parseXML(xml, QString(), false, QString()));
        QVERIFY(m.createUserAnsXML().isEmpty()); // nothing reported yet
        FakePage page;
        page.variables = {{QStringLiteral("idUserCorrect"), QStringLiteral("1,3")},
                          {QStringLiteral("idUserInCorrect"), QStringLiteral("2,0")}};
        m.setUserAnsData(page);
        const QString stored = m.createUserAnsXML();
        clsXML check;
        QVERIFY2(check.loadXML(stored, false).isEmpty(), qPrintable(stored));
        clsSMChoose again;
        QVERIFY(again.parseXML(xml, stored, false, QString()));
        QCOMPARE(ids(again.userCorrect()), (QStringList{"1", "3"}));
        QCOMPARE(ids(again.userAll()), (QStringList{"2", "0"}));
        // A page whose lists are empty wrote nothing to keep.
        page.variables = {{QStringLiteral("idUserCorrect"), QString()}, {QStringLiteral("idUserInCorrect"), QString()}};
        again.setUserAnsData(page);
        QVERIFY(again.createUserAnsXML().isEmpty());
        QVERIFY(useProbe());
    }

    // ---- older forms ------------------------------------------------------------

    void oldForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sorted");
        QTest::addColumn<QString>("headings");
        QTest::addColumn<QString>("listAll");
        QTest::addColumn<int>("total");
        const QString options = QStringLiteral("<i ListType=1 list name=First one correctseq=1><i ListType=0 list name=Second correctseq=0>");
        QTest::newRow("order counts") << "<Question type=\"6\"><Check Sequance=1><headingcorect=Mine><headingwrong=All>" + options
                                      << true << "Mine|All" << "*First one\r\nSecond\r\n" << 3;
        QTest::newRow("order free") << "<Question type=\"6\"><check sequance= 0 >" + options << false << "|"
                                    << "*First one\r\nSecond\r\n" << 2;
        QTest::newRow("no order mark") << "<Question type=\"6\">" + options << true << "|" << "*First one\r\nSecond\r\n" << 3;
        QTest::newRow("order value no number") << "<Question type=\"6\"><Check Sequance=yes>" + options << true << "|"
                                               << "*First one\r\nSecond\r\n" << 3;
        QTest::newRow("heading spelt with two r") << "<Question type=\"6\"><headingcorrect=Mine>" + options << true << "|"
                                                  << "*First one\r\nSecond\r\n" << 3;
        QTest::newRow("list type other than 1") << "<Question type=\"6\"><i ListType= 01 list name=a correctseq=1>" << true
                                                << "|" << "a\r\n" << 0;
        QTest::newRow("type 5 in other case is read as the tag list")
            << "<type=5><i ListType=1 list name=a correctseq=1>" << true << "|" << "*a\r\n" << 3;
    }
    void oldForm()
    {
        QFETCH(QString, text);
        QFETCH(bool, sorted);
        QFETCH(QString, headings);
        QFETCH(QString, listAll);
        QFETCH(int, total);
        clsSMChoose m;
        QVERIFY(m.parseOldXML(text, QString(), false, QString()));
        QCOMPARE(m.allowSort(), sorted);
        QCOMPARE(m.headingListCorrect() + QLatin1Char('|') + m.headingListAll(), headings);
        QCOMPARE(m.listAllString(), listAll);
        QCOMPARE(m.totalmarks, total);
    }

    void oldAnswers_data()
    {
        QTest::addColumn<QString>("answerText");
        QTest::addColumn<QStringList>("user");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("idsCorrect");
        QTest::newRow("pairs, item text ignoring case and stars")
            << "<list=1><item=SECOND><list=0><item=*first one><list=0><item=third>" << QStringList{"1"}
            << QStringList{"0", "2"} << ",1";
        QTest::newRow("item naming no option") << "<list=1><item=nothing><list=0><item=Third>" << QStringList{}
                                               << QStringList{"2", "0", "1"} << ",";
        QTest::newRow("answer XML") << "x <SMANS><list useranscorrect=\"2,0\" useransincorrect=\"1\"/></SMANS>"
                                    << QStringList{"2", "0"} << QStringList{"1"} << "";
    }
    void oldAnswers()
    {
        QFETCH(QString, answerText);
        QFETCH(QStringList, user);
        QFETCH(QStringList, left);
        QFETCH(QString, idsCorrect);
        clsSMChoose m;
        const QString text = QStringLiteral("<Question type=\"6\"><i ListType=1 list name=First one correctseq=1>"
                                            "<i ListType=0 list name=Second correctseq=0><i ListType=0 list name=Third correctseq=0>");
        if (answerText.contains(QLatin1String("SMANS")))
            answerText = answerText.mid(answerText.indexOf(QLatin1String("<SMANS")));
        QVERIFY(m.parseOldXML(text, answerText, false, QString()));
        QStringList got = ids(m.userCorrect());
        got.removeAll(QStringLiteral("-"));
        QCOMPARE(got, user);
        got = ids(m.userAll());
        got.removeAll(QStringLiteral("-"));
        if (user.isEmpty())
            std::sort(got.begin(), got.end(), [&left](const QString &a, const QString &b) {
                return left.indexOf(a) < left.indexOf(b);
            });
        QCOMPARE(got, left);
        QCOMPARE(m.idUserCorrect(), idsCorrect);
    }

    void oldAnswerMissingDrawsTheOptions()
    {
        clsSMChoose m;
        QVERIFY(m.parseOldXML(QStringLiteral("<Question type=\"6\"><i ListType=1 list name=a correctseq=1>"
                                             "<i ListType=0 list name=b correctseq=0>"),
                              QString(), false, QString()));
        QCOMPARE(ids(m.userCorrect()), QStringList{"-"});
        QStringList drawn = ids(m.userAll());
        drawn.sort();
        QCOMPARE(drawn, (QStringList{"0", "1"}));
    }

    void oldType5()
    {
        clsSMChoose m;
        QVERIFY(m.parseOldXML(QStringLiteral("<Type=5><i name=Link ><i name= Internet ><i name=Transport >"), QString(),
                              false, QString()));
        QCOMPARE(describe(m.items()), (QStringList{"0:*Link:1:1", "1:*Internet:1:2", "2:*Transport:1:3"}));
        QCOMPARE(m.totalmarks, 9);
        QVERIFY(m.allowSort());
        QVERIFY(!m.parseOldXML(QStringLiteral("<Type=5>"), QString(), false, QString()));
    }

    // An ordering question of the old type 5 shows the answer the user gave,
    // as every other form does; without one its options are drawn afresh.
    void oldType5Answer_data()
    {
        QTest::addColumn<QString>("answerText");
        QTest::addColumn<QStringList>("user");
        QTest::addColumn<QStringList>("left"); // empty: drawn afresh, in any order
        QTest::newRow("one option placed") << answer(QStringLiteral("0"), QStringLiteral("2,1,3")) << QStringList{"0"}
                                           << QStringList{"2", "1", "3"};
        QTest::newRow("two options placed") << answer(QStringLiteral("0,1"), QStringLiteral("3,2")) << QStringList{"0", "1"}
                                            << QStringList{"3", "2"};
        QTest::newRow("every option, in the user's order")
            << answer(QStringLiteral("3,0,1,2"), QString()) << QStringList{"3", "0", "1", "2"} << QStringList{};
        QTest::newRow("an option the answer misses joins the options")
            << answer(QStringLiteral("1"), QStringLiteral("0")) << QStringList{"1"} << QStringList{"0", "2", "3"};
        QTest::newRow("old answer pairs") << "<list=1><item=TRANSPORT><list=0><item=*link>" << QStringList{"2"}
                                          << QStringList{"0", "1", "3"};
        QTest::newRow("no answer") << QString() << QStringList{"-"} << QStringList{};
        QTest::newRow("an answer naming no option") << answer(QStringLiteral("7"), QString()) << QStringList{"-"}
                                                    << QStringList{};
    }
    void oldType5Answer()
    {
        QFETCH(QString, answerText);
        QFETCH(QStringList, user);
        QFETCH(QStringList, left);
        clsSMChoose m;
        QVERIFY(m.parseOldXML(QStringLiteral("<Type=5><i name=Link ><i name=Internet ><i name=Transport ><i name=Application >"),
                              answerText, false, QString()));
        QCOMPARE(m.totalmarks, 12);
        QCOMPARE(ids(m.userCorrect()), user);
        QStringList rest = ids(m.userAll());
        rest.removeAll(QStringLiteral("-"));
        if (left.isEmpty() && user == QStringList{"-"}) {
            // Drawn afresh: every option once.
            rest.sort();
            QCOMPARE(rest, (QStringList{"0", "1", "2", "3"}));
        } else {
            QCOMPARE(rest, left);
        }
    }

    void oldFormWithoutOptionsFails()
    {
        clsSMChoose m;
        QVERIFY(m.parseXML(question(kExample), answer(QStringLiteral("0"), QStringLiteral("1,2")), false, QString()));
        QVERIFY(!m.parseOldXML(QStringLiteral("<Question type=\"6\"><Check Sequance=1>"), QString(), false, QString()));
        QCOMPARE(describe(m.items()), QStringList{"-"});
        QCOMPARE(ids(m.userCorrect()), QStringList{"-"});
    }

    // ---- authoring --------------------------------------------------------------

    void authoringRoundTrip()
    {
        world.useShippedTemplates();
        clsSMChoose m;
        const QString xml = question(QStringLiteral("*a &amp; b\n\"quoted\"\n*&lt;c&gt;"),
                                     QStringLiteral(" allowsort=\"1\" headingcorrect=\"Mine &amp; yours\" headingall=\"It's all\""));
        QVERIFY(m.parseXML(xml, QString(), false, QString()));
        const QString written = m.createXML();
        clsSMChoose again;
        QVERIFY2(again.parseXML(written, QString(), false, QString()), qPrintable(written));
        QCOMPARE(describe(again.items()), describe(m.items()));
        QCOMPARE(again.headingListCorrect(), QStringLiteral("Mine & yours"));
        QCOMPARE(again.headingListAll(), QStringLiteral("It's all"));
        QVERIFY(again.allowSort());
        QCOMPARE(again.totalmarks, 6);
        QVERIFY(useProbe());
    }

    // An option is text on the authoring page too: written escaped, read back as the text the author sees.
    void authoringPageKeepsOptionsText()
    {
        clsSMChoose m;
        QVERIFY(m.parseXML(question(QStringLiteral("*&lt;img src=x onerror=&quot;go()&quot;&gt; &amp;amp;\nb")), QString(), false,
                           QString()));
        QCOMPARE(probe::page(m.createAuthoringScript()).value("listAllString"),
                 QStringLiteral("*&lt;img src=x onerror=&quot;go()&quot;&gt; &amp;amp;"));
        FakePage page;
        page.elements[QStringLiteral("listAll")].properties[QStringLiteral("innerText")] = QStringLiteral("*<b> & c\nd");
        page.elements[QStringLiteral("listAll")].properties[QStringLiteral("innerHTML")] = QStringLiteral("*&lt;b&gt; &amp; c<br>d");
        m.setDataFromHTML(page);
        QCOMPARE(m.listAllString(), QStringLiteral("*<b> & c\nd"));
    }

    void authoringTemplateValues()
    {
        clsSMChoose m;
        QVERIFY(m.parseXML(question(QStringLiteral("*a\nb")), QString(), false, QString()));
        probe::Line page = probe::page(m.createXML());
        QCOMPARE(page.value("seqNo"), QStringLiteral("0"));
        QCOMPARE(page.value("allowSort"), QStringLiteral("0"));
        QCOMPARE(page.value("isAllowSort"), QString());
        QVERIFY(m.parseXML(question(QStringLiteral("*a\nb"), QStringLiteral(" allowsort=\"1\"")), QString(), false, QString()));
        page = probe::page(m.createAuthoringScript());
        QCOMPARE(page.value("allowSort"), QStringLiteral("1"));
        QCOMPARE(page.value("listAllString"), QStringLiteral("*a"));
        QCOMPARE(page.value("isAllowSort"), QStringLiteral(" CHECKED "));
        QVERIFY(!m.insertItem(1, clsSMProperties()));
    }

    void authoringPageReadBack()
    {
        clsSMChoose m;
        QVERIFY(m.parseXML(question(QStringLiteral("*a\nb"), QStringLiteral(" headingall=\"Old\"")), QString(), false, QString()));
        FakePage page;
        page.elements[QStringLiteral("headingCorrect")].properties[QStringLiteral("value")] = QStringLiteral("Mine");
        page.elements[QStringLiteral("listAll")].properties[QStringLiteral("innerText")] = QStringLiteral("\n*x\ny\n");
        page.elements[QStringLiteral("allowSort")].properties[QStringLiteral("checked")] = true;
        m.setDataFromHTML(page);
        QCOMPARE(m.headingListCorrect(), QStringLiteral("Mine"));
        QCOMPARE(m.headingListAll(), QStringLiteral("Old")); // no such element on the page
        QCOMPARE(m.listAllString(), QStringLiteral("*x\ny"));
        QVERIFY(m.allowSort());
    }
};

QTEST_APPLESS_MAIN(TestChoose)
#include "tst_clssmchoose.moc"
