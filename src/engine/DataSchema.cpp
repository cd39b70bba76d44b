#include "engine/DataSchema.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <system_error>
#include <utility>

namespace {

using Json = nlohmann::json;

std::string FormatNumber(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

std::string Entries(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " entry" : " entries");
}

// What a value is, for "must be ..., not <this>"; long texts are cut so the line stays short.
std::string DescribeValue(const Json& value) {
    constexpr std::size_t MaxShown = 40;
    switch (value.type()) {
        case Json::value_t::array:
            return "a list of " + Entries(value.size());
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_float:
            return FormatNumber(value.get<double>());
        case Json::value_t::string: {
            std::string shown = value.dump(-1, ' ', false, Json::error_handler_t::replace);
            if (shown.size() > MaxShown) shown = shown.substr(0, MaxShown) + "...";
            return shown;
        }
        default:
            return value.dump();
    }
}

std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (const unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

bool IsColourText(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) return false;
    }
    return true;
}

bool IsPlainName(const std::string& name) {
    if (name.empty()) return false;
    for (const char c : name) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!plain) return false;
    }
    return true;
}

// Member names that are not plain identifiers are quoted, so a key never breaks the line.
std::string MemberKey(const std::string& parent, const std::string& name) {
    if (!IsPlainName(name))
        return parent + "[" + Json(name).dump(-1, ' ', false, Json::error_handler_t::replace) + "]";
    return parent.empty() ? name : parent + "." + name;
}

std::string EntryKey(const std::string& parent, std::size_t index) {
    return parent + "[" + std::to_string(index) + "]";
}

struct Segment {
    std::string name;  // "*" for every member
    int lists = 0;     // how many "[]" follow it
};

std::vector<Segment> SplitPath(const std::string& path) {
    std::vector<Segment> segments;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t dot = std::min(path.find('.', start), path.size());
        Segment segment{path.substr(start, dot - start)};
        while (segment.name.size() >= 2 && segment.name.ends_with("[]")) {
            segment.name.resize(segment.name.size() - 2);
            ++segment.lists;
        }
        segments.push_back(std::move(segment));
        start = dot + 1;
    }
    return segments;
}

struct Node {
    const Json* value;
    std::string key;
};

// The keys the fields declare, as a tree: an object's known members ("*" for any), and what a
// list's entries hold.
struct KeyTree {
    std::map<std::string, std::unique_ptr<KeyTree>, std::less<>> members;
    std::unique_ptr<KeyTree> entries;
    bool checkedByReader = false;  // the keys below are the reader's to check
};

KeyTree& Grow(std::unique_ptr<KeyTree>& branch) {
    if (!branch) branch = std::make_unique<KeyTree>();
    return *branch;
}

KeyTree DeclaredKeys(const std::vector<DataField>& fields) {
    KeyTree root;
    for (const DataField& field : fields) {
        KeyTree* at = &root;
        for (const Segment& segment : SplitPath(field.path)) {
            at = &Grow(at->members[segment.name]);
            for (int list = 0; list < segment.lists; ++list) at = &Grow(at->entries);
        }
        at->checkedByReader = at->checkedByReader || field.rule.IsCheckedByReader();
    }
    return root;
}

std::string KnownHere(const KeyTree& tree) {
    if (tree.members.empty()) return "no keys belong here";
    constexpr std::size_t MaxNamed = 8;
    std::string names;
    std::size_t named = 0;
    for (const auto& member : tree.members) {
        if (named == MaxNamed) return "the keys here are " + names + ", ...";
        names += (named++ ? ", " : "") + member.first;
    }
    return (named == 1 ? "the key here is " : "the keys here are ") + names;
}

// A key no field declares is most likely a misspelt one, whose value would silently be replaced
// by the default: the first one, in document order, is the file's fault.
void CheckKeys(const KeyTree& tree, const Json& value, const std::string& key,
               const std::string& fileName) {
    if (tree.checkedByReader) return;
    if (value.is_array()) {
        if (!tree.entries) return;
        for (std::size_t i = 0; i < value.size(); ++i)
            CheckKeys(*tree.entries, value[i], EntryKey(key, i), fileName);
        return;
    }
    if (!value.is_object()) return;
    const auto any = tree.members.find("*");
    for (const auto& [name, member] : value.items()) {
        const auto known = tree.members.find(name);
        if (known == tree.members.end() && any == tree.members.end())
            throw DataFileError(fileName, MemberKey(key, name), "is unknown; " + KnownHere(tree));
        if (known != tree.members.end())
            CheckKeys(*known->second, member, MemberKey(key, name), fileName);
        if (any != tree.members.end())
            CheckKeys(*any->second, member, MemberKey(key, name), fileName);
    }
}

}  // namespace

