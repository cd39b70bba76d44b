#include "tools/TextCommand.h"

#include <optional>
#include <ostream>
#include <vector>

#include "engine/AssetPath.h"
#include "flow/TextCipher.h"
#include "tools/ToolArgs.h"

int TextCommand::Run(std::span<const std::string> args, ToolIo& io) {
    std::vector<std::string> positional;
    std::vector<std::string> flags;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].starts_with("--")) {
            flags.push_back(args[i]);
            const bool joined = args[i].find('=') != std::string::npos;  // --key=K
            if (!joined && i + 1 < args.size()) flags.push_back(args[++i]);
        } else {
            positional.push_back(args[i]);
        }
    }
    const ToolArgs options(flags, {"--key"});
    if (positional.size() != 2 || (positional[0] != "encrypt" && positional[0] != "decrypt"))
        throw ToolUsageError("usage: text " + std::string(Usage));
    const bool encrypt = positional[0] == "encrypt";
    const std::string& text = positional[1];

    std::string key;
    try {
        key = options.Has("--key") ? *options.Text("--key")
                                   : TextCipher::ReadKey(AssetPath(TextCipher::FileName));
    } catch (const std::runtime_error& e) {
        io.err << "watersort-tool text: " << e.what() << '\n';
        return 1;
    }
    if (key.size() != 16 && key.size() != 24)
        throw ToolUsageError("--key must be 16 or 24 bytes, not " + std::to_string(key.size()));
    try {
        io.out << (encrypt ? TextCipher::Encrypt(text, key) : TextCipher::Decrypt(text, key))
               << '\n';
    } catch (const std::exception& e) {
        io.err << "watersort-tool text: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
