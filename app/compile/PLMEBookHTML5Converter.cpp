/*
 * Converts MultiMarkdown to HTML 5, either as a body alone or as a whole document with its title
 * and style sheet link taken from leading metadata lines. Image references are first written out
 * as HTML and the definitions collected, since sizes in definitions are not something cmark reads.
 * BodyConverter then takes block elements out of the text, converts their content by recursion and
 * leaves numbered comments in their place. After cmark has rendered the rest, these comments are
 * exchanged for the finished elements. A failure of cmark at any depth is passed up and ends as a
 * failed Result.
 */
#include "PLMEBookHTML5Converter.h"
#include "app/compile/PLMEBookTableSpans.h"

#include "framework/conversion/JXStringHTML.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm.h>
#include <memory>
#include <mutex>
#include <optional>

namespace plmebookhtml5converter {

QString trConverter(const char* text)
{
    // The context name is part of the key under which translations are looked up, so changing it
    // would lose the existing ones.
    return QCoreApplication::translate("PLMEBookGenerator", text);
}

// Raw HTML passes through (the text carries its own tags); tables align by style, as XHTML 5 wants.
constexpr int CmarkOptions = CMARK_OPT_UNSAFE | CMARK_OPT_TABLE_PREFER_STYLE_ATTRIBUTES;

struct ParserDeleter {
    void operator()(cmark_parser* parser) const { cmark_parser_free(parser); }
};
struct NodeDeleter {
    void operator()(cmark_node* node) const { cmark_node_free(node); }
};

// cmark's HTML of a Markdown text; nothing when the library could not make it.
std::optional<QString> cmarkHTML(const QString& markdown)
{
    static std::once_flag registered;
    // Registration is process-wide and has to happen before the lookup by name below. The once
    // flag makes this hold when several threads convert at the same time.
    std::call_once(registered, [] { cmark_gfm_core_extensions_ensure_registered(); });
    const std::unique_ptr<cmark_parser, ParserDeleter> parser(cmark_parser_new(CmarkOptions));
    if (!parser)
        return std::nullopt;
    // If the extension is not found the conversion goes on, and tables are treated as ordinary
    // text.
    if (cmark_syntax_extension* table = cmark_find_syntax_extension("table"))
        cmark_parser_attach_syntax_extension(parser.get(), table);
    const QByteArray bytes = markdown.toUtf8();
    cmark_parser_feed(parser.get(), bytes.constData(), size_t(bytes.size()));
    // The finished tree is owned apart from the parser and has its own deleter. The parser must
    // still live during rendering, because the list of extensions passed there belongs to it.
    const std::unique_ptr<cmark_node, NodeDeleter> document(cmark_parser_finish(parser.get()));
    if (!document)
        return std::nullopt;
    char* rendered = cmark_render_html(document.get(), CmarkOptions, cmark_parser_get_syntax_extensions(parser.get()));
    if (!rendered)
        return std::nullopt;
    QString html = QString::fromUtf8(rendered);
    // The buffer comes from cmark's allocator and has to go back to the same one, after its text
    // has been copied into the QString.
    cmark_get_default_mem_allocator()->free(rendered);
    return html;
}

// A reference-style image's definition: "[label]: path width="50%"", or "width=120px height=80px".
struct ImageDefinition {
    QString source;
    QString attributes; // ready to follow the src attribute
};

// Escapes the double quote along with the markup characters, so the result must be placed between
// double quotes. It also serves for caption text.
QString attribute(const QString& value)
{
    return value.toHtmlEscaped();
}

QString unquoted(const QString& value)
{
    // Only a matching pair is removed. The length test keeps a single quote character from
    // counting as both its own start and end.
    if (value.size() >= 2
        && ((value.front() == u'"' && value.back() == u'"') || (value.front() == u'\'' && value.back() == u'\'')))
        return value.mid(1, value.size() - 2);
    return value;
}

// Splits what follows the path into attributes and a title. For width=120px height=80px "Map" the
// result is width="120" height="80" title="Map", with a blank in front of each so that it can
// follow the src attribute directly.
ImageDefinition imageDefinition(QString source, const QString& rest)
{
    if (source.startsWith(u'<') && source.endsWith(u'>'))
        source = source.mid(1, source.size() - 2);
    ImageDefinition definition {source, {}};
    static const QRegularExpression token(
        QStringLiteral("([A-Za-z][A-Za-z0-9_:-]*)=(\"[^\"]*\"|'[^']*'|\\S+)|(\"[^\"]*\"|'[^']*'|\\([^)]*\\))"));
    QStringList styles;
    QString attributes;
    QString title;
    QRegularExpressionMatchIterator tokens = token.globalMatch(rest);
    while (tokens.hasNext()) {
        const QRegularExpressionMatch match = tokens.next();
        // The third group holds a title in quotes or parentheses; a later one replaces an earlier
        // one.
        if (!match.captured(3).isEmpty()) {
            const QString quoted = match.captured(3);
            title = quoted.mid(1, quoted.size() - 2);
            continue;
        }
        const QString key = match.captured(1).toLower();
        QString value = unquoted(match.captured(2));
        if (key == QLatin1String("width") || key == QLatin1String("height")) {
            // In HTML 5 the width and height attributes take plain pixel numbers. A percentage
            // therefore goes into the style attribute, "50%" as "width:50%", and "px" is cut from
            // the others.
            if (value.endsWith(u'%')) {
                styles.append(key + u':' + value);
                continue;
            }
            if (value.endsWith(QLatin1String("px"), Qt::CaseInsensitive))
                value.chop(2);
        }
        attributes += QStringLiteral(" %1=\"%2\"").arg(key, attribute(value));
    }
    if (!styles.isEmpty())
        attributes += QStringLiteral(" style=\"%1\"").arg(attribute(styles.join(u';')));
    if (!title.isEmpty())
        attributes += QStringLiteral(" title=\"%1\"").arg(attribute(title));
    definition.attributes = attributes;
    return definition;
}

// Labels match regardless of case and of the amount of white space, so "My  Map" finds "my map".
// Storing and looking up must both go through here.
QString referenceLabel(const QString& label)
{
    return label.simplified().toCaseFolded();
}

// The text of an image's alternative: the Markdown's escapes undone, as plain text.
QString plainAlternative(QString text)
{
    // Matches a backslash before any ASCII punctuation character, the set that Markdown allows to
    // be escaped. A backslash before a letter stays.
    static const QRegularExpression escape(QStringLiteral("\\\\([!-/:-@\\[-`{-~])"));
    text.replace(escape, QStringLiteral("\\1"));
    return text;
}

// Shaped as an HTML comment, so cmark copies a line holding it to the output as it is. The text
// between start and end is an index into m_elements.
const QString PlaceholderStart = QStringLiteral("<!--plm-html5-element-");
const QString PlaceholderEnd = QStringLiteral("-->");

// Elements whose content is Markdown when the whole element stands in one block of lines.
const QRegularExpression& elementStart()
{
    // The look-ahead demands white space, ">" or "/" after the name, so "p" does not match the
    // start of "pre". Only a tag at the very start of the line counts.
    static const QRegularExpression expression(
        QStringLiteral("^<(p|h[1-6]|li|div|dt|dd|td|th|caption|figcaption|blockquote|aside|section|header|footer|"
                       "figure|nav)(?=[\\s>/])[^>]*>"),
        QRegularExpression::CaseInsensitiveOption);
    return expression;
}

// The expressions that open and close an element of the tag, compiled once per tag and thread: compiling them
// for every element took half of the conversion. One cache per thread, as the converter runs on several.
struct TagExpressions {
    QRegularExpression opening;
    QRegularExpression closing;
};

TagExpressions tagExpressions(const QString& tag)
{
    // The tag comes from the fixed list in elementStart, so the cache stays small and the name
    // needs no escaping in the pattern.
    thread_local QHash<QString, TagExpressions> cache;
    const QString key = tag.toLower();
    auto found = cache.constFind(key);
    if (found == cache.constEnd())
        found = cache.insert(key,
            {QRegularExpression(
                 QStringLiteral("<%1(?=[\\s>/])[^>]*(?<!/)>").arg(key), QRegularExpression::CaseInsensitiveOption),
                QRegularExpression(QStringLiteral("</%1\\s*>").arg(key), QRegularExpression::CaseInsensitiveOption)});
    // Returned by value, so the result stays valid when a later tag makes the hash grow and move
    // its entries.
    return *found;
}

int countOf(const QString& line, const QRegularExpression& expression)
{
    int count = 0;
    QRegularExpressionMatchIterator matches = expression.globalMatch(line);
    while (matches.hasNext()) {
        matches.next();
        ++count;
    }
    return count;
}

bool isBlank(const QString& line)
{
    for (const QChar character : line)
        if (!character.isSpace())
            return false;
    return true;
}

// Keeps a paragraph's first line from starting a list, a heading or a quotation when converted on its own.
QString withoutBlockMarker(QString text)
{
    // Leading blanks go as well, because four of them would turn the line into a code block.
    qsizetype start = 0;
    while (start < text.size() && (text.at(start) == u' ' || text.at(start) == u'\t'))
        ++start;
    text.remove(0, start);
    // "3. Dinner" becomes "3\. Dinner" and "# Notes" becomes "\# Notes", which cmark shows as
    // plain text. The marker must be followed by white space or the end, so "3.5 miles" is not
    // changed.
    static const QRegularExpression ordered(QStringLiteral("^(\\d{1,9})([.)])(?=\\s|$)"));
    static const QRegularExpression marker(QStringLiteral("^(#{1,6}|[-+*>=])(?=\\s|$)"));
    if (const QRegularExpressionMatch match = ordered.match(text); match.hasMatch())
        text.insert(match.capturedEnd(1), u'\\');
    else if (marker.match(text).hasMatch())
        text.prepend(u'\\');
    return text;
}

// Holds references to the images and link definitions, which must outlive it. Each object numbers
// its own elements, so one is used for a single convert call.
class BodyConverter {
public:
    BodyConverter(const QHash<QString, ImageDefinition>& images, const QString& linkDefinitions)
        : m_images(images)
        , m_linkDefinitions(linkDefinitions)
    {
    }

