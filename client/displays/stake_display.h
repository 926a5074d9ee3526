#pragma once
// The stake of the hand on the table: the base stake plate `imgDifen` with
// its label `lblDifen_o`, the multiplier plate `imgBeishu_o` with its label
// `lblBeishu`, and the stamp `imgStamp` that every doubling (a word of the
// bidding, a bomb) puts beside them. The only code that writes them.

#include <QString>
#include <cstdint>

namespace kesto::view {
struct TableView;
}

namespace kesto::displays {

class StakeDisplay {
public:
    // What doubled the stake: the stamps differ, red for a word of the
    // bidding, gold for a bomb.
    enum class Cause { Bid, Bomb };

    explicit StakeDisplay(view::TableView& view) : view_(view) {}

    // The multiplier 2^doublings, as the settlement lines multiply it.
    static std::uint64_t MultiplierOf(int doublings);

    // The hand begins: the base stake (hidden while none is known) and the
    // multiplier at 1.
    void ShowHandStart(std::uint32_t baseStake);
    // The stake doubled: the new multiplier and the stamp of its cause.
    void ShowDoubling(int doublings, Cause cause);
    void HideStamp();
    // Between hands nothing is at stake.
    void Hide();

    QString BaseStakeText() const;
    QString MultiplierText() const;
    bool Showing() const;
    // The catalogue id of the stamp in sight, 0 when none shows.
    int StampShown() const;

private:
    view::TableView& view_;
};

} // namespace kesto::displays
