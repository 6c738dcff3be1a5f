// Paragraph, character and behaviour formatting between the program's text attributes (points from the
// text margin) and FDX attributes (inches from the page edge, FDX style words).
#include "JXFDXConverter.h"

#include "framework/foundation/JXColorHexAdditions.h"
#include "framework/foundation/JXXMLElement.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"

#include <cmath>

using platform::Attributes;
using platform::ParagraphStyle;
using platform::TextAlignment;
using platform::TextTab;

namespace {

// The stored type must be exactly ParagraphStyle. A missing attribute yields an invalid variant,
// which fails the same test, so callers handle absent and wrongly typed values alike.
std::optional<ParagraphStyle> paragraphStyleIn(const Attributes& attributes)
{
    const QVariant value = attributes.value(platform::ParagraphStyleAttributeName);
    if (value.metaType() != QMetaType::fromType<ParagraphStyle>())
        return std::nullopt;
    return value.value<ParagraphStyle>();
}

// An empty result tells callers that the run names no font of its own, which they treat
// differently from a fallback font.
std::optional<QFont> fontIn(const Attributes& attributes)
{
    const QVariant value = attributes.value(platform::FontAttributeName);
    if (value.typeId() != QMetaType::QFont)
        return std::nullopt;
    return value.value<QFont>();
}

// A stored but invalid QColor counts as absent, so callers never write a hex value for a colour
// that has none.
std::optional<QColor> colourIn(const Attributes& attributes, const QString& name)
{
    const QVariant value = attributes.value(name);
    if (value.typeId() != QMetaType::QColor || !value.value<QColor>().isValid())
        return std::nullopt;
    return value.value<QColor>();
}

// FDX indents need a point as decimal separator in any locale. asprintf gives that, for instance
// 7.5 as "7.50" and -1.25 as "-1.25".
QString twoDecimals(double value)
{
    return QString::asprintf("%.2f", value);
}

// Compares 16-bit channels including alpha. QColor's own == also compares the colour model, so the
// same red given as RGB and as HSV would differ there.
bool sameColour(const QColor& a, const QColor& b)
{
    return a.rgba64() == b.rgba64();
}

} // namespace

// Failed look-ups are remembered too, as an empty optional, so a family that doesn't exist is
// searched for once per size. A font installed later stays unseen by this converter for sizes
// already asked for.
std::optional<QFont> JXFDXConverter::cachedFontForFamily(const QString& family, double size) const
{
    const QString key = family + QLatin1Char('/') + QString::number(size);
    const auto known = m_fontCache.constFind(key);
    if (known != m_fontCache.cend())
        return *known;
    const std::optional<QFont> font = fontForFamilyName_size(family, size);
    m_fontCache.insert(key, font);
    return font;
}

// A width set on the converter wins over the shared print settings. A width of zero or less falls
// back to 612 points, that is 8.5 inches, so right indents never come from an empty page.
double JXFDXConverter::paperWidthInInches() const
{
    const double points = m_paperWidth ? *m_paperWidth : platform::PrintInfo::sharedPrintInfo().paperSize().width();
    return (points > 0 ? points : 612.0) / 72.0;
}

