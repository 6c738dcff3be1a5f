#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class PLMDocumentViewController;
class PLMEditorPanePort;
class PLMEditorPaneWindowPort;
class PLMInspectorPort;
class PLMMainSplitController;
class PLMOutsideApplications;
class PLMProjectPort;
class PLMQuickReferencePanels;
class PLMSnapshotChangeNavigation;
class PLMWindowOwners;
class PLMWindowPort;
class QAbstractButton;
class QDialog;
class QLineEdit;
class QObject;
class QUrl;

class QWidget;
namespace platform {
class CommandRegistry;
struct Event;
struct MenuItemState;
struct Notification;
class SegmentedControl;
class TextView;
} // namespace platform

// Preferences read by the project window.
inline const QString PLMSelectionAffectsOtherEditorWhenLockedInPlace
    = QStringLiteral("PLMSelectionAffectsOtherEditorWhenLockedInPlace");

// The project window's split and its editors: the main and the supporting editor, which of them has the focus,
// the split controller that arranges them with the sidebar and the inspector, the split buttons of the editors'
// header bars, the editor the inspector is locked to, and how the sidebar's selection drives the editors (the
// binder selection mode). It opens items in the editors, in docked copyholders, in quick reference and in
// outside programs, moves the keyboard focus between the window's views, and carries out the text, view-mode
// and window commands that go to the focused editor.
//
// The window controller makes it first of the window's owners as it is made and forwards the window's operations
// of these parts to it. It reaches the window through the window's ports and the hooks it is given, and the
// owners made after it through the window's owners (PLMWindowOwners). Main thread only.
class PLM_EXPORT PLMWindowEditors {
public:
    // What only the window answers.
    struct Hooks {
        std::function<bool()> isWindowLoaded;
        std::function<bool()> windowIsKey;
        std::function<QWidget*()> firstResponder;
        std::function<void()> endEditing;
        // The inspector (null before the window loads) and its view.
        std::function<PLMInspectorPort*()> inspector;
        std::function<QWidget*()> inspectorView;
        // The focused list's selection, or the focused editor's item (and its copyholder's when asked).
        std::function<PLMBinderDocumentList(bool includeCopyholder)> selectionIncludingCurrentEditorDocument;
    };

    // Made first of the window's owners: it reaches the others (the sidebars' inspector, the item commands' alias
    // sources, the toolbar and the format bar) through the window's owners.
    PLMWindowEditors(PLMWindowPort& window, PLMEditorPaneWindowPort& panes, const PLMWindowOwners& owners, Hooks hooks);
    ~PLMWindowEditors();
    PLMWindowEditors(const PLMWindowEditors&) = delete;
    PLMWindowEditors& operator=(const PLMWindowEditors&) = delete;

    // --- The editors and the split ---------------------------------------------------------------------------

    PLMDocumentViewController* mainEditor() const { return m_mainEditor.get(); }
    PLMDocumentViewController* supportingEditor() const { return m_supportingEditor.get(); }
    PLMDocumentViewController* currentEditor() const { return m_currentEditor; }
    PLMMainSplitController* splitController() const { return m_splitController.get(); }
    // The two editors as the window makes them, with their autosave names, view names and header split buttons.
    void setEditors(
        std::unique_ptr<PLMDocumentViewController> main, std::unique_ptr<PLMDocumentViewController> supporting);
    void setSplitController(std::unique_ptr<PLMMainSplitController> splitController);
    // The split buttons after the split controller has restored the split; the orientation they open is the
    // split in force, else the one last used.
    void restoreSplitButtons(const QVariant& lastSplitType);
    // The binder selection mode and its flag as the project stored them.
    void restoreBinderSelectionMode();
    // As the window goes: the panes are told, and the focused editor is none.
    void tellEditorsWindowGoesAway();

    double currentEditorWidth() const;
    void setCurrentDocumentViewController(PLMDocumentViewController* editor);
    PLMDocumentViewController* unfocussedDocumentViewController() const;
    PLMDocumentViewController* splitDocumentViewControllerFor(const PLMDocumentViewController* editor) const;
    PLMDocumentViewController* topOrLeftDocumentViewController() const;
    PLMDocumentViewController* bottomOrRightDocumentViewController() const;
    PLMDocumentViewController* paneContaining(const QWidget* widget) const;
    // Registers the commands of the split and the binder selection mode, whose work is done here, in the
    // window's registry.
    void registerCommands(platform::CommandRegistry& commands);
    // The text, view-mode and window commands, passed on to the focused editor, its text view or the project.
    void registerRoutedCommands(platform::CommandRegistry& commands);
    QString nameOfCurrentEditor() const;
    QString nameOfOtherEditor() const;

