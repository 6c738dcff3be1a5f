#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/controls/PLMHeaderView.h"
#include "app/controls/PLMSearchField.h"
#include "app/editor/PLMDockedCopyholder.h"
#include "app/editor/PLMEditorCopyholder.h"
#include "app/editor/PLMEditorCorkboardOptions.h"
#include "app/editor/PLMEditorFilterBar.h"
#include "app/editor/PLMEditorHistory.h"
#include "app/editor/PLMEditorOutlinerColumns.h"
#include "app/editor/PLMEditorOutlinerSettings.h"
#include "app/editor/PLMEditorPaneDefaults.h"
#include "app/editor/PLMEditorSearchMarks.h"
#include "app/editor/PLMEditorSubviewOwner.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/editor/PLMPaneAppearance.h"
#include "app/editor/PLMPaneBars.h"
#include "app/editor/PLMPaneFocusedItemActions.h"
#include "app/editor/PLMPaneHeaderMenus.h"
#include "app/editor/PLMPaneInspection.h"
#include "app/editor/PLMPaneMenus.h"
#include "app/editor/PLMPaneNavigationList.h"
#include "app/editor/PLMPanePlumenings.h"
#include "app/editor/PLMPaneRestoration.h"
#include "app/ports/PLMEditorPanePort.h"
#include "app/ports/PLMNewItemKind.h"
#include "app/texteditor/PLMMediaController.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/texteditor/PLMTextLoadingView.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/TabView.h"
#include "platform/appkit/ViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Range.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QToolButton>
#include <QUrl>
#include <QVariantMap>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

class JXProgressBar;
class JXTextStorage;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class PLMBinderController;
class PLMBinderIcons;
class PLMEditorPaneWindowPort;
class PLMMetadataMenus;
class PLMProjectPort;
class QImage;
class QMenu;
class QMimeData;
class PLMPaneTextEditor;
struct PLMEditorUIStates;

namespace platform {
struct DraggingInfo;
class Image;
class Menu;
class MenuItem;
class UndoManager;
} // namespace platform

// One editor pane of the project window (the window makes two: the main and the supporting editor). It
// shows the binder items it is given as one document, as one joined text (Plumenings), as a corkboard, as
// an outline or as a media file, with a header bar above its content and a footer bar below, and keeps its
// own navigation history and per-editor settings under its autosave name.
//
// Content kinds (editorContentType): 0 no items, 1 one leaf without children, 2 one leaf with children, 3
// the same while such leaves count as groups, 4 one folder (or root, or collection item), 5 several items.
// View modes: 0 single document, 1 Plumenings, 2 corkboard, 3 outliner.
namespace platform {
struct Error;
}

class PLMCopyholderDock;

