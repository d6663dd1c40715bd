// A show-me item's page (the package's own, in its sandboxed frame) in the
// real test window, with the focus in it after the user clicked there: the
// program's command keys still reach the window, and the page's links stay
// in its frame, the question's page in place.

#include "tests/common/dbfixture.h"
#include "tests/testing/testingworld.h"

using namespace testing_world;

namespace {

constexpr qint32 kShowMe = 1001; // its question shows the item
constexpr qint32 kNext = 1002;
constexpr int kLong = 20000;

QString sqlText(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

} // namespace

class tst_ShowMeFrames : public QObject
{
    Q_OBJECT

    World world;
    QList<QUrl> opened;

    // The test window on the question with the item, its box opened by the
    // user and its page up; false when that fails.
    bool openItem(main_mdi *w, testscreen *&test)
    {
        test = openOn(w, {kShowMe, kNext});
        if (!test)
            return false;
        wb *page = test->wb1;
        // What the item's page tells the question's page.
        page->eval(QStringLiteral("(function(){window.told=[];addEventListener('message',function(e){"
                                  "window.told.push(String(e.data));});return 0;})()"));
        return clickOn(page, QStringLiteral("details.showme > summary"))
            && QTest::qWaitFor([this, page] { return told(page, QStringLiteral("up")); }, kLong);
    }
    static bool told(wb *page, const QString &what)
    {
        return page->eval(QStringLiteral("!!window.told&&window.told.indexOf(%1)>=0").arg(wbjs::string(what))).toBool();
    }
    // A click of the user's in the item's page, on its element of that id
    // (each 40 pixels high, from the top of the page).
    static bool clickInItem(wb *page, const QString &id, int index)
    {
        const QVariantList xy =
            page->eval(QStringLiteral("(function(){var f=document.querySelector('details.showme > iframe');"
                                      "f.scrollIntoView({block:'center'});var r=f.getBoundingClientRect();"
                                      "return [Math.round(r.left+f.clientLeft+40),Math.round(r.top+f.clientTop+%1)];})()")
                           .arg(index * 40 + 20))
                .toList();
        QWidget *surface = page->browser()->focusProxy();
        if (xy.size() != 2 || !surface)
            return false;
        const QPoint at(xy[0].toInt(), xy[1].toInt());
        fixture::waitPainted(page);
        // (The item's page tells the click itself: no counter of the page's.)
        return fixture::inputOnce(
            page, "__noCount", [&] { QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, at); },
            [&] { return told(page, QStringLiteral("click ") + id); });
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(world.prepare());
        QStringList rows = fixture::readDemoRows();
        rows.append(QStringLiteral("UPDATE Question SET Question = Question || %1 WHERE Id = %2;")
                        .arg(sqlText(QStringLiteral("<sme id=\"sm_links.htm\" title=\"Links\" width=\"360\" height=\"160\">")))
                        .arg(kShowMe));
        const QString package = QFileInfo(world.demo()).absolutePath();
        // Its page: a paragraph, a link to another page of the package, a
        // link to the web; each tells the question's page what it got.
        fixture::writeText(package + QStringLiteral("/sm_links.htm"),
                           QStringLiteral("<!DOCTYPE html><html><body style='margin:0'>"
                                          "<p id=p style='height:40px;margin:0'>Watch</p>"
                                          "<a id=file href='sm_next.htm' style='display:block;height:40px'>Next</a>"
                                          "<a id=web href='https://example.org/more' style='display:block;height:40px'>"
                                          "More</a><script>function tell(t){parent.postMessage(t,'*');}"
                                          "addEventListener('click',function(e){tell('click '+e.target.id);},true);"
                                          "tell('up');</script></body></html>"));
        fixture::writeText(package + QStringLiteral("/sm_next.htm"),
                           QStringLiteral("<!DOCTYPE html><html><body><p>Next</p></body></html>"));
        QVERIFY(QFile::remove(world.demo()));
        QString error;
        QVERIFY2(fixture::buildFromSchema(world.demo(), QStringLiteral("package.sql"), rows, &error), qPrintable(error));
    }
    void init()
    {
        world.setUp();
        opened.clear();
        platform::setShellOpenHandler([this](const QUrl &url, int) {
            opened.append(url);
            return true;
        });
    }
    void cleanup() { world.tearDown(); }

    void commandKeysFromTheItem_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("then"); // what the window does
        QTest::newRow("F7") << int(Qt::Key_F7) << "next question";
        QTest::newRow("F9") << int(Qt::Key_F9) << "item review";
        QTest::newRow("Esc") << int(Qt::Key_Escape) << "item review";
    }
    void commandKeysFromTheItem()
    {
        QFETCH(int, key);
        QFETCH(QString, then);
        auto w = world.start();
        testscreen *test = nullptr;
        QVERIFY(openItem(w.get(), test));
        QVERIFY(clickInItem(test->wb1, QStringLiteral("p"), 0));
        QTest::keyClick(test->wb1->browser()->focusProxy(), Qt::Key(key));
        if (then == QLatin1String("next question"))
            QTRY_COMPARE_WITH_TIMEOUT(gclsSession().qid, kNext, kLong);
        else
            QTRY_VERIFY_WITH_TIMEOUT(test->isShowingReview, kLong);
    }

    void linksStayInTheItem_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("index"); // its place in the item's page
        QTest::newRow("a page of the package") << "file" << 1;
        QTest::newRow("a web page") << "web" << 2;
    }
    void linksStayInTheItem()
    {
        QFETCH(QString, link);
        QFETCH(int, index);
        auto w = world.start();
        testscreen *test = nullptr;
        QVERIFY(openItem(w.get(), test));
        wb *page = test->wb1;
        const QString address = page->url();
        const QString title = page->title();
        QVERIFY(clickInItem(page, link, index));
        // The user closes the item's box after it: the question's page is
        // still there, under its address, and went nowhere meanwhile (a
        // frame's link moves no more than its frame, and opens no browser).
        QVERIFY(clickOn(page, QStringLiteral("details.showme > summary")));
        QCOMPARE(page->url(), address);
        QCOMPARE(page->title(), title);
        QVERIFY2(opened.isEmpty(), qPrintable(opened.value(0).toString()));
        QCOMPARE(gclsSession().qid, kShowMe);
        // And it still takes the user's keys.
        pressKey(page, Qt::Key_F7);
        QTRY_COMPARE_WITH_TIMEOUT(gclsSession().qid, kNext, kLong);
    }
};

QM_TESTING_MAIN(tst_ShowMeFrames)

#include "tst_showmeframes_gui.moc"
