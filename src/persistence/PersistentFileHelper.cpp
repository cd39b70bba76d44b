#include "persistence/PersistentFileHelper.h"

#include "framework/RunContext.h"
#include "persistence/AtomicFile.h"
#include "persistence/BinaryFileHelper.h"
#include "persistence/DataFolder.h"

namespace Orin::Core::Architecture::WritableData {
namespace {

struct FolderState {
    std::optional<std::filesystem::path> folder;
    bool prepared = false;
};

FolderState& State() {
    return Orin::Core::RunContext::Current().Get<FolderState>();
}

}  // namespace

void PersistentFileHelper::SetDataFolder(std::filesystem::path folder) {
    State().folder = std::move(folder);
    State().prepared = false;
}

const std::filesystem::path& PersistentFileHelper::DataFolder() {
    auto& state = State();
    if (!state.folder) state.folder = ::DataFolder::Resolve(std::nullopt);
    if (!state.prepared) {
        ::DataFolder::Prepare(*state.folder);
        state.prepared = true;
    }
    return *state.folder;
}

std::string PersistentFileHelper::GetPath(std::string_view fileName) {
    return DataFolder().string() + "/" + std::string(fileName);
}

void PersistentFileHelper::SaveFile(const Bytes& bytes, std::string_view fileName,
                                    bool keepBackup) {
    BinaryFileHelper::SaveFile(bytes, GetPath(fileName), keepBackup);
}

Bytes PersistentFileHelper::LoadFile(std::string_view fileName) {
    return BinaryFileHelper::LoadFile(GetPath(fileName));
}

bool PersistentFileHelper::FileExist(std::string_view fileName) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(GetPath(fileName), ignored);
}

void PersistentFileHelper::DeleteFile(std::string_view fileName) {
    std::filesystem::remove(GetPath(fileName));
}

std::string PersistentFileHelper::GetBackupPath(std::string_view fileName) {
    return AtomicFile::BackupPath(GetPath(fileName)).string();
}

Bytes PersistentFileHelper::LoadBackupFile(std::string_view fileName) {
    return BinaryFileHelper::LoadFile(GetBackupPath(fileName));
}

std::optional<std::filesystem::path> PersistentFileHelper::MoveAside(std::string_view fileName) {
    return AtomicFile::MoveAside(GetPath(fileName));
}

std::optional<std::filesystem::path> PersistentFileHelper::CopyAside(std::string_view fileName) {
    return AtomicFile::CopyAside(GetPath(fileName));
}

}  // namespace Orin::Core::Architecture::WritableData
