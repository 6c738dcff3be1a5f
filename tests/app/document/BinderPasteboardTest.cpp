// Binder drags and drops on a real project: the parent rule, the pasteboard item of a drag and its outline
// data, drops of items, text, images, outline records and mind-map notes, and the media warning.

#include "DocumentTestSupport.h"

#include "app/binder/PLMBinderPasteboardItem.h"
#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/binder/PLMCollection.h"
#include "app/ports/PLMBinderPasteboardPort.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/conversion/JXExtendedRTFReader.h"
#include "framework/corkboard/PLMKeyword.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/styles/JXStyle.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Event.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>

namespace binderpasteboardtest {

// Bytes that don't decode as a property list give an invalid QVariant, whose toMap() and toList()
// are empty. A missing representation therefore shows up as a failed size or value check in the
// test, not as a crash.
QVariant propertyList(const QMimeData& data, const QString& type)
{
    return platform::readPropertyList(data.data(type)).value_or(QVariant());
}

// Tests call this once to fill a drop and again to state the expected file content, so it has to
// give the same bytes each time for one format. The odd size of 4 by 3 lets a test recognise the
// picture after it has been encoded anew in another format.
QByteArray imageBytes(const char* format)
{
    return testpictures::filled(QSize(4, 3), Qt::red, format);
}

// Keeps the order of the items, and an untitled item adds an empty string. Comparing the result
// with a list thus checks count, order and titles at once.
QStringList titles(const PLMBinderDocumentList& items)
{
    QStringList result;
    for (const PLMBinderDocumentPointer& item : items)
        result << item->title();
    return result;
}

} // namespace binderpasteboardtest

using namespace binderpasteboardtest;

// Fixture with short forms for both sides of a drag: drag() builds what the binder offers for its
// own items, info() wraps any data as a drop at a target, and drop() sends outside data through
// the accepting call. Drops of binder items go through validateBinderItemsDrop and
// acceptBinderItemsDrop, which the tests call directly.
class BinderPasteboard : public OpenedProjectTest {
protected:
    void SetUp() override
    {
        OpenedProjectTest::SetUp();
        // Both preferences live in the standard defaults, outside the project, so a value set by
        // one test would still be there in the next. They decide whether media drops still warn
        // and how mind-map notes get their titles, so each test has to start without them.
        platform::UserDefaults::standard().removeObject(PLMHasShownMediaImportWarning);
        platform::UserDefaults::standard().removeObject(PLMNodewickImportUsesFirstLinesAsTitles);
    }
    void TearDown() override
    {
        // Cleared before the base class takes the project down, because tests in this fixture set
        // these two to true and don't put them back themselves.
        platform::UserDefaults::standard().removeObject(PLMHasShownMediaImportWarning);
        platform::UserDefaults::standard().removeObject(PLMNodewickImportUsesFirstLinesAsTitles);
        OpenedProjectTest::TearDown();
    }

    PLMBinderController& binder() { return *PLMBinderController::of(document->binderController()); }
    // The caller owns the returned item. It is null when no items are given, so a test that reads
    // from it needs at least one. The drag source is passed as null.
    std::unique_ptr<PLMBinderPasteboardItem> drag(const PLMBinderDocumentList& items, const QVariantMap& freeform = {})
    {
        return std::unique_ptr<PLMBinderPasteboardItem>(
            binder().pasteboardItemForDraggedBinderItems_source_freeformInfo(items, nullptr, freeform));
    }
    // The drop keeps only a pointer to the data, so the data must outlive every use of the result.
    // A temporary such as info(*notes({picture})) works because it lives until the end of the full
    // expression that makes the call.
    static platform::DraggingInfo info(const QMimeData& data, quint64 modifiers = 0)
    {
        platform::DraggingInfo drop;
        drop.data = &data;
        drop.modifierFlags = modifiers;
        return drop;
    }
    // Creating and inserting are two steps: the prepared item belongs to no parent until the
    // insertion. Tests that count undo steps have to clear the undo manager after calling this.
    PLMBinderDocumentPointer newItem(const PLMBinderDocumentPointer& parent, qint64 type, const QString& title)
    {
        PLMBinderDocumentPointer made = binder().preparedNewDocumentWithTitle_type(title, type);
        binder().insertBinderDocument_inParent_atIndex(made, parent, -1);
        return made;
    }
    // Each item has a folder of its own, named by its unique ID, inside the project's data folder.
    // The path is only put together here and may name a file that doesn't exist, which several
    // tests use to check that nothing was written.
    QString fileOf(const PLMBinderDocumentPointer& made, const QString& name) const
    {
        return QDir(document->dataFolderPath()).filePath(made->uniqueID() + u'/' + name);
    }
    QString mainText(const PLMBinderDocumentPointer& made) const
    {
        return document->mainTextStorageForBinderDocument(made)->string();
    }
    // Drops outside data; the new items.
    PLMBinderDocumentList drop(const QMimeData& data, const PLMBinderDocumentPointer& parent, qsizetype index = -1,
        quint64 modifiers = 0, bool* accepted = nullptr)
    {
        // The answer and the list are two separate results. Text appended to an existing item is
        // accepted with an empty list, while a mixed drop can be answered with false and still
        // leave an item in the list. Tests that care about the answer pass the accepted pointer.
        PLMBinderDocumentList made;
        const bool answer
            = binder().acceptExternalDrop_inParent_atIndex_labelIndex_importedBinderDocuments_shouldSelect(
                info(data, modifiers), parent, index, -1, &made, nullptr);
        if (accepted)
            *accepted = answer;
        return made;
    }
};

