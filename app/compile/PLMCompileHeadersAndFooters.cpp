// Header and footer lines of a compile: the left, centre and right parts of each page kind joined with tabs
// and placed by tab stops at the centre and right edge of the text area, their placeholders and counts
// filled in, and the small underline, bold and italic markup turned into formatting.
#include "PLMCompileHeadersAndFooters.h"
#include "app/compile/PLMCompileCounts.h"
#include "app/compile/PLMCompilePlaceholders.h"

#include "app/compileformats/PLMCompileFormatKeys.h"
#include "framework/foundation/JXStringRomanNumerals.h"
#include "platform/foundation/StringSearch.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextTab.h"

#include <QSizeF>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace plmcompileheadersandfooters {

// Turns the left, centre and right option strings of a header or footer into one formatted line,
// or a single string into a preview. The getter for a page kind hands its strings and font to one
// shared builder. That builder joins the parts, picks alignment and tab stops, has counts and then
// placeholders filled in, and converts the markup last, on the finished text. A preview skips the
// joining and the counts and fills the page tags with a given number. No line is cached, so a
// change in the options or in what the hooks return shows on the next call.
QString optionString(const QVariantMap& options, const QString& key)
{
    return options.value(key).toString();
}

// Every occurrence of the marker, in turn, becomes the opening and then the closing tag.
void alternateMarker(MutableAttributedString& text, const QString& marker, const QString& open, const QString& close)
{
    // The tags alternate from the start of the text: "_a_ b" becomes "[u]a[/u] b". An odd number
    // of markers leaves the last opening tag without a partner, which applyToTaggedStretches reads
    // as running to the end.
    bool opening = true;
    for (qsizetype at = text.string().indexOf(marker); at >= 0; at = text.string().indexOf(marker, at)) {
        const QString& tag = opening ? open : close;
        text.replaceCharacters(Range(at, marker.length()), tag);
        // The search resumes behind the inserted tag, whose length differs from the marker's. In
        // "_a_" the first marker at 0 becomes "[u]", so the scan goes on from 3 and finds the
        // second marker at 4.
        at += tag.length();
        opening = !opening;
    }
}

void deleteTags(MutableAttributedString& text, const QString& tag)
{
    // The position is not moved after a deletion, because the following characters slide down to
    // it. Case is ignored as in the search for stretches, so a tag that took part there is also
    // removed here.
    for (qsizetype at = text.string().indexOf(tag, 0, Qt::CaseInsensitive); at >= 0;
         at = text.string().indexOf(tag, at, Qt::CaseInsensitive))
        text.deleteCharacters(Range(at, tag.length()));
}

// The stretches from each opening tag to its closing tag (to the end of the text when it is missing, which
// ends the search).
template <typename Apply>
void applyToTaggedStretches(
    MutableAttributedString& text, const QString& open, const QString& close, const Apply& apply)
{
    // Formatting goes on while the tags are still in the text, and the tags are deleted only after
    // the loop. The function passed in must therefore change attributes and never the length, or
    // the positions held here would no longer fit.
    qsizetype from = 0;
    while (true) {
        const qsizetype start = text.string().indexOf(open, from, Qt::CaseInsensitive);
        if (start < 0)
            break;
        const qsizetype closing = text.string().indexOf(close, start + open.length(), Qt::CaseInsensitive);
        // The stretch includes both tags: for "[u]ab[/u]" it is Range(0, 9). Once the tags are
        // deleted, "ab" is left with the attribute.
        const qsizetype end = closing < 0 ? text.length() : closing + close.length();
        apply(Range(start, end - start));
        if (closing < 0)
            break;
        from = end;
    }
    // Stray closing tags go as well, since the deletion covers the whole text and not just the
    // stretches found.
    deleteTags(text, open);
    deleteTags(text, close);
}

void toggleTrait(MutableAttributedString& text, Range range, platform::FontTraitMask trait)
{
    // One font, read at the first character of the stretch, decides the direction and is then put
    // on the whole stretch. A stretch that starts in a bold font loses the bold, so the marker
    // still sets the words apart within a bold header. Text without a font attribute counts as set
    // in the user font.
    const QVariant value = text.attribute(platform::FontAttributeName, range.location);
    const QFont font = value.canConvert<QFont>() ? value.value<QFont>() : platform::FontManager::userFont();
    // Any trait other than bold is tested as italic, so a further trait would need a test of its
    // own here.
    const bool has = trait == platform::BoldFontMask ? font.bold() : font.italic();
    const QFont converted = has ? platform::FontManager::convertFontToNotHaveTrait(font, trait)
                                : platform::FontManager::convertFontToHaveTrait(font, trait);
    text.addAttribute(platform::FontAttributeName, QVariant::fromValue(converted), range);
}

} // namespace plmcompileheadersandfooters

