// The byte pumps of the tick without widgets: a steady stream is dispatched
// at the pump's full rate, the policies from above decide what waits and
// what never leaves, and a refused write is reported.

#include "client/net/transport/pumps.h"
#include "core/protocol/message_types.h"

#include <gtest/gtest.h>
#include <vector>

namespace kesto::testing {
namespace {

using net::Slot;

// Send fails while disconnected or when refuseWrites is set; otherwise it appends to sent, so a
// test reads exactly what left. Close only clears connected.
class FakeSocket final : public net::GameSocket {
public:
    void SetRemote(const QString&, std::uint16_t) override {}
    void StartConnecting() override {}
    bool IsConnected() const override { return connected; }
    bool Send(const QByteArray& bytes) override {
        if (!connected || refuseWrites) {
            return false;
        }
        sent.append(bytes);
        return true;
    }
    void Close() override { connected = false; }

    bool connected = true;
    bool refuseWrites = false;
    QByteArray sent;
};

// The type goes in the type byte and the tag at offset 20, so tests can tell messages apart. The
// first 272 bytes of the buffer form one message, the unit the overflow test counts in.
QByteArray MessageBytes(std::uint8_t type, std::uint8_t tag = 0) {
    protocol::MessageBuffer m;
    m.SetU8(protocol::MessageBuffer::kTypeByte, type);
    m.SetU8(20, tag);
    return QByteArray(reinterpret_cast<const char*>(m.data()), 272);
}

// One tick of the receive side as the session runs it: the counters advance,
// then the pump runs once.
std::optional<protocol::MessageBuffer> Tick(net::Transport& t,
                                            const net::HoldBackPolicy& hold = {}) {
    t.timers.AdvanceAtTickStart();
    return net::RunReceivePump(t, hold).message;
}

TEST(ReceivePump, WaitsTwoTicksAfterAQuietSpell) {
    net::Transport t;
    ASSERT_EQ(net::AcceptArrivedBytes(t, MessageBytes(19)), protocol::AppendResult::Appended);
    // Right after a quiet spell the first tick delivers nothing; the second does.
    EXPECT_FALSE(Tick(t));
    EXPECT_TRUE(Tick(t));
}

TEST(ReceivePump, AStreamArrivingEveryTickNeverStarvesIt) {
    // A chatty peer: one message arrives before every tick, for 30 seconds.
    // Restarting the pump's wait at each arrival would never let it run and
    // the ring would overflow after 128 messages.
    net::Transport t;
    int dispatched = 0;
    // The bound of at least 598 out of 600 leaves room for the wait before the first delivery. It
    // still demands one message per tick after that.
    for (int tick = 0; tick < 600; ++tick) {
        ASSERT_EQ(net::AcceptArrivedBytes(t, MessageBytes(19)), protocol::AppendResult::Appended)
            << "overflow at tick " << tick;
        dispatched += Tick(t) ? 1 : 0;
    }
    EXPECT_GE(dispatched, 598);
}

TEST(ReceivePump, ABacklogIsTakenOnePerTick) {
    net::Transport t;
    // Three messages arrive in one chunk, tagged 1, 2 and 3.
    QByteArray three = MessageBytes(19, 1) + MessageBytes(19, 2) + MessageBytes(19, 3);
    net::AcceptArrivedBytes(t, three);
    std::vector<int> perTick;
    for (int tick = 0; tick < 5; ++tick) {
        const auto m = Tick(t);
        // Tags start at 1, so 0 marks a tick that delivered nothing. The expected pattern is the
        // start-up wait, three single deliveries, then an empty queue.
        perTick.push_back(m ? m->U8(20) : 0);
    }
    EXPECT_EQ(perTick, (std::vector<int>{0, 1, 2, 3, 0}));
}

TEST(ReceivePump, AHeldMessageHoldsBackEverythingBehindIt) {
    net::Transport t;
    net::AcceptArrivedBytes(t, MessageBytes(21) + MessageBytes(19));
    bool holding = true;
    // Holds only type 21, and only while holding is true. The type-19 message behind it never
    // overtakes it.
    const net::HoldBackPolicy hold = [&holding](std::uint8_t type) {
        return holding && type == 21;
    };
    for (int tick = 0; tick < 6; ++tick) {
        EXPECT_FALSE(Tick(t, hold));
    }
    // Once released, the queue drains in arrival order, 21 then 19, within four ticks.
    holding = false;
    std::vector<int> types;
    for (int tick = 0; tick < 4; ++tick) {
        if (const auto m = Tick(t, hold)) {
            types.push_back(m->Type());
        }
    }
    EXPECT_EQ(types, (std::vector<int>{21, 19}));
}

TEST(ReceivePump, OverflowStoresNothing) {
    net::Transport t;
    QByteArray full;
    // 127 messages of 272 bytes each are accepted in a single chunk.
    for (int i = 0; i < 127; ++i) {
        full += MessageBytes(19);
    }
    ASSERT_EQ(net::AcceptArrivedBytes(t, full), protocol::AppendResult::Appended);
    // One message more is refused whole: the queue still holds 127 × 272 = 34544 bytes and none of
    // the refused ones.
    EXPECT_EQ(net::AcceptArrivedBytes(t, MessageBytes(19)), protocol::AppendResult::Overflow);
    EXPECT_EQ(t.receiveQueue.QueuedBytes(), 127u * 272u);
}

// One send-pump scenario: the socket's state, the divert answer, the expected outcome, the bytes
// written and the messages left queued.
struct SendCase {
    const char* name;
    bool connected;
    bool refuseWrites;
    bool divert;
    net::SendPumpOutcome::Kind kind;
    qsizetype bytesSent;
    std::size_t leftQueued;
};

TEST(SendPump, OneMessagePerTickAndWhatBecameOfIt) {
    // Sent writes the whole 272-byte message, and NotConnected keeps it queued for a later tick.
    // Diverted and SendFailed both take it off the queue without writing a byte.
    for (const SendCase& c : {
             SendCase{"sent", true, false, false, net::SendPumpOutcome::Kind::Sent, 272, 0},
             SendCase{"not connected: stays queued", false, false, false,
                      net::SendPumpOutcome::Kind::NotConnected, 0, 1},
             SendCase{"diverted: taken, not sent", true, false, true,
                      net::SendPumpOutcome::Kind::Diverted, 0, 0},
             SendCase{"refused write", true, true, false, net::SendPumpOutcome::Kind::SendFailed, 0,
                      0},
         }) {
        // A fresh transport and socket per case, so no case sees another's queue or written bytes.
        net::Transport t;
        FakeSocket socket;
        socket.connected = c.connected;
        socket.refuseWrites = c.refuseWrites;
        protocol::MessageBuffer m;
        m.SetU8(protocol::MessageBuffer::kTypeByte, protocol::kTypeKeepAlive);
        ASSERT_EQ(net::EnqueueMessage(t, m), protocol::EnqueueResult::Queued);
        t.timers.AdvanceAtTickStart();
        const auto outcome =
            net::RunSendPump(t, socket, [&c](const protocol::MessageBuffer&) { return c.divert; });
        EXPECT_EQ(outcome.kind, c.kind) << c.name;
        EXPECT_EQ(socket.sent.size(), c.bytesSent) << c.name;
        EXPECT_EQ(t.sendQueue.QueuedMessages(), c.leftQueued) << c.name;
    }
}

TEST(SendPump, AnEmptyQueueDisarmsIt) {
    net::Transport t;
    FakeSocket socket;
    // The slot is armed with nothing queued. The pump then reports QueueEmpty and leaves the slot
    // disarmed.
    t.timers.Arm(Slot::SendPump);
    t.timers.AdvanceAtTickStart();
    EXPECT_EQ(net::RunSendPump(t, socket, {}).kind, net::SendPumpOutcome::Kind::QueueEmpty);
    EXPECT_FALSE(t.timers.IsArmed(Slot::SendPump));
}

} // namespace
} // namespace kesto::testing
