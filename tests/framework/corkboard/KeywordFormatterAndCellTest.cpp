/*
 * Checks how keywords travel over the pasteboard, how a formatter turns identifiers into titles
 * and back and completes typed text, and how a cell lays out and paints keyword colours as chips.
 * Keyword trees are built by one helper, and a fake source hands them or a plain list of titles to
 * the formatter. The pasteboard tests write a keyword to bytes and read it back, then feed in
 * malformed and oversized data. The cell tests compare computed rectangles first and painted
 * pixels afterwards.
 */
#include "framework/corkboard/JXKeywordCell.h"
#include "framework/corkboard/PLMKeywordFormatter.h"
#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

namespace {

// The tree and the title list are separate and are not kept in step. The identifier test fills
// only the roots and the completion test only the titles. The source is handed over by address, so
// each test declares it before the formatter and it is destroyed after it.
class FakeKeywordSource : public PLMKeywordFormatterSource {
public:
    const PLMKeywordList& keywords() const override { return roots; }
    QStringList allKeywordStrings() const override { return titles; }
    PLMKeywordList roots;
    QStringList titles;
};

// Builds a keyword with its subtree in one expression. The children are made first and passed in,
// so nested calls read like the tree itself.
PLMKeywordPointer keyword(const QString& title, qint64 identifier, const PLMKeywordList& children = {})
{
    PLMKeywordPointer made = PLMKeyword::create();
    made->setTitle(title);
    made->setKeywordID(identifier);
    made->setKeywordChildren(children);
    return made;
}

} // namespace

TEST(KeywordPasteboard, KeywordTypeAlwaysCarriesAnArrayAndReadersTakeBothForms)
{
    PLMKeywordPointer plot = keyword(QStringLiteral("Plot"), 4, {keyword(QStringLiteral("Twist"), 5)});
    plot->setColor(QColor(10, 20, 30));
    const QByteArray single = plot->pasteboardPropertyListForType(PLMPasteboardTypeKeyword).toByteArray();
    const std::optional<QVariant> value = platform::readPropertyList(single);
    ASSERT_TRUE(value);
    // A single keyword is still wrapped in a list under this type, so a reader does not need a
    // special case for one.
    EXPECT_EQ(value->metaType().id(), QMetaType::QVariantList);
    EXPECT_EQ(plot->pasteboardPropertyListForType(JXBaseNode::PasteboardTypeString).toString(), QStringLiteral("Plot"));
    EXPECT_EQ(plot->writableTypesForPasteboard(),
        (QStringList {PLMPasteboardTypeInternalKeyword, PLMPasteboardTypeKeyword, JXBaseNode::PasteboardTypeString}));

    // Both the array and a single archive (the internal type of one keyword) read back as a distinct copy.
    const QByteArray internal = plot->pasteboardPropertyListForType(PLMPasteboardTypeInternalKeyword).toByteArray();
    for (const auto& [data, type] :
        {std::pair {single, PLMPasteboardTypeKeyword}, std::pair {internal, PLMPasteboardTypeInternalKeyword}}) {
        const PLMKeywordPointer read = PLMKeyword::initWithPasteboardPropertyList_ofType(data, type);
        ASSERT_TRUE(read) << type.toStdString();
        // The copy is another object but carries the same identifier and the same unique ID, so
        // equality of IDs does not mean the same instance.
        EXPECT_NE(read.get(), plot.get());
        EXPECT_EQ(read->keywordID(), 4);
        EXPECT_EQ(read->uniqueID(), plot->uniqueID());
        EXPECT_EQ(read->color().rgb(), plot->color().rgb());
        ASSERT_EQ(read->keywordChildren().size(), 1);
        EXPECT_EQ(read->keywordChildren().first()->keywordID(), 5);
    }
    // These bytes were read without trouble above. The declared type alone makes the reader refuse
    // them here.
    EXPECT_FALSE(PLMKeyword::initWithPasteboardPropertyList_ofType(single, QStringLiteral("public.utf8-plain-text")));
}

