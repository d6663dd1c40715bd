// Hot spot: the question XML (the area on the root and its first child), the
// stored marker, the variables of the page, reading the marker from the page,
// the answer XML, the older tag form with its answers, and the authoring
// members.

#include "core/clsxml.h"
#include "modules/clssmhotspot.h"
#include "modulefixture.h"
#include "tests/common/fakepage.h"

#include <QtTest>

namespace {

// The names that page(), pictureAddress() and authoringPage() look up with p.value() all come from
// this list, so a test for a further page variable needs its name added here first.
const QStringList kPageVariables = {
    QStringLiteral("seqNo"),        QStringLiteral("bgImg"),          QStringLiteral("bgImgPath"),
    QStringLiteral("hotAreaLeft"),  QStringLiteral("hotAreaTop"),     QStringLiteral("hotAreaWidth"),
    QStringLiteral("hotAreaHeight"), QStringLiteral("hotAreaDisplay"), QStringLiteral("targetLeft"),
    QStringLiteral("targetTop"),    QStringLiteral("hotAreaID"),      QStringLiteral("targetID"),
    QStringLiteral("targetDisplay"), QStringLiteral("hotAreaText")};

// The root text lands directly behind type="4", so it has to bring its own leading blank, as in "
// left=\"1\"". An area may be empty, which gives a root without children.
QString question(const QString &area, const QString &root = QString())
{
    // Both texts go in with a single arg() call, so a percent sign with a digit inside the root
    // text is not mistaken for the place of the area.
    return QStringLiteral("<SMXML type=\"4\"%1>%2</SMXML>").arg(root, area);
}

// left,top,width,height|bgImg|bgImgPath|targetLeft,targetTop|areaText
QString state(const clsSMHotSpot &m)
{
    // Each arg() call fills the lowest numbered places still open, so the order of the calls must
    // follow the layout above. The area's text goes in last, where no later call can take
    // something like %1 in it for a place to fill. A picture name or folder with such a text would
    // be changed by the calls after it.
    return QStringLiteral("%1,%2,%3,%4|%5|%6|%7,%8|%9")
        .arg(m.hotAreaLeft())
        .arg(m.hotAreaTop())
        .arg(m.hotAreaWidth())
        .arg(m.hotAreaHeight())
        .arg(m.bgImg, m.bgImgPath)
        .arg(m.targetLeft())
        .arg(m.targetTop())
        .arg(m.areaText);
}

} // namespace

// Qt Test runs the private slots in the order they are declared and feeds each test from the
// function of the same name ending in _data. The world is shared by all tests, and so is the
// choice of templates: a test that switches them changes what later tests see, so moving a test
// can matter. The objects under test are made anew in each test or row.
class TestHotSpot : public QObject
{
    Q_OBJECT

    ModuleWorld world;

    // Gives back success instead of checking it here, because a failed QVERIFY only leaves the
    // function it stands in. The callers wrap it in their own QVERIFY.
    bool useProbe()
    {
        // The last argument names the two calls, both without arguments, that page() later
        // searches for to learn which mode a page was made for.
        return probe::use(world, {QStringLiteral("hotspot.html"), QStringLiteral("hotSpotAuthoringScript.html")},
                          kPageVariables, {{QStringLiteral("testMode"), {}}, {QStringLiteral("reviewMode"), {}}});
    }

private slots:
    void initTestCase()
    {
        // If a check fails in here, Qt Test runs none of the tests, so they need not check the
        // world again.
        QVERIFY(world.setUp());
        QVERIFY(useProbe());
    }
    void cleanupTestCase() { world.tearDown(); }

