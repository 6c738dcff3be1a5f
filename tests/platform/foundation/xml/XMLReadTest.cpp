/*
 * Reads XML from byte arrays, strings, files and URLs and checks the resulting tree, or the error
 * when there is none. Most tests go through a small parse helper and flatten an element's children
 * into strings, so a whole level is compared at once. Malformed, entity-laden and oversized inputs
 * are read twice, strictly and with the tidy option, because the two modes promise different
 * things: refusal in the first, a partial but bounded tree in the second. Tests that need real
 * files use a temporary folder fixture; the others build their input in memory.
 */
#include "platform/foundation/xml/XMLDocument.h"

#include "support/QtPrinters.h"
#include "support/TemporaryFolder.h"

#include <QStringConverter>
#include <gtest/gtest.h>

using platform::XMLDocument;
using platform::XMLElement;
using platform::XMLNode;
using platform::XMLNodeKind;
using platform::XMLNodeOption;
using platform::XMLNodeOptions;

namespace {

// QByteArray(xml) measures its argument up to the first null byte, so input passed this way ends
// there. Data that is binary or already a QByteArray goes to fromData() directly.
XMLDocument parse(const char* xml, XMLNodeOptions options = {}, platform::Error* error = nullptr)
{
    return XMLDocument::fromData(QByteArray(xml), options, error);
}

// The kinds and texts of an element's children, as "kind:text" items: t text, c CDATA, e element (its
// name), ! comment, ? processing instruction.
QStringList childSummary(const XMLNode& element)
{
    // Covers one level only: a child element adds its name and nothing of its content, so a nested
    // element needs a call of its own. For `a<b>x</b>` the result is "t:a", "e:b".
    QStringList summary;
    for (const XMLNode& child : element.children()) {
        switch (child.kind()) {
        case XMLNodeKind::Text:
            summary << (child.isCDATA() ? u"c:"_qs : u"t:"_qs) + child.stringValue();
            break;
        case XMLNodeKind::Element:
            summary << u"e:"_qs + child.name();
            break;
        case XMLNodeKind::Comment:
            summary << u"!:"_qs + child.stringValue();
            break;
        case XMLNodeKind::ProcessingInstruction:
            summary << u"?:"_qs + child.name();
            break;
        default:
            // A kind without a label still takes up an item, so an unexpected node makes the
            // comparison fail instead of vanishing from it.
            summary << u"other"_qs;
        }
    }
    return summary;
}

} // namespace

