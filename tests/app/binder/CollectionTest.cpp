/*
 * Pins down how a PLMCollection keeps its two kinds of content, member lists with card positions
 * and search settings, through creation, type changes, setters, archiving and copying. The thread
 * through the tests is the difference between a container that is absent and one that is present
 * but empty. Comparing the optional getters with an empty map or list checks both at once, since
 * an absent value equals neither.
 */
#include "app/binder/PLMBinderIdentifiers.h"
#include "app/binder/PLMCollection.h"
#include "app/ports/PLMCollectionSearchKeys.h"

#include <gtest/gtest.h>

namespace {

// Substitutes a marker for a missing list, so a comparison with an empty QStringList fails when
// the collection has no list at all.
QStringList members(const PLMCollection& collection)
{
    return collection.binderDocumentUUIDs().value_or(QStringList {QStringLiteral("<absent>")});
}

} // namespace

TEST(Collection, InitialisersGiveTheirKindsDefaults)
{
    const auto regular = PLMCollection::initRegularCollection();
    EXPECT_EQ(regular->title(), QStringLiteral("New Collection"));
    EXPECT_EQ(regular->collectionType(), PLMCollection::ArbitraryType);
    EXPECT_FALSE(regular->searchInformation().has_value());
    // A regular collection starts with a member list and a card table, both present and empty, and
    // without search settings. A saved search below starts the other way round.
    EXPECT_EQ(members(*regular), QStringList());
    EXPECT_EQ(regular->corkboardInfo(), QVariantMap());
    EXPECT_EQ(regular->groupViewType(), -1);
    EXPECT_EQ(regular->corkboardArrangement(), 0u);
    EXPECT_TRUE(PLMBinderIdentifiers::isValidItemIdentifier(regular->uniqueIdentifier()));
    // Equal to its own upper-case form, so the identifier contains no lower-case letters.
    EXPECT_EQ(regular->uniqueIdentifier(), regular->uniqueIdentifier().toUpper());

    const auto search = PLMCollection::initSavedSearchCollection();
    EXPECT_EQ(search->title(), QStringLiteral("New Saved Search"));
    EXPECT_EQ(search->collectionType(), PLMCollection::SavedSearchType);
    EXPECT_EQ(search->searchInformation(), QVariantMap());
    EXPECT_FALSE(search->binderDocumentUUIDs().has_value());
    EXPECT_FALSE(search->corkboardInfo().has_value());
    EXPECT_NE(search->uniqueIdentifier(), regular->uniqueIdentifier());

    // The tab colour is opaque and light (at least 70 % white in each channel).
    for (const auto& collection : {regular, search}) {
        const QColor color = collection->color();
        EXPECT_EQ(color.alphaF(), 1.0f);
        // The bound lies a little under 70 % because QColor stores its channels as integers, and a
        // channel exactly at the limit may read back slightly lower.
        EXPECT_GE(color.redF(), 0.69f);
        EXPECT_GE(color.greenF(), 0.69f);
        EXPECT_GE(color.blueF(), 0.69f);
    }
}

TEST(Collection, TypeChangesMoveBetweenMembersAndSearchSettings)
{
    // Arbitrary -> saved search: members and cards emptied, search settings created.
    auto collection = PLMCollection::initRegularCollection();
    // Edits the stored list in place, so the type change that follows has a member and a card to
    // empty.
    collection->mutableBinderDocumentUUIDs()->append(QStringLiteral("A"));
    collection->setCardEntryForMember(QStringLiteral("A"), QPointF(3, 4), std::nullopt);
    collection->setCollectionType(PLMCollection::SavedSearchType);
    EXPECT_TRUE(collection->isSearchType());
    // The list is emptied but not dropped; a dropped one would read "<absent>" here.
    EXPECT_EQ(members(*collection), QStringList());
    EXPECT_EQ(collection->corkboardInfo(), QVariantMap());
    EXPECT_EQ(collection->searchInformation(), QVariantMap());

    // Saved search -> arbitrary: search settings emptied, members given (empty) lists.
    auto search = PLMCollection::initSavedSearchCollection();
    search->mutableSearchInformation()->insert(PLMCollectionSearchString, QStringLiteral("moon"));
    search->setCollectionType(PLMCollection::ArbitraryType);
    EXPECT_FALSE(search->isSearchType());
    EXPECT_EQ(search->searchInformation(), QVariantMap());
    // The saved search had no member list before, so this shows that the change of type creates
    // one.
    EXPECT_EQ(members(*search), QStringList());
    EXPECT_EQ(search->corkboardInfo(), QVariantMap());

    // Setting the type it has changes nothing, not even the containers.
    search->mutableBinderDocumentUUIDs()->append(QStringLiteral("B"));
    search->mutableSearchInformation()->insert(PLMCollectionSearchString, QStringLiteral("kept"));
    search->setCollectionType(PLMCollection::ArbitraryType);
    EXPECT_EQ(members(*search), QStringList {QStringLiteral("B")});
    EXPECT_EQ(search->searchInformation()->value(PLMCollectionSearchString), QStringLiteral("kept"));

    // Types 1 and 3 are the search types.
    const std::pair<quint64, bool> kinds[] = {{0, false}, {1, true}, {2, false}, {3, true}};
    for (auto [type, isSearch] : kinds) {
        // Built without an initialiser, so the answer depends on the type number alone and not on
        // which containers exist.
        PLMCollection bare;
        bare.setCollectionType(type);
        EXPECT_EQ(bare.isSearchType(), isSearch) << type;
    }
}

