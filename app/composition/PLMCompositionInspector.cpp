// Composition mode's floating inspector: its modes, the document it follows, its picture drops, bookmarks,
// comments, label and status.
#include "app/composition/PLMCompositionInspector.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/composition/PLMCompositionPicturePasteboard.h"
#include "app/composition/PLMFullScreenWindowController.h"
#include "app/controls/PLMCommandSending.h"
#include "app/itemviews/PLMCustomMetaDataViewController.h"
#include "app/itemviews/PLMKeywordsArrayController.h"
#include "app/itemviews/PLMQuickReferencePicturePage.h"
#include "app/itemviews/PLMQuickReferenceViewController.h"
#include "app/ports/PLMInspectorWindowPort.h"
#include "app/ports/PLMProjectBookmarksPort.h"
#include "app/preferences/PLMPreferences.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/texteditor/PLMTextScaleHelper.h"
#include "app/textview/PLMNotesTextView.h"
#include "app/textview/ZRTTextView.h"
#include "framework/controls/JXButtonImages.h"
#include "framework/tables/JXTableView.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextContainer.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

const QString NotesTab = QStringLiteral("NOTES");
const QString PictureTab = QStringLiteral("PICTURE");
const QString KeywordsTab = QStringLiteral("KEYWORDS");
const QString BookmarksTab = QStringLiteral("BOOKMARKS");
const QString CustomMetaDataTab = QStringLiteral("CUSTOMMETADATA");
const QString CommentsTab = QStringLiteral("COMMENTS");
const QString BinderItemType = QStringLiteral("com.quorvane.plumener.pasteboard.binderItem");

// Both bookmark modes share one tab, since they differ only in the list loaded into it. A tag that
// isn't known falls back to the notes.
QString tabForMode(qint64 tag)
{
    switch (tag) {
    case PLMCompositionInspector::PictureMode:
        return PictureTab;
    case PLMCompositionInspector::KeywordsMode:
        return KeywordsTab;
    case PLMCompositionInspector::DocumentBookmarksMode:
    case PLMCompositionInspector::ProjectBookmarksMode:
        return BookmarksTab;
    case PLMCompositionInspector::CustomMetaDataMode:
        return CustomMetaDataTab;
    case PLMCompositionInspector::CommentsMode:
        return CommentsTab;
    default:
        return NotesTab;
    }
}

// Made empty: reloadInspector() writes the same title into the labels of all panes that have one
// and clears them when no document is shown.
QLabel* titleLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignHCenter);
    label->setObjectName(QStringLiteral("inspectorTitleLabel"));
    return label;
}

// The scroll view hands its focus to the text, so giving it focus puts the caret in the text. It
// is made without a parent, and makePanel() places it in the notes split.
PLMTextEditorScrollView* scrollViewFor(PLMNotesTextView* text, const char* name)
{
    auto* scroll = new PLMTextEditorScrollView();
    scroll->setObjectName(QString::fromLatin1(name));
    scroll->setHasVerticalScroller(true);
    scroll->setDocumentView(text);
    scroll->setFocusProxy(text);
    scroll->fitDocumentView();
    return scroll;
}

} // namespace

// The observers are registered before makePanel() has made any widget, so the methods they call
// check their widget pointers first and do nothing until the panel exists.
PLMCompositionInspector::PLMCompositionInspector(PLMFullScreenWindowController& controller)
    : m_controller(controller)
    , m_notesLayoutManager(std::make_shared<JXLayoutManager>())
    , m_notesScaleHelper(std::make_unique<PLMTextScaleHelper>())
    , m_keywords(std::make_unique<PLMKeywordsArrayController>())
    , m_customMetaData(std::make_unique<PLMCustomMetaDataViewController>())
    , m_bookmarksController(std::make_unique<PLMBookmarksArrayController>())
{
    const void* project = m_controller.project().notificationObject();
    m_observers.push_back(platform::observe(PLMBinderDocumentsLabelOrStatusDidChangeNotification, project,
        [this](const platform::Notification& note) { labelAndStatusNeedUpdating(note); }));
    m_observers.push_back(platform::observe(
        PLMLabelAndStatusSettingsDidChangeNotification, project, [this](const platform::Notification&) {
            updateLabelAndStatusPopups();
            // Label tints can be drawn in the joined text, which exists only for more than one
            // document, so that text is redrawn too.
            if (m_controller.numberOfBinderDocuments() > 1)
                m_controller.redisplayJoinedText();
        }));
    // Scaling or alignment changed by another picture view reloads the picture; this panel's own change does not.
    m_observers.push_back(platform::observe(
        QStringLiteral("PLMBinderDocumentIndexCardPictureDidChangeScaleSettingsNotification"), project,
        [this](const platform::Notification& note) {
            // Ignored unless it names both the document shown here and the picture view that was
            // changed.
            const auto item = note.userInfo.value(QStringLiteral("BinderDocument")).value<PLMBinderDocumentPointer>();
            const QVariant view = note.userInfo.value(QStringLiteral("ImageView"));
            if (!item || item != m_controller.currentBinderDocument() || !view.isValid())
                return;
            if (view.value<QObject*>() != static_cast<QObject*>(m_pictureView.data()))
                reloadSynopsisImage();
        }));
    // A notes zoom lays the card and notes out anew: the split is nudged and put back.
    m_observers.push_back(platform::observe(PLMTextScaleHelperDidChangeScaleNotification, m_notesScaleHelper.get(),
        [this](const platform::Notification&) { notesTextDidChangeScale(); }));
    // The list changed under its selection (a removal, a drop): the preview follows what is selected now.
    m_observers.push_back(platform::observe(
        PLMBookmarksArrayControllerDidChangeBookmarksNotification, project, [this](const platform::Notification& note) {
            // A notification that names no poster counts as ours, while one posted by another
            // bookmarks controller is ignored. Passing false keeps an empty selection empty, so
            // removing the selected bookmark doesn't pick another row.
            const QVariant poster = note.userInfo.value(PLMBookmarksControllerKey);
            if (!poster.isValid() || poster.value<void*>() == static_cast<void*>(m_bookmarksController.get()))
                loadSelectedBookmarkEnsuringSelection(false);
        }));
    m_observers.push_back(platform::observe(QStringLiteral("PLMBinderDocumentIndexCardPictureDidChangeNotification"),
        project, [this](const platform::Notification& note) {
            // A change to some other document's picture is left alone, because reloadInspector()
            // loads the picture afresh when that document is shown.
            const auto item = note.userInfo.value(QStringLiteral("BinderDocument")).value<PLMBinderDocumentPointer>();
            if (item && item == m_controller.currentBinderDocument())
                reloadSynopsisImage();
        }));
}

// The order matters. The observers capture this object, so they go first and no notification can
// arrive half way through. The views belong to the panel's widget tree and not to this object, so
// they must drop it as their delegate before it is gone. Only then are the texts and lists let go.
PLMCompositionInspector::~PLMCompositionInspector()
{
    m_observers.clear();
    if (m_commentsView)
        m_commentsView->setDelegate(nullptr);
    if (m_notesTextView)
        m_notesTextView->setDelegate(nullptr);
    if (m_synopsisTextView)
        m_synopsisTextView->setDelegate(nullptr);
    detachAll();
}

// --- The panel ------------------------------------------------------------------------------------------------