TEST(XMLRead, TreeOfADocument)
{
    platform::Error error;
    // The bytes C3 A9 are é in UTF-8, spelled out so that the input does not depend on the
    // encoding of this source. The space after them also ends the hex escape.
    XMLDocument document = parse("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                 "<!-- before -->\n"
                                 "<w:document xmlns:w=\"urn:w\" xmlns=\"urn:default\" b=\"2\" a=\"1\" w:val=\"x\" "
                                 "xml:lang=\"en\">"
                                 "<w:p>Caf\xC3\xA9 <w:r>au</w:r> lait<?pi data?></w:p><plain/>"
                                 "</w:document>\n<?after?>",
        {}, &error);
    ASSERT_FALSE(document.isNull()) << error.localizedDescription().toStdString();
    EXPECT_EQ(document.version(), u"1.0"_qs);
    EXPECT_EQ(document.characterEncoding(), u"UTF-8"_qs);
    EXPECT_TRUE(document.isStandalone());
    // The comment before the root and the instruction after it are children of the document, in
    // order. The XML declaration and the line breaks between these nodes are not.
    EXPECT_EQ(childSummary(document), QStringList({u"!: before "_qs, u"e:w:document"_qs, u"?:after"_qs}));

    XMLElement root = document.rootElement();
    EXPECT_EQ(root.name(), u"w:document"_qs);
    EXPECT_EQ(root.localName(), u"document"_qs);
    EXPECT_EQ(root.prefix(), u"w"_qs);
    EXPECT_EQ(root.URI(), u"urn:w"_qs);
    EXPECT_EQ(root.parent(), document);
    EXPECT_EQ(root.rootDocument(), document);

    // Attributes keep the document's order; namespaces are apart from them.
    QStringList attributeNames;
    for (const XMLNode& attribute : root.attributes())
        attributeNames << attribute.name();
    EXPECT_EQ(attributeNames, QStringList({u"b"_qs, u"a"_qs, u"w:val"_qs, u"xml:lang"_qs}));
    // A prefixed attribute takes the namespace of its prefix, while the unprefixed "a" has none: a
    // default namespace applies to elements, not to attributes. The xml prefix is bound by the
    // standard and needs no declaration.
    EXPECT_EQ(root.attributeForName(u"w:val"_qs).URI(), u"urn:w"_qs);
    EXPECT_EQ(root.attributeForLocalName(u"val"_qs, u"urn:w"_qs).stringValue(), u"x"_qs);
    EXPECT_EQ(root.attributeForName(u"a"_qs).URI(), QString());
    EXPECT_EQ(root.attributeForName(u"xml:lang"_qs).URI(), u"http://www.w3.org/XML/1998/namespace"_qs);
    ASSERT_EQ(root.namespaces().size(), 2);
    EXPECT_EQ(root.namespaces()[0].kind(), XMLNodeKind::Namespace);
    EXPECT_EQ(root.namespaces()[0].name(), u"w"_qs);
    // The default namespace is the one with an empty name. Looking up its URI therefore gives an
    // empty prefix, whereas an undeclared URI gives a null one. QString compares null and empty as
    // equal, so the second case has to be tested with isNull().
    EXPECT_EQ(root.namespaces()[1].name(), u""_qs);
    EXPECT_EQ(root.namespaces()[1].stringValue(), u"urn:default"_qs);
    EXPECT_EQ(root.resolvePrefixForNamespaceURI(u"urn:default"_qs), u""_qs);
    EXPECT_TRUE(root.resolvePrefixForNamespaceURI(u"urn:none"_qs).isNull());

    // value(0) gives a default-constructed element when the list is empty, which the assertion
    // below turns into a failure before the element is used.
    XMLElement paragraph = root.elementsForName(u"w:p"_qs).value(0);
    ASSERT_FALSE(paragraph.isNull());
    // Both lookups must arrive at the same node. The local name alone is not enough: "p" with the
    // default namespace's URI finds nothing, because w:p belongs to urn:w.
    EXPECT_EQ(root.elementsForLocalName(u"p"_qs, u"urn:w"_qs).value(0), paragraph);
    EXPECT_TRUE(root.elementsForLocalName(u"p"_qs, u"urn:default"_qs).isEmpty());
    EXPECT_EQ(childSummary(paragraph), QStringList({u"t:Café "_qs, u"e:w:r"_qs, u"t: lait"_qs, u"?:pi"_qs}));
    // The string value joins the texts of all descendants in order, here "Café " + "au" + " lait",
    // and leaves out the data of the processing instruction. The empty plain element adds nothing
    // to the root's value.
    EXPECT_EQ(paragraph.stringValue(), u"Café au lait"_qs);
    EXPECT_EQ(root.stringValue(), u"Café au lait"_qs);
    EXPECT_EQ(root.elementsForName(u"plain"_qs).value(0).URI(), u"urn:default"_qs);
    // Indexes start at 0 and count nodes of every kind: text, w:r, text, instruction. Index 4 is
    // one past the end and gives a null node.
    EXPECT_EQ(paragraph.childAtIndex(2).index(), 2);
    EXPECT_EQ(paragraph.childAtIndex(2).previousSibling(), paragraph.childAtIndex(1));
    EXPECT_TRUE(paragraph.childAtIndex(4).isNull());
}

TEST(XMLRead, WhitespaceOnlyText)
{
    struct Case {
        const char* xml;
        XMLNodeOptions options;
        QStringList children;
    };
    // The same layout is listed with and without PreserveWhitespace to show what the option alone
    // changes. In the mixed content case the single space survives under the default options,
    // since its parent also holds the text " end".
    const Case cases[] = {
        // Layout between elements goes, unless asked to stay.
        {"<r>\n  <a/>\n  <b/>\n</r>", {}, {u"e:a"_qs, u"e:b"_qs}},
        {"<r>\n  <a/>\n  <b/>\n</r>", XMLNodeOption::PreserveWhitespace,
            {u"t:\n  "_qs, u"e:a"_qs, u"t:\n  "_qs, u"e:b"_qs, u"t:\n"_qs}},
        {"<r>   </r>", {}, {}},
        {"<r>   </r>", XMLNodeOption::PreserveWhitespace, {u"t:   "_qs}},
        // In mixed content the space between words is text.
        {"<r><b>bold</b> <i>it</i> end</r>", {}, {u"e:b"_qs, u"t: "_qs, u"e:i"_qs, u"t: end"_qs}},
        // A whitespace CDATA section is deliberate.
        {"<r><![CDATA[  ]]><a/></r>", XMLNodeOption::PreserveCDATA, {u"c:  "_qs, u"e:a"_qs}},
        // Text with a character reference is whitespace all the same.
        {"<r>&#32;<a/></r>", {}, {u"e:a"_qs}},
    };
    for (const Case& c : cases) {
        XMLDocument document = parse(c.xml, c.options);
        ASSERT_FALSE(document.isNull()) << c.xml;
        EXPECT_EQ(childSummary(document.rootElement()), c.children) << c.xml;
    }
}

