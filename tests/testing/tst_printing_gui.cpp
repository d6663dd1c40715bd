// Printing on the demo package, into PDF files in place of a printer: the
// test paper and the answer key of a running test (which goes on as it was),
// their settings, the pages built once per dialog, and the Print command on
// the screen in front.

#include "core/clsregistry.h"
#include "testing/frm_print.h"
#include "tests/common/pdftext.h"
#include "tests/modules/pagechecks.h"
#include "tests/testing/testingworld.h"

#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTextDocumentFragment>

using namespace testing_world;

namespace {

const QList<qint32> kTestA = {1001, 1002, 1003, 1004, 1005, 1006};

// The text with no white space at all: the printed lines break where the
// page does, not where the question's text does.
QString squeezed(const QString &text)
{
    QString out;
    for (const QChar c : text)
        if (!c.isSpace())
            out += c;
    return out;
}

// The first words of a question's text, up to a picture.
QString questionStart(const QString &html)
{
    const QString plain = QTextDocumentFragment::fromHtml(html).toPlainText();
    return squeezed(plain.section(QChar::ObjectReplacementCharacter, 0, 0)).left(40);
}

// What a question shows, as a user sees it on the test window.
struct Shown {
    QString text;    // the start of the question's own text
    QString correct; // the letters of its right options
};

// The answer key's rows as printed: number to answer.
QMap<int, QString> keyRows(const QString &text)
{
    QMap<int, QString> rows;
    static const QRegularExpression row(QStringLiteral("(?:^|\\s)(\\d+)\\.\\s*([A-Z]+|100%)(?=\\s|$)"));
    for (auto it = row.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        rows.insert(m.captured(1).toInt(), m.captured(2));
    }
    return rows;
}

// Stands in for the print dialog: every print goes to the next PDF file of
// the folder, on A4 paper; the dialog can also be cancelled.
class PdfPrinter
{
public:
    explicit PdfPrinter(const QString &folder) : m_folder(folder)
    {
        wb::setPrintDialog([this](QPrinter &printer, QWidget *parent) {
            ++asked;
            if (cancel)
                return false;
            if (auto *control = qobject_cast<wb *>(parent))
                QObject::connect(control, &wb::PrintComplete, control, [this](bool ok) { done += ok ? 1 : 0; },
                                 Qt::SingleShotConnection);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                              QPageLayout::Millimeter));
            printer.setOutputFileName(file(asked));
            return true;
        });
    }
    ~PdfPrinter() { wb::setPrintDialog(nullptr); }

    QString file(int n) const { return m_folder + QStringLiteral("/print%1.pdf").arg(n); }

    // The n-th print, once the engine has written it.
    fixture::PdfText printed(int n) const
    {
        if (!QTest::qWaitFor([this, n] { return done >= n; }, 30000))
            qWarning("print %d did not end", n);
        return fixture::PdfText(fixture::readBytes(file(n)));
    }

    // The n-th file, once it is whole, for a print whose control has gone.
    fixture::PdfText written(int n) const
    {
        QByteArray bytes;
        if (!QTest::qWaitFor([&] { return (bytes = fixture::readBytes(file(n))).contains("%%EOF"); }, 30000))
            qWarning("print %d was not written", n);
        return fixture::PdfText(bytes);
    }

    int asked = 0;
    int done = 0;
    bool cancel = false;

private:
    QString m_folder;
};

} // namespace

class tst_Printing : public QObject
{
    Q_OBJECT

    World world;


    static frm_print *printDialog(main_mdi *w)
    {
        return qobject_cast<frm_print *>(w->forms().find(QStringLiteral("frm_print")));
    }

    // Each question of the test from the first, as the test window shows it.
    static QList<Shown> walkTheTest(main_mdi *w, qint32 count)
    {
        QList<Shown> shown;
        w->m_first_Click();
        for (qint32 i = 0; i < count; ++i) {
            const clsSession &s = gclsSession();
            shown << Shown{questionStart(s.question), s.Answers.correctAnsString};
            w->m_next_Click();
        }
        return shown;
    }

    static QString stored(const QString &name)
    {
        return gclsRegistry().GetRegSetting(QStringLiteral("Software"), QStringLiteral("Orvanta/Quizmill"), name,
                                            QStringLiteral("(none)"), HKEY_CURRENT_USER);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(world.prepare()); }
    void init() { world.setUp(); }
    void cleanup() { world.tearDown(); }

