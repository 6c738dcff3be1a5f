#pragma once

#include "app/controls/PLMHeaderIcon.h"
#include "app/editor/PLMAssistantHeaderView.h"
#include "app/editor/PLMDockedCopyholder.h"
#include "app/itemviews/PLMQuickReferenceViewController.h"
#include "app/texteditor/PLMHeaderTextField.h"
#include "framework/controls/PLMSplitView.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/NotificationCenter.h"

#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <memory>

class PLMCopyholderViewController;
class PLMEditorSubviewOwner;
class QTimer;
class QToolButton;

// The copyholder docked in an editor pane: while it lives, the pane's content and the copyholder (its
// header bar over a copyholder viewer) share a split under the pane's header bar; destroying it puts the
// content back. It keeps the recent items, applies and saves its position, and writes what it shows to the
// editor's UI state (item or URL) or the project's (snapshot) unless the pane is restoring.
class PLM_EXPORT PLMCopyholderDock : public PLMDockedCopyholder,
                                     public PLMQuickReferenceViewControllerDelegate,
                                     public PLMAssistantHeaderViewDelegate,
                                     public platform::SplitViewDelegate,
                                     public PLMHeaderIconPartner,
                                     public platform::Responder {
public:
    explicit PLMCopyholderDock(PLMEditorSubviewOwner& pane);
    ~PLMCopyholderDock() override;

    // --- PLMDockedCopyholder
    PLMBinderDocumentPointer binderDocument() const override;
    void setBinderDocument(const PLMBinderDocumentPointer& item) override;
    bool hasFocus() const override;
    JXBaseTextView* textView() const override;
    QWidget* currentView() const override;
    QWidget* view() const override;
    qint64 position() const override;
    void setPosition(qint64 position) override { setQuickRefPosition_saveSetting(position, true); }
    bool isDisplayingSnapshot() const override;
    void editTitle() override;

    PLMCopyholderViewController& viewer() const { return *m_viewer; }
    PLMSplitView* splitView() const { return m_split; }
    PLMHeaderIcon* headerIcon() const { return m_icon; }
    PLMAssistantHeaderView* headerView() const { return m_header; }
    PLMHeaderTextField* titleField() const { return m_titleField; }
    QToolButton* undockButton() const { return m_undockButton; }
    bool usesSideBySideSplit() const;

    void updateQuickRefPosition();
    void setQuickRefPosition_saveSetting(qint64 position, bool save);
    void loadQuickReferenceURL(const QUrl& url);
    bool loadSnapshotInfo(const QVariantMap& info);
    void updateHeaderBar();
    QStringList recentCopyholderUUIDs() const { return m_recents; }
    void removeFromRecents(const QString& uuid) { m_recents.removeAll(uuid); }
    // The frames of both panes as the platform's frame strings, and restoring them.
    QStringList splitFrameStrings() const;
    void restoreSplitFrameStrings(const QStringList& frames);
    // Stores the frames under ".qrSplitFrame" when they differ from the stored ones (0.2 s after the last
    // change of the split, or at once).
    void saveSplitViewInfo();
    bool hasPendingFrameSave() const;

    // --- Viewer delegate
    void quickReferenceViewController_didOpenBinderDocument(
        PLMQuickReferenceViewController&, const PLMBinderDocumentPointer& item) override;
    void quickReferenceViewControllerDidNavigateThroughHistory(PLMQuickReferenceViewController&) override;
    // A comment clicked in the copyholder's text: the inspector's comments pane when it lists that text's
    // comments and comments open there, else the comment popover.
    void quickReferenceViewController_goToComment(
        PLMQuickReferenceViewController& controller, const std::shared_ptr<JXComment>& comment) override;

    // --- Header bar delegate
    std::unique_ptr<QMenu> assistantHeaderView_menuForEvent(PLMAssistantHeaderView&, const QPoint&) override;
    QString toolTipForAssistantHeaderView(PLMAssistantHeaderView&) override;
    quint64 assistantHeaderView_validateDrop(PLMAssistantHeaderView&, const platform::DraggingInfo&) override;
    bool assistantHeaderView_acceptDrop(PLMAssistantHeaderView&, const platform::DraggingInfo&) override;

    // --- Split view delegate: neither pane thinner than the minimum; a double click shares equally; every
    // change saves the frames a moment later.
    std::optional<double> constrainMinCoordinate(platform::SplitView&, double proposed, int) override;
    std::optional<double> constrainMaxCoordinate(platform::SplitView&, double proposed, int) override;
    bool resizeSubviewsWithOldSize(platform::SplitView& splitView, const QSize& oldSize) override;
    void splitViewDidResizeSubviews(platform::SplitView&) override;
    void splitViewDidReceiveDoubleClick(platform::SplitView&, int) override { equallySizePanes(); }

    // --- Header icon: dragged out as the item, a double click opens it in a panel.
    std::optional<std::unique_ptr<QMimeData>> pasteboardWriterForHeaderIcon(PLMHeaderIcon& icon) override;
    void headerIcon_draggingSession_endedAtPoint_operation(
        PLMHeaderIcon& icon, QDrag& drag, QPoint point, Qt::DropAction operation) override;

private:
    void buildViews();
    void applyDividerLook();
    void recalculateMinimumWindowSize(bool sideBySide);
    bool otherEditorUsesSideBySideCopyholder() const;
    void updateSecondarySelectionMarker();
    void applyOrientation(bool sideBySide);
    void equallySizePanes();
    bool copyholderIsFirst() const;
    void storeState(const QString& itemUUID, const QUrl& url, const std::optional<QVariantMap>& snapshot);
    void postInspectedChange();
    PLMBinderDocumentPointer droppableItem(const QString& uuid) const;
    bool dragIsLocal(const platform::DraggingInfo& info) const;

    PLMEditorSubviewOwner& m_pane;
    std::unique_ptr<PLMCopyholderViewController> m_viewer;
    QPointer<PLMSplitView> m_split;
    QPointer<QTimer> m_frameSaveTimer;
    QPointer<QWidget> m_holder;
    QPointer<QWidget> m_content;
    QPointer<PLMAssistantHeaderView> m_header;
    QPointer<PLMHeaderIcon> m_icon;
    QPointer<PLMHeaderTextField> m_titleField;
    QPointer<QToolButton> m_undockButton;
    QPointer<QToolButton> m_closeButton;
    QStringList m_recents;
    QUrl m_shownURL;
    platform::ObserverToken m_titleEndObserver;
};
