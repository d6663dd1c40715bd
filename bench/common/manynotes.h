#pragma once
// A package of many study notes for the benchmarks of the notes list: a
// copy of the demo package with `count` notes added, ten under each new
// objective, ten objectives to a new chapter, and one note in ten linked
// to a question. Header only: the programs that use it link the database
// layer themselves.

#include "core/clsdb.h"
#include "platform/dao/dao.h"

#include <QFile>
#include <QString>

namespace bench {

inline const char *const kNoteWords[] = {"router", "switch", "frame",   "packet", "subnet", "mask",   "gateway", "VLAN",
                                         "trunk",  "port",   "address", "route",  "table",  "header", "cable",   "fiber"};

// A note body of a few sentences; one note in fifty mentions a subnet mask.
inline QString noteBody(int i)
{
    QString text = QStringLiteral("<p>");
    for (int s = 0; s < 6; ++s) {
        text += QStringLiteral("The ") + QLatin1String(kNoteWords[(i + s) % 16]) + QStringLiteral(" forwards the ")
            + QLatin1String(kNoteWords[(i * 7 + s) % 16]) + QStringLiteral(" to the next ")
            + QLatin1String(kNoteWords[(i * 3 + s * 5) % 16]) + QStringLiteral(" of the network. ");
    }
    if (i % 50 == 0)
        text += QStringLiteral("Check the subnet and its mask first.");
    return text + QStringLiteral("</p>");
}

// Copies the demo package to `package` and adds the notes.
inline bool makeManyNotesPackage(const QString &demo, const QString &package, int count)
{
    constexpr int kPerObjective = 10;
    QFile::remove(package);
    if (!QFile::copy(demo, package))
        return false;
    QFile(package).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    clsDB db;
    db.dbPath = package;
    if (!db.connectdrillpack(true))
        return false;
    dao::DatabasePtr d = db.dbsVastrum;
    const int objectives = (count + kPerObjective - 1) / kPerObjective;
    bool done = db.wks->BeginTrans();
    for (int c = 0; c < (objectives + 9) / 10 && done; ++c)
        done = d->Execute(QStringLiteral("INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (?, ?, ?, 110)"),
                          {100000 + c, QStringLiteral("Chapter %1").arg(c + 10), 10 + c})
            >= 0;
    for (int o = 0; o < objectives && done; ++o)
        done = d->Execute(QStringLiteral("INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (?, ?, ?, ?)"),
                          {1000000 + o, QStringLiteral("Objective %1").arg(o + 1), o % 10, 100000 + o / 10})
            >= 0;
    for (int i = 0; i < count && done; ++i) {
        const int id = 100000 + i;
        done = d->Execute(QStringLiteral("INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) "
                                         "VALUES (?, ?, ?, ?, 0, -1)"),
                          {id, QStringLiteral("Note %1 on the %2").arg(i + 1).arg(QLatin1String(kNoteWords[i % 16])),
                           noteBody(i), QString::number(i % 3 + 1)})
                >= 0
            && d->Execute(QStringLiteral("INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (?, ?, ?)"),
                          {id, 1000000 + i / kPerObjective, i % kPerObjective})
                >= 0;
        if (done && i % 10 == 0)
            done = d->Execute(QStringLiteral("INSERT INTO question_fact (ques_id, fact_id) VALUES (1001, ?)"), {id}) >= 0;
    }
    done = done && db.wks->CommitTrans();
    db.CloseDatabase();
    return done;
}

} // namespace bench
