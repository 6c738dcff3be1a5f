/*
 * Writes the parts of an e-book that a reader navigates by. The HTML5 contents page is built as
 * attributed text in which tags are specially marked runs and titles are ordinary text; the item
 * writer calls itself to turn nested records into nested lists. A separate step turns the
 * paragraph indents of a contents text into leading tabs that express list depth. The landmarks
 * step works on finished HTML instead and adds a hidden guide before the end of the body.
 */
#include "PLMEBookGenerator.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileDraftHelperMultiMarkdownToRichText.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "framework/styles/JXStyle.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace plmebookgeneratornavigation {

// Base attributes for generated tags, line breaks and titles. Styles are laid over these, so a
// value that a style does not set still has a default.
platform::Attributes plainAttributesNav()
{
    return {{platform::FontAttributeName, platform::FontManager::userFont()},
        {platform::ParagraphStyleAttributeName,
            QVariant::fromValue(platform::ParagraphStyle::defaultParagraphStyle())}};
}

// The extra attribute sets tags apart from title text, which does not carry it. A tag added
// without it would look like ordinary words.
platform::AttributedString rawNav(const QString& markup)
{
    platform::Attributes attributes = plainAttributesNav();
    attributes.insert(PLMCompileRawMarkupStyleAttributeName, true);
    return platform::AttributedString(markup, attributes);
}

// Gives nothing when the attribute is missing or holds another type, so callers must test the
// result before reading it.
std::optional<platform::ParagraphStyle> paragraphStyleNav(const platform::Attributes& attributes)
{
    const QVariant value = attributes.value(platform::ParagraphStyleAttributeName);
    if (!value.canConvert<platform::ParagraphStyle>())
        return std::nullopt;
    return value.value<platform::ParagraphStyle>();
}

// Rounding makes nearly equal indents count as one: 35.6 and 36.2 both give 36. A run without a
// paragraph style counts as 0.
qint64 roundedIndentNav(const platform::Attributes& attributes)
{
    const std::optional<platform::ParagraphStyle> style = paragraphStyleNav(attributes);
    return style ? qint64(std::llround(style->firstLineHeadIndent())) : 0;
}

// Empty text counts as blank too, since all_of holds for an empty range.
bool isBlankNav(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

} // namespace plmebookgeneratornavigation

using namespace plmebookgeneratornavigation;

// Uses the title from the project settings, or "Contents" when that is empty, and wraps the list
// in the toc nav element. Without a helper both option maps are empty and the title stays plain.
platform::AttributedString PLMEBookGenerator::html5eBookTableOfContentsTextForInfo_linkInfo(
    const QVariantList& tocInfo, const QVariantMap& linkInfo) const
{
    const QVariantMap project = m_compileDraftHelper ? m_compileDraftHelper->projectCompileOptions() : QVariantMap();
    const QVariantMap format = m_compileDraftHelper ? m_compileDraftHelper->formatCompileOptions() : QVariantMap();
    QString title = project.value(PLMCompileProjectEBookHTMLToCTitle).toString();
    if (title.isEmpty())
        title = QCoreApplication::translate("PLMEBookGenerator", "Contents");
    platform::Attributes titleAttributes = plainAttributesNav();
    bool titleIsHeading = false;
    const QString styleID = projectStyleIDForCompileStyleID(format.value(PLMCompileFormatPageTitleStyleID).toString());
    if (!styleID.isEmpty() && m_compileDraftHelper) {
        // The list may hold null styles, which are skipped. When no style has the identifier the
        // title keeps its plain attributes.
        for (const JXStyleRef& style : m_compileDraftHelper->stylesManager().styles()) {
            if (!style || style->uuid() != styleID)
                continue;
            const platform::Attributes attributes = style->attributes();
            // The values of the style replace the plain ones under the same key; the plain ones
            // remain for the rest. The style identifier is then added so that the run stays tied
            // to its style.
            for (const auto& [key, value] : attributes)
                titleAttributes.insert(key, value);
            titleAttributes.insert(JXParagraphStyleIDAttributeName, styleID);
            const std::optional<platform::ParagraphStyle> paragraph = paragraphStyleNav(attributes);
            titleIsHeading = paragraph && paragraph->headerLevel() > 0;
            break;
        }
    }
    platform::MutableAttributedString text;
    const QString navOpening = QStringLiteral("<nav epub:type=\"toc\" id=\"toc\">");
    // EPUB 3 allows only a heading ahead of the list inside a toc nav element. A title whose style
    // has a header level can therefore go inside, while one in an ordinary paragraph has to come
    // before the opening tag.
    if (titleIsHeading) {
        text.append(rawNav(navOpening));
        text.append(platform::AttributedString(QStringLiteral("\n"), plainAttributesNav()));
        text.append(platform::AttributedString(title, titleAttributes));
    } else {
        text.append(platform::AttributedString(title, titleAttributes));
        text.append(platform::AttributedString(QStringLiteral("\n"), titleAttributes));
        text.append(rawNav(navOpening));
    }
    appendItems_toTableOfContentsText_linkInfo_isNested(tocInfo, text, linkInfo, true);
    text.append(platform::AttributedString(QStringLiteral("\n"), plainAttributesNav()));
    text.append(rawNav(QStringLiteral("</nav>")));
    return text;
}