QWidget* PLMCompositionInspector::makePanel(QWidget* parent)
{
    // Can be null, so every use below passes null on or skips the step, and the panel is still
    // built without a project behind it.
    PLMInspectorWindowPort* services = m_controller.project().inspectorWindowServices();
    m_panel = new QWidget(parent);
    m_panel->setObjectName(QStringLiteral("compositionInspectorPanel"));
    m_panel->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);

    // The title bar: the mode pop-up at its right.
    auto* titleBar = new QHBoxLayout();
    titleBar->addStretch(1);
    m_modePopup = new QComboBox(m_panel);
    m_modePopup->setObjectName(QStringLiteral("inspectorPopup"));
    const std::pair<qint64, const char*> modes[] {{NotesMode, "Synopsis and Notes"}, {PictureMode, "Picture"},
        {KeywordsMode, "Keywords"}, {DocumentBookmarksMode, "Document Bookmarks"},
        {ProjectBookmarksMode, "Project Bookmarks"}, {CustomMetaDataMode, "Custom Metadata"},
        {CommentsMode, "Comments & Footnotes"}};
    // The mode travels as item data, not as the row number, so the order of the pop-up can change
    // without touching the stored modes.
    for (const auto& [tag, title] : modes)
        m_modePopup->addItem(platform::localized(title), tag);
    // The activated signal comes only from a choice by the user, so setting the row from code
    // doesn't run the mode change again.
    QObject::connect(m_modePopup, QOverload<int>::of(&QComboBox::activated), m_modePopup,
        [this](int index) { changeMetaDataViewed(m_modePopup->itemData(index).toLongLong()); });
    titleBar->addWidget(m_modePopup);
    layout->addLayout(titleBar);

    // The pages below must be added in the order of the list in changeMetaDataViewed(), which
    // turns a tab into a page number: notes 0, picture 1, keywords 2, bookmarks 3, custom metadata
    // 4, comments 5. Moving a page without changing that list would show the wrong pane.
    m_tabView = new QStackedWidget(m_panel);
    m_tabView->setObjectName(QStringLiteral("inspectorTabView"));
    layout->addWidget(m_tabView, 1);

    // Synopsis card over the notes.
    m_notesTextContainer = std::make_shared<platform::TextContainer>(QSizeF(200, std::numeric_limits<double>::max()));
    // The container follows the width of the view and has no limit in height, so the text wraps to
    // the pane and grows downwards.
    m_notesTextContainer->setWidthTracksTextView(true);
    // Layout manager, container and view stay joined for the life of the panel. The text is what
    // changes: reloadNotesText() attaches a document's storage to this layout manager and
    // removeNotesText() takes it off.
    m_notesLayoutManager->addTextContainer(m_notesTextContainer);
    m_notesTextView = new PLMNotesTextView(m_notesTextContainer);
    m_notesTextView->setObjectName(QStringLiteral("notesTextView"));
    m_notesTextView->setVerticallyResizable(true);
    m_notesTextView->setHorizontallyResizable(false);
    m_notesTextView->setTextContainerInset(QSizeF(8, 6));
    m_notesTextView->setRichText(true);
    m_notesTextView->setAllowsUndo(true);
    m_notesTextView->setDelegate(this);
    m_notesScrollView = scrollViewFor(m_notesTextView, "notesScrollView");
    m_notesScaleHelper->setMainDocument(services ? services->projectDocumentServices() : nullptr);
    m_notesScaleHelper->setTextView(m_notesTextView);
    m_notesScaleHelper->setTextContainerInset(QSizeF(8, 6));
    m_notesScaleHelper->setAutosaveName(QStringLiteral("NotesScaleFactor"));

    // The synopsis on an index card under the document's title.
    m_indexCardView = new JXIndexCardView();
    m_indexCardView->setObjectName(QStringLiteral("indexCardView"));
    m_indexCardView->setMinimumHeight(90);
    m_indexCardView->setDrawsTextOnLine(true);
    // The card makes its own text view, title field and layout manager. They are borrowed here so
    // that the synopsis storage can be attached and its edits reported like those of the notes.
    m_synopsisLayoutManager = m_indexCardView->sharedLayoutManager();
    m_synopsisTextView = m_indexCardView->textView();
    m_synopsisTextView->setObjectName(QStringLiteral("synopsisTextView"));
    m_synopsisTextView->setAllowsUndo(true);
    m_synopsisTextView->setDelegate(static_cast<platform::TextViewDelegate*>(this));
    m_titleField = m_indexCardView->textField();
    m_titleField->setObjectName(QStringLiteral("indexCardTitleField"));
    // Sent on Return and also when the field loses focus, so it often arrives with nothing
    // changed; renameBinderDocument() filters that out.
    QObject::connect(m_titleField, &QLineEdit::editingFinished, m_titleField, [this] { renameBinderDocument(); });
    auto* card = m_indexCardView.data();

    m_notesSplit = new PLMSplitView();
    m_notesSplit->setObjectName(QStringLiteral("indexCardNotesSplitView"));
    m_notesSplit->setVertical(false);
    m_notesSplit->setSinglePixel(true);
    m_notesSplit->setChildrenCollapsible(true);
    m_notesSplit->addWidget(card);
    m_notesSplit->addWidget(m_notesScrollView);
    // Starting sizes, which restoreFrames() replaces when the project has stored its own.
    m_notesSplit->setSizes({150, 300});
    m_notesSplit->setDelegate(this);
    m_tabView->addWidget(m_notesSplit);

    // The picture.
    auto* picturePane = new QWidget();
    picturePane->setProperty("tabIdentifier", PictureTab);
    auto* pictureLayout = new QVBoxLayout(picturePane);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    m_titleLabels << titleLabel(picturePane);
    pictureLayout->addWidget(m_titleLabels.last());
    m_pictureView = new PLMQuickReferencePictureView(picturePane);
    m_pictureView->setObjectName(QStringLiteral("synopsisImageView"));
    m_pictureView->setFocusPolicy(Qt::StrongFocus);
    m_pictureView->setMinimumHeight(120);
    // The first two hooks share one rule, so what is shown as droppable while hovering is tested
    // again at the drop. A file dropped from outside comes through fileDropped with its path
    // instead.
    m_pictureView->validateDrop = [this](const platform::DraggingInfo& info) { return imageView_validateDrop(info); };
    m_pictureView->acceptDrop = [this](const platform::DraggingInfo& info) { return imageView_acceptDrop(info); };
    m_pictureView->fileDropped = [this](const QString& path) { imageViewDidLoadFile(path); };
    m_pictureView->scaleSettingsChanged = [this] { synopsisImageScaleSettingDidChange(); };
    pictureLayout->addWidget(m_pictureView, 1);
    m_tabView->addWidget(picturePane);

    // Keywords.
    auto* keywordsPane = new QWidget();
    auto* keywordsLayout = new QVBoxLayout(keywordsPane);
    keywordsLayout->setContentsMargins(0, 0, 0, 0);
    m_titleLabels << titleLabel(keywordsPane);
    keywordsLayout->addWidget(m_titleLabels.last());
    m_keywordsTable = new JXTableView(keywordsPane);
    m_keywordsTable->setObjectName(QStringLiteral("keywordsTable"));
    m_keywords->setKeywordsTableView(m_keywordsTable);
    // The keyword list is tied to the project here, once; the document whose keywords it shows is
    // set by reloadInspector().
    m_keywords->setMainDocument(services ? services->projectKeywordsServices() : nullptr);
    keywordsLayout->addWidget(m_keywordsTable, 1);
    auto* keywordButtons = new QHBoxLayout();
    auto* addKeyword = new QToolButton(keywordsPane);
    addKeyword->setObjectName(QStringLiteral("addKeywordButton"));
    addKeyword->setText(QStringLiteral("+"));
    addKeyword->setToolTip(platform::localized("Add Keyword"));
    auto* deleteKeyword = new QToolButton(keywordsPane);
    deleteKeyword->setObjectName(QStringLiteral("deleteKeywordButton"));
    deleteKeyword->setText(QStringLiteral("−"));
    deleteKeyword->setToolTip(platform::localized("Remove Keywords"));
    auto* keywordsGear = new JXActionPopUpButton(keywordsPane);
    keywordsGear->setObjectName(QStringLiteral("keywordsGearButton"));
    keywordsGear->setText(QStringLiteral("⚙"));
    keywordsGear->setToolTip(platform::localized("Action"));
    keywordsGear->setActionMenu(m_keywords->keywordsMenu());
    QObject::connect(addKeyword, &QToolButton::clicked, addKeyword, [this] { m_keywords->addNewKeyword(); });
    QObject::connect(
        deleteKeyword, &QToolButton::clicked, deleteKeyword, [this] { m_keywords->removeSelectedKeywords(); });
    keywordButtons->addWidget(addKeyword);
    keywordButtons->addWidget(deleteKeyword);
    keywordButtons->addStretch(1);
    keywordButtons->addWidget(keywordsGear);
    keywordsLayout->addLayout(keywordButtons);
    m_tabView->addWidget(keywordsPane);

    // Bookmarks over their preview.
    auto* bookmarksPane = new QWidget();
    auto* bookmarksLayout = new QVBoxLayout(bookmarksPane);
    bookmarksLayout->setContentsMargins(0, 0, 0, 0);
    m_titleLabels << titleLabel(bookmarksPane);
    bookmarksLayout->addWidget(m_titleLabels.last());
    m_bookmarksTable = new JXTableView();
    m_bookmarksTable->setObjectName(QStringLiteral("bookmarksTable"));
    m_bookmarksController->setBookmarksTableView(m_bookmarksTable);
    m_bookmarksController->setShowsDescriptions(false);
    m_bookmarksController->setAllowsMultipleSelection(true);
    m_bookmarksController->setMenuCanOpenInEditors(false);
    m_bookmarksController->setCanOpenFolderSubdocuments(true);
    m_bookmarksController->setDoubleClickOpensQuickReferenceOnly(true);
    m_bookmarksController->setMainDocument(services ? services->projectBookmarksServices() : nullptr);
    // A new selection in the table leads to the preview below it, so the two halves of the split
    // stay together.
    m_bookmarksController->setSelectionAction([this] { changeBookmarkSelection(); });
    auto* bookmarkButtons = new QHBoxLayout();
    m_bookmarksActionButton = new JXActionPopUpButton(bookmarksPane);
    m_bookmarksActionButton->setObjectName(QStringLiteral("bookmarksActionButton"));
    m_bookmarksActionButton->setText(QStringLiteral("⚙"));
    m_bookmarksActionButton->setToolTip(platform::localized("Action"));
    m_bookmarksActionButton->setActionMenu(m_bookmarksController->gearButtonMenu());
    m_bookmarksRemoveButton = new QToolButton(bookmarksPane);
    m_bookmarksRemoveButton->setObjectName(QStringLiteral("bookmarksRemoveButton"));
    m_bookmarksRemoveButton->setText(QStringLiteral("−"));
    m_bookmarksRemoveButton->setIcon(JXButtonImages::deleteImageWithSize_deleteRect_lineThickness_color(
        QSizeF(16, 16), QRectF(4, 4, 8, 8), 2, QApplication::palette().color(QPalette::PlaceholderText)));
    m_bookmarksRemoveButton->setAutoRaise(true);
    m_bookmarksRemoveButton->setToolTip(platform::localized("Remove Bookmark"));
    QObject::connect(m_bookmarksRemoveButton, &QToolButton::clicked, m_bookmarksRemoveButton, [this] {
        // Removing is tried only when the controller allows it, and otherwise the click is
        // answered with a beep.
        if (m_bookmarksController->canRemove())
            m_bookmarksController->remove();
        else
            platform::beep();
    });
    bookmarkButtons->addWidget(m_bookmarksActionButton);
    bookmarkButtons->addStretch(1);
    bookmarkButtons->addWidget(m_bookmarksRemoveButton);
    bookmarksLayout->addLayout(bookmarkButtons);

    m_bookmarksPreview = std::make_unique<PLMQuickReferenceViewController>();
    // Without a main document the preview is still made and placed, but it is not bound to a
    // project.
    if (services && services->previewMainDocument())
        m_bookmarksPreview->setMainDocument_interfaceType(
            services->previewMainDocument(), PLMTextEditorInterfaceType::CompositionBookmarkPreview);
    m_bookmarksPreview->setUsesMinimalTextContainerInset(true);
    m_bookmarksPreview->setNoSelectionMessage(platform::localized("No Bookmarks Selected"));
    m_bookmarksSplit = new PLMSplitView();
    m_bookmarksSplit->setObjectName(QStringLiteral("bookmarksSplitView"));
    m_bookmarksSplit->setVertical(false);
    m_bookmarksSplit->setSinglePixel(true);
    m_bookmarksSplit->setChildrenCollapsible(true);
    m_bookmarksSplit->addWidget(m_bookmarksTable);
    m_bookmarksSplit->addWidget(m_bookmarksPreview->view());
    m_bookmarksSplit->setDelegate(this);
    bookmarksLayout->addWidget(m_bookmarksSplit, 1);
    m_tabView->addWidget(bookmarksPane);

    // Custom metadata.
    auto* metaDataPane = new QWidget();
    auto* metaDataLayout = new QVBoxLayout(metaDataPane);
    metaDataLayout->setContentsMargins(0, 0, 0, 0);
    m_titleLabels << titleLabel(metaDataPane);
    metaDataLayout->addWidget(m_titleLabels.last());
    // The list offers no way to create metadata fields when there are none.
    m_customMetaData->setAllowsMetaDataCreationWhenEmpty(false);
    m_customMetaData->setMainDocument(services ? services->projectKeywordsServices() : nullptr);
    metaDataLayout->addWidget(m_customMetaData->view(), 1);
    m_tabView->addWidget(metaDataPane);

    // Comments and footnotes of the shown text.
    auto* commentsPane = new QWidget();
    auto* commentsLayout = new QVBoxLayout(commentsPane);
    commentsLayout->setContentsMargins(0, 0, 0, 0);
    m_titleLabels << titleLabel(commentsPane);
    commentsLayout->addWidget(m_titleLabels.last());
    m_commentsView = new JXTextCommentsView();
    m_commentsView->setObjectName(QStringLiteral("commentsView"));
    m_commentsView->setDelegate(this);
    m_commentsView->setFocusPolicy(Qt::StrongFocus);
    commentsLayout->addWidget(m_commentsView, 1);
    auto* commentButtons = new QHBoxLayout();
    // The delete button sends the margin's command, as Delete there does.
    const std::tuple<const char*, QString, const char*, void (JXTextCommentsView::*)()> buttons[] {
        {"addCommentButton", QStringLiteral("+"), "Add Comment", &JXTextCommentsView::addCommentAtSelection},
        {"addFootnoteButton", QStringLiteral("*"), "Add Footnote", &JXTextCommentsView::addFootnoteAtSelection},
        {"deleteCommentButton", QStringLiteral("−"), "Delete Comments", nullptr}};
    // Makes the three buttons from one table. A null command marks the delete button, which is
    // wired through the command sender and not to a method of the view.
    for (const auto& [name, text, tip, command] : buttons) {
        auto* button = new QToolButton(commentsPane);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(text);
        button->setToolTip(platform::localized(tip));
        if (command) {
            // The init capture is needed because a structured binding can't be captured by name in
            // C++17. The view is checked at the time of the click, as the pointer may have become
            // null since.
            QObject::connect(button, &QToolButton::clicked, button, [this, command = command] {
                if (m_commentsView)
                    (m_commentsView->*command)();
            });
        } else {
            plmcommandsending::sendOnClick(button, jxcommand::removeSelectedComments, m_commentsView);
        }
        commentButtons->addWidget(button);
        // The button is recognised by its command and not by its place in the table, so the rows
        // can be reordered. The pointers are kept for windowDidUpdate(), which enables and
        // disables them.
        if (command == &JXTextCommentsView::addCommentAtSelection)
            m_addCommentButton = button;
        else if (command == &JXTextCommentsView::addFootnoteAtSelection)
            m_addFootnoteButton = button;
        else
            m_deleteCommentButton = button;
    }
    // The panel lies over the composition window, whose updates the buttons follow.
    m_observers.push_back(platform::observeWindowUpdates(m_panel, [this] { windowDidUpdate(); }));
    commentButtons->addStretch(1);
    commentsLayout->addLayout(commentButtons);
    m_tabView->addWidget(commentsPane);

    // The document's label and status.
    auto* metaRow = new QHBoxLayout();
    // Both pop-ups start empty. updateLabelAndStatusPopups() fills them, and the callbacks get the
    // row that was chosen.
    m_labelPopup = JXLozengeMenuButton::makeEntriesPopUp(
        m_panel, QStringLiteral("labelPopup"), [this](int index) { changeLabel(index); });
    m_statusPopup = JXLozengeMenuButton::makeEntriesPopUp(
        m_panel, QStringLiteral("statusPopup"), [this](int index) { changeStatus(index); });
    metaRow->addWidget(m_labelPopup, 1);
    metaRow->addWidget(m_statusPopup, 1);
    layout->addLayout(metaRow);

    // The mode the project keeps.
    const qint64 stored = m_controller.project().UIStateForKey(QStringLiteral("fullScreenInspectorMode")).toLongLong();
    // Done last, since it switches pages and loads lists that must exist by now. The number comes
    // from stored project state, so one below 0 or above the last mode opens the notes instead.
    changeMetaDataViewed(stored >= 0 && stored <= CommentsMode ? stored : NotesMode);
    return m_panel;
}

