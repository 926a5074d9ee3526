// The animated pictures: banker markers, the turn clock, the warning lamps
// and the bomb.
#include "client/view/art/art_families.h"
#include "client/view/art/art_style.h"

#include <QRadialGradient>
#include <array>
#include <cmath>

namespace kesto::art {

namespace {

using namespace colours;

// A gold medallion with the banker's word; a shine sweeps over it and a star
// twinkles. The ribbon tells the banker's gender (blue man, pink woman).
ArtPicture DrawBankerMarker(bool man, QSize size) {
    // Each of the eight frames is painted from scratch on its own canvas. Only the position of the
    // shine band and the size of the star change from frame to frame, so the medal, ribbon and
    // word stay still while the light moves.
    ArtPicture picture;
    // This count sets both the step of the shine and the period of the twinkle, so changing it
    // changes the speed of both.
    const int frames = 8;
    const QColor ribbon = man ? QColor(40, 100, 200) : QColor(226, 80, 150);
    for (int f = 0; f < frames; ++f) {
        QImage image = Canvas(size.width(), size.height());
        QPainter painter(&image);
        Prepare(painter);
        const qreal w = size.width(), h = size.height();
        // Ribbon tails behind the medal.
        painter.setPen(Qt::NoPen);
        // The tails are painted before the medal. The medal reaches down to 0.8 of the height, so
        // it covers their upper ends, which start at 0.6.
        painter.setBrush(ribbon);
        QPainterPath tails;
        tails.moveTo(w * 0.3, h * 0.6);
        tails.lineTo(w * 0.18, h * 0.98);
        tails.lineTo(w * 0.32, h * 0.9);
        tails.lineTo(w * 0.42, h * 0.98);
        tails.lineTo(w * 0.5, h * 0.65);
        tails.lineTo(w * 0.58, h * 0.98);
        tails.lineTo(w * 0.68, h * 0.9);
        tails.lineTo(w * 0.82, h * 0.98);
        tails.lineTo(w * 0.7, h * 0.6);
        tails.closeSubpath();
        painter.drawPath(tails);
        // The medal is a box of 76% of the width and of the height. For a 100 x 100 picture it
        // runs from (12, 4) with side 76, so it is a circle only when the picture is square.
        const QRectF medal(w * 0.12, h * 0.04, w * 0.76, h * 0.76);
        // The gradient centre sits 10% up and left of the medal centre, which puts the brightest
        // spot at the upper left.
        QRadialGradient gold(medal.center() - QPointF(w * 0.1, h * 0.1), medal.width() * 0.7);
        gold.setColorAt(0.0, QColor(255, 240, 150));
        gold.setColorAt(0.7, kGold);
        gold.setColorAt(1.0, kGoldDark);
        painter.setPen(QPen(kGoldDark, 1.2));
        painter.setBrush(gold);
        painter.drawEllipse(medal);
        painter.setPen(QPen(QColor(255, 250, 210), 0.8));
        painter.setBrush(Qt::NoBrush);
        // A thin light ring, inset 3 px on every side, gives the medal a raised rim.
        painter.drawEllipse(medal.adjusted(3, 3, -3, -3));
        DrawWord(painter, medal, QStringLiteral("庄"), CjkFont(medal.height() * 0.62),
                 QColor(170, 20, 20), QColor(255, 245, 200), 1.0);
        // The shine: a light band crossing the medal, clipped to it.
        painter.save();
        QPainterPath clip;
        clip.addEllipse(medal);
        painter.setClipPath(clip);
        // The band starts half a width left of the picture and moves 2w/8 per frame. With w = 100
        // it starts at -50 and steps by 25, reaching 125 at frame 7, so it enters from off the
        // left and leaves past the right.
        const qreal x = -w * 0.5 + f * (w * 2.0 / frames);
        QLinearGradient band(QPointF(x, 0), QPointF(x + w * 0.3, h * 0.3));
        band.setColorAt(0.0, QColor(255, 255, 255, 0));
        band.setColorAt(0.5, QColor(255, 255, 255, 200));
        band.setColorAt(1.0, QColor(255, 255, 255, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(band);
        // The whole picture rectangle is filled, but the clip limits it to the medal. Qt's default
        // pad spread keeps both ends of the gradient transparent, so only the diagonal band shows.
        painter.drawRect(QRectF(0, 0, w, h));
        painter.restore();
        // |sin(f·π/4)| gives 0, 1, 0, 1 at frames 0, 2, 4 and 6. The star's half-size therefore
        // goes 3, 6, 3, 6, making two twinkles in each loop.
        const qreal twinkle = 3 + 3 * std::abs(std::sin(f * M_PI / frames * 2));
        painter.setBrush(QColor(255, 255, 230));
        painter.drawPath(StarPath(
            QRectF(w * 0.78 - twinkle, h * 0.12 - twinkle, twinkle * 2, twinkle * 2), 0.3));
        painter.end();
        // Eight frames at 100 ms give a loop of 0.8 s.
        picture.frames.push_back({image, 100});
    }
    return picture;
}

// An alarm clock whose hand goes round once a second and whose bells shake.
ArtPicture DrawClock(QSize size) {
    // Eight frames at 125 ms make one second per loop, so the hand turns once a second.
    ArtPicture picture;
    const int frames = 8;
    for (int f = 0; f < frames; ++f) {
        QImage image = Canvas(size.width(), size.height());
        QPainter painter(&image);
        Prepare(painter);
        const qreal w = size.width(), h = size.height();
        const QPointF centre(w / 2, h * 0.56);
        const qreal radius = h * 0.38;
        // The shake flips between +6 and -6 degrees on every frame, so the bells rattle at the
        // frame rate.
        const qreal shake = (f % 2 == 0) ? 6 : -6;
        // Side -1 is the left bell and side 1 the right. The bells are mirrored by ±30 degrees,
        // and both get the same shake sign, so they tilt together. At frame 0 the left bell turns
        // -24 degrees and the right bell 36.
        for (int side = -1; side <= 1; side += 2) {
            painter.save();
            painter.translate(centre.x() + side * radius * 0.62, centre.y() - radius * 0.85);
            painter.rotate(side * 30 + shake);
            painter.setPen(QPen(QColor(120, 20, 20), 1));
            painter.setBrush(QColor(230, 60, 50));
            // Qt measures angles in sixteenths of a degree. A chord from 0 to 180·16 is the upper
            // half of the ellipse, which gives a dome whose flat side faces the body.
            painter.drawChord(QRectF(-9, -7, 18, 16), 0, 180 * 16);
            painter.restore();
        }
        // Legs.
        painter.setPen(QPen(QColor(90, 20, 20), 3, Qt::SolidLine, Qt::RoundCap));
        // The legs are painted before the body, so the body hides their inner ends.
        painter.drawLine(centre + QPointF(-radius * 0.55, radius * 0.7),
                         centre + QPointF(-radius * 0.8, radius * 1.02));
        painter.drawLine(centre + QPointF(radius * 0.55, radius * 0.7),
                         centre + QPointF(radius * 0.8, radius * 1.02));
        painter.setPen(QPen(QColor(120, 20, 20), 1.2));
        painter.setBrush(QColor(214, 44, 40));
        painter.drawEllipse(centre, radius, radius);
        painter.setBrush(QColor(255, 252, 240));
        painter.drawEllipse(centre, radius * 0.78, radius * 0.78);
        painter.setPen(QPen(QColor(60, 60, 60), 1.2));
        // Twelve ticks are placed at 30-degree steps, running from 62% to 72% of the radius. The
        // direction (sin, -cos) puts angle 0 straight up and turns clockwise, because y grows
        // downward.
        for (int tick = 0; tick < 12; ++tick) {
            const qreal angle = tick * M_PI / 6;
            const QPointF direction(std::sin(angle), -std::cos(angle));
            painter.drawLine(centre + direction * radius * 0.62,
                             centre + direction * radius * 0.72);
        }
        // The hand advances 45 degrees per frame. At frame 2 it points right and at frame 4 it
        // points down.
        const qreal angle = f * 2 * M_PI / frames;
        painter.setPen(QPen(QColor(30, 30, 30), 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(centre,
                         centre + QPointF(std::sin(angle), -std::cos(angle)) * radius * 0.62);
        painter.setPen(QPen(QColor(30, 30, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
        // This short hand does not move and always points up.
        painter.drawLine(centre, centre + QPointF(0, -radius * 0.4));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 30, 30));
        painter.drawEllipse(centre, 2.2, 2.2);
        painter.end();
        picture.frames.push_back({image, 125});
    }
    return picture;
}

// A warning lamp on a plate of the table's colour set: the dome glows and
// dims. Variants: 0 red, 1 amber, 2 red with "1", 3 red with "2".
ArtPicture DrawLamp(bool blueSet, int variant, QSize size) {
    ArtPicture picture;
    // The brightness runs full, mid, dim, mid, so the loop brightens and dims without a jump when
    // it repeats. Its length sets the number of frames.
    static const std::array<qreal, 4> kGlow = {1.0, 0.6, 0.2, 0.6};
    // Calling darker(150) divides the brightness by 1.5, so the plate is a shade of the felt of
    // the chosen set.
    const QColor plateColour = blueSet ? kFeltBlue.darker(150) : kFeltGreen.darker(150);
    // Only variant 1 is amber. Variants 0, 2 and 3 share the red.
    const QColor lampColour = variant == 1 ? QColor(255, 170, 20) : QColor(240, 40, 30);
    for (std::size_t f = 0; f < kGlow.size(); ++f) {
        QImage image = Canvas(size.width(), size.height());
        QPainter painter(&image);
        Prepare(painter);
        const qreal w = size.width(), h = size.height();
        const QRectF plate(w * 0.12, h * 0.72, w * 0.76, h * 0.26);
        painter.setPen(QPen(kGold, 1.2));
        painter.setBrush(plateColour);
        painter.drawRoundedRect(plate, 4, 4);
        const qreal glow = kGlow[f];
        // Rays when bright.
        if (glow > 0.5) {
            painter.setPen(
                QPen(QColor(lampColour.red(), lampColour.green(), lampColour.blue(), 200), 2,
                     Qt::SolidLine, Qt::RoundCap));
            const QPointF origin(w / 2, h * 0.45);
            // Seven rays run from π to 2π in 30-degree steps. With y pointing down, that is a fan
            // from left through up to right, over the dome. At glow 1.0 each ray runs from 0.36h
            // to 0.46h from the origin.
            for (int ray = 0; ray < 7; ++ray) {
                const qreal angle = M_PI + ray * M_PI / 6;
                const QPointF direction(std::cos(angle), std::sin(angle));
                painter.drawLine(origin + direction * h * 0.36,
                                 origin + direction * h * 0.46 * glow);
            }
        }
        const QRectF dome(w * 0.28, h * 0.2, w * 0.44, h * 0.6);
        QRadialGradient light(dome.center() - QPointF(0, dome.height() * 0.15), dome.width() * 0.6);
        // The dimming grows as the glow falls. Glow 1.0 gives darker(100), which leaves the colour
        // as it is, and glow 0.2 gives darker(148).
        light.setColorAt(0.0, QColor(255, 255, 220).darker(int(100 + (1 - glow) * 60)));
        light.setColorAt(0.5, lampColour.darker(int(100 + (1 - glow) * 80)));
        light.setColorAt(1.0, lampColour.darker(int(150 + (1 - glow) * 80)));
        painter.setPen(QPen(lampColour.darker(250), 1));
        painter.setBrush(light);
        // The chord's box is 1.6 times the dome's height, and only its upper half is drawn. The
        // flat base therefore lies at 0.2h + 0.48h = 0.68h, just above the plate, which starts at
        // 0.72h.
        painter.drawChord(QRectF(dome.left(), dome.top(), dome.width(), dome.height() * 1.6), 0,
                          180 * 16);
        // Variants 2 and 3 print variant - 1, which is "1" or "2", on the dome.
        if (variant >= 2)
            DrawWord(painter,
                     QRectF(dome.left(), dome.top() + dome.height() * 0.2, dome.width(),
                            dome.height() * 0.6),
                     QString::number(variant - 1), CjkFont(dome.height() * 0.55),
                     QColor(255, 255, 255), lampColour.darker(220), 1.0);
        painter.end();
        // Four frames at 150 ms make a 0.6 s glow cycle.
        picture.frames.push_back({image, 150});
    }
    return picture;
}

// This passes the same radius for both axes and gives the inner radius as a ratio of the outer.
// For example, outer 10 and inner 3 become a ratio of 0.3, so outer must not be zero.
QPainterPath Burst(const QPointF& centre, qreal outer, qreal inner, int points, qreal turn) {
    return SpikedPath(centre, outer, outer, inner / outer, points, turn);
}

// This is shared by the three fuse frames of the bomb. Only `spark` changes between them, and it
// sets the size and turn of the spark burst.
void PaintBombBody(QPainter& painter, QSizeF size, int spark) {
    const qreal w = size.width(), h = size.height();
    // The body sits left of and below the middle, which leaves the upper right free for the fuse
    // and its spark.
    const QPointF centre(w * 0.45, h * 0.58);
    const qreal radius = w * 0.28;
    QRadialGradient body(centre - QPointF(radius * 0.35, radius * 0.35), radius * 1.3);
    body.setColorAt(0.0, QColor(120, 120, 130));
    body.setColorAt(0.4, QColor(40, 40, 48));
    body.setColorAt(1.0, QColor(8, 8, 12));
    painter.setPen(Qt::NoPen);
    painter.setBrush(body);
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(QColor(70, 70, 80));
    // A small cap stands on the body's upper right. Its top, at 1.1 radii above the centre, is
    // where the fuse starts.
    painter.drawRect(QRectF(centre.x() + radius * 0.35, centre.y() - radius * 1.1, radius * 0.45,
                            radius * 0.35));
    QPainterPath fuse;
    fuse.moveTo(centre.x() + radius * 0.58, centre.y() - radius * 1.1);
    // The fuse curves to (0.86w, 0.2h), the same point where the spark and its core are drawn.
    fuse.quadTo(w * 0.8, h * 0.12, w * 0.86, h * 0.2);
    painter.setPen(QPen(QColor(150, 110, 60), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(fuse);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 220, 60));
    // For spark 0, 1 and 2 the outer radius is 8, 10 and 12, the inner radius stays 3 and the turn
    // is 0, 0.5 and 1.0, so the spark both grows and spins.
    painter.drawPath(Burst(QPointF(w * 0.86, h * 0.2), 8 + spark * 2, 3, 6, spark * 0.5));
    painter.setBrush(QColor(255, 255, 220));
    painter.drawEllipse(QPointF(w * 0.86, h * 0.2), 2.5, 2.5);
}

// The bomb: fuse burning, a flash, the blast growing, smoke, then nothing,
// so the picture ends empty when it has played once.
ArtPicture DrawBomb(QSize size) {
    ArtPicture picture;
    // Setting loops to 1 makes the picture play once, and its last frame is empty, so it vanishes
    // afterwards.
    picture.loops = 1;
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const qreal half = size.width() / 2.0;
    // Each call makes a fresh canvas, runs `paint` right away and appends the frame with its
    // delay. The order of the calls is the order of the frames. Because `paint` runs inside the
    // call, lambdas that capture a loop counter by reference see its current value.
    auto frame = [&](auto paint, int delay) {
        QImage image = Canvas(size.width(), size.height());
        QPainter painter(&image);
        Prepare(painter);
        paint(painter);
        painter.end();
        picture.frames.push_back({image, delay});
    };
    // There are three fuse frames of 120 ms each, one for each spark size.
    for (int spark = 0; spark < 3; ++spark)
        frame([&](QPainter& p) { PaintBombBody(p, size, spark); }, 120);
    frame(
        [&](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 230));
            // The flash is a single 60 ms frame: a pale 12-point burst reaching 75% of half the
            // width.
            p.drawPath(Burst(centre, half * 0.75, half * 0.45, 12, 0));
        },
        60);
    for (int step = 0; step < 4; ++step) {
        frame(
            [&](QPainter& p) {
                // The scale goes 0.55, 0.70, 0.85 and 1.00, so the outer burst fills half the
                // width at the last step. The turn also grows, so the points rotate as the blast
                // swells.
                const qreal grow = 0.55 + step * 0.15;
                p.setPen(QPen(QColor(180, 40, 10), 1.5));
                p.setBrush(QColor(240, 80, 20));
                p.drawPath(Burst(centre, half * grow, half * grow * 0.62, 12, step * 0.2));
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(255, 190, 40));
                p.drawPath(Burst(centre, half * grow * 0.7, half * grow * 0.42, 10, step * 0.3));
                p.setBrush(QColor(255, 250, 200));
                p.drawEllipse(centre, half * grow * 0.28, half * grow * 0.28);
                // The word appears from step 1 on, with a font size growing from 0.6 to 0.8 of
                // half the width.
                if (step >= 1)
                    DrawWord(p, QRectF(0, 0, size.width(), size.height()), QStringLiteral("炸"),
                             CjkFont(half * (0.5 + step * 0.1)), QColor(200, 20, 10),
                             QColor(255, 255, 255), 2.0);
            },
            90);
    }
    for (int puff = 0; puff < 2; ++puff) {
        frame(
            [&](QPainter& p) {
                p.setPen(Qt::NoPen);
                p.setBrush(puff == 0 ? QColor(150, 150, 150) : QColor(200, 200, 200));
                // The first puff has six dark circles of radius 0.21 of half the width, on a ring
                // of 0.33. The second puff is lighter, larger (r = 0.4 of half the width) and
                // turned by 0.4 rad.
                const qreal r = half * (0.3 + puff * 0.1);
                for (int i = 0; i < 6; ++i) {
                    const qreal angle = i * M_PI / 3 + puff * 0.4;
                    p.drawEllipse(centre + QPointF(std::cos(angle), std::sin(angle)) * r * 1.1,
                                  r * 0.7, r * 0.7);
                }
            },
            120);
    }
    // The last frame is blank, so after one play the picture stays empty.
    frame([](QPainter&) {}, 60);
    return picture;
}

} // namespace

// Each id range leads to one drawer, whose picture replaces *out. An id no drawer knows returns
// false and leaves *out untouched.
bool DrawAnimatedPicture(int id, QSize size, ArtPicture* out) {
    if (id == 196 || id == 197) {
        *out = DrawBankerMarker(id == 196, size);
        return true;
    }
    if (id == 198) {
        *out = DrawClock(size);
        return true;
    }
    if (id >= 852 && id <= 859) {
        *out = DrawLamp(id >= 856, (id - 852) % 4, size);
        return true;
    }
    if (id == 880 || id == 881) {
        *out = DrawLamp(id == 881, 0, size);
        return true;
    }
    if (id == 896) {
        *out = DrawBomb(size);
        return true;
    }
    return false;
}

} // namespace kesto::art
