#include "client/net/lobby_link/window_listener.h"

#include "client/net/lobby_link/window_folder.h"
#include "client/net/lobby_link/window_sender.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace kesto::lobby_link {
namespace {

// How long a lookup of our own caption may take when deciding whether an
// existing socket file belongs to a live window.
constexpr std::chrono::milliseconds kLiveWindowProbe{1000};

bool PathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

struct WindowListener::ConnectionState {
    QByteArray received;
    bool done = false; // a frame was handled or the connection dropped
};

WindowListener::WindowListener(QObject* parent) : QObject(parent), server_(new QLocalServer(this)) {
    connect(server_, &QLocalServer::newConnection, this, &WindowListener::AcceptConnections);
}

WindowListener::~WindowListener() {
    Stop();
}

bool WindowListener::Listen(const QString& caption) {
    Stop();
    problem_.clear();
    const std::string captionUtf8 = caption.toStdString();
    const PathResult path = WindowSocketPath(captionUtf8);
    if (!path.Ok()) {
        problem_ = QString::fromStdString(path.problem);
        ReportProblem(path.problem);
        return false;
    }
    if (PathExists(path.path)) {
        if (FindWindowByCaption(captionUtf8, kLiveWindowProbe)) {
            problem_ =
                QStringLiteral("a window captioned \"%1\" is already listening").arg(caption);
            ReportProblem(problem_.toStdString());
            return false;
        }
        // Nobody answers there: the file was left by a window that is gone.
        if (::unlink(path.path.c_str()) != 0) {
            problem_ = QStringLiteral("cannot remove stale window socket %1: %2")
                           .arg(QString::fromStdString(path.path),
                                QString::fromLocal8Bit(std::strerror(errno)));
            ReportProblem(problem_.toStdString());
            return false;
        }
    }
    const QString fullPath = QString::fromStdString(path.path);
    if (!server_->listen(fullPath)) {
        problem_ = QStringLiteral("cannot listen on window socket %1: %2")
                       .arg(fullPath, server_->errorString());
        ReportProblem(problem_.toStdString());
        return false;
    }
    caption_ = caption;
    socketPath_ = fullPath;
    return true;
}

void WindowListener::Stop() {
    if (server_->isListening()) {
        // Closing the server removes its socket file.
        server_->close();
    }
    caption_.clear();
    socketPath_.clear();
}

bool WindowListener::IsListening() const {
    return server_->isListening();
}

void WindowListener::AcceptConnections() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        Serve(socket);
    }
}

void WindowListener::Serve(QLocalSocket* socket) {
    auto state = std::make_shared<ConnectionState>();
    connect(socket, &QLocalSocket::disconnected, this, [this, socket, state] {
        // A peer that only looked the window up sends nothing; one that sent
        // part of a frame and went away sent a malformed one.
        if (!state->done && !state->received.isEmpty()) {
            state->done = true;
            emit FrameDropped();
        }
        socket->deleteLater();
    });
    // A peer that connects and never finishes its frame does not keep the
    // connection forever.
    QTimer::singleShot(frameTimeout_, socket, [this, socket, state] { Drop(socket, *state); });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, state] {
        if (state->done) {
            // The connection carries one frame; anything after it is ignored.
            socket->readAll();
            return;
        }
        state->received.append(socket->readAll());
        if (state->received.size() < static_cast<qsizetype>(kFrameSize)) {
            return;
        }
        const auto* data = reinterpret_cast<const std::uint8_t*>(state->received.constData());
        const std::optional<WindowFrame> frame =
            DecodeFrame(std::span(data, static_cast<std::size_t>(state->received.size())));
        if (!frame || frame->kind == FrameKind::Answer) {
            // Too long, an unknown kind, or an answer nobody asked for.
            Drop(socket, *state);
            return;
        }
        state->done = true;
        HandleFrame(socket, *frame);
    });
}

void WindowListener::HandleFrame(QLocalSocket* socket, const WindowFrame& frame) {
    if (frame.kind == FrameKind::Post) {
        socket->disconnectFromServer();
        // Posted messages are handled later, on the event loop, never inside
        // the socket's own notification.
        QMetaObject::invokeMethod(
            this, [this, frame] { emit MessagePosted(frame.message, frame.wParam, frame.lParam); },
            Qt::QueuedConnection);
        return;
    }
    // The handler may run window events (a restore, a wait); the connection
    // may be gone when it returns.
    QPointer<QLocalSocket> guard(socket);
    const std::uint32_t answer = sendHandler_ ? sendHandler_(frame) : 0;
    if (guard) {
        const FrameBytes bytes = EncodeFrame({FrameKind::Answer, answer, 0, 0});
        guard->write(reinterpret_cast<const char*>(bytes.data()),
                     static_cast<qint64>(bytes.size()));
        guard->flush();
        guard->disconnectFromServer();
    }
    emit MessageSent(frame.message, frame.wParam, frame.lParam, answer);
}

void WindowListener::Drop(QLocalSocket* socket, ConnectionState& state) {
    if (state.done) {
        return; // handled, or dropped already; it closes on its own
    }
    state.done = true;
    emit FrameDropped();
    socket->abort();
    socket->deleteLater();
}

} // namespace kesto::lobby_link
