#pragma once

#include "app/PlumenerExport.h"
#include "app/document/PLMCompositionMode.h"
#include "app/itemviews/PLMBookmarksArrayController.h"
#include "app/itemviews/PLMQuickReferencePicturePage.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/textview/PLMNotesTextView.h"
#include "framework/controls/JXActionPopUpButton.h"
#include "framework/controls/JXLozengeMenuButton.h"
#include "framework/controls/PLMSplitView.h"
#include "framework/corkboard/JXIndexCardView.h"
#include "framework/notes/JXTextCommentsView.h"
#include "framework/tables/JXTableView.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/SplitView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/TextView.h"

#include <QByteArray>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRectF>
#include <QStackedWidget>
#include <QString>
#include <QToolButton>
#include <QVariantList>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

class JXLayoutManager;
class PLMCustomMetaDataViewController;
class PLMFullScreenWindowController;
class PLMKeywordsArrayController;
class PLMQuickReferenceViewController;
class PLMTextScaleHelper;
class QMimeData;
namespace platform {
struct DraggingInfo;
class TextContainer;
class TextStorage;
class UndoManager;
} // namespace platform

// The floating inspector of composition mode: one document at a time, the current one, in seven modes chosen
// from its pop-up (0 synopsis and notes, 1 picture, 2 keywords, 3 the document's bookmarks, 4 the project's,
// 5 custom metadata, 6 comments), with the document's label and status. It follows the insertion point through
// a joined text. Owned by the composition window; main thread only.
class PLM_EXPORT PLMCompositionInspector final : public JXTextCommentsViewDelegate,
                                                 private JXBaseTextViewDelegate,
                                                 private PLMSplitViewDelegate {
public:
    enum Mode : qint64 {
        NotesMode = 0,
        PictureMode = 1,
        KeywordsMode = 2,
        DocumentBookmarksMode = 3,
        ProjectBookmarksMode = 4,
        CustomMetaDataMode = 5,
        CommentsMode = 6
    };

    explicit PLMCompositionInspector(PLMFullScreenWindowController& controller);
    ~PLMCompositionInspector() override;

    // Made once, as a floating panel over the composition window.
    QWidget* makePanel(QWidget* parent);
    QWidget* panel() const { return m_panel; }
    bool isInspectorVisible() const;
    void toggleInspector();
    qint64 inspectorViewMode() const;
    QString currentTabIdentifier() const;
    // The view that takes the keyboard focus in the mode; null while hidden or for no mode.
    QWidget* currentInspectorView() const;

    // The pop-up chose a mode (the pop-up is set to it first when it is another).
    void changeMetaDataViewed(qint64 tag);
    // The current document changed.
    void reloadInspector();
    // With a joined text: the document whose text holds the selection becomes the current one.
    void updateInspectedDocumentFromTextSelection();
    // Lets go of every text and list of the project (the window going away).
    void detachAll();
    // The panel's frame and its two dividers, kept under names made from the project file's path.
    void restoreFrames();
    void saveFrames() const;
    QString frameAutosaveName() const;
    // The preferences and project switches the panel's texts are bound to (backgrounds, lines, spelling).
    void applyBindings();
    static const QStringList& boundPreferenceKeys();

    void reloadNotesText();
    void removeNotesText();
    void reloadSynopsisText();
    void removeSynopsisText();
    void renameBinderDocument();
    void reloadSynopsisImage();

    // Drops on the picture: a binder item of this project that is an image, or a text of one image character.
    bool imageView_validateDrop(const platform::DraggingInfo& info) const;
    bool imageView_acceptDrop(const platform::DraggingInfo& info);
    void imageViewDidLoadFile(const QString& path);
    // The picture view's scaling or alignment, picked by the user, is stored on the current document.
    void synopsisImageScaleSettingDidChange();
    int pictureReloads() const { return m_pictureReloads; }
    // The image of a text on the pasteboard of exactly one character (formatted text, flat RTFD, RTF): its
    // bytes and file name. Pictures of an RTFD are never followed through symbolic links.
    std::optional<QByteArray> imageFromTextOnPasteboard_filename(const QMimeData& data, QString* filename) const;

    // Bookmarks: those of the current document (mode 3) or of the project (mode 4).
    bool showsProjectBookmarks() const { return m_showsProjectBookmarks; }
    QVariantList bookmarks() const;
    // How often the list took new content (a mode chosen again leaves it).
    int bookmarksContentLoads() const { return m_bookmarksContentLoads; }
    void loadSelectedBookmarkEnsuringSelection(bool ensureSelection);
    void changeBookmarkSelection() { loadSelectedBookmarkEnsuringSelection(false); }
    void sortBookmarksAscending(bool ascending);
    // Loads the web page a selected bookmark names (web pages wait for this unless the preference loads them).
    void loadSelectedBookmarkWebPagePreview();
    PLMBookmarksArrayController& bookmarksController() const { return *m_bookmarksController; }
    PLMQuickReferenceViewController* bookmarksPreview() const { return m_bookmarksPreview.get(); }
    JXActionPopUpButton* bookmarksActionButton() const { return m_bookmarksActionButton; }

    void updateLabelAndStatusPopups();
    void changeLabel(int index);
    void changeStatus(int index);
    void labelAndStatusNeedUpdating(const platform::Notification& notification);

    // The two pane split views (synopsis over notes, bookmarks over their preview): each pane may collapse, a
    // divider stays 75 points from either end, and a resize keeps the top pane's height within those bounds.
    static constexpr double splitPaneMinimum = 75;
    static std::pair<QRectF, QRectF> splitView_resizeSubviewsWithOldSize(
        QSizeF size, double dividerThickness, double topHeight, bool topCollapsed, bool bottomCollapsed);
    static double splitView_constrainMinCoordinate(double proposed) { return proposed + splitPaneMinimum; }
    static double splitView_constrainMaxCoordinate(double proposed) { return proposed - splitPaneMinimum; }

    PLMNotesTextView* notesTextView() const { return m_notesTextView; }
    bool notesHaveFocus() const;
    // The keyboard focus is inside the panel (the panel counts as key).
    bool panelHasFocus() const;
    // After a notes zoom the card and notes split lays its panes out anew; counted for its callers' checks.
    void notesTextDidChangeScale();
    int notesRelayouts() const { return m_notesRelayouts; }
    platform::UndoManager* notesUndoManager() const { return m_notesUndoManager; }
    PLMTextScaleHelper& notesScaleHelper() const { return *m_notesScaleHelper; }
    JXLinedTextView* synopsisTextView() const;
    JXIndexCardView* indexCardView() const { return m_indexCardView; }
    // The card's look by "PLMIndexCardTheme": rounded corners, title divider and ruled lines of each theme.
    void setIndexCardType(quint64 type);
    QLineEdit* titleField() const { return m_titleField; }
    JXTextCommentsView* commentsView() const { return m_commentsView; }
    PLMQuickReferencePictureView* pictureView() const { return m_pictureView; }
    QComboBox* modePopup() const { return m_modePopup; }
    JXLozengeMenuButton* labelPopup() const { return m_labelPopup; }
    JXLozengeMenuButton* statusPopup() const { return m_statusPopup; }
    JXTableView* bookmarksTable() const { return m_bookmarksTable; }
    JXTableView* keywordsTable() const { return m_keywordsTable; }
    PLMKeywordsArrayController& keywordsController() const { return *m_keywords; }
    PLMSplitView* indexCardNotesSplitView() const { return m_notesSplit; }
    PLMSplitView* bookmarksSplitView() const { return m_bookmarksSplit; }
    // Comments were changed from the panel while the window showed.
    bool commentsWereEditedDuringSession() const { return m_commentsEdited; }
    void setCommentsWereEditedDuringSession(bool edited) { m_commentsEdited = edited; }
    // The title labels of the panes show the current document's display title.
    QString paneTitle() const;
    // After every update of the composition window: the comment buttons follow the comments view.
    void windowDidUpdate();

    // --- The comments view's delegate
    std::optional<platform::TextView*> textViewForTextCommentsView(JXTextCommentsView& view) override;
    void commentsDidChangeInTextCommentsView_commentRanges_changeType(
        JXTextCommentsView& view, const QList<platform::Range>& ranges, int changeType) override;
    void textCommentsView_didExpandCommentAtIndex(JXTextCommentsView& view, qsizetype index) override;
    void textCommentsView_didCollapseCommentAtIndex(JXTextCommentsView& view, qsizetype index) override;
    std::optional<double> currentEditorScaleFactorForTextCommentsView(JXTextCommentsView& view) override;
    std::optional<bool> textCommentsViewShouldZoomIn(JXTextCommentsView& view) override;
    std::optional<bool> textCommentsViewShouldZoomOut(JXTextCommentsView& view) override;
    // The items whose texts hold the ranges of the shown text.
    PLMBinderDocumentList binderDocumentsAffectedByChangesToCommentsAtRanges(
        const QList<platform::Range>& ranges) const;

private:
    void textDidChange(platform::TextView& textView) override;
    std::optional<bool> textViewShouldChangeTextInRanges(platform::TextView& textView,
        const QList<platform::Range>& affectedRanges, const std::optional<QStringList>& replacementStrings) override;
    platform::UndoManager* undoManagerForTextView(platform::TextView& textView) override;
    std::optional<platform::Attributes> textViewShouldChangeTypingAttributes(platform::TextView& textView,
        const platform::Attributes& oldAttributes, const platform::Attributes& newAttributes) override;
    platform::MenuItem* customOpenLinkMenuItemForContextualMenuOfTextView_link(
        JXBaseTextView& textView, const QVariant& link) override;
    QList<platform::MenuItem*> customItemsForContextualMenuOfTextView_isTextTable(
        JXBaseTextView& textView, bool isTextTable) override;
    QList<platform::MenuItem*> customLookUpItemsForContextualMenuOfTextView_lookUpString(
        JXBaseTextView& textView, const QString& lookUpString) override;
    // The notes' menus are of type 3, the synopsis's of type 2.
    int contextualMenuTypeOfTextView(const JXBaseTextView& textView) const;
    void setBookmarksContent(bool project);
    void commitEditing();
    void reportChanged(const PLMBinderDocumentList& items, quint64 changes);
    void showOwnPicture();
    void selectLabelAndStatusOfCurrentDocument();
    std::optional<double> constrainMinCoordinate(platform::SplitView& splitView, double proposed, int) override;
    std::optional<double> constrainMaxCoordinate(platform::SplitView& splitView, double proposed, int) override;
    bool resizeSubviewsWithOldSize(platform::SplitView& splitView, const QSize& oldSize) override;
    void loadBinderDocumentBookmark(const PLMBinderDocumentPointer& item);

    PLMFullScreenWindowController& m_controller;
    QPointer<QWidget> m_panel;
    QPointer<QComboBox> m_modePopup;
    QPointer<JXLozengeMenuButton> m_labelPopup;
    QPointer<JXLozengeMenuButton> m_statusPopup;
    QPointer<QStackedWidget> m_tabView;
    QList<QPointer<QLabel>> m_titleLabels;
    QPointer<PLMSplitView> m_notesSplit;
    QPointer<PLMSplitView> m_bookmarksSplit;
    QPointer<QLineEdit> m_titleField;
    QPointer<JXIndexCardView> m_indexCardView;
    QPointer<PLMTextEditorScrollView> m_notesScrollView;
    QPointer<PLMNotesTextView> m_notesTextView;
    QPointer<JXLinedTextView> m_synopsisTextView;
    QPointer<PLMQuickReferencePictureView> m_pictureView;
    QPointer<JXTableView> m_keywordsTable;
    QPointer<JXTableView> m_bookmarksTable;
    QPointer<JXActionPopUpButton> m_bookmarksActionButton;
    QPointer<QToolButton> m_bookmarksRemoveButton;
    QPointer<JXTextCommentsView> m_commentsView;
    QPointer<QToolButton> m_addCommentButton;
    QPointer<QToolButton> m_addFootnoteButton;
    QPointer<QToolButton> m_deleteCommentButton;

    std::shared_ptr<JXLayoutManager> m_notesLayoutManager;
    std::shared_ptr<JXLayoutManager> m_synopsisLayoutManager;
    quint64 m_indexCardType = std::numeric_limits<quint64>::max();
    int m_notesRelayouts = 0;
    int m_pictureReloads = 0;
    std::shared_ptr<platform::TextContainer> m_notesTextContainer;
    std::shared_ptr<platform::TextStorage> m_notesTextStorage;
    std::shared_ptr<platform::TextStorage> m_synopsisTextStorage;
    platform::UndoManager* m_notesUndoManager = nullptr;
    std::unique_ptr<PLMTextScaleHelper> m_notesScaleHelper;
    std::unique_ptr<PLMKeywordsArrayController> m_keywords;
    std::unique_ptr<PLMCustomMetaDataViewController> m_customMetaData;
    std::unique_ptr<PLMBookmarksArrayController> m_bookmarksController;
    std::unique_ptr<PLMQuickReferenceViewController> m_bookmarksPreview;
    QString m_previewUUID;
    bool m_showsProjectBookmarks = false;
    bool m_bookmarksLoaded = false;
    int m_bookmarksContentLoads = 0;
    bool m_commentsEdited = false;
    qsizetype m_synopsisLengthBeforeChange = 0;
    std::vector<platform::ObserverToken> m_observers;
};
