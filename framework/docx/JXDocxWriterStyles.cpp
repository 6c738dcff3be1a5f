// The DOCX writer's run properties (w:rPr), which leave out what a run inherits from its styles, the styles
// part with the document defaults and the project's styles, and the font helpers of the font table.
#include "JXDocxWriter.h"

#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/foundation/JXColorHexAdditions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/styles/JXStylesManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"

#include <QColor>
#include <QRawFont>
#include <cmath>

namespace jxdocxwriterstyles {

JXDocxElement valueElement(const QByteArray& name, const QString& value)
{
    JXDocxElement element(name);
    element.attribute("w:val", value);
    return element;
}

// Writes the 0 form as well as the 1, because leaving the element out would let a style's setting
// through: a regular run under a bold style needs w:b with 0.
JXDocxElement onOff(const QByteArray& name, bool on)
{
    return valueElement(name, on ? QStringLiteral("1") : QStringLiteral("0"));
}

// Takes the value only when it holds exactly a QFont. A missing key gives an invalid QVariant,
// whose type does not match, so both cases end as nullopt.
std::optional<QFont> fontIn(const platform::Attributes& attributes)
{
    const QVariant value = attributes.value(platform::FontAttributeName);
    return value.metaType() == QMetaType::fromType<QFont>() ? std::optional(value.value<QFont>()) : std::nullopt;
}

std::optional<QColor> colorIn(const platform::Attributes& attributes, const QString& name)
{
    const QVariant value = attributes.value(name);
    return value.metaType() == QMetaType::fromType<QColor>() ? std::optional(value.value<QColor>()) : std::nullopt;
}

// Whether a value differs from the inherited one by the general rule: without inherited formatting it is
// written when set; with it, when it differs (a missing key counting as false or 0).
bool differs(const std::optional<QVariantMap>& inherited, const QString& key, qint64 value)
{
    if (!inherited)
        return value != 0;
    return value != inherited->value(key).toLongLong();
}

} // namespace jxdocxwriterstyles

// Reduces a run's attributes to those that can change its w:rPr, so runs that differ elsewhere
// share a cache entry. An attribute newly read by the run properties must be listed here too, or
// two runs that differ in it alone would get the same markup.
platform::Attributes JXDocxWriter::runPropertiesKey(const platform::Attributes& attributes)
{
    // Every attribute the run properties below read, and no other.
    static const QString* const names[] = {&JXDocxCharacterStyleAttributeName, &JXDocxParagraphStyleAttributeName,
        &platform::FontAttributeName, &platform::ParagraphStyleAttributeName, &platform::ObliquenessAttributeName,
        &platform::LinkAttributeName, &platform::UnderlineStyleAttributeName, &platform::UnderlineColorAttributeName,
        &platform::StrikethroughStyleAttributeName, &platform::ForegroundColorAttributeName,
        &platform::BackgroundColorAttributeName, &platform::SuperscriptAttributeName,
        &platform::BaselineOffsetAttributeName, &platform::StrokeWidthAttributeName, &platform::ShadowAttributeName,
        &platform::KernAttributeName};
    platform::Attributes key;
    // Absent names stay absent rather than becoming empty values, since presence itself counts:
    // the shadow and superscript steps ask contains().
    for (const QString* name : names)
        if (attributes.contains(*name))
            key.insert(*name, attributes.value(*name));
    return key;
}

// Returns a reference either into a cache entry or to m_lastRunPropertiesMarkup. The next call may
// evict the entry or clear the member, so the bytes have to be used or copied before then.
const QByteArray& JXDocxWriter::runPropertiesMarkupForAttributes(const platform::Attributes& attributes)
{
    // Sets that share storage are equal without comparing a value. An entry with empty xml was
    // stored for a caller that wanted just the element, so it is passed over and the call below
    // fills in its markup.
    if (m_cachesRunProperties)
        for (RunPropertiesEntry& entry : m_recentRunProperties)
            if ((entry.attributes.isSharedWith(attributes) || entry.lastMatched.isSharedWith(attributes))
                && !entry.xml.isEmpty())
                return entry.xml;
    m_lastRunPropertiesMarkup.clear();
    runPropertiesElementForAttributes(attributes, &m_lastRunPropertiesMarkup);
    return m_lastRunPropertiesMarkup;
}

