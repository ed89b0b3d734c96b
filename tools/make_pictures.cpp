// Build-time generator for the program's pictures and its start sound.
//
//   make_pictures <resources-folder> <sound-file>
//
// Draws every picture the windows ask for (window backdrops, the skins' pictures, the choice-button
// faces, the web link pictures, the splash and About pictures) as JPEG files under their exact file
// names, and writes the short start chime as a 16-bit mono AIFF file. Everything is drawn from code
// with fixed seeds, so two runs give the same files and no outside artwork is needed.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------------------------------------
// Deterministic pseudo-random numbers: a small xorshift generator so that the output never depends
// on the standard library's distributions.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint64_t next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    // Uniform in [0, 1).
    double unit() { return double(next() >> 11) / double(1ull << 53); }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

private:
    std::uint64_t state_;
};

// Adds fine grain so that large gradients do not band and surfaces look less flat.
void addGrain(QImage &img, int strength, std::uint64_t seed)
{
    Rng rng(seed);
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int d = int(rng.next() % std::uint64_t(2 * strength + 1)) - strength;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + d, 255), qBound(0, qGreen(p) + d, 255),
                           qBound(0, qBlue(p) + d, 255));
        }
    }
}

QImage blank(int w, int h, const QColor &fill = Qt::white)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

void verticalGradient(QPainter &p, const QRectF &r, std::initializer_list<std::pair<double, QColor>> stops)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    for (const auto &s : stops)
        g.setColorAt(s.first, s.second);
    p.fillRect(r, g);
}

// Draws text with a soft dark halo so that it stays legible on any backdrop.
void haloText(QPainter &p, const QRectF &r, int flags, const QString &text, const QColor &fg,
              const QColor &halo, int spread)
{
    p.setPen(halo);
    for (int dx = -spread; dx <= spread; ++dx)
        for (int dy = -spread; dy <= spread; ++dy)
            if (dx * dx + dy * dy <= spread * spread && (dx || dy))
                p.drawText(r.translated(dx, dy), flags, text);
    p.setPen(fg);
    p.drawText(r, flags, text);
}

QFont sansFont(int pixelSize, bool bold = true)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

QFont serifFont(int pixelSize, bool bold = true)
{
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// ---------------------------------------------------------------------------------------------
// Scene pieces shared by several pictures. All take the picture size so that one scene serves the
// window backdrop and the smaller canvas picture alike.

void drawSun(QPainter &p, QPointF c, double r, const QColor &core, const QColor &glow)
{
    QRadialGradient g(c, r * 4);
    QColor g0 = glow;
    g0.setAlpha(170);
    QColor g1 = glow;
    g1.setAlpha(0);
    g.setColorAt(0, g0);
    g.setColorAt(1, g1);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r * 4, r * 4);
    p.setBrush(core);
    p.drawEllipse(c, r, r);
}

// Sea from the horizon down, with short bright ripples.
void drawSea(QPainter &p, double w, double top, double bottom, const QColor &far, const QColor &near,
             const QColor &ripple, std::uint64_t seed)
{
    verticalGradient(p, QRectF(0, top, w, bottom - top), {{0, far}, {1, near}});
    Rng rng(seed);
    const int count = int(w * (bottom - top) / 900);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const double t = rng.unit();
        const double y = top + (bottom - top) * t * t;
        const double len = 6 + 40 * rng.unit() * (0.3 + t);
        QColor c = ripple;
        c.setAlpha(int(40 + 110 * rng.unit()));
        p.setBrush(c);
        p.drawRect(QRectF(rng.range(-20, w), y, len, 1.0 + 2.0 * t));
    }
}

// A strip of sand whose upper edge is a gentle curve, with speckles.
void drawSand(QPainter &p, double w, double h, double top, const QColor &light, const QColor &dark,
              std::uint64_t seed, double wobble = 0.04)
{
    QPainterPath path;
    path.moveTo(0, h);
    path.lineTo(0, top);
    const int steps = 48;
    for (int i = 0; i <= steps; ++i) {
        const double x = w * i / steps;
        path.lineTo(x, top + h * wobble * std::sin(x / w * 2.6 * kPi + 0.7) * (double(i) / steps));
    }
    path.lineTo(w, h);
    path.closeSubpath();
    QLinearGradient g(0, top, 0, h);
    g.setColorAt(0, light);
    g.setColorAt(1, dark);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(path);
    // Foam line where sand meets water.
    QPen foam(QColor(255, 255, 255, 170), std::max(2.0, h / 200));
    p.setPen(foam);
    p.setBrush(Qt::NoBrush);
    QPainterPath edge;
    for (int i = 0; i <= steps; ++i) {
        const double x = w * i / steps;
        const double y = top + h * wobble * std::sin(x / w * 2.6 * kPi + 0.7) * (double(i) / steps) - 2;
        if (i == 0)
            edge.moveTo(x, y);
        else
            edge.lineTo(x, y);
    }
    p.drawPath(edge);
    Rng rng(seed);
    p.setPen(Qt::NoPen);
    const int count = int(w * (h - top) / 300);
    for (int i = 0; i < count; ++i) {
        QColor c = rng.unit() < 0.5 ? dark.darker(115) : light.lighter(110);
        c.setAlpha(120);
        p.setBrush(c);
        const double s = 1 + 2 * rng.unit();
        p.drawEllipse(QPointF(rng.range(0, w), rng.range(top + h * wobble, h)), s, s);
    }
}

void drawCloud(QPainter &p, QPointF c, double size, const QColor &col)
{
    p.setPen(Qt::NoPen);
    p.setBrush(col);
    p.drawEllipse(c, size, size * 0.55);
    p.drawEllipse(c + QPointF(-size * 0.8, size * 0.15), size * 0.7, size * 0.4);
    p.drawEllipse(c + QPointF(size * 0.85, size * 0.12), size * 0.75, size * 0.42);
    p.drawEllipse(c + QPointF(size * 0.2, -size * 0.3), size * 0.6, size * 0.45);
}

void drawPalm(QPainter &p, QPointF base, double height, const QColor &col)
{
    QPainterPath trunk;
    const QPointF top = base + QPointF(height * 0.25, -height);
    trunk.moveTo(base + QPointF(-height * 0.03, 0));
    trunk.quadTo(base + QPointF(height * 0.02, -height * 0.5), top + QPointF(-height * 0.012, 0));
    trunk.lineTo(top + QPointF(height * 0.012, 0));
    trunk.quadTo(base + QPointF(height * 0.07, -height * 0.5), base + QPointF(height * 0.03, 0));
    trunk.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(col);
    p.drawPath(trunk);
    // Fronds arch up and out from the crown; the outer ones droop lowest.
    for (double fx : {-1.0, -0.72, -0.42, -0.14, 0.16, 0.45, 0.75, 1.0}) {
        const double len = height * 0.36;
        const double inner = 1 - std::abs(fx);
        const QPointF tip = top + QPointF(fx * len, len * (0.5 - 0.35 * inner));
        const QPointF ctrl = top + QPointF(fx * len * 0.5, -len * (0.22 + 0.3 * inner));
        const double wdt = height * 0.045;
        QPainterPath leaf;
        leaf.moveTo(top);
        leaf.quadTo(ctrl + QPointF(0, -wdt), tip);
        leaf.quadTo(ctrl + QPointF(0, wdt), top);
        p.drawPath(leaf);
    }
    p.drawEllipse(top, height * 0.03, height * 0.025);
}

// A row of houses with pitched roofs, a church and a tower: the silhouette of a small town.
void drawTown(QPainter &p, double w, double ground, double scale, const QColor &col,
              const QColor &window, std::uint64_t seed, double windowChance)
{
    Rng rng(seed);
    p.setPen(Qt::NoPen);
    double x = -10;
    int n = 0;
    while (x < w) {
        const double bw = scale * rng.range(45, 95);
        const double bh = scale * rng.range(50, 130);
        QPainterPath house;
        house.addRect(QRectF(x, ground - bh, bw, bh + 2));
        const int kind = (n == 5) ? 3 : (n == 11 ? 4 : int(rng.next() % 3));
        if (kind == 0) {  // pitched roof
            QPolygonF roof;
            roof << QPointF(x - 3, ground - bh) << QPointF(x + bw / 2, ground - bh - bw * 0.45)
                 << QPointF(x + bw + 3, ground - bh);
            house.addPolygon(roof);
        } else if (kind == 1) {  // stepped gable
            house.addRect(QRectF(x + bw * 0.2, ground - bh - scale * 14, bw * 0.6, scale * 15));
            house.addRect(QRectF(x + bw * 0.35, ground - bh - scale * 26, bw * 0.3, scale * 13));
        } else if (kind == 3) {  // church with spire
            const double sw = scale * 28;
            const double sx = x + bw / 2 - sw / 2;
            house.addRect(QRectF(sx, ground - bh - scale * 80, sw, scale * 82));
            QPolygonF spire;
            spire << QPointF(sx - 2, ground - bh - scale * 80) << QPointF(sx + sw / 2, ground - bh - scale * 170)
                  << QPointF(sx + sw + 2, ground - bh - scale * 80);
            house.addPolygon(spire);
        } else if (kind == 4) {  // round tower
            house.addRect(QRectF(x + bw * 0.25, ground - bh - scale * 60, bw * 0.5, scale * 62));
            house.addEllipse(QRectF(x + bw * 0.25, ground - bh - scale * 60 - bw * 0.25, bw * 0.5, bw * 0.5));
        }
        p.setBrush(col);
        p.drawPath(house.simplified());
        // Chimney.
        if (kind == 0 && rng.unit() < 0.6)
            p.drawRect(QRectF(x + bw * 0.7, ground - bh - bw * 0.35, scale * 8, bw * 0.3));
        // Windows.
        for (double wy = ground - bh + scale * 12; wy < ground - scale * 20; wy += scale * 22)
            for (double wx = x + scale * 8; wx < x + bw - scale * 14; wx += scale * 18)
                if (rng.unit() < windowChance) {
                    p.setBrush(window);
                    p.drawRect(QRectF(wx, wy, scale * 7, scale * 10));
                }
        x += bw + scale * rng.range(-4, 6);
        ++n;
    }
}