    quint64 documentSplitType() const;
    void setDocumentSplitType(quint64 type);
    bool docSplitButtonPerformsHorizontalSplit() const { return m_docSplitButtonPerformsHorizontalSplit; }
    void switchDocumentViewControllers();
    QAbstractButton* toggleSplitTypeButton1() const { return m_splitButton1; }
    QAbstractButton* toggleSplitTypeButton2() const { return m_splitButton2; }
    // The split buttons take the icon theme's images again.
    void splitButtonIconThemeDidChange();
    void toggleDocumentViewSplitType(QAbstractButton* sender);
    void changeDocumentSplit(qint64 tag);
    void closeSupportingDocumentView();
    void modifierFlagsDidChange();
    QWidget* mainEditorView();
    QWidget* supportingEditorView();
    void mainSplitControllerDidChangeSplitType();
    bool editorHasSideBySideCopyholder() const;
    bool isBinderVisible() const;
    bool isInspectorVisible() const;
    // The focus goes back to the view that had it when it still shows in the window, else to the main editor.
    void giveFocusBackTo(QWidget* focus);
    static QString supportingDocumentViewIsCurrentAutosaveName();
    static QString inspectorLockedDocumentAutosaveName();

    // --- The inspector lock ------------------------------------------------------------------------------------

    PLMDocumentViewController* lockedInspectorEditor() const { return m_lockedInspectorEditor; }
    void setLockedInspectorDocumentViewController(PLMDocumentViewController* editor);
    void lockInspectorToDocumentViewController(PLMEditorPanePort* editor);
    void unlockInspector();
    bool isInspectorLocked() const;
    void inspectorDidChangeLockedState(const platform::Notification& notification);
    void documentViewDidChangeInspectedBinderDocument(const platform::Notification& notification);
    // The editor the inspector follows: the locked one, else the focused one.
    PLMDocumentViewController* inspectedDocumentViewController() const;
    void restoreInspectorLock();

    // --- The keyboard focus ------------------------------------------------------------------------------------

    void focusDidChange(QWidget* old, QWidget* now);
    // The view that had the keyboard when the project was last left takes it again: the sidebar's list, else
    // the editor that was focused (the main editor when none was).
    void restoreKeyboardFocus();

    // --- The binder selection mode -------------------------------------------------------------------------------

    // 0 the focused editor, 1 top or left, 2 bottom or right, 3 the other editor, 4 both, 5 none.
    quint64 binderSelectionMode() const { return m_binderSelectionMode; }
    void setBinderSelectionMode(quint64 mode);
    bool binderSelectionModeLoadsNonGroupsInOtherEditor() const { return m_loadsNonGroupsInOtherEditor; }
    void setBinderSelectionModeLoadsNonGroupsInOtherEditor(bool flag);
    QList<PLMDocumentViewController*> documentViewControllersAffectedByBinderIgnoringAffectsNone(
        bool ignoreAffectsNone) const;
    // The binder's selected items (none while the binder is hidden).
    PLMBinderDocumentList binderSelection() const;
    // Sidebar lists' selection changes (registered for every outline and table view): the editors the sidebar
    // drives load the selection 0.1 s after it settles.
    void binderSelectionDidChange(const platform::Notification& notification);
    void searchTableOrCollectionSelectionDidChange(const platform::Notification& notification);
    // Loads the sidebar's selection into the editors it drives; the event is the one of the change.
    void setBinderDocumentsUsingBinderSelectionWithCurrentEvent(const platform::Event& event);
    // A selection load not yet run is dropped (the window closes).
    void cancelPendingSelectionLoad();
    void updateNavigableEditorIndicators();
    void saveBinderSelection();
    bool isRestoringSavedSelection() const { return m_restoringSavedSelection; }
    void setRestoringSavedSelection(bool restoring) { m_restoringSavedSelection = restoring; }
    void setDisableOptionClickSelectionAction(bool disable) { m_disableOptionClickSelectionAction = disable; }
    bool selectionAffectsEditorEvenWhenWindowNotKey() const { return m_selectionAffectsEditorEvenWhenWindowNotKey; }
    void setSelectionAffectsEditorEvenWhenWindowNotKey(bool affects)
    {
        m_selectionAffectsEditorEvenWhenWindowNotKey = affects;
    }
    void setNavigatingFromSearchField(bool navigating) { m_navigatingFromSearchField = navigating; }
    // The sidebar's list the window shows (binder, search results or collection), and whether one of them has
    // the keyboard.
    QWidget* currentBrowserView() const;
    bool sourceListHasFirstResponder() const;

