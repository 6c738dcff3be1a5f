/*
 * Runs one floating panel that shows either a single project item or an external address, with its
 * title, label, status and metadata beside the content. The constructor subscribes to project
 * notifications, makeWindow builds the widgets later, and setMainDocument connects the controllers
 * to a project. The panel stores just the item's unique ID; binderDocument() looks the item up
 * again on each call, and most methods treat a null answer as "nothing to show". setBinderDocument
 * is the central switch that resets per-item state and refreshes header, pop-ups, lists and text
 * in a fixed order. User edits go out through the project's ports and models, and notifications
 * bring changes back into the header and pop-ups. The service object may delete the panel while
 * closing or deleting items, so such calls come last.
 */
#include "app/quickref/PLMQuickReferencePanelController.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMBinderPasteboardItem.h"
#include "app/binderview/PLMBinderController.h"
#include "app/controls/PLMAccessoryHeaderView.h"
#include "app/document/PLMDocumentBookmarks.h"
#include "app/document/PLMDocumentKeywords.h"
#include "app/document/PLMTextEditorSettingsManager.h"
#include "app/itemviews/PLMBookmarksArrayController.h"
#include "app/itemviews/PLMCustomMetaDataViewController.h"
#include "app/itemviews/PLMKeywordsArrayController.h"
#include "app/itemviews/PLMQuickReferencePicturePage.h"
#include "app/metadata/PLMBinderIcons.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemIconsPort.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/preferences/PLMPreferences.h"
#include "app/projectfiles/PLMDefaultLabelAndStatusLists.h"
#include "app/quickref/PLMQuickReferenceCommentsPage.h"
#include "app/quickref/PLMQuickReferenceContentView.h"
#include "app/quickref/PLMQuickReferenceNotesPage.h"
#include "app/quickref/PLMQuickReferencePanelGeometry.h"
#include "app/quickref/PLMQuickReferencePanelWindowEvents.h"
#include "app/texteditor/PLMMediaController.h"
#include "app/texteditor/PLMTextEditorSettingsConversion.h"
#include "app/textview/PLMNotesTextView.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/styles/JXTextFormatBar.h"
#include "framework/styles/JXTextFormatBarController.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/DragOperation.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace G = PLMQuickReferencePanelGeometry;

namespace {

// The order matters: the pages are added to the footer stack in this sequence, and
// setBinderDocument selects them by number, 0 for EMPTY, 1 for TEXT, 2 for SCRIPT and 3 for MEDIA.
const QStringList FooterPages
    = {QStringLiteral("EMPTY"), QStringLiteral("TEXT"), QStringLiteral("SCRIPT"), QStringLiteral("MEDIA")};
// The keyword, bookmark and custom metadata pages are the item's lists; the message page is a label.
const QStringList MetaDataPages
    = {QStringLiteral("MESSAGE"), QStringLiteral("NOTES"), QStringLiteral("PICTURE"), QStringLiteral("KEYWORDS"),
        QStringLiteral("BOOKMARKS"), QStringLiteral("CUSTOMMETADATA"), QStringLiteral("COMMENTS")};

// The table is returned without a parent; the layout or stacked widget it is added to takes
// ownership. The project list and the item's own list are both made here.
JXTableView* makeBookmarksTable(const QString& name)
{
    auto* table = new JXTableView;
    table->setObjectName(name);
    table->setFrameShape(QFrame::NoFrame);
    table->setHeaderHidden(true);
    return table;
}

// A null item gives false, so callers that must also handle "no item" test for that separately, as
// hidesPopups does in setBinderDocument.
bool isRootFolder(const PLMBinderDocumentPointer& item)
{
    return item && PLMBinderDocument::isRootTypeCode(item->type());
}

} // namespace

// No widget of the window is created here. Code that can run before the window is loaded has to
// check isWindowLoaded() or a member pointer first.
PLMQuickReferencePanelController::PLMQuickReferencePanelController()
    : m_quickRef(std::make_unique<PLMQuickReferenceViewController>())
    , m_textSettingsManager(std::make_unique<PLMTextEditorSettingsManager>())
    , m_undoManager(std::make_unique<platform::UndoManager>())
    , m_uniqueID(JXStringUtilities::uniqueString())
{
    // Must come before the window is built, because buildWindow takes the views of m_notesPage,
    // m_picturePage and m_commentsPage without testing them.
    buildMetaDataPages();
    registerCommands();
    setShouldCloseDocument(false);
    // A null sender means the notification arrives from whichever project posts it, since no
    // project is known yet. The handlers therefore compare the notification's object with their
    // own project before acting.
    m_observers.push_back(platform::observe(PLMBinderDocumentWillBeDeletedNotification, nullptr,
        [this](const platform::Notification& n) { binderDocumentsWillBeDeleted(n); }));
    m_observers.push_back(platform::observe(PLMBinderDocumentTitleDidChangeNotification, nullptr,
        [this](const platform::Notification& n) { binderDocumentWasRenamed(n); }));
    m_observers.push_back(platform::observe(PLMBinderDocumentsLabelOrStatusDidChangeNotification, nullptr,
        [this](const platform::Notification& n) { labelAndStatusNeedUpdating(n); }));
    m_observers.push_back(platform::observe(PLMLabelAndStatusSettingsDidChangeNotification, nullptr,
        [this](const platform::Notification& n) { labelAndStatusSettingsDidChange(n); }));
    m_observers.push_back(
        platform::observe(PLMProjectBookmarksWereUpdatedNotification, nullptr, [this](const platform::Notification& n) {
            if (m_mainDocument && n.object == PLMProjectNotificationObject(m_mainDocument))
                reloadProjectBookmarks();
        }));
    // These three changes can alter the icon of the shown item without changing its title, so
    // refreshing the header icon is enough.
    for (const QString& name : {PLMIconStateOfTextDocumentsDidChangeNotification,
             PLMBinderIconSettingsDidChangeNotification, PLMBinderDocumentSnapshotWasTakenNotification})
        m_observers.push_back(platform::observe(name, nullptr, [this](const platform::Notification& n) {
            if (m_mainDocument && n.object == PLMProjectNotificationObject(m_mainDocument))
                updateHeaderIcon();
        }));
}

