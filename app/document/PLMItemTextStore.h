#pragma once

#include "app/PlumenerExport.h"
#include "app/document/PLMFileDigest.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMProjectPreferenceNames.h"
#include "app/ports/PLMTextStorages.h"
#include "platform/text/Attributes.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class JXTextStorage;
class PLMDocumentWindowCommandsPort;
class PLMItemPlaceholders;
class PLMProjectMainWindowState;
class PLMProjectPort;

namespace plmtextstorages {
struct ItemTextsJob;
}

namespace platform {
class TextStorage;
class UndoManager;
} // namespace platform

// Digests of an item's texts and the modification dates their files had when the digests were taken (see
// PLMItemTextFiles::digestOfText and digestOfComments); the synopsis digest is that of its UTF-8 bytes. An
// absent value is one that could not be formed (no file, no text). A save writes a file only when its digest
// changed: a text read from a file another program wrote stays as that program wrote it until it is edited.
struct PLMItemFileDigests {
    // The digests first: they pack together without padding.
    PLMFileDigest textSHA1;
    PLMFileDigest commentsSHA1;
    PLMFileDigest notesSHA1;
    PLMFileDigest synopsisSHA1;
    QDateTime textModDate;
    QDateTime notesModDate;
    QDateTime synopsisModDate;
};

// The cache of loaded item texts of one project: each item's main text, notes and synopsis are read from its
// folder on first use, stamped at every look-up, and dropped when nobody shows them (after saves) or when a
// bulk reader that loaded them ends. With them it keeps the digests the texts' files had when read and the
// items' word counts.
//
// The project document owns one; it answers the project's item text storages and item text queries parts (the
// queries read its open texts, else the search strings), and the document answers for it under its own names
// too. The store reaches the project through its port (paths, the binder, the search strings, saving), the
// placeholder cache and the few hooks below, which the document gives it. Main thread only, except where a
// method says otherwise.
class PLMMainTextEditObservations;

class PLM_EXPORT PLMItemTextStore : public PLMItemTextStoragesPort, public PLMItemTextQueriesPort {
public:
    using Pointer = PLMBinderDocumentPointer;
    using TextStoragesTable = QHash<QString, std::shared_ptr<PLMTextStorages>>;

    // What the store needs of the document that no port offers.
    struct ProjectHooks {
        // The item's "notes.rtf".
        std::function<QString(const Pointer& item)> notesFilePath;
    };

    // The placeholders are only read after construction (they may be made after the store).
    // The UUIDs of the items with edits not saved yet are the change tracker's (their texts stay open); the main
    // window state gives the window's commands (its editors let go of texts).
    PLMItemTextStore(PLMProjectPort& project, const PLMItemPlaceholders& placeholders,
        const QSet<QString>& unsavedUUIDs, const PLMProjectMainWindowState& mainWindow, ProjectHooks hooks);
    ~PLMItemTextStore() override;
    PLMItemTextStore(const PLMItemTextStore&) = delete;
    PLMItemTextStore& operator=(const PLMItemTextStore&) = delete;

    // The document's own store (the owner of its item text storages part).
    static PLMItemTextStore& of(PLMProjectPort& project);

