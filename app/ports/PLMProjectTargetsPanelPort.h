#pragma once

// What the project document asks of the project targets panel: the draft's current totals (which close each
// day of the writing history) and the panel itself. The statistics area installs its answers at start
// (installStatisticsWindowsMaker); without them the draft totals are 0 and the panel's command stays disabled. Project
// tests use a fake.

#include "app/PlumenerExport.h"

#include <QtGlobal>

class PLMProjectPort;

class PLM_EXPORT PLMProjectTargetsPanelPort {
public:
    virtual ~PLMProjectTargetsPanelPort();

    // Either count may be absent.
    virtual void getCurrentCompiledDraftWordCount_characterCount_forMainDocument(
        qint64* words, qint64* characters, PLMProjectPort& document)
        = 0;
    virtual bool hasProjectTargetsPanel() const = 0;
    virtual bool projectTargetsPanelIsVisible(const PLMProjectPort& document) const = 0;
    // Shows the panel when it is hidden, else closes it.
    virtual void toggleProjectTargetsPanel(PLMProjectPort& document) = 0;
};
