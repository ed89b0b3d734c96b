/*
 * Builds test media in memory byte by byte and writes each to a file in one go. toneSamples
 * renders the tone track as little-endian 16-bit PCM: writeToneSound wraps it in a WAV header,
 * writeToneAiff swaps its bytes into an AIFF file, and writeToneMovie interleaves it with numbered
 * JPEG frames in an AVI. The put helpers append little-endian numbers. RIFF sizes that are not
 * known in advance are written as zero and patched with setU32 once the chunk is complete. Each
 * writer returns writeFile's result, so false means the file was not fully written.
 */
#include "tonemovie.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace testsupport {

namespace {

// The movie's frame size and frame rate; the size is also written into the rectangle of both
// stream headers.
constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr int kFps = 10;

// Appends v little-endian, low byte first: 0x12345678 becomes 78 56 34 12.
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
// Overwrites four bytes at `at` with v, little-endian, to fill a size field reserved earlier; `at`
// must lie inside out.
void setU32(QByteArray& out, qsizetype at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = char((v >> (8 * i)) & 0xff);
}

// The track as 16-bit samples, channels interleaved: each tone a sine with 5 ms
// ramps at its ends, then silence.
QByteArray toneSamples(const Tones& t)
{
    // Counts are in sample frames (one sample per channel). With the defaults, lengthMs is 6000,
    // frames 264600, toneFrames 44100, periodFrames 66150 and ramp 220.
    const qint64 frames = qint64(t.lengthMs()) * t.rate / 1000;
    const qint64 toneFrames = qint64(t.toneMs) * t.rate / 1000;
    const qint64 periodFrames = qint64(t.toneMs + t.gapMs) * t.rate / 1000;
    const qint64 ramp = t.rate / 200;
    QByteArray pcm;
    pcm.reserve(frames * t.channels * 2);
    for (qint64 i = 0; i < frames; ++i) {
        // The position within one tone-plus-gap period; frames at or past toneFrames are the gap
        // and stay at 0.
        const qint64 inPeriod = i % periodFrames;
        double v = 0;
        if (inPeriod < toneFrames) {
            // edge rises linearly from 0 over the first ramp frames and falls over the last ones,
            // so each tone starts and ends without a jump. At inPeriod 110 with ramp 220 it is
            // 0.5; through the middle of the tone it is clamped at 1.
            const double edge = std::min<double>(1.0, double(std::min(inPeriod, toneFrames - 1 - inPeriod)) / ramp);
            // The phase is counted from the start of each tone, so every tone begins at zero
            // phase.
            v = t.amplitude * edge * std::sin(2 * M_PI * t.frequency * double(inPeriod) / t.rate);
        }
        // Scales to 16 bits: with amplitude 0.5, the peaks come near 16384.
        const auto sample = std::int16_t(std::lround(v * 32767));
        // The same sample is written once per channel, which interleaves the channels.
        for (int c = 0; c < t.channels; ++c)
            putU16(pcm, std::uint16_t(sample));
    }
    return pcm;
}

// Fills each frame with a hue that steps 7 degrees per frame, draws its number in 48-pixel text,
// and encodes it as a JPEG at quality 70.
QByteArray frameJpeg(int number)
{
    QImage frame(kWidth, kHeight, QImage::Format_RGB32);
    frame.fill(QColor::fromHsv((number * 7) % 360, 160, 200));
    QPainter p(&frame);
    p.setPen(Qt::black);
    QFont font = p.font();
    font.setPixelSize(48);
    p.setFont(font);
    p.drawText(frame.rect(), Qt::AlignCenter, QString::number(number));
    p.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    frame.save(&buffer, "JPG", 70);
    return jpeg;
}

// True only when the file opened, every byte was written and the flush succeeded.
bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.flush();
}

// A stream header list ("strl") with its format ("strf").
void streamList(QByteArray& avi, const char* type, const char* handler, std::uint32_t scale, std::uint32_t rate,
                std::uint32_t length, std::uint32_t bufferSize, std::uint32_t sampleSize, const QByteArray& format)
{
    // The LIST size is reserved here and patched at the end, so that it covers everything after
    // its own size field.
    putFourCC(avi, "LIST");
    const qsizetype size = avi.size();
    putU32(avi, 0);
    putFourCC(avi, "strl");
    putFourCC(avi, "strh");
    // The strh body is 56 bytes long: the fields from the stream type through the four-number
    // rectangle below.
    putU32(avi, 56);
    putFourCC(avi, type);
    avi.append(handler, 4);
    putU32(avi, 0); // flags
    putU16(avi, 0); // priority
    putU16(avi, 0); // language
    putU32(avi, 0); // initial frames
    putU32(avi, scale);
    putU32(avi, rate);
    putU32(avi, 0); // start
    putU32(avi, length);
    putU32(avi, bufferSize);
    putU32(avi, 0xffffffffu); // quality: default
    putU32(avi, sampleSize);
    // The frame rectangle: left, top, right, bottom.
    putU16(avi, 0);
    putU16(avi, 0);
    putU16(avi, std::uint16_t(kWidth));
    putU16(avi, std::uint16_t(kHeight));
    putFourCC(avi, "strf");
    putU32(avi, std::uint32_t(format.size()));
    avi.append(format);
    // The list size counts every byte after its size field: "strl", strh and strf.
    setU32(avi, size, std::uint32_t(avi.size() - size - 4));
}

