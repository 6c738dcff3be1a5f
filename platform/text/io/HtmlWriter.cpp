/*
 * Writes a range of an attributed text as an HTML page in bytes. The range is cut into paragraphs
 * with their styles, which are then written as tables, lists, headings and plain paragraphs into a
 * body string, with tables recursing into their cells. Each distinct CSS text met on the way is
 * registered as a numbered class, so the head with its style rules is put together after the body.
 * The list of excluded elements chooses between XHTML and HTML, between classes and inline CSS,
 * and which enclosing tags appear. The encoding decides which characters of the text become
 * numeric references.
 */
#include "platform/text/io/HtmlWriter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Attributes.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAlignment.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"
#include "platform/text/io/DocumentAttributes.h"
#include "platform/text/io/WriterParagraphs.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace platform {

namespace htmlwriter {

using writerparagraphs::Paragraph;

// One decimal, with a point in every locale: 12 gives "12.0px".
QString pixels(double value)
{
    return QString::number(value, 'f', 1) + QStringLiteral("px");
}

// Two hex digits for each component, padded with zeros: (255, 128, 0) gives "#ff8000". Alpha is
// not written.
QString cssColor(const QColor& color)
{
    return QStringLiteral("#%1%2%3")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'));
}

// Escapes "&", "<", ">" and the double quote, for attribute values.
QString escapedAttribute(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar character : value) {
        switch (character.unicode()) {
        case u'&':
            out += QStringLiteral("&amp;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        case u'"':
            out += QStringLiteral("&quot;");
            break;
        default:
            out += character;
        }
    }
    return out;
}

QString cssFamily(const QString& family)
{
    // Quotes and backslashes would end or change the quoted CSS string, and angle brackets could
    // disturb the style element, where rules are written without HTML escaping. These characters
    // are dropped, not escaped.
    QString escaped = family;
    escaped.remove(u'\'').remove(u'\\').remove(u'<').remove(u'>').remove(u'"');
    return u'\'' + escaped + u'\'';
}

// The CSS list style of a text list's marker format.
QString listStyleType(const TextList& list)
{
    const QString& format = list.markerFormat();
    static const std::pair<const char*, const char*> Styles[]
        = {{"{decimal-leading-zero}", "decimal-leading-zero"}, {"{decimal}", "decimal"},
            {"{lower-roman}", "lower-roman"}, {"{upper-roman}", "upper-roman"}, {"{lower-alpha}", "lower-alpha"},
            {"{lower-latin}", "lower-alpha"}, {"{upper-alpha}", "upper-alpha"}, {"{upper-latin}", "upper-alpha"},
            {"{disc}", "disc"}, {"{circle}", "circle"}, {"{square}", "square"}, {"{box}", "square"}};
    // The placeholder may stand among other text, which is not carried over: "({lower-roman})"
    // gives lower-roman without the parentheses.
    for (const auto& [placeholder, style] : Styles) {
        if (format.contains(QLatin1String(placeholder)))
            return QLatin1String(style);
    }
    // A format without a known placeholder still comes out as numbers or bullets, as the list
    // itself says.
    return list.isOrdered() ? QStringLiteral("decimal") : QStringLiteral("disc");
}

// Holds the state of one output. It keeps references to the text and the attributes, so both must
// outlive it, and write() is meant to run once, since paragraphs and body are only ever appended
// to.
class Writer {
public:
    Writer(const AttributedString& text, Range range, const QVariantMap& attributes);
    QByteArray write();

private:
    void collectParagraphs();
    // Writes the paragraphs [first, end) at table level: tables deeper than it, lists, paragraphs.
    void writeBlocks(size_t first, size_t end, size_t tableLevel, int depth);
    // `level` counts nesting from 1, so the table's cell is `cells[level - 1]`. The answer is the
    // index of the first paragraph after the table.
    size_t writeTable(size_t first, size_t level, int depth);
    // `openEnded` leaves the closing tag to the caller, for list items that may still take a
    // nested list.
    void writeParagraph(const Paragraph& paragraph, const QString& element, int depth, bool openEnded);
    void writeInline(const Paragraph& paragraph, qsizetype from);
    void writeText(QStringView text);
    // The index just past the item's marker, or -1 when there is none.
    qsizetype listMarkerEnd(const Paragraph& paragraph) const;
    QString paragraphCSS(const Paragraph& paragraph) const;
    QString spanCSS(const Attributes& attributes, const QFont& paragraphFont, const QColor& paragraphColor) const;
    // ' class="x1"' for the CSS, or a style attribute when the CSS goes inline; "" for empty CSS.
    QString styleAttribute(const QString& prefix, const QString& css);
    void newLine(int depth);
    QFont fontAt(const Attributes& attributes) const;
    bool excludes(const char* element) const { return m_excluded.contains(QLatin1String(element)); }

