// The item text queries' synopses made from a text (the items' targets in one unit:
// app/binder/PLMItemTargetTotals.cpp).

#include "app/ports/PLMItemTextQueriesPort.h"

#include "framework/foundation/JXAttributedStringUtilities.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/JXStringPlainTextSyncing.h"

namespace {

constexpr qsizetype synopsisTruncationLength = 500;

QString collapsedSpacesAndTabs(QString text)
{
    // Tabs turn into spaces first so that a tab beside a space forms a pair for the next
    // replacement: "a", tab, space, "b" ends as "a b".
    text.replace(u'\t', u' ');
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
    return text;
}

} // namespace

// --- Synopses ------------------------------------------------------------------------------------------------

QString PLMItemTextQueriesPort::synopsisFromString_truncate(const QString& string, bool truncate)
{
    QString synopsis = collapsedSpacesAndTabs(JXStringPlainTextSyncing::stringByRemovingExtraNewlines(string));
    // The length is measured after the clean-up, in UTF-16 units, and the dots come on top of the
    // limit: 500 units stay whole, 501 become 503.
    if (truncate && synopsis.size() > synopsisTruncationLength)
        synopsis = synopsis.left(synopsisTruncationLength) + QStringLiteral("...");
    return JXStringAdditions::drawingString(synopsis);
}

QString PLMItemTextQueriesPort::synopsisByTruncatingAttributedString(
    const std::optional<platform::AttributedString>& text)
{
    // A missing text gives a null string, while a present but empty one still goes through the
    // steps below.
    if (!text)
        return QString();
    return synopsisFromString_truncate(
        JXAttributedStringUtilities::stringWithAttachmentsRepresentedByString(*text, QString()), true);
}
