// The compile window's options tab: the option groups each output type and format shows, the controls editing
// the project options, and the stack following the window's output type.

#include "CompileSheetTestSupport.h"

#include "app/compileformats/PLMOptionsRecord.h"
#include "app/compilesheet/PLMCompileCoverInfo.h"
#include "app/compilesheet/PLMCompileOptionsPane.h"
#include "app/compilesheet/PLMCompileRun.h"
#include "app/controls/PLMOptionsController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace compileoptionspanetest {

using Conditions = PLMCompileOptionsPane::Conditions;

// Checks the options pane on its own, the compile window around it, and the text describing a PDF
// cover picture. The pane tests build the groups into a bare page and feed them conditions or an
// options record, while the window tests write settings first, open the sheet and then choose
// output types as a user would. Expected groups are written as short names, which are expanded to
// the pane's view names before comparison. Each row of the group table starts from one output type
// and switches on the flags it needs.
struct GroupsCase {
    const char* label;
    Conditions conditions;
    QString groups; // short names, in order
    // Expected visibility of both check boxes that turn footnotes into endnotes; they are expected
    // to show or hide together.
    bool endNotes;
    // Expected visibility of the check box removing all hyperlinks. Of the rows below, only PDF
    // for print on demand turns it off.
    bool removeLinks = true;
    // Compared only for types 13 and 14; in other rows the value has no effect.
    bool kindleReset = true;
};

// The map is built on the first call and shared afterwards. Iterating over it yields the long view
// names, which the group test uses to visit every group.
const QMap<QString, QString>& shortNames()
{
    static const QMap<QString, QString> names {{QStringLiteral("all"), QStringLiteral("allFormatOptionViews")},
        {QStringLiteral("mmd"), QStringLiteral("richTextToMMDOptionViews")},
        {QStringLiteral("marks"), QStringLiteral("printerMarksButton")},
        {QStringLiteral("richDiv"), QStringLiteral("richTextOptionsDivider")},
        {QStringLiteral("colours"), QStringLiteral("textColorsOptionViews")},
        {QStringLiteral("rich"), QStringLiteral("richTextOptionViews")},
        {QStringLiteral("preserve"), QStringLiteral("preserveFormattingOptionViews")},
        {QStringLiteral("rtfImages"), QStringLiteral("rtfImagesOptionViews")},
        {QStringLiteral("html"), QStringLiteral("htmlOptionViews")},
        {QStringLiteral("links"), QStringLiteral("convertLinksOptionViews")},
        {QStringLiteral("fdx"), QStringLiteral("fdxOptionViews")},
        {QStringLiteral("fountain"), QStringLiteral("fountainOptionViews")},
        {QStringLiteral("script"), QStringLiteral("allScriptOptionViews")},
        {QStringLiteral("ebookDiv"), QStringLiteral("eBookOptionsDivider")},
        {QStringLiteral("ebook"), QStringLiteral("allEbookOptionViews")},
        {QStringLiteral("epub2"), QStringLiteral("ePub2OptionViews")},
        {QStringLiteral("epub3"), QStringLiteral("ePub3OptionViews")},
        {QStringLiteral("kindle"), QStringLiteral("kindleOptionViews")},
        {QStringLiteral("pandoc"), QStringLiteral("pandocOptionViews")},
        {QStringLiteral("epub"), QStringLiteral("ePubOptionViews")},
        {QStringLiteral("mmdPDF"), QStringLiteral("mmdPDFOptionViews")},
        {QStringLiteral("back"), QStringLiteral("insertBackLinksOptionViews")},
        {QStringLiteral("pdf"), QStringLiteral("pdfOptionsViews")}};
    return names;
}

