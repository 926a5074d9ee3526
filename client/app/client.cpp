#include "client/app/client.h"

#include "client/app/message_box.h"
#include "client/app/message_routes.h"
#include "client/app/player_input_watch.h"
#include "client/app/window_place.h"
#include "client/chat/table_chat.h"
#include "client/displays/table_displays.h"
#include "client/game/flow/bidding.h"
#include "client/game/flow/countdowns.h"
#include "client/game/flow/play_action.h"
#include "client/game/flow/play_buttons.h"
#include "client/game/flow/reading_choice.h"
#include "client/game/flow/ready.h"
#include "client/game/flow/table_reset.h"
#include "client/game/flow/unattended_flow.h"
#include "client/game/panel_windows.h"
#include "client/model/table_records.h"
#include "client/model/unattended_play.h"
#include "client/net/lobby_link/window_listener.h"
#include "client/net/lobby_link/window_messages.h"
#include "client/net/transport/qt_game_socket.h"
#include "client/props/props_host.h"
#include "client/props/treasure_boxes.h"
#include "client/session/connection.h"
#include "client/session/leaving.h"
#include "client/session/lobby_messages.h"
#include "client/session/lobby_operations.h"
#include "client/session/proxy_connection.h"
#include "client/session/sound_settings.h"
#include "client/session/system_messages.h"
#include "client/view/layout/screen_fit.h"
#include "client/view/pictures/picture_catalogue.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"
#include "core/protocol/launch_argument.h"
#include "core/protocol/message_types.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStandardPaths>
#include <algorithm>
#include <iostream>

namespace kesto::app {

namespace {

const QString kOwnWindowCaption = QStringLiteral("Kesto");

// The window is written down this long after its last resize, so dragging an
// edge writes once.
constexpr int kWindowPlaceSaveDelayMs = 500;

// Centred in what the screen offers, its frame never off the top or left.
void CentreIn(QWidget& window, const QRect& area) {
    if (!area.isValid()) {
        return;
    }
    QRect placed = window.rect();
    placed.moveCenter(area.center());
    window.move(std::max(placed.left(), area.left()), std::max(placed.top(), area.top()));
}

} // namespace

Client::Client(ClientEnvironment environment)
    : env_(std::move(environment)), socket_(env_.socket), timerBong_(50, env_.timerMode),
      timerKeepAlive_(5000, env_.timerMode) {
    if (socket_ == nullptr) {
        ownedSocket_ = std::make_unique<net::QtGameSocket>();
        socket_ = ownedSocket_.get();
    }
    lobby_ = env_.lobby;
    if (lobby_ == nullptr) {
        ownedLobby_ = std::make_unique<session::LobbyLinkPort>(protocol::kDefaultLobbyCaption);
        lobby_ = ownedLobby_.get();
    }
    records_.lobbyCaption = protocol::kDefaultLobbyCaption;
}

Client::~Client() {
    // The socket outlives the records its handlers use: no event of its
    // closing may reach them.
    QObject::disconnect(socket_, nullptr, this, nullptr);
    if (view_) {
        view_->window.removeEventFilter(this);
    }
}

QString Client::WindowCaption() const {
    if (records_.launch.customLobby) {
        return QString::fromStdString(records_.launch.windowCaption);
    }
    return kOwnWindowCaption;
}

double Client::Draw() {
    if (env_.random) {
        return env_.random();
    }
    // Reseeded from the clock at every draw.
    const net::Clock& clock = env_.clock ? *env_.clock : systemClock_;
    random_.seed(static_cast<std::mt19937::result_type>(clock.NowMs()));
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_);
}

