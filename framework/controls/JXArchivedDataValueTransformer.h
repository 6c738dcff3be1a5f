#pragma once

#include "framework/AppKitExport.h"

#include <QString>
#include <QVariant>
#include <optional>

inline const QString JXArchivedDataValueTransformerName = QStringLiteral("JXArchivedDataValueTransformerName");

// Lets preference bindings keep colours and fonts in the user defaults, where colours are the text "r g b a"
// and fonts their QFont::toString text. It converts colours and fonts to and from those texts and refuses
// every other value.
class JX_EXPORT JXArchivedDataValueTransformer {
public:
    // The stored text of a colour or a font; nothing for any other value.
    static std::optional<QString> transformedValue(const QVariant& value);
    // The colour or font of a stored text (a colour when it reads as one, else a font); nothing when it is
    // neither.
    static std::optional<QVariant> reverseTransformedValue(const QVariant& stored);

    // Registers the transformer under its name, once at start-up.
    static void registerColorValueTransformer();
    static bool isRegistered();
};