DataFileError::DataFileError(std::string file, std::string key, std::string rule)
    : std::runtime_error(key.empty() ? file + ": " + rule : file + ": " + key + ": " + rule),
      file_(std::move(file)),
      key_(std::move(key)),
      rule_(std::move(rule)) {}

// ---- rules ---------------------------------------------------------------------------------

DataRule DataRule::Object() {
    return DataRule(Kind::Object);
}

DataRule DataRule::List(std::size_t minEntries, std::size_t maxEntries) {
    DataRule rule(Kind::List);
    rule.min_ = static_cast<double>(minEntries);
    rule.max_ = static_cast<double>(maxEntries);
    return rule;
}

DataRule DataRule::Text(std::size_t minLength, std::size_t maxLength) {
    DataRule rule(Kind::Text);
    rule.min_ = static_cast<double>(minLength);
    rule.max_ = static_cast<double>(maxLength);
    return rule;
}

DataRule DataRule::Boolean() {
    return DataRule(Kind::Boolean);
}

DataRule DataRule::Integer(std::int64_t min, std::int64_t max) {
    DataRule rule(Kind::Integer);
    rule.intMin_ = min;
    rule.intMax_ = max;
    return rule;
}

DataRule DataRule::Number(double min, double max) {
    DataRule rule(Kind::Number);
    rule.min_ = min;
    rule.max_ = max;
    return rule;
}

DataRule DataRule::Colour() {
    return DataRule(Kind::Colour);
}

DataRule DataRule::OneOf(std::vector<std::string> choices) {
    DataRule rule(Kind::OneOf);
    rule.choices_ = std::move(choices);
    return rule;
}

DataRule DataRule::CheckedByReader() {
    return DataRule(Kind::CheckedByReader);
}

DataRule DataRule::Optional() && {
    optional_ = true;
    return std::move(*this);
}

DataRule DataRule::OrNull() && {
    nullable_ = true;
    return std::move(*this);
}

DataRule DataRule::Where(std::string rule, std::function<bool(const nlohmann::json&)> holds) && {
    extraRule_ = std::move(rule);
    extra_ = std::move(holds);
    return std::move(*this);
}

std::string DataRule::Describe() const {
    const auto range = [](const std::string& low, const std::string& high) {
        return low == high ? low : low + " to " + high;
    };
    std::string text;
    switch (kind_) {
        case Kind::Object:
            text = "must be an object";
            break;
        case Kind::List:
            text = "must be a list of " +
                   (min_ == max_ ? Entries(static_cast<std::size_t>(min_))
                                 : range(FormatNumber(min_), FormatNumber(max_)) + " entries");
            break;
        case Kind::Text:
            text = "must be a text of " + range(FormatNumber(min_), FormatNumber(max_)) +
                   (max_ == 1 ? " character" : " characters");
            break;
        case Kind::Boolean:
            text = "must be true or false";
            break;
        case Kind::Integer:
            text = "must be a whole number from " + std::to_string(intMin_) + " to " +
                   std::to_string(intMax_);
            break;
        case Kind::Number:
            text = "must be a number from " + FormatNumber(min_) + " to " + FormatNumber(max_);
            break;
        case Kind::Colour:
            text = "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
            break;
        case Kind::CheckedByReader:
            text = "may be any value its reader takes";
            break;
        case Kind::OneOf:
            text = "must be one of ";
            for (std::size_t i = 0; i < choices_.size(); ++i)
                text += (i ? ", \"" : "\"") + choices_[i] + "\"";
            break;
    }
    return nullable_ ? text + " or null" : text;
}

bool DataRule::Holds(const nlohmann::json& value) const {
    switch (kind_) {
        case Kind::Object:
            return value.is_object();
        case Kind::List:
            return value.is_array() && static_cast<double>(value.size()) >= min_ &&
                   static_cast<double>(value.size()) <= max_;
        case Kind::Text: {
            if (!value.is_string()) return false;
            const auto length =
                static_cast<double>(CharacterCount(value.get_ref<const std::string&>()));
            return length >= min_ && length <= max_;
        }
        case Kind::Boolean:
            return value.is_boolean();
        case Kind::Integer:
            if (!value.is_number_integer()) return false;
            if (value.is_number_unsigned()) {
                const auto big = value.get<std::uint64_t>();
                return intMax_ >= 0 && big <= static_cast<std::uint64_t>(intMax_) &&
                       static_cast<std::int64_t>(big) >= intMin_;
            }
            return value.get<std::int64_t>() >= intMin_ && value.get<std::int64_t>() <= intMax_;
        case Kind::Number: {
            if (!value.is_number()) return false;
            const double number = value.get<double>();
            return std::isfinite(number) && number >= min_ && number <= max_;
        }
        case Kind::Colour:
            return value.is_string() && IsColourText(value.get_ref<const std::string&>());
        case Kind::CheckedByReader:
            return true;
        case Kind::OneOf:
            if (!value.is_string()) return false;
            for (const std::string& choice : choices_)
                if (value.get_ref<const std::string&>() == choice) return true;
            return false;
    }
    return false;
}

