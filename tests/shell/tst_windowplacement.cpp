// Where the main window opens: inside the screen's free area whatever was
// stored, most of the area on a first start, the stored place otherwise.

#include "core/clsregistry.h"
#include "core/layerreset.h"
#include "shell/windowplacement.h"
#include "tests/common/registryfixture.h"

#include <QTest>

#include <memory>

// Checks window placement as plain rectangle arithmetic on areas the test passes in, so no real
// screen or window takes part. The data slots feed fixed rows to the placement functions, and each
// result must match to the pixel. Tests that need a stored place write it first, through store()
// or saveMainWindowPlacement, and then ask for the placement. A settings folder made anew for each
// data row keeps one row's values from reaching the next.
class tst_WindowPlacement : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixture::RegistryFolder> m_dir;

    void store(const QString &name, const QString &value)
    {
        // A failed QVERIFY returns from this helper only: the test counts as failed, but the
        // calling slot goes on.
        QVERIFY(gclsRegistry().SaveRegSetting(QStringLiteral("Software"), QStringLiteral("Orvanta/Quizmill"), name,
                                              value));
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<fixture::RegistryFolder>();
        QVERIFY(m_dir->isValid());
        resetCoreLayer();
    }

    void cleanup()
    {
        // The reverse of init: the core layer is reset while the folder still exists, and the
        // folder goes last.
        resetCoreLayer();
        m_dir.reset();
    }

    void fitInside_data()
    {
        QTest::addColumn<QRect>("wanted");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("placed");
        const QRect hd(0, 0, 1920, 1040);
        // A scale of 2 on a 1920 x 1080 screen with a task bar.
        const QRect scaled(0, 0, 960, 520);
        QTest::newRow("fits") << QRect(100, 50, 800, 600) << hd << QRect(100, 50, 800, 600);
        QTest::newRow("the design size at scale 2") << QRect(0, 0, 1016, 612) << scaled << QRect(0, 0, 960, 520);
        // The size is kept and the corner moves back: 1920 - 800 = 1120 and 1040 - 600 = 440.
        QTest::newRow("off the right and bottom edges") << QRect(1500, 900, 800, 600) << hd
                                                        << QRect(1120, 440, 800, 600);
        QTest::newRow("off the left and top edges") << QRect(-300, -20, 800, 600) << hd << QRect(0, 0, 800, 600);
        QTest::newRow("second screen with a top bar") << QRect(0, 0, 800, 600) << QRect(1920, 28, 1280, 996)
                                                      << QRect(1920, 28, 800, 600);
        QTest::newRow("larger than the area") << QRect(-5, -5, 5000, 3000) << scaled << scaled;
        // Width and height have floors of 480 and 320, which also catch a negative height. In the
        // next row the area is smaller than the floors, and the area wins.
        QTest::newRow("too small grows") << QRect(10, 10, 20, -5) << hd << QRect(10, 10, 480, 320);
        QTest::newRow("area smaller than the smallest size") << QRect(10, 10, 20, 20) << QRect(0, 0, 400, 300)
                                                             << QRect(0, 0, 400, 300);
        QTest::newRow("far away") << QRect(2000000000, -2000000000, 800, 600) << hd << QRect(1120, 0, 800, 600);
    }

    void fitInside()
    {
        QFETCH(QRect, wanted);
        QFETCH(QRect, area);
        // The leading :: is needed: inside the class the plain name would find this slot, not the
        // function under test.
        QTEST(::fitInside(wanted, area), "placed");
    }

    void defaultPlacement_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("full HD") << QRect(0, 0, 1920, 1080) << QRect(96, 54, 1728, 972);
        QTest::newRow("scale 2, task bar") << QRect(0, 0, 960, 520) << QRect(48, 26, 864, 468);
        // Nine tenths of 1280 x 996 is 1152 x 896. Half of what is left, 64 and 50, is added to
        // the area's corner (1920, 28).
        QTest::newRow("second screen with a top bar") << QRect(1920, 28, 1280, 996) << QRect(1984, 78, 1152, 896);
    }

    void defaultPlacement()
    {
        QFETCH(QRect, area);
        QTEST(::defaultPlacement(area), "placed");
        QTEST(mainWindowPlacement(area), "placed"); // nothing stored
    }

    void storedPlacement_data()
    {
        QTest::addColumn<QStringList>("stored"); // top, left, height, width in twips
        QTest::addColumn<QRect>("placed");
        const QRect area(0, 0, 960, 520);
        // 15 twips make a pixel: left 450 gives 30, top 600 gives 40, 9000 x 6000 gives 600 x 400.
        QTest::newRow("inside") << QStringList{"600", "450", "6000", "9000"} << QRect(30, 40, 600, 400);
        QTest::newRow("larger than the screen") << QStringList{"-1500", "-3000", "45000", "60000"} << area;
        QTest::newRow("off the screen") << QStringList{"30000", "90000", "6000", "9000"} << QRect(360, 120, 600, 400);
        // The height "tall" falls back to the default 468, nine tenths of 520, while the stored
        // corner is kept.
        QTest::newRow("sizes not numbers") << QStringList{"600", "450", "tall", ""} << QRect(30, 40, 864, 468);
    }

    void storedPlacement()
    {
        QFETCH(QStringList, stored);
        store(QStringLiteral("topmain"), stored[0]);
        store(QStringLiteral("leftmain"), stored[1]);
        store(QStringLiteral("heightmain"), stored[2]);
        store(QStringLiteral("widthmain"), stored[3]);
        QTEST(mainWindowPlacement(QRect(0, 0, 960, 520)), "placed");
    }

    void savedPlacementComesBack()
    {
        const QRect area(0, 0, 1920, 1040);
        saveMainWindowPlacement(QRect(120, 80, 1000, 700));
        QCOMPARE(mainWindowPlacement(area), QRect(120, 80, 1000, 700));
        // On a smaller screen it is fitted in.
        QCOMPARE(mainWindowPlacement(QRect(0, 0, 960, 520)), QRect(0, 0, 960, 520));
    }
};

// No application object is needed, since the areas are arguments and are not asked of a screen.
QTEST_APPLESS_MAIN(tst_WindowPlacement)
#include "tst_windowplacement.moc"
