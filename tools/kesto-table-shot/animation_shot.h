#pragma once

#include <QString>

namespace kesto::view {
class PictureCatalogue;
struct TableView;
} // namespace kesto::view

namespace kesto::tools {

// Loads catalogue picture `id` into an animated picture control on a manual
// timer, steps it through one pass and writes each frame it paints to
// outDir/frame-NNN.png over a table-green ground, printing each frame's time
// on standard output, and all of them side by side, twice as large, to
// outDir/strip.png. A picture that plays once also gets the empty frame it
// ends on. Answers a process exit code.
int WriteAnimationFrames(const kesto::view::PictureCatalogue& catalogue, int id, double scale,
                         const QString& outDir);

// Shows the table with the clock (198) playing on its real timer for
// `seconds` and prints the process CPU time used meanwhile, as a share of
// one core, and the frames the clock painted. Answers a process exit code.
int MeasureClockCpu(kesto::view::TableView& view, int seconds);

// Loads all four animated elements as a hand shows them: the bomb (896,
// Stretch 1, one pass), the banker marker (196), the clock (198) and both
// warning lamps, all shown.
void LoadEveryAnimation(kesto::view::TableView& view);

} // namespace kesto::tools
