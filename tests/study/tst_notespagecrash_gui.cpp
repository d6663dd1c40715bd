// The study-notes window after the process of its page died (a fault of the
// engine, or the system ending it): a page of ours says so, and the next note
// is a page of its own again, whose rating the user gives and the window
// stores.

#include "study/studynotes.h"

#include "core/utility.h"
#include "studywindows.h"

#include <csignal>
#include <sys/types.h>

using namespace study_windows;

class tst_NotesPageCrash : public QObject
{
    Q_OBJECT

    World world;

private Q_SLOTS:
    void initTestCase() { QVERIFY(world.prepare()); }
    void init() { world.setUp(); }
    void cleanup() { world.tearDown(); }

    void ratingAfterThePageProcessDied_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("crashed") << int(SIGSEGV);
        QTest::newRow("killed") << int(SIGKILL);
    }
    void ratingAfterThePageProcessDied()
    {
        QFETCH(int, signal);
        auto w = world.start();
        w->startnotes(0);
        auto *notes = qobject_cast<studynotes *>(w->forms().find(QStringLiteral("studynotes")));
        QVERIFY(notes);
        const qint32 first = notes->pages.currentFactId();
        const qint64 process = notes->wb1->Document()->renderProcessPid();
        QVERIFY(process > 0);
        QVERIFY(::kill(pid_t(process), signal) == 0);
        QTRY_COMPARE_WITH_TIMEOUT(notes->wb1->title(), QStringLiteral("Page closed"), 20000);

        // The next note, rated by the user in its page.
        w->m_next_Click();
        const qint32 next = notes->pages.currentFactId();
        QVERIFY(next != first && next > 0);
        QVERIFY(notes->wb1->title() != QLatin1String("Page closed"));
        QVERIFY(clickOn(notes->wb1, QStringLiteral(".stars [data-rating='4']")));
        const QString id = QString::number(next);
        QTRY_COMPARE(valueText(World::value(QStringLiteral("SELECT rating FROM userfeedback WHERE item_id = ? AND "
                                                           "item_type = 'snt'"),
                                            {id})),
                     QStringLiteral("4"));
        QVERIFY(world.posts.contains(QStringLiteral("rating|snt|%1|4").arg(id)));
    }
};

QM_STUDY_MAIN(tst_NotesPageCrash)
#include "tst_notespagecrash_gui.moc"