// Looks for a finished result first by shared storage, then by the reduced key, and builds one if
// both miss. The result also depends on the style maps, the default font and the link setting,
// which the key leaves out, so these must stay unchanged while m_cachesRunProperties is on.
JXDocxElement JXDocxWriter::runPropertiesElementForAttributes(const platform::Attributes& attributes, QByteArray* xml)
{
    const auto found = [xml](RunPropertiesEntry& entry) {
        if (xml) {
            if (entry.xml.isEmpty())
                entry.properties.appendXML(entry.xml);
            *xml = entry.xml;
        }
        return entry.properties;
    };
    platform::Attributes key;
    if (m_cachesRunProperties) {
        for (RunPropertiesEntry& entry : m_recentRunProperties)
            if (entry.attributes.isSharedWith(attributes) || entry.lastMatched.isSharedWith(attributes))
                return found(entry);
        key = runPropertiesKey(attributes);
        for (RunPropertiesEntry& entry : m_recentRunProperties)
            if (entry.key == key) {
                // Lets the next run with the same storage hit in the first pass. The copy also
                // keeps that storage alive, so another set cannot turn up at the same address and
                // match by mistake.
                entry.lastMatched = attributes;
                return found(entry);
            }
    }
    JXDocxElement properties
        = runPropertiesElementForAttributes_isStyle_ignoreFontName_ignoreFontSize_ignoreNonFontAttribs_ignoreDefaultCharacterAttributes_formattingInfo(
            attributes, false, false, false, false, false, nullptr);
    QByteArray markup;
    if (xml) {
        properties.appendXML(markup);
        *xml = markup;
    }
    if (m_cachesRunProperties) {
        constexpr qsizetype RecentAttributeSets = 8;
        // The list grows by one entry at a time, so testing for equality is enough. Hits do not
        // move an entry, so the ninth distinct set pushes out the one stored longest ago, not the
        // one used longest ago.
        if (m_recentRunProperties.size() == RecentAttributeSets)
            m_recentRunProperties.removeLast();
        m_recentRunProperties.prepend({attributes, properties, markup, key, attributes});
    }
    return properties;
}