// The options, counts and placeholders are kept as references, not copies. The hooks are moved in
// and are called without a check, so all three must be set.
PLMCompileHeadersAndFooters::PLMCompileHeadersAndFooters(const QVariantMap& formatCompileOptions,
    PLMCompileCounts& counts, PLMCompilePlaceholders& placeholders, Hooks hooks)
    : m_formatCompileOptions(formatCompileOptions)
    , m_counts(counts)
    , m_placeholders(placeholders)
    , m_hooks(std::move(hooks))
{
}

// The size is taken from the stored font, and the override is used only to change the family. If
// the override names a font that cannot be found, the stored font stays as it is.
QFont PLMCompileHeadersAndFooters::headerFont() const
{
    const QVariant stored = m_formatCompileOptions.value(PLMCompileFormatHeaderFont);
    QFont font = stored.canConvert<QFont>() ? stored.value<QFont>() : platform::FontManager::userFont();
    // An absent override and an empty name are treated alike: neither changes the font.
    if (const std::optional<QString> family = m_hooks.overrideFontFamilyName(); family && !family->isEmpty())
        if (const std::optional<QFont> named = platform::FontManager::fontWithName(*family, font.pointSizeF()))
            font = platform::FontManager::convertFontToFamily(font, named->family());
    return font;
}

// Follows the same steps as headerFont() but from the footer's own option, so the two can differ
// in size and style even when an override gives them one family.
QFont PLMCompileHeadersAndFooters::footerFont() const
{
    const QVariant stored = m_formatCompileOptions.value(PLMCompileFormatFooterFont);
    QFont font = stored.canConvert<QFont>() ? stored.value<QFont>() : platform::FontManager::userFont();
    if (const std::optional<QString> family = m_hooks.overrideFontFamilyName(); family && !family->isEmpty())
        if (const std::optional<QFont> named = platform::FontManager::fontWithName(*family, font.pointSizeF()))
            font = platform::FontManager::convertFontToFamily(font, named->family());
    return font;
}

// This width is the base of the tab stops, so centre and right parts line up with the page only if
// it matches the area the line is drawn in. A page 612 points wide with margins of 72 gives 612 -
// 72 - 72 = 468.
double PLMCompileHeadersAndFooters::headerFooterTextAreaWidth() const
{
    const QVariantMap page = m_hooks.pageSettingsInPoints();
    // Vertical lines run along the height of the page, so top and bottom margins count instead: a
    // height of 792 with margins of 72 gives 648. Both conditions are needed, so for other formats
    // the option has no effect on the width.
    if (m_hooks.isStandardPrintOrPDFFormat()
        && m_formatCompileOptions.value(PLMCompileFormatUsesVerticalHeadersAndFooters).toBool())
        return page.value(QStringLiteral("PaperSize")).toSizeF().height()
            - page.value(QStringLiteral("TopMargin")).toDouble()
            - page.value(QStringLiteral("BottomMargin")).toDouble();
    return page.value(QStringLiteral("PaperSize")).toSizeF().width()
        - page.value(QStringLiteral("LeftMargin")).toDouble() - page.value(QStringLiteral("RightMargin")).toDouble();
}

// For a left and right pair: the one tab in the line jumps straight to the right edge, with no
// centre stop in between to catch it.
QList<platform::TextTab> PLMCompileHeadersAndFooters::tabStopsWithPageRightTab() const
{
    return {platform::TextTab(platform::TextAlignment::Right, headerFooterTextAreaWidth())};
}

// For a left and centre pair: with a text area of 468 points the stop sits at 234.
QList<platform::TextTab> PLMCompileHeadersAndFooters::tabStopsWithPageCenterTab() const
{
    return {platform::TextTab(platform::TextAlignment::Center, headerFooterTextAreaWidth() / 2)};
}

