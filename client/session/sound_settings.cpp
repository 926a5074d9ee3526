/*
 * Drives the settings window and the dialect chooser. Connect ties the round button, the window's
 * OK, Cancel and option buttons, the chooser's page arrows and, through eventFilter, its labels to
 * the methods here. An option click flips a switch or the colour set at once and records a mark in
 * marks_; Cancel replays the marks to undo, and OpenSettings clears them. The dialect list is read
 * into dialects_ the first time the chooser opens, and a double-click queues a dialect
 * announcement and stores the choice in the player's file. DialectAtLogin runs through the hook
 * that InstallSoundSettings sets, and records the user file that the chooser later reads and
 * writes.
 */
#include "client/session/sound_settings.h"

#include "client/displays/bid_displays.h"
#include "client/model/round_buttons.h"
#include "client/session/connection.h"
#include "client/session/system_messages.h"
#include "client/sound/sound_system.h"
#include "client/view/dialogs/dialog_window.h"
#include "client/view/layout/display_scale.h"
#include "client/view/pictures/picture_table.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/animated_gif.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/show_picture.h"
#include "client/view/widgets/text_label.h"
#include "core/protocol/messages/chat_message.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace kesto::session {

namespace {

// Picture that the dialect option's button always shows, since that option has no on/off state.
constexpr int kSelectPicture = 877;
// Entries of the dialog button table the options wear.
constexpr int kSwitchOnEntry = 4;
constexpr int kSwitchOffEntry = 5;
constexpr int kGreenSetEntry = 6;
constexpr int kBlueSetEntry = 7;

// Warning lamps of the green and the blue set, large and small pictures.
constexpr int kLampGreenLarge = 880;
constexpr int kLampBlueLarge = 881;
constexpr int kLampGreenSmall = 852;
constexpr int kLampBlueSmall = 856;
// The play bubble table holds the green set, then the blue one.
constexpr int kPlayBubblesPerSet = 8;

// Bid bubbles are searched over positions 1..3 and words 1..3, which makes nine pictures per
// colour set.
constexpr int kBidWords = 3;
constexpr int kOtherPositions = 3;

// Label colours in the chooser: the marked entry is red and every other entry is yellow.
const QColor kDialectYellow(255, 230, 0);
const QColor kDialectRed(255, 0, 0);
constexpr int kTipTextPixels = 12;
const QColor kTipTextColour(40, 40, 40);

// Names of the props plug-in calls that Notify passes on; the bank-state call always carries
// kBankStateSettings.
constexpr std::string_view kRecordStateCall = "rec_state";
constexpr std::string_view kBankStateCall = "setbankstate";
constexpr int kBankStateSettings = 2;

// The picture of the other colour set that shows what bubble `id` shows;
// 0 when id is no bubble of the set being left.
int OtherSetBubble(const view::PictureTables& tables, int id, bool toBlue) {
    // A bubble that shows no picture has nothing to swap.
    if (id == 0) {
        return 0;
    }
    // Each bid picture is looked up in both sets at the same position and word, and only a match
    // in the set being left counts. A bubble already in the target set gives 0 and is left as it
    // is.
    for (int position = 1; position <= kOtherPositions; ++position) {
        for (int word = 1; word <= kBidWords; ++word) {
            const int green = tables.bidBubbles[static_cast<std::size_t>(
                displays::BidBubbles::PictureIndex(position, word, false))];
            const int blue = tables.bidBubbles[static_cast<std::size_t>(
                displays::BidBubbles::PictureIndex(position, word, true))];
            if (id == (toBlue ? green : blue)) {
                return toBlue ? blue : green;
            }
        }
    }
    // The play table holds green entries 0..7 and then blue entries 8..15, so entry i pairs with i
    // + 8. Leaving green with an id equal to playBubbles[2] returns playBubbles[10].
    for (int i = 0; i < kPlayBubblesPerSet; ++i) {
        const int green = tables.playBubbles[static_cast<std::size_t>(i)];
        const int blue = tables.playBubbles[static_cast<std::size_t>(i + kPlayBubblesPerSet)];
        if (id == (toBlue ? green : blue)) {
            return toBlue ? blue : green;
        }
    }
    return 0;
}

// Changes only the WindowText role, which a QLabel uses for its text; the other palette roles stay
// as they were.
void SetLabelColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// The size is passed explicitly because a string_view need not end in a terminator.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

SoundSettings::SoundSettings(ClientContext& ctx, std::filesystem::path programFolder,
                             std::filesystem::path settingsFolder, QObject* parent)
    : QObject(parent), ctx_(ctx), files_(std::move(programFolder), std::move(settingsFolder)) {
    // The default probe gives 0 when there is no primary screen, so the 16-bit check in
    // ClickOption never blocks the colour option then.
    screenDepth = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->depth() : 0;
    };
    // The option buttons show the current switches before any signal is connected and before the
    // window first opens.
    ShowOptionStates();
    Connect();
}

