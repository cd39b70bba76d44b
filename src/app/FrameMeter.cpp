/*
 * Charges the process's CPU time to named phases by taking the difference between successive
 * readings of a running total. Each frame's end adds the growth since the previous reading to its
 * phase and moves the mark forward; the report turns the sums into averages. CPU spent before the
 * meter was built belongs to no phase, but does count in the first-frame figure.
 */
#include "app/FrameMeter.h"

#include <unistd.h>

#include <fstream>
#include <iomanip>
#include <sstream>

FrameMeter::FrameMeter() : last_(ProcessCpuSeconds()) {}

void FrameMeter::EndFrame(const std::string& phase) {
    const double now = ProcessCpuSeconds();
    if (!firstFrameCpu_) firstFrameCpu_ = now;
    Phase& counted = phases_[phase];
    ++counted.frames;
    counted.cpuSeconds += now - last_;
    last_ = now;
}

std::string FrameMeter::Report() const {
    std::ostringstream out;
    out << std::fixed << std::setprecision(2);
    for (const auto& [name, phase] : phases_)
        out << "frames: phase=" << name << " frames=" << phase.frames << " cpu_ms_per_frame="
            << (phase.frames ? phase.cpuSeconds * 1000.0 / static_cast<double>(phase.frames) : 0.0)
            << '\n';
    out << "frames: peak_mb=" << static_cast<double>(PeakResidentBytes()) / (1024.0 * 1024.0)
        << " first_frame_cpu_ms=" << firstFrameCpu_.value_or(0.0) * 1000.0 << '\n';
    return out.str();
}

double FrameMeter::ProcessCpuSeconds() {
    std::ifstream file("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The program's name may hold spaces and parentheses: the fields start after the last ')'.
    const auto close = text.rfind(')');
    // An unreadable file leaves the text empty, so it ends here with 0.
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 1));
    std::string field;
    long long user = 0;
    long long system = 0;
    // State is field 3; user and system time are fields 14 and 15.
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14) user = std::stoll(field);
        if (index == 15) system = std::stoll(field);
    }
    // At 100 ticks a second, 150 user and 50 system ticks make 2.0 seconds. One tick is then 10
    // ms, so a short frame can read as 0 and the average over many frames is what tells.
    static const long ticks = sysconf(_SC_CLK_TCK);
    return static_cast<double>(user + system) / static_cast<double>(ticks > 0 ? ticks : 100);
}

std::int64_t FrameMeter::PeakResidentBytes() {
    std::ifstream file("/proc/self/status");
    std::string line;
    while (std::getline(file, line)) {
        if (!line.starts_with("VmHWM:")) continue;
        std::istringstream value(line.substr(6));
        std::int64_t kilobytes = 0;
        value >> kilobytes;
        // The kernel gives this value in kB: 2048 becomes 2,097,152 bytes, which Report prints as
        // 2.00.
        return kilobytes * 1024;
    }
    return 0;
}
