/*
 * Runs the table window. The constructor sets up the frameless window and the timer that waits for
 * resizing to settle, then builds the window through the surface, element, frame, collect, dress
 * and connect steps in that order. Mouse and key events from the surfaces, chat input, talk
 * window, drag strip and wealth items reach the window through signals and one event filter, which
 * sorts key presses by their source into HandleKey. Mouse activity hides the hint and side
 * windows, and the frame buttons swap pictures among their hidden copies. paintEvent draws the
 * nine-piece frame with the letterbox colour over its middle.
 */
#include "client/view/table/table_window.h"

#include "client/view/layout/display_scale.h"
#include "client/view/layout/frame_layout.h"
#include "client/view/layout/table_layout.h"
#include "client/view/pictures/picture_catalogue.h"
#include "client/view/table/table_dialogs.h"
#include "client/view/widgets/animated_gif.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/show_picture.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QToolTip>
#include <algorithm>

namespace kesto::view {
namespace {

constexpr int kF1 = 112; // the key codes the props plug-in expects
// The smallest scale a small-set table can be dragged down to, unless the table was built smaller
// still.
constexpr double kSmallestRelayScale = 0.5;
// How long after the last resize the pictures are drawn at the new size.
constexpr int kDrawingsSettleMs = 150;
// How far apart (pixels) two presses on the title strip may be to count as a
// double click.
constexpr int kDoubleClickSlack = 6;

} // namespace

TableWindow::TableWindow(const PictureCatalogue& catalogue, const PictureTables& tables,
                         double scale, TableDialogs& dialogs)
    : QWidget(nullptr), catalogue_(catalogue), tables_(tables), scale_(scale),
      largePictureSet_(UsesLargePictures(scale)), dialogs_(dialogs),
      drag_(*this, [this] { MakeWayForDrag(); }) {
    setObjectName(QStringLiteral("TableWindow"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Single shot and restarted by every resize, so the timer fires once, kDrawingsSettleMs after
    // the last resize.
    drawingsSettle_.setSingleShot(true);
    drawingsSettle_.setInterval(kDrawingsSettleMs);
    // On timeout, drawing resumes and the window, every descendant widget and every dialog are
    // repainted at their new size.
    connect(&drawingsSettle_, &QTimer::timeout, this, [this] {
        ImageElement::HoldDrawings(false);
        update();
        for (QWidget* child : findChildren<QWidget*>()) {
            child->update();
        }
        dialogs_.RepaintAll();
    });
    BuildSurface();
    // Dragged smaller, the table stops where its picture set stops (or
    // where its letters would stop being letters).
    const double smallest =
        largePictureSet_ ? kLargePicturesFrom : std::min(scale, kSmallestRelayScale);
    setMinimumSize(FrameWindowWidth(ScaledLength(kTableDesignWidth, smallest)),
                   FrameWindowHeight(ScaledLength(kTableDesignHeight, smallest)));
    // Fixed order: elements need the window size, the frame needs the window width, collecting
    // needs everything registered, and dressing and connecting need the collected pointers.
    BuildElements();
    BuildFrame();
    CollectElements();
    DressElements();
    ConnectBehaviour();
}

TableWindow::~TableWindow() = default;

// Returns nullptr when nothing was registered under that name and index.
QWidget* TableWindow::Element(const QString& name, int index) const {
    return byKey_.value(ElementKey(name, index), nullptr);
}

// Remembers the choice and sets the pictures of all nine round buttons from the picture tables for
// it.
void TableWindow::ShowStartPictures(bool showStart) {
    showStart_ = showStart;
    for (int i = 0; i < 9; ++i) {
        roundButtons_->SetPictures(i, RoundButtonPictures(tables_, i, showStart));
    }
}

// Chooses one of four surface pictures by colour and by UsesLargePictures of the current scale_.
void TableWindow::ShowColourSet(bool blue) {
    blueColours_ = blue;
    const bool large = UsesLargePictures(scale_);
    const std::string_view name =
        blue ? (large ? pictures::kTableBlueLarge : pictures::kTableBlueSmall)
             : (large ? pictures::kTableGreenLarge : pictures::kTableGreenSmall);
    ShowNamedPicture(catalogue_, name, *elements_.Pic1);
    // The bars beside a table of other proportions than its window take the
    // surface's own mean colour.
    const QImage surface = elements_.Pic1->Picture().toImage();
    if (!surface.isNull()) {
        // Left unchanged when the surface picture is null, so the bars keep their previous colour,
        // or none, and paintEvent then skips the fill.
        letterbox_ =
            surface.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0);
    }
    update();
}

void TableWindow::SetCaption(const QString& caption) {
    // The frame's caption names the table; the window's own title is the
    // caption the lobby finds it by, set by whoever owns that.
    elements_.frame.lcaption->setText(caption);
}

void TableWindow::ConnectBehaviour() {
    TableElements& e = elements_;
    // Moving over or pressing on Pic1 hides the transient windows; a press on Pic2 does so only
    // during a session.
    connect(e.Pic1, &ImageElement::MouseMoved, this, [this](QPoint) { OnSurfaceMoved(); });
    connect(e.Pic1, &ImageElement::MouseDown, this,
            [this](Qt::MouseButton, QPoint) { OnSurfaceButtonDown(); });
    connect(e.Pic2, &ImageElement::MouseDown, this,
            [this](Qt::MouseButton, QPoint) { OnSecondSurfaceButtonDown(); });

    // Keys on the chat window's list travel on to the window itself.
    const std::array<QObject*, 7> keySources = {e.Pic1,
                                                e.Pic2,
                                                e.chat.Chat,
                                                &dialogs_.Talk,
                                                e.frame.LbMove,
                                                e.information.Imgwealth,
                                                e.information.lbwealth};
    // Every source sends its events to this window's eventFilter. The two wealth items are
    // included for their tooltip events as well as for keys.
    for (QObject* source : keySources) {
        source->installEventFilter(this);
    }

    ConnectFrameButton(e.frame.ImgClose);
    ConnectFrameButton(e.frame.ImgMin);
    // Minimising first hides the talk, phrase and settings windows, which would otherwise stay on
    // screen.
    connect(e.frame.ImgMin[0], &ImageElement::Clicked, this, [this] {
        dialogs_.Talk.hide();
        dialogs_.huifu.hide();
        dialogs_.VosSet.hide();
        showMinimized();
    });
    // The close button asks what the exit button asks.
    connect(e.frame.ImgClose[0], &ImageElement::Clicked, this,
            [this] { emit elements_.buttons.AnNiu[8]->Clicked(); });
}

// Gives copy 0 the picture of another copy. A move shows hover (copy 2), a left press shows
// pressed (copy 3), and a left release shows hover again. A move also clears frameRestoreMark_, so
// the next move off the buttons restores them.
void TableWindow::ConnectFrameButton(std::array<ImageElement*, 4>& button) {
    ImageElement* shown = button[0];
    // Holds a reference to the array inside elements_, which lives as long as the window and
    // therefore as long as these connections.
    const auto copy = [shown, &button](int k) {
        shown->CopyPictureOf(*button[static_cast<std::size_t>(k)]);
    };
    connect(shown, &ImageElement::MouseMoved, this, [this, copy](QPoint) {
        frameRestoreMark_ = false;
        copy(2);
    });
    connect(shown, &ImageElement::MouseDown, this, [copy](Qt::MouseButton b, QPoint) {
        if (b == Qt::LeftButton) {
            copy(3);
        }
    });
    connect(shown, &ImageElement::MouseUp, this, [copy](Qt::MouseButton b, QPoint) {
        if (b == Qt::LeftButton) {
            copy(2);
        }
    });
}

// The mark keeps repeated moves cheap: only the first move after a hover copies the normal
// pictures (copy 1) back onto both shown buttons.
void TableWindow::RestoreFramePictures() {
    if (frameRestoreMark_) {
        return;
    }
    frameRestoreMark_ = true;
    for (auto* button : {&elements_.frame.ImgClose, &elements_.frame.ImgMin}) {
        (*button)[0]->CopyPictureOf(*(*button)[1]);
    }
}

void TableWindow::mouseMoveEvent(QMouseEvent* event) {
    // Movement over the frame background puts the frame buttons back.
    RestoreFramePictures();
    const Qt::Edges edges = ResizeEdgesAt(event->position().toPoint());
    // ResizeEdgesAt returns at most one horizontal and one vertical edge. For example, bottom-left
    // gives the rising diagonal cursor, and a lone left or right edge gives the horizontal cursor.
    if (edges == (Qt::LeftEdge | Qt::BottomEdge) || edges == (Qt::RightEdge | Qt::TopEdge)) {
        setCursor(Qt::SizeBDiagCursor);
    } else if (edges == (Qt::RightEdge | Qt::BottomEdge) || edges == (Qt::LeftEdge | Qt::TopEdge)) {
        setCursor(Qt::SizeFDiagCursor);
    } else if (edges & (Qt::LeftEdge | Qt::RightEdge)) {
        setCursor(Qt::SizeHorCursor);
    } else if (edges & (Qt::TopEdge | Qt::BottomEdge)) {
        setCursor(Qt::SizeVerCursor);
    } else {
        unsetCursor();
    }
    QWidget::mouseMoveEvent(event);
}

// Any move over the table clears the hover state of every button set and hides both hint windows.
void TableWindow::OnSurfaceMoved() {
    roundButtons_->ResetHover();
    playButtons_->ResetHover();
    bidButtons_->ResetHover();
    phraseButtons_->ResetHover();
    warehouseButton_->ResetHover();
    elements_.information.lblShow->hide();
    dialogs_.Information.hide();
    RestoreFramePictures();
    emit PointerOverTable();
}

void TableWindow::OnSurfaceButtonDown() {
    dialogs_.huifu.hide();
    dialogs_.Talk.hide();
    dialogs_.FrmDialect.hide();
    dialogs_.VosSet.hide();
    dialogs_.Score.hide();
    dialogs_.Hero.hide();
    // The hint windows: the tooltip box and the player information pop-up.
    elements_.information.lblShow->hide();
    dialogs_.Information.hide();
}

void TableWindow::OnSecondSurfaceButtonDown() {
    // Does nothing unless sessionActive_ reports true.
    if (!sessionActive_()) {
        return;
    }
    dialogs_.Score.hide();
    dialogs_.Hero.hide();
    dialogs_.huifu.hide();
    dialogs_.Talk.hide();
}

void TableWindow::OpenChatWindow() {
    TalkWindow& talk = dialogs_.Talk;
    dialogs_.huifu.hide();
    talk.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    talk.CentreOver(*this);
    // Places the talk window 30% across and 68.5% down the table surface, in screen terms. For
    // example, with the window at x 100 and Pic1 at left 10 and 800 wide, x is 100 + 10 + 240 =
    // 350.
    const QRect table = elements_.Pic1->geometry();
    talk.MoveOnScreen(QPoint(x() + table.left() + static_cast<int>(0.3 * table.width()),
                             y() + table.top() + static_cast<int>(0.685 * table.height())),
                      *this);
    talk.show();
    talk.raise();
}

void TableWindow::ToggleExitDialog() {
    ExitDialog& exit = dialogs_.frmExit;
    if (exit.isVisible()) {
        exit.hide();
        return;
    }
    exit.CentreOver(*this);
    // The exit dialog is told whether a hand is running before it is shown.
    exit.ShowTableState(handRunning_());
    exit.show();
    exit.raise();
}

void TableWindow::PressBossKey(bool full) {
    dialogs_.Information.hide();
    dialogs_.Talk.hide();
    dialogs_.huifu.hide();
    dialogs_.VosSet.hide();
    dialogs_.frmExit.hide();
    dialogs_.Hero.hide();
    dialogs_.Score.hide();
    dialogs_.frmRules.hide();
    // Only the full boss key also hides the dialect window.
    if (full) {
        dialogs_.FrmDialect.hide();
    }
    emit BossKeyPressed(full);
    showMinimized();
}

// The plug-in hears the key before the boss key hides the windows and minimises.
void TableWindow::PressF1(bool full) {
    emit PluginKeyPressed(kF1);
    PressBossKey(full);
}

bool TableWindow::HandleKey(QKeyEvent* event, KeySource source) {
    const int key = event->key();
    // F1 to F6 are always consumed here. F1 takes the boss-key path, and F2 to F6 are sent to the
    // plug-in as kF1 plus their offset, so F3 sends kF1 + 2. They are sent only when the chat
    // input lacks focus and the key did not come from the talk window.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F6) {
        const bool chatHasFocus = elements_.chat.Chat->hasFocus();
        if (key == Qt::Key_F1) {
            // The table surface's own key handler is the full boss key; the
            // window's and the chat input's leave the dialect window alone.
            PressF1(source == KeySource::Surface);
        } else if (!chatHasFocus && source != KeySource::ChatWindow) {
            emit PluginKeyPressed(kF1 + (key - Qt::Key_F1));
        }
        return true;
    }
    // In the talk window, Alt followed by C hides it again. Returning false lets the key continue
    // to the window.
    if (source == KeySource::ChatWindow) {
        const ChatKeyMarks::Key mark = key == Qt::Key_Alt ? ChatKeyMarks::Key::Alt
                                       : key == Qt::Key_C ? ChatKeyMarks::Key::C
                                                          : ChatKeyMarks::Key::Other;
        if (chatWindowKeys_.KeyPressed(mark)) {
            dialogs_.Talk.hide();
        }
        return false;
    }
    // Keys from the window and the chat input stop here: only the surface handles Escape and opens
    // chat with Alt then C.
    if (source != KeySource::Surface) {
        return false;
    }
    if (key == Qt::Key_Escape) {
        // Feeding Other resets the Alt-then-C tracking, so an Alt before Escape cannot pair with a
        // later C.
        tableKeys_.KeyPressed(ChatKeyMarks::Key::Other);
        emit EscapePressed();
        ToggleExitDialog();
        return true;
    }
    const ChatKeyMarks::Key mark = key == Qt::Key_Alt ? ChatKeyMarks::Key::Alt
                                   : key == Qt::Key_C ? ChatKeyMarks::Key::C
                                                      : ChatKeyMarks::Key::Other;
    if (tableKeys_.KeyPressed(mark)) {
        OpenChatWindow();
        return true;
    }
    return false;
}

void TableWindow::keyPressEvent(QKeyEvent* event) {
    if (!HandleKey(event, KeySource::Window)) {
        QWidget::keyPressEvent(event);
    }
}

// The checks run in order: wealth tooltip, key presses, then the drag strip's double click before
// its drag, so a second click maximises rather than starting another drag.
bool TableWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip &&
        (watched == elements_.information.Imgwealth || watched == elements_.information.lbwealth)) {
        // The wealth doubling explains itself with the multiplier it shows.
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                           QStringLiteral("财富加倍 ×") + elements_.information.lbwealth->text(),
                           this);
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        // Surface is the default, so keys from Pic1, Pic2 and the two wealth items count as
        // surface keys. Keys on the drag strip are left alone.
        KeySource source = KeySource::Surface;
        if (watched == elements_.chat.Chat) {
            source = KeySource::ChatInput;
        } else if (watched == &dialogs_.Talk) {
            source = KeySource::ChatWindow;
        } else if (watched == elements_.frame.LbMove) {
            return false;
        }
        return HandleKey(static_cast<QKeyEvent*>(event), source);
    }
    if (watched == elements_.frame.LbMove && IsSecondTitleClick(event)) {
        ToggleMaximised();
        return true;
    }
    if (watched == elements_.frame.LbMove && drag_.HandleEvent(event)) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Returns true for a system double click, or for a second left press near the first within the