PLMQuickReferencePanelController::~PLMQuickReferencePanelController()
{
    // The bookmark controllers exist only once buildWindow has run, so a panel destroyed before
    // its window was loaded skips these calls. The same holds for the split views below.
    if (m_projectBookmarksController)
        m_projectBookmarksController->setMainDocument(nullptr);
    if (m_bookmarksController)
        m_bookmarksController->setMainDocument(nullptr);
    PLMPreferences::removeObserver_forPreferenceKeys(this, preferencesToObserve());
    // The observer callbacks capture this, so they are dropped before the rest of the teardown can
    // cause a notification to reach a partly dismantled panel.
    m_observers.clear();
    removeSynopsisOrNotesText();
    // This controller was installed as delegate of both split views at the end of buildWindow; the
    // link is cut so that they do not call back into a destroyed object.
    if (m_splitView)
        m_splitView->setDelegate(nullptr);
    if (m_bookmarksSplitView)
        m_bookmarksSplitView->setDelegate(nullptr);
}

// --- Window

std::unique_ptr<QWidget> PLMQuickReferencePanelController::makeWindow()
{
    auto window = std::make_unique<QWidget>(nullptr, Qt::Tool);
    window->setObjectName(QStringLiteral("quickReferencePanel"));
    // The returned unique_ptr owns the window, so Qt must not delete it on close. It also lets a
    // closed panel be kept hidden and opened again, as windowWillClose expects.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    buildWindow(*window);
    return window;
}

