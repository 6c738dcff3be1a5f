// A project's own formatting preferences: reading with defaults, the attributes of new text, imported plain
// text and footnotes, writing (and a failed write), and the Formatting pane.
#include "PreferencesTestSupport.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include "app/preferences/PLMPreferenceValues.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/PackageRTFCodecScope.h"
#include "framework/foundation/JXFontAdditions.h"
#include "framework/text/JXAttributeEditingTextViews.h"
#include "framework/text/JXFontChoosingView.h"
#include "framework/text/JXRulerView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QThread>

using namespace preferencestest;

namespace projectpreferencestest {

// A missing attribute does not fail here. QVariant then hands back a default-built ParagraphStyle,
// so a lost paragraph style shows up in the expectations as default values.
platform::ParagraphStyle paragraphIn(const platform::Attributes& attributes)
{
    return attributes.value(platform::ParagraphStyleAttributeName).value<platform::ParagraphStyle>();
}

// As with the paragraph style, an absent font yields a default QFont, so callers compare the
// result with a known font and do not merely check that there is one.
QFont fontIn(const platform::Attributes& attributes)
{
    return attributes.value(platform::FontAttributeName).value<QFont>();
}

// Compares family and point size only. The fonts have often been through the stored RTF, and a
// full QFont comparison would also look at properties these tests do not set.
bool sameFamilyAndSize(const QFont& a, const QFont& b)
{
    return platform::FontManager::familyName(a) == platform::FontManager::familyName(b)
        && a.pointSizeF() == b.pointSizeF();
}

// Sets exactly two attributes and leaves the style's base writing direction untouched, so any
// direction a test later reads was put there by the code under test.
platform::Attributes attributesWith(const QFont& font, platform::TextAlignment alignment)
{
    platform::ParagraphStyle style;
    style.setAlignment(alignment);
    return {{platform::FontAttributeName, QVariant::fromValue(font)},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
}

} // namespace projectpreferencestest

using namespace projectpreferencestest;

// Gives each test a package folder without a preferences file and application preferences at their
// initial values. Tests that need a file either save through the controller or write raw XML.
class ProjectPreferences : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        // The base class is set up first and torn down last, so the fixture's own steps run inside
        // the lifetime of the temporary folder.
        TemporaryFolderTest::SetUp();
        // Values stored earlier would otherwise take precedence over the initial preferences, so
        // they are cleared before those are set up.
        removeStoredValues();
        PLMPreferencesPanelController::initializeDefaultPreferences(environmentWith(QStringLiteral("en_US"), {}));
        package = pathFor(QStringLiteral("Novel.plum"));
        // QFile does not create missing folders, so the settings folder has to exist before a test
        // writes the file itself.
        QDir().mkpath(package + QStringLiteral("/Settings"));
    }
    void TearDown() override
    {
        // The writer is set through a static function and so outlives the test. Resetting it here
        // also covers a test that an ASSERT ended while its failing writer was still in place.
        PLMProjectPreferencesController::setWriterForTesting(nullptr);
        removeStoredValues();
        TemporaryFolderTest::TearDown();
    }
    QString preferencesPath() const
    {
        return PLMProjectPreferencesController::projectPreferencesPathForPackage(package);
    }
    // Goes around the controller on purpose: nothing is posted and no cache is told. The file is
    // flushed and closed when the local QFile goes out of scope.
    void writePreferencesFile(const QByteArray& xml) const
    {
        QFile file(preferencesPath());
        // In a helper, ASSERT leaves only the helper. The test is marked as failed but runs on
        // with whatever file was there.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(xml);
    }
    platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }

    QString package;
    // The text attributes in the file are RTF, as the program keeps them.
    UsingPackageRTFCodec codec;
};

TEST_F(ProjectPreferences, WithoutAFileTheApplicationsAttributesTakeThePreferredDirection)
{
    const QFont editorFont = platform::FontManager::systemFont(15);
    // The stored attributes are left-aligned and carry no explicit direction, so the right-to-left
    // result below can only come from the preferred direction.
    defaults().setObject(PLMEditorTextAttributes,
        PLMPreferenceValues::attributesValue(attributesWith(editorFont, platform::TextAlignment::Left)));
    // The value 1 means right to left, as the expectation on the base writing direction shows.
    defaults().setInteger(PLMDefaultWritingDirection, 1);

    EXPECT_FALSE(PLMProjectPreferencesController::isTextFormattingOverriddenForPackage(package));
    const platform::Attributes attributes = PLMProjectPreferencesController::defaultTextAttributesForPackage(package);
    EXPECT_TRUE(sameFamilyAndSize(fontIn(attributes), editorFont));
    EXPECT_EQ(paragraphIn(attributes).baseWritingDirection(), platform::WritingDirection::RightToLeft);
    // No project at all gives the same.
    EXPECT_EQ(PLMProjectPreferencesController::defaultTextAttributesForPackage(QString()), attributes);
    // Defaults fill every setting.
    const PLMProjectPreferences read = PLMProjectPreferencesController::projectPreferencesForPackage(package);
    EXPECT_EQ(read.overrideFormattingPreferences, false);
    EXPECT_EQ(read.footnoteMarker, QStringLiteral("*"));
    EXPECT_EQ(read.footnotesUseMarker, false);
    // There is a default marker, the asterisk, but marker use is off, so the inspector gets a null
    // string and not the asterisk.
    EXPECT_TRUE(PLMProjectPreferencesController::inspectorFootnoteMarkerForPackage(package).isNull());
}

