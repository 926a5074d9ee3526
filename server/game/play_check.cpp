/*
 * Validates a client's play in a fixed order and returns the first fault found. It checks the
 * message shape, the count against the hand, that each id is held and used once, the wild count
 * against the wild cards found, a rules-library reading of the declared type, and then that the
 * play beats the table unless leading. On success it builds the CheckedPlay, with wild cards
 * replaced by their records. PlayMessageOf goes the other way, from an encoded play to the message
 * a client sends.
 */
#include "server/game/play_check.h"

#include "core/rules/compare.h"
#include "core/rules/play.h"

#include <algorithm>
#include <array>

namespace kesto::server {
namespace {

// Linear search that returns a pointer into `hand`, so the result is valid only as long as the
// hand's storage is. The first card with the id wins.
const CardValue* FindById(std::span<const CardValue> hand, std::uint8_t id) {
    for (const CardValue& c : hand) {
        if (rules::CardIdOf(c) == id) {
            return &c;
        }
    }
    return nullptr;
}

} // namespace

std::string_view DescribePlayFault(PlayFault f) {
    switch (f) {
    case PlayFault::None:
        return "none";
    case PlayFault::NotAPlay:
        return "not a play";
    case PlayFault::TooManyCards:
        return "more cards than the seat holds";
    case PlayFault::CardNotHeld:
        return "card not held by the seat";
    case PlayFault::DuplicateCard:
        return "card played twice";
    case PlayFault::WildRecordMismatch:
        return "wild records do not match the wild cards";
    case PlayFault::NoSuchReading:
        return "ranks are not a reading of the declared type";
    case PlayFault::DoesNotBeat:
        return "does not beat the table play";
    }
    return "unknown";
}

PlayCheck CheckPlay(const protocol::PlayMessage& m, std::span<const CardValue> hand,
                    const TablePlay& table) {
    PlayCheck check;
    const std::size_t n = m.cardCount;
    // Checked before any array use: capping n at kMaxPlayCards keeps `cards` in bounds, and more
    // wild records than cards is rejected outright.
    if (m.action != protocol::PlayAction::Play || n == 0 || n > rules::kMaxPlayCards ||
        m.wildCount > n) {
        check.fault = PlayFault::NotAPlay;
        return check;
    }
    if (n > hand.size()) {
        check.fault = PlayFault::TooManyCards;
        return check;
    }

    // The cards, each once, each the seat's own.
    std::array<CardValue, rules::kMaxPlayCards> cards{};
    // Indexed by the full uint8 id, so any byte the message carries is in range, even beyond the
    // deck's 54 ids.
    std::array<bool, 256> seen{};
    std::size_t wildCards = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t id = m.cardIds[i];
        if (seen[id]) {
            check.fault = PlayFault::DuplicateCard;
            return check;
        }
        seen[id] = true;
        const CardValue* card = FindById(hand, id);
        if (card == nullptr) {
            check.fault = PlayFault::CardNotHeld;
            return check;
        }
        cards[i] = *card;
        wildCards += rules::IsWild(*card) ? 1 : 0;
    }

    // The rules library decides whether the records and the declared type
    // are a reading of these cards, and whether that reading beats the table.
    const HandType declared = static_cast<HandType>(m.handType);
    // This check comes after the card loop because the wild cards are known only once every id is
    // resolved. For example, two wild cards sent with wildCount 1 fail here.
    if (m.wildCount != wildCards) {
        check.fault = PlayFault::WildRecordMismatch;
        return check;
    }
    const auto reading = rules::ReadingOfClaimedPlay(
        table.type, declared, std::span<const CardValue>(cards.data(), n), m.WildRecords());
    if (!reading) {
        check.fault = PlayFault::NoSuchReading;
        return check;
    }
    const std::span<const std::uint8_t> played = reading->Ranks();
    // A lead, where the table type is None, accepts any valid reading.
    if (table.type != HandType::None &&
        !rules::BeatsTablePlay(declared, played, table.type, table.ranks)) {
        check.fault = PlayFault::DoesNotBeat;
        return check;
    }

    check.play.type = declared;
    check.play.ranks.assign(played.begin(), played.end());
    check.play.cards.reserve(n);
    std::size_t w = 0;
    // w advances once per wild card. Because wildCount equals the wild cards counted, it never
    // passes the records sent.
    for (std::size_t i = 0; i < n; ++i) {
        // A wild card goes on the table with the rank it stands for written in.
        check.play.cards.push_back(rules::IsWild(cards[i]) ? m.wildRecords[w++] : cards[i]);
    }
    return check;
}

protocol::PlayMessage PlayMessageOf(std::uint8_t seatMask, const rules::EncodedPlay& play) {
    protocol::PlayMessage m;
    m.seatMask = seatMask;
    m.action = protocol::PlayAction::Play;
    m.handType = static_cast<std::uint8_t>(play.type);
    m.cardCount = static_cast<std::uint8_t>(play.count);
    m.wildCount = static_cast<std::uint8_t>(play.wildCount);
    for (int i = 0; i < play.count; ++i) {
        m.cardIds[i] = rules::CardIdOf(play.cards[i]);
    }
    for (int w = 0; w < play.wildCount; ++w) {
        m.wildRecords[w] = play.wildRecords[w];
    }
    return m;
}

} // namespace kesto::server
