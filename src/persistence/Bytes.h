// The byte buffer the save files are read into and written from.
#pragma once

#include <cstdint>
#include <vector>

namespace Orin::Core::Architecture::WritableData {

using Bytes = std::vector<std::uint8_t>;

}  // namespace Orin::Core::Architecture::WritableData
