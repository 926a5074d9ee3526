#pragma once
// What the chat keeps between key presses: the send gate, the whisper being
// typed, and the chat button's blink. Text is held as UTF-32 so that the
// rules counting characters count characters.

#include <cstdint>
#include <string>

namespace kesto::model {

struct ChatState {
    // Open at start and after every TimerChat expiry; only Enter closes it.
    bool sendGateOpen = true;
    // "你对" + name + "说 ：" while a whisper is being typed, else empty.
    std::u32string whisperPrefix;
    // Seat mask of the whispered-to player.
    std::uint8_t whisperTarget = 0;
    // Steps of the chat button's blink still to show (8 at its start).
    int blinkStepsLeft = 0;
};

} // namespace kesto::model
