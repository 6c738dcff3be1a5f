#pragma once

// An editor pane on an opened fixture project, in a stand-in project window: a draft with a chapter of
// three scenes (the last with two subscenes), two loose scenes, an empty folder and a picture.

#include "../document/DocumentTestSupport.h"

#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMEditorPanePort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/PictureBytes.h"
#include "tests/support/ScopedDefault.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>

namespace editorpanetest {

using ::ScopedDefault;

// The project window as far as a pane asks it.
class StandInWindow : public PLMEditorPaneWindowPort {
public:
    explicit StandInWindow(PLMMainDocument* document)
        : m_document(document)
    {
    }
    PLMMainDocument* mainDocument() const override { return m_document; }
    void endEditing() override { }
    void setIgnoreSelectionChanges(bool) override { }
    void revealBinderDocumentsInBinder(const PLMBinderDocumentList&) override { }
    PLMBinderDocumentPointer defaultTemplateBinderDocumentForCurrentSelection() override { return nullptr; }
    PLMBinderDocumentList uniqueCopiesOfBinderDocuments_includingChildren_andSnapshots_updateFileDates(
        const PLMBinderDocumentList&, bool, bool, bool) override
    {
        return {};
    }
    PLMEditorPanePort* currentDocumentViewController() override { return current; }
    void updateToolbarViewModeSegmentedControl() override { ++toolbarUpdates; }
    QWidget* window() const override { return windowWidget; }
    void openDockedCopyholderWithBinderDocument_inPane(
        const PLMBinderDocumentPointer& item, PLMEditorPanePort*) override
    {
        copyholderItem = item;
    }
    PLMBinderDocumentList allBinderDocumentsInCurrentCollection() const override { return sidebar; }