// Turns point indents, counted from the text margin, into inches from the page edge.
// paragraphStyleFromFDXParagraphAttributes_elementType_margins undoes this, so a change to the
// units or origin in one has to be made in the other.
JXXMLElementPtr JXFDXConverter::paragraphElementFromAttributes_withName_margins_includeTabStops(
    const Attributes& attributes, const QString& name, JXFDXMargins margins, bool includeTabStops) const
{
    JXXMLElementPtr element = JXXMLNode::elementWithName(name);
    const std::optional<ParagraphStyle> style = paragraphStyleIn(attributes);
    const std::optional<QFont> givenFont = fontIn(attributes);
    const QFont font = nonNilScriptFontForFont(givenFont);
    const double left = margins.left;
    const double right = margins.right;
    // The right edge for paragraphs without a positive tail indent. A margin of 1 on a 612-point
    // page gives 8.5 - 1 = "7.50", while a negative header or footer margin is written as it
    // stands, so -1.25 stays "-1.25".
    const QString rightWithoutTail = twoDecimals(right < 0 ? right : paperWidthInInches() - right);
    // Without a paragraph style the paragraph fills the space between the margins, single-spaced.
    // Returning here also means that no tab stops are written, whatever includeTabStops says.
    if (!style) {
        element->addAttributeWithName_stringValue(QStringLiteral("Alignment"), QStringLiteral("Left"));
        element->addAttributeWithName_stringValue(QStringLiteral("Spacing"), QStringLiteral("1"));
        element->addAttributeWithName_stringValue(QStringLiteral("SpaceBefore"), QStringLiteral("0"));
        element->addAttributeWithName_stringValue(QStringLiteral("Leading"), QStringLiteral("Regular"));
        element->addAttributeWithName_stringValue(QStringLiteral("LeftIndent"), twoDecimals(left));
        element->addAttributeWithName_stringValue(QStringLiteral("FirstIndent"), QStringLiteral("0.00"));
        element->addAttributeWithName_stringValue(QStringLiteral("RightIndent"), rightWithoutTail);
        return element;
    }
    const TextAlignment alignment = style->alignment();
    element->addAttributeWithName_stringValue(QStringLiteral("Alignment"),
        alignment == TextAlignment::Right           ? QStringLiteral("Right")
            : alignment == TextAlignment::Center    ? QStringLiteral("Center")
            : alignment == TextAlignment::Justified ? QStringLiteral("Full")
                                                    : QStringLiteral("Left"));
    // A line height multiple of 0 means that none is set, and line spacing is then taken relative
    // to the font size: 18 points at size 12 gives 1.5. Only a font present in the attributes
    // counts for the size, otherwise 12 is used, also when the font has no positive point size.
    double ratio = style->lineHeightMultiple();
    if (ratio == 0) {
        const double size = givenFont && font.pointSizeF() > 0 ? font.pointSizeF() : 12.0;
        ratio = style->lineSpacing() / size;
    }
    // Any ratio is reduced to one of three words. Both limits are exclusive, so 1.2 still gives
    // "1" and 1.8 still gives "1.5".
    element->addAttributeWithName_stringValue(QStringLiteral("Spacing"),
        ratio > 1.8       ? QStringLiteral("2")
            : ratio > 1.2 ? QStringLiteral("1.5")
                          : QStringLiteral("1"));
    // The cast drops fractions of a point: 12.9 is written as "12".
    element->addAttributeWithName_stringValue(
        QStringLiteral("SpaceBefore"), QString::asprintf("%ld", long(style->paragraphSpacingBefore())));
    element->addAttributeWithName_stringValue(QStringLiteral("Leading"), QStringLiteral("Regular"));
    // With a left margin of 1.5 inches, a head indent of 72 points becomes 1.5 + 1 = "2.50".
    element->addAttributeWithName_stringValue(
        QStringLiteral("LeftIndent"), twoDecimals(left + style->headIndent() / 72));
    // FirstIndent is relative to LeftIndent, not to the page edge, so the margin plays no part. A
    // first line at 0 with a head indent of 36 gives "-0.50", a hanging indent.
    element->addAttributeWithName_stringValue(
        QStringLiteral("FirstIndent"), twoDecimals((style->firstLineHeadIndent() - style->headIndent()) / 72));
    // Only a positive tail indent is a distance from the left text margin: 432 points with a
    // margin of 1.5 gives "7.50". Zero or a negative one is written as the right margin itself.
    element->addAttributeWithName_stringValue(QStringLiteral("RightIndent"),
        style->tailIndent() > 0 ? twoDecimals(left + style->tailIndent() / 72) : rightWithoutTail);
    if (includeTabStops && !style->tabStops().isEmpty()) {
        JXXMLElementPtr tabs = JXXMLNode::elementWithName(QStringLiteral("Tabstops"));
        for (const TextTab& tab : style->tabStops()) {
            JXXMLElementPtr stop = JXXMLNode::elementWithName(QStringLiteral("Tabstop"));
            // For example, a right stop at 504 points with a left margin of 1 lands at 8.00. With
            // a right margin of -1.25 the limit is 7.00, so it is pulled back to "7.00".
            double position = left + tab.location() / 72;
            // Header and footer right stops stay within the width the footer can hold.
            if (tab.alignment() == TextAlignment::Right && right < 0 && position > right + 8.25)
                position = right + 8.25;
            stop->addAttributeWithName_stringValue(QStringLiteral("Position"), twoDecimals(position));
            // Column terminators make a stop decimal whatever its alignment, so this is tested
            // before the alignment.
            const bool decimal = tab.options().contains(platform::TabColumnTerminatorsAttributeName);
            stop->addAttributeWithName_stringValue(QStringLiteral("Type"),
                decimal                                        ? QStringLiteral("Decimal")
                    : tab.alignment() == TextAlignment::Right  ? QStringLiteral("Right")
                    : tab.alignment() == TextAlignment::Center ? QStringLiteral("Center")
                                                               : QStringLiteral("Left"));
            tabs->addChild(stop);
        }
        element->addChild(tabs);
    }
    return element;
}

