/*
 * Turns HTML into attributed text by parsing it into a libxml2 tree and walking that tree once,
 * depth first. The walk appends styled runs to one growing text, and a paragraph gets its style
 * only when it ends, from the lists, quotes, headings and cells open at that moment. Elements
 * therefore change the shared state on entry, walk their children, end their paragraph and only
 * then put the state back. Pictures are looked up among the bytes the page carries first and in
 * the permitted folder second. Some numeric character references are rewritten before parsing.
 */
#include "platform/text/io/HtmlReader.h"

#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <memory>

namespace platform {

namespace {

const QChar lineSeparator(0x2028);
// Indent that each open list and each open blockquote adds to a paragraph.
constexpr double listIndent = 36.0;

QString nameOf(const xmlNode* node)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(node->name)).toLower();
}

// An absent attribute gives a null string. The callers test with isEmpty() or convert to a number,
// so to them it is the same as an empty value.
QString property(const xmlNode* node, const char* name)
{
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value)
        return {};
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(value));
    // xmlGetProp hands out a copy that the caller owns, so it is freed once the QString has been
    // made.
    xmlFree(value);
    return text;
}

// The character formatting in force at the current point of the walk. It is copied on entering an
// element and put back on leaving, so nested elements add to it.
struct Inline {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool fixedPitch = false;
    int superscript = 0;
    double scale = 1.0;
    QVariant link;
};

struct ListLevel {
    std::shared_ptr<TextList> list;
    // Number that the next item's marker takes; listItem() counts it up.
    qsizetype nextNumber = 1;
};

// Where the next cell of an open table goes. The row starts at -1 because each row element counts
// up before its cells are placed, so the first one lands in row 0.
struct TableState {
    std::shared_ptr<TextTable> table;
    qsizetype row = -1;
    qsizetype column = 0;
    // Largest column end reached by any row so far; it becomes the table's column count.
    qsizetype columns = 0;
    // The cells a rowspan from above covers, as rows [first, end) of columns [first, end): kept as spans, so
    // that a huge span costs no more than a small one.
    struct Covered {
        qsizetype row, rowEnd, column, columnEnd;
    };
    QList<Covered> taken;
    // A cell at row 0, column 1 with rowspan 3 and colspan 2 is kept as rows [1, 3) and columns
    // [1, 3), so in row 1 the columns 1 and 2 are taken and column 3 is free.
    bool isTaken(qsizetype row, qsizetype column) const
    {
        return std::any_of(taken.cbegin(), taken.cend(), [&](const Covered& c) {
            return row >= c.row && row < c.rowEnd && column >= c.column && column < c.columnEnd;
        });
    }
};

// The spans a page may give, bounded as browsers bound them.
constexpr qsizetype maximumRowSpan = 65534;
constexpr qsizetype maximumColumnSpan = 1000;

// Holds the state of one walk. Construction opens an editing session on the text and finish()
// closes it, so the order is construct, walk(), finish(), once for each page.
class Reader {
public:
    // The folder is made canonical here, since isInsideLocalFolder() compares it with canonical
    // file paths. A folder that does not exist gives an empty path, and then no local picture is
    // read.
    Reader(const QUrl& baseURL, const QFont& font, const HtmlReader::Pictures& pictures)
        : m_baseURL(baseURL)
        , m_font(font)
        , m_pictures(pictures)
        , m_localFolder(
              pictures.localFolder.isEmpty() ? QString() : QFileInfo(pictures.localFolder).canonicalFilePath())
    {
        m_text.beginEditing();
    }

    AttributedString finish()
    {
        endParagraph();
        // The last line end is dropped, so two p elements holding a and b give "a\nb". After a
        // cell it stays, because it is part of the cell's own paragraph.
        if (m_text.string().endsWith(u'\n') && !m_lastParagraphInCell)
            m_text.deleteCharacters(Range(m_text.length() - 1, 1));
        m_text.endEditing();
        return AttributedString(m_text);
    }