    // The HTML of the Markdown text; a text that is one paragraph gives that paragraph's content when unwrapped.
    std::optional<QString> convert(const QString& markdown, bool unwrapParagraph)
    {
        // The tables are adjusted on the raw lines before elements are taken out. The matching
        // step on the HTML comes after the elements are back, so it sees the complete text.
        QStringList lines = PLMEBookTableSpans::withTablesForOneHeadRow(markdown.split(u'\n'));
        QStringList source;
        source.reserve(lines.size());
        bool inFence = false;
        for (qsizetype index = 0; index < lines.size(); ++index) {
            QString line = lines.at(index);
            if (line.endsWith(u'\r'))
                line.chop(1);
            // Lines within a code fence are copied untouched, so HTML shown as an example does not
            // get converted. Only fences at the start of a line are recognised.
            if (line.startsWith(QLatin1String("```")) || line.startsWith(QLatin1String("~~~")))
                inFence = !inFence;
            if (inFence || !line.startsWith(u'<')) {
                source.append(line);
                continue;
            }
            const qsizetype end = elementEnd(lines, index);
            // Lines that start with a tag but do not form one closed block go to cmark as they
            // are.
            if (end < 0) {
                source.append(line);
                continue;
            }
            const QRegularExpressionMatch open = elementStart().match(line);
            const QString tag = open.captured(1);
            QString inner = lines.mid(index, end - index + 1).join(u'\n');
            // Cuts from the last "</" onwards, which is the element's own end tag, as elementEnd
            // only accepts a block that ends with it. Then the opening tag is removed from the
            // front, leaving the content alone.
            inner.chop(inner.size() - inner.lastIndexOf(QStringLiteral("</"), -1));
            inner.remove(0, open.capturedLength());
            std::optional<QString> content = innerHTML(inner);
            if (!content)
                return std::nullopt;
            // Markdown leaves the content of such a block element unconverted, so cmark gets to
            // see only a placeholder. The tags around the content are written back with the
            // attributes and the case of the opening tag.
            source.append(placeholder(open.captured(0) + *content + QStringLiteral("</%1>").arg(tag)));
            index = end;
        }
        std::optional<QString> html = cmarkHTML(source.join(u'\n'));
        if (!html)
            return std::nullopt;
        QString result = PLMEBookTableSpans::withSpansFolded(resolved(*html));
        while (result.endsWith(u'\n'))
            result.chop(1);
        // The lengths are 3 for the opening tag and 4 for the end tag, hence the 7. If a second
        // paragraph follows, the wrapping stays, as removing the outer tags would leave unbalanced
        // ones in the middle.
        if (unwrapParagraph && result.startsWith(QLatin1String("<p>")) && result.endsWith(QLatin1String("</p>"))
            && result.indexOf(QLatin1String("<p>"), 3) < 0)
            result = result.mid(3, result.size() - 7);
        return result;
    }

private:
    // The line that closes the element opened at the start of lines[index] (its own end tag at the end of a
    // line, every like element opened on the way closed), before any blank line; -1 when there is none.
    qsizetype elementEnd(const QStringList& lines, qsizetype index) const
    {
        const QRegularExpressionMatch open = elementStart().match(lines.at(index));
        if (!open.hasMatch() || open.captured(0).endsWith(QLatin1String("/>")))
            return -1;
        const QString tag = open.captured(1);
        const auto [opening, closing] = tagExpressions(tag);
        int depth = 0;
        for (qsizetype line = index; line < lines.size(); ++line) {
            const QString& text = lines.at(line);
            if (line > index && isBlank(text))
                return -1;
            // Like elements may be nested: with two div openings on the first line and one end tag
            // on each of the next two, the depth goes 2, 1, 0 and the third line is the end.
            depth += countOf(text, opening) - countOf(text, closing);
            if (depth <= 0) {
                QString trimmed = text;
                while (!trimmed.isEmpty() && trimmed.back().isSpace())
                    trimmed.chop(1);
                // Text after the end tag means the lines are more than this one element, and the
                // block is then not taken.
                return trimmed.endsWith(QStringLiteral("</%1>").arg(tag), Qt::CaseInsensitive) ? line : -1;
            }
        }
        return -1;
    }

