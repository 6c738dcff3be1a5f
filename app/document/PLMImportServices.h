#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "framework/conversion/JXPlainTextScreenplay.h"

#include "platform/text/Attributes.h"
#include "platform/text/MutableAttributedString.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class PLMBinderPasteboardServices;
class PLMProjectImportServices;

class QUrl;
class QWidget;
namespace platform {
struct Error;
}

// What the import of files asks of its project: the binder tree, the files of new items, the readers'
// options and the script element tables. The project document implements it; tests may fake it.
class PLM_EXPORT PLMImportProjectServices {
public:
    virtual ~PLMImportProjectServices();

    // --- The binder
    virtual PLMBinderDocumentPointer draftFolder() const = 0;
    virtual PLMBinderDocumentPointer researchFolder() const = 0;
    // The top-level items of the binder (the roots and what lies beside them).
    virtual PLMBinderDocumentList topLevelBinderDocuments() const = 0;
    // Whether any of the items is the Draft folder or lies inside it.
    virtual bool documentsContainDraftItems(const PLMBinderDocumentList& items) const = 0;
    // A new item not yet in the tree, with a new UUID, its folder in the package, the default label and status:
    // a folder (type 15), a text (type 20, text mode 0), a script (type 20, text mode 1) or a leaf of the type.
    virtual PLMBinderDocumentPointer preparedNewDocumentWithTitle_type(const QString& title, qint64 type) = 0;
    virtual PLMBinderDocumentPointer preparedNewScriptDocumentWithTitle(const QString& title) = 0;
    // Inserts in order from the index (-1 appends); a null parent is the top level.
    virtual void insertBinderDocuments_inParent_atIndex(
        const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent, qsizetype index)
        = 0;
    // The window's binder or search selection; empty without a window.
    virtual PLMBinderDocumentList binderOrSearchSelection() const = 0;
    virtual void revealBinderDocumentsInBinder(const PLMBinderDocumentList& items) { Q_UNUSED(items); }
    // The window's current selection (binder, editor or search); the binder or search selection by default.
    virtual PLMBinderDocumentList currentSelection() const { return binderOrSearchSelection(); }
    // Whether any of the items is the Trash folder or lies inside it.
    virtual bool documentsContainTrashItems(const PLMBinderDocumentList& items) const
    {
        Q_UNUSED(items);
        return false;
    }
    // Puts a new item where new items go for the current selection (the Research folder without a window).
    virtual void addNewItemAtSelection(const PLMBinderDocumentPointer& item)
    {
        insertBinderDocuments_inParent_atIndex({item}, researchFolder(), -1);
    }
    // Selects the items in the focused view without an undo action.
    virtual void selectBinderDocumentsInFirstResponder(const PLMBinderDocumentList& items) { Q_UNUSED(items); }
    // Imports cannot be undone: every undo action of the project goes.
    virtual void removeAllUndoActions() = 0;

    // --- Files of new items (written through the binder's pasteboard services of the same project)
    virtual PLMBinderPasteboardServices& itemFiles() = 0;
    // The item's folder in the package, made when missing; null without a package.
    virtual QString folderForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual void updateSearchIndexStringsWithNewTitle_forBinderDocument(
        const QString& title, const PLMBinderDocumentPointer& item)
        = 0;
    virtual void saveSynopsisAsTextFileIfNecessaryForBinderDocument(const PLMBinderDocumentPointer& item) = 0;

    // --- Readers' options
    virtual QVariantMap RTFImportAttributes() const = 0;
    virtual QVariantMap docxImportOptions() const = 0;
    // The attributes of imported plain text, of new text and of new notes.
    virtual platform::Attributes plainTextImportAttributes() const = 0;
    virtual platform::Attributes defaultTextAttributes() const = 0;
    virtual platform::Attributes defaultNotesAttributes() const = 0;
    // Item links written in an imported text become links to this project's items: plainTextFamily for texts
    // read from plain-text formats (links written out as text), else links that carry a link attribute.
    virtual void convertLinksInImportedText(platform::MutableAttributedString& text, bool plainTextFamily) = 0;

