// Search strings: rebuilt from the item files (reading a text file again only when its digest changed,
// PDF text through poppler), stored and written, and kept across closing and opening.

#include "DocumentTestSupport.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/ports/PLMProjectSearchStringsPort.h"
#include "app/ports/PLMSearchIndexStrings.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/controls/PLMProgressPanel.h"
#include "framework/conversion/JXWebArchiveWriter.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/text/JXTextStorage.h"
#include "platform/text/AttributedStringData.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPainter>
#include <QPdfWriter>

using documenttest::readBytes;

namespace {

void writePDF(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QPdfWriter writer(path);
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 24));
    painter.drawText(QPointF(200, 800), text);
}

} // namespace

class SearchIndexStrings : public ProjectDocumentTest {
protected:
    void SetUp() override
    {
        ProjectDocumentTest::SetUp();
        project = std::make_unique<documenttest::SmallProject>(pathFor(QStringLiteral("Book.plum")));
        pdf = documenttest::ProjectBuilder::makeItem(PLMBinderDocument::PDFType, QStringLiteral("Paper"));
        pdf->setPathExtension(QStringLiteral("pdf"));
        project->builder.research->addChild(pdf);
        web = documenttest::ProjectBuilder::makeItem(PLMBinderDocument::WebArchiveType, QStringLiteral("Page"));
        web->setPathExtension(QStringLiteral("webarchive"));
        project->builder.research->addChild(web);
        project->builder.write();
        const QString archive = QDir(project->builder.itemFolder(web)).filePath(QStringLiteral("content.webarchive"));
        QDir().mkpath(QFileInfo(archive).path());
        documenttest::writeBytes(archive,
            JXWebArchiveWriter::webArchiveWithHTML(
                "<html><head><title>T</title><script>hidden()</script></head><body><p>Tidal forces</p>"
                "<img src=\"http://127.0.0.1:9/never.png\"></body></html>",
                QStringLiteral("http://127.0.0.1:9/page.html")));
        writePDF(QDir(project->builder.itemFolder(pdf)).filePath(QStringLiteral("content.pdf")),
            QStringLiteral("Quantum gravity"));
        document = open(project->builder.path);
        ASSERT_TRUE(document);
    }

    PLMBinderDocumentPointer item(const PLMBinderDocumentPointer& fixtureItem) const
    {
        return document->binderDocumentForUniqueID(fixtureItem->uniqueID());
    }

    void closeDocument()
    {
        document->cleanUpProjectBeforeClose();
        document.reset();
    }

    // The strings the project's window leaves stored once the project is closed.
    PLMSearchIndexStringsTable stringsStoredOnClosing()
    {
        document->makeWindowControllers();
        const PLMSearchIndexStringsTable written = document->searchIndexStrings();
        EXPECT_FALSE(written.isEmpty());
        closeDocument();
        return written;
    }

    std::unique_ptr<documenttest::SmallProject> project;
    PLMBinderDocumentPointer pdf;
    PLMBinderDocumentPointer web;
    std::shared_ptr<PLMMainDocument> document;
};

// Whether a text at rest holds its characters as the very bytes of a packed string.
struct CharactersOfText : platform::AttributedString {
    static bool areTheBytesOf(const platform::AttributedString& text, const platform::PackedString& packed)
    {
        const Data& data = dataOf(text);
        return data.ropePieces.size() == 1 && data.ropePieces.front().text.isSharedWith(packed);
    }
};

