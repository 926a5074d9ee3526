#include "client/game/flow/show_play.h"

#include "client/displays/table_displays.h"
#include "client/game/flow/game_flow_errors.h"
#include "client/game/flow/sound_cues.h"
#include "client/sound/sound_system.h"
#include "client/view/layout/card_row.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"
#include "core/protocol/seats.h"
#include "core/rules/card.h"
#include "core/rules/hand_type.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace kesto::game {

namespace {

constexpr int kVoiceChannel = 3;
constexpr int kBombType = rules::CodeOf(rules::HandType::Bomb);
// The fours with companions count as bombs for the stake as well.
constexpr int kLastBombType = rules::CodeOf(rules::HandType::FoursTriple);
// Played cards of another seat: their row starts this far (design pixels)
// from the seat's anchor and lies this far below it.
constexpr int kLeftSeatShift = 40 - 24;   // the left seat's row starts right of its anchor
constexpr int kOtherSeatShift = -90 + 24; // the others' rows start left of it
constexpr int kRowDrop = 24;

int PositionOf(const session::ClientContext& ctx, std::uint8_t mask) {
    return protocol::PositionOf(mask, ctx.records.table.seats[0].seatMask);
}

void PlayTypeSound(session::ClientContext& ctx, int type) {
    if (!ctx.sound.Switches().effects) {
        return;
    }
    const std::string& voices = ctx.sound.Folders().playVoice;
    switch (static_cast<rules::HandType>(type)) {
    case rules::HandType::Straight:
        ctx.sound.PlayVoice(voices + "shunzi.wav", kVoiceChannel);
        break;
    case rules::HandType::PairStraight:
        ctx.sound.PlayVoice(voices + "liandui.wav", kVoiceChannel);
        break;
    case rules::HandType::Single:
    case rules::HandType::Pair:
    case rules::HandType::Triple:
        PlayEffectCue(ctx, "sys070.wav");
        break;
    default:
        break;
    }
}

// Another seat's bomb (a plain four of a kind or more; the fours with
// companions have no animation): the bomb goes off with its sound.
void ShowBomb(session::ClientContext& ctx, int type) {
    if (type != kBombType || !ctx.sound.Switches().voices) {
        return;
    }
    ctx.displays.bomb.Play();
    ctx.displays.turnButtons.RaiseShown();
    ctx.sound.PlayVoice(ctx.sound.Folders().playVoice + "zhadan.wav", kVoiceChannel);
}

// Cards the acting seat takes besides its play: into the own hand, raised
// at its right end and then arranged, or onto another seat's count.
void ReceiveCards(session::ClientContext& ctx, int position, const protocol::PlayResultMessage& m) {
    model::TableState& t = ctx.records.table;
    const int count = static_cast<int>(m.received.size());
    if (position != 0) {
        model::SeatState& seat = t.seats[static_cast<std::size_t>(position)];
        seat.cardCount = static_cast<std::int16_t>(seat.cardCount + count);
        ctx.displays.played.ShowRemaining(position, seat.cardCount);
        return;
    }
    model::SeatState& own = t.seats[0];
    for (int i = 0; i < count; ++i) {
        own.Slot(own.cardCount) = {m.received[static_cast<std::size_t>(i)], t.nextHandImage};
        if (!ctx.displays.hand.ShowArrivedCardRaised(own.cardCount)) {
            throw CorruptedHandError("a received card has no face");
        }
        ++own.cardCount;
        ++t.nextHandImage;
    }
    if (!ctx.displays.hand.ArrangeHandByRank(0, own.cardCount, false, 0)) {
        throw CorruptedHandError("a received card has no face");
    }
    t.arrangedByRank = true;
}

int PlayedCardLeft(const session::ClientContext& ctx, int position, int n, int j, int cardWidth) {
    const double s = ctx.view.scale;
    const int anchor = ctx.records.table.seats[static_cast<std::size_t>(position)].layoutAnchor[0];
    const int shift = position == 1 ? kLeftSeatShift : kOtherSeatShift;
    const double rowStart = view::RowSpread(n, view::kOtherCardDesignWidth);
    return static_cast<int>(
        std::lround(anchor + (shift - rowStart) * s + view::CardOffsetInRow(j, cardWidth)));
}

int CardWidthOf(const session::ClientContext& ctx, int position) {
    const view::CardElements& cards = ctx.view.window.Elements().cards;
    const auto& row = position == 1   ? cards.cardImage1
                      : position == 2 ? cards.cardImage2
                                      : cards.cardImage3;
    return row[0]->width();
}

// The bomb bubble: one of two pictures, drawn at random.
int BombBubble(session::ClientContext& ctx, int position) {
    const double draw = ctx.hooks.random ? ctx.hooks.random() : 0.0;
    const int r = draw < 0.5 ? 0 : 1;
    // The blue colour set has its own pair of pictures.
    const int set = ctx.view.window.BlueColourSet() ? 8 : 0;
    return set + (position == 1 ? r : 4 + r);
}

// Every wild card of the play gets a frame on top of the row, with the rank
// it stands for on it: the card's own face sits where that rank goes.
void FrameWildCards(session::ClientContext& ctx, int position,
                    const protocol::PlayResultMessage& m) {
    model::TableState& t = ctx.records.table;
    const auto i = static_cast<std::size_t>(position);
    model::PlayedCards& played = t.played[i];
    for (int j = 0; j < static_cast<int>(m.played.size()); ++j) {
        const std::uint32_t card = m.played[static_cast<std::size_t>(j)];
        const int slot = played.playedStoreStart + j;
        if (slot > displays::PlayedCardsDisplay::kLastStoreSlot || !rules::IsWild(card) ||
            played.wildFrameCount >= displays::PlayedCardsDisplay::kWildFramesPerPosition) {
            continue;
        }
        const int frame =
            displays::PlayedCardsDisplay::FirstWildFrame(position) + played.wildFrameCount;
        if (ctx.displays.played.ShowWildFrame(frame, position, t.seats[i].Slot(slot).imageIndex,
                                              CountedRank(card))) {
            played.wildFrames[static_cast<std::size_t>(played.wildFrameCount)] =
                static_cast<std::int16_t>(frame);
            ++played.wildFrameCount;
        }
    }
}

} // namespace