// Writes one ordered list per call. With nested false, only the entries of the given list appear
// and their children are left out.
void PLMEBookGenerator::appendItems_toTableOfContentsText_linkInfo_isNested(
    const QVariantList& items, platform::MutableAttributedString& text, const QVariantMap& linkInfo, bool nested) const
{
    const QVariantMap project = m_compileDraftHelper ? m_compileDraftHelper->projectCompileOptions() : QVariantMap();
    // An EPUB 3 book meant for Kindle conversion counts as Kindle for centring, but the "display:
    // none" rule below is added for KindleKF8 alone.
    const bool kindle = m_eBookType == KindleKF8 || (m_eBookType == EPub3 && m_optimizeEpub3ForKindleConversion);
    const bool centred = kindle && project.value(PLMCompileProjectEBookCenterHTMLToC).toBool();
    // One style attribute holds every rule: two would make the document ill-formed.
    QString shown = QStringLiteral("<li>");
    QString hidden = QStringLiteral("<li hidden=\"hidden\">");
    if (centred) {
        shown = QStringLiteral("<li style=\"text-align: center\">");
        hidden = m_eBookType == KindleKF8
            ? QStringLiteral("<li style=\"text-align: center; display: none\" hidden=\"hidden\">")
            : QStringLiteral("<li style=\"text-align: center\" hidden=\"hidden\">");
    } else if (m_eBookType == KindleKF8) {
        hidden = QStringLiteral("<li hidden=\"hidden\" style=\"display: none\">");
    }
    text.append(rawNav(QStringLiteral("\n<ol>")));
    PLMBinderTree* binder = binderController();
    for (const QVariant& entry : items) {
        const QVariantMap item = entry.toMap();
        const QString title = item.value(QStringLiteral("FullTitle")).toString();
        const QString uuid = item.value(QStringLiteral("BinderUUID")).toString();
        const bool isNotes = item.value(QStringLiteral("Filename")).toString() == QLatin1String("footnotes.xhtml");
        // An entry is dropped when it has no title, when Linear is present but 0, or when it has
        // no binder item and is not the notes page. Its children go with it, as the recursion is
        // never reached. A record without the Linear key is kept.
        if (title.isEmpty()
            || (item.contains(QStringLiteral("Linear")) && !item.value(QStringLiteral("Linear")).toBool())
            || (uuid.isEmpty() && !isNotes))
            continue;
        // Hiding differs from dropping: a hidden entry is still written, children included, with
        // the hidden attribute on its list item.
        bool isHidden = false;
        PLMBinderDocumentPointer document;
        if (!uuid.isEmpty() && binder && m_compileDraftHelper) {
            document = binder->binderDocumentForUniqueID(uuid);
            if (document)
                if (const std::optional<QVariantMap> layout
                    = m_compileDraftHelper->sectionLayoutOptionsForBinderDocument(document))
                    isHidden = layout->value(PLMSectionLayoutHideEntryInEBookToC).toBool();
        }
        text.append(platform::AttributedString(QStringLiteral("\n"), plainAttributesNav()));
        text.append(rawNav(isHidden ? hidden : shown));
        platform::Attributes titleAttributes = plainAttributesNav();
        // The notes page may have no binder item, so it is linked by its fixed name. Another item
        // missing from linkInfo is still listed, as plain text without a link.
        const QString url
            = isNotes && uuid.isEmpty() ? QStringLiteral("footnotes.xhtml") : linkInfo.value(uuid).toString();
        if (!url.isEmpty())
            titleAttributes.insert(platform::LinkAttributeName, url);
        platform::MutableAttributedString entryTitle(platform::AttributedString(title, titleAttributes));
        // Emphasis typed as MultiMarkdown in the item's title becomes formatting, which the conversion then
        // writes as HTML.
        if (document && project.value(PLMCompileProjectConvertMultiMarkdownToRichTextInTitlesAndSynopses).toBool()) {
            const QString itemTitle = document->title();
            // The full title may hold more than the item's own title, so only that part is
            // converted. For "Chapter 1: *Home*" and the item title "*Home*", at is 11 and the 6
            // characters from there are replaced. When the item title does not occur, nothing is
            // converted.
            const qsizetype at = itemTitle.isEmpty() ? -1 : title.indexOf(itemTitle);
            if (at >= 0) {
                const platform::AttributedString converted = PLMCompileDraftHelperMultiMarkdownToRichText::
                    attributedStringByConvertingMultiMarkdownToRichTextIgnoringVariablesFromText(
                        platform::AttributedString(itemTitle, titleAttributes));
                // Equal text means the conversion found no markup to take out, and the entry is
                // left as it was.
                if (converted.string() != itemTitle)
                    entryTitle.replaceCharacters(platform::Range(at, itemTitle.size()), converted);
            }
        }
        text.append(entryTitle);
        const QVariantList children = item.value(QStringLiteral("Children")).toList();
        if (nested && !children.isEmpty()) {
            // The child list is written while the parent's list item is still open, because HTML
            // wants a nested list inside its li element. The closing tag must therefore come after
            // this call.
            appendItems_toTableOfContentsText_linkInfo_isNested(children, text, linkInfo, nested);
            text.append(platform::AttributedString(QStringLiteral("\n"), plainAttributesNav()));
        }
        text.append(rawNav(QStringLiteral("</li>")));
    }
    text.append(platform::AttributedString(QStringLiteral("\n"), plainAttributesNav()));
    text.append(rawNav(QStringLiteral("</ol>")));
}

