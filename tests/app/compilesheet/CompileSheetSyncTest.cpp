// The compile window loading the project's compile settings: the output type and format it opens on, what a
// change of type keeps, the types the installed tools allow, and the window's edits and undo staying its own.

#include "CompileSheetTestSupport.h"

#include "app/controls/PLMOptionsController.h"
#include "framework/foundation/JXTaskAdditions.h"
#include "platform/foundation/UndoManager.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

using compilesheettest::CompileSheetTest;
using compilesheettest::types;

namespace compilesheetsynctest {

// These identifiers go into the format files that SetUp writes and come back as the last-used
// entries and expected results of the cases, so a format is found again by its identifier and not
// by its file name or title.
const QString AnyType = QStringLiteral("P-ANY"); // project format without a type list: every type
const QString RtfPdf = QStringLiteral("P-RTF-PDF"); // project format for 1 and 2
const QString PlainText = QStringLiteral("P-TEXT"); // project format for 7
const QString LegacyOnly = QStringLiteral("B-EPUB2"); // built-in format for 12 only

// One opening of the window: storedType and lastUsed are written to the project first, the window
// opens, chosenType is applied if it is set, and the two expected values are compared with the
// state after that.
struct SyncCase {
    const char* name;
    qint64 storedType;
    // Maps an output type to the identifier of the format last used with it. An identifier that no
    // format file carries, such as "GONE", plays the part of a format that has vanished.
    QMap<qint64, QString> lastUsed;
    std::optional<quint64> chosenType; // a type chosen after opening
    quint64 expectedType;
    QString expectedFormat;
};

} // namespace compilesheetsynctest

// Adds four formats to the base fixture, which differ in the output types they list, so a test can
// make a format survive a change of type or drop out of it by its choice of numbers.
class CompileSheetSync : public CompileSheetTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first because the writes below use its folders and its
        // writeFormat helper.
        CompileSheetTest::SetUp();
        writeFormat(
            projectFormats() + QStringLiteral("/Any.plmformat"), compilesheetsynctest::AnyType, QStringLiteral("Any"));
        writeFormat(projectFormats() + QStringLiteral("/RtfPdf.plmformat"), compilesheetsynctest::RtfPdf,
            QStringLiteral("Rtf and Pdf"), types({1, 2}));
        writeFormat(projectFormats() + QStringLiteral("/Text.plmformat"), compilesheetsynctest::PlainText,
            QStringLiteral("Text"), types({7}));
        // This one goes into the built-in folder on purpose. A project format listing 12 would
        // make the older e-book types available, and the cases that expect 12 to open as 11 would
        // no longer hold.
        writeFormat(builtIn + QStringLiteral("/Epub2.plmformat"), compilesheetsynctest::LegacyOnly,
            QStringLiteral("Old Ebook"), types({12}));
    }
};

