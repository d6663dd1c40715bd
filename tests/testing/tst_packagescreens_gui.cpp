// The demo package's chapters and name on the screens that show them,
// reached from the start page with the real mouse: Create a Test and the
// quiz options number the chapters as the start page does; the start page
// writes the package's (TM) as the sign, the options page and the title
// slide give the name as the package stores it.

#include "study/frm_ppt.h"
#include "testing/createatest.h"
#include "tests/testing/testingworld.h"

#include <QPushButton>
#include <QTreeView>

using namespace testing_world;

namespace {

// "n. name" of each chapter, as the start page lists its chapter tests.
QStringList startPageChapters(wb *page)
{
    return page
        ->eval(QStringLiteral("Array.prototype.map.call(document.querySelectorAll('[func=startpresentation]'),"
                              "function(b){return b.closest('li').querySelector('.name').textContent.trim();})"))
        .toStringList();
}

QString text(wb *page, const QString &selector)
{
    return page
        ->eval(QStringLiteral("(function(e){return e?e.textContent.replace(/\\s+/g,' ').trim():null;})"
                              "(document.querySelector(%1))")
                   .arg(wbjs::string(selector)))
        .toString();
}

} // namespace

class tst_PackageScreens : public QObject
{
    Q_OBJECT

    World world;

    static wb *home(main_mdi *w)
    {
        MdiChild *page = w->whatsnewWindow(false);
        return page ? page->wb1 : nullptr;
    }

    // Create a Test from the start page: its chapter list as "n. name".
    QStringList createATestChapters(main_mdi *w)
    {
        QStringList rows;
        bool seen = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<createatest *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            poll.stop();
            QAbstractItemModel *model = dialog->lv_chapter->model();
            for (int r = 0; r < model->rowCount(); ++r)
                rows << model->index(r, 0).data().toString().trimmed() + QStringLiteral(". ")
                        + model->index(r, 1).data().toString().trimmed();
            seen = true;
            QTest::mouseClick(dialog->cancel, Qt::LeftButton);
        });
        poll.start(20);
        if (!clickOn(home(w), QStringLiteral("[func=starttest][type='0']")))
            return {QStringLiteral("no click")};
        if (!QTest::qWaitFor([&] { return seen; }, 30000))
            return {QStringLiteral("no dialog")};
        return rows;
    }

    // The quiz options from the start page: its chapter rows as "n. name".
    static QStringList quizOptionChapters(main_mdi *w)
    {
        if (!clickOn(home(w), QStringLiteral("[func=starttest][type='-3']")))
            return {QStringLiteral("no click")};
        if (!QTest::qWaitFor([w] { return optionsWindow(w) && optionsWindow(w)->isVisible(); }, 20000))
            return {QStringLiteral("no options")};
        wb *page = optionsWindow(w)->wb1;
        if (!QTest::qWaitFor([page] { return page->eval(QStringLiteral("document.querySelectorAll('table.chapters tbody "
                                                                        "tr').length")).toInt() > 0; },
                             20000))
            return {QStringLiteral("no chapters")};
        return page
            ->eval(QStringLiteral("Array.prototype.map.call(document.querySelectorAll('table.chapters tbody tr'),"
                                  "function(r){return r.cells[0].textContent.trim()+'. '+"
                                  "r.querySelector('label').textContent.trim();})"))
            .toStringList();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(world.prepare()); }
    void init() { world.setUp(); }
    void cleanup() { world.tearDown(); }

    void chapterNumbersAsTheStartPage_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("Create a Test") << "createatest";
        QTest::newRow("quiz options") << "quiz";
    }
    void chapterNumbersAsTheStartPage()
    {
        QFETCH(QString, screen);
        auto w = world.start();
        QVERIFY(home(w.get()));
        const QStringList chapters = startPageChapters(home(w.get()));
        // The demo teaches its fifth chapter before its fourth.
        QCOMPARE(chapters.size(), 5);
        QCOMPARE(chapters.at(3), QStringLiteral("4. Network Services and Security"));
        const QStringList shown =
            screen == QLatin1String("quiz") ? quizOptionChapters(w.get()) : createATestChapters(w.get());
        QCOMPARE(shown, chapters);
    }

    void packageNameOnEachPage_data()
    {
        // The package stores its name with "(TM)".
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("name");
        QTest::newRow("start page") << "home" << QStringLiteral("Networking Fundamentals\u2122 NF-110");
        QTest::newRow("test options") << "options" << QStringLiteral("Networking Fundamentals(TM) NF-110");
        QTest::newRow("title slide") << "slides" << QStringLiteral("Networking Fundamentals(TM) NF-110");
    }
    void packageNameOnEachPage()
    {
        QFETCH(QString, screen);
        QFETCH(QString, name);
        auto w = world.start();
        QVERIFY(home(w.get()));
        QString shown;
        if (screen == QLatin1String("home")) {
            shown = text(home(w.get()), QStringLiteral("#package-title"));
        } else if (screen == QLatin1String("options")) {
            QVERIFY(clickOn(home(w.get()), QStringLiteral("[func=starttest][type='1']")));
            QTRY_VERIFY_WITH_TIMEOUT(optionsWindow(w.get()) && optionsWindow(w.get())->isVisible(), 20000);
            wb *page = optionsWindow(w.get())->wb1;
            QTRY_VERIFY_WITH_TIMEOUT(!text(page, QStringLiteral(".lead")).isEmpty(), 20000);
            shown = text(page, QStringLiteral(".lead"));
        } else {
            QVERIFY(clickOn(home(w.get()), QStringLiteral("[func=startpresentation][type='1']")));
            QTRY_VERIFY_WITH_TIMEOUT(w->forms().find(QStringLiteral("frm_PPT")), 20000);
            auto *slides = qobject_cast<frm_PPT *>(w->forms().find(QStringLiteral("frm_PPT")));
            QVERIFY(slides);
            QTRY_VERIFY_WITH_TIMEOUT(!text(slides->wb1, QStringLiteral(".slide.first h1")).isEmpty(), 20000);
            shown = text(slides->wb1, QStringLiteral(".slide.first h1"));
        }
        QCOMPARE(shown, name);
    }
};

QTEST_MAIN(tst_PackageScreens)
#include "tst_packagescreens_gui.moc"
