/*
 * Turns raised hand slots into the selection list, maps each position of a chosen reading onto
 * selected cards while recording what each wild card stands for, and turns the result into a play
 * message. On receipt, ReadingOfClaimedPlay rebuilds the same list (naturals first, then wilds)
 * from the message cards and records and accepts the claim only if ClassifySelection yields a
 * reading with the same type and ranks. The caption functions reuse EncodeReading, so the
 * substitutes a player sees match those the message would carry.
 */
#include "core/rules/play.h"

#include "core/protocol/messages/play_message.h"
#include "core/rules/classify.h"

#include <algorithm>

namespace kesto::rules {

Selection SelectionFromHand(std::span<const CardValue> hand, std::span<const bool> raised) {
    Selection s;
    const std::size_t n = std::min(hand.size(), raised.size());
    // Counting first lets an overflow return an empty list before anything is written into the
    // 20-entry arrays.
    int selected = 0;
    for (std::size_t k = 0; k < n; ++k) {
        selected += raised[k] ? 1 : 0;
    }
    if (selected > kMaxPlayCards) {
        s.overflow = true;
        return s;
    }
    // Natural cards first, then wild cards, each in slot order.
    for (const bool wildPass : {false, true}) {
        for (std::size_t k = 0; k < n; ++k) {
            if (raised[k] && IsWild(hand[k]) == wildPass) {
                s.cards[static_cast<std::size_t>(s.count)] = hand[k];
                s.handSlots[static_cast<std::size_t>(s.count)] = static_cast<std::uint8_t>(k);
                ++s.count;
                s.wildCount += wildPass ? 1 : 0;
            }
        }
    }
    return s;
}

std::optional<EncodedPlay> EncodeReading(const Reading& reading,
                                         std::span<const CardValue> selection) {
    // Every selected card must fill exactly one position, so a reading of another length cannot
    // come from this selection.
    if (reading.count > kMaxPlayCards || reading.count != selection.size()) {
        return std::nullopt;
    }
    EncodedPlay play;
    play.type = reading.type;
    play.count = reading.count;
    std::array<bool, kMaxPlayCards> used{};
    // Example: reading ranks 5,6,7 over selection [5,7,W]: position 0 takes the 5 (index 0),
    // position 1 finds no 6 and takes W (index 2) with a record standing for 6, position 2 takes
    // the 7 (index 1); selectionIndex is 0,2,1.
    for (std::size_t i = 0; i < reading.count; ++i) {
        const std::uint8_t rank = reading.ranks[i];
        std::size_t pick = selection.size();
        for (std::size_t c = 0; c < selection.size(); ++c) {
            if (!used[c] && RankOf(selection[c]) == rank) {
                pick = c;
                break;
            }
        }
        if (pick == selection.size()) {
            // No card of that rank: the next wild card not used yet stands in.
            for (std::size_t c = 0; c < selection.size(); ++c) {
                if (!used[c] && IsWild(selection[c])) {
                    pick = c;
                    break;
                }
            }
            if (pick == selection.size()) {
                return std::nullopt;
            }
        }
        used[pick] = true;
        const CardValue card = selection[pick];
        play.selectionIndex[i] = static_cast<std::uint8_t>(pick);
        play.cards[i] = card;
        if (IsWild(card)) {
            // Records follow the order the wild cards are used, which is the order
            // ReadingOfClaimedPlay consumes them.
            play.wildRecords[static_cast<std::size_t>(play.wildCount++)] =
                WithSubstitute(card, rank);
        }
    }
    return play;
}

protocol::MessageBuffer BuildPlayMessageFor(std::uint8_t seatMask, const EncodedPlay& play) {
    std::array<std::uint8_t, kMaxPlayCards> ids{};
    // Ids go out in reading position order, not selection order, so the receiver's message order
    // lines up with the reading's ranks.
    for (int i = 0; i < play.count; ++i) {
        ids[static_cast<std::size_t>(i)] = CardIdOf(play.cards[static_cast<std::size_t>(i)]);
    }
    return protocol::BuildPlayMessage(
        seatMask, static_cast<std::uint8_t>(play.type),
        std::span<const std::uint8_t>(ids.data(), static_cast<std::size_t>(play.count)),
        play.WildRecords());
}

std::optional<Reading> ReadingOfClaimedPlay(HandType tableType, HandType claimedType,
                                            std::span<const CardValue> played,
                                            std::span<const CardValue> wildRecords) {
    if (played.empty() || played.size() > static_cast<std::size_t>(kMaxPlayCards)) {
        return std::nullopt;
    }
    Reading claimed{};
    claimed.type = claimedType;
    claimed.count = static_cast<std::uint8_t>(played.size());
    std::array<CardValue, kMaxPlayCards> list{};
    // Naturals are counted first so wild cards can be placed after all of them, rebuilding the
    // list in the order SelectionFromHand gives the sender.
    std::size_t naturals = 0;
    std::size_t wilds = 0;
    for (const CardValue c : played) {
        naturals += IsWild(c) ? 0 : 1;
    }
    for (std::size_t i = 0; i < played.size(); ++i) {
        const CardValue card = played[i];
        if (!IsWild(card)) {
            claimed.ranks[i] = RankOf(card);
            list[i - wilds] = card;
            continue;
        }
        // Records are consumed one per wild card, in message order.
        if (wilds >= wildRecords.size()) {
            return std::nullopt; // a wild card without its record
        }
        const CardValue record = wildRecords[wilds];
        // The dealt card must carry no substitute, and the record must be that same card with only
        // its substitute written in.
        if (StandsForOf(card) != 0 || record != WithSubstitute(card, StandsForOf(record))) {
            return std::nullopt; // the record is not this card's
        }
        claimed.ranks[i] = StandsForOf(record);
        list[naturals + wilds] = card;
        ++wilds;
    }
    // More records than played wild cards also fails.
    if (wilds != wildRecords.size()) {
        return std::nullopt;
    }
    const Readings readings =
        ClassifySelection(tableType, std::span<const CardValue>(list.data(), played.size()));
    if (readings.result == 0) {
        return std::nullopt;
    }
    // The ranks are compared in message order, so a claim only matches when its cards came in the
    // reading's own order, as EncodeReading sends them.
    for (const Reading& r : readings.Valid()) {
        if (r.type == claimed.type && std::ranges::equal(r.Ranks(), claimed.Ranks())) {
            return r;
        }
    }
    return std::nullopt;
}

std::string ReadingLabel(const Reading& reading) {
    std::string label;
    for (const std::uint8_t r : reading.Ranks()) {
        label += RankName(r);
    }
    return label;
}

std::string ReadingCaption(const Reading& reading, std::span<const CardValue> selection) {
    std::string caption = ReadingLabel(reading);
    const std::optional<EncodedPlay> play = EncodeReading(reading, selection);
    if (!play || play->wildCount == 0) {
        return caption;
    }
    caption += "  赖子作";
    // The separator stays empty for the first record, giving "4,6" rather than ",4,6".
    const char* separator = "";
    for (const CardValue record : play->WildRecords()) {
        caption += separator;
        caption += RankName(StandsForOf(record));
        separator = ",";
    }
    return caption;
}

} // namespace kesto::rules