// Puts a run's look into FDX attributes. A foreground colour that equals a revision colour is
// written through RevisionID instead of Color, which
// textAttributesFromFDXTextAttributes_elementType resolves again.
JXXMLElementPtr JXFDXConverter::textElementFromAttributes_withName_forceAllCaps(
    const Attributes& attributes, const QString& name, bool forceAllCaps) const
{
    JXXMLElementPtr element = JXXMLNode::elementWithName(name);
    const std::optional<QColor> background = colourIn(attributes, platform::BackgroundColorAttributeName);
    // White stands for no background; reading treats this value as absent.
    element->addAttributeWithName_stringValue(QStringLiteral("Background"),
        background ? QLatin1Char('#') + JXColorHexAdditions::hex16BitRGBString(*background)
                   : QStringLiteral("#FFFFFFFFFFFF"));
    const std::optional<QColor> foreground = colourIn(attributes, platform::ForegroundColorAttributeName);
    const QList<QColor> revisions = m_revisionColors.value_or(QList<QColor>());
    qsizetype revision = -1;
    if (foreground) {
        // The search stops at the first match, so a colour listed twice takes the lower revision
        // number.
        for (qsizetype i = 0; i < revisions.size(); ++i) {
            if (sameColour(revisions.at(i), *foreground)) {
                revision = i;
                break;
            }
        }
    }
    // A colour is spelled out only when there are revision colours and it is none of them.
    // Otherwise black is written, which reading takes as no colour, and RevisionID has to carry
    // the rest.
    element->addAttributeWithName_stringValue(QStringLiteral("Color"),
        foreground && !revisions.isEmpty() && revision < 0
            ? QLatin1Char('#') + JXColorHexAdditions::hex16BitRGBString(*foreground)
            : QStringLiteral("#000000000000"));
    const std::optional<QFont> font = fontIn(attributes);
    QString family = font ? platform::FontManager::familyName(*font) : QString();
    // The Courier variants, and text without a font, share one FDX family name. If that name
    // matches no family on reading, the element's font or the script font takes its place.
    if (family.isEmpty() || family == QLatin1String("Courier") || family == QLatin1String("Courier New")
        || family == QLatin1String("Courier Prime"))
        family = QStringLiteral("Courier Final Draft");
    element->addAttributeWithName_stringValue(QStringLiteral("Font"), family);
    // Sizes are written as whole points, so 12.5 becomes "12".
    element->addAttributeWithName_stringValue(
        QStringLiteral("Size"), QString::asprintf("%li", font ? long(font->pointSizeF()) : 12L));
    QStringList style;
    if (font && font->bold())
        style << QStringLiteral("Bold");
    if (font && font->italic())
        style << QStringLiteral("Italic");
    // The bits under 0x700 hold the line pattern, and any pattern is written as dotted. The
    // by-word flag 0x8000 adds a second word: 0x8001 gives "Underline+WordUnderline", 0x8101 gives
    // "DottedUnderline+WordUnderline".
    const qint64 underline = attributes.value(platform::UnderlineStyleAttributeName).toLongLong();
    if (underline != 0) {
        style << ((underline & 0x700) ? QStringLiteral("DottedUnderline") : QStringLiteral("Underline"));
        if (underline & 0x8000)
            style << QStringLiteral("WordUnderline");
    }
    if (attributes.value(platform::StrikethroughStyleAttributeName).toLongLong() != 0)
        style << QStringLiteral("Strikeout");
    if (forceAllCaps || attributes.value(FDXAllCapsAttributeName).toBool())
        style << QStringLiteral("AllCaps");
    // Plain text yields an empty Style. Reading looks for words inside this string, so their order
    // doesn't matter.
    element->addAttributeWithName_stringValue(QStringLiteral("Style"), style.join(QLatin1Char('+')));
    element->addAttributeWithName_stringValue(QStringLiteral("AdornmentStyle"), QStringLiteral("0"));
    // With a list, the number is the position plus one and 0 means no revision, so the second
    // colour gives "2". Without a list there is nothing to number by, and any foreground other
    // than opaque black counts as revision 1.
    QString revisionID;
    if (m_revisionColors)
        revisionID = QString::asprintf("%lu", revision >= 0 ? (unsigned long)(revision + 1) : 0UL);
    else
        revisionID
            = foreground && !sameColour(*foreground, QColor(Qt::black)) ? QStringLiteral("1") : QStringLiteral("0");
    element->addAttributeWithName_stringValue(QStringLiteral("RevisionID"), revisionID);
    return element;
}

