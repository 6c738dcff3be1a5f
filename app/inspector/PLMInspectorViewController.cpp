/*
 * Drives the inspector: a tab view of five panes that follows one binder item, looked up by its
 * unique ID through the window port. setBinderDocument is the hub: it stores the old item's notes
 * selection, takes the layout managers off the old text storages, then attaches the new item's and
 * refreshes the buttons, pop-ups and panes. Edits come back through the text view delegate
 * methods, which mark the item changed. Every tab change passes through setInspectorViewMode,
 * which replaces a mode the item can't show; the mode the user chose is kept by the window.
 */
#include "framework/text/JXTextViewCommandIds.h"
#include "app/inspector/PLMInspectorViewController.h"

#include "app/controls/JXBasicHeaderSelectionButton.h"
#include "app/controls/PLMCommandSending.h"
#include "app/controls/PLMHeaderBackgroundView.h"
#include "app/commands/PLMViewCommandIds.h"
#include "app/inspector/PLMBookmarksViewController.h"
#include "app/inspector/PLMCommentPlacement.h"
#include "app/inspector/PLMInspectorBookmarksPane.h"
#include "app/inspector/PLMInspectorHeaderBackgroundView.h"
#include "app/inspector/PLMInspectorKeywordsAndMetaData.h"
#include "app/inspector/PLMKeywordsViewController.h"
#include "app/itemviews/PLMQuickReferencePicturePage.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMInspectorPort.h"
#include "app/ports/PLMInspectorWindowPort.h"
#include "app/preferences/PLMPreferences.h"
#include "app/snapshots/PLMSnapshotsViewController.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/texteditor/PLMTextScaleHelper.h"
#include "app/textview/PLMNotesTextView.h"
#include "app/textview/ZRTTextViewNoteNotifications.h"
#include "framework/controls/JXMouseDownNotifyingButton.h"
#include "framework/corkboard/JXIndexCardView.h"
#include "framework/notes/JXCommentAnchorRanges.h"
#include "framework/notes/JXTextCommentsView.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/ScrollView.h"
#include "platform/appkit/TabView.h"
#include "platform/appkit/ThemeImages.h"
#include "platform/appkit/UnannouncedChange.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextContainer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <limits>
#include <utility>

namespace plminspector {

// Runs the work once, when the watched widget first shows (its page of a tab view selected in a shown window).
class FirstShowWatcher : public QObject {
public:
    // Being a child of the watched widget, the watcher is deleted with it, so whoever creates one
    // need not keep a pointer.
    FirstShowWatcher(QWidget* watched, std::function<void()> work)
        : QObject(watched)
        , m_work(std::move(work))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && m_work) {
            watched->removeEventFilter(this);
            // The work is moved out of the member before it is called, so another Show event
            // arriving while it runs finds nothing left to start.
            std::exchange(m_work, {})();
        }
        return false;
    }

private:
    std::function<void()> m_work;
};

} // namespace plminspector

namespace {

// The position in these arrays is the view mode: 0 notes, 1 bookmarks, 2 metadata, 3 snapshots, 4
// comments. The tab buttons, the content marks and the mode stored by the window use the same
// numbers, so the arrays must keep the same order.
const std::array<QString, 5> TabIdentifiers {QStringLiteral("NOTES"), QStringLiteral("BOOKMARKS"),
    QStringLiteral("METADATA"), QStringLiteral("SNAPSHOTS"), QStringLiteral("COMMENTS")};
const std::array<const char*, 5> PaneNames {"Notes", "Bookmarks", "Metadata", "Snapshots", "Comments & Footnotes"};
// The pane buttons' images, by the platform's symbol names; a letter stands in when none draws.
const std::array<QString, 5> PaneImageNames {QStringLiteral("note.text"), QStringLiteral("bookmark"),
    QStringLiteral("tag"), QStringLiteral("camera"), QStringLiteral("text.bubble")};
const std::array<QChar, 5> PaneGlyphs {u'N', u'B', u'M', u'S', u'C'};

// The draft, research and trash roots have type codes 0 to 2.
bool isRootTypeItem(const PLMBinderDocumentPointer& item)
{
    // A null item answers false, so callers that treat nothing inspected like a root folder test
    // for null themselves.
    return item && item->type() <= 2;
}

platform::Image paneButtonImage(qint64 mode)
{
    if (const platform::Image named = platform::Image::imageNamed(PaneImageNames[size_t(mode)]); !named.isNull())
        return named;
    const QChar glyph = PaneGlyphs[size_t(mode)];
    return platform::Image::drawn(QSizeF(18, 18), [glyph](QPainter& painter) {
        QFont font = painter.font();
        font.setPixelSize(13);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(90, 90, 90));
        painter.drawText(QRectF(0, 0, 18, 18), Qt::AlignCenter, QString(glyph));
    });
}

} // namespace

PLMInspectorViewController::PLMInspectorViewController(PLMInspectorWindowPort& window)
    : m_window(&window)
    , m_notesLayoutManager(std::make_shared<JXLayoutManager>())
    , m_notesScaleHelper(std::make_unique<PLMTextScaleHelper>())
{
    // Zooming the notes while they have the focus (asked by the window before its editors); kept apart from
    // the inspector's own commands, which the responder chain asks.
    m_notesZoomCommands.add(jxcommand::zoomIn, [this] {
        if (m_notesScaleHelper->canZoomIn())
            m_notesScaleHelper->zoomIn();
    });
    m_notesZoomCommands.add(jxcommand::zoomOut, [this] {
        if (m_notesScaleHelper->canZoomOut())
            m_notesScaleHelper->zoomOut();
    });
    // The view is asked for before anything else, because the observers and updates below work on
    // the widgets that makeView creates and skip those that are missing.
    platform::ViewController::view();
    observeNotifications();
    observeCardNotifications();
    observeItemNotifications();
    updateIndexCardTitleHeight();
    updateIndexCardBackgroundColor();
    updateCommentAttributes();
    updateInspectorFootnoteMarker();
    updateCommentsViewAppearance();
    updateCommentsViewScaleSettings();
    setIndexCardType(quint64(platform::UserDefaults::standard().integerForKey(QStringLiteral("PLMIndexCardTheme"))));
    updateNotesAndCardPreferences();
    // No item is inspected yet, so whatever mode is stored, this lands on the bookmarks tab. The
    // stored mode itself is left alone and takes effect when setBinderDocument brings in an item.
    setInspectorViewMode(m_window->storedInspectorViewMode());
    restoreSectionsFromUIState();
    restoreSplitSettings();
    // The comment buttons follow the comments view (its selection, the followed text's) after every update of
    // the inspector's own window.
    m_observers.push_back(platform::observeWindowUpdates(view(), [this] { windowDidUpdate(); }));
    m_observers.push_back(platform::observe(JXButtonDidStartMouseTrackingNotification, nullptr,
        [this](const platform::Notification& note) { buttonDidStartMouseTracking(note.object); }));
    m_observers.push_back(platform::observe(JXButtonDidEndMouseTrackingNotification, nullptr,
        [this](const platform::Notification& note) { buttonDidEndMouseTracking(note.object); }));
    // A comment or footnote added from the menus in the followed editor's text is typed into at once: the
    // comments pane shows (the inspector first when hidden) and the new card's editor takes the keyboard.
    m_observers.push_back(
        platform::observe(ZRTTextViewDidAddCommentNotification, nullptr, [this](const platform::Notification& note) {
            const auto comment = note.userInfo.value(QStringLiteral("Comment")).value<std::shared_ptr<JXComment>>();
            const platform::TextView* followed = m_window ? m_window->followedEditorInspectedTextView() : nullptr;
            // The observer has no sender filter, so the sender is compared by address with the
            // text the inspector follows; notes added in other text views are ignored.
            if (!comment || !m_commentsView || !followed || static_cast<const void*>(followed) != note.object)
                return;
            // Where comments open in popovers, the window shows the new note in its popover instead.
            // The followed text's notes are the ones the comments pane lists (once it has caught up with it).
            if (!plmcommentplacement::commentsOpenInInspector(
                    true, view() && view()->isVisible() && inspectorViewMode() == 4, true, {}))
                return;
            changeTab(4);
            // The list is read again before the jump, so that the new comment has a card to go to.
            reloadCommentsView();
            goToAndEditComment(comment);
        }));
    // A comment or footnote asked for where the followed editor's selection lies in a note already opens that
    // note's card for typing, as the kind asked for, in place of a second note over the same words.
    m_observers.push_back(
        platform::observe(ZRTTextViewWillAddCommentNotification, nullptr, [this](const platform::Notification& note) {
            ZRTNoteAdditionRequest* request = ZRTNoteAdditionRequest::of(note);
            const platform::TextView* followed = m_window ? m_window->followedEditorInspectedTextView() : nullptr;
            // A request another observer has already answered is left alone, as is one from a text
            // view other than the followed one.
            if (!request || request->tookExistingNote || !m_commentsView || !followed
                || static_cast<const void*>(followed) != note.object)
                return;
            const platform::Range range(note.userInfo.value(QStringLiteral("Location")).toLongLong(),
                note.userInfo.value(QStringLiteral("Length")).toLongLong());
            // The followed text is handed out as const, but finding the note and selecting its
            // anchor need a text view that can be changed.
            auto& text = *const_cast<platform::TextView*>(followed);
            platform::Range anchor;
            // With an empty selection no lookup is made, so a caret standing inside a note does
            // not count as asking for that note, and the addition goes ahead as usual.
            const JXCommentRef existing = range.length > 0
                ? JXTextCommentsView::commentForRange_textView_commentRange(range, text, &anchor)
                : JXCommentRef();
            if (!existing
                || !plmcommentplacement::commentsOpenInInspector(
                    true, view() && view()->isVisible() && inspectorViewMode() == 4, true, {}))
                return;
            request->tookExistingNote = true;
            changeTab(4);
            reloadCommentsView();
            const bool footnote = note.userInfo.value(QStringLiteral("Footnote")).toBool();
            // Asked after the reload, because the index refers to the list as it stands now. The
            // note changes kind when the request differs from what it is, for instance a footnote
            // asked for over a comment; a negative index leaves the kind as it was, and the card
            // is still opened.
            const qsizetype index = m_commentsView->indexOfComment(existing);
            if (existing->isFootnote() != footnote && index >= 0)
                m_commentsView->setFootnoteStates_forCommentsAtIndexes({footnote}, platform::IndexSet {index});
            if (!anchor.isNotFound())
                text.setSelectedRange(anchor);
            goToAndEditComment(existing);
        }));
    // Construction ends by taking the same path as any later change to no item, so the header
    // bars, the comments view and the tab start out in agreement.
    setBinderDocument(nullptr);
}

