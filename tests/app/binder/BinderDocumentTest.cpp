/*
 * Exercises PLMBinderDocument, the node of the binder tree, through its public interface with
 * GoogleTest. Tests build small trees with helpers such as makeItem and childTitles, change them,
 * and compare what the items read back, mostly with EXPECT checks and with ASSERT where a later
 * line depends on the result. Decoding tests take a different path: an item is encoded to a map,
 * the map is altered, and the binary property list made from it is read as pasteboard data.
 * Project data and keywords come from fakes that a test fills itself. The user defaults are the
 * one store the code shares beyond a single test, so the test that writes them also removes its
 * key.
 */
#include "BinderTestSupport.h"

#include "app/binder/PLMBinderIdentifiers.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMCollection.h"

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The archive of a new leaf with one key taken out.
QVariantMap archiveWithout(const QString& key)
{
    // A fresh leaf is encoded on each call, so an archive altered by one case never reaches
    // another.
    QVariantMap archive = PLMBinderDocument::initLeaf()->encodeWithCoder();
    archive.remove(key);
    return archive;
}

// The item that archive holds, read as pasteboard data.
PLMBinderDocumentPointer decode(const QVariantMap& archive)
{
    // The map is turned into bytes and parsed again, so callers test the same route a paste takes,
    // including the change of value kinds on the way. The result is empty when the archive is
    // refused, so check it before use.
    return PLMBinderDocument::initWithPasteboardPropertyList_ofType(
        platform::writeBinaryPropertyList(archive), PLMPasteboardTypeBinderItem);
}

} // namespace

// Pins the state of an item nobody has touched. Many of these defaults are -1 or an absent value
// instead of 0, because 0 is a real value for fields such as the label.
TEST(BinderDocument, NewItemsHaveTheirDefaults)
{
    // The clock is read before and after both items are made, which bounds the creation date
    // without depending on how fast the test runs.
    const QDateTime before = QDateTime::currentDateTime();
    const auto folder = PLMBinderDocument::init();
    const auto leaf = PLMBinderDocument::initLeaf();
    const QDateTime after = QDateTime::currentDateTime();

    EXPECT_EQ(folder->type(), PLMBinderDocument::FolderType);
    EXPECT_FALSE(folder->isLeaf());
    EXPECT_EQ(leaf->type(), PLMBinderDocument::TextType);
    EXPECT_TRUE(leaf->isLeaf());
    for (const auto& item : {folder, leaf}) {
        EXPECT_EQ(item->title(), QStringLiteral(""));
        EXPECT_TRUE(PLMBinderIdentifiers::isValidItemIdentifier(item->uniqueID()));
        // An identifier must already be in upper case, since the comparison is with its own
        // upper-case form.
        EXPECT_EQ(item->uniqueID(), item->uniqueID().toUpper());
        EXPECT_EQ(item->label(), -1);
        EXPECT_EQ(item->status(), -1);
        EXPECT_EQ(item->groupViewType(), -1);
        EXPECT_TRUE(item->includeInExport());
        EXPECT_FALSE(item->showsSynopsisImage());
        EXPECT_EQ(item->legacyBinderID(), -1);
        EXPECT_EQ(item->legacyChildTemplateID(), -1);
        // The default selection is one empty range at the start, not an empty list, so code that
        // reads the first range finds one.
        EXPECT_EQ(item->selectedRanges(), QList<platform::Range> {platform::Range(0, 0)});
        EXPECT_EQ(item->notesSelectedRanges(), QList<platform::Range> {platform::Range(0, 0)});
        // No stored selection of subdocuments is a state of its own, distinct from a selection
        // that holds nothing.
        EXPECT_FALSE(item->selectedSubdocumentUUIDs().has_value());
        EXPECT_TRUE(item->sectionType().isNull());
        EXPECT_GE(item->createdDate(), before);
        EXPECT_LE(item->createdDate(), after);
        // The two dates must be equal, not merely close: reading the clock once for each would let
        // them drift apart by a millisecond.
        EXPECT_EQ(item->modifiedDate(), item->createdDate());
        EXPECT_FALSE(item->binderParent());
    }
    EXPECT_NE(folder->uniqueID(), leaf->uniqueID());
}

// The values few items set are kept apart from the item until one is set: an empty text stays empty rather
// than null ("none" and "empty" differ for several of them), a value set reads back, and one set back to the
// default reads as the default.
TEST(BinderDocument, RarelySetValuesReadBackAsGiven)
{
    using Item = PLMBinderDocument;
    // Pairs a setter with its getter as member pointers, so one loop runs the same four steps on
    // all the text fields. A new optional text field needs just one more row in the table.
    struct TextField {
        const char* name;
        void (Item::*set)(const QString&);
        QString (Item::*get)() const;
    };
    const TextField fields[] = {
        {"default subdocument section type", &Item::setDefaultSubdocumentSectionType,
            &Item::defaultSubdocumentSectionType},
        {"path extension", &Item::setPathExtension, &Item::pathExtension},
        {"card image path extension", &Item::setIndexCardImagePathExtension, &Item::indexCardImagePathExtension},
        {"icon", &Item::setIconFilename, &Item::iconFilename},
        {"external application", &Item::setExternalApplicationPath, &Item::externalApplicationPath},
        {"default child template", &Item::setDefaultChildTemplateUUID, &Item::defaultChildTemplateUUID},
        {"user XML", &Item::setUserXMLDataString, &Item::userXMLDataString},
    };
    for (const TextField& field : fields) {
        // A new leaf per field keeps a value set for one row from making storage that the next row
        // would then find in place.
        const auto item = PLMBinderDocument::initLeaf();
        EXPECT_TRUE(((*item).*field.get)().isNull()) << field.name;
        ((*item).*field.set)(QStringLiteral(""));
        // isNull and isEmpty are both checked because Qt treats a null and an empty string as
        // equal under ==, so a plain comparison could not tell them apart.
        EXPECT_FALSE(((*item).*field.get)().isNull()) << field.name;
        EXPECT_TRUE(((*item).*field.get)().isEmpty()) << field.name;
        ((*item).*field.set)(QStringLiteral("value"));
        EXPECT_EQ(((*item).*field.get)(), QStringLiteral("value")) << field.name;
        ((*item).*field.set)(QString());
        // A null string is how a caller clears the field: after "value" was stored, the getter
        // must answer null again, not an empty text.
        EXPECT_TRUE(((*item).*field.get)().isNull()) << field.name;
    }
    const auto item = PLMBinderDocument::initLeaf();
    // These two calls pass the default while nothing has been set yet, the case where there may be
    // no separate storage to write to. The real values follow on the same item.
    item->setTargetCount(0);
    item->setLegacyBinderID(-1);
    item->setTargetCount(5000);
    item->setTargetMinimum(10);
    item->setLegacyBinderID(7);
    item->setKeywords({QVariantMap {{QStringLiteral("keywordID"), 3}}});
    EXPECT_EQ(item->targetCount(), 5000u);
    // The target can be read by two names, which must agree after one call to setTargetCount.
    EXPECT_EQ(item->wordCountTarget(), 5000u);
    EXPECT_EQ(item->targetMinimum(), 10u);
    EXPECT_EQ(item->legacyBinderID(), 7);
    EXPECT_TRUE(item->containsKeywordWithID(3));
    // Setting some of the rare values must not disturb the others: this one was never set and
    // still reads as its default, although its neighbours now hold values.
    EXPECT_EQ(item->legacyChildTemplateID(), -1);
    EXPECT_FALSE(item->usesTargetNotifications());
    // Putting one value back to its default must not throw away the rest. The copy made next still
    // finds the minimum of 10, the legacy ID 7 and keyword 3.
    item->setTargetCount(0);
    EXPECT_EQ(item->targetCount(), 0u);
    const auto copy = item->copyItem();
    EXPECT_EQ(copy->targetMinimum(), 10u);
    EXPECT_EQ(copy->legacyBinderID(), 7);
    EXPECT_TRUE(copy->containsKeywordWithID(3));
}

