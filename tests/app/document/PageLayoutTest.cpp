/*
 * Checks how a project's page layout options are read, converted, edited and saved. The options
 * live in a property list file of the project, and whatever is missing or unreadable there is
 * filled from defaults. The sheet works on a controller owned by the document: accepting writes
 * the file and announces the change, cancelling puts the saved values back into the controls.
 * Tests write the file first where they need a certain state, then read through the document or
 * the sheet. An outside reader, Python's plistlib, confirms that the file is a regular property
 * list.
 */
#include "DocumentTestSupport.h"

#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "app/window/PLMPageLayoutController.h"
#include "app/window/PLMPageSetupSheet.h"
#include "framework/foundation/JXFontAdditions.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/text/FontManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QRadioButton>

namespace pagelayouttest {

QString settingsFile(const PLMMainDocument& document)
{
    return document.pageLayoutAttributesFilePath();
}

// The keys of a property list file as Python's plistlib reads them, one a line, sorted.
QStringList keysReadByPlistlib(const QString& path)
{
    // The script prints the sorted keys and then one more line, "FONT" with the family of the
    // printing font. If that font were not stored as a dictionary with a "Family" entry, Python
    // would raise an error and the exit code would not be 0.
    const testtools::ToolResult result = testtools::runTool(QStringLiteral("python3"),
        {QStringLiteral("-c"),
            QStringLiteral("import plistlib,sys\nd=plistlib.load(open(sys.argv[1],'rb'))\n"
                           "print('\\n'.join(sorted(d)))\nprint('FONT', d['PLMPageLayoutPrintingFontKey']['Family'])"),
            path});
    // An expectation and not an assertion, because GoogleTest's fatal assertions can be used only
    // in functions that return void.
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    return QString::fromUtf8(result.standardOutput).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace pagelayouttest

using namespace pagelayouttest;

class PageLayoutTest : public OpenedProjectTest { };

// Works through four states of the file in turn: absent, one known key, a font in a foreign form,
// and no property list at all. Each state replaces the one before.
TEST_F(PageLayoutTest, ReadingFillsEveryMissingKeyFromTheDefaults)
{
    const QString path = settingsFile(*document);
    // No file: the defaults, one-inch margins in centimetres.
    QVariantMap attributes = document->pageLayoutAttributes();
    // A QVariantMap lists its keys in sorted order, so the expected keys are sorted as well before
    // comparing.
    EXPECT_EQ(QStringList(attributes.keys()), [] {
        QStringList keys = PLMPageLayoutController::pageLayoutKeys();
        keys.sort();
        return keys;
    }());
    // The default is 2.54 with the unit centimetres: 2.54 cm is one inch, or 72 points.
    EXPECT_NEAR(PLMPageLayoutController::marginInPoints(attributes, PLMPageLayoutLeftMarginKey), 72.0, 1e-6);
    EXPECT_TRUE(attributes.value(PLMPageLayoutPrintPageNumbersKey).toBool());
    EXPECT_TRUE(attributes.value(PLMPageLayoutPrintTextKey).toBool());
    EXPECT_FALSE(attributes.value(PLMPageLayoutPrintNotesKey).toBool());
    EXPECT_TRUE(attributes.value(PLMPageLayoutIndexCardsEmboldenTitlesKey).toBool());
    EXPECT_TRUE(attributes.value(PLMPageLayoutIndexCardsPrintCuttingGuideKey).toBool());
    EXPECT_TRUE(attributes.value(PLMPageLayoutOutlineIndentLevelsKey).toBool());

    // Only the unit: every other default, the 2.54 margins now read in inches; unknown keys stay.
    ASSERT_TRUE(platform::writePropertyListFile(
        QVariantMap {{PLMPageLayoutMarginUnitsKey, qint64(1)}, {QStringLiteral("SomethingNewer"), true}}, path));
    attributes = document->pageLayoutAttributes();
    // The unit is one of the known keys already, so only "SomethingNewer" adds to the count.
    EXPECT_EQ(attributes.size(), PLMPageLayoutController::pageLayoutKeys().size() + 1);
    EXPECT_DOUBLE_EQ(attributes.value(PLMPageLayoutTopMarginKey).toDouble(), 2.54);
    // Filling in a default does not convert it to the stored unit. 2.54 is now taken as inches,
    // giving 2.54 * 72 = 182.88 points.
    EXPECT_NEAR(PLMPageLayoutController::marginInPoints(attributes, PLMPageLayoutTopMarginKey), 2.54 * 72, 1e-6);
    EXPECT_TRUE(attributes.value(QStringLiteral("SomethingNewer")).toBool());
    EXPECT_TRUE(attributes.value(PLMPageLayoutOutlinePrintSynopsesKey).toBool());

    // A font stored in another form (the other platform's archive) reads as absent: its fallback.
    ASSERT_TRUE(platform::writePropertyListFile(
        QVariantMap {{PLMPageLayoutOutlineFontKey, QByteArray("bplist00 archived font")}}, path));
    attributes = document->pageLayoutAttributes();
    // The result is an optional without a value, which lets outlineFont choose the default
    // outliner font instead.
    EXPECT_FALSE(PLMPageLayoutController::fontFromAttributeValue(attributes.value(PLMPageLayoutOutlineFontKey)));
    EXPECT_EQ(PLMPageLayoutController::outlineFont(attributes), PLMPreferencesPanelController::defaultOutlinerFont());

    // A file that is no dictionary gives the defaults.
    documenttest::writeBytes(path, "not a property list");
    EXPECT_EQ(document->pageLayoutAttributes(), PLMPageLayoutController::defaultPageLayoutAttributes());
}

TEST_F(PageLayoutTest, MarginsConvertFromTheirUnitToPoints)
{
    struct Case {
        qint64 unit;
        double value;
        double points;
    };
    // Unit 0 is centimetres, 1 inches (1.5 * 72 = 108), 2 counts 12 points each (6 * 12 = 72), and
    // 3 is points, passed through as they are.
    const Case cases[] = {{0, 2.54, 72}, {1, 1.5, 108}, {2, 6, 72}, {3, 36, 36}};
    for (const Case& row : cases) {
        const QVariantMap attributes {{PLMPageLayoutMarginUnitsKey, row.unit}, {PLMPageLayoutLeftMarginKey, row.value}};
        EXPECT_NEAR(PLMPageLayoutController::marginInPoints(attributes, PLMPageLayoutLeftMarginKey), row.points, 1e-6)
            << row.unit;
    }
    // An empty map has neither margin nor unit; both fall back to their defaults, 2.54 cm, and so
    // to 72 points.
    EXPECT_DOUBLE_EQ(PLMPageLayoutController::marginInPoints({}, PLMPageLayoutLeftMarginKey), 72.0);
}

// Sets the sheet's controls as a user would, accepts, and then looks at the result from three
// sides: the notification, the raw file, and the options read back through the document.
TEST_F(PageLayoutTest, AcceptingTheSheetWritesEveryKeyThatPlistlibReads)
{
    REQUIRE_TOOL("python3");
    int announced = 0;
    // Listens only for this document's notification object. The block refers to the local counter,
    // so the observer is removed before the test ends.
    const platform::ObserverId token
        = platform::NotificationCenter::defaultCenter().addObserver(PLMPageLayoutSettingsDidChangeNotification,
            document->notificationObject(), [&announced](const platform::Notification&) { ++announced; });
    PLMPageSetupSheet sheet(document->projectPrinting().pageLayoutController(), platform::PrintInfo());
    sheet.checkBoxForKey(PLMPageLayoutPrintNotesKey)->setChecked(true);
    sheet.landscapeButton()->setChecked(true);
    // A family that no longer exists stores the fallback (Courier 12 for the printing font).
    QComboBox* families = sheet.fontFamilyPopUpForKey(PLMPageLayoutPrintingFontKey);
    // Adds a family that is not installed and selects it as the last entry, to give the sheet a
    // font it cannot make.
    families->addItem(QStringLiteral("No Such Family Plumener"));
    families->setCurrentIndex(families->count() - 1);
    // Typed in as text, 0 is no usable size. The stored font is expected to have 12 points
    // instead.
    sheet.fontSizeBoxForKey(PLMPageLayoutPrintingFontKey)->setEditText(QStringLiteral("0"));
    sheet.accept();
    platform::NotificationCenter::defaultCenter().removeObserver(token);

    EXPECT_EQ(announced, 1);
    const QStringList lines = keysReadByPlistlib(settingsFile(*document));
    QStringList expected = PLMPageLayoutController::pageLayoutKeys();
    expected.sort();
    ASSERT_FALSE(lines.isEmpty());
    // The last line is the font, not a key, so it is left out of the comparison and checked
    // separately.
    EXPECT_EQ(lines.mid(0, lines.size() - 1), expected);
    EXPECT_EQ(lines.last(),
        QStringLiteral("FONT ") + platform::FontManager::familyName(PLMPageLayoutController::defaultPrintingFont()));

    const QVariantMap stored = document->pageLayoutAttributes();
    EXPECT_TRUE(stored.value(PLMPageLayoutPrintNotesKey).toBool());
    const std::optional<QFont> font
        = PLMPageLayoutController::fontFromAttributeValue(stored.value(PLMPageLayoutPrintingFontKey));
    ASSERT_TRUE(font);
    EXPECT_EQ(platform::FontManager::familyName(*font),
        platform::FontManager::familyName(PLMPageLayoutController::defaultPrintingFont()));
    EXPECT_DOUBLE_EQ(font->pointSizeF(), 12.0);
    // Landscape paper: the paper's longer side across.
    EXPECT_EQ(sheet.printInfo().orientation(), platform::PaperOrientation::Landscape);
    EXPECT_GT(sheet.printInfo().paperSize().width(), sheet.printInfo().paperSize().height());
}

// The file sets two options and no unit, so the sheet opens with 3.0 in centimetres. Everything
// changed afterwards must be undone by cancelling.
TEST_F(PageLayoutTest, UnitChangesOnlyTheSuffixAndCancelShowsTheSavedOptions)
{
    ASSERT_TRUE(platform::writePropertyListFile(
        QVariantMap {{PLMPageLayoutPrintSynopsisKey, true}, {PLMPageLayoutLeftMarginKey, 3.0}},
        settingsFile(*document)));
    PLMPageLayoutSettings& controller = document->projectPrinting().pageLayoutController();
    PLMPageSetupSheet sheet(controller, platform::PrintInfo());
    QDoubleSpinBox* left = sheet.marginFieldForKey(PLMPageLayoutLeftMarginKey);
    EXPECT_DOUBLE_EQ(left->value(), 3.0);
    EXPECT_EQ(left->suffix(), QStringLiteral(" cm"));

    sheet.marginUnitPopUp()->setCurrentIndex(3);
    // The number stays while its meaning changes: 3.0 cm is about 85 points, and after the switch
    // the margin is 3 points.
    EXPECT_DOUBLE_EQ(left->value(), 3.0);
    EXPECT_EQ(left->suffix(), QStringLiteral(" pt"));
    sheet.marginUnitPopUp()->setCurrentIndex(1);
    EXPECT_EQ(left->suffix(), QStringLiteral(" \""));

    // Remembered before anything is changed, since it is what cancelling has to bring back.
    const QString savedFamily = sheet.fontFamilyPopUpForKey(PLMPageLayoutOutlineFontKey)->currentText();
    sheet.checkBoxForKey(PLMPageLayoutPrintSynopsisKey)->setChecked(false);
    left->setValue(9);
    QComboBox* families = sheet.fontFamilyPopUpForKey(PLMPageLayoutOutlineFontKey);
    // Picks a row other than the current one, whichever that is, so that the family really
    // changes.
    families->setCurrentIndex(families->currentIndex() == 0 ? 1 : 0);
    sheet.reject();

    EXPECT_TRUE(sheet.checkBoxForKey(PLMPageLayoutPrintSynopsisKey)->isChecked());
    EXPECT_DOUBLE_EQ(left->value(), 3.0);
    EXPECT_EQ(sheet.marginUnitPopUp()->currentIndex(), 0);
    EXPECT_EQ(families->currentText(), savedFamily);
    // The controller still agrees with the file, so none of the cancelled edits reached it.
    EXPECT_EQ(controller.pageLayoutAttributes(), document->pageLayoutAttributes());
}

// Setting the options changes them in memory, and saving is a separate step that can fail. The
// failure is returned as false and shown in one alert, and the changed option remains in the
// controller.
TEST_F(PageLayoutTest, AFailedWriteIsReportedAndTheOptionsStayForTheSession)
{
    // A folder where the file should be: no write can replace it.
    ASSERT_TRUE(QDir().mkpath(settingsFile(*document)));
    PLMPageLayoutSettings& controller = document->projectPrinting().pageLayoutController();
    QVariantMap attributes = controller.pageLayoutAttributes();
    attributes.insert(PLMPageLayoutPrintNotesKey, true);
    controller.setPageLayoutAttributes(attributes);
    EXPECT_FALSE(controller.savePageLayoutAttributes());
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().title, QStringLiteral("The page setup could not be saved."));
    EXPECT_TRUE(controller.pageLayoutAttributes().value(PLMPageLayoutPrintNotesKey).toBool());
}
