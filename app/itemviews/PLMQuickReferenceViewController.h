#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/itemviews/PLMQuickReferenceHistory.h"
#include "app/itemviews/PLMQuickReferenceLinkTarget.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "platform/appkit/ViewController.h"
#include "platform/foundation/NotificationCenter.h"

#include <QColor>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quickrefcommands {
struct ValidationState;
}

class JXComment;
class JXTextCommentsView;
class JXTextStorage;
class PLMEditorPaneWindowPort;
class PLMProjectPort;
class PLMMediaController;
class PLMQuickReferenceViewController;
class PLMScreenplayFormatting;
class PLMTextContextualMenuItems;
class QComboBox;
class QLabel;
class QToolButton;
namespace platform {
class AttributedString;
class MenuItem;
class TabView;
class UndoManager;
} // namespace platform

// The owner of a single-item viewer; every question is optional.
class PLM_EXPORT PLMQuickReferenceViewControllerDelegate {
public:
    virtual ~PLMQuickReferenceViewControllerDelegate();
    virtual JXTextCommentsView* textCommentsViewForQuickReferenceViewController(PLMQuickReferenceViewController&)
    {
        return nullptr;
    }
    virtual void quickReferenceViewController_goToComment(
        PLMQuickReferenceViewController&, const std::shared_ptr<JXComment>&)
    {
    }
    // Answers whether the owner edits comments (false: new comments are simply added).
    virtual bool editsComments() const { return false; }
    virtual void quickReferenceViewController_editComment_inTextView_isFootnote_isAdding(
        PLMQuickReferenceViewController&, const std::shared_ptr<JXComment>&, ZRTTextView&, bool, bool)
    {
    }
    virtual bool quickReferenceViewController_shouldOpenBinderDocument(
        PLMQuickReferenceViewController&, const PLMBinderDocumentPointer&)
    {
        return true;
    }
    virtual void quickReferenceViewController_didOpenBinderDocument(
        PLMQuickReferenceViewController&, const PLMBinderDocumentPointer&)
    {
    }
    // true: the owner took the step and nothing is loaded here.
    virtual bool quickReferenceViewController_handleNavigateToBinderDocument(
        PLMQuickReferenceViewController&, const PLMBinderDocumentPointer&)
    {
        return false;
    }
    virtual void quickReferenceViewControllerDidNavigateThroughHistory(PLMQuickReferenceViewController&) { }
};

// Marks up the current text with its differences from a snapshot's text; none when the comparison fails.
using PLMSnapshotComparer = std::function<std::optional<platform::AttributedString>(
    PLMProjectPort* document, const platform::AttributedString& current, const platform::AttributedString& snapshot)>;
// The same for the project at the package path, in the project's comparison granularity.
using PLMProjectSnapshotComparer = std::function<std::optional<platform::AttributedString>(
    const QString& projectPath, const platform::AttributedString& current, const platform::AttributedString& snapshot)>;