TEST(XMLRead, CDATASections)
{
    // A section split to hold "]]>" reads back as one.
    const char* xml = "<r>a<![CDATA[<b> & ]]]]><![CDATA[>]]>c</r>";
    // A CDATA section cannot contain "]]>", so the input ends one section after "]]" and begins
    // the next with ">". With the option the two are joined into a single CDATA child between its
    // text neighbours; without it all four pieces become one text node.
    XMLDocument kept = parse(xml, XMLNodeOption::PreserveCDATA);
    ASSERT_FALSE(kept.isNull());
    EXPECT_EQ(childSummary(kept.rootElement()), QStringList({u"t:a"_qs, u"c:<b> & ]]>"_qs, u"t:c"_qs}));
    XMLDocument merged = parse(xml);
    EXPECT_EQ(childSummary(merged.rootElement()), QStringList({u"t:a<b> & ]]>c"_qs}));
    // Keeping or merging sections changes the nodes, not the text they spell.
    EXPECT_EQ(kept.rootElement().stringValue(), merged.rootElement().stringValue());
}

TEST(XMLRead, MalformedInputRecoveredOnlyInTidyMode)
{
    struct Case {
        const char* xml;
        const char* recoveredText; // the root's text in tidy mode; null when even tidy mode fails
    };
    // The recovered text shows how much is lost: in "fish & chips" only the stray ampersand goes,
    // so the spaces on both sides of it remain next to each other. Input with no element at all
    // has no root to recover and fails in tidy mode too.
    const Case cases[] = {
        {"<r><a>one</b></r>", "one"},
        {"<r><a>unclosed</r>", "unclosed"},
        {"<r>fish & chips</r>", "fish  chips"},
        {"<r>text", "text"},
        {"<r a=\"1\" a=\"2\">x</r>", "x"},
        {"", nullptr},
        {"plain words, no markup", nullptr},
        {"\xFF\xFE\x00garbage", nullptr},
    };
    for (const Case& c : cases) {
        // Both errors are declared inside the loop, so a domain or code left by an earlier case
        // cannot satisfy the checks of this one.
        platform::Error strictError;
        EXPECT_TRUE(parse(c.xml, {}, &strictError).isNull()) << c.xml;
        EXPECT_EQ(strictError.domain, platform::XMLParserErrorDomain) << c.xml;
        EXPECT_NE(strictError.code, 0) << c.xml;
        EXPECT_FALSE(strictError.localizedDescription().isEmpty()) << c.xml;

        platform::Error tidyError;
        XMLDocument tidy = parse(c.xml, XMLNodeOption::TidyXML, &tidyError);
        if (c.recoveredText) {
            ASSERT_FALSE(tidy.isNull()) << c.xml;
            EXPECT_EQ(tidy.rootElement().stringValue(), QString::fromUtf8(c.recoveredText)) << c.xml;
        } else {
            EXPECT_TRUE(tidy.isNull()) << c.xml;
            EXPECT_EQ(tidyError.domain, platform::XMLParserErrorDomain) << c.xml;
        }
    }
    platform::Error lineError;
    parse("<r>\n<a>\n</r>", {}, &lineError);
    EXPECT_TRUE(lineError.localizedDescription().startsWith(u"Line 3: "_qs))
        << lineError.localizedDescription().toStdString();
}

