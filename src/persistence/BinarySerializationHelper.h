// The binary record form: a CBOR map naming the record's class, every field under its name, and
// a digest of the fields.
#pragma once

#include "persistence/Bytes.h"
#include "persistence/FileFormatEnvelope.h"
#include "persistence/WritableRecord.h"

namespace Orin::Core::Architecture::WritableData {

class BinarySerializationHelper {
public:
    template <WritableRecord T>
    static Bytes Serialize(const T& dataObject) {
        nlohmann::ordered_json fields;
        to_json(fields, dataObject);
        return FileFormatEnvelope::Write(FileFormatEnvelope::Seal(T::ClassName, fields),
                                         FileFormat::Binary);
    }

    // Throws on empty or damaged bytes and InvalidCastError when the bytes hold another class.
    template <WritableRecord T>
    static T Deserialize(const Bytes& bytes) {
        return FileFormatEnvelope::Read<T>(bytes, FileFormat::Binary, true);
    }

    // A deep copy made by serializing and deserializing.
    template <WritableRecord T>
    static T Clone(const T& originalObject) {
        return Deserialize<T>(Serialize(originalObject));
    }
};

}  // namespace Orin::Core::Architecture::WritableData
