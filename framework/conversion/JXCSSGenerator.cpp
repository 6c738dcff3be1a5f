/*
 * Turns the text attributes of a style into CSS text along two separate paths. The instance path
 * starts at cssStringWithElementName, which joins the paragraph, font, character and custom
 * declarations into one rule and then adds sibling rules that restore or cancel the first-line
 * indent. The static path compares a paragraph style with a base style and writes mainly what
 * differs, though a heading is written in full. Both paths form their sizes through the same
 * division and number formatting, so equal sizes give equal texts. The instance methods change no
 * setting, so attributes and switches must be set before a rule is asked for.
 */
#include "JXCSSGenerator.h"

#include "framework/foundation/JXColorHexAdditions.h"
#include "framework/styles/JXStyleFontRules.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"

#include <QColor>
#include <QFont>
#include <cmath>

namespace jxcssgenerator {

bool isHeading(const platform::ParagraphStyle& style)
{
    return style.headerLevel() > 0;
}

// A missing style and a multiple of 0 or less both count as 1, so an unset line height compares
// equal to single spacing.
double lineHeightMultiple(const std::optional<platform::ParagraphStyle>& style)
{
    if (!style || style->lineHeightMultiple() <= 0)
        return 1;
    return style->lineHeightMultiple();
}

// Sizes in points count as equal when they round to the same whole point.
bool differs(double a, double b)
{
    // 11.6 and 12.4 both round to 12 and count as equal, while 12.4 and 12.6 differ although they
    // lie closer together.
    return std::lround(a) != std::lround(b);
}

QString alignmentValue(platform::TextAlignment alignment)
{
    switch (alignment) {
    case platform::TextAlignment::Right:
        return QStringLiteral("right");
    case platform::TextAlignment::Justified:
        return QStringLiteral("justify");
    case platform::TextAlignment::Center:
        return QStringLiteral("center");
    // Natural has no CSS word of its own here and comes out as left; a caller that wants it left
    // out must test for it first.
    default:
        return QStringLiteral("left");
    }
}

void appendDeclaration(QString& declarations, const QString& declaration)
{
    if (declaration.isEmpty())
        return;
    if (!declarations.isEmpty())
        declarations.append(QLatin1Char(' '));
    declarations.append(declaration);
}

bool isExactly(const QColor& color, int value)
{
    // The conversion lets colours held in another colour model be compared by their red, green and
    // blue parts. An invalid colour matches no value, and alpha is not looked at.
    const QColor rgb = color.toRgb();
    return rgb.isValid() && rgb.red() == value && rgb.green() == value && rgb.blue() == value;
}

} // namespace jxcssgenerator

using namespace jxcssgenerator;

