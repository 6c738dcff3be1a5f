// Binder items in the editor's text view, on a real project: the type a drop reads (offered x allowed x
// Alt), tables of contents through their sheet, structured and plain lists, an item dropped onto the
// selection (with the back-link saved in the project index), items of another open project as
// "x-plumener-item://" links that Python's urllib splits back, and image items read only from their own
// folder.
#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/document/DocumentTestSupport.h"
#include "app/ports/PLMProjectIndexWritesPort.h"
#include "app/textview/PLMTextView.h"
#include "app/textview/RichTextViewOnStorage.h"
#include "app/textview/TextViewProjectTest.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/appkit/Sheets.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextTab.h"

#include "support/ExternalTool.h"
#include "support/RangePrinting.h"

#include <QDialog>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

using platform::Range;

namespace plmtextviewdropstest {

// An editor's text view with the Option key as the test says.
class OptionTextView : public PLMTextView {
public:
    using PLMTextView::PLMTextView;
    // Stands in for the keyboard: optionKeyHeld() answers with this value, so a test sets it
    // before the call whose result depends on Alt.
    bool option = false;
    bool optionKeyHeld() const override { return option; }
};

// One text view with its own layout manager over a storage that others may share. It is also the
// view's delegate, so it must outlive the view's use of it.
struct DropsEditor : ZRTTextViewDelegate {
    std::shared_ptr<platform::TextStorage> storage;
    std::shared_ptr<JXLayoutManager> manager = std::make_shared<JXLayoutManager>();
    std::unique_ptr<OptionTextView> view;
    bool refusesChanges = false;

