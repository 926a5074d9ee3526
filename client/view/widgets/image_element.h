#pragma once

#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>

namespace kesto::view {

// An image element of a window: shows one picture and reports the pointer.
// It carries the behaviour's name and array index so it can be found again.
class ImageElement : public QWidget {
    Q_OBJECT
public:
    // How the picture meets the element's box.
    enum class Fit {
        Natural, // the element takes the picture's size (a picture without stretch)
        Stretch, // the picture fills the box (cards, table surfaces)
        Contain, // the picture is scaled into the box, keeping its shape, centred
    };

    ImageElement(QWidget* parent, const QString& name, int index = -1, Fit fit = Fit::Natural);

    int Index() const { return index_; }
    Fit FitMode() const { return fit_; }
    void SetFit(Fit fit);
    // A picture drawn at its own size is drawn this much larger or smaller:
    // the table scale, for pictures that have no small set of their own.
    void SetNaturalScale(double scale);
    double NaturalScale() const { return naturalScale_; }

    // Where a sharper drawing of the picture comes from when the element
    // shows it larger than its bitmap's pixels (a scale above 1, a
    // high-density screen): called with the pixel density needed, it answers
    // the picture drawn at that density, or a null pixmap when it has none.
    using SharperPicture = std::function<QPixmap(double density)>;

    void SetPicture(const QPixmap& picture, int pictureId = 0, SharperPicture sharper = {});

    // While a window is being resized every size would draw every picture
    // afresh: meanwhile the elements paint the drawing they have, and draw
    // at the density they are shown at once the size settles (false again,
    // followed by a repaint).
    static void HoldDrawings(bool hold) { holdDrawings_ = hold; }
    // The other element's picture, with its id and its sharper drawings.
    void CopyPictureOf(const ImageElement& other);
    void ClearPicture();
    const QPixmap& Picture() const { return picture_.bitmap; }
    bool HasPicture() const { return !picture_.bitmap.isNull(); }
    // The catalogue id of the picture shown, 0 for none or a named picture.
    int PictureId() const { return pictureId_; }

    // A mark drawn over the picture, stretched to the element like it (a
    // seal on a card): it moves, rises and hides with the element.
    void SetOverlay(const QPixmap& overlay, int pictureId, SharperPicture sharper = {});
    void ClearOverlay();
    int OverlayId() const { return overlayId_; }

    // Drawn faded: a button that stays in sight but cannot act now (the
    // connection is down).
    void SetGreyed(bool greyed);
    bool Greyed() const { return greyed_; }

signals:
    void MouseDown(Qt::MouseButton button, QPoint at);
    void MouseUp(Qt::MouseButton button, QPoint at);
    void MouseMoved(QPoint at);
    // The pointer left the element.
    void PointerLeft();
    void Clicked();
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // A picture as painted: the bitmap, and where a sharper one comes from,
    // with the last sharper drawing kept for the density it was made at.
    struct Shown {
        QPixmap bitmap;
        SharperPicture sharper;
        double sharpDensity = 0;
        QPixmap sharp;
    };
    void TakePictureSize();
    // The bitmap to paint into `drawn` (logical pixels): the sharper drawing
    // when the bitmap would otherwise be enlarged.
    const QPixmap& Painted(Shown& shown, QSizeF drawn);

    static inline bool holdDrawings_ = false;
    int index_;
    Fit fit_;
    double naturalScale_ = 1.0;
    Shown picture_;
    int pictureId_ = 0;
    Shown overlay_;
    int overlayId_ = 0;
    bool greyed_ = false;
};

// The name an element is found by: "AnNiu[3]", or "Chat" for a single one.
QString ElementKey(const QString& name, int index);

} // namespace kesto::view