void drawStars(QPainter &p, double w, double h, int count, std::uint64_t seed)
{
    Rng rng(seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const double t = rng.unit();
        const double y = h * t * t;
        const double s = 0.6 + 1.6 * rng.unit() * rng.unit();
        p.setBrush(QColor(255, 250, 230, int(120 + 135 * rng.unit())));
        p.drawEllipse(QPointF(rng.range(0, w), y), s, s);
    }
    // A few bright stars with small crosses.
    p.setPen(QPen(QColor(255, 255, 240, 200), 1));
    for (int i = 0; i < 12; ++i) {
        const QPointF c(rng.range(0, w), rng.range(0, h * 0.6));
        const double s = 4 + 4 * rng.unit();
        p.drawLine(c - QPointF(s, 0), c + QPointF(s, 0));
        p.drawLine(c - QPointF(0, s), c + QPointF(0, s));
    }
}

// Layered dunes: each layer a curved ridge with a light face and a shadowed face.
void drawDunes(QPainter &p, double w, double h, double skyEnd, std::uint64_t seed, bool evening)
{
    Rng rng(seed);
    const int layers = 5;
    for (int l = 0; l < layers; ++l) {
        const double base = skyEnd + (h - skyEnd) * (double(l) / layers) * 0.95;
        const double amp = h * (0.05 + 0.03 * l);
        const double freq = rng.range(1.2, 2.2) / (1 + l * 0.3);
        const double phase = rng.range(0, 2 * kPi);
        QPainterPath path;
        path.moveTo(0, h);
        const int steps = 80;
        for (int i = 0; i <= steps; ++i) {
            const double x = w * i / steps;
            const double s = std::sin(x / w * freq * 2 * kPi + phase);
            path.lineTo(x, base - amp * (0.5 + 0.5 * s) - amp * 0.3 * std::sin(x / w * 5.3 + l));
        }
        path.lineTo(w, h);
        path.closeSubpath();
        const double k = double(l) / (layers - 1);
        QColor light = evening ? QColor::fromHsvF(0.07, 0.55 + 0.15 * k, 0.95 - 0.15 * k)
                               : QColor::fromHsvF(0.10, 0.42 + 0.2 * k, 0.97 - 0.12 * k);
        QColor dark = light.darker(125 + 10 * l);
        QLinearGradient g(0, base - amp, w, base);
        g.setColorAt(0, light);
        g.setColorAt(0.55, light.darker(105));
        g.setColorAt(1, dark);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(path);
        // Wind ripples.
        p.setPen(QPen(QColor(120, 80, 40, 40), 1.2));
        for (int r = 0; r < 14; ++r) {
            const double y0 = base + rng.range(0, (h - base) * 0.9) + 6;
            const double x0 = rng.range(-50, w);
            QPainterPath rip;
            rip.moveTo(x0, y0);
            rip.quadTo(x0 + 60, y0 - 6, x0 + 130, y0 + 1);
            p.drawPath(rip);
        }
    }
}