    DropsEditor(std::shared_ptr<platform::TextStorage> text, PLMMainDocument* document)
        : storage(std::move(text))
    {
        view = textviewtest::richTextViewOn<OptionTextView>(*storage, manager, 600);
        view->setDelegate(this);
        // Without a document the view gets no binder controller at all, so a test that resolves
        // items has to pass one.
        view->setBinderController(document ? PLMBinderController::of(document->binderController()) : nullptr);
    }
    ~DropsEditor() override
    {
        // The members are still alive in this body, so the view can drop its pointer to this
        // delegate before the delegate goes.
        if (view)
            view->setDelegate(nullptr);
        // The storage can live on after the editor, since the document shares it, and it must not
        // keep a layout manager that is about to be destroyed.
        storage->removeLayoutManager(manager.get());
    }
    std::optional<bool> textViewShouldChangeTextInRanges(
        platform::TextView&, const QList<Range>&, const std::optional<QStringList>&) override
    {
        // An empty answer leaves the change undecided by this delegate, which differs from an
        // outright yes. Only refusesChanges turns it into a no.
        return refusesChanges ? std::optional<bool>(false) : std::nullopt;
    }
    QPointF pointOf(qsizetype index) const
    {
        // The rectangle is in text container coordinates, so the container's origin is added to
        // reach view coordinates. The index is used as a glyph index, which works for these texts
        // because they have one glyph per character.
        return manager->boundingRectForGlyphRange(Range(index, 1), *view->textContainer()).center()
            + view->textContainerOrigin();
    }
    // Drops the data at the character, as a drag without a source in this program.
    void drop(const QMimeData& data, qsizetype index, QObject* source = nullptr)
    {
        // The event keeps only a pointer to the data, so the caller's object must last through the
        // call. The view's drop method is called directly, with no drag enter or move events
        // before it.
        QDropEvent event(pointOf(index), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        view->performDragOperation(&event, source);
    }
    QVariant attribute(const QString& name, qsizetype index) const { return storage->attribute(name, index); }
    platform::ParagraphStyle paragraphAt(qsizetype index) const
    {
        // If no paragraph style is stored there, QVariant gives a default-constructed one, so a
        // comparison with zero indents also passes on unstyled text.
        return attribute(platform::ParagraphStyleAttributeName, index).value<platform::ParagraphStyle>();
    }
};

// Builds pasteboard data for a list of items: their ids as a binary property list under the given
// type, and their titles, one per line, as plain text. Both lists keep the order of the items. The
// items are dereferenced unchecked, so none may be null.
std::unique_ptr<QMimeData> itemList(const QString& type, const PLMBinderDocumentList& items)
{
    QVariantList uuids;
    QStringList titles;
    for (const PLMBinderDocumentPointer& item : items) {
        uuids.append(item->uniqueID());
        titles.append(item->title());
    }
    auto data = std::make_unique<QMimeData>();
    data->setData(type, platform::writeBinaryPropertyList(uuids));
    data->setText(titles.join(u'\n'));
    return data;
}

// The link expected on an item of the view's own project. Items of another open project get a link
// with a different scheme that also carries the project's path.
QString link(const PLMBinderDocumentPointer& item)
{
    return QStringLiteral("plumlnk://") + item->uniqueID();
}

} // namespace plmtextviewdropstest

using plmtextviewdropstest::DropsEditor;

// Writes a project to disk, opens it with its window and puts an editor on the scene's text. The
// tests build on the exact text and page size chosen here, so changing either shifts their offsets
// and widths.
class PLMTextViewDropsTest : public TextViewProjectTest {
protected:
    void SetUp() override
    {
        TextViewProjectTest::SetUp();
        builder = std::make_unique<documenttest::ProjectBuilder>(pathFor(QStringLiteral("Book.plum")));
        part = builder->add(builder->draft, PLMBinderDocument::FolderType, QStringLiteral("Part"));
        chapter = builder->add(part, PLMBinderDocument::FolderType, QStringLiteral("Chapter"));
        PLMBinderDocumentPointer parent = chapter;
        // Eleven folders, each inside the one before, so the last one, "Level 14", lies twelve
        // levels below Part. That depth is what tests the limit on indentation.
        for (int level = 4; level <= 14; ++level)
            parent = builder->add(parent, PLMBinderDocument::FolderType, QStringLiteral("Level %1").arg(level));
        deep = parent;
        // The 19 characters matter to the tests: "Opening" is 0 to 6, "words" 8 to 12 and "here"
        // 14 to 17.
        scene = builder->add(builder->draft, PLMBinderDocument::TextType, QStringLiteral("Scene"),
            QStringLiteral("Opening words here."));
        photo = builder->add(builder->research, PLMBinderDocument::ImageType, QStringLiteral("Photo"));
        platform::PrintInfo letter;
        letter.setPaperSize(QSizeF(612, 792));
        // With 72 on each side, the 612 wide page leaves 612 - 72 - 72 = 468 for text, the right
        // margin the contents sheet is expected to offer.
        for (auto setMargin : {&platform::PrintInfo::setLeftMargin, &platform::PrintInfo::setRightMargin,
                 &platform::PrintInfo::setTopMargin, &platform::PrintInfo::setBottomMargin})
            (letter.*setMargin)(72);
        builder->contents.printInfo = letter;
        builder->write();
        QImage image(6, 6, QImage::Format_RGB32);
        image.fill(Qt::red);
        photoPath = QDir(builder->itemFolder(photo)).filePath(QStringLiteral("content.png"));
        // QImage::save does not create folders, so the item's folder has to exist before the
        // picture is written.
        QDir().mkpath(builder->itemFolder(photo));
        ASSERT_TRUE(image.save(photoPath));

        // A fatal failure inside a helper only returns from that helper. The wrapper also stops
        // SetUp, so nothing below runs on a document that failed to open.
        ASSERT_NO_FATAL_FAILURE(openWithWindow());
        ASSERT_TRUE(dynamic_cast<PLMMainWindowController*>(document->mainWindowController().get()));
        // The project's own page settings, not a compile format's.
        document->compileDraftHelper().setCompileFileType(8);
        // The view edits the document's own storage for the scene, not a copy, so links made in it
        // belong to the scene and can be saved with the project.
        editor = std::make_unique<DropsEditor>(document->mainTextStorageForBinderDocument(item(scene)), document.get());
    }
    void TearDown() override
    {
        // The editor goes before the base class tears down the project, because its view holds the
        // document's binder controller and its destructor still touches the storage.
        editor.reset();
        TextViewProjectTest::TearDown();
    }

