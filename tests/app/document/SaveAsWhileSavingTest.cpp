// Save As over another project while this project's own save is still writing its index, with its automatic
// save falling due while the copy's progress panel draws: the Save As waits for the index, no save of this
// project runs while its package is copied, and both projects come out whole.

#include "DocumentTestSupport.h"

#include "app/document/PLMIndexFileWriter.h"
#include "app/ports/PLMProjectIndexWritesPort.h"
#include "app/ports/PLMProjectPreferenceNames.h"
#include "framework/foundation/desktop/JXFileCoordinatorAdditions.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/UserDefaults.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

// More items than the copy shows its progress panel for.
constexpr int sceneCount = 110;

// Every index written, in order; the first write of the project's own index waits, once it has begun, until
// the Save As has begun too.
struct IndexWrites {
    QString heldIndexPath;
    std::atomic<bool> heldWriteBegun {false};
    std::atomic<bool> saveAsBegun {false};
    std::mutex mutex;
    QStringList paths;

    bool write(const QByteArray& data, const QString& path)
    {
        bool hold = false;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            hold = path == heldIndexPath && !paths.contains(path);
            paths.append(path);
        }
        if (hold) {
            heldWriteBegun = true;
            while (!saveAsBegun)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // The Save As is well on its way before this write ends.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        return PLMIndexFileWriter::writeDataAtomically(data, path, nullptr);
    }

    QStringList written()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return paths;
    }
};

void prepend(PLMMainDocument& document, const QString& uuid, const QString& text)
{
    const PLMBinderDocumentPointer item = document.binderDocumentForUniqueID(uuid);
    ASSERT_TRUE(item);
    document.mainTextStorageForBinderDocument(item)->replaceCharacters(platform::Range(0, 0), text);
    document.markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, PLMMainTextChange, false);
}

QString textOf(PLMMainDocument& document, const QString& uuid)
{
    const PLMBinderDocumentPointer item = document.binderDocumentForUniqueID(uuid);
    return item ? document.mainTextStorageForBinderDocument(item)->string() : QStringLiteral("<missing>");
}

// Whether the copy's progress panel was shown (and drew, which runs the due timers).
class CopyPanelWatcher : public QObject {
public:
    CopyPanelWatcher() { qApp->installEventFilter(this); }
    ~CopyPanelWatcher() override { qApp->removeEventFilter(this); }
    bool shown = false;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            if (const auto* label = static_cast<QWidget*>(watched)->findChild<QLabel*>();
                label && label->text() == QStringLiteral("Copying project..."))
                shown = true;
        }
        return false;
    }
};

} // namespace

class SaveAsWhileSaving : public ProjectDocumentTest {
protected:
    void SetUp() override
    {
        ProjectDocumentTest::SetUp();
        platform::UserDefaults::standard().setObject(PLMAutoSavePeriod, 0.01);
        PLMProjectPort::setWindowControllerMaker(
            [](PLMProjectPort&) { return std::make_shared<platform::WindowController>(); });
    }

    void TearDown() override
    {
        PLMProjectPort::setWindowControllerMaker(nullptr);
        platform::UserDefaults::standard().removeObject(PLMAutoSavePeriod);
        ProjectDocumentTest::TearDown();
    }
};