// Two tables keyed by the raw type number: the first for the picture flag that setType writes, the
// second for the predicates derived from the type.
TEST(BinderDocument, TypeSetsWhetherTheCardShowsThePicture)
{
    const std::pair<qint64, bool> cases[]
        = {{21, true}, {23, true}, {20, false}, {22, false}, {24, false}, {26, false}, {15, false}, {0, false}};
    auto item = PLMBinderDocument::initLeaf();
    for (auto [type, shows] : cases) {
        // The flag is first set to the opposite of what is expected, so the check passes only if
        // setType itself overwrites it. For type 21 it starts as false and must end as true.
        item->setShowsSynopsisImage(!shows);
        item->setType(type);
        EXPECT_EQ(item->showsSynopsisImage(), shows) << type;
    }

    // The columns exclude one another: no row has more than one true value. A type moved to
    // another group needs its old column cleared as well.
    struct Predicates {
        qint64 type;
        bool text, media, root, representative;
    };
    const Predicates predicates[] = {
        {0, false, false, true, false},
        {1, false, false, true, false},
        {2, false, false, true, false},
        {15, true, false, false, false},
        {20, true, false, false, false},
        {30, true, false, false, false},
        {21, false, true, false, false},
        {22, false, true, false, false},
        {23, false, true, false, false},
        {24, false, true, false, false},
        {26, false, true, false, false},
        {31, false, false, false, true},
        {32, false, false, false, true},
    };
    // One item goes through all the types in turn, so a predicate has to follow the current type
    // and keep nothing from the one before.
    for (const Predicates& p : predicates) {
        item->setType(p.type);
        EXPECT_EQ(item->isTextType(), p.text) << p.type;
        EXPECT_EQ(item->isMediaType(), p.media) << p.type;
        EXPECT_EQ(item->isSpecialRootFolderType(), p.root) << p.type;
        EXPECT_EQ(item->isRepresentedCollectionType(), p.representative) << p.type;
    }
}

TEST(BinderDocument, DateSettersFillInAndAnnounce)
{
    auto item = PLMBinderDocument::initLeaf();
    int posts = 0;
    // The observer is tied to this one item, so changes to the date of another item would not be
    // counted.
    const auto token = platform::observe(PLMBinderDocumentModifiedDateDidChangeNotification, item.get(),
        [&](const platform::Notification&) { ++posts; });
    const QDateTime date = QDateTime::fromSecsSinceEpoch(1600000000);
    // A fixed date far from the present makes it possible to tell below where the creation date
    // was taken from.
    item->setModifiedDate(date);
    item->setModifiedDate(date); // unchanged still posts
    EXPECT_EQ(posts, 2);

    // An invalid creation date is not stored. The item falls back on its modification date, here
    // 1600000000 seconds, and not on the current time, which is what the creation date held
    // before.
    item->setCreatedDate(QDateTime());
    EXPECT_EQ(item->createdDate(), date);
}

// Checks the value an item takes for a key that is absent or unusable. Such a key never makes the
// whole archive fail: the item is still decoded, with the default in that field.
TEST(BinderDocument, DecodingFollowsTheNilRule)
{
    // The reader wraps its result in a QVariant so that numbers, flags and an enumeration fit one
    // table. The text mode is cast to qint64 for the same reason.
    struct Case {
        const char* key;
        std::function<QVariant(const PLMBinderDocument&)> read;
        QVariant expected;
    };
    const Case cases[] = {
        // No label or status is -1, never the first list entry.
        {"label", [](const PLMBinderDocument& d) { return QVariant(d.label()); }, qint64(-1)},
        {"status", [](const PLMBinderDocument& d) { return QVariant(d.status()); }, qint64(-1)},
        // Compile inclusion defaults to on.
        {"includeInExport", [](const PLMBinderDocument& d) { return QVariant(d.includeInExport()); }, true},
        {"groupViewType", [](const PLMBinderDocument& d) { return QVariant(d.groupViewType()); }, qint64(-1)},
        {"legacyBinderID", [](const PLMBinderDocument& d) { return QVariant(d.legacyBinderID()); }, qint64(-1)},
        {"textMode", [](const PLMBinderDocument& d) { return QVariant(qint64(d.textMode())); }, qint64(0)},
        {"binderSeparator", [](const PLMBinderDocument& d) { return QVariant(d.binderSeparator()); }, false},
        // An item without a type is a text, never the draft root.
        {"type", [](const PLMBinderDocument& d) { return QVariant(d.type()); }, qint64(20)},
    };
    for (const Case& c : cases) {
        const QString key = QString::fromLatin1(c.key);
        // Missing, and present with a value of the wrong kind, decode the same.
        for (const QVariantMap& archive : {archiveWithout(key), [&] {
                                               QVariantMap a = archiveWithout(key);
                                               // The text "7" would convert to the number 7 if the
                                               // decoder let QVariant convert it. Getting -1 for
                                               // the label shows that the kind of the value is
                                               // checked first.
                                               a.insert(key, QStringLiteral("7"));
                                               return a;
                                           }()}) {
            auto item = decode(archive);
            // The reader below dereferences the item, so a refused archive has to end the test
            // here.
            ASSERT_TRUE(item) << c.key;
            EXPECT_EQ(c.read(*item), c.expected) << c.key;
        }
    }

    // The picture flag follows the type when missing.
    auto image = PLMBinderDocument::initLeaf();
    image->setType(PLMBinderDocument::ImageType);
    // The flag is switched off against the type before encoding. With the key then removed, a true
    // result can come only from the type.
    image->setShowsSynopsisImage(false);
    QVariantMap archive = image->encodeWithCoder();
    archive.remove(QStringLiteral("showsSynopsisImage"));
    EXPECT_TRUE(decode(archive)->showsSynopsisImage());

    // A cleared control (nothing set by name) follows the same rule.
    auto item = PLMBinderDocument::initLeaf();
    // A real label is stored first, so that the -1 read afterwards is the effect of clearing and
    // not the value the item started with.
    item->setLabel(4);
    item->setValueForKey(QVariant(), QStringLiteral("label"));
    EXPECT_EQ(item->label(), -1);
}

// Covers identifiers that contain path characters, at the top of the archive and in a nested
// child. The items are kept and only their identifiers are replaced by valid ones.
TEST(BinderDocument, IdentifiersThatAreNotUUIDsNeverSurviveDecoding)
{
    auto parent = makeItem(QStringLiteral("Part"), PLMBinderDocument::FolderType);
    parent->addChild(makeItem(QStringLiteral("Scene")));
    QVariantMap archive = parent->encodeWithCoder();
    archive.insert(QStringLiteral("uniqueID"), QStringLiteral("../../etc"));
    // Qt containers are values, so the list and the map taken out here are copies. The edited
    // child must be put back in the list, and the list in the archive, or the change would be
    // lost.
    QVariantList children = archive.value(QStringLiteral("children")).toList();
    QVariantMap child = children.at(0).toMap();
    child.insert(QStringLiteral("uniqueID"), QStringLiteral("A/B"));
    children[0] = child;
    archive.insert(QStringLiteral("children"), children);

    const auto decoded = decode(archive);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(PLMBinderIdentifiers::isValidItemIdentifier(decoded->uniqueID()));
    // The number of children is asserted before index 0 is read.
    ASSERT_EQ(decoded->childCount(), 1);
    EXPECT_TRUE(PLMBinderIdentifiers::isValidItemIdentifier(decoded->binderChildAtIndex(0)->uniqueID()));
    // The title shows that the child was kept as it was, apart from its identifier, and not
    // replaced by a new blank item.
    EXPECT_EQ(decoded->binderChildAtIndex(0)->title(), QStringLiteral("Scene"));
}

