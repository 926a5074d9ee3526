#pragma once

#include "client/view/widgets/window_drag.h"

#include <QPoint>
#include <QString>
#include <QWidget>
#include <string_view>

namespace kesto::view {

class ImageElement;
class PictureCatalogue;

// A small top-level window of the table: no system frame, a background
// picture that gives it its size, and the names of its elements.
class DialogWindow : public QWidget {
    Q_OBJECT
public:
    struct Style {
        bool topmost = false;
        bool translucent = false; // drawn 200 of 255 opaque where the system can
    };

    DialogWindow(const PictureCatalogue& catalogue, const QString& name,
                 std::string_view backgroundName, Style style);

    ImageElement& Background() const { return *background_; }
    const PictureCatalogue& Catalogue() const { return catalogue_; }

    // The window and everything on it take the table's scale: places, sizes,
    // pictures and the letters' sizes. Built at the design size (scale 1),
    // or laid out by itself at a scale it was told (SetBuiltScale).
    void ScaleWithTable(double scale);
    double Scale() const { return scale_; }

    // Centres the window over another one (the main window).
    void CentreOver(const QWidget& other);
    // Moves to `place` (screen pixels), pulled back as far as needed to stay
    // whole on the screen of `other`: a window placed by proportions of a
    // table that fills a small screen would otherwise hang off its edge.
    void MoveOnScreen(QPoint place, const QWidget& other);

    // The left button held down anywhere on the window's own surface (its
    // background) moves the window.
    void MoveByDraggingBackground();

protected:
    // For the windows that lay themselves out at the table's scale.
    void SetBuiltScale(double scale) { scale_ = scale; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const PictureCatalogue& catalogue_;
    ImageElement* background_;
    WindowDrag drag_;
    double scale_ = 1.0;

    void Rescale(double from, double to);
};

inline constexpr double kDialogOpacity = 200.0 / 255.0;

} // namespace kesto::view
