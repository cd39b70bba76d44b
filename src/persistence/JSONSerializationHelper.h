// The JSON record form: one member per field plus a digest, as 7-bit ASCII text. A hand-written
// file without "$class" or "$sha256" loads; one naming another class does not.
#pragma once

#include "persistence/RecordFormatHelper.h"

namespace Orin::Core::Architecture::WritableData {

class JSONSerializationHelper : public RecordFormatHelper<FileFormat::JSON, false> {};

}  // namespace Orin::Core::Architecture::WritableData
