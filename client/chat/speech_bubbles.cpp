#include "client/chat/speech_bubbles.h"

#include "client/view/pictures/picture_catalogue.h"
#include "client/view/pictures/picture_table.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"

#include <QGuiApplication>
#include <QPalette>

namespace kesto::chat {

namespace {

// Places are given in twips, fifteen to a pixel, times the display scale.
constexpr double kTwipsPerPixel = 15.0;

int Twips(double twips, double scale) {
    return static_cast<int>(twips * scale / kTwipsPerPixel);
}

constexpr std::array<std::string_view, 4> kBubblePictures = {
    view::pictures::kSpeakBox0, view::pictures::kSpeakBox1, view::pictures::kSpeakBox2,
    view::pictures::kSpeakBox3};

// Where the phrase sits inside each position's bubble, in twips.
struct LabelPlace {
    double left;
    double top;
};
constexpr std::array<LabelPlace, 4> kLabelPlaces = {LabelPlace{260, 190}, LabelPlace{510, 665},
                                                    LabelPlace{450, 620}, LabelPlace{450, 580}};

// Window lefts of the bubbles, in twips from the main window's left.
constexpr std::array<double, 4> kBubbleLefts = {1500, 1050 - 400, 6150, 11175 - 400};
// The bottom bubble's top, in twips from the main window's top.
constexpr double kBottomBubbleTop = 8550;

} // namespace

QRegion RegionFromPicture(const QImage& picture, QRgb transparent) {
    QRegion region;
    if (picture.isNull()) {
        return region;
    }
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    if (transparent == 0) {
        transparent = image.pixel(0, 0);
    }
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int x = 0;
        // The last column is never part of a run.
        while (x < width - 1) {
            while (x < width - 1 && row[x] == transparent) {
                ++x;
            }
            const int start = x;
            while (x < width - 1 && row[x] != transparent) {
                ++x;
            }
            if (x > start) {
                region += QRect(start, y, x - start, 1);
            }
        }
    }
    return region;
}

bool SetWindowOpacity(QWidget& window, int opacity) {
    if (opacity < 0 || opacity > 255) {
        return false;
    }
    // A platform without window opacity (the offscreen one of the tests)
    // would only complain at every fade step; the bubble shows as it is.
    static const bool supported = QGuiApplication::platformName() != QLatin1String("offscreen") &&
                                  QGuiApplication::platformName() != QLatin1String("minimal");
    if (supported) {
        window.setWindowOpacity(opacity / 255.0);
    }
    return true;
}

SpeakBox::SpeakBox(int position, const QPixmap& picture, double scale)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus),
      position_(position) {
    setWindowTitle(QString::fromLatin1(kSpeakBoxCaption));
    setObjectName(QStringLiteral("frmSpeakBox"));
    setProperty("tag", QString::fromLatin1(kSpeakTagPrefix) + QString::number(position));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The picture is the window's background and its outline its shape; a
    // picture that failed to load leaves a plain rectangle.
    QPalette palette = this->palette();
    if (!picture.isNull()) {
        palette.setBrush(QPalette::Window, picture);
        resize(picture.size());
        const QRegion shape = RegionFromPicture(picture.toImage());
        if (!shape.isEmpty()) {
            setMask(shape);
        }
    } else {
        palette.setColor(QPalette::Window, Qt::white);
        resize(208, 104);
    }
    setPalette(palette);
    setAutoFillBackground(true);

    labPhrase = new QLabel(this);
    labPhrase->setObjectName(QStringLiteral("labPhrase"));
    labPhrase->setTextFormat(Qt::PlainText);
    labPhrase->setWordWrap(true);
    labPhrase->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labPhrase->setStyleSheet(QStringLiteral("color: #202020; background: transparent;"));
    const LabelPlace place = kLabelPlaces[static_cast<std::size_t>(position & 3)];
    const int left = Twips(place.left, scale);
    const int top = Twips(place.top, scale);
    labPhrase->setGeometry(left, top, std::max(10, width() - 2 * left),
                           std::max(10, height() - top - Twips(300, scale)));
    labPhrase->setText(QStringLiteral("  "));

    tmrFadeIn.setInterval(SpeechBubbles::kFadeStepMs);
    connect(&tmrFadeIn, &QTimer::timeout, this, [this] { FadeStep(); });
}

