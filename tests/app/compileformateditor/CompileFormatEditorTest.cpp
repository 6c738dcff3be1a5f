// The format editor in a compile window on the fixture novel: opening a format, the type controls and their
// tools, saving into the project or My Formats (checked on the files left and with the format schema),
// cancelling and Escape.

#include "tests/app/compilesheet/CompileSheetTestSupport.h"
#include "tests/app/compilesheet/CompileWindowAccessibility.h"

#include "app/compileformateditor/PLMCompileFormatEditorController.h"
#include "app/compileformateditor/PLMCompileFormatEditorPane.h"
#include "app/compileformateditor/PLMCompileFormatOutputTypes.h"
#include "app/compileformateditor/PLMCompileFormatSaving.h"
#include "app/compileformateditor/PLMCompileFormatSectionLayoutsPane.h"
#include "framework/foundation/JXTaskAdditions.h"
#include "platform/appkit/Popover.h"
#include "platform/appkit/SavePanel.h"
#include "platform/foundation/UndoManager.h"
#include "support/EventLoopWaiting.h"
#include "tests/support/ExternalTool.h"

#include "app/compilesheet/PLMCompileSectionLayoutsPane.h"
#include "app/controls/PLMOptionsController.h"
#include <QCheckBox>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTest>
#include <QThread>

using compilesheettest::CompileSheetTest;
using compilesheettest::types;

namespace {

// Tests find the format by this identifier and not by its file name, so it still matches after a
// save under another name, such as Saga.plmformat.
const QString ProjectFormat = QStringLiteral("P-NOVEL");

// Lists bare file names sorted by name. Folders are left out even if they end in .plmformat, and a
// missing folder gives an empty list, so comparing with a literal list also proves that no extra
// format file was left behind.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.plmformat")}, QDir::Files, QDir::Name);
}

} // namespace

// Each test gets a project format that allows types 1, 2 and 4 and holds two layouts. The compile
// window is not opened by SetUp but by the first sheet() call, so a test can still rewrite the
// settings or the format file before that call.
class CompileFormatEditor : public CompileSheetTest {
protected:
    void SetUp() override
    {
        CompileSheetTest::SetUp();
        // Has to come before a compile window opens, because editor() casts the window's format
        // editor to this class.
        PLMCompileFormatEditorController::install();
        // The order of the layouts matters to tests further down: L-A is row 0 and L-B is row 1 in
        // the section layouts pane, and the saving test counts two of them.
        writeFormat(projectFormats() + QStringLiteral("/Novel.plmformat"), ProjectFormat, QStringLiteral("Novel"),
            types({1, 2, 4}),
            {compiletest::sectionLayout(QStringLiteral("L-A"), true, true, 1, 1),
                compiletest::sectionLayout(QStringLiteral("L-B"), false, true, 1, 1)});
        writeSettings(2, {{2, ProjectFormat}});
    }
    void TearDown() override
    {
        // A test's beep handler may hold a reference to one of its local counters, which is gone
        // by now. Clearing it before the base class closes things keeps a late beep from calling
        // into it.
        platform::setBeepHandler(nullptr);
        CompileSheetTest::TearDown();
    }

    // Opens the window once and hands out the same one afterwards. Files and settings that the
    // window should see on opening must be written before the first call.
    PLMCompileDraftSheetController& sheet()
    {
        if (!m_sheet)
            m_sheet = &openSheet();
        return *m_sheet;
    }
    // The cast is on a reference, so a controller of another class throws std::bad_cast at once
    // and never turns into a null that a test would use later.
    PLMCompileFormatEditorController& editor()
    {
        return dynamic_cast<PLMCompileFormatEditorController&>(*sheet().formatEditorController());
    }
    // The usual way into the editor: select the fixture's format for type 2, then edit it. The
    // expectation only records a failure, so the controller is returned either way.
    PLMCompileFormatEditorController& editProjectFormat()
    {
        sheet().selectFormatWithIdentifier_fileType(ProjectFormat, 2);
        sheet().editFormat();
        EXPECT_TRUE(sheet().showingFormatEditor());
        return editor();
    }
    // Reads a saved file back through the application's own reader. A file that cannot be read
    // becomes an empty map, so the comparisons that follow fail on missing values and nothing
    // crashes.
    static QVariantMap read(const QString& path)
    {
        return PLMCompileFormatDataManager::compileFormatOptionsFromURL(QUrl::fromLocalFile(path))
            .value_or(QVariantMap());
    }
    // The types the pop-up offers, in menu order, which the tests compare with literal lists.
    static QList<quint64> menuTypes(const PLMCompileFormatEditorController& shown)
    {
        QList<quint64> list;
        for (int index = 0; index < shown.fileTypePopUp()->count(); ++index) {
            // A row without a tag gives an invalid variant. Skipping it matters because
            // toULongLong would turn it into 0, and 0 is itself used as a type number in these
            // tests.
            const QVariant tag = shown.fileTypePopUp()->itemData(index);
            if (tag.isValid())
                list << tag.toULongLong();
        }
        return list;
    }

    // Null until sheet() is first called. GoogleTest builds a new fixture object for each test, so
    // no window carries over from one test to the next.
    PLMCompileDraftSheetController* m_sheet = nullptr;
};