// Works in two modes. For a body run it compares values with what the named styles recorded and
// writes the differences; a style has no inherited values, so it writes what is set and reports it
// through formattingInfo. stylesPartGeneratingStyleIDs stores those reports, so it has to run
// before the body if runs are to leave out what their styles state.
JXDocxElement JXDocxWriter::
    runPropertiesElementForAttributes_isStyle_ignoreFontName_ignoreFontSize_ignoreNonFontAttribs_ignoreDefaultCharacterAttributes_formattingInfo(
        const platform::Attributes& attributes, bool isStyle, bool ignoreFontName, bool ignoreFontSize,
        bool ignoreNonFontAttribs, bool ignoreDefaultCharacterAttributes, QVariantMap* formattingInfo)
{
    using namespace jxdocxwriterstyles;
    if (formattingInfo)
        formattingInfo->clear();
    JXDocxElement properties("w:rPr");
    QVariantMap info;
    // What the run states is gathered only for a caller that asks (the styles); a body run does not.
    const auto record = [&info, formattingInfo](const QString& key, const QVariant& value) {
        if (formattingInfo)
            info.insert(key, value);
    };

    std::optional<QVariantMap> inherited;
    // A style leaves inherited unset, which is not the same as an empty map: unset means write
    // what is set, empty means a style is in force that states nothing.
    if (!isStyle) {
        const QString characterStyle = attributes.value(JXDocxCharacterStyleAttributeName).toString();
        std::optional<QVariantMap> characterInfo;
        if (!characterStyle.isEmpty() && characterStyleIDsMap.contains(characterStyle)) {
            properties.append(valueElement("w:rStyle", characterStyleIDsMap.value(characterStyle)));
            characterInfo = characterStyleFormattingInfoMap.value(characterStyle);
        }
        const QString paragraphStyle = attributes.value(JXDocxParagraphStyleAttributeName).toString();
        if (!paragraphStyle.isEmpty() && paragraphStyleFormattingInfoMap.contains(paragraphStyle))
            inherited = paragraphStyleFormattingInfoMap.value(paragraphStyle);
        if (characterInfo) {
            // The character style is laid over the paragraph style key by key. With sz 24 and
            // textColor FF0000 from the paragraph style and sz 20 from the character style, the
            // run is compared with sz 20 and FF0000.
            QVariantMap merged = inherited.value_or(QVariantMap());
            for (auto it = characterInfo->cbegin(); it != characterInfo->cend(); ++it)
                merged.insert(it.key(), it.value());
            inherited = merged;
        }
    }

    const std::optional<QFont> font = fontIn(attributes);
    const QVariant styleValue = attributes.value(platform::ParagraphStyleAttributeName);
    const bool isRTL = styleValue.metaType() == QMetaType::fromType<platform::ParagraphStyle>()
        && styleValue.value<platform::ParagraphStyle>().baseWritingDirection()
            == platform::WritingDirection::RightToLeft;
    record(QStringLiteral("isRTL"), isRTL);

    // Worked out in the writer's order of decisions, appended in the schema's order.
    std::optional<JXDocxElement> fontsElement, sizeElement, bold, italic, smallCaps, strike, color, highlight,
        vertAlign, outline, shadow, spacing, underline;
    if (font && !ignoreFontName) {
        const QString& name = factsForFont(*font).packageName;
        // A style that names a font is compared first; without any style the document default is.
        // A style in force that names no font leaves this at true, even if the run uses the
        // default font.
        bool write = true;
        if (inherited && inherited->contains(QStringLiteral("font")))
            write = name != inherited->value(QStringLiteral("font")).toString();
        else if (!inherited && !ignoreDefaultCharacterAttributes && defaultFontName)
            write = name != *defaultFontName;
        if (write) {
            // The record below keeps the raw name, because later runs compare their own raw name
            // with it; the cleaned copy is for the XML alone.
            const QString cleaned = JXStringUtilities::validXMLString(name);
            JXDocxElement element("w:rFonts");
            element.attribute("w:cs", cleaned).attribute("w:ascii", cleaned).attribute("w:hAnsi", cleaned);
            fontsElement = element;
            record(QStringLiteral("font"), name);
        }
    }
    if (font && !ignoreFontSize) {
        // w:sz counts half points and the cast drops any remainder: 11.5 points give 23, and 10.3
        // points give 20.6 and so 20.
        const qint64 halfPoints = qint64(font->pointSizeF() * 2);
        bool write = true;
        if (inherited && inherited->contains(QStringLiteral("sz")))
            write = halfPoints != inherited->value(QStringLiteral("sz")).toLongLong();
        else if (!inherited && !ignoreDefaultCharacterAttributes && defaultCharacterAttributes) {
            // The default is compared in points, before the cut to half points. Defaults without a
            // font leave the size to be written.
            if (const std::optional<QFont> defaultFont = fontIn(*defaultCharacterAttributes))
                write = font->pointSizeF() != defaultFont->pointSizeF();
        }
        if (write) {
            sizeElement = valueElement("w:sz", QString::number(halfPoints));
            record(QStringLiteral("sz"), halfPoints);
        }
    }

    if (!ignoreNonFontAttribs) {
        if (font) {
            const FontFacts& facts = factsForFont(*font);
            const bool isBold = facts.isBold;
            // A slant applied to an upright face counts as italic: obliqueness 0.2 on a regular
            // font writes w:i with 1.
            const bool isItalic = facts.isItalic || attributes.value(platform::ObliquenessAttributeName).toDouble() > 0;
            const bool usesSmallCaps = fontUsesSmallCaps(*font);
            if (differs(inherited, QStringLiteral("isBold"), isBold))
                bold = onOff("w:b", isBold);
            if (differs(inherited, QStringLiteral("isItalic"), isItalic))
                italic = onOff("w:i", isItalic);
            if (differs(inherited, QStringLiteral("usesSmallCaps"), usesSmallCaps))
                smallCaps = onOff("w:smallCaps", usesSmallCaps);
            // Recorded even when false and no element was written, so that a character style's
            // false replaces a paragraph style's true when the two are merged.
            record(QStringLiteral("isBold"), isBold);
            record(QStringLiteral("isItalic"), isItalic);
            record(QStringLiteral("usesSmallCaps"), usesSmallCaps);
        }

        const QVariant link = attributes.value(platform::LinkAttributeName);
        const bool decoratesLink = link.isValid() && colorsAndUnderlinesLinks && !bookmarkAnchorForLink(link)
            && !link.toString().startsWith(QLatin1String("bkmklink://"));
        if (decoratesLink) {
            // The link underline replaces the run's own without looking at the inherited one. It
            // is recorded as 1, the value the branch below writes as single.
            underline = valueElement("w:u", QStringLiteral("single"));
            record(QStringLiteral("underlineStyle"), 1);
        } else {
            const qint64 style = attributes.value(platform::UnderlineStyleAttributeName).toLongLong();
            if (differs(inherited, QStringLiteral("underlineStyle"), style)) {
                QString value = QStringLiteral("none");
                // Double is tested first, so 0x9 and 0x8009 both give double, 0x8001 gives words,
                // and any other non-zero value gives single. Zero gets this far only to cancel an
                // inherited underline, as none.
                if ((style & 0x1) && (style & 0x8))
                    value = QStringLiteral("double");
                else if (style & 0x8000)
                    value = QStringLiteral("words");
                else if (style != 0)
                    value = QStringLiteral("single");
                JXDocxElement element = valueElement("w:u", value);
                if (style != 0)
                    if (const std::optional<QColor> lineColor
                        = colorIn(attributes, platform::UnderlineColorAttributeName))
                        element.attribute("w:color", JXColorHexAdditions::hexRGBString(*lineColor));
                underline = element;
            }
            record(QStringLiteral("underlineStyle"), style);
        }

        const qint64 strikethrough = attributes.value(platform::StrikethroughStyleAttributeName).toLongLong();
        if (differs(inherited, QStringLiteral("strikethroughStyle"), strikethrough)) {
            const bool isDouble = (strikethrough & 0x1) && (strikethrough & 0x8);
            strike = onOff(isDouble ? "w:dstrike" : "w:strike", strikethrough != 0);
        }
        record(QStringLiteral("strikethroughStyle"), strikethrough);

        std::optional<QString> candidate;
        // Under a style, a run without a colour of its own counts as automatic, so a style's
        // FF0000 is overridden with auto. Without a style there is no candidate and this step
        // writes nothing.
        if (const std::optional<QColor> foreground = colorIn(attributes, platform::ForegroundColorAttributeName))
            candidate = JXColorHexAdditions::hexRGBString(*foreground);
        else if (inherited)
            candidate = QStringLiteral("auto");
        // A style that states no colour leaves the automatic one.
        const QString inheritedColor
            = inherited ? inherited->value(QStringLiteral("textColor"), QStringLiteral("auto")).toString() : QString();
        if (candidate && (!inherited || *candidate != inheritedColor)) {
            color = valueElement("w:color", *candidate);
            record(QStringLiteral("textColor"), *candidate);
        }
        if (!color && decoratesLink) {
            color = valueElement("w:color", QStringLiteral("0067BF"));
            record(QStringLiteral("textColor"), QStringLiteral("0067BF"));
        }

        // Styles neither write nor record a background, so a run has nothing to compare with and
        // states its own. w:highlight takes a name from a fixed set rather than RGB digits, hence
        // the conversion.
        if (!isStyle)
            if (const std::optional<QColor> background = colorIn(attributes, platform::BackgroundColorAttributeName))
                highlight = valueElement("w:highlight", JXColorDocxAdditions::docxHighlightName(*background));

        // An explicit superscript value wins, even 0. Without one the sign of the baseline offset
        // decides, so an offset of -3 becomes -1 and is written as subscript.
        qint64 superscript = 0;
        if (attributes.contains(platform::SuperscriptAttributeName))
            superscript = attributes.value(platform::SuperscriptAttributeName).toLongLong();
        else if (const double offset = attributes.value(platform::BaselineOffsetAttributeName).toDouble(); offset != 0)
            superscript = offset > 0 ? 1 : -1;
        // Baseline is reached only with 0 against a non-zero inherited value, where it brings the
        // run back to the line.
        if (differs(inherited, QStringLiteral("superscript"), superscript))
            vertAlign = valueElement("w:vertAlign",
                superscript > 0       ? QStringLiteral("superscript")
                    : superscript < 0 ? QStringLiteral("subscript")
                                      : QStringLiteral("baseline"));
        record(QStringLiteral("superscript"), superscript);

        const bool isOutlined = attributes.value(platform::StrokeWidthAttributeName).toDouble() > 0;
        if (differs(inherited, QStringLiteral("isOutlined"), isOutlined))
            outline = onOff("w:outline", isOutlined);
        record(QStringLiteral("isOutlined"), isOutlined);
        const bool hasShadow = attributes.contains(platform::ShadowAttributeName);
        if (differs(inherited, QStringLiteral("hasShadow"), hasShadow))
            shadow = onOff("w:shadow", hasShadow);
        record(QStringLiteral("hasShadow"), hasShadow);

        // Compared as a double and without differs(), whose integer parameter would cut 0.5 down
        // to 0.
        const double kerning = attributes.value(platform::KernAttributeName).toDouble();
        // A style that states no kerning has none, so a run's own kerning is written over it.
        const bool writeKerning
            = inherited ? kerning != inherited->value(QStringLiteral("kerning")).toDouble() : kerning != 0;
        // w:spacing is in twentieths of a point: 0.5 gives 10, and -0.33 gives -6.6, rounded to
        // -7. A run with no kerning under a style that has some writes 0 to cancel it.
        if (writeKerning)
            spacing = valueElement("w:spacing", QString::number(qint64(std::round(kerning * 20))));
        record(QStringLiteral("kerning"), kerning);
    }

    // Worked out outside the block above, so a style that affects just its font still states a
    // right-to-left direction.
    const std::optional<JXDocxElement> rtl
        = differs(inherited, QStringLiteral("isRTL"), isRTL) ? std::optional(onOff("w:rtl", isRTL)) : std::nullopt;
    // The schema fixes the sequence of children in w:rPr; w:rStyle, appended at the start, comes
    // first and w:rtl follows w:vertAlign. A new property needs its place in this list, not just a
    // value above.
    for (const std::optional<JXDocxElement>* element : {&fontsElement, &bold, &italic, &smallCaps, &strike, &outline,
             &shadow, &color, &spacing, &sizeElement, &highlight, &underline, &vertAlign})
        if (*element)
            properties.append(**element);
    if (rtl)
        properties.append(*rtl);
    if (formattingInfo)
        *formattingInfo = info;
    return properties;
}

