// Every command the project window registers, row by row: exactly one registry among the window's own
// responders holds it (the window controller's), and the menu's validation gives the state the window gave
// before its commands were registered, in two windows: one with the binder focused and a scene selected (shown in
// the main editor and the inspector), one split side by side with the main editor's text focused and both editors
// able to go back.

#include "WindowTestSupport.h"

#include "app/ports/PLMProjectObjectsPort.h"
#include "app/window/PLMQuickReferencePanelList.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/Responder.h"

#include <algorithm>

namespace {

using platform::ControlState;
constexpr ControlState On = ControlState::On;
constexpr ControlState Off = ControlState::Off;

struct Answer {
    bool enabled;
    ControlState state;
    const char* title;
};

struct Row {
    const char* command;
    qint64 tag;
    Answer binderFocused;
    Answer splitWithText;
};

// clang-format off
const Row rows[] {
    {"changeLabel", -2, {true, Off, ""}, {true, Off, ""}},
    {"changeLabel", 0, {true, Off, ""}, {true, Off, ""}},
    {"changeLabel", 1, {true, Off, ""}, {true, Off, ""}},
    {"changeStatus", -2, {true, Off, ""}, {true, Off, ""}},
    {"changeStatus", 0, {true, Off, ""}, {true, Off, ""}},
    {"changeSectionType", -1, {true, Off, ""}, {true, Off, ""}},
    {"changeSectionType", 0, {true, Off, ""}, {true, Off, ""}},
    {"changeCustomListMetaData", 0, {true, Off, ""}, {true, Off, ""}},
    {"selectNextKeyView", 0, {true, Off, ""}, {true, Off, ""}},
    {"selectPreviousKeyView", 0, {true, Off, ""}, {true, Off, ""}},
    {"addBinderOrSearchSelectionToBookmarks", 0, {true, Off, ""}, {true, Off, ""}},
    {"addNewDefaultItem", 0, {true, Off, ""}, {true, Off, ""}},
    {"addNewDefaultItemInBinder", 0, {true, Off, ""}, {true, Off, ""}},
    {"addNewGroupItem", 0, {true, Off, ""}, {true, Off, ""}},
    {"addNewGroupItemInBinder", 0, {true, Off, ""}, {true, Off, ""}},
    {"addNewItemFromExternalTemplate", 0, {false, Off, ""}, {false, Off, ""}},
    {"addNewItemFromExternalTemplateInBinder", 0, {true, Off, ""}, {true, Off, ""}},
    {"addNewItemFromTemplate", 0, {false, Off, ""}, {false, Off, ""}},
    {"addNewItemFromTemplateInBinder", 0, {true, Off, ""}, {true, Off, ""}},
    {"addNewTextItem", 0, {true, Off, ""}, {true, Off, ""}},
    {"addNewTextItemInBinder", 0, {true, Off, ""}, {true, Off, ""}},
    {"addSelectionToBookmarks", 0, {true, Off, ""}, {true, Off, ""}},
    {"addToCollection", 0, {true, Off, ""}, {true, Off, ""}},
    {"addToNewCollection", 0, {true, Off, ""}, {true, Off, ""}},
    {"appendClipboardToDocument", 0, {true, Off, ""}, {true, Off, ""}},
    {"appendClipboardToNotes", 0, {true, Off, ""}, {true, Off, ""}},
    {"appendSynopsesToMainText", 0, {false, Off, "Append Synopsis to Main Text"}, {false, Off, "Append Synopsis to Main Text"}},
    {"autoGenerateSynopsesOfSelectedDocuments", 0, {true, Off, "Set Synopsis from Main Text"}, {true, Off, "Set Synopsis from Main Text"}},
    {"changeBinderSelectionMode", 0, {true, On, ""}, {true, On, ""}},
    {"changeBinderSelectionMode", 1, {false, Off, ""}, {true, Off, ""}},
    {"changeBinderSelectionMode", 3, {false, Off, ""}, {true, Off, ""}},
    {"changeBinderSelectionMode", 5, {true, Off, ""}, {true, Off, ""}},
    {"changeCollectionColor", 0, {false, Off, ""}, {false, Off, ""}},
    {"changeCopyholderPosition", 0, {false, Off, ""}, {false, Off, ""}},
    {"changeCopyholderPosition", 1, {false, Off, ""}, {false, Off, ""}},
    {"changeDefaultChildTemplateForGroup", 0, {false, Off, ""}, {false, Off, ""}},
    {"changeDocumentSplit", 2002, {true, On, ""}, {true, Off, ""}},
    {"changeDocumentSplit", 2003, {true, Off, ""}, {true, Off, ""}},
    {"changeDocumentSplit", 2004, {true, Off, ""}, {true, On, ""}},
    {"changeInspectorViewMode", 0, {true, Off, ""}, {true, Off, ""}},
    {"changeInspectorViewMode", 3, {true, Off, ""}, {true, Off, ""}},
    {"changeMediaOrAliasSourceLocation", 0, {false, Off, "Replace Media File..."}, {false, Off, "Replace Media File..."}},
    {"changeTextMode", 0, {true, Off, ""}, {true, Off, ""}},
    {"clearDocumentSynopses", 0, {true, Off, "Clear Synopsis"}, {true, Off, "Clear Synopsis"}},
    {"clearDocumentTitles", 0, {true, Off, "Clear Title"}, {true, Off, "Clear Title"}},
    {"clearNavigationHistory", 0, {false, Off, ""}, {true, Off, ""}},
    {"closeCurrentCollection", 0, {true, Off, ""}, {true, Off, ""}},
    {"closeDockedQuickReferencePane", 0, {false, Off, ""}, {false, Off, ""}},
    {"closePlumenerProject", 0, {true, Off, ""}, {true, Off, ""}},
    {"closePlumenerProjectAndClearUISettings", 0, {true, Off, ""}, {true, Off, ""}},
    {"closeSupportingDocumentView", 0, {true, Off, ""}, {true, Off, ""}},
    {"collapseAll", 0, {true, Off, ""}, {true, Off, ""}},
    {"collapseToCurrentLevel", 0, {true, Off, ""}, {true, Off, ""}},
    {"compile", 0, {true, Off, ""}, {true, Off, ""}},
    {"convertBetweenGroupAndText", 0, {true, Off, ""}, {true, Off, ""}},
    {"convertBetweenGroupAndText", 3007, {true, Off, "to Folder"}, {true, Off, "to Folder"}},
    {"convertBetweenGroupAndTextInBinder", 0, {true, Off, ""}, {true, Off, ""}},
    {"convertFormatOfSelectedDocuments", 0, {true, Off, ""}, {true, Off, ""}},
    {"convertSearchCollectionToStandardCollection", 0, {false, Off, ""}, {false, Off, ""}},
    {"copy", 0, {true, Off, ""}, {false, Off, ""}},
    {"copyAsPlumenerLinksToC", 0, {true, Off, ""}, {false, Off, ""}},
    {"copyAsStructuredPlumenerLinksList", 0, {true, Off, ""}, {false, Off, ""}},
    {"copyBinderDocumentsTo", 0, {false, Off, ""}, {false, Off, ""}},
    {"copyBinderDocumentsToBinderAction", 0, {true, Off, ""}, {true, Off, ""}},
    {"copyBinderDocumentsToProject", 0, {false, Off, ""}, {false, Off, ""}},
    {"copyBinderDocumentsToProjectBinderAction", 0, {true, Off, ""}, {true, Off, ""}},
    {"copyDocumentLink", 0, {true, Off, ""}, {false, Off, ""}},
    {"copyDocumentLinkFromBinder", 0, {true, Off, ""}, {false, Off, ""}},
    {"copyDocumentsWithUniqueMainTextToNewFolder", 0, {true, Off, ""}, {true, Off, ""}},
    {"copyTextOfSelectedDocuments", 0, {true, Off, ""}, {false, Off, ""}},
    {"copyTitledDocumentsAsPlumenerLinksToC", 0, {true, Off, ""}, {false, Off, ""}},
    {"copyTitledDocumentsAsStructuredPlumenerLinksList", 0, {true, Off, ""}, {false, Off, ""}},
    {"createClippingFromClipboard", 0, {true, Off, ""}, {true, Off, ""}},
    {"createPlumenerLink", 0, {false, Off, ""}, {true, Off, ""}},
    {"delete", 0, {false, Off, ""}, {false, Off, ""}},
    {"deleteCurrentCollection", 0, {false, Off, ""}, {false, Off, ""}},
    {"deleteSelectedItems", 0, {true, Off, ""}, {false, Off, ""}},
    {"deleteSelectedItemsInBinder", 0, {true, Off, ""}, {true, Off, ""}},
    {"duplicateSelectedItems", 0, {true, Off, ""}, {false, Off, ""}},
    {"duplicateSelectedItemsInBinder", 0, {true, Off, ""}, {false, Off, ""}},
    {"educateQuotesInSelectedRanges", 0, {true, Off, ""}, {false, Off, ""}},
    {"emptyTrash", 0, {false, Off, ""}, {false, Off, ""}},
    {"endDuplicateDocsSheet", 0, {true, Off, ""}, {true, Off, ""}},
    {"expandAll", 0, {true, Off, ""}, {true, Off, ""}},
    {"goToAndRevealBinderDocument", 0, {true, Off, ""}, {true, Off, ""}},
    {"goToBinderDocument", 0, {true, Off, ""}, {true, Off, ""}},
    {"goToBinderDocumentInCurrentPath", 0, {true, Off, ""}, {true, Off, ""}},
    {"goToCollection", 0, {true, Off, ""}, {true, Off, ""}},
    {"goToNextBinderDocument", 0, {true, Off, ""}, {true, Off, ""}},
    {"goToPreviousBinderDocument", 0, {true, Off, ""}, {true, Off, ""}},
    {"goToRandomBinderDocument", 0, {true, Off, ""}, {true, Off, ""}},
    {"goToSelectedDocuments", 0, {true, Off, ""}, {false, Off, ""}},
    {"group", 0, {true, Off, ""}, {false, Off, ""}},
    {"groupInBinder", 0, {true, Off, ""}, {true, Off, ""}},
    {"hiddenRevealInFinderAction", 0, {true, Off, ""}, {true, Off, ""}},
    {"importWebFilesInBinder", 0, {true, Off, ""}, {true, Off, ""}},
    {"insertNewCollection", 0, {true, Off, ""}, {true, Off, ""}},
    {"loadBuiltInLayout", 0, {true, Off, ""}, {true, Off, ""}},
    {"loadExportableDescendantsOfGroup", 0, {true, Off, ""}, {false, Off, ""}},
    {"loadSelectedLayout", 0, {false, Off, ""}, {false, Off, ""}},
    {"moveBinderDocumentsDown", 0, {true, Off, ""}, {false, Off, ""}},
    {"moveBinderDocumentsFromSegmentedControl", 0, {true, Off, ""}, {false, Off, ""}},
    {"moveBinderDocumentsLeft", 0, {true, Off, ""}, {false, Off, ""}},
    {"moveBinderDocumentsRight", 0, {false, Off, ""}, {false, Off, ""}},
    {"moveBinderDocumentsTo", 0, {true, Off, ""}, {true, Off, ""}},
    {"moveBinderDocumentsToBinderAction", 0, {true, Off, ""}, {true, Off, ""}},
    {"moveBinderDocumentsUp", 0, {false, Off, ""}, {false, Off, ""}},
    {"moveSelectedItemsDown", 0, {true, Off, ""}, {false, Off, ""}},
    {"moveSelectedItemsLeft", 0, {true, Off, ""}, {false, Off, ""}},
    {"moveSelectedItemsRight", 0, {false, Off, ""}, {false, Off, ""}},
    {"moveSelectedItemsUp", 0, {false, Off, ""}, {false, Off, ""}},
    {"moveSelectionFromToolbarSegment", 0, {true, Off, ""}, {true, Off, ""}},
    {"navigateBack", 0, {false, Off, ""}, {true, Off, ""}},
    {"navigateForward", 0, {false, Off, ""}, {false, Off, ""}},
    {"navigateOtherDocumentBack", 0, {false, Off, ""}, {true, Off, ""}},
    {"navigateOtherDocumentForward", 0, {false, Off, ""}, {false, Off, ""}},
    {"navigateToNextView", 0, {true, Off, "Next View: Editor"}, {true, Off, "Next View: Right Editor"}},
    {"navigateToView", 0, {true, Off, ""}, {true, Off, ""}},
    {"navigateToView", 2, {false, Off, ""}, {true, Off, ""}},
    {"navigateToView", 3, {true, Off, ""}, {true, Off, ""}},
    {"navigateToView", 4, {false, Off, ""}, {false, Off, ""}},
    {"nextCollection", 0, {true, Off, ""}, {true, Off, ""}},
    {"nextContainer", 0, {true, Off, ""}, {false, Off, ""}},
    {"nextSnapshotChange", 0, {false, Off, ""}, {false, Off, ""}},
    {"openAsQuickReference", 0, {true, Off, ""}, {true, Off, ""}},
    {"openAsQuickReferenceInBinder", 0, {true, Off, ""}, {true, Off, ""}},
    {"openInCopyholder", 0, {true, Off, ""}, {true, Off, ""}},
    {"openInCopyholderInBinder", 0, {true, Off, ""}, {true, Off, ""}},
    {"openInEditor", 0, {true, Off, ""}, {false, Off, ""}},
    {"openInExternalEditor", 0, {false, Off, ""}, {false, Off, ""}},
    {"openInOtherEditor", 0, {true, Off, ""}, {false, Off, ""}},
    {"openInQuickLook", 0, {false, Off, ""}, {false, Off, ""}},
    {"openInUnaffectedEditor", 0, {true, Off, ""}, {false, Off, ""}},
    {"openURLInBrowser", 0, {false, Off, ""}, {false, Off, ""}},
    {"orderFrontManageLayoutsPanel", 0, {true, Off, ""}, {true, Off, ""}},
    {"orderFrontSynopsisFinder", 0, {false, Off, ""}, {false, Off, ""}},
    {"otherEditorGoToNextPage", 0, {false, Off, ""}, {false, Off, ""}},
    {"otherEditorGoToPreviousPage", 0, {false, Off, ""}, {false, Off, ""}},
    {"performZoom", 0, {true, Off, ""}, {true, Off, ""}},
    {"playOrPauseMedia", 0, {false, Off, ""}, {false, Off, ""}},
    {"previousCollection", 0, {true, Off, ""}, {true, Off, ""}},
    {"previousContainer", 0, {true, Off, ""}, {false, Off, ""}},
    {"previousSnapshotChange", 0, {false, Off, ""}, {false, Off, ""}},
    {"removeBinderOrSearchSelectionFromBookmarks", 0, {false, Off, ""}, {false, Off, ""}},
    {"removeSelectedDocumentsFromCollection", 0, {false, Off, ""}, {false, Off, ""}},
    {"removeSelectionFromBookmarks", 0, {false, Off, ""}, {false, Off, ""}},
    {"renameSelectedItem", 0, {true, Off, ""}, {true, Off, ""}},
    {"revealDraftFolder", 0, {true, Off, ""}, {true, Off, ""}},
    {"revealInBinder", 0, {true, Off, ""}, {true, Off, ""}},
    {"revealSearchOrCollectionSelectionInBinder", 0, {false, Off, ""}, {false, Off, ""}},
    {"runToolbarCustomizationPalette", 0, {true, Off, ""}, {true, Off, ""}},
    {"scrollOtherEditorPageDown", 0, {false, Off, ""}, {false, Off, ""}},
    {"scrollOtherEditorPageUp", 0, {false, Off, ""}, {false, Off, ""}},
    {"searchUsingToolbarNavigationView", 0, {true, Off, ""}, {true, Off, ""}},
    {"selectCurrent", 0, {false, Off, ""}, {false, Off, ""}},
    {"selectExportableSubdocuments", 0, {true, Off, ""}, {false, Off, ""}},
    {"selectSubgroups", 0, {true, Off, ""}, {true, Off, ""}},
    {"showCollection", 0, {true, Off, ""}, {true, Off, ""}},
    {"showCollectionOrHoistedContents", 0, {true, Off, ""}, {true, Off, ""}},
    {"showCurrentDocumentsInContext", 0, {false, Off, ""}, {true, Off, ""}},
    {"showDescendantsOnCorkboard", 0, {false, Off, ""}, {false, Off, ""}},
    {"showProjectSearch", 0, {true, Off, ""}, {true, Off, ""}},
    {"shuffleChildren", 0, {false, Off, ""}, {false, Off, ""}},
    {"shuffleCurrentCollection", 0, {false, Off, ""}, {false, Off, ""}},
    {"simpleDuplicateSelectedItems", 0, {true, Off, ""}, {false, Off, ""}},
    {"sortChildrenAscending", 0, {false, Off, ""}, {false, Off, ""}},
    {"sortChildrenDescending", 0, {false, Off, ""}, {false, Off, ""}},
    {"sortCollectionByBinderOrder", 0, {false, Off, ""}, {false, Off, ""}},
    {"sortCurrentCollectionAscending", 0, {false, Off, ""}, {false, Off, ""}},
    {"sortCurrentCollectionDescending", 0, {false, Off, ""}, {false, Off, ""}},
    {"sortCurrentCollectionIntoBinderOrder", 0, {false, Off, ""}, {false, Off, ""}},
    {"sortSelectedItems", 0, {false, Off, ""}, {false, Off, ""}},
    {"stepMediaBackward", 0, {false, Off, ""}, {false, Off, ""}},
    {"stepMediaForward", 0, {false, Off, ""}, {false, Off, ""}},
    {"stopModalCopy", 0, {true, Off, ""}, {true, Off, ""}},
    {"straightenQuotesInSelectedRanges", 0, {true, Off, ""}, {false, Off, ""}},
    {"switchDocumentsInSplit", 0, {false, Off, ""}, {true, Off, ""}},
    {"toggleBacktrack", 0, {false, Off, ""}, {false, Off, ""}},
    {"toggleBinder", 0, {true, Off, "Hide Binder"}, {true, Off, "Hide Binder"}},
    {"toggleBinderSelectionModeLoadsNonGroupsInOtherEditor", 0, {false, Off, "Open Non-Group Items in Other"}, {false, Off, "Open Non-Group Items in Other"}},
    {"toggleCollections", 0, {true, Off, "Show Collections"}, {true, Off, "Show Collections"}},
    {"toggleFullScreen", 0, {true, Off, "Enter Full Screen"}, {true, Off, "Enter Full Screen"}},
    {"toggleHoistBinder", 0, {false, Off, "Hoist Binder"}, {false, Off, "Hoist Binder"}},
    {"toggleInspector", 0, {true, Off, "Hide Inspector"}, {true, Off, "Hide Inspector"}},
    {"toggleProjectSearch", 0, {true, Off, ""}, {true, Off, ""}},
    {"toggleSelectedDocumentsAsBinderSeparators", 0, {true, Off, "Show as Binder Separator"}, {false, Off, "Show as Binder Separator"}},
    {"toggleToolbarShown", 0, {true, Off, "Hide Toolbar"}, {true, Off, "Hide Toolbar"}},
    {"ungroup", 0, {false, Off, ""}, {false, Off, ""}},
    {"ungroupInBinder", 0, {true, Off, ""}, {true, Off, ""}},
    {"updatePlumenerLinksToUseTargetTitles", 0, {false, Off, ""}, {true, Off, ""}},
    {"zoomToFitScreen", 0, {true, Off, ""}, {true, Off, ""}},
};
// clang-format on

} // namespace

