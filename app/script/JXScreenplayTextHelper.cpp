/*
 * Turns a list of element settings into a table of text attributes, and answers questions about
 * script text from that table. A tag is an element's position in the list; with n elements, n
 * stands for general text and n + 1 for centered general text. Changing the elements or the units
 * rebuilds the table through reloadScriptElementAttributes. Text carries no tag of its own: its
 * paragraph style is compared with the table's to find the element. The lookups for compile
 * settings, for the next element and for Fountain styles build on those tags and entries.
 */
#include "app/script/JXScreenplayTextHelper.h"

#include "app/script/JXScriptElementKeys.h"
#include "app/script/JXScriptParagraphStyleEquality.h"
#include "framework/foundation/JXFontAdditions.h"
#include "framework/foundation/JXParagraphStyleRTFAdditions.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/SpellChecker.h"

#include <QColor>

using platform::Attributes;
using platform::ParagraphStyle;
using platform::TextAlignment;
using platform::TextTab;

// Sets the element list alone; the attribute table is built by the two setters below.
JXScreenplayTextHelper::JXScreenplayTextHelper()
    : m_elements(defaultScreenplayElements())
{
}

// Used for elements without a usable font and as the base font when there are no elements. Korean
// is told by the spell checker's language; otherwise the first available of three Courier faces is
// taken, at 12 points.
QFont JXScreenplayTextHelper::defaultFont()
{
    if (platform::SpellChecker::shared().language() == u"ko")
        return JXFontAdditions::nonNilFontFromFont(JXFontAdditions::koreanFontOfSize(12));
    return JXFontAdditions::nonNilFontFromFont(JXFontAdditions::firstAvailableFont_size(
        {QStringLiteral("Courier Prime"), QStringLiteral("Courier"), QStringLiteral("Courier New")}, 12));
}

// Units 0 are inches and 1 centimetres; other values mean that the number is in points already. So
// 1.5 gives 108 points in inches and about 42.5 in centimetres.
double JXScreenplayTextHelper::pointsFromUnits(double value, quint64 units)
{
    if (units == 0)
        return value * 72.0;
    if (units == 1)
        return value * 28.34645669;
    return value;
}

// Tags are positions in this list, so a tag kept from the previous list may stand for another
// element afterwards.
void JXScreenplayTextHelper::setScriptElements(const ElementList& elements)
{
    m_elements = elements;
    reloadScriptElementAttributes();
}

void JXScreenplayTextHelper::setParagraphStyleUnits(quint64 units)
{
    // The element values are stored as plain numbers without their unit, so a new unit changes
    // what they amount to and the table has to be rebuilt.
    m_units = units;
    reloadScriptElementAttributes();
}

namespace {

Attributes entryFor(const QFont& font, qint64 underline, bool keepWithNext, const ParagraphStyle& style,
    const std::optional<QColor>& color)
{
    Attributes entry;
    entry.insert(platform::FontAttributeName, QVariant::fromValue(font));
    entry.insert(platform::UnderlineStyleAttributeName, underline);
    entry.insert(JXKeepWithNextAttributeName, qint64(keepWithNext ? 1 : 0));
    entry.insert(platform::ParagraphStyleAttributeName,
        QVariant::fromValue(JXParagraphStyleRTFAdditions::RTFNormalizedParagraphStyle(style)));
    // Without a valid color the entry has no color key at all, which
    // typingAttributesForScriptAttributes relies on when it clears a previous color.
    if (color && color->isValid())
        entry.insert(platform::ForegroundColorAttributeName, QVariant::fromValue(*color));
    return entry;
}

// An element's font: a font, or the stored form of page setup's fonts ("PostScriptName", "Family", "Size").
std::optional<QFont> elementFont(const QVariant& value)
{
    if (value.typeId() == QMetaType::QFont)
        return value.value<QFont>();
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap stored = value.toMap();
    // A missing, zero or negative size becomes 12 points.
    const double size
        = stored.value(QStringLiteral("Size")).toDouble() > 0 ? stored.value(QStringLiteral("Size")).toDouble() : 12;
    // The exact face is tried before the family. If neither name gives a font, the caller falls
    // back to defaultFont.
    for (const char* key : {"PostScriptName", "Family"}) {
        const QString name = stored.value(QString::fromLatin1(key)).toString();
        if (name.isEmpty())
            continue;
        if (std::optional<QFont> font = platform::FontManager::fontWithName(name, size))
            return font;
    }
    return std::nullopt;
}

std::optional<ParagraphStyle> paragraphStyleOf(const Attributes& attributes)
{
    const QVariant value = attributes.value(platform::ParagraphStyleAttributeName);
    if (!value.canConvert<ParagraphStyle>() || !value.isValid())
        return std::nullopt;
    return value.value<ParagraphStyle>();
}

// Compares paragraph styles alone. Font, underline and color have no say, so making a word bold
// does not turn its paragraph into another element.
bool sameStyle(const Attributes& a, const Attributes& b)
{
    return JXScriptParagraphStyleEquality::scriptParagraphStyle_isEqualToParagraphStyle(
        paragraphStyleOf(a), paragraphStyleOf(b));
}

} // namespace

