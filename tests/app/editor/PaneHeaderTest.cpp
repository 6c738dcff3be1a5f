// What the header bar shows for the pane's content, the drops it takes, and the go-to navigation of the pane.

#include "EditorPaneTestSupport.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMDocumentSnapshotStore.h"
#include "app/itemviews/PLMSnapshotPasteboardKeys.h"
#include "framework/corkboard/PLMKeyword.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Event.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/text/TextView.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>
#include <QImage>
#include <QMimeData>
#include <QTemporaryFile>

namespace {

using platform::DragOperation::Copy;
using platform::DragOperation::Generic;
using platform::DragOperation::None;

// Drag data as the program's views and outside programs give it.
std::unique_ptr<QMimeData> binderDrag(const QStringList& uuids)
{
    auto data = std::make_unique<QMimeData>();
    // The IDs travel as a plain list of strings in a binary property list, the same form the
    // header's own drag gives out.
    data->setData(PLMPasteboardTypeBinderUUID, platform::writeBinaryPropertyList(uuids));
    return data;
}

std::unique_ptr<QMimeData> urlDrag(const QUrl& url)
{
    auto data = std::make_unique<QMimeData>();
    data->setUrls({url});
    return data;
}

std::unique_ptr<QMimeData> typedDrag(const QString& type, const QByteArray& bytes)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(type, bytes);
    return data;
}

QByteArray pngBytes()
{
    // The picture has to be real, since a drop of picture data that cannot be read is refused.
    return testpictures::png(QSize(8, 8), Qt::red, QImage::Format_ARGB32);
}

} // namespace

// Adds what drops need to the pane fixture: a window that contains the header, and a widget
// outside it. The helpers build a dragging info with one or the other as its source, so a test
// states in a single flag whether the drag comes from this window.
class PaneHeaderTest : public EditorPaneTest {
protected:
    void SetUp() override
    {
        EditorPaneTest::SetUp();
        // The base class has to run first, since the pane and the window used here come from it.
        // With the pane's view as the window's widget, the header view counts as a source inside
        // the window.
        window->windowWidget = pane->view();
        document->binderController()->setMainWindowController(window.get());
        foreign = std::make_unique<QWidget>();
    }
    void TearDown() override
    {
        foreign.reset();
        EditorPaneTest::TearDown();
    }
    platform::DraggingInfo info(const QMimeData* data, bool local, bool option = false) const
    {
        // The info only points to the data, so the caller must keep the mime data alive until the
        // call returns.
        platform::DraggingInfo drag;
        drag.data = data;
        drag.source = local ? static_cast<QObject*>(pane->headerView()) : foreign.get();
        // Every operation is offered, so a result of None or Copy is the header's own decision and
        // not a limit set by the source.
        drag.sourceOperationMask = platform::DragOperation::Every;
        drag.modifierFlags = option ? platform::ModifierFlag::Option : 0;
        return drag;
    }
    quint64 validate(const QMimeData* data, bool local, bool option = false)
    {
        // Validation and acceptance are called separately: accept does not presuppose a validate,
        // and so must check the source and the data for itself.
        return pane->headerView_validateDrop(*pane->headerView(), info(data, local, option));
    }
    bool accept(const QMimeData* data, bool local, bool option = false)
    {
        return pane->headerView_acceptDrop(*pane->headerView(), info(data, local, option));
    }
    QString uuid(const QString& title) const { return item(title)->uniqueID(); }

    // It has no parent, which keeps it outside the window's widget.
    std::unique_ptr<QWidget> foreign;
};

