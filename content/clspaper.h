#pragma once
// The one open content package (a Drillpack): where its file is, the values
// of its Paper row, its content counts and feature flags, its engine
// configuration, and the statistics and readiness tables built over the
// user's sessions of it. Every screen reads the open package from the public
// fields of gclsPaper().

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <memory>
#include <optional>

namespace dao {
class Recordset;
using RecordsetPtr = std::shared_ptr<Recordset>;
} // namespace dao

// A readiness table: rows 0..n, columns 0..7, row 0 and column 0 empty.
using ReadinessTable = QList<QStringList>;

class clsPaper {
public:
    // Public fields, in the order of the package record.
    QString Drillpack_Code;
    QString Drillpack_Path; // folder of the package file, ending in "/"
    bool havehistory = false;
    QString Drillpack_FullPath;
    QString VersionNo;
    qint16 totalQuestion = 0;
    qint16 TotalQuiz = 0;
    qint16 totalChapter = 0;
    qint16 totalFinalTest = 0;
    QString vendor;
    QString testCode;
    qint16 totalStudyNotes = 0;
    qint16 totalCaseStudy = 0;
    qint16 totalTest = 0;
    QString PaperName;
    bool isConnected = false;
    qint16 totalTime = 0;
    qint16 passScore = 0;
    qint16 minAdaptive = 0;
    qint32 paperID = 0;
    qint16 testQuestion = 0;
    QString caption;
    QString totalteststr;
    bool havecasestudy = false;
    bool haveStudyGuide = false;
    QString eng_config;
    bool isPreRelease = false;
    bool allowDiscussion = false;
    QString more;
    bool haveGuarantee = false;
    bool haveArticles = false;
    bool haveQuiz = false;
    bool haveFinalTest = false;
    bool haveStudynote = false;
    bool showadaptive = false;
    qint16 totalHowTos = 0;
    qint16 totalStudyTips = 0;
    qint16 totalArticles = 0;
    qint16 totalStudyGuide = 0;
    qint16 totalVideos = 0;
    qint16 totalAdditionalLearning = 0;
    qint16 totalKeyTerms = 0;
    qint16 totalGlossary = 0;
    qint16 totalOnlineRef = 0;
    qint16 totalHandsOn = 0;
    bool isMSReview = false;
    QString skin;
    QString buy_url;
    QString brand;
    QString brand_url;
    QString brand_title;
    QString catalog;
    // Questions of the diagnostic subset (the test options' default count).
    qint16 demoQuestion = 0;
    // At least one question with its answer options. Without, no test can
    // be taken from the package: its test commands stay off.
    bool haveQuestions = false;

    // Opening. setpath takes a package file path (holding "/" or "\", or
    // the name of a file in the current folder) or a package code, possibly
    // quoted; returns Drillpack_FullPath.
    QString setpath(const QString &args);
    // A name given at start without the quotes round it.
    static QString unquoted(const QString &name);
    // What reopens the package read last, for setpath: the file it was
    // opened from when its code does not find that file (and the file is
    // still there), else its code; empty when no plain code is remembered.
    static QString lastPackage();
    // A file that opens but is no package (no Paper row) or whose code is no
    // plain name is refused with a message: isConnected false, the record
    // reset, nothing remembered as the last package. A package without
    // questions or answers opens with a message saying so.
    bool connectdrillpack(bool donotshowerror);
    // A package code names settings keys and files: one plain name, without
    // "/", "\", ":", ".." or control characters. Empty is allowed (no code).
    static bool isPackageCode(const QString &code);
    void setDrillpack();
    void compareversion();
    void updateRegistry();

    // Reads the open package database into this record.
    bool getPaper();
    // The main window's caption for the package: brand, " - ", what (a
    // screen's name with its joining word, or nothing) and the caption.
    QString windowCaption(const QString &what = QString()) const;

    // Session statistics per test type (-40..15).
    void loadStatistics();
    // rtype 0 failed, 1 passed, 2 both, 3 latest result; "" for 0.
    // Out of range gives no value: the caller keeps what it had.
    std::optional<QString> getStatistics(qint16 testType, qint16 rtype) const;
    // Question count of predefined test i (0..20); 0 for any other i.
    qint16 gettestq(qint16 i) const;
    // The chapter's quiz questions into rst; returns their number.
    qint32 getQuestionsInChapter(qint32 chid, dao::RecordsetPtr &rst);
    // Questions linked to the comma-separated fact ids: ques gets n + 1
    // entries (the last 0); returns n. With none, ques is left alone.
    qint16 getQuestionForFact(const QString &factIds, QList<qint32> &ques);
    // The all flag some callers pass changes nothing.
    qint16 getQuestionForFact(const QString &factIds, bool all, QList<qint32> &ques);

    // Readiness tables.
    ReadinessTable chapterPerformance();
    ReadinessTable testPerformance();

private:
    static constexpr int kMinTestType = -40;
    static constexpr int kMaxTestType = 15;
    static constexpr int kMaxCountedTest = 20;

    // The file that the installed package of that code lies in (its
    // settings entry, else its folder beside the program's); empty when
    // there is none.
    static QString installedPath(const QString &code);
    // Beside the code of the package read last: the file it came from,
    // unless its code finds that file.
    void rememberOpenedPath() const;

    void resetPaper();
    void readCounts();
    void applyEngineConfiguration();
    void applyAttribute(const QString &name, const QString &value, bool preRelease);
    void applyTheme();
    void switchCatalogue();
    // The net result of every question answered in the package's sessions
    // (+1 for each answer right, -1 for each other), in the order the grouped
    // query gives them; nothing when it could not be read.
    struct NetResult {
        qint64 qid = 0;
        double net = 0;
    };
    using NetResults = std::optional<QList<NetResult>>;
    NetResults readNetResults();
    // The questions a test-readiness row may hold (every level but 10 and 12
    // to 15), with what picks their rows, in the order a scan of them gives;
    // nothing when they could not be read.
    struct TestQuestion {
        qint64 id = 0;
        QVariant demo;
        QVariant testno;
    };
    using TestQuestions = std::optional<QList<TestQuestion>>;
    TestQuestions readTestQuestions();
    // Columns 2 to 7 of a row for its questions, those of the query or those given.
    void fillGroup(const QString &sql, const QVariantList &params, const NetResults &nets, QStringList &row);
    void fillGroup(const QList<qint64> &ids, const NetResults &nets, QStringList &row);
    void getTestQuestionPerformance(qint16 testno, ReadinessTable &table, int row, const NetResults &nets,
                                    const TestQuestions &questions);

    // Why the last getPaper read nothing.
    enum class ReadFailure { None, NoPaperRow, BadCode };
    ReadFailure readFailure = ReadFailure::None;
    void reportReadFailure() const;
    // Rows in the Question table, whatever a pre-release configuration says.
    bool questionRowsFound = false;
    void reportNoQuestions() const;

    QString paper_key;
    QString wantedCatalog;
    std::array<qint16, kMaxCountedTest + 1> testQuestionCounts{};
    std::array<std::array<qint16, 3>, kMaxTestType - kMinTestType + 1> testStatistics{};
};

// The open package, created on first use.
clsPaper &gclsPaper();
// A fresh empty record (tests).
void resetGclsPaper();
