#pragma once

#include "platform/PlatformExport.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/NotificationCenter.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace platform {

class SavePanel;
class UndoManager;
class WindowController;

// How a change affects the change count, with the platform's values.
enum class DocumentChangeType {
    Done = 0,
    Undone = 1,
    Cleared = 2,
    ReadOtherContents = 3,
    Autosaved = 4,
    Redone = 5,
};

// The kinds of save, with the platform's values.
enum class SaveOperation {
    Save = 0,
    SaveAs = 1,
    SaveTo = 2,
    AutosaveElsewhere = 3,
    AutosaveInPlace = 4,
};

// A document: the contents of one file (or file package) with its location and type, its unsaved-changes
// count, its undo manager and its windows. Subclasses read and write the contents through the virtual
// hooks; everything else works headless, with no window at all.
//
// Documents are held by std::shared_ptr (the document controller holds the open ones); a document owns
// its window controllers, which point back without owning it.
class PLM_PLATFORM_EXPORT Document : public Responder, public std::enable_shared_from_this<Document> {
public:
    Document();
    ~Document() override;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // --- Location and type -------------------------------------------------------------------------------

    QUrl fileURL() const { return m_fileURL; }
    virtual void setFileURL(const QUrl& url);
    QString fileType() const { return m_fileType; }
    void setFileType(const QString& type) { m_fileType = type; }
    // The file's modification date when the document last read or wrote it.
    QDateTime fileModificationDate() const { return m_fileModificationDate; }
    void setFileModificationDate(const QDateTime& date) { m_fileModificationDate = date; }
    // The file name without its extension, "Untitled" without a file; an explicit display name wins.
    virtual QString displayName() const;
    void setDisplayName(const QString& name);

    // --- Unsaved changes ---------------------------------------------------------------------------------

    // Done and Redone add one, Undone takes one away, Cleared (after a save or revert) resets to 0;
    // Autosaved and ReadOtherContents leave the count alone. Undoing past the last save makes the count
    // negative, which is edited too.
    void updateChangeCount(DocumentChangeType change);
    qint64 changeCount() const { return m_changeCount; }
    bool isDocumentEdited() const { return m_changeCount != 0; }

    // --- Undo --------------------------------------------------------------------------------------------

    // With an undo manager (the default), one is made on first use. Its closed top-level groups count as
    // Done, its undos as Undone and its redos as Redone, so the edited state follows undo and redo.
    bool hasUndoManager() const { return m_hasUndoManager; }
    void setHasUndoManager(bool hasUndoManager);
    UndoManager* undoManager();
    void setUndoManager(std::shared_ptr<UndoManager> manager);

    // --- Autosave ----------------------------------------------------------------------------------------

    // Restarts the autosave delay (the document controller's autosavingDelay): when the delay is positive
    // and the document is edited and has a file, autosaveDocument runs once the delay has passed with no
    // further restart. Changes restart it; so may the application after each input event.
    void scheduleAutosaving();
    bool hasPendingAutosave() const;
    void cancelAutosaving();
    // Saves in place as an autosave; answers whether it saved (nothing to do counts as success).
    virtual bool autosaveDocument(Error* error = nullptr);

    // --- Windows -----------------------------------------------------------------------------------------

    // Makes the document's window controllers (the default makes none).
    virtual void makeWindowControllers();
    virtual void addWindowController(std::shared_ptr<WindowController> controller);
    virtual void removeWindowController(WindowController* controller);
    const std::vector<std::shared_ptr<WindowController>>& windowControllers() const { return m_windowControllers; }
    void showWindows();
    // The window sheets of the document attach to: the first window controller's, or nullptr.
    virtual QWidget* windowForSheet() const;

    // --- Reading -----------------------------------------------------------------------------------------

    // Reads the contents at the URL. The default reads a regular file's bytes and hands them to
    // readFromData; a document stored as a folder overrides this.
    virtual bool readFromURL(const QUrl& url, const QString& type, Error* error);
    // The default fails: a document that reads from data overrides it.
    virtual bool readFromData(const QByteArray& data, const QString& type, Error* error);