std::uint8_t CountedRank(std::uint32_t card) {
    if (rules::IsWild(card) && rules::IsCardRank(rules::StandsForOf(card))) {
        return rules::StandsForOf(card);
    }
    return rules::RankOf(card);
}

void ShowPlay(session::ClientContext& ctx, const protocol::PlayResultMessage& m) {
    model::TableState& t = ctx.records.table;
    const int p = PositionOf(ctx, m.actingSeatMask);
    const int type = m.handType;
    const int n = static_cast<int>(m.played.size());
    if (type >= kBombType && type <= kLastBombType) {
        // Every bomb doubles the stake, whoever played it.
        ++t.bombsThisHand;
        ++t.handDoublings;
        ctx.displays.stakes.ShowDoubling(t.handDoublings, displays::StakeDisplay::Cause::Bomb);
    }
    if (p != 0) {
        PlayTypeSound(ctx, type);
        if (type >= kBombType) {
            ShowBomb(ctx, type);
        }
    }
    if (m.receivesCards) {
        ReceiveCards(ctx, p, m);
    }
    if (p == 0) {
        // The own play lies on the table since it was sent.
        if (t.seats[0].cardCount <= 0) {
            t.clearOnNextPlay = 0;
        }
        return;
    }

    const auto i = static_cast<std::size_t>(p);
    model::PlayedCards& played = t.played[i];
    model::SeatState& seat = t.seats[i];
    ctx.displays.played.Hide(p, played.hidden);
    played.hidden = played.shown;
    ctx.displays.played.Hide(p, played.hidden);
    ctx.displays.played.HideWildFrames(played);
    played.wildFrameCount = 0;

    t.tableCount = static_cast<std::int16_t>(n);
    t.tableType = static_cast<std::uint8_t>(type);
    for (int j = 0; j < n; ++j) {
        t.tableRanks[static_cast<std::size_t>(j)] =
            CountedRank(m.played[static_cast<std::size_t>(j)]);
    }
    // The comparison and the hints read the play's first rank as its highest.
    rules::SortRanksDescending(
        std::span<std::uint8_t>(t.tableRanks.data(), static_cast<std::size_t>(n)));
    ctx.transport.timers.Arm(net::Slot::BubbleTimer);

    const int cardWidth = CardWidthOf(ctx, p);
    const int top = seat.layoutAnchor[1] + static_cast<int>(std::lround(kRowDrop * ctx.view.scale));
    for (int j = 0; j < n; ++j) {
        const int slot = played.playedStoreStart + j;
        if (slot > displays::PlayedCardsDisplay::kLastStoreSlot) {
            // The seat's picture store is spent: what could be laid stays up
            // (and goes with the next play); the counts stay as they were.
            played.shown.count = static_cast<std::int16_t>(j);
            return;
        }
        const std::uint32_t card = m.played[static_cast<std::size_t>(j)];
        const int image = seat.Slot(slot).imageIndex;
        if (!ctx.displays.played.LayCard(p, image, rules::FaceIndexOf(card),
                                         PlayedCardLeft(ctx, p, n, j, cardWidth), top)) {
            throw CorruptedHandError("a played card has no face");
        }
        played.shown.pictures[static_cast<std::size_t>(j)] = static_cast<std::int16_t>(image);
    }
    FrameWildCards(ctx, p, m);

    const bool bomb = t.tableType == kBombType;
    if (bomb) {
        t.bubbleImageIndex = static_cast<std::int16_t>(BombBubble(ctx, p));
    }
    if (t.bubblePosition > 0 && t.bubblePosition != p) {
        ctx.displays.bidBubbles.Hide(t.bubblePosition);
    }
    t.bubblePosition = static_cast<std::int16_t>(p);
    played.shown.count = static_cast<std::int16_t>(n);
    seat.cardCount = static_cast<std::int16_t>(std::max(0, seat.cardCount - n));
    played.playedStoreStart = static_cast<std::int16_t>(played.playedStoreStart + n);
    ctx.displays.played.ShowRemaining(p, seat.cardCount);

    if (seat.cardCount > 0) {
        ctx.displays.played.ShowStack(p, seat.cardCount);
        if (bomb) {
            ctx.displays.bidBubbles.ShowPlay(p, t.bubbleImageIndex);
        }
    } else {
        // Played out: the cards stay up until the next play with cards.
        ctx.displays.played.HideStack(p);
        t.clearOnNextPlay = static_cast<std::int16_t>(p);
    }
}

} // namespace kesto::game
