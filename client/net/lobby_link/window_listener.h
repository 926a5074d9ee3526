#pragma once
// A window that can be found by its caption: listens on the caption's socket
// for as long as it exists, turns every well-formed frame into a posted
// message (a signal) or a sent one (the send handler's answer), and drops
// everything else.

#include "client/net/lobby_link/window_frame.h"

#include <QObject>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>

class QLocalServer;
class QLocalSocket;

namespace kesto::lobby_link {

class WindowListener : public QObject {
    Q_OBJECT
public:
    // Handles a sent message at once; what it returns is the answer.
    using SendHandler = std::function<std::uint32_t(const WindowFrame&)>;

    explicit WindowListener(QObject* parent = nullptr);
    ~WindowListener() override; // stops listening and removes the socket file

    // Starts listening under the caption, removing a stale socket file left
    // by a window that is gone. Fails (Problem() says why, and it is written
    // on standard error) when the folder cannot be used or a live window with
    // the same caption already listens.
    bool Listen(const QString& caption);
    void Stop();

    bool IsListening() const;
    QString Caption() const { return caption_; }
    QString SocketPath() const { return socketPath_; }
    QString Problem() const { return problem_; }

    void SetSendHandler(SendHandler handler) { sendHandler_ = std::move(handler); }
    // A connection that has not delivered a whole frame by then is closed.
    void SetIncompleteFrameTimeout(std::chrono::milliseconds timeout) { frameTimeout_ = timeout; }

signals:
    // Delivered on the event loop after the connection is done with.
    void MessagePosted(quint32 message, quint32 wParam, quint32 lParam);
    // After a sent message has been handled and answered.
    void MessageSent(quint32 message, quint32 wParam, quint32 lParam, quint32 answer);
    // A frame of the wrong size or kind, dropped.
    void FrameDropped();

private:
    void AcceptConnections();
    void Serve(QLocalSocket* socket);
    void HandleFrame(QLocalSocket* socket, const WindowFrame& frame);
    struct ConnectionState;
    void Drop(QLocalSocket* socket, ConnectionState& state);

    QLocalServer* server_;
    QString caption_;
    QString socketPath_;
    QString problem_;
    SendHandler sendHandler_;
    std::chrono::milliseconds frameTimeout_{5000};
};

} // namespace kesto::lobby_link