TEST_F(SearchIndexStrings, AProjectOpenedWithoutThemRebuildsThemFromTheFilesAndWritesThem)
{
    ASSERT_TRUE(PLMProjectSearchIndex::of(*document).rebuildSearchIndexes());
    int rebuilt = 0;
    const auto observer
        = platform::NotificationCenter::defaultCenter().addObserver(PLMSearchIndexesWereRebuiltNotification,
            document->notificationObject(), [&rebuilt](const platform::Notification&) { ++rebuilt; });
    document->makeWindowControllers();
    platform::NotificationCenter::defaultCenter().removeObserver(observer);
    EXPECT_EQ(rebuilt, 1);
    EXPECT_FALSE(PLMProjectSearchIndex::of(*document).rebuildSearchIndexes());
    ASSERT_TRUE(PLMProjectSearchStringsPort::of(*document).syncSearchStringsPanel());
    EXPECT_EQ(PLMProjectSearchStringsPort::of(*document).syncSearchStringsPanel()->value(), 100);

    const PLMSearchIndexStringsTable& strings = document->searchIndexStrings();
    EXPECT_EQ(strings.value(project->scene->uniqueID()),
        (PLMSearchIndexStrings {QStringLiteral("Scene"), QStringLiteral("It was a dark and stormy night."),
            QStringLiteral("The storm."), QStringLiteral("Rewrite the opening."), QString()}));
    EXPECT_TRUE(strings.value(pdf->uniqueID()).text.toString().contains(QStringLiteral("Quantum gravity")))
        << strings.value(pdf->uniqueID()).text.toString().toStdString();
    // A web archive's text is its page's, read from the file alone.
    EXPECT_EQ(strings.value(web->uniqueID()).text, QStringLiteral("Tidal forces"));
    // The roots have no entry.
    EXPECT_FALSE(strings.contains(project->builder.draft->uniqueID()));
    // The file holds what memory holds.
    EXPECT_EQ(PLMXMLGenerator::sharedInstance().searchIndexesAtPath(document->searchIndexStringsFilePath()), strings);

    // Opened again, the archive's item still has its text.
    document->close();
    document.reset();
    document = open(project->builder.path);
    ASSERT_TRUE(document);
    document->makeWindowControllers();
    EXPECT_EQ(document->textStringForBinderDocument(item(web)), QStringLiteral("Tidal forces"));
}

TEST_F(SearchIndexStrings, ARebuildReadsATextFileAgainOnlyWhenItsDigestChanged)
{
    PLMProjectSearchIndex::of(*document).setRebuildSearchIndexes(false);
    document->makeWindowControllers();
    const PLMBinderDocumentPointer scene = item(project->scene);
    const PLMBinderDocumentPointer notes = item(project->notes);
    const QString scenePath = document->filePathForBinderDocument(scene);
    const QString notesPath = document->filePathForBinderDocument(notes);
    const QString sceneKey = scene->uniqueID() + QStringLiteral("/content.rtf");
    const QString notesKey = notes->uniqueID() + QStringLiteral("/content.rtf");
    // Held strings that differ from the files; the checksum table knows the scene's file as it is and an
    // older digest for the notes' file.
    PLMSearchIndexStringsTable held {
        {scene->uniqueID(), {QStringLiteral("Scene"), QStringLiteral("held text"), {}, {}, QStringLiteral("held")}},
        {notes->uniqueID(), {QStringLiteral("Notes"), QStringLiteral("held text"), {}, {}, {}}},
        {QStringLiteral("GONE"), {QStringLiteral("Deleted item"), {}, {}, {}, {}}},
    };
    document->setSearchIndexStrings(held);
    document->openPackage().cachedChecksumInfo().insert(
        sceneKey, JXFileManagerAdditions::SHA1ValueForFileAtPath(scenePath));
    document->openPackage().cachedChecksumInfo().insert(notesKey, QStringLiteral("0000"));

    // A list merges and skips the roots.
    document->rebuildSearchIndexStringsOfBinderDocuments_forceRebuildAllMediaFiles_suppressProgressPanel(
        PLMBinderDocumentList {scene, notes, document->binderController()->draftFolder()}, false, true);
    EXPECT_EQ(document->searchIndexStrings().value(scene->uniqueID()).text, QStringLiteral("held text"));
    EXPECT_EQ(document->searchIndexStrings().value(notes->uniqueID()).text, QStringLiteral("Research notes."));
    EXPECT_TRUE(document->searchIndexStrings().contains(QStringLiteral("GONE")));
    EXPECT_FALSE(document->searchIndexStrings().contains(document->binderController()->draftFolder()->uniqueID()));
    EXPECT_TRUE(document->openPackage().cachedChecksumInfo().contains(sceneKey));
    EXPECT_FALSE(document->openPackage().cachedChecksumInfo().contains(notesKey));
    EXPECT_FALSE(PLMProjectSearchStringsPort::of(*document).syncSearchStringsPanel());

    // A text file that is gone empties the text but keeps the held comments; a rebuild of all replaces the
    // strings, so deleted items lose theirs, and the word counts kept for the rebuilt strings go with them.
    const quint64 heldWords = document->wordCountForBinderDocument(notes);
    QFile::remove(scenePath);
    documenttest::writeBytes(notesPath, "{\\rtf1\\ansi A note of six words only.}");
    document->openPackage().cachedChecksumInfo().remove(notesKey);
    document->rebuildSearchIndexStringsOfBinderDocuments_forceRebuildAllMediaFiles_suppressProgressPanel(
        std::nullopt, false, true);
    EXPECT_EQ(document->searchIndexStrings().value(scene->uniqueID()).text, QString());
    EXPECT_EQ(heldWords, 2u);
    EXPECT_EQ(document->wordCountForBinderDocument(notes), 6u);
    EXPECT_EQ(document->searchIndexStrings().value(scene->uniqueID()).comments, QStringLiteral("held"));
    EXPECT_FALSE(document->searchIndexStrings().contains(QStringLiteral("GONE")));
}