TEST_F(CompileFormatEditor, EditingShowsTheFormatAndCancelLeavesEverythingAsItWas)
{
    // Taken before the editor opens and compared after cancelling. Comparing bytes also catches a
    // file that was rewritten with the same options.
    const QByteArray before = documenttest::readBytes(projectFormats() + QStringLiteral("/Novel.plmformat"));
    PLMCompileFormatEditorController& shown = editProjectFormat();
    EXPECT_EQ(sheet().shownModeView(), shown.view());
    // 3 is the location of a format opened from the project's folder; the saving test below sets 2
    // to send the file to the shared folder.
    EXPECT_EQ(shown.saveLocationType(), 3);
    EXPECT_EQ(shown.editedFormatFilePath(), projectFormats() + QStringLiteral("/Novel.plmformat"));
    EXPECT_EQ(shown.baseFormatIdentifier(), ProjectFormat);
    EXPECT_EQ(shown.nameField()->text(), QStringLiteral("Novel"));
    EXPECT_EQ(menuTypes(shown), QList<quint64>({1, 2, 4}));
    EXPECT_EQ(shown.selectedPaneIdentifier(), QStringLiteral("SECTIONLAYOUTS"));
    ASSERT_EQ(shown.paneListTable()->count(), shown.viewList().size());
    EXPECT_EQ(shown.paneListTable()->item(shown.paneListTable()->count() - 1)->text(), QStringLiteral("Compatibility"));
    // The edits stay the editor's: the compile window's options change only through a saved file.
    shown.setOption(PLMCompileFormatName, QStringLiteral("Changed"));
    EXPECT_EQ(sheet().formatCompileOptions().value(PLMCompileFormatName).toString(), QStringLiteral("Novel"));
    shown.cancelFormatEditor();
    EXPECT_FALSE(sheet().showingFormatEditor());
    // An empty path is also the state of a new format, so after cancelling the controller no
    // longer points at the file it had open.
    EXPECT_TRUE(shown.editedFormatFilePath().isEmpty());
    EXPECT_EQ(documenttest::readBytes(projectFormats() + QStringLiteral("/Novel.plmformat")), before);
    EXPECT_EQ(filesIn(projectFormats()), QStringList({QStringLiteral("Novel.plmformat")}));
}

namespace {

// A pane whose loading takes the given time, noting whether a progress display was up while it loaded.
class SlowPane : public PLMCompileFormatEditorPane {
public:
    SlowPane(QString identifier, int milliseconds)
        : m_identifier(std::move(identifier))
        , m_milliseconds(milliseconds)
    {
    }
    QString identifier() const override { return m_identifier; }
    std::unique_ptr<QWidget> makeView() override { return std::make_unique<QWidget>(); }
    // Sleeps first and looks afterwards. The flag is set anew on each load, because a pane stays
    // with the editor and is loaded again at the next opening.
    void formatDidLoad() override
    {
        // Blocks the thread, so no timer or paint event is handled during the delay. A bar can
        // only come up between two panes, which is why a second pane does the looking.
        QThread::msleep(m_milliseconds);
        sawProgress = false;
        // The list of top-level widgets includes hidden ones, so finding a progress dialog is not
        // enough and its visibility is checked too.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* bar = qobject_cast<QProgressDialog*>(widget); bar && bar->isVisible())
                sawProgress = true;
    }
    bool sawProgress = false;

private:
    QString m_identifier;
    int m_milliseconds;
};

// The same search as in SlowPane, but made after the opening has returned, to show that no bar
// stays on screen.
bool progressShown()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QProgressDialog*>(widget) && widget->isVisible())
            return true;
    return false;
}

} // namespace

TEST_F(CompileFormatEditor, AnOpeningThatTakesOverHalfASecondShowsItsProgressAndAQuickOneShowsNone)
{
    // Fetches the controller without opening a format, since the panes must be added before the
    // load that is being timed.
    PLMCompileFormatEditorController& shown = editor();
    // The first pane's loading takes 0.6 s (or nothing), the last one's looks for the bar.
    for (const int slow : {0, 600}) {
        // The quick round has to run first. Nothing here removes an added pane, so once the 600 ms
        // pane is in, each later opening would be slow as well.
        SCOPED_TRACE(slow);
        PLMCompileDraftSheetController& window = sheet();
        // The delay is part of the identifier, so the second round adds SLOW-600 beside SLOW-0 and
        // does not reuse a name.
        auto first = std::make_unique<SlowPane>(QStringLiteral("SLOW-%1").arg(slow), slow);
        auto last = std::make_unique<SlowPane>(QStringLiteral("LOOKS-%1").arg(slow), 0);
        // Taken before the move: the editor owns the pane from addPane on, but the object itself
        // stays where it is and the pointer remains good for reading the flag.
        SlowPane* looks = last.get();
        // The editor's own panes load first; a pane added now loads after them.
        shown.addPane(std::move(first));
        shown.addPane(std::move(last));
        window.selectFormatWithIdentifier_fileType(ProjectFormat, 2);
        window.editFormat();
        ASSERT_TRUE(window.showingFormatEditor());
        EXPECT_EQ(looks->sawProgress, slow > 0);
        // The bar goes with the opening.
        EXPECT_FALSE(progressShown());
        // Closes the editor so that the next round is a real opening, which loads the panes again.
        shown.cancelFormatEditor();
    }
}

