// Style identifiers of text imported from another project.
#include "JXStylesManager.h"

#include "framework/text/JXTextAttributes.h"
#include "platform/text/MutableAttributedString.h"

#include <QHash>

// Goes from the foreign UUID to the style's name in textStyles, and from that name to this
// manager's own style. Identifiers that lead to no fitting style are removed from the text.
void JXStylesManager::updateStyleIDsInImportedText_textStyles(
    platform::MutableAttributedString& text, const JXStyleList& textStyles) const
{
    QHash<QString, QString> namesByUUID;
    for (const JXStyleRef& style : textStyles) {
        if (style && !style->uuid().isEmpty() && !style->name().isEmpty())
            namesByUUID.insert(style->uuid(), style->name());
    }
    const auto rewrite = [&](const QString& attributeName, qint64 refusedType) {
        struct Change {
            platform::Range range;
            QString uuid;
        };
        // Changes are gathered first and applied afterwards, so that the text is not altered while
        // its attributes are being enumerated.
        QList<Change> changes;
        text.enumerateAttribute(attributeName, platform::Range(0, text.length()), {},
            [&](const QVariant& value, platform::Range range, bool&) {
                if (!value.isValid())
                    return;
                const JXStyleRef mine = styleWithName(namesByUUID.value(value.toString()));
                const bool fits = mine && mine->type() != refusedType && !mine->uuid().isEmpty();
                changes.append({range, fits ? mine->uuid() : QString()});
            });
        for (const Change& change : changes) {
            if (change.uuid.isEmpty())
                text.removeAttribute(attributeName, change.range);
            else
                text.addAttribute(attributeName, change.uuid, change.range);
        }
    };
    text.beginEditing();
    // A paragraph identifier refuses character styles and a character identifier refuses paragraph
    // styles. ParagraphAndCharacter is refused by neither call, so such a style fits both.
    rewrite(JXParagraphStyleIDAttributeName, JXStyleType::Character);
    rewrite(JXCharacterStyleIDAttributeName, JXStyleType::Paragraph);
    text.endEditing();
}
