#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QPalette>
#include <QStringList>
#include <QTimer>

// KDE's colour scheme as Plasma keeps it in kdeglobals, read as Qt's own KDE
// theme reads it when the program starts: each colour from the first of the
// configuration folders whose kdeglobals has it, the shades derived from the
// button face, and Qt's grey defaults where no scheme gives the button face.
// Qt 6.4 reads the file only then. This one reads it again once a kdeglobals
// in those folders has been written in place, replaced by another file (as
// KConfig and most editors save), created or removed, and says when the
// palette it gives has changed.
class KdeColourScheme : public QObject
{
    Q_OBJECT

public:
    // fill gives the roles no scheme sets, as the style's palette does
    // under Qt's theme.
    KdeColourScheme(const QStringList &folders, const QPalette &fill, QObject *parent = nullptr);

    QPalette palette() const { return m_palette; }
    // Reads the scheme now, with any change the watcher has seen and not yet
    // read (that one is not read again); true where the palette has changed.
    bool reread();

signals:
    void changed();

private:
    void watch();
    void settled();

    QStringList m_folders;
    QPalette m_fill;
    QPalette m_palette;
    QFileSystemWatcher m_watcher;
    // One save is several events, and an editor that writes in place
    // empties the file first: the file is read once they have settled.
    QTimer m_settle;
};

// The palette of the scheme in the kdeglobals of these folders, the first
// folder first, with every role of every colour group set: those the scheme
// does not give come from fill.
QPalette kdeSchemePalette(const QStringList &folders, const QPalette &fill);