class WindowCommandTableTest : public ProjectWindowTest {
protected:
    // The widget takes the focus once the window's own deferred focus changes have run.
    void focus(QWidget* widget)
    {
        ASSERT_TRUE(waitUntil([&] {
            widget->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            return controller->window()->focusWidget() == widget;
        }));
    }

    // The registries of the window's own responders (the window and what is attached to it, up to the project)
    // that hold the command; the focused views' own commands are theirs.
    int registrationsInWindow(const QString& command) const
    {
        int count = 0;
        for (const platform::Responder* responder : platform::ResponderChain::chainFrom(controller->window())) {
            if (responder == controller->document())
                break;
            count += responder->commands().contains(command) ? 1 : 0;
        }
        return count;
    }

    void checkRows(Answer Row::*expected, const char* context)
    {
        for (const Row& row : rows) {
            const QString command = QString::fromLatin1(row.command);
            SCOPED_TRACE(QStringLiteral("%1 (tag %2) with %3")
                             .arg(command)
                             .arg(row.tag)
                             .arg(QLatin1String(context))
                             .toStdString());
            EXPECT_TRUE(controller->commands().contains(command));
            EXPECT_EQ(registrationsInWindow(command), 1);
            platform::MenuItemState item;
            item.tag = row.tag;
            const Answer& answer = row.*expected;
            EXPECT_EQ(platform::ResponderChain::validate(command, controller, item), answer.enabled);
            EXPECT_EQ(item.state, answer.state);
            EXPECT_EQ(item.title, QString::fromUtf8(answer.title));
            // The registry's own answer is the menu's.
            platform::MenuItemState registered;
            registered.tag = row.tag;
            EXPECT_EQ(controller->commands().validate(command, registered), std::optional<bool>(answer.enabled));
        }
    }
};

