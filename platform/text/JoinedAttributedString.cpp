/*
 * Walks the stretches twice: the first pass checks the ranges and adds up their lengths, the
 * second fills a buffer of exactly that size and collects the runs, which the inherited data takes
 * over at the end.
 */
#include "JoinedAttributedString.h"

#include "platform/foundation/Exception.h"
#include "platform/text/AttributedStringData.h"

#include <algorithm>

namespace platform {

JoinedAttributedString::JoinedAttributedString(const std::vector<Stretch>& stretches)
{
    qsizetype total = 0;
    for (const Stretch& stretch : stretches) {
        // A null text counts as empty, so it passes only with the range at 0 of length 0, which
        // the second pass skips before it dereferences the text.
        const qsizetype length = stretch.text ? stretch.text->length() : 0;
        const Range range = stretch.range;
        if (range.location < 0 || range.length < 0 || range.location > length || range.length > length - range.location)
            throw Exception(QStringLiteral("NSRangeException"),
                QStringLiteral("Range %1 out of bounds; string length %2").arg(range.toString()).arg(length));
        total += range.length;
    }
    if (total == 0)
        return;
    QString characters(total, Qt::Uninitialized);
    std::vector<AttributeRun> runs;
    quint32 runNameBits = 0;
    qsizetype at = 0;
    for (const Stretch& stretch : stretches) {
        const Range range = stretch.range;
        if (range.length == 0)
            continue;
        const Data& source = dataOf(*stretch.text);
        source.copyInto(range, characters.data() + at);
        runNameBits |= source.runNameBits;
        const auto sourceRuns = qsizetype(source.runs.size());
        for (qsizetype run = source.runIndexAt(range.location); run < sourceRuns; ++run) {
            const qsizetype start = source.runStart(run);
            if (start >= range.max())
                break;
            const Attributes& attributes = source.runs[size_t(run)].attributes;
            source.prefetchRunsAfter(run);
            // Neighbours within a stretch differ already; only where two stretches meet may two equal runs.
            const bool first = start <= range.location;
            // Runs store only their start, so skipping an equal one lets the run before it extend
            // over these characters.
            if (first && !runs.empty()
                && (runs.back().attributes.isSharedWith(attributes) || runs.back().attributes == attributes))
                continue;
            // The first run may begin before the range, hence the max: with at 10 and a range from
            // 5, runs starting at 3 and 8 land at 10 and 13.
            runs.push_back({at + std::max(start, range.location) - range.location, attributes});
        }
        at += range.length;
    }
    d->buffer = std::move(characters);
    d->runs = std::move(runs);
    d->runNameBits = runNameBits;
}

} // namespace platform
