/*
 * Exercises the keyword tree and the way binder items refer to it. Items hold lists of keyword
 * IDs, and the model resolves these to titles, colours and chips, skipping IDs it does not know.
 * Most tests start from KeywordsProject, a small nested tree with two text items. Changes go
 * through the model, and the tests then check the items, the undo stack and the posts recorded
 * from the fake document.
 */
#include "MetadataTestSupport.h"

#include "app/metadata/PLMColorAdditions.h"
#include "app/metadata/PLMProjectKeywordsModel.h"

#include <QWidget>

namespace keywordstest {

// A keyword made without a colour gets an invalid QColor, which the model treats as having none.
PLMKeywordPointer keyword(
    qint64 id, const QString& title, const QColor& color = QColor(), const PLMKeywordList& children = {})
{
    PLMKeywordPointer k = PLMKeyword::create();
    k->setKeywordID(id);
    k->setTitle(title);
    k->setColor(color);
    k->setKeywordChildren(children);
    return k;
}

// Builds the form in which an item stores its keywords: one map per keyword, holding just the ID.
// Lists compare by order, so {3, 4} and {4, 3} are different.
QVariantList references(const QList<qint64>& ids)
{
    QVariantList list;
    for (qint64 id : ids)
        list.append(QVariantMap {{QStringLiteral("keywordID"), id}});
    return list;
}

} // namespace keywordstest

// Characters: Anna (3), Ben (4) / Places: Harbour (6) / Harbour: Pier (7); Themes (8, no colour).
struct KeywordsProject {
    KeywordsProject()
    {
        // The IDs skip 2, so seven keywords reach up to ID 8. A new ID taken from the count would
        // be 8 and clash with "Themes".
        model.setKeywords(
            {keywordstest::keyword(1, "Characters", Qt::red,
                 {keywordstest::keyword(3, "Anna", Qt::green), keywordstest::keyword(4, "Ben", Qt::blue)}),
                keywordstest::keyword(5, "Places", Qt::yellow,
                    {keywordstest::keyword(6, "Harbour", Qt::cyan, {keywordstest::keyword(7, "Pier", Qt::magenta)})}),
                keywordstest::keyword(8, "Themes")});
        scene = document.add(document.draft, QStringLiteral("Scene"));
        other = document.add(document.draft, QStringLiteral("Other"));
    }
    // Declared before the model, which takes a reference to it.
    FakeMetadataDocument document;
    PLMProjectKeywordsModel model {document};
    PLMBinderDocumentPointer scene, other;
};

TEST(ProjectKeywords, CompletionTitlesInOrder)
{
    FakeMetadataDocument document;
    PLMProjectKeywordsModel model(document);
    model.setKeywords({keywordstest::keyword(1, "Fire", QColor(), {keywordstest::keyword(2, "fire")}),
        keywordstest::keyword(3, "Item 10"), keywordstest::keyword(4, "alpha"), keywordstest::keyword(5, "Item 2")});
    // "Fire" and its child "fire" give one entry. Case is ignored in sorting, so "alpha" precedes
    // "Fire", and digits compare as numbers, so 2 comes before 10.
    EXPECT_EQ(model.allKeywordStrings(), (QStringList {"alpha", "Fire", "Item 2", "Item 10"}));
    EXPECT_TRUE(PLMProjectKeywordsModel::keywordsArray_containsTitle(model.keywords(), QStringLiteral("FIRE")));
    EXPECT_FALSE(PLMProjectKeywordsModel::keywordsArray_containsTitle(model.keywords(), QStringLiteral("Water")));
}

