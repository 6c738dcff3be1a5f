/*
 * Translates paragraph and run properties of a document into text attributes. Both translating
 * methods start from inherited attributes, lay the named style over them through
 * applyStyle_toAttributes_isCharacterStyle, and then apply the element's own settings. They also
 * report which settings were present, since a style must later pass on what it sets itself and not
 * the values it merely inherited. List paragraphs take their indents and tab stops from listInfo,
 * which therefore has to be filled before. The last two methods work on finished text and adjust
 * raised, lowered and small capital letters.
 */
#include "framework/docx/JXDocxParser.h"

#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/foundation/JXColorHexAdditions.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/Shadow.h"
#include "platform/text/TextTab.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

using platform::Attributes;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;
using platform::TextAlignment;
using platform::XMLElement;
namespace FontManager = platform::FontManager;

namespace docxparserproperties {

// Lengths in twentieths of a point, read leniently: a missing or non-numeric value is 0.
double number(const QString& text)
{
    // The result is still in twentieths, so callers divide by 20 to get points: 720 becomes 36.
    return JXDocxParser::measure(text, 20);
}

// Gives a default style when the attributes hold none, so callers can read and change the result
// without a check.
ParagraphStyle paragraphStyleOf(const Attributes& attributes)
{
    const QVariant value = attributes.value(platform::ParagraphStyleAttributeName);
    return value.isValid() ? value.value<ParagraphStyle>() : ParagraphStyle();
}

// An empty result means that no font is set, which lets callers try one source of a font after
// another.
std::optional<QFont> fontOf(const std::optional<Attributes>& attributes)
{
    if (!attributes)
        return std::nullopt;
    const QVariant value = attributes->value(platform::FontAttributeName);
    if (!value.isValid())
        return std::nullopt;
    return value.value<QFont>();
}

double roundedPoints(double value)
{
    return std::round(value);
}

// The properties are read just for shadow on or off, so all shadowed runs share these fixed
// values.
platform::Shadow runShadow()
{
    platform::Shadow shadow;
    shadow.setOffset(QSizeF(0, -1));
    shadow.setBlurRadius(1);
    shadow.setColor(QColor::fromRgbF(0, 0, 0, 0.5));
    return shadow;
}

} // namespace docxparserproperties

// Finds a style in the caller's list of allowed styles by its name, ignoring case; the first match
// wins. An empty result means that the style is not allowed. The callers then leave out the
// style's identifier but still apply its formatting.
QString JXDocxParser::allowedStyleIdentifier(const JXDocxStyleRecord& style, bool characterStyle) const
{
    const QString name = style.name.toLower();
    for (const QVariant& value : characterStyle ? allowedCharacterStyleNamesAndIDs : allowedParagraphStyleNamesAndIDs) {
        const QVariantMap entry = value.toMap();
        if (entry.value(JXDocxStyleName).toString().toLower() == name)
            return entry.value(JXDocxAllowedStyleIdentifier).toString();
    }
    return {};
}