SoundSettings::~SoundSettings() = default;

// Each connection uses this object as its context, so Qt drops the connections when this object is
// destroyed.
void SoundSettings::Connect() {
    view::TableDialogs& d = ctx_.view.dialogs;
    view::ButtonElements& buttons = ctx_.view.window.Elements().buttons;
    connect(buttons.AnNiu[model::kSettingsButton], &view::ImageElement::Clicked, this,
            [this] { ToggleSettings(); });
    connect(d.VosSet.Command1[0], &view::ImageElement::Clicked, this, [this] { Ok(); });
    connect(d.VosSet.Command1[1], &view::ImageElement::Clicked, this, [this] { Cancel(); });
    // Option button i calls ClickOption(i), in the order of the Option enum.
    for (int i = 0; i < kOptionCount; ++i) {
        connect(d.VosSet.Command2[static_cast<std::size_t>(i)], &view::ImageElement::Clicked, this,
                [this, i] { ClickOption(i); });
    }
    // The two arrows show page 1 and page 2, and do nothing while PagingActive is false for the
    // number of names.
    connect(d.FrmDialect.Img_scr[0], &view::ImageElement::Clicked, this, [this] {
        if (sound::PagingActive(static_cast<int>(dialects_.names.size()))) {
            ShowDialectPage(1);
        }
    });
    connect(d.FrmDialect.Img_scr[1], &view::ImageElement::Clicked, this, [this] {
        if (sound::PagingActive(static_cast<int>(dialects_.names.size()))) {
            ShowDialectPage(2);
        }
    });
    // Mouse and hover events on each label reach eventFilter, which maps them back to the label's
    // index.
    for (QLabel* label : d.FrmDialect.Lbl_dialect) {
        label->installEventFilter(this);
    }
}

// The user file found here is kept: FillDialectWindow reads its list from it and ChooseDialect
// writes to it. A message replaces whatever Sysmsg(0) held.
std::uint32_t SoundSettings::DialectAtLogin(std::string_view account) {
    const sound::DialectAtLogin choice = sound::ChooseDialectAtLogin(files_, account, userFile_);
    lastOutcome_ = choice.outcome;
    userFile_ = choice.userFile;
    if (!choice.message.empty()) {
        QLabel* strip = ctx_.view.window.Elements().chat.Sysmsg[0];
        ClearSystemMessages(strip);
        AddSystemMessage(strip, FromUtf8(choice.message));
    }
    // chosenEntry counts from 1, with 0 meaning none, while labels count from 0. Entry 3 colours
    // label 2 red; with 0 no label colour changes here.
    if (choice.chosenEntry > 0) {
        ColourLabels(choice.chosenEntry - 1);
    }
    return choice.dialect;
}

// The bank-state call goes out both when the window opens and when it closes.
void SoundSettings::ToggleSettings() {
    Notify(kBankStateCall, kBankStateSettings);
    if (ctx_.view.dialogs.VosSet.isVisible()) {
        CloseWindows();
    } else {
        OpenSettings();
    }
}

void SoundSettings::OpenSettings() {
    marks_ = {};
    ShowOptionStates();
    view::SettingsWindow& settings = ctx_.view.dialogs.VosSet;
    const view::ImageElement* surface = ctx_.view.window.Elements().Pic1;
    // The window sits against the right edge of Pic1 and is centred on its height. A 800×600
    // surface and a 200×300 window give the surface point (600, 150), which is mapped to global
    // coordinates for move.
    settings.move(surface->mapToGlobal(
        QPoint(surface->width() - settings.width(), (surface->height() - settings.height()) / 2)));
    settings.show();
    settings.raise();
}

// The chooser and the tip are hidden with the settings window so that neither is left showing
// alone; the tip exists only after the first hover.
void SoundSettings::CloseWindows() {
    ctx_.view.dialogs.VosSet.hide();
    ctx_.view.dialogs.FrmDialect.hide();
    if (tip_) {
        tip_->hide();
    }
}