TEST_F(CompileSheetSync, OpensOnTheStoredTypeAndFormatAndFollowsTypeChanges)
{
    using namespace compilesheetsynctest;
    // The last three cases start from type 2 with P-RTF-PDF, which lists 1 and 2. Choosing 1 keeps
    // it, as 1 is in the list. Choosing 7 drops it and takes P-TEXT, the last-used entry for 7.
    // Choosing 8 drops it too, and with no entry for 8 the Default format is left. In the second
    // case the entry stored for 12 wins over the one for 11.
    const SyncCase cases[] = {
        // No project or My Formats format lists 12: the window opens on 11, keeping a format that writes 11 (an
        // older e-book format reads as writing the current type too).
        {"ePub 2 keeps a format for every type", 12, {{12, AnyType}}, {}, 11, AnyType},
        {"ePub 2 keeps an older e-book format", 12, {{12, LegacyOnly}, {11, QStringLiteral("B-EBOOK")}}, {}, 11,
            LegacyOnly},
        {"ePub 2 with a vanished format gives Default", 12, {{12, QStringLiteral("GONE")}}, {}, 11,
            PLMCompileDefaultFormatIdentifier},
        {"a vanished last format gives Default", 2, {{2, QStringLiteral("GONE")}}, {}, 2,
            PLMCompileDefaultFormatIdentifier},
        {"RTF to PDF keeps a format for both", 2, {{2, RtfPdf}}, 1, 1, RtfPdf},
        {"an unsupported type takes its last format", 2, {{2, RtfPdf}, {7, PlainText}}, 7, 7, PlainText},
        {"an unsupported type without one takes Default", 2, {{2, RtfPdf}}, 8, 8, PLMCompileDefaultFormatIdentifier},
    };
    for (const SyncCase& sample : cases) {
        SCOPED_TRACE(sample.name);
        // The settings have to be in place before the window opens, because it loads them while
        // opening. Closing it at the end of each pass lets the next case load its own.
        writeSettings(sample.storedType, sample.lastUsed);
        PLMCompileDraftSheetController& sheet = openSheet();
        // Held from before the change of type, so that the check further down can tell whether a
        // kept format still has the same settings record.
        const PLMOptionsRecordPointer settingsBefore = sheet.currentFormatSettings();
        if (sample.chosenType)
            sheet.chooseFileType(*sample.chosenType);
        EXPECT_EQ(sheet.selectedCompileFileType(), sample.expectedType);
        EXPECT_EQ(sheet.currentFormatIdentifier(), sample.expectedFormat);
        // The choice must also be recorded under the type the window ended on. In the first case
        // the project stores an entry for 12 alone, and the window itself has to add P-ANY under
        // 11.
        EXPECT_EQ(sheet.lastUsedFormats().value(qint64(sample.expectedType)), sample.expectedFormat);
        // The list shows the type's formats with the chosen one selected, and the window holds its settings.
        const qsizetype row = rowOf(sheet, sample.expectedFormat);
        // A negative row means the format is not in the list. The assertion then ends the whole
        // test, so the later cases do not run.
        ASSERT_GE(row, 0);
        EXPECT_EQ(sheet.selectedFormatRow(), row);
        ASSERT_TRUE(sheet.currentFormatSettings());
        EXPECT_EQ(sheet.currentFormatSettings(), sheet.formatSettings().value(sample.expectedFormat));
        // Applies where the type changed but the format did not, as when going from 2 to 1 with
        // P-RTF-PDF. For 7 and 8 the format changes, so other settings are expected.
        if (sample.chosenType && sample.expectedFormat == sample.lastUsed.value(sample.storedType))
            EXPECT_EQ(sheet.currentFormatSettings(), settingsBefore) << "a kept format keeps its settings";
        // The pop-up's items carry the type number as their data, so this checks the control
        // itself and not just the controller's idea of the selection.
        EXPECT_EQ(sheet.fileTypePopUp()->currentData().toULongLong(), sample.expectedType);
        sheet.close();
    }
}

TEST_F(CompileSheetSync, OlderEbookTypesAreOfferedOnlyWhileAFormatListsThem)
{
    // The built-in B-EPUB2 from SetUp lists 12, yet 12 stays out of the offered types: a built-in
    // format does not count here.
    writeSettings(2, {});
    PLMCompileDraftSheetController& sheet = openSheet();
    EXPECT_FALSE(sheet.offeredFileTypes().contains(12));
    EXPECT_FALSE(sheet.offeredFileTypes().contains(14));
    EXPECT_EQ(sheet.fileTypeTitle(11), QStringLiteral("ePub Ebook (.epub)"));
    sheet.close();

    // The new format lists 14 alone, but it brings back 12 as well and changes the titles of 11
    // and 13, which then have to be told apart from their older counterparts. It is written while
    // the window is closed, and the next opening picks it up.
    writeFormat(projectFormats() + QStringLiteral("/Mobi.plmformat"), QStringLiteral("P-MOBI"), QStringLiteral("Mobi"),
        types({14}));
    // The returned reference is not needed, since reopening uses the same controller that sheet
    // already refers to.
    openSheet();
    EXPECT_TRUE(sheet.offeredFileTypes().contains(12));
    EXPECT_TRUE(sheet.offeredFileTypes().contains(14));
    EXPECT_EQ(sheet.fileTypeTitle(11), QStringLiteral("ePub 3 Ebook (.epub)"));
    EXPECT_EQ(sheet.fileTypeTitle(13), QStringLiteral("Kindle KF8/Mobi Ebook (.mobi)"));
}