// Builds the attributes of a paragraph in layers: defaults if asked for, named style, list level,
// then the direct settings. Passing listItem switches the list handling on. newlineAttributes
// receives the attributes of the paragraph mark, and includedProperties the short names of the
// settings found, which applyStyle_toAttributes_isCharacterStyle later checks for paragraph
// styles.
Attributes JXDocxParser::paragraphAttributesForParagraphPropertiesElement(const XMLElement& properties,
    bool baseOnDefaultFormatting, std::optional<Attributes>* newlineAttributes, QSet<QString>* includedProperties,
    std::optional<ListItem>* listItem)
{
    using namespace docxparserproperties;
    // A caller may pass the same variable for one paragraph after another, so what the last one
    // left must go first.
    if (newlineAttributes)
        newlineAttributes->reset();
    QSet<QString> included;
    Attributes attributes;
    if (baseOnDefaultFormatting) {
        if (defaultParagraphAttributes)
            attributes.insert(*defaultParagraphAttributes);
        if (defaultCharacterAttributes)
            attributes.insert(*defaultCharacterAttributes);
    }

    const JXDocxStyleRecord* paragraphStyleRecord = nullptr;
    const QString styleID
        = attributeValue(firstChildElement(properties, QStringLiteral("w:pStyle")), QStringLiteral("w:val"));
    if (!styleID.isEmpty()) {
        const auto found = paragraphStyles.constFind(styleID);
        if (found != paragraphStyles.cend()) {
            // Points into paragraphStyles and is used further down for the numbering and the
            // indents, so that container must not change while this method runs.
            paragraphStyleRecord = &*found;
            if (!hasAllowedParagraphStyles) {
                attributes.insert(JXDocxParagraphStyleAttributeName, styleID);
            } else {
                const QString identifier = allowedStyleIdentifier(*found, false);
                if (!identifier.isEmpty())
                    attributes.insert(JXDocxParagraphStyleAttributeName, identifier);
            }
            applyStyle_toAttributes_isCharacterStyle(*found, attributes, false);
            // The paragraph mark first takes what the style says. Run properties of the
            // paragraph's own replace this at the end.
            if (newlineAttributes)
                *newlineAttributes = found->newlineAttributes;
        }
    }

    // A list item takes the paragraph style of its list level; the numbering may come from the style.
    std::optional<ParagraphStyle> listStyle;
    if (listItem) {
        // Reset first, so that after the call a value means that this paragraph is a list item.
        listItem->reset();
        std::optional<std::pair<int, int>> numbering;
        const XMLElement numberingProperties = firstChildElement(properties, QStringLiteral("w:numPr"));
        // A w:numPr of the paragraph wins over the style's numbering as a whole; the two are not
        // mixed. A missing level counts as 0. An instance number of 0, the usual way to take a
        // paragraph out of its style's list, leads to a list just if listInfo has an entry 0.
        if (!numberingProperties.isNull()) {
            const QString level = attributeValue(
                firstChildElement(numberingProperties, QStringLiteral("w:ilvl")), QStringLiteral("w:val"));
            numbering = {attributeValue(
                             firstChildElement(numberingProperties, QStringLiteral("w:numId")), QStringLiteral("w:val"))
                             .trimmed()
                             .toInt(),
                level.isNull() ? 0 : level.trimmed().toInt()};
        } else if (paragraphStyleRecord) {
            numbering = paragraphStyleRecord->numbering;
        }
        const auto levels = numbering ? listInfo.constFind(numbering->first) : listInfo.cend();
        if (levels != listInfo.cend() && !levels->isEmpty()) {
            // Beyond the last level (or negative, read unsigned): the last level.
            const int last = int(levels->size()) - 1;
            const int level = numbering->second < 0 || numbering->second > last ? last : numbering->second;
            listStyle = levels->at(level).paragraphStyle;
            *listItem = ListItem {numbering->first, level};
        }
    }
    // The list level's paragraph style takes the place of the one gathered so far as a whole and
    // is not merged with it. The direct settings read below go on top of it.
    ParagraphStyle style = listStyle.value_or(paragraphStyleOf(attributes));
    // Outside a list the stops gathered so far are dropped, and those in the paragraph's own
    // w:tabs are added to an empty set. In a list the stops hold the positions of marker and text
    // and have to stay.
    if (!listStyle && style.textLists().isEmpty())
        style.setTabStops({});
    const bool hasLists = !style.textLists().isEmpty();
    // -1 stands for an indent the paragraph does not give;
    // updateParagraphListStyle_withFirstLineHeadIndent_headIndent reads it that way. The values
    // set below are in points, and those for the first line are never negative when they come from
    // a hanging indent.
    double listHeadIndent = -1;
    double listFirstLineIndent = -1;

    // The direction is read ahead of the loop because w:jc is mirrored by it, whatever the order
    // of the elements.
    bool rightToLeft = false;
    const XMLElement bidi = firstChildElement(properties, QStringLiteral("w:bidi"));
    if (!bidi.isNull()) {
        // Noted even when the value switches the direction off, since a style that says so has
        // made a setting of its own.
        included.insert(QStringLiteral("rtl"));
        const QString value = attributeValue(bidi, QStringLiteral("w:val")).toLower();
        if (value.isNull() || value == u"1" || value == u"yes" || value == u"true") {
            style.setBaseWritingDirection(platform::WritingDirection::RightToLeft);
            rightToLeft = true;
        }
    }

    for (const XMLElement& child : childElements(properties)) {
        const QString name = child.name();
        if (name == u"w:jc") {
            included.insert(QStringLiteral("jc"));
            const QString value = attributeValue(child, QStringLiteral("w:val")).toLower();
            if (value.isNull())
                continue;
            // Values not named below, such as "left" and "start", count as left.
            TextAlignment alignment = TextAlignment::Left;
            if (value == u"center")
                alignment = TextAlignment::Center;
            else if (value == u"right" || value == u"end")
                alignment = TextAlignment::Right;
            else if (value == u"both" || value == u"justified" || value == u"distribute")
                alignment = TextAlignment::Justified;
            // In a right-to-left paragraph left and right change places: "start" ends up on the
            // right and "end" on the left. Centred and justified text is not affected.
            if (rightToLeft && alignment == TextAlignment::Left)
                alignment = TextAlignment::Right;
            else if (rightToLeft && alignment == TextAlignment::Right)
                alignment = TextAlignment::Left;
            style.setAlignment(alignment);
        } else if (name == u"w:ind") {
            double baseHeadIndent = 0;
            // A first line or hanging indent is measured from the left indent. If the paragraph
            // gives no left indent, the one of its style is used, provided that the style set it
            // itself; otherwise the measure starts at 0.
            if (paragraphStyleRecord
                && paragraphStyleRecord->activeParagraphProperties.contains(QStringLiteral("headInd")))
                baseHeadIndent = paragraphStyleOf(paragraphStyleRecord->attributes).headIndent();
            QString left = attributeValue(child, QStringLiteral("w:left"));
            if (left.isNull())
                left = attributeValue(child, QStringLiteral("w:start"));
            if (!left.isNull()) {
                included.insert(QStringLiteral("headInd"));
                baseHeadIndent = number(left) / 20;
                if (hasLists)
                    listHeadIndent = baseHeadIndent;
                style.setHeadIndent(baseHeadIndent);
                // Without further settings the first line starts where the others do. The first
                // line and hanging indents below shift it from here.
                style.setFirstLineHeadIndent(baseHeadIndent);
            }
            const QString firstLine = attributeValue(child, QStringLiteral("w:firstLine"));
            const QString hanging = attributeValue(child, QStringLiteral("w:hanging"));
            if (!firstLine.isNull()) {
                included.insert(QStringLiteral("firstInd"));
                // With a left indent of 720 and a first line of 360 the lines stand at 36 and the
                // first one at 18 + 36 = 54 points.
                style.setFirstLineHeadIndent(number(firstLine) / 20 + baseHeadIndent);
                if (hasLists)
                    listFirstLineIndent = style.firstLineHeadIndent();
            } else if (!hanging.isNull()) {
                included.insert(QStringLiteral("firstInd"));
                const double hang = number(hanging) / 20;
                // A hanging indent pulls the first line to the left, but not beyond the margin: 36
                // - 18 gives 18, while 18 - 36 gives 0.
                style.setFirstLineHeadIndent(std::max(baseHeadIndent - hang, 0.0));
                if (hasLists)
                    listFirstLineIndent
                        = std::max((listHeadIndent > -1 ? listHeadIndent : style.headIndent()) - hang, 0.0);
            }
            QString right = attributeValue(child, QStringLiteral("w:right"));
            if (right.isNull())
                right = attributeValue(child, QStringLiteral("w:end"));
            if (!right.isNull()) {
                included.insert(QStringLiteral("tailInd"));
                const double rightIndent = number(right) / 20;
                // A tail indent of 0 is the right edge and a negative one is measured back from
                // it. Where negative values are not allowed the position is counted from the left:
                // with a content width of 450 and a right indent of 36 it is 414. If 50 points or
                // less would remain for the text, the setting is ignored and the style keeps its
                // value.
                if (rightIndent <= 0) {
                    style.setTailIndent(0);
                } else if (allowsNegativeTailIndents) {
                    style.setTailIndent(-rightIndent);
                } else if (contentWidth - rightIndent > 50) {
                    style.setTailIndent(contentWidth - rightIndent);
                }
            }
        } else if (name == u"w:keepNext") {
            included.insert(QStringLiteral("kwn"));
            attributes.insert(JXKeepWithNextAttributeName,
                qint64(firstChildElement(properties, QStringLiteral("w:keepLines")).isNull() ? 2 : 1));
        } else if (name == u"w:outlineLvl") {
            included.insert(QStringLiteral("lvl"));
            const int level = attributeValue(child, QStringLiteral("w:val")).trimmed().toInt();
            // Levels 0 to 8 are outline levels. Another value, such as 9 for body text, takes away
            // a level that the paragraph got from its style.
            if (level >= 0 && level <= 8)
                attributes.insert(JXDocxParagraphOutlineLevelAttributeName, qint64(level));
            else
                attributes.remove(JXDocxParagraphOutlineLevelAttributeName);
        } else if (name == u"w:spacing") {
            const QString before = attributeValue(child, QStringLiteral("w:before"));
            if (!before.isNull()) {
                included.insert(QStringLiteral("pSpaceBefore"));
                style.setParagraphSpacingBefore(number(before) / 20);
            }
            const QString after = attributeValue(child, QStringLiteral("w:after"));
            if (!after.isNull()) {
                included.insert(QStringLiteral("pSpaceAfter"));
                style.setParagraphSpacing(number(after) / 20);
            }
            const QString line = attributeValue(child, QStringLiteral("w:line"));
            if (!line.isNull()) {
                included.insert(QStringLiteral("lineSpacing"));
                const QString rule = attributeValue(child, QStringLiteral("w:lineRule")).toLower();
                // The rule decides the unit of w:line. For "atLeast" and "exact" it is twentieths
                // of a point, so 240 means 12 points, and an exact height is set as both minimum
                // and maximum. Otherwise it is 240ths of a line, so 360 means one and a half
                // lines.
                if (rule == u"atleast") {
                    style.setMinimumLineHeight(number(line) / 20);
                } else if (rule == u"exact" || rule == u"exactly") {
                    style.setMinimumLineHeight(number(line) / 20);
                    style.setMaximumLineHeight(number(line) / 20);
                } else {
                    style.setLineHeightMultiple(number(line) / 240);
                }
            }
        } else if (name == u"w:tabs") {
            included.insert(QStringLiteral("tabs"));
            QList<platform::TextTab> tabs = style.tabStops();
            // Clearing looks at the stops there were before this element. A stop that the same
            // element adds at a cleared position, for instance with another alignment, is found in
            // tabs but not among the positions searched.
            const QList<platform::TextTab> before = tabs;
            for (const XMLElement& tab : childElements(child)) {
                if (tab.name() != u"w:tab")
                    continue;
                const QString position = attributeValue(tab, QStringLiteral("w:pos"));
                if (position.isNull())
                    continue;
                const double location = number(position) / 20;
                const QString kind = attributeValue(tab, QStringLiteral("w:val")).toLower();
                if (kind == u"clear") {
                    // Positions are compared as text with three decimals, because they come from
                    // divisions and may differ in their last digits: 35.9999 and 36 both give
                    // "36.000".
                    const QString key = QString::asprintf("%.3f", location);
                    for (const platform::TextTab& existing : before) {
                        if (QString::asprintf("%.3f", existing.location()) == key)
                            tabs.removeOne(existing);
                    }
                    continue;
                }
                TextAlignment alignment = TextAlignment::Natural;
                QVariantMap options;
                // A decimal stop has no alignment of its own here. It stays natural and carries
                // the characters that end the column, which depend on the default locale, for
                // instance a point or a comma.
                if (kind == u"decimal")
                    options.insert(platform::TabColumnTerminatorsAttributeName,
                        platform::TextTab::columnTerminatorsForLocale(QLocale()));
                else if (kind == u"center")
                    alignment = TextAlignment::Center;
                else if (kind == u"right")
                    alignment = TextAlignment::Right;
                else if (kind == u"left")
                    alignment = TextAlignment::Left;
                tabs.append(platform::TextTab(alignment, location, options));
            }
            // The new stops were appended at the end. The list methods read the first stops as the
            // positions of marker and text, so the order by location must be restored.
            std::stable_sort(tabs.begin(), tabs.end(),
                [](const platform::TextTab& a, const platform::TextTab& b) { return a.location() < b.location(); });
            style.setTabStops(tabs);
        }
    }
    // In a list the indents become tab stops. This waits until the loop is over, because marker
    // and text are moved together and because the call sets the first line indent back to 0.
    if (hasLists && (listFirstLineIndent > -1 || listHeadIndent > -1))
        updateParagraphListStyle_withFirstLineHeadIndent_headIndent(style, listFirstLineIndent, listHeadIndent);
    if (hasLists && included.contains(QStringLiteral("tabs")))
        adjustParagraphStyleForLists_level(style, 0);
    // The outline level, the paragraph's own or its style's, is its heading level in the text (levels 1 to 6
    // there): a heading keeps its level where the program has no style of its name to give it one.
    const QVariant outlineLevel = attributes.value(JXDocxParagraphOutlineLevelAttributeName);
    const qint64 level = outlineLevel.isValid() ? outlineLevel.toLongLong() : -1;
    // Outline level 0 becomes heading level 1 and level 5 becomes 6. Levels 6 to 8 and paragraphs
    // without an outline level get 0, which is no heading.
    style.setHeaderLevel(level >= 0 && level <= 5 ? level + 1 : 0);
    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));

    const XMLElement markProperties = firstChildElement(properties, QStringLiteral("w:rPr"));
    // The run properties of the paragraph mark build on the finished paragraph attributes, so this
    // has to come after the paragraph style is stored. The result replaces what the style gave for
    // the mark.
    if (newlineAttributes && !markProperties.isNull())
        *newlineAttributes = textRunAttributesForRunPropertiesElement(markProperties, attributes);
    if (includedProperties)
        *includedProperties = included;
    return attributes;
}

