#pragma once

#include "app/PlumenerExport.h"

class PLMProjectPort;

// File > Export > "for the previous edition": asks where to write the copy, refuses the project's own package
// and any other open project's, and writes the copy with a PLMLegacyProjectExporter made for the document.
// The save panel runs as a sheet on the project window; a refused choice shows its alert and the panel again.
PLM_EXPORT void PLMExportAsPlumener2Project(PLMProjectPort& document);
