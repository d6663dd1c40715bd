// The case-study and exhibit viewer on the demo package: the Exhibit command
// of each kind of case study and of an exhibit alone, the tabs and the
// sub-section buttons, the package's pictures, the viewer closing when the
// test moves on, and exhibit names that must not be looked up.

#include "tests/testing/testingworld.h"

#include "core/clsregistry.h"
#include "testing/case_study.h"

#include <QFrame>
#include <QRadioButton>
#include <QTabBar>

using namespace testing_world;

namespace {

QStringList tabCaptions(const Case_study *viewer)
{
    QStringList captions;
    for (int i = 0; i < viewer->TabStrip1->count(); ++i)
        captions << viewer->TabStrip1->tabText(i);
    return captions;
}

QStringList optionCaptions(const Case_study *viewer)
{
    QStringList captions;
    for (const QRadioButton *button : viewer->op)
        captions << button->text();
    return captions;
}

// The text the viewer's page shows.
QString shownText(Case_study *viewer)
{
    return viewer->wb1->eval(QStringLiteral("document.querySelector('.case-text').innerText")).toString();
}

// True once every picture of the viewer's page has loaded with a size.
bool picturesLoaded(Case_study *viewer)
{
    return viewer->wb1
        ->eval(QStringLiteral("(function(){var i=document.querySelectorAll('.case-text img');if(!i.length)return false;"
                              "for(var k=0;k<i.length;k++)if(!i[k].complete||!i[k].naturalWidth)return false;"
                              "return true;})()"))
        .toBool();
}

int pictureCount(Case_study *viewer)
{
    return viewer->wb1->eval(QStringLiteral("document.querySelectorAll('.case-text img').length")).toInt();
}

// The headings of the viewer's page text, each as its level and its text
// ("2 Overview"), and whether each is one on the screen (drawn, with text).
QStringList headings(Case_study *viewer)
{
    return viewer->wb1
        ->eval(QStringLiteral("Array.prototype.map.call(document.querySelectorAll('.case-text h1, .case-text h2, "
                              ".case-text h3, .case-text h4'),function(h){var r=h.getBoundingClientRect();"
                              "return h.tagName.charAt(1)+' '+h.textContent+(r.height>0?'':' (not shown)');})"))
        .toStringList();
}

} // namespace

class tst_Exhibit : public QObject
{
    Q_OBJECT

    World world;


private Q_SLOTS:
    void initTestCase() { QVERIFY(world.prepare()); }
    void init() { world.setUp(); }
    void cleanup() { world.tearDown(); }

