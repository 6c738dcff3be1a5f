#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/docx/JXDocxParser.h"
#include "framework/docx/JXDocxUtilities.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/xml/XMLStreamReader.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"

#include <algorithm>
#include <deque>

using platform::Attributes;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;
using platform::XMLElement;

namespace docxparserbody {

const QString pageBreakText = QString(QChar(0x000C));
const QString carriageReturnText = QString(QChar(0x000D));
const QString lineBreakText = QString(QChar(0x2028));
const QString noBreakHyphenText = QString(QChar(0x2011));
const QString softHyphenText = QString(QChar(0x00AD));
const QString uppercaseKey = QStringLiteral("Uppercase");
const QString smallcapsKey = QStringLiteral("Smallcaps");

// The address of a simple field's HYPERLINK instruction (the quoted target after the word, switches aside), or
// none for every other field.
QUrl simpleFieldHyperlink(const QString& instruction)
{
    const QString code = instruction.trimmed();
    if (!code.startsWith(QStringLiteral("HYPERLINK "), Qt::CaseInsensitive))
        return {};
    const qsizetype open = code.indexOf(u'"');
    const qsizetype close = open < 0 ? -1 : code.indexOf(u'"', open + 1);
    if (close <= open + 1)
        return {};
    return QUrl(code.mid(open + 1, close - open - 1));
}

// A symbol code that falls among the C0 control characters (tab aside) names no character to show.
bool isControlCharacter(char16_t unit)
{
    return unit < 0x20 && unit != u'\t';
}

// The blocks of a body or cell: block-level content controls show their content (a cover page's title, a
// table of contents), so their w:sdtContent blocks stand in their place.
void collectBlocks(const XMLElement& parent, QList<XMLElement>& blocks)
{
    for (const XMLElement& child : JXDocxParser::childElements(parent)) {
        if (child.name() == u"w:sdt")
            collectBlocks(JXDocxParser::firstChildElement(child, QStringLiteral("w:sdtContent")), blocks);
        else if (!child.isNull())
            blocks.append(child);
    }
}

// A paragraph that holds a drop cap: a frame of its own (w:framePr w:dropCap "drop" or "margin") for the
// first letters of the paragraph after it.
bool isDropCapFrame(const XMLElement& paragraph)
{
    const XMLElement frame = JXDocxParser::firstChildElement(
        JXDocxParser::firstChildElement(paragraph, QStringLiteral("w:pPr")), QStringLiteral("w:framePr"));
    const QString dropCap = JXDocxParser::attributeValue(frame, QStringLiteral("w:dropCap"));
    return !dropCap.isEmpty() && dropCap.compare(u"none", Qt::CaseInsensitive) != 0;
}

// The drop cap's letters put in front of the paragraph they open, with its formatting of their own (the large
// font) but that paragraph's paragraph attributes: one paragraph, one word ("D" and "rop cap" make "Drop cap").
void joinDropCap(
    MutableAttributedString& paragraph, MutableAttributedString dropCap, const std::optional<Attributes>& newline)
{
    if (dropCap.length() == 0)
        return;
    const Attributes host = paragraph.length() > 0 ? paragraph.attributesAtIndex(0) : newline.value_or(Attributes());
    const Range all(0, dropCap.length());
    for (const QString& key : {platform::ParagraphStyleAttributeName, JXDocxParagraphStyleAttributeName,
             JXDocxParagraphOutlineLevelAttributeName, JXKeepWithNextAttributeName}) {
        if (host.contains(key))
            dropCap.addAttribute(key, host.value(key), all);
        else
            dropCap.removeAttribute(key, all);
    }
    paragraph.insert(dropCap, 0);
}

XMLElement childNamed(const QList<XMLElement>& children, const QString& name)
{
    for (const XMLElement& child : children) {
        if (child.name() == name)
            return child;
    }
    return {};
}

} // namespace docxparserbody

