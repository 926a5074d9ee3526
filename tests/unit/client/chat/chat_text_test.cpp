// The chat's text rules: the word filter, the wrapping for the chat window,
// how lines are put together going out and coming in, the message strip, the
// chat button's blink, the bubble's fade and the phrase voice files.

#include "client/chat/bubble_fade.h"
#include "client/chat/chat_lines.h"
#include "client/chat/chat_text.h"
#include "client/chat/phrase_book.h"
#include "client/chat/phrase_voice.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

namespace kesto::chat {
namespace {

// Builds a string of n copies of one character for the wrap tests.
std::u32string Repeat(char32_t c, std::size_t n) {
    return std::u32string(n, c);
}

TEST(ChatFilter, RemovesEveryEntryExactlyAndCaseMatters) {
    struct Case {
        std::u32string in;
        std::u32string out;
    };
    // Each case pairs a chat line with what the filter leaves. Matching is exact, so a differently
    // capitalised entry stays, and repeated entries all go.
    const Case cases[] = {
        {U"bob说道： 你真shit", U"bob说道： 你真"},
        {U"bob说道： 你真Shit", U"bob说道： 你真Shit"},
        {U"fuckfuck a", U" a"},
        // The longer entry comes first, so nothing of it is left behind.
        {U"婊子养的走开", U"走开"},
        {U"贾有道来了", U"来了"},
        {U"色情色情黄色", U""},
        {U"平常的话", U"平常的话"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FilterChatText(c.in), c.out);
    }
}

TEST(ChatWrap, SplitsByByteWidthsAndIndentsTheFollowingLines) {
    // 60 two-byte characters at width 44: 1..23, " " 24..44, " " 45..60.
    std::u32string wide;
    // Builds 60 consecutive CJK ideographs, each counted as two bytes wide.
    for (int i = 0; i < 60; ++i) {
        wide += static_cast<char32_t>(0x4E00 + i);
    }
    const auto lines = WrapLines(wide, kWrapWidthLarge);
    // 23 characters go on the first line and 21 on the second after its indent space; the
    // remaining 16 form the third, 23 + 21 + 16 = 60.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], wide.substr(0, 23));
    EXPECT_EQ(lines[1], U" " + wide.substr(23, 21));
    EXPECT_EQ(lines[2], U" " + wide.substr(44, 16));

    // Single-byte characters count one each.
    const auto narrow = WrapLines(Repeat(U'a', 50), kWrapWidthLarge);
    // 50 single-byte characters split into 45 and 5, with the second line again indented by one
    // space.
    ASSERT_EQ(narrow.size(), 2u);
    EXPECT_EQ(narrow[0], Repeat(U'a', 45));
    EXPECT_EQ(narrow[1], U" " + Repeat(U'a', 5));

    EXPECT_EQ(WrapLines(U"short", kWrapWidthSmall), std::vector<std::u32string>{U"short"});
    // An empty text gives no lines at all, not one empty line.
    EXPECT_TRUE(WrapLines(U"", kWrapWidthSmall).empty());
    std::u32string withNul = U"ab";
    withNul += U'\0';
    withNul += U"hidden";
    // Everything after the NUL character is dropped, so only "ab" is wrapped.
    EXPECT_EQ(WrapLines(withNul, kWrapWidthLarge), std::vector<std::u32string>{U"ab"});
    // A width that cannot hold anything still ends.
    EXPECT_FALSE(WrapLines(U"abc", 0).empty());
}

TEST(ChatOutgoing, PublicLinesCarryTheNameAndWhispersOnlyTheText) {
    const std::u32string prefix = WhisperPrefixFor(U"bob");
    EXPECT_EQ(prefix, U"你对bob说 ：");

    // With no whisper prefix and target 0, the line is public and the sender's name goes in front.
    OutgoingText pub = ComposeOutgoing(U"hello", U"", 0, U"ann");
    EXPECT_EQ(pub.text, U"ann说道： hello");
    EXPECT_EQ(pub.target, 0);

    // With the prefix still in front and a target seat, only the typed text is sent, addressed to
    // that target.
    OutgoingText whisper = ComposeOutgoing(prefix + U"psst", prefix, 4, U"ann");
    EXPECT_EQ(whisper.text, U"psst");
    EXPECT_EQ(whisper.target, 4);

    // Nobody to whisper to: the line tells everyone who spoke to whom.
    OutgoingText nobody = ComposeOutgoing(prefix + U"psst", prefix, 0, U"ann");
    EXPECT_EQ(nobody.text, U"ann对bob说 ：psst");
    EXPECT_EQ(nobody.target, 0);

    // The prefix was typed away: a public line.
    OutgoingText gone = ComposeOutgoing(U"psst", prefix, 4, U"ann");
    EXPECT_EQ(gone.text, U"ann说道： psst");
    EXPECT_EQ(gone.target, 0);
}

TEST(ChatOutgoing, AnEmptyLineOrOnlyTheWhisperPrefixSendsNothing) {
    const std::u32string prefix = WhisperPrefixFor(U"bob");
    // A line counts as empty when nothing but the prefix and trailing spaces is left; a lone space
    // with no prefix is still sent.
    EXPECT_TRUE(NothingToSend(U"", prefix));
    EXPECT_TRUE(NothingToSend(prefix, prefix));
    EXPECT_TRUE(NothingToSend(prefix + U"  ", prefix));
    EXPECT_FALSE(NothingToSend(prefix + U"x", prefix));
    EXPECT_FALSE(NothingToSend(U" ", U""));
}

TEST(ChatOutgoing, AnotherPortraitReplacesThePrefixAndKeepsTheTypedText) {
    const std::u32string bob = WhisperPrefixFor(U"bob");
    const std::u32string cat = WhisperPrefixFor(U"cat");
    // Another portrait swaps the old prefix for the new one; with no old prefix, the new one goes
    // in front of the typed text.
    EXPECT_EQ(InputWithWhisperPrefix(bob + U"see you", bob, cat), cat + U"see you");
    EXPECT_EQ(InputWithWhisperPrefix(U"typed first", U"", bob), bob + U"typed first");
    EXPECT_EQ(InputWithWhisperPrefix(U"", bob, cat), cat);
}

TEST(ChatIncoming, TheLocalPlayerReadsAsYou) {
    // The local player's name reads as the second person only where it names the speaker or the
    // target, never inside the spoken words.
    IncomingNames names{U"bob", U"ann", U"ann", false, true};
    EXPECT_EQ(ComposeIncoming(U"hi", true, names), U"bob对你说道： hi");
    names = {U"ann", U"bob", U"ann", true, false};
    EXPECT_EQ(ComposeIncoming(U"hi", true, names), U"你对bob说道： hi");
    names = {U"bob", U"cat", U"ann", false, false};
    EXPECT_EQ(ComposeIncoming(U"hi ann", true, names), U"bob对cat说道： hi ann");
    names = {U"ann", U"", U"ann", true, false};
    // For a public line the incoming text already starts with the speaker's name, so that leading
    // name is the one replaced.
    EXPECT_EQ(ComposeIncoming(U"ann说道： yo", false, names), U"你说道： yo");
    names = {U"bob", U"", U"ann", false, false};
    EXPECT_EQ(ComposeIncoming(U"bob说道： ann?", false, names), U"bob说道： ann?");
    // A player without a name yet replaces nothing.
    names = {U"", U"", U"", true, false};
    EXPECT_EQ(ComposeIncoming(U"x", false, names), U"x");
}

TEST(ChatIncoming, LineBreaksBecomeSpaces) {
    // \r\n gives two spaces because each break character is replaced on its own, and U+2028 counts
    // as a break too.
    EXPECT_EQ(OneLine(U"a\nb\r\nc\u2028d"), U"a b  c d");
}

TEST(MessageStrip, TheNewLineGoesBelowAndTheOldOneMovesUp) {
    StripLines strip;
    // The strip keeps two lines: the first push fills the upper line, the second fills the lower,
    // and each later push moves the lower line up.
    strip = PushStripLine(strip, U"one");
    EXPECT_EQ(strip.upper, U"one");
    EXPECT_EQ(strip.lower, U"");
    strip = PushStripLine(strip, U"two");
    EXPECT_EQ(strip.upper, U"one");
    EXPECT_EQ(strip.lower, U"two");
    strip = PushStripLine(strip, U"three");
    EXPECT_EQ(strip.upper, U"two");
    EXPECT_EQ(strip.lower, U"three");
    // A lower line alone (a system message) moves up as well.
    strip = PushStripLine({U"", U"system"}, U"four");
    EXPECT_EQ(strip.upper, U"system");
    EXPECT_EQ(strip.lower, U"four");
}

TEST(ChatBlink, AlternatesAndEndsOnTheNormalPicture) {
    std::vector<bool> shown;
    // Counts down from kBlinkSteps, recording whether each step shows the hover picture; the
    // expectation has eight steps, starting on hover and ending on the normal picture.
    for (int left = kBlinkSteps; left > 0; --left) {
        shown.push_back(BlinkShowsHover(left));
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true, false, true, false}));
}

