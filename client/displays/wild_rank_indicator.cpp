/*
 * Maps the wild rank to a picture id counted from kWildIndicatorFirst and shows it on `Vorla`, and
 * RankShown maps the shown id back to the rank.
 */
#include "client/displays/wild_rank_indicator.h"

#include "client/view/pictures/picture_table.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/show_picture.h"

namespace kesto::displays {

namespace pictures = view::pictures;

void WildRankIndicator::Show(int rank) {
    view::ImageElement* indicator = view_.window.Elements().cards.Vorla;
    // The range test comes first, so no id outside the indicator pictures is asked for; a picture
    // that cannot be shown also hides the indicator.
    if (rank < pictures::kWildPictureLowestRank || rank > pictures::kWildPictureHighestRank ||
        !view::ShowResourcePicture(
            view_.window.Catalogue(),
            pictures::kWildIndicatorFirst + rank - pictures::kWildPictureLowestRank, *indicator)) {
        indicator->hide();
        return;
    }
    indicator->show();
    indicator->raise();
}

void WildRankIndicator::Hide() {
    view_.window.Elements().cards.Vorla->hide();
}

int WildRankIndicator::RankShown() const {
    const view::ImageElement* indicator = view_.window.Elements().cards.Vorla;
    // An id below the first indicator picture belongs to some other picture and is read as no
    // rank.
    if (indicator->isHidden() || indicator->PictureId() < pictures::kWildIndicatorFirst) {
        return 0;
    }
    return indicator->PictureId() - pictures::kWildIndicatorFirst +
           pictures::kWildPictureLowestRank;
}

} // namespace kesto::displays
