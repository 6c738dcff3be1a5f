/*
 * Shows one binder item, snapshot, URL or message at a time, on one of three pages: a message
 * label, a text editor or a media viewer. setBinderDocument_withMediaSettings is the hub. It
 * stores the view state of the item being left, clears text, media and flags, then fills the page
 * that suits the new item's type. Snapshots, URLs and messages pass through it with a null item
 * first, to start from that cleared state. The shown item is held as a UUID and looked up in the
 * project when needed. Project notifications and history navigation lead back into the same hub.
 */
#include "app/itemviews/PLMQuickReferenceViewController.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binderview/PLMBinderController.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/ports/PLMProjectSnapshotsPort.h"
#include "app/preferences/PLMPreferences.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "app/script/PLMScreenplayFormatting.h"
#include "app/texteditor/PLMMediaController.h"
#include "app/texteditor/PLMMediaViews.h"
#include "app/textview/PLMTextView.h"
#include "framework/conversion/JXAttributedStringTextComparison.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/TabView.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

using platform::Range;

namespace quickref {

// Identifiers under which makeView adds the three pages to the tab view. selectPage and
// selectedPage compare against the same constants.
const QString messagePage = QStringLiteral("MESSAGE");
const QString textPage = QStringLiteral("TEXT");
const QString mediaPage = QStringLiteral("MEDIA");
const QString snapshotBackgroundKey = QStringLiteral("PLMSnapshotBackgroundColor");

} // namespace quickref

using namespace quickref;

PLMQuickReferenceViewControllerDelegate::~PLMQuickReferenceViewControllerDelegate() = default;

PLMQuickReferenceViewController::PLMQuickReferenceViewController()
    : m_textEditor(std::make_unique<PLMTextEditorController>())
    , m_mediaController(std::make_unique<PLMMediaController>())
    , m_snapshotComparer(defaultSnapshotComparer())
    , m_noSelectionMessage(platform::localized(QStringLiteral("No Selection")))
{
    // The script commands go to the text editor's own screenplay helper unless the owner gives another.
    m_screenplayFormatting = m_textEditor->screenplayFormatting();
    // Observation starts before a project is set. Until then isOwnProject turns the project
    // notifications away, because m_mainDocument is null.
    observeNotifications();
    registerCommands();
}

// The observers go first, so that no notification handler runs while the text is being taken down.
// The text delegate is reset if it is still this object, and removeMainText then detaches the
// storage from the editor's layout manager.
PLMQuickReferenceViewController::~PLMQuickReferenceViewController()
{
    m_observers.clear();
    if (m_textEditor->textDelegate() == this)
        m_textEditor->setTextDelegate(nullptr);
    removeMainText();
}

namespace plmquickreferencecomparison {

// One comparer shared by all controllers, constructed on the first call. The result is a reference
// so that setProjectSnapshotComparer can assign through it.
PLMProjectSnapshotComparer& projectComparer()
{
    static PLMProjectSnapshotComparer comparer;
    return comparer;
}

} // namespace plmquickreferencecomparison

void PLMQuickReferenceViewController::setProjectSnapshotComparer(PLMProjectSnapshotComparer comparer)
{
    plmquickreferencecomparison::projectComparer() = std::move(comparer);
}

// The returned function looks up the shared comparer when it runs, not when it is made. A comparer
// set later therefore also serves controllers that already exist. With none set, the text is
// compared by paragraphs, clauses and words, using the preference colours.
PLMSnapshotComparer PLMQuickReferenceViewController::defaultSnapshotComparer()
{
    return [](PLMProjectPort* document, const platform::AttributedString& current,
               const platform::AttributedString& snapshot) -> std::optional<platform::AttributedString> {
        // The project comparer is given a path rather than the document, and an empty string when
        // there is no document.
        if (const PLMProjectSnapshotComparer& project = plmquickreferencecomparison::projectComparer(); project)
            return project(document ? PLMProjectPathPort::of(document)->projectPath() : QString(), current, snapshot);
        const auto marked
            = JXAttributedStringDiffExtensions::attributedStringShowingDifferencesFrom_type_diffAttributes_error(
                current, snapshot, JXDiffTypeParagraphs | JXDiffTypeClauses | JXDiffTypeWords,
                PLMPreferences::defaultSnapshotComparisonTextColors());
        // No result means that no comparison could be made; loadSnapshotInfo then shows the
        // snapshot's plain text.
        if (!marked)
            return std::nullopt;
        return platform::AttributedString(*marked);
    };
}

// A newly given helper is told the editor's current text mode at once, so that it agrees with the
// text already shown. Null is accepted and leaves no helper set.
void PLMQuickReferenceViewController::setScreenplayFormatting(PLMScreenplayFormatting* formatting)
{
    m_screenplayFormatting = formatting;
    if (formatting)
        formatting->setTextMode(m_textEditor->textMode());
}

