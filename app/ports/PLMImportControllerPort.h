#pragma once

// What the project (and, through it, the binder, the window and the application) asks of the import
// (app/import): the import controller of one project, made by the maker the import installs at start.
// Implemented by PLMImportPanelsController.

#include "app/PlumenerExport.h"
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

class PLMBinderDocument;
class PLMProjectPort;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;

class QUrl;
class QWidget;
namespace platform {
struct Error;
}

// What the project (and, through it, the binder, the window and the application) asks of the import: the
// import controller of one project. Made by the maker installed at launch; the project document owns it.
class PLM_EXPORT PLMImportControllerPort {
public:
    virtual ~PLMImportControllerPort();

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
using PLMImportControllerMaker = std::function<std::unique_ptr<PLMImportControllerPort>(PLMProjectPort&)>;
PLM_EXPORT void setImportControllerMaker(PLMImportControllerMaker maker);
PLM_EXPORT const PLMImportControllerMaker& importControllerMaker();