std::string Client::ProgramFolder() const {
    std::string folder = env_.programFolder.empty()
                             ? QCoreApplication::applicationDirPath().toStdString()
                             : env_.programFolder;
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

settings::PlayerFolders Client::ResolvePlayerFolders() const {
    const std::string program = ProgramFolder();
    const auto home = [](QStandardPaths::StandardLocation location) {
        return std::filesystem::path(
            QFile::encodeName(QStandardPaths::writableLocation(location)).toStdString());
    };
    settings::PlayerFolders folders = settings::PlayerFoldersFor(
        program, settings::ProgramFolderStateOf(program),
        home(QStandardPaths::GenericConfigLocation), home(QStandardPaths::GenericDataLocation));
    // The login reads and makes the per-user dialect file there; the history
    // folder is made when the first hand is recorded.
    if (!folders.inProgramFolder && !settings::EnsurePlayerFolder(folders.settings)) {
        std::cerr << "kesto: the settings folder " << folders.settings.string()
                  << " cannot be made; the player's settings are not kept\n";
    }
    return folders;
}

void Client::RestoreWindowPlace() {
    view::TableWindow& window = view_->window;
    windowPlaceFile_ = WindowPlaceFile(playerFolders_.settings, records_.launch.accountName);
    std::optional<WindowPlace> place;
    if (windowPlaceFile_) {
        const QScreen* screen = window.screen();
        const QRect area = screen ? screen->availableGeometry() : QRect();
        place = PlaceToRestore(ReadWindowPlace(*windowPlaceFile_), {area.width(), area.height()});
        if (place) {
            // The window lays the table out again for its size.
            window.resize(place->width, place->height);
            CentreIn(window, area);
        }
        windowPlaceSave_.setSingleShot(true);
        windowPlaceSave_.setInterval(kWindowPlaceSaveDelayMs);
        QObject::connect(&windowPlaceSave_, &QTimer::timeout, &window,
                         [this] { SaveWindowPlace(); });
        // The timer is the connection's context: it goes before the window.
        QObject::connect(&window, &view::TableWindow::PlaceChanged, &windowPlaceSave_,
                         [this] { windowPlaceSave_.start(); });
    }
    if (place && place->maximised) {
        window.showMaximized();
    } else {
        window.show();
    }
}

void Client::SaveWindowPlace() {
    const view::TableWindow& window = view_->window;
    if (!windowPlaceFile_ || window.isMinimized()) {
        return;
    }
    const QRect normal = window.isMaximized() && window.normalGeometry().isValid()
                             ? window.normalGeometry()
                             : window.geometry();
    const settings::IniWriteStatus status = WriteWindowPlace(
        *windowPlaceFile_, {normal.width(), normal.height(), window.isMaximized()});
    if (status != settings::IniWriteStatus::Written) {
        // A convenience: the next start simply fits the screen again.
        std::cerr << "window place: not remembered in " << windowPlaceFile_->string() << '\n';
    }
}

void Client::BuildTable() {
    playerFolders_ = ResolvePlayerFolders();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The screen less its panels and task bars: the table must not hide
    // under them.
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const double scale = view::DisplayScaleFor({area.width(), area.height()});
    // Sounds first: the tune plays from start-up on. The files lie beside the
    // program; without them or without a device the table is silent.
    sound_.SetMinimisedQuery([this] { return view_ && view_->window.isMinimized(); });
    sound_.StartSound(ProgramFolder());
    catalogue_ = std::make_unique<view::PictureCatalogue>();
    view_ = std::make_unique<view::TableView>(*catalogue_, scale);
    CentreIn(view_->window, area);
    displays_ = std::make_unique<displays::TableDisplays>(
        *view_, records_, [this](const char* effect) { PlayHandEffect(effect); },
        [this](int ms) { (env_.wait ? *env_.wait : loopWait_).Wait(ms); }, env_.timerMode);

    session::ClientContext context{records_,
                                   transport_,
                                   *socket_,
                                   env_.clock ? *env_.clock : systemClock_,
                                   *lobby_,
                                   *env_.exits,
                                   env_.wait ? *env_.wait : loopWait_,
                                   *view_,
                                   *displays_,
                                   sound_,
                                   timerBong_,
                                   timerKeepAlive_,
                                   session::ClientHooks{}};
    context_ = std::make_unique<session::ClientContext>(context);
    context_->programFolder = ProgramFolder();
    context_->settingsFolder = playerFolders_.settings.string();
    context_->historyFolder = playerFolders_.history.string();
    context_->hooks.random = [this] { return Draw(); };
    context_->hooks.recordHand = [this](int hand) { game::RecordHand(*context_, hand); };
    // The table made ready as the players sit down. The seats themselves stay:
    // clearing them here would also forget the player-information count that
    // unlocks the panel buttons.
    context_->hooks.prepareTableForNextHand = [this] {
        game::ResetTable(*context_);
        records_.table.tableCleared = true;
    };
    context_->hooks.resetTableAndView = [this] { ResetTableAndView(); };
    // The plug-in's display goes while the connection is brought back; it is
    // loaded again with the next player information.
    context_->hooks.startReconnection = [this] {
        props_->ShutDownProps(0);
        reconnection_->Start();
    };
    context_->hooks.stopReconnection = [this] { reconnection_->Stop(); };
    context_->hooks.showMessageBox = [this](const QString& title, const QString& text) {
        ShowSessionMessageBox(title, text);
    };
    reconnection_ = std::make_unique<session::ReconnectionController>(*context_, env_.timerMode);
    TickDuties duties;
    duties.turnCountdown = [this] { game::TurnCountdownStep(*context_); };
    duties.bidCountdown = [this] { game::BidCountdownStep(*context_); };
    duties.bubbleTimer = [this] { game::BubbleTimerStep(*context_); };
    chat_ = std::make_unique<chat::TableChat>(*context_, *catalogue_, env_.timerMode);
    duties.chatBlink = [this] { chat_->BlinkStep(); };
    props_ = std::make_unique<props::PropsHost>(*context_, env_.timerMode);
    ConnectProps();
    routes_ = BuildMessageRoutes(*chat_, *props_);
    duties.plugin = [this] { props_->PropsTick(); };
    tick_ = std::make_unique<app::Tick>(*context_, routes_, duties);

    timerBong_.SetHandler([this] { tick_->Step(); });
    timerKeepAlive_.SetHandler([this] { session::SendKeepAlive(*context_); });
    connect(socket_, &net::GameSocket::BytesArrived, this,
            [this](const QByteArray& bytes) { session::OnBytesArrived(*context_, bytes); });
    connect(socket_, &net::GameSocket::ClosedByPeer, this,
            [this] { session::OnClosedByPeer(*context_); });
    connect(socket_, &net::GameSocket::ConnectFailed, this,
            [this] { session::OnConnectFailed(*context_); });

    ResetTableAndView();
    ConnectWindow();
}

void Client::ConnectProps() {
    props::PropsHost& host = *props_;
    session::ClientHooks& hooks = context_->hooks;
    hooks.propsTakeOverSettlement = [&host] { return host.TakeOverSettlement(); };
    hooks.propsPlayerInfo = [&host](int position, std::uint8_t seatMask) {
        host.OnPlayerInfo(position, seatMask);
    };
    hooks.propsClearUser = [&host](int position) { host.OnClearUser(position); };
    hooks.propsForward = [&host](const protocol::MessageBuffer& m) { host.Forward(m); };
    hooks.propsShutDown = [&host](int final) { host.ShutDownProps(final); };
    hooks.propsClearForHand = [&host] { host.ClearPropsForHand(); };
    hooks.propsConnection = [&host](bool up) { host.RecState(3, up); };
    chat_->propsRelay = [&host](const protocol::MessageBuffer& m) { host.Forward(m); };
    host.hooks.showChatLine = [this](const QString& text) { chat_->ShowPlainLine(text); };
    host.hooks.whisper = [this](int position) { chat_->StartWhisper(position); };
    host.hooks.pressKey = [this](int keyCode) { PressPluginKey(keyCode); };

    boxes_ = std::make_unique<props::TreasureBoxes>(
        *context_, [&host]() -> std::vector<view::ImageElement*>& { return host.BoxImages(); },
        [&host](const char* call, int a, bool b) { host.CallPlugin(call, a, b); }, host.TimerProp(),
        [&host] { host.AfterSettlement(); });
    host.hooks.startTreasureBoxes = [this] { boxes_->StartTreasureBoxes(); };
    host.hooks.boxCountdownStep = [this] { boxes_->CountdownStep(); };
    host.hooks.tallyStep = [this] { boxes_->TallyStep(); };
    host.hooks.boxClicked = [this](int index) { boxes_->OnBoxClicked(index); };
    if (!host.BoxImages().empty()) {
        connect(host.BoxImages()[0], &view::ImageElement::Clicked, this,
                [this] { boxes_->OnBoxClicked(0); });
    }
}

void Client::PressPluginKey(int keyCode) {
    // The plug-in names keys by the codes plugin/CALLS.md uses: letters and
    // digits as their characters, F1 from 112, Esc 27, Enter 13, space 32.
    int key = 0;
    if ((keyCode >= '0' && keyCode <= '9') || (keyCode >= 'A' && keyCode <= 'Z')) {
        key = keyCode;
    } else if (keyCode >= 112 && keyCode <= 123) {
        key = Qt::Key_F1 + (keyCode - 112);
    } else if (keyCode == 27) {
        key = Qt::Key_Escape;
    } else if (keyCode == 13) {
        key = Qt::Key_Return;
    } else if (keyCode == 32) {
        key = Qt::Key_Space;
    } else {
        return;
    }
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&view_->window, &press);
}

