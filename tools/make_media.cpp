// Build-time generator for the sample book's question pictures and video.
//
//   make_media <pictures-folder> <video-folder>
//
// Draws two question pictures as JPEG files and writes a short Motion-JPEG AVI
// movie (a turning Earth, lit from one side) frame by frame: each frame is drawn
// and compressed as a JPEG, and the frames are wrapped in a RIFF AVI file with its
// index. Everything is drawn from code, so two runs give the same files.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Draws bold text centred in the box and wrapped at its width; the size is in pixels, so it does
// not depend on screen resolution.
void label(QPainter& p, const QRectF& box, const QString& text, int size, const QColor& colour = Qt::white)
{
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(size);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
}

// Fills a vertical dark-blue gradient, then 90 one-pixel stars placed by a 32-bit linear
// congruential generator; the same seed gives the same star field, and each picture passes its own
// seed.
void starryBackground(QPainter& p, const QSize& size, std::uint32_t seed)
{
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(8, 12, 40));
    sky.setColorAt(1, QColor(20, 30, 70));
    p.fillRect(QRect(QPoint(0, 0), size), sky);
    std::uint32_t s = seed;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 90; ++i) {
        s = s * 1664525u + 1013904223u;
        const int x = int(s % unsigned(size.width()));
        s = s * 1664525u + 1013904223u;
        const int y = int(s % unsigned(size.height()));
        p.setBrush(QColor(255, 255, 255, 90 + int(s % 140)));
        p.drawEllipse(QPointF(x, y), 1.0, 1.0);
    }
}

