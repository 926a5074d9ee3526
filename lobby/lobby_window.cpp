#include "lobby/lobby_window.h"

#include "client/net/lobby_link/window_messages.h"
#include "client/net/lobby_link/window_sender.h"
#include "lobby/client_exit_words.h"
#include "lobby/client_launch_argument.h"
#include "lobby/message_names.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>
#include <cstdio>

namespace kesto::lobby {

using namespace kesto::lobby_link;

namespace {

// How long a client asked to end may take before it is killed.
constexpr int kClientStopGraceMs = 3000;

} // namespace

LobbyWindow::LobbyWindow(LobbyOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), status_(new QLabel(this)),
      messages_(new QListWidget(this)), startButton_(nullptr) {
    setWindowTitle(options_.caption);
    setObjectName(QStringLiteral("lobbyWindow"));

    // What the lobby connects the client to; the key and the proxy password
    // are never part of it.
    QString target = QStringLiteral("服务器 %1:%2  账号 %3")
                         .arg(options_.server.host)
                         .arg(options_.server.port)
                         .arg(options_.account);
    if (options_.proxy) {
        target += QStringLiteral("  代理 %1:%2")
                      .arg(options_.proxy->address.host)
                      .arg(options_.proxy->address.port);
    }
    auto* targetLabel = new QLabel(target, this);
    targetLabel->setTextFormat(Qt::PlainText);
    status_->setTextFormat(Qt::PlainText);
    status_->setObjectName(QStringLiteral("clientStatus"));
    messages_->setObjectName(QStringLiteral("messageList"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddPostButton(QStringLiteral("重新连接 (22)"),
                                     QStringLiteral("connectButton"), kMsgConnect));
    buttons->addWidget(
        AddPostButton(QStringLiteral("离开牌桌 (771)"), QStringLiteral("leaveButton"), kMsgLeave));
    buttons->addWidget(AddPostButton(QStringLiteral("立即离开 (1024)"),
                                     QStringLiteral("leaveNowButton"), kMsgLeft));
    buttons->addWidget(AddPostButton(QStringLiteral("牌局进行中？(1125)"),
                                     QStringLiteral("handRunningButton"), kMsgHandRunning));
    startButton_ = new QPushButton(QStringLiteral("启动客户端"), this);
    startButton_->setObjectName(QStringLiteral("startButton"));
    connect(startButton_, &QPushButton::clicked, this, &LobbyWindow::StartClient);
    buttons->addWidget(startButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(targetLabel);
    layout->addWidget(status_);
    layout->addWidget(messages_, 1);
    layout->addLayout(buttons);
    resize(640, 420);

    listener_.SetSendHandler([this](const WindowFrame& frame) { return HandleSend(frame); });
    connect(&listener_, &WindowListener::MessagePosted, this,
            [this](quint32 message, quint32, quint32) { OnPosted(message); });
    connect(&listener_, &WindowListener::MessageSent, this,
            [this](quint32 message, quint32 wParam, quint32, quint32) { OnSent(message, wParam); });

    // The client's own output stays visible where the lobby was started; its
    // standard error passes through here so the lobby can show why it ended.
    client_.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    connect(&client_, &QProcess::readyReadStandardError, this, &LobbyWindow::OnClientError);
    connect(&client_, &QProcess::finished, this, &LobbyWindow::OnClientFinished);
    connect(&client_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            status_->setText(QStringLiteral("客户端未运行"));
            startButton_->setEnabled(true);
            Log(QStringLiteral("无法启动客户端 %1").arg(ClientProgram()),
                QStringLiteral("cannot start client %1").arg(ClientProgram()));
        }
    });
    status_->setText(QStringLiteral("客户端未运行"));
}

LobbyWindow::~LobbyWindow() {
    StopClient();
}

bool LobbyWindow::StartListening() {
    return listener_.Listen(options_.caption);
}

QString LobbyWindow::ClientProgram() const {
    if (!options_.clientPath.isEmpty()) {
        return options_.clientPath;
    }
    // Beside the lobby in a build tree; in its private folder in an install.
    const QDir here(QCoreApplication::applicationDirPath());
    const QString beside = here.filePath(QStringLiteral("kesto"));
    if (QFileInfo(beside).isExecutable()) {
        return beside;
    }
    const QString installed =
        QDir::cleanPath(here.filePath(QStringLiteral(KESTO_CLIENTDIR_FROM_BINDIR "/kesto")));
    return QFileInfo(installed).isExecutable() ? installed : beside;
}

void LobbyWindow::StartClient() {
    if (ClientRunning()) {
        return;
    }
    // Said here, in words, rather than by a client that would end at once.
    if (const QString problem = AccountNameProblem(options_.account); !problem.isEmpty()) {
        status_->setText(problem);
        Log(problem, QStringLiteral("account name refused: not single-byte characters"));
        return;
    }
    // The argument is one argv entry, given without a shell: nothing in it is
    // interpreted on the way. It holds the key, so it is never logged.
    const std::optional<QString> argument = ClientLaunchArgument(options_);
    if (!argument) {
        Log(QStringLiteral("无法为客户端生成启动参数"),
            QStringLiteral("cannot build the client's launch argument"));
        return;
    }
    client_.setProgram(ClientProgram());
    client_.setArguments({*argument});
    startButton_->setEnabled(false);
    Log(QStringLiteral("启动客户端 %1").arg(ClientProgram()),
        QStringLiteral("starting client %1").arg(ClientProgram()));
    client_.start();
    if (client_.waitForStarted()) {
        status_->setText(QStringLiteral("客户端运行中 (进程 %1)").arg(client_.processId()));
    }
}

void LobbyWindow::StopClient() {
    if (!ClientRunning()) {
        return;
    }
    client_.terminate();
    if (!client_.waitForFinished(kClientStopGraceMs)) {
        client_.kill();
        client_.waitForFinished();
    }
}

void LobbyWindow::PostToClient(quint32 message) {
    const bool delivered = PostWindowMessage(kClientCaption.toStdString(), message);
    if (delivered) {
        Log(QStringLiteral("发出 %1 %2").arg(message).arg(DescribeToClient(message)),
            QStringLiteral("posted %1").arg(message));
    } else {
        Log(QStringLiteral("发出 %1 失败：找不到客户端窗口").arg(message),
            QStringLiteral("cannot post %1: no client window").arg(message));
    }
}

QStringList LobbyWindow::LogLines() const {
    QStringList lines;
    for (int i = 0; i < messages_->count(); ++i) {
        lines << messages_->item(i)->text();
    }
    return lines;
}

void LobbyWindow::closeEvent(QCloseEvent* event) {
    // The lobby closing is what ends a play session: the client goes too,
    // and its end is not reported as a client that stopped on its own.
    disconnect(&client_, nullptr, this, nullptr);
    StopClient();
    listener_.Stop();
    event->accept();
}

quint32 LobbyWindow::HandleSend(const WindowFrame& frame) {
    if (frame.message == kMsgSystemCommand && frame.wParam == kCommandRestore) {
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        show();
        raise();
        activateWindow();
    } else if (frame.message == kMsgSystemCommand && frame.wParam == kCommandMinimize) {
        showMinimized();
    }
    return 0;
}

void LobbyWindow::OnPosted(quint32 message) {
    Log(QStringLiteral("收到 %1 %2").arg(message).arg(DescribeFromClient(message)),
        QStringLiteral("received %1").arg(message));
}

void LobbyWindow::OnSent(quint32 message, quint32 wParam) {
    Log(QStringLiteral("收到 %1 (%2) %3")
            .arg(message)
            .arg(wParam)
            .arg(DescribeSentToLobby(message, wParam)),
        QStringLiteral("received send %1 %2").arg(message).arg(wParam));
}

void LobbyWindow::OnClientError() {
    const QByteArray bytes = client_.readAllStandardError();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fflush(stderr);
    clientErrorText_ += QString::fromUtf8(bytes);
    // The client's last words are one line "kesto: exit <code>: <reason>".
    qsizetype end = clientErrorText_.lastIndexOf(QLatin1Char('\n'));
    for (const QString& line : clientErrorText_.left(end + 1).split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("kesto: exit "))) {
            clientExitLine_ = line.trimmed();
        }
    }
    clientErrorText_ = clientErrorText_.mid(end + 1);
}

