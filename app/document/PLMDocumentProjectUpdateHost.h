#pragma once

#include "app/legacy/PLMProjectUpdateHost.h"

// The document core's side of the project converter's update host: installed once, when the program's
// libraries are loaded, with the document's index recovery, its progress panel and the snapshot manager.
PLM_EXPORT const PLMProjectUpdateHost& documentProjectUpdateHost();
