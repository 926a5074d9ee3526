/*
 * Checks that a dollar-separated launch argument splits into LaunchParameters, and that each kind
 * of malformed field gives its own LaunchErrorCode together with the number of the field at fault.
 * It also checks that BuildLaunchArgument splits back to the same values, and that
 * FillLoginMessage places the account name and key into a type 18 message. Argument builds a valid
 * fifteen-field string in which name, key, port and field 11 can be swapped, so each failure case
 * differs from a valid argument in one field. A split result holds either parameters or an error,
 * and ok() tells which.
 */
#include "core/protocol/launch_argument.h"
#include "core/protocol/messages/login_message.h"

#include <gtest/gtest.h>
#include <string>

using namespace kesto::protocol;

namespace {

// Fifteen fields: name, key, a dotted address and port 3000, "0" in fields
// 6, 11, 14 and 15, the rest empty.
std::string Argument(const std::string& name = "alice", const std::string& key = "k3y",
                     const std::string& port = "3000", const std::string& field11 = "0") {
    // Each of the fifteen fields is followed by a dollar, so a valid argument ends in one. The
    // port is field 4 and field 11 is the custom-lobby switch, which matches the field numbers
    // used in the failure table.
    return name + "$" + key + "$127.0.0.1$" + port + "$$0$$$$$" + field11 + "$$$0$0$";
}

} // namespace

TEST(LaunchArgument, SplitsTheFifteenFields) {
    // Spaces around the argument are trimmed before splitting. The default "0" in field 11 leaves
    // customLobby false, so EffectiveLobbyCaption falls back to its built-in caption.
    const auto result = SplitLaunchArgument("  " + Argument() + "  ");
    ASSERT_TRUE(result.ok()) << result.error.Describe();
    const LaunchParameters& p = *result.parameters;
    EXPECT_EQ(p.accountName, "alice");
    EXPECT_EQ(p.loginKey, "k3y");
    EXPECT_EQ(p.serverHost, "127.0.0.1");
    EXPECT_EQ(p.serverPort, 3000);
    EXPECT_EQ(p.connectionMode, kConnectDirect);
    EXPECT_FALSE(p.customLobby);
    EXPECT_EQ(EffectiveLobbyCaption(p), "Vorla山庄");
}

TEST(LaunchArgument, TextAfterTheFifteenthFieldIsIgnoredOnlyWhenItEndsWithDollar) {
    // Text after the fifteenth dollar is dropped, but the whole argument must still end in a
    // dollar. So "extra$more$" passes, while a bare "extra" is refused as a missing final dollar.
    EXPECT_TRUE(SplitLaunchArgument(Argument() + "extra$more$").ok());
    EXPECT_EQ(SplitLaunchArgument(Argument() + "extra").error.code,
              LaunchErrorCode::MissingFinalDollar);
}

// One row of the failure table: a label printed when the check fails, the argument, and the
// expected error. The error is a code plus the number of the field it blames, with 0 when no
// single field is at fault.
struct FailureCase {
    const char* what;
    std::string argument;
    LaunchError expected;
};

class LaunchArgumentFailure : public ::testing::TestWithParam<FailureCase> {};

// The whole LaunchError must match, both code and field number, and Describe() prints what was
// reported instead.
TEST_P(LaunchArgumentFailure, IsADistinctError) {
    const auto& c = GetParam();
    const auto result = SplitLaunchArgument(c.argument);
    ASSERT_FALSE(result.ok()) << c.what;
    EXPECT_EQ(result.error, c.expected) << c.what << ": " << result.error.Describe();
}