// Keeps the name and traits per font, so the face conversion and trait lookup are not repeated for
// each run. The reference points into m_fontFacts: use it before asking for another font.
const JXDocxWriter::FontFacts& JXDocxWriter::factsForFont(const QFont& font)
{
    auto it = m_fontFacts.find(font);
    if (it == m_fontFacts.end()) {
        const platform::FontTraitMask traits = platform::FontManager::traits(font);
        it = m_fontFacts.insert(font,
            {fontNameForFont(font), bool(traits & platform::BoldFontMask), bool(traits & platform::ItalicFontMask)});
    }
    return *it;
}

bool JXDocxWriter::fontUsesSmallCaps(const QFont& font)
{
    return font.capitalization() == QFont::SmallCaps;
}

// Bold and italic travel as w:b and w:i, so the name must not repeat them. If the converted face
// has no full name, the family name of the original font stands in.
QString JXDocxWriter::fontNameForFont(const QFont& font)
{
    // Every face of a family goes under the name of its upright regular face.
    const QFont regular
        = platform::FontManager::convertFontToNotHaveTrait(font, platform::BoldFontMask | platform::ItalicFontMask);
    const QString name = platform::FontManager::fullName(regular);
    return name.isEmpty() ? platform::FontManager::familyName(font) : name;
}

