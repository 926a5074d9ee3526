// The application object's net: an exception thrown from any event Qt
// delivers (here a timer that is not the tick) ends the process through the
// exit path with code 6, instead of unwinding into Qt's event loop and
// aborting.

#include "client/app/guarded_application.h"

#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>

namespace kesto::testing {
namespace {

void RunAnEventThatThrows(bool withHandler) {
    int argc = 1;
    char name[] = "guarded";
    char* argv[] = {name, nullptr};
    app::GuardedApplication application(argc, argv);
    if (withHandler) {
        // The client's own ending: it says so and leaves with the code.
        application.SetFailureHandler([] {
            std::fputs("handler ran\n", stderr);
            std::_Exit(6);
        });
    }
    QTimer::singleShot(0, [] { throw std::runtime_error("a duty failed"); });
    application.exec();
}

TEST(GuardedApplicationDeathTest, AnExceptionOutOfAnEventEndsTheClientWithExit6) {
    EXPECT_EXIT(RunAnEventThatThrows(true), ::testing::ExitedWithCode(6), "handler ran");
    EXPECT_EXIT(RunAnEventThatThrows(false), ::testing::ExitedWithCode(6),
                "kesto: exit 6: a message could not be handled");
}

} // namespace
} // namespace kesto::testing
