/*
 * Checks a writer that runs named save jobs one after another away from the caller and hands each
 * result to a completion. A job submitted under a name that is still queued replaces the waiting
 * one and keeps its place. The tests hold the writer inside a first job to build up a queue, then
 * use Flush to let the jobs and their completions finish. They also cover a job that throws, a
 * writer destroyed with work queued, and running without threads.
 */
#include "framework/SaveWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/WorkerThreads.h"

using Orin::Core::SaveWriter;
namespace WorkerThreads = Orin::Core::WorkerThreads;

namespace {

// Holds the writer inside its first job until released, so what is queued behind it stays
// queued.
struct Gate {
    std::promise<void> entered;
    std::promise<void> release;
    // Initialised from release, so it must stay declared after it.
    std::shared_future<void> released = release.get_future().share();
    // Good for one run only: setting the promise a second time would throw.
    SaveWriter::Job Job() {
        return [this] {
            entered.set_value();
            released.wait();
        };
    }
};

// Jobs append from the writer's thread, hence the mutex; the tests read the lines without it only
// after Flush.
struct Log {
    std::mutex mutex;
    std::vector<std::string> lines;
    SaveWriter::Job Write(std::string line) {
        return [this, line] {
            std::lock_guard lock(mutex);
            lines.push_back(line);
        };
    }
};

TEST(SaveWriterTest, ANewerSnapshotTakesTheQueuedOnesPlaceAndBothCompletionsHearOfIt) {
    SaveWriter writer;
    Gate gate;
    Log log;
    std::vector<std::string> done;
    const std::thread::id main = std::this_thread::get_id();
    bool onMain = true;
    // A null exception pointer means the job succeeded. Each completion also checks that it runs
    // on the thread that made the writer.
    auto note = [&](std::string what) {
        return [&, what](std::exception_ptr failure) {
            onMain = onMain && std::this_thread::get_id() == main;
            done.push_back(what + (failure ? " failed" : " written"));
        };
    };
    writer.Submit("busy", gate.Job());
    // Waits until the busy job is really running; before that, the jobs below might not be held up
    // behind it.
    gate.entered.get_future().wait();
    writer.Submit("record", log.Write("record 1"), note("record 1"));
    writer.Submit("prefs", log.Write("prefs 1"), note("prefs 1"));
    writer.Submit("record", log.Write("record 2"), note("record 2"));
    EXPECT_TRUE(writer.Busy());
    EXPECT_TRUE(done.empty()) << "completions wait for the main thread";
    // Must come before Flush, which would otherwise wait for a job that cannot end.
    gate.release.set_value();
    writer.Flush();
    // Record 2 stands where record 1 stood: the preferences never lead the record they followed.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"record 2", "prefs 1"}));
    // The job of record 1 never ran, yet its completion hears "written", because the newer
    // snapshot was saved in its stead.
    EXPECT_EQ(done, (std::vector<std::string>{"record 1 written", "record 2 written",
                                              "prefs 1 written"}));
    EXPECT_TRUE(onMain);
    EXPECT_FALSE(writer.Busy());
}

TEST(SaveWriterTest, AFailureReachesItsCompletionAndTheNextJobsStillRun) {
    SaveWriter writer;
    Log log;
    std::exception_ptr failure;
    bool laterWritten = false;
    writer.Submit(
        "record", [] { throw std::runtime_error("disk full"); },
        [&](std::exception_ptr e) { failure = e; });
    writer.Submit("prefs", log.Write("prefs"), [&](std::exception_ptr e) { laterWritten = !e; });
    writer.Flush();
    ASSERT_TRUE(failure);
    EXPECT_THROW(std::rethrow_exception(failure), std::runtime_error);
    EXPECT_TRUE(laterWritten);
    EXPECT_EQ(log.lines, std::vector<std::string>{"prefs"});
}

TEST(SaveWriterTest, GoingAwayWritesWhatIsStillQueued) {
    Log log;
    std::atomic<int> written{0};
    {
        SaveWriter writer;
        // Twenty different names, so no job replaces another and each has to run by the time the
        // writer is destroyed at the end of this block.
        for (int n = 0; n < 20; ++n)
            writer.Submit("slot " + std::to_string(n), [&written] { ++written; });
    }
    EXPECT_EQ(written.load(), 20);
}

TEST(SaveWriterTest, WithoutThreadsAJobAndItsCompletionRunBeforeSubmitReturns) {
    // Switched off before the writer is made, and back on before the checks so that later tests
    // get threads again.
    WorkerThreads::SetAvailable(false);
    SaveWriter writer;
    std::thread::id ranOn;
    bool done = false;
    writer.Submit(
        "record", [&ranOn] { ranOn = std::this_thread::get_id(); },
        [&done](std::exception_ptr e) { done = !e; });
    WorkerThreads::SetAvailable(true);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(done);
    EXPECT_FALSE(writer.Busy());
}

}  // namespace