// Ocean breakers: rows of rolling waves, each with a rounded swell, a curling crest and white foam
// spilling down its face.
void drawBreakers(QPainter &p, double w, double h, double top, std::uint64_t seed)
{
    Rng rng(seed);
    const int rows = 7;
    for (int r = 0; r < rows; ++r) {
        const double k = double(r) / (rows - 1);
        const double base = top + (h - top) * (0.1 + 0.9 * k * k);
        const double amp = h * (0.015 + 0.07 * k);
        const double wl = w * (0.16 + 0.22 * k);
        const double phase = rng.range(0, 2 * kPi);
        // Swell height at x: smooth hump, sharpened at the crest.
        auto swell = [&](double x) {
            const double s = 0.5 + 0.5 * std::sin(x / wl * 2 * kPi + phase + 0.35 * std::sin(x / wl * 2 * kPi + phase));
            return base - amp * std::pow(s, 2.2);
        };
        QPainterPath body;
        body.moveTo(0, h);
        const int steps = 240;
        for (int i = 0; i <= steps; ++i) {
            const double x = w * i / steps;
            body.lineTo(x, swell(x));
        }
        body.lineTo(w, h);
        body.closeSubpath();
        QLinearGradient g(0, base - amp, 0, base + (h - top) * 0.18);
        g.setColorAt(0, QColor::fromHsvF(0.49, 0.45 - 0.1 * k, 0.8 - 0.15 * k));
        g.setColorAt(0.35, QColor::fromHsvF(0.53, 0.65, 0.55 - 0.1 * k));
        g.setColorAt(1, QColor::fromHsvF(0.57, 0.8, 0.3 - 0.08 * k));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(body);
        // Foam: clusters of soft white blobs along the top of each crest, thinning down the face.
        const int blobs = int((60 + 260 * k) * w / 1280);
        for (int b = 0; b < blobs; ++b) {
            const double x = rng.range(0, w);
            const double yTop = swell(x);
            const double height = base - yTop;  // 0 in the troughs, amp at the crest
            if (height < amp * 0.55)
                continue;
            const double down = rng.unit() * rng.unit() * amp * 0.7;
            const double sz = (1.5 + 7 * k) * rng.range(0.5, 1.2);
            p.setBrush(QColor(255, 255, 255, int(110 + 120 * (1 - down / (amp * 0.7 + 1)))));
            p.drawEllipse(QPointF(x, yTop + down), sz * 1.6, sz);
        }
        // The bright lip of the crest.
        QPainterPath lip;
        bool open = false;
        for (int i = 0; i <= steps; ++i) {
            const double x = w * i / steps;
            const double y = swell(x);
            if (base - y > amp * 0.6) {
                if (!open)
                    lip.moveTo(x, y);
                else
                    lip.lineTo(x, y);
                open = true;
            } else {
                open = false;
            }
        }
        p.setPen(QPen(QColor(255, 255, 255, 230), 1.5 + 4 * k, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(lip);
        p.setPen(Qt::NoPen);
        // Streaks of foam in the troughs.
        p.setPen(QPen(QColor(255, 255, 255, 70), 1 + k));
        for (int s = 0; s < int(20 * (1 + k) * w / 1280); ++s) {
            const double x = rng.range(0, w);
            const double y = base + rng.range(2, (h - top) * 0.05);
            p.drawLine(QPointF(x, y), QPointF(x + rng.range(10, 50) * (0.5 + k), y + rng.range(-1, 1)));
        }
        p.setPen(Qt::NoPen);
    }
}

// Tongues of flame rising from the bottom, layered from deep red to yellow.
void drawFlames(QPainter &p, double w, double h, std::uint64_t seed)
{
    Rng rng(seed);
    const QColor layers[] = {QColor(120, 10, 5), QColor(190, 30, 5), QColor(235, 80, 10),
                             QColor(250, 150, 20), QColor(255, 215, 80)};
    for (int l = 0; l < 5; ++l) {
        const double reach = h * (0.95 - 0.16 * l);
        const int tongues = 9 + l * 3;
        for (int t = 0; t < tongues; ++t) {
            const double cx = rng.range(-0.05, 1.05) * w;
            const double fw = w * rng.range(0.06, 0.14) * (1.0 - 0.1 * l);
            const double fh = reach * rng.range(0.55, 1.0);
            const double lean = rng.range(-0.15, 0.15) * fh;
            QPainterPath f;
            // A rounded belly low down, narrowing into a tip that flicks sideways.
            f.moveTo(cx - fw, h);
            f.cubicTo(cx - fw * 1.6, h - fh * 0.45, cx - fw * 0.1 - lean, h - fh * 0.7, cx + lean, h - fh);
            f.cubicTo(cx + fw * 0.2 - lean * 0.5, h - fh * 0.65, cx + fw * 1.6, h - fh * 0.4, cx + fw, h);
            f.closeSubpath();
            QLinearGradient g(0, h - fh, 0, h);
            QColor top = layers[l];
            top.setAlpha(60);
            QColor bottom = layers[l];
            bottom.setAlpha(230);
            g.setColorAt(0, top);
            g.setColorAt(0.5, bottom);
            g.setColorAt(1, bottom);
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawPath(f);
        }
    }
    // Sparks.
    for (int s = 0; s < 160; ++s) {
        const double y = rng.range(0, h * 0.7);
        QColor c(255, int(180 + 70 * rng.unit()), 60, int(90 + 160 * rng.unit()));
        p.setBrush(c);
        const double sz = 0.8 + 2.0 * rng.unit();
        p.drawEllipse(QPointF(rng.range(0, w), y), sz, sz);
    }
}

// Five-petal blossoms on dark branches.
void drawBlossoms(QPainter &p, double w, double h, std::uint64_t seed, double scale)
{
    Rng rng(seed);
    // Branches from the left and right edges.
    struct Branch {
        QPointF a, c1, c2, b;
    };
    std::vector<Branch> branches = {
        {{-20, h * 0.15}, {w * 0.2, h * 0.05}, {w * 0.3, h * 0.3}, {w * 0.52, h * 0.22}},
        {{w + 20, h * 0.7}, {w * 0.85, h * 0.55}, {w * 0.75, h * 0.75}, {w * 0.58, h * 0.6}},
        {{w * 0.2, h * 0.12}, {w * 0.25, h * 0.25}, {w * 0.18, h * 0.35}, {w * 0.26, h * 0.45}},
        {{w + 20, h * 0.1}, {w * 0.9, h * 0.18}, {w * 0.85, h * 0.08}, {w * 0.72, h * 0.14}},
    };
    for (const auto &b : branches) {
        QPainterPath path(b.a);
        path.cubicTo(b.c1, b.c2, b.b);
        p.setPen(QPen(QColor(40, 12, 12), 9 * scale, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.setPen(QPen(QColor(70, 25, 20), 3 * scale, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(path);
        // Blossoms along the branch.
        for (int i = 0; i < 18; ++i) {
            const double t = rng.unit();
            const QPointF at = path.pointAtPercent(t) + QPointF(rng.range(-30, 30), rng.range(-30, 30)) * scale;
            const double r = scale * rng.range(9, 17);
            const double rot = rng.range(0, 2 * kPi);
            const QColor petal = QColor::fromHsvF(0.95 + 0.04 * rng.unit() - (rng.unit() < 0.5 ? 0 : 0.0),
                                                  0.25 + 0.25 * rng.unit(), 1.0);
            p.setPen(QPen(petal.darker(130), 0.8));
            p.setBrush(petal);
            for (int k = 0; k < 5; ++k) {
                const double a = rot + k * 2 * kPi / 5;
                p.drawEllipse(at + QPointF(std::cos(a), std::sin(a)) * r * 0.6, r * 0.55, r * 0.55);
            }
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(250, 220, 90));
            p.drawEllipse(at, r * 0.22, r * 0.22);
        }
    }
    // Falling petals.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 70; ++i) {
        p.setBrush(QColor(255, 190, 210, int(100 + 120 * rng.unit())));
        const double r = scale * rng.range(3, 6);
        p.drawEllipse(QPointF(rng.range(0, w), rng.range(0, h)), r, r * 0.6);
    }
}

void drawApple(QPainter &p, QPointF c, double r, const QColor &col)
{
    QRadialGradient g(c + QPointF(-r * 0.35, -r * 0.35), r * 1.4);
    g.setColorAt(0, col.lighter(160));
    g.setColorAt(0.5, col);
    g.setColorAt(1, col.darker(160));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    QPainterPath apple;
    apple.moveTo(c.x(), c.y() - r * 0.7);
    apple.cubicTo(c.x() + r * 0.5, c.y() - r * 1.1, c.x() + r * 1.15, c.y() - r * 0.6, c.x() + r * 0.95,
                  c.y() + r * 0.2);
    apple.cubicTo(c.x() + r * 0.8, c.y() + r * 0.9, c.x() + r * 0.3, c.y() + r * 1.05, c.x(), c.y() + r * 0.85);
    apple.cubicTo(c.x() - r * 0.3, c.y() + r * 1.05, c.x() - r * 0.8, c.y() + r * 0.9, c.x() - r * 0.95,
                  c.y() + r * 0.2);
    apple.cubicTo(c.x() - r * 1.15, c.y() - r * 0.6, c.x() - r * 0.5, c.y() - r * 1.1, c.x(), c.y() - r * 0.7);
    p.drawPath(apple);
    p.setPen(QPen(QColor(90, 55, 25), r * 0.09, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x(), c.y() - r * 0.65), QPointF(c.x() + r * 0.12, c.y() - r * 1.05));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 140, 40));
    QPainterPath leaf;
    leaf.moveTo(c.x() + r * 0.1, c.y() - r * 0.9);
    leaf.quadTo(c.x() + r * 0.4, c.y() - r * 1.3, c.x() + r * 0.7, c.y() - r * 1.0);
    leaf.quadTo(c.x() + r * 0.4, c.y() - r * 0.8, c.x() + r * 0.1, c.y() - r * 0.9);
    p.drawPath(leaf);
}

// Cliff faces rising from the sea on the left, with layered strata and grass on top.
void drawCliffs(QPainter &p, double w, double h, double horizon, std::uint64_t seed)
{
    Rng rng(seed);
    QPainterPath cliff;
    cliff.moveTo(0, h);
    cliff.lineTo(0, h * 0.22);
    const int steps = 30;
    std::vector<QPointF> topEdge;
    for (int i = 0; i <= steps; ++i) {
        const double x = w * 0.55 * i / steps;
        const double y = h * 0.22 + h * 0.06 * std::sin(i * 0.5) + h * 0.02 * rng.unit() + (i > steps - 6 ? (i - steps + 6) * h * 0.012 : 0);
        topEdge.emplace_back(x, y);
        cliff.lineTo(x, y);
    }
    // The ragged seaward face.
    double x = w * 0.55;
    double y = topEdge.back().y();
    while (y < horizon + (h - horizon) * 0.5) {
        y += h * rng.range(0.02, 0.05);
        x += w * rng.range(-0.02, 0.035);
        cliff.lineTo(x, y);
    }
    cliff.lineTo(x + w * 0.05, h);
    cliff.closeSubpath();
    QLinearGradient g(0, 0, w * 0.6, 0);
    g.setColorAt(0, QColor(150, 110, 75));
    g.setColorAt(0.7, QColor(190, 150, 105));
    g.setColorAt(1, QColor(120, 85, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(cliff);
    // Strata.
    p.save();
    p.setClipPath(cliff);
    for (int s = 0; s < 22; ++s) {
        const double sy = h * 0.25 + s * h * 0.035 + rng.range(-4, 4);
        QColor c = (s % 2) ? QColor(110, 75, 50, 70) : QColor(230, 200, 160, 60);
        p.setPen(QPen(c, rng.range(2, 7)));
        QPainterPath line;
        line.moveTo(0, sy);
        line.cubicTo(w * 0.2, sy - 10, w * 0.4, sy + 12, w * 0.7, sy - 4);
        p.drawPath(line);
    }
    // Shadowed face near the sea edge.
    QLinearGradient shade(w * 0.4, 0, w * 0.62, 0);
    shade.setColorAt(0, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(40, 20, 10, 110));
    p.fillRect(QRectF(0, 0, w, h), shade);
    p.restore();
    // Grass along the top.
    QPainterPath grass;
    grass.moveTo(topEdge.front() + QPointF(0, 14));
    for (const auto &pt : topEdge)
        grass.lineTo(pt + QPointF(0, -2));
    for (auto it = topEdge.rbegin(); it != topEdge.rend(); ++it)
        grass.lineTo(*it + QPointF(0, h * 0.025));
    grass.closeSubpath();
    p.setBrush(QColor(85, 135, 60));
    p.setPen(Qt::NoPen);
    p.drawPath(grass);
    // Rocks at the foot.
    for (int r = 0; r < 9; ++r) {
        const double rx = w * 0.5 + w * rng.range(0.0, 0.25);
        const double ry = horizon + (h - horizon) * rng.range(0.45, 0.95);
        const double rs = h * rng.range(0.015, 0.045);
        p.setBrush(QColor(70, 60, 55));
        p.drawEllipse(QPointF(rx, ry), rs * 1.4, rs);
        p.setBrush(QColor(255, 255, 255, 120));
        p.drawEllipse(QPointF(rx, ry + rs * 0.8), rs * 1.6, rs * 0.25);
    }
}

void drawLighthouse(QPainter &p, QPointF base, double height, bool beam)
{
    const double bw = height * 0.22;  // width at the foot
    const double tw = height * 0.14;  // width at the top
    const double top = base.y() - height;
    QPolygonF tower;
    tower << QPointF(base.x() - bw / 2, base.y()) << QPointF(base.x() - tw / 2, top)
          << QPointF(base.x() + tw / 2, top) << QPointF(base.x() + bw / 2, base.y());
    p.setPen(QPen(QColor(60, 60, 70), 1.5));
    p.setBrush(Qt::white);
    p.drawPolygon(tower);
    // Red bands.
    p.save();
    QPainterPath clip;
    clip.addPolygon(tower);
    p.setClipPath(clip);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 35));
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(base.x() - bw, base.y() - height * (0.18 + i * 0.3), bw * 2, height * 0.14));
    p.restore();
    // Gallery, lantern and roof.
    p.setPen(QPen(QColor(40, 40, 45), 1.5));
    p.setBrush(QColor(40, 40, 45));
    p.drawRect(QRectF(base.x() - tw * 0.8, top - height * 0.02, tw * 1.6, height * 0.03));
    p.setBrush(QColor(255, 235, 140));
    p.drawRect(QRectF(base.x() - tw * 0.45, top - height * 0.12, tw * 0.9, height * 0.1));
    QPolygonF roof;
    roof << QPointF(base.x() - tw * 0.6, top - height * 0.12) << QPointF(base.x(), top - height * 0.2)
         << QPointF(base.x() + tw * 0.6, top - height * 0.12);
    p.setBrush(QColor(200, 30, 35));
    p.drawPolygon(roof);
    if (beam) {
        const QPointF lamp(base.x(), top - height * 0.07);
        for (int side : {-1, 1}) {
            QPolygonF b;
            b << lamp << lamp + QPointF(side * height * 2.2, -height * 0.25)
              << lamp + QPointF(side * height * 2.2, height * 0.15);
            QLinearGradient g(lamp, lamp + QPointF(side * height * 2.2, 0));
            g.setColorAt(0, QColor(255, 245, 180, 150));
            g.setColorAt(1, QColor(255, 245, 180, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawPolygon(b);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The skins' scenes. Each draws into a picture of any size.

using Scene = std::function<void(QPainter &, double w, double h)>;

void sceneSunset(QPainter &p, double w, double h)
{
    const double horizon = h * 0.62;
    verticalGradient(p, QRectF(0, 0, w, horizon),
                     {{0, QColor(55, 30, 95)}, {0.35, QColor(140, 50, 120)}, {0.7, QColor(235, 100, 70)},
                      {1, QColor(255, 175, 70)}});
    drawSun(p, QPointF(w * 0.62, horizon - h * 0.05), h * 0.07, QColor(255, 225, 120), QColor(255, 150, 60));
    for (int i = 0; i < 5; ++i)
        drawCloud(p, QPointF(w * (0.1 + 0.2 * i), h * (0.18 + 0.07 * (i % 3))), w * 0.05,
                  QColor(120, 50, 110, 120));
    drawSea(p, w, horizon, h, QColor(200, 90, 80), QColor(50, 25, 70), QColor(255, 190, 90), 11);
    // The sun's glitter path on the water.
    p.setPen(Qt::NoPen);
    Rng rng(12);
    for (int i = 0; i < 140; ++i) {
        const double t = rng.unit();
        const double y = horizon + (h - horizon) * t;
        const double half = w * (0.02 + 0.12 * t) * rng.unit();
        p.setBrush(QColor(255, 210, 110, int(90 + 120 * rng.unit())));
        p.drawRect(QRectF(w * 0.62 - half, y, half * 2, 1.5 + 2 * t));
    }
}

void sceneBeach1(QPainter &p, double w, double h)
{  // a bright midday beach
    const double horizon = h * 0.45;
    verticalGradient(p, QRectF(0, 0, w, horizon), {{0, QColor(70, 140, 215)}, {1, QColor(185, 220, 245)}});
    drawSun(p, QPointF(w * 0.85, h * 0.12), h * 0.045, QColor(255, 252, 220), QColor(255, 255, 210));
    drawCloud(p, QPointF(w * 0.2, h * 0.15), w * 0.05, QColor(255, 255, 255, 220));
    drawCloud(p, QPointF(w * 0.5, h * 0.25), w * 0.035, QColor(255, 255, 255, 200));
    drawSea(p, w, horizon, h * 0.68, QColor(40, 110, 170), QColor(60, 175, 190), QColor(255, 255, 255), 21);
    drawSand(p, w, h, h * 0.66, QColor(245, 225, 175), QColor(215, 185, 130), 22);
}

void sceneBeach2(QPainter &p, double w, double h)
{  // a turquoise tropical bay with a palm
    const double horizon = h * 0.5;
    verticalGradient(p, QRectF(0, 0, w, horizon), {{0, QColor(30, 160, 210)}, {1, QColor(200, 240, 245)}});
    drawCloud(p, QPointF(w * 0.7, h * 0.12), w * 0.06, QColor(255, 255, 255, 230));
    drawSea(p, w, horizon, h * 0.75, QColor(0, 150, 170), QColor(90, 220, 210), QColor(230, 255, 255), 31);
    drawSand(p, w, h, h * 0.73, QColor(250, 240, 210), QColor(230, 210, 160), 32, 0.03);
    drawPalm(p, QPointF(w * 0.12, h * 0.95), h * 0.7, QColor(40, 60, 30));
    drawPalm(p, QPointF(w * 0.2, h * 0.98), h * 0.5, QColor(55, 80, 40));
}

void sceneBeach3(QPainter &p, double w, double h)
{  // a cool grey-green northern shore with rocks
    const double horizon = h * 0.42;
    verticalGradient(p, QRectF(0, 0, w, horizon), {{0, QColor(140, 160, 170)}, {1, QColor(215, 225, 225)}});
    for (int i = 0; i < 6; ++i)
        drawCloud(p, QPointF(w * (0.05 + 0.18 * i), h * (0.08 + 0.05 * (i % 2))), w * 0.06,
                  QColor(235, 240, 240, 150));
    drawSea(p, w, horizon, h * 0.7, QColor(70, 110, 115), QColor(120, 165, 160), QColor(240, 250, 250), 41);
    drawSand(p, w, h, h * 0.68, QColor(200, 195, 175), QColor(150, 145, 130), 42);
    Rng rng(43);
    for (int i = 0; i < 7; ++i) {
        const QPointF c(w * rng.range(0.55, 1.0), h * rng.range(0.72, 0.95));
        const double r = h * rng.range(0.03, 0.07);
        QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.5);
        g.setColorAt(0, QColor(120, 115, 110));
        g.setColorAt(1, QColor(50, 50, 55));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, r * 1.5, r);
    }
}

void sceneBeach4(QPainter &p, double w, double h)
{  // a beach at dusk with pink sky and a pier
    const double horizon = h * 0.55;
    verticalGradient(p, QRectF(0, 0, w, horizon),
                     {{0, QColor(80, 90, 160)}, {0.6, QColor(230, 150, 170)}, {1, QColor(255, 205, 170)}});
    drawSun(p, QPointF(w * 0.3, horizon - h * 0.02), h * 0.05, QColor(255, 235, 190), QColor(255, 170, 150));
    drawSea(p, w, horizon, h * 0.8, QColor(150, 110, 150), QColor(60, 70, 120), QColor(255, 210, 200), 51);
    drawSand(p, w, h, h * 0.78, QColor(225, 185, 165), QColor(160, 120, 120), 52, 0.02);
    // A wooden pier on posts reaching to the horizon.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 35, 45));
    QPolygonF deck;
    deck << QPointF(w * 0.62, h * 0.82) << QPointF(w * 0.83, h * 0.56) << QPointF(w * 0.85, h * 0.56)
         << QPointF(w * 0.72, h * 0.82);
    p.drawPolygon(deck);
    for (int i = 0; i < 10; ++i) {
        const double t = i / 9.0;
        const double x = w * (0.64 + 0.2 * t);
        const double y = h * (0.82 - 0.26 * t);
        p.drawRect(QRectF(x, y, 3 + 4 * (1 - t), h * 0.05 * (1 - t) + 4));
    }
}

void sceneBluff(QPainter &p, double w, double h)
{
    const double horizon = h * 0.5;
    verticalGradient(p, QRectF(0, 0, w, horizon), {{0, QColor(95, 150, 210)}, {1, QColor(210, 230, 240)}});
    drawCloud(p, QPointF(w * 0.75, h * 0.14), w * 0.05, QColor(255, 255, 255, 220));
    drawCloud(p, QPointF(w * 0.9, h * 0.28), w * 0.03, QColor(255, 255, 255, 190));
    drawSea(p, w, horizon, h, QColor(50, 100, 150), QColor(30, 80, 110), QColor(255, 255, 255), 61);
    drawCliffs(p, w, h, horizon, 62);
    // Gulls.
    p.setPen(QPen(QColor(50, 50, 60), std::max(1.5, w / 700)));
    p.setBrush(Qt::NoBrush);
    for (const QPointF &g : {QPointF(0.7, 0.35), QPointF(0.74, 0.32), QPointF(0.8, 0.38)}) {
        const QPointF c(w * g.x(), h * g.y());
        QPainterPath m;
        m.moveTo(c + QPointF(-w * 0.012, 0));
        m.quadTo(c + QPointF(-w * 0.006, -w * 0.008), c);
        m.quadTo(c + QPointF(w * 0.006, -w * 0.008), c + QPointF(w * 0.012, 0));
        p.drawPath(m);
    }
}

void sceneCherry(QPainter &p, double w, double h)
{
    QRadialGradient g(QPointF(w * 0.5, h * 0.4), std::max(w, h) * 0.75);
    g.setColorAt(0, QColor(140, 25, 45));
    g.setColorAt(0.6, QColor(95, 10, 25));
    g.setColorAt(1, QColor(45, 5, 12));
    p.fillRect(QRectF(0, 0, w, h), g);
    drawBlossoms(p, w, h, 71, std::max(0.9, 1.5 * h / 784));
}

void sceneGray(QPainter &p, double w, double h)
{
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(200, 202, 206));
    g.setColorAt(0.5, QColor(150, 152, 158));
    g.setColorAt(1, QColor(95, 97, 103));
    p.fillRect(QRectF(0, 0, w, h), g);
    // Brushed-metal streaks.
    Rng rng(81);
    for (int i = 0; i < int(h * 1.2); ++i) {
        p.setPen(QPen(rng.unit() < 0.5 ? QColor(255, 255, 255, 18) : QColor(0, 0, 0, 18), 1));
        const double y = rng.range(0, h);
        const double x = rng.range(-w * 0.2, w);
        p.drawLine(QPointF(x, y), QPointF(x + rng.range(w * 0.1, w * 0.5), y));
    }
}

void sceneApple(QPainter &p, double w, double h)
{
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(175, 215, 95));
    g.setColorAt(0.55, QColor(110, 165, 55));
    g.setColorAt(1, QColor(160, 35, 30));
    p.fillRect(QRectF(0, 0, w, h), g);
    Rng rng(91);
    for (int i = 0; i < 14; ++i) {
        const QPointF c(w * rng.range(0.0, 1.0), h * rng.range(0.0, 1.0));
        const double r = h * rng.range(0.05, 0.12);
        QColor col = rng.unit() < 0.5 ? QColor(200, 35, 35) : QColor(140, 200, 60);
        p.setOpacity(0.35);
        drawApple(p, c, r, col);
    }
    p.setOpacity(1.0);
    drawApple(p, QPointF(w * 0.82, h * 0.7), h * 0.16, QColor(205, 30, 35));
    drawApple(p, QPointF(w * 0.67, h * 0.78), h * 0.12, QColor(120, 190, 50));
}

void sceneWhite(QPainter &p, double w, double h)
{
    verticalGradient(p, QRectF(0, 0, w, h), {{0, QColor(255, 255, 255)}, {1, QColor(238, 240, 244)}});
    // Faint paper weave.
    p.setPen(QPen(QColor(210, 215, 225, 60), 1));
    for (double y = 0; y < h; y += 6)
        p.drawLine(QPointF(0, y), QPointF(w, y));
    p.setPen(QPen(QColor(210, 215, 225, 35), 1));
    for (double x = 0; x < w; x += 6)
        p.drawLine(QPointF(x, 0), QPointF(x, h));
}

void sceneMarrowdene(QPainter &p, double w, double h, bool harbour)
{
    const double ground = h * (harbour ? 0.62 : 0.7);
    verticalGradient(p, QRectF(0, 0, w, ground),
                     {{0, QColor(150, 170, 190)}, {0.7, QColor(205, 215, 225)}, {1, QColor(225, 230, 235)}});
    for (int i = 0; i < 4; ++i)
        drawCloud(p, QPointF(w * (0.15 + 0.25 * i), h * (0.12 + 0.06 * (i % 2))), w * 0.05,
                  QColor(240, 244, 248, 160));
    // Distant hills, then the town.
    QPainterPath hills;
    hills.moveTo(0, ground);
    for (int i = 0; i <= 40; ++i) {
        const double x = w * i / 40;
        hills.lineTo(x, ground - h * 0.12 - h * 0.05 * std::sin(i * 0.35 + (harbour ? 1.0 : 0.0)));
    }
    hills.lineTo(w, ground);
    hills.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(165, 180, 195));
    p.drawPath(hills);
    drawTown(p, w, ground, h / 784 * 1.1, QColor(105, 120, 140), QColor(190, 200, 210), harbour ? 103 : 101, 0.3);
    if (harbour) {
        drawSea(p, w, ground, h, QColor(130, 150, 170), QColor(90, 110, 135), QColor(235, 240, 245), 104);
        // The town's reflection.
        p.setOpacity(0.18);
        p.save();
        p.translate(0, ground * 2);
        p.scale(1, -1);
        drawTown(p, w, ground, h / 784 * 1.1, QColor(60, 75, 95), QColor(60, 75, 95), 103, 0.0);
        p.restore();
        p.setOpacity(1.0);
    } else {
        verticalGradient(p, QRectF(0, ground, w, h - ground), {{0, QColor(120, 135, 150)}, {1, QColor(85, 95, 110)}});
        // Cobbled street.
        Rng rng(102);
        p.setPen(QPen(QColor(70, 80, 95, 120), 1));
        for (double y = ground + 8; y < h; y += 10 + (y - ground) * 0.06)
            for (double x = rng.range(0, 20); x < w; x += 18 + (y - ground) * 0.12)
                p.drawRoundedRect(QRectF(x, y, 14 + (y - ground) * 0.1, 6 + (y - ground) * 0.04), 3, 3);
    }
}

void sceneMarrowdeneNite(QPainter &p, double w, double h)
{
    const double ground = h * 0.72;
    verticalGradient(p, QRectF(0, 0, w, ground),
                     {{0, QColor(5, 8, 30)}, {0.6, QColor(20, 30, 75)}, {1, QColor(55, 60, 110)}});
    drawStars(p, w, ground, int(w * h / 2500), 111);
    // Crescent moon.
    const QPointF moon(w * 0.78, h * 0.18);
    const double mr = h * 0.06;
    drawSun(p, moon, mr, QColor(250, 245, 215), QColor(120, 130, 190));
    p.setBrush(QColor(12, 18, 50));
    p.drawEllipse(moon + QPointF(mr * 0.45, -mr * 0.2), mr * 0.9, mr * 0.9);
    drawTown(p, w, ground + 2, h / 784 * 1.2, QColor(10, 12, 25), QColor(255, 205, 90), 112, 0.35);
    verticalGradient(p, QRectF(0, ground, w, h - ground), {{0, QColor(10, 12, 30)}, {1, QColor(4, 5, 15)}});
    // Lamplight reflections on the wet street.
    Rng rng(113);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 60; ++i) {
        p.setBrush(QColor(255, 200, 90, int(30 + 60 * rng.unit())));
        const double y = rng.range(ground + 4, h);
        p.drawRect(QRectF(rng.range(0, w), y, rng.range(4, 20), 2));
    }
}

