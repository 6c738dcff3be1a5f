#pragma once

#include "app/PlumenerExport.h"
#include "framework/styles/JXStyle.h"
#include "platform/text/AttributedString.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class PLMProjectPort;
struct PLMTextStorages;
class JXStylesManager;
class JXTextStorage;
class PLMBinderDocument;
namespace platform {
class MutableAttributedString;
class TextStorage;
} // namespace platform

using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;

// The items' text storages (main text, notes, synopsis), their loading and temporary access; for the editors
// and the engines that read or change item texts.
// The project document implements it; a caller holding a project takes this part with of().
class PLM_EXPORT PLMItemTextStoragesPort {
public:
    virtual ~PLMItemTextStoragesPort();

    // This part of a project (null for null).
    static PLMItemTextStoragesPort& of(PLMProjectPort& project);
    static const PLMItemTextStoragesPort& of(const PLMProjectPort& project);
    static PLMItemTextStoragesPort* of(PLMProjectPort* project);
    static const PLMItemTextStoragesPort* of(const PLMProjectPort* project);

    virtual bool areTextStoragesLoadedForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;

    // Loads the texts of the items that are not loaded yet, reading and converting their files on a few
    // threads (for views that show many items at once).
    virtual void loadTextStoragesOfBinderDocuments(const PLMBinderDocumentList& items) = 0;
    // The same, each item's texts taken in as soon as they and those of the items before it are read:
    // installed(index) is called on this thread after each item in the list's order (at once for an item whose
    // texts were open already) while the later ones are still being read, so that the caller works on the texts
    // at hand meanwhile. What installed throws is thrown again once the reading has ended.
    virtual void loadTextStoragesOfBinderDocumentsInOrder(
        const PLMBinderDocumentList& items, const std::function<void(qsizetype index)>& installed)
        = 0;
    virtual std::shared_ptr<JXTextStorage> mainTextStorageForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual std::shared_ptr<JXTextStorage> notesTextStorageForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual std::shared_ptr<platform::TextStorage> synopsisTextStorageForBinderDocument(
        const PLMBinderDocumentPointer& item)
        = 0;

    virtual PLMBinderDocumentPointer binderDocumentForMainTextStorage(const platform::TextStorage* storage) const = 0;
    virtual PLMBinderDocumentPointer binderDocumentForNotesTextStorage(const platform::TextStorage* storage) const = 0;
    virtual QDateTime mainFileModifiedDateForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual void closeAllTextStorages() = 0;
    virtual void beginTemporaryTextStoragesAccess() = 0;
    virtual void endTemporaryTextStoragesAccess() = 0;
    // Lets go of the item's texts now, as the end of the temporary accesses would: for work that is done with
    // each item in turn (a compile), while the texts it just read are still in the caches. Texts open before
    // every access began, and texts with unsaved changes, stay. Nothing outside a temporary access.
    virtual void letGoOfTemporaryTextStoragesOfBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual const QHash<QString, std::shared_ptr<PLMTextStorages>>& openTextStorages() const = 0;

    // Readers of another project's item folder and comparisons with it (import and merge).
    static std::optional<platform::MutableAttributedString>
    mainTextAttributedStringForDocumentContainerAtPath_projectPath_styles_currentStylesManager(
        const QString& folderPath, const QString& projectPath, const JXStyleList& styles,
        JXStylesManager* currentStylesManager);

    static std::optional<platform::MutableAttributedString>
    notesTextAttributedStringForDocumentContainerAtPath_projectPath_styles_currentStylesManager(
        const QString& folderPath, const QString& projectPath, const JXStyleList& styles,
        JXStylesManager* currentStylesManager);

    static std::optional<platform::MutableAttributedString> synopsisAttributedStringForDocumentContainerAtPath(
        const QString& folderPath);
};
