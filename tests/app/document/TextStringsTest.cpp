// Strings of items (from open texts or search strings), placeholder titles and synopses, automatic
// synopses, unique titles, index card pictures and the template placeholders.

#include "DocumentTestSupport.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/document/PLMCopyTitles.h"
#include "app/document/PLMItemTextSummaries.h"
#include "framework/conversion/JXWebArchiveWriter.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/PLMUserInformation.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextStorage.h"

using documenttest::readBytes;
using documenttest::writeBytes;

// The tests reach the opened project through `project`, which knows the identifiers of its scene
// and chapter, and `document`, which answers the queries. Items made by itemWith join the draft
// with their texts already open, so their strings come from the storages and not from the search
// strings.
class TextStrings : public OpenedProjectTest {
protected:
    // An item of the draft with the given synopsis and text, its storages open.
    PLMBinderDocumentPointer itemWith(const QString& synopsis, const QString& text, bool leaf = true)
    {
        // A leaf and a folder part ways when there is nothing to make a title from: the first is
        // then called "Untitled Document", the second "Untitled Folder".
        PLMBinderDocumentPointer item = leaf
            ? document->binderController()->preparedNewTextDocumentWithTitle(QString())
            : document->binderController()->preparedNewGroupDocumentWithTitle(QString());
        // Cleared once more after creation, so that the item is untitled whatever title the
        // creation call gave it. With a title left in place the placeholder would not be used.
        item->setTitle(QString());
        document->binderController()->insertBinderDocument_inParent_atIndex(
            item, document->binderController()->draftFolder(), -1);
        // Asking for a storage opens it, and the zero-length range at 0 makes the replacement a
        // plain insertion. An empty argument leaves that storage empty, which is how the rows for
        // empty items are made.
        document->synopsisTextStorageForBinderDocument(item)->replaceCharacters(platform::Range(0, 0), synopsis);
        document->mainTextStorageForBinderDocument(item)->replaceCharacters(platform::Range(0, 0), text);
        return item;
    }
};

TEST_F(TextStrings, StringsComeFromOpenTextsElseFromSearchStrings)
{
    const PLMBinderDocumentPointer scene = document->binderDocumentForUniqueID(project->scene->uniqueID());
    // The strings of an entry stand in the order title, text, synopsis, notes, comments. Each
    // differs from what the scene's own files hold, so every answer below shows which source it
    // came from.
    PLMSearchIndexStringsTable strings;
    strings.insert(scene->uniqueID(),
        {QStringLiteral("Scene"), QStringLiteral("Indexed text"), QStringLiteral("Indexed synopsis"),
            QStringLiteral("Indexed notes"), QStringLiteral("A comment")});
    // This has to come before the scene's texts are opened, because an open text wins over its
    // entry in the table.
    document->setSearchIndexStrings(strings);
    EXPECT_EQ(document->textStringForBinderDocument(scene), QStringLiteral("Indexed text"));
    EXPECT_EQ(document->synopsisStringForBinderDocument(scene), QStringLiteral("Indexed synopsis"));
    EXPECT_EQ(document->notesStringForBinderDocument(scene), QStringLiteral("Indexed notes"));
    EXPECT_EQ(document->allCommentsStringForBinderDocument(scene), QStringLiteral("A comment"));
    // The table's comment string is enough to answer yes here; no text has to be opened for it.
    EXPECT_TRUE(document->binderDocumentHasComments(scene));

    // Called for its effect alone: it opens the scene's texts. The table is still set afterwards,
    // yet the same queries now give the strings of the open texts.
    document->textStoragesForDocument(scene);
    EXPECT_EQ(document->textStringForBinderDocument(scene), QStringLiteral("It was a dark and stormy night."));
    EXPECT_EQ(document->synopsisStringForBinderDocument(scene), QStringLiteral("The storm."));
    EXPECT_EQ(document->notesStringForBinderDocument(scene), QStringLiteral("Rewrite the opening."));
    // The comment existed only in the table. The open text has none, so the answer turns from true
    // to false, which shows that the table's entry no longer counts.
    EXPECT_FALSE(document->binderDocumentHasComments(scene));
    EXPECT_TRUE(document->binderDocumentHasText(scene));
    EXPECT_TRUE(document->binderDocumentHasSynopsis(scene));

    // Roots answer nothing.
    const PLMBinderDocumentPointer draft = document->binderController()->draftFolder();
    EXPECT_TRUE(document->textStringForBinderDocument(draft).isEmpty());
    EXPECT_TRUE(document->synopsisStringForBinderDocument(draft).isEmpty());
    EXPECT_TRUE(document->notesStringForBinderDocument(draft).isEmpty());

    // The tooltip: the text cut at 100 characters, with the item's keywords.
    EXPECT_EQ(PLMItemTextSummaries::textStringToolTipForBinderDocument(
                  PLMItemTextQueriesPort::of(*document), PLMKeywordLookup::of(*document), scene),
        QStringLiteral("It was a dark and stormy night."));
    // The insertion goes in front of the 31 characters already there and makes 151. The tooltip
    // keeps the first 100, all of them x, and adds the three dots on top, so it is 103 characters
    // long.
    document->mainTextStorageForBinderDocument(scene)->replaceCharacters(platform::Range(0, 0), QString(120, u'x'));
    EXPECT_EQ(PLMItemTextSummaries::textStringToolTipForBinderDocument(
                  PLMItemTextQueriesPort::of(*document), PLMKeywordLookup::of(*document), scene),
        QString(100, u'x') + QStringLiteral("..."));
}

