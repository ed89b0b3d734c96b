#pragma once
// Movies and sounds with a sound track a test can measure: tones of a known
// length with silence between them, written as a Motion-JPEG AVI movie with a
// 16-bit PCM sound stream, or as a WAV or AIFF sound file alone.
#include <QString>

namespace testsupport {

struct Tones {
    int count = 4;          // tones in the track
    int toneMs = 1000;      // each tone's length
    int gapMs = 500;        // silence after each tone
    int frequency = 440;    // Hz
    int rate = 44100;       // samples a second
    int channels = 2;
    double amplitude = 0.5; // of full scale

    int lengthMs() const { return count * (toneMs + gapMs); }
};

// A movie of `tones`' length: frames of 160 x 120 pixels at 10 a second, each
// drawn with its number, and the tones as its sound track. False when the file
// cannot be written.
bool writeToneMovie(const QString& path, const Tones& tones = Tones());

// The tones alone, as a WAV sound file.
bool writeToneSound(const QString& path, const Tones& tones = Tones());

// The tones alone, as an AIFF sound file (as the start sound is).
bool writeToneAiff(const QString& path, const Tones& tones = Tones());

} // namespace testsupport