TEST(Collection, NothingGivenToASetterEmptiesPresentContainersOnly)
{
    auto search = PLMCollection::initSavedSearchCollection();
    search->mutableSearchInformation()->insert(PLMCollectionSearchString, QStringLiteral("x"));
    // nullopt means "empty what is there", not "remove it". A caller can't use this setter to make
    // the settings absent again.
    search->setSearchInformation(std::nullopt);
    EXPECT_EQ(search->searchInformation(), QVariantMap()); // empty, not absent
    search->setBinderDocumentUUIDs(std::nullopt);
    EXPECT_FALSE(search->binderDocumentUUIDs().has_value()); // absent stays absent

    // A collection must not end up without an identifier, so a null string still leaves a valid
    // one. The check does not say whether that is the former identifier or a new one.
    search->setUniqueIdentifier(QString());
    EXPECT_TRUE(PLMBinderIdentifiers::isValidItemIdentifier(search->uniqueIdentifier()));
}

TEST(Collection, CardInformationIsKeyedByMemberUUID)
{
    auto collection = PLMCollection::initRegularCollection();
    const QString uuid = QStringLiteral("7B0E2A51-0C9B-4C62-9E3C-0F7D5E7A1B20");
    // An unplaced card reads as QPointF(), the same as one placed at (0, 0).
    // hasCardCoordinateForMember tells the two apart, so ask it before relying on the coordinate.
    EXPECT_EQ(collection->cardCoordinateForMember(uuid), QPointF());
    EXPECT_FALSE(collection->hasCardCoordinateForMember(uuid));
    EXPECT_TRUE(collection->cardTimeStampForMember(uuid).isNull());

    const QDateTime placed = QDateTime::fromSecsSinceEpoch(1700000000);
    // An entry with just a time stamp exists but does not count as having a position.
    collection->setCardEntryForMember(uuid, std::nullopt, placed);
    EXPECT_FALSE(collection->hasCardCoordinateForMember(uuid));
    // nullopt leaves that half of the entry untouched: the stamp written by the call before is
    // still there when it is read below.
    collection->setCardEntryForMember(uuid, QPointF(120.5, -8), std::nullopt);
    EXPECT_TRUE(collection->hasCardCoordinateForMember(uuid));
    EXPECT_EQ(collection->cardCoordinateForMember(uuid), QPointF(120.5, -8));
    EXPECT_EQ(collection->cardTimeStampForMember(uuid), placed);
    // Stored in the platform's point text.
    EXPECT_EQ(collection->corkboardInfo()->value(uuid).toMap().value(QStringLiteral("cardCoordinate")),
        QStringLiteral("{120.5, -8}"));

    collection->removeCardEntryForMember(uuid);
    // Removing the last entry leaves an empty table, not an absent one.
    EXPECT_EQ(collection->corkboardInfo(), QVariantMap());

    // A search collection has no card table until a position is written.
    auto search = PLMCollection::initSavedSearchCollection();
    // The write has to create the table first, as a saved search begins with none.
    search->setCardEntryForMember(uuid, QPointF(1, 2), std::nullopt);
    EXPECT_EQ(search->cardCoordinateForMember(uuid), QPointF(1, 2));
}

