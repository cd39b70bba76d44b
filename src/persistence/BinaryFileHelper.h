// Reads and writes whole files by path.
#pragma once

#include <string>

#include "persistence/Bytes.h"

namespace Orin::Core::Architecture::WritableData {

class BinaryFileHelper {
public:
    // Replaces the file atomically (see AtomicFile); keepBackup keeps the previous content beside
    // it.
    static void SaveFile(const Bytes& bytes, const std::string& path, bool keepBackup = false);
    static Bytes LoadFile(const std::string& path);
};

}  // namespace Orin::Core::Architecture::WritableData