    // --- Opening items in editors, copyholders and quick reference ----------------------------------------------

    // The pane a command's sender belongs to (a go-to menu's owner, or the editor it names), else the focused.
    PLMDocumentViewController* docViewControllerForSender(const QObject* sender) const;
    // With Option the item opens in quick reference (roots excepted), with Command in the other editor; the
    // flags are those of the event that sent the command unless given.
    void goToBinderDocumentWithSender_andRevealInBinder(QObject* sender, bool reveal);
    void goToBinderDocumentWithSender_andRevealInBinder_modifierFlags(QObject* sender, bool reveal, quint64 flags);
    void goToBinderDocumentInCurrentPath(QObject* sender);
    void goToRandomBinderDocument(QObject* sender);
    void goToCollection(QObject* sender);
    // The items the open commands take: the sidebar's selection while a sidebar list has the focus, else
    // the focused editor's selected cards or rows.
    PLMBinderDocumentList binderDocumentsToOpen() const;
    bool sidebarListHasFocus() const;
    // Opens the items in the editor other than the given one, splitting the window first when needed.
    bool openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary_fromSearchTable(
        const PLMBinderDocumentList& items, PLMDocumentViewController* editor, bool unlock, bool fromSearchTable);
    bool openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary(
        const PLMBinderDocumentList& items, PLMDocumentViewController* editor, bool unlock)
    {
        return openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary_fromSearchTable(
            items, editor, unlock, false);
    }
    bool openBinderDocuments_inOtherDocumentViewControllerThan(
        const PLMBinderDocumentList& items, PLMEditorPanePort* pane);
    bool loadSnapshot_inOtherDocumentViewControllerThan(
        const QVariantMap& description, PLMDocumentViewController* editor);
    void openInEditor();
    void openInOtherEditor();
    void openInUnaffectedEditor();
    // The item and all its descendants as index cards (in the other editor with tag 1).
    void showDescendantsOnCorkboard(QObject* sender);
    bool canShowCurrentDocumentsInContext() const;
    void showCurrentDocumentsInContext();
    bool canGoToSelectedDocuments() const;
    void goToSelectedDocuments();
    void openAsQuickReference();
    void openInCopyholder();
    // The focused editor's docked copyholder moves to the place in the sender's tag (0 top, 1 bottom, 2 left,
    // 3 right), or closes; the other editor's when only it has one.
    void changeCopyholderPosition(QObject* sender);
    void closeDockedQuickReferencePane(QObject* sender);
    // The pane those two commands act on, null when neither editor has a copyholder to act on.
    PLMDocumentViewController* copyholderCommandPane() const;
    // Whether the copyholder of that pane may take the place: any without a split, only top or bottom beside
    // a side-by-side split, only left or right with one editor above the other.
    bool copyholderPositionSuitsSplit(qint64 position) const;
    // Quick reference panels for the items (roots left out).
    void showQuickReferencePanelsForBinderDocuments(const PLMBinderDocumentList& items);
    void showQuickReferenceForBinderDocument_modifierFlags(const PLMBinderDocumentPointer& item, quint64 modifierFlags);
    // The project's quick reference panels; a window without a project keeps a list of its own, and tests
    // hand in a recording one.
    PLMQuickReferencePanels* quickReferencePanels();
    void setQuickReferencePanels(std::unique_ptr<PLMQuickReferencePanels> panels);

    // --- Opening items in outside programs -------------------------------------------------------------------