// Builds the attributes of a run on those of its paragraph: first the character style, then the
// direct settings, with the font put together at the end. The flags for font name and size are
// written on each call. affectsCharacterAttributes is just ever set to true and isRTL is written
// when w:rtl occurs, so the caller must give both a starting value.
Attributes JXDocxParser::textRunAttributesForRunPropertiesElement(const XMLElement& properties,
    const std::optional<Attributes>& paragraphAttributes, bool* affectsFontName, bool* affectsFontSize,
    bool* affectsCharacterAttributes, bool* isRTL)
{
    using namespace docxparserproperties;
    // Without paragraph attributes the run starts empty; the defaults then serve just as a source
    // for the font.
    Attributes result = paragraphAttributes.value_or(Attributes());
    const QString styleID
        = attributeValue(firstChildElement(properties, QStringLiteral("w:rStyle")), QStringLiteral("w:val"));
    if (!styleID.isEmpty()) {
        const auto found = characterStyles.constFind(styleID);
        if (found != characterStyles.cend()) {
            if (!hasAllowedCharacterStyles) {
                result.insert(JXDocxCharacterStyleAttributeName, styleID);
            } else {
                const QString identifier = allowedStyleIdentifier(*found, true);
                if (!identifier.isEmpty())
                    result.insert(JXDocxCharacterStyleAttributeName, identifier);
            }
            // Applied before the direct settings are read, so that these can override the
            // character style.
            applyStyle_toAttributes_isCharacterStyle(*found, result, true);
        }
    }

    const std::optional<QFont> currentFont = fontOf(result);
    double size = currentFont ? currentFont->pointSizeF() : 10;
    // Font settings are collected in the loop and applied after it, so the order of the elements
    // does not matter. Bold and italic need two flags each: with neither set, the run keeps what
    // it inherited.
    bool fontSeen = false, sizeSeen = false, wantBold = false, wantNotBold = false, wantItalic = false,
         wantNotItalic = false, strikeSet = false;
    std::optional<QFont> foundFont;
    const auto on = [](const XMLElement& element) {
        return stringValueOfValAttributeIsYes(attributeValue(element, QStringLiteral("w:val")));
    };
    for (const XMLElement& child : childElements(properties)) {
        const QString name = child.name();
        // Font name and size have flags of their own and are left out here. A style that sets just
        // these two is thus not taken to set bold, colour or the like.
        if (affectsCharacterAttributes && !*affectsCharacterAttributes && name != u"w:rFonts" && name != u"w:sz")
            *affectsCharacterAttributes = true;
        const QString value = attributeValue(child, QStringLiteral("w:val"));
        if (name == u"w:rFonts") {
            // The first of the three names for which a font is found decides. The size passed may
            // still be changed by a later w:sz; this does no harm, as just the family of the font
            // found is used below.
            for (const char* attribute : {"w:ascii", "w:cs", "w:hAnsi"}) {
                const QString family = attributeValue(child, QString::fromLatin1(attribute));
                if (family.isEmpty())
                    continue;
                if ((foundFont = FontManager::fontWithName(family, size)))
                    break;
            }
            fontSeen = true;
        } else if (name == u"w:sz") {
            // The size is given in half points, so 24 means 12 points. Zero or a negative number
            // would not make a usable font and becomes 12.
            if (!value.isNull())
                size = JXDocxParser::measure(value, 2) * 0.5;
            if (size <= 0)
                size = 12;
            sizeSeen = true;
        } else if (name == u"w:b") {
            (on(child) ? wantBold : wantNotBold) = true;
        } else if (name == u"w:i") {
            (on(child) ? wantItalic : wantNotItalic) = true;
        } else if (name == u"w:u") {
            // Kinds of line not named here, such as dotted or wavy ones, become a single line. An
            // element without a value leaves an inherited underline as it is and can still give it
            // a colour.
            const QString kind = value.toLower();
            if (kind == u"none") {
                result.remove(platform::UnderlineStyleAttributeName);
                result.remove(platform::UnderlineColorAttributeName);
            } else if (kind == u"double") {
                result.insert(platform::UnderlineStyleAttributeName, qint64(platform::UnderlineStyle::Double));
            } else if (kind == u"words") {
                result.insert(platform::UnderlineStyleAttributeName,
                    qint64(platform::UnderlineStyle::Single | platform::UnderlineStyle::ByWord));
            } else if (!value.isNull()) {
                result.insert(platform::UnderlineStyleAttributeName, qint64(platform::UnderlineStyle::Single));
            }
            const QColor color
                = JXColorHexAdditions::colorFromHexRGBString(attributeValue(child, QStringLiteral("w:color")));
            if (color.isValid())
                result.insert(platform::UnderlineColorAttributeName, color);
        } else if (name == u"w:strike" || name == u"w:dstrike") {
            if (on(child)) {
                result.insert(platform::StrikethroughStyleAttributeName,
                    qint64(name == u"w:strike" ? platform::UnderlineStyle::Single : platform::UnderlineStyle::Double));
            } else if (!strikeSet) {
                // Single and double strikethrough share one attribute. Removing it just for the
                // first of the two elements keeps a line that the first one set: w:strike on
                // followed by w:dstrike off stays struck through.
                result.remove(platform::StrikethroughStyleAttributeName);
            }
            strikeSet = true;
        } else if (name == u"w:color") {
            if (value.isNull())
                continue;
            // "auto" gives an invalid colour on purpose. It removes the inherited colour below,
            // just as an unreadable value does.
            const QColor color = value.compare(u"auto", Qt::CaseInsensitive) == 0
                ? QColor()
                : JXColorHexAdditions::colorFromHexRGBString(value);
            if (color.isValid())
                result.insert(platform::ForegroundColorAttributeName, color);
            else
                result.remove(platform::ForegroundColorAttributeName);
        } else if (name == u"w:highlight") {
            // "none" and a missing value take an inherited highlight away, while an unknown colour
            // name leaves it in place.
            if (value.isNull() || value.compare(u"none", Qt::CaseInsensitive) == 0)
                result.remove(platform::BackgroundColorAttributeName);
            else if (const std::optional<QColor> color = JXColorDocxAdditions::colorForDocxHighlightName(value))
                result.insert(platform::BackgroundColorAttributeName, *color);
        } else if (name == u"w:shd") {
            const QString fill = attributeValue(child, QStringLiteral("w:fill"));
            if (fill.isNull())
                continue;
            const QColor color = fill.compare(u"auto", Qt::CaseInsensitive) == 0
                ? QColor()
                : JXColorHexAdditions::colorFromHexRGBString(fill);
            if (color.isValid())
                result.insert(platform::BackgroundColorAttributeName, color);
            else
                result.remove(platform::BackgroundColorAttributeName);
        } else if (name == u"w:vertAlign") {
            if (value.isNull())
                continue;
            // Just the position is noted here. The size of such letters depends on the text beside
            // them, so resizeSuperscriptForText handles it later. Other values, such as
            // "baseline", undo an inherited position.
            if (value.toLower() == u"superscript")
                result.insert(platform::SuperscriptAttributeName, qint64(1));
            else if (value.toLower() == u"subscript")
                result.insert(platform::SuperscriptAttributeName, qint64(-1));
            else
                result.remove(platform::SuperscriptAttributeName);
        } else if (name == u"w:outline") {
            if (on(child))
                result.insert(platform::StrokeWidthAttributeName, 3.0);
            else
                result.remove(platform::StrokeWidthAttributeName);
        } else if (name == u"w:shadow" || name == u"w14:shadow") {
            if (on(child))
                result.insert(platform::ShadowAttributeName, QVariant::fromValue(runShadow()));
            else
                result.remove(platform::ShadowAttributeName);
        } else if (name == u"w:spacing") {
            // The spacing is in twentieths of a point: 20 widens by one point and -20 narrows by
            // one. Zero removes an inherited value.
            const double kerning = value.isNull() ? 0 : number(value) / 20;
            if (kerning == 0)
                result.remove(platform::KernAttributeName);
            else
                result.insert(platform::KernAttributeName, kerning);
        } else if (name == u"w:caps") {
            // This method sees no text, so it can just mark the run. Changing letters is a step on
            // the text itself, as in smallCapsText_range.
            if (on(child))
                result.insert(QStringLiteral("Uppercase"), true);
            else
                result.remove(QStringLiteral("Uppercase"));
        } else if (name == u"w:smallCaps") {
            if (on(child))
                result.insert(QStringLiteral("Smallcaps"), true);
            else
                result.remove(QStringLiteral("Smallcaps"));
        } else if (name == u"w:rtl") {
            if (isRTL)
                *isRTL = on(child);
        }
    }

    // The font comes from the run so far, then from the default character attributes, then from
    // the default paragraph attributes, and at last from the built-in default. After these steps
    // there is a font, which the conversions below rely on.
    std::optional<QFont> font = fontOf(result);
    if (!font)
        font = fontOf(defaultCharacterAttributes);
    if (!font)
        font = fontOf(defaultParagraphAttributes);
    if (!font)
        font = defaultTextFontWithSize(size);
    // The family is changed on the run's own font instead of taking over the font found, so what
    // the document says about the family does not bring in that font's other features.
    if (fontSeen && foundFont)
        font = FontManager::convertFontToFamily(*font, FontManager::familyName(*foundFont));
    if (sizeSeen)
        font = FontManager::convertFontToSize(*font, size);
    // Traits are added first and removed afterwards. A run with bold on and italic off passes
    // through both steps, each with a mask for the trait it concerns.
    if (wantBold || wantItalic)
        font = FontManager::convertFontToHaveTrait(
            *font, (wantBold ? platform::BoldFontMask : 0u) | (wantItalic ? platform::ItalicFontMask : 0u));
    if (wantNotBold || wantNotItalic)
        font = FontManager::convertFontToNotHaveTrait(
            *font, (wantNotBold ? platform::BoldFontMask : 0u) | (wantNotItalic ? platform::ItalicFontMask : 0u));
    result.insert(platform::FontAttributeName, *font);
    if (affectsFontName)
        *affectsFontName = fontSeen;
    if (affectsFontSize)
        *affectsFontSize = sizeSeen;
    return result;
}

