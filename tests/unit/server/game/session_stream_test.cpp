// A session stream keeps its latest kKeptLimit messages: what a reconnection
// asks for comes back in order however far the stream has run past the
// limit, and a rewind takes back exactly the messages after it.

#include "server/game/session_stream.h"

#include <gtest/gtest.h>
#include <vector>

namespace kesto::server {
namespace {

constexpr std::size_t kNumberByte = 100; // two bytes, low first

protocol::MessageBuffer Numbered(std::uint32_t number) {
    protocol::MessageBuffer m;
    m.MutableBytes()[kNumberByte] = static_cast<std::uint8_t>(number & 0xFF);
    m.MutableBytes()[kNumberByte + 1] = static_cast<std::uint8_t>(number >> 8);
    return m;
}

std::vector<std::uint32_t> NumbersOf(const std::vector<protocol::MessageBuffer>& messages) {
    std::vector<std::uint32_t> numbers;
    for (const auto& m : messages) {
        numbers.push_back(m.Bytes()[kNumberByte] | (m.Bytes()[kNumberByte + 1] << 8));
    }
    return numbers;
}

std::vector<std::uint32_t> Range(std::uint32_t first, std::uint32_t last) {
    std::vector<std::uint32_t> numbers;
    for (std::uint32_t n = first; n <= last; ++n) {
        numbers.push_back(n);
    }
    return numbers;
}

TEST(SessionStream, KeepsTheLatestMessagesPastTheLimit) {
    constexpr auto kLimit = static_cast<std::uint32_t>(SessionStream::kKeptLimit);
    SessionStream stream;
    for (std::uint32_t n = 1; n <= kLimit + 10; ++n) {
        ASSERT_EQ(stream.Record(Numbered(n)), n);
    }
    EXPECT_EQ(NumbersOf(*stream.After(kLimit + 7)), Range(kLimit + 8, kLimit + 10));
    EXPECT_EQ(NumbersOf(*stream.After(10)), Range(11, kLimit + 10));
    EXPECT_FALSE(stream.After(9));
    EXPECT_TRUE(stream.After(kLimit + 10)->empty());

    stream.RewindTo(kLimit + 5);
    EXPECT_EQ(stream.Sent(), kLimit + 5);
    EXPECT_EQ(stream.Record(Numbered(7)), kLimit + 6);
    EXPECT_EQ(NumbersOf(*stream.After(kLimit + 3)),
              (std::vector<std::uint32_t>{kLimit + 4, kLimit + 5, 7}));
    EXPECT_EQ(NumbersOf(*stream.After(10)).front(), 11u);
    EXPECT_FALSE(stream.After(5));
}

} // namespace
} // namespace kesto::server
