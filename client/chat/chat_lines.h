#pragma once
// How a chat line is put together on the way out and on the way in. The
// sender writes the speaker's name into the text; the receiver composes a
// whisper's names from the seats and shows the local player as "你".

#include <cstdint>
#include <string>
#include <string_view>

namespace kesto::chat {

// A line on the table's message strip is cut to this many characters.
inline constexpr std::size_t kStripCharacters = 45;
// The chat window's list is cleared when it holds more lines than this.
inline constexpr int kChatWindowMaxLines = 100;
// The send gate closes for this long after a line sent with Enter.
inline constexpr int kSendGateMs = 800;
// The chat button blinks this many steps when another player speaks.
inline constexpr int kBlinkSteps = 8;

// A whisper, sent or received, shows with this in front of it (and in a
// colour of its own in the chat window): it must not pass for a public line.
inline constexpr std::u32string_view kWhisperMarker = U"【悄悄话】";

// "你对" + name + "说 ：".
std::u32string WhisperPrefixFor(std::u32string_view name);

// The input line after a click on a portrait: the old whisper prefix (when
// the line holds it) taken off its front, the new prefix put in its place.
std::u32string InputWithWhisperPrefix(std::u32string_view input, std::u32string_view oldPrefix,
                                      std::u32string_view newPrefix);

// An empty line, or one that is only the whisper prefix, sends nothing.
bool NothingToSend(std::u32string_view line, std::u32string_view whisperPrefix);

struct OutgoingText {
    std::u32string text;
    std::uint8_t target = 0; // seat mask of the whisper target, 0 = everyone
};
// A typed line or a stock phrase as it goes to the server: a whisper keeps
// only what follows the prefix (the receivers add the names), a public line
// is the local name + "说道： " + the line.
OutgoingText ComposeOutgoing(std::u32string_view line, std::u32string_view whisperPrefix,
                             std::uint8_t whisperTarget, std::u32string_view localName);

struct IncomingNames {
    std::u32string sender;
    std::u32string target; // empty for a public line
    std::u32string local;
    bool senderIsLocal = false;
    bool targetIsLocal = false;
};
// The line shown for a received chat text (not a system line): a whisper
// reads sender + "对" + target + "说道： " + text; where the local player
// speaks or is spoken to, his name reads "你".
std::u32string ComposeIncoming(std::u32string_view text, bool whisper, const IncomingNames& names);

// The two-line message strip: the new line goes below a filled lower line
// (which moves up), below a filled upper line, or into the empty upper line.
struct StripLines {
    std::u32string upper;
    std::u32string lower;
};
StripLines PushStripLine(StripLines strip, std::u32string line);

// The chat button's picture at a blink step (steps left before it runs):
// hover on the first step, alternating, normal on the last.
bool BlinkShowsHover(int stepsLeft);

} // namespace kesto::chat
