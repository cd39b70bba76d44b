#include "framework/Singleton.h"

#include <gtest/gtest.h>

using Orin::Core::Singleton;

namespace {

struct Settings : Singleton<Settings> {
    Settings() { ++constructed; }
    static inline int constructed = 0;
    int volume = 5;
};

struct OtherSettings : Singleton<OtherSettings> {};

TEST(SingletonTest, CreatesOnFirstAccessAndKeepsTheSameObject) {
    EXPECT_FALSE(Settings::Instantiated());
    EXPECT_EQ(Settings::constructed, 0);

    Settings& first = Settings::Instance();
    first.volume = 9;
    EXPECT_TRUE(Settings::Instantiated());
    EXPECT_EQ(&Settings::Instance(), &first);
    EXPECT_EQ(Settings::Instance().volume, 9);
    EXPECT_EQ(Settings::constructed, 1);
    EXPECT_FALSE(OtherSettings::Instantiated());  // one instance per type
}

}  // namespace