void SoundSettings::ClickOption(int option) {
    if (option < 0 || option >= kOptionCount) {
        return;
    }
    // On a 16-bit screen the colour option returns before its mark flips, so Cancel has nothing of
    // it to undo. Without a depth probe this check is skipped.
    if (option == kColourOption && screenDepth && screenDepth() == kSixteenBitDepth) {
        return;
    }
    // The mark flips rather than being set. Music on, two clicks turn it off and then on again and
    // leave the mark clear, so Cancel leaves music on.
    marks_[static_cast<std::size_t>(option)] = !marks_[static_cast<std::size_t>(option)];
    switch (option) {
    case kDialectOption:
        // The dialect option only opens the chooser; no dialect changes until a label is
        // double-clicked.
        OpenDialectWindow();
        break;
    case kMusicOption:
        SwitchMusic();
        break;
    case kEffectsOption:
        SwitchEffects();
        break;
    case kColourOption:
        SwitchColours();
        break;
    case kVoicesOption:
        SwitchVoices();
        break;
    default:
        break;
    }
}

// The changes are already applied, so OK only closes the windows; the marks stay until the next
// opening clears them.
void SoundSettings::Ok() {
    CloseWindows();
}

// Switching each marked option once more restores the state it had when the window opened, because
// a set mark means an odd number of clicks.
void SoundSettings::Cancel() {
    CloseWindows();
    // The voices also follow the dialect option's mark, as they did before
    // they had an option of their own (the pack chooser is where a player
    // thinks of voices); the voices label shows the outcome when the window
    // opens again.
    if (marks_[kDialectOption]) {
        ctx_.sound.Switches().voices = !ctx_.sound.Switches().voices;
    }
    if (marks_[kMusicOption]) {
        SwitchMusic();
    }
    if (marks_[kEffectsOption]) {
        SwitchEffects();
    }
    if (marks_[kColourOption]) {
        SwitchColours();
    }
    if (marks_[kVoicesOption]) {
        SwitchVoices();
    }
    // Clearing the marks keeps a second Cancel from switching everything back again.
    marks_ = {};
    ShowOptionStates();
}

bool SoundSettings::Marked(int option) const {
    return option >= 0 && option < kOptionCount && marks_[static_cast<std::size_t>(option)];
}

// Redraws each option button from the dialog button table, and sets each label's state text from
// the current switches and colour set. The dialect option gets its fixed picture and an empty
// state.
void SoundSettings::ShowOptionStates() {
    view::SettingsWindow& settings = ctx_.view.dialogs.VosSet;
    const view::PictureTables& tables = ctx_.view.tables;
    const auto entry = [&tables](int k) {
        return tables.dialogButtons[static_cast<std::size_t>(k)];
    };
    const sound::SoundSwitches& switches = ctx_.sound.Switches();
    const bool blue = ctx_.view.window.BlueColourSet();
    // The button shows what a click does, the label what is set now.
    const auto onOff = [&entry](bool on) { return entry(on ? kSwitchOnEntry : kSwitchOffEntry); };
    const std::array<int, kOptionCount> pictures = {
        kSelectPicture, onOff(switches.music), onOff(switches.effects),
        entry(blue ? kBlueSetEntry : kGreenSetEntry), onOff(switches.voices)};
    const auto state = [](bool on) { return on ? QStringLiteral("开") : QStringLiteral("关"); };
    const std::array<QString, kOptionCount> states = {
        QString(), state(switches.music), state(switches.effects),
        blue ? QStringLiteral("蓝色") : QStringLiteral("绿色"), state(switches.voices)};
    for (int i = 0; i < kOptionCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        view::ShowResourcePicture(ctx_.view.window.Catalogue(), pictures[k], *settings.Command2[k]);
        settings.ShowOptionState(i, states[k]);
    }
}

// Turning music on starts the background tune at once; turning it off calls StopEffect. Either way
// the labels are redrawn.
void SoundSettings::SwitchMusic() {
    sound::SoundSwitches& switches = ctx_.sound.Switches();
    switches.music = !switches.music;
    if (switches.music) {
        ctx_.sound.PlayBackgroundTune();
    } else {
        ctx_.sound.StopEffect();
    }
    ShowOptionStates();
}