void SpeakBox::showMe(QPoint place, const QString& phrase, const BubbleFadeSettings& fade) {
    move(place);
    labPhrase->setText(phrase);
    fade_.Start(fade);
    opacity_ = 0;
    SetWindowOpacity(*this, 0);
    tmrFadeIn.start();
}

void SpeakBox::FadeStep() {
    const BubbleFade::Step step = fade_.Advance();
    if (step.opacity && SetWindowOpacity(*this, *step.opacity)) {
        opacity_ = *step.opacity;
    }
    if (step.finished) {
        // Faded out: the window goes. Moved off screen instead, a window
        // manager may still draw a sliver of it at the screen's edge.
        tmrFadeIn.stop();
        labPhrase->clear();
        hide();
    }
}

void SpeakBox::Reset() {
    tmrFadeIn.stop();
    fade_.Stop();
    opacity_ = 0;
    SetWindowOpacity(*this, 0);
    hide();
}

SpeechBubbles::SpeechBubbles(view::TableView& view, const view::PictureCatalogue& catalogue)
    : view_(view), catalogue_(catalogue) {}

SpeechBubbles::~SpeechBubbles() {
    CloseAll();
}

SpeakBox* SpeechBubbles::Window(int position) const {
    return position >= 0 && position < 4 ? windows_[static_cast<std::size_t>(position)] : nullptr;
}

SpeakBox* SpeechBubbles::CreateBubbleWindow(int position) {
    SpeakBox*& box = windows_[static_cast<std::size_t>(position)];
    if (box != nullptr) {
        return box;
    }
    const QString name = QString::fromLatin1(
        kBubblePictures[static_cast<std::size_t>(position)].data(),
        static_cast<qsizetype>(kBubblePictures[static_cast<std::size_t>(position)].size()));
    // Hidden until its first phrase places and shows it.
    box = new SpeakBox(position, catalogue_.NamedPixmap(name), view_.scale);
    return box;
}

QPoint SpeechBubbles::PlaceOf(int position) const {
    const QWidget& window = view_.window;
    const double s = view_.scale;
    const QRect table = view_.window.Elements().Pic1->geometry();
    const int left = window.x() + Twips(kBubbleLefts[static_cast<std::size_t>(position & 3)], s);
    if (position == 0) {
        return {left, window.y() + Twips(kBottomBubbleTop, s)};
    }
    const int top =
        window.y() + table.top() + static_cast<int>(0.11 * table.height()) + Twips(80, s);
    return {left, top};
}

void SpeechBubbles::ShowBubble(int position, const QString& phrase) {
    if (phrase.isEmpty() || position < 0 || position > 3 || view_.window.isMinimized()) {
        return;
    }
    SpeakBox* box = CreateBubbleWindow(position);
    // Placed and transparent before it shows: never a flash of the bubble
    // where it stood before.
    box->showMe(PlaceOf(position), phrase, BubbleFadeSettings{});
    box->show();
    box->raise();
}

void SpeechBubbles::HideAll() {
    for (SpeakBox* box : windows_) {
        if (box != nullptr) {
            box->hide();
        }
    }
}

void SpeechBubbles::ResetAll() {
    for (SpeakBox* box : windows_) {
        if (box != nullptr) {
            box->Reset();
        }
    }
}

void SpeechBubbles::CloseAll() {
    for (SpeakBox*& box : windows_) {
        delete box;
        box = nullptr;
    }
}

} // namespace kesto::chat