// Builds the widget tree that view() hands out. The message label, tab view and footer controls do
// not exist before this has run, which is why methods that need them call view() first or test the
// pointer for null.
std::unique_ptr<QWidget> PLMQuickReferenceViewController::makeView()
{
    auto view = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(view.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabView = new platform::TabView(view.get());
    m_messagePage = new QWidget;
    auto* messageLayout = new QVBoxLayout(m_messagePage);
    m_messageLabel = new QLabel(m_messagePage);
    m_messageLabel->setAlignment(Qt::AlignCenter);
    m_messageLabel->setWordWrap(true);
    messageLayout->addWidget(m_messageLabel);
    m_tabView->addTabViewItem(messagePage, m_messagePage);
    m_tabView->addTabViewItem(textPage, m_textEditor->textScrollView());
    m_tabView->addTabViewItem(mediaPage, m_mediaController->tabView());
    layout->addWidget(m_tabView, 1);

    auto* footer = new QWidget(view.get());
    auto* footerLayout = new QHBoxLayout(footer);
    footerLayout->setContentsMargins(4, 0, 4, 0);
    if (QWidget* statistics = m_textEditor->statisticsTextField())
        footerLayout->addWidget(statistics, 1);
    // The media viewer's own footer controls (PDF pages, web link, file kind) share the footer.
    if (QWidget* mediaFooter = m_mediaController->footerTabView()) {
        // Hidden until selectPage shows it together with the media page.
        mediaFooter->setVisible(false);
        footerLayout->addWidget(mediaFooter, 1);
    }
    m_scriptElementsPopup = new QComboBox(footer);
    m_scriptElementsPopup->setVisible(false);
    footerLayout->addWidget(m_scriptElementsPopup);
    m_backtrackButton = new QToolButton(footer);
    m_backtrackButton->setCheckable(true);
    m_backtrackButton->setText(platform::localized(QStringLiteral("Backtrack")));
    footerLayout->addWidget(m_backtrackButton);
    // The media viewer drives the button, while this class decides in selectPage when it can be
    // seen.
    m_mediaController->setBacktrackButton(m_backtrackButton);
    layout->addWidget(footer);
    return view;
}

// The editor and the media viewer are connected when a project arrives and none was set before.
// clearMainDocument sets the pointer back to null, so a later call connects them again.
void PLMQuickReferenceViewController::setMainDocument_interfaceType(
    PLMProjectPort* document, PLMTextEditorInterfaceType type)
{
    // The view has to exist before the child controllers are configured and before a page is
    // selected below.
    view();
    if (document && !m_mainDocument) {
        m_interfaceType = type;
        m_textEditor->setMainDocument_interfaceType(document, type);
        m_textEditor->setTextDelegate(this);
        m_mediaController->setMainDocument_isQuickReferencePanel(
            PLMBinderProjectPort::of(document), type == PLMTextEditorInterfaceType::QuickReference);
    }
    m_mainDocument = document;
    // With nothing on display yet, showing a null item brings up the "no selection" message. A
    // snapshot or external media already on display is left alone, although the UUID is empty in
    // those cases too.
    if (document && m_binderDocumentUUID.isEmpty() && !m_isDisplayingSnapshot && !m_isDisplayingExternalMedia)
        setBinderDocument(nullptr);
}

// Undoes setMainDocument_interfaceType. The text delegate goes first, so that the selection change
// made by removeMainText is not reported to this object. The text is detached while the editor
// still has its project, and m_mainDocument is reset last.
void PLMQuickReferenceViewController::clearMainDocument()
{
    auto clear = [this] {
        m_textEditor->setTextDelegate(nullptr);
        removeMainText();
        m_textEditor->setMainDocument_interfaceType(nullptr, PLMTextEditorInterfaceType::Editor);
        m_mediaController->clearMedia();
        m_mediaController->setMainDocument_isQuickReferencePanel(nullptr, false);
        m_mainDocument = nullptr;
    };
    JXObjectAdditions::jxPerformBlockOnMainThread(clear);
}

// A placement set explicitly wins. Otherwise it follows from the interface type: BookmarkPreview
// gives Inspector, for example, while Editor has no case of its own and ends up as ProjectWindow.
PLMQuickReferencePlacement PLMQuickReferenceViewController::placement() const
{
    if (m_placement)
        return *m_placement;
    switch (m_interfaceType) {
    case PLMTextEditorInterfaceType::QuickReference:
        return PLMQuickReferencePlacement::Panel;
    case PLMTextEditorInterfaceType::BookmarkPreview:
        return PLMQuickReferencePlacement::Inspector;
    case PLMTextEditorInterfaceType::CompositionBookmarkPreview:
        return PLMQuickReferencePlacement::CompositionInspector;
    default:
        return PLMQuickReferencePlacement::ProjectWindow;
    }
}

platform::TabView* PLMQuickReferenceViewController::mainTabView() const
{
    return m_tabView;
}

PLMTextView* PLMQuickReferenceViewController::textView() const
{
    return m_textEditor->textView();
}

ZRTTextView* PLMQuickReferenceViewController::firstTextView() const
{
    return m_textEditor->firstTextView();
}

// Empty until the view has been built, as the label is created in makeView.
QString PLMQuickReferenceViewController::messageText() const
{
    return m_messageLabel ? m_messageLabel->text() : QString();
}

// Withdrawing the permission also switches off multiple pages if they are on now. Granting it does
// not switch them on. setAllowsLineNumbering treats the ruler the same way.
void PLMQuickReferenceViewController::setAllowsWrapToPage(bool allows)
{
    m_allowsWrapToPage = allows;
    if (!allows && m_textEditor->hasMultiplePages())
        m_textEditor->setHasMultiplePages(false);
}

void PLMQuickReferenceViewController::setAllowsLineNumbering(bool allows)
{
    m_allowsLineNumbering = allows;
    if (!allows && m_textEditor->showsLineNumberingRuler())
        m_textEditor->setShowsLineNumberingRuler(false);
}

void PLMQuickReferenceViewController::setUsesMinimalTextContainerInset(bool uses)
{
    m_textEditor->setUsesMinimalTextContainInset(uses);
}

bool PLMQuickReferenceViewController::usesMinimalTextContainerInset() const
{
    return m_textEditor->usesMinimalTextContainInset();
}

// A null message is stored for later but leaves the label as it is. Any other message reaches the
// label straight away if no item's UUID is set.
void PLMQuickReferenceViewController::setNoSelectionMessage(const QString& message)
{
    m_noSelectionMessage = message;
    if (!message.isNull() && m_binderDocumentUUID.isEmpty())
        setMessageText(message);
}

// Resolves the stored UUID afresh on each call instead of keeping a pointer to the item. Callers
// must expect null: there may be no project, no item or no binder controller, or the lookup may
// find nothing.
PLMBinderDocumentPointer PLMQuickReferenceViewController::binderDocument() const
{
    if (!m_mainDocument || m_binderDocumentUUID.isEmpty()
        || !PLMProjectBinderPort::of(m_mainDocument)->binderController())
        return nullptr;
    return PLMProjectBinderPort::of(m_mainDocument)
        ->binderController()
        ->binderDocumentForUniqueID(m_binderDocumentUUID);
}

void PLMQuickReferenceViewController::setMessageText(const QString& text)
{
    view();
    m_messageLabel->setText(text);
}

// Switches the page and adjusts the footer to match. Media has to be loaded before this is called
// for the media page, because the backtrack button depends on the document type the media viewer
// reports at that moment.
void PLMQuickReferenceViewController::selectPage(const QString& page)
{
    view();
    m_tabView->selectTabViewItemWithIdentifier(page);
    // The footer shows what belongs to the page: the text's statistics, the media's controls, the
    // backtrack switch of audio and video.
    if (QWidget* statistics = m_textEditor->statisticsTextField())
        statistics->setVisible(page == textPage);
    if (QWidget* mediaFooter = m_mediaController->footerTabView())
        mediaFooter->setVisible(page == mediaPage);
    if (m_backtrackButton)
        m_backtrackButton->setVisible(
            page == mediaPage && m_mediaController->documentType() == PLMMediaController::MediaType);
}

// For the media page this gives the media viewer's own tab identifier, so callers never receive
// mediaPage itself. Before the view is built the result is an empty string.
QString PLMQuickReferenceViewController::selectedPage() const
{
    if (!m_tabView)
        return {};
    const QString page = m_tabView->selectedIdentifier();
    return page == mediaPage ? m_mediaController->selectedTab() : page;
}

// Replaces whatever is shown by the given item, or by the "no selection" message for null. The
// order matters: state is saved while the old UUID still resolves, highlights are cleared while
// the old text is still attached, and the new content is loaded after all flags are reset.
void PLMQuickReferenceViewController::setBinderDocument_withMediaSettings(
    const PLMBinderDocumentPointer& item, const QVariantMap& settings)
{
    view();
    // Showing the same item again does nothing, so its selection and scroll position stay. To
    // force a reload, show null first, as binderDocumentWasConverted does. A null item never
    // returns here, because the callers rely on it to clear everything.
    if (item && item->uniqueID() == m_binderDocumentUUID)
        return;
    // Must run before the UUID changes, since the saving method finds its item through
    // binderDocument(), and before clearMedia, since it reads the settings from the media viewer.
    if (!m_binderDocumentUUID.isEmpty())
        saveViewStateForCurrentBinderDocument();
    m_binderDocumentUUID = item ? item->uniqueID() : QString();
    m_showsEntryMessage = false;

    clearTemporaryHighlightRanges();
    m_mediaController->clearMedia();
    // Works on the storage attached to the layout manager, so it takes away a snapshot's text as
    // well as an item's.
    removeMainText();
    m_textEditor->setShowingComparedSnapshot(false);
    m_isDisplayingSnapshot = false;
    m_isDisplayingExternalMedia = false;
    m_textEditor->setTextBackgroundPreferencesKey(QString());

    QString page = messagePage;
    bool pageChosenByMedia = false;
    if (!item) {
        setMessageText(m_noSelectionMessage);
        m_inNavigation = false;
    } else {
        // During back and forward navigation the item is already in the history, so it is not
        // added a second time. The entry is made before the type is examined, so items that show
        // just a message are recorded too.
        if (!m_inNavigation)
            m_history.addEntry(m_binderDocumentUUID);
        // Settings passed in replace the item's stored ones as a whole; the two maps are not
        // merged. The title is then added to whichever map was chosen.
        QVariantMap options = !settings.isEmpty() ? settings : item->mediaSettings();
        if (!item->title().isEmpty())
            options.insert(QStringLiteral("LinkedFileTitle"), item->displayTitleForMainDocument(m_mainDocument));
        using Type = PLMBinderDocument::Type;
        switch (item->type()) {
        case Type::FolderType:
        case Type::TextType:
        case Type::LegacySavedSearchType:
            page = textPage;
            reloadMainText();
            m_textEditor->setTextMode(item->textMode());
            break;
        case Type::DraftFolderType:
        case Type::ResearchFolderType:
        case Type::TrashFolderType: {
            const QString name = !m_mainDocument           ? item->title()
                : item->type() == Type::DraftFolderType    ? PLMItemFilesPort::of(m_mainDocument)->draftFolderName()
                : item->type() == Type::ResearchFolderType ? PLMItemFilesPort::of(m_mainDocument)->researchFolderName()
                                                           : PLMItemFilesPort::of(m_mainDocument)->trashFolderName();
            // showMessage re-enters this method with null, which empties the UUID, ends the
            // navigation flag and selects the message page. The delegate is thus called twice:
            // first with null, then with the folder by finishShowing.
            showMessage(platform::localized(QStringLiteral("%1 Folder")).arg(name));
            // Set after showMessage, because the nested call resets it. It records that a history
            // entry is on display although the UUID is empty, which the back navigation needs to
            // know.
            m_showsEntryMessage = true;
            return finishShowing(item);
        }
        case Type::EditorRepresentationType:
            showMessage(platform::localized(QStringLiteral("Collection")));
            m_showsEntryMessage = true;
            return finishShowing(item);
        case Type::PDFType:
        case Type::ImageType:
        case Type::MediaType:
        case Type::WebArchiveType:
        case Type::OtherType: {
            // A PDF or web archive whose content may not be read from outside the project is
            // replaced by a message naming the link's target. The test comes before the path is
            // fetched, so the media viewer never gets such a file. Without a project there is
            // nobody to ask and the path below stays empty.
            if ((item->type() == Type::PDFType || item->type() == Type::WebArchiveType) && m_mainDocument
                && !PLMItemFilesPort::of(m_mainDocument)->mayReadOutsideContentOfBinderDocument(item)) {
                showMessage(
                    platform::localized(
                        QStringLiteral("This item's file is a link to \"%1\", outside the project, and is not shown."))
                        .arg(PLMItemFilesPort::of(m_mainDocument)->outsideTargetOfContentOfBinderDocument(item)));
                m_showsEntryMessage = true;
                return finishShowing(item);
            }
            if (item->type() == Type::PDFType && m_mainDocument) {
                // Markup is written into the file on save: never into an outside file the item links to.
                if (!item->mediaFileIsAlias())
                    options.insert(QStringLiteral("AllowPDFMarkUp"), true);
                // Annotations not yet written would be lost when the file is read again.
                if (PLMProjectSavingPort::of(m_mainDocument)->unsavedPDFDocuments().contains(item->uniqueID()))
                    PLMBinderProjectPort::of(m_mainDocument)->saveDocument();
            }
            const QString path
                = m_mainDocument ? PLMItemFilesPort::of(m_mainDocument)->filePathForBinderDocument(item) : QString();
            m_inNavigation = false;
            // The media page is selected here, once the viewer has accepted the file. If the
            // viewer declines, page still holds messagePage and that is selected after the switch.
            if (m_mediaController->showMediaFileAtPath_type_options(path, item->type(), options)) {
                pageChosenByMedia = true;
                selectPage(mediaPage);
            }
            break;
        }
        default:
            break;
        }
        m_inNavigation = false;
    }
    if (!pageChosenByMedia)
        selectPage(page);
    finishShowing(item);
}

// Common end of all paths that change the shown item. The delegate receives a null item when
// nothing, a snapshot, a URL or a plain message is about to be shown.
void PLMQuickReferenceViewController::finishShowing(const PLMBinderDocumentPointer& item)
{
    m_textEditor->sizeTextViewToFitCurrentScale();
    if (m_delegate)
        m_delegate->quickReferenceViewController_didOpenBinderDocument(*this, item);
}

// Asks the delegate before opening, and without a delegate the item opens. setBinderDocument
// itself does not ask, so internal changes such as clearing on deletion cannot be refused.
void PLMQuickReferenceViewController::setBinderDocumentWithPermissionOfDelegate(const PLMBinderDocumentPointer& item)
{
    if (m_delegate && !m_delegate->quickReferenceViewController_shouldOpenBinderDocument(*this, item))
        return;
    setBinderDocument(item);
}

void PLMQuickReferenceViewController::showMessage(const QString& text)
{
    // Clearing comes first, since it writes the "no selection" text into the label and would
    // overwrite the new message.
    setBinderDocument(nullptr);
    setMessageText(text);
}

void PLMQuickReferenceViewController::showMessageViewButtonWithAction_title(
    std::function<void()> action, const QString& title)
{
    // Clearing also empties the media viewer and selects the message page, so the button and the
    // media page have to follow it.
    setBinderDocument(nullptr);
    m_mediaController->showMessageViewButtonWithAction_target_title(std::move(action), title);
    selectPage(mediaPage);
}

// The prefix test accepts both http and https. Local files, invalid URLs and schemes such as
// mailto give false.
bool PLMQuickReferenceViewController::URLWillLoadAsWebPage(const QUrl& url)
{
    return url.isValid() && !url.isLocalFile() && url.toString().toLower().startsWith(QStringLiteral("http"));
}

// An empty URL gives a message and returns early. A local file goes to the media viewer, an http
// or https address is loaded as a web page, and any other scheme is answered with the text
// "External Link" without being opened.
void PLMQuickReferenceViewController::loadURL(const QUrl& url)
{
    if (url.isEmpty()) {
        showMessage(platform::localized(QStringLiteral("Unresolved Link")));
        return;
    }
    setBinderDocument(nullptr);
    if (url.isLocalFile()) {
        // Switched on for this one load and off again straight after, whether or not the file
        // could be shown, so that project items loaded later are not affected.
        m_mediaController->setLoadsTextWithQuickLook(true);
        const bool shown = m_mediaController->showMediaFileAtPath_type_options(
            url.toLocalFile(), PLMMediaController::NotFoundType, {{QStringLiteral("ImageScalesProportionally"), true}});
        m_mediaController->setLoadsTextWithQuickLook(false);
        if (shown)
            selectPage(mediaPage);
    } else if (url.toString().toLower().startsWith(QStringLiteral("http"))) {
        m_mediaController->loadWebURL(url);
        selectPage(mediaPage);
    } else {
        showMessage(platform::localized(QStringLiteral("External Link")));
    }
    // Set at the end because setBinderDocument(nullptr), also when reached through showMessage,
    // resets it. It keeps setMainDocument_interfaceType from replacing the content with the "no
    // selection" message.
    m_isDisplayingExternalMedia = true;
}

namespace quickref {

// Accepts styled text or a plain string. Any other kind of value, including an invalid one, counts
// as "text not read yet" and makes the caller turn to the project.
std::optional<platform::AttributedString> snapshotText(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<platform::AttributedString>())
        return value.value<platform::AttributedString>();
    if (value.typeId() == QMetaType::QString)
        return platform::AttributedString(value.toString());
    return std::nullopt;
}

// Finds the snapshot by its date and reads its text through the project. If a matching snapshot
// yields no storage, the search goes on, so the first match with readable text wins.
std::optional<platform::AttributedString> projectSnapshotText(
    PLMProjectPort& document, const PLMBinderDocumentPointer& item, const QDateTime& date)
{
    if (!date.isValid())
        return std::nullopt;
    PLMSnapshotList snapshots
        = PLMProjectSnapshotsPort::of(document).snapshotsForBinderDocument_loadTextLazily(item, true);
    for (PLMSnapshot& snapshot : snapshots) {
        // Compared in whole seconds, so fractions do not matter: 10:15:30.200 and 10:15:30.900
        // count as the same snapshot.
        if (snapshot.date.toSecsSinceEpoch() != date.toSecsSinceEpoch())
            continue;
        if (const std::shared_ptr<JXTextStorage> storage
            = PLMProjectSnapshotsPort::of(document).textStorageForSnapshot_ofBinderDocument(&snapshot, item))
            return platform::AttributedString(*storage);
    }
    return std::nullopt;
}

} // namespace quickref

