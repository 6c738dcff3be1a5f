#pragma once

// What the project's display options (app/metadata) ask of the project's cross-platform UI state, the object
// that writes "Settings/ui-common.xml" (PLMCrossPlatformUIStates, app/document): each flag stored in memory
// without side effects, and read back. Before a file is read it answers the defaults of a new project
// (PLMProjectDisplayOptions::defaultValueForNewProject). The metadata tests use a fake.

#include "app/PlumenerExport.h"

#include <QString>

// The per-project display flags, in the order of the project's display options.
enum class PLMDisplayOption {
    ContinuousSpellChecking,
    GrammarChecking,
    AutomaticQuoteSubstitution,
    AutomaticDashSubstitution,
    UsesVerticalTextLayout,
    ShowsBinderSubdocumentsCount,
    ShowsInspectorFootnoteNumbering,
    ShowsPromptBeforeUpdatingInspectorFootnoteNumbering,
    ShowLabelsInIcons,
    ShowLabelsInBinder,
    UsesFullWidthBinderLabels,
    ShowLabelColorsInPlumenings,
    TintOutlinerRowsWithLabelColor,
    TintIndexCardsWithLabelColor,
    ShowLabelsInCorkboards,
    ShowStatusStampsInCorkboards,
    ShowKeywordColorsInCorkboards,
    ShowCardNumbersInCorkboards,
    CorkboardCardNumbersRestartAtSections,
    CorkboardSnapsToGrid,
    CorkboardDrawsBlankCardsAsGhosts,
};
inline constexpr int PLMDisplayOptionCount = 21;

class PLM_EXPORT PLMCrossPlatformUIStatesPort {
public:
    virtual ~PLMCrossPlatformUIStatesPort();
    virtual bool displayOption(PLMDisplayOption option) const = 0;
    virtual void setDisplayOption(PLMDisplayOption option, bool value) = 0;
};
