#pragma once

class QLabel;
class QLineEdit;
class QStyleOptionFrame;

// Qt's line edit keeps this much room between its contents rectangle and
// its text on either side.
constexpr int lineEditTextPadding = 2;

// Keeps a control's text whole in the box the window description gives it,
// whatever font stands in for the one it was laid out with. A text a little
// too wide is set a little tighter; a label whose text is far too wide (a
// wide letter in a box made for a digit) grows to the right instead, and
// goes back to its designed width once its text fits again.

void fitLabelText(QLabel *label, int designedWidth);

// A field shows every one of its positions and the caret after the last;
// frame is the field's own style option (QLineEdit::initStyleOption).
void fitLineEditText(QLineEdit *edit, const QStyleOptionFrame &frame, int positions);