// The stack's view names for the short names, closed by the unnamed 1-point view.
QStringList expandedNames(const QString& groups)
{
    QStringList names;
    // "all marks" becomes allFormatOptionViews, printerMarksButton and the closing empty name. A
    // short name missing from the map becomes "?name", so a typing error in a table row fails the
    // comparison instead of being dropped.
    for (const QString& name : groups.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        names << shortNames().value(name, QStringLiteral("?") + name);
    names << QString();
    return names;
}

// Sets the output type and leaves the other conditions at their defaults.
Conditions type(quint64 value)
{
    Conditions conditions;
    conditions.type = value;
    return conditions;
}

// Takes the conditions by value, so the caller's object stays as it was and calls can be nested.
// The Pandoc ePub row sets pandoc in the inner call and usesPostProcessing in the outer one.
Conditions with(Conditions conditions, bool Conditions::*flag)
{
    conditions.*flag = true;
    return conditions;
}

} // namespace compileoptionspanetest

using namespace compileoptionspanetest;

TEST(CompileOptionsPane, EachOutputTypeShowsItsGroupsInOrder)
{
    const Conditions fullRTF = with(type(2), &Conditions::supportsFullRTFOptions);
    // Lets one type appear both with and without the full RTF options. Type 5 without them has no
    // rtfImages group and no endnote boxes; with them it has both.
    auto fullRTFOf = [](quint64 value) { return with(type(value), &Conditions::supportsFullRTFOptions); };
    // The order of the short names matters, since whole lists are compared. Print on demand
    // removes the back links group from PDF but changes nothing for type 2. Rows that stop after
    // the endnote value take true for the two remaining expectations.
    const std::vector<GroupsCase> cases {
        {"print", type(0), "all marks richDiv colours rich", true},
        {"PDF", type(1), "all marks richDiv colours rich links back pdf", true},
        {"PDF for print on demand", with(type(1), &Conditions::printOnDemand),
            "all marks richDiv colours rich links pdf", true, false},
        {"RTF", fullRTF, "all richDiv colours rich rtfImages links back", true},
        {"DOCX", fullRTFOf(4), "all richDiv colours rich rtfImages links back", true},
        {"RTFD", type(3), "all richDiv colours rich links back", false},
        {"DOC without converters", type(5), "all richDiv colours rich links back", false},
        {"DOC with converters or as RTF", fullRTFOf(5), "all richDiv colours rich rtfImages links back", true},
        {"ODT with converters", fullRTFOf(6), "all richDiv colours rich rtfImages links back", true},
        {"web archive", type(16), "all richDiv colours rich links back", false},
        {"plain text", type(7), "all back", false},
        {"XML-friendly plain text", with(type(7), &Conditions::xmlFriendly), "all preserve back", false},
        {"print on demand ignored off PDF", with(type(2), &Conditions::printOnDemand),
            "all richDiv colours rich links back", false},
        {"HTML", type(8), "all richDiv colours rich html back", false},
        {"FDX", type(9), "all richDiv colours fdx script", false},
        {"Fountain", type(10), "all fountain script", false},
        {"ePub 3", type(11), "all richDiv colours rich html ebookDiv ebook epub3 epub", false},
        {"ePub 2", type(12), "all richDiv colours rich html ebookDiv ebook epub2 epub", false},
        {"Kindle", type(13), "all richDiv colours rich html ebookDiv ebook kindle", false},
        {"Kindle with Previewer's converter", with(type(14), &Conditions::kindleGenInsideKindlePreviewer),
            "all richDiv colours rich html ebookDiv ebook kindle", false, true, false},
        {"older e-book", type(15), "all richDiv colours rich html ebookDiv ebook", false},
        {"FCF", type(17), "all links back", false},
        {"MultiMarkdown", type(30), "all mmd back", false},
        {"MultiMarkdown post-processed", with(type(31), &Conditions::usesPostProcessing), "all mmd pandoc back", false},
        {"MultiMarkdown to PDF", with(type(35), &Conditions::usesPostProcessing), "all mmd pandoc mmdPDF back", false},
        {"Pandoc DOCX", type(50), "all mmd back", false},
        {"Pandoc ePub", with(with(type(52), &Conditions::pandoc), &Conditions::usesPostProcessing),
            "all mmd ebookDiv ebook pandoc", false},
    };
    QWidget page;
    // Constructing the layout with the page installs it there and makes the page its owner, so it
    // needs no variable.
    new QVBoxLayout(&page);
    PLMOptionsController controller;
    PLMCompileOptionsPane pane;
    pane.buildViews(page, controller);
    // isVisible is false for any child of a window that is not shown, so without this the positive
    // visibility checks below would fail.
    page.show();
    // One pane serves all rows, so every update also has to take away what the row before it
    // showed. A fresh pane for each row would not test that.
    for (const GroupsCase& sample : cases) {
        SCOPED_TRACE(sample.label);
        pane.update(sample.conditions);
        EXPECT_EQ(pane.shownViewNames(), expandedNames(sample.groups));
        const QWidget* all = pane.group(QStringLiteral("allFormatOptionViews"));
        for (const char* key :
            {"PLMCompileProjectExportLinkedFootnotesAsEndnotes", "PLMCompileProjectExportInlineFootnotesAsEndnotes"})
            EXPECT_EQ(all->findChild<QWidget*>(QString::fromLatin1(key))->isVisible(), sample.endNotes) << key;
        EXPECT_EQ(all->findChild<QWidget*>(QStringLiteral("PLMCompileProjectRemoveAllHyperlinks"))->isVisible(),
            sample.removeLinks);
        // The reset button matters to the Kindle types alone. It is expected for type 13 and
        // expected to be gone for type 14 when the converter inside Kindle Previewer is used.
        if (sample.conditions.type == 13 || sample.conditions.type == 14)
            EXPECT_EQ(pane.kindleGenResetButton()->isVisible(), sample.kindleReset);
        // Groups left out are hidden, not merely out of the stack.
        for (const QString& name : shortNames()) {
            if (!pane.shownViewNames().contains(name))
                EXPECT_FALSE(pane.group(name)->isVisible()) << name.toStdString();
        }
    }
}