    std::optional<QString> innerHTML(const QString& inner)
    {
        if (isBlank(inner))
            return inner.trimmed();
        QString markdown = withoutBlockMarker(inner);
        // The content is parsed as a document of its own, where cmark would not know the
        // definitions of the whole text. They are added after an empty line, as a definition
        // cannot interrupt a paragraph, and produce no output themselves.
        if (!m_linkDefinitions.isEmpty() && markdown.contains(u'['))
            markdown += QStringLiteral("\n\n") + m_linkDefinitions;
        // A fresh converter starts its numbers at 0 and puts its elements back before it returns,
        // so inner and outer placeholders cannot be confused.
        BodyConverter nested(m_images, m_linkDefinitions);
        return nested.convert(markdown, true);
    }

    QString placeholder(const QString& html)
    {
        m_elements.append(html);
        return PlaceholderStart + QString::number(m_elements.size() - 1) + PlaceholderEnd;
    }

    QString resolved(const QString& html) const
    {
        if (m_elements.isEmpty())
            return html;
        QString result;
        result.reserve(html.size() + html.size() / 4);
        qsizetype from = 0;
        while (true) {
            const qsizetype start = html.indexOf(PlaceholderStart, from);
            if (start < 0)
                break;
            const qsizetype numberStart = start + PlaceholderStart.size();
            const qsizetype end = html.indexOf(PlaceholderEnd, numberStart);
            bool ok = false;
            const qsizetype number = end > 0 ? html.mid(numberStart, end - numberStart).toLongLong(&ok) : -1;
            // A comment that merely looks like a placeholder, without a number or with one out of
            // range, is kept as text. Only its start is copied here, and the search goes on right
            // behind it.
            if (!ok || number < 0 || number >= m_elements.size()) {
                result += html.mid(from, numberStart - from);
                from = numberStart;
                continue;
            }
            result += html.mid(from, start - from);
            // The inserted element is not searched again, since the scan continues in the source
            // HTML.
            result += m_elements.at(number);
            from = end + PlaceholderEnd.size();
        }
        result += html.mid(from);
        return result;
    }