// Shows a snapshot, optionally marked with its differences from the item's current text. The text
// is obtained before anything on screen is touched, so a false result leaves the present content
// in place.
bool PLMQuickReferenceViewController::loadSnapshotInfo(const QVariantMap& description)
{
    const QVariant record = description.value(QStringLiteral("SnapshotInfo"));
    if (!record.isValid() || record.isNull())
        return false;
    // The item may stay null. A record that carries its own text can still be shown then, but it
    // cannot be compared.
    PLMBinderDocumentPointer item;
    if (m_mainDocument && PLMProjectBinderPort::of(m_mainDocument)->binderController())
        item = PLMProjectBinderPort::of(m_mainDocument)
                   ->binderController()
                   ->binderDocumentForUniqueID(description.value(QStringLiteral("SnapshotBinderUUID")).toString());
    // The record carries its text once it has been read from the snapshot's file; otherwise the project
    // reads the item's snapshot of the record's date.
    std::optional<platform::AttributedString> text = snapshotText(record.toMap().value(QStringLiteral("Text")));
    if (!text && item && m_mainDocument)
        text = projectSnapshotText(*m_mainDocument, item, record.toMap().value(QStringLiteral("Date")).toDateTime());
    if (!text)
        return false;
    platform::AttributedString shown = *text;
    bool compared = false;
    // A comparison needs the item, a project, a comparer and the item's current text. If one is
    // missing or the comparer gives nothing, the plain snapshot is shown and compared stays false.
    if (description.value(QStringLiteral("UseAltText")).toBool() && item && m_mainDocument && m_snapshotComparer) {
        if (const std::shared_ptr<JXTextStorage> current
            = PLMItemTextStoragesPort::of(m_mainDocument)->mainTextStorageForBinderDocument(item)) {
            if (auto marked = m_snapshotComparer(m_mainDocument, *current, *text)) {
                shown = *marked;
                compared = true;
            }
        }
    }
    // Has to precede the steps below: it detaches the previous text, makes the text view read-only
    // and unselectable, and resets the comparison flag and background key that are set next.
    setBinderDocument(nullptr);
    m_textEditor->setShowingComparedSnapshot(compared);
    if (!m_snapshotTextStorage)
        m_snapshotTextStorage = std::make_shared<JXTextStorage>();
    // One storage is reused for successive snapshots. The clearing above has detached it from the
    // layout manager, so its whole content can be exchanged before it is attached again.
    m_snapshotTextStorage->replaceCharacters(Range(0, m_snapshotTextStorage->length()), shown);
    m_snapshotTextStorage->addLayoutManager(m_textEditor->sharedLayoutManager());
    m_textEditor->setTextBackgroundPreferencesKey(snapshotBackgroundKey);
    m_textEditor->setTextMode(description.value(QStringLiteral("SnapshotTextMode")).toULongLong());
    if (PLMTextView* text = textView()) {
        // A snapshot can be selected and copied but not edited, unlike the text attached by
        // reloadMainText.
        text->setEditable(false);
        text->setSelectable(true);
    }
    selectPage(textPage);
    m_textEditor->updateStatisticsTextField();
    m_isDisplayingSnapshot = true;
    return true;
}

