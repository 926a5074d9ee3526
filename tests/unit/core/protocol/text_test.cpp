#include "core/protocol/gbk.h"
#include "core/protocol/text.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace kesto::protocol;

namespace {

MessageBuffer WithBytes(std::size_t at, const std::vector<std::uint8_t>& bytes) {
    MessageBuffer m;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        m.SetU8(at + i, bytes[i]);
    }
    return m;
}

const std::string kReplacement = "\xEF\xBF\xBD";

} // namespace

struct DoubleByteCase {
    const char* what;
    std::vector<std::uint8_t> bytes; // written from byte 16
    std::size_t last;                // the field is 16..last
    std::string expected;
};

class DoubleByteReader : public ::testing::TestWithParam<DoubleByteCase> {};

TEST_P(DoubleByteReader, ReadsInsideTheField) {
    const auto& c = GetParam();
    EXPECT_EQ(ReadDoubleByteText(WithBytes(16, c.bytes), 16, c.last), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    FieldEnds, DoubleByteReader,
    ::testing::Values(
        DoubleByteCase{"ascii up to the 0 byte", {'a', 'b', 0, 'c'}, 31, "ab"},
        DoubleByteCase{"a pair inside the field", {0xC4, 0xE3, 'x'}, 31, "你x"},
        // The field ends after the lead byte: the byte after it is outside and
        // must not be read; the lead byte alone is one (unconvertible) character.
        DoubleByteCase{"lead byte in the last position", {'a', 0xC4, 0xE3}, 17, "a" + kReplacement},
        DoubleByteCase{"pair ending exactly at the last byte", {'a', 0xC4, 0xE3}, 18, "a你"},
        DoubleByteCase{"text filling the field without a 0", {'a', 'b', 'c'}, 18, "abc"},
        // An invalid pair is one character: replaced once, both bytes skipped.
        DoubleByteCase{"invalid pair skipped whole", {0xFF, 'A', 'b'}, 31, kReplacement + "b"},
        // The second byte of a pair is never an end mark.
        DoubleByteCase{"pair with a 0 second byte", {0xC4, 0x00, 'b'}, 31, kReplacement + "b"},
        // A GB18030 four-byte opener is cut to its pair, never read on.
        DoubleByteCase{"four-byte opener cut to a pair",
                       {0x81, 0x30, 0x81, 0x30, 'z'},
                       31,
                       kReplacement + kReplacement + "z"},
        DoubleByteCase{"second byte is a bracket", {0xB0, 0x5B, ']'}, 31, "癧]"},
        DoubleByteCase{"empty field start", {0}, 31, ""}));

TEST(DoubleByteReader, FieldAtTheMessageEndNeverReadsPast) {
    MessageBuffer m;
    m.SetU8(270, 'q');
    m.SetU8(271, 0xC4);
    EXPECT_EQ(ReadDoubleByteText(m, 270, 271), "q" + kReplacement);
    EXPECT_THROW(ReadDoubleByteText(m, 270, 272), MessageRangeError);
}

TEST(SingleByteReader, StopsAtZeroOrFieldEndAndKeepsHighCodes) {
    const MessageBuffer m = WithBytes(16, {'a', 'b', 0xE9, 'c', 'd'});
    EXPECT_EQ(ReadSingleByteText(m, 16, 17), "ab");
    EXPECT_EQ(ReadSingleByteText(m, 16, 19), "ab\xC3\xA9"
                                             "c");
    EXPECT_EQ(ReadSingleByteText(WithBytes(16, {'x', 0, 'y'}), 16, 31), "x");
    EXPECT_THROW(ReadSingleByteText(m, 260, 272), MessageRangeError);
}

TEST(PackedChatText, CutsToOneHundredCharactersNotBytes) {
    MessageBuffer m;
    EXPECT_EQ(WritePackedChatText(m, std::string(150, 'a')), 116u);
    EXPECT_EQ(m.U8(115), 'a');
    EXPECT_EQ(m.U8(116), 0);

    std::string hundredChinese;
    for (int i = 0; i < 120; ++i) {
        hundredChinese += "你";
    }
    MessageBuffer d;
    EXPECT_EQ(WritePackedChatText(d, hundredChinese), 216u);
    EXPECT_EQ(d.U8(16), 0xC4);
    EXPECT_EQ(d.U8(215), 0xE3);
    EXPECT_EQ(d.U8(216), 0);
}

TEST(PackedChatText, ComesBackUnchangedThroughTheReader) {
    const std::string text = "王五说道： 好牌！[哈]abc\\";
    MessageBuffer m;
    WritePackedChatText(m, text);
    EXPECT_EQ(ReadDoubleByteText(m, 16, 215), text);
}

TEST(PackedChatText, CharactersAReaderWouldMisreadBecomeQuestionMarks) {
    // GBK writes the euro sign as the single byte 0x80, which a reader takes
    // for a lead byte and joins with the next character.
    MessageBuffer m;
    EXPECT_EQ(WritePackedChatText(m, "€a\xF0\x9F\x98\x80z"), 20u);
    EXPECT_EQ(ReadDoubleByteText(m, 16, 215), "?a?z");
}

TEST(SingleByteCodes, OnlyCharactersUpToFFFit) {
    EXPECT_EQ(Utf8ToSingleByteCodes("ab\xC3\xA9"), std::string("ab\xE9"));
    EXPECT_EQ(Utf8ToSingleByteCodes("张"), std::nullopt);
    EXPECT_EQ(Utf8ToSingleByteCodes("\xC3"), std::nullopt); // broken UTF-8
    EXPECT_EQ(SingleByteCodesToUtf8("ab\xE9"), "ab\xC3\xA9");
}

TEST(Utf8Characters, BrokenBytesCountOneEach) {
    EXPECT_EQ(Utf8CharacterCount("a你\xF0\x9F\x98\x80"), 3u);
    EXPECT_EQ(Utf8CharacterCount("\xE4\xBD"), 2u);
}

TEST(DoubleByteWriter, NeverCutsAPairAtTheFieldEnd) {
    MessageBuffer m;
    WriteDoubleByteText(m, 25, 27, "a你好");
    EXPECT_EQ(m.U8(25), 'a');
    EXPECT_EQ(m.U8(26), 0xC4);
    EXPECT_EQ(m.U8(28), 0);
    EXPECT_EQ(ReadDoubleByteText(m, 25, 27), "a你");
}

// The converters are kept per thread from text to text: a text that ends on
// a character that would not convert, or on the first byte of a pair, leaves
// nothing behind for the next text, in this thread or another.
TEST(DoubleByteText, EachTextStartsAfreshOnTheKeptConverters) {
    const auto readAndWrite = [] {
        EXPECT_EQ(ReadDoubleByteText(WithBytes(16, {'a', 0xC4}), 16, 17), "a" + kReplacement);
        EXPECT_EQ(ReadDoubleByteText(WithBytes(16, {0xC4, 0x00, 'b'}), 16, 31), kReplacement + "b");
        EXPECT_EQ(ReadDoubleByteText(WithBytes(16, {0xFF, 'A'}), 16, 17), kReplacement);
        EXPECT_EQ(ReadDoubleByteText(WithBytes(16, {0xC4, 0xE3}), 16, 17), "你");

        MessageBuffer broken;
        WriteDoubleByteText(broken, 16, 31, "\xE4\xBD");
        EXPECT_EQ(ReadDoubleByteText(broken, 16, 31), "??");
        MessageBuffer after;
        WriteDoubleByteText(after, 16, 31, "好a");
        EXPECT_EQ(ReadDoubleByteText(after, 16, 31), "好a");
        MessageBuffer chat;
        WritePackedChatText(chat, "\xF0\x9F\x98\x80你");
        EXPECT_EQ(ReadDoubleByteText(chat, 16, 215), "?你");
    };
    readAndWrite();
    std::thread other(readAndWrite);
    other.join();
    readAndWrite();
}