    const QHash<QString, ImageDefinition>& m_images;
    const QString& m_linkDefinitions;
    QStringList m_elements;
};

// The body text with its image definitions taken out and the images they name written as HTML: an image with a
// caption alone in its paragraph as a figure, every other one as an img element.
QString withImagesAsHTML(const QString& body, QHash<QString, ImageDefinition>& images, QString& linkDefinitions)
{
    // Up to three blanks may come first, as Markdown allows. A label that starts with "^" is not
    // taken, and white space is required after the colon.
    static const QRegularExpression definition(QStringLiteral("^ {0,3}\\[([^\\]^][^\\]]*)\\]:[ \\t]+(\\S+)(.*)$"));
    QStringList lines = body.split(u'\n');
    QStringList kept;
    kept.reserve(lines.size());
    QStringList links;
    for (const QString& line : std::as_const(lines)) {
        const QRegularExpressionMatch match
            = line.startsWith(u'[') || line.startsWith(u' ') ? definition.match(line) : QRegularExpressionMatch();
        if (!match.hasMatch()) {
            kept.append(line);
            continue;
        }
        // All definitions are recorded, since it is not yet known which of them images use. A
        // label defined twice keeps the last one.
        images.insert(referenceLabel(match.captured(1)), imageDefinition(match.captured(2), match.captured(3)));
        // A definition without a size stays for the links that may use it; one with a size is no Markdown.
        if (match.captured(3).trimmed().isEmpty() || match.captured(3).trimmed().startsWith(u'"')) {
            kept.append(line);
            links.append(line);
        } else {
            // An empty line takes the definition's place, so the text before and after it does not
            // join into one paragraph.
            kept.append(QString());
        }
    }
    linkDefinitions = links.join(u'\n');
    if (images.isEmpty())
        return kept.join(u'\n');

    static const QRegularExpression reference(QStringLiteral("!\\[((?:[^\\]\\\\]|\\\\.)*)\\]\\[([^\\]]*)\\]"));
    for (qsizetype index = 0; index < kept.size(); ++index) {
        QString& line = kept[index];
        if (!line.contains(QLatin1String("![")))
            continue;
        const QString trimmed = line.trimmed();
        const QRegularExpressionMatch whole = reference.match(trimmed);
        // Alone means that the reference fills its line and has a blank line, or the edge of the
        // text, on both sides.
        const bool alone = whole.hasMatch() && whole.capturedStart() == 0 && whole.capturedLength() == trimmed.size()
            && (index == 0 || isBlank(kept.at(index - 1))) && (index + 1 == kept.size() || isBlank(kept.at(index + 1)));
        QString rewritten;
        qsizetype from = 0;
        QRegularExpressionMatchIterator matches = reference.globalMatch(line);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            const QString alternative = plainAlternative(match.captured(1));
            // An empty second bracket means that the alternative text is also the label, so
            // "![Map][]" looks for "map".
            const QString label = referenceLabel(match.captured(2).isEmpty() ? match.captured(1) : match.captured(2));
            const auto found = images.constFind(label);
            rewritten += line.mid(from, match.capturedStart() - from);
            from = match.capturedEnd();
            if (found == images.constEnd()) {
                // An unknown label leaves the reference exactly as it was written.
                rewritten += match.captured(0);
                continue;
            }
            // The values go in through one arg call, which fills the places in a single pass. A
            // "%" followed by a digit in a path is therefore not mistaken for another place.
            const QString image = QStringLiteral("<img src=\"%1\"%2 alt=\"%3\" />")
                                      .arg(attribute(found->source), found->attributes, attribute(alternative));
            if (alone && !alternative.trimmed().isEmpty())
                rewritten += QStringLiteral("<figure>\n%1\n<figcaption aria-hidden=\"true\">%2</figcaption>\n</figure>")
                                 .arg(image, attribute(alternative));
            else
                rewritten += image;
        }
        rewritten += line.mid(from);
        line = rewritten;
    }
    return kept.join(u'\n');
}

