// Title case in compiled text: the title marks keep the text they cover before its case changes, and title
// parts take the case their section layout asks for.
#include "app/compile/PLMCompilationTextMethods.h"

#include "app/compile/PLMCompileAttributeNames.h"
#include "framework/foundation/JXAttributedStringUtilities.h"
#include "platform/text/MutableAttributedString.h"

#include <QList>
#include <optional>
#include <utility>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

// Replaces the value of each mark with the characters it covers. This has to run while the text
// still has its first spelling, since afterwards the changed case would be stored.
void PLMCompilationTextMethods::updateTitleAttributesToIncludeTextBeforeCaseChange(MutableAttributedString& text)
{
    text.beginEditing();
    for (const QString& mark : {PLMTitlePrefix, PLMTitle, PLMTitleSuffix}) {
        QList<Range> runs;
        text.enumerateAttribute(mark, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            // Stretches without the mark are reported with an invalid value and left out, so they
            // do not gain one.
            if (value.isValid())
                runs.append(run);
        });
        for (const Range& run : std::as_const(runs))
            text.addAttribute(mark, text.string().mid(run.location, run.length), run);
    }
    text.endEditing();
}

void PLMCompilationTextMethods::updateCaseForTitlesFromTemporaryCaseAttributesUsingHTMLSmallCaps_forHTML5Conversion(
    MutableAttributedString& text, bool htmlSmallCaps, bool forHTML5)
{
    QList<std::pair<Range, qint64>> runs;
    text.enumerateAttribute(
        PLMTitleComponentCase, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            // A missing attribute also reads as 0, so unmarked text and an explicit 0 are both
            // left alone.
            if (value.toLongLong() != 0)
                runs.append({run, value.toLongLong()});
        });
    if (runs.isEmpty())
        return;
    // The changed copy of each run (none where the run is only marked).
    const auto changed = [&](Range run, qint64 textCase) -> std::optional<AttributedString> {
        const AttributedString piece = text.attributedSubstring(run);
        // The codes are 1 for upper case, 2 for small caps and 3 for lower case; any other value
        // leaves the run as it is.
        switch (textCase) {
        case 1:
            return JXAttributedStringUtilities::uppercaseAttributedString(piece);
        case 3:
            return JXAttributedStringUtilities::lowercaseAttributedString(piece);
        case 2:
            // For HTML5 small caps are an attribute on the unchanged letters, so there is no
            // replacement and the run is copied with its surroundings.
            if (forHTML5)
                return std::nullopt;
            if (htmlSmallCaps)
                return JXAttributedStringUtilities::
                    smallCapsAttributedStringWithLowercaseScale_allowsTypographicalSmallCaps(piece, 0.6, false);
            return JXAttributedStringUtilities::smallCapsAttributedStringAllowingTypographicalSmallCaps(piece, false);
        default:
            return std::nullopt;
        }
    };
    text.beginEditing();
    // Set before the rebuild, so that the pieces copied from text carry the mark with them.
    if (forHTML5)
        for (const auto& [run, textCase] : std::as_const(runs))
            if (textCase == 2)
                text.addAttribute(PLMCompileSmallCapsAttributeName, true, run);
    // A compiled text holds a title per item: the text is rebuilt once rather than moved after every title.
    MutableAttributedString rebuilt;
    // The end of the part of the old text already taken over. Runs 5 to 10 and 20 to 25 give 0 to
    // 5, changed, 10 to 20, changed, then the rest. All ranges refer to the old text, so a
    // replacement may differ in length.
    qsizetype copied = 0;
    bool any = false;
    for (const auto& [run, textCase] : std::as_const(runs)) {
        const std::optional<AttributedString> replacement = changed(run, textCase);
        if (!replacement)
            continue;
        any = true;
        if (run.location > copied)
            rebuilt.append(text.attributedSubstring(Range(copied, run.location - copied)));
        rebuilt.append(*replacement);
        copied = run.max();
    }
    // When no run was replaced, rebuilt is empty and must not be put in place of the text.
    if (any) {
        if (copied < text.length())
            rebuilt.append(text.attributedSubstring(Range(copied, text.length() - copied)));
        text.setAttributedString(rebuilt);
    }
    text.endEditing();
}