    void walk(const xmlNode* node)
    {
        // Takes the node and its following siblings, so a call with a node's children covers the
        // whole subtree. Comments and other node kinds are passed over.
        for (const xmlNode* child = node; child; child = child->next) {
            if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
                appendText(QString::fromUtf8(reinterpret_cast<const char*>(child->content)));
            else if (child->type == XML_ELEMENT_NODE)
                element(child);
        }
    }

private:
    void element(const xmlNode* node)
    {
        const QString name = nameOf(node);
        // Elements whose text is not page content; returning here drops their whole subtree.
        static const QSet<QString> skipped {QStringLiteral("head"), QStringLiteral("script"), QStringLiteral("style"),
            QStringLiteral("title"), QStringLiteral("meta"), QStringLiteral("link"), QStringLiteral("noscript")};
        if (skipped.contains(name))
            return;
        if (name == u"br") {
            appendRun(QString(lineSeparator));
            return;
        }
        if (name == u"img") {
            image(node);
            return;
        }
        if (name == u"ul" || name == u"ol") {
            list(node, name == u"ol");
            return;
        }
        if (name == u"li") {
            listItem(node);
            return;
        }
        if (name == u"table") {
            table(node);
            return;
        }
        if (name == u"tr") {
            tableRow(node);
            return;
        }
        if (name == u"td" || name == u"th") {
            tableCell(node, name == u"th");
            return;
        }
        // Elements without a rule below, such as span, body or tbody, change nothing and only have
        // their children walked.
        const Inline saved = m_inline;
        const qsizetype savedHeader = m_headerLevel;
        const int savedQuote = m_quoteDepth;
        const bool savedPre = m_pre;
        const bool block = isBlock(name);
        // The open paragraph must end before the state changes below, or it would take on this
        // element's heading level or quote indent.
        if (block)
            breakBeforeBlock();
        if (name.size() == 2 && name.at(0) == u'h' && name.at(1) >= u'1' && name.at(1) <= u'6') {
            // Factors on the base font's size for h1 to h6: with a 12 point font, h2 gives 12 *
            // 1.5 = 18 points.
            static constexpr double scales[] {2.0, 1.5, 1.17, 1.0, 0.83, 0.67};
            m_headerLevel = name.at(1).unicode() - u'0';
            m_inline.bold = true;
            m_inline.scale = scales[m_headerLevel - 1];
        } else if (name == u"b" || name == u"strong") {
            m_inline.bold = true;
        } else if (name == u"i" || name == u"em" || name == u"cite" || name == u"var" || name == u"dfn") {
            m_inline.italic = true;
        } else if (name == u"u" || name == u"ins") {
            m_inline.underline = true;
        } else if (name == u"s" || name == u"strike" || name == u"del") {
            m_inline.strike = true;
        } else if (name == u"code" || name == u"tt" || name == u"kbd" || name == u"samp") {
            m_inline.fixedPitch = true;
        } else if (name == u"sup") {
            m_inline.superscript = 1;
        } else if (name == u"sub") {
            m_inline.superscript = -1;
        } else if (name == u"pre") {
            m_pre = true;
            m_inline.fixedPitch = true;
        } else if (name == u"blockquote") {
            ++m_quoteDepth;
        } else if (name == u"a") {
            const QString href = property(node, "href");
            if (!href.isEmpty())
                m_inline.link = linkValue(href);
        }
        walk(node->children);
        // endParagraph() reads the heading level and the quote depth, so both are put back only
        // after it.
        if (block)
            endParagraph();
        m_inline = saved;
        m_headerLevel = savedHeader;
        m_quoteDepth = savedQuote;
        m_pre = savedPre;
    }

    static bool isBlock(const QString& name)
    {
        static const QSet<QString> blocks {QStringLiteral("p"), QStringLiteral("div"), QStringLiteral("h1"),
            QStringLiteral("h2"), QStringLiteral("h3"), QStringLiteral("h4"), QStringLiteral("h5"),
            QStringLiteral("h6"), QStringLiteral("blockquote"), QStringLiteral("pre"), QStringLiteral("hr"),
            QStringLiteral("dl"), QStringLiteral("dt"), QStringLiteral("dd"), QStringLiteral("section"),
            QStringLiteral("article"), QStringLiteral("header"), QStringLiteral("footer"), QStringLiteral("figure"),
            QStringLiteral("figcaption"), QStringLiteral("address"), QStringLiteral("nav"), QStringLiteral("aside"),
            QStringLiteral("main"), QStringLiteral("caption")};
        return blocks.contains(name);
    }