// One thing at a time in a small viewer: the text of one binder item (editable, with its own text editor),
// a snapshot (read-only, plain or marked with its differences from the current text), a non-text item
// through the media viewer, an outside file or web page, or a message; with a back and forward history of
// the items shown. Its owner (a quick reference panel, the docked copyholder, a bookmark preview) places the
// view, is its delegate and switches its optional features on.
//
// The view is a tab view with the pages "MESSAGE", "TEXT" and "MEDIA" (the media viewer's own tab view,
// whose pages are "PDF", "WEB", "IMAGE", "QUICKTIME", "LINK", ...) over a footer with the statistics field,
// the script element pop-up and the backtrack button. The shown item is always looked up by its UUID. Main
// thread only.
class PLM_EXPORT PLMQuickReferenceViewController : public platform::ViewController,
                                                   public PLMTextEditorControllerDelegate {
public:
    PLMQuickReferenceViewController();
    ~PLMQuickReferenceViewController() override;

    // --- Set-up

    // Only the first project sticks until clearMainDocument; nullptr only drops the reference.
    void setMainDocument_interfaceType(PLMProjectPort* document, PLMTextEditorInterfaceType type);
    // Detaches the text system and the media viewer; from another thread it waits for the main thread.
    void clearMainDocument();
    PLMProjectPort* mainDocument() const { return m_mainDocument; }
    PLMTextEditorInterfaceType interfaceType() const { return m_interfaceType; }
    void setDelegate(PLMQuickReferenceViewControllerDelegate* delegate) { m_delegate = delegate; }
    PLMQuickReferenceViewControllerDelegate* delegate() const { return m_delegate; }
    // The project window the link targets and item commands go through (not owned; none by default).
    void setWindowServices(PLMEditorPaneWindowPort* window) { m_window = window; }
    PLMEditorPaneWindowPort* windowServices() const { return m_window; }
    // Where the viewer sits; by default from the interface type (2 a panel, 4 the inspector, 5 the
    // composition window's inspector, else the project window).
    void setPlacement(PLMQuickReferencePlacement placement) { m_placement = placement; }
    PLMQuickReferencePlacement placement() const;
    // Shows the item in the full-screen composition window (from its inspector panel).
    void setCompositionWindowShower(std::function<void(const PLMBinderDocumentPointer&)> shower)
    {
        m_compositionShower = std::move(shower);
    }
    void setSnapshotComparer(PLMSnapshotComparer comparer) { m_snapshotComparer = std::move(comparer); }
    // The script formatting the script commands go to (not owned; none: they do nothing). It follows the
    // view's text mode.
    void setScreenplayFormatting(PLMScreenplayFormatting* formatting);
    PLMScreenplayFormatting* screenplayFormatting() const { return m_screenplayFormatting; }
    // The items added to the text view's contextual menu, asked with this view as controller and menu type 1
    // (not owned; none: the project's own, or only the text view's items without a project).
    void setContextualMenuItems(PLMTextContextualMenuItems* items) { m_contextualMenuItems = items; }
    // The items given, else the project's.
    PLMTextContextualMenuItems* contextualMenuItems() const;
    // The project's comparison, as installed at start by the snapshot views; without one every granularity
    // is compared, in the preferences' comparison colours.
    static PLMSnapshotComparer defaultSnapshotComparer();
    static void setProjectSnapshotComparer(PLMProjectSnapshotComparer comparer);

    PLMTextEditorController& textEditorController() { return *m_textEditor; }
    PLMMediaController& mediaController() { return *m_mediaController; }
    platform::TabView* mainTabView() const;
    PLMTextView* textView() const;
    ZRTTextView* firstTextView() const;
    QComboBox* scriptElementsPopup() const { return m_scriptElementsPopup; }
    QToolButton* backtrackButton() const { return m_backtrackButton; }
    // The message page's text.
    QString messageText() const;

    // --- Feature switches

    void setAllowsWrapToPage(bool allows);
    bool allowsWrapToPage() const { return m_allowsWrapToPage; }
    void setAllowsLineNumbering(bool allows);
    bool allowsLineNumbering() const { return m_allowsLineNumbering; }
    // While false the history commands pass this controller by on the responder chain.
    // The history commands are answered only while allowed.
    void setAllowsHistoryNavigation(bool allows);
    bool allowsHistoryNavigation() const { return m_allowsHistoryNavigation; }
    void setUsesMinimalTextContainerInset(bool uses);
    bool usesMinimalTextContainerInset() const;
    QString noSelectionMessage() const { return m_noSelectionMessage; }
    void setNoSelectionMessage(const QString& message);

    // --- What is shown

    PLMBinderDocumentPointer binderDocument() const;
    QString binderDocumentUUID() const { return m_binderDocumentUUID; }
    void setBinderDocument(const PLMBinderDocumentPointer& item) { setBinderDocument_withMediaSettings(item, {}); }
    void setBinderDocument_withMediaSettings(const PLMBinderDocumentPointer& item, const QVariantMap& settings);
    void setBinderDocumentWithPermissionOfDelegate(const PLMBinderDocumentPointer& item);
    void loadURL(const QUrl& url);
    static bool URLWillLoadAsWebPage(const QUrl& url);
    // A snapshot description ("SnapshotInfo", "SnapshotBinderUUID", "SnapshotTitle", "SnapshotTextMode",
    // optional "UseAltText"); false (and the view as it was) without a record or text.
    bool loadSnapshotInfo(const QVariantMap& description);
    void showMessage(const QString& text);
    void showMessageViewButtonWithAction_title(std::function<void()> action, const QString& title);
    bool isDisplayingSnapshot() const { return m_isDisplayingSnapshot; }
    bool isDisplayingComparedSnapshot() const;
    bool isDisplayingExternalMedia() const { return m_isDisplayingExternalMedia; }
    bool isTextDocumentVisible() const;
    bool isDisplayingTextDocumentOrSnapshot() const { return isTextDocumentVisible() || m_isDisplayingSnapshot; }
    QWidget* currentView() const;
    QUrl currentMediaURL() const;
    // The page shown: "MESSAGE", "TEXT", or the media viewer's page while it shows something.
    QString selectedPage() const;
    // The shown text (the item's or the snapshot's); null for none.
    platform::TextStorage* shownTextStorage() const;
    bool saveViewStateForCurrentBinderDocument();

    // Ranges wholly inside the text get a temporary background colour; others are skipped.
    void addTemporaryHighlightRanges_color(const QList<platform::Range>& ranges, const QColor& color);
    void clearTemporaryHighlightRanges();

    // --- History

    const PLMQuickReferenceHistory& history() const { return m_history; }
    bool canNavigateBack() const;
    bool canNavigateForward() const { return m_history.canGoForward(); }
    bool hasNavigationHistory() const { return !m_history.isEmpty(); }
    void navigateBack();
    void navigateForward();
    void clearNavigationHistory() { m_history.clear(); }

    // --- Commands (PLMQuickReferenceViewControllerCommands.cpp)

    void setTextMode(quint64 mode);
    quint64 textMode() const { return m_textEditor->textMode(); }
    void changeTextMode();
    void addToCollection(QObject* sender);
    // The shown item's format, through the project window (Alt converts without showing the options).
    void convertFormatOfSelectedDocuments();
    // A document link at the selection to the item the sender names (none: the window asks for the target).
    void createPlumenerLink(QObject* sender);
    void updatePlumenerLinksToUseTargetTitles();
    void openInExternalEditor();
    void revealInBinder();
    bool canZoomIn() const;
    bool canZoomOut() const;
    void zoomIn();
    void zoomOut();

    // --- Text delegate answers (PLMQuickReferenceViewControllerTextDelegate.cpp)

    platform::UndoManager* undoManagerForTextView(platform::TextView& textView) override;
    // The Find panel's questions: the owner's comments margin, and the revision colour for replaced text.
    JXTextCommentsView* commentsViewForTextView(platform::TextView& textView) override;
    QColor findAndReplaceTextColorForTextView(platform::TextView& textView) override;
    JXStylesManager* stylesManagerForTextView(JXBaseTextView& textView) override;
    std::optional<bool> textViewIsEditingScriptDocument(JXBaseTextView& textView) override;
    std::optional<bool> textViewIsInScriptMode(ZRTTextView& textView) override;
    std::optional<bool> textViewShouldFixUpMarkedTextTypingAttributes(JXBaseTextView& textView) override;
    std::optional<bool> textViewShouldChangeTextInRanges(platform::TextView& textView,
        const QList<platform::Range>& ranges, const std::optional<QStringList>& strings) override;
    void textDidChange(platform::TextView& textView) override;
    std::optional<platform::Attributes> textViewShouldChangeTypingAttributes(platform::TextView& textView,
        const platform::Attributes& oldAttributes, const platform::Attributes& newAttributes) override;
    std::optional<bool> textViewClickedOnLink(
        platform::TextView& textView, const QVariant& link, qsizetype characterIndex) override;
    std::optional<bool> textView_shouldAddCommentAtRange_isFootnote(
        ZRTTextView& textView, platform::Range range, bool isFootnote) override;
    void textView_didAddComment(ZRTTextView& textView, const std::shared_ptr<JXComment>& comment) override;
    platform::MenuItem* customOpenLinkMenuItemForContextualMenuOfTextView_link(
        JXBaseTextView& textView, const QVariant& link) override;
    QList<platform::MenuItem*> customItemsForContextualMenuOfTextView_isTextTable(
        JXBaseTextView& textView, bool isTextTable) override;
    QList<platform::MenuItem*> customLookUpItemsForContextualMenuOfTextView_lookUpString(
        JXBaseTextView& textView, const QString& lookUpString) override;
    std::optional<platform::Attributes> defaultTypingAttributesForTextEditorController(
        PLMTextEditorController& controller) override;
    std::optional<quint64> statisticsTargetCountTypeForTextEditController(PLMTextEditorController& controller) override;
    std::optional<qint64> statisticsTargetCountForTextEditorController(PLMTextEditorController& controller) override;
    std::optional<quint64> statisticsTargetOverrunAllowanceForTextEditorController(
        PLMTextEditorController& controller) override;
    std::optional<quint64> statisticsTargetMinimumForTextEditorController(PLMTextEditorController& controller) override;
    std::optional<bool> showUserTargetNotificationsForTextInTextEditorController(
        PLMTextEditorController& controller) override;
    JXStylesManager* stylesManagerForLayoutManager(JXLayoutManager& layoutManager) override;
    // Carries out a click on a link to an existing item for the modifier keys (platform flags).
    void openLinkedBinderDocument_modifierFlags(const PLMBinderDocumentPointer& item, quint64 modifierFlags);
    // Whether the item of the command is enabled now; it may set the item's check mark and title. The answer of
    // the command's entry in commands(); a command not registered there answers as a view controller does (enabled).
    bool validateUserInterfaceItem(const platform::CommandId& action, platform::MenuItemState& item);

protected:
    std::unique_ptr<QWidget> makeView() override;

private:
    // The viewer's commands, in its registry (PLMQuickReferenceViewControllerCommands.cpp).
    void registerCommands();
    quickrefcommands::ValidationState validationState() const;
    void finishShowing(const PLMBinderDocumentPointer& item);
    void removeMainText();
    void reloadMainText();
    void selectPage(const QString& page);
    void setMessageText(const QString& text);
    void observeNotifications();
    void binderDocumentsWillBeDeleted(const platform::Notification& notification);
    void binderDocumentWasConverted(const platform::Notification& notification);
    void binderDocumentsWereConverted(const platform::Notification& notification);
    void binderDocumentWasRenamed(const platform::Notification& notification);
    void pdfHighlightsDidChange(const platform::Notification& notification);
    bool isOwnProject(const platform::Notification& notification) const;
    void navigateTo(const QString& uuid);

    std::unique_ptr<PLMTextEditorController> m_textEditor;
    std::unique_ptr<PLMMediaController> m_mediaController;
    QPointer<platform::TabView> m_tabView;
    QPointer<QWidget> m_messagePage;
    QPointer<QLabel> m_messageLabel;
    QPointer<QComboBox> m_scriptElementsPopup;
    QPointer<QToolButton> m_backtrackButton;
    PLMQuickReferenceViewControllerDelegate* m_delegate = nullptr;
    PLMEditorPaneWindowPort* m_window = nullptr;
    std::optional<PLMQuickReferencePlacement> m_placement;
    std::function<void(const PLMBinderDocumentPointer&)> m_compositionShower;
    PLMSnapshotComparer m_snapshotComparer;
    PLMScreenplayFormatting* m_screenplayFormatting = nullptr;
    PLMTextContextualMenuItems* m_contextualMenuItems = nullptr;
    platform::UndoManager* m_textUndoManager = nullptr;
    std::shared_ptr<platform::TextStorage> m_mainTextStorage;
    std::shared_ptr<JXTextStorage> m_snapshotTextStorage;
    bool m_isDisplayingSnapshot = false;
    bool m_isDisplayingExternalMedia = false;
    PLMProjectPort* m_mainDocument = nullptr;
    PLMTextEditorInterfaceType m_interfaceType = PLMTextEditorInterfaceType::QuickReference;
    PLMQuickReferenceHistory m_history;
    bool m_inNavigation = false;
    // A root folder or collection entry shows as a message but counts as shown for the history.
    bool m_showsEntryMessage = false;
    bool m_allowsWrapToPage = false;
    bool m_allowsLineNumbering = false;
    bool m_allowsHistoryNavigation = false;
    QString m_noSelectionMessage;
    QString m_binderDocumentUUID;
    std::vector<platform::ObserverToken> m_observers;
};
