#pragma once
// How a text read aloud is cut into the pieces it is synthesised and played in:
// each piece is played as soon as flite has made it, so that the first sound of a
// long text comes as soon as that of a short one. Used by the speech module and by
// the queue, whose watchdog allows a text's first piece its synthesis time.
#include <QStringList>

namespace toolkit::speechengine {

// No piece is longer than this many characters (but for a stretch with nothing to
// pronounce that goes with it).
inline constexpr int kLongestPiece = 240;
// Nor is the first one longer than this, whatever its sentence: flite makes the
// whole of a piece ready before its first sound, so that the time to a text's first
// sound is at most that of a short question.
inline constexpr int kFirstPiece = 60;

// The pieces of `text` in order, which joined give the text back: its sentences
// (ended by a full stop, exclamation or question mark, colon or semicolon followed
// by a blank, or by a line's end); one that is too long is cut at its last comma in
// reach, or else before its last blank, or else between two characters as a reader
// sees them (never inside a letter with its accents, say). A stretch with nothing to pronounce goes
// with the piece before it (or, at the start, after it).
QStringList piecesOf(const QString& text);

// How two pieces of a text that follow one another meet.
enum class Join {
    // Where a line ends without a mark: each piece keeps the pauses flite makes at
    // its two ends.
    Apart,
    // After a mark that flite pauses at when it reads on (the end of a sentence, a
    // comma, semicolon or colon): the pause there is to be as long as flite makes it
    // when it reads the two pieces in one go.
    Pause,
    // Between two words of a sentence too long for one piece: the join is to sound
    // like the gap between two words.
    Word,
};
Join joinOf(QStringView before, QStringView after);

// The first `count` words of a piece (blank-separated), which flite is given after
// the piece before a Pause join, and the last `count` words of a piece, which it is
// given before the piece after one, so that it makes the pause it makes there when
// it reads on and says the words on either side as it says them then. Fewer where
// the piece has fewer, or where a word is too long to be worth it (none when the
// nearest one is).
QStringList firstWordsOf(QStringView piece, int count);
QStringList lastWordsOf(QStringView piece, int count);

} // namespace toolkit::speechengine
