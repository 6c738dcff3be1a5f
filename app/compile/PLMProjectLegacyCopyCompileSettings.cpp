#include "app/document/PLMProjectLegacyCopy.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMCompileLegacyProjectProperties.h"

// What a copy in the previous format reads of the compile settings: the compile options and the project's
// title and authors.

QVariantMap PLMProjectLegacyCopy::projectCompileOptions()
{
    return m_hooks.compileDraftHelper().projectCompileOptions();
}

PLMLegacyProjectProperties PLMProjectLegacyCopy::legacyProjectProperties()
{
    return legacyProjectPropertiesOfCompileSettings(m_hooks.compileDraftHelper());
}