    QVariant linkValue(const QString& href) const
    {
        // Both prefixes are ten characters long, so ten lowered characters are enough for the
        // test. The string handed back keeps its own case, and one that starts with "#" is not
        // resolved against the base URL.
        const QString lower = href.left(10).toLower();
        if (lower.startsWith(u"plumlnk://") || lower.startsWith(u"plumcmt://") || href.startsWith(u'#'))
            return href;
        const QUrl url(href);
        return m_baseURL.isValid() ? QVariant(m_baseURL.resolved(url)) : QVariant(url);
    }

    Attributes characterAttributes() const
    {
        QFont font = m_font;
        if (m_inline.fixedPitch) {
            font.setFamilies({QStringLiteral("monospace")});
            font.setStyleHint(QFont::Monospace);
        }
        font.setBold(m_inline.bold);
        font.setItalic(m_inline.italic);
        // pointSizeF() is -1 for a font sized in pixels; such a font keeps its size in headings.
        if (m_inline.scale != 1.0 && font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * m_inline.scale);
        Attributes attributes {{FontAttributeName, font}};
        if (m_inline.underline)
            attributes.insert(UnderlineStyleAttributeName, UnderlineStyle::Single);
        if (m_inline.strike)
            attributes.insert(StrikethroughStyleAttributeName, UnderlineStyle::Single);
        if (m_inline.superscript != 0)
            attributes.insert(SuperscriptAttributeName, m_inline.superscript);
        if (m_inline.link.isValid())
            attributes.insert(LinkAttributeName, m_inline.link);
        return attributes;
    }

    void appendRun(const QString& string, Attributes attributes)
    {
        // An empty run must leave the flags alone: white space after a list marker collapses to
        // nothing, and the item must still count as holding only its marker.
        if (string.isEmpty())
            return;
        m_text.append(AttributedString(string, attributes));
        m_paragraphHasContent = true;
        m_markerOnly = false;
    }
    void appendRun(const QString& string) { appendRun(string, characterAttributes()); }