TEST_F(WindowCommandTableTest, EachCommandHasOneHandlerAndItsStateInTheWindow)
{
    openWindow();
    focus(&binder());
    selectInBinder({QStringLiteral("s1")});
    // The binder hands its selection to the main editor a moment later, and the inspector follows the editor: the
    // rows are those of both showing the scene (on a busy machine the load would otherwise land among the steps
    // below).
    PLMDocumentViewController& pane = *controller->mainDocumentViewController();
    ASSERT_TRUE(waitUntil([&] {
        return pane.binderDocumentUUIDs() == QStringList {uuids.value(QStringLiteral("s1"))}
        && controller->inspector()->binderDocument() == item(QStringLiteral("s1"));
    }));
    checkRows(&Row::binderFocused, "the binder focused");

    // Split side by side; each editor has been somewhere before, the main editor's text has the focus. What the
    // main editor showed as the window opened (the binder's first row, selected as the binder took the keyboard)
    // is left out of its history: it has been at the scene only.
    controller->mainDocumentViewController()->clearNavigationHistory();
    controller->changeDocumentSplit(2004);
    QApplication::processEvents();
    PLMDocumentViewController* other = controller->supportingDocumentViewController();
    other->setBinderDocuments({item(QStringLiteral("s2"))});
    other->setBinderDocuments({item(QStringLiteral("s3"))});
    pane.setBinderDocuments({item(QStringLiteral("s4"))});
    pane.setEditorViewMode(0);
    ASSERT_TRUE(waitUntil([&] { return pane.firstTextView() && pane.firstTextView()->isVisible(); }));
    focus(pane.firstTextView());
    checkRows(&Row::splitWithText, "the editors split and the text focused");

    // Back in the other editor goes there.
    ASSERT_TRUE(platform::ResponderChain::sendAction(QStringLiteral("navigateOtherDocumentBack"), controller));
    EXPECT_EQ(other->binderDocumentUUIDs(), QStringList {uuids.value(QStringLiteral("s2"))});
    EXPECT_EQ(pane.binderDocumentUUIDs(), QStringList {uuids.value(QStringLiteral("s4"))});
}