bool PLMQuickReferenceViewController::isDisplayingComparedSnapshot() const
{
    return m_isDisplayingSnapshot && m_textEditor->isShowingComparedSnapshot();
}

// Asks the layout manager instead of using m_mainTextStorage, so that highlights work on a
// snapshot's text as well.
platform::TextStorage* PLMQuickReferenceViewController::shownTextStorage() const
{
    return m_textEditor->layoutManager() ? m_textEditor->layoutManager()->textStorage() : nullptr;
}

bool PLMQuickReferenceViewController::isTextDocumentVisible() const
{
    const PLMBinderDocumentPointer item = binderDocument();
    return item && item->isTextType();
}

// A snapshot has no binder item behind it, so its flag is tested before the item's type. When
// neither a snapshot nor a text item is shown, the media viewer's view is returned, even while the
// message page is selected.
QWidget* PLMQuickReferenceViewController::currentView() const
{
    if (m_isDisplayingSnapshot || (!m_isDisplayingExternalMedia && isTextDocumentVisible()))
        return textView();
    return m_mediaController->currentView();
}

QUrl PLMQuickReferenceViewController::currentMediaURL() const
{
    return m_mediaController->mediaURL();
}

// Detaches whichever storage the layout manager holds and locks the text view. It can be called
// when no text is attached. The snapshot storage object is kept for reuse, while the hold on the
// item's storage is given up.
void PLMQuickReferenceViewController::removeMainText()
{
    JXLayoutManager* layout = m_textEditor->layoutManager();
    if (layout && layout->textStorage()) {
        // The selection is moved to the start while the text is still attached, so that no range
        // is left pointing past the end of an empty view.
        if (PLMTextView* text = textView())
            text->setSelectedRange(Range(0, 0));
        layout->textStorage()->removeLayoutManager(layout);
        m_textUndoManager = nullptr;
    }
    // Released after the detaching above, so the layout manager does not refer to a storage that
    // may be destroyed here.
    m_mainTextStorage.reset();
    if (PLMTextView* text = textView()) {
        text->setEditable(false);
        text->setSelectable(false);
    }
}