// Lays a style over the attributes given, taking just what the style is known to set itself. This
// matters because its attributes also hold values it inherited, and these must not overwrite what
// the text already has. A character style leaves paragraph settings alone.
void JXDocxParser::applyStyle_toAttributes_isCharacterStyle(
    const JXDocxStyleRecord& style, Attributes& attributes, bool isCharacterStyle) const
{
    using namespace docxparserproperties;
    const Attributes& styleAttributes = style.attributes;
    if (styleAttributes.isEmpty())
        return;
    // A paragraph style touches bold, italic, colour and similar settings just if it gave some of
    // its own; a character style always does.
    const bool affectsCharacters = isCharacterStyle || style.affectsCharacterAttributes;
    const QSet<QString>& active = style.activeParagraphProperties;
    for (const auto& [key, value] : styleAttributes) {
        if (key == platform::FontAttributeName) {
            const QFont styleFont = value.value<QFont>();
            // The text's font stays the basis, and the style changes parts of it. A style that
            // gives just a size of 14 turns Courier 10 into Courier 14, whatever family its own
            // font has. Without a font in the attributes the default at 12 points is the basis.
            QFont font = fontOf(attributes).value_or(defaultTextFontWithSize(12));
            if (style.affectsFont)
                font = FontManager::convertFontToFamily(font, FontManager::familyName(styleFont));
            if (style.affectsFontSize)
                font = FontManager::convertFontToSize(font, styleFont.pointSizeF());
            if (affectsCharacters) {
                const platform::FontTraitMask traits = FontManager::traits(styleFont);
                const platform::FontTraitMask present = traits & (platform::BoldFontMask | platform::ItalicFontMask);
                // Missing traits count as well as present ones. For a bold upright style present
                // is bold and absent is italic, so italic text becomes upright under it.
                const platform::FontTraitMask absent = ~traits & (platform::BoldFontMask | platform::ItalicFontMask);
                if (present)
                    font = FontManager::convertFontToHaveTrait(font, present);
                if (absent)
                    font = FontManager::convertFontToNotHaveTrait(font, absent);
            }
            attributes.insert(platform::FontAttributeName, font);
        } else if (key == platform::ParagraphStyleAttributeName) {
            if (isCharacterStyle)
                continue;
            // Without a record of single settings the paragraph style is taken over whole.
            if (active.isEmpty()) {
                attributes.insert(key, value);
                continue;
            }
            // Starts from the style's values and puts the former ones back for the settings
            // checked below that the style does not give itself. A style that gives just "jc" thus
            // changes the alignment and keeps the indents and spacing of the text.
            const ParagraphStyle base = paragraphStyleOf(attributes);
            ParagraphStyle result = value.value<ParagraphStyle>();
            if (!active.contains(QStringLiteral("rtl")))
                result.setBaseWritingDirection(base.baseWritingDirection());
            if (!active.contains(QStringLiteral("jc")))
                result.setAlignment(base.alignment());
            if (!active.contains(QStringLiteral("firstInd")))
                result.setFirstLineHeadIndent(base.firstLineHeadIndent());
            if (!active.contains(QStringLiteral("headInd")))
                result.setHeadIndent(base.headIndent());
            if (!active.contains(QStringLiteral("tailInd")))
                result.setTailIndent(base.tailIndent());
            if (!active.contains(QStringLiteral("pSpaceBefore")))
                result.setParagraphSpacingBefore(base.paragraphSpacingBefore());
            if (!active.contains(QStringLiteral("pSpaceAfter")))
                result.setParagraphSpacing(base.paragraphSpacing());
            // One w:line can end up in the minimum height, in minimum and maximum, or in the
            // multiple, depending on its rule. The three fields therefore go together; putting
            // back just one would mix two kinds of line spacing.
            if (!active.contains(QStringLiteral("lineSpacing"))) {
                result.setMinimumLineHeight(base.minimumLineHeight());
                result.setMaximumLineHeight(base.maximumLineHeight());
                result.setLineHeightMultiple(base.lineHeightMultiple());
            }
            attributes.insert(key, QVariant::fromValue(result));
        } else if (key == JXKeepWithNextAttributeName || key == JXDocxParagraphOutlineLevelAttributeName) {
            if (isCharacterStyle)
                continue;
            // These two settings are attributes of their own and not fields of the paragraph
            // style, so they are checked here under the names noted while reading.
            const QString property = key == JXKeepWithNextAttributeName ? QStringLiteral("kwn") : QStringLiteral("lvl");
            if (active.isEmpty() || active.contains(property))
                attributes.insert(key, value);
        } else if (affectsCharacters) {
            attributes.insert(key, value);
        }
    }
}

