#pragma once
// A short movie with a picture and a sound track, made for a test: a Motion-JPEG
// AVI whose frames each show their own number on a colour of their own (so that
// a picture that moves can be told from one that stands), with a steady tone
// as its sound track, interleaved frame by frame.
#include <QString>

namespace testsupport {

struct ToneVideo {
    int seconds = 8;
    int fps = 10;
    int width = 160;
    int height = 120;
    int toneHz = 440;
    int sampleRate = 48000;
    // Of full scale, 0 to 1.
    double loudness = 0.5;
};

// Writes the movie to `path`; false when it cannot be written.
bool writeToneVideo(const QString& path, const ToneVideo& video = ToneVideo());

} // namespace testsupport
