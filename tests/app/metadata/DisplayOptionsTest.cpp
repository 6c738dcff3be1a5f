/*
 * Drives a project's display flags against a fake document and the standard user defaults. A
 * setter stores a flag in the options object and the document and, for some flags, in a user
 * default; a toggle flips the flag the same way and, for some flags, then posts one notification.
 * The later tests cover flags that travel together: full-width labels pulling in binder labels,
 * the appearance dictionary, and the flags taken from the UI state after reading. The defaults are
 * shared by the process, so tests that write them hold a CleanDefaults.
 */
#include "MetadataTestSupport.h"

#include "app/metadata/PLMProjectDisplayOptions.h"

#include "platform/foundation/UserDefaults.h"

namespace displayoptionstest {

// The toggle test checks its cases against this whole list, so a setter that writes a second key
// is caught too. No case names the last three keys; they must stay absent there.
const QStringList rememberedKeys
    = {QStringLiteral("PLMEnableSpellCheckingByDefault"), QStringLiteral("PLMEnableGrammarCheckingByDefault"),
        QStringLiteral("PLMUsesVerticalTextLayout"), QStringLiteral("PLMNewProjectsShowInspectorFootnoteNumbering"),
        QStringLiteral("PLMNewProjectsShowFootnoteNumberingPrompt"), QStringLiteral("PLMSmartQuotes"),
        QStringLiteral("PLMSmartHyphens"), QStringLiteral("PLMUseHyphenation")};

// Removes the preferences the options write, before and after a test.
struct CleanDefaults {
    // Clearing on entry drops values left by earlier tests. The destructor also runs when a failed
    // ASSERT returns from the test early.
    CleanDefaults() { clear(); }
    ~CleanDefaults() { clear(); }
    static void clear()
    {
        for (const QString& key : rememberedKeys)
            platform::UserDefaults::standard().removeObject(key);
    }
};

} // namespace displayoptionstest

TEST(DisplayOptions, SettersMirrorAndRememberTogglesAnnounce)
{
    displayoptionstest::CleanDefaults clean;
    const QString labels = PLMBinderDocumentsLabelOrStatusDidChangeNotification;
    const QString cards = PLMCorkboardSettingsDidChangeNotification;
    struct Case {
        PLMDisplayOption option;
        const char* remembered; // user default the setter writes, or null
        QString posted; // what the toggle posts, or empty
    };
    const Case cases[] = {
        {PLMDisplayOption::ContinuousSpellChecking, "PLMEnableSpellCheckingByDefault", ""},
        {PLMDisplayOption::GrammarChecking, "PLMEnableGrammarCheckingByDefault", ""},
        {PLMDisplayOption::AutomaticQuoteSubstitution, nullptr, ""},
        {PLMDisplayOption::AutomaticDashSubstitution, nullptr, ""},
        {PLMDisplayOption::UsesVerticalTextLayout, "PLMUsesVerticalTextLayout", ""},
        {PLMDisplayOption::ShowsBinderSubdocumentsCount, nullptr, ""},
        {PLMDisplayOption::ShowsInspectorFootnoteNumbering, "PLMNewProjectsShowInspectorFootnoteNumbering", ""},
        {PLMDisplayOption::ShowsPromptBeforeUpdatingInspectorFootnoteNumbering,
            "PLMNewProjectsShowFootnoteNumberingPrompt", ""},
        {PLMDisplayOption::ShowLabelsInIcons, nullptr, PLMBinderIconSettingsDidChangeNotification},
        {PLMDisplayOption::ShowLabelsInBinder, nullptr, labels},
        {PLMDisplayOption::UsesFullWidthBinderLabels, nullptr, labels},
        {PLMDisplayOption::ShowLabelColorsInPlumenings, nullptr, labels},
        {PLMDisplayOption::TintOutlinerRowsWithLabelColor, nullptr, labels},
        {PLMDisplayOption::TintIndexCardsWithLabelColor, nullptr, cards},
        {PLMDisplayOption::ShowLabelsInCorkboards, nullptr, cards},
        {PLMDisplayOption::ShowStatusStampsInCorkboards, nullptr, cards},
        {PLMDisplayOption::ShowKeywordColorsInCorkboards, nullptr, cards},
        {PLMDisplayOption::ShowCardNumbersInCorkboards, nullptr, cards},
        {PLMDisplayOption::CorkboardCardNumbersRestartAtSections, nullptr, cards},
        {PLMDisplayOption::CorkboardSnapsToGrid, nullptr, cards},
        {PLMDisplayOption::CorkboardDrawsBlankCardsAsGhosts, nullptr, cards},
    };
    // Ties the table to the enum: an option added without a row here stops the test before the
    // loop.
    ASSERT_EQ(std::size(cases), size_t(PLMDisplayOptionCount));
    for (const Case& c : cases) {
        SCOPED_TRACE(PLMProjectDisplayOptions::displayOptionInfo(c.option).propertyName);
        // Without this, the key written by the spell checking case would still exist when the
        // grammar case counts its own.
        displayoptionstest::CleanDefaults::clear();
        FakeMetadataDocument document;
        PLMProjectDisplayOptions options(document);
        QList<platform::Notification> posted;
        // The empty name takes in whatever this document posts, so an unexpected notification
        // fails the case as well as a missing one.
        platform::ObserverToken token
            = platform::observe(QString(), &document, [&posted](const platform::Notification& n) { posted.append(n); });

        options.setDisplayOption(c.option, true);
        EXPECT_TRUE(options.displayOption(c.option));
        EXPECT_TRUE(document.displayOption(c.option));
        // At most one key may exist. For a null remembered name the && stops before QLatin1String
        // is built, and no key is expected.
        for (const QString& key : displayoptionstest::rememberedKeys)
            EXPECT_EQ(
                platform::UserDefaults::standard().hasKey(key), c.remembered && key == QLatin1String(c.remembered))
                << qPrintable(key);
        // Setting is silent, so whatever is counted after the toggle below came from the toggle.
        EXPECT_TRUE(posted.isEmpty());
        EXPECT_FALSE(document.hasChanges);

        options.toggleDisplayOption(c.option);
        EXPECT_FALSE(options.displayOption(c.option));
        EXPECT_FALSE(document.displayOption(c.option));
        if (c.remembered) {
            EXPECT_FALSE(platform::UserDefaults::standard().boolForKey(QString::fromLatin1(c.remembered)));
        }
        ASSERT_EQ(posted.size(), c.posted.isEmpty() ? 0 : 1);
        if (!c.posted.isEmpty()) {
            EXPECT_EQ(posted.first().name, c.posted);
        }
    }
}

