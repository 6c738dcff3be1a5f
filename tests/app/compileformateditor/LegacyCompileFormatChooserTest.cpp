// The chooser of the previous edition's compile presets on the fixture novel, with presets that Python's
// plistlib wrote (XML and binary) into the support folder's "CompileSettings" and the project's
// "Settings/LegacyCompile/2": the listing under its headings, the open panel when nothing is listed, an
// import that opens the format editor and saves a valid format, and deletions that remove only empty folders.

#include "tests/app/compilesheet/CompileSheetTestSupport.h"

#include "app/compileformateditor/PLMCompileFormatEditorController.h"
#include "app/compileformateditor/PLMLegacyCompileFormatChooser.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "platform/appkit/Alert.h"
#include "support/ExternalTool.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>

using compilesheettest::CompileSheetTest;

namespace legacychoosertest {

// plistlib writes a preset: path, "xml" or "binary", then the template title ("-" for none, "[]" for a list).
const char* const WritePreset = R"PY(
import os, plistlib, sys
path, form, title = sys.argv[1:4]
os.makedirs(os.path.dirname(path), exist_ok=True)
if title == "[]":
    value = ["not", "a", "dictionary"]
else:
    value = {"PLMCompileTextSeparatorTypeKey": 1, "PLMCompileFolderSeparatorTypeKey": 0,
             "PLMCompileTextFormattingLevelsKey": [], "PLMCompileFolderFormattingLevelsKey": []}
    if title != "-":
        value["PLMTemplateCompileSettingsTitle"] = title
fmt = plistlib.FMT_BINARY if form == "binary" else plistlib.FMT_XML
with open(path, "wb") as f:
    plistlib.dump(value, f, fmt=fmt)
)PY";

} // namespace legacychoosertest

namespace {

using namespace legacychoosertest;
using Chooser = PLMLegacyCompileFormatChooser;

class LegacyCompileFormatChooser : public CompileSheetTest {
protected:
    void SetUp() override
    {
        CompileSheetTest::SetUp();
        Chooser::install();
        sharedFolder = QDir(JXFileManagerExtensions::processesApplicationSupportFolder(true))
                           .filePath(QStringLiteral("CompileSettings"));
        QDir(sharedFolder).removeRecursively();
        legacyFolder = project->builder.path + QStringLiteral("/Settings/LegacyCompile/2");
        trashed = pathFor(QStringLiteral("Trash"));
        QDir().mkpath(trashed);
        m_previousMover = Chooser::setTrashMover([this](const QString& path, QString* failure) {
            if (trashFails) {
                *failure = QStringLiteral("the Trash is full");
                return false;
            }
            return QFile::rename(path, QDir(trashed).filePath(QFileInfo(path).fileName()));
        });
    }
    void TearDown() override
    {
        Chooser::setTrashMover(m_previousMover);
        PLMCompileDraftSheetController::setLegacyFormatChooserFactory(nullptr);
        QDir(sharedFolder).removeRecursively();
        CompileSheetTest::TearDown();
    }

    void writePreset(const QString& path, bool binary, const QString& title = QStringLiteral("-"))
    {
        const testtools::ToolResult written = testtools::runTool(QStringLiteral("python3"),
            {QStringLiteral("-c"), QString::fromUtf8(WritePreset), path,
                binary ? QStringLiteral("binary") : QStringLiteral("xml"), title});
        ASSERT_EQ(written.exitCode, 0) << written.standardError.toStdString();
    }
    // Opens the window once and asks it to import.
    Chooser& importLegacy()
    {
        if (!m_sheet)
            m_sheet = &openSheet();
        m_sheet->importLegacyFormat();
        return dynamic_cast<Chooser&>(*m_sheet->legacyFormatChooser());
    }
    static QStringList names(const Chooser& chooser)
    {
        QStringList list;
        for (const QVariant& row : chooser.rows())
            list << row.toMap().value(Chooser::NameKey).toString();
        return list;
    }