TEST(CompileOptionsPane, ControlsEditTheProjectOptionsAndTheIconIsDrawn)
{
    QWidget page;
    new QVBoxLayout(&page);
    PLMOptionsController controller;
    PLMOptionsRecordPointer options = PLMOptionsRecord::make({{QStringLiteral("PLMCompileProjectAddPrintMarks"), false},
        {QStringLiteral("PLMCompileProjectPDFImageResolution"), 150}});
    // The record is in the controller before the views are built, and the controls are expected to
    // start from its values, such as 150 in the resolution box.
    controller.setContent(options);
    PLMCompileOptionsPane pane;
    pane.buildViews(page, controller);
    auto* marks = pane.group(QStringLiteral("printerMarksButton"))
                      ->findChild<QCheckBox*>(QStringLiteral("PLMCompileProjectAddPrintMarks"));
    ASSERT_NE(marks, nullptr);
    // A click must reach the record, and the later change to the record must come back to the
    // check box. Both directions are needed because the options can also change from outside the
    // control.
    marks->click();
    EXPECT_TRUE(options->value(QStringLiteral("PLMCompileProjectAddPrintMarks")).toBool());
    options->setValue(QStringLiteral("PLMCompileProjectAddPrintMarks"), false);
    EXPECT_FALSE(marks->isChecked());
    auto* resolution = page.findChild<QSpinBox*>(QStringLiteral("PLMCompileProjectPDFImageResolution"));
    ASSERT_NE(resolution, nullptr);
    EXPECT_EQ(resolution->value(), 150);

    const QImage icon = PLMCompileOptionsPane::errorIcon();
    // The device independent size is the pixel size divided by the image's pixel ratio, so 32 by
    // 32 pixels at a ratio of 2 also counts as 16 by 16.
    EXPECT_EQ(icon.deviceIndependentSize(), QSizeF(16, 16));
    bool drawn = false;
    // Looks for one pixel that is not fully transparent and stops at the first, because a blank
    // image would also have the right size.
    for (int y = 0; y < icon.height() && !drawn; ++y) {
        for (int x = 0; x < icon.width() && !drawn; ++x)
            drawn = qAlpha(icon.pixel(x, y)) > 0;
    }
    EXPECT_TRUE(drawn);
    // Equal cache keys mean that both calls handed out the same image data, so the icon is drawn
    // once and then reused.
    EXPECT_EQ(PLMCompileOptionsPane::errorIcon().cacheKey(), icon.cacheKey());
}

