#pragma once

class QLineEdit;

// A masked field is a row of positions: it shows its characters one after
// another in position order, left to right, or right to left where the
// field reads right to left, whatever each character's own direction. Qt's
// line edit lays its text out by the bidirectional algorithm, which puts a
// Hebrew letter among Latin ones, or Latin letters in a right-to-left field,
// out of that order. Where it would, the field is painted here instead; its
// text stays as it is, without any direction marks, for the program and
// for screen readers.

// Paints the field with its positions in order and returns true, or returns
// false, painting nothing, where Qt's own painting shows that order already.
// A field once painted here also has its clicks taken to the position drawn
// under them. Call from the field's paintEvent.
bool paintPositionsInOrder(QLineEdit *field);
