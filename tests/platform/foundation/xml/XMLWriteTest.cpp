/*
 * These tests compare the text written for nodes and documents with exact strings, then read
 * written bytes back and compare again. One shared sample document feeds the round trip, the
 * pretty printing check and the xmllint run; it is built anew on each call, so no test can change
 * another's input. Options decide how empty elements, CDATA and indentation are written, while
 * escaping has to keep each value readable by a parser. The last test hands files to xmllint, so
 * the output is also judged by a parser other than the one under test.
 */
#include "platform/foundation/xml/XMLDocument.h"

#include "support/ExternalTool.h"
#include "support/QtPrinters.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

using platform::XMLDocument;
using platform::XMLElement;
using platform::XMLNode;
using platform::XMLNodeOption;
using platform::XMLNodeOptions;

namespace {

// Used for reading back. Indentation is kept as text nodes and CDATA sections stay sections,
// without which the second writing could not match the first byte for byte.
const XMLNodeOptions keepAll = XMLNodeOption::PreserveWhitespace | XMLNodeOption::PreserveCDATA;
const XMLNodeOptions prettyOptions
    = XMLNodeOption::PrettyPrint | XMLNodeOption::PreserveCDATA | XMLNodeOption::CompactEmptyElement;

// A document with every kind of node and the characters that need care.
XMLDocument richDocument()
{
    XMLDocument document = XMLDocument::create();
    document.setVersion(u"1.0"_qs);
    document.setCharacterEncoding(u"UTF-8"_qs);
    XMLElement root = XMLElement::create(u"Project"_qs);
    root.addNamespace(XMLNode::namespaceNode(u"x"_qs, u"urn:x"_qs));
    // Holds both kinds of quote, markup characters, and a tab, line feed and carriage return. A
    // parser turns those three into spaces when they stand raw in an attribute, so they must be
    // written as character references.
    root.addAttribute(XMLNode::attribute(u"Title"_qs, u"Fish & \"chips\" <a>\ttab\nline\rcr ' >"_qs));
    document.setRootElement(root);
    // Goes in after setRootElement, which leaves the root as the document's single child and would
    // drop a comment added earlier.
    document.insertChild(XMLNode::comment(u" made by a test "_qs), 0);
    XMLElement items = XMLElement::create(u"Items"_qs);
    root.addChild(items);
    for (int i = 0; i < 3; ++i) {
        // The "x" prefix is declared on the root and reaches these items through their ancestors.
        XMLElement item = XMLElement::create(u"x:Item"_qs);
        item.addAttribute(XMLNode::attribute(u"ID"_qs, QString::number(i)));
        item.addChild(XMLElement::create(u"Title"_qs, u"Chapter "_qs + QString::number(i)));
        item.addChild(XMLElement::create(u"Empty"_qs));
        items.addChild(item);
    }
    // Text beside elements: whitespace added anywhere inside would change the value, so pretty
    // printing has to leave this element on one line.
    XMLElement mixed = XMLElement::create(u"Mixed"_qs, u"before "_qs);
    XMLElement bold = XMLElement::create(u"b"_qs);
    bold.addChild(XMLElement::create(u"i"_qs, u"deep"_qs));
    mixed.addChild(bold);
    // Parsers read a raw CR LF as a lone LF, so the carriage return survives only when written as
    // a reference.
    mixed.addChild(XMLNode::text(u" after\r\nCRLF"_qs));
    root.addChild(mixed);
    XMLElement notes = XMLElement::create(u"Notes"_qs);
    // The value contains the sequence that ends a CDATA section, so it cannot be written as a
    // single section.
    notes.addChild(XMLNode::text(u"<rtf> ]]> & {\\b}"_qs, XMLNodeOption::IsCDATA));
    root.addChild(notes);
    // Covers characters outside ASCII, among them one that takes a surrogate pair in UTF-16 and
    // four bytes in UTF-8.
    root.addChild(XMLElement::create(u"Text"_qs, u"a < b > c & ]]> Ελληνικά 😀"_qs));
    root.addChild(XMLNode::comment(u"note"_qs));
    root.addChild(XMLNode::processingInstruction(u"app"_qs, u"keep=1"_qs));
    return document;
}

} // namespace

