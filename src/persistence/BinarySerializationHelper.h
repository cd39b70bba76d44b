// The binary record form: a CBOR map naming the record's class, every field under its name, and
// a digest of the fields. Deserialize throws on empty or damaged bytes and InvalidCastError when
// the bytes hold another class.
#pragma once

#include "persistence/RecordFormatHelper.h"

namespace Orin::Core::Architecture::WritableData {

class BinarySerializationHelper : public RecordFormatHelper<FileFormat::Binary, true> {
public:
    // A deep copy made by serializing and deserializing.
    template <WritableRecord T>
    static T Clone(const T& originalObject) {
        return Deserialize<T>(Serialize(originalObject));
    }
};

}  // namespace Orin::Core::Architecture::WritableData