// Both splits in the panel use the same limits, so which split asks and which divider moves are
// ignored here and in the method for the maximum.
std::optional<double> PLMCompositionInspector::constrainMinCoordinate(platform::SplitView&, double proposed, int)
{
    return splitView_constrainMinCoordinate(proposed);
}

std::optional<double> PLMCompositionInspector::constrainMaxCoordinate(platform::SplitView&, double proposed, int)
{
    return splitView_constrainMaxCoordinate(proposed);
}

bool PLMCompositionInspector::resizeSubviewsWithOldSize(platform::SplitView& splitView, const QSize&)
{
    // This works only for a split of two panes; with any other number it returns false and sets
    // nothing. A pane of height 0 counts as collapsed and is kept that way.
    const QList<int> sizes = splitView.sizes();
    if (sizes.size() != 2)
        return false;
    const auto [top, bottom] = splitView_resizeSubviewsWithOldSize(
        splitView.size(), splitView.dividerThickness(), sizes.at(0), sizes.at(0) == 0, sizes.at(1) == 0);
    splitView.setSizes({int(top.height()), int(bottom.height())});
    return true;
}

// Gives the frames of the two panes for a new size. The top pane keeps its height and the bottom
// one takes the change. With a height of 400, a divider of 1 and the top collapsed, the top gets 0
// and the bottom 399, starting at 1.
std::pair<QRectF, QRectF> PLMCompositionInspector::splitView_resizeSubviewsWithOldSize(
    QSizeF size, double dividerThickness, double topHeight, bool topCollapsed, bool bottomCollapsed)
{
    const double W = size.width();
    const double H = size.height();
    const double T = dividerThickness;
    if (topCollapsed)
        return {QRectF(0, 0, W, 0), QRectF(0, T, W, H - T)};
    if (bottomCollapsed)
        return {QRectF(0, 0, W, H - T), QRectF(0, H, W, 0)};
    // The top height is first cut so that the bottom keeps its minimum, then raised to the top's
    // own minimum. If there isn't room for both, the top's minimum wins because it is applied
    // last.
    const double h = std::max(splitPaneMinimum, std::min(topHeight, H - splitPaneMinimum - T));
    return {QRectF(0, 0, W, h), QRectF(0, h + T, W, H - h - T)};
}

// Qt calls a widget visible only while its parents are too, so this is also false while the window
// that holds the panel is hidden.
bool PLMCompositionInspector::isInspectorVisible() const
{
    return m_panel && m_panel->isVisible();
}