void sceneDune(QPainter &p, double w, double h, bool evening)
{
    const double skyEnd = h * 0.45;
    if (evening)
        verticalGradient(p, QRectF(0, 0, w, h),
                         {{0, QColor(90, 120, 180)}, {0.35, QColor(240, 170, 120)}, {0.5, QColor(255, 210, 150)}});
    else
        verticalGradient(p, QRectF(0, 0, w, h),
                         {{0, QColor(60, 130, 210)}, {0.4, QColor(170, 210, 235)}, {0.5, QColor(230, 235, 230)}});
    drawSun(p, QPointF(w * (evening ? 0.2 : 0.75), h * (evening ? 0.32 : 0.12)), h * 0.045,
            QColor(255, 250, 225), QColor(255, 230, 170));
    drawDunes(p, w, h, skyEnd, evening ? 121 : 122, evening);
}

void sceneFire(QPainter &p, double w, double h)
{
    verticalGradient(p, QRectF(0, 0, w, h), {{0, QColor(20, 3, 3)}, {0.6, QColor(70, 10, 5)}, {1, QColor(150, 30, 5)}});
    drawFlames(p, w, h, 131);
    // Hot glow along the bottom.
    QLinearGradient g(0, h * 0.8, 0, h);
    g.setColorAt(0, QColor(255, 200, 60, 0));
    g.setColorAt(1, QColor(255, 220, 90, 200));
    p.fillRect(QRectF(0, h * 0.8, w, h * 0.2), g);
}

