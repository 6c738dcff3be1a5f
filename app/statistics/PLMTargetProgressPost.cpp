/*
 * Composes a short message about the day's writing from the draft and session counts and their
 * targets. The sign of the session count is looked at first, then whether the draft target and the
 * session target are met, which leads to one of five wordings. Optional remarks on the distance to
 * the draft target are built separately and filled in as the last part, or left empty.
 */
#include "app/statistics/PLMTargetProgressPost.h"

#include "app/statistics/PLMTargetCalculations.h"
#include "platform/foundation/Localized.h"

namespace PLMTargetProgressPost {

using platform::localized;
using PLMTargetCalculations::filled;
using PLMTargetCalculations::formattedCount;

namespace {

// Minus one is singular too, because message shows a negative session count without its sign.
QString sessionUnit(const Counts& counts)
{
    const bool one = counts.sessionCount == 1 || counts.sessionCount == -1;
    if (counts.sessionTargetType == 1)
        return localized(one ? "character" : "characters");
    return localized(one ? "word" : "words");
}

QString draftUnit(const Counts& counts)
{
    const bool one = counts.draftCount == 1 || counts.draftCount == -1;
    if (counts.draftTargetType == 2)
        return localized(one ? "page" : "pages");
    if (counts.draftTargetType == 1)
        return localized(one ? "character" : "characters");
    return localized(one ? "word" : "words");
}

} // namespace

QString message(const Counts& c)
{
    const QString& h = accountHandle;
    const qint64 d = c.draftCount;
    const qint64 s = c.sessionCount;
    const qint64 td = c.draftTarget;
    const qint64 ts = c.sessionTarget;
    const QString draft = draftUnit(c);
    const QString session = sessionUnit(c);
    // Called only where the draft target lies above the count, so the difference is positive.
    const auto leftToWrite = [&] {
        return filled(localized(" (Just %@ %@ left to write...)"), {formattedCount(td - d), draft});
    };
    if (s == 0) {
        const QString tail = td > 0 && d < td ? leftToWrite() : QString();
        // The pieces are joined before filling, so the arguments follow the order of the
        // placeholders across the whole sentence.
        return filled(localized("About to start the day's writing in ") + h + localized(".%@ #amwriting"), {tail});
    }
    if (s < 0) {
        QString tail;
        // A draft of 1200 against a target of 1000 gives 200 to excise; a draft exactly on target
        // gets no remark.
        if (0 < td && td < d)
            tail = filled(localized(" (%@ %@ left to excise)"), {formattedCount(d - td), draft});
        else if (td >= 1 && d < td)
            tail = filled(localized(" (%@ %@ left to write, though)"), {formattedCount(td - d), draft});
        return filled(localized("Chopped %@ %@ with ") + h + localized(" today%@. #amwriting"),
            {formattedCount(-s), session, tail});
    }
    // Also true when no draft target is set, which is why the remarks below test td again.
    const bool draftAhead = td < 1 || d < td;
    if (draftAhead && (ts < 1 || s < ts)) {
        const QString tail
            = td >= 1 ? filled(localized(" (%@ %@ to go!)"), {formattedCount(td - d), draft}) : QString();
        return filled(
            localized("%@ %@ written in ") + h + localized(" today!%@ #amwriting"), {formattedCount(s), session, tail});
    }
    if (draftAhead) {
        const QString tail = td >= 1 ? leftToWrite() : QString();
        // More than 100 over counts as exceeded: with a target of 500, 600 is still "Achieved" and
        // 601 is "Exceeded".
        return filled(localized("%@ today's writing target of %@ %@ in ") + h + localized("!%@. #amwriting"),
            {localized(s > ts + 100 ? "Exceeded" : "Achieved"), formattedCount(ts), session, tail});
    }
    // Reached only with a draft target set and met and a positive session count; the session
    // target plays no part here.
    return filled(localized("Finished! %@ %@ written in ") + h + localized(" (%@ %@ today). #amwriting"),
        {formattedCount(d), draft, formattedCount(s), session});
}

} // namespace PLMTargetProgressPost