// The PDF image scale and quality are fractions (a new project's quality is 0.5): their boxes show and write
// percentages, never the fraction rounded to a whole number or the percentage as the fraction.
TEST(CompileOptionsPane, FractionsAreEditedAsPercentages)
{
    QWidget page;
    new QVBoxLayout(&page);
    PLMOptionsController controller;
    PLMOptionsRecordPointer options
        = PLMOptionsRecord::make({{QStringLiteral("PLMCompileProjectPDFImageCompressionQuality"), 0.5},
            {QStringLiteral("PLMCompileProjectPDFImageScale"), 0.0}});
    controller.setContent(options);
    PLMCompileOptionsPane pane;
    pane.buildViews(page, controller);
    for (const char* key : {"PLMCompileProjectPDFImageCompressionQuality", "PLMCompileProjectPDFImageScale"}) {
        auto* box = page.findChild<QSpinBox*>(QString::fromLatin1(key));
        ASSERT_NE(box, nullptr) << key;
        // The stored 0.5 must show as 50 and the stored 0.0 as 0. Rounding the product keeps a
        // fraction that binary numbers cannot hold exactly from landing one percent too low.
        EXPECT_EQ(box->value(), qRound(options->value(QString::fromLatin1(key)).toDouble() * 100)) << key;
        // Writing goes the other way: 80 in the box must store 0.8, and 0.25 set in the record
        // must then show as 25.
        box->setValue(80);
        EXPECT_DOUBLE_EQ(options->value(QString::fromLatin1(key)).toDouble(), 0.8) << key;
        options->setValue(QString::fromLatin1(key), 0.25);
        EXPECT_EQ(box->value(), 25) << key;
    }
}

// Adds nothing to the fixture; it gives the window tests below a suite name of their own.
class CompileSheetOptions : public compilesheettest::CompileSheetTest { };