MutableAttributedString JXDocxParser::textFromBodyElements(
    const QList<XMLElement>& elements, const std::shared_ptr<platform::TextTableBlock>& cell)
{
    bool given = false;
    return textFromBodyElementSource(
        [&]() -> std::optional<QList<XMLElement>> {
            if (given)
                return std::nullopt;
            given = true;
            return elements;
        },
        cell);
}

MutableAttributedString JXDocxParser::textFromBodyElementSource(
    const ElementSource& nextElements, const std::shared_ptr<platform::TextTableBlock>& cell)
{
    using namespace docxparserbody;
    MutableAttributedString text;
    text.beginEditing();
    const auto isBlock
        = [](const XMLElement& element) { return element.name() == u"w:p" || element.name() == u"w:tbl"; };
    // The elements read ahead, block-level content controls opened: at least up to the next paragraph or table
    // after the one being read (whether it is the last, a drop cap's paragraph after it), or to the end.
    std::deque<XMLElement> pending;
    bool exhausted = false;
    const auto readAhead = [&]() {
        if (exhausted)
            return false;
        const std::optional<QList<XMLElement>> elements = nextElements();
        if (!elements) {
            exhausted = true;
            return false;
        }
        for (const XMLElement& element : *elements) {
            if (element.name() != u"w:sdt") {
                pending.push_back(element);
                continue;
            }
            QList<XMLElement> blocks;
            collectBlocks(firstChildElement(element, QStringLiteral("w:sdtContent")), blocks);
            pending.insert(pending.end(), blocks.cbegin(), blocks.cend());
        }
        return true;
    };
    const auto blockFollows = [&]() { return std::any_of(pending.cbegin() + 1, pending.cend(), isBlock); };
    // Inside a cell, every paragraph of the range takes the cell as its only block.
    const auto placeInCell = [&text, &cell](qsizetype start) {
        if (!cell || text.length() <= start)
            return;
        QList<std::pair<Range, ParagraphStyle>> styles;
        text.enumerateAttribute(platform::ParagraphStyleAttributeName, Range(start, text.length() - start), {},
            [&styles](const QVariant& value, Range range, bool&) {
                styles.append({range, value.isValid() ? value.value<ParagraphStyle>() : ParagraphStyle()});
            });
        for (auto& [range, style] : styles) {
            style.setTextBlocks({cell});
            text.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), range);
        }
    };
    std::optional<MutableAttributedString> dropCap;
    while (true) {
        while (pending.empty() && readAhead()) { }
        if (pending.empty())
            break;
        while (!blockFollows() && readAhead()) { }
        // Taken out of the list, so that the block's tree goes once it is read.
        const XMLElement block = std::move(pending.front());
        pending.pop_front();
        const bool isLastBlock = isBlock(block) && std::none_of(pending.cbegin(), pending.cend(), isBlock);
        const qsizetype start = text.length();
        if (block.name() == u"w:p") {
            std::optional<Attributes> newlineAttributes;
            MutableAttributedString paragraph = paragraphTextForParagraphElement(block, &newlineAttributes);
            if (isDropCapFrame(block) && !pending.empty() && pending.front().name() == u"w:p") {
                if (dropCap)
                    dropCap->append(paragraph);
                else
                    dropCap = paragraph;
                continue;
            }
            if (dropCap) {
                joinDropCap(paragraph, *dropCap, newlineAttributes);
                dropCap.reset();
            }
            text.append(paragraph);
            if (!isLastBlock || paragraph.length() == 0)
                appendParagraphBreak(text, newlineAttributes, cell);
            placeInCell(start);
        } else if (block.name() == u"w:tbl" && !cell) {
            text.append(tableTextForTableElement(block,
                text.length() > 0 ? std::optional<Attributes>(text.attributesAtIndex(text.length() - 1))
                                  : std::nullopt));
        } else if (block.name() == u"w:tbl") {
            // Tables inside cells are not nested: their paragraphs join the cell.
            extractParagraphs(block, text);
            if (isLastBlock && text.length() > start && text.string().endsWith(u'\n'))
                text.deleteCharacters(Range(text.length() - 1, 1));
            placeInCell(start);
        }
    }
    text.endEditing();
    resizeSuperscriptForText(text);
    return text;
}

