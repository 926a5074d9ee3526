#include "client/view/dialogs/exit_dialogs.h"

#include "client/view/pictures/picture_catalogue.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/show_picture.h"
#include "client/view/widgets/text_label.h"

namespace kesto::view {
namespace {

// Dialog button pictures: OK and cancel, each with its hover picture next.
constexpr int kOkPicture = 170;
constexpr int kCancelPicture = 172;

// What leaving does, as the server takes it: between hands the seat is given
// up at once; in a hand the server's own player plays the seat to the end of
// the hand and its result counts for the account like any other.
const char* const kLeaveIdle = "离开本桌，回到游戏大厅。";
const char* const kLeavePlaying =
    "牌局正在进行：现在离开，这一局由电脑替你打完，输赢照常计入你的金币。";

// The sentence's place: right of the sign the backgrounds carry, above the
// buttons.
QLabel* PlaceSentence(DialogWindow& dialog, const QString& name) {
    QLabel* label = MakeTextLabel(&dialog, name, -1, 14, Qt::white);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(72, 34, dialog.width() - 84, dialog.height() - 34 - 48);
    return label;
}

ImageElement* PlaceButton(DialogWindow& dialog, const QString& name, int picture, int left,
                          int fromBottom) {
    auto* button = new ImageElement(&dialog, name);
    ShowResourcePicture(dialog.Catalogue(), picture, *button);
    button->move(left, dialog.height() - fromBottom - button->height());
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

ExitDialog::ExitDialog(const PictureCatalogue& catalogue)
    : DialogWindow(catalogue, QStringLiteral("frmExit"), pictures::kExitIdle,
                   {.topmost = true, .translucent = true}) {
    lblLeave = PlaceSentence(*this, QStringLiteral("lblLeave"));
    lblLeave->setText(QString::fromUtf8(kLeaveIdle));
    pbCloseMe = PlaceButton(*this, QStringLiteral("pbCloseMe"), kOkPicture, width() / 2 - 70, 18);
    pbCancel = PlaceButton(*this, QStringLiteral("pbCancel"), kCancelPicture, width() / 2 + 17, 18);
}

void ExitDialog::ShowTableState(bool handRunning) {
    ShowNamedPicture(Catalogue(), handRunning ? pictures::kExitPlaying : pictures::kExitIdle,
                     Background());
    lblLeave->setText(QString::fromUtf8(handRunning ? kLeavePlaying : kLeaveIdle));
}

NoticeDialog::NoticeDialog(const PictureCatalogue& catalogue)
    : DialogWindow(catalogue, QStringLiteral("frmOtherExit"), pictures::kNotice,
                   {.topmost = true, .translucent = true}) {
    Label1 = MakeTextLabel(this, QStringLiteral("Label1"), -1, 14, Qt::white);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignCenter);
    // Right of the notice sign the background carries.
    Label1->setGeometry(72, 40, width() - 92, height() - 40 - 52);
    imgOK = PlaceButton(*this, QStringLiteral("imgOK"), kOkPicture, width() / 2 - 70, 18);
    imgCancel =
        PlaceButton(*this, QStringLiteral("imgCancel"), kCancelPicture, width() / 2 + 17, 18);
}

} // namespace kesto::view
