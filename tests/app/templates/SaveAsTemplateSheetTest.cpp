// The save-as-template sheet on an opened project: the questions when a template of the title exists, file
// names without slashes, the reserved "Blank", user categories, icons made from image files and folders, and
// editing an existing template's description.
#include "tests/app/document/DocumentTestSupport.h"

#include "app/document/PLMTemplateXMLGenerator.h"
#include "app/projectsettings/PLMAutoCompleteController.h"
#include "app/templates/PLMSaveAsTemplateSheetController.h"
#include "app/templates/PLMTemplateIcons.h"
#include "app/templates/PLMTemplatesPanelController.h"
#include "framework/controls/PLMHelpViewer.h"
#include "support/DisplayRun.h"
#include "support/ExternalTool.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTextBrowser>

namespace saveastemplatesheettest {

// Fills the picture with one colour and stores it without loss, so tests can compare single pixels
// exactly. A failed assertion in here leaves only this function: the failure is recorded, but the
// calling test goes on.
void writeImage(const QString& path, QSize size, const QColor& colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path, "PNG"));
}

} // namespace saveastemplatesheettest

using namespace saveastemplatesheettest;

// Gives each test a sheet prepared on an opened project, with a user templates folder emptied
// beforehand. The test support it builds on records alerts and save panels and answers them from
// values the tests set, so no dialog waits for a user.
class SaveAsTemplateSheetTest : public OpenedProjectTest {
protected:
    void SetUp() override
    {
        OpenedProjectTest::SetUp();
        userFolder = PLMTemplateXMLGenerator::sharedInstance().userTemplatesFolderCreatingIfNecessary(true);
        // Must come before the removal: QDir takes an empty path as the current directory, and
        // removeRecursively() would then work on that.
        ASSERT_FALSE(userFolder.isEmpty());
        // Clears templates left by earlier tests, which would otherwise set off the question about
        // an existing title. The folder itself goes too, so the next line makes it again.
        QDir(userFolder).removeRecursively();
        userFolder = PLMTemplateXMLGenerator::sharedInstance().userTemplatesFolderCreatingIfNecessary(true);
        sheet = std::make_unique<PLMSaveAsTemplateSheetController>(document.get());
        sheet->prepareSheet();
    }
    void TearDown() override
    {
        // The sheet was built with a plain pointer to the document, so it has to go before the
        // base class takes the project down.
        sheet.reset();
        QDir(userFolder).removeRecursively();
        OpenedProjectTest::TearDown();
    }
    QString templatePath(const QString& name) const { return QDir(userFolder).filePath(name + u".plumtemplate"_qs); }
    QVariantMap attributesOf(const QString& path) const
    {
        // A template that cannot be read gives an empty map, so a lookup in it returns an invalid
        // value and the comparison fails without touching an empty optional.
        return PLMTemplateXMLGenerator::sharedInstance()
            .attributesForTemplateAtPath_localize(path, false)
            .value_or(QVariantMap());
    }

    QString userFolder;
    std::unique_ptr<PLMSaveAsTemplateSheetController> sheet;
};

