// The binder context menu's commands act on the sidebar list they were chosen on, the editor halves, and
// the sheet that sets an item's writing target.

#include "WindowTestSupport.h"

#include "app/commands/PLMEditorCommandIds.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/commands/PLMWindowBinderCommandIds.h"
#include "app/importpanels/PLMImportPanelsController.h"
#include "app/ports/PLMImportControllerPort.h"
#include "app/window/PLMBinderDocumentTargetPanel.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/UndoManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Performs a general command, noting where the keyboard focus was when it ran.
class GeneralCommands : public platform::Responder {
public:
    explicit GeneralCommands(const QList<platform::CommandId>& actions)
    {
        for (const platform::CommandId& action : actions) {
            commands().add(action, [this, action](QObject*) {
                performed << action.name();
                focusWhenPerformed = QApplication::focusWidget();
            });
        }
    }

    QStringList performed;
    QWidget* focusWhenPerformed = nullptr;

private:
};

} // namespace

TEST_F(ProjectWindowTest, BinderContextCommandsActOnTheSidebarListTheyWereChosenOn)
{
    openWindow();
    platform::MenuItemState item;
    // The window adds items itself.
    EXPECT_TRUE(controller->commandEnabled(plmcommand::addNewTextItemInBinder, item));
    // The window groups; the general commands without a handler yet keep their entries disabled.
    EXPECT_TRUE(controller->commandEnabled(plmcommand::groupInBinder, item));
    // The project imports web pages once the import is installed.
    PLMImportPanelsController::install();
    EXPECT_TRUE(controller->commandEnabled(plmcommand::importWebFilesInBinder, item));
    setImportControllerMaker(nullptr);
    // "in Copyholder" needs an item to hold, and docks a copyholder where there is none yet.
    EXPECT_TRUE(controller->answersCommand(plmcommand::openInCopyholderInBinder));
    selectInBinder({});
    EXPECT_FALSE(controller->commandEnabled(plmcommand::openInCopyholderInBinder, item));
    selectInBinder({QStringLiteral("s1")});
    EXPECT_TRUE(controller->commandEnabled(plmcommand::openInCopyholderInBinder, item));

    // Once something on the list's chain groups, the binder's "Group" moves the focus to the list first.
    GeneralCommands commands({plmcommand::group, plmcommand::ungroup});
    platform::ResponderChain::attach(controller->binderView(), &commands);
    selectInBinder({QStringLiteral("s1"), QStringLiteral("s2")});
    controller->mainDocumentViewController()->makeCurrentViewFirstResponder();
    EXPECT_TRUE(controller->commandEnabled(plmcommand::groupInBinder, item));
    controller->runCommand(plmcommand::groupInBinder, nullptr);
    EXPECT_EQ(commands.performed, QStringList {"group"});
    EXPECT_EQ(commands.focusWhenPerformed, controller->binder());
    EXPECT_EQ(titlesOf(controller->currentSelection()), (QStringList {"s1", "s2"}));

    // With the sidebar on a collection, the collection's list takes the focus.
    controller->selectBinderTabWithIdentifier(PLMCollectionTabIdentifier);
    controller->mainDocumentViewController()->makeCurrentViewFirstResponder();
    controller->runCommand(plmcommand::ungroupInBinder, nullptr);
    EXPECT_EQ(commands.performed.last(), QStringLiteral("ungroup"));
    EXPECT_EQ(commands.focusWhenPerformed, controller->arbitraryCollectionTable());
    platform::ResponderChain::detach(&commands);
}

TEST_F(ProjectWindowTest, EditorHalves)
{
    openWindow();
    PLMDocumentViewController* mainPane = controller->mainDocumentViewController();
    PLMDocumentViewController* supportingPane = controller->supportingDocumentViewController();
    EXPECT_FALSE(controller->documentViewControllerIsSplit());
    EXPECT_EQ(controller->topOrLeftDocumentViewController(), mainPane);
    EXPECT_EQ(controller->bottomOrRightDocumentViewController(), mainPane);
    EXPECT_EQ(controller->splitDocumentViewControllerFor(mainPane), supportingPane);
    EXPECT_EQ(controller->splitDocumentViewControllerFor(supportingPane), mainPane);
    EXPECT_EQ(controller->splitDocumentViewControllerFor(nullptr), nullptr);
    controller->setDocumentSplitType(1);
    EXPECT_TRUE(controller->documentViewControllerIsSplit());
    EXPECT_EQ(controller->topOrLeftDocumentViewController(), supportingPane);
    EXPECT_EQ(controller->bottomOrRightDocumentViewController(), mainPane);
    controller->setDocumentSplitType(2);
    EXPECT_EQ(controller->topOrLeftDocumentViewController(), mainPane);
}

TEST_F(ProjectWindowTest, TheTargetSheetAppliesWholeCountsAsOneUndoStepOrNothing)
{
    openWindow();
    const PLMBinderDocumentPointer scene = item(QStringLiteral("s1"));
    platform::UndoManager* undo = document->undoManager();
    undo->removeAllActions();
    document->setUIElementState_forKey(1, QStringLiteral("previousDocumentTargetType"));

    // An item without a target offers the count type used last; Cancel applies nothing.
    controller->orderFrontTargetPanelForBinderDocument(scene);
    PLMBinderDocumentTargetPanel* panel = controller->itemCommands().targetPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->selectedCountType(), 1);
    panel->targetTextField()->setText(QStringLiteral("500"));
    panel->cancelButton()->click();
    EXPECT_EQ(scene->targetCount(), 0u);
    EXPECT_FALSE(undo->canUndo());
    ASSERT_TRUE(waitUntil([&] { return !controller->itemCommands().targetPanel(); }));

    // A negative count or a word keeps the sheet open on the field.
    controller->orderFrontTargetPanelForBinderDocument(scene);
    panel = controller->itemCommands().targetPanel();
    ASSERT_TRUE(panel);
    for (const char* refused : {"-5", "many", "12.5"}) {
        SCOPED_TRACE(refused);
        panel->targetTextField()->setText(QString::fromLatin1(refused));
        panel->okButton()->click();
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(scene->targetCount(), 0u);
    }
    panel->targetTextField()->setText(QStringLiteral("1200"));
    panel->selectCountType(0);
    panel->minimumTextField()->setText(QStringLiteral("-1"));
    panel->okButton()->click();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->focusWidget(), panel->minimumTextField());

    // 1200 words with a minimum and notifications: one undo step.
    panel->minimumTextField()->setText(QStringLiteral("1000"));
    panel->showNotificationsButton()->setChecked(true);
    panel->okButton()->click();
    EXPECT_EQ(scene->targetCount(), 1200u);
    EXPECT_EQ(scene->targetCountType(), 0);
    EXPECT_EQ(scene->targetMinimum(), 1000u);
    EXPECT_TRUE(scene->usesTargetNotifications());
    EXPECT_TRUE(document->hasChanges());
    EXPECT_EQ(document->UIStateForKey(QStringLiteral("previousDocumentTargetType")), QVariant(qint64(0)));
    EXPECT_EQ(undo->undoActionName(), QStringLiteral("Change Document Target"));
    undo->undo();
    EXPECT_EQ(scene->targetCount(), 0u);
    EXPECT_EQ(scene->targetMinimum(), 0u);
    EXPECT_FALSE(scene->usesTargetNotifications());
    EXPECT_FALSE(undo->canUndo());
    undo->redo();
    EXPECT_EQ(scene->targetCount(), 1200u);
}
