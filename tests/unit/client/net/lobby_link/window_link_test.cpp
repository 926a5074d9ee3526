/*
 * Runs the window link end to end over Unix stream sockets in each test's own runtime dir. Posts
 * and sends travel between this process and a Peer given lobby_link_peer's arguments, while raw
 * sockets stand in for misbehaving windows and senders. The tests pin down what counts as found,
 * answered or dropped, that a socket file lives as long as its listener, that stale files are
 * taken over but live captions are not, and what the lobby commands send.
 */
#include "client/net/lobby_link/lobby_window_commands.h"
#include "client/net/lobby_link/window_folder.h"
#include "client/net/lobby_link/window_frame.h"
#include "client/net/lobby_link/window_listener.h"
#include "client/net/lobby_link/window_messages.h"
#include "client/net/lobby_link/window_sender.h"
#include "tests/unit/client/net/lobby_link/link_test_helpers.h"
#include "tests/unit/client/net/lobby_link/runtime_dir_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kesto::lobby_link {
namespace {

using namespace std::chrono_literals;

const char* const kLobby = "Vorla山庄";
const char* const kClient = "Kesto";

std::string PathOf(const char* caption) {
    const PathResult path = WindowSocketPath(caption);
    EXPECT_TRUE(path.Ok()) << path.problem;
    return path.path;
}

sockaddr_un AddressOf(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The copy includes the terminating NUL, so the path must be shorter than sun_path.
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

// A plain socket bound to a caption's path, for windows that misbehave.
int BoundSocket(const std::string& path) {
    // bind creates the socket file, which stays on disk after the descriptor is closed.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = AddressOf(path);
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    return fd;
}

// Connects to a caption's socket and writes raw bytes, the way a broken peer
// would.
void WriteRaw(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = AddressOf(path);
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

std::vector<std::uint8_t> Bytes(const WindowFrame& frame) {
    const FrameBytes bytes = EncodeFrame(frame);
    return {bytes.begin(), bytes.end()};
}

// posted and sent collect frames in arrival order; dropped counts FrameDropped signals.
struct Received {
    std::vector<WindowFrame> posted;
    std::vector<WindowFrame> sent;
    int dropped = 0;
};

// A listener in this process that records what reaches it.
class RecordingWindow {
public:
    // The handlers capture this, so the object must stay where it was built. They are set before
    // Listen, so no frame reaches the listener without them, and every send is answered with the
    // fixed answer.
    explicit RecordingWindow(const char* caption, std::uint32_t answer = 0) {
        listener.SetSendHandler([this, answer](const WindowFrame& frame) {
            received.sent.push_back(frame);
            return answer;
        });
        QObject::connect(&listener, &WindowListener::MessagePosted,
                         [this](quint32 message, quint32 wParam, quint32 lParam) {
                             received.posted.push_back({FrameKind::Post, message, wParam, lParam});
                         });
        QObject::connect(&listener, &WindowListener::FrameDropped, [this] { ++received.dropped; });
        listening = listener.Listen(QString::fromUtf8(caption));
    }

    WindowListener listener;
    Received received;
    bool listening = false;
};

using WindowLinkTest = RuntimeDirTest;

TEST_F(WindowLinkTest, PostAndSendReachAWindowOfAnotherProcess) {
    Peer client({"listen", kClient});
    ASSERT_TRUE(client.SaidLine("ready"));

    EXPECT_TRUE(FindWindowByCaption(kClient));
    EXPECT_TRUE(PostWindowMessage(kClient, kMsgConnect));
    EXPECT_TRUE(client.SaidLine("post 22 0 0"));

    // wParam 61728 and lParam 5 are echoed by the peer, showing the frame arrives unchanged.
    const SendOutcome outcome = SendWindowMessage(kClient, kMsgSystemCommand, 61728, 5);
    EXPECT_TRUE(outcome.windowFound);
    EXPECT_TRUE(outcome.answered);
    EXPECT_EQ(outcome.result, 61729u); // the peer answers wParam + 1
    EXPECT_TRUE(client.SaidLine("send 274 61728 5"));

    // The window closes: its socket file goes with it.
    EXPECT_TRUE(PostWindowMessage(kClient, 9999));
    // Exit code 0 means the peer's loop ended through the quit post, not through a failure to
    // listen.
    EXPECT_EQ(client.ExitCode(), 0);
    EXPECT_FALSE(FileExists(PathOf(kClient)));
    EXPECT_FALSE(FindWindowByCaption(kClient));
}

TEST_F(WindowLinkTest, WindowHereReceivesPostsAndAnswersSendsFromAnotherProcess) {
    RecordingWindow lobby(kLobby, 4321);
    ASSERT_TRUE(lobby.listening);

    Peer poster({"post", kLobby, "1127", "0", "0"});
    EXPECT_EQ(poster.ExitCode(), 0);
    // This process's listener sees the post only when events are handled, so it is awaited. The
    // send below needs no wait, because the peer cannot print its answer before the handler has
    // run.
    ASSERT_TRUE(WaitFor([&] { return !lobby.received.posted.empty(); }));
    EXPECT_EQ(lobby.received.posted[0], (WindowFrame{FrameKind::Post, 1127, 0, 0}));

    Peer sender({"send", kLobby, "274", "61472", "0"});
    EXPECT_TRUE(sender.SaidLine("answered 4321"));
    ASSERT_EQ(lobby.received.sent.size(), 1u);
    EXPECT_EQ(lobby.received.sent[0], (WindowFrame{FrameKind::Send, 274, 61472, 0}));
    EXPECT_EQ(lobby.received.dropped, 0);
}

TEST_F(WindowLinkTest, MissingWindowIsNotFound) {
    EXPECT_FALSE(FindWindowByCaption(kLobby));
    EXPECT_FALSE(PostWindowMessage(kLobby, kMsgLeft));
    EXPECT_FALSE(SendWindowMessage(kLobby, kMsgSystemCommand, kCommandRestore).windowFound);
    // The peer's post mode exits with 1 when no window has the caption.
    Peer poster({"post", kLobby, "22", "0", "0"});
    EXPECT_EQ(poster.ExitCode(), 1);
}

TEST_F(WindowLinkTest, SendToAWindowThatNeverAnswersCountsAsHandled) {
    // Listening but never accepting: the connection is taken by the system
    // and the frame sits unread.
    const int fd = BoundSocket(PathOf(kLobby));
    ASSERT_EQ(::listen(fd, 4), 0);

    QElapsedTimer clock;
    clock.start();
    // Found because connect and write succeed; unanswered because no bytes come back before the
    // 150ms wait runs out.
    const SendOutcome outcome =
        SendWindowMessage(kLobby, kMsgSystemCommand, kCommandRestore, 0, 150ms);
    // The caller's time-out is the one that counts, not the full five seconds.
    EXPECT_LT(clock.elapsed(), kSendTimeout.count());
    EXPECT_TRUE(outcome.windowFound);
    EXPECT_FALSE(outcome.answered);
    EXPECT_EQ(outcome.result, 0u);
    ::close(fd);
}

// A thread plays the window: it accepts, reads the 16-byte send frame, writes the case's bytes and
// closes. A post frame, eight bytes or seventeen bytes all leave the send unanswered with result
// 0.
TEST_F(WindowLinkTest, MalformedAnswerCountsAsNoAnswer) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> answer;
    };
    const Case cases[] = {
        {"post instead of answer", Bytes({FrameKind::Post, 7, 0, 0})},
        {"half an answer", {3, 0, 0, 0, 7, 0, 0, 0}},
        {"answer with a tail",
         [] {
             auto bytes = Bytes({FrameKind::Answer, 7, 0, 0});
             bytes.push_back(1);
             return bytes;
         }()},
    };
    for (const Case& c : cases) {
        const std::string path = PathOf(kLobby);
        // Each round binds afresh, which works only because the previous round unlinked the path.
        const int fd = BoundSocket(path);
        ASSERT_EQ(::listen(fd, 4), 0);
        // Capturing by reference holds because the thread is joined before the loop moves on.
        std::thread window([&] {
            const int peer = ::accept(fd, nullptr, nullptr);
            std::uint8_t frame[kFrameSize];
            ASSERT_EQ(::read(peer, frame, sizeof(frame)), static_cast<ssize_t>(kFrameSize));
            ::write(peer, c.answer.data(), c.answer.size());
            ::close(peer);
        });
        const SendOutcome outcome = SendWindowMessage(kLobby, kMsgSystemCommand, 0, 0, 2s);
        window.join();
        EXPECT_TRUE(outcome.windowFound) << c.what;
        EXPECT_FALSE(outcome.answered) << c.what;
        EXPECT_EQ(outcome.result, 0u) << c.what;
        ::close(fd);
        ::unlink(path.c_str());
    }
}

TEST_F(WindowLinkTest, StaleSocketFileIsReplacedByTheNewWindow) {
    const std::string path = PathOf(kClient);
    ::close(BoundSocket(path)); // a window that died without cleaning up
    // Binding and closing at once leaves a socket file nobody listens on, so the caption is not
    // found.
    ASSERT_TRUE(FileExists(path));
    EXPECT_FALSE(FindWindowByCaption(kClient));

    // The new listener replaces the stale file rather than refusing the caption.
    RecordingWindow client(kClient);
    ASSERT_TRUE(client.listening) << client.listener.Problem().toStdString();
    EXPECT_TRUE(PostWindowMessage(kClient, kMsgHandRunning));
    ASSERT_TRUE(WaitFor([&] { return !client.received.posted.empty(); }));
    EXPECT_EQ(client.received.posted[0].message, kMsgHandRunning);
}

TEST_F(WindowLinkTest, LiveWindowKeepsItsCaption) {
    RecordingWindow first(kClient);
    ASSERT_TRUE(first.listening);
    WindowListener second;
    // A caption whose socket answers stays with its first listener; the second gets a problem
    // text, and posts still reach the first.
    EXPECT_FALSE(second.Listen(kClient));
    EXPECT_FALSE(second.Problem().isEmpty());

    EXPECT_TRUE(PostWindowMessage(kClient, kMsgLeave));
    ASSERT_TRUE(WaitFor([&] { return !first.received.posted.empty(); }));
}

TEST_F(WindowLinkTest, SocketFileGoesWhenTheWindowCloses) {
    const std::string path = PathOf(kLobby);
    {
        WindowListener lobby;
        ASSERT_TRUE(lobby.Listen(kLobby));
        EXPECT_TRUE(FileExists(path));
        // Stop removes the file at once and leaves the listener able to listen again; its
        // destructor removes the file made by the second Listen.
        lobby.Stop();
        EXPECT_FALSE(FileExists(path));
        ASSERT_TRUE(lobby.Listen(kLobby));
    }
    EXPECT_FALSE(FileExists(path));
}

TEST_F(WindowLinkTest, MalformedFramesAreDroppedAndTheWindowCarriesOn) {
    RecordingWindow client(kClient);
    ASSERT_TRUE(client.listening);
    const std::string path = PathOf(kClient);
    const std::vector<std::uint8_t> good = Bytes({FrameKind::Post, kMsgLeave, 0, 0});

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases{
        {"one byte short", {good.begin(), good.end() - 1}},
        {"one byte long", good},
        {"unknown kind", Bytes({static_cast<FrameKind>(9), kMsgLeave, 0, 0})},
        {"an answer nobody asked for", Bytes({FrameKind::Answer, kMsgLeave, 0, 0})},
    };
    cases[1].bytes.push_back(0);
    // Each bad write must raise FrameDropped exactly once. The short frame is dropped when its
    // connection closes, and an Answer sent to a listener is dropped too.
    for (const Case& c : cases) {
        const int before = client.received.dropped;
        WriteRaw(path, c.bytes);
        EXPECT_TRUE(WaitFor([&] { return client.received.dropped == before + 1; })) << c.what;
    }
    EXPECT_TRUE(client.received.posted.empty());

    // A frame that arrives in two pieces is still one frame.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = AddressOf(path);
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::write(fd, good.data(), 8), 8);
    // Handling events between the halves lets the listener read the first eight bytes alone, so it
    // must keep them until the rest arrives.
    QCoreApplication::processEvents();
    ASSERT_EQ(::write(fd, good.data() + 8, 8), 8);
    ASSERT_TRUE(WaitFor([&] { return !client.received.posted.empty(); }));
    EXPECT_EQ(client.received.posted[0].message, kMsgLeave);
    ::close(fd);
}

