// The JSON record form: one member per field plus a digest, as 7-bit ASCII text.
#pragma once

#include "persistence/Bytes.h"
#include "persistence/FileFormatEnvelope.h"
#include "persistence/WritableRecord.h"

namespace Orin::Core::Architecture::WritableData {

class JSONSerializationHelper {
public:
    template <WritableRecord T>
    static Bytes Serialize(const T& dataObject) {
        nlohmann::ordered_json fields;
        to_json(fields, dataObject);
        return FileFormatEnvelope::Write(FileFormatEnvelope::Seal(T::ClassName, fields),
                                         FileFormat::JSON);
    }

    // A hand-written file without "$class" or "$sha256" loads; one naming another class does not.
    template <WritableRecord T>
    static T Deserialize(const Bytes& bytes) {
        return FileFormatEnvelope::Read<T>(bytes, FileFormat::JSON, false);
    }
};

}  // namespace Orin::Core::Architecture::WritableData
