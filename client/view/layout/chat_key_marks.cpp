/*
 * Reports when Alt and C have both been pressed, in either order, with no other key between them.
 */
#include "client/view/layout/chat_key_marks.h"

namespace kesto::view {

bool ChatKeyMarks::KeyPressed(Key key) {
    switch (key) {
    case Key::Alt:
        altSeen_ = true;
        break;
    case Key::C:
        cSeen_ = true;
        break;
    case Key::Other:
        altSeen_ = false;
        cSeen_ = false;
        return false;
    }
    if (altSeen_ && cSeen_) {
        altSeen_ = false;
        cSeen_ = false;
        return true;
    }
    return false;
}

} // namespace kesto::view