    void testPaperAndAnswerKeyOfARunningTest()
    {
        auto w = world.start();
        PdfPrinter printer(world.run->path());
        testscreen *test = openOn(w.get(), kTestA);
        QVERIFY(test);
        w->m_next_Click();
        QTRY_COMPARE(test->wb1->title(), QStringLiteral("Question 2 of 6"));
        const qint32 qid = gclsSession().qid;
        const qint32 paperId = gclsSession().sessionId;

        QVERIFY(w->runMenuCommand(QStringLiteral("m_printtestpaper")));
        frm_print *dialog = printDialog(w.get());
        QVERIFY(dialog);
        QCOMPARE(dialog->txt_header->text(), QStringLiteral("Test Paper"));
        QCOMPARE(dialog->txt_footer->text(), QString());
        QCOMPARE(dialog->paperwidth->text(), QStringLiteral("8.5"));
        dialog->txt_header->setText(QStringLiteral("Networking <mid-term> & more"));
        dialog->txt_footer->setText(QStringLiteral("Hand in by noon"));

        dialog->print_test->click();
        const fixture::PdfText paper = printer.printed(1);
        QCOMPARE(printer.asked, 1);
        QCOMPARE(dialog->ProgressBar1->maximum(), 6);
        QCOMPARE(dialog->ProgressBar1->value(), 6);

        // The test went on under the dialog: same question, still a test, its clock running.
        QCOMPARE(currentScreen(), QStringLiteral("test"));
        QVERIFY(gclsSession().testMode);
        QVERIFY(!gclsSession().QuesReview);
        QCOMPARE(gclsSession().qid, qid);
        QVERIFY(test->Timer1->isActive());
        QCOMPARE(test->wb1->title(), QStringLiteral("Question 2 of 6"));

        dialog->print_key->click();
        const fixture::PdfText key = printer.printed(2);

        // What the test window shows of each question, from the first.
        const QList<Shown> shown = walkTheTest(w.get(), 6);

        // The paper: the header and the paper's number on its first page, the
        // footer on its last, every question once and in order.
        QCOMPARE(paper.pages.size(), 2);
        QCOMPARE(paper.statedCount, 2);
        QVERIFY2(paper.pages.first().startsWith(QStringLiteral("Networking <mid-term> & more Paper %1").arg(paperId)),
                 qPrintable(paper.pages.first().left(80)));
        QVERIFY(paper.pages.last().endsWith(QStringLiteral("Hand in by noon")));
        const QString all = squeezed(paper.all());
        qsizetype at = 0;
        for (int i = 0; i < shown.size(); ++i) {
            const QString entry = QString::number(i + 1) + u'.' + shown[i].text;
            QVERIFY2(all.count(shown[i].text) == 1, qPrintable(shown[i].text));
            const qsizetype found = all.indexOf(entry, at);
            QVERIFY2(found >= at, qPrintable(entry));
            at = found;
        }
        // Asked in test form: no answer is given away.
        QVERIFY(!paper.all().contains(QStringLiteral("Correct")));

        // The key: one page, each number with the letters the test counts right.
        QCOMPARE(key.pages.size(), 1);
        QVERIFY(key.pages.first().startsWith(
            QStringLiteral("Networking <mid-term> & more Answer key, paper %1").arg(paperId)));
        QMap<int, QString> expected;
        for (int i = 0; i < shown.size(); ++i)
            expected.insert(i + 1, shown[i].correct);
        QCOMPARE(keyRows(key.all()), expected);
        QVERIFY(world.messages.isEmpty());
    }

    // The paper asks the interactive questions in their test form: its drop
    // boxes are named by their captions, its tree's placed options are list items.
    void modulesOnThePaperReadRight()
    {
        auto w = world.start();
        PdfPrinter printer(world.run->path());
        QVERIFY(openOn(w.get(), {1103, 1113}));
        w->m_printtestpaper_Click();
        frm_print *dialog = printDialog(w.get());
        QVERIFY(dialog);
        dialog->print_test->click();
        QCOMPARE(printer.printed(1).pages.isEmpty(), false);
        wb *page = dialog->printPage();
        QCOMPARE(page->eval(QStringLiteral("String(document.querySelectorAll('.pq-module .sm[data-sm-ready]').length)")).toString(),
                 QStringLiteral("2"));
        QCOMPARE(page->eval(QStringLiteral("Array.prototype.map.call(document.querySelectorAll('.sm-holder'),function(h){"
                                           "return h.getAttribute('aria-label');}).join('|')"))
                     .toString(),
                 QStringLiteral("Drop here: empty|Drop here: empty|Drop here: empty"));
        QCOMPARE(page->eval(pagechecks::accessibilityProblems()).toString(), QString());
    }

