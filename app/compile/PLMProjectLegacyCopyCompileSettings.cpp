// What a copy in the previous format reads of the compile settings: the compile options and the project's
// title and authors.
#include "app/document/PLMProjectLegacyCopy.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMCompileLegacyProjectProperties.h"
#include "app/document/PLMMainDocument.h"

QVariantMap PLMProjectLegacyCopy::projectCompileOptions()
{
    return m_document.compileDraftHelper().projectCompileOptions();
}

PLMLegacyProjectProperties PLMProjectLegacyCopy::legacyProjectProperties()
{
    return legacyProjectPropertiesOfCompileSettings(m_document.compileDraftHelper());
}