// Within containers the check goes entry by entry: an entry of the wrong kind is dropped and its
// neighbours stay. The item as a whole is still accepted.
TEST(BinderDocument, ArchiveValuesAreTypeChecked)
{
    QVariantMap archive = PLMBinderDocument::initLeaf()->encodeWithCoder();
    archive.insert(QStringLiteral("customMetaData"), QVariantMap {{"kept", QStringLiteral("text")}, {"dropped", 5}});
    // Of the three entries one is well formed, one has text as its ID and one is not a map at all.
    // Only the first is left, as the ID 3.
    archive.insert(QStringLiteral("keywords"),
        QVariantList {QVariantMap {{"keywordID", 3}}, QVariantMap {{"keywordID", "x"}}, 12});
    // Two ways to be dropped are mixed here: a known key with a value of the wrong kind, such as
    // the text "90" for a rotation, and a key the decoder does not know, even with a sound number.
    archive.insert(QStringLiteral("mediaSettings"),
        QVariantMap {
            {"PDFPage", 4}, {"ImageRotation", "90"}, {"OriginalURL", "https://example.org/a"}, {"Unknown", 1}});
    // A range travels as text, so "{3, 4}" is read as location 3 and length 4, while the bare
    // number 9 is left out.
    archive.insert(QStringLiteral("selectedRanges"), QVariantList {QStringLiteral("{3, 4}"), 9});
    // The check goes one level deeper for cards. Card A stays but loses its time stamp, because 3
    // is not a date. Card B is not a map and goes entirely.
    archive.insert(QStringLiteral("childCorkboardInfo"),
        QVariantMap {{"A", QVariantMap {{"cardCoordinate", "{1, 2}"}, {"timeStamp", 3}}}, {"B", 1}});
    const auto item = decode(archive);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->customMetaData(), (QVariantMap {{"kept", QStringLiteral("text")}}));
    EXPECT_EQ(item->keywords(), (QVariantList {QVariantMap {{"keywordID", qint64(3)}}}));
    EXPECT_EQ(item->mediaSettings().value(QStringLiteral("PDFPage")), qint64(4));
    EXPECT_FALSE(item->mediaSettings().contains(QStringLiteral("ImageRotation")));
    EXPECT_FALSE(item->mediaSettings().contains(QStringLiteral("Unknown")));
    EXPECT_EQ(item->originalMediaURL(), QUrl(QStringLiteral("https://example.org/a")));
    EXPECT_EQ(item->selectedRanges(), QList<platform::Range> {platform::Range(3, 4)});
    EXPECT_EQ(item->childCorkboardInfo().keys(), QStringList {QStringLiteral("A")});
    EXPECT_FALSE(item->childCorkboardInfo().value(QStringLiteral("A")).toMap().contains(QStringLiteral("timeStamp")));
}

// A copy is a deep copy with the same identifiers, so the copy and its source must not end up in
// one tree unless the copy gets new ones. The test fills the source with values of several kinds
// and two levels of descendants.
TEST(BinderDocument, CopiesKeepIdentitiesAndShareNothing)
{
    auto source = makeItem(QStringLiteral("Chapter"), PLMBinderDocument::FolderType);
    source->setLabel(3);
    source->setSectionType(QStringLiteral("SECTION-1"));
    source->setKeywords({QVariantMap {{"keywordID", 7}}});
    source->setSelectedRanges({platform::Range(5, 2), platform::Range(9, 0)});
    source->setOriginalMediaURL(QUrl(QStringLiteral("file:///tmp/a.png")));
    source->setModifiedDate(QDateTime::fromSecsSinceEpoch(1000));
    source->setCreatedDate(QDateTime::fromSecsSinceEpoch(500));
    // This value and the page-break flag below are set so that their absence from the copy means
    // something: copyItem leaves both behind.
    source->setRepresentedCollectionIdentifier(QStringLiteral("C"));
    source->setLegacyPageBreakBefore(true);
    auto scene = makeItem(QStringLiteral("Scene"));
    scene->addChild(makeItem(QStringLiteral("Beat")));
    source->addChild(scene);
    auto outer = makeItem(QStringLiteral("Outer"), PLMBinderDocument::FolderType);
    // The source is given a parent before it is copied, so the empty parent of the copy is a
    // result and not just the state it was in anyway.
    outer->addChild(source);

    const auto copy = source->copyItem();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), source.get());
    EXPECT_FALSE(copy->binderParent());
    EXPECT_EQ(copy->uniqueID(), source->uniqueID());
    EXPECT_EQ(copy->title(), QStringLiteral("Chapter"));
    EXPECT_EQ(copy->label(), 3);
    EXPECT_EQ(copy->sectionType(), QStringLiteral("SECTION-1"));
    EXPECT_EQ(copy->selectedRanges(), source->selectedRanges());
    EXPECT_EQ(copy->originalMediaURL(), source->originalMediaURL());
    EXPECT_EQ(copy->modifiedDate(), source->modifiedDate());
    EXPECT_EQ(copy->createdDate(), source->createdDate());
    EXPECT_TRUE(copy->representedCollectionIdentifier().isNull());
    EXPECT_FALSE(copy->legacyPageBreakBefore());

    ASSERT_EQ(copy->childCount(), 1);
    const auto copiedScene = copy->binderChildAtIndex(0);
    // Different pointers with equal identifiers show that the subtree was copied and not shared.
    EXPECT_NE(copiedScene.get(), scene.get());
    EXPECT_EQ(copiedScene->uniqueID(), scene->uniqueID());
    // Children of the copy must point to the copy, while the original scene below still belongs to
    // the source. Sharing a child would break one of the two.
    EXPECT_EQ(copiedScene->binderParent(), copy);
    EXPECT_EQ(copiedScene->binderChildAtIndex(0)->uniqueID(), scene->binderChildAtIndex(0)->uniqueID());
    EXPECT_EQ(scene->binderParent(), source);

    // The list is changed in place through the mutable accessor, which would reach the source if
    // both items held the same list. The source must still count one keyword.
    copy->mutableKeywords().append(QVariantMap {{"keywordID", 8}});
    EXPECT_EQ(source->keywords().size(), 1);
}

