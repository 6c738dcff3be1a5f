/*
 * Docks a copyholder beside an editor pane's content: a split takes the content's place in the
 * layout and holds the content and a holder with a header bar above the viewer. The constructor
 * builds this at once; the destructor takes it apart and hands the content back. The viewer
 * reports what it opened through delegate calls, which refresh the header, record the state and
 * post a change for the pane. The split's real orientation and pane order give the present
 * position, while the editor states hold the remembered choice. Drops and menu entries of the
 * header act on the viewer or go to the pane.
 */
#include "app/editor/PLMCopyholderDock.h"

#include "app/binder/PLMArchiveValues.h"
#include "app/binder/PLMBinderPasteboardItem.h"
#include "app/binderview/PLMBinderController.h"
#include "app/controls/PLMCommandSending.h"
#include "app/document/PLMEditorUIStates.h"
#include "app/document/PLMProjectCommands.h"
#include "app/editor/PLMCopyholderPlacement.h"
#include "app/commands/PLMEditorItemCommandIds.h"
#include "app/editor/PLMEditorSubviewOwner.h"
#include "app/itemviews/PLMCopyholderViewController.h"
#include "app/itemviews/PLMSnapshotPasteboardKeys.h"
#include "app/metadata/PLMApplicationImages.h"
#include "app/metadata/PLMBinderIcons.h"
#include "app/ports/PLMEditorPanePort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemIconsPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectUIStatesPort.h"
#include "app/texteditor/PLMHeaderTextField.h"
#include "app/textview/ZRTTextView.h"
#include "framework/notes/JXTextCommentPopover.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/CommandRegistry.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Event.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include <QApplication>
#include <QBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

namespace copyholderdock {

constexpr qsizetype dropDataLimit = 1 << 20;

// Accepts both forms the property list may have: a list of strings, or a single string, which
// becomes a list of one. Unreadable data or any other form gives an empty list, which the drop
// methods take as nothing to show.
QStringList draggedUUIDs(const QMimeData* data)
{
    const QByteArray bytes = data->data(PLMPasteboardTypeBinderUUID);
    // Checked before parsing, so that oversized data is not decoded. The limit 1 << 20 is
    // 1,048,576 bytes; data of exactly that size is still read.
    if (bytes.size() > dropDataLimit)
        return {};
    const std::optional<QVariant> list = platform::readPropertyList(bytes);
    if (!list)
        return {};
    if (const std::optional<QStringList> uuids = PLMArchiveValues::stringListValue(*list))
        return *uuids;
    if (const std::optional<QString> uuid = PLMArchiveValues::stringValue(*list))
        return {*uuid};
    return {};
}

// The description kept in the pane's state: only the keys it may carry, each of its own type, the record
// whole; none without a title and a record.
std::optional<QVariantMap> snapshotDescription(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = value.toMap();
    // Filled key by key instead of copying the given map, so that unknown keys do not pass into
    // the saved state. A map with SnapshotInfo, SnapshotTitle and a key Extra comes back with two
    // entries.
    QVariantMap checked;
    const QVariant info = map.value(QStringLiteral("SnapshotInfo"));
    const QVariant title = map.value(QStringLiteral("SnapshotTitle"));
    if (info.typeId() != QMetaType::QVariantMap || title.typeId() != QMetaType::QString)
        return std::nullopt;
    checked.insert(QStringLiteral("SnapshotInfo"), info);
    checked.insert(QStringLiteral("SnapshotTitle"), title);
    // The remaining keys are optional: one that fails its check is left out without refusing the
    // whole description.
    if (const QVariant uuid = map.value(QStringLiteral("SnapshotBinderUUID")); uuid.typeId() == QMetaType::QString)
        checked.insert(QStringLiteral("SnapshotBinderUUID"), uuid);
    if (const QVariant mode = map.value(QStringLiteral("SnapshotTextMode"));
        mode.canConvert<qint64>() && mode.isValid())
        checked.insert(QStringLiteral("SnapshotTextMode"), mode.toLongLong());
    if (const QVariant alt = map.value(QStringLiteral("UseAltText")); alt.typeId() == QMetaType::Bool)
        checked.insert(QStringLiteral("UseAltText"), alt);
    return checked;
}

bool optionHeld(const platform::DraggingInfo& info)
{
    return info.modifierFlags & platform::ModifierFlag::Option;
}

// The divider is one pixel; the splitter grabs a divider that thin 2 pixels further on each side, over the
// panes.
constexpr int dividerLine = 1;
// The pause after the last resize before the frames are saved. Dragging the divider resizes many
// times, and each resize starts the wait again.
constexpr int frameSaveDelayMilliseconds = 200;

// The header buttons' glyphs, drawn rather than taken from whatever font is at hand: two overlapping frames
// (open as a panel) or a cross (close).
QIcon buttonGlyph(bool undock, const QColor& color)
{
    // 24 pixels at a ratio of 2 make a canvas of 12 by 12 units, in which the coordinates below
    // are given.
    QPixmap pixmap(QSize(24, 24));
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.2));
    if (undock) {
        // The front frame hides the back one's corner.
        painter.drawRect(QRectF(1.5, 4.5, 6, 6));
        // Clear mode erases instead of painting, so the button's background shows through the gap.
        // The erased square runs from 4 to 11.5 across and from 1 to 8.5 down, half a unit beyond
        // the front frame's left edge at 4.5 and one unit beyond its bottom edge at 7.5.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillRect(QRectF(4, 1, 7.5, 7.5), Qt::transparent);
        // Back to normal painting, or the front frame would erase its outline instead of drawing
        // it.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawRect(QRectF(4.5, 1.5, 6, 6));
    } else {
        painter.drawLine(QPointF(2.5, 2.5), QPointF(9.5, 9.5));
        painter.drawLine(QPointF(9.5, 2.5), QPointF(2.5, 9.5));
    }
    return QIcon(pixmap);
}

// Falls back to the second image when the first is null, so the icon is blank only when neither is
// found.
platform::Image snapshotIcon()
{
    const platform::Image image = PLMApplicationImages::imageNamed(QStringLiteral("BinderSnapshot"));
    return image.isNull() ? PLMApplicationImages::imageNamed(QStringLiteral("BinderTextSnapshot")) : image;
}

} // namespace copyholderdock

