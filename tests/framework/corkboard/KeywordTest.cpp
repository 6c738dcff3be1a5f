/*
 * Checks the keyword tree itself: the defaults of a new keyword, searches by identifier and title,
 * and what survives archiving and copying. Searches and flattening walk the tree in the same
 * order, parents before their children, which decides the winner when several titles match.
 * Archives are altered by hand in one step to show how values of the wrong kind are read.
 */
#include "framework/corkboard/PLMKeyword.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

PLMKeywordPointer keyword(qint64 id, const char* title, const PLMKeywordList& children = {})
{
    PLMKeywordPointer k = PLMKeyword::create();
    k->setKeywordID(id);
    k->setTitle(QString::fromUtf8(title));
    k->setKeywordChildren(children);
    return k;
}

} // namespace

TEST(Keyword, NewKeywordsAndLookUpsInPreOrder)
{
    const PLMKeywordPointer fresh = PLMKeyword::create();
    // The value -1 stands for a keyword that has no identifier yet.
    EXPECT_EQ(fresh->keywordID(), -1);
    EXPECT_EQ(fresh->title(), QStringLiteral("Untitled"));
    EXPECT_TRUE(fresh->color().isValid());
    EXPECT_EQ(fresh->color().alphaF(), 1.0f);

    // Three titles differ only in case: "Storm" (2), "storm" (3) and "STORM" (5). Ignoring case,
    // the first one met is 2. With case respected, "storm" passes over 2 and finds 3, one level
    // deeper.
    const PLMKeywordList roots {
        keyword(1, "Weather", {keyword(2, "Storm", {keyword(3, "storm")}), keyword(4, "Fog")}), keyword(5, "STORM")};
    EXPECT_EQ(PLMKeyword::keywordWithID_inKeywordsArray(3, roots)->title(), QStringLiteral("storm"));
    EXPECT_FALSE(PLMKeyword::keywordWithID_inKeywordsArray(9, roots));
    EXPECT_EQ(PLMKeyword::firstKeywordWithTitle_inKeywordsArray(QStringLiteral("sToRm"), roots)->keywordID(), 2);
    EXPECT_EQ(PLMKeyword::firstKeywordWithTitle_inKeywordsArray_caseSensitive(QStringLiteral("storm"), roots, true)
                  ->keywordID(),
        3);
    EXPECT_FALSE(PLMKeyword::firstKeywordWithTitle_inKeywordsArray_caseSensitive(QStringLiteral("fog"), roots, true));
    QList<qint64> order;
    for (const PLMKeywordPointer& k : PLMKeyword::allKeywordsFromRootArray(roots))
        order.append(k->keywordID());
    // Keyword 3 comes before 4 because a whole branch is finished before its next sibling begins.
    EXPECT_EQ(order, (QList<qint64> {1, 2, 3, 4, 5}));
}

TEST(Keyword, ArchivesAndCopiesKeepIdentifiersColoursAndChildren)
{
    PLMKeywordPointer root = keyword(7, "Places", {keyword(8, "Harbour")});
    root->setColor(QColor::fromRgbF(0.2f, 0.4f, 0.6f, 1.0f));
    // A new keyword has a valid colour, so the child is given an invalid one on purpose. Decoding
    // must bring it back as no colour and not fall back to the default of a new keyword.
    root->keywordChildren().first()->setColor(QColor());
    const QVariantMap archive = root->encodeWithCoder();
    const auto decoded = JXBaseNode::initWithCoder<PLMKeyword>(archive);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->keywordID(), 7);
    EXPECT_EQ(decoded->color(), root->color());
    EXPECT_EQ(decoded->uniqueID(), root->uniqueID());
    ASSERT_EQ(decoded->keywordChildren().size(), 1);
    EXPECT_EQ(decoded->keywordChildren().first()->keywordID(), 8);
    EXPECT_FALSE(decoded->keywordChildren().first()->color().isValid());

    QVariantMap tampered = archive;
    // The digits are right but the value is text. It is not converted, and the identifier falls
    // back to -1 instead of becoming 7.
    tampered.insert(QStringLiteral("keywordID"), QStringLiteral("7"));
    tampered.insert(QStringLiteral("color"), QVariantList {QStringLiteral("red"), 0, 0, 1});
    const auto checked = JXBaseNode::initWithCoder<PLMKeyword>(tampered);
    EXPECT_EQ(checked->keywordID(), -1) << "values of the wrong kind count as missing";
    EXPECT_FALSE(checked->color().isValid());

    // The copy is cast back to the keyword class before use. Looking at its first child shows that
    // the subtree is copied along with the root.
    const auto copy = PLMKeyword::cast(root->copy());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->keywordID(), 7);
    EXPECT_EQ(PLMKeyword::cast(copy->childAtIndex(0))->keywordID(), 8);
}
