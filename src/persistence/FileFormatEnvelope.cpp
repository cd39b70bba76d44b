#include "persistence/FileFormatEnvelope.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "persistence/CryptoHash.h"
#include "persistence/WritableDataError.h"

namespace Orin::Core::Architecture::WritableData {
namespace {

using Json = nlohmann::ordered_json;

std::string FieldsDigest(const Json& fields) {
    const auto cbor = Json::to_cbor(fields);
    const auto digest = CryptoHash::Sha256(cbor);
    return CryptoHash::ToHex(digest);
}

// Deepest array/map nesting of a CBOR item sequence, walked without recursion. Malformed input is
// left to the real parser: this only has to be right for input that parses.
int CborNesting(const Bytes& bytes) {
    constexpr std::uint64_t Indefinite = std::numeric_limits<std::uint64_t>::max();
    std::vector<std::uint64_t> open;  // items still expected in each open container
    std::size_t pos = 0;
    int deepest = 0;
    auto finishItem = [&open] {
        while (!open.empty() && open.back() != Indefinite) {
            if (--open.back() != 0) return;
            open.pop_back();
        }
    };
    while (pos < bytes.size()) {
        const std::uint8_t initial = bytes[pos++];
        const int major = initial >> 5;
        const int info = initial & 0x1F;
        if (initial == 0xFF) {
            if (open.empty() || open.back() != Indefinite) return deepest;
            open.pop_back();
            finishItem();
            continue;
        }
        std::uint64_t argument = 0;
        if (info < 24) {
            argument = static_cast<std::uint64_t>(info);
        } else if (info <= 27) {
            const std::size_t length = std::size_t{1} << (info - 24);
            if (bytes.size() - pos < length) return deepest;
            for (std::size_t i = 0; i < length; ++i) argument = (argument << 8) | bytes[pos++];
        } else if (info == 31) {
            argument = Indefinite;
        } else {
            return deepest;
        }
        switch (major) {
            case 2:
            case 3:
                if (argument == Indefinite) {
                    open.push_back(Indefinite);
                } else {
                    if (argument > bytes.size() - pos) return deepest;
                    pos += static_cast<std::size_t>(argument);
                    finishItem();
                }
                break;
            case 4:
            case 5:
                if (argument != Indefinite && argument > bytes.size()) return deepest;
                if (argument == 0) {
                    finishItem();
                } else {
                    open.push_back(argument == Indefinite ? Indefinite
                                                          : argument * (major == 5 ? 2 : 1));
                }
                break;
            case 6:
                break;  // a tag wraps the item that follows
            default:
                finishItem();
                break;
        }
        deepest = std::max(deepest, static_cast<int>(open.size()));
        if (deepest > FileFormatEnvelope::MaxNesting) return deepest;
    }
    return deepest;
}

int JsonNesting(const Bytes& bytes) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (std::uint8_t c : bytes) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

Json FileFormatEnvelope::Seal(std::string_view className, const Json& fields) {
    if (!fields.is_object()) throw std::logic_error("a record must serialize to an object");
    Json envelope = Json::object();
    envelope[std::string(ClassMember)] = className;
    for (const auto& [name, value] : fields.items()) {
        if (name == ClassMember || name == DigestMember)
            throw std::logic_error("a record field may not be named " + name);
        envelope[name] = value;
    }
    envelope[std::string(DigestMember)] = FieldsDigest(fields);
    return envelope;
}

FileFormatEnvelope::Opened FileFormatEnvelope::Open(Json envelope, std::string_view className,
                                                    bool requireClass) {
    if (!envelope.is_object()) throw std::runtime_error("the file does not hold a record");
    const std::string classKey(ClassMember);
    if (auto it = envelope.find(classKey); it != envelope.end()) {
        if (!it->is_string() || it->get_ref<const std::string&>() != className)
            throw InvalidCastError("the file holds a " + it->dump() + ", not a " +
                                   std::string(className));
        envelope.erase(classKey);
    } else if (requireClass) {
        throw InvalidCastError("the file does not name its record class");
    }
    const std::string digestKey(DigestMember);
    if (auto it = envelope.find(digestKey); it != envelope.end()) {
        if (!it->is_string()) throw std::runtime_error("the record's digest is not text");
        const std::string stored = it->get<std::string>();
        envelope.erase(digestKey);
        if (stored != FieldsDigest(envelope))
            throw std::runtime_error("the record does not match its digest");
        return {std::move(envelope), true};
    }
    return {std::move(envelope), false};
}

Json FileFormatEnvelope::Parse(const Bytes& bytes, FileFormat format) {
    if (bytes.empty()) throw std::runtime_error("the file is empty");
    switch (format) {
        case FileFormat::Binary:
            if (CborNesting(bytes) > MaxNesting)
                throw std::runtime_error("the record is nested too deeply");
            return Json::from_cbor(bytes, true, true, Json::cbor_tag_handler_t::error);
        case FileFormat::JSON:
            for (std::uint8_t c : bytes)
                if (c == 0 || c >= 0x80)
                    throw std::runtime_error("the JSON text is not 7-bit ASCII text");
            if (JsonNesting(bytes) > MaxNesting)
                throw std::runtime_error("the record is nested too deeply");
            return Json::parse(bytes.begin(), bytes.end());
    }
    throw NotImplementedError("file format " + std::to_string(static_cast<int>(format)) +
                              " is not implemented");
}

Bytes FileFormatEnvelope::Write(const Json& value, FileFormat format) {
    switch (format) {
        case FileFormat::Binary:
            return Json::to_cbor(value);
        case FileFormat::JSON: {
            const std::string text = value.dump(-1, ' ', true);
            return Bytes(text.begin(), text.end());
        }
    }
    throw NotImplementedError("file format " + std::to_string(static_cast<int>(format)) +
                              " is not implemented");
}

}  // namespace Orin::Core::Architecture::WritableData