    // Part holds Chapter, and deep is the innermost folder of the chain below Chapter. Scene is
    // the text being edited; photo is the image item in the research folder.
    PLMBinderDocumentPointer part, chapter, deep, scene, photo;
    QString photoPath;
    std::unique_ptr<DropsEditor> editor;
};

// Alt works in opposite directions: with an image offered it turns the choice from the image to
// the item id, while with formatted text it turns it from the id to the text. It cannot bring back
// a type that the allowed list leaves out.
TEST_F(PLMTextViewDropsTest, ThePreferredTypeFollowsOfferedAllowedAndAlt)
{
    const QString uuid = PLMPasteboardTypeBinderUUID;
    const QString image = PLMPasteboardTypeBinderImage;
    const QString toc = PLMPasteboardTypeLinksToC;
    const QString structured = PLMPasteboardTypeStructuredLinks;
    const QString text = ZRTPasteboardTypeString;
    const QString formatted = PLMPasteboardTypeFormattedText;
    const QString rtf = ZRTPasteboardTypeRTF;
    // No allowed list means no restriction. For example, id, image and text with Alt held give the
    // id, but with only image and text allowed the same offer gives the image.
    const struct {
        QStringList offered;
        std::optional<QStringList> allowed;
        bool alt;
        QString expected;
    } cases[] = {
        {{uuid, image, text}, std::nullopt, false, image},
        {{uuid, image, text}, std::nullopt, true, uuid},
        {{uuid, formatted, text}, std::nullopt, false, uuid},
        {{uuid, formatted, text}, std::nullopt, true, formatted},
        {{uuid, text}, std::nullopt, true, uuid},
        {{uuid, image, text}, QStringList {image, text}, true, image},
        {{uuid, image, text}, QStringList {text}, false, text},
        {{uuid, image, text}, QStringList {uuid, text}, false, uuid},
        {{toc, text}, std::nullopt, false, toc},
        {{structured, text}, std::nullopt, true, structured},
        {{toc, structured, text}, QStringList {structured, text}, false, structured},
        {{rtf, toc, text}, std::nullopt, false, rtf},
        {{formatted, rtf, text}, std::nullopt, false, formatted},
        {{text}, std::nullopt, false, text},
    };
    for (const auto& c : cases) {
        // Set anew for each case, since the same view answers all of them and would otherwise keep
        // the previous case's key.
        editor->view->option = c.alt;
        EXPECT_EQ(
            editor->view->preferredPasteboardTypeFromArray_restrictedToTypesFromArray(c.offered, c.allowed), c.expected)
            << c.offered.join(u',').toStdString() << " alt " << c.alt;
    }
    // A plain text view takes the string even with Alt held and an id and image offered, and it no
    // longer lists the id type as readable.
    editor->view->setRichText(false);
    editor->view->option = true;
    EXPECT_EQ(
        editor->view->preferredPasteboardTypeFromArray_restrictedToTypesFromArray({uuid, image, text}, std::nullopt),
        text);
    EXPECT_FALSE(editor->view->readablePasteboardTypes().contains(uuid));
}

// Follows one table from the read, through the sheet, to the finished attributes. The will-insert
// notification comes while the text is still unchanged, and the did-insert one only after the
// sheet ends.
TEST_F(PLMTextViewDropsTest, ATableOfContentsIndentsByLevelWithADottedTabAtThePageWidth)
{
    int willInsert = 0;
    int didInsert = 0;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // A null sender matches notifications from any view, so the counters also cover the second
    // editor made later in this test.
    const platform::ObserverId will = center.addObserver(
        ZRTTextViewWillInsertToCNotification, nullptr, [&](const platform::Notification&) { ++willInsert; });
    const platform::ObserverId did = center.addObserver(
        ZRTTextViewDidInsertToCNotification, nullptr, [&](const platform::Notification&) { ++didInsert; });

    // With the caret at 0 the table starts at the beginning of the text, so the offsets below can
    // be counted from its first character.
    editor->view->setSelectedRange(Range(0, 0));
    const auto data = plmtextviewdropstest::itemList(PLMPasteboardTypeLinksToC, {part, chapter, deep});
    // The read answers at once; the table goes in when the sheet ends.
    EXPECT_TRUE(editor->view->readSelectionFromPasteboard(*data, false));
    EXPECT_EQ(editor->view->string(), QStringLiteral("Opening words here."));
    EXPECT_EQ(willInsert, 1);
    QDialog* sheet = platform::Sheets::attachedSheet(editor->view->window());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QDoubleSpinBox*>(QStringLiteral("tocIndent"))->value(), 36);
    // The page width less both side margins: 612 - 144 = 468. This is why the fixture selects the
    // project's own page settings.
    EXPECT_EQ(sheet->findChild<QDoubleSpinBox*>(QStringLiteral("tocRightMargin"))->value(), 468);
    // Ending the sheet with 0 still inserts the table, using the values the fields hold at that
    // moment.
    platform::Sheets::endSheet(sheet, 0);
    EXPECT_EQ(didInsert, 1);
    // The values accepted in the sheet can be read back from the view afterwards.
    EXPECT_EQ(editor->view->tocIndentation(), 36);
    EXPECT_EQ(editor->view->tocRightMargin(), 468);