TEST(XMLWrite, ExactText)
{
    XMLElement element = XMLElement::create(u"a"_qs);
    // In attribute values the double quote is escaped because it is the delimiter; the single
    // quote and ">" stay as they are.
    element.addAttribute(XMLNode::attribute(u"v"_qs, u"1 & 2 < 3 > \"q\" 'a'\t\n\r"_qs));
    XMLElement child = XMLElement::create(u"b"_qs, u"x & y < z > ]]>\r"_qs);
    element.addChild(child);
    element.addChild(XMLElement::create(u"c"_qs));
    // As a section this splits twice. "]]>" is cut after its brackets, so the next section starts
    // with ">", and the carriage return moves outside as &#13; because references are not
    // recognized within CDATA. Without PreserveCDATA it is written as ordinary escaped text.
    element.addChild(XMLNode::text(u"d]]>e\rf"_qs, XMLNodeOption::IsCDATA));
    // An empty section leaves no trace as plain text but is still written as <![CDATA[]]> when
    // sections are preserved.
    element.addChild(XMLNode::text(u""_qs, XMLNodeOption::IsCDATA));
    // A comment may not contain "--" or end in "-", and has no escapes, so spaces are put in:
    // "x--y-" becomes "x- -y- ".
    element.addChild(XMLNode::comment(u"x--y-"_qs));
    // "?>" would end the instruction early, so it is broken up with a space, which alters the data
    // as there is no way to escape it.
    element.addChild(XMLNode::processingInstruction(u"t"_qs, u"a?>b"_qs));

    struct Case {
        XMLNode node;
        XMLNodeOptions options;
        const char* expected;
    };
    // The same element is written under two sets of options, so the differences between the first
    // two strings come from the options alone. In the row with invalid characters, the surrogate
    // D800 is followed by U+0008 and is therefore unpaired; both are dropped, leaving "abcd" and
    // the emoji.
    const Case cases[] = {
        {element, {},
            "<a v=\"1 &amp; 2 &lt; 3 > &quot;q&quot; 'a'&#9;&#10;&#13;\"><b>x &amp; y &lt; z &gt; ]]&gt;&#13;</b>"
            "<c></c>d]]&gt;e&#13;f<!--x- -y- --><?t a? >b?></a>"},
        {element, XMLNodeOption::PreserveCDATA | XMLNodeOption::CompactEmptyElement,
            "<a v=\"1 &amp; 2 &lt; 3 > &quot;q&quot; 'a'&#9;&#10;&#13;\"><b>x &amp; y &lt; z &gt; ]]&gt;&#13;</b>"
            "<c/><![CDATA[d]]]]><![CDATA[>e]]>&#13;<![CDATA[f]]><![CDATA[]]><!--x- -y- --><?t a? >b?></a>"},
        {XMLNode::attribute(u"n"_qs, u"\"v\""_qs), {}, "n=\"&quot;v&quot;\""},
        {XMLNode::namespaceNode(u"w"_qs, u"urn:w"_qs), {}, "xmlns:w=\"urn:w\""},
        {XMLNode::namespaceNode(u""_qs, u"urn:d"_qs), {}, "xmlns=\"urn:d\""},
        {XMLNode::text(u"<&>"_qs), {}, "&lt;&amp;&gt;"},
        {XMLNode::text(u"<&>"_qs, XMLNodeOption::IsCDATA), XMLNodeOption::PreserveCDATA, "<![CDATA[<&>]]>"},
        // Characters XML cannot hold are left out; pairs of surrogates are one character and stay.
        {XMLElement::create(u"t"_qs, QString::fromUtf16(u"a\u0001b\uFFFEc\xD800\u0008d\U0001F600")), {},
            "<t>abcd\xF0\x9F\x98\x80</t>"},
        // Namespaces a node was made with are declared where nothing declares them.
        {XMLElement::createWithURI(u"w:p"_qs, u"urn:w"_qs), {}, "<w:p xmlns:w=\"urn:w\"></w:p>"},
        {XMLElement::createWithURI(u"p"_qs, u"urn:d"_qs), {}, "<p xmlns=\"urn:d\"></p>"},
    };
    // Compared as UTF-8 bytes, so the expected strings can spell non-ASCII characters as byte
    // escapes.
    for (const Case& c : cases)
        EXPECT_EQ(c.node.XMLString(c.options).toUtf8(), QByteArray(c.expected));

    // A declared namespace is not declared again below; an attribute's namespace is declared for it.
    XMLElement root = XMLElement::create(u"w:r"_qs);
    root.addNamespace(XMLNode::namespaceNode(u"w"_qs, u"urn:w"_qs));
    XMLElement inner = XMLElement::createWithURI(u"w:p"_qs, u"urn:w"_qs);
    inner.addAttribute(XMLNode::attribute(u"r:id"_qs, u"urn:r"_qs, u"1"_qs));
    // The xml prefix is bound by the namespaces standard itself, so no xmlns:xml may appear in the
    // expected text.
    inner.addAttribute(XMLNode::attribute(u"xml:space"_qs, u"http://www.w3.org/XML/1998/namespace"_qs, u"preserve"_qs));
    root.addChild(inner);
    EXPECT_EQ(root.XMLString(XMLNodeOption::CompactEmptyElement),
        u"<w:r xmlns:w=\"urn:w\"><w:p xmlns:r=\"urn:r\" r:id=\"1\" xml:space=\"preserve\"/></w:r>"_qs);
    // Written alone, a node does not repeat what its ancestors declare.
    EXPECT_EQ(inner.XMLString(XMLNodeOption::CompactEmptyElement),
        u"<w:p xmlns:r=\"urn:r\" r:id=\"1\" xml:space=\"preserve\"/>"_qs);
}