// Nests two split views. The outer one holds the project bookmarks pane and the main pane; the
// main pane stacks the header, an inner split view with the content and the metadata, and the
// footer. The raw pointers kept as members are owned by their Qt parents.
void PLMQuickReferencePanelController::buildWindow(QWidget& window)
{
    auto* outer = new QVBoxLayout(&window);
    outer->setContentsMargins(0, 0, 0, 0);
    m_bookmarksSplitView = new PLMSplitView(&window);
    m_bookmarksSplitView->setObjectName(QStringLiteral("bookmarksSplitView"));
    m_bookmarksSplitView->setVertical(true);
    m_bookmarksSplitView->setSinglePixel(true);
    m_bookmarksSplitView->setChildrenCollapsible(false);
    outer->addWidget(m_bookmarksSplitView);

    // The project's bookmarks, one row each, the item's title or the address's name.
    m_bookmarksDelegate = makeBookmarksDelegate();
    // The delegate made just above is shared with the item's own bookmark table further down, so
    // it has to exist before either controller is set up and must outlive their use of it.
    m_projectBookmarksList = makeBookmarksTable(QStringLiteral("projectBookmarksList"));
    m_projectBookmarksController = std::make_unique<PLMBookmarksArrayController>();
    m_projectBookmarksController->setBookmarksTableView(m_projectBookmarksList);
    m_projectBookmarksController->setShowsDescriptions(true);
    m_projectBookmarksController->setAllowsMultipleSelection(true);
    m_projectBookmarksController->setAllowsDoubleClickRenaming(true);
    m_projectBookmarksController->setCanOpenFolderSubdocuments(true);
    m_projectBookmarksController->setContentChangesTriggerSelectAction(true);
    m_projectBookmarksController->setDelegate(m_bookmarksDelegate.get());
    m_projectBookmarksController->setSelectionAction([this] { changeProjectBookmarkSelection(); });
    m_projectBookmarksPane = new QWidget;
    m_projectBookmarksPane->setObjectName(QStringLiteral("projectBookmarksPane"));
    auto* bookmarksLayout = new QVBoxLayout(m_projectBookmarksPane);
    bookmarksLayout->setContentsMargins(0, 0, 0, 0);
    bookmarksLayout->setSpacing(0);
    m_projectBookmarksHeader = new PLMAccessoryHeaderView;
    m_projectBookmarksHeader->setFixedHeight(PLMQuickReferenceContentView::headerBarHeight);
    auto* headerRow = new QHBoxLayout(m_projectBookmarksHeader);
    headerRow->setContentsMargins(6, 0, 6, 1);
    headerRow->addWidget(new QLabel(platform::localized("Project Bookmarks")));
    bookmarksLayout->addWidget(m_projectBookmarksHeader);
    bookmarksLayout->addWidget(m_projectBookmarksList, 1);
    m_bookmarksSplitView->addWidget(m_projectBookmarksPane);
    // Starts hidden, which leaves the main pane the full width of the outer split view.
    m_projectBookmarksPane->hide();

    m_mainPane = new PLMQuickReferenceContentView;
    m_mainPane->setObjectName(QStringLiteral("mainPane"));
    m_bookmarksSplitView->addWidget(m_mainPane);
    auto* pane = new QVBoxLayout(m_mainPane);
    pane->setContentsMargins(0, 0, 0, 0);
    pane->setSpacing(0);

    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("headerBar"));
    header->setFixedHeight(PLMQuickReferenceContentView::headerBarHeight);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(4, 2, 4, 2);
    m_headerIcon = new PLMHeaderIcon;
    m_headerIcon->setFixedSize(16, 16);
    // As the icon's target, this controller supplies the dragged data in
    // pasteboardWriterForHeaderIcon and hears about the end of the drag.
    m_headerIcon->setTarget(this);
    m_titleField = new QLineEdit;
    m_titleField->setObjectName(QStringLiteral("titleTextField"));
    m_titleField->setFrame(false);
    // editingFinished comes on Return and also when the field loses focus, even if nothing was
    // typed. renameFromTitleField therefore compares the text with the item's title before it
    // writes.
    QObject::connect(m_titleField, &QLineEdit::editingFinished, m_titleField, [this] { renameFromTitleField(); });
    m_metaDataPopup = new QComboBox;
    m_metaDataPopup->setObjectName(QStringLiteral("metaDataPopup"));
    // As wide as the chosen mode's title needs, up to 155 points; the title takes the rest.
    m_metaDataPopup->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_metaDataPopup->setMaximumWidth(155);
    // activated is emitted only for a choice by the user, not when code changes the current entry,
    // so rebuilding or reselecting the pop-up does not come back through here. The mode is read
    // from the entry's data, because its row depends on which modes are listed.
    QObject::connect(m_metaDataPopup, &QComboBox::activated, m_metaDataPopup,
        [this](int index) { setMetaDataMode(m_metaDataPopup->itemData(index).toLongLong()); });
    m_splitButton = new QToolButton;
    m_splitButton->setObjectName(QStringLiteral("splitButton"));
    m_splitButton->setCheckable(true);
    m_splitButton->setText(QStringLiteral("◫"));
    QObject::connect(m_splitButton, &QToolButton::clicked, m_splitButton, [this] { toggleMetaDataSplitType(); });
    headerLayout->addWidget(m_headerIcon);
    headerLayout->addWidget(m_titleField, 1);
    headerLayout->addWidget(m_metaDataPopup);
    headerLayout->addWidget(m_splitButton);
    pane->addWidget(header);

    m_splitView = new PLMSplitView;
    m_splitView->setObjectName(QStringLiteral("metaDataSplitView"));
    m_splitView->setVertical(false);
    m_splitView->setSinglePixel(true);
    m_splitView->setChildrenCollapsible(false);
    // The content view is added first and the metadata view second, which fixes their positions in
    // the split view.
    m_splitView->addWidget(m_quickRef->view());
    m_metaDataView = new QWidget;
    m_metaDataView->setObjectName(QStringLiteral("metaDataView"));
    auto* metaLayout = new QVBoxLayout(m_metaDataView);
    metaLayout->setContentsMargins(0, 0, 0, 0);
    m_metaDataTabView = new QStackedWidget;
    // The item's keywords, bookmarks and custom metadata are listed here; the synopsis, notes, picture and
    // comments pages come with their own views.
    m_keywordsTable = new JXTableView;
    m_keywordsTable->setObjectName(QStringLiteral("KEYWORDS"));
    m_keywordsTable->setFrameShape(QFrame::NoFrame);
    m_keywordsController = std::make_unique<PLMKeywordsArrayController>();
    m_keywordsController->setKeywordsTableView(m_keywordsTable);
    m_bookmarksTable = makeBookmarksTable(QStringLiteral("BOOKMARKS"));
    m_bookmarksController = std::make_unique<PLMBookmarksArrayController>();
    m_bookmarksController->setBookmarksTableView(m_bookmarksTable);
    m_bookmarksController->setAllowsMultipleSelection(true);
    m_bookmarksController->setCanOpenFolderSubdocuments(true);
    m_bookmarksController->setDoubleClickOpensQuickReferenceOnly(false);
    m_bookmarksController->setDelegate(m_bookmarksDelegate.get());
    // No item is shown yet, so the table is left without a list; setMainDocument does the same
    // again after connecting a project.
    m_bookmarksController->showNoList();
    m_customMetaDataController = std::make_unique<PLMCustomMetaDataViewController>();
    m_customMetaDataTable = m_customMetaDataController->view();
    m_customMetaDataTable->setObjectName(QStringLiteral("CUSTOMMETADATA"));
    // Stack positions follow MetaDataPages, so the order of that list decides the index of a page:
    // MESSAGE is 0, NOTES is 1 and COMMENTS is 6.
    for (const QString& page : MetaDataPages) {
        QWidget* view = page == QLatin1String("KEYWORDS") ? m_keywordsTable
            : page == QLatin1String("BOOKMARKS")          ? m_bookmarksTable
            : page == QLatin1String("CUSTOMMETADATA")     ? m_customMetaDataTable.data()
            : page == QLatin1String("NOTES")              ? m_notesPage->view()
            : page == QLatin1String("PICTURE")            ? static_cast<QWidget*>(m_picturePage->view())
            : page == QLatin1String("COMMENTS")           ? m_commentsPage->view()
                                                          : nullptr;
        // Only MESSAGE has no view of its own and ends up here. A QLabel does not accept focus by
        // default, so the policy is set to let keyboard focus rest on this page too.
        if (!view) {
            auto* label = new QLabel;
            label->setObjectName(page);
            label->setAlignment(Qt::AlignCenter);
            label->setFocusPolicy(Qt::StrongFocus);
            view = label;
        }
        m_metaDataTabView->addWidget(view);
    }
    metaLayout->addWidget(m_metaDataTabView);
    m_splitView->addWidget(m_metaDataView);
    // Hidden to begin with; setBinderDocument later decides through setMetaDataCollapsed whether
    // an item shows it.
    m_metaDataView->hide();
    pane->addWidget(m_splitView, 1);

    auto* footer = new QWidget;
    footer->setObjectName(QStringLiteral("footer"));
    footer->setFixedHeight(PLMQuickReferenceContentView::footerBandHeight);
    auto* footerLayout = new QHBoxLayout(footer);
    footerLayout->setContentsMargins(4, 0, 4, 0);
    m_footerTabView = new QStackedWidget;
    // Adds one empty widget per name so that the numeric indexes used by setBinderDocument are
    // valid from the start.
    for (const QString& page : FooterPages) {
        auto* placeholder = new QWidget;
        placeholder->setObjectName(page);
        m_footerTabView->addWidget(placeholder);
    }
    m_footerTabView->setFixedHeight(22);
    // Lozenge pop-ups: the label's colour behind its name. Each owns its menu; choosing an item assigns it.
    m_labelPopup = JXLozengeMenuButton::makeEntriesPopUp(
        nullptr, QStringLiteral("labelPopup"), [this](int index) { changeLabel(index); });
    m_statusPopup = JXLozengeMenuButton::makeEntriesPopUp(
        nullptr, QStringLiteral("statusPopup"), [this](int index) { changeStatus(index); });
    // Both pop-ups are capped so that long label or status names cannot take the whole footer; the
    // stacked footer page beside them has the stretch factor and receives the remaining width.
    m_labelPopup->setMaximumWidth(G::MaximumFooterPopupWidth);
    m_statusPopup->setMaximumWidth(G::MaximumFooterPopupWidth);
    footerLayout->setSpacing(2);
    footerLayout->addWidget(m_footerTabView, 1);
    footerLayout->addWidget(m_labelPopup);
    footerLayout->addWidget(m_statusPopup);
    pane->addWidget(footer);

    // The format bar goes to the top of the main pane, above the header; the header band moves down with it.
    m_formatBarController = std::make_unique<JXTextFormatBarController>();
    m_formatBarController->setFormatBarStyle(0);
    m_formatBarController->setUsesAutoLayout(true);
    m_formatBarController->setContentView(m_mainPane);
    // Unlike the subscriptions in the constructor, this one names its sender, so toggling the
    // format bar of another panel has no effect here. With a bar 30 high the main pane's top
    // offset becomes 30, and it returns to 0 when the bar is hidden.
    m_observers.push_back(platform::observe(JXTextFormatBarControllerDidToggleFormatBar, m_formatBarController.get(),
        [this](const platform::Notification&) {
            const bool shows = m_formatBarController->contentViewShowsTextFormatBar();
            QWidget* bar = m_formatBarController->view();
            m_mainPane->setTopOffset(shows && bar ? bar->height() : 0);
            // Under a format bar the bookmarks header takes the bar's look, else the header bar's.
            m_projectBookmarksHeader->setRegularHeaderBar(!shows);
        }));

    // Set after both panes of each split view have been added, so delegate callbacks do not run
    // while members such as m_metaDataView are still missing.
    m_splitView->setDelegate(this);
    m_bookmarksSplitView->setDelegate(this);
    window.setMinimumSize(minimumWindowSize());
    window.resize(G::MinimumWindowWidth, 480);
}

