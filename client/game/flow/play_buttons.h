#pragma once
// The six play buttons `Operation`: play, hint, pass, arrange, previous
// trick, lower all. Play, hint and pass need the countdowns running and play
// allowed; the other three only the countdowns.

#include "client/session/client_context.h"

namespace kesto::game {

enum PlayButton : int {
    kPlayButton = 0,
    kHintButton = 1,
    kPassButton = 2,
    kArrangeButton = 3,
    kPreviousTrickButton = 4,
    kLowerAllButton = 5,
};
inline constexpr int kPlayButtonCount = 6;

void OnPlayButton(session::ClientContext& ctx, int button);

// The previous trick for three seconds (once per trick, while a hand runs):
// every seat's latest play gives way to the one before it.
void ShowPreviousTrick(session::ClientContext& ctx);
// The former-trick timer ran out: the latest plays are back.
void EndPreviousTrick(session::ClientContext& ctx);

} // namespace kesto::game