// Runs one table of item and parent pairs through the check that decides whether a move is
// allowed, and compares both the answer and the reason code for a refusal.
TEST_F(BinderPasteboard, TheParentRule)
{
    PLMBinderController& b = binder();
    const auto draft = b.draftFolder();
    const auto research = b.researchFolder();
    const auto chapter = item(project->chapter);
    const auto scene = item(project->scene);
    // The folder itself is of a kind the Draft takes; only its child is a PDF. The cases with
    // reason 2 therefore hold only if the check looks at the children of a dragged item too.
    const auto pdfFolder = newItem(research, PLMBinderDocument::FolderType, QStringLiteral("Sources"));
    newItem(pdfFolder, PLMBinderDocument::PDFType, QStringLiteral("Paper"));
    // The counterpart of the folder above, with a text inside. It shows that folders as such may
    // enter the Draft and that the content makes the difference.
    const auto textFolder = newItem(research, PLMBinderDocument::FolderType, QStringLiteral("Drafts"));
    newItem(textFolder, PLMBinderDocument::TextType, QStringLiteral("Old"));
    // Built by hand and never inserted, so it has the type of a Draft root without being the root
    // of the open project. The top level must tell the two apart by identity, not by type.
    const auto foreignRoot
        = documenttest::ProjectBuilder::makeItem(PLMBinderDocument::DraftFolderType, QStringLiteral("Draft"));
    const auto legacySearch = newItem(research, PLMBinderDocument::LegacySavedSearchType, QStringLiteral("Search"));

    // Makes an item that stands for a collection in the editor. The three cases using it differ
    // only in the collection type, so a different answer can come only from that type.
    auto representative = [](quint64 type) {
        auto made
            = documenttest::ProjectBuilder::makeItem(PLMBinderDocument::EditorRepresentationType, QStringLiteral("C"));
        auto collection = std::make_shared<PLMCollection>();
        collection->setCollectionType(type);
        made->setRepresentedCollection(collection);
        return made;
    };

    // A null parent means the top level of the binder. The reason is 0 when the move is allowed, 2
    // when media would come into the Draft and 1 for the other refusals in the table.
    struct Case {
        const char* name;
        PLMBinderDocumentList items;
        PLMBinderDocumentPointer parent;
        bool allowed;
        int reason;
    };
    const Case cases[] = {
        {"own roots at the top level", {draft, research, b.trashFolder()}, nullptr, true, 0},
        {"another project's root", {foreignRoot}, nullptr, false, 1},
        {"a root into a folder", {research}, chapter, false, 1},
        {"a text at the top level", {scene}, nullptr, true, 0},
        {"texts and folders into the Draft", {textFolder}, draft, true, 0},
        {"a folder holding a PDF into the Draft", {pdfFolder}, draft, false, 2},
        {"a folder holding a PDF inside the Draft", {pdfFolder}, chapter, false, 2},
        {"into the Trash", {scene, pdfFolder}, b.trashFolder(), true, 0},
        {"into itself", {chapter}, chapter, false, 1},
        {"into its own descendant", {chapter}, scene, false, 1},
        {"an arbitrary collection", {scene}, representative(PLMCollection::ArbitraryType), true, 0},
        {"a saved search collection", {scene}, representative(PLMCollection::SavedSearchType), false, 1},
        {"a recent search collection", {scene}, representative(PLMCollection::RecentSearchType), false, 1},
        {"an old saved search item", {scene}, legacySearch, false, 1},
    };
    for (const Case& c : cases) {
        // Starts at -1, a value no case expects, so the checks also show that the reason is
        // written on success, as 0, and not just on refusal.
        int reason = -1;
        EXPECT_EQ(b.binderDocuments_canBecomeChildOfBinderDocument_failureReason(c.items, c.parent, &reason), c.allowed)
            << c.name;
        EXPECT_EQ(reason, c.reason) << c.name;
    }
}

// A single dragged item offers its words in several formats, and all of them must agree on the
// same source: the main text if there is one, else the synopsis, else the title. Some formats
// exist only for a drag of one item.
TEST_F(BinderPasteboard, TheRepresentationsOfEachDrag)
{
    const auto scene = item(project->scene);
    const auto untitled = item(project->untitled);
    // Has a synopsis but no main text, which makes it the middle step of the fallback. The next
    // item has neither, so only its title is left.
    const auto synopsisOnly = newItem(binder().researchFolder(), PLMBinderDocument::TextType, QStringLiteral("Idea"));
    document->setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(
        synopsisOnly->uniqueID(), QStringLiteral("A lighthouse."));
    const auto bare = newItem(binder().researchFolder(), PLMBinderDocument::TextType, QStringLiteral("Bare"));

    struct Case {
        const char* name;
        PLMBinderDocumentPointer item;
        QString text;
    };
    const Case cases[] = {
        {"a text item with text", scene, QStringLiteral("It was a dark and stormy night.")},
        {"only a synopsis", synopsisOnly, QStringLiteral("A lighthouse.")},
        {"neither: the title", bare, QStringLiteral("Bare")},
    };
    for (const Case& c : cases) {
        // A new pasteboard item for each case, so no representation can carry over from the item
        // before.
        const auto data = drag({c.item});
        ASSERT_TRUE(data) << c.name;
        EXPECT_EQ(data->text(), c.text) << c.name;
        const auto rtf = JXAttributedStringAdditions::initWithExtendedRTF_documentAttributes_RTFAttributes(
            data->data(PLMPasteboardTypeRTF), nullptr, {});
        ASSERT_TRUE(rtf) << c.name;
        // The RTF is compared without the white space at its ends, while the plain text above and
        // the formatted text below must match exactly.
        EXPECT_EQ(rtf->string().trimmed(), c.text) << c.name;
        const auto formatted = document->binderController()->pasteboardDocument()->formattedTextFromArchive(
            data->data(PLMPasteboardTypeFormattedText));
        ASSERT_TRUE(formatted) << c.name;
        EXPECT_EQ(formatted->string(), c.text) << c.name;
        const QVariantMap link = propertyList(*data, PLMPasteboardTypeDocBookmarkURL).toMap();
        // The address is made of the scheme, the percent-escaped path of the project package and
        // the unique ID of the item as the query. The path has to be escaped the same way here, or
        // a temporary folder with special characters in its name would break the comparison.
        EXPECT_EQ(link.value(u"URLString"_qs).toString(),
            u"x-plumener-item://"_qs + JXStringUtilities::percentEscapedURLString(project->builder.path) + u"?id="_qs
                + c.item->uniqueID())
            << c.name;
        EXPECT_EQ(propertyList(*data, PLMPasteboardTypeBinderUUID).toList(), QVariantList {c.item->uniqueID()});
        EXPECT_TRUE(data->formats().contains(PLMPasteboardTypeOutlineData)) << c.name;
    }

    // With two items there is no single text, picture or address to offer, so those formats must
    // be absent altogether. The list of unique IDs remains and keeps the order of the drag.
    const auto two = drag({scene, untitled});
    for (const QString& type : {PLMPasteboardTypeDocBookmarkURL, PLMPasteboardTypeBinderImage, PLMPasteboardTypeRTF,
             PLMPasteboardTypeFormattedText, PLMPasteboardTypeTIFF})
        EXPECT_FALSE(two->hasFormat(type)) << type.toStdString();
    EXPECT_EQ(propertyList(*two, PLMPasteboardTypeBinderUUID).toList(),
        (QVariantList {scene->uniqueID(), untitled->uniqueID()}));
    // An empty drag gives no pasteboard item at all, so callers have to test the pointer before
    // they use it.
    EXPECT_FALSE(drag({}));
}