// Makes raised and lowered text smaller where its font is as large as that of the text beside it.
// Runs that are already smaller keep their size, so a document that sets its own small size is
// respected.
void JXDocxParser::resizeSuperscriptForText(MutableAttributedString& text)
{
    using namespace docxparserproperties;
    const qsizetype length = text.length();
    // The runs are collected first and changed afterwards, because changing fonts during the
    // enumeration would alter the text that is being walked through.
    QList<Range> runs;
    text.enumerateAttribute(
        platform::SuperscriptAttributeName, Range(0, length), {}, [&runs](const QVariant& value, Range range, bool&) {
            if (value.isValid() && value.toLongLong() != 0)
                runs.append(range);
        });
    if (runs.isEmpty())
        return;
    const auto fontAt = [&text](qsizetype index) -> std::optional<QFont> {
        const QVariant value = text.attribute(platform::FontAttributeName, index);
        return value.isValid() ? std::optional<QFont>(value.value<QFont>()) : std::nullopt;
    };
    // Groups the changes into one edit. The loop skips runs with continue and not with return, so
    // the closing call is reached in each case.
    text.beginEditing();
    for (const Range& run : std::as_const(runs)) {
        // The font of the first character stands for the whole run; the new font is laid over its
        // full length.
        const std::optional<QFont> runFont = fontAt(run.location);
        std::optional<QFont> neighbour;
        // The character before the run is the measure, or the one after it if the run opens the
        // text. A text that is raised from end to end has neither and keeps its size.
        if (run.location > 0)
            neighbour = fontAt(run.location - 1);
        if (!neighbour && run.location + run.length < length)
            neighbour = fontAt(run.location + run.length);
        if (!runFont || !neighbour)
            continue;
        // Sizes are compared in whole points, so 11.6 beside 12 counts as equal. The new size is
        // two thirds, rounded: 12 becomes 8. A second pass finds 8 beside 12 and changes nothing.
        if (roundedPoints(runFont->pointSizeF()) >= roundedPoints(neighbour->pointSizeF()))
            text.addAttribute(platform::FontAttributeName,
                FontManager::convertFontToSize(*runFont, roundedPoints(2 * (runFont->pointSizeF() / 3))), run);
    }
    text.endEditing();
}

