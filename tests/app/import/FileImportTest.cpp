// Files and folders into the binder: item types, the package files they get, media moved out of the Draft,
// link cycles, Stop, and the texts read back after the project is saved and opened again.
#include "ImportTestSupport.h"

#include <QDateTime>
#include <QFile>

namespace {

// The same outline serves two tests with different results: inside an imported folder it comes in
// under an item named Plan, while imported alone it gives Act One directly.
const QByteArray opml = "<?xml version=\"1.0\"?><opml version=\"2.0\"><head><title>Plan</title></head><body>"
                        "<outline text=\"Act One\"><outline text=\"Meeting\" _note=\"They meet.\"/></outline>"
                        "</body></opml>";

} // namespace

class FileImport : public ImportTest {
protected:
    // A folder of every kind of file: texts, a subfolder with a dot-file, pictures, a PDF, a movie, an outline
    // and a link back to the folder itself.
    QString writeSourceFolder()
    {
        // Everything is written under the test's own folder, and the path returned is the one to
        // import.
        const QString root = pathFor(QStringLiteral("Source"));
        writeFile(QStringLiteral("Source/Notes.txt"), "Plain notes.\n");
        // The first line is metadata: the item is expected to be called "The Real Title", not
        // "Chapter".
        writeFile(QStringLiteral("Source/Chapter.md"), "title: The Real Title\n\nIt began.\n");
        writeFile(QStringLiteral("Source/.hidden.txt"), "never imported");
        // The folder's name contains a dot, which must not be cut off like a file extension: the
        // title expected is "Sub.d".
        writeFile(QStringLiteral("Source/Sub.d/Inner.txt"), "Inside.\n");
        writeFile(QStringLiteral("Source/Sub.d/.DS_Store"), "junk");
        // Sixty-four zero bytes are no movie, so the item's type cannot have come from the
        // content.
        writeFile(QStringLiteral("Source/clip.mp4"), QByteArray(64, '\0'));
        writeFile(QStringLiteral("Source/Plan.opml"), opml);
        writePNG(QStringLiteral("Source/picture.png"));
        writePDF(QStringLiteral("Source/paper.pdf"), QStringLiteral("Quixotic words"));
        // A plain EXPECT, because the fatal checks of GoogleTest can be used only in functions
        // that return nothing.
        EXPECT_TRUE(QFile::link(root, root + QStringLiteral("/loop")));
        return root;
    }
};

TEST_F(FileImport, AFolderIntoTheDraftKeepsItsTextsAndSendsItsMediaToResearch)
{
    const QString source = writeSourceFolder();
    const PLMBinderDocumentPointer draft = binder().draftFolder();
    // Counted first, because what is checked later is that the import adds exactly one item there.
    const qsizetype researchBefore = binder().researchFolder()->childCount();

    const PLMBinderDocumentList made = importer().importFiles_intoParent_atIndex({source}, draft, 0);

    ASSERT_EQ(draft->binderChildAtIndex(0)->title(), QStringLiteral("Source"));
    const PLMBinderDocumentPointer folder = draft->binderChildAtIndex(0);
    QStringList children;
    for (const PLMBinderDocumentPointer& child : folder->binderChildren())
        children << outline(child);
    // Sorted so that the comparison does not depend on the order in which the folder was read.
    children.sort();
    // The link back to the folder is walked once, the dot-files never; the outline becomes a folder.
    EXPECT_EQ(children,
        (QStringList {QStringLiteral("Notes"), QStringLiteral("Plan [Act One [Meeting]]"),
            QStringLiteral("Sub.d [Inner]"), QStringLiteral("The Real Title")}));

    ASSERT_EQ(binder().researchFolder()->childCount(), researchBefore + 1);
    const PLMBinderDocumentPointer media = binder().researchFolder()->binderChildren().last();
    // Only the start and the closing bracket are compared; what stands between the brackets is
    // left open.
    EXPECT_TRUE(media->title().startsWith(QStringLiteral("Imported Media [")));
    EXPECT_TRUE(media->title().endsWith(QStringLiteral("]")));
    // Keyed by title, so the order of the media items does not matter, but two items of one title
    // would count as one.
    QMap<QString, qint64> types;
    for (const PLMBinderDocumentPointer& item : media->binderChildren())
        types.insert(item->title(), item->type());
    EXPECT_EQ(types,
        (QMap<QString, qint64> {{QStringLiteral("clip"), PLMBinderDocument::MediaType},
            {QStringLiteral("paper"), PLMBinderDocument::PDFType},
            {QStringLiteral("picture"), PLMBinderDocument::ImageType}}));
    EXPECT_EQ(made.size(), 4);
    EXPECT_EQ(importer().lastImportResultsMessage(),
        QStringLiteral("The draft can only contain text. Media files have been imported into the Research folder."));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().title, QStringLiteral("Import Results"));

    // The PDF's words are searchable; the media files are copies in the package.
    for (const PLMBinderDocumentPointer& item : media->binderChildren()) {
        const QString content = QDir(document->dataFolderPath())
                                    .filePath(item->uniqueID() + QStringLiteral("/content.") + item->pathExtension());
        // A copy has to be a regular file. The test of research files imported as links expects
        // the opposite.
        EXPECT_TRUE(QFileInfo(content).isFile() && !QFileInfo(content).isSymLink()) << content.toStdString();
        if (item->type() == PLMBinderDocument::PDFType)
            EXPECT_TRUE(indexedText(item).contains(QStringLiteral("Quixotic"))) << indexedText(item).toStdString();
    }
    // Imports cannot be undone.
    EXPECT_FALSE(document->undoManager()->canUndo());

    // Saved and opened again, the texts are what the files held.
    QMap<QString, QString> texts;
    // The texts are kept by identifier, as the items themselves are of no use once the document
    // has been replaced by the reopened one.
    for (const PLMBinderDocumentPointer& item :
        PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray({folder})) {
        if (item->type() == PLMBinderDocument::TextType)
            texts.insert(item->uniqueID(), mainText(item));
    }
    // Notes, The Real Title and Inner make three; the fourth comes from the outline, whose other
    // items are not of the text type.
    EXPECT_EQ(texts.size(), 4);
    // A fatal failure inside the helper returns only from the helper; this wrapper ends the test
    // as well, so that nothing below runs on a half-opened project.
    ASSERT_NO_FATAL_FAILURE(saveAndReopen());
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        const PLMBinderDocumentPointer item = document->binderDocumentForUniqueID(it.key());
        ASSERT_TRUE(item);
        EXPECT_EQ(mainText(item), it.value());
    }
    // The metadata line gives the item its title but also stays in the text.
    EXPECT_TRUE(texts.values().contains(QStringLiteral("title: The Real Title\n\nIt began.\n")));
}