void JXDocxParser::extractParagraphs(const XMLElement& element, MutableAttributedString& text)
{
    for (const XMLElement& child : childElements(element)) {
        if (child.name() == u"w:p") {
            std::optional<Attributes> newlineAttributes;
            text.append(paragraphTextForParagraphElement(child, &newlineAttributes));
            appendParagraphBreak(text, newlineAttributes);
        } else {
            extractParagraphs(child, text);
        }
    }
}

void JXDocxParser::createAttributedStringFromBody()
{
    using Event = platform::XMLStreamReader::Event;
    const XMLElement body = firstChildElement(m_documentXMLDoc.rootElement(), QStringLiteral("w:body"));
    if (body.isNull())
        return;
    // The body's blocks come from the part's data one at a time (the outline read it whole once, so it parses):
    // a long document is never a tree at once, and each block's tree goes once its text is made.
    platform::XMLStreamReader reader(m_documentData);
    const auto nameOfStarted = [&]() {
        XMLElement element = reader.startTagElement();
        if (m_documentNamesNamespacesOtherwise)
            nameElementByNamespace(element);
        return element.name();
    };
    bool inBody = false;
    const auto nextElements = [&]() -> std::optional<QList<XMLElement>> {
        for (Event event = reader.next(); event != Event::EndDocument && event != Event::Failed;
             event = reader.next()) {
            if (!inBody) {
                if (event == Event::StartElement && reader.depth() == 2) {
                    if (nameOfStarted() == u"w:body")
                        inBody = true;
                    else if (!reader.skipElement())
                        return std::nullopt;
                }
                continue;
            }
            if (event == Event::EndElement && reader.depth() < 2)
                return std::nullopt;
            if (event != Event::StartElement)
                continue;
            XMLElement block = reader.readElement();
            if (block.isNull())
                return std::nullopt;
            if (m_documentNamesNamespacesOtherwise)
                nameElementByNamespace(block);
            // An alternate-content block stands for its fallback's blocks.
            if (block.name() == u"mc:AlternateContent") {
                XMLElement holder = XMLElement::create(QStringLiteral("w:body"));
                holder.addChild(block);
                return childElements(holder);
            }
            return QList<XMLElement> {block};
        }
        return std::nullopt;
    };
    MutableAttributedString text = textFromBodyElementSource(nextElements);
    fixUpFallbackCommentsAndFootnotesInText(text);
    attributedString = text;
}

void JXDocxParser::appendParagraphBreak(MutableAttributedString& text, const std::optional<Attributes>& attributes,
    const std::shared_ptr<platform::TextTableBlock>& cell) const
{
    Attributes breakAttributes;
    QVariant style;
    if (attributes) {
        breakAttributes = *attributes;
        style = attributes->value(platform::ParagraphStyleAttributeName);
    } else if (text.length() > 0) {
        const Attributes last = text.attributesAtIndex(text.length() - 1);
        style = last.value(platform::ParagraphStyleAttributeName);
        const QVariant font = last.value(platform::FontAttributeName);
        if (font.isValid())
            breakAttributes.insert(platform::FontAttributeName, font);
    }
    if (!attributes && text.length() == 0) {
        // An empty text gives the break no attributes of its own.
    } else {
        ParagraphStyle paragraphStyle = style.isValid() ? style.value<ParagraphStyle>() : ParagraphStyle();
        const bool fits = cell ? !paragraphStyle.textBlocks().isEmpty() && paragraphStyle.textBlocks().first() == cell
                               : paragraphStyle.textBlocks().isEmpty();
        if (!fits)
            paragraphStyle.setTextBlocks(cell ? QList<std::shared_ptr<platform::TextBlock>> {cell}
                                              : QList<std::shared_ptr<platform::TextBlock>> {});
        if (!fits || !attributes || !style.isValid())
            breakAttributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(paragraphStyle));
    }
    text.append(platform::AttributedString(QStringLiteral("\n"), breakAttributes));
}