void PLMCompositionInspector::toggleInspector()
{
    if (!m_panel)
        return;
    if (m_panel->isVisible()) {
        m_panel->hide();
    } else {
        m_panel->show();
        // The panel lies over the composition window's other widgets, so showing it is not enough
        // to bring it to the front.
        m_panel->raise();
    }
    // Read back after the change, so the project stores the state the panel is in now.
    m_controller.project().setUIElementState_forKey(m_panel->isVisible(), QStringLiteral("fullScreenInspectorVisible"));
}

qint64 PLMCompositionInspector::inspectorViewMode() const
{
    // The pop-up is the one place the mode is held. Until the panel is made the answer is the
    // notes mode.
    return m_modePopup ? m_modePopup->currentData().toLongLong() : NotesMode;
}

QString PLMCompositionInspector::currentTabIdentifier() const
{
    return tabForMode(inspectorViewMode());
}

// The view of the current mode that can take the keyboard focus, or null while the panel is
// hidden. The notes mode answers with the notes, not with the synopsis above them.
QWidget* PLMCompositionInspector::currentInspectorView() const
{
    if (!isInspectorVisible())
        return nullptr;
    switch (inspectorViewMode()) {
    case NotesMode:
        return m_notesTextView;
    case PictureMode:
        return m_pictureView;
    case KeywordsMode:
        return m_keywordsTable;
    case DocumentBookmarksMode:
    case ProjectBookmarksMode:
        return m_bookmarksTable;
    case CustomMetaDataMode:
        return m_customMetaData->view();
    case CommentsMode:
        return m_commentsView;
    default:
        return nullptr;
    }
}

// --- Stored frames and bindings ---------------------------------------------------------------------------------

QString PLMCompositionInspector::frameAutosaveName() const
{
    // The project's path is part of the key, so each project keeps its own frame: "/a/book" gives
    // "/a/book.ComposeInspectorFrame". A project without a path gives an empty name, and then
    // nothing is restored or saved.
    const QString path = m_controller.project().projectFilePath();
    return path.isEmpty() ? QString() : path + QStringLiteral(".ComposeInspectorFrame");
}

namespace {

QString splitAutosaveName(const QString& path, bool notes)
{
    return path.isEmpty() ? QString()
                          : path
            + (notes ? QStringLiteral(".ComposeInspectorNotesSplitFrames")
                     : QStringLiteral(".ComposeInspectorBookmarksSplitFrames"));
}

// A split that doesn't exist gives an empty list, which restoreSizes() later refuses because it
// wants exactly two sizes.
QVariantList sizesOf(const PLMSplitView* split)
{
    QVariantList sizes;
    if (split) {
        for (const int size : split->sizes())
            sizes << size;
    }
    return sizes;
}

void restoreSizes(PLMSplitView* split, const QVariant& stored)
{
    const QVariantList list = stored.toList();
    if (!split || list.size() != 2)
        return;
    const int top = list.at(0).toInt();
    const int bottom = list.at(1).toInt();
    // Stored values are outside input: only plausible sizes are taken.
    if (top < 0 || bottom < 0 || top > 100000 || bottom > 100000)
        return;
    split->setSizes({top, bottom});
}

} // namespace

void PLMCompositionInspector::restoreFrames()
{
    if (!m_panel)
        return;
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QString name = frameAutosaveName();
    if (name.isEmpty())
        return;
    // The frame is kept as "x y width height", for example "40 60 320 500". A missing value splits
    // into no parts and leaves the panel where it is.
    const QList<QString> parts = defaults.stringForKey(name).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() == 4 && m_panel->parentWidget()) {
        // A frame partly outside is cut to what the window shows. Stored as "700 60 320 500" in a
        // window 900 wide and 800 high, it comes back 200 wide.
        const QRect stored(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt(), parts.at(3).toInt());
        const QRect within = m_panel->parentWidget()->rect();
        // A frame off the window (another screen, a smaller one) is left as it is.
        if (stored.width() >= 200 && stored.height() >= 150 && within.intersects(stored))
            m_panel->setGeometry(stored.intersected(within));
    }
    const QString path = m_controller.project().projectFilePath();
    restoreSizes(m_notesSplit, defaults.objectForKey(splitAutosaveName(path, true)));
    restoreSizes(m_bookmarksSplit, defaults.objectForKey(splitAutosaveName(path, false)));
}