    const QString expected = QStringLiteral("Part\t<$p>\nChapter\t<$p>\nLevel 14\t<$p>");
    ASSERT_TRUE(editor->view->string().startsWith(expected)) << editor->view->string().toStdString();
    // Where each line starts. "Part", a tab and "<$p>" take 9 characters and the newline is at 9,
    // so Chapter starts at 10. Its 12 characters end at 21, the newline is at 22, and Level 14
    // starts at 23.
    const qsizetype lines[] = {0, 10, 23};
    // Indents are relative to the shallowest item listed: Part has 0 and Chapter one step of 36.
    // Level 14 is twelve levels down, which would be 432, but the expected 360 shows that
    // indentation stops at ten steps.
    const double indents[] = {0, 36, 360};
    const PLMBinderDocumentPointer items[] = {part, chapter, deep};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const platform::ParagraphStyle style = editor->paragraphAt(lines[i]);
        EXPECT_EQ(style.firstLineHeadIndent(), indents[i]);
        EXPECT_EQ(style.headIndent(), indents[i]);
        ASSERT_EQ(style.tabStops().size(), 1);
        EXPECT_EQ(style.tabStops().first().alignment(), platform::TextAlignment::Right);
        // The tab stop sits one point inside the right margin of 468.
        EXPECT_EQ(style.tabStops().first().location(), 467);
        EXPECT_EQ(
            editor->attribute(platform::LinkAttributeName, lines[i]).toString(), plmtextviewdropstest::link(items[i]));
        EXPECT_EQ(editor->attribute(platform::ToolTipAttributeName, lines[i]).toString(), QString());
        // The first tab from the line's start is that line's own: 4, 17 and 31 for the three
        // lines.
        const qsizetype tab = editor->view->string().indexOf(u'\t', lines[i]);
        EXPECT_EQ(editor->attribute(platform::UnderlineStyleAttributeName, tab).toInt(),
            platform::UnderlineStyle::Single | platform::UnderlineStyle::PatternDot);
        // The link is broken at the tab, so the title and the page placeholder are linked while
        // the dotted leader between them is not.
        EXPECT_FALSE(editor->attribute(platform::LinkAttributeName, tab).isValid());
        EXPECT_TRUE(editor->attribute(platform::LinkAttributeName, tab + 1).isValid());
    }
    EXPECT_FALSE(editor->attribute(platform::LinkAttributeName, 9).isValid()) << "the newline links nothing";

    // A view that has gone by the time its sheet ends takes nothing and nothing breaks.
    auto second = std::make_unique<DropsEditor>(std::make_shared<JXTextStorage>(), document.get());
    ASSERT_TRUE(second->view->readSelectionFromPasteboard(*data, false));
    // A QPointer turns null if the dialog is deleted, so it would show the sheet dying along with
    // the view.
    QPointer<QDialog> orphan = platform::Sheets::attachedSheet(second->view->window());
    ASSERT_TRUE(orphan);
    // Detaching the sheet keeps it alive when the editor's widgets are destroyed. The flags are
    // passed along because setParent with a parent alone would reset them.
    orphan->setParent(nullptr, orphan->windowFlags());
    second.reset();
    platform::Sheets::endSheet(orphan, 0);
    // Still the one insertion from the first editor: the orphaned sheet ended without a view to
    // write to.
    EXPECT_EQ(didInsert, 1);
    center.removeObserver(will);
    center.removeObserver(did);
}

