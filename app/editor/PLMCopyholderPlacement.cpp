/*
 * Pure placement decisions with no state of their own. The window's split type gives the
 * copyholder's split direction, the direction picks the saved position and the menu's choices, and
 * a chosen position is read back into a direction and a pane. The numbering carries this: 0 and 1
 * are stacked, 2 and 3 side by side, and the even code of each pair is the first pane.
 */
#include "app/editor/PLMCopyholderPlacement.h"

#include "platform/foundation/Localized.h"

#include "app/texteditor/PLMTextEditorController.h"
#include "platform/foundation/NumberFormatter.h"

namespace PLMCopyholderPlacement {

bool usesSideBySideSplit(quint64 windowSplitType, bool prefersStackedSplit)
{
    // The preference counts only when the type is neither 1 nor 2.
    if (windowSplitType == 2)
        return false;
    if (windowSplitType == 1)
        return true;
    return !prefersStackedSplit;
}

qint64 resolvedPosition(bool sideBySide, qint64 savedSideBySide, qint64 savedStacked)
{
    // The fallback stays within the direction asked for: a saved -1 gives 3 side by side and 1
    // stacked.
    if (sideBySide)
        return savedSideBySide < 2 || savedSideBySide > 3 ? 3 : savedSideBySide;
    return savedStacked == 0 ? 0 : 1;
}

QList<qint64> offeredPositions(quint64 windowSplitType, bool sideBySide)
{
    QList<qint64> positions;
    // One editor offers 2, 3, 0, 1.
    if (sideBySide || windowSplitType == 0)
        positions << 2 << 3;
    if (!sideBySide || windowSplitType == 0)
        positions << 0 << 1;
    return positions;
}

bool positionWantsSideBySide(qint64 position)
{
    return position >= 2;
}

bool positionIsFirstPane(qint64 position)
{
    return position == 0 || position == 2;
}

int minimumPaneThickness(bool sideBySide)
{
    return sideBySide ? sideBySideMinimumPaneThickness : stackedMinimumPaneThickness;
}

QStringList recentsAfterShowing(const QStringList& recents, const QString& uuid)
{
    if (uuid.isEmpty())
        return recents;
    QStringList updated = recents;
    // Removing before prepending keeps the entry single.
    updated.removeAll(uuid);
    updated.prepend(uuid);
    while (updated.size() > maximumRecentItems)
        updated.removeLast();
    return updated;
}

QString countsToolTip(std::optional<quint64> words, std::optional<quint64> characters)
{
    const platform::NumberFormatter& formatter = PLMTextEditorController::statisticsNumberFormatter();
    QStringList parts;
    // A missing count adds no part; zero is shown, in the plural.
    if (words) {
        const QString format = *words == 1 ? platform::localized("%@ word") : platform::localized("%@ words");
        parts << QString(format).replace(QStringLiteral("%@"), formatter.stringFromNumber(qint64(*words)));
    }
    if (characters) {
        const QString format = *characters == 1 ? platform::localized("%@ char") : platform::localized("%@ chars");
        parts << QString(format).replace(QStringLiteral("%@"), formatter.stringFromNumber(qint64(*characters)));
    }
    return parts.join(QStringLiteral("    "));
}

} // namespace PLMCopyholderPlacement