    const AttributedString& m_text;
    const Range m_range;
    const QVariantMap& m_attributes;
    QSet<QString> m_excluded;
    // Tells an empty list from no list: an empty one switches to XHTML and keeps runs of spaces,
    // while no list at all does neither.
    bool m_hasExcludedList = false;
    bool m_xhtml = false;
    bool m_inlineCSS = false;
    bool m_inlineHeadingCSS = false;
    bool m_keepSpaces = false;
    int m_prefixSpaces = 0;
    // Number of the output encoding, also the index into the charset names in write().
    int m_encoding = 4;
    std::vector<Paragraph> m_paragraphs;
    QString m_body;
    // Classes by prefix ("p", "span" ...): their CSS texts in order of first use.
    QHash<QString, QStringList> m_classes;
    // The prefixes in order of first use. QHash has no order to rely on, so this list fixes the
    // order of the style rules.
    QStringList m_classOrder;
};

Writer::Writer(const AttributedString& text, Range range, const QVariantMap& attributes)
    : m_text(text)
    , m_range(range)
    , m_attributes(attributes)
{
    const QVariant excluded = attributes.value(ExcludedElementsDocumentAttribute);
    if (excluded.isValid()) {
        m_hasExcludedList = true;
        // Lowered here, while excludes() is asked with lower-case names; together this makes the
        // comparison ignore case.
        for (const QString& name : excluded.toStringList())
            m_excluded.insert(name.toLower());
    }
    m_xhtml = m_hasExcludedList && !excludes("xml");
    // Without a head or a style element there is no place for class rules, so the CSS moves into
    // style attributes.
    m_inlineCSS = excludes("head") || excludes("style");
    m_inlineHeadingCSS = m_attributes.value(InlineHeadingStylesDocumentAttribute).toBool();
    m_keepSpaces = m_hasExcludedList && !excludes("apple-converted-space");
    // A negative number gives no indent, and 40 gives 16 spaces for each level.
    m_prefixSpaces = std::clamp(attributes.value(PrefixSpacesDocumentAttribute).toInt(), 0, 16);
    if (attributes.contains(CharacterEncodingDocumentAttribute))
        m_encoding = attributes.value(CharacterEncodingDocumentAttribute).toInt();
    // Any other number falls back to 4, which is UTF-8. This also keeps the index into the charset
    // names within bounds.
    if (m_encoding != 1 && m_encoding != 5 && m_encoding != 12)
        m_encoding = 4;
}

void Writer::collectParagraphs()
{
    const QString& string = m_text.string();
    const qsizetype end = m_range.max();
    qsizetype position = m_range.location;
    while (position < end) {
        Paragraph paragraph = writerparagraphs::paragraphFrom(string, position, end);
        // The style at the first character stands for the whole paragraph. Without one, or with a
        // value of another type, the paragraph keeps its default style.
        const QVariant style = m_text.attribute(ParagraphStyleAttributeName, position);
        if (style.metaType() == QMetaType::fromType<ParagraphStyle>())
            writerparagraphs::setStyle(paragraph, style.value<ParagraphStyle>());
        // The loop relies on each paragraph ending after the position where it began.
        position = paragraph.end;
        m_paragraphs.push_back(std::move(paragraph));
    }
}

QFont Writer::fontAt(const Attributes& attributes) const
{
    const QVariant value = attributes.value(FontAttributeName);
    if (value.metaType() == QMetaType::fromType<QFont>())
        return value.value<QFont>();
    // Text without a font is treated as Helvetica 12 for paragraphs and spans alike, so such a run
    // needs no font of its own in a paragraph that also begins without one.
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSizeF(12);
    return font;
}

void Writer::newLine(int depth)
{
    // Starts a new line unless the body is empty or already stands at the start of one. At depth 3
    // with 2 prefix spaces the indent is 6; with 0 prefix spaces only the line break remains.
    if (!m_body.isEmpty() && !m_body.endsWith(u'\n'))
        m_body += u'\n';
    m_body += QString(qsizetype(std::max(depth, 0)) * m_prefixSpaces, u' ');
}

QString Writer::styleAttribute(const QString& prefix, const QString& css)
{
    if (css.isEmpty())
        return {};
    if (m_inlineCSS)
        return QStringLiteral(" style=\"%1\"").arg(escapedAttribute(css));
    QStringList& list = m_classes[prefix];
    // Equal CSS texts share one class, numbered from 1: a second paragraph with the same CSS as
    // the first reuses "p1". The number follows the prefix directly, so the first class of h1
    // headings is "h11".
    qsizetype index = list.indexOf(css);
    if (index < 0) {
        if (list.isEmpty())
            m_classOrder.append(prefix);
        list.append(css);
        index = list.size() - 1;
    }
    // write() shortens span to s in the same way when it prints the rules; the two must agree, or
    // the classes would match nothing.
    QString name = prefix == QLatin1String("span") ? QStringLiteral("s") : prefix;
    return QStringLiteral(" class=\"%1%2\"").arg(name).arg(index + 1);
}

QString Writer::paragraphCSS(const Paragraph& paragraph) const
{
    const ParagraphStyle& style = paragraph.style;
    QStringList css;
    // Only a negative tail indent becomes a right margin: -20 gives 20.0px, while zero or a
    // positive value gives 0.0px.
    const double right = style.tailIndent() < 0 ? -style.tailIndent() : 0;
    // The four values stand in the order of the CSS shorthand: top, right, bottom, left.
    css << QStringLiteral("margin: %1 %2 %3 %4")
               .arg(pixels(style.paragraphSpacingBefore()), pixels(right), pixels(style.paragraphSpacing()),
                   pixels(style.headIndent()));
    // CSS measures text-indent from the left margin, which already is the head indent. A head
    // indent of 36 with a first line at 0 therefore gives -36.0px.
    const double textIndent = style.firstLineHeadIndent() - style.headIndent();
    if (textIndent != 0)
        css << QStringLiteral("text-indent: %1").arg(pixels(textIndent));
    switch (style.alignment()) {
    case TextAlignment::Right:
        css << QStringLiteral("text-align: right");
        break;
    case TextAlignment::Center:
        css << QStringLiteral("text-align: center");
        break;
    case TextAlignment::Justified:
        css << QStringLiteral("text-align: justify");
        break;
    case TextAlignment::Left:
        css << QStringLiteral("text-align: left");
        break;
    // Any other alignment writes nothing and leaves the choice to the browser.
    default:
        break;
    }
    // A fixed height, where minimum and maximum are equal, wins over a multiple. Otherwise a
    // multiple of 1.2 gives 120%, and a multiple of 1 is left out.
    if (style.minimumLineHeight() > 0 && style.minimumLineHeight() == style.maximumLineHeight())
        css << QStringLiteral("line-height: %1").arg(pixels(style.minimumLineHeight()));
    else if (style.lineHeightMultiple() > 0 && style.lineHeightMultiple() != 1)
        css << QStringLiteral("line-height: %1%").arg(std::lround(style.lineHeightMultiple() * 100));
    // The font and color of the first character go into the paragraph's CSS; spanCSS() then states
    // only what differs from them.
    if (paragraph.start < m_text.length()) {
        const Attributes attributes = m_text.attributesAtIndex(paragraph.start);
        const QFont font = fontAt(attributes);
        css << QStringLiteral("font: %1 %2").arg(pixels(font.pointSizeF()), cssFamily(font.family()));
        const QColor color = attributes.value(ForegroundColorAttributeName).value<QColor>();
        if (color.isValid())
            css << QStringLiteral("color: %1").arg(cssColor(color));
    }
    return css.join(QStringLiteral("; "));
}

QString Writer::spanCSS(const Attributes& attributes, const QFont& paragraphFont, const QColor& paragraphColor) const
{
    QStringList css;
    const QFont font = fontAt(attributes);
    if (font.family() != paragraphFont.family() || font.pointSizeF() != paragraphFont.pointSizeF())
        css << QStringLiteral("font: %1 %2").arg(pixels(font.pointSizeF()), cssFamily(font.family()));
    // A run without a color in a colored paragraph has to say black itself, or it would inherit
    // the paragraph's color. The comparison by rgb() ignores alpha, which is not written either.
    const QColor color = attributes.value(ForegroundColorAttributeName).value<QColor>();
    if (color.isValid() && (!paragraphColor.isValid() || color.rgb() != paragraphColor.rgb()))
        css << QStringLiteral("color: %1").arg(cssColor(color));
    else if (!color.isValid() && paragraphColor.isValid())
        css << QStringLiteral("color: #000000");
    const QColor background = attributes.value(BackgroundColorAttributeName).value<QColor>();
    if (background.isValid())
        css << QStringLiteral("background-color: %1").arg(cssColor(background));
    // Both lines go into one declaration, since a second text-decoration would replace the first.
    QStringList decorations;
    if (attributes.value(UnderlineStyleAttributeName).toInt() != 0)
        decorations << QStringLiteral("underline");
    if (attributes.value(StrikethroughStyleAttributeName).toInt() != 0)
        decorations << QStringLiteral("line-through");
    if (!decorations.isEmpty())
        css << QStringLiteral("text-decoration: %1").arg(decorations.join(u' '));
    const int superscript = attributes.value(SuperscriptAttributeName).toInt();
    const double baseline = attributes.value(BaselineOffsetAttributeName).toDouble();
    // The superscript attribute decides first; the baseline offset counts only where that is 0.
    if (superscript > 0 || (superscript == 0 && baseline > 0))
        css << QStringLiteral("vertical-align: super");
    else if (superscript < 0 || baseline < 0)
        css << QStringLiteral("vertical-align: sub");
    return css.join(QStringLiteral("; "));
}

qsizetype Writer::listMarkerEnd(const Paragraph& paragraph) const
{
    const QList<std::shared_ptr<TextList>>& lists = paragraph.style.textLists();
    if (lists.isEmpty() || !lists.last())
        return -1;
    const QString& string = m_text.string();
    // The marker of the platform's lists stands between two tabs at the start of the item; HTML readers
    // make their own markers.
    if (paragraph.start < paragraph.contentEnd && string.at(paragraph.start) == u'\t') {
        // In "\t1.\tMilk" starting at 0 the second tab is at 3, so the answer is 4, the index of
        // "M". The search can run on into later paragraphs, so a tab found beyond this one's
        // content counts as none.
        const qsizetype second = string.indexOf(u'\t', paragraph.start + 1);
        return second > 0 && second < paragraph.contentEnd ? second + 1 : -1;
    }
    return -1;
}

void Writer::writeText(QStringView text)
{
    qsizetype spaces = 0;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const char16_t character = text.at(index).unicode();
        // Three spaces come out as space, no-break space, space. The count starts anew with each
        // call, and so with each attribute run.
        if (character == u' ' && m_keepSpaces) {
            // Every second space of a run is a no-break space, so that readers keep the run's width.
            m_body += (spaces++ % 2 == 1) ? QStringLiteral("&nbsp;") : QStringLiteral(" ");
            continue;
        }
        spaces = 0;
        switch (character) {
        case u'&':
            m_body += QStringLiteral("&amp;");
            continue;
        case u'<':
            m_body += QStringLiteral("&lt;");
            continue;
        case u'>':
            m_body += QStringLiteral("&gt;");
            continue;
        case u'\t':
            m_body += u'\t';
            continue;
        // The line separator and the vertical tab both become a line break inside the paragraph.
        case 0x2028:
        case u'\v':
            m_body += m_xhtml ? QStringLiteral("<br />") : QStringLiteral("<br>");
            continue;
        case 0xFFFC:
            continue; // attachments are left out
        default:
            break;
        }
        // Control characters and the two noncharacters are dropped, since they have no place in
        // HTML or XML text. Tab and vertical tab were dealt with above.
        if (character < 0x20 || (character >= 0x7F && character < 0xA0) || character == 0xFFFE || character == 0xFFFF)
            continue;
        char32_t codePoint = character;
        qsizetype units = 1;
        // A surrogate pair is one character and has to be written as one: outside UTF-8, U+1F600
        // becomes "&#128512;" and not two references.
        if (QChar::isHighSurrogate(character) && index + 1 < text.size() && text.at(index + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(character, text.at(index + 1).unicode());
            units = 2;
        } else if (QChar::isSurrogate(character)) {
            continue; // a lone surrogate is no character
        }
        // Encodings 5 and 12 write 0xA0 to 0xFF directly, where Latin-1 and Windows-1252 agree.
        // The euro sign, U+20AC, becomes "&#8364;" even for Windows-1252, because write() encodes
        // both as Latin-1.
        const bool encodable = m_encoding == 4 || codePoint < 0x80
            || ((m_encoding == 5 || m_encoding == 12) && codePoint < 0x100 && codePoint >= 0xA0);
        if (encodable)
            m_body += text.mid(index, units);
        else
            m_body += QStringLiteral("&#%1;").arg(uint(codePoint));
        // The loop adds one itself, so a surrogate pair moves on by two in all.
        index += units - 1;
    }
}

void Writer::writeInline(const Paragraph& paragraph, qsizetype from)
{
    const QString& string = m_text.string();
    // This is the character that paragraphCSS() takes font and color from, even when the output
    // begins after a list marker. Spans compared with any other character would state the wrong
    // differences.
    const Attributes first = m_text.attributesAtIndex(std::min(paragraph.start, m_text.length() - 1));
    const QFont paragraphFont = fontAt(first);
    const QColor paragraphColor = first.value(ForegroundColorAttributeName).value<QColor>();
    const QString lineBreak = m_xhtml ? QStringLiteral("<br />") : QStringLiteral("<br>");
    QVariant openLink;
    bool wroteSomething = false;
    qsizetype position = from;
    while (position < paragraph.contentEnd) {
        Range run;
        const Attributes attributes
            = m_text.attributesAtIndex(position, &run, Range(position, paragraph.contentEnd - position));
        // Runs are cut at the end of the paragraph's content, so formatting that goes on into the
        // next paragraph is opened again there.
        const qsizetype end = std::min(run.max(), paragraph.contentEnd);
        const QStringView piece = QStringView(string).mid(position, end - position);
        position = end;
        QString visible = piece.toString();
        visible.remove(AttachmentCharacter);
        // A run of attachments alone writes nothing, not even empty tags or an empty link.
        if (visible.isEmpty())
            continue;
        const QVariant link = attributes.value(LinkAttributeName);
        // Only URLs and strings give an address; a link value of another type leaves it empty, and
        // no anchor is opened.
        QString href;
        if (link.metaType() == QMetaType::fromType<QUrl>())
            href = link.toUrl().toString(QUrl::FullyEncoded);
        else if (link.metaType() == QMetaType::fromType<QString>())
            href = link.toString();
        // Neighboring runs with an equal link share one anchor, so a link that is partly bold
        // stays one link. The other tags are closed at the end of each run, so the anchor can end
        // here without crossing them.
        if (openLink.isValid() && !attributeValuesEqual(openLink, link)) {
            m_body += QStringLiteral("</a>");
            openLink = QVariant();
        }
        if (!href.isEmpty() && !openLink.isValid()) {
            m_body += QStringLiteral("<a href=\"%1\">").arg(escapedAttribute(href));
            openLink = link;
        }
        // Closing tags are put in at the front, so they come out in the reverse order of the
        // opening ones.
        QStringList closers;
        const QFont font = fontAt(attributes);
        if (!excludes("span")) {
            const QString span
                = styleAttribute(QStringLiteral("span"), spanCSS(attributes, paragraphFont, paragraphColor));
            if (!span.isEmpty()) {
                m_body += QStringLiteral("<span") + span + u'>';
                closers.prepend(QStringLiteral("</span>"));
            }
        } else {
            // Without spans, plain elements carry the text color, underline and strikethrough,
            // each only if its own element is allowed. Font family, size and background are not
            // written for the run.
            if (!excludes("font")) {
                const QColor color = attributes.value(ForegroundColorAttributeName).value<QColor>();
                if (color.isValid()) {
                    m_body += QStringLiteral("<font color=\"%1\">").arg(cssColor(color));
                    closers.prepend(QStringLiteral("</font>"));
                }
            }
            if (!excludes("u") && attributes.value(UnderlineStyleAttributeName).toInt() != 0) {
                m_body += QStringLiteral("<u>");
                closers.prepend(QStringLiteral("</u>"));
            }
            if (!excludes("s") && attributes.value(StrikethroughStyleAttributeName).toInt() != 0) {
                m_body += QStringLiteral("<s>");
                closers.prepend(QStringLiteral("</s>"));
            }
        }
        // Neither the paragraph's CSS nor the span's mentions bold or italic, so both are written
        // as elements whichever branch ran above.
        if (font.bold()) {
            m_body += QStringLiteral("<b>");
            closers.prepend(QStringLiteral("</b>"));
        }
        if (font.italic()) {
            m_body += QStringLiteral("<i>");
            closers.prepend(QStringLiteral("</i>"));
        }
        writeText(piece);
        for (const QString& closer : closers)
            m_body += closer;
        wroteSomething = true;
    }
    if (openLink.isValid())
        m_body += QStringLiteral("</a>");
    // A paragraph without content has no height in a browser, so it gets a line break. This also
    // covers a list item with only its marker and a paragraph that holds only attachments.
    if (!wroteSomething)
        m_body += lineBreak;
}

// A paragraph that holds only pictures of a rule.
bool isRuleParagraph(const AttributedString& text, const Paragraph& paragraph)
{
    // An empty paragraph has no character that could fail the test below, so without this it would
    // pass as a rule.
    if (paragraph.start >= paragraph.contentEnd)
        return false;
    const QString& string = text.string();
    for (qsizetype index = paragraph.start; index < paragraph.contentEnd; ++index) {
        if (string.at(index) != AttachmentCharacter
            || !text.attribute(HtmlWriter::HorizontalRuleAttributeName, index).toBool())
            return false;
    }
    return true;
}

void Writer::writeParagraph(const Paragraph& paragraph, const QString& element, int depth, bool openEnded)
{
    newLine(depth);
    // Several rule pictures in one paragraph give a single rule. List items are not tested, as
    // they must keep their item element.
    if (element == QLatin1String("p") && isRuleParagraph(m_text, paragraph)) {
        m_body += m_xhtml ? QStringLiteral("<hr />") : QStringLiteral("<hr>");
        return;
    }
    QString name = element;
    const qsizetype heading = paragraph.style.headerLevel();
    // HTML has headings from 1 to 6 only; with any other level the paragraph stays a p. Inside a
    // list the item element stays, whatever the level.
    if (element == QLatin1String("p") && heading >= 1 && heading <= 6)
        name = QStringLiteral("h%1").arg(heading);
    if (name != element && m_inlineHeadingCSS) {
        // E-book headings carry their formatting themselves, so readers size them against the book.
        const QString css = paragraphCSS(paragraph);
        m_body += u'<' + name + (css.isEmpty() ? QString() : QStringLiteral(" style=\"%1\"").arg(escapedAttribute(css)))
            + u'>';
    } else {
        m_body += u'<' + name + styleAttribute(name, paragraphCSS(paragraph)) + u'>';
    }
    // Without a marker listMarkerEnd() gives -1, and the larger value is then the paragraph's
    // start.
    writeInline(paragraph, std::max(paragraph.start, listMarkerEnd(paragraph)));
    if (!openEnded)
        m_body += QStringLiteral("</") + name + u'>';
}

// Goes through the paragraphs once with a stack of open lists. For paragraphs in the lists [A],
// [A, B], [A] it opens A, opens B inside A's first item, then closes B and begins A's second item.
void Writer::writeBlocks(size_t first, size_t end, size_t tableLevel, int depth)
{
    // The open lists, outermost first; each has an open item once its first item is written.
    std::vector<std::shared_ptr<TextList>> open;
    // Items are written without their closing tag, so the last one is closed together with its
    // list. The level is taken after the pop, which lines the closing tag up with the opening one.
    const auto closeList = [&] {
        const std::shared_ptr<TextList> list = open.back();
        open.pop_back();
        const int level = depth + int(open.size()) * 2;
        m_body += QStringLiteral("</li>");
        newLine(level);
        m_body += list->isOrdered() ? QStringLiteral("</ol>") : QStringLiteral("</ul>");
    };
    size_t index = first;
    while (index < end) {
        const Paragraph& paragraph = m_paragraphs[index];
        // More cells than the current level means that a deeper table begins here. Open lists end
        // first, so the table does not fall inside a list item, and writing goes on after the
        // table's last paragraph.
        if (paragraph.cells.size() > tableLevel) {
            while (!open.empty())
                closeList();
            index = std::min(writeTable(index, tableLevel + 1, depth), end);
            continue;
        }
        QList<std::shared_ptr<TextList>> lists = paragraph.style.textLists();
        // Null entries go first, because the lists are dereferenced below.
        lists.removeAll(nullptr);
        size_t common = 0;
        // Lists are compared by identity and not by format, so two separate lists that look alike
        // and follow each other stay two lists.
        while (common < open.size() && common < size_t(lists.size()) && open[common] == lists[qsizetype(common)])
            ++common;
        // After this, `open` holds exactly the lists shared with the paragraph before, so equal
        // sizes below mean that the innermost list goes on.
        while (open.size() > common)
            closeList();
        if (lists.isEmpty()) {
            writeParagraph(paragraph, QStringLiteral("p"), depth, false);
            ++index;
            continue;
        }
        if (open.size() == size_t(lists.size())) {
            // The next item of the innermost list.
            m_body += QStringLiteral("</li>");
        } else {
            // Lists begin here; a nested list goes into the open item of its enclosing list (an empty item
            // when the enclosing list has none yet).
            for (qsizetype level = qsizetype(open.size()); level < lists.size(); ++level) {
                const std::shared_ptr<TextList>& list = lists[level];
                newLine(depth + int(level) * 2);
                const QString element = list->isOrdered() ? QStringLiteral("ol") : QStringLiteral("ul");
                m_body += u'<' + element
                    + styleAttribute(element, QStringLiteral("list-style-type: %1").arg(listStyleType(*list)));
                if (list->isOrdered() && list->startingItemNumber() != 1)
                    m_body += QStringLiteral(" start=\"%1\"").arg(list->startingItemNumber());
                m_body += u'>';
                open.push_back(list);
                if (level + 1 < lists.size()) {
                    newLine(depth + int(level) * 2 + 1);
                    m_body += QStringLiteral("<li>");
                }
            }
        }
        // At depth 1 the outer list stands at 1 and its items at 2, a nested list at 3 and its
        // items at 4.
        writeParagraph(paragraph, QStringLiteral("li"), depth + int(open.size()) * 2 - 1, true);
        ++index;
    }
    while (!open.empty())
        closeList();
}

size_t Writer::writeTable(size_t first, size_t level, int depth)
{
    const std::shared_ptr<TextTable> table = m_paragraphs[first].cells[level - 1]->table();
    using writerparagraphs::CellGroup;
    size_t tableEnd = first;
    // The call sets `tableEnd`, which is handed back at the end so that writeBlocks() knows where
    // to go on.
    const std::vector<CellGroup> cells = writerparagraphs::cellsOfTable(m_paragraphs, first, level, tableEnd);

    // Serves the table as a whole and each of its cells, as both are text blocks.
    const auto boxCSS = [](const TextBlock& block) {
        QStringList css;
        const auto measure = [](const TextBlock::Measure& m) {
            return m.type == TextBlock::ValueType::Percentage ? QStringLiteral("%1%").arg(m.value) : pixels(m.value);
        };
        const TextBlock::Measure width = block.value(TextBlock::Dimension::Width);
        if (width.value > 0)
            css << QStringLiteral("width: %1").arg(measure(width));
        // A fully transparent background is left out, since cssColor() drops alpha and would make
        // it opaque.
        if (block.backgroundColor().isValid() && block.backgroundColor().alpha() > 0)
            css << QStringLiteral("background-color: %1").arg(cssColor(block.backgroundColor()));
        QStringList borders;
        bool hasBorder = false;
        // The edges are listed in the order of the CSS shorthand: top, right, bottom, left. All
        // four widths are written as soon as one is above 0.
        for (const TextBlock::Edge edge :
            {TextBlock::Edge::MinY, TextBlock::Edge::MaxX, TextBlock::Edge::MaxY, TextBlock::Edge::MinX}) {
            const TextBlock::Measure border = block.width(TextBlock::Layer::Border, edge);
            hasBorder = hasBorder || border.value > 0;
            borders << pixels(border.value);
        }
        if (hasBorder) {
            css << QStringLiteral("border-style: solid") << QStringLiteral("border-width: %1").arg(borders.join(u' '));
            // One color serves all four sides, taken from the MinY edge, with black when that edge
            // has none.
            const QColor color = block.borderColor(TextBlock::Edge::MinY);
            css << QStringLiteral("border-color: %1")
                       .arg(color.isValid() ? cssColor(color) : QStringLiteral("#000000"));
        }
        QStringList padding;
        bool hasPadding = false;
        for (const TextBlock::Edge edge :
            {TextBlock::Edge::MinY, TextBlock::Edge::MaxX, TextBlock::Edge::MaxY, TextBlock::Edge::MinX}) {
            const TextBlock::Measure inner = block.width(TextBlock::Layer::Padding, edge);
            hasPadding = hasPadding || inner.value > 0;
            padding << pixels(inner.value);
        }
        if (hasPadding)
            css << QStringLiteral("padding: %1").arg(padding.join(u' '));
        return css.join(QStringLiteral("; "));
    };

    QStringList tableCSS;
    if (table->collapsesBorders())
        tableCSS << QStringLiteral("border-collapse: collapse");
    if (const QString box = boxCSS(*table); !box.isEmpty())
        tableCSS << box;
    newLine(depth);
    // Browsers put space between and inside cells by default; the zeros remove it, so that only
    // the CSS of the cells decides.
    m_body += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\"")
        + styleAttribute(QStringLiteral("t"), tableCSS.join(QStringLiteral("; "))) + u'>';
    newLine(depth + 1);
    m_body += QStringLiteral("<tbody>");
    size_t cellIndex = 0;
    while (cellIndex < cells.size()) {
        const qsizetype row = cells[cellIndex].block->startingRow();
        newLine(depth + 2);
        m_body += QStringLiteral("<tr>");
        // Cells that follow each other with the same starting row share one row element, so this
        // relies on the cells being ordered by starting row.
        while (cellIndex < cells.size() && cells[cellIndex].block->startingRow() == row) {
            const CellGroup& cell = cells[cellIndex];
            const TextTableBlock& block = *cell.block;
            newLine(depth + 3);
            // Indexed by the number of the vertical alignment, clamped to these four words.
            static const char* const Alignments[] = {"top", "middle", "bottom", "baseline"};
            m_body += QStringLiteral("<td valign=\"%1\"")
                          .arg(QLatin1String(Alignments[std::clamp(int(block.verticalAlignment()), 0, 3)]));
            if (block.columnSpan() > 1)
                m_body += QStringLiteral(" colspan=\"%1\"").arg(block.columnSpan());
            if (block.rowSpan() > 1)
                m_body += QStringLiteral(" rowspan=\"%1\"").arg(block.rowSpan());
            m_body += styleAttribute(QStringLiteral("td"), boxCSS(block)) + u'>';
            // Passing `level` on makes only deeper tables count as tables inside the cell. With a
            // lower number the call would find this same table again and never end.
            writeBlocks(cell.first, cell.end, level, depth + 4);
            newLine(depth + 3);
            m_body += QStringLiteral("</td>");
            ++cellIndex;
        }
        newLine(depth + 2);
        m_body += QStringLiteral("</tr>");
    }
    newLine(depth + 1);
    m_body += QStringLiteral("</tbody>");
    newLine(depth);
    m_body += QStringLiteral("</table>");
    return tableEnd;
}