// The same three items go in as two kinds of list. The structured one shows the hierarchy by
// indents and leaves no back-links, while the plain one has no indents and leaves a back-link on
// each item.
TEST_F(PLMTextViewDropsTest, StructuredListsIndentWithoutTabsAndPlainListsLinkEveryItemBack)
{
    editor->view->setSelectedRange(Range(0, 0));
    const auto structured = plmtextviewdropstest::itemList(PLMPasteboardTypeStructuredLinks, {part, chapter, deep});
    ASSERT_TRUE(editor->view->readSelectionFromPasteboard(*structured, false));
    // The list has no newline after its last title, so the old text follows directly. Chapter
    // starts at 5 and Level 14 at 13, the offsets used below.
    ASSERT_TRUE(editor->view->string().startsWith(QStringLiteral("Part\nChapter\nLevel 14Opening")))
        << editor->view->string().toStdString();
    EXPECT_EQ(editor->paragraphAt(5).headIndent(), 36);
    EXPECT_EQ(editor->paragraphAt(13).firstLineHeadIndent(), 360);
    const QList<platform::TextTab> tabs = editor->paragraphAt(13).tabStops();
    // The right-hand tab at 467 belongs to tables of contents; other tab stops are allowed here.
    EXPECT_TRUE(
        std::none_of(tabs.begin(), tabs.end(), [](const platform::TextTab& tab) { return tab.location() == 467; }));
    EXPECT_FALSE(hasBackLink(chapter, scene));

    // A pasted plain list: one link a line, no indents, and each item gets a bookmark back to this text.
    editor->storage->replaceCharacters(Range(0, editor->storage->length()), QStringLiteral("End"));
    editor->view->setSelectedRange(Range(3, 0));
    const auto plain = plmtextviewdropstest::itemList(PLMPasteboardTypeBinderUUID, {part, deep});
    ASSERT_TRUE(editor->view->readSelectionFromPasteboard(*plain, false));
    // The list goes in at the caret with no separator before it. "Level 14" then starts at 8, so
    // index 9 below lies inside its title.
    EXPECT_EQ(editor->view->string(), QStringLiteral("EndPart\nLevel 14"));
    EXPECT_EQ(editor->attribute(platform::LinkAttributeName, 9).toString(), plmtextviewdropstest::link(deep));
    EXPECT_EQ(editor->paragraphAt(9).headIndent(), 0);
    EXPECT_TRUE(hasBackLink(part, scene));
    EXPECT_TRUE(hasBackLink(deep, scene));

    // Items that are gone are skipped; a list of only a missing one reads nothing.
    const auto missing = std::make_unique<QMimeData>();
    // A well-formed list whose only id matches no item, so the refusal comes from looking up the
    // item and not from reading the data.
    missing->setData(
        PLMPasteboardTypeBinderUUID, platform::writeBinaryPropertyList(QVariantList {QStringLiteral("NO-SUCH-ITEM")}));
    EXPECT_FALSE(editor->view->readLinkedListFromPasteboard_type(*missing, PLMPasteboardTypeBinderUUID));
}