// Covers three representations that describe the dragged items in different ways: the archive with
// copies of the items, the list of kinds found among them, and the note objects. At the end, a
// single image is checked for its picture formats.
TEST_F(BinderPasteboard, CopiesKindsAndNoteObjects)
{
    const auto draft = binder().draftFolder();
    const auto research = binder().researchFolder();
    const auto folder = newItem(research, PLMBinderDocument::FolderType, QStringLiteral("Sources"));
    newItem(folder, PLMBinderDocument::TextType, QStringLiteral("One"));
    newItem(folder, PLMBinderDocument::TextType, QStringLiteral("Two"));
    newItem(folder, PLMBinderDocument::PDFType, QStringLiteral("Paper"));
    const auto photo = newItem(research, PLMBinderDocument::ImageType, QStringLiteral("Photo"));
    // The content file is named after the path extension, content.png here, so the extension and
    // the file have to be set up together for the picture to be found.
    photo->setPathExtension(u"png"_qs);
    documenttest::writeBytes(fileOf(photo, u"content.png"_qs), imageBytes("png"));

    const auto data = drag({draft, folder, item(project->notes)});
    const QVariantMap archive = propertyList(*data, PLMPasteboardTypeBinderItem).toMap();
    EXPECT_EQ(archive.value(u"BasePath"_qs).toString(), project->builder.path);
    const QVariantList copies = archive.value(u"DraggedItems"_qs).toList();
    ASSERT_EQ(copies.size(), 3);
    // The copies follow the order of the drag, so the first one belongs to the Draft. It keeps the
    // unique ID of the original but changes its type, and the change must be made on the copy
    // alone.
    const auto draftCopy
        = PLMBinderDocument::initWithPasteboardPropertyList_ofType(copies.first(), PLMPasteboardTypeBinderItem);
    ASSERT_TRUE(draftCopy);
    EXPECT_EQ(draftCopy->type(), PLMBinderDocument::FolderType) << "the Draft arrives as an ordinary folder";
    EXPECT_EQ(draftCopy->uniqueID(), draft->uniqueID());
    EXPECT_EQ(draft->type(), PLMBinderDocument::DraftFolderType) << "the root itself is untouched";

    // The dragged folder holds two texts and a PDF, yet the kinds come out as group, pdf and text,
    // once each. Items inside a folder count as well as those dragged directly, since the PDF is
    // only found there.
    QStringList kinds;
    for (const QVariant& kind : propertyList(*data, PLMPasteboardTypeOutlineDataTypes).toList())
        kinds << kind.toString();
    // Sorted before the comparison because the order of the kinds is not part of what is checked.
    kinds.sort();
    EXPECT_EQ(kinds, (QStringList {u"group"_qs, u"pdf"_qs, u"text"_qs}));

    // Set before the second drag, so that the first note object has two parts to join: the title
    // Notes and the synopsis Facts. become one text with a newline between them.
    document->setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(item(project->notes)->uniqueID(), u"Facts."_qs);
    const auto notes
        = drag({item(project->notes), folder, photo, newItem(research, PLMBinderDocument::TextType, QString())});
    const QVariantList objects = propertyList(*notes, PLMPasteboardTypeNoteObjects).toList();
    ASSERT_EQ(objects.size(), 3) << "an untitled item without synopsis gives none";
    EXPECT_EQ(objects.at(0).toMap().value(u"Data"_qs).toString(), u"Notes\nFacts."_qs);
    EXPECT_EQ(objects.at(1).toMap().value(u"Data"_qs).toString(), u"Sources"_qs) << "no newline without a synopsis";
    // An image becomes an object of its own kind, with the bytes of its content file instead of a
    // text. Its name is the title plus the path extension, so Photo and png give Photo.png.
    EXPECT_EQ(objects.at(2).toMap().value(u"Type"_qs).toString(), u"Image"_qs);
    EXPECT_EQ(objects.at(2).toMap().value(u"Name"_qs).toString(), u"Photo.png"_qs);
    EXPECT_EQ(objects.at(2).toMap().value(u"Data"_qs).toByteArray(), imageBytes("png"));

    const auto image = drag({photo});
    const QVariantMap binderImage = propertyList(*image, PLMPasteboardTypeBinderImage).toMap();
    EXPECT_EQ(binderImage.value(u"filename"_qs).toString(), u"Photo.png"_qs);
    // The stored file is a PNG and the representation a TIFF, so the bytes can't be compared;
    // decoding it and checking the size shows that it is the same picture.
    EXPECT_EQ(QImage::fromData(image->data(PLMPasteboardTypeTIFF)).size(), QSize(4, 3));
}

// Follows outline data through a full round: it is made from the items when somebody asks for it,
// and dropping the same bytes builds new items from it.
TEST_F(BinderPasteboard, OutlineDataIsMadeOnRequestAndImportsAgain)
{
    const auto chapter = item(project->chapter);
    const auto scene = item(project->scene);
    const auto untitled = item(project->untitled);
    // The scene and the untitled item are children of the chapter, which is dragged too. Listing
    // all of them checks that a child is not written a second time beside its parent.
    const auto data = drag({chapter, scene, untitled, item(project->notes)});
    // The order matters here: the item goes after the drag was set up but before the outline data
    // is read. Records made at the start of the drag would still contain it.
    binder().removeBinderDocument(item(project->notes));

    const QVariantList records = propertyList(*data, PLMPasteboardTypeOutlineData).toList();
    ASSERT_EQ(records.size(), 1) << "the items inside the chapter travel inside it; the deleted one is gone";
    const QVariantMap record = records.first().toMap();
    EXPECT_EQ(record.value(u"title"_qs).toString(), u"Chapter One"_qs);
    EXPECT_EQ(record.value(u"type"_qs).toString(), u"group"_qs);
    const QVariantList children = record.value(u"children"_qs).toList();
    ASSERT_EQ(children.size(), 2);
    const QVariantMap sceneRecord = children.first().toMap();
    EXPECT_EQ(sceneRecord.value(u"synopsis"_qs).toString(), u"The storm."_qs);
    EXPECT_FALSE(record.contains(u"data"_qs)) << "no empty values";

    // The records come back as items with the same texts.
    QMimeData outline;
    // Only the outline bytes are moved into plain MIME data. The drop can then use no other
    // representation and has to build the items from the records alone.
    outline.setData(PLMPasteboardTypeOutlineData, data->data(PLMPasteboardTypeOutlineData));
    PLMBinderDocumentList made = drop(outline, binder().researchFolder());
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made.first()->title(), u"Chapter One"_qs);
    // The original is still in the project, so the imported item needs an ID of its own; with the
    // same ID both would share one data folder.
    EXPECT_NE(made.first()->uniqueID(), chapter->uniqueID());
    const PLMBinderDocumentList copies = made.first()->binderChildren();
    ASSERT_EQ(copies.size(), 2);
    EXPECT_EQ(mainText(copies.first()).trimmed(), u"It was a dark and stormy night."_qs);
    EXPECT_EQ(
        document->notesTextStorageForBinderDocument(copies.first())->string().trimmed(), u"Rewrite the opening."_qs);
    // The synopsis is checked twice, as the file in the item's folder and as the entry in the
    // search index, because an import has to fill both.
    EXPECT_EQ(TemporaryFolderTest::readFile(fileOf(copies.first(), u"synopsis.txt"_qs)), "The storm.");
    EXPECT_EQ(document->searchIndexStrings().value(copies.first()->uniqueID()).synopsis, u"The storm."_qs);
}