TEST_F(CompileSheetSync, OptionTabsFollowTheType)
{
    using Tab = PLMCompileDraftSheetController;
    writeSettings(11, {});
    PLMCompileDraftSheetController& sheet = openSheet();
    const QList<qint64> basic {Tab::ContentsTab, Tab::MetaDataTab, Tab::OptionsTab, Tab::ReplacementsTab};
    // The lists are compared in order, so the position of the buttons counts too. The extra
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(sheet.optionTabButtons(), (basic + QList<qint64> {Tab::CoverTab, Tab::ToCTab}));
    EXPECT_EQ(sheet.tocViewKind(), QStringLiteral("eBookToCHolder"));
    // The contents tab is selected first so that the change to type 1 removes the very tab that is
    // showing, which forces the fallback to the first tab.
    sheet.setSelectedOptionsTab(Tab::ToCTab);
    sheet.chooseFileType(1);
    EXPECT_EQ(sheet.optionTabButtons(), (basic + QList<qint64> {Tab::CoverTab}));
    EXPECT_EQ(sheet.selectedOptionsTab(), Tab::ContentsTab) << "PDF has no contents tab";
    // The same again with the cover tab, which type 1 still has and type 2 does not.
    sheet.setSelectedOptionsTab(Tab::CoverTab);
    sheet.chooseFileType(2);
    EXPECT_EQ(sheet.optionTabButtons(), basic);
    EXPECT_EQ(sheet.selectedOptionsTab(), Tab::ContentsTab);
}

TEST_F(CompileSheetSync, ChooseLayoutsButtonNamesWhatTheFormatAllows)
{
    // The empty type list makes the format available for every type, and L1 is the one layout it
    // defines.
    writeFormat(projectFormats() + QStringLiteral("/Layouts.plmformat"), QStringLiteral("P-LAYOUTS"),
        QStringLiteral("Layouts"), {}, {compiletest::sectionLayout(QStringLiteral("L1"), true, true, 0, 0)});
    // A stale assignment (a deleted section type, a layout the format lacks) goes; "As-Is" stays.
    const QVariantList map {QVariantMap {{PLMSectionLayoutsMapSectionTypeIdentifier, compiletest::ChapterType},
                                {PLMSectionLayoutsMapSectionLayoutIdentifier, QStringLiteral("L1")}},
        QVariantMap {{PLMSectionLayoutsMapSectionTypeIdentifier, compiletest::SceneType},
            {PLMSectionLayoutsMapSectionLayoutIdentifier, QStringLiteral("as-Is")}},
        QVariantMap {{PLMSectionLayoutsMapSectionTypeIdentifier, QStringLiteral("TYPE-DELETED")},
            {PLMSectionLayoutsMapSectionLayoutIdentifier, QStringLiteral("L1")}},
        QVariantMap {{PLMSectionLayoutsMapSectionTypeIdentifier, compiletest::MatterType},
            {PLMSectionLayoutsMapSectionLayoutIdentifier, QStringLiteral("L-GONE")}}};
    // The third argument nests the assignments: format identifier, then that format's settings,
    // then the list under the layouts key.
    writeSettings(2, {{2, QStringLiteral("P-LAYOUTS")}},
        {{QStringLiteral("P-LAYOUTS"), QVariantMap {{PLMFormatSettingsSectionLayoutsMap, map}}}});
    PLMCompileDraftSheetController& sheet = openSheet();
    EXPECT_EQ(sheet.chooseLayoutsButton()->text(), QStringLiteral("Assign Section Layouts..."));
    EXPECT_TRUE(sheet.chooseLayoutsButton()->isEnabled());
    // The first two of the four entries remain, in their stored order. The third has a valid
    // layout but an unknown section type, the fourth a valid section type but an unknown layout,
    // and one bad half is enough to drop an entry. The settings record itself is pruned, not
    // merely the map read from it below.
    EXPECT_EQ(sheet.currentFormatSettings()->value(PLMFormatSettingsSectionLayoutsMap).toList(), map.mid(0, 2));
    const QMap<QString, QString> expected {
        {compiletest::ChapterType, QStringLiteral("L1")}, {compiletest::SceneType, QStringLiteral("as-Is")}};
    EXPECT_EQ(sheet.currentFormatSectionTypesAndLayoutsMap(), expected);

    // Changing the format updates the button's text and state at once, without reopening the
    // window.
    sheet.selectFormatWithIdentifierIfPossible(QStringLiteral("B-MANUSCRIPT"));
    EXPECT_EQ(sheet.chooseLayoutsButton()->text(), QStringLiteral("No Layouts Defined"));
    EXPECT_FALSE(sheet.chooseLayoutsButton()->isEnabled());
}