TEST(BubbleFade, FadesInStaysAndFadesOutOnItsCounts) {
    BubbleFade fade;
    fade.Start(BubbleFadeSettings{});
    int events = 0;
    int peakSeen = 0;
    int firstAtPeak = 0;
    std::optional<int> last;
    // The 10000-step cap makes a fade that never ends fail instead of hanging the test.
    while (fade.Running() && events < 10000) {
        const BubbleFade::Step step = fade.Advance();
        ++events;
        // Only steps that carry an opacity count toward the peak and the last value.
        if (step.opacity) {
            last = step.opacity;
            if (*step.opacity > peakSeen) {
                peakSeen = *step.opacity;
                firstAtPeak = events;
            }
        }
    }
    EXPECT_EQ(peakSeen, 208);
    EXPECT_EQ(firstAtPeak, 26);
    // 26 steps to fade in, 250 held and 53 to fade out make 329, give or take five.
    EXPECT_NEAR(events, 26 + 250 + 53, 5);
    ASSERT_TRUE(last.has_value());
    EXPECT_LE(*last, 1);
    // A new phrase starts again from nothing.
    fade.Start(BubbleFadeSettings{});
    // The first step after a restart gives 8, not a value carried over from the ended fade.
    EXPECT_EQ(fade.Advance().opacity, 8);
}

