// A preview of the table dressed with catalogue pictures at their places,
// at either display scale, to judge the art where it will be seen.
#pragma once

#include <QString>

namespace kesto::art {

// scale is 1.0 or 0.78125; false with a reason on standard error when a
// picture is missing or the preview cannot be written.
bool WriteTablePreview(const QString& previewPath, const QString& folder, double scale,
                       bool blueSet);

} // namespace kesto::art
