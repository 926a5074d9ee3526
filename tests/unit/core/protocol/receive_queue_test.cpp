/*
 * Tests ReceiveQueue, which takes received bytes in pieces of any size and hands out whole
 * 272-byte messages in arrival order. Append either stores a whole piece or, when it would not
 * fit, none of it. TakeMessage copies out and removes the oldest whole message, and PeekMessage
 * with DiscardMessage looks at it first and then removes it. KeptMessages counts whole messages
 * that stayed since RestartKeptCount, while DropIncompleteMessage and Reset throw bytes away. Each
 * test starts from the fixture's fresh queue.
 */
#include "core/protocol/receive_queue.h"

#include <gtest/gtest.h>
#include <memory>
#include <numeric>
#include <vector>

using namespace kesto::protocol;

namespace {

// Builds count zeroed messages back to back, with type byte 3 counting up from firstType so the
// order they come out in can be checked.
std::vector<std::uint8_t> Messages(int count, std::uint8_t firstType = 1) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * kMessageSize, 0);
    for (int i = 0; i < count; ++i) {
        bytes[static_cast<std::size_t>(i) * kMessageSize + 3] =
            static_cast<std::uint8_t>(firstType + i);
    }
    return bytes;
}

class ReceiveQueueTest : public ::testing::Test {
protected:
    std::unique_ptr<ReceiveQueue> queue = std::make_unique<ReceiveQueue>();
    MessageBuffer out;
};

} // namespace

TEST_F(ReceiveQueueTest, TwoMessagesInOnePieceComeOutOneByOne) {
    ASSERT_EQ(queue->Append(Messages(2, 20)), AppendResult::Appended);
    ASSERT_TRUE(queue->TakeMessage(out));
    EXPECT_EQ(out.Type(), 20);
    ASSERT_TRUE(queue->TakeMessage(out));
    EXPECT_EQ(out.Type(), 21);
    EXPECT_FALSE(queue->TakeMessage(out));
}

TEST_F(ReceiveQueueTest, A271BytePieceWaitsForItsLastByte) {
    const auto bytes = Messages(1, 6);
    ASSERT_EQ(queue->Append(std::span(bytes).first(271)), AppendResult::Appended);
    EXPECT_FALSE(queue->HasWholeMessage());
    EXPECT_FALSE(queue->TakeMessage(out));
    ASSERT_EQ(queue->Append(std::span(bytes).subspan(271)), AppendResult::Appended);
    ASSERT_TRUE(queue->TakeMessage(out));
    EXPECT_EQ(out.Type(), 6);
}

TEST_F(ReceiveQueueTest, PeekLeavesTheMessageFirst) {
    ASSERT_EQ(queue->Append(Messages(2, 21)), AppendResult::Appended);
    ASSERT_NE(queue->PeekMessage(), nullptr);
    EXPECT_EQ(queue->PeekMessage()[3], 21);
    EXPECT_EQ(queue->PeekMessage()[3], 21); // still first
    ASSERT_TRUE(queue->DiscardMessage());
    EXPECT_EQ(queue->PeekMessage()[3], 22);
}

// Unread bytes are capped at 34815, one short of 128 messages: 127 messages plus 271 bytes fill
// the queue. One more byte is refused as a whole, and what was stored stays untouched.
TEST_F(ReceiveQueueTest, OverflowAt128UnreadMessagesStoresNothing) {
    ASSERT_EQ(queue->Append(Messages(127)), AppendResult::Appended);
    const std::vector<std::uint8_t> almost(271, 0xEE);
    ASSERT_EQ(queue->Append(almost), AppendResult::Appended); // 34815 unread
    const std::uint8_t one = 0xEE;
    EXPECT_EQ(queue->Append(std::span(&one, 1)), AppendResult::Overflow);
    EXPECT_EQ(queue->QueuedBytes(), 34815u);
    ASSERT_TRUE(queue->TakeMessage(out));
    EXPECT_EQ(out.Type(), 1); // the oldest message is intact
}

