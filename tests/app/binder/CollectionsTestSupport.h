#pragma once

// The project window of WindowTestSupport.h with its collections: helpers to make arbitrary collections of
// the fixture's items and to read a collection's members by title, and a recording alert presenter.

#include "tests/app/window/WindowTestSupport.h"

#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMArbitraryCollectionsTableController.h"
#include "app/ports/PLMCollectionSearchPort.h"
#include "app/window/PLMCollectionsController.h"
#include "platform/appkit/Alert.h"

// A project search that finds fixed items and lists them in a fixed order.
class FakeCollectionSearch : public PLMCollectionSearchPort {
public:
    PLMBinderDocumentList binderDocumentsFromCollectionSearch(const std::shared_ptr<PLMCollection>&) override
    {
        return found;
    }
    PLMBinderDocumentList arrangedObjects() const override { return listed; }
    PLMBinderDocumentList found;
    PLMBinderDocumentList listed;
};

// Answers every alert with the given button and records the messages shown.
class AlertRecorder {
public:
    explicit AlertRecorder(qint64 answer = platform::AlertFirstButtonReturn)
    {
        m_previous = platform::Alert::setPresenter([this, answer](const platform::Alert& alert) {
            messages << alert.messageText;
            return platform::Alert::Response {answer, false};
        });
    }
    ~AlertRecorder() { platform::Alert::setPresenter(m_previous); }
    QStringList messages;

private:
    platform::Alert::Presenter m_previous;
};

class CollectionsTest : public ProjectWindowTest {
protected:
    PLMCollectionsController& collections() const { return *controller->collectionsController(); }
    PLMArbitraryCollectionsTableController& table() const
    {
        return *controller->collectionsController()->arbitraryCollectionController();
    }
    PLMBinderDocumentList items(const QStringList& names) const
    {
        PLMBinderDocumentList found;
        for (const QString& name : names)
            found << item(name);
        return found;
    }
    // An arbitrary collection of the named items appended to the list (not selected).
    std::shared_ptr<PLMCollection> addCollection(const QString& title, const QStringList& names)
    {
        auto collection = PLMCollection::initRegularCollection();
        collection->setTitle(title);
        QStringList uuids;
        for (const QString& name : names)
            uuids << this->uuids.value(name);
        collection->setBinderDocumentUUIDs(uuids);
        PLMCollectionsController::CollectionList list = collections().collections();
        list << collection;
        collections().setCollections(list);
        return collection;
    }
    // The titles of the collection's members, in order.
    QStringList memberTitles(const std::shared_ptr<PLMCollection>& collection) const
    {
        QStringList titles;
        for (const QString& uuid : collection->binderDocumentUUIDs().value_or(QStringList()))
            titles << (document->binderDocumentForUniqueID(uuid) ? document->binderDocumentForUniqueID(uuid)->title()
                                                                 : QStringLiteral("?"));
        return titles;
    }
    QStringList tableTitles() const { return titlesOf(table().arrangedObjects()); }
    QStringList collectionTitles() const
    {
        QStringList titles;
        for (const auto& collection : collections().collections())
            titles << collection->title();
        return titles;
    }
    // Saves as a close does and opens the project again with its window.
    void reopen()
    {
        // No backup at close: it would ask for a backup folder.
        setDefault(PLMEnableAutomaticBackup, false);
        document->canCloseDocument({});
        document->close();
        document.reset();
        openWindow();
    }
};
