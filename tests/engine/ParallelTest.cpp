/*
 * Tests RunBeside, which runs its first callable on the calling thread and its second on another
 * thread. An exception leaves only once both callables have finished, and when both throw it is
 * the first callable's exception that leaves.
 */
#include "Parallel.h"

#include <QTest>
#include <atomic>
#include <stdexcept>
#include <thread>

using namespace korvane;

class ParallelTest : public QObject {
    Q_OBJECT
private slots:
    void bothRunOnTwoThreads();
    void errorsLeaveAfterBothEnded_data();
    void errorsLeaveAfterBothEnded();
};

void ParallelTest::bothRunOnTwoThreads()
{
    std::thread::id firstThread, secondThread;
    // The callables record their own thread ids, so the ids show where each one ran.
    RunBeside([&] { firstThread = std::this_thread::get_id(); }, [&] { secondThread = std::this_thread::get_id(); });
    QCOMPARE(firstThread, std::this_thread::get_id());
    // A default-constructed id here would mean the second callable never ran.
    QVERIFY(secondThread != std::thread::id());
    QVERIFY(secondThread != firstThread);
}

void ParallelTest::errorsLeaveAfterBothEnded_data()
{
    QTest::addColumn<bool>("firstThrows");
    QTest::addColumn<bool>("secondThrows");
    QTest::addColumn<QString>("caught");
    QTest::newRow("first") << true << false << "first";
    QTest::newRow("second") << false << true << "second";
    QTest::newRow("both: first's") << true << true << "first";
}

void ParallelTest::errorsLeaveAfterBothEnded()
{
    QFETCH(bool, firstThrows);
    QFETCH(bool, secondThrows);
    QFETCH(QString, caught);
    std::atomic<int> ended{0};
    QString message;
    try {
        RunBeside(
            [&] {
                // Counted before any throw, so a final count of 2 proves the second callable also
                // reached its increment.
                ++ended;
                if (firstThrows)
                    throw std::runtime_error("first");
            },
            [&] {
                // Still running when first has thrown: the call waits for it.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ++ended;
                if (secondThrows)
                    throw std::runtime_error("second");
            });
    } catch (const std::runtime_error &e) {
        message = QString::fromLatin1(e.what());
    }
    QCOMPARE(message, caught);
    QCOMPARE(ended.load(), 2);
}

QTEST_GUILESS_MAIN(ParallelTest)
#include "ParallelTest.moc"