MutableAttributedString JXDocxParser::paragraphTextForParagraphElement(
    const XMLElement& paragraph, std::optional<Attributes>* newlineAttributes)
{
    if (newlineAttributes)
        newlineAttributes->reset();
    std::optional<Attributes> paragraphAttributes;
    std::optional<ListItem> listItem;
    const XMLElement properties = firstChildElement(paragraph, QStringLiteral("w:pPr"));
    if (!properties.isNull())
        paragraphAttributes
            = paragraphAttributesForParagraphPropertiesElement(properties, true, newlineAttributes, nullptr, &listItem);
    else if (defaultParagraphAttributes)
        paragraphAttributes = defaultParagraphAttributes;
    else
        paragraphAttributes = Attributes {
            {platform::ParagraphStyleAttributeName, QVariant::fromValue(ParagraphStyle::defaultParagraphStyle())}};

    MutableAttributedString text;
    text.beginEditing();
    // A comment range begun in an earlier paragraph goes on from the start of this one; one closed there waits
    // for its reference.
    for (OpenCommentRange& open : m_openCommentRanges) {
        open.beganEarlier = true;
        if (open.closed)
            open.inThisParagraph = false;
        else
            open.range = Range(0, 0);
    }
    // The list marker is text of its own: a tab, the marker, a tab, on the list's tab stops.
    qsizetype markerLength = 0;
    if (listItem) {
        const QString marker = listMarkerForListItem(*listItem);
        const Attributes markerAttributes = newlineAttributes && *newlineAttributes
            ? **newlineAttributes
            : paragraphAttributes.value_or(Attributes());
        text.append(platform::AttributedString(marker, markerAttributes));
        markerLength = marker.size();
    }
    m_currentFieldInfo.reset();
    for (const XMLElement& child : childElements(paragraph))
        constructText(text, child, paragraphAttributes);
    // A text box at the paragraph's end leaves its own break; the paragraph's break takes its place.
    if (text.length() > 0 && text.string().endsWith(u'\n'))
        text.deleteCharacters(Range(text.length() - 1, 1));
    if (markerLength > 0 && text.length() > markerLength) {
        const QVariant font = text.attribute(platform::FontAttributeName, markerLength);
        if (font.isValid())
            text.addAttribute(platform::FontAttributeName,
                platform::FontManager::convertFontToNotHaveTrait(
                    font.value<QFont>(), platform::BoldFontMask | platform::ItalicFontMask),
                Range(0, markerLength));
    }
    markCommentRangesAtParagraphEnd(text);
    text.endEditing();
    return text;
}

