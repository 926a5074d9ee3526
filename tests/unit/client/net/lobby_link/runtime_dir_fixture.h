#pragma once
// Every test gets its own XDG_RUNTIME_DIR, so its windows live in a folder of
// their own and never meet another test's (or a real session's) windows.

#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace kesto::lobby_link {

class RuntimeDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime_.isValid());
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) {
            saved_ = old;
        }
        ::setenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit().constData(), 1);
    }
    void TearDown() override {
        if (saved_) {
            ::setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1);
        } else {
            ::unsetenv("XDG_RUNTIME_DIR");
        }
    }

    std::string RuntimeDir() const { return runtime_.path().toStdString(); }
    std::string WindowFolder() const { return RuntimeDir() + "/kesto-windows"; }

private:
    QTemporaryDir runtime_;
    std::optional<std::string> saved_;
};

} // namespace kesto::lobby_link