TEST_F(TextStrings, PlaceholderTitlesOfUntitledItems)
{
    const QString sentence
        = QStringLiteral("The long road wound down the hillside past the farms and the old mill, "
                         "while the travellers talked quietly about the harvest, the weather and the "
                         "strange lights they had seen above the river the night before it");
    // The sentence has 210 characters and no full stop. It must be well over the length of a
    // title, or the row that cuts it at a word end would pass without a cut.
    ASSERT_GT(sentence.size(), 200);
    // A row fills the synopsis, the text or neither, but not both, so the table shows what one
    // source gives and not which of the two comes first. `name` only labels a failure.
    const struct {
        const char* name;
        QString synopsis;
        QString text;
        bool leaf;
        // The full stop of "Hello there. More" is dropped, while a question mark stays. The long
        // sentence keeps 76 characters, up to "while", before its dots. In the quoted row the stop
        // after "Stop" lies inside open quotes and ends nothing, so the whole synopsis becomes the
        // title.
        QString title;
    } cases[] = {
        {"a synopsis cut before its sentence end", QStringLiteral("Hello there. More"), QString(), true,
            QStringLiteral("Hello there")},
        {"a question keeps its mark", QStringLiteral("Who was there? Nobody"), QString(), true,
            QStringLiteral("Who was there?")},
        {"a long sentence cut at a word end", QString(), sentence, true,
            QStringLiteral("The long road wound down the hillside past the farms and the old mill, while...")},
        {"the first line without its colon", QString(), QStringLiteral("Chapter One:\nIt began."), true,
            QStringLiteral("Chapter One")},
        {"the first line with its question mark", QString(), QStringLiteral("Why?\nBecause."), true,
            QStringLiteral("Why?")},
        {"a sentence end inside an open quote", QStringLiteral("He said \"Stop. Now\" and left"), QString(), true,
            QStringLiteral("He said \"Stop. Now\" and left")},
        {"an empty leaf", QString(), QString(), true, QStringLiteral("Untitled Document")},
        {"an empty folder", QString(), QString(), false, QStringLiteral("Untitled Folder")},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A new item for each row, so that no placeholder cached for an earlier row can answer for
        // this one.
        const PLMBinderDocumentPointer untitled = itemWith(testCase.synopsis, testCase.text, testCase.leaf);
        EXPECT_EQ(document->titleOrPlaceholderTitleForBinderDocument(untitled), testCase.title);
    }

    // The title the metadata model shows is empty when there is nothing to make one from.
    EXPECT_TRUE(document->displayTitleForBinderDocument(*itemWith(QString(), QString())).isEmpty());
    // The display title keeps the full stop that ends this text, unlike the first row of the table
    // above, where the stop after the first sentence is dropped.
    EXPECT_EQ(document->displayTitleForBinderDocument(*itemWith(QString(), QStringLiteral("Dawn."))),
        QStringLiteral("Dawn."));

    // Untitled roots are named after their kind.
    document->binderController()->researchFolder()->setTitle(QString());
    EXPECT_EQ(document->titleOrPlaceholderTitleForBinderDocument(document->binderController()->researchFolder()),
        QStringLiteral("Research"));

    // The synopsis placeholder: the text, cut at 300 characters at a word end.
    const PLMBinderDocumentPointer long_ = itemWith(QString(), sentence + u' ' + sentence);
    // The text is 210 + 1 + 210 = 421 characters long, so it has to be cut. The draft item has no
    // synopsis of its own that could be used instead.
    const QString placeholder = document->placeholderSynopsisStringForBinderDocument(long_);
    EXPECT_TRUE(placeholder.endsWith(QStringLiteral("...")));
    // The bound is loose on purpose of the word end: 300 characters, three dots and a little room,
    // not an exact length.
    EXPECT_LE(placeholder.size(), 310);
    // Without its three dots the placeholder must be the exact start of the text, so the cut
    // changes nothing in front of it.
    EXPECT_TRUE(QString(sentence + u' ' + sentence).startsWith(placeholder.chopped(3)));

    // Beyond the first 330 characters, edits never make the cached placeholders out of date.
    EXPECT_FALSE(document->titleAndSynopsisPlaceholdersNeedUpdatingForBinderDocument_checkMainText_checkSynopsis(
        long_, true, true));
    // Position 390 lies inside the 421 characters but past the first 330, so the part from which
    // the placeholders are made is unchanged.
    document->mainTextStorageForBinderDocument(long_)->replaceCharacters(
        platform::Range(390, 0), QStringLiteral("more "));
    // The last argument is false from here on, so the answer rests on the main text alone.
    EXPECT_FALSE(document->titleAndSynopsisPlaceholdersNeedUpdatingForBinderDocument_checkMainText_checkSynopsis(
        long_, true, false));
    // Two characters at the very start shift everything behind them, so the compared beginning
    // differs and the placeholders are out of date.
    document->mainTextStorageForBinderDocument(long_)->replaceCharacters(platform::Range(0, 0), QStringLiteral("A "));
    EXPECT_TRUE(document->titleAndSynopsisPlaceholdersNeedUpdatingForBinderDocument_checkMainText_checkSynopsis(
        long_, true, false));
    // A short text that grows is out of date.
    const PLMBinderDocumentPointer shortText = itemWith(QString(), QStringLiteral("Short."));
    // The result is dropped; the call is there so that a placeholder made from "Short." exists
    // before the text changes. The edit then appends at position 6, the end of the text.
    document->titleOrPlaceholderTitleForBinderDocument(shortText);
    document->mainTextStorageForBinderDocument(shortText)->replaceCharacters(
        platform::Range(6, 0), QStringLiteral(" More"));
    EXPECT_TRUE(document->titleAndSynopsisPlaceholdersNeedUpdatingForBinderDocument_checkMainText_checkSynopsis(
        shortText, true, false));
}

