#pragma once

#include "app/PlumenerExport.h"

#include <QtGlobal>

class PLMMainDocument;

// What the project document asks of the project targets panel: the draft's current totals (which close each
// day of the writing history) and the panel itself. The answers here are those of a program without the
// panel: the totals are the word and character counts of the draft folder's descendants (only those
// included in compile when the draft target says so), and there is no panel to show.
class PLM_EXPORT PLMProjectTargetsServices {
public:
    virtual ~PLMProjectTargetsServices();

    // Either count may be absent.
    virtual void getCurrentCompiledDraftWordCount_characterCount_forMainDocument(
        qint64* words, qint64* characters, PLMMainDocument& document);
    // Whether there is a panel to show (its command is disabled while there is none).
    virtual bool hasProjectTargetsPanel() const { return false; }
    virtual bool projectTargetsPanelIsVisible(const PLMMainDocument&) const { return false; }
    // Shows the panel when it is hidden, else closes it.
    virtual void toggleProjectTargetsPanel(PLMMainDocument&) { }
};