TEST_F(CompileFormatEditor, TheTypePopUpFollowsThePopoverAndThePaneListFollowsTheType)
{
    PLMCompileFormatEditorController& shown = editProjectFormat();
    // Starts on a pane that plain text does not offer, so the switch to type 7 has to fall back to
    // the section layouts pane, as checked below.
    shown.selectPane(QStringLiteral("RTF"));
    // Choosing plain text in the pop-up after allowing it.
    shown.changeAvailableFileTypes(7, true);
    EXPECT_EQ(menuTypes(shown), QList<quint64>({1, 2, 4, 7}));
    // Setting the index from code does not emit the combo box's activated signal, so the test
    // calls the controller's action itself on the next line.
    shown.fileTypePopUp()->setCurrentIndex(shown.fileTypePopUp()->findData(quint64(7)));
    shown.changeFileType();
    EXPECT_EQ(shown.selectedFileType(), 7u);
    EXPECT_EQ(shown.selectedPaneIdentifier(), QStringLiteral("SECTIONLAYOUTS"));
    EXPECT_EQ(shown.uiStateInfo().value(QStringLiteral("isTXTFormat")).toInt(), 1);
    // Checks the pane list itself and not only the selection: for type 7 the fifth entry is the
    // plain text pane.
    EXPECT_EQ(shown.viewList().at(4).identifier, QStringLiteral("PLAINTEXT"));
    // Unticking the shown type shows the first one left; the last type's box cannot be unticked.
    shown.changeAvailableFileTypes(7, false);
    // Types 1, 2 and 4 are left after 7 goes, and the first of them is 1.
    EXPECT_EQ(shown.selectedFileType(), 1u);
    shown.changeAvailableFileTypes(2, false);
    shown.changeAvailableFileTypes(4, false);
    EXPECT_EQ(menuTypes(shown), QList<quint64>({1}));
    // With 2 and 4 gone as well, type 1 is the only one left. Its box is locked and the state info
    // says the same, so a format cannot end up without an output type.
    EXPECT_FALSE(shown.fileTypeCheckBox(1)->isEnabled());
    EXPECT_TRUE(shown.allowedFileFormatsInfo().value(QStringLiteral("pdf-disabled")).toBool());
    // Alt-click on a group clears it only while another type is left.
    int beeps = 0;
    platform::setBeepHandler([&beeps] { ++beeps; });
    // The controller asks this function for the keys held down, so a test can pretend that Option
    // is pressed without sending key events.
    shown.modifierFlags = [] { return platform::ModifierFlag::Option; };
    // Clearing the group would take away type 1, the only type left. The controller refuses with a
    // single beep and leaves the box ticked.
    shown.changeAvailableFileTypes(0, false);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(shown.fileTypeCheckBox(1)->isChecked());
    // With Option held, ticking one type ticks its whole group: from {1}, ticking 2 gives 1 to 6.
    // Type 7 stays out, so the group ends before plain text.
    shown.changeAvailableFileTypes(2, true);
    EXPECT_EQ(menuTypes(shown), QList<quint64>({1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(shown.fileTypeCheckBox(5)->isChecked());
    // The Option key retitles Test only for HTML5 e-books.
    shown.modifierFlags = [] { return quint64(0); };
    shown.changeAvailableFileTypes(11, true);
    shown.setSelectedFileType(11);
    EXPECT_EQ(shown.testButton()->text(), QStringLiteral("Test..."));
    shown.modifierFlags = [] { return platform::ModifierFlag::Option; };
    // Swapping the modifier function changes nothing by itself; the title is worked out again only
    // when asked.
    shown.updateTestButtonTitle();
    EXPECT_EQ(shown.testButton()->text(), QStringLiteral("Test HTML..."));
    EXPECT_TRUE(shown.testButton()->isEnabled());
    shown.setSelectedFileType(2);
    // Option still counts as held here, so the plain title shows that the type matters too, and
    // that changing the type refreshes the button without a further call.
    EXPECT_EQ(shown.testButton()->text(), QStringLiteral("Test..."));
}

TEST_F(CompileFormatEditor, EveryPaneListedForAnyTypeHasItsEditor)
{
    PLMCompileFormatEditorController& shown = editProjectFormat();
    // The format starts with types 1, 2 and 4 only, so the rest are allowed before the next loop
    // tries to show each of them.
    for (const quint64 type : PLMCompileFormatOutputTypes::fullList())
        shown.changeAvailableFileTypes(type, true);
    for (const quint64 type : PLMCompileFormatOutputTypes::fullList()) {
        shown.setSelectedFileType(type);
        // Stops the test if the type did not take, since the checks below would otherwise run on
        // the pane list of the type shown before.
        ASSERT_EQ(shown.selectedFileType(), type);
        ASSERT_FALSE(shown.viewList().isEmpty()) << type;
        for (const PLMCompileFormatOutputTypes::Pane& entry : shown.viewList()) {
            // A listed identifier without a pane would be a row that opens nothing. Selecting it
            // as well shows that the row can really be reached.
            EXPECT_NE(shown.pane(entry.identifier), nullptr)
                << "type " << type << ": " << entry.identifier.toStdString();
            shown.selectPane(entry.identifier);
            EXPECT_EQ(shown.selectedPaneIdentifier(), entry.identifier);
        }
    }
}

TEST_F(CompileFormatEditor, TestHTMLWritesTheEBooksContentFilesWithTheEditedOptions)
{
    PLMCompileFormatEditorController& shown = editProjectFormat();
    // The HTML test needs three things together: type 11 allowed, type 11 shown, and Option held
    // when the title is refreshed.
    shown.changeAvailableFileTypes(11, true);
    shown.setSelectedFileType(11);
    shown.modifierFlags = [] { return platform::ModifierFlag::Option; };
    shown.updateTestButtonTitle();
    // Checked before the click, because under its ordinary title the button starts a different
    // test.
    ASSERT_EQ(shown.testButton()->text(), QStringLiteral("Test HTML..."));
    // An edit not yet saved reaches the files: the stylesheet the editor holds.
    shown.setOption(PLMCompileFormatName, QStringLiteral("Edited Novel"));

    const QString target = pathFor(QStringLiteral("html-test/Edited Novel"));
    // Only the parent folder is made here. The target stands for the folder the user names in the
    // save panel.
    QDir().mkpath(QFileInfo(target).absolutePath());
    // Something already there is replaced.
    documenttest::writeBytes(QDir(target).filePath(QStringLiteral("stale.txt")), "old");
    QString proposed;
    bool mayCreateFolders = false;
    // Answers the save panel in code, so no dialog waits for a user, and notes what the editor
    // proposed. The lambda refers to local variables; the guard below is declared after them and
    // so runs first, which takes the lambda out before they are gone.
    const platform::SavePanel::Presenter previous
        = platform::SavePanel::setPresenter([&](platform::SavePanel& panel, QWidget*) {
              proposed = panel.nameFieldStringValue;
              // What gets written is a folder, so the panel should allow making folders and should
              // not ask for a file type.
              mayCreateFolders = panel.canCreateDirectories && panel.allowedFileTypes.isEmpty();
              panel.setURLs({QUrl::fromLocalFile(target)});
              return qint64(platform::ModalResponseOK);
          });
    const auto restore = qScopeGuard([&] { platform::SavePanel::setPresenter(previous); });
    // The click is delivered directly and the files are checked straight after it, so this action
    // must finish before the click returns.
    QTest::mouseClick(shown.testButton(), Qt::LeftButton);
    EXPECT_EQ(proposed, QStringLiteral("Edited Novel"));
    EXPECT_TRUE(mayCreateFolders);

    const QDir written(target);
    EXPECT_FALSE(written.exists(QStringLiteral("stale.txt")));
    ASSERT_TRUE(written.exists(QStringLiteral("contents.xhtml")));
    EXPECT_TRUE(written.exists(QStringLiteral("css/stylesheet.css")));
    const QStringList bodies = written.entryList({QStringLiteral("body*.xhtml")}, QDir::Files);
    // Without this stop, first() on an empty list would be undefined behaviour.
    ASSERT_FALSE(bodies.isEmpty());
    const QString body = QString::fromUtf8(documenttest::readBytes(written.filePath(bodies.first())));
    EXPECT_TRUE(body.contains(QStringLiteral("<html"))) << body.left(300).toStdString();
    // No compile ran through the window: its settings are as they were.
    EXPECT_EQ(sheet().formatCompileOptions().value(PLMCompileFormatName).toString(), QStringLiteral("Novel"));
    EXPECT_EQ(sheet().selectedCompileFileType(), 2u);
}

TEST_F(CompileFormatEditor, MissingToolsHideTheirTypesButTheFormatKeepsThem)
{
    // The flags stand for types 31, 35 and 50 in that order. Type 30 has no flag because it must
    // be offered with or without tools.
    struct Case {
        QStringList tools;
        bool offersMultiMarkdownConversions;
        bool offersMultiMarkdownPDF;
        bool offersPandoc;
    };
    const Case cases[] = {
        {{}, false, false, false},
        {{QStringLiteral("pandoc"), QStringLiteral("pdflatex")}, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tools.join(QLatin1Char(',')).toStdString());
        // Allows the types that depend on tools from the start, so what the menu leaves out is due
        // to the missing tools and not to the format.
        writeFormat(projectFormats() + QStringLiteral("/Novel.plmformat"), ProjectFormat, QStringLiteral("Novel"),
            types({2, 30, 31, 35, 50, 52}));
        useToolsOnPath(c.tools);
        // Without the system's own program folders only the fake tools count.
        const QStringList systemFolders = JXTaskAdditions::setSystemExecutableFolders({});
        const auto restoreSystemFolders
            = qScopeGuard([&] { JXTaskAdditions::setSystemExecutableFolders(systemFolders); });
        // Each round has its own project, Tools0.plum and then Tools2.plum, named after the number
        // of tools, so the rounds share neither files nor a window.
        compiletest::NovelProject novel(pathFor(QStringLiteral("Tools%1.plum").arg(c.tools.size())));
        QDir().mkpath(novel.builder.path + QStringLiteral("/Settings/Compile Formats"));
        QFile::copy(projectFormats() + QStringLiteral("/Novel.plmformat"),
            novel.builder.path + QStringLiteral("/Settings/Compile Formats/Novel.plmformat"));
        std::shared_ptr<PLMMainDocument> opened = openProject(novel);
        ASSERT_TRUE(opened);
        opened->orderFrontCompileDraftSheet();
        // The window of the project just opened. The fixture's sheet() would give the window of
        // its own project.
        PLMCompileDraftSheetController& window = *opened->compileDraftSheetController();
        window.selectFormatWithIdentifier_fileType(ProjectFormat, 2);
        window.editFormat();
        auto& shown = dynamic_cast<PLMCompileFormatEditorController&>(*window.formatEditorController());
        const QList<quint64> offered = menuTypes(shown);
        EXPECT_TRUE(offered.contains(30));
        EXPECT_EQ(offered.contains(31), c.offersMultiMarkdownConversions);
        EXPECT_EQ(offered.contains(35), c.offersMultiMarkdownPDF);
        EXPECT_EQ(offered.contains(50), c.offersPandoc);
        // isVisibleTo tells whether the box would show if its window were on screen. Plain
        // isVisible would be false in both cases while the popover is closed.
        EXPECT_EQ(shown.fileTypeCheckBox(50)->isVisibleTo(shown.fileTypeCheckBox(50)->window()), c.offersPandoc);
        // An edit made while some types are hidden. The stored list must gain 4 and keep the
        // hidden ones: {2, 30, 31, 35, 50, 52} becomes {2, 4, 30, 31, 35, 50, 52}.
        shown.changeAvailableFileTypes(4, true);
        EXPECT_EQ(PLMCompileFormatOutputTypes::supportedTypes(shown.formatCompileOptions()),
            QList<quint64>({2, 4, 30, 31, 35, 50, 52}));
        shown.cancelFormatEditor();
        window.close();
        restorePath();
    }
}

TEST_F(CompileFormatEditor, SavePathTable)
{
    const QString project = projectFormats();
    const QString mine = shared;
    // One save and what it should leave behind. toProject goes into the request, while inProject
    // and oldRemoved describe the outcome; oldRemoved means that the file at the edited path is
    // gone afterwards.
    struct Case {
        const char* what;
        QString edited; // relative to the project folder, empty for a new format
        bool toProject;
        QString name;
        QStringList existing; // in the target folder beforehand
        QString expected; // path relative to its folder
        bool inProject;
        bool oldRemoved;
    };
    const Case cases[] = {
        {"unchanged edit overwrites", QStringLiteral("Novel.plmformat"), true, QStringLiteral("Novel"), {},
            QStringLiteral("Novel.plmformat"), true, false},
        {"rename writes a new file", QStringLiteral("Novel.plmformat"), true, QStringLiteral("Saga"), {},
            QStringLiteral("Saga.plmformat"), true, true},
        {"rename onto a taken name is numbered", QStringLiteral("Novel.plmformat"), true, QStringLiteral("Saga"),
            {QStringLiteral("Saga.plmformat")}, QStringLiteral("Saga-1.plmformat"), true, true},
        {"case-only rename leaves one file", QStringLiteral("Novel.plmformat"), true, QStringLiteral("NOVEL"), {},
            QStringLiteral("NOVEL.plmformat"), true, true},
        {"moving keeps the file name", QStringLiteral("Novel.plmformat"), false, QStringLiteral("Novel"), {},
            QStringLiteral("Novel.plmformat"), false, true},
        {"new format beside a taken name", QString(), false, QStringLiteral("Novel"),
            {QStringLiteral("Novel.plmformat")}, QStringLiteral("Novel-1.plmformat"), false, false},
        {"a name of no file-name characters", QString(), false, QStringLiteral("//"), {},
            QStringLiteral("Format.plmformat"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both folders are emptied for each row, since a file left by an earlier row would count
        // as a taken name and change the numbering.
        QDir(project).removeRecursively();
        QDir(mine).removeRecursively();
        QDir().mkpath(project);
        QDir().mkpath(mine);
        // Novel.plmformat is there in every row, also in those for a new format, where it must
        // stay untouched.
        writeFormat(project + QStringLiteral("/Novel.plmformat"), ProjectFormat, QStringLiteral("Novel"));
        const QString target = c.inProject ? project : mine;
        for (const QString& name : c.existing)
            writeFormat(target + QLatin1Char('/') + name, QStringLiteral("OTHER"), QStringLiteral("Other"));
        PLMCompileFormatSaving::Request request;
        request.editedPath = c.edited.isEmpty() ? QString() : project + QLatin1Char('/') + c.edited;
        request.folder = c.toProject ? project : mine;
        // False only in the moving row, which edits the project's file but saves to the shared
        // folder.
        request.locationUnchanged = c.edited.isEmpty() || c.toProject;
        request.name = c.name;
        // Comparing this with the new name tells a rename from a plain edit: Novel to Saga asks
        // for Saga.plmformat, while an unchanged Novel keeps its file name even when the file
        // moves.
        request.originalName = c.edited.isEmpty() ? QString() : QStringLiteral("Novel");
        // Calls the saving code directly, with no editor or window. It writes the bytes it is
        // given, so a tiny document is enough.
        const PLMCompileFormatSaving::Result result = PLMCompileFormatSaving::save(request, "<CompileFormat/>");
        EXPECT_TRUE(result.written);
        EXPECT_EQ(result.path, target + QLatin1Char('/') + c.expected);
        EXPECT_EQ(documenttest::readBytes(result.path), QByteArray("<CompileFormat/>"));
        EXPECT_TRUE(result.oldFileLeft.isEmpty());
        // Skipped when the result has the same path as the edited file, because then the file is
        // expected to exist as the result.
        if (!c.edited.isEmpty() && result.path != request.editedPath)
            EXPECT_EQ(QFileInfo::exists(request.editedPath), !c.oldRemoved);
        // Works out the project folder's listing. For the numbered rename, Novel is replaced by
        // Saga-1 and the Saga that was already there is added, giving Saga-1 and Saga.
        QStringList expectedProject {QStringLiteral("Novel.plmformat")};
        if (c.oldRemoved && c.inProject)
            expectedProject = {c.expected};
        if (c.inProject && !c.oldRemoved && c.expected != QLatin1String("Novel.plmformat"))
            expectedProject << c.expected;
        for (const QString& name : c.existing) {
            if (c.inProject)
                expectedProject << name;
        }
        // The project's only format has moved to the shared folder, so nothing should be left
        // here.
        if (!c.inProject && c.oldRemoved)
            expectedProject.clear();
        // Brings the list into the order in which filesIn returns the names.
        expectedProject.sort();
        expectedProject.removeDuplicates();
        EXPECT_EQ(filesIn(project), expectedProject);
    }
}

TEST_F(CompileFormatEditor, SavingWritesAValidFileSelectsItAndReportsAnOldFileLeftBehind)
{
    REQUIRE_TOOL("xmllint");
    PLMCompileFormatEditorController& shown = editProjectFormat();
    shown.nameField()->setText(QStringLiteral("Saga"));
    // Setting the text from code does not emit editingFinished, so the test emits it as if the
    // user had left the field.
    shown.nameField()->editingFinished();
    // The old file cannot be removed (a folder now stands in its place, which no file removal takes away).
    shown.setSaveLocationType(2);
    const QString old = projectFormats() + QStringLiteral("/Novel.plmformat");
    // The file has to go first, since a folder cannot be made under a name that a file holds. The
    // editor has already loaded the format, so its options do not depend on this file any more.
    QFile::remove(old);
    QDir().mkpath(old + QStringLiteral("/inside"));
    // Earlier alerts are dropped so that the count below covers only the save.
    alerts.clear();
    ASSERT_TRUE(shown.saveCompileFormat());
    const QString saved = shared + QStringLiteral("/Saga.plmformat");
    ASSERT_TRUE(QFileInfo::exists(saved));
    // The save counts as successful although the old file stays: the new one is written, and the
    // user gets exactly one alert about the other.
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().title, QStringLiteral("The format's old file could not be removed."));
    EXPECT_TRUE(QFileInfo::exists(old));
    EXPECT_TRUE(testtools::validatesAgainstRelaxNG(documenttest::readBytes(saved),
        QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("compile/CompileFormat.rng"))));
    // Read back it equals what the editor held, and the compile window shows it.
    QVariantMap expected = shown.formatCompileOptions();
    QVariantMap readBack = read(saved);
    EXPECT_EQ(readBack.value(PLMCompileFormatName), QStringLiteral("Saga"));
    EXPECT_EQ(readBack.value(PLMCompileFormatIdentifier), ProjectFormat);
    EXPECT_EQ(readBack.value(PLMCompileFormatSectionLayouts).toList().size(), 2);
    PLMCompileFormatDataManager again;
    again.setFormatCompileOptions(readBack);
    PLMCompileFormatDataManager first;
    first.setFormatCompileOptions(expected);
    // Compares the XML made from both sets of options, not the maps, so the test depends on what
    // would be written and not on how each map holds its values.
    EXPECT_EQ(again.xmlData(), first.xmlData());
    EXPECT_FALSE(sheet().showingFormatEditor());
    EXPECT_EQ(sheet().currentFormatIdentifier(), ProjectFormat);
    EXPECT_EQ(sheet().formatCompileOptions().value(PLMCompileFormatName).toString(), QStringLiteral("Saga"));
}

TEST_F(CompileFormatEditor, SavingRefusesAnEmptyNameOrIdentifierAndAFileItCannotWrite)
{
    PLMCompileFormatEditorController& shown = editProjectFormat();
    alerts.clear();
    // Each refusal has a single cause. The name is emptied while the identifier is good, then the
    // name is filled and the identifier emptied, so each alert can be matched to its field.
    shown.setOption(PLMCompileFormatName, QString());
    shown.formatController().refresh();
    EXPECT_FALSE(shown.saveCompileFormat());
    shown.setOption(PLMCompileFormatName, QStringLiteral("Named"));
    shown.setOption(PLMCompileFormatIdentifier, QString());
    shown.formatController().refresh();
    EXPECT_FALSE(shown.saveCompileFormat());
    // Also makes sure that both entries exist before they are read by index.
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_EQ(alerts.at(0).title, QStringLiteral("Please enter a name for the Compile format."));
    EXPECT_EQ(alerts.at(1).title, QStringLiteral("Please enter a UUID for the Compile format."));
    shown.setOption(PLMCompileFormatIdentifier, QStringLiteral("P-NAMED"));
    shown.formatController().refresh();
    // Gives back the original name, so the save aims at the edited file itself and fails on
    // writing, not on one of the earlier checks.
    shown.setOption(PLMCompileFormatName, QStringLiteral("Novel"));
    // The file being edited cannot be replaced: a folder took its place.
    const QString edited = projectFormats() + QStringLiteral("/Novel.plmformat");
    QFile::remove(edited);
    QDir().mkpath(edited + QStringLiteral("/inside"));
    EXPECT_FALSE(shown.saveCompileFormat());
    ASSERT_EQ(alerts.size(), 3);
    EXPECT_EQ(alerts.at(2).title, QStringLiteral("There was a problem saving the compile format."));
    EXPECT_TRUE(sheet().showingFormatEditor());
    // After a failed write the editor stays open and still knows its file, so the user's edits are
    // not lost.
    EXPECT_FALSE(shown.editedFormatFilePath().isEmpty());
}

TEST_F(CompileFormatEditor, NewAndDuplicatedFormatsAreSavedIntoTheProjectAndSelected)
{
    sheet().createNewFormat();
    PLMCompileFormatEditorController& shown = editor();
    EXPECT_TRUE(sheet().showingFormatEditor());
    EXPECT_EQ(shown.nameField()->text(), QStringLiteral("New Format"));
    EXPECT_TRUE(shown.editedFormatFilePath().isEmpty());
    // No location was chosen, so this also shows that a new format goes into the project by
    // default, in a file named after the format.
    ASSERT_TRUE(shown.saveCompileFormat());
    // The identifier was made by the application, so the test reads it from the file and then
    // expects the window to have selected that same one.
    const QString identifier
        = read(projectFormats() + QStringLiteral("/New Format.plmformat")).value(PLMCompileFormatIdentifier).toString();
    EXPECT_FALSE(identifier.isEmpty());
    EXPECT_EQ(sheet().currentFormatIdentifier(), identifier);

    // Saving has selected the new format, and duplicating works on the selected one, so the
    // fixture's format is picked again first.
    sheet().selectFormatWithIdentifier_fileType(ProjectFormat, 2);
    sheet().duplicateAndEditFormat();
    EXPECT_EQ(shown.nameField()->text(), QStringLiteral("Novel Copy"));
    // The copy still names the format it was made from as its base, although it has no file of its
    // own yet.
    EXPECT_EQ(shown.baseFormatIdentifier(), ProjectFormat);
    ASSERT_TRUE(shown.saveCompileFormat());
    // Novel Copy comes before Novel because the names are compared with their endings, and a space
    // sorts before a full stop.
    EXPECT_EQ(filesIn(projectFormats()),
        QStringList({QStringLiteral("New Format.plmformat"), QStringLiteral("Novel Copy.plmformat"),
            QStringLiteral("Novel.plmformat")}));
}

TEST_F(CompileFormatEditor, EscapeClosesThePopoverThenTheEditor)
{
    PLMCompileFormatEditorController& shown = editProjectFormat();
    shown.view()->window()->show();
    shown.showFileTypesPopover();
    ASSERT_TRUE(shown.fileTypesPopover()->isShown());
    // Called directly in place of the Escape key. Each call closes one level: while the popover is
    // up it must not reach the editor, and only the second call closes that.
    shown.cancelOperation();
    EXPECT_FALSE(shown.fileTypesPopover()->isShown());
    EXPECT_TRUE(sheet().showingFormatEditor());
    shown.cancelOperation();
    EXPECT_FALSE(sheet().showingFormatEditor());
}

TEST_F(CompileFormatEditor, TheSampleRulerFollowsTheRulerUnitsPreference)
{
    PLMCompileFormatEditorController& shown = editProjectFormat();
    // Preferences are shared by the whole test process, so the old value is read first and put
    // back by the guard however the test ends.
    const qint64 before = platform::UserDefaults::standard().integerForKey(QStringLiteral("PLMRulerUnits"));
    const auto restore
        = qScopeGuard([&] { platform::UserDefaults::standard().setInteger(QStringLiteral("PLMRulerUnits"), before); });
    // The values all differ, so each step after the first has to replace the units set by the one
    // before.
    const std::pair<qint64, const char*> cases[] = {{1, "Inches"}, {2, "Picas"}, {3, "Points"}, {0, "Centimeters"}};
    for (const auto& [value, units] : cases) {
        platform::UserDefaults::standard().setInteger(QStringLiteral("PLMRulerUnits"), value);
        // Hands the change to the controller directly, under the key with its "values." prefix, so
        // the test does not wait for a notification.
        shown.preferenceDidChange(QStringLiteral("values.PLMRulerUnits"));
        EXPECT_EQ(shown.sectionLayoutsPane().rulerUnits(), QString::fromLatin1(units));
    }
}

TEST_F(CompileFormatEditor, TestCompilesWithTheEditedOptionsAndKeepsTheWindowsOwn)
{
    // Gives the chapters layout L-A, the one edited below. Without this link the new font would
    // not have to appear in the compiled text.
    const QVariantList map {QVariantMap {{PLMSectionLayoutsMapSectionTypeIdentifier, compiletest::ChapterType},
        {PLMSectionLayoutsMapSectionLayoutIdentifier, QStringLiteral("L-A")}}};
    // Replaces the settings from SetUp, and must do so before editProjectFormat opens the window.
    writeSettings(2, {{2, ProjectFormat}}, {{ProjectFormat, QVariantMap {{PLMFormatSettingsSectionLayoutsMap, map}}}});
    PLMCompileFormatEditorController& shown = editProjectFormat();
    ASSERT_TRUE(shown.sectionLayoutsPane().selectLayoutWithIdentifier(QStringLiteral("L-A")));
    QFont font(QStringLiteral("Tested Face"));
    // RTF counts font sizes in half points, so 29 points should appear as \fs58 in the result. An
    // unusual size and face name keep the match from coming from some default.
    font.setPointSizeF(29);
    shown.sectionLayoutsPane().updateSelectedSectionLayoutOptionsWithFont(font);
    // Taken after the edit and before the test run; the window must hold exactly these options
    // again afterwards.
    const QVariantMap windowOptions = sheet().formatCompileOptions();
    savePanelChoice = pathFor(QStringLiteral("Test.rtf"));
    alerts.clear();
    shown.testCurrentSettings();
    // The compile goes on after the call returns, so the test waits for the file, for up to 20
    // seconds.
    ASSERT_TRUE(testtools::waitFor([&] { return QFileInfo::exists(savePanelChoice); }, 20000));
    // The window gets its own options back once the run ends.
    ASSERT_TRUE(testtools::waitFor([&] { return sheet().formatCompileOptions() == windowOptions; }, 5000));
    // Read only once the window has its options back, which marks the end of the run; a file can
    // exist before all of it is written.
    const QByteArray rtf = documenttest::readBytes(savePanelChoice);
    EXPECT_TRUE(rtf.contains("Tested Face")) << rtf.left(2000).toStdString();
    EXPECT_TRUE(rtf.contains("\\fs58"));
    EXPECT_TRUE(sheet().showingFormatEditor());
    EXPECT_EQ(sheet().formatCompileOptions(), windowOptions);
    EXPECT_TRUE(alerts.isEmpty()) << alerts.value(0).title.toStdString();
}

TEST_F(CompileFormatEditor, EditingALayoutFromTheCompileWindowOpensOnIt)
{
    sheet().selectFormatWithIdentifier_fileType(ProjectFormat, 2);
    sheet().sectionLayoutsPane().editSectionLayoutWithIdentifier_name_canShowUneditableWarning(
        QStringLiteral("L-B"), QStringLiteral("L-B"), false);
    ASSERT_TRUE(sheet().showingFormatEditor());
    PLMCompileFormatEditorController& shown = editor();
    EXPECT_EQ(shown.selectedPaneIdentifier(), QStringLiteral("SECTIONLAYOUTS"));
    // Rows count from 0, so row 1 is L-B, the second layout written by SetUp.
    EXPECT_EQ(shown.sectionLayoutsPane().selectedRow(), 1);
    EXPECT_FALSE(shown.showsUUIDPopover());
    // An edited file opens on the pane list, a new format on its name.
    EXPECT_EQ(shown.defaultFirstResponder(), shown.paneListTable());
    // The window keeps one editor controller, so the reference taken above is used for the new
    // format as well.
    shown.cancelFormatEditor();
    sheet().createNewFormat();
    EXPECT_EQ(shown.defaultFirstResponder(), shown.nameField());
}

// Every control of every pane that takes the keyboard reads by a name that says what it is for: a pop-up by the
// label beside it (which comes as a relation too), not by its value.
TEST_F(CompileFormatEditor, EveryControlOfEveryPaneReadsByWhatItIsFor)
{
    PLMCompileFormatEditorController& shown = editProjectFormat();
    QWidget* window = sheet().window();
    QStringList unnamed;
    int controls = 0;
    // A sample of three types, which the tab order test below widens to the full list. Type 11 has
    // to be allowed first, as the fixture's format leaves it out.
    for (const quint64 type : {quint64(2), quint64(1), quint64(11)}) {
        shown.changeAvailableFileTypes(type, true);
        shown.setSelectedFileType(type);
        for (const PLMCompileFormatOutputTypes::Pane& entry : shown.viewList()) {
            shown.selectPane(entry.identifier);
            // Lets events posted by the pane change run, so the check sees the pane in its final
            // state.
            QCoreApplication::processEvents();
            // Returns how many controls it looked at and adds those without a proper name to the
            // list.
            controls += compilewindowaccessibility::checkControlNames(*window, entry.identifier, unnamed);
        }
    }
    // Without this floor the test would also pass if no control were found at all.
    EXPECT_GT(controls, 20);
    // The same pane comes up under several types and would report the same control each time.
    unnamed.removeDuplicates();
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.size() << "\n" << unnamed.join(QLatin1Char('\n')).toStdString();
}

// Tab goes through every pane of every type with no stop that is unnamed, a bare sign or only the value it shows.
TEST_F(CompileFormatEditor, TheTabOrderOfEveryPaneHasNoUnnamedStop)
{
    PLMCompileFormatEditorController& shown = editProjectFormat();
    QWidget* window = sheet().window();
    // All types are allowed up front, because the fixture's format starts with three of them.
    for (const quint64 type : PLMCompileFormatOutputTypes::fullList())
        shown.changeAvailableFileTypes(type, true);
    QStringList unnamed;
    for (const quint64 type : PLMCompileFormatOutputTypes::fullList()) {
        shown.setSelectedFileType(type);
        for (const PLMCompileFormatOutputTypes::Pane& entry : shown.viewList()) {
            shown.selectPane(entry.identifier);
            QCoreApplication::processEvents();
            for (const QString& stop : compilewindowaccessibility::unnamedTabStops(*window))
                unnamed << stop + QStringLiteral(" (pane %1)").arg(entry.identifier);
        }
    }
    // Each entry carries its pane's identifier, so repeats of a pane under several types fall
    // together, while the same fault in two panes stays as two lines.
    unnamed.removeDuplicates();
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QLatin1Char('\n')).toStdString();
}
