/*
 * Drives the props plug-in for the table. It loads and starts the plug-in at player information,
 * forwards server messages to it, polls its output queue on each props tick, and holds or runs the
 * hand's settlement around its score and treasure-box round. After each plug-in call, Alive checks
 * the sticky failure flag; once it is set, Disable clears the displays, marks props disabled and
 * settles anything held. timerProp_ serves both the timed label and the tally. Hooks let the layer
 * above handle box clicks, whispers, key presses, chat lines and box rounds.
 */
#include "client/props/props_host.h"

#include "client/game/flow/hand_end.h"
#include "client/game/panel_windows.h"
#include "client/session/client_context.h"
#include "client/session/connection.h"
#include "client/session/failure_policy.h"
#include "client/view/layout/display_scale.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"
#include "core/protocol/message_types.h"

#include <QFileInfo>
#include <QLabel>
#include <algorithm>
#include <span>

namespace kesto::props {

namespace {

const QString kCaller = QStringLiteral("DLL");
const QString kWord = QStringLiteral("vuverovo");
// Caps on the plug-in's style values: the label interval in ms, the expiry count (kept within the
// int16 labelTicks), and the highest key code passed on.
constexpr int kMaxLabelIntervalMs = 600000;
constexpr int kMaxLabelTicks = 32767;
constexpr int kMaxKeyCode = 255;
constexpr auto kMessageBytes = static_cast<qsizetype>(protocol::kMessageSize);

QString FromRecord(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// The timer starts at one second and its handler runs under the session's failure policy;
// ShowPropsLabel later sets its interval from the plug-in's style.
PropsHost::PropsHost(session::ClientContext& ctx, net::PeriodicTimer::Mode timerMode)
    : ctx_(ctx), timerProp_(1000, timerMode) {
    // The tally's last step runs the settlement the round held back.
    timerProp_.SetHandler(
        [this] { session::RunUnderFailurePolicy(ctx_, [this] { OnTimerProp(); }); });
    // The first box image belongs to the table layout. LoadProps creates one more image per extra
    // box, and ClearDisplays deletes those while only hiding this one.
    view::ImageElement* first = ctx_.view.window.Elements().information.ImgProp[0];
    if (first != nullptr) {
        boxImages_.push_back(first);
    }
}

PropsHost::~PropsHost() = default;

// Called after every plug-in call. It returns true while no call has failed; on the first failure
// it disables the props, settles what was held, and returns false so the caller skips the result.
bool PropsHost::Alive() {
    if (!calls_.Failed()) {
        return true;
    }
    Disable();
    return false;
}

void PropsHost::Disable() {
    model::PropsState& p = ctx_.records.props;
    ClearDisplays();
    p.propsState = model::kPropsDisabled;
    SettleWhatWasHeld();
}

void PropsHost::SettleWhatWasHeld() {
    // A settlement that waited for the plug-in's score or for its
    // treasure-box round runs now: the hand goes on without the plug-in.
    if (ctx_.records.SettlementHeld()) {
        SettleNow();
    }
}

// Stops polling and the timer, and resets the round and label state. It deletes every box image
// beyond the first and only hides and disables the first.
void PropsHost::ClearDisplays() {
    model::PropsState& p = ctx_.records.props;
    p.propsPolling = false;
    timerProp_.Stop();
    p.round.boxCountdownRunning = false;
    p.round.tallyRunning = false;
    p.labelTimed = false;
    p.labelTickCount = 0;
    while (boxImages_.size() > 1) {
        delete boxImages_.back();
        boxImages_.pop_back();
    }
    if (!boxImages_.empty()) {
        boxImages_[0]->hide();
        boxImages_[0]->setEnabled(false);
    }
    QLabel* label = ctx_.view.window.Elements().information.LbProp;
    label->clear();
    label->hide();
}

bool PropsHost::LoadProps() {
    model::ClientRecords& r = ctx_.records;
    model::PropsState& p = r.props;
    view::TableElements& e = ctx_.view.window.Elements();
    e.buttons.Bank->show();
    e.buttons.Bank->raise();

    // Loads only when no object is held and the state is not-loaded. A refused Initdll releases
    // the object, so the next player information loads the file again.
    if (!calls_.HasObject() && p.propsState == model::kPropsNotLoaded) {
        // Only the program's own folder: a library beside the working folder
        // is never taken.
        const QString file = FromRecord(ctx_.programFolder) + QLatin1String(kPluginFile);
        // Without active countdowns, or without the file, props are disabled and no load is tried.
        if (!r.session.countdownsActive || !QFileInfo(file).isFile()) {
            p.propsState = model::kPropsDisabled;
            return false;
        }
        calls_.Load(file);
    }
    if (!calls_.HasObject() || !r.session.countdownsActive) {
        p.propsState = model::kPropsDisabled;
        return false;
    }

    // Marked disabled during start-up, so a failure inside Initdll or GetBaoInfo leaves the props
    // disabled, not not-loaded.
    p.propsState = model::kPropsDisabled;
    const int displaySize = view::UsesLargePictures(ctx_.view.scale) ? 1 : 2;
    const std::optional<bool> started =
        calls_.Initdll(FromRecord(r.launch.accountName), FromRecord(r.launch.loginKey), kCaller,
                       static_cast<qulonglong>(ctx_.view.window.winId()), kWord, displaySize,
                       r.launch.propsOption);
    if (!Alive()) {
        return false;
    }
    if (!*started) {
        // Not this time: tried again at the next player information.
        p.propsPolling = false;
        p.propsState = model::kPropsNotLoaded;
        calls_.Release();
        return false;
    }

    const std::optional<QVariantMap> info = calls_.GetBaoInfo();
    if (!Alive()) {
        return false;
    }
    // Box data read from the plug-in's map decides the state: with boxes when it is read, plain
    // loaded otherwise with default box data.
    const std::optional<model::TreasureBoxData> boxes = ReadBoxData(*info);
    p.boxes = boxes.value_or(model::TreasureBoxData{});
    p.propsState = boxes ? model::kPropsWithBoxes : model::kPropsLoaded;

    // Runs before the images are made, removing those of an earlier load; it also clears
    // propsPolling, which is set again at the end.
    ClearDisplays();
    if (!boxImages_.empty()) {
        QWidget* parent = boxImages_[0]->parentWidget();
        // Image 0 already exists; with BoxCount 3, images 1 and 2 are created, each passing its
        // index to boxClicked.
        for (int k = 1; k < p.boxes.BoxCount(); ++k) {
            auto* image = new view::ImageElement(parent, QStringLiteral("ImgProp"), k);
            image->hide();
            image->setEnabled(false);
            connect(image, &view::ImageElement::Clicked, this, [this, k] {
                if (hooks.boxClicked) {
                    session::RunUnderFailurePolicy(ctx_, [this, k] { hooks.boxClicked(k); });
                }
            });
            boxImages_.push_back(image);
        }
    }
    p.propsPolling = true;
    return true;
}

void PropsHost::OnPlayerInfo(int position, int seatMask) {
    model::ClientRecords& r = ctx_.records;
    model::PropsState& p = r.props;
    // The first player information in the not-loaded state tries the load, unless the session has
    // disabled the plug-in.
    if (p.propsState == model::kPropsNotLoaded) {
        if (r.session.pluginDisabled) {
            p.propsState = model::kPropsDisabled;
            return;
        }
        LoadProps();
    }
    if (!p.Loaded() || position < 0 || position >= model::kPositions) {
        return;
    }
    const model::PlayerInfo& info = r.custom[static_cast<std::size_t>(position)];
    // Only players with coins are passed to the plug-in.
    if (!(info.coins > 0)) {
        return;
    }
    const std::optional<bool> accepted = calls_.SetUserinfo(
        FromRecord(info.name), FromRecord(info.account), seatMask, position, info.credit != 0,
        info.gender, FromRecord(info.nameTag), FromRecord(info.avatarId));
    if (!Alive()) {
        return;
    }
    // A refused player shuts the plug-in down, then disables it even after a clean exit, so no
    // later player information loads it again.
    if (!*accepted) {
        ShutDownProps(0);
        p.propsState = model::kPropsDisabled;
    }
}

void PropsHost::OnClearUser(int position) {
    if (ctx_.records.props.Loaded() && position >= 0 && position < model::kPositions) {
        calls_.ClearUser(position);
        Alive();
    }
}

void PropsHost::Forward(const protocol::MessageBuffer& message) {
    model::PropsState& p = ctx_.records.props;
    if (!p.Loaded()) {
        return;
    }
    // The props score message marks the score ready; SettlementStep asks for it only after that.
    if (message.Type() == protocol::kTypePropsScore) {
        p.scoreReady = true;
    }
    calls_.Rec_MSG(QByteArray(reinterpret_cast<const char*>(message.data()), kMessageBytes));
    Alive();
}

// True when the plug-in takes over the hand's end: the last hand's texts, coin wins and box data
// are emptied, and scoreWaitPhase becomes 1. False when props are not loaded or InitShowEnd
// failed.
bool PropsHost::TakeOverSettlement() {
    model::ClientRecords& r = ctx_.records;
    if (!r.props.Loaded()) {
        return false;
    }
    r.settlement.settlementTexts = {};
    r.settlement.coinWins = {};
    r.props.boxNames = {};
    r.props.boxItems = {};
    calls_.InitShowEnd();
    if (!Alive()) {
        return false;
    }
    r.props.scoreWaitPhase = 1;
    return true;
}

void PropsHost::PropsTick() {
    model::PropsState& p = ctx_.records.props;
    if (!p.propsPolling) {
        return;
    }
    // SettlementStep runs even when props are no longer loaded, so a held settlement is still
    // settled while polling lasts.
    if (p.Loaded()) {
        TakeOutputs();
    }
    SettlementStep();
    if (p.round.boxCountdownRunning && hooks.boxCountdownStep) {
        hooks.boxCountdownStep();
    }
}

void PropsHost::TakeOutputs() {
    model::PropsState& p = ctx_.records.props;
    const std::optional<int> pending = calls_.CheckSendBuff();
    if (!Alive()) {
        return;
    }
    // The plug-in's count is clamped: a negative count fetches nothing, and a large one stops at
    // kMaxOutputsPerTick.
    const int n = std::clamp(*pending, 0, kMaxOutputsPerTick);
    for (int i = 0; i < n; ++i) {
        // Each fetch hands back carried_ as the last Act left it, with its kind reset to nothing.
        // Act clears the fields it used, so only what it did not use goes back.
        carried_.kind = kOutputNothing;
        if (p.propsState < model::kPropsLoaded) {
            return;
        }
        const std::optional<QVariantMap> fields = calls_.GetSendBuff(CarriedOf(carried_));
        if (!Alive()) {
            return;
        }
        carried_ = ReadSendOutput(*fields);
        Act(carried_);
    }
}

void PropsHost::Act(SendOutput& output) {
    switch (output.kind) {
    case kOutputChatText:
        if (!output.text.isEmpty()) {
            ShowPropsText(output.text);
            output.text.clear();
        }
        break;
    case kOutputTimedLabel:
        // A label needs text and exactly four geometry values, read by ShowPropsLabel as width,
        // height, x and y.
        if (!output.text.isEmpty() && output.geometry.size() == 4) {
            ShowPropsLabel(output.text, output.geometry, output.style);
            output.text.clear();
            output.geometry.clear();
            output.style.clear();
        }
        break;
    case kOutputServerMessage:
        // Only bytes of exactly one message are queued to the server; any other size is dropped.
        if (output.bytes.size() == kMessageBytes) {
            session::EnqueueMessage(
                ctx_, protocol::MessageBuffer(std::span<const std::uint8_t>(
                          reinterpret_cast<const std::uint8_t*>(output.bytes.constData()),
                          protocol::kMessageSize)));
        }
        break;
    case kOutputWhisper: {
        // Whisper, key and profile outputs carry their number as text. RoundedNumber reads it, and
        // each case bounds it: positions 1 to 3 for a whisper, 0 to 3 for a profile.
        const std::optional<int> position = RoundedNumber(output.text);
        if (position && *position >= 1 && *position <= 3 && hooks.whisper) {
            hooks.whisper(*position);
        }
        break;
    }
    case kOutputKeyPress: {
        const std::optional<int> key = RoundedNumber(output.text);
        if (key && *key >= 1 && *key <= kMaxKeyCode && hooks.pressKey) {
            hooks.pressKey(*key);
        }
        break;
    }
    case kOutputProfile: {
        const std::optional<int> position = RoundedNumber(output.text);
        if (position && *position >= 0 && *position <= 3) {
            game::ShowProfile(ctx_, *position);
        }
        break;
    }
    default:
        break;
    }
}

void PropsHost::SettleNow() {
    model::ClientRecords& r = ctx_.records;
    r.ReleaseHeldSettlement();
    game::Settle(ctx_, r.settlement.savedSettlement);
    AfterSettlement();
}

void PropsHost::AfterSettlement() {
    model::PropsState& p = ctx_.records.props;
    if (p.Loaded()) {
        calls_.InitShowNext(false);
        Alive();
    }
    // closeAfterSettlement puts off a shut-down until the settlement has run; otherwise
    // scoreWaitPhase moves on to 2.
    if (p.closeAfterSettlement) {
        p.closeAfterSettlement = false;
        // A plug-in disabled meanwhile stays disabled.
        if (p.Loaded()) {
            ShutDownProps(0);
        }
    } else {
        p.scoreWaitPhase = 2;
    }
}

void PropsHost::SettlementStep() {
    model::ClientRecords& r = ctx_.records;
    model::PropsState& p = r.props;
    if (!r.settlement.settlementPending) {
        return;
    }
    // Without a loaded plug-in or its score, the settlement is not held back: it runs now.
    if (p.propsState < model::kPropsLoaded || !p.scoreReady) {
        SettleNow();
        return;
    }
    const std::optional<QVariantMap> fields = calls_.GetScoreInfo();
    if (!Alive()) {
        return;
    }
    const ScoreInfo score = ReadScoreInfo(*fields);
    // Any result but 1 keeps the settlement pending, and the next props tick asks again.
    if (score.result != 1) {
        return;
    }
    p.scoreReady = false;
    r.settlement.settlementPending = false;
    p.round.boxOpened = false;
    r.settlement.settlementTexts = score.settlementTexts;
    r.settlement.coinWins = score.coinWins;
    p.boxNames = score.boxNames;
    p.boxItems = score.boxItems;
    // With boxes and a box hook, the settlement is left to the treasure-box round; otherwise it
    // runs at once.
    if (p.propsState == model::kPropsWithBoxes && hooks.startTreasureBoxes) {
        hooks.startTreasureBoxes();
    } else {
        game::Settle(ctx_, r.settlement.savedSettlement);
        AfterSettlement();
    }
}

// A final of 1 closes the client: the held settlement is released unsettled, while any other value
// settles it now. A clean InitExit returns props to not-loaded, so a later player information may
// load them again; a failed one disables them.
void PropsHost::ShutDownProps(int final) {
    model::PropsState& p = ctx_.records.props;
    bool clean = true;
    if (p.Loaded()) {
        clean = calls_.InitExit(final);
    }
    ClearDisplays();
    p.propsState = clean ? model::kPropsNotLoaded : model::kPropsDisabled;
    // Closing the client settles nothing more; any other shut-down hands the
    // held settlement back to the table.
    p.closeAfterSettlement = false;
    if (final == 0) {
        SettleWhatWasHeld();
    } else {
        ctx_.records.ReleaseHeldSettlement();
    }
}

void PropsHost::ClearPropsForHand() {
    model::ClientRecords& r = ctx_.records;
    QLabel* label = ctx_.view.window.Elements().information.LbProp;
    if (label->isVisible()) {
        label->clear();
        label->hide();
    }
    for (view::ImageElement* image : boxImages_) {
        image->hide();
        image->setEnabled(false);
    }
    if (r.props.Loaded()) {
        calls_.InitShowNext(true);
        Alive();
    }
    r.settlement.settlementTexts = {};
    r.settlement.coinWins = {};
}

// Maps a named notice to its plug-in call. rec_state always uses kind 1 and is on for any nonzero
// value; other names are ignored.
void PropsHost::Notice(std::string_view call, int value) {
    if (call == "rec_state") {
        RecState(1, value != 0);
    } else if (call == "setbankstate") {
        SetBankState(value);
    }
}

void PropsHost::RecState(int kind, bool on) {
    if (ctx_.records.props.Loaded()) {
        calls_.rec_state(kind, on);
        Alive();
    }
}

// Only ShowGif and InitShowNext are passed on; other names and null do nothing and skip the Alive
// check.
void PropsHost::CallPlugin(const char* call, int a, bool b) {
    if (!ctx_.records.props.Loaded() || call == nullptr) {
        return;
    }
    const std::string_view name(call);
    if (name == "ShowGif") {
        calls_.ShowGif(a, b);
    } else if (name == "InitShowNext") {
        calls_.InitShowNext(b);
    } else {
        return;
    }
    Alive();
}

void PropsHost::SetBankState(int state) {
    if (ctx_.records.props.Loaded()) {
        calls_.setbankstate(state);
        Alive();
    }
}

void PropsHost::KeyDown(int keyCode) {
    if (ctx_.records.props.Loaded()) {
        calls_.SetKeyDown(keyCode);
        Alive();
    }
}

void PropsHost::Restored() {
    if (ctx_.records.props.Loaded()) {
        calls_.FixBuffPos();
        Alive();
    }
}

void PropsHost::LeavingByExitDialog() {
    if (ctx_.records.props.Loaded()) {
        calls_.UpdataMyProp(false);
        Alive();
    }
}

void PropsHost::Preview(int index, bool show) {
    model::PropsState& p = ctx_.records.props;
    // A request that matches the current state is ignored, so each show or hide reaches the
    // plug-in once.
    if (!p.Loaded() || show == p.previewShowing) {
        return;
    }
    calls_.ShowVrVideo(index, show, 0);
    if (!Alive()) {
        return;
    }
    p.previewShowing = show;
    // Stores index plus one while showing and 0 when hidden: index 0 shown is stored as 1.
    p.previewIndex = static_cast<std::int16_t>(show ? index + 1 : 0);
}

// ShutDownProps(1) releases the held settlement without settling it; the library is then unloaded.
void PropsHost::Close() {
    ShutDownProps(1);
    calls_.Release();
}

void PropsHost::ShowPropsText(const QString& text) {
    if (hooks.showChatLine) {
        hooks.showChatLine(text.left(kMaxPluginText));
    }
}

void PropsHost::ShowPropsLabel(const QString& text, const std::vector<int>& geometry,
                               const std::vector<int>& style) {
    // Geometry is width, height, x, y; a negative width or height drops the label.
    if (geometry.size() != 4 || geometry[0] < 0 || geometry[1] < 0) {
        return;
    }
    model::PropsState& p = ctx_.records.props;
    QLabel* label = ctx_.view.window.Elements().information.LbProp;
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry[2], geometry[3], geometry[0], geometry[1]);
    // style[2] is a point size, taken only from 1 to 96.
    if (style.size() > 2 && style[2] >= 1 && style[2] <= 96) {
        QFont font = label->font();
        font.setPointSize(style[2]);
        label->setFont(font);
    }
    if (style.size() > 3 && style[3] >= 0 && style[3] <= 0xFFFFFF) {
        const int c = style[3];
        QPalette palette = label->palette();
        // style[3] holds red in the low byte: 0x0000FF is red and 0xFF0000 is blue.
        palette.setColor(QPalette::WindowText, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        label->setPalette(palette);
    }
    if (style.size() > 4) {
        // 0 left, 1 right, 2 centre, as the plug-in numbers them.
        const Qt::Alignment horizontal = style[4] == 1   ? Qt::AlignRight
                                         : style[4] == 2 ? Qt::AlignHCenter
                                                         : Qt::AlignLeft;
        label->setAlignment(horizontal | Qt::AlignVCenter);
    }
    label->setText(text.left(kMaxPluginText));
    label->show();
    label->raise();
    // style[0] is the interval in ms and style[1] the number of expiries before the label hides;
    // for example, 500 and 6 hide it after about three seconds.
    if (style.size() > 1 && style[0] >= 1 && style[1] >= 1) {
        timerProp_.SetInterval(std::min(style[0], kMaxLabelIntervalMs));
        p.labelTicks = static_cast<std::int16_t>(std::min(style[1], kMaxLabelTicks));
        p.labelTickCount = 0;
        p.labelTimed = true;
        timerProp_.Start();
    }
}

void PropsHost::OnTimerProp() {
    model::PropsState& p = ctx_.records.props;
    // Stopped at every expiry and restarted only while the label still counts, so the timer runs
    // one interval at a time.
    timerProp_.Stop();
    // While a tally runs, the label does not count down; the expiry goes to the tally step
    // instead.
    if (p.labelTimed && !p.round.tallyRunning) {
        ++p.labelTickCount;
        if (p.labelTickCount >= p.labelTicks) {
            QLabel* label = ctx_.view.window.Elements().information.LbProp;
            label->clear();
            label->hide();
            p.labelTickCount = 0;
            p.labelTimed = false;
        } else {
            timerProp_.Start();
        }
    }
    if (p.round.tallyRunning && hooks.tallyStep) {
        hooks.tallyStep();
    }
}

} // namespace kesto::props
