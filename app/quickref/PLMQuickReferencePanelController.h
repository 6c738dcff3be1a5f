#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/controls/PLMHeaderIcon.h"
#include "app/itemviews/PLMQuickReferenceViewController.h"
#include "app/ports/PLMQuickReferencePanelProjectPort.h"
#include "framework/controls/JXLozengeMenuButton.h"
#include "framework/controls/PLMSplitView.h"
#include "framework/tables/JXTableView.h"
#include "platform/appkit/CommandRegistry.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"

#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <vector>

namespace quickrefpanelcommands {
struct PanelValidationState;
}

class JXTextFormatBarController;
class PLMAccessoryHeaderView;
class PLMProjectPort;
class PLMQuickReferenceCommentsPage;
class PLMQuickReferenceContentView;
class PLMQuickReferenceNotesPage;
class PLMQuickReferencePicturePage;
class PLMQuickReferencePanelController;
class PLMQuickReferencePanelWindowEvents;
class PLMTextEditorSettingsManager;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class PLMCustomMetaDataViewController;
class PLMBookmarksArrayController;
class PLMBookmarksArrayControllerDelegate;
class PLMKeywordsArrayController;
class QStackedWidget;
class QToolButton;

// A floating window beside the project window that shows one binder item, or one outside file or address,
// through an embedded quick reference view: a header (icon, editable title, metadata pop-up, split
// button), an optional format bar, a metadata pane below or beside the main view, a footer with the label
// and status pop-ups, and an optional project bookmarks pane on the left. It describes itself in a settings
// dictionary (currentSettings) that reopens it as it was. Main thread only.
class PLM_EXPORT PLMQuickReferencePanelController : public platform::WindowController,
                                                    public PLMQuickReferenceViewControllerDelegate,
                                                    public PLMHeaderIconPartner,
                                                    public platform::SplitViewDelegate {
public:
    // Metadata modes: the tags of the metadata pop-up (-1 hides the pane; 6 only for text items).
    enum MetaDataMode : qint64 {
        NoMetaData = -1,
        SynopsisMode = 0,
        PictureMode = 1,
        NotesMode = 2,
        KeywordsMode = 3,
        BookmarksMode = 4,
        CustomMetaDataMode = 5,
        CommentsMode = 6,
    };
    // The tags of the split commands.
    enum SplitCommand { NoSplitTag = 2002, HorizontalSplitTag = 2003, VerticalSplitTag = 2004 };

    PLMQuickReferencePanelController();
    ~PLMQuickReferencePanelController() override;

    // Attaches the panel to its project once (a second project is ignored until clearMainDocument).
    void setMainDocument(PLMProjectPort* document);
    void clearMainDocument();
    PLMProjectPort* mainDocument() const { return m_mainDocument; }
    void setProjectServices(PLMQuickReferencePanelProjectPort* services) { m_services = services; }

    // --- Opening and settings

    void showWithBinderDocument(const PLMBinderDocumentPointer& item) { showWithBinderDocument_settings(item, {}); }
    // From stored settings, or (none) from the defaults for new panels; then shows the window.
    void showWithBinderDocument_settings(
        const PLMBinderDocumentPointer& item, const std::optional<QVariantMap>& settings);
    // Shows the bookmarks pane and the project bookmark of that row (an empty panel for a row outside the
    // list), then opens as a new panel does.
    void showWithProjectBookmarkAtIndex(int index);
    // None when the panel shows neither an item nor an outside address.
    std::optional<QVariantMap> currentSettings();

    // --- What is shown

    void setBinderDocument(const PLMBinderDocumentPointer& item);
    void setExternalURL_name(const QUrl& url, const QString& name);
    PLMBinderDocumentPointer binderDocument() const;
    QString binderDocumentUUID() const { return m_binderDocumentUUID; }
    QUrl externalURL() const { return m_externalURL; }
    QString externalFileName() const { return m_externalFilename; }
    QString uniqueID() const { return m_uniqueID; }
    PLMQuickReferenceViewController& quickRefViewController() { return *m_quickRef; }

    // --- Metadata pane

    bool isMetaDataCollapsed() const { return m_isMetaDataCollapsed; }
    void setMetaDataCollapsed(bool collapsed);
    qint64 currentMetaDataMode() const;
    qint64 textMetaDataMode() const { return m_textMetaDataMode; }
    // Selects the tag in the pop-up when it has it (else the selection stays) and applies the selection.
    void selectMetaDataTag(qint64 tag);
    void setMetaDataMode(qint64 mode);
    bool hasMetaDataTag(qint64 tag) const;
    // The page of the pane the mode shows ("NOTES", "PICTURE", ..., "MESSAGE").
    QString metaDataPage() const;
    static QString metaDataPageForMode(qint64 mode);
    bool isSplitVertical() const { return m_splitView->isVertical(); }
    void changeDocumentSplit(int tag);
    void toggleMetaDataSplitType();
    bool showsFormatBar() const;
    void setShowsFormatBar(bool shows);
    JXTextFormatBarController* formatBarController() const { return m_formatBarController.get(); }
    // The footer page: "EMPTY", "TEXT", "SCRIPT" or "MEDIA".
    QString footerPage() const;

    // --- Geometry and the bookmarks pane

    bool isProjectBookmarksPaneVisible() const { return m_isProjectBookmarksPaneVisible; }
    void setProjectBookmarksPaneVisible(bool visible);
    void toggleProjectBookmarksPaneVisible() { setProjectBookmarksPaneVisible(!m_isProjectBookmarksPaneVisible); }
    QSize minimumWindowSize() const;
    // The frame the window's maximise command takes, from the screen's default frame.
    QRect standardFrameForDefaultFrame(const QRect& defaultFrame);
    // The standard frame, or back to the frame the user gave it when it has that already.
    void zoom();
    // A floating panel stays above the project window and hides while the program is inactive.
    bool isFloating() const { return m_floats; }
    void setFloating(bool floats);
    PLMSplitView* splitView() const { return m_splitView; }
    PLMSplitView* bookmarksSplitView() const { return m_bookmarksSplitView; }
    PLMQuickReferenceContentView* mainPane() const;
    QWidget* metaDataView() const { return m_metaDataView; }

    // --- Project bookmarks pane

    JXTableView* projectBookmarksList() const;
    PLMBookmarksArrayController* projectBookmarksController() const { return m_projectBookmarksController.get(); }
    PLMAccessoryHeaderView* projectBookmarksHeader() const;
    // The selection action of the list: an outside bookmark shows its address, an item bookmark its item
    // (another panel showing it closes), an empty list empties the panel; rows without a selection change
    // nothing.
    void changeProjectBookmarkSelection();
    // Answers of the bookmark lists: the project list does not open the item this panel shows already.
    bool canOpenBinderDocumentsInQuickReference(bool projectList, const PLMBinderDocumentList& items) const;
    void openBookmarkSubdocument(const PLMBinderDocumentPointer& item);
    // The answers of both bookmark lists to their questions above.
    std::unique_ptr<PLMBookmarksArrayControllerDelegate> makeBookmarksDelegate();
    // The item's own lists on the metadata pages.
    JXTableView* bookmarksTable() const;
    PLMBookmarksArrayController* bookmarksController() const { return m_bookmarksController.get(); }
    // The item's keyword list and custom metadata rows, edited as in the inspector.
    JXTableView* keywordsTable() const;
    QWidget* customMetaDataTable() const;
    PLMKeywordsArrayController* keywordsController() const { return m_keywordsController.get(); }
    PLMCustomMetaDataViewController* customMetaDataController() const { return m_customMetaDataController.get(); }

    // --- Focus and inspector commands

    // The view of the embedded view controller that takes the focus.
    QWidget* currentView() const;
    // The view of the metadata mode that takes the focus; none while the pane is hidden or for no mode.
    QWidget* currentMetaDataView() const;
    // Main view, then the metadata pane (when shown), then the project bookmarks (when shown), and round.
    void navigateToNextView();
    QString nameOfNextNavigableView() const;
    // Tag 3 edits the title; any other beeps.
    void navigateToView(int tag);
    // An inspector mode tag (0 notes, 1 bookmarks, -2 keywords, 2 metadata, 4 comments, else synopsis) picks
    // the metadata mode; the same command again moves the focus into the page.
    void changeInspectorViewMode(int tag);

    // --- Header

    QLineEdit* titleTextField() const { return m_titleField; }
    PLMHeaderIcon* headerIcon() const { return m_headerIcon; }
    // Dragging the header icon drags the item as the binder does (nothing for no item or a collection).
    std::optional<std::unique_ptr<QMimeData>> pasteboardWriterForHeaderIcon(PLMHeaderIcon& icon) override;
    void headerIcon_draggingSession_endedAtPoint_operation(
        PLMHeaderIcon& icon, QDrag& drag, QPoint point, Qt::DropAction operation) override;
    QComboBox* metaDataPopup() const { return m_metaDataPopup; }
    QToolButton* splitButton() const { return m_splitButton; }
    JXLozengeMenuButton* labelPopup() const { return m_labelPopup; }
    JXLozengeMenuButton* statusPopup() const { return m_statusPopup; }
    // Assign the chosen entry's tag to the item through the project (undoable).
    void changeLabel(int index);
    void changeStatus(int index);

    // The panel's own undo manager for the commands of its window (the item's text keeps the project's
    // undo manager of the item); emptied whenever the panel switches items.
    platform::UndoManager* undoManager() const override { return m_undoManager.get(); }

    QString windowTitleForDocumentDisplayName(const QString& displayName) override;
    // The title as it is, without an edited mark: the panel never shows one.
    void synchronizeWindowTitleWithDocumentName() override;

    // --- Synopsis, notes, picture and comments pages

    PLMQuickReferenceNotesPage& notesPage() const { return *m_notesPage; }
    PLMQuickReferencePicturePage& picturePage() const { return *m_picturePage; }
    PLMQuickReferenceCommentsPage& commentsPage() const { return *m_commentsPage; }
    // Notes mode: the pop-up's tag is 2, so the shared text view shows the notes.
    bool isNotesMode() const { return currentMetaDataMode() == NotesMode; }
    void reloadSynopsisOrNotesText();
    void removeSynopsisOrNotesText();
    bool shouldOpenCommentsInInspectorIgnoringModifiers(bool ignore) const;

    JXTextCommentsView* textCommentsViewForQuickReferenceViewController(PLMQuickReferenceViewController&) override;
    void quickReferenceViewController_goToComment(
        PLMQuickReferenceViewController&, const std::shared_ptr<JXComment>& comment) override;
    bool editsComments() const override { return true; }
    // Items opened from the text show in this panel.
    bool quickReferenceViewController_shouldOpenBinderDocument(
        PLMQuickReferenceViewController&, const PLMBinderDocumentPointer& item) override;
    bool quickReferenceViewController_handleNavigateToBinderDocument(
        PLMQuickReferenceViewController&, const PLMBinderDocumentPointer& item) override;
    void quickReferenceViewController_editComment_inTextView_isFootnote_isAdding(PLMQuickReferenceViewController&,
        const std::shared_ptr<JXComment>& comment, ZRTTextView& textView, bool isFootnote, bool isAdding) override;

    // --- Commands, menu validation and appearance

    // The menu rules: the panel's registered commands', then those of the commands others perform while its
    // window is key; any other action is enabled. They stand for Undo and Redo too.
    bool validateUserInterfaceItem(const platform::CommandId& action, platform::MenuItemState& item);
    void toggleFormatBar() { setShowsFormatBar(!showsFormatBar()); }
    void toggleHighlightTextSelection();
    void zoomIn();
    void zoomOut();
    void scaleTextView(QObject* sender);
    void sortSelectedItems(QObject* sender);
    // Snapshots the item shown, untitled, with the shutter sound; an alert when it cannot be written.
    void takeSnapshot();
    bool autoGenerateSynopsisCanUseSelection() const;
    // Document links: the embedded text's own commands, or the project window's for the notes.
    bool canCreatePlumenerLink() const;
    bool canUpdatePlumenerLinks() const;
    void createPlumenerLink(QObject* sender);
    void updatePlumenerLinksToUseTargetTitles();
    void autoGenerateSynopsesOfSelectedDocuments();
    void binderDocumentsWereConverted(const platform::Notification& notification);
    // Editor-like answers while the panel's window is key.
    bool isTextDocumentVisible() const;
    ZRTTextView* firstTextView() const;
    quint64 textMode() const;
    void setTextMode(quint64 mode);
    bool textViewHasFirstResponder() const;
    bool inPDFMode() const;
    // The preferences followed (in the order they are observed) and the reaction to one of them.
    static QStringList preferencesToObserve();
    void preferenceDidChange(const QString& key);
    void updateRevisionColors();
    void updateNotesOrSynopsisTextColorOverride();
    void updateCommentsAppearance();
    void appearanceDidChange();
    bool isDarkAppearance() const;
    // The panel's size as it is now, remembered for the next panel (on each resize of its window).
    void rememberWindowSize();

    // --- Split view delegate

    std::optional<double> constrainMinCoordinate(platform::SplitView& split, double proposed, int divider) override;
    std::optional<double> constrainMaxCoordinate(platform::SplitView& split, double proposed, int divider) override;
    bool resizeSubviewsWithOldSize(platform::SplitView& split, const QSize& oldSize) override;

protected:
    std::unique_ptr<QWidget> makeWindow() override;
    void windowDidLoad() override;
    void windowWillClose() override;

private:
    // The panel's commands, in its registry, and the menu rules of the others
    // (PLMQuickReferencePanelControllerCommands.cpp).
    void registerCommands();
    quickrefpanelcommands::PanelValidationState panelValidationState() const;
    platform::CommandRegistry m_menuRules;
    void buildWindow(QWidget& window);
    void applySettings(const PLMBinderDocumentPointer& item, const QVariantMap& settings);
    void applyDefaults(const QString& sizeKey);
    void finishOpening();
    // Lays the window's views out now, so that split sizes apply to their final extents.
    void settleLayout();
    void setSplitVertical(bool vertical);
    void updateHeader();
    void rebuildMetaDataPopup(bool withComments);
    void rebuildLabelAndStatusPopups();
    void selectLabelAndStatusOfItem();
    void labelAndStatusNeedUpdating(const platform::Notification& notification);
    void labelAndStatusSettingsDidChange(const platform::Notification& notification);
    void updateHeaderIcon();
    void reloadProjectBookmarks();
    void selectShownBookmark();
    void reloadItemLists();
    void setUpWindowEvents();
    void applicationStateChanged(Qt::ApplicationState state);
    void binderDocumentsWillBeDeleted(const platform::Notification& notification);
    void binderDocumentWasRenamed(const platform::Notification& notification);
    void renameFromTitleField();
    void buildMetaDataPages();
    void attachMetaDataPages();
    void observePreferences();

    PLMProjectPort* m_mainDocument = nullptr;
    PLMQuickReferencePanelProjectPort* m_services = nullptr;
    std::unique_ptr<PLMQuickReferenceViewController> m_quickRef;
    std::unique_ptr<PLMTextEditorSettingsManager> m_textSettingsManager;
    std::unique_ptr<platform::UndoManager> m_undoManager;
    QString m_binderDocumentUUID;
    QUrl m_externalURL;
    QString m_externalFilename;
    QString m_uniqueID;
    bool m_isShowingExternalMedia = false;
    bool m_isMetaDataCollapsed = true;
    bool m_wasMetaDataCollapsed = true;
    bool m_isProjectBookmarksPaneVisible = false;
    bool m_floats = true;
    bool m_hiddenWhileInactive = false;
    QRect m_userFrame;
    bool m_adjustingFrame = false;
    int m_metaDataThickness = 0;
    qint64 m_textMetaDataMode = NoMetaData;

    QPointer<PLMSplitView> m_bookmarksSplitView;
    QPointer<PLMSplitView> m_splitView;
    QPointer<PLMQuickReferenceContentView> m_mainPane;
    std::unique_ptr<JXTextFormatBarController> m_formatBarController;
    std::unique_ptr<PLMQuickReferencePanelWindowEvents> m_windowEvents;
    QPointer<QWidget> m_metaDataView;
    QPointer<QStackedWidget> m_metaDataTabView;
    QPointer<QStackedWidget> m_footerTabView;
    QPointer<JXTableView> m_projectBookmarksList;
    QPointer<QWidget> m_projectBookmarksPane;
    QPointer<PLMAccessoryHeaderView> m_projectBookmarksHeader;
    QPointer<JXTableView> m_bookmarksTable;
    std::unique_ptr<PLMBookmarksArrayControllerDelegate> m_bookmarksDelegate;
    std::unique_ptr<PLMBookmarksArrayController> m_projectBookmarksController;
    std::unique_ptr<PLMBookmarksArrayController> m_bookmarksController;
    QPointer<JXTableView> m_keywordsTable;
    QPointer<QWidget> m_customMetaDataTable;
    std::unique_ptr<PLMKeywordsArrayController> m_keywordsController;
    std::unique_ptr<PLMCustomMetaDataViewController> m_customMetaDataController;
    QPointer<PLMHeaderIcon> m_headerIcon;
    QPointer<QLineEdit> m_titleField;
    QPointer<QComboBox> m_metaDataPopup;
    QPointer<QToolButton> m_splitButton;
    QPointer<JXLozengeMenuButton> m_labelPopup;
    QPointer<JXLozengeMenuButton> m_statusPopup;
    std::unique_ptr<PLMQuickReferenceNotesPage> m_notesPage;
    std::unique_ptr<PLMQuickReferencePicturePage> m_picturePage;
    std::unique_ptr<PLMQuickReferenceCommentsPage> m_commentsPage;
    qint64 m_loadedNotesMode = NoMetaData;
    std::vector<platform::ObserverToken> m_observers;
};