// Writes what restoreFrames() reads, under the same three keys, so the format of the two must be
// changed together. Nothing is written before the panel exists.
void PLMCompositionInspector::saveFrames() const
{
    const QString name = frameAutosaveName();
    if (!m_panel || name.isEmpty())
        return;
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QRect frame = m_panel->geometry();
    defaults.setObject(
        name, QStringLiteral("%1 %2 %3 %4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height()));
    const QString path = m_controller.project().projectFilePath();
    defaults.setObject(splitAutosaveName(path, true), sizesOf(m_notesSplit));
    defaults.setObject(splitAutosaveName(path, false), sizesOf(m_bookmarksSplit));
}

// The preferences applyBindings() reads by name are all in this list. One read there but missing
// here would not take effect when it changes.
const QStringList& PLMCompositionInspector::boundPreferenceKeys()
{
    static const QStringList keys {QStringLiteral("PLMFullScreenNotesBackgroundColor"),
        QStringLiteral("PLMFullScreenSynopsisBackgroundColor"), QStringLiteral("PLMFullScreenCommentsBackgroundColor"),
        QStringLiteral("PLMCorrectSpellingAsYouType"), QStringLiteral("PLMEnableSymbolAndTextSubstitution"),
        QStringLiteral("PLMIndexCardTheme")};
    return keys;
}

// Can run at any time, also before the panel is made: each view is checked, and whatever exists
// gets the current colours and typing options. Without project services the options are the
// defaults of their struct.
void PLMCompositionInspector::applyBindings()
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // A colour that was never stored comes back invalid, and the fallback takes its place.
    const auto colour = [&defaults](const char* key, QColor fallback) {
        const QColor stored = defaults.colorForKey(QString::fromLatin1(key));
        return stored.isValid() ? stored : fallback;
    };
    const PLMInspectorWindowPort* services = m_controller.project().inspectorWindowServices();
    const PLMInspectorTextOptions options = services ? services->projectTextOptions() : PLMInspectorTextOptions();
    const bool corrects = defaults.boolForKey(QStringLiteral("PLMCorrectSpellingAsYouType"));
    // The two views have different classes and are handled through their common base, so the notes
    // and the synopsis get the same spelling and substitution settings.
    for (platform::TextView* text : {static_cast<platform::TextView*>(m_notesTextView.data()),
             static_cast<platform::TextView*>(m_synopsisTextView.data())}) {
        if (!text)
            continue;
        text->setContinuousSpellCheckingEnabled(options.continuousSpellChecking);
        text->setAutomaticQuoteSubstitutionEnabled(options.automaticQuoteSubstitution);
        text->setAutomaticDashSubstitutionEnabled(options.automaticDashSubstitution);
        text->setAutomaticSpellingCorrectionEnabled(corrects);
    }
    if (m_notesTextView)
        m_notesTextView->setBackgroundColor(colour("PLMFullScreenNotesBackgroundColor", Qt::white));
    if (m_indexCardView) {
        m_indexCardView->setBackgroundColor(colour("PLMFullScreenSynopsisBackgroundColor", QColor(0xfb, 0xf8, 0xee)));
        // Clamped before the conversion, since a stored -1 would otherwise turn into a huge
        // unsigned number.
        const quint64 theme = quint64(std::max<qint64>(0, defaults.integerForKey(QStringLiteral("PLMIndexCardTheme"))));
        // The theme is applied only when it differs from the one in use, so a change to a colour
        // preference doesn't set the card up again.
        if (theme != m_indexCardType)
            setIndexCardType(theme);
    }
    if (m_commentsView) {
        m_commentsView->setBackgroundColor(colour("PLMFullScreenCommentsBackgroundColor", QColor(0xf4, 0xf4, 0xf4)));
        m_commentsView->setContinuousSpellCheckingEnabled(options.continuousSpellChecking);
        m_commentsView->setAutomaticQuoteSubstitutionEnabled(options.automaticQuoteSubstitution);
    }
}

// --- Modes ----------------------------------------------------------------------------------------------------

void PLMCompositionInspector::commitEditing()
{
    // Ends an edit that is still open in the keywords or the custom metadata. reloadInspector()
    // calls this before it takes the document from the two lists, so that a value being typed
    // still has its document.
    if (m_keywordsTable)
        m_keywordsTable->clearFocus();
    m_customMetaData->endEditing();
}

void PLMCompositionInspector::setBookmarksContent(bool project)
{
    // Both values are read by changeMetaDataViewed() to tell whether the list asked for is the one
    // already loaded.
    m_showsProjectBookmarks = project;
    m_bookmarksLoaded = true;
    ++m_bookmarksContentLoads;
    const PLMBinderDocumentPointer current = m_controller.currentBinderDocument();
    // To the controller a null document means the project's own list. A document list without a
    // document therefore needs showNoList(), or the project's bookmarks would appear under the
    // document mode.
    if (project)
        m_bookmarksController->setBinderDocument(nullptr);
    else if (current)
        m_bookmarksController->setBinderDocument(current);
    else
        m_bookmarksController->showNoList();
}

QVariantList PLMCompositionInspector::bookmarks() const
{
    return m_bookmarksController->arrangedObjects();
}

// Switches the pane: moves the pop-up, closes open edits, attaches the texts if the new mode is
// the notes, loads the bookmarks if it is one of their modes, and stores the mode in the project.
// It is used for a user's choice as well as for the mode restored by makePanel().
void PLMCompositionInspector::changeMetaDataViewed(qint64 tag)
{
    if (!m_modePopup || !m_tabView)
        return;
    const PLMBinderDocumentPointer current = m_controller.currentBinderDocument();
    // The bookmarks shown already: choosing the same list again changes nothing.
    if (currentTabIdentifier() == BookmarksTab && m_bookmarksLoaded && inspectorViewMode() == tag) {
        // Both bookmark modes share a tab, so the tab alone doesn't settle it; the loaded list has
        // to match the mode too. Without this, picking the same mode again would reload the list
        // and lose its selection.
        if ((tag == ProjectBookmarksMode && m_showsProjectBookmarks)
            || (tag == DocumentBookmarksMode && !m_showsProjectBookmarks))
            return;
    }
    // The pop-up must move before the texts are reloaded below, because reloadNotesText() and
    // reloadSynopsisText() read the new mode from it.
    if (const int index = m_modePopup->findData(tag); index >= 0 && index != m_modePopup->currentIndex()) {
        const QSignalBlocker blocker(m_modePopup);
        m_modePopup->setCurrentIndex(index);
    }
    commitEditing();
    // Both texts are detached whatever the mode, and the reloads attach them again only in the
    // notes mode. A pane that is not shown therefore keeps no layout on the document's text.
    removeNotesText();
    removeSynopsisText();
    reloadNotesText();
    reloadSynopsisText();

    const QString tab = tabForMode(tag);
    if (tag == DocumentBookmarksMode) {
        setBookmarksContent(false);
        // The list was just replaced, so its first row is selected if there is no selection, and
        // the preview has something to show.
        loadSelectedBookmarkEnsuringSelection(true);
    } else if (tag == ProjectBookmarksMode) {
        setBookmarksContent(true);
        loadSelectedBookmarkEnsuringSelection(true);
    }
    // Must name the tabs in the order in which makePanel() adds the pages.
    static const QStringList order {NotesTab, PictureTab, KeywordsTab, BookmarksTab, CustomMetaDataTab, CommentsTab};
    m_tabView->setCurrentIndex(int(order.indexOf(tab)));
    m_controller.project().setUIElementState_forKey(tag, QStringLiteral("fullScreenInspectorMode"));
    m_modePopup->adjustSize();
}

// Points the whole panel at the controller's current document. Whoever changes that document must
// call this afterwards. Everything is first taken off the old document and then set for the new
// one, so no part goes on showing or editing the one before.
void PLMCompositionInspector::reloadInspector()
{
    const qint64 mode = inspectorViewMode();
    removeNotesText();
    removeSynopsisText();
    commitEditing();
    // Cleared after commitEditing(), so an open edit ends while the list still has its old
    // document.
    m_keywords->setBinderDocument(nullptr);
    m_customMetaData->setBinderDocument(nullptr);
    reloadSynopsisImage();

    const PLMBinderDocumentPointer current = m_controller.currentBinderDocument();
    if (current) {
        reloadNotesText();
        reloadSynopsisText();
        m_keywords->setBinderDocument(current);
        // The project's bookmarks don't depend on the document, so in that mode the list and its
        // selection stay as they are.
        if (mode != ProjectBookmarksMode) {
            setBookmarksContent(false);
            loadSelectedBookmarkEnsuringSelection(true);
        }
        m_customMetaData->setBinderDocument(current);
        const QString title = paneTitle();
        for (const QPointer<QLabel>& label : m_titleLabels) {
            if (label)
                label->setText(title);
        }
        if (m_labelPopup && m_statusPopup) {
            m_labelPopup->setEnabled(true);
            m_statusPopup->setEnabled(true);
        }
        updateLabelAndStatusPopups();
    } else {
        // With no document the setter falls through to showNoList(), which empties the document
        // list.
        if (mode != ProjectBookmarksMode)
            setBookmarksContent(false);
        for (const QPointer<QLabel>& label : m_titleLabels) {
            if (label)
                label->clear();
        }
        if (m_labelPopup && m_statusPopup) {
            m_labelPopup->setEnabled(false);
            m_statusPopup->setEnabled(false);
        }
    }
    // Runs with or without a document, since the margin follows the text shown in the composition
    // window and not the document. It gets a null text view when there is none.
    if (m_commentsView) {
        m_commentsView->setTextView(textViewForTextCommentsView(*m_commentsView).value_or(nullptr));
        m_commentsView->reloadData();
    }
}

QString PLMCompositionInspector::paneTitle() const
{
    const PLMBinderDocumentPointer current = m_controller.currentBinderDocument();
    if (!current)
        return {};
    PLMInspectorWindowPort* services = m_controller.project().inspectorWindowServices();
    // The project's services decide how a title is displayed; without them the document's plain
    // title is used.
    return services ? services->displayTitleForBinderDocument(*current) : current->title();
}

// Called on each update of the window the panel is in, so the comment buttons follow the caret and
// the selection without being told of either. It should stay cheap for that reason.
void PLMCompositionInspector::windowDidUpdate()
{
    if (!m_commentsView)
        return;
    const bool canAdd = m_commentsView->canAddCommentOrFootnote();
    for (QToolButton* button : {m_addCommentButton.data(), m_addFootnoteButton.data()}) {
        if (button)
            button->setEnabled(canAdd);
    }
    if (m_deleteCommentButton)
        m_deleteCommentButton->setEnabled(m_commentsView->canRemoveSelectedComments());
}

// In joined text the inspector follows the caret from document to document. For a single document,
// or when the text isn't shown joined, there is nothing to follow.
void PLMCompositionInspector::updateInspectedDocumentFromTextSelection()
{
    if (m_controller.numberOfBinderDocuments() < 2 || !m_controller.showsJoinedText())
        return;
    ZRTTextView* text = m_controller.firstTextView();
    if (!text)
        return;
    // The joined text is made of one component per document, and the component holding the
    // selection carries the document's identifier. The index is tested at both ends before it is
    // used.
    const qsizetype index
        = m_controller.aggregateTextStorage().indexOfComponentContainingRange_effectiveElement(text->selectedRange());
    if (index < 0 || index >= m_controller.aggregateTextStorage().numberOfComponents())
        return;
    const QString uuid = m_controller.aggregateTextStorage().components().at(index).identifier;
    // Moving the caret within the same document ends here, so typing doesn't reload the panel.
    if (uuid.isEmpty() || uuid == m_controller.currentBinderDocumentUUID())
        return;
    // Set before the reload, since reloadInspector() asks the controller for the current document.
    m_controller.setCurrentBinderDocumentUUID(uuid);
    reloadInspector();
}

// Lets go of everything that belongs to the project or the document. The destructor calls it, and
// calling it again does no harm to the texts, as their storages are reset the first time.
void PLMCompositionInspector::detachAll()
{
    removeNotesText();
    removeSynopsisText();
    // The project may be going: the lists let go of it before they let go of the item.
    m_keywords->setMainDocument(nullptr);
    m_keywords->setBinderDocument(nullptr);
    m_customMetaData->setMainDocument(nullptr);
    m_customMetaData->setBinderDocument(nullptr);
    if (m_commentsView)
        m_commentsView->setTextView(nullptr);
}

// --- Notes and synopsis ---------------------------------------------------------------------------------------

void PLMCompositionInspector::reloadNotesText()
{
    // Cleared before the early returns, so that when no notes are loaded undoManagerForTextView()
    // falls back to the project's undo manager and not to that of the last document.
    m_notesUndoManager = nullptr;
    const PLMBinderDocumentPointer current = m_controller.currentBinderDocument();
    PLMInspectorWindowPort* services = m_controller.project().inspectorWindowServices();
    if (inspectorViewMode() != NotesMode || !current || !services || !m_notesTextView)
        return;
    const std::shared_ptr<JXTextStorage> notes = services->notesTextStorageForBinderDocument(current);
    if (!notes)
        return;
    // Joins the document's own storage to this view, so edits go straight into the document and
    // nothing has to be copied back. Each attach must be paired with removeNotesText(), or the
    // layout manager would stay on the old document's text as well.
    notes->addLayoutManager(m_notesLayoutManager);
    m_notesTextStorage = notes;
    m_notesUndoManager = services->notesUndoManagerForBinderDocument(current);
    const qsizetype length = notes->length();
    // An empty text has no character whose attributes new typing could take, so the default ones
    // are set by hand.
    if (length == 0)
        m_notesTextView->setTypingAttributes(PLMPreferences::defaultNotesAttributes());
    const QList<platform::Range>& stored = current->notesSelectedRanges();
    // The stored selection is used only if it still fits. If it ended at 120 and the notes are now
    // 80 long, it is dropped. Testing just the last range relies on the ranges being in ascending
    // order.
    if (!stored.isEmpty() && stored.last().max() <= length) {
        m_notesTextView->setSelectedRanges(stored, platform::SelectionAffinity::Downstream, false);
        m_notesTextView->scrollRangeToVisible(stored.first());
    }
    if (m_notesScrollView)
        m_notesScrollView->fitDocumentView();
}

void PLMCompositionInspector::removeNotesText()
{
    // The selection goes back to the start while the text is still attached, so the view doesn't
    // keep a range that points into a text it no longer has.
    if (m_notesTextStorage) {
        if (m_notesTextView)
            m_notesTextView->setSelectedRange(platform::Range(0, 0));
        m_notesTextStorage->removeLayoutManager(m_notesLayoutManager.get());
    }
    m_notesTextStorage.reset();
    m_notesUndoManager = nullptr;
}

void PLMCompositionInspector::reloadSynopsisText()
{
    const PLMBinderDocumentPointer current = m_controller.currentBinderDocument();
    PLMInspectorWindowPort* services = m_controller.project().inspectorWindowServices();
    if (inspectorViewMode() != NotesMode || !current || !services || !m_synopsisTextView)
        return;
    if (const std::shared_ptr<platform::TextStorage> synopsis
        = services->synopsisTextStorageForBinderDocument(current)) {
        synopsis->addLayoutManager(m_synopsisLayoutManager);
        m_synopsisTextStorage = synopsis;
        // The synopsis is plain text, so its font and line spacing are set on the view each time a
        // storage is attached.
        m_synopsisTextView->setFont(PLMPreferences::defaultIndexCardsTextFont());
        m_synopsisTextView->applyLineSpacingToPlainTextFormatting();
        // The caret waits at the end for typing to go on, while the next line scrolls back to the
        // top so that the synopsis is read from its start.
        m_synopsisTextView->setSelectedRange(platform::Range(synopsis->length(), 0));
        m_synopsisTextView->scrollRangeToVisible(platform::Range(0, 0));
    }
    if (m_titleField) {
        // The title is filled in by code here, so the field's signals are held back and the change
        // isn't taken for the user's.
        const QSignalBlocker blocker(m_titleField);
        m_titleField->setFont(PLMPreferences::defaultIndexCardsTitleFont());
        m_titleField->setText(current->title());
    }
}

void PLMCompositionInspector::setIndexCardType(quint64 type)
{
    // Remembered so that applyBindings() can tell whether the preference differs from what was
    // last asked for.
    m_indexCardType = type;
    if (!m_indexCardView || !m_indexCardView->applyIndexCardTheme(type))
        return;
    // A quiet divider and ruling that read on the card's light colours.
    m_indexCardView->setDividerColor(QColor(0, 0, 0, 46));
    // Black with an alpha of 26 out of 255, about a tenth, which makes the ruling fainter than the
    // divider at 46, about 18 percent.
    m_indexCardView->setLineColor(QColor(0, 0, 0, 26));
}

void PLMCompositionInspector::removeSynopsisText()
{
    // As for the notes: reset the selection, take the layout manager off, then drop the storage.
    // If nothing is attached it does nothing, so it can be called before every reload.
    if (m_synopsisTextStorage) {
        if (m_synopsisTextView)
            m_synopsisTextView->setSelectedRange(platform::Range(0, 0));
        m_synopsisTextStorage->removeLayoutManager(m_synopsisLayoutManager.get());
    }
    m_synopsisTextStorage.reset();
}

void PLMCompositionInspector::renameBinderDocument()
{
    const PLMBinderDocumentPointer current = m_controller.currentBinderDocument();
    if (!m_titleField || !current)
        return;
    const QString title = m_titleField->text();
    // An empty title is ignored and the document keeps its name. An unchanged one is ignored too,
    // because the field reports the end of editing each time it loses focus.
    if (!title.isEmpty() && title != current->title())
        m_controller.project().setTitleOfBinderDocument(current->uniqueID(), title);
}

JXLinedTextView* PLMCompositionInspector::synopsisTextView() const
{
    return m_synopsisTextView;
}

bool PLMCompositionInspector::notesHaveFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    // The focus may sit on a widget inside the text view, which counts as the notes as well.
    return m_notesTextView && focus && (focus == m_notesTextView || m_notesTextView->isAncestorOf(focus));
}