PLMInspectorViewController::~PLMInspectorViewController()
{
    // The observers go first: their lambdas capture this, and a notification posted while the
    // views come down would otherwise reach an object already half taken apart.
    m_observers.clear();
    platform::cancelPreviousPerformRequests(this);
    stopObservingPreferencesAndAppearance();
    platform::UserDefaults::standard().removeObservers(this);
    if (m_commentsView)
        m_commentsView->setDelegate(nullptr);
    // The synopsis and notes storages come from the window and can outlive the inspector, so its
    // layout managers are taken off them while the views they serve still exist.
    removeSynopsisText();
    detachNotes();
    if (m_indexCardView)
        m_indexCardView->textView()->setDelegate(nullptr);
    if (m_notesTextView)
        m_notesTextView->setDelegate(nullptr);
    // A view no window took goes with the inspector, before the layout manager its notes view draws.
    if (QWidget* own = const_cast<PLMInspectorViewController*>(this)->platform::ViewController::view();
        own && !own->parentWidget())
        delete own;
}

void PLMInspectorViewController::install()
{
    PLMBookmarksPanelController::install();
    PLMKeywordsPanelController::install();
    // The maker answers the port type, so whoever asks for an inspector needs no knowledge of this
    // class.
    setInspectorMaker([](PLMInspectorWindowPort& window) -> std::unique_ptr<PLMInspectorPort> {
        return std::make_unique<PLMInspectorViewController>(window);
    });
}

QWidget* PLMInspectorViewController::view() const
{
    return const_cast<PLMInspectorViewController*>(this)->platform::ViewController::view();
}