void PLMQuickReferencePanelController::windowDidLoad()
{
    // Finishes the setup that needs the widgets from buildWindow. The options of the content view
    // are set before it gets this controller as delegate.
    m_quickRef->setAllowsWrapToPage(true);
    m_quickRef->setAllowsLineNumbering(true);
    m_quickRef->setAllowsHistoryNavigation(true);
    m_quickRef->setDelegate(this);
    // The argument says whether the comments mode is offered. It is left out until a text item is
    // shown.
    rebuildMetaDataPopup(false);
    m_mainPane->setMetaDataPopup(m_metaDataPopup);
    setUpWindowEvents();
    // Showing "no item" puts the controls into their empty state: title, icon and pop-ups hidden
    // and the metadata pane collapsed.
    setBinderDocument(nullptr);
    // Starting values for the remembered state. Unless they change beforehand, the first ordinary
    // item opens with its metadata collapsed, since setBinderDocument restores this value.
    m_wasMetaDataCollapsed = true;
    m_textMetaDataMode = NoMetaData;
}

// --- Project

void PLMQuickReferencePanelController::setMainDocument(PLMProjectPort* document)
{
    // Fetched before the early return because the code below needs the loaded window: the
    // keywords, bookmarks and custom metadata controllers are created in buildWindow.
    QWidget* panel = window();
    // The first project stays attached. A null project or a second call is ignored, and
    // clearMainDocument has to run before another project can be set.
    if (!document || m_mainDocument)
        return;
    // Stored before the calls below, since the title and the item lookup read this member.
    // Changing a window flag makes Qt hide a visible window, so the panel has to be shown after
    // this step.
    m_mainDocument = document;
    // Floats over the project window as a tool window.
    panel->setWindowFlag(Qt::WindowStaysOnTopHint, m_floats);
    m_quickRef->setMainDocument_interfaceType(document, PLMTextEditorInterfaceType::QuickReference);
    m_textSettingsManager->setMainDocument(PLMBinderProjectPort::of(document));
    // Keywords and custom metadata share one set of project services, and the two bookmark
    // controllers share another.
    m_keywordsController->setMainDocument(&PLMProjectObjectsPort::of(document)->keywordsServices());
    m_customMetaDataController->setMainDocument(&PLMProjectObjectsPort::of(document)->keywordsServices());
    m_projectBookmarksController->setMainDocument(&PLMProjectObjectsPort::of(document)->bookmarksServices());
    m_bookmarksController->setMainDocument(&PLMProjectObjectsPort::of(document)->bookmarksServices());
    m_bookmarksController->showNoList();
    attachMetaDataPages();
    reloadProjectBookmarks();
    // The panel is not one of the project's window controllers: closing it never closes the project.
    synchronizeWindowTitleWithDocumentName();
}

