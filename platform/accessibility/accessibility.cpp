/*
 * Hands Qt's accessibility layer one factory that picks an interface builder by class name. A null
 * result leaves the object to Qt's other factories and its own defaults.
 */
#include "accessibility.h"

#include "accessibleform.h"
#include "accessiblelabel.h"
#include "accessiblemaskedit.h"
#include "announcement.h"

#include "tform.h"
#include "tlabel.h"
#include "tmaskedit.h"

#include <QAccessible>

namespace {

// Qt asks with the object's own class name first, then with its base classes' names, so a TForm1
// gets null for its own name and matches at TForm.
QAccessibleInterface *accessibleControlFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(Announcement::staticMetaObject.className()))
        return newAccessibleAnnouncement(static_cast<Announcement *>(object));
    // Announcement is matched above this test, so it need not be a widget.
    if (!object->isWidgetType())
        return nullptr;
    if (className == QLatin1String(TLabel::staticMetaObject.className()))
        return newAccessibleLabel(static_cast<TLabel *>(object));
    if (className == QLatin1String(TMaskEdit::staticMetaObject.className()))
        return newAccessibleMaskEdit(static_cast<TMaskEdit *>(object));
    // A plain widget is a "filler" to a screen reader, which then does not
    // announce the window by its caption.
    if (className == QLatin1String(TForm::staticMetaObject.className()))
        return newAccessibleForm(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

void installAccessibleControls()
{
    QAccessible::installFactory(accessibleControlFactory);
}
