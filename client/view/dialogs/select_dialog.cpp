/*
 * Builds the frmSelect window: nine hidden, disabled entry labels laid out as two overlapping
 * pages, plus next and cancel pictures, each with a hidden caption over it. At the small scale,
 * the window is also shrunk, given the small background and has its layout moved. Nothing here
 * fills or shows the entries.
 */
#include "client/view/dialogs/select_dialog.h"

#include "client/view/layout/display_scale.h"
#include "client/view/pictures/picture_catalogue.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/show_picture.h"
#include "client/view/widgets/text_label.h"

#include <cmath>

namespace kesto::view {
namespace {

// Design places at scale 1; the small scale moves and shrinks them below.
constexpr double kReadingLeft = 40;
constexpr double kReadingTop = 42;
constexpr double kReadingWidth = 197;
constexpr double kReadingHeight = 22;
constexpr int kSmallWidthTwips = 3240;
constexpr int kSmallHeightTwips = 2325;

} // namespace

SelectDialog::SelectDialog(const PictureCatalogue& catalogue, double scale)
    : DialogWindow(catalogue, QStringLiteral("frmSelect"), pictures::kSelectLarge,
                   {.topmost = true, .translucent = false}) {
    SetBuiltScale(scale);
    // Pic1 is loaded with the small background and kept hidden, so the small branch below can copy
    // its picture into the window background. That is why it must exist before that branch runs.
    Pic1 = new ImageElement(this, QStringLiteral("Pic1"), -1, ImageElement::Fit::Natural);
    ShowNamedPicture(catalogue, pictures::kSelectSmall, *Pic1);
    Pic1->hide();

    double left = kReadingLeft;
    double top = kReadingTop;
    double width = kReadingWidth;
    double height = kReadingHeight;
    QPoint nextAt(38, 155);
    QPoint cancelAt(166, 155);
    if (!UsesLargePictures(scale)) {
        // 3240 by 2325 divided by 15 gives 216 by 155. The background is resized to the new rect
        // before the copied picture fills it.
        resize(kSmallWidthTwips / 15, kSmallHeightTwips / 15);
        Background().CopyPictureOf(*Pic1);
        Background().setGeometry(rect());
        // With a scale of 0.8, the reading box becomes 18.6 high and 159.6 wide, at left 34.4 and
        // top 31.6. Rounding happens only when each label is placed.
        height = height * scale + 1;
        width = width * scale + 2;
        left -= 7 * scale;
        top -= 13 * scale;
        nextAt = QPoint(ScaledLength(30, scale), ScaledLength(155, scale));
        cancelAt = QPoint(ScaledLength(150, scale), ScaledLength(155, scale));
    }

    // Page 1 holds entries 0..3, page 2 starts again at the top with 4..8.
    for (int i = 0; i < 9; ++i) {
        QLabel* label = MakeTextLabel(this, QStringLiteral("lbSelect"), i, ScaledLength(16, scale),
                                      QColor(255, 240, 160));
        label->setAlignment(Qt::AlignCenter);
        // The row restarts at 0 for entry 4, so entries 0 and 4 share a place. At scale 1, row 3
        // sits at 42 + 3 × 1.2 × 22 = 121.2, rounded to 121.
        const int row = i < 4 ? i : i - 4;
        label->setGeometry(static_cast<int>(std::lround(left)),
                           static_cast<int>(std::lround(top + row * 1.2 * height)),
                           static_cast<int>(std::lround(width)),
                           static_cast<int>(std::lround(height)));
        label->setCursor(Qt::PointingHandCursor);
        label->setEnabled(false);
        label->hide();
        lbSelect[static_cast<std::size_t>(i)] = label;
    }

    imgnext = new ImageElement(this, QStringLiteral("imgnext"));
    ShowResourcePicture(catalogue, 890, *imgnext);
    imgnext->move(nextAt);
    imgCancel = new ImageElement(this, QStringLiteral("imgCancel"));
    ShowResourcePicture(catalogue, 892, *imgCancel);
    imgCancel->move(cancelAt);

    // The captions carry the page state; the pictures already show the words.
    lbNext = MakeTextLabel(this, QStringLiteral("lbNext"), -1, 12, Qt::white);
    lbNext->setText(QStringLiteral("下一页"));
    // This copies the picture's geometry, so it must come after imgnext is moved.
    lbNext->setGeometry(imgnext->geometry());
    lbNext->hide();
    lbCancel = MakeTextLabel(this, QStringLiteral("lbCancel"), -1, 12, Qt::white);
    lbCancel->setText(QStringLiteral("取消"));
    lbCancel->setGeometry(imgCancel->geometry());
    lbCancel->hide();
}

} // namespace kesto::view