void PLMQuickReferencePanelController::synchronizeWindowTitleWithDocumentName()
{
    // Without this check, asking for the window just to set its title could load it too early. The
    // empty argument is fine because windowTitleForDocumentDisplayName ignores its parameter.
    if (isWindowLoaded())
        window()->setWindowTitle(windowTitleForDocumentDisplayName({}));
}

void PLMQuickReferencePanelController::settleLayout()
{
    // Carries out pending layout work now instead of at the next event, so sizes read afterwards
    // are current. The outer layout goes first because it determines the space the main pane's
    // layout divides.
    if (QLayout* layout = window()->layout())
        layout->activate();
    m_mainPane->layout()->activate();
}

void PLMQuickReferencePanelController::clearMainDocument()
{
    // The synopsis or notes text is taken away while the pages and the project are still
    // connected; the pages and controllers are detached next, and m_mainDocument is cleared last.
    removeSynopsisOrNotesText();
    m_notesPage->setMainDocument(nullptr);
    m_picturePage->setMainDocument(nullptr);
    m_commentsPage->setMainDocument(nullptr);
    m_quickRef->clearMainDocument();
    m_textSettingsManager->setMainDocument(nullptr);
    m_keywordsController->setMainDocument(nullptr);
    m_customMetaDataController->setMainDocument(nullptr);
    m_projectBookmarksController->setMainDocument(nullptr);
    m_bookmarksController->setMainDocument(nullptr);
    // The item's ID is kept, yet from here on binderDocument() returns null, because it requires a
    // project. The reload below therefore sees no item.
    m_mainDocument = nullptr;
    if (isWindowLoaded())
        reloadItemLists();
}

PLMBinderDocumentPointer PLMQuickReferencePanelController::binderDocument() const
{
    // An empty ID stands for an empty panel or an external address. A result that is not null also
    // proves that m_mainDocument is set, which many callers rely on when they use the project
    // without testing it.
    if (!m_mainDocument || m_binderDocumentUUID.isEmpty())
        return nullptr;
    return PLMProjectItemsPort::of(m_mainDocument)->binderDocumentForUniqueID(m_binderDocumentUUID);
}

QString PLMQuickReferencePanelController::windowTitleForDocumentDisplayName(const QString&)
{
    // The title comes from the item, else from the title field, which holds the name of external
    // media, else it is "Empty".
    QString title;
    if (const PLMBinderDocumentPointer item = binderDocument())
        title = PLMMetadataProjectPort::of(m_mainDocument)->displayTitleForBinderDocument(*item);
    else if (m_titleField && !m_titleField->text().isEmpty())
        title = m_titleField->text();
    else
        title = platform::localized("Empty");
    // completeBaseName removes only the last suffix: a project file named Draft.v2.proj gives
    // "Draft.v2", and an item titled Scene then yields "Scene (Draft.v2)". Without a project the
    // parentheses stay empty.
    const QString project = m_mainDocument
        ? QFileInfo(PLMProjectPathPort::of(m_mainDocument)->projectPath()).completeBaseName()
        : QString();
    // Both values are passed in one arg call, so a title that itself contains "%2" is kept as
    // typed and not replaced by the project name.
    return QStringLiteral("%1 (%2)").arg(title, project);
}

void PLMQuickReferencePanelController::windowWillClose()
{
    // A panel with an item survives closing and only has its settings saved. An empty panel or one
    // with external media falls through and is given up.
    if (binderDocument()) {
        // Kept, hidden, for the Window menu; its next opening returns to this state.
        if (m_services)
            m_services->saveQuickReferenceSettingsForController(*this);
        return;
    }
    // The content view is emptied first, because destroying the panel may delete this object;
    // nothing may touch a member after that call.
    m_quickRef->setBinderDocument(nullptr);
    if (m_services)
        m_services->destroyQuickReferencePanelController(*this);
}

// --- Showing items

