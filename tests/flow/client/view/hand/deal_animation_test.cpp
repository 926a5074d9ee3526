// The deal and play-slide animations on the real widgets, with a yield that
// returns at once and records where the moving pictures stand at each step.

#include "client/view/hand/deal_animation.h"
#include "client/view/hand/deal_layout.h"
#include "tests/flow/client/view/hand/hand_fixture.h"

namespace kesto::view::testing {
namespace {

class DealSteps : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override {
        view = BuildTable(GetParam());
        table = std::make_unique<model::TableState>();
        hand = std::make_unique<HandDisplay>(*view, *table, nullptr);
        hand->Reset();
        animation = std::make_unique<DealAnimation>(
            *view,
            [this](int ms) {
                waits.push_back(ms);
                flyingAt.push_back(Cards().imgCardMove->pos());
            },
            [this](const char* effect) { effects.emplace_back(effect); });
    }

    CardElements& Cards() { return view->window.Elements().cards; }
    bool Shown(QWidget* w) { return w->isVisibleTo(view->window.Elements().Pic1); }
    std::array<int, 3> StackPictures() {
        return {Cards().shanImage[0]->PictureId(), Cards().shanImage[1]->PictureId(),
                Cards().shanImage[2]->PictureId()};
    }

    std::unique_ptr<TableView> view;
    std::unique_ptr<model::TableState> table;
    std::unique_ptr<HandDisplay> hand;
    std::unique_ptr<DealAnimation> animation;
    std::vector<int> waits;
    std::vector<QPoint> flyingAt;
    std::vector<std::string> effects;
};

// The deal picture starts each flight at (472, 285), scaled. Consecutive recorded positions must
// differ by exactly one 75-pixel step in that flight's direction.
TEST_P(DealSteps, FlightsMoveSeventyFivePixelsAStepAndStackPicturesFollowTheKind) {
    const double scale = GetParam();
    const bool large = UsesLargePictures(scale);
    const QPoint start(ScaledLength(472, scale), ScaledLength(285, scale));
    // Steps per flight (down, right, up, left) and where each one ends.
    const std::array<int, 4> steps = large ? std::array{3, 5, 2, 5} : std::array{2, 4, 2, 4};
    const int total = steps[0] + steps[1] + steps[2] + steps[3];

    // All three kinds run on the same animation in turn. The recorded waits and positions are
    // cleared before each run, but the effects are not, so they pile up across the loop.
    for (const int kind : {deal::kFirstStep, deal::kMiddleStep, deal::kLastStep}) {
        waits.clear();
        flyingAt.clear();
        // A predicate that always returns true lets the whole step run with no early exit.
        animation->DealStep(kind, [] { return true; });
        EXPECT_EQ(animation->FlightStepsOfLastDealStep(), total) << "kind " << kind;
        // Asserted rather than expected, so that the indexing into flyingAt below never runs past
        // the recorded positions.
        ASSERT_EQ(static_cast<int>(waits.size()), total);
        EXPECT_TRUE(std::all_of(waits.begin(), waits.end(), [](int ms) { return ms == 20; }));
        // Each flight starts at the deck and moves 75 pixels between waits.
        int at = 0;
        const std::array<QPoint, 4> direction{QPoint(0, 75), QPoint(75, 0), QPoint(0, -75),
                                              QPoint(-75, 0)};
        // at marks where each flight starts in the record. With large pictures flight 0 fills
        // indices 0 to 2, flight 1 starts at 3, flight 2 at 8 and flight 3 at 10. Each of those
        // starts must be the deck point.
        for (std::size_t f = 0; f < 4; ++f) {
            EXPECT_EQ(flyingAt[static_cast<std::size_t>(at)], start) << "flight " << f;
            for (int s = 1; s < steps[f]; ++s) {
                EXPECT_EQ(flyingAt[static_cast<std::size_t>(at + s)] -
                              flyingAt[static_cast<std::size_t>(at + s - 1)],
                          direction[f])
                    << "flight " << f << " step " << s;
            }
            at += steps[f];
        }
        // Once the step is over, the moving picture is hidden again.
        EXPECT_FALSE(Shown(Cards().imgCardMove));
        // Each stack shows the picture the layout picks for this kind and stack at this picture
        // size, and stays visible.
        for (int stack = 0; stack < 3; ++stack) {
            EXPECT_EQ(StackPictures()[static_cast<std::size_t>(stack)],
                      deal::DealStackPicture(kind, stack, large))
                << "kind " << kind << " stack " << stack;
            EXPECT_TRUE(Shown(Cards().shanImage[static_cast<std::size_t>(stack)]));
        }
        // The deal picture stays visible after the first and middle kinds and is hidden only after
        // the last.
        EXPECT_EQ(Shown(Cards().imgFaPai), kind != deal::kLastStep) << "kind " << kind;
    }
    // Each full deal step plays one effect, so the three kinds leave exactly three names.
    EXPECT_EQ(effects, (std::vector<std::string>(3, "sys010.wav")));
}

// A deal step whose continue predicate turns false stops without finishing. It hides the moving
// picture and leaves the stacks as the previous step left them.
TEST_P(DealSteps, LeavingStopsTheStepAtOnce) {
    animation->DealStep(deal::kFirstStep, [] { return true; });
    const std::array<int, 3> before = StackPictures();
    // The first flight has three steps at scale 1 and two at the small one;
    // the player leaves during the second flight.
    int asked = 0;
    // The predicate answers true on its first three calls and false on the fourth. This is the
    // same at both scales.
    animation->DealStep(deal::kMiddleStep, [&] { return ++asked < 4; });
    EXPECT_EQ(asked, 4) << "asked once after every wait, never again";
    // Four waits took place, but only three flight steps are reported, so the refused step is not
    // counted.
    EXPECT_EQ(animation->FlightStepsOfLastDealStep(), 3);
    EXPECT_FALSE(Shown(Cards().imgCardMove));
    EXPECT_EQ(StackPictures(), before) << "no stack took the middle step's picture";
    // HideStacks hides all three stacks. The loop below checks every one of them.
    animation->HideStacks();
    for (ImageElement* stack : Cards().shanImage) {
        EXPECT_FALSE(Shown(stack));
    }
}

TEST_P(DealSteps, BankerStackAndOtherKinds) {
    animation->DealStep(deal::kFirstStep, [] { return true; });
    const std::array<int, 3> before = StackPictures();
    // Kind 7 is none of the three deal kinds used above. It runs without changing any stack
    // picture.
    animation->DealStep(7, [] { return true; });
    EXPECT_EQ(StackPictures(), before);
    animation->HideStacks();
    // Argument 2 puts its picture on shanImage[1] and shows only that stack. The picture id
    // depends on whether the scale uses large pictures.
    animation->ShowBankerStack(2);
    EXPECT_EQ(Cards().shanImage[1]->PictureId(), UsesLargePictures(GetParam()) ? 585 : 586);
    EXPECT_TRUE(Shown(Cards().shanImage[1]));
    EXPECT_FALSE(Shown(Cards().shanImage[0]));
    // Arguments 0 and 4 leave stack 0 hidden.
    animation->ShowBankerStack(0);
    animation->ShowBankerStack(4);
    EXPECT_FALSE(Shown(Cards().shanImage[0]));
}

// The local play's pictures placed 24 s below the row line at y0 = 400 s.
TEST_P(DealSteps, SlideRipplesEachCardIntoItsRow) {
    // Each card is placed 24 s right of and below its target and then hidden. The slide has to
    // bring it up onto the row line and over to its left edge of 400 + 19.8 i, scaled.
    const double scale = GetParam();
    const int rowLine = ScaledLength(400, scale);
    for (const int n : {3, 6}) {
        std::vector<int> pictures;
        std::vector<QPoint> targets;
        for (int i = 0; i < n; ++i) {
            ImageElement& card = *Cards().cardImage0[static_cast<std::size_t>(i)];
            const int left = ScaledLength(400 + 19.8 * i, scale);
            card.move(left + ScaledLength(24, scale), rowLine + ScaledLength(24, scale));
            card.hide();
            pictures.push_back(i);
            targets.emplace_back(left, rowLine);
        }
        std::vector<std::vector<int>> topsAtWait;
        // A new animation replaces the fixture's one. Its wait checks for a 1 ms pause and records
        // every card's top at that moment. It has no effect callback.
        animation = std::make_unique<DealAnimation>(
            *view,
            [&](int ms) {
                EXPECT_EQ(ms, 1);
                std::vector<int> tops;
                for (int i = 0; i < n; ++i) {
                    tops.push_back(Cards().cardImage0[static_cast<std::size_t>(i)]->y());
                }
                topsAtWait.push_back(tops);
            },
            nullptr);
        animation->SlideOwnPlay(pictures, rowLine);

        // Three steps a card up to five cards, two above; a card starts one
        // step behind the card before it, or above five once it arrived.
        const int stepsPerCard = n <= 5 ? 3 : 2;
        // The count of waits is n + stepsPerCard − 1: 3 + 3 − 1 = 5 for three cards, and 6 + 2 − 1
        // = 7 for six.
        EXPECT_EQ(static_cast<int>(topsAtWait.size()), n + stepsPerCard - 1) << "n " << n;
        for (int i = 0; i < n; ++i) {
            ImageElement& card = *Cards().cardImage0[static_cast<std::size_t>(i)];
            EXPECT_EQ(card.pos(), targets[static_cast<std::size_t>(i)])
                << "n " << n << " card " << i;
            EXPECT_TRUE(Shown(&card));
            int moves = 0;
            int previous = rowLine + ScaledLength(24, scale);
            for (std::size_t w = 0; w < topsAtWait.size(); ++w) {
                const int top = topsAtWait[w][static_cast<std::size_t>(i)];
                // Only the first change of a card's top checks when it set off. Later changes just
                // add to moves.
                if (top != previous && moves++ == 0) {
                    // Card i sets off one wait after the card before it did,
                    // when that card is one step from its line (above five
                    // cards: on it).
                    EXPECT_EQ(static_cast<int>(w), i) << "n " << n << " card " << i;
                    if (i > 0) {
                        // This is how far the previous card still stands below the row line at the
                        // wait where card i first moves.
                        const int before = topsAtWait[w][static_cast<std::size_t>(i - 1)] - rowLine;
                        if (n <= 5) {
                            EXPECT_GT(before, 0) << "n " << n << " card " << i;
                            // The + 1 allows for rounding of the scaled length.
                            EXPECT_LE(before, ScaledLength(8, scale) + 1)
                                << "n " << n << " card " << i;
                        } else {
                            EXPECT_EQ(before, 0) << "n " << n << " card " << i;
                        }
                    }
                }
                previous = top;
            }
            EXPECT_EQ(moves, stepsPerCard) << "n " << n << " card " << i;
        }
    }
}

TEST_P(DealSteps, PictureAlreadyOnItsRowStays) {
    const double scale = GetParam();
    const int rowLine = ScaledLength(400, scale);
    const int below = rowLine + ScaledLength(24, scale);
    // Card 1 starts on the row line and the other two start 24 s below it. The x values are raw
    // pixels and are not scaled.
    const std::array<QPoint, 3> start{QPoint(300, below), QPoint(320, rowLine), QPoint(340, below)};
    for (std::size_t i = 0; i < start.size(); ++i) {
        Cards().cardImage0[i]->move(start[i]);
    }
    int waitsSeen = 0;
    DealAnimation slide(
        *view, [&](int) { ++waitsSeen; }, nullptr);
    slide.SlideOwnPlay({0, 1, 2}, rowLine);
    EXPECT_EQ(Cards().cardImage0[1]->pos(), start[1]);
    EXPECT_EQ(Cards().cardImage0[0]->y(), rowLine);
    EXPECT_EQ(Cards().cardImage0[2]->y(), rowLine);
    // The two cards below the line still cost at least one wait.
    EXPECT_GT(waitsSeen, 0);

    // Nothing to slide, and pictures outside the hand's array, are left alone.
    slide.SlideOwnPlay({}, rowLine);
    // No expectation follows these calls. They pass as long as they return.
    slide.SlideOwnPlay({27, -1}, rowLine);
}

// The suite runs once per scale, and the runs are named Full and Small.
INSTANTIATE_TEST_SUITE_P(BothScales, DealSteps, ::testing::Values(kFullScale, kSmallScale),
                         [](const auto& info) {
                             return info.param == kFullScale ? "Full" : "Small";
                         });

} // namespace
} // namespace kesto::view::testing