TEST_F(SaveAsTemplateSheetTest, ATitleTakenTwiceIsReplacedOrKeptBesideAsACopy)
{
    sheet->templateNameTextField()->setText(u"Novel"_qs);
    EXPECT_TRUE(sheet->okayButton()->isEnabled());
    ASSERT_TRUE(sheet->saveTemplate());
    EXPECT_TRUE(alerts.isEmpty());
    ASSERT_TRUE(QFileInfo::exists(templatePath(u"Novel"_qs)));

    // Cancel keeps the sheet open; Keep Both saves "Novel Copy", then "Novel Copy-1".
    alertAnswers = {platform::AlertSecondButtonReturn};
    // The queued answers follow the order of the buttons: first is Replace, second Cancel, third
    // Keep Both. Cancel makes saveTemplate() return false.
    EXPECT_FALSE(sheet->saveTemplate());
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.last().title, u"Template already exists."_qs);
    EXPECT_EQ(alerts.last().buttons, (QStringList {u"Replace"_qs, u"Cancel"_qs, u"Keep Both"_qs}));
    // The field is set back to "Novel" on each pass because Keep Both leaves the name of the copy
    // in it. The first pass finds only Novel taken and saves "Novel Copy"; the second finds that
    // taken too and adds "-1". The new name goes into the field, the file name and the title
    // stored in the template.
    for (const QString& expected : {u"Novel Copy"_qs, u"Novel Copy-1"_qs}) {
        sheet->templateNameTextField()->setText(u"Novel"_qs);
        alertAnswers = {platform::AlertThirdButtonReturn};
        ASSERT_TRUE(sheet->saveTemplate());
        EXPECT_EQ(sheet->templateNameTextField()->text(), expected);
        EXPECT_EQ(sheet->savedTemplatePath(), templatePath(expected));
        EXPECT_EQ(attributesOf(templatePath(expected)).value(PLMTemplateTitleKey).toString(), expected);
    }
    // Replace writes over the first.
    sheet->templateNameTextField()->setText(u"Novel"_qs);
    sheet->stylesCheckbox()->setChecked(false);
    alertAnswers = {platform::AlertFirstButtonReturn};
    ASSERT_TRUE(sheet->saveTemplate());
    // Read back from the file of the original name, not from one of the copies.
    EXPECT_FALSE(attributesOf(templatePath(u"Novel"_qs)).value(PLMTemplateIncludesStylesKey).toBool());
    // The project remembers the template it was saved as.
    EXPECT_EQ(PLMTemplateXMLGenerator::sharedInstance()
                  .templateAttributesForProjectAtPath(document->projectPath())
                  .value_or(QVariantMap())
                  .value(PLMTemplateTitleKey)
                  .toString(),
        u"Novel"_qs);
}

TEST_F(SaveAsTemplateSheetTest, AProjectMadeFromTheTemplateKeepsTheStylesOnlyWhenAsked)
{
    const QString styles = QDir(document->projectPath()).filePath(u"Files/styles.xml"_qs);
    // The smallest file will do, since the test only asks whether it is there in the new project.
    documenttest::writeBytes(styles, "<Styles/>");
    // Both passes share one sheet, so the box is set explicitly each time. The two titles keep the
    // second save from meeting the first template.
    for (const bool withStyles : {true, false}) {
        const QString title = withStyles ? u"Styled"_qs : u"Plain"_qs;
        sheet->templateNameTextField()->setText(title);
        sheet->stylesCheckbox()->setChecked(withStyles);
        ASSERT_TRUE(sheet->saveTemplate());
        const QString made = pathFor(title + u".plum"_qs);
        platform::Error error;
        ASSERT_TRUE(PLMTemplateXMLGenerator::sharedInstance().createProjectAtPath_fromTemplateAtPath_localize_error(
            made, templatePath(title), false, &error))
            << error.localizedDescription().toStdString();
        // The flag itself is the expected value: Styled must bring the file along and Plain must
        // not.
        EXPECT_EQ(QFileInfo::exists(QDir(made).filePath(u"Files/styles.xml"_qs)), withStyles) << title.toStdString();
        // The new project knows the template it came from.
        EXPECT_EQ(PLMTemplateXMLGenerator::sharedInstance()
                      .templateAttributesForProjectAtPath(made)
                      .value_or(QVariantMap())
                      .value(PLMTemplateTitleKey)
                      .toString(),
            title);
    }
}

TEST_F(SaveAsTemplateSheetTest, AnOpenChooserShowsTheNewTemplateAndItsProjectsGetTemplateCompileSettings)
{
    REQUIRE_TOOL("xmllint");
    const QString compile = QDir(document->projectPath()).filePath(u"Settings/compile.xml"_qs);
    // The root element carries no Template attribute, so the "Yes" found in the new project below
    // must have been added on the way there. The project's own file has to stay the same byte for
    // byte.
    const QByteArray projectCompile = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                      "<CompileSettings><FormatSettings><Format Name=\"Manuscript\"/></FormatSettings>"
                                      "<ProjectCompileOptions><Title>First Book</Title></ProjectCompileOptions>"
                                      "</CompileSettings>\n";
    documenttest::writeBytes(compile, projectCompile);

    // Opened before the template is saved. Nothing here tells it to reload, so it has to learn of
    // the new template by itself and select it.
    PLMTemplatesPanelController chooser;
    chooser.showWindow();
    sheet->templateNameTextField()->setText(u"Chosen"_qs);
    ASSERT_TRUE(sheet->saveTemplate());
    EXPECT_EQ(chooser.selectedTemplateRecord().value(PLMTemplateTitleKey).toString(), u"Chosen"_qs);
    // The project saved keeps its own compile settings.
    EXPECT_EQ(readFile(compile), projectCompile);

    const QString made = pathFor(u"From Chosen.plum"_qs);
    platform::Error error;
    ASSERT_TRUE(PLMTemplateXMLGenerator::sharedInstance().createProjectAtPath_fromTemplateAtPath_localize_error(
        made, templatePath(u"Chosen"_qs), false, &error))
        << error.localizedDescription().toStdString();
    // For a missing attribute string() prints nothing and still exits with 0, so it is the value
    // that proves the mark, not the exit code.
    const testtools::ToolResult marked = testtools::runTool(u"xmllint"_qs,
        {u"--xpath"_qs, u"string(/CompileSettings/@Template)"_qs, QDir(made).filePath(u"Settings/compile.xml"_qs)});
    EXPECT_EQ(marked.exitCode, 0);
    EXPECT_EQ(marked.standardOutput.trimmed(), "Yes");
}

