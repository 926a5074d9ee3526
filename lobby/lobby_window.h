#pragma once
// The lobby's window: listens under its caption, starts the client with its
// launch argument, lists every window message that goes either way, obeys the
// restore and minimise commands and lets the user post the lobby's messages
// to the client. Closing it ends the client.

#include "client/net/lobby_link/window_frame.h"
#include "client/net/lobby_link/window_listener.h"
#include "lobby/lobby_options.h"

#include <QProcess>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace kesto::lobby {

class LobbyWindow : public QWidget {
    Q_OBJECT
public:
    explicit LobbyWindow(LobbyOptions options, QWidget* parent = nullptr);
    ~LobbyWindow() override;

    // Makes the window findable under its caption; false with Problem() set.
    bool StartListening();
    QString Problem() const { return listener_.Problem(); }

    void StartClient();
    // Ends a running client: asked first, then forced.
    void StopClient();
    bool ClientRunning() const { return client_.state() != QProcess::NotRunning; }
    QString ClientProgram() const;

    void PostToClient(quint32 message);

    // The lines of the message list, oldest first.
    QStringList LogLines() const;

signals:
    void ClientFinished(int exitCode);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    quint32 HandleSend(const kesto::lobby_link::WindowFrame& frame);
    void OnPosted(quint32 message);
    void OnSent(quint32 message, quint32 wParam);
    void OnClientFinished(int exitCode, QProcess::ExitStatus status);
    void OnClientError();
    void Log(const QString& shown, const QString& printed);
    QPushButton* AddPostButton(const QString& text, const QString& name, quint32 message);

    LobbyOptions options_;
    kesto::lobby_link::WindowListener listener_;
    QProcess client_;
    QString clientErrorText_; // an unfinished line of the client's standard error
    QString clientExitLine_;
    QLabel* status_;
    QListWidget* messages_;
    QPushButton* startButton_;
};

} // namespace kesto::lobby
