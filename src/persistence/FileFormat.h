// How a writable data record is serialized in its file.
#pragma once

namespace Orin::Core::Architecture::WritableData {

enum class FileFormat { Binary = 0, JSON = 1 };

}  // namespace Orin::Core::Architecture::WritableData
