#pragma once

#include "app/PlumenerExport.h"

#include <QVariantMap>

class PLMProjectPort;

// The project's page settings as document attributes of text written for other programs.
namespace PLMDocumentPageSettings {

// The attributes with the project's paper size (its print settings, else the shared ones), the four margins
// of its page layout in points (72 for a missing one) and the page layout view added.
PLM_EXPORT QVariantMap docAttributesWithPageSettingsFromAttributes(
    const PLMProjectPort& document, const QVariantMap& attributes);

} // namespace PLMDocumentPageSettings
