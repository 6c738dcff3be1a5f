/*
 * Exercises the tree node through its public interface: linking children and parents, comparing,
 * sorting, querying, archiving, copying and pasteboard traffic. Trees are mostly built from node()
 * or SampleTree, and orders are checked as title lists from titles(), so a failed expectation
 * prints readable words. ColouredNode overrides the key and archive hooks to show that an added
 * field and the node's own class survive copying and a pasteboard round trip. Refused operations
 * are told apart by exception name through expectRaises.
 */
#include "framework/foundation/JXBaseNode.h"
#include "framework/foundation/JXStringAdditions.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/PropertyList.h"

#include "support/QtPrinters.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

// A node class of its own, as the binder item and the keyword are: one more key, a value that is not a
// property list, and a pasteboard type.
class ColouredNode : public JXBaseNode {
public:
    // Red by default, so a copy or a read that lost this field would differ from the blue and the
    // translucent colour that the tests store.
    QColor color = Qt::red;

    static std::shared_ptr<ColouredNode> create() { return std::make_shared<ColouredNode>(); }
    // Appends to the base list instead of replacing it, so title, uniqueID, properties, leaf and
    // children stay among the keys.
    QStringList mutableKeys() const override { return JXBaseNode::mutableKeys() << QStringLiteral("color"); }
    QVariant valueForKey(const QString& key) const override
    {
        return key == QStringLiteral("color") ? QVariant(color) : JXBaseNode::valueForKey(key);
    }
    // Handles only its own key and passes the rest down, where an unknown key ends in
    // NSUnknownKeyException.
    void setValueForKey(const QVariant& value, const QString& key) override
    {
        if (key == QStringLiteral("color"))
            color = value.value<QColor>();
        else
            JXBaseNode::setValueForKey(value, key);
    }
    QString archivingPasteboardType() const override { return QStringLiteral("com.quorvane.plumener.pasteboard.test"); }

protected:
    // Supplies a blank node of this class. DeepCopies expects the copy and its child to be
    // ColouredNode again, not plain nodes.
    JXBaseNodePointer makeNode() const override { return std::make_shared<ColouredNode>(); }
    QVariant archivedValueForKey(const QString& key) const override
    {
        // A QColor is not a property list type, so it is archived as text. HexArgb keeps the
        // alpha: QColor(10, 20, 30, 40) becomes "#280a141e". A form without alpha would fail the
        // colour comparison in the Pasteboard test.
        return key == QStringLiteral("color") ? QVariant(color.name(QColor::HexArgb))
                                              : JXBaseNode::archivedValueForKey(key);
    }
    void setArchivedValueForKey(const QVariant& value, const QString& key) override
    {
        // The inverse of archivedValueForKey: QColor parses the "#AARRGGBB" text, alpha first. The
        // two overrides must agree on this form.
        if (key == QStringLiteral("color"))
            color = QColor(value.toString());
        else
            JXBaseNode::setArchivedValueForKey(value, key);
    }
};

JXBaseNodePointer node(const QString& title, bool leaf = false)
{
    JXBaseNodePointer made = leaf ? JXBaseNode::createLeaf() : JXBaseNode::create();
    made->setTitle(title);
    return made;
}

// Keeps the order of the list and does not descend into children.
QStringList titles(const JXBaseNodeList& nodes)
{
    QStringList result;
    for (const JXBaseNodePointer& each : nodes)
        result.append(each->title());
    return result;
}

// Draft [Chapter 1 [Scene A, Scene B], Chapter 2 [], Notes]
struct SampleTree {
    // The struct holds a shared pointer to each node, so a node taken out of the tree stays alive
    // and its parent() can still be checked. These initialisers run before the constructor body,
    // which then only links the nodes.
    JXBaseNodePointer draft = node(QStringLiteral("Draft"));
    JXBaseNodePointer chapter1 = node(QStringLiteral("Chapter 1"));
    JXBaseNodePointer sceneA = node(QStringLiteral("Scene A"), true);
    JXBaseNodePointer sceneB = node(QStringLiteral("Scene B"), true);
    JXBaseNodePointer chapter2 = node(QStringLiteral("Chapter 2"));
    JXBaseNodePointer notes = node(QStringLiteral("Notes"), true);
    SampleTree()
    {
        draft->setChildren({chapter1, chapter2, notes});
        chapter1->setChildren({sceneA, sceneB});
    }
};

