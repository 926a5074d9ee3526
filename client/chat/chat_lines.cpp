/*
 * Pure text functions for the chat. They build the whisper prefix and swap it into the input line,
 * and decide when a line sends nothing. They compose outgoing text with the speaker's name, or the
 * names a receiver shows. They also shift the two-line strip and give the blink picture. Nothing
 * here holds state.
 */
#include "client/chat/chat_lines.h"

#include "client/chat/chat_text.h"

#include <algorithm>

namespace kesto::chat {

namespace {

std::u32string_view Trimmed(std::u32string_view text) {
    const auto space = [](char32_t c) {
        // U+3000 is the ideographic (full-width) space used in Chinese text.
        return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0x3000;
    };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

std::u32string WhisperPrefixFor(std::u32string_view name) {
    return U"你对" + std::u32string(name) + U"说 ：";
}

std::u32string InputWithWhisperPrefix(std::u32string_view input, std::u32string_view oldPrefix,
                                      std::u32string_view newPrefix) {
    std::u32string_view rest = input;
    // When the old prefix occurs in the input, that many characters are cut from the front. The
    // min keeps the cut inside the line.
    if (!oldPrefix.empty() && input.find(oldPrefix) != std::u32string_view::npos) {
        rest.remove_prefix(std::min(oldPrefix.size(), rest.size()));
    }
    return std::u32string(newPrefix) + std::u32string(rest);
}

bool NothingToSend(std::u32string_view line, std::u32string_view whisperPrefix) {
    if (line.empty()) {
        return true;
    }
    // Trimming both sides lets a prefix with extra spaces or a trailing newline still count as the
    // bare prefix.
    return !whisperPrefix.empty() && Trimmed(line) == Trimmed(whisperPrefix);
}

OutgoingText ComposeOutgoing(std::u32string_view line, std::u32string_view whisperPrefix,
                             std::uint8_t whisperTarget, std::u32string_view localName) {
    OutgoingText out;
    // A line holding the prefix is a whisper: the prefix length is cut from its front and the rest
    // is sent to the target seats.
    if (!whisperPrefix.empty() && line.find(whisperPrefix) != std::u32string_view::npos) {
        std::u32string_view rest = line;
        rest.remove_prefix(std::min(whisperPrefix.size(), rest.size()));
        out.target = whisperTarget;
        out.text = std::u32string(rest);
        // With prefix "你对X说 ：", substr(1) drops "你", so the sent text reads localName + "对X说 ：" +
        // rest.
        if (whisperTarget == 0) {
            // Nobody to whisper to: everyone reads who said it to whom.
            out.text =
                std::u32string(localName) + std::u32string(whisperPrefix.substr(1)) + out.text;
        }
        return out;
    }
    out.text = std::u32string(localName) + U"说道： " + std::u32string(line);
    return out;
}

std::u32string ComposeIncoming(std::u32string_view text, bool whisper, const IncomingNames& names) {
    std::u32string line(text);
    if (whisper) {
        // The receiver builds the names itself, because the sender's whisper text holds none.
        line = names.sender + U"对" + names.target + U"说道： " + line;
        if (names.senderIsLocal || names.targetIsLocal) {
            // Every occurrence of the local name becomes "你", including any inside the message
            // text.
            line = ReplaceAll(std::move(line), names.local, U"你");
        }
    } else if (names.senderIsLocal) {
        line = ReplaceAll(std::move(line), names.local, U"你");
    }
    return line;
}

// From upper "a", lower "b", pushing "c" gives upper "b", lower "c". From upper "a", lower empty,
// it gives lower "c".
StripLines PushStripLine(StripLines strip, std::u32string line) {
    if (!strip.lower.empty()) {
        strip.upper = std::move(strip.lower);
        strip.lower = std::move(line);
    } else if (!strip.upper.empty()) {
        strip.lower = std::move(line);
    } else {
        strip.upper = std::move(line);
    }
    return strip;
}

bool BlinkShowsHover(int stepsLeft) {
    // From 8 steps left: 8 shows hover, 7 normal, and so on down to 2 hover, 1 normal; 0 or below
    // is normal.
    return stepsLeft > 0 && stepsLeft % 2 == 0;
}

} // namespace kesto::chat