TEST_F(CompileSheetSync, OutputTypesFollowTheToolsOnTheSearchPathOncePerWindow)
{
    const QList<quint64> markdown {31, 32, 33, 34}, latexPdf {35}, pandoc {50, 51, 52};
    struct ToolCase {
        QStringList tools;
        bool markdownOffered, latexPdfOffered, pandocOffered;
    };
    const ToolCase cases[] = {{{}, false, false, false}, {{QStringLiteral("pandoc")}, false, false, true},
        {{QStringLiteral("multimarkdown")}, true, false, false},
        {{QStringLiteral("multimarkdown"), QStringLiteral("pdflatex"), QStringLiteral("pandoc")}, true, true, true},
        // pdflatex alone serves nothing without the MultiMarkdown converter.
        {{QStringLiteral("pdflatex")}, false, false, false}};
    for (const ToolCase& sample : cases) {
        SCOPED_TRACE(sample.tools.join(QLatin1Char(' ')).toStdString());
        useToolsOnPath(sample.tools);
        // A project of its own: the engine looks for the tools when the project opens.
        const compiletest::NovelProject novel(pathFor(QStringLiteral("Tools%1.plum").arg(documents.size())));
        const std::shared_ptr<PLMMainDocument> opened = openProject(novel);
        opened->orderFrontCompileDraftSheet();
        PLMCompileDraftSheetController& sheet = *opened->compileDraftSheetController();
        const QList<quint64> tags = sheet.fileTypePopUpTags();
        // The two helpers are not opposites: a group offered in part, say 31 without 32, fails
        // both. The types of a group must therefore appear or disappear together.
        auto offered = [&tags](const QList<quint64>& wanted) {
            return std::all_of(wanted.cbegin(), wanted.cend(), [&tags](quint64 tag) { return tags.contains(tag); });
        };
        auto absent = [&tags](const QList<quint64>& wanted) {
            return std::none_of(wanted.cbegin(), wanted.cend(), [&tags](quint64 tag) { return tags.contains(tag); });
        };
        // The engine also finds pandoc in the system's own program folder, whatever the search path says.
        const bool pandocFound
            = sample.pandocOffered || !JXTaskAdditions::fullPathToExecutable(QStringLiteral("pandoc")).isEmpty();
        // The MultiMarkdown converter is an installed one in /usr/local/bin or the program's own, which runs on
        // pandoc; a "multimarkdown" elsewhere on the search path is not used.
        const bool converter = QFileInfo::exists(QStringLiteral("/usr/local/bin/multimarkdown")) || pandocFound;
        // The tool list is asked as well as the flag because of the last case: pdflatex is there
        // while its flag is false, and 35 stays absent there only for want of a converter.
        const bool pdflatexFound = sample.latexPdfOffered
            || !JXTaskAdditions::fullPathToExecutable_additionalSearchPaths_includeStandardAdditionalPaths(
                QStringLiteral("pdflatex"), {}, true)
                    .isEmpty()
            || sample.tools.contains(QStringLiteral("pdflatex"));
        EXPECT_TRUE(converter ? offered(markdown) : absent(markdown));
        EXPECT_TRUE(converter && pdflatexFound ? offered(latexPdf) : absent(latexPdf));
        EXPECT_TRUE(pandocFound ? offered(pandoc) : absent(pandoc));
        // These types need no external tool, so they are expected in every case, the one with an
        // empty search path included.
        EXPECT_TRUE(tags.contains(30) && tags.contains(1) && tags.contains(2));
        sheet.close();
        // Both expectations were worked out before the search path changes, so comparing with them
        // again shows that reopening the window of an open project did not look for the tools
        // anew.
        if (sample.tools.isEmpty()) {
            // Tools appearing later come with the project's next opening, not the window's.
            useToolsOnPath({QStringLiteral("multimarkdown"), QStringLiteral("pandoc")});
            opened->orderFrontCompileDraftSheet();
            EXPECT_EQ(sheet.fileTypePopUpTags().contains(50), pandocFound);
            EXPECT_EQ(sheet.fileTypePopUpTags().contains(31), converter);
            sheet.close();
        }
    }
    restorePath();
}

