// The single keys of a question page: which option or command a key is on a
// question of so many options.

#include "sessions/testkeys.h"

#include <QTest>

// Lets the enum be the type of a test table column, which QTest stores through Qt's meta-type
// system.
Q_DECLARE_METATYPE(TestKey::Kind)

class TestTestKeys : public QObject {
    Q_OBJECT

private slots:
    // Options are counted from 0, so the digit 1 (code 49) and the letter A (code 65) both mean
    // option 0. A key that chooses no option is expected to carry -1, whatever its kind.
    void keys_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("options");
        QTest::addColumn<TestKey::Kind>("kind");
        QTest::addColumn<int>("option");

        const auto answer = TestKey::Answer;
        QTest::newRow("1 of 4") << 49 << 4 << answer << 0;
        QTest::newRow("4 of 4") << 52 << 4 << answer << 3;
        QTest::newRow("5 of 4") << 53 << 4 << TestKey::Nothing << -1;
        QTest::newRow("A of 4") << 65 << 4 << answer << 0;
        QTest::newRow("D of 4") << 68 << 4 << answer << 3;
        // E would be option 4, but four options end at 3, so the key does nothing.
        QTest::newRow("E of 4") << 69 << 4 << TestKey::Nothing << -1;
        QTest::newRow("digit 0") << 48 << 4 << TestKey::Nothing << -1;
        QTest::newRow("9 of 9") << 57 << 9 << answer << 8;
        QTest::newRow("no options: 1") << 49 << 0 << TestKey::Nothing << -1;
        // N is the 14th letter, option 13 (78 - 65). An option wins over a command when the
        // question has enough of them: with 13 options N still means Next, with 14 it answers. M
        // switches in the same way between 12 and 13.
        QTest::newRow("N of 13 is next") << 78 << 13 << TestKey::Next << -1;
        QTest::newRow("N of 14 is option 14") << 78 << 14 << answer << 13;
        QTest::newRow("M of 12 is the bookmark") << 77 << 12 << TestKey::Bookmark << -1;
        QTest::newRow("M of 13 is option 13") << 77 << 13 << answer << 12;
        QTest::newRow("Space") << 32 << 4 << TestKey::Next << -1;
        QTest::newRow("Home") << 36 << 4 << TestKey::First << -1;
        QTest::newRow("P") << 80 << 4 << TestKey::Previous << -1;
        QTest::newRow("End") << 35 << 4 << TestKey::Last << -1;
        QTest::newRow("O") << 79 << 4 << TestKey::MyNotes << -1;
        QTest::newRow("T") << 84 << 4 << TestKey::Tags << -1;
        QTest::newRow("slash") << 191 << 4 << TestKey::KeyboardHelp << -1;
        QTest::newRow("R") << 82 << 4 << TestKey::Feedback << -1;
        QTest::newRow("S") << 83 << 4 << TestKey::Discussion << -1;
        QTest::newRow("V") << 86 << 4 << TestKey::ItemReview << -1;
        QTest::newRow("X") << 88 << 4 << TestKey::Exhibit << -1;
        QTest::newRow("keypad divide") << 111 << 4 << TestKey::Pause << -1;
        // Keys without a meaning on the page must give Nothing, not fall through to a nearby
        // command.
        QTest::newRow("F7 is no page key") << 118 << 4 << TestKey::Nothing << -1;
        QTest::newRow("Esc is no page key") << 27 << 4 << TestKey::Nothing << -1;
        QTest::newRow("Q") << 81 << 4 << TestKey::Nothing << -1;
    }

    void keys()
    {
        QFETCH(int, code);
        QFETCH(int, options);
        QFETCH(TestKey::Kind, kind);
        QFETCH(int, option);
        const TestKey key = testKey(code, options);
        QCOMPARE(key.kind, kind);
        QCOMPARE(key.option, option);
    }
};

// The macro creates no application object, so the function under test must work without one.
QTEST_APPLESS_MAIN(TestTestKeys)
#include "tst_testkeys.moc"
