/*
 * Keeps one bool per display option and drives them all from two tables: infos, indexed by the
 * option's enum value, and appearanceKeys, which names the flags that window layouts carry. A
 * toggle goes through setDisplayOption, which writes m_flags, then the UI state, then a user
 * default if the table names one; the notification is posted after that. The flags start out false
 * and get real values when they are read from the UI state. The hyphenation factor stands apart:
 * it follows a user default through an observer that lives as long as the object.
 */
#include "app/metadata/PLMProjectDisplayOptions.h"
#include "framework/foundation/JXPreferenceObservation.h"

#include "app/metadata/PLMMetadataNotifications.h"
#include "app/ports/PLMMetadataProjectPort.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

namespace displayoptions {

// In the order of PLMDisplayOption.
const std::array<PLMDisplayOptionInfo, PLMDisplayOptionCount> infos = {{
    {"continuousSpellCheckingEnabled", "continuousSpellCheckingEnabled", "Text/TextChecking/Spelling",
        "PLMEnableSpellCheckingByDefault", false, "PLMEnableSpellCheckingByDefault", ""},
    {"grammarCheckingEnabled", "grammarCheckingEnabled", "Text/TextChecking/Grammar",
        "PLMEnableGrammarCheckingByDefault", false, "PLMEnableGrammarCheckingByDefault", ""},
    {"automaticQuoteSubstitutionEnabled", "automaticQuoteSubstitutionEnabled", "Text/TextChecking/SmartQuotes",
        "PLMSmartQuotes", false, "", ""},
    {"automaticDashSubstitutionEnabled", "automaticDashSubstitutionEnabled", "Text/TextChecking/SmartDashes",
        "PLMSmartHyphens", false, "", ""},
    {"usesVerticalTextLayout", "usesVerticalTextLayout", "Text/UseVerticalLayout", "PLMUsesVerticalTextLayout", false,
        "PLMUsesVerticalTextLayout", ""},
    {"showsBinderSubdocumentsCount", "showsBinderSubdocumentsCount", "Binder/SubdocumentCounts", "", false, "", ""},
    {"showsInspectorFootnoteNumbering", "showsInspectorFootnoteNumbering", "Inspector/FootnoteNumbers",
        "PLMNewProjectsShowInspectorFootnoteNumbering", false, "PLMNewProjectsShowInspectorFootnoteNumbering", ""},
    {"showsPromptBeforeUpdatingInspectorFootnoteNumbering", "showsPromptBeforeUpdatingInspectorFootnoteNumbering",
        "Inspector/FootnoteNumbers@Prompt", "PLMNewProjectsShowFootnoteNumberingPrompt", false,
        "PLMNewProjectsShowFootnoteNumberingPrompt", ""},
    {"showLabelsInIcons", "useLabelsInIcons", "Labels/Icons", "", false, "",
        "PLMBinderIconSettingsDidChangeNotification"},
    {"showLabelsInBinder", "useLabelsInBinder", "Labels/Binder", "", false, "",
        "PLMBinderDocumentsLabelOrStatusDidChangeNotification"},
    {"usesFullWidthBinderLabels", "useFullWidthLabelsInBinder", "Labels/Binder@FullWidth", "", false, "",
        "PLMBinderDocumentsLabelOrStatusDidChangeNotification"},
    {"showLabelColorsInPlumenings", "useLabelsInPlumeningsTitles", "Labels/PlumeningsTitles", "", false, "",
        "PLMBinderDocumentsLabelOrStatusDidChangeNotification"},
    {"tintOutlinerRowsWithLabelColor", "useLabelsInOutlinerRows", "Labels/OutlinerRows", "", false, "",
        "PLMBinderDocumentsLabelOrStatusDidChangeNotification"},
    {"tintIndexCardsWithLabelColor", "useLabelsInIndexCards", "Labels/IndexCards", "", false, "",
        "PLMCorkboardSettingsDidChangeNotification"},
    {"showLabelsInCorkboards", "showsLabelIndicatorsInCorkboards", "Corkboards/LabelIndicators", "", true, "",
        "PLMCorkboardSettingsDidChangeNotification"},
    {"showStatusStampsInCorkboards", "showsStatusStampsInCorkboards", "Corkboards/Stamps", "", false, "",
        "PLMCorkboardSettingsDidChangeNotification"},
    {"showKeywordColorsInCorkboards", "showsKeywordColorsInCorkboards", "Corkboards/Keywords", "", false, "",
        "PLMCorkboardSettingsDidChangeNotification"},
    {"showCardNumbersInCorkboards", "corkboardsShowCardNumbers", "Corkboards/Numbers", "", false, "",
        "PLMCorkboardSettingsDidChangeNotification"},
    {"corkboardCardNumbersRestartAtSections", "corkboardsRestartCardNumbersAtSections", "Corkboards/Numbers@Restart",
        "", false, "", "PLMCorkboardSettingsDidChangeNotification"},
    {"corkboardSnapsToGrid", "corkboardsSnapToGrid", "Corkboards/SnapToGrid", "", false, "",
        "PLMCorkboardSettingsDidChangeNotification"},
    {"corkboardDrawsBlankCardsAsGhosts", "corkboardsDrawBlankCardsAsGhosts", "Corkboards/BlankCardsAsGhosts", "", false,
        "", "PLMCorkboardSettingsDidChangeNotification"},
}};

// The metadata appearance dictionary, in the order it is loaded.
const std::array<std::pair<const QString*, PLMDisplayOption>, 7> appearanceKeys = {{
    {&PLMTintIconsAppearanceKey, PLMDisplayOption::ShowLabelsInIcons},
    {&PLMShowLabelsInBinderAppearanceKey, PLMDisplayOption::ShowLabelsInBinder},
    {&PLMShowLabelsInCorkboardsAppearanceKey, PLMDisplayOption::ShowLabelsInCorkboards},
    {&PLMTintIndexCardsAppearanceKey, PLMDisplayOption::TintIndexCardsWithLabelColor},
    {&PLMTintOutlinerRowsAppearanceKey, PLMDisplayOption::TintOutlinerRowsWithLabelColor},
    {&PLMShowStatusStampsInCorkboardsAppearanceKey, PLMDisplayOption::ShowStatusStampsInCorkboards},
    {&PLMShowKeywordColorsInCorkboardsAppearanceKey, PLMDisplayOption::ShowKeywordColorsInCorkboards},
}};

// Shared by the constructor and the preference observer, so that both derive the factor in the
// same way; the observer's comparison relies on that.
double hyphenationFactorFromDefaults()
{
    return platform::UserDefaults::standard().boolForKey(PLMUseHyphenation) ? 0.9 : 0.0;
}

} // namespace displayoptions

