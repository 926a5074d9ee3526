/*
 * Plays one seat of a table from the messages it receives. OnMessage reads each message's type,
 * updates the stored hand, seat and counters, and returns what to send back; Play chooses a lead
 * or an answer when a play result names this seat next. The last play of the current trick lives
 * in tableType_ and tableRanks_: each play result writes them, a deal or a new trick clears them,
 * and both the check of later results and Play read them. Rule breaks found in received messages
 * go into faults and do not stop the player.
 */
#include "tests/unit/server/game/test_player.h"

#include "core/protocol/message_types.h"
#include "core/protocol/messages/bidding_messages.h"
#include "core/protocol/messages/deal_message.h"
#include "core/protocol/messages/login_message.h"
#include "core/protocol/messages/play_message.h"
#include "core/protocol/messages/play_result.h"
#include "core/protocol/messages/player_info.h"
#include "core/protocol/messages/session_messages.h"
#include "core/rules/classify.h"
#include "core/rules/compare.h"
#include "core/rules/hints.h"
#include "core/rules/play.h"

#include <algorithm>
#include <array>

namespace kesto::server::testing {

using protocol::MessageBuffer;
using rules::CardValue;
using rules::HandType;

std::vector<MessageBuffer> TestPlayer::OnMessage(const MessageBuffer& m) {
    std::vector<MessageBuffer> out;
    typesReceived.push_back(m.Type());
    // Every other message type carries the token little-endian in bytes 260 and 261, so bytes 0x34
    // and 0x12 give 0x1234. A reconnection reply leaves the stored token unchanged.
    if (m.Type() != protocol::kTypeReconnectionReply) {
        sessionToken = static_cast<std::uint16_t>(m.U8(260) | (m.U8(261) << 8));
    }
    switch (m.Type()) {
    case protocol::kTypeLogin:
        loginResult = protocol::ReadLoginReply(m).result;
        break;
    case protocol::kTypeReconnectionReply:
        reconnectResult = protocol::ReadReconnectionReply(m).result;
        break;
    case protocol::kTypePlayerInfo: {
        const auto info = protocol::ReadPlayerInfo(m);
        // A mask of 0 means no seat yet, so only the first player information sets it.
        if (seatMask == 0) {
            seatMask = info.LocalSeatMask();
            if (info.describedSeatMask != seatMask) {
                faults.push_back("first player information does not describe the newcomer");
            }
        }
        // This sends ready only before the first deal. A deal clears readySent_ but sets inHand,
        // and a hand end sends its own ready and sets readySent_ again.
        if (!readySent_ && !inHand) {
            readySent_ = true;
            out.push_back(protocol::BuildReadyMessage(seatMask));
        }
        break;
    }
    case protocol::kTypeDeal: {
        const auto deal = protocol::ReadDeal(m);
        if (deal.seatMask != seatMask) {
            faults.push_back("deal for another seat");
        }
        hand.assign(deal.cards.cards().begin(), deal.cards.cards().end());
        dealToken = deal.dealToken;
        wildRank_ = rules::RankOf(deal.wildReference);
        tableType_ = HandType::None;
        tableRanks_.clear();
        inHand = true;
        readySent_ = false;
        break;
    }
    case protocol::kTypeBidState: {
        const auto state = protocol::ReadBidState(m);
        // Only an open bidding that names this seat next is answered, always with the answer fixed
        // at construction.
        if (!state.BiddingOver() && state.NextBidderMask() == seatMask) {
            out.push_back(protocol::BuildBid({seatMask, bidsWhenAsked_}));
        }
        break;
    }
    case protocol::kTypeBanker: {
        const auto banker = protocol::ReadBanker(m);
        if (banker.BankerMask() == seatMask) {
            hand.push_back(banker.bottomCards[0]);
            hand.push_back(banker.bottomCards[1]);
        }
        break;
    }
    case protocol::kTypePlayResult: {
        const auto r = protocol::ReadPlayResult(m);
        // The table is cleared before the check, so the first play of a new trick is judged as a
        // lead.
        if (r.newTrick) {
            tableType_ = HandType::None;
            tableRanks_.clear();
        }
        if (!r.IsPass()) {
            // The cards must be a reading of their type that beats the table.
            std::vector<CardValue> dealt;
            std::vector<CardValue> records;
            std::vector<std::uint8_t> ranks;
            // A wild goes into records as received and into dealt with bits 4 to 7 cleared. Its
            // rank is the one it stands for, while a natural card keeps its own rank.
            for (CardValue c : r.played.cards()) {
                if (rules::IsWild(c)) {
                    records.push_back(c);
                    dealt.push_back(c & 0xFFFFFF0Fu);
                    ranks.push_back(rules::StandsForOf(c));
                } else {
                    dealt.push_back(c);
                    ranks.push_back(rules::RankOf(c));
                }
            }
            const auto type = static_cast<HandType>(r.handType);
            const auto reading = rules::ReadingOfClaimedPlay(tableType_, type, dealt, records);
            // On a lead the beat test is skipped, since there is nothing to beat.
            if (!reading) {
                faults.push_back("a play result that is no reading of its type");
            } else if (tableType_ != HandType::None &&
                       !rules::BeatsTablePlay(type, reading->Ranks(), tableType_, tableRanks_)) {
                faults.push_back("a play result that does not beat the table");
            }
            // The table is taken over even after a fault, so later plays are judged against what
            // was shown.
            tableType_ = type;
            tableRanks_ = ranks;
            // Only the low four bits name the acting seat. Cards are removed by card id, so a wild
            // is matched through its cleared form.
            if ((r.actingSeatMask & 0x0F) == seatMask) {
                for (CardValue c : dealt) {
                    std::erase_if(hand, [c](CardValue h) {
                        return rules::CardIdOf(h) == rules::CardIdOf(c);
                    });
                }
            }
        }
        if (r.nextSeatByte == seatMask && !hand.empty()) {
            out = Play();
        }
        break;
    }
    case protocol::kTypeHandEnd:
        // Ready is sent here and marked as sent, so a player information arriving before the next
        // deal sends no second ready.
        ++handsEnded;
        inHand = false;
        hand.clear();
        readySent_ = true;
        out.push_back(protocol::BuildReadyMessage(seatMask));
        break;
    case protocol::kTypeTableClosed:
        tableClosed = true;
        break;
    default:
        break;
    }
    return out;
}

std::vector<MessageBuffer> TestPlayer::Play() {
    // As the hint button would: the first hint the table accepts; on a lead the
    // lowest single; nothing that beats: pass.
    std::vector<rules::Hint> candidates;
    // The comparison is strict, so among equal ranks the first card in the hand is led. The hand
    // is not empty here because OnMessage calls Play only while cards remain.
    if (tableType_ == HandType::None) {
        const CardValue* low = &hand[0];
        for (const CardValue& c : hand) {
            if (rules::RankOrderIndex(rules::RankOf(c)) <
                rules::RankOrderIndex(rules::RankOf(*low))) {
                low = &c;
            }
        }
        rules::Reading single{};
        single.type = HandType::Single;
        single.count = 1;
        single.ranks[0] = rules::RankOf(*low);
        const auto encoded = rules::EncodeReading(single, std::span<const CardValue>(low, 1));
        ++playsMade;
        return {rules::BuildPlayMessageFor(seatMask, *encoded)};
    }
    const auto hints = rules::ComputeHints(tableType_, tableRanks_, hand, wildRank_);
    for (const rules::Hint& h : hints.Valid()) {
        // Raise the leftmost card of each rank, naturals first in the selection.
        std::array<bool, 32> raised{};
        bool complete = true;
        // A repeated rank skips cards already raised, so a pair 8,8 raises two different 8s. Only
        // the first 32 cards can be raised, and a rank with no card left drops the hint.
        for (std::uint8_t rank : h.Ranks()) {
            bool found = false;
            for (std::size_t i = 0; i < hand.size() && i < raised.size() && !found; ++i) {
                if (!raised[i] && rules::RankOf(hand[i]) == rank) {
                    raised[i] = true;
                    found = true;
                }
            }
            complete = complete && found;
        }
        if (!complete) {
            continue;
        }
        const auto selection = rules::SelectionFromHand(hand, raised);
        const auto readings = rules::ClassifySelection(tableType_, selection.Cards());
        if (readings.result == 0) {
            continue;
        }
        const rules::Reading& r = readings.entries[0];
        if (!rules::BeatsTablePlay(r.type, r.Ranks(), tableType_, tableRanks_)) {
            continue;
        }
        if (auto encoded = rules::EncodeReading(r, selection.Cards())) {
            ++playsMade;
            return {rules::BuildPlayMessageFor(seatMask, *encoded)};
        }
    }
    ++passesMade;
    return {protocol::BuildPassMessage(seatMask)};
}

} // namespace kesto::server::testing