// The order matters, as the first tab in the line goes to the centre stop and the second to the
// right one.
QList<platform::TextTab> PLMCompileHeadersAndFooters::tabStopsWithPageCenterAndPageRightTabs() const
{
    const double width = headerFooterTextAreaWidth();
    return {platform::TextTab(platform::TextAlignment::Center, width / 2),
        platform::TextTab(platform::TextAlignment::Right, width)};
}

// The raw parts, before any replacement, decide which layout is used. A part that holds nothing
// but a placeholder therefore keeps its column even if its value turns out empty.
QString
PLMCompileHeadersAndFooters::headerOrFooterStringWithLeftText_centerText_rightText_addExtraRTFTab_alignment_tabStobs(
    const QString& left, const QString& center, const QString& right, bool addExtraRTFTab,
    platform::TextAlignment* alignment, std::optional<QList<platform::TextTab>>* tabStops)
{
    // This return leaves both output arguments untouched, so a caller that reads them afterwards
    // has to give them starting values.
    if (left.isEmpty() && center.isEmpty() && right.isEmpty())
        return QString();
    platform::TextAlignment chosen = platform::TextAlignment::Left;
    std::optional<QList<platform::TextTab>> stops;
    const QChar tab = QLatin1Char('\t');
    QString joined;
    // A part that stands alone needs no tab: paragraph alignment places it and the stops stay
    // unset. The three single-part cases come first, so the branches below can count on at least
    // two parts being present.
    if (center.isEmpty() && right.isEmpty()) {
        joined = left;
    } else if (left.isEmpty() && right.isEmpty()) {
        joined = center;
        chosen = platform::TextAlignment::Center;
    } else if (left.isEmpty() && center.isEmpty()) {
        joined = right;
        chosen = platform::TextAlignment::Right;
    } else if (right.isEmpty() && !addExtraRTFTab) {
        // Left and centre are both filled here, because the single-part cases have already been
        // dealt with. With the extra tab asked for, this branch is skipped and the last one gives
        // "left", tab, "centre", tab with both stops.
        joined = left + tab + center;
        stops = tabStopsWithPageCenterTab();
    } else if (center.isEmpty()) {
        // Left and right are both filled and the centre is empty, so a single tab is enough.
        joined = left + tab + right;
        stops = tabStopsWithPageRightTab();
    } else {
        // Takes in every pair or triple with a centre that is left over. For an empty left part
        // with centre "B" and right "C" the line starts with a tab, which moves "B" to the centre
        // stop.
        joined = left + tab + center + tab + right;
        stops = tabStopsWithPageCenterAndPageRightTabs();
    }
    // Either output pointer may be null when the caller does not need that value.
    if (alignment)
        *alignment = chosen;
    if (tabStops)
        *tabStops = stops;
    // Replacement runs once over the joined line, after the layout is settled.
    return headerFooterStringByReplacingTagsFromString(joined);
}

// The counts go in first, while escapes are still in the text, because the placeholder pass that
// follows is told to remove them.
QString PLMCompileHeadersAndFooters::headerFooterStringByReplacingTagsFromString(const QString& string)
{
    if (string.isEmpty())
        return string;
    QString copy = m_counts.stringWithExistingCompileWordAndCharacterCountsFromString(string);
    // The line is plain text: image tags cannot stay in it.
    m_placeholders.replaceVariablesInMutableTextOrString_updateImageVariables_removeInvalidImageVariables_removeEscapes(
        copy, true, true, true);
    return copy;
}

// The markup is converted after placeholders are filled in, so "_" or "*" that arrives inside a
// value acts as markup too.
AttributedString PLMCompileHeadersAndFooters::attributedHeaderOrFooterWithLeftText_centerText_rightText_font(
    const QString& left, const QString& center, const QString& right, const QFont& font)
{
    platform::TextAlignment alignment = platform::TextAlignment::Left;
    std::optional<QList<platform::TextTab>> tabStops;
    const QString joined = headerOrFooterStringWithLeftText_centerText_rightText_addExtraRTFTab_alignment_tabStobs(
        left, center, right, false, &alignment, &tabStops);
    // Also catches a line whose parts were filled but whose replacements left nothing.
    if (joined.isEmpty())
        return AttributedString();
    platform::ParagraphStyle style;
    style.setAlignment(alignment);
    // A line without tabs gets an explicitly empty list of stops.
    style.setTabStops(tabStops.value_or(QList<platform::TextTab>()));
    const AttributedString line(joined,
        {{platform::FontAttributeName, QVariant::fromValue(font)},
            {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}});
    return attributedHeaderFooterStringByConvertingMarkupFromAttributedString(line);
}