// Keys missing from the description get defaults: a required type paginates as itself, any other
// type as Action, the return key leads to Action and the shortcut is empty. A key that is present
// is used even if its value is empty.
JXXMLElementPtr JXFDXConverter::behaviorElementFromAttributes_elementType(
    const QVariantMap& description, const QString& type)
{
    JXXMLElementPtr element = JXXMLNode::elementWithName(QStringLiteral("Behavior"));
    const QString paginateAs = description.contains(FDXPaginateAsKey) ? description.value(FDXPaginateAsKey).toString()
        : requiredElementTypes().contains(type)                       ? type
                                                                      : QStringLiteral("Action");
    element->addAttributeWithName_stringValue(QStringLiteral("PaginateAs"), paginateAs);
    element->addAttributeWithName_stringValue(QStringLiteral("Shortcut"), description.value(FDXShortcutKey).toString());
    element->addAttributeWithName_stringValue(QStringLiteral("ReturnKey"),
        description.contains(FDXReturnKeyKey) ? description.value(FDXReturnKeyKey).toString()
                                              : QStringLiteral("Action"));
    return element;
}

// The style comes from the element alone, from the element overlaid with the paragraph's
// attributes, or from the attributes alone when no type is given or its description has no style.
ParagraphStyle JXFDXConverter::paragraphStyleFromFDXParagraphAttributes_elementType_margins(
    const FDXAttributes& attributes, const std::optional<QString>& type, JXFDXMargins margins) const
{
    const double left = margins.left;
    const double right = margins.right;
    std::optional<ParagraphStyle> copy;
    if (type)
        copy = paragraphStyleIn(Attributes(elementAttributesForType(*type)));
    if (copy) {
        // Moves indents counted from the page edge to the text margin. Descriptions that already
        // account for margins skip this, except while element settings are being read. With a left
        // margin of 1.5 inches (108 points), 252 becomes 144 and 72 stops at 0; zero and negative
        // indents stay, as they aren't distances from the left edge.
        if (left > 0 && (!m_scriptElementsAccountForMargins || m_readingElementSettings)) {
            const auto lowered = [&](double indent) { return indent > 0 ? std::max(0.0, indent - 72 * left) : indent; };
            copy->setFirstLineHeadIndent(lowered(copy->firstLineHeadIndent()));
            copy->setHeadIndent(lowered(copy->headIndent()));
            copy->setTailIndent(lowered(copy->tailIndent()));
        }
        // The paragraph's own attributes are dropped entirely here, so its type alone decides its
        // layout.
        if (m_elementParagraphsIgnoreOtherStyles)
            return *copy;
    }
    // From here each attribute found replaces one value, and an absent one leaves the element's
    // value in place. A style without an element behind it starts with no tab stops.
    ParagraphStyle style = copy.value_or(ParagraphStyle());
    if (!copy)
        style.setTabStops({});
    if (const auto alignment = attributes.constFind(QStringLiteral("Alignment")); alignment != attributes.cend()) {
        const QString value = alignment->toLower();
        style.setAlignment(value == QLatin1String("right") ? TextAlignment::Right
                : value == QLatin1String("center")         ? TextAlignment::Center
                : value == QLatin1String("full")           ? TextAlignment::Justified
                                                           : TextAlignment::Left);
    }
    // The strings are compared exactly; anything but "2" and "1.5" means single spacing.
    if (const auto spacing = attributes.constFind(QStringLiteral("Spacing")); spacing != attributes.cend())
        style.setLineHeightMultiple(*spacing == QLatin1String("2") ? 2 : *spacing == QLatin1String("1.5") ? 1.5 : 1);
    if (const auto before = attributes.constFind(QStringLiteral("SpaceBefore")); before != attributes.cend())
        style.setParagraphSpacingBefore(before->toDouble());
    // LeftIndent must be handled before FirstIndent, which builds on head. With a left margin of
    // 1.5, LeftIndent 2.50 gives 180 - 108 = 72, and FirstIndent -0.50 then gives -36 + 72 = 36.
    double head = 0;
    if (const auto leftIndent = attributes.constFind(QStringLiteral("LeftIndent")); leftIndent != attributes.cend()) {
        head = leftIndent->toDouble() * 72;
        if (head > 0 && left > 0)
            head = std::max(0.0, head - 72 * left);
        style.setHeadIndent(head);
    }
    if (const auto first = attributes.constFind(QStringLiteral("FirstIndent")); first != attributes.cend())
        style.setFirstLineHeadIndent(first->toDouble() * 72 + head);
    if (const auto rightIndent = attributes.constFind(QStringLiteral("RightIndent"));
        rightIndent != attributes.cend()) {
        // A positive value counts from the left page edge: 7.50 with a left margin of 1.5 gives
        // 540 - 108 = 432. A negative one counts from the right: -1.25 with a right margin of 1
        // gives -90 + 72 = -18. The limits at 0 keep the sign, since it says which edge the indent
        // belongs to.
        const double tail = rightIndent->toDouble() * 72;
        if (tail < 0 && right > 0)
            style.setTailIndent(std::min(0.0, 72 * right + tail));
        else if (tail > 0 && left > 0)
            style.setTailIndent(std::max(0.0, tail - 72 * left));
        else
            style.setTailIndent(tail);
    }
    return style;
}