// Builds the records with Python's plistlib instead of the project's own writer, so that the
// reader is tested against data it didn't produce itself. The records mix kinds, missing titles of
// keywords' colours and extensions to show which ones become items.
TEST_F(BinderPasteboard, OutlineRecordsOfAnotherProgram)
{
    REQUIRE_TOOL("python3");
    const QString pdfPath = pathFor(u"paper.pdf"_qs);
    {
        // The inner scope ends the painter and then the writer before the script opens the file. A
        // PDF is complete only after painting has ended, so reading it earlier could give a part
        // of it.
        QPdfWriter pdf(pdfPath);
        QPainter painter(&pdf);
        painter.setFont(QFont(u"DejaVu Sans"_qs, 24));
        painter.drawText(QPointF(200, 400), u"Lighthouse keepers"_qs);
    }
    // Song and Holder have the same unknown extension and differ only in that Holder has a child,
    // so the pair shows what children change. The path of the PDF arrives as sys.argv[1], and the
    // binary list goes to standard output.
    const QString script = uR"(
import plistlib, sys
rtf = rb'{\rtf1\ansi\deff4\adeflang1025{\fonttbl{\f0\froman\fprq2\fcharset0 Liberation Serif;}}{\*\generator LibreOffice/7.4.7.2$Linux_X86_64 LibreOffice_project/40$Build-2}\viewkind5\pard\plain \f0\fs24 Written in Writer.\par }'
pdf = open(sys.argv[1], 'rb').read()
records = [
  {'title': 'Part', 'type': 'group', 'data': rtf, 'keywords': [{'title': 'Sea', 'color': 'FF0000'}], 'children': [
     {'title': 'Paper', 'type': 'pdf', 'pathExtension': 'PDF', 'data': pdf, 'keywords': [{'title': 'sea'}, {'title': 'Storm', 'color': '00FF00'}]},
     {'title': 'Archive', 'type': 'other', 'pathExtension': 'zip', 'data': b'PK\x05\x06' + bytes(18)},
     {'title': 'Escape', 'type': 'other', 'pathExtension': '../x', 'data': b'evil'},
     {'title': 'Song', 'type': 'media', 'pathExtension': 'nosuchkind', 'data': b'x'},
     {'title': 'Holder', 'type': 'media', 'pathExtension': 'nosuchkind', 'children': [{'title': 'Inside'}]},
  ]},
]
sys.stdout.buffer.write(plistlib.dumps(records, fmt=plistlib.FMT_BINARY))
)"_qs;
    const testtools::ToolResult made = testtools::runTool(u"python3"_qs, {u"-c"_qs, script, pdfPath});
    // Stops here with Python's own error text if the script fails; otherwise the later checks
    // would fail on empty data without showing the cause.
    ASSERT_EQ(made.exitCode, 0) << made.standardError.toStdString();
    QMimeData data;
    data.setData(PLMPasteboardTypeOutlineData, made.standardOutput);

    // Counted before the drop because the project may already have keywords; the check further
    // down compares the growth, not the total.
    const qsizetype keywordsBefore = PLMProjectModelsPort::of(*document).projectContents().keywords.size();
    const PLMBinderDocumentList items = drop(data, binder().researchFolder());
    ASSERT_EQ(items.size(), 1);
    const auto part = items.first();
    EXPECT_EQ(part->type(), PLMBinderDocument::FolderType);
    // The record is a group that also carries RTF data. It becomes a folder, and its text is kept
    // as the folder's main text.
    EXPECT_EQ(mainText(part).trimmed(), u"Written in Writer."_qs) << "a folder that has text";
    const PLMBinderDocumentList children = part->binderChildren();
    EXPECT_EQ(titles(children), (QStringList {u"Paper"_qs, u"Archive"_qs, u"Holder"_qs}))
        << "the unsafe extension and the unknown media without children are skipped";
    ASSERT_EQ(children.size(), 3);
    EXPECT_EQ(children.at(0)->type(), PLMBinderDocument::PDFType);
    // The record gives the extension in capitals, PDF, while the stored file is content.pdf. The
    // bytes must be those of the source file, unchanged.
    EXPECT_EQ(TemporaryFolderTest::readFile(fileOf(children.at(0), u"content.pdf"_qs)),
        TemporaryFolderTest::readFile(pdfPath));
    // The word comes from the page drawn above, so the text inside the PDF was extracted and put
    // into the search index during the drop.
    EXPECT_TRUE(
        document->searchIndexStrings().value(children.at(0)->uniqueID()).text.toString().contains(u"Lighthouse"_qs));
    EXPECT_EQ(children.at(1)->type(), PLMBinderDocument::OtherType);
    EXPECT_TRUE(QFileInfo::exists(fileOf(children.at(1), u"content.zip"_qs)));
    // With children but no usable content, the media record becomes a text item, so that the items
    // below it still have a parent.
    EXPECT_EQ(children.at(2)->type(), PLMBinderDocument::TextType);
    EXPECT_EQ(titles(children.at(2)->binderChildren()), QStringList {u"Inside"_qs});
    EXPECT_FALSE(QFileInfo::exists(QDir(document->dataFolderPath()).filePath(u"x"_qs)));
    EXPECT_FALSE(QFileInfo::exists(QDir(document->projectPath()).filePath(u"Files/x"_qs)));

    // Each keyword once, whatever the case of its title, in its colour (children come first).
    ASSERT_EQ(PLMProjectModelsPort::of(*document).projectContents().keywords.size(), keywordsBefore + 2);
    // Four keyword entries would be too many: the records name Sea, sea and Storm, and the two
    // spellings of the first count as one, which gives the growth of 2 checked above.
    const auto sea = PLMKeyword::firstKeywordWithTitle_inKeywordsArray(
        u"Sea"_qs, PLMProjectModelsPort::of(*document).projectContents().keywords);
    const auto storm = PLMKeyword::firstKeywordWithTitle_inKeywordsArray(
        u"Storm"_qs, PLMProjectModelsPort::of(*document).projectContents().keywords);
    ASSERT_TRUE(sea && storm);
    EXPECT_EQ(storm->color(), QColor(0, 255, 0));
    // An item stores references, not titles: a list of maps, each with the ID of a keyword in the
    // project. The folder and the PDF must therefore point to the same ID although their records
    // spell the title differently.
    EXPECT_EQ(part->keywords(), (QVariantList {QVariantMap {{PLMKeywordIDKey, sea->keywordID()}}}));
    EXPECT_EQ(children.at(0)->keywords().size(), 2);
    EXPECT_EQ(children.at(0)->keywords().first().toMap().value(PLMKeywordIDKey).toLongLong(), sea->keywordID());
}

// A plain text drop has two outcomes: the words are appended to the target, or they become a new
// item below it. The kind of target decides which is the default, and Control swaps it.
TEST_F(BinderPasteboard, TextDrops)
{
    const auto scene = item(project->scene);
    const auto chapter = item(project->chapter);
    QMimeData data;
    data.setText(u"Dropped words."_qs);

    struct Case {
        const char* name;
        PLMBinderDocumentPointer target;
        quint64 modifiers;
        bool appends;
    };
    // The cases share two targets and change them as they go. The second case meets a scene that
    // already ends with the dropped words, and the fourth a chapter that has one more child.
    const Case cases[] = {
        {"onto a text item", scene, 0, true},
        {"onto a text item with Control", scene, platform::ModifierFlag::Control, false},
        {"onto a folder", chapter, 0, false},
        {"onto a folder with Control", chapter, platform::ModifierFlag::Control, true},
    };
    for (const Case& c : cases) {
        // Text and child count are read again for each case, since the case before may have
        // changed the same item.
        const QString before = mainText(c.target);
        const qsizetype children = c.target->childCount();
        bool accepted = false;
        const PLMBinderDocumentList made = drop(data, c.target, -1, c.modifiers, &accepted);
        EXPECT_TRUE(accepted) << c.name;
        if (c.appends) {
            EXPECT_TRUE(made.isEmpty()) << c.name;
            // After the append separator (an empty line) when the item has text.
            const QString separator = before.isEmpty() ? QString() : u"\n\n"_qs;
            // For the scene the result is its sentence, an empty line and then Dropped words.; for
            // an item without text it is Dropped words. alone, with no empty line at the start.
            EXPECT_EQ(mainText(c.target), before + separator + u"Dropped words."_qs) << c.name;
        } else {
            ASSERT_EQ(made.size(), 1) << c.name;
            EXPECT_EQ(mainText(c.target), before) << c.name;
            // A text item can have children as well, so with Control the new item goes below the
            // scene while the scene's own text stays as it was.
            EXPECT_EQ(c.target->childCount(), children + 1) << c.name;
            EXPECT_EQ(mainText(made.first()), u"Dropped words."_qs) << c.name;
            EXPECT_EQ(document->searchIndexStrings().value(made.first()->uniqueID()).text, u"Dropped words."_qs);
        }
    }
}

