/*
 * Turns colours and fonts into preference texts and back, choosing by the exact type the variant
 * holds. The way back tries the colour form first and the font form second, and both ways answer
 * nullopt for what they cannot convert. The conversions keep no state and do not look at the
 * registration flag.
 */
#include "JXArchivedDataValueTransformer.h"

#include "platform/foundation/UserDefaults.h"

#include <QColor>
#include <QFont>
#include <QRegularExpression>

namespace {

bool g_registered = false;

} // namespace

std::optional<QString> JXArchivedDataValueTransformer::transformedValue(const QVariant& value)
{
    // The type must match exactly: a colour given as a name string, for instance, is not
    // converted.
    if (value.metaType().id() == QMetaType::QColor) {
        const QColor color = value.value<QColor>();
        if (color.isValid())
            return platform::UserDefaults::encodeColor(color);
        return std::nullopt;
    }
    if (value.metaType().id() == QMetaType::QFont)
        return value.value<QFont>().toString();
    return std::nullopt;
}

std::optional<QVariant> JXArchivedDataValueTransformer::reverseTransformedValue(const QVariant& stored)
{
    if (stored.metaType().id() != QMetaType::QString)
        return std::nullopt;
    const QString text = stored.toString().trimmed();
    // Only plain component texts count as colours here (no system colour names).
    static const QRegularExpression components(QStringLiteral("^[-+0-9.eE]+( [-+0-9.eE]+){2,3}$"));
    // Three or four numbers count as a colour, so "1 0 0" and "1 0 0 0.5" both match. A text of
    // this form that does not decode to a valid colour is refused here and not tried as a font.
    if (components.match(text).hasMatch()) {
        const QColor color = platform::UserDefaults::decodeColor(text);
        if (color.isValid())
            return QVariant::fromValue(color);
        return std::nullopt;
    }
    // A font's text: family and at least its point size, as QFont::toString writes them.
    QFont font;
    // The comma test comes first, so a plain word without one is refused before QFont is asked to
    // parse it.
    if (text.count(QLatin1Char(',')) >= 1 && font.fromString(text) && !font.family().isEmpty())
        return QVariant::fromValue(font);
    return std::nullopt;
}

void JXArchivedDataValueTransformer::registerColorValueTransformer()
{
    g_registered = true;
}

bool JXArchivedDataValueTransformer::isRegistered()
{
    return g_registered;
}