void Client::ConnectWindow() {
    view::TableWindow& window = view_->window;
    view::TableDialogs& dialogs = view_->dialogs;
    window.SetHandRunningQuery([this] { return records_.table.handInProgress; });
    window.SetSessionActiveQuery([this] { return records_.session.sessionEstablished; });
    view::ButtonElements& buttons = window.Elements().buttons;
    connect(buttons.AnNiu[model::kExitButton], &view::ImageElement::Clicked, &window,
            [&window] { window.ToggleExitDialog(); });
    connect(buttons.AnNiu[model::kStartButton], &view::ImageElement::Clicked, this,
            [this] { game::OnStartButton(*context_); });
    for (int k = 0; k < static_cast<int>(buttons.btnJiaofen.size()); ++k) {
        connect(buttons.btnJiaofen[static_cast<std::size_t>(k)], &view::ImageElement::Clicked, this,
                [this, k] { game::OnBidButton(*context_, k); });
    }
    for (int j = 0; j < game::kPlayButtonCount; ++j) {
        connect(buttons.Operation[static_cast<std::size_t>(j)], &view::ImageElement::Clicked, this,
                [this, j] { game::OnPlayButton(*context_, j); });
    }
    // A right click on the hand or on the table surface plays the selection.
    connect(&displays_->hand, &view::HandDisplay::PlayRequested, this,
            [this] { game::OnPlayRequested(*context_); });
    // A player who touches his cards is back at the table: time-outs count
    // from zero again. Peeking only happens between his own turns.
    connect(&displays_->hand, &view::HandDisplay::CardClicked, this, [this] {
        records_.table.consecutiveTimeouts = 0;
        records_.table.timeoutCountingOff = false;
    });
    displays_->hand.SetTurnQuery([this] { return records_.table.myPlayTurn; });
    game::ConnectReadingsDialog(*context_);
    game::ConnectPanelWindows(*context_);
    displays_->formerTrickTimer.SetHandler([this] { game::EndPreviousTrick(*context_); });
    connect(&window, &view::TableWindow::BossKeyPressed, this, [this](bool full) {
        game::BeginUnattendedPlay(*context_, full);
        session::MinimizeLobby(*context_);
    });
    connect(&window, &view::TableWindow::Minimised, this, [this] {
        sound_.StopEffect();
        chat_->OnMinimised();
    });
    connect(&window, &view::TableWindow::Restored, this, [this] {
        props_->Restored();
        game::EndUnattendedPlay(*context_);
        model::LeaveUnattendedPlay(records_.table);
        chat_->OnRestored();
        if (lobby_->Exists()) {
            session::MinimizeLobby(*context_);
        }
    });
    connect(dialogs.frmExit.pbCloseMe, &view::ImageElement::Clicked, this, [this] {
        props_->LeavingByExitDialog();
        session::OnExitDialogLeave(*context_);
    });
    connect(dialogs.frmExit.pbCancel, &view::ImageElement::Clicked, this,
            [this] { session::OnExitDialogStay(*context_); });
    connect(dialogs.frmOtherExit.imgOK, &view::ImageElement::Clicked, this,
            [this] { session::OnNoticeOk(*context_); });
    connect(dialogs.frmOtherExit.imgCancel, &view::ImageElement::Clicked, this,
            [this] { session::OnNoticeCancel(*context_); });
    // AnNiu(3), VosSet and FrmDialect; also the dialect the login carries.
    session::SoundSettings* settings = session::InstallSoundSettings(*context_, &window);
    if (settings != nullptr) {
        settings->propsNotice = [this](std::string_view call, int value) {
            props_->Notice(call, value);
        };
    }
    // The plug-in's own windows: its warehouse button, the keys it listens
    // to, and the table's round buttons and Esc that put its windows away.
    connect(buttons.Bank, &view::ImageElement::Clicked, this, [this] { props_->SetBankState(0); });
    for (int i : {5, 6, 8}) {
        connect(buttons.AnNiu[static_cast<std::size_t>(i)], &view::ImageElement::Clicked, this,
                [this] { props_->SetBankState(2); });
    }
    connect(&window, &view::TableWindow::EscapePressed, this, [this] { props_->SetBankState(2); });
    connect(&window, &view::TableWindow::PluginKeyPressed, this,
            [this](int keyCode) { props_->KeyDown(keyCode); });
    window.Elements().information.Proponeself->installEventFilter(this);
    chat_->ConnectWidgets();
    window.installEventFilter(this);
    // The player's own click or key anywhere on the table ends unattended
    // play (and still does what it does).
    playerInput_ =
        std::make_unique<PlayerInputWatch>(window, [this] { game::EndUnattendedPlay(*context_); });
}

