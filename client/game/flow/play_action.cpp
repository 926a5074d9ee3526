#include "client/game/flow/play_action.h"

#include "client/displays/table_displays.h"
#include "client/game/flow/hints.h"
#include "client/game/flow/own_turn.h"
#include "client/game/flow/readings_dialog.h"
#include "client/game/flow/sound_cues.h"
#include "client/session/connection.h"
#include "client/sound/sound_system.h"
#include "client/view/layout/card_row.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/animated_gif.h"
#include "core/protocol/messages/play_message.h"
#include "core/rules/classify.h"
#include "core/rules/compare.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kesto::game {

namespace {

// The local player's play sounds go on voice channel 3, so a new play cuts
// off the sound of the last one.
constexpr int kOwnPlayVoiceChannel = 3;
// The own play row: the pictures start this far (design pixels) below and
// right of their place and slide up-left into it.
constexpr double kSlideOffset = 24;
// Frames over wild cards: elements 0..4 are shared by the seats' plays.
constexpr int kLastWildFrame = 4;
// The clock of the next turn starts from the default turn length.
constexpr std::int16_t kDefaultTurnSeconds = 20;
int Round(double value) {
    return static_cast<int>(std::lround(value));
}

void EnableHand(session::ClientContext& ctx) {
    ctx.displays.hand.SetHandEnabled(true);
}

std::vector<rules::CardValue> OwnHandCards(const session::ClientContext& ctx) {
    const model::SeatState& own = ctx.records.table.seats[0];
    const int count = std::clamp<int>(own.cardCount, 0, model::kCardSlots);
    std::vector<rules::CardValue> cards(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        cards[static_cast<std::size_t>(k)] = own.Slot(k).card;
    }
    return cards;
}

void PlayOwnPlaySound(session::ClientContext& ctx, rules::HandType type) {
    sound::SoundSystem& sound = ctx.sound;
    if (!sound.Switches().voices) {
        return;
    }
    switch (type) {
    case rules::HandType::Straight:
        if (sound.Switches().effects) {
            sound.PlayVoice(sound.Folders().playVoice + "shunzi.wav", kOwnPlayVoiceChannel);
        }
        break;
    case rules::HandType::PairStraight:
        if (sound.Switches().effects) {
            sound.PlayVoice(sound.Folders().playVoice + "liandui.wav", kOwnPlayVoiceChannel);
        }
        break;
    case rules::HandType::Single:
    case rules::HandType::Pair:
    case rules::HandType::Triple:
        sound.PlayVoice(sound.Folders().effects + "sys070.wav", kOwnPlayVoiceChannel);
        break;
    case rules::HandType::Bomb:
        ctx.displays.bomb.Play();
        ctx.displays.turnButtons.RaiseShown();
        sound.PlayVoice(sound.Folders().playVoice + "zhadan.wav", kOwnPlayVoiceChannel);
        break;
    default:
        break; // the 4s laid on a triple or a bomb have no sound of their own
    }
}

// The rank the wild card at play position i stands for: its record is the
// one of the same order among the play's wild cards.
int StandsForOfPlayed(const rules::EncodedPlay& play, int i) {
    int order = 0;
    for (int k = 0; k < i; ++k) {
        order += rules::IsWild(play.cards[static_cast<std::size_t>(k)]) ? 1 : 0;
    }
    if (order >= play.wildCount) {
        return rules::RankOf(play.cards[static_cast<std::size_t>(i)]);
    }
    return rules::StandsForOf(play.wildRecords[static_cast<std::size_t>(order)]);
}

// The played pictures below their row, then slid into it; each enters the
// own play list and wild cards get a frame when one is free.
void LayOwnPlay(session::ClientContext& ctx, const rules::EncodedPlay& play,
                const rules::Selection& selection) {
    model::TableState& t = ctx.records.table;
    model::SeatState& own = t.seats[0];
    model::PlayedCards& played = t.played[0];
    displays::OwnPlayDisplay& display = ctx.displays.ownPlay;
    const double s = ctx.view.scale;
    const int n = play.count;
    const int width = display.PlayedCardSize().width();
    // The row of played cards is centred on the own anchor like the hand.
    const double rowLeft = own.layoutAnchor[0] -
                           view::RowSpread(n, view::kLocalCardDesignWidth) * s + kSlideOffset * s;
    const int rowTop = own.layoutAnchor[1];

    std::vector<int> pictures;
    pictures.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int slot = selection.handSlots[play.selectionIndex[static_cast<std::size_t>(i)]];
        const model::CardSlot& card = own.Slot(slot);
        const QPoint at(Round(rowLeft + view::kCardStepShare * width * i),
                        Round(rowTop + kSlideOffset * s));
        display.PlaceForSlide(card.imageIndex, view::HandDisplay::FaceIndexOf(card.card), at);
        played.shown.pictures[static_cast<std::size_t>(i)] = card.imageIndex;
        pictures.push_back(card.imageIndex);
    }
    ctx.displays.deal.SlideOwnPlay(pictures, rowTop);