void SoundSettings::SwitchEffects() {
    sound::SoundSwitches& switches = ctx_.sound.Switches();
    switches.effects = !switches.effects;
    // The new effects state is passed to the props plug-in as rec_state 1 or 0.
    Notify(kRecordStateCall, switches.effects ? 1 : 0);
    ShowOptionStates();
}

void SoundSettings::SwitchVoices() {
    sound::SoundSwitches& switches = ctx_.sound.Switches();
    switches.voices = !switches.voices;
    ShowOptionStates();
}

void SoundSettings::SwitchColours() {
    view::TableWindow& window = ctx_.view.window;
    const bool blue = !window.BlueColourSet();
    window.ShowColourSet(blue);
    const bool large = view::UsesLargePictures(ctx_.view.scale);
    // The lamp depends on both the new set and whether the scale uses large pictures; for example,
    // blue on a large scale gives kLampBlueLarge.
    const int lamp = blue ? (large ? kLampBlueLarge : kLampBlueSmall)
                          : (large ? kLampGreenLarge : kLampGreenSmall);
    view::TableElements& e = window.Elements();
    // Only lamps that are showing are repainted; hidden ones keep the picture of the old set.
    for (view::AnimatedGifControl* warning : e.seats.Waring) {
        if (!warning->isHidden()) {
            view::ShowResourcePicture(window.Catalogue(), lamp, *warning);
        }
    }
    // A visible bubble that shows a picture of the set being left gets its twin in the new set;
    // for any other picture OtherSetBubble returns 0 and the bubble stays as it is.
    for (view::ImageElement* bubble : e.seats.Speak) {
        const int other = OtherSetBubble(ctx_.view.tables, bubble->PictureId(), blue);
        if (!bubble->isHidden() && other != 0) {
            view::ShowResourcePicture(window.Catalogue(), other, *bubble);
        }
    }
    ShowOptionStates();
}

void SoundSettings::OpenDialectWindow() {
    view::DialectWindow& chooser = ctx_.view.dialogs.FrmDialect;
    if (!dialectsFilled_) {
        FillDialectWindow();
    }
    const view::SettingsWindow& settings = ctx_.view.dialogs.VosSet;
    // The chooser opens against the left side of the settings window, with the two top edges
    // aligned.
    chooser.move(settings.x() - chooser.width(), settings.y());
    chooser.show();
    chooser.raise();
}

void SoundSettings::FillDialectWindow() {
    // The flag is set first, so the list is read once per object. Later openings show that first
    // reading, even if the user file appears afterwards.
    dialectsFilled_ = true;
    // The player's own copy of the list knows the player's choice; the
    // program's list serves until there is one.
    const std::string listFile = !userFile_.empty() && files_.Exists(userFile_)
                                     ? userFile_
                                     : std::string(sound::kDialectListFile);
    dialects_ = sound::ReadDialectList(files_, listFile);
    view::DialectWindow& chooser = ctx_.view.dialogs.FrmDialect;
    // Labels past the end of the list are blanked. Plain text keeps a name read from the file from
    // being treated as markup.
    for (std::size_t i = 0; i < chooser.Lbl_dialect.size(); ++i) {
        QLabel* label = chooser.Lbl_dialect[i];
        label->setTextFormat(Qt::PlainText);
        label->setText(i < dialects_.names.size() ? QString::fromStdString(dialects_.names[i])
                                                  : QString());
    }
    // chosen counts from 1. A chosen of 0 gives −1, which matches no label, so every label stays
    // yellow.
    ColourLabels(dialects_.chosen - 1);
    ShowDialectPage(sound::OpeningPage(static_cast<int>(dialects_.names.size()), dialects_.chosen));
}

void SoundSettings::ShowDialectPage(int page) {
    view::DialectWindow& chooser = ctx_.view.dialogs.FrmDialect;
    const sound::LabelRange range =
        sound::PageLabels(page, static_cast<int>(dialects_.names.size()));
    // Only the labels whose index lies from range.first to range.last, both ends included, stay
    // visible.
    for (int i = 0; i < static_cast<int>(chooser.Lbl_dialect.size()); ++i) {
        chooser.Lbl_dialect[static_cast<std::size_t>(i)]->setVisible(i >= range.first &&
                                                                     i <= range.last);
    }
}