TEST_F(TextStrings, AutomaticSynopses)
{
    // 501 is the smallest length that is cut. The dots come on top of the 500 characters kept, so
    // the result has 503. With false as the second argument, the next check gets all 501 back.
    EXPECT_EQ(PLMItemTextQueriesPort::synopsisFromString_truncate(QString(501, u'a'), true),
        QString(500, u'a') + QStringLiteral("..."));
    EXPECT_EQ(PLMItemTextQueriesPort::synopsisFromString_truncate(QString(501, u'a'), false), QString(501, u'a'));
    // Two line ends become one and the tab becomes a space. The run of four spaces shrinks to two,
    // not to one, so longer runs are shortened but not fully collapsed.
    EXPECT_EQ(PLMItemTextQueriesPort::synopsisFromString_truncate(QStringLiteral("One\n\n\ttwo    three"), false),
        QStringLiteral("One\n two  three"));
    // Having no text at all is allowed and gives an empty synopsis.
    EXPECT_TRUE(PLMItemTextQueriesPort::synopsisByTruncatingAttributedString(std::nullopt).isEmpty());

    const PLMBinderDocumentPointer scene = document->binderDocumentForUniqueID(project->scene->uniqueID());
    EXPECT_EQ(document->synopsisFromTextOfBinderDocument(scene), QStringLiteral("It was a dark and stormy night."));
    // Without its main file, nothing, whatever the open text holds.
    const PLMBinderDocumentPointer chapter = document->binderDocumentForUniqueID(project->chapter->uniqueID());
    // The insertion changes only the open storage and is not saved, so the chapter still has no
    // main file to read from.
    document->mainTextStorageForBinderDocument(chapter)->replaceCharacters(
        platform::Range(0, 0), QStringLiteral("Unsaved"));
    EXPECT_TRUE(document->synopsisFromTextOfBinderDocument(chapter).isEmpty());
    const PLMBinderDocumentPointer image = document->binderController()->preparedNewDocumentWithTitle_type(
        QStringLiteral("Photo"), PLMBinderDocument::ImageType);
    // The extension is set before the path is asked for, so that the path written to and the path
    // looked up for the synopsis come from the same state of the item.
    image->setPathExtension(QStringLiteral("png"));
    // The bytes are no readable picture, and "Image Document" is still the answer: it does not
    // depend on decoding the file.
    writeBytes(document->filePathForBinderDocument(image), "not really a picture");
    EXPECT_EQ(document->synopsisFromTextOfBinderDocument(image), QStringLiteral("Image Document"));

    // A web archive gives the start of its page's text; one without text says what it is.
    const struct {
        const char* html;
        // In the first page the title and the script are left out, each paragraph gives a line of
        // its own, and the tab and the double space inside the second paragraph become single
        // spaces. The second page has only an image and therefore no text.
        const char* synopsis;
    } pages[] = {
        {"<html><head><title>T</title><script>hidden()</script></head><body><p>Tidal forces</p>"
         "<p>pull\tthe  sea</p></body></html>",
            "Tidal forces\npull the sea"},
        {"<html><body><img src=\"http://127.0.0.1:9/never.png\"></body></html>", "Web Document"},
    };
    for (const auto& page : pages) {
        const PLMBinderDocumentPointer web = document->binderController()->preparedNewDocumentWithTitle_type(
            QStringLiteral("Page"), PLMBinderDocument::WebArchiveType);
        web->setPathExtension(QStringLiteral("webarchive"));
        writeBytes(document->filePathForBinderDocument(web),
            JXWebArchiveWriter::webArchiveWithHTML(page.html, QStringLiteral("http://127.0.0.1:9/page.html")));
        EXPECT_EQ(document->synopsisFromTextOfBinderDocument(web), QString::fromUtf8(page.synopsis)) << page.html;
    }
}

