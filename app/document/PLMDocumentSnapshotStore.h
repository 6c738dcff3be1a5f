/*
 * Declares the project-backed implementation of the snapshot store port, through which callers
 * reach items, snapshot archives, texts and search strings without knowing the project class.
 * Items travel as the port's Item type, and the methods share one reference to the project as
 * their only state. Callers usually go from ID to item to folder to snapshots.
 */
#pragma once

#include "app/ports/PLMSnapshotStorePort.h"
#include "app/projectfiles/PLMXMLGenerator.h"

// A forward declaration is enough because the class holds only a reference.
class PLMProjectPort;

// The snapshot store services of one project document.
class PLM_EXPORT PLMDocumentSnapshotStore : public PLMSnapshotStorePort {
public:
    // The project is borrowed, not owned, and must outlive this object.
    explicit PLMDocumentSnapshotStore(PLMProjectPort& document);

    QString projectPath() const override;
    const void* notificationObject() const override;
    Item binderDocumentForUniqueID(const QString& uuid) const override;
    QString uniqueIDOfBinderDocument(const Item& item) const override;
    QString uniqueIDOfBinderDocumentInUserInfo(const QVariantMap& userInfo) const override;
    QVariantMap userInfoForBinderDocument(const Item& item) const override;
    QString displayTitleForBinderDocument(const Item& item) const override;
    // The folder returned here is the input for snapshotsAtPath_loadTextLazily; it is empty for a
    // null item.
    QString pathOfSnapshotsArchiveForBinderDocument(const Item& item) const override;
    PLMSnapshotList snapshotsAtPath_loadTextLazily(const QString& folder, bool lazily) const override;
    std::shared_ptr<JXTextStorage> textStorageForSnapshot_ofBinderDocument(
        PLMSnapshot* snapshot, const Item& item) override;
    std::shared_ptr<JXTextStorage> mainTextStorageForBinderDocument(const Item& item) override;
    bool takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
        const Item& item, const QString& title, bool playShutterSound) override;
    void rollBackTextStorageOfTextDocument_toText(const Item& item, const platform::AttributedString* text) override;
    void updateSnapshotSearchIndexesForBinderDocument_withSnapshots(
        const Item& item, const PLMSnapshotList& snapshots) override;
    QVariantMap snapshotInfoForBinderDocument_snapshot(const Item& item, const PLMSnapshot& snapshot) const override;
    bool showsInvisibles() const override;
    // Slash-separated titles from the root down to the item, available even before the project has
    // a binder.
    QString binderPathOfBinderDocument(const Item& item) const override;
    QString titleOfBinderDocument(const Item& item) const override;
    PLMSnapshotSearchStringsTable snapshotSearchIndexStringsForBinderDocument(const Item& item) override;
    void setSnapshotSearchIndexStringsOfBinderDocument_withDate_title_textString_commentsString(const Item& item,
        const QDateTime& date, const QString& title, const QString& textString, const QString& commentsString) override;
    void revealBinderDocumentsInBinder(const QList<Item>& items) override;
    platform::Image iconForBinderDocument(const Item& item) const override;
    void showQuickReferencePanelForBinderDocument(const Item& item) override;
    QVariantMap commentPopoverOptionsForUIType(int uiType) const override;

private:
    // Being a reference, it can't be null or be pointed at another project later, and it rules out
    // assigning one store to another. Const methods can still call non-const functions of the
    // project through it.
    PLMProjectPort& m_document;
};
