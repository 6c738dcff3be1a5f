// The program's fonts and text attributes from the preferences, with their fallbacks, the HTML writer's
// settings and the interface language.
#include "PreferencesTestSupport.h"

#include "app/preferences/PLMPreferenceValues.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

using namespace preferencestest;
using platform::FontManager::systemFont;
using platform::FontManager::userFixedPitchFont;
using platform::FontManager::userFont;

namespace {

// Checks the fonts, text attributes, export settings, language list and comparison colours that
// PLMPreferencesPanelController derives from the defaults. The tests write raw values through
// defaults() and then call the class-level readers, so each write has to come before the read it
// is meant to affect. A controller instance is needed just where the window's own getters and
// setters are tested. The helpers take the paragraph style and the font out of an attribute set
// and compare fonts by what the preferences keep of them.
platform::ParagraphStyle paragraphOf(const platform::Attributes& attributes)
{
    return attributes.value(platform::ParagraphStyleAttributeName).value<platform::ParagraphStyle>();
}

// An attribute set without a font gives a default-constructed QFont, so a missing font shows up as
// a failed comparison and not as a crash.
QFont fontOf(const platform::Attributes& attributes)
{
    return attributes.value(platform::FontAttributeName).value<QFont>();
}

// Compares family, point size and boldness. QFont's own equality looks at further properties,
// which could differ between a font read back and the one it was made from.
bool sameFont(const QFont& a, const QFont& b)
{
    return platform::FontManager::familyName(a) == platform::FontManager::familyName(b)
        && a.pointSizeF() == b.pointSizeF() && a.bold() == b.bold();
}

} // namespace

using FontPreferences = PreferencesTest;

TEST_F(FontPreferences, WithoutStoredFontsEachReaderGivesItsOwnFallback)
{
    const QStringList keys {"PLMHeaderBarFont", "PLMBinderFont", "PLMOutlinerFont", "PLMOutlinerTitleFont",
        "PLMOutlinerSynopsisFont", "PLMIndexCardsTitleFont", "PLMPhotographsTitleFont", "PLMIndexCardsTextFont",
        "PLMStatusStampFont", "PLMNotesFont", "PLMCommentsFont", "PLMFootnotesFont", "PLMEditPlumeningsTitleFont",
        "PLMPlainTextImportFont"};
    // Empty maps are registered in place of the real defaults. Removing stored values would not be
    // enough, because the registered fonts would then be found and no fallback reached.
    QVariantMap nothing;
    for (const QString& key : keys)
        nothing.insert(key, QVariantMap());
    defaults().registerDefaults(nothing);
    // Values that do not read as fonts: the class operations fall back, the window's getters give none.
    PLMPreferencesPanelController controller;
    // The readers run while this array is being built, so it has to stay below registerDefaults.
    const struct {
        const char* name;
        QFont font;
        QFont expected;
    } classCases[] = {
        {"header bar", PLMPreferencesPanelController::defaultHeaderBarFont(), userFont(12)},
        {"binder", PLMPreferencesPanelController::defaultBinderFont(), systemFont(11)},
        {"outliner", PLMPreferencesPanelController::defaultOutlinerFont(), systemFont(11)},
        {"outliner title", PLMPreferencesPanelController::defaultOutlinerTitleFont(), systemFont(11)},
        {"outliner synopsis", PLMPreferencesPanelController::defaultOutlinerSynopsisFont(), systemFont(11)},
        {"index-card title", PLMPreferencesPanelController::defaultIndexCardsTitleFont(), userFixedPitchFont(14)},
        {"photograph title", PLMPreferencesPanelController::defaultPhotographsTitleFont(), userFont(12)},
        {"index-card text", PLMPreferencesPanelController::defaultIndexCardsTextFont(), userFixedPitchFont()},
        {"stamp", PLMPreferencesPanelController::defaultIndexCardsStampFont(),
            platform::FontManager::convertFontToHaveTrait(userFont(16), platform::BoldFontMask)},
    };
    for (const auto& c : classCases)
        EXPECT_TRUE(sameFont(c.font, c.expected)) << c.name;
    // The window's getters return an empty optional where the class operations return a substitute
    // font.
    EXPECT_FALSE(controller.binderFont());
    EXPECT_FALSE(controller.notesFont());
}