TEST_F(TextStrings, UniqueTitlesAndBaseNames)
{
    // "Scene-07" splits into "Scene", 7 and a padding of 2, the count of its digits, because the
    // number starts with a zero. Without the divider, as in "Scene12", or with nothing before it,
    // as in "-7", the title comes back whole with 0 for both numbers.
    const struct {
        const char* title;
        const char* divider;
        const char* base;
        quint64 number;
        quint64 padding;
    } bases[] = {
        {"Scene-07", "-", "Scene", 7, 2},
        {"Scene 12", "", "Scene ", 12, 0},
        {"Scene12", "-", "Scene12", 0, 0},
        {"1234", "-", "1234", 0, 0},
        {"-7", "-", "-7", 0, 0},
        {"Notes", "-", "Notes", 0, 0},
        {"", "-", "", 0, 0},
    };
    for (const auto& testCase : bases) {
        SCOPED_TRACE(testCase.title);
        // Both start at 99, a value no row expects, so the rows with 0 prove that the function
        // writes its two results even when it finds no number.
        quint64 number = 99;
        quint64 padding = 99;
        EXPECT_EQ(PLMCopyTitles::basenameFromTitle_currentNumber_divider_zeroPadding(
                      QString::fromUtf8(testCase.title), &number, QString::fromUtf8(testCase.divider), &padding),
            QString::fromUtf8(testCase.base));
        EXPECT_EQ(number, testCase.number);
        EXPECT_EQ(padding, testCase.padding);
    }

    const PLMBinderDocumentPointer research = document->binderController()->researchFolder();
    // Adds a child to the research folder without any check for equal titles, so the tests can set
    // up clashes on purpose.
    const auto child = [&](const QString& title) {
        PLMBinderDocumentPointer item = document->binderController()->preparedNewTextDocumentWithTitle(title);
        document->binderController()->insertBinderDocument_inParent_atIndex(item, research, -1);
        return item;
    };
    // In lower case, and still it takes number 1 away from "Notes": were case to count, the copy
    // below could become "Notes-1".
    child(QStringLiteral("notes-1"));
    const PLMBinderDocumentPointer copy = child(QStringLiteral("Notes"));
    // The fixture's research folder already holds "Notes"; whatever the order, the copy becomes "Notes-2".
    EXPECT_EQ(document->uniqueTitleFromTitleOfBinderDocument_withNewParent_divider(copy, nullptr, QString()),
        QStringLiteral("Notes-2"));
    // This first item is the clash; the second one, with the same title, is the one asked about.
    // Its number goes from 7 to 8 and keeps the width of two digits, hence "Scene-08".
    child(QStringLiteral("Scene-07"));
    const PLMBinderDocumentPointer scene = child(QStringLiteral("Scene-07"));
    EXPECT_EQ(document->uniqueTitleFromTitleOfBinderDocument_withNewParent_divider(scene, nullptr, QString()),
        QStringLiteral("Scene-08"));
    // Titles need to be unique only among the children of the given parent. The trash has no
    // "Scene-07", so the title stays, whereas a null parent above meant the siblings the item
    // already has.
    EXPECT_EQ(document->uniqueTitleFromTitleOfBinderDocument_withNewParent_divider(
                  scene, document->binderController()->trashFolder(), QString()),
        QStringLiteral("Scene-07"));
    // An item without a title stays without one and gets no number.
    EXPECT_TRUE(
        document->uniqueTitleFromTitleOfBinderDocument_withNewParent_divider(child(QString()), nullptr, QString())
            .isEmpty());

    for (const auto& [file, base] : {std::pair {"/a/12_synopsis.txt", "12"}, {"/a/Draft_notes.rtf", "Draft"},
             {"/a/1234.rtf", "1234"}, {"/a/Scene.rtf", "Scene"}}) {
        // The folder, the extension and the part from the underscore on are taken off. The base
        // need not be a number: "Draft_notes.rtf" gives "Draft".
        EXPECT_EQ(PLMCopyTitles::baseIDStringFromFile(QString::fromUtf8(file)), QString::fromUtf8(base));
    }
}