// Builds the table in a local and puts it in place at the end. Bold and italics go in after the
// font is counted, and the tab stops are settled before the entry is compared with earlier ones.
void JXScreenplayTextHelper::reloadScriptElementAttributes()
{
    m_usesTextColors = false;
    AttributesTable table;
    QList<std::pair<QFont, int>> fontCounts;
    QFont lastFont;
    for (qint64 i = 0; i < m_elements.size(); ++i) {
        const QVariantMap& e = m_elements.at(i);
        // The values are read in the chosen units, although the keys speak of inches: a stored 2
        // is 144 points in inches and 2 points when the units are points.
        const auto conv = [&](const QString& key) { return pointsFromUnits(e.value(key).toDouble(), m_units); };
        QFont font = elementFont(e.value(JXScriptElementFontKey)).value_or(defaultFont());
        // Counted before bold and italics are added, so a bold heading and plain dialogue in the
        // same font add to one count.
        auto counted
            = std::find_if(fontCounts.begin(), fontCounts.end(), [&](const auto& c) { return c.first == font; });
        if (counted == fontCounts.end())
            fontCounts.append({font, 1});
        else
            ++counted->second;
        if (e.value(JXScriptElementBoldFontKey).toBool())
            font.setBold(true);
        if (e.value(JXScriptElementItalicFontKey).toBool())
            font.setItalic(true);
        lastFont = font;

        ParagraphStyle style;
        style.setFirstLineHeadIndent(conv(JXScriptElementFirstLineHeadIndentInInchesKey));
        style.setHeadIndent(conv(JXScriptElementHeadIndentInInchesKey));
        style.setTailIndent(conv(JXScriptElementTailIndentInInchesKey));
        style.setAlignment(TextAlignment(qBound(0, e.value(JXScriptElementAlignmentKey).toInt(), 4)));
        // A missing value reads as 0, which stands for single spacing here and not for a line
        // height of nothing.
        const double spacing = e.value(JXScriptElementSpacingKey).toDouble();
        style.setLineHeightMultiple(spacing == 0 ? 1 : spacing);
        // The setting is a number of lines, measured by the font's size: 2 with a 12 point font
        // gives 24 points.
        style.setParagraphSpacingBefore(e.value(JXScriptElementSpacingBeforeKey).toLongLong() * font.pointSizeF());
        if (e.contains(JXScriptElementMinimumLineHeightKey))
            style.setMinimumLineHeight(e.value(JXScriptElementMinimumLineHeightKey).toDouble());
        if (e.contains(JXScriptElementMaximumLineHeightKey))
            style.setMaximumLineHeight(e.value(JXScriptElementMaximumLineHeightKey).toDouble());
        if (e.contains(JXScriptElementWritingDirectionKey))
            style.setBaseWritingDirection(
                platform::WritingDirection(qBound(-1, e.value(JXScriptElementWritingDirectionKey).toInt(), 1)));
        // Serves as the distance between the stops added below even if the element sets no
        // interval; the style's own default interval is then left as it is.
        double interval = 36;
        if (e.contains(JXScriptElementDefaultTabIntervalInInchesKey)
            && conv(JXScriptElementDefaultTabIntervalInInchesKey) > 0) {
            interval = conv(JXScriptElementDefaultTabIntervalInInchesKey);
            style.setDefaultTabInterval(interval);
        }
        QList<TextTab> stops;
        double position = 0;
        if (e.contains(JXScriptElementFirstTabInInchesKey)) {
            position = conv(JXScriptElementFirstTabInInchesKey);
            if (position > 0)
                stops.append(TextTab(TextAlignment::Left, position));
        }
        const qint64 minimumTabs = e.value(JXScriptElementMinimumTabNumberKey).toLongLong();
        // Fills up to the minimum number, counting on from the first tab. A first tab at 72, an
        // interval of 36 and a minimum of 3 give stops at 72, 108 and 144.
        while (stops.size() < minimumTabs) {
            position += interval;
            stops.append(TextTab(TextAlignment::Left, position));
        }
        style.setTabStops(stops);

        qint64 underline = e.value(JXScriptElementUnderlineStyleKey).toLongLong();
        // Added to the underline style as a further bit: style 1 becomes 0x8001.
        if (e.value(JXScriptElementUnderlineByWordKey).toBool())
            underline += 0x8000;
        std::optional<QColor> color;
        if (e.contains(JXScriptElementTextColorKey)) {
            // Set once an element has the color key, even if the value turns out not to be a
            // color. Typing attributes are then cleared of color between elements.
            m_usesTextColors = true;
            const QVariant colorValue = e.value(JXScriptElementTextColorKey);
            if (colorValue.typeId() == QMetaType::QColor)
                color = colorValue.value<QColor>();
        }
        const bool keepWithNext = e.value(JXScriptElementKeepWithNextKey).toBool();
        Attributes entry = entryFor(font, underline, keepWithNext, style, color);
        // Two elements of equal paragraph settings are told apart by one more tab stop each time.
        for (qint64 j = 0; j < i; ++j) {
            if (!sameStyle(entry, table.value(j)))
                continue;
            // If the first two elements are equal and have no tabs, the second gets a stop at 36.
            // The entry holds a copy of the style, so it has to be built again after the stop is
            // added. Since text is matched by paragraph style, two equal entries could not be told
            // apart.
            position += interval;
            stops.append(TextTab(TextAlignment::Left, position));
            style.setTabStops(stops);
            entry = entryFor(font, underline, keepWithNext, style, color);
            j = 0;
        }
        table.insert(i, entry);
    }
    QFont baseFont = defaultFont();
    int best = 0;
    // General text takes the font that the most elements use. The strict comparison lets the
    // earlier font win a tie, and with no elements the default font stays.
    for (const auto& [font, count] : fontCounts) {
        if (count > best) {
            best = count;
            baseFont = font;
        }
    }
    ParagraphStyle general;
    // One line of space before general text, measured by the last element's font, or 12 points
    // when there are no elements.
    general.setParagraphSpacingBefore(m_elements.isEmpty() ? 12 : lastFont.pointSizeF());
    general.setAlignment(TextAlignment::Left);
    const qint64 n = m_elements.size();
    const auto generalEntry = [&](const ParagraphStyle& style) {
        Attributes entry;
        entry.insert(platform::FontAttributeName, QVariant::fromValue(baseFont));
        entry.insert(platform::ParagraphStyleAttributeName,
            QVariant::fromValue(JXParagraphStyleRTFAdditions::RTFNormalizedParagraphStyle(style)));
        return entry;
    };
    // These two tags follow straight after the elements. stringForElement and allElementTitles
    // count on the same order: n plain, n + 1 centered.
    table.insert(n, generalEntry(general));
    general.setAlignment(TextAlignment::Center);
    table.insert(n + 1, generalEntry(general));
    m_attributes = table;
}