    // The frames of the last own play went with it: this play's start afresh.
    ctx.displays.played.HideWildFrames(played);
    played.wildFrameCount = 0;
    for (int i = 0; i < n; ++i) {
        const int image = pictures[static_cast<std::size_t>(i)];
        display.BringToFront(image);
        const int slot = selection.handSlots[play.selectionIndex[static_cast<std::size_t>(i)]];
        if (!rules::IsWild(own.Slot(slot).card)) {
            continue;
        }
        // The own plays have the first five frames; the other seats theirs.
        const int frame = displays::PlayedCardsDisplay::FirstWildFrame(0) + played.wildFrameCount;
        if (frame <= kLastWildFrame &&
            played.wildFrameCount < static_cast<int>(played.wildFrames.size())) {
            display.ShowWildFrame(frame, image, StandsForOfPlayed(play, i));
            played.wildFrames[static_cast<std::size_t>(played.wildFrameCount)] =
                static_cast<std::int16_t>(frame);
            ++played.wildFrameCount;
        }
    }
}

// A pass on an empty right click: as the pass button, but the time-out
// count and the button pictures are left to the mouse handler.
void PassOnRightClick(session::ClientContext& ctx) {
    model::TableState& t = ctx.records.table;
    EndOwnTurn(ctx);
    ctx.displays.turnButtons.HideAll();
    ctx.displays.hand.LowerAll();
    if (t.playAllowed) {
        session::EnqueueMessage(ctx, protocol::BuildPassMessage(t.seats[0].seatMask));
    }
    ctx.displays.invalidPlay.Hide();
}

} // namespace

rules::Selection CurrentSelection(const session::ClientContext& ctx) {
    const std::vector<rules::CardValue> hand = OwnHandCards(ctx);
    std::array<bool, model::kCardSlots> raised{};
    for (int position : ctx.displays.hand.SelectedPositions()) {
        if (position >= 0 && position < model::kCardSlots) {
            raised[static_cast<std::size_t>(position)] = true;
        }
    }
    return rules::SelectionFromHand(hand, raised);
}

bool ReadingPlayable(session::ClientContext& ctx, const rules::Reading& reading) {
    model::TableState& t = ctx.records.table;
    if (t.tableType == 0) {
        return true;
    }
    std::array<std::uint8_t, rules::kMaxPlayCards> ranks = reading.ranks;
    const int tableCount = std::clamp<int>(t.tableCount, 0, static_cast<int>(t.tableRanks.size()));
    return rules::BeatsTablePlay(ranks.data(), reading.count, reading.type, t.tableRanks.data(),
                                 tableCount, static_cast<rules::HandType>(t.tableType));
}

void BeginOwnTurn(session::ClientContext& ctx) {
    ctx.records.table.ownTurnOpen = true;
    ResetHints(ctx);
}

void OnOwnTurnTimedOut(session::ClientContext& ctx) {
    ctx.records.table.ownTurnOpen = false;
    CloseReadingsDialog(ctx);
    ctx.displays.invalidPlay.Hide();
}

void ShowInvalidPlay(session::ClientContext& ctx) {
    ctx.displays.invalidPlay.ShowOver(ctx.view.window);
}