    void appendText(const QString& raw)
    {
        // Each line becomes a paragraph, and the last piece stays open. "a\n" splits into "a" and
        // "", and the empty piece adds nothing, so a closing line break makes no extra line.
        if (m_pre) {
            QString text = raw;
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            const QStringList lines = text.split(u'\n');
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (i > 0)
                    endParagraph(true);
                appendRun(lines.at(i));
            }
            return;
        }
        QString collapsed;
        collapsed.reserve(raw.size());
        // White space is dropped at the start of a paragraph and after a space, tab or line
        // separator already written, even by another element: "a " followed by a bold " b" gives
        // "a b". The tab covers text after a list marker.
        bool space = !m_paragraphHasContent || m_text.string().endsWith(u' ') || m_text.string().endsWith(u'\t')
            || m_text.string().endsWith(lineSeparator);
        for (const QChar c : raw) {
            if (c == u' ' || c == u'\n' || c == u'\t' || c == u'\r' || c == u'\f') {
                if (!space)
                    collapsed += u' ';
                space = true;
            } else {
                collapsed += c;
                space = false;
            }
        }
        appendRun(collapsed);
    }

    // A block inside a list item continues the item's first paragraph (which holds only its marker so far).
    void breakBeforeBlock()
    {
        if (!m_markerOnly)
            endParagraph();
    }

    // Ends the open paragraph; an empty one only when forced (an empty line of "<pre>", an empty cell).
    void endParagraph(bool force = false)
    {
        if (!m_paragraphHasContent && !force)
            return;
        // Removes the space that white space before the closing tag collapsed to; the length test
        // keeps the deletion within the open paragraph.
        if (m_text.string().endsWith(u' ') && m_text.length() > m_paragraphStart)
            m_text.deleteCharacters(Range(m_text.length() - 1, 1));
        // The line end belongs to the paragraph, so the style below covers it too. In a forced
        // empty paragraph it is the only character there is to carry the style.
        m_text.append(AttributedString(QStringLiteral("\n"), characterAttributes()));
        ParagraphStyle style;
        if (m_headerLevel > 0)
            style.setHeaderLevel(m_headerLevel);
        const double indent = listIndent * double(m_lists.size() + m_quoteDepth);
        if (indent > 0) {
            style.setHeadIndent(indent);
            // In a list the first line starts one step further left, to make room for the marker:
            // one list gives a head indent of 36 and a first line at 0, two nested lists give 72
            // and 36.
            style.setFirstLineHeadIndent(m_lists.isEmpty() ? indent : indent - listIndent);
        }
        if (!m_lists.isEmpty()) {
            QList<std::shared_ptr<TextList>> lists;
            for (const ListLevel& level : m_lists)
                lists.append(level.list);
            style.setTextLists(lists);
        }
        if (!m_cells.isEmpty())
            style.setTextBlocks(m_cells);
        m_text.addAttribute(ParagraphStyleAttributeName, QVariant::fromValue(style),
            Range(m_paragraphStart, m_text.length() - m_paragraphStart));
        m_paragraphStart = m_text.length();
        m_paragraphHasContent = false;
        m_markerOnly = false;
        m_lastParagraphInCell = !m_cells.isEmpty();
    }

    void list(const xmlNode* node, bool ordered)
    {
        breakBeforeBlock();
        auto textList = std::make_shared<TextList>(ordered ? QStringLiteral("{decimal}.") : QStringLiteral("{disc}"));
        ListLevel level {textList};
        if (ordered) {
            bool ok = false;
            const qsizetype start = property(node, "start").toLongLong(&ok);
            // The list and the counter must agree, so both take the start value: start 5 gives the
            // first item the number 5. Without a readable start the counter stays at 1.
            if (ok) {
                textList->setStartingItemNumber(start);
                level.nextNumber = start;
            }
        }
        m_lists.append(level);
        walk(node->children);
        // Text that stands directly in the list, outside an item, must end while the list is still
        // on the stack, or it would lose its list style.
        endParagraph();
        m_lists.removeLast();
    }

    void listItem(const xmlNode* node)
    {
        endParagraph();
        // An item outside any list becomes a plain paragraph without a marker.
        if (m_lists.isEmpty()) {
            walk(node->children);
            endParagraph();
            return;
        }
        ListLevel& level = m_lists.last();
        // The level is used only before the children are walked: a nested list appends to m_lists,
        // which can move the entries and leave this reference dangling.
        const QString marker = level.list->markerForItemNumber(level.nextNumber++);
        const Inline saved = m_inline;
        // The marker is written without the formatting around the list, so a list inside bold text
        // or a link still has plain markers.
        m_inline = Inline();
        appendRun(u'\t' + marker + u'\t');
        // appendRun() clears this flag, so it is set after the marker is written.
        m_markerOnly = true;
        m_inline = saved;
        walk(node->children);
        endParagraph();
    }

    void table(const xmlNode* node)
    {
        endParagraph();
        m_tables.append(TableState {std::make_shared<TextTable>()});
        walk(node->children);
        // Fetched after the walk, because nested tables append to m_tables and can move its
        // entries. The column count is known only now; the cells were made with this same table
        // object.
        TableState& state = m_tables.last();
        state.table->setNumberOfColumns(qMax<qsizetype>(state.columns, 1));
        m_tables.removeLast();
    }

    void tableRow(const xmlNode* node)
    {
        if (m_tables.isEmpty()) {
            walk(node->children);
            return;
        }
        TableState& state = m_tables.last();
        // Rows count on through thead, tbody and tfoot, as those elements do not touch the table's
        // state.
        ++state.row;
        state.column = 0;
        walk(node->children);
    }

    void tableCell(const xmlNode* node, bool header)
    {
        if (m_tables.isEmpty()) {
            walk(node->children);
            return;
        }
        endParagraph();
        TableState& state = m_tables.last();
        // A cell without a row element around it goes into row 0.
        if (state.row < 0)
            state.row = 0;
        while (state.isTaken(state.row, state.column))
            ++state.column;
        // A missing, unreadable or overflowing number reads as 0 and becomes 1, as does a negative
        // one; a colspan of 5000 becomes 1000.
        const qsizetype rowSpan = std::clamp<qsizetype>(property(node, "rowspan").toLongLong(), 1, maximumRowSpan);
        const qsizetype columnSpan
            = std::clamp<qsizetype>(property(node, "colspan").toLongLong(), 1, maximumColumnSpan);
        auto cell = std::make_shared<TextTableBlock>(state.table, state.row, rowSpan, state.column, columnSpan);
        // Only the rows below need recording, since moving the column on covers the cell's own
        // row.
        if (rowSpan > 1)
            state.taken.append({state.row + 1, state.row + rowSpan, state.column, state.column + columnSpan});
        state.column += columnSpan;
        state.columns = qMax(state.columns, state.column);

        const Inline saved = m_inline;
        if (header)
            m_inline.bold = true;
        // Added to the cells of any enclosing table, so a paragraph in a nested table carries both
        // blocks, the outer one first.
        m_cells.append(cell);
        walk(node->children);
        // Forced, so that a cell without content still has a paragraph to carry its block.
        endParagraph(true);
        m_cells.removeLast();
        m_inline = saved;
    }

    void image(const xmlNode* node)
    {
        const QString source = property(node, "src");
        if (source.isEmpty())
            return;
        const QUrl url = m_baseURL.isValid() ? m_baseURL.resolved(QUrl(source)) : QUrl(source);
        QByteArray contents;
        QString name = QFileInfo(url.path()).fileName();
        // Bytes carried by the page win over a file, and the folder check does not apply to them.
        if (const std::optional<QByteArray> carried = m_pictures.resource ? m_pictures.resource(url) : std::nullopt) {
            contents = *carried;
        } else {
            // Only file addresses and addresses without a scheme name a local path. With any other
            // scheme the path is empty and the picture counts as missing; nothing is fetched.
            const QString path
                = url.isLocalFile() ? url.toLocalFile() : (url.scheme().isEmpty() ? url.path() : QString());
            // Only regular files: a page may name a device (one that never ends, like /dev/zero) or a pipe.
            if (path.isEmpty() || !QFileInfo(path).isFile()) {
                missingPicture(node, url);
                return;
            }
            // Tested after existence, so a file that is there but lies outside the folder gets the
            // visible mark, while one that is not there is treated as missing.
            if (!isInsideLocalFolder(path)) {
                appendRun(localized("[Picture left out: %1]").arg(QFileInfo(path).fileName()), characterAttributes());
                return;
            }
            QFile file(QFileInfo(path).canonicalFilePath());
            if (!file.open(QIODevice::ReadOnly)) {
                missingPicture(node, url);
                return;
            }
            contents = file.readAll();
            name = QFileInfo(path).fileName();
        }
        // Decoding only tests that the bytes are a picture; the attachment keeps the bytes as they
        // came.
        const QImage picture = QImage::fromData(contents);
        if (picture.isNull()) {
            missingPicture(node, url);
            return;
        }
        if (name.isEmpty())
            name = QStringLiteral("image");
        auto attachment = TextAttachment::make(FileWrapper::regularFile(contents, name));
        Attributes attributes = characterAttributes();
        attributes.insert(AttachmentAttributeName, QVariant::fromValue(attachment));
        appendRun(QString(AttachmentCharacter), attributes);
    }

    // What the page says of a picture it cannot show stays in the text: its alt text at least.
    void missingPicture(const xmlNode* node, const QUrl& url)
    {
        // "120" and "120px" both give 120. A percentage, zero or a negative number gives 0, which
        // stands for no size.
        const auto pixels = [node](const char* name) {
            bool ok = false;
            const int value = property(node, name).trimmed().remove(QStringLiteral("px")).toInt(&ok);
            return ok && value > 0 ? value : 0;
        };
        const HtmlReader::MissingPicture picture {
            url, property(node, "alt").simplified(), pixels("width"), pixels("height")};
        if (!m_pictures.missing) {
            appendRun(picture.alternativeText, characterAttributes());
            return;
        }
        // The handler's text brings its own attributes and is appended directly, so the flags that
        // appendRun() would set are set here.
        const AttributedString stand = m_pictures.missing(picture, characterAttributes());
        if (stand.isEmpty())
            return;
        m_text.append(stand);
        m_paragraphHasContent = true;
        m_markerOnly = false;
    }

    bool isInsideLocalFolder(const QString& path) const
    {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        // The added slash keeps siblings apart: for the folder /a/book, the file /a/book2/x.png is
        // not inside. The root needs its own test, as "/" with a slash added begins no canonical
        // path.
        return !m_localFolder.isEmpty() && !canonical.isEmpty()
            && (canonical.startsWith(m_localFolder + u'/') || m_localFolder == u"/");
    }

    MutableAttributedString m_text;
    QUrl m_baseURL;
    QFont m_font;
    HtmlReader::Pictures m_pictures;
    QString m_localFolder;
    Inline m_inline;
    qsizetype m_headerLevel = 0;
    int m_quoteDepth = 0;
    bool m_pre = false;
    // Where the open paragraph begins; the paragraphs before it already have their style.
    qsizetype m_paragraphStart = 0;
    // True once the open paragraph holds a run, a list marker included.
    bool m_paragraphHasContent = false;
    bool m_lastParagraphInCell = false;
    bool m_markerOnly = false;
    QList<ListLevel> m_lists;
    QList<TableState> m_tables;
    QList<std::shared_ptr<TextBlock>> m_cells;
};