    // Exactly one item with a file extension, an image, PDF, audio or video, web archive or other file.
    bool canOpenBinderDocumentsInExternalEditor(const PLMBinderDocumentList& items) const;
    bool openBinderDocumentsInExternalEditor_appPath(
        const PLMBinderDocumentList& items, const QString& applicationPath);
    bool canChooseExternalEditor() const;
    void chooseExternalEditorForBinderDocument(const PLMBinderDocumentPointer& item);
    void showQuickLookPanelWithURL_title(const QUrl& url, const QString& title);
    // The focused list's selection (or the focused editor's item) in its program; previewing one other file.
    void openInExternalEditor();
    void openInQuickLook();
    PLMOutsideApplications* outsideApplications();
    void setOutsideApplications(std::unique_ptr<PLMOutsideApplications> applications);
    // The web address a web page was imported from (the sidebar's one selected item) in the browser; only
    // http and https addresses.
    void openURLInBrowser();
    bool canOpenURLInBrowser() const;

    // --- Moving between editors and views ------------------------------------------------------------------------

    // "Search List", "Collection List" or "Binder".
    QString nameOfCurrentBrowser() const;
    bool browserHasFirstResponder() const;
    bool canNavigateToBinderAllowingSlideOut(bool allowSlideOut) const;
    bool canNavigateToInspectorAllowingSlideOut(bool allowSlideOut) const;
    // The focus goes to a view by tag: 0 the sidebar, 1 the main editor, 2 the supporting editor, 3 the focused
    // editor's header title, 4 a docked copyholder.
    void navigateToView(qint64 tag);
    // The focus goes round the sidebar and the editors in their order on screen.
    void navigateToNextView();
    QString nameOfNextNavigableView() const;
    // The Next View item's title beside the items that name each view: "Next View: " and the view's name.
    QString nextViewMenuItemTitle() const;
    // Shows the inspector pane the sender's tag names; choosing the pane shown, or any while the inspector has
    // the focus, moves the focus into it.
    void changeInspectorViewMode(QObject* sender);
    bool canScrollOtherEditor() const;
    void scrollOtherEditorPage(bool up);
    // The other editor of a split shows a PDF or the text as pages: its page before or after.
    bool canNavigateOtherEditorPages() const;
    void otherEditorGoToPage(bool next);
    // The text view showing a compared snapshot that the change commands step through, null when none.
    platform::TextView* snapshotComparisonTextView() const;
    bool canNavigateSnapshotChanges() const;
    void navigateSnapshotChanges(bool forward);
    PLMSnapshotChangeNavigation* snapshotChangeNavigation() const { return m_snapshotChangeNavigation.get(); }
    // A null navigation leaves the one in place.
    void setSnapshotChangeNavigation(std::unique_ptr<PLMSnapshotChangeNavigation> navigation);

    // --- Text, view-mode and window commands ---------------------------------------------------------------------

    // The rich text view text commands go to: the focused text view when it is rich text with a ruler, else
    // the focused editor's first text view while it shows a text; null when neither.
    platform::TextView* richTextViewResponder() const;
    // Runs one of the commands registered here (they reach the focused editor, its text, the project or the
    // window).
    void performRoutedCommand(const platform::CommandId& action, QObject* sender);
    void toggleHighlightTextSelection();
    // The format bar's highlight colour (yellow until the format bar tells its own).
    QColor currentHighlightColor() const;
    void setCurrentHighlightColorProvider(std::function<QColor()> provider);
    // The toolbar's view-mode control after a click (any other sender does nothing), and the View menu's
    // mode items (tags 101 Plumenings, 102 corkboard, 103 outliner): choosing the mode in force turns it off.
    void changeViewOrGroupMode(QObject* sender);
    void changeViewOrGroupModeFromMenu(QObject* sender);
    static unsigned viewModeForMenuTag(unsigned contentType, qint64 tag, unsigned currentMode);
    // The segments on (0 text, 1 corkboard, 2 outliner) after the clicked one switched the others off.
    static unsigned viewModeForSegments(unsigned contentType, bool text, bool corkboard, bool outliner);
    // The sheet that asks how many index cards go across the focused editor's corkboard; its buttons end
    // it with their tag (1 applies a number from 1 to 100).
    void showCustomCardsAcrossSheet();
    void endCustomCardsAcrossSheet(QObject* sender);
    QDialog* customCardsAcrossSheet() const { return m_customCardsAcrossSheet; }
    QLineEdit* customCardsAcrossTextField() const { return m_customCardsAcrossTextField; }
    // The corkboard's cards across (the sender's tag; -1 as many as fit) and keyword colours.
    void changeNumberOfIndexCardsAcross(QObject* sender);
    void changeNumberOfIndexCardKeywordColors(QObject* sender);
    // The window floats above other windows, or no longer.
    void floatWindow();
    bool isWindowFloating() const;
    // Speaking starts in the focused view, or stops while it speaks; a view that cannot speak beeps.
    void toggleSpeaking();
    void toggleLockInspector();
    // The binder drives the focused editor again, both editors and the inspector are unlocked and no
    // editor's selection affects another.
    void clearAllNavigationOptions();
    bool currentOutlinerShowsSynopsesWithTitles() const;
    bool currentOutlinerHidesIcons() const;
    bool currentOutlinerShowsNumbersWithTitles() const;
    bool currentOutlinerShowsKeywordsAsColorChips() const;

private:
    // The window as its ports and hooks give it.
    bool isWindowLoaded() const { return m_hooks.isWindowLoaded(); }
    QWidget* firstResponder() const { return m_hooks.firstResponder(); }
    bool showsFormatBar() const;
    void toggleFormatBar();
    QWidget* window() const;
    PLMProjectPort* mainDocument() const;
    void endEditing() { m_hooks.endEditing(); }
    PLMInspectorPort* inspector() const { return m_hooks.inspector(); }
    QWidget* inspectorView() const { return m_hooks.inspectorView(); }
    PLMBinderDocumentList binderOrSearchSelection() const;
    PLMBinderDocumentList currentSelection() const;
    PLMBinderDocumentList currentSelectionIncludingCurrentEditorDocumentAndCopyholder(bool includeCopyholder) const
    {
        return m_hooks.selectionIncludingCurrentEditorDocument(includeCopyholder);
    }
    bool isSearchActive() const;
    bool isShowingSearchOrCollection() const;
    void revealBinderDocumentsInBinder(const PLMBinderDocumentList& items);
    QList<PLMDocumentViewController*> documentViewControllersAffectedByBinder() const
    {
        return documentViewControllersAffectedByBinderIgnoringAffectsNone(false);
    }

