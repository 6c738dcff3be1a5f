// Stray files in a real package's data folder, recovered into binder items while the project opens; what
// cannot be moved is never deleted.

#include "DocumentTestSupport.h"
#include "support/EventLoopWaiting.h"

#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMProjectSettingsFiles.h"
#include "framework/text/JXTextStorage.h"

namespace {

// Search strings that still name an item whose folder lost its owner.
class IndexedTitles : public PLMProjectSettingsFiles {
public:
    explicit IndexedTitles(PLMSearchIndexStringsTable strings)
        : m_strings(std::move(strings))
    {
    }
    std::optional<PLMSearchIndexStringsTable> searchIndexesAtPath(
        const QString&, std::optional<platform::Error>*) override
    {
        return m_strings;
    }

private:
    PLMSearchIndexStringsTable m_strings;
};

} // namespace

class Recovery : public ProjectDocumentTest {
protected:
    void SetUp() override
    {
        ProjectDocumentTest::SetUp();
        project = std::make_unique<documenttest::SmallProject>(pathFor(QStringLiteral("Book.plum")));
        data = QDir(project->builder.path).filePath(QStringLiteral("Files/Data"));
    }

    QString inData(const QString& relative) const { return QDir(data).filePath(relative); }
    void put(const QString& relative, const QByteArray& bytes = "x") const
    {
        documenttest::writeBytes(inData(relative), bytes);
    }

    // Opens the project as the program does, with the search strings given.
    std::shared_ptr<PLMMainDocument> openWithWindow(const PLMSearchIndexStringsTable& strings = {})
    {
        auto document = std::make_shared<PLMMainDocument>();
        PLMMainDocumentNeighbours neighbours = PLMMainDocumentNeighbours::shared();
        neighbours.settingsFiles = std::make_shared<IndexedTitles>(strings);
        PLMProjectData::of(*document).setNeighbours(neighbours);
        // The strings come from the package's strings file: it must be there for the reader to be asked.
        if (!strings.isEmpty())
            documenttest::writeBytes(
                QDir(project->builder.path).filePath(QStringLiteral("Files/search.indexes")), "<SearchIndexes/>");
        platform::Error error;
        EXPECT_TRUE(document->readFromURL(QUrl::fromLocalFile(project->builder.path), PLMProjectDocumentType, &error))
            << error.localizedDescription().toStdString();
        document->makeWindowControllers();
        return document;
    }

    // The folder of recovered items: the last top-level item when one was made.
    static PLMBinderDocumentPointer recoveredFolder(const PLMMainDocument& document)
    {
        const PLMBinderDocumentList top = document.binderController()->contents();
        const PLMBinderDocumentPointer last = top.isEmpty() ? nullptr : top.last();
        return last && last->title().startsWith(QStringLiteral("Recovered Files (")) ? last : nullptr;
    }

    std::unique_ptr<documenttest::SmallProject> project;
    QString data;
};

TEST_F(Recovery, ACleanPackageIsLeftAlone)
{
    put(QStringLiteral("docs.checksum"));
    put(QStringLiteral("DOCS-old.Checksum"));
    put(QStringLiteral(".hidden"));
    // What an item's folder may hold beside its own files: hidden entries and packages.
    put(project->scene->uniqueID() + QStringLiteral("/.hidden"));
    put(project->scene->uniqueID() + QStringLiteral("/content.rtfd/TXT.rtf"));
    const QStringList before = QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    auto document = openWithWindow();
    EXPECT_FALSE(recoveredFolder(*document));
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_FALSE(document->hasChanges());
    EXPECT_EQ(QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
}

TEST_F(Recovery, StrayFilesAndFoldersBecomeItemsOfARecoveredFilesFolder)
{
    const QString scene = project->scene->uniqueID();
    const QString orphan = QStringLiteral("0A1B2C3D-0000-4000-8000-00000000ABCD");
    // A folder whose item the index no longer lists, its title still in the search strings.
    put(orphan + QStringLiteral("/content.rtf"), "{\\rtf1 Lost chapter.}");
    put(orphan + QStringLiteral("/notes.rtf"), "{\\rtf1 Lost notes.}");
    // Conflict copies beside an item's own files, a stray picture and a file in a subfolder.
    put(scene + QStringLiteral("/content 2.rtf"), "{\\rtf1 Other version.}");
    put(scene + QStringLiteral("/content 2.styles"), "");
    put(scene + QStringLiteral("/photo.JPG"));
    put(scene + QStringLiteral("/Old/draft.txt"));
    // A file lying in the data folder itself, and an empty stray folder.
    put(QStringLiteral("Loose.pdf"));
    QDir().mkpath(inData(QStringLiteral("Empty")));

    auto document = openWithWindow({{orphan, PLMSearchIndexStrings {QStringLiteral("Chapter Nine"), {}, {}, {}, {}}}});
    const PLMBinderDocumentPointer folder = recoveredFolder(*document);
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->iconFilename(), QStringLiteral("Warning.tiff"));
    EXPECT_TRUE(document->hasChanges());
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].title, QStringLiteral("Files were recovered."));
    EXPECT_TRUE(alerts[0].text.endsWith(QStringLiteral(
        "\n\nThe recovered files can be found in the \"Recovered Files\" folder at the bottom of the binder.")));

    QHash<QString, PLMBinderDocumentPointer> byTitle;
    for (const PLMBinderDocumentPointer& item : folder->binderDescendants())
        byTitle.insert(item->title(), item);
    EXPECT_EQ(byTitle.size(), 5) << QStringList(byTitle.keys()).join(u',').toStdString();

    const PLMBinderDocumentPointer conflicts = byTitle.value(QStringLiteral("Scene (Conflicts)"));
    ASSERT_TRUE(conflicts);
    EXPECT_EQ(conflicts->type(), PLMBinderDocument::TextType);
    const QDir conflictFolder(inData(conflicts->uniqueID()));
    EXPECT_TRUE(QFileInfo::exists(conflictFolder.filePath(QStringLiteral("content.rtf"))));
    EXPECT_TRUE(QFileInfo::exists(conflictFolder.filePath(QStringLiteral("content.styles"))));
    EXPECT_EQ(document->mainTextStorageForBinderDocument(conflicts)->string(), QStringLiteral("Other version."));

    const PLMBinderDocumentPointer photo = byTitle.value(QStringLiteral("photo"));
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->type(), PLMBinderDocument::ImageType);
    EXPECT_EQ(photo->pathExtension(), QStringLiteral("JPG"));
    EXPECT_TRUE(QFileInfo::exists(inData(photo->uniqueID() + QStringLiteral("/content.jpg"))));

    const PLMBinderDocumentPointer chapter = byTitle.value(QStringLiteral("Chapter Nine"));
    ASSERT_TRUE(chapter);
    EXPECT_NE(chapter->uniqueID(), orphan);
    EXPECT_EQ(document->searchIndexStrings().value(chapter->uniqueID()).text, QStringLiteral("Lost chapter."));
    EXPECT_EQ(document->mainTextStorageForBinderDocument(chapter)->string(), QStringLiteral("Lost chapter."));
    EXPECT_FALSE(QFileInfo::exists(inData(orphan)));

    const PLMBinderDocumentPointer draft = byTitle.value(QStringLiteral("draft"));
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->type(), PLMBinderDocument::OtherType);
    EXPECT_FALSE(QFileInfo::exists(inData(scene + QStringLiteral("/Old"))));
    const PLMBinderDocumentPointer loose = byTitle.value(QStringLiteral("loose"));
    ASSERT_TRUE(loose);
    EXPECT_EQ(loose->type(), PLMBinderDocument::PDFType);
    EXPECT_FALSE(QFileInfo::exists(inData(QStringLiteral("Empty"))));
    // The item's own files stay with it.
    EXPECT_EQ(document->mainTextStorageForBinderDocument(document->binderDocumentForUniqueID(scene))->string(),
        QStringLiteral("It was a dark and stormy night."));

    // Everything found a place: the next opening recovers nothing.
    ASSERT_TRUE(document->saveDocument(nullptr));
    const qsizetype topLevel = document->binderController()->contents().size();
    document->close();
    auto again = openWithWindow();
    EXPECT_EQ(again->binderController()->contents().size(), topLevel);
}