    // The item's entry, loaded from its files on first use and stamped with the time; null for a missing
    // item, a root folder or an item without a UUID.
    PLMTextStorages* textStoragesForDocument(const Pointer& item);
    bool areTextStoragesLoadedForBinderDocument(const Pointer& item) const override;
    // Loads the texts of the items that are not loaded yet, reading and converting their files on a few
    // threads (for views that show many items at once).
    void loadTextStoragesOfBinderDocuments(const PLMBinderDocumentList& items) override;
    void loadTextStoragesOfBinderDocumentsInOrder(
        const PLMBinderDocumentList& items, const std::function<void(qsizetype index)>& installed) override;
    std::shared_ptr<JXTextStorage> mainTextStorageForBinderDocument(const Pointer& item) override;
    std::shared_ptr<JXTextStorage> notesTextStorageForBinderDocument(const Pointer& item) override;
    std::shared_ptr<platform::TextStorage> synopsisTextStorageForBinderDocument(const Pointer& item) override;
    platform::UndoManager* undoManagerForBinderDocument(const Pointer& item);
    platform::UndoManager* notesUndoManagerForBinderDocument(const Pointer& item);
    Pointer binderDocumentForMainTextStorage(const platform::TextStorage* storage) const override;
    // The UUID of the item whose open main text is at that address (as a TextStorage or as the JXTextStorage
    // it is); empty for none. Any thread.
    QString uniqueIDOfMainTextStorage(const void* storage) const;
    // An open main text told of an edit of its own: the item is marked changed (its main text) and
    // PLMMainTextOfBinderDocumentWasEditedNotification names it. A text no longer open is nobody's.
    void mainTextWithUniqueIDWasEdited(const QString& uuid, const void* storage);
    Pointer binderDocumentForNotesTextStorage(const platform::TextStorage* storage) const override;
    platform::Attributes typingAttributesForBinderDocument(const Pointer& item) const override;
    QDateTime mainFileModifiedDateForBinderDocument(const Pointer& item) const override;
    QDateTime notesModifiedDateForBinderDocument(const Pointer& item) const;

    void closeAllTextStorages() override;
    // The Close All Documents command: saves, then closes every open text. Texts whose edits could not be
    // saved stay open; false then.
    bool closeAllBinderDocuments();
    // The menu command: saves, then lets whatever shows a text let go of it (composition mode, the quick
    // reference panels, the editors), then closes the texts. Nothing when the save fails.
    void closeAllBinderDocumentsFromMenu();
    // Saves first when one of them is unsaved. When that save fails the unsaved ones stay open (with their
    // undo) and the answer is false.
    bool closeTextStoragesWithUniqueIDs(const QStringList& uuids);
    void closeUnusedTextStorages();
    // Drops the item's entry without saving it (its files were removed or replaced).
    void removeTextStorages(const QString& uuid);
    void beginTemporaryTextStoragesAccess() override;
    void endTemporaryTextStoragesAccess() override;
    void letGoOfTemporaryTextStoragesOfBinderDocument(const Pointer& item) override;

    const TextStoragesTable& openTextStorages() const override { return m_openTextStorages; }
    QHash<QString, PLMItemFileDigests>& documentSHA1Values() { return m_documentSHA1Values; }
    QHash<QString, quint64>& wordCounts() { return m_wordCounts; }

    // Whether the item's own file matches the one of that name in another project's item folder (both
    // missing counts as a match); the modification dates of both when asked.
    bool mainTextOnDiskMatchesItemFolder(
        const Pointer& item, const QString& folderPath, QDateTime* existingModDate, QDateTime* externalModDate) const;
    bool notesTextOnDiskMatchesItemFolder(
        const Pointer& item, const QString& folderPath, QDateTime* existingModDate, QDateTime* externalModDate) const;
    bool synopsisTextOnDiskMatchesItemFolder(
        const Pointer& item, const QString& folderPath, QDateTime* existingModDate, QDateTime* externalModDate) const;

    // The watch over the open main texts' own edits (every installed main text, until it closes).
    PLMMainTextEditObservations& mainTextEditObservations() { return *m_mainTextEditObservations; }

    // --- What the project answers of an item's texts (the item text queries part) ---------------------------

