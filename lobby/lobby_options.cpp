/*
 * Parses and checks the lobby's command line into LobbyOptions before anything starts.
 * ParseLobbyOptions reads the flags with QCommandLineParser and turns the --server and --proxy
 * text into HostPort and ProxySettings through ParseHostPort and ParseProxy. It fills the rest
 * over the defaults and finally runs CheckOptions. CheckOptions applies CheckField to each value
 * that becomes a field of the client's launch argument, adds the proxy and caption rules, and
 * reports only the first problem. Error texts name the option, never its value, so a key or
 * password is not echoed.
 */
#include "lobby/lobby_options.h"

#include <QCommandLineParser>
#include <algorithm>

namespace kesto::lobby {
namespace {

constexpr int kMaxPort = 32767;              // the client reads ports as 16-bit signed
constexpr qsizetype kMaxKeyLength = 240;     // room for the key in the login message
constexpr qsizetype kMaxAccountLength = 256; // a longer name runs off the login message
constexpr qsizetype kMaxProxyText = 255;     // proxy user and password lengths are one byte

std::optional<std::uint16_t> ParsePort(const QString& text) {
    bool ok = false;
    // Base 10 only: text that is not a whole number, such as "80x" or an empty port, leaves ok
    // false and is refused, as are 0 and 40000.
    const int port = text.toInt(&ok, 10);
    if (!ok || port < 1 || port > kMaxPort) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(port);
}

// The client takes every character of these as one byte.
bool IsSingleByteText(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() > 0xFF) {
            return false;
        }
    }
    return true;
}

// Through the proxy the client asks for the server by its IPv4 address and
// refuses anything else at start-up; said here, before the client starts.
bool IsDottedIPv4(const QString& host) {
    const QStringList parts = host.split(u'.');
    if (parts.size() != 4) {
        return false;
    }
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(),
                         [](QChar c) { return c >= u'0' && c <= u'9'; }) ||
            part.toInt() > 255) {
            return false;
        }
    }
    return true;
}

// A '$' ends a field of the launch argument; inside a value it would shift
// every following field.
QString CheckField(const QString& what, const QString& value, bool singleByte,
                   qsizetype maxLength) {
    // The checks run in this order, so a value with both a '$' and too many characters is reported
    // for the '$'. A maxLength of 0 means no length limit.
    if (value.contains(u'$')) {
        return what + QStringLiteral(" must not contain '$'");
    }
    if (singleByte && !IsSingleByteText(value)) {
        return what + QStringLiteral(" must consist of single-byte characters");
    }
    if (maxLength > 0 && value.size() > maxLength) {
        return what + QStringLiteral(" is longer than %1 characters").arg(maxLength);
    }
    return {};
}

QString CheckOptions(const LobbyOptions& o) {
    // Every field is checked even after an earlier failure; empty results are dropped below, and
    // the first non-empty text in this order is the one reported.
    QStringList problems{
        CheckField(QStringLiteral("the server host"), o.server.host, false, 0),
        // A name beyond single bytes is refused in the lobby's window, in words.
        CheckField(QStringLiteral("the account"), o.account, false, kMaxAccountLength),
        CheckField(QStringLiteral("the key"), o.key, true, kMaxKeyLength),
        CheckField(QStringLiteral("the caption"), o.caption, false, 0),
    };
    if (o.proxy) {
        problems << CheckField(QStringLiteral("the proxy host"), o.proxy->address.host, false, 0)
                 << CheckField(QStringLiteral("the proxy user"), o.proxy->user, true, kMaxProxyText)
                 << CheckField(QStringLiteral("the proxy password"), o.proxy->password, true,
                               kMaxProxyText);
        // Only the server host is tested here, since it is the address the client asks the proxy
        // for; the proxy's own host only goes through CheckField.
        if (!IsDottedIPv4(o.server.host)) {
            problems << QStringLiteral(
                "with --proxy, the server host must be a dotted IPv4 address");
        }
    }
    if (o.account.startsWith(u' ')) {
        // The client trims the whole argument, and the account comes first.
        problems << QStringLiteral("the account must not begin with a space");
    }
    if (o.caption.trimmed().isEmpty()) {
        problems << QStringLiteral("the caption must not be empty");
    }
    problems.removeAll(QString());
    return problems.isEmpty() ? QString() : problems.first();
}

} // namespace

std::optional<HostPort> ParseHostPort(const QString& text) {
    const qsizetype colon = text.lastIndexOf(u':');
    // -1 means no colon and 0 an empty host, and both are refused. The last colon splits, so
    // "host:1:2" gives host "host:1" and port 2.
    if (colon <= 0) {
        return std::nullopt;
    }
    const std::optional<std::uint16_t> port = ParsePort(text.mid(colon + 1));
    if (!port) {
        return std::nullopt;
    }
    return HostPort{text.left(colon), *port};
}