// "&amp;", "&#8217;" and the other references the title may carry, as characters.
QString decodedReferences(const QString& text)
{
    static const QHash<QString, QString> named = [] {
        QHash<QString, QString> table;
        for (const JXStringHTML::HTMLCharacterEntity& entity : JXStringHTML::HTMLCharacterEntityReferences())
            table.insert(entity.html, entity.character);
        table.insert(QStringLiteral("&nbsp;"), QString(QChar(0x00A0)));
        table.insert(QStringLiteral("&apos;"), QStringLiteral("'"));
        table.insert(QStringLiteral("&#39;"), QStringLiteral("'"));
        return table;
    }();
    static const QRegularExpression reference(
        QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6}|[A-Za-z][A-Za-z0-9]*);"));
    QString result;
    qsizetype from = 0;
    QRegularExpressionMatchIterator matches = reference.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result += text.mid(from, match.capturedStart() - from);
        from = match.capturedEnd();
        const QString body = match.captured(1);
        // "&#x41;" and "&#65;" both give "A". Zero, surrogates and values above 0x10FFFF are no
        // characters, and such a reference stays in the text as it was, like an unknown name.
        if (body.startsWith(u'#')) {
            bool ok = false;
            const uint code = body.startsWith(QLatin1String("#x"), Qt::CaseInsensitive) ? body.mid(2).toUInt(&ok, 16)
                                                                                        : body.mid(1).toUInt(&ok, 10);
            if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
                const char32_t character = code;
                result += QString::fromUcs4(&character, 1);
                continue;
            }
        } else if (const auto found = named.constFind(match.captured(0)); found != named.constEnd()) {
            result += *found;
            continue;
        }
        result += match.captured(0);
    }
    // The text is read once from left to right, so "&amp;lt;" becomes "&lt;" and is not decoded a
    // second time.
    result += text.mid(from);
    return result;
}

} // namespace plmebookhtml5converter