    // --- Script formats
    virtual QMap<qint64, platform::Attributes> FCFScriptElementFormats() const = 0;
    virtual QList<QVariantMap> FDXScriptElements() const = 0;
    virtual std::optional<QList<QColor>> FDXRevisionColors() const = 0;
    virtual QVariantMap fountainDocumentAttributes() const = 0;
    virtual JXAttributedStringPlainTextScreenplay::ScriptElementAttributes plainTextScreenplayAttributes() const = 0;
    // Adds the pair unless the project's auto-complete list holds it already.
    virtual void addWordToAutoCompleteList_scope(const QString& word, qint64 scope) = 0;

    // --- The window
    // The project window, for sheets and alerts; null headless.
    virtual QWidget* window() const = 0;

    // --- Another project package: its import, its merge, its recovery (null: not available)
    virtual PLMProjectImportServices* projectImport() { return nullptr; }
};

// What the project (and, through it, the binder, the window and the application) asks of the import: the
// import controller of one project. Made by the maker installed at launch; the project document owns it.
class PLM_EXPORT PLMImportControllerServices {
public:
    virtual ~PLMImportControllerServices();

    // The text of a file by its type, in the program's attributes; nothing when it is not read.
    virtual std::optional<platform::MutableAttributedString> attributedStringFromTextFileAtPath(const QString& path)
        = 0;
    // A new item (not in the tree) from a file or folder; null with the reason in error.
    virtual PLMBinderDocumentPointer binderDocumentFromFile_resolveAliases_error(
        const QString& path, bool resolveAliases, platform::Error* error)
        = 0;
    // An import run with the progress panel, inserting at the place; answers the items made.
    virtual PLMBinderDocumentList importFiles_intoParent_atIndex(
        const QStringList& paths, const PLMBinderDocumentPointer& parent, qsizetype index)
        = 0;
    virtual PLMBinderDocumentList importResearchFilesAsAliases_intoParent_atIndex(
        const QStringList& paths, const PLMBinderDocumentPointer& parent, qsizetype index)
        = 0;
    // A typed screenplay in plain text as script items (one per scene when the accessory view asks so).
    virtual PLMBinderDocumentList importPlainTextScreenplayFile_intoParent_atIndex(
        const QString& path, const PLMBinderDocumentPointer& parent, qsizetype index)
        = 0;
    virtual QWidget* plainTextScreenplayAccessoryView() = 0;

    // Imports the whole binder of another project package, merges it when it is another version of this
    // project, or recovers the items of a package without a readable index; each after its checks and questions.
    virtual void importPlumenerProject(const QString& path) { Q_UNUSED(path); }

    // Import and split: available once a splitter is installed (see the import folder).
    virtual bool canImportAndSplit() const { return false; }
    virtual QWidget* importAndSplitAccessoryView() { return nullptr; }
    // Chooses the split options that fit the file (a null path: none chosen yet).
    virtual void selectImportAndSplitOptionsForFile(const QString& path) { Q_UNUSED(path); }
    virtual PLMBinderDocumentList importAndSplitFile_intoParent_atIndex(
        const QString& path, const PLMBinderDocumentPointer& parent, qsizetype index)
    {
        Q_UNUSED(path);
        Q_UNUSED(parent);
        Q_UNUSED(index);
        return {};
    }

    // Web import: the address sheet for the current selection, and an address made into an item at the
    // place (a null parent and index -1: where new items go for the selection). The title is the one a drag
    // carried with the address, used when the page gives none. Null when nothing was imported.
    virtual void importWebPageAtCurrentSelection() { }
    virtual PLMBinderDocumentPointer importWebFileAtURL_intoParent_atIndex_title(
        const QUrl& url, const PLMBinderDocumentPointer& parent, qsizetype index, const QString& title)
    {
        Q_UNUSED(url);
        Q_UNUSED(parent);
        Q_UNUSED(index);
        Q_UNUSED(title);
        return nullptr;
    }
};

// Makes the import controller of a project; set once by the program at start. Without one the project's
// imports take nothing.
using PLMImportControllerMaker = std::function<std::unique_ptr<PLMImportControllerServices>(PLMImportProjectServices&)>;
PLM_EXPORT void setImportControllerMaker(PLMImportControllerMaker maker);
PLM_EXPORT const PLMImportControllerMaker& importControllerMaker();
