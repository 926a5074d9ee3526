// kesto-art OUTDIR               draws the picture catalogue into OUTDIR
// kesto-art --density D OUTDIR   the catalogue drawn for a screen of D device
//                                pixels per design pixel (0.25..8)
// kesto-art --table OUT.png DIR [small] [blue]
//                                a table dressed with the pictures of DIR
// kesto-art --sheet OUT.png DIR [REGEX [ZOOM]]
//                                lays the pictures of DIR (those whose name
//                                matches REGEX) out on one contact sheet,
//                                each pixel ZOOM times enlarged
// kesto-art --icon SIZE OUT.png  the application icon, SIZE pixels square,
//                                as a PNG with transparency
#include "client/view/art/art_catalogue.h"
#include "client/view/art/art_icon.h"
#include "client/view/art/art_style.h"
#include "tools/kesto-art/contact_sheet.h"
#include "tools/kesto-art/table_preview.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: kesto-art [--density D] OUTDIR\n"
                         "       kesto-art --sheet OUT.png DIR [REGEX [ZOOM]]\n"
                         "       kesto-art --table OUT.png DIR [small] [blue]\n"
                         "       kesto-art --icon SIZE OUT.png\n");
    return 2;
}

int WriteIcon(const QString& sideText, const QString& out) {
    bool number = false;
    const int side = sideText.toInt(&number);
    if (!number || side < kesto::art::kIconSmallestSide || side > kesto::art::kIconLargestSide) {
        std::fprintf(stderr, "kesto-art: the icon size must be a whole number from %d to %d\n",
                     kesto::art::kIconSmallestSide, kesto::art::kIconLargestSide);
        return 2;
    }
    if (!kesto::art::DrawAppIcon(side).save(out, "PNG")) {
        std::fprintf(stderr, "kesto-art: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Drawing needs fonts and a paint engine but never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() >= 3 && args[0] == QStringLiteral("--sheet")) {
        const QString filter = args.size() >= 4 ? args[3] : QString();
        const int zoom = args.size() >= 5 ? args[4].toInt() : 1;
        return kesto::art::WriteContactSheet(args[1], args[2], filter, zoom) ? 0 : 1;
    }
    if (args.size() == 3 && args[0] == QStringLiteral("--icon"))
        return WriteIcon(args[1], args[2]);
    if (args.size() >= 3 && args[0] == QStringLiteral("--table")) {
        const QStringList options = args.mid(3);
        const double scale = options.contains(QStringLiteral("small")) ? 0.78125 : 1.0;
        return kesto::art::WriteTablePreview(args[1], args[2], scale,
                                             options.contains(QStringLiteral("blue")))
                   ? 0
                   : 1;
    }
    double density = 1.0;
    QStringList rest = args;
    if (rest.size() == 3 && rest[0] == QStringLiteral("--density")) {
        bool number = false;
        density = rest[1].toDouble(&number);
        if (!number ||
            !(density >= kesto::art::kLowestDensity && density <= kesto::art::kHighestDensity)) {
            std::fprintf(stderr, "kesto-art: the density must be a number from %g to %g\n",
                         kesto::art::kLowestDensity, kesto::art::kHighestDensity);
            return 2;
        }
        rest = rest.mid(2);
    }
    if (rest.size() != 1 || rest[0].startsWith(QLatin1Char('-')))
        return Usage();
    if (kesto::art::CjkFamily().isEmpty()) {
        std::fprintf(stderr, "kesto-art: no CJK font installed (fonts-wqy-microhei); the words "
                             "on the pictures would not show\n");
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    const int failures = kesto::art::WriteCatalogue(rest[0], density);
    if (failures != 0) {
        std::fprintf(stderr, "kesto-art: %d pictures failed\n", failures);
        return 1;
    }
    std::printf("kesto-art: catalogue at density %g written to %s in %lld ms\n", density,
                qPrintable(rest[0]), static_cast<long long>(timer.elapsed()));
    return 0;
}
