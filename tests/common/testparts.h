#pragma once
// A test program that ctest runs in parts, each within its own time limit:
// QM_TEST_PART="i/n" runs every n-th of the program's rows (each function,
// each row of a data-driven one) from the i-th on; the n parts together run
// every row once. Without it, the whole program runs.

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTest>

namespace fixture {

// The program's rows as "function" or "function:row", in order, as its own
// -datatags run lists them; empty when that run failed.
inline QStringList testRows(const QObject *test)
{
    QProcess list;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QM_TEST_PART"));
    list.setProcessEnvironment(env);
    list.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-datatags")});
    if (!list.waitForFinished(-1) || list.exitStatus() != QProcess::NormalExit || list.exitCode() != 0)
        return {};
    const QString prefix = QString::fromLatin1(test->metaObject()->className()) + u' ';
    QStringList rows;
    for (const QString &line : QString::fromUtf8(list.readAllStandardOutput()).split(u'\n')) {
        if (!line.startsWith(prefix))
            continue;
        const QString rest = line.mid(prefix.size());
        const qsizetype space = rest.indexOf(u' ');
        rows << (space < 0 ? rest : rest.left(space) + u':' + rest.mid(space + 1));
    }
    return rows;
}

// QTest::qExec, on the part of the rows that QM_TEST_PART names.
inline int execTestPart(QObject *test, int argc, char **argv)
{
    const QByteArray part = qgetenv("QM_TEST_PART");
    if (part.isEmpty())
        return QTest::qExec(test, argc, argv);
    const int index = QString::fromLatin1(part).section(u'/', 0, 0).toInt();
    const int parts = QString::fromLatin1(part).section(u'/', 1, 1).toInt();
    const QStringList rows = testRows(test);
    if (index < 1 || index > parts || rows.isEmpty()) {
        qCritical("QM_TEST_PART=%s: no such part of this program's rows", part.constData());
        return 1;
    }
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    for (qsizetype i = index - 1; i < rows.size(); i += parts)
        args << rows.at(i);
    return QTest::qExec(test, args);
}

} // namespace fixture
