// Before the compiled text becomes MultiMarkdown: internal links become cross-reference links to the linked
// item's heading, block and span styles become syntax, and, as the project chooses, each document's rich
// text, tables, lists and links are rewritten as MultiMarkdown. Text the engine added itself (titles,
// separators) is never rewritten by the full conversion.
#include "app/compile/PLMCompileMultiMarkdown.h"

#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "framework/conversion/JXMutableAttributedStringMultiMarkdown.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/text/AttributeNames.h"

#include <QRegularExpression>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;
namespace mmd = JXMutableAttributedStringMultiMarkdown;

// Copies the preserve-formatting mark to the raw markup attribute when the project treats such
// text as raw. The ranges are collected first and marked afterwards, so the attributes do not
// change while they are being enumerated.
void PLMCompileMultiMarkdown::applyRawMarkupAttributesForRichTextToMultiMarkdownConversionToText(
    MutableAttributedString& text) const
{
    if (!m_settings.projectOptions.value(PLMCompileProjectTreatPreserveFormatAsRawMarkup).toBool())
        return;
    QList<Range> preserved;
    text.enumerateAttribute(
        JXPreserveFormattingAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
            if (value.isValid() && !value.isNull() && value.toBool())
                preserved.append(range);
        });
    for (const Range& range : std::as_const(preserved))
        text.addAttribute(PLMCompileRawMarkupStyleAttributeName, true, range);
}

// Internal links go first, while the link attributes still show which item they point to. Block
// and span styles are converted for every MultiMarkdown type, whatever the project chose. The full
// conversion replaces the separate table, list and link steps, which run only without it.
void PLMCompileMultiMarkdown::convertRichTextToMultiMarkdownIfNecessaryInText(MutableAttributedString& text) const
{
    const quint64 type = m_settings.fileType;
    if (!isMultiMarkdownOutputType(type))
        return;
    const QVariantMap& project = m_settings.projectOptions;
    const bool full = project.value(PLMCompileProjectConvertRichTextToMultiMarkdown).toBool();
    const bool tables = project.value(PLMCompileProjectConvertTablesAndListsToMultiMarkdown).toBool();
    const bool links = project.value(PLMCompileProjectConvertLinksToMultiMarkdown).toBool();
    if (full || links)
        convertPlumenerLinksToInternalMMDLinksInText(text);
    mmd::convertBlockAndSpanStylesToMultiMarkdownSyntax(text);
    if (!full && !tables && !links)
        return;
    if (!full) {
        if (tables) {
            mmd::convertRichTextTablesToMultiMarkdownTablesAllowingHTML_isPandoc(text,
                type == PLMCompileOutputType::MultiMarkdownHTML,
                isPandocFormat_formatCompileOptions(type, m_settings.formatOptions));
            mmd::convertRichTextListsToMultiMarkdownLists(text);
        }
        if (links)
            mmd::convertLinksToMarkdownMaintainingPlumenerLinks(text, false);
        return;
    }

    // Has to come before the segments are cut out below, since each segment carries its attributes
    // into the converter.
    applyRawMarkupAttributesForRichTextToMultiMarkdownConversionToText(text);
    // Consecutive runs from one item's text (or notes) form one segment.
    QList<Range> segments;
    QVariant pendingValue;
    Range pending = Range::notFound();
    text.enumerateAttribute(PLMCompileMainTextOrNotesAttributeName, Range(0, text.length()), {},
        [&](const QVariant& value, Range range, bool&) {
            const bool has = value.isValid() && !value.isNull() && !value.toString().isEmpty();
            // Runs are joined only if they touch and have the same value: (0, 10) and (10, 5) from
            // one item become (0, 15). A run without a value, such as an added title, closes the
            // segment and belongs to none, which is what keeps it out of the conversion.
            if (has && pending.location != Range::NotFound && value == pendingValue
                && pending.max() == range.location) {
                pending.length += range.length;
                return;
            }
            if (pending.location != Range::NotFound)
                segments.append(pending);
            pending = has ? range : Range::notFound();
            pendingValue = has ? value : QVariant();
        });
    // The last segment has no following run to close it, so it is added here.
    if (pending.location != Range::NotFound)
        segments.append(pending);

    // Text with one of these attributes is passed through as markup. The brackets and labels added
    // for internal links carry the first one, so they are not escaped.
    QStringList rawMarkup {PLMCompileRawMarkupStyleAttributeName};
    if (project.value(PLMCompileProjectTreatPreserveFormatAsRawMarkup).toBool())
        rawMarkup << JXPreserveFormattingAttributeName;
    QVariantMap options {{JXMultiMarkdownRawMarkupAttributes, rawMarkup},
        {JXMultiMarkdownAttributesToMaintainInRawMarkupRanges,
            QStringList {JXParagraphStyleIDAttributeName, JXCharacterStyleIDAttributeName,
                JXRepeatingImageAttributeName, JXFootnoteAttributeName, JXAnnotationAttributeName}}};
    if (type == PLMCompileOutputType::MultiMarkdownHTML || type == PLMCompileOutputType::PandocEPub)
        options.insert(JXMultiMarkdownAllowHTMLMarkup, true);
    if (type == PLMCompileOutputType::PandocEPub)
        options.insert(JXMultiMarkdownIsPandoc, true);
    // The styles were already converted above for the whole text; leaving this flag out would
    // apply their syntax a second time.
    JXMultiMarkdownConversionOptions conversion = JXMultiMarkdownSkipBlockAndSpanStyles;
    if (project.value(PLMCompileProjectRichTextToMMDConversionDoesNotEscapeSpecialCharacters).toBool())
        conversion |= JXMultiMarkdownSkipEscaping;
    text.beginEditing();
    // Converted from last to first, because a segment usually changes length. With segments at 0
    // and 20, replacing the later one leaves the position of the earlier one correct.
    for (auto it = segments.crbegin(); it != segments.crend(); ++it) {
        MutableAttributedString segment(text.attributedSubstring(*it));
        mmd::convertRichTextToMultiMarkdownWithRawMarkupOptions_conversionOptions_formattingBoundaryAttributes(
            segment, options, conversion, {JXAnnotationAttributeName, JXFootnoteAttributeName});
        text.replaceCharacters(*it, segment);
    }
    text.endEditing();
}

