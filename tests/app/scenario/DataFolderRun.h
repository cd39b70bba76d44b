// Runs the built programs on another designer data folder (WATERSORT_ASSETS_DIR), with a
// deadline so a hang fails the test instead of holding it, and edits one value of a data file.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Starts a built program with posix_spawn, polls until it ends or the deadline passes, and returns
// its exit status with the captured output. RunGame is RunProgram for the game itself, and Mutate
// prepares the data folder beforehand. Output goes to files instead of pipes, so a child that
// prints a lot cannot block on a full pipe while the parent sleeps. POSIX leaves the declaration
// of environ to the program.
extern char** environ;

namespace datafolderrun {

using Json = nlohmann::json;

struct Finished {
    bool exited = false;  // false: killed at the deadline
    // Stays -1 unless the program ended by itself; a failed start or death by a signal also leaves
    // exited false.
    int status = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as an empty text.
inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Sets (or, with no value, removes) the member at a JSON pointer of a data file.
inline void Mutate(const std::filesystem::path& file, const std::string& pointer,
                   const std::optional<Json>& value) {
    // The temporary stream closes at the end of this statement, before the same file is opened for
    // writing.
    Json document = Json::parse(std::ifstream(file));
    const Json::json_pointer at(pointer);
    // Setting a value also works inside arrays, as in /tubeSkins/3/width. Removal erases by name,
    // so the parent must be an object.
    if (value)
        document[at] = *value;
    else
        document[at.parent_pointer()].erase(at.back());
    std::ofstream(file) << document.dump(2);
}

// `whileRunning` is called every few milliseconds until it returns true. The deadline guards
// against a hang; it is not a measurement.
inline Finished RunProgram(const std::string& program, const std::filesystem::path& assets,
                           std::vector<std::string> args,
                           const std::function<bool()>& whileRunning = {},
                           std::chrono::seconds deadline = std::chrono::seconds(60)) {
    const auto binary = std::filesystem::path(WS_BINARY_DIR) / program;
    std::vector<std::string> argv{binary.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    // The raw pointers look into argv's strings, so argv must be complete before they are taken
    // and must outlive the spawn call.
    std::vector<char*> rawArgs;
    for (auto& a : argv) rawArgs.push_back(a.data());
    rawArgs.push_back(nullptr);
    // The parent's own setting is filtered out below, so the child sees one definition.
    std::vector<std::string> env{"WATERSORT_ASSETS_DIR=" + assets.string()};
    for (char** e = environ; *e; ++e)
        if (!std::string_view(*e).starts_with("WATERSORT_ASSETS_DIR=")) env.emplace_back(*e);
    std::vector<char*> rawEnv;
    for (auto& e : env) rawEnv.push_back(e.data());
    rawEnv.push_back(nullptr);

    // Beside the folder, not in it: root/assets gives root/assets.stdout, which survives when a
    // test wipes the assets.
    const auto outFile = assets.parent_path() / (assets.filename().string() + ".stdout");
    const auto errFile = assets.parent_path() / (assets.filename().string() + ".stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, rawArgs[0], &actions, nullptr, rawArgs.data(), rawEnv.data());
    posix_spawn_file_actions_destroy(&actions);
    Finished finished;
    if (spawned != 0) return finished;

    // An empty std::function throws when called, so it is not polled at all.
    bool watching = static_cast<bool>(whileRunning);
    const auto until = std::chrono::steady_clock::now() + deadline;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(pid, SIGKILL);
            // Reaps the killed child, so it has stopped writing before its output is read.
            waitpid(pid, &status, 0);
            finished.out = ReadAll(outFile);
            finished.err = ReadAll(errFile);
            return finished;
        }
        if (watching && whileRunning()) watching = false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // WEXITSTATUS has a meaning only after a normal exit.
    finished.exited = WIFEXITED(status);
    finished.status = finished.exited ? WEXITSTATUS(status) : -1;
    finished.out = ReadAll(outFile);
    finished.err = ReadAll(errFile);
    return finished;
}

inline Finished RunGame(const std::filesystem::path& assets, std::vector<std::string> args,
                        const std::function<bool()>& whileRunning = {}) {
    return RunProgram("watersort", assets, std::move(args), whileRunning);
}

}  // namespace datafolderrun
