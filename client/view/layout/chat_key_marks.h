#pragma once

namespace kesto::view {

// Alt, then C, on the table opens the chat input window. Two marks follow
// the sequence: Alt sets the first, C the second, any other key clears both.
class ChatKeyMarks {
public:
    enum class Key { Alt, C, Other };

    // True when this key completes the sequence; the marks are then cleared.
    bool KeyPressed(Key key);

private:
    bool altSeen_ = false;
    bool cSeen_ = false;
};

} // namespace kesto::view