TEST(DisplayOptions, FullWidthBinderLabels)
{
    FakeMetadataDocument document;
    PLMProjectDisplayOptions options(document);
    PostRecorder posts(PLMBinderDocumentsLabelOrStatusDidChangeNotification, &document);
    // Reads the newest post, so one must have arrived. A missing key gives an invalid QVariant,
    // which converts to false.
    const auto toggledFullWidth
        = [&] { return posts.posts.last().userInfo.value(PLMDidToggleFullWidthBinderLabelsKey).toBool(); };

    options.toggleShowLabelsInBinder();
    EXPECT_TRUE(options.showLabelsInBinder());
    EXPECT_TRUE(posts.posts.last().userInfo.isEmpty());
    // Labels go off again, so that the full-width toggle has to switch them on by itself.
    options.toggleShowLabelsInBinder();

    // Full-width labels imply labels in the binder; switching them off leaves those on.
    options.toggleFullWidthBinderLabels();
    EXPECT_TRUE(options.usesFullWidthBinderLabels());
    EXPECT_TRUE(options.showLabelsInBinder());
    EXPECT_TRUE(document.displayOption(PLMDisplayOption::ShowLabelsInBinder));
    // Two posts from the binder toggles and one from this: the implied flag adds none of its own.
    EXPECT_EQ(posts.count(), 3);
    EXPECT_TRUE(toggledFullWidth());
    options.toggleFullWidthBinderLabels();
    EXPECT_FALSE(options.usesFullWidthBinderLabels());
    EXPECT_TRUE(options.showLabelsInBinder());
    // The key marks that the full-width setting was flipped, not its new value, so it is true on
    // switching off as well.
    EXPECT_TRUE(toggledFullWidth());

    // Toggling labels in the binder says so only while full-width labels are on.
    options.setUsesFullWidthBinderLabels(true);
    options.toggleShowLabelsInBinder();
    EXPECT_TRUE(toggledFullWidth());
}

