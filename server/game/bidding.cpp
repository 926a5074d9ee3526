/*
 * Runs one hand's bidding as a stack of offers taken from the back. The constructor pushes the
 * four call offers, and each Answer pops one and may clear the stack or push the next stage.
 * codes_ and called_ then give the doublings.
 */
#include "server/game/bidding.h"

#include <algorithm>
#include <stdexcept>

namespace kesto::server {

// The & 3 keeps seats in 0..3; firstSeat 5 becomes seat 1.
Bidding::Bidding(int firstSeat) : firstSeat_(firstSeat & 3), banker_(firstSeat & 3) {
    for (int i = 3; i >= 0; --i) {
        // Pushed in reverse so the first seat is at the back: firstSeat 2 pushes 1, 0, 3, 2, and
        // the seats are asked 2, 3, 0, 1.
        queue_.push_back({(firstSeat_ + i) & 3, BidKind::Call});
    }
}

std::optional<BidOffer> Bidding::Current() const {
    if (queue_.empty()) {
        return std::nullopt;
    }
    return queue_.back();
}

BidOffer Bidding::Answer(bool bid) {
    if (queue_.empty()) {
        throw std::logic_error("bidding already finished");
    }
    const BidOffer offer = queue_.back();
    queue_.pop_back();
    switch (offer.kind) {
    case BidKind::Call:
        if (bid) {
            banker_ = offer.seat;
            called_ = true;
            // The first call ends the call stage; the calls still waiting are dropped.
            queue_.clear();
            QueueGrabs();
        } else if (queue_.empty()) {
            banker_ = firstSeat_; // nobody called
            QueueGrabs();
        }
        break;
    case BidKind::Grab:
        if (bid) {
            banker_ = offer.seat;
            codes_[offer.seat] = 1;
        }
        // Kicks are queued from the final banker after the last grab. Grabbers keep code 1 and are
        // skipped, but a caller who lost the banker's place to a grab has code 0 and is offered a
        // kick.
        if (queue_.empty()) {
            QueueKicks();
        }
        break;
    case BidKind::Kick:
        if (bid) {
            codes_[offer.seat] = 2;
        }
        break;
    }
    return offer;
}

void Bidding::QueueGrabs() {
    for (int i = 3; i >= 1; --i) {
        queue_.push_back({(banker_ + i) & 3, BidKind::Grab});
    }
}

void Bidding::QueueKicks() {
    for (int i = 3; i >= 1; --i) {
        const int seat = (banker_ + i) & 3;
        if (codes_[seat] == 0) {
            queue_.push_back({seat, BidKind::Kick});
        }
    }
}

int Bidding::Doublings() const {
    // For example, a call, one grab and one kick give 3.
    int n = called_ ? 1 : 0;
    for (auto code : codes_) {
        n += code != 0 ? 1 : 0;
    }
    return n;
}

} // namespace kesto::server
