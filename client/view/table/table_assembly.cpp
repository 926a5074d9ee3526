/*
 * Builds the table window's widget tree in the order the constructor drives. The two surfaces and
 * every design element are placed at the current scale, and then the frame's close and minimise
 * buttons, drag strip and caption are made. Each widget is registered in byKey_ under its name and
 * index. CollectElements then reads that map back into the typed groups of elements_, so it must
 * run after both builders. DressElements runs last: it dereferences those typed pointers to create
 * the picture-button sets and to set the starting pictures, fonts and styles.
 */
#include "client/view/layout/display_scale.h"
#include "client/view/layout/frame_layout.h"
#include "client/view/layout/table_layout.h"
#include "client/view/pictures/picture_catalogue.h"
#include "client/view/table/table_window.h"
#include "client/view/widgets/animated_gif.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/show_picture.h"
#include "client/view/widgets/text_label.h"

#include <QKeyEvent>
#include <QSet>

// The table window's element tree: every element of the table design made
// at its place and scale, the frame's buttons, caption and drag strip, the
// elements gathered into their groups by name and dressed with the pictures
// and looks they show from the start.

namespace kesto::view {
namespace {

// Builds the QString byte for byte as Latin-1 from the view's pointer and length, so the view need
// not be null-terminated.
QString NameOf(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// Elements made as text labels rather than pictures. MakeElement checks this set before any other,
// so a name listed here never becomes an image or an animation.
const QSet<QString>& LabelNames() {
    static const QSet<QString> names = {
        "Nid",    "Cash",   "Level",   "Location",   "lbwealth", "lblDifen_o",  "lblBeishu",
        "lbfont", "Number", "lblShow", "LblShuffle", "LbProp",   "Proponeself", "Sysmsg"};
    return names;
}

// Boxes whose picture is scaled into them keeping its shape; other boxes
// with a size stretch their picture, boxes without one take the picture's.
const QSet<QString>& ContainedNames() {
    static const QSet<QString> names = {"btnJiaofen", "AnNiu",   "imgword1", "imgword2",
                                        "Tou",        "UcDiZhu", "Lbchat"};
    return names;
}

// Elements drawn at their picture's size whose pictures have no small set:
// they follow the table's scale itself, where the others follow it from the
// scale their set was drawn for.
const QSet<QString>& SharedPictureNames() {
    static const QSet<QString> names = {"imgLocation", "Bank",    "Speak", "OK",
                                        "Time_Img",    "Waring",  "Vorla", "ImgShuffle",
                                        "ImgProp",     "imgStamp"};
    return names;
}

// The animated pictures: the bomb, the banker marker, the clock and the lamps.
const QSet<QString>& AnimatedNames() {
    static const QSet<QString> names = {"bombPlayer", "UcDiZhu", "Time_Img", "Waring"};
    return names;
}

// Chooses how an ImageElement fits its picture. shanImage is always Natural whatever size its
// place gives, and a place with a zero width or height is also Natural. Otherwise names in
// ContainedNames get Contain and the rest get Stretch. For example, a 0×40 place yields Natural
// even for a contained name.
ImageElement::Fit FitFor(const ElementPlace& place) {
    const QString name = NameOf(place.name);
    if (name == QLatin1String("shanImage")) {
        return ImageElement::Fit::Natural; // stacks are drawn at their own size
    }
    if (place.width == 0 || place.height == 0) {
        return ImageElement::Fit::Natural;
    }
    return ContainedNames().contains(name) ? ImageElement::Fit::Contain
                                           : ImageElement::Fit::Stretch;
}

// A label's font size in design pixels (MakeElement scales it with the table), its text colour and
// its weight.
struct LabelLook {
    int pixelSize;
    QColor colour;
    bool bold;
};

// Matches the exact name. Any label not listed here, such as Location, LbProp or lbfont, gets the
// 14-pixel pale default.
LabelLook LookOf(const QString& name) {
    if (name == QLatin1String("Nid")) {
        return {13, QColor(255, 236, 150), true};
    }
    if (name == QLatin1String("Cash")) {
        return {13, QColor(255, 255, 255), false};
    }
    if (name == QLatin1String("Level")) {
        return {13, QColor(170, 230, 255), false};
    }
    if (name == QLatin1String("lblBeishu") || name == QLatin1String("lblDifen_o") ||
        name == QLatin1String("lbwealth")) {
        return {18, QColor(255, 220, 60), true};
    }
    if (name == QLatin1String("Number")) {
        return {18, QColor(150, 0, 0), true};
    }
    if (name == QLatin1String("lblShow")) {
        return {13, QColor(40, 30, 10), false};
    }
    if (name == QLatin1String("Sysmsg")) {
        return {12, QColor(255, 255, 255), false};
    }
    return {14, QColor(255, 245, 200), false};
}

// Fills every slot from 0 to N-1 by name and index. A missing key gives nullptr from QHash::value,
// and qobject_cast of nullptr or of a widget of another type also gives nullptr, so such slots
// stay null.
template <std::size_t N, typename T>
void Collect(std::array<T*, N>& into, const QHash<QString, QWidget*>& byKey, const QString& name) {
    for (std::size_t i = 0; i < N; ++i) {
        into[i] = qobject_cast<T*>(byKey.value(ElementKey(name, static_cast<int>(i))));
    }
}

// The chat input keeps every key it is given: a key typed into the line
// never travels on to the table, where Alt then C would open the chat window.
class ChatLine : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // The line edit handles the key first; the event is then marked accepted so Qt does not pass
    // it on to the parent widgets.
    void keyPressEvent(QKeyEvent* event) override {
        QLineEdit::keyPressEvent(event);
        event->accept();
    }
};

} // namespace

// Null when nothing is registered under that name and index, or when the widget registered there
// is not a T.
template <typename T> T* TableWindow::Find(const QString& name, int index) const {
    return qobject_cast<T*>(Element(name, index));
}

// QHash::insert replaces an earlier entry under the same key, so for a duplicate name and index
// only the last widget can be found. The widget's lifetime stays with its Qt parent.
void TableWindow::Register(QWidget* widget, const QString& name, int index) {
    byKey_.insert(ElementKey(name, index), widget);
}

void TableWindow::BuildSurface() {
    // The window is sized from the whole design at the current scale, plus the frame.
    // BuildElements later reads width() to place the surfaces, so this must run first.
    const int tableWidth = ScaledLength(kTableDesignWidth, scale_);
    const int tableHeight = ScaledLength(kTableDesignHeight, scale_);
    resize(FrameWindowWidth(tableWidth), FrameWindowHeight(tableHeight));
}

QWidget* TableWindow::MakeElement(const ElementPlace& place) {
    const QString name = NameOf(place.name);
    const PixelRect at = PlaceAt(place, scale_);
    // Elements become children of Pic1 once it exists; an element that comes before Pic1 in the
    // design falls back to the window as its parent.
    QWidget* parent = elements_.Pic1 != nullptr ? static_cast<QWidget*>(elements_.Pic1) : this;
    QWidget* widget = nullptr;
    if (LabelNames().contains(name)) {
        const LabelLook look = LookOf(name);
        // The look's pixel size is scaled with the table, so labels shrink and grow with it.
        QLabel* label = MakeTextLabel(parent, name, place.index,
                                      ScaledLength(look.pixelSize, scale_), look.colour);
        if (look.bold) {
            QFont font = label->font();
            font.setBold(true);
            label->setFont(font);
        }
        widget = label;
    } else if (name == QLatin1String("Chat")) {
        auto* input = new ChatLine(parent);
        input->setObjectName(name);
        input->setStyleSheet(
            QStringLiteral("QLineEdit { background: rgba(0, 30, 10, 150); color: white;"
                           " border: 1px solid rgba(255, 230, 150, 120); border-radius: 3px; }"));
        widget = input;
    } else if (AnimatedNames().contains(name)) {
        auto* control = new AnimatedGifControl(parent, name, place.index);
        // Counted in table pixels, so a picture shrinks with the table; a
        // place without a size is drawn at the picture's own size.
        control->SetNaturalScale(scale_);
        if (place.width == 0 || place.height == 0) {
            control->SetStretch(kStretchPictureSize);
        }
        widget = control;
    } else {
        auto* image = new ImageElement(parent, name, place.index, FitFor(place));
        image->SetNaturalScale(SharedPictureNames().contains(name) ? scale_
                                                                   : OwnSetPictureScale(scale_));
        widget = image;
    }
    // Geometry and starting visibility are set here for every kind of widget, so each branch above
    // only has to create it.
    widget->setGeometry(at.left, at.top, at.width, at.height);
    widget->setVisible(!place.hiddenAtStart);
    // Registered under its name and design index, which is how Find and CollectElements reach it
    // later.
    Register(widget, name, place.index);
    return widget;
}

// Walks the design in its own order. Pic1 and Pic2 take index -1 and the window as parent; every
// other entry goes through MakeElement.
void TableWindow::BuildElements() {
    for (const ElementPlace& place : TableDesign()) {
        const QString name = NameOf(place.name);
        if (name == QLatin1String("Pic1") || name == QLatin1String("Pic2")) {
            // The surfaces sit in the frame; the elements stand on Pic1.
            auto* surface = new ImageElement(this, name, -1, ImageElement::Fit::Stretch);
            // PlaceFrame gets the window width and the surface's scaled size; the button sizes are
            // 0 because only the table rectangle is read here.
            const FramePlaces frame = PlaceFrame(width(), ScaledLength(place.width, scale_),
                                                 ScaledLength(place.height, scale_), 0, 0);
            surface->setGeometry(frame.table.left, frame.table.top, frame.table.width,
                                 frame.table.height);
            // StrongFocus lets the surface take key focus; its key presses then reach HandleKey
            // through the window's event filter as the Surface source.
            surface->setFocusPolicy(Qt::StrongFocus);
            surface->setVisible(!place.hiddenAtStart);
            Register(surface, name, -1);
            if (name == QLatin1String("Pic1")) {
                elements_.Pic1 = surface;
            } else {
                elements_.Pic2 = surface;
            }
            continue;
        }
        MakeElement(place);
    }
    // The tooltip box stands above everything on the table.
    if (QWidget* tip = Element(QStringLiteral("lblShow"))) {
        // raise lifts it above its siblings, which are the other elements on Pic1.
        tip->raise();
    }
}

// Places the frame parts for the current width. It is called from BuildFrame and again on every
// resize, and it returns at once until ImgClose 0 has been registered, so a resize during building
// skips it.
void TableWindow::PlaceFrameElements() {
    auto* closeButton = Find<ImageElement>(QStringLiteral("ImgClose"), 0);
    if (closeButton == nullptr) {
        return;
    }
    // The close button's size tells PlaceFrame how large the button slots are. The table size is
    // passed as 0 because only the frame rectangles are read.
    const FramePlaces frame =
        PlaceFrame(width(), 0, 0, closeButton->width(), closeButton->height());
    // All four copies of each button move together, so the hidden picture holders always sit under
    // the shown one.
    for (int k = 0; k < 4; ++k) {
        Find<ImageElement>(QStringLiteral("ImgClose"), k)->move(frame.close.left, frame.close.top);
        Find<ImageElement>(QStringLiteral("ImgMin"), k)
            ->move(frame.minimise.left, frame.minimise.top);
    }
    if (auto* drag = Find<QWidget>(QStringLiteral("LbMove"))) {
        drag->setGeometry(frame.drag.left, frame.drag.top, frame.drag.width, frame.drag.height);
    }
    if (auto* caption = Find<QWidget>(QStringLiteral("lcaption"))) {
        caption->setGeometry(frame.caption.left, frame.caption.top, frame.caption.width,
                             frame.caption.height);
    }
}

// Makes four copies of each frame button, all parented to the window. Copy 0 is shown and copies 1
// to 3 stay hidden. The picture index k == 0 ? 0 : k - 1 maps copy 0 to normal, 1 to normal, 2 to
// hover and 3 to pressed.
void TableWindow::BuildFrame() {
    const QString names[2] = {QStringLiteral("ImgClose"), QStringLiteral("ImgMin")};
    const std::string_view pictures[2][3] = {
        {pictures::kFrameCloseNormal, pictures::kFrameCloseHover, pictures::kFrameClosePressed},
        {pictures::kFrameMinNormal, pictures::kFrameMinHover, pictures::kFrameMinPressed}};
    for (int b = 0; b < 2; ++b) {
        for (int k = 0; k < 4; ++k) {
            auto* image = new ImageElement(this, names[b], k);
            ShowNamedPicture(catalogue_, pictures[b][k == 0 ? 0 : k - 1], *image);
            image->setVisible(k == 0);
            Register(image, names[b], k);
        }
    }
    // The drag strip; the window's event filter turns presses on it into window drags and double
    // clicks into maximise.
    auto* drag = MakeTextLabel(this, QStringLiteral("LbMove"), -1, 12, Qt::white);
    drag->setCursor(Qt::SizeAllCursor);
    Register(drag, QStringLiteral("LbMove"), -1);

    auto* caption = MakeTextLabel(this, QStringLiteral("lcaption"), -1, 13, QColor(255, 240, 200));
    QFont font = caption->font();
    font.setBold(true);
    caption->setFont(font);
    Register(caption, QStringLiteral("lcaption"), -1);
    // Run only after all four frame parts are registered, because PlaceFrameElements looks each of
    // them up by name.
    PlaceFrameElements();
    // The caption lies under the drag strip, so a press on it drags too.
    drag->raise();
    // The buttons are raised after the drag strip, so they sit above it and still take clicks.
    for (int k = 0; k < 4; ++k) {
        Find<QWidget>(names[0], k)->raise();
        Find<QWidget>(names[1], k)->raise();
    }
}

// Copies the registered widgets into the typed groups by exact name. Arrays are filled slot by
// slot through Collect; single members use Find's default index. Any name that is missing, or
// registered as another class, leaves a null pointer.
void TableWindow::CollectElements() {
    TableElements& e = elements_;
    CardElements& c = e.cards;
    Collect(c.cardImage0, byKey_, "cardImage0");
    Collect(c.cardImage1, byKey_, "cardImage1");
    Collect(c.cardImage2, byKey_, "cardImage2");
    Collect(c.cardImage3, byKey_, "cardImage3");
    c.imgCardMove = Find<ImageElement>("imgCardMove");
    c.imgFaPai = Find<ImageElement>("imgFaPai");
    Collect(c.imgDipai, byKey_, "imgDipai");
    c.imgDipaiTask = Find<ImageElement>("imgDipaiTask");
    Collect(c.shanImage, byKey_, "shanImage");
    Collect(c.imgVrkuang, byKey_, "imgVrkuang");
    Collect(c.imgVorla, byKey_, "imgVorla");
    c.Vorla = Find<ImageElement>("Vorla");

    SeatElements& s = e.seats;
    Collect(s.Tou, byKey_, "Tou");
    Collect(s.Nid, byKey_, "Nid");
    Collect(s.Cash, byKey_, "Cash");
    Collect(s.Level, byKey_, "Level");
    Collect(s.OK, byKey_, "OK");
    Collect(s.Speak, byKey_, "Speak");
    // UcDiZhu is made in MakeElement's animated branch, so it is cast to AnimatedGifControl rather
    // than ImageElement.
    s.UcDiZhu = Find<AnimatedGifControl>("UcDiZhu");
    Collect(s.Waring, byKey_, "Waring");

    ButtonElements& b = e.buttons;
    Collect(b.Operation, byKey_, "Operation");
    Collect(b.btnJiaofen, byKey_, "btnJiaofen");
    Collect(b.AnNiu, byKey_, "AnNiu");
    b.imgword1 = Find<ImageElement>("imgword1");
    b.imgword2 = Find<ImageElement>("imgword2");
    b.Bank = Find<ImageElement>("Bank");
    b.imgLocation = Find<ImageElement>("imgLocation");
    b.Location = Find<QLabel>("Location");
    b.Bird = Find<ImageElement>("Bird");

    InformationElements& i = e.information;
    i.Imgwealth = Find<ImageElement>("Imgwealth");
    i.lbwealth = Find<QLabel>("lbwealth");
    i.imgDifen = Find<ImageElement>("imgDifen");
    i.lblDifen_o = Find<QLabel>("lblDifen_o");
    i.imgBeishu_o = Find<ImageElement>("imgBeishu_o");
    i.lblBeishu = Find<QLabel>("lblBeishu");
    i.imgStamp = Find<ImageElement>("imgStamp");
    Collect(i.lbfont, byKey_, "lbfont");
    i.Time_Img = Find<AnimatedGifControl>("Time_Img");
    i.Number = Find<QLabel>("Number");
    i.bombPlayer = Find<AnimatedGifControl>("bombPlayer");
    i.lblShow = Find<QLabel>("lblShow");
    i.ImgShuffle = Find<ImageElement>("ImgShuffle");
    i.LblShuffle = Find<QLabel>("LblShuffle");
    i.LbProp = Find<QLabel>("LbProp");
    i.Proponeself = Find<QLabel>("Proponeself");
    Collect(i.ImgProp, byKey_, "ImgProp");

    ChatElements& ch = e.chat;
    Collect(ch.Sysmsg, byKey_, "Sysmsg");
    ch.Chat = Find<QLineEdit>("Chat");
    ch.Lbchat = Find<ImageElement>("Lbchat");
    Collect(ch.sc_chat, byKey_, "sc_chat");

    FrameElements& f = e.frame;
    Collect(f.ImgClose, byKey_, "ImgClose");
    Collect(f.ImgMin, byKey_, "ImgMin");
    f.LbMove = Find<QLabel>("LbMove");
    f.lcaption = Find<QLabel>("lcaption");
}

// Runs after CollectElements and dereferences the collected pointers without checking them.
void TableWindow::DressElements() {
    TableElements& e = elements_;
    const bool large = UsesLargePictures(scale_);
    // The table starts on the green colours; ShowColourSet also derives the letterbox colour from
    // the picture now on Pic1.
    ShowColourSet(false);
    // Pic2 always receives the small green picture, whichever picture set the table uses.
    ShowNamedPicture(catalogue_, pictures::kTableGreenSmall, *e.Pic2);

    std::vector<ImageElement*> round(e.buttons.AnNiu.begin(), e.buttons.AnNiu.end());
    // roundButtons_ must exist before ShowStartPictures, which sets pictures on all nine of its
    // buttons, the nine AnNiu elements.
    roundButtons_ = std::make_unique<PictureButtons>(catalogue_, round);
    ShowStartPictures(true);
    playButtons_ = std::make_unique<PictureButtons>(
        catalogue_,
        std::vector<ImageElement*>(e.buttons.Operation.begin(), e.buttons.Operation.end()));
    // Six play buttons, one per Operation slot, and below them four bid buttons, each taking
    // pictures from the picture tables by slot.
    for (int j = 0; j < 6; ++j) {
        playButtons_->SetPictures(j, PlayButtonPictures(tables_, j));
    }
    bidButtons_ = std::make_unique<PictureButtons>(
        catalogue_,
        std::vector<ImageElement*>(e.buttons.btnJiaofen.begin(), e.buttons.btnJiaofen.end()));
    for (int k = 0; k < 4; ++k) {
        bidButtons_->SetPictures(k, BidButtonPictures(tables_, k));
    }
    phraseButtons_ = std::make_unique<PictureButtons>(
        catalogue_, std::vector<ImageElement*>{e.buttons.imgword1, e.buttons.imgword2});
    // The phrase buttons' pictures depend on the scale itself rather than on the picture tables.
    phraseButtons_->SetPictures(0, PhraseButtonPictures(scale_, 0));
    phraseButtons_->SetPictures(1, PhraseButtonPictures(scale_, 1));
    warehouseButton_ =
        std::make_unique<PictureButtons>(catalogue_, std::vector<ImageElement*>{e.buttons.Bank});
    warehouseButton_->SetPictures(0, WarehouseButtonPictures());

    // The plates and pictures the table shows from the start; the parts that
    // run a hand dress the rest.
    ShowResourcePicture(catalogue_, 876, *e.buttons.imgLocation);
    ShowResourcePicture(catalogue_, 840, *e.information.imgBeishu_o);
    ShowResourcePicture(catalogue_, 841, *e.information.imgDifen);
    ShowResourcePicture(catalogue_, 842, *e.cards.imgDipaiTask);
    // The deck's resource depends on whether the large picture set is in use.
    ShowResourcePicture(catalogue_, large ? 370 : 390, *e.cards.imgFaPai);
    ShowResourcePicture(catalogue_, 260, *e.cards.imgCardMove);
    ShowResourcePicture(catalogue_, 198, *e.information.Time_Img);
    // The clock waits on its first frame until a turn shows it.
    e.information.Time_Img->SetAction(GifPlayback::kPause);
    // Every seat's ready mark starts with the first entry of the tables' ready marks.
    for (ImageElement* mark : e.seats.OK) {
        ShowResourcePicture(catalogue_, tables_.readyMarks[0], *mark);
    }

    for (QLabel* line : e.chat.Sysmsg) {
        QFont font = line->font();
        // The system message lines get size 9 with the large set and 8 with the small set, passed
        // through SetFontSize with the scale.
        font.setPointSizeF(SetFontSize(large ? 9 : 8, scale_));
        line->setFont(font);
    }
    QFont beishu = e.information.lblBeishu->font();
    beishu.setPointSizeF(SetFontSize(large ? 18 : 12, scale_));
    e.information.lblBeishu->setFont(beishu);
    for (QLabel* plate : {e.information.lblBeishu, e.information.lblDifen_o, e.information.lbwealth,
                          e.information.Number}) {
        plate->setAlignment(Qt::AlignCenter);
    }
    // The wealth multiplier starts at "1"; the wealth tooltip in the event filter reads this text.
    e.information.lbwealth->setText(QStringLiteral("1"));
    QLabel* tip = e.information.lblShow;
    tip->setWordWrap(true);
    // The tooltip box paints its own opaque fill, with the translucent-background attribute
    // explicitly turned off so the table does not show through.
    tip->setAutoFillBackground(true);
    tip->setAttribute(Qt::WA_TranslucentBackground, false);
    tip->setStyleSheet(QStringLiteral("QLabel { background: rgb(255, 250, 215); border: 1px solid "
                                      "rgb(120, 90, 30); padding: 3px; }"));
    // The nine round buttons show a pointing hand to mark them as clickable.
    for (ImageElement* button : e.buttons.AnNiu) {
        button->setCursor(Qt::PointingHandCursor);
    }
}
} // namespace kesto::view