void Client::ApplyLaunchArgument(const std::string& argument) {
    const protocol::LaunchArgumentResult split = protocol::SplitLaunchArgument(argument);
    if (!split.ok()) {
        if (split.error.ShowsMessageToUser()) {
            if (env_.showMessageBoxes) {
                ShowMessageBox(nullptr, QStringLiteral("警告"),
                               QStringLiteral("本游戏需从游戏大厅中启动！"));
            }
            env_.exits->Terminate(session::ExitCode::NotFromLobby);
        }
        session::RestoreLobbyAndEnd(*context_, session::ExitCode::BadLaunchArgument);
    }
    if (split.parameters->serverPort <= 0) {
        // A port the socket cannot connect to: a negative one would otherwise
        // wrap round to a port nobody asked for.
        session::RestoreLobbyAndEnd(*context_, session::ExitCode::BadLaunchArgument);
    }
    records_.launch = *split.parameters;
    records_.lobbyCaption = protocol::EffectiveLobbyCaption(records_.launch);
    if (ownedLobby_) {
        ownedLobby_->SetCaption(records_.lobbyCaption);
    }

    QLabel* location = view_->window.Elements().buttons.Location;
    location->setTextFormat(Qt::PlainText);
    const QString caption = QString::fromStdString(records_.launch.tableCaption);
    QFont font = location->font();
    if (!view::UsesLargePictures(view_->scale)) {
        font.setPointSizeF(view::SetFontSize(10, view_->scale));
    }
    if (caption.size() > 10) {
        // The label may be sized in pixels rather than points.
        if (font.pointSize() > 2) {
            font.setPointSize(font.pointSize() - 2);
        } else if (font.pixelSize() > 2) {
            font.setPixelSize(font.pixelSize() - 2);
        }
    }
    location->setFont(font);
    location->setText(caption);
}

