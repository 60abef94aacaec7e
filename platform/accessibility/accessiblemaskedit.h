#pragma once

class QAccessibleInterface;
class TMaskEdit;

// A masked field whose text, caret and selection can be read, edited only
// with keys.
QAccessibleInterface *newAccessibleMaskEdit(TMaskEdit *field);