// Numeric references to 128-159 name the Windows-1252 characters of those bytes, as HTML reads them ("&#x93;"
// is a left double quotation mark); the parser would drop them as control characters. The five that
// Windows-1252 leaves unassigned stay what they are.
QString withWindows1252References(const QString& html)
{
    if (!html.contains(QLatin1String("&#")))
        return html;
    static const char16_t windows1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
        0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
        0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    static const QRegularExpression reference(QStringLiteral("&#(?:[xX]0*([0-9a-fA-F]{1,6})|0*([0-9]{1,7}));?"));
    QString result;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : reference.globalMatch(html)) {
        const bool hex = match.capturedLength(1) > 0;
        const uint value = hex ? match.capturedView(1).toUInt(nullptr, 16) : match.capturedView(2).toUInt();
        // A skipped reference does not move `copied`, so it goes over unchanged with the next
        // stretch of text.
        if (value < 0x80 || value > 0x9F || windows1252[value - 0x80] == value)
            continue;
        result += QStringView(html).mid(copied, match.capturedStart() - copied);
        result += QChar(windows1252[value - 0x80]);
        copied = match.capturedEnd();
    }
    if (copied == 0)
        return html;
    result += QStringView(html).mid(copied);
    return result;
}

} // namespace

QString HtmlReader::folderOfBaseURL(const QUrl& baseURL)
{
    if (!baseURL.isLocalFile())
        return {};
    const QFileInfo base(baseURL.toLocalFile());
    // A directory is the folder itself; otherwise the last part is cut off, so /a/page.html gives
    // /a even if no such file exists.
    return base.isDir() ? base.absoluteFilePath() : base.absolutePath();
}

