/*
 * Lets the metadata models run in tests without the application's own document. A test hands the
 * fake to a model by reference; the model asks it for the undo manager, the binder and the display
 * flags, and posts its notifications under the fake's address, where PostRecorder picks them up.
 * Tests steer the answers through the public fields and read back hasChanges, the undo stack and
 * servicesAsked. Posts that a model delays arrive during runOneEventLoopPass.
 */
#pragma once

// A project document stand-in for the metadata model: a real binder controller holding a real tree, a real
// undo manager, and records of what the model asked and posted.

#include "app/binder/PLMBinderDocument.h"
#include "app/binderview/PLMBinderController.h"
#include "app/ports/PLMCrossPlatformUIStatesPort.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/ports/PLMCrossPlatformUIStatesPort.h"
#include "app/ports/PLMMetadataProjectPort.h"

#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"

#include <QSet>
#include <QTest>
#include <QWidget>
#include <array>
#include <gtest/gtest.h>

class FakeMetadataDocument : public PLMMetadataProjectPort, public PLMCrossPlatformUIStatesPort {
public:
    FakeMetadataDocument()
    {
        // With grouping by event off, undo steps do not depend on passes of the event loop, so a
        // test can make several changes in a row and count their steps.
        undo.setGroupsByEvent(false);
        binder.setContents({draft, research, trash});
    }

    const void* notificationObject() const override
    {
        ++servicesAsked;
        // This is the address of the whole object, not of one of its two bases, so it equals the
        // &document that tests give PostRecorder as the sender.
        return this;
    }
    platform::UndoManager* undoManager() override
    {
        ++servicesAsked;
        return &undo;
    }
    void setHasChanges(bool changes) override { hasChanges = changes; }
    PLMBinderController* binderController() const override
    {
        ++servicesAsked;
        // The request is counted even when the answer is null. Tests clear hasBinder to play a
        // document whose binder is not attached yet.
        return hasBinder ? &binder : nullptr;
    }
    bool binderDocumentHasText(const PLMBinderDocument& item) const override
    {
        return withText.contains(item.uniqueID());
    }
    bool binderDocumentHasSynopsis(const PLMBinderDocument& item) const override
    {
        return withSynopsis.contains(item.uniqueID());
    }
    QString pathOfSnapshotsArchiveForBinderDocument(const PLMBinderDocument& item) const override
    {
        return snapshotsFolder + u'/' + item.uniqueID() + QStringLiteral(".snapshots");
    }
    QString filePathForBinderDocument_resolvingAliases(const PLMBinderDocument& item, bool) const override
    {
        // The alias flag is ignored; an item without an entry in filePaths gets a null string.
        return filePaths.value(item.uniqueID());
    }
    QString displayTitleForBinderDocument(const PLMBinderDocument& item) const override
    {
        return item.title().isEmpty() ? placeholderTitles.value(item.uniqueID()) : item.title();
    }
    QString templateBinderDocumentsFolderUUID() const override { return templatesFolderUUID; }
    QString projectPath() const override { return packagePath; }
    PLMCrossPlatformUIStatesPort* uiStatesCrossPlatformManager() override
    {
        ++servicesAsked;
        return this;
    }

    bool displayOption(PLMDisplayOption option) const override { return uiFlags[size_t(option)]; }
    void setDisplayOption(PLMDisplayOption option, bool value) override { uiFlags[size_t(option)] = value; }

    // Adds an item under the parent (a folder when not leaf) and to the binder's look-up table.
    PLMBinderDocumentPointer add(
        const PLMBinderDocumentPointer& parent, const QString& title, qint64 type = PLMBinderDocument::TextType)
    {
        // FolderType alone gets init(); any other type passed here becomes a leaf, so root folders
        // are made with root() instead.
        auto item = type == PLMBinderDocument::FolderType ? PLMBinderDocument::init() : PLMBinderDocument::initLeaf();
        item->setType(type);
        item->setTitle(title);
        parent->addChild(item);
        // The constructor has already given the binder its contents, so a later item has to be
        // entered in the table here to be found by its unique ID.
        binder.addBinderDocumentsToUUIDLookUpTable({item});
        return item;
    }