TEST_F(ProjectPreferences, TheOverrideSwitchAloneGivesTheProjectDefaults)
{
    // Only the switch is in the file. Font, indent, line height and tab stop must all be filled in
    // from the project defaults and not from the application's attributes.
    writePreferencesFile("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ProjectPreferences>"
                         "<UseProjectPreferences>Yes</UseProjectPreferences></ProjectPreferences>\n");
    ASSERT_TRUE(PLMProjectPreferencesController::isTextFormattingOverriddenForPackage(package));
    const platform::Attributes attributes = PLMProjectPreferencesController::defaultTextAttributesForPackage(package);
    EXPECT_TRUE(sameFamilyAndSize(
        fontIn(attributes), JXFontAdditions::nonNilFontWithName_size(QStringLiteral("Times New Roman"), 12)));
    const platform::ParagraphStyle style = paragraphIn(attributes);
    // The indent and the single tab stop lie at the same place, 36 points or half an inch.
    EXPECT_EQ(style.firstLineHeadIndent(), 36.0);
    EXPECT_EQ(style.lineHeightMultiple(), 1.5);
    // Stops the test here if the list is empty, because first() below needs an element.
    ASSERT_EQ(style.tabStops().size(), 1);
    EXPECT_EQ(style.tabStops().first().location(), 36.0);
    EXPECT_EQ(style.tabStops().first().alignment(), platform::TextAlignment::Left);
}

// The rule depends on the preferred direction: left becomes natural under right to left (1), right
// becomes natural under left to right (0), and -1 changes nothing. Centred text stays centred; for
// example, direction 1 with a stored Center still reads Center.
TEST_F(ProjectPreferences, AnAlignmentAgainstTheWritingDirectionBecomesNatural)
{
    using A = platform::TextAlignment;
    struct Case {
        qint64 direction;
        A stored;
        A expected;
    };
    const Case cases[] = {{1, A::Left, A::Natural}, {1, A::Center, A::Center}, {1, A::Right, A::Right},
        {0, A::Right, A::Natural}, {0, A::Left, A::Left}, {-1, A::Right, A::Right}, {-1, A::Left, A::Left}};
    for (const Case& c : cases) {
        // Through the project's own attributes, which are written and read back.
        PLMProjectPreferences preferences;
        // Without the override the project's own attributes would be passed over for the
        // application's, and the stored alignment would never be seen.
        preferences.overrideFormattingPreferences = true;
        preferences.textAttributes = attributesWith(platform::FontManager::systemFont(13), c.stored);
        ASSERT_TRUE(PLMProjectPreferencesController::saveProjectPreferences_forPackage(preferences, package));
        // The direction changes after the write, so the alignment has to be adapted on reading.
        // The sixth case shows it: Right is saved while the direction is still 0 from the case
        // before, then read under -1, and must still be Right. Adapting it while saving would have
        // stored Natural.
        defaults().setInteger(PLMDefaultWritingDirection, c.direction);
        const platform::ParagraphStyle style
            = paragraphIn(PLMProjectPreferencesController::defaultTextAttributesForPackage(package));
        EXPECT_EQ(style.alignment(), c.expected) << "direction " << c.direction << " alignment " << int(c.stored);
        // The enum's values match the stored integers, so the direction can be compared as a
        // number, including -1.
        EXPECT_EQ(int(style.baseWritingDirection()), int(c.direction));
    }
}

