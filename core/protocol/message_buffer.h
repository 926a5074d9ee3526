#pragma once
// The 272-byte message of both directions. Every read and write is checked
// against the message's bounds: a field outside it is a MessageRangeError,
// never a silent zero and never undefined behaviour.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace kesto::protocol {

inline constexpr std::size_t kMessageSize = 272;

struct MessageRangeError : std::out_of_range {
    using std::out_of_range::out_of_range;
};

// A message whose fields are in range but whose content cannot be read: a
// count larger than its field has room for, a value its layout forbids.
struct MessageFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// How the sign byte of a signed amount is read; it differs per message type.
enum class SignSense {
    ZeroMeansPositive, // coin changes (types 91, 92)
    ZeroMeansNegative, // settlement (type 9)
};

class MessageBuffer {
public:
    // Header fields every message shares.
    static constexpr std::size_t kTypeByte = 3;
    static constexpr std::size_t kSeatMaskByte = 6;
    static constexpr std::size_t kSessionTokenByte = 260; // two bytes, 260..261

    MessageBuffer() { bytes_.fill(0); }
    explicit MessageBuffer(std::span<const std::uint8_t> raw); // exactly 272 bytes

    static MessageBuffer OfType(std::uint8_t type, std::uint8_t seatMask = 0);

    std::uint8_t Type() const { return bytes_[kTypeByte]; }
    void SetType(std::uint8_t type) { bytes_[kTypeByte] = type; }
    // Low nibble of byte 6; the high nibble is not part of the mask.
    std::uint8_t SeatMask() const { return bytes_[kSeatMaskByte] & 0x0F; }
    void SetSeatMask(std::uint8_t mask) { bytes_[kSeatMaskByte] = mask & 0x0F; }

    std::uint8_t U8(std::size_t at) const;
    std::uint16_t U16LE(std::size_t at) const;
    std::uint16_t U16BE(std::size_t at) const;
    std::uint32_t U32LE(std::size_t at) const;
    std::uint32_t U32BE(std::size_t at) const;
    std::uint64_t U64LE(std::size_t at) const;
    // An unsigned 64-bit little-endian counter, held as a double as the
    // client keeps coins and counters.
    double U64LEAsDouble(std::size_t at) const;
    // A sign byte at `at`, then a 64-bit little-endian magnitude at at+1.
    double SignedAmount(std::size_t at, SignSense sense) const;

    void SetU8(std::size_t at, std::uint8_t v);
    void SetU16LE(std::size_t at, std::uint16_t v);
    void SetU16BE(std::size_t at, std::uint16_t v);
    void SetU32LE(std::size_t at, std::uint32_t v);
    void SetU32BE(std::size_t at, std::uint32_t v);
    void SetU64LE(std::size_t at, std::uint64_t v);
    void SetSignedAmount(std::size_t at, SignSense sense, bool negative, std::uint64_t magnitude);

    // Bytes first..last inclusive, checked.
    std::span<const std::uint8_t> Field(std::size_t first, std::size_t last) const;

    const std::array<std::uint8_t, kMessageSize>& Bytes() const { return bytes_; }
    std::array<std::uint8_t, kMessageSize>& MutableBytes() { return bytes_; }
    const std::uint8_t* data() const { return bytes_.data(); }

    bool operator==(const MessageBuffer&) const = default;

private:
    static void Check(std::size_t at, std::size_t width);
    std::array<std::uint8_t, kMessageSize> bytes_;
};

} // namespace kesto::protocol
