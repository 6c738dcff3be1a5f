#pragma once

#include "platform/PlatformExport.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/Error.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace platform {

// The commands the document controller registers are the standard ones (StandardCommandIds.h); a subclass
// may register its own work or state for them in their place.
namespace documentcommand = command;

class Document;
class Menu;
class OpenPanel;
class UserDefaults;

// A kind of document the program opens: its name (the type the document is given), the file extensions
// that name it, and how a document of it is made.
struct PLM_PLATFORM_EXPORT DocumentType {
    QString name;
    QStringList extensions;
    std::function<std::shared_ptr<Document>()> makeDocument;
    // A folder the user sees as one file (a package); it is opened whole.
    bool isPackage = false;
    // Only editor types are offered for new documents and saving.
    bool isEditor = true;
};

// Manages the open documents: makes and opens documents by type, keeps the list of open documents and of
// recently opened files, and answers the document commands that need no document (new, open, clear the
// recent list).
//
// The first controller the program makes becomes the shared one (so a program installs its subclass by
// making it first); shared() makes a plain one when none exists, which gives way to the next one the
// program makes. The shared one ends its role when destroyed.
class PLM_PLATFORM_EXPORT DocumentController : public Responder {
public:
    using OpenCompletion
        = std::function<void(std::shared_ptr<Document> document, bool alreadyOpen, const Error& error)>;

    DocumentController();
    ~DocumentController() override;
    DocumentController(const DocumentController&) = delete;
    DocumentController& operator=(const DocumentController&) = delete;

    static DocumentController& shared();
    static DocumentController* sharedIfExists();

    // --- Types -------------------------------------------------------------------------------------------

    void registerDocumentType(DocumentType type);
    const std::vector<DocumentType>& documentTypes() const { return m_types; }
    const DocumentType* documentType(const QString& name) const;
    // The first editor type; empty when none is registered.
    QString defaultType() const;
    // The type whose extensions hold the extension (any case); empty when none.
    QString typeFromFileExtension(const QString& extension) const;
    QStringList fileExtensionsFromType(const QString& type) const;
    // The type of the file or folder at the URL, by its extension. Fails (FileReadUnknownError) for a file
    // of no registered type, and (FileReadNoSuchFileError) for a missing file.
    virtual QString typeForContentsOfURL(const QUrl& url, Error* error = nullptr) const;
    // Every extension of the registered types, for open panels.
    QStringList allExtensions() const;

    // --- Making and opening documents ----------------------------------------------------------------------

    virtual std::shared_ptr<Document> makeUntitledDocumentOfType(const QString& type, Error* error = nullptr);
    // Makes a document of the type and reads the URL into it.
    virtual std::shared_ptr<Document> makeDocumentWithContentsOfURL(
        const QUrl& url, const QString& type, Error* error = nullptr);
    // Opens the file: an already open document is answered again (and its windows shown when display is
    // true); otherwise a new document is made, read, added, noted as recent and, with display, given its
    // window controllers and shown. The completion runs before this returns.
    virtual void openDocumentWithContentsOfURL(const QUrl& url, bool display, const OpenCompletion& completion);
    virtual std::shared_ptr<Document> openUntitledDocumentAndDisplay(bool display, Error* error = nullptr);

    // --- Open documents ----------------------------------------------------------------------------------

    const std::vector<std::shared_ptr<Document>>& documents() const { return m_documents; }
    virtual void addDocument(const std::shared_ptr<Document>& document);
    virtual void removeDocument(Document* document);
    // The open document of the file (paths compared after resolving links), or nullptr.
    std::shared_ptr<Document> documentForURL(const QUrl& url) const;
    // The document whose window controller owns the window, or nullptr.
    std::shared_ptr<Document> documentForWindow(const QWidget* window) const;
    // The document of the window commands act in (the active window, or the one whose menu bar sent them).
    std::shared_ptr<Document> currentDocument() const;
    bool hasEditedDocuments() const;
    // Asks each document whether it may close and closes those that may; completion says whether all did.
    void closeAllDocuments(std::function<void(bool allClosed)> completion);

    // --- Autosave ----------------------------------------------------------------------------------------

    // Seconds from the last change (or restart) to an automatic save; 0 (the default) turns it off.
    double autosavingDelay() const { return m_autosavingDelay; }
    void setAutosavingDelay(double seconds) { m_autosavingDelay = seconds; }
    // Restarts every open document's autosave delay.
    void rescheduleAutosaving();

    // --- Recent documents --------------------------------------------------------------------------------

    // Most recent first, kept in the user defaults under RecentDocumentsKey as absolute paths.
    static const QString RecentDocumentsKey;
    QList<QUrl> recentDocumentURLs() const;
    void noteNewRecentDocumentURL(const QUrl& url);
    void noteNewRecentDocument(const Document& document);
    void clearRecentDocuments();
    int maximumRecentDocumentCount() const { return m_maximumRecentCount; }
    void setMaximumRecentDocumentCount(int count);
    // The defaults the list lives in (the standard ones unless set; not owned).
    void setRecentDocumentsDefaults(UserDefaults* defaults) { m_recentDefaults = defaults; }
    // Fills the menu with the recent files that still exist (titled by file name, the URL as represented
    // object, command "openRecentDocument" to this controller), then a separator and "Clear Menu"
    // ("clearRecentDocuments").
    void fillOpenRecentMenu(Menu& menu);

    // --- Commands ----------------------------------------------------------------------------------------

    void newDocument();
    // Asks for files with the open panel and opens them; errors are presented.
    void openDocument();
    // The URLs the user chose in an open panel for the registered types; empty when cancelled.
    virtual QList<QUrl> URLsFromRunningOpenPanel();
    virtual qint64 runModalOpenPanel(OpenPanel& panel, const QStringList& extensions);
    // Shows the error in an alert (description, then the recovery suggestion or failure reason); a
    // user-cancelled error shows nothing.
    virtual void presentError(const Error& error);

    // Opens a document of the Open Recent menu; a failure is presented.
    void openRecentDocument(const QUrl& url);

private:
    UserDefaults& recentDefaults() const;
    void storeRecent(const QList<QUrl>& urls);

    std::vector<DocumentType> m_types;
    std::vector<std::shared_ptr<Document>> m_documents;
    double m_autosavingDelay = 0;
    int m_maximumRecentCount = 10;
    UserDefaults* m_recentDefaults = nullptr;
};

} // namespace platform
