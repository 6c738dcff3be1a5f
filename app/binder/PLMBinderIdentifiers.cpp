/*
 * Checks only the 8-4-4-4-12 shape of an identifier, with dashes at indexes 8, 13, 18 and 23; the
 * length test comes first and keeps every index in range.
 */
#include "PLMBinderIdentifiers.h"

namespace PLMBinderIdentifiers {

bool isValidItemIdentifier(const QString& identifier)
{
    if (identifier.size() != 36)
        return false;
    for (qsizetype i = 0; i < identifier.size(); ++i) {
        const char16_t c = identifier.at(i).unicode();
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != u'-' : !((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

} // namespace PLMBinderIdentifiers
