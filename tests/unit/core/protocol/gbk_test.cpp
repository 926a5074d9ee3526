#include "core/protocol/gbk.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>

using namespace kesto::protocol;

TEST(Gbk, RoundTripsChineseAndAscii) {
    const std::string text = "重连失败，请检查您的网络！abc";
    const std::string gbk = Utf8ToGbk(text);
    EXPECT_EQ(gbk.size(), 13u * 2 + 3);
    EXPECT_EQ(GbkToUtf8(gbk), text);
}

TEST(Gbk, BrokenInputBecomesReplacementNeverReadsPast) {
    // A lead byte at the very end, and an invalid pair in the middle.
    const std::string bad("a\x81", 2);
    EXPECT_EQ(GbkToUtf8(bad), "a\xEF\xBF\xBD");
    const std::string invalid("\xFF"
                              "b",
                              2);
    EXPECT_EQ(GbkToUtf8(invalid), "\xEF\xBF\xBD"
                                  "b");
}

TEST(Gbk, UnencodableCharacterBecomesQuestionMark) {
    EXPECT_EQ(Utf8ToGbk("x\xF0\x9F\x98\x80y"), "x?y"); // an emoji has no GBK code
}

TEST(Gbk, EuroSignIsNotWrittenAsALoneLeadByte) {
    // 0x80 would join the next character when read back.
    EXPECT_EQ(Utf8ToGbk("€a€"), "?a?");
    EXPECT_EQ(GbkToUtf8(Utf8ToGbk("价格€5")), "价格?5");
}

// The whole-text converters are kept per thread from text to text: a text
// that ends on half a character or on one that will not convert leaves
// nothing behind for the next text, in this thread or another.
TEST(Gbk, EachTextStartsAfreshOnTheKeptConverters) {
    const auto convertInTurn = [] {
        EXPECT_EQ(GbkToUtf8(std::string("\xC4", 1)), "\xEF\xBF\xBD");
        EXPECT_EQ(GbkToUtf8(std::string("\xC4\xE3z", 3)), "你z");
        EXPECT_EQ(GbkToUtf8(std::string("\xFF", 1)), "\xEF\xBF\xBD");
        EXPECT_EQ(GbkToUtf8("plain"), "plain");
        EXPECT_EQ(Utf8ToGbk("\xE4\xBD"), "?");
        EXPECT_EQ(Utf8ToGbk("好a"), "\xBA\xC3"
                                    "a");
        EXPECT_EQ(Utf8ToGbk("x\xF0\x9F\x98\x80"), "x?");
        EXPECT_EQ(GbkToUtf8(Utf8ToGbk("重连z")), "重连z");
    };
    convertInTurn();
    convertInTurn();
    std::thread other(convertInTurn);
    other.join();
}