TEST(XMLWrite, DocumentsAndPrettyPrinting)
{
    XMLDocument document = XMLDocument::create();
    // An empty document still gets a declaration, with version 1.0 filled in and no encoding named
    // since none was set.
    EXPECT_EQ(document.XMLData(), QByteArray("<?xml version=\"1.0\"?>\n"));
    XMLElement root = XMLElement::create(u"r"_qs);
    document.setRootElement(root);
    document.setCharacterEncoding(u"utf-8"_qs);
    document.setStandalone(true);
    document.insertChild(XMLNode::comment(u"c"_qs), 0);
    XMLElement list = XMLElement::create(u"list"_qs);
    list.addChild(XMLElement::create(u"item"_qs, u"one"_qs));
    list.addChild(XMLNode::comment(u"between"_qs));
    list.addChild(XMLElement::create(u"item"_qs));
    root.addChild(list);
    // The text child makes p mixed content. That holds for what lies below it too: b contains just
    // an element, yet <b><i>it</i></b> stays on the same line.
    XMLElement mixed = XMLElement::create(u"p"_qs, u"Say "_qs);
    XMLElement bold = XMLElement::create(u"b"_qs);
    bold.addChild(XMLElement::create(u"i"_qs, u"it"_qs));
    mixed.addChild(bold);
    root.addChild(mixed);
    XMLElement emptyText = XMLElement::create(u"e"_qs);
    // An empty text node does not make its parent mixed content, so e is indented like an element
    // that holds only elements.
    emptyText.addChild(XMLNode::text(u""_qs));
    emptyText.addChild(XMLElement::create(u"f"_qs));
    root.addChild(emptyText);

    EXPECT_EQ(document.XMLData(prettyOptions),
        QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n"
                   "<!--c-->\n"
                   "<r>\n"
                   "    <list>\n"
                   "        <item>one</item>\n"
                   "        <!--between-->\n"
                   "        <item/>\n"
                   "    </list>\n"
                   "    <p>Say <b><i>it</i></b></p>\n"
                   "    <e>\n"
                   "        <f/>\n"
                   "    </e>\n"
                   "</r>\n"));
    // A tab a level in place of four spaces; a node written alone at a depth indents as it would stand there.
    EXPECT_EQ(document.XMLData(prettyOptions | XMLNodeOption::IndentWithTabs),
        QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n"
                   "<!--c-->\n"
                   "<r>\n"
                   "\t<list>\n"
                   "\t\t<item>one</item>\n"
                   "\t\t<!--between-->\n"
                   "\t\t<item/>\n"
                   "\t</list>\n"
                   "\t<p>Say <b><i>it</i></b></p>\n"
                   "\t<e>\n"
                   "\t\t<f/>\n"
                   "\t</e>\n"
                   "</r>\n"));
    // Depth 3 puts the children at four tabs and the closing tag at three. The opening tag gets no
    // indentation and no newline follows the end, so the text can be placed where the caller
    // already stands.
    EXPECT_EQ(list.XMLString(prettyOptions | XMLNodeOption::IndentWithTabs, 3),
        u"<list>\n\t\t\t\t<item>one</item>\n\t\t\t\t<!--between-->\n\t\t\t\t<item/>\n\t\t\t</list>"_qs);
    // IndentWithTabs has no effect without PrettyPrint.
    EXPECT_EQ(document.XMLData(XMLNodeOption::CompactEmptyElement | XMLNodeOption::IndentWithTabs),
        document.XMLData(XMLNodeOption::CompactEmptyElement));
    // Even without pretty printing, the declaration and each child of the document end with a
    // newline; inside the root nothing is added.
    EXPECT_EQ(document.XMLData(XMLNodeOption::CompactEmptyElement),
        QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n"
                   "<!--c-->\n"
                   "<r><list><item>one</item><!--between--><item/></list><p>Say <b><i>it</i></b></p>"
                   "<e><f/></e></r>\n"));

    // The bytes are UTF-8 whatever the document declared when it was read.
    XMLDocument latin1 = XMLDocument::fromData("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>caf\xE9</r>");
    // The document goes on reporting the encoding it was read with, but the written declaration
    // says UTF-8 to match the bytes: the single byte E9 becomes C3 A9.
    EXPECT_EQ(latin1.characterEncoding(), u"ISO-8859-1"_qs);
    EXPECT_EQ(latin1.XMLData(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>caf\xC3\xA9</r>\n"));
}

TEST(XMLWrite, RoundTripIsByteIdentical)
{
    const XMLNodeOptions writeOptions[] = {
        {},
        XMLNodeOption::CompactEmptyElement,
        XMLNodeOption::PreserveCDATA,
        prettyOptions,
        prettyOptions | XMLNodeOption::IndentWithTabs,
        XMLNodeOption::PrettyPrint,
    };
    // Reading keeps the indentation as text, so writing again with a pretty option must not add a
    // second layer to it.
    for (XMLNodeOptions options : writeOptions) {
        SCOPED_TRACE(int(options));
        const QByteArray first = richDocument().XMLData(options);
        platform::Error error;
        XMLDocument reread = XMLDocument::fromData(first, keepAll, &error);
        ASSERT_FALSE(reread.isNull()) << error.localizedDescription().toStdString() << "\n" << first.constData();
        EXPECT_EQ(reread.XMLData(options), first);
        // Values come back as they were made, whitespace added by pretty printing aside.
        XMLDocument values = XMLDocument::fromData(first, XMLNodeOption::PreserveCDATA);
        // Read without PreserveWhitespace, the indentation is dropped, so the joined text matches
        // the sample for the pretty options as well.
        EXPECT_EQ(values.rootElement().stringValue(), richDocument().rootElement().stringValue());
        EXPECT_EQ(values.rootElement().attributeForName(u"Title"_qs).stringValue(),
            u"Fish & \"chips\" <a>\ttab\nline\rcr ' >"_qs);
    }
}

TEST(XMLWrite, PrettyPrintingKeepsEveryTextValue)
{
    const QByteArray pretty = richDocument().XMLData(prettyOptions);
    XMLDocument reread = XMLDocument::fromData(pretty, keepAll);
    ASSERT_FALSE(reread.isNull());
    // The document is a temporary that is gone after this line; the handles in the list keep their
    // nodes and the text below them. Seven elements have text of their own: three Title, Mixed, i,
    // Notes and Text.
    const QList<XMLNode> originalTexts = richDocument().nodesForXPath(u"//*[text()]"_qs);
    // Indentation gives container elements such as Items blank text children, so the query asks
    // for a text node that is not just whitespace.
    const QList<XMLNode> rereadTexts = reread.nodesForXPath(u"//*[text()[normalize-space()]]"_qs);
    ASSERT_EQ(originalTexts.size(), rereadTexts.size());
    // The lists are matched by position, which relies on both queries returning nodes in the same
    // order. The size check before this keeps the indexes in range.
    for (qsizetype i = 0; i < originalTexts.size(); ++i)
        EXPECT_EQ(rereadTexts[i].stringValue(), originalTexts[i].stringValue())
            << originalTexts[i].name().toStdString();
}

class XMLWriteFiles : public TemporaryFolderTest { };

TEST_F(XMLWriteFiles, XmllintAcceptsWrittenFiles)
{
    REQUIRE_TOOL("xmllint");
    // No declarations are added here: the elements and the attribute carry just their URIs, so the
    // writer has to produce xmlns:w and xmlns:r itself.
    XMLDocument namespaced = XMLDocument::create(XMLElement::createWithURI(u"w:document"_qs, u"urn:w"_qs));
    namespaced.rootElement().addChild(XMLElement::createWithURI(u"w:body"_qs, u"urn:w"_qs));
    namespaced.rootElement().addAttribute(XMLNode::attribute(u"r:id"_qs, u"urn:r"_qs, u"rId1"_qs));
    struct Case {
        const char* name;
        QByteArray data;
    };
    const Case cases[] = {
        {"plain.xml", richDocument().XMLData()},
        {"pretty.xml", richDocument().XMLData(prettyOptions)},
        {"cdata.xml", richDocument().XMLData(XMLNodeOption::PreserveCDATA)},
        {"namespaced.xml", namespaced.XMLData(XMLNodeOption::PrettyPrint)},
    };
    for (const Case& c : cases) {
        const QString path = writeFile(QString::fromLatin1(c.name), c.data);
        // With --noout xmllint parses the file without printing it, so the exit code carries the
        // verdict and standard error the reason.
        const testtools::ToolResult result = testtools::runTool(u"xmllint"_qs, {u"--noout"_qs, path});
        EXPECT_EQ(result.exitCode, 0) << c.name << ": " << result.standardError.constData() << "\n"
                                      << c.data.constData();
    }
}