    // Every kind of case study of the demo, and an exhibit alone.
    void eachKind_data()
    {
        QTest::addColumn<qint32>("qid");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<int>("pictures"); // on the whole view (or the exhibit alone)
        QTest::newRow("short-form tabs (kind 0)")
            << 1046 << "Case Study: Harborview Clinic branch office"
            << QStringList{"&All", "Background", "Requirements", "Floor plan"} << 1;
        QTest::newRow("tagged tabs (kind 84)")
            << 1049 << "Case Study: Northwind Freight warehouse wireless"
            << QStringList{"&All", "Overview", "Site survey", "Security policy"} << 0;
        QTest::newRow("tagged tabs and an exhibit")
            << 1050 << "Case Study: Northwind Freight warehouse wireless"
            << QStringList{"&All", "Overview", "Site survey", "Security policy", "&Exhibit"} << 0;
        QTest::newRow("plain text (kind null)") << 1051 << "Case Study: Lakeside Library network refresh"
                                                << QStringList{"&All"} << 0;
        QTest::newRow("scenario (kind 1)") << 1053 << "Branch router outage"
                                           << QStringList{"&All", "Ticket", "Router log"} << 0;
        QTest::newRow("shared exhibit (kind 95)") << 1054 << "Campus core topology" << QStringList{"&All"} << 1;
        QTest::newRow("exhibit alone") << 1004 << "Exhibit" << QStringList{"&Exhibit"} << 1;
    }
    void eachKind()
    {
        QFETCH(qint32, qid);
        QFETCH(QString, caption);
        QFETCH(QStringList, tabs);
        QFETCH(int, pictures);
        auto w = world.start();
        QVERIFY(openOn(w.get(), {qid}));
        QVERIFY(gclsMenu().ismenuenable(QStringLiteral("m_exhibit")));
        QVERIFY(w->menus().button(QStringLiteral("exhibit"))->isEnabled());
        w->runMenuCommand(QStringLiteral("m_exhibit"));
        Case_study *viewer = caseStudyWindow(w.get());
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->windowTitle(), caption);
        const bool alone = caption == QLatin1String("Exhibit");
        QCOMPARE(viewer->TabStrip1->isVisible(), !alone);
        QCOMPARE(viewer->Frame1->isVisible(), !alone);
        QCOMPARE(tabCaptions(viewer), tabs);
        QCOMPARE(pictureCount(viewer), pictures);
        if (pictures > 0)
            QTRY_VERIFY(picturesLoaded(viewer));
        const QString code = gclsPaper().Drillpack_Code;
        QCOMPARE(viewer->wb1->title(), alone ? code + QStringLiteral(" - Exhibit")
                                             : code + QStringLiteral(" - ") + gclsSession().CaseStudy.csTypeDesc
                                                   + QStringLiteral(": ") + gclsSession().CaseStudy.csTitle);
        if (!alone) {
            // The whole case study: every part of it, never sub-sections.
            QCOMPARE(viewer->TabStrip1->currentIndex(), 0);
            QCOMPARE(optionCaptions(viewer), QStringList{"All"});
            QVERIFY(!viewer->op[0]->isEnabled());
        }
    }

    void tabsAndSections()
    {
        auto w = world.start();
        QVERIFY(openOn(w.get(), {1046}));
        w->m_exhibit_Click();
        Case_study *viewer = caseStudyWindow(w.get());
        QVERIFY(viewer);
        QVERIFY(shownText(viewer).contains(QStringLiteral("second site")));
        QVERIFY(shownText(viewer).contains(QStringLiteral("10.50.8.0/24")));

        // A tab without sub-sections: its own text, "All" chosen and disabled.
        viewer->TabStrip1->setCurrentIndex(1);
        QCOMPARE(optionCaptions(viewer), QStringList{"All"});
        QVERIFY(!viewer->op[0]->isEnabled());
        QVERIFY(viewer->op[0]->isChecked());
        QVERIFY(shownText(viewer).contains(QStringLiteral("site-to-site VPN")));
        QVERIFY(!shownText(viewer).contains(QStringLiteral("second site")));

        // A tab with three: "All" enabled with the whole tab, each button its part.
        viewer->TabStrip1->setCurrentIndex(2);
        QCOMPARE(optionCaptions(viewer), (QStringList{"All", "Network", "Devices", "Services"}));
        QVERIFY(viewer->op[0]->isEnabled());
        QVERIFY(shownText(viewer).contains(QStringLiteral("10.50.8.0/24")));
        QVERIFY(shownText(viewer).contains(QStringLiteral("One branch router")));
        QTest::mouseClick(viewer->op[2], Qt::LeftButton, Qt::NoModifier, QPoint(8, viewer->op[2]->height() / 2));
        QVERIFY(viewer->op[2]->isChecked());
        QVERIFY(shownText(viewer).contains(QStringLiteral("One branch router")));
        QVERIFY(!shownText(viewer).contains(QStringLiteral("10.50.8.0/24")));
        // One row: all four buttons side by side.
        for (int i = 1; i < viewer->op.size(); ++i) {
            QCOMPARE(viewer->op[i]->y(), viewer->op[0]->y());
            QVERIFY(viewer->op[i]->x() > viewer->op[i - 1]->x());
        }

        // The picture of the package folder in the case study's own text.
        viewer->TabStrip1->setCurrentIndex(3);
        QCOMPARE(pictureCount(viewer), 1);
        QTRY_VERIFY(picturesLoaded(viewer));
    }

    void taggedSectionsAndExhibitTab()
    {
        auto w = world.start();
        QVERIFY(openOn(w.get(), {1050}));
        w->m_exhibit_Click();
        Case_study *viewer = caseStudyWindow(w.get());
        QVERIFY(viewer);
        viewer->TabStrip1->setCurrentIndex(2);
        // Captions in single quotes, double quotes and none.
        QCOMPARE(optionCaptions(viewer), (QStringList{"All", "Coverage", "Interference", "Scanners"}));
        QTest::mouseClick(viewer->op[3], Qt::LeftButton, Qt::NoModifier, QPoint(8, viewer->op[3]->height() / 2));
        QVERIFY(shownText(viewer).contains(QStringLiteral("802.11n")));
        QVERIFY(!shownText(viewer).contains(QStringLiteral("aisles 7 to 9")));
        viewer->TabStrip1->setCurrentIndex(4);
        QCOMPARE(optionCaptions(viewer), QStringList{"All"});
        QCOMPARE(pictureCount(viewer), 1);
        QTRY_VERIFY(picturesLoaded(viewer));
        QVERIFY(viewer->wb1->documentText().contains(QStringLiteral("wifi_channels.png")));
        // The program's own picture element, as the program wrote it.
        QCOMPARE(
            viewer->wb1->eval(QStringLiteral("document.querySelectorAll('.case-text img.exhibit').length")).toInt(), 1);
    }

    // The captions of both forms are the page's own headings, text that a
    // screen reader reads as headings: every tab's and section's in the
    // whole case study, a tab's sections in the tab's "All"; a section
    // alone shows its text only.
    void captionsAreHeadings_data()
    {
        QTest::addColumn<qint32>("qid");
        QTest::addColumn<QStringList>("all");         // the whole case study's headings
        QTest::addColumn<QStringList>("inOrder");     // captions, each before a text of its part
        QTest::addColumn<QStringList>("tabHeadings"); // those of tab 2 ("All" of it)
        QTest::addColumn<QString>("firstSection");    // a text of that tab's first section
        QTest::newRow("short form")
            << 1046
            << QStringList{"2 Background", "2 Requirements", "3 Network", "3 Devices", "3 Services", "2 Floor plan"}
            << QStringList{"Background", "site-to-site VPN", "Network", "10.50.8.0/24", "Services", "every lease"}
            << QStringList{"3 Network", "3 Devices", "3 Services"} << "10.50.8.0/24";
        QTest::newRow("tagged form")
            << 1049
            << QStringList{"2 Overview", "2 Site survey", "3 Coverage", "3 Interference", "3 Scanners",
                           "2 Security policy"}
            << QStringList{"Coverage", "aisles 7 to 9", "Scanners", "802.11n"}
            << QStringList{"3 Coverage", "3 Interference", "3 Scanners"} << "aisles 7 to 9";
    }
    void captionsAreHeadings()
    {
        QFETCH(qint32, qid);
        QFETCH(QStringList, all);
        QFETCH(QStringList, inOrder);
        QFETCH(QStringList, tabHeadings);
        QFETCH(QString, firstSection);
        auto w = world.start();
        QVERIFY(openOn(w.get(), {qid}));
        w->m_exhibit_Click();
        Case_study *viewer = caseStudyWindow(w.get());
        QVERIFY(viewer);
        QVERIFY(viewer->wb1->waitReady(20000));
        QCOMPARE(headings(viewer), all);
        // Each heading stands before its own text.
        const QString whole = shownText(viewer);
        qsizetype at = 0;
        for (const QString &text : inOrder) {
            const qsizetype next = whole.indexOf(text, at);
            QVERIFY2(next >= at, qPrintable(text));
            at = next;
        }
        viewer->TabStrip1->setCurrentIndex(2);
        QVERIFY(viewer->wb1->waitReady(20000));
        QCOMPARE(headings(viewer), tabHeadings);
        QTest::mouseClick(viewer->op[1], Qt::LeftButton, Qt::NoModifier, QPoint(8, viewer->op[1]->height() / 2));
        QVERIFY(viewer->wb1->waitReady(20000));
        QVERIFY(shownText(viewer).contains(firstSection));
        QCOMPARE(headings(viewer), QStringList());
    }

    // A caption reads as its text on its tab, its button and its heading:
    // character references read, markup gone, every "&" shown (none a
    // keyboard mnemonic); a caption of blanks alone as written.
    void captionsAsText()
    {
        auto w = world.start();
        QVERIFY(openOn(w.get(), {1046}));
        gclsSession().CaseStudy.csDetail = QStringLiteral(
            "Intro<tab=&lt;img src=x&gt;TAB1 &amp;E>one<rb=A &amp; B>a<rb=C>c"
            "<ov:cstab caption=\"<b>T2</b>\">two<ov:cstab caption='&Tab;'>three");
        Case_study *viewer = openCaseStudy(w.get());
        QVERIFY(viewer);
        QCOMPARE(tabCaptions(viewer), (QStringList{"&All", "<img src=x>TAB1 &&E", "T2", "&&Tab;"}));
        QVERIFY(viewer->wb1->waitReady(20000));
        QCOMPARE(headings(viewer),
                 (QStringList{"2 <img src=x>TAB1 &E", "3 A & B", "3 C", "2 T2", "2 &Tab;"}));
        QCOMPARE(pictureCount(viewer), 0);
        viewer->TabStrip1->setCurrentIndex(1);
        QCOMPARE(optionCaptions(viewer), (QStringList{"All", "A && B", "C"}));
        QVERIFY(viewer->wb1->waitReady(20000));
        // A short-form tab runs to the next of its form: the tagged ones come in it.
        QCOMPARE(headings(viewer), (QStringList{"3 A & B", "3 C", "2 T2", "2 &Tab;"}));
        viewer->TabStrip1->setCurrentIndex(2);
        QVERIFY(viewer->wb1->waitReady(20000));
        QCOMPARE(shownText(viewer).trimmed(), QStringLiteral("two"));
        QCOMPARE(headings(viewer), QStringList());
    }

    void manySectionsWrap()
    {
        auto w = world.start();
        QVERIFY(openOn(w.get(), {1046}));
        clsCaseStudy &cs = gclsSession().CaseStudy;
        cs.csDetail = QStringLiteral("<tab=Two><rb=A>a<rb=B>b<tab=Five><rb=1>1<rb=2>2<rb=3>3<rb=4>4<rb=5>5");
        Case_study *viewer = openCaseStudy(w.get());
        QVERIFY(viewer);
        viewer->TabStrip1->setCurrentIndex(1);
        const int oneRowTop = viewer->wb1->y();
        viewer->TabStrip1->setCurrentIndex(2);
        QCOMPARE(viewer->op.size(), 6);
        // "All" and three on the first row, the fourth and fifth under "All".
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(viewer->op[i]->y(), viewer->op[0]->y());
        QCOMPARE(viewer->op[4]->x(), viewer->op[0]->x());
        QCOMPARE(viewer->op[5]->x(), viewer->op[1]->x());
        QVERIFY(viewer->op[4]->y() > viewer->op[0]->y());
        QVERIFY(viewer->Frame1->geometry().bottom() >= viewer->op[5]->geometry().bottom());
        QVERIFY(viewer->wb1->y() > oneRowTop);
        QVERIFY(viewer->wb1->y() > viewer->Frame1->geometry().bottom());
        // Resizing keeps the page below the buttons and inside the window.
        viewer->resize(900, 500);
        QVERIFY(viewer->wb1->y() > viewer->Frame1->geometry().bottom());
        QVERIFY(viewer->wb1->geometry().bottom() < viewer->height());
        QVERIFY(viewer->wb1->geometry().right() < viewer->width());
    }

    // Only a plain name of the package folder is looked up: any other one
    // shows no picture, even one that names an existing file.
    void exhibitNamesOutsideThePackage_data()
    {
        QTest::addColumn<QString>("figure");
        QTest::newRow("parent folder") << "../NF110/wifi_channels.png";
        QTest::newRow("absolute") << "%1wifi_channels.png";
        QTest::newRow("attribute injected") << "wifi_channels.png\" onerror=\"document.title='x'";
        QTest::newRow("too short") << "a.p";
    }
    void exhibitNamesOutsideThePackage()
    {
        QFETCH(QString, figure);
        auto w = world.start();
        QVERIFY(openOn(w.get(), {1004}));
        gclsSession().figure = figure.contains(QLatin1String("%1")) ? figure.arg(gclsPaper().Drillpack_Path) : figure;
        w->m_exhibit_Click();
        Case_study *viewer = caseStudyWindow(w.get());
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Exhibit"));
        QCOMPARE(tabCaptions(viewer), QStringList{});
        QCOMPARE(pictureCount(viewer), 0);
        QVERIFY(!viewer->wb1->documentText().contains(QStringLiteral("wifi_channels")));
    }

    void closesWhenTheTestMovesOn()
    {
        auto w = world.start();
        QVERIFY(openOn(w.get(), {1046, 1001}));
        w->m_exhibit_Click();
        QVERIFY(caseStudyWindow(w.get()));
        w->m_next_Click();
        QTRY_VERIFY(!caseStudyWindow(w.get()));
        // No case study and no picture: the command is off and does nothing.
        QVERIFY(!gclsMenu().ismenuenable(QStringLiteral("m_exhibit")));
        w->m_exhibit_Click();
        QVERIFY(!caseStudyWindow(w.get()));
    }

    void keepsItsPlace()
    {
        auto w = world.start();
        QVERIFY(openOn(w.get(), {1004}));
        w->m_exhibit_Click();
        Case_study *viewer = caseStudyWindow(w.get());
        QVERIFY(viewer);
        viewer->setGeometry(160, 120, 640, 420);
        const QSize size = viewer->size();
        QVERIFY(w->forms().unload(viewer));
        QVERIFY(!gclsRegistry()
                     .GetRegSetting(QStringLiteral("Software"), QStringLiteral("Orvanta/Quizmill"),
                                    QStringLiteral("widthcase"), QString(), HKEY_CURRENT_USER)
                     .isEmpty());
        w->m_exhibit_Click();
        viewer = caseStudyWindow(w.get());
        QVERIFY(viewer);
        QCOMPARE(viewer->size(), size);
    }

    void fromTheQuestionPage()
    {
        auto w = world.start();
        testscreen *test = openOn(w.get(), {1049});
        QVERIFY(test);
        QVERIFY(clickOn(test->wb1, QStringLiteral("button[func=caselink]")));
        QTRY_VERIFY(caseStudyWindow(w.get()));
        // The F11 key of the page opens it afresh.
        w->forms().unload(caseStudyWindow(w.get()));
        QVERIFY(!caseStudyWindow(w.get()));
        test->wb1->setfocus();
        pressKey(test->wb1, Qt::Key_F11);
        QTRY_VERIFY(caseStudyWindow(w.get()));
    }

    void onTopPreference_data()
    {
        QTest::addColumn<int>("top");
        QTest::newRow("on") << -1;
        QTest::newRow("off") << 0;
    }
    void onTopPreference()
    {
        QFETCH(int, top);
        auto w = world.start();
        QVERIFY(openOn(w.get(), {1004}));
        gclsOptions().top = qint16(top);
        w->m_exhibit_Click();
        Case_study *viewer = caseStudyWindow(w.get());
        QVERIFY(viewer);
        QCOMPARE(viewer->windowFlags().testFlag(Qt::WindowStaysOnTopHint), top != 0);
    }
};

QM_TESTING_MAIN(tst_Exhibit)
#include "tst_exhibit_gui.moc"