// Passes only if the operation throws a platform::Exception of the given name. An exception of
// another type is not caught here and goes on to the test framework.
void expectRaises(const std::function<void()>& operation, const QString& name)
{
    try {
        operation();
        // Reached only when the operation returned normally. The failure is not fatal, so the
        // calling test goes on with its later checks.
        ADD_FAILURE() << "expected " << name.toStdString();
    } catch (const platform::Exception& exception) {
        EXPECT_EQ(exception.name(), name);
    }
}

} // namespace

TEST(JXBaseNode, NewNodes)
{
    const JXBaseNodePointer group = JXBaseNode::create();
    const JXBaseNodePointer leaf = JXBaseNode::createLeaf();
    EXPECT_EQ(group->title(), QStringLiteral("Untitled"));
    EXPECT_TRUE(JXStringAdditions::isUUID(group->uniqueID()));
    // The identifier must be in upper case as well as well formed.
    EXPECT_EQ(group->uniqueID(), group->uniqueID().toUpper());
    EXPECT_NE(group->uniqueID(), leaf->uniqueID());
    EXPECT_EQ(group->childCount(), 0);
    EXPECT_TRUE(group->properties().isEmpty());
    EXPECT_FALSE(group->isLeaf());
    EXPECT_TRUE(leaf->isLeaf());
    EXPECT_EQ(group->parent(), nullptr);
    EXPECT_EQ(leaf->title(), group->title());

    // A null title is stored as an empty one. QString's == treats null and empty as equal, so
    // isNull() has to be asked separately.
    group->setTitle(QString());
    EXPECT_FALSE(group->title().isNull());
    EXPECT_TRUE(group->title().isEmpty());
    // Only the start is compared because the address after "0x" changes from run to run. The
    // leading space is part of the expected text.
    EXPECT_TRUE(group->description().startsWith(QStringLiteral(" <JXBaseNode: 0x")));
}

