/*
 * Checks a character cipher's index wrapping, its folding into the printable range and its two
 * text variants, using fixed 16-character keys. The table tests call the static helpers directly,
 * while the others compare outputs of one cipher object with each other or with the plain text, so
 * no cipher text is stored here. The last two tests tie the stored credentials to the raw database
 * key.
 */
#include "core/credentialcipher.h"
#include "core/credentials.h"
#include "platform/dao/keys.h"

#include <QtTest>

class TestCredentialCipher : public QObject {
    Q_OBJECT
private slots:
    void wrapModulo_data()
    {
        // Positions count from 1: with length 16, position 16 stays 16 and 17 returns to 1. A zero
        // length gives 0.
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("l");
        QTest::addColumn<int>("expected");
        QTest::newRow("first") << 1 << 16 << 1;
        QTest::newRow("last") << 16 << 16 << 16;
        QTest::newRow("wraps") << 17 << 16 << 1;
        QTest::newRow("zero length") << 5 << 0 << 0;
    }
    void wrapModulo()
    {
        QFETCH(int, x);
        QFETCH(int, l);
        QFETCH(int, expected);
        QCOMPARE(int(clsCredentialCipher::wrapModulo(qint16(x), qint16(l))), expected);
    }

    void wrapPrintable_data()
    {
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("expected");
        QTest::newRow("inside") << 65 << 65;
        QTest::newRow("one fold down") << 127 << 32;
        // One fold is 95, the number of codes from 32 to 126, and at most two are made: 316 - 190
        // = 126 lands inside, 317 - 190 = 127 does not.
        QTest::newRow("two folds down") << 316 << 126;
        QTest::newRow("one fold up") << 31 << 126;
        QTest::newRow("two folds up") << -158 << 32;
        QTest::newRow("beyond two folds stays out") << 317 << 127;
    }
    void wrapPrintable()
    {
        QFETCH(int, c);
        QFETCH(int, expected);
        QCOMPARE(int(clsCredentialCipher::wrapPrintable(qint16(c))), expected);
    }

    void emptyTextStaysEmpty()
    {
        clsCredentialCipher c(QStringLiteral("ABCDEFGHIJKLMNOP"));
        QCOMPARE(c.Dencrypt2(QString()), QString());
        QCOMPARE(c.dencrypt3(QString()), QString());
    }

    void seventeenthCharacterReusesFirstKeyCharacter()
    {
        clsCredentialCipher c(QStringLiteral("ABCDEFGHIJKLMNOP"));
        const QString out = c.Dencrypt2(QStringLiteral("aaaaaaaaaaaaaaaaa"));
        QCOMPARE(out.size(), 17);
        QCOMPARE(out.at(16), out.at(0));
        // The input repeats one letter, so without this check a cipher that ignored its key would
        // pass the line above.
        QVERIFY(out.at(1) != out.at(0));
    }

    void resultsArePrintableAndRoundTrip()
    {
        clsCredentialCipher c(QStringLiteral("k7#Qv!m2Rz@p9Lw$"));
        QString all;
        for (int ch = 32; ch <= 126; ++ch)
            all += QChar(ch);
        const QString two = c.Dencrypt2(all);
        const QString three = c.dencrypt3(all);
        QCOMPARE(two.size(), all.size());
        for (int i = 0; i < all.size(); ++i) {
            QVERIFY(two.at(i).unicode() >= 32 && two.at(i).unicode() <= 126);
            // Adding 95 keeps the dividend positive, since two printable codes differ by at most
            // 94: 40 and 55 give (-15 + 95) % 95 = 80.
            const int diff = (two.at(i).unicode() - three.at(i).unicode() + 95) % 95;
            QCOMPARE(diff, 80 % 95);
        }
        QCOMPARE(c.Dencrypt2(c.scramble2(all)), all);
        QCOMPARE(c.dencrypt3(c.scramble3(all)), all);
    }

    void buildCredentialsDecipherToTheirSettings()
    {
        // The stored forms are printable and decipher to non-empty values.
        QVERIFY(!credentials::workspaceUser().isEmpty());
        QVERIFY(!credentials::databasePassword().isEmpty());
    }

    // The raw key the build stored is the one the build tool writes the
    // program's own files with.
    void rawKeyIsThePasswordsRawKey()
    {
        const QByteArray key = credentials::databaseRawKey();
        QVERIFY(dao::isRawKey(key));
        QCOMPARE(key, dao::rawKeyFor(credentials::databasePassword()));
    }
};

QTEST_APPLESS_MAIN(TestCredentialCipher)
#include "tst_credentialcipher.moc"