// Attaches the current item's storage and restores its selection. It relies on
// m_binderDocumentUUID being set already and on removeMainText having detached the former storage;
// it does not detach anything itself.
void PLMQuickReferenceViewController::reloadMainText()
{
    const PLMBinderDocumentPointer item = binderDocument();
    if (!item || !m_mainDocument)
        return;
    m_mainTextStorage = PLMItemTextStoragesPort::of(m_mainDocument)->mainTextStorageForBinderDocument(item);
    m_textUndoManager = PLMItemEditsPort::of(m_mainDocument)->undoManagerForBinderDocument(item);
    if (!m_mainTextStorage)
        return;
    m_mainTextStorage->addLayoutManager(m_textEditor->sharedLayoutManager());
    PLMTextView* text = textView();
    if (text) {
        text->setEditable(true);
        text->setSelectable(true);
        // An empty text has no characters to take formatting from, so the attributes for the first
        // typed character come from the project.
        if (m_mainTextStorage->length() == 0)
            text->setTypingAttributes(
                PLMItemTextQueriesPort::of(m_mainDocument)->typingAttributesForBinderDocument(item));
        const QList<Range>& ranges = item->selectedRanges();
        // Saved ranges can be out of date if the text has become shorter. With a last range ending
        // at 110 and a text of 100 characters, none of them is restored. Testing the last one is
        // enough as long as the list is in ascending order.
        if (!ranges.isEmpty() && ranges.last().max() <= m_mainTextStorage->length()) {
            text->setSelectedRanges(ranges, platform::SelectionAffinity::Downstream, false);
            text->scrollRangeToVisible(ranges.first());
        }
    }
    m_textEditor->updateStatisticsTextField();
    m_textEditor->updateLineNumberingRulerIfNecessary();
}

