#include "tools/SaveCommand.h"

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <vector>

#include "cosmetics/ThemeManager.h"
#include "cosmetics/TubeSkinManager.h"
#include "engine/AssetPath.h"
#include "persistence/AtomicFile.h"
#include "persistence/DataFolder.h"
#include "persistence/FileFormatEnvelope.h"
#include "persistence/PlayerDataObject.h"
#include "persistence/SerializationHelper.h"
#include "persistence/SettingsSchemas.h"
#include "persistence/SimpleEncryption.h"
#include "persistence/WritableDataManager.h"
#include "tools/ToolInput.h"

namespace {

namespace wd = Orin::Core::Architecture::WritableData;

struct SaveArgs {
    std::vector<std::string> positional;
    std::map<std::string, std::string, std::less<>> flags;
};

SaveArgs Parse(std::span<const std::string> args, const std::set<std::string_view>& allowed) {
    SaveArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!arg.starts_with("--")) {
            parsed.positional.push_back(arg);
            continue;
        }
        // "--flag value" or "--flag=value".
        const std::size_t equals = arg.find('=');
        const std::string flag = arg.substr(0, equals);
        if (!allowed.contains(flag)) throw ToolUsageError("unknown option " + flag);
        if (equals == std::string::npos && i + 1 == args.size())
            throw ToolUsageError(flag + " needs a value");
        const std::string value = equals == std::string::npos ? args[++i] : arg.substr(equals + 1);
        if (!parsed.flags.emplace(flag, value).second) throw ToolUsageError(flag + " given twice");
    }
    return parsed;
}

std::optional<std::string> Flag(const SaveArgs& args, std::string_view name) {
    const auto it = args.flags.find(name);
    return it == args.flags.end() ? std::nullopt : std::optional(it->second);
}

// Each settings file is checked against its schema where it is first read, as the game does.
PlayerDataObject::Configuration Configuration() {
    const auto file = AssetPath(PlayerDataObject::SettingsFileName);
    SettingsSchemas::PlayerDataObject(TubeSkinManager::SkinCount, ThemeManager::ThemeCount)
        .ReadFile(file);
    return PlayerDataObject::ReadConfiguration(file);
}

std::string ConfiguredSalt() {
    SettingsSchemas::SaveSettings().ReadFile(AssetPath("save_settings.json"));
    return wd::SimpleEncryption::Salt();
}

// Read-only: prints the stored record as it is, without the load step or any recovery. The folder
// is left exactly as found: nothing is created, rewritten or moved aside, even when damaged.
int Show(const SaveArgs& args, ToolIo& io) {
    if (!args.positional.empty()) throw ToolUsageError("show takes no file names");
    const auto dataDir = Flag(args, "--data-dir");
    if (!dataDir) SettingsSchemas::App().ReadFile(AssetPath("app.json"));
    const std::filesystem::path folder = DataFolder::Resolve(
        dataDir ? std::optional<std::filesystem::path>(*dataDir) : std::nullopt);
    // A folder named on the command line must be there, as the game requires: a typo would
    // otherwise show a new player's record as if it were the one asked for.
    std::error_code probe;
    if (dataDir && !std::filesystem::is_directory(folder, probe))
        throw std::runtime_error(
            "the data folder " + folder.string() +
            (std::filesystem::exists(folder, probe) ? " is not a folder" : " does not exist"));
    const auto configuration = Configuration();
    const auto& settings = configuration.settings;
    const std::filesystem::path record =
        folder / wd::WritableDataManager::RecordFileName(settings.key);
    nlohmann::ordered_json shown;
    std::error_code missing;
    if (std::filesystem::exists(record, missing)) {
        try {
            const std::string stored = ToolInput::ReadFile(record, ToolInput::MaxSaveFileBytes);
            wd::Bytes clear(stored.begin(), stored.end());
            if (settings.encryptOnMobile)
                clear = wd::SimpleEncryption::Decrypt(clear, settings.password);
            to_json(shown,
                    wd::SerializationHelper::Deserialize<PlayerData>(clear, settings.fileFormat));
        } catch (const std::exception& e) {
            throw std::runtime_error(record.string() + " cannot be shown: " + e.what());
        }
    } else {
        to_json(shown, configuration.defaultData);
        io.err << "no saved record in " << folder.string() << "; this is the default record\n";
    }
    io.out << shown.dump(2, ' ', true) << '\n';
    return 0;
}

bool IsRecord(const wd::Bytes& clear) {
    for (auto format : {wd::FileFormat::Binary, wd::FileFormat::JSON}) {
        try {
            if (wd::FileFormatEnvelope::Parse(clear, format).is_object()) return true;
        } catch (const std::exception&) {
        }
    }
    return false;
}

int Transform(const SaveArgs& args, bool encrypt, ToolIo& io) {
    if (args.positional.size() != 2)
        throw ToolUsageError(std::string(encrypt ? "encrypt" : "decrypt") + " needs IN and OUT");
    const std::string& in = args.positional[0];
    const std::string& out = args.positional[1];
    const auto salt = Flag(args, "--salt");
    if (salt) {
        try {
            wd::SimpleEncryption::CheckSalt(*salt);
        } catch (const std::invalid_argument& e) {
            throw ToolUsageError(std::string("--salt: ") + e.what());
        }
    }
    const auto givenPassword = Flag(args, "--password");
    const std::string password = givenPassword ? *givenPassword : Configuration().settings.password;
    const std::string useSalt = salt ? *salt : ConfiguredSalt();

    wd::Bytes input;
    try {
        const std::string text = ToolInput::ReadFile(in, ToolInput::MaxSaveFileBytes);
        input.assign(text.begin(), text.end());
    } catch (const std::exception& e) {
        io.err << "watersort-tool save: " << e.what() << '\n';
        return 1;
    }
    wd::Bytes result;
    try {
        result = encrypt ? wd::SimpleEncryption::Encrypt(input, password, useSalt)
                         : wd::SimpleEncryption::Decrypt(input, password, useSalt);
        // A wrong key passes the padding check about once in 256 tries; garbage is no record.
        if (!encrypt && !IsRecord(result))
            throw std::runtime_error("cannot decrypt: wrong password or damaged data");
    } catch (const std::system_error& e) {
        io.err << "watersort-tool save: " << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        io.err << "watersort-tool save: " << in << ": " << e.what() << '\n';
        return 1;
    }
    try {
        wd::AtomicFile::Write(out, result);
    } catch (const std::exception& e) {
        io.err << "watersort-tool save: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

int SaveCommand::Run(std::span<const std::string> args, ToolIo& io) {
    if (args.empty()) throw ToolUsageError("missing show, decrypt or encrypt");
    const std::string& action = args[0];
    try {
        if (action == "show") return Show(Parse(args.subspan(1), {"--data-dir"}), io);
        if (action == "decrypt")
            return Transform(Parse(args.subspan(1), {"--password", "--salt"}), false, io);
        if (action == "encrypt")
            return Transform(Parse(args.subspan(1), {"--password", "--salt"}), true, io);
    } catch (const ToolUsageError&) {
        throw;
    } catch (const std::exception& e) {
        io.err << "watersort-tool save: " << e.what() << '\n';
        return 1;
    }
    throw ToolUsageError("unknown action '" + action + "' (show, decrypt or encrypt)");
}