TEST_F(SaveAsTemplateSheetTest, FileNamesLoseSlashesBlankIsReservedAndUnnamedUserCategoriesAreMiscellaneous)
{
    REQUIRE_TOOL("xmllint");
    sheet->templateNameTextField()->setText(u"Blank"_qs);
    EXPECT_FALSE(sheet->saveTemplate());
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.last().title, u"Please enter a different template name."_qs);
    sheet->templateNameTextField()->clear();
    // An empty title is held back at the button, whereas "Blank" is refused with an alert on
    // saving.
    EXPECT_FALSE(sheet->okayButton()->isEnabled());

    sheet->templateNameTextField()->setText(u"Essays/Letters"_qs);
    // Moving the index from code does not emit QComboBox's activated signal. The handler is called
    // directly, so the test does not depend on how it is connected.
    sheet->categoryPopUp()->setCurrentIndex(
        sheet->categoryPopUp()->findData(PLMSaveAsTemplateSheetController::CustomCategoryTag));
    sheet->changeCategory();
    EXPECT_TRUE(sheet->categoryCustomNameComboBox()->isEnabled());
    sheet->categoryCustomNameComboBox()->setEditText(QString());
    ASSERT_TRUE(sheet->saveTemplate());
    // Only the file name loses the slash, which would otherwise be read as a folder called Essays.
    // The title inside the template keeps it, as the query below shows.
    const QString path = templatePath(u"EssaysLetters"_qs);
    ASSERT_TRUE(QFileInfo::exists(path));
    const testtools::ToolResult title = testtools::runTool(u"xmllint"_qs, {u"--xpath"_qs, u"string(//Title)"_qs, path});
    EXPECT_EQ(QString::fromUtf8(title.standardOutput).trimmed(), u"Essays/Letters"_qs)
        << title.standardError.toStdString();
    const QVariantMap attributes = attributesOf(path);
    // A custom category left without a name is stored as Miscellaneous, with no custom name beside
    // it.
    EXPECT_EQ(attributes.value(PLMTemplateCategoryKey).toLongLong(), qint64(PLMTemplateCategoryMiscellaneous));
    EXPECT_TRUE(attributes.value(PLMTemplateCustomCategoryNameKey).toString().isEmpty());
}