// Writes the selection or the media settings back to the item that is still current. The result is
// true when the item was given new state, and false when there is no item or nothing to store.
bool PLMQuickReferenceViewController::saveViewStateForCurrentBinderDocument()
{
    const PLMBinderDocumentPointer item = binderDocument();
    if (!item)
        return false;
    if (!item->isTextType()) {
        QVariantMap settings = item->mediaSettings();
        if (!m_mediaController->updateMediaSettings_withCurrentViewSettingsForType(settings, item->type()))
            return false;
        item->setMediaSettings(settings);
        return true;
    }
    PLMTextView* text = textView();
    // Guards against storing the selection of another text, such as a snapshot's, in this item.
    if (!text || !m_mainTextStorage || text->textStorage() != m_mainTextStorage.get())
        return false;
    const QList<Range> ranges = text->selectedRanges();
    // An unchanged selection is not written, so merely looking at an item leaves it untouched.
    if (ranges == item->selectedRanges())
        return false;
    item->setSelectedRanges(ranges);
    return true;
}

// Colours are put on the layout manager as temporary attributes, so the text's own attributes stay
// as they are. A range reaching past the end is skipped whole, not shortened: in a text of 50
// characters, one ending at 60 gets no colour.
void PLMQuickReferenceViewController::addTemporaryHighlightRanges_color(const QList<Range>& ranges, const QColor& color)
{
    JXLayoutManager* layout = m_textEditor->layoutManager();
    platform::TextStorage* storage = shownTextStorage();
    if (!layout || !storage)
        return;
    for (const Range& range : ranges) {
        if (range.max() <= storage->length())
            layout->addTemporaryAttribute(platform::BackgroundColorAttributeName, color, range);
    }
}

