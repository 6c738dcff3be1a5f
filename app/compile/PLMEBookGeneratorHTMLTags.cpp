/*
 * Writes HTML tags into an attributed text in place, paragraph by paragraph from front to back.
 * The main pass asks whether a paragraph has one font: if so, size and pitch go on the paragraph's
 * element, if not, on spans around the differing pieces. Comparing a paragraph with the one before
 * decides whether its first-line indent goes. Inserted tags carry the raw-markup mark, by which
 * later steps tell them from the text proper. Insertions shift what follows, so offsets are
 * corrected or read again after edits. Class names made for direct formatting stay in a member
 * map.
 */
#include "PLMEBookGenerator.h"

#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "framework/conversion/JXCSSGenerator.h"
#include "framework/conversion/JXCSSHelper.h"
#include "framework/conversion/JXMutableAttributedStringMultiMarkdown.h"
#include "framework/foundation/JXColorHexAdditions.h"
#include "framework/styles/JXStyle.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QColor>
#include <algorithm>

namespace plmebookgeneratorhtmltags {

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;

// Private marks set on the opening and closing paragraphs of a custom table of contents before the
// paragraph loop runs. The loop finds those paragraphs by the marks, so earlier edits may move
// them freely.
const QString NavTagAttribute = QStringLiteral("PLMCompileEBookNavTagAttributeName");
const QString EndNavTagAttribute = QStringLiteral("PLMCompileEBookEndNavTagAttributeName");
// Serves both as the tag to insert and as the text searched for to recognise contents that already
// hold a nav, so the two uses must stay identical to the letter.
const QString NavOpening = QStringLiteral("<nav epub:type=\"toc\" id=\"toc\">");

// A string counts as set whatever it says, even when empty or "false", which toBool() alone would
// turn down. Other types count by their truth value, so a stored false or 0 is the same as no
// attribute.
bool isSetTags(const QVariant& value)
{
    return value.isValid() && !value.isNull() && (value.metaType() == QMetaType::fromType<QString>() || value.toBool());
}

ParagraphStyle paragraphStyleTags(const Attributes& attributes)
{
    const QVariant value = attributes.value(platform::ParagraphStyleAttributeName);
    return value.canConvert<ParagraphStyle>() ? value.value<ParagraphStyle>() : ParagraphStyle::defaultParagraphStyle();
}

// Asks for the exact type because Qt can also convert a string to a font. An empty result means
// the text has no font of its own, and the callers then choose the fallback.
std::optional<QFont> fontTags(const Attributes& attributes)
{
    const QVariant value = attributes.value(platform::FontAttributeName);
    if (value.metaType() != QMetaType::fromType<QFont>())
        return std::nullopt;
    return value.value<QFont>();
}

// Qt reports -1 for a font sized in pixels, so such a font is treated as 12 points, the same size
// used where there is no font.
double pointSizeTags(const QFont& font)
{
    return font.pointSizeF() > 0 ? font.pointSizeF() : 12.0;
}

// Attributes for inserted tags. The paragraph style is that of the surrounding paragraph, since a
// tag may become the paragraph's first character, where the style is read. The raw mark keeps the
// tag out of font comparison and inline styling.
Attributes markupAttributesTags(const ParagraphStyle& style)
{
    return {{platform::FontAttributeName, platform::FontManager::userFont()},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)},
        {PLMCompileRawMarkupStyleAttributeName, true}};
}

// Steps from run to run and gives up at the first one without the attribute. A run may reach past
// the range, which just ends the loop: for range 5 to 9 and a run from 3 to 12, one step is
// enough. An empty range is never wholly marked.
bool isWhollyTags(const AttributedString& text, Range range, const QString& name)
{
    if (range.length <= 0)
        return false;
    for (qsizetype index = range.location; index < range.location + range.length;) {
        Range run;
        const QVariant value = text.attribute(name, index, &run);
        if (!isSetTags(value))
            return false;
        index = run.location + run.length;
    }
    return true;
}

// White space at both ends is ignored, so a tab in front of an entry does not hide that it is a
// link. With "\tChapter 1 " at 10, from is 1 and to is 10, so one link run has to cover 11 up to
// 20. Blank contents give false.
bool hasLinkOnlyTags(const AttributedString& text, Range contents)
{
    const QString string = text.string().mid(contents.location, contents.length);
    qsizetype from = 0;
    while (from < string.size() && string.at(from).isSpace())
        ++from;
    qsizetype to = string.size();
    while (to > from && string.at(to - 1).isSpace())
        --to;
    if (to <= from)
        return false;
    Range run;
    const QVariant link = text.attribute(platform::LinkAttributeName, contents.location + from, &run, contents);
    return link.isValid() && !link.isNull() && run.location <= contents.location + from
        && run.location + run.length >= contents.location + to;
}

// Offsets into the whole text, end-exclusive. contentsEnd stops before the paragraph's terminator
// and end after it; the two are equal for a last paragraph without one.
struct ParagraphTags {
    qsizetype start = 0;
    qsizetype contentsEnd = 0;
    qsizetype end = 0;
};

// start has to be a paragraph's first character, as nothing is searched backwards. "ab\ncd" gives
// {0, 2, 3} from 0 and {3, 5, 5} from 3. A line separator (U+2028) does not end a paragraph.
ParagraphTags paragraphAtTags(const QString& string, qsizetype start)
{
    qsizetype at = start;
    while (at < string.size() && string.at(at) != u'\n' && string.at(at) != QChar(0x2029))
        ++at;
    return {start, at, at < string.size() ? at + 1 : at};
}

