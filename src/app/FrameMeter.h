// What a run costs the machine it runs on, by phase of the game: process CPU per frame (all
// threads: the renderer's and the driver's count too) and peak memory, read from /proc, so a run
// in a real window can be compared with the benchmarks' off-screen frame.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

class FrameMeter {
public:
    struct Phase {
        long frames = 0;
        double cpuSeconds = 0;
    };

    FrameMeter();

    // Ends a frame: the CPU used since the last call is the frame's, counted to its phase.
    void EndFrame(const std::string& phase);

    const std::map<std::string, Phase>& Phases() const { return phases_; }
    // Process CPU from its start to the end of the first frame.
    std::optional<double> FirstFrameCpuSeconds() const { return firstFrameCpu_; }

    // One line a phase, then the peak memory and the first frame's cost.
    std::string Report() const;

    // The process's CPU so far (user and system, every thread), from /proc/self/stat.
    static double ProcessCpuSeconds();
    // The peak resident memory in bytes (VmHWM), from /proc/self/status; 0 where it is missing.
    static std::int64_t PeakResidentBytes();

private:
    std::map<std::string, Phase> phases_;
    double last_ = 0;
    std::optional<double> firstFrameCpu_;
};
