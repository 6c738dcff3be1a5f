// The comparison operations every snapshot view shares: the project's granularity, the marked text and the
// stepping from change to change.
#include "app/snapshots/PLMSnapshotsViewController.h"

#include "app/itemviews/PLMQuickReferenceViewController.h"
#include "app/ports/PLMSnapshotChangeNavigation.h"
#include "app/preferences/PLMPreferences.h"
#include "framework/conversion/JXAttributedStringTextComparison.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributedString.h"
#include "platform/text/TextStorage.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace plmsnapshotcomparison {

// Serves both as the default and as the mask for stored values, so a new granularity has to be
// added here before it can be read back.
constexpr quint64 allGranularities = JXDiffTypeParagraphs | JXDiffTypeClauses | JXDiffTypeWords;

// The key holds the file name without its folder: "/a/Novel.x" and "/b/Novel.x" share one setting,
// which survives moving the project but not renaming it.
QString diffTypeKey(const QString& projectPath)
{
    return QStringLiteral("%1.snapshotsDiffType").arg(QFileInfo(projectPath).fileName());
}

// The project windows' change commands step through compared snapshots with the shared operations.
class Navigation : public PLMSnapshotChangeNavigation {
public:
    bool snapshotComparisonTextContainsChanges(const platform::AttributedString& text) const override
    {
        return PLMSnapshotsViewController::snapshotComparisonTextContainsChanges(text);
    }
    void navigateChangesInTextView_forward(platform::TextView& textView, bool forward) override
    {
        PLMSnapshotsViewController::navigateChangesInTextView_forward(textView, forward);
    }
};

} // namespace plmsnapshotcomparison

quint64 PLMSnapshotsViewController::diffTypeForProjectPath(const QString& projectPath)
{
    const qint64 stored
        = platform::UserDefaults::standard().integerForKey(plmsnapshotcomparison::diffTypeKey(projectPath));
    // Only the three granularity bits mean anything; nothing of them reads as the default.
    const quint64 type = quint64(stored) & plmsnapshotcomparison::allGranularities;
    // Bits outside the mask are dropped: a stored 12 reads as 4, while 8 leaves nothing and reads
    // as 7. Negative numbers are ruled out by their sign, since -2 under the mask would otherwise
    // pass for 6.
    return stored <= 0 || type == 0 ? plmsnapshotcomparison::allGranularities : type;
}

// The value is stored unmasked; diffTypeForProjectPath does the filtering, so a saved 0 reads back
// as all granularities.
void PLMSnapshotsViewController::saveDiffType_forProjectPath(quint64 type, const QString& projectPath)
{
    platform::UserDefaults::standard().setInteger(plmsnapshotcomparison::diffTypeKey(projectPath), qint64(type));
}

std::optional<platform::MutableAttributedString>
PLMSnapshotsViewController::comparisonOfText_withOlderText_diffType_error(const platform::AttributedString& newer,
    const platform::AttributedString& older, quint64 type, platform::Error* error)
{
    // The order of the two texts decides what counts as inserted and what as removed. The colours
    // are fetched from the preferences for each comparison.
    return JXAttributedStringDiffExtensions::attributedStringShowingDifferencesFrom_type_diffAttributes_error(
        newer, older, type, PLMPreferences::defaultSnapshotComparisonTextColors(), error);
}

bool PLMSnapshotsViewController::snapshotComparisonTextContainsChanges(const platform::AttributedString& text)
{
    // Starting from NotFound makes the search begin at the first character, so one marked run
    // anywhere is enough.
    return !snapshotComparisonRangeForText_startRange_forward(text, platform::Range::notFound(), true).isNotFound();
}

// The search goes from attribute run to attribute run instead of character by character. An empty
// text never enters either loop and gives NotFound.
platform::Range PLMSnapshotsViewController::snapshotComparisonRangeForText_startRange_forward(
    const platform::AttributedString& text, platform::Range startRange, bool forward)
{
    const qsizetype length = text.length();
    const platform::Range whole(0, length);
    // A run whose attribute is present but empty counts as unchanged, just like one without the
    // attribute.
    const auto changed = [](const QVariant& value) { return value.isValid() && !value.toString().isEmpty(); };
    if (forward) {
        // The search starts just past the given range, so a selected change is not found again: a
        // selection at 10 of length 5 continues at 15.
        qsizetype position = startRange.isNotFound() ? 0 : startRange.location + startRange.length;
        while (position >= 0 && position < length) {
            platform::Range run;
            const QVariant value = text.attribute(JXChangedTextAttributeName, position, &run, whole);
            if (changed(value))
                return run;
            // Moves on by at least one character even if the reported run is empty, so that the
            // loop ends.
            position = std::max(run.location + run.length, position + 1);
        }
    } else {
        // A range that starts at 0 gives -1, which skips the loop and reports that nothing lies
        // before it.
        qsizetype position = startRange.isNotFound() ? length - 1 : startRange.location - 1;
        while (position >= 0 && position < length) {
            platform::Range run;
            const QVariant value = text.attribute(JXChangedTextAttributeName, position, &run, whole);
            if (changed(value))
                return run;
            // Steps to the character before the run, and back by at least one so that the loop
            // ends.
            position = std::min(run.location - 1, position - 1);
        }
    }
    return platform::Range::notFound();
}

void PLMSnapshotsViewController::navigateChangesInTextView_forward(platform::TextView& textView, bool forward)
{
    const platform::TextStorage* storage = textView.textStorage();
    if (!storage)
        return;
    // The selection is the only record of the current change: each call selects the run it finds,
    // and the next call goes on from there.
    platform::Range found
        = snapshotComparisonRangeForText_startRange_forward(*storage, textView.selectedRange(), forward);
    // Past the last change going forward, or before the first going back: round to the other end.
    if (found.isNotFound())
        found = snapshotComparisonRangeForText_startRange_forward(*storage, platform::Range::notFound(), forward);
    // Both searches failed, so the text has no marked run; the selection and the scroll position
    // stay as they are.
    if (found.isNotFound())
        return;
    textView.setSelectedRange(found);
    textView.scrollRangeToVisible(found);
}

bool PLMSnapshotsViewController::temporaryFolderIsAvailable()
{
    // Really creates a folder to find out; the temporary object removes it again at the end of the
    // statement.
    return QTemporaryDir().isValid();
}

void PLMSnapshotsViewController::install()
{
    // Each request gets a new Navigation, which holds no state and only forwards to the static
    // operations.
    setSnapshotChangeNavigationMaker([] { return std::make_unique<plmsnapshotcomparison::Navigation>(); });
    PLMQuickReferenceViewController::setProjectSnapshotComparer(
        [](const QString& projectPath, const platform::AttributedString& current,
            const platform::AttributedString& snapshot) -> std::optional<platform::AttributedString> {
            // The granularity is read at the time of each comparison, so a saved change applies
            // from the next one without another install. With no error object passed, a failure
            // shows only as an empty result.
            const auto marked = comparisonOfText_withOlderText_diffType_error(
                current, snapshot, diffTypeForProjectPath(projectPath), nullptr);
            if (!marked)
                return std::nullopt;
            return platform::AttributedString(*marked);
        });
}
