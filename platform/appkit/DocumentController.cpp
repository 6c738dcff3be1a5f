/*
 * Keeps the list of open documents, makes documents through the factories of registered types, and
 * answers the commands for new, open and recent files. Opening a URL first looks for an open
 * document of the same file, then derives a type from the extension, has that type's factory make
 * the document, lets it read, and after that lists it and notes it as recent. Failures travel back
 * through an Error and reach the user in presentError. One process-wide pointer names the shared
 * controller, which the constructor and destructor maintain. The recent list lives in the user
 * defaults and is read anew at each use.
 */
#include "DocumentController.h"

#include "platform/appkit/AppKitSingletons.h"

#include "platform/appkit/Alert.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/foundation/UserDefaults.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace platform {

namespace documentcontroller {

// The folder the last Open panel chose from, so that the next one starts there.
QString& lastOpenPanelFolder()
{
    // Shared by all controllers and kept for the run of the program; it is not written to the
    // defaults.
    static QString folder;
    return folder;
}

DocumentController*& sharedController()
{
    // A plain pointer without ownership: the program's own controller belongs to the program, the
    // implicit one to the singletons.
    static DocumentController* shared = nullptr;
    return shared;
}

// The controller shared() made itself, when the program made none; null when there is none.
DocumentController* implicitController()
{
    appkitsingletons::Singletons* singletons = appkitsingletons::singletons();
    return singletons ? singletons->implicitDocumentController.get() : nullptr;
}

// The path two URLs of one file have in common: links resolved when the file exists.
QString comparablePath(const QUrl& url)
{
    // An empty result stands for "no file", so callers must not treat two empty paths as the same
    // file.
    if (!url.isLocalFile())
        return {};
    const QFileInfo info(url.toLocalFile());
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath() is empty for a missing file, so such a path is only made absolute and
    // tidied: "/a/../b.txt" becomes "/b.txt".
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace documentcontroller

const QString DocumentController::RecentDocumentsKey = QStringLiteral("PLMRecentDocumentPaths");

DocumentController::DocumentController()
{
    // A controller made only because something asked for the shared one before the program made its own
    // gives way to the program's.
    DocumentController*& shared = documentcontroller::sharedController();
    // A second controller made by the program leaves the first in its role. The replaced implicit
    // one is not destroyed here; the singletons still own it.
    if (!shared || shared == documentcontroller::implicitController())
        shared = this;
    commands().add(
        documentcommand::newDocument, [this] { newDocument(); },
        [this](MenuItemState&) { return !defaultType().isEmpty(); });
    commands().add(documentcommand::openDocument, [this] { openDocument(); });
    // The URL comes from the sender's represented object, which fillOpenRecentMenu sets on each
    // file's item.
    commands().add(documentcommand::openRecentDocument,
        [this](QObject* sender) { openRecentDocument(senderRepresentedObject(sender).toUrl()); });
    commands().add(
        documentcommand::clearRecentDocuments, [this] { clearRecentDocuments(); },
        [this](MenuItemState&) { return !recentDocumentURLs().isEmpty(); });
}

DocumentController::~DocumentController()
{
    // The check matters when a controller that has lost the role dies: it must not clear its
    // successor's entry.
    if (documentcontroller::sharedController() == this)
        documentcontroller::sharedController() = nullptr;
}

DocumentController& DocumentController::shared()
{
    if (!documentcontroller::sharedController()) {
        // The constructor enters the new object in sharedController() itself. This happens before
        // the assignment destroys an earlier implicit controller, whose destructor then finds
        // another one in the role and leaves it alone.
        if (appkitsingletons::Singletons* singletons = appkitsingletons::singletons())
            singletons->implicitDocumentController = std::make_unique<DocumentController>();
    }
    return *documentcontroller::sharedController();
}

DocumentController* DocumentController::sharedIfExists()
{
    return documentcontroller::sharedController();
}

// --- Types -------------------------------------------------------------------------------------------------

void DocumentController::registerDocumentType(DocumentType type)
{
    for (DocumentType& existing : m_types) {
        // Registering a name again replaces the type in its old position, so the order that
        // defaultType() and typeFromFileExtension() go by stays the same.
        if (existing.name == type.name) {
            existing = std::move(type);
            return;
        }
    }
    m_types.push_back(std::move(type));
}

// The pointer leads into m_types: a later registerDocumentType may move the elements, so don't
// hold on to it.
const DocumentType* DocumentController::documentType(const QString& name) const
{
    for (const DocumentType& type : m_types) {
        if (type.name == name)
            return &type;
    }
    return nullptr;
}

QString DocumentController::defaultType() const
{
    for (const DocumentType& type : m_types) {
        if (type.isEditor)
            return type.name;
    }
    return {};
}

QString DocumentController::typeFromFileExtension(const QString& extension) const
{
    if (extension.isEmpty())
        return {};
    for (const DocumentType& type : m_types) {
        // When two types claim one extension, the one registered first wins.
        if (type.extensions.contains(extension, Qt::CaseInsensitive))
            return type.name;
    }
    return {};
}

QStringList DocumentController::fileExtensionsFromType(const QString& type) const
{
    const DocumentType* found = documentType(type);
    return found ? found->extensions : QStringList();
}

QString DocumentController::typeForContentsOfURL(const QUrl& url, Error* error) const
{
    const QString path = url.toLocalFile();
    // A URL that isn't local is answered like a missing file. Folders pass the existence test,
    // which lets packages through.
    if (!url.isLocalFile() || !QFileInfo::exists(path)) {
        setError(error,
            Error(CocoaErrorDomain, FileReadNoSuchFileError,
                {{LocalizedDescriptionKey,
                     localized("The file “%1” couldn’t be opened because there is no such file.")
                         .arg(lastPathComponent(path))},
                    {FilePathErrorKey, path}}));
        return {};
    }
    const QString type = typeFromFileExtension(pathExtension(path));
    if (type.isEmpty()) {
        // Both values go into one arg() call, so a file name that itself contains "%2" isn't
        // filled in by the application name.
        setError(error,
            Error(CocoaErrorDomain, FileReadUnknownError,
                {{LocalizedDescriptionKey,
                     localized("The file “%1” couldn’t be opened because %2 cannot open files of this type.")
                         .arg(lastPathComponent(path), QCoreApplication::applicationName())},
                    {FilePathErrorKey, path}}));
    }
    return type;
}

QStringList DocumentController::allExtensions() const
{
    QStringList extensions;
    for (const DocumentType& type : m_types) {
        for (const QString& extension : type.extensions) {
            // The first spelling is kept: with "txt" listed, a later "TXT" is left out.
            if (!extensions.contains(extension, Qt::CaseInsensitive))
                extensions << extension;
        }
    }
    return extensions;
}

// --- Making and opening documents ----------------------------------------------------------------------------

std::shared_ptr<Document> DocumentController::makeUntitledDocumentOfType(const QString& type, Error* error)
{
    const DocumentType* found = documentType(type);
    // Three cases end in the same error: an unregistered type, a type without a factory, and a
    // factory that returns null. A program with no editor type gets here with an empty name from
    // defaultType().
    std::shared_ptr<Document> document = found && found->makeDocument ? found->makeDocument() : nullptr;
    if (!document) {
        setError(error,
            Error(CocoaErrorDomain, FileReadUnknownError,
                {{LocalizedDescriptionKey, localized("No document could be created of the type “%1”.").arg(type)}}));
        return nullptr;
    }
    document->setFileType(type);
    return document;
}

std::shared_ptr<Document> DocumentController::makeDocumentWithContentsOfURL(
    const QUrl& url, const QString& type, Error* error)
{
    std::shared_ptr<Document> document = makeUntitledDocumentOfType(type, error);
    if (!document)
        return nullptr;
    // The location and type are the document's while it reads, so that a document may move itself (to a copy,
    // to the package around an opened file) and keep where it went.
    document->setFileURL(url);
    // makeUntitledDocumentOfType is virtual, so the type is set here whatever an override did with
    // it.
    document->setFileType(type);
    if (!document->readFromURL(url, type, error))
        return nullptr;
    // Taken after reading and from the document's own URL, since reading may have moved it away
    // from the one passed in.
    document->setFileModificationDate(QFileInfo(document->fileURL().toLocalFile()).lastModified());
    return document;
}

void DocumentController::openDocumentWithContentsOfURL(const QUrl& url, bool display, const OpenCompletion& completion)
{
    // Without this check, opening a file twice, or once through a link, would give two documents
    // that edit the same file.
    if (std::shared_ptr<Document> open = documentForURL(url)) {
        if (display)
            open->showWindows();
        if (completion)
            completion(open, true, {});
        return;
    }
    Error error;
    const QString type = typeForContentsOfURL(url, &error);
    // Whichever step fails fills the one error. Nothing has been listed or noted as recent by
    // then, so a failed open leaves no trace in either list.
    std::shared_ptr<Document> document = type.isEmpty() ? nullptr : makeDocumentWithContentsOfURL(url, type, &error);
    if (!document) {
        if (completion)
            completion(nullptr, false, error);
        return;
    }
    addDocument(document);
    noteNewRecentDocumentURL(document->fileURL());
    // A document that is already closed after reading gets no windows, but the completion still
    // receives it as opened.
    if (display && !document->isClosed()) {
        document->makeWindowControllers();
        document->showWindows();
    }
    if (completion)
        completion(document, false, {});
}

std::shared_ptr<Document> DocumentController::openUntitledDocumentAndDisplay(bool display, Error* error)
{
    std::shared_ptr<Document> document = makeUntitledDocumentOfType(defaultType(), error);
    if (!document)
        return nullptr;
    addDocument(document);
    if (display) {
        document->makeWindowControllers();
        document->showWindows();
    }
    return document;
}

// --- Open documents ----------------------------------------------------------------------------------------

void DocumentController::addDocument(const std::shared_ptr<Document>& document)
{
    // Null and documents already listed are ignored, so adding twice is harmless.
    if (document && std::find(m_documents.begin(), m_documents.end(), document) == m_documents.end())
        m_documents.push_back(document);
}

void DocumentController::removeDocument(Document* document)
{
    auto it = std::find_if(m_documents.begin(), m_documents.end(),
        [document](const auto& candidate) { return candidate.get() == document; });
    if (it == m_documents.end())
        return;
    // The document may be running (closing itself): let it finish before it can go away.
    const std::shared_ptr<Document> keep = *it;
    m_documents.erase(it);
}

std::shared_ptr<Document> DocumentController::documentForURL(const QUrl& url) const
{
    const QString wanted = documentcontroller::comparablePath(url);
    // Untitled documents have no local path either; returning here keeps an empty path from
    // matching one of them.
    if (wanted.isEmpty())
        return nullptr;
    for (const auto& document : m_documents) {
        if (documentcontroller::comparablePath(document->fileURL()) == wanted)
            return document;
    }
    return nullptr;
}

std::shared_ptr<Document> DocumentController::documentForWindow(const QWidget* window) const
{
    const WindowController* controller = WindowController::controllerForWindow(window);
    if (!controller || !controller->document())
        return nullptr;
    // The window controller yields a bare pointer, so the list is searched for the shared one that
    // owns it. A document that was not added gives null.
    for (const auto& document : m_documents) {
        if (document.get() == controller->document())
            return document;
    }
    return nullptr;
}

std::shared_ptr<Document> DocumentController::currentDocument() const
{
    return documentForWindow(ResponderChain::commandWindow());
}

bool DocumentController::hasEditedDocuments() const
{
    return std::any_of(
        m_documents.begin(), m_documents.end(), [](const auto& document) { return document->isDocumentEdited(); });
}

void DocumentController::closeAllDocuments(std::function<void(bool)> completion)
{
    // One at a time, since each may ask the user; stops at the first that may not close.
    auto documents = std::make_shared<std::vector<std::weak_ptr<Document>>>();
    // Weak references to a snapshot: closing documents may change m_documents on the way, and one
    // that goes away meanwhile isn't kept alive by this list.
    for (const auto& document : m_documents)
        documents->push_back(document);
    // Held on the heap because the answer to canCloseDocument may come after this method has
    // returned.
    auto next = std::make_shared<std::function<void(size_t)>>();
    *next = [documents, next, completion](size_t index) {
        while (index < documents->size() && documents->at(index).expired())
            ++index;
        // With no documents open this is reached at once, and the completion gets true.
        if (index >= documents->size()) {
            if (completion)
                completion(true);
            *next = nullptr; // break the cycle
            return;
        }
        std::shared_ptr<Document> document = documents->at(index).lock();
        // Capturing the document keeps it alive until the answer arrives.
        document->canCloseDocument([document, index, next, completion](bool shouldClose) {
            if (!shouldClose) {
                if (completion)
                    completion(false);
                *next = nullptr;
                return;
            }
            // Documents close as they agree, not together at the end: if the first of three agrees
            // and the second refuses, the first stays closed and the third isn't asked.
            document->close();
            (*next)(index + 1);
        });
    };
    (*next)(0);
}

// --- Autosave ----------------------------------------------------------------------------------------------

void DocumentController::rescheduleAutosaving()
{
    // Loops over a copy, so that a change to m_documents during a call can't invalidate the
    // iteration.
    for (const auto& document : std::vector(m_documents))
        document->scheduleAutosaving();
}

// --- Recent documents --------------------------------------------------------------------------------------

UserDefaults& DocumentController::recentDefaults() const
{
    return m_recentDefaults ? *m_recentDefaults : UserDefaults::standard();
}

QList<QUrl> DocumentController::recentDocumentURLs() const
{
    QList<QUrl> urls;
    for (const QVariant& value : recentDefaults().arrayForKey(RecentDocumentsKey)) {
        // Entries that aren't non-empty strings are passed over, as the defaults may hold anything
        // under the key.
        if (value.typeId() == QMetaType::QString && !value.toString().isEmpty())
            urls << QUrl::fromLocalFile(value.toString());
    }
    return urls;
}

void DocumentController::storeRecent(const QList<QUrl>& urls)
{
    QVariantList paths;
    for (const QUrl& url : urls) {
        // The list comes most recent first, so the limit cuts off the oldest.
        if (paths.size() >= m_maximumRecentCount)
            break;
        paths << url.toLocalFile();
    }
    if (paths.isEmpty())
        recentDefaults().removeObject(RecentDocumentsKey);
    else
        recentDefaults().setObject(RecentDocumentsKey, paths);
}

void DocumentController::noteNewRecentDocumentURL(const QUrl& url)
{
    if (!url.isLocalFile() || m_maximumRecentCount <= 0)
        return;
    // The stored path keeps links as the user chose them; only the comparison key below resolves
    // them.
    const QUrl clean = QUrl::fromLocalFile(QDir::cleanPath(QFileInfo(url.toLocalFile()).absoluteFilePath()));
    const QString key = documentcontroller::comparablePath(clean);
    QList<QUrl> urls {clean};
    for (const QUrl& existing : recentDocumentURLs()) {
        // Noting a listed file moves it to the front: a, b, c becomes b, a, c after b is noted.
        if (documentcontroller::comparablePath(existing) != key)
            urls << existing;
    }
    storeRecent(urls);
}

void DocumentController::noteNewRecentDocument(const Document& document)
{
    noteNewRecentDocumentURL(document.fileURL());
}

void DocumentController::clearRecentDocuments()
{
    storeRecent({});
}

void DocumentController::setMaximumRecentDocumentCount(int count)
{
    m_maximumRecentCount = std::max(0, count);
    // Storing again applies the new limit at once: ten paths and a limit of four leave the first
    // four. Raising it later doesn't bring the others back.
    storeRecent(recentDocumentURLs());
}

void DocumentController::fillOpenRecentMenu(Menu& menu)
{
    menu.removeAllItems();
    for (const QUrl& url : recentDocumentURLs()) {
        // Missing files are left out of the menu but stay in the stored list, so they show again
        // once the file is back.
        if (!QFileInfo::exists(url.toLocalFile()))
            continue;
        MenuItem* item = menu.addItem(lastPathComponent(url.toLocalFile()), documentcommand::openRecentDocument);
        item->setRepresentedObject(url);
        item->setTarget(this);
        item->setToolTip(url.toLocalFile());
    }
    if (menu.numberOfItems() > 0)
        menu.addSeparatorItem();
    menu.addItem(localized("Clear Menu"), documentcommand::clearRecentDocuments)->setTarget(this);
}

// --- Commands ----------------------------------------------------------------------------------------------

void DocumentController::newDocument()
{
    Error error;
    if (!openUntitledDocumentAndDisplay(true, &error))
        presentError(error);
}

// Virtual and apart from the panel's setup, so a subclass can replace the modal run alone.
qint64 DocumentController::runModalOpenPanel(OpenPanel& panel, const QStringList& extensions)
{
    panel.allowedFileTypes = extensions;
    return panel.runModal();
}

QList<QUrl> DocumentController::URLsFromRunningOpenPanel()
{
    OpenPanel panel;
    panel.allowsMultipleSelection = true;
    // Never the program's working folder, which means nothing to the user: the folder of the last choice,
    // else the home folder.
    const QString& last = documentcontroller::lastOpenPanelFolder();
    // The remembered folder may have been deleted since, hence the test that it is still a folder.
    panel.directoryURL = QUrl::fromLocalFile(!last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::homePath());
    if (runModalOpenPanel(panel, allExtensions()) != ModalResponseOK)
        return {};
    const QList<QUrl> chosen = panel.URLs();
    // Cancelling has returned before this, so it leaves the remembered folder alone. Choosing
    // "/a/b/c.txt" stores "/a/b".
    if (!chosen.isEmpty() && chosen.first().isLocalFile())
        documentcontroller::lastOpenPanelFolder() = QFileInfo(chosen.first().toLocalFile()).absolutePath();
    return chosen;
}

void DocumentController::openDocument()
{
    // Each file is opened on its own: one that fails shows its alert and the rest still follow.
    for (const QUrl& url : URLsFromRunningOpenPanel()) {
        openDocumentWithContentsOfURL(
            url, true, [this](const std::shared_ptr<Document>& document, bool, const Error& error) {
                if (!document)
                    presentError(error);
            });
    }
}

void DocumentController::presentError(const Error& error)
{
    if (error.isUserCancelled())
        return;
    Alert alert;
    alert.messageText = error.localizedDescription();
    alert.informativeText = error.localizedRecoverySuggestion().isEmpty() ? error.localizedFailureReason()
                                                                          : error.localizedRecoverySuggestion();
    alert.runModal();
}

void DocumentController::openRecentDocument(const QUrl& url)
{
    // A file deleted since the menu was filled fails in typeForContentsOfURL, and its error is
    // shown.
    openDocumentWithContentsOfURL(
        url, true, [this](const std::shared_ptr<Document>& document, bool, const Error& error) {
            if (!document)
                presentError(error);
        });
}

} // namespace platform