void sceneBreakers(QPainter &p, double w, double h)
{
    const double horizon = h * 0.33;
    verticalGradient(p, QRectF(0, 0, w, horizon + 2), {{0, QColor(110, 140, 175)}, {1, QColor(200, 215, 225)}});
    for (int i = 0; i < 5; ++i)
        drawCloud(p, QPointF(w * (0.08 + 0.22 * i), h * (0.1 + 0.05 * (i % 2))), w * 0.055,
                  QColor(90, 105, 130, 120));
    verticalGradient(p, QRectF(0, horizon, w, h - horizon), {{0, QColor(40, 80, 100)}, {1, QColor(20, 45, 60)}});
    drawBreakers(p, w, h, horizon, 141);
}

// ---------------------------------------------------------------------------------------------
// Where the windows put labels over the pictures. A backdrop is drawn from its top-left corner at
// its own size, so a label's place in the window is its place in the picture. Each skin decides the
// colour of these labels (white, black or grey, or a mix); the picture must be calm and dark enough
// under a white label, light enough under a black one, and very dark under a grey one, so that the
// text stands out from it by at least the 4.5:1 contrast that readable text needs.

enum class Scheme { None, White, Black, Gray, Mixed };

// What may be written over a place: any of the three label colours.
enum Ink : unsigned { InkWhite = 1, InkBlack = 2, InkGray = 4 };

// A calm panel of a picture and the labels a window shows on it: whether any of them is white, and
// whether any is black, under the mixed scheme.
struct Panel {
    QRect rect;
    bool whiteWhenMixed;
    bool blackWhenMixed;
};

struct Zone {
    QRect rect;
    unsigned inks;
};

unsigned inksOf(Scheme scheme, const Panel &panel)
{
    switch (scheme) {
    case Scheme::White: return InkWhite;
    case Scheme::Black: return InkBlack;
    case Scheme::Gray: return InkGray;
    case Scheme::Mixed: return (panel.whiteWhenMixed ? InkWhite : 0u) | (panel.blackWhenMixed ? InkBlack : 0u);
    case Scheme::None: break;
    }
    return 0;
}

// The table of contents: its fifteen recoloured labels lie in its group boxes.
const std::vector<Panel> &contentsPanels()
{
    static const std::vector<Panel> panels = {
        {{16, 25, 363, 60}, true, false},    // "Chapter" and "Find All" over the chapter list
        {{402, 25, 861, 161}, true, false},  // the last session, "Skin" and the check box's question
        {{398, 204, 302, 303}, true, false}, // the question bank's statistics
        {{712, 204, 551, 30}, true, false},  // "List Of Incorrectly Answered Questions:"
        {{712, 654, 56, 32}, false, true},   // "User:"
        {{16, 571, 356, 192}, false, true},  // chapter management: its heading, mode, "Source", "Destination"
    };
    return panels;
}

// The question window: the labels over its backdrop, its panels' labels included (the random-test
// and saved-tests panels hide the question canvas, so their labels stand on the backdrop too). The
// captions along the top and the status bar along the bottom get bars over the window's width.
const std::vector<Panel> &questionWindowPanels()
{
    static const std::vector<Panel> panels = {
        {{0, 0, 1280, 33}, true, false},     // the captions of the chapter box and the score box
        {{0, 720, 1280, 64}, true, true},    // the status bar (its "X" marker white when mixed)
        {{848, 244, 432, 224}, true, true},  // the memory box and the custom-test panel's captions
        {{30, 90, 712, 52}, true, false},    // the random-test and saved-tests panels' headings
        {{198, 512, 222, 30}, false, true},  // "Enter Number Of Questions -->"
    };
    return panels;
}
// "Use Voice Assist": white under one mixed skin, black under the other.
const QRect kVoiceAssist(240, 638, 126, 27);

// The font panel shows the Beach 3 picture from its own corner, with white captions in its box.
const Zone kFontPanel{{14, 8, 359, 210}, InkWhite};

// The zones of a window-sized skin picture, from the label schemes of the windows that show it.
std::vector<Zone> skinZones(Scheme contentsOpening, Scheme contentsChange, Scheme question, bool voiceWhite)
{
    std::vector<Zone> zones;
    for (const Panel &panel : contentsPanels()) {
        const unsigned inks = inksOf(contentsOpening, panel) | inksOf(contentsChange, panel);
        if (inks)
            zones.push_back({panel.rect, inks});
    }
    if (question != Scheme::None) {
        for (const Panel &panel : questionWindowPanels())
            zones.push_back({panel.rect, inksOf(question, panel)});
        zones.push_back({kVoiceAssist, inksOf(question, {{}, voiceWhite, !voiceWhite})});
    }
    return zones;
}