    void setEditorAutosaveNames();
    void makeSplitButtons();
    void closeSplitKeeping(PLMDocumentViewController* kept);
    void openSplitWithType(quint64 type);
    void storeLastDocumentSplitType();
    void setSplitButtonsOn(bool on);
    void setSplitButtonImages(const QString& letterPart);
    void showInspectedItemOf(PLMDocumentViewController* editor);
    void storeInspectorLock();
    void focusView(QWidget* view);

    PLMWindowPort& m_window;
    PLMEditorPaneWindowPort& m_panes;
    const PLMWindowOwners& m_owners;
    Hooks m_hooks;

    std::unique_ptr<PLMDocumentViewController> m_mainEditor;
    std::unique_ptr<PLMDocumentViewController> m_supportingEditor;
    PLMDocumentViewController* m_currentEditor = nullptr;
    // After the editors, so that it goes before them: their copyholders must not ask about it as they leave.
    std::unique_ptr<PLMMainSplitController> m_splitController;
    QPointer<QAbstractButton> m_splitButton1;
    QPointer<QAbstractButton> m_splitButton2;
    bool m_docSplitButtonPerformsHorizontalSplit = false;
    // The window's registry the commands done here were registered in.
    platform::CommandRegistry* m_registeredCommands = nullptr;
    PLMDocumentViewController* m_lockedInspectorEditor = nullptr;
    // While the window puts back the stored lock, the lock's handler leaves the stored value alone.
    bool m_restoringInspectorLock = false;
    quint64 m_binderSelectionMode = 0;
    bool m_loadsNonGroupsInOtherEditor = false;
    std::unique_ptr<PLMQuickReferencePanels> m_quickReferencePanels;
    std::unique_ptr<PLMOutsideApplications> m_outsideApplications;
    std::unique_ptr<PLMSnapshotChangeNavigation> m_snapshotChangeNavigation;
    QPointer<QDialog> m_customCardsAcrossSheet;
    QPointer<QLineEdit> m_customCardsAcrossTextField;
    std::function<QColor()> m_highlightColorProvider;
    // The binder selection as read in the running validation pass, kept while the binder's selection and rows
    // stay as they were.
    struct PassBinderSelection {
        quint64 pass = 0;
        quint64 stamp = 0;
        PLMBinderDocumentList items;
    };
    mutable PassBinderSelection m_passBinderSelection;
    bool m_restoringSavedSelection = false;
    bool m_disableOptionClickSelectionAction = false;
    bool m_selectionAffectsEditorEvenWhenWindowNotKey = false;
    bool m_navigatingFromSearchField = false;
};