// An item offers three types when written but accepts one when read. Only the full archive can
// rebuild an item with its children.
TEST(BinderDocument, PasteboardCarriesTheArchiveUnderTheItemTypeOnly)
{
    auto item = makeItem(QStringLiteral("Scene"));
    item->addChild(makeItem(QStringLiteral("Beat")));
    // QStringList equality depends on order, so the archive has to stay first, ahead of the
    // identifier and the plain text.
    EXPECT_EQ(item->writableTypesForPasteboard(),
        (QStringList {PLMPasteboardTypeBinderItem, PLMPasteboardTypeBinderUUID, JXBaseNode::PasteboardTypeString}));
    EXPECT_EQ(PLMBinderDocument::readableTypesForPasteboard(), QStringList {PLMPasteboardTypeBinderItem});
    EXPECT_EQ(item->pasteboardPropertyListForType(JXBaseNode::PasteboardTypeString), QStringLiteral("Scene"));
    EXPECT_EQ(item->pasteboardPropertyListForType(PLMPasteboardTypeBinderUUID), item->uniqueID());

    const QVariant data = item->pasteboardPropertyListForType(PLMPasteboardTypeBinderItem);
    const auto read = PLMBinderDocument::initWithPasteboardPropertyList_ofType(data, PLMPasteboardTypeBinderItem);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->uniqueID(), item->uniqueID());
    EXPECT_EQ(childTitles(*read), QStringList {QStringLiteral("Beat")});
    // The parent link is restored for children while decoding, and it must point to the very
    // object that was returned.
    EXPECT_EQ(read->binderChildAtIndex(0)->binderParent(), read);

    // Other types give no item; nor do bytes that are not an item archive.
    for (const QString& type : {PLMPasteboardTypeBinderUUID, JXBaseNode::PasteboardTypeString}) {
        // Both mismatches are tried: a valid archive announced as another type, and the data of
        // another type announced as an archive.
        EXPECT_FALSE(PLMBinderDocument::initWithPasteboardPropertyList_ofType(data, type));
        EXPECT_FALSE(PLMBinderDocument::initWithPasteboardPropertyList_ofType(
            item->pasteboardPropertyListForType(type), PLMPasteboardTypeBinderItem));
    }
    EXPECT_FALSE(
        PLMBinderDocument::initWithPasteboardPropertyList_ofType(QByteArray("garbage"), PLMPasteboardTypeBinderItem));
    // These bytes are a valid property list, but its top level is a list where an item archive has
    // a map.
    EXPECT_FALSE(PLMBinderDocument::initWithPasteboardPropertyList_ofType(
        platform::writeBinaryPropertyList(QVariantList {1, 2}), PLMPasteboardTypeBinderItem));
    // A child that is not a map makes the whole archive fail. That is stricter than for keywords
    // or cards, where just the bad entry is dropped.
    QVariantMap badChildren = item->encodeWithCoder();
    badChildren.insert(QStringLiteral("children"), QVariantList {QStringLiteral("not an item")});
    EXPECT_FALSE(decode(badChildren));
}

TEST(BinderDocument, PasteboardArchivesAreBounded)
{
    // A tree of more items than the limit is refused before anything is decoded.
    const QVariantMap small {{"title", "x"}};
    // Filling the list with as many children as the limit allows gives limit + 1 items once the
    // outer one is counted, which is the smallest tree that must be refused.
    QVariantList many;
    many.fill(small, PLMBinderDocument::pasteboardItemLimit);
    EXPECT_FALSE(decode(QVariantMap {{"children", many}}));
}

// A representative item shows the members of a collection as its children, while those items go on
// living in their own folders. Its child operations must therefore never rewrite the parent of a
// member.
TEST(BinderDocument, RepresentativeItemsLeaveParentsUntouched)
{
    auto chapter = makeItem(QStringLiteral("Chapter"), PLMBinderDocument::FolderType);
    auto sceneA = makeItem(QStringLiteral("A"));
    auto sceneB = makeItem(QStringLiteral("B"));
    chapter->setBinderChildren({sceneA, sceneB});

    // The flag tells whether setting the children also sets the members of the collection. It does
    // for a regular collection and does not for a saved search.
    struct Case {
        std::shared_ptr<PLMCollection> collection;
        bool membersFollowChildren;
    };
    auto arbitrary = PLMCollection::initRegularCollection();
    arbitrary->setTitle(QStringLiteral("Picks"));
    // One card entry exists in advance, so the comparison of the card tables below has something
    // to carry over for the regular collection.
    arbitrary->setCardEntryForMember(sceneA->uniqueID(), QPointF(4, 5), std::nullopt);
    auto savedSearch = PLMCollection::initSavedSearchCollection();
    for (const Case& c : {Case {arbitrary, true}, Case {savedSearch, false}}) {
        // Each round uses a new representative, but the scenes and the chapter are shared, so
        // damage to a parent in the first round would also show in the second.
        auto representative = PLMBinderDocument::init();
        representative->setType(PLMBinderDocument::EditorRepresentationType);
        representative->setUniqueID(QStringLiteral("MAIN_EDITOR_UUID"));
        representative->setRepresentedCollection(c.collection);
        EXPECT_EQ(representative->title(), c.collection->title());
        // A collection may have no card table at all, while the item always answers with a map.
        // Absent is therefore compared as empty.
        EXPECT_EQ(representative->childCorkboardInfo(), c.collection->corkboardInfo().value_or(QVariantMap()));

        // The order is the reverse of that in the chapter, so the checks below can tell the list
        // of the representative from the list of the real parent.
        representative->setBinderChildren({sceneB, sceneA});
        EXPECT_EQ(sceneA->binderParent(), chapter);
        EXPECT_EQ(sceneB->binderParent(), chapter);
        EXPECT_EQ(childTitles(*chapter), (QStringList {QStringLiteral("A"), QStringLiteral("B")}));
        EXPECT_EQ(childTitles(*representative), (QStringList {QStringLiteral("B"), QStringLiteral("A")}));
        // For a regular collection the member list takes over the order of the children as well,
        // here B before A. A saved search goes on having no member list.
        if (c.membersFollowChildren)
            EXPECT_EQ(c.collection->binderDocumentUUIDs(), (QStringList {sceneB->uniqueID(), sceneA->uniqueID()}));
        else
            EXPECT_FALSE(c.collection->binderDocumentUUIDs().has_value());

        // Inserting as a child does not take the item out of its folder either; releasing the
        // representative leaves the parents alone.
        representative->insertChild_atIndex(sceneA, 0);
        EXPECT_EQ(sceneA->binderParent(), chapter);
        // Emptying the list lets go of the members. Clearing the parent at this point, as is right
        // for a real folder, would cut sceneA off from its chapter.
        representative->setBinderChildren({});
        EXPECT_EQ(sceneA->binderParent(), chapter);
    }

    // View mode and card positions reach the collection; the arrangement does not.
    auto representative = PLMBinderDocument::init();
    // A second representative is put over the same regular collection, so the values checked next
    // were written through this item.
    representative->setType(PLMBinderDocument::EditorRepresentationType);
    representative->setRepresentedCollection(arbitrary);
    representative->setGroupViewType(3);
    representative->setCorkboardArrangement(1);
    representative->setCorkboardCoordinate_forChildBinderDocument(QPointF(7, 8), *sceneB);
    EXPECT_EQ(arbitrary->groupViewType(), 3);
    // The arrangement was set to 1 on the representative, and the collection still has 0.
    EXPECT_EQ(arbitrary->corkboardArrangement(), 0u);
    EXPECT_EQ(arbitrary->cardCoordinateForMember(sceneB->uniqueID()), QPointF(7, 8));
    representative->setCorkboardTimeStamp_forChildBinderDocument(QDateTime::fromSecsSinceEpoch(9, Qt::UTC), *sceneA);
    // The whole tables are compared, so the card of sceneB with its place and the card of sceneA
    // with its time stamp must both be in the collection.
    EXPECT_EQ(arbitrary->corkboardInfo(), representative->childCorkboardInfo());
    // Removing a card that has no entry still hands the table over.
    arbitrary->setCorkboardInfo(QVariantMap());
    // The table of the collection was just emptied directly, so the two differ. The chapter has no
    // card in either, yet the call must write the table of the representative back and make them
    // equal again.
    representative->removeCorkboardInfoForChildBinderDocument(*chapter);
    EXPECT_EQ(arbitrary->corkboardInfo(), representative->childCorkboardInfo());
}

