#include "PLMCompilationTextMethods.h"

#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;

namespace compilationtextmethods {

ParagraphStyle paragraphStyleOf(const Attributes& attributes)
{
    const QVariant value = attributes.value(platform::ParagraphStyleAttributeName);
    return value.canConvert<ParagraphStyle>() ? value.value<ParagraphStyle>() : ParagraphStyle::defaultParagraphStyle();
}

// A paragraph: where it starts, where its contents end and where its terminator ends.
struct Paragraph {
    qsizetype start = 0;
    qsizetype contentsEnd = 0;
    qsizetype end = 0;
};

QList<Paragraph> paragraphsOf(const QString& string)
{
    QList<Paragraph> paragraphs;
    qsizetype start = 0;
    while (start < string.size()) {
        qsizetype at = start;
        while (at < string.size() && !platform::isParagraphSeparator(string.at(at)))
            ++at;
        qsizetype end = at;
        if (at < string.size()) {
            end = at + 1;
            if (string.at(at) == u'\r' && end < string.size() && string.at(end) == u'\n')
                ++end;
        }
        paragraphs.append({start, at, end});
        start = end;
    }
    return paragraphs;
}

} // namespace compilationtextmethods

void PLMCompilationTextMethods::indentAllParagraphsBy(MutableAttributedString& text, double amount)
{
    using namespace compilationtextmethods;
    QList<std::pair<Range, ParagraphStyle>> changes;
    // A run is one paragraph style with or without the absolute mark, so that marked text (a section prefix)
    // that shares its style with the text around it is still set rather than moved.
    QList<std::pair<Range, QVariant>> runs;
    text.enumerateAttribute(platform::ParagraphStyleAttributeName, Range(0, text.length()), {},
        [&](const QVariant& value, Range run, bool&) {
            text.enumerateAttribute(JXIndentParagraphsAbsolute, run, {}, [&](const QVariant&, Range part, bool&) {
                runs.append({part, value});
            });
        });
    for (const auto& [run, value] : std::as_const(runs)) {
        ParagraphStyle style = value.canConvert<ParagraphStyle>() ? value.value<ParagraphStyle>()
                                                                  : ParagraphStyle::defaultParagraphStyle();
        if (text.attribute(JXIndentParagraphsAbsolute, run.location).toBool()) {
            style.setFirstLineHeadIndent(amount);
            style.setHeadIndent(amount);
        } else {
            style.setFirstLineHeadIndent(style.firstLineHeadIndent() + amount);
            style.setHeadIndent(style.headIndent() + amount);
        }
        QList<platform::TextTab> tabs;
        for (const platform::TextTab& tab : style.tabStops())
            tabs.append(platform::TextTab(tab.alignment(), tab.location() + amount, tab.options()));
        style.setTabStops(tabs);
        changes.append({run, style});
    }
    for (const auto& [run, style] : std::as_const(changes))
        text.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), run);
}

bool PLMCompilationTextMethods::canFlattenParagraphWithAttributes(const Attributes& attributes)
{
    if (attributes.contains(JXParagraphStyleIDAttributeName))
        return false;
    const ParagraphStyle style = compilationtextmethods::paragraphStyleOf(attributes);
    return style.headerLevel() <= 0 && style.textLists().isEmpty() && style.textBlocks().isEmpty();
}

AttributedString PLMCompilationTextMethods::attributedStringByFlatteningFirstParagraphIndentsWithOptions(
    const AttributedString& text, int options)
{
    using namespace compilationtextmethods;
    if (options == 0)
        return text;
    const bool firstParagraph = options & FlattenFirstParagraph;
    const bool firstOnly = options == FlattenFirstParagraph;
    MutableAttributedString copy(text);
    bool candidate = firstParagraph;
    bool done = false;
    for (const Paragraph& paragraph : paragraphsOf(text.string())) {
        if (paragraph.contentsEnd == paragraph.start) {
            if (done || !firstParagraph)
                candidate = options & FlattenAfterEmptyLines;
            continue;
        }
        const Attributes attributes = copy.attributesAtIndex(paragraph.start);
        ParagraphStyle style = paragraphStyleOf(attributes);
        if (candidate && canFlattenParagraphWithAttributes(attributes)) {
            if (style.firstLineHeadIndent() > style.headIndent()) {
                if (firstOnly && style.headIndent() != 0)
                    return text;
                style.setFirstLineHeadIndent(style.headIndent());
                copy.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style),
                    Range(paragraph.start, paragraph.end - paragraph.start));
            }
            done = true;
            if (firstOnly)
                break;
        } else if (firstParagraph && !done) {
            candidate = false;
            continue;
        }
        candidate = ((options & FlattenAfterStyledParagraphs) && attributes.contains(JXParagraphStyleIDAttributeName))
            || ((options & FlattenAfterHeadings) && style.headerLevel() > 0)
            || ((options & FlattenAfterCentredParagraphs) && style.alignment() == platform::TextAlignment::Center);
    }
    return copy;
}