TEST(ProjectKeywords, FindingAndCreatingByTitle)
{
    KeywordsProject p;
    PostRecorder changes(PLMKeywordsDidChangeNotification, &p.document);
    // The match ignores case and reaches nested keywords, so "pier" finds number 7 and nothing is
    // created, although creating is allowed.
    EXPECT_EQ(p.model.keywordWithTitle_creatingIfNecessary(QStringLiteral("pier"), true), p.model.keywordWithID(7));
    EXPECT_FALSE(p.model.keywordWithTitle_creatingIfNecessary(QStringLiteral("Boat"), false));
    EXPECT_EQ(changes.count(), 0);

    // Only the address of this variable matters: it marks who asked for the keyword and comes back
    // in the post under "Source".
    int source = 0;
    p.model.setKeywordCreationSource(&source);
    const PLMKeywordPointer boat = p.model.keywordWithTitle_creatingIfNecessary(QStringLiteral("Boat"), true);
    ASSERT_TRUE(boat);
    // One above the highest ID in use, 8, and not one above the count of seven.
    EXPECT_EQ(boat->keywordID(), 9);
    // Seven keywords existed, so the new one takes the eighth colour of the palette.
    EXPECT_EQ(boat->color(), PLMColorAdditions::keywordColors().at(7));
    EXPECT_EQ(p.model.keywords().last(), boat);
    // The post is there without a pass of the event loop. The assertion also guards the call of
    // first() on the next line.
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.posts.first().userInfo.value(QStringLiteral("Source")).value<void*>(), &source);

    const PLMKeywordPointer sea
        = p.model.keywordWithTitle_creatingIfNecessary_preferredColor(QStringLiteral("Sea"), true, Qt::darkBlue);
    // A preferred colour takes precedence over the next one in the palette.
    EXPECT_EQ(sea->color(), QColor(Qt::darkBlue));
    EXPECT_EQ(sea->keywordID(), 10);

    // Undoing a creation takes the keyword out of the tree again.
    p.document.undo.undo();
    // Each creation is its own step, so one undo removes "Sea" and leaves "Boat".
    EXPECT_FALSE(p.model.keywordWithID(10));
    p.document.undo.redo();
    // Redo puts the same object back, not a copy, so pointers held elsewhere stay valid.
    EXPECT_EQ(p.model.keywordWithID(10), sea);
    // Characters, Places, Themes, Boat and Sea; nested keywords are not counted.
    EXPECT_EQ(p.model.keywords().size(), 5);

    // The palette starts again after forty keywords.
    FakeMetadataDocument document;
    PLMProjectKeywordsModel model(document);
    // K0 to K39 use up palette indexes 0 to 39, so K40 is back at index 0.
    for (int i = 0; i < 40; ++i)
        model.keywordWithTitle_creatingIfNecessary(QStringLiteral("K%1").arg(i), true);
    const PLMKeywordPointer fortyFirst = model.keywordWithTitle_creatingIfNecessary(QStringLiteral("K40"), true);
    EXPECT_EQ(fortyFirst->color(), PLMColorAdditions::keywordColors().first());
    EXPECT_EQ(PLMColorAdditions::keywordColors().size(), 40);
    EXPECT_EQ(PLMColorAdditions::keywordColors().at(19), QColor::fromRgbF(1.0f, 0.47f, 0.42f));
}

TEST(ProjectKeywords, AssigningKeywordListsIsOneUndoStep)
{
    KeywordsProject p;
    // Set on the item directly, past the model, so it adds no undo step and no post.
    p.scene->setKeywords(keywordstest::references({3}));
    const PLMBinderDocumentList items {p.document.draft, p.scene, p.other};
    PostRecorder posts(PLMBinderDocumentsKeywordsWereUpdatedNotification, &p.document);

    p.model.addKeywords_toBinderDocuments({p.model.keywordWithID(4), p.model.keywordWithID(3)}, items);
    // The scene already had 3, so only 4 is appended. The other item had nothing and takes both in
    // the order given, 4 and then 3.
    EXPECT_EQ(p.scene->keywords(), keywordstest::references({3, 4}));
    EXPECT_EQ(p.other->keywords(), keywordstest::references({4, 3}));
    EXPECT_TRUE(p.document.draft->keywords().isEmpty());
    // The post names all the items passed in, even the draft folder, which received no keywords.
    EXPECT_EQ(posts.changedTitles(), (QStringList {"Draft", "Scene", "Other"}));
    EXPECT_EQ(p.document.undo.undoCount(), 1);
    EXPECT_EQ(p.document.undo.undoActionName(), QStringLiteral("Change Keywords"));
    EXPECT_TRUE(p.document.hasChanges);

    // Adding what every item has changes nothing and posts nothing, but is a step.
    p.document.hasChanges = false;
    p.model.addKeywords_toBinderDocuments({p.model.keywordWithID(3)}, {p.scene, p.other});
    EXPECT_EQ(posts.count(), 1);
    EXPECT_FALSE(p.document.hasChanges);
    EXPECT_EQ(p.document.undo.undoCount(), 2);

    // The third step. The undos below take back this removal, then the step that changed nothing,
    // then the first assignment, which leaves the scene with 3 alone.
    p.model.removeKeywords_fromBinderDocuments({p.model.keywordWithID(3)}, {p.scene, p.other});
    EXPECT_EQ(p.scene->keywords(), keywordstest::references({4}));
    p.document.undo.undo();
    EXPECT_EQ(p.scene->keywords(), keywordstest::references({3, 4}));
    p.document.undo.undo();
    p.document.undo.undo();
    EXPECT_EQ(p.scene->keywords(), keywordstest::references({3}));
    EXPECT_TRUE(p.other->keywords().isEmpty());

    // Lists that do not pair up with the items found change nothing.
    const int steps = p.document.undo.undoCount();
    // Two lists come with two identifiers, but "GONE" matches no item. With one item for two
    // lists, even the scene is left as it was, though a step is still recorded.
    p.model.setKeywordArrays_forBinderDocumentsWithUniqueIDs(
        {keywordstest::references({8}), keywordstest::references({8})}, {p.scene->uniqueID(), QStringLiteral("GONE")});
    EXPECT_EQ(p.scene->keywords(), keywordstest::references({3}));
    EXPECT_EQ(p.document.undo.undoCount(), steps + 1);
}