    QString sharedFolder;
    QString legacyFolder;
    QString trashed;
    bool trashFails = false;
    PLMCompileDraftSheetController* m_sheet = nullptr;

private:
    Chooser::TrashMover m_previousMover;
};

TEST_F(LegacyCompileFormatChooser, SharedAndProjectPresetsAreListedUnderTheirHeadings)
{
    REQUIRE_TOOL("python3");
    writePreset(sharedFolder + QStringLiteral("/Paperback.plist"), true);
    writePreset(sharedFolder + QStringLiteral("/Manuscript.plist"), false);
    writePreset(legacyFolder + QStringLiteral("/compile.plist"), true);
    writePreset(legacyFolder + QStringLiteral("/template_compile.plist"), false, QStringLiteral("Novel"));
    writePreset(legacyFolder + QStringLiteral("/Presets/Submission.plist"), true);
    Chooser& chooser = importLegacy();
    EXPECT_TRUE(chooser.isShown());
    EXPECT_EQ(savePanelsShown, 0);
    EXPECT_EQ(names(chooser),
        (QStringList {"", "Shared Plumener 2 Presets", "  Manuscript", "  Paperback", "", "Plumener 2 Project Presets",
            "  Last Settings Used", "  Novel Template Settings", "  Submission"}));
    const QVariantMap padding = chooser.rows().at(0).toMap();
    EXPECT_TRUE(padding.value(Chooser::IsHeadingKey).toBool() && padding.value(Chooser::IsPaddingKey).toBool());
    EXPECT_EQ(Chooser::heightOfRow(padding), 4);
    EXPECT_EQ(Chooser::heightOfRow(chooser.rows().at(1).toMap()), 15);
    EXPECT_EQ(Chooser::heightOfRow(chooser.rows().at(2).toMap()), 17);
    EXPECT_FALSE(chooser.rows().at(3).toMap().value(Chooser::IsProjectKey).toBool());
    EXPECT_TRUE(chooser.rows().at(6).toMap().value(Chooser::IsProjectKey).toBool());

    // The first preset row is chosen; headings cannot be; without a choice Import and Delete are off.
    EXPECT_EQ(chooser.selectedRow(), 2);
    chooser.selectRow(5);
    EXPECT_EQ(chooser.selectedRow(), 2);
    EXPECT_TRUE(chooser.validateUserInterfaceItem(platform::CommandId {u"importSelected"}));
    chooser.tableView()->clearSelection();
    EXPECT_FALSE(chooser.validateUserInterfaceItem(platform::CommandId {u"importSelected"}));
    EXPECT_FALSE(chooser.validateUserInterfaceItem(platform::CommandId {u"deleteSelected"}));
    EXPECT_TRUE(chooser.validateUserInterfaceItem(platform::CommandId {u"importOther"}));
    int beeps = 0;
    platform::setBeepHandler([&beeps] { ++beeps; });
    chooser.importSelected();
    chooser.importClickedFormat(1);
    chooser.deleteClickedFormat(42);
    platform::setBeepHandler(nullptr);
    EXPECT_EQ(beeps, 3);
    EXPECT_TRUE(chooser.isShown());
    chooser.cancel();
    EXPECT_FALSE(chooser.isShown());
}

TEST_F(LegacyCompileFormatChooser, TemplateSettingsAloneGoStraightToTheOpenPanelAndFallBackToTheirPlainName)
{
    REQUIRE_TOOL("python3");
    struct Case {
        const char* title;
        const char* listed;
    };
    for (const Case& c : std::vector<Case> {{"-", "  Template Compile Settings"}, {"", "  Template Compile Settings"},
             {"[]", "  Template Compile Settings"}, {"Thesis", "  Thesis Template Settings"}}) {
        writePreset(legacyFolder + QStringLiteral("/template_compile.plist"), false, QString::fromUtf8(c.title));
        savePanelsShown = 0;
        Chooser& chooser = importLegacy();
        EXPECT_EQ(savePanelsShown, 1) << c.title;
        EXPECT_FALSE(chooser.isShown()) << c.title;
        // What the sheet would list.
        QStringList listed;
        for (const QVariant& row : chooser.currentContent())
            listed << row.toMap().value(Chooser::NameKey).toString();
        EXPECT_EQ(listed, (QStringList {"", "Plumener 2 Project Presets", QString::fromUtf8(c.listed)})) << c.title;
    }
    // A file chosen in the panel opens the editor on a new format to be saved in the project.
    const QString other = pathFor(QStringLiteral("Elsewhere/Other.plist"));
    writePreset(other, true);
    savePanelChoice = other;
    importLegacy();
    auto* editor = dynamic_cast<FakeCompileFormatEditor*>(m_sheet->formatEditorController());
    ASSERT_TRUE(editor);
    EXPECT_TRUE(m_sheet->showingFormatEditor());
    EXPECT_EQ(editor->locationType, 3);
    EXPECT_TRUE(editor->originalPath.isEmpty());
}

TEST_F(LegacyCompileFormatChooser, AnImportedPresetOpensAsANewFormatThatSavesValid)
{
    REQUIRE_TOOL("python3");
    REQUIRE_TOOL("xmllint");
    PLMCompileFormatEditorController::install();
    writePreset(sharedFolder + QStringLiteral("/Paperback.plist"), true);
    writePreset(legacyFolder + QStringLiteral("/Presets/Submission.plist"), false);
    Chooser& chooser = importLegacy();
    // A shared preset is offered for My Formats, a project preset for the project.
    chooser.importClickedFormat(2);
    EXPECT_FALSE(chooser.isShown());
    auto* editor = dynamic_cast<PLMCompileFormatEditorController*>(m_sheet->formatEditorController());
    ASSERT_TRUE(editor);
    EXPECT_TRUE(m_sheet->showingFormatEditor());
    EXPECT_EQ(editor->saveLocationType(), 2);
    m_sheet->setShowsFormatEditor_animate(false, false);

    importLegacy();
    chooser.importClickedFormat(5);
    EXPECT_EQ(editor->saveLocationType(), 3);
    EXPECT_EQ(editor->nameField()->text(), QStringLiteral("Submission"));
    ASSERT_TRUE(editor->saveCompileFormat());
    const QStringList saved = QDir(projectFormats()).entryList({QStringLiteral("*.plmformat")});
    ASSERT_TRUE(saved.contains(QStringLiteral("Submission.plmformat"))) << saved.join(u',').toStdString();
    EXPECT_TRUE(testtools::validatesAgainstRelaxNG(
        documenttest::readBytes(projectFormats() + QStringLiteral("/Submission.plmformat")),
        QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("compile/CompileFormat.rng"))));
}

