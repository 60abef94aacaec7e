#pragma once

// What assistive technology is told about our controls beyond Qt's own: a
// form is a window, announced by its caption, that lists only the controls
// not hidden and tells when one is shown or hidden; a label's current text
// can be read even where the label has an accessible name of its own that
// says what the text is (a digit label is called by its place in the number,
// and its text is the digit); a rule line is a separator; a masked field's
// text, caret and selection can be read, but it is edited only with keys, as
// the learner edits it. Call once, after the application object exists.
void installAccessibleControls();