PLMEBookHTML5Converter::Result PLMEBookHTML5Converter::htmlBodyFromMultiMarkdown(const QString& multiMarkdown)
{
    QHash<QString, plmebookhtml5converter::ImageDefinition> images;
    QString linkDefinitions;
    // Has to run before the converter starts, as it fills the two variables that the converter
    // refers to.
    const QString body = plmebookhtml5converter::withImagesAsHTML(multiMarkdown, images, linkDefinitions);
    plmebookhtml5converter::BodyConverter converter(images, linkDefinitions);
    std::optional<QString> html = converter.convert(body, false);
    if (!html)
        return {false, {},
            plmebookhtml5converter::trConverter(
                "mmd-html5: the conversion failed (the Markdown library made no HTML)")};
    return {true, *html, {}};
}

PLMEBookHTML5Converter::Result PLMEBookHTML5Converter::htmlDocumentFromMultiMarkdown(const QString& multiMarkdown)
{
    // The metadata: "Key: value" lines (a line that starts with white space goes on the one before) up to the
    // first blank line, when the text starts with one.
    static const QRegularExpression metadataLine(QStringLiteral("^([A-Za-z0-9][A-Za-z0-9 _-]*):[ \\t]*(.*)$"));
    QHash<QString, QString> metadata;
    qsizetype bodyStart = 0;
    // A text of one line has no line break. The search then gives -1, and left(-1) returns the
    // whole text.
    if (metadataLine.match(multiMarkdown.left(multiMarkdown.indexOf(u'\n'))).hasMatch()) {
        QString lastKey;
        qsizetype position = 0;
        while (position <= multiMarkdown.size()) {
            qsizetype lineEnd = multiMarkdown.indexOf(u'\n', position);
            if (lineEnd < 0)
                lineEnd = multiMarkdown.size();
            const QString line = multiMarkdown.mid(position, lineEnd - position);
            position = lineEnd + 1;
            if (plmebookhtml5converter::isBlank(line))
                break;
            if (const QRegularExpressionMatch match = metadataLine.match(line); match.hasMatch()) {
                // Blanks are removed and letters lowered, so "Base Header Level" is stored as
                // "baseheaderlevel". A key that occurs again replaces the earlier value.
                lastKey = match.captured(1).simplified().remove(u' ').toLower();
                metadata.insert(lastKey, match.captured(2).trimmed());
            } else if (!lastKey.isEmpty() && (line.front() == u' ' || line.front() == u'\t')) {
                metadata[lastKey] += u' ' + line.trimmed();
            } else {
                position = lineEnd + 1;
                break;
            }
        }
        // After a last line without a line break the position is one past the end, and this brings
        // it back.
        bodyStart = std::min(position, multiMarkdown.size());
    }
    const Result body = htmlBodyFromMultiMarkdown(multiMarkdown.mid(bodyStart));
    if (!body.succeeded)
        return body;
    // The title arrives HTML-safe, and may carry tags and references: it is written as its plain text.
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    // Tags are removed before the references are decoded; the other way round, an escaped
    // "&lt;i&gt;" would turn into a tag and vanish. The plain text is escaped once more below,
    // which without the decoding would make "&amp;amp;" out of "&amp;".
    const QString title
        = plmebookhtml5converter::decodedReferences(QString(metadata.value(QStringLiteral("title"))).remove(tags));
    QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<title>%1</title>\n").arg(title.toHtmlEscaped());
    const QString css = metadata.value(QStringLiteral("css"));
    if (!css.isEmpty())
        html += QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"%1\" />\n")
                    .arg(plmebookhtml5converter::attribute(css));
    // The body is joined on and not passed through arg, so a "%1" in the book's text stays as it
    // is.
    html += QStringLiteral("</head>\n<body>\n") + body.html + QStringLiteral("\n</body>\n</html>\n");
    return {true, html, {}};
}
