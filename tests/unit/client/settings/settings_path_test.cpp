// A settings file name may carry outside text (the account name of the
// per-user dialect file); it must never lead out of the program folder.

#include "client/settings/settings_path.h"

#include <gtest/gtest.h>

namespace kesto::settings {
namespace {

TEST(SettingsPath, OnlyPlainNamesBecomePathsInTheFolder) {
    const std::filesystem::path folder = "/opt/kesto";
    struct Case {
        std::string name;
        bool accepted;
    };
    const Case cases[] = {
        {"chat.ini", true},
        {"zhang_dialect.ini", true},
        {"张三_dialect.ini", true},
        {"..dots_dialect.ini", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../info.vr", false},
        {"../../etc/passwd_dialect.ini", false},
        {"/etc/passwd", false},
        {"sub/chat.ini", false},
        {"..\\chat.ini", false},
        {std::string("a\0b_dialect.ini", 15), false},
        {"a\nb.ini", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = SettingsFilePath(folder, c.name);
        ASSERT_EQ(path.has_value(), c.accepted);
        if (path) {
            EXPECT_EQ(path->parent_path(), folder);
            EXPECT_EQ(path->filename().string(), c.name);
        }
    }
}

} // namespace
} // namespace kesto::settings