TEST(XMLRead, EntitiesAreNotExpandedFromOutside)
{
    // Internal entities with plain text are the document's own words; everything else stays out.
    EXPECT_EQ(parse("<!DOCTYPE r [<!ENTITY who \"Ann\"><!ENTITY full \"&who; Bo\">]><r>Dear &who;, &full;.</r>")
                  .rootElement()
                  .stringValue(),
        u"Dear Ann, ."_qs);
    // Predefined entities and character references, decimal or hexadecimal, are resolved once. In
    // "c", `&amp;who;` becomes the literal `&who;`, which must not then be read as a reference to
    // the declared entity.
    XMLElement withEntities = parse("<!DOCTYPE r [<!ENTITY who \"Ann\">]>"
                                    "<r a=\"&who;!\" b=\"1 &amp; 2 &#38; 3 &lt;&#x3E;&quot;\" c=\"&amp;who;\">"
                                    "&lt;&#65;&gt;</r>")
                                  .rootElement();
    EXPECT_EQ(withEntities.attributeForName(u"a"_qs).stringValue(), u"Ann!"_qs);
    EXPECT_EQ(withEntities.attributeForName(u"b"_qs).stringValue(), u"1 & 2 & 3 <>\""_qs);
    EXPECT_EQ(withEntities.attributeForName(u"c"_qs).stringValue(), u"&who;"_qs);
    EXPECT_EQ(withEntities.stringValue(), u"<A>"_qs);

    // Each level from b to h names the level below it 16 times, so a single `&h;` stands for 16^7
    // = 268,435,456 copies of the text of a.
    const char* laughs = "<!DOCTYPE r [\n"
                         "<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">\n"
                         "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
                         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
                         "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n"
                         "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">\n"
                         "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">\n"
                         "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">\n"
                         "<!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">\n"
                         "]>\n";
    // References in text and in attribute values are both tried, so that neither place expands
    // them.
    for (const char* body : {"<r>&h;&h;&h;&h;</r>", "<r a=\"&h;\">x</r>"}) {
        for (XMLNodeOptions options : {XMLNodeOptions(), XMLNodeOptions(XMLNodeOption::TidyXML)}) {
            // The joined array is a temporary that lives until the end of this full expression.
            // The pointer is thus valid during parse(), which makes its own copy.
            XMLDocument document = parse(QByteArray(QByteArray(laughs) + body).constData(), options);
            // Refusing the document is as good as not expanding it; tidy mode reads it without the text.
            ASSERT_TRUE(!document.isNull() || options == XMLNodeOptions()) << body;
            if (document.isNull())
                continue;
            // The bound is on the root as written out, so expanded text would be noticed in an
            // attribute as well as in a child.
            EXPECT_LT(document.rootElement().XMLString().size(), 1000) << body;
        }
    }
}

// TEST_F takes the suite's name from its fixture class, so this empty class gives the file tests
// their own name on top of the shared temporary folder.
class XMLReadFiles : public TemporaryFolderTest { };

TEST_F(XMLReadFiles, ExternalEntitiesAndDTDsAreNeverLoaded)
{
    // Both files contain "SECRET", so one search of the written document further down detects a
    // leak from either of them.
    const QString secret = writeFile(u"secret.txt"_qs, "TOPSECRET");
    const QString dtd = writeFile(u"outside.dtd"_qs, "<!ENTITY leak \"DTDSECRET\">");
    const QByteArray secretURL = QUrl::fromLocalFile(secret).toEncoded();
    const QByteArray dtdURL = QUrl::fromLocalFile(dtd).toEncoded();
    // Four ways of pointing outside: a general entity with a file URL, the same with a bare path,
    // an external DTD, and a parameter entity that would pull in that DTD from the internal
    // subset.
    const QByteArray documents[] = {
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"" + secretURL + "\">]><r>before &x; after</r>",
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"" + secret.toUtf8() + "\">]><r>before &x; after</r>",
        "<!DOCTYPE r SYSTEM \"" + dtdURL + "\"><r>before &leak; after</r>",
        "<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + dtdURL + "\"> %p;]><r>before &leak; after</r>",
    };
    for (const QByteArray& xml : documents) {
        for (XMLNodeOptions options : {XMLNodeOptions(), XMLNodeOptions(XMLNodeOption::TidyXML)}) {
            XMLDocument document = XMLDocument::fromData(xml, options);
            ASSERT_TRUE(!document.isNull() || options == XMLNodeOptions()) << xml.constData();
            if (document.isNull())
                continue;
            const QString written = document.XMLString();
            EXPECT_FALSE(written.contains(u"SECRET"_qs)) << xml.constData();
            // The reference leaves no trace, so the space before it and the one after it meet. A
            // strict read may refuse the document instead, but if it accepts it, the same text is
            // required.
            EXPECT_EQ(document.rootElement().stringValue(), u"before  after"_qs) << xml.constData();
        }
    }
}

