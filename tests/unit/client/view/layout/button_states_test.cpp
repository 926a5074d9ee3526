/*
 * Drives ButtonStates through pointer events and checks the picture each event returns for one
 * button, where 0 means nothing changes. Each sequence starts from a fresh two-button state so
 * hover or press state can't leak between cases. A Table event stands for the pointer leaving onto
 * the table; it reads the reset entry for the step's button from PointerLeftAll and gives 0 when
 * that button has none.
 */
#include "client/view/layout/button_states.h"

#include <gtest/gtest.h>

namespace kesto::view {
namespace {

enum class Event { Move, Down, Up, Table };

struct Step {
    Event event;
    int button;
    int shows; // picture the step shows on that button, 0 = nothing changes
};

struct Sequence {
    const char* what;
    std::vector<Step> steps;
};

// Button 0 has a pressed picture (a round button), button 1 has none.
ButtonStates TwoButtons() {
    ButtonStates states(2);
    states.SetPictures(0, {10, 11, 12});
    states.SetPictures(1, {20, 21, 0});
    return states;
}

TEST(ButtonStates, PicturesFollowThePointer) {
    // A second Move over a hovered button changes nothing and returns 0. After a Table step resets
    // button 1 to 20, a second Table step finds it no longer hovered and returns 0.
    const Sequence sequences[] = {
        {"hover once, press, release",
         {{Event::Move, 0, 11}, {Event::Move, 0, 0}, {Event::Down, 0, 12}, {Event::Up, 0, 11}}},
        {"no press picture without hover", {{Event::Down, 0, 0}, {Event::Up, 0, 0}}},
        {"a button without pressed picture keeps hover",
         {{Event::Move, 1, 21}, {Event::Down, 1, 0}, {Event::Up, 1, 21}}},
        {"the table resets only hovered buttons",
         {{Event::Move, 1, 21}, {Event::Table, 1, 20}, {Event::Table, 1, 0}, {Event::Move, 1, 21}}},
    };
    for (const Sequence& sequence : sequences) {
        ButtonStates states = TwoButtons();
        for (const Step& step : sequence.steps) {
            int shown = 0;
            switch (step.event) {
            case Event::Move:
                shown = states.PointerMoved(step.button);
                break;
            case Event::Down:
                shown = states.ButtonDown(step.button);
                break;
            case Event::Up:
                shown = states.ButtonUp(step.button);
                break;
            case Event::Table:
                for (const auto& reset : states.PointerLeftAll()) {
                    if (reset.button == step.button) {
                        shown = reset.picture;
                    }
                }
                break;
            }
            EXPECT_EQ(shown, step.shows) << sequence.what;
        }
    }
}

TEST(ButtonStates, NewPicturesShowAccordingToTheHoverState) {
    ButtonStates states = TwoButtons();
    // SetPictures returns the picture to show now: the normal one while not hovered, the hover one
    // after PointerMoved. PointerLeftAll then lists only button 0, the one hovered.
    EXPECT_EQ(states.SetPictures(0, {30, 31, 32}), 30);
    states.PointerMoved(0);
    EXPECT_EQ(states.SetPictures(0, {40, 41, 42}), 41);
    const auto resets = states.PointerLeftAll();
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(resets[0].picture, 40);
}

} // namespace
} // namespace kesto::view
