#include "core/protocol/messages/end_of_hand.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace kesto::protocol;

namespace {

EndOfHand SampleHand() {
    EndOfHand e;
    e.seatMask = 0x0F;
    e.baseStake = 0x01020304;
    e.currency = kCurrencyGoldBars;
    const std::vector<std::uint32_t> cards = {0x0E01, 0x0304, 0x11000001, 0x00010508};
    e.remaining[1].seatMask = 4;
    e.remaining[1].SetCards(cards);
    const std::int64_t subtotals[4] = {-200, 0, 150, std::numeric_limits<std::int64_t>::min()};
    const std::int64_t finals[4] = {-300, 7, 9'007'199'254'740'993, 1};
    for (int k = 0; k < 4; ++k) {
        EndOfHandRow& row = e.rows[static_cast<std::size_t>(k)];
        row.seatMask = static_cast<std::uint8_t>(1 << k);
        row.subtotal = SettlementAmount::Of(subtotals[k]);
        row.finalScore = SettlementAmount::Of(finals[k]);
        row.capCode = static_cast<std::uint8_t>(k);
        row.level = static_cast<std::uint8_t>(38 + k);
        row.doublingCode = static_cast<std::uint8_t>(3 - k);
    }
    e.callDoubling = true;
    e.SetNoteText("恭喜发财");
    return e;
}

} // namespace

TEST(EndOfHandMessage, BuilderAndReaderRoundTrip) {
    const EndOfHand sent = SampleHand();
    const MessageBuffer m = BuildEndOfHand(sent);
    EXPECT_EQ(ReadEndOfHand(m), sent);
    EXPECT_EQ(ReadEndOfHand(m).NoteText(), "恭喜发财");
}

// The byte positions are what the server and the client agree on, so they
// are checked byte by byte rather than only through the round trip.
TEST(EndOfHandMessage, FieldsLandOnTheirBytes) {
    const MessageBuffer m = BuildEndOfHand(SampleHand());
    EXPECT_EQ(m.U8(3), 9);
    EXPECT_EQ(m.U8(6), 0x0F);
    EXPECT_EQ(m.U8(8), 0x01); // big-endian base stake
    EXPECT_EQ(m.U8(11), 0x04);
    EXPECT_EQ(m.U8(15), 2);
    // Block B, entry 0 at 46: suit byte then rank; the wild flag and card id are not carried.
    EXPECT_EQ(m.U8(46), 0x01);
    EXPECT_EQ(m.U8(47), 0x0E);
    EXPECT_EQ(m.U8(50), 0x01);
    EXPECT_EQ(m.U8(51), 0x00);
    EXPECT_EQ(m.U8(52), 0x08);
    EXPECT_EQ(m.U8(53), 0x05);
    EXPECT_EQ(m.U8(54), 0x00); // the block ends with zero entries
    EXPECT_EQ(m.U8(106), 0);
    EXPECT_EQ(m.U8(107), 4);
    EXPECT_EQ(m.U8(109), 1);
    EXPECT_EQ(m.U8(112), 8);
    EXPECT_EQ(m.U8(113), 0); // 0 = negative in this message
    EXPECT_EQ(m.U8(114), 1); // a zero amount is written positive
    EXPECT_EQ(m.U8(117), 200);
    EXPECT_EQ(m.U8(149), 0);
    EXPECT_EQ(m.U8(153), 0x2C); // 300 little-endian
    EXPECT_EQ(m.U8(154), 0x01);
    EXPECT_EQ(m.U8(185 + 3), 3);
    EXPECT_EQ(m.U8(189), 38);
    EXPECT_EQ(m.U8(193), 3);
    EXPECT_EQ(m.U8(200), 0);
    EXPECT_EQ(m.U8(235), 0xB9); // GBK of 恭
    EXPECT_EQ(m.U8(236), 0xA7);
    EXPECT_EQ(m.U8(243), 0);
}

TEST(EndOfHandMessage, AmountsFollowTheSignByteSense) {
    MessageBuffer m = MessageBuffer::OfType(9);
    m.SetU8(113, 0);
    m.SetU64LE(117, 300);
    m.SetU8(149 + 2, 0x80); // any nonzero sign byte is positive
    m.SetU64LE(153 + 16, 45);
    const EndOfHand e = ReadEndOfHand(m);
    EXPECT_EQ(e.rows[0].subtotal.Value(), -300.0);
    EXPECT_EQ(e.rows[2].finalScore.Value(), 45.0);
    // Row 1's sign byte is 0 and its magnitude 0: a negated zero.
    EXPECT_TRUE(e.rows[1].finalScore.negative);
    EXPECT_EQ(e.rows[1].finalScore.Value(), 0.0);
    EXPECT_TRUE(e.callDoubling); // byte 200 is 0: the call doubling applies
    m.SetU8(200, 7);
    EXPECT_FALSE(ReadEndOfHand(m).callDoubling);
}

TEST(EndOfHandMessage, MostNegativeAmountKeepsItsMagnitude) {
    const auto a = SettlementAmount::Of(std::numeric_limits<std::int64_t>::min());
    EXPECT_TRUE(a.negative);
    EXPECT_EQ(a.magnitude, 1ull << 63);
    EXPECT_EQ((SettlementAmount{false, ~0ull}.Value()), 18446744073709551616.0);
}

TEST(EndOfHandMessage, OtherTypesAreRefused) {
    EXPECT_THROW(ReadEndOfHand(MessageBuffer::OfType(6)), MessageFormatError);
}

TEST(EndOfHandMessage, BlockOfMoreThanFifteenCardsIsRefused) {
    RemainingCardsBlock block;
    const std::vector<std::uint32_t> sixteen(16, 0x0301);
    EXPECT_THROW(block.SetCards(sixteen), MessageRangeError);
}

struct NoteCase {
    const char* name;
    std::vector<std::uint8_t> bytes; // from byte 235 on
    const char* text;
};

class EndOfHandNote : public testing::TestWithParam<NoteCase> {};

TEST_P(EndOfHandNote, IsReadInsideItsField) {
    MessageBuffer m = MessageBuffer::OfType(9);
    const NoteCase& c = GetParam();
    for (std::size_t i = 0; i < c.bytes.size(); ++i) {
        m.SetU8(235 + i, c.bytes[i]);
    }
    m.SetU8(256, 0xA7); // would complete a pair if the reader ran past byte 255
    EXPECT_EQ(ReadEndOfHand(m).NoteText(), c.text);
}

std::vector<std::uint8_t> Spaces(std::size_t n) {
    return std::vector<std::uint8_t>(n, ' ');
}

std::vector<std::uint8_t> SpacesThen(std::size_t n, std::vector<std::uint8_t> tail) {
    auto v = Spaces(n);
    v.insert(v.end(), tail.begin(), tail.end());
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndOfHandNote,
    testing::Values(NoteCase{"empty", {}, ""},
                    NoteCase{"trimmed", {' ', ' ', 0xB9, 0xA7, ' ', 'x', ' '}, "恭 x"},
                    NoteCase{"endsAtZero", {'a', 0, 'b'}, "a"},
                    NoteCase{"fillsTheField", Spaces(21), ""},
                    // A lead byte in the last position is one character on its own.
                    NoteCase{"leadByteAtTheEnd", SpacesThen(20, {0xB9}), "\xEF\xBF\xBD"},
                    NoteCase{"pairAtTheEnd", SpacesThen(19, {0xB9, 0xA7}), "恭"}),
    [](const auto& info) { return info.param.name; });

TEST(EndOfHandMessage, NoteIsCutWithoutSplittingACharacter) {
    EndOfHand e;
    e.SetNoteText("a恭喜发财恭喜发财恭喜发财"); // 1 + 24 bytes of GBK
    EXPECT_EQ(e.noteBytes[0], 'a');
    EXPECT_EQ(e.noteBytes[19], 0xCF); // 喜, the tenth whole pair in bytes 1..20
    EXPECT_EQ(e.noteBytes[20], 0xB2);
    EXPECT_EQ(e.NoteText(), "a恭喜发财恭喜发财恭喜");
    e.SetNoteText("abcdefghijklmnopqrst恭");
    EXPECT_EQ(e.noteBytes[20], 0); // the pair does not fit in the last byte
    EXPECT_EQ(e.NoteText(), "abcdefghijklmnopqrst");
}