TEST_F(FontPreferences, AFontSetInTheWindowIsStoredAndAMissingOneIsIgnored)
{
    PLMPreferencesPanelController controller;
    // Size 17 differs from the binder's fallback of 11, so the comparisons below cannot pass
    // through the fallback.
    const QFont chosen = systemFont(17);
    controller.setBinderFont(chosen);
    ASSERT_TRUE(controller.binderFont());
    EXPECT_TRUE(sameFont(*controller.binderFont(), chosen));
    EXPECT_TRUE(sameFont(PLMPreferencesPanelController::defaultBinderFont(), chosen));
    // Passing no font must neither erase the stored one nor bring the fallback back.
    controller.setBinderFont(std::nullopt);
    EXPECT_TRUE(sameFont(PLMPreferencesPanelController::defaultBinderFont(), chosen));

    // A font at its default size keeps following the user's font size.
    defaults().setObject(QStringLiteral("PLMNotesFont"), PLMPreferenceValues::fontValue(userFont(), true));
    // Size 0 is the stored mark for "the user's size"; the reader replaces it with the current
    // size, as the next line shows.
    EXPECT_EQ(defaults().objectForKey(QStringLiteral("PLMNotesFont")).toMap().value(QStringLiteral("Size")), 0.0);
    EXPECT_EQ(fontOf(PLMPreferencesPanelController::defaultNotesAttributes()).pointSizeF(), userFont().pointSizeF());
}

TEST_F(FontPreferences, WritingDirectionReachesEveryAttributeSetAndKeepsTheStoredAlignment)
{
    // The centred alignment is stored once, ahead of the loop, to show that applying a direction
    // changes only that part of the paragraph style.
    platform::ParagraphStyle centered;
    centered.setAlignment(platform::TextAlignment::Center);
    defaults().setObject(PLMEditorTextAttributes,
        PLMPreferenceValues::attributesValue({{platform::FontAttributeName, QVariant::fromValue(systemFont(15))},
            {platform::ParagraphStyleAttributeName, QVariant::fromValue(centered)}}));
    using Direction = platform::WritingDirection;
    // The stored integer maps to the direction as -1 natural, 0 left to right and 1 right to left.
    for (const auto& [stored, direction] : {std::pair {-1, Direction::Natural}, std::pair {0, Direction::LeftToRight},
             std::pair {1, Direction::RightToLeft}}) {
        SCOPED_TRACE(stored);
        defaults().setInteger(PLMDefaultWritingDirection, stored);
        const auto text = PLMPreferencesPanelController::defaultTextAttributes();
        ASSERT_TRUE(text);
        EXPECT_EQ(paragraphOf(*text).baseWritingDirection(), direction);
        EXPECT_EQ(paragraphOf(*text).alignment(), platform::TextAlignment::Center);
        for (const platform::Attributes& attributes : {PLMPreferencesPanelController::defaultNotesAttributes(),
                 PLMPreferencesPanelController::defaultInspectorCommentAttributes(),
                 PLMPreferencesPanelController::defaultSynopsisAttributes()}) {
            EXPECT_EQ(paragraphOf(attributes).baseWritingDirection(), direction);
            // These sets are not built from the editor's stored attributes, so its centred
            // alignment must not leak into them.
            EXPECT_EQ(paragraphOf(attributes).alignment(), platform::TextAlignment::Natural);
        }
    }
    EXPECT_NEAR(paragraphOf(PLMPreferencesPanelController::defaultNotesAttributes()).lineHeightMultiple(), 1.2, 1e-9);

    // Synopses use the index-card text font.
    const QFont cardText = systemFont(19);
    defaults().setObject(QStringLiteral("PLMIndexCardsTextFont"), PLMPreferenceValues::fontValue(cardText));
    EXPECT_TRUE(sameFont(fontOf(PLMPreferencesPanelController::defaultSynopsisAttributes()), cardText));

    // No stored attributes: none, and the caller decides.
    defaults().registerDefaults({{PLMEditorTextAttributes, QByteArray()}});
    // Both layers have to be emptied: with the stored value gone, a lookup falls through to the
    // registered one, which the line above has made an empty byte array.
    defaults().removeObject(PLMEditorTextAttributes);
    EXPECT_FALSE(PLMPreferencesPanelController::defaultTextAttributes());
    // Registers the real defaults again, after which the attributes are found without anything
    // being stored by hand.
    PLMPreferencesPanelController::initializeDefaultPreferences(environmentWith(QStringLiteral("en_US"), {}));
    EXPECT_TRUE(PLMPreferencesPanelController::defaultTextAttributes());
}

