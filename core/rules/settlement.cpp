#include "core/rules/settlement.h"

#include "core/protocol/seats.h"
#include "core/protocol/text.h"
#include "core/rules/settlement_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace kesto::rules {

namespace {

using protocol::EndOfHand;

constexpr std::uint32_t kLargestColour = 16777215;
constexpr std::size_t kColourDigits = 8;
// A remaining-cards block holds 15 entries; the next block starts right after it.
constexpr int kBlockEntries = static_cast<int>(protocol::EndOfHandLayout::kBlockEntries);
// The reveal stops before slot 26; the arrangement after it never reaches
// past the last of the 27 card slots.
constexpr int kRevealSlotLimit = 26;
constexpr int kCardSlots = 27;

constexpr std::string_view kCallLine = "     叫：  ×2";
constexpr std::string_view kGrabLine = "     抢：  ×2";
constexpr std::string_view kKickLine = "     踢：  ×2";
constexpr std::string_view kBombLine = "     炸：  ×2";
constexpr std::string_view kBankerLine = "     庄家";
constexpr std::string_view kCappedLine = "     封  顶";
constexpr std::string_view kCoinCapLine = "     金币封顶";
constexpr std::string_view kCoins = "金币";
constexpr std::string_view kGoldBars = "金条";

// Byte offset where the last `n` characters of UTF-8 text start (0 when the
// text has n characters or fewer).
std::size_t StartOfLastCharacters(std::string_view utf8, std::size_t n) {
    std::size_t seen = 0;
    for (std::size_t i = utf8.size(); i > 0; --i) {
        if ((static_cast<unsigned char>(utf8[i - 1]) & 0xC0) != 0x80 && ++seen == n) {
            return i - 1;
        }
    }
    return 0;
}

// A decimal number with optional surrounding spaces and sign; nothing else.
std::optional<std::int64_t> ReadDecimal(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 18) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

struct PropsLines {
    std::vector<std::string> lines;
    std::optional<std::uint32_t> colour; // the last valid colour number decides
};

// The plug-in's display lines for one position: parts joined by "|", each a
// line followed by its eight-digit colour number. A part whose tail is not a
// number is shown whole and leaves the colour alone, rather than failing the
// whole settlement over one decoration line.
PropsLines ReadPropsLines(std::string_view texts) {
    PropsLines out;
    std::size_t from = 0;
    while (true) {
        const std::size_t bar = texts.find('|', from);
        const std::string_view part =
            texts.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from);
        const std::size_t tailStart = StartOfLastCharacters(part, kColourDigits);
        const auto number = ReadDecimal(part.substr(tailStart));
        if (!number) {
            out.lines.emplace_back(part);
        } else {
            if (*number >= 0 && *number <= kLargestColour) {
                out.colour = static_cast<std::uint32_t>(*number);
            }
            const bool hasColourSuffix = protocol::Utf8CharacterCount(part) > kColourDigits - 1;
            out.lines.emplace_back(hasColourSuffix ? part.substr(0, tailStart) : part);
        }
        if (bar == std::string_view::npos) {
            break;
        }
        from = bar + 1;
    }
    return out;
}

// Cards that still were in another player's hand, written from its first free
// slot. Entries are read only inside their own block: a player with more
// cards than the block holds does not take the next block's entries (or the
// mask bytes after block C) as cards.
std::vector<CardReveal> RevealRemainingCards(const EndOfHand& message,
                                             const SettlementInput& input) {
    std::vector<CardReveal> reveals;
    for (const protocol::RemainingCardsBlock& block : message.remaining) {
        if (block.seatMask == 0) {
            continue;
        }
        const int p = SettlementPositionOf(block.seatMask, input.ownSeatMask);
        if (p == 0) {
            continue;
        }
        const SettlementSeat& seat = input.seats[static_cast<std::size_t>(p)];
        if (seat.playedStoreStart < 0 || seat.playedStoreStart >= kRevealSlotLimit) {
            continue; // no free slot to show them in
        }
        CardReveal reveal;
        reveal.position = p;
        reveal.firstSlot = seat.playedStoreStart;
        reveal.arrangeCount = std::clamp(seat.cardCount, 0, kCardSlots - seat.playedStoreStart);
        const int entries = std::min(seat.cardCount, kBlockEntries);
        for (int i = 0; i < entries && seat.playedStoreStart + i < kRevealSlotLimit; ++i) {
            const CardValue value = block.entries[static_cast<std::size_t>(i)];
            reveal.cards.push_back(value);
            if (value == 0) {
                break; // the zero entry ends the block; its slot is emptied too
            }
        }
        reveals.push_back(std::move(reveal));
    }
    return reveals;
}

std::int32_t Incremented(std::int32_t n) {
    return n == std::numeric_limits<std::int32_t>::max() ? n : n + 1;
}

} // namespace

int SettlementPositionOf(std::uint8_t mask, std::uint8_t ownMask) {
    return protocol::ScreenPositionOf(protocol::SeatIndexOfMask(mask & 0x0F),
                                      protocol::SeatIndexOfMask(ownMask & 0x0F));
}

