/*
 * Tests how SendQueue turns enqueued messages into what TakeMessage hands out. For chat messages,
 * EnqueueMessage packs pendingChatText into the body from byte 16, cut to 100 characters with the
 * rest zeroed, unless the chat kind is a props relay or rawChatBody is set. It drops a chat with
 * nothing to send and refuses a message once 127 are waiting. Each test sets pendingChatText and
 * rawChatBody before the enqueue and then checks which of them survive; Sent() reads the results
 * back in first-in, first-out order.
 */
#include "core/protocol/message_types.h"
#include "core/protocol/messages/chat_message.h"
#include "core/protocol/send_queue.h"
#include "core/protocol/text.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace kesto::protocol;

namespace {

class SendQueueTest : public ::testing::Test {
protected:
    // The ring is 34 KB: keep it off the test's stack.
    std::unique_ptr<SendQueue> queue = std::make_unique<SendQueue>();

    // Takes the next message; on an empty queue the failed expectation is recorded but a default
    // buffer is still returned, so the test goes on.
    MessageBuffer Sent() {
        MessageBuffer m;
        EXPECT_TRUE(queue->TakeMessage(m));
        return m;
    }
};

// Every body byte from 16 on is set to 0xAA, so any byte the packer neither writes nor zeroes
// shows up as 0xAA; the chat kind is then written over part of that fill.
MessageBuffer ChatWithGarbageBody() {
    MessageBuffer m = MessageBuffer::OfType(kTypeChat, 2);
    for (std::size_t i = 16; i < kMessageSize; ++i) {
        m.SetU8(i, 0xAA);
    }
    m.SetU32BE(kChatKindByte, 0); // chat kind
    return m;
}

} // namespace

// 150 one-byte characters keep only 100, at bytes 16..115; every byte from 116 to the end must be
// 0, wiping the 0xAA fill, and the pending text is used up.
TEST_F(SendQueueTest, LongChatTextIsCutToHundredCharactersAndTheRestZeroed) {
    queue->pendingChatText = std::string(150, 'x');
    ASSERT_EQ(queue->EnqueueMessage(ChatWithGarbageBody()), EnqueueResult::Queued);
    const MessageBuffer m = Sent();
    EXPECT_EQ(m.U8(16), 'x');
    EXPECT_EQ(m.U8(115), 'x');
    for (std::size_t i = 116; i < kMessageSize; ++i) {
        ASSERT_EQ(m.U8(i), 0) << "byte " << i;
    }
    EXPECT_TRUE(queue->pendingChatText.empty());
}

// Each of these characters takes two bytes, so 100 of them fill the 200 bytes 16..215, and the
// first zero is at 216.
TEST_F(SendQueueTest, HundredDoubleByteCharactersFillBytes16To215) {
    std::string text;
    for (int i = 0; i < 100; ++i) {
        text += "牌";
    }
    queue->pendingChatText = text;
    ASSERT_EQ(queue->EnqueueMessage(MessageBuffer::OfType(kTypeChat, 1)), EnqueueResult::Queued);
    const MessageBuffer m = Sent();
    EXPECT_NE(m.U8(215), 0);
    EXPECT_EQ(m.U8(216), 0);
    EXPECT_EQ(ReadDoubleByteText(m, 16, 215), text);
}

// With no pending text and no raw body there is nothing to send: nothing is queued, and this
// result does not arm the send pump.
TEST_F(SendQueueTest, EmptyChatWithoutPreparedBodyIsDropped) {
    EXPECT_EQ(queue->EnqueueMessage(MessageBuffer::OfType(kTypeChat, 1)),
              EnqueueResult::DroppedEmptyChat);
    EXPECT_TRUE(queue->Empty());
    EXPECT_FALSE(ArmsSendPump(EnqueueResult::DroppedEmptyChat));
}

TEST_F(SendQueueTest, PropsRelayGoesOutAsBuiltAndKeepsThePendingText) {
    for (const std::uint32_t kind : {kChatKindPropsRelayA, kChatKindPropsRelayB}) {
        MessageBuffer relay = ChatWithGarbageBody();
        relay.SetU32BE(kChatKindByte, kind);
        queue->pendingChatText = "稍后发送";
        ASSERT_EQ(queue->EnqueueMessage(relay), EnqueueResult::Queued);
        EXPECT_EQ(Sent(), relay);
        EXPECT_EQ(queue->pendingChatText, "稍后发送");
    }
}

