#pragma once

#include "client/view/layout/picture_tables.h"

#include <vector>

namespace kesto::view {

// The pictures a group of picture buttons shows as the pointer comes and
// goes. Each button keeps one hovered flag; the table surface clears them.
// Every call answers the picture to show now, or 0 for "leave it".
class ButtonStates {
public:
    explicit ButtonStates(int count) : pictures_(count), hovered_(count, false) {}

    int size() const { return static_cast<int>(pictures_.size()); }

    // Replaces a button's pictures (start and continue, colour sets). The
    // answer is the picture it should show now.
    int SetPictures(int i, ButtonPictures pictures);
    const ButtonPictures& Pictures(int i) const { return pictures_.at(i); }
    bool Hovered(int i) const { return hovered_.at(i); }

    int PointerMoved(int i);
    int ButtonDown(int i);
    int ButtonUp(int i);

    struct Reset {
        int button;
        int picture;
    };
    // The pointer moved over the table: every hovered button goes back to
    // its normal picture, once.
    std::vector<Reset> PointerLeftAll();

private:
    std::vector<ButtonPictures> pictures_;
    std::vector<bool> hovered_;
};

} // namespace kesto::view
