/*
 * Derives interface colours from a QPalette and translates the role names that preferences store.
 * Colours are looked up on every call and not cached; only the list of role names is kept. A
 * stored reference goes through systemColorRoleFromReference, which checks it against
 * systemColorRoles, and the resulting role goes to systemColorForRole. The Active group is read
 * throughout, so a colour does not depend on whether a window is active.
 */
#include "platform/appkit/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform {

QColor controlAccentColor()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight).toRgb();
}

QColor alternateSelectedControlColor()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight).toRgb();
}

QColor textColor()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Text).toRgb();
}

namespace systemcolors {

// Replaces the palette colour's own alpha instead of scaling it. The opacity runs from 0 to 1;
// 0.55 reads back as an alpha of 140 out of 255, so the result shows part of whatever it is
// painted on.
QColor windowTextAtOpacity(const QPalette& palette, double opacity)
{
    QColor color = palette.color(QPalette::Active, QPalette::WindowText).toRgb();
    color.setAlphaF(float(opacity));
    return color;
}

} // namespace systemcolors

QColor labelColor(const QPalette& palette)
{
    return systemcolors::windowTextAtOpacity(palette, 1.0);
}

QColor labelColor()
{
    return labelColor(QGuiApplication::palette());
}

QColor secondaryLabelColor(const QPalette& palette)
{
    return systemcolors::windowTextAtOpacity(palette, 0.55);
}

QColor tertiaryLabelColor(const QPalette& palette)
{
    return systemcolors::windowTextAtOpacity(palette, 0.26);
}

QColor tertiaryLabelColor()
{
    return tertiaryLabelColor(QGuiApplication::palette());
}

QColor quaternaryLabelColor(const QPalette& palette)
{
    return systemcolors::windowTextAtOpacity(palette, 0.1);
}

QColor windowBackgroundColor(const QPalette& palette)
{
    return palette.color(QPalette::Active, QPalette::Window).toRgb();
}

QColor controlBackgroundColor(const QPalette& palette)
{
    return palette.color(QPalette::Active, QPalette::Base).toRgb();
}

namespace systemcolors {

// Part of the stored text: with another prefix, references already saved would no longer be
// recognised.
const QLatin1String referencePrefix("system:");

// Mixes each channel, alpha included, in a straight line: fraction 0 gives the first colour and 1
// the second. Both are converted to RGB first so that the channels correspond.
QColor blended(const QColor& color, const QColor& towards, double fraction)
{
    const QColor from = color.toRgb();
    const QColor to = towards.toRgb();
    const auto mix = [fraction](float a, float b) { return float(a + (b - a) * fraction); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
        mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}

} // namespace systemcolors

// Must stay in step with the branches of systemColorForRole: a name listed here without a branch
// there would pass as a valid reference yet give an invalid colour.
const QStringList& systemColorRoles()
{
    static const QStringList roles {QStringLiteral("text"), QStringLiteral("textBackground"),
        QStringLiteral("windowBackground"), QStringLiteral("selectedTextBackground"), QStringLiteral("link"),
        QStringLiteral("controlAccent"), QStringLiteral("textInsertionPoint"), QStringLiteral("invisibleCharacters")};
    return roles;
}

QColor systemColorForRole(const QString& role)
{
    const QPalette palette = QGuiApplication::palette();
    const auto color = [&palette](QPalette::ColorRole paletteRole) {
        return palette.color(QPalette::Active, paletteRole).toRgb();
    };
    if (role == QLatin1String("text") || role == QLatin1String("textInsertionPoint"))
        return color(QPalette::Text);
    if (role == QLatin1String("textBackground"))
        return color(QPalette::Base);
    if (role == QLatin1String("windowBackground"))
        return color(QPalette::Window);
    if (role == QLatin1String("selectedTextBackground") || role == QLatin1String("controlAccent"))
        return color(QPalette::Highlight);
    if (role == QLatin1String("link"))
        return color(QPalette::Link);
    // A highlight of (0, 120, 215) becomes (51, 147, 223).
    if (role == QLatin1String("invisibleCharacters"))
        return systemcolors::blended(color(QPalette::Highlight), Qt::white, 0.2);
    return QColor();
}

QString systemColorReference(const QString& role)
{
    return systemcolors::referencePrefix + role;
}

// The comparison is case-sensitive: "system:link" gives "link", while "link" and "system:Link"
// both give an empty string.
QString systemColorRoleFromReference(const QString& reference)
{
    if (!reference.startsWith(systemcolors::referencePrefix))
        return QString();
    const QString role = reference.mid(systemcolors::referencePrefix.size());
    return systemColorRoles().contains(role) ? role : QString();
}

} // namespace platform