// double-click interval.
bool TableWindow::IsSecondTitleClick(QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        return true;
    }
    if (event->type() != QEvent::MouseButtonPress ||
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) {
        return false;
    }
    // The first press hands the window to the system to move, which keeps
    // the second one from arriving as a double click: it is told by time.
    const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    // Worked example: a first press at (100, 5) and a second at (103, 7) within the interval are 5
    // apart in Manhattan length, which is within kDoubleClickSlack, so the second counts.
    const bool second =
        titleClick_.isValid() &&
        titleClick_.elapsed() <= QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
        (at - titleClickAt_).manhattanLength() <= kDoubleClickSlack;
    if (second) {
        // Invalidated after a pair, so a third quick press starts a new pair instead of toggling
        // again.
        titleClick_.invalidate();
    } else {
        titleClick_.start();
        titleClickAt_ = at;
    }
    return second;
}

void TableWindow::MakeWayForDrag() {
    dialogs_.Talk.hide();
    dialogs_.huifu.hide();
}

void TableWindow::HideForMinimise() {
    elements_.information.bombPlayer->hide();
    emit Minimised();
}

// wasMinimised_ tracks the last state, so minimise and restore each act once per transition
// however many state changes arrive.
void TableWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        const bool minimised = isMinimized();
        if (minimised && !wasMinimised_) {
            HideForMinimise();
        } else if (!minimised && wasMinimised_) {
            raise();
            activateWindow();
            emit Restored();
        }
        wasMinimised_ = minimised;
        emit PlaceChanged();
    }
    QWidget::changeEvent(event);
}

