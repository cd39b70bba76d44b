// libFuzzer target for the record loader: any bytes, as a clear or encrypted file of either form.
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "persistence/SerializationHelper.h"
#include "persistence/SimpleEncryption.h"

namespace {

namespace wd = Orin::Core::Architecture::WritableData;
using Json = nlohmann::ordered_json;

// The field kinds of the player record, read as strictly as a record type must.
struct FuzzRecord {
    static constexpr std::string_view ClassName = "FuzzRecord";
    std::int32_t level = 0;
    double coins = 0;
    float timeSpent = 0;
    std::int64_t stamp = -1;
    std::optional<std::string> version;
    std::optional<std::vector<bool>> states;
};

void to_json(Json& j, const FuzzRecord& r) {
    j = Json::object();
    j["level"] = r.level;
    j["coins"] = r.coins;
    j["timeSpent"] = r.timeSpent;
    j["stamp"] = r.stamp;
    j["version"] = r.version ? Json(*r.version) : Json(nullptr);
    j["states"] = r.states ? Json(*r.states) : Json(nullptr);
}

template <typename Int>
void ReadInteger(const Json& j, const char* name, Int& target) {
    if (!j.contains(name)) return;
    const Json& v = j.at(name);
    if (v.is_number_unsigned() &&
        v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) {
        target = static_cast<Int>(v.get<std::uint64_t>());
    } else if (v.is_number_integer() && !v.is_number_unsigned() &&
               v.get<std::int64_t>() >= std::numeric_limits<Int>::min() &&
               v.get<std::int64_t>() <= std::numeric_limits<Int>::max()) {
        target = static_cast<Int>(v.get<std::int64_t>());
    } else {
        throw std::runtime_error(std::string(name) + " is not a whole number in range");
    }
}

void from_json(const Json& j, FuzzRecord& r) {
    if (!j.is_object()) throw std::runtime_error("not an object");
    ReadInteger(j, "level", r.level);
    ReadInteger(j, "stamp", r.stamp);
    if (j.contains("coins")) {
        if (!j.at("coins").is_number()) throw std::runtime_error("coins");
        r.coins = j.at("coins").get<double>();
    }
    if (j.contains("timeSpent")) {
        const Json& v = j.at("timeSpent");
        if (!v.is_number_float() ||
            !(std::abs(v.get<double>()) <= std::numeric_limits<float>::max()))
            throw std::runtime_error("timeSpent");
        r.timeSpent = static_cast<float>(v.get<double>());
    }
    if (j.contains("version") && !j.at("version").is_null())
        r.version = j.at("version").get<std::string>();
    if (j.contains("states") && !j.at("states").is_null())
        r.states = j.at("states").get<std::vector<bool>>();
}

const wd::SimpleEncryption::KeyAndIV& Cipher() {
    static const auto derived =
        wd::SimpleEncryption::DeriveKeyAndIV("fuzz", wd::SimpleEncryption::Salt());
    return derived;
}

// A record that loads must serialize to bytes that load as the same record again.
void LoadAndCheck(const wd::Bytes& bytes, wd::FileFormat format) {
    FuzzRecord record;
    try {
        record = wd::SerializationHelper::Deserialize<FuzzRecord>(bytes, format);
    } catch (const std::exception&) {
        return;
    }
    const wd::Bytes again = wd::SerializationHelper::Serialize(record, format);
    const wd::Bytes third = wd::SerializationHelper::Serialize(
        wd::SerializationHelper::Deserialize<FuzzRecord>(again, format), format);
    if (again != third) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const wd::Bytes bytes(data, data + size);
    for (auto format : {wd::FileFormat::Binary, wd::FileFormat::JSON}) LoadAndCheck(bytes, format);
    try {
        const auto& cipher = Cipher();
        const wd::Bytes clear =
            wd::SimpleEncryption::Decrypt(bytes, wd::Bytes(cipher.key.begin(), cipher.key.end()),
                                          wd::Bytes(cipher.iv.begin(), cipher.iv.end()));
        for (auto format : {wd::FileFormat::Binary, wd::FileFormat::JSON})
            LoadAndCheck(clear, format);
    } catch (const std::exception&) {
    }
    return 0;
}
