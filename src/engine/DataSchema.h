// Declarative checks for the designer data files: each field's path, type, bounds and list
// lengths. A file that breaks one stops the game at start with one line, instead of a value that
// wraps, hangs or blanks the game much later.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// "<file>: <key>: <rule>", the key a JSON path such as tube.segmentCount or tubeSkins[3].width.
// A fault of the whole file (unreadable, not JSON) has no key: "<file>: <rule>".
class DataFileError : public std::runtime_error {
public:
    DataFileError(std::string file, std::string key, std::string rule);

    const std::string& File() const { return file_; }
    const std::string& Key() const { return key_; }
    const std::string& Rule() const { return rule_; }

private:
    std::string file_;
    std::string key_;
    std::string rule_;
};

// What one field must hold. Every field is required unless made Optional().
class DataRule {
public:
    static DataRule Object();
    static DataRule List(std::size_t minEntries, std::size_t maxEntries);
    static DataRule Text(std::size_t minLength, std::size_t maxLength);
    static DataRule Boolean();
    static DataRule Integer(std::int64_t min, std::int64_t max);
    // Finite numbers only, whole or not.
    static DataRule Number(double min, double max);
    // "#RRGGBB" or "#RRGGBBAA".
    static DataRule Colour();
    static DataRule OneOf(std::vector<std::string> choices);
    // Any value, whose reader checks it (and the keys inside it) itself.
    static DataRule CheckedByReader();

    DataRule Optional() &&;
    DataRule OrNull() &&;
    // A further condition on a value of the right kind; `rule` is reported when it fails.
    DataRule Where(std::string rule, std::function<bool(const nlohmann::json&)> holds) &&;

    bool IsOptional() const { return optional_; }
    bool IsCheckedByReader() const { return kind_ == Kind::CheckedByReader; }
    // The rule the value breaks, or nothing.
    std::optional<std::string> Check(const nlohmann::json& value) const;
    // The rule as reported, e.g. "must be a whole number from 4 to 16".
    std::string Describe() const;

private:
    enum class Kind {
        Object,
        List,
        Text,
        Boolean,
        Integer,
        Number,
        Colour,
        OneOf,
        CheckedByReader
    };
    explicit DataRule(Kind kind) : kind_(kind) {}
    bool Holds(const nlohmann::json& value) const;

    Kind kind_;
    double min_ = 0;
    double max_ = 0;
    std::int64_t intMin_ = 0;
    std::int64_t intMax_ = 0;
    std::vector<std::string> choices_;
    bool optional_ = false;
    bool nullable_ = false;
    std::string extraRule_;
    std::function<bool(const nlohmann::json&)> extra_;
};

// A field path: names joined by '.', "*" for every member of an object, "[]" after a name for
// every entry of a list ("skins.*.profile[][]"). Parents are listed before their children; a
// child of an absent optional parent is not looked at.
struct DataField {
    std::string path;
    DataRule rule;
};

class DataSchema {
public:
    // Larger designer files are refused unread: every real one is a few kilobytes.
    static constexpr std::uintmax_t MaxFileBytes = 1 << 20;

    DataSchema(std::initializer_list<DataField> fields);
    // A check of the whole document after the fields, for a file whose reader tests more than
    // the fields say; what it throws becomes the file's DataFileError.
    using DocumentCheck = std::function<void(const nlohmann::json&)>;
    DataSchema(std::initializer_list<DataField> fields, DocumentCheck check);

    const std::vector<DataField>& Fields() const { return fields_; }

    // Throws DataFileError for the first field, in the listed order, that breaks its rule, then
    // for the first key that no field declares (an object's members are only those its fields
    // name, or any with "*"). The document itself must be an object.
    void Validate(const nlohmann::json& document, const std::string& fileName) const;
    // Reads, parses and validates; an unreadable, oversized or malformed file is a
    // DataFileError too, named by the path as given.
    nlohmann::json ReadFile(const std::filesystem::path& file) const;

private:
    std::vector<DataField> fields_;
    DocumentCheck check_;
};

// The same check as DataSchema::Validate, in the form the loaders call it.
void Validate(const nlohmann::json& document, const DataSchema& schema,
              const std::string& fileName);