TEST_F(TextStrings, ReplacingAnIndexCardPictureNeverLosesTheCurrentOne)
{
    const PLMBinderDocumentPointer scene = document->binderDocumentForUniqueID(project->scene->uniqueID());
    int notifications = 0;
    // Observing starts before the first save and is limited to this document's notification
    // object, so the count at the end covers the whole test.
    const platform::ObserverToken watch = platform::observe(PLMBinderDocumentIndexCardPictureDidChangeNotification,
        document->notificationObject(), [&](const platform::Notification&) { ++notifications; });
    const QString first = writeFile(QStringLiteral("pictures/first.png"), "first picture");
    ASSERT_TRUE(document->saveIndexCardPictureFile_forBinderDocument(first, scene));
    // Kept as a string for the rest of the test: once the picture's extension changes, this is
    // still the path of the old PNG file, whose removal is checked later.
    const QString current = document->pathOfIndexCardPictureForBinderDocument(scene);
    // The copy takes a fixed base name and only the extension of the chosen file, so "first.png"
    // becomes "card-image.png" in the item's own folder.
    EXPECT_EQ(current,
        QDir(document->documentContainerPathForBinderDocument(scene)).filePath(QStringLiteral("card-image.png")));
    EXPECT_EQ(readBytes(current), QByteArray("first picture"));
    EXPECT_TRUE(document->hasChanges());

    // A picture that cannot be copied leaves the current one and its extension.
    EXPECT_FALSE(document->saveIndexCardPictureFile_forBinderDocument(pathFor(QStringLiteral("missing.jpg")), scene));
    // The path of the picture depends on this extension. Had the failed call already changed it to
    // "jpg", the item would point to a file that does not exist.
    EXPECT_EQ(scene->indexCardImagePathExtension(), QStringLiteral("png"));
    EXPECT_EQ(readBytes(current), QByteArray("first picture"));
    // The current picture chosen again stays.
    EXPECT_TRUE(document->saveIndexCardPictureFile_forBinderDocument(current, scene));
    // Source and destination are the same file here, so removing the old picture before copying
    // would destroy the only copy.
    EXPECT_EQ(readBytes(current), QByteArray("first picture"));
    // Another picture replaces it; the old file goes only once the new one is in place.
    const QString second = writeFile(QStringLiteral("pictures/second.jpg"), "second picture");
    EXPECT_TRUE(document->saveIndexCardPictureFile_forBinderDocument(second, scene));
    EXPECT_EQ(scene->indexCardImagePathExtension(), QStringLiteral("jpg"));
    EXPECT_EQ(readBytes(document->pathOfIndexCardPictureForBinderDocument(scene)), QByteArray("second picture"));
    // The PNG and the JPEG have different names, so the new file does not overwrite the old one,
    // which has to be removed separately.
    EXPECT_FALSE(QFileInfo::exists(current));
    // From data, then removed.
    EXPECT_TRUE(document->saveIndexCardPictureData_withOriginalFilename_forBinderDocument(
        QByteArray("third"), QStringLiteral("scan.jpg"), scene));
    EXPECT_EQ(readBytes(document->pathOfIndexCardPictureForBinderDocument(scene)), QByteArray("third"));
    // An empty path removes the picture and counts as success.
    EXPECT_TRUE(document->saveIndexCardPictureFile_forBinderDocument(QString(), scene));
    EXPECT_FALSE(document->binderDocumentHasCustomIndexCardPicture(scene));
    // Looks for every file whose name starts with "card-image", hidden ones included, so leftovers
    // under another extension or with a suffix would show up too.
    EXPECT_TRUE(QDir(document->documentContainerPathForBinderDocument(scene))
                    .entryList({QStringLiteral("card-image*")}, QDir::Files | QDir::Hidden)
                    .isEmpty());
    // Six saves were asked for and five returned true. The count fits one notification for each
    // success, the repeated choice of the current picture among them, and none for the missing
    // file.
    EXPECT_EQ(notifications, 5);
}

