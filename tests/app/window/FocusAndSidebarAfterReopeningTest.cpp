// What the window was left with comes back when the project is opened again: the view that had the keyboard
// has it (the editor when none did), and the sidebar shows the binder or the search results it showed, the
// search run again.
#include "WindowTestSupport.h"

#include "app/binder/PLMCollection.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/search/PLMSearchResultsController.h"
#include "app/window/PLMCollectionsController.h"

#include <QApplication>

class FocusAndSidebarAfterReopeningTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        // Closing takes no backup (into a folder this machine may not have).
        setDefault(QStringLiteral("PLMEnableAutomaticBackup"), false);
    }
    void TearDown() override
    {
        ProjectWindowTest::TearDown();
        setProjectSearchMaker(nullptr);
    }
    // Saved, closed as at quitting, and opened again.
    void reopen()
    {
        ASSERT_TRUE(document->saveDocument(nullptr));
        document->cleanUpProjectBeforeClose();
        document->close();
        document.reset();
        controller = nullptr;
        openWindow();
    }
    static bool within(const QWidget* view, const QWidget* focus)
    {
        return view && focus && (view == focus || view->isAncestorOf(focus));
    }
    PLMSearchResultsController* search() const
    {
        return dynamic_cast<PLMSearchResultsController*>(
            &controller->collectionsController()->searchResultsController());
    }
    // Search in Project, the word typed, Return: the results list shows.
    void searchFor(const QString& text)
    {
        controller->runCommand(platform::CommandId {u"showProjectSearch"}, nullptr);
        PLMSearchField* field = controller->sidebars().searchViewField();
        ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_TRUE(
            waitUntil([&] { return controller->selectedBinderTabIdentifier() == PLMSearchResultsTabIdentifier; }));
    }
};

TEST_F(FocusAndSidebarAfterReopeningTest, TheViewThatHadTheKeyboardHasItAgain)
{
    enum Place { Binder, MainEditor, SupportingEditor };
    const struct {
        const char* name;
        quint64 splitType;
        Place place;
    } cases[] = {
        {"the binder", 0, Binder},
        {"the editor", 0, MainEditor},
        {"the right editor", 2, SupportingEditor},
        {"the top editor", 1, SupportingEditor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openWindow();
        controller->setDocumentSplitType(c.splitType);
        controller->mainDocumentViewController()->setBinderDocuments({item(QStringLiteral("s1"))});
        if (c.splitType != 0)
            controller->supportingDocumentViewController()->setBinderDocuments({item(QStringLiteral("s2"))});
        const auto viewOf = [&](Place place) -> QWidget* {
            switch (place) {
            case Binder:
                return &binder();
            case MainEditor:
                return controller->mainDocumentViewController()->currentView();
            case SupportingEditor:
                return controller->supportingDocumentViewController()->currentView();
            }
            return nullptr;
        };
        QWidget* view = viewOf(c.place);
        ASSERT_TRUE(view);
        view->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(waitUntil([&] { return within(view, QApplication::focusWidget()); }));

        reopen();
        ASSERT_EQ(controller->documentSplitType(), c.splitType);
        QWidget* again = viewOf(c.place);
        ASSERT_TRUE(again);
        EXPECT_TRUE(waitUntil([&] { return within(again, QApplication::focusWidget()); }))
            << "the focus is in "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
        document->close();
        document.reset();
        controller = nullptr;
    }
}

TEST_F(FocusAndSidebarAfterReopeningTest, AProjectLeftWithoutAFocusedViewOpensWithTheEditorFocused)
{
    // Left with a text in the editor, and no view of the window holding the keyboard.
    openWindow();
    controller->mainDocumentViewController()->setBinderDocuments({item(QStringLiteral("s1"))});
    ASSERT_TRUE(waitUntil([&] {
        return controller->mainDocumentViewController()->currentView()
            == controller->mainDocumentViewController()->textView();
    }));
    document->setUIElementState_forKey(false, QStringLiteral("sidebarViewIsCurrent"));
    reopen();
    QWidget* editorView = controller->mainDocumentViewController()->currentView();
    ASSERT_TRUE(editorView);
    EXPECT_EQ(editorView, controller->mainDocumentViewController()->textView());
    EXPECT_TRUE(waitUntil([&] { return within(editorView, QApplication::focusWidget()); }));
}

// A project never opened before has no view to give the keyboard back to, and its editor shows nothing: the
// binder takes the keyboard with its first row selected, so that the arrow keys work at once.
TEST_F(FocusAndSidebarAfterReopeningTest, AProjectWithNoSavedWindowStateOpensWithTheBinderFocused)
{
    openWindow();
    ASSERT_TRUE(waitUntil([&] { return within(&binder(), QApplication::focusWidget()); }))
        << "the focus is in "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
    EXPECT_EQ(selectedInBinder(), QStringList {QStringLiteral("Draft")});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(waitUntil([&] { return selectedInBinder() == QStringList {QStringLiteral("Chapter")}; }))
        << selectedInBinder().join(u',').toStdString();
}

TEST_F(FocusAndSidebarAfterReopeningTest, TheSidebarComesBackAsItWasLeft)
{
    PLMSearchResultsController::install();
    const QStringList scenes {
        QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3"), QStringLiteral("s4"), QStringLiteral("s5")};
    const auto resultTitles = [this] {
        QStringList titles;
        for (const PLMBinderDocumentPointer& result : search()->arrangedObjects())
            titles << result->title();
        return titles;
    };

    // A search, then Reveal in Binder: the binder comes back, with its tab.
    openWindow();
    searchFor(QStringLiteral("scene"));
    ASSERT_EQ(resultTitles(), scenes);
    controller->revealBinderDocumentsInBinder({item(QStringLiteral("s3"))});
    EXPECT_EQ(controller->selectedBinderTabIdentifier(), PLMBinderTabIdentifier);
    EXPECT_EQ(controller->collectionsController()->currentCollection(),
        controller->collectionsController()->binderCollection());
    reopen();
    EXPECT_EQ(controller->selectedBinderTabIdentifier(), PLMBinderTabIdentifier);
    EXPECT_EQ(controller->collectionsController()->currentCollection(),
        controller->collectionsController()->binderCollection());
    EXPECT_TRUE(binder().isVisible());
    EXPECT_EQ(selectedInBinder(), QStringList {QStringLiteral("s3")});

    // Left on the results: they come back with the search run again.
    searchFor(QStringLiteral("scene"));
    reopen();
    EXPECT_EQ(controller->selectedBinderTabIdentifier(), PLMSearchResultsTabIdentifier);
    EXPECT_EQ(controller->collectionsController()->currentCollection(),
        controller->collectionsController()->searchResultsCollection());
    EXPECT_EQ(resultTitles(), scenes);
    EXPECT_EQ(controller->searchResultsTable()->numberOfRows(), 5);
    EXPECT_TRUE(controller->searchResultsTable()->isVisible());

    // Closing the results shows the binder again.
    controller->collectionsController()->closeCurrentCollection();
    EXPECT_EQ(controller->selectedBinderTabIdentifier(), PLMBinderTabIdentifier);
    EXPECT_TRUE(binder().isVisible());
}
