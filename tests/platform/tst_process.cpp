// The program's process keeps the memory of a long page: the megabytes a
// page takes as it is written come, on the next write, from what the last
// one gave back, not afresh from the system (mapped and zeroed page by page,
// which cost a 3 MB page 30 ms a write).

#include "platform/process.h"

#include <QtTest>

#include <cstdlib>
#include <cstring>

#include <sys/resource.h>
#include <unistd.h>

namespace {

long pagesTaken()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// One write of a page of the given size, as the control writes it: its
// text, the copy with the marks issued, the sealed copy and its UTF-8 are
// all alive at once, then given back. The pages it took from the system.
long pagesTakenByAWrite(std::size_t bytes)
{
    const long before = pagesTaken();
    const std::size_t sizes[] = {bytes, bytes + 4096, bytes + 8192, bytes / 2};
    void *blocks[4] = {};
    bool ok = true;
    for (int i = 0; i < 4; ++i) {
        blocks[i] = std::malloc(sizes[i]);
        ok = ok && blocks[i];
        if (blocks[i])
            std::memset(blocks[i], 1, sizes[i]);
    }
    for (void *block : blocks)
        std::free(block);
    return ok ? pagesTaken() - before : -1;
}

} // namespace

class TestProcess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the sanitizer's allocator keeps memory its own way");
#endif
        platform::keepLargeBlocks();
    }

    void aLongPageWrittenAgainTakesNoNewMemory_data()
    {
        QTest::addColumn<int>("megabytes");
        // A page's text as UTF-16: up to a page of 6 MB.
        QTest::newRow("1 MB") << 1;
        QTest::newRow("3 MB") << 3;
        QTest::newRow("6 MB") << 6;
        QTest::newRow("12 MB") << 12;
    }

    void aLongPageWrittenAgainTakesNoNewMemory()
    {
        QFETCH(int, megabytes);
        const std::size_t bytes = std::size_t(megabytes) * 1024 * 1024;
        const long pages = long(bytes / std::size_t(sysconf(_SC_PAGESIZE)));
        QVERIFY(pagesTakenByAWrite(bytes) >= 0);
        // Written again, and again: no more than a few pages each time.
        for (int write = 0; write < 4; ++write) {
            const long again = pagesTakenByAWrite(bytes);
            QVERIFY2(again >= 0 && again < pages / 100 + 8,
                     qPrintable(QStringLiteral("%1 pages taken afresh for a page of %2").arg(again).arg(pages)));
        }
    }
};

QTEST_GUILESS_MAIN(TestProcess)
#include "tst_process.moc"