TEST_F(CompileSheetOptions, TheStackAndTabsFollowTheWindow)
{
    // The settings are written before the sheet opens, so that it starts from them.
    writeSettings(1, {});
    PLMCompileDraftSheetController& sheet = openSheet();
    auto choose = [&sheet](quint64 value) { compilesheettest::chooseFileType(sheet, value); };
    // Screenshots of the options tab land in PLM_SCREENSHOT_DIR when it is set.
    auto screenshot = [&sheet](const QString& name) {
        // An unset variable reads as an empty string, and then no picture is taken.
        const QString folder = qEnvironmentVariable("PLM_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            sheet.window()->grab().save(folder + QStringLiteral("/options-") + name + QStringLiteral(".png"));
    };
    sheet.setSelectedOptionsTab(PLMCompileDraftSheetController::OptionsTab);
    choose(1);
    ASSERT_EQ(sheet.selectedCompileFileType(), 1u);
    EXPECT_EQ(sheet.optionsPane().shownViewNames(), expandedNames("all marks richDiv colours rich links back pdf"));
    screenshot(QStringLiteral("pdf"));
    choose(11);
    ASSERT_EQ(sheet.selectedCompileFileType(), 11u);
    screenshot(QStringLiteral("epub3"));
    EXPECT_EQ(
        sheet.optionsPane().shownViewNames(), expandedNames("all richDiv colours rich html ebookDiv ebook epub3 epub"));

    // DOC keeps the RTF options while the user default sends it out as RTF.
    platform::UserDefaults::standard().setBool(QStringLiteral("PLMExportDOCAsDisguisedRTF"), true);
    choose(5);
    EXPECT_TRUE(sheet.optionsPane().shownViewNames().contains(QStringLiteral("rtfImagesOptionViews")));
    // The defaults are shared, so the key is removed before anything else runs. The check above is
    // an EXPECT, which lets this line run even when it fails.
    platform::UserDefaults::standard().removeObject(QStringLiteral("PLMExportDOCAsDisguisedRTF"));

    // The tab buttons carry their tab numbers.
    for (qint64 tab : {PLMCompileDraftSheetController::OptionsTab, PLMCompileDraftSheetController::MetaDataTab,
             PLMCompileDraftSheetController::ContentsTab}) {
        QToolButton* button = nullptr;
        for (auto* candidate : sheet.window()->findChildren<QToolButton*>()) {
            // A button without the property would convert to 0 and could pass for a tab with that
            // number, so the property has to exist first.
            if (candidate->property("tag").isValid() && candidate->property("tag").toLongLong() == tab)
                button = candidate;
        }
        ASSERT_NE(button, nullptr);
        button->click();
        EXPECT_EQ(sheet.selectedOptionsTab(), tab);
        // Moves to a tab that is not in the list, so the direct call on the next line has a change
        // to make. The click before it tests the button's connection, and the call tests the
        // method itself.
        sheet.setSelectedOptionsTab(PLMCompileDraftSheetController::ReplacementsTab);
        sheet.changeOptionsTab(button);
        EXPECT_EQ(sheet.selectedOptionsTab(), tab);
    }
}

TEST_F(CompileSheetOptions, KindleTypesWithoutAConverterShowTheInstallPaneAndCannotCompile)
{
    // An empty search path and no chosen converter: nothing makes Kindle files.
    const QString empty = pathFor(QStringLiteral("EmptyBin"));
    QDir().mkpath(empty);
    qputenv("PATH", empty.toLocal8Bit());
    // A stored converter path would count as well as one on the search path, so both sources are
    // emptied before the assertion that none is installed.
    platform::UserDefaults::standard().removeObject(QStringLiteral("PLMEBookKindleGenPath"));
    ASSERT_FALSE(PLMCompileDraftSheetController::isKindleGenInstalled());
    writeSettings(11, {});
    PLMCompileDraftSheetController& sheet = openSheet();
    QWidget* window = sheet.window();
    auto* compile = window->findChild<QPushButton*>(QStringLiteral("compileButton"));
    auto* pane = window->findChild<QWidget*>(QStringLiteral("kindleGenHolder"));
    auto* tabs = window->findChild<QWidget*>(QStringLiteral("optionsTabView"));
    ASSERT_TRUE(compile && pane && tabs);
    QComboBox* popUp = sheet.fileTypePopUp();
    auto choose = [&sheet](quint64 value) { compilesheettest::chooseFileType(sheet, value); };
    // What cannot be written here is offered greyed, with the reason as its tip.
    const auto* model = qobject_cast<const QStandardItemModel*>(popUp->model());
    // The cast gives null when the pop-up uses another kind of model, and the loop below needs its
    // items.
    ASSERT_TRUE(model);
    for (const quint64 type : {8, 11, 12, 13, 14}) {
        const int index = popUp->findData(type);
        ASSERT_GE(index, 0);
        EXPECT_FALSE(model->item(index)->isEnabled()) << type;
        EXPECT_EQ(popUp->itemData(index, Qt::ToolTipRole).toString(),
            PLMCompileRun::unavailableReasonForCompileFileType(type));
    }
    EXPECT_TRUE(model->item(popUp->findData(2))->isEnabled());
    // The helper can choose the type although its entry is greyed, which is how the window's own
    // handling of it is reached.
    choose(13);
    ASSERT_EQ(sheet.selectedCompileFileType(), 13u);
    EXPECT_TRUE(sheet.showsKindleGenInstallPane());
    // isHidden reports whether the widget itself was hidden, so a parent that is not on screen
    // does not disturb these checks as it would with isVisible.
    EXPECT_FALSE(pane->isHidden());
    EXPECT_TRUE(tabs->isHidden());
    EXPECT_FALSE(compile->isEnabled());
    // Leaving the Kindle type brings the tabs back in place of the install pane, yet compiling
    // stays off for a different reason.
    choose(11);
    EXPECT_FALSE(sheet.showsKindleGenInstallPane());
    EXPECT_TRUE(pane->isHidden());
    EXPECT_FALSE(tabs->isHidden());
    // Without an ePub writer the window says so and does not compile.
    EXPECT_FALSE(compile->isEnabled());
    EXPECT_FALSE(sheet.unavailableTypeLabel()->isHidden());
    EXPECT_EQ(sheet.unavailableTypeLabel()->text(), PLMCompileRun::unavailableReasonForCompileFileType(11));
    // A type that can be written must clear both the label and the disabled button left by the
    // type before it.
    choose(2);
    EXPECT_TRUE(compile->isEnabled());
    EXPECT_TRUE(sheet.unavailableTypeLabel()->isHidden());

    // A chosen file counts only while it is an executable file.
    const QString converter = empty + QStringLiteral("/converter");
    documenttest::writeBytes(converter, "#!/bin/sh\n");
    // The file exists at this point but has no execute permission, so choosing it is not enough
    // yet.
    platform::UserDefaults::standard().setString(QStringLiteral("PLMEBookKindleGenPath"), converter);
    EXPECT_FALSE(PLMCompileDraftSheetController::isKindleGenInstalled());
    // Adds the owner's execute bit to the permissions already there; this one change turns the
    // answer from false to true.
    QFile::setPermissions(converter, QFile::permissions(converter) | QFileDevice::ExeOwner);
    EXPECT_TRUE(PLMCompileDraftSheetController::isKindleGenInstalled());
    // Choosing the type again makes the window look for the converter anew.
    choose(13);
    EXPECT_FALSE(sheet.showsKindleGenInstallPane());
    // The converter is found, but the ePub it starts from cannot be written yet.
    EXPECT_FALSE(compile->isEnabled());
    // With the chosen path gone, only the search path can supply the converter.
    platform::UserDefaults::standard().removeObject(QStringLiteral("PLMEBookKindleGenPath"));
    // On the search path it is found as well.
    QFile::rename(converter, empty + QStringLiteral("/ebook-convert"));
    // PATH still names this folder, and renaming keeps the execute bit, so the file now counts by
    // its name alone.
    EXPECT_TRUE(PLMCompileDraftSheetController::isKindleGenInstalled());
}

TEST(CompileCoverInfo, PaperPictureResolutionAndCropping)
{
    const QSizeF letter(612, 792);
    // The resolution follows from both sizes: 1224 pixels across 612 points is 1224 / 612 * 72 =
    // 144 dpi. Cropping follows from the proportions. A 600 by 900 picture scaled to the paper's
    // width of 612 is 918 high, more than 792, so height is lost. An 1800 by 600 picture scaled to
    // the height of 792 is 2376 wide, so width is lost.
    const struct {
        QSize pixels;
        QSizeF points;
        QString text;
    } cases[] {
        {{1224, 1584}, {612, 792}, "Paper size: 612pt by 792pt\nImage size: 1224px by 1584px (144 dpi)"},
        {{600, 900}, {600, 900},
            "Paper size: 612pt by 792pt\nImage size: 600px by 900px (72 dpi)\n(Image will be cropped vertically.)"},
        {{1800, 600}, {900, 300},
            "Paper size: 612pt by 792pt\nImage size: 1800px by 600px (144 dpi)\n(Image will be cropped "
            "horizontally.)"},
        // Same proportions at another size: scaled, not cropped.
        {{306, 396}, {306, 396}, "Paper size: 612pt by 792pt\nImage size: 306px by 396px (72 dpi)"},
        // A picture without a size, or no picture: only the paper.
        {{100, 100}, {0, 0}, "Paper size: 612pt by 792pt"},
        {{}, {}, "Paper size: 612pt by 792pt"},
    };
    for (const auto& sample : cases)
        EXPECT_EQ(PLMCompileCoverInfo::pdfCoverInfoText(letter, sample.pixels, sample.points), sample.text)
            << sample.text.toStdString();
    // Paper sizes are cut to whole points, not rounded: 612.9 gives 612, where rounding would give
    // 613.
    EXPECT_EQ(PLMCompileCoverInfo::pdfCoverInfoText({612.9, 792.4}, {}, {}), "Paper size: 612pt by 792pt");
}

TEST_F(CompileSheetOptions, TheEBookIdentifierFieldFollowsTheType)
{
    writeSettings(11, {});
    PLMCompileDraftSheetController& sheet = openSheet();
    auto choose = [&sheet](quint64 value) { compilesheettest::chooseFileType(sheet, value); };
    choose(11);
    auto* field = sheet.window()->findChild<QLineEdit*>(QStringLiteral("eBookUUIDTextField"));
    ASSERT_NE(field, nullptr);
    // The type can hide the field through its parent, so both are checked.
    EXPECT_FALSE(field->isHidden() || field->parentWidget()->isHidden());
    EXPECT_EQ(field->placeholderText(), QStringLiteral("E.g. ISBN"));
    field->setText(QStringLiteral("978-0-00-000000-2"));
    // setText does not emit this signal, so it is sent by hand to stand for the user leaving the
    // field.
    Q_EMIT field->editingFinished();
    const auto& options = sheet.projectCompileOptions();
    EXPECT_EQ(options->value(QStringLiteral("PLMCompileProjectEBookEPUBUniqueIdentifier")).toString(),
        QStringLiteral("978-0-00-000000-2"));
    // ePub and Kindle identifiers have separate keys. This one is stored before type 13 is chosen,
    // and the field must then show it and not the ISBN typed for ePub.
    options->setValue(QStringLiteral("PLMCompileProjectEBookKindleUniqueIdentifier"), QStringLiteral("K-1"));
    choose(13);
    EXPECT_EQ(field->text(), QStringLiteral("K-1"));
    choose(1);
    EXPECT_TRUE(field->parentWidget()->isHidden());
}

// At the window's first size every option shows whole without scrolling sideways, for the output types with
// the most options, and the replacements table's headers are not cut.
TEST_F(CompileSheetOptions, OptionsAndReplacementHeadersShowWholeAtTheWindowsSize)
{
    writeSettings(1, {});
    PLMCompileDraftSheetController& sheet = openSheet();
    // The window has to be shown for its layout to give the widgets their real sizes, which are
    // measured below.
    sheet.window()->show();
    QComboBox* popUp = sheet.fileTypePopUp();
    auto* scroller = sheet.window()->findChild<QScrollArea*>(QStringLiteral("optionsScrollView"));
    ASSERT_TRUE(scroller);
    sheet.setSelectedOptionsTab(PLMCompileDraftSheetController::OptionsTab);
    for (quint64 type : {quint64(0), quint64(1), quint64(2), quint64(4), quint64(7), quint64(8), quint64(9),
             quint64(11), quint64(12)}) {
        const int index = popUp->findData(type);
        // A type the pop-up does not offer is passed over, not counted as a failure.
        if (index < 0)
            continue;
        SCOPED_TRACE(testing::Message() << "type " << type);
        popUp->setCurrentIndex(index);
        // Changing the index from code does not emit activated, which Qt keeps for choices made by
        // the user, so it is sent here.
        Q_EMIT popUp->activated(index);
        // Lets pending layout work finish; otherwise the widths could still belong to the previous
        // type.
        QCoreApplication::processEvents();
        ASSERT_TRUE(scroller->widget());
        EXPECT_GE(scroller->viewport()->width(), scroller->widget()->minimumSizeHint().width());
        // A maximum of 0 means the bar has no distance to move, so nothing lies outside the view
        // sideways.
        EXPECT_EQ(scroller->horizontalScrollBar()->maximum(), 0);
    }
    sheet.setSelectedOptionsTab(PLMCompileDraftSheetController::ReplacementsTab);
    QCoreApplication::processEvents();
    auto* table = sheet.window()->findChild<QTreeView*>(QStringLiteral("replacementsTableView"));
    ASSERT_TRUE(table);
    QHeaderView* header = table->header();
    // The style's header margin applies on both sides of a title, hence twice.
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int column = 0; column < header->count(); ++column) {
        const QString title = table->model()->headerData(column, Qt::Horizontal).toString();
        SCOPED_TRACE(title.toStdString());
        // A title 60 pixels wide with a margin of 4 needs a section of at least 68. Measuring with
        // the header's own font keeps the check valid under other fonts and styles.
        EXPECT_GE(header->sectionSize(column), header->fontMetrics().horizontalAdvance(title) + margins);
    }
}
