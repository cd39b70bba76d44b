// Runs the built watersort program as a child process and collects its exit status and output.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

inline const std::filesystem::path Binary = std::filesystem::path(WS_BINARY_DIR) / "watersort";

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// The test's environment with some variables replaced: "NAME=value" sets one, "NAME" drops it.
inline std::vector<std::string> EnvironmentWith(const std::vector<std::string>& changes) {
    const auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> out;
    for (char** at = environ; *at; ++at) {
        const std::string entry(*at);
        bool changed = false;
        for (const std::string& change : changes)
            changed = changed || nameOf(change) == nameOf(entry);
        if (!changed) out.push_back(entry);
    }
    for (const std::string& change : changes)
        if (change.find('=') != std::string::npos) out.push_back(change);
    return out;
}

// Runs the program to its end; its standard error goes to a file so the two pipes cannot jam.
// `environment` changes the test's own as EnvironmentWith does.
inline Outcome RunProgram(const std::vector<std::string>& args,
                          const std::filesystem::path& errFile,
                          const std::vector<std::string>& environment = {}) {
    std::vector<std::string> variables = EnvironmentWith(environment);
    std::vector<char*> env;
    for (auto& v : variables) env.push_back(v.data());
    env.push_back(nullptr);
    std::vector<std::string> argv{Binary.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    Outcome outcome;
    if (spawned != 0) {
        close(pipeFds[0]);
        return outcome;
    }
    std::array<char, 4096> buffer{};
    for (ssize_t n; (n = read(pipeFds[0], buffer.data(), buffer.size())) > 0;)
        outcome.out.append(buffer.data(), static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    outcome.err.assign(std::istreambuf_iterator<char>(err), {});
    return outcome;
}

}  // namespace testsupport
