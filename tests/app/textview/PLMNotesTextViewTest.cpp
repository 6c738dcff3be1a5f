// The notes text view on a real project: rich text from the editor comes in without its notes' marks, a
// word-wise drag gets its smart spaces, only image files drop in, binder items become document links (a
// drop onto the selection without a back-link bookmark), link colours follow the preferences, and a view
// without a binder still takes image items.
#include "app/textview/PLMNotesTextView.h"
#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/document/DocumentTestSupport.h"
#include "app/textview/PLMTextView.h"
#include "app/textview/PLMTextViewProjectSupport.h"
#include "app/textview/RichTextViewOnStorage.h"
#include "app/textview/TextViewProjectTest.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/conversion/JXFormattedTextPasteboard.h"
#include "framework/foundation/JXColorPlmAppKitAdditions.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextContainer.h"

#include "support/RangePrinting.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

using platform::Range;

namespace plmnotestextviewtest {

// A text view of either kind on its own text system.
template <typename View> struct NotesTestEditor {
    // May be the document's own storage or one made for the test, hence the shared ownership.
    std::shared_ptr<platform::TextStorage> storage;
    std::shared_ptr<JXLayoutManager> manager = std::make_shared<JXLayoutManager>();
    std::unique_ptr<View> view;

    // A null binder is allowed and gives a view that belongs to no project.
    NotesTestEditor(std::shared_ptr<platform::TextStorage> text, PLMBinderTree* binder)
        : storage(std::move(text))
    {
        view = textviewtest::richTextViewOn<View>(*storage, manager, 500);
        view->setBinderController(PLMBinderController::of(binder));
    }
    // The view goes first, as it works on the manager. The manager is then taken off the storage,
    // which may live on in the document and would otherwise keep a layout manager that is gone.
    ~NotesTestEditor()
    {
        view.reset();
        storage->removeLayoutManager(manager.get());
    }
    // Wipes the attributes as well, so links or fonts of an earlier case can't reach the next one.
    // The length is read again after the replacement, because the old one no longer fits. The
    // caret ends at 0, so a test selects after calling this, not before.
    void setText(const QString& text)
    {
        storage->replaceCharacters(Range(0, storage->length()), text);
        storage->setAttributes({}, Range(0, storage->length()));
        view->setSelectedRange(Range(0, 0));
    }
    // Drops at the middle of the glyph at index, which must therefore exist: an index equal to the
    // text's length has no glyph to aim at. The source is handed over separately because a drop
    // event built by hand has no drag behind it; null means that the drag's origin is unknown.
    void drop(const QMimeData& data, qsizetype index, QObject* source = nullptr)
    {
        // The glyph's rectangle is in the text container's coordinates, so the container's origin
        // is added to get a point in the view.
        const QPointF point = manager->boundingRectForGlyphRange(Range(index, 1), *view->textContainer()).center()
            + view->textContainerOrigin();
        QDropEvent event(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        view->performDragOperation(&event, source);
    }
};

// Packs the items' identifiers the way the binder puts them on the pasteboard: a property list
// holding an array of strings, even for a single item.
std::unique_ptr<QMimeData> uuidList(const PLMBinderDocumentList& items)
{
    QVariantList uuids;
    for (const PLMBinderDocumentPointer& item : items)
        uuids.append(item->uniqueID());
    auto data = std::make_unique<QMimeData>();
    data->setData(PLMPasteboardTypeBinderUUID, platform::writeBinaryPropertyList(uuids));
    return data;
}

} // namespace plmnotestextviewtest

using plmnotestextviewtest::NotesTestEditor;

// Opens a project with one scene and two research items; the notes view under test edits the
// scene's notes.
class PLMNotesTextViewTest : public TextViewProjectTest {
protected:
    void SetUp() override
    {
        TextViewProjectTest::SetUp();
        builder = std::make_unique<documenttest::ProjectBuilder>(pathFor(QStringLiteral("Notes.plum")));
        scene = builder->add(builder->draft, PLMBinderDocument::TextType, QStringLiteral("Scene"),
            QStringLiteral("Scene text."), QStringLiteral("Scene notes."));
        place = builder->add(builder->research, PLMBinderDocument::TextType, QStringLiteral("Harbour"));
        person = builder->add(builder->research, PLMBinderDocument::TextType, QStringLiteral("Captain"));
        // The project has to be on disk before it can be opened.
        builder->write();
        // A failed ASSERT in a helper only leaves that helper; the wrapper stops SetUp too, before
        // it uses a document that didn't open.
        ASSERT_NO_FATAL_FAILURE(openWithWindow());
        // Using the document's own storage for the scene's notes ties the view to that item, which
        // is what lets a back link name the scene.
        notes = std::make_unique<NotesTestEditor<PLMNotesTextView>>(
            document->notesTextStorageForBinderDocument(item(scene)), document->binderController());
    }
    // The view lets go of the document's storage before the base class takes its turn.
    void TearDown() override
    {
        notes.reset();
        TextViewProjectTest::TearDown();
    }