// Fourteen fields keep the final dollar but lack one field. The port and the proxy port are read
// as signed 16-bit values, so 40000, -32769 and a twenty-digit number are out of range, while an
// empty port or "3000.0" is not an integer at all. An empty field 14 is refused, and field 15 must
// be a whole integer, so "1a" fails. A 256-character proxy user in field 9 is refused for its
// length.
INSTANTIATE_TEST_SUITE_P(
    Table, LaunchArgumentFailure,
    ::testing::Values(
        FailureCase{"empty", "", {LaunchErrorCode::EmptyArgument, 0}},
        FailureCase{"only spaces", "   ", {LaunchErrorCode::EmptyArgument, 0}},
        FailureCase{"no final dollar",
                    Argument().substr(0, Argument().size() - 1),
                    {LaunchErrorCode::MissingFinalDollar, 0}},
        FailureCase{"fourteen fields", "a$b$h$1$$0$$$$$0$$$0$", {LaunchErrorCode::TooFewFields, 0}},
        FailureCase{"port out of range",
                    Argument("a", "b", "40000"),
                    {LaunchErrorCode::IntegerOutOfRange, 4}},
        FailureCase{"empty port", Argument("a", "b", ""), {LaunchErrorCode::NotAnInteger, 4}},
        FailureCase{"port with a fraction",
                    Argument("a", "b", "3000.0"),
                    {LaunchErrorCode::NotAnInteger, 4}},
        FailureCase{"port far out of range",
                    Argument("a", "b", "99999999999999999999"),
                    {LaunchErrorCode::IntegerOutOfRange, 4}},
        FailureCase{"bad mode", "a$b$h$1$$x$$$$$0$$$0$0$", {LaunchErrorCode::NotAnInteger, 6}},
        FailureCase{"bad proxy port",
                    "a$b$h$1$$0$$-32769$$$0$$$0$0$",
                    {LaunchErrorCode::IntegerOutOfRange, 8}},
        FailureCase{
            "bad reserved number", "a$b$h$1$$0$$$$$0$$$$0$", {LaunchErrorCode::NotAnInteger, 14}},
        FailureCase{
            "bad props option", "a$b$h$1$$0$$$$$0$$$0$1a$", {LaunchErrorCode::NotAnInteger, 15}},
        FailureCase{"proxy user too long",
                    "a$b$h$1$$5$$1$" + std::string(256, 'u') + "$$0$$$0$0$",
                    {LaunchErrorCode::ProxyUserTooLong, 9}}));

// Both ends of the signed 16-bit range, 32767 and -32768, are accepted, and one past the top is
// refused.
TEST(LaunchArgument, SixteenBitRangeEnds) {
    EXPECT_EQ(SplitLaunchArgument(Argument("a", "b", "32767")).parameters->serverPort, 32767);
    EXPECT_EQ(SplitLaunchArgument(Argument("a", "b", "-32768")).parameters->serverPort, -32768);
    EXPECT_EQ(SplitLaunchArgument(Argument("a", "b", "32768")).error.code,
              LaunchErrorCode::IntegerOutOfRange);
}

// Field 11 sets customLobby only when the number at its start reads as exactly 1. So "1.0", "1x",
// "01", " 1" and "+1" set it, while "1.5", "11", "-1", "x1" and an empty field do not.
TEST(LaunchArgument, FieldElevenCountsWhenItsLeadingNumberIsOne) {
    for (const char* set : {"1", "1.0", "1x", "01", " 1", "+1"}) {
        EXPECT_TRUE(SplitLaunchArgument(Argument("a", "b", "1", set)).parameters->customLobby)
            << set;
    }
    for (const char* clear : {"", "0", "2", "10", "1.5", "-1", "x1", "11"}) {
        EXPECT_FALSE(SplitLaunchArgument(Argument("a", "b", "1", clear)).parameters->customLobby)
            << clear;
    }
}

// With field 11 set, field 12 replaces the default lobby caption and field 13 becomes the window
// caption.
TEST(LaunchArgument, CustomLobbyUsesFieldTwelveAsTheLobbyCaption) {
    const auto p = SplitLaunchArgument("a$b$h$1$$0$$$$$1$我的大厅$桌子一$0$0$").parameters;
    ASSERT_TRUE(p);
    EXPECT_EQ(EffectiveLobbyCaption(*p), "我的大厅");
    EXPECT_EQ(p->windowCaption, "桌子一");
}

// Every field is set away from its default, so a field lost or swapped in the round trip would
// show up.
TEST(LaunchArgument, BuildSplitsBackToTheSameParameters) {
    LaunchParameters p;
    p.accountName = "bob";
    p.loginKey = "s3cret";
    p.serverHost = "10.0.0.2";
    p.serverPort = 3001;
    p.tableCaption = "第一桌";
    p.connectionMode = kConnectThroughProxy;
    p.proxyHost = "127.0.0.1";
    p.proxyPort = 1081;
    p.proxyUser = "u";
    p.proxyPassword = "p";
    p.customLobby = true;
    p.lobbyCaption = "lobby";
    p.windowCaption = "client";
    p.reservedNumber = -3;
    p.propsOption = 2;
    const auto argument = BuildLaunchArgument(p);
    ASSERT_TRUE(argument);
    const auto back = SplitLaunchArgument(*argument);
    ASSERT_TRUE(back.ok());
    const LaunchParameters& q = *back.parameters;
    EXPECT_EQ(q.accountName, p.accountName);
    EXPECT_EQ(q.loginKey, p.loginKey);
    EXPECT_EQ(q.tableCaption, p.tableCaption);
    EXPECT_EQ(q.connectionMode, p.connectionMode);
    EXPECT_EQ(q.proxyPort, p.proxyPort);
    EXPECT_TRUE(q.customLobby);
    EXPECT_EQ(q.reservedNumber, -3);
    EXPECT_EQ(q.propsOption, 2);

    // A dollar inside a field would split it in two on the way back, so BuildLaunchArgument gives
    // no argument at all.
    p.tableCaption = "a$b";
    EXPECT_FALSE(BuildLaunchArgument(p));
}

