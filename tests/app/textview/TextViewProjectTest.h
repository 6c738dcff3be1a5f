#pragma once

#include "app/document/DocumentTestSupport.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/foundation/UserDefaults.h"

#include <QVariant>

#include <memory>

// A project the test builds, opened with its window as the program opens it, and with back-link bookmarks made
// (as a link typed or dropped into a text makes one in the item it names).
class TextViewProjectTest : public ProjectDocumentTest {
protected:
    void SetUp() override
    {
        ProjectDocumentTest::SetUp();
        platform::UserDefaults::standard().setBool(QStringLiteral("PLMCreateBackLinkBookmarks"), true);
    }

    // Opens the builder's project, once written, with its window.
    void openWithWindow()
    {
        document = open(builder->path);
        ASSERT_TRUE(document);
        PLMProjectPort::setWindowControllerMaker(&PLMMainWindowController::makeForDocument);
        document->makeWindowControllers();
        PLMProjectPort::setWindowControllerMaker(nullptr);
    }

    void TearDown() override
    {
        if (document)
            document->close();
        document.reset();
        platform::UserDefaults::standard().removeObject(QStringLiteral("PLMCreateBackLinkBookmarks"));
        ProjectDocumentTest::TearDown();
    }

    // The opened project's item for the builder's item.
    PLMBinderDocumentPointer item(const PLMBinderDocumentPointer& fixture) const
    {
        return document->binderDocumentForUniqueID(fixture->uniqueID());
    }

    // Whether the target keeps a bookmark back to the referring item.
    bool hasBackLink(const PLMBinderDocumentPointer& target, const PLMBinderDocumentPointer& referring) const
    {
        for (const QVariant& bookmark : item(target)->bookmarks()) {
            if (bookmark.toMap().value(PLMBookmarkDocumentUUIDKey).toString() == referring->uniqueID())
                return true;
        }
        return false;
    }

    std::unique_ptr<documenttest::ProjectBuilder> builder;
    std::shared_ptr<PLMMainDocument> document;
};
