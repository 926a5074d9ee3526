#pragma once
// The treasure-box round a props plug-in starts before a hand's settlement:
// five closed boxes per opening player, a five-second choice countdown, the
// chosen box's flight to the middle, the coin wins counted up in LbProp, the
// prizes' flights to the winners, and then the settlement of the saved
// end-of-hand message. The host owns the box images and TimerProp and routes
// the tick, TimerProp's events and the boxes' clicks here.

#include "client/props/treasure_box_rules.h"

#include <QString>
#include <functional>
#include <vector>

namespace kesto::session {
struct ClientContext;
}
namespace kesto::net {
class PeriodicTimer;
}
namespace kesto::view {
class ImageElement;
}

namespace kesto::props {

class TreasureBoxes {
public:
    // boxImages: ImgProp(0..n-1), made by the host when the plug-in loads.
    // callPlugin: the plug-in calls "ShowGif" (which, on) and "InitShowNext"
    // (a unused, newHand). afterSettlement: what the host does after every
    // settlement (the plug-in hears of it, a table closed meanwhile shuts it
    // down); without it the round tells the plug-in itself ("InitShowNext").
    TreasureBoxes(session::ClientContext& ctx,
                  std::function<std::vector<view::ImageElement*>&()> boxImages,
                  std::function<void(const char* call, int a, bool b)> callPlugin,
                  net::PeriodicTimer& timerProp, std::function<void()> afterSettlement = {});

    // The score information arrived: the round starts, or the hand is
    // settled at once when no position takes part.
    void StartTreasureBoxes();
    // One tick of the 50 ms tick while round.boxCountdownRunning.
    void CountdownStep();
    // One TimerProp event while round.tallyRunning. TimerProp is stopped
    // here and started again while the count-up goes on.
    void TallyStep();
    // A click on box image `index`.
    void OnBoxClicked(int index);

private:
    void OpenBoxes(int choice);
    void FlyBox(int box);
    void FlyPrize(int box, int position);
    // Moves the element in kFlightMoves steps, letting events run between
    // them; false when the element went away meanwhile.
    bool MoveInSteps(int x0, int y0, int x1, int y1, view::ImageElement* element);
    void Tally(int step);
    void ShowCountdownCaption(std::string_view text, int seconds);
    void SetLabelCaption(const std::string& text);
    void PlaceBox(int box, bool enabled);
    void PublishFinalLines(const std::vector<std::string>& lines, const std::string& caption);
    void RunSettlement();
    void Call(const char* call, int a, bool b);
    view::ImageElement* Box(int index);
    int GroupOf(int box) const { return box / kBoxesPerGroup; }
    double Random() const;
    TallyInput Input() const;
    int AreaWidth() const;
    int AreaHeight() const;

    session::ClientContext& ctx_;
    std::function<std::vector<view::ImageElement*>&()> boxImages_;
    std::function<void(const char*, int, bool)> callPlugin_;
    net::PeriodicTimer& timerProp_;
    std::function<void()> afterSettlement_;
};

} // namespace kesto::props