// Reads the ten PANOSE bytes straight from the font's OS/2 table, where OpenType puts them at
// offset 32; a table shorter than 32 + 10 = 42 bytes, or none at all, gives nullopt.
std::optional<QString> JXDocxWriter::panose1HexStringForFont(const QFont& font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray table = raw.isValid() ? raw.fontTable("OS/2") : QByteArray();
    if (table.size() < 42)
        return std::nullopt;
    const QByteArray panose = table.mid(32, 10);
    // Ten zero bytes classify nothing, and a first byte above 20 is rejected as well; both count
    // as having no PANOSE.
    if (panose.count('\0') == 10 || quint8(panose.at(0)) > 20)
        return std::nullopt;
    return QString::fromLatin1(panose.toHex().toUpper());
}

// Keeps the letters, digits and marks of the name and adds a counter while the result is taken.
// "Heading 1" becomes Heading1, a second such name Heading11 and a third Heading12, since the
// number follows the whole base. The result joins usedIdentifiers, so identifiers that must not
// clash need one list passed through all their calls.
QString JXDocxWriter::styleIdentifierFromName_usedIdentifiers(const QString& name, QStringList& usedIdentifiers)
{
    QString base;
    for (const QChar c : name)
        if (c.isLetterOrNumber() || c.isMark())
            base.append(c);
    // An identifier is never empty: a name of punctuation alone gives the generic one.
    if (base.isEmpty())
        base = QStringLiteral("Style");
    QString identifier = base;
    for (qint64 n = 1; usedIdentifiers.contains(identifier); ++n)
        identifier = base + QString::number(n);
    usedIdentifiers.append(identifier);
    return identifier;
}

