#pragma once
// The round buttons AnNiu(0..8) by what they do; `buttonLocked` of the table
// state is indexed the same way.

namespace kesto::model {

inline constexpr int kAnNiuButtons = 9;

enum RoundButton : int {
    kSendChatButton = 0,
    kChatWindowButton = 1,
    kStartButton = 2, // start before the first hand of a session, continue after
    kSettingsButton = 3,
    kHideButton = 4,
    kRecordButton = 5,
    kHistoryButton = 6,
    kRulesButton = 7,
    kExitButton = 8,
};

// The panel buttons that unlock once all four players' information has come.
inline constexpr RoundButton kAutoStartButtons[] = {kRecordButton, kHistoryButton};

} // namespace kesto::model
