#pragma once

#include "app/PlumenerExport.h"

class PLMMainDocument;

// What the project document asks of the session counts and the writing history: today's entry brought up to
// date (before the close sequence's last save, which then writes the history file). The answer here is that of
// a project that keeps no session counts yet: nothing changes; the statistics of the project override it.
class PLM_EXPORT PLMWritingHistoryServices {
public:
    virtual ~PLMWritingHistoryServices();

    virtual void updateWritingHistory(PLMMainDocument& document);
};