// Ranks the different indents in the range and puts that many tabs before a paragraph. Indents 0,
// 18 and 36 in succession give 0, 1 and 2 tabs. Depth grows by at most one per paragraph, so a
// jump from 0 straight to 36 gives 1. The text is edited in place and its length may change, so
// the caller's range may no longer fit afterwards.
void PLMEBookGenerator::convertFirstLineHeadIndentsToStructuralListTabsInTableOfContentsText_range(
    platform::MutableAttributedString& text, platform::Range range)
{
    if (range.length <= 0)
        return;
    QList<qint64> indents;
    for (qsizetype index = range.location; index < range.location + range.length;) {
        platform::Range run;
        const platform::Attributes attributes = text.attributesAtIndex(index, &run);
        const qint64 indent = roundedIndentNav(attributes);
        if (!indents.contains(indent))
            indents.append(indent);
        index = run.location + run.length;
    }
    std::sort(indents.begin(), indents.end());
    // With a single indent there are no levels to tell apart, and the text stays untouched,
    // leading spaces included.
    if (indents.size() <= 1)
        return;
    // The end of the range in the text as it stands now. It has to move with each deletion and
    // insertion, or the loop would stop early or run past the range.
    qsizetype end = range.location + range.length;
    qsizetype depth = -1;
    qint64 previousIndent = 0;
    // Starts as true so that the first paragraph is not pushed down as if it followed a group
    // heading.
    bool previousWasLink = true;
    bool first = true;
    // This flag and the next limit two special cases to one try each per call.
    bool anchoredTested = false;
    bool firstNonLinkTested = false;
    static const QString anchorStart = QStringLiteral("{$PLM_ANCHOR::");
    static const QString anchorEnd = QStringLiteral("$END_PLM_ANCHOR}");
    qsizetype start = range.location;
    while (start < end) {
        const QString& string = text.string();
        qsizetype lineEnd = string.indexOf(u'\n', start);
        // The last paragraph may have no line break, or its break may lie beyond the range; both
        // end at the range's end.
        if (lineEnd < 0 || lineEnd > end)
            lineEnd = end;
        QString paragraph = string.mid(start, lineEnd - start);
        // These lines are passed over without touching depth or previousIndent, so a blank line
        // between two entries does not change their levels.
        if (paragraph.isEmpty() || paragraph.trimmed().toLower() == QLatin1String("</div>") || isBlankNav(paragraph)) {
            start = lineEnd + 1;
            continue;
        }
        qsizetype leading = 0;
        while (leading < paragraph.size() && paragraph.at(leading).isSpace())
            ++leading;
        // Existing leading space goes first, so that the tabs added below are the only ones and
        // their number is the level.
        if (leading > 0) {
            text.deleteCharacters(platform::Range(start, leading));
            end -= leading;
            lineEnd -= leading;
            paragraph = paragraph.mid(leading);
        }
        const platform::Attributes attributes = text.attributesAtIndex(start);
        const std::optional<platform::ParagraphStyle> style = paragraphStyleNav(attributes);
        if (first) {
            // A heading in the first non-blank paragraph is the title of the page and takes no
            // part in the levels. Later headings are treated like other paragraphs.
            first = false;
            if (style && style->headerLevel() > 0) {
                start = lineEnd + 1;
                continue;
            }
        }
        // A link entry is one link from start to end.
        const auto linkReaches = [&](qsizetype from) {
            // The run is looked up only as far as the end of the line, so a link carrying on into
            // the next paragraph does not count beyond this one. Unlinked space after it is
            // accepted, but other unlinked text, such as a page number, makes this false.
            platform::Range linkRun;
            const QVariant link
                = text.attribute(platform::LinkAttributeName, from, &linkRun, platform::Range(from, lineEnd - from));
            if (!link.isValid() || link.isNull())
                return false;
            const QString rest
                = text.string().mid(linkRun.location + linkRun.length, lineEnd - linkRun.location - linkRun.length);
            return rest.trimmed().isEmpty();
        };
        bool isLink = linkReaches(start);
        if (!isLink && !firstNonLinkTested) {
            // Set whether or not the paragraph opens a div, so only the first paragraph without a
            // full link can pass as one this way.
            firstNonLinkTested = true;
            isLink = paragraph.startsWith(QStringLiteral("<div"));
        }
        // An anchor marker may stand before the link, so the link is looked for again behind it.
        // The length test makes sure that some text follows the marker before that position is
        // read.
        if (!isLink && !anchoredTested && paragraph.startsWith(anchorStart)) {
            anchoredTested = true;
            const qsizetype close = paragraph.indexOf(anchorEnd);
            if (close > 0 && start + close + anchorEnd.size() < lineEnd)
                isLink = linkReaches(start + close + anchorEnd.size());
        }
        const qint64 indent = roundedIndentNav(attributes);
        const qsizetype position = std::max<qsizetype>(0, indents.indexOf(indent));
        qsizetype level;
        // An unchanged indent keeps the current depth; the maximum covers the first paragraph,
        // where depth is still -1. Otherwise the rank counts, held to one level below the last
        // paragraph.
        if (indent == previousIndent)
            level = std::max<qsizetype>(depth, 0);
        else
            level = std::min(position, depth + 1);
        // A paragraph that is not a link acts as the heading of what follows. After a plain "Part
        // One" at depth 0, a link with the same indent goes to 1, and the links after it stay at 1
        // because their indent has not changed.
        if (!previousWasLink && depth >= level)
            level = depth + 1;
        if (paragraph.startsWith(QStringLiteral("<div")))
            level = 0;
        level = std::max<qsizetype>(level, 0);
        if (level > 0) {
            // The empty range makes this an insertion. The tabs take the paragraph's own
            // attributes, so it still starts with the same paragraph style.
            text.replaceCharacters(
                platform::Range(start, 0), platform::AttributedString(QString(level, u'\t'), attributes));
            end += level;
            lineEnd += level;
        }
        depth = level;
        previousIndent = indent;
        previousWasLink = isLink;
        start = lineEnd + 1;
    }
}

