/*
 * Holds one fixed 272-byte message and reads or writes its fields at byte offsets, in little- or
 * big-endian order. Every accessor first passes its offset and width to Check, which throws
 * MessageRangeError instead of touching bytes outside the array, so a field is either handled
 * whole or not at all. The message types build on OfType to get a zeroed message with its type and
 * seat mask, then set their fields. Their readers parse through these same accessors.
 */
#include "core/protocol/message_buffer.h"

#include <algorithm>
#include <string>

namespace kesto::protocol {

MessageBuffer::MessageBuffer(std::span<const std::uint8_t> raw) {
    // Any other length is rejected before copying, so bytes_ is always filled whole.
    if (raw.size() != kMessageSize) {
        throw MessageRangeError("a message is 272 bytes, got " + std::to_string(raw.size()));
    }
    std::copy(raw.begin(), raw.end(), bytes_.begin());
}

MessageBuffer MessageBuffer::OfType(std::uint8_t type, std::uint8_t seatMask) {
    // The default constructor zero-fills, so every byte not set afterwards is 0; SetSeatMask keeps
    // only the low nibble of seatMask.
    MessageBuffer m;
    m.SetType(type);
    m.SetSeatMask(seatMask);
    return m;
}

void MessageBuffer::Check(std::size_t at, std::size_t width) {
    // Written as width > size - at rather than at + width > size so that a huge at or width cannot
    // wrap around; the first test keeps the subtraction from going below zero. Example: at 268
    // with width 4 passes, while at 270 with width 4 throws because only 2 bytes remain.
    if (at > kMessageSize || width > kMessageSize - at) {
        throw MessageRangeError("message field " + std::to_string(at) + "+" +
                                std::to_string(width) + " lies outside the 272 bytes");
    }
}

std::uint8_t MessageBuffer::U8(std::size_t at) const {
    Check(at, 1);
    return bytes_[at];
}

std::uint16_t MessageBuffer::U16LE(std::size_t at) const {
    Check(at, 2);
    return static_cast<std::uint16_t>(bytes_[at] | (bytes_[at + 1] << 8));
}

std::uint16_t MessageBuffer::U16BE(std::size_t at) const {
    Check(at, 2);
    return static_cast<std::uint16_t>((bytes_[at] << 8) | bytes_[at + 1]);
}

std::uint32_t MessageBuffer::U32LE(std::size_t at) const {
    Check(at, 4);
    std::uint32_t v = 0;
    // Walks from the highest byte down, shifting each earlier one up: bytes 01 02 03 04 give
    // 0x04030201 here and 0x01020304 in U32BE.
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | bytes_[at + i];
    }
    return v;
}

std::uint32_t MessageBuffer::U32BE(std::size_t at) const {
    Check(at, 4);
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        v = (v << 8) | bytes_[at + i];
    }
    return v;
}

std::uint64_t MessageBuffer::U64LE(std::size_t at) const {
    Check(at, 8);
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) {
        v = (v << 8) | bytes_[at + i];
    }
    return v;
}

double MessageBuffer::U64LEAsDouble(std::size_t at) const {
    // A double holds integers exactly only up to 2^53, so a larger counter comes back rounded.
    return static_cast<double>(U64LE(at));
}

double MessageBuffer::SignedAmount(std::size_t at, SignSense sense) const {
    const std::uint8_t sign = U8(at);
    const double magnitude = U64LEAsDouble(at + 1);
    // With ZeroMeansPositive, a sign byte of 0 is positive and any other value is negative; with
    // ZeroMeansNegative, only 0 is negative.
    const bool negative = sense == SignSense::ZeroMeansPositive ? sign != 0 : sign == 0;
    return negative ? -magnitude : magnitude;
}

void MessageBuffer::SetU8(std::size_t at, std::uint8_t v) {
    Check(at, 1);
    bytes_[at] = v;
}

void MessageBuffer::SetU16LE(std::size_t at, std::uint16_t v) {
    Check(at, 2);
    bytes_[at] = static_cast<std::uint8_t>(v);
    bytes_[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void MessageBuffer::SetU16BE(std::size_t at, std::uint16_t v) {
    Check(at, 2);
    bytes_[at] = static_cast<std::uint8_t>(v >> 8);
    bytes_[at + 1] = static_cast<std::uint8_t>(v);
}

void MessageBuffer::SetU32LE(std::size_t at, std::uint32_t v) {
    Check(at, 4);
    for (int i = 0; i < 4; ++i) {
        bytes_[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

void MessageBuffer::SetU32BE(std::size_t at, std::uint32_t v) {
    Check(at, 4);
    for (int i = 0; i < 4; ++i) {
        bytes_[at + i] = static_cast<std::uint8_t>(v >> (8 * (3 - i)));
    }
}

void MessageBuffer::SetU64LE(std::size_t at, std::uint64_t v) {
    Check(at, 8);
    for (int i = 0; i < 8; ++i) {
        bytes_[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

void MessageBuffer::SetSignedAmount(std::size_t at, SignSense sense, bool negative,
                                    std::uint64_t magnitude) {
    // All nine bytes are checked first, so a magnitude outside the message cannot leave a sign
    // byte written on its own.
    Check(at, 9);
    // The byte written is only ever 0 or 1: for example, ZeroMeansNegative with negative true
    // writes 0.
    const bool zeroByte = sense == SignSense::ZeroMeansPositive ? !negative : negative;
    bytes_[at] = zeroByte ? 0 : 1;
    SetU64LE(at + 1, magnitude);
}

std::span<const std::uint8_t> MessageBuffer::Field(std::size_t first, std::size_t last) const {
    // Tested before the width is computed, because last - first + 1 would wrap when last < first.
    // Field(235, 255) gives the 21 bytes 235..255.
    if (last < first) {
        throw MessageRangeError("message field ends before it starts");
    }
    Check(first, last - first + 1);
    return std::span<const std::uint8_t>(bytes_.data() + first, last - first + 1);
}

} // namespace kesto::protocol