void LobbyWindow::OnClientFinished(int exitCode, QProcess::ExitStatus status) {
    OnClientError();
    startButton_->setEnabled(true);
    const int code = status == QProcess::CrashExit ? kClientCrashed : exitCode;
    // The player reads why in words; the code and the client's own last line
    // stay beside them for whoever looks closer.
    QString how =
        code == kClientCrashed ? QStringLiteral("异常结束") : QStringLiteral("退出码 %1").arg(code);
    if (!clientExitLine_.isEmpty()) {
        how += QStringLiteral("，") + clientExitLine_;
        clientExitLine_.clear();
    }
    const QString words = ClientExitWords(code);
    status_->setText(QStringLiteral("客户端已退出：%1").arg(words));
    Log(QStringLiteral("客户端已退出：%1 (%2)").arg(words, how),
        QStringLiteral("client finished %1").arg(code));
    emit ClientFinished(code);
}

void LobbyWindow::Log(const QString& shown, const QString& printed) {
    messages_->addItem(QTime::currentTime().toString(QStringLiteral("HH:mm:ss ")) + shown);
    messages_->scrollToBottom();
    // One plain line per event on standard output, for scripts that follow
    // the lobby.
    std::printf("kesto-lobby: %s\n", printed.toUtf8().constData());
    std::fflush(stdout);
}

QPushButton* LobbyWindow::AddPostButton(const QString& text, const QString& name, quint32 message) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    connect(button, &QPushButton::clicked, this, [this, message] { PostToClient(message); });
    return button;
}

} // namespace kesto::lobby