// Covers three transfers in turn: general attributes from one source, the same with project
// attributes from a second source, and the mobile attributes with their update flag.
TEST(BinderDocument, AttributeTransferForSync)
{
    // A folder source turns a text into a folder; an image source leaves it a text but gives its media.
    auto text = makeItem(QStringLiteral("Mine"));
    auto folder = makeItem(QStringLiteral("Theirs"), PLMBinderDocument::FolderType);
    text->applyAttributesFromBinderDocument(folder.get());
    EXPECT_EQ(text->type(), PLMBinderDocument::FolderType);
    EXPECT_FALSE(text->isLeaf());
    // The title is not among the attributes that are transferred: the item becomes a folder but
    // keeps its own name.
    EXPECT_EQ(text->title(), QStringLiteral("Mine"));

    auto other = makeItem(QStringLiteral("Mine"));
    auto image = makeItem(QStringLiteral("Image"), PLMBinderDocument::ImageType);
    image->mutableMediaSettings().insert(QStringLiteral("PDFPage"), 2);
    other->applyAttributesFromBinderDocument(image.get());
    EXPECT_EQ(other->type(), PLMBinderDocument::TextType);
    EXPECT_EQ(other->mediaSettings().value(QStringLiteral("PDFPage")), 2);

    // Project-specific attributes come from the project source; its empty lists keep the item's.
    auto item = makeItem(QStringLiteral("Item"));
    // The item gets a keyword and a bookmark that the project source lacks, to show what an empty
    // list in the source does.
    item->setKeywords({QVariantMap {{"keywordID", 1}}});
    item->setBookmarks({QVariantMap {{"Title", "T"}}});
    auto projectSource = makeItem(QStringLiteral("P"));
    projectSource->setLabel(5);
    projectSource->setCustomMetaData({{"F", "v"}});
    // The two sources have separate roles: the image gives the general attributes, while label and
    // custom metadata come from the project source.
    item->applyAttributesFromBinderDocument_withProjectSpecificAttributesFromBinderDocument(
        image.get(), projectSource.get());
    EXPECT_EQ(item->label(), 5);
    EXPECT_EQ(item->keywords().size(), 1);
    EXPECT_EQ(item->customMetaData(), (QVariantMap {{"F", "v"}}));

    // Without a project source they are cleared.
    item->applyAttributesFromBinderDocument_withProjectSpecificAttributesFromBinderDocument(image.get(), nullptr);
    EXPECT_EQ(item->label(), -1);
    EXPECT_TRUE(item->keywords().isEmpty());
    EXPECT_TRUE(item->bookmarks().isEmpty());
    EXPECT_TRUE(item->customMetaData().isEmpty());

    // Mobile attributes: identical fields with the flag set leave the modification date alone but still
    // take the creation date and the selections.
    auto local = makeItem(QStringLiteral("Same"));
    // Starting from a copy makes all the compared fields equal, so the differences that follow are
    // exactly the dates and the selection set here.
    auto remote = local->copyItem();
    remote->setCreatedDate(QDateTime::fromSecsSinceEpoch(10));
    remote->setModifiedDate(QDateTime::fromSecsSinceEpoch(20));
    remote->setSelectedRanges({platform::Range(3, 1)});
    const QDateTime localModified = local->modifiedDate();
    // The false result reports that no update was needed, although the creation date and the
    // selection were still taken over.
    EXPECT_FALSE(local->copyAllMobileAttributesFromBinderDocument_onlyUpdateIfNecessary(*remote, true));
    EXPECT_EQ(local->modifiedDate(), localModified);
    EXPECT_EQ(local->createdDate(), QDateTime::fromSecsSinceEpoch(10));
    EXPECT_EQ(local->selectedRanges(), remote->selectedRanges());
    // One differing field is enough for an update. The modification date then comes from the
    // remote item, 20 seconds after the epoch, and not from the time of the transfer.
    remote->setTitle(QStringLiteral("Changed"));
    EXPECT_TRUE(local->copyAllMobileAttributesFromBinderDocument_onlyUpdateIfNecessary(*remote, true));
    EXPECT_EQ(local->modifiedDate(), QDateTime::fromSecsSinceEpoch(20));
    EXPECT_EQ(local->title(), QStringLiteral("Changed"));
}

TEST(BinderDocument, DescendantQueries)
{
    // The tree is Root with Folder and Excluded, and Folder with Kept and Image. Lists of
    // descendants run from parent to children and leave out the item that is asked.
    auto root = makeItem(QStringLiteral("Root"), PLMBinderDocument::FolderType);
    auto folder = makeItem(QStringLiteral("Folder"), PLMBinderDocument::FolderType);
    auto kept = makeItem(QStringLiteral("Kept"));
    auto excluded = makeItem(QStringLiteral("Excluded"));
    excluded->setIncludeInExport(false);
    auto image = makeItem(QStringLiteral("Image"), PLMBinderDocument::ImageType);
    folder->setBinderChildren({kept, image});
    root->setBinderChildren({folder, excluded});

    // Image is in neither this list nor the next: both hold text-based items only, and the export
    // flag then decides between them.
    EXPECT_EQ(titlesOf(root->exportableDescendants()), (QStringList {"Folder", "Kept"}));
    EXPECT_EQ(titlesOf(root->unexportableDescendants()), QStringList {"Excluded"});
    // This query ignores the export flag, so Excluded is listed, after the whole subtree of
    // Folder.
    EXPECT_EQ(titlesOf(root->textBasedDescendants()), (QStringList {"Folder", "Kept", "Excluded"}));
    EXPECT_EQ(titlesOf(root->exportableChildren()), QStringList {"Folder"});
    EXPECT_EQ(titlesOf(root->unexportableChildren()), QStringList {"Excluded"});
    EXPECT_EQ(root->firstDescendantOfType(PLMBinderDocument::ImageType), image);
    EXPECT_EQ(root->firstDescendantOfType(PLMBinderDocument::PDFType), nullptr);
    EXPECT_TRUE(root->hasNonTextDescendants());
    EXPECT_FALSE(kept->hasNonTextDescendants());
    // The comparison is one of sets: order does not matter and a repeated ID does not count twice.
    // Three IDs match two children here, while a missing one, as in the next check, is a mismatch.
    EXPECT_TRUE(root->childUniqueIDsMatchUniqueIDs({excluded->uniqueID(), folder->uniqueID(), folder->uniqueID()}));
    EXPECT_FALSE(root->childUniqueIDsMatchUniqueIDs({folder->uniqueID()}));
    // Duplicates stay in this list. Kept appears once as a child of Folder and once because it was
    // given itself, so callers that need unique items must filter them.
    EXPECT_EQ(titlesOf(PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray({folder, kept})),
        (QStringList {"Folder", "Kept", "Image", "Kept"}));
    EXPECT_EQ(titlesOf(PLMBinderDocument::textItemsInArray({image, kept})), QStringList {"Kept"});

    // A collection holding a folder and one of its subdocuments lists the subdocument once.
    auto representative = PLMBinderDocument::init();
    representative->setType(PLMBinderDocument::CompileRepresentationType);
    // Kept is both a member itself and a child of the member Folder, which cannot happen in a real
    // folder.
    representative->setBinderChildren({folder, kept});
    EXPECT_EQ(titlesOf(representative->exportableDescendants()), (QStringList {"Folder", "Kept"}));
}