TEST_F(FileImport, StopKeepsWhatWasMadeAndStillInsertsIt)
{
    // Two digits with a leading zero, file00 to file09, so that the order by name is also the
    // order by number.
    for (int i = 0; i < 10; ++i)
        writeFile(QStringLiteral("Many/file%1.txt").arg(i, 2, 10, QLatin1Char('0')), "words");
    int shown = 0;
    // The observer is called once for each entry shown. The fourth call is for file02, after the
    // folder, file00 and file01, and it asks to stop while that file is being imported.
    importer().setProgressObserver([&](const QString&) {
        if (++shown == 4)
            importer().stopImport();
    });
    const PLMBinderDocumentPointer research = binder().researchFolder();
    // An index of -1 puts the new item at the end of the parent, which is why it is looked up as
    // the last child.
    importer().importFiles_intoParent_atIndex({pathFor(QStringLiteral("Many"))}, research, -1);

    const PLMBinderDocumentPointer folder = research->binderChildren().last();
    EXPECT_EQ(folder->title(), QStringLiteral("Many"));
    // The folder and three files were shown before Stop; the walk ends at the next entry.
    QStringList titles;
    for (const PLMBinderDocumentPointer& child : folder->binderChildren())
        titles << child->title();
    // file02 is among the items although Stop was asked for during it: the entry in hand is
    // finished, and only the next one is not begun.
    EXPECT_EQ(titles, (QStringList {QStringLiteral("file00"), QStringLiteral("file01"), QStringLiteral("file02")}));
    // One folder and ten files. The total is not reduced by the stop.
    EXPECT_EQ(importer().totalFilesToImportCount(), 11);
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(FileImport, FailuresAreReportedAndTheRestComesIn)
{
    // A folder, but one that has to be refused as a whole: if it were walked like any other, its
    // version.txt would turn up among the items.
    writeFile(QStringLiteral("Other.plum/Files/version.txt"), "23");
    writeFile(QStringLiteral("Good.txt"), "fine");
    writeFile(QStringLiteral("Broken.docx"), "not a zip at all");
    const PLMBinderDocumentPointer research = binder().researchFolder();
    const qsizetype before = research->childCount();
    const PLMBinderDocumentList made = importer().importFiles_intoParent_atIndex(
        {pathFor(QStringLiteral("Other.plum")), pathFor(QStringLiteral("Good.txt")),
            pathFor(QStringLiteral("Broken.docx"))},
        research, -1);
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made.first()->title(), QStringLiteral("Good"));
    // Compared with the count from before, so an item that was inserted but left out of the
    // returned list would be noticed as well.
    EXPECT_EQ(research->childCount(), before + 1);
    // Two of the three files fail, yet they are reported together in a single alert.
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().text,
        QStringLiteral("Some files could not be imported because they were of an unsupported file type or contained "
                       "data that could not be read."));
}

