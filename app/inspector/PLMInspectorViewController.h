#pragma once

#include "app/PlumenerExport.h"
#include "app/controls/JXBasicHeaderSelectionButton.h"
#include "app/controls/PLMHeaderBackgroundView.h"
#include "app/inspector/PLMInspectorBarView.h"
#include "app/inspector/PLMInspectorCollapseButton.h"
#include "app/inspector/PLMInspectorLabelStatusFooterView.h"
#include "app/inspector/PLMInspectorPaneBackgroundView.h"
#include "app/inspector/PLMInspectorSections.h"
#include "app/ports/PLMInspectorPort.h"
#include "app/ports/PLMInspectorWindowPort.h"
#include "framework/controls/JXMouseDownNotifyingButton.h"
#include "framework/controls/PLMSplitView.h"
#include "framework/notes/JXTextCommentsView.h"
#include "platform/appkit/CommandRegistry.h"
#include "platform/appkit/SplitView.h"
#include "platform/appkit/TabView.h"
#include "platform/appkit/ViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/TextView.h"

#include <QPointer>
#include <QString>
#include <QToolButton>

#include <array>
#include <memory>
#include <vector>

class JXIndexCardView;
class JXLayoutManager;
class PLMInspectorBookmarksPane;
class PLMInspectorKeywordsAndMetaData;
class PLMSnapshotsViewController;
class PLMQuickReferencePictureView;
class QAction;
class QCheckBox;
class QDateTimeEdit;
class QLineEdit;
class QMenu;
class QComboBox;
class QToolButton;
class PLMNotesTextView;
class PLMTextScaleHelper;
class PLMTextEditorScrollView;
class QLabel;
namespace platform {
struct DraggingInfo;
class ScrollView;
class TextContainer;
} // namespace platform