TEST_F(TextStrings, TemplatePlaceholdersTakeTheUsersDetails)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setObject(PLMUserFirstName, QStringLiteral("Ada"));
    defaults.setObject(PLMUserLastName, QStringLiteral("Byron"));
    const PLMBinderDocumentPointer scene = document->binderDocumentForUniqueID(project->scene->uniqueID());
    const auto text = document->mainTextStorageForBinderDocument(scene);
    // The case of a placeholder matters: the one in capitals gives "ADA", the mixed one gives
    // "Byron" as stored. The test sets no city, and the line that held only that placeholder
    // disappears together with its line end.
    text->replaceCharacters(platform::Range(0, text->length()),
        QStringLiteral("By <$TEMPLATE_FIRSTNAME> <$template_lastName> (<$template_initial>)\n<$template_city>\n"
                       "Project <$template_projectName>."));
    // The texts loaded for the substitution are closed again; this one was open before.
    document->substituteTemplatePlaceholdersWithInformationFromAddressBook();
    EXPECT_EQ(
        document->mainTextStorageForBinderDocument(scene)->string(), QStringLiteral("By ADA Byron (A)\nProject Book."));
    EXPECT_EQ(PLMItemTextStoragesPort::of(*document).openTextStorages().size(), 1);
    // The text has changed, yet the project counts as unchanged, because the substitution has
    // already written the result to the item's file, as the next check shows.
    EXPECT_FALSE(document->hasChanges());
    // Reads the file itself and not the open storage, which would hold the new text even if
    // nothing had been saved.
    EXPECT_EQ(PLMItemTextFiles::attributedStringFromData(
                  readBytes(document->filePathForBinderDocument(scene)), QString(), QString(), false)
                  .string(),
        QStringLiteral("By ADA Byron (A)\nProject Book."));
    // The standard defaults are shared by the whole process, so the names are taken out again
    // before other tests run.
    defaults.removeObject(PLMUserFirstName);
    defaults.removeObject(PLMUserLastName);
}