double linearOf(int v)
{
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int encodeLinear(double c)
{
    c = std::clamp(c, 0.0, 1.0);
    const double v = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return int(std::lround(v * 255));
}

// The relative luminance a picture keeps under labels of each colour:
constexpr double kForWhite = 0.13;     // at most: 5.8:1 or more against white
constexpr double kForBlack = 0.26;     // at least: 6.2:1 or more against black
constexpr double kMiddleLow = 0.1780;  // under labels that are white at one time and black at another:
constexpr double kMiddleHigh = 0.1800; // 4.5:1 and a little more against both
constexpr double kForGray = 0.0032;    // at most: 4.7:1 against the grey 120, 125, 129

// Calms the picture where labels sit: inside each zone the picture's luminance is squeezed into the
// range that its label colours need, keeping its hues and, where the range allows, its light and
// shade; the change fades out over a few pixels around the zone, so that the scene runs on under
// the labels as through a pane of tinted glass.
void calmUnderLabels(QImage &img, std::vector<Zone> zones)
{
    if (zones.empty())
        return;
    constexpr double feather = 10;
    double lut[256];
    for (int v = 0; v < 256; ++v)
        lut[v] = linearOf(v);
    auto mix = [](double a, double b, double t) { return a + (b - a) * t; };

    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // How strongly each label colour claims the pixel: 1 in a zone, fading around it.
            double white = 0, black = 0, gray = 0;
            for (const Zone &z : zones) {
                const QRect &r = z.rect;
                const double dx = std::max({double(r.left() - x), 0.0, double(x - r.right())});
                const double dy = std::max({double(r.top() - y), 0.0, double(y - r.bottom())});
                const double d = std::hypot(dx, dy);
                if (d >= feather)
                    continue;
                const double t = 1 - d / feather;
                const double weight = t * t * (3 - 2 * t);
                if (z.inks & InkWhite)
                    white = std::max(white, weight);
                if (z.inks & InkBlack)
                    black = std::max(black, weight);
                if (z.inks & InkGray)
                    gray = std::max(gray, weight);
            }
            if (white == 0 && black == 0 && gray == 0)
                continue;
            // The range narrows from the whole of [0, 1] to what the colours claiming the pixel
            // need; where white and black both claim it, to the narrow middle that serves both.
            const double lo = black * mix(kForBlack, kMiddleLow, white);
            const double hi =
                std::min(1 - white * (1 - mix(kForWhite, kMiddleHigh, black)), 1 - gray * (1 - kForGray));
            // Where the range is narrow, the colour goes too: an even grey comes back from the JPEG
            // coder as even as it went in.
            const double keep = 1 - std::max(std::min(white, black), gray);

            const QRgb p = line[x];
            double c[3] = {lut[qRed(p)], lut[qGreen(p)], lut[qBlue(p)]};
            const double lum = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
            const double target = lo + (hi - lo) * lum;
            // The same hue at the new luminance; where a channel would overflow, towards grey.
            double top = 0;
            for (double &ch : c) {
                ch = lum > 1e-6 ? ch * target / lum : target;
                ch = target + (ch - target) * keep;
                top = std::max(top, ch);
            }
            if (top > 1) {
                const double k = (1 - target) / (top - target);
                for (double &ch : c)
                    ch = target + (ch - target) * k;
            }
            // Rounded to whole levels, a colour can miss a narrow range: the nearest levels that
            // keep it inside are taken (red and blue move the luminance in smaller steps than green).
            int v[3] = {encodeLinear(c[0]), encodeLinear(c[1]), encodeLinear(c[2])};
            for (int step = 0; step < 8; ++step) {
                const double got = 0.2126 * lut[v[0]] + 0.7152 * lut[v[1]] + 0.0722 * lut[v[2]];
                const int dir = got > hi ? -1 : (got < lo ? 1 : 0);
                if (dir == 0)
                    break;
                const int ch = std::abs(got - (dir < 0 ? hi : lo)) > 0.002 ? 1 : 0;
                v[ch] = std::clamp(v[ch] + dir, 0, 255);
            }
            line[x] = qRgb(v[0], v[1], v[2]);
        }
    }
}

// Draws a scene into a new picture; canvas variants are softened with a veil so that text over them
// stays easy to read.
QImage renderScene(const Scene &scene, int w, int h, std::uint64_t grainSeed, const QColor &veil = QColor(),
                   const std::vector<Zone> &zones = {})
{
    QImage img = blank(w, h);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        scene(p, w, h);
        if (veil.isValid())
            p.fillRect(QRectF(0, 0, w, h), veil);
    }
    addGrain(img, 3, grainSeed);
    calmUnderLabels(img, zones);
    return img;
}

// ---------------------------------------------------------------------------------------------
// Small pictures: choice buttons and web link pictures.