// Sets the factor before registering the observer, so that the first change notice has a value to
// compare with. The flags are not filled here; until takeDisplayOptionsFromUIStates runs, each
// option reads as false.
PLMProjectDisplayOptions::PLMProjectDisplayOptions(PLMMetadataProjectPort& document)
    : m_document(document)
    , m_hyphenationFactor(displayoptions::hyphenationFactorFromDefaults())
{
    JXPreferenceObservation::registerObserver_forPreferenceKeys(this, {PLMUseHyphenation}, [this](const QString&) {
        const double factor = displayoptions::hyphenationFactorFromDefaults();
        // Unless setHyphenationFactor was given another number, both sides are 0.9 or 0.0, so an
        // exact comparison of doubles is enough. Switching the preference off compares 0.0 with
        // 0.9 and goes on; a notice that leaves it on compares 0.9 with 0.9 and stops, sparing the
        // editors a new layout.
        if (factor == m_hyphenationFactor)
            return;
        // Stored before the post, so that a receiver asking for hyphenationFactor gets the new
        // value.
        setHyphenationFactor(factor);
        // The text editors lay their texts out again with the new factor.
        post(QStringLiteral("PLMDocumentTextDisplayOptionsDidChangeNotification"),
            {{QStringLiteral("Key"), QStringLiteral("hyphenationFactor")}});
    });
}

PLMProjectDisplayOptions::~PLMProjectDisplayOptions()
{
    // The registered lambda captures this, so the registration has to end with the object. The key
    // list is the same as in the constructor.
    JXPreferenceObservation::removeObserver_forPreferenceKeys(this, {PLMUseHyphenation});
}

const PLMDisplayOptionInfo& PLMProjectDisplayOptions::displayOptionInfo(PLMDisplayOption option)
{
    // The enum value is the row number, so a new option needs its row at the same position in
    // infos; a misplaced row would give one option the names, defaults and notification of
    // another. The index is not range-checked.
    return displayoptions::infos[size_t(option)];
}

bool PLMProjectDisplayOptions::defaultValueForNewProject(
    PLMDisplayOption option, const platform::UserDefaults& defaults)
{
    const PLMDisplayOptionInfo& info = displayOptionInfo(option);
    // The table marks "no key" with an empty string, not a null pointer, so the first character
    // decides. Every row must therefore hold a real string.
    if (*info.newProjectDefaultKey)
        return defaults.boolForKey(QString::fromLatin1(info.newProjectDefaultKey));
    // Reached by the options without a user default, such as the binder subdocument counts. Of the
    // fixed defaults only the one for labels in corkboards is true.
    return info.fixedDefault;
}

