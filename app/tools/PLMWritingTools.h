#pragma once

#include "app/PlumenerExport.h"

// The writing tools' windows (scratchpad, name generator, quotations) reach the application's commands
// through its panel hooks; the program installs them once at launch.
namespace PLMWritingTools {

PLM_EXPORT void install();

} // namespace PLMWritingTools