// Works in two passes: first it finds the heading of each item and gives repeated titles a label,
// then it puts brackets around the links to those items. Links are collected only after the labels
// are in, since the labels move the text behind them.
void PLMCompileMultiMarkdown::convertPlumenerLinksToInternalMMDLinksInText(MutableAttributedString& text) const
{
    const bool pandoc = isPandocFormat_formatCompileOptions(m_settings.fileType, m_settings.formatOptions);
    const Attributes raw {{PLMCompileRawMarkupStyleAttributeName, true}};
    struct HeadingRef {
        QString ref;
        bool isCustomID = false;
    };
    QHash<QString, HeadingRef> headings;
    QSet<QString> seen;
    int counter = 0;
    text.beginEditing();

    // Headings, front to back: collect first, then label from the end so earlier positions stay valid.
    struct Heading {
        QString uuid;
        qsizetype paragraph;
        qsizetype contentEnd;
    };
    QList<Heading> found;
    text.enumerateAttribute(
        PLMBinderDocTitleInfo, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
            const QString uuid = value.toMap().value(QStringLiteral("BinderUUID")).toString();
            if (uuid.isEmpty())
                return;
            // Only a title whose first "#" starts its paragraph is a heading. A title without one,
            // or with "#" in mid-line, cannot be a link target and is passed over.
            const qsizetype hash = text.string().indexOf(QLatin1Char('#'), range.location);
            if (hash < 0 || hash >= range.max())
                return;
            const qsizetype paragraph = hash == 0 ? 0 : text.string().lastIndexOf(QLatin1Char('\n'), hash - 1) + 1;
            if (paragraph != hash)
                return;
            qsizetype end = text.string().indexOf(QLatin1Char('\n'), hash);
            found.append({uuid, paragraph, end < 0 ? text.length() : end});
        });
    // Strips marks and spaces from both ends, so "## Chapter One ##" is known as "Chapter One".
    static const QRegularExpression ends(QStringLiteral("^[\\s#]+|[\\s#]+$"));
    QList<std::pair<Heading, QString>> labelled;
    for (const Heading& heading : std::as_const(found)) {
        const QString content = text.string().mid(heading.paragraph, heading.contentEnd - heading.paragraph);
        const QString title = QString(content).remove(ends);
        if (title.isEmpty())
            continue;
        // The first heading with a title is referred to by the title itself. Later ones would be
        // ambiguous and get a label: of three headings "Notes", the second becomes "ref1" and the
        // third "ref2". Only Pandoc treats that label as a custom ID.
        if (!seen.contains(title)) {
            headings.insert(heading.uuid, {title, false});
        } else {
            const QString label = QStringLiteral("ref%1").arg(++counter);
            headings.insert(heading.uuid, {label, pandoc});
            labelled.append({heading, label});
        }
        seen.insert(title);
    }
    for (auto it = labelled.crbegin(); it != labelled.crend(); ++it) {
        const auto& [heading, label] = *it;
        const QString content = text.string().mid(heading.paragraph, heading.contentEnd - heading.paragraph);
        // Pandoc expects the identifier at the very end of the line, so "## Notes ##" becomes "##
        // Notes ## {#ref1}". MultiMarkdown wants the label before the closing marks: "## Notes
        // [ref1] ##".
        if (pandoc) {
            qsizetype end = heading.contentEnd;
            while (end > heading.paragraph && text.string().at(end - 1).isSpace())
                --end;
            text.insert(AttributedString(QStringLiteral(" {#%1}").arg(label), raw), end);
        } else {
            // After the heading text, before any closing marks.
            qsizetype end = heading.contentEnd;
            while (end > heading.paragraph
                && (text.string().at(end - 1).isSpace() || text.string().at(end - 1) == QLatin1Char('#')))
                --end;
            Q_UNUSED(content);
            text.insert(AttributedString(QStringLiteral(" [%1]").arg(label), raw), end);
        }
    }

    // Links to items with a heading.
    QList<std::pair<Range, QString>> links;
    text.enumerateAttribute(
        platform::LinkAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
            if (!value.isValid() || value.isNull())
                return;
            const QString uuid = JXURLAdditions::plumenerLinkUniqueID(value);
            if (!uuid.isEmpty())
                links.append({range, uuid});
        });
    // Goes backwards so that the inserted brackets do not move links still to be handled.
    for (auto it = links.crbegin(); it != links.crend(); ++it) {
        Range range = it->first;
        for (const QString& tag : {QStringLiteral("<$p>"), QStringLiteral("<$p-r>")}) {
            qsizetype at;
            // Page number tags inside a link become "?", also when the target has no heading. The
            // range shrinks with each one: "<$p>" is 4 characters long, so the length drops by 3.
            // Without this the closing bracket would land past the link.
            while ((at = text.string().mid(range.location, range.length).indexOf(tag, 0, Qt::CaseInsensitive)) >= 0) {
                text.replaceCharacters(Range(range.location + at, tag.length()), QStringLiteral("?"));
                range.length -= tag.length() - 1;
            }
        }
        const auto heading = headings.constFind(it->second);
        // A link to an item without a heading in the text gets no brackets, as there is nothing to
        // refer to.
        if (heading == headings.cend())
            continue;
        const QString linkText = text.string().mid(range.location, range.length);
        QString after;
        // Gives "[Chapter One][]" when the link text equals the reference, "[see here](#ref1)" for
        // a Pandoc label, and "[see here][Chapter One]" otherwise.
        if (linkText == heading->ref)
            after = QStringLiteral("][]");
        else if (pandoc && heading->isCustomID)
            after = QStringLiteral("](#%1)").arg(heading->ref);
        else
            after = QStringLiteral("][%1]").arg(heading->ref);
        Attributes attributes = raw;
        // The closing part goes in first; inserting "[" before it would move the end of the link
        // by one.
        text.insert(AttributedString(after, attributes), range.max());
        text.insert(AttributedString(QStringLiteral("["), attributes), range.location);
    }
    text.endEditing();
}
