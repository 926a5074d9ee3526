#pragma once

#include <functional>
#include <vector>

namespace kesto::view {

struct TableView;

// The two animations. They run synchronously and let window events run
// between steps through the yield callback: yield(ms) returns after about ms
// milliseconds with events processed (tests pass a callback that returns at
// once, so flights run in their exact number of steps without real time).
class DealAnimation {
public:
    DealAnimation(TableView& view, std::function<void(int ms)> yield,
                  std::function<void(const char* effect)> playEffect);
    // One step of the deal: kind 0 first, 2 middle, 1 last: deck shown (kind
    // 0), sys010 played, the four flights of imgCardMove at 75 px per 20 ms
    // step (unscaled), stack pictures by kind, deck hidden (kind 1), stacks
    // shown in front. `stillDealing` is asked after every yield: when it
    // returns false the step stops at once (the player is leaving) with the
    // flying card hidden; the caller then hides the stacks.
    void DealStep(int kind, const std::function<bool()>& stillDealing);
    void HideStacks();
    // The banker's stack picture for position p (1..3): 583/585/587 at scale
    // 1, else 584/586/588, shown.
    void ShowBankerStack(int position);
    // Slides the pictures of the local play (image indices of cardImage0, in
    // order; the caller placed each 24 s below its row line) up-left into the
    // row, in a ripple from the first card to the last.
    void SlideOwnPlay(const std::vector<int>& pictures, int rowLineY);
    int FlightStepsOfLastDealStep() const; // for tests

private:
    bool Fly(int flight, const std::function<bool()>& stillDealing);
    void ShowStackPicture(int stack, int id);

    TableView& view_;
    std::function<void(int)> yield_;
    std::function<void(const char*)> playEffect_;
    int flightSteps_ = 0;
};

} // namespace kesto::view
