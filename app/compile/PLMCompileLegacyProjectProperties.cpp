/*
 * Builds the legacy title and author record from the compile's option map, except that the full
 * name comes from the engine's author metadata.
 */
#include "app/compile/PLMCompileLegacyProjectProperties.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"

namespace compilelegacyprojectproperties {

// Keeps "not set" apart from a value. A key absent from the options yields an invalid variant,
// whose string is empty, so absent and blank entries both leave the property unset.
std::optional<QString> nonEmpty(const QString& value)
{
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

} // namespace compilelegacyprojectproperties

PLMLegacyProjectProperties legacyProjectPropertiesOfCompileSettings(const PLMCompileDraftHelper& engine)
{
    using compilelegacyprojectproperties::nonEmpty;
    const QVariantMap& options = engine.projectCompileOptions();
    PLMLegacyProjectProperties properties;
    properties.projectTitle = nonEmpty(options.value(PLMCompileProjectDocumentTitle).toString());
    properties.abbreviatedTitle = nonEmpty(options.value(PLMCompileProjectDocumentAbbreviatedTitle).toString());
    properties.fullName = nonEmpty(engine.metaDataAuthorName());
    properties.lastName = nonEmpty(options.value(PLMCompileProjectDocumentSurname).toString());
    properties.firstName = nonEmpty(options.value(PLMCompileProjectDocumentForename).toString());
    return properties;
}