    void parse_data()
    {
        // The expected text has the form state() builds: the four numbers of the area, the
        // picture, its folder, the marker and the area's text.
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the area on the first child")
            << question(QStringLiteral("<area left=\"10\" top=\"20\" width=\"30\" height=\"40\" value=\"Port\" "
                                       "bgimg=\"a.svg\" path=\"pics/\"/>"))
            << "10,20,30,40|a.svg|pics/|0,0|Port";
        QTest::newRow("names in any case, the element's name not read")
            << question(QStringLiteral("<whatever LEFT=\"1\" Top=\"2\" WIDTH=\"3\" hEiGhT=\"4\" BgImg=\"b.png\"/>"))
            << "1,2,3,4|b.png||0,0|";
        // The attributes of the root are taken first and the child's laid over them: left goes
        // from 1 to 7, while top=2 and the picture stay because the child does not name them.
        QTest::newRow("the root's attributes, the child's winning")
            << question(QStringLiteral("<a left=\"7\"/>"), QStringLiteral(" left=\"1\" top=\"2\" bgimg=\"r.png\""))
            << "7,2,0,0|r.png||0,0|";
        QTest::newRow("a root without children gives nothing, not even its own")
            << question(QString(), QStringLiteral(" left=\"1\" bgimg=\"r.png\"")) << "0,0,0,0|||0,0|";
        // The second element's left=9 and top=9 must not show up, not even top, which the first
        // element leaves open.
        QTest::newRow("only the first child") << question(QStringLiteral("<a left=\"1\"/><b left=\"9\" top=\"9\"/>"))
                                              << "1,0,0,0|||0,0|";
        // A half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The
        // exponent form 1e2 is accepted as 100, and a negative width is kept at this stage.
        QTest::newRow("halves to even") << question(QStringLiteral("<a left=\"2.5\" top=\"3.5\" width=\"-2.5\" height=\"1e2\"/>"))
                                        << "2,4,-2,100|||0,0|";
        // 40000 is above 32767, the largest signed 16-bit value, and becomes 0 just like text that
        // is no number. It is neither cut to the limit nor wrapped to a negative value.
        QTest::newRow("numbers that are none or do not fit 16 bits")
            << question(QStringLiteral("<a left=\"abc\" top=\"40000\" width=\"\" height=\"nan\"/>")) << "0,0,0,0|||0,0|";
        QTest::newRow("a marker in the question") << question(QStringLiteral("<a targetleft=\"5\" TargetTop=\"6\"/>"))
                                                  << "0,0,0,0|||5,6|";
        QTest::newRow("other attributes ignored") << question(QStringLiteral("<a onclick=\"x()\" id=\"q\"/>"))
                                                  << "0,0,0,0|||0,0|";
        QTest::newRow("no SMXML element") << QStringLiteral("<Q><a left=\"1\"/></Q>") << "0,0,0,0|||0,0|";
    }
    void parse()
    {
        QFETCH(QString, xml);
        QFETCH(QString, expected);
        clsSMHotSpot m;
        // Loading counts as a success even for the row without an SMXML element; the values simply
        // stay at zero. Only text that cannot be loaded makes it fail, see
        // failedLoadKeepsNothing().
        QVERIFY(m.parseXML(xml, QString(), false, QString()));
        QCOMPARE(state(m), expected);
        QCOMPARE(m.totalmarks, 1);
    }

    void pictureFromThePackage()
    {
        clsSMHotSpot m;
        // With the package flag set, the folder passed in replaces the author's path. The same
        // object is loaded again below without a path, so the empty result also shows that the
        // folder of the first load is gone.
        QVERIFY(m.parseXML(question(QStringLiteral("<a bgimg=\"a.svg\" path=\"C:\\author\\\"/>")), QString(), true,
                           QStringLiteral("/pack/")));
        QCOMPARE(m.bgImgPath, QStringLiteral("/pack/"));
        // Without a path the picture's folder stays empty.
        QVERIFY(m.parseXML(question(QStringLiteral("<a bgimg=\"a.svg\"/>")), QString(), true, QStringLiteral("/pack/")));
        QCOMPARE(m.bgImgPath, QString());
    }

