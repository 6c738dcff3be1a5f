#pragma once

#include "app/PlumenerExport.h"
#include "app/composition/PLMCompositionAppearanceRouting.h"
#include "app/composition/PLMCompositionNavigationHistory.h"
#include "app/composition/PLMCompositionPaper.h"
#include "app/document/PLMCompositionMode.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/NotificationCenter.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>

#include <memory>
#include <vector>

class JXAggregateTextStorage;
class JXComment;
class PLMCompositionInspector;
class PLMCompositionTextActions;
class JXFullScreenContentView;
class JXFullScreenControlPanel;
class JXFullScreenWindow;
class QAbstractButton;
class QLabel;
class QScreen;
class QSlider;
class ZRTTextView;
namespace platform {
class Menu;
class UndoManager;
} // namespace platform

// Keys of composition mode's preferences and of its per-project state.
inline const QString PLMFullScreenDisplayNumber = QStringLiteral("PLMFullScreenDisplayNumber");
inline const QString PLMFullScreenOpensInAnotherSpace = QStringLiteral("PLMFullScreenOpensInAnotherSpace");
inline const QString PLMFullScreenShouldHideMainWindow = QStringLiteral("PLMFullScreenShouldHideMainWindow");
inline const QString PLMFullScreenBlankOutOtherScreens = QStringLiteral("PLMFullScreenBlankOutOtherScreens");
inline const QString PLMFullScreenFadeBetweenModes = QStringLiteral("PLMFullScreenFadeBetweenModes");
inline const QString PLMFullScreenDefaultPaperWidth = QStringLiteral("PLMFullScreenDefaultPaperWidth");
inline const QString PLMFullScreenDefaultPaperHeight = QStringLiteral("PLMFullScreenDefaultPaperHeight");
inline const QString PLMFullScreenDefaultHorizontalPaperPosition
    = QStringLiteral("PLMFullScreenDefaultHorizontalPaperPosition");
inline const QString PLMFullScreenDefaultVerticalPaperPosition
    = QStringLiteral("PLMFullScreenDefaultVerticalPaperPosition");
inline const QString PLMFullScreenDefaultBackgroundFade = QStringLiteral("PLMFullScreenDefaultBackgroundFade");
inline const QString PLMFullScreenBackgroundColor = QStringLiteral("PLMFullScreenBackgroundColor");