// Pictures reach the binder in two forms here, as bare TIFF data and as an attachment in formatted
// text. They differ in where the name comes from and in which file is written.
TEST_F(BinderPasteboard, ImageDrops)
{
    const auto research = binder().researchFolder();
    QMimeData tiff;
    tiff.setData(PLMPasteboardTypeTIFF, imageBytes("tiff"));
    // The same data is refused or taken depending on the target alone: the Draft takes no images,
    // the Research folder does.
    EXPECT_EQ(
        binder().validateExternalDrop_inParent(info(tiff), binder().draftFolder()), platform::DragOperation::None);
    EXPECT_EQ(binder().validateExternalDrop_inParent(info(tiff), research), platform::DragOperation::Generic);
    PLMBinderDocumentList made = drop(tiff, research);
    ASSERT_EQ(made.size(), 1);
    // Bare picture data has no file name, so the item gets a fixed title. The bytes are stored as
    // they came, in content.tiff.
    EXPECT_EQ(made.first()->title(), u"Dragged Image"_qs);
    EXPECT_EQ(made.first()->type(), PLMBinderDocument::ImageType);
    EXPECT_EQ(TemporaryFolderTest::readFile(fileOf(made.first(), u"content.tiff"_qs)), imageBytes("tiff"));

    // One pasted picture character becomes an image item; a JPEG stays a JPEG.
    auto attachment
        = platform::TextAttachment::make(platform::FileWrapper::regularFile(imageBytes("jpeg"), u"beach.jpeg"_qs));
    platform::Attributes attributes;
    attributes.insert(platform::AttachmentAttributeName, platform::identityValue(attachment));
    // The text is a single attachment character, and the picture hangs on it as an attribute. Text
    // of this form is treated as a picture, not as a text item with a picture inside.
    const platform::AttributedString picture(QString(platform::AttachmentCharacter), attributes);
    QMimeData formatted;
    formatted.setData(PLMPasteboardTypeFormattedText, binder().pasteboardDocument()->archivedFormattedText(picture));
    made = drop(formatted, research);
    ASSERT_EQ(made.size(), 1);
    // The name beach.jpeg is split: beach becomes the title, and the extension is stored in its
    // short form jpg, which also names the content file.
    EXPECT_EQ(made.first()->title(), u"beach"_qs);
    EXPECT_EQ(made.first()->pathExtension(), u"jpg"_qs);
    EXPECT_EQ(QImage::fromData(TemporaryFolderTest::readFile(fileOf(made.first(), u"content.jpg"_qs)), "JPEG").size(),
        QSize(4, 3));
}

// Drops of URLs are sorted by scheme and by the kind of file they name. The program's own link
// schemes are not for import, while an outline file is read into items.
TEST_F(BinderPasteboard, AddressesAndFiles)
{
    // The program's own addresses: an item of a project, and an item or comment link inside a text.
    bool accepted = true;
    for (const QString& address : {u"x-plumener-item:///tmp/Book.plum?id=1"_qs,
             JXURLAdditions::plumenerLinkURLFromUniqueID(item(project->notes)->uniqueID()), u"plumcmt://7"_qs}) {
        QMimeData own;
        own.setUrls({QUrl(address)});
        EXPECT_EQ(
            binder().validateExternalDrop_inParent(info(own), binder().researchFolder()), platform::DragOperation::None)
            << address.toStdString();
        // Set to true before each drop so that the false checked below must have been written by
        // this drop and not left over from the address before.
        accepted = true;
        EXPECT_TRUE(drop(own, binder().researchFolder(), -1, 0, &accepted).isEmpty());
        EXPECT_FALSE(accepted) << address.toStdString();
    }

    // The imports of files and web pages are not there yet: nothing is taken.
    QMimeData web;
    web.setUrls({QUrl(u"https://example.com/page"_qs)});
    EXPECT_EQ(
        binder().validateExternalDrop_inParent(info(web), binder().researchFolder()), platform::DragOperation::Generic);
    EXPECT_TRUE(drop(web, binder().researchFolder(), -1, 0, &accepted).isEmpty());
    EXPECT_FALSE(accepted);
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(writeFile(u"notes.txt"_qs, "Text"))});
    EXPECT_TRUE(drop(file, binder().researchFolder(), -1, 0, &accepted).isEmpty());
    EXPECT_FALSE(accepted);

    // Outlines are read here.
    QMimeData outline;
    // In the OPML file the text attribute becomes the title, the _note attribute the synopsis and
    // a nested outline element a child. The title in the head gives no item: the drop returns Act
    // One, not Plan.
    outline.setUrls({QUrl::fromLocalFile(writeFile(u"plan.opml"_qs,
        "<?xml version=\"1.0\"?><opml version=\"2.0\"><head><title>Plan</title></head><body>"
        "<outline text=\"Act One\" _note=\"Setup\"><outline text=\"Scene\"/></outline></body></opml>"))});
    // Unlike an image, an outline is allowed in the Draft, since it brings only titles and texts.
    EXPECT_EQ(binder().validateExternalDrop_inParent(info(outline), binder().draftFolder()),
        platform::DragOperation::Generic);
    const PLMBinderDocumentList made = drop(outline, binder().draftFolder(), -1, 0, &accepted);
    EXPECT_TRUE(accepted);
    ASSERT_EQ(titles(made), QStringList {u"Act One"_qs});
    EXPECT_EQ(titles(made.first()->binderChildren()), QStringList {u"Scene"_qs});
    EXPECT_EQ(TemporaryFolderTest::readFile(fileOf(made.first(), u"synopsis.txt"_qs)), "Setup");
}

// A media drag into the Draft behaves in one of two ways, depending on a preference. Without it
// the drop is let through so that an alert can explain the rule; with it the refusal already comes
// while dragging.
TEST_F(BinderPasteboard, MediaIntoTheDraftWarnsOnceThenIsRefused)
{
    const auto photo = newItem(binder().researchFolder(), PLMBinderDocument::ImageType, u"Photo"_qs);
    const auto draft = binder().draftFolder();
    const auto data = drag({photo});
    // The drag was made by this project's own binder and is recognised as local from its data, so
    // it is handled as a move of existing items.
    EXPECT_TRUE(binder().binderDocumentsDragIsLocal(info(*data)));

    // Generic is needed here although nothing will move: if the validation refused the drop, it
    // would never be accepted and the alert could not be shown.
    EXPECT_EQ(binder().validateBinderItemsDrop(info(*data), draft), platform::DragOperation::Generic);
    // True means the drop was dealt with, not that an item was moved. The photo's parent is
    // checked below for that reason.
    EXPECT_TRUE(binder().acceptBinderItemsDrop(info(*data), draft, -1));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().title, u"Media files cannot be dragged into the Draft folder."_qs);
    EXPECT_EQ(photo->binderParent(), binder().researchFolder()) << "nothing moved";

    // With the preference set, the validation itself says no, so the user gets no drop to perform
    // and no second alert.
    platform::UserDefaults::standard().setBool(PLMHasShownMediaImportWarning, true);
    EXPECT_EQ(binder().validateBinderItemsDrop(info(*data), draft), platform::DragOperation::None);
    EXPECT_EQ(alerts.size(), 1);
}