// Later steps override earlier ones: the element's description, then the run's colours, font and
// style, and last the revision colour.
Attributes JXFDXConverter::textAttributesFromFDXTextAttributes_elementType(
    const FDXAttributes& attributes, const std::optional<QString>& type) const
{
    Attributes result;
    if (type) {
        // Every run of a paragraph starts from its element's description: made once per type.
        auto known = m_runAttributesByType.constFind(*type);
        if (known == m_runAttributesByType.cend()) {
            // The paragraph style is left out because it is worked out separately, against the
            // margins. The stored copy reflects the description at first use, so changing the
            // descriptions requires clearing this map.
            Attributes base(elementAttributesForType(*type));
            base.remove(platform::ParagraphStyleAttributeName);
            known = m_runAttributesByType.insert(*type, base);
        }
        result = *known;
    }
    // The value meaning "none", and a colour that can't be read, both give nothing, so a colour
    // from the element's description stays.
    const auto colour = [&](const QString& name, const QString& none) -> std::optional<QColor> {
        const auto found = attributes.constFind(name);
        if (found == attributes.cend() || found->compare(none, Qt::CaseInsensitive) == 0)
            return std::nullopt;
        const QColor read = JXColorHexAdditions::colorFromHex16BitRGBString(*found);
        return read.isValid() ? std::optional(read) : std::nullopt;
    };
    if (const std::optional<QColor> background = colour(QStringLiteral("Background"), QStringLiteral("#FFFFFFFFFFFF")))
        result.insert(platform::BackgroundColorAttributeName, *background);
    if (const std::optional<QColor> foreground = colour(QStringLiteral("Color"), QStringLiteral("#000000000000")))
        result.insert(platform::ForegroundColorAttributeName, *foreground);

    // The file's family is used only if a font exists for it; size 12 serves just as a probe. Next
    // come the family of the element's font and then the script font's.
    QString family;
    if (const auto font = attributes.constFind(QStringLiteral("Font"));
        font != attributes.cend() && cachedFontForFamily(*font, 12))
        family = *font;
    if (family.isEmpty()) {
        if (const std::optional<QFont> existing = fontIn(result))
            family = platform::FontManager::familyName(*existing);
        else if (const std::optional<QFont> script = finalDraftFont())
            family = platform::FontManager::familyName(*script);
    }
    std::optional<QFont> font;
    if (!family.isEmpty()) {
        // The size comes from the run alone: an element font of 14 points doesn't carry over when
        // Size is missing, and the run gets 12. A size of zero or less, or one that isn't a
        // number, also gives 12.
        const double size = attributes.value(QStringLiteral("Size"), QStringLiteral("12")).toDouble();
        font = cachedFontForFamily(family, size > 0 ? size : 12);
    }
    if (const auto styleValue = attributes.constFind(QStringLiteral("Style")); styleValue != attributes.cend()) {
        const QString& style = *styleValue;
        // Finds a word anywhere in the value, ignoring case, so "Underline" is also found within
        // "DottedUnderline" and "WordUnderline".
        const auto has = [&](const char* word) { return style.contains(QLatin1String(word), Qt::CaseInsensitive); };
        const bool bold = has("Bold");
        const bool italic = has("Italic");
        if (bold || italic) {
            // Traits need a font to sit on, so the script font steps in when no family gave one.
            QFont styled = font ? *font : nonNilScriptFontForFont(std::nullopt);
            if (bold)
                styled = platform::FontManager::convertFontToHaveTrait(styled, platform::BoldFontMask);
            if (italic)
                styled = platform::FontManager::convertFontToHaveTrait(styled, platform::ItalicFontMask);
            // A family without such faces still carries the traits, so that they are written back.
            styled.setBold(styled.bold() || bold);
            styled.setItalic(styled.italic() || italic);
            font = styled;
        }
        const bool dotted = has("DottedUnderline");
        const bool byWord = has("WordUnderline");
        // Bit 1 is the line itself; the other two match the masks used for writing.
        // "DottedUnderline+WordUnderline" gives 0x8101.
        if (has("Underline") || dotted || byWord)
            result.insert(
                platform::UnderlineStyleAttributeName, qint64(1 | (dotted ? 0x100 : 0) | (byWord ? 0x8000 : 0)));
        if (has("Strikeout"))
            result.insert(platform::StrikethroughStyleAttributeName, qint64(1));
        if (has("AllCaps"))
            result.insert(FDXAllCapsAttributeName, true);
    }
    // Replaces the element's font. When no font was found, the element's stays.
    if (font)
        result.insert(platform::FontAttributeName, QVariant::fromValue(*font));
    // Runs after Color so that a revision wins over it, and needs the revision colours to be set
    // already. IDs start at 1: with three colours, 2 picks the second, while 5 or a negative ID
    // picks the last. Without colours a revision is red. A missing ID or 0 changes nothing.
    bool numeric = false;
    const qint64 revision = attributes.value(QStringLiteral("RevisionID")).toLongLong(&numeric);
    if (numeric && revision != 0) {
        const QList<QColor> colours = m_revisionColors.value_or(QList<QColor>());
        if (colours.isEmpty())
            result.insert(platform::ForegroundColorAttributeName, QColor(Qt::red));
        else
            result.insert(platform::ForegroundColorAttributeName,
                revision < 0 || revision > colours.size() ? colours.last() : colours.at(revision - 1));
    }
    return result;
}

// An absent attribute leaves its key out instead of storing an empty string, because
// behaviorElementFromAttributes_elementType applies its defaults for PaginateAs and ReturnKey only
// to missing keys.
QVariantMap JXFDXConverter::behaviorAttributesFromFDXBehaviorElementAttributes(const FDXAttributes& attributes)
{
    QVariantMap behaviour;
    for (const auto& [xml, key] : {std::pair {QStringLiteral("PaginateAs"), FDXPaginateAsKey},
             {QStringLiteral("Shortcut"), FDXShortcutKey}, {QStringLiteral("ReturnKey"), FDXReturnKeyKey}}) {
        if (const auto found = attributes.constFind(xml); found != attributes.cend())
            behaviour.insert(key, *found);
    }
    return behaviour;
}