AttributedString PLMCompileHeadersAndFooters::attributedHeaderFooterStringByConvertingMarkupFromAttributedString(
    const AttributedString& text)
{
    const QString& string = text.string();
    // The brackets must enclose the whole text, so in a joined line a bracketed left part followed
    // by a tab and another part does not count. "{{a_b}}" has 7 characters, and Range(2, 3) keeps
    // "a_b" with its underscore and attributes. "{{}}" gives an empty text.
    if (string.length() >= 4 && string.startsWith(QStringLiteral("{{")) && string.endsWith(QStringLiteral("}}")))
        return text.attributedSubstring(Range(2, string.length() - 4));
    // The markers first become bracket tags and the tags become attributes afterwards. A tag typed
    // directly into the text, such as "[b]", is handled in the same way.
    MutableAttributedString copy(text);
    plmcompileheadersandfooters::alternateMarker(
        copy, QStringLiteral("_"), QStringLiteral("[u]"), QStringLiteral("[/u]"));
    // The double asterisk has to be replaced before the single one. Otherwise "**a**" would be
    // read as two empty italic pairs around "a".
    plmcompileheadersandfooters::alternateMarker(
        copy, QStringLiteral("**"), QStringLiteral("[b]"), QStringLiteral("[/b]"));
    plmcompileheadersandfooters::alternateMarker(
        copy, QStringLiteral("*"), QStringLiteral("[i]"), QStringLiteral("[/i]"));
    plmcompileheadersandfooters::applyToTaggedStretches(copy, QStringLiteral("[u]"), QStringLiteral("[/u]"),
        [&](Range range) { copy.addAttribute(platform::UnderlineStyleAttributeName, 1, range); });
    // Bold is applied before italic, and the italic pass reads the font that the bold pass left.
    // Italic words within a bold stretch thus become bold italic.
    plmcompileheadersandfooters::applyToTaggedStretches(copy, QStringLiteral("[b]"), QStringLiteral("[/b]"),
        [&](Range range) { plmcompileheadersandfooters::toggleTrait(copy, range, platform::BoldFontMask); });
    plmcompileheadersandfooters::applyToTaggedStretches(copy, QStringLiteral("[i]"), QStringLiteral("[/i]"),
        [&](Range range) { plmcompileheadersandfooters::toggleTrait(copy, range, platform::ItalicFontMask); });
    return copy;
}

// An option that is missing reads as an empty string, so a format without header parts yields an
// empty text.
AttributedString PLMCompileHeadersAndFooters::attributedHeaderString()
{
    const QVariantMap& o = m_formatCompileOptions;
    return attributedHeaderOrFooterWithLeftText_centerText_rightText_font(
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatLeftHeaderString),
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatCenterHeaderString),
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatRightHeaderString), headerFont());
}

AttributedString PLMCompileHeadersAndFooters::attributedFooterString()
{
    const QVariantMap& o = m_formatCompileOptions;
    return attributedHeaderOrFooterWithLeftText_centerText_rightText_font(
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatLeftFooterString),
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatCenterFooterString),
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatRightFooterString), footerFont());
}

// There is no fallback to the ordinary header: without parts of its own the first page gets an
// empty line. The font is the one all headers share.
AttributedString PLMCompileHeadersAndFooters::attributedFirstPageHeaderString()
{
    const QVariantMap& o = m_formatCompileOptions;
    return attributedHeaderOrFooterWithLeftText_centerText_rightText_font(
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatFirstPageLeftHeaderString),
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatFirstPageCenterHeaderString),
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatFirstPageRightHeaderString), headerFont());
}

AttributedString PLMCompileHeadersAndFooters::attributedFirstPageFooterString()
{
    const QVariantMap& o = m_formatCompileOptions;
    return attributedHeaderOrFooterWithLeftText_centerText_rightText_font(
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatFirstPageLeftFooterString),
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatFirstPageCenterFooterString),
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatFirstPageRightFooterString), footerFont());
}

