#include "client/view/hand/deal_animation.h"

#include "client/view/hand/deal_layout.h"
#include "client/view/layout/display_scale.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/show_picture.h"

#include <cmath>

namespace kesto::view {
namespace {

constexpr const char* kDealEffect = "sys010.wav";
constexpr double kHalfPixel = 0.5;

int Round(double value) {
    return static_cast<int>(std::lround(value));
}

} // namespace

DealAnimation::DealAnimation(TableView& view, std::function<void(int ms)> yield,
                             std::function<void(const char* effect)> playEffect)
    : view_(view), yield_(std::move(yield)), playEffect_(std::move(playEffect)) {
    if (!yield_) {
        yield_ = [](int) {};
    }
    if (!playEffect_) {
        playEffect_ = [](const char*) {};
    }
}

int DealAnimation::FlightStepsOfLastDealStep() const {
    return flightSteps_;
}

void DealAnimation::ShowStackPicture(int stack, int id) {
    if (id == 0 || stack < 0 || stack >= 3) {
        return;
    }
    ShowResourcePicture(view_.window.Catalogue(), id,
                        *view_.window.Elements().cards.shanImage[static_cast<std::size_t>(stack)]);
}

void DealAnimation::HideStacks() {
    for (ImageElement* stack : view_.window.Elements().cards.shanImage) {
        stack->hide();
    }
}

void DealAnimation::DealStep(int kind, const std::function<bool()>& stillDealing) {
    CardElements& cards = view_.window.Elements().cards;
    flightSteps_ = 0;
    if (kind == deal::kFirstStep) {
        cards.imgFaPai->show();
        cards.imgFaPai->raise();
    }
    playEffect_(kDealEffect);

    const bool large = UsesLargePictures(view_.scale);
    for (int flight = 0; flight < static_cast<int>(deal::kFlights.size()); ++flight) {
        if (!Fly(flight, stillDealing)) {
            return;
        }
        const int stack = deal::kFlights[static_cast<std::size_t>(flight)].stackAfter;
        if (stack == 0) {
            // The last flight lands at position 1: the stacks are redrawn
            // together when the step ends.
            HideStacks();
        }
        if (stack >= 0) {
            ShowStackPicture(stack, deal::DealStackPicture(kind, stack, large));
        }
    }
    if (kind == deal::kLastStep) {
        cards.imgFaPai->hide();
    }
    for (ImageElement* stack : cards.shanImage) {
        stack->raise();
        stack->show();
    }
}

bool DealAnimation::Fly(int flight, const std::function<bool()>& stillDealing) {
    const deal::Flight& route = deal::kFlights[static_cast<std::size_t>(flight)];
    ImageElement& card = *view_.window.Elements().cards.imgCardMove;
    const double scale = view_.scale;
    int left = ScaledLength(deal::kFlightStart.left, scale);
    int top = ScaledLength(deal::kFlightStart.top, scale);
    // The stop is compared unrounded, as the place it stands for.
    const double stop = route.stopDesign * scale;
    card.move(left, top);
    card.show();
    card.raise();
    bool completed = true;
    while (deal::FlightRuns(route.direction, left, top, stop)) {
        yield_(deal::kFlightStepMs);
        if (stillDealing && !stillDealing()) {
            completed = false;
            break;
        }
        deal::StepFlight(route.direction, left, top);
        card.move(left, top);
        ++flightSteps_;
    }
    card.hide();
    return completed;
}

void DealAnimation::ShowBankerStack(int position) {
    const int id = deal::BankerStackPicture(position, UsesLargePictures(view_.scale));
    if (id == 0) {
        return;
    }
    ShowStackPicture(position - 1, id);
    view_.window.Elements().cards.shanImage[static_cast<std::size_t>(position - 1)]->show();
}

void DealAnimation::SlideOwnPlay(const std::vector<int>& pictures, int rowLineY) {
    auto& row = view_.window.Elements().cards.cardImage0;
    const int n = static_cast<int>(pictures.size());
    auto imageOf = [&](int i) -> ImageElement* {
        const int image = pictures[static_cast<std::size_t>(i)];
        return image >= 0 && image < static_cast<int>(row.size())
                   ? row[static_cast<std::size_t>(image)]
                   : nullptr;
    };
    const ImageElement* first = n > 0 ? imageOf(0) : nullptr;
    if (first == nullptr) {
        return;
    }
    const int width = first->width();
    const int height = first->height();
    const double step = deal::SlideStepDesign(n) * view_.scale;

    // Exact places, so a scaled step that is not whole pixels still lands
    // every card on its line in the same number of steps.
    std::vector<double> lefts(static_cast<std::size_t>(n));
    std::vector<double> tops(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (const ImageElement* card = imageOf(i)) {
            lefts[static_cast<std::size_t>(i)] = card->x();
            tops[static_cast<std::size_t>(i)] = card->y();
        }
    }
    // Decisions read the exact places with half a pixel to spare: the caller
    // placed the pictures in whole pixels, so a scaled step need not land on
    // the line exactly. A picture on or above its line stays where it is,
    // also when the card before it pulls it along.
    auto within = [&](int i, double offset) {
        return tops[static_cast<std::size_t>(i)] <= rowLineY + offset + kHalfPixel;
    };
    auto onLine = [&](int i) { return imageOf(i) == nullptr || within(i, 0); };
    auto oneStepAway = [&](int i) { return imageOf(i) == nullptr || within(i, step); };
    auto slide = [&](int i) {
        ImageElement* card = imageOf(i);
        auto& left = lefts[static_cast<std::size_t>(i)];
        auto& top = tops[static_cast<std::size_t>(i)];
        left -= step;
        top -= step;
        card->show();
        card->setGeometry(Round(left), Round(top), width, height);
    };

    const bool smallPlay = n <= deal::kSlideSmallPlay;
    int i = 0;
    while (i < n) {
        if (onLine(i)) {
            ++i;
            continue;
        }
        slide(i);
        if (smallPlay) {
            // Up to five cards the next two follow one step behind each other.
            if (i + 1 < n && oneStepAway(i) && !onLine(i + 1)) {
                slide(i + 1);
            }
            if (i + 2 < n && oneStepAway(i + 1) && !onLine(i + 2)) {
                slide(i + 2);
            }
        } else if (i + 1 < n && onLine(i) && !onLine(i + 1)) {
            // Larger plays: the next card starts once this one has arrived.
            slide(i + 1);
        }
        yield_(deal::kSlideStepMs);
    }
}

} // namespace kesto::view