void JXDocxParser::constructText(
    MutableAttributedString& text, const XMLElement& element, const std::optional<Attributes>& paragraphAttributes)
{
    const QString name = element.name();
    // Changes are read as accepted: moved text stands where it was moved to (w:moveTo) and nowhere else
    // (w:moveFrom is skipped with the deletions).
    if (name == u"w:ins" || name == u"w:moveTo" || name == u"w:sdt" || name == u"w:sdtContent" || name == u"w:smartTag"
        || name == u"w:customXml") {
        for (const XMLElement& child : childElements(element))
            constructText(text, child, paragraphAttributes);
    } else if (name == u"w:fldSimple") {
        // A simple field keeps its result as it was last shown (a cross-reference, a date, a merge field's text):
        // those are the writer's words. A HYPERLINK field links them.
        const qsizetype start = text.length();
        for (const XMLElement& child : childElements(element))
            constructText(text, child, paragraphAttributes);
        const QUrl link = docxparserbody::simpleFieldHyperlink(attributeValue(element, QStringLiteral("w:instr")));
        if (link.isValid() && !link.isEmpty() && text.length() > start)
            text.addAttribute(platform::LinkAttributeName, link, Range(start, text.length() - start));
    } else if (name == u"w:r") {
        text.append(runTextForRunElement(element, paragraphAttributes, text));
    } else if (name == u"w:hyperlink") {
        text.append(hyperlinkTextForHyperlinkElement(element, paragraphAttributes, text));
    } else if (name == u"w:commentRangeStart") {
        OpenCommentRange open;
        open.identifier = attributeValue(element, QStringLiteral("w:id"));
        open.serial = m_nextCommentSerial++;
        open.range = Range(text.length(), 0);
        m_openCommentRanges.append(open);
    } else if (name == u"w:commentRangeEnd") {
        const qsizetype index = openCommentRangeIndex(attributeValue(element, QStringLiteral("w:id")), true);
        if (index >= 0) {
            OpenCommentRange& open = m_openCommentRanges[index];
            open.range.length = std::max<qsizetype>(0, text.length() - open.range.location);
            open.closed = true;
        }
    }
}

void JXDocxParser::markCommentRangesAtParagraphEnd(MutableAttributedString& text)
{
    if (convertCommentsToInline)
        return;
    // What each range still waiting for its reference took of this paragraph carries its serial.
    for (OpenCommentRange& open : m_openCommentRanges) {
        if (!open.inThisParagraph || open.range.location >= text.length())
            continue;
        const qsizetype end
            = open.closed ? std::min(open.range.location + open.range.length, text.length()) : text.length();
        if (end <= open.range.location)
            continue;
        markCommentSpan(text, Range(open.range.location, end - open.range.location), open.serial);
        open.marked = true;
        CommentSpan& span = m_commentSpans[open.serial];
        span.identifier = open.identifier;
        span.closed = open.closed;
    }
}

bool JXDocxParser::handleFieldsInRunElement(const QList<XMLElement>& children)
{
    using namespace docxparserbody;
    const bool hasText = !childNamed(children, QStringLiteral("w:t")).isNull();
    const XMLElement fieldCharacter = childNamed(children, QStringLiteral("w:fldChar"));
    if (!fieldCharacter.isNull()) {
        const QString type = attributeValue(fieldCharacter, QStringLiteral("w:fldCharType"));
        if (type == u"begin") {
            m_currentFieldInfo = FieldInfo {true, {}};
        } else if (type == u"separate" && m_currentFieldInfo && m_currentFieldInfo->didBegin) {
            m_currentFieldInfo->didBegin = false;
            return !hasText;
        } else if (type == u"end") {
            m_currentFieldInfo.reset();
        }
        return !hasText;
    }
    if (!m_currentFieldInfo || !m_currentFieldInfo->didBegin)
        return false;
    const XMLElement instruction = childNamed(children, QStringLiteral("w:instrText"));
    if (instruction.isNull())
        return false;
    const QString code = instruction.stringValue();
    const QString prefix = QStringLiteral("HYPERLINK \"");
    if (code.startsWith(prefix) && code.size() > prefix.size() && code.endsWith(u'"')) {
        const QUrl url(code.mid(prefix.size(), code.size() - prefix.size() - 1));
        if (url.isValid() && !url.isEmpty())
            m_currentFieldInfo->hyperlink = url;
    }
    return !hasText;
}

