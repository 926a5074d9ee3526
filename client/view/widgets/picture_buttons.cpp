/*
 * Connects each button element's pointer signals to a shared ButtonStates, which answers the
 * picture id to show, and shows that id from the catalogue on the button. Only the left mouse
 * button changes the pressed state, while every move is passed on.
 */
#include "client/view/widgets/picture_buttons.h"

#include "client/view/widgets/image_element.h"
#include "client/view/widgets/show_picture.h"

namespace kesto::view {

PictureButtons::PictureButtons(const PictureCatalogue& catalogue,
                               std::vector<ImageElement*> buttons, QObject* parent)
    : QObject(parent), catalogue_(catalogue), buttons_(std::move(buttons)),
      states_(static_cast<int>(buttons_.size())) {
    for (int i = 0; i < size(); ++i) {
        ImageElement* button = buttons_[static_cast<std::size_t>(i)];
        connect(button, &ImageElement::MouseMoved, this,
                [this, i](QPoint) { Show(i, states_.PointerMoved(i)); });
        connect(button, &ImageElement::MouseDown, this, [this, i](Qt::MouseButton b, QPoint) {
            if (b == Qt::LeftButton) {
                Show(i, states_.ButtonDown(i));
            }
        });
        connect(button, &ImageElement::MouseUp, this, [this, i](Qt::MouseButton b, QPoint) {
            if (b == Qt::LeftButton) {
                Show(i, states_.ButtonUp(i));
            }
        });
    }
}

void PictureButtons::SetPictures(int i, ButtonPictures pictures) {
    Show(i, states_.SetPictures(i, pictures));
}

void PictureButtons::ResetHover() {
    // Each reset names a button and the picture it returns to; as in Show, a 0 picture leaves that
    // button as it is.
    for (const ButtonStates::Reset& reset : states_.PointerLeftAll()) {
        Show(reset.button, reset.picture);
    }
}

void PictureButtons::ShowStatePicture(int i, bool hover) {
    const ButtonPictures& pictures = states_.Pictures(i);
    Show(i, hover ? pictures.hover : pictures.normal);
}

void PictureButtons::Show(int i, int pictureId) {
    // 0 means "no change"; an id the catalogue lacks keeps the old picture.
    if (pictureId != 0) {
        ShowResourcePicture(catalogue_, pictureId, Button(i));
    }
}

} // namespace kesto::view
