// Package text that keeps to its place in the test window's page, read from
// a package database as the program reads it and acted on with the real
// mouse and keys: a link of any kind leaves the page where it is (a web or
// mail address goes to the system's browser or mail program), the program's
// own classes do not move a package element out of its box, and a question
// of very deep or very many elements is shown and answered. After each the
// test goes on: the answer given is stored, N and End test work.

#include "tests/common/dbfixture.h"
#include "tests/testing/testingworld.h"

using namespace testing_world;

namespace {

// The question that carries the package's text, and the one after it; a
// drag-and-drop question (its page takes the module's style sheet).
constexpr qint32 kQid = 1001;
constexpr qint32 kNext = 1016;
constexpr qint32 kDrag = 1103;

const QString kQuestion = QStringLiteral("<p>Which layer chooses the route of a packet?</p>");

// The test window on the questions, the package's text as the first
// question's (rows: SQL that sets it).
testscreen *openWith(World &world, std::unique_ptr<main_mdi> &w, const QStringList &rows,
                     const QList<qint32> &questions)
{
    if (!QFile::remove(world.demo()))
        return nullptr;
    QString error;
    if (!fixture::buildFromSchema(world.demo(), QStringLiteral("package.sql"), fixture::readDemoRows() + rows,
                                  &error)) {
        qWarning() << error;
        return nullptr;
    }
    w = world.start();
    return openOn(w.get(), questions);
}

QString questionText(const QString &text, qint32 qid = kQid)
{
    return QStringLiteral("UPDATE Question SET Question = %1 WHERE Id = %2;").arg(fixture::sqlText(text)).arg(qid);
}

bool inView(wb *page, const QString &selector)
{
    return page
        ->eval(QStringLiteral("(function(e){if(!e)return false;var r=e.getBoundingClientRect();"
                              "return r.top>=0&&r.top<innerHeight;})(document.querySelector(%1))")
                   .arg(wbjs::string(selector)))
        .toBool();
}

// The element's first line is seen: what lies at its top left is the
// element itself, not the question bar that stays over the page's top.
bool firstLineSeen(wb *page, const QString &selector)
{
    return page
        ->eval(QStringLiteral("(function(e){var r=e.getBoundingClientRect();"
                              "var at=document.elementFromPoint(r.left+2,Math.max(r.top,0)+2);"
                              "return r.top>=0&&!!at&&e.contains(at);})(document.querySelector(%1))")
                   .arg(wbjs::string(selector)))
        .toBool();
}

QString computedStyle(wb *page, const QString &selector, const QString &property)
{
    return page
        ->eval(QStringLiteral("getComputedStyle(document.querySelector(%1))[%2]")
                   .arg(wbjs::string(selector), wbjs::string(property)))
        .toString();
}

} // namespace

class tst_PackageText : public QObject
{
    Q_OBJECT

    World world;
    QList<QUrl> opened;

    // The test goes on as the user takes it on the package's question: the
    // answer given (an option clicked, a device dragged onto its layer) is
    // stored, N shows the next question, End test ends the test.
    void testGoesOn(main_mdi *w, testscreen *test, qint32 qid = kQid)
    {
        wb *page = test->wb1;
        QCOMPARE(gclsSession().qid, qid);
        if (qid == kDrag) {
            QVERIFY(
                fixture::dragOn(page, QStringLiteral(".sm-box[key=router]"), QStringLiteral(".sm-box[key=layer3]")));
        } else {
            QVERIFY(clickOn(page, option(0)));
            QTRY_COMPARE_WITH_TIMEOUT(World::chosen(qid), 1, 10000);
        }
        QVERIFY(fixture::waitPainted(page));
        pressKey(page, Qt::Key_N);
        QTRY_COMPARE_WITH_TIMEOUT(gclsSession().qid, kNext, 20000);
        if (qid == kDrag)
            QVERIFY(World::value(QStringLiteral("SELECT ansdetail FROM Session_ques WHERE ques_id = ?"), {qid})
                        .toString()
                        .contains(QStringLiteral("key=\"layer3\" userans=\"router\"")));
        else
            QCOMPARE(World::chosen(qid), 1);
        QVERIFY(clickOn(page, QStringLiteral("#endtest")));
        QTRY_VERIFY_WITH_TIMEOUT(resultWindow(w) && resultWindow(w)->isVisible(), 20000);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(world.prepare()); }
    void init()
    {
        world.setUp();
        opened.clear();
        platform::setShellOpenHandler([this](const QUrl &url, int) {
            opened << url;
            return true;
        });
    }
    void cleanup() { world.tearDown(); }