TEST_F(PaneHeaderTest, HeaderNamesAndIconisesWhatThePaneShows)
{
    struct Case {
        const char* name;
        QStringList shown;
        int mode; // -1: as the pane opens it
        QString string;
        QString prefix;
        bool editable;
    };
    // The title can be edited only where it belongs to one item with text. In a joined text that
    // is the part at the caret, and the prefix names the whole: "Chapter:" before "Scene 1".
    // Without text parts there is no current item, so a fixed or marked name stands there
    // read-only.
    const QList<Case> cases {
        {"one text", {"Scene 1"}, -1, "Scene 1", "", true},
        {"several in corkboard", {"Scene 1", "Loose 1"}, 2, "Multiple Selection", "", false},
        {"a group's joined text", {"Chapter"}, 1, "Scene 1", "Chapter:", true},
        {"several joined", {"Loose 1", "Loose 2"}, 1, "Loose 1", "Multiple Selection:", true},
        {"several without text", {"Picture", "Picture 2"}, 1, "Multiple Selection (No Text)", "", false},
        {"a group without text", {"Empty"}, 1, "Empty (No Text)", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pane->setBinderDocuments(items(c.shown));
        if (c.mode >= 0)
            pane->setEditorViewMode(unsigned(c.mode));
        ASSERT_TRUE(finishLoading());
        // The refresh is asked for directly, so the checks do not depend on when the pane would do
        // it by itself.
        pane->updateHeaderViewWithCurrentDocument();
        EXPECT_EQ(pane->headerView()->stringValue(), c.string);
        EXPECT_EQ(pane->headerView()->prefix(), c.prefix);
        EXPECT_EQ(pane->headerView()->isEditable(), c.editable);
        EXPECT_FALSE(pane->headerView()->icon().isNull());
    }
    // An untitled item shows its display title for display only, with the placeholder of a leaf.
    const PLMBinderDocumentPointer untitled = item("Loose 2");
    untitled->setTitle(QString());
    pane->setBinderDocuments({untitled});
    // The flag keeps the substitute title from being taken for a real one when the header is
    // edited; the item's title is still empty.
    EXPECT_TRUE(pane->headerView()->stringValueIsForDisplayOnly());
    EXPECT_EQ(pane->headerView()->placeholderString(), QStringLiteral("Untitled Document"));
    // A shown snapshot keeps its header when the header is refreshed.
    ASSERT_TRUE(
        pane->loadSnapshotInfo({{QStringLiteral("SnapshotInfo"), QVariantMap {{"Text", QStringLiteral("Old.")}}},
            {QStringLiteral("SnapshotTitle"), QStringLiteral("Earlier")}}));
    // A snapshot leaves the pane without items, so a refresh that went by the items alone would
    // replace its title.
    pane->updateHeaderViewWithCurrentDocument();
    EXPECT_EQ(pane->headerView()->stringValue(), QStringLiteral("Earlier"));
}

TEST_F(PaneHeaderTest, DropValidationByTypeOptionAndSource)
{
    pane->setBinderDocuments(items({"Scene 1"}));
    const PLMKeywordPointer keyword = PLMKeyword::create();
    keyword->setKeywordID(7);
    const QByteArray keywords = platform::writeBinaryPropertyList(QVariantList {keyword->encodeWithCoder()});
    // The drop needs a file that exists on disk. Opening creates it, and Qt removes it when this
    // object goes, so it must live until the loop has ended.
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    struct Case {
        const char* name;
        // The pointer is shared because an initializer list copies its elements, which a unique
        // pointer does not allow.
        std::shared_ptr<QMimeData> data;
        bool local;
        bool option;
        quint64 expected;
    };
    // Generic stands for loading into the pane, Copy for handing something on, such as keywords or
    // an item for the copyholder, and None for a refusal. Items, keywords and collections must
    // come from this window; files, addresses, item links and pictures may come from anywhere.
    // Option changes the answer only for a single item: two items with Option are still Generic.
    const QList<Case> cases {
        {"items", binderDrag({uuid("Scene 1"), uuid("Scene 2")}), true, false, Generic},
        {"one item with Option", binderDrag({uuid("Scene 1")}), true, true, Copy},
        {"several items with Option", binderDrag({uuid("Scene 1"), uuid("Scene 2")}), true, true, Generic},
        {"a root with Option", binderDrag({uuid("Draft")}), true, true, None},
        {"a missing item with Option", binderDrag({QStringLiteral("MISSING")}), true, true, None},
        {"items of another project", binderDrag({uuid("Scene 1")}), false, false, None},
        {"keywords", typedDrag(PLMPasteboardTypeKeyword, keywords), true, false, Copy},
        {"keywords from elsewhere", typedDrag(PLMPasteboardTypeKeyword, keywords), false, false, None},
        {"a collection", typedDrag("com.quorvane.plumener.pasteboard.collectionID", "ID"), true, false, Generic},
        {"another window's collection", typedDrag("com.quorvane.plumener.pasteboard.collectionID", "ID"), false, false,
            None},
        {"a file", urlDrag(QUrl::fromLocalFile(file.fileName())), false, false, Generic},
        {"a web address", urlDrag(QUrl("https://example.org/page")), false, false, Generic},
        {"a full item link", urlDrag(QUrl("x-plumener-item:///tmp/Pane.plum?id=" + uuid("Scene 1"))), false, false,
            None},
        {"an item link", urlDrag(QUrl("plumlnk://" + uuid("Loose 1"))), false, false, Copy},
        {"a link to no item", urlDrag(QUrl("plumlnk://MISSING")), false, false, None},
        {"a comment link", urlDrag(QUrl("plumcmt://C1")), false, false, None},
        {"a picture", typedDrag("image/png", pngBytes()), false, false, Generic},
        {"no picture", typedDrag("image/tiff", "not a picture"), false, false, None},
        {"a snapshot", typedDrag("com.quorvane.plumener.pasteboard.snapshot", "x"), true, false, Generic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(validate(c.data.get(), c.local, c.option), c.expected);
    }
}

TEST_F(PaneHeaderTest, DroppedItemsLoadTogetherOrOneByOne)
{
    pane->setBinderDocuments(items({"Empty"}));
    // Later counts are taken relative to this one, so they do not depend on what the setup has
    // already added.
    const qsizetype before = pane->navigationHistory().size();
    auto texts = binderDrag({uuid("Scene 1"), uuid("Scene 2"), uuid("Loose 1")});
    ASSERT_TRUE(accept(texts.get(), true));
    EXPECT_EQ(titlesOf(pane->binderDocumentUUIDs()), (QStringList {"Scene 1", "Scene 2", "Loose 1"}));
    // Three texts dropped together are one set and therefore one entry, not three.
    EXPECT_EQ(pane->navigationHistory().size(), before + 1);

    // With a folder among them, or with Option: one after another, the last one left shown.
    pane->setLockedInPlace(true);
    auto mixed = binderDrag({uuid("Chapter"), uuid("Loose 1"), uuid("Loose 2")});
    ASSERT_TRUE(accept(mixed.get(), true));
    EXPECT_EQ(titlesOf(pane->binderDocumentUUIDs()), QStringList {"Loose 2"});
    // The mixed drop loads three times and adds three entries: with the one from the first drop
    // that makes before + 4.
    EXPECT_EQ(pane->navigationHistory().size(), before + 4);
    // The pane was locked when the drop came. The lock does not hold back a drop made on purpose,
    // yet it has to be in force again afterwards.
    EXPECT_TRUE(pane->lockedInPlace());
    pane->setLockedInPlace(false);

    // Option and one item: the copyholder; a root falls through to the pane.
    auto one = binderDrag({uuid("Scene 3")});
    ASSERT_TRUE(accept(one.get(), true, true));
    // The item goes to the docked view beside the text instead of replacing what the pane shows.
    EXPECT_EQ(pane->dockedQuickReferenceBinderDocument(), item("Scene 3"));
    auto root = binderDrag({uuid("Draft")});
    ASSERT_TRUE(accept(root.get(), true, true));
    EXPECT_EQ(titlesOf(pane->binderDocumentUUIDs()), QStringList {"Draft"});

    // The source is checked again at the drop; a missing item fails the drop.
    EXPECT_FALSE(accept(texts.get(), false));
    auto missing = binderDrag({uuid("Scene 1"), QStringLiteral("MISSING")});
    // One missing ID fails the whole drop: Scene 1 exists, but it is not loaded on its own, and
    // Draft stays.
    EXPECT_FALSE(accept(missing.get(), true));
    EXPECT_EQ(titlesOf(pane->binderDocumentUUIDs()), QStringList {"Draft"});
}

TEST_F(PaneHeaderTest, KeywordAddressAndPictureDrops)
{
    pane->setBinderDocuments(items({"Scene 1"}));
    int notices = 0;
    const platform::ObserverToken token = platform::observe(PLMBinderDocumentsKeywordsWereUpdatedNotification,
        document->notificationObject(), [&notices](const platform::Notification&) { ++notices; });
    const PLMKeywordPointer keyword = PLMKeyword::create();
    keyword->setKeywordID(7);
    auto keywords = typedDrag(
        PLMPasteboardTypeKeyword, platform::writeBinaryPropertyList(QVariantList {keyword->encodeWithCoder()}));
    ASSERT_TRUE(accept(keywords.get(), true));
    // The second drop must not add the keyword twice. It arrives through an archive again, so it
    // has to be recognised by what it holds. The notification is still posted, which is why two
    // notices go with one keyword.
    ASSERT_TRUE(accept(keywords.get(), true));
    EXPECT_EQ(item("Scene 1")->keywords().size(), 1);
    EXPECT_EQ(notices, 2);
    // Archives of the wrong shape add nothing.
    auto garbage = typedDrag(PLMPasteboardTypeKeyword,
        platform::writeBinaryPropertyList(QVariantList {QStringLiteral("keyword"), QVariantMap {{"keywordID", "x"}}}));
    // The outer list is readable, but neither a bare string nor a map with a text as its ID makes
    // a keyword. The drop still reports success, so the return value does not tell whether
    // anything was added.
    ASSERT_TRUE(accept(garbage.get(), true));
    EXPECT_EQ(item("Scene 1")->keywords().size(), 1);

    auto fullLink = urlDrag(QUrl("x-plumener-item:///tmp/Pane.plum?id=" + uuid("Scene 1")));
    // Acceptance gives the same answer as validation for this kind of link, even though validate
    // was not called before.
    EXPECT_FALSE(accept(fullLink.get(), false));
    auto web = urlDrag(QUrl("https://example.org/page"));
    ASSERT_TRUE(accept(web.get(), false));
    EXPECT_TRUE(pane->isDisplayingExternalMedia());
    EXPECT_EQ(pane->headerView()->stringValue(), QStringLiteral("https://example.org/page"));

    auto picture = typedDrag("image/png", pngBytes());
    ASSERT_TRUE(accept(picture.get(), false));
    // Picture data brings no file name, so the header falls back to a general word and offers
    // nothing to edit.
    EXPECT_EQ(pane->headerView()->stringValue(), QStringLiteral("Image"));
    EXPECT_FALSE(pane->headerView()->isEditable());
    EXPECT_FALSE(pane->headerView()->icon().isNull());
    EXPECT_TRUE(pane->binderDocumentUUIDs().isEmpty());
}

TEST_F(PaneHeaderTest, DraggingOutOfTheIconCarriesTheItems)
{
    // An empty pane gives no data, so there is nothing to drag; callers must expect null.
    EXPECT_EQ(pane->pasteboardWriterForHeaderView(*pane->headerView()), nullptr);
    pane->setBinderDocuments(items({"Scene 1", "Loose 1"}));
    // The call returns a plain pointer that the caller owns, hence the unique pointer around it.
    std::unique_ptr<QMimeData> data(pane->pasteboardWriterForHeaderView(*pane->headerView()));
    ASSERT_TRUE(data);
    EXPECT_EQ(platform::readPropertyList(data->data(PLMPasteboardTypeBinderUUID))->toStringList(),
        (QStringList {uuid("Scene 1"), uuid("Loose 1")}));
    EXPECT_EQ(PLMBinderController::of(document->binderController())->draggedItems().size(), 2);
    // The binder controller keeps the dragged items between the start and the end of the session.
    // This call must clear them, or a later drop would still see the old ones.
    pane->headerView_draggingSession_endedAtPoint_operation(*pane->headerView(), QPointF(), Copy);
    EXPECT_TRUE(PLMBinderController::of(document->binderController())->draggedItems().isEmpty());
    // Two items have no single path, so the tip is empty; for one item it ends with the path
    // inside the binder.
    EXPECT_EQ(pane->toolTipForHeaderView(*pane->headerView()), QString());
    pane->setBinderDocuments(items({"Scene 2"}));
    EXPECT_TRUE(pane->toolTipForHeaderView(*pane->headerView()).endsWith(QStringLiteral("/Chapter/Scene 2")));
}

TEST_F(PaneHeaderTest, NextPreviousAndGoTo)
{
    // This list sets the order for next and previous. Scene 1 is second in it, so both buttons
    // have somewhere to go.
    window->sidebar = items({"Chapter", "Scene 1", "Scene 2", "Scene 3", "Loose 1"});
    pane->setBinderDocuments(items({"Scene 1"}));
    EXPECT_TRUE(pane->headerView()->nextDocumentButton()->isEnabled());
    EXPECT_TRUE(pane->headerView()->previousDocumentButton()->isEnabled());
    pane->goToNextBinderDocument();
    EXPECT_EQ(titlesOf(pane->binderDocumentUUIDs()), QStringList {"Scene 2"});
    pane->setBinderDocuments(items({"Loose 1"}));
    EXPECT_FALSE(pane->canGoToNextBinderDocument());
    // Loose 1 is last and the list does not wrap round, so the call is allowed but leaves the pane
    // as it is.
    pane->goToNextBinderDocument();
    EXPECT_EQ(titlesOf(pane->binderDocumentUUIDs()), QStringList {"Loose 1"});
    // An item not in the list steps from the pane's first item; a locked pane is unlocked to go on.
    pane->setBinderDocuments(items({"Subscene A"}));
    EXPECT_FALSE(pane->canGoToNextBinderDocument());

    // In the joined text of the chapter, next moves the caret to the next part without reloading.
    pane->setBinderDocuments(items({"Chapter"}));
    pane->setEditorViewMode(1);
    ASSERT_TRUE(finishLoading());
    pane->setLockedInPlace(true);
    // Scene 1 is part of the joined text already shown, so going to it places the caret there and
    // succeeds although the pane is locked.
    ASSERT_TRUE(pane->goToBinderDocumentWithUniqueID(uuid("Scene 1")));
    pane->goToNextBinderDocument();
    EXPECT_EQ(titlesOf(pane->binderDocumentUUIDs()), QStringList {"Chapter"});
    // The current item and the shown items are different things here: the caret is in Scene 2
    // while the pane still shows Chapter.
    EXPECT_EQ(pane->currentBinderDocUUID(), uuid("Scene 2"));
    EXPECT_TRUE(pane->lockedInPlace());
    const qsizetype index = pane->aggregateTextStorage()->indexOfComponentContainingTextStorage(
        document->mainTextStorageForBinderDocument(item("Scene 2")).get());
    // The caret goes to the start of the whole part, which includes a title where one is shown,
    // and not to the start of its text. The part is looked up by its text storage, so the check
    // does not rest on a fixed index.
    EXPECT_EQ(pane->firstTextView()->selectedRange().location,
        pane->aggregateTextStorage()->rangeOfEntireComponentAtIndex(index).location);
    // The navigation list names the parts, indented below the group, the current one marked.
    const QList<PLMDocumentViewController::NavigationListRow> rows = pane->navigationListRows();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_TRUE(
        std::any_of(rows.cbegin(), rows.cend(), [](const auto& row) { return row.marked && row.title == "Scene 2"; }));
    pane->setLockedInPlace(false);

    // Random items are never roots; unknown collections fail.
    for (int i = 0; i < 20; ++i) {
        // One draw could miss a root by luck, so twenty are made. The size is asserted each time
        // before the first item is used.
        pane->goToRandomBinderDocument();
        ASSERT_EQ(pane->binderDocumentUUIDs().size(), 1);
        EXPECT_FALSE(PLMBinderDocument::isRootTypeCode(pane->firstBinderDocument()->type()));
    }
    EXPECT_FALSE(pane->goToCollectionWithIdentifier(QStringLiteral("NO-SUCH-COLLECTION")));
}

TEST_F(PaneHeaderTest, ASnapshotDraggedFromTheSnapshotsPaneOpensFromItsDateAndMalformedOnesAreRefused)
{
    const PLMBinderDocumentPointer scene = item("Scene 1");
    const platform::AttributedString old(QStringLiteral("Scene one as it was."));
    // The snapshot is given a text of its own, different from the item's present one, so the final
    // comparison can be met only by reading the snapshot back.
    ASSERT_TRUE(document->takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound(
        scene, &old, QStringLiteral("Draft"), false));
    const PLMSnapshotList snapshots = document->snapshotsForBinderDocument_loadTextLazily(scene, true);
    ASSERT_EQ(snapshots.size(), 1);
    // The pane's drag: the description without the text, read again from the snapshot's date.
    QMimeData dragged;
    // The snapshot was listed without loading its text, and the drag carries only the description.
    // The drop has to fetch the text from the store by the date.
    ASSERT_TRUE(PLMSnapshotPasteboard::writeSnapshotInfo_toPasteboard(
        PLMProjectSnapshotsPort::of(*document).snapshotStoreServices().snapshotInfoForBinderDocument_snapshot(
            scene, snapshots.first()),
        dragged));
    EXPECT_EQ(validate(&dragged, true), platform::DragOperation::Generic);
    ASSERT_TRUE(accept(&dragged, true));
    EXPECT_TRUE(pane->isDisplayingSnapshot());
    ASSERT_TRUE(pane->textView());
    EXPECT_EQ(pane->textView()->textStorage()->string(), QStringLiteral("Scene one as it was."));

    // Showing an item first ends the snapshot display; without this the check in the loop would
    // fail from the start.
    pane->setBinderDocuments(items({"Scene 2"}));
    // Each entry fails at a different stage: bytes that are no property list, a list that holds a
    // string instead of a map, a map without the snapshot's info, and a title of the wrong kind
    // with an empty info.
    for (const QByteArray& bytes : {QByteArray("x"), platform::writeXMLPropertyList(QStringLiteral("a string")),
             platform::writeXMLPropertyList(QVariantMap {{QStringLiteral("SnapshotTitle"), QStringLiteral("T")}}),
             platform::writeXMLPropertyList(QVariantMap {
                 {QStringLiteral("SnapshotTitle"), 3}, {QStringLiteral("SnapshotInfo"), QVariantMap {}}})}) {
        auto malformed = typedDrag(PLMPasteboardTypeSnapshot, bytes);
        EXPECT_FALSE(accept(malformed.get(), true));
        EXPECT_FALSE(pane->isDisplayingSnapshot());
    }
    // Not from this project's window: refused.
    EXPECT_FALSE(accept(&dragged, false));
}