TEST(BinderDocument, GroupsAndMenuTitles)
{
    // This store outlives the test, so whatever is written here has to be taken out again.
    auto& defaults = platform::UserDefaults::standard();
    auto text = makeItem(QStringLiteral("Text"));
    auto folder = makeItem(QStringLiteral("Folder"), PLMBinderDocument::FolderType);
    EXPECT_TRUE(folder->treatAsFolder());
    EXPECT_FALSE(text->treatAsFolder());
    // The child comes before the setting is tried, because the setting matters only for a text
    // that has children. Without any, the text was no folder above.
    text->addChild(makeItem(QStringLiteral("Child")));
    defaults.setBool(PLMTreatDocumentsWithChildrenAsGroups, false);
    EXPECT_FALSE(text->treatAsFolder());
    defaults.setBool(PLMTreatDocumentsWithChildrenAsGroups, true);
    EXPECT_TRUE(text->treatAsFolder());
    // The key is removed, not set back to a value, so later tests see the registered or built-in
    // default. The checks before it are EXPECT, so a failure among them does not skip this step.
    defaults.removeObject(PLMTreatDocumentsWithChildrenAsGroups);

    struct Case {
        QString title;
        QString menuTitle;
    };
    // The 26 letters and 4 digits make exactly 30 characters, the longest title that passes
    // unchanged and without dots.
    const QString thirty = QStringLiteral("abcdefghijklmnopqrstuvwxyz1234");
    // Longer titles are cut to 30 characters, then back to the last letter or digit, and get three
    // dots. In the last row the first 30 characters end in "then...": trimming leaves "then", 27
    // characters, and the added dots make 30 again. A title of dashes has no letter to go back to,
    // so all 30 are kept.
    const Case cases[] = {
        {thirty, thirty},
        {QStringLiteral("The quick brown fox jumps over the lazy dog"),
            QStringLiteral("The quick brown fox jumps over...")},
        // The 30th character is a space: cut after the last letter before it.
        {QStringLiteral("abcdefghijklmnopqrstuvwxyz123 4567890123"),
            QStringLiteral("abcdefghijklmnopqrstuvwxyz123...")},
        {QString(40, u'-'), QString(30, u'-') + QStringLiteral("...")},
        {QStringLiteral("Ends with punctuation, then...!!!!! more"), QStringLiteral("Ends with punctuation, then...")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PLMBinderDocument::menuTitleFromTitle(c.title), c.menuTitle) << c.title.toStdString();

    FakeProjectDocument document;
    auto untitled = makeItem(QString());
    // The fake looks placeholders up by identifier, so the entry has to use the ID of the untitled
    // item.
    document.placeholders.insert(untitled->uniqueID(), QStringLiteral("Placeholder from text"));
    EXPECT_EQ(untitled->displayTitleForMainDocument(&document), QStringLiteral("Placeholder from text"));
    // With no project at hand the item's own title is shown. The cast gives the null argument its
    // pointer type.
    EXPECT_EQ(
        text->displayTitleForMainDocument(static_cast<const PLMBinderProjectPort*>(nullptr)), QStringLiteral("Text"));
}

// Bookmarks that point to items are rewritten with a map from old to new identifiers. The map also
// decides which of them stay.
TEST(BinderDocument, BookmarkRewriteKeepsWebLinksAndCopiedItemsOnly)
{
    const QVariantList bookmarks {
        QVariantMap {{"URLString", "https://example.org"}, {"Title", "Web"}},
        QVariantMap {{"DocumentUUID", "OLD-1"}, {"Title", "Copied"}},
        QVariantMap {{"DocumentUUID", "OLD-2"}, {"Title", "Left behind"}},
    };
    auto item = makeItem(QStringLiteral("Item"));
    item->setBookmarks(bookmarks);
    item->updateInternalBookmarks({{QStringLiteral("OLD-1"), QStringLiteral("NEW-1")}});
    // Three bookmarks become two, since OLD-2 has no entry in the map. The size is asserted
    // because the next checks read index 0 and index 1.
    ASSERT_EQ(item->bookmarks().size(), 2);
    // The web link is compared as a whole map, so none of its fields may change. It has no
    // document ID and does not depend on the map.
    EXPECT_EQ(item->bookmarks().at(0), bookmarks.at(0));
    EXPECT_EQ(item->bookmarks().at(1).toMap().value(QStringLiteral("DocumentUUID")), QStringLiteral("NEW-1"));
}

TEST(BinderDocument, KeywordsShowOnlyWhatTheProjectKnows)
{
    FakeKeywords tree;
    // The tree covers the cases that matter: keyword 1 has title and colour, 2 has no colour, 4
    // has no title, and 3 is not there at all.
    tree.keywords[1] = {QStringLiteral("Red"), QColor(Qt::red)};
    tree.keywords[2] = {QStringLiteral("Plain"), QColor()};
    tree.keywords[4] = {QString(), QColor(Qt::blue)};
    auto item = makeItem(QStringLiteral("Item"));
    // The order 2, 3, 4, 1 differs from numeric order. The expected "Plain; Red" therefore shows
    // that the item's own order is kept, with 3 and 4 left out and no stray separators.
    item->setKeywords({QVariantMap {{"keywordID", 2}}, QVariantMap {{"keywordID", 3}}, QVariantMap {{"keywordID", 4}},
        QVariantMap {{"keywordID", 1}}});

    EXPECT_EQ(item->keywordStringFromProjectKeywords_joinedByString(tree, QStringLiteral("; ")),
        QStringLiteral("Plain; Red"));
    EXPECT_EQ(item->keywords().size(), 4); // the unknown ones stay referenced
    EXPECT_TRUE(item->containsKeywordWithID(3));

    const platform::Attributes attributes {{platform::BackgroundColorAttributeName, QColor(Qt::yellow)}};
    // A null separator stands for the default one, a comma and a space, as the expected text
    // shows.
    const auto text = item->attributedKeywordStringFromProjectKeywords_joinedByString_attributes_underlineByColor(
        tree, QString(), attributes, true);
    EXPECT_EQ(text.string(), QStringLiteral("Plain, Red"));
    // Titles lose the background colour; the separator keeps the given attributes.
    EXPECT_FALSE(text.attributesAtIndex(0).contains(platform::BackgroundColorAttributeName));
    // In "Plain, Red" the title Plain fills positions 0 to 4, the comma is at 5, the space at 6,
    // and Red begins at 7. The positions in these checks depend on that text.
    EXPECT_TRUE(text.attributesAtIndex(5).contains(platform::BackgroundColorAttributeName));
    // Only a keyword with a colour is underlined, in that colour.
    EXPECT_FALSE(text.attributesAtIndex(0).contains(platform::UnderlineStyleAttributeName));
    EXPECT_EQ(text.attributesAtIndex(7).value(platform::UnderlineColorAttributeName).value<QColor>(), QColor(Qt::red));

    // The cached form is reused until the titles change.
    const auto cached = item->attributedKeywordStringFromProjectKeywords_joinedByString_font_truncate_underlineByColor(
        tree, QStringLiteral(", "), QFont(), true, false);
    // A change of colour alone leaves the result equal to the first one. The changed title further
    // down must give a new text, so the titles have to take part in deciding whether the cache is
    // still good.
    tree.keywords[1].color = QColor(Qt::green);
    const auto again = item->attributedKeywordStringFromProjectKeywords_joinedByString_font_truncate_underlineByColor(
        tree, QStringLiteral(", "), QFont(), true, false);
    EXPECT_TRUE(again == cached);
    tree.keywords[1].title = QStringLiteral("Green");
    EXPECT_EQ(item->attributedKeywordStringFromProjectKeywords_joinedByString_font_truncate_underlineByColor(
                      tree, QStringLiteral(", "), QFont(), true, false)
                  .string(),
        QStringLiteral("Plain, Green"));

    // The result is true as soon as one of the IDs was removed: 3 is present and 9 is not. Asking
    // for 9 alone removes nothing and gives false.
    EXPECT_TRUE(item->removeKeywords({3, 9}));
    EXPECT_FALSE(item->removeKeywords({9}));
    EXPECT_FALSE(item->containsKeywordWithID(3));
}

// Custom metadata is stored as text under a field key. Checkboxes, dates and list choices are read
// from that text by typed accessors, which this test takes one after another on a single item.
TEST(BinderDocument, CustomMetadataValues)
{
    auto item = makeItem(QStringLiteral("Item"));
    const std::pair<const char*, bool> checkboxes[] = {{"TRUE", true}, {"1", true}, {"Yes", true}, {"on", true},
        {"no", false}, {"false", false}, {"0", false}, {"maybe", false}};
    for (auto [text, ticked] : checkboxes) {
        item->setString_forCustomMetaDataKey(QString::fromLatin1(text), QStringLiteral("Done"));
        // The default is always the opposite of the expected answer, so it cannot pass for a
        // stored value. "maybe" thus counts as false although the default given is true: the
        // default is for a missing key only.
        EXPECT_EQ(item->boolForCustomMetaDataKey_defaultState(QStringLiteral("Done"), !ticked), ticked) << text;
    }
    EXPECT_TRUE(item->boolForCustomMetaDataKey_defaultState(QStringLiteral("Unset"), true));
    item->setBool_forCustomMetaDataKey(true, QStringLiteral("Done"));
    // However the tick was spelled before, setting it through the flag writes the one form "Yes".
    EXPECT_EQ(item->stringForCustomMetaDataKey(QStringLiteral("Done")), QStringLiteral("Yes"));
    // A null text removes the key from the map, and reading it afterwards gives an empty text.
    item->setString_forCustomMetaDataKey(QString(), QStringLiteral("Done"));
    EXPECT_FALSE(item->customMetaData().contains(QStringLiteral("Done")));
    EXPECT_EQ(item->stringForCustomMetaDataKey(QStringLiteral("Done")), QStringLiteral(""));

    // Dates keep their milliseconds; absolute dates are stored without a zone.
    const QDateTime date = QDateTime::fromMSecsSinceEpoch(1700000000123);
    for (bool absolute : {false, true}) {
        item->setDate_forCustomMetaDataKey_isAbsolute(date, QStringLiteral("When"), absolute);
        // The flag for reading must match the one used for writing, because only one of the two
        // stored forms carries its offset from UTC.
        EXPECT_EQ(item->dateForCustomMetaDataKey_isAbsolute(QStringLiteral("When"), absolute), date) << absolute;
        // The pattern looks for a zone at the end of the text: a space, a sign and four digits, as
        // in " +0100".
        const bool zoned = item->stringForCustomMetaDataKey(QStringLiteral("When"))
                               .contains(QRegularExpression(QStringLiteral(" [+-]\\d{4}$")));
        EXPECT_EQ(zoned, !absolute);
    }
    // A null date clears what the loop left under this key, so reading gives null and not the
    // earlier date.
    item->setDate_forCustomMetaDataKey_isAbsolute(QDateTime(), QStringLiteral("When"), false);
    EXPECT_TRUE(item->dateForCustomMetaDataKey_isAbsolute(QStringLiteral("When"), false).isNull());

    // List values: -1 unless the definition still lists the stored item.
    const QVariantMap definition {
        {"ListOptions", QVariantList {QVariantMap {{"ItemID", 1}}, QVariantMap {{"ItemID", 2}}}}};
    // The stored choice is checked against the list on reading, not on writing. Item 2 is listed
    // and comes back, while 5 can be stored but reads as -1, as do -3 and a key never set.
    item->setTag_forCustomMetaDataKey(2, QStringLiteral("Pov"));
    EXPECT_EQ(item->tagForCustomMetaDataKey_metaDataInfo(QStringLiteral("Pov"), definition), 2);
    item->setTag_forCustomMetaDataKey(5, QStringLiteral("Pov"));
    EXPECT_EQ(item->tagForCustomMetaDataKey_metaDataInfo(QStringLiteral("Pov"), definition), -1);
    item->setTag_forCustomMetaDataKey(-3, QStringLiteral("Pov"));
    EXPECT_EQ(item->tagForCustomMetaDataKey_metaDataInfo(QStringLiteral("Pov"), definition), -1);
    EXPECT_EQ(item->tagForCustomMetaDataKey_metaDataInfo(QStringLiteral("Unset"), definition), -1);

    // Rich text: one "Title:<tab>value" part per field with a value, text-field colours on the title.
    FakeProjectDocument document;
    // The fields come out in the order of these definitions. One with no value on the item and one
    // without an identifier are skipped, so two of the four remain.
    document.customMetaData = {
        QVariantMap {{"Identifier", "place"}, {"Title", "Place"}, {"Type", 0}, {"Color", QColor(Qt::blue)}},
        QVariantMap {{"Identifier", "empty"}, {"Title", "Empty"}, {"Type", 0}},
        QVariantMap {{"Title", "No identifier"}, {"Type", 0}},
        QVariantMap {{"Identifier", "time"}, {"Title", "Time"}, {"Type", 0}},
    };
    // The whole map is replaced, which also drops the values stored by the steps above.
    item->setCustomMetaData({{"place", "Harbour"}, {"time", "Dawn"}});
    const auto text
        = item->attributedCustomMetaDataStringForMainDocument_joinedByString_attributes(document, QString(), {});
    EXPECT_EQ(text.string(), QStringLiteral("Place:\tHarbour\nTime:\tDawn"));
    EXPECT_EQ(
        text.attributesAtIndex(0).value(platform::ForegroundColorAttributeName).value<QColor>(), QColor(Qt::blue));
    // "Place:" fills positions 0 to 5 and the tab is at 6, so the value begins at 7. The field
    // colour must not reach that far.
    EXPECT_FALSE(text.attributesAtIndex(7).contains(platform::ForegroundColorAttributeName));
    const QString joined = item->customMetaDataJoinedByString(QStringLiteral("|"));
    // The plain join promises no order of the fields, so both are accepted.
    EXPECT_TRUE(joined == QStringLiteral("Harbour|Dawn") || joined == QStringLiteral("Dawn|Harbour"));
}

TEST(BinderDocument, FreeformCardsOfChildren)
{
    auto folder = makeItem(QStringLiteral("Folder"), PLMBinderDocument::FolderType);
    auto a = makeItem(QStringLiteral("A"));
    auto b = makeItem(QStringLiteral("B"));
    folder->setBinderChildren({a, b});
    EXPECT_FALSE(folder->hasCorkboardCoordinateForChildBinderDocument(*a));
    // A child without a place answers with the origin, which is also a valid place. Code that has
    // to tell the two apart must ask whether there is a coordinate, or use the stored form, which
    // is empty then.
    EXPECT_EQ(folder->corkboardCoordinateForChildBinderDocument(*a), QPointF());
    const QDateTime stamp = QDateTime::fromSecsSinceEpoch(42);
    folder->setCorkboardCoordinate_andTimeStamp_forChildBinderDocument(QPointF(10, -2.5), stamp, *a);
    // Card b gets a time stamp and no place. It then has an entry in the table, yet must still
    // count as having no coordinate.
    folder->setCorkboardTimeStamp_forChildBinderDocument(stamp, *b);
    EXPECT_EQ(folder->corkboardCoordinateForChildBinderDocument(*a), QPointF(10, -2.5));
    EXPECT_EQ(folder->corkboardTimeStampForChildBinderDocument(*b), stamp);
    EXPECT_FALSE(folder->hasCorkboardCoordinateForChildBinderDocument(*b));
    EXPECT_EQ(folder->storedCorkboardCoordinateForChildBinderDocument(*a), QPointF(10, -2.5));
    EXPECT_EQ(folder->storedCorkboardCoordinateForChildBinderDocument(*b), std::nullopt);
    // A place given later keeps the entry's time stamp; a place set answers what it reads back as.
    folder->setCorkboardCoordinate_forChildBinderDocument(QPointF(7, 8), *b);
    EXPECT_EQ(folder->corkboardTimeStampForChildBinderDocument(*b), stamp);
    EXPECT_EQ(folder->storedCorkboardCoordinateForChildBinderDocument(*b), QPointF(7, 8));
    // Thirds have no finite decimal form, so coarse rounding in the stored place would show up
    // here. The returned point lets a caller go on with the stored value without reading it again.
    const QPointF stored
        = folder->setCorkboardCoordinate_andTimeStamp_forChildBinderDocument(QPointF(1.0 / 3, -2.0 / 3), stamp, *b);
    EXPECT_EQ(stored, QPointF(1.0 / 3, -2.0 / 3));
    EXPECT_EQ(folder->storedCorkboardCoordinateForChildBinderDocument(*b), stored);
    EXPECT_EQ(folder->childCorkboardInfo().size(), 2);

    folder->removeChild(b);
    // Trimming drops the entries of items that are no longer children, here b, and leaves the card
    // of a in place.
    folder->trimChildCorkboardInfo();
    EXPECT_EQ(folder->childCorkboardInfo().keys(), QStringList {a->uniqueID()});
}

namespace {

// Sorts by one made-up key and counts how often it is asked, so the test can see whether a sorted
// list was computed again or taken from the cache.
class ReverseTitleDelegate : public PLMBinderDocumentSortDelegate {
public:
    bool shouldHandleSortKey_forBinderDocument(const QString& key, const PLMBinderDocument&) override
    {
        return key == QLatin1String("reverse");
    }
    std::optional<PLMBinderDocumentList> sortedChildrenOfBinderDocument_byKey(
        const PLMBinderDocument& item, const QString&) override
    {
        ++calls;
        // The list is copied before it is reversed, because a sort for display must not change the
        // order of the children in the folder.
        PLMBinderDocumentList list = item.binderChildren();
        std::reverse(list.begin(), list.end());
        return list;
    }
    int calls = 0;
};

} // namespace

// The sorted list is asked for one row at a time, as a table view would. Without a cache a folder
// of n children would be sorted n times to fill it.
TEST(BinderDocument, SortedChildrenAreCachedUntilTheChildrenChange)
{
    auto folder = makeItem(QStringLiteral("Folder"), PLMBinderDocument::FolderType);
    auto item10 = makeItem(QStringLiteral("Charlie"));
    auto item9 = makeItem(QStringLiteral("beta"));
    auto alpha = makeItem(QStringLiteral("Alpha"));
    // The labels give the order Charlie, Alpha, beta, which differs from both the binder order and
    // the order by title. A sort by the wrong key would therefore be noticed.
    item10->setLabel(1);
    item9->setLabel(3);
    alpha->setLabel(2);
    folder->setBinderChildren({item10, item9, alpha});

    // Collects the titles through one request for each index, so a list of three children makes
    // three calls with the same key.
    const auto sortedTitles = [&](const QString& key, bool descending, PLMBinderDocumentSortDelegate* delegate) {
        QStringList titles;
        for (qsizetype i = 0; i < folder->childCount(); ++i)
            titles.append(
                folder->childAtIndex_sortedByKey_descending_sortDelegate(i, key, descending, delegate)->title());
        return titles;
    };
    // With a null key the children come in their binder order.
    EXPECT_EQ(sortedTitles(QString(), false, nullptr), (QStringList {"Charlie", "beta", "Alpha"}));
    // Titles are compared without regard to case. By character code "Charlie" would come before
    // "beta", since capitals sort first.
    EXPECT_EQ(sortedTitles(QStringLiteral("title"), false, nullptr), (QStringList {"Alpha", "beta", "Charlie"}));
    EXPECT_EQ(sortedTitles(QStringLiteral("title"), true, nullptr), (QStringList {"Charlie", "beta", "Alpha"}));
    EXPECT_EQ(sortedTitles(QStringLiteral("label"), false, nullptr), (QStringList {"Charlie", "Alpha", "beta"}));

    ReverseTitleDelegate delegate;
    EXPECT_EQ(sortedTitles(QStringLiteral("reverse"), false, &delegate), (QStringList {"Alpha", "beta", "Charlie"}));
    EXPECT_EQ(delegate.calls, 1); // cached for the three requests
    folder->addChild(makeItem(QStringLiteral("Zed")));
    // The new child went to the end, so in reversed order it is first. A stale cache would still
    // answer Alpha at index 0.
    EXPECT_EQ(folder->childAtIndex_sortedByKey_descending_sortDelegate(0, QStringLiteral("reverse"), false, &delegate)
                  ->title(),
        QStringLiteral("Zed"));
    EXPECT_EQ(delegate.calls, 2);
}

// A negative result puts the first item before the second. Values are looked up in a map by the
// items' identifiers and not read from the items.
TEST(BinderDocument, ComparisonByLookedUpValues)
{
    auto a = makeItem(QStringLiteral("a"));
    auto b = makeItem(QStringLiteral("b"));
    auto none = makeItem(QStringLiteral("none"));
    const QVariantMap values {{a->uniqueID(), QStringLiteral("apple")}, {b->uniqueID(), QStringLiteral("Banana")}};
    // By character code the capital B would sort before a small a, so this holds only for a
    // comparison that ignores case.
    EXPECT_LT(PLMBinderDocument::compareByLookedUpValuesAscending(*a, *b, values), 0);
    // An item without a value comes before all that have one when ascending. In descending order
    // it comes after them, as the last of the descending checks shows.
    EXPECT_LT(PLMBinderDocument::compareByLookedUpValuesAscending(*none, *a, values), 0);
    EXPECT_EQ(PLMBinderDocument::compareByLookedUpValuesAscending(*none, *none, values), 0);
    EXPECT_GT(PLMBinderDocument::compareByLookedUpValuesDescending(*a, *b, values), 0);
    EXPECT_GT(PLMBinderDocument::compareByLookedUpValuesDescending(*none, *a, values), 0);
    // Numbers are compared as numbers: 10 comes after 9, whereas as text "10" would come first.
    const QVariantMap numbers {{a->uniqueID(), 10}, {b->uniqueID(), 9}};
    EXPECT_GT(PLMBinderDocument::compareByLookedUpValuesAscending(*a, *b, numbers), 0);
}
