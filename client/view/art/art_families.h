// The drawing families. Each one knows its ids or names and draws them at
// the size the picture table gives; it returns false for what is not its own.
#pragma once

#include "client/view/art/art_picture.h"

#include <QPainter>
#include <QRectF>
#include <QSize>
#include <string_view>

namespace kesto::art {

bool DrawCardPicture(int id, QSize size, ArtPicture* out);
bool DrawStackPicture(int id, QSize size, ArtPicture* out);
bool DrawButtonPicture(int id, QSize size, ArtPicture* out);
bool DrawBubblePicture(int id, QSize size, ArtPicture* out);
bool DrawMarkPicture(int id, QSize size, ArtPicture* out);
bool DrawAnimatedPicture(int id, QSize size, ArtPicture* out);
bool DrawPortraitPicture(int id, QSize size, ArtPicture* out);
bool DrawPanelPicture(int id, QSize size, ArtPicture* out);
bool DrawWildPicture(int id, QSize size, ArtPicture* out);

bool DrawNamedBackground(std::string_view name, QSize size, ArtPicture* out);
bool DrawNamedBubble(std::string_view name, QSize size, ArtPicture* out);
bool DrawNamedDialog(std::string_view name, QSize size, ArtPicture* out);

// Shared between families: one card back filling a box (stacks, deck box).
void PaintCardBack(QPainter& painter, const QRectF& box);

} // namespace kesto::art
