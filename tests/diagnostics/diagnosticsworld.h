#pragma once
// A world for the diagnostic tests: a workgroup file, a package folder with a
// few files, packages built from the shipped schema and the test's rows, a
// temporary settings store and data folder, and the message box recorded.

#include "content/clspaper.h"
#include "core/clsdb.h"
#include "core/clsregistry.h"
#include "core/globals.h"
#include "diagnostics/diagnosticrun.h"
#include "diagnostics/layerreset.h"
#include "platform/dao/dao.h"
#include "tests/common/dbfixture.h"
#include "tests/common/registryfixture.h"
#include "tests/common/testfiles.h"

#include <QDir>
#include <QStringList>
#include <QVariant>

namespace diagfixture {

// A value as an SQL literal.
inline QString lit(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    if (value.typeId() == QMetaType::QString) {
        QString text = value.toString();
        text.replace(u'\'', QStringLiteral("''"));
        text.replace(QStringLiteral("\r\n"), QStringLiteral("' || char(13,10) || '"));
        return u'\'' + text + u'\'';
    }
    return value.toString();
}

struct Question {
    qint32 id = 1;
    QVariant level = 3;
    QVariant text = QStringLiteral("<p>Which one of these is the right one?</p>");
    QVariant analysis = QStringLiteral("The right one is right for a reason long enough to explain.");
    QVariant figure = QString();
    QVariant caseid = 0;
    QVariant dragndrop = QString();
    QVariant testno = 1;
};

inline QString questionRow(const Question &q)
{
    return QStringLiteral("INSERT INTO Question (Id, Q_type, testno, Difficulty_level, caseid, Question, Analysis, "
                          "Figure, dragndrop) VALUES (%1, 1, %2, %3, %4, %5, %6, %7, %8)")
        .arg(q.id)
        .arg(lit(q.testno), lit(q.level), lit(q.caseid), lit(q.text), lit(q.analysis), lit(q.figure),
             lit(q.dragndrop));
}

// Answer rows of question qid: "text|correct" each, ids qid * 100 + 1 up.
inline QStringList answerRows(qint32 qid, const QStringList &answers)
{
    QStringList rows;
    int n = 0;
    for (const QString &answer : answers) {
        const qsizetype bar = answer.lastIndexOf(u'|');
        rows << QStringLiteral("INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (%1, %2, %3, %4)")
                    .arg(qid * 100 + (++n))
                    .arg(qid)
                    .arg(lit(answer.left(bar)), answer.mid(bar + 1));
    }
    return rows;
}

// An ordinary question with two options, the second correct: no finding.
inline QStringList plainQuestion(const Question &q = Question())
{
    return QStringList{questionRow(q)} + answerRows(q.id, {QStringLiteral("wrong|0"), QStringLiteral("right|1")});
}

// The report's lines, without the empty text before the first line break.
inline QStringList linesOf(const QString &report)
{
    QStringList lines = report.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();
    return lines;
}

class World : public fixture::DatabaseWorld
{
public:
    fixture::RegistryFolder registry;

    QString packageFolder() const { return path(QStringLiteral("pkg")) + u'/'; }

    bool setUp()
    {
        if (!dir.isValid() || !registry.isValid())
            return false;
        resetDiagnosticsLayer();
        appPath() = path(QStringLiteral("app"));
        dataFolder() = path(QStringLiteral("data"));
        QDir().mkpath(appPath());
        QDir().mkpath(dataFolder());
        QDir().mkpath(packageFolder());
        startRecording();
        return useWorkgroup();
    }

    void tearDown()
    {
        fixture::closeDatabases();
        stopRecording();
        resetDiagnosticsLayer();
    }

    // A package file from the shipped schema and the rows.
    bool buildPackage(const QString &file, const QStringList &rows)
    {
        QString error;
        if (!fixture::buildFromSchema(file, QStringLiteral("package.sql"), rows, &error)) {
            qWarning() << "package fixture:" << error;
            return false;
        }
        return true;
    }

    // The package built and opened as the open package of the program.
    bool openPackage(const QString &file, const QStringList &rows)
    {
        if (!buildPackage(file, rows))
            return false;
        gclsContentDB().dbPath = file;
        if (!gclsContentDB().connectdrillpack(true))
            return false;
        clsPaper &paper = gclsPaper();
        paper.Drillpack_FullPath = file;
        paper.Drillpack_Path = QFileInfo(file).absolutePath() + u'/';
        return true;
    }

    // Runs SQL on the open package (the test's own connection).
    bool execute(const QStringList &rows)
    {
        for (const QString &sql : rows) {
            if (gclsContentDB().dbsVastrum->Execute(sql) < 0) {
                qWarning() << sql << gclsContentDB().dbsVastrum->lastError();
                return false;
            }
        }
        return true;
    }

    // Registers an installed package: its name and the path of its file.
    void install(const QString &code, const QString &path)
    {
        gclsRegistry().SaveRegSetting(QStringLiteral("Software"), QStringLiteral("Orvanta/Database"), code,
                                      QStringLiteral("Package ") + code);
        gclsRegistry().SaveRegSetting(QStringLiteral("Software"), QStringLiteral("Orvanta/Database/") + code,
                                      QStringLiteral("path"), path);
    }
};

} // namespace diagfixture