TEST(JXBaseNode, AddingAndInsertingChildren)
{
    const JXBaseNodePointer parent = node(QStringLiteral("P"));
    const JXBaseNodePointer a = node(QStringLiteral("a")), b = node(QStringLiteral("b")), c = node(QStringLiteral("c")),
                            d = node(QStringLiteral("d"));
    parent->addChild(a);
    // Index -1 means append: [a] becomes [a, b]. Inserting c at 0 then gives [c, a, b], which puts
    // a at index 1.
    parent->insertChild_atIndex(b, -1);
    parent->insertChild_atIndex(c, 0);
    EXPECT_EQ(
        titles(parent->children()), (QStringList {QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(b->parent(), parent);
    EXPECT_EQ(parent->indexOfChild(a), 1);
    EXPECT_EQ(parent->indexOfChild(d), JXBaseNode::NotFound);

    // With three children, 4 lies beyond the end for an insertion and 3 already does for a read.
    // The special meaning of -1 does not extend to other negative numbers: -2 raises.
    expectRaises([&] { parent->insertChild_atIndex(d, 4); }, QStringLiteral("NSRangeException"));
    expectRaises([&] { parent->childAtIndex(3); }, QStringLiteral("NSRangeException"));
    expectRaises([&] { parent->removeChildAtIndex(-2); }, QStringLiteral("NSRangeException"));
    // A refused insertion must leave no trace, so the range has to be checked before the list or
    // the parent link of d is touched.
    EXPECT_EQ(parent->childCount(), 3);
    EXPECT_EQ(d->parent(), nullptr);

    // Nodes already among the children are skipped; the others get their parent and keep their order.
    const JXBaseNodePointer e = node(QStringLiteral("e"));
    // The index counts in the list as it stands: [c, a, b] becomes [c, d, e, a, b]. The skipped a
    // is not moved to the insertion point.
    parent->insertChildren_atIndex({a, d, e}, 1);
    EXPECT_EQ(titles(parent->children()),
        (QStringList {
            QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(e->parent(), parent);
    const JXBaseNodePointer f = node(QStringLiteral("f"));
    // Repeats inside the argument are filtered too: b is already a child and f counts once, so
    // five children become six.
    parent->addChildren({b, f, f});
    EXPECT_EQ(parent->childCount(), 6);
    EXPECT_EQ(f->parent(), parent);

    // addChild does not test for repeats; removeChild removes every occurrence.
    parent->addChild(a);
    // a is now held twice, which makes seven. Removing it takes out both entries, leaves five and
    // clears its parent.
    EXPECT_EQ(parent->childCount(), 7);
    parent->removeChild(a);
    EXPECT_EQ(parent->childCount(), 5);
    EXPECT_EQ(a->parent(), nullptr);
    parent->removeChildAtIndex(0);
    EXPECT_EQ(c->parent(), nullptr);
    EXPECT_EQ(titles(parent->children()),
        (QStringList {QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("b"), QStringLiteral("f")}));
}

TEST(JXBaseNode, SettingChildrenAndParentLinks)
{
    SampleTree tree;
    // If children() hands out a reference, held is the very list being replaced. Setting it back
    // must neither lose the three children nor clear their parents, as would happen if old
    // children were unlinked after the new ones were linked.
    const JXBaseNodeList& held = tree.draft->children();
    tree.draft->setChildren(held);
    EXPECT_EQ(tree.draft->childCount(), 3);
    EXPECT_EQ(tree.chapter1->parent(), tree.draft);

    const JXBaseNodePointer moved = node(QStringLiteral("moved"));
    // notes is in both the old and the new list and must keep its parent, while chapter1 is only
    // in the old one and loses it.
    tree.draft->setChildren({moved, tree.notes});
    EXPECT_EQ(tree.chapter1->parent(), nullptr);
    EXPECT_EQ(tree.notes->parent(), tree.draft);
    EXPECT_EQ(moved->parent(), tree.draft);

    // A node moved elsewhere keeps its new parent when the old one lets go of it.
    const JXBaseNodePointer other = node(QStringLiteral("other"));
    // From here the parent of notes is other. The removal from draft may clear the link only if it
    // still points to draft, or notes would end up without a parent.
    other->addChild(tree.notes);
    tree.draft->removeChild(tree.notes);
    EXPECT_EQ(tree.notes->parent(), other);

    // A destroyed parent leaves no dangling link.
    JXBaseNodePointer temporary = node(QStringLiteral("temporary"));
    const JXBaseNodePointer survivor = node(QStringLiteral("survivor"));
    temporary->addChild(survivor);
    // Drops the last owner of the parent, since a child's link does not keep its parent alive. The
    // child lives on through its own local pointer and must report no parent.
    temporary.reset();
    EXPECT_EQ(survivor->parent(), nullptr);

    SampleTree second;
    // sceneB is a grandchild of draft, so the call has to search below the direct children and
    // remove it from chapter1. notes, further down, is the direct case.
    second.draft->removeObjectFromChildren(second.sceneB);
    EXPECT_EQ(titles(second.chapter1->children()), QStringList {QStringLiteral("Scene A")});
    EXPECT_EQ(second.sceneB->parent(), nullptr);
    second.draft->removeObjectFromChildren(second.notes);
    EXPECT_EQ(second.draft->childCount(), 2);
    // rootParent climbs to the top: Scene A, Chapter 1, Draft.
    EXPECT_EQ(second.sceneA->rootParent(), second.draft);
}

TEST(JXBaseNode, Comparisons)
{
    // One pair of titles with the expected result of each comparison. The results are compared
    // exactly, so the methods must return -1, 0 or 1 and not just a value of the right sign.
    struct Case {
        QString a, b;
        int compare, caseInsensitive, localizedStandard;
    };
    // "Chapter 9" comes before "Chapter 10" in all three columns, so runs of digits weigh as
    // numbers even in compare. "apple" follows "Banana" only in compare, where capitals precede
    // small letters; for the same reason "ABC" and "abc" tie only in the other two.
    const Case cases[] = {
        {QStringLiteral("Chapter 9"), QStringLiteral("Chapter 10"), -1, -1, -1},
        {QStringLiteral("apple"), QStringLiteral("Banana"), 1, -1, -1},
        {QStringLiteral("Same"), QStringLiteral("Same"), 0, 0, 0},
        {QStringLiteral("ABC"), QStringLiteral("abc"), -1, 0, 0},
        {QStringLiteral("élan"), QStringLiteral("fable"), 1, 1, -1}, // locale-aware: é sorts with e
    };
    for (const Case& c : cases) {
        const JXBaseNodePointer a = node(c.a), b = node(c.b);
        SCOPED_TRACE(QString(c.a + QStringLiteral(" / ") + c.b).toStdString());
        EXPECT_EQ(a->compare(*b), c.compare);
        EXPECT_EQ(a->caseInsensitiveCompare(*b), c.caseInsensitive);
        // The reverse methods negate the result, so a tie stays a tie.
        EXPECT_EQ(a->reverseCaseInsensitiveCompare(*b), -c.caseInsensitive);
        EXPECT_EQ(a->localizedStandardCompare(*b), c.localizedStandard);
        EXPECT_EQ(a->reverseLocalizedStandardCompare(*b), -c.localizedStandard);
    }
}

TEST(JXBaseNode, Sorting)
{
    const JXBaseNodePointer root = node(QStringLiteral("root"));
    const JXBaseNodePointer inner = node(QStringLiteral("b 10"));
    root->setChildren({inner, node(QStringLiteral("b 9"), true), node(QStringLiteral("A"), true)});
    inner->setChildren({node(QStringLiteral("z")), node(QStringLiteral("y"))});

    // Sorts one level only: the children of inner are checked below to be still in the order z, y.
    // "b 9" precedes "b 10" because the selector weighs digits as numbers.
    root->sortChildrenUsingSelector(&JXBaseNode::caseInsensitiveCompare);
    EXPECT_EQ(
        titles(root->children()), (QStringList {QStringLiteral("A"), QStringLiteral("b 9"), QStringLiteral("b 10")}));
    EXPECT_EQ(titles(inner->children()), (QStringList {QStringLiteral("z"), QStringLiteral("y")}));
    root->sortDescendantsUsingSelector(&JXBaseNode::reverseLocalizedStandardCompare);
    EXPECT_EQ(
        titles(root->children()), (QStringList {QStringLiteral("b 10"), QStringLiteral("b 9"), QStringLiteral("A")}));
    // The sort before this one was descending and left inner as z, y, so only this ascending pass
    // shows that deeper levels are really reordered.
    root->sortDescendantsUsingSelector(&JXBaseNode::compare);
    EXPECT_EQ(titles(inner->children()), (QStringList {QStringLiteral("y"), QStringLiteral("z")}));

    // Groups first, then titles descending.
    root->sortChildrenUsingDescriptors({{QStringLiteral("leaf"), true, {}}, {QStringLiteral("title"), false, {}}});
    // Ascending order on leaf puts false before true, so the group "b 10" leads. The two leaves
    // tie on that key and fall to the second one, where descending titles give "b 9", then "A".
    EXPECT_EQ(
        titles(root->children()), (QStringList {QStringLiteral("b 10"), QStringLiteral("b 9"), QStringLiteral("A")}));
    // Without a comparator of its own, the title descriptor compares plain text: "b 10" precedes
    // "b 9" because '1' is less than '9', unlike with the selectors above.
    root->sortDescendantsUsingDescriptors({{QStringLiteral("title"), true, {}}});
    EXPECT_EQ(
        titles(root->children()), (QStringList {QStringLiteral("A"), QStringLiteral("b 10"), QStringLiteral("b 9")}));
    EXPECT_EQ(titles(inner->children()), (QStringList {QStringLiteral("y"), QStringLiteral("z")}));
}

TEST(JXBaseNode, TreeQueries)
{
    SampleTree tree;
    // Each node is followed at once by its own descendants, and the starting node is not included.
    EXPECT_EQ(titles(tree.draft->descendants()),
        (QStringList {QStringLiteral("Chapter 1"), QStringLiteral("Scene A"), QStringLiteral("Scene B"),
            QStringLiteral("Chapter 2"), QStringLiteral("Notes")}));
    // Leaves are collected from all depths. Chapter 2 has no children but is still a group, so it
    // is absent here and present among the group children, which come from the first level only.
    EXPECT_EQ(titles(tree.draft->allChildLeafs()),
        (QStringList {QStringLiteral("Scene A"), QStringLiteral("Scene B"), QStringLiteral("Notes")}));
    EXPECT_EQ(
        titles(tree.draft->groupChildren()), (QStringList {QStringLiteral("Chapter 1"), QStringLiteral("Chapter 2")}));

    EXPECT_TRUE(tree.sceneA->isDescendantOfNode(tree.draft));
    // The relation is strict: a node is not its own descendant. The OrOneOf variant below adds
    // that one case.
    EXPECT_FALSE(tree.draft->isDescendantOfNode(tree.draft));
    EXPECT_FALSE(tree.sceneA->isDescendantOfNode(tree.chapter2));
    EXPECT_TRUE(tree.sceneA->isDescendantOfNodes({tree.chapter2, tree.chapter1}));
    EXPECT_FALSE(tree.chapter1->isDescendantOfNodes({tree.chapter1}));
    EXPECT_TRUE(tree.chapter1->isDescendantOfOrOneOfNodes({tree.chapter1}));
    EXPECT_FALSE(tree.chapter2->isDescendantOfOrOneOfNodes({tree.chapter1}));

    EXPECT_EQ(tree.chapter1->levelRelativeToAncestor(tree.draft), 1u);
    EXPECT_EQ(tree.sceneA->levelRelativeToAncestor(tree.draft), 2u);
    // When the given node is not an ancestor, the result is the number of ancestors plus one:
    // draft has none, which gives 1, the same as for a real child of draft. The level alone
    // therefore proves no ancestry.
    EXPECT_EQ(tree.draft->levelRelativeToAncestor(tree.chapter1), 1u);
    EXPECT_EQ(tree.sceneA->levelRelativeToAncestor(tree.chapter2), 3u); // not on the chain: ancestors + 1

    const JXBaseNodePointer research = node(QStringLiteral("Research"));
    // The first number is the position in the given array, the others are child positions on the
    // way down: Draft at 1, Chapter 1 at 0, Scene B at 1.
    EXPECT_EQ(tree.sceneB->indexPathInArray({research, tree.draft}), (QList<qsizetype> {1, 0, 1}));
    EXPECT_EQ(tree.draft->indexPathInArray({tree.draft}), (QList<qsizetype> {0}));
    // No path at all, rather than an empty one, when no node in the array leads to the item.
    EXPECT_FALSE(tree.sceneB->indexPathInArray({research}).has_value());

    // Scene A is both given and reached through Chapter 1, yet it appears once.
    EXPECT_EQ(titles(JXBaseNode::nodesWithAllDescendantsFromNodes({tree.chapter1, tree.sceneA, tree.notes})),
        (QStringList {QStringLiteral("Chapter 1"), QStringLiteral("Scene A"), QStringLiteral("Scene B"),
            QStringLiteral("Notes")}));

    const JXBaseNodePointer twin = node(QStringLiteral("twin of Scene A"));
    // The twin stands outside the tree and shares only the identifier of Scene A.
    twin->setUniqueID(tree.sceneA->uniqueID());
    // Items that lie below another given item are dropped, even when they come before it, as Scene
    // B does here. The twin goes as well, so the match is made by identifier and not by object.
    EXPECT_EQ(titles(JXBaseNode::uniqueItemsByUniqueIDFromItems({tree.sceneB, tree.chapter1, twin, tree.notes})),
        (QStringList {QStringLiteral("Chapter 1"), QStringLiteral("Notes")}));

    EXPECT_EQ(JXBaseNode::itemContainingChildWithUniqueID_fromItems(
                  tree.sceneB->uniqueID(), {tree.notes, tree.chapter1, tree.draft}),
        tree.chapter1);
    // An item does not contain itself, so its own identifier finds nothing.
    EXPECT_EQ(JXBaseNode::itemContainingChildWithUniqueID_fromItems(tree.draft->uniqueID(), {tree.draft}), nullptr);
}

TEST(JXBaseNode, KeysAndMissingValues)
{
    const JXBaseNodePointer item = JXBaseNode::createLeaf();
    EXPECT_EQ(item->mutableKeys(),
        (QStringList {QStringLiteral("title"), QStringLiteral("uniqueID"), QStringLiteral("properties"),
            QStringLiteral("leaf"), QStringLiteral("children")}));
    // An invalid QVariant stands for a missing value: leaf falls back to false and title to empty
    // text. Calling setNilValueForKey directly for title raises instead.
    item->setValueForKey(QVariant(), QStringLiteral("leaf"));
    EXPECT_FALSE(item->isLeaf());
    item->setValueForKey(QVariant(), QStringLiteral("title"));
    EXPECT_EQ(item->title(), QString());
    expectRaises(
        [&] { item->setNilValueForKey(QStringLiteral("title")); }, QStringLiteral("NSInvalidArgumentException"));
    expectRaises([&] { item->valueForKey(QStringLiteral("nonsense")); }, QStringLiteral("NSUnknownKeyException"));
    expectRaises([&] { item->setValueForKey(1, QStringLiteral("nonsense")); }, QStringLiteral("NSUnknownKeyException"));
}

TEST(JXBaseNode, ArchivesRoundTripAndTolerateDamage)
{
    SampleTree tree;
    // properties() gives access to the node's own map, so this insertion changes the node.
    tree.sceneA->properties().insert(QStringLiteral("wordCount"), 1200);
    const QVariantMap archive = tree.draft->encodeWithCoder();
    // Everything in the archive must be a property list type, or it could not be written out. The
    // check is fatal because the rest of the test reads this archive.
    ASSERT_TRUE(platform::canonicalPropertyList(archive).has_value());

    const JXBaseNodePointer decoded = JXBaseNode::initWithCoder(archive);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->encodeWithCoder(), archive);
    EXPECT_EQ(decoded->uniqueID(), tree.draft->uniqueID());
    // Parent links are restored while decoding.
    EXPECT_EQ(decoded->childAtIndex(0)->parent(), decoded);
    EXPECT_EQ(decoded->childAtIndex(0)->childAtIndex(0)->properties().value(QStringLiteral("wordCount")).toInt(), 1200);

    // freshIdentifier marks archives without a usable uniqueID, for which the node must make its
    // own.
    struct Case {
        const char* label;
        QVariantMap archive;
        QString title;
        bool leaf;
        bool freshIdentifier;
        qsizetype children;
    };
    const QString id = QStringLiteral("8F4A3C2B-1D2E-4F60-9A7B-0C1D2E3F4A5B");
    // Values of the wrong type count as missing and are not converted: the title 5 does not become
    // "5", and the string "YES" does not make a leaf, though the number 1 does. Of the children
    // {}, 3 and "z", only the map becomes a node, hence one child.
    const Case cases[] = {
        {"empty", {}, QString(), false, true, 0},
        {"no identifier or leaf", {{QStringLiteral("title"), QStringLiteral("T")}}, QStringLiteral("T"), false, true,
            0},
        {"wrong types",
            {{QStringLiteral("title"), 5}, {QStringLiteral("uniqueID"), 7},
                {QStringLiteral("leaf"), QStringLiteral("YES")}, {QStringLiteral("properties"), QStringLiteral("x")},
                {QStringLiteral("children"), QStringLiteral("y")}},
            QString(), false, true, 0},
        {"leaf as number, odd children",
            {{QStringLiteral("uniqueID"), id}, {QStringLiteral("leaf"), 1},
                {QStringLiteral("children"), QVariantList {QVariantMap {}, 3, QStringLiteral("z")}}},
            QString(), true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const JXBaseNodePointer read = JXBaseNode::initWithCoder(c.archive);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->title(), c.title);
        EXPECT_EQ(read->isLeaf(), c.leaf);
        EXPECT_TRUE(read->properties().isEmpty());
        EXPECT_EQ(read->childCount(), c.children);
        if (c.freshIdentifier)
            EXPECT_TRUE(JXStringAdditions::isUUID(read->uniqueID()));
        else
            EXPECT_EQ(read->uniqueID(), id);
    }

    // Nesting beyond the limit is refused as a whole.
    QVariantMap deep;
    // Wraps an empty map MaximumArchiveDepth + 2 times, which gives a chain of MaximumArchiveDepth
    // + 3 nested maps. The answer is a null pointer, not a tree cut off at the limit.
    for (int level = 0; level < JXBaseNode::MaximumArchiveDepth + 2; ++level)
        deep = QVariantMap {{QStringLiteral("children"), QVariantList {deep}}};
    EXPECT_EQ(JXBaseNode::initWithCoder(deep), nullptr);
}

TEST(JXBaseNode, DeepCopies)
{
    SampleTree tree;
    tree.chapter1->properties().insert(QStringLiteral("label"), QStringLiteral("red"));
    // A copy is a separate object without a parent, but it and its children keep the identifiers
    // of the originals. An identifier therefore does not tell a copy from its source.
    const JXBaseNodePointer copied = tree.chapter1->copy();
    EXPECT_EQ(copied->parent(), nullptr);
    EXPECT_EQ(copied->uniqueID(), tree.chapter1->uniqueID());
    EXPECT_EQ(copied->title(), tree.chapter1->title());
    ASSERT_EQ(copied->childCount(), 2);
    EXPECT_NE(copied->childAtIndex(0), tree.sceneA);
    EXPECT_EQ(copied->childAtIndex(0)->uniqueID(), tree.sceneA->uniqueID());
    EXPECT_TRUE(copied->childAtIndex(0)->isLeaf());
    EXPECT_EQ(copied->childAtIndex(0)->parent(), copied);
    // The properties must not be shared: a change in the copy leaves the original label at "red".
    copied->properties().insert(QStringLiteral("label"), QStringLiteral("blue"));
    EXPECT_EQ(tree.chapter1->properties().value(QStringLiteral("label")), QStringLiteral("red"));

    const auto coloured = ColouredNode::create();
    coloured->color = Qt::blue;
    coloured->addChild(ColouredNode::create());
    // copy() is declared for the base class, so the cast gives null if a plain node was made. The
    // child is tested the same way below.
    const auto colouredCopy = std::dynamic_pointer_cast<ColouredNode>(coloured->copy());
    ASSERT_TRUE(colouredCopy);
    EXPECT_EQ(colouredCopy->color, QColor(Qt::blue));
    EXPECT_TRUE(std::dynamic_pointer_cast<ColouredNode>(colouredCopy->childAtIndex(0)));
}

TEST(JXBaseNode, Pasteboard)
{
    const JXBaseNodePointer plain = node(QStringLiteral("Plain"));
    // Without an archiving type of its own, a node offers only its title as text and reads nothing
    // back, not even that text.
    EXPECT_EQ(plain->writableTypesForPasteboard(), QStringList {JXBaseNode::PasteboardTypeString});
    EXPECT_TRUE(plain->readableTypesForPasteboard().isEmpty());
    EXPECT_EQ(
        plain->pasteboardPropertyListForType(JXBaseNode::PasteboardTypeString), QVariant(QStringLiteral("Plain")));
    EXPECT_FALSE(plain->pasteboardPropertyListForType(QStringLiteral("other")).isValid());
    EXPECT_EQ(JXBaseNode::initWithPasteboardPropertyList_ofType(
                  QVariant(QStringLiteral("Plain")), JXBaseNode::PasteboardTypeString),
        nullptr);

    const auto parent = ColouredNode::create();
    const auto item = ColouredNode::create();
    item->setTitle(QStringLiteral("Card"));
    item->color = QColor(10, 20, 30, 40);
    item->addChild(ColouredNode::create());
    parent->addChild(item);
    const QString type = item->archivingPasteboardType();
    // The node's own type comes before plain text; a pasteboard takes this order as the order of
    // preference.
    EXPECT_EQ(item->writableTypesForPasteboard(), (QStringList {type, JXBaseNode::PasteboardTypeString}));
    EXPECT_EQ(item->readableTypesForPasteboard(), QStringList {type});

    const QVariant data = item->pasteboardPropertyListForType(type);
    ASSERT_EQ(data.metaType().id(), QMetaType::QByteArray);
    EXPECT_EQ(data, item->pasteboardPropertyListForType(type)); // the same node gives the same bytes
    // The template argument names the class to build, so colour and children can be restored. The
    // parent is not part of the data: item has one, the node read back has none.
    const auto read = JXBaseNode::initWithPasteboardPropertyList_ofType<ColouredNode>(data, type);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->title(), QStringLiteral("Card"));
    EXPECT_EQ(read->uniqueID(), item->uniqueID());
    EXPECT_EQ(read->color, item->color);
    EXPECT_EQ(read->parent(), nullptr);
    EXPECT_EQ(read->childAtIndex(0)->uniqueID(), item->childAtIndex(0)->uniqueID());

    // The type decides before the data does: intact archive bytes offered as plain text are
    // refused.
    EXPECT_EQ(JXBaseNode::initWithPasteboardPropertyList_ofType<ColouredNode>(data, JXBaseNode::PasteboardTypeString),
        nullptr);
    // The bytes begin like a binary property list but hold no readable one, and the result is
    // null, not an exception.
    EXPECT_EQ(
        JXBaseNode::initWithPasteboardPropertyList_ofType<ColouredNode>(QByteArray("bplist00garbage"), type), nullptr);
    // A valid property list is not enough: its top level has to be a dictionary, and an array is
    // refused.
    EXPECT_EQ(JXBaseNode::initWithPasteboardPropertyList_ofType<ColouredNode>(
                  platform::writeBinaryPropertyList(QVariantList {1, 2}), type),
        nullptr);
}