// Replaces the small letters of a range by capitals in a smaller font. The text may grow, and the
// range is passed by value, so the caller's own range can be too short afterwards.
void JXDocxParser::smallCapsText_range(MutableAttributedString& text, Range range)
{
    using namespace docxparserproperties;
    if (range.length <= 0)
        return;
    // Attributes are read once, at the start of the range, and given to each letter replaced. The
    // range should therefore lie within one run, or letters further on would lose attributes of
    // their own.
    const Attributes attributes = text.attributesAtIndex(range.location);
    const std::optional<QFont> font = fontOf(attributes);
    if (!font)
        return;
    Attributes small = attributes;
    // Three quarters of the size, rounded to whole points: 12 becomes 9, and 10 becomes 8 because
    // 7.5 is rounded up.
    small.insert(
        platform::FontAttributeName, FontManager::convertFontToSize(*font, roundedPoints(font->pointSizeF() * 0.75)));
    qsizetype index = range.location;
    qsizetype end = range.location + range.length;
    while (index < end) {
        const QChar character = text.string().at(index);
        // Capitals, digits, spaces and signs keep their full size, which is what sets them apart
        // from the small capitals.
        if (!character.isLower()) {
            ++index;
            continue;
        }
        // The capital form can be longer than the letter: "ß" becomes "SS". It is therefore held
        // as a string and not as a single character.
        const QString capital = QString(character).toUpper();
        text.replaceCharacters(Range(index, 1), platform::AttributedString(capital, small));
        // Steps over all that was put in and moves the end by the growth. For "aß" at 0 the first
        // letter leaves the end at 2; the second puts in two letters, so index and end both become
        // 3 and the loop stops.
        index += capital.size();
        end += capital.size() - 1;
    }
}