class PLM_EXPORT PLMDocumentViewController : public platform::ViewController,
                                             public PLMHeaderViewDelegate,
                                             public PLMTextEditorControllerDelegate,
                                             public PLMSearchFieldDelegate,
                                             public PLMEditorSubviewOwner {
public:
    using TextEditorMaker = std::function<std::unique_ptr<PLMPaneTextEditor>(PLMDocumentViewController&)>;

    // The tab identifiers of the content and of the footer.
    static inline const QString TextTab = QStringLiteral("TEXT");
    static inline const QString MessageTab = QStringLiteral("MESSAGE");
    static inline const QString LoadingTab = QStringLiteral("LOADING");
    static inline const QString CorkboardTab = QStringLiteral("CORKBOARD");
    static inline const QString OutlinerTab = QStringLiteral("OUTLINER");
    static inline const QString MediaTab = QStringLiteral("MEDIA");
    // A picture dropped on the header, shown on its own.
    static inline const QString DroppedImageTab = QStringLiteral("DROPPEDIMAGE");
    static inline const QString OtherFooterTab = QStringLiteral("OTHER");
    static inline const QString OutlineCorkFooterTab = QStringLiteral("OUTLINECORK");

    // A pane of the window, with its view loaded; null when it cannot be made.
    static std::unique_ptr<PLMDocumentViewController> initWithMainWindowController(
        PLMEditorPaneWindowPort* windowController);
    explicit PLMDocumentViewController(PLMEditorPaneWindowPort* windowController);
    ~PLMDocumentViewController() override;

    // The program's text editor takes the plain text system's place in panes made after this (null: the
    // plain one).
    static void setTextEditorMaker(TextEditorMaker maker);

    // --- Window, document, settings
    PLMEditorPaneWindowPort* mainWindowController() const override { return m_mainWindowController; }
    // The window's own parts are going: nothing the pane does from now on reaches the window.
    void windowWillGoAway() { m_mainWindowController = nullptr; }
    PLMProjectPort* mainDocument() const override { return m_mainDocument; }
    PLMBinderController* binderController() const override;
    void setAutosaveName(const QString& name);
    QWidget* paneView() override { return view(); }
    bool isPaneViewLoaded() const override { return isViewLoaded(); }
    const void* paneIdentity() const override { return this; }
    QString autosaveName() const override { return m_autosaveName; }
    // The pane's editor states; null while the autosave name is empty or without a document.
    PLMEditorUIStates* editorStates() const override;
    QString outlinerColumnWidthsAutosaveName() const;
    QVariantMap savedOutlinerColumnWidths() const;
    QString selectedScrollRectAutosaveName() const;
    QString shouldLoadMobileRecentAutosaveName() const;
    QString mediaFilePathAutosaveName() const;
    QString mediaFileBookmarkDataAutosaveName() const;
    QString webURLAutosaveName() const;
    QString snapshotInfoAutosaveName() const;
    void mainDocumentWillSaveFinalUIStates(const platform::Notification& notification);
    void mainDocumentWillClose(const platform::Notification& notification);

    // --- Header and footer bars (the header 30 points high, the footer 26; PLMPaneBars keeps them)
    static constexpr int FooterHeight = PLMPaneBars::FooterHeight;
    PLMPaneBars& bars() const { return *m_bars; }
    bool isHeaderVisible() const { return m_bars->isHeaderVisible(); }
    bool isFooterVisible() const { return m_bars->isFooterVisible(); }
    void toggleHeaderView() { m_bars->toggleHeaderView(); }
    void toggleFooterView() { m_bars->toggleFooterView(); }
    double currentCombinedHeaderAndFooterViewHeight() const
    {
        return m_bars->currentCombinedHeaderAndFooterViewHeight();
    }
    bool textWillRequireVerticalScrollerForHeight(double height) const
    {
        return m_bars->textWillRequireVerticalScrollerForHeight(height);
    }
    void setHeaderViewButton(QAbstractButton* button) { m_bars->setHeaderViewButton(button); }
    QAbstractButton* headerViewButton() const { return m_bars->headerViewButton(); }
    QString headerViewTitle() const { return m_bars->headerViewTitle(); }
    void editHeaderViewTitle() { m_bars->editHeaderViewTitle(); }
    void setHeaderViewFocused(bool focused) { m_bars->setHeaderViewFocused(focused); }
    void setHeaderViewDocumentViewControllerIsCurrent(bool current)
    {
        m_bars->setHeaderViewDocumentViewControllerIsCurrent(current);
    }
    void setHeaderViewIndicatesFocus(bool indicates) { m_bars->setHeaderViewIndicatesFocus(indicates); }
    // The footer's compile check box follows the current item; its action sets the item's inclusion.
    QCheckBox* includeInCompileButton() const { return m_bars->includeInCompileButton(); }
    void updateFooterViewMetaDataWithCurrentDocumentSettings()
    {
        m_bars->updateFooterViewMetaDataWithCurrentDocumentSettings();
    }
    void toggleIncludeInCompile() { m_bars->toggleIncludeInCompile(); }
    // The target bar: the combined target of the joined items (Plumenings) or of the first item (single
    // document), in characters when more of them count characters, with allowance and minimum; hidden with
    // no target and in corkboard and outliner, where the target button shows instead.
    JXProgressBar* targetProgressBar() const { return m_bars->targetProgressBar(); }
    QToolButton* targetButton() const { return m_bars->targetButton(); }
    quint64 targetCount() const { return m_bars->targetCount(); }
    quint64 targetOverrunAllowance() const { return m_bars->targetOverrunAllowance(); }
    quint64 targetMinimum() const { return m_bars->targetMinimum(); }
    qint64 targetCountType() const { return m_bars->targetCountType(); }
    bool showUserNotifications() const { return m_bars->showUserNotifications(); }
    void updateTargetCount() { m_bars->updateTargetCount(); }
    void updateTargetButtonHiddenState() { m_bars->updateTargetButtonHiddenState(); }
    void binderDocumentTargetsDidChange(const platform::Notification& notification)
    {
        m_bars->binderDocumentTargetsDidChange(notification);
    }

    // --- Parts
    PLMHeaderView* headerView() const override { return m_headerView; }
    QWidget* footerView() const { return m_footerView; }
    platform::TabView* mainTabView() const { return m_mainTabView; }
    platform::TabView* footerTabView() const { return m_footerTabView; }
    PLMTextLoadingView* textLoadingView() const { return m_textLoadingView; }
    PLMPaneTextEditor* textEditorController() const override { return m_textEditor.get(); }
    JXBaseTextView* textView() const override;
    JXBaseTextView* firstTextView() const override;
    QString messageString() const;
    // The view that takes the keyboard focus for what the pane shows.
    QWidget* currentView() const override;
    void makeCurrentViewFirstResponder() override;

    // --- State
    const QStringList& binderDocumentUUIDs() const override { return m_binderDocumentUUIDs; }
    QString currentBinderDocUUID() const override { return m_currentBinderDocUUID; }
    QString inspectedBinderDocUUID() const { return m_inspection.inspectedBinderDocUUID(); }
    PLMBinderDocumentPointer currentBinderDocument() const override;
    PLMBinderDocumentPointer inspectedBinderDocument() const { return m_inspection.inspectedBinderDocument(); }
    bool isDisplayingSnapshot() const { return m_isDisplayingSnapshot; }
    bool isDisplayingExternalMedia() const { return m_isDisplayingExternalMedia; }
    bool isReloadingDocuments() const override { return m_isReloadingDocuments; }
    bool isRefreshingCurrentDocuments() const { return m_isRefreshingCurrentDocuments; }
    bool lockedInPlace() const override { return m_lockedInPlace; }
    void setLockedInPlace(bool locked) override;
    void toggleLockedInPlace();
    bool plumeningsIncludesExportableOnly() const { return m_plumenings.plumeningsIncludesExportableOnly(); }
    // The undo manager of the shown text: the item's own for a single text, the joined text's for
    // Plumenings, else the project's.
    platform::UndoManager* textUndoManager() const { return m_textUndoManager; }
    platform::UndoManager* aggregateTextUndoManager() const { return m_aggregateTextUndoManager.get(); }
    const std::shared_ptr<JXAggregateTextStorage>& aggregateTextStorage() const { return m_aggregateTextStorage; }
    // The text storage the pane's layout manager shows; null when none.
    platform::TextStorage* shownTextStorage() const;

    // --- Items shown
    void setBinderDocuments(const PLMBinderDocumentList& items) override;
    void setBinderDocuments_fromSearchTable(const PLMBinderDocumentList& items, bool fromSearch);
    void setBinderDocuments_fromSearchTable_includesExportableOnly(
        const PLMBinderDocumentList& items, bool fromSearch, bool exportableOnly);
    void setBinderDocuments_useNavigationTextSelection(const PLMBinderDocumentList& items, bool useNavigationSelection);
    void setBinderDocuments_fromSearchTable_includesExportableOnly_useNavigationTextSelection(
        const std::optional<PLMBinderDocumentList>& items, bool fromSearch, bool exportableOnly,
        bool useNavigationSelection);
    void reloadBinderDocuments();
    PLMBinderDocumentList binderDocuments() const override;
    qsizetype numberOfBinderDocuments() const { return m_binderDocumentUUIDs.size(); }
    PLMBinderDocumentPointer binderDocumentAtIndex(qsizetype index) const;
    PLMBinderDocumentPointer firstBinderDocument() const override;
    qsizetype indexOfBinderDocument(const PLMBinderDocumentPointer& item) const;
    bool binderDocumentsContainBinderDocument(const PLMBinderDocumentPointer& item) const;
    bool groupModeChangesArePersistent() const;
    PLMBinderDocumentList binderDocumentsCopyForOtherSplit() const;

    // --- Content type and view mode
    void updateContentType();
    static unsigned contentTypeForBinderDocuments(const PLMBinderDocumentList& items);
    unsigned editorContentType() const override { return m_editorContentType; }
    unsigned editorViewMode() const override;
    bool isDisplayingSingleDocument() const { return editorViewMode() == 0; }
    unsigned editorSingleDocumentViewMode() const { return m_editorSingleDocumentViewMode; }
    unsigned editorGroupsViewMode() const { return m_editorGroupsViewMode; }
    // The two stored modes (the view-mode commands set them and reload).
    void setEditorSingleDocumentViewMode(unsigned mode) { m_editorSingleDocumentViewMode = mode; }
    void setEditorGroupsViewMode(unsigned mode) { m_editorGroupsViewMode = mode; }
    int defaultGroupViewMode() const { return m_defaultGroupViewMode; }
    int preSearchViewMode() const { return m_preSearchViewMode; }
    // Switches the mode (0 to 3) for what the pane shows, carrying the selection over.
    void setEditorViewMode(unsigned mode) override;
    void setEditorAndGroupsViewMode(unsigned mode);
    // The groups mode the next item set opens in.
    void resetEditorGroupsViewMode(int mode) { m_defaultGroupViewMode = mode; }
    // Shows the item's parent group with the item selected in it.
    void showBinderDocumentInGroupContext(const PLMBinderDocumentPointer& item);
    // A group that keeps its own view mode: exactly one item treated as a folder.
    static bool shouldUseLockedGroupViewModeForContent(const PLMBinderDocumentList& items);
    bool canToggleLockBinderDocGroupViewMode() const;
    qint64 lockedGroupViewMode() const;
    void updateChangedLockedGroupViewModeIfNecessary();
    void toggleLockBinderDocGroupViewMode();
    // Set only around the reload of a mode switch: the corkboard and outliner leave saved sub-selections be.
    static bool isSwitchingViewMode();

    // --- Corkboard and outliner
    // Each is made when first shown or first asked for: most panes show a text and never need them.
    PLMGroupViewController* corkboardController() const { return corkboard(); }
    PLMGroupViewController* outlinerController() const { return outliner(); }
    // Null until made, for a question an unmade view answers by not being there (has it the focus?).
    PLMGroupViewController* corkboardControllerIfMade() const { return m_corkboard.get(); }
    PLMGroupViewController* outlinerControllerIfMade() const { return m_outliner.get(); }
    // The footer's item count of the corkboard and outliner.
    QLabel* itemCountTextField() const override { return m_itemCountTextField; }
    void setCorkboardController(std::unique_ptr<PLMGroupViewController> controller);
    void setOutlinerController(std::unique_ptr<PLMGroupViewController> controller);
    unsigned corkboardMode() const;
    unsigned outlinerMode() const;
    PLMBinderDocumentList corkboardContents() const;
    PLMBinderDocumentList allCorkboardIndexCards() const;
    PLMBinderDocumentList outlinerContents() const;
    PLMBinderDocumentList allDisclosableOutlinerItems() const;

    // --- Docked copyholder (none until one is docked; held by PLMEditorCopyholder)
    void setDockedCopyholder(std::unique_ptr<PLMDockedCopyholder> copyholder)
    {
        m_paneCopyholder.setDockedCopyholder(std::move(copyholder));
    }
    PLMDockedCopyholder* dockedCopyholder() const { return m_paneCopyholder.dockedCopyholder(); }
    bool hasDockedQuickReference() const { return dockedCopyholder() != nullptr; }
    bool dockedQuickRefPaneHasFirstResponder() const override;
    PLMBinderDocumentPointer dockedQuickReferenceBinderDocument() const override;
    JXBaseTextView* dockedQuickRefTextView() const;
    void openDockedQuickReferenceBinderDocument(const PLMBinderDocumentPointer& item) override;
    // The docked copyholder's place (0 top, 1 bottom, 2 left, 3 right), -1 without one; moving it to the
    // place in the sender's tag.
    qint64 currentQuickRefPosition() const;
    void changeAssistantPosition(qint64 position) override;
    bool dockedQuickRefIsDisplayingSnapshot() const
    {
        return dockedCopyholder() && dockedCopyholder()->isDisplayingSnapshot();
    }
    // The copyholder this pane docks itself; null for one set from outside or none.
    PLMCopyholderDock* copyholderDock() const { return m_paneCopyholder.copyholderDock(); }
    bool otherEditorUsesSideBySideCopyholder() const override
    {
        return m_paneCopyholder.otherEditorUsesSideBySideCopyholder();
    }
    // Docks an empty copyholder beside the content when none is docked (needs the pane's view).
    void openQuickRefSplitIfNecessary() { m_paneCopyholder.openQuickRefSplitIfNecessary(); }
    // Takes the copyholder away and forgets what it showed.
    void closeDockedQuickReferencePane() override { m_paneCopyholder.closeDockedQuickReferencePane(); }
    // The same, showing its item in a quick reference panel instead.
    void undockQuickReferencePanel() override { m_paneCopyholder.undockQuickReferencePanel(); }
    void loadQuickReferenceURL(const QUrl& url) { m_paneCopyholder.loadQuickReferenceURL(url); }
    bool loadSnapshotInfoInAssistantEditor(const QVariantMap& info)
    {
        return m_paneCopyholder.loadSnapshotInfoInAssistantEditor(info);
    }
    // Docks again what the project's UI state remembers: an existing item, an outside file (a web page behind
    // the viewer's load button unless PLMAutomaticallyLoadWebPageBookmarks is on) or a snapshot, then the
    // pane frames.
    void restoreDockedQuickRefPaneIfNecessary() { m_paneCopyholder.restoreDockedQuickRefPaneIfNecessary(); }
    QStringList recentCopyholderUUIDs() const { return m_paneCopyholder.recentCopyholderUUIDs(); }
    // After the window's editors were split or joined: the copyholder stays docked with its content and
    // takes the orientation and position that suit the new split.
    void mainSplitControllerDidChangeSplitType() { m_paneCopyholder.mainSplitControllerDidChangeSplitType(); }
    // Focus between the content and the copyholder: whether it was last in the copyholder, following the
    // window's focus changes (the new focus is the application's focus widget).
    bool dockedQuickRefHasFocus() const { return m_paneCopyholder.dockedQuickRefHasFocus(); }
    void updateEditorOrDockedQuickRefFocusWithOldFirstResponder(QWidget* oldFirstResponder)
    {
        m_paneCopyholder.updateEditorOrDockedQuickRefFocusWithOldFirstResponder(oldFirstResponder);
    }
    // What the window's title and toolbar name: the copyholder's item while it has the focus.
    PLMBinderDocumentPointer binderDocumentForWindowTitle() const
    {
        return m_paneCopyholder.binderDocumentForWindowTitle();
    }
    QString titleForToolbarNavigationControl() const { return m_paneCopyholder.titleForToolbarNavigationControl(); }
    // A window layout: docks the copyholder with the first selected (or outliner or corkboard) item when none
    // is docked, then applies the pane frames; and the frames a layout saves.
    void restoreQuickRefSplitViewFramesWithStrings(const std::optional<QStringList>& frames)
    {
        m_paneCopyholder.restoreQuickRefSplitViewFramesWithStrings(frames);
    }
    QStringList dockedQuickRefSplitViewFrameStrings() const
    {
        return m_paneCopyholder.dockedQuickRefSplitViewFrameStrings();
    }
    // The copyholder's item in a quick reference panel (a beep when it shows none); revealing it in the
    // pane's outliner or corkboard.
    void openDockedQuickRefAsQuickReference() override { m_paneCopyholder.openDockedQuickRefAsQuickReference(); }
    // Menu command: the item UUID the sender represents, shown in the copyholder; a beep for none.
    void loadItemInAssistantEditor(QObject* sender) { m_paneCopyholder.loadItemInAssistantEditor(sender); }
    void loadQuickReferenceMediaFileFromPath(const QString& path) { loadQuickReferenceURL(QUrl::fromLocalFile(path)); }
    bool canRevealCopyholderItemInEditor() const override { return m_paneCopyholder.canRevealCopyholderItemInEditor(); }
    void revealCopyholderItemInEditor() override { m_paneCopyholder.revealCopyholderItemInEditor(); }

    // --- Focused-item actions ("Open in Quick Reference" and "Bookmark", see PLMPaneFocusedItemActions)
    PLMPaneFocusedItemActions& focusedItemActions() { return m_focusedItemActions; }
    // The two focused-item actions as menu items (made on first use, targeting the pane), for the toolbar and
    // menus.
    platform::MenuItem* focusedItemQuickReferenceMenuItem() { return m_focusedItemActions.quickReferenceMenuItem(); }
    platform::MenuItem* focusedItemBookmarkMenuItem() { return m_focusedItemActions.bookmarkMenuItem(); }
    void updateFocusedItemActions() { m_focusedItemActions.updateFocusedItemActions(); }

    // --- Text modes, page view and media forwarding (PLMDocumentViewControllerTextModes.cpp)
    // Zoom goes to whatever the content tab shows: the text, the media viewer or the corkboard; nothing
    // else zooms.
    bool canZoomIn() const;
    bool canZoomOut() const;
    void zoomIn();
    void zoomOut();
    // The text's pages, else the PDF's; a beep on other content.
    void scrollToNextPage();
    void scrollToPreviousPage();
    void toggleWrapToPage();
    void setHasMultiplePages(bool multiplePages);
    void toggleTwoUp();
    void setUsesFacingPages(bool uses);
    bool usesFacingPages() const;
    void toggleLineNumbers();
    // Numbering every fifth line after every line, and every line after anything else.
    void toggleLineNumbersInFives();
    static quint64 lineNumberingIntervalAfterToggleInFives(quint64 interval) { return interval == 1 ? 5 : 1; }
    bool showsLineNumberingRuler() const;
    quint64 lineNumberingInterval() const;
    // The shown text's mode; the joined text's separators follow it. The same mode changes nothing.
    void setTextMode(quint64 mode);
    // Script mode when any of the items (the Plumenings items when none are given) is in script mode.
    void updateTextModeForPlumenings(const std::optional<PLMBinderDocumentList>& items = std::nullopt);
    // Switches the shown text, or the selected cards or rows, between script mode and standard text. The pane
    // takes the command before the window does while the focus is inside it, so that the text it shows switches
    // at once.
    void changeTextMode();
    // A text is shown, or the corkboard or outliner shows a selection of texts only (or nothing selected).
    bool canChangeTextMode() const;
    // The script element commands, sent to the text editor's screenplay helper in script mode; null outside it.
    PLMScreenplayFormatting* scriptFormatting() const;
    // The element menu's check marks follow the focused text view (the main menu updater sets them).
    bool canUseScriptElements() const;
    void convertFormatOfSelectedDocuments();
    void createPlumenerLink(QObject* sender);
    bool canCreatePlumenerLink() const;
    void updatePlumenerLinksToUseTargetTitles();
    bool canUpdatePlumenerLinks() const;
    // A markup change in this pane's PDF view keeps the edited PDF for the next save.
    void pdfHighlightsDidChange(const platform::Notification& notification);

    // --- Appearance preferences (PLMDocumentViewControllerAppearance.cpp)
    // (PLMPaneAppearance observes them and applies them.)
    static const QStringList& preferencesToObserve() { return PLMPaneAppearance::preferencesToObserve(); }
    // Re-applies what the preference key governs; keys of others are ignored.
    void preferenceDidChange(const QString& key) { m_appearance->preferenceDidChange(key); }
    void updateHeaderFont() { m_appearance->updateHeaderFont(); }
    // The joined text's title attributes and the layout manager's title colours.
    void updateEditPlumeningsTitleFormat() { m_appearance->updateEditPlumeningsTitleFormat(); }
    platform::Attributes editPlumeningsTitleAttributes() const { return m_appearance->editPlumeningsTitleAttributes(); }
    void updateEditorAppearanceForDarkMode() { m_appearance->updateEditorAppearanceForDarkMode(); }
    // A project display option of joined texts changed ("editPlumeningsShowsTitles",
    // "onlyShowsPlumeningsTitlesGroups").
    void projectDisplayOptionDidChange(const QString& key) { m_appearance->projectDisplayOptionDidChange(key); }
    void updatePlumeningsShowTitlesForGroupsOnly() { m_appearance->updatePlumeningsShowTitlesForGroupsOnly(); }
    void updateAggregatedPageBreakSeparators() { m_appearance->updateAggregatedPageBreakSeparators(); }
    void updateAggregatedSeparatorAttributes() { m_appearance->updateAggregatedSeparatorAttributes(); }
    void updatePlumeningsSeparatorLines() { m_appearance->updatePlumeningsSeparatorLines(); }

    // --- Adding items
    // The text mode of the shown text: 1 script, 0 ordinary text.
    quint64 textMode() const;
    // What the pane's add commands add.
    using AddedItem = PLMNewItemKind;
    // The pane's add actions ("addNewTextItem", "addNewDefaultItem", "addNewGroupItem", "addNewItemFromTemplate",
    // "addNewItemFromExternalTemplate"): the corkboard or outliner takes the focus first, so that the window
    // places the item by their selection; label threads give the new item the selected card's label.
    void performAddAction(AddedItem added, QObject* sender);
    // The corkboard's and outliner's context-menu add actions ("addNewTextItemFromMenu",
    // "addNewGroupItemFromMenu", "addNewItemFromTemplateFromMenu", "addNewItemFromExternalTemplateFromMenu").
    void performAddFromMenuAction(AddedItem added, QObject* sender);
    // Whether an add command may add now: the menu forms and the corkboard and outliner add to what the pane
    // shows, the others where the window's selection is.
    bool canAddItem(AddedItem added, bool fromMenu, const platform::MenuItemState& item) const;
    // Adds at the point the context menu was opened when the corkboard shows several groups, is freeform or
    // arranged in label threads; false when that does not apply or the item cannot be made.
    bool addNewItemFromMenuToSpecialCorkboardModeIfApplicableWithUniqueID_error(
        const QString& identifier, platform::Error* error);
    PLMBinderDocumentPointer preparedNewBinderDocumentFromTemplateDocumentWithUniqueID(const QString& uuid);
    bool canAddToCurrentContentWithTextOnlyDocuments_checkCorkboardAndOutlinerOnly(
        bool textOnly, bool corkboardAndOutlinerOnly) const override;
    bool didSendActionFromFooterBarButton(const QObject* sender) const;
    // --- Commands on the pane's items (rename, reveal, snapshot, Trash, copyholder, quick reference, reload)
    // The window's command enabled state for a command the pane hands to it.
    bool windowCommandEnabled(const platform::CommandId& windowCommand, platform::MenuItemState& item) const;
    // Whether the pane shows binder items (a collection shown as a whole shows none of its own).
    bool showsBinderItems() const;
    bool isTextDocumentVisible() const;
    bool isDisplayingTextDocumentOrSnapshot() const;
    bool canRevealInOtherEditor() const;
    PLMBinderDocumentPointer nearestParentInCurrentBinderDocumentsForBinderDocument(
        const PLMBinderDocumentPointer& item) const;
    // The header's title becomes the shown item's (or the shown collection's) title.
    void renameCurrentBinderDocument()
    {
        renameCurrentBinderDocumentWithTitle(m_headerView ? m_headerView->stringValue() : QString());
    }
    void renameCurrentBinderDocumentWithTitle(const QString& title);
    // The corkboard or outliner takes the focus and the window performs the command on its selection.
    void focusGroupViewAndSendToWindow(const platform::CommandId& windowAction, QObject* sender);
    void deleteSelectedItems(QObject* sender) override;
    void deletePermanently();
    void revealInBinderFromContextualMenu();
    void revealInCollectionFromContextualMenu(QObject* sender);
    void revealInOtherEditor();
    void revealSelectionInBinder();
    void takeSnapshotOfCurrentDocument();
    void openLastCopyholderDoc(QObject* sender);
    void openSelectionInCopyholder();
    void openAsQuickReference();
    void openCurrentDocumentAsQuickReference();
    void showTargetSettingsSheet();
    void openInQuickLook();
    // The selected cards or rows, else the current item, in the program chosen for them (or the sender's).
    void openInExternalEditor(QObject* sender);
    void chooseExternalEditor();
    // The items the outside-application commands take.
    PLMBinderDocumentList itemsForOutsideApplication() const;
    void reloadFile();

    // --- Filter bar of the corkboard and outliner (view modes 2 and 3): text, regular expression, placement,
    // compile flag and one metadata condition. While a filter is active the pane shows the passing items.
    bool showsFilterBar() const { return m_filterBar.showsFilterBar(); }
    void setShowsFilterBar(bool shows) { m_filterBar.setShowsFilterBar(shows); }
    bool hasActiveFilter() const override { return m_filterBar.hasActiveFilter(); }
    void toggleFilterControlsVisible() { m_filterBar.toggleFilterControlsVisible(); }
    bool filterControlsVisible() const { return m_filterBar.filterControlsVisible(); }
    // The Find command (tag 1 shows the find interface).
    void performCustomFindPanelAction(int tag) { m_filterBar.performCustomFindPanelAction(tag); }
    bool showsFindableMedia() const { return m_filterBar.showsFindableMedia(); }
    // The Find panel's questions: the comments margin beside the text (none while the window has no
    // inspector showing comments), and the project's revision colour for replaced text of the first view.
    JXTextCommentsView* commentsViewForTextView(platform::TextView& textView) override;
    QColor findAndReplaceTextColorForTextView(platform::TextView& textView) override;
    void dismissOutlinerAndCorkboardFilterBar() { m_filterBar.dismissOutlinerAndCorkboardFilterBar(); }
    void toggleRegExFiltering() { m_filterBar.toggleRegExFiltering(); }
    void toggleFilterIncludesTextAndNotes() { m_filterBar.toggleFilterIncludesTextAndNotes(); }
    bool filterUsesRegEx() const { return m_filterBar.filterUsesRegEx(); }
    bool filterIncludesTextAndNotes() const { return m_filterBar.filterIncludesTextAndNotes(); }
    void filterOutlinerOrCorkboard() { m_filterBar.filterOutlinerOrCorkboard(); }
    void filterOutlinerOrCorkboardAfterDelay(bool delayed) { m_filterBar.filterOutlinerOrCorkboardAfterDelay(delayed); }
    void toggleFilterOptions() { m_filterBar.toggleFilterOptions(); }
    void changeMetaDataFilterOption() { m_filterBar.changeMetaDataFilterOption(); }
    void changeLabelOrStatusFilter() { m_filterBar.changeLabelOrStatusFilter(); }
    void changeFilterOptions() { m_filterBar.changeFilterOptions(); }
    void changeLabelStatusMetaDataFilter() { m_filterBar.changeLabelStatusMetaDataFilter(); }
    void updateEnableFilterControls() { m_filterBar.updateEnableFilterControls(); }
    void updateFilter() { m_filterBar.updateFilter(); }
    void endFilterSearchFieldFocusAfterReturn() { m_filterBar.endFilterSearchFieldFocusAfterReturn(); }
    void searchFieldDidEscape(PLMSearchField& field) override { m_filterBar.searchFieldDidEscape(field); }
    void reloadOutlinerOrCorkboardIfFiltered() { m_filterBar.reloadOutlinerOrCorkboardIfFiltered(); }
    void updateFilterMetaDataChoicePopUp() { m_filterBar.updateFilterMetaDataChoicePopUp(); }
    void updateFilterLabelStatusMetaDataPopUp() { m_filterBar.updateFilterLabelStatusMetaDataPopUp(); }
    void updateFilterLabelAndStatusTitles() { m_filterBar.updateFilterLabelAndStatusTitles(); }
    QStringList metaDataKeysForFiltering() const { return m_filterBar.metaDataKeysForFiltering(); }
    QString filterStringForMetaDataKey_binderDocument(const QString& key, const PLMBinderDocumentPointer& item) const
    {
        return m_filterBar.filterStringForMetaDataKey_binderDocument(key, item);
    }
    // The passing items for view mode 2 or 3, in the order gathered; none without an active filter.
    std::optional<PLMBinderDocumentList> filteredContentsForViewMode(unsigned viewMode) const
    {
        return m_filterBar.filteredContentsForViewMode(viewMode);
    }
    QString filterString() const { return m_filterBar.filterString(); }
    QString lastFilterString() const { return m_filterBar.lastFilterString(); }
    bool lastFilterUsedOptions() const { return m_filterBar.lastFilterUsedOptions(); }
    bool shouldReloadFilterAfterEmptyTrash() const { return m_filterBar.shouldReloadFilterAfterEmptyTrash(); }
    void setShouldReloadFilterAfterEmptyTrash(bool reload) { m_filterBar.setShouldReloadFilterAfterEmptyTrash(reload); }
    // The bar's controls (made with the view).
    QWidget* filteringHeaderView() const { return m_filterBar.filteringHeaderView(); }
    PLMSearchField* filteringSearchField() const { return m_filterBar.filteringSearchField(); }
    QMenu* filterSearchMenu() const { return m_filterBar.filterSearchMenu(); }
    QAbstractButton* filterDisclosureButton() const { return m_filterBar.filterDisclosureButton(); }
    QCheckBox* filterCheckbox() const { return m_filterBar.filterCheckbox(); }
    QComboBox* filterPlacementPopUp() const { return m_filterBar.filterPlacementPopUp(); }
    QComboBox* filterIncludedPopUp() const { return m_filterBar.filterIncludedPopUp(); }
    QComboBox* filterTypePopUp() const { return m_filterBar.filterTypePopUp(); }
    QComboBox* filterMetaDataChoicePopUp() const { return m_filterBar.filterMetaDataChoicePopUp(); }
    QComboBox* filterLabelStatusPopUp() const { return m_filterBar.filterLabelStatusPopUp(); }
    // The process-wide find text the filter writes (read by find fields).
    static QString sharedFindString() { return PLMEditorFilterBar::sharedFindString(); }

    // --- Outliner columns: the standard columns, one per custom metadata field, and the centring column
    // "padding" (always first when shown), chosen in the corner button's chooser or its menu.
    bool isOutlinerColumnWithIdentifierVisible(const QString& identifier) const
    {
        return m_outlinerColumns.isOutlinerColumnWithIdentifierVisible(identifier);
    }
    // Known columns: the standard ones, then the custom fields', then "padding".
    QStringList allOutlinerColumns() const override { return m_outlinerColumns.allOutlinerColumns(); }
    bool isKnownOutlinerColumn(const QString& identifier) const
    {
        return m_outlinerColumns.isKnownOutlinerColumn(identifier);
    }
    void setOutlinerColumnWithIdentifier_visible_scrollToInsertedColumn_reload(
        const QString& identifier, bool visible, bool scrollToInserted, bool reload)
    {
        m_outlinerColumns.setOutlinerColumnWithIdentifier_visible_scrollToInsertedColumn_reload(
            identifier, visible, scrollToInserted, reload);
    }
    // The columns menu's action: the item's data is the identifier.
    void toggleOutlinerColumnVisible(const QString& identifier)
    {
        m_outlinerColumns.toggleOutlinerColumnVisible(identifier);
    }
    void updateOutlinerColumnWidthAutoFitSetting() { updateOutlinerColumnWidthAutoFitSettingDidAddColumn(false); }
    void updateOutlinerColumnWidthAutoFitSettingDidAddColumn(bool didAdd)
    {
        m_outlinerColumns.updateOutlinerColumnWidthAutoFitSettingDidAddColumn(didAdd);
    }
    void customOutlinerColumnSettingsDidChange(const platform::Notification& notification)
    {
        m_outlinerColumns.customOutlinerColumnSettingsDidChange(notification);
    }
    void updateCustomOutlinerColumns() { m_outlinerColumns.updateCustomOutlinerColumns(); }
    const QStringList& customOutlinerColumns() const { return m_outlinerColumns.customOutlinerColumns(); }
    // The chooser: rows of the column descriptions with the four display options between them.
    using OutlinerChooserRow = PLMEditorOutlinerColumns::OutlinerChooserRow;
    QList<OutlinerChooserRow> outlinerColumnChooserRows() const
    {
        return m_outlinerColumns.outlinerColumnChooserRows();
    }
    void changeVisibleOutlineColumnsRow(qsizetype row, bool on)
    {
        m_outlinerColumns.changeVisibleOutlineColumnsRow(row, on);
    }
    QToolButton* outlinerCornerButton() const { return m_outlinerColumns.outlinerCornerButton(); }
    QWidget* outlinerColumnsPopover() const { return m_outlinerColumns.outlinerColumnsPopover(); }
    // Opens the chooser (rebuilt on every opening, at most 0.66 of the screen's height).
    void popUpOutlinerColumnsChooser() { m_outlinerColumns.popUpOutlinerColumnsChooser(); }
    void fillOutlinerColumnsMenu(QMenu& menu) { m_outlinerColumns.fillOutlinerColumnsMenu(menu); }
    void toggleOutlinerUsesFixedHeightRows() { m_outlinerColumns.toggleOutlinerUsesFixedHeightRows(); }
    bool outlinerUsesFixedHeightRows() const { return m_outlinerColumns.outlinerUsesFixedHeightRows(); }
    QString outlinerContentWithCellsSeparatedByString_includingAllColumns(
        const QString& separator, bool allColumns) const
    {
        return m_outlinerColumns.outlinerContentWithCellsSeparatedByString_includingAllColumns(separator, allColumns);
    }
    bool outlinerCanExportSeparatedValuesFile() const
    {
        return m_outlinerColumns.outlinerCanExportSeparatedValuesFile();
    }
    void expandAll() { m_outlinerColumns.expandAll(); }
    void collapseAll() { m_outlinerColumns.collapseAll(); }
    void collapseToCurrentLevel() { m_outlinerColumns.collapseToCurrentLevel(); }

    // --- Corkboard arrangement, outliner options and the selection-affects mode
    bool arrangesCorkboardByLabel() const { return m_corkboardOptions.arrangesCorkboardByLabel(); }
    bool corkboardIsFreeform() const { return m_corkboardOptions.corkboardIsFreeform(); }
    bool corkboardLabelArrangementUsesColumns() const
    {
        return m_corkboardOptions.corkboardLabelArrangementUsesColumns();
    }
    bool corkboardCanGoFreeform() const { return m_corkboardOptions.corkboardCanGoFreeform(); }
    bool isCorkboardOrOutlinerShowingMultipleFolders() const
    {
        return m_corkboardOptions.isCorkboardOrOutlinerShowingMultipleFolders();
    }
    void setArrangesCorkboardByLabel(bool byLabel) { m_corkboardOptions.setArrangesCorkboardByLabel(byLabel); }
    void toggleArrangeCorkboardByLabel() override { m_corkboardOptions.toggleArrangeCorkboardByLabel(); }
    void setCorkboardLabelArrangementUsesColumns(bool columns)
    {
        m_corkboardOptions.setCorkboardLabelArrangementUsesColumns(columns);
    }
    // Grid or freeform: a segment (0 grid, 1 freeform) or, without one (a menu item), a toggle.
    void changeCorkboardArrangement(std::optional<int> segment)
    {
        m_corkboardOptions.changeCorkboardArrangement(segment);
    }
    void changeCorkboardMultipleSectionsArrangement(int segment)
    {
        m_corkboardOptions.changeCorkboardMultipleSectionsArrangement(segment);
    }
    // The View menu's layout items (tags 0, 1, 2).
    void changeCorkboardLayout(int tag) { m_corkboardOptions.changeCorkboardLayout(tag); }
    bool canChangeCorkboardLayoutForSender_shouldTick(int tag, bool* tick) const
    {
        return m_corkboardOptions.canChangeCorkboardLayoutForSender_shouldTick(tag, tick);
    }
    void updateCorkboardFooterButtons() { m_corkboardOptions.updateCorkboardFooterButtons(); }
    void resizeItemCountLabelInFooter() { m_corkboardOptions.resizeItemCountLabelInFooter(); }
    unsigned defaultCorkboardArrangement() const { return m_corkboardOptions.defaultCorkboardArrangement(); }
    bool outlinerShowsSynopsesWithTitles() const { return m_corkboardOptions.outlinerShowsSynopsesWithTitles(); }
    bool outlinerHidesIcons() const { return m_corkboardOptions.outlinerHidesIcons(); }
    bool outlinerShowsNumbersWithTitles() const { return m_corkboardOptions.outlinerShowsNumbersWithTitles(); }
    bool outlinerShowsKeywordsAsColorChips() const { return m_corkboardOptions.outlinerShowsKeywordsAsColorChips(); }
    bool isOutlinerSorted() const { return m_corkboardOptions.isOutlinerSorted(); }
    void toggleOutlinerShowsTitlesOnly() { m_corkboardOptions.toggleOutlinerShowsTitlesOnly(); }
    void toggleOutlinerHidesIcons() { m_corkboardOptions.toggleOutlinerHidesIcons(); }
    void toggleOutlinerShowsNumbersWithTitles() { m_corkboardOptions.toggleOutlinerShowsNumbersWithTitles(); }
    void toggleOutlinerShowsKeywordsAsColorChips() { m_corkboardOptions.toggleOutlinerShowsKeywordsAsColorChips(); }
    void toggleOutlinerCentersContent() { m_corkboardOptions.toggleOutlinerCentersContent(); }
    bool canSelectionAffectOtherEditor() const { return m_corkboardOptions.canSelectionAffectOtherEditor(); }
    bool selectionCanAffectOtherEditor() const { return canSelectionAffectOtherEditor(); }
    void toggleSelectionAffectsOtherEditor() { m_corkboardOptions.toggleSelectionAffectsOtherEditor(); }
    void changeSelectionAffectsMode(int tag) { setSelectionAffectsMode(quint64(std::max(0, tag))); }
    QAbstractButton* selectionAffectsOtherEditorButton() const
    {
        return m_corkboardOptions.selectionAffectsOtherEditorButton();
    }
    // The order code of the commit sheet's rows: 2 x start row (top, left, bottom, right) + order row.
    static int corkboardCommitOrderCode(int startRow, int orderRow)
    {
        return PLMEditorCorkboardOptions::corkboardCommitOrderCode(startRow, orderRow);
    }
    static QStringList corkboardCommitOrderRowTitles(int startRow)
    {
        return PLMEditorCorkboardOptions::corkboardCommitOrderRowTitles(startRow);
    }
    // Asks for the start and direction, then commits; the sheet maker answers false when cancelled.
    using CommitOrderSheet = std::function<bool(PLMDocumentViewController&, int* startRow, int* orderRow)>;
    static void setCommitOrderSheet(CommitOrderSheet sheet);
    void commitFreeformCorkboardOrder() { m_corkboardOptions.commitFreeformCorkboardOrder(); }
    // Moves the children to the front of the current item in the order the corkboard sorts its cards.
    bool commitFreeformCorkboardOrderWithCode(int code)
    {
        return m_corkboardOptions.commitFreeformCorkboardOrderWithCode(code);
    }
    QWidget* corkboardFooterControls() const { return m_corkboardOptions.corkboardFooterControls(); }

    // The context menu of the corkboard and outliner, its open-with submenu and its metadata submenus, and the
    // header bar's menu (see PLMPaneMenus).
    PLMPaneMenus& paneMenus() { return m_paneMenus; }
    platform::Menu* outlinerAndCorkboardContextMenu() const { return m_paneMenus.outlinerAndCorkboardContextMenu(); }
    platform::Menu* openWithMenu() const { return m_paneMenus.openWithMenu(); }
    platform::Menu* headerViewMenu() const { return m_paneMenus.headerViewMenu(); }
    // Submenus of the header menu and the context menu, filled as they open.
    platform::Menu* goToCollectionMenu() const { return m_headerMenus.goToCollectionMenu(); }
    platform::Menu* openSnapshotHeaderMenu() const { return m_headerMenus.openSnapshotHeaderMenu(); }
    platform::Menu* openSnapshotInAssistantHeaderMenu() const
    {
        return m_headerMenus.openSnapshotInAssistantHeaderMenu();
    }
    platform::Menu* openInMenu() const { return m_headerMenus.openInMenu(); }
    QString lastCopyholderUUID() const { return m_paneMenus.lastCopyholderUUID(); }
    void setLastCopyholderUUID(const QString& uuid) override { m_paneMenus.setLastCopyholderUUID(uuid); }
    PLMMetadataMenus* metadataMenus() const { return m_paneMenus.metadataMenus(); }
    void menuNeedsUpdate(platform::Menu& menu) { m_paneMenus.menuNeedsUpdate(menu); }

    // --- Selection and content queries
    PLMBinderDocumentList selectedItems() const override;
    void selectItems(const PLMBinderDocumentList& items) override
    {
        selectItems_avoidCreatingEmptySelection(items, false);
    }
    void selectItems_avoidCreatingEmptySelection(const PLMBinderDocumentList& items, bool avoidEmpty);
    PLMBinderDocumentList currentTextViewDocuments() const;
    PLMBinderDocumentList currentEditorDocuments() const;
    PLMBinderDocumentList currentEditorOrCopyholderDocuments() const;
    bool isDisplayingTextOfBinderDocument(const PLMBinderDocumentPointer& item) const;
    PLMBinderDocumentList binderDocumentsForFullScreen() const;
    // Asked by every validation of the menus and toolbar, so after each keystroke: answered by the first text
    // found, never by a list of all the items of a joined draft.
    bool canGoFullScreen() const;
    bool canSplitCurrentBinderDocumentUsingSelectionAsTitle_willSplitCopyholder(
        bool asTitle, bool* willSplitCopyholder) const;
    PLMBinderDocumentPointer binderDocumentForSplitAtSelection() const;
    platform::Range selectedRangeOfCurrentBinderDocumentTextStorageCheckingCopyholder(bool checkCopyholder) const;

    // --- Inspected item and the inspector lock (see PLMPaneInspection)
    PLMPaneInspection& inspection() { return m_inspection; }
    QString inspectedBinderDocumentUUIDForSelection(const PLMBinderDocumentList& selected) const
    {
        return m_inspection.inspectedBinderDocumentUUIDForSelection(selected);
    }
    JXBaseTextView* inspectedTextView() const { return m_inspection.inspectedTextView(); }
    QWidget* currentDocumentOrQuickRefView() const { return m_inspection.currentDocumentOrQuickRefView(); }
    void postInspectedDocumentDidChangeNotificationIfNecessary(QWidget* changedView)
    {
        m_inspection.postInspectedDocumentDidChangeNotificationIfNecessary(changedView);
    }
    void ensureNextSelectionAffectsOtherEditorImmediately()
    {
        m_inspection.ensureNextSelectionAffectsOtherEditorImmediately();
    }
    bool altEditorIgnoresSelectionChange() const { return m_altEditorIgnoresSelectionChange; }
    void setAltEditorIgnoresSelectionChange(bool ignores) { m_altEditorIgnoresSelectionChange = ignores; }
    // 0 the corkboard or outliner selection affects nothing else, 1 the other editor, 2 the copyholder.
    quint64 selectionAffectsMode() const { return m_corkboardOptions.selectionAffectsMode(); }
    void setSelectionAffectsMode(quint64 mode) { m_corkboardOptions.setSelectionAffectsMode(mode); }
    bool showsInspectorUnlockButton() const { return m_inspection.showsInspectorUnlockButton(); }
    void setShowsInspectorUnlockButton(bool shows) { m_inspection.setShowsInspectorUnlockButton(shows); }
    void unlockInspector() { m_inspection.unlockInspector(); }
    void toggleLockInspector() { m_inspection.toggleLockInspector(); }
    bool isRestoringOutlinerOrCorkboardSelection() const
    {
        return m_inspection.isRestoringOutlinerOrCorkboardSelection();
    }
    void setRestoringOutlinerOrCorkboardSelection(bool restoring) override
    {
        m_inspection.setRestoringOutlinerOrCorkboardSelection(restoring);
    }
    bool isRestoringSavedSelection() const override { return m_restoration.isRestoringSavedSelection(); }
    void setRestoringSavedSelection(bool restoring) { m_restoration.setRestoringSavedSelection(restoring); }

    // --- Display
    void reloadEditor();
    void reloadAndDisplaySingleDocumentView();
    void reloadAndDisplayCorkboard();
    void reloadAndDisplayOutliner();
    void clearEditor();
    void setHeaderViewTitle(const QString& title);
    void updateHeaderViewWithCurrentDocument();
    bool loadSnapshotInfo(const QVariantMap& description);
    // An outside web address or media file instead of items, shown by the media views with its address or
    // path in the header. A file that cannot be shown answers false.
    void loadWebURL(const QUrl& url);
    bool loadMediaFileFromPath(const QString& path);
    PLMMediaController* mediaController() const { return m_mediaController.get(); }
    // Shows a quick-search result and selects the range (in the item's own text) in it.
    void loadBinderDocumentFromQuickSearch_textSelectedRange_allowLoadInDockedQuickReference(
        const PLMBinderDocumentPointer& item, platform::Range range, bool allowCopyholder);
    QVariantMap mediaOptionsForBinderDocument(const PLMBinderDocumentPointer& item) const;
    bool updateViewStateForCurrentBinderDocument();

    // --- Outliner settings: {"PLMOutlinerColumnWidths" (only with more than one column), "PLMOutlinerColumnOrder",
    // and the five display flags}, as window layouts store them
    QVariantMap currentOutlinerSettings() const { return m_outlinerSettings.currentOutlinerSettings(); }
    void loadOutlinerSettings(const QVariantMap& settings) { m_outlinerSettings.loadOutlinerSettings(settings); }
    void showOnlyColumnsWithIdentifiers(const QStringList& identifiers)
    {
        m_outlinerSettings.showOnlyColumnsWithIdentifiers(identifiers);
    }
    void showCenteredTitleAndSynopsisColumnOnly() { m_outlinerSettings.showCenteredTitleAndSynopsisColumnOnly(); }
    bool isRestoringOutlinerSettings() const { return m_outlinerSettings.isRestoringOutlinerSettings(); }
    void saveVisibleOutlinerColumnsState() { m_outlinerSettings.saveVisibleOutlinerColumnsState(); }
    void outlinerColumnsStateDidChange(const platform::Notification& notification)
    {
        m_outlinerSettings.outlinerColumnsStateDidChange(notification);
    }
    void outlinerStateDidChange(const platform::Notification& notification)
    {
        m_outlinerSettings.outlinerStateDidChange(notification);
    }

    // --- Reactions to project changes
    void binderDocumentsWereAdded(const platform::Notification& notification);
    void binderDocumentsWereRemoved(const platform::Notification& notification);
    bool anyShownItemHasLeftBinder(const PLMBinderController& binder) const;
    void showBinderSelectionInPlaceOfItemsThatLeftBinder();
    void collectionContentsWereUpdated(const platform::Notification& notification);
    void updateCurrentBinderDoc(const platform::Notification& notification);
    void binderDocumentsWillBeDeleted(const platform::Notification& notification);
    void didDeleteBinderDocumentsCompletely(const platform::Notification& notification);
    void webOrPDFDocumentWasConvertedToText(const platform::Notification& notification);
    void updateHeaderIcon(const platform::Notification& notification);

    // --- Restoring the pane's state when its window opens
    // (PLMPaneRestoration restores it.)
    void restoreSelectedBinderDocuments() { m_restoration.restoreSelectedBinderDocuments(); }
    // Called by the sync with the mobile edition: the next restore opens the item last edited there.
    void loadMostRecentDocumentAfterMobileSync() { m_restoration.loadMostRecentDocumentAfterMobileSync(); }
    // The project's most recently used item (the recent-items list supplies it; none until it is set).
    using MostRecentItemLookup = PLMPaneRestoration::MostRecentItemLookup;
    static void setMostRecentBinderDocumentLookup(MostRecentItemLookup lookup)
    {
        PLMPaneRestoration::setMostRecentBinderDocumentLookup(std::move(lookup));
    }

    // --- History (entries: "BinderDocUUIDs" or "CollectionUUID", "ViewMode", after a Plumenings view
    // "AggregateSelection"; stored as {"NavigationHistoryArray", "CurrentIndex"})
    const QVariantList& navigationHistory() const { return m_history.navigationHistory(); }
    int currentDocHistoryIndex() const { return m_history.currentDocHistoryIndex(); }
    static constexpr int MaximumHistoryEntries = PLMEditorHistory::MaximumHistoryEntries;
    // Replaces the history (a restored one): the index is clamped to the last entry, -1 for none.
    void setNavigationHistory_currentIndex(const QVariantList& entries, qint64 index)
    {
        m_history.setNavigationHistory_currentIndex(entries, index);
    }
    bool canNavigateBack() const { return m_history.canNavigateBack(); }
    bool canNavigateForward() const { return m_history.canNavigateForward(); }
    // The owner of the pane's history, for a command registered elsewhere that goes back or forward in this
    // pane (the window's Back and Forward in the other editor).
    PLMEditorHistory& history() { return m_history; }
    void navigateBack() { m_history.navigateBack(); }
    void navigateForward() { m_history.navigateForward(); }
    // Goes to the entry of that index (the tag of a history menu item).
    void navigateToBinderDocument(int index) { m_history.navigateToBinderDocument(index); }
    bool canClearNavigationHistory() const { return m_history.canClearNavigationHistory(); }
    void clearNavigationHistory() { m_history.clearNavigationHistory(); }
    // Drops the items' UUIDs from the entries (none given: the UUIDs of items no longer in the binder); entries
    // left empty or equal to the entry before them go.
    void removeBinderDocumentsFromNavigationHistory(const std::optional<PLMBinderDocumentList>& items)
    {
        m_history.removeBinderDocumentsFromNavigationHistory(items);
    }
    // Drops the collection's entries (none given: those of collections no longer in the project).
    void removeCollectionFromNavigationHistory(const std::optional<QString>& identifier)
    {
        m_history.removeCollectionFromNavigationHistory(identifier);
    }
    void forceCleanUpNavigationHistory() { m_history.forceCleanUpNavigationHistory(); }
    void cleanUpNavigationHistoryIfNecessary() { m_history.cleanUpNavigationHistoryIfNecessary(); }
    void saveNavigationHistory() { m_history.saveNavigationHistory(); }
    void savePlumeningsSelectedRangeInNavigationHistoryIfNecessary()
    {
        m_history.savePlumeningsSelectedRangeInNavigationHistoryIfNecessary();
    }
    // The history menus of the header's back and forward buttons (the entries behind or ahead).
    void fillNavigationHistoryMenu(QMenu& menu, bool back) { m_history.fillNavigationHistoryMenu(menu, back); }
    QString titleForNavigationHistoryEntry(const QVariantMap& entry) const
    {
        return m_history.titleForNavigationHistoryEntry(entry);
    }
    // The item standing for the collection in this pane; null when none.
    PLMBinderDocumentPointer collectionRepresentationForIdentifier(const QString& identifier) const;
    QIcon iconForBinderDocument(const PLMBinderDocumentPointer& item) const;
    static QIcon imageNamed(const QString& name);
    // The ranges that lie within a text of that length, in order (saved ranges come from files).
    static QList<platform::Range> rangesFittingLength(const QList<platform::Range>& ranges, qsizetype length);

    // --- Plumenings (the joined text, see PLMPanePlumenings)
    PLMPanePlumenings& plumenings() { return m_plumenings; }
    void updateBinderDocumentsAvailableForEditPlumenings()
    {
        m_plumenings.updateBinderDocumentsAvailableForEditPlumenings();
    }
    const QStringList& binderDocumentsForPlumeningsUUIDs() const
    {
        return m_plumenings.binderDocumentsForPlumeningsUUIDs();
    }
    unsigned editPlumeningsMode() const { return m_plumenings.editPlumeningsMode(); }
    bool editPlumeningsIsShowingContentsOfGroups() const
    {
        return m_plumenings.editPlumeningsIsShowingContentsOfGroups();
    }
    PLMBinderDocumentList binderDocumentsAvailableForEditPlumenings() const
    {
        return m_plumenings.binderDocumentsAvailableForEditPlumenings();
    }
    qsizetype indexOfBinderDocumentInEditPlumenings(const PLMBinderDocumentPointer& item) const
    {
        return m_plumenings.indexOfBinderDocumentInEditPlumenings(item);
    }
    void reloadAndDisplayEditPlumenings() { m_plumenings.reloadAndDisplayEditPlumenings(); }
    void endReloadAndDisplayEditPlumenings() { m_plumenings.endReloadAndDisplayEditPlumenings(); }
    void updateLoadingViewIfLoadingAggregateText() { m_plumenings.updateLoadingViewIfLoadingAggregateText(); }
    bool shouldShowTextLoadingProgressForBinderDocuments(const PLMBinderDocumentList& items) const
    {
        return m_plumenings.shouldShowTextLoadingProgressForBinderDocuments(items);
    }
    void setBinderDocuments_waitUntilEditPlumeningsLoaded(const PLMBinderDocumentList& items, bool wait)
    {
        m_plumenings.setBinderDocuments_waitUntilEditPlumeningsLoaded(items, wait);
    }
    void goToDocInPlumeningsAfterLoad(const QString& uuid) { m_plumenings.goToDocInPlumeningsAfterLoad(uuid); }
    void reloadEditPlumeningsAfterGroupSubdocumentsChangeIfNecessary(const void* sender)
    {
        m_plumenings.reloadEditPlumeningsAfterGroupSubdocumentsChangeIfNecessary(sender);
    }

    // --- Text of the pane
    void reloadAllText();
    void reloadTextForEditPlumenings() { m_plumenings.reloadTextForEditPlumenings(); }
    void processAggregatedTextComponents() { m_plumenings.processAggregatedTextComponents(); }
    void cancelProcessAggregatedTextComponents() { m_plumenings.cancelProcessAggregatedTextComponents(); }
    bool isLoadingAggregateText() const { return m_plumenings.isLoadingAggregateText(); }
    void setAggregateTextShouldBecomeFirstResponderAfterLoad(bool become)
    {
        m_plumenings.setAggregateTextShouldBecomeFirstResponderAfterLoad(become);
    }
    void setDocumentUUIDToSelectInAggregateTextAfterLoad(const QString& uuid)
    {
        m_plumenings.setDocumentUUIDToSelectInAggregateTextAfterLoad(uuid);
    }
    void removeTextStorageIfNecessary();
    // Puts the caret at the start of the item's text in the joined text; false when it is not a part of it.
    bool selectComponentOfBinderDocumentWithUniqueID(const QString& uuid)
    {
        return m_plumenings.selectComponentOfBinderDocumentWithUniqueID(uuid);
    }
    void scrollToSelectedRangeAfterLayoutIfNecessary() { m_plumenings.scrollToSelectedRangeAfterLayoutIfNecessary(); }
    void refreshTitleSizesInPlumenings() { m_plumenings.refreshTitleSizesInPlumenings(); }
    bool hasMultiplePages() const override;
    // Whether the current view is a PDF view or the text's page layout view; going to the page before or after
    // the one shown there.
    bool currentViewShowsPages() const;
    void goToAdjacentPage(bool next);
    void setSavedAggregateSelectedRanges(const QList<platform::Range>& ranges)
    {
        m_plumenings.setSavedAggregateSelectedRanges(ranges);
    }
    // The item storages (and the joined or snapshot text) the pane shows now.
    QList<const platform::TextStorage*> textStoragesShown() const;

    // --- Header bar delegate: contents, drops and drags
    bool headerViewCanNavigateBack(PLMHeaderView& headerView) override;
    bool headerViewCanNavigateForward(PLMHeaderView& headerView) override;
    bool headerViewCanGoToPreviousDocument(PLMHeaderView& headerView) override;
    bool headerViewCanGoToNextDocument(PLMHeaderView& headerView) override;
    quint64 headerView_validateDrop(PLMHeaderView& headerView, const platform::DraggingInfo& info) override;
    bool headerView_acceptDrop(PLMHeaderView& headerView, const platform::DraggingInfo& info) override;
    QMimeData* pasteboardWriterForHeaderView(PLMHeaderView& headerView) override;
    void headerView_draggingSession_endedAtPoint_operation(
        PLMHeaderView& headerView, QPointF point, quint64 operation) override;
    void headerViewDidEndEditing_textMovement(PLMHeaderView& headerView, PLMHeaderViewTextMovement movement) override;
    QWidget* mainViewForHeaderView(PLMHeaderView& headerView) override;
    QString toolTipForHeaderView(PLMHeaderView& headerView) override;
    // The go-to and document path menus of the header (filled when they open).
    QMenu* goToHeaderMenu() const { return m_headerMenus.goToHeaderMenu(); }
    QMenu* documentPathMenu() const { return m_headerMenus.documentPathMenu(); }
    bool ownsGoToMenu(const QMenu* menu) const;

    // --- The navigation list of the header's navigation button: one row per part of what the pane shows
    // (PLMPaneNavigationList keeps it.)
    using NavigationListRow = PLMPaneNavigationList::NavigationListRow;
    PLMPaneNavigationList& navigationList() const { return *m_navigationList; }
    QList<NavigationListRow> navigationListRows() { return m_navigationList->navigationListRows(); }
    int navigationListIndentationForBinderDocument(const PLMBinderDocumentPointer& item) const
    {
        return m_navigationList->navigationListIndentationForBinderDocument(item);
    }
    // The groups the outliner shows as folders (filled while the list is open).
    void updateOutlineFolderUUIDs() { m_navigationList->updateOutlineFolderUUIDs(); }
    const QStringList& outlineFolderUUIDs() const { return m_navigationList->outlineFolderUUIDs(); }
    void chooseNavigationListRow(const QString& uuid) { m_navigationList->chooseNavigationListRow(uuid); }

    // --- Go-to navigation
    // The item previous and next step from (see the sidebar's list).
    PLMBinderDocumentPointer currentNavigableBinderDocument() const;
    bool canGoToNextBinderDocument() const;
    bool canGoToPreviousBinderdocument() const;
    void goToNextBinderDocument();
    void goToPreviousBinderDocument();
    void selectBinderDocumentInCurrentCollection(const PLMBinderDocumentPointer& item);
    bool binderDocumentIsPartOfCurrentEditPlumeningsSession(const PLMBinderDocumentPointer& item) const;
    // Within the joined text when the item is a part of it (the caret at its start), else the item alone;
    // false for an unknown item or when the pane did not go there.
    bool goToBinderDocumentWithUniqueID(const QString& uuid);
    void goToBinderDocument(const QString& uuid);
    void revealCurrentDocumentsInAncestorWithUniqueID(const QString& uuid);
    void goToBinderDocumentInCurrentPath(const QString& uuid);
    void goToRandomBinderDocument();
    bool goToCollectionWithIdentifier(const QString& identifier);
    void goToCollection(const QString& identifier);
    void scrollEditPlumeningComponentForBinderDocumentToVisible(const PLMBinderDocumentPointer& item);
    void matchSplitDocuments();
    void viewSnapshotInOtherEditor(const QVariantMap& description);

    // --- Text view delegate
    std::optional<bool> textViewShouldChangeTextInRanges(platform::TextView& textView,
        const QList<platform::Range>& ranges, const std::optional<QStringList>& strings) override;
    platform::UndoManager* undoManagerForTextView(platform::TextView& textView) override;

    // --- Search marks (held by PLMEditorSearchMarks)
    // Marks what the window's last search found in the shown text (or PDF).
    void applySearchHighlightingIfNecessary() { m_searchMarks.applySearchHighlightingIfNecessary(); }
    void searchParametersDidChange(const platform::Notification& notification)
    {
        m_searchMarks.searchParametersDidChange(notification);
    }
    void clearSearchHighlighting(const platform::Notification& notification)
    {
        m_searchMarks.clearSearchHighlighting(notification);
    }
    // After an edit: asks every view showing the item to drop its marks, when the preference says so.
    void removeSearchHighlightingIfNecessary() { m_searchMarks.removeSearchHighlightingIfNecessary(); }
    void updateSearchHighlightingColorsIfNecessary() { m_searchMarks.updateSearchHighlightingColorsIfNecessary(); }
    bool didApplySearchHighlighting() const { return m_searchMarks.didApplySearchHighlighting(); }
    // A PDF match: highlighted with the plain highlight colour.
    void didMatchString(const platform::PDFSelection& selection) { m_searchMarks.didMatchString(selection); }

    // --- The pane as the delegate of its text (edits, selection, typing attributes, links)
    // The program's text editor of the pane; null when another text system was made.
    PLMTextEditorController* writingTextEditor() const override;
    // The items an edit of the ranges touches: the current item outside a joined text; in one, the items of
    // the component texts the ranges meet, in order (texts that belong to no item are left out).
    PLMBinderDocumentList binderDocumentsAffectedByChangesToRanges(const QList<platform::Range>& ranges) const;
    void updateCurrentAndInspectedBinderDocumentFromTextSelection();
    // Where a clicked item link opens for PLMClickedPlumenerLinksOpenMode and the modifier flags: the port's
    // linkOpenPlaceForMode_modifierFlags.
    // The preference for clicked item links (the other editor when unset), and the alert for a link to an item
    // that is gone.
    static qint64 clickedLinksOpenMode();
    static void alertDocumentLinkNotFound();
    void textDidChange(platform::TextView& textView) override;
    void textViewDidChangeSelection(platform::TextView& textView, const QList<platform::Range>& oldRanges) override;
    std::optional<QList<platform::Range>> textViewWillChangeSelection(platform::TextView& textView,
        const QList<platform::Range>& oldRanges, const QList<platform::Range>& newRanges) override;
    std::optional<platform::Attributes> textViewShouldChangeTypingAttributes(platform::TextView& textView,
        const platform::Attributes& oldAttributes, const platform::Attributes& newAttributes) override;
    std::optional<bool> textViewClickedOnLink(
        platform::TextView& textView, const QVariant& link, qsizetype characterIndex) override;
    // The project's contextual-menu items, with the main window as controller and menu type 0.
    platform::MenuItem* customOpenLinkMenuItemForContextualMenuOfTextView_link(
        JXBaseTextView& textView, const QVariant& link) override;
    QList<platform::MenuItem*> customItemsForContextualMenuOfTextView_isTextTable(
        JXBaseTextView& textView, bool isTextTable) override;
    QList<platform::MenuItem*> customLookUpItemsForContextualMenuOfTextView_lookUpString(
        JXBaseTextView& textView, const QString& lookUpString) override;
    std::optional<unsigned> layoutManager_drawingOptionForPlumeningsDividerAtRange_dividerType(
        JXLayoutManager& layoutManager, platform::Range range, unsigned dividerType) override;
    std::optional<bool> shouldUseCustomTextComponentTitleColorsForLayoutManager(
        JXLayoutManager& layoutManager) override;
    std::optional<QColor> layoutManager_colorForTextComponentTitleContainingRange(
        JXLayoutManager& layoutManager, platform::Range range) override;
    JXStylesManager* stylesManagerForLayoutManager(JXLayoutManager& layoutManager) override;
    JXStylesManager* stylesManagerForTextView(JXBaseTextView& textView) override;
    std::optional<platform::Attributes> defaultTypingAttributesForTextView(JXBaseTextView& textView) override;
    std::optional<platform::Attributes> defaultTypingAttributesForTextEditorController(
        PLMTextEditorController& controller) override;
    std::optional<bool> textViewIsInScriptMode(ZRTTextView& textView) override;
    // The target of the shown text, for the text editor's footer and target notifications.
    std::optional<quint64> statisticsTargetCountTypeForTextEditController(PLMTextEditorController& controller) override;
    std::optional<qint64> statisticsTargetCountForTextEditorController(PLMTextEditorController& controller) override;
    std::optional<quint64> statisticsTargetOverrunAllowanceForTextEditorController(
        PLMTextEditorController& controller) override;
    std::optional<quint64> statisticsTargetMinimumForTextEditorController(PLMTextEditorController& controller) override;
    std::optional<bool> showUserTargetNotificationsForTextInTextEditorController(
        PLMTextEditorController& controller) override;
    // Moves the target progress bar with the text's count.
    void statisticsWereUpdatedInTextEditorController(PLMTextEditorController& controller) override;

protected:
    std::unique_ptr<QWidget> makeView() override;
    void viewDidLoad() override;

private:
    // The header's submenus (PLMPaneHeaderMenus keeps them).
    void setUpHeaderSubmenus() { m_headerMenus.setUpHeaderSubmenus(); }
    // Fills the header's go-to, path, collection, snapshot and open-in menus; false for any other menu.
    bool updateHeaderSubmenu(platform::Menu& menu) { return m_headerMenus.updateHeaderSubmenu(menu); }
    // The header's snapshot entries: the snapshot's text is read when it is chosen.
    void viewSnapshotFromMenu(QObject* sender, bool inCopyholder)
    {
        m_headerMenus.viewSnapshotFromMenu(sender, inCopyholder);
    }
    void observeNotifications();
    bool isCurrentEditor() const override;
    void selectTabs(const QString& content, const QString& footer);
    void setMessage(const QString& message);
    void showPlace(const QString& tab, const QString& title);
    void attachTextStorage(const std::shared_ptr<platform::TextStorage>& storage);
    void setShownComponents(const JXTextComponentList& components);
    void recordInNavigationHistory(const PLMBinderDocumentList& items) { m_history.recordInNavigationHistory(items); }
    void dropUndoActionsOfTextStoragesNoLongerShown(const QList<const platform::TextStorage*>& formerlyShown);
    QString collectionIdentifierForItem(const PLMBinderDocumentPointer& item) const
    {
        return PLMEditorHistory::collectionIdentifierForItem(item);
    }
    void updateViewModeInNavigationHistory() { m_history.updateViewModeInNavigationHistory(); }
    QList<platform::Range> navigationAggregateSelection() const { return m_history.navigationAggregateSelection(); }
    static QIcon iconForImage(const platform::Image& image);
    void observeProjectChanges();
    void scheduleJoinedTextUpdateAfterChildrenChange(const platform::Notification& notification);

    static TextEditorMaker& textEditorMaker();
    PLMBinderDocumentPointer neighbourOfNavigableBinderDocument(int step) const;
    void goToNeighbourBinderDocument(int step);
    bool dragComesFromThisProject(const platform::DraggingInfo& info) const;
    void showDroppedImage(const QImage& image);
    void scrollTextToRectIfPossible(const QRectF& rect) { m_restoration.scrollTextToRectIfPossible(rect); }

    PLMEditorPaneWindowPort* m_mainWindowController = nullptr;
    PLMProjectPort* m_mainDocument = nullptr;
    QString m_autosaveName;

    // Views (owned by the pane's view once it exists).
    QPointer<PLMHeaderView> m_headerView;
    QPointer<QWidget> m_holderView;
    QPointer<QWidget> m_footerView;
    QPointer<platform::TabView> m_mainTabView;
    QPointer<platform::TabView> m_footerTabView;
    QPointer<PLMTextLoadingView> m_textLoadingView;
    QPointer<QLabel> m_messageLabel;
    QPointer<QToolButton> m_plumeningsNavigationButton;
    QPointer<QLabel> m_corkboardPlace;
    QPointer<QLabel> m_outlinerPlace;
    QPointer<QLabel> m_mediaPlace;
    // Shows media items, outside files and web pages (its views and footer controls stand in the tabs).
    std::unique_ptr<PLMMediaController> m_mediaController;
    QPointer<QLabel> m_docTypeTextField;
    QPointer<QLabel> m_itemCountTextField;
    QPointer<QLabel> m_footerTextLabel;
    std::unique_ptr<PLMPaneTextEditor> m_textEditor;

    // Text.
    std::shared_ptr<JXAggregateTextStorage> m_aggregateTextStorage;
    std::unique_ptr<platform::UndoManager> m_aggregateTextUndoManager;
    platform::UndoManager* m_textUndoManager = nullptr;
    std::shared_ptr<platform::TextStorage> m_shownTextStorage;
    std::shared_ptr<JXTextStorage> m_snapshotTextStorage;
    // What the layout manager holds while the pane shows no text.
    std::shared_ptr<platform::TextStorage> m_emptyTextStorage;

    // Items.
    QStringList m_binderDocumentUUIDs;
    QString m_currentBinderDocUUID;
    unsigned m_editorContentType = 0;
    unsigned m_editorSingleDocumentViewMode = 0;
    unsigned m_editorGroupsViewMode = 2;
    int m_defaultGroupViewMode = -1;
    int m_preSearchViewMode = -1;
    bool m_lockedInPlace = false;

    bool m_isDisplayingSnapshot = false;
    bool m_isDisplayingExternalMedia = false;
    bool m_isReloadingDocuments = false;
    bool m_isRefreshingCurrentDocuments = false;

    // Made on demand by corkboard() and outliner(), which never answer null.
    PLMGroupViewController* corkboard() const override;
    PLMGroupViewController* outliner() const override;
    void makeCorkboard();
    void makeOutliner();
    // Puts a view made after the pane's others where it would stand had it been made with them.
    void placeInFocusChainOfPane(QWidget* made, QWidget* before);
    std::unique_ptr<PLMGroupViewController> m_corkboard;
    std::unique_ptr<PLMGroupViewController> m_outliner;
    bool m_altEditorIgnoresSelectionChange = false;

    // The icons of items while the binder has no outline document to draw them (a pane without a window).
    mutable std::unique_ptr<PLMBinderIcons> m_binderIcons;

    // Filter bar (held by PLMEditorFilterBar).
    void makeFilterBar(QWidget* parent) { m_filterBar.makeFilterBar(parent, this); }
    void makeCorkboardFooterControls(QWidget* parent) { m_corkboardOptions.makeCorkboardFooterControls(parent); }
    void applyFilteredContents(const QString& tab, PLMBinderDocumentList& shown, unsigned& groupMode)
    {
        m_filterBar.applyFilteredContents(tab == CorkboardTab, shown, groupMode);
    }

    // Outliner columns (held by PLMEditorOutlinerColumns).
    void setUpOutlinerColumns() { m_outlinerColumns.setUpOutlinerColumns(); }
    void makeOutlinerCornerButton() { m_outlinerColumns.makeOutlinerCornerButton(); }
    void setOutlinerDisplayOptionRow(qsizetype row, bool on) { m_outlinerColumns.setOutlinerDisplayOptionRow(row, on); }

    std::vector<platform::ObserverToken> m_observers;
    void observeAppearancePreferences() { m_appearance->observeAppearancePreferences(); }
    void stopObservingAppearance() { m_appearance->stopObservingAppearance(); }
    // The owners of the pane's concerns and parts. Each holds the owners it works with, given when the pane makes
    // it; none is reached before the pane is made. An owner handed over as an interface another owner declares
    // (PLMPanePlumenings::Scrolling, PLMEditorOutlinerColumns::FilterChoices...) is declared before the owner
    // that takes it, so that it is made when it is handed over.
    // The search marks in the shown text.
    PLMEditorSearchMarks m_searchMarks;
    // The outliner's stored settings and column layout.
    PLMEditorOutlinerSettings m_outlinerSettings;
    // The navigation history of the header's arrows.
    PLMEditorHistory m_history;
    // The restored views, selections and scroll positions of the pane's items.
    PLMPaneRestoration m_restoration;
    // The docked copyholder and the focus between it and the content.
    PLMEditorCopyholder m_paneCopyholder;
    // The corkboard's and outliner's filter bar.
    PLMEditorFilterBar m_filterBar;
    // The corkboard's and outliner's footer controls and options.
    PLMEditorCorkboardOptions m_corkboardOptions;
    // The outliner's columns, their chooser and menu.
    PLMEditorOutlinerColumns m_outlinerColumns;
    // Owners of the pane's parts no other owner reaches, made in the constructor.
    void makePartOwners();
    // The pane's commands, in its registry (PLMDocumentViewControllerCommands.cpp): the item, adding, option,
    // metadata, script and PDF commands of its menus, buttons and footer.
    void registerCommands();
    void registerItemCommands();
    void registerAddCommands();
    void registerOptionCommands();
    std::unique_ptr<PLMPaneNavigationList> m_navigationList;
    std::unique_ptr<PLMPaneAppearance> m_appearance;
    std::unique_ptr<PLMPaneBars> m_bars;
    // The header bar's submenus.
    PLMPaneHeaderMenus m_headerMenus;
    // The focused-item actions, sent to the pane.
    PLMPaneFocusedItemActions m_focusedItemActions {*this, *this};
    // The inspected item and the inspector lock.
    PLMPaneInspection m_inspection {*this, m_paneCopyholder, m_corkboardOptions, m_restoration, inspectionHooks()};
    PLMPaneInspection::Hooks inspectionHooks();
    // The pane's context, open-with and header menus, sent to the pane.
    PLMPaneMenus m_paneMenus {*this, *this, m_headerMenus, m_history, m_filterBar, m_paneCopyholder, paneMenusHooks()};
    PLMPaneMenus::Hooks paneMenusHooks();
    // The joined text (Plumenings) and its load.
    PLMPanePlumenings m_plumenings {*this, m_history, m_restoration, m_searchMarks, plumeningsHooks()};
    PLMPanePlumenings::Hooks plumeningsHooks();
};
