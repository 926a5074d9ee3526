/*
 * Tests how the lobby parses its command line and builds the client's launch argument.
 * ParseHostPort and ParseProxy read host, port and optional proxy credentials. ParseLobbyOptions
 * collects everything and returns an error text in place of options. ClientLaunchArgument joins
 * the options into one "$"-separated string, and the last two tests read it back with
 * SplitLaunchArgument to check the round trip.
 */
#include "core/protocol/launch_argument.h"
#include "lobby/client_launch_argument.h"
#include "lobby/lobby_options.h"

#include <gtest/gtest.h>

namespace kesto::lobby {
namespace {

// ParseLobbyOptions expects the program name first, as in argv, so each test's list gets one
// prepended.
ParsedOptions Parse(QStringList arguments) {
    arguments.prepend(QStringLiteral("kesto-lobby"));
    return ParseLobbyOptions(arguments);
}

TEST(LobbyOptions, AddressesWithTheirPorts) {
    struct Case {
        const char* text;
        bool valid;
        const char* host;
        int port;
    };
    // Only ports 1 to 32767 pass. A missing host, a missing or zero port, or a non-digit in the
    // port all yield no value.
    const Case cases[] = {
        {"127.0.0.1:3000", true, "127.0.0.1", 3000},
        {"game.example:32767", true, "game.example", 32767},
        {"127.0.0.1:32768", false, "", 0}, // beyond the client's 16-bit signed port
        {"127.0.0.1:0", false, "", 0},
        {"127.0.0.1:", false, "", 0},
        {":3000", false, "", 0},
        {"127.0.0.1", false, "", 0},
        {"127.0.0.1:30x0", false, "", 0},
    };
    for (const Case& c : cases) {
        const std::optional<HostPort> parsed = ParseHostPort(QString::fromUtf8(c.text));
        ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(parsed->host, QString::fromUtf8(c.host)) << c.text;
            EXPECT_EQ(parsed->port, c.port) << c.text;
        }
    }
}

TEST(LobbyOptions, ProxyWithAndWithoutCredentials) {
    const auto plain = ParseProxy(QStringLiteral("127.0.0.1:1080"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->address.port, 1080);
    EXPECT_TRUE(plain->user.isEmpty());

    // After host and port come the user and then the password, which keeps every remaining colon,
    // so "pa:ss" stays whole.
    const auto withUser = ParseProxy(QStringLiteral("10.0.0.1:1081:bob:pa:ss"));
    ASSERT_TRUE(withUser);
    EXPECT_EQ(withUser->address.host, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(withUser->user, QStringLiteral("bob"));
    EXPECT_EQ(withUser->password, QStringLiteral("pa:ss")); // colons belong to the password

    // A user without a password, or an address without a port, gives no proxy at all.
    EXPECT_FALSE(ParseProxy(QStringLiteral("10.0.0.1:1081:bob")));
    EXPECT_FALSE(ParseProxy(QStringLiteral("10.0.0.1")));
}

TEST(LobbyOptions, ValuesThatWouldBreakTheArgumentAreRefusedWithoutEchoingSecrets) {
    struct Case {
        QStringList arguments;
        const char* secret; // must not appear in the message
    };
    // Every case must produce an error. These include a "$" inside a value, a 241-character or
    // non-ASCII key, a leading space or blank caption, a port above 32767, and stray or unknown
    // arguments. When a secret is listed, the error text must not contain it, even when the proxy
    // port is the fault or another option comes first.
    const Case cases[] = {
        {{"--key", "ab$cd"}, "ab$cd"},
        {{"--key", QString(241, u'k')}, "kkkkkkkk"},
        {{"--key", QStringLiteral("密钥")}, "密钥"},
        {{"--account", "al$ice"}, nullptr},
        {{"--account", " alice"}, nullptr},
        {{"--caption", "lob$by"}, nullptr},
        {{"--caption", "  "}, nullptr},
        {{"--server", "127.0.0.1:40000"}, nullptr},
        {{"--proxy", "127.0.0.1:1080:bob:se$cret"}, "se$cret"},
        {{"--proxy", "127.0.0.1:99999:bob:hunter2"}, "hunter2"},
        {{"--proxy", QStringLiteral("127.0.0.1:1080:bob:密码")}, "密码"},
        {{"--server", "localhost:3000", "--proxy", "127.0.0.1:1080:bob:hunter2"}, "hunter2"},
        {{"stray"}, nullptr},
        {{"--no-such-option"}, nullptr},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = Parse(c.arguments);
        EXPECT_FALSE(parsed.error.isEmpty()) << c.arguments.join(u' ').toStdString();
        if (c.secret != nullptr) {
            EXPECT_FALSE(parsed.error.contains(QString::fromUtf8(c.secret)))
                << parsed.error.toStdString();
        }
    }
}

TEST(LobbyOptions, AnAccountNameBeyondSingleBytesIsLeftForTheWindowToRefuse) {
    // The window says why in words; an error here would end the lobby before
    // it has a window.
    const ParsedOptions parsed = Parse({"--account", QStringLiteral("张三")});
    EXPECT_TRUE(parsed.error.isEmpty()) << parsed.error.toStdString();
    EXPECT_EQ(parsed.options.account, QStringLiteral("张三"));
}

TEST(LobbyOptions, ArgumentCarriesTheOptionsToTheClient) {
    const ParsedOptions parsed =
        Parse({"--server", "192.168.1.20:3456", "--account", "alice", "--key", "K3y!"});
    ASSERT_TRUE(parsed.error.isEmpty()) << parsed.error.toStdString();
    const std::optional<QString> argument = ClientLaunchArgument(parsed.options);
    ASSERT_TRUE(argument);
    // Fields that no option sets are still written, either empty or with a default.
    EXPECT_EQ(*argument, QStringLiteral("alice$K3y!$192.168.1.20$3456$1号桌$0$$0$$$0$$$0$0$"));

    // What the client reads back from it.
    const protocol::LaunchArgumentResult read =
        protocol::SplitLaunchArgument(argument->toStdString());
    ASSERT_TRUE(read.ok()) << read.error.Describe();
    EXPECT_EQ(read.parameters->loginKey, "K3y!");
    // Without --proxy the client connects directly, and without --caption it falls back to its
    // built-in caption. FillLoginMessage must also accept what was read back.
    EXPECT_EQ(read.parameters->connectionMode, protocol::kConnectDirect);
    EXPECT_EQ(protocol::EffectiveLobbyCaption(*read.parameters), "Vorla山庄");
    EXPECT_TRUE(protocol::FillLoginMessage(*read.parameters).ok());
}

TEST(LobbyOptions, ProxyAndOwnCaptionReachTheClient) {
    const ParsedOptions parsed = Parse({"--proxy", "127.0.0.1:1081:bob:pw:1", "--caption",
                                        "测试大厅", "--server", "10.1.2.3:3000"});
    ASSERT_TRUE(parsed.error.isEmpty()) << parsed.error.toStdString();
    const std::optional<QString> argument = ClientLaunchArgument(parsed.options);
    ASSERT_TRUE(argument);
    const protocol::LaunchArgumentResult read =
        protocol::SplitLaunchArgument(argument->toStdString());
    ASSERT_TRUE(read.ok()) << read.error.Describe();
    const protocol::LaunchParameters& p = *read.parameters;
    // With --proxy the mode becomes proxy and the password keeps its colon; --caption marks the
    // lobby as custom, so that caption wins.
    EXPECT_EQ(p.connectionMode, protocol::kConnectThroughProxy);
    EXPECT_EQ(p.proxyHost, "127.0.0.1");
    EXPECT_EQ(p.proxyPort, 1081);
    EXPECT_EQ(p.proxyUser, "bob");
    EXPECT_EQ(p.proxyPassword, "pw:1");
    EXPECT_TRUE(p.customLobby);
    EXPECT_EQ(protocol::EffectiveLobbyCaption(p), "测试大厅");
    EXPECT_EQ(p.windowCaption, "Kesto"); // the client keeps listening where the lobby posts
}

} // namespace
} // namespace kesto::lobby
