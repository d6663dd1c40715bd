// Signed downloads: a file signed for its name and kind verifies; a changed
// byte, another key, another name or kind, a date in the past, a missing or
// damaged signature file are each refused with their own verdict.

#include "platform/signing.h"

#include <QFile>
#include <QTimeZone>
#include <QTemporaryDir>
#include <QTest>

using platform::signing::Verdict;

// Lets a Verdict travel through QVariant, which the verdict column of verdicts_data and the QFETCH
// that reads it back depend on.
Q_DECLARE_METATYPE(Verdict)

class tst_Signing : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    platform::signing::KeyPair m_key;
    QString m_file;
    // A fixed clock handed to each verifyFile call, so expiry is judged against this moment and
    // not against the day the test runs.
    const QDateTime m_now = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);

    void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private Q_SLOTS:
    // The key pair and the file are made once and shared by the tests after it. The file is 100000
    // + 3 bytes long. verdicts() changes or deletes only a copy, so m_file stays as it was
    // written.
    void initTestCase()
    {
        QVERIFY(platform::signing::available());
        m_key = platform::signing::newKeyPair();
        QCOMPARE(m_key.publicKey.size(), platform::signing::kPublicKeyBytes);
        m_file = m_dir.filePath(QStringLiteral("NF120.qmpkg"));
        write(m_file, QByteArray(100000, 'q') + "end");
    }

    void keyFromSeedIsStable()
    {
        const QByteArray seed(platform::signing::kSeedBytes, '\x07');
        QCOMPARE(platform::signing::keyPairFromSeed(seed).publicKey,
                 platform::signing::keyPairFromSeed(seed).publicKey);
        // A seed of the wrong length, 5 bytes here, gives an empty public key instead of a key
        // made from a padded seed.
        QVERIFY(platform::signing::keyPairFromSeed(QByteArray(5, 'x')).publicKey.isEmpty());
    }

    void verdicts_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<Verdict>("verdict");
        QTest::newRow("as signed") << "none" << Verdict::Good;
        QTest::newRow("a byte changed") << "byte" << Verdict::BadSignature;
        QTest::newRow("a byte added") << "append" << Verdict::BadSignature;
        QTest::newRow("another key") << "key" << Verdict::BadSignature;
        QTest::newRow("facts edited in the signature file") << "edit" << Verdict::BadSignature;
        QTest::newRow("asked for another name") << "name" << Verdict::WrongFile;
        QTest::newRow("asked for another kind") << "kind" << Verdict::WrongFile;
        QTest::newRow("expired") << "expired" << Verdict::Expired;
        QTest::newRow("no signature") << "missing" << Verdict::Missing;
        QTest::newRow("not a signature file") << "garbage" << Verdict::Malformed;
        QTest::newRow("signature cut short") << "cut" << Verdict::Malformed;
        QTest::newRow("file gone") << "gone" << Verdict::Unreadable;
        QTest::newRow("no key to check with") << "nokey" << Verdict::NoKey;
    }
    void verdicts()
    {
        QFETCH(QString, change);
        QFETCH(Verdict, verdict);
        const QString file = m_dir.filePath(QStringLiteral("copy.qmpkg"));
        // QFile::copy does not overwrite, so the copy left by the row before has to go first. The
        // result is ignored because there may be no such copy.
        QFile::remove(file);
        QVERIFY(QFile::copy(m_file, file));
        QDateTime expires = m_now.addDays(10);
        // One second before m_now is enough to count as expired.
        if (change == QLatin1String("expired"))
            expires = m_now.addSecs(-1);
        QByteArray secret = m_key.secretKey;
        // Signs with a fresh secret key while the check below still uses m_key.publicKey, so the
        // two halves do not belong together.
        if (change == QLatin1String("key"))
            secret = platform::signing::newKeyPair().secretKey;
        QByteArray sig =
            platform::signing::signFile(file, QStringLiteral("NF120.qmpkg"), QStringLiteral("dp"), expires, secret);
        QVERIFY(sig.startsWith("Quizmill-Signature: 1\n"));
        // What the check will ask for. These start out equal to what was signed, and each branch
        // below spoils one side of the comparison.
        QString name = QStringLiteral("NF120.qmpkg");
        QString kind = QStringLiteral("dp");
        QByteArray key = m_key.publicKey;
        if (change == QLatin1String("byte")) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Offset 5000 lies inside the run of 'q', so one byte changes and the length stays the
            // same.
            f.seek(5000);
            f.write("r");
        } else if (change == QLatin1String("append")) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::Append));
            f.write("!");
        } else if (change == QLatin1String("edit")) {
            // The asked kind is changed along with the signature text. Otherwise the kinds would
            // differ and the verdict would be WrongFile, which would hide whether edited facts
            // break the signature.
            sig.replace("Kind: dp", "Kind: qm");
            kind = QStringLiteral("qm");
        } else if (change == QLatin1String("name")) {
            name = QStringLiteral("NF121.qmpkg");
        } else if (change == QLatin1String("kind")) {
            kind = QStringLiteral("qm");
        } else if (change == QLatin1String("missing")) {
            sig.clear();
        } else if (change == QLatin1String("garbage")) {
            sig = "<html><body>Not found</body></html>";
        } else if (change == QLatin1String("cut")) {
            // The header lines stay in place and only the end is lost, which must read as
            // Malformed and not as BadSignature.
            sig.chop(20);
        } else if (change == QLatin1String("gone")) {
            QFile::remove(file);
        } else if (change == QLatin1String("nokey")) {
            key.clear();
        }
        QCOMPARE(platform::signing::verifyFile(file, sig, key, name, kind, m_now), verdict);
    }

    void windowsLineEnds()
    {
        QByteArray sig = platform::signing::signFile(m_file, QStringLiteral("NF120.qmpkg"), QStringLiteral("dp"),
                                                     m_now.addDays(1), m_key.secretKey);
        // A signature file whose line ends were turned into CRLF on the way must still verify, so
        // the line ends cannot count as part of what is signed.
        sig.replace("\n", "\r\n");
        QCOMPARE(platform::signing::verifyFile(m_file, sig, m_key.publicKey, QStringLiteral("NF120.qmpkg"),
                                               QStringLiteral("dp"), m_now),
                 Verdict::Good);
    }
};

QTEST_GUILESS_MAIN(tst_Signing)
#include "tst_signing.moc"