std::optional<std::string> DataRule::Check(const nlohmann::json& value) const {
    if (nullable_ && value.is_null()) return std::nullopt;
    if (!Holds(value)) return Describe() + ", not " + DescribeValue(value);
    // A rule across an object's members or a list's entries says enough on its own.
    if (extra_ && !extra_(value))
        return value.is_structured() ? extraRule_ : extraRule_ + ", not " + DescribeValue(value);
    return std::nullopt;
}

// ---- schemas -------------------------------------------------------------------------------

DataSchema::DataSchema(std::initializer_list<DataField> fields) : fields_(fields) {}

DataSchema::DataSchema(std::initializer_list<DataField> fields, DocumentCheck check)
    : fields_(fields), check_(std::move(check)) {}

void DataSchema::Validate(const nlohmann::json& document, const std::string& fileName) const {
    if (!document.is_object())
        throw DataFileError(fileName, "", "must hold an object, not " + DescribeValue(document));
    for (const DataField& field : fields_) {
        const std::vector<Segment> segments = SplitPath(field.path);
        std::vector<Node> nodes{{&document, ""}};
        for (std::size_t s = 0; s < segments.size(); ++s) {
            const Segment& segment = segments[s];
            const bool last = s + 1 == segments.size();
            std::vector<Node> next;
            for (const Node& node : nodes) {
                if (!node.value->is_object())
                    throw DataFileError(fileName, node.key,
                                        "must be an object, not " + DescribeValue(*node.value));
                if (segment.name == "*") {
                    for (const auto& [name, member] : node.value->items())
                        next.push_back({&member, MemberKey(node.key, name)});
                    continue;
                }
                const auto found = node.value->find(segment.name);
                const std::string key = MemberKey(node.key, segment.name);
                if (found != node.value->end()) {
                    next.push_back({&*found, key});
                } else if (last && segment.lists == 0 && !field.rule.IsOptional()) {
                    throw DataFileError(fileName, key, "is missing; it " + field.rule.Describe());
                }
                // An absent parent is its own field's concern: required ones are listed.
            }
            for (int list = 0; list < segment.lists; ++list) {
                std::vector<Node> entries;
                for (const Node& node : next) {
                    if (node.value->is_null()) continue;  // allowed or not, by the list's own field
                    if (!node.value->is_array())
                        throw DataFileError(fileName, node.key,
                                            "must be a list, not " + DescribeValue(*node.value));
                    for (std::size_t i = 0; i < node.value->size(); ++i)
                        entries.push_back({&(*node.value)[i], EntryKey(node.key, i)});
                }
                next = std::move(entries);
            }
            nodes = std::move(next);
        }
        for (const Node& node : nodes)
            if (const auto broken = field.rule.Check(*node.value))
                throw DataFileError(fileName, node.key, *broken);
    }
    CheckKeys(DeclaredKeys(fields_), document, "", fileName);
    if (!check_) return;
    try {
        check_(document);
    } catch (const DataFileError&) {
        throw;
    } catch (const std::exception& e) {
        throw DataFileError(fileName, "", e.what());
    }
}

nlohmann::json DataSchema::ReadFile(const std::filesystem::path& file) const {
    const std::string name = file.string();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) throw DataFileError(name, "", "cannot be read: " + error.message());
    if (size > MaxFileBytes)
        throw DataFileError(name, "", "is larger than 1 MiB (" + std::to_string(size) + " bytes)");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataFileError(name, "", "cannot be read");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::exception& e) {
        // A syntax error, or a number past the largest double. nlohmann's text starts with its
        // own error code in brackets; the rest is the useful part.
        std::string cause = e.what();
        if (const auto end = cause.find("] "); cause.starts_with("[") && end != std::string::npos)
            cause.erase(0, end + 2);
        throw DataFileError(name, "", "is not valid JSON: " + cause);
    }
    Validate(document, name);
    return document;
}

void Validate(const nlohmann::json& document, const DataSchema& schema,
              const std::string& fileName) {
    schema.Validate(document, fileName);
}