void PLMQuickReferencePanelController::setBinderDocument(const PLMBinderDocumentPointer& item)
{
    // Called for its side effect: the widgets used below have to exist even if the panel was never
    // opened.
    window();
    // Setting the shown item again is ignored, which keeps its undo history. A null item does not
    // return here, so setBinderDocument(nullptr) resets the panel even when it is already empty.
    if (item && item->uniqueID() == m_binderDocumentUUID)
        return;
    // Has to run before the ID changes, since it asks about the item being left. Root folders
    // force the pane closed and so are not recorded: going from a document with an open pane to a
    // root folder and on to another document opens the pane again.
    if (const PLMBinderDocumentPointer shown = binderDocument(); shown && !isRootFolder(shown))
        m_wasMetaDataCollapsed = m_isMetaDataCollapsed;
    m_binderDocumentUUID = item ? item->uniqueID() : QString();
    // The recorded actions belong to the item being left and must not be undone while another one
    // is shown.
    m_undoManager->removeAllActions();
    // Clears what setExternalURL_name left behind. That method calls this one first and fills in
    // these members afterwards.
    m_externalURL = QUrl();
    m_externalFilename.clear();
    m_isShowingExternalMedia = false;
    m_footerTabView->setCurrentIndex(0);
    // The content view gets the item before the footer page is chosen below, because that choice
    // reads its textMode().
    m_quickRef->setBinderDocument(item);

    m_headerIcon->setVisible(item != nullptr);
    m_titleField->setVisible(item != nullptr);
    m_titleField->setReadOnly(!item);
    // Root folders have no label, status or metadata controls here, so they hide the same widgets
    // as an empty panel, though their icon and title stay visible.
    const bool hidesPopups = !item || isRootFolder(item);
    for (QWidget* popup : {static_cast<QWidget*>(m_labelPopup), static_cast<QWidget*>(m_statusPopup),
             static_cast<QWidget*>(m_metaDataPopup), static_cast<QWidget*>(m_footerTabView)})
        popup->setHidden(hidesPopups);

    if (item) {
        // Text mode 1 selects the SCRIPT page at index 2, and other modes select TEXT at index 1.
        if (item->isTextType())
            m_footerTabView->setCurrentIndex(m_quickRef->textMode() == 1 ? 2 : 1);
        else if (item->type() == PLMBinderDocument::MediaType)
            m_footerTabView->setCurrentIndex(3);
        if (!isRootFolder(item)) {
            // Text items offer the comments mode and get back the mode last remembered for text.
            // The remembered mode is selected only if the rebuilt pop-up does not already show it.
            if (item->isTextType()) {
                rebuildMetaDataPopup(true);
                if (m_textMetaDataMode != currentMetaDataMode())
                    selectMetaDataTag(m_textMetaDataMode);
            } else if (hasMetaDataTag(CommentsMode)) {
                // The next text item returns to comments.
                const qint64 noted = currentMetaDataMode();
                // The current mode was read before this rebuild, which drops the comments entry.
                // Moving from a text item in comments mode to a picture selects the synopsis and
                // remembers CommentsMode; the next text item finds that the two differ and selects
                // comments again. The remembered value is written last, so it stands whatever the
                // selection before it did.
                rebuildMetaDataPopup(false);
                if (noted == CommentsMode) {
                    selectMetaDataTag(SynopsisMode);
                    m_textMetaDataMode = noted;
                }
            }
        }
    }
    // The refreshes from here on look the item up through binderDocument(), so they depend on the
    // ID having been replaced above.
    rebuildLabelAndStatusPopups();
    reloadItemLists();
    updateHeader();
    // Hidden pop-ups force the pane closed without changing m_wasMetaDataCollapsed, so the user's
    // choice is still there for the next ordinary item.
    setMetaDataCollapsed(hidesPopups ? true : m_wasMetaDataCollapsed);
    m_picturePage->setBinderDocument(item);
    m_commentsPage->setBinderDocument(item);
    // The text loaded so far belongs to the previous item, so no mode counts as loaded when the
    // synopsis or notes are reloaded.
    m_loadedNotesMode = NoMetaData;
    reloadSynopsisOrNotesText();
    synchronizeWindowTitleWithDocumentName();
}