TEST_F(SearchIndexStrings, StoringMarksTheProjectChangedButRetitlingDoesNot)
{
    PLMProjectSearchIndex::of(*document).setRebuildSearchIndexes(false);
    document->makeWindowControllers();
    const PLMBinderDocumentPointer scene = item(project->scene);
    document->updateSearchIndexStringsWithNewTitle_forBinderDocument(QStringLiteral("Renamed"), scene);
    EXPECT_FALSE(document->hasChanges());
    EXPECT_EQ(document->searchIndexStrings().value(scene->uniqueID()).title, QStringLiteral("Renamed"));

    document->setSearchIndexStringsOfBinderDocument_withTextString_synopsisString_notesString_commentsString(
        scene, QStringLiteral("Imported."), QString(), QString(), QString());
    EXPECT_TRUE(document->hasChanges());
    EXPECT_EQ(document->searchIndexStrings().value(scene->uniqueID()),
        (PLMSearchIndexStrings {QStringLiteral("Scene"), QStringLiteral("Imported."), {}, {}, {}}));

    // A saved item's strings follow its saved texts.
    const auto text = document->mainTextStorageForBinderDocument(scene);
    text->addComment_atRange(platform::AttributedString(QStringLiteral("Note this.")), platform::Range(0, 2));
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, false);
    ASSERT_TRUE(document->saveDocument(nullptr));
    EXPECT_EQ(document->searchIndexStrings().value(scene->uniqueID()),
        (PLMSearchIndexStrings {QStringLiteral("Scene"), QStringLiteral("It was a dark and stormy night."),
            QStringLiteral("The storm."), QStringLiteral("Rewrite the opening."), QStringLiteral("Note this.")}));
}

