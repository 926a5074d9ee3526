// Every message reader over any 272 bytes (with its type byte set): a reader
// either returns or throws MessageFormatError for a count that does not fit;
// a field outside the message (MessageRangeError) or anything else is a bug.
// Where a builder exists, what was read builds and reads back the same.
#include "core/protocol/message_types.h"
#include "core/protocol/messages/bidding_messages.h"
#include "core/protocol/messages/chat_message.h"
#include "core/protocol/messages/coin_change.h"
#include "core/protocol/messages/deal_message.h"
#include "core/protocol/messages/login_message.h"
#include "core/protocol/messages/play_result.h"
#include "core/protocol/messages/player_info.h"
#include "core/protocol/messages/props_messages.h"
#include "core/protocol/messages/ready_state.h"
#include "core/protocol/messages/session_messages.h"
#include "core/protocol/session_token.h"

#include <cstdint>
#include <cstdlib>

using namespace kesto::protocol;

namespace {

// The buffer is taken by value, so SetType changes only this copy and each reader sees the fuzzed
// bytes with just its own type byte set. Only MessageFormatError is caught; any other exception,
// MessageRangeError included, leaves the fuzzer and counts as a crash.
template <typename Read> void Try(MessageBuffer m, std::uint8_t type, Read read) {
    m.SetType(type);
    try {
        read(m);
    } catch (const MessageFormatError&) {
    }
}

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

} // namespace

// At most kMessageSize input bytes are copied; longer input is ignored, and a shorter one leaves
// the rest of the buffer as MessageBuffer starts it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MessageBuffer m;
    for (std::size_t i = 0; i < size && i < kMessageSize; ++i) {
        m.SetU8(i, data[i]);
    }
    SessionToken token;
    NoteReceivedSessionToken(m, token);
    (void)PropsMessageKind(m);
    (void)IsPropsRelay(m);

    Try(m, kTypeDeal, [](const MessageBuffer& x) {
        const DealMessage deal = ReadDeal(x);
        // Only deals of at most kMaxDealCardsClearOfBottom cards are rebuilt; larger ones are only
        // read.
        if (deal.cards.size() <= kMaxDealCardsClearOfBottom) {
            const DealMessage back = ReadDeal(BuildDeal(deal));
            // Only the cards, wild reference and deal token must survive the round trip; other
            // fields are not compared.
            Check(back.cards == deal.cards && back.wildReference == deal.wildReference &&
                  back.dealToken == deal.dealToken);
        }
    });
    Try(m, kTypeBidState, [](const MessageBuffer& x) {
        const BidStateMessage s = ReadBidState(x);
        const BidStateMessage back = ReadBidState(BuildBidState(s));
        // Only the next-bidder byte and bid kind are compared after rebuilding.
        Check(back.nextBidderByte == s.nextBidderByte && back.bidKind == s.bidKind);
    });
    Try(m, kTypeBid, [](const MessageBuffer& x) { ReadBid(x); });
    Try(m, kTypeBanker, [](const MessageBuffer& x) { ReadBanker(x); });
    Try(m, kTypePlayResult, [](const MessageBuffer& x) {
        const PlayResultMessage r = ReadPlayResult(x);
        // As with deals, only results with at most kMaxReceivedCardsClearOfTurn received cards go
        // through BuildPlayResult.
        if (r.received.size() <= kMaxReceivedCardsClearOfTurn) {
            const PlayResultMessage back = ReadPlayResult(BuildPlayResult(r));
            Check(back.played == r.played && back.received == r.received &&
                  back.TurnSeconds() == r.TurnSeconds());
        }
    });
    // Both readers share one try, so if the first throws MessageFormatError the second is skipped
    // for this input; the same holds for the login and chat pairs below.
    Try(m, kTypeTableStatus, [](const MessageBuffer& x) {
        ReadTableStatus(x);
        ReadTableRequest(x);
    });
    Try(m, kTypeLogin, [](const MessageBuffer& x) {
        ReadLoginReply(x);
        ReadLoginRequest(x);
    });
    Try(m, kTypeReconnection, [](const MessageBuffer& x) { ReadLoginRequest(x); });
    Try(m, kTypeChat, [](const MessageBuffer& x) {
        ReadChatMessage(x);
        (void)DialectIdText(ReadDialectAnnouncement(x));
    });
    Try(m, kTypePlayerInfo, [](const MessageBuffer& x) { ReadPlayerInfo(x); });
    Try(m, kTypeDeparture, [](const MessageBuffer& x) { ReadDeparture(x); });
    Try(m, kTypeTableClosed, [](const MessageBuffer& x) { ReadTableClosed(x); });
    Try(m, kTypeReadyState, [](const MessageBuffer& x) { ReadReadyState(x); });
    Try(m, kTypeReconnectionReply, [](const MessageBuffer& x) { ReadReconnectionReply(x); });
    // One coin-change reader runs under both the own-coins and other-coins type bytes.
    Try(m, kTypeOwnCoins, [](const MessageBuffer& x) { ReadCoinChange(x); });
    Try(m, kTypeOtherCoins, [](const MessageBuffer& x) { ReadCoinChange(x); });
    return 0;
}