bool JXDocxWriter::hasStylesFile() const
{
    return !paragraphStyles.isEmpty() || !characterStyles.isEmpty() || defaultCharacterAttributes
        || (defaultParagraphAttributes && defaultParagraphAttributes->contains(platform::ParagraphStyleAttributeName));
}

// Sets the paragraph defaults in every case, but the character defaults only when some text has a
// font. They then hold just the font that covers the most text.
void JXDocxWriter::getDocDefaultsParagraphAttributes_characterAttributes(
    std::optional<platform::Attributes>* paragraphAttributes, std::optional<platform::Attributes>* characterAttributes)
{
    platform::ParagraphStyle style = documentDefaultParagraphStyle();
    style.setTabStops({});
    *paragraphAttributes = platform::Attributes {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
    characterAttributes->reset();
    QList<std::pair<QFont, qsizetype>> counts;
    const platform::AttributedString& text = attributedString;
    for (qsizetype i = 0; i < text.runCount(); ++i) {
        const std::optional<QFont> font = jxdocxwriterstyles::fontIn(text.runAttributes(i));
        if (!font)
            continue;
        // Fonts are weighed by length of text, not by number of runs: one run of 500 characters
        // outweighs twenty runs of 10.
        const qsizetype length = text.runRange(i).length;
        bool counted = false;
        for (auto& [known, count] : counts)
            if (known == *font) {
                count += length;
                counted = true;
                break;
            }
        if (!counted)
            counts.append({*font, length});
    }
    qsizetype best = 0;
    // The strict comparison gives a tie to the font met first in the text.
    for (const auto& [font, count] : std::as_const(counts))
        if (count > best) {
            best = count;
            *characterAttributes = platform::Attributes {{platform::FontAttributeName, QVariant::fromValue(font)}};
        }
}

// Identifiers come first, then the styles that refer to them, and each written style's formatting
// is stored along the way. The run properties of the body read these maps afterwards. Without a
// styles part the maps stay as they were.
std::optional<QByteArray> JXDocxWriter::stylesPartGeneratingStyleIDs()
{
    using jxdocxwriterstyles::valueElement;
    if (!hasStylesFile())
        return std::nullopt;
    JXDocxElement root = JXDocxElement::partRoot("w:styles", {"mc", "r", "w", "w14", "w15"}, QStringLiteral("w14 w15"));

    JXDocxElement defaults("w:docDefaults");
    std::optional<platform::Attributes> paragraphDefaults, characterDefaults;
    getDocDefaultsParagraphAttributes_characterAttributes(&paragraphDefaults, &characterDefaults);
    // The last flag makes the call ignore the defaults: compared with themselves, the default font
    // and size would look redundant and be left out of the very element that states them.
    if (characterDefaults) {
        JXDocxElement runDefault("w:rPrDefault");
        runDefault.append(
            runPropertiesElementForAttributes_isStyle_ignoreFontName_ignoreFontSize_ignoreNonFontAttribs_ignoreDefaultCharacterAttributes_formattingInfo(
                *characterDefaults, true, false, false, false, true, nullptr));
        defaults.append(runDefault);
    }
    // Measured against zeroParagraphStyle(), whereas the project's styles further down are
    // measured against documentDefaultParagraphStyle() and so state what differs from the
    // defaults.
    JXDocxElement paragraphDefault("w:pPrDefault");
    paragraphDefault.append(
        paragraphPropertiesElementForParagraphAttributes_isStyle_defaultParagraphStyle_formattingInfo_listID(
            *paragraphDefaults, true, zeroParagraphStyle(), nullptr, std::nullopt));
    defaults.append(paragraphDefault);
    root.append(defaults);

    JXDocxElement normal("w:style");
    normal.attribute("w:type", QStringLiteral("paragraph"))
        .attribute("w:default", QStringLiteral("1"))
        .attribute("w:styleId", QStringLiteral("Normal"));
    normal.append(valueElement("w:name", QStringLiteral("Normal")));
    normal.append(JXDocxElement("w:qFormat"));
    root.append(normal);
    JXDocxElement defaultFont("w:style");
    defaultFont.attribute("w:type", QStringLiteral("character"))
        .attribute("w:default", QStringLiteral("1"))
        .attribute("w:styleId", QStringLiteral("DefaultParagraphFont"));
    defaultFont.append(valueElement("w:name", QStringLiteral("Default Paragraph Font")));
    defaultFont.append(valueElement("w:uiPriority", QStringLiteral("1")));
    defaultFont.append(JXDocxElement("w:semiHidden"));
    defaultFont.append(JXDocxElement("w:unhideWhenUsed"));
    root.append(defaultFont);

    // One list over both kinds: a paragraph and a character style never share an identifier.
    QStringList used {QStringLiteral("Normal"), QStringLiteral("DefaultParagraphFont")};
    // All identifiers are given out before any project style is written, because w:next may name a
    // style that comes later in the loop. The list starts with the two built-in ones, so a project
    // style called Normal gets Normal1.
    for (auto it = paragraphStyles.cbegin(); it != paragraphStyles.cend(); ++it)
        paragraphStyleIDsMap.insert(it.key(),
            styleIdentifierFromName_usedIdentifiers(it.value().toMap().value(JXDocxStyleName).toString(), used));
    for (auto it = characterStyles.cbegin(); it != characterStyles.cend(); ++it)
        characterStyleIDsMap.insert(it.key(),
            styleIdentifierFromName_usedIdentifiers(it.value().toMap().value(JXDocxStyleName).toString(), used));

    const platform::ParagraphStyle reference = documentDefaultParagraphStyle();
    // Accepts the attributes either as platform::Attributes or as a plain map. A value that is
    // neither gives an empty set, and the loops below skip such a style.
    const auto attributesOf = [](const QVariantMap& entry) -> platform::Attributes {
        const QVariant value = entry.value(JXDocxStyleAttributes);
        if (value.metaType() == QMetaType::fromType<platform::Attributes>())
            return value.value<platform::Attributes>();
        return platform::Attributes(value.toMap());
    };
    for (auto it = paragraphStyles.cbegin(); it != paragraphStyles.cend(); ++it) {
        const QVariantMap entry = it.value().toMap();
        const platform::Attributes attributes = attributesOf(entry);
        // Skipping leaves no formatting record either, so a run naming this paragraph style is
        // written as if it named none.
        if (attributes.isEmpty())
            continue;
        JXDocxElement style("w:style");
        style.attribute("w:type", QStringLiteral("paragraph"))
            .attribute("w:styleId", paragraphStyleIDsMap.value(it.key()));
        const QString name = entry.value(JXDocxStyleName).toString();
        if (!name.isEmpty())
            style.append(valueElement("w:name", JXStringUtilities::validXMLString(name)));
        const QString next = entry.value(JXDocxStyleNextStyleIdentifier).toString();
        if (!next.isEmpty() && paragraphStyleIDsMap.contains(next))
            style.append(valueElement("w:next", paragraphStyleIDsMap.value(next)));
        QVariantMap info;
        style.append(
            paragraphPropertiesElementForParagraphAttributes_isStyle_defaultParagraphStyle_formattingInfo_listID(
                attributes, true, reference, &info, std::nullopt));
        const bool affectsFont = entry.value(JXDocxStyleAffectsFont).toBool();
        const bool affectsSize = entry.value(JXDocxStyleAffectsFontSize).toBool();
        const bool affectsCharacters = entry.value(JXDocxParagraphStyleAffectsCharacterAttributes).toBool();
        // Each flag lets one group through: with only affectsFont set, the size and the other
        // character attributes are ignored, and w:rPr holds at most the font name and a
        // right-to-left direction.
        if (affectsFont || affectsSize || affectsCharacters) {
            QVariantMap runInfo;
            style.append(
                runPropertiesElementForAttributes_isStyle_ignoreFontName_ignoreFontSize_ignoreNonFontAttribs_ignoreDefaultCharacterAttributes_formattingInfo(
                    attributes, true, !affectsFont, !affectsSize, !affectsCharacters, false, &runInfo));
            // Runs look up a paragraph style in a single map, so both kinds of formatting go into
            // it; on equal keys the run's value replaces the paragraph's.
            for (auto info_it = runInfo.cbegin(); info_it != runInfo.cend(); ++info_it)
                info.insert(info_it.key(), info_it.value());
        }
        paragraphStyleFormattingInfoMap.insert(it.key(), info);
        root.append(style);
    }
    for (auto it = characterStyles.cbegin(); it != characterStyles.cend(); ++it) {
        const QVariantMap entry = it.value().toMap();
        const platform::Attributes attributes = attributesOf(entry);
        if (attributes.isEmpty())
            continue;
        JXDocxElement style("w:style");
        style.attribute("w:type", QStringLiteral("character"))
            .attribute("w:styleId", characterStyleIDsMap.value(it.key()));
        const QString name = entry.value(JXDocxStyleName).toString();
        if (!name.isEmpty())
            style.append(valueElement("w:name", JXStringUtilities::validXMLString(name)));
        QVariantMap info;
        // The flags hold back just the name and the size; bold, colour and the other attributes
        // belong to a character style whatever its flags say.
        style.append(
            runPropertiesElementForAttributes_isStyle_ignoreFontName_ignoreFontSize_ignoreNonFontAttribs_ignoreDefaultCharacterAttributes_formattingInfo(
                attributes, true, !entry.value(JXDocxStyleAffectsFont).toBool(),
                !entry.value(JXDocxStyleAffectsFontSize).toBool(), false, false, &info));
        characterStyleFormattingInfoMap.insert(it.key(), info);
        root.append(style);
    }
    m_stylesPartWritten = true;
    return root.documentData();
}