void PLMCompositionInspector::notesTextDidChangeScale()
{
    if (!m_notesSplit)
        return;
    // Setting the frame it already has would do nothing in Qt, so the split is made one pixel
    // smaller on each side and then put back. A frame of 300 by 500 goes to 298 by 498 and
    // returns, which lays out both panes twice.
    const QRect frame = m_notesSplit->geometry();
    m_notesSplit->setGeometry(frame.adjusted(1, 1, -1, -1));
    m_notesSplit->setGeometry(frame);
    ++m_notesRelayouts;
}

bool PLMCompositionInspector::panelHasFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    return m_panel && focus && m_panel->isAncestorOf(focus);
}

// Marks each document as changed in the parts the number stands for. The callers in this class
// pass 8 for the notes, 4 for the synopsis and 2 for comments. Null entries are skipped.
void PLMCompositionInspector::reportChanged(const PLMBinderDocumentList& items, quint64 changes)
{
    PLMInspectorWindowPort* services = m_controller.project().inspectorWindowServices();
    for (const PLMBinderDocumentPointer& item : items) {
        if (item && services)
            services->markBinderDocumentHasChanges(item, changes);
    }
}

std::optional<bool> PLMCompositionInspector::textViewShouldChangeTextInRanges(
    platform::TextView& textView, const QList<platform::Range>& ranges, const std::optional<QStringList>& strings)
{
    // Kept for textDidChange(), which needs the length from before the edit when that is already
    // past.
    if (&textView == static_cast<platform::TextView*>(m_synopsisTextView.data()) && m_synopsisTextStorage)
        m_synopsisLengthBeforeChange = m_synopsisTextStorage->length();
    // "[[title]]" typed in the notes becomes a document link; the typing itself is then refused.
    const PLMBinderDocumentPointer current = m_controller.currentBinderDocument();
    // When the project turns the typing into a link it has changed the text itself, so false stops
    // the typed characters from being added on top. In every other case no opinion is given.
    if (&textView == static_cast<platform::TextView*>(m_notesTextView.data()) && current
        && m_controller.project()
               .autoDetectPlumenerLinkInTextView_inChangingRanges_replacementStrings_forBinderDocument(
                   textView, ranges, strings, current))
        return false;
    return std::nullopt;
}

// The three menu methods below pass this number to the project: 3 for the notes, 2 for any other
// text view, which here is the synopsis.
int PLMCompositionInspector::contextualMenuTypeOfTextView(const JXBaseTextView& textView) const
{
    return &textView == static_cast<const JXBaseTextView*>(m_notesTextView.data()) ? 3 : 2;
}

platform::MenuItem* PLMCompositionInspector::customOpenLinkMenuItemForContextualMenuOfTextView_link(
    JXBaseTextView& textView, const QVariant& link)
{
    // The project builds the menu items, and it is given the window controller, not this
    // inspector, as the one acting for the text.
    return m_controller.project().customOpenLinkMenuItemForContextualMenuOfTextView_link_controller_menuType(
        textView, link, &m_controller, contextualMenuTypeOfTextView(textView));
}

QList<platform::MenuItem*> PLMCompositionInspector::customItemsForContextualMenuOfTextView_isTextTable(
    JXBaseTextView& textView, bool isTextTable)
{
    return m_controller.project().customItemsForContextualMenuOfTextView_controller_menuType_isTextTable(
        textView, &m_controller, contextualMenuTypeOfTextView(textView), isTextTable);
}

QList<platform::MenuItem*> PLMCompositionInspector::customLookUpItemsForContextualMenuOfTextView_lookUpString(
    JXBaseTextView& textView, const QString& lookUpString)
{
    return m_controller.project().customLookUpItemsForContextualMenuOfTextView_lookUpString_controller_menuType(
        textView, lookUpString, &m_controller, contextualMenuTypeOfTextView(textView));
}

// An edit counts for the current document, so that must still be the one whose text is attached.
// reloadInspector() keeps the two in step.
void PLMCompositionInspector::textDidChange(platform::TextView& textView)
{
    const PLMBinderDocumentPointer current = m_controller.currentBinderDocument();
    if (!current)
        return;
    if (&textView == static_cast<platform::TextView*>(m_notesTextView.data()))
        reportChanged({current}, 8);
    else if (&textView == static_cast<platform::TextView*>(m_synopsisTextView.data())) {
        // The icon depends on whether there is a synopsis, so both lengths are handed over: the
        // first 5 characters pasted into an empty synopsis give a new length of 5 and an old one
        // of 0.
        reportChanged({current}, 4);
        // The item's icon shows whether it has a synopsis.
        m_controller.project().updateIconsAfterTextChangeWithNewLength_oldLength(
            m_synopsisTextStorage ? m_synopsisTextStorage->length() : 0, m_synopsisLengthBeforeChange);
    }
}

platform::UndoManager* PLMCompositionInspector::undoManagerForTextView(platform::TextView& textView)
{
    // The notes have their own undo manager per document, when one is loaded. The synopsis and
    // anything else are undone with the project.
    if (&textView == static_cast<platform::TextView*>(m_notesTextView.data()) && m_notesUndoManager)
        return m_notesUndoManager;
    return m_controller.project().projectUndoManager();
}

