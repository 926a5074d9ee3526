/*
 * Tools for looking at the table's animated pictures outside a game. WriteAnimationFrames drives
 * one animated picture control on a manual timer, firing it a frame at a time and saving each
 * painted frame and a side-by-side strip. MeasureClockCpu lets the shown table's clock run on its
 * own timer inside the event loop for a set time and reports process CPU time and paint count.
 * LoadEveryAnimation dresses the table with its animated elements for a still picture. Images are
 * written through Save, which prints the path on failure.
 */
#include "tools/kesto-table-shot/animation_shot.h"

#include "client/view/layout/display_scale.h"
#include "client/view/pictures/picture_catalogue.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/animated_gif.h"
#include "client/view/widgets/show_picture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace kesto::tools {
namespace {

using kesto::view::AnimatedGifControl;

// A pass never needs more frames than this; it stops a picture that would
// somehow never wrap from writing files without end.
constexpr int kMostFramesWritten = 1000;

// The ground painted under every frame, so transparent parts look as they would on the table.
const QColor kTableGreen(24, 96, 48);

// The strip of every frame side by side is drawn this much larger, so the
// small pictures can be looked at.
constexpr int kStripZoom = 2;

bool Save(const QImage& image, const QString& path) {
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "kesto-table-shot: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// expandedTo(1, 1) keeps a control of zero size from giving a null image that cannot be saved.
QImage PaintedFrame(AnimatedGifControl& control) {
    QImage image(control.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(kTableGreen);
    QPainter painter(&image);
    control.render(&painter);
    painter.end();
    return image;
}

// Every frame is drawn into a cell the size of the first frame times kStripZoom. Three 40x30
// frames make cells of 80x60 and a strip of 240x60. The caller always passes at least one frame,
// since one is pushed before any break.
QImage Strip(const std::vector<QImage>& frames) {
    const QSize one = frames.front().size() * kStripZoom;
    QImage strip(one.width() * static_cast<int>(frames.size()), one.height(),
                 QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::black);
    QPainter painter(&strip);
    for (std::size_t k = 0; k < frames.size(); ++k) {
        painter.drawImage(QRect(QPoint(static_cast<int>(k) * one.width(), 0), one), frames[k]);
    }
    painter.end();
    return strip;
}

// User plus system CPU time of the whole process, so 1 s and 250000 µs gives 1.25.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Counts the paints a widget gets.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    // Returning false lets every paint still reach the widget; the filter only counts.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

} // namespace

int WriteAnimationFrames(const kesto::view::PictureCatalogue& catalogue, int id, double scale,
                         const QString& outDir) {
    // In manual timer mode the frames move on only when the loop below calls Fire.
    AnimatedGifControl control(nullptr, QStringLiteral("animate"), -1,
                               AnimatedGifControl::TimerMode::Manual);
    control.SetNaturalScale(scale);
    control.SetStretch(kesto::view::kStretchPictureSize);
    if (!kesto::view::ShowResourcePicture(catalogue, id, control)) {
        std::fprintf(stderr, "kesto-table-shot: picture %d is not an animation we can load: %s\n",
                     id, qPrintable(control.LastLoadError()));
        return 1;
    }
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "kesto-table-shot: cannot create %s\n", qPrintable(outDir));
        return 1;
    }
    std::printf("picture %d: %d x %d, %d frames, loops %d%s\n", id, control.ActualWidth(),
                control.ActualHeight(), control.FrameCount(), control.loops(),
                control.loops() == 0 ? " (without end)" : "");
    bool ended = false;
    // ended only changes the message printed when the control comes to frame 0.
    QObject::connect(&control, &AnimatedGifControl::LoopsEnded, [&ended] { ended = true; });
    net::PeriodicTimer& timer = control.FrameTimer();
    std::vector<QImage> painted;
    for (int k = 0; k < kMostFramesWritten; ++k) {
        // Names are zero-padded to three digits, frame-000.png, frame-001.png, and so on, which is
        // enough for kMostFramesWritten.
        const QString name = QStringLiteral("frame-%1.png").arg(k, 3, 10, QLatin1Char('0'));
        painted.push_back(PaintedFrame(control));
        if (!Save(painted.back(), outDir + QLatin1Char('/') + name)) {
            return 1;
        }
        // Frame 0 means nothing is shown. It is still saved, which gives a picture that plays once
        // its empty last frame, and then the pass is over.
        const int frame = control.CurrentFrame();
        if (frame == 0) {
            std::printf("%s  nothing shown%s\n", qPrintable(name),
                        ended ? " (the passes are over: LoopsEnded)" : "");
            break;
        }
        // A frame with no running timer will never change, so the loop stops after saving it.
        if (!timer.IsRunning()) {
            std::printf("%s  frame %d, shown without a timer\n", qPrintable(name), frame);
            break;
        }
        std::printf("%s  frame %d  %d ms\n", qPrintable(name), frame, timer.Interval());
        timer.Fire();
        // After firing, frames are 1-based. Landing back on frame 1 means the picture has wrapped,
        // and the frame saved last ends the pass.
        if (control.CurrentFrame() == 1) {
            break; // one whole pass written
        }
    }
    return Save(Strip(painted), outDir + QStringLiteral("/strip.png")) ? 0 : 1;
}

