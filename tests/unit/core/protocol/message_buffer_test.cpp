/*
 * Exercises MessageBuffer's fixed 272-byte layout: field access in both byte orders, the two
 * sign-byte conventions for amounts, and the seat mask taken from byte 6. It also checks that any
 * field reaching past byte 271 throws MessageRangeError.
 */
#include "core/protocol/message_buffer.h"

#include <gtest/gtest.h>

using namespace kesto::protocol;

TEST(MessageBuffer, ReadsBothByteOrders) {
    MessageBuffer m;
    m.SetU32BE(236, 2305);
    EXPECT_EQ(m.U8(238), 0x09);
    EXPECT_EQ(m.U8(239), 0x01);
    EXPECT_EQ(m.U32BE(236), 2305u);
    m.SetU32LE(268, 0x01020304);
    EXPECT_EQ(m.U8(268), 0x04);
    EXPECT_EQ(m.U32LE(268), 0x01020304u);
    m.SetU64LE(100, 1234567890123ull);
    EXPECT_EQ(m.U64LEAsDouble(100), 1234567890123.0);
}

// An amount is a sign byte followed by an eight-byte little-endian magnitude, and each call
// chooses which sign a zero byte means.
TEST(MessageBuffer, SignByteSenseDiffersPerType) {
    MessageBuffer m;
    m.SetU8(20, 0);
    m.SetU64LE(21, 500);
    EXPECT_EQ(m.SignedAmount(20, SignSense::ZeroMeansPositive), 500.0);
    EXPECT_EQ(m.SignedAmount(20, SignSense::ZeroMeansNegative), -500.0);
    m.SetSignedAmount(20, SignSense::ZeroMeansNegative, false, 7);
    EXPECT_EQ(m.SignedAmount(20, SignSense::ZeroMeansNegative), 7.0);
}

// Reads, writes and Field() calls that would reach past byte 271 throw. A four-byte read at
// SIZE_MAX - 1 must throw as well, even though the offset plus the width wraps around.
TEST(MessageBuffer, FieldsOutsideTheMessageAreErrors) {
    MessageBuffer m;
    EXPECT_NO_THROW(m.U8(271));
    EXPECT_THROW(m.U8(272), MessageRangeError);
    EXPECT_THROW(m.U16LE(271), MessageRangeError);
    EXPECT_THROW(m.U32BE(269), MessageRangeError);
    EXPECT_THROW(m.U64LEAsDouble(265), MessageRangeError);
    EXPECT_THROW(m.SetU32LE(270, 1), MessageRangeError);
    EXPECT_THROW(m.Field(10, 9), MessageRangeError);
    EXPECT_THROW(m.Field(200, 272), MessageRangeError);
    EXPECT_THROW(m.U32LE(SIZE_MAX - 1), MessageRangeError);
}

TEST(MessageBuffer, SeatMaskIsTheLowNibble) {
    MessageBuffer m;
    m.SetU8(6, 0xF4);
    EXPECT_EQ(m.SeatMask(), 4);
}