void PLMQuickReferencePanelController::setExternalURL_name(const QUrl& url, const QString& name)
{
    // Empties the panel and resets the external state, so it has to come before the new address is
    // stored.
    setBinderDocument(nullptr);
    m_externalURL = url;
    // Another panel showing the same address is closed. This panel is passed along because it now
    // holds that address itself and must be left out of the search.
    if (m_services)
        m_services->destroyExistingQuickReferencePanelForExternalURL_ignoringQuickReferenceController(url, *this);
    // Addresses that do not load as a web page are opened at once. Web pages are opened at once
    // only if the preference is set; otherwise a button offers to load them, and its action reads
    // m_externalURL at the time of the click.
    if (!PLMQuickReferenceViewController::URLWillLoadAsWebPage(url)
        || platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMAutomaticallyLoadWebPageBookmarks")))
        m_quickRef->loadURL(url);
    else
        m_quickRef->showMessageViewButtonWithAction_title(
            [this] { m_quickRef->loadURL(m_externalURL); }, platform::localized("Load Web Page"));
    m_externalFilename = name;
    // From now on updateHeaderIcon returns early, so project notifications cannot replace the
    // bookmark icon set below. The icon has to be shown again because setting a null item hid it.
    m_isShowingExternalMedia = true;
    m_headerIcon->setImage(PLMBinderIcons::bookmarkIconForURL_addAliasOverlay(url, false));
    m_headerIcon->show();
    // Prefers the given name, then the path of a local file, then the address as text.
    const QString title = !name.isEmpty() ? name : url.isLocalFile() ? url.toLocalFile() : url.toString();
    m_titleField->setText(title);
    m_titleField->setReadOnly(true);
    m_titleField->setPlaceholderText(QString());
    m_titleField->setVisible(!title.isEmpty());
    // Comes after the field is filled, because without an item the window title is taken from the
    // field's text.
    synchronizeWindowTitleWithDocumentName();
}

void PLMQuickReferencePanelController::updateHeader()
{
    const PLMBinderDocumentPointer item = binderDocument();
    // Reached for an empty panel; external media fills in its own icon and title after this has
    // cleared them.
    if (!item || !m_mainDocument) {
        m_titleField->clear();
        m_titleField->setPlaceholderText(QString());
        m_headerIcon->setImage(platform::Image());
        return;
    }
    // An item without a title of its own shows its substitute title; the placeholder names the kind.
    m_titleField->setText(item->title().isEmpty()
            ? QString()
            : PLMMetadataProjectPort::of(m_mainDocument)->displayTitleForBinderDocument(*item));
    // For an untitled item the substitute title is only a placeholder and the text stays empty.
    // Were it put in as text, leaving the field would make renameFromTitleField store it as the
    // real title. For a titled item the placeholder appears once the user clears the field.
    m_titleField->setPlaceholderText(item->title().isEmpty()
            ? PLMMetadataProjectPort::of(m_mainDocument)->displayTitleForBinderDocument(*item)
            : platform::localized(item->isFolder() ? "Untitled Folder" : "Untitled Document"));
    updateHeaderIcon();
}

void PLMQuickReferencePanelController::updateHeaderIcon()
{
    // External media keeps the icon chosen in setExternalURL_name, and before the window is loaded
    // there is no icon widget to update.
    if (m_isShowingExternalMedia || !isWindowLoaded())
        return;
    const PLMBinderDocumentPointer item = binderDocument();
    m_headerIcon->setImage(
        item && m_mainDocument ? PLMItemIconsPort::of(m_mainDocument)->iconForBinderDocument(item) : platform::Image());
}

std::optional<std::unique_ptr<QMimeData>> PLMQuickReferencePanelController::pasteboardWriterForHeaderIcon(
    PLMHeaderIcon& icon)
{
    const PLMBinderDocumentPointer item = binderDocument();
    PLMBinderController* binder = m_mainDocument
        ? PLMBinderController::of(PLMProjectBinderPort::of(m_mainDocument)->binderController())
        : nullptr;
    // A refusal is returned as an optional that holds a null pointer, which is not the same value
    // as an empty optional. Collections, an empty panel and a project without a binder controller
    // are refused.
    if (!item || item->isRepresentedCollectionType() || !binder)
        return std::unique_ptr<QMimeData>();
    return std::unique_ptr<QMimeData>(
        binder->pasteboardItemForDraggedBinderItems_source_freeformInfo({item}, &icon, QVariantMap()));
}

void PLMQuickReferencePanelController::headerIcon_draggingSession_endedAtPoint_operation(
    PLMHeaderIcon& icon, QDrag&, QPoint, Qt::DropAction operation)
{
    // The drag was prepared by the binder controller with this icon as its source, so the same
    // controller is told how it ended, with the same source and the Qt action converted to the
    // platform's type.
    if (PLMBinderController* binder = m_mainDocument
            ? PLMBinderController::of(PLMProjectBinderPort::of(m_mainDocument)->binderController())
            : nullptr)
        binder->draggingSession_endedWithOperation_source(platform::DragOperation::fromQt(operation), &icon);
}

void PLMQuickReferencePanelController::rebuildLabelAndStatusPopups()
{
    platform::Menu* labelMenu = m_labelPopup->popUpMenu();
    platform::Menu* statusMenu = m_statusPopup->popUpMenu();
    // The selection is dropped before the menus are emptied, so neither pop-up still refers to an
    // item that has been removed.
    m_labelPopup->selectItem(nullptr);
    m_statusPopup->selectItem(nullptr);
    labelMenu->removeAllItems();
    statusMenu->removeAllItems();
    // With no item both menus stay empty. Past this point the project is known to be set, as
    // binderDocument() needs one.
    if (!binderDocument())
        return;
    // Entries are added in list order and none are skipped, so a menu index equals a list index.
    // selectLabelAndStatusOfItem relies on this when it uses the model's index to select an entry.
    const QVariantList& labels = PLMProjectMetadataModelsPort::of(m_mainDocument)->labelAndStatusModel().labelList();
    for (qsizetype index = 0; index < labels.size(); ++index) {
        const QVariantMap label = labels.at(index).toMap();
        const qint64 tag = label.value(PLMLabelTag).toLongLong();
        platform::MenuItem* item = labelMenu->addItem(label.value(PLMLabelName).toString());
        item->setTag(tag);
        // Entries with a negative tag get a name only, without a colour or a chip.
        if (tag >= 0) {
            // The colour draws the lozenge; the chip marks the entry in the open menu.
            if (label.contains(PLMLabelColor))
                item->setRepresentedObject(label.value(PLMLabelColor).value<QColor>());
            item->setImage(PLMProjectMetadataModelsPort::of(m_mainDocument)
                               ->labelAndStatusModel()
                               .iconForLabelAtIndex_inView(index, m_labelPopup));
        }
    }
    for (const QVariant& entry : PLMProjectMetadataModelsPort::of(m_mainDocument)->labelAndStatusModel().statusList()) {
        const QVariantMap status = entry.toMap();
        statusMenu->addItem(status.value(PLMStatusName).toString())->setTag(status.value(PLMStatusTag).toLongLong());
    }
    selectLabelAndStatusOfItem();
}

void PLMQuickReferencePanelController::selectLabelAndStatusOfItem()
{
    const PLMBinderDocumentPointer item = binderDocument();
    if (!item)
        return;
    // The item stores a tag, not a position, so the model translates it: if the label with tag 7
    // is third in the list, the entry at index 2 is selected.
    m_labelPopup->selectItemAtIndex(
        int(PLMProjectMetadataModelsPort::of(m_mainDocument)->labelAndStatusModel().labelIndexForTag(item->label())));
    m_statusPopup->selectItemAtIndex(
        int(PLMProjectMetadataModelsPort::of(m_mainDocument)->labelAndStatusModel().statusIndexForTag(item->status())));
    // The width a pop-up wants can change with the chosen name, so the footer layout is told to
    // ask for it again.
    m_labelPopup->updateGeometry();
    m_statusPopup->updateGeometry();
}

void PLMQuickReferencePanelController::changeLabel(int index)
{
    const PLMBinderDocumentPointer item = binderDocument();
    // Rejects choices made without an item and indexes outside the menu, since itemAtIndex is
    // dereferenced below.
    if (!item || index < 0 || index >= m_labelPopup->numberOfItems())
        return;
    // Writes the entry's tag, not its index, which keeps the assignment independent of the order
    // of labels. Nothing is selected here; labelAndStatusNeedUpdating does that when the change is
    // announced.
    PLMProjectMetadataModelsPort::of(m_mainDocument)
        ->labelAndStatusModel()
        .setLabels_forBinderDocumentsWithUniqueIDs(
            {m_labelPopup->popUpMenu()->itemAtIndex(index)->tag()}, {item->uniqueID()});
}

void PLMQuickReferencePanelController::changeStatus(int index)
{
    const PLMBinderDocumentPointer item = binderDocument();
    // Works like changeLabel: the index has to lie within the menu, and the tag of the entry is
    // what gets stored.
    if (!item || index < 0 || index >= m_statusPopup->numberOfItems())
        return;
    PLMProjectMetadataModelsPort::of(m_mainDocument)
        ->labelAndStatusModel()
        .setStatusItems_forBinderDocumentsWithUniqueIDs(
            {m_statusPopup->popUpMenu()->itemAtIndex(index)->tag()}, {item->uniqueID()});
}

void PLMQuickReferencePanelController::labelAndStatusNeedUpdating(const platform::Notification& notification)
{
    const PLMBinderDocumentPointer item = binderDocument();
    if (!item || notification.object != PLMProjectNotificationObject(m_mainDocument))
        return;
    // If the notification lists the changed items, the panel reacts only when its own is among
    // them, matched by unique ID. Without such a list the change is taken to concern the shown
    // item too.
    if (notification.userInfo.contains(PLMChangedBinderDocumentsKey)) {
        const PLMBinderDocumentList changed
            = notification.userInfo.value(PLMChangedBinderDocumentsKey).value<PLMBinderDocumentList>();
        if (std::none_of(changed.cbegin(), changed.cend(),
                [&item](const PLMBinderDocumentPointer& one) { return one && one->uniqueID() == item->uniqueID(); }))
            return;
    }
    selectLabelAndStatusOfItem();
    updateHeaderIcon();
}

void PLMQuickReferencePanelController::labelAndStatusSettingsDidChange(const platform::Notification& notification)
{
    if (!m_mainDocument || notification.object != PLMProjectNotificationObject(m_mainDocument) || !isWindowLoaded())
        return;
    // The lists themselves may have changed, so the menus are rebuilt instead of just reselected;
    // the rebuild ends by selecting the item's entries again.
    rebuildLabelAndStatusPopups();
    updateHeaderIcon();
}

void PLMQuickReferencePanelController::renameFromTitleField()
{
    const PLMBinderDocumentPointer item = binderDocument();
    // External media is excluded twice, by having no item and by the read-only field. The
    // comparison uses the item's own title, so leaving an untouched field writes nothing.
    if (!item || m_titleField->isReadOnly() || m_titleField->text() == item->title())
        return;
    PLMItemEditsPort::of(m_mainDocument)
        ->setTitleOfBinderDocumentWithUniqueID_newTitle(item->uniqueID(), m_titleField->text());
}

void PLMQuickReferencePanelController::binderDocumentsWillBeDeleted(const platform::Notification& notification)
{
    // Compares stored IDs and does not look the item up, so the check does not depend on the item
    // still being found in the project.
    if (!m_mainDocument || notification.object != PLMProjectNotificationObject(m_mainDocument)
        || m_binderDocumentUUID.isEmpty())
        return;
    for (const PLMBinderDocumentPointer& item :
        notification.userInfo.value(PLMBinderDocumentsToBeDeletedKey).value<PLMBinderDocumentList>()) {
        if (item && item->uniqueID() == m_binderDocumentUUID) {
            // A copy is taken so that the ID does not depend on this panel's member during the
            // service calls. The settings are forgotten first, because the second call may delete
            // the panel.
            const QString uuid = m_binderDocumentUUID;
            if (m_services) {
                m_services->forgetQuickReferenceSettingsForBinderDocumentUUID(uuid);
                m_services->destroyQuickReferencePanelController(*this); // may delete this panel
            }
            // Leaves at once, since this object may no longer exist and the loop condition would
            // read m_binderDocumentUUID again.
            return;
        }
    }
}

void PLMQuickReferencePanelController::binderDocumentWasRenamed(const platform::Notification& notification)
{
    if (!m_mainDocument || notification.object != PLMProjectNotificationObject(m_mainDocument))
        return;
    // Done before the test for an item, because the project's bookmarks are listed even when the
    // panel is empty. Which item was renamed is not checked, so a rename of another item in the
    // project also refreshes the lists and header.
    reloadProjectBookmarks(); // rows show the items' titles
    if (!binderDocument())
        return;
    reloadItemLists();
    updateHeader();
    synchronizeWindowTitleWithDocumentName();
}

PLMQuickReferenceContentView* PLMQuickReferencePanelController::mainPane() const
{
    // Assigned in buildWindow, like the widgets returned by the accessors below, so it is
    // meaningful only after the window has been loaded. Callers do not receive ownership.
    return m_mainPane;
}

JXTableView* PLMQuickReferencePanelController::projectBookmarksList() const
{
    return m_projectBookmarksList;
}

JXTableView* PLMQuickReferencePanelController::bookmarksTable() const
{
    return m_bookmarksTable;
}

JXTableView* PLMQuickReferencePanelController::keywordsTable() const
{
    return m_keywordsTable;
}

QWidget* PLMQuickReferencePanelController::customMetaDataTable() const
{
    // This view comes from m_customMetaDataController and is handed out as a plain QWidget, unlike
    // the other tables.
    return m_customMetaDataTable;
}

PLMAccessoryHeaderView* PLMQuickReferencePanelController::projectBookmarksHeader() const
{
    // Its look follows the format bar: the observer set in buildWindow switches it whenever the
    // bar is shown or hidden.
    return m_projectBookmarksHeader;
}
