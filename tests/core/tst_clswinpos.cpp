/*
 * Tests how clsWinPos saves and restores window placement through registry values whose names join
 * a field and a window name, such as "top" and "case". Plain in-memory windows stand in for real
 * ones, so positions can be compared exactly in twips. One group of tests seeds the store and
 * restores from it, another saves and inspects the store, and a round trip joins the two. The last
 * test covers WidgetGeometry, which converts between twips and the pixels of a QWidget.
 */
#include "core/clsregistry.h"
#include "core/clswinpos.h"
#include "core/layerreset.h"
#include "platform/registrystore.h"
#include "tests/common/registryfixture.h"

#include <QWidget>
#include <QtTest>

#include <memory>

namespace reg = platform::registry;

namespace {
const QString kProgram = "Software/Orvanta/Quizmill";

using Rect = QList<int>; // top, left, height, width in twips

// Keeps the four numbers exactly as set, with no rounding or limits from a window system, so a
// difference in rect() comes from the code under test. The order is top first, unlike Qt's
// left-first rectangles, so take care when adding rows.
class FakeWindow : public WindowGeometry {
public:
    explicit FakeWindow(const Rect &r) : r_(r) {}
    int top() const override { return r_[0]; }
    int left() const override { return r_[1]; }
    int height() const override { return r_[2]; }
    int width() const override { return r_[3]; }
    void setTop(int v) override { r_[0] = v; }
    void setLeft(int v) override { r_[1] = v; }
    void setHeight(int v) override { r_[2] = v; }
    void setWidth(int v) override { r_[3] = v; }
    Rect rect() const { return r_; }

private:
    Rect r_;
};
} // namespace

class TestClsWinPos : public QObject {
    Q_OBJECT

    std::unique_ptr<fixture::RegistryFolder> dir_;

private slots:
    // Runs before each data row as well, so placements stored by one row don't affect the next.
    // The fixture folder must exist before the core layer is reset.
    void init()
    {
        dir_ = std::make_unique<fixture::RegistryFolder>();
        QVERIFY(dir_->isValid());
        resetCoreLayer();
    }
    void cleanup()
    {
        dir_.reset();
    }

    // Top decides the path. When it is missing or -1 the window is centred and the other stored
    // values are ignored; otherwise each stored value is applied separately, and one that can't be
    // read leaves its field alone. Height and width are used only when setsize is true.
    void getdefault_data()
    {
        QTest::addColumn<QStringList>("stored"); // "name=value"
        QTest::addColumn<bool>("setsize");
        QTest::addColumn<Rect>("main");
        QTest::addColumn<Rect>("expected");
        const Rect atOrigin{0, 0, 9000, 12000};
        const QStringList all{"topcase=600", "leftcase=700", "heightcase=5000", "widthcase=6000"};
        // The window starts at {1500, 1500, 3000, 4000}.
        QTest::newRow("nothing stored: middle of a main window at the corner")
            << QStringList{} << true << atOrigin << Rect{3000, 4000, 3000, 4000};
        // Top is 1000 / 2 + (9000 - 3000) / 2 = 3500 and left is 2000 / 2 + (12000 - 4000) / 2 =
        // 5000. Adding the whole offset would give 4000 and 6000.
        QTest::newRow("nothing stored: only half the main window's offset is added")
            << QStringList{} << true << Rect{1000, 2000, 9000, 12000} << Rect{3500, 5000, 3000, 4000};
        QTest::newRow("top -1 means nothing stored")
            << QStringList{"topcase=-1", "leftcase=700"} << true << atOrigin << Rect{3000, 4000, 3000, 4000};
        QTest::newRow("all stored, with size") << all << true << atOrigin << Rect{600, 700, 5000, 6000};
        QTest::newRow("all stored, without size") << all << false << atOrigin << Rect{600, 700, 3000, 4000};
        QTest::newRow("value names without case")
            << QStringList{"TopCase=600", "LEFTCASE=700"} << false << atOrigin << Rect{600, 700, 3000, 4000};
        QTest::newRow("only top stored: the rest stays")
            << QStringList{"topcase=600"} << true << atOrigin << Rect{600, 1500, 3000, 4000};
        // A stored but unreadable top becomes 0 and does not lead to centring, whereas an
        // unreadable left keeps its former value, as the row with "xyz" shows.
        QTest::newRow("top not a number: top 0, stored left")
            << QStringList{"topcase=abc", "leftcase=700"} << false << atOrigin << Rect{0, 700, 3000, 4000};
        // 40000 is above 32767, the 16-bit limit that applies to top. Left has no such limit:
        // -90000 is accepted in the last row.
        QTest::newRow("top beyond 16 bits: top 0")
            << QStringList{"topcase=40000", "leftcase=700"} << false << atOrigin << Rect{0, 700, 3000, 4000};
        QTest::newRow("left and size not numbers: left as it was")
            << QStringList{"topcase=600", "leftcase=xyz", "heightcase=", "widthcase=6000"} << true << atOrigin
            << Rect{600, 1500, 3000, 6000};
        // Fractions are rounded, not cut off: 700.6 becomes 701.
        QTest::newRow("fractional twips") << QStringList{"topcase=600", "leftcase=700.6"} << false << atOrigin
                                          << Rect{600, 701, 3000, 4000};
        QTest::newRow("off every screen, applied unchanged")
            << QStringList{"topcase=-20000", "leftcase=-90000"} << false << atOrigin << Rect{-20000, -90000, 3000, 4000};
    }
    void getdefault()
    {
        QFETCH(QStringList, stored);
        QFETCH(bool, setsize);
        QFETCH(Rect, main);
        QFETCH(Rect, expected);
        for (const QString &s : stored) {
            // Splits at the first equals sign; "heightcase=" therefore stores empty text, which is
            // a different case from not storing the value.
            const qsizetype eq = s.indexOf('=');
            QVERIFY(reg::writeValue(reg::Scope::User, kProgram, s.left(eq), s.mid(eq + 1)));
        }
        // The starting numbers differ from the stored ones, so a field left untouched can be told
        // from one that was set.
        FakeWindow win(Rect{1500, 1500, 3000, 4000});
        const FakeWindow mainWin(main);
        gclsWinPos().getdefault("case", win, mainWin, setsize);
        QCOMPARE(win.rect(), expected);
    }