std::optional<platform::Attributes> PLMCompositionInspector::textViewShouldChangeTypingAttributes(
    platform::TextView& textView, const platform::Attributes& oldAttributes, const platform::Attributes& newAttributes)
{
    // Only the notes carry formatted text here, so the typing attributes of other views are left
    // as they are.
    if (&textView != static_cast<platform::TextView*>(m_notesTextView.data()))
        return std::nullopt;
    // Without services the revision colour is an invalid QColor, meaning none.
    PLMInspectorWindowPort* services = m_controller.project().inspectorWindowServices();
    return PLMTextEditorController::
        notesTypingAttributesForOldTypingAttributes_newTypingAttributes_textView_revisionColor(oldAttributes,
            newAttributes, textView, services ? services->currentRevisionColor() : QColor(),
            PLMPreferences::defaultNotesAttributes());
}

// --- Picture --------------------------------------------------------------------------------------------------

void PLMCompositionInspector::reloadSynopsisImage()
{
    if (!m_pictureView)
        return;
    // Cleared before anything can return, so a document without a picture never shows the last
    // one's.
    m_pictureView->clearImage();
    const PLMBinderDocumentPointer current = m_controller.currentBinderDocument();
    PLMInspectorWindowPort* services = m_controller.project().inspectorWindowServices();
    if (!current || !services)
        return;
    // The picture chosen for the card comes first. If there is none, or its file no longer exists,
    // a document that is itself an image shows its own file, and for other types the view stays
    // empty.
    const QString custom = services->pathOfIndexCardPictureForBinderDocument(current);
    if (!custom.isEmpty() && QFileInfo::exists(custom))
        m_pictureView->setImageFile(custom);
    else if (current->type() == PLMBinderDocument::ImageType)
        m_pictureView->setImageFile(services->filePathForBinderDocument(current));
    // Set after the picture is in place, from the values kept with the document.
    m_pictureView->restoreScaleSettings(current->synopsisImageScaling(), current->synopsisImageAlignment());
    ++m_pictureReloads;
}

void PLMCompositionInspector::synopsisImageScaleSettingDidChange()
{
    const PLMBinderDocumentPointer current = m_controller.currentBinderDocument();
    // The view passes itself along as the one that was edited. The observer in the constructor
    // skips a notification that names this view, so adjusting the picture doesn't reload it under
    // the user's hand.
    if (current && m_pictureView)
        m_controller.project().setIndexCardImageScaling_alignment_forBinderDocument_editedImageView(
            m_pictureView->scaling(), m_pictureView->alignment(), current, m_pictureView);
}

// Used after a drop was stored: the view then loads the stored picture by its card path, not the
// file that was dropped.
void PLMCompositionInspector::showOwnPicture()
{
    const PLMBinderDocumentPointer current = m_controller.currentBinderDocument();
    PLMInspectorWindowPort* services = m_controller.project().inspectorWindowServices();
    if (current && services && m_pictureView)
        m_pictureView->setImageFile(services->pathOfIndexCardPictureForBinderDocument(current));
}

// Looks for a picture inside text on the pasteboard and gives its bytes, or nothing. The file name
// is an extra that the caller can leave out by passing null, as the drop check does. The project
// is needed to read flat RTFD.
std::optional<QByteArray> PLMCompositionInspector::imageFromTextOnPasteboard_filename(
    const QMimeData& data, QString* filename) const
{
    return PLMCompositionPicturePasteboard::imageFromText(
        data, [this](const QByteArray& bytes) { return m_controller.project().textFromFlatRTFD(bytes); }, filename);
}

bool PLMCompositionInspector::imageView_validateDrop(const platform::DraggingInfo& info) const
{
    PLMInspectorWindowPort* services = m_controller.project().inspectorWindowServices();
    if (!m_controller.currentBinderDocument() || !info.data || !services)
        return false;
    // A dragged binder item is judged by its type alone: an image is taken, and anything else is
    // refused without looking at the other formats of the drag.
    if (info.data->hasFormat(BinderItemType)) {
        const std::optional<PLMBinderDocumentPointer> dragged = services->firstLocallyDraggedBinderDocument(info);
        return dragged && *dragged && (*dragged)->type() == PLMBinderDocument::ImageType;
    }
    // The picture is read out in full just to learn whether there is one, so the hover check and
    // the drop can't disagree.
    return imageFromTextOnPasteboard_filename(*info.data, nullptr).has_value();
}

// Tests the drop anew, because the document or the drag may differ from the last check. The
// picture is stored for the current document first and shown only after that worked.
bool PLMCompositionInspector::imageView_acceptDrop(const platform::DraggingInfo& info)
{
    const PLMBinderDocumentPointer current = m_controller.currentBinderDocument();
    PLMInspectorWindowPort* services = m_controller.project().inspectorWindowServices();
    if (!current || !info.data || !services)
        return false;
    if (info.data->hasFormat(BinderItemType)) {
        const std::optional<PLMBinderDocumentPointer> dragged = services->firstLocallyDraggedBinderDocument(info);
        if (!dragged || !*dragged || (*dragged)->type() != PLMBinderDocument::ImageType)
            return false;
        // The dragged image's file is used as the source, and the dragged document itself isn't
        // changed.
        if (!m_controller.project().saveIndexCardPictureFile(current, services->filePathForBinderDocument(*dragged))) {
            platform::beep();
            return false;
        }
        showOwnPicture();
        return true;
    }
    QString filename;
    const std::optional<QByteArray> data = imageFromTextOnPasteboard_filename(*info.data, &filename);
    if (!data)
        return false;
    // A picture that could not be stored is refused, so that the drop does not look as if it took.
    if (!m_controller.project().saveIndexCardPictureData(current, *data, filename)) {
        platform::beep();
        return false;
    }
    showOwnPicture();
    return true;
}

// A file dropped from outside was loaded by the view itself. It still has to be stored for the
// document, after which the stored picture is shown in its place; if storing fails there is a
// beep.
void PLMCompositionInspector::imageViewDidLoadFile(const QString& path)
{
    const PLMBinderDocumentPointer current = m_controller.currentBinderDocument();
    if (!current || path.isEmpty())
        return;
    if (m_controller.project().saveIndexCardPictureFile(current, path))
        showOwnPicture();
    else
        platform::beep();
}

// --- Bookmarks ------------------------------------------------------------------------------------------------

