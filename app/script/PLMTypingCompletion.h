#pragma once

#include "app/PlumenerExport.h"

// Whether the completion list being filled was opened by a pause in typing rather than asked for: the
// script helpers then offer only the project's own words. Main thread only.
namespace PLMTypingCompletion {

PLM_EXPORT bool wasSuggestedWhileTyping();
PLM_EXPORT void setSuggestedWhileTyping(bool suggested);

} // namespace PLMTypingCompletion