// Returns false and leaves the HTML alone when there is nothing to list or no closing body tag.
// The cover is listed for EPUB 3 only, the contents page when one is generated, and the start page
// when a name is given.
bool PLMEBookGenerator::insertLandmarksIntoHTMLString_withStartHTMLFilename(
    QString& html, const QString& startHTMLFilename) const
{
    const QVariantMap project = m_compileDraftHelper ? m_compileDraftHelper->projectCompileOptions() : QVariantMap();
    const bool cover = m_eBookType == EPub3 && shouldGenerateHTMLCoverPage();
    const bool contents = project.value(PLMCompileProjectEBookGenerateHTMLToC).toBool();
    const bool body = !startHTMLFilename.isEmpty();
    if (!cover && !contents && !body)
        return false;
    // Searching backwards from the end finds the last closing tag, in upper or lower case, so the
    // block lands at the very end of the body.
    const qsizetype at = html.lastIndexOf(QStringLiteral("</body>"), -1, Qt::CaseInsensitive);
    if (at < 0)
        return false;
    // The block is there for reading systems and not for the page, so it is hidden both by the
    // attribute and by the style.
    QString block = QStringLiteral("<nav epub:type=\"landmarks\" id=\"landmarks\" hidden=\"hidden\" style=\"display: "
                                   "none\">\n  <h2>Guide</h2>\n  <ol>\n");
    if (cover)
        block += QStringLiteral("    <li><a epub:type=\"cover\" href=\"cover.xhtml\">Cover</a></li>\n");
    if (contents)
        block += QStringLiteral("    <li><a epub:type=\"toc\" href=\"contents.xhtml\">Contents</a></li>\n");
    // The file name goes into an attribute value, so characters such as "&" and quotes have to be
    // escaped.
    if (body)
        block += QStringLiteral("    <li><a epub:type=\"bodymatter\" href=\"%1\">Start of Content</a></li>\n")
                     .arg(startHTMLFilename.toHtmlEscaped());
    block += QStringLiteral("  </ol>\n</nav>\n\n");
    html.insert(at, block);
    return true;
}
