/*
 * Builds the section type records and keeps their identifiers in a parallel list, from which the
 * two defaults are picked by position.
 */
#include "app/projectfiles/PLMDefaultSectionTypes.h"

#include "framework/foundation/JXStringUtilities.h"
#include "platform/foundation/Localized.h"

QVariantList PLMDefaultSectionTypesWithDefaultGroupType_defaultTextType(
    QString* groupIdentifier, QString* textIdentifier)
{
    QVariantList types;
    QStringList identifiers;
    for (const char* name : {"Heading", "Sub-Heading", "Section"}) {
        const QString identifier = JXStringUtilities::uniqueString();
        identifiers.append(identifier);
        types.append(QVariantMap {
            {PLMSectionTypeNameKey, platform::localized(name)}, {PLMSectionTypeIdentifierKey, identifier}});
    }
    // Positions 0 and 2 follow the order of the names in the loop above, so reordering those would
    // change the defaults.
    if (groupIdentifier)
        *groupIdentifier = identifiers[0];
    if (textIdentifier)
        *textIdentifier = identifiers[2];
    return types;
}
