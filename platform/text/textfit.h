#pragma once

class QLabel;
class QLineEdit;

// Keeps a control's text whole in the box the window description gives it,
// whatever font stands in for the one it was laid out with. A text a little
// too wide is set a little tighter; a label whose text is far too wide (a
// wide letter in a box made for a digit) grows to the right instead, and
// goes back to its designed width once its text fits again.

void fitLabelText(QLabel *label, int designedWidth);

// A field shows every one of its positions and the caret after the last.
void fitLineEditText(QLineEdit *edit, int positions);