MutableAttributedString JXDocxParser::runTextForRunElement(
    const XMLElement& run, const std::optional<Attributes>& paragraphAttributes, MutableAttributedString& enclosingText)
{
    using namespace docxparserbody;
    // The children are listed once: a long document has hundreds of thousands of runs.
    const QList<XMLElement> children = childElements(run);
    Attributes attributes;
    const XMLElement properties = childNamed(children, QStringLiteral("w:rPr"));
    if (!properties.isNull()) {
        bool isRTL = false;
        attributes = textRunAttributesForRunPropertiesElement(
            properties, paragraphAttributes, nullptr, nullptr, nullptr, &isRTL);
        if (isRTL) {
            const QVariant value = attributes.value(platform::ParagraphStyleAttributeName);
            ParagraphStyle style = value.isValid() ? value.value<ParagraphStyle>() : ParagraphStyle();
            style.setBaseWritingDirection(platform::WritingDirection::RightToLeft);
            attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
        }
    } else if (!paragraphAttributes) {
        if (defaultParagraphAttributes)
            attributes.insert(*defaultParagraphAttributes);
        if (defaultCharacterAttributes)
            attributes.insert(*defaultCharacterAttributes);
    } else {
        attributes = *paragraphAttributes;
        if (defaultCharacterAttributes) {
            for (const auto& [key, value] : *defaultCharacterAttributes) {
                if (!attributes.contains(key))
                    attributes.insert(key, value);
            }
        }
    }

    MutableAttributedString result;
    if (handleFieldsInRunElement(children))
        return result;
    if (m_currentFieldInfo && m_currentFieldInfo->hyperlink.isValid() && !m_currentFieldInfo->hyperlink.isEmpty())
        attributes.insert(platform::LinkAttributeName, m_currentFieldInfo->hyperlink);

    const bool uppercase = attributes.value(uppercaseKey).toBool();
    const bool smallcaps = attributes.value(smallcapsKey).toBool();
    const auto appendText
        = [&](const QString& string) { result.append(platform::AttributedString(string, attributes)); };
    result.beginEditing();
    for (const XMLElement& child : children) {
        const QString name = child.name();
        if (name == u"w:t") {
            QString string = child.stringValue();
            if (uppercase)
                string = string.toUpper();
            const qsizetype start = result.length();
            appendText(string);
            if (smallcaps && !string.isEmpty())
                smallCapsText_range(result, Range(start, result.length() - start));
        } else if (name == u"w:tab") {
            appendText(QStringLiteral("\t"));
        } else if (name == u"w:br") {
            appendText(
                attributeValue(child, QStringLiteral("w:type")).toLower() == u"page" ? pageBreakText : lineBreakText);
        } else if (name == u"w:cr") {
            appendText(carriageReturnText);
        } else if (name == u"w:noBreakHyphen") {
            appendText(noBreakHyphenText);
        } else if (name == u"w:softHyphen") {
            appendText(softHyphenText);
        } else if (name == u"w:sym") {
            appendSymbol(result, child, attributes);
        } else if (name == u"w:pict" || name == u"w:object" || name == u"w:drawing") {
            // An embedded object shows its VML preview picture.
            const bool isPict = name != u"w:drawing";
            const std::optional<platform::AttributedString> image
                = isPict ? imageTextFromPictElement(child, attributes) : imageTextFromDrawingElement(child, attributes);
            if (image)
                result.append(*image);
            // A text box's paragraphs stand on lines of their own where the box is anchored.
            if (std::optional<MutableAttributedString> box = textBoxTextInElement(child)) {
                const QString& before = result.length() > 0 ? result.string() : enclosingText.string();
                if (!before.isEmpty() && !before.endsWith(u'\n'))
                    result.append(platform::AttributedString(QStringLiteral("\n"), attributes));
                result.append(*box);
            } else if (isPict && !image) {
                // A shape without a picture keeps its place with a space.
                result.append(platform::AttributedString(QStringLiteral(" "), attributes));
            }
        } else if (name == u"w:ruby") {
            // Ruby keeps its base text (the words themselves); the small reading set above it is left out.
            const XMLElement base = childNamed(childElements(child), QStringLiteral("w:rubyBase"));
            if (!base.isNull()) {
                for (const XMLElement& baseChild : childElements(base))
                    constructText(result, baseChild, paragraphAttributes);
            }
        } else if (name == u"w:footnoteReference" || name == u"w:endnoteReference") {
            handleNoteReference(child, result, enclosingText, paragraphAttributes);
        } else if (name == u"w:commentReference") {
            handleCommentReference(child, result, enclosingText, paragraphAttributes);
        }
    }
    result.endEditing();
    return result;
}