TEST_F(SaveAsTemplateSheetTest, IconsFromImageFilesAndFolders)
{
    const QString large = pathFor(u"large.png"_qs);
    writeImage(large, QSize(300, 300), Qt::red);
    QString reason;
    const platform::Image fittedIcon
        = PLMSaveAsTemplateSheetController::iconSelectedFromURL_errorReason(QUrl::fromLocalFile(large), &reason);
    ASSERT_EQ(fittedIcon.representations().size(), 1) << reason.toStdString();
    const QImage fitted = fittedIcon.representations().first().pixels();
    ASSERT_EQ(fitted.size(), QSize(128, 128));
    // 300 x 300 drawn 86 x 86 at (21, 21) over the blank template icon.
    const QImage blank = PLMTemplateIcons::imageNamed(PLMTemplateXMLGenerator::templateIconNameForType(0))
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The picture covers pixels 21 to 106 in both directions (21 + 86 - 1 = 106), so these are its
    // first corner, its middle and its last corner.
    for (const QPoint inside : {QPoint(21, 21), QPoint(64, 64), QPoint(106, 106)})
        EXPECT_EQ(fitted.pixelColor(inside), QColor(Qt::red)) << inside.x();
    // Points 19 and 108 lie two pixels beyond the edges; 20 and 107, right next to the picture,
    // are left unchecked. Outside it the blank icon must show through unaltered.
    for (const QPoint outside : {QPoint(19, 64), QPoint(64, 108), QPoint(2, 2)})
        EXPECT_EQ(fitted.pixelColor(outside), blank.pixelColor(outside)) << outside.x() << "," << outside.y();

    const QString exact = pathFor(u"exact.png"_qs);
    writeImage(exact, QSize(128, 128), Qt::green);
    const platform::Image unchanged
        = PLMSaveAsTemplateSheetController::iconSelectedFromURL_errorReason(QUrl::fromLocalFile(exact), nullptr);
    ASSERT_EQ(unchanged.representations().size(), 1);
    // The corner tells the two cases apart: a picture fitted like the one above would leave the
    // blank icon showing at (0, 0), while one of exactly 128 x 128 fills it.
    EXPECT_EQ(unchanged.representations().first().pixels().pixelColor(0, 0), QColor(Qt::green));

    const QString folder = pathFor(u"icons"_qs);
    QDir().mkpath(folder);
    writeImage(QDir(folder).filePath(u"icon_16.png"_qs), QSize(16, 16), Qt::blue);
    writeImage(QDir(folder).filePath(u"icon_128.png"_qs), QSize(128, 128), Qt::yellow);
    // Must be skipped: it may neither count as a resolution nor make the whole folder fail.
    documenttest::writeBytes(QDir(folder).filePath(u"readme.txt"_qs), "not an image");
    // A folder gives one 128-point icon with a resolution for each image, in the order of their names.
    const platform::Image fromFolder
        = PLMSaveAsTemplateSheetController::iconSelectedFromURL_errorReason(QUrl::fromLocalFile(folder), nullptr);
    EXPECT_EQ(fromFolder.size(), QSizeF(128, 128));
    ASSERT_EQ(fromFolder.representations().size(), 2);
    // "icon_128" sorts before "icon_16" because 2 comes before 6 at the first character that
    // differs, so the larger image is first although it was written second.
    EXPECT_EQ(fromFolder.representations().at(0).pixelsWide(), 128);
    EXPECT_EQ(fromFolder.representations().at(1).pixelsWide(), 16);
    for (const platform::ImageRep& representation : fromFolder.representations())
        EXPECT_EQ(representation.size(), QSizeF(128, 128));
    // The colours show which image was drawn. At 16 x 16 the result has to be the blue image made
    // for that size, not the yellow one scaled down.
    EXPECT_EQ(fromFolder.rasterised(QSize(128, 128)).pixelColor(64, 64), QColor(Qt::yellow));
    EXPECT_EQ(fromFolder.rasterised(QSize(16, 16)).pixelColor(8, 8), QColor(Qt::blue));

    const QString empty = pathFor(u"empty"_qs);
    QDir().mkpath(empty);
    // Failure is a null image with the cause in reason. The same string is used for both failing
    // calls, so the second has to replace the text of the first.
    EXPECT_TRUE(PLMSaveAsTemplateSheetController::iconSelectedFromURL_errorReason(QUrl::fromLocalFile(empty), &reason)
                    .isNull());
    EXPECT_EQ(reason, u"The folder contained no valid image files from which to create the image."_qs);
    EXPECT_TRUE(PLMSaveAsTemplateSheetController::iconSelectedFromURL_errorReason(
        QUrl::fromLocalFile(pathFor(u"missing.png"_qs)), &reason)
                    .isNull());
    EXPECT_EQ(reason, u"File does not exist."_qs);

    // Chosen on the sheet, the icon becomes the template's own picture.
    sheet->chooseIconURL = [&] { return QUrl::fromLocalFile(large); };
    // This entry asks for a file instead of standing for an icon. chooseIconURL answers in place
    // of the file dialog, and changeIcon() then moves the pop-up to the entry for the custom icon.
    sheet->iconPopUp()->setCurrentIndex(sheet->iconPopUp()->findData(PLMSaveAsTemplateSheetController::ChooseIconTag));
    sheet->changeIcon();
    EXPECT_EQ(sheet->iconPopUp()->currentData().toLongLong(), PLMSaveAsTemplateSheetController::CustomIconTag);
    sheet->templateNameTextField()->setText(u"Pictured"_qs);
    ASSERT_TRUE(sheet->saveTemplate());
    const QImage stored = attributesOf(templatePath(u"Pictured"_qs)).value(PLMTemplateCustomImageKey).value<QImage>();
    ASSERT_FALSE(stored.isNull());
    // The centre lies inside the 86-pixel picture, so red here means that the fitted icon was
    // stored and read back from the template.
    EXPECT_EQ(stored.pixelColor(64, 64), QColor(Qt::red));
}

