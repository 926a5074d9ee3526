/*
 * Checks a bridge that catches SIGTERM, SIGINT and SIGHUP and hands the signal number to a
 * callback on the Qt event loop rather than inside the handler. Only the first signal caught
 * reaches the callback. Destroying the active bridge puts back each signal's former action. A
 * bridge created while another is active stays inactive and changes nothing, including on its own
 * destruction.
 */
#include "client/net/signals/termination_signals.h"
#include "tests/support/wait_for.h"

#include <QCoreApplication>
#include <csignal>
#include <gtest/gtest.h>
#include <vector>

namespace kesto::net {
namespace {

using testing::WaitFor;

// Upper bound on each wait for a deferred callback.
constexpr int kWaitMs = 5000;

// Keeps every number the callback receives, in order. The recorder captures this, so each Calls is
// declared before its bridge and outlives it.
struct Calls {
    std::vector<int> received;
    std::function<void(int)> Recorder() {
        return [this](int signalNumber) { received.push_back(signalNumber); };
    }
};

// Lets the event loop read whatever the handler has written so far.
void DrainEvents() {
    // A fixed number of passes rather than a wait on a condition, for checks that expect nothing
    // further to arrive.
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
    }
}

// Passing a null new action only reads the installed action and leaves it unchanged.
sighandler_t CurrentHandler(int signalNumber) {
    struct sigaction current {};
    ::sigaction(signalNumber, nullptr, &current);
    return current.sa_handler;
}

class TerminationSignalsTest : public ::testing::TestWithParam<int> {};

TEST_P(TerminationSignalsTest, EachSignalIsCalledOnTheEventLoopWithItsNumber) {
    Calls calls;
    TerminationSignals bridge(calls.Recorder());
    ASSERT_TRUE(bridge.Active());
    ASSERT_EQ(std::raise(GetParam()), 0);
    // std::raise returns only after the handler has run, so an empty list here shows the callback
    // was deferred.
    EXPECT_TRUE(calls.received.empty()) << "never called from inside the handler";
    ASSERT_TRUE(WaitFor([&] { return !calls.received.empty(); }, kWaitMs));
    EXPECT_EQ(calls.received, std::vector<int>{GetParam()});
}

INSTANTIATE_TEST_SUITE_P(TerminationSignals, TerminationSignalsTest,
                         ::testing::Values(SIGTERM, SIGINT, SIGHUP));

TEST(TerminationSignals, OnlyTheFirstSignalIsPassedOn) {
    Calls calls;
    TerminationSignals bridge(calls.Recorder());
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_EQ(std::raise(SIGINT), 0);
    ASSERT_TRUE(WaitFor([&] { return !calls.received.empty(); }, kWaitMs));
    // Draining before SIGHUP gives a queued SIGINT delivery the chance to show up. That way the
    // final check covers both later signals.
    DrainEvents();
    ASSERT_EQ(std::raise(SIGHUP), 0);
    DrainEvents();
    EXPECT_EQ(calls.received, std::vector<int>{SIGTERM});
}

TEST(TerminationSignals, GivesTheSignalsTheirFormerActionsBack) {
    ::signal(SIGHUP, SIG_IGN);
    {
        TerminationSignals bridge([](int) {});
        ASSERT_TRUE(bridge.Active());
        EXPECT_NE(CurrentHandler(SIGHUP), SIG_IGN);
    }
    // The ignore action set before the bridge is back, and SIGTERM is at its default again.
    EXPECT_EQ(CurrentHandler(SIGHUP), SIG_IGN);
    EXPECT_EQ(CurrentHandler(SIGTERM), SIG_DFL);
    ::signal(SIGHUP, SIG_DFL);
}

TEST(TerminationSignals, ASecondBridgeStaysInactiveWhileTheFirstLives) {
    Calls first;
    Calls second;
    // Held by pointer so it can be destroyed at a chosen point with reset below.
    auto bridge = std::make_unique<TerminationSignals>(first.Recorder());
    {
        TerminationSignals other(second.Recorder());
        EXPECT_FALSE(other.Active());
        ASSERT_EQ(std::raise(SIGTERM), 0);
        ASSERT_TRUE(WaitFor([&] { return !first.received.empty(); }, kWaitMs));
    }
    EXPECT_TRUE(second.received.empty());
    // The inactive bridge's destructor must leave the active bridge's handlers installed.
    ASSERT_TRUE(bridge->Active()) << "the inactive one must not undo the active one";
    EXPECT_NE(CurrentHandler(SIGTERM), SIG_DFL);

    bridge.reset();
    // Once the first bridge is gone, a new one can become active and receive signals.
    TerminationSignals later(second.Recorder());
    EXPECT_TRUE(later.Active());
    ASSERT_EQ(std::raise(SIGINT), 0);
    ASSERT_TRUE(WaitFor([&] { return !second.received.empty(); }, kWaitMs));
    EXPECT_EQ(second.received, std::vector<int>{SIGINT});
}

} // namespace
} // namespace kesto::net
