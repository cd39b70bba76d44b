#include "engine/TextCatalog.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/AssetPath.h"
#include "framework/OrinLog.h"
#include "framework/RunContext.h"

namespace {

struct RunLanguageSlot {
    const Language* language = nullptr;
};

nlohmann::json ParseObject(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot read the texts");
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& error) {
        throw std::runtime_error(file.string() + ": not valid JSON: " + error.what());
    }
    if (!document.is_object())
        throw std::runtime_error(file.string() + ": must be one JSON object of text id -> text");
    return document;
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::vector<std::string> TextCatalog::Placeholders(std::string_view text) {
    std::vector<std::string> names;
    for (std::size_t open = text.find('{'); open != std::string_view::npos;
         open = text.find('{', open + 1)) {
        std::size_t end = open + 1;
        while (end < text.size() && IsNameChar(text[end])) ++end;
        if (end == open + 1 || end >= text.size() || text[end] != '}') continue;
        std::string name(text.substr(open + 1, end - open - 1));
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    }
    return names;
}

std::string TextCatalog::Fill(std::string text, Args args) {
    for (const auto& [name, value] : args) {
        const std::string mark = "{" + std::string(name) + "}";
        for (std::size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

// One file's texts into entries; `language` says which plural categories a counting text may
// have.
void TextCatalog::ReadEntries(const std::filesystem::path& file, const nlohmann::json& document,
                              const Language& language, Entries& out) {
    for (const auto& [id, text] : document.items()) {
        Entry entry;
        if (text.is_string()) {
            entry.forms[static_cast<std::size_t>(PluralCategory::Other)] = text.get<std::string>();
        } else if (text.is_object()) {
            entry.counts = true;
            for (const auto& [name, form] : text.items()) {
                const auto category = Languages::CategoryNamed(name);
                if (!category || !language.Has(*category))
                    throw std::runtime_error(file.string() + ": text \"" + id +
                                             "\" has the plural form \"" + name + "\", which " +
                                             std::string(language.code) + " does not have");
                if (!form.is_string())
                    throw std::runtime_error(file.string() + ": text \"" + id + "\" form \"" +
                                             name + "\" must be a string");
                entry.forms[static_cast<std::size_t>(*category)] = form.get<std::string>();
            }
            if (!entry.forms[static_cast<std::size_t>(PluralCategory::Other)])
                throw std::runtime_error(file.string() + ": text \"" + id +
                                         "\" must have the plural form \"other\"");
        } else {
            throw std::runtime_error(file.string() + ": text \"" + id +
                                     "\" must be a string or an object of plural forms, not " +
                                     text.type_name());
        }
        out.emplace(id, std::move(entry));
    }
}

TextCatalog TextCatalog::Read(const std::filesystem::path& file) {
    TextCatalog catalog;
    catalog.file_ = file;
    catalog.language_ = Languages::Find(Languages::Source);
    ReadEntries(file, ParseObject(file), *catalog.language_, catalog.texts_);
    return catalog;
}

TextCatalog TextCatalog::Read(const std::filesystem::path& source,
                              const std::filesystem::path& translation, const Language& language) {
    TextCatalog english = Read(source);
    if (language.code == Languages::Source) return english;
    Entries translated;
    ReadEntries(translation, ParseObject(translation), language, translated);
    for (const auto& [id, entry] : translated) {
        const auto original = english.texts_.find(id);
        if (original == english.texts_.end())
            throw std::runtime_error(translation.string() + ": text \"" + id +
                                     "\" is not one of the English texts");
        if (entry.counts && !original->second.counts)
            throw std::runtime_error(translation.string() + ": text \"" + id +
                                     "\" has plural forms, which the English text does not");
        std::set<std::string> allowed;
        for (const auto& form : original->second.forms)
            if (form)
                for (std::string& name : Placeholders(*form)) allowed.insert(std::move(name));
        for (const auto& form : entry.forms) {
            if (!form) continue;
            for (const std::string& name : Placeholders(*form))
                if (!allowed.contains(name))
                    throw std::runtime_error(translation.string() + ": text \"" + id +
                                             "\" has the placeholder {" + name +
                                             "}, which the English text does not");
        }
    }
    TextCatalog catalog;
    catalog.file_ = translation;
    catalog.language_ = &language;
    for (auto& [id, entry] : english.texts_) {
        auto found = translated.find(id);
        if (found != translated.end()) {
            catalog.texts_.emplace(id, std::move(found->second));
        } else {
            catalog.fellBack_.push_back(id);
            // English forms follow English's rule, whatever the language around them.
            Entry fallback = std::move(entry);
            fallback.english = true;
            catalog.texts_.emplace(id, std::move(fallback));
        }
    }
    if (!catalog.fellBack_.empty()) {
        std::string ids;
        for (const std::string& id : catalog.fellBack_) ids += (ids.empty() ? "" : ", ") + id;
        Orin::Core::OrinLog::LogWarning(translation.string() + ": " +
                                        std::to_string(catalog.fellBack_.size()) +
                                        " text(s) not translated, shown in English: " + ids);
    }
    return catalog;
}

std::filesystem::path TextCatalog::FileOf(const std::filesystem::path& folder,
                                          const Language& language) {
    if (language.code == Languages::Source) return folder / FileName;
    return folder / ("texts." + std::string(language.code) + ".json");
}

TextCatalog TextCatalog::ReadFromAssets() {
    return ReadFromAssets(RunLanguage());
}

TextCatalog TextCatalog::ReadFromAssets(const Language& language) {
    const std::filesystem::path folder = AssetPath("");
    return Read(FileOf(folder, Languages::All().front()), FileOf(folder, language), language);
}

std::string TextCatalog::NameOf(const Language& language) {
    try {
        const nlohmann::json document = ParseObject(FileOf(AssetPath(""), language));
        const auto name = document.find("language.name");
        if (name != document.end() && name->is_string()) return name->get<std::string>();
    } catch (const std::runtime_error&) {
        // The start checked every file; one lost since shows its code rather than nothing.
    }
    return std::string(language.code);
}

const Language& TextCatalog::RunLanguage() {
    const Language* language = Orin::Core::RunContext::Current().Get<RunLanguageSlot>().language;
    return language ? *language : Languages::All().front();
}

void TextCatalog::SetRunLanguage(const Language& language) {
    Orin::Core::RunContext::Current().Get<RunLanguageSlot>().language = &language;
}

const TextCatalog::Entry& TextCatalog::Find(std::string_view id) const {
    const auto it = texts_.find(id);
    if (it == texts_.end())
        throw std::out_of_range(file_.string() + ": no text \"" + std::string(id) + "\"");
    return it->second;
}

bool TextCatalog::Contains(std::string_view id) const {
    return texts_.find(id) != texts_.end();
}

const std::string& TextCatalog::Get(std::string_view id) const {
    return *Find(id).forms[static_cast<std::size_t>(PluralCategory::Other)];
}

std::string TextCatalog::Format(std::string_view id, Args args) const {
    return Fill(Get(id), args);
}

std::string TextCatalog::Plural(std::string_view id, std::int64_t count, Args args) const {
    const Entry& entry = Find(id);
    const Language& rule = entry.english ? Languages::All().front() : *language_;
    const auto& form = entry.forms[static_cast<std::size_t>(rule.CategoryOf(count))];
    return Fill(form ? *form : *entry.forms[static_cast<std::size_t>(PluralCategory::Other)], args);
}

std::vector<std::string> TextCatalog::Ids() const {
    std::vector<std::string> ids;
    for (const auto& [id, entry] : texts_) ids.push_back(id);
    return ids;
}

std::vector<std::string> TextCatalog::Forms(std::string_view id) const {
    std::vector<std::string> forms;
    for (const auto& form : Find(id).forms)
        if (form) forms.push_back(*form);
    return forms;
}
