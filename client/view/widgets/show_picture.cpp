/*
 * Loads pictures from a PictureCatalogue into an ImageElement or an AnimatedGifControl. Each entry
 * point checks that the catalogue holds the picture and fetches its pixmap or GIF bytes. On
 * success it gives the target the picture together with a callback that redraws it at another
 * density. A missing id or a null pixmap returns false before the target is touched, and any
 * exception also returns false. The callbacks capture the catalogue by reference, so the catalogue
 * must outlive every target given one.
 */
#include "client/view/widgets/show_picture.h"

#include "client/view/pictures/picture_catalogue.h"
#include "client/view/widgets/animated_gif.h"
#include "client/view/widgets/image_element.h"

namespace kesto::view {

ImageElement::SharperPicture SharperPictureOf(const PictureCatalogue& catalogue, int id) {
    // The catalogue is captured by reference and the id by value, so the callable dangles once the
    // catalogue is destroyed.
    return [&catalogue, id](double density) { return catalogue.PixmapAt(id, density); };
}

ImageElement::SharperPicture SharperNamedPictureOf(const PictureCatalogue& catalogue,
                                                   QStringView name) {
    // The name is copied into a QString because a QStringView only borrows its characters, and
    // they may be gone when the element later asks for another density.
    return [&catalogue, name = name.toString()](double density) {
        return catalogue.NamedPixmapAt(name, density);
    };
}

bool ShowResourcePicture(const PictureCatalogue& catalogue, int id, ImageElement& target) noexcept {
    try {
        // Checking Has first means an unknown id answers false without asking the catalogue for
        // its pixmap.
        if (!catalogue.Has(id)) {
            return false;
        }
        const QPixmap picture = catalogue.Pixmap(id);
        if (picture.isNull()) {
            return false;
        }
        target.SetPicture(picture, id, SharperPictureOf(catalogue, id));
        return true;
    } catch (...) {
        // A picture is decoration: whatever went wrong, the old one stays.
        return false;
    }
}

bool ShowResourceOverlay(const PictureCatalogue& catalogue, int id, ImageElement& target) noexcept {
    try {
        if (!catalogue.Has(id)) {
            return false;
        }
        const QPixmap mark = catalogue.Pixmap(id);
        if (mark.isNull()) {
            return false;
        }
        target.SetOverlay(mark, id, SharperPictureOf(catalogue, id));
        return true;
    } catch (...) {
        return false;
    }
}

bool ShowResourcePicture(const PictureCatalogue& catalogue, int id,
                         AnimatedGifControl& target) noexcept {
    try {
        if (!catalogue.Has(id)) {
            return false;
        }
        // The GIF bytes go straight to the control's own loader, and the density callback is
        // installed only when that loader accepts them.
        if (!target.LoadAnimatedGIF_Array(catalogue.GifBytes(id))) {
            return false;
        }
        // Shown larger than its bitmap, every frame is drawn at the density
        // it is shown at.
        target.SetSharperFrames(
            [&catalogue, id](double density) { return catalogue.FramesAt(id, density); });
        return true;
    } catch (...) {
        return false;
    }
}

bool ShowNamedPicture(const PictureCatalogue& catalogue, QStringView name,
                      ImageElement& target) noexcept {
    try {
        const QPixmap picture = catalogue.NamedPixmap(name);
        if (picture.isNull()) {
            return false;
        }
        // A named picture has no id, so 0 is passed in its place, and the callback looks the
        // picture up by its copied name instead.
        target.SetPicture(picture, 0, SharperNamedPictureOf(catalogue, name));
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace kesto::view

namespace kesto::view {

bool ShowNamedPicture(const PictureCatalogue& catalogue, std::string_view name,
                      ImageElement& target) noexcept {
    try {
        // PictureName builds a temporary QString from the Latin-1 bytes. The view into it is used
        // only during the nested call, whose callback keeps its own copy of the name.
        return ShowNamedPicture(catalogue, QStringView(PictureName(name)), target);
    } catch (...) {
        return false;
    }
}

} // namespace kesto::view
