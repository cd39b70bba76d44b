// The designer-data checks: every rule kind's one-line message, how paths name the broken value,
// and what reading a file adds (unreadable, oversized, not JSON).
#include "engine/DataSchema.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>

#include "support/TempFolder.h"

namespace {

using Json = nlohmann::json;

// A small file in the shape of the real ones: nested objects, lists of objects, named members.
const DataSchema& Fixture() {
    static const DataSchema schema{
        {"count", DataRule::Integer(4, 16)},
        {"size", DataRule::Number(0.5, 2)},
        {"name", DataRule::Text(1, 8)},
        {"format", DataRule::OneOf({"Binary", "JSON"})},
        {"on", DataRule::Boolean()},
        {"tint", DataRule::Colour()},
        {"seed", DataRule::Integer(0, 10).Optional().OrNull()},
        {"box", DataRule::Object()},
        {"box.low", DataRule::Number(-5, 5)},
        {"box.high", DataRule::Number(-5, 5)},
        {"box", DataRule::Object().Where("low must be below high",
                                         [](const Json& box) { return box["low"] < box["high"]; })},
        {"colors", DataRule::List(2, 3)},
        {"colors[]", DataRule::Colour()},
        {"items", DataRule::List(1, 4)},
        {"items[].width", DataRule::Number(0.3, 2)},
        {"points", DataRule::List(1, 4)},
        {"points[]", DataRule::List(2, 2)},
        {"points[][]", DataRule::Number(0, 1)},
        {"shapes", DataRule::Object()},
        {"shapes.*", DataRule::Object()},
        {"shapes.*.round", DataRule::Number(0, 1)},
        {"tags", DataRule::List(0, 3).Optional().OrNull()},
        {"tags[]", DataRule::Text(1, 8)},
        {"extra", DataRule::Object().Optional()},
        {"extra.level", DataRule::Integer(0, 3)},
    };
    return schema;
}

Json Good() {
    return Json::parse(R"({
        "count": 4, "size": 1.1, "name": "tube", "format": "JSON", "on": true, "tint": "#FFFFFF2E",
        "seed": null, "box": {"low": -1, "high": 1}, "colors": ["#000000", "#FFFFFF"],
        "items": [{"width": 1.0}, {"width": 0.9}], "points": [[0, 1], [1, 0.5]],
        "shapes": {"classic": {"round": 1}, "two words": {"round": 0.5}}
    })");
}

std::string MessageFor(const Json& document) {
    try {
        Fixture().Validate(document, "fixture.json");
    } catch (const DataFileError& e) {
        return e.what();
    }
    return "accepted";
}

TEST(DataSchemaTest, AcceptsAGoodDocumentWithOptionalMembersAbsentOrNull) {
    EXPECT_EQ(MessageFor(Good()), "accepted");
    Json withOptionals = Good();
    withOptionals["seed"] = 7;
    withOptionals["extra"] = {{"level", 2}};
    withOptionals["tags"] = nullptr;
    EXPECT_EQ(MessageFor(withOptionals), "accepted");
    withOptionals["tags"] = {"glass"};
    EXPECT_EQ(MessageFor(withOptionals), "accepted");
    withOptionals.erase("seed");
    EXPECT_EQ(MessageFor(withOptionals), "accepted");
}

struct Mutation {
    const char* what;
    std::string pointer;        // a JSON pointer into Good(); empty: the whole document
    std::optional<Json> value;  // nothing: remove the member
    std::string message;
};

