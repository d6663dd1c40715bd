#pragma once
// The content diagnostic run: examines the open package, or every installed
// package, for what a content editor must look at before shipping it. For
// each package it builds a report (counts from the package's tables, then one
// line per finding of the reference, question and answer checks) and one row
// of a summary table; the report goes to the window through `output` and is
// appended to the log file.
//
// Packages are opened read-only for the run, each in turn, in the content
// database object's workspace; the database that object held before is put
// back at the end, and the open package (gclsPaper) is never touched.
//
// Report texts use CR LF line breaks; every line begins with one.

#include <QList>
#include <QSet>
#include <QString>

#include <array>
#include <functional>
#include <memory>

namespace dao {
class Recordset;
using RecordsetPtr = std::shared_ptr<Recordset>;
} // namespace dao

class DiagnosticRun
{
public:
    // References a question's text may make to notes; those after the
    // fifteenth are counted but not checked.
    static constexpr int kFactSlots = 15;
    // Kinds counted per question: 0 to 9 module types, 10 to 13 levels.
    static constexpr int kKinds = 14;

    DiagnosticRun();

    // Takes each piece of report text as it is made (the window's text box).
    std::function<void(const QString &)> output;
    // The log file; by default diagnostic.txt in the user's data folder.
    QString logPath;

    // One press of Diagnose: the open package, or (allFiles) every package
    // installed in the settings, in the order of their codes.
    void run(bool allFiles);
    // True when a write to the log failed during the last run.
    bool logFailed() const { return m_logFailed; }

    // The header line of the summary table (titles joined by TAB).
    static QString headerLine();
    // An exact file of that name in folder (ending in "/"): no web address,
    // no name leaving the folder, no pattern matching other files.
    static bool referenceExists(const QString &folder, const QString &name);

    // ---- state of one run --------------------------------------------------
    QString summaryText;
    qint16 packageNumber = 0;
    QString packagePath;
    QString packageFolder;
    bool checkPictures = true;
    bool checkReferenceLine = false;
    dao::RecordsetPtr contentRecordset;

    // ---- one package (the database open on the content database object) ----
    void startdiagnose();
    void setchecking();
    QString getstat();
    QString getpaperinfo();
    QString getchapterinfo();
    QString getobjectiveinfo();
    QString gethistory();
    QString gettestinfo();
    QString getfactinfo();

    // ---- reference checks --------------------------------------------------
    // Missing picture files of img tags; pictureCount rises once per tag.
    QString checkimgsrc(const QString &text, const QString &folder, qint16 &pictureCount);
    // Missing show-me files of sme tags.
    QString checkshowme(const QString &text, const QString &folder);
    QString checkcase();
    QString checkfact();
    // The note ids that text refers to, into slots 1 to 15 (slot 0 unused);
    // returns how many references it found.
    qint16 getfactlist(const QString &text, std::array<qint32, kFactSlots + 1> &factIdList);
    // Notes linked to the question but not referred to, and the reverse.
    QString checkfactforq(qint32 questionId, const QString &text);

    // ---- question and answer checks ----------------------------------------
    // Every question of the package; adds nine cells to the summary.
    QString checkquestion();
    // The answer rows of the question that contentRecordset stands on.
    QString checkAns(qint32 questionId, const QString &analysis);

private:
    void log(const QString &text);
    void show(const QString &text);
    // Opens path read-only in place of the content database object's
    // database, runs startdiagnose and puts the previous database back.
    bool examine(const QString &path);

    bool m_logFailed = false;
    QSet<qint32> m_caseStudies;
};