// Painting order matters: the centre first, then the letterbox fill across the full width of the
// middle band, then the edges and corners drawn over it.
void TableWindow::paintEvent(QPaintEvent*) {
    // The frame in nine pieces: corners as drawn, edges and middle stretched.
    QPainter painter(this);
    const FrameMetrics m = SkinFrameMetrics();
    // Drawn at the screen's density: the frame keeps its size at every scale,
    // but a dense screen would otherwise enlarge it.
    const double density = devicePixelRatioF();
    const auto piece = [this, density](std::string_view name) {
        return catalogue_.NamedPixmapAt(PictureName(name), density);
    };
    const int w = width();
    const int h = height();
    const int c = m.cornerWidth;
    const int top = m.titleHeight;
    const QPixmap bottomLeft = piece(pictures::kFrameBottomLeft);
    // The bottom strip's height comes from the bottom-left piece's device-independent size, or 8
    // when that piece is missing.
    const int bottom =
        bottomLeft.isNull() ? 8 : qRound(bottomLeft.deviceIndependentSize().height());
    painter.drawPixmap(QRect(c, top, w - 2 * c, h - top - bottom), piece(pictures::kFrameCenter));
    if (letterbox_.isValid()) {
        painter.fillRect(QRect(0, top, w, h - top - bottom), letterbox_);
    }
    painter.drawPixmap(QRect(0, 0, c, top), piece(pictures::kFrameTopLeft));
    painter.drawPixmap(QRect(c, 0, w - 2 * c, top), piece(pictures::kFrameTop));
    painter.drawPixmap(QRect(w - c, 0, c, top), piece(pictures::kFrameTopRight));
    painter.drawPixmap(QRect(0, top, c, h - top - bottom), piece(pictures::kFrameLeft));
    painter.drawPixmap(QRect(w - c, top, c, h - top - bottom), piece(pictures::kFrameRight));
    painter.drawPixmap(QRect(0, h - bottom, c, bottom), bottomLeft);
    painter.drawPixmap(QRect(c, h - bottom, w - 2 * c, bottom), piece(pictures::kFrameBottom));
    painter.drawPixmap(QRect(w - c, h - bottom, c, bottom), piece(pictures::kFrameBottomRight));
}

} // namespace kesto::view
