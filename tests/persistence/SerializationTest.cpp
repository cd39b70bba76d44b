// The binary and JSON record forms: round trips, what the files name, and what they refuse.
#include <gtest/gtest.h>

#include "persistence/PlayerData.h"
#include "persistence/SerializationHelper.h"
#include "support/WritableDataTestSupport.h"

namespace storetest {
namespace {

using wd::Bytes;
using wd::FileFormat;
using wd::SerializationHelper;
using Json = nlohmann::ordered_json;

Json Parsed(const Bytes& bytes, FileFormat format) {
    return format == FileFormat::Binary ? Json::from_cbor(bytes)
                                        : Json::parse(bytes.begin(), bytes.end());
}
Bytes Encoded(const Json& j, FileFormat format) {
    if (format == FileFormat::Binary) return Json::to_cbor(j);
    const std::string text = j.dump(-1, ' ', true);
    return Bytes(text.begin(), text.end());
}

class SerializationFormatTest : public ::testing::TestWithParam<FileFormat> {};
INSTANTIATE_TEST_SUITE_P(Formats, SerializationFormatTest,
                         ::testing::Values(FileFormat::Binary, FileFormat::JSON), FormatName);

TEST_P(SerializationFormatTest, RoundTripsEveryFieldKind) {
    TestRecord absentList = SampleRecord(4);
    absentList.states.reset();
    TestRecord extremes;
    extremes.level = std::numeric_limits<std::int32_t>::min();
    extremes.coins = 1e300;
    extremes.timeSpent = 3.4e38f;
    extremes.stamp = std::numeric_limits<std::int64_t>::max();
    extremes.name = "\"quoted\"\n\\ \u00e9\u4e2d\U0001F600";
    extremes.states = std::vector<bool>{};
    for (const TestRecord& record : {SampleRecord(1), absentList, extremes, TestRecord{}}) {
        const Bytes bytes = SerializationHelper::Serialize(record, GetParam());
        EXPECT_EQ(SerializationHelper::Deserialize<TestRecord>(bytes, GetParam()), record)
            << record.name;
    }
}

TEST_P(SerializationFormatTest, StoresEveryFieldUnderItsNameBesideTheClassAndADigest) {
    const Json j = Parsed(SerializationHelper::Serialize(SampleRecord(), GetParam()), GetParam());
    Json fields;
    to_json(fields, SampleRecord());
    for (const auto& [name, value] : fields.items()) EXPECT_EQ(j.at(name), value) << name;
    EXPECT_EQ(j.at("$class"), "TestRecord");
    EXPECT_EQ(j.at("$sha256").get<std::string>().size(), 64u);
    EXPECT_EQ(j.size(), fields.size() + 2);
}

TEST_P(SerializationFormatTest, ChangedFieldIsCaughtByTheDigest) {
    Json j = Parsed(SerializationHelper::Serialize(SampleRecord(), GetParam()), GetParam());
    j["level"] = 8;
    EXPECT_THROW(SerializationHelper::Deserialize<TestRecord>(Encoded(j, GetParam()), GetParam()),
                 std::runtime_error);
}

TEST_P(SerializationFormatTest, FileWithoutDigestLoadsUnlessItHoldsUnknownMembers) {
    Json j = Parsed(SerializationHelper::Serialize(SampleRecord(), GetParam()), GetParam());
    const Json digest = j["$sha256"];
    j.erase("$sha256");
    EXPECT_EQ(SerializationHelper::Deserialize<TestRecord>(Encoded(j, GetParam()), GetParam()),
              SampleRecord());
    // A damaged digest name must not make the file pass unchecked.
    j["$sha257"] = digest;
    EXPECT_THROW(SerializationHelper::Deserialize<TestRecord>(Encoded(j, GetParam()), GetParam()),
                 std::runtime_error);
}

TEST_P(SerializationFormatTest, AnotherRecordClassIsAnInvalidCast) {
    const Bytes other = SerializationHelper::Serialize(OtherRecord{3}, GetParam());
    EXPECT_THROW(SerializationHelper::Deserialize<TestRecord>(other, GetParam()),
                 wd::InvalidCastError);
}

TEST_P(SerializationFormatTest, RefusesInputThatIsNoRecord) {
    const std::string deepJson(100000, '[');
    const Bytes deepCbor(100000, 0x81);  // arrays of one element, nested
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"not an object", Encoded(Json::array({1, 2}), GetParam())},
        {"deep JSON nesting", Bytes(deepJson.begin(), deepJson.end())},
        {"deep CBOR nesting", deepCbor},
        {"wrong field type", Encoded(Json{{"level", "seven"}}, GetParam())},
        {"trailing byte",
         [&] {
             Bytes b = SerializationHelper::Serialize(SampleRecord(), GetParam());
             b.push_back('1');
             return b;
         }()},
        {"trailing NUL",
         [&] {
             Bytes b = SerializationHelper::Serialize(SampleRecord(), GetParam());
             b.push_back(0);
             return b;
         }()},
    };
    for (const auto& [what, bytes] : cases)
        EXPECT_ANY_THROW(SerializationHelper::Deserialize<TestRecord>(bytes, GetParam())) << what;
}