    void questionsAreBuiltOncePerDialog()
    {
        auto w = world.start();
        PdfPrinter printer(world.run->path());
        QVERIFY(openOn(w.get(), {1001, 1003}));
        w->m_printtestpaper_Click();
        frm_print *dialog = printDialog(w.get());
        QVERIFY(dialog);
        QVERIFY(dialog->pagesPending);
        dialog->print_key->click();
        QCOMPARE(printer.printed(1).pages.size(), 1);
        QVERIFY(!dialog->pagesPending);
        const TestPaper built = dialog->paper();
        QCOMPARE(built.questions, 2);

        // A second print takes the new header and a mended width, not new questions.
        dialog->txt_header->setText(QStringLiteral("Second go"));
        dialog->paperwidth->setText(QStringLiteral("abc"));
        dialog->print_test->click();
        QCOMPARE(dialog->paperwidth->text(), QStringLiteral("8.5"));
        const fixture::PdfText paper = printer.printed(2);
        QVERIFY(paper.all().startsWith(QStringLiteral("Second go")));
        QCOMPARE(paper.pages.size(), 1);
        QCOMPARE(dialog->paper().questionsHTML, built.questionsHTML);
        QCOMPARE(dialog->paper().answerKeyHTML, built.answerKeyHTML);

        // A cancelled print dialog prints nothing.
        printer.cancel = true;
        dialog->print_test->click();
        QCOMPARE(printer.asked, 3);
        settle(300);
        QVERIFY(!QFile::exists(printer.file(3)));
    }

    void closingWhileItPrints()
    {
        auto w = world.start();
        PdfPrinter printer(world.run->path());
        QVERIFY(openOn(w.get(), kTestA));
        w->m_printtestpaper_Click();
        QPointer<frm_print> dialog = printDialog(w.get());
        QVERIFY(dialog);
        dialog->print_test->click();
        dialog->CancelButton->click();
        QTRY_VERIFY(!dialog);
        // The engine finishes the paper on its own.
        QCOMPARE(printer.written(1).pages.size(), 2);
    }

    void settingsAreStoredByTheCloseButton_data()
    {
        QTest::addColumn<bool>("closeButton");
        QTest::newRow("Close button") << true;
        QTest::newRow("title bar") << false;
    }
    void settingsAreStoredByTheCloseButton()
    {
        QFETCH(bool, closeButton);
        auto w = world.start();
        w->m_printtestpaper_Click();
        QPointer<frm_print> dialog = printDialog(w.get());
        QVERIFY(dialog);
        QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Print Test Paper"));
        // One dialog at a time.
        w->m_printtestpaper_Click();
        QCOMPARE(printDialog(w.get()), dialog.data());

        dialog->txt_header->setText(QStringLiteral("Final exam"));
        dialog->txt_footer->setText(QStringLiteral("Page footer"));
        dialog->paperwidth->setText(QStringLiteral("Auto"));
        if (closeButton)
            dialog->CancelButton->click();
        else
            dialog->close();
        QTRY_VERIFY(!dialog);
        QVERIFY(!printDialog(w.get()));

        const auto kept = [closeButton](const char *value, const char *otherwise) {
            return QString::fromLatin1(closeButton ? value : otherwise);
        };
        QCOMPARE(stored(QStringLiteral("testpaper_header")), kept("Final exam", "(none)"));
        QCOMPARE(stored(QStringLiteral("testpaper_footer")), kept("Page footer", "(none)"));
        QCOMPARE(stored(QStringLiteral("paperwidth")), kept("Auto", "(none)"));
        w->m_printtestpaper_Click();
        dialog = printDialog(w.get());
        QVERIFY(dialog);
        QCOMPARE(dialog->txt_header->text(), kept("Final exam", "Test Paper"));
        QCOMPARE(dialog->txt_footer->text(), kept("Page footer", ""));
        QCOMPARE(dialog->paperwidth->text(), kept("Auto", "8.5"));
    }

    void printCommandPrintsTheScreenInFront()
    {
        auto w = world.start();
        PdfPrinter printer(world.run->path());
        const QString settings = world.run->filePath(QStringLiteral("user.ini"));

        // The start page is not printed: no print dialog.
        w->m_printersetup_Click();
        QCOMPARE(printer.asked, 0);

        testscreen *test = openOn(w.get(), kTestA);
        QVERIFY(test);
        QTRY_COMPARE(test->wb1->title(), QStringLiteral("Question 1 of 6"));
        const QString question = questionStart(gclsSession().question);
        const QByteArray before = fixture::readBytes(settings);
        QVERIFY(w->runMenuCommand(QStringLiteral("m_printersetup")));
        const fixture::PdfText page = printer.printed(1);
        QCOMPARE(printer.asked, 1);
        QVERIFY(page.pages.size() >= 1);
        QVERIFY2(squeezed(page.all()).contains(question), qPrintable(page.all().left(200)));
        // Printing touches no setting of its own or of another program.
        QCOMPARE(fixture::readBytes(settings), before);
        QVERIFY(!before.contains("PageSetup"));
        QVERIFY(test->Timer1->isActive());
    }
};

QM_TESTING_MAIN(tst_Printing)
#include "tst_printing_gui.moc"