void JXDocxParser::appendSymbol(
    MutableAttributedString& text, const XMLElement& symbol, const Attributes& attributes) const
{
    const QString code = attributeValue(symbol, QStringLiteral("w:char"));
    const QString fontName = attributeValue(symbol, QStringLiteral("w:font"));
    std::optional<QString> tableText;
    if (code.size() > 1 && fontName == u"Symbol")
        tableText = JXDocxUnicodeStringForSymbolCode(code.toUpper());
    else if (code.size() > 1 && fontName == u"Wingdings")
        tableText = JXDocxUnicodeStringForWingdingsCode(code.toUpper());

    Attributes symbolAttributes = attributes;
    const QVariant fontValue = attributes.value(platform::FontAttributeName);
    const double size = fontValue.isValid() ? fontValue.value<QFont>().pointSizeF() : 12;
    QString string;
    if (tableText) {
        string = *tableText;
        for (const char* name : {"Calibri", "Times New Roman", "Palatino"}) {
            if (const std::optional<QFont> font
                = platform::FontManager::fontWithName(QString::fromLatin1(name), size)) {
                symbolAttributes.insert(platform::FontAttributeName, *font);
                break;
            }
        }
    } else {
        if (code.size() >= 2) {
            bool ok = false;
            const uint value = code.toUInt(&ok, 16);
            if (!ok)
                return;
            // Symbol fonts place their characters at F000 and up; codes below it are kept as they are.
            const char16_t unit = char16_t(value >= 0xF000 ? value - 0xF000 : value);
            if (docxparserbody::isControlCharacter(unit))
                return;
            string = QString(QChar(unit));
        } else {
            string = code;
        }
        if (!fontName.isEmpty()) {
            std::optional<QFont> font = platform::FontManager::fontWithName(fontName, size);
            if (!font) {
                // The code means a picture only in its own font: the family stays named even where it is not
                // installed, so that the picture comes back on a machine that has it.
                font = fontValue.isValid() ? fontValue.value<QFont>() : defaultTextFontWithSize(size);
                font->setFamily(fontName);
            }
            symbolAttributes.insert(platform::FontAttributeName, *font);
        }
    }
    text.append(platform::AttributedString(string, symbolAttributes));
}

MutableAttributedString JXDocxParser::hyperlinkTextForHyperlinkElement(const XMLElement& hyperlink,
    const std::optional<Attributes>& paragraphAttributes, MutableAttributedString& enclosingText)
{
    MutableAttributedString text;
    text.beginEditing();
    const QString identifier = attributeValue(hyperlink, QStringLiteral("r:id"));
    QString target = identifier.isNull() ? QString() : valueForRelationshipID(identifier);
    // An address with a place in the page keeps the place; a place alone (a bookmark here) gives no link.
    const QString anchor = attributeValue(hyperlink, QStringLiteral("w:anchor"));
    if (!target.isEmpty() && !anchor.isEmpty() && !target.contains(u'#'))
        target += u'#' + anchor;
    for (const XMLElement& child : childElements(hyperlink)) {
        if (child.name() == u"w:r")
            text.append(runTextForRunElement(child, paragraphAttributes, enclosingText));
    }
    const QUrl url(target);
    if (!target.isEmpty() && url.isValid() && text.length() > 0)
        text.addAttribute(platform::LinkAttributeName, url, Range(0, text.length()));
    text.endEditing();
    return text;
}
