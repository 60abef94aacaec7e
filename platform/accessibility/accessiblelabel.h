#pragma once

class QAccessibleInterface;
class TLabel;

// A label whose text can be read beside its own accessible name, or a rule
// line told as a separator.
QAccessibleInterface *newAccessibleLabel(TLabel *label);