std::optional<ProxySettings> ParseProxy(const QString& text) {
    // HOST:PORT, then optionally USER:PASSWORD where only the first colon
    // after the user separates, so a password may hold colons.
    const QStringList head = text.split(u':');
    if (head.size() != 2 && head.size() < 4) {
        return std::nullopt;
    }
    // The host and port parts are rejoined so that ParseHostPort applies the same port rules as
    // for --server.
    const std::optional<HostPort> address = ParseHostPort(head[0] + u':' + head[1]);
    if (!address) {
        return std::nullopt;
    }
    ProxySettings proxy{*address, {}, {}};
    if (head.size() >= 4) {
        proxy.user = head[2];
        proxy.password = head.mid(3).join(u':');
    }
    return proxy;
}

// The defaults listed here match the initialisers in LobbyOptions, and each pair must change
// together.
QString LobbyUsage() {
    return QStringLiteral(
        "usage: kesto-lobby [--server HOST:PORT] [--account NAME] [--key KEY] [--caption C]\n"
        "                   [--client PATH] [--proxy HOST:PORT[:USER:PASSWORD]]\n"
        "                   [--exit-with-client]\n"
        "Opens the lobby window and starts the table client with its launch argument.\n"
        "  --server    game server (default 127.0.0.1:3000)\n"
        "  --account   account name (default player)\n"
        "  --key       login key (default empty); never shown\n"
        "  --caption   the lobby window's caption (default Vorla山庄); another caption is\n"
        "              handed to the client as a custom lobby\n"
        "  --client    the client program (default: kesto beside kesto-lobby)\n"
        "  --proxy     connect the client through this SOCKS5 proxy\n"
        "  --exit-with-client  close the lobby when the client ends (the lobby closing\n"
        "              always ends the client)\n");
}

ParsedOptions ParseLobbyOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    // Single-dash words such as -server are read as --server rather than as a cluster of
    // one-letter flags.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption server(QStringLiteral("server"), {}, QStringLiteral("HOST:PORT"));
    const QCommandLineOption account(QStringLiteral("account"), {}, QStringLiteral("NAME"));
    const QCommandLineOption key(QStringLiteral("key"), {}, QStringLiteral("KEY"));
    const QCommandLineOption caption(QStringLiteral("caption"), {}, QStringLiteral("C"));
    const QCommandLineOption client(QStringLiteral("client"), {}, QStringLiteral("PATH"));
    const QCommandLineOption proxy(QStringLiteral("proxy"), {}, QStringLiteral("PROXY"));
    const QCommandLineOption exitWithClient(QStringLiteral("exit-with-client"));
    const QCommandLineOption help(QStringList{QStringLiteral("help"), QStringLiteral("h")});
    parser.addOptions({server, account, key, caption, client, proxy, exitWithClient, help});

    ParsedOptions parsed;
    if (!parser.parse(arguments)) {
        parsed.error = parser.errorText();
        return parsed;
    }
    // Help is answered before any value is checked, so --help with a bad --server still prints the
    // usage.
    if (parser.isSet(help)) {
        parsed.helpRequested = true;
        return parsed;
    }
    if (!parser.positionalArguments().isEmpty()) {
        parsed.error = QStringLiteral("unexpected argument");
        return parsed;
    }
    LobbyOptions& o = parsed.options;
    if (parser.isSet(server)) {
        const std::optional<HostPort> address = ParseHostPort(parser.value(server));
        if (!address) {
            parsed.error = QStringLiteral("--server wants HOST:PORT with a port of 1..32767");
            return parsed;
        }
        o.server = *address;
    }
    if (parser.isSet(proxy)) {
        o.proxy = ParseProxy(parser.value(proxy));
        if (!o.proxy) {
            // The value may hold the password: it is not repeated.
            parsed.error =
                QStringLiteral("--proxy wants HOST:PORT[:USER:PASSWORD] with a port of 1..32767");
            return parsed;
        }
    }
    if (parser.isSet(account)) {
        o.account = parser.value(account);
    }
    if (parser.isSet(key)) {
        o.key = parser.value(key);
    }
    if (parser.isSet(caption)) {
        o.caption = parser.value(caption);
    }
    if (parser.isSet(client)) {
        o.clientPath = parser.value(client);
    }
    o.exitWithClient = parser.isSet(exitWithClient);
    // The --server and --proxy parse errors return at once; every other rule is checked only here,
    // after all the options are filled.
    parsed.error = CheckOptions(o);
    return parsed;
}

} // namespace kesto::lobby