// What makes neighbouring runs one piece of inline style: decoration, colours, the raw-markup mark and, where
// the paragraph has no font of its own, the size and pitch. Values compare as their texts do (a colour by its
// name, a size to six digits); equal values are taken as equal without writing them out.
struct PieceKeyTags {
    PieceKeyTags(const Attributes& attributes, bool withFont)
        : underline(attributes.value(platform::UnderlineStyleAttributeName))
        , strikethrough(attributes.value(platform::StrikethroughStyleAttributeName))
        , foreground(attributes.value(platform::ForegroundColorAttributeName))
        , background(attributes.value(platform::BackgroundColorAttributeName))
        , raw(isSetTags(attributes.value(PLMCompileRawMarkupStyleAttributeName)))
    {
        // When the paragraph has one font, size and pitch go on its element, so they must not
        // split pieces here. They then keep their defaults on both sides of a comparison.
        if (!withFont)
            return;
        const std::optional<QFont> font = fontTags(attributes);
        size = font ? pointSizeTags(*font) : 12.0;
        fixed = font && platform::FontManager::isFixedPitch(*font);
    }
    bool matches(const PieceKeyTags& other) const
    {
        // Comparing texts as well lets values of different types match, such as a number and the
        // same number as a string. An absent value and a stored 0 still differ, which splits the
        // text into two pieces.
        const auto sameText
            = [](const QVariant& a, const QVariant& b) { return a == b || a.toString() == b.toString(); };
        return raw == other.raw && fixed == other.fixed
            && (size == other.size || QString::number(size) == QString::number(other.size))
            && sameText(underline, other.underline) && sameText(strikethrough, other.strikethrough)
            && sameText(foreground, other.foreground) && sameText(background, other.background);
    }
    QVariant underline, strikethrough, foreground, background;
    bool raw = false;
    // Without a font of the paragraph's; otherwise both stay as they are, equal on every piece.
    double size = 0;
    bool fixed = false;
};

// Gives the hex digits without the leading #, which the callers put in themselves.
QString colourTextTags(const QVariant& value)
{
    return JXColorHexAdditions::hexRGBString(value.value<QColor>());
}

} // namespace plmebookgeneratorhtmltags

using namespace plmebookgeneratorhtmltags;

// Finds the font that can stand for the whole range, or nothing if the fonts are mixed or the
// range is empty. Runs are compared within a stretch unbroken by raw markup, and the last stretch
// decides: 12 point text, a raw tag and then 14 point text give the 14 point font. Bold and italic
// do not count as differences.
std::optional<QFont> PLMEBookGenerator::paragraphFontForRange_inText(Range range, const AttributedString& text)
{
    std::optional<QFont> result;
    bool stretchStarted = false;
    bool stretchCleared = false;
    double size = 0;
    bool fixed = false;
    for (qsizetype index = range.location; index < range.location + range.length;) {
        Range run;
        const Attributes attributes = text.attributesAtIndex(index, &run, range);
        index = run.location + run.length;
        // Raw markup ends the stretch but leaves the result alone, so a tag at the end of the
        // range does not lose the font found before it.
        if (isSetTags(attributes.value(PLMCompileRawMarkupStyleAttributeName))) {
            stretchStarted = stretchCleared = false;
            continue;
        }
        if (stretchCleared)
            continue;
        const std::optional<QFont> ownFont = fontTags(attributes);
        const QFont font = ownFont ? *ownFont : platform::FontManager::userFont(12);
        // Raised or lowered text is often set smaller, so its size does not make a paragraph
        // mixed; its pitch still does. If such a run opens the stretch, its size is the one later
        // runs are measured against.
        const bool raised = attributes.value(platform::SuperscriptAttributeName).toInt() != 0
            || attributes.value(platform::BaselineOffsetAttributeName).toDouble() != 0.0;
        if (!stretchStarted) {
            stretchStarted = true;
            result = font;
            size = pointSizeTags(font);
            fixed = platform::FontManager::isFixedPitch(font);
            continue;
        }
        if ((!raised && pointSizeTags(font) != size) || platform::FontManager::isFixedPitch(font) != fixed) {
            // One difference settles the stretch. The remaining runs are skipped until raw markup
            // starts a new one, which may set a result again.
            result.reset();
            stretchCleared = true;
        }
    }
    return result;
}

// Answers in order, and the first rule that applies wins: lists, tables and raw paragraphs keep
// their indent, the first regular paragraph may lose it, and then come the rules about what stood
// before. attributes are those of the paragraph's first character; range serves just to test for
// raw text. previous is empty for the first paragraph.
bool PLMEBookGenerator::
    shouldRemoveTextIndentForParagraphWithAttributes_inText_previousParagraphAttributes_previousParagraphWasBlank_range(
        const Attributes& attributes, const AttributedString& text, const std::optional<Attributes>& previous,
        bool previousWasBlank, Range range) const
{
    const QVariantMap format = m_compileDraftHelper ? m_compileDraftHelper->formatCompileOptions() : QVariantMap();
    const ParagraphStyle style = paragraphStyleTags(attributes);
    if (!style.textLists().isEmpty() || !style.textBlocks().isEmpty())
        return false;
    if (isWhollyTags(text, range, PLMCompileRawMarkupStyleAttributeName))
        return false;
    // Tested before the output type, so it holds for Kindle and other books alike, and for
    // paragraphs with a style too. The caller first thins out this mark, so that it stays on the
    // first marked run alone.
    if (format.value(PLMCompileFormatEBookRemoveHeadIndentFromFirstRegularParagraph).toBool()
        && isSetTags(attributes.value(PLMCompileFirstRegularHTMLParagraphAttributeName)))
        return true;
    const bool kindle = m_eBookType == KindleKF8 || (m_eBookType == EPub3 && m_optimizeEpub3ForKindleConversion);
    // Outside Kindle output, the rules below reach just the paragraphs without a style whose
    // first-line indent differs from the base. With a base indent of 36, a paragraph at 36 stops
    // here even after a heading, while one at 18 goes on.
    if (!kindle) {
        if (!attributes.value(JXParagraphStyleIDAttributeName).toString().isEmpty())
            return false;
        // The default style stands in when the format has no base attributes or they hold no
        // paragraph style.
        ParagraphStyle base = ParagraphStyle::defaultParagraphStyle();
        const QVariant baseValue = format.value(PLMCompileFormatEBookBaseAttributes);
        const Attributes baseAttributes
            = baseValue.canConvert<Attributes>() ? baseValue.value<Attributes>() : Attributes(baseValue.toMap());
        if (baseAttributes.contains(platform::ParagraphStyleAttributeName))
            base = paragraphStyleTags(baseAttributes);
        if (style.firstLineHeadIndent() == base.firstLineHeadIndent())
            return false;
    }
    const bool afterOthers = format.value(PLMCompileFormatEBookRemoveHeadIndentsAfterOtherElements).toBool();
    // The caller counts a wholly raw paragraph as blank as well as an empty one. The wider "after
    // other elements" option includes this case, so either option is enough.
    if (previousWasBlank
        && (afterOthers || format.value(PLMCompileFormatEBookRemoveHeadIndentsAfterBlankLines).toBool()))
        return true;
    const Attributes before = previous.value_or(Attributes());
    const bool heading = style.headerLevel() > 0;
    const bool previousHeading = previous && paragraphStyleTags(before).headerLevel() > 0;
    const bool separator = attributes.contains(PLMCompileSeparatorAttributeName);
    const bool previousSeparator = previous && before.contains(PLMCompileSeparatorAttributeName);
    // The indent goes where the kind of paragraph changes: heading, separator, style or block
    // style. Two headings in a row are no change, so neither is caught here. Validity is compared
    // besides the number because a missing block style and a stored 0 both read as 0.
    if (afterOthers && previous) {
        const QVariant block = attributes.value(JXMultiMarkdownBlockStyleAttributeName);
        const QVariant previousBlock = before.value(JXMultiMarkdownBlockStyleAttributeName);
        if (heading != previousHeading || separator != previousSeparator
            || attributes.value(JXParagraphStyleIDAttributeName).toString()
                != before.value(JXParagraphStyleIDAttributeName).toString()
            || block.isValid() != previousBlock.isValid() || block.toLongLong() != previousBlock.toLongLong())
            return true;
    }
    // Looks at the previous paragraph alone, so unlike the change test above it also applies to a
    // heading that follows a heading.
    if (format.value(PLMCompileFormatEBookRemoveHeadIndentsAfterHeadings).toBool() && previousHeading)
        return true;
    return previousSeparator && format.value(PLMCompileFormatEBookRemoveHeadIndentsAfterSeparators).toBool();
}

