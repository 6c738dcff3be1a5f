#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMAutoCompleteListPort.h"

#include <memory>

class PLMProjectPort;

// The project document's auto-complete list as its editor sees it.
PLM_EXPORT std::unique_ptr<PLMAutoCompleteListPort> makeDocumentAutoCompleteList(PLMProjectPort& document);