// Removes the temporary background colour from the entire text, whichever call added it. It must
// run while that text is still attached.
void PLMQuickReferenceViewController::clearTemporaryHighlightRanges()
{
    JXLayoutManager* layout = m_textEditor->layoutManager();
    if (platform::TextStorage* storage = shownTextStorage(); layout && storage)
        layout->removeTemporaryAttribute(platform::BackgroundColorAttributeName, Range(0, storage->length()));
}

// --- History

bool PLMQuickReferenceViewController::canNavigateBack() const
{
    // The history is told whether its current entry is on display. A folder or collection message
    // counts as such, although the UUID is empty then.
    return m_history.canGoBack(!m_binderDocumentUUID.isEmpty() || m_showsEntryMessage);
}

void PLMQuickReferenceViewController::navigateBack()
{
    if (!canNavigateBack()) {
        platform::beep();
        return;
    }
    navigateTo(m_history.goBack(!m_binderDocumentUUID.isEmpty() || m_showsEntryMessage));
}

void PLMQuickReferenceViewController::navigateForward()
{
    if (!canNavigateForward()) {
        platform::beep();
        return;
    }
    navigateTo(m_history.goForward());
}

// Shows an item from the history without recording it again. If the UUID no longer leads to an
// item, it beeps and keeps the present content. A delegate that handles the navigation itself ends
// it here, without the closing delegate call.
void PLMQuickReferenceViewController::navigateTo(const QString& uuid)
{
    m_inNavigation = true;
    PLMBinderDocumentPointer item;
    if (m_mainDocument && PLMProjectBinderPort::of(m_mainDocument)->binderController())
        item = PLMProjectBinderPort::of(m_mainDocument)->binderController()->binderDocumentForUniqueID(uuid);
    if (!item) {
        m_inNavigation = false;
        platform::beep();
        return;
    }
    if (m_delegate && m_delegate->quickReferenceViewController_handleNavigateToBinderDocument(*this, item)) {
        m_inNavigation = false;
        return;
    }
    setBinderDocument(item);
    // Needed although setBinderDocument clears the flag as well: it returns early when the item is
    // already shown, and a flag left on would keep the next opened item out of the history.
    m_inNavigation = false;
    if (m_delegate)
        m_delegate->quickReferenceViewControllerDidNavigateThroughHistory(*this);
}

// --- Notifications

void PLMQuickReferenceViewController::observeNotifications()
{
    // Wraps a handler so that it runs for the own project alone. The observer is registered for
    // any sender and the filter is applied on delivery, since the project is not known at
    // construction and can change later.
    auto on
        = [this](const QString& name, void (PLMQuickReferenceViewController::*handler)(const platform::Notification&)) {
              m_observers.push_back(platform::observe(name, nullptr, [this, handler](const platform::Notification& n) {
                  if (isOwnProject(n))
                      (this->*handler)(n);
              }));
          };
    on(PLMBinderDocumentWillBeDeletedNotification, &PLMQuickReferenceViewController::binderDocumentsWillBeDeleted);
    on(QStringLiteral("PLMBinderDocumentTypeWasConvertedNotification"),
        &PLMQuickReferenceViewController::binderDocumentWasConverted);
    on(PLMBinderDocumentsWereConvertedNotification, &PLMQuickReferenceViewController::binderDocumentsWereConverted);
    on(PLMBinderDocumentTitleDidChangeNotification, &PLMQuickReferenceViewController::binderDocumentWasRenamed);
    // Markup made in the own PDF view is kept for the project's next save.
    m_observers.push_back(platform::observe(JXPDFViewAnnotationMarkupDidChangeNotification, nullptr,
        [this](const platform::Notification& n) { pdfHighlightsDidChange(n); }));
    // The text settings apply once the own text view is in a window.
    m_observers.push_back(
        platform::observe(JXBaseTextViewDidMoveToWindowNotification, nullptr, [this](const platform::Notification& n) {
            ZRTTextView* first = firstTextView();
            // The pointer is converted to JXBaseTextView before it becomes void, because the
            // address of a base part can differ from that of the whole object. The window test
            // leaves out the case of the view being taken out of its window.
            if (first && n.object == static_cast<const void*>(static_cast<JXBaseTextView*>(first)) && first->window())
                m_textEditor->restoreTextSettingsIfNecessary();
        }));
}

