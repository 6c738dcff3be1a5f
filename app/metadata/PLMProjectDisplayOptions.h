#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMCrossPlatformUIStatesPort.h"

#include <QString>
#include <QVariantMap>
#include <array>

class PLMMetadataProjectPort;
namespace platform {
class UserDefaults;
}

// User defaults of the display options.
inline const QString PLMEnableSpellCheckingByDefault = QStringLiteral("PLMEnableSpellCheckingByDefault");
inline const QString PLMEnableGrammarCheckingByDefault = QStringLiteral("PLMEnableGrammarCheckingByDefault");
inline const QString PLMSmartQuotes = QStringLiteral("PLMSmartQuotes");
inline const QString PLMSmartHyphens = QStringLiteral("PLMSmartHyphens");
inline const QString PLMUsesVerticalTextLayout = QStringLiteral("PLMUsesVerticalTextLayout");
inline const QString PLMNewProjectsShowInspectorFootnoteNumbering
    = QStringLiteral("PLMNewProjectsShowInspectorFootnoteNumbering");
inline const QString PLMNewProjectsShowFootnoteNumberingPrompt
    = QStringLiteral("PLMNewProjectsShowFootnoteNumberingPrompt");
inline const QString PLMUseHyphenation = QStringLiteral("PLMUseHyphenation");

// Keys of the metadata appearance dictionary that window layouts carry.
inline const QString PLMTintIconsAppearanceKey = QStringLiteral("PLMTintIcons");
inline const QString PLMShowLabelsInBinderAppearanceKey = QStringLiteral("PLMShowLabelsInBinder");
inline const QString PLMShowLabelsInCorkboardsAppearanceKey = QStringLiteral("PLMShowLabelsInCorkboards");
inline const QString PLMTintIndexCardsAppearanceKey = QStringLiteral("PLMTintIndexCards");
inline const QString PLMTintOutlinerRowsAppearanceKey = QStringLiteral("PLMTintOutlinerRows");
inline const QString PLMShowStatusStampsInCorkboardsAppearanceKey = QStringLiteral("PLMShowStatusStampsInCorkboards");
inline const QString PLMShowKeywordColorsInCorkboardsAppearanceKey = QStringLiteral("PLMShowKeywordColorsInCorkboards");

// How one display option is shown, kept and announced.
struct PLMDisplayOptionInfo {
    // The document's property ("showLabelsInIcons").
    const char* propertyName;
    // The UI state's property ("useLabelsInIcons") and where ui-common.xml keeps it.
    const char* uiStateProperty;
    const char* uiStateElement;
    // The user default a new project takes the flag from (empty: a fixed default).
    const char* newProjectDefaultKey;
    bool fixedDefault;
    // The user default the setter also writes, for the next new project (empty: none).
    const char* rememberedDefaultKey;
    // What the toggle posts (empty: nothing).
    const char* toggleNotification;
};

// The per-project display options: text checking, vertical layout, subdocument counts, footnote numbers, and
// where label colours, status stamps, keyword colours and card numbers show. One flag per option; every
// setter mirrors the flag into the cross-platform UI state, and a few also store it as the default of new
// projects. Setters post nothing and leave the change mark alone; the menu toggles post what the views
// need. Part of the project's metadata model; main thread only.
class PLM_EXPORT PLMProjectDisplayOptions {
public:
    explicit PLMProjectDisplayOptions(PLMMetadataProjectPort& document);
    ~PLMProjectDisplayOptions();
    PLMProjectDisplayOptions(const PLMProjectDisplayOptions&) = delete;
    PLMProjectDisplayOptions& operator=(const PLMProjectDisplayOptions&) = delete;

    static const PLMDisplayOptionInfo& displayOptionInfo(PLMDisplayOption option);
    // What the UI state holds before a project's file is read.
    static bool defaultValueForNewProject(PLMDisplayOption option, const platform::UserDefaults& defaults);

    bool displayOption(PLMDisplayOption option) const { return m_flags[size_t(option)]; }
    // Stores the flag, mirrors it into the UI state and, for the remembered options, the user defaults.
    void setDisplayOption(PLMDisplayOption option, bool value);
    // Flips the flag and posts the option's notification (the binder-label toggles as their own).
    void toggleDisplayOption(PLMDisplayOption option);

    // The flags as the UI state holds them: at creation (its defaults) and after the project was read. After
    // reading, the remembered options go through their setters, so that opening a project also updates the
    // defaults of new projects.
    void takeDisplayOptionsFromUIStates();
    void takeDisplayOptionsFromUIStatesAfterReading();

