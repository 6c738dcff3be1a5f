#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/Range.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

// The UI state of one editor pane that every edition shares (the main and the supporting editor each have
// one in the project's cross-platform UI state): bars, outliner and corkboard options, what the pane
// showed and how, its selection, lock and history.
struct PLM_EXPORT PLMEditorUIStates {
    bool headerBarVisible = true;
    bool footerBarVisible = true;

    bool outlinerShowsTitlesOnly = false;
    bool outlinerHidesIcons = false;
    bool outlinerShowsNumbers = false;
    bool outlinerShowsKeywordsAsColorChips = false;
    bool outlinerUsesFixedRowHeights = false;
    QStringList outlinerOrderedColumnIdentifiers;
    QStringList outlinerExpandedDocumentIdentifiers;

    bool corkboardLabelThreadsUseColumns = false;
    bool corkboardMultipleFolderSelectionArrangedByLabel = false;
    quint64 corkboardMultipleSectionsArrangement = 0;

    QStringList selectedDocumentIdentifiers;
    QList<platform::Range> selectedTextRanges;
    QStringList currentBinderDocumentIdentifiers;
    // View modes: 0 single document, 1 Plumenings, 2 corkboard, 3 outliner.
    quint64 groupViewMode = 2;
    quint64 currentViewMode = 0;
    bool lockedInPlace = false;
    // Entries as the pane's history holds them (dictionaries).
    QVariantList navigationHistory;
    quint64 selectionAffectsMode = 0;
};