    // --- Writing -----------------------------------------------------------------------------------------

    // Saves to the URL by the operation: Save, SaveAs and AutosaveInPlace make the URL and type the
    // document's and clear the change count; SaveTo writes a copy and changes nothing; AutosaveElsewhere
    // writes a copy and remembers it as autosavedContentsFileURL.
    bool saveToURL(const QUrl& url, const QString& type, SaveOperation operation, Error* error = nullptr);
    // Writes so that a failure leaves what was at the URL intact: the default writes next to it (writeToURL
    // at a temporary sibling) and then puts the new file or folder in the old one's place.
    virtual bool writeSafelyToURL(const QUrl& url, const QString& type, SaveOperation operation, Error* error);
    // Writes the contents at the URL (which does not exist yet). originalContentsURL is the document's
    // current file, when it has one, for documents that copy unchanged parts. The default writes dataOfType.
    virtual bool writeToURL(
        const QUrl& url, const QString& type, SaveOperation operation, const QUrl& originalContentsURL, Error* error);
    // The default fails: a document that writes data overrides it.
    virtual std::optional<QByteArray> dataOfType(const QString& type, Error* error);
    QUrl autosavedContentsFileURL() const { return m_autosavedContentsURL; }

    // Reads the file again, forgetting the changes and the undo history.
    virtual bool revertToContentsOfURL(const QUrl& url, const QString& type, Error* error = nullptr);

    // --- Commands (also reachable on the responder chain) ------------------------------------------------

    // Saves to the document's file; without one, asks for a location first. Failures are presented; the
    // answer tells whether the document was saved.
    bool saveDocument();
    bool saveDocumentAs();
    bool saveDocumentTo();
    // Asks for confirmation, then reverts to the saved file.
    void revertDocumentToSaved();

    // Asks the user for a location for the operation; nullopt when cancelled. The panel is prepared with
    // the type's extension and the display name, then by prepareSavePanel.
    virtual std::optional<QUrl> runModalSavePanelForSaveOperation(SaveOperation operation);
    virtual bool prepareSavePanel(SavePanel& panel);
    // The extension a file of the type gets ("" when the type has none).
    virtual QString fileNameExtensionForType(const QString& type, SaveOperation operation) const;

    // --- Closing -----------------------------------------------------------------------------------------

    // Calls completion with whether the document may close: at once when it is not edited; otherwise after
    // asking Save / Cancel / Don't Save (and saving for Save).
    virtual void canCloseDocument(std::function<void(bool shouldClose)> completion);
    // Closes the windows and removes the document from the document controller, without asking.
    virtual void close();
    bool isClosed() const { return m_closed; }

    // Shows the error (not a user-cancelled one) through the document controller.
    virtual void presentError(const Error& error);

    // --- Commands --------------------------------------------------------------------------------------------
    // "saveDocument", "saveDocumentAs", "saveDocumentTo", "revertDocumentToSaved", registered as the document is
    // made; Revert is enabled for an edited document with a file.
    bool canRevertDocumentToSaved() const;

protected:
    // Called when the edited state changes (after the window controllers were told).
    virtual void documentEditedStateDidChange(bool edited);

private:
    void observeUndoManager();
    void updateFileModificationDateFromDisk();
    bool saveWithPanel(SaveOperation operation);

    QUrl m_fileURL;
    QString m_fileType;
    QDateTime m_fileModificationDate;
    QString m_displayName;
    QUrl m_autosavedContentsURL;
    qint64 m_changeCount = 0;
    bool m_hasUndoManager = true;
    std::shared_ptr<UndoManager> m_undoManager;
    std::vector<ObserverToken> m_undoObservations;
    std::vector<std::shared_ptr<WindowController>> m_windowControllers;
    bool m_closed = false;
    bool m_closing = false;
    // Its address names the pending autosave.
    char m_autosaveTag = 0;
};

} // namespace platform
