#pragma once

#include <QStringList>

// What a user-perceived character is, and which of them one position of a
// masked field can show: the Unicode rules the mask engine builds on.
namespace Characters {

// A character a position can show on its own: not half of a pair, not a
// control or format code, nothing unassigned, no mark or other character
// that joins its neighbours.
bool isDisplayable(QChar character);

// A whole character a position can show: one displayable code unit, or a
// displayable letter or digit with the combining marks written after it (at
// most 30, as many as stream-safe text puts after one character).
bool isDisplayable(QStringView character);

// As many marks as stream-safe text puts after one character: a position
// holds a letter with this many marks at most.
inline constexpr qsizetype maxMarks = 30;

// Whether a code point draws nothing wherever it stands (Unicode's
// default-ignorable code points: variation selectors, U+034F, zero-width
// spaces and joiners, direction marks and embeddings, tags...). Text is read
// as if it were not there, so what a field holds is what it shows.
bool drawsNothing(char32_t codePoint);

// Length of the user-perceived character (grapheme cluster) starting at
// text[from]; a cluster longer than any stream-safe text holds is cut.
qsizetype clusterLength(const QString &text, qsizetype from);

// Where the character that starts at text[from] ends: its cluster, and where
// the cluster is cut short by a run of marks and of what draws nothing, the
// whole run, however long, and what joins it. A run of marks is part of one
// character and never spills into the next.
qsizetype characterEnd(const QString &text, qsizetype from);

// The offset of the first character at or after text[from] that draws
// something (text.size() if none does).
qsizetype nextShown(const QString &text, qsizetype from);

// The text with each run of marks cut to one mark over maxMarks, and what
// draws nothing left out of the run from there on: its character is
// refused either way, and Qt then parts the characters after it as after a
// short run, whatever the run's length. Text with no such run comes back
// as it is. Given how many characters will be read, only a beginning that
// holds them is read and returned.
QString withLongRunsOfMarksCut(const QString &text, qsizetype charactersRead = -1);

// What one position holds for a user-perceived character, leaving out what
// draws nothing: its composed form (NFC), so that e + U+0301 takes a position
// as é does, or, where that is no single code unit, the letter or digit with
// its marks, as Arabic ب with a fatha or q with a tilde. Null for any other
// cluster (an emoji, a lone mark, more than maxMarks marks) and where nothing
// is left. A single code unit is kept as it is.
QString composedCharacter(QStringView cluster);

// Whether a user-perceived character ends at text[offset] (the start and
// the end of the text included): no mark is cut from its letter there.
bool isBoundary(const QString &text, qsizetype offset);

// Text cut into what positions would hold: each cluster that composes to one
// character as above, and anything else a code unit at a time.
QStringList split(const QString &text);

} // namespace Characters