QImage radioFace(bool on)
{
    const int s = 44;
    QImage img = blank(s, s, QColor(236, 238, 242));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(s / 2.0, s / 2.0);
    // Drop shadow.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawEllipse(c + QPointF(1, 1.5), 16.5, 16.5);
    if (on) {
        QRadialGradient g(c + QPointF(-4, -5), 20);
        g.setColorAt(0, QColor(150, 255, 150));
        g.setColorAt(0.55, QColor(30, 190, 60));
        g.setColorAt(1, QColor(10, 120, 35));
        p.setPen(QPen(QColor(10, 90, 30), 2));
        p.setBrush(g);
        p.drawEllipse(c, 16, 16);
        // A white check mark shows the choice even to someone who cannot tell the colours apart.
        QPen tick(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(tick);
        p.setBrush(Qt::NoBrush);
        QPolygonF mark;
        mark << QPointF(12, 20.5) << QPointF(17.5, 26) << QPointF(28, 14);
        p.drawPolyline(mark);
    } else {
        QRadialGradient g(c + QPointF(-4, -5), 22);
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(1, QColor(195, 200, 208));
        p.setPen(QPen(QColor(120, 125, 135), 2));
        p.setBrush(g);
        p.drawEllipse(c, 16, 16);
    }
    // Gloss.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, on ? 110 : 90));
    p.drawEllipse(QPointF(c.x() - 4, c.y() - 8), 8, 4);
    p.end();
    // Drawn at twice the size of the 22 x 21 choice buttons, then scaled down smoothly.
    return img.scaled(22, 21, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage linkIcon(const QString &word, const QColor &a, const QColor &b,
                const std::function<void(QPainter &, QRectF)> &symbol, int width = 50)
{
    // Drawn at twice the size of the link canvas (52 high), then scaled down smoothly.
    const int w = 2 * width, h = 104;
    QImage img = blank(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(0, 0, w, h);
    p.setPen(QPen(b.darker(140), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 8, 8);
    symbol(p, QRectF((w - 60) / 2.0, 8, 60, 56));
    p.setFont(sansFont(17));
    haloText(p, QRectF(0, 70, w, 28), Qt::AlignCenter, word, Qt::white, b.darker(180), 1);
    p.end();
    return img.scaled(w / 2, h / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void symbolBlog(QPainter &p, QRectF r)
{  // a speech bubble with a pencil
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(Qt::white);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(r.left(), r.top() + 2, r.width() * 0.85, r.height() * 0.7), 8, 8);
    QPolygonF tail;
    tail << QPointF(r.left() + 12, r.top() + r.height() * 0.7) << QPointF(r.left() + 6, r.bottom() - 2)
         << QPointF(r.left() + 26, r.top() + r.height() * 0.7);
    bubble.addPolygon(tail);
    p.drawPath(bubble.simplified());
    p.setPen(QPen(QColor(120, 120, 130), 2));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(r.left() + 8, r.top() + 12 + i * 9), QPointF(r.left() + 38 - i * 6, r.top() + 12 + i * 9));
    // Pencil.
    p.save();
    p.translate(r.right() - 8, r.top() + 14);
    p.rotate(40);
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    p.setBrush(QColor(250, 200, 40));
    p.drawRect(QRectF(-4, 0, 8, 30));
    p.setBrush(QColor(240, 200, 160));
    QPolygonF tip;
    tip << QPointF(-4, 30) << QPointF(0, 38) << QPointF(4, 30);
    p.drawPolygon(tip);
    p.setBrush(QColor(230, 120, 140));
    p.drawRect(QRectF(-4, -5, 8, 5));
    p.restore();
}

void symbolCart(QPainter &p, QRectF r)
{  // a shopping cart
    QPen pen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPolygonF frame;
    frame << QPointF(r.left() + 2, r.top() + 6) << QPointF(r.left() + 12, r.top() + 6)
          << QPointF(r.left() + 20, r.top() + 36) << QPointF(r.right() - 6, r.top() + 36);
    p.drawPolyline(frame);
    QPolygonF basket;
    basket << QPointF(r.left() + 14, r.top() + 14) << QPointF(r.right(), r.top() + 14)
           << QPointF(r.right() - 6, r.top() + 30) << QPointF(r.left() + 18, r.top() + 30);
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawPolygon(basket);
    p.setPen(QPen(Qt::white, 2));
    for (int i = 1; i < 4; ++i)
        p.drawLine(QPointF(r.left() + 14 + i * 11, r.top() + 14), QPointF(r.left() + 17 + i * 9, r.top() + 30));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(r.left() + 24, r.top() + 44), 5, 5);
    p.drawEllipse(QPointF(r.right() - 10, r.top() + 44), 5, 5);
}

void symbolHelp(QPainter &p, QRectF r)
{  // a question mark in a ring
    const QPointF c = r.center();
    p.setPen(QPen(Qt::white, 4));
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawEllipse(c, 24, 24);
    p.setFont(serifFont(36));
    p.setPen(Qt::white);
    p.drawText(QRectF(c.x() - 24, c.y() - 26, 48, 52), Qt::AlignCenter, QStringLiteral("?"));
}

void symbolHome(QPainter &p, QRectF r)
{  // a house
    const double cx = r.center().x();
    p.setPen(QPen(QColor(60, 30, 20), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(250, 245, 230));
    p.drawRect(QRectF(cx - 20, r.top() + 24, 40, 26));
    QPolygonF roof;
    roof << QPointF(cx - 28, r.top() + 26) << QPointF(cx, r.top() + 2) << QPointF(cx + 28, r.top() + 26);
    p.setBrush(QColor(200, 50, 40));
    p.drawPolygon(roof);
    p.setBrush(QColor(120, 70, 40));
    p.drawRect(QRectF(cx - 6, r.top() + 34, 12, 16));
    p.setBrush(QColor(150, 210, 250));
    p.drawRect(QRectF(cx + 9, r.top() + 30, 8, 8));
    p.drawRect(QRectF(cx - 17, r.top() + 30, 8, 8));
}

void symbolTV(QPainter &p, QRectF r)
{  // a television with a play sign
    p.setPen(QPen(QColor(30, 30, 35), 2));
    p.setBrush(QColor(50, 50, 60));
    p.drawRoundedRect(QRectF(r.left() + 2, r.top() + 8, r.width() - 4, 38), 5, 5);
    QLinearGradient screen(0, r.top() + 12, 0, r.top() + 42);
    screen.setColorAt(0, QColor(120, 190, 255));
    screen.setColorAt(1, QColor(30, 80, 170));
    p.setBrush(screen);
    p.drawRect(QRectF(r.left() + 7, r.top() + 12, r.width() - 14, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    QPolygonF play;
    const QPointF c(r.center().x(), r.top() + 27);
    play << c + QPointF(-7, -9) << c + QPointF(10, 0) << c + QPointF(-7, 9);
    p.drawPolygon(play);
    p.setPen(QPen(QColor(30, 30, 35), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(r.center().x() - 12, r.top() + 8), QPointF(r.center().x() - 2, r.top()));
    p.drawLine(QPointF(r.center().x() + 12, r.top() + 8), QPointF(r.center().x() + 2, r.top()));
    p.drawLine(QPointF(r.center().x() - 12, r.top() + 50), QPointF(r.center().x() + 12, r.top() + 50));
}

// ---------------------------------------------------------------------------------------------
// Splash, About and the other windows' pictures.

QImage splashPicture(int w, int h, bool withVersion)
{
    QImage img = blank(w, h);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // An evening coast: sky, sea, a headland with a lighthouse whose beam sweeps the water.
        const double horizon = h * 0.6;
        verticalGradient(p, QRectF(0, 0, w, horizon),
                         {{0, QColor(25, 40, 95)}, {0.55, QColor(95, 80, 150)}, {0.85, QColor(235, 140, 110)},
                          {1, QColor(255, 195, 130)}});
        drawStars(p, w, horizon * 0.45, int(w * h / 5000), 151);
        drawSun(p, QPointF(w * 0.3, horizon - h * 0.01), h * 0.05, QColor(255, 220, 150), QColor(255, 150, 100));
        drawSea(p, w, horizon, h, QColor(140, 90, 120), QColor(20, 30, 70), QColor(255, 200, 150), 152);
        QPainterPath land;
        land.moveTo(w * 0.62, h);
        land.cubicTo(w * 0.68, horizon + h * 0.05, w * 0.75, horizon - h * 0.03, w * 0.86, horizon - h * 0.04);
        land.lineTo(w, horizon - h * 0.02);
        land.lineTo(w, h);
        land.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(25, 25, 45));
        p.drawPath(land);
        drawLighthouse(p, QPointF(w * 0.86, horizon - h * 0.035), h * 0.3, true);

        // Product name in a soft band so that it reads over the sky.
        QLinearGradient band(0, h * 0.1, 0, h * 0.45);
        band.setColorAt(0, QColor(0, 0, 0, 0));
        band.setColorAt(0.5, QColor(10, 10, 40, 90));
        band.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(QRectF(0, h * 0.1, w, h * 0.35), band);
        const int titleSize = int(h * (withVersion ? 0.13 : 0.12));
        p.setFont(serifFont(titleSize));
        QString line1 = QStringLiteral("Halvoran");
        QString line2 = QStringLiteral("Lernwise");
        haloText(p, QRectF(0, h * 0.06, w, titleSize * 1.3), Qt::AlignHCenter | Qt::AlignVCenter, line1,
                 QColor(255, 245, 220), QColor(20, 15, 50), std::max(2, titleSize / 25));
        haloText(p, QRectF(0, h * 0.06 + titleSize * 1.2, w, titleSize * 1.3), Qt::AlignHCenter | Qt::AlignVCenter,
                 line2, QColor(255, 215, 140), QColor(20, 15, 50), std::max(2, titleSize / 25));
        if (withVersion) {
            p.setFont(sansFont(int(h * 0.045), false));
            haloText(p, QRectF(0, h * 0.06 + titleSize * 2.5, w, h * 0.07), Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("Version 1.0"), Qt::white, QColor(20, 15, 50), 2);
        }
    }
    addGrain(img, 2, 153);
    return img;
}

QImage gradientPicture()
{
    // The printing centre's window.
    const int w = 1280, h = 479;
    QImage img = blank(w, h);
    {
        QPainter p(&img);
        QLinearGradient g(0, 0, w * 0.35, h);
        g.setColorAt(0, QColor(235, 242, 252));
        g.setColorAt(0.5, QColor(180, 200, 230));
        g.setColorAt(1, QColor(90, 120, 175));
        p.fillRect(img.rect(), g);
    }
    addGrain(img, 2, 161);
    return img;
}

QImage bannerWithWord(int w, int h, const QString &word, const QColor &a, const QColor &b, bool lighthouse,
                      std::uint64_t seed)
{
    QImage img = blank(w, h);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        if (lighthouse) {
            const double horizon = h * 0.68;
            verticalGradient(p, QRectF(0, 0, w, horizon), {{0, a}, {1, b}});
            drawCloud(p, QPointF(w * 0.25, h * 0.25), w * 0.05, QColor(255, 255, 255, 200));
            drawSea(p, w, horizon, h, QColor(50, 110, 160), QColor(30, 70, 120), QColor(255, 255, 255), seed);
            QPainterPath rock;
            rock.moveTo(w * 0.55, h);
            rock.cubicTo(w * 0.6, h * 0.75, w * 0.7, h * 0.7, w * 0.85, h * 0.72);
            rock.lineTo(w * 0.95, h);
            rock.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(90, 80, 70));
            p.drawPath(rock);
            drawLighthouse(p, QPointF(w * 0.72, h * 0.74), h * 0.6, false);
        } else {
            QLinearGradient g(0, 0, w, h);
            g.setColorAt(0, a);
            g.setColorAt(1, b);
            p.fillRect(img.rect(), g);
            // A few faint letters scattered behind the word, like a page of index cards.
            Rng rng(seed);
            p.setFont(serifFont(int(h * 0.2), false));
            p.setPen(QColor(255, 255, 255, 40));
            const QString letters = QStringLiteral("AaBbCcDdEeFfGgHhIiKkLlMmNnOoPpRrSsTtUuWw");
            for (int i = 0; i < 40; ++i)
                p.drawText(QPointF(rng.range(0, w), rng.range(h * 0.2, h)),
                           letters.at(int(rng.next() % std::uint64_t(letters.size()))));
        }
        if (!word.isEmpty()) {
            const QRectF r = lighthouse ? QRectF(w * 0.04, 0, w * 0.5, h * 0.6) : QRectF(0, 0, w, h);
            // As large as the height allows, and narrow enough that the whole word
            // stands inside the picture with a margin on either side.
            int size = int(h * (lighthouse ? 0.2 : 0.5));
            while (size > 8 && QFontMetrics(serifFont(size)).horizontalAdvance(word) > r.width() * 0.9)
                --size;
            p.setFont(serifFont(size));
            haloText(p, r, Qt::AlignCenter, word, Qt::white, b.darker(220), 2);
        }
    }
    addGrain(img, 2, seed + 1);
    return img;
}

// ---------------------------------------------------------------------------------------------
// The start sound: a short rising chime of four bell-like notes.

void putBE16(std::vector<unsigned char> &out, std::uint16_t v)
{
    out.push_back(static_cast<unsigned char>(v >> 8));
    out.push_back(static_cast<unsigned char>(v & 0xFF));
}

void putBE32(std::vector<unsigned char> &out, std::uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(static_cast<unsigned char>((v >> s) & 0xFF));
}

// The AIFF header stores the sample rate as an IEEE 754 80-bit extended number.
void putExtended(std::vector<unsigned char> &out, double value)
{
    int exponent = 0;
    double mant = std::frexp(value, &exponent);  // value = mant * 2^exponent, mant in [0.5, 1)
    const std::uint16_t biased = static_cast<std::uint16_t>(exponent - 1 + 16383);
    const std::uint64_t mantissa = static_cast<std::uint64_t>(std::ldexp(mant, 64));
    putBE16(out, biased);
    for (int s = 56; s >= 0; s -= 8)
        out.push_back(static_cast<unsigned char>((mantissa >> s) & 0xFF));
}

bool writeChime(const QString &path)
{
    const int rate = 22050;
    const int frames = rate * 2;
    std::vector<double> mix(frames, 0.0);
    // C major arpeggio, each note a struck bell: fundamental, a soft octave and a faint twelfth.
    const double notes[] = {523.25, 659.25, 783.99, 1046.50};
    for (int n = 0; n < 4; ++n) {
        const int start = int(n * 0.16 * rate);
        const double f = notes[n];
        const double decay = n == 3 ? 2.2 : 3.2;
        for (int i = start; i < frames; ++i) {
            const double t = double(i - start) / rate;
            const double attack = std::min(1.0, t / 0.005);
            const double env = attack * std::exp(-decay * t);
            mix[i] += env * (std::sin(2 * kPi * f * t) + 0.35 * std::sin(2 * kPi * 2 * f * t) * std::exp(-3 * t) +
                             0.12 * std::sin(2 * kPi * 3 * f * t) * std::exp(-5 * t));
        }
    }
    double peak = 0;
    for (double v : mix)
        peak = std::max(peak, std::abs(v));
    // Fade the tail to silence so the sound does not end with a click.
    const int fade = rate / 5;
    for (int i = 0; i < fade; ++i)
        mix[frames - 1 - i] *= double(i) / fade;

    std::vector<unsigned char> ssnd;
    putBE32(ssnd, 0);  // offset
    putBE32(ssnd, 0);  // block size
    for (double v : mix) {
        const int s = int(std::lround(v / peak * 0.7 * 32767));
        putBE16(ssnd, static_cast<std::uint16_t>(static_cast<std::int16_t>(qBound(-32768, s, 32767))));
    }

    std::vector<unsigned char> comm;
    putBE16(comm, 1);  // channels
    putBE32(comm, static_cast<std::uint32_t>(frames));
    putBE16(comm, 16);  // bits per sample
    putExtended(comm, rate);

    std::vector<unsigned char> file;
    file.insert(file.end(), {'F', 'O', 'R', 'M'});
    putBE32(file, static_cast<std::uint32_t>(4 + 8 + comm.size() + 8 + ssnd.size()));
    file.insert(file.end(), {'A', 'I', 'F', 'F'});
    file.insert(file.end(), {'C', 'O', 'M', 'M'});
    putBE32(file, static_cast<std::uint32_t>(comm.size()));
    file.insert(file.end(), comm.begin(), comm.end());
    file.insert(file.end(), {'S', 'S', 'N', 'D'});
    putBE32(file, static_cast<std::uint32_t>(ssnd.size()));
    file.insert(file.end(), ssnd.begin(), ssnd.end());

    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return out.write(reinterpret_cast<const char *>(file.data()), qint64(file.size())) == qint64(file.size());
}

}  // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_pictures <resources-folder> <sound-file>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "make_pictures: cannot create %s\n", argv[1]);
        return 1;
    }

    int failures = 0;
    // Pictures are always written as JPEG, whatever their file name ends in: five of them have no
    // extension at all and must still load as pictures. The quality is high enough that the even
    // panes under labels come back even, with no ringing across a label's text.
    auto save = [&](const QImage &img, const char *fileName) {
        const QString path = dir.filePath(QString::fromLatin1(fileName));
        if (!img.save(path, "JPG", 95)) {
            std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(path));
            ++failures;
        }
    };

    // Window-sized skin pictures serve both the question window and the table of contents
    // (whose picture canvas is the larger of the two); the two that only the question window
    // shows are made at its size.
    const int sw = 1280, sh = 784;
    const int qw = 1277, qh = 765;
    // Canvas pictures sit behind question text, so they are drawn at the question
    // canvas's size and veiled.
    const int cw = 808, ch = 542; // the question canvas of the question window
    const QColor veil(255, 255, 255, 165);

    // How each window colours the labels over a skin's window-sized picture: the table of contents
    // when it opens on the stored skin and when the skin is picked (two skins differ there), and
    // the question window; "Use Voice Assist" is white or black by skin when mixed.
    using S = Scheme;
    struct Labels {
        Scheme contentsOpening = S::None;
        Scheme contentsChange = S::None;
        Scheme question = S::None;
        bool voiceWhite = false;
    };
    struct Skin {
        const char *window;  // the backdrop's file
        const char *canvas;  // nullptr when the skin shares another skin's canvas picture
        Scene scene;
        QColor canvasVeil;
        Labels labels;
        bool questionWindowOnly = false;  // drawn at the question window's size, not the screen's
        std::vector<Zone> otherLabels = {};
    };
    const std::vector<Skin> skins = {
        {"sunset", "sunsetc.jpg", sceneSunset, veil, {S::White, S::White, S::White}},
        {"beach1.jpg", "beach1C.jpg", sceneBeach1, veil, {S::White, S::White, S::Mixed, true}},
        {"Beach22.jpg", "Beach22c.jpg", sceneBeach2, veil, {S::White, S::Black, S::White}},
        {"Beach3.jpg", "Beach3c.jpg", sceneBeach3, veil, {S::White, S::White, S::White}, false, {kFontPanel}},
        {"Beach4.jpg", "Beach4c.jpg", sceneBeach4, veil, {S::Black, S::Black, S::Black}},
        {"Bluff.jpg", "Bluffc.jpg", sceneBluff, veil, {S::White, S::Black, S::White}},
        {"Cherry.jpg", "Cherryc.jpg", sceneCherry, QColor(255, 240, 244, 185), {S::White, S::White, S::White}},
        {"Gray.jpg", "Grayc.jpg", sceneGray, QColor(255, 255, 255, 140), {S::White, S::White, S::White}},
        {"Apple2", "Apple2c.jpg", sceneApple, veil, {S::Black, S::Black, S::Black}},
        {"White.jpg", "Whitec.jpg", sceneWhite, QColor(255, 255, 255, 60), {S::Black, S::Black, S::Black}},
        {"Marrowdene11.jpg", nullptr, [](QPainter &p, double w, double h) { sceneMarrowdene(p, w, h, false); }, {},
         {S::Gray, S::Gray, S::None}},
        {"Marrowdene13.jpg", nullptr, [](QPainter &p, double w, double h) { sceneMarrowdene(p, w, h, true); }, {},
         {S::None, S::None, S::Black}, true},
        {"Dune2.jpg", nullptr, [](QPainter &p, double w, double h) { sceneDune(p, w, h, false); }, {},
         {S::Black, S::Black, S::None}},
        {"Dune3.jpg", "Dune3c.jpg", [](QPainter &p, double w, double h) { sceneDune(p, w, h, true); }, veil,
         {S::None, S::None, S::Black}, true},
        {"Fire.jpg", "FireC", sceneFire, QColor(255, 235, 215, 185), {S::White, S::White, S::White}},
        {"breakers", "BreakersC", sceneBreakers, veil, {S::Mixed, S::Mixed, S::Mixed, false}},
        {"MarrowdeneNite.jpg", "MarrowdeneNitec.jpg", sceneMarrowdeneNite, QColor(220, 225, 245, 175),
         {S::White, S::White, S::White}},
    };
    std::uint64_t seed = 1000;
    for (const Skin &s : skins) {
        std::vector<Zone> zones =
            skinZones(s.labels.contentsOpening, s.labels.contentsChange, s.labels.question, s.labels.voiceWhite);
        zones.insert(zones.end(), s.otherLabels.begin(), s.otherLabels.end());
        save(renderScene(s.scene, s.questionWindowOnly ? qw : sw, s.questionWindowOnly ? qh : sh, ++seed, QColor(),
                         zones),
             s.window);
        if (s.canvas)
            save(renderScene(s.scene, cw, ch, ++seed, s.canvasVeil), s.canvas);
    }

    // The teach-text window's backdrop: the bluff, at that window's size and softened.
    save(renderScene(sceneBluff, 700, 470, ++seed, QColor(255, 255, 255, 110)), "Bluff_med.jpg");

    save(radioFace(true), "radOn.jpg");
    save(radioFace(false), "radOff.jpg");

    save(linkIcon(QStringLiteral("Blog"), QColor(255, 180, 90), QColor(215, 100, 30), symbolBlog), "Blog.jpg");
    save(linkIcon(QStringLiteral("Store"), QColor(110, 200, 120), QColor(30, 130, 60), symbolCart), "Cart.jpg");
    save(linkIcon(QStringLiteral("Help"), QColor(120, 170, 240), QColor(40, 90, 180), symbolHelp), "Help.jpg");
    save(linkIcon(QStringLiteral("Home"), QColor(150, 210, 240), QColor(60, 140, 190), symbolHome), "Home2.jpg");
    save(linkIcon(QStringLiteral("Videos"), QColor(190, 140, 230), QColor(110, 60, 170), symbolTV, 52), "TV.jpg");

    save(splashPicture(848, 574, true), "QRT7-Ostrel.jpg");
    save(splashPicture(309, 222, false), "AboutQRT7.jpg");

    // The terminology library's tall canvas behind its buttons, its title canvas and
    // the vocabulary test builder's title canvas, each at its canvas's size.
    // The term's definition is written in black over the tall canvas, from near its top to near
    // the Read button: the lighthouse stands there in a lighter, calmer light.
    QImage lighthouse = bannerWithWord(241, 430, QString(), QColor(90, 150, 215), QColor(205, 228, 245), true, 171);
    calmUnderLabels(lighthouse, {{QRect(0, 16, 241, 365), InkBlack}});
    save(lighthouse, "lighthouseTerms2.jpg");
    save(bannerWithWord(271, 83, QStringLiteral("Terminology"), QColor(40, 90, 150), QColor(110, 160, 210), false, 173),
         "Terminology.jpg");
    save(bannerWithWord(173, 54, QStringLiteral("Vocabulary"), QColor(40, 120, 90), QColor(120, 190, 150), false, 175),
         "vocabulary.jpg");
    save(gradientPicture(), "gradient.jpg");

    if (!writeChime(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "make_pictures: cannot write %s\n", argv[2]);
        ++failures;
    }
    return failures ? 1 : 0;
}
