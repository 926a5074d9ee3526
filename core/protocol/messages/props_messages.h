#pragma once
// Messages of the props plug-in: types 44, 45 and 46 from the server (46
// also means the plug-in's score information is ready), type 45 and others
// produced by the plug-in for the server, and any type the client does not
// know. Their bodies belong to the plug-in; the client hands them over whole.
// The one field the client reads itself:
//   8..9     type 45 from the plug-in: a 16-bit big-endian value whose
//            quotient by 8 names its kind; kinds 129 and 386 can be held back
//            between the end of a hand and the next deal

#include "core/protocol/message_buffer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kesto::protocol {

inline constexpr std::uint16_t kPropsHeldKindA = 129;
inline constexpr std::uint16_t kPropsHeldKindB = 386;

// The quotient of bytes 8..9 by 8 (of any message; only type 45 uses it).
std::uint16_t PropsMessageKind(const MessageBuffer& message);

// A plug-in message of the given type with bytes 8..9 set to kind x 8.
MessageBuffer BuildPropsMessage(std::uint8_t type, std::uint8_t seatMask, std::uint16_t kind);

// The messages kesto-server and its sample plug-in exchange. Every one is a
// plain props message: byte 6 the seat mask, bytes 8..9 the kind x 8. Bytes
// 260..261 stay free for the session token the server writes.
//
// Plug-in to server, type 45:
//   kind 1   hello: the plug-in is loaded for this seat
//   kind 2   list my items
//   16..47   (both kinds) the plug-in's account name, GBK, 0-padded; the
//            server answers only when it is the connection's own account
// Server to plug-in, type 44, kind 2: the items of the account
//   10       number of items (at most kPropsMaxItems)
//   16 + 24i item i: 20 bytes name (GBK, 0-padded), then its count,
//            32-bit big-endian
// Server to plug-in, type 46, kind 3: the treasure-box outcome of the hand
// that is ending, sent right before its end of hand (type 9)
//   10       1: a treasure-box round for this seat, 0: no round
//   11..14   the table's hand number, 32-bit big-endian
//   16..23   prize coins, 64-bit little-endian (0 without a round)
//   24..43   prize item name, GBK, 0-padded (empty: no item)
//   44..51   the account's coins after the prize, 64-bit little-endian
inline constexpr std::uint16_t kPropsKindHello = 1;
inline constexpr std::uint16_t kPropsKindListItems = 2;
inline constexpr std::uint16_t kPropsKindBoxOutcome = 3;
inline constexpr std::size_t kPropsMaxItems = 8;
inline constexpr std::size_t kPropsAccountBytes = 32;
inline constexpr std::size_t kPropsItemNameBytes = 20;

struct PropsItem {
    std::string name; // UTF-8
    std::uint32_t count = 0;
    bool operator==(const PropsItem&) const = default;
};

struct PropsBoxOutcome {
    bool round = false;
    std::uint32_t handNumber = 0;
    std::uint64_t prizeCoins = 0;
    std::string prizeItem; // UTF-8, empty: none
    std::uint64_t coinsAfter = 0;
};

MessageBuffer BuildPropsRequest(std::uint16_t kind, std::uint8_t seatMask,
                                const std::string& account);
// The account name of a type-45 request (UTF-8).
std::string ReadPropsRequestAccount(const MessageBuffer& message);

MessageBuffer BuildPropsItemList(std::uint8_t seatMask, const std::vector<PropsItem>& items);
// Empty when the message is not a type-44 item list or its count is too large.
std::optional<std::vector<PropsItem>> ReadPropsItemList(const MessageBuffer& message);

MessageBuffer BuildPropsBoxOutcome(std::uint8_t seatMask, const PropsBoxOutcome& outcome);
// Empty when the message is not a type-46 outcome.
std::optional<PropsBoxOutcome> ReadPropsBoxOutcome(const MessageBuffer& message);

// Props relays: plug-in news carried by the chat type (19), bytes 236..239
// the chat kind (big-endian), byte 6 the seat the news is about, written by
// the server. They go to the other seats of the table.
// Kind 272, the server's own: a seat's treasure-box prize, sent to the
// other seats right before the end of hand
//   16..23   prize coins, 64-bit little-endian
//   24..43   prize item name, GBK, 0-padded (empty: no item)
// Kind 260, from a plug-in: its player shows an item; the server relays it
// only while the account holds that item, rebuilt from the name alone
//   16..35   item name, GBK, 0-padded, not empty
struct PropsPrizeNews {
    std::uint64_t prizeCoins = 0;
    std::string prizeItem; // UTF-8, empty: none
};

MessageBuffer BuildPropsPrizeNews(std::uint8_t winnerSeatMask, const PropsPrizeNews& news);
// Empty when the message is not a kind-272 relay.
std::optional<PropsPrizeNews> ReadPropsPrizeNews(const MessageBuffer& message);

MessageBuffer BuildPropsItemShow(std::uint8_t seatMask, const std::string& item);
// The item name; empty when the message is not a kind-260 relay or names no
// item.
std::optional<std::string> ReadPropsItemShow(const MessageBuffer& message);

} // namespace kesto::protocol