    bool isContinuousSpellCheckingEnabled() const { return displayOption(PLMDisplayOption::ContinuousSpellChecking); }
    void setContinuousSpellCheckingEnabled(bool v) { setDisplayOption(PLMDisplayOption::ContinuousSpellChecking, v); }
    void toggleContinuousSpellCheckingForDocument() { toggleDisplayOption(PLMDisplayOption::ContinuousSpellChecking); }
    bool isGrammarCheckingEnabled() const { return displayOption(PLMDisplayOption::GrammarChecking); }
    void setGrammarCheckingEnabled(bool v) { setDisplayOption(PLMDisplayOption::GrammarChecking, v); }
    void toggleGrammarCheckingForDocument() { toggleDisplayOption(PLMDisplayOption::GrammarChecking); }
    bool isAutomaticQuoteSubstitutionEnabled() const
    {
        return displayOption(PLMDisplayOption::AutomaticQuoteSubstitution);
    }
    void setAutomaticQuoteSubstitutionEnabled(bool v)
    {
        setDisplayOption(PLMDisplayOption::AutomaticQuoteSubstitution, v);
    }
    void toggleSmartQuotesForDocument() { toggleDisplayOption(PLMDisplayOption::AutomaticQuoteSubstitution); }
    bool isAutomaticDashSubstitutionEnabled() const
    {
        return displayOption(PLMDisplayOption::AutomaticDashSubstitution);
    }
    void setAutomaticDashSubstitutionEnabled(bool v)
    {
        setDisplayOption(PLMDisplayOption::AutomaticDashSubstitution, v);
    }
    void toggleSmartDashesForDocument() { toggleDisplayOption(PLMDisplayOption::AutomaticDashSubstitution); }
    bool usesVerticalTextLayout() const { return displayOption(PLMDisplayOption::UsesVerticalTextLayout); }
    void setUsesVerticalTextLayout(bool v) { setDisplayOption(PLMDisplayOption::UsesVerticalTextLayout, v); }
    void toggleUsesVerticalTextLayout() { toggleDisplayOption(PLMDisplayOption::UsesVerticalTextLayout); }
    bool showsBinderSubdocumentsCount() const { return displayOption(PLMDisplayOption::ShowsBinderSubdocumentsCount); }
    void setShowsBinderSubdocumentsCount(bool v)
    {
        setDisplayOption(PLMDisplayOption::ShowsBinderSubdocumentsCount, v);
    }
    void toggleShowsBinderSubdocumentsCount() { toggleDisplayOption(PLMDisplayOption::ShowsBinderSubdocumentsCount); }
    bool showsInspectorFootnoteNumbering() const
    {
        return displayOption(PLMDisplayOption::ShowsInspectorFootnoteNumbering);
    }
    void setShowsInspectorFootnoteNumbering(bool v)
    {
        setDisplayOption(PLMDisplayOption::ShowsInspectorFootnoteNumbering, v);
    }
    void toggleShowsInspectorFootnoteNumbering()
    {
        toggleDisplayOption(PLMDisplayOption::ShowsInspectorFootnoteNumbering);
    }
    bool showsPromptBeforeUpdatingInspectorFootnoteNumbering() const
    {
        return displayOption(PLMDisplayOption::ShowsPromptBeforeUpdatingInspectorFootnoteNumbering);
    }
    void setShowsPromptBeforeUpdatingInspectorFootnoteNumbering(bool v)
    {
        setDisplayOption(PLMDisplayOption::ShowsPromptBeforeUpdatingInspectorFootnoteNumbering, v);
    }
    void toggleShowsPromptBeforeUpdatingInspectorFootnoteNumbering()
    {
        toggleDisplayOption(PLMDisplayOption::ShowsPromptBeforeUpdatingInspectorFootnoteNumbering);
    }
    bool showLabelsInIcons() const { return displayOption(PLMDisplayOption::ShowLabelsInIcons); }
    void setShowLabelsInIcons(bool v) { setDisplayOption(PLMDisplayOption::ShowLabelsInIcons, v); }
    void toggleShowLabelsInIcons() { toggleDisplayOption(PLMDisplayOption::ShowLabelsInIcons); }
    bool showLabelsInBinder() const { return displayOption(PLMDisplayOption::ShowLabelsInBinder); }
    void setShowLabelsInBinder(bool v) { setDisplayOption(PLMDisplayOption::ShowLabelsInBinder, v); }
    void toggleShowLabelsInBinder() { toggleDisplayOption(PLMDisplayOption::ShowLabelsInBinder); }
    bool usesFullWidthBinderLabels() const { return displayOption(PLMDisplayOption::UsesFullWidthBinderLabels); }
    void setUsesFullWidthBinderLabels(bool v) { setDisplayOption(PLMDisplayOption::UsesFullWidthBinderLabels, v); }
    void toggleFullWidthBinderLabels() { toggleDisplayOption(PLMDisplayOption::UsesFullWidthBinderLabels); }
    bool showLabelColorsInPlumenings() const { return displayOption(PLMDisplayOption::ShowLabelColorsInPlumenings); }
    void setShowLabelColorsInPlumenings(bool v) { setDisplayOption(PLMDisplayOption::ShowLabelColorsInPlumenings, v); }
    void toggleShowLabelColorsInPlumenings() { toggleDisplayOption(PLMDisplayOption::ShowLabelColorsInPlumenings); }
    bool tintOutlinerRowsWithLabelColor() const
    {
        return displayOption(PLMDisplayOption::TintOutlinerRowsWithLabelColor);
    }
    void setTintOutlinerRowsWithLabelColor(bool v)
    {
        setDisplayOption(PLMDisplayOption::TintOutlinerRowsWithLabelColor, v);
    }
    void toggleTintOutlinerRowsWithLabelColor()
    {
        toggleDisplayOption(PLMDisplayOption::TintOutlinerRowsWithLabelColor);
    }
    bool tintIndexCardsWithLabelColor() const { return displayOption(PLMDisplayOption::TintIndexCardsWithLabelColor); }
    void setTintIndexCardsWithLabelColor(bool v)
    {
        setDisplayOption(PLMDisplayOption::TintIndexCardsWithLabelColor, v);
    }
    void toggleTintIndexCardsWithLabelColor() { toggleDisplayOption(PLMDisplayOption::TintIndexCardsWithLabelColor); }
    bool showLabelsInCorkboards() const { return displayOption(PLMDisplayOption::ShowLabelsInCorkboards); }
    void setShowLabelsInCorkboards(bool v) { setDisplayOption(PLMDisplayOption::ShowLabelsInCorkboards, v); }
    void toggleShowLabelsInCorkboards() { toggleDisplayOption(PLMDisplayOption::ShowLabelsInCorkboards); }
    bool showStatusStampsInCorkboards() const { return displayOption(PLMDisplayOption::ShowStatusStampsInCorkboards); }
    void setShowStatusStampsInCorkboards(bool v)
    {
        setDisplayOption(PLMDisplayOption::ShowStatusStampsInCorkboards, v);
    }
    void toggleShowStatusStampsInCorkboards() { toggleDisplayOption(PLMDisplayOption::ShowStatusStampsInCorkboards); }
    bool showKeywordColorsInCorkboards() const
    {
        return displayOption(PLMDisplayOption::ShowKeywordColorsInCorkboards);
    }
    void setShowKeywordColorsInCorkboards(bool v)
    {
        setDisplayOption(PLMDisplayOption::ShowKeywordColorsInCorkboards, v);
    }
    void toggleShowKeywordColorsInCorkboards() { toggleDisplayOption(PLMDisplayOption::ShowKeywordColorsInCorkboards); }
    bool showCardNumbersInCorkboards() const { return displayOption(PLMDisplayOption::ShowCardNumbersInCorkboards); }
    void setShowCardNumbersInCorkboards(bool v) { setDisplayOption(PLMDisplayOption::ShowCardNumbersInCorkboards, v); }
    void toggleShowCardNumbersInCorkboards() { toggleDisplayOption(PLMDisplayOption::ShowCardNumbersInCorkboards); }
    bool corkboardCardNumbersRestartAtSections() const
    {
        return displayOption(PLMDisplayOption::CorkboardCardNumbersRestartAtSections);
    }
    void setCorkboardCardNumbersRestartAtSections(bool v)
    {
        setDisplayOption(PLMDisplayOption::CorkboardCardNumbersRestartAtSections, v);
    }
    void toggleCorkboardCardNumbersRestartAtSections()
    {
        toggleDisplayOption(PLMDisplayOption::CorkboardCardNumbersRestartAtSections);
    }
    bool corkboardSnapsToGrid() const { return displayOption(PLMDisplayOption::CorkboardSnapsToGrid); }
    void setCorkboardSnapsToGrid(bool v) { setDisplayOption(PLMDisplayOption::CorkboardSnapsToGrid, v); }
    void toggleCorkboardSnapsToGrid() { toggleDisplayOption(PLMDisplayOption::CorkboardSnapsToGrid); }
    bool corkboardDrawsBlankCardsAsGhosts() const
    {
        return displayOption(PLMDisplayOption::CorkboardDrawsBlankCardsAsGhosts);
    }
    void setCorkboardDrawsBlankCardsAsGhosts(bool v)
    {
        setDisplayOption(PLMDisplayOption::CorkboardDrawsBlankCardsAsGhosts, v);
    }
    void toggleCorkboardDrawsBlankCardsAsGhosts()
    {
        toggleDisplayOption(PLMDisplayOption::CorkboardDrawsBlankCardsAsGhosts);
    }

    // 0.9 while the preference PLMUseHyphenation is on, else 0; followed while the options live.
    double hyphenationFactor() const { return m_hyphenationFactor; }
    void setHyphenationFactor(double factor) { m_hyphenationFactor = factor; }

    // The seven label, status and keyword flags that window layouts carry.
    QVariantMap metaDataAppearanceOptions() const;
    // Sets the seven flags (a missing key is NO) and posts the icon, label and corkboard notifications;
    // an empty dictionary changes nothing.
    void loadMetaDataAppearanceOptions(const QVariantMap& options);

private:
    void post(const QString& name, const QVariantMap& userInfo = {});

    PLMMetadataProjectPort& m_document;
    std::array<bool, PLMDisplayOptionCount> m_flags {};
    double m_hyphenationFactor = 0;
};