    PLMEditorPanePort* current = nullptr;
    int toolbarUpdates = 0;
    // The project window's widget, the item last opened in a copyholder, the sidebar's list.
    QWidget* windowWidget = nullptr;
    PLMBinderDocumentPointer copyholderItem;
    PLMBinderDocumentList sidebar;

private:
    PLMMainDocument* m_document;
};

// Runs the event loop until the condition holds or five seconds have passed.
template <typename Condition> bool waitFor(Condition condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}

// Two panes' views shown in a splitter of the test's: the panes own their views, so they take them back from the
// splitter before it goes.
struct ViewsGivenBack {
    QWidget* first;
    QWidget* second;
    ~ViewsGivenBack()
    {
        first->setParent(nullptr);
        second->setParent(nullptr);
    }
};

// Shows the window at that size, waits until it is on the screen and makes it the active window.
inline void showActive(QWidget& window, QSize size)
{
    window.resize(size);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
}

// Gives a built media item its file, content.pdf: a PDF of that many pages, each showing its number ("Page 1");
// answers the file's path.
inline QString writeNumberedPDF(
    const documenttest::ProjectBuilder& builder, const PLMBinderDocumentPointer& item, int pages)
{
    QDir().mkpath(builder.itemFolder(item));
    const QString path = QDir(builder.itemFolder(item)).filePath(QStringLiteral("content.pdf"));
    documenttest::writeBytes(path, testpictures::numberedPages(pages));
    return path;
}

// Gives a built picture item its file, content.png: 80 by 60 pixels of yellow.
inline bool writeYellowPicture(const documenttest::ProjectBuilder& builder, const PLMBinderDocumentPointer& item)
{
    QDir().mkpath(builder.itemFolder(item));
    QImage image(80, 60, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    return image.save(QDir(builder.itemFolder(item)).filePath(QStringLiteral("content.png")));
}

} // namespace editorpanetest

// A pane of a stand-in project window (of the Window class) on a project that the test opens.
template <typename Window = editorpanetest::StandInWindow> class StandInPaneTest : public ProjectDocumentTest {
protected:
    void TearDown() override
    {
        closePane();
        ProjectDocumentTest::TearDown();
    }

    void closePane()
    {
        pane.reset();
        window.reset();
        document.reset();
    }

    // Opens the project at the path in a new pane of a stand-in window, in place of what was open, at the
    // pane's own size; the pane saves its state under the autosave name when one is given.
    void openUnsizedPane(const QString& path, const QString& autosaveName = {})
    {
        closePane();
        document = open(path);
        ASSERT_TRUE(document);
        document->makeWindowControllers();
        window = std::make_unique<Window>(document.get());
        pane = PLMDocumentViewController::initWithMainWindowController(window.get());
        ASSERT_TRUE(pane);
        window->current = pane.get();
        if (!autosaveName.isEmpty())
            pane->setAutosaveName(autosaveName);
    }

    // The same, the pane 600 by 500 pixels.
    void openPane(const QString& path, const QString& autosaveName = {})
    {
        ASSERT_NO_FATAL_FAILURE(openUnsizedPane(path, autosaveName));
        pane->view()->resize(600, 500);
    }

    // The opened project's item of that title (the first one in binder order).
    PLMBinderDocumentPointer item(const QString& title) const
    {
        for (const PLMBinderDocumentPointer& candidate : document->allBinderDocuments()) {
            if (candidate->title() == title)
                return candidate;
        }
        ADD_FAILURE() << "no item " << title.toStdString();
        return nullptr;
    }
    PLMBinderDocumentList items(const QStringList& titles) const
    {
        PLMBinderDocumentList list;
        for (const QString& title : titles)
            list.append(item(title));
        return list;
    }

    std::shared_ptr<PLMMainDocument> document;
    std::unique_ptr<Window> window;
    std::unique_ptr<PLMDocumentViewController> pane;
};

class EditorPaneTest : public StandInPaneTest<> {
protected:
    void SetUp() override
    {
        ProjectDocumentTest::SetUp();
        documenttest::ProjectBuilder builder(pathFor(QStringLiteral("Pane.plum")));
        using Type = PLMBinderDocument::Type;
        auto chapter
            = builder.add(builder.draft, Type::FolderType, QStringLiteral("Chapter"), QStringLiteral("Chapter notes."));
        builder.add(chapter, Type::TextType, QStringLiteral("Scene 1"), QStringLiteral("One."));
        builder.add(chapter, Type::TextType, QStringLiteral("Scene 2"), QStringLiteral("Two."));
        auto scene3 = builder.add(chapter, Type::TextType, QStringLiteral("Scene 3"), QStringLiteral("Three."));
        builder.add(scene3, Type::TextType, QStringLiteral("Subscene A"), QStringLiteral("A."));
        builder.add(scene3, Type::TextType, QStringLiteral("Subscene B"), QStringLiteral("B."));
        builder.add(builder.draft, Type::TextType, QStringLiteral("Loose 1"), QStringLiteral("Loose one."));
        builder.add(builder.draft, Type::TextType, QStringLiteral("Loose 2"), QStringLiteral("Loose two."));
        builder.add(builder.draft, Type::FolderType, QStringLiteral("Empty"));
        auto pictures = builder.add(builder.research, Type::FolderType, QStringLiteral("Pictures"));
        builder.add(pictures, Type::ImageType, QStringLiteral("Picture"));
        builder.add(pictures, Type::ImageType, QStringLiteral("Picture 2"));
        builder.write();
        openPane(builder.path);
    }

    QStringList titlesOf(const QStringList& uuids) const
    {
        QStringList titles;
        for (const QString& uuid : uuids)
            titles.append(document->binderDocumentForUniqueID(uuid)->title());
        return titles;
    }
    // Waits until a joined text has loaded.
    bool finishLoading()
    {
        return editorpanetest::waitFor([this] { return !pane->isLoadingAggregateText(); });
    }
    QStringList shownComponentTitles() const
    {
        QStringList titles;
        for (const JXTextComponent& component : pane->aggregateTextStorage()->components())
            titles.append(document->binderDocumentForUniqueID(component.identifier)->title());
        return titles;
    }
};