TEST_F(ProjectPreferences, ImportedPlainTextAndFootnotes)
{
    const QString usesCustom = QStringLiteral("PLMPlainTextImportUsesCustomFont");
    const QString importFont = QStringLiteral("PLMPlainTextImportFont");
    // Not custom: the attributes of new text.
    defaults().setInteger(usesCustom, 0);
    EXPECT_EQ(PLMProjectPreferencesController::defaultPlainTextImportAttributesForPackage(package),
        PLMProjectPreferencesController::defaultTextAttributesForPackage(package));
    // Custom with a font that does not decode: the fixed-pitch font at its default size.
    defaults().setInteger(usesCustom, 1);
    defaults().setObject(importFont, QByteArray("not a font"));
    // The result is optional: a stored font that cannot be decoded still gives attributes, while
    // no stored font at all gives none.
    const auto imported = PLMProjectPreferencesController::defaultPlainTextImportAttributesForPackage(package);
    ASSERT_TRUE(imported);
    EXPECT_TRUE(sameFamilyAndSize(fontIn(*imported), platform::FontManager::userFixedPitchFont()));
    // Besides the font there is exactly one other attribute.
    EXPECT_EQ(imported->size(), 2);
    // Custom with nothing stored: nothing.
    defaults().removeObject(importFont);
    // Removing the stored object can still leave a value behind the key, such as a registered
    // default. The expectation applies only when the key has no value at all.
    if (!defaults().objectForKey(importFont).isValid())
        EXPECT_FALSE(PLMProjectPreferencesController::defaultPlainTextImportAttributesForPackage(package));

    // Footnotes: the application's choice without an override, the project's with one.
    defaults().setBool(QStringLiteral("PLMUsesCustomFootnotesFont"), false);
    EXPECT_FALSE(PLMProjectPreferencesController::defaultFootnotesFontForPackage(package));
    const QFont projectFont = platform::FontManager::systemFont(9);
    PLMProjectPreferences preferences;
    preferences.overrideFormattingPreferences = true;
    preferences.useCustomFootnotesFont = true;
    preferences.footnotesFont = projectFont;
    preferences.footnotesUseMarker = true;
    preferences.footnoteMarker = QStringLiteral("†");
    // The application's switch for a custom footnotes font is still off, so the font found below
    // can only be the project's.
    ASSERT_TRUE(PLMProjectPreferencesController::saveProjectPreferences_forPackage(preferences, package));
    const auto footnotes = PLMProjectPreferencesController::defaultFootnotesFontForPackage(package);
    ASSERT_TRUE(footnotes);
    EXPECT_TRUE(sameFamilyAndSize(*footnotes, projectFont));
    // With this on, the inspector's footnotes use the same font as the footnotes themselves, which
    // the override makes the project's 9 point font.
    defaults().setBool(QStringLiteral("PLMInspectorFootnotesUseFootnotesFont"), true);
    EXPECT_TRUE(sameFamilyAndSize(
        fontIn(PLMProjectPreferencesController::defaultInspectorFootnotesAttributesForPackage(package)), projectFont));
    EXPECT_EQ(PLMProjectPreferencesController::inspectorFootnoteMarkerForPackage(package), QStringLiteral("†"));

    // An empty marker is no marker, even with marker use on.
    preferences.footnoteMarker = QString();
    ASSERT_TRUE(PLMProjectPreferencesController::saveProjectPreferences_forPackage(preferences, package));
    // An empty marker does not fall back to the default asterisk.
    EXPECT_TRUE(PLMProjectPreferencesController::inspectorFootnoteMarkerForPackage(package).isEmpty());
}