TEST(DataSchemaTest, NamesTheFileTheKeyAndTheRuleOfTheFirstBrokenValue) {
    const double inf = std::numeric_limits<double>::infinity();
    const Mutation cases[] = {
        {"wrong type", "/count", Json("4"),
         "fixture.json: count: must be a whole number from 4 to 16, not \"4\""},
        {"a fraction for a whole number", "/count", Json(4.5),
         "fixture.json: count: must be a whole number from 4 to 16, not 4.5"},
        {"below the range, past 32 bits", "/count", Json(-2147483649LL),
         "fixture.json: count: must be a whole number from 4 to 16, not -2147483649"},
        {"above the range, unsigned", "/count", Json(18446744073709551615ULL),
         "fixture.json: count: must be a whole number from 4 to 16, not 18446744073709551615"},
        {"a huge number", "/size", Json(1e308),
         "fixture.json: size: must be a number from 0.5 to 2, not 1e+308"},
        {"not finite", "/size", Json(inf),
         "fixture.json: size: must be a number from 0.5 to 2, not inf"},
        {"not a number", "/size", Json(std::nan("")),
         "fixture.json: size: must be a number from 0.5 to 2, not nan"},
        {"missing", "/count", std::nullopt,
         "fixture.json: count: is missing; it must be a whole number from 4 to 16"},
        {"text too long", "/name", Json("a long tube name"),
         "fixture.json: name: must be a text of 1 to 8 characters, not \"a long tube name\""},
        {"empty text", "/name", Json(""),
         "fixture.json: name: must be a text of 1 to 8 characters, not \"\""},
        {"not a choice", "/format", Json("XML"),
         "fixture.json: format: must be one of \"Binary\", \"JSON\", not \"XML\""},
        {"not a flag", "/on", Json(1), "fixture.json: on: must be true or false, not 1"},
        {"not a colour", "/tint", Json("white"),
         "fixture.json: tint: must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", not \"white\""},
        {"optional, but wrong", "/seed", Json(11),
         "fixture.json: seed: must be a whole number from 0 to 10 or null, not 11"},
        {"a missing parent is named, not its children", "/box", std::nullopt,
         "fixture.json: box: is missing; it must be an object"},
        {"a rule across members", "/box/low", Json(2), "fixture.json: box: low must be below high"},
        {"list too short", "/colors", Json::array({"#000000"}),
         "fixture.json: colors: must be a list of 2 to 3 entries, not a list of 1 entry"},
        {"list too long", "/colors", Json::array({"#000000", "#000000", "#000000", "#000000"}),
         "fixture.json: colors: must be a list of 2 to 3 entries, not a list of 4 entries"},
        {"a list entry", "/colors/1", Json("#12345"),
         "fixture.json: colors[1]: must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", not \"#12345\""},
        {"a member of a list entry", "/items/1/width", Json(1e308),
         "fixture.json: items[1].width: must be a number from 0.3 to 2, not 1e+308"},
        {"missing from a list entry", "/items/1/width", std::nullopt,
         "fixture.json: items[1].width: is missing; it must be a number from 0.3 to 2"},
        {"a list in a list", "/points/1/0", Json(-0.5),
         "fixture.json: points[1][0]: must be a number from 0 to 1, not -0.5"},
        {"a named member", "/shapes/classic/round", Json(2),
         "fixture.json: shapes.classic.round: must be a number from 0 to 1, not 2"},
        {"a named member whose name is not plain", "/shapes/two words/round", Json("round"),
         "fixture.json: shapes[\"two words\"].round: must be a number from 0 to 1, not \"round\""},
        {"an entry of an optional list", "/tags", Json::array({"glass", 5}),
         "fixture.json: tags[1]: must be a text of 1 to 8 characters, not 5"},
        {"a present optional parent is checked", "/extra", Json::object({{"level", 9}}),
         "fixture.json: extra.level: must be a whole number from 0 to 3, not 9"},
        {"not an object at all", "", Json::array({1, 2}),
         "fixture.json: must hold an object, not a list of 2 entries"},
    };
    for (const Mutation& c : cases) {
        SCOPED_TRACE(c.what);
        Json document = Good();
        if (c.pointer.empty()) {
            document = *c.value;
        } else if (c.value) {
            document[Json::json_pointer(c.pointer)] = *c.value;
        } else {
            const Json::json_pointer pointer(c.pointer);
            document[pointer.parent_pointer()].erase(pointer.back());
        }
        EXPECT_EQ(MessageFor(document), c.message);
    }
}