// Any index outside the labels, such as −1, leaves every label yellow.
void SoundSettings::ColourLabels(int red) {
    const auto& labels = ctx_.view.dialogs.FrmDialect.Lbl_dialect;
    for (int i = 0; i < static_cast<int>(labels.size()); ++i) {
        SetLabelColour(labels[static_cast<std::size_t>(i)],
                       i == red ? kDialectRed : kDialectYellow);
    }
}

// A single click only colours the label red; nothing is queued or saved until a double-click.
void SoundSettings::ClickDialect(int label) {
    ColourLabels(label);
}

// The tip is built on first use and then kept; its text label fills the whole tip and centres the
// text.
QWidget& SoundSettings::TipWindow() {
    if (!tip_) {
        tip_ = std::make_unique<view::DialogWindow>(
            ctx_.view.window.Catalogue(), QStringLiteral("frmTiShi"), view::pictures::kTip,
            view::DialogWindow::Style{true, true});
        tipText_ = view::MakeTextLabel(tip_.get(), QStringLiteral("lbTiShi"), -1, kTipTextPixels,
                                       kTipTextColour);
        tipText_->setAlignment(Qt::AlignCenter);
        tipText_->setGeometry(0, 0, tip_->width(), tip_->height());
        tipText_->setText(QStringLiteral("双击选择此方言"));
    }
    return *tip_;
}

void SoundSettings::HoverDialect(int label) {
    const view::DialectWindow& chooser = ctx_.view.dialogs.FrmDialect;
    // TipOffset gives the label's offset from the chooser's top-left corner for the current scale,
    // and the tip is moved to that point.
    const sound::PixelOffset offset = sound::TipOffset(label, ctx_.view.scale);
    QWidget& tip = TipWindow();
    tip.move(chooser.x() + offset.x, chooser.y() + offset.y);
    tip.show();
    tip.raise();
}

void SoundSettings::ChooseDialect(int label) {
    // An entry with no dialect id queues nothing and writes nothing, but the chooser and the tip
    // still close.
    const std::optional<std::uint32_t> id = sound::DialectIdOfEntry(dialects_, label);
    if (id) {
        // The announcement's body is ready as built: the queue must not
        // pack chat text over it.
        ctx_.transport.sendQueue.rawChatBody = true;
        EnqueueMessage(
            ctx_, protocol::BuildDialectAnnouncement(ctx_.records.table.seats[0].seatMask, *id));
        // The choice is stored counting from 1, so label 2 is written as "3". It goes only into a
        // user file that exists; the program's list is never written here.
        if (!userFile_.empty() && files_.Exists(userFile_)) {
            files_.Write(userFile_, "default", "num", std::to_string(label + 1));
        }
    }
    ctx_.view.dialogs.FrmDialect.hide();
    if (tip_) {
        tip_->hide();
    }
}

// Does nothing when no propsNotice is set.
void SoundSettings::Notify(std::string_view call, int value) {
    if (propsNotice) {
        propsNotice(call, value);
    }
}

// Finds the label the event belongs to and stops at the first match; events of other objects fall
// through. A left press colours the label, a double-click with any button chooses it, Enter shows
// the tip and Leave hides it. The base call lets every event reach the label as usual.
bool SoundSettings::eventFilter(QObject* watched, QEvent* event) {
    const auto& labels = ctx_.view.dialogs.FrmDialect.Lbl_dialect;
    for (int i = 0; i < static_cast<int>(labels.size()); ++i) {
        if (watched != labels[static_cast<std::size_t>(i)]) {
            continue;
        }
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                ClickDialect(i);
            }
            break;
        case QEvent::MouseButtonDblClick:
            ChooseDialect(i);
            break;
        case QEvent::Enter:
            HoverDialect(i);
            break;
        case QEvent::Leave:
            if (tip_) {
                tip_->hide();
            }
            break;
        default:
            break;
        }
        break;
    }
    return QObject::eventFilter(watched, event);
}

SoundSettings* InstallSoundSettings(ClientContext& ctx, QObject* owner) {
    // The owner deletes the settings object as its Qt parent. The hook reads the account name when
    // it runs, so it uses whatever the launch records hold at login.
    auto* settings = new SoundSettings(ctx, ctx.programFolder, SettingsFolderOf(ctx), owner);
    ctx.hooks.dialectNumber = [&ctx, settings] {
        return settings->DialectAtLogin(ctx.records.launch.accountName);
    };
    return settings;
}

} // namespace kesto::session
