#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/editor/PLMCorkboardPlacedCards.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/ports/PLMKeywordLookup.h"
#include "framework/corkboard/JXCorkboardView.h"
#include "framework/corkboard/JXCorkboardViewDataSource.h"
#include "platform/foundation/NotificationCenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSlider>
#include <QTemporaryDir>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

class PLMEditorSubviewOwner;
class PLMProjectPort;
class PLMBinderController;
class PLMEditorPaneWindowPort;
namespace platform {
class ScrollView;
}

// Posted (object: the project document) after freeform positions changed through a drop or a move;
// userInfo "BinderDocument": the parent. Every board of that parent reloads.
inline const QString PLMCorkboardControllerDidMoveFreeformCardsNotification
    = QStringLiteral("PLMCorkboardControllerDidMoveFreeformCardsNotification");
// The drop the view reports for an empty section of a board with several sections.
inline constexpr qsizetype PLMCorkboardEmptySectionCardIndex = -240373;

// An editor pane's corkboard: the pane's items as index cards of a JXCorkboardView, whose data source and
// delegate it is. Modes: 0 the children of one item (followed live), 1 several containers as sections, 2 any
// items. Edits go through the project document's undoable setters; the project's notifications refresh it.
// Settings live in the editor's UI state (cards across, chips, size to fit, ratio) and in the project's UI
// state under the editor's autosave name (spacing, card width).
class PLM_EXPORT PLMCorkboardController : public PLMGroupViewController,
                                          public JXCorkboardViewDataSource,
                                          public JXCorkboardViewDelegate {
public:
    // The view goes into the place (filling it); the pane owns the controller.
    PLMCorkboardController(PLMEditorSubviewOwner& pane, QWidget* place);
    ~PLMCorkboardController() override;

    JXCorkboardView& corkboardView() const { return *m_view; }
    PLMProjectPort* mainDocument() const;
    PLMEditorPaneWindowPort* mainWindowController() const;

    // --- Contents ----------------------------------------------------------------------------------------------
    void updateCorkboardContents();
    void setArbitraryContents(const PLMBinderDocumentList& items)
    {
        setArbitraryContents_allowMultipleFoldersMode(items, true);
    }
    void setArbitraryContents_allowMultipleFoldersMode(const PLMBinderDocumentList& items, bool allowMultiple);
    void clearCorkboard();
    unsigned corkboardMode() const { return m_mode; }
    const QStringList& arbitraryUUIDs() const { return m_arbitraryUUIDs; }
    PLMBinderDocumentList indexCards() const;
    PLMBinderDocumentPointer binderDocumentForCardAtIndex(qsizetype index) const;
    // The same item for a question answered at once, without a share of it taken: the view asks each card's
    // place and kind at every reload, and a share written to each of thousands of items costs more than the
    // question.
    const PLMBinderDocument* cardItemAtIndex(qsizetype index) const;
    PLMBinderDocumentList binderDocumentsForCardsAtIndexes(const platform::IndexSet& indexes) const;
    qsizetype cardIndexForBinderDocument(const PLMBinderDocumentPointer& item) const;
    platform::IndexSet cardIndexesForBinderDocuments(const PLMBinderDocumentList& items) const;
    PLMBinderDocumentList corkboardSelectedItems() const;
    QString itemCountText() const;
    void updateItemCount();
    void updateCorkboard();

    // --- PLMGroupViewController --------------------------------------------------------------------------------
    QWidget* view() const override;
    unsigned mode() const override { return m_mode; }
    void setContents(const PLMBinderDocumentList& items, unsigned mode) override;
    PLMBinderDocumentList contents() const override;
    PLMBinderDocumentList allItems() const override { return indexCards(); }
    qsizetype numberOfRows() const override;
    PLMBinderDocumentPointer itemAtRow(qsizetype row) const override { return binderDocumentForCardAtIndex(row); }
    QList<qsizetype> selectedRows() const override;
    void selectRows(const QList<qsizetype>& rows) override;
    void scrollRowToVisible(qsizetype row) override;
    bool isRestoringSelection() const override { return m_restoringSelection; }
    void startEditingRow(qsizetype row, bool select) override;
    unsigned arrangement() const override;
    void setArrangement(unsigned arrangement) override;
    bool threadedViewUsesColumns() const override;
    void setThreadedViewUsesColumns(bool columns) override;
    unsigned multipleSectionsMode() const override;
    void setMultipleSectionsMode(unsigned mode) override;
    qint64 indexCardsAcross() const override;
    void setIndexCardsAcross(qint64 across) override;
    qint64 numberOfIndexCardKeywordColors() const override { return m_numberOfIndexCardKeywordColors; }
    void setNumberOfIndexCardKeywordColors(qint64 count) override;
    QList<qsizetype> cardIndexesSortedInCoordinateOrder(int code) const override;
    QRectF visibleRect() const override;
    double fixedSizeCardWidth() const override;
    bool cardsUseRightToLeftDirection() const override;
    qsizetype cardsAcross() const override;
    QPointF contextualMenuPosition() const override;
    void setContextMenu(QMenu* menu) override { m_contextMenu = menu; }
    QMenu* contextMenu() const override { return m_contextMenu; }
    qsizetype threadAtPoint(QPointF point) const override;
    qsizetype indexForNewCardOnThreadForClickAtPoint(QPointF point) const override;
    qsizetype indexOfSectionForContextualMenu() const override;
    qsizetype sectionIndexForCardIndex_cardOffset(qsizetype cardIndex, qsizetype* cardOffset) const override;
    bool canZoomIn() const override;
    bool canZoomOut() const override;
    void zoomIn() override;
    void zoomOut() override;

    // --- Settings ------------------------------------------------------------------------------------------------
    // sender: the controller itself for a preference change (controls untouched), else nullptr.
    void applyCurrentSettingsToCorkboard(const void* sender);
    void restoreCorkboardOptions();
    QVariantMap corkboardSettings() const override;
    void loadCorkboardSettings(const QVariantMap& settings) override;
    void setCardSpacing(double spacing);
    double cardSpacing() const;
    void setCardWidth(double width);
    void setCardsFitWidth(bool fit);
    bool cardsFitWidth() const;
    // The ratio slider's position (2 to 6).
    void changeCardRatio(int position);
    void updateCorkboardOptionButtons();
    void setIndexCardType(qint64 theme);
    qint64 indexCardType() const { return m_indexCardType; }
    void updateStatusStampSettings();
    void updateCorkboardBackground();
    void updateFreeformGridSize();
    static QStringList preferencesToObserve();
    // The option controls (made by the controller; the pane's options button shows them).
    QWidget* optionsPanel() const { return m_optionsPanel; }
    QComboBox* cardsAcrossPopUp() const { return m_cardsAcrossPopUp; }
    QComboBox* keywordChipCountPopUp() const { return m_keywordChipCountPopUp; }
    QSlider* cardSpacingSlider() const { return m_cardSpacingSlider; }
    QSlider* cardWidthSlider() const { return m_cardWidthSlider; }
    QSlider* cardRatioSlider() const { return m_cardRatioSlider; }
    QLabel* cardRatioTextField() const { return m_cardRatioTextField; }
    QCheckBox* sizeToFitButton() const { return m_sizeToFitButton; }

    // --- Freeform positions ----------------------------------------------------------------------------------
    QPointF coordinateOfCardAtIndex(qsizetype index);
    PLMBinderDocumentList binderDocumentsArrangedByFreeformTimeStamp_inParent(
        const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent) const;
    QList<qsizetype> indexNumbersArrangedByTimeStampForCardIndexes_inParent(
        const QList<qsizetype>& indexes, const PLMBinderDocumentPointer& parent) const;
    static qsizetype numberOfColumnsRequiredForSquareArrangementOfCardCount(qsizetype count);
    QPointF farthestCoordinateForCurrentContents() const;
    // One undoable step ("Move Card" / "Move Cards").
    void setCorkboardCoordinates_andTimeStamps_forCardsWithUniqueIDs_inParentWithUniqueID(
        const QList<QPointF>& coordinates, const QList<QDateTime>& timeStamps, const QStringList& uuids,
        const QString& parentUUID);
    static void updateFreeformCorkboardPositionsForNewParent_withBinderDocuments(
        const PLMBinderDocumentPointer& newParent, const PLMBinderDocumentList& items);
    static void updateFreeformCorkboardPositionsForNewParent_withCopiedBinderDocuments_originalBinderDocuments(
        const PLMBinderDocumentPointer& newParent, const PLMBinderDocumentList& copies,
        const PLMBinderDocumentList& originals);
    QPointF relativeCorkboardCoordinateForViewCoordinate(QPointF point) const;

    // --- Pictures ----------------------------------------------------------------------------------------------
    platform::Image cardPictureForBinderDocument(const PLMBinderDocumentPointer& item);
    bool showsPictureForBinderDocument(const PLMBinderDocumentPointer& item) const;
    void removeCachedImagesForBinderDocuments(const PLMBinderDocumentList& items);
    void clearAllCachedImages();
    // The folder of the scaled copies (empty until the first is written, and after the clean-up).
    QString cachedImagesFolder() const;
    const QHash<QString, QVariantMap>& cachedThumbnailRecords() const { return m_cachedThumbnailImages; }
    bool keepsThumbnailRecords() const { return m_keepsThumbnailRecords; }

    // --- Keys and mouse ----------------------------------------------------------------------------------------
    void corkboardIconDoubleClick();

    // --- JXCorkboardViewDataSource -----------------------------------------------------------------------------
    std::optional<qsizetype> numberOfSectionsInCorkboardView(JXCorkboardView&) override;
    std::optional<qsizetype> corkboardView_numberOfCardsInSectionAtIndex(JXCorkboardView&, qsizetype) override;
    std::optional<std::optional<QString>> corkboardView_titleForCardAtIndex(JXCorkboardView&, qsizetype) override;
    std::optional<std::optional<QString>> corkboardView_textForCardAtIndex(JXCorkboardView&, qsizetype) override;
    std::optional<QString> corkboardView_placeholderTextForCardAtIndex(JXCorkboardView&, qsizetype) override;
    std::optional<QString> corkboardView_stampStringForCardAtIndex(JXCorkboardView&, qsizetype) override;
    std::optional<platform::Image> corkboardView_iconForCardAtIndex(JXCorkboardView&, qsizetype) override;
    std::optional<platform::Image> corkboardView_imageForCardAtIndex_forFastDrawing(
        JXCorkboardView&, qsizetype, bool) override;
    std::optional<bool> corkboardView_cardAtIndexIsImage(JXCorkboardView&, qsizetype) override;
    std::optional<int> corkboardView_imageScalingForCardAtIndex(JXCorkboardView&, qsizetype) override;
    std::optional<int> corkboardView_imageAlignmentForCardAtIndex(JXCorkboardView&, qsizetype) override;
    std::optional<QColor> corkboardView_labelColorForCardAtIndex(JXCorkboardView&, qsizetype) override;
    std::optional<QColor> corkboardView_backgroundColorForCardAtIndex(JXCorkboardView&, qsizetype) override;
    std::optional<bool> corkboardView_cardAtIndexIsStack(JXCorkboardView&, qsizetype) override;
    std::optional<QString> corkboardView_identifierForCardAtIndex(JXCorkboardView&, qsizetype) override;
    bool corkboardView_setTitle_forCardAtIndex(JXCorkboardView&, const QString&, qsizetype) override;
    bool corkboardView_setText_forCardAtIndex(JXCorkboardView&, const QString&, qsizetype) override;
    std::optional<qsizetype> numberOfThreadsInCorkboardView(JXCorkboardView&) override;
    std::optional<qsizetype> corkboardView_threadForCardAtIndex(JXCorkboardView&, qsizetype) override;
    std::optional<QColor> corkboardView_colorForThreadAtIndex(JXCorkboardView&, qsizetype) override;
    std::optional<QString> corkboardView_nameOfThreadAtIndex(JXCorkboardView&, qsizetype) override;

    // Dragging and dropping.
    bool corkboardViewCanDragCards(JXCorkboardView&) override { return true; }
    std::optional<bool> corkboardView_writeCardsWithIndexes_toPasteboard(
        JXCorkboardView&, const platform::IndexSet&, QMimeData&) override;
    bool corkboardView_draggingSession_endedAtPoint_operation(
        JXCorkboardView&, QObject*, QPointF, Qt::DropAction) override;
    std::optional<Qt::DropActions>
    corkboardView_validateDrop_proposedCardIndex_proposedDropOperation_actualCardIndex_sectionIndex_threadIndex(
        JXCorkboardView&, const QMimeData&, qsizetype, int, qsizetype, qsizetype, qsizetype) override;
    std::optional<bool> corkboardView_acceptDrop_atCardIndex_sectionIndex_threadIndex_dropOperation(
        JXCorkboardView&, const QMimeData&, qsizetype, qsizetype, qsizetype, int) override;
    std::optional<bool> corkboardViewAllowsThreadChangeDropsOnly(JXCorkboardView&) override;
    bool corkboardView_setThread_forCardsAtIndexes(JXCorkboardView&, qsizetype, const platform::IndexSet&) override;
    std::optional<bool> corkboardView_shouldUseNarrowDropZoneForFreeformDrop(
        JXCorkboardView&, const QMimeData&) override;
    std::optional<qsizetype> corkboardView_relativeDragIndexForCardAtIndex(JXCorkboardView&, qsizetype) override;
    std::optional<Qt::DropActions> corkboardView_validateFreeformDrop(JXCorkboardView&, const QMimeData&) override;
    std::optional<bool> corkboardView_acceptFreeformDrop_atCoordinate_draggedCardIndex(
        JXCorkboardView&, const QMimeData&, QPointF, qsizetype) override;
    std::optional<QPointF> corkboardView_coordinateOfCardAtIndex(JXCorkboardView&, qsizetype index) override
    {
        return coordinateOfCardAtIndex(index);
    }
    std::optional<QList<qsizetype>> freeformDrawingOrderForCorkboardView(JXCorkboardView&) override;

    // --- JXCorkboardViewDelegate -------------------------------------------------------------------------------
    bool answersCorkboardViewSelectionDidChange() const override { return true; }
    void corkboardViewSelectionDidChange(const platform::Notification& notification) override;
    bool corkboardView_synopsisTextDidChange(JXCorkboardView&, const QString& text) override;
    bool corkboardViewDidReceiveDoubleClickOnBackground_nextCardIndex_threadIndex(
        JXCorkboardView&, qsizetype next, qsizetype thread) override;
    std::optional<QString> corkboardView_toolTipForLabelAtIndex(JXCorkboardView&, qsizetype) override;
    std::optional<qsizetype> corkboardView_numberOfColorChipsForCardAtIndex(JXCorkboardView&, qsizetype) override;
    std::optional<QColor> corkboardView_colorForColorChipAtIndex_forCardAtIndex(
        JXCorkboardView&, qsizetype chip, qsizetype card) override;
    std::optional<QString> corkboardView_toolTipForColorChipAtIndex_forCardAtIndex(
        JXCorkboardView&, qsizetype chip, qsizetype card) override;
    std::optional<QString> emptyMessageForCorkboardView(JXCorkboardView&) override;
    std::optional<QMenu*> corkboardView_menuForCardsAtIndexes(JXCorkboardView&, const platform::IndexSet&) override;
    bool corkboardViewDidReceiveDeleteKeyEvent_modifierFlags(JXCorkboardView&, Qt::KeyboardModifiers) override;
    bool corkboardViewDidReceiveReturnKeyEvent_modifierFlags(JXCorkboardView&, Qt::KeyboardModifiers) override;
    bool corkboardViewDidReceiveSpaceKeyEvent_modifierFlags(JXCorkboardView&, Qt::KeyboardModifiers) override;
    // The words a card's title or synopsis editor offers: the project's auto-complete list leads.
    std::optional<QStringList> corkboardView_completions_forPartialWord(
        JXCorkboardView&, const QStringList& words, const QString& partialWord) override;
    std::optional<bool> corkboardView_quickLookForCardIndexes(
        JXCorkboardView&, const std::optional<platform::IndexSet>&) override;

    // The synopsis refresh waits this long after the last change; tests run the clock.
    static constexpr int synopsisRefreshDelayMilliseconds = 200;
    using DelayedCall = std::function<void(int milliseconds, std::function<void()> work)>;
    void setDelayedCallForTesting(DelayedCall call) { m_delayedCall = std::move(call); }
    int reloadCountForTesting() const { return m_reloadCount; }
    // Option held for the drop being handled (tests; nullopt asks the drag).
    void setOptionHeldForTesting(std::optional<bool> held) { m_optionHeldForTesting = held; }
    // The jitter of fallback positions (a random whole number from 0 to the bound, both included).
    using RandomInteger = std::function<qint64(qint64 bound)>;
    void setRandomIntegerForTesting(RandomInteger random) { m_randomInteger = std::move(random); }

private:
    // The folder whose children a single folder's cards are, as the contents were last set: places are read from
    // and stored in it without the pane's items looked up again for each card.
    PLMBinderDocumentPointer boardFolder() const { return m_mode == 0 ? m_parent : nullptr; }
    PLMCorkboardPlacedCards& placedCardsOfParent(const PLMBinderDocumentPointer& parent, double cardHeight);
    // The keyword a card's colour chip stands for; none beyond the card's keywords.
    std::optional<PLMKeywordInfo> keywordOfChip_forCardAtIndex(qsizetype chip, qsizetype card) const;
    PLMBinderController* binderController() const;
    PLMBinderDocumentPointer paneItem() const;
    PLMBinderDocumentPointer currentItem() const;
    bool paneShowsSearchCollection() const;
    static bool standsForCollection(const PLMBinderDocumentPointer& item);
    void reload();
    void forgetSelection();
    void rebuildArbitraryUUIDs();
    void observeProject();
    void observePreferences();
    void shutDown();
    void binderDocumentDidChange(const platform::Notification& notification);
    void collectionRepresentationContentsDidChange(const platform::Notification& notification);
    void synopsisDidChange(const platform::Notification& notification);
    void freeformCardsWereMoved(const platform::Notification& notification);
    void makeOptionsPanel();
    void updateIndexCardLineColors();
    // The editor's spacing and width in the project's UI state, clamped to usable values.
    double storedSpacing() const;
    double storedCardWidth() const;
    void storeEditorValue(const QString& suffix, const QVariant& value);
    bool optionHeld() const;
    // Grid drops: the parent and index a drop between cards goes to.
    bool prepareForDropAfterCardAtIndex_actualCardIndex_sectionIndex_parent(
        qsizetype proposed, qsizetype actual, qsizetype section, PLMBinderDocumentPointer* parent);
    bool addKeywordsFromDrop_toCardAtIndex(const QMimeData& data, qsizetype index);
    bool acceptNotesDrop(const QMimeData& data, QPointF coordinate);
    Qt::DropActions dropActionsFor(quint64 operation) const;
    void selectCardsOfItems(const PLMBinderDocumentList& items);
    void markProjectChanged();
    void postFreeformMove(const PLMBinderDocumentPointer& parent);
    QString thumbnailFolder();

    PLMEditorSubviewOwner& m_pane;
    QPointer<platform::ScrollView> m_scrollView;
    QPointer<JXCorkboardView> m_view;
    QPointer<QMenu> m_contextMenu;
    std::unique_ptr<QMenu> m_customIconsMenu;
    // Mode 0 reads the shown item's children each time (its live child list).
    PLMBinderDocumentPointer m_parent;
    PLMBinderDocumentList m_contents;
    QStringList m_arbitraryUUIDs;
    unsigned m_mode = 0;
    bool m_restoringSelection = false;
    qint64 m_numberOfIndexCardKeywordColors = 5;
    qint64 m_indexCardType = -1;
    // The farthest stored place on the freeform board, kept from one reload to the next.
    std::optional<QPointF> m_farthestCoordinate;
    // The placed cards of the shown board, read on the first card placed and grown with each placed here; read
    // again when the board's places changed otherwise (the parent's generation of them tells).
    std::optional<PLMCorkboardPlacedCards> m_placedCards;
    std::weak_ptr<PLMBinderDocument> m_placedCardsParent;
    quint64 m_placedCardsGeneration = 0;
    // The pending target of a drop between cards of a board of sections (validation to acceptance).
    qsizetype m_pendingDropSection = -1;
    qsizetype m_pendingDropIndex = -1;

    QPointer<QWidget> m_optionsPanel;
    QPointer<QComboBox> m_cardsAcrossPopUp;
    QPointer<QComboBox> m_keywordChipCountPopUp;
    QPointer<QSlider> m_cardSpacingSlider;
    QPointer<QSlider> m_cardWidthSlider;
    QPointer<QSlider> m_cardRatioSlider;
    QPointer<QLabel> m_cardRatioTextField;
    QPointer<QCheckBox> m_sizeToFitButton;
    bool m_updatingControls = false;

    QHash<QString, platform::Image> m_imagesForCurrentContents;
    QHash<QString, QVariantMap> m_cachedThumbnailImages;
    bool m_keepsThumbnailRecords = true;
    std::unique_ptr<QTemporaryDir> m_cachedImagesTempFolder;

    std::vector<platform::ObserverToken> m_observers;
    std::vector<QMetaObject::Connection> m_connections;
    DelayedCall m_delayedCall;
    quint64 m_synopsisRefreshGeneration = 0;
    int m_reloadCount = 0;
    std::optional<bool> m_optionHeldForTesting;
    RandomInteger m_randomInteger;
    bool m_closed = false;
};