TEST_F(SaveAsWhileSaving, TheSaveAsWaitsForTheIndexHoldsTheAutosaveOffAndLeavesBothProjectsWhole)
{
    // The two projects, made once and copied for each run.
    const QString madeBook = pathFor(QStringLiteral("made/Book.plum"));
    documenttest::ProjectBuilder book(madeBook);
    const PLMBinderDocumentPointer chapter
        = book.add(book.draft, PLMBinderDocument::FolderType, QStringLiteral("Chapter"));
    QStringList scenes;
    for (int i = 0; i < sceneCount; ++i)
        scenes << book.add(chapter, PLMBinderDocument::TextType, QStringLiteral("Scene %1").arg(i),
                          QStringLiteral("Scene %1 as it was.").arg(i))
                      ->uniqueID();
    book.write();
    const documenttest::SmallProject other(pathFor(QStringLiteral("made/Other.plum")));
    const QString first = scenes.first();
    const QString last = scenes.last();

    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE(run);
        const QDir place(pathFor(QStringLiteral("run %1").arg(run)));
        ASSERT_TRUE(QDir().mkpath(place.path()));
        const QString source = place.filePath(QStringLiteral("Book.plum"));
        const QString target = place.filePath(QStringLiteral("Other.plum"));
        ASSERT_TRUE(JXFileCoordinatorAdditions::copyItemAtPath_toPath_error(madeBook, source));
        ASSERT_TRUE(JXFileCoordinatorAdditions::copyItemAtPath_toPath_error(other.builder.path, target));
        const QString sourceIndex = PLMProjectSavingPort::plumXMLPathForProjectPath(source);
        const QString targetIndex = PLMProjectSavingPort::plumXMLPathForProjectPath(target);

        auto document = open(source);
        ASSERT_TRUE(document);
        document->makeWindowControllers();
        ASSERT_TRUE(document->mainWindowController());
        IndexWrites writes;
        writes.heldIndexPath = sourceIndex;
        PLMProjectIndexWritesPort::of(*document).setIndexDataWriter(
            [&writes](const QByteArray& data, const QString& path) { return writes.write(data, path); });

        // A save whose index is being written (held there), then an edit whose automatic save falls due.
        prepend(*document, first, QStringLiteral("Saved. "));
        ASSERT_TRUE(document->saveDocument(nullptr));
        while (!writes.heldWriteBegun)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        prepend(*document, last, QStringLiteral("Unsaved. "));
        ASSERT_TRUE(document->changeTracker().hasPendingAutosave());
        std::this_thread::sleep_for(std::chrono::milliseconds(30));

        writes.saveAsBegun = true;
        const CopyPanelWatcher panel;
        platform::Error error;
        ASSERT_TRUE(document->saveToURL(
            QUrl::fromLocalFile(target), PLMProjectDocumentType, platform::SaveOperation::SaveAs, &error))
            << error.localizedDescription().toStdString() << " / " << error.localizedRecoverySuggestion().toStdString();
        EXPECT_TRUE(panel.shown);
        EXPECT_TRUE(alerts.isEmpty());
        EXPECT_EQ(QDir::cleanPath(document->projectPath()), target);
        EXPECT_FALSE(document->hasChanges());
        EXPECT_FALSE(document->changeTracker().hasPendingAutosave());
        // This project's index was written by its own save alone; the copy's once, into the copy.
        EXPECT_EQ(writes.written(), (QStringList {sourceIndex, targetIndex}));
        document->close();
        document.reset();

        // Nothing is left beside them once the project the copy replaced is removed.
        PLMSaveAsLeftovers::waitForRemovals();
        EXPECT_EQ(place.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
            (QStringList {QStringLiteral("Book.plum"), QStringLiteral("Other.plum")}));
        // This project as its own save left it, unlocked; the new one with both edits and every item.
        EXPECT_FALSE(QFileInfo::exists(documenttest::lockPath(source)));
        const auto saved = open(source);
        ASSERT_TRUE(saved);
        saved->makeWindowControllers();
        EXPECT_EQ(textOf(*saved, first), QStringLiteral("Saved. Scene 0 as it was."));
        EXPECT_EQ(textOf(*saved, last), QStringLiteral("Scene %1 as it was.").arg(sceneCount - 1));
        saved->close();
        const auto copy = open(target);
        ASSERT_TRUE(copy);
        copy->makeWindowControllers();
        EXPECT_EQ(textOf(*copy, first), QStringLiteral("Saved. Scene 0 as it was."));
        EXPECT_EQ(textOf(*copy, last), QStringLiteral("Unsaved. Scene %1 as it was.").arg(sceneCount - 1));
        for (const QString& scene : std::as_const(scenes))
            EXPECT_TRUE(copy->binderDocumentForUniqueID(scene)) << scene.toStdString();
        EXPECT_FALSE(copy->binderDocumentForUniqueID(other.scene->uniqueID()));
        copy->close();
    }
}
