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

namespace kesto::protocol {

inline constexpr std::uint16_t kPropsHeldKindA = 129;
inline constexpr std::uint16_t kPropsHeldKindB = 386;

// The quotient of bytes 8..9 by 8 (of any message; only type 45 uses it).
std::uint16_t PropsMessageKind(const MessageBuffer& message);

// A plug-in message of the given type with bytes 8..9 set to kind x 8.
MessageBuffer BuildPropsMessage(std::uint8_t type, std::uint8_t seatMask, std::uint16_t kind);

} // namespace kesto::protocol