// Works from its own three strings in the shared header font, and like the first page it does not
// fall back to the ordinary ones.
AttributedString PLMCompileHeadersAndFooters::attributedAlternateHeaderString()
{
    const QVariantMap& o = m_formatCompileOptions;
    return attributedHeaderOrFooterWithLeftText_centerText_rightText_font(
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatAlternateLeftHeaderString),
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatAlternateCenterHeaderString),
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatAlternateRightHeaderString), headerFont());
}

AttributedString PLMCompileHeadersAndFooters::attributedAlternateFooterString()
{
    const QVariantMap& o = m_formatCompileOptions;
    return attributedHeaderOrFooterWithLeftText_centerText_rightText_font(
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatAlternateLeftFooterString),
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatAlternateCenterFooterString),
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatAlternateRightFooterString), footerFont());
}

AttributedString PLMCompileHeadersAndFooters::attributedNewPagesHeaderString()
{
    const QVariantMap& o = m_formatCompileOptions;
    return attributedHeaderOrFooterWithLeftText_centerText_rightText_font(
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatNewPageLeftHeaderString),
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatNewPageCenterHeaderString),
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatNewPageRightHeaderString), headerFont());
}

AttributedString PLMCompileHeadersAndFooters::attributedNewPagesFooterString()
{
    const QVariantMap& o = m_formatCompileOptions;
    return attributedHeaderOrFooterWithLeftText_centerText_rightText_font(
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatNewPageLeftFooterString),
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatNewPageCenterFooterString),
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatNewPageRightFooterString), footerFont());
}

AttributedString PLMCompileHeadersAndFooters::attributedBackMatterHeaderString()
{
    const QVariantMap& o = m_formatCompileOptions;
    return attributedHeaderOrFooterWithLeftText_centerText_rightText_font(
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatBackMatterLeftHeaderString),
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatBackMatterCenterHeaderString),
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatBackMatterRightHeaderString), headerFont());
}

AttributedString PLMCompileHeadersAndFooters::attributedBackMatterFooterString()
{
    const QVariantMap& o = m_formatCompileOptions;
    return attributedHeaderOrFooterWithLeftText_centerText_rightText_font(
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatBackMatterLeftFooterString),
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatBackMatterCenterFooterString),
        plmcompileheadersandfooters::optionString(o, PLMCompileFormatBackMatterRightFooterString), footerFont());
}

// Builds one part without tabs, so the caller's alignment alone places it. The counts object is
// not asked, which means a preview does not go through the same replacement as a compiled line.
AttributedString PLMCompileHeadersAndFooters::headerOrFooterComponentPreview(
    const QString& string, qint64 pageNumber, platform::TextAlignment alignment, const QFont& font)
{
    QString copy = string;
    m_placeholders.replaceVariablesInMutableTextOrString_removeEscapes(copy, true);
    const QString number = QString::number(pageNumber);
    // The search includes the closing ">", so "<$p>" does not match the start of "<$p-r>" or
    // "<$pagecount>".
    copy.replace(QStringLiteral("<$p>"), number, Qt::CaseInsensitive);
    copy.replace(QStringLiteral("<$pagecount>"), QStringLiteral("100"), Qt::CaseInsensitive);
    const QString roman = JXStringRomanNumerals::romanNumeralsFromInteger(pageNumber);
    // The capital form must be matched exactly and must come first, because the next line ignores
    // case and would turn it into small letters. For page 4 "<$P-R>" gives "IV" and "<$p-r>" gives
    // "iv".
    copy.replace(QStringLiteral("<$P-R>"), roman.toUpper());
    copy.replace(QStringLiteral("<$p-r>"), roman.toLower(), Qt::CaseInsensitive);
    platform::ParagraphStyle style;
    style.setAlignment(alignment);
    return attributedHeaderFooterStringByConvertingMarkupFromAttributedString(AttributedString(copy,
        {{platform::FontAttributeName, QVariant::fromValue(font)},
            {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}}));
}

AttributedString PLMCompileHeadersAndFooters::attributedHeaderComponentPreviewFromString_pageNumber_alignment(
    const QString& string, qint64 pageNumber, platform::TextAlignment alignment)
{
    return headerOrFooterComponentPreview(string, pageNumber, alignment, headerFont());
}

AttributedString PLMCompileHeadersAndFooters::attributedFooterComponentPreviewFromString_pageNumber_alignment(
    const QString& string, qint64 pageNumber, platform::TextAlignment alignment)
{
    return headerOrFooterComponentPreview(string, pageNumber, alignment, footerFont());
}