TEST_F(FontPreferences, HTMLWriterSettings)
{
    const QStringList deprecated {"APPLET", "BASEFONT", "CENTER", "DIR", "FONT", "ISINDEX", "MENU", "S", "STRIKE", "U"};
    const QStringList whitespace {"Apple-converted-space", "Apple-converted-tab", "Apple-interchange-newline"};
    // In these rows types 0 and 1 exclude XML, types 0 and 2 the deprecated elements. Styling 1
    // adds STYLE, styling 2 adds STYLE and SPAN, and not preserving whitespace appends three more
    // names. The lists are compared in order, so the sequence of these groups counts too.
    const struct {
        int documentType;
        int styling;
        bool preservesWhitespace;
        QStringList excluded;
    } cases[] = {
        {3, 0, true, {}},
        {0, 2, false, QStringList {"XML"} + deprecated + QStringList {"STYLE", "SPAN"} + whitespace},
        {1, 1, true, {"XML", "STYLE"}},
        {2, 0, true, deprecated},
    };
    for (const auto& c : cases) {
        // Makes one number of both settings for the failure message: type 1 with styling 1 shows
        // as 11, type 0 with styling 2 as 2.
        SCOPED_TRACE(c.documentType * 10 + c.styling);
        defaults().setInteger(QStringLiteral("PLMHTMLExportDocumentType"), c.documentType);
        defaults().setInteger(QStringLiteral("PLMHTMLExportStyling"), c.styling);
        defaults().setBool(QStringLiteral("PLMHTMLExportPreservesWhitespace"), c.preservesWhitespace);
        const QVariantMap attributes = PLMPreferencesPanelController::defaultHTMLAttributes();
        EXPECT_EQ(attributes.value(QStringLiteral("ExcludedElements")).toStringList(), c.excluded);
        EXPECT_EQ(attributes.value(QStringLiteral("CharacterEncoding")).toInt(), 4);
        EXPECT_EQ(attributes.value(QStringLiteral("PrefixSpaces")).toInt(), 2);
    }
}

TEST_F(FontPreferences, InterfaceLanguageReordersTheLanguageList)
{
    using Controller = PLMPreferencesPanelController;
    const auto languages = [this] { return defaults().stringArrayForKey(PLMAppleLanguages); };
    defaults().setObject(PLMAppleLanguages, QStringList {"en", "zh-Hans", "fr"});
    // Setting 7 stands for zh-Hans. The entry is moved to the front and not added a second time;
    // the others keep their order.
    Controller::setUserInterfaceLanguageSetting(7);
    EXPECT_EQ(languages(), (QStringList {"zh-Hans", "en", "fr"}));
    defaults().setObject(PLMAppleLanguages, QStringList {"fr", "zh-Hans"});
    Controller::setUserInterfaceLanguageSetting(7); // already chosen: untouched
    EXPECT_EQ(languages(), (QStringList {"fr", "zh-Hans"}));
    // pt-BR is not in the list yet, so it is inserted in front and nothing is dropped.
    Controller::setUserInterfaceLanguageSetting(9);
    EXPECT_EQ(languages(), (QStringList {"pt-BR", "fr", "zh-Hans"}));
    // 11 is the first number past the last language, which is 10. A refused number leaves both the
    // setting and the list as they were.
    for (const int outside : {11, -1, 99}) {
        Controller::setUserInterfaceLanguageSetting(outside);
        EXPECT_EQ(Controller::userInterfaceLanguageSetting(), 9);
        EXPECT_EQ(languages(), (QStringList {"pt-BR", "fr", "zh-Hans"}));
    }
    // 0 removes the program's own list altogether, so no key is left behind.
    Controller::setUserInterfaceLanguageSetting(0);
    EXPECT_FALSE(defaults().hasKey(PLMAppleLanguages));
    EXPECT_EQ(Controller::languageIdentifierForUILanguage(10), QStringLiteral("sv"));
    EXPECT_TRUE(Controller::languageIdentifierForUILanguage(11).isNull());
}

TEST_F(FontPreferences, SnapshotComparisonColoursLeaveOutWhatIsUnset)
{
    QVariantMap colors = PLMPreferencesPanelController::defaultSnapshotComparisonTextColors();
    // A QVariantMap returns its keys sorted, so the expected order follows from the text of the
    // two constants and not from the order of insertion.
    EXPECT_EQ(colors.keys(), (QStringList {JXNewTextForegroundColor, JXOldTextForegroundColor}));
    EXPECT_EQ(colors.value(JXOldTextForegroundColor).value<QColor>(),
        platform::UserDefaults::decodeColor(QStringLiteral("0.79 0 0")));
    // A stored value that does not decode must leave its key out, so that callers never get an
    // invalid colour.
    defaults().setObject(QStringLiteral("PLMSnapshotComparisonNewTextColor"), QStringLiteral("not a colour"));
    colors = PLMPreferencesPanelController::defaultSnapshotComparisonTextColors();
    EXPECT_EQ(colors.keys(), QStringList {JXOldTextForegroundColor});
}
