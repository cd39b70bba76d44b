#include "framework/SaveWriter.h"

#include <algorithm>

#include "framework/RunContext.h"
#include "framework/WorkerThreads.h"

namespace Orin::Core {

SaveWriter::~SaveWriter() {
    WaitIdle();
}

std::exception_ptr SaveWriter::Run(const Job& job) noexcept {
    try {
        job();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

void SaveWriter::Submit(const std::string& slot, Job job, Done done) {
    if (!WorkerThreads::Available()) {
        // The browser's build: the write is done before Submit returns, as it was before.
        const std::exception_ptr failure = Run(job);
        if (done) done(failure);
        return;
    }
    std::thread stopped;
    {
        std::lock_guard lock(mutex_);
        const auto same = std::find_if(queue_.begin(), queue_.end(),
                                       [&](const Queued& queued) { return queued.slot == slot; });
        if (same != queue_.end()) {
            same->job = std::move(job);
            if (done) same->done.push_back(std::move(done));
        } else {
            Queued queued{slot, std::move(job), {}};
            if (done) queued.done.push_back(std::move(done));
            queue_.push_back(std::move(queued));
        }
        if (!running_) {
            stopped = std::move(thread_);
            running_ = true;
            thread_ = std::thread([this] { Loop(); });
        }
    }
    if (stopped.joinable()) stopped.join();
}

void SaveWriter::Loop() {
    std::unique_lock lock(mutex_);
    while (!queue_.empty()) {
        Queued next = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        const std::exception_ptr failure = Run(next.job);
        lock.lock();
        if (!next.done.empty()) finished_.push_back({std::move(next.done), failure});
    }
    running_ = false;
    idle_.notify_all();
}

void SaveWriter::Poll() {
    std::vector<Finished> finished;
    {
        std::lock_guard lock(mutex_);
        finished.swap(finished_);
    }
    for (Finished& job : finished)
        for (Done& done : job.done) done(job.failure);
}

void SaveWriter::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !running_; });
    std::thread stopped = std::move(thread_);
    lock.unlock();
    if (stopped.joinable()) stopped.join();
}

void SaveWriter::Flush() {
    WaitIdle();
    Poll();
}

bool SaveWriter::Busy() const {
    std::lock_guard lock(mutex_);
    return running_;
}

SaveWriter& SaveWriter::Current() {
    return RunContext::Current().Get<SaveWriter>();
}

}  // namespace Orin::Core
