/*
 * Finds the stretches of a text marked as changed and moves a text view's selection from one to
 * the next, in either direction, wrapping at the ends. Both the test for changes and the
 * navigation rest on changedRanges(), so they agree on what counts as a change.
 */
#include "app/window/PLMSnapshotChangeNavigation.h"

#include "framework/conversion/JXAttributedStringTextComparison.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributedString.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QList>

namespace plmsnapshotchangenavigation {

QList<platform::Range> changedRanges(const platform::AttributedString& text)
{
    QList<platform::Range> ranges;
    text.enumerateAttribute(JXChangedTextAttributeName, platform::Range(0, text.length()), {},
        [&ranges](const QVariant& value, platform::Range range, bool&) {
            // A run whose attribute is missing or converts to an empty string is not a change.
            if (value.isValid() && !value.toString().isEmpty())
                ranges << range;
        });
    return ranges;
}

} // namespace plmsnapshotchangenavigation

PLMSnapshotChangeNavigation::~PLMSnapshotChangeNavigation() = default;

bool PLMSnapshotChangeNavigationStandIn::snapshotComparisonTextContainsChanges(
    const platform::AttributedString& text) const
{
    return !plmsnapshotchangenavigation::changedRanges(text).isEmpty();
}

void PLMSnapshotChangeNavigationStandIn::navigateChangesInTextView_forward(platform::TextView& textView, bool forward)
{
    platform::TextStorage* storage = textView.textStorage();
    if (!storage)
        return;
    const QList<platform::Range> changes = plmsnapshotchangenavigation::changedRanges(*storage);
    if (changes.isEmpty())
        return;
    const platform::Range selection = textView.selectedRange();
    // The wrap-around target, kept when the loops find nothing beyond the selection. With changes
    // at 5 to 8 and 20 to 25 and the second selected, going forward finds none starting at 25 or
    // later and returns to 5 to 8.
    platform::Range target = forward ? changes.first() : changes.last();
    if (forward) {
        for (const platform::Range& change : changes) {
            if (change.location >= selection.max() && change != selection) {
                target = change;
                break;
            }
        }
    } else {
        // Walks from the last change back, so the first one that ends at or before the selection
        // is the nearest.
        for (auto it = changes.crbegin(); it != changes.crend(); ++it) {
            if (it->max() <= selection.location && *it != selection) {
                target = *it;
                break;
            }
        }
    }
    textView.setSelectedRange(target);
    textView.scrollRangeToVisible(target);
}
