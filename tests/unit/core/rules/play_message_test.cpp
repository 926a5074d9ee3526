/*
 * Checks the fixed byte layout of the play and pass messages and that ReadPlayMessage returns
 * exactly what BuildPlayMessage wrote. It also covers the builder refusing plays whose card or
 * wild counts cannot be sent, and the reader naming a reason when one header byte is corrupted.
 * The offsets used are the message type at 3, the seat mask at 6, the action at 15, the wild count
 * at 16, the card count at 17, the hand type at 18, card ids from 20 and 4-byte wild records from
 * 40.
 */
#include "core/protocol/messages/play_message.h"

#include <gtest/gtest.h>
#include <vector>

namespace kesto::protocol {
namespace {

using L = PlayMessageLayout;

TEST(PlayMessage, PlayLayout) {
    const std::vector<std::uint8_t> ids{11, 42, 13};
    const std::vector<std::uint32_t> wild{0x2A010965u};
    const MessageBuffer m = BuildPlayMessage(4, 3, ids, wild);
    EXPECT_EQ(m.U8(3), 7);
    EXPECT_EQ(m.U8(6), 4);
    EXPECT_EQ(m.U8(15), 2);
    EXPECT_EQ(m.U8(16), 1);
    EXPECT_EQ(m.U8(17), 3);
    EXPECT_EQ(m.U8(18), 3);
    EXPECT_EQ(m.U8(19), 0);
    EXPECT_EQ(m.U8(20), 11);
    EXPECT_EQ(m.U8(21), 42);
    EXPECT_EQ(m.U8(22), 13);
    // The wild record is stored little-endian, so its lowest byte comes first.
    EXPECT_EQ(m.U8(40), 0x65);
    EXPECT_EQ(m.U8(41), 0x09);
    EXPECT_EQ(m.U8(42), 0x01);
    EXPECT_EQ(m.U8(43), 0x2A);
    // Nothing else is written.
    int nonZero = 0;
    for (const auto b : m.Bytes()) {
        nonZero += b != 0 ? 1 : 0;
    }
    // The 13 nonzero bytes are the six header bytes checked above, three card ids and four record
    // bytes; byte 19 stays zero.
    EXPECT_EQ(nonZero, 13);

    const PlayMessageRead read = ReadPlayMessage(m);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.message.action, PlayAction::Play);
    EXPECT_EQ(read.message.seatMask, 4);
    EXPECT_EQ(read.message.handType, 3);
    EXPECT_EQ(
        std::vector<std::uint8_t>(read.message.CardIds().begin(), read.message.CardIds().end()),
        ids);
    EXPECT_EQ(std::vector<std::uint32_t>(read.message.WildRecords().begin(),
                                         read.message.WildRecords().end()),
              wild);
    // Rebuilding from the parsed message gives an identical buffer, so parsing keeps every field
    // the builder writes.
    EXPECT_EQ(BuildPlayMessage(read.message), m);
}

TEST(PlayMessage, PassLayout) {
    const MessageBuffer m = BuildPassMessage(8);
    MessageBuffer expected;
    expected.SetU8(3, 7);
    expected.SetU8(6, 8);
    expected.SetU8(15, 1);
    // The expected buffer starts all zero and sets only the type, the seat and action 1. Any other
    // byte written by the pass builder would fail the comparison.
    EXPECT_EQ(m, expected);
    const PlayMessageRead read = ReadPlayMessage(m);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.message.action, PlayAction::Pass);
    EXPECT_EQ(read.message.seatMask, 8);
}

TEST(PlayMessage, TwentyCardsWithTwentyWildRecordsFit) {
    const std::vector<std::uint8_t> ids(20, 7);
    const std::vector<std::uint32_t> wild(20, 0xFFFFFFFFu);
    const MessageBuffer m = BuildPlayMessage(1, 4, ids, wild);
    // The twentieth record ends exactly at kWildRecords + 80. The zero byte just past it shows
    // that no record is written beyond the last one.
    EXPECT_EQ(m.U32LE(L::kWildRecords + 4 * 19), 0xFFFFFFFFu);
    EXPECT_EQ(m.U8(L::kWildRecords + 4 * 20), 0);
    EXPECT_TRUE(ReadPlayMessage(m).ok());
}

TEST(PlayMessage, BuilderRefusesPlaysThatCannotBeSent) {
    const std::vector<std::uint8_t> none;
    const std::vector<std::uint8_t> tooMany(21, 1);
    const std::vector<std::uint8_t> two{1, 2};
    const std::vector<std::uint32_t> threeWild(3, 0);
    // The builder takes card counts from 1 to 20 only, and never more wild records than cards.
    EXPECT_THROW(BuildPlayMessage(1, 1, none, {}), std::invalid_argument);
    EXPECT_THROW(BuildPlayMessage(1, 1, tooMany, {}), std::invalid_argument);
    EXPECT_THROW(BuildPlayMessage(1, 2, two, threeWild), std::invalid_argument);
}

struct BadPlayCase {
    const char* name;
    std::size_t at;
    std::uint8_t value;
    PlayMessageError error;
};

class BadPlayMessage : public testing::TestWithParam<BadPlayCase> {};

TEST_P(BadPlayMessage, IsRefusedWithItsReason) {
    const std::vector<std::uint8_t> ids{1, 2};
    // Each case starts from a valid two-card play with no wild cards and changes one byte, so the
    // error comes from that byte alone.
    MessageBuffer m = BuildPlayMessage(2, 2, ids, {});
    m.SetU8(GetParam().at, GetParam().value);
    EXPECT_EQ(ReadPlayMessage(m).error, GetParam().error);
}

// Card counts 0, 21 and 255 fall outside 1 to 20, and a wild count of 3 exceeds the two cards
// actually listed.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPlayMessage,
    testing::Values(BadPlayCase{"OtherType", 3, 6, PlayMessageError::WrongType},
                    BadPlayCase{"ActionZero", 15, 0, PlayMessageError::UnknownAction},
                    BadPlayCase{"ActionThree", 15, 3, PlayMessageError::UnknownAction},
                    BadPlayCase{"NoCards", 17, 0, PlayMessageError::CardCountOutOfRange},
                    BadPlayCase{"TwentyOneCards", 17, 21, PlayMessageError::CardCountOutOfRange},
                    BadPlayCase{"AllBytesCards", 17, 255, PlayMessageError::CardCountOutOfRange},
                    BadPlayCase{"MoreWildThanCards", 16, 3,
                                PlayMessageError::WildCountAboveCardCount}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kesto::protocol
