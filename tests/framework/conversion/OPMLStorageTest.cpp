// OPML outlines read into items (pandoc's output and a hand-indented file), written back as outline
// elements that xmllint accepts and that read again into the same items.
#include "framework/conversion/JXOPMLStorage.h"
#include "framework/foundation/JXXMLDocumentAdditions.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QUrl>
#include <gtest/gtest.h>

using namespace platform;

namespace opmlstoragetest {

// The literal starts right at the XML declaration because nothing, not even a line break, may come
// before it. The line break in Lighthouse's note is written as a character reference, since a
// parser turns a plain one inside an attribute into a space. Upper-case names, comments,
// indentation and a CDATA section holding one space are there to be read without adding items.
const char* const handIndented = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- written by hand -->
<OPML version="1.0">
    <head>
        <title>Research &amp; Notes</title>
        <!-- no entry for this -->
        <dateModified>Mon, 01 Jan 2024 10:00:00 GMT</dateModified>
    </head>
    <body>
        <outline TEXT="Places" _NOTE="Where it happens.">
            <outline text="Harbour" type="link" url="https://example.org/harbour"/>
            <!-- between two outlines -->
            <outline text="Lighthouse" _note="Line one&#10;line two"/>
        </outline>
        <outline text="" created="2024"/>
        <outline text="Plain"><![CDATA[ ]]></outline>
    </body>
</OPML>
)";

// An item as text: "text|note|name=value,...[children]", for comparing trees.
QString describe(const JXOPMLItemPointer& item)
{
    // Metadata is what is left besides text and note: Harbour gives "type=link,url=..." and
    // neither of the other two.
    QStringList metadata;
    for (auto it = item->metaData().cbegin(); it != item->metaData().cend(); ++it)
        metadata.append(it.key() + u'=' + it.value());
    QStringList children;
    for (const JXOPMLItemPointer& child : item->itemChildren())
        children.append(describe(child));
    return item->text() + u'|' + item->note().value_or(QStringLiteral("<none>")) + u'|' + metadata.join(u',')
        + (children.isEmpty() ? QString() : u'[' + children.join(u';') + u']');
}

// No list and an empty list both come out as an empty result here, so a test that cares about the
// difference has to ask the optional itself.
QStringList describe(const std::optional<JXOPMLItemList>& items)
{
    QStringList described;
    for (const JXOPMLItemPointer& item : items.value_or(JXOPMLItemList()))
        described.append(describe(item));
    return described;
}

class OPMLStorage : public TemporaryFolderTest {
protected:
    // The items written back as an OPML file that xmllint accepts, read again.
    std::shared_ptr<JXOPMLStorage> writtenAndReadAgain(const JXOPMLStorage& storage)
    {
        // The items only give their own outline elements, so the root, head and body around them
        // are built here. Going through a file also means the second reading uses
        // initWithContentsOfFile, while the tests do their first reading from data.
        XMLElement root = XMLElement::create(QStringLiteral("opml"));
        root.addAttribute(XMLNode::attribute(QStringLiteral("version"), QStringLiteral("2.0")));
        XMLElement head = XMLElement::create(QStringLiteral("head"));
        // QMap goes through its keys in sorted order, so dateModified is written before title
        // whatever the order in the source. A storage without a head gets an empty head element.
        const QMap<QString, QString> entries = storage.head().value_or(QMap<QString, QString>());
        for (auto it = entries.cbegin(); it != entries.cend(); ++it)
            head.addChild(XMLElement::create(it.key(), it.value()));
        root.addChild(head);
        XMLElement body = XMLElement::create(QStringLiteral("body"));
        for (const JXOPMLItemPointer& item : storage.body().value_or(JXOPMLItemList()))
            body.addChild(item->OPMLElement());
        root.addChild(body);
        const QString path = writeFile(QStringLiteral("written.opml"),
            JXXMLDocumentAdditions::XMLDataWithPrettyPrintAndInvalidSequencesEscaped(XMLDocument::create(root)));
        // xmllint is an extra check: where it is not installed, the reading back below still runs.
        // EXPECT is used because ASSERT cannot be used in a function that returns a value.
        if (!testtools::findTool(QStringLiteral("xmllint")).isEmpty()) {
            const testtools::ToolResult lint
                = testtools::runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
            EXPECT_EQ(lint.exitCode, 0) << lint.standardError.toStdString();
        }
        return JXOPMLStorage::initWithContentsOfFile(path);
    }
};