int MeasureClockCpu(kesto::view::TableView& view, int seconds) {
    AnimatedGifControl& clock = *view.window.Elements().information.Time_Img;
    view.window.show();
    QApplication::processEvents();
    if (!kesto::view::ShowResourcePicture(view.window.Catalogue(), 198, clock)) {
        std::fprintf(stderr, "kesto-table-shot: the clock picture does not load\n");
        return 1;
    }
    // Zero loops plays without end, so the clock keeps animating for the whole measurement.
    clock.SetLoops(0);
    clock.show();
    clock.raise();
    PaintCounter counter;
    clock.installEventFilter(&counter);

    QElapsedTimer wall;
    wall.start();
    // The CPU reading starts just before the event loop, and the single-shot quit ends exec after
    // `seconds`, so the difference covers only the animated run.
    const double cpuBefore = CpuSeconds();
    QTimer::singleShot(seconds * 1000, qApp, &QCoreApplication::quit);
    QApplication::exec();
    const double cpu = CpuSeconds() - cpuBefore;
    const double wallSeconds = static_cast<double>(wall.elapsed()) / 1000.0;
    // The share is CPU over wall time. For example, 0.3 s of CPU in 10.0 s prints 3.00 %.
    std::printf("clock animated for %.1f s: %d paints, CPU %.3f s = %.2f %% of one core\n",
                wallSeconds, counter.paints, cpu, 100.0 * cpu / wallSeconds);
    return 0;
}

void LoadEveryAnimation(kesto::view::TableView& view) {
    auto& e = view.window.Elements();
    const auto& catalogue = view.window.Catalogue();
    AnimatedGifControl& bomb = *e.information.bombPlayer;
    bomb.SetStretch(kesto::view::kStretchUniform);
    kesto::view::ShowResourcePicture(catalogue, 896, bomb);
    // The bomb plays a single pass, while the banker marker, clock and lamps below are set to loop
    // without end.
    bomb.SetLoops(1);
    bomb.show();
    kesto::view::ShowResourcePicture(catalogue, 196, *e.seats.UcDiZhu);
    e.seats.UcDiZhu->SetLoops(0);
    e.seats.UcDiZhu->show();
    kesto::view::ShowResourcePicture(catalogue, 198, *e.information.Time_Img);
    e.information.Time_Img->SetLoops(0);
    e.information.Time_Img->show();
    // One catalogue picture for each of the two warning lamps, matched to Waring by index.
    const int lamps[2] = {852, 856};
    for (std::size_t k = 0; k < 2; ++k) {
        kesto::view::ShowResourcePicture(catalogue, lamps[k], *e.seats.Waring[k]);
        e.seats.Waring[k]->SetLoops(0);
        e.seats.Waring[k]->show();
    }
}

} // namespace kesto::tools