TEST_F(SearchIndexStrings, TheStoredFileIsTakenInAtFirstUseOrAfterTheOpenWithARebuildWhenUnreadable)
{
    const PLMSearchIndexStringsTable written = stringsStoredOnClosing();
    ASSERT_FALSE(written.isEmpty());

    // Stored strings: what the file holds, whenever they are first asked for.
    document = open(project->builder.path);
    ASSERT_TRUE(document);
    document->makeWindowControllers();
    EXPECT_EQ(document->searchIndexStrings(), written);
    EXPECT_FALSE(PLMProjectSearchIndex::of(*document).rebuildSearchIndexes());
    EXPECT_FALSE(PLMProjectSearchIndex::of(*document).isReadingSearchIndexStrings());
    // The file's identifiers and titles are the binder items' own strings, not copies of them.
    const PLMBinderDocumentPointer sceneItem = item(project->scene);
    const auto stored = document->searchIndexStrings().constFind(sceneItem->uniqueID());
    ASSERT_NE(stored, document->searchIndexStrings().cend());
    EXPECT_TRUE(stored.key().isSharedWith(sceneItem->uniqueID()));
    EXPECT_TRUE(stored->title.isSharedWith(sceneItem->title()));
    // A text read keeps one copy of its characters with its string, one byte a character; its edits leave
    // the string as it was.
    const auto scene = document->mainTextStorageForBinderDocument(item(project->scene));
    ASSERT_TRUE(scene);
    const platform::PackedString held = document->searchIndexStrings().value(project->scene->uniqueID()).text;
    EXPECT_TRUE(held.isNarrow());
    EXPECT_TRUE(scene->holdsNarrowCharacters());
    EXPECT_EQ(scene->substring(platform::Range(0, scene->length())), held.toString());
    // Not a copy: the open text holds the search string's own bytes.
    EXPECT_TRUE(CharactersOfText::areTheBytesOf(*scene, held));
    scene->replaceCharacters(platform::Range(0, 2), QStringLiteral("So"));
    EXPECT_EQ(held, QStringLiteral("It was a dark and stormy night."));
    EXPECT_EQ(document->searchIndexStrings().value(project->scene->uniqueID()).text, held);
    scene->replaceCharacters(platform::Range(0, 2), QStringLiteral("It"));
    closeDocument();

    // A damaged file: the open and the window do not wait for it; once the program is idle, one alert and
    // the strings rebuilt from the item files.
    const QString path = QDir(project->builder.path).filePath(QStringLiteral("Files/search.indexes"));
    documenttest::writeBytes(path, "<SearchIndexes><Document ID=\"x\"><Title>cut");
    alerts.clear();
    document = open(project->builder.path);
    ASSERT_TRUE(document);
    document->makeWindowControllers();
    EXPECT_TRUE(alerts.isEmpty());
    for (int round = 0; round < 20 && PLMProjectSearchIndex::of(*document).isReadingSearchIndexStrings(); ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
    EXPECT_FALSE(PLMProjectSearchIndex::of(*document).isReadingSearchIndexStrings());
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(document->searchIndexStrings().value(project->scene->uniqueID()).text,
        QStringLiteral("It was a dark and stormy night."));
    EXPECT_FALSE(PLMProjectSearchIndex::of(*document).rebuildSearchIndexes());
}

TEST_F(SearchIndexStrings, TheStoredFileReadAfterTheIndexArrivesUnaskedOrAtAnEarlierUse)
{
    const PLMSearchIndexStringsTable written = stringsStoredOnClosing();
    ASSERT_FALSE(written.isEmpty());

    // Asked for before any window: they are there.
    document = open(project->builder.path);
    ASSERT_TRUE(document);
    EXPECT_TRUE(PLMProjectSearchIndex::of(*document).isReadingSearchIndexStrings());
    EXPECT_EQ(document->searchIndexStrings(), written);
    EXPECT_FALSE(PLMProjectSearchIndex::of(*document).isReadingSearchIndexStrings());
    closeDocument();

    // Not asked for: they join the table on their own once the event loop runs after the window is made.
    document = open(project->builder.path);
    ASSERT_TRUE(document);
    document->makeWindowControllers();
    EXPECT_TRUE(PLMProjectSearchIndex::of(*document).isReadingSearchIndexStrings());
    for (int round = 0; round < 100 && PLMProjectSearchIndex::of(*document).isReadingSearchIndexStrings(); ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_FALSE(PLMProjectSearchIndex::of(*document).isReadingSearchIndexStrings());
    EXPECT_FALSE(PLMProjectSearchIndex::of(*document).rebuildSearchIndexes());
    EXPECT_EQ(document->searchIndexStrings(), written);
    EXPECT_FALSE(document->hasChanges());
}
