#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectRecentsPort.h"

#include <QStringList>
#include <memory>

class PLMBinderDocument;
class PLMProjectPort;

// The project's recently viewed items, most recent first (at most 35), kept in "Settings/recents.txt".
class PLM_EXPORT PLMProjectRecentDocuments : public PLMProjectRecentsPort {
public:
    using Pointer = std::shared_ptr<PLMBinderDocument>;
    static constexpr qsizetype maximumRecentDocuments = 35;

    explicit PLMProjectRecentDocuments(PLMProjectPort& project);
    ~PLMProjectRecentDocuments() override;

    const QStringList& recentDocumentUUIDs() const { return m_recentDocumentUUIDs; }
    bool recentsNeedSaving() const { return m_recentsNeedSaving; }
    void setRecentsNeedSaving(bool needs) { m_recentsNeedSaving = needs; }
    // Viewing an item puts it first (nothing when it is first already); the project is changed without a
    // change of its modification state.
    void updateRecentDocumentsWithBinderDocument(const Pointer& item) override;
    void removeBinderDocumentFromRecents(const Pointer& item);
    void removeBinderDocumentUUIDFromRecents(const QString& uuid) override;
    // The first listed item that exists, or null.
    Pointer mostRecentBinderDocument() const override;
    // Reads the list of the package (items that no longer exist and repeated lines left out); a file that
    // held more than that is written again at once, unless the package cannot be written.
    void loadRecentDocumentsFromProjectURL(const QUrl& projectURL);
    // Writes the list when it changed. A failed write is logged and the list stays marked for the next save.
    bool saveRecentsFileIfNeededToProjectURL(const QUrl& projectURL) override;

private:
    PLMProjectPort& m_project;
    QStringList m_recentDocumentUUIDs;
    bool m_recentsNeedSaving = false;
};
