#pragma once
// The rules as the player reads them: one text, kept here as data, that the
// client's rules window shows (with card pictures for the examples) and that
// docs/rules.md holds as a page (RulesGuideMarkdown). Every example is a real
// play, so a test can hold the text to the rules library: each example is
// read as the type it names and beats (or does not beat) the play on the table
// as it says. UTF-8 throughout; no markup in the data.

#include "core/rules/card.h"
#include "core/rules/hand_type.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kesto::rules {

// In the examples the wild cards are of this rank (it changes every hand).
inline constexpr std::uint8_t kGuideWildRank = 9;

// One picture of the guide: `play` laid on `table` (empty: a lead). The rules
// read `play` as `type` (None: no play at all) and it beats the table play
// exactly when `beats` says so.
struct GuideExample {
    std::string caption;
    std::vector<CardValue> table;
    std::vector<CardValue> play;
    HandType type = HandType::None;
    bool beats = true;
};

struct GuideSection {
    std::string title;
    std::vector<std::string> paragraphs;
    std::vector<GuideExample> examples;
};

// The worked example of the scoring, from which its paragraph is written.
struct GuideScoringExample {
    int baseStake = 0;
    int doublings = 0;     // call, one grab, one kick, one bomb
    std::int64_t unit = 0; // baseStake * 2^doublings
};

const GuideScoringExample& GuideScoring();

// Sections in reading order.
const std::vector<GuideSection>& RulesGuide();

// The window's title and the page's heading.
std::string RulesGuideTitle();

// The player's name of a hand type ("单张" .. "三个4"); empty for None.
std::string HandTypeName(HandType type);

// A card as the page writes it: suit sign and rank ("♠10", "♥A"), the jokers
// by name ("小王", "大王"), a wild card followed by "(百搭)".
std::string GuideCardText(CardValue card);

// The whole guide as a Markdown page (docs/rules.md is this text).
std::string RulesGuideMarkdown();

} // namespace kesto::rules
