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

// Whether two pieces of a text that follow one another meet inside a sentence (a
// sentence too long for one piece, cut at a comma or between two words), rather
// than where a sentence or a line ends: there the join is to sound like the gap
// between two words.
bool joinedInsideSentence(QStringView before, QStringView after);

} // namespace toolkit::speechengine
