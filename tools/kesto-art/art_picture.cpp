/*
 * Still wraps one image as a one-frame picture with no delay and the default loop count, and
 * Canvas gives a premultiplied ARGB image cleared to transparent for drawing on.
 */
#include "tools/kesto-art/art_picture.h"

namespace kesto::art {

ArtPicture Still(QImage image) {
    ArtPicture picture;
    picture.frames.push_back({std::move(image), 0});
    return picture;
}

QImage Canvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace kesto::art
