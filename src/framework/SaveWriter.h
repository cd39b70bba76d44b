// Writes the game's saves on a thread of their own, so that no frame waits for the disk.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Orin::Core {

// Jobs run one at a time in the order they came. A job for a slot (one file, one store) whose
// earlier job has not started yet takes that job's place in the queue: the newer snapshot holds
// everything the older one had, and what was queued after the older one still comes after it.
// A job reaches nothing but what it holds (no run context, no game object): the caller takes
// its snapshot on the main thread. Where the build has no threads (WorkerThreads off) a job runs
// at once and its completion with it.
class SaveWriter {
public:
    using Job = std::function<void()>;
    // Runs on the main thread (Poll, Flush) with the job's failure, or null once it succeeded.
    using Done = std::function<void(std::exception_ptr)>;

    SaveWriter() = default;
    // Writes what is still queued (a quit must not lose it), then stops; completions not yet
    // polled are dropped.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    void Submit(const std::string& slot, Job job, Done done = {});
    // Runs the completions of the jobs finished since the last call. Main thread.
    void Poll();
    // Waits until every job submitted so far is written, then polls.
    void Flush();
    // Waits as Flush does, without running completions (for owners going away mid-frame).
    void WaitIdle();
    // A job queued or being written.
    bool Busy() const;

    // The run's writer.
    static SaveWriter& Current();

private:
    struct Queued {
        std::string slot;
        Job job;
        std::vector<Done> done;
    };
    struct Finished {
        std::vector<Done> done;
        std::exception_ptr failure;
    };
    void Loop();
    static std::exception_ptr Run(const Job& job) noexcept;

    mutable std::mutex mutex_;
    std::condition_variable idle_;
    std::deque<Queued> queue_;
    std::vector<Finished> finished_;
    // The thread runs while there is work and stops when the queue is empty, so an idle game (or
    // a process forked while idle) holds none.
    bool running_ = false;
    std::thread thread_;
};

}  // namespace Orin::Core
