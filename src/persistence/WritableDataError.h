// Errors of the writable data store: a file that cannot be used, a record of the wrong class,
// a file format that is not implemented.
#pragma once

#include <stdexcept>
#include <string>

namespace Orin::Core::Architecture::WritableData {

// A record file that cannot be read, decrypted or deserialized; names the file and the cause.
class WritableDataError : public std::runtime_error {
public:
    WritableDataError(std::string path, std::string cause)
        : std::runtime_error(path + ": " + cause),
          path_(std::move(path)),
          cause_(std::move(cause)) {}
    const std::string& Path() const { return path_; }
    const std::string& Cause() const { return cause_; }

private:
    std::string path_;
    std::string cause_;
};

class InvalidCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace Orin::Core::Architecture::WritableData