    // Every question starts afresh, except the area's text, which only the
    // authoring templates read.
    void nextQuestionStartsAfresh()
    {
        clsSMHotSpot m;
        // The first load fills the area, the picture and the marker, so that whatever the second
        // load fails to clear would show in the comparison.
        QVERIFY(m.parseXML(question(QStringLiteral("<a left=\"10\" value=\"Kept\" bgimg=\"a.svg\"/>")),
                           QStringLiteral("<SMANS><t targetleft=\"3\" targettop=\"4\"/></SMANS>"), false, QString()));
        QVERIFY(m.parseXML(question(QStringLiteral("<a top=\"5\"/>")), QString(), false, QString()));
        // Only top comes from the second question. The marker is back at 0,0 because no answer was
        // passed with it.
        QCOMPARE(state(m), QStringLiteral("0,5,0,0|||0,0|Kept"));
    }

    void failedLoadKeepsNothing()
    {
        clsSMHotSpot m;
        // Area, picture and marker are all set before the failing load; otherwise the zeros below
        // would prove nothing.
        QVERIFY(m.parseXML(question(QStringLiteral("<a left=\"10\" top=\"10\" bgimg=\"a.svg\"/>")),
                           QStringLiteral("<SMANS><t targetleft=\"30\" targettop=\"40\"/></SMANS>"), false, QString()));
        // The text breaks off inside a tag, so it cannot be loaded. The call reports this with
        // false and leaves the reason in errorText.
        QVERIFY(!m.parseXML(QStringLiteral("<SMXML type=\"4\"><a"), QString(), false, QString()));
        QVERIFY(m.errorText.startsWith(QStringLiteral("Your XML Document failed to load")));
        QCOMPARE(state(m), QStringLiteral("0,0,0,0|||0,0|"));
        // With the marker back at 0,0 there is no answer to write, so the answer of the question
        // before cannot be stored for the failed one.
        QVERIFY(m.createUserAnsXML().isEmpty());
    }