// The 16-byte PCM format. For 2 channels at 44100 it gives a block of 4 bytes and 176400 bytes a
// second.
QByteArray waveFormat(const Tones& t)
{
    QByteArray f;
    const int block = t.channels * 2;
    putU16(f, 1); // PCM
    putU16(f, std::uint16_t(t.channels));
    putU32(f, std::uint32_t(t.rate));
    putU32(f, std::uint32_t(t.rate * block));
    putU16(f, std::uint16_t(block));
    putU16(f, 16);
    return f;
}

} // namespace

// Every JPEG is rendered first, because avih and the video stream header need the largest frame's
// size before the movi list is written.
bool writeToneMovie(const QString& path, const Tones& tones)
{
    const QByteArray pcm = toneSamples(tones);
    const int block = tones.channels * 2;
    // The default 6000 ms gives 60 video frames.
    const int frames = tones.lengthMs() * kFps / 1000;
    std::vector<QByteArray> jpegs;
    std::uint32_t largest = 0;
    for (int f = 0; f < frames; ++f) {
        jpegs.push_back(frameJpeg(f));
        largest = std::max(largest, std::uint32_t(jpegs.back().size()));
    }
    // Each frame's chunk of sound goes beside it.
    const qsizetype soundPerFrame = qsizetype(tones.rate / kFps) * block;

    // The RIFF size stays zero until the whole file has been built.
    QByteArray avi;
    putFourCC(avi, "RIFF");
    putU32(avi, 0);
    putFourCC(avi, "AVI ");
    putFourCC(avi, "LIST");
    const qsizetype hdrl = avi.size();
    putU32(avi, 0);
    putFourCC(avi, "hdrl");
    putFourCC(avi, "avih");
    putU32(avi, 56);
    // 100000 microseconds per frame at 10 frames a second.
    putU32(avi, std::uint32_t(1000000 / kFps));
    // The maximum-bytes-a-second estimate: the largest frame times the frame rate, plus the
    // sound's byte rate.
    putU32(avi, std::uint32_t(largest * kFps + tones.rate * block));
    putU32(avi, 0);
    putU32(avi, 0x10 | 0x100); // has an index, interleaved
    putU32(avi, std::uint32_t(frames));
    putU32(avi, 0);
    putU32(avi, 2); // streams
    putU32(avi, largest);
    putU32(avi, kWidth);
    putU32(avi, kHeight);
    for (int i = 0; i < 4; ++i)
        putU32(avi, 0);

    QByteArray bitmap;
    putU32(bitmap, 40);
    putU32(bitmap, kWidth);
    putU32(bitmap, kHeight);
    putU16(bitmap, 1);
    putU16(bitmap, 24);
    putFourCC(bitmap, "MJPG");
    putU32(bitmap, kWidth * kHeight * 3);
    for (int i = 0; i < 4; ++i)
        putU32(bitmap, 0);
    // Video: rate divided by scale is 10 frames a second, and the suggested buffer is the largest
    // frame.
    streamList(avi, "vids", "MJPG", 1, kFps, std::uint32_t(frames), largest, 0, bitmap);
    // Audio: scale 4 and rate 176400 give 44100 blocks a second, the length is 264600 blocks, and
    // the sample size is one block. The handler is four zero bytes.
    streamList(avi, "auds", "\0\0\0\0", std::uint32_t(block), std::uint32_t(tones.rate * block),
               std::uint32_t(pcm.size() / block), std::uint32_t(soundPerFrame), std::uint32_t(block),
               waveFormat(tones));
    setU32(avi, hdrl, std::uint32_t(avi.size() - hdrl - 4));

    putFourCC(avi, "LIST");
    const qsizetype movi = avi.size();
    putU32(avi, 0);
    // moviStart is the offset of the "movi" four-character code. The idx1 offsets count from
    // there, so the first chunk's offset is 4.
    const qsizetype moviStart = avi.size();
    putFourCC(avi, "movi");
    struct Entry {
        const char* id;
        std::uint32_t offset, size;
    };
    std::vector<Entry> index;
    // Records the index entry before writing the chunk. The size field leaves out the pad byte
    // that RIFF needs after odd-sized data.
    const auto chunk = [&](const char* id, const QByteArray& data) {
        index.push_back({id, std::uint32_t(avi.size() - moviStart), std::uint32_t(data.size())});
        putFourCC(avi, id);
        putU32(avi, std::uint32_t(data.size()));
        avi.append(data);
        if (data.size() % 2)
            avi.append('\0');
    };
    for (int f = 0; f < frames; ++f) {
        chunk("00dc", jpegs[std::size_t(f)]);
        // With the defaults, each frame carries 17640 bytes of sound, and 60 × 17640 equals the
        // 1058400-byte track. mid yields fewer bytes if the track ends sooner.
        chunk("01wb", pcm.mid(f * soundPerFrame, soundPerFrame));
    }
    setU32(avi, movi, std::uint32_t(avi.size() - movi - 4));
    putFourCC(avi, "idx1");
    // Each index entry takes 16 bytes: id, flags, offset and size.
    putU32(avi, std::uint32_t(index.size() * 16));
    for (const Entry& e : index) {
        putFourCC(avi, e.id);
        putU32(avi, 0x10); // key frame
        putU32(avi, e.offset);
        putU32(avi, e.size);
    }
    // The RIFF size is the total minus the 8 bytes of its own id and size field.
    setU32(avi, 4, std::uint32_t(avi.size() - 8));
    return writeFile(path, avi);
}

