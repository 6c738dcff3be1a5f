/*
 * Derives counts and a tooltip from an item's text, which each summary fetches afresh through the
 * queries port it is handed. Nothing is kept between calls, so a result is as current as the text
 * the port returns. The two counts share one test of the item and give 0 when it fails, while the
 * tooltip shortens whatever text it gets.
 */
#include "PLMItemTextSummaries.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Localized.h"

namespace plmitemtextsummaries {

constexpr qsizetype toolTipLength = 100;

bool isCounted(const PLMBinderDocumentPointer& item)
{
    return item && item->isTextType();
}

} // namespace plmitemtextsummaries

quint64 PLMItemTextSummaries::characterCountWithoutSpacesForBinderDocument(
    const PLMItemTextQueriesPort& texts, const PLMBinderDocumentPointer& item)
{
    return plmitemtextsummaries::isCounted(item)
        ? quint64(JXStringUtilities::lengthWithoutWhitespace(texts.textStringForBinderDocument(item)))
        : 0;
}

quint64 PLMItemTextSummaries::paragraphCountForBinderDocument(
    const PLMItemTextQueriesPort& texts, const PLMBinderDocumentPointer& item)
{
    return plmitemtextsummaries::isCounted(item)
        ? quint64(JXStringAdditions::paragraphCount(texts.textStringForBinderDocument(item)))
        : 0;
}

QString PLMItemTextSummaries::textStringToolTipForBinderDocument(
    const PLMItemTextQueriesPort& texts, const PLMKeywordLookup& keywords, const PLMBinderDocumentPointer& item)
{
    QString tip = PLMItemTextSummaries::trimmedOfWhitespaceAndNewlines(texts.textStringForBinderDocument(item));
    // The cut follows the trimming, so leading blank lines use up none of the 100 places. A text
    // of exactly 100 UTF-16 units stays whole; one of 101 becomes 103 with the dots.
    if (tip.size() > plmitemtextsummaries::toolTipLength)
        tip = tip.left(plmitemtextsummaries::toolTipLength) + QStringLiteral("...");
    if (item && !item->keywords().isEmpty()) {
        tip += QStringLiteral(" (%1: %2)")
                   .arg(platform::localized("Keywords"),
                       item->keywordStringFromProjectKeywords_joinedByString(keywords, QStringLiteral(", ")));
    }
    return JXStringAdditions::drawingString(tip);
}

QString PLMItemTextSummaries::trimmedOfWhitespaceAndNewlines(const QString& text)
{
    // Both loops stop where the ends meet, so a blank text gives an empty string: for three spaces
    // start reaches 3 and end stays at 3.
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && platform::isWhitespaceOrNewline(text.at(start).unicode()))
        ++start;
    while (end > start && platform::isWhitespaceOrNewline(text.at(end - 1).unicode()))
        --end;
    return text.mid(start, end - start);
}