TEST(DataSchemaTest, KeepsTheKeyAndTheRuleApartAndTheLineUnbroken) {
    Json document = Good();
    document["shapes"]["line\nbreak"] = {{"round", 5}};
    document["name"] = "a new\nline";
    try {
        Fixture().Validate(document, "fixture.json");
        FAIL() << "accepted";
    } catch (const DataFileError& e) {
        EXPECT_EQ(e.File(), "fixture.json");
        EXPECT_EQ(e.Key(), "name");
        EXPECT_EQ(e.Rule(), "must be a text of 1 to 8 characters, not \"a new\\nline\"");
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
    }
    document["name"] = "tube";
    const std::string message = MessageFor(document);
    EXPECT_NE(message.find("shapes[\"line\\nbreak\"].round"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

// A key no field declares, at any depth, is the file's fault (a misspelt optional key would
// otherwise leave its default in silence); members under "*" and entries of lists are checked too.
TEST(DataSchemaTest, AKeyNoFieldDeclaresIsAnErrorNamingItAndTheKnownOnes) {
    struct Case {
        const char* name;
        std::string pointer;
        std::string message;
    };
    const Case cases[] = {
        {"at the top", "/cuont",
         "fixture.json: cuont: is unknown; the keys here are box, colors, count, extra, format, "
         "items, name, on, ..."},
        {"in an object", "/box/hihg",
         "fixture.json: box.hihg: is unknown; the keys here are high, low"},
        {"in an optional object", "/extra/levle",
         "fixture.json: extra.levle: is unknown; the key here is level"},
        {"in a list's entry", "/items/1/widht",
         "fixture.json: items[1].widht: is unknown; the key here is width"},
        {"under any member's name", "/shapes/classic/rund",
         "fixture.json: shapes.classic.rund: is unknown; the key here is round"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json document = Good();
        document["extra"] = {{"level", 1}};
        const Json::json_pointer pointer(c.pointer);
        document[pointer] = 1;
        EXPECT_EQ(MessageFor(document), c.message);
    }
    // An object whose fields name no members holds none.
    static const DataSchema closed{{"box", DataRule::Object()}};
    try {
        closed.Validate(Json::parse(R"({"box": {"x": 1}})"), "closed.json");
        FAIL() << "accepted";
    } catch (const DataFileError& e) {
        EXPECT_STREQ(e.what(), "closed.json: box.x: is unknown; no keys belong here");
    }
    // A broken value is reported before an unknown key, wherever the two are.
    Json both = Good();
    both["aaa"] = 1;
    both["count"] = 40;
    EXPECT_EQ(MessageFor(both), "fixture.json: count: must be a whole number from 4 to 16, not 40");
}

class DataSchemaFileTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto path = folder.path / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string ReadMessage(const std::filesystem::path& path) {
        try {
            Fixture().ReadFile(path);
        } catch (const DataFileError& e) {
            return e.what();
        }
        return "accepted";
    }
    testsupport::TempFolder folder;
};

TEST_F(DataSchemaFileTest, ReadsAndChecksAFileNamedByItsPath) {
    const auto good = Write("good.json", Good().dump());
    EXPECT_EQ(Fixture().ReadFile(good), Good());
    Json bad = Good();
    bad["items"][0]["width"] = 0;
    const auto path = Write("bad.json", bad.dump());
    EXPECT_EQ(ReadMessage(path),
              path.string() + ": items[0].width: must be a number from 0.3 to 2, not 0");
}

TEST_F(DataSchemaFileTest, AFileThatCannotBeUsedHasNoKey) {
    const auto missing = folder.path / "missing.json";
    EXPECT_EQ(ReadMessage(missing),
              missing.string() + ": cannot be read: No such file or directory");
    EXPECT_EQ(ReadMessage(folder.path), folder.path.string() + ": cannot be read: Is a directory");

    const auto broken = Write("broken.json", "{\"count\": 4,\n \"size\": }");
    EXPECT_EQ(ReadMessage(broken).rfind(
                  broken.string() + ": is not valid JSON: parse error at line 2, column 10", 0),
              0u)
        << ReadMessage(broken);

    // JSON has no infinity; a number past the largest double is refused as it is read.
    std::string huge = Good().dump();
    huge.replace(huge.find("\"size\":1.1"), 10, "\"size\":1e400");
    EXPECT_EQ(ReadMessage(Write("huge.json", huge)),
              (folder.path / "huge.json").string() +
                  ": is not valid JSON: number overflow parsing '1e400'");

    const auto oversized =
        Write("oversized.json", "[" + std::string(DataSchema::MaxFileBytes, ' ') + "]");
    EXPECT_EQ(ReadMessage(oversized),
              oversized.string() + ": is larger than 1 MiB (1048578 bytes)");
}

}  // namespace