QByteArray Writer::write()
{
    collectParagraphs();
    const bool writesBody = !excludes("body");
    // The body must be written before the head below, because this call fills the class lists that
    // the style rules are printed from.
    writeBlocks(0, m_paragraphs.size(), 0, writesBody ? 1 : 0);
    if (!m_body.endsWith(u'\n'))
        m_body += u'\n';

    // The constructor lets only 1, 4, 5 and 12 through, so the empty names are not reached.
    static const char* const Charsets[]
        = {"", "US-ASCII", "", "", "UTF-8", "ISO-8859-1", "", "", "", "", "", "", "windows-1252"};
    const QString charset = QLatin1String(Charsets[m_encoding]);
    const QString close = m_xhtml ? QStringLiteral(" />") : QStringLiteral(">");
    QString out;
    if (m_xhtml && !excludes("xml"))
        out += QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n").arg(charset);
    if (!excludes("doctype")) {
        out += m_xhtml ? QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                                        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n")
                       : QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                                        "\"http://www.w3.org/TR/html4/strict.dtd\">\n");
    }
    if (!excludes("html"))
        out += m_xhtml ? QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">\n") : QStringLiteral("<html>\n");
    if (!excludes("head")) {
        const QString indent(m_prefixSpaces, u' ');
        out += QStringLiteral("<head>\n");
        out += indent
            + QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=%1\"%2\n")
                  .arg(charset, close);
        out += indent + QStringLiteral("<meta http-equiv=\"Content-Style-Type\" content=\"text/css\"%1\n").arg(close);
        QString title = m_attributes.value(TitleDocumentAttribute).toString();
        // HTML requires a title, so a missing or blank one is replaced.
        if (title.trimmed().isEmpty())
            title = QStringLiteral("Untitled");
        out += indent + QStringLiteral("<title>") + escapedAttribute(title) + QStringLiteral("</title>\n");
        // No class is registered when the CSS goes inline, and then there is no style element.
        if (!m_classOrder.isEmpty()) {
            out += indent + QStringLiteral("<style type=\"text/css\">\n");
            for (const QString& prefix : m_classOrder) {
                const QString name = prefix == QLatin1String("span") ? QStringLiteral("s") : prefix;
                const QString selector = prefix == QLatin1String("t") ? QStringLiteral("table") : prefix;
                const QStringList& list = m_classes[prefix];
                // Gives selectors such as "p.p1", "span.s1" and "table.t1". The CSS text is filled
                // in last, because a percent sign followed by a digit in it, say in a font name,
                // would be taken for a placeholder by a later arg().
                for (qsizetype index = 0; index < list.size(); ++index)
                    out += indent + indent
                        + QStringLiteral("%1.%2%3 {%4}\n").arg(selector, name).arg(index + 1).arg(list[index]);
            }
            out += indent + QStringLiteral("</style>\n");
        }
        out += QStringLiteral("</head>\n");
    }
    if (writesBody)
        out += QStringLiteral("<body>\n");
    out += m_body;
    if (writesBody)
        out += QStringLiteral("</body>\n");
    if (!excludes("html"))
        out += QStringLiteral("</html>\n");
    if (m_encoding == 4)
        return out.toUtf8();
    // Every character beyond the encoding is already a character reference.
    return m_encoding == 1 ? out.toLatin1() : QStringEncoder(QStringConverter::Latin1).encode(out);
}

} // namespace htmlwriter

QByteArray HtmlWriter::write(const AttributedString& text, Range range, const QVariantMap& documentAttributes)
{
    // The location is clamped first, as the room left for the length depends on it. In a text of
    // 10 characters (8, 5) becomes (8, 2), and a location past the end gives an empty range and a
    // page without paragraphs.
    const qsizetype location = std::clamp<qsizetype>(range.location, 0, text.length());
    const Range clipped(location, std::clamp<qsizetype>(range.length, 0, text.length() - location));
    return htmlwriter::Writer(text, clipped, documentAttributes).write();
}

} // namespace platform