TEST_F(SaveAsTemplateSheetTest, AnIconOfSeveralSizesIsStoredAsAMultiImageTiffAndExportsAsPngFiles)
{
    REQUIRE_TOOL("xmllint");
    REQUIRE_TOOL("identify");
    const QString folder = pathFor(u"sizes"_qs);
    QDir().mkpath(folder);
    // The capital S is deliberate in effect: compared by character code "Small" would come before
    // "large", and only an order that ignores case puts the 128-pixel image first, as expected
    // below.
    writeImage(QDir(folder).filePath(u"Small.png"_qs), QSize(16, 16), Qt::blue);
    writeImage(QDir(folder).filePath(u"large.png"_qs), QSize(128, 128), Qt::yellow);
    sheet->chooseIconURL = [&] { return QUrl::fromLocalFile(folder); };
    sheet->iconPopUp()->setCurrentIndex(sheet->iconPopUp()->findData(PLMSaveAsTemplateSheetController::ChooseIconTag));
    sheet->changeIcon();
    ASSERT_EQ(sheet->customIcon().representations().size(), 2);
    EXPECT_EQ(sheet->iconPopUp()->itemText(0), u"Custom"_qs);
    sheet->templateNameTextField()->setText(u"Sizes"_qs);
    ASSERT_TRUE(sheet->saveTemplate());

    // The template file holds a TIFF of two images: 128 then 16 pixels ("large" before "small").
    const testtools::ToolResult xpath = testtools::runTool(
        u"xmllint"_qs, {u"--xpath"_qs, u"string(//CustomImageData)"_qs, templatePath(u"Sizes"_qs)});
    ASSERT_EQ(xpath.exitCode, 0);
    const QString tiffPath = pathFor(u"stored.tiff"_qs);
    // trimmed() drops the newline that xmllint adds. fromBase64() skips characters outside its
    // alphabet by default, so line breaks within the data would do no harm either.
    documenttest::writeBytes(tiffPath, QByteArray::fromBase64(xpath.standardOutput.trimmed()));
    // identify prints one line for each image in the file, so the output gives both their number
    // and their order.
    const testtools::ToolResult identified = testtools::runTool(u"identify"_qs, {u"-format"_qs, u"%w\n"_qs, tiffPath});
    ASSERT_EQ(identified.exitCode, 0) << identified.standardError.toStdString();
    EXPECT_EQ(identified.standardOutput.trimmed(), "128\n16");

    // Editing the description of that template keeps both sizes.
    PLMSaveAsTemplateSheetController editor(nullptr);
    // Editing needs no opened project: the controller was built with a null document and takes its
    // values from the template file.
    editor.prepareSheetForEditedTemplateAtPath_customCategoryNames(templatePath(u"Sizes"_qs), QStringList());
    EXPECT_EQ(editor.iconPopUp()->currentData().toLongLong(), PLMSaveAsTemplateSheetController::CustomIconTag);
    ASSERT_EQ(editor.customIcon().representations().size(), 2);
    // Flips an option that has nothing to do with the icon. The template is written again, and the
    // icon data must come out identical to the bytes read before.
    editor.stylesCheckbox()->setChecked(!editor.stylesCheckbox()->isChecked());
    ASSERT_TRUE(editor.saveTemplate());
    EXPECT_EQ(attributesOf(templatePath(u"Sizes"_qs)).value(PLMTemplateCustomImageDataKey).toByteArray(),
        QByteArray::fromBase64(xpath.standardOutput.trimmed()));
    EXPECT_EQ(attributesOf(templatePath(u"Sizes"_qs)).value(PLMTemplateCustomImageKey).value<QImage>().width(), 128);

    // Exported, it becomes a folder of one PNG file a size.
    savePanelChoice = pathFor(u"Mine.tiff"_qs);
    // With more than one size the chosen path becomes a folder, whatever its suffix. The files
    // take its base name and count from 0 in the order of the representations: Mine-0.png is 128
    // wide, Mine-1.png 16.
    sheet->createCustomIcon();
    EXPECT_EQ(shownPanelName, u"Custom"_qs);
    const QDir exported(savePanelChoice);
    EXPECT_EQ(exported.entryList(QDir::Files, QDir::Name), (QStringList {u"Mine-0.png"_qs, u"Mine-1.png"_qs}));
    EXPECT_EQ(QImage(exported.filePath(u"Mine-0.png"_qs)).width(), 128);
    EXPECT_EQ(QImage(exported.filePath(u"Mine-1.png"_qs)).width(), 16);
}