// Moves two items with a label and then takes everything back with a single undo, which has to
// restore both of them to their old parent.
TEST_F(BinderPasteboard, AMoveIsOneUndoStep)
{
    const auto scene = item(project->scene);
    const auto chapter = item(project->chapter);
    const auto target = newItem(binder().draftFolder(), PLMBinderDocument::FolderType, u"Part Two"_qs);
    // Has to stay after the creation of the target folder and before the move. Only then does the
    // empty undo stack at the end prove that the move registered one step and no more.
    document->undoManager()->removeAllActions();
    const auto data = drag({scene, item(project->untitled)});
    ASSERT_EQ(binder().validateBinderItemsDrop(info(*data), target), platform::DragOperation::Generic);
    // The last argument is a label index. With 0 the moved items get the first label of the
    // project, which the next lines check on the scene.
    ASSERT_TRUE(binder().acceptBinderItemsDrop(info(*data), target, -1, 0));
    EXPECT_EQ(titles(target->binderChildren()), (QStringList {u"Scene"_qs, QString()}));
    EXPECT_EQ(target->binderChildren().first()->label(), document->labelTagForIndex(0));
    document->undoManager()->undo();
    EXPECT_TRUE(target->binderChildren().isEmpty());
    EXPECT_EQ(chapter->binderChildren().size(), 2);
    EXPECT_EQ(scene->binderParent(), chapter);
    // If the move and the label had been registered as separate steps, one of them would still be
    // waiting here.
    EXPECT_FALSE(document->undoManager()->canUndo());
}

// Notes come as a list of maps, each with a type that decides whether it becomes a text, an image
// or a folder. The test also covers made-up titles, the preference for first lines as titles, and
// notes that give no item.
TEST_F(BinderPasteboard, MindMapNotes)
{
    const auto research = binder().researchFolder();
    // The type is in capitals here and in small letters in the other notes, so the reader has to
    // compare types without regard to case.
    const QVariantMap twoLines {{u"Type"_qs, u"TEXT"_qs}, {u"String"_qs, u"Harbour\nBoats at dawn."_qs}};
    const QVariantMap picture {
        {u"Type"_qs, u"image"_qs}, {u"ImageData"_qs, imageBytes("png")}, {u"ImageName"_qs, u"gull.png"_qs}};
    // Differs from the picture above only in its name, whose last part contains a percent-escaped
    // slash. A file extension can't be taken from such a name.
    const QVariantMap unsafe {
        {u"Type"_qs, u"image"_qs}, {u"ImageData"_qs, imageBytes("png")}, {u"ImageName"_qs, u"gull.p.ng%2F"_qs}};
    // The group has children but no name, so a title has to be made up for the folder.
    const QVariantMap group {{u"Type"_qs, u"group"_qs}, {u"Children"_qs, QVariantList {twoLines}}};
    auto notes = [](const QVariantList& list) {
        auto data = std::make_unique<QMimeData>();
        data->setData(PLMPasteboardTypeMindMapNotes, platform::writeBinaryPropertyList(list));
        return data;
    };

    // The same group three times shows how made-up titles are kept apart: Group, then Group 1,
    // then Group 2. The picture takes its title from its file name without the extension.
    auto data = notes({twoLines, group, group, group, picture});
    bool accepted = false;
    PLMBinderDocumentList made = drop(*data, research, -1, 0, &accepted);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(titles(made), (QStringList {u"Harbour"_qs, u"Group"_qs, u"Group 1"_qs, u"Group 2"_qs, u"gull"_qs}));
    // Without the preference, the first line serves as the title and also stays in the text, and
    // the synopsis receives the whole note as well.
    EXPECT_EQ(mainText(made.first()), u"Harbour\nBoats at dawn."_qs);
    EXPECT_EQ(TemporaryFolderTest::readFile(fileOf(made.first(), u"synopsis.txt"_qs)), "Harbour\nBoats at dawn.");
    EXPECT_EQ(TemporaryFolderTest::readFile(fileOf(made.last(), u"content.png"_qs)), imageBytes("png"));

    // With the preference, the first line moves out of the text: Harbour becomes the title, and
    // both main text and synopsis hold only Boats at dawn.
    platform::UserDefaults::standard().setBool(PLMNodewickImportUsesFirstLinesAsTitles, true);
    made = drop(*notes({twoLines}), research);
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made.first()->title(), u"Harbour"_qs);
    EXPECT_EQ(mainText(made.first()), u"Boats at dawn."_qs);
    EXPECT_EQ(TemporaryFolderTest::readFile(fileOf(made.first(), u"synopsis.txt"_qs)), "Boats at dawn.");

    // An image into the Draft, and a name from elsewhere that is no plain file name, give no item.
    EXPECT_EQ(binder().validateExternalDrop_inParent(info(*notes({picture})), binder().draftFolder()),
        platform::DragOperation::None);
    // One note can be used and one can't. The text note still becomes an item, but the answer is
    // false, so a caller has to look at the list to learn what was made.
    made = drop(*notes({twoLines, picture}), binder().draftFolder(), -1, 0, &accepted);
    EXPECT_EQ(titles(made), QStringList {u"Harbour"_qs});
    EXPECT_FALSE(accepted);
    made = drop(*notes({unsafe}), research, -1, 0, &accepted);
    EXPECT_TRUE(made.isEmpty());
    EXPECT_FALSE(accepted);
}

// Items from another project arrive as an archive with copies of the items and the path of their
// package, and their files are then fetched from that path. The test checks which files come
// along, and what happens when the path leads to no project.
TEST_F(BinderPasteboard, AnotherProjectsItemsBringOnlyTheirOwnFiles)
{
    documenttest::SmallProject other(pathFor(u"Other.plum"_qs));
    const QString otherData = QDir(other.builder.path).filePath(u"Files/Data/"_qs);
    const QString secret = writeFile(u"secret.txt"_qs, "private");
    // Puts a link into the scene's data folder that points to a file outside it. An import that
    // copied whatever the folder lists would bring in the content of that file.
    ASSERT_TRUE(QFile::link(secret, otherData + other.scene->uniqueID() + u"/linked.txt"_qs));
    QDir().mkpath(QDir(other.builder.path).filePath(u"Snapshots/"_qs + other.scene->uniqueID() + u".snapshots"_qs));
    writeFile(u"Other.plum/Snapshots/"_qs + other.scene->uniqueID() + u".snapshots/one.rtf"_qs, "{\\rtf1 old}");

    // Builds by hand the same two entries a real drag writes, the copies and the base path. The
    // path is a parameter so that the second half can send the same items with another location.
    auto archive = [&](const QString& basePath) {
        QVariantList copies {other.scene->copyItem()->pasteboardPropertyListForType(PLMPasteboardTypeBinderItem)};
        auto data = std::make_unique<QMimeData>();
        data->setData(PLMPasteboardTypeBinderItem,
            platform::writeBinaryPropertyList(QVariantMap {{u"DraggedItems"_qs, copies}, {u"BasePath"_qs, basePath}}));
        return data;
    };
    const auto research = binder().researchFolder();
    const auto data = archive(other.builder.path);
    ASSERT_EQ(binder().validateBinderItemsDrop(info(*data), research), platform::DragOperation::Generic);
    PLMBinderDocumentList made;
    // The move functions report new items only through the last argument. Here it is needed to
    // find the imported copy, since the item object in the other project is a different one.
    ASSERT_TRUE(binder().acceptBinderItemsDrop(info(*data), research, -1, -1, &made));
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made.first()->binderParent(), research);
    EXPECT_TRUE(mainText(made.first()).startsWith(u"It was a dark"_qs));
    EXPECT_FALSE(QFileInfo::exists(fileOf(made.first(), u"linked.txt"_qs))) << "links are not followed out";
    // Snapshots are kept apart from the data folder, under a name made of the item's unique ID, so
    // they need their own step in the import. The path uses the ID the item has in this project.
    EXPECT_TRUE(
        QFileInfo::exists(QDir(document->projectPath())
                              .filePath(u"Snapshots/"_qs + made.first()->uniqueID() + u".snapshots/one.rtf"_qs)));
    // Bringing in items from another project leaves nothing to undo, in contrast to a move within
    // the project.
    EXPECT_FALSE(document->undoManager()->canUndo());

    // A base path that is no project package gives the items without files.
    documenttest::writeBytes(
        pathFor(u"Loose/Files/Data/"_qs + other.scene->uniqueID() + u"/content.rtf"_qs), "{\\rtf1 loose}");
    // The text now exists only under the loose folder, at the same relative path. If a content
    // file turned up in the project, it could have come from nowhere else.
    QFile::remove(QDir(other.builder.path).filePath(u"Files/Data/"_qs + other.scene->uniqueID() + u"/content.rtf"_qs));
    const auto loose = archive(pathFor(u"Loose"_qs));
    // The list is used a second time, and the size check below should count only the items of this
    // drop.
    made.clear();
    ASSERT_TRUE(binder().acceptBinderItemsDrop(info(*loose), research, -1, -1, &made));
    ASSERT_EQ(made.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(fileOf(made.first(), u"content.rtf"_qs)));
}

