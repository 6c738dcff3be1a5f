#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Where a docked copyholder goes and what it remembers, apart from the views. Position codes: -1 not docked,
// 0 top, 1 bottom (a split with stacked panes), 2 left, 3 right (panes side by side). Window split types:
// 0 one editor, 1 editors stacked, 2 editors side by side; the copyholder split runs across the editor split.
namespace PLMCopyholderPlacement {

// Whether the copyholder's split sets its panes side by side for the window's split type (with one editor,
// unless the editor prefers a stacked split).
PLM_EXPORT bool usesSideBySideSplit(quint64 windowSplitType, bool prefersStackedSplit);
// The position applied on docking: the saved side-by-side position, anything below 2 read as right; or the
// saved stacked position, 2 and 3 read as bottom.
PLM_EXPORT qint64 resolvedPosition(bool sideBySide, qint64 savedSideBySide, qint64 savedStacked);
// The position codes the header menu offers, in menu order.
PLM_EXPORT QList<qint64> offeredPositions(quint64 windowSplitType, bool sideBySide);
PLM_EXPORT bool positionWantsSideBySide(qint64 position);
// Whether the copyholder goes in the split's first pane for that position.
PLM_EXPORT bool positionIsFirstPane(qint64 position);
// The least thickness of either pane in points: the window keeps each of its editors to the same (its split
// controller's side-by-side and stacked editor minimums), so that a copyholder pane is never smaller.
inline constexpr int sideBySideMinimumPaneThickness = 315;
inline constexpr int stackedMinimumPaneThickness = 96;
PLM_EXPORT int minimumPaneThickness(bool sideBySide);

// The recent-items list after showing the item: at the front, once, at most 21 entries.
inline constexpr qsizetype maximumRecentItems = 21;
PLM_EXPORT QStringList recentsAfterShowing(const QStringList& recents, const QString& uuid);

// The header bar's tool tip for a text item from its live counts (none for a count not shown).
PLM_EXPORT QString countsToolTip(std::optional<quint64> words, std::optional<quint64> characters);

} // namespace PLMCopyholderPlacement