TEST_F(CompileSheetSync, StoredTypeWithoutItsToolOpensOnAnOfferedType)
{
    // A machine without pdflatex, also where the system's own folders hold one.
    useToolsOnPath({});
    // The call returns the previous folders, which the guard puts back on leaving the test, even
    // when the assertion below ends it early.
    const QStringList systemFolders = JXTaskAdditions::setSystemExecutableFolders({});
    const auto restoreSystemFolders = qScopeGuard([&] { JXTaskAdditions::setSystemExecutableFolders(systemFolders); });
    // The standard extra folders are not emptied by the steps above. With pdflatex in one of them
    // type 35 could be offered, so the test stops here with a clear message.
    ASSERT_TRUE(JXTaskAdditions::fullPathToExecutable_additionalSearchPaths_includeStandardAdditionalPaths(
        QStringLiteral("pdflatex"), {}, true)
                    .isEmpty())
        << "pdflatex in one of the standard extra folders";
    writeSettings(35, {});
    PLMCompileDraftSheetController& sheet = openSheet();
    EXPECT_FALSE(sheet.fileTypePopUpTags().contains(35));
    // Which type replaces 35 is left open; it just has to be one that the pop-up lists.
    EXPECT_TRUE(sheet.fileTypePopUpTags().contains(sheet.selectedCompileFileType()))
        << sheet.selectedCompileFileType() << " not in " << ::testing::PrintToString(sheet.fileTypePopUpTags());
    restorePath();
}

TEST_F(CompileSheetSync, UnsavedEditsAreGoneAtTheNextOpeningAndUndoStaysInTheWindow)
{
    writeSettings(2, {{2, compilesheetsynctest::RtfPdf}});
    PLMCompileDraftSheetController& sheet = openSheet();
    auto* title = sheet.window()->findChild<QLineEdit*>(QStringLiteral("titleTextField"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), QStringLiteral("Novel"));
    // The same record is read again after the undo, so the undo has to change it in place.
    const PLMOptionsRecordPointer projectOptions = sheet.projectCompileOptions();
    title->setText(QStringLiteral("A New Title"));
    // Setting the text from code does not count as finished editing in Qt, so the commit is what
    // carries the field's text into the record.
    sheet.projectOptionsController().commitEditing(title);
    EXPECT_EQ(projectOptions->value(PLMCompileProjectDocumentTitle).toString(), QStringLiteral("A New Title"));
    // A second edit, in the format's settings and not the project's, so that cancelling is checked
    // for both records.
    sheet.currentFormatSettings()->setValue(PLMFormatSettingsShouldOverrideFontFace, true);

    // The edit is the window's to undo; the project's undo stack never saw it.
    sheet.windowUndoManager().undo();
    EXPECT_EQ(projectOptions->value(PLMCompileProjectDocumentTitle).toString(), QStringLiteral("Novel"));
    EXPECT_EQ(title->text(), QStringLiteral("Novel"));
    // The redo leaves the new title in place, so that the cancel below has an edit to discard.
    sheet.windowUndoManager().redo();
    EXPECT_EQ(title->text(), QStringLiteral("A New Title"));
    ASSERT_TRUE(document->undoManager());
    EXPECT_FALSE(document->undoManager()->canUndo());
    EXPECT_EQ(sheet.undoManager(), &sheet.windowUndoManager());

    // Cancelled: the next opening shows the saved settings again, with the same controller and window.
    QWidget* window = sheet.window();
    sheet.resetAndClose(true);
    EXPECT_FALSE(window->isVisible());
    PLMCompileDraftSheetController& again = openSheet();
    // With the controller and window reused, the title field found at the first opening can still
    // be read and edited below.
    EXPECT_EQ(&again, &sheet);
    EXPECT_EQ(again.window(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(title->text(), QStringLiteral("Novel"));
    EXPECT_FALSE(again.currentFormatSettings()->value(PLMFormatSettingsShouldOverrideFontFace).toBool());
    // Qt returns the window title with its "[*]" modified marker still in it, so the marker is
    // removed before comparing.
    EXPECT_EQ(window->windowTitle().remove(QStringLiteral("[*]")), QStringLiteral("Compile - Novel"));

    // Saved: the next opening shows them.
    title->setText(QStringLiteral("Saved Title"));
    again.projectOptionsController().commitEditing(title);
    // The edit is made in the same way as the cancelled one. This call before closing is what
    // makes the title outlast the window.
    again.compileOrSave(true);
    again.close();
    openSheet();
    EXPECT_EQ(title->text(), QStringLiteral("Saved Title"));
}