TEST(PhraseVoice, ThePackFirstThenTheStandardVoices) {
    // Folders come from a fixed base and the set stands for the disk, so the lookup never touches
    // real files.
    const sound::SoundFolders folders = sound::SoundFoldersFor("/game/bin");
    model::PlayerInfo speaker;
    speaker.voiceSlot = "1";
    speaker.gender = 0;
    speaker.dialectId = "0011";
    const std::string pack = folders.dialectRoot + "0011/v1000203.wav";
    const std::string standard = folders.effects + "v1000203.wav";
    std::set<std::string> files = {pack, standard};
    const auto exists = [&files](const std::string& f) { return files.count(f) > 0; };

    // The dialect pack's file wins while it exists; once it is removed from the set, the standard
    // voice is used.
    EXPECT_EQ(PhraseVoicePath(folders, speaker, 2, 3, exists), pack);
    files.erase(pack);
    EXPECT_EQ(PhraseVoicePath(folders, speaker, 2, 3, exists), standard);

    speaker.dialectId = "0010";
    speaker.gender = 1;
    speaker.voiceSlot = "4";
    // Both expected names fit "v", the slot, then gender, list and phrase as two digits each: slot
    // 4, gender 1, list 1 and phrase 12 give v4010112.
    EXPECT_EQ(PhraseVoicePath(folders, speaker, 1, 12, exists), folders.effects + "v4010112.wav");

    speaker.voiceSlot = "";
    EXPECT_EQ(PhraseVoicePath(folders, speaker, 1, 12, exists), "") << "no slot, no voice";
    speaker.voiceSlot = "4";

    // Only four digits name a pack folder.
    for (const char* hostile : {"../..", "/etc", "00110", "a011", ""}) {
        // Every file is said to exist, so the path must still begin with the effects folder for
        // any dialect id that is not exactly four digits.
        speaker.dialectId = hostile;
        const std::string path =
            PhraseVoicePath(folders, speaker, 1, 1, [](const std::string&) { return true; });
        // rfind from position 0 tests whether the path starts with the effects folder.
        EXPECT_EQ(path.rfind(folders.effects, 0), 0u) << hostile;
    }
}

TEST(PhraseBookFile, ReadsBothListsAndSurvivesBadCounts) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "chat.ini";
    {
        std::ofstream out(file);
        // The second list claims far more entries than it holds; the read gives it exactly
        // kMaxPhrasesPerList entries.
        out << "[Phrase1]\nnum=2\n1=hello\n2=bye\n[Phrase2]\nnum=999999999\n1=only\n";
    }
    const PhraseBook book = ReadPhraseBook(file);
    EXPECT_EQ(book.lists[0], (std::vector<std::string>{"hello", "bye"}));
    EXPECT_EQ(book.lists[1].size(), static_cast<std::size_t>(kMaxPhrasesPerList));
    // Phrase takes a one-based list and entry: list 1, entry 2 is "bye", while entry 0, entry 3
    // and list 3 give nothing.
    EXPECT_EQ(book.Phrase(1, 2), "bye");
    EXPECT_EQ(book.Phrase(1, 3), std::nullopt);
    EXPECT_EQ(book.Phrase(1, 0), std::nullopt);
    EXPECT_EQ(book.Phrase(3, 1), std::nullopt);

    // A missing file gives two empty lists instead of failing.
    const PhraseBook missing = ReadPhraseBook(file.parent_path() / "none.ini");
    EXPECT_TRUE(missing.lists[0].empty());
    EXPECT_TRUE(missing.lists[1].empty());
}

} // namespace
} // namespace kesto::chat