// A drop inside the selection links the selected text and leaves the words alone, while a drop
// outside inserts the title. The back-link is then checked in the saved index with an outside
// tool.
TEST_F(PLMTextViewDropsTest, OneItemDroppedOntoTheSelectionLinksEveryRangeAndTheBackLinkIsSaved)
{
    REQUIRE_TOOL("xmllint");
    // "Opening words here.": "Opening" and "here" selected.
    editor->view->setSelectedRanges({Range(0, 7), Range(14, 4)}, platform::SelectionAffinity::Downstream, false);
    const auto data = plmtextviewdropstest::itemList(PLMPasteboardTypeBinderUUID, {chapter});
    // Index 3 is inside "Opening", the first selected range, yet the second range must be linked
    // too.
    editor->drop(*data, 3);
    EXPECT_EQ(editor->view->string(), QStringLiteral("Opening words here."));
    // The first and last characters of both ranges, 0 to 6 and 14 to 17, so a link that stops
    // short at either end is caught.
    for (qsizetype index : {0, 6, 14, 17})
        EXPECT_EQ(editor->attribute(platform::LinkAttributeName, index).toString(), plmtextviewdropstest::link(chapter))
            << index;
    EXPECT_FALSE(editor->attribute(platform::LinkAttributeName, 9).isValid());
    EXPECT_TRUE(hasBackLink(chapter, scene));

    // Beside the selection the item's title goes in, linked.
    editor->view->setSelectedRange(Range(0, 7));
    // Index 10 is in "words", outside the selected 0 to 6, so this takes the inserting path.
    editor->drop(*data, 10);
    EXPECT_TRUE(editor->view->string().contains(QStringLiteral("Chapter"))) << editor->view->string().toStdString();

    ASSERT_TRUE(document->saveDocument(nullptr));
    // Index writes may still be pending when the save returns, so they are finished before xmllint
    // opens the file.
    ASSERT_TRUE(PLMProjectIndexWritesPort::of(*document).finishPendingSaves());
    // Counts the scene's bookmarks under the chapter in the index. The chapter was dropped twice,
    // and the count must still be exactly 1.
    const testtools::ToolResult found = testtools::runTool(QStringLiteral("xmllint"),
        {QStringLiteral("--xpath"),
            QStringLiteral("count(//BinderItem[@UUID='%1']/Bookmarks/Bookmark[@BinderUUID='%2'])")
                .arg(chapter->uniqueID(), scene->uniqueID()),
            QDir(builder->path).filePath(QStringLiteral("Book.plumx"))});
    EXPECT_EQ(found.exitCode, 0) << found.standardError.toStdString();
    EXPECT_EQ(found.standardOutput.trimmed(), QByteArrayLiteral("1"));
}

// Each round opens a second project, drops its scene into this one, and has both Python and the
// view's own parser take the link apart. Both must recover the same path and id.
TEST_F(PLMTextViewDropsTest, AnItemOfAnotherOpenProjectBecomesALinkThatUrllibSplits)
{
    REQUIRE_TOOL("python3");
    // The paths grow harder: a plain one, one with a space and a dotted folder name, and one with
    // percent, question mark and hash. Left unescaped, the last two would end the path part of a
    // URL early.
    for (const QString& relative : {QStringLiteral("Other.plum"), QStringLiteral("x/a.plumbing/B B.plum"),
             QStringLiteral("odd 100% ?#/Pro.plum")}) {
        SCOPED_TRACE(relative.toStdString());
        documenttest::SmallProject other(pathFor(relative));
        std::shared_ptr<PLMMainDocument> otherDocument = open(other.builder.path);
        ASSERT_TRUE(otherDocument);
        otherDocument->makeWindowControllers();
        const PLMBinderDocumentPointer source = otherDocument->binderDocumentForUniqueID(other.scene->uniqueID());
        ASSERT_TRUE(source);
        // The call returns a plain pointer that the test takes over and frees.
        std::unique_ptr<QMimeData> data(
            PLMBinderController::of(otherDocument->binderController())
                ->pasteboardItemForDraggedBinderItems_source_freeformInfo({source}, nullptr, {}));
        ASSERT_TRUE(data);

        editor->storage->replaceCharacters(Range(0, editor->storage->length()), QStringLiteral("See "));
        editor->view->setSelectedRange(Range(4, 0));
        editor->drop(*data, 3);
        const qsizetype title = editor->view->string().indexOf(QStringLiteral("Scene"));
        // The drop is aimed at the middle of the space at index 3, so the title may go in on
        // either side of it, at 3 or 4.
        ASSERT_GE(title, 3) << editor->view->string().toStdString();
        // Fully encoded, so the escapes reach Python as they are. Qt's default form decodes some
        // of them for display.
        const QString url
            = editor->attribute(platform::LinkAttributeName, title + 1).toUrl().toString(QUrl::FullyEncoded);
        const testtools::ToolResult split = testtools::runTool(QStringLiteral("python3"),
            {QStringLiteral("-c"),
                QStringLiteral("import sys, urllib.parse as p\n"
                               "u = p.urlsplit(sys.argv[1])\n"
                               "print(u.scheme)\nprint(p.unquote(u.path))\nprint(p.parse_qs(u.query)['id'][0])"),
                url});
        ASSERT_EQ(split.exitCode, 0) << split.standardError.toStdString() << url.toStdString();
        // Python prints three lines, and splitting after the last newline leaves an empty fourth
        // piece, which mid(0, 3) drops.
        EXPECT_EQ(QString::fromUtf8(split.standardOutput).split(u'\n').mid(0, 3),
            (QStringList {QStringLiteral("x-plumener-item"), otherDocument->projectPath(), source->uniqueID()}));
        const auto parsed = PLMTextView::externalItemLinkFromURLString(url);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->projectPath, otherDocument->projectPath());
        EXPECT_EQ(parsed->uniqueID, source->uniqueID());

        // Refused, the fallback answers no.
        editor->refusesChanges = true;
        editor->view->setSelectedRange(Range(0, 0));
        EXPECT_FALSE(PLMTextView::fallBackOnExternalLinkDragFromPasteboard_textView(*data, *editor->view));
        // The same editor serves the next round, whose drop would be refused if this stayed on.
        editor->refusesChanges = false;
    }

    // A drag from this project never falls back: it is an item link.
    std::unique_ptr<QMimeData> own(
        PLMBinderController::of(document->binderController())
            ->pasteboardItemForDraggedBinderItems_source_freeformInfo({item(part)}, nullptr, {}));
    ASSERT_TRUE(own);
    // This project's own item must take the item link route, which the drop below confirms by
    // finding the short link and not one with a project path.
    EXPECT_FALSE(PLMTextView::shouldFallBackOnExternalLinkDragFromPasteboard_mainDocument(*own, document.get()));
    editor->storage->replaceCharacters(Range(0, editor->storage->length()), QStringLiteral("See "));
    editor->view->setSelectedRange(Range(4, 0));
    editor->drop(*own, 3);
    const qsizetype title = editor->view->string().indexOf(QStringLiteral("Part"));
    ASSERT_GE(title, 3) << editor->view->string().toStdString();
    EXPECT_EQ(editor->attribute(platform::LinkAttributeName, title + 1).toString(), plmtextviewdropstest::link(part));
}

