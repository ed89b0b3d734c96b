/*
 * Writes a mono Motion-JPEG AVI for a test. Every frame is rendered to JPEG first, then the RIFF
 * tree is written in file order, with Chunk reserving each size field and close() patching it.
 * Chunks nest, so each must be closed after the chunks written inside it and before its parent;
 * the order of the close() calls mirrors the file's structure. The sound is generated frame by
 * frame, straight into the movi list beside each picture, and an idx1 index built while writing
 * points at every chunk.
 */
#include "tonevideo_restart.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdint>
#include <vector>

namespace testsupport {

namespace {

constexpr double kPi = 3.14159265358979323846;

void putU32(QByteArray& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xff));
}
void putU16(QByteArray& out, std::uint16_t v)
{
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}
void putFourCC(QByteArray& out, const char* cc) { out.append(cc, 4); }
void setU32(QByteArray& out, qsizetype at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = char((v >> (8 * i)) & 0xff);
}

// A chunk; its size is patched by close().
struct Chunk {
    // The buffer being built; it must outlive the chunk.
    QByteArray& out;
    // The offset of the reserved size field.
    qsizetype sizeAt;
    // Writes the id, a zero size and, for a LIST or RIFF, its type, which the size will count.
    Chunk(QByteArray& o, const char* id, const char* listType = nullptr)
        : out(o)
    {
        putFourCC(out, id);
        sizeAt = out.size();
        putU32(out, 0);
        if (listType)
            putFourCC(out, listType);
    }
    // The size is every byte after the size field. The even-length pad is added after patching, so
    // it is not counted; call close() once, after all the chunk's content.
    void close()
    {
        setU32(out, sizeAt, std::uint32_t(out.size() - sizeAt - 4));
        if (out.size() % 2)
            out.append('\0');
    }
};

// Each frame gets a hue 37 degrees on from the last, so neighbours differ plainly. Its number is
// drawn bold at half the frame height, and the frame is saved as a JPEG at quality 85.
QByteArray frameJpeg(const ToneVideo& v, int n)
{
    QImage img(v.width, v.height, QImage::Format_RGB32);
    img.fill(QColor::fromHsv((n * 37) % 360, 200, 220));
    QPainter p(&img);
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(v.height / 2);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(img.rect(), Qt::AlignCenter, QString::number(n));
    p.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPEG", 85);
    return jpeg;
}

} // namespace