void Client::Start(const std::string& argument) {
    // Game-flow defaults.
    records_.table.hiddenMode = false;
    records_.table.hiddenBidMode = false;
    records_.table.defaultCountdown = 1;

    BuildTable();
    transport_.timers.DisarmAll();
    transport_.ResetQueues();

    ApplyLaunchArgument(argument);
    session::RefuseUnusableProxySettings(*context_);

    view::ChatElements& chat = view_->window.Elements().chat;
    session::ClearSystemMessages(chat.Sysmsg[1]);
    session::AddSystemMessage(chat.Sysmsg[1], QStringLiteral("正在连接服务器..."));
    timerBong_.Stop();
    records_.session.directFlow = true;

    view_->window.setWindowTitle(WindowCaption());
    view_->window.SetCaption(QString::fromStdString(records_.launch.tableCaption));
    if (records_.launch.customLobby) {
        records_.table.hiddenMode = true;
        records_.table.defaultCountdown = 1;
    }

    const protocol::LoginMessageResult login = protocol::FillLoginMessage(records_.launch);
    if (!login.ok()) {
        session::RestoreLobbyAndEnd(*context_, session::ExitCode::BadLaunchArgument);
    }
    records_.loginMessage = *login.message;

    session::ConnectForLogin(*context_);
    // Through the proxy too: the connection check greets it and bounds the wait.
    timerBong_.Start();

    session::RestoreLobby(*context_);
    RestoreWindowPlace();

    records_.table.seats[0].seatMask = 0;
    records_.table.seats[0].accountName = records_.launch.accountName;
    if (env_.listenAsWindow) {
        InstallWindowProcedure();
    }
}