TEST(DisplayOptions, MetadataAppearanceDictionary)
{
    FakeMetadataDocument document;
    PLMProjectDisplayOptions options(document);
    options.setShowLabelsInCorkboards(true);
    options.setShowKeywordColorsInCorkboards(true);
    options.setUsesFullWidthBinderLabels(true);
    QStringList posted;
    platform::ObserverToken token = platform::observe(
        QString(), &document, [&posted](const platform::Notification& n) { posted.append(n.name); });

    // An empty dictionary counts as nothing saved: it clears no flag and posts nothing.
    options.loadMetaDataAppearanceOptions({});
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_TRUE(options.showKeywordColorsInCorkboards());

    // Once the dictionary has content, an absent key means false, so both corkboard flags set
    // above go off.
    options.loadMetaDataAppearanceOptions({{QStringLiteral("PLMTintIcons"), true}});
    EXPECT_TRUE(options.showLabelsInIcons());
    EXPECT_TRUE(document.displayOption(PLMDisplayOption::ShowLabelsInIcons));
    EXPECT_FALSE(options.showLabelsInCorkboards());
    EXPECT_FALSE(options.showKeywordColorsInCorkboards());
    // Flags outside the dictionary stay.
    EXPECT_TRUE(options.usesFullWidthBinderLabels());
    EXPECT_EQ(posted,
        (QStringList {PLMBinderIconSettingsDidChangeNotification, PLMBinderDocumentsLabelOrStatusDidChangeNotification,
            PLMCorkboardSettingsDidChangeNotification}));

    const QVariantMap saved = options.metaDataAppearanceOptions();
    // Switched-off flags are written as false, not left out; a missing key would give an invalid
    // value and fail the last comparison.
    EXPECT_EQ(saved.size(), 7);
    EXPECT_EQ(saved.value(QStringLiteral("PLMTintIcons")), QVariant(true));
    EXPECT_EQ(saved.value(QStringLiteral("PLMShowLabelsInBinder")), QVariant(false));
}

TEST(DisplayOptions, NewProjectsAndReading)
{
    // Declared first and so destroyed last, after the options, the document and the observer are
    // gone.
    displayoptionstest::CleanDefaults clean;
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setBool(QStringLiteral("PLMSmartQuotes"), true);
    // With no other default set, labels in corkboards are on for a new project and the rest are
    // off. PLMSmartQuotes adds quote substitution, an option whose setter writes no default
    // itself.
    for (int i = 0; i < PLMDisplayOptionCount; ++i) {
        const auto option = PLMDisplayOption(i);
        SCOPED_TRACE(PLMProjectDisplayOptions::displayOptionInfo(option).propertyName);
        const bool expected = option == PLMDisplayOption::ShowLabelsInCorkboards
            || option == PLMDisplayOption::AutomaticQuoteSubstitution;
        EXPECT_EQ(PLMProjectDisplayOptions::defaultValueForNewProject(option, defaults), expected);
    }

    // What the project's UI state holds after reading becomes the flags; the remembered ones reach the
    // defaults of new projects.
    FakeMetadataDocument document;
    // Written straight into the fake's UI state, past the setters, so the options can learn of it
    // only by taking it over.
    document.uiFlags[size_t(PLMDisplayOption::UsesVerticalTextLayout)] = true;
    document.uiFlags[size_t(PLMDisplayOption::TintIndexCardsWithLabelColor)] = true;
    PLMProjectDisplayOptions options(document);
    options.takeDisplayOptionsFromUIStatesAfterReading();
    EXPECT_TRUE(options.usesVerticalTextLayout());
    EXPECT_TRUE(options.tintIndexCardsWithLabelColor());
    EXPECT_TRUE(defaults.boolForKey(QStringLiteral("PLMUsesVerticalTextLayout")));
    // This flag was false, yet its key now exists: false values are remembered too. Spell
    // checking, although its setter has a key, is not remembered by reading.
    EXPECT_TRUE(defaults.hasKey(QStringLiteral("PLMNewProjectsShowInspectorFootnoteNumbering")));
    EXPECT_FALSE(defaults.hasKey(QStringLiteral("PLMEnableSpellCheckingByDefault")));

    // The hyphenation factor follows the preference; each change tells the text views, under its key.
    QStringList changedKeys;
    platform::ObserverToken token
        = platform::observe(QStringLiteral("PLMDocumentTextDisplayOptionsDidChangeNotification"), &document,
            [&changedKeys](const platform::Notification& n) {
                changedKeys.append(n.userInfo.value(QStringLiteral("Key")).toString());
            });
    EXPECT_EQ(options.hyphenationFactor(), 0.0);
    defaults.setBool(QStringLiteral("PLMUseHyphenation"), true);
    EXPECT_EQ(options.hyphenationFactor(), 0.9);
    // Setting true again changes nothing and must stay silent. The three writes go from absent to
    // true, true to true and true to false, which makes two notifications.
    defaults.setBool(QStringLiteral("PLMUseHyphenation"), true);
    defaults.setBool(QStringLiteral("PLMUseHyphenation"), false);
    EXPECT_EQ(options.hyphenationFactor(), 0.0);
    EXPECT_EQ(changedKeys, QStringList({"hyphenationFactor", "hyphenationFactor"}));
}
