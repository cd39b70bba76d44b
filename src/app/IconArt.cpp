/*
 * Reads one vector picture for each name in a fixed list and hands them out by name as shared
 * pointers. Shared() does this on its first call and keeps the outcome, either the loaded set or
 * the exception that ended the load, so later calls return the same set or throw the same fault
 * without touching the files again.
 */
#include "app/IconArt.h"

#include <exception>
#include <stdexcept>
#include <variant>

#include "engine/AssetPath.h"

const std::vector<std::string>& IconArt::Names() {
    static const std::vector<std::string> names{"menu", "undo",     "restart",
                                                "hint", "add_tube", "gift"};
    return names;
}

IconArt IconArt::ReadFrom(const std::filesystem::path& folder) {
    IconArt art;
    for (const std::string& name : Names())
        art.icons_[name] =
            std::make_shared<const VectorArt>(VectorArt::Read(folder / (name + ".svg")));
    return art;
}

const IconArt& IconArt::Shared() {
    // A throwing initialiser would be retried at every button; the fault is kept instead.
    static const std::variant<IconArt, std::exception_ptr> loaded =
        []() -> std::variant<IconArt, std::exception_ptr> {
        try {
            return ReadFrom(AssetsFolder() / Folder);
        } catch (...) {
            return std::current_exception();
        }
    }();
    // get_if gives null when the variant holds the exception, so the rethrow below is reached just
    // after a failed load.
    if (const auto* art = std::get_if<IconArt>(&loaded)) return *art;
    std::rethrow_exception(std::get<std::exception_ptr>(loaded));
}

std::shared_ptr<const VectorArt> IconArt::Get(const std::string& name) const {
    const auto found = icons_.find(name);
    if (found == icons_.end()) throw std::out_of_range("no icon named " + name);
    return found->second;
}
