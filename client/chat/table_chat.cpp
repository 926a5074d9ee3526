/*
 * Links the table's chat widgets to the chat records in ctx_ and to the connection's send queue.
 * Typed lines, whispers and stock phrases pass through ComposeOutgoing into Send, which enqueues a
 * chat message. Received messages enter HandleChat, which updates dialect ids, shows phrase
 * bubbles and voices, and appends filtered, wrapped lines to the chat window and to the two strip
 * labels. A timer gates sending: OnEnter shuts the gate and the timer's handler reopens it. Widget
 * input only arrives after ConnectWidgets; the minimise, restore and session-reset handlers drive
 * the bubbles.
 */
#include "client/chat/table_chat.h"

#include "client/chat/chat_lines.h"
#include "client/chat/chat_text.h"
#include "client/chat/phrase_voice.h"
#include "client/model/round_buttons.h"
#include "client/session/client_context.h"
#include "client/session/connection.h"
#include "client/session/system_messages.h"
#include "client/settings/player_folders.h"
#include "client/sound/sound_system.h"
#include "client/view/layout/display_scale.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/picture_buttons.h"
#include "core/protocol/message_types.h"
#include "core/protocol/messages/chat_message.h"
#include "core/protocol/seats.h"

#include <QColor>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>

namespace kesto::chat {

namespace {

std::u32string ToText(const QString& text) {
    return text.toStdU32String();
}
QString ToQString(const std::u32string& text) {
    return QString::fromStdU32String(text);
}
// Records and phrase files hold UTF-8, which is decoded through QString into the UTF-32 the text
// rules count in.
std::u32string FromUtf8(const std::string& text) {
    return QString::fromStdString(text).toStdU32String();
}

// A whisper's lines in the chat window: light pink on the window's dark
// ground, where public lines are white.
const QColor kWhisperColour(255, 150, 230);

// The one line of a strip, empty when it holds none.
std::u32string StripLine(const QLabel* strip) {
    // Reads a strip's current line back, so PushStripLine can shift lines between the two strips.
    return ToText(session::FirstSystemMessage(strip));
}

// Clears before adding, so the strip holds only the given line; an empty line leaves it blank.
void SetStripLine(QLabel* strip, const std::u32string& line) {
    session::ClearSystemMessages(strip);
    if (!line.empty()) {
        session::AddSystemMessage(strip, ToQString(line));
    }
}

} // namespace

TableChat::TableChat(session::ClientContext& ctx, const view::PictureCatalogue& catalogue,
                     net::PeriodicTimer::Mode timerMode)
    : ctx_(ctx), bubbles_(ctx.view, catalogue), timerChat_(kSendGateMs, timerMode) {
    // Phrases are read once here, and each list widget is filled in file order. Row r of a widget
    // is therefore phrase r+1, which SendPhrase relies on.
    phrases_ = ReadPhraseBook(
        settings::ShippedFile(ctx.programFolder, session::SettingsFolderOf(ctx), kPhraseFileName));
    view::PhraseWindow& huifu = ctx.view.dialogs.huifu;
    for (int list = 1; list <= kPhraseListCount; ++list) {
        QListWidget* widget = list == 1 ? huifu.List1 : huifu.List2;
        for (const std::string& phrase : phrases_.lists[static_cast<std::size_t>(list - 1)]) {
            // One line per phrase, whatever the file holds.
            widget->addItem(ToQString(OneLine(FromUtf8(phrase))));
        }
    }
    // The handler stops the timer, so the gate reopens once, kSendGateMs after the last accepted
    // Enter, rather than on every period.
    timerChat_.SetHandler([this] {
        timerChat_.Stop();
        ctx_.records.chat.sendGateOpen = true;
    });
}

// Meant to run once after construction; with Qt, connecting again would deliver each signal twice.
void TableChat::ConnectWidgets() {
    view::TableWindow& window = ctx_.view.window;
    view::TableElements& e = window.Elements();
    view::TableDialogs& dialogs = ctx_.view.dialogs;
    connect(e.chat.Chat, &QLineEdit::returnPressed, this, [this] { OnEnter(); });
    connect(e.chat.Chat, &QLineEdit::textEdited, this, [this] { OnKeyTyped(); });
    connect(e.buttons.AnNiu[model::kSendChatButton], &view::ImageElement::Clicked, this,
            [this] { OnSendButton(); });
    connect(e.buttons.AnNiu[model::kChatWindowButton], &view::ImageElement::Clicked, this,
            [this] { ToggleChatWindow(); });
    connect(e.chat.Lbchat, &view::ImageElement::Clicked, this, [this] { ToggleChatWindow(); });
    for (QLabel* strip : e.chat.Sysmsg) {
        strip->installEventFilter(this);
    }
    // Only positions 1 to 3 (the other seats) start a whisper; the local player's head at 0 is not
    // connected.
    for (int p = 1; p < 4; ++p) {
        connect(e.seats.Tou[static_cast<std::size_t>(p)], &view::ImageElement::Clicked, this,
                [this, p] { StartWhisper(p); });
    }
    connect(e.buttons.imgword1, &view::ImageElement::Clicked, this,
            [this] { TogglePhraseWindow(1); });
    connect(e.buttons.imgword2, &view::ImageElement::Clicked, this,
            [this] { TogglePhraseWindow(2); });
    for (int list = 1; list <= kPhraseListCount; ++list) {
        QListWidget* widget = list == 1 ? dialogs.huifu.List1 : dialogs.huifu.List2;
        // currentRow is 0-based; SendPhrase turns it into a phrase number.
        connect(widget, &QListWidget::itemDoubleClicked, this,
                [this, list, widget] { SendPhrase(list, widget->currentRow()); });
        // A phrase too long for the list shows in full as the list's tip.
        connect(widget, &QListWidget::itemClicked, this, [widget](QListWidgetItem* item) {
            // The <qt> prefix makes Qt lay the tip out as rich text, and escaping keeps any markup
            // in a phrase literal.
            widget->setToolTip(QStringLiteral("<qt>") + item->text().toHtmlEscaped());
        });
    }
    dialogs.huifu.Label1->installEventFilter(this);
    dialogs.Talk.Label1->installEventFilter(this);
}

// Only a left-button release is handled. The close labels of the two dialogs hide their dialog,
// and a click on either strip toggles the chat window; each of these consumes the event.
// Everything else goes to the base filter.
bool TableChat::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        view::TableDialogs& dialogs = ctx_.view.dialogs;
        const view::ChatElements& chat = ctx_.view.window.Elements().chat;
        if (watched == dialogs.huifu.Label1) {
            dialogs.huifu.hide();
            return true;
        }
        if (watched == dialogs.Talk.Label1) {
            dialogs.Talk.hide();
            return true;
        }
        if (watched == chat.Sysmsg[0] || watched == chat.Sysmsg[1]) {
            ToggleChatWindow();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// The history is wiped whole, not trimmed, once it passes kChatWindowMaxLines. Both send paths
// check this first.
void TableChat::OnKeyTyped() {
    QListWidget* history = ctx_.view.dialogs.Talk.Text1;
    if (history->count() > kChatWindowMaxLines) {
        history->clear();
    }
}

// While the gate is shut, a non-empty line is dropped with a notice in the history. An empty input
// passes the check, shuts the gate and restarts the timer, and SendLine then decides whether
// anything goes out.
void TableChat::OnEnter() {
    OnKeyTyped();
    model::ChatState& state = ctx_.records.chat;
    QLineEdit* input = ctx_.view.window.Elements().chat.Chat;
    if (!state.sendGateOpen && !input->text().isEmpty()) {
        QListWidget* history = ctx_.view.dialogs.Talk.Text1;
        history->addItem(QStringLiteral("（发送消息太快！）"));
        input->clear();
        history->scrollToBottom();
        return;
    }
    state.sendGateOpen = false;
    timerChat_.Start();
    SendLine();
}

// The send button neither checks nor shuts the gate.
void TableChat::OnSendButton() {
    OnKeyTyped();
    SendLine();
}

// The input is cleared even when nothing is sent. The whisper prefix serves one line only and is
// cleared once that line is composed.
void TableChat::SendLine() {
    model::ChatState& state = ctx_.records.chat;
    QLineEdit* input = ctx_.view.window.Elements().chat.Chat;
    const std::u32string line = ToText(input->text());
    input->clear();
    if (NothingToSend(line, state.whisperPrefix)) {
        return;
    }
    const OutgoingText out = ComposeOutgoing(line, state.whisperPrefix, state.whisperTarget,
                                             FromUtf8(ctx_.records.custom[0].name));
    state.whisperPrefix.clear();
    Send(out.text, out.target, 0, 0);
}

// Does nothing before the session is established, or for an empty seat. The new prefix replaces
// any earlier one in the input text, and the cursor moves to the end for typing.
void TableChat::StartWhisper(int position) {
    if (position < 1 || position > 3 || !ctx_.records.session.sessionEstablished) {
        return;
    }
    const model::PlayerInfo& player = ctx_.records.custom[static_cast<std::size_t>(position)];
    if (!player.IsSeated()) {
        return;
    }
    model::ChatState& state = ctx_.records.chat;
    const std::u32string prefix = WhisperPrefixFor(FromUtf8(player.name));
    QLineEdit* input = ctx_.view.window.Elements().chat.Chat;
    input->setText(
        ToQString(InputWithWhisperPrefix(ToText(input->text()), state.whisperPrefix, prefix)));
    input->setCursorPosition(static_cast<int>(input->text().size()));
    input->setFocus();
    state.whisperPrefix = prefix;
    // The seat at a screen position follows from the local seat.
    const int ownSeat = protocol::SeatIndexOfMask(ctx_.records.table.seats[0].seatMask);
    state.whisperTarget = protocol::MaskOfSeatIndex((ownSeat + position) % 4);
}

// A row out of range, including -1 when no row is current, finds no phrase and sends nothing. A
// phrase goes out with its list and number, so receivers can show its bubble and play its voice.
void TableChat::SendPhrase(int list, int row) {
    const std::optional<std::string> phrase = phrases_.Phrase(list, row + 1);
    if (!phrase) {
        return;
    }
    model::ChatState& state = ctx_.records.chat;
    const OutgoingText out =
        ComposeOutgoing(FromUtf8(*phrase), state.whisperPrefix, state.whisperTarget,
                        FromUtf8(ctx_.records.custom[0].name));
    ctx_.view.window.Elements().chat.Chat->clear();
    state.whisperPrefix.clear();
    Send(out.text, out.target, list, row + 1);
    ctx_.view.dialogs.huifu.hide();
}

// list and number are 0 for typed lines, and both are narrowed to a byte. The text reaches the
// queue as UTF-8 through QString.
void TableChat::Send(const std::u32string& text, std::uint8_t target, int list, int number) {
    protocol::ChatMessage chat;
    chat.senderSeatMask = ctx_.records.table.seats[0].seatMask;
    chat.whisperTarget = target;
    chat.phraseList = static_cast<std::uint8_t>(list);
    chat.phraseNumber = static_cast<std::uint8_t>(number);
    // The send queue packs the text into the message as it queues it.
    ctx_.transport.sendQueue.pendingChatText = ToQString(text).toStdString();
    session::EnqueueMessage(ctx_, protocol::BuildChatMessage(chat));
}

// Props relays go only to propsRelay and are dropped when it is unset. The sender is the low four
// bits of byte 6, a seat mask; 0 marks a system line, shown without names, bubble or blink. A
// dialect announcement sets the sender's dialect id only when it reads as one.
void TableChat::HandleChat(const protocol::MessageBuffer& message) {
    if (protocol::IsPropsRelay(message)) {
        if (propsRelay) {
            propsRelay(message);
        }
        return;
    }
    const std::uint8_t ownMask = ctx_.records.table.seats[0].seatMask;
    const std::uint8_t sender = message.U8(6) & 0x0F;
    if (protocol::ChatKind(message) == protocol::kChatKindDialect) {
        if (sender == 0) {
            return;
        }
        const int p = protocol::PositionOf(sender, ownMask);
        if (const auto id = protocol::DialectIdText(protocol::ReadDialectAnnouncement(message))) {
            ctx_.records.custom[static_cast<std::size_t>(p)].dialectId = *id;
        }
        return;
    }
    const protocol::ChatMessage chat = protocol::ReadChatMessage(message);
    const std::u32string text = FromUtf8(chat.text);
    if (sender == 0) {
        ShowReceivedLine(text);
        return;
    }
    const int p = protocol::PositionOf(sender, ownMask);
    // The bubble and voice are skipped while the table is minimised; the line still goes into the
    // history.
    if ((chat.phraseList == 1 || chat.phraseList == 2) && !ctx_.view.window.isMinimized()) {
        SpeakPhrase(p, chat.phraseList, chat.phraseNumber);
    }
    IncomingNames names;
    names.sender = FromUtf8(ctx_.records.custom[static_cast<std::size_t>(p)].name);
    names.local = FromUtf8(ctx_.records.custom[0].name);
    names.senderIsLocal = p == 0;
    const bool whisper = chat.whisperTarget != 0;
    if (whisper) {
        const int t = protocol::PositionOf(chat.whisperTarget, ownMask);
        names.target = FromUtf8(ctx_.records.custom[static_cast<std::size_t>(t)].name);
        names.targetIsLocal = t == 0;
    }
    ShowReceivedLine(ComposeIncoming(text, whisper, names),
                     whisper ? LineLook::Whisper : LineLook::Public);
    // Only other players' lines make the chat button blink; the echo of the local player's own
    // line does not.
    if (p != 0) {
        ctx_.records.chat.blinkStepsLeft = kBlinkSteps;
        ctx_.transport.timers.Arm(net::Slot::ChatBlink);
    }
}

// A number with no phrase in the local file shows and plays nothing, so senders and receivers
// depend on matching files. The voice needs both the voice and effect switches on. The existence
// check lets PhraseVoicePath prefer the dialect pack.
void TableChat::SpeakPhrase(int position, int list, int number) {
    const std::optional<std::string> phrase = phrases_.Phrase(list, number);
    if (!phrase) {
        return;
    }
    bubbles_.ShowBubble(position, ToQString(OneLine(FromUtf8(*phrase))));
    const sound::SoundSwitches& switches = ctx_.sound.Switches();
    if (switches.voices && switches.effects) {
        const std::string path = PhraseVoicePath(
            ctx_.sound.Folders(), ctx_.records.custom[static_cast<std::size_t>(position)], list,
            number, [](const std::string& file) {
                return QFileInfo::exists(QString::fromStdString(file));
            });
        if (!path.empty()) {
            ctx_.sound.PlayVoice(path, position);
        }
    }
}

int TableChat::WrapWidth() const {
    return view::UsesLargePictures(ctx_.view.scale) ? kWrapWidthLarge : kWrapWidthSmall;
}

void TableChat::ShowPlainLine(const QString& text) {
    ShowReceivedLine(ToText(text));
}

// Each line is made single-line and filtered, then given the whisper marker, then wrapped into
// list items. The strips get the first kStripCharacters characters of the marked but unwrapped
// line. PushStripLine takes the current pair of strip lines and returns the new pair.
void TableChat::ShowReceivedLine(std::u32string line, LineLook look) {
    line = FilterChatText(OneLine(std::move(line)));
    if (look == LineLook::Whisper) {
        line.insert(0, kWhisperMarker);
    }
    QListWidget* history = ctx_.view.dialogs.Talk.Text1;
    for (const std::u32string& part : WrapLines(line, WrapWidth())) {
        auto* item = new QListWidgetItem(ToQString(part));
        if (look == LineLook::Whisper) {
            item->setForeground(kWhisperColour);
        }
        history->addItem(item);
    }
    history->scrollToBottom();

    view::ChatElements& chat = ctx_.view.window.Elements().chat;
    const StripLines strip = PushStripLine({StripLine(chat.Sysmsg[0]), StripLine(chat.Sysmsg[1])},
                                           FirstCharacters(line, kStripCharacters));
    SetStripLine(chat.Sysmsg[0], strip.upper);
    SetStripLine(chat.Sysmsg[1], strip.lower);
}

// Runs on each ChatBlink tick. BlinkShowsHover picks the button picture from the steps left, and
// the slot is disarmed when the count reaches 0 or when a tick finds it already at 0.
void TableChat::BlinkStep() {
    model::ChatState& state = ctx_.records.chat;
    view::PictureButtons& buttons = ctx_.view.window.RoundButtons();
    if (state.blinkStepsLeft <= 0) {
        ctx_.transport.timers.Disarm(net::Slot::ChatBlink);
        return;
    }
    buttons.ShowStatePicture(model::kChatWindowButton, BlinkShowsHover(state.blinkStepsLeft));
    --state.blinkStepsLeft;
    if (state.blinkStepsLeft == 0) {
        ctx_.transport.timers.Disarm(net::Slot::ChatBlink);
    }
}

void TableChat::ToggleChatWindow() {
    view::TalkWindow& talk = ctx_.view.dialogs.Talk;
    if (talk.isVisible()) {
        talk.hide();
        return;
    }
    ctx_.view.window.OpenChatWindow();
    talk.Text1->scrollToBottom();
}

// The same list's button closes the window while it is open; the other button switches lists in
// place. Opening hides the chat window.
void TableChat::TogglePhraseWindow(int list) {
    view::PhraseWindow& huifu = ctx_.view.dialogs.huifu;
    QListWidget* shown = list == 1 ? huifu.List1 : huifu.List2;
    if (huifu.isVisible() && shown->isVisible()) {
        huifu.hide();
        return;
    }
    huifu.List1->setVisible(list == 1);
    huifu.List2->setVisible(list != 1);
    ctx_.view.dialogs.Talk.hide();
    PlacePhraseWindow();
    huifu.show();
    huifu.raise();
}

// Centred first, then moved to 30% across and 68.5% down the table picture. For example, a table
// 800 px wide at left 0 places it 240 px right of the window's x.
void TableChat::PlacePhraseWindow() {
    view::PhraseWindow& huifu = ctx_.view.dialogs.huifu;
    view::TableWindow& window = ctx_.view.window;
    huifu.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    huifu.CentreOver(window);
    const QRect table = window.Elements().Pic1->geometry();
    huifu.MoveOnScreen(QPoint(window.x() + table.left() + static_cast<int>(0.3 * table.width()),
                              window.y() + table.top() + static_cast<int>(0.685 * table.height())),
                       window);
}

void TableChat::OnMinimised() {
    bubbles_.HideAll();
}

void TableChat::OnRestored() {
    bubbles_.ResetAll();
}

// Bubble windows are deleted, so the next phrase creates a fresh one. The whisper prefix and
// target are dropped, so the next line goes public.
void TableChat::OnSessionReset() {
    bubbles_.CloseAll();
    model::ChatState& state = ctx_.records.chat;
    state.whisperPrefix.clear();
    state.whisperTarget = 0;
}

} // namespace kesto::chat
