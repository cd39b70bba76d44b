// Serializes a record in one file format: the record's fields sealed with its class name and a
// digest, and read back through the same envelope. The binary and JSON helpers are this with
// their format and whether a file must name its class.
#pragma once

#include "persistence/Bytes.h"
#include "persistence/FileFormatEnvelope.h"
#include "persistence/WritableRecord.h"

namespace Orin::Core::Architecture::WritableData {

template <FileFormat Format, bool RequireClass>
class RecordFormatHelper {
public:
    template <WritableRecord T>
    static Bytes Serialize(const T& dataObject) {
        nlohmann::ordered_json fields;
        to_json(fields, dataObject);
        return FileFormatEnvelope::Write(FileFormatEnvelope::Seal(T::ClassName, fields), Format);
    }

    template <WritableRecord T>
    static T Deserialize(const Bytes& bytes) {
        return FileFormatEnvelope::Read<T>(bytes, Format, RequireClass);
    }
};

}  // namespace Orin::Core::Architecture::WritableData
