// The text types of import as the application port offers them to the windows: the shell keeps the list, which
// follows the user's own plain-text extensions.
#include "app/ports/PLMApplicationPort.h"

#include "framework/foundation/PLMAcceptableTextTypes.h"

bool PLMApplicationPort::isFileOfImportableTextType(const QString& path)
{
    return PLMAcceptableTextTypes::type_conformsToOneOf(
        PLMAcceptableTextTypes::typeForFileAtPath(path), PLMAcceptableTextTypes::acceptableTextTypes());
}
