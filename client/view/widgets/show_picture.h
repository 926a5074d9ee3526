#pragma once

#include "client/view/widgets/image_element.h"

#include <QString>
#include <QStringView>
#include <string_view>

namespace kesto::view {

class AnimatedGifControl;
class PictureCatalogue;

// Where an element finds picture id drawn at another density: the
// catalogue, which must outlive the element.
ImageElement::SharperPicture SharperPictureOf(const PictureCatalogue& catalogue, int id);
ImageElement::SharperPicture SharperNamedPictureOf(const PictureCatalogue& catalogue,
                                                   QStringView name);

// Loads picture id into the target. An id the catalogue does not hold, or a
// picture that cannot be decoded, answers false and leaves the target's
// picture as it was. Never throws.
bool ShowResourcePicture(const PictureCatalogue& catalogue, int id, ImageElement& target) noexcept;
// The same for an animated picture control: it loads the GIF's bytes and
// plays them as its own load does.
bool ShowResourcePicture(const PictureCatalogue& catalogue, int id,
                         AnimatedGifControl& target) noexcept;

// Picture id as the mark over the target's picture (ImageElement::SetOverlay);
// false, and the old mark stays, as above.
bool ShowResourceOverlay(const PictureCatalogue& catalogue, int id, ImageElement& target) noexcept;

// The same for a named picture (table surfaces, skins, dialog backgrounds).
bool ShowNamedPicture(const PictureCatalogue& catalogue, QStringView name,
                      ImageElement& target) noexcept;
bool ShowNamedPicture(const PictureCatalogue& catalogue, std::string_view name,
                      ImageElement& target) noexcept;

// A picture name of the catalogue's table as the catalogue takes it.
inline QString PictureName(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace kesto::view
