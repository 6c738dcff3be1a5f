// The project's properties in the legacy format (its title and author), as the compile engine holds them.
#include "app/document/PLMMainDocument.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"

namespace maindocumentlegacyprojectproperties {

// Lets a property left blank be told from one that has a value. An option missing from the map
// reads as an empty string and so ends as nullopt too.
std::optional<QString> nonEmpty(const QString& value)
{
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

} // namespace maindocumentlegacyprojectproperties

PLMLegacyProjectProperties PLMMainDocument::legacyProjectProperties()
{
    using maindocumentlegacyprojectproperties::nonEmpty;
    // On a first call this makes the engine and loads its last used settings, so reading the
    // properties can change the document's state.
    const PLMCompileDraftHelper& engine = compileDraftHelper();
    const QVariantMap& options = engine.projectCompileOptions();
    PLMLegacyProjectProperties properties;
    properties.projectTitle = nonEmpty(options.value(PLMCompileProjectDocumentTitle).toString());
    properties.abbreviatedTitle = nonEmpty(options.value(PLMCompileProjectDocumentAbbreviatedTitle).toString());
    // The full name comes from the engine's metadata, unlike the other properties, which are
    // project options.
    properties.fullName = nonEmpty(engine.metaDataAuthorName());
    properties.lastName = nonEmpty(options.value(PLMCompileProjectDocumentSurname).toString());
    properties.firstName = nonEmpty(options.value(PLMCompileProjectDocumentForename).toString());
    return properties;
}