// The quick reference panels' commands belong to the project: its window part registers them, and the project
// runs them.
TEST_F(WindowCommandTableTest, TheQuickReferencePanelsCommandsAreTheProjectsWindowPart)
{
    openWindow();
    platform::Responder* project = controller->document();
    for (const char* command : {"openBinderDocumentAsQuickReference", "reopenExternalBookmarkAsQuickReference",
             "closeAllQuickReferencePanels", "toggleFloatQuickReferencePanels"}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(controller->commands().contains(QString::fromLatin1(command)));
        EXPECT_TRUE(project->answersCommand(QString::fromLatin1(command)));
    }
    const QString floats = QStringLiteral("toggleFloatQuickReferencePanels");
    const auto checkMark = [&] {
        platform::MenuItemState item;
        EXPECT_TRUE(platform::ResponderChain::validate(floats, project, item));
        return item.state;
    };
    PLMQuickReferencePanelList& panels = PLMProjectObjectsPort::of(*document).quickReferencePanelList();
    const bool floated = panels.shouldFloatQuickReferencePanels();
    EXPECT_EQ(checkMark(), floated ? On : Off);
    ASSERT_TRUE(platform::ResponderChain::sendAction(floats, project));
    EXPECT_EQ(panels.shouldFloatQuickReferencePanels(), !floated);
    EXPECT_EQ(checkMark(), floated ? Off : On);
    ASSERT_TRUE(platform::ResponderChain::sendAction(floats, project));
}