// The announcement goes out as built because rawChatBody was set; that enqueue clears the flag, so
// the next chat gets the normal packing with its 0xAA body zeroed.
TEST_F(SendQueueTest, DialectAnnouncementKeepsItsBodyAndTheNextChatIsPackedNormally) {
    const MessageBuffer announcement = BuildDialectAnnouncement(4, 7);
    queue->rawChatBody = true;
    ASSERT_EQ(queue->EnqueueMessage(announcement), EnqueueResult::Queued);
    EXPECT_FALSE(queue->rawChatBody);
    EXPECT_EQ(Sent(), announcement);

    queue->pendingChatText = "hi";
    MessageBuffer chat = ChatWithGarbageBody();
    ASSERT_EQ(queue->EnqueueMessage(chat), EnqueueResult::Queued);
    const MessageBuffer m = Sent();
    EXPECT_EQ(ReadDoubleByteText(m, 16, 215), "hi");
    EXPECT_EQ(ChatKind(m), 0u);
    EXPECT_EQ(m.U8(260), 0); // the token bytes are zeroed with the rest
}

// With a raw body the text overwrites only its own bytes: no zero follows it, and byte 18 keeps
// the fill.
TEST_F(SendQueueTest, RawBodyWithTextWritesTheTextOverTheBodyAndKeepsTheRest) {
    MessageBuffer m = ChatWithGarbageBody();
    queue->rawChatBody = true;
    queue->pendingChatText = "ab";
    ASSERT_EQ(queue->EnqueueMessage(m), EnqueueResult::Queued);
    const MessageBuffer sent = Sent();
    EXPECT_EQ(sent.U8(16), 'a');
    EXPECT_EQ(sent.U8(17), 'b');
    EXPECT_EQ(sent.U8(18), 0xAA);
}

// Each message carries its index at byte 16, so the takes prove first-in, first-out order; the
// refused 128th leaves the count at 127.
TEST_F(SendQueueTest, HoldsExactly127AndRefusesThe128thWithoutOverwriting) {
    for (int i = 0; i < 127; ++i) {
        MessageBuffer m = MessageBuffer::OfType(kTypeKeepAlive);
        m.SetU32LE(16, static_cast<std::uint32_t>(i));
        ASSERT_EQ(queue->EnqueueMessage(m), EnqueueResult::Queued) << i;
    }
    EXPECT_EQ(queue->QueuedMessages(), 127u);
    EXPECT_EQ(queue->EnqueueMessage(MessageBuffer::OfType(kTypeKeepAlive)),
              EnqueueResult::RefusedFull);
    EXPECT_FALSE(ArmsSendPump(EnqueueResult::RefusedFull));
    EXPECT_EQ(queue->QueuedMessages(), 127u);

    // All 127 come out, in order, one per take.
    for (std::uint32_t i = 0; i < 127; ++i) {
        ASSERT_EQ(Sent().U32LE(16), i);
    }
    MessageBuffer none;
    EXPECT_FALSE(queue->TakeMessage(none));
}

// Both one-shot fields are cleared even though the chat is refused, so "lost" cannot slip into a
// later chat.
TEST_F(SendQueueTest, RefusedChatStillConsumesItsOneShotState) {
    for (int i = 0; i < 127; ++i) {
        ASSERT_EQ(queue->EnqueueMessage(MessageBuffer::OfType(kTypeKeepAlive)),
                  EnqueueResult::Queued);
    }
    queue->pendingChatText = "lost";
    queue->rawChatBody = true;
    EXPECT_EQ(queue->EnqueueMessage(MessageBuffer::OfType(kTypeChat)), EnqueueResult::RefusedFull);
    EXPECT_TRUE(queue->pendingChatText.empty());
    EXPECT_FALSE(queue->rawChatBody);
}

// 300 enqueue-and-take rounds, more than the 127-message capacity, carry the positions past the
// ring's end; Reset then drops the one waiting message and puts the read index back to 0.
TEST_F(SendQueueTest, WrapsAroundTheRingAndResetEmpties) {
    MessageBuffer out;
    for (int round = 0; round < 300; ++round) {
        MessageBuffer m = MessageBuffer::OfType(kTypeKeepAlive);
        m.SetU32LE(20, static_cast<std::uint32_t>(round));
        ASSERT_EQ(queue->EnqueueMessage(m), EnqueueResult::Queued);
        ASSERT_TRUE(queue->TakeMessage(out));
        ASSERT_EQ(out.U32LE(20), static_cast<std::uint32_t>(round));
    }
    ASSERT_EQ(queue->EnqueueMessage(MessageBuffer::OfType(kTypeKeepAlive)), EnqueueResult::Queued);
    queue->Reset();
    EXPECT_TRUE(queue->Empty());
    EXPECT_EQ(queue->ReadIndex(), 0u);
    EXPECT_FALSE(queue->TakeMessage(out));
}