    // A link of the package clicked: the page keeps its address; a web page
    // and a mail address go out, a place of the piece is scrolled to. A link
    // to nowhere the page keeps is its text alone, and a click on it does
    // nothing.
    void links_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("opens"); // what the browser or mail seam gets; empty: nothing
        const QString below = QStringLiteral("<p style='height:1600px'>The layers in turn.</p>"
                                             "<p id=below>The network layer routes packets.</p>"
                                             "<p style='height:1600px'>The transport layer.</p>");
        QTest::newRow("#") << "<a href='#'>See the notes</a>" << QString();
        QTest::newRow("#name") << "<a href='#below'>See below</a>" + below << QString();
        QTest::newRow("?q=1") << "<a href='?q=1'>See the notes</a>" << QString();
        QTest::newRow("relative path") << "<a href='notes/osi.htm'>See the notes</a>" << QString();
        QTest::newRow("backtick before a scheme") << "<a href='`javascript:alert(1)'>See the notes</a>" << QString();
        QTest::newRow("web link, target=_blank")
            << "<a href='https://www.example.org/osi' target='_blank'>See the notes</a>"
            << "https://www.example.org/osi";
        QTest::newRow("mailto:") << "<a href='mailto:author@example.org?subject=Question%201001'>Ask the author</a>"
                                 << "mailto:author@example.org?subject=Question%201001";
    }
    void links()
    {
        QFETCH(QString, link);
        QFETCH(QString, opens);
        std::unique_ptr<main_mdi> w;
        testscreen *test = openWith(
            world, w, {questionText(kQuestion + QStringLiteral("<p><span id=lnk>%1</span></p>").arg(link))},
            {kQid, kNext, 1002});
        QVERIFY(test);
        wb *page = test->wb1;
        QVERIFY(page->waitReady(20000));
        const QString address = page->url();
        const bool scrolls = link.contains(QLatin1String("#below"));
        if (scrolls)
            QVERIFY(!inView(page, QStringLiteral("#user-content-below")));

        const bool kept = !opens.isEmpty() || scrolls;
        QCOMPARE(page->eval(QStringLiteral("document.querySelectorAll('.qtext a').length")).toInt(), kept ? 1 : 0);
        QVERIFY(clickOn(page, kept ? QStringLiteral(".qtext a") : QStringLiteral("#user-content-lnk")));
        settle(500);
        QCOMPARE(page->url(), address);
        if (scrolls) {
            QTRY_VERIFY_WITH_TIMEOUT(inView(page, QStringLiteral("#user-content-below")), 10000);
            QVERIFY(firstLineSeen(page, QStringLiteral("#user-content-below")));
        }
        if (opens.isEmpty()) {
            QVERIFY2(opened.isEmpty(), qPrintable(opened.value(0).toString()));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!opened.isEmpty(), 10000);
            QCOMPARE(opened.first().toString(QUrl::FullyEncoded), opens);
        }
        testGoesOn(w.get(), test);
        QCOMPARE(opened.size(), opens.isEmpty() ? 0 : 1);
    }

    // A package element with a class of the program's own: it stays where
    // the text puts it and takes the user's click itself.
    void programClasses_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<qint32>("qid");
        QTest::newRow("the drag-and-drop ghost") << "sm-ghost" << kDrag;
        QTest::newRow("the question bar") << "qbar" << kQid;
    }
    void programClasses()
    {
        QFETCH(QString, className);
        QFETCH(qint32, qid);
        std::unique_ptr<main_mdi> w;
        testscreen *test =
            openWith(world, w,
                     {questionText(kQuestion
                                       + QStringLiteral("<div id=pe class='%1'>Layer 3 is the network layer</div>"
                                                        "<p id=more style='height:1600px'>More text.</p>")
                                             .arg(className),
                                   qid)},
                     {qid, kNext, 1002});
        QVERIFY(test);
        wb *page = test->wb1;
        QVERIFY(page->waitReady(20000));
        const QString element = QStringLiteral("#user-content-pe");
        QCOMPARE(computedStyle(page, element, QStringLiteral("position")), QStringLiteral("static"));
        QCOMPARE(computedStyle(page, element, QStringLiteral("pointerEvents")), QStringLiteral("auto"));
        // The user's click lands on it, not on what lies under it.
        QVERIFY(clickOn(page, element));
        // The page scrolled to the end of the text, it goes with the text.
        page->exec(QStringLiteral("document.getElementById('user-content-more').scrollIntoView({block:'end'});"));
        QTRY_VERIFY_WITH_TIMEOUT(!inView(page, element), 10000);
        testGoesOn(w.get(), test, qid);
    }

    // A question of markup deeper or larger than any exam's: the next
    // question is shown and answered, and the test goes on.
    void deepMarkup_data()
    {
        // (Written out here: the database engine's replace() of a million
        // pieces takes minutes under the address sanitizer.)
        QTest::addColumn<QString>("text");
        QTest::newRow("100,000 nested div") << QStringLiteral("<div>").repeated(100000);
        QTest::newRow("1,000,000 b") << QStringLiteral("<b>").repeated(1000000);
    }
    void deepMarkup()
    {
        QFETCH(QString, text);
        std::unique_ptr<main_mdi> w;
        testscreen *test = openWith(world, w, {questionText(kQuestion + text)}, {kNext, kQid, 1002});
        QVERIFY(test);
        wb *page = test->wb1;
        QVERIFY(page->waitReady(20000));
        QVERIFY(fixture::waitPainted(page));
        pressKey(page, Qt::Key_N);
        QTRY_COMPARE_WITH_TIMEOUT(gclsSession().qid, kQid, 30000);
        QVERIFY(page->waitReady(30000));
        QVERIFY(page->answering());
        QVERIFY(page->eval(QStringLiteral("document.querySelector('.qtext').textContent"))
                    .toString()
                    .contains(QStringLiteral("Which layer chooses")));
        QVERIFY(clickOn(page, option(0)));
        QTRY_COMPARE_WITH_TIMEOUT(World::chosen(kQid), 1, 10000);
        QVERIFY(clickOn(page, QStringLiteral("#endtest")));
        QTRY_VERIFY_WITH_TIMEOUT(resultWindow(w.get()) && resultWindow(w.get())->isVisible(), 20000);
    }
};

QM_TESTING_MAIN(tst_PackageText)
#include "tst_packagetext_gui.moc"