// Gathers the settings, opens the nav if there is one, then handles one paragraph at a time: take
// out the anchor, choose the class and indent, wrap small capitals, wrap character formatting, and
// last put the element around the result. The inner steps come first so that their spans end up
// inside the element. Without a compile helper the text stays untouched.
void PLMEBookGenerator::insertHTMLTagsIntoText_isCustomToC(MutableAttributedString& text, bool isCustomToCFlag)
{
    if (!m_compileDraftHelper)
        return;
    const QVariantMap format = m_compileDraftHelper->formatCompileOptions();
    const QVariantMap project = m_compileDraftHelper->projectCompileOptions();
    // The base attributes may be stored as the typed attribute map or as a plain variant map, so
    // both forms are accepted.
    const QVariant baseValue = format.value(PLMCompileFormatEBookBaseAttributes);
    const Attributes baseAttributes
        = baseValue.canConvert<Attributes>() ? baseValue.value<Attributes>() : Attributes(baseValue.toMap());
    const ParagraphStyle baseStyle = paragraphStyleTags(baseAttributes);
    // The size that rem values are relative to. Ordinary text of exactly this size gets no
    // font-size.
    const double baseSize = fontTags(baseAttributes) ? pointSizeTags(*fontTags(baseAttributes)) : 12.0;
    const bool kindle = m_eBookType == KindleKF8 || (m_eBookType == EPub3 && m_optimizeEpub3ForKindleConversion);
    const qint64 outputType = kindle ? JXCSSHelper::KindleOutputType : 1;
    const bool directClasses = format.value(PLMCompileFormatEBookCreateCSSStylesForDirectFormatting).toBool();
    const bool preserveIsRaw = project.value(PLMCompileProjectTreatPreserveFormatAsRawMarkup).toBool();
    const QStringList rawStyles = m_compileDraftHelper->rawMarkupStyleIDs().value_or(QStringList());
    // Look-up tables by style identifier, so that the paragraph loop need not search the list of
    // styles again.
    QHash<QString, qint64> styleTypes;
    QHash<QString, Attributes> styleAttributes;
    for (const JXStyleRef& style : m_compileDraftHelper->stylesManager().styles()) {
        if (!style)
            continue;
        styleTypes.insert(style->uuid(), style->type());
        styleAttributes.insert(style->uuid(), style->attributes());
    }

    // Paragraphs laid out as a script element take the element's class.
    QList<std::pair<QString, ParagraphStyle>> scriptElements;
    if (format.value(PLMCompileFormatEBookContainsScriptFormatting).toBool()) {
        for (const QVariant& entry : scriptNamesAndAttributes()) {
            const QVariantMap record = entry.toMap();
            const QVariant attributes = record.value(QStringLiteral("attributes"));
            const Attributes elementAttributes
                = attributes.canConvert<Attributes>() ? attributes.value<Attributes>() : Attributes(attributes.toMap());
            // An element without a paragraph style would fall back to the default one and then
            // match ordinary paragraphs, so it is left out.
            if (!elementAttributes.contains(platform::ParagraphStyleAttributeName))
                continue;
            if (const std::optional<QString> name
                = JXCSSHelper::cssClassNameForName(record.value(QStringLiteral("title")).toString()))
                scriptElements.append({*name, paragraphStyleTags(elementAttributes)});
        }
    }

    // A custom table of contents without links is written as ordinary text.
    bool hasLinks = false;
    text.enumerateAttribute(
        platform::LinkAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range, bool& stop) {
            if (value.isValid() && !value.isNull())
                hasLinks = stop = true;
        });
    const bool customToC = isCustomToCFlag && hasLinks;
    // Stays -1 until the loop meets the opening paragraph of the nav; the closing step at the end
    // tests for this.
    qsizetype navListStart = -1;
    if (customToC) {
        const qsizetype marker = text.string().indexOf(QStringLiteral("<$nav_start>"), 0, Qt::CaseInsensitive);
        const ParagraphStyle style = paragraphStyleTags(text.length() > 0 ? text.attributesAtIndex(0) : Attributes());
        Attributes navAttributes = markupAttributesTags(style);
        navAttributes.insert(NavTagAttribute, true);
        // The marker has 12 characters, so marker + 12 is the character after it. If that is a
        // newline, 13 characters are replaced and the opening tag gets a line of its own where the
        // marker stood. Otherwise the nav opens at the very start of the text.
        if (marker >= 0 && marker + 12 < text.length() && text.string().at(marker + 12) == u'\n') {
            text.replaceCharacters(Range(marker, 13), AttributedString(NavOpening + u'\n', navAttributes));
        } else {
            text.insert(AttributedString(NavOpening + u'\n', navAttributes), 0);
        }
        // The first character after the opening tag and its newline. The search for the end marker
        // starts here, so an earlier one is not taken.
        const qsizetype after = text.string().indexOf(NavOpening) + NavOpening.size() + 1;
        const qsizetype end = text.string().indexOf(QStringLiteral("<$nav_end>"), after, Qt::CaseInsensitive);
        qsizetype listEnd = text.length();
        if (end >= 0) {
            const ParagraphTags paragraph = paragraphAtTags(text.string(), text.string().lastIndexOf(u'\n', end) + 1);
            // The end marker counts when it stands alone in its paragraph, apart from white space.
            // If not, the list runs to the end of the text.
            if (text.string().mid(paragraph.start, paragraph.contentsEnd - paragraph.start).trimmed().toLower()
                == QLatin1String("<$nav_end>")) {
                // The paragraph is only marked here; the loop replaces its text once it gets
                // there. Its start therefore still serves as the end of the list for the
                // conversion below.
                text.addAttribute(
                    EndNavTagAttribute, true, Range(paragraph.start, paragraph.contentsEnd - paragraph.start));
                listEnd = paragraph.start;
            }
        }
        convertFirstLineHeadIndentsToStructuralListTabsInTableOfContentsText_range(
            text, Range(after, std::max<qsizetype>(0, listEnd - after)));
    }
    // True for contents that already hold a nav. Their paragraphs then keep their indent, and the
    // empty ones get no element.
    const bool generatedNav = !customToC && text.string().contains(NavOpening);
    if (!generatedNav) {
        // Leaves the mark on its first run and takes it off later ones, so that the indent rule
        // for the first regular paragraph does not fire again further on. Removing attributes
        // keeps the length, so the ranges stay right.
        bool first = true;
        text.enumerateAttribute(PLMCompileFirstRegularHTMLParagraphAttributeName, Range(0, text.length()), {},
            [&](const QVariant& value, Range range, bool&) {
                if (!isSetTags(value))
                    return;
                if (first)
                    first = false;
                else
                    text.removeAttribute(PLMCompileFirstRegularHTMLParagraphAttributeName, range);
            });
    }

    static const QString anchorStart = QStringLiteral("{$PLM_ANCHOR::");
    static const QString anchorEnd = QStringLiteral("$END_PLM_ANCHOR}");
    std::optional<Attributes> previousAttributes;
    // This and previousAttributes describe the paragraph just handled. They are replaced only
    // after the indent rule has read them.
    bool previousBlank = false;
    bool insideNav = false;
    bool firstAfterNav = false;
    qsizetype navEnd = -1;
    qsizetype start = 0;
    // At the top of each turn start has to be the first character of a paragraph not yet handled,
    // beyond the tags inserted so far. A branch that inserts text must add its length, or the loop
    // would read its own tags as a new paragraph.
    while (start < text.length()) {
        ParagraphTags paragraph = paragraphAtTags(text.string(), start);
        Range contents(paragraph.start, paragraph.contentsEnd - paragraph.start);
        // The first character speaks for the whole paragraph. There is one even when the paragraph
        // is empty, namely its terminator. These attributes are read before the edits below and
        // stay in use after them.
        Attributes attributes = text.attributesAtIndex(paragraph.start);
        const ParagraphStyle style = paragraphStyleTags(attributes);
        const bool whollyRaw = isWhollyTags(text, contents, PLMCompileRawMarkupStyleAttributeName);

        // Custom table of contents: the marked paragraphs open and close the nav and get no tag.
        if (customToC) {
            if (!insideNav && isSetTags(attributes.value(NavTagAttribute))) {
                insideNav = firstAfterNav = true;
                navListStart = paragraph.end;
                previousAttributes = attributes;
                start = paragraph.end;
                continue;
            }
            if (insideNav && isSetTags(attributes.value(EndNavTagAttribute))) {
                // The end marker gives way to a single newline, so the next paragraph starts one
                // character on. Later edits lie behind this place, which keeps navEnd valid until
                // the nav is closed.
                text.replaceCharacters(Range(paragraph.start, paragraph.end - paragraph.start),
                    AttributedString(QStringLiteral("\n"), markupAttributesTags(style)));
                insideNav = false;
                navEnd = paragraph.start;
                start = paragraph.start + 1;
                continue;
            }
        }

        // A soft return carries no character formatting that could open or close emphasis around it.
        if (!whollyRaw) {
            const QString string = text.string();
            for (qsizetype at = contents.location; at < contents.location + contents.length; ++at) {
                if (string.at(at) != QChar(0x2028))
                    continue;
                const Attributes around = text.attributesAtIndex(at);
                // The font is kept because text without one counts as 12 point user font, which
                // could make an evenly set paragraph look mixed. Underline, colours, links and the
                // like are dropped. The length stays the same, so the copied string still fits.
                Attributes kept;
                for (const QString& name : {platform::FontAttributeName, platform::ParagraphStyleAttributeName})
                    if (around.contains(name))
                        kept.insert(name, around.value(name));
                text.setAttributes(kept, Range(at, 1));
            }
        }

        // Anchor: an identifier for the paragraph's element.
        QString anchor;
        {
            const QString string = text.string().mid(contents.location, contents.length);
            // The first anchor in the paragraph is used and cut out with its delimiters. For
            // "Hi{$PLM_ANCHOR::a1$END_PLM_ANCHOR}" open is 2 and close is 18, so 18 + 16 - 2 = 32
            // characters go and "a1" is kept. An anchor without its end stays as text.
            const qsizetype open = string.indexOf(anchorStart);
            const qsizetype close = open >= 0 ? string.indexOf(anchorEnd, open) : -1;
            if (open >= 0 && close > open) {
                // The name lands inside an attribute: quotes and markup in it are escaped.
                anchor = string.mid(open + anchorStart.size(), close - open - anchorStart.size()).toHtmlEscaped();
                text.deleteCharacters(Range(contents.location + open, close + anchorEnd.size() - open));
                paragraph = paragraphAtTags(text.string(), start);
                contents = Range(paragraph.start, paragraph.contentsEnd - paragraph.start);
            }
        }
        const QString styleID = attributes.value(JXParagraphStyleIDAttributeName).toString();
        const bool heading = style.headerLevel() > 0;
        // Settled before tags are inserted, and it steers the rest: with a font, size and pitch
        // belong to the element; without one, the pieces further down carry them.
        std::optional<QFont> font = paragraphFontForRange_inText(contents, text);
        // Bold is taken off the text so that it is not marked up a second time inside the heading.
        // The variable font keeps its weight, which is later written as the element's font-weight.
        if (heading && font && styleID.isEmpty() && contents.length > 0) {
            text.addAttribute(platform::FontAttributeName,
                platform::FontManager::convertFontToNotHaveTrait(*font, platform::BoldFontMask), contents);
        }
        const bool inTableOrList = !style.textLists().isEmpty() || !style.textBlocks().isEmpty();
        // A last paragraph that held nothing but its anchor can now start at the very end of the
        // text, where there is no character to ask.
        const qint64 blockStyle = text.length() > paragraph.start
            ? text.attribute(JXMultiMarkdownBlockStyleAttributeName, paragraph.start).toLongLong()
            : 0;
        const bool navigationBlock = generatedNav || insideNav;
        const bool linkOnly = insideNav && hasLinkOnlyTags(text, contents);
        const bool removeIndent = !navigationBlock
            && shouldRemoveTextIndentForParagraphWithAttributes_inText_previousParagraphAttributes_previousParagraphWasBlank_range(
                attributes, text, previousAttributes, previousBlank, contents);
        // Has to follow the indent decision, which needs the values of the paragraph before.
        previousBlank = contents.length == 0 || whollyRaw;
        previousAttributes = attributes;

        // An image with a caption next to it becomes a figure in the converter: no tag of its own.
        bool imageParagraph
            = contents.length == 1 && text.string().at(contents.location) == platform::AttachmentCharacter;
        bool noTag = false;
        if (imageParagraph) {
            // Looks at the first character of the next paragraph and at the terminator of the
            // previous one. Closing tags go in before the terminator, so it still shows the block
            // style after that paragraph has been tagged.
            const auto captionAt = [&](qsizetype index) {
                return index >= 0 && index < text.length()
                    && text.attribute(JXMultiMarkdownBlockStyleAttributeName, index).toLongLong()
                    == JXMultiMarkdownCaption;
            };
            if (captionAt(paragraph.end) || (paragraph.start > 0 && captionAt(paragraph.start - 1)))
                noTag = true;
        }
        // A caption beside an image belongs to the figure.
        if (blockStyle == JXMultiMarkdownCaption) {
            const auto imageAt = [&](qsizetype index) {
                if (index < 0 || index >= text.length())
                    return false;
                // Searching from index - 1 matters when index is itself a newline, as with the
                // previous paragraph's terminator: it finds the start of that paragraph instead of
                // the place after it.
                const ParagraphTags other
                    = paragraphAtTags(text.string(), text.string().lastIndexOf(u'\n', index - 1) + 1);
                return other.contentsEnd - other.start == 1
                    && text.string().at(other.start) == platform::AttachmentCharacter;
            };
            if (imageAt(paragraph.end) || (paragraph.start > 0 && imageAt(paragraph.start - 1)))
                noTag = true;
        }
        QString className;
        bool paragraphAndCharacter = false;
        if (!inTableOrList && !styleID.isEmpty()) {
            if (rawStyles.contains(styleID))
                noTag = true;
            // Escaped because the name goes into a quoted attribute. A style without a known class
            // gives an empty name, and the paragraph is then treated as directly formatted.
            className = m_cssNamesForStyles.value(styleID).toString().toHtmlEscaped();
            paragraphAndCharacter = styleTypes.value(styleID, -1) == JXStyleType::ParagraphAndCharacter;
        }
        if (!inTableOrList && !scriptElements.isEmpty()) {
            for (const auto& [name, elementStyle] : std::as_const(scriptElements))
                if (elementStyle == style) {
                    // The first matching element wins over the style's own class. As the class no
                    // longer comes from that style, its character attributes must not be taken as
                    // already covered.
                    className = name;
                    paragraphAndCharacter = false;
                    break;
                }
        }
        if ((preserveIsRaw && isWhollyTags(text, contents, JXPreserveFormattingAttributeName)) || whollyRaw)
            noTag = true;

        if (contents.length == 0) {
            if (!navigationBlock && blockStyle != JXMultiMarkdownCodeBlock) {
                // An empty element would collapse on the page, so a line break holds the blank
                // line open. Empty paragraphs in a nav or a code block stay as they are. This
                // comes before the noTag test and so also applies to styles treated as raw markup.
                const QString tag
                    = QStringLiteral("<p%1%2><br /></p>")
                          .arg(className.isEmpty() ? QString() : QStringLiteral(" class=\"%1\"").arg(className),
                              anchor.isEmpty() ? QString() : QStringLiteral(" id=\"%1\"").arg(anchor));
                text.insert(AttributedString(tag, markupAttributesTags(style)), paragraph.start);
                // Skips the tag and the terminator, if there is one. A plain tag has 13
                // characters, so an empty paragraph at 40 with its newline continues at 54.
                start = paragraph.start + tag.size() + (paragraph.end - paragraph.contentsEnd);
            } else {
                start = paragraph.end;
            }
            continue;
        }
        if (noTag) {
            if (!anchor.isEmpty() && !navigationBlock) {
                // The anchor gets a line of its own in front. An image thus remains a paragraph of
                // one character, which is how the caption after it recognises it.
                const QString span = QStringLiteral("<span id=\"%1\"></span>\n").arg(anchor);
                text.insert(AttributedString(span, markupAttributesTags(style)), paragraph.start);
                paragraph = paragraphAtTags(text.string(), paragraph.start + span.size());
            }
            start = paragraph.end;
            continue;
        }

        // Small capitals that are not a whole character-style run become a span of their own.
        {
            qsizetype index = contents.location;
            qsizetype limit = contents.location + contents.length;
            while (index < limit) {
                Range run;
                const QVariant caps
                    = text.attribute(PLMCompileSmallCapsAttributeName, index, &run, Range(index, limit - index));
                if (!isSetTags(caps)) {
                    index = run.location + run.length;
                    continue;
                }
                Range styleRun;
                const QVariant characterStyle = text.attribute(JXCharacterStyleIDAttributeName, run.location, &styleRun,
                    Range(contents.location, limit - contents.location));
                // A character style covering exactly these small capitals is left to the next
                // step, which adds small-caps to the class of that style's span.
                if (!characterStyle.toString().isEmpty() && styleRun.location == run.location
                    && styleRun.length == run.length) {
                    index = run.location + run.length;
                    continue;
                }
                // The character style and colours go too, so that the next step does not put these
                // letters into a second span for them.
                for (const QString& name : {PLMCompileSmallCapsAttributeName, JXCharacterStyleIDAttributeName,
                         platform::ForegroundColorAttributeName, platform::BackgroundColorAttributeName})
                    text.removeAttribute(name, run);
                const AttributedString open(QStringLiteral("<span class=\"small-caps\">"), markupAttributesTags(style));
                const AttributedString close(QStringLiteral("</span>"), markupAttributesTags(style));
                // The closing tag goes in first, since inserting the opening one would shift the
                // run's end. The tags add 25 + 7 = 32 characters, so a run of 5 at 100 continues
                // at 137 and the limit moves by 32.
                text.insert(close, run.location + run.length);
                text.insert(open, run.location);
                limit += open.length() + close.length();
                index = run.location + run.length + open.length() + close.length();
            }
            paragraph = paragraphAtTags(text.string(), paragraph.start);
            contents = Range(paragraph.start, paragraph.contentsEnd - paragraph.start);
        }

        // The content range: in a list, after the marker.
        qsizetype contentStart = contents.location;
        if (!style.textLists().isEmpty()) {
            // The last tab counts as the end of the marker: in "\t1.\tItem" it is at 3, so the
            // content starts at 4. Without a tab the whole paragraph is content.
            const qsizetype tab = text.string().mid(contents.location, contents.length).lastIndexOf(u'\t');
            if (tab >= 0)
                contentStart = contents.location + tab + 1;
        }

        // Character level: character styles with a class, else direct formatting as inline style.
        {
            qsizetype index = contentStart;
            qsizetype limit = paragraph.contentsEnd;
            // What the paragraph's own class already provides. Pieces below leave out values that
            // agree with it. Empty when the class covers no character formatting.
            const Attributes ownStyle = paragraphAndCharacter ? styleAttributes.value(styleID) : Attributes();
            const std::optional<QFont> ownFont = fontTags(ownStyle);
            while (index < limit) {
                Range run;
                const QString characterStyle
                    = text.attribute(JXCharacterStyleIDAttributeName, index, &run, Range(index, limit - index))
                          .toString();
                qsizetype runEnd = run.location + run.length;
                if (!characterStyle.isEmpty()
                    && (rawStyles.contains(characterStyle)
                        || (preserveIsRaw && isWhollyTags(text, run, JXPreserveFormattingAttributeName)))) {
                    index = runEnd;
                    continue;
                }
                // Runs here are divided by character style alone, so tags inserted for small
                // capitals can share a run with ordinary text. This test then fails, and the
                // pieces further down sort the tags out by their raw mark.
                if (isWhollyTags(text, run, PLMCompileRawMarkupStyleAttributeName)) {
                    index = runEnd;
                    continue;
                }
                const QString characterClass = characterStyle.isEmpty()
                    ? QString()
                    : m_cssNamesForStyles.value(characterStyle).toString().toHtmlEscaped();
                if (!characterClass.isEmpty()) {
                    const bool caps = isSetTags(text.attribute(PLMCompileSmallCapsAttributeName, run.location));
                    // The class now stands for the look of the run, so its own font is replaced by
                    // the user font. Otherwise its bold or italic would remain as formatting
                    // besides the class.
                    text.addAttribute(platform::FontAttributeName, platform::FontManager::userFont(), run);
                    const AttributedString open(
                        QStringLiteral("<span class=\"%1%2\">")
                            .arg(characterClass, caps ? QStringLiteral(" small-caps") : QString()),
                        markupAttributesTags(style));
                    const AttributedString close(QStringLiteral("</span>"), markupAttributesTags(style));
                    text.insert(close, runEnd);
                    text.insert(open, run.location);
                    limit += open.length() + close.length();
                    index = runEnd + open.length() + close.length();
                    continue;
                }
                // Pieces of equal decoration, colour and (without one paragraph font) pitch and size.
                qsizetype piece = run.location;
                while (piece < runEnd) {
                    Range pieceRange;
                    const Attributes pieceAttributes
                        = text.attributesAtIndex(piece, &pieceRange, Range(piece, runEnd - piece));
                    qsizetype pieceEnd = pieceRange.location + pieceRange.length;
                    const PieceKeyTags pieceKey(pieceAttributes, !font);
                    // Joins neighbouring runs that differ in things with no part in the inline
                    // style, such as italics, so that they share one span instead of getting one
                    // each.
                    while (pieceEnd < runEnd) {
                        Range next;
                        const Attributes nextAttributes
                            = text.attributesAtIndex(pieceEnd, &next, Range(pieceEnd, runEnd - pieceEnd));
                        if (!pieceKey.matches(PieceKeyTags(nextAttributes, !font)))
                            break;
                        pieceEnd = next.location + next.length;
                    }
                    const Range pieceSpan(piece, pieceEnd - piece);
                    QStringList parts;
                    bool codeSpan = false;
                    // A piece that touches a code span gets no inline style at all.
                    text.enumerateAttribute(JXMultiMarkdownSpanStyleAttributeName, pieceSpan, {},
                        [&](const QVariant& value, Range, bool& stop) {
                            if (value.toLongLong() == JXMultiMarkdownCodeSpan)
                                codeSpan = stop = true;
                        });
                    if (!codeSpan && !isSetTags(pieceAttributes.value(PLMCompileRawMarkupStyleAttributeName))) {
                        const std::optional<QFont> pieceFont = fontTags(pieceAttributes);
                        const bool raised = pieceAttributes.value(platform::SuperscriptAttributeName).toInt() != 0
                            || pieceAttributes.value(platform::BaselineOffsetAttributeName).toDouble() != 0.0;
                        // Monospace is written here only if the paragraph has no single font and
                        // its own style is not already fixed pitch.
                        bool fixed = !font && pieceFont && platform::FontManager::isFixedPitch(*pieceFont)
                            && !(ownFont && platform::FontManager::isFixedPitch(*ownFont));
                        QString size;
                        if (!font && pieceFont && !raised) {
                            const double points = pointSizeTags(*pieceFont);
                            // In ordinary text the base size needs no mention. Headings have a
                            // size of their own in HTML, so there even the base size is written
                            // out. Raised and lowered text never gets a size.
                            if (points > 0 && (points != baseSize || heading)
                                && !(ownFont && pointSizeTags(*ownFont) == points))
                                size = JXCSSGenerator::emOrRemStringRelativeToFontSize_fromSize(baseSize, points);
                        }
                        QString css;
                        if (fixed && !size.isEmpty())
                            css = QStringLiteral("font-family: monospace; font-size: %1rem").arg(size);
                        else if (fixed)
                            css = QStringLiteral("font-family: monospace");
                        else if (!size.isEmpty())
                            css = QStringLiteral("font-size: %1rem").arg(size);
                        const bool underline
                            = pieceAttributes.value(platform::UnderlineStyleAttributeName).toLongLong() != 0
                            && ownStyle.value(platform::UnderlineStyleAttributeName).toLongLong() == 0;
                        const bool strike
                            = pieceAttributes.value(platform::StrikethroughStyleAttributeName).toLongLong() != 0
                            && ownStyle.value(platform::StrikethroughStyleAttributeName).toLongLong() == 0;
                        const auto join = [&](const QString& part) {
                            css += (css.isEmpty() ? QString() : QStringLiteral("; ")) + part;
                        };
                        // Both lines have to share one declaration, because a second
                        // text-decoration in the same style would override the first.
                        if (underline && strike)
                            join(QStringLiteral("text-decoration: underline line-through"));
                        else if (underline)
                            join(QStringLiteral("text-decoration: underline"));
                        else if (strike)
                            join(QStringLiteral("text-decoration: line-through"));
                        const QVariant colour = pieceAttributes.value(platform::ForegroundColorAttributeName);
                        // Black is left out, so such text takes the colour that surrounds it. A
                        // colour the paragraph's style already sets is left out too.
                        if (colour.canConvert<QColor>() && colour.value<QColor>().isValid()
                            && colourTextTags(colour).toLower() != QLatin1String("000000")
                            && colour != ownStyle.value(platform::ForegroundColorAttributeName))
                            join(QStringLiteral("color: #%1").arg(colourTextTags(colour)));
                        const QVariant background = pieceAttributes.value(platform::BackgroundColorAttributeName);
                        if (background.canConvert<QColor>() && background.value<QColor>().isValid()
                            && background != ownStyle.value(platform::BackgroundColorAttributeName))
                            join(QStringLiteral("background-color: #%1").arg(colourTextTags(background)));
                        if (!css.isEmpty()) {
                            const AttributedString open(
                                QStringLiteral("<span style=\"%1\">").arg(css), markupAttributesTags(style));
                            const AttributedString close(QStringLiteral("</span>"), markupAttributesTags(style));
                            text.insert(close, pieceEnd);
                            text.insert(open, piece);
                            // The three end marks must all move by the same amount. For a red
                            // piece from 10 to 15 the tags take 29 + 7 = 36 characters, so the
                            // piece now ends at 51. Without this the loops would stop short or
                            // enter the new closing tag.
                            const qsizetype added = open.length() + close.length();
                            limit += added;
                            pieceEnd += added;
                            // The run's end moves with the inserted tags.
                            runEnd += added;
                        }
                    }
                    piece = pieceEnd;
                }
                index = runEnd;
            }
            paragraph = paragraphAtTags(text.string(), paragraph.start);
            contents = Range(paragraph.start, paragraph.contentsEnd - paragraph.start);
        }

        // The paragraph's element.
        const QString id = !anchor.isEmpty() && blockStyle == 0 ? QStringLiteral(" id=\"%1\"").arg(anchor) : QString();
        QString styleText;
        // Direct formatting is written out where nothing else governs the paragraph: no class, no
        // block style, no list or table, and no nav.
        if (className.isEmpty() && blockStyle == 0 && !inTableOrList && !navigationBlock) {
            QString fontPart;
            if (font) {
                const double points = pointSizeTags(*font);
                const bool fixed = platform::FontManager::isFixedPitch(*font);
                // Left empty for ordinary text of the base size; a heading always gets a size, as
                // HTML would otherwise apply its own.
                const QString size = points != baseSize || heading
                    ? JXCSSGenerator::emOrRemStringRelativeToFontSize_fromSize(baseSize, points)
                    : QString();
                if (!heading) {
                    if (fixed && !size.isEmpty())
                        fontPart = QStringLiteral("font-family: monospace; font-size: %1rem;").arg(size);
                    else if (fixed)
                        fontPart = QStringLiteral("font-family: monospace;");
                    else if (!size.isEmpty())
                        fontPart = QStringLiteral("font-size: %1rem;").arg(size);
                } else {
                    // HTML headings are bold unless told otherwise, and bold was taken off the
                    // text earlier. The weight is therefore always stated, "normal" included.
                    const QString weight = font->bold() ? QStringLiteral("bold") : QStringLiteral("normal");
                    if (fixed && !size.isEmpty())
                        fontPart = QStringLiteral("font-family: monospace; font-weight:  %1; font-size: %2rem;")
                                       .arg(weight, size);
                    else if (fixed)
                        fontPart = QStringLiteral("font-family: monospace; font-weight: %1;").arg(weight);
                    else
                        fontPart = QStringLiteral("font-size: %1rem; font-weight: %2;").arg(size, weight);
                }
            }
            const QString paragraphPart
                = JXCSSGenerator::
                      paragraphStyleCSSForParagraphStyle_baseParagraphStyle_baseFontSize_flattenFirstIndent_outputType(
                          style, baseStyle, baseSize, removeIndent, outputType)
                          .value_or(QString());
            const QString css = paragraphPart
                + (!paragraphPart.isEmpty() && !fontPart.isEmpty() ? QStringLiteral(" ") : QString()) + fontPart;
            if (!css.isEmpty()) {
                if (directClasses) {
                    // Equal CSS shares one class, also across calls, because the map is a member.
                    // The first new text becomes ps1, a different one ps2, and the first again
                    // finds ps1. The numbering relies on entries not being removed from the map.
                    QString name = m_directFormattingStylesInfo.value(css).toString();
                    if (name.isEmpty()) {
                        name = QStringLiteral("ps%1").arg(m_directFormattingStylesInfo.size() + 1);
                        m_directFormattingStylesInfo.insert(css, name);
                    }
                    styleText = QStringLiteral(" class=\"%1\"").arg(name);
                } else {
                    // Escaped because a quotation mark in the CSS would end the attribute early.
                    styleText = QStringLiteral(" style=\"%1\"").arg(css.toHtmlEscaped());
                }
            }
        }
        // For paragraphs with a class, whose indent comes from the style sheet and has to be
        // overridden on the element. Directly formatted ones had removeIndent taken into account
        // in their CSS above.
        const QString indent = removeIndent ? QStringLiteral(" style=\"text-indent: 0em\"") : QString();
        // A heading right after the nav opens is the title of the contents and becomes a real
        // heading. Later headings inside the nav are entries and become spans.
        const bool firstHeading = insideNav && firstAfterNav && heading;
        QString opening, closing;
        // A nav entry that is nothing but a link gets no element around it; the list number is
        // still added below.
        if (linkOnly) {
        } else if (!className.isEmpty()) {
            if (insideNav && !firstHeading) {
                opening = QStringLiteral("<span class=\"%1\"%2>").arg(className, id);
                closing = QStringLiteral("</span>");
            } else if (heading) {
                opening = QStringLiteral("<h%1 class=\"%2\"%3>").arg(style.headerLevel()).arg(className, id);
                closing = QStringLiteral("</h%1>").arg(style.headerLevel());
            } else {
                opening = QStringLiteral("<p class=\"%1\"%2%3>").arg(className, indent, id);
                closing = QStringLiteral("</p>");
            }
        } else if (insideNav && !firstHeading) {
            opening = QStringLiteral("<span%1>").arg(id);
            closing = QStringLiteral("</span>");
        } else if (heading) {
            opening = QStringLiteral("<h%1%2%3>").arg(style.headerLevel()).arg(styleText, id);
            closing = QStringLiteral("</h%1>").arg(style.headerLevel());
        } else if (!styleText.isEmpty() || !id.isEmpty() || imageParagraph) {
            opening = (imageParagraph ? QStringLiteral("<div%1%2>") : QStringLiteral("<p%1%2>")).arg(styleText, id);
            closing = imageParagraph ? QStringLiteral("</div>") : QStringLiteral("</p>");
        }
        if (insideNav
            && text.string().mid(contents.location, contents.length).trimmed().toLower() != QLatin1String("</div>")) {
            // Markdown numbers ordered items by position, so each entry can start with the same
            // "1. ". A line holding just a closing div is no entry and gets no number.
            if (!firstHeading)
                opening = QStringLiteral("1. ") + opening;
            text.removeAttribute(JXMultiMarkdownBlockStyleAttributeName, contents);
            if (firstHeading)
                navListStart = paragraph.end;
        }
        firstAfterNav = false;

        // The closing tag goes in first, so that the offsets for the opening one still hold.
        if (!closing.isEmpty())
            text.insert(AttributedString(closing, markupAttributesTags(style)), paragraph.contentsEnd);
        qsizetype openAt = paragraph.start;
        if (insideNav) {
            // The opening starts with the list number, and Markdown reads the tabs in front of it
            // as nesting depth. The tag therefore goes after the leading white space, which is
            // marked raw to be left as it is.
            while (openAt < paragraph.contentsEnd && text.string().at(openAt).isSpace())
                ++openAt;
            if (openAt > paragraph.start)
                text.addAttribute(
                    PLMCompileRawMarkupStyleAttributeName, true, Range(paragraph.start, openAt - paragraph.start));
        } else if (!style.textLists().isEmpty()) {
            openAt = contentStart;
        }
        if (!opening.isEmpty())
            text.insert(AttributedString(opening, markupAttributesTags(style)), openAt);
        // Brings the paragraph's ends up to date for the steps below. With "<h1>" and "</h1>"
        // around five letters at 0, contentsEnd goes from 5 to 14 and end from 6 to 15.
        const qsizetype added = opening.size() + closing.size();
        paragraph.contentsEnd += added;
        paragraph.end += added;

        // A paragraph-and-character style carries the font in its class.
        if (paragraphAndCharacter) {
            // The text between the two tags just inserted: in the case of contentsEnd 14, 4 and 5
            // characters of tags leave the 5 letters from 4 on.
            const Range inner(
                openAt + opening.size(), paragraph.contentsEnd - closing.size() - openAt - opening.size());
            if (inner.length > 0) {
                if (paragraphFontForRange_inText(inner, text)) {
                    text.addAttribute(platform::FontAttributeName, platform::FontManager::userFont(), inner);
                } else {
                    // With mixed fonts, italic is the one trait kept on each run, since it may be
                    // emphasis inside the paragraph; size and weight are left to the class. If the
                    // whole range is italic, that is the style's own look and is removed as well.
                    bool allItalic = true;
                    for (qsizetype index = inner.location; index < inner.location + inner.length;) {
                        Range run;
                        const std::optional<QFont> runFont = fontTags(text.attributesAtIndex(index, &run, inner));
                        const bool italic = runFont && runFont->italic();
                        allItalic = allItalic && italic;
                        QFont plain = platform::FontManager::userFont();
                        plain.setItalic(italic);
                        text.addAttribute(platform::FontAttributeName, plain, run);
                        index = run.location + run.length;
                    }
                    if (allItalic)
                        text.addAttribute(platform::FontAttributeName, platform::FontManager::userFont(), inner);
                }
            }
        }
        start = paragraph.end;
    }

    // The end of a custom table of contents closes its nav.
    if (customToC && navListStart >= 0) {
        const qsizetype end = navEnd >= 0 ? navEnd : text.length();
        // Marked before the closing tag is inserted, so that the tag stays outside the list. An
        // empty list gets no mark.
        if (end > navListStart)
            text.addAttribute(JXMultiMarkdownHTMLNavListAttributeName, true, Range(navListStart, end - navListStart));
        const ParagraphStyle style = paragraphStyleTags(
            text.length() > 0 ? text.attributesAtIndex(std::max<qsizetype>(0, end - 1)) : Attributes());
        Attributes plain = markupAttributesTags(style);
        plain.remove(PLMCompileRawMarkupStyleAttributeName);
        // Both insertions use the same offset, so the second lands in front of the first and the
        // text reads newline, then the closing tag. The newline has no raw mark, unlike the tag.
        text.insert(AttributedString(QStringLiteral("</nav>"), markupAttributesTags(style)), end);
        text.insert(AttributedString(QStringLiteral("\n"), plain), end);
    }
}
