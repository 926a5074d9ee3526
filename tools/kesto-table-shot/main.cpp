// Every form takes --scale F (the table's factor, 0.25 to 4) and --dpr D (the
// screen's device pixel ratio, 1 to 4) as well as --small, which is
// --scale 0.78125.
//
// kesto-table-shot [--small] [--hand] [--animations] [--dialogs DIR] OUT.png
// kesto-table-shot [--small] --animate ID OUTDIR
// kesto-table-shot [--small] --animate-cpu SECONDS
// kesto-table-shot [--small] --dealt | --mid-deal OUT.png
// kesto-table-shot [--small] --settlement OUT.png
//
// Builds the table window offscreen at the full or the small display scale
// and writes what it shows as a PNG. --hand dresses it as in the middle of a
// hand; --animations loads and shows the four animated elements; --dialogs
// also writes each small window into DIR. Prints the resident memory of the
// process once the table is shown.
//
// --animate writes each frame of catalogue picture ID, as the animated
// picture control paints it, to OUTDIR/frame-NNN.png and prints the frame
// times. --animate-cpu lets the clock play on the shown table for SECONDS
// and prints the CPU it took.
//
// --dealt deals a hand of 13 through the hand display and the deal animation
// (the other seats' stacks, the bottom cards face up); --mid-deal takes the
// picture while the flying card is on its way, after the second batch.
//
// --settlement settles a made-up hand: the others' remaining cards face up
// and the score panel over the table where the client shows it.

#include "client/view/layout/display_scale.h"
#include "client/view/pictures/picture_catalogue.h"
#include "client/view/table/table_view.h"
#include "tools/kesto-table-shot/animation_shot.h"
#include "tools/kesto-table-shot/deal_shot.h"
#include "tools/kesto-table-shot/sample_hand.h"
#include "tools/kesto-table-shot/settlement_shot.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

QString ResidentMemory() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return QStringLiteral("unknown");
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return QString::fromLatin1(line.mid(6).trimmed());
        }
    }
    return QStringLiteral("unknown");
}