// Stacks the two header bars, the title and the tab view, and adds the five pages in mode order.
// It relies on the window pointer, the notes layout manager and the scale helper, which the
// constructor's initialiser list sets before the view is asked for. The widgets are remembered in
// members, and the other methods test these for null before using them.
std::unique_ptr<QWidget> PLMInspectorViewController::makeView()
{
    auto view = std::make_unique<QWidget>();
    view->setObjectName(QStringLiteral("inspectorView"));
    // Modest, so that showing the inspector never pushes the window past the screen.
    view->setMinimumWidth(180);
    auto* layout = new QVBoxLayout(view.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The pane-button header bar, shown while an item is inspected.
    auto* header = new PLMInspectorHeaderBackgroundView();
    m_headerView = header;
    m_headerView->setObjectName(QStringLiteral("inspectorHeaderView"));
    m_viewSelectionHeaderBar = m_headerView;
    // The buttons stay centred as the inspector is resized.
    auto* buttonHolder = new QWidget(m_headerView);
    buttonHolder->setObjectName(QStringLiteral("inspectorPaneButtons"));
    auto* buttons = new QHBoxLayout(buttonHolder);
    buttons->setContentsMargins(0, 2, 0, 2);
    for (qint64 mode = 0; mode < 5; ++mode) {
        auto* button = new JXBasicHeaderSelectionButton(buttonHolder);
        button->setObjectName(TabIdentifiers[mode].toLower() + QStringLiteral("TabButton"));
        button->setCheckable(true);
        button->setImage(paneButtonImage(mode));
        platform::ThemeImages::onAppearanceChange(button, [button, mode] { button->setImage(paneButtonImage(mode)); });
        button->setToolTip(platform::localized(PaneNames[mode]));
        button->setAccessibleName(platform::localized(PaneNames[mode]));
        // Goes through changeTab rather than setInspectorViewMode, so that a click is also
        // remembered by the window as the user's choice.
        QObject::connect(button, &QAbstractButton::clicked, button, [this, mode] { changeTab(mode); });
        m_tabButtons[mode] = button;
        buttons->addWidget(button);
    }
    // The holder is placed by the header's centring, not by a layout, so it must be given its size
    // here before its height can serve as the header's minimum.
    buttonHolder->adjustSize();
    m_headerView->setMinimumHeight(buttonHolder->height());
    header->setCenteredView(buttonHolder);
    layout->addWidget(m_headerView);

    // The project-bookmarks header bar takes its place while nothing is inspected.
    m_projectHeaderView = new PLMHeaderBackgroundView();
    m_projectHeaderView->setObjectName(QStringLiteral("inspectorProjectHeaderView"));
    m_projectBookmarksHeaderBar = m_projectHeaderView;
    auto* projectHeader = new QHBoxLayout(m_projectHeaderView);
    projectHeader->setContentsMargins(6, 2, 6, 2);
    auto* projectTitle = new QLabel(platform::localized("Project Bookmarks"), m_projectHeaderView);
    projectTitle->setAlignment(Qt::AlignCenter);
    projectHeader->addWidget(projectTitle);
    // Both bars ask for the same minimum height, so that exchanging one for the other does not by
    // itself move what lies beneath.
    m_projectHeaderView->setMinimumHeight(m_headerView->minimumHeight());
    m_projectHeaderView->hide();
    layout->addWidget(m_projectHeaderView);

    m_titleLabel = new QLabel();
    m_titleLabel->setObjectName(QStringLiteral("inspectorTitle"));
    m_titleLabel->setAlignment(Qt::AlignHCenter);
    m_titleLabel->setContentsMargins(6, 4, 6, 4);
    m_titleLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    layout->addWidget(m_titleLabel);

    m_tabView = new platform::TabView();
    m_tabView->setObjectName(QStringLiteral("documentTabView"));

    // Notes: the item's notes storage, laid out by a layout manager of the inspector's own.
    m_notesScrollView = new PLMTextEditorScrollView();
    m_notesScrollView->setObjectName(QStringLiteral("notesScrollView"));
    m_notesScrollView->setAccessibleName(platform::localized("Notes"));
    m_notesScrollView->setHasVerticalScroller(true);
    // The container has no limit in height and takes its width from the text view, so the notes
    // wrap at the pane's edge and grow downwards inside the scroll view.
    m_notesTextContainer = std::make_shared<platform::TextContainer>(QSizeF(200, std::numeric_limits<double>::max()));
    m_notesTextContainer->setWidthTracksTextView(true);
    m_notesLayoutManager->addTextContainer(m_notesTextContainer);
    m_notesTextView = new PLMNotesTextView(m_notesTextContainer);
    m_notesTextView->setObjectName(QStringLiteral("notesTextView"));
    m_notesTextView->setAccessibleName(platform::localized("Notes"));
    m_notesTextView->setVerticallyResizable(true);
    m_notesTextView->setHorizontallyResizable(false);
    m_notesTextView->setTextContainerInset(QSizeF(8, 6));
    m_notesTextView->setRichText(true);
    m_notesTextView->setAllowsUndo(true);
    m_notesTextView->setDelegate(this);
    m_notesScrollView->setDocumentView(m_notesTextView);
    m_notesScrollView->setFocusProxy(m_notesTextView);
    m_notesScrollView->fitDocumentView();
    m_notesScaleHelper->setMainDocument(m_window ? m_window->projectDocumentServices() : nullptr);
    m_notesScaleHelper->setTextView(m_notesTextView);
    // The same inset as given to the text view above; the two values have to be changed together.
    m_notesScaleHelper->setTextContainerInset(QSizeF(8, 6));
    m_notesScaleHelper->setAutosaveName(QStringLiteral("NotesScaleFactor"));
    m_tabView->addTabViewItem(TabIdentifiers[0], makeNotesPane());

    m_bookmarksPlace = new QWidget();
    m_bookmarksPlace->setObjectName(QStringLiteral("bookmarksPanePlace"));
    auto* bookmarksLayout = new QVBoxLayout(m_bookmarksPlace);
    bookmarksLayout->setContentsMargins(0, 0, 0, 0);
    // The page stays empty until it first shows, when bookmarksPane() fills it; a caller that asks
    // for the pane sooner has it built then. The watcher belongs to the page, so nothing here
    // needs to delete it.
    new plminspector::FirstShowWatcher(m_bookmarksPlace, [this] { bookmarksPane(); });
    m_tabView->addTabViewItem(TabIdentifiers[1], m_bookmarksPlace);
    m_metadataPane = makeMetaDataPane();
    m_tabView->addTabViewItem(TabIdentifiers[2], m_metadataPane);
    // The item's snapshots: listed, shown, compared and rolled back to.
    m_snapshotsViewController
        = std::make_unique<PLMSnapshotsViewController>(m_window ? m_window->snapshotStoreServices() : nullptr);
    // This opener and the next answer false when there is no window, so the snapshots pane learns
    // that nothing was opened.
    m_snapshotsViewController->setCopyholderOpener([this](const QVariantMap& description) {
        return m_window && m_window->loadSnapshotInfoInFollowedEditorCopyholder(description);
    });
    m_snapshotsViewController->setLinkOpener([this](const QVariant& link, quint64 modifierFlags) {
        return m_window && m_window->openClickedLink(link, modifierFlags);
    });
    m_snapshotsPane = m_snapshotsViewController->view();
    m_tabView->addTabViewItem(TabIdentifiers[3], m_snapshotsPane);
    // Comments and footnotes of the followed text, with their add and remove buttons.
    m_commentsPane = new QWidget();
    m_commentsPane->setObjectName(QStringLiteral("commentsPane"));
    auto* comments = new QVBoxLayout(m_commentsPane);
    comments->setContentsMargins(0, 0, 0, 0);
    comments->setSpacing(0);
    auto* commentsScroll = new QScrollArea();
    // The cards inside take the keyboard; their scroll area is no stop of its own.
    commentsScroll->setFocusPolicy(Qt::NoFocus);
    commentsScroll->setAccessibleName(platform::localized("Comments and Footnotes"));
    commentsScroll->setFrameShape(QFrame::NoFrame);
    commentsScroll->setWidgetResizable(true);
    m_commentsView = new JXTextCommentsView();
    m_commentsView->setObjectName(QStringLiteral("commentsView"));
    m_commentsView->setDelegate(this);
    commentsScroll->setWidget(m_commentsView);
    m_commentsPane->setFocusProxy(m_commentsView);
    comments->addWidget(commentsScroll, 1);
    auto* commentButtons = new QHBoxLayout();
    commentButtons->setContentsMargins(4, 2, 4, 2);
    // A button calls the margin's method or sends the margin's command; the buttons follow what it did.
    const auto makeButton = [this](const char* name, const QString& text, const char* tip,
                                void (JXTextCommentsView::*command)(), const platform::CommandId& sent = {}) {
        auto* button = new QToolButton();
        button->setObjectName(QString::fromLatin1(name));
        button->setText(text);
        button->setToolTip(platform::localized(tip));
        button->setAutoRaise(true);
        // Qt calls the slots of a signal in the order they were connected, so the sending is set
        // up before the connection below, whose updates are to see the result. A button uses one
        // of the two ways: the remove button passes a null method and a command, the add buttons a
        // method and no command.
        if (!sent.isEmpty())
            plmcommandsending::sendOnClick(button, sent, m_commentsView);
        // With the comments view as context, the connection ends when that view is destroyed, so
        // the lambda can use m_commentsView without a test.
        QObject::connect(button, &QToolButton::clicked, m_commentsView, [this, command] {
            if (command)
                (m_commentsView->*command)();
            updateCommentButtons();
            updateInspectorButtons();
        });
        return button;
    };
    m_addCommentButton = makeButton(
        "addCommentButton", QStringLiteral("+"), "Add Comment", &JXTextCommentsView::addCommentAtSelection);
    m_addFootnoteButton = makeButton(
        "addFootnoteButton", QStringLiteral("+ⁿ"), "Add Footnote", &JXTextCommentsView::addFootnoteAtSelection);
    m_removeCommentButton = makeButton("removeCommentButton", QStringLiteral("−"), "Remove Selected Comments",
        nullptr, jxcommand::removeSelectedComments);
    commentButtons->addWidget(m_addCommentButton);
    commentButtons->addWidget(m_addFootnoteButton);
    commentButtons->addStretch(1);
    commentButtons->addWidget(m_removeCommentButton);
    comments->addLayout(commentButtons);
    m_tabView->addTabViewItem(TabIdentifiers[4], m_commentsPane);
    layout->addWidget(m_tabView, 1);
    return view;
}

// Restyles both header bars, even though one of them is hidden, so the right style is there when
// they are exchanged. The lock is not consulted by setBinderDocument; whoever calls that method
// decides whether a locked inspector should change its item.
void PLMInspectorViewController::setLocked(bool locked)
{
    if (locked == m_locked)
        return;
    m_locked = locked;
    const unsigned style = locked ? PLMHeaderBackgroundView::LockedHeader : PLMHeaderBackgroundView::Header;
    if (m_headerView)
        m_headerView->setBackgroundStyle(style);
    if (m_projectHeaderView)
        m_projectHeaderView->setBackgroundStyle(style);
    // Posted once the flag and the bars are up to date, but before an unlocked inspector moves on
    // to the followed item, so observers still find the old item in place.
    platform::NotificationCenter::defaultCenter().post(
        PLMInspectorDidChangeLockedStateNotification, m_window ? m_window->notificationObject() : nullptr);
    // Unlocked, the inspector follows the current editor again, at once.
    if (!locked && m_window) {
        const PLMBinderDocumentPointer followed = m_window->followedEditorInspectedBinderDocument();
        // An inspector already on the followed item is left as it is.
        if (followed != binderDocument())
            setBinderDocument(followed);
    }
}

QString PLMInspectorViewController::toggleLockedMenuTitle() const
{
    return m_locked ? platform::localized("Unlock Inspector") : platform::localized("Lock Inspector to Current Editor");
}

PLMBinderDocumentPointer PLMInspectorViewController::binderDocument() const
{
    // The inspector keeps the item's ID and not the item, so each call is a new lookup and the
    // result can change between calls. Null means that nothing is inspected or that no item came
    // back for the ID, and callers have to be ready for it.
    if (m_binderDocumentUUID.isEmpty() || !m_window)
        return nullptr;
    return m_window->binderDocumentForUniqueID(m_binderDocumentUUID);
}

bool PLMInspectorViewController::isShowingRootBinderDocumentType() const
{
    const PLMBinderDocumentPointer item = binderDocument();
    // Nothing inspected counts as a root here, since both leave the inspector with the project's
    // bookmarks.
    return !item || isRootTypeItem(item);
}

// Works in two halves: everything of the old item is taken down, then the new item's parts are put
// up, or the project state if there is none. The order matters in the first half, because
// binderDocument() resolves the stored ID and so answers the old item until that ID is replaced.
// The lock and the stored view mode are not changed here.
void PLMInspectorViewController::setBinderDocument(const PLMBinderDocumentPointer& item)
{
    if (!m_window)
        return;
    const QString uuid = item ? item->uniqueID() : QString();
    // Read before the next line overwrites it, for the comparison that follows.
    const bool wasDisplayingSnapshot = m_displayingSnapshot;
    // An item takes precedence: the followed editor is asked about a snapshot when no item is
    // given.
    m_displayingSnapshot = item ? false : m_window->followedEditorIsDisplayingSnapshot();

    // The same item again only brings its comments up to date.
    if (item && uuid == m_binderDocumentUUID && wasDisplayingSnapshot == m_displayingSnapshot) {
        // The switch is cut short so that the notes selection, the pictures and an edit in
        // progress are not disturbed. A null item does not come this way and goes through the
        // whole method each time.
        reloadCommentsView();
        return;
    }

    // Has to happen before the ID changes, or the lookup would no longer find the old item, and
    // before detachNotes, which moves the selection to the start. reloadNotes reads these ranges
    // back when the item returns.
    if (const PLMBinderDocumentPointer previous = binderDocument(); previous && m_notesTextView)
        previous->setNotesSelectedRanges(m_notesTextView->selectedRanges());

    clearSearchHighlighting();
    m_binderDocumentUUID = uuid;
    removeSynopsisText();
    reloadIndexCardImage(nullptr);
    detachNotes();
    // The panes are emptied before they get the next item. For the custom metadata this also ends
    // an edit in progress while its controller still holds the old item.
    setBinderDocumentOfPanes(nullptr);

    // Taken from the window rather than from the tab now showing. A root folder forces the
    // bookmarks tab without changing the stored mode, so a user who chose the metadata pane,
    // clicks the draft folder and then a text is back on metadata.
    const qint64 storedMode = m_window->storedInspectorViewMode();
    // Looked up again through the new ID, so an item the window does not know is treated like no
    // item at all.
    const PLMBinderDocumentPointer inspected = binderDocument();
    if (inspected && !isRootTypeItem(inspected)) {
        setInspectableContentType(ItemInspected);
        if (m_titleLabel)
            m_titleLabel->setText(paneTitle());
        reloadSynopsisText(inspected);
        reloadIndexCardImage(inspected);
        // The preference overrides the item's own setting for display and leaves that setting
        // unchanged.
        setSynopsisShowsImage(inspected->showsSynopsisImage()
            && !platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMAlwaysShowSynopsisInInspector")));
        reloadNotes(inspected);
        applySearchHighlightingIfNecessary();
        reloadCommentsView();
        setBinderDocumentOfPanes(inspected);
        updateMetaDataButtons();
        updateLabelAndStatusPopups();
        updateSectionTypePullDown();
        updateIndexCardBackgroundColor();
        updateNotesAndCardPreferences();
        setInspectorViewMode(storedMode);
        const bool text = inspected->isTextType();
        // Comes after setInspectableContentType, which makes all five buttons visible when it
        // changes to an inspected item. Modes 3 and 4, snapshots and comments, are hidden again
        // for anything that is not a text, the same limit that setInspectorViewMode applies.
        for (qint64 mode = 0; mode < 5; ++mode)
            if (m_tabButtons[mode])
                m_tabButtons[mode]->setVisible(mode < 3 || text);
        m_notesLength = m_notesTextStorage ? m_notesTextStorage->length() : 0;
        // Holds 1 or 0 here, telling whether there are comments rather than how many.
        m_commentCount = text && m_window->binderDocumentHasComments(inspected) ? 1 : 0;
        updateInspectorButtons();
        return;
    }

    // Nothing inspected, or a root folder: the project's bookmarks (the comments too while a snapshot shows).
    setInspectableContentType(m_displayingSnapshot ? SnapshotInspected : NothingInspected);
    if (m_titleLabel)
        m_titleLabel->setText(m_displayingSnapshot ? platform::localized("Snapshot") : QString());
    if (m_indexCardView)
        platform::UnannouncedChange::setText(*m_indexCardView->textField(), QString());
    if (m_displayingSnapshot) {
        reloadCommentsView();
        // A snapshot offers two panes: comments if that is the stored mode, otherwise bookmarks.
        setInspectorViewMode(storedMode == 4 ? 4 : 1);
        updateInspectorButtons();
    } else {
        // Nothing inspected: no comments either.
        if (m_commentsView) {
            // The open card is closed while the view still has the text it belongs to; the text is
            // taken away afterwards.
            m_commentsView->endEditing();
            m_commentsView->setTextView(nullptr);
        }
        setInspectorViewMode(1);
    }
}

void PLMInspectorViewController::setInspectableContentType(qint64 type)
{
    if (type == m_contentType)
        return;
    // Recorded even when the header bars are missing, because the pane name, the content marks and
    // the focus lookups depend on it.
    m_contentType = type;
    if (!m_headerView || !m_projectHeaderView)
        return;
    const bool showsButtons = type == ItemInspected || type == SnapshotInspected;
    m_headerView->setVisible(showsButtons);
    m_projectHeaderView->setVisible(!showsButtons);
    if (m_titleLabel)
        m_titleLabel->setVisible(type == ItemInspected);
    // Showing a snapshot leaves only the bookmarks and comments buttons, in the first two places.
    auto* buttons = qobject_cast<QHBoxLayout*>(m_headerView->layout());
    if (buttons && m_tabButtons[1] && m_tabButtons[4]) {
        buttons->removeWidget(m_tabButtons[4]);
        buttons->insertWidget(type == SnapshotInspected ? 3 : 5, m_tabButtons[4]);
    }
    for (qint64 mode : {0, 2, 3})
        if (m_tabButtons[mode])
            m_tabButtons[mode]->setVisible(type != SnapshotInspected);
    for (qint64 mode : {1, 4})
        if (m_tabButtons[mode])
            m_tabButtons[mode]->setVisible(true);
}

// The tab view itself is the record of the current mode, so there is no second value to keep in
// step. An unknown or empty identifier counts as 0, which is why the loop starts at 1.
qint64 PLMInspectorViewController::inspectorViewMode() const
{
    const QString identifier = m_tabView ? m_tabView->selectedIdentifier() : QString();
    for (qint64 mode = 1; mode < 5; ++mode)
        if (identifier == TabIdentifiers[mode])
            return mode;
    return 0;
}

// Turns the wished mode into one the item can show. For a root folder or no item that is
// bookmarks, or comments when mode 4 is asked for over a snapshot; for an item that is not a text,
// modes 3 and 4 become notes, as does any number outside 0 to 4. The window's stored mode is not
// touched, so a replacement made here does not replace the user's choice.
void PLMInspectorViewController::setInspectorViewMode(qint64 mode)
{
    if (!m_tabView)
        return;
    const PLMBinderDocumentPointer item = binderDocument();
    QString identifier;
    if (!item || isRootTypeItem(item))
        identifier = mode == 4 && m_displayingSnapshot ? TabIdentifiers[4] : TabIdentifiers[1];
    else if (mode < 0 || mode > 4 || (mode >= 3 && !item->isTextType()))
        identifier = TabIdentifiers[0];
    else
        identifier = TabIdentifiers[mode];
    m_tabView->selectTabViewItemWithIdentifier(identifier);
    updateInspectorButtons();
}

// Stores the tag asked for, even when another pane had to be shown. Asking for snapshots on a
// picture shows its notes but stores 3, so the next text opens on its snapshots.
void PLMInspectorViewController::changeTab(qint64 tag)
{
    setInspectorViewMode(tag);
    if (m_window)
        m_window->setStoredInspectorViewMode(tag);
}

// Answers commands that carry a tag, where -1 stands for notes and -2 for metadata. Tag 2 does
// more than -2: sent while the metadata pane already shows, it also expands a collapsed custom
// metadata section. Unlike changeTab, this stores the mode that came out, so a replaced mode is
// stored as its replacement. Other tags outside 0 to 4 do nothing.
void PLMInspectorViewController::changeInspectorViewMode(qint64 tag)
{
    const qint64 before = inspectorViewMode();
    const qint64 mode = tag == -1 ? 0 : tag == -2 ? 2 : tag;
    if (mode < 0 || mode > 4)
        return;
    if (mode != before)
        setInspectorViewMode(mode);
    if (tag == 2 && before == 2 && isCustomMetaDataCollapsed())
        toggleCustomMetaDataCollapsed();
    if (m_window)
        m_window->setStoredInspectorViewMode(inspectorViewMode());
}

void PLMInspectorViewController::showSnapshots()
{
    changeTab(3);
}

QWidget* PLMInspectorViewController::currentView() const
{
    switch (inspectorViewMode()) {
    case 1:
        // The call also builds the pane if it has not shown yet, so the pointer is read after it.
        return bookmarksPane() ? m_bookmarksPane.data() : nullptr;
    case 2:
        return m_metadataPane;
    case 3:
        return m_snapshotsPane;
    case 4:
        return m_commentsPane;
    default:
        // For notes the answer is the text view itself and not the page around it.
        return m_notesTextView;
    }
}

QString PLMInspectorViewController::currentViewName() const
{
    switch (inspectorViewMode()) {
    case 1:
        return m_contentType == ItemInspected ? platform::localized("Bookmarks")
                                              : platform::localized("Project Bookmarks");
    case 2:
        return platform::localized("Metadata");
    case 3:
        return platform::localized("Snapshots");
    case 4:
        return platform::localized("Comments");
    default:
        return platform::localized("Notes");
    }
}

// Answers whichever side of the card is showing, the picture or the synopsis text, and null while
// another pane shows, no item is inspected or the section is collapsed.
// toggleShowSynopsisOrPicture uses it to put the focus on the side it has just revealed.
QWidget* PLMInspectorViewController::synopsisViewIfAvailable() const
{
    if (inspectorViewMode() != 0 || m_contentType != ItemInspected || !m_indexCardView || isSynopsisCollapsed())
        return nullptr;
    return m_indexCardView->showsImage() ? static_cast<QWidget*>(m_pictureView.data())
                                         : static_cast<QWidget*>(m_indexCardView->textView());
}

QWidget* PLMInspectorViewController::keywordsViewIfAvailable() const
{
    if (inspectorViewMode() != 2 || m_contentType != ItemInspected || isKeywordsCollapsed())
        return nullptr;
    // Without a keyword table the whole metadata pane stands in, so an expanded keywords section
    // still leads somewhere.
    return m_keywordsAndMetaData && m_keywordsAndMetaData->keywordsTableView()
        ? static_cast<QWidget*>(m_keywordsAndMetaData->keywordsTableView())
        : m_metadataPane.data();
}

JXBasicHeaderSelectionButton* PLMInspectorViewController::tabButton(qint64 mode) const
{
    return mode >= 0 && mode < 5 ? m_tabButtons[mode].data() : nullptr;
}

platform::TextView* PLMInspectorViewController::notesTextView() const
{
    return m_notesTextView;
}

QString PLMInspectorViewController::paneTitle() const
{
    const PLMBinderDocumentPointer item = binderDocument();
    if (!item || !m_window)
        return QString();
    return m_window->displayTitleForBinderDocument(*item);
}

// Sets the checked button and the content marks together. With an item the marks come from its
// notes, bookmarks, keywords, custom metadata and comments; mode 3 gets none in either case.
// Without an item the comment mark counts the cards in the comments view, so that view has to be
// reloaded before this runs.
void PLMInspectorViewController::updateInspectorButtons()
{
    const qint64 current = inspectorViewMode();
    std::array<bool, 5> marks {};
    const PLMBinderDocumentPointer item = binderDocument();
    if (m_contentType == ItemInspected && item && m_window) {
        marks[0] = m_notesTextStorage && m_notesTextStorage->length() > 0;
        marks[1] = !item->bookmarks().isEmpty();
        marks[2] = !item->keywords().isEmpty() || m_window->binderDocumentHasCustomMetaData(item);
        marks[4] = m_window->binderDocumentHasComments(item);
    } else if (m_window) {
        marks[1] = m_window->projectHasProjectBookmarks();
        marks[4] = m_commentsView && m_commentsView->numberOfComments() > 0;
    }
    for (qint64 mode = 0; mode < 5; ++mode) {
        if (!m_tabButtons[mode])
            continue;
        m_tabButtons[mode]->setChecked(mode == current);
        m_tabButtons[mode]->setShowsContentIndicator(marks[mode]);
    }
}

void PLMInspectorViewController::reloadCommentsView()
{
    if (!m_commentsView)
        return;
    // The text is set before the data is reloaded, since the cards are made from it. No answer for
    // the text is treated like null and leaves the view without one.
    m_commentsView->setTextView(textViewForTextCommentsView(*m_commentsView).value_or(nullptr));
    m_commentsView->reloadData();
    updateCommentButtons();
}

JXTextCommentsView* PLMInspectorViewController::commentsView() const
{
    return m_commentsView;
}

void PLMInspectorViewController::windowDidUpdate()
{
    updateCommentButtons();
}

void PLMInspectorViewController::updateCommentButtons()
{
    if (!m_commentsView)
        return;
    // One answer serves both add buttons; removal depends on the selected cards instead.
    const bool canAdd = m_commentsView->canAddCommentOrFootnote();
    if (m_addCommentButton)
        m_addCommentButton->setEnabled(canAdd);
    if (m_addFootnoteButton)
        m_addFootnoteButton->setEnabled(canAdd);
    if (m_removeCommentButton)
        m_removeCommentButton->setEnabled(m_commentsView->canRemoveSelectedComments());
}

// Builds the pane at the first call, which is what the cast is for, and answers null while its
// page does not exist. Code that merely passes on a change should test m_bookmarksPaneController
// instead, as setBinderDocumentOfPanes does; calling this there would build the pane on every
// first change of item.
PLMInspectorBookmarksPane* PLMInspectorViewController::bookmarksPane() const
{
    if (!m_bookmarksPaneController && m_bookmarksPlace)
        const_cast<PLMInspectorViewController*>(this)->makeBookmarksPane();
    return m_bookmarksPaneController.get();
}

void PLMInspectorViewController::makeBookmarksPane()
{
    // Kept in the member before makeView runs, so a call to bookmarksPane() made meanwhile finds
    // this pane and does not start a second one.
    m_bookmarksPaneController = std::make_unique<PLMInspectorBookmarksPane>(m_window);
    m_bookmarksPane = m_bookmarksPaneController->makeView();
    m_bookmarksPlace->layout()->addWidget(m_bookmarksPane);
    // Made while its page shows, the pane shows at once rather than on the next pass of the run loop.
    if (m_bookmarksPlace->isVisible())
        m_bookmarksPane->show();
    // The item the panes are given: the inspected one, unless it is a root folder.
    const PLMBinderDocumentPointer inspected = binderDocument();
    // The pane was not there for earlier changes of item, so it is brought up to date here.
    m_bookmarksPaneController->setBinderDocument(inspected && !isRootTypeItem(inspected) ? inspected : nullptr);
}

void PLMInspectorViewController::setBinderDocumentOfPanes(const PLMBinderDocumentPointer& item)
{
    if (m_keywordsAndMetaData)
        m_keywordsAndMetaData->setBinderDocument(item);
    if (m_bookmarksPaneController)
        m_bookmarksPaneController->setBinderDocument(item);
    // Only texts have snapshots.
    if (m_snapshotsViewController)
        m_snapshotsViewController->setBinderDocument(item && item->isTextType() ? item : nullptr);
}

namespace {

// A child of the widget counts too, such as the editor of a table cell. Without a widget or a
// focus the answer is false.
bool holdsFocus(const QWidget* widget)
{
    const QWidget* focus = QApplication::focusWidget();
    return widget && focus && (focus == widget || widget->isAncestorOf(focus));
}

} // namespace

// Gives three answers: no value when neither list has the focus, false when the focused list is
// empty, true when it has rows to sort.
std::optional<bool> PLMInspectorViewController::canSortFocusedList() const
{
    if (m_bookmarksPaneController && holdsFocus(m_bookmarksPaneController->bookmarksTableView()))
        return m_bookmarksPaneController->bookmarksTableView()->numberOfRows() > 0;
    if (m_keywordsAndMetaData && holdsFocus(m_keywordsAndMetaData->keywordsTableView()))
        return m_keywordsAndMetaData->keywordsTableView()->numberOfRows() > 0;
    return std::nullopt;
}

// The result tells whether the command was meant for one of these lists, not whether anything was
// sorted. A focused but empty list therefore answers true, and false leaves the caller free to
// offer the command elsewhere.
bool PLMInspectorViewController::sortFocusedList(bool ascending)
{
    const std::optional<bool> can = canSortFocusedList();
    if (!can)
        return false;
    if (!*can)
        return true;
    // A value from canSortFocusedList means one of the two tables has the focus, so if it is not
    // the bookmarks table the keywords part exists and can be used without a test.
    if (m_bookmarksPaneController && holdsFocus(m_bookmarksPaneController->bookmarksTableView()))
        m_bookmarksPaneController->bookmarksController().sortBookmarksAscending(ascending);
    else
        m_keywordsAndMetaData->keywordsController().sortKeywordsAscending(ascending);
    return true;
}

platform::TextView* PLMInspectorViewController::snapshotTextView() const
{
    return m_snapshotsViewController && m_snapshotsViewController->isViewLoaded()
        ? m_snapshotsViewController->snapshotTextView()
        : nullptr;
}

// Can be called twice in a row, as happens when setBinderDocument and then reloadNotes call it:
// the second call finds no storage and sets the same zeros again. It moves the selection, so the
// old ranges must have been saved beforehand.
void PLMInspectorViewController::detachNotes()
{
    if (m_notesTextStorage) {
        // The selection goes to the start while the text is still attached, so the view is not
        // left with ranges in a text it no longer has.
        if (m_notesTextView)
            m_notesTextView->setSelectedRange(platform::Range(0, 0));
        m_notesTextStorage->removeLayoutManager(m_notesLayoutManager.get());
    }
    m_notesTextStorage = nullptr;
    m_notesLength = 0;
    m_commentCount = 0;
}

// Hooks the item's own notes storage up to the inspector's layout manager, so typing changes the
// item's text directly and nothing has to be copied back. If there is no storage, the view is left
// detached.
void PLMInspectorViewController::reloadNotes(const PLMBinderDocumentPointer& item)
{
    detachNotes();
    if (!item || !m_window || !m_notesTextView)
        return;
    m_notesTextStorage = m_window->notesTextStorageForBinderDocument(item);
    if (!m_notesTextStorage)
        return;
    m_notesTextStorage->addLayoutManager(m_notesLayoutManager);
    const qsizetype length = m_notesTextStorage->length();
    // Empty notes are typed in the notes font of the preferences.
    if (length == 0)
        m_notesTextView->setTypingAttributes(PLMPreferences::defaultNotesAttributes());
    // The caret goes to the end unless the stored ranges still fit. With 120 characters a last
    // range of 100 to 120 is restored, while one ending at 130, left from a longer text, is
    // dropped. The last range alone is tested, which relies on the ranges being in ascending
    // order.
    QList<platform::Range> selection {platform::Range(length, 0)};
    const QList<platform::Range>& stored = item->notesSelectedRanges();
    if (!stored.isEmpty() && stored.last().location + stored.last().length <= length)
        selection = stored;
    m_notesTextView->setSelectedRanges(selection, platform::SelectionAffinity::Downstream, false);
    if (m_notesScrollView)
        m_notesScrollView->fitDocumentView();
}

// Serves both the synopsis and the notes, told apart by address; changes in other views or without
// an item are ignored. The buttons are refreshed when a text passes between empty and not empty:
// going from 0 to 1 characters does it, from 1 to 2 does not. The length kept for that comparison
// must be updated last.
void PLMInspectorViewController::textDidChange(platform::TextView& textView)
{
    const PLMBinderDocumentPointer item = m_window ? binderDocument() : nullptr;
    if (!item)
        return;
    if (m_indexCardView && &textView == m_indexCardView->textView()) {
        removeSearchHighlightingIfNecessary();
        m_window->markBinderDocumentHasChanges(item, 4);
        const qsizetype length = m_synopsisTextStorage ? m_synopsisTextStorage->length() : 0;
        if ((length == 0) != (m_synopsisLength == 0))
            updateInspectorButtons();
        m_synopsisLength = length;
        return;
    }
    if (&textView != m_notesTextView.data())
        return;
    removeSearchHighlightingIfNecessary();
    m_window->markBinderDocumentHasChanges(item, 8);
    // The notes mark follows the notes between empty and not empty.
    const qsizetype length = m_notesTextStorage ? m_notesTextStorage->length() : 0;
    if ((length == 0) != (m_notesLength == 0))
        updateInspectorButtons();
    m_notesLength = length;
}

JXIndexCardView* PLMInspectorViewController::indexCardView() const
{
    return m_indexCardView;
}

PLMQuickReferencePictureView* PLMInspectorViewController::indexCardPictureView() const
{
    return m_pictureView;
}

QToolButton* PLMInspectorViewController::synopsisPictureToggleButton() const
{
    return m_pictureToggle;
}

void PLMInspectorViewController::setIndexCardType(quint64 type)
{
    // Remembered even when there is no card to apply it to. The line colours are redone after a
    // theme that the card accepted.
    m_indexCardType = type;
    if (!m_indexCardView || !m_indexCardView->applyIndexCardTheme(type))
        return;
    updateIndexCardLineColors();
}

// Works like reloadNotes: the card's layout manager is attached to the item's own synopsis
// storage. The title is filled in even when the item has no such storage.
void PLMInspectorViewController::reloadSynopsisText(const PLMBinderDocumentPointer& item)
{
    removeSynopsisText();
    if (!item || !m_window || !m_indexCardView)
        return;
    m_synopsisTextStorage = m_window->synopsisTextStorageForBinderDocument(item);
    if (m_synopsisTextStorage) {
        m_synopsisTextStorage->addLayoutManager(m_indexCardView->sharedLayoutManager());
        // Font and line spacing are applied for each item once its storage is attached, as the
        // text they act on is then the new item's.
        m_indexCardView->textView()->setFont(PLMPreferences::defaultIndexCardsTextFont());
        m_indexCardView->textView()->applyLineSpacingToPlainTextFormatting();
        m_synopsisLength = m_synopsisTextStorage->length();
    }
    m_indexCardView->textField()->setFont(PLMPreferences::defaultIndexCardsTitleFont());
    platform::UnannouncedChange::setText(*m_indexCardView->textField(), item->title());
}

// Undoes the attachment made by reloadSynopsisText, with the caret moved to the start before the
// text goes away. A second call in a row has nothing to detach.
void PLMInspectorViewController::removeSynopsisText()
{
    if (m_synopsisTextStorage && m_indexCardView) {
        m_indexCardView->textView()->setSelectedRange(platform::Range(0, 0));
        m_synopsisTextStorage->removeLayoutManager(m_indexCardView->layoutManager());
    }
    m_synopsisTextStorage = nullptr;
    m_synopsisLength = 0;
}

// Takes the title from the card's field. An empty or unchanged one is ignored, so clearing the
// field leaves the item's title as it was; any other goes through the window by ID.
void PLMInspectorViewController::renameBinderDocument()
{
    if (!m_window || !m_indexCardView || m_binderDocumentUUID.isEmpty())
        return;
    const QString title = m_indexCardView->textField()->text();
    const PLMBinderDocumentPointer item = binderDocument();
    if (!title.isEmpty() && item && title != item->title())
        m_window->setTitleOfBinderDocument(m_binderDocumentUUID, title);
}

// Chooses the picture by precedence: a custom card picture whose file exists, then an image item's
// own file, then the movie icon for a media item, otherwise none. The custom flag is set for the
// first case alone. A null item clears the card.
void PLMInspectorViewController::reloadIndexCardImage(const PLMBinderDocumentPointer& item)
{
    m_hasCustomIndexCardImage = false;
    if (!m_pictureView)
        return;
    // Cleared first, because an item that matches none of the cases below would otherwise keep the
    // previous item's picture.
    m_pictureView->clearImage();
    if (item && m_window) {
        const QString custom = m_window->pathOfIndexCardPictureForBinderDocument(item);
        if (!custom.isEmpty() && QFileInfo::exists(custom)) {
            m_pictureView->setImageFile(custom);
            m_hasCustomIndexCardImage = true;
        } else if (item->type() == PLMBinderDocument::ImageType) {
            m_pictureView->setImageFile(m_window->filePathForBinderDocument(item));
        } else if (item->type() == PLMBinderDocument::MediaType) {
            m_pictureView->setNamedImage(QStringLiteral("movie"));
        }
        m_pictureView->setScaling(item->synopsisImageScaling());
        m_pictureView->setAlignment(item->synopsisImageAlignment());
    }
    // The card is told in each case, the cleared one included, and after scaling and alignment are
    // set.
    if (m_indexCardView)
        m_indexCardView->imageDidChange();
}

// Brings the card and its toggle button to the same side without writing to the item. That lets
// setBinderDocument show the text for a preference while the item keeps its own setting.
void PLMInspectorViewController::setSynopsisShowsImage(bool shows)
{
    if (m_indexCardView)
        m_indexCardView->setShowsImage(shows);
    if (m_pictureToggle)
        m_pictureToggle->setChecked(shows);
}

void PLMInspectorViewController::toggleShowSynopsisOrPicture(bool showsPicture)
{
    const PLMBinderDocumentPointer item = binderDocument();
    if (!item || !m_window || !m_indexCardView)
        return;
    QWidget* focused = QApplication::focusWidget();
    // Noted before the switch, which may hide the side that has the focus. If the card had it, the
    // newly shown side gets it, so the user can go on typing or move on by keyboard.
    const bool cardHadFocus = focused && (focused == m_indexCardView->textView() || focused == m_pictureView);
    setSynopsisShowsImage(showsPicture);
    // The value is read back from the card rather than taken from the request, so the item stores
    // what is really shown.
    item->setShowsSynopsisImage(m_indexCardView->showsImage());
    m_window->setHasChanges();
    if (cardHadFocus) {
        if (QWidget* shown = synopsisViewIfAvailable())
            shown->setFocus();
    }
    // Posted last, when the item already has its new setting for observers to read.
    platform::NotificationCenter::defaultCenter().post(
        PLMBinderDocumentIndexCardDidChangeShowPictureSettingNotification, m_window->notificationObject(),
        {{QStringLiteral("BinderDocument"), QVariant::fromValue(item)}});
}

QComboBox* PLMInspectorViewController::labelPopup() const
{
    return m_labelPopup;
}

QComboBox* PLMInspectorViewController::statusPopup() const
{
    return m_statusPopup;
}

QCheckBox* PLMInspectorViewController::includeInCompileButton() const
{
    return m_includeInCompileButton;
}

namespace {

// Fills the pop-up with the entries (their tags as item data) and selects the entry of the tag, else the
// entry of tag -1, else the first.
void fillTagPopup(QComboBox& popup, const QList<std::pair<qint64, QString>>& entries, qint64 tag)
{
    popup.clear();
    int selected = -1;
    int none = -1;
    // The count before an entry is added is the index it will get. With tags -1, 3 and 5, asking
    // for 5 selects index 2, and asking for a tag not in the list, say 9, selects index 0, the
    // entry of -1. The first of two equal tags wins, and an empty list selects nothing.
    for (const auto& [entryTag, name] : entries) {
        if (entryTag == tag && selected < 0)
            selected = popup.count();
        if (entryTag == -1 && none < 0)
            none = popup.count();
        popup.addItem(name, entryTag);
    }
    popup.setCurrentIndex(selected >= 0 ? selected : none >= 0 ? none : (popup.count() > 0 ? 0 : -1));
}

} // namespace

void PLMInspectorViewController::updateLabelAndStatusPopups()
{
    const PLMBinderDocumentPointer item = binderDocument();
    if (!m_window || !m_labelPopup || !m_statusPopup)
        return;
    // Without an item the tag asked for is -1, the fallback entry.
    fillTagPopup(*m_labelPopup, m_window->labelEntries(), item ? item->label() : -1);
    fillTagPopup(*m_statusPopup, m_window->statusEntries(), item ? item->status() : -1);
}

void PLMInspectorViewController::updateMetaDataButtons()
{
    const PLMBinderDocumentPointer item = binderDocument();
    const bool editable = item && !isRootTypeItem(item);
    // Enables the three controls for any item that is not a root folder; the compile box is
    // narrowed further below, so that step must stay after this loop.
    for (QWidget* control : {static_cast<QWidget*>(m_labelPopup.data()), static_cast<QWidget*>(m_statusPopup.data()),
             static_cast<QWidget*>(m_includeInCompileButton.data())})
        if (control)
            control->setEnabled(editable);
    if (m_includeInCompileButton)
        m_includeInCompileButton->setChecked(editable && item->includeInExport());
    // Only texts and folders have a section type and go into the compile.
    const bool text = editable && item->isTextType();
    if (m_includeInCompileButton)
        m_includeInCompileButton->setEnabled(text);
    if (m_sectionTypePullDown)
        m_sectionTypePullDown->setEnabled(text);
    if (m_createdDateTextField) {
        // Filling in the date would otherwise send the field's change signals as if the user had
        // edited it.
        const QSignalBlocker quiet(m_createdDateTextField);
        m_createdDateTextField->setEnabled(editable);
        m_createdDateTextField->setDateTime(editable ? item->createdDate().toLocalTime() : QDateTime());
    }
    if (m_modifiedDateTextField)
        m_modifiedDateTextField->setText(
            editable ? QLocale().toString(item->modifiedDate().toLocalTime(), QLocale::ShortFormat) : QString());
}

void PLMInspectorViewController::changeLabel(int index)
{
    // The index is turned into the entry's tag, as the window knows labels by tag and not by
    // place. An index of -1, which a pop-up without a selection gives, changes nothing.
    if (m_window && m_labelPopup && index >= 0 && !m_binderDocumentUUID.isEmpty())
        m_window->setLabelOfBinderDocument(m_binderDocumentUUID, m_labelPopup->itemData(index).toLongLong());
}

void PLMInspectorViewController::changeStatus(int index)
{
    // As with the label, the tag kept as the entry's data is sent, not its place in the list.
    if (m_window && m_statusPopup && index >= 0 && !m_binderDocumentUUID.isEmpty())
        m_window->setStatusOfBinderDocument(m_binderDocumentUUID, m_statusPopup->itemData(index).toLongLong());
}

void PLMInspectorViewController::toggleIncludeInCompile(bool include)
{
    if (m_window && !m_binderDocumentUUID.isEmpty())
        m_window->setIncludeInCompileOfBinderDocument(m_binderDocumentUUID, include);
}

bool PLMInspectorViewController::notesHaveKeyboardFocus() const
{
    QWidget* focused = QApplication::focusWidget();
    // The gate for the zoom and link commands, which act on the notes while these, or a widget
    // inside them, have the focus.
    return m_notesTextView && focused && (focused == m_notesTextView || m_notesTextView->isAncestorOf(focused));
}

bool PLMInspectorViewController::performNotesZoomCommand(const platform::CommandId& action)
{
    // Without the focus the answer is false and the command is not run, so the window can go on
    // and ask its editors.
    return notesHaveKeyboardFocus() && m_notesZoomCommands.perform(action, nullptr);
}

std::optional<bool> PLMInspectorViewController::textViewClickedOnLink(
    platform::TextView& textView, const QVariant& link, qsizetype characterIndex)
{
    Q_UNUSED(textView);
    Q_UNUSED(characterIndex);
    // The modifier keys held at this moment go along with the link. If the window does not open
    // it, no answer is given and the text view is left to deal with the click.
    if (!m_window
        || !m_window->openClickedLink(link, platform::Event::modifierFlagsFromQt(QGuiApplication::keyboardModifiers())))
        return std::nullopt;
    return true;
}

platform::UndoManager* PLMInspectorViewController::undoManagerForTextView(platform::TextView& textView)
{
    if (!m_window)
        return nullptr;
    // Each item's notes undo on their own, so that an undo never reaches into the notes of another item.
    if (&textView == m_notesTextView.data()) {
        // With no notes attached there is no item whose undo could be meant, so the answer is
        // null. Other views, such as the synopsis, share the project's undo manager.
        const PLMBinderDocumentPointer item = m_notesTextStorage ? binderDocument() : nullptr;
        return item ? m_window->notesUndoManagerForBinderDocument(item) : nullptr;
    }
    return m_window->projectUndoManager();
}

std::optional<platform::Attributes> PLMInspectorViewController::textViewShouldChangeTypingAttributes(
    platform::TextView& textView, const platform::Attributes& oldAttributes, const platform::Attributes& newAttributes)
{
    // Applies to the notes; other text views get no answer from here.
    if (&textView != m_notesTextView.data() || !m_window)
        return std::nullopt;
    return PLMTextEditorController::
        notesTypingAttributesForOldTypingAttributes_newTypingAttributes_textView_revisionColor(oldAttributes,
            newAttributes, textView, m_window->currentRevisionColor(), PLMPreferences::defaultNotesAttributes());
}

// A link is refused where an edit at the selection would affect a comment, so that the comment is
// not damaged by the inserted text.
bool PLMInspectorViewController::canCreatePlumenerLink() const
{
    return notesHaveKeyboardFocus() && m_notesTextStorage && m_window && m_window->documentLinkServices()
        && !JXTextViewCommentMethods::editingAtCurrentSelectionWillAffectComment(*m_notesTextView);
}

void PLMInspectorViewController::createPlumenerLink()
{
    const PLMBinderDocumentPointer item = binderDocument();
    // The condition is tested again, whatever state the menu was in, and a refusal beeps. Past
    // this point the link services are known to exist, so they are used without a test.
    if (!canCreatePlumenerLink() || !item) {
        platform::beep();
        return;
    }
    // No target named: the window asks for one.
    m_window->documentLinkServices()->createPlumenerLinkInTextView_forBinderDocument_linkID(
        *m_notesTextView, item, QString());
}

bool PLMInspectorViewController::canUpdatePlumenerLinks() const
{
    // Needs at least one such link within the selected ranges, and the focus in the notes.
    return notesHaveKeyboardFocus() && m_notesTextStorage && m_window && m_window->documentLinkServices()
        && m_window->documentLinkServices()->textViewContainsPlumenerLinksInSelectedRanges(*m_notesTextView);
}

void PLMInspectorViewController::updatePlumenerLinksToUseTargetTitles()
{
    if (!canUpdatePlumenerLinks()) {
        platform::beep();
        return;
    }
    m_window->documentLinkServices()->updatePlumenerLinksInTextViewToUseTargetTitles(*m_notesTextView);
}

std::optional<bool> PLMInspectorViewController::textViewShouldChangeTextInRanges(platform::TextView& textView,
    const QList<platform::Range>& affectedRanges, const std::optional<QStringList>& replacementStrings)
{
    // The synopsis is left out: link detection is done for the notes alone, and no answer lets the
    // change go ahead.
    if (&textView != m_notesTextView.data() || !m_window || !m_window->documentLinkServices())
        return std::nullopt;
    const PLMBinderDocumentPointer item = m_notesTextStorage ? binderDocument() : nullptr;
    // A "]]" that closes "[[title]" becomes a link made by the window; the typed change itself is refused.
    if (item
        && m_window->documentLinkServices()
               ->autoDetectPlumenerLinkInTextView_inChangingRanges_replacementStrings_forBinderDocument(
                   textView, affectedRanges, replacementStrings, item))
        return false;
    return std::nullopt;
}

bool PLMInspectorViewController::canDisplayCommentsForTextView(const platform::TextView* textView) const
{
    // True for the one text whose notes are listed at the moment; it becomes true for another text
    // after the comments view has been given that text.
    return textView && m_commentsView && m_commentsView->textView() == textView;
}

void PLMInspectorViewController::goToComment_expandingIfNecessary(
    const std::shared_ptr<JXComment>& comment, bool expand)
{
    if (!comment || !m_commentsView)
        return;
    // The pane is chosen before the inspector is revealed, so it appears with the comments
    // showing. The list is not reloaded here: a caller with a comment just added has to call
    // reloadCommentsView first. The inspector is revealed without being asked to take the
    // keyboard, as this is for looking.
    changeTab(4);
    if (m_window)
        m_window->revealInspectorIfNecessaryAndMakeKey(false);
    m_commentsView->goToComment_expandingIfNecessary(comment, expand);
}

void PLMInspectorViewController::goToAndEditComment(const std::shared_ptr<JXComment>& comment)
{
    if (!comment || !m_commentsView)
        return;
    changeTab(4);
    // Passes true, unlike the method above, because the card's editor is about to be typed into
    // and needs the keyboard.
    if (m_window)
        m_window->revealInspectorIfNecessaryAndMakeKey(true);
    m_commentsView->goToAndEditComment(comment);
}