// Outline data is meant for other programs, so its RTF has to stand on its own: page margins, the
// names of styles and real web addresses go in, and links that make sense only inside this project
// stay out.
TEST_F(BinderPasteboard, OutlineRecordsCarryThePageTheStylesAndWebAddresses)
{
    const auto scene = item(project->scene);
    const auto web = newItem(binder().researchFolder(), PLMBinderDocument::WebArchiveType, u"Storm page"_qs);
    // The original address is what makes a link to this item translatable: a reader outside the
    // project can't open the item but can open the page it came from.
    web->setMediaSettings({{u"OriginalURL"_qs, u"https://example.org/storm"_qs}});
    auto heading = JXStyle::create();
    heading->setUUID(u"STYLE-HEADING-1"_qs);
    heading->setName(u"Storm Heading"_qs);
    // The style has no attributes of its own, so it can be recognised in the RTF only by its name,
    // and after reading back only by its ID.
    heading->setValue(JXStyleAttributesKey, QVariantMap {});
    document->stylesManager().setStyles({heading});
    documenttest::writeBytes(document->pageLayoutAttributesFilePath(),
        platform::writeBinaryPropertyList(QVariantMap {{u"PLMPageLayoutLeftMarginKey"_qs, 100.0},
            {u"PLMPageLayoutRightMarginKey"_qs, 50.0}, {u"PLMPageLayoutMarginUnitsKey"_qs, qint64(3)}}));

    // "It was a dark and stormy night.": "dark" links to the web page, "stormy" to another item.
    const auto storage = document->mainTextStorageForBinderDocument(scene);
    storage->addAttribute(JXParagraphStyleIDAttributeName, heading->uuid(), platform::Range {0, storage->length()});
    // Position 9 with length 4 covers dark, and 18 with length 6 below covers stormy. The checks
    // after reading back look at 10 and 19, one character inside each word.
    storage->addAttribute(platform::LinkAttributeName, JXURLAdditions::plumenerLinkURLFromUniqueID(web->uniqueID()),
        platform::Range {9, 4});
    storage->addAttribute(platform::LinkAttributeName,
        JXURLAdditions::plumenerLinkURLFromUniqueID(item(project->notes)->uniqueID()), platform::Range {18, 6});

    const auto data = drag({scene});
    const QVariantList records = propertyList(*data, PLMPasteboardTypeOutlineData).toList();
    ASSERT_EQ(records.size(), 1);
    const QByteArray rtf = records.first().toMap().value(u"data"_qs).toByteArray();
    // RTF measures margins in twentieths of a point, so 100 becomes 100 * 20 = 2000 on the left
    // and 50 becomes 1000 on the right.
    EXPECT_TRUE(rtf.contains("\\margl2000")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\margr1000")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\paperw")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("Storm Heading")) << "the style sheet names the project's style";
    EXPECT_TRUE(rtf.contains("https://example.org/storm")) << rtf.toStdString();
    EXPECT_FALSE(rtf.contains("plumlnk")) << "no link into this project leaves it";

    // Read back by the project, the text has its style and the web address again, and no item link.
    const auto read = binder().pasteboardDocument()->importedTextFromRTF(rtf);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->string().trimmed(), u"It was a dark and stormy night."_qs);
    // The RTF names the style, and reading it with the project's styles leads back to the same
    // style ID, so the paragraph is attached to the style again and doesn't just look like it.
    EXPECT_EQ(read->attribute(JXParagraphStyleIDAttributeName, 0).toString(), heading->uuid());
    const QVariant webLink = read->attribute(platform::LinkAttributeName, 10);
    EXPECT_EQ(webLink.toString(), u"https://example.org/storm"_qs);
    EXPECT_FALSE(read->attribute(platform::LinkAttributeName, 19).isValid());
}

// A picture inside a text needs a format that can hold files, which plain RTF representations
// don't show here. The test sends the RTFD data out and in again and looks for the picture at its
// place.
TEST_F(BinderPasteboard, RichTextWithPicturesTravelsAsRTFD)
{
    // A text item with a picture: its RTFD representation brings both back in a drop.
    auto attachment
        = platform::TextAttachment::make(platform::FileWrapper::regularFile(imageBytes("png"), u"gull.png"_qs));
    platform::Attributes pictureAttributes;
    pictureAttributes.insert(platform::AttachmentAttributeName, platform::identityValue(attachment));
    const auto scene = item(project->scene);
    document->mainTextStorageForBinderDocument(scene)->append(
        platform::AttributedString(QString(platform::AttachmentCharacter), pictureAttributes));
    const auto data = drag({scene});
    ASSERT_TRUE(data->hasFormat(PLMPasteboardTypeRTFD));

    QMimeData rtfd;
    // Only the RTFD bytes are handed on, so the drop can't fall back on the plain text or on the
    // formatted text of the drag.
    rtfd.setData(PLMPasteboardTypeRTFD, data->data(PLMPasteboardTypeRTFD));
    EXPECT_EQ(binder().validateExternalDrop_inParent(info(rtfd), binder().researchFolder()),
        platform::DragOperation::Generic);
    const PLMBinderDocumentList made = drop(rtfd, binder().researchFolder());
    ASSERT_EQ(made.size(), 1);
    const QString text = mainText(made.first());
    // Exactly one character follows the sentence, the one that carries the picture. The comparison
    // is not trimmed, so an added line break at the end would fail it.
    EXPECT_EQ(text, u"It was a dark and stormy night."_qs + QChar(platform::AttachmentCharacter));
    const auto storage = document->mainTextStorageForBinderDocument(made.first());
    // The picture hangs on the last character, hence the position text.size() - 1. Both the
    // attachment and its file wrapper are checked before the contents are read.
    const auto picture = platform::identityObject<platform::TextAttachment>(
        storage->attribute(platform::AttachmentAttributeName, text.size() - 1));
    ASSERT_TRUE(picture && picture->fileWrapper());
    EXPECT_EQ(QImage::fromData(picture->fileWrapper()->regularFileContents()).size(), QSize(4, 3));

    // Bytes that are no package are no text.
    rtfd.setData(PLMPasteboardTypeRTFD, "not a package");
    bool accepted = true;
    EXPECT_TRUE(drop(rtfd, binder().researchFolder(), -1, 0, &accepted).isEmpty());
    EXPECT_FALSE(accepted);
}

