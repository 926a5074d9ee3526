#include "server/game/play_check.h"

#include "core/rules/classify.h"
#include "core/rules/compare.h"

#include <algorithm>
#include <array>

namespace kesto::server {
namespace {

const CardValue* FindById(std::span<const CardValue> hand, std::uint8_t id) {
    for (const CardValue& c : hand) {
        if (rules::CardIdOf(c) == id) {
            return &c;
        }
    }
    return nullptr;
}

bool SameSortedRanks(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    if (a.size() != b.size()) {
        return false;
    }
    std::array<std::uint8_t, rules::kMaxPlayCards> x{}, y{};
    std::copy(a.begin(), a.end(), x.begin());
    std::copy(b.begin(), b.end(), y.begin());
    std::sort(x.begin(), x.begin() + a.size());
    std::sort(y.begin(), y.begin() + b.size());
    return std::equal(x.begin(), x.begin() + a.size(), y.begin());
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

    // One record per wild card of the play: same card, a substitute that is a rank.
    if (m.wildCount != wildCards) {
        check.fault = PlayFault::WildRecordMismatch;
        return check;
    }
    std::array<std::uint8_t, rules::kMaxPlayCards> ranks{};
    std::array<bool, rules::kMaxPlayCards> recordUsed{};
    for (std::size_t i = 0; i < n; ++i) {
        if (!rules::IsWild(cards[i])) {
            ranks[i] = rules::RankOf(cards[i]);
            continue;
        }
        bool matched = false;
        for (std::size_t w = 0; w < m.wildCount && !matched; ++w) {
            const std::uint32_t record = m.wildRecords[w];
            if (recordUsed[w] || rules::CardIdOf(record) != rules::CardIdOf(cards[i])) {
                continue;
            }
            const std::uint8_t standsFor = rules::StandsForOf(record);
            if ((record & 0xFFFFFF0Fu) != cards[i] || standsFor < rules::kRankLowest) {
                break; // a record for this card, but not a faithful one
            }
            recordUsed[w] = true;
            ranks[i] = standsFor;
            matched = true;
        }
        if (!matched) {
            check.fault = PlayFault::WildRecordMismatch;
            return check;
        }
    }

    // The rules library's readings of these cards, natural cards first.
    std::array<CardValue, rules::kMaxPlayCards> selection{};
    std::size_t k = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!rules::IsWild(cards[i])) {
            selection[k++] = cards[i];
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (rules::IsWild(cards[i])) {
            selection[k++] = cards[i];
        }
    }
    const HandType declared = static_cast<HandType>(m.handType);
    const rules::Readings readings =
        rules::ClassifySelection(table.type, std::span<const CardValue>(selection.data(), n));
    const std::span<const std::uint8_t> played(ranks.data(), n);
    bool isReading = false;
    if (readings.result != 0) {
        for (const rules::Reading& r : readings.Valid()) {
            if (r.type == declared && SameSortedRanks(r.Ranks(), played)) {
                isReading = true;
                break;
            }
        }
    }
    if (!isReading) {
        check.fault = PlayFault::NoSuchReading;
        return check;
    }
    if (table.type != HandType::None &&
        !rules::BeatsTablePlay(declared, played, table.type, table.ranks)) {
        check.fault = PlayFault::DoesNotBeat;
        return check;
    }

    check.play.type = declared;
    check.play.ranks.assign(ranks.begin(), ranks.begin() + n);
    check.play.cards.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        check.play.cards.push_back(rules::IsWild(cards[i])
                                       ? rules::WithSubstitute(cards[i], ranks[i])
                                       : cards[i]);
    }
    return check;
}

protocol::PlayMessage EncodeReading(std::uint8_t seatMask, const rules::Reading& reading,
                                    std::span<const CardValue> cards) {
    protocol::PlayMessage m;
    m.seatMask = seatMask;
    m.action = protocol::PlayAction::Play;
    m.handType = static_cast<std::uint8_t>(reading.type);
    m.cardCount = reading.count;
    std::array<bool, rules::kMaxPlayCards> used{};
    for (std::size_t i = 0; i < reading.count && i < cards.size(); ++i) {
        const std::uint8_t want = reading.ranks[i];
        std::size_t pick = cards.size();
        // A card of the wanted rank (natural first), else the next unused wild card.
        for (int pass = 0; pass < 3 && pick == cards.size(); ++pass) {
            for (std::size_t c = 0; c < cards.size() && c < used.size(); ++c) {
                if (used[c]) {
                    continue;
                }
                const bool wild = rules::IsWild(cards[c]);
                const bool fits = pass == 0   ? (!wild && rules::RankOf(cards[c]) == want)
                                  : pass == 1 ? (wild && rules::RankOf(cards[c]) == want)
                                              : wild;
                if (fits) {
                    pick = c;
                    break;
                }
            }
        }
        if (pick == cards.size()) {
            break;
        }
        used[pick] = true;
        m.cardIds[i] = rules::CardIdOf(cards[pick]);
        if (rules::IsWild(cards[pick])) {
            m.wildRecords[m.wildCount++] = rules::WithSubstitute(cards[pick], want);
        }
    }
    return m;
}

} // namespace kesto::server
