#pragma once

class QAccessibleInterface;
class QWidget;

// A form as a window that lists its shown controls in reading order and
// tells when one is shown or hidden.
QAccessibleInterface *newAccessibleForm(QWidget *form);