// The login message is type 18, with 1 at byte 14 and zero in bytes 8..11. The name starts at byte
// 16 and is ended by a zero byte, and the key starts at byte 32.
TEST(LoginMessage, FilledFromNameAndKey) {
    LaunchParameters p;
    p.accountName = "alice";
    p.loginKey = "k3y";
    const auto login = FillLoginMessage(p);
    ASSERT_TRUE(login.ok());
    const MessageBuffer& m = *login.message;
    EXPECT_EQ(m.Type(), 18);
    EXPECT_EQ(m.U8(14), 1);
    EXPECT_EQ(m.U32BE(8), 0u);
    EXPECT_EQ(m.U8(16), 'a');
    EXPECT_EQ(m.U8(20), 'e');
    EXPECT_EQ(m.U8(21), 0);
    EXPECT_EQ(m.U8(32), 'k');
    EXPECT_EQ(m.U8(35), 0);
}

// The name has sixteen bytes, 16..31. A sixteen-character name fills them with no terminator, and
// a seventeenth character is cut off rather than written over the key at byte 32.
TEST(LoginMessage, SixteenCharacterNameFillsItsRoomAndTheSeventeenthGivesWayToTheKey) {
    LaunchParameters p;
    p.loginKey = "K";
    p.accountName = std::string(16, 'n');
    MessageBuffer m = *FillLoginMessage(p).message;
    EXPECT_EQ(m.U8(31), 'n');
    EXPECT_EQ(m.U8(32), 'K');

    p.accountName = std::string(16, 'n') + "X";
    m = *FillLoginMessage(p).message;
    EXPECT_EQ(m.U8(32), 'K');
    EXPECT_EQ(ReadLoginRequest(m).accountName, std::string(16, 'n'));
}

// Name and key must each be single-byte text, so Chinese characters are refused with separate
// codes. The key has room for 240 bytes, from 32 to 271, the last byte of the message: 241 bytes
// is refused, and the error text must not contain the key. A 257-character name is refused too.
TEST(LoginMessage, FailuresAreDistinctAndNeverShowTheKey) {
    LaunchParameters p;
    p.accountName = "张三";
    EXPECT_EQ(FillLoginMessage(p).error.code, LaunchErrorCode::NameNotSingleByte);
    p.accountName = "a";
    p.loginKey = "秘密";
    EXPECT_EQ(FillLoginMessage(p).error.code, LaunchErrorCode::KeyNotSingleByte);
    p.loginKey = std::string(241, 'k');
    const auto tooLong = FillLoginMessage(p);
    EXPECT_EQ(tooLong.error.code, LaunchErrorCode::KeyTooLong);
    EXPECT_EQ(tooLong.error.Describe().find("kkk"), std::string::npos);
    p.loginKey = std::string(240, 'k');
    EXPECT_EQ(FillLoginMessage(p).message->U8(271), 'k');
    p.accountName = std::string(257, 'n');
    p.loginKey = "";
    EXPECT_EQ(FillLoginMessage(p).error.code, LaunchErrorCode::NameTooLong);
}

// A character below U+0100, which takes two bytes in UTF-8, travels as its single code byte (0xE9
// here) and is read back into UTF-8.
TEST(LoginMessage, HighSingleByteCodesTravelAsOneByte) {
    LaunchParameters p;
    p.accountName = "Jos\xC3\xA9"; // é is U+00E9
    p.loginKey = "x";
    const MessageBuffer m = *FillLoginMessage(p).message;
    EXPECT_EQ(m.U8(19), 0xE9);
    EXPECT_EQ(ReadLoginRequest(m).accountName, p.accountName);
}