// The id always names the photo, and only the path varies. A picture is accepted only from that
// item's folder, so a path elsewhere in the same project is refused as well.
TEST_F(PLMTextViewDropsTest, AnImageItemInsertsItsPictureOnlyFromItsOwnFolder)
{
    const QString outside = pathFor(QStringLiteral("outside.png"));
    ASSERT_TRUE(QImage(photoPath).save(outside));
    const QString otherItemFile = QDir(builder->itemFolder(scene)).filePath(QStringLiteral("content.png"));
    ASSERT_TRUE(QImage(photoPath).save(otherItemFile));
    const struct {
        const char* name;
        QString path;
        bool inserted;
    } cases[] = {
        {"the item's own file", photoPath, true},
        {"a file outside the project", outside, false},
        {"another item's file", otherItemFile, false},
        {"a path climbing out", QDir(builder->itemFolder(photo)).filePath(QStringLiteral("../../../../outside.png")),
            false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor->storage->replaceCharacters(Range(0, editor->storage->length()), QStringLiteral("ab"));
        editor->view->setSelectedRange(Range(1, 0));
        QMimeData data;
        // The file name climbs out of its folder in every case, including the accepted one, so it
        // has no say in whether the picture goes in.
        data.setData(PLMPasteboardTypeBinderImage,
            platform::writeBinaryPropertyList(QVariantMap {{QStringLiteral("path"), c.path},
                {QStringLiteral("filename"), QStringLiteral("../../evil.png")},
                {QStringLiteral("BinderUUID"), photo->uniqueID()}}));
        // The id is offered beside the image, so a refused picture must not quietly become an item
        // link: the text has to stay "ab".
        data.setData(PLMPasteboardTypeBinderUUID, platform::writeBinaryPropertyList(QVariantList {photo->uniqueID()}));
        EXPECT_EQ(editor->view->readSelectionFromPasteboard_type(data, PLMPasteboardTypeBinderImage), c.inserted);
        // The picture takes one attachment character at the caret, between "a" and "b".
        EXPECT_EQ(editor->view->string(),
            c.inserted ? QStringLiteral("a") + platform::AttachmentCharacter + QStringLiteral("b")
                       : QStringLiteral("ab"));
    }

    // With image links on: an image linked to the item's file, and a bookmark back from the image item.
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // These preferences are shared by the whole process, so both are removed at the end to keep
    // them from reaching other tests.
    defaults.setBool(PLMBinderImageDraggingCreatesLinks, true);
    defaults.setBool(QStringLiteral("PLMImageLinksCreateBackLinkBookmarks"), true);
    editor->storage->replaceCharacters(Range(0, editor->storage->length()), QStringLiteral("ab"));
    editor->view->setSelectedRange(Range(1, 0));
    QMimeData linked;
    linked.setData(PLMPasteboardTypeBinderImage,
        platform::writeBinaryPropertyList(
            QVariantMap {{QStringLiteral("path"), photoPath}, {QStringLiteral("filename"), QStringLiteral("Photo.png")},
                {QStringLiteral("BinderUUID"), photo->uniqueID()}}));
    EXPECT_TRUE(editor->view->readSelectionFromPasteboard_type(linked, PLMPasteboardTypeBinderImage));
    // Still "a", one attachment character and "b": a linked image takes the same room as an
    // embedded one.
    EXPECT_EQ(editor->view->string().size(), 3);
    EXPECT_TRUE(hasBackLink(photo, scene));
    defaults.removeObject(PLMBinderImageDraggingCreatesLinks);
    defaults.removeObject(QStringLiteral("PLMImageLinksCreateBackLinkBookmarks"));
}

// The dragged word must reach the target in every case. What differs is the source, which loses it
// only when the preference is on and Alt is not held.
TEST_F(PLMTextViewDropsTest, RichTextDraggedBetweenTheProjectsViewsMovesUnlessAltIsHeld)
{
    auto* controller = dynamic_cast<PLMMainWindowController*>(document->mainWindowController().get());
    ASSERT_TRUE(controller);
    const struct {
        const char* name;
        bool alt;
        bool deletes;
        QString expectedSource;
    } cases[] = {
        {"move", false, true, QStringLiteral("Keep this.")},
        {"copy with Alt", true, true, QStringLiteral("Keep moved this.")},
        {"preference off", false, false, QStringLiteral("Keep moved this.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::UserDefaults::standard().setBool(PLMDeleteDraggedText, c.deletes);
        // The source view lives in the project's window; the target is the fixture's view.
        DropsEditor source(
            std::make_shared<JXTextStorage>(platform::AttributedString(QStringLiteral("Keep moved this."))),
            document.get());
        // Placing the view in the project's window is what lets the document recognise it as one
        // of its own, as the containsSourceOfDrag check confirms.
        source.view->setParent(controller->window());
        // Six characters from 5 are "moved" and the space after it, so a move leaves "Keep this."
        // with a single space.
        source.view->setSelectedRange(Range(5, 6));
        platform::DraggingInfo info;
        info.source = source.view.get();
        ASSERT_TRUE(document->containsSourceOfDrag(info));
        QMimeData data;
        source.view->writeSelectionToPasteboard(data);
        ASSERT_TRUE(data.hasFormat(PLMPasteboardTypeFormattedText));
        editor->storage->replaceCharacters(Range(0, editor->storage->length()), QStringLiteral("Target"));
        editor->view->setSelectedRange(Range(0, 0));
        // Both views get the same key state, so the result does not depend on which of them is
        // asked about Alt.
        editor->view->option = c.alt;
        source.view->option = c.alt;
        editor->drop(data, 5, source.view.get());
        EXPECT_TRUE(editor->view->string().contains(QStringLiteral("moved"))) << editor->view->string().toStdString();
        EXPECT_EQ(source.view->string(), c.expectedSource);
        // The editor owns this view, so it is taken out of the window again before the editor
        // destroys it.
        source.view->setParent(nullptr);
    }
    platform::UserDefaults::standard().removeObject(PLMDeleteDraggedText);
}