// The full-screen composition window of one project: the shown documents (one item's own text, or several
// joined into one text) on a paper over a backdrop that fills the chosen screen, with a control strip that
// slides in at the bottom edge, panels that blank the other screens, and every way in and out.
//
// One per project, made by the project on the first entry and kept until the project closes; the window, its
// views, the navigation history and the joined text stay between entries. It knows the project only through
// PLMCompositionProject and holds items as UUIDs, resolved on use. Main thread only.
class PLM_EXPORT PLMFullScreenWindowController final : public QObject,
                                                       public PLMCompositionMode,
                                                       public PLMTextEditorControllerDelegate,
                                                       public PLMCompositionAppearanceUpdates,
                                                       public platform::Responder {
    Q_OBJECT
public:
    // The characters of a joined text from which the loading panel shows.
    static constexpr quint64 loadingPanelThreshold = 300000;
    static constexpr int controlPanelHeight = 64;

    explicit PLMFullScreenWindowController(std::unique_ptr<PLMCompositionProject> project);
    ~PLMFullScreenWindowController() override;
    // Projects get their composition mode from this controller from now on.
    static void install();

    // --- Composition mode as the project asks it
    bool isShowing() const override;
    void enterCompositionMode(const PLMCompositionModeEntry& entry) override;
    void closeFullScreenGracefully() override;
    void closeWithoutFade() override { close(); }
    QWidget* compositionWindow() const override;

    PLMCompositionProject& project() const { return *m_project; }
    // The window and its views, made on first use.
    JXFullScreenWindow* window();
    JXFullScreenContentView* contentView();
    PLMCompositionPaper& paper();
    JXFullScreenControlPanel* controlPanel();
    PLMTextEditorController& textEditorController() { return *m_textEditor; }
    ZRTTextView* firstTextView() const;
    QString titleForFullScreenWindow() const;
    // Replaced by the program's own panels once they exist, and by fakes in tests.
    void setLoadingPanel(std::unique_ptr<PLMCompositionLoadingPanel> panel) { m_loadingPanel = std::move(panel); }
    PLMCompositionLoadingPanel& loadingPanel() const { return *m_loadingPanel; }

    // --- Entering and leaving
    // Shows the window on the chosen screen with the documents handed over (a beep without a screen).
    void showWindow();
    // With the display fade through black when preferred; the window closes whether or not the fade runs.
    void closeWithFade();
    // Hands the documents and their selection back to the project window and takes the window away.
    void close();
    bool usesSeparateSpace() const { return m_usesSeparateSpace; }
    // The screen composition mode uses: "PLMFullScreenDisplayNumber" (negative: the project window's), the
    // last screen for an index past the end; -1 when there is none.
    static int chosenScreenIndex(qint64 displayNumber, int numberOfScreens, int projectWindowScreenIndex);
    QScreen* screen() const;
    // Once per user (until suppressed): typewriter scrolling is on, and how to turn it off. The notice
    // comes up before the text has the keyboard, and the first text view takes it once the notice is
    // answered (at once when there is no notice), so that no typed key is lost to it.
    void showTypewriterModeWarningIfNecessary();
    // The typewriter notice while it is up.
    QWidget* typewriterNotice() const { return m_typewriterNotice; }

    // --- Documents shown
    // The main entry: the items shown from now on (none: nothing).
    void setBinderDocuments(const PLMBinderDocumentList& items);
    void showBinderDocuments(const PLMBinderDocumentList& items) override { setBinderDocuments(items); }
    JXBaseTextView* compositionTextView() const override;
    JXAggregateTextStorage* compositionJoinedText() const override;
    PLMBinderDocumentPointer compositionCurrentItem() const override { return currentBinderDocument(); }
    void selectRangeOfBinderDocument(const PLMBinderDocumentPointer& item, platform::Range range) override;
    PLMBinderDocumentList binderDocuments() const override;
    const QStringList& binderDocumentUUIDs() const { return m_binderDocumentUUIDs; }
    qsizetype numberOfBinderDocuments() const { return m_binderDocumentUUIDs.size(); }
    PLMBinderDocumentPointer currentBinderDocument() const;
    const QString& currentBinderDocUUID() const { return m_currentBinderDocUUID; }
    const QString& currentBinderDocumentUUID() const { return m_currentBinderDocUUID; }
    // The inspector follows the insertion point through a joined text.
    void setCurrentBinderDocumentUUID(const QString& uuid) { m_currentBinderDocUUID = uuid; }
    bool isDisplayingSingleDocument() const { return m_binderDocumentUUIDs.size() == 1; }
    bool isDisplayingTextOfBinderDocument(const PLMBinderDocumentPointer& item) const;
    bool showsJoinedText() const;
    JXAggregateTextStorage& aggregateTextStorage() const { return *m_aggregateTextStorage; }
    // The undo manager of the shown text (the item's, the joined text's own, or the project's).
    platform::UndoManager* textUndoManager() const { return m_textUndoManager; }
    quint64 textMode() const;
    void setTextMode(quint64 mode);
    // Between ordinary text (0) and script (1); the shown items take the new mode and are announced.
    void changeTextMode();
    void binderDocumentsWereConverted(const platform::Notification& notification);
    // Before the project's last save: a single shown text keeps its selection on its item.
    void mainDocumentWillSaveFinalUIStates();

    // --- Line numbers and pages (passed to the text editor)
    void toggleLineNumbers();
    void toggleLineNumbersInFives();
    bool hasMultiplePages() const override;
    void setHasMultiplePages(bool multiplePages);
    void toggleWrapToPage() { setHasMultiplePages(!hasMultiplePages()); }
    void toggleTwoUp();
    // A beep outside page view.
    void scrollToNextPage();
    void scrollToPreviousPage();

    // --- Navigation
    void setNavigationHistoryWithBinderDocuments(const PLMBinderDocumentList& items);
    const PLMCompositionNavigationHistory& navigationHistory() const { return m_history; }
    bool canNavigateBack() const { return m_history.canGoBack(); }
    bool canNavigateForward() const { return m_history.canGoForward(); }
    void navigateBack();
    void navigateForward();
    void clearNavigationHistory() { m_history.clear(); }
    // The next or previous item: of the joined text while it shows, else of the project's texts.
    bool canGoToNextBinderDocument() const;
    bool canGoToPreviousBinderdocument() const;
    void goToNextBinderDocument();
    void goToPreviousBinderDocument();
    void goToBinderDocumentWithUniqueID(const QString& uuid);
    bool canShowCurrentDocumentsInContext() const;
    void showCurrentDocumentsInContext();
    bool canGoToSelectedDocuments() const;
    void goToSelectedDocuments();
    // The title (or the number) of the shown documents, over the window for a second.
    void showNavigationNotificationIfNecessary();

    // --- Paper, backdrop and fade
    void restoreSettings();
    void updatePaperAndPageSettings();
    void setPaperWidth(double requested);
    void setPaperHeight(double requested);
    void setHorizontalPaperPosition(qint64 code);
    void setVerticalPaperPosition(qint64 code);
    double paperHeight() const { return m_paperHeight; }
    qint64 horizontalPaperPosition() const { return m_horizontalPaperPosition; }
    qint64 verticalPaperPosition() const { return m_verticalPaperPosition; }
    // The paper's frame with y measured upwards from the bottom of the screen, in screen points.
    QRectF paperFrame() const;
    // The strip's controls: a beep in page view.
    void changePaperWidth(double value);
    void changePaperHeight(double value);
    void changePaperPosition(qint64 code);
    void changePaperYPosition(qint64 code);
    void paperWidthMax();
    void paperWidthMin();
    void paperHeightMax();
    void paperHeightMin();
    // The fade acts on the paper over a backdrop picture or texture; else on the window's background.
    bool fadingAffectsPaper() const;
    void changeWindowFade(double value);
    void fadeWindowIn();
    void fadeWindowOut();
    double backgroundFade() const;
    // Option held shows the second group of paper controls, anything else the first.
    void modifierFlagsDidChange(Qt::KeyboardModifiers modifiers);
    bool showsAlternativeSliders() const;

    // --- The control strip
    bool isControlPanelShown() const;
    void showControlPanel(const platform::Notification& notification);
    void hideControlPanel(const platform::Notification& notification);
    void hideControlPanelAfterDelay();
    // One flag for the whole program: the strip stays for two seconds after an entry.
    static bool isControlPanelPinned();
    void cacheControlPanelButtons();
    void updateControlPanelButtonsHolderAndTextTabViewSizes();
    const QList<QAbstractButton*>& controlPanelButtons() const { return m_controlPanelButtons; }
    QWidget* controlPanelButtonsHolderView() const { return m_buttonsHolder; }
    void updateTypewriterScrollingButtonState();

    // --- Focus moves and the inspector panel
    // The floating inspector over the window; its visibility is kept per project.
    QWidget* inspectorPanel();
    PLMCompositionInspector& inspector();
    bool isInspectorVisible() const override;
    qint64 inspectorViewMode() const override;
    void toggleInspector();
    // The inspector's view that takes the focus; null while the panel is hidden or has none.
    QWidget* currentInspectorView() const;
    // From the text to the inspector when it can take the focus, else back to the text.
    void navigateToNextView();
    QString nameOfNextNavigableView() const;

    // --- Other screens
    void createBlankingWindowsIfNecessaryWithMainScreen(QScreen* mainScreen);
    void destroyBlankingWindows();
    void recreateBlankingWindowsIfNecessary();
    void screenParametersDidChange();
    std::vector<QWidget*> blankingWindows() const;

    // --- Notifications followed
    void binderDocumentsWillBeDeleted(const platform::Notification& notification);
    void fullScreenShouldClose(const platform::Notification& notification);
    void projectWindowDidBecomeKey(QWidget* window);

    // --- Responder: the strip's and menus' commands are registered (registerCommands), the project's script
    // commands among them, passed on only while the text allows them; whatever else the project window answers
    // is passed on to it (the one set of commands that cannot be listed ahead).
    platform::Responder* commandForwardingTarget() const override;

    // --- Appearance and preferences followed while the window shows
    void observeValueForKeyPath(PLMCompositionChangeSource source, const QString& key);
    void updatePlumeningsTitles() override;
    void updateBackgroundImageSettings() override;
    void updateRevisionColors() override;
    void updateAggregatedSeparatorAttributes() override;
    void notesFontDidChange() override;
    void defaultWritingDirectionDidChange() override;
    void updateEditPlumeningsTitleFormat() override;
    void updateAggregatedSeparatorPageBreaks() override;
    void updateIndexCardTextFont() override;
    void updateIndexCardTitleHeight() override;
    void updateFootnoteCommentsColor() override;
    void updateFullScreenBackgroundColor() override;
    void updateRulerColorsIfNecessary() override;
    void updateControlsWithCurrentFadeSettings() override;
    void updateNotesOverrideColor() override;
    void updateCommentAttributes() override;
    void updateRulerUnits() override;
    void redisplayJoinedText() override;
    void refreshTitleSizesInPlumenings() override;
    void updatePlumeningsSeparatorLines() override;
    void updateInspectorAppearance() override;
    bool inspectorUsesDarkAppearance() const;
    // The notes' caret: the revision colour while the notes use it, else white on the dark panel, black on light.
    void updateNotesInsertionPointColor();
    bool isRegisteredAsPreferencesObserver() const { return m_registeredForPreferences; }
    // The fade controls as the strip shows them now.
    PLMCompositionFadeControls currentFadeControls() const;

    // --- Commands of the composition window
    // A new item next to the current document (its first child when it has children shown after it).
    void addNewItemAtSelection(const PLMBinderDocumentPointer& item);
    void addNewTextItem();
    void addNewDefaultItem();
    void addNewGroupItem();
    bool canAddNewItems() const;
    // The split command's questions while composition shows.
    bool canSplitCurrentBinderDocumentUsingSelectionAsTitle(bool useSelectionAsTitle) const;
    platform::Range selectedRangeOfCurrentBinderDocumentTextStorage() const;
    platform::Range textRangeForBinderDocument(const PLMBinderDocumentPointer& item) const;
    // The strip's Go To menu: its first item stays, the rest is built anew each time it opens.
    platform::Menu& goToMenu();
    void menuNeedsUpdate(platform::Menu& menu);
    void goToBinderDocument(QObject* sender);
    // Zoom acts on the notes while they have the focus, else on the text.
    bool notesAreFocused() const;
    void zoomIn();
    void zoomOut();
    bool canZoomIn() const;
    bool canZoomOut() const;
    // Sorts the inspector's focused list (keywords or bookmarks); tag 0 ascending.
    void sortSelectedItems(qint64 tag);
    bool canSortSelectedItems() const;
    // Highlights the focused text (the inspector's while the panel has the focus) in the format bar's colour.
    QColor currentHighlightColor() const;
    void toggleHighlightTextSelection();
    // Shows the shown documents in the project window's binder; composition closes when it covers that window.
    void revealInBinder();
    // Adds the current document to the arbitrary collection the identifier names; a beep without either.
    void addToCollection(const QVariant& collectionIdentifier);
    bool canAddToCollection(const QVariant& collectionIdentifier) const;
    void openAsQuickReference();
    // Whether the composition window lies on the project window's screen (or there is only one screen).
    bool coversProjectWindowScreen() const;
    // Document links in the notes while the panel has the focus, in the bookmark preview's text while that has
    // it, else in the composition text.
    void createPlumenerLink(QObject* sender);
    void updatePlumenerLinksToUseTargetTitles();
    bool canCreatePlumenerLink(platform::MenuItemState& item);
    bool canUpdatePlumenerLinksToUseTargetTitles(platform::MenuItemState& item);
    bool bookmarkPreviewHasFocus() const;

    // --- Contextual menus and titles of the joined text
    platform::MenuItem* customOpenLinkMenuItemForContextualMenuOfTextView_link(
        JXBaseTextView& textView, const QVariant& link) override;
    QList<platform::MenuItem*> customItemsForContextualMenuOfTextView_isTextTable(
        JXBaseTextView& textView, bool isTextTable) override;
    QList<platform::MenuItem*> customLookUpItemsForContextualMenuOfTextView_lookUpString(
        JXBaseTextView& textView, const QString& lookUpString) override;
    std::optional<bool> shouldUseCustomTextComponentTitleColorsForLayoutManager(JXLayoutManager& manager) override;
    std::optional<QColor> layoutManager_colorForTextComponentTitleContainingRange(
        JXLayoutManager& manager, platform::Range range) override;

    // --- Text delegate
    platform::UndoManager* undoManagerForTextView(platform::TextView& textView) override;
    bool textViewIsMainEditor(const platform::TextView& textView) const;
    // Comments open in the inspector while it shows them; otherwise Ctrl or Alt on the click inverts
    // "PLMOpenCommentsInPopovers".
    bool shouldOpenCommentsInInspectorIgnoringModifiers(bool ignoreModifiers, Qt::KeyboardModifiers modifiers) const;
    void openInspectorOnComments();
    std::optional<bool> textViewClickedOnLink(
        platform::TextView& textView, const QVariant& link, qsizetype characterIndex) override;
    // A note asked for inside an existing anchor opens that note (turned to the kind asked for) instead.
    std::optional<bool> textView_shouldAddCommentAtRange_isFootnote(
        ZRTTextView& textView, platform::Range range, bool isFootnote) override;
    void textView_didAddComment(ZRTTextView& textView, const std::shared_ptr<JXComment>& comment) override;
    std::optional<bool> textViewShouldChangeTextInRanges(platform::TextView& textView,
        const QList<platform::Range>& affectedRanges, const std::optional<QStringList>& replacementStrings) override;
    void textDidChange(platform::TextView& textView) override;
    // The items whose texts the text view's last edit changed.
    PLMBinderDocumentList binderDocumentsChangedByLastEdit(platform::TextView& textView) const;
    void textViewDidChangeSelection(platform::TextView& textView, const QList<platform::Range>& oldRanges) override;
    std::optional<bool> textViewDoCommand(platform::TextView& textView, const platform::CommandId& command) override;
    QColor findAndReplaceTextColorForTextView(platform::TextView& textView) override;
    std::optional<platform::Attributes> defaultTypingAttributesForTextEditorController(
        PLMTextEditorController& controller) override;

    // --- Writing targets of the shown documents
    struct Targets {
        quint64 count = 0;
        qint64 countType = 0;
        quint64 overrunAllowance = 0;
        quint64 minimum = 0;
        bool showUserNotifications = false;
    };
    // The combined target of the items: its type, and each item's allowance and minimum in that type (6
    // characters a word).
    static Targets combinedTargets(const PLMBinderDocumentList& items, quint64 count, qint64 countType);
    void updateTargetSettings();
    const Targets& targets() const { return m_targets; }
    std::optional<quint64> statisticsTargetCountTypeForTextEditController(PLMTextEditorController& controller) override;
    std::optional<qint64> statisticsTargetCountForTextEditorController(PLMTextEditorController& controller) override;
    std::optional<quint64> statisticsTargetOverrunAllowanceForTextEditorController(
        PLMTextEditorController& controller) override;
    std::optional<quint64> statisticsTargetMinimumForTextEditorController(PLMTextEditorController& controller) override;
    std::optional<bool> showUserTargetNotificationsForTextInTextEditorController(
        PLMTextEditorController& controller) override;

    // The split command's questions go to composition mode while it shows.
    std::shared_ptr<PLMCompositionTextActions> textActions();

private:
    void registerCommands();
    // The project may outlive this controller's answers: they stop answering.
    void releaseTextActions();
    void loadWindow();
    void buildControlPanel();
    void observeWhileShown();
    void stopObservingWhileShown();
    void removeMainText();
    void reloadMainText();
    QList<const platform::TextStorage*> textStoragesShownHere() const;
    void dropUndoActionsOfTextStoragesNoLongerShown(const QList<const platform::TextStorage*>& formerlyShown);
    QSizeF screenSize() const;
    void setPaperFrame(double x, double y, double width, double height);
    void applyBackdrop();
    void slideControlPanel(bool in);
    void showHistoryEntry(const std::optional<QStringList>& entry);
    void goToAdjacentBinderDocument(int step);
    void scrollToAdjacentPage(bool next);
    void applySliderEnd(QSlider* slider, bool maximum, bool width);
    JXFullScreenContentView* newBlankingContentView(QWidget* panel) const;
    bool isPageView() const;
    // The keyboard to the first text view, once entering is done (and the typewriter notice answered).
    void giveFirstTextViewTheFocus();

    std::unique_ptr<PLMCompositionProject> m_project;
    // The enabled state of project commands the window lets through only while its text allows them.
    std::unique_ptr<PLMTextEditorController> m_textEditor;
    std::shared_ptr<JXAggregateTextStorage> m_aggregateTextStorage;
    std::unique_ptr<platform::UndoManager> m_aggregateTextUndoManager;
    platform::UndoManager* m_textUndoManager = nullptr;
    std::shared_ptr<platform::TextStorage> m_shownTextStorage;
    std::unique_ptr<PLMCompositionLoadingPanel> m_loadingPanel;

    std::unique_ptr<JXFullScreenWindow> m_window;
    JXFullScreenContentView* m_contentView = nullptr;
    // Its view is a child of the content view.
    PLMCompositionPaper* m_paper = nullptr;
    JXFullScreenControlPanel* m_controlPanel = nullptr;
    QWidget* m_inspectorPanel = nullptr;
    QWidget* m_regularSlidersView = nullptr;
    QWidget* m_altSlidersView = nullptr;
    QSlider* m_paperWidthSlider = nullptr;
    QSlider* m_paperHeightSlider = nullptr;
    QSlider* m_paperPositionSlider = nullptr;
    QSlider* m_paperYPositionSlider = nullptr;
    QSlider* m_backgroundFadeSlider = nullptr;
    QLabel* m_backgroundFadeTextField = nullptr;
    QWidget* m_cbButtonsContainer = nullptr;
    QWidget* m_buttonsAndTextTabHolder = nullptr;
    QWidget* m_buttonsHolder = nullptr;
    QWidget* m_textTabView = nullptr;
    QAbstractButton* m_typewriterButton = nullptr;
    QList<QAbstractButton*> m_controlPanelButtons;
    double m_maxControlPanelButtonsHolderWidth = 0;
    double m_previousControlPanelWidth = 0;
    bool m_controlPanelShown = false;
    bool m_hideControlPanelWhenPopoverCloses = false;
    std::vector<std::unique_ptr<QWidget>> m_blankingWindows;
    std::vector<QRect> m_blankingScreenFrames;

    QStringList m_binderDocumentUUIDs;
    QString m_currentBinderDocUUID;
    PLMCompositionNavigationHistory m_history;
    bool m_inNavigation = false;
    QList<platform::Range> m_enteringSelection;
    QPointer<QWidget> m_typewriterNotice;
    bool m_usesSeparateSpace = false;
    double m_paperHeight = 0;
    bool m_restoringPaper = false;
    bool m_paperChangedWhileRestoring = false;
    qint64 m_horizontalPaperPosition = 2;
    qint64 m_verticalPaperPosition = 2;
    QPointer<QScreen> m_screen;

    std::unique_ptr<PLMCompositionInspector> m_inspector;
    std::shared_ptr<PLMCompositionTextActions> m_textActions;
    std::unique_ptr<platform::Menu> m_goToMenu;
    Targets m_targets;
    bool m_registeredForPreferences = false;
    bool m_convertingEmptyDocument = false;

    std::vector<platform::ObserverToken> m_observers;
    std::vector<platform::ObserverToken> m_shownObservers;
    std::vector<QMetaObject::Connection> m_shownConnections;
};