void Client::ShowSessionMessageBox(const QString& title, const QString& text) {
    if (env_.messageBox) {
        env_.messageBox(title, text);
        return;
    }
    if (!env_.showMessageBoxes) {
        return;
    }
    // The box ends the visit, so the client's panels, bubbles and small
    // windows go first: nothing of the client's may stand in front of it. A
    // window manager keeps a box that belongs to the table in the table's
    // layer, below the panels that stay on top; a box of its own is above.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (view_ == nullptr || window != &view_->window) {
            window->hide();
        }
    }
    ShowMessageBox(nullptr, title, text);
}

void Client::ResetTableAndView() {
    game::ResetTableAndSeats(*context_);
    if (chat_) {
        chat_->OnSessionReset();
    }
    displays_->seatChange.End();
}

void Client::PlayHandEffect(const char* effect) {
    if (sound_.Switches().effects) {
        sound_.PlayEffect(sound_.Folders().effects + effect, false);
    }
}

void Client::InstallWindowProcedure() {
    listener_ = std::make_unique<lobby_link::WindowListener>();
    listener_->SetSendHandler([this](const lobby_link::WindowFrame& frame) -> std::uint32_t {
        if (frame.message == lobby_link::kMsgSystemCommand) {
            if (frame.wParam == lobby_link::kCommandRestore) {
                view_->window.ShowRestored();
                view_->window.raise();
                view_->window.activateWindow();
            } else if (frame.wParam == lobby_link::kCommandMinimize) {
                view_->window.showMinimized();
            }
        }
        return 0;
    });
    connect(listener_.get(), &lobby_link::WindowListener::MessagePosted, this,
            [this](quint32 message, quint32, quint32) { HandleWindowMessage(message); });
    if (!listener_->Listen(WindowCaption())) {
        // The lobby cannot reach this window; the session still runs, and the
        // listener has said why on standard error.
        listener_.reset();
    }
}

void Client::EndAfterFailure() {
    session::RestoreLobbyAndEnd(*context_, session::ExitCode::HandlerFailure);
}

void Client::StopWindowProcedure() {
    listener_.reset();
}

void Client::HandleWindowMessage(std::uint32_t message) {
    session::HandleLobbyMessage(*context_, message);
}

bool Client::eventFilter(QObject* watched, QEvent* event) {

    if (view_ && props_ && watched == view_->window.Elements().information.Proponeself &&
        (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        props_->Preview(0, event->type() == QEvent::Enter);
    }
    if (view_ && watched == &view_->window && event->type() == QEvent::Close && !closing_) {
        CloseMainWindow();
    }
    return QObject::eventFilter(watched, event);
}

void Client::CloseMainWindow() {
    closing_ = true;
    sound_.StopEffect();
    // The plug-in goes for good with the main window.
    if (props_) {
        props_->Close();
    }
    // The window procedure goes first, so no lobby message arrives meanwhile.
    listener_.reset();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != &view_->window) {
            window->hide();
        }
    }
    env_.exits->Terminate(session::ExitCode::ClosedByUser);
}

} // namespace kesto::app