TEST(KeywordPasteboard, RefusesMalformedAndOversizedPayloads)
{
    EXPECT_TRUE(PLMKeyword::keywordsFromPasteboardData(QByteArray("not a property list")).isEmpty());
    // This is a well-formed property list whose top level is a number, so it parses and is then
    // refused for its shape.
    EXPECT_TRUE(PLMKeyword::keywordsFromPasteboardData(platform::writeBinaryPropertyList(QVariant(42))).isEmpty());
    EXPECT_TRUE(
        PLMKeyword::keywordsFromPasteboardData(QByteArray(PLMKeyword::MaximumPasteboardBytes + 1, 'x')).isEmpty());
    // Entries that are no archives are skipped, the rest is read.
    const QVariantList mixed {QStringLiteral("junk"), keyword(QStringLiteral("A"), 1)->encodeWithCoder()};
    EXPECT_EQ(PLMKeyword::keywordsFromPasteboardData(platform::writeBinaryPropertyList(mixed)).size(), 1);
    // More keywords than allowed, counted at every depth, refuse the whole payload.
    QVariantMap archive = keyword(QStringLiteral("Big"), 1)->encodeWithCoder();
    // The list holds exactly the permitted number of children, so neither level is too large by
    // itself. Only with the parent counted as well does the total come to one above the limit.
    QVariantList children(PLMKeyword::MaximumPasteboardKeywords, keyword(QStringLiteral("c"), 2)->encodeWithCoder());
    archive.insert(QStringLiteral("children"), children);
    EXPECT_TRUE(
        PLMKeyword::keywordsFromPasteboardData(platform::writeBinaryPropertyList(QVariantList {archive})).isEmpty());
}

TEST(KeywordFormatter, TitlesAndIdentifiers)
{
    FakeKeywordSource source;
    source.roots = {keyword(QStringLiteral("Plot"), 3, {keyword(QStringLiteral("Love"), 7)})};
    PLMKeywordFormatter formatter;
    formatter.setMainDocument(&source);
    // Identifier 7 belongs to a child of the root, so the lookup has to go down the tree and not
    // just along the roots.
    EXPECT_EQ(formatter.stringForObjectValue(qint64(7)), QStringLiteral("Love"));
    EXPECT_FALSE(formatter.stringForObjectValue(qint64(8)));
    // The text "7" is not accepted in place of the number 7, although a keyword with that
    // identifier exists.
    EXPECT_FALSE(formatter.stringForObjectValue(QStringLiteral("7")));
    QVariant value;
    // Titles are matched here without regard to case, unlike the completion in the field, which is
    // case-sensitive.
    EXPECT_TRUE(formatter.getObjectValue_forString_errorDescription(&value, QStringLiteral("LOVE"), nullptr));
    EXPECT_EQ(value.toLongLong(), 7);
    // An unknown title is not an error: the call succeeds and stores -1, the identifier a new
    // keyword has. The variable still held 7 from the call before, so this also shows that it is
    // overwritten.
    EXPECT_TRUE(formatter.getObjectValue_forString_errorDescription(&value, QStringLiteral("Hate"), nullptr));
    EXPECT_EQ(value.toLongLong(), -1);
    EXPECT_EQ(PLMKeyword::allKeywordsFromRootArray(source.roots).size(), 2);
    // A caller that only wants to know whether the text is acceptable may pass null for the
    // result.
    EXPECT_TRUE(formatter.getObjectValue_forString_errorDescription(nullptr, QStringLiteral("Love"), nullptr));
}

