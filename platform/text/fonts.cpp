#include "fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QWidget>

namespace {

struct Substitutes
{
    const char *family;
    QStringList candidates;
};

// Same advance widths as the originals where such a family exists; the
// window was laid out for those widths.
const Substitutes substitutes[] = {
    {"MS Sans Serif", {"Liberation Sans", "Arimo", "Arial", "DejaVu Sans"}},
    {"Courier New", {"Liberation Mono", "Cousine", "DejaVu Sans Mono"}},
};

QFontDatabase::WritingSystem writingSystemOfCharset(const QString &charset)
{
    static const QHash<QString, QFontDatabase::WritingSystem> writingSystems = {
        {QStringLiteral("RUSSIAN_CHARSET"), QFontDatabase::Cyrillic},
        {QStringLiteral("GREEK_CHARSET"), QFontDatabase::Greek},
        {QStringLiteral("HEBREW_CHARSET"), QFontDatabase::Hebrew},
        {QStringLiteral("ARABIC_CHARSET"), QFontDatabase::Arabic},
    };
    return writingSystems.value(charset, QFontDatabase::Any);
}

// Asking the font database about a family it lacks makes fontconfig resolve
// the name as an alias, which costs more than the rest of start-up; the list
// of installed families is read once instead.
bool isInstalled(const QString &family)
{
    static const QStringList installed = QFontDatabase::families();
    return installed.contains(family, Qt::CaseInsensitive);
}

bool supports(const QString &family, QFontDatabase::WritingSystem writingSystem)
{
    return isInstalled(family)
        && (writingSystem == QFontDatabase::Any || QFontDatabase::writingSystems(family).contains(writingSystem));
}

// The stand-ins in use, by the name each stands in for.
QHash<QString, QString> &standIns()
{
    static QHash<QString, QString> standIns;
    return standIns;
}

// The family text of this name is drawn with: itself, or its stand-in.
QString drawnFamily(const QString &family)
{
    return isInstalled(family) ? family : standIns().value(family, family);
}

QString substituteFor(const QString &family, QFontDatabase::WritingSystem writingSystem)
{
    for (const Substitutes &entry : substitutes) {
        if (family.compare(QLatin1String(entry.family), Qt::CaseInsensitive) != 0)
            continue;
        for (const QString &candidate : entry.candidates) {
            if (supports(candidate, writingSystem))
                return candidate;
        }
    }
    return {};
}

// The font asks for the family it is drawn with, so that it matches at
// once. Asking for a missing name, even with its stand-in as a second family
// or a substitution, would first look the name up in vain and then have
// fontconfig sort every installed font into fallback lists, for each family
// and script: more than all the rest of the first frame's font work.
QFont resolvedFont(const QString &name, int height, const QString &charset)
{
    const QString drawn = drawnFamily(name);
    QFont font(drawn);
    // A positive height would include the internal leading; the description
    // uses only character heights.
    if (height < 0)
        font.setPixelSize(-height);
    const QFontDatabase::WritingSystem writingSystem = writingSystemOfCharset(charset);
    if (writingSystem != QFontDatabase::Any && !supports(drawn, writingSystem)) {
        const QString substitute = substituteFor(name, writingSystem);
        if (!substitute.isEmpty())
            font.setFamilies({drawn, substitute});
    }
    return font;
}

} // namespace

void installFontSubstitutes()
{
    // The window's texts are Russian, so a stand-in must have Cyrillic.
    for (const Substitutes &entry : substitutes) {
        const QString family = QLatin1String(entry.family);
        if (isInstalled(family))
            continue;
        const QString substitute = substituteFor(family, QFontDatabase::Cyrillic);
        if (!substitute.isEmpty())
            standIns().insert(family, substitute);
    }
}

void DescribedFont::applyTo(QWidget *control) const
{
    if (m_name.isEmpty() || m_height == 0)
        return;
    static QHash<QString, QFont> resolved;
    const QString key = m_name + QLatin1Char('/') + QString::number(m_height) + QLatin1Char('/') + m_charset;
    auto font = resolved.constFind(key);
    if (font == resolved.cend())
        font = resolved.insert(key, resolvedFont(m_name, m_height, m_charset));
    control->setFont(*font);
}