TEST_F(SaveAsTemplateSheetTest, TheIconHelpButtonShowsTheHelpPageOnTemplateIcons)
{
    auto* help = sheet->findChild<QPushButton*>(u"iconHelpButton"_qs);
    ASSERT_NE(help, nullptr);
    help->click();
    PLMHelpViewer& viewer = PLMHelpViewer::sharedInstance();
    EXPECT_TRUE(viewer.currentURL().toString().endsWith(u"ContextualHelp/custom_template_icons.html"_qs))
        << viewer.currentURL().toString().toStdString();
    // The address alone would not show that the page was found and loaded, so a phrase from its
    // text is looked for too.
    EXPECT_TRUE(viewer.webView()->toPlainText().contains(u"Several sizes"_qs));
    // The viewer is shared, so it is released here and does not stay open into later tests.
    PLMHelpViewer::releaseSharedInstance();
}

TEST_F(SaveAsTemplateSheetTest, TheChosenIconExportsAsATiffFile)
{
    // The entry's data is the number of the icon's type, the same 1 that gives the expected name
    // and picture below.
    sheet->iconPopUp()->setCurrentIndex(sheet->iconPopUp()->findData(qint64(1)));
    savePanelChoice = pathFor(u"exported.tiff"_qs);
    sheet->createCustomIcon();
    EXPECT_EQ(shownPanelName, PLMTemplateXMLGenerator::templateIconNameForType(1));
    const QImage exported(savePanelChoice);
    ASSERT_FALSE(exported.isNull());
    EXPECT_EQ(exported.size(), QSize(128, 128));
    // Both pictures are brought to one format first, so a difference in how they are stored is not
    // taken for a difference in colour.
    EXPECT_EQ(exported.convertToFormat(QImage::Format_ARGB32).pixelColor(64, 64),
        PLMTemplateIcons::imageNamed(PLMTemplateXMLGenerator::templateIconNameForType(1))
            .convertToFormat(QImage::Format_ARGB32)
            .pixelColor(64, 64));
    // "Other..." has no picture to export.
    const int panels = savePanelsShown;
    // changeIcon() is not called, so the pop-up stays on this entry. The export must then return
    // before it shows a panel, which the unchanged count proves.
    sheet->iconPopUp()->setCurrentIndex(sheet->iconPopUp()->findData(PLMSaveAsTemplateSheetController::ChooseIconTag));
    sheet->createCustomIcon();
    EXPECT_EQ(savePanelsShown, panels);
}

TEST_F(SaveAsTemplateSheetTest, EditingADescriptionKeepsTheProjectDataAndRenamesTheFile)
{
    sheet->templateNameTextField()->setText(u"Thesis"_qs);
    ASSERT_TRUE(sheet->saveTemplate());
    const QString path = templatePath(u"Thesis"_qs);
    QByteArray before;
    ASSERT_TRUE(
        PLMTemplateXMLGenerator::sharedInstance().attributesForTemplateAtPath_zipData_localize(path, &before, false));

    PLMSaveAsTemplateSheetController editor(nullptr);
    editor.prepareSheetForEditedTemplateAtPath_customCategoryNames(path, QStringList {u"Drafts"_qs});
    EXPECT_EQ(editor.templateNameTextField()->text(), u"Thesis"_qs);
    // Completion ignores case, so "dr" finds "Drafts" among the names passed in above. Without a
    // match the answer is empty.
    EXPECT_EQ(editor.comboBox_completedString(u"dr"_qs), u"Drafts"_qs);
    EXPECT_EQ(editor.comboBox_completedString(u"x"_qs), QString());
    editor.categoryPopUp()->setCurrentIndex(editor.categoryPopUp()->findData(qint64(PLMTemplateCategoryNonFiction)));
    ASSERT_TRUE(editor.saveTemplate());
    QByteArray after;
    const auto edited
        = PLMTemplateXMLGenerator::sharedInstance().attributesForTemplateAtPath_zipData_localize(path, &after, false);
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->value(PLMTemplateCategoryKey).toLongLong(), qint64(PLMTemplateCategoryNonFiction));
    // The description was rewritten with another category, yet the zipped project must come
    // through unchanged to the last byte.
    EXPECT_EQ(after, before);

    // A new title renames the file.
    editor.prepareSheetForEditedTemplateAtPath_customCategoryNames(path, std::nullopt);
    editor.templateNameTextField()->setText(u"Dissertation"_qs);
    ASSERT_TRUE(editor.saveTemplate());
    // Saving under a new title has to remove the old file as well; leaving it would turn the
    // renaming into a copy.
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(attributesOf(templatePath(u"Dissertation"_qs)).value(PLMTemplateTitleKey).toString(), u"Dissertation"_qs);
}