TEST_F(LegacyCompileFormatChooser, DeletingRemovesOnlyEmptyFoldersAndAFailedTrashKeepsTheFile)
{
    REQUIRE_TOOL("python3");
    writePreset(sharedFolder + QStringLiteral("/Paperback.plist"), true);
    writePreset(legacyFolder + QStringLiteral("/Presets/Submission.plist"), false);
    writePreset(legacyFolder + QStringLiteral("/Presets/Draft.plist"), false);
    documenttest::writeBytes(legacyFolder + QStringLiteral("/.keep"), "hidden");
    Chooser& chooser = importLegacy();
    ASSERT_EQ(names(chooser).size(), 7);

    // Cancelling the question changes nothing.
    alertAnswers = {platform::AlertSecondButtonReturn};
    chooser.deleteClickedFormat(5);
    EXPECT_TRUE(QFileInfo::exists(legacyFolder + QStringLiteral("/Presets/Draft.plist")));

    // A failed move to the Trash is told and leaves the file.
    trashFails = true;
    alerts.clear();
    chooser.deleteClickedFormat(5);
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_EQ(alerts.at(0).title, QStringLiteral("Delete selected preset?"));
    EXPECT_EQ(alerts.at(1).title, QStringLiteral("The preset could not be moved to the Trash."));
    EXPECT_TRUE(alerts.at(1).text.contains(QStringLiteral("the Trash is full")));
    EXPECT_TRUE(QFileInfo::exists(legacyFolder + QStringLiteral("/Presets/Draft.plist")));
    trashFails = false;

    // One of two: the folders stay; the list follows and the sheet stays open.
    chooser.deleteClickedFormat(5);
    EXPECT_TRUE(QFileInfo::exists(trashed + QStringLiteral("/Draft.plist")));
    EXPECT_EQ(names(chooser).size(), 6);
    EXPECT_TRUE(chooser.isShown());
    EXPECT_TRUE(QFileInfo::exists(legacyFolder + QStringLiteral("/Presets")));
    // The last: "Presets" goes; "2" holds a hidden file and stays, and so does "LegacyCompile" above it.
    chooser.deleteClickedFormat(5);
    EXPECT_FALSE(QFileInfo::exists(legacyFolder + QStringLiteral("/Presets")));
    EXPECT_TRUE(QFileInfo::exists(legacyFolder + QStringLiteral("/.keep")));
    EXPECT_TRUE(QFileInfo::exists(project->builder.path + QStringLiteral("/Settings/LegacyCompile")));

    // Without the hidden file every empty folder of the chain goes.
    writePreset(legacyFolder + QStringLiteral("/Presets/Last.plist"), false);
    QFile::remove(legacyFolder + QStringLiteral("/.keep"));
    QDir().mkpath(legacyFolder + QStringLiteral("/Presets/empty"));
    importLegacy();
    chooser.deleteClickedFormat(5);
    EXPECT_FALSE(QFileInfo::exists(project->builder.path + QStringLiteral("/Settings/LegacyCompile")));
    EXPECT_TRUE(QFileInfo::exists(project->builder.path + QStringLiteral("/Settings")));

    // The last shared preset takes its empty folder along; the sheet then lists nothing.
    chooser.deleteClickedFormat(2);
    EXPECT_FALSE(QFileInfo::exists(sharedFolder));
    EXPECT_TRUE(names(chooser).isEmpty());
}

} // namespace
