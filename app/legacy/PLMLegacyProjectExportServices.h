#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/projectfiles/PLMSearchIndexStrings.h"
#include "app/projectfiles/PLMLegacyInfo.h"
#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

class JXTextStorage;
class QWidget;

// What the export of a copy in the previous project format (app/legacy) asks of the open project: its
// package and item files, its texts, the previous form of its index and UI state, and a hold on its
// automatic work (saves, the mobile folder check) while the export's progress sheet runs.
class PLM_EXPORT PLMLegacyProjectExportServices {
public:
    virtual ~PLMLegacyProjectExportServices();

    virtual QString projectPath() const = 0;
    // The project window, for the progress sheet; null without one.
    virtual QWidget* windowForSheet() const = 0;
    // The save command, so that the files copied are current; false when the save failed.
    virtual bool saveProject() = 0;
    // While held, no automatic save or mobile folder check runs; releasing re-arms the save when the project
    // has changes.
    virtual void setAutomaticWorkHeld(bool held) = 0;

    // Every item, each top-level item followed by its descendants.
    virtual PLMBinderDocumentList allBinderDocuments() const = 0;
    // Previous-format numbers: roots 0, 1, 2, the others from 3 in the order above; display titles.
    virtual PLMBinderIDAndTitleMap mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles() const = 0;
    // The project index in the previous form ("1.5"), numbering the items itself.
    virtual std::optional<QByteArray> legacyProjectIndexData(platform::Error* error) = 0;

    // The item's files in the package (a path is given whether or not the file exists).
    virtual QString textFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString commentsFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString stylesFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString notesFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString notesStylesFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString synopsisFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    // Empty when the item has no card picture.
    virtual QString indexCardPicturePathForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;

    // Texts loaded inside a temporary access are released again at its end unless an editor uses them.
    virtual void beginTemporaryTextStoragesAccess() = 0;
    virtual void endTemporaryTextStoragesAccess() = 0;
    virtual std::shared_ptr<JXTextStorage> mainTextStorageForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual std::shared_ptr<JXTextStorage> notesTextStorageForBinderDocument(const PLMBinderDocumentPointer& item) = 0;

    virtual PLMSearchIndexStringsTable searchIndexStrings() const = 0;
    virtual QVariantMap projectCompileOptions() = 0;
    // The platform's own UI state, and the common UI state in the previous form with items by number.
    virtual QVariantMap platformSpecificUIStates() const = 0;
    virtual QVariantMap legacyUISettingsWithBinderIDAndTitleMap(const PLMBinderIDAndTitleMap& map) = 0;
    virtual QList<qint64> keywordExpandedItemIDs() const = 0;
};