void PLMProjectDisplayOptions::setDisplayOption(PLMDisplayOption option, bool value)
{
    m_flags[size_t(option)] = value;
    // The flag is already stored, so without a UI state manager the option still works in memory
    // and only the mirroring is left out.
    if (PLMCrossPlatformUIStatesPort* states = m_document.uiStatesCrossPlatformManager())
        states->setDisplayOption(option, value);
    // Remembered options write the same key that defaultValueForNewProject reads, which is how the
    // last choice carries over to the next new project. Smart quotes and dashes read a default but
    // have no remembered key, so setting them leaves that default alone.
    if (const char* key = displayOptionInfo(option).rememberedDefaultKey; *key)
        platform::UserDefaults::standard().setBool(QString::fromLatin1(key), value);
}

void PLMProjectDisplayOptions::toggleDisplayOption(PLMDisplayOption option)
{
    setDisplayOption(option, !displayOption(option));
    switch (option) {
    case PLMDisplayOption::ShowLabelsInBinder:
        // The extra key is sent only while full-width labels are on, because then showing or
        // hiding the labels changes the full-width display as well.
        post(PLMBinderDocumentsLabelOrStatusDidChangeNotification,
            usesFullWidthBinderLabels() ? QVariantMap {{PLMDidToggleFullWidthBinderLabelsKey, true}} : QVariantMap());
        return;
    case PLMDisplayOption::UsesFullWidthBinderLabels:
        // Full-width labels imply labels in the binder; switching them off leaves the labels on.
        if (usesFullWidthBinderLabels() && !showLabelsInBinder())
            setShowLabelsInBinder(true);
        // Posted after both flags are settled. With both off, toggling full width turns both on
        // and still sends a single notification, since the nested setter posts nothing.
        post(PLMBinderDocumentsLabelOrStatusDidChangeNotification, {{PLMDidToggleFullWidthBinderLabelsKey, true}});
        return;
    default:
        break;
    }
    // Text checking, vertical layout, subdocument counts and footnote options have an empty name
    // here and end without a post.
    if (const char* name = displayOptionInfo(option).toggleNotification; *name)
        post(QString::fromLatin1(name));
}

void PLMProjectDisplayOptions::takeDisplayOptionsFromUIStates()
{
    const PLMCrossPlatformUIStatesPort* states = m_document.uiStatesCrossPlatformManager();
    if (!states)
        return;
    // Writes m_flags directly instead of calling setDisplayOption, so loading neither echoes the
    // values back into the UI state nor changes any user default. The cast needs the enum values
    // to run from 0 without gaps.
    for (int i = 0; i < PLMDisplayOptionCount; ++i)
        m_flags[size_t(i)] = states->displayOption(PLMDisplayOption(i));
}

void PLMProjectDisplayOptions::takeDisplayOptionsFromUIStatesAfterReading()
{
    takeDisplayOptionsFromUIStates();
    // Setting each flag to the value it already has is done for the setter's side effects.
    // Vertical layout and the two footnote options thereby update their user defaults; the
    // subdocument count has no remembered key and is only written back to the UI state.
    for (PLMDisplayOption option : {PLMDisplayOption::UsesVerticalTextLayout,
             PLMDisplayOption::ShowsBinderSubdocumentsCount, PLMDisplayOption::ShowsInspectorFootnoteNumbering,
             PLMDisplayOption::ShowsPromptBeforeUpdatingInspectorFootnoteNumbering})
        setDisplayOption(option, displayOption(option));
}

QVariantMap PLMProjectDisplayOptions::metaDataAppearanceOptions() const
{
    QVariantMap options;
    for (const auto& [key, option] : displayoptions::appearanceKeys)
        options.insert(*key, displayOption(option));
    return options;
}

void PLMProjectDisplayOptions::loadMetaDataAppearanceOptions(const QVariantMap& options)
{
    if (options.isEmpty())
        return;
    // A key that is absent yields an invalid QVariant, which toBool turns into false. A dictionary
    // holding only PLMTintIcons = true thus switches icon tinting on and the other six flags off,
    // including the corkboard labels that new projects start with.
    for (const auto& [key, option] : displayoptions::appearanceKeys)
        setDisplayOption(option, options.value(*key).toBool());
    // Posted once all seven flags are set, so that no receiver redraws from a half-loaded mix.
    post(PLMBinderIconSettingsDidChangeNotification);
    post(PLMBinderDocumentsLabelOrStatusDidChangeNotification);
    post(PLMCorkboardSettingsDidChangeNotification);
}

void PLMProjectDisplayOptions::post(const QString& name, const QVariantMap& userInfo)
{
    // The project's notification object is the sender, which lets receivers tell the changes of
    // one open project from those of another.
    platform::NotificationCenter::defaultCenter().post(name, m_document.notificationObject(), userInfo);
}