// Searches the general text entries too, so centered general text is found as n + 1. Text that
// matches no entry counts as general text.
qint64 JXScreenplayTextHelper::elementTagForAttributes(const Attributes& attributes) const
{
    for (auto it = m_attributes.cbegin(); it != m_attributes.cend(); ++it) {
        if (sameStyle(attributes, it.value()))
            return it.key();
    }
    return generalTextTag();
}

// A negative tag gives an empty string. Tag n, and tags beyond n + 1, read as general text.
QString JXScreenplayTextHelper::stringForElement(qint64 tag) const
{
    const qint64 n = m_elements.size();
    if (tag < 0)
        return {};
    if (tag == n + 1)
        return platform::localized("General Text (Centered)");
    if (tag < n) {
        const QString title = m_elements.at(tag).value(JXScriptElementTitleKey).toString();
        return title.isEmpty() ? platform::localized("Untitled Element") : title;
    }
    return platform::localized("General Text");
}

std::optional<QString> JXScreenplayTextHelper::fountainElementStyleNameForElementName(const QString& title) const
{
    // A map that is set replaces the built-in names altogether: a title missing from it has no
    // Fountain name, even if it is "Action". Its titles must match exactly, while the built-in
    // comparison ignores case.
    if (m_fountainMap) {
        const auto found = m_fountainMap->constFind(title);
        return found == m_fountainMap->cend() ? std::nullopt : std::optional<QString>(*found);
    }
    const QString lower = title.toLower();
    const auto is = [&](std::initializer_list<const char*> names, const char* english) {
        for (const char* name : names) {
            if (lower == QLatin1String(name))
                return true;
        }
        // Accepts the title in the user's language as well as the English names listed.
        return lower == platform::localized(english).toLower();
    };
    if (is({"scene heading", "sceneheading"}, "Scene Heading"))
        return QStringLiteral("SceneHeading");
    if (is({"action"}, "Action"))
        return QStringLiteral("Action");
    if (is({"character"}, "Character"))
        return QStringLiteral("Character");
    if (is({"dialogue"}, "Dialogue"))
        return QStringLiteral("Dialogue");
    if (is({"parenthetical"}, "Parenthetical"))
        return QStringLiteral("Parenthetical");
    if (is({"transition"}, "Transition"))
        return QStringLiteral("Transition");
    return std::nullopt;
}

