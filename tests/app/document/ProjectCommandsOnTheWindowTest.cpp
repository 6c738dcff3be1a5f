// The project's commands whose work is its main window's: each of the project's entries runs its own operation of
// the window's commands, with the sender where the operation reads one, and beeps while the project has no window
// (headless, or once the window's commands have gone).

#include "DocumentTestSupport.h"

#include "app/commands/PLMDocumentCommandIds.h"
#include "app/commands/PLMProjectMenuCommandIds.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "platform/appkit/Beep.h"

#include <QObject>
#include <memory>

namespace projectcommandsonthewindowtest {

// The window's commands, recording which operation ran and with which sender.
class RecordingWindowCommands : public PLMDocumentWindowCommandsPort {
public:
    void importFiles() override { ran(QStringLiteral("importFiles")); }
    void importAndSplitFile() override { ran(QStringLiteral("importAndSplitFile")); }
    void runPageLayout() override { ran(QStringLiteral("runPageLayout")); }
    void printCurrentDocument() override { ran(QStringLiteral("printCurrentDocument")); }
    void orderFrontUnicodeIconSheet() override { ran(QStringLiteral("orderFrontUnicodeIconSheet")); }
    void orderFrontIconManagerSheet() override { ran(QStringLiteral("orderFrontIconManagerSheet")); }
    void orderFrontAppendSelectionToNewBinderDocumentSheet() override
    {
        ran(QStringLiteral("orderFrontAppendSelectionToNewBinderDocumentSheet"));
    }
    void appendSelectionToBinderDocument(const QObject* sender) override
    {
        ran(QStringLiteral("appendSelectionToBinderDocument"), sender);
    }
    void setSelectionAsTitle() override { ran(QStringLiteral("setSelectionAsTitle")); }
    void splitTextDocument(const QObject* sender) override { ran(QStringLiteral("splitTextDocument"), sender); }
    void openPlumenerLinkFromContextualMenu(const QObject* sender) override
    {
        ran(QStringLiteral("openPlumenerLinkFromContextualMenu"), sender);
    }

    void connectImportToWindow() override { }
    PLMIconManagerSheet* iconManagerSheetIfLoaded() const override { return nullptr; }
    BinderDocumentList binderOrSearchSelection() const override { return {}; }
    BinderDocumentList currentSelection() const override { return {}; }
    void revealBinderDocumentsInBinder(const BinderDocumentList&) override { }
    void addNewItemAtSelection(const BinderDocumentPointer&) override { }
    void selectBinderDocumentsInFirstResponder(const BinderDocumentList&) override { }
    void setMergedDocumentsCollection(const BinderDocumentList&) override { }
    void selectMergedBinderDocument(const BinderDocumentPointer&) override { }
    QWidget* projectWindow() const override { return nullptr; }
    BinderDocumentPointer binderDocumentForSnapshotCommands() const override { return nullptr; }
    bool snapshotWillAffectSelection() const override { return false; }
    qint64 currentScriptwritingElementTag() const override { return 0; }
    void showScriptFormatInFocusedEditor(const QString&) override { }
    void letWindowsGoOfBinderDocuments() override { }
    void showQuickReferencePanelWithProjectBookmarkAtIndex(qsizetype) override { }

    QStringList operations;
    const QObject* lastSender = nullptr;

private:
    void ran(const QString& operation, const QObject* sender = nullptr)
    {
        operations << operation;
        lastSender = sender;
    }
};

struct Row {
    const platform::CommandId& id;
    const char* operation;
    // Whether the operation reads the sender (the item to append to, the split's tag, the link's entry).
    bool takesSender;
};

} // namespace projectcommandsonthewindowtest

class ProjectCommandsOnTheWindow : public OpenedProjectTest {
protected:
    void TearDown() override
    {
        platform::setBeepHandler(nullptr);
        OpenedProjectTest::TearDown();
    }
};

TEST_F(ProjectCommandsOnTheWindow, EachEntryRunsItsOwnOperationOfTheWindowAndBeepsWithoutOne)
{
    using namespace projectcommandsonthewindowtest;
    namespace id = plmcommand;
    const Row rows[] = {
        {id::importFiles, "importFiles", false},
        {id::importAndSplitFile, "importAndSplitFile", false},
        {id::runPageLayout, "runPageLayout", false},
        {id::printDocument, "printCurrentDocument", false},
        // The toolbar's and composition's print prints what the focused editor shows, as the menu's does.
        {id::printCurrentDocument, "printCurrentDocument", false},
        {id::orderFrontUnicodeIconSheet, "orderFrontUnicodeIconSheet", false},
        {id::orderFrontIconManagerSheet, "orderFrontIconManagerSheet", false},
        {id::orderFrontAppendSelectionToNewBinderDocumentSheet, "orderFrontAppendSelectionToNewBinderDocumentSheet",
            false},
        {id::appendSelectionToBinderDocument, "appendSelectionToBinderDocument", true},
        {id::setSelectionAsTitle, "setSelectionAsTitle", false},
        {id::splitTextDocument, "splitTextDocument", true},
        {id::openPlumenerLinkFromContextualMenu, "openPlumenerLinkFromContextualMenu", true},
    };
    int beeps = 0;
    platform::setBeepHandler([&beeps] { ++beeps; });
    QObject sender;
    PLMProjectMainWindowPort& mainWindow = PLMProjectMainWindowPort::of(*document);

    // Headless: the project answers each, and beeps once for it.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id.name().toStdString());
        beeps = 0;
        ASSERT_TRUE(document->answersCommand(row.id));
        document->runCommand(row.id, &sender);
        EXPECT_EQ(beeps, 1);
    }

    // With the window's commands installed, its one operation runs, and nothing beeps.
    auto window = std::make_shared<RecordingWindowCommands>();
    mainWindow.setWindowCommands(window);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id.name().toStdString());
        beeps = 0;
        window->operations.clear();
        window->lastSender = nullptr;
        document->runCommand(row.id, &sender);
        EXPECT_EQ(window->operations, QStringList {QString::fromLatin1(row.operation)});
        EXPECT_EQ(window->lastSender, row.takesSender ? &sender : nullptr);
        EXPECT_EQ(beeps, 0);
    }

    // The window's commands go with their window: the project does without again.
    window.reset();
    beeps = 0;
    document->runCommand(id::splitTextDocument, &sender);
    EXPECT_EQ(beeps, 1);
}
