#pragma once

#include "app/PlumenerExport.h"

#include <QVariantList>

class PLMProjectPort;

// The session's counts and the writing history, as the statistics windows and the navigation bar read them
// and the statistics windows, the mobile sync and the merge of another edition's project set them. The project's
// writing session (PLMWritingSession, which the project document owns) implements it; a caller holding a project takes
// this part with of().
class PLM_EXPORT PLMProjectWritingSessionPort {
public:
    virtual ~PLMProjectWritingSessionPort();

    // This part of a project (null for null).
    static PLMProjectWritingSessionPort& of(PLMProjectPort& project);
    static const PLMProjectWritingSessionPort& of(const PLMProjectPort& project);
    static PLMProjectWritingSessionPort* of(PLMProjectPort* project);
    static const PLMProjectWritingSessionPort* of(const PLMProjectPort* project);

    virtual void setSessionWordCount(qint64 count) = 0;
    virtual void setSessionCharacterCount(qint64 count) = 0;
    // Folds today's record into the history (a delayed fold waiting is cancelled); on a new day the day that
    // ended gets the draft's totals and today begins. Forced, today's record gets them too.
    virtual void updateWritingHistoryForcingTotalDraftCountUpdates(bool force) = 0;
    // Another edition's history: counts of the same day add up, today's also into today's record.
    virtual void mergeWritingHistoryWithWritingHistory(const QVariantList& history) = 0;

    virtual qint64 sessionWordCount() const = 0;
    virtual qint64 sessionCharacterCount() const = 0;
    // The day-by-day records, oldest first.
    virtual const QVariantList& writingHistory() const = 0;
};