bool Save(QWidget& widget, const QString& path) {
    const QPixmap shot = widget.grab();
    if (!shot.save(path, "PNG")) {
        std::fprintf(stderr, "kesto-table-shot: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

int Usage() {
    std::fprintf(stderr, "usage: kesto-table-shot [--scale F] [--dpr D] [--small] [--hand] "
                         "[--animations] [--dialogs DIR] OUT.png\n"
                         "       kesto-table-shot [--small] --animate ID OUTDIR\n"
                         "       kesto-table-shot [--small] --animate-cpu SECONDS\n"
                         "       kesto-table-shot [--small] --dealt | --mid-deal OUT.png\n"
                         "       kesto-table-shot [--small] --settlement OUT.png\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // The density must be known before the application exists: it is the
    // screen's, and Qt reads it once.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "--dpr") {
            const double dpr = std::atof(argv[i + 1]);
            if (dpr < 1.0 || dpr > 4.0) {
                return Usage();
            }
            setenv("QT_SCALE_FACTOR", argv[i + 1], 1);
        }
    }
    QApplication app(argc, argv);
    double scale = kesto::view::kFullScale;
    bool hand = false;
    bool animations = false;
    bool dealt = false;
    bool midDeal = false;
    bool settlement = false;
    int animateId = -1;
    int cpuSeconds = -1;
    QString dialogsDir;
    QString out;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--small")) {
            scale = kesto::view::kSmallScale;
        } else if (args[i] == QLatin1String("--scale") && i + 1 < args.size()) {
            bool ok = false;
            scale = args[++i].toDouble(&ok);
            if (!ok || scale < 0.25 || scale > 4.0) {
                return Usage();
            }
        } else if (args[i] == QLatin1String("--dpr") && i + 1 < args.size()) {
            ++i; // taken before the application was made
        } else if (args[i] == QLatin1String("--hand")) {
            hand = true;
        } else if (args[i] == QLatin1String("--animations")) {
            animations = true;
        } else if (args[i] == QLatin1String("--dealt")) {
            dealt = true;
        } else if (args[i] == QLatin1String("--mid-deal")) {
            midDeal = true;
        } else if (args[i] == QLatin1String("--settlement")) {
            settlement = true;
        } else if (args[i] == QLatin1String("--animate") && i + 1 < args.size()) {
            bool ok = false;
            animateId = args[++i].toInt(&ok);
            if (!ok || animateId < 0) {
                return Usage();
            }
        } else if (args[i] == QLatin1String("--animate-cpu") && i + 1 < args.size()) {
            bool ok = false;
            cpuSeconds = args[++i].toInt(&ok);
            if (!ok || cpuSeconds <= 0) {
                return Usage();
            }
        } else if (args[i] == QLatin1String("--dialogs") && i + 1 < args.size()) {
            dialogsDir = args[++i];
        } else if (!args[i].startsWith(QLatin1String("--")) && out.isEmpty()) {
            out = args[i];
        } else {
            return Usage();
        }
    }
    if (out.isEmpty() && cpuSeconds < 0) {
        return Usage();
    }
    if (animateId >= 0) {
        kesto::view::PictureCatalogue catalogue;
        return kesto::tools::WriteAnimationFrames(catalogue, animateId, scale, out);
    }

    QElapsedTimer clock;
    clock.start();
    kesto::view::PictureCatalogue catalogue;
    kesto::view::TableView view(catalogue, scale);
    view.window.SetCaption(QStringLiteral("休闲区 第 8 桌"));
    if (cpuSeconds > 0) {
        return kesto::tools::MeasureClockCpu(view, cpuSeconds);
    }
    if (hand) {
        kesto::tools::DressSampleHand(view);
        kesto::tools::DressSampleDialogs(view);
    }
    if (animations) {
        kesto::tools::LoadEveryAnimation(view);
    }
    if (midDeal) {
        view.window.show();
        app.processEvents();
        bool saved = false;
        kesto::tools::DealSampleHand(view, [&] { saved = Save(view.window, out); });
        return saved ? 0 : 1;
    }
    if (settlement) {
        const QPixmap shot = kesto::tools::SettleSampleHand(view);
        if (!shot.save(out, "PNG")) {
            std::fprintf(stderr, "kesto-table-shot: cannot write %s\n", qPrintable(out));
            return 1;
        }
        if (!dialogsDir.isEmpty()) {
            QDir().mkpath(dialogsDir);
            for (QWidget* panel : {static_cast<QWidget*>(&view.dialogs.Score),
                                   static_cast<QWidget*>(&view.dialogs.Hero)}) {
                if (!Save(*panel, dialogsDir + QLatin1Char('/') + panel->objectName() +
                                      QStringLiteral(".png"))) {
                    return 1;
                }
            }
        }
        return 0;
    }
    if (dealt) {
        kesto::tools::DealSampleHand(view);
    }
    view.window.show();
    app.processEvents();
    const qint64 builtMs = clock.elapsed();
    if (!Save(view.window, out)) {
        return 1;
    }
    if (!dialogsDir.isEmpty()) {
        QDir().mkpath(dialogsDir);
        auto& d = view.dialogs;
        QWidget* windows[] = {&d.frmSelect, &d.frmExit,     &d.frmOtherExit, &d.Score,
                              &d.Hero,      &d.Information, &d.Talk,         &d.huifu,
                              &d.VosSet,    &d.FrmDialect,  &d.frmRules};
        for (QWidget* window : windows) {
            if (!Save(*window, dialogsDir + QLatin1Char('/') + window->objectName() +
                                   QStringLiteral(".png"))) {
                return 1;
            }
        }
        // All the windows on one sheet, in rows, to look at them together.
        QPixmap sheet(1200, 1200);
        sheet.fill(Qt::darkGray);
        QPainter painter(&sheet);
        int x = 8;
        int y = 8;
        int rowHeight = 0;
        for (QWidget* window : windows) {
            const QPixmap shot = window->grab();
            if (x + shot.width() > sheet.width()) {
                x = 8;
                y += rowHeight + 8;
                rowHeight = 0;
            }
            painter.drawPixmap(x, y, shot);
            x += shot.width() + 8;
            rowHeight = std::max(rowHeight, shot.height());
        }
        painter.end();
        sheet.save(dialogsDir + QStringLiteral("/sheet.png"), "PNG");
    }
    std::printf(
        "scale %.5f  dpr %.2f  window %dx%d  built and shown in %lld ms  pictures decoded %d  "
        "VmRSS %s\n",
        scale, view.window.devicePixelRatioF(), view.window.width(), view.window.height(),
        static_cast<long long>(builtMs), catalogue.DecodeCount(), qPrintable(ResidentMemory()));
    return 0;
}