// DisplayRunTest.cpp starts this test by its full name and expects the four pictures under the
// names used here, so a change to any of them has to be made in both places.
TEST_F(SaveAsTemplateSheetTest, TheSheetAndTheAutoCompletePaneOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    sheet->templateNameTextField()->setText(u"Novel"_qs);
    sheet->categoryPopUp()->setCurrentIndex(
        sheet->categoryPopUp()->findData(PLMSaveAsTemplateSheetController::CustomCategoryTag));
    sheet->changeCategory();
    sheet->categoryCustomNameComboBox()->setEditText(u"Drafts"_qs);
    sheet->show();
    // Runs the event loop for a moment, so the sheet is laid out and painted before its picture is
    // taken.
    QTest::qWait(100);
    EXPECT_TRUE(sheet->grab().save(testtools::screenshotPath(u"save-as-template.png"_qs)));

    // An icon of two sizes from a folder, then Novel saved twice (Keep Both): the open chooser lists both.
    const QString folder = pathFor(u"sizes"_qs);
    QDir().mkpath(folder);
    writeImage(QDir(folder).filePath(u"icon_16.png"_qs), QSize(16, 16), Qt::blue);
    writeImage(QDir(folder).filePath(u"icon_128.png"_qs), QSize(128, 128), QColor(230, 170, 40));
    sheet->chooseIconURL = [&] { return QUrl::fromLocalFile(folder); };
    sheet->iconPopUp()->setCurrentIndex(sheet->iconPopUp()->findData(PLMSaveAsTemplateSheetController::ChooseIconTag));
    sheet->changeIcon();
    QTest::qWait(100);
    EXPECT_TRUE(sheet->grab().save(testtools::screenshotPath(u"save-as-template-custom-icon.png"_qs)));
    PLMTemplatesPanelController chooser;
    chooser.showWindow();
    ASSERT_TRUE(sheet->saveTemplate());
    // The first save finds the title free and needs no answer. The second meets the template just
    // saved, and the third button, Keep Both, turns it into "Novel Copy".
    alertAnswers = {platform::AlertThirdButtonReturn};
    sheet->templateNameTextField()->setText(u"Novel"_qs);
    ASSERT_TRUE(sheet->saveTemplate());
    EXPECT_EQ(chooser.selectedTemplateRecord().value(PLMTemplateTitleKey).toString(), u"Novel Copy"_qs);
    QTest::qWait(200);
    EXPECT_TRUE(chooser.tableView()->window()->grab().save(testtools::screenshotPath(u"template-chooser.png"_qs)));
    sheet->hide();

    PLMAutoCompleteController pane;
    pane.setProjectDocument(document.get());
    pane.synchronizeWithMainDocument();
    pane.addWord_scope(u"Harbour"_qs, -1);
    pane.addWord_scope(u"INT. HARBOUR - NIGHT"_qs, -2);
    // The pane is shown by itself, outside any project window, so it gets a fixed size here;
    // nothing else would set the size of the picture.
    pane.paneView()->resize(520, 300);
    pane.paneView()->show();
    QTest::qWait(100);
    EXPECT_TRUE(pane.paneView()->grab().save(testtools::screenshotPath(u"auto-complete-pane.png"_qs)));
}