    // Saving depends on top alone and is all or nothing: 10 or less keeps the old values of all
    // four fields, while 11 replaces them all.
    void setdefault_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<bool>("storesIt");
        QTest::newRow("10 twips: nothing stored") << 10 << false;
        QTest::newRow("negative: nothing stored") << -300 << false;
        QTest::newRow("11 twips: all four stored") << 11 << true;
    }
    void setdefault()
    {
        QFETCH(int, top);
        QFETCH(bool, storesIt);
        clsRegistry &r = gclsRegistry();
        // Each value is seeded with "1" to show that a skipped save leaves earlier data in place
        // rather than deleting it. The "?" default used below would expose a deleted value.
        for (const char *n : {"topcase", "leftcase", "heightcase", "widthcase"})
            QVERIFY(r.SaveRegSetting("Software", "Orvanta/Quizmill", n, "1"));
        const FakeWindow win(Rect{top, 700, 5000, 6000});
        const FakeWindow mainWin(Rect{0, 0, 9000, 12000});
        gclsWinPos().setdefault("case", win, mainWin);
        const QStringList expected = storesIt ? QStringList{QString::number(top), "700", "5000", "6000"}
                                              : QStringList{"1", "1", "1", "1"};
        QStringList got;
        for (const char *n : {"topcase", "leftcase", "heightcase", "widthcase"})
            got << r.GetRegSetting("Software", "Orvanta/Quizmill", n, "?");
        QCOMPARE(got, expected);
        // Saving for "case" must not create values for another window name.
        QCOMPARE(r.GetRegSetting("Software", "Orvanta/Quizmill", "topreview", "none"), QString("none"));
    }

    void storedPlacementComesBack()
    {
        const FakeWindow mainWin(Rect{0, 0, 9000, 12000});
        gclsWinPos().setdefault("case", FakeWindow(Rect{450, 900, 4500, 6000}), mainWin);
        FakeWindow reopened(Rect{1500, 1500, 3000, 4000});
        gclsWinPos().getdefault("case", reopened, mainWin, true);
        QCOMPARE(reopened.rect(), (Rect{450, 900, 4500, 6000}));
        FakeWindow other(Rect{1500, 1500, 3000, 4000});
        // Nothing was saved under "review", so this window is centred at 3000, 4000 even though
        // "case" has a stored placement.
        gclsWinPos().getdefault("review", other, mainWin, true);
        QCOMPARE(other.rect(), (Rect{3000, 4000, 3000, 4000}));
    }

    void widgetInTwips()
    {
        QWidget w;
        w.setGeometry(10, 20, 300, 200);
        WidgetGeometry g(&w);
        g.setTop(1500);
        g.setLeft(3000);
        g.setHeight(4500);
        g.setWidth(6000);
        // The figures work out at 15 twips per pixel: left 3000 / 15 = 200 and top 1500 / 15 =
        // 100. QPoint takes left first and QSize takes width first, the reverse of the order in
        // Rect. All values are multiples of 15, so reading them back gives the same twips without
        // rounding loss.
        QCOMPARE(w.pos(), QPoint(200, 100));
        QCOMPARE(w.frameGeometry().size(), QSize(400, 300));
        QCOMPARE((Rect{g.top(), g.left(), g.height(), g.width()}), (Rect{1500, 3000, 4500, 6000}));
    }
};

// This test creates a QWidget, which needs a QApplication, so it can't use the variant of the
// macro that runs without one.
QTEST_MAIN(TestClsWinPos)
#include "tst_clswinpos.moc"