TEST_P(SerializationFormatTest, PlayerRecordRoundTrips) {
    PlayerData player;
    player.AddCoins(1500);
    player.UnlockTheme(15);
    player.UnlockTubeSkin(11);
    player.SetLevelHardModeCompleted(3);
    player.SetMaxLevelReached(42);
    player.SetInstallTime(638700000000000123LL);
    player.AddTimeSpentInGame(0.3f);
    player.SetLastLaunchVersion("0.0.9");
    const Bytes bytes = SerializationHelper::Serialize(player, GetParam());
    Json written, read;
    to_json(written, player);
    to_json(read, SerializationHelper::Deserialize<PlayerData>(bytes, GetParam()));
    EXPECT_EQ(read, written);
    EXPECT_EQ(Parsed(bytes, GetParam()).at("$class"), "PlayerData");
}

TEST(SerializationTest, JsonTextIsSevenBitAsciiAndNonAsciiBytesAreRefused) {
    const Bytes bytes = SerializationHelper::Serialize(SampleRecord(), FileFormat::JSON);
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t c) { return c < 0x80; }));
    const std::string raw = "{\"name\":\"Zo\xc3\xab\"}";
    EXPECT_THROW(SerializationHelper::Deserialize<TestRecord>(Bytes(raw.begin(), raw.end()),
                                                              FileFormat::JSON),
                 std::runtime_error);
}

TEST(SerializationTest, HandWrittenJsonWithoutTheAddedMembersLoads) {
    const std::string text = R"({"level": 12, "name": "hand"})";
    const auto record = SerializationHelper::Deserialize<TestRecord>(
        Bytes(text.begin(), text.end()), FileFormat::JSON);
    EXPECT_EQ(record.level, 12);
    EXPECT_EQ(record.name, "hand");
    EXPECT_EQ(record.stamp, TestRecord{}.stamp);
}

TEST(SerializationTest, BinaryFormMustNameItsClass) {
    Json j = Json::from_cbor(SerializationHelper::Serialize(SampleRecord(), FileFormat::Binary));
    j.erase("$class");
    EXPECT_THROW(SerializationHelper::Deserialize<TestRecord>(Json::to_cbor(j), FileFormat::Binary),
                 wd::InvalidCastError);
}

TEST(SerializationTest, UnknownFormatIsNotImplemented) {
    const auto unknown = static_cast<FileFormat>(2);
    EXPECT_THROW(SerializationHelper::Serialize(SampleRecord(), unknown), wd::NotImplementedError);
    EXPECT_THROW(SerializationHelper::Deserialize<TestRecord>(Bytes{0xA0}, unknown),
                 wd::NotImplementedError);
}

TEST(SerializationTest, CloneIsADeepCopy) {
    const TestRecord original = SampleRecord();
    TestRecord copy = wd::BinarySerializationHelper::Clone(original);
    EXPECT_EQ(copy, original);
    copy.states->push_back(true);
    EXPECT_EQ(original.states->size(), 4u);
}

}  // namespace
}  // namespace storetest