// Collects styles, fonts, colors and keep-with-next values by Fountain name, then fills gaps in
// the styles and fonts. If two elements map to one name, the later one visited replaces the style
// of the earlier.
QVariantMap JXScreenplayTextHelper::fountainScriptElementInfo() const
{
    QVariantMap styles, fonts, colors, keepWithNext;
    std::optional<QFont> fallbackFont;
    for (auto it = m_attributes.cbegin(); it != m_attributes.cend(); ++it) {
        const std::optional<QString> name = fountainElementStyleNameForElementName(stringForElement(it.key()));
        if (!name)
            continue;
        const Attributes& entry = it.value();
        styles.insert(*name, entry.value(platform::ParagraphStyleAttributeName));
        const QVariant font = entry.value(platform::FontAttributeName);
        if (font.isValid()) {
            fonts.insert(*name, font);
            // The first font found stands in for missing ones further down.
            if (!fallbackFont)
                fallbackFont = font.value<QFont>();
        }
        if (entry.contains(platform::ForegroundColorAttributeName))
            colors.insert(*name, entry.value(platform::ForegroundColorAttributeName));
        if (const qint64 keep = entry.value(JXKeepWithNextAttributeName).toLongLong(); keep != 0)
            keepWithNext.insert(*name, keep);
    }
    static const QStringList names
        = {QStringLiteral("SceneHeading"), QStringLiteral("Action"), QStringLiteral("Character"),
            QStringLiteral("Parenthetical"), QStringLiteral("Dialogue"), QStringLiteral("Transition")};
    // With fewer than six styles, the gaps are filled from a helper that uses the default
    // elements. That helper runs this same method, and skips this step only if its own table
    // yields six names, so the default elements have to keep a title for each of the six.
    if (styles.size() <= 5) {
        JXScreenplayTextHelper builtIn;
        builtIn.setScriptElements(defaultScreenplayElements());
        const QVariantMap builtInStyles
            = builtIn.fountainScriptElementInfo().value(QStringLiteral("ParagraphStyles")).toMap();
        for (const QString& name : names) {
            if (!styles.contains(name) && builtInStyles.contains(name))
                styles.insert(name, builtInStyles.value(name));
        }
    }
    // Missing fonts come from this script's own first font, without bold and italics, so the added
    // styles match the rest of the text. With no font at all, nothing is added.
    if (fallbackFont && fonts.size() <= 5) {
        QFont plain = *fallbackFont;
        plain.setBold(false);
        plain.setItalic(false);
        for (const QString& name : names) {
            if (!fonts.contains(name))
                fonts.insert(name, QVariant::fromValue(plain));
        }
    }
    return {{QStringLiteral("ParagraphStyles"), styles}, {QStringLiteral("Fonts"), fonts},
        {QStringLiteral("TextColors"), colors}, {QStringLiteral("KWNElements"), keepWithNext}};
}