std::optional<AttributedString> HtmlReader::read(
    const QString& html, const QUrl& baseURL, const std::optional<QFont>& baseFont)
{
    // There is no lookup of carried bytes and no handler here, so a missing picture leaves its alt
    // text.
    return read(html, baseURL, baseFont, Pictures {{}, folderOfBaseURL(baseURL)});
}

std::optional<AttributedString> HtmlReader::read(
    const QString& html, const QUrl& baseURL, const std::optional<QFont>& baseFont, const Pictures& pictures)
{
    if (html.trimmed().isEmpty())
        return std::nullopt;
    // The text is encoded as UTF-8 here and the parser is told so, whatever charset the page
    // itself declares.
    const QByteArray data = withWindows1252References(html).toUtf8();
    const QByteArray base = baseURL.toString(QUrl::FullyEncoded).toUtf8();
    htmlDocPtr document
        = htmlReadMemory(data.constData(), int(data.size()), base.isEmpty() ? nullptr : base.constData(), "UTF-8",
            HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    if (!document)
        return std::nullopt;
    // Frees the tree on every way out; the walk copies the text it takes from it.
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> owner(document, xmlFreeDoc);
    const xmlNode* root = xmlDocGetRootElement(document);
    if (!root)
        return std::nullopt;
    Reader reader(baseURL, baseFont.value_or(FontManager::userFont()), pictures);
    reader.walk(root);
    return reader.finish();
}

} // namespace platform