TEST_F(FileImport, ASingleOutlineBecomesItsItemsAtTheDropPoint)
{
    const QString path = writeFile(QStringLiteral("Plan.opml"), opml);
    const PLMBinderDocumentPointer draft = binder().draftFolder();
    importer().importFiles_intoParent_atIndex({path}, draft, 0);
    // No item for the outline file itself stands around its contents, unlike in the folder import.
    EXPECT_EQ(outline(draft->binderChildAtIndex(0)), QStringLiteral("Act One [Meeting]"));
}

TEST_F(FileImport, ResearchFilesAsLinksPointAtTheFiles)
{
    const QString pdf = writePDF(QStringLiteral("Linked/paper.pdf"), QStringLiteral("Linked words"));
    const QString text = writeFile(QStringLiteral("Linked/notes.rtf"), "{\\rtf1 Hello}");
    // Two files in one call, one that can be linked and one that is text, show that the choice is
    // made for each file.
    const PLMBinderDocumentList made
        = importer().importResearchFilesAsAliases_intoParent_atIndex({pdf, text}, binder().researchFolder(), -1);
    ASSERT_EQ(made.size(), 2);
    const PLMBinderDocumentPointer linked = made.at(0);
    EXPECT_EQ(linked->type(), PLMBinderDocument::PDFType);
    EXPECT_TRUE(linked->mediaFileIsAlias());
    // The stored path is absolute, so it does not depend on the working directory.
    EXPECT_EQ(linked->aliasPath(), QFileInfo(pdf).absoluteFilePath());
    const QString content
        = QDir(document->dataFolderPath()).filePath(linked->uniqueID() + QStringLiteral("/content.pdf"));
    // The package holds a symbolic link in the place where a copy would be, under the same name,
    // content.pdf.
    EXPECT_TRUE(QFileInfo(content).isSymLink());
    EXPECT_EQ(QFileInfo(content).symLinkTarget(), QFileInfo(pdf).absoluteFilePath());
    // The PDF's words must be indexed through the link, though the project has no copy of the
    // file.
    EXPECT_TRUE(indexedText(linked).contains(QStringLiteral("Linked")));
    // Text files are read in, not linked.
    EXPECT_EQ(made.at(1)->type(), PLMBinderDocument::TextType);
    EXPECT_FALSE(made.at(1)->mediaFileIsAlias());
}

TEST_F(FileImport, SingleItemsOutsideARunAndTheirErrors)
{
    platform::Error error;
    // A missing file gives a null item and fills in the error; the description is general, and the
    // reason stands in the recovery suggestion.
    EXPECT_FALSE(document->binderDocumentFromFile_error(pathFor(QStringLiteral("missing.txt")), &error));
    EXPECT_EQ(error.localizedDescription(), QStringLiteral("Could not create document."));
    EXPECT_TRUE(error.localizedRecoverySuggestion().contains(QStringLiteral("could not be found")));

    // A folder made outside a run walks to its end; a file link is followed.
    writeFile(QStringLiteral("Loose/a.txt"), "a");
    writeFile(QStringLiteral("Loose/b.txt"), "b");
    // Called directly on the document with no import run in progress, so no run's progress or stop
    // state is there to rely on.
    const PLMBinderDocumentPointer folder
        = document->binderDocumentFromFile_error(pathFor(QStringLiteral("Loose")), &error);
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->childCount(), 2);
    ASSERT_TRUE(QFile::link(pathFor(QStringLiteral("Loose/a.txt")), pathFor(QStringLiteral("link.txt"))));
    const PLMBinderDocumentPointer followed
        = document->binderDocumentFromFile_error(pathFor(QStringLiteral("link.txt")), &error);
    ASSERT_TRUE(followed);
    // The title comes from the file the link points to, "a", and not from the link's name, "link".
    EXPECT_EQ(followed->title(), QStringLiteral("a"));
    EXPECT_EQ(mainText(followed), QStringLiteral("a"));
}

TEST_F(FileImport, CountsEachRealFolderOnce)
{
    writeFile(QStringLiteral("Count/x.txt"), "x");
    writeFile(QStringLiteral("Count/.y"), "y");
    // The link sits inside the very folder it points to, so a count that followed it without
    // remembering folders would not end.
    ASSERT_TRUE(QFile::link(pathFor(QStringLiteral("Count")), pathFor(QStringLiteral("Count/again"))));
    // The folder, its two files and the link (whose folder was counted already).
    EXPECT_EQ(PLMImportPanelsController::countOfAllFilesInFileList({pathFor(QStringLiteral("Count"))}), 4);
}