// The inspector pane of a project window: the item the followed editor inspects, shown in five panes that
// share one tab view (0 notes, 1 bookmarks, 2 metadata, 3 snapshots, 4 comments and footnotes).
class PLM_EXPORT PLMInspectorViewController : public platform::ViewController,
                                              public PLMInspectorPort,
                                              public JXTextCommentsViewDelegate,
                                              private platform::TextViewDelegate,
                                              private platform::SplitViewDelegate {
public:
    // What is inspected: nothing (the project's bookmarks only), an item, or a snapshot shown in the editor.
    enum ContentType : qint64 { NothingInspected = 0, ItemInspected = 1, SnapshotInspected = 2 };

    explicit PLMInspectorViewController(PLMInspectorWindowPort& window);
    ~PLMInspectorViewController() override;
    // Project windows opened from now on get this inspector.
    static void install();

    QWidget* view() const override;

    bool isLocked() const override { return m_locked; }
    void setLocked(bool locked) override;
    void toggleLocked() { setLocked(!m_locked); }
    QString toggleLockedMenuTitle() const;

    // The inspected item, looked up anew from its UUID on each call.
    PLMBinderDocumentPointer binderDocument() const override;
    void setBinderDocument(const PLMBinderDocumentPointer& item) override;
    // True with no item or a draft, research or trash root (the root's UUID stays stored).
    bool isShowingRootBinderDocumentType() const;
    qint64 inspectableContentType() const { return m_contentType; }
    bool isDisplayingSnapshot() const { return m_displayingSnapshot; }

    qint64 inspectorViewMode() const override;
    void setInspectorViewMode(qint64 mode);
    // A pane button was clicked: its tag's pane is shown and kept as the project's choice.
    void changeTab(qint64 tag);
    void changeInspectorViewMode(qint64 tag) override;
    void showSnapshots();
    bool isShowingSnapshots() const { return inspectorViewMode() == 3; }
    // The snapshots pane (made with the view).
    PLMSnapshotsViewController* snapshotsViewController() const { return m_snapshotsViewController.get(); }
    platform::TextView* snapshotTextView() const override;

    QWidget* currentView() const;
    QString currentViewName() const;
    QWidget* viewForFirstResponderInCurrentView() const override { return currentView(); }
    QWidget* synopsisViewIfAvailable() const override;
    QWidget* keywordsViewIfAvailable() const override;
    // The metadata pane's custom metadata rows and keyword list.
    PLMInspectorKeywordsAndMetaData* keywordsAndMetaData() const { return m_keywordsAndMetaData.get(); }
    // The bookmarks pane: the item's or the project's bookmarks, or the matching texts, with a preview. Made
    // when it first shows or is first asked for (an inspector that shows an item opens on its notes).
    PLMInspectorBookmarksPane* bookmarksPane() const;
    bool isBookmarksPaneMade() const { return m_bookmarksPaneController != nullptr; }
    // Sorting with the focus in the bookmark table or in the item's keyword table (menu tag 0 ascending).
    std::optional<bool> canSortFocusedList() const override;
    bool sortFocusedList(bool ascending) override;

    // --- Collapsible sections: the synopsis card over the notes, and the general metadata over the custom
    // metadata and the keywords. The two of a split are never both collapsed; each change is kept in the
    // project's UI state.
    using Section = PLMInspectorSections::Section;
    bool isSectionCollapsed(Section section) const { return m_sections.isCollapsed(section); }
    void toggleSectionCollapsed(Section section);
    bool isSynopsisCollapsed() const { return isSectionCollapsed(Section::Synopsis); }
    bool isNotesCollapsed() const { return isSectionCollapsed(Section::Notes); }
    bool isGeneralMetaDataCollapsed() const { return isSectionCollapsed(Section::GeneralMetaData); }
    bool isCustomMetaDataCollapsed() const override { return isSectionCollapsed(Section::CustomMetaData); }
    bool isKeywordsCollapsed() const { return isSectionCollapsed(Section::Keywords); }
    void toggleSynopsisCollapsed() { toggleSectionCollapsed(Section::Synopsis); }
    void toggleNotesCollapsed() { toggleSectionCollapsed(Section::Notes); }
    void toggleGeneralMetaDataCollapsed() { toggleSectionCollapsed(Section::GeneralMetaData); }
    void toggleCustomMetaDataCollapsed() override { toggleSectionCollapsed(Section::CustomMetaData); }
    void toggleKeywordsCollapsed() { toggleSectionCollapsed(Section::Keywords); }
    PLMInspectorCollapseButton* collapseButton(Section section) const { return m_collapseButtons[section]; }
    JXMouseDownNotifyingButton* sectionTitleButton(Section section) const { return m_titleButtons[section]; }
    PLMInspectorBarView* sectionHeaderBar(Section section) const { return m_sectionHeaderBars[section]; }
    PLMSplitView* notesSplitView() const { return m_notesSplitView; }
    PLMSplitView* metaDataSplitView() const { return m_metaDataSplitView; }
    QWidget* notesHolderView() const { return m_notesHolderView; }
    QWidget* generalMetaDataView() const { return m_generalMetaDataView; }
    QWidget* customMetaDataHolder() const { return m_customMetaDataHolder; }
    QWidget* keywordsHolderView() const { return m_keywordsHolderView; }
    QToolButton* customMetaDataButton() const { return m_customMetaDataButton; }
    PLMInspectorLabelStatusFooterView* labelStatusFooterView() const { return m_labelStatusFooter; }
    PLMInspectorPaneBackgroundView* metaDataHolder() const { return m_metaDataHolder; }
    // The split positions are kept per project under "<package>.notesSplitViewFrame" and
    // "<package>.metaDataSplitViewFrame"; a project seen for the first time gets a card in index-card
    // proportions.
    void restoreSplitSettings();
    // The card two thirds as high as the split is wide, at most half of the split; nothing while the synopsis
    // or the notes are collapsed, unless one of them is being expanded.
    void sizeSynopsisToIndexCardProportions() { sizeSynopsisToIndexCardProportionsDuringUncollapse(false); }
    void sizeSynopsisToIndexCardProportionsDuringUncollapse(bool duringUncollapse);
    // The general metadata's header draws no fill while expanded; the pane turns grey while it is collapsed.
    void updateMetaDataHeaderColors();

    void updateInspectorButtons();
    JXBasicHeaderSelectionButton* tabButton(qint64 mode) const;
    PLMHeaderBackgroundView* headerView() const { return m_headerView; }
    PLMHeaderBackgroundView* projectHeaderView() const { return m_projectHeaderView; }
    platform::TabView* documentTabView() const { return m_tabView; }
    platform::TextView* notesTextView() const;
    JXLayoutManager* notesLayoutManager() const { return m_notesLayoutManager.get(); }
    // The notes' zoom, kept in the project as "NotesScaleFactor".
    PLMTextScaleHelper& notesScaleHelper() const { return *m_notesScaleHelper; }
    bool performNotesZoomCommand(const platform::CommandId& action) override;
    // A media player's time stamp typed into the notes or the synopsis while one of them has the focus.
    bool canInsertMediaFileTimeStamp() const override;
    bool insertMediaFileTimeStamp() override;
    // Document links in the notes while they have the keyboard focus (beeps otherwise).
    bool canCreatePlumenerLink() const;
    void createPlumenerLink() override;
    bool canUpdatePlumenerLinks() const;
    void updatePlumenerLinksToUseTargetTitles() override;
    // The item's title as the panes show it.
    QString paneTitle() const;

    // The synopsis card: its theme (0 to 4; other values change nothing), the synopsis and title of the
    // item, and its picture.
    JXIndexCardView* indexCardView() const;
    quint64 indexCardType() const { return m_indexCardType; }
    void setIndexCardType(quint64 type);
    void reloadSynopsisText(const PLMBinderDocumentPointer& item);
    void removeSynopsisText();
    // The card's title field finished editing: a title that is not empty renames the item.
    void renameBinderDocument();
    void reloadIndexCardImage(const PLMBinderDocumentPointer& item);
    bool hasCustomIndexCardImage() const { return m_hasCustomIndexCardImage; }
    PLMQuickReferencePictureView* indexCardPictureView() const;
    void setSynopsisShowsImage(bool shows);
    // The author's choice between synopsis and picture, kept in the item.
    void toggleShowSynopsisOrPicture(bool showsPicture);
    QToolButton* synopsisPictureToggleButton() const;
    // The card's divider and ruled-line colours for its theme (none for theme 2), its background (the
    // label's tint when the project tints cards, else the preference) and its title band (from the title font).
    void updateIndexCardLineColors();
    void updateIndexCardBackgroundColor();
    void updateIndexCardTitleHeight();
    // Drops on the card's picture: the first of this project's binder items when it is an image item, or a
    // one-character text (formatted text, else RTF) holding an image; either becomes the item's own picture.
    bool imageView_validateDrop(const platform::DraggingInfo& info) const;
    bool imageView_acceptDrop(const platform::DraggingInfo& info);
    void imageViewDidReceiveFileDrag(const QString& path);
    // "Clear Image" is offered while the card shows a picture of the item's own.
    bool canClearIndexCardImage() const;
    void clearIndexCardImage();

    // The section-type pull-down: "Structure-Based", the project's types and, for containers, the types
    // their subdocuments take (tag -2); its title names the item's type ("N/A" for items without text).
    QToolButton* sectionTypePullDown() const;
    void updateSectionTypePullDown();
    void updateCurrentSectionType();
    // Each time the menu opens: the subdocuments' type is ticked and the structure-based entry names the
    // ancestor that decides it.
    void sectionTypeMenuNeedsUpdate();
    void changeSectionType(QAction* item);
    // The created date (editable) and the modified date.
    QDateTimeEdit* createdDateTextField() const;
    QLineEdit* modifiedDateTextField() const;
    void changeCreatedDate(const QDateTime& date);

    // The comments and footnotes of the followed editor's text.
    JXTextCommentsView* commentsView() const;
    bool canDisplayCommentsForTextView(const platform::TextView* textView) const override;
    void goToComment_expandingIfNecessary(const std::shared_ptr<JXComment>& comment, bool expand) override;
    void goToAndEditComment(const std::shared_ptr<JXComment>& comment) override;
    void updateCommentButtons();
    // After every update of the inspector's window: the comment buttons.
    void windowDidUpdate();
    // The project's comment and footnote attributes, marker, appearance, footnote colour and scale.
    void updateCommentAttributes();
    void updateInspectorFootnoteMarker();
    void updateCommentsViewAppearance();
    void updateFootnotesBackgroundColor();
    void updateCommentsViewScaleSettings();

    // --- Comments view delegate: the followed text, its edits reported to the items they change, the zoom
    // shared with the editor.
    std::optional<platform::TextView*> textViewForTextCommentsView(JXTextCommentsView& view) override;
    void commentsDidChangeInTextCommentsView_commentRanges_changeType(
        JXTextCommentsView& view, const QList<platform::Range>& ranges, int changeType) override;
    void textCommentsView_didExpandCommentAtIndex(JXTextCommentsView& view, qsizetype index) override;
    void textCommentsView_didCollapseCommentAtIndex(JXTextCommentsView& view, qsizetype index) override;
    std::optional<double> currentEditorScaleFactorForTextCommentsView(JXTextCommentsView& view) override;
    std::optional<bool> textCommentsViewShouldZoomIn(JXTextCommentsView& view) override;
    std::optional<bool> textCommentsViewShouldZoomOut(JXTextCommentsView& view) override;
    std::optional<QStringList> textCommentsView_completions_forPartialWordRange_editor_indexOfSelectedItem(
        JXTextCommentsView& view, const QStringList& words, platform::Range range, JXCommentsEditor& editor,
        qsizetype* indexOfSelectedItem) override;

    // --- Search marks of the window's project search in the notes and the synopsis (temporary attributes).
    void applySearchHighlightingIfNecessary();
    // Drops the marks (a PLMClearSearchHighlightingNotification for this item).
    void clearSearchHighlighting();
    // After an edit, when marks go on edits: every view of the item drops them.
    void removeSearchHighlightingIfNecessary();
    void updateSearchHighlightingColorsIfNecessary();
    bool didApplySearchHighlighting() const { return m_didApplySearchHighlighting; }
    // The preferences the notes and the card follow (lines, colours, fonts, typing helpers), read at set-up
    // and again when one changes.
    void updateNotesAndCardPreferences();
    // The binder path of the item a link at the character leads to; nullopt for other characters.
    std::optional<QString> toolTipForCharacterAtIndex(const platform::TextView& textView, qsizetype index) const;

    // General metadata of the item: label and status (a tag missing from its list shows the entry of tag -1)
    // and whether it is included in the compile.
    void updateLabelAndStatusPopups();
    void updateMetaDataButtons();
    QComboBox* labelPopup() const;
    QComboBox* statusPopup() const;
    QCheckBox* includeInCompileButton() const;
    void changeLabel(int index);
    void changeStatus(int index);
    void toggleIncludeInCompile(bool include);

    // --- Keeping the panes current. Handlers of the project's notifications about the item (each checks
    // first that the notification concerns this project and item); the preference keys followed, and what a
    // change of one does; the application's appearance.
    void binderDocumentTitleDidChange();
    void metaDataDidChange();
    void binderDocumentTypeWasConverted();
    void binderDocumentsWillBeDeleted();
    // The project closes: no item, no more observing, the lists let go of the project.
    void mainDocumentWillClose();
    static QStringList preferencesToObserve();
    void observeValueForKeyPath(const QString& keyPath);
    void effectiveAppearanceDidChange();
    void updateNotesRevisionColors();
    // In the dark appearance the notes may be drawn in a colour of the author's choosing.
    void updateNotesTextColorOverride();

protected:
    std::unique_ptr<QWidget> makeView() override;
    // The comments of the followed text are listed again (also when the same item is set again).
    virtual void reloadCommentsView();
    // The panes of later work get the item (null for none) after the notes are loaded.
    virtual void setBinderDocumentOfPanes(const PLMBinderDocumentPointer& item);
    void makeBookmarksPane();

private:
    // --- Sections
    QWidget* makeNotesPane();
    QWidget* makeMetaDataPane();
    PLMInspectorBarView* makeSectionHeaderBar(Section section, const char* title);
    void applySectionCollapsed(Section section);
    void restoreSectionsFromUIState();
    void divideMetaDataSplitEvenly();
    void buttonDidStartMouseTracking(const void* button);
    void buttonDidEndMouseTracking(const void* button);
    std::optional<double> constrainMinCoordinate(platform::SplitView& view, double proposed, int index) override;
    std::optional<double> constrainMaxCoordinate(platform::SplitView& view, double proposed, int index) override;
    bool resizeSubviewsWithOldSize(platform::SplitView& view, const QSize& oldSize) override;
    void splitViewDidReceiveDoubleClick(platform::SplitView& view, int dividerIndex) override;
    void splitViewFirstLaidOut(platform::SplitView& view);

    void setInspectableContentType(qint64 type);
    void detachNotes();
    void reloadNotes(const PLMBinderDocumentPointer& item);
    void textDidChange(platform::TextView& textView) override;
    bool notesHaveKeyboardFocus() const;
    std::optional<bool> textViewShouldChangeTextInRanges(platform::TextView& textView,
        const QList<platform::Range>& affectedRanges, const std::optional<QStringList>& replacementStrings) override;
    platform::UndoManager* undoManagerForTextView(platform::TextView& textView) override;
    std::optional<platform::Attributes> textViewShouldChangeTypingAttributes(platform::TextView& textView,
        const platform::Attributes& oldAttributes, const platform::Attributes& newAttributes) override;
    std::optional<bool> textViewClickedOnLink(
        platform::TextView& textView, const QVariant& link, qsizetype characterIndex) override;
    std::optional<QString> textViewWillDisplayToolTipForCharacterAtIndex(
        platform::TextView& textView, const QString& toolTip, qsizetype characterIndex) override;
    std::optional<QStringList> textViewCompletionsForPartialWordRange(platform::TextView& textView,
        const QStringList& words, platform::Range partialWordRange, qsizetype* indexOfSelectedItem) override;
    void observeNotifications();
    void observeCardNotifications();
    void observeItemNotifications();
    void stopObservingPreferencesAndAppearance();
    std::optional<QByteArray> imageFromTextOnPasteboard(const platform::DraggingInfo& info, QString* filename) const;
    void showOwnIndexCardPicture();
    void reportCommentsChange(const QList<platform::Range>& ranges);
    void removeSearchMarks();

    PLMInspectorWindowPort* m_window;
    QString m_binderDocumentUUID;
    bool m_displayingSnapshot = false;
    qint64 m_contentType = -1;
    bool m_locked = false;
    PLMInspectorSections m_sections;
    std::array<QPointer<PLMInspectorCollapseButton>, PLMInspectorSections::SectionCount> m_collapseButtons;
    std::array<QPointer<JXMouseDownNotifyingButton>, PLMInspectorSections::SectionCount> m_titleButtons;
    std::array<QPointer<PLMInspectorBarView>, PLMInspectorSections::SectionCount> m_sectionHeaderBars;
    // Whether each collapse button allowed a mixed state before a press on its section's title.
    std::array<bool, PLMInspectorSections::SectionCount> m_collapseButtonAllowedMixedState {};
    bool m_sizesCardWhenFirstLaidOut = false;
    // The stored first-section heights of the notes and metadata splits, until each is first laid out.
    std::array<int, 2> m_restoredFirstHeights {-1, -1};
    bool m_closed = false;
    QPointer<QWidget> m_notesPane;
    QPointer<PLMSplitView> m_notesSplitView;
    QPointer<QWidget> m_notesHolderView;
    QPointer<PLMInspectorPaneBackgroundView> m_metaDataHolder;
    QPointer<QWidget> m_generalMetaDataView;
    QPointer<QWidget> m_customAndKeywordsHolder;
    QPointer<PLMSplitView> m_metaDataSplitView;
    QPointer<QWidget> m_customMetaDataHolder;
    QPointer<QWidget> m_keywordsHolderView;
    QPointer<QToolButton> m_customMetaDataButton;
    QList<QPointer<QToolButton>> m_keywordControls;
    QPointer<PLMInspectorLabelStatusFooterView> m_labelStatusFooter;
    qsizetype m_notesLength = 0;
    qint64 m_commentCount = 0;
    bool m_didApplySearchHighlighting = false;
    std::vector<platform::ObserverToken> m_observers;

    QPointer<platform::TabView> m_tabView;
    QPointer<QWidget> m_viewSelectionHeaderBar;
    QPointer<QWidget> m_projectBookmarksHeaderBar;
    QPointer<PLMHeaderBackgroundView> m_headerView;
    QPointer<PLMHeaderBackgroundView> m_projectHeaderView;
    std::array<QPointer<JXBasicHeaderSelectionButton>, 5> m_tabButtons;
    QPointer<QLabel> m_titleLabel;
    QPointer<JXIndexCardView> m_indexCardView;
    QPointer<PLMQuickReferencePictureView> m_pictureView;
    QPointer<QToolButton> m_pictureToggle;
    std::shared_ptr<platform::TextStorage> m_synopsisTextStorage;
    quint64 m_indexCardType = ~quint64(0);
    bool m_hasCustomIndexCardImage = false;
    qsizetype m_synopsisLength = 0;
    // The bookmarks tab's page, which holds the pane once it is made.
    QPointer<QWidget> m_bookmarksPlace;
    QPointer<QWidget> m_bookmarksPane;
    QPointer<QWidget> m_metadataPane;
    QPointer<QComboBox> m_labelPopup;
    QPointer<QComboBox> m_statusPopup;
    QPointer<QCheckBox> m_includeInCompileButton;
    QPointer<QToolButton> m_sectionTypePullDown;
    QPointer<QMenu> m_sectionTypeMenu;
    QPointer<QDateTimeEdit> m_createdDateTextField;
    QPointer<QLineEdit> m_modifiedDateTextField;
    QPointer<QWidget> m_snapshotsPane;
    QPointer<QWidget> m_commentsPane;
    QPointer<JXTextCommentsView> m_commentsView;
    QPointer<QToolButton> m_addCommentButton;
    QPointer<QToolButton> m_addFootnoteButton;
    QPointer<QToolButton> m_removeCommentButton;

    std::shared_ptr<JXLayoutManager> m_notesLayoutManager;
    std::shared_ptr<platform::TextContainer> m_notesTextContainer;
    QPointer<PLMNotesTextView> m_notesTextView;
    QPointer<PLMTextEditorScrollView> m_notesScrollView;
    std::shared_ptr<JXTextStorage> m_notesTextStorage;
    std::unique_ptr<PLMTextScaleHelper> m_notesScaleHelper;
    platform::CommandRegistry m_notesZoomCommands;
    std::unique_ptr<PLMInspectorKeywordsAndMetaData> m_keywordsAndMetaData;
    std::unique_ptr<PLMInspectorBookmarksPane> m_bookmarksPaneController;
    std::unique_ptr<PLMSnapshotsViewController> m_snapshotsViewController;
};