Settlement ComputeSettlement(const EndOfHand& message, const SettlementInput& input) {
    Settlement out;
    out.unitText = std::string(message.CurrencyIsCoins() ? kCoins : kGoldBars);
    out.settlementNote = message.NoteText();
    const std::string& unit = out.unitText;
    auto& lists = out.lists;

    for (int p = 0; p < kSettlementPositions; ++p) {
        out.positions[static_cast<std::size_t>(p)].ledger =
            input.seats[static_cast<std::size_t>(p)].ledger;
    }

    out.reveals = RevealRemainingCards(message, input);

    // Header of each breakdown list: stake, starting coins, the plug-in's
    // lines, filler lines so that the banker lines of later lists line up
    // with the longest props block so far, then the banker line.
    const std::string stakeLine = "房间底金：" + std::to_string(message.baseStake) + "金币";
    std::array<double, kSettlementPositions> propsCoins{};
    std::size_t longestProps = 0;
    for (int p = 0; p < kSettlementPositions; ++p) {
        const auto sp = static_cast<std::size_t>(p);
        const SettlementSeat& seat = input.seats[sp];
        SettlementPositionResult& result = out.positions[sp];
        auto& list = lists[sp];
        list.push_back(stakeLine);
        list.push_back("初始：" + AmountText(seat.coinsAtDeal) + "金币");
        result.listColour = kBlack;
        std::size_t propsLineCount = 0;
        if (!seat.propsTexts.empty()) {
            PropsLines props = ReadPropsLines(seat.propsTexts);
            if (props.colour) {
                result.listColour = *props.colour;
            }
            for (std::string& line : props.lines) {
                list.push_back(std::move(line));
            }
            list.emplace_back();
            propsLineCount = props.lines.size() + 1;
            // A coin amount that is not a number would poison every balance.
            propsCoins[sp] = std::isfinite(seat.propsCoinWin) ? seat.propsCoinWin : 0;
            result.propsConsumed = true;
        }
        longestProps = std::max(longestProps, propsLineCount);
        list.insert(list.end(), longestProps - propsLineCount, std::string());
        list.emplace_back(seat.isBanker ? kBankerLine : std::string_view());
    }

    // The doublings apply to everybody, so each line goes into all four lists.
    std::array<std::uint8_t, kSettlementPositions> doublingOf{};
    for (const protocol::EndOfHandRow& row : message.rows) {
        doublingOf[static_cast<std::size_t>(
            SettlementPositionOf(row.seatMask, input.ownSeatMask))] = row.doublingCode;
    }
    auto addToBreakdowns = [&](std::string_view line) {
        for (int p = 0; p < kSettlementPositions; ++p) {
            lists[static_cast<std::size_t>(p)].emplace_back(line);
        }
    };
    addToBreakdowns("");
    if (message.callDoubling) {
        addToBreakdowns(kCallLine);
    }
    for (const std::uint8_t code : doublingOf) {
        if (code == protocol::kDoublingGrabbed) {
            addToBreakdowns(kGrabLine);
        }
    }
    for (const std::uint8_t code : doublingOf) {
        if (code == protocol::kDoublingKicked) {
            addToBreakdowns(kKickLine);
        }
    }
    for (int bomb = 0; bomb < input.bombsPlayed; ++bomb) {
        addToBreakdowns(kBombLine);
    }

    const std::int64_t wealth = IntegerValueOfText(input.wealthAtDeal);
    const bool wealthDoubling = wealth != 0 && input.tableWealthMultiplier != 0;
    for (const protocol::EndOfHandRow& row : message.rows) {
        const int p = SettlementPositionOf(row.seatMask, input.ownSeatMask);
        const auto sp = static_cast<std::size_t>(p);
        SettlementPositionResult& result = out.positions[sp];
        SettlementLedger& ledger = result.ledger;
        auto& list = lists[sp];
        result.hasRow = true;

        ledger.handSubtotal = row.subtotal.Value();
        ledger.settlementScore = row.finalScore.Value();
        double total = 0;
        if (wealthDoubling) {
            list.push_back("小计:" + AmountText(ledger.handSubtotal) + "金币");
            list.push_back("财富加倍 ×" + input.wealthAtDeal);
            total = static_cast<double>(wealth) * ledger.handSubtotal;
        }
        if (total == 0) {
            total = ledger.handSubtotal;
        }
        list.emplace_back();

        ledger.settlementScore += propsCoins[sp];
        ledger.coins = std::max(0.0, ledger.settlementScore + input.seats[sp].coinsAtDeal);
        // Wins and losses follow the subtotal, not the final score.
        if (ledger.handSubtotal > 0) {
            ledger.wins = Incremented(ledger.wins);
        } else if (ledger.handSubtotal < 0) {
            ledger.losses = Incremented(ledger.losses);
        }
        ledger.points += ledger.settlementScore;
        if (ledger.points < 0) {
            ledger.points = 1;
        }

        const std::string score = AmountText(ledger.settlementScore) + unit;
        list.push_back("总分：" + AmountText(total) + unit);
        lists[sp + 4].push_back("  最终分：" + score);
        result.gradeLines.push_back(PadRight(score, 10));
        switch (row.capCode) {
        case protocol::kCapCapped:
            list.emplace_back(kCappedLine);
            break;
        case protocol::kCapCoinCap:
            list.emplace_back(kCoinCapLine);
            break;
        default:
            list.emplace_back();
        }
        list.push_back(ledger.settlementScore > 0 ? out.settlementNote : std::string());
        list.push_back("最终分：" + score);

        ledger.runningTotal += ledger.settlementScore;
        result.runningTotalCaption = AmountText(ledger.runningTotal);
        if (row.level >= 1 && row.level <= 40) {
            result.levelText = LevelName(row.level);
        }
    }

    out.handCounter = input.handCounter + 1;
    out.handNumberLine = PadRight(std::to_string(out.handCounter), 9);
    for (SettlementPositionResult& result : out.positions) {
        result.cashCaption = AmountText(result.ledger.coins) + unit;
    }
    return out;
}

} // namespace kesto::rules
