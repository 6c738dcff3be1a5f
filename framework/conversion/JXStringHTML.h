#pragma once

#include "framework/AppKitExport.h"

#include <QList>
#include <QString>

// Plain strings escaped for HTML: by way of the platform's HTML writer, or through the framework's own
// table of named character references.
namespace JXStringHTML {

// One entry of the table: a character and its named reference ("&amp;").
struct HTMLCharacterEntity {
    QString character;
    QString html;
};

// The text as the platform's HTML writer writes it inside a body, or the text itself when that fails.
JX_EXPORT QString HTMLCompatibleString(const QString& text);
// The HTML 4.01 references the framework writes by name (130 entries, "&amp;" first), built on each call.
JX_EXPORT QList<HTMLCharacterEntity> HTMLCharacterEntityReferences();
// The text with every character of the table replaced by its reference; characters the table does not name
// (the no-break space among them) stay as they are.
JX_EXPORT QString HTMLFriendlyString(const QString& text);

} // namespace JXStringHTML
