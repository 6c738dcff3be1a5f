// The compile window's cover tab (the cover pop-up per type, the picture, its panes), its e-book contents
// tab, the options tab's help popovers and what switching tabs tells the section layouts. With
// PLM_SCREENSHOT_DIR set the cover and contents tabs are saved there.

#include "CompileSheetTestSupport.h"

#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/compilesheet/PLMCompileContentsPane.h"
#include "app/compilesheet/PLMCompileCoverInfo.h"
#include "app/compilesheet/PLMCompileCoverPane.h"
#include "app/compilesheet/PLMCompileEBookContentsPane.h"
#include "app/compilesheet/PLMCompileFrontAndBackMatter.h"
#include "app/compilesheet/PLMCompileHelpPopovers.h"
#include "app/compilesheet/PLMCompileOptionsPane.h"
#include "app/compileformats/PLMOptionsRecord.h"
#include "platform/appkit/Popover.h"
#include "platform/appkit/PrintInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>

namespace compilecovertabtest {

using Cover = PLMCompileCoverPane;

// Gives the tests ways to add pictures, switch the file type as a user would and read the cover
// pop-up. Tests write the settings with a starting type first and then open the sheet, whose panes
// share one set of project options. Most checks change an option, a control or the type and then
// look at what the other side shows.
class CompileSheetCover : public compilesheettest::CompileSheetTest {
protected:
    // An image item with a picture file of the pixels at the resolution, in the folder.
    PLMBinderDocumentPointer addImage(const PLMBinderDocumentPointer& folder, const QString& title, QSize pixels,
        double dpi, const QString& extension = QStringLiteral("png"))
    {
        documenttest::ProjectBuilder& builder = project->builder;
        PLMBinderDocumentPointer item = builder.add(folder, PLMBinderDocument::ImageType, title);
        // The same extension is used for the item and for the name of its content file below, so
        // the two agree.
        item->setPathExtension(extension);
        QImage picture(pixels, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // QImage keeps its resolution as whole dots per metre, and an inch is 0.0254 m. 144 dpi
        // gives 5669.3, stored as 5669, and 72 dpi gives 2835.
        picture.setDotsPerMeterX(qRound(dpi / 0.0254));
        picture.setDotsPerMeterY(qRound(dpi / 0.0254));
        // Saving a picture does not create missing folders, so the item's folder is made first.
        QDir().mkpath(builder.itemFolder(item));
        // The format is named because Qt would otherwise guess it from the suffix, and a made-up
        // one such as "qqqx" tells it nothing. Such a file holds BMP data under the odd name.
        EXPECT_TRUE(picture.save(QDir(builder.itemFolder(item)).filePath(QStringLiteral("content.") + extension),
            extension == QLatin1String("png") ? "PNG" : "BMP"));
        return item;
    }

    static void choose(PLMCompileDraftSheetController& sheet, quint64 type)
    {
        QComboBox* popUp = sheet.fileTypePopUp();
        // A type the pop-up does not offer gives index -1, which clears the selection and makes
        // the assertion at the end fail.
        popUp->setCurrentIndex(popUp->findData(type));
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so it is sent by hand.
        Q_EMIT popUp->activated(popUp->currentIndex());
        // A fatal assertion in a helper leaves only the helper; the test that called it goes on
        // with the old type.
        ASSERT_EQ(sheet.selectedCompileFileType(), type);
    }

    static QStringList entryTitles(const Cover& cover)
    {
        QStringList titles;
        // Lists what the entries stand for, not the words shown: a fixed cover value or an item's
        // unique ID, with a dash for a separator. Comparing whole lists thus checks the order as
        // well.
        for (const PLMCompileSheetMenuEntry& entry : cover.popUpEntries())
            titles << (entry.separator ? QStringLiteral("-") : entry.representedObject.toString());
        return titles;
    }

    static void screenshot(PLMCompileDraftSheetController& sheet, const QString& name)
    {
        const QString folder = qEnvironmentVariable("PLM_SCREENSHOT_DIR");
        // Without the variable nothing is resized or drawn, so an ordinary run keeps the window as
        // the test left it.
        if (folder.isEmpty())
            return;
        sheet.window()->resize(1040, 620);
        // Lets the resize and any pending layout take effect before the window is grabbed.
        QCoreApplication::processEvents();
        sheet.window()->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // The whole screen, popovers included (they are windows of their own).
    static void screenScreenshot(const QString& name)
    {
        const QString folder = qEnvironmentVariable("PLM_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        QCoreApplication::processEvents();
        // There may be no screen to grab, and the picture is then skipped without failing the
        // test.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            screen->grabWindow(0).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
};

TEST_F(CompileSheetCover, EachTypeOffersItsImagesAndKeepsItsOwnCover)
{
    const PLMBinderDocumentPointer photo
        = addImage(project->builder.research, QStringLiteral("Photo"), {1224, 1584}, 144);
    // A picture whose file type has no MIME type can be a PDF cover but no e-book's.
    const PLMBinderDocumentPointer sketch
        = addImage(project->builder.research, QStringLiteral("Sketch"), {40, 60}, 72, QStringLiteral("qqqx"));
    // This picture and the next are there to be missed: one lies in the trash and one in the
    // draft, and neither may appear in the list of covers.
    addImage(project->builder.trash, QStringLiteral("Discarded"), {40, 40}, 72);
    addImage(project->builder.draft, QStringLiteral("Inline"), {40, 40}, 72);
    // The front matter's first picture, depth first, is the one inside its subfolder.
    const PLMBinderDocumentPointer art = addImage(project->frontSubfolder, QStringLiteral("Art"), {300, 400}, 72);
    // Lies directly in the front matter, yet comes after Art in the pop-up because the subfolder's
    // picture is reached first.
    const PLMBinderDocumentPointer later = addImage(project->frontMatter, QStringLiteral("Later"), {30, 40}, 72);
    project->builder.write();
    writeSettings(1, {});
    PLMCompileDraftSheetController& sheet = openSheet();
    Cover& cover = sheet.coverPane();
    const QString frontArt = art->uniqueID();

    // PDF: every picture outside the draft and the trash, in binder order, after a separator.
    EXPECT_EQ(entryTitles(cover),
        (QStringList {Cover::NoCover, Cover::FrontMatterCover, QStringLiteral("-"), frontArt, later->uniqueID(),
            photo->uniqueID(), sketch->uniqueID()}));
    // Index 5 here: two fixed covers, the separator, Art and Later come before it. The separator
    // takes a place in the pop-up as well, so one index serves both.
    const int photoIndex = int(entryTitles(cover).indexOf(photo->uniqueID()));
    cover.popUp()->setCurrentIndex(photoIndex);
    Q_EMIT cover.popUp()->activated(photoIndex);
    // The choice is stored as the item's unique ID under the PDF key, apart from the e-book cover.
    EXPECT_EQ(sheet.projectCompileOptions()->value(PLMCompileProjectPDFCoverBinderDocumentUUID), photo->uniqueID());
    // Compared with the item the opened document holds under that ID, not with the one the builder
    // returned.
    EXPECT_EQ(cover.coverBinderDocument(), document->binderDocumentForUniqueID(photo->uniqueID()));
    EXPECT_TRUE(cover.showsImage());
    // The PDF information compares the picture, 612 by 792 points at 144 dpi, with the format's paper.
    const QSizeF paper
        = PLMCompileDraftHelper::printInfoModifiedForPrintingForCompileFormatOptions_mainDocument_addTrim(
            sheet.formatCompileOptions(), document.get(), false)
              .paperSize();
    // The expected text is made by the same function, so this checks the sizes handed to it and
    // not its wording. The check that follows looks for the resolution itself: 1224 pixels over
    // 612 points, or 8.5 inches, is 144 dpi.
    EXPECT_EQ(cover.pdfCoverInfoLabel()->text(),
        PLMCompileCoverInfo::pdfCoverInfoText(paper, QSize(1224, 1584), QSizeF(612, 792)));
    EXPECT_TRUE(cover.pdfCoverInfoLabel()->text().contains(QStringLiteral("(144 dpi)")));
    sheet.setSelectedOptionsTab(PLMCompileDraftSheetController::CoverTab);
    screenshot(sheet, QStringLiteral("cover-pdf"));

    // ePub 3 has a cover of its own (a new project's: the front matter's first picture) and no Sketch.
    choose(sheet, 11);
    EXPECT_FALSE(entryTitles(cover).contains(sketch->uniqueID()));
    EXPECT_TRUE(entryTitles(cover).contains(photo->uniqueID()));
    EXPECT_EQ(cover.currentCoverValue(), Cover::FrontMatterCover);
    // Entry 1 is the front matter cover, right after the entry for no cover.
    EXPECT_EQ(cover.selectedPopUpIndex(), 1);
    // No front matter is added yet, so there is no picture; adding it refreshes the cover.
    EXPECT_EQ(cover.coverBinderDocument(), nullptr);
    // The title belongs to a cover picture, so the field stays disabled until one is found, even
    // though a kind of cover is already chosen.
    EXPECT_FALSE(cover.titleTextField()->isEnabled());
    PLMCompileFrontAndBackMatter& matter = sheet.contentsPane().frontAndBackMatter();
    using Side = PLMCompileFrontAndBackMatter::Side;
    // Two steps: the front matter is switched on, and then its folder is picked by the position
    // its ID has in that pop-up. The cover pane is not called in between; it has to follow the
    // change by itself.
    matter.addMatter(Side::Front, true);
    matter.changeMatter(Side::Front,
        PLMCompileSheetMenus::indexOfRepresentedObject(
            matter.popUpEntries(Side::Front), project->frontMatter->uniqueID()));
    // Must stop the test here, since the next check reads the item through this pointer.
    ASSERT_TRUE(cover.coverBinderDocument());
    EXPECT_EQ(cover.coverBinderDocument()->uniqueID(), frontArt);
    EXPECT_TRUE(cover.titleTextField()->isEnabled());
    EXPECT_TRUE(cover.artButton()->isEnabled());
    screenshot(sheet, QStringLiteral("cover-epub3"));
    // Turning the front matter off again leaves no cover.
    matter.addMatter(Side::Front, false);
    EXPECT_EQ(cover.coverBinderDocument(), nullptr);

    // Back to PDF: its own choice is selected again.
    choose(sheet, 1);
    // The front matter cover shown for ePub 3 has not replaced the photo, because the two types
    // keep their choices under different keys.
    EXPECT_EQ(cover.popUpEntries().at(cover.selectedPopUpIndex()).representedObject, photo->uniqueID());
    EXPECT_EQ(cover.popUp()->currentIndex(), cover.selectedPopUpIndex());

    // An item in the trash shows nothing; the stored choice stays for when it comes back.
    sheet.projectCompileOptions()->setValue(PLMCompileProjectPDFCoverBinderDocumentUUID, project->trashed->uniqueID());
    // The option was set directly and not through the pop-up, so the pane is told to look the
    // cover up again.
    cover.updateEBookCoverImage();
    EXPECT_EQ(cover.coverBinderDocument(), nullptr);
    EXPECT_FALSE(cover.showsImage());
    // With no picture to describe, the information is a single line, hence no line break in it.
    EXPECT_EQ(cover.pdfCoverInfoLabel()->text().count(QLatin1Char('\n')), 0);
    EXPECT_EQ(cover.currentCoverValue(), project->trashed->uniqueID());
    // The choice is saved with the settings and read back.
    sheet.projectCompileOptions()->setValue(PLMCompileProjectPDFCoverBinderDocumentUUID, photo->uniqueID());
    // The choice has to be saved before resetAndClose, as the checks after it are about the
    // settings read back.
    ASSERT_TRUE(sheet.saveCompileSettings());
    sheet.resetAndClose(false);
    EXPECT_EQ(cover.currentCoverValue(), photo->uniqueID());
    EXPECT_TRUE(cover.showsImage());
}

TEST_F(CompileSheetCover, AProjectWithoutPicturesOffersTheTwoFixedEntries)
{
    writeSettings(11, {});
    PLMCompileDraftSheetController& sheet = openSheet();
    // There is no separator either when no picture follows it, so the pop-up holds exactly two
    // entries.
    EXPECT_EQ(entryTitles(sheet.coverPane()), (QStringList {Cover::NoCover, Cover::FrontMatterCover}));
    EXPECT_EQ(sheet.coverPane().popUp()->count(), 2);
    // Index 0 is the entry for no cover. That too is stored as a value of its own, and under the
    // e-book key because the type is 11.
    sheet.coverPane().changeEBookCoverImageDocument(0);
    EXPECT_EQ(sheet.projectCompileOptions()->value(PLMCompileProjectEBookCoverBinderDocumentUUID), Cover::NoCover);
}

TEST_F(CompileSheetCover, PrinterMarksStackTheBleedPaneAboveTheInformationPane)
{
    // Kindle types without a converter show the install pane; the cover panes do not depend on it.
    writeSettings(1, {});
    PLMCompileDraftSheetController& sheet = openSheet();
    Cover& cover = sheet.coverPane();
    const QString info = QStringLiteral("pdfCoverInfoHolder");
    const QString bleed = QStringLiteral("pdfCoverBleedHolder");
    const PLMOptionsRecordPointer options = sheet.projectCompileOptions();
    // Set outright so that the test starts from a known state, with the information pane alone.
    options->setValue(PLMCompileProjectAddPrintMarks, false);
    EXPECT_EQ(cover.shownPaneNames(), QStringList {info});
    // Kept as the measure for the later steps: the distance must grow when the bleed pane joins
    // and return to exactly this value when it goes.
    const int infoDistance = cover.imageBottomDistance();
    EXPECT_GT(infoDistance, 8);

    // The options tab's check box turns the marks on.
    auto* marks = sheet.window()->findChild<QCheckBox*>(PLMCompileProjectAddPrintMarks);
    ASSERT_TRUE(marks);
    marks->setChecked(true);
    EXPECT_EQ(cover.shownPaneNames(), (QStringList {bleed, info}));
    EXPECT_GT(cover.imageBottomDistance(), infoDistance);
    // The bleed amount is a number of the options.
    auto* amount = sheet.window()->findChild<QDoubleSpinBox*>(PLMCompileProjectPDFCoverBleedAmount);
    ASSERT_TRUE(amount);
    // Checked in both directions: a number entered in the box reaches the options, and one set in
    // the options appears in the box.
    amount->setValue(12.5);
    EXPECT_EQ(options->value(PLMCompileProjectPDFCoverBleedAmount).toDouble(), 12.5);
    options->setValue(PLMCompileProjectPDFCoverBleedAmount, 3.0);
    EXPECT_EQ(amount->value(), 3.0);
    sheet.setSelectedOptionsTab(PLMCompileDraftSheetController::CoverTab);
    screenshot(sheet, QStringLiteral("cover-pdf-bleed"));
    marks->setChecked(false);
    EXPECT_EQ(cover.shownPaneNames(), QStringList {info});
    EXPECT_EQ(cover.imageBottomDistance(), infoDistance);

    // Marks are switched on again before the type changes, to show that the bleed pane needs both
    // the marks and the PDF type. For type 11 only the ePub pane appears, and going back to type 1
    // brings both panes back.
    options->setValue(PLMCompileProjectAddPrintMarks, true);
    choose(sheet, 11);
    EXPECT_EQ(cover.shownPaneNames(), QStringList {QStringLiteral("ePubCoverOptionsHolder")});
    choose(sheet, 1);
    EXPECT_EQ(cover.shownPaneNames(), (QStringList {bleed, info}));
    choose(sheet, 13);
    EXPECT_TRUE(cover.shownPaneNames().isEmpty());
    // With no pane below it the picture sits at a fixed 20 from the bottom.
    EXPECT_EQ(cover.imageBottomDistance(), 20);
}

TEST_F(CompileSheetCover, TheSVGSheetEditsTheCoverCode)
{
    writeSettings(11, {});
    PLMCompileDraftSheetController& sheet = openSheet();
    Cover& cover = sheet.coverPane();
    // Stored before the sheet opens, because the editor is expected to show the code the options
    // hold at that moment.
    sheet.projectCompileOptions()->setValue(PLMCompileProjectEBookCoverSVGCode, QStringLiteral("<svg/>"));
    cover.orderFrontSVGSheet();
    ASSERT_TRUE(cover.svgSheet()->isVisible());
    auto* code = cover.svgSheet()->findChild<QPlainTextEdit*>(QStringLiteral("svgCodeTextView"));
    ASSERT_TRUE(code);
    EXPECT_EQ(code->toPlainText(), QStringLiteral("<svg/>"));
    // Differs from the code loaded above, so finding it in the options after the sheet ends proves
    // that the edit was written back and not just the old text.
    code->setPlainText(QStringLiteral("<svg viewBox=\"0 0 600 800\"/>"));
    cover.endSVGSheet();
    EXPECT_FALSE(cover.svgSheet()->isVisible());
    EXPECT_EQ(sheet.projectCompileOptions()->value(PLMCompileProjectEBookCoverSVGCode).toString(),
        QStringLiteral("<svg viewBox=\"0 0 600 800\"/>"));
}

TEST_F(CompileSheetCover, TheContentsTabFollowsTheTypeAndItsOptions)
{
    writeSettings(11, {});
    PLMCompileDraftSheetController& sheet = openSheet();
    PLMCompileEBookContentsPane& contents = sheet.eBookContentsPane();
    EXPECT_EQ(sheet.tocViewKind(), QStringLiteral("eBookToCHolder"));
    const PLMOptionsRecordPointer options = sheet.projectCompileOptions();
    // Top level items can be bold only in a generated contents list that has levels: generate on
    // and flat off. Turning generate off is enough to rule it out, as the third case shows.
    const struct {
        bool generate;
        bool flat;
        bool canBold;
    } cases[] {{true, false, true}, {true, true, false}, {false, false, false}};
    for (const auto& c : cases) {
        // The tab's own check boxes edit the options.
        auto* generate = contents.holder(false)->findChild<QCheckBox*>(PLMCompileProjectEBookGenerateHTMLToC);
        auto* flat = contents.holder(false)->findChild<QCheckBox*>(PLMCompileProjectEBookUseFlatTOC);
        ASSERT_TRUE(generate && flat);
        // Both boxes are set in every round, so no case depends on what the one before it left
        // behind.
        generate->setChecked(c.generate);
        flat->setChecked(c.flat);
        EXPECT_EQ(options->value(PLMCompileProjectEBookUseFlatTOC).toBool(), c.flat);
        EXPECT_EQ(contents.canBoldTopLevelToCItems(), c.canBold) << c.generate << c.flat;
        // The button has to agree with the rule just checked, not merely the function that answers
        // it.
        EXPECT_EQ(contents.boldTopLevelButton()->isEnabled(), c.canBold);
    }
    // Reading the settings again follows the options read.
    options->setValue(PLMCompileProjectEBookGenerateHTMLToC, true);
    options->setValue(PLMCompileProjectEBookUseFlatTOC, false);
    ASSERT_TRUE(sheet.saveCompileSettings());
    sheet.resetAndClose(false);
    EXPECT_TRUE(contents.canBoldTopLevelToCItems());
    sheet.setSelectedOptionsTab(PLMCompileDraftSheetController::ToCTab);
    screenshot(sheet, QStringLiteral("ebook-contents"));
    // The Pandoc outputs show their own contents options.
    contents.showHolder(true);
    EXPECT_EQ(sheet.tocViewKind(), QStringLiteral("pandocEbookToCHolder"));
    // isHidden tells that the holder itself was hidden, whereas isVisible would also be false
    // merely because a parent is not showing.
    EXPECT_TRUE(contents.holder(false)->isHidden());
    EXPECT_TRUE(contents.holder(true)->findChild<QWidget*>(PLMCompileProjectPandocToCDepth));
}

TEST_F(CompileSheetCover, HelpButtonsShowTheirPopoversAndEscapeClosesThemFirst)
{
    writeSettings(1, {});
    PLMCompileDraftSheetController& sheet = openSheet();
    sheet.window()->resize(1040, 620);
    sheet.setSelectedOptionsTab(PLMCompileDraftSheetController::OptionsTab);
    const struct {
        const char* group;
        PLMCompileHelpPopover* help;
        const char* view;
    } cases[] {{"pdfOptionsViews", &sheet.optionsHelp().pdfReduceFileSizePopover(), "pdfReduceFileSizePopoverView"},
        {"insertBackLinksOptionViews", &sheet.optionsHelp().backLinksHelpPopover(), "backLinksHelpPopoverView"}};
    for (const auto& c : cases) {
        QWidget* group = sheet.optionsPane().group(QString::fromLatin1(c.group));
        ASSERT_TRUE(group);
        auto* button = group->findChild<QToolButton*>(QStringLiteral("helpButton"));
        ASSERT_TRUE(button) << c.group;
        button->click();
        // Fetched only after the click, since the popover is made when it is first needed. The
        // pointer is kept to compare with the one after the second click.
        platform::Popover* popover = c.help->popover();
        ASSERT_TRUE(popover);
        EXPECT_TRUE(popover->isShown());
        screenScreenshot(QString::fromLatin1(c.view));
        EXPECT_EQ(popover->behavior(), platform::Popover::Behavior::Transient);
        EXPECT_EQ(popover->contentView()->objectName(), QString::fromLatin1(c.view));
        // Escape closes the popover and leaves the window open.
        sheet.cancelOperation();
        EXPECT_FALSE(popover->isShown());
        EXPECT_TRUE(sheet.window()->isVisible());
        // The popover is made once.
        button->click();
        EXPECT_EQ(c.help->popover(), popover);
        // Closed again so that the next round starts without an open popover.
        popover->close();
    }
    // The e-book contents tab's help.
    choose(sheet, 11);
    sheet.setSelectedOptionsTab(PLMCompileDraftSheetController::ToCTab);
    auto* tocHelp
        = sheet.eBookContentsPane().holder(false)->findChild<QToolButton*>(QStringLiteral("eBookToCHelpButton"));
    ASSERT_TRUE(tocHelp);
    tocHelp->click();
    ASSERT_TRUE(sheet.eBookContentsPane().eBookToCHelpPopover().popover());
    EXPECT_TRUE(sheet.eBookContentsPane().eBookToCHelpPopover().popover()->isShown());
    sheet.eBookContentsPane().eBookToCHelpPopover().popover()->close();
}

TEST_F(CompileSheetCover, OnlyTheContentsTabLetsTheSectionLayoutsBeSelected)
{
    writeSettings(11, {});
    PLMCompileDraftSheetController& sheet = openSheet();
    QList<bool> told;
    // The sheet calls this on a switch of tabs and says whether layouts may be selected. The list
    // is held by reference and lives only as long as the test body.
    sheet.resetSectionLayoutsSelection = [&told](bool acceptsSelection) { told << acceptsSelection; };
    for (qint64 tab : {PLMCompileDraftSheetController::MetaDataTab, PLMCompileDraftSheetController::CoverTab,
             PLMCompileDraftSheetController::ContentsTab, PLMCompileDraftSheetController::ToCTab})
        sheet.setSelectedOptionsTab(tab);
    // Comparing the whole list also checks that each of the four switches reports exactly once,
    // with true only for the contents tab, the third.
    EXPECT_EQ(told, (QList<bool> {false, false, true, false}));
    // The sheet outlives the list, so the callback is taken away before the list goes; a later
    // call would write to a list that no longer exists.
    sheet.resetSectionLayoutsSelection = nullptr;
}

} // namespace compilecovertabtest