using namespace copyholderdock;

// The viewer is set up before buildViews, which puts the viewer's view into the holder and already
// asks the viewer what it shows when it fills the header bar.
PLMCopyholderDock::PLMCopyholderDock(PLMEditorSubviewOwner& pane)
    : m_pane(pane)
    , m_viewer(std::make_unique<PLMCopyholderViewController>())
{
    m_viewer->setDocumentViewController(&pane);
    m_viewer->setMainDocument_interfaceType(pane.mainDocument(), PLMTextEditorInterfaceType::Copyholder);
    m_viewer->setDelegate(this);
    // The header icon's double click.
    commands().add(
        plmcommand::openDockedQuickRefAsQuickReference, [this] { m_pane.openDockedQuickRefAsQuickReference(); });
    m_viewer->setWindowServices(pane.mainWindowController());
    m_viewer->setAllowsWrapToPage(true);
    m_viewer->setAllowsLineNumbering(true);
    m_viewer->setAllowsHistoryNavigation(true);
    buildViews();
}

// The order matters: the callbacks are cut off, the viewer goes, the content leaves the split, and
// only then is the split deleted with what is still inside it.
PLMCopyholderDock::~PLMCopyholderDock()
{
    QWidget* paneView = m_pane.isPaneViewLoaded() ? m_pane.paneView() : nullptr;
    QWidget* focus = QApplication::focusWidget();
    // Noted before anything is moved, since a widget loses the keyboard focus when its parent
    // changes; it gets the focus back once the content is in the pane again.
    const bool focusInContent = focus && m_content && m_content->isAncestorOf(focus);
    // A waiting save is dropped, not written; hasPendingFrameSave tells beforehand whether there
    // is one.
    if (m_frameSaveTimer)
        m_frameSaveTimer->stop();
    // Taking the views out can resize the split, and its callbacks would then reach a dock that is
    // half gone and start the save timer again.
    if (m_split)
        m_split->setDelegate(nullptr);
    // Side by side no longer: the window may get narrower unless the other editor's copyholder still is.
    if (PLMEditorPaneWindowPort* window = m_pane.mainWindowController();
        window && window->documentSplitType() != 2 && usesSideBySideSplit() && !otherEditorUsesSideBySideCopyholder())
        window->recalculateMinimumWindowSizeForVerticalSplit(false);
    // The viewer goes first while its views still stand; the split then takes the holder with it.
    // Going away is not showing nothing: what it showed stays remembered unless the pane forgets it.
    m_viewer->setDelegate(nullptr);
    m_viewer.reset();
    if (m_split && m_content && paneView && paneView->layout()) {
        // The content must be out of the split before the split is deleted, because a Qt parent
        // deletes its children.
        paneView->layout()->replaceWidget(m_split, m_content);
        m_content->setParent(paneView);
        if (auto* box = qobject_cast<QBoxLayout*>(paneView->layout()))
            box->setStretchFactor(m_content, 1);
        // setParent hides a widget, so the content has to be shown again before anything in it can
        // take the focus.
        m_content->show();
        if (focusInContent)
            focus->setFocus();
    }
    // Takes the holder, the header with its buttons and the save timer along, as they all live
    // under the split.
    delete m_split.data();
}