// A data folder of many entries is listed while the window is made: the check may follow the window. A
// project closed at once (maybe before its check ran) loses nothing, and the next opening recovers it all, once.
TEST_F(Recovery, ALargeDataFolderIsCheckedOnceItsListingIsIn)
{
    for (int i = 0; i < 150; ++i)
        put(QStringLiteral("0A1B2C3D-0000-4000-8000-%1/content.rtf").arg(i, 12, 10, QLatin1Char('0')),
            "{\\rtf1 Lost scene.}");
    put(QStringLiteral("Loose.pdf"));

    auto closedAtOnce = openWithWindow();
    closedAtOnce->close();
    closedAtOnce.reset();
    QCoreApplication::processEvents();
    // Closed unsaved: whatever it recovered is found again.
    alerts.clear();

    auto document = openWithWindow();
    ASSERT_TRUE(testtools::waitFor([&] { return recoveredFolder(*document) != nullptr; }, 10000));
    EXPECT_EQ(recoveredFolder(*document)->binderDescendants().size(), 151);
    EXPECT_EQ(alerts.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(inData(QStringLiteral("Loose.pdf"))));
    // Checked once: nothing more is found however long the window stays.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(alerts.size(), 1);
}

TEST_F(Recovery, UntitledRecoveriesAreNumberedInOrder)
{
    put(QStringLiteral("11111111-0000-4000-8000-000000000001/content.rtf"), "{\\rtf1 One.}");
    put(QStringLiteral("11111111-0000-4000-8000-000000000002/synopsis.txt"), "Two.");
    auto document = openWithWindow();
    const PLMBinderDocumentPointer folder = recoveredFolder(*document);
    ASSERT_TRUE(folder);
    QStringList titles;
    for (const PLMBinderDocumentPointer& item : folder->binderDescendants())
        titles.append(item->title());
    titles.sort();
    EXPECT_EQ(titles, (QStringList {QStringLiteral("Recovered File-1"), QStringLiteral("Recovered File-2")}));
}

TEST_F(Recovery, NothingThatCouldNotBeMovedIsDeleted)
{
    // A subfolder whose file cannot be moved out, and a stray folder holding only a hidden file.
    const QString stuck = inData(project->scene->uniqueID() + QStringLiteral("/Stuck"));
    put(project->scene->uniqueID() + QStringLiteral("/Stuck/keep.txt"), "keep");
    put(QStringLiteral("Hidden/.keep"), "keep");
    {
        ReadOnlyGuard readOnly(stuck);
        REQUIRE_READ_ONLY(readOnly);
        auto document = openWithWindow();
        EXPECT_FALSE(recoveredFolder(*document)) << "no empty item stands for the file that stayed";
    }
    EXPECT_EQ(documenttest::readBytes(QDir(stuck).filePath(QStringLiteral("keep.txt"))), QByteArray("keep"));
    const QStringList hidden = QDir(data).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    bool hiddenKept = false;
    for (const QString& name : hidden)
        hiddenKept = hiddenKept || QFileInfo::exists(QDir(inData(name)).filePath(QStringLiteral(".keep")));
    EXPECT_TRUE(hiddenKept);
}