    // Every item of the binder: each root, then the items below it.
    PLMBinderDocumentList allItems() const
    {
        PLMBinderDocumentList items;
        // The walk starts from this object's own three roots, not from the binder's contents. Once
        // a test calls binder.setContents with another tree, its items are reached through the
        // binder, not through allItems or itemWithUUID.
        for (const PLMBinderDocumentPointer& root : {draft, research, trash}) {
            items.append(root);
            for (const JXBaseNodePointer& node : root->descendants())
                items.append(std::static_pointer_cast<PLMBinderDocument>(node));
        }
        return items;
    }
    PLMBinderDocumentPointer itemWithUUID(const QString& uuid) const
    {
        for (const PLMBinderDocumentPointer& item : allItems())
            if (item->uniqueID() == uuid)
                return item;
        return nullptr;
    }

    // Static, because the initialisers of draft, research and trash call it while the object is
    // still being made.
    static PLMBinderDocumentPointer root(qint64 type, const QString& title)
    {
        auto item = PLMBinderDocument::init();
        item->setType(type);
        item->setTitle(title);
        return item;
    }

    PLMBinderDocumentPointer draft = root(PLMBinderDocument::DraftFolderType, QStringLiteral("Draft"));
    PLMBinderDocumentPointer research = root(PLMBinderDocument::ResearchFolderType, QStringLiteral("Research"));
    PLMBinderDocumentPointer trash = root(PLMBinderDocument::TrashFolderType, QStringLiteral("Trash"));
    // Mutable, because binderController is const and yet hands out a non-const pointer.
    mutable PLMBinderController binder;
    bool hasBinder = true;
    platform::UndoManager undo;
    bool hasChanges = false;
    QSet<QString> withText;
    QSet<QString> withSynopsis;
    QString snapshotsFolder = QStringLiteral("/nonexistent");
    QHash<QString, QString> filePaths;
    QHash<QString, QString> placeholderTitles;
    QString templatesFolderUUID;
    QString packagePath;
    std::array<bool, PLMDisplayOptionCount> uiFlags {};
    // How often the model asked for the document's services.
    mutable int servicesAsked = 0;
};

// Records the notifications of one name from one sender.
class PostRecorder {
public:
    // The observer captures this, so a recorder has to stay where it was built; a copy's posts
    // would still go to the first one's list.
    PostRecorder(const QString& name, const void* object)
        : m_token(platform::observe(name, object, [this](const platform::Notification& n) { posts.append(n); }))
    {
    }
    qsizetype count() const { return posts.size(); }
    // Titles of the items the last post carried.
    QStringList changedTitles() const
    {
        QStringList titles;
        // Without this check, last() would be called on an empty list.
        if (posts.isEmpty())
            return titles;
        const auto items = posts.last().userInfo.value(PLMChangedBinderDocumentsKey).value<PLMBinderDocumentList>();
        for (const auto& item : items)
            titles.append(item->title());
        return titles;
    }
    QList<platform::Notification> posts;

private:
    // Declared after posts, so the list exists before observing starts and is destroyed after the
    // token.
    platform::ObserverToken m_token;
};

// Runs the event loop until a call queued now (after everything already queued for this pass) has run.
inline void runOneEventLoopPass()
{
    static int sentinel = 0;
    bool done = false;
    platform::performAfterDelay(&sentinel, QStringLiteral("sentinel"), QVariant(), 0, [&done] { done = true; });
    // The wait ends as soon as the flag is set; ten seconds is just the ceiling before the
    // expectation fails.
    EXPECT_TRUE(QTest::qWaitFor([&done] { return done; }, 10'000));
}

// A view whose window colour decides its appearance (dark below mid-grey).
inline std::unique_ptr<QWidget> viewWithWindowColour(const QColor& color)
{
    auto widget = std::make_unique<QWidget>();
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    return widget;
}