// Builds the split, holder and header first and then moves the content in. Position and sizes come
// at the end because they need both panes: updateQuickRefPosition does nothing unless the split
// counts two.
void PLMCopyholderDock::buildViews()
{
    QWidget* paneView = m_pane.paneView();
    m_content = paneView->findChild<QWidget*>(QStringLiteral("holderView"));
    m_split = new PLMSplitView(paneView);
    m_split->setVertical(true);
    m_split->setObjectName(QStringLiteral("quickRefSplitView"));
    m_split->setSinglePixel(dividerLine == 1);
    m_split->setDelegate(this);
    // A child of the split, so it ends with it. Being single shot, it saves once after the
    // resizing has stopped.
    m_frameSaveTimer = new QTimer(m_split);
    m_frameSaveTimer->setSingleShot(true);
    m_frameSaveTimer->setInterval(frameSaveDelayMilliseconds);
    QObject::connect(m_frameSaveTimer, &QTimer::timeout, m_split, [this] { saveSplitViewInfo(); });

    m_holder = new QWidget(m_split);
    m_holder->setObjectName(QStringLiteral("quickRefHolder"));
    auto* holderLayout = new QVBoxLayout(m_holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->setSpacing(0);
    m_header = new PLMAssistantHeaderView(m_holder);
    m_header->setDelegate(this);
    auto* headerLayout = new QHBoxLayout(m_header);
    headerLayout->setContentsMargins(6, 0, 4, 2);
    headerLayout->setSpacing(4);
    m_icon = new PLMHeaderIcon(m_header);
    m_icon->setObjectName(QStringLiteral("quickRefHeaderIcon"));
    m_icon->setFixedSize(16, 16);
    // A double click sends its command to this dock, where the constructor has bound it to the
    // pane's openDockedQuickRefAsQuickReference.
    m_icon->setTarget(this);
    m_icon->setDoubleAction(plmcommand::openDockedQuickRefAsQuickReference);
    m_titleField = new PLMHeaderTextField(m_header);
    m_titleField->setObjectName(QStringLiteral("quickRefTitleTextField"));
    QFont small = QApplication::font();
    // 85 per cent of the application font's size: 10 points become 8.5.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_titleField->setFont(small);
    // As high as its line, centred beside the icon.
    m_titleField->setFixedHeight(QFontMetrics(small).height() + 4);
    // An empty title is not passed on to the item. updateHeaderBar runs in either case, so the
    // field ends up showing what the item really holds, and an emptied field gets its old text
    // back.
    m_titleField->setAction([this] {
        const PLMBinderDocumentPointer item = binderDocument();
        if (item && m_pane.mainDocument() && !m_titleField->stringValue().isEmpty())
            PLMItemEditsPort::of(m_pane.mainDocument())
                ->setTitleOfBinderDocumentWithUniqueID_newTitle(item->uniqueID(), m_titleField->stringValue());
        updateHeaderBar();
    });
    // When the title's editing ends, the keyboard goes back to what the copyholder shows.
    m_titleEndObserver = platform::observe(
        PLMHeaderTextFieldDidEndEditingNotification, m_titleField.data(), [this](const platform::Notification&) {
            // The viewer is checked because the destructor resets it before the title field is
            // deleted.
            if (QWidget* shown = m_viewer ? m_viewer->currentView() : nullptr)
                shown->setFocus();
        });
    m_undockButton = new QToolButton(m_header);
    m_undockButton->setObjectName(QStringLiteral("undockQuickRefButton"));
    m_undockButton->setAutoRaise(true);
    m_undockButton->setIcon(buttonGlyph(true, m_header->palette().color(QPalette::ButtonText)));
    m_undockButton->setToolTip(platform::localized("Open in a quick reference panel."));
    m_closeButton = new QToolButton(m_header);
    m_closeButton->setObjectName(QStringLiteral("closeQuickRefButton"));
    m_closeButton->setAutoRaise(true);
    m_closeButton->setIcon(buttonGlyph(false, m_header->palette().color(QPalette::ButtonText)));
    m_closeButton->setToolTip(platform::localized("Close the copyholder."));
    // The queued calls hold the pane and are tied to its view, not to this dock, which they end.
    // Run directly, they would delete the button while it is still handling its own click.
    PLMEditorSubviewOwner* pane = &m_pane;
    // Both buttons end this dock: the pane acts once the click has been handled.
    QObject::connect(m_undockButton, &QToolButton::clicked, paneView, [pane] {
        QMetaObject::invokeMethod(
            pane->paneView(), [pane] { pane->undockQuickReferencePanel(); }, Qt::QueuedConnection);
    });
    QObject::connect(m_closeButton, &QToolButton::clicked, paneView, [pane] {
        QMetaObject::invokeMethod(
            pane->paneView(), [pane] { pane->closeDockedQuickReferencePane(); }, Qt::QueuedConnection);
    });
    headerLayout->addWidget(m_icon);
    headerLayout->addWidget(m_titleField, 1);
    headerLayout->addWidget(m_undockButton);
    headerLayout->addWidget(m_closeButton);
    holderLayout->addWidget(m_header);
    holderLayout->addWidget(m_viewer->view(), 1);
    // The strip lights for focus inside the viewer's view only; the title field lies in the header
    // and does not count, unlike in hasFocus.
    m_header->setAssistantEditorView(m_viewer->view());

    // The split takes the content's frame and place.
    const QRect frame = m_content ? m_content->geometry() : paneView->rect();
    // The swap needs the content still in the layout, so it comes before addWidget, which moves
    // the content into the split.
    if (paneView->layout() && m_content)
        paneView->layout()->replaceWidget(m_content, m_split);
    m_split->setGeometry(frame);
    if (auto* box = qobject_cast<QBoxLayout*>(paneView->layout()))
        box->setStretchFactor(m_split, 1);
    // Content first, holder second: the copyholder starts as the second pane, and
    // updateQuickRefPosition moves it if it belongs in front.
    m_split->addWidget(m_content);
    m_split->addWidget(m_holder);
    m_split->show();
    m_content->show();
    // The split takes its place now, so that frames restored next fit its real size.
    if (paneView->layout())
        paneView->layout()->activate();
    applyDividerLook();
    // Side by side (this copyholder or the other editor's) needs room for two panes across the window.
    if (PLMEditorPaneWindowPort* window = m_pane.mainWindowController(); window && window->documentSplitType() != 2)
        window->recalculateMinimumWindowSizeForVerticalSplit(
            PLMCopyholderPlacement::usesSideBySideSplit(window->documentSplitType(),
                m_pane.editorStates() && m_pane.editorStates()->copyholderPrefersHorizontalSplit)
            || otherEditorUsesSideBySideCopyholder());
    updateQuickRefPosition();
    // Needed even after the position has been set, since only a change of orientation makes the
    // panes equal by itself.
    equallySizePanes();
    updateHeaderBar();
}

void PLMCopyholderDock::applyDividerLook()
{
    if (!m_split)
        return;
    const bool sideBySide = usesSideBySideSplit();
    // Side by side the line is lighter than between stacked panes.
    m_split->setBackgroundColor(sideBySide ? QColor::fromRgbF(0.82, 0.82, 0.82) : QColor::fromRgbF(0.58, 0.58, 0.58));
}

bool PLMCopyholderDock::otherEditorUsesSideBySideCopyholder() const
{
    return m_pane.otherEditorUsesSideBySideCopyholder();
}

// Acts only while the split type is 0. The other editor's copyholder counts too: stacking this one
// must not take away the width that the other still needs.
void PLMCopyholderDock::recalculateMinimumWindowSize(bool sideBySide)
{
    PLMEditorPaneWindowPort* window = m_pane.mainWindowController();
    if (window && window->documentSplitType() == 0)
        window->recalculateMinimumWindowSizeForVerticalSplit(sideBySide || otherEditorUsesSideBySideCopyholder());
}

// The binder's second highlight is refreshed only while the keyboard focus is in the copyholder;
// without a document or a binder controller nothing happens.
void PLMCopyholderDock::updateSecondarySelectionMarker()
{
    PLMProjectPort* document = m_pane.mainDocument();
    PLMBinderController* binder
        = document ? PLMBinderController::of(PLMProjectBinderPort::of(document)->binderController()) : nullptr;
    if (binder && hasFocus())
        binder->updateSecondarySelectionHighlight();
}

// --- What is shown

PLMBinderDocumentPointer PLMCopyholderDock::binderDocument() const
{
    return m_viewer->binderDocument();
}

// Keeps the keyboard in the copyholder if it was there. The focus is read before loading, because
// the load may replace the view that had it.
void PLMCopyholderDock::setBinderDocument(const PLMBinderDocumentPointer& item)
{
    const bool hadFocus = hasFocus();
    m_shownURL = QUrl();
    m_viewer->setBinderDocument(item);
    if (hadFocus && m_viewer->currentView())
        m_viewer->currentView()->setFocus();
}

// The focus counts anywhere in the holder, the header's title field included, but only while
// something is shown. An empty copyholder reports no focus even when the focus widget lies inside
// it.
bool PLMCopyholderDock::hasFocus() const
{
    QWidget* focus = QApplication::focusWidget();
    const bool shows = binderDocument() || isDisplayingSnapshot() || m_viewer->isDisplayingExternalMedia();
    return shows && focus && m_holder && m_holder->isAncestorOf(focus);
}

// Null unless the viewer shows a text item or a snapshot, so callers have to check.
JXBaseTextView* PLMCopyholderDock::textView() const
{
    if (!m_viewer->isDisplayingTextDocumentOrSnapshot())
        return nullptr;
    ZRTTextView* view = m_viewer->firstTextView();
    return view;
}

QWidget* PLMCopyholderDock::currentView() const
{
    return m_viewer->currentView();
}

QWidget* PLMCopyholderDock::view() const
{
    return m_holder;
}

bool PLMCopyholderDock::isDisplayingSnapshot() const
{
    return m_viewer->isDisplayingSnapshot();
}

// Does nothing while the field cannot be edited, which is so for a URL, a snapshot and an empty
// copyholder.
void PLMCopyholderDock::editTitle()
{
    if (m_titleField && m_titleField->isEditable())
        m_titleField->setFocus();
}

// A null item clears the recorded state, but the recents and the pane's last identifier keep the
// item that was shown before.
void PLMCopyholderDock::quickReferenceViewController_didOpenBinderDocument(
    PLMQuickReferenceViewController&, const PLMBinderDocumentPointer& item)
{
    if (item) {
        m_recents = PLMCopyholderPlacement::recentsAfterShowing(m_recents, item->uniqueID());
        m_pane.setLastCopyholderUUID(item->uniqueID());
        m_shownURL = QUrl();
    }
    // Only items can be opened as a panel. Loading a URL or a snapshot hides the button, and
    // opening an item brings it back.
    m_undockButton->setVisible(item != nullptr);
    // While the pane restores its saved selection the stored state is still being applied; storing
    // now would overwrite it halfway.
    if (!m_pane.isRestoringSavedSelection())
        storeState(item ? item->uniqueID() : QString(), QUrl(), std::nullopt);
    updateHeaderBar();
    updateSecondarySelectionMarker();
    postInspectedChange();
}

// The inspector is asked first. The popover over the text is used when there is no window or when
// the inspector does not take the comment.
void PLMCopyholderDock::quickReferenceViewController_goToComment(
    PLMQuickReferenceViewController& controller, const std::shared_ptr<JXComment>& comment)
{
    ZRTTextView* text = controller.firstTextView();
    PLMProjectPort* document = m_pane.mainDocument();
    if (!text || !comment || !document)
        return;
    PLMEditorPaneWindowPort* window = m_pane.mainWindowController();
    if (window && window->goToCommentInInspector(*text, comment))
        return;
    // A snapshot's notes are shown, not edited.
    JXTextCommentPopover::showComment_inTextView_readOnly_options(comment, *text, isDisplayingSnapshot(),
        PLMProjectObjectsPort::of(document)->projectCommands().commentPopoverOptionsForUIType(1));
}

// An item reached through the history counts as shown like a newly opened one: it goes into the
// editor states, the recents and the pane's last identifier. When no item is shown, these keep
// their values and only the header and observers are updated.
void PLMCopyholderDock::quickReferenceViewControllerDidNavigateThroughHistory(PLMQuickReferenceViewController&)
{
    if (const PLMBinderDocumentPointer item = binderDocument()) {
        if (PLMEditorUIStates* states = m_pane.editorStates())
            states->copyholderBinderDocumentIdentifier = item->uniqueID();
        m_recents = PLMCopyholderPlacement::recentsAfterShowing(m_recents, item->uniqueID());
        m_pane.setLastCopyholderUUID(item->uniqueID());
    }
    updateHeaderBar();
    updateSecondarySelectionMarker();
    postInspectedChange();
}

// The header is filled here because updateHeaderBar leaves it alone for external media. The title
// field shows the address and cannot be edited, as there is no item to rename.
void PLMCopyholderDock::loadQuickReferenceURL(const QUrl& url)
{
    m_viewer->loadURL(url);
    m_shownURL = url;
    if (PLMEditorUIStates* states = m_pane.editorStates(); states && !m_pane.isRestoringSavedSelection()) {
        states->copyholderBinderDocumentIdentifier.reset();
        states->copyholderExternalURL = url;
    }
    m_undockButton->hide();
    m_icon->setImage(PLMBinderIcons::bookmarkIconForURL_addAliasOverlay(url, false));
    m_titleField->setEditable(false);
    m_titleField->setStringValue(url.toString());
    m_titleField->setStringValueForDisplayOnly(false);
    m_titleField->setPlaceholderString(QString());
    updateSecondarySelectionMarker();
    postInspectedChange();
}

// The two required keys and the viewer's own answer are checked before the header is touched, so a
// refused description leaves the header as it was. The false result also makes a dropped snapshot
// count as refused.
bool PLMCopyholderDock::loadSnapshotInfo(const QVariantMap& info)
{
    if (!info.contains(QStringLiteral("SnapshotTitle")) || !info.contains(QStringLiteral("SnapshotInfo")))
        return false;
    if (!m_viewer->loadSnapshotInfo(info))
        return false;
    m_shownURL = QUrl();
    m_icon->setImage(snapshotIcon());
    m_titleField->setStringValue(info.value(QStringLiteral("SnapshotTitle")).toString());
    m_titleField->setStringValueForDisplayOnly(false);
    m_titleField->setPlaceholderString(QString());
    m_titleField->setEditable(false);
    m_undockButton->hide();
    if (!m_pane.isRestoringSavedSelection())
        storeState(QString(), QUrl(), snapshotDescription(info));
    postInspectedChange();
    return true;
}

// The item and URL go into the pane's states, the snapshot and the split's frames into the project
// under keys made from the pane's autosave name: for the name Main these are Main.qrSnapshotInfo
// and Main.qrSplitFrame. Without a name nothing goes to the project, since the keys of two panes
// could not be told apart.
void PLMCopyholderDock::storeState(const QString& itemUUID, const QUrl& url, const std::optional<QVariantMap>& snapshot)
{
    if (PLMEditorUIStates* states = m_pane.editorStates()) {
        if (itemUUID.isEmpty())
            states->copyholderBinderDocumentIdentifier.reset();
        else
            states->copyholderBinderDocumentIdentifier = itemUUID;
        states->copyholderExternalURL = url;
    }
    PLMProjectPort* document = m_pane.mainDocument();
    if (!document || m_pane.autosaveName().isEmpty())
        return;
    // With no snapshot given, an invalid value replaces the entry, so that an earlier snapshot
    // does not stay recorded beside an item.
    const QString name = m_pane.autosaveName();
    // A plain dictionary of the snapshot's own keys: nothing that needs an archiver to read back.
    PLMProjectUIStatesPort::of(document)->setUIElementState_forKey(
        snapshot ? QVariant(*snapshot) : QVariant(), name + QStringLiteral(".qrSnapshotInfo"));
    PLMProjectUIStatesPort::of(document)->setUIElementState_forKey(
        splitFrameStrings(), name + QStringLiteral(".qrSplitFrame"));
}

// Leaves the sizing to the window, with the least thickness for the present orientation. False
// means it was not done: there is no window, the split does not hold two panes, as while it is
// being built, or the window declined.
bool PLMCopyholderDock::resizeSubviewsWithOldSize(platform::SplitView& splitView, const QSize& oldSize)
{
    PLMEditorPaneWindowPort* window = m_pane.mainWindowController();
    return window && splitView.count() == 2
        && window->resizeEditorSubviewsInSplitView_oldSize_minEditorThickness(
            splitView, oldSize, PLMCopyholderPlacement::minimumPaneThickness(usesSideBySideSplit()));
}

// No save is started while the pane restores its state or the window closes, because the sizes
// then do not come from the user.
void PLMCopyholderDock::splitViewDidResizeSubviews(platform::SplitView&)
{
    PLMEditorPaneWindowPort* window = m_pane.mainWindowController();
    if (!m_frameSaveTimer || m_pane.isRestoringSavedSelection() || (window && window->mainWindowIsClosing()))
        return;
    // A save already waiting starts over.
    m_frameSaveTimer->start();
}

bool PLMCopyholderDock::hasPendingFrameSave() const
{
    return m_frameSaveTimer && m_frameSaveTimer->isActive();
}

// Writes only when the frames differ from the stored ones, so a resize that ends where it began
// changes nothing. Both panes must be there, as restoreSplitFrameStrings later refuses a list
// whose length does not match the split.
void PLMCopyholderDock::saveSplitViewInfo()
{
    PLMProjectPort* document = m_pane.mainDocument();
    if (!document || m_pane.autosaveName().isEmpty() || !m_split || m_split->count() != 2)
        return;
    const QString key = m_pane.autosaveName() + QStringLiteral(".qrSplitFrame");
    const QStringList frames = splitFrameStrings();
    if (PLMProjectUIStatesPort::of(document)->UIStateForKey(key).toStringList() != frames)
        PLMProjectUIStatesPort::of(document)->setUIElementState_forKey(frames, key);
}

// Raises the divider's lower bound by the least pane thickness, while constrainMaxCoordinate
// reduces the upper one by the same amount, so that neither pane can be dragged thinner. With a
// thickness of 100, bounds of 0 and 500 become 100 and 400.
std::optional<double> PLMCopyholderDock::constrainMinCoordinate(platform::SplitView&, double proposed, int)
{
    return proposed + PLMCopyholderPlacement::minimumPaneThickness(usesSideBySideSplit());
}

std::optional<double> PLMCopyholderDock::constrainMaxCoordinate(platform::SplitView&, double proposed, int)
{
    return proposed - PLMCopyholderPlacement::minimumPaneThickness(usesSideBySideSplit());
}

// Fills the header from the shown item or empties it. For external media and snapshots it returns
// at once: loadQuickReferenceURL and loadSnapshotInfo set the header themselves, and there is no
// item to read it from.
void PLMCopyholderDock::updateHeaderBar()
{
    if (m_viewer->isDisplayingExternalMedia() || isDisplayingSnapshot())
        return;
    const PLMBinderDocumentPointer item = binderDocument();
    PLMProjectPort* document = m_pane.mainDocument();
    if (item && document) {
        m_icon->setImage(PLMItemIconsPort::of(document)->iconForBinderDocument(item));
        m_titleField->setEditable(true);
        m_titleField->setStringValue(item->displayTitleForMainDocument(document));
        // For an item without a title the display title is not its own, so the field is told only
        // to display it.
        m_titleField->setStringValueForDisplayOnly(item->title().isEmpty());
        m_titleField->setPlaceholderString(
            item->isLeaf() ? platform::localized("Untitled Document") : platform::localized("Untitled Folder"));
    } else {
        m_icon->setImage(platform::Image());
        m_titleField->setEditable(false);
        m_titleField->setStringValue(QString());
        m_titleField->setStringValueForDisplayOnly(false);
        m_titleField->setPlaceholderString(QString());
    }
}

// Posted with the pane's identity as the sender, so that observers who know the pane but not its
// dock are reached.
void PLMCopyholderDock::postInspectedChange()
{
    platform::NotificationCenter::defaultCenter().post(
        PLMDocumentViewControllerDidChangeInspectedDocumentNotification, m_pane.paneIdentity());
}

// --- Positions

bool PLMCopyholderDock::usesSideBySideSplit() const
{
    // Asks the split, not the states, so the answer holds even when the two differ. Qt::Horizontal
    // means panes in a row; setVertical(true) gives that, since it speaks of the divider's
    // direction.
    return m_split && m_split->orientation() == Qt::Horizontal;
}

bool PLMCopyholderDock::copyholderIsFirst() const
{
    return m_split && m_split->indexOf(m_holder) == 0;
}

// The codes are 0 for top, 1 for bottom, 2 for left and 3 for right, with -1 when there is no
// split. The header menu uses them to index its names.
qint64 PLMCopyholderDock::position() const
{
    if (!m_split)
        return -1;
    if (usesSideBySideSplit())
        return copyholderIsFirst() ? 2 : 3;
    return copyholderIsFirst() ? 0 : 1;
}

// Moves the least thickness to the new axis: if it is 100, the panes may shrink to 100 by 0 side
// by side and to 0 by 100 stacked. The other axis must go back to 0, or the old limit would still
// hold there. Sizes measured along the old axis do not fit the new one, so the panes are made
// equal.
void PLMCopyholderDock::applyOrientation(bool sideBySide)
{
    const QList<int> sizes = m_split->sizes();
    m_split->setVertical(sideBySide);
    applyDividerLook();
    const int least = PLMCopyholderPlacement::minimumPaneThickness(sideBySide);
    for (int index = 0; index < m_split->count(); ++index) {
        QWidget* pane = m_split->widget(index);
        pane->setMinimumSize(sideBySide ? least : 0, sideBySide ? 0 : least);
    }
    Q_UNUSED(sizes);
    equallySizePanes();
}

// The divider's width comes off first, and an odd pixel goes to the second pane: 402 pixels with a
// divider of 1 leave 401, split into 200 and 201. Each pane gets at least 1, because QSplitter
// hides a pane whose size is 0.
void PLMCopyholderDock::equallySizePanes()
{
    const int total = (usesSideBySideSplit() ? m_split->width() : m_split->height()) - m_split->handleWidth();
    m_split->setSizes({qMax(1, total / 2), qMax(1, total - total / 2)});
}

// Brings the split into line with the window's split type and the remembered choice, without
// changing that choice. The orientation comes first, because with a split type other than 0 the
// position call does not turn the split and ignores a code that does not fit. Without states the
// codes 3 (right) and 1 (bottom) are passed in.
void PLMCopyholderDock::updateQuickRefPosition()
{
    if (!m_split || m_split->count() != 2)
        return;
    PLMEditorUIStates* states = m_pane.editorStates();
    const quint64 splitType = m_pane.mainWindowController() ? m_pane.mainWindowController()->documentSplitType() : 0;
    const bool sideBySide
        = PLMCopyholderPlacement::usesSideBySideSplit(splitType, states && states->copyholderPrefersHorizontalSplit);
    if (sideBySide != usesSideBySideSplit()) {
        applyOrientation(sideBySide);
        recalculateMinimumWindowSize(sideBySide);
    }
    setQuickRefPosition_saveSetting(
        PLMCopyholderPlacement::resolvedPosition(sideBySide, states ? states->copyholderVerticalPosition : 3,
            states ? states->copyholderHorizontalPosition : 1),
        false);
}

// Codes outside 0 to 3 are ignored. Only with split type 0 may the code turn the split; otherwise
// it just picks the first or second pane. Saving is off when a remembered position is merely
// applied, so that applying it cannot overwrite what the user chose.
void PLMCopyholderDock::setQuickRefPosition_saveSetting(qint64 code, bool save)
{
    if (!m_split || code < 0 || code > 3)
        return;
    PLMEditorUIStates* states = m_pane.editorStates();
    const quint64 splitType = m_pane.mainWindowController() ? m_pane.mainWindowController()->documentSplitType() : 0;
    const bool wantsSideBySide = PLMCopyholderPlacement::positionWantsSideBySide(code);
    if (splitType == 0) {
        if (wantsSideBySide != usesSideBySideSplit()) {
            applyOrientation(wantsSideBySide);
            recalculateMinimumWindowSize(wantsSideBySide);
        }
        // A horizontal split means stacked panes here, so the flag is the opposite of side by
        // side.
        if (save && states)
            states->copyholderPrefersHorizontalSplit = !wantsSideBySide;
    }
    // Each orientation has its own remembered code, named after the divider's direction: the
    // vertical one belongs to panes side by side, the horizontal one to stacked panes. Turning the
    // split can thus return to the place last used there.
    if (save && states) {
        if (usesSideBySideSplit())
            states->copyholderVerticalPosition = code;
        else
            states->copyholderHorizontalPosition = code;
    }
    // A code that does not fit the orientation moves nothing.
    if (wantsSideBySide != usesSideBySideSplit())
        return;
    const bool first = PLMCopyholderPlacement::positionIsFirstPane(code);
    if (first != copyholderIsFirst()) {
        // Read before the holder moves and given back crossed, so that each pane keeps its
        // thickness: content 300 and copyholder 100 become copyholder 100 and content 300.
        const QList<int> sizes = m_split->sizes();
        m_split->insertWidget(first ? 0 : 1, m_holder);
        m_split->setSizes({sizes.value(1), sizes.value(0)});
    }
}

QStringList PLMCopyholderDock::splitFrameStrings() const
{
    return m_split ? m_split->subviewFrameStrings() : QStringList();
}

// The frames are applied as a whole or not at all, and the orientation must be set beforehand,
// because it decides which side is checked. A frame 300 wide and 0 high is refused when stacked
// but passes side by side, where only the width counts.
void PLMCopyholderDock::restoreSplitFrameStrings(const QStringList& frames)
{
    if (!m_split || frames.size() != m_split->count())
        return;
    // Frames without a size along the split are no frames of this split.
    for (const QString& frame : frames) {
        const QRectF rect = platform::rectFromString(frame);
        if ((usesSideBySideSplit() ? rect.width() : rect.height()) <= 0)
            return;
    }
    m_split->restoreSubviewFramesWithStrings(frames);
}

// --- Header bar

std::unique_ptr<QMenu> PLMCopyholderDock::assistantHeaderView_menuForEvent(
    PLMAssistantHeaderView& header, const QPoint&)
{
    // Built anew for each request, so that the tick, the recent items and the bookmarks are
    // current. The caller owns the menu, and the submenus go with it as its children.
    auto menu = std::make_unique<QMenu>(platform::localized("AssistantMenu"));
    menu->addAction(platform::localized("Show Copyholder On"))->setEnabled(false);
    const quint64 splitType = m_pane.mainWindowController() ? m_pane.mainWindowController()->documentSplitType() : 0;
    // Indexed by position code, so the order must stay that of position(), and offeredPositions
    // may give only codes from 0 to 3.
    static const char* const names[] = {"Top", "Bottom", "Left", "Right"};
    PLMEditorSubviewOwner* pane = &m_pane;
    for (const qint64 code : PLMCopyholderPlacement::offeredPositions(splitType, usesSideBySideSplit())) {
        // Indented one level under the disabled title.
        QAction* action = menu->addAction(QStringLiteral("    ") + platform::localized(names[code]));
        action->setData(code);
        action->setCheckable(true);
        action->setChecked(code == position());
        QObject::connect(
            action, &QAction::triggered, menu.get(), [pane, code] { pane->changeAssistantPosition(code); });
    }
    const PLMBinderDocumentPointer shown = binderDocument();
    const bool canRevealInEditor = m_pane.canRevealCopyholderItemInEditor();
    if (shown || canRevealInEditor) {
        menu->addSeparator();
        if (canRevealInEditor)
            QObject::connect(menu->addAction(platform::localized("Reveal in Editor")), &QAction::triggered, menu.get(),
                [pane] { pane->revealCopyholderItemInEditor(); });
        if (shown)
            QObject::connect(menu->addAction(platform::localized("Reveal in Binder")), &QAction::triggered, menu.get(),
                [this] { m_viewer->revealInBinder(); });
    }
    PLMProjectPort* document = m_pane.mainDocument();
    if (!document)
        return menu;
    // An entry per item that still exists: its menu title and icon; chosen, it sends the pane's
    // loadItemInAssistantEditor with the item's UUID, which shows it here.
    auto addItem = [document, &header](QMenu& submenu, const PLMBinderDocumentPointer& item) {
        QAction* action = submenu.addAction(item->menuTitleForMainDocument(document));
        action->setIcon(QIcon(
            QPixmap::fromImage(PLMItemIconsPort::of(document)->iconForBinderDocument(item).rasterised(QSize(16, 16)))));
        action->setData(item->uniqueID());
        action->setProperty("representedObject", item->uniqueID());
        plmcommandsending::sendOnTrigger(action, plmcommand::loadItemInAssistantEditor, &header);
    };
    bool addedRecent = false;
    // A single entry would be just the item shown now, which is no place to go back to.
    if (m_recents.size() >= 2) {
        auto* recent = new QMenu(platform::localized("Recent"), menu.get());
        // The first entry is the item shown now; at most 20 others.
        for (qsizetype index = 1; index < m_recents.size(); ++index) {
            const PLMBinderDocumentPointer item
                = PLMProjectItemsPort::of(document)->binderDocumentForUniqueID(m_recents.at(index));
            // An identifier whose item can no longer be found is passed over. The shown item is
            // also left out if it stands further down the list.
            if (item && !(shown && item->uniqueID() == shown->uniqueID()))
                addItem(*recent, item);
        }
        // When no entry is left the submenu is not added; it still belongs to the menu and is
        // deleted with it.
        if (!recent->isEmpty()) {
            menu->addSeparator();
            menu->addMenu(recent);
            addedRecent = true;
        }
    }
    // The internal bookmarks of the one item the pane shows.
    const PLMBinderDocumentList paneItems = m_pane.binderDocuments();
    if (paneItems.size() == 1 && !paneItems.first()->bookmarks().isEmpty()) {
        const PLMBinderDocumentPointer owner = paneItems.first();
        auto* bookmarks = new QMenu(platform::localized("%@ Bookmarks")
                                        .replace(QStringLiteral("%@"), owner->menuTitleForMainDocument(document)),
            menu.get());
        for (const QVariant& bookmark : owner->bookmarks()) {
            // A bookmark without a DocumentUUID names no item of the project and gets no entry.
            const QString uuid = bookmark.toMap().value(QStringLiteral("DocumentUUID")).toString();
            if (const PLMBinderDocumentPointer item
                = uuid.isEmpty() ? nullptr : PLMProjectItemsPort::of(document)->binderDocumentForUniqueID(uuid))
                addItem(*bookmarks, item);
        }
        if (!bookmarks->isEmpty()) {
            // Both submenus share one group: the separator is added here only when Recent has not
            // already brought it.
            if (!addedRecent)
                menu->addSeparator();
            bookmarks->setIcon(QIcon(QPixmap::fromImage(
                PLMItemIconsPort::of(document)->iconForBinderDocument(owner).rasterised(QSize(16, 16)))));
            menu->addMenu(bookmarks);
        }
    }
    return menu;
}

// Only for a text item that is visible. A count that is switched off is not asked for and stays
// empty instead of 0, so that a count not wanted can be told from a text without words.
QString PLMCopyholderDock::toolTipForAssistantHeaderView(PLMAssistantHeaderView&)
{
    const PLMBinderDocumentPointer item = binderDocument();
    PLMProjectPort* document = m_pane.mainDocument();
    if (!item || !document || !m_viewer->isTextDocumentVisible())
        return {};
    auto& defaults = platform::UserDefaults::standard();
    std::optional<quint64> words;
    std::optional<quint64> characters;
    if (defaults.boolForKey(QStringLiteral("PLMShowLiveWordCount")))
        words = PLMItemTextQueriesPort::of(document)->wordCountForBinderDocument(item);
    if (defaults.boolForKey(QStringLiteral("PLMShowLiveCharacterCount")))
        characters = PLMItemTextQueriesPort::of(document)->characterCountForBinderDocument(item);
    return PLMCopyholderPlacement::countsToolTip(words, characters);
}

// The binder controller is asked first; then the windows above the drag's source widget are
// followed upwards, so a drag from a panel owned by the pane's window also matches. A drag from
// another program has no source widget in Qt, and then only the binder's answer counts.
bool PLMCopyholderDock::dragIsLocal(const platform::DraggingInfo& info) const
{
    PLMProjectPort* document = m_pane.mainDocument();
    PLMBinderController* binder
        = document ? PLMBinderController::of(PLMProjectBinderPort::of(document)->binderController()) : nullptr;
    if (binder && binder->binderDocumentsDragIsLocal(info))
        return true;
    // A drag started in a view of this pane's window (or of a panel it owns) is this project's.
    const auto* source = qobject_cast<const QWidget*>(info.source.data());
    QWidget* own = m_pane.isPaneViewLoaded() ? m_pane.paneView()->window() : nullptr;
    for (const QWidget* window = source ? source->window() : nullptr; window && own;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        if (window == own)
            return true;
    }
    return false;
}

// Gives the item only when it may be shown here: null for an empty or unknown identifier, an
// editor representation item, or a root folder that cannot be moved. Validating and accepting a
// drop both use it, so the same rule for items holds in both.
PLMBinderDocumentPointer PLMCopyholderDock::droppableItem(const QString& uuid) const
{
    PLMProjectPort* document = m_pane.mainDocument();
    const PLMBinderDocumentPointer item
        = document && !uuid.isEmpty() ? PLMProjectItemsPort::of(document)->binderDocumentForUniqueID(uuid) : nullptr;
    if (!item || item->type() == PLMBinderDocument::EditorRepresentationType
        || PLMBinderController::documentsContainUnmovableRootFolder({item}))
        return nullptr;
    return item;
}

// The first format present, in this order, decides alone: a drag with both item identifiers and
// URLs is refused when its first item cannot be shown, whatever the URL is. Of several items or
// URLs only the first counts.
quint64 PLMCopyholderDock::assistantHeaderView_validateDrop(PLMAssistantHeaderView&, const platform::DraggingInfo& info)
{
    using namespace platform::DragOperation;
    const QMimeData* data = info.data;
    PLMProjectPort* document = m_pane.mainDocument();
    PLMBinderTree* binder = document ? PLMProjectBinderPort::of(document)->binderController() : nullptr;
    if (!data || !binder || !dragIsLocal(info))
        return None;
    if (data->hasFormat(PLMPasteboardTypeBinderUUID)) {
        const QStringList uuids = draggedUUIDs(data);
        return !uuids.isEmpty() && droppableItem(uuids.first()) ? Generic : None;
    }
    if (data->hasFormat(PLMPasteboardTypeSnapshot))
        return Generic;
    if (data->hasUrls()) {
        const QUrl url = data->urls().first();
        if (url.isLocalFile())
            return Generic;
        // These addresses must be refused before the last test, where they would pass as ordinary
        // URLs with a scheme. A link to an item is treated apart: it stands for the item and is
        // offered as a copy.
        if (url.toString().startsWith(QStringLiteral("x-plumener-item://"))
            || !JXURLAdditions::commentUniqueID(url).isEmpty())
            return None;
        if (const QString linked = JXURLAdditions::plumenerLinkUniqueID(url); !linked.isEmpty())
            return droppableItem(linked) ? Copy : None;
        return url.isValid() && !url.scheme().isEmpty() ? Generic : None;
    }
    return None;
}

// Takes the formats in the order of the validation and checks them again, because the header bar
// calls this without looking at its last answer. False makes the header ignore the drop event.
bool PLMCopyholderDock::assistantHeaderView_acceptDrop(PLMAssistantHeaderView&, const platform::DraggingInfo& info)
{
    const QMimeData* data = info.data;
    if (!data || !dragIsLocal(info))
        return false;
    if (data->hasFormat(PLMPasteboardTypeBinderUUID)) {
        const QStringList uuids = draggedUUIDs(data);
        const PLMBinderDocumentPointer item = uuids.isEmpty() ? nullptr : droppableItem(uuids.first());
        if (!item)
            return false;
        m_pane.openDockedQuickReferenceBinderDocument(item);
        return true;
    }
    if (data->hasFormat(PLMPasteboardTypeSnapshot)) {
        std::optional<QVariantMap> description = PLMSnapshotPasteboard::snapshotInfoFromPasteboard(data);
        if (!description)
            return false;
        // The Option key held at the drop adds UseAltText before loading, so the choice reaches
        // both the viewer and the recorded state.
        if (optionHeld(info))
            description->insert(QStringLiteral("UseAltText"), true);
        return loadSnapshotInfo(*description);
    }
    if (data->hasUrls()) {
        const QUrl url = data->urls().first();
        if (!url.isLocalFile()) {
            if (!JXURLAdditions::commentUniqueID(url).isEmpty()
                || url.toString().startsWith(QStringLiteral("x-plumener-item://")))
                return false;
            // A link to an item opens the item itself, as if it had been dragged from the binder;
            // going on would load its address as a URL.
            if (const QString linked = JXURLAdditions::plumenerLinkUniqueID(url); !linked.isEmpty()) {
                const PLMBinderDocumentPointer item = droppableItem(linked);
                if (!item)
                    return false;
                m_pane.openDockedQuickReferenceBinderDocument(item);
                return true;
            }
        }
        loadQuickReferenceURL(url);
        return true;
    }
    return false;
}

// --- Header icon

std::optional<std::unique_ptr<QMimeData>> PLMCopyholderDock::pasteboardWriterForHeaderIcon(PLMHeaderIcon& icon)
{
    // The result is filled in either case: a null pointer inside it, not an empty optional, says
    // that there is nothing to drag. Data that is returned belongs to the caller.
    const PLMBinderDocumentPointer item = binderDocument();
    PLMProjectPort* document = m_pane.mainDocument();
    PLMBinderController* binder
        = document ? PLMBinderController::of(PLMProjectBinderPort::of(document)->binderController()) : nullptr;
    // Nothing to drag for no item or a temporary collection item.
    if (!item || !binder || item->type() == PLMBinderDocument::EditorRepresentationType)
        return std::unique_ptr<QMimeData>();
    return std::unique_ptr<QMimeData>(binder->pasteboardItemForDraggedBinderItems_source_freeformInfo({item}, &icon));
}

// Tells the binder controller, which supplied the drag's data, that the drag is over, naming the
// same icon as source as at the start. Qt's action is first translated into the platform's drag
// operation.
void PLMCopyholderDock::headerIcon_draggingSession_endedAtPoint_operation(
    PLMHeaderIcon& icon, QDrag&, QPoint, Qt::DropAction operation)
{
    PLMProjectPort* document = m_pane.mainDocument();
    if (PLMBinderController* binder
        = document ? PLMBinderController::of(PLMProjectBinderPort::of(document)->binderController()) : nullptr)
        binder->draggingSession_endedWithOperation_source(platform::DragOperation::fromQt(operation), &icon);
}
