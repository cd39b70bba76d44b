// A sweep of mutations over every designer file: each value given a wrong type, an extreme
// number, an empty text or removed; each list shortened, lengthened or emptied. Every mutation
// is either refused at start with one line naming the file and the key, or the game still runs.
// All are checked in process; a spread sample of both kinds runs the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/DesignerData.h"
#include "app/scenario/DataFolderRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using datafolderrun::Finished;
using datafolderrun::Json;
using datafolderrun::RunGame;

// Builds documents that each differ from a shipped file by one change, sorts them by whether
// Validate refuses them, and then tries a sample on the real program. AllMutants lists the places
// in a file with Walk, gets the replacements for each from Vary and keeps the text of the refusal
// in the mutant. The test checks the form of those texts, then expects the program to stop with
// the same text behind its own prefix, or to reach the gameplay scene.
const fs::path ShippedData = fs::path(WS_SOURCE_DIR) / "data";

struct Mutant {
    std::string file;
    std::string pointer;
    std::string change;
    Json document;
    std::string refusal;  // empty: accepted
};

// Appends pairs of a label for the test trace and a new value, where no value means the member is
// removed. The current type picks the replacements; some may equal the shipped value, and
// AllMutants drops those.
void Vary(const Json& value, std::vector<std::pair<std::string, std::optional<Json>>>& out) {
    out.push_back({"removed", std::nullopt});
    switch (value.type()) {
        // The parser stores whole numbers as unsigned or, when negative, as signed, so the three
        // kinds of number share one set of replacements.
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            for (const Json& v : {Json("x"), Json(-2147483649LL), Json(1e308), Json(0), Json(-1)})
                out.push_back({v.dump(), v});
            break;
        case Json::value_t::string:
            for (const Json& v : {Json(7), Json(""), Json("#zz"), Json(std::string(300, 'a'))})
                out.push_back({v.dump().substr(0, 12), v});
            // The label is cut to 12 characters, or the text of 300 letters would fill the trace.
            break;
        case Json::value_t::boolean:
            out.push_back({"\"true\"", Json("true")});
            break;
        case Json::value_t::null:
            for (const Json& v : {Json(-1), Json("x")}) out.push_back({v.dump(), v});
            break;
        case Json::value_t::array: {
            Json shorter = value, longer = value;
            if (!shorter.empty()) shorter.erase(shorter.end() - 1);
            // The last entry is repeated, so the added one has a valid form and what changes is
            // the count, or a rule against duplicates.
            if (!longer.empty()) longer.push_back(longer.back());
            out.push_back({"one entry less", shorter});
            out.push_back({"one entry more", longer});
            out.push_back({"[]", Json::array()});
            out.push_back({"\"x\"", Json("x")});
            break;
        }
        case Json::value_t::object:
            out.push_back({"{}", Json::object()});
            out.push_back({"[]", Json::array()});
            break;
        default:
            break;
    }
}

void Walk(const Json& value, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
    // The root has an empty pointer and no parent to be removed from, so it is left out. {"a": [1,
    // 2]} gives /a, /a/0 and /a/1.
    if (!at.empty()) out.push_back(at);
    if (value.is_object())
        for (const auto& [name, member] : value.items()) Walk(member, at / name, out);
    if (value.is_array())
        for (std::size_t i = 0; i < value.size(); ++i) Walk(value[i], at / i, out);
}

std::vector<Mutant> AllMutants() {
    std::vector<Mutant> mutants;
    for (const DesignerData::File& file : DesignerData::Files()) {
        const Json shipped = Json::parse(std::ifstream(ShippedData / file.name));
        std::vector<Json::json_pointer> pointers;
        Walk(shipped, Json::json_pointer(), pointers);
        for (const auto& pointer : pointers) {
            std::vector<std::pair<std::string, std::optional<Json>>> changes;
            Vary(shipped[pointer], changes);
            for (const auto& [change, value] : changes) {
                // Each mutant starts from its own copy of the shipped document, so changes never
                // add up.
                Mutant mutant{file.name, pointer.to_string(), change, shipped, ""};
                if (value) {
                    mutant.document[pointer] = *value;
                } else {
                    // A value can only be erased through its parent: by number from a list, by
                    // name from an object. For /tubeSkins/3 the parent is the list and the last
                    // part, "3", becomes the index.
                    Json& parent = mutant.document[pointer.parent_pointer()];
                    if (parent.is_array())
                        parent.erase(std::stoul(pointer.back()));
                    else
                        parent.erase(pointer.back());
                }
                // Replacing 0 with 0 or emptying an empty list changes nothing, and such a
                // document would be counted as accepted without testing anything.
                if (mutant.document == shipped) continue;
                try {
                    Validate(mutant.document, file.schema, file.name);
                } catch (const DataFileError& e) {
                    // Only DataFileError counts as a refusal; an exception of another kind leaves
                    // the function and fails the test.
                    mutant.refusal = e.what();
                }
                mutants.push_back(std::move(mutant));
            }
        }
    }
    return mutants;
}