    // Made by the builder before the project is opened; their identifiers are what the links are
    // compared with.
    PLMBinderDocumentPointer scene, place, person;
    std::unique_ptr<NotesTestEditor<PLMNotesTextView>> notes;
};

TEST_F(PLMNotesTextViewTest, EditorTextComesInWithoutCommentsFootnotesAndAnnotations)
{
    auto source = std::make_shared<JXTextStorage>();
    NotesTestEditor<PLMTextView> editor(source, document->binderController());
    editor.setText(QStringLiteral("Anchored words, a footnote and a note."));
    const JXCommentRef comment = JXComment::create(platform::AttributedString(QStringLiteral("a comment")));
    // An anchored comment is three attributes on the same words: the comment itself, its link and
    // its tool tip. Losing the comment alone would leave a dead link behind, so the test looks for
    // all of them.
    source->addAttribute(JXCommentAttributeName, platform::identityValue(comment), Range(0, 8));
    source->addAttribute(platform::LinkAttributeName, comment->linkURL(), Range(0, 8));
    source->addAttribute(platform::ToolTipAttributeName, comment->tooltipString(), Range(0, 8));
    source->addAttribute(JXFootnoteAttributeName, 1, Range(18, 8));
    source->addAttribute(JXAnnotationAttributeName, QColor(Qt::red), Range(33, 4));
    // The font covers the whole text and is the one attribute here that must survive the transfer.
    source->addAttribute(platform::FontAttributeName, QFont(QStringLiteral("Liberation Serif"), 14), Range(0, 38));
    editor.view->setSelectedRange(Range(0, source->length()));
    QMimeData data;
    editor.view->writeSelectionToPasteboard(data);
    ASSERT_TRUE(data.hasFormat(JXPasteboardTypeFormattedText));

    notes->setText(QStringLiteral("Notes: "));
    notes->view->setSelectedRange(Range(7, 0));
    ASSERT_TRUE(notes->view->readSelectionFromPasteboard(data, false));
    platform::TextStorage& text = *notes->storage;
    // The footnote's and the annotation's words stay; what is dropped is their marking.
    EXPECT_EQ(text.string(), QStringLiteral("Notes: Anchored words, a footnote and a note."));
    for (const QString& name : {JXCommentAttributeName, platform::LinkAttributeName, platform::ToolTipAttributeName,
             JXFootnoteAttributeName, JXAnnotationAttributeName}) {
        SCOPED_TRACE(name.toStdString());
        bool found = false;
        // Walks the entire text, so a mark left on any stretch of it is found.
        text.enumerateAttribute(
            name, Range(0, text.length()), {}, [&](const QVariant& value, Range, bool&) { found |= value.isValid(); });
        EXPECT_FALSE(found);
    }
    // Index 10 is the fourth letter of the pasted text, after the 7 characters of "Notes: ". Its
    // 14 points show that formatted text came in, not a plain copy.
    EXPECT_DOUBLE_EQ(text.attribute(platform::FontAttributeName, 10).value<QFont>().pointSizeF(), 14);
}

TEST_F(PLMNotesTextViewTest, AWordWiseCopyGetsSmartSpacesACharacterWiseOneDoesNot)
{
    NotesTestEditor<PLMNotesTextView> other(std::make_shared<JXTextStorage>(), document->binderController());
    other.setText(QStringLiteral("alpha beta"));
    const struct {
        platform::SelectionGranularity granularity;
        const char* expected;
    } cases[] = {
        {platform::SelectionGranularity::Word, "one beta two"},
        {platform::SelectionGranularity::Character, "onebetatwo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Selects "beta", the 4 characters from index 6, without the space before it, so any space
        // in the result was added on pasting.
        other.view->setSelectedRange(Range(6, 4));
        other.view->setSelectionGranularity(c.granularity);
        QMimeData data;
        other.view->writeSelectionToPasteboard(data);
        // The granularity is static, shared by all notes views: the writing view leaves it there
        // for the reading one.
        EXPECT_EQ(PLMNotesTextView::lastWriteGranularity(), c.granularity);
        notes->setText(QStringLiteral("onetwo"));
        // Between "one" and "two", where a word needs a space on either side.
        notes->view->setSelectedRange(Range(3, 0));
        ASSERT_TRUE(notes->view->readSelectionFromPasteboard_type(data, JXPasteboardTypeFormattedText));
        EXPECT_EQ(notes->storage->string(), QString::fromUtf8(c.expected));
        // Reading sets it back to Character, so a word-wise copy can't add spaces to a later paste
        // from elsewhere.
        EXPECT_EQ(PLMNotesTextView::lastWriteGranularity(), platform::SelectionGranularity::Character);
    }
}

TEST_F(PLMNotesTextViewTest, OnlyImageFilesDropIn)
{
    const QString png = pathFor(QStringLiteral("picture.png"));
    QImage image(3, 3, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(png));
    const QString pdf = pathFor(QStringLiteral("paper.pdf"));
    const QString txt = pathFor(QStringLiteral("words.txt"));
    // A PDF counts as a picture in some places, so it gets a case of its own beside the plain text
    // file.
    for (const auto& [path, bytes] : {std::pair {pdf, QByteArray("%PDF-1.4\n%%EOF\n")}, {txt, QByteArray("words")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const struct {
        QStringList files;
        // One file that is not an image refuses the whole drop: picture.png with words.txt inserts
        // nothing, not even the picture.
        bool accepted;
    } cases[] = {{{pdf}, false}, {{txt}, false}, {{png, txt}, false}, {{png}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.files.join(u' ').toStdString());
        notes->setText(QStringLiteral("ab"));
        notes->view->setSelectedRange(Range(1, 0));
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& file : c.files)
            urls.append(QUrl::fromLocalFile(file));
        data.setUrls(urls);
        EXPECT_EQ(notes->view->readSelectionFromPasteboard_type(data, QStringLiteral("text/uri-list")), c.accepted);
        // An accepted image adds one character to "ab", its attachment; a refused drop leaves the
        // 2 characters as they were.
        EXPECT_EQ(notes->storage->length(), c.accepted ? 3 : 2);
    }
}

TEST_F(PLMNotesTextViewTest, ItemsBecomeLinksOnlyAListAddsBackLinks)
{
    // Dropped onto the selected words: they link to the item, and the item gets no back-link bookmark.
    notes->setText(QStringLiteral("Meet at the harbour at dawn."));
    // The word "harbour", characters 12 to 18; the drop at 14 falls inside it.
    notes->view->setSelectedRange(Range(12, 7));
    notes->drop(*plmnotestextviewtest::uuidList({place}), 14);
    EXPECT_EQ(notes->storage->string(), QStringLiteral("Meet at the harbour at dawn."));
    Range linkRange;
    EXPECT_EQ(notes->storage->attribute(platform::LinkAttributeName, 12, &linkRange).toString(),
        QStringLiteral("plumlnk://") + place->uniqueID());
    // The link covers the whole selection, not just the word or letter under the pointer.
    EXPECT_EQ(linkRange, Range(12, 7));
    EXPECT_FALSE(hasBackLink(place, scene));

    // Elsewhere: the linked titles one a line, and each item a bookmark back to these notes' item.
    notes->setText(QStringLiteral("See: "));
    notes->view->setSelectedRange(Range(5, 0));
    ASSERT_TRUE(notes->view->readSelectionFromPasteboard_type(
        *plmnotestextviewtest::uuidList({place, person}), PLMPasteboardTypeBinderUUID));
    // Starting at 5, "Harbour" takes 5 to 11, the line break is 12 and "Captain" begins at 13.
    EXPECT_EQ(notes->storage->string(), QStringLiteral("See: Harbour\nCaptain"));
    // Index 12 is the line break, which still carries the link of the item before it.
    EXPECT_EQ(notes->storage->attribute(platform::LinkAttributeName, 12).toString(),
        QStringLiteral("plumlnk://") + place->uniqueID());
    EXPECT_EQ(notes->storage->attribute(platform::LinkAttributeName, 13).toString(),
        QStringLiteral("plumlnk://") + person->uniqueID());
    EXPECT_TRUE(hasBackLink(place, scene));
    EXPECT_TRUE(hasBackLink(person, scene));

    // A single identifier of no item is refused.
    auto missing = std::make_unique<QMimeData>();
    // A well-formed list, so the refusal comes from the unknown identifier and not from unreadable
    // data.
    missing->setData(
        PLMPasteboardTypeBinderUUID, platform::writeBinaryPropertyList(QVariantList {QStringLiteral("nope")}));
    EXPECT_FALSE(notes->view->readSelectionFromPasteboard_type(*missing, PLMPasteboardTypeBinderUUID));
}

TEST_F(PLMNotesTextViewTest, TypesAndPreferredTypeFollowTheBinderAndAlt)
{
    const QString uuid = PLMPasteboardTypeBinderUUID;
    const QString image = PLMPasteboardTypeBinderImage;
    const QString formatted = JXPasteboardTypeFormattedText;
    const QString text = QStringLiteral("text/plain");
    EXPECT_TRUE(notes->view->readablePasteboardTypes().contains(uuid));
    // Without a binder the view can't look up an item by its identifier, so it doesn't offer to
    // read that type; an image item brings its file's path along and stays readable.
    NotesTestEditor<PLMNotesTextView> loose(std::make_shared<JXTextStorage>(), nullptr);
    EXPECT_FALSE(loose.view->readablePasteboardTypes().contains(uuid));
    EXPECT_TRUE(loose.view->readablePasteboardTypes().contains(image));
    EXPECT_TRUE(loose.view->writablePasteboardTypes().contains(formatted));
    // Formatted text depends on the view being rich text.
    loose.view->setRichText(false);
    EXPECT_FALSE(loose.view->readablePasteboardTypes().contains(formatted));

    // Lets each case decide whether Alt is held, instead of the real keyboard.
    struct AltNotes : PLMNotesTextView {
        bool alt = false;
        bool optionKeyHeld() const override { return alt; }
    } view;
    view.setRichText(true);
    const struct {
        QStringList offered;
        // No value means no restriction, which differs from an empty list.
        std::optional<QStringList> allowed;
        bool alt;
        QString expected;
    } cases[] = {
        {{uuid, image}, std::nullopt, false, image},
        {{uuid, image}, std::nullopt, true, uuid},
        {{uuid, text}, std::nullopt, false, uuid},
        {{uuid, formatted}, std::nullopt, true, formatted},
        {{uuid, text}, QStringList {text}, true, text},
        {{formatted, text}, QStringList {text}, false, text},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offered.join(u',').toStdString());
        view.alt = c.alt;
        EXPECT_EQ(view.preferredPasteboardTypeFromArray_restrictedToTypesFromArray(c.offered, c.allowed), c.expected);
    }
}

TEST_F(PLMNotesTextViewTest, LinkColourAndUnderlinePreferencesRecolourOpenViews)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Without a stored colour the view must fall back on the standard link colour, which is
    // checked first.
    defaults.removeObject(PLMTextLinkColor);
    defaults.setBool(PLMUnderlineLinks, true);
    // Both views exist before the preferences change, so the new values can reach them only if
    // open views are updated.
    NotesTestEditor<PLMNotesTextView> second(std::make_shared<JXTextStorage>(), document->binderController());
    const auto linkColor = [](const PLMNotesTextView& view) {
        return view.linkTextAttributes().value(platform::ForegroundColorAttributeName).value<QColor>();
    };
    EXPECT_EQ(linkColor(*second.view), JXColorPlmAppKitAdditions::linkTextColor());
    const QColor teal(0, 128, 128);
    defaults.setColor(PLMTextLinkColor, teal);
    defaults.setBool(PLMUnderlineLinks, false);
    for (PLMNotesTextView* view : {notes->view.get(), second.view.get()}) {
        const platform::Attributes attributes = view->linkTextAttributes();
        EXPECT_EQ(linkColor(*view), teal);
        EXPECT_EQ(attributes.value(platform::UnderlineColorAttributeName).value<QColor>(), teal);
        // With underlining off the style is missing altogether, while the underline's colour still
        // follows the link colour.
        EXPECT_FALSE(attributes.contains(platform::UnderlineStyleAttributeName));
    }
    defaults.removeObject(PLMTextLinkColor);
    defaults.removeObject(PLMUnderlineLinks);
}

TEST_F(PLMNotesTextViewTest, TitleCompletionOffersTheProjectsItemTitles)
{
    notes->setText(QStringLiteral("ha"));
    qsizetype index = 0;
    notes->view->setCompleteUsesTitles(true);
    // "ha" finds "Harbour" in spite of the capital, and the titles "Scene" and "Captain" are left
    // out.
    EXPECT_EQ(
        notes->view->completionsForPartialWordRange(Range(0, 2), &index), QStringList {QStringLiteral("Harbour")});
    notes->view->setCompleteUsesTitles(false);
    // With titles off the test doesn't say what is offered instead, as that may depend on the
    // system's word lists.
    EXPECT_NE(
        notes->view->completionsForPartialWordRange(Range(0, 2), &index), QStringList {QStringLiteral("Harbour")});
}

TEST_F(PLMNotesTextViewTest, AViewWithoutABinderStillTakesImageItems)
{
    const PLMBinderDocumentPointer photo = item(place);
    // An item's files lie in a folder of the project's data folder named after its identifier.
    const QString folder = QDir(document->dataFolderPath()).filePath(photo->uniqueID());
    ASSERT_TRUE(QDir().mkpath(folder));
    QImage image(3, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString inItem = QDir(folder).filePath(QStringLiteral("content.png"));
    // The same picture under the same file name, so that the folder alone tells the two cases
    // apart.
    const QString elsewhere = pathFor(QStringLiteral("content.png"));
    ASSERT_TRUE(image.save(inItem));
    ASSERT_TRUE(image.save(elsewhere));
    NotesTestEditor<PLMNotesTextView> loose(std::make_shared<JXTextStorage>(), nullptr);
    for (const auto& [path, reads] : {std::pair {inItem, true}, {elsewhere, false}}) {
        SCOPED_TRACE(path.toStdString());
        loose.setText(QStringLiteral("ab"));
        loose.view->setSelectedRange(Range(1, 0));
        QMimeData data;
        // Both cases carry the same file name and the same valid identifier; the one outside the
        // item's folder must be refused for its path.
        data.setData(PLMPasteboardTypeBinderImage,
            platform::writeBinaryPropertyList(
                QVariantMap {{QStringLiteral("path"), path}, {QStringLiteral("filename"), QStringLiteral("Photo.png")},
                    {QStringLiteral("BinderUUID"), photo->uniqueID()}}));
        EXPECT_EQ(loose.view->readSelectionFromPasteboard_type(data, PLMPasteboardTypeBinderImage), reads);
        EXPECT_EQ(loose.storage->length(), reads ? 3 : 2);
    }
}

TEST_F(PLMNotesTextViewTest, RichTextDraggedFromTheProjectsViewsMoves)
{
    auto* controller = dynamic_cast<PLMMainWindowController*>(document->mainWindowController().get());
    // The views below are put into this window, so the test can't go on without it.
    ASSERT_TRUE(controller);
    platform::UserDefaults::standard().setBool(PLMDeleteDraggedText, true);
    NotesTestEditor<PLMTextView> editor(std::make_shared<JXTextStorage>(), document->binderController());
    NotesTestEditor<PLMNotesTextView> otherNotes(std::make_shared<JXTextStorage>(), document->binderController());
    NotesTestEditor<PLMNotesTextView> outside(std::make_shared<JXTextStorage>(), document->binderController());
    // Being inside the project's window makes these two views part of the project. The third is
    // left without a parent, although it has the same binder.
    editor.view->setParent(controller->window());
    otherNotes.view->setParent(controller->window());
    const struct {
        const char* name;
        platform::TextView* source;
        platform::TextStorage* sourceText;
        const char* expectedSource;
    } cases[] = {
        {"from the editor", editor.view.get(), editor.storage.get(), "Keep this."},
        {"from other notes", otherNotes.view.get(), otherNotes.storage.get(), "Keep this."},
        // A view outside the project's windows keeps its text.
        {"from outside the project", outside.view.get(), outside.storage.get(), "Keep moved this."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.sourceText->replaceCharacters(Range(0, c.sourceText->length()), QStringLiteral("Keep moved this."));
        // "moved " with its trailing space, characters 5 to 10, so taking it out of the source
        // leaves "Keep this." with single spaces.
        c.source->setSelectedRange(Range(5, 6));
        QMimeData data;
        c.source->writeSelectionToPasteboard(data);
        ASSERT_TRUE(data.hasFormat(JXPasteboardTypeFormattedText));
        notes->setText(QStringLiteral("Target"));
        // Aims at the last letter of "Target". The source goes along, as the notes view needs it
        // to decide whether the dragged text is deleted there.
        notes->drop(data, 5, c.source);
        // The text arrives in all three cases; whether it is moved or copied shows in the source
        // alone.
        EXPECT_TRUE(notes->storage->string().contains(QStringLiteral("moved")));
        EXPECT_EQ(c.sourceText->string(), QString::fromUtf8(c.expectedSource));
    }
    // A Qt parent deletes its children, so the views leave the window and belong to their editors
    // alone again.
    editor.view->setParent(nullptr);
    otherNotes.view->setParent(nullptr);
    platform::UserDefaults::standard().removeObject(PLMDeleteDraggedText);
}