TEST(Collection, DecodingFollowsTheNilRuleForMissingOrMistypedValues)
{
    // One archive and the three numbers expected from it. The empty archive gives the fallbacks 2,
    // -1 and 0, and the other rows show which values are taken and which are treated as missing.
    struct Case {
        const char* name;
        QVariantMap archive;
        quint64 type;
        qint64 groupViewType;
        quint64 arrangement;
    };
    const Case cases[] = {
        {"empty archive", {}, 2, -1, 0},
        {"all given", {{"collectionType", 3}, {"groupViewType", 2}, {"corkboardArrangement", 1}}, 3, 2, 1},
        {"type given as text", {{"collectionType", QStringLiteral("3")}}, 2, -1, 0},
        {"negative type", {{"collectionType", -1}}, 2, -1, 0},
        {"view type as real", {{"groupViewType", 2.0}}, 2, -1, 0},
        {"binder type", {{"collectionType", 0}}, 0, -1, 0},
    };
    // A number counts only in the expected form. The text "3" and the type -1 both fall back to
    // type 2, and the real 2.0 falls back to view type -1, although each could be converted. Type
    // 0 is a proper value and is kept, so zero must not be read as missing.
    for (const Case& c : cases) {
        const auto collection = PLMCollection::initWithCoder(c.archive);
        EXPECT_EQ(collection->collectionType(), c.type) << c.name;
        EXPECT_EQ(collection->groupViewType(), c.groupViewType) << c.name;
        EXPECT_EQ(collection->corkboardArrangement(), c.arrangement) << c.name;
        // None of the archives holds an identifier, so decoding has to supply one.
        EXPECT_TRUE(PLMBinderIdentifiers::isValidItemIdentifier(collection->uniqueIdentifier())) << c.name;
    }

    // Members that are not all strings are refused as a whole; card entries that are not tables are dropped.
    const auto mixed = PLMCollection::initWithCoder(
        {{"collectionType", 2}, {"binderDocumentUUIDs", QVariantList {QStringLiteral("A"), 7}},
            {"corkboardInfo", QVariantMap {{"A", QVariantMap {{"cardCoordinate", "{1, 2}"}}}, {"B", 5}}}});
    // The 7 makes the whole list unusable, so "A" is lost with it: a partly read list would look
    // complete.
    EXPECT_EQ(members(*mixed), QStringList());
    // Cards are judged one by one instead: "B" with its 5 goes, "A" stays.
    EXPECT_EQ(mixed->corkboardInfo()->keys(), QStringList {QStringLiteral("A")});
}

TEST(Collection, ArchiveAndCopyKeepEverythingButShareNothing)
{
    auto source = PLMCollection::initRegularCollection();
    source->setTitle(QStringLiteral("Villains"));
    source->setColor(QColor::fromRgbF(0.25f, 0.5f, 0.75f));
    // View type and arrangement are set away from their fallbacks -1 and 0, so a field lost on the
    // way would show up in the comparison.
    source->setGroupViewType(2);
    source->setCorkboardArrangement(1);
    source->setBinderDocumentUUIDs(QStringList {QStringLiteral("A"), QStringLiteral("B")});
    source->setCardEntryForMember(QStringLiteral("A"), QPointF(10, 20), QDateTime::fromSecsSinceEpoch(5));
    source->setLegacyBinderIDs({4, 5});

    const auto decoded = PLMCollection::initWithCoder(source->encodeWithCoder());
    const auto copy = source->copy();
    // The decoded collection and the direct copy must pass the same checks, so a property added to
    // one path but not the other fails here if it is compared.
    for (const auto& other : {decoded, copy}) {
        EXPECT_EQ(other->title(), source->title());
        EXPECT_EQ(other->color(), source->color());
        EXPECT_EQ(other->collectionType(), source->collectionType());
        EXPECT_EQ(other->groupViewType(), 2);
        EXPECT_EQ(other->corkboardArrangement(), 1u);
        EXPECT_EQ(other->binderDocumentUUIDs(), source->binderDocumentUUIDs());
        EXPECT_EQ(other->corkboardInfo(), source->corkboardInfo());
        // The identifier is carried over, not renewed, so it can't tell a copy from its source.
        EXPECT_EQ(other->uniqueIdentifier(), source->uniqueIdentifier());
        // The exception to the rule: the source has 4 and 5 here, but neither path passes them on.
        EXPECT_TRUE(other->legacyBinderIDs().isEmpty());
    }

    // Changes the copy's list and card table in place and then reads the source, which would show
    // "C" or (99, 99) if the two shared a container.
    copy->mutableBinderDocumentUUIDs()->append(QStringLiteral("C"));
    copy->setCardEntryForMember(QStringLiteral("A"), QPointF(99, 99), std::nullopt);
    EXPECT_EQ(members(*source), (QStringList {QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(source->cardCoordinateForMember(QStringLiteral("A")), QPointF(10, 20));

    // A search collection keeps its settings and stays without members.
    auto search = PLMCollection::initSavedSearchCollection();
    search->mutableSearchInformation()->insert(PLMCollectionSearchString, QStringLiteral("moon"));
    const auto searchCopy = search->copy();
    EXPECT_EQ(searchCopy->searchInformation(), search->searchInformation());
    // Copying must keep an absent list absent; an empty one would turn the difference the getters
    // report into a change.
    EXPECT_FALSE(searchCopy->binderDocumentUUIDs().has_value());
}