TEST_F(OPMLStorage, HandIndentedFileGivesNoEmptyItems)
{
    const std::shared_ptr<JXOPMLStorage> storage = JXOPMLStorage::initWithData(handIndented);
    ASSERT_TRUE(storage);
    // Two entries from a head that also holds a comment and indentation; the title's &amp; has
    // become a plain ampersand.
    const QMap<QString, QString> head {{QStringLiteral("title"), QStringLiteral("Research & Notes")},
        {QStringLiteral("dateModified"), QStringLiteral("Mon, 01 Jan 2024 10:00:00 GMT")}};
    EXPECT_EQ(storage->head(), head);
    // Three items stand at the top although white space lies between the outlines. The outline
    // with empty text is kept, since it is an element of its own, and the CDATA space gives
    // "Plain" neither a note nor a child.
    const QStringList expected {
        QStringLiteral("Places|Where it happens.|[Harbour||type=link,url=https://example.org/harbour;"
                       "Lighthouse|Line one\nline two|]"),
        QStringLiteral("||created=2024"),
        QStringLiteral("Plain||"),
    };
    EXPECT_EQ(describe(storage->body()), expected);
    EXPECT_TRUE(storage->body()->at(0)->itemChildren().at(0)->isLeaf());

    // Written back: every item, its note (an empty one where there was none) and metadata, the same tree.
    const std::shared_ptr<JXOPMLStorage> again = writtenAndReadAgain(*storage);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->head(), head);
    EXPECT_EQ(describe(again->body()), expected);
    // An item whose note is set to none writes no _note attribute at all, only its text, even when
    // that is empty.
    JXOPMLItemPointer noneNote = JXOPMLItem::initLeaf();
    noneNote->setNote(std::nullopt);
    EXPECT_EQ(noneNote->OPMLElement().XMLString(), QStringLiteral("<outline text=\"\"></outline>"));
}

TEST_F(OPMLStorage, PandocOutline)
{
    REQUIRE_TOOL("pandoc");
    // pandoc writes the head, and with it the title, only with -s; without it the output is just
    // the outlines. Headings become nested outlines by level, and the text below a heading becomes
    // its note, still as Markdown, so *emphasis* keeps its asterisks. Chapter B and Part Two have
    // no text and end up with empty notes.
    const testtools::ToolResult pandoc = testtools::runTool(QStringLiteral("pandoc"),
        {QStringLiteral("-f"), QStringLiteral("markdown"), QStringLiteral("-t"), QStringLiteral("opml"),
            QStringLiteral("-s"), QStringLiteral("--metadata"), QStringLiteral("title=The Book")},
        "# Part One\n\nIntro with *emphasis*.\n\n## Chapter A\n\nChapter A text.\n\n## Chapter B\n\n# Part Two\n");
    ASSERT_EQ(pandoc.exitCode, 0) << pandoc.standardError.toStdString();
    const std::shared_ptr<JXOPMLStorage> storage = JXOPMLStorage::initWithData(pandoc.standardOutput);
    ASSERT_TRUE(storage);
    EXPECT_EQ(
        storage->head().value_or(QMap<QString, QString>()).value(QStringLiteral("title")), QStringLiteral("The Book"));
    const QStringList expected {
        QStringLiteral("Part One|Intro with *emphasis*.|[Chapter A|Chapter A text.|;Chapter B||]"),
        QStringLiteral("Part Two||"),
    };
    EXPECT_EQ(describe(storage->body()), expected);
    const std::shared_ptr<JXOPMLStorage> again = writtenAndReadAgain(*storage);
    ASSERT_TRUE(again);
    EXPECT_EQ(describe(again->body()), expected);
}

TEST_F(OPMLStorage, WhatIsNoOutline)
{
    // Well-formed XML with a body and an outline in it is still refused when its root is not opml.
    // Text that is no XML, a missing file and a folder's path give a null storage as well.
    EXPECT_FALSE(JXOPMLStorage::initWithData("<html><body><outline text=\"x\"/></body></html>"));
    EXPECT_FALSE(JXOPMLStorage::initWithData("not xml at all"));
    EXPECT_FALSE(JXOPMLStorage::initWithContentsOfFile(pathFor(QStringLiteral("missing.opml"))));
    EXPECT_FALSE(JXOPMLStorage::initWithContentsOfFile(folder()));
    // External entities are not fetched.
    const QString secretPath = writeFile(QStringLiteral("secret.txt"), "SECRET-WORDS");
    // Either outcome is accepted: the document may be refused, which leaves nothing to loop over,
    // or be read without the entity's text. What must not happen is that words from the file turn
    // up in an item.
    const std::shared_ptr<JXOPMLStorage> outside = JXOPMLStorage::initWithData(
        "<!DOCTYPE opml [<!ENTITY secret SYSTEM \"" + QUrl::fromLocalFile(secretPath).toEncoded()
        + "\">]><opml><body><outline text=\"a &secret; b\"/></body></opml>");
    for (const QString& described : outside ? describe(outside->body()) : QStringList())
        EXPECT_FALSE(described.contains(QStringLiteral("SECRET"))) << described.toStdString();
    // A bare root is enough for a storage. Its head and body are then absent rather than empty,
    // which is why both are checked as optionals and not through describe().
    const std::shared_ptr<JXOPMLStorage> headless = JXOPMLStorage::initWithData("<opml/>");
    ASSERT_TRUE(headless);
    EXPECT_FALSE(headless->head());
    EXPECT_FALSE(headless->body());
}

} // namespace opmlstoragetest