bool writeToneSound(const QString& path, const Tones& tones)
{
    const QByteArray pcm = toneSamples(tones);
    QByteArray wav;
    putFourCC(wav, "RIFF");
    // 36 is 4 for "WAVE", 8 for the fmt header, 16 for the format and 8 for the data header.
    putU32(wav, std::uint32_t(36 + pcm.size()));
    putFourCC(wav, "WAVE");
    putFourCC(wav, "fmt ");
    const QByteArray format = waveFormat(tones);
    putU32(wav, std::uint32_t(format.size()));
    wav.append(format);
    putFourCC(wav, "data");
    putU32(wav, std::uint32_t(pcm.size()));
    wav.append(pcm);
    return writeFile(path, wav);
}

bool writeToneAiff(const QString& path, const Tones& tones)
{
    // AIFF holds big-endian samples and numbers.
    const auto putBE = [](QByteArray& out, std::uint64_t v, int bytes) {
        for (int i = bytes - 1; i >= 0; --i)
            out.append(char((v >> (8 * i)) & 0xff));
    };
    const QByteArray little = toneSamples(tones);
    QByteArray samples(little.size(), Qt::Uninitialized);
    // Swaps each byte pair, which turns every little-endian sample into a big-endian one.
    for (qsizetype i = 0; i + 1 < little.size(); i += 2) {
        samples[i] = little[i + 1];
        samples[i + 1] = little[i];
    }
    QByteArray comm;
    putBE(comm, std::uint64_t(tones.channels), 2);
    // Sample frames are bytes / 2 / channels: with the defaults, 1058400 / 2 / 2 = 264600.
    putBE(comm, std::uint64_t(little.size() / 2 / tones.channels), 4);
    putBE(comm, 16, 2);
    // The rate as an 80-bit extended number: a biased exponent and a 64-bit
    // mantissa whose top bit is the integer part.
    int exponent = 0;
    // frexp splits 44100 into about 0.6729 × 2^16, giving exponent 16.
    const double mantissa = std::frexp(double(tones.rate), &exponent);
    // The extended value reads as 1.xxx × 2^(e−1), so 44100 gets the biased exponent 16 − 1 +
    // 16383 = 16398.
    putBE(comm, std::uint64_t(exponent - 1 + 16383), 2);
    // The mantissa times 2^64 puts its leading 1 bit at the top of the 64 bits, where the integer
    // part lies.
    putBE(comm, std::uint64_t(std::ldexp(mantissa, 64)), 8);
    QByteArray file;
    file.append("FORM", 4);
    // The FORM size counts "AIFF", the COMM header and body, the SSND header, its 8 bytes of
    // offset and block size, and the samples.
    putBE(file, std::uint64_t(4 + 8 + comm.size() + 8 + 8 + samples.size()), 4);
    file.append("AIFF", 4);
    file.append("COMM", 4);
    putBE(file, std::uint64_t(comm.size()), 4);
    file.append(comm);
    file.append("SSND", 4);
    putBE(file, std::uint64_t(8 + samples.size()), 4);
    putBE(file, 0, 8); // offset and block size
    file.append(samples);
    return writeFile(path, file);
}

} // namespace testsupport