QVariantMap JXScreenplayTextHelper::defaultFountainScriptElementInfo()
{
    return JXScreenplayTextHelper().fountainScriptElementInfo();
}

// The position in this list is the tag: the elements first, then general text at n and its
// centered form at n + 1.
QStringList JXScreenplayTextHelper::allElementTitles() const
{
    QStringList titles;
    const qint64 n = m_elements.size();
    for (qint64 tag = 0; tag < n; ++tag)
        titles.append(stringForElement(tag));
    titles.append(platform::localized("General Text"));
    titles.append(platform::localized("General Text (Centered)"));
    return titles;
}

bool JXScreenplayTextHelper::attributes_areEqualToElementAttributes_withTag(
    const Attributes& attributes, const AttributesTable& table, qint64 tag)
{
    // Works on the table passed in, which need not be the current one; a tag it does not hold
    // matches nothing.
    const auto entry = table.constFind(tag);
    if (entry == table.cend())
        return false;
    return sameStyle(attributes, *entry);
}

std::optional<QVariantMap> JXScreenplayTextHelper::scriptElementForParagraphStyle_elementIndex(
    const std::optional<ParagraphStyle>& style, qint64* elementIndex) const
{
    // The table has two more entries than the list, so this limit leaves general text out: a
    // paragraph of general text gives no element here, unlike in elementTagForAttributes.
    const qint64 n = std::min<qint64>(m_elements.size(), m_attributes.size());
    for (qint64 tag = 0; tag < n; ++tag) {
        const auto entry = m_attributes.constFind(tag);
        if (entry == m_attributes.cend())
            continue;
        if (JXScriptParagraphStyleEquality::scriptParagraphStyle_isEqualToParagraphStyle(
                style, paragraphStyleOf(*entry))) {
            if (elementIndex)
                *elementIndex = tag;
            return m_elements.at(tag);
        }
    }
    // The index is written on failure too, so a caller can tell a miss from element 0.
    if (elementIndex)
        *elementIndex = NotFoundTag;
    return std::nullopt;
}

std::optional<QString> JXScreenplayTextHelper::compilePrefixForParagraphStyle_forPrintOnly(
    const std::optional<ParagraphStyle>& style, bool* forPrintOnly) const
{
    const std::optional<QVariantMap> element = scriptElementForParagraphStyle_elementIndex(style);
    // Written before the early return, so the flag is false, and not left unset, when no element
    // matches.
    if (forPrintOnly)
        *forPrintOnly = element && element->value(JXScriptElementCompilePrefixForPrintOnlyKey).toBool();
    // An element without the key gives no prefix, while a stored empty prefix comes back as an
    // empty string.
    if (!element || !element->contains(JXScriptElementCompilePrefixKey))
        return std::nullopt;
    return element->value(JXScriptElementCompilePrefixKey).toString();
}

