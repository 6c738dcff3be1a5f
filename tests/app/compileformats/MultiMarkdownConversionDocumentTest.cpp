/*
 * Two items go through a combined document and back, and then text shaped like converter output is
 * read in its place. Combining writes each item's notes and text between marker strings under a
 * number, and fills a table from number to item identifier. Reading needs that same table, since
 * the document itself carries just the numbers. The result is keyed by identifier, each entry
 * holding "Notes" and "Text" as attributed strings.
 */
#include "app/compileformats/PLMMultiMarkdownConversionDocument.h"
#include "platform/text/AttributeNames.h"

#include <gtest/gtest.h>

using platform::AttributedString;
namespace Doc = PLMMultiMarkdownConversionDocument;

TEST(MultiMarkdownConversionDocument, EveryItemGetsItsOwnNotesAndText)
{
    // The link attribute shows that formatting survives the round trip, which comparing characters
    // alone would not reveal.
    const AttributedString styled(QStringLiteral("Body *one*"), {{platform::LinkAttributeName, QStringLiteral("x")}});
    // B has empty notes and a blank line inside its text, so an empty part must still yield an
    // entry and inner line breaks must stay.
    const QList<Doc::ItemTexts> items {{QStringLiteral("A"), AttributedString(QStringLiteral("Note A")), styled},
        {QStringLiteral("B"), AttributedString(), AttributedString(QStringLiteral("Line\n\nTwo"))}};
    QHash<qsizetype, QString> ids;
    const AttributedString document = Doc::combinedDocumentForItems(items, &ids);
    EXPECT_TRUE(document.string().startsWith(QStringLiteral("(!::NEW:MMD:CONVERSION:DOCUMENT::)\n\n"
                                                            "(!::MMD:CONVERSION:BINDER:ID::)0")));
    const QVariantMap table = Doc::conversionTableFromCombinedDocument(document, ids);
    ASSERT_EQ(table.size(), 2);
    const QVariantMap a = table.value(QStringLiteral("A")).toMap();
    EXPECT_EQ(a.value(QStringLiteral("Notes")).value<AttributedString>().string(), QStringLiteral("Note A"));
    const AttributedString text = a.value(QStringLiteral("Text")).value<AttributedString>();
    EXPECT_EQ(text.string(), styled.string());
    EXPECT_TRUE(text.attribute(platform::LinkAttributeName, 0).isValid());
    const QVariantMap b = table.value(QStringLiteral("B")).toMap();
    EXPECT_TRUE(b.value(QStringLiteral("Notes")).value<AttributedString>().isEmpty());
    EXPECT_EQ(b.value(QStringLiteral("Text")).value<AttributedString>().string(), QStringLiteral("Line\n\nTwo"));

    // What a converter gives back: one line break around each part, a space inside.
    const AttributedString converted(QStringLiteral(
        "(!::NEW:MMD:CONVERSION:DOCUMENT::)\n(!::MMD:CONVERSION:BINDER:ID::)1(!::END:MMD:CONVERSION:BINDER:ID::)\n"
        "(!::MMD:CONVERSION:NOTES::)\n n \n(!::END:MMD:CONVERSION:NOTES::)\n(!::MMD:CONVERSION:TEXT::)\nt\n"
        "(!::END:MMD:CONVERSION:TEXT::)\n(!::END:MMD:CONVERSION:DOCUMENT::)\n"
        "(!::NEW:MMD:CONVERSION:DOCUMENT::)(!::MMD:CONVERSION:BINDER:ID::)9(!::END:MMD:CONVERSION:BINDER:ID::)"
        "(!::MMD:CONVERSION:NOTES::)(!::END:MMD:CONVERSION:NOTES::)(!::MMD:CONVERSION:TEXT::)x"
        "(!::END:MMD:CONVERSION:TEXT::)(!::END:MMD:CONVERSION:DOCUMENT::)\n"
        "(!::NEW:MMD:CONVERSION:DOCUMENT::)(!::MMD:CONVERSION:BINDER:ID::)0(!::END:MMD:CONVERSION:BINDER:ID::)"
        "(!::MMD:CONVERSION:TEXT::)x(!::END:MMD:CONVERSION:TEXT::)(!::END:MMD:CONVERSION:DOCUMENT::)"));
    // The numbers still come from the first half: 1 leads to B, while 9 was never given out.
    const QVariantMap fromConverter = Doc::conversionTableFromCombinedDocument(converted, ids);
    // Number 9 is unknown and item 0's block lacks its notes markers: both are left out.
    ASSERT_EQ(fromConverter.keys(), QStringList {QStringLiteral("B")});
    const QVariantMap entry = fromConverter.value(QStringLiteral("B")).toMap();
    // The notes arrive as a line break, " n " and a line break, and both the breaks and the spaces
    // are gone.
    EXPECT_EQ(entry.value(QStringLiteral("Notes")).value<AttributedString>().string(), QStringLiteral("n"));
    EXPECT_EQ(entry.value(QStringLiteral("Text")).value<AttributedString>().string(), QStringLiteral("t"));
}
