// The members the store adds beside a record's fields: the class name and a digest of the fields.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "persistence/Bytes.h"
#include "persistence/FileFormat.h"

namespace Orin::Core::Architecture::WritableData {

class FileFormatEnvelope {
public:
    static constexpr std::string_view ClassMember = "$class";
    static constexpr std::string_view DigestMember = "$sha256";
    // Deeper nesting than any record has is refused before parsing (the parser recurses).
    static constexpr int MaxNesting = 32;

    // {"$class": className, <fields...>, "$sha256": hex SHA-256 of the fields' CBOR}.
    static nlohmann::ordered_json Seal(std::string_view className,
                                       const nlohmann::ordered_json& fields);

    struct Opened {
        nlohmann::ordered_json fields;
        bool verified;  // a digest was there and matched
    };

    // Checks and strips the added members and returns the fields. A wrong class is an
    // InvalidCastError; a digest that does not match is an error; a file without a digest (written
    // before digests existed) is accepted. requireClass: the binary form always names its class.
    static Opened Open(nlohmann::ordered_json envelope, std::string_view className,
                       bool requireClass);

    // Parse, Open and the record's from_json. Without a digest, every member must be one the
    // record writes: a damaged digest name must not turn a file into an unchecked one.
    template <typename T>
    static T Read(const Bytes& bytes, FileFormat format, bool requireClass) {
        const Opened opened = Open(Parse(bytes, format), T::ClassName, requireClass);
        T record{};
        from_json(opened.fields, record);
        if (!opened.verified) {
            nlohmann::ordered_json written;
            to_json(written, record);
            for (const auto& [name, value] : opened.fields.items())
                if (!written.contains(name)) throw std::runtime_error("unknown member " + name);
        }
        return record;
    }

    // Parses bytes of either format into a JSON value, refusing empty input, non-ASCII JSON text
    // and nesting beyond MaxNesting.
    static nlohmann::ordered_json Parse(const Bytes& bytes, FileFormat format);
    static Bytes Write(const nlohmann::ordered_json& value, FileFormat format);
};

}  // namespace Orin::Core::Architecture::WritableData