TEST_F(ProjectPreferences, AWriteIsPostedOnlyWhenItWorkedAndRereadAtOnce)
{
    int posted = 0;
    // Only the address matters: it is the object the notification is posted for, and the observer
    // below counts posts for that object alone.
    const int document = 0;
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(
        PLMProjectPreferencesDidChangeNotification, &document, [&](const platform::Notification&) { ++posted; });

    PLMProjectPreferences preferences;
    preferences.overrideFormattingPreferences = true;
    ASSERT_TRUE(PLMProjectPreferencesController::saveProjectPreferences_forPackage(preferences, package, &document));
    // The count is already 1 when the save returns, so the notification is delivered during the
    // call and not from the event loop.
    EXPECT_EQ(posted, 1);
    EXPECT_TRUE(PLMProjectPreferencesController::isTextFormattingOverriddenForPackage(package));

    // The file passes the schema of the project settings files.
    REQUIRE_TOOL("xmllint");
    // The schema is found through an environment variable. If it is unset, the path does not lead
    // to the test data and xmllint ends with an error code.
    const QString schema
        = qEnvironmentVariable("PLM_TEST_DATA_DIR") + QStringLiteral("/projectfiles/ProjectPreferences.rng");
    QProcess lint;
    lint.start(
        QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--relaxng"), schema, preferencesPath()});
    // False when xmllint could not be started or did not finish within QProcess's default wait of
    // 30 seconds.
    ASSERT_TRUE(lint.waitForFinished());
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();

    // A failed write keeps the file, posts nothing and is reported.
    PLMProjectPreferencesController::setWriterForTesting(
        [](const PLMProjectPreferences&, const QString&) { return false; });
    // Turning the override off makes the failure visible: had the new settings reached the file or
    // a cache, the check below would read false.
    preferences.overrideFormattingPreferences = false;
    EXPECT_FALSE(PLMProjectPreferencesController::saveProjectPreferences_forPackage(preferences, package, &document));
    EXPECT_EQ(posted, 1);
    EXPECT_TRUE(PLMProjectPreferencesController::isTextFormattingOverriddenForPackage(package));
    PLMProjectPreferencesController::setWriterForTesting(nullptr);

    // A file changed behind the cache's back (other size) is read again.
    writePreferencesFile("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ProjectPreferences>"
                         "<UseProjectPreferences>No</UseProjectPreferences></ProjectPreferences>\n");
    // Two writes this close together may carry the same modification time, which is why the new
    // content differs in length as well.
    EXPECT_FALSE(PLMProjectPreferencesController::isTextFormattingOverriddenForPackage(package));
    // The observer's lambda refers to the local counter, so it is taken off while the counter
    // still exists.
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(ProjectPreferences, ThePaneFillsSavesAndReportsAFailedWrite)
{
    // Set before the pane is filled. The value 0 shows as centimetres on the ruler.
    defaults().setInteger(QStringLiteral("PLMRulerUnits"), 0);
    PLMProjectPreferencesController pane;
    // The path must be set before the interface is prepared, since the preferences shown are those
    // of this package.
    pane.setPackagePath(package);
    pane.prepareInterfaceWithCurrentProjectPrefs();
    ASSERT_TRUE(pane.rulerView());
    EXPECT_EQ(pane.rulerView()->measurementUnits(), QStringLiteral("Centimeters"));

    // Override off: the sample and the format bar are locked, the marker still works.
    EXPECT_FALSE(pane.overrideFormattingButton()->isChecked());
    EXPECT_FALSE(pane.editorAttributesTextView()->isEditable());
    EXPECT_FALSE(pane.formatBarController()->isEnabled());
    EXPECT_FALSE(pane.footnoteMarkerTextField()->isEnabled());
    // setChecked() emits toggled but not clicked, so the enabled state of the field has to follow
    // the check state for this to work in the test.
    pane.useFootnotesMarkerButton()->setChecked(true);
    EXPECT_TRUE(pane.footnoteMarkerTextField()->isEnabled());
    pane.footnoteMarkerTextField()->setText(QStringLiteral("§"));

    pane.overrideFormattingButton()->setChecked(true);
    EXPECT_TRUE(pane.editorAttributesTextView()->isEditable());
    EXPECT_TRUE(pane.formatBarController()->isEnabled());
    // The footnotes font needs two switches: the override alone leaves it locked, and its own
    // check box then opens it.
    EXPECT_FALSE(pane.footnotesFontChoosingView()->isEnabled());
    pane.useCustomFootnoteFontButton()->setChecked(true);
    EXPECT_TRUE(pane.footnotesFontChoosingView()->isEnabled());
    const QFont chosen = platform::FontManager::systemFont(17);
    // Only a font is set, with no paragraph style, so the later comparisons look at the font
    // alone.
    pane.editorAttributesTextView()->setAttributes({{platform::FontAttributeName, QVariant::fromValue(chosen)}});
    ASSERT_TRUE(pane.saveProjectPreferences());

    // Read through the static functions and not from the pane, so the values come from what was
    // saved.
    const PLMProjectPreferences read = PLMProjectPreferencesController::projectPreferencesForPackage(package);
    EXPECT_EQ(read.overrideFormattingPreferences, true);
    EXPECT_EQ(read.useCustomFootnotesFont, true);
    EXPECT_EQ(read.footnoteMarker, QStringLiteral("§"));
    EXPECT_TRUE(
        sameFamilyAndSize(fontIn(PLMProjectPreferencesController::defaultTextAttributesForPackage(package)), chosen));

    // A second pane shows what was saved.
    PLMProjectPreferencesController again;
    again.setPackagePath(package);
    again.prepareInterfaceWithCurrentProjectPrefs();
    EXPECT_TRUE(again.overrideFormattingButton()->isChecked());
    EXPECT_EQ(again.footnoteMarkerTextField()->text(), QStringLiteral("§"));
    EXPECT_TRUE(sameFamilyAndSize(fontIn(again.editorAttributesTextView()->attributes()), chosen));

    // The marker settings become those of new projects.
    again.makeFootnoteMarkerButtonsDefault();
    const PLMProjectPreferences fresh = PLMProjectPreferencesController::defaultProjectPreferences();
    EXPECT_EQ(fresh.footnotesUseMarker, true);
    EXPECT_EQ(fresh.footnoteMarker, QStringLiteral("§"));

    PLMProjectPreferencesController::setWriterForTesting(
        [](const PLMProjectPreferences&, const QString&) { return false; });
    // The pane reports a failed write both by its result and by a message it keeps. TearDown()
    // puts the real writer back.
    EXPECT_FALSE(again.saveProjectPreferences());
    EXPECT_FALSE(again.lastSaveError().isEmpty());
}