TEST(ProjectKeywords, ColoursToolTipsAndLookUp)
{
    KeywordsProject p;
    p.scene->setKeywords(keywordstest::references({4, 99, 8, 1}));
    // Colours follow the order of the item's references. 99 is unknown and 8 has no colour, so
    // both drop out; the tool tip loses only 99.
    EXPECT_EQ(p.model.keywordColorsForBinderDocument(p.scene.get()), (QList<QColor> {Qt::blue, Qt::red}));
    EXPECT_EQ(p.model.keywordsToolTipForBinderDocument(p.scene.get()), QStringLiteral("Ben, Themes, Characters"));
    // No answer at all means that the item has no keywords. An item whose keywords lack colours
    // gets an empty list instead, as checked for "Themes" below.
    EXPECT_FALSE(p.model.keywordColorsForBinderDocument(p.other.get()));
    EXPECT_FALSE(p.model.keywordColorsForBinderDocument(nullptr));
    p.other->setKeywords(keywordstest::references({8}));
    EXPECT_EQ(p.model.keywordColorsForBinderDocument(p.other.get()), QList<QColor>());
    EXPECT_EQ(p.model.keywordsToolTipForBinderDocument(nullptr), QString());

    struct Case {
        qint64 id;
        const char* path;
    };
    // The first level is set off with a colon and the next with a dash, as in "Places: Harbour -
    // Pier".
    const Case paths[] = {{1, "Characters"}, {4, "Characters: Ben"}, {7, "Places: Harbour - Pier"}, {42, ""}};
    for (const Case& c : paths)
        EXPECT_EQ(p.model.toolTipForKeywordWithID(c.id), QString::fromUtf8(c.path)) << c.id;

    const std::optional<PLMKeywordInfo> pier = p.model.keywordLookup().keywordWithID(7);
    // Ends the test here if the look-up fails, because the lines below dereference the result.
    ASSERT_TRUE(pier);
    EXPECT_EQ(pier->title, QStringLiteral("Pier"));
    EXPECT_EQ(pier->color, QColor(Qt::magenta));
    EXPECT_FALSE(p.model.keywordLookup().keywordWithID(42));
    EXPECT_EQ(p.model.colorForKeywordWithTitle_caseSensitive(QStringLiteral("harbour"), false), QColor(Qt::cyan));
    EXPECT_FALSE(p.model.colorForKeywordWithTitle_caseSensitive(QStringLiteral("harbour"), true).isValid());
}

TEST(ProjectKeywords, Chips)
{
    KeywordsProject p;
    // 240 lies above mid-grey and 20 below it, so the two views stand for the light and the dark
    // appearance.
    const auto light = viewWithWindowColour(QColor(240, 240, 240));
    const auto dark = viewWithWindowColour(QColor(20, 20, 20));
    const QImage inLight = p.model.iconForKeywordWithID_inView(4, light.get()).rasterised(QSize(16, 16));
    const QImage inDark = p.model.iconForKeywordWithID_inView(4, dark.get()).rasterised(QSize(16, 16));
    // Pixel (8, 8) is in the middle of the chip and shows the keyword's colour, while column 1 is
    // still in the transparent margin.
    EXPECT_EQ(QColor(inLight.pixel(8, 8)), QColor(Qt::blue));
    EXPECT_EQ(qAlpha(inLight.pixel(1, 8)), 0);
    // The outline shades the square's edge only in the light appearance.
    EXPECT_LT(qBlue(inLight.pixel(2, 8)), qBlue(inDark.pixel(2, 8)));
    // An unknown ID still gives an image that can be drawn, but its middle is transparent.
    const QImage unknown = p.model.iconForKeywordWithID(42).rasterised(QSize(16, 16));
    EXPECT_EQ(qAlpha(unknown.pixel(8, 8)), 0);
}
