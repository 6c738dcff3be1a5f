#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QStringList>

// The values of the project's UI state that every edition shares and that the project document copies
// into its display options, with the defaults of a new project (some from the preferences).
struct PLM_EXPORT PLMCrossPlatformUIStateValues {
    bool continuousSpellCheckingEnabled = false; // preference PLMEnableSpellCheckingByDefault
    bool grammarCheckingEnabled = false; // preference PLMEnableGrammarCheckingByDefault
    bool automaticQuoteSubstitutionEnabled = false; // preference PLMSmartQuotes
    bool automaticDashSubstitutionEnabled = false; // preference PLMSmartHyphens
    bool usesVerticalTextLayout = false; // preference PLMUsesVerticalTextLayout
    bool showsBinderSubdocumentsCount = false;
    bool showsInspectorFootnoteNumbering = false; // preference PLMNewProjectsShowInspectorFootnoteNumbering
    bool showsPromptBeforeUpdatingInspectorFootnoteNumbering
        = false; // preference PLMNewProjectsShowFootnoteNumberingPrompt
    bool useLabelsInBinder = false;
    bool useFullWidthLabelsInBinder = false;
    bool useLabelsInIcons = false;
    bool useLabelsInIndexCards = false;
    bool useLabelsInOutlinerRows = false;
    bool useLabelsInPlumeningsTitles = false;
    bool showsLabelIndicatorsInCorkboards = true;
    bool showsStatusStampsInCorkboards = false;
    bool showsKeywordColorsInCorkboards = false;
    bool corkboardsShowCardNumbers = false;
    bool corkboardsRestartCardNumbersAtSections = false;
    bool corkboardsSnapToGrid = false;
    bool corkboardsDrawBlankCardsAsGhosts = false;
    bool showsPlumeningsTitles = false;
    bool onlyShowsPlumeningsTitlesGroups = false;
    bool showsInvisibles = false;
    quint64 revisionMode = 0;
    QStringList binderExpandedDocumentIdentifiers;

    // The defaults, the preference-based ones read from the standard user defaults now.
    static PLMCrossPlatformUIStateValues defaultValues();
};

// The project's UI state shared by every edition ("Settings/ui-common.xml"), one per project document.
// This base keeps the values in memory only: loading applies the defaults and saving writes nothing. The
// store of the settings files overrides loading and saving.
class PLM_EXPORT PLMCrossPlatformUIStatesServices {
public:
    PLMCrossPlatformUIStatesServices();
    virtual ~PLMCrossPlatformUIStatesServices();

    // Reads the package's shared UI state; the defaults where the file says nothing.
    virtual void loadSettingsFromProjectAtPath_isNewProject(const QString& projectPath, bool isNewProject);
    virtual void saveSettingsInProjectAtPath(const QString& projectPath);
    void applyDefaultValues() { values = PLMCrossPlatformUIStateValues::defaultValues(); }

    PLMCrossPlatformUIStateValues values;
};
