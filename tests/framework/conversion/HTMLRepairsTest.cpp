// HTML escaping by the entity table and by way of the writer, the nested-list repair on lists in the faulty
// shape other writers give, and the full-width tables and centred body.
#include "framework/conversion/JXAttributedStringHTMLAdditions.h"
#include "framework/conversion/JXMutableStringHTMLAdditions.h"
#include "framework/conversion/JXStringHTML.h"

#include <QString>
#include <gtest/gtest.h>

namespace htmlrepairstest {

// The ampersand has to stand first: an escaper that replaces entry by entry in table order would
// otherwise turn the & of an already written &lt; into &amp;lt;.
TEST(HTMLEntities, TableOrderAndEscaping)
{
    const QList<JXStringHTML::HTMLCharacterEntity> table = JXStringHTML::HTMLCharacterEntityReferences();
    ASSERT_FALSE(table.isEmpty());
    EXPECT_EQ(table.first().html, QStringLiteral("&amp;"));
    EXPECT_EQ(table.last().html, QStringLiteral("&there4;"));

    // The second row shows that input counts as plain text, not as HTML that is already escaped,
    // so escaping twice changes the text twice.
    const struct {
        QString in, out;
    } cases[] = {
        {QStringLiteral("a & b < c > d"), QStringLiteral("a &amp; b &lt; c &gt; d")},
        {QStringLiteral("&amp;"), QStringLiteral("&amp;amp;")},
        {QStringLiteral("Ìÿ"), QStringLiteral("&Igrave;&yuml;")},
        // Characters the table does not name stay: small i with circumflex, thorn, no-break space.
        {QStringLiteral("î\u00FE\u00A0"), QStringLiteral("î\u00FE\u00A0")},
        {QStringLiteral("\u201CHi\u201D \u2014 \u20AC5 \"x\" it's"),
            QStringLiteral("&ldquo;Hi&rdquo; &mdash; &euro;5 &quot;x&quot; it&apos;s")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JXStringHTML::HTMLFriendlyString(c.in), c.out) << c.in.toStdString();
}

TEST(HTMLEntities, CompatibleStringGoesThroughTheWriter)
{
    // Unlike HTMLFriendlyString, this way leaves double quotes alone, and braces and a backslash
    // come through as ordinary characters.
    EXPECT_EQ(JXStringHTML::HTMLCompatibleString(QStringLiteral("a < b & {\\c} \"d\"")),
        QStringLiteral("a &lt; b &amp; {\\c} \"d\""));
}

TEST(HTMLListRepair, NestedListsMoveIntoTheirItems)
{
    // The faulty shape has the inner list beside its item, after the closing li tag. The repair
    // moves that tag behind the inner list's end: "one</li>" before the list becomes "one", and
    // "</li>" follows the inner "</ol>". White space between item and list is kept. The moved tag
    // is written in lower case even among upper-case tags. In the unclosed row the first list is
    // still repaired, but the closed list after "d" stays, since the repair stops and does not
    // skip ahead.
    const struct {
        const char* name;
        QString in, out;
    } cases[] = {
        {"one nested list", QStringLiteral("<ol>\n<li>one</li>\n<ol>\n<li>two</li>\n</ol>\n</ol>"),
            QStringLiteral("<ol>\n<li>one\n<ol>\n<li>two</li>\n</ol></li>\n</ol>")},
        {"two levels in one pass", QStringLiteral("<ol><li>a</li> <ol><li>b</li> <ol><li>c</li></ol></ol></ol>"),
            QStringLiteral("<ol><li>a <ol><li>b <ol><li>c</li></ol></li></ol></li></ol>")},
        {"upper-case tags", QStringLiteral("<UL><LI>a</LI>\n<UL><LI>b</LI></UL></UL>"),
            QStringLiteral("<UL><LI>a\n<UL><LI>b</LI></UL></li></UL>")},
        {"an unclosed list stops the repair",
            QStringLiteral(
                "<ol><li>a</li>\n<ol><li>b</li></ol></ol><ol><li>c</li>\n<ol><li>d</li>\n<ol><li>e</li></ol>"),
            QStringLiteral(
                "<ol><li>a\n<ol><li>b</li></ol></li></ol><ol><li>c</li>\n<ol><li>d</li>\n<ol><li>e</li></ol>")},
        {"a list not after an item stays", QStringLiteral("<p>x</p>\n<ul><li>a</li></ul>"),
            QStringLiteral("<p>x</p>\n<ul><li>a</li></ul>")},
        {"both kinds", QStringLiteral("<ul><li>a</li><ol><li>1</li></ol></ul>"),
            QStringLiteral("<ul><li>a<ol><li>1</li></ol></li></ul>")},
    };
    for (const auto& c : cases) {
        // The repair edits its argument in place, so each case works on a copy.
        QString html = c.in;
        JXMutableStringHTMLAdditions::fixUpNestedHTMLLists(html);
        EXPECT_EQ(html, c.out) << c.name;
    }
    // The range covers the "<ol" at the start. With no "</ol>" behind it, the search answers with
    // the not-found constant.
    const QString open = QStringLiteral("<ol><li>a</li>");
    EXPECT_EQ(JXMutableStringHTMLAdditions::endOfHTMLListForStartTag_endTag_startTagRange(
                  open, QStringLiteral("<ol"), QStringLiteral("</ol>"), platform::Range(0, 3)),
        JXMutableStringHTMLAdditions::JXHTMLListEndNotFound);
}

TEST(HTMLListRepair, TablesFullWidthAndCentredBody)
{
    // The new width goes in front of the old one, which stays: HTML parsers keep the first of two
    // equal attributes, so 100% wins over 50%.
    QString html = QStringLiteral("<TABLE border=\"1\" width=\"50%\"><tr><td><table></table></td></tr></TABLE>");
    JXMutableStringHTMLAdditions::makeHTMLTablesFullWidth(html);
    EXPECT_EQ(html,
        QStringLiteral("<table width=\"100%\" border=\"1\" width=\"50%\"><tr><td><table width=\"100%\"></table></td>"
                       "</tr></TABLE>"));

    using JXAttributedStringHTMLAdditions::HTMLDataWithBodyTableOfWidth_fromData;
    // The div opens right after the body's start tag, whose attributes and letter case are kept,
    // and closes right before its end tag. The blank line is the input's own line break after the
    // start tag.
    EXPECT_EQ(HTMLDataWithBodyTableOfWidth_fromData(600, "<html><BODY class=\"b\">\n<p>x</p>\n</Body></html>"),
        QByteArray("<html><BODY class=\"b\">\n<div style=\"width: 600px; margin: 0 auto\">\n\n<p>x</p>\n</div>\n"
                   "</Body></html>"));
    // Without both body tags, or with bytes that are not valid UTF-8, the data comes back
    // unchanged.
    for (const QByteArray& data :
        {QByteArray("<p>no body</p>"), QByteArray("<body><p>never closed</p>"), QByteArray("\xff\xfe<body></body>")})
        EXPECT_EQ(HTMLDataWithBodyTableOfWidth_fromData(600, data), data);
}

} // namespace htmlrepairstest