void PlaySelection(session::ClientContext& ctx, bool rightClick) {
    if (!ctx.socket.IsConnected()) {
        return;
    }
    model::TableState& t = ctx.records.table;
    ctx.displays.hand.SetHandEnabled(false);
    ctx.displays.invalidPlay.Hide();

    const rules::Selection selection = CurrentSelection(ctx);
    if (selection.count == 0 && !selection.overflow) {
        if (rightClick) {
            PlayEffectCue(ctx, "sys080.wav");
            if (t.tableType != 0) {
                PassOnRightClick(ctx); // the player who leads cannot pass
            }
        }
        EnableHand(ctx);
        return;
    }
    const rules::Readings readings =
        selection.overflow ? rules::Readings{}
                           : rules::ClassifySelection(static_cast<rules::HandType>(t.tableType),
                                                      selection.Cards());
    if (readings.result == 0 || readings.count == 0) {
        ShowInvalidPlay(ctx);
        EnableHand(ctx);
        return;
    }
    if (readings.count >= 2) {
        OpenReadingsDialog(ctx, readings, selection);
        EnableHand(ctx);
        return;
    }
    if (!ReadingPlayable(ctx, readings.entries[0])) {
        ShowInvalidPlay(ctx);
        EnableHand(ctx);
        return;
    }
    SendReading(ctx, readings.entries[0], selection);
}

void OnPlayRequested(session::ClientContext& ctx) {
    model::TableState& t = ctx.records.table;
    if (!ctx.records.session.countdownsActive || !t.playAllowed || !t.ownTurnOpen ||
        !ctx.socket.IsConnected()) {
        return;
    }
    t.consecutiveTimeouts = 0;
    PlaySelection(ctx, true);
}

void SendReading(session::ClientContext& ctx, const rules::Reading& reading,
                 const rules::Selection& selection) {
    model::TableState& t = ctx.records.table;
    const std::optional<rules::EncodedPlay> play = rules::EncodeReading(reading, selection.Cards());
    if (!play) {
        // Not a reading of these cards: nothing can be sent for it.
        ShowInvalidPlay(ctx);
        EnableHand(ctx);
        return;
    }
    t.countdownSeconds = kDefaultTurnSeconds;
    EndOwnTurn(ctx);
    PutAwayMainPlayButtons(ctx);
    const protocol::MessageBuffer message = rules::BuildPlayMessageFor(t.seats[0].seatMask, *play);

    if (t.tableType == 0) {
        // The lead placed play and hint apart; they go back to the row.
        ctx.displays.turnButtons.BackToThreeButtonRow();
    }
    t.tableType = static_cast<std::uint8_t>(reading.type);

    model::PlayedCards& played = t.played[0];
    if (ctx.displays.formerTrickTimer.IsRunning()) {
        ctx.displays.played.Hide(0, played.former);
        played.former.count = 0;
    }
    played.hidden = played.shown;
    std::array<bool, model::kCardSlots> playedSlots{};
    for (int i = 0; i < selection.count; ++i) {
        playedSlots[selection.handSlots[static_cast<std::size_t>(i)]] = true;
    }
    LayOwnPlay(ctx, *play, selection);
    ctx.displays.hand.CloseHandGaps(playedSlots);
    ctx.displays.hand.LowerAll(); // what is left of the hand rests on its line
    PlayOwnPlaySound(ctx, reading.type);
    for (int k = 0; k < t.seats[0].cardCount; ++k) {
        ctx.displays.ownPlay.BringToFront(t.seats[0].Slot(k).imageIndex);
    }
    ctx.displays.ownPlay.RaiseOverlays();

    if (t.playAllowed) {
        session::EnqueueMessage(ctx, message);
        played.shown.count = static_cast<std::int16_t>(play->count);
        if (!t.arrangedByRank) {
            (void)ctx.displays.hand.ArrangeHandByGroups();
        }
        // An emptied hand's last play stays up: the play result that comes
        // back for it marks it to go with the next play after it.
        ctx.displays.invalidPlay.Hide();
    }
    EnableHand(ctx);
}

void PassTurn(session::ClientContext& ctx) {
    model::TableState& t = ctx.records.table;
    t.autoPassSent = true;
    PlayEffectCue(ctx, "sys080.wav");
    t.consecutiveTimeouts = 0;
    if (t.tableType == 0) {
        return;
    }
    EndOwnTurn(ctx);
    ctx.displays.hand.LowerAll();
    if (t.playAllowed) {
        session::EnqueueMessage(ctx, protocol::BuildPassMessage(t.seats[0].seatMask));
    }
    PutAwayMainPlayButtons(ctx);
}

} // namespace kesto::game