bool PLMQuickReferenceViewController::isOwnProject(const platform::Notification& notification) const
{
    return m_mainDocument && notification.object == PLMProjectNotificationObject(m_mainDocument);
}

namespace quickref {

// Collects the IDs of the items in a notification value, skipping null entries. A missing value or
// one of another type gives an empty set, so the callers then find no match.
QSet<QString> uuidsOf(const QVariant& value)
{
    QSet<QString> uuids;
    for (const PLMBinderDocumentPointer& item : value.value<PLMBinderDocumentList>()) {
        if (item)
            uuids.insert(item->uniqueID());
    }
    return uuids;
}

} // namespace quickref

// If the shown item is among those to be deleted, the view is cleared first. Showing null adds no
// history entry, so the IDs removed afterwards do not come back.
void PLMQuickReferenceViewController::binderDocumentsWillBeDeleted(const platform::Notification& notification)
{
    const QSet<QString> uuids = uuidsOf(notification.userInfo.value(PLMBinderDocumentsToBeDeletedKey));
    if (uuids.contains(m_binderDocumentUUID))
        setBinderDocument(nullptr);
    m_history.removeEntries(uuids);
}

void PLMQuickReferenceViewController::binderDocumentWasConverted(const platform::Notification& notification)
{
    const auto item = notification.userInfo.value(QStringLiteral("BinderDocument")).value<PLMBinderDocumentPointer>();
    if (!item || item->uniqueID() != m_binderDocumentUUID)
        return;
    // Passing through null is what forces the reload, because the item's UUID is unchanged and a
    // direct call would return at once. The new type can then choose a different page.
    setBinderDocument(nullptr);
    setBinderDocument(item);
}

void PLMQuickReferenceViewController::binderDocumentsWereConverted(const platform::Notification& notification)
{
    if (!uuidsOf(notification.userInfo.value(QStringLiteral("ChangedBinderDocuments"))).contains(m_binderDocumentUUID))
        return;
    // The text stays attached and just the mode is updated, so selection and scroll position are
    // kept.
    if (const PLMBinderDocumentPointer item = binderDocument())
        m_textEditor->setTextMode(item->textMode());
}

// Hands the changed document to the project's list of unsaved PDFs. The sender must be the own PDF
// view, and the shown item a PDF, because the entry is filed under that item's ID.
void PLMQuickReferenceViewController::pdfHighlightsDidChange(const platform::Notification& notification)
{
    PLMMediaPDFViewing* pdf = m_mediaController->pdfView();
    const PLMBinderDocumentPointer item = binderDocument();
    if (!pdf || notification.object != static_cast<const void*>(pdf) || !item
        || item->type() != PLMBinderDocument::PDFType || !m_mainDocument)
        return;
    std::shared_ptr<platform::PDFDocument> document = pdf->sharedDocument();
    if (!document)
        return;
    // The shared pointer keeps the markup alive after another item is shown. A further change
    // replaces the entry under the same ID. When the item is opened again before a save,
    // setBinderDocument_withMediaSettings finds the entry and saves the project first.
    PLMProjectSavingPort::of(m_mainDocument)->unsavedPDFDocuments().insert(item->uniqueID(), document);
    PLMProjectChangesPort::of(m_mainDocument)->setHasChanges(true);
}

// Does not look at which item was renamed; the shown item's title is simply read again, which
// changes nothing if it is the same. This concerns items of OtherType shown in the linked file
// view.
void PLMQuickReferenceViewController::binderDocumentWasRenamed(const platform::Notification&)
{
    const PLMBinderDocumentPointer item = binderDocument();
    if (!item || item->type() != PLMBinderDocument::OtherType || !m_mediaController->linkedFileView())
        return;
    // The title gets the extension of the file on display: "Report" for a file named notes.docx
    // becomes "Report.docx". Just the part after the last dot counts, so archive.tar.gz adds
    // ".gz", and a file without an extension adds nothing.
    const QString suffix = QFileInfo(m_mediaController->mediaURL().toLocalFile()).suffix();
    PLMMediaLinkedFileViewing* linked = m_mediaController->linkedFileView();
    linked->setFilePath_title(linked->filePath(),
        item->displayTitleForMainDocument(m_mainDocument)
            + (suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix));
}