    // The item's word count: its open text's, else counted once from its indexed text and kept. Items that
    // are not texts or folders count 0 here and in every count below.
    quint64 wordCountForBinderDocument(const Pointer& item) override;
    quint64 characterCountForBinderDocument(const Pointer& item) const override;
    // Lines holding more than whitespace, except those holding only the "<$linecount>" placeholder.
    quint64 lineCountForBinderDocument(const Pointer& item) const override;
    // The item's count and its descendants'; with PLMOutlinerTotalColumnsCountOnlyIncludedItems only items
    // included in compile count.
    quint64 cumulativeWordCountOfBinderDocumentIncludingChildren(const Pointer& item) override;
    quint64 cumulativeCharacterCountOfBinderDocumentIncludingChildren(const Pointer& item) override;
    quint64 cumulativeTargetForBinderDocumentIncludingChildren_targetType(
        const Pointer& item, qint64* type) const override;
    // Percentages (100: the target is met).
    double targetProgressForBinderDocument(const Pointer& item) override;
    double cumulativeTargetProgressForBinderDocumentIncludingChildren(const Pointer& item) override;
    double cumulativeTargetOverrunAllowanceForBinderDocumentIncludingChildren(const Pointer& item) const override;
    double cumulativeTargetMinimumForBinderDocumentIncludingChildren(const Pointer& item) const override;

    bool mainTextOnDiskForBinderDocument_matchesMainTextInExternalDocumentContainer_existingModDate_externalModDate(
        const Pointer& item, const QString& folderPath, QDateTime* existingModDate,
        QDateTime* externalModDate) const override;
    bool
    synopsisTextOnDiskForBinderDocument_matchesSynopsisTextInExternalDocumentContainer_existingModDate_externalModDate(
        const Pointer& item, const QString& folderPath, QDateTime* existingModDate,
        QDateTime* externalModDate) const override;

    QString textStringForBinderDocument(const Pointer& item) const override;
    QString synopsisStringForBinderDocument(const Pointer& item) const override;
    QString allCommentsStringForBinderDocument(const Pointer& item) const override;
    bool binderDocumentHasComments(const Pointer& item) const override;
    bool binderDocumentHasText(const Pointer& item) const override;
    bool binderDocumentHasSynopsis(const Pointer& item) const override;
    QString synopsisFromTextOfBinderDocument(const Pointer& item) override;
    QString placeholderSynopsisStringForBinderDocument(const Pointer& item) const override;
    // The item's notes (empty without them).
    platform::AttributedString notesTextForBinderDocument(const Pointer& item) override;

private:
    std::shared_ptr<PLMTextStorages> loadTextStorages(const Pointer& item);
    plmtextstorages::ItemTextsJob textsJobForBinderDocument(
        const Pointer& item, const QSet<QString>* styleIdentifiers) const;
    std::shared_ptr<PLMTextStorages> installedTexts(plmtextstorages::ItemTextsJob& job);
    // The items of the list whose texts a load reads (those not open, each once), each with whether its reading
    // takes the texts' digests; positionOfItem, when given, gets each list index's place among them, or -1.
    std::vector<std::pair<Pointer, bool>> itemsWithTextsToRead(
        const PLMBinderDocumentList& items, std::vector<std::ptrdiff_t>* positionOfItem) const;
    // Called before every change to the open storages, so that each running temporary access knows what was
    // open when it began.
    void openTextStoragesWillChange();

    PLMProjectPort& m_project;
    const PLMItemPlaceholders& m_placeholders;
    const QSet<QString>& m_unsavedUUIDs;
    const PLMProjectMainWindowState& m_mainWindow;
    ProjectHooks m_hooks;
    TextStoragesTable m_openTextStorages;
    // Item UUIDs by main text address, checked against m_openTextStorages on each use and made again when one
    // is missing: every keystroke asks, and a walk over thousands of open texts is too slow for that.
    mutable QHash<const void*, QString> m_mainTextStorageUniqueIDs;
    // One entry per temporary access still running, innermost last: the storages open when it began. The set is
    // taken only when the open storages first change after the access began; until then they are the same.
    QList<std::optional<QSet<QString>>> m_temporaryAccessRecords;
    QHash<QString, PLMItemFileDigests> m_documentSHA1Values;
    QHash<QString, quint64> m_wordCounts;
    std::unique_ptr<PLMMainTextEditObservations> m_mainTextEditObservations;
};