// `count` mutants spread over the list, so every file has its turn.
std::vector<const Mutant*> Spread(const std::vector<const Mutant*>& all, std::size_t count) {
    std::vector<const Mutant*> picked;
    if (all.empty()) return picked;
    // 1000 mutants and a count of 8 give a step of 125 and the indices 0, 125 and so on to 875.
    // With fewer mutants than count the step is 1 and the whole list is taken.
    const std::size_t step = std::max<std::size_t>(1, all.size() / count);
    for (std::size_t i = 0; i < all.size() && picked.size() < count; i += step)
        picked.push_back(all[i]);
    return picked;
}

std::size_t ProgramRuns() {
    const char* runs = std::getenv("WS_DATA_SWEEP_RUNS");
    // The default of 24 splits below into 8 refused and 16 accepted mutants.
    return runs ? static_cast<std::size_t>(std::strtoul(runs, nullptr, 10)) : 24;
}

TEST(DataMutationSweepTest, EveryMutationIsRefusedWithOneLineOrTheGameStillRuns) {
    const std::vector<Mutant> mutants = AllMutants();
    std::vector<const Mutant*> refused, accepted;
    for (const Mutant& mutant : mutants) {
        (mutant.refusal.empty() ? accepted : refused).push_back(&mutant);
        if (mutant.refusal.empty()) continue;
        SCOPED_TRACE(mutant.file + " " + mutant.pointer + " " + mutant.change);
        // Validate was given the bare file name, so the text starts with that and not with a path.
        EXPECT_EQ(mutant.refusal.rfind(mutant.file + ": ", 0), 0u) << mutant.refusal;
        EXPECT_EQ(mutant.refusal.find('\n'), std::string::npos) << mutant.refusal;
        EXPECT_LT(mutant.refusal.size(), 200u) << mutant.refusal;
    }
    std::cout << mutants.size() << " mutations: " << refused.size() << " refused, "
              << accepted.size() << " accepted\n";
    // Guards against a sweep that passes because it found next to nothing to change.
    ASSERT_GT(mutants.size(), 1000u);

    testsupport::TempFolder root;
    const fs::path assets = root.path / "assets";
    const fs::path saves = root.path / "saves";
    const std::size_t runs = ProgramRuns();
    const auto prepare = [&](const Mutant& mutant) {
        fs::remove_all(assets);
        // The saves go too, so no run starts from what an earlier one stored.
        fs::remove_all(saves);
        fs::copy(ShippedData, assets, fs::copy_options::recursive);
        fs::create_directories(saves);
        std::ofstream(assets / mutant.file) << mutant.document.dump(2);
    };
    const auto run = [&](const Mutant& mutant, std::vector<std::string> args) {
        prepare(mutant);
        args.insert(args.end(), {"--headless", "--data-dir", saves.string()});
        return RunGame(assets, args);
    };
    for (const Mutant* mutant : Spread(refused, runs / 3)) {
        SCOPED_TRACE(mutant->file + " " + mutant->pointer + " " + mutant->change);
        const Finished finished = run(*mutant, {"--frames", "5"});
        ASSERT_TRUE(finished.exited) << "still running at the deadline";
        EXPECT_EQ(finished.status, 1);
        // The refusal starts with the file name, so putting the folder before it gives the full
        // path the program prints.
        EXPECT_EQ(finished.err, "watersort: " + (assets.string() + "/") + mutant->refusal + "\n");
    }
    // Past the 2 s splash (120 frames) into the gameplay scene: not blank, and no error logged.
    for (const Mutant* mutant : Spread(accepted, runs - runs / 3)) {
        SCOPED_TRACE(mutant->file + " " + mutant->pointer + " " + mutant->change);
        // A value its own file takes may still break a name another file holds (a seasonal set
        // names its skin's picture): the whole folder's check at the start refuses it then.
        prepare(*mutant);
        std::string acrossFiles;
        try {
            DesignerData::Validate(assets);
        } catch (const DataFileError& e) {
            acrossFiles = e.what();
        }
        const Finished finished = run(*mutant, {"--frames", "130"});
        ASSERT_TRUE(finished.exited) << "still running at the deadline";
        if (!acrossFiles.empty()) {
            EXPECT_EQ(finished.status, 1);
            // This text comes from a check of the assets folder itself, so unlike the refusals
            // above it gets no folder put before it.
            EXPECT_EQ(finished.err, "watersort: " + acrossFiles + "\n");
            continue;
        }
        EXPECT_EQ(finished.status, 0) << finished.err;
        EXPECT_NE(finished.out.find("startup: "), std::string::npos) << finished.out;
    }
}

}  // namespace