TEST_F(XMLReadFiles, FilesInTheirEncodings)
{
    // The byte E9 is é in ISO-8859-1 and is not valid UTF-8 before "<", so the right text comes
    // out only if the declared encoding is used. The UTF-16 file has no declaration and is
    // recognised by its byte order mark.
    const QString latin1 = writeFile(u"latin1.xml"_qs, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>caf\xE9</r>");
    QStringEncoder toUtf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QString utf16 = writeFile(u"utf16.xml"_qs, toUtf16(u"<r>Ελληνικά</r>"_qs));
    platform::Error error;
    EXPECT_EQ(XMLDocument::fromFile(latin1, {}, &error).rootElement().stringValue(), u"café"_qs);
    EXPECT_EQ(XMLDocument::fromURL(QUrl::fromLocalFile(utf16), {}, &error).rootElement().stringValue(), u"Ελληνικά"_qs);
    // A string is text already: its declaration's encoding name does not apply.
    EXPECT_EQ(XMLDocument::fromXMLString(u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>Ωmega</r>"_qs)
                  .rootElement()
                  .stringValue(),
        u"Ωmega"_qs);

    // A file that cannot be found is an error of the file system's domain. One that is read but
    // malformed is a parser error, and then the path is added to the user info so that a message
    // can name the file.
    EXPECT_TRUE(XMLDocument::fromFile(pathFor(u"missing.xml"_qs), {}, &error).isNull());
    EXPECT_EQ(error.domain, platform::CocoaErrorDomain);
    EXPECT_EQ(error.code, platform::FileReadNoSuchFileError);

    const QString broken = writeFile(u"broken.xml"_qs, "<r><a></r>");
    EXPECT_TRUE(XMLDocument::fromFile(broken, {}, &error).isNull());
    EXPECT_EQ(error.domain, platform::XMLParserErrorDomain);
    EXPECT_EQ(error.userInfo.value(platform::FilePathErrorKey).toString(), broken);
}

TEST(XMLRead, LargeAndDeepDocumentsAsWritten)
{
    // Deeper than libxml2's default limit and with a text above its 10 MB limit: files the writer makes.
    XMLElement root = XMLElement::create(u"r"_qs);
    XMLElement innermost = root;
    // Every new element is added to the previous one and then takes its place as the innermost,
    // which gives 400 levels below the root. The variables are handles to shared nodes, so root
    // ends up holding the whole chain.
    for (int depth = 0; depth < 400; ++depth) {
        XMLElement child = XMLElement::create(u"n"_qs);
        innermost.addChild(child);
        innermost = child;
    }
    const QString longText(11 * 1000 * 1000, u'x');
    innermost.setStringValue(longText);
    const QByteArray data = XMLDocument::create(root).XMLData();
    platform::Error error;
    XMLDocument reread = XMLDocument::fromData(data, {}, &error);
    ASSERT_FALSE(reread.isNull()) << error.localizedDescription().toStdString();
    EXPECT_EQ(reread.rootElement().stringValue().size(), longText.size());
    // Equal bytes after a second writing show that nothing was changed, cut or reformatted on the
    // way through the reader.
    EXPECT_EQ(reread.XMLData(), data);
}

namespace {

QByteArray nested(int depth, const QByteArray& inside = "x")
{
    // A depth of 2 gives `<n><n>x</n></n>`: one chain with the content in its innermost element.
    return QByteArray("<n>").repeated(depth) + inside + QByteArray("</n>").repeated(depth);
}

QByteArray utf16(const QByteArray& ascii)
{
    // Takes ASCII, where each byte is one character. In the result every character fills two bytes
    // after the byte order mark, so limits that look at the raw data meet a different layout for
    // the same markup.
    QStringEncoder toUtf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return toUtf16(QString::fromLatin1(ascii));
}

// The depth of the deepest element below (and counting) the element.
int depthOf(const XMLNode& element)
{
    // Follows the first child at each level, which is exact for the chains made by nested(). A
    // text at the bottom adds 0, and a node without children ends the walk. Being a loop, it uses
    // no more stack for a deep tree.
    int depth = 0;
    for (XMLNode node = element; !node.isNull(); node = node.childCount() ? node.childAtIndex(0) : XMLNode())
        depth += node.isElement() ? 1 : 0;
    return depth;
}

} // namespace

// Data from outside may be built to exhaust the stack, memory or time: each such document is refused by a
// strict read, read in part by a tidying one, and never crashes.
TEST(XMLRead, OutsideDataIsBounded)
{
    const QByteArray bigEntity = "<!DOCTYPE r [<!ENTITY big \"" + QByteArray(10000, 'a') + "\">]>";
    // a0 has 10 characters and each of the nine levels above it repeats the one below 10 times, so
    // `&a9;` would expand to 10^10 characters from a few hundred bytes.
    QByteArray laughs = "<!DOCTYPE r [<!ENTITY a0 \"aaaaaaaaaa\">";
    for (int level = 1; level <= 9; ++level)
        laughs += "<!ENTITY a" + QByteArray::number(level) + " \""
            + QByteArray("&a" + QByteArray::number(level - 1) + ";").repeated(10) + "\">";
    laughs += "]>";
    // The names are numbered and so all different; the refusal cannot come from a duplicate
    // attribute.
    QByteArray attributes = "<r";
    for (int n = 0; n < 100000; ++n)
        attributes += " a" + QByteArray::number(n) + "=\"\"";
    attributes += "/>";
    const struct {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"deep nesting", nested(20000)},
        {"deep nesting, UTF-16", utf16(nested(20000))},
        {"one entity used 10,000 times in text",
            bigEntity + "<r><t>" + QByteArray("&big;").repeated(10000) + "</t></r>"},
        {"one entity used 10,000 times in a value",
            bigEntity + "<r t=\"" + QByteArray("&big;").repeated(10000) + "\"/>"},
        {"nested entities", laughs + "<r>&a9;</r>"},
        {"nested entities, UTF-16", utf16(laughs + "<r>&a9;</r>")},
        {"100,000 attributes", attributes},
        {"100,000 attributes, UTF-16", utf16(attributes)},
    };
    for (const auto& hostile : cases) {
        platform::Error error;
        EXPECT_TRUE(XMLDocument::fromData(hostile.data, {}, &error).isNull()) << hostile.name;
        EXPECT_EQ(error.domain, platform::XMLParserErrorDomain) << hostile.name;
        const XMLDocument tidied = XMLDocument::fromData(hostile.data, XMLNodeOption::TidyXML);
        if (tidied.isNull())
            continue;
        EXPECT_LE(depthOf(tidied.rootElement()), XMLDocument::MaximumNestingDepth) << hostile.name;
        // The allowance is 20 times the input plus 2 MiB. For the entity used in text that is
        // about 60 KB of input and some 3.3 MB of output, far below the 100 MB a full expansion
        // would give.
        EXPECT_LE(tidied.XMLData().size(), 20 * hostile.data.size() + (1 << 21)) << hostile.name;
    }

    // Just inside the limits reads whole.
    EXPECT_EQ(depthOf(XMLDocument::fromData(nested(XMLDocument::MaximumNestingDepth)).rootElement()),
        XMLDocument::MaximumNestingDepth);
    // 100 uses of a 10,000 character entity give exactly 1,000,000 characters, so the limits must
    // let ordinary repetition through without trimming it.
    EXPECT_EQ(XMLDocument::fromData(bigEntity + "<r>" + QByteArray("&big;").repeated(100) + "</r>")
                  .rootElement()
                  .stringValue()
                  .size(),
        1000000);
    // Quoted markup in the DOCTYPE, comments and values is no attribute.
    QByteArray quotedMarkup = "<!DOCTYPE r [<!-- it's --><!ENTITY e \"a='1' b='2'\">]><r v=\"x a='1' b='2'>\">";
    // The apostrophe in "it's" must not open a quoted value, nor the ">" inside v end the tag. The
    // repeated part then adds 60,000 pairs that look like attributes but stand in comments and
    // CDATA, and a strict read still has to accept them.
    quotedMarkup += QByteArray("<!-- a=1 --><![CDATA[ a=1 b=2 ]]>").repeated(20000) + "</r>";
    EXPECT_FALSE(XMLDocument::fromData(quotedMarkup).isNull());
}

TEST(XMLRead, FragmentAsElement)
{
    platform::Error error;
    XMLElement element = XMLElement::fromXMLString(u"<a x=\"1\"><b>t</b></a>"_qs, &error);
    ASSERT_FALSE(element.isNull());
    // An element parsed from a string stands alone, with no parent, not even a document around it.
    EXPECT_TRUE(element.parent().isNull());
    EXPECT_EQ(element.stringValue(), u"t"_qs);
    EXPECT_TRUE(XMLElement::fromXMLString(u"<a><b></a>"_qs, &error).isNull());
    EXPECT_EQ(error.domain, platform::XMLParserErrorDomain);
}