TEST_F(ReceiveQueueTest, PiecesWrapAroundTheRingAndMessagesStayWhole) {
    // 100-byte pieces never line up with the ring's end; every message must
    // still come out whole and in order.
    std::vector<std::uint8_t> stream(kMessageSize * 300);
    // Every byte holds its message's number mod 256, so the first and last bytes of each message
    // taken show that it came out whole and in its place.
    for (std::size_t i = 0; i < stream.size(); ++i) {
        stream[i] = static_cast<std::uint8_t>(i / kMessageSize);
    }
    std::size_t sent = 0;
    int taken = 0;
    // Each round appends at most one 100-byte piece and then drains every whole message, so fewer
    // than 372 bytes are ever queued and the ring never overflows.
    while (taken < 300) {
        if (sent < stream.size()) {
            const std::size_t n = std::min<std::size_t>(100, stream.size() - sent);
            ASSERT_EQ(queue->Append(std::span(stream).subspan(sent, n)), AppendResult::Appended);
            sent += n;
        }
        while (queue->TakeMessage(out)) {
            ASSERT_EQ(out.U8(0), static_cast<std::uint8_t>(taken));
            ASSERT_EQ(out.U8(271), static_cast<std::uint8_t>(taken));
            ++taken;
        }
    }
}

TEST_F(ReceiveQueueTest, DroppingAnIncompleteMessageKeepsTheWholeOnes) {
    auto bytes = Messages(2, 9);
    // From 372 bytes, DropIncompleteMessage removes the 100 bytes of the unfinished second message
    // but keeps the whole first one, so the next append starts on a message boundary.
    ASSERT_EQ(queue->Append(std::span(bytes).first(272 + 100)), AppendResult::Appended);
    queue->DropIncompleteMessage();
    EXPECT_EQ(queue->QueuedBytes(), 272u);
    ASSERT_EQ(queue->Append(Messages(1, 29)), AppendResult::Appended);
    ASSERT_TRUE(queue->TakeMessage(out));
    EXPECT_EQ(out.Type(), 9);
    ASSERT_TRUE(queue->TakeMessage(out));
    EXPECT_EQ(out.Type(), 29);
}

// What a reconnection reports: whole messages kept, whether taken or still
// queued; an unfinished message and what a reset throws away are not kept.
TEST_F(ReceiveQueueTest, KeptMessagesCountWholeMessagesThatStayed) {
    auto bytes = Messages(3, 7);
    ASSERT_EQ(queue->Append(std::span(bytes).first(272 + 100)), AppendResult::Appended);
    // Only the first, whole message counts while the second is unfinished.
    EXPECT_EQ(queue->KeptMessages(), 1u);
    queue->DropIncompleteMessage();
    ASSERT_TRUE(queue->TakeMessage(out));
    ASSERT_EQ(queue->Append(Messages(2, 7)), AppendResult::Appended);
    EXPECT_EQ(queue->KeptMessages(), 3u) << "one taken, two queued";
    // Reset drops the two queued messages from the count, and the one taken earlier still counts.
    queue->Reset();
    EXPECT_EQ(queue->KeptMessages(), 1u) << "the two queued ones were thrown away";
    // A partial 200 bytes cleared by Reset adds nothing to the count.
    ASSERT_EQ(queue->Append(std::span(bytes).first(200)), AppendResult::Appended);
    queue->Reset();
    EXPECT_EQ(queue->KeptMessages(), 1u);
    queue->RestartKeptCount();
    EXPECT_EQ(queue->KeptMessages(), 0u);
}

TEST_F(ReceiveQueueTest, AMessageOfATypeIsFoundAmongTheWholeOnesAcrossTheRingsEnd) {
    // 127 messages taken, so the next ones wrap round the end of the ring.
    for (int i = 0; i < 127; ++i) {
        ASSERT_EQ(queue->Append(Messages(1, 1)), AppendResult::Appended);
        ASSERT_TRUE(queue->TakeMessage(out));
    }
    ASSERT_EQ(queue->Append(Messages(3, 20)), AppendResult::Appended); // 20, 21, 22
    EXPECT_TRUE(queue->HoldsMessageOfType(20));
    EXPECT_TRUE(queue->HoldsMessageOfType(22)) << "past the end of the ring";
    EXPECT_FALSE(queue->HoldsMessageOfType(23));
    // A message that has not arrived whole does not count.
    const auto partial = Messages(1, 30);
    // These ten bytes include the type byte 3, yet the message is not found because it has not
    // arrived whole.
    ASSERT_EQ(queue->Append(std::span(partial).first(10)), AppendResult::Appended);
    EXPECT_FALSE(queue->HoldsMessageOfType(30));
    ASSERT_TRUE(queue->TakeMessage(out));
    EXPECT_FALSE(queue->HoldsMessageOfType(20)) << "taken";
}
