/*
 * Builds a palette from the kdeglobals files of a list of folders and keeps it up to date. Reading
 * goes in layers: the colours the files name, then shades worked out from the button face, then
 * the fill palette for what is still unset. Events from the watched files and folders start a
 * short timer, whose end leads to a fresh read; only a palette that differs from the one held is
 * announced.
 */
#include "kdecolourscheme.h"

#include <QFileInfo>
#include <QSettings>

#include <memory>
#include <optional>
#include <vector>

namespace {

struct SchemeColour
{
    QPalette::ColorRole role;
    const char *key;
};

// The button face is not in this table: schemeOnly() reads it first, since without it none of
// these is used.
constexpr SchemeColour schemeColours[] = {
    {QPalette::Window, "Colors:Window/BackgroundNormal"},
    {QPalette::Text, "Colors:View/ForegroundNormal"},
    {QPalette::WindowText, "Colors:Window/ForegroundNormal"},
    {QPalette::Base, "Colors:View/BackgroundNormal"},
    {QPalette::Highlight, "Colors:Selection/BackgroundNormal"},
    {QPalette::HighlightedText, "Colors:Selection/ForegroundNormal"},
    {QPalette::AlternateBase, "Colors:View/BackgroundAlternate"},
    {QPalette::ButtonText, "Colors:Button/ForegroundNormal"},
    {QPalette::Link, "Colors:View/ForegroundLink"},
    {QPalette::LinkVisited, "Colors:View/ForegroundVisited"},
    {QPalette::ToolTipBase, "Colors:Tooltip/BackgroundNormal"},
    {QPalette::ToolTipText, "Colors:Tooltip/ForegroundNormal"},
};

QString globalsIn(const QString &folder)
{
    return folder + QLatin1String("/kdeglobals");
}

// The files stay in folder order and each key is looked up on its own, so a colour the first file
// lacks can still come from a later one.
class Globals
{
public:
    explicit Globals(const QStringList &folders)
    {
        for (const QString &folder : folders) {
            const QString path = globalsIn(folder);
            if (QFileInfo(path).isReadable())
                m_files.push_back(std::make_unique<QSettings>(path, QSettings::IniFormat));
        }
    }

    // Three numbers, as "49,54,59" reads in an INI file.
    std::optional<QColor> colour(const char *key) const
    {
        for (const auto &file : m_files) {
            const QVariant value = file->value(QLatin1String(key));
            if (!value.isValid())
                continue;
            // QSettings splits an unquoted value at its commas. A value without exactly three
            // parts ends the search: later folders are not asked, and the role counts as not
            // given.
            const QStringList numbers = value.toStringList();
            if (numbers.size() != 3)
                return std::nullopt;
            return QColor(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt());
        }
        return std::nullopt;
    }

private:
    std::vector<std::unique_ptr<QSettings>> m_files;
};

// The scheme names no disabled or bevel colours; they are shades of the
// button face, lighter ones darker on a dark face.
void deriveShades(QPalette &palette)
{
    const QColor button = palette.color(QPalette::Button);
    // value() is the largest of the three channels, so a face of 49,54,59 has 59 and counts as
    // dark. A factor below 100 turns darker() and lighter() round: darker(50) doubles that 59 to
    // about 118, and lighter(75) lowers it to about 44.
    const bool light = button.value() > 128;
    const QColor dark = button.darker(light ? 200 : 50);
    const QColor dark150 = button.darker(light ? 150 : 75);
    const QColor light150 = button.lighter(light ? 150 : 75);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, dark);
    // A disabled field takes the button face as its ground, not the scheme's own view colour.
    for (const QPalette::ColorRole role : {QPalette::Button, QPalette::Base, QPalette::Window})
        palette.setColor(QPalette::Disabled, role, button);
    palette.setColor(QPalette::Disabled, QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, dark150);
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, light150);
    palette.setColor(QPalette::Light, button.lighter(light ? 200 : 50));
    palette.setColor(QPalette::Midlight, light150);
    palette.setColor(QPalette::Mid, dark150);
    palette.setColor(QPalette::Dark, dark);
}

QPalette schemeOnly(const QStringList &folders)
{
    const Globals globals(folders);
    const std::optional<QColor> button = globals.colour("Colors:Button/BackgroundNormal");
    // Without a button face the scheme's other colours are left aside too, and the whole palette
    // is derived from these two greys, button and window.
    if (!button)
        return QPalette(QColor(223, 220, 217), QColor(214, 210, 208));
    QPalette palette;
    palette.setColor(QPalette::Button, *button);
    // A role whose key is absent is left unset, not given a default, so that resolve() in
    // kdeSchemePalette() can take it from fill.
    for (const SchemeColour &colour : schemeColours) {
        if (const std::optional<QColor> value = globals.colour(colour.key))
            palette.setColor(colour.role, *value);
    }
    // This has to follow the loop: setColor() without a group writes all groups, and would put the
    // scheme's normal text colour over the disabled shades.
    deriveShades(palette);
    return palette;
}

} // namespace

QPalette kdeSchemePalette(const QStringList &folders, const QPalette &fill)
{
    // Set as the application's palette, every role is the scheme's or
    // fill's, none the stale one Qt's theme still holds.
    QPalette palette = schemeOnly(folders).resolve(fill);
    // Writing a brush back over itself changes no colour, but marks the role as set in that group,
    // and a set role is not replaced when palettes are resolved against each other.
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            if (role == QPalette::NoRole)
                continue;
            const auto colourGroup = QPalette::ColorGroup(group);
            const auto colourRole = QPalette::ColorRole(role);
            palette.setBrush(colourGroup, colourRole, palette.brush(colourGroup, colourRole));
        }
    }
    return palette;
}

KdeColourScheme::KdeColourScheme(const QStringList &folders, const QPalette &fill, QObject *parent)
    : QObject(parent)
    , m_folders(folders)
    , m_fill(fill)
    , m_palette(kdeSchemePalette(folders, fill))
{
    // Each event starts the timer afresh, so the read comes 50 ms after the last event of a burst,
    // not after the first.
    m_settle.setSingleShot(true);
    m_settle.setInterval(50);
    connect(&m_settle, &QTimer::timeout, this, &KdeColourScheme::settled);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_settle, qOverload<>(&QTimer::start));
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_settle, qOverload<>(&QTimer::start));
    watch();
}

bool KdeColourScheme::reread()
{
    // A read still pending would only find this same change again. Watching is renewed before the
    // read, so that a write coming after it starts the timer anew.
    m_settle.stop();
    watch();
    const QPalette palette = kdeSchemePalette(m_folders, m_fill);
    // Folder events also come from other files there, and kdeglobals holds more than colours: many
    // reads end here with nothing to tell.
    if (palette == m_palette)
        return false;
    m_palette = palette;
    return true;
}

// A file replaced by another is no longer watched, and one created is not
// yet: the folders tell both, and each kdeglobals there is watched again.
void KdeColourScheme::watch()
{
    const QStringList watchedFiles = m_watcher.files();
    const QStringList watchedFolders = m_watcher.directories();
    for (const QString &folder : std::as_const(m_folders)) {
        const QString file = globalsIn(folder);
        if (!watchedFiles.contains(file) && QFileInfo::exists(file))
            m_watcher.addPath(file);
        if (!watchedFolders.contains(folder) && QFileInfo(folder).isDir())
            m_watcher.addPath(folder);
    }
}

// The signal is sent from here alone; a direct caller of reread() learns of the change from its
// result and gets no signal for it.
void KdeColourScheme::settled()
{
    if (reread())
        emit changed();
}