    void storedMarker_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expected");
        // Attribute names are matched in any case, as in the question. The second child is passed
        // over, so its 9 does not replace 120.
        QTest::newRow("the first child of SMANS") << "<SMANS><t targetleft=\"120\" TARGETTOP=\"61\"/><t targetleft=\"9\"/></SMANS>"
                                                  << "5,5,30,30|||120,61|";
        // Same rule as for the area: 10.5 goes down to 10 and 11.5 up to 12, the even neighbours.
        QTest::newRow("rounded") << "<SMANS><t targetleft=\"10.5\" targettop=\"11.5\"/></SMANS>" << "5,5,30,30|||10,12|";
        // A stored answer never moves the area or changes the picture.
        QTest::newRow("only the marker is read") << "<SMANS><t left=\"99\" bgimg=\"x.png\" targetleft=\"1\"/></SMANS>"
                                                 << "5,5,30,30|||1,0|";
        QTest::newRow("empty") << "" << "5,5,30,30|||0,0|";
        // A broken answer does not make the question fail: storedMarker() still expects true from
        // parseXML(), with the area intact and the marker at 0,0.
        QTest::newRow("does not load") << "<SMANS><t targetleft=\"1\"" << "5,5,30,30|||0,0|";
        QTest::newRow("no SMANS") << "<X><t targetleft=\"1\"/></X>" << "5,5,30,30|||0,0|";
        QTest::newRow("no child") << "<SMANS/>" << "5,5,30,30|||0,0|";
    }
    void storedMarker()
    {
        QFETCH(QString, answer);
        QFETCH(QString, expected);
        clsSMHotSpot m;
        // The area is the same in all rows, so 5,5,30,30 in each expected text shows that the
        // answer left it alone.
        QVERIFY(m.parseXML(question(QStringLiteral("<a left=\"5\" top=\"5\" width=\"30\" height=\"30\"/>")), answer, false,
                           QString()));
        QCOMPARE(state(m), expected);
    }

    void page_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("review");
        QTest::addColumn<QString>("expected"); // left,top,width,height|area display|target left,top|target display|mode
        // The limits apply when the page is made: left -5 becomes 0 and width 10 becomes 20, while
        // top 10 and height 300 pass unchanged. parse_data() shows that loading itself keeps
        // negative numbers.
        QTest::newRow("area kept on the picture and at least 20 by 20")
            << "<a left=\"-5\" top=\"10\" width=\"10\" height=\"300\"/>" << "" << false << "0,10,20,300|none|0,0|none|testMode";
        QTest::newRow("a marker never placed is hidden")
            << "<a left=\"50\" top=\"60\" width=\"40\" height=\"30\"/>" << "" << false << "50,60,40,30|none|0,0|none|testMode";
        // A display of none hides an element and an empty one shows it. One coordinate other than
        // 0 is enough for the marker to be shown, while the area stays hidden outside review.
        QTest::newRow("a marker at left 0, top 1 counts as placed")
            << "<a left=\"50\" top=\"60\" width=\"40\" height=\"30\"/>" << "<SMANS><t targetleft=\"0\" targettop=\"1\"/></SMANS>"
            << false << "50,60,40,30|none|0,1||testMode";
        QTest::newRow("review shows the area and the marker")
            << "<a left=\"50\" top=\"60\" width=\"40\" height=\"30\"/>" << "<SMANS><t targetleft=\"70\" targettop=\"75\"/></SMANS>"
            << true << "50,60,40,30||70,75||reviewMode";
        // In review the marker is shown even at 0,0, where the test page would hide it.
        QTest::newRow("review shows them whatever the marker")
            << "<a left=\"50\" top=\"60\" width=\"40\" height=\"30\"/>" << "" << true << "50,60,40,30||0,0||reviewMode";
    }
    void page()
    {
        QFETCH(QString, area);
        QFETCH(QString, answer);
        QFETCH(bool, review);
        QFETCH(QString, expected);
        clsSMHotSpot m;
        QVERIFY(m.parseXML(question(area), answer, false, QString()));
        // The 2 is expected back as seqNo further down. It differs from the 0 before it, so mixing
        // up the two arguments would be noticed.
        const QString html = m.createHTML(review, 0, 2);
        const probe::Line p = probe::page(html);
        // A page that calls neither mode would be taken for review here. The count below closes
        // that gap by asking for exactly one call of the two together.
        const QString mode = probe::lines(html, QStringLiteral("testMode")).isEmpty() ? QStringLiteral("reviewMode")
                                                                                     : QStringLiteral("testMode");
        QCOMPARE(QStringLiteral("%1,%2,%3,%4|%5|%6,%7|%8|%9")
                     .arg(p.value("hotAreaLeft"), p.value("hotAreaTop"), p.value("hotAreaWidth"), p.value("hotAreaHeight"),
                          p.value("hotAreaDisplay"), p.value("targetLeft"), p.value("targetTop"), p.value("targetDisplay"),
                          mode),
                 expected);
        QCOMPARE(probe::lines(html, QStringLiteral("reviewMode")).size() + probe::lines(html, QStringLiteral("testMode")).size(), 1);
        QCOMPARE(p.value("hotAreaID"), QStringLiteral("0"));
        QCOMPARE(p.value("targetID"), QString());
        QCOMPARE(p.value("seqNo"), QStringLiteral("2"));
    }

    void pictureAddress_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // The blank is encoded as %20 but the slashes are left as they are, so the folder still
        // works as an address.
        QTest::newRow("package folder") << "/pack/my pics/" << "/pack/my%20pics/";
        // The colon of the drive must not be encoded, and the slash missing at the end is added so
        // that the file name can follow directly.
        QTest::newRow("a drive is kept") << "C:/pics" << "C:/pics/";
        // The slash is joined to QM_PROGRAM_DIR by the compiler, which works only while the macro
        // is a string literal.
        QTest::newRow("no folder: the program folder") << "" << QString::fromLatin1(QM_PROGRAM_DIR "/");
    }
    void pictureAddress()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        clsSMHotSpot m;
        QVERIFY(m.parseXML(question(QStringLiteral("<a/>")), QString(), false, QString()));
        // The picture is set after loading because parseXML() clears it. A quote could end the
        // script string it stands in and a # would start the fragment of an address, so they must
        // arrive as %22 and %23.
        m.setBackground(QStringLiteral("a\"b#.svg"), path);
        const probe::Line p = probe::page(m.createHTML(true, 0, 0));
        QCOMPARE(p.value("bgImgPath"), expected);
        QCOMPARE(p.value("bgImg"), QStringLiteral("a%22b%23.svg"));
    }

    void readingThePage()
    {
        clsSMHotSpot m;
        QVERIFY(m.parseXML(question(QStringLiteral("<a left=\"5\"/>")), QStringLiteral("<SMANS><t targetleft=\"7\" targettop=\"8\"/></SMANS>"),
                           false, QString()));
        FakePage page;
        // The marker is looked up by the id target0, and its place comes from pixelLeft and
        // pixelTop of its style. The new values differ from the stored 7 and 8, so an unread page
        // would be noticed.
        page.elements[QStringLiteral("target0")].style = {{QStringLiteral("pixelLeft"), 140}, {QStringLiteral("pixelTop"), 62}};
        m.setUserAnsData(page);
        QCOMPARE(m.targetLeft(), qint16(140));
        QCOMPARE(m.targetTop(), qint16(62));
        // Shown again from the stored answer, the marker is where it was left.
        const QString stored = m.createUserAnsXML();
        clsXML check;
        // loadXML() gives back an empty text on success, so the stored answer has to be XML that
        // loads by itself.
        QVERIFY2(check.loadXML(stored, false).isEmpty(), qPrintable(stored));
        clsSMHotSpot again;
        QVERIFY(again.parseXML(question(QStringLiteral("<a left=\"5\"/>")), stored, false, QString()));
        QCOMPARE(again.targetLeft(), qint16(140));
        QCOMPARE(again.targetTop(), qint16(62));

        // A page without the marker, or one whose place is no number, leaves it as it was.
        FakePage none;
        m.setUserAnsData(none);
        QCOMPARE(m.targetLeft(), qint16(140));
        FakePage odd;
        // The text is no number and 99999 does not fit 16 bits. Here a bad value keeps the old
        // place, 140,62, whereas in the question's XML it would become 0.
        odd.elements[QStringLiteral("target0")].style = {{QStringLiteral("pixelLeft"), QStringLiteral("far")},
                                                         {QStringLiteral("pixelTop"), 99999}};
        m.setUserAnsData(odd);
        QCOMPARE(m.targetLeft(), qint16(140));
        QCOMPARE(m.targetTop(), qint16(62));
    }

    // A marker at 0, 0 is one never placed (or taken off): no answer to store.
    void answerOnlyForAPlacedMarker_data()
    {
        QTest::addColumn<QVariant>("left");
        QTest::addColumn<QVariant>("top");
        QTest::addColumn<QString>("stored");
        // Invalid variants stand for a page without the marker element; a marker taken off is
        // there with both coordinates 0. Both must end in an empty answer.
        QTest::newRow("never placed") << QVariant() << QVariant() << "";
        QTest::newRow("taken off") << QVariant(0) << QVariant(0) << "";
        QTest::newRow("at the top edge") << QVariant(0) << QVariant(1) << "targetleft=\"0\" targettop=\"1\"";
        QTest::newRow("on the picture") << QVariant(140) << QVariant(62) << "targetleft=\"140\" targettop=\"62\"";
    }
    void answerOnlyForAPlacedMarker()
    {
        QFETCH(QVariant, left);
        QFETCH(QVariant, top);
        QFETCH(QString, stored);
        // The answer's exact text is checked here, so the shipped templates are used. They stay in
        // use for the tests that follow until authoringRoundTrip() brings the probe back.
        world.useShippedTemplates();
        clsSMHotSpot m;
        QVERIFY(m.parseXML(question(QStringLiteral("<a left=\"5\"/>")), QString(), false, QString()));
        FakePage page;
        if (left.isValid())
            page.elements[QStringLiteral("target0")].style = {{QStringLiteral("pixelLeft"), left}, {QStringLiteral("pixelTop"), top}};
        m.setUserAnsData(page);
        const QString answer = m.createUserAnsXML();
        // Without a marker the answer must be wholly empty. Otherwise only the two attributes are
        // looked for, so the rest of the template's text may change without breaking the test.
        if (stored.isEmpty())
            QCOMPARE(answer, QString());
        else
            QVERIFY2(answer.contains(stored), qPrintable(answer));
    }

    void oldForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("usePackage");
        QTest::addColumn<QString>("expected");
        // Old sizes are scaled down: the height is divided by 4, so 80 gives 20, and a width of
        // 91.4 gives 20 as well. X=457 and Y=404 both give 100.
        QTest::newRow("the old units") << "<Type=4><BackPic=a.svg><X=457><Y=404><Height=80><Width=91.4>" << "" << false
                                       << "100,100,20,20|a.svg||0,0|";
        // The tag names are in small letters here and must be found all the same. A y of 406 ends
        // at 100, the same as 404 above.
        QTest::newRow("y halves to even") << "<x=0><y=406><height=0><width=0>" << "" << false << "0,100,0,0|||0,0|";
        // BackPath holds the whole file name, so it is cut behind the last backslash:
        // C:\Author\a.svg leaves C:\Author\.
        QTest::newRow("the folder without the file name")
            << "<BackPic=a.svg><BackPath=C:\\Author\\a.svg>" << "" << false << "0,0,0,0|a.svg|C:\\Author\\|0,0|";
        QTest::newRow("the package folder instead") << "<BackPic=a.svg><BackPath=C:\\Author\\a.svg>" << "" << true
                                                    << "0,0,0,0|a.svg|/pack/|0,0|";
        // Text and an empty value give 0, and so does a width of 1e9. The height of 20 beside them
        // is still read and gives 5, so one bad tag does not spoil the others.
        QTest::newRow("values that are no numbers") << "<X=left><Y=><Height=20><Width=1e9>" << "" << false << "0,0,0,5|||0,0|";
        // An old answer uses the same X and Y tags as the question but is converted differently:
        // X=120 stays 120 and Y=50 becomes 61.
        QTest::newRow("an old answer") << "<X=0><Height=80>" << "<X=120><Y=50>" << false << "0,0,0,20|||120,61|";
        // Once the answer contains SMANS, the old tags next to it no longer count: the marker is
        // 3,4 and not 120,61.
        QTest::newRow("an answer with SMANS is read as one")
            << "<X=0><Height=80>" << "<X=120><Y=50><SMANS><t targetleft=\"3\" targettop=\"4\"/></SMANS>" << false
            << "0,0,0,20|||3,4|";
    }
    void oldForm()
    {
        QFETCH(QString, text);
        QFETCH(QString, answer);
        QFETCH(bool, usePackage);
        QFETCH(QString, expected);
        clsSMHotSpot m;
        // A question in the newer form comes first, with 9 in the area and the marker. Rows that
        // expect 0 there show that parseOldXML() clears what was loaded before.
        QVERIFY(m.parseXML(question(QStringLiteral("<a left=\"9\" top=\"9\" targetleft=\"9\"/>")), QString(), false, QString()));
        // The package folder is passed in every row, so the flag alone decides whether it replaces
        // the author's folder.
        QVERIFY(m.parseOldXML(text, answer, usePackage, QStringLiteral("/pack/")));
        QCOMPARE(state(m), expected);
    }

    // A text with none of the old tags is no hot-spot question: nothing of the one before stays.
    void oldFormWithoutTags()
    {
        clsSMHotSpot m;
        QVERIFY(m.parseXML(question(QStringLiteral("<a left=\"9\" bgimg=\"a.svg\"/>")), QString(), false, QString()));
        // Type by itself does not count as one of the old tags, so the call gives false.
        QVERIFY(!m.parseOldXML(QStringLiteral("<Type=4>"), QString(), false, QString()));
        QCOMPARE(state(m), QStringLiteral("0,0,0,0|||0,0|"));
    }

    void authoringRoundTrip()
    {
        world.useShippedTemplates();
        clsSMHotSpot m;
        // The text and the picture's name contain an ampersand, quotes, angle brackets and an
        // apostrophe. createXML() has to escape them again, or the second load would fail or give
        // different values.
        QVERIFY(m.parseXML(question(QStringLiteral("<a left=\"12\" top=\"34\" width=\"56\" height=\"78\" "
                                                   "value=\"Port &amp; &quot;plug&quot; &lt;1&gt;\" bgimg=\"it&apos;s.svg\" "
                                                   "path=\"pics/\"/>")),
                           QString(), false, QString()));
        const QString xml = m.createXML();
        clsSMHotSpot again;
        QVERIFY2(again.parseXML(xml, QString(), false, QString()), qPrintable(xml));
        QCOMPARE(state(again), state(m));
        // authoringPage() reads its values through the probe, so the probe templates must be back
        // before it runs. A check that fails further up leaves the test before this step.
        QVERIFY(useProbe());
    }

    void authoringPage()
    {
        clsSMHotSpot m;
        // The angle brackets stand unescaped in the attribute, and the loader must accept them.
        QVERIFY(m.parseXML(question(QStringLiteral("<a left=\"-3\" top=\"4\" width=\"5\" height=\"6\" value=\"<b>A</b>\"/>")),
                           QString(), false, QString()));
        m.setBackground(QStringLiteral("p.svg"), QStringLiteral("/pack/"));
        const probe::Line p = probe::page(m.createAuthoringScript());
        // The area as given (not kept on the picture), its text as it is, the picture's address.
        QCOMPARE(p.value("hotAreaLeft") + QLatin1Char(',') + p.value("hotAreaWidth"), QStringLiteral("-3,5"));
        QCOMPARE(p.value("hotAreaText"), QStringLiteral("<b>A</b>"));
        QCOMPARE(p.value("bgImgPath") + p.value("bgImg"), QStringLiteral("/pack/p.svg"));

        FakePage page;
        // Reading the page back applies the limits that the authoring page itself does not: left
        // -8 becomes 0 and height 10 becomes 20, while top 40 and width 90 stay. The area's text
        // is taken from innerHTML.
        page.elements[QStringLiteral("area")].style = {{QStringLiteral("pixelTop"), 40},
                                                       {QStringLiteral("pixelLeft"), -8},
                                                       {QStringLiteral("pixelHeight"), 10},
                                                       {QStringLiteral("pixelWidth"), 90}};
        page.elements[QStringLiteral("area")].properties = {{QStringLiteral("innerHTML"), QStringLiteral("New text")}};
        QCOMPARE(m.setDataFromHTML(page), QVariant(true));
        QCOMPARE(state(m), QStringLiteral("0,40,90,20|p.svg|/pack/|0,0|New text"));
        // A page without the area changes nothing.
        FakePage none;
        // The result is true here as well, so a caller cannot tell from it whether the area was
        // found.
        QCOMPARE(m.setDataFromHTML(none), QVariant(true));
        QCOMPARE(state(m), QStringLiteral("0,40,90,20|p.svg|/pack/|0,0|New text"));
    }

    void pictureAndItems()
    {
        clsSMHotSpot m;
        // An object without a picture asks for one, and setBackground() alone is enough to end
        // that; no question has to be loaded.
        QVERIFY(m.isBgImageRequired());
        // Inserting an item is refused with false.
        QVERIFY(!m.insertItem(1, clsSMProperties()));
        m.setBackground(QStringLiteral("p.svg"), QStringLiteral("/pics"));
        QVERIFY(!m.isBgImageRequired());
        // The folder was given without a slash at the end, so one is put between it and the file
        // name.
        QCOMPARE(m.getImgList(), QStringList{QStringLiteral("/pics/p.svg")});
    }
};

// Makes a main() that creates no application object, so nothing tested here may depend on one. The
// class is declared in a .cpp file, which is why the moc output has to be included after it.
QTEST_APPLESS_MAIN(TestHotSpot)
#include "tst_clssmhotspot.moc"
