#include "client/view/dialogs/score_panels.h"

#include "client/view/pictures/picture_catalogue.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/show_picture.h"
#include "client/view/widgets/text_label.h"

namespace kesto::view {
namespace {

constexpr int kColumnLeft = 16;
constexpr int kColumnWidth = 112;
constexpr int kPortraitSize = 56;

// The close picture, which hides its panel.
ImageElement* PlaceClose(DialogWindow& panel) {
    auto* close = new ImageElement(&panel, QStringLiteral("Image1"));
    ShowNamedPicture(panel.Catalogue(), pictures::kPanelClose, *close);
    close->move(panel.width() - close->width() - 6, 4);
    close->setCursor(Qt::PointingHandCursor);
    QObject::connect(close, &ImageElement::Clicked, &panel, &QWidget::hide);
    return close;
}

// One column per seat: portrait, then the name under it.
void PlaceSeatHeads(DialogWindow& panel, std::array<ImageElement*, 4>& tou,
                    std::array<QLabel*, 4>& id, int top) {
    for (int p = 0; p < 4; ++p) {
        const int left = kColumnLeft + p * kColumnWidth;
        auto* portrait =
            new ImageElement(&panel, QStringLiteral("Tou"), p, ImageElement::Fit::Contain);
        portrait->setGeometry(left + (kColumnWidth - kPortraitSize) / 2 - 4, top, kPortraitSize,
                              kPortraitSize);
        tou[static_cast<std::size_t>(p)] = portrait;
        QLabel* name = MakeTextLabel(&panel, QStringLiteral("ID"), p, 13, QColor(255, 230, 140));
        name->setAlignment(Qt::AlignCenter);
        name->setGeometry(left, top + kPortraitSize + 2, kColumnWidth - 8, 18);
        id[static_cast<std::size_t>(p)] = name;
    }
}

} // namespace

QListWidget* MakePanelList(QWidget* parent, const QString& name, int index, QRect place) {
    auto* list = new QListWidget(parent);
    list->setObjectName(ElementKey(name, index));
    list->setGeometry(place);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setStyleSheet(QStringLiteral("QListWidget { background: transparent; color: white; }"));
    QFont font = list->font();
    font.setPixelSize(12);
    list->setFont(font);
    return list;
}

ScorePanel::ScorePanel(const PictureCatalogue& catalogue)
    : DialogWindow(catalogue, QStringLiteral("Score"), pictures::kScorePanel,
                   {.topmost = true, .translucent = true}) {
    PlaceSeatHeads(*this, Tou, ID, 30);
    // A hand's breakdown runs to a dozen lines or more: the breakdown lists
    // take the panel's height down to the one final-score line under each.
    // The lines are read, not picked, and keep every character they can.
    for (int j = 0; j < 8; ++j) {
        const int column = j % 4;
        const int top = j < 4 ? 108 : 284;
        const int height = j < 4 ? 172 : 22;
        QListWidget* list = MakePanelList(
            this, QStringLiteral("State"), j,
            QRect(kColumnLeft + column * kColumnWidth, top, kColumnWidth - 2, height));
        // A breakdown line such as "房间底金：100金币" must fit beside the
        // scroll bar; the final-score line has the whole width.
        QFont font = list->font();
        font.setPixelSize(j < 4 ? 10 : 11);
        list->setFont(font);
        list->setTextElideMode(Qt::ElideNone);
        list->setSelectionMode(QAbstractItemView::NoSelection);
        list->setFocusPolicy(Qt::NoFocus);
        if (j >= 4) {
            list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        State[static_cast<std::size_t>(j)] = list;
    }
    Image1 = PlaceClose(*this);
    MoveByDraggingBackground();
}

HeroPanel::HeroPanel(const PictureCatalogue& catalogue)
    : DialogWindow(catalogue, QStringLiteral("Hero"), pictures::kHeroPanel,
                   {.topmost = true, .translucent = true}) {
    // The hand numbers take a narrow column at the left; the seats follow.
    constexpr int kNumWidth = 40;
    constexpr int kSeatLeft = 56;
    constexpr int kSeatWidth = 104;
    Num = MakePanelList(this, QStringLiteral("Num"), -1, QRect(12, 110, kNumWidth, 200));
    // The rows are padded with spaces to their column: cut, not elided.
    Num->setTextElideMode(Qt::ElideNone);
    for (int p = 0; p < 4; ++p) {
        const int left = kSeatLeft + p * kSeatWidth;
        auto* portrait =
            new ImageElement(this, QStringLiteral("Tou"), p, ImageElement::Fit::Contain);
        portrait->setGeometry(left + (kSeatWidth - kPortraitSize) / 2 - 4, 30, kPortraitSize,
                              kPortraitSize);
        Tou[static_cast<std::size_t>(p)] = portrait;
        QLabel* name = MakeTextLabel(this, QStringLiteral("ID"), p, 13, QColor(255, 230, 140));
        name->setAlignment(Qt::AlignCenter);
        name->setGeometry(left, 88, kSeatWidth - 8, 18);
        ID[static_cast<std::size_t>(p)] = name;
        Grade[static_cast<std::size_t>(p)] =
            MakePanelList(this, QStringLiteral("Grade"), p, QRect(left, 110, kSeatWidth - 8, 200));
        Grade[static_cast<std::size_t>(p)]->setTextElideMode(Qt::ElideNone);
        QLabel* total =
            MakeTextLabel(this, QStringLiteral("sunScore"), p, 14, QColor(255, 220, 90));
        total->setAlignment(Qt::AlignCenter);
        total->setGeometry(left, 318, kSeatWidth - 8, 22);
        sunScore[static_cast<std::size_t>(p)] = total;
    }
    Image1 = PlaceClose(*this);
    MoveByDraggingBackground();
}

void HeroPanel::showEvent(QShowEvent* event) {
    if (!loaded_) {
        loaded_ = true;
        for (QListWidget* grade : Grade) {
            grade->scrollToBottom();
        }
    }
    DialogWindow::showEvent(event);
}

} // namespace kesto::view