void PLMCompositionInspector::loadSelectedBookmarkEnsuringSelection(bool ensureSelection)
{
    if (!m_bookmarksTable || !m_bookmarksPreview)
        return;
    // Selection notices are held back while row 0 is selected, because a notice would lead back
    // into this method before it is done.
    if (ensureSelection && m_bookmarksTable->numberOfRows() > 0 && m_bookmarksTable->selectedRowIndexes().isEmpty())
        m_bookmarksTable->withoutSelectionNotifications([this] { m_bookmarksTable->selectRowIndexes({0}); });
    if (m_bookmarksController->isExternalLinkSelected()) {
        const std::optional<QUrl> url = m_bookmarksController->selectedExternalLink();
        // A link that is already in the preview isn't loaded again, so a page being read keeps its
        // place when the list changes around it.
        if (!url || m_bookmarksPreview->currentMediaURL() == *url)
            return;
        // Forgets the last previewed document. Otherwise going from document A to a link and back
        // to A would look like no change, and the link would stay in the preview.
        m_previewUUID.clear();
        // Web pages load only when asked, unless the preference says to load them.
        if (PLMQuickReferenceViewController::URLWillLoadAsWebPage(*url)
            && !platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMAutomaticallyLoadWebPageBookmarks")))
            m_bookmarksPreview->showMessageViewButtonWithAction_title(
                [this] { loadSelectedBookmarkWebPagePreview(); }, platform::localized("Load Web Page"));
        else
            m_bookmarksPreview->loadURL(*url);
        return;
    }
    const PLMBinderDocumentList items = m_bookmarksController->selectedBinderDocumentBookmarks();
    // With several bookmarks selected the first one is previewed, and with none the preview is
    // emptied.
    loadBinderDocumentBookmark(items.isEmpty() ? nullptr : items.first());
}

void PLMCompositionInspector::loadSelectedBookmarkWebPagePreview()
{
    if (!m_bookmarksPreview)
        return;
    // The selection is read again when the button is pressed, so what loads is the link selected
    // then.
    if (const std::optional<QUrl> url = m_bookmarksController->selectedExternalLink())
        m_bookmarksPreview->loadURL(*url);
}

void PLMCompositionInspector::loadBinderDocumentBookmark(const PLMBinderDocumentPointer& item)
{
    const QString uuid = item ? item->uniqueID() : QString();
    // The same document again is skipped. Without an item both identifiers are empty, so the
    // preview is asked as well: if it still holds a document, the method goes on and clears it.
    if (uuid == m_previewUUID && (item || !m_bookmarksPreview->binderDocument()))
        return;
    m_previewUUID = uuid;
    if (!item) {
        m_bookmarksPreview->setBinderDocument(nullptr);
        return;
    }
    // A copy of the document's settings, so scaling the image to the preview doesn't change what
    // the document has stored.
    QVariantMap settings = item->mediaSettings();
    settings.insert(QStringLiteral("ImageScalesProportionally"), true);
    m_bookmarksPreview->setBinderDocument_withMediaSettings(item, settings);
}

void PLMCompositionInspector::sortBookmarksAscending(bool ascending)
{
    m_bookmarksController->sortBookmarksAscending(ascending);
}

void PLMCompositionInspector::updateLabelAndStatusPopups()
{
    PLMInspectorWindowPort* services = m_controller.project().inspectorWindowServices();
    if (!m_labelPopup || !m_statusPopup || !services)
        return;
    platform::Menu* labelMenu = m_labelPopup->popUpMenu();
    platform::Menu* statusMenu = m_statusPopup->popUpMenu();
    // The selection is dropped before the menus are emptied, since the selected entry is one of
    // those about to be removed.
    m_labelPopup->selectItem(nullptr);
    m_statusPopup->selectItem(nullptr);
    labelMenu->removeAllItems();
    statusMenu->removeAllItems();
    // Each entry carries its tag. The row can change when the project's labels are edited, and the
    // tag is what documents are matched by.
    for (const auto& [tag, name] : services->labelEntries()) {
        platform::MenuItem* item = labelMenu->addItem(name);
        item->setTag(tag);
        // Labels of their own draw the lozenge in their colour and carry it as a chip; "No Label" (a negative
        // tag) neither.
        const QColor colour = tag >= 0 ? m_controller.project().labelColorForTag(tag) : QColor();
        if (colour.isValid()) {
            QImage chip(12, 12, QImage::Format_ARGB32);
            chip.fill(colour);
            item->setImage(platform::Image::fromQImage(chip));
            item->setRepresentedObject(colour);
        }
    }
    for (const auto& [tag, name] : services->statusEntries())
        statusMenu->addItem(name)->setTag(tag);
    // Rebuilding the menus left nothing selected, so the current document's entries are chosen
    // again.
    selectLabelAndStatusOfCurrentDocument();
}

void PLMCompositionInspector::selectLabelAndStatusOfCurrentDocument()
{
    const PLMBinderDocumentPointer current = m_controller.currentBinderDocument();
    if (!current || !m_labelPopup || !m_statusPopup)
        return;
    // The entries are selected by code here, so the pop-ups' signals are held back and the
    // selection doesn't count as a choice by the user.
    const QSignalBlocker labelBlocker(m_labelPopup);
    const QSignalBlocker statusBlocker(m_statusPopup);
    // A document can hold a tag that has no entry in the menu. The first entry is then selected,
    // but the document's own label is not changed.
    if (!m_labelPopup->selectItemWithTag(current->label()))
        m_labelPopup->selectItemAtIndex(0);
    if (!m_statusPopup->selectItemWithTag(current->status()))
        m_statusPopup->selectItemAtIndex(0);
    // The new entry may be longer or shorter than the last, so the layout is asked to measure the
    // pop-ups again.
    m_labelPopup->updateGeometry();
    m_statusPopup->updateGeometry();
}

void PLMCompositionInspector::changeLabel(int index)
{
    const PLMBinderDocumentPointer current = m_controller.currentBinderDocument();
    PLMInspectorWindowPort* services = m_controller.project().inspectorWindowServices();
    platform::MenuItem* item = m_labelPopup ? m_labelPopup->popUpMenu()->itemAtIndex(index) : nullptr;
    // The row is turned into its tag before it is stored, so reordering the list of labels later
    // doesn't change the document's label.
    if (current && services && item)
        services->setLabelOfBinderDocument(current->uniqueID(), item->tag());
}

void PLMCompositionInspector::changeStatus(int index)
{
    const PLMBinderDocumentPointer current = m_controller.currentBinderDocument();
    PLMInspectorWindowPort* services = m_controller.project().inspectorWindowServices();
    platform::MenuItem* item = m_statusPopup ? m_statusPopup->popUpMenu()->itemAtIndex(index) : nullptr;
    // Works as for the label, through the tag. An index with no entry gives no item, and then
    // nothing is stored.
    if (current && services && item)
        services->setStatusOfBinderDocument(current->uniqueID(), item->tag());
}

void PLMCompositionInspector::labelAndStatusNeedUpdating(const platform::Notification& notification)
{
    const PLMBinderDocumentPointer current = m_controller.currentBinderDocument();
    if (!current || !m_labelPopup || !m_statusPopup)
        return;
    // A notification without a list is taken to concern any document. One whose list leaves out
    // the current document is ignored, and then the joined text isn't redrawn from here either.
    const QVariant changed = notification.userInfo.value(PLMChangedBinderDocumentsKey);
    if (changed.isValid() && !changed.value<PLMBinderDocumentList>().contains(current))
        return;
    selectLabelAndStatusOfCurrentDocument();
    if (m_controller.numberOfBinderDocuments() > 1)
        m_controller.redisplayJoinedText();
}

// --- Comments -------------------------------------------------------------------------------------------------

std::optional<platform::TextView*> PLMCompositionInspector::textViewForTextCommentsView(JXTextCommentsView& view)
{
    // No value means the question came from another comments view and isn't answered here. That
    // differs from a null text view, which means that nothing is shown.
    if (&view != m_commentsView.data())
        return std::nullopt;
    return m_controller.firstTextView();
}

PLMBinderDocumentList PLMCompositionInspector::binderDocumentsAffectedByChangesToCommentsAtRanges(
    const QList<platform::Range>& ranges) const
{
    // With one document there is nothing to search: every comment belongs to the current one, or
    // to none if no document is shown.
    if (m_controller.numberOfBinderDocuments() < 2 || !m_controller.showsJoinedText()) {
        const PLMBinderDocumentPointer current = m_controller.currentBinderDocument();
        return current ? PLMBinderDocumentList {current} : PLMBinderDocumentList();
    }
    PLMBinderDocumentList affected;
    const JXAggregateTextStorage& joined = m_controller.aggregateTextStorage();
    const JXTextComponentList components = joined.components();
    for (qsizetype i = 0; i < components.size(); ++i) {
        const platform::Range whole = joined.rangeOfEntireComponentAtIndex(i);
        // Ranges that only meet at an edge don't overlap. For a document covering 10 up to 20, a
        // range from 15 to 25 touches it and the next one, and a range starting at 20 touches only
        // the next. The second test is for an empty range right at 10, which the overlap test
        // misses; an empty range at 20 goes to the next document.
        const bool touched = std::any_of(ranges.begin(), ranges.end(), [&](const platform::Range& range) {
            return (range.location < whole.max() && whole.location < range.max())
                || (range.length == 0 && range.location >= whole.location && range.location < whole.max());
        });
        if (!touched)
            continue;
        // A component whose identifier has no document in the project is left out, so the list
        // holds no null entries.
        if (PLMBinderDocumentPointer item
            = m_controller.project().binderDocumentForUniqueID(components.at(i).identifier))
            affected.append(item);
    }
    return affected;
}

void PLMCompositionInspector::commentsDidChangeInTextCommentsView_commentRanges_changeType(
    JXTextCommentsView& view, const QList<platform::Range>& ranges, int)
{
    if (&view != m_commentsView.data())
        return;
    // In joined text one edit can span several documents, and each one it touches is marked.
    reportChanged(binderDocumentsAffectedByChangesToCommentsAtRanges(ranges), 2);
    m_commentsEdited = true;
}

// Opening or closing a comment is marked as a change like an edit to it, but m_commentsEdited
// stays as it was.
void PLMCompositionInspector::textCommentsView_didExpandCommentAtIndex(JXTextCommentsView& view, qsizetype index)
{
    if (&view == m_commentsView.data())
        reportChanged(binderDocumentsAffectedByChangesToCommentsAtRanges({view.rangeForCommentAtIndex(index)}), 2);
}

void PLMCompositionInspector::textCommentsView_didCollapseCommentAtIndex(JXTextCommentsView& view, qsizetype index)
{
    if (&view == m_commentsView.data())
        reportChanged(binderDocumentsAffectedByChangesToCommentsAtRanges({view.rangeForCommentAtIndex(index)}), 2);
}

// Lets the margin use the zoom of the text it stands beside.
std::optional<double> PLMCompositionInspector::currentEditorScaleFactorForTextCommentsView(JXTextCommentsView& view)
{
    if (&view != m_commentsView.data())
        return std::nullopt;
    return m_controller.textEditorController().textScaleFactor();
}

// True lets the comments view zoom itself. If it follows the editor's scale, the editor is zoomed
// instead, the view then takes over the new scale, and false keeps it from zooming a second time.
std::optional<bool> PLMCompositionInspector::textCommentsViewShouldZoomIn(JXTextCommentsView& view)
{
    if (&view != m_commentsView.data() || !view.usesEditorScale())
        return true;
    m_controller.textEditorController().zoomIn();
    view.updateScaleFactorIfNecessary();
    return false;
}

// The mirror of zooming in. The editor must be zoomed before the view is updated, as the view
// reads its scale from there.
std::optional<bool> PLMCompositionInspector::textCommentsViewShouldZoomOut(JXTextCommentsView& view)
{
    if (&view != m_commentsView.data() || !view.usesEditorScale())
        return true;
    m_controller.textEditorController().zoomOut();
    view.updateScaleFactorIfNecessary();
    return false;
}
