#pragma once

#include "app/PlumenerExport.h"

#include <QUrl>

class QString;

// The program's web pages: those of the Help menu, by their command's action ("goToSupportPage"...), and the
// newsletter's social pages ("visitFacebook"...).
namespace PLMWebPages {

// An invalid URL for an action that names no page.
PLM_EXPORT QUrl pageForAction(const platform::CommandId& action);

} // namespace PLMWebPages