void sun(QPainter& p, const QPointF& centre, double radius)
{
    // The glow, 2.2 radii wide and fading to transparent orange, is painted before the solid disc
    // so the disc sits on top of it.
    QRadialGradient glow(centre, radius * 2.2);
    glow.setColorAt(0, QColor(255, 240, 160));
    glow.setColorAt(0.45, QColor(255, 190, 40, 200));
    glow.setColorAt(1, QColor(255, 120, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, radius * 2.2, radius * 2.2);
    p.setBrush(QColor(255, 220, 90));
    p.drawEllipse(centre, radius, radius);
}

// An Earth of the radius at the centre, its axis tilted by `tilt` degrees, lit from
// the direction `lightAngle` (radians, 0 = from the right); `turn` (0..1) turns
// the continents once around.
void earth(QPainter& p, const QPointF& c, double r, double tilt, double lightAngle, double turn)
{
    // Works in coordinates centred on the Earth and clipped to its disc, so continents, axis and
    // night shading never spill outside the circle.
    p.save();
    p.translate(c);
    QPainterPath disc;
    disc.addEllipse(QPointF(0, 0), r, r);
    p.setClipPath(disc);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 90, 190));
    p.drawEllipse(QPointF(0, 0), r, r);

    // The tilt applies only to the continents and axis; restoring before the night side keeps the
    // light direction in untilted picture coordinates.
    p.save();
    p.rotate(tilt);
    // Three continents as blobs on meridians that move with the turn.
    p.setBrush(QColor(60, 150, 70));
    for (int k = 0; k < 3; ++k) {
        // Continents sit 120 degrees apart in longitude; turn going from 0 to 1 adds one full
        // revolution to each.
        const double lon = 2 * kPi * (turn + k / 3.0);
        // Seen face on, longitude lon lies sin(lon)·r from the centre, and cos(lon) < 0 means the
        // back half: at turn 0, k = 0 sits at the centre while k = 1 and k = 2 have cos = -0.5 and
        // are hidden.
        const double x = std::sin(lon) * r;
        if (std::cos(lon) < 0)
            continue; // on the far side
        const double lat = (k - 1) * 0.35 * r;
        // Blobs narrow towards the rim as cos(lon) falls; the extra 2 pixels keep one near the rim
        // visible as a sliver.
        const double w = std::cos(lon) * r * 0.35 + 2;
        p.drawEllipse(QPointF(x, lat), w, r * 0.28);
    }
    // The axis.
    p.setPen(QPen(QColor(240, 240, 240), 2));
    p.drawLine(QPointF(0, -r * 1.3), QPointF(0, r * 1.3));
    p.restore();

    // The night side.
    const QPointF dark(-std::cos(lightAngle) * r * 0.9, std::sin(lightAngle) * r * 0.9);
    QRadialGradient night(dark, r * 1.5);
    night.setColorAt(0, QColor(0, 0, 20, 220));
    night.setColorAt(0.6, QColor(0, 0, 20, 150));
    night.setColorAt(1, QColor(0, 0, 20, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(night);
    p.drawEllipse(QPointF(0, 0), r, r);
    // Drops the translation and clip, so the outline is drawn at c in picture coordinates with its
    // full stroke showing.
    p.restore();
    p.setPen(QPen(QColor(200, 220, 255), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
}

QImage seasonsPicture()
{
    QImage img(400, 300, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    starryBackground(p, img.size(), 7);
    // The orbit, seen from the side, with Earth in June (left) and December (right).
    p.setPen(QPen(QColor(180, 180, 220), 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(200, 160), 160, 45);
    sun(p, QPointF(200, 160), 26);
    // Both Earths share the 23.5-degree tilt; each is lit from the sun's side, the left one with
    // lightAngle 0 and the right one with π.
    earth(p, QPointF(55, 160), 24, 23.5, 0, 0.1);
    earth(p, QPointF(345, 160), 24, 23.5, kPi, 0.6);
    label(p, QRectF(0, 195, 110, 40), QStringLiteral("June"), 14);
    label(p, QRectF(290, 195, 110, 40), QStringLiteral("December"), 14);
    label(p, QRectF(10, 8, 380, 50), QStringLiteral("The tilted axis points the same way all year"), 16);
    label(p, QRectF(10, 245, 380, 50), QStringLiteral("Axis tilt: 23.5\u00B0"), 14, QColor(255, 230, 150));
    return img;
}

QImage orbitPicture()
{
    QImage img(400, 300, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    starryBackground(p, img.size(), 11);
    p.setPen(QPen(QColor(160, 200, 255), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(200, 155), 150, 110);
    // The sun sits 12 pixels right of the orbit's centre, so the January Earth at the right end,
    // 138 pixels away, is nearer than the July Earth at 162.
    sun(p, QPointF(212, 155), 22);
    earth(p, QPointF(350, 155), 14, 0, kPi, 0.3);
    earth(p, QPointF(50, 155), 14, 0, 0, 0.8);
    label(p, QRectF(300, 180, 100, 30), QStringLiteral("January"), 12);
    label(p, QRectF(0, 180, 100, 30), QStringLiteral("July"), 12);
    label(p, QRectF(10, 5, 380, 40), QStringLiteral("Earth's orbit: an ellipse, almost a circle"), 16);
    label(p, QRectF(10, 265, 380, 30), QStringLiteral("About 150 million km = 1 AU"), 13, QColor(255, 230, 150));
    return img;
}

QImage rotationFrame(int frame, int frames)
{
    QImage img(320, 240, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    starryBackground(p, img.size(), 3);
    sun(p, QPointF(-30, 120), 60);
    // turn runs from 0 to (frames-1)/frames, so the movie can loop without showing frame 0 twice.
    const double turn = double(frame) / frames;
    earth(p, QPointF(200, 120), 70, 0, 0, turn);
    // Rounded and wrapped to 0..23: frame 30 of 60 shows 12 h, and frame 59, at 23.6 h, rounds to
    // 24 and shows 00.
    const int hours = int(std::lround(24.0 * turn)) % 24;
    label(p, QRectF(0, 200, 320, 36), QStringLiteral("One turn = one day: %1 h").arg(hours, 2, 10, QLatin1Char('0')),
          15);
    return img;
}

// ---- the AVI file ----

void putU32(QByteArray& out, std::uint32_t v)
{
    // Writes the low byte first, the little-endian order RIFF uses: 0x12345678 becomes 78 56 34
    // 12.
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xff));
}
void putU16(QByteArray& out, std::uint16_t v)
{
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}
void putFourCC(QByteArray& out, const char* cc) { out.append(cc, 4); }
// Overwrites four bytes already reserved, so a chunk size can be filled in once the chunk's
// content has been appended.
void setU32(QByteArray& out, qsizetype at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = char((v >> (8 * i)) & 0xff);
}

QByteArray motionJpegAvi(const std::vector<QByteArray>& jpegs, int width, int height, int fps)
{
    const auto frames = std::uint32_t(jpegs.size());
    std::uint32_t largest = 0;
    for (const QByteArray& j : jpegs)
        largest = std::max(largest, std::uint32_t(j.size()));

    QByteArray avi;
    putFourCC(avi, "RIFF");
    putU32(avi, 0); // patched at the end
    putFourCC(avi, "AVI ");

    // Header list: the main header and one video stream.
    putFourCC(avi, "LIST");
    // Keeps the offset of the size field, not a size; the size later written there counts the
    // bytes after that field, hence the - 4.
    const qsizetype hdrlSize = avi.size();
    putU32(avi, 0);
    putFourCC(avi, "hdrl");
    putFourCC(avi, "avih");
    // Body length: the 14 four-byte fields that follow.
    putU32(avi, 56);
    putU32(avi, std::uint32_t(1000000 / fps)); // microseconds per frame
    putU32(avi, largest * std::uint32_t(fps));  // max bytes per second
    putU32(avi, 0);                             // padding granularity
    putU32(avi, 0x10);                          // AVIF_HASINDEX
    putU32(avi, frames);
    putU32(avi, 0); // initial frames
    putU32(avi, 1); // streams
    putU32(avi, largest);
    putU32(avi, std::uint32_t(width));
    putU32(avi, std::uint32_t(height));
    for (int i = 0; i < 4; ++i)
        putU32(avi, 0);

    putFourCC(avi, "LIST");
    const qsizetype strlSize = avi.size();
    putU32(avi, 0);
    putFourCC(avi, "strl");
    putFourCC(avi, "strh");
    // Body length: two FourCCs, nine four-byte fields, 16-bit priority and language, and four
    // 16-bit rectangle values make 56 bytes.
    putU32(avi, 56);
    putFourCC(avi, "vids");
    putFourCC(avi, "MJPG");
    putU32(avi, 0); // flags
    putU16(avi, 0); // priority
    putU16(avi, 0); // language
    putU32(avi, 0); // initial frames
    putU32(avi, 1); // scale
    putU32(avi, std::uint32_t(fps)); // rate: fps frames per second
    putU32(avi, 0); // start
    putU32(avi, frames);
    putU32(avi, largest);
    putU32(avi, 0xffffffffu); // quality: default
    putU32(avi, 0);           // sample size: varies
    putU16(avi, 0);
    putU16(avi, 0);
    putU16(avi, std::uint16_t(width));
    putU16(avi, std::uint16_t(height));
    putFourCC(avi, "strf");
    // A 40-byte bitmap header: size, width, height, planes, bit depth, compression, image size
    // (320 × 240 × 3 = 230400 here) and four zero fields.
    putU32(avi, 40);
    putU32(avi, 40);
    putU32(avi, std::uint32_t(width));
    putU32(avi, std::uint32_t(height));
    putU16(avi, 1);
    putU16(avi, 24);
    putFourCC(avi, "MJPG");
    putU32(avi, std::uint32_t(width * height * 3));
    for (int i = 0; i < 4; ++i)
        putU32(avi, 0);
    // Both lists end here, strl nested inside hdrl, so each size runs from just after its field to
    // the current end.
    setU32(avi, strlSize, std::uint32_t(avi.size() - strlSize - 4));
    setU32(avi, hdrlSize, std::uint32_t(avi.size() - hdrlSize - 4));

    // The frames.
    putFourCC(avi, "LIST");
    const qsizetype moviSize = avi.size();
    putU32(avi, 0);
    // Index offsets count from the "movi" FourCC, so the first frame's chunk lies at offset 4.
    const qsizetype moviStart = avi.size();
    putFourCC(avi, "movi");
    std::vector<std::pair<std::uint32_t, std::uint32_t>> index; // offset from "movi", size
    for (const QByteArray& j : jpegs) {
        index.emplace_back(std::uint32_t(avi.size() - moviStart), std::uint32_t(j.size()));
        putFourCC(avi, "00dc");
        putU32(avi, std::uint32_t(j.size()));
        avi.append(j);
        // RIFF chunks start on even offsets, so an odd-sized frame gets one pad byte that neither
        // its chunk size nor its index entry counts.
        if (j.size() % 2)
            avi.append('\0');
    }
    setU32(avi, moviSize, std::uint32_t(avi.size() - moviSize - 4));

    putFourCC(avi, "idx1");
    // Each index entry is 16 bytes: FourCC, flags, offset and size; 60 frames make 960.
    putU32(avi, frames * 16);
    for (const auto& [offset, size] : index) {
        putFourCC(avi, "00dc");
        putU32(avi, 0x10); // key frame
        putU32(avi, offset);
        putU32(avi, size);
    }
    // The RIFF size counts everything after the first 8 bytes, which are the "RIFF" FourCC and
    // this field.
    setU32(avi, 4, std::uint32_t(avi.size() - 8));
    return avi;
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    // A short write counts as a failure just like a failed open, and both are reported with the
    // path.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
        std::fprintf(stderr, "make_media: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_media <pictures-folder> <video-folder>\n");
        return 2;
    }
    const QDir pictures(QString::fromLocal8Bit(argv[1]));
    const QDir video(QString::fromLocal8Bit(argv[2]));
    if (!QDir().mkpath(pictures.path()) || !QDir().mkpath(video.path())) {
        std::fprintf(stderr, "make_media: cannot create the folders\n");
        return 1;
    }
    int failures = 0;
    if (!seasonsPicture().save(pictures.filePath(QStringLiteral("seasons.jpg")), "JPG", 88))
        ++failures;
    if (!orbitPicture().save(pictures.filePath(QStringLiteral("orbit.jpg")), "JPG", 88))
        ++failures;

    const int fps = 15, frames = 60; // four seconds
    std::vector<QByteArray> jpegs;
    for (int f = 0; f < frames; ++f) {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        // Stops at the first frame that fails to encode; the size check below then skips the video
        // rather than writing a short one.
        if (!rotationFrame(f, frames).save(&buffer, "JPG", 80)) {
            ++failures;
            break;
        }
        jpegs.push_back(jpeg);
    }
    if (jpegs.size() == std::size_t(frames)
        && !writeFile(video.filePath(QStringLiteral("rotation.avi")), motionJpegAvi(jpegs, 320, 240, fps)))
        ++failures;
    // A failed file does not stop the others; any failure makes the exit code 1.
    return failures ? 1 : 0;
}