TEST_F(WindowLinkTest, ConnectionThatStopsMidFrameIsClosed) {
    RecordingWindow client(kClient);
    // The timeout is shortened so the stalled frame is given up within 50ms.
    client.listener.SetIncompleteFrameTimeout(50ms);
    ASSERT_TRUE(client.listening);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = AddressOf(PathOf(kClient));
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    // Two bytes of a frame, with the connection left open, so only the timeout can end it.
    ASSERT_EQ(::write(fd, "\x01\x00", 2), 2);
    ASSERT_TRUE(WaitFor([&] { return client.received.dropped == 1; }));
    std::uint8_t byte;
    // A read of 0 is end of file: the listener closed its side after dropping the frame.
    EXPECT_EQ(::read(fd, &byte, 1), 0); // closed by the window
    ::close(fd);
}

TEST_F(WindowLinkTest, LobbyCommandsReachTheLobbyWindow) {
    // A caption of only spaces counts as no caption, like an empty one. With no listener the
    // commands report LobbyGone and the post fails.
    EXPECT_EQ(RestoreLobby("   "), LobbyCommandOutcome::NoLobbyCaption);
    EXPECT_EQ(MinimizeLobby(""), LobbyCommandOutcome::NoLobbyCaption);
    EXPECT_EQ(RestoreLobby(kLobby), LobbyCommandOutcome::LobbyGone);
    EXPECT_EQ(MinimizeLobby(kLobby), LobbyCommandOutcome::LobbyGone);
    EXPECT_FALSE(PostToLobby(kLobby, kMsgLeft));

    Peer lobby({"listen", kLobby});
    ASSERT_TRUE(lobby.SaidLine("ready"));
    // Restore and Minimize send 274 with wParam 61728 and 61472, and count as Handled once the
    // listener answers.
    EXPECT_EQ(RestoreLobby(kLobby), LobbyCommandOutcome::Handled);
    EXPECT_TRUE(lobby.SaidLine("send 274 61728 0"));
    EXPECT_EQ(MinimizeLobby(kLobby), LobbyCommandOutcome::Handled);
    EXPECT_TRUE(lobby.SaidLine("send 274 61472 0"));
    EXPECT_TRUE(PostToLobby(kLobby, kMsgHandDealt));
    EXPECT_TRUE(lobby.SaidLine("post 1127 0 0"));
}

} // namespace
} // namespace kesto::lobby_link
