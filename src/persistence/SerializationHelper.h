// Serializes a record by its file format.
#pragma once

#include <string>

#include "persistence/BinarySerializationHelper.h"
#include "persistence/JSONSerializationHelper.h"
#include "persistence/WritableDataError.h"

namespace Orin::Core::Architecture::WritableData {

class SerializationHelper {
public:
    template <WritableRecord T>
    static Bytes Serialize(const T& dataObject, FileFormat fileFormat) {
        switch (fileFormat) {
            case FileFormat::Binary:
                return BinarySerializationHelper::Serialize(dataObject);
            case FileFormat::JSON:
                return JSONSerializationHelper::Serialize(dataObject);
        }
        throw NotImplemented(fileFormat);
    }

    template <WritableRecord T>
    static T Deserialize(const Bytes& bytes, FileFormat fileFormat) {
        switch (fileFormat) {
            case FileFormat::Binary:
                return BinarySerializationHelper::Deserialize<T>(bytes);
            case FileFormat::JSON:
                return JSONSerializationHelper::Deserialize<T>(bytes);
        }
        throw NotImplemented(fileFormat);
    }

private:
    static NotImplementedError NotImplemented(FileFormat fileFormat) {
        return NotImplementedError("file format " + std::to_string(static_cast<int>(fileFormat)) +
                                   " is not implemented");
    }
};

}  // namespace Orin::Core::Architecture::WritableData