quint64 JXScreenplayTextHelper::compileNumberingTypeForParagraphStyle_elementIndex(
    const std::optional<ParagraphStyle>& style, qint64* elementIndex) const
{
    const std::optional<QVariantMap> element = scriptElementForParagraphStyle_elementIndex(style, elementIndex);
    // Negative numbers become 0, the same answer as for no element. A caller who needs to tell
    // them apart can look at elementIndex, which is then NotFoundTag.
    return element ? quint64(std::max<qint64>(0, element->value(JXScriptElementCompileNumberingType).toLongLong())) : 0;
}

// Compares the stored title, not the one shown, so an element displayed as "Untitled Element" is
// found by an empty name. Of two equal titles the first wins.
std::optional<Attributes> JXScreenplayTextHelper::attributesForElementWithName(const QString& name) const
{
    for (qint64 tag = 0; tag < m_elements.size(); ++tag) {
        if (m_elements.at(tag).value(JXScriptElementTitleKey).toString() == name)
            return attributesForElementAtIndex(tag);
    }
    return std::nullopt;
}

std::optional<Attributes> JXScreenplayTextHelper::attributesForElementAtIndex(qint64 tag) const
{
    // General text is refused here although the table has entries for it.
    if (tag < 0 || tag >= m_elements.size())
        return std::nullopt;
    const auto entry = m_attributes.constFind(tag);
    return entry == m_attributes.cend() ? std::nullopt : std::optional<Attributes>(*entry);
}

Attributes JXScreenplayTextHelper::typingAttributesForScriptAttributes(
    const Attributes& attributes, const Attributes& currentTypingAttributes) const
{
    Attributes typing = currentTypingAttributes;
    // An element without a color has no color key to overwrite the old one, so the previous
    // element's color would carry over. If no element uses colors, the color in the typing
    // attributes is left as it is.
    if (m_usesTextColors)
        typing.remove(platform::ForegroundColorAttributeName);
    for (const auto& [name, value] : attributes)
        typing.insert(name, value);
    return typing;
}

namespace {

qint64 elementTagValue(const QVariantMap& element, const QString& key)
{
    // A missing key and a value that is not a number both give -1, the sign for no target. Without
    // this test a missing key would not be told apart from a real tag by its value alone.
    if (!element.contains(key))
        return -1;
    bool valid = false;
    const qint64 tag = element.value(key).toLongLong(&valid);
    return valid ? tag : -1;
}

} // namespace

// General text lies outside the list and gives -1, so Return there keeps the element. The typing
// rules store this result in m_elementToChangeTo, where a negative value means no change.
qint64 JXScreenplayTextHelper::nextElementForElementOnReturn(qint64 tag) const
{
    if (tag < 0 || tag >= m_elements.size())
        return -1;
    return elementTagValue(m_elements.at(tag), JXScriptElementNextElementOnReturnKey);
}

qint64 JXScreenplayTextHelper::nextElementForElementOnTab(qint64 tag) const
{
    // An element that allows tabs gives -1 whatever target it stores, and handleTab then lets the
    // tab be typed at the start of a line.
    if (tag < 0 || tag >= m_elements.size() || m_elements.at(tag).value(JXScriptElementAllowTabsKey).toBool())
        return -1;
    return elementTagValue(m_elements.at(tag), JXScriptElementNextElementOnEmptyLineTabKey);
}

qint64 JXScreenplayTextHelper::nextElementForElementOnTabAfterTyping(qint64 tag) const
{
    // The same rule for Tab after text: handleTab sees no target and, if there is no string to
    // insert either, lets the tab be typed.
    if (tag < 0 || tag >= m_elements.size() || m_elements.at(tag).value(JXScriptElementAllowTabsKey).toBool())
        return -1;
    return elementTagValue(m_elements.at(tag), JXScriptElementNextElementOnTabAfterTypingKey);
}