QString JXCSSGenerator::floatStringFromFloat(double value)
{
    // There are always two decimals at this point, so the loop stops at the decimal point at the
    // latest and cannot eat zeros of the whole part: 10 goes from "10.00" to "10." to "10".
    QString text = QString::asprintf("%.2f", value);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString JXCSSGenerator::emOrRemStringRelativeToFontSize_fromSize(double baseSize, double size)
{
    // A base of 0 would divide by zero, so 12 stands in for it: a size of 18 gives "1.5" for a
    // base of 12 and for a base of 0.
    return floatStringFromFloat(size / (baseSize == 0 ? 12.0 : baseSize));
}

QString JXCSSGenerator::relative(double points) const
{
    return emOrRemStringRelativeToFontSize_fromSize(m_baseFontSize, points);
}

std::optional<platform::ParagraphStyle> JXCSSGenerator::paragraphStyleIn(const platform::Attributes& attributes)
{
    const QVariant value = attributes.value(platform::ParagraphStyleAttributeName);
    // The type is tested first because value() would hand back a default-made style for a missing
    // attribute, which callers could not tell from a real one.
    if (value.metaType() != QMetaType::fromType<platform::ParagraphStyle>())
        return std::nullopt;
    return value.value<platform::ParagraphStyle>();
}

QString JXCSSGenerator::paragraphStyleCSSFirstLineIndent(QString* firstLineIndentCSS) const
{
    // Cleared before the early return, so the caller never reads an indent left from an earlier
    // call.
    if (firstLineIndentCSS)
        firstLineIndentCSS->clear();
    const std::optional<platform::ParagraphStyle> style = paragraphStyle();
    if (!m_includesParagraphStyle || !style)
        return {};
    const platform::ParagraphStyle& p = *style;
    const QString left = p.headIndent() > 0 ? relative(p.headIndent()) : QStringLiteral("0");
    QString right = QStringLiteral("0");
    QString rightUnit = QStringLiteral("rem");
    if (m_matchesRightIndentToLeftIndent) {
        right = left;
    } else if (p.tailIndent() > 0) {
        const platform::PrintInfo printInfo = platform::PrintInfo::sharedPrintInfo();
        // A positive tail indent is measured from the left margin, so the right margin is what
        // remains of the printable width, as a percentage. With a width of 468, a tail indent of
        // 400 leaves 68 and gives 14.53%; one of 450 leaves about 3.8%, which is not above 5, and
        // the margin stays 0.
        const double width = printInfo.paperSize().width() - printInfo.leftMargin() - printInfo.rightMargin();
        if (width > p.tailIndent() && (width - p.tailIndent()) / width * 100 > 5) {
            right = floatStringFromFloat((width - p.tailIndent()) / width * 100);
            rightUnit = QStringLiteral("%");
        }
    }
    const QString top = p.paragraphSpacingBefore() > 0 ? relative(p.paragraphSpacingBefore()) : QStringLiteral("0");
    const QString bottom = p.paragraphSpacing() > 0 ? relative(p.paragraphSpacing()) : QStringLiteral("0");
    // CSS reads the four values as top, right, bottom, left. Only the right one can carry a unit
    // other than rem.
    QString css = QStringLiteral("margin: %1rem %2%3 %4rem %5rem;").arg(top, right, rightUnit, bottom, left);

    // CSS counts text-indent from the left margin, hence the difference. With a base size of 12, a
    // first line at 36 and a head indent of 18 give 1.5rem; a first line at 0 gives a hanging
    // -1.5rem.
    const double indent = p.firstLineHeadIndent() - p.headIndent();
    const QString indentCSS
        = QStringLiteral("text-indent: %1rem;").arg(indent == 0 ? QStringLiteral("0") : relative(indent));
    // The paragraph's own rule gets a zero indent and the real one goes to the caller, which must
    // write it in a sibling rule or it is lost. Headings, hanging indents and Kindle output keep
    // their indent in the rule itself.
    if (m_removesAfterOtherElements && m_outputType != 2 && indent > 0 && p.headerLevel() == 0) {
        appendDeclaration(css, QStringLiteral("text-indent: 0rem;"));
        if (firstLineIndentCSS)
            *firstLineIndentCSS = indentCSS;
    } else {
        appendDeclaration(css, indentCSS);
    }

    if (!m_baseParagraphElement) {
        const platform::TextAlignment alignment = p.alignment();
        // Body text leaves its alignment out when it is natural or equals the base style's;
        // without a base style any explicit alignment is written. A heading writes its alignment
        // even when it matches the base.
        const bool skip = !isHeading(p) && m_baseParagraphStyle
            && (alignment == platform::TextAlignment::Natural || alignment == m_baseParagraphStyle->alignment());
        if (!skip && alignment != platform::TextAlignment::Natural)
            appendDeclaration(css, QStringLiteral("text-align: %1;").arg(alignmentValue(alignment)));
    }

    const double m = lineHeightMultiple(p);
    // Headings always write a line height. Otherwise ePub compares with the base style, Kindle
    // compares with 1, and other output always writes it. So a multiple of 1.5 over a base of 1.5
    // is left out for ePub but written for Kindle. The base element itself has nothing to compare
    // with and writes any multiple but 1, except for Kindle.
    bool writesLineHeight = isHeading(p);
    if (m_baseParagraphElement)
        writesLineHeight = writesLineHeight || (m_outputType != 2 && m != 1);
    else
        writesLineHeight = writesLineHeight || (m_outputType != 1 && m_outputType != 2)
            || (m_outputType == 1 && m != lineHeightMultiple(m_baseParagraphStyle)) || (m_outputType == 2 && m != 1);
    if (writesLineHeight)
        appendDeclaration(css, QStringLiteral("line-height: %1em;").arg(floatStringFromFloat(m)));
    return css;
}

QString JXCSSGenerator::fontCSS() const
{
    if (!m_includesFontFamily && !m_includesFontSize && !m_includesCharacterStyle)
        return {};
    const std::optional<QFont> found = JXStyleFontRules::fontIn(m_attributes);
    if (!found)
        return {};
    const QFont& font = *found;
    const platform::FontTraitMask traits = platform::FontManager::traits(font);
    const std::optional<platform::ParagraphStyle> style = paragraphStyle();
    const bool heading = style && isHeading(*style);
    QString css;
    if (m_includesFontFamily && platform::FontManager::isFixedPitch(font))
        appendDeclaration(css, QStringLiteral("font-family: monospace;"));
    // This comparison is exact, unlike the whole-point one in differs(). For ePub and Kindle the
    // base element names no font size at all.
    if (m_includesFontSize && font.pointSizeF() != m_baseFontSize
        && !(m_baseParagraphElement && (m_outputType == 1 || m_outputType == 2)))
        appendDeclaration(css, QStringLiteral("font-size: %1rem;").arg(relative(font.pointSizeF())));
    if (m_includesCharacterStyle) {
        if (traits & platform::BoldFontMask)
            appendDeclaration(css, QStringLiteral("font-weight: bold;"));
        else if (isSpanStyle() || heading)
            appendDeclaration(css, QStringLiteral("font-weight: normal;"));
        if (traits & platform::ItalicFontMask)
            appendDeclaration(css, QStringLiteral("font-style: italic;"));
        else if (isSpanStyle())
            appendDeclaration(css, QStringLiteral("font-style: normal;"));
    }
    return css;
}

QString JXCSSGenerator::characterStyleCSS() const
{
    if (!m_includesCharacterStyle)
        return {};
    QString css;
    const bool underline = m_attributes.value(platform::UnderlineStyleAttributeName).toInt() != 0;
    const bool strikethrough = m_attributes.value(platform::StrikethroughStyleAttributeName).toInt() != 0;
    // Both lines go into one declaration, because a second text-decoration would replace the
    // first.
    if (underline && strikethrough)
        appendDeclaration(css, QStringLiteral("text-decoration: underline line-through;"));
    else if (underline)
        appendDeclaration(css, QStringLiteral("text-decoration: underline;"));
    else if (strikethrough)
        appendDeclaration(css, QStringLiteral("text-decoration: line-through;"));
    else if (isSpanStyle())
        appendDeclaration(css, QStringLiteral("text-decoration: none;"));

    const QVariant foreground = m_attributes.value(platform::ForegroundColorAttributeName);
    // Black text, like a white background below, is taken as the default and writes nothing.
    if (foreground.isValid() && !isExactly(foreground.value<QColor>(), 0))
        appendDeclaration(
            css, QStringLiteral("color: #%1;").arg(JXColorHexAdditions::hexRGBString(foreground.value<QColor>())));
    const QVariant background = m_attributes.value(platform::BackgroundColorAttributeName);
    if (background.isValid() && !isExactly(background.value<QColor>(), 255))
        appendDeclaration(css,
            QStringLiteral("background-color: #%1;")
                .arg(JXColorHexAdditions::hexRGBString(background.value<QColor>())));

    qint64 baseline = m_attributes.value(platform::SuperscriptAttributeName).toLongLong();
    // The baseline offset counts only when there is no superscript value. The cast drops the
    // fraction, so an offset of 0.5 writes nothing and -1.5 becomes "sub".
    if (baseline == 0)
        baseline = static_cast<qint64>(m_attributes.value(platform::BaselineOffsetAttributeName).toDouble());
    if (baseline != 0)
        appendDeclaration(css,
            QStringLiteral("vertical-align: %1;").arg(baseline < 0 ? QStringLiteral("sub") : QStringLiteral("super")));
    return css;
}

QString JXCSSGenerator::cssStringWithElementName(const QString& selector) const
{
    if (!m_includesParagraphStyle && !m_includesCharacterStyle)
        return {};
    QString firstLineIndent;
    QString rule = QStringLiteral("%1 { ").arg(selector);
    rule.append(paragraphStyleCSSFirstLineIndent(&firstLineIndent));
    for (const QString& part : {fontCSS(), characterStyleCSS(), m_customCSSString}) {
        if (part.isEmpty())
            continue;
        // The rule already ends in a space when the parts before were empty, so this keeps single
        // spaces throughout.
        if (!rule.endsWith(QLatin1Char(' ')))
            rule.append(QLatin1Char(' '));
        rule.append(part);
    }
    rule.append(QStringLiteral(" }"));

    const std::optional<platform::ParagraphStyle> style = paragraphStyle();
    // The sibling rules only matter for body text whose first line is indented further than the
    // rest; Kindle gets none.
    if (!m_includesParagraphStyle || m_outputType == 2 || !style || style->firstLineHeadIndent() <= style->headIndent()
        || style->headerLevel() != 0)
        return rule;
    // The main rule set the indent to 0 and this one gives it back to a paragraph that follows its
    // own kind: for "p" and 1.5rem, "p + p { text-indent: 1.5rem; }".
    if (m_removesAfterOtherElements && !firstLineIndent.isEmpty()) {
        // For "blockquote p" the follower must be a plain "p": repeating the whole selector would
        // ask for a blockquote next to the paragraph instead of a second paragraph.
        const QString follower = selector.endsWith(QLatin1String(" p")) ? QStringLiteral("p") : selector;
        // The reverse of the branch above: here the main rule kept its indent, and only a
        // paragraph right after a heading loses it.
        rule.append(QStringLiteral("\n%1 + %2 { %3 }").arg(selector, follower, firstLineIndent));
    } else if (m_removesAfterHeadings) {
        rule.append(QStringLiteral("\nh1 + %1, h2 + %1, h3 + %1, h4 + %1, h5 + %1, h6 + %1 { text-indent: 0em; }")
                        .arg(selector));
    }
    for (const QString& element : m_removalElements) {
        rule.append(QStringLiteral("\n%1 + %2 { text-indent: 0em; }").arg(element, selector));
        // Also reaches a paragraph that opens a div placed after the element, where the paragraph
        // is not itself the element's sibling.
        rule.append(QStringLiteral("\n%1 + div > %2:first-child { text-indent: 0em; }").arg(element, selector));
    }
    return rule;
}

std::optional<QString>
JXCSSGenerator::paragraphStyleCSSForParagraphStyle_baseParagraphStyle_baseFontSize_flattenFirstIndent_outputType(
    const platform::ParagraphStyle& style, const platform::ParagraphStyle& base, double baseFontSize,
    bool flattenFirstIndent, qint64 outputType)
{
    const auto rel
        = [baseFontSize](double points) { return emOrRemStringRelativeToFontSize_fromSize(baseFontSize, points); };
    const bool heading = isHeading(style);
    double firstLineIndent = style.firstLineHeadIndent();
    // An indent would push the first line of centred text off its centre, so it is dropped before
    // any comparison.
    if (style.alignment() == platform::TextAlignment::Center && firstLineIndent > 0 && style.headIndent() == 0)
        firstLineIndent = 0;

    std::optional<QString> left;
    // A differing first line also sets the left margin, because text-indent is written only when
    // left is set and is counted from it. Over a base without indents, a first line at 36 with
    // base size 12 gives a left margin of 0rem and an indent of 3rem.
    if (heading || differs(style.headIndent(), base.headIndent())
        || differs(firstLineIndent, base.firstLineHeadIndent()))
        left = rel(style.headIndent());
    std::optional<QString> right;
    if (heading || differs(style.tailIndent(), base.tailIndent())) {
        // The amount of the tail indent is not used: any value but 0 mirrors the left indent or,
        // without one, takes 36 points.
        if (style.tailIndent() == 0)
            right = QStringLiteral("0");
        else if (style.headIndent() > 0)
            right = rel(style.headIndent());
        else
            right = rel(36);
    }
    std::optional<QString> top;
    if (heading || differs(style.paragraphSpacingBefore(), base.paragraphSpacingBefore()))
        top = rel(style.paragraphSpacingBefore());
    std::optional<QString> bottom;
    if (heading || differs(style.paragraphSpacing(), base.paragraphSpacing()))
        bottom = rel(style.paragraphSpacing());

    QString css;
    // The shorthand sets all four sides, so it is used only when all four are to be written;
    // otherwise it would overwrite sides meant to stay with the base.
    if (left && right && top && bottom) {
        appendDeclaration(css, QStringLiteral("margin: %1rem %2rem %3rem %4rem;").arg(*top, *right, *bottom, *left));
    } else {
        if (top)
            appendDeclaration(css, QStringLiteral("margin-top: %1rem;").arg(*top));
        if (right)
            appendDeclaration(css, QStringLiteral("margin-right: %1rem;").arg(*right));
        if (bottom)
            appendDeclaration(css, QStringLiteral("margin-bottom: %1rem;").arg(*bottom));
        if (left)
            appendDeclaration(css, QStringLiteral("margin-left: %1rem;").arg(*left));
    }

    if (flattenFirstIndent && !heading) {
        appendDeclaration(css, QStringLiteral("text-indent: 0rem;"));
    } else if (left && !(heading && firstLineIndent == style.headIndent())) {
        appendDeclaration(css, QStringLiteral("text-indent: %1rem;").arg(rel(firstLineIndent - style.headIndent())));
    }

    const platform::TextAlignment a = style.alignment();
    const platform::TextAlignment b = base.alignment();
    bool writesAlignment = heading;
    if (a != b) {
        // Natural is written as left, so a change between the two would show no difference and is
        // not counted as one.
        const bool leftAndNatural = (a == platform::TextAlignment::Left && b == platform::TextAlignment::Natural)
            || (a == platform::TextAlignment::Natural && b == platform::TextAlignment::Left);
        writesAlignment = heading || !leftAndNatural;
    }
    if (writesAlignment)
        appendDeclaration(css, QStringLiteral("text-align: %1;").arg(alignmentValue(a)));

    const double m = lineHeightMultiple(style);
    const double mb = lineHeightMultiple(base);
    if (heading || (outputType == 1 && m != mb) || (outputType == 2 && m != 1) || (outputType != 1 && outputType != 2))
        appendDeclaration(css, QStringLiteral("line-height: %1em;").arg(floatStringFromFloat(m)));

    // Only body text for ePub or Kindle, without flattening, can end up here: headings, flattened
    // paragraphs and other output types have written something by now.
    if (css.trimmed().isEmpty())
        return std::nullopt;
    return css;
}
