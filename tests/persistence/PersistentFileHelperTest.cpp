// The data folder: where it is, --data-dir, creation on first use, and a clear error when unusable.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/AssetPath.h"
#include "persistence/DataFolder.h"
#include "support/WritableDataTestSupport.h"

namespace storetest {
namespace {

// Sets or clears an environment variable for one test and puts it back after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

using PersistentFileHelperTest = DataFolderTest;

TEST_F(PersistentFileHelperTest, FolderComesFromTheOptionThenXdgThenHome) {
    const std::string id = DataFolder::ApplicationIdentifier();
    EXPECT_EQ(id, nlohmann::json::parse(std::ifstream(AssetPath("app.json")))
                      .at("applicationIdentifier")
                      .get<std::string>());
    struct Case {
        std::optional<std::filesystem::path> option;
        const char* xdg;
        const char* home;
        std::filesystem::path expected;
    };
    const std::vector<Case> cases = {
        {"/given", "/xdg", "/home/p", "/given"},
        {std::nullopt, "/xdg", "/home/p", std::filesystem::path("/xdg") / id},
        {std::nullopt, "relative/xdg", "/home/p",
         std::filesystem::path("/home/p/.local/share") / id},
        {std::nullopt, nullptr, "/home/p", std::filesystem::path("/home/p/.local/share") / id},
    };
    for (const auto& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataFolder::Resolve(c.option), c.expected) << (c.xdg ? c.xdg : "no XDG");
    }
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    EXPECT_THROW(DataFolder::Resolve(std::nullopt), std::runtime_error);
}

TEST_F(PersistentFileHelperTest,
       SettingsComeFromTheBuildsDataFolderUnlessTheEnvironmentSaysOtherwise) {
    {
        ScopedEnv assets("WATERSORT_ASSETS_DIR", nullptr);
        EXPECT_EQ(AssetPath("app.json"), std::filesystem::path(WS_ASSETS_DIR) / "app.json");
    }
    ScopedEnv assets("WATERSORT_ASSETS_DIR", folder.c_str());
    EXPECT_EQ(AssetPath("app.json"), folder / "app.json");
    WriteAll(folder / "app.json", wd::Bytes{'{', '}'});
    EXPECT_THROW(DataFolder::ApplicationIdentifier(), std::runtime_error);
}

TEST_F(PersistentFileHelperTest, DataDirOptionIsTakenOutOfTheArguments) {
    std::vector<std::string> spaced = {"show", "--data-dir", "/d", "x"};
    EXPECT_EQ(DataFolder::TakeDataDirOption(spaced), std::filesystem::path("/d"));
    EXPECT_EQ(spaced, (std::vector<std::string>{"show", "x"}));
    std::vector<std::string> joined = {"--data-dir=/e"};
    EXPECT_EQ(DataFolder::TakeDataDirOption(joined), std::filesystem::path("/e"));
    EXPECT_TRUE(joined.empty());
    std::vector<std::string> none = {"play"};
    EXPECT_FALSE(DataFolder::TakeDataDirOption(none));
    for (std::vector<std::string> bad :
         {std::vector<std::string>{"--data-dir"}, {"--data-dir="}, {"--data-dir", ""}})
        EXPECT_THROW(DataFolder::TakeDataDirOption(bad), std::runtime_error);
}

TEST_F(PersistentFileHelperTest, FolderIsCreatedOnFirstUseAndAnUnusableOneIsAnError) {
    wd::PersistentFileHelper::SetDataFolder(folder / "a" / "b");
    wd::PersistentFileHelper::SaveFile({1, 2}, "f");
    EXPECT_EQ(ReadAll(folder / "a" / "b" / "f"), (wd::Bytes{1, 2}));
    EXPECT_EQ(wd::PersistentFileHelper::GetPath("f"), (folder / "a" / "b").string() + "/f");

    WriteAll(folder / "file", {1});
    std::filesystem::create_directories(folder / "locked");
    std::filesystem::permissions(
        folder / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool root = ::geteuid() == 0;  // root writes anywhere
    for (const auto& bad : {folder / "file", folder / "file" / "under", folder / "locked"}) {
        if (root && bad == folder / "locked") continue;
        wd::PersistentFileHelper::SetDataFolder(bad);
        try {
            wd::PersistentFileHelper::SaveFile({1}, "f");
            ADD_FAILURE() << "no error for " << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(bad.string()), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace storetest
