#pragma once
// The bidding of one hand: a call stage, then grabs, then kicks.
//
// - Call: from the first seat on, each seat in turn may call; the first call
//   makes its seat the banker with the call doubling. When nobody calls, the
//   first seat becomes banker without it.
// - Grab: the three seats after the banker, in turn, may each grab once; a
//   grab takes the banker's place and doubles.
// - Kick: every seat that is not the banker and did not grab, in turn after
//   the banker, may kick: a doubling against the banker.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kesto::server {

enum class BidKind : std::uint8_t { Call = 1, Grab = 2, Kick = 3 };

struct BidOffer {
    int seat = 0;
    BidKind kind = BidKind::Call;
};

class Bidding {
public:
    explicit Bidding(int firstSeat);

    // The seat asked now and the word it is offered; empty when finished.
    std::optional<BidOffer> Current() const;
    // The current seat's answer. Returns the offer it answered.
    BidOffer Answer(bool bid);
    bool Finished() const { return queue_.empty(); }

    int Banker() const { return banker_; }
    bool Called() const { return called_; }
    // Per seat: 1 it grabbed, 2 it kicked, 0 neither (the settlement codes).
    const std::array<std::uint8_t, 4>& DoublingCodes() const { return codes_; }
    // Call, grabs and kicks: each one doubles the stake.
    int Doublings() const;

private:
    void QueueGrabs();
    void QueueKicks();

    int firstSeat_;
    int banker_;
    bool called_ = false;
    std::array<std::uint8_t, 4> codes_{};
    std::vector<BidOffer> queue_; // offers still to make, next at the back
};

} // namespace kesto::server