TEST(KeywordFormatter, CompletesWhileTypingInAField)
{
    FakeKeywordSource source;
    source.titles = {QStringLiteral("Food"), QStringLiteral("Forest")};
    PLMKeywordFormatter formatter;
    formatter.setMainDocument(&source);

    QLineEdit field;
    formatter.attachToLineEdit(&field);
    // keyClicks sends one key at a time, so completion runs after each. The completed tail is left
    // selected, and the next key replaces it: an "o" typed over the selected rest of a completion
    // gives "Fo" again, which is then completed anew.
    QTest::keyClicks(&field, QStringLiteral("Fo"));
    EXPECT_EQ(field.text(), QStringLiteral("Food"));
    EXPECT_EQ(field.selectedText(), QStringLiteral("od"));
    // Backspace removes the completion and keeps what was typed.
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QStringLiteral("Fo"));
    // Matching is case-sensitive: lower case completes nothing.
    field.clear();
    QTest::keyClicks(&field, QStringLiteral("fo"));
    EXPECT_EQ(field.text(), QStringLiteral("fo"));
    EXPECT_FALSE(field.hasSelectedText());

    // The same rules without a field: no text is not valid; a shorter text than before stands.
    EXPECT_FALSE(
        formatter.isPartialStringValid_proposedSelectedRange_originalString_originalSelectedRange_errorDescription(
            nullptr, nullptr, QString(), {}, nullptr));
    // The same deletion expressed as arguments: the old text was "Food" with two characters
    // selected from position 2, and the new text is "Fo". The call accepts it and leaves the
    // string unchanged. A null pointer for the proposed selection is allowed.
    QString partial = QStringLiteral("Fo");
    EXPECT_TRUE(
        formatter.isPartialStringValid_proposedSelectedRange_originalString_originalSelectedRange_errorDescription(
            &partial, nullptr, QStringLiteral("Food"), platform::Range(2, 2), nullptr));
    EXPECT_EQ(partial, QStringLiteral("Fo"));
}

TEST(KeywordCell, ChipsInOneRowOrWrapped)
{
    const QList<QColor> five {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
    // The value is the number of chips asked for. How many are laid out also depends on the number
    // of colours and on the room in the frame.
    struct Case {
        QRectF frame;
        double rowHeight;
        qint64 value;
        QList<QRectF> expected;
    };
    // A chip sits in a square slot as high as the row and is inset by 1 on each side, so a slot of
    // 16 gives a chip of 14 and a slot of 10 gives one of 8. The next chip starts one slot further
    // on: 1, 17, 33. In the 20 by 40 frame one slot fits across and two fit down, so two of the
    // five chips remain.
    const QList<Case> cases {
        {QRectF(0, 0, 60, 16), 16, 3, {QRectF(1, 1, 14, 14), QRectF(17, 1, 14, 14), QRectF(33, 1, 14, 14)}},
        // Five chips need 80 points: three per row, one row.
        {QRectF(0, 0, 60, 16), 16, 10, {QRectF(1, 1, 14, 14), QRectF(17, 1, 14, 14), QRectF(33, 1, 14, 14)}},
        // Without a row height the frame's height is used (capped at 16): one per row, two rows.
        {QRectF(0, 0, 20, 40), 0, 5, {QRectF(1, 13, 14, 14), QRectF(1, 29, 14, 14)}},
        // Offsets follow the frame; a taller frame centres a row of the row height.
        {QRectF(10, 100, 60, 30), 10, 2, {QRectF(11, 101, 8, 8), QRectF(21, 101, 8, 8)}},
    };
    for (const Case& c : cases) {
        JXKeywordCell cell;
        cell.setColors(five);
        cell.setRowHeight(c.rowHeight);
        cell.setObjectValue(c.value);
        EXPECT_EQ(cell.chipRectsInFrame(c.frame), c.expected) << c.frame.width() << "x" << c.frame.height();
    }

    // Drawn in colour order.
    JXKeywordCell cell;
    cell.setColors(five);
    cell.setObjectValue(3);
    QImage image(60, 16, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    cell.drawInteriorWithFrame_inView(painter, QRectF(0, 0, 60, 16));
    // Painting has to be finished before the pixels of the image are read.
    painter.end();
    // The first chip spans x from 1 to 15 and the second from 17 to 31, so 8 and 24 are their
    // middles. Column 0 is the inset before the first chip, and 55 lies beyond the third, which
    // ends at 47.
    EXPECT_EQ(image.pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(24, 8), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(0, 8), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(55, 8), QColor(Qt::white));
}