// Dragging text out of an editor can remove it there, but only if the preference is on and the
// text view belongs to a window of the receiving project. The deleter of the null shared pointer
// runs at the end of the scope as well, so the project is closed even when an ASSERT returns
// early.
TEST_F(BinderPasteboard, DraggedTextIsCutFromItsTextViewOnlyWhenAskedAndOnlyFromThisProject)
{
    // A project with its real window, whose text views count as the project's own.
    documenttest::SmallProject windowedProject(pathFor(u"Windowed.plum"_qs));
    const std::shared_ptr<PLMMainDocument> windowed = open(windowedProject.builder.path);
    ASSERT_TRUE(windowed);
    // A project with a window closes before it goes.
    const std::shared_ptr<void> closing(nullptr, [windowed](void*) { windowed->close(); });
    // The maker is set for everyone, not for one document, so it is in place only around the call
    // that needs it and is taken away right after. Otherwise projects opened later would get real
    // windows too.
    PLMProjectPort::setWindowControllerMaker(&PLMMainWindowController::makeForDocument);
    windowed->makeWindowControllers();
    PLMProjectPort::setWindowControllerMaker(nullptr);
    ASSERT_TRUE(windowed->mainWindowController());
    QWidget* projectWindow = windowed->mainWindowController()->window();
    ASSERT_TRUE(projectWindow);
    PLMBinderController& windowedBinder = *PLMBinderController::of(windowed->binderController());
    const auto scene = windowed->binderDocumentForUniqueID(windowedProject.scene->uniqueID());
    // The first two flags are the conditions and the third picks the target; the last says whether
    // the text must be gone from its view afterwards.
    struct Case {
        const char* name;
        bool preference;
        bool inProjectWindow;
        bool ontoText;
        bool cut;
    };
    const Case cases[] = {
        {"appended, cut", true, true, true, true},
        {"new item, cut", true, true, false, true},
        {"preference off", false, true, true, false},
        {"a text view of another window", true, false, true, false},
    };
    for (const Case& c : cases) {
        platform::UserDefaults::standard().setBool(PLMDeleteDraggedText, c.preference);
        // The parent decides whether the view counts as the project's own: inside the project
        // window it does, without a parent it belongs to no project. The view is destroyed at the
        // end of each pass, before the window.
        auto textView = std::make_unique<platform::TextView>(c.inProjectWindow ? projectWindow : nullptr);
        textView->setString(u"Keep this. Move these words. Keep that."_qs);
        // Keep this. and its space take up 11 characters, and Move these words. is 17 long, so
        // exactly the dragged sentence is selected. The selection tells the binder what to cut.
        textView->setSelectedRange(platform::Range {11, 17});
        QMimeData data;
        data.setText(u"Move these words."_qs);
        // This local variable hides the fixture's drop() method. The accepting call is made
        // directly because the test needs to set the source and to read shouldSelect.
        platform::DraggingInfo drop = info(data);
        drop.source = textView.get();
        PLMBinderDocumentList made;
        bool shouldSelect = true;
        ASSERT_TRUE(windowedBinder.acceptExternalDrop_inParent_atIndex_labelIndex_importedBinderDocuments_shouldSelect(
            drop, c.ontoText ? scene : windowedBinder.researchFolder(), -1, -1, &made, &shouldSelect))
            << c.name;
        // Removing just the 17 selected characters would leave two spaces between the sentences.
        // The expected text has one, so the cut takes a neighbouring space with it.
        EXPECT_EQ(
            textView->string(), c.cut ? u"Keep this. Keep that."_qs : u"Keep this. Move these words. Keep that."_qs)
            << c.name;
        // Selecting is called off in one combination only, when the text was cut and appended to
        // an existing item. A new item is selected even after a cut.
        EXPECT_EQ(shouldSelect, !(c.cut && c.ontoText)) << c.name;
        EXPECT_EQ(made.size(), c.ontoText ? 0 : 1) << c.name;
    }
    // TearDown clears only the two preferences named there, so this one has to be removed here.
    platform::UserDefaults::standard().removeObject(PLMDeleteDraggedText);
}

// Outline data is made when it is read and needs the open project for that. Once the project
// closes, the format must disappear from each pasteboard item it handed out, while data written at
// the start of the drag stays readable.
TEST_F(BinderPasteboard, ClosingTheProjectWithdrawsItsOutlineDataFromTheClipboardAndFromKeptItems)
{
    documenttest::SmallProject closingProject(pathFor(u"Closing.plum"_qs));
    std::shared_ptr<PLMMainDocument> closing = open(closingProject.builder.path);
    ASSERT_TRUE(closing);
    closing->makeWindowControllers();
    const auto scene = closing->binderDocumentForUniqueID(closingProject.scene->uniqueID());
    PLMBinderController& closingBinder = *PLMBinderController::of(closing->binderController());

    // One item on the clipboard, one held by a receiver of an earlier drag, one of this fixture's project.
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard takes over the data it is given, so this item lives on independently of the
    // test's variables and has to be found and changed when the project closes.
    ASSERT_TRUE(closingBinder.setUpPasteboardForDrag_withBinderItems_source_freeformInfo(*clipboard, {scene}, nullptr));
    ASSERT_TRUE(clipboard->mimeData()->hasFormat(PLMPasteboardTypeOutlineData));
    std::unique_ptr<PLMBinderPasteboardItem> kept(
        closingBinder.pasteboardItemForDraggedBinderItems_source_freeformInfo({scene}, nullptr));
    // Comes from the fixture's project, which stays open. It is the control: withdrawing must
    // reach only the items of the project that closes.
    const auto other = drag({item(project->scene)});

    closing->close();
    // Gives up the test's own reference too, so that the checks below don't rely on this pointer
    // keeping the document alive.
    closing.reset();
    // The clipboard may have no data at all after the close, which counts as withdrawn too, so the
    // pointer is tested before the format.
    EXPECT_FALSE(clipboard->mimeData() && clipboard->mimeData()->hasFormat(PLMPasteboardTypeOutlineData))
        << "the clipboard no longer promises what nobody can make";
    EXPECT_FALSE(kept->hasFormat(PLMPasteboardTypeOutlineData));
    // Not listing the format is not enough: a receiver may ask for it without looking at the list
    // first, and it must then get empty data.
    EXPECT_TRUE(kept->data(PLMPasteboardTypeOutlineData).isEmpty());
    EXPECT_EQ(propertyList(*kept, PLMPasteboardTypeBinderUUID).toList(), QVariantList {scene->uniqueID()})
        << "what was written at drag start stays";
    EXPECT_EQ(propertyList(*other, PLMPasteboardTypeOutlineData).toList().size(), 1) << "another project's drag keeps";
}
