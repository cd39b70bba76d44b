#include "persistence/BinaryFileHelper.h"

#include "persistence/AtomicFile.h"

namespace Orin::Core::Architecture::WritableData {

void BinaryFileHelper::SaveFile(const Bytes& bytes, const std::string& path, bool keepBackup) {
    AtomicFile::Write(path, bytes, keepBackup);
}

Bytes BinaryFileHelper::LoadFile(const std::string& path) {
    return AtomicFile::Read(path);
}

}  // namespace Orin::Core::Architecture::WritableData