bool writeToneVideo(const QString& path, const ToneVideo& v)
{
    // With the defaults: 80 frames, 4800 samples per frame and 9600 audio bytes per frame.
    const int frames = v.seconds * v.fps;
    const int samplesPerFrame = v.sampleRate / v.fps;
    std::vector<QByteArray> jpegs;
    std::uint32_t largest = 0;
    for (int n = 0; n < frames; ++n) {
        jpegs.push_back(frameJpeg(v, n));
        largest = std::max(largest, std::uint32_t(jpegs.back().size()));
    }
    const std::uint32_t audioBytes = std::uint32_t(samplesPerFrame * 2);

    QByteArray avi;
    Chunk riff(avi, "RIFF", "AVI ");
    Chunk hdrl(avi, "LIST", "hdrl");
    Chunk avih(avi, "avih");
    putU32(avi, std::uint32_t(1000000 / v.fps));
    // Bytes a second: (largest + 9600) × 10 with the defaults.
    putU32(avi, (largest + audioBytes) * std::uint32_t(v.fps));
    putU32(avi, 0);
    putU32(avi, 0x10 | 0x100); // has an index, interleaved
    putU32(avi, std::uint32_t(frames));
    putU32(avi, 0);
    putU32(avi, 2); // streams: the picture and the sound
    putU32(avi, largest);
    putU32(avi, std::uint32_t(v.width));
    putU32(avi, std::uint32_t(v.height));
    for (int i = 0; i < 4; ++i)
        putU32(avi, 0);
    avih.close();

    Chunk videoList(avi, "LIST", "strl");
    Chunk videoHeader(avi, "strh");
    putFourCC(avi, "vids");
    putFourCC(avi, "MJPG");
    putU32(avi, 0);
    putU16(avi, 0);
    putU16(avi, 0);
    putU32(avi, 0);
    putU32(avi, 1);                        // scale
    putU32(avi, std::uint32_t(v.fps));     // rate
    putU32(avi, 0);                        // start
    putU32(avi, std::uint32_t(frames));    // length
    putU32(avi, largest);
    putU32(avi, 0xffffffffu);
    putU32(avi, 0);
    putU16(avi, 0);
    putU16(avi, 0);
    putU16(avi, std::uint16_t(v.width));
    putU16(avi, std::uint16_t(v.height));
    videoHeader.close();
    Chunk videoFormat(avi, "strf");
    putU32(avi, 40);
    putU32(avi, std::uint32_t(v.width));
    putU32(avi, std::uint32_t(v.height));
    putU16(avi, 1);
    putU16(avi, 24);
    putFourCC(avi, "MJPG");
    putU32(avi, std::uint32_t(v.width * v.height * 3));
    for (int i = 0; i < 4; ++i)
        putU32(avi, 0);
    videoFormat.close();
    videoList.close();

    // 16-bit mono PCM: a block is one sample.
    Chunk audioList(avi, "LIST", "strl");
    Chunk audioHeader(avi, "strh");
    putFourCC(avi, "auds");
    putU32(avi, 0);
    putU32(avi, 0);
    putU16(avi, 0);
    putU16(avi, 0);
    putU32(avi, 0);
    // A rate of 96000 over a scale of 2 gives 48000 blocks a second.
    putU32(avi, 2);                                     // scale: bytes a block
    putU32(avi, std::uint32_t(v.sampleRate * 2));       // rate: bytes a second
    putU32(avi, 0);
    // 80 × 4800 = 384000 blocks with the defaults.
    putU32(avi, std::uint32_t(frames * samplesPerFrame)); // length in blocks
    putU32(avi, audioBytes);
    putU32(avi, 0xffffffffu);
    putU32(avi, 2); // sample size
    for (int i = 0; i < 4; ++i)
        putU16(avi, 0);
    audioHeader.close();
    Chunk audioFormat(avi, "strf");
    putU16(avi, 1); // PCM
    putU16(avi, 1); // channels
    putU32(avi, std::uint32_t(v.sampleRate));
    putU32(avi, std::uint32_t(v.sampleRate * 2));
    putU16(avi, 2);
    putU16(avi, 16);
    // cbSize 0, which makes the format 18 bytes.
    putU16(avi, 0);
    audioFormat.close();
    audioList.close();
    hdrl.close();

    struct Entry {
        const char* id;
        std::uint32_t offset;
        std::uint32_t size;
    };
    std::vector<Entry> index;
    Chunk movi(avi, "LIST", "movi");
    // Points at the "movi" type, which is where idx1 offsets count from: the first picture's
    // offset is 4.
    const qsizetype moviStart = movi.sizeAt + 4;
    // 16383.5 with the default loudness of 0.5.
    const double amplitude = 32767.0 * v.loudness;
    for (int n = 0; n < frames; ++n) {
        // The entry is recorded before the chunk header is written; its size leaves out any pad
        // byte.
        index.push_back({"00dc", std::uint32_t(avi.size() - moviStart), std::uint32_t(jpegs[n].size())});
        Chunk picture(avi, "00dc");
        avi.append(jpegs[n]);
        picture.close();
        index.push_back({"01wb", std::uint32_t(avi.size() - moviStart), audioBytes});
        Chunk sound(avi, "01wb");
        for (int i = 0; i < samplesPerFrame; ++i) {
            // Time is taken from the sample's index in the whole track, so the sine's phase
            // carries on unbroken from one frame's chunk to the next.
            const double t = double(n * samplesPerFrame + i) / v.sampleRate;
            putU16(avi, std::uint16_t(std::int16_t(std::lround(amplitude * std::sin(2 * kPi * v.toneHz * t)))));
        }
        sound.close();
    }
    movi.close();

    Chunk idx1(avi, "idx1");
    for (const Entry& e : index) {
        putFourCC(avi, e.id);
        putU32(avi, 0x10); // a key frame; every block of sound is one
        putU32(avi, e.offset);
        putU32(avi, e.size);
    }
    idx1.close();
    riff.close();

    QFile file(path);
    // True when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(avi) == avi.size();
}

} // namespace testsupport
