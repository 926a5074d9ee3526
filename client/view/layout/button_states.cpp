/*
 * Tracks one hovered flag per picture button and turns pointer events into the picture each button
 * should show, with 0 meaning no change. PointerMoved sets a flag and PointerLeftAll clears them
 * all.
 */
#include "client/view/layout/button_states.h"

namespace kesto::view {

int ButtonStates::SetPictures(int i, ButtonPictures pictures) {
    pictures_.at(i) = pictures;
    return hovered_.at(i) ? pictures.hover : pictures.normal;
}

// Only the first move over a button changes its picture; later moves over it answer 0.
int ButtonStates::PointerMoved(int i) {
    if (hovered_.at(i)) {
        return 0;
    }
    hovered_[i] = true;
    return pictures_[i].hover;
}

int ButtonStates::ButtonDown(int i) {
    if (!hovered_.at(i)) {
        return 0;
    }
    return pictures_[i].pressed;
}

int ButtonStates::ButtonUp(int i) {
    if (!hovered_.at(i)) {
        return 0;
    }
    return pictures_[i].hover;
}

std::vector<ButtonStates::Reset> ButtonStates::PointerLeftAll() {
    std::vector<Reset> resets;
    for (int i = 0; i < size(); ++i) {
        if (hovered_[i]) {
            hovered_[i] = false;
            resets.push_back({i, pictures_[i].normal});
        }
    }
    return resets;
}

} // namespace kesto::view
