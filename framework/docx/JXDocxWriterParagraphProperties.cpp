// The paragraph properties (w:pPr) of paragraphs, paragraph styles and the document defaults: each
// paragraph states only what differs from its style, or from the document defaults when it has none.
#include "JXDocxWriter.h"

#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/docx/JXDocxUtilities.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextList.h"
#include "platform/text/TextTab.h"

#include <QSet>

namespace jxdocxwriterparagraphs {

using platform::ParagraphStyle;
using platform::TextAlignment;

// Falls back to the default style when the attribute is missing or of another type, so the
// comparisons below always have a complete style to read.
ParagraphStyle paragraphStyleIn(const platform::Attributes& attributes)
{
    const QVariant value = attributes.value(platform::ParagraphStyleAttributeName);
    return value.metaType() == QMetaType::fromType<ParagraphStyle>() ? value.value<ParagraphStyle>()
                                                                     : ParagraphStyle::defaultParagraphStyle();
}

// In a right-to-left paragraph the names are swapped, so Right is written as left: Word takes left
// in w:jc as the side where the line begins.
QString alignmentValue(TextAlignment alignment, bool rightToLeft)
{
    switch (alignment) {
    case TextAlignment::Justified:
        return QStringLiteral("both");
    case TextAlignment::Center:
        return QStringLiteral("center");
    case TextAlignment::Right:
        return rightToLeft ? QStringLiteral("left") : QStringLiteral("right");
    default:
        return rightToLeft ? QStringLiteral("right") : QStringLiteral("left");
    }
}

// Tab stops are matched by this text and not by the double, so two locations that agree to a
// thousandth of a point count as the same stop.
QString tabKey(double location)
{
    // The same text as "%.3f", without the formatter's cost (a long book asks for it for every tab).
    return QString::number(location, 'f', 3);
}

qint64 twips(double points)
{
    return qint64(points * 20); // truncated toward zero
}

// The fallback stands in only for a key that is absent. A recorded 0 comes back as 0, so callers
// that can't use it have to test for it themselves.
double number(const QVariantMap& info, const QString& key, double fallback = 0)
{
    const QVariant value = info.value(key);
    return value.isValid() ? value.toDouble() : fallback;
}

// Reads back the list that the properties method records under tabStops. An invalid value gives an
// empty list.
QList<platform::TextTab> tabsIn(const QVariant& value)
{
    QList<platform::TextTab> tabs;
    for (const QVariant& tab : value.toList())
        tabs.append(tab.value<platform::TextTab>());
    return tabs;
}

} // namespace jxdocxwriterparagraphs

// Each property the comparisons read is set here by hand, tab stops included, so the result does
// not hang on what a fresh ParagraphStyle starts with.
platform::ParagraphStyle JXDocxWriter::zeroParagraphStyle()
{
    platform::ParagraphStyle style;
    style.setAlignment(platform::TextAlignment::Natural);
    style.setFirstLineHeadIndent(0);
    style.setHeadIndent(0);
    style.setTailIndent(0);
    style.setParagraphSpacingBefore(0);
    style.setParagraphSpacing(0);
    style.setLineHeightMultiple(0);
    style.setLineSpacing(0);
    style.setMinimumLineHeight(0);
    style.setMaximumLineHeight(0);
    style.setTabStops({});
    return style;
}

// The reference for paragraphs without a recorded style. Missing defaults and defaults without a
// paragraph style both lead to the zero style.
platform::ParagraphStyle JXDocxWriter::documentDefaultParagraphStyle() const
{
    if (defaultParagraphAttributes) {
        const QVariant value = defaultParagraphAttributes->value(platform::ParagraphStyleAttributeName);
        if (value.metaType() == QMetaType::fromType<platform::ParagraphStyle>())
            return value.value<platform::ParagraphStyle>();
    }
    return zeroParagraphStyle();
}

// Compares each property of P with one reference: S, the values recorded for the paragraph's named
// style; L, the list level, for the left and first line indents; or D. S is found only if the
// style was recorded earlier under the same keys that record uses here. The formatting info
// receives the values P has, not just the differences, because later paragraphs are compared with
// them.
JXDocxElement
JXDocxWriter::paragraphPropertiesElementForParagraphAttributes_isStyle_defaultParagraphStyle_formattingInfo_listID(
    const platform::Attributes& attributes, bool isStyle, const platform::ParagraphStyle& D,
    QVariantMap* formattingInfo, std::optional<qint64> listID)
{
    using namespace jxdocxwriterparagraphs;
    if (formattingInfo)
        formattingInfo->clear();
    const ParagraphStyle P = paragraphStyleIn(attributes);
    const qint64 K = attributes.value(JXKeepWithNextAttributeName).toLongLong();
    const QVariant fontValue = attributes.value(platform::FontAttributeName);
    const std::optional<QFont> font
        = fontValue.metaType() == QMetaType::fromType<QFont>() ? std::optional(fontValue.value<QFont>()) : std::nullopt;
    QVariantMap info;
    // What the paragraph states is gathered only for a caller that asks (the styles).
    const auto record = [&info, formattingInfo](const QString& key, const QVariant& value) {
        if (formattingInfo)
            info.insert(key, value);
    };

    // The children in the schema's order, each worked out where its rule stands.
    JXDocxElement properties("w:pPr");
    // A section's properties stand in the properties of its last paragraph.
    std::optional<JXDocxElement> sectionProperties;
    if (!isStyle && hasMultipleSections)
        if (const QVariant section = attributes.value(JXDocxParaSectionAttributeName); section.isValid())
            sectionProperties = sectionElementForSectionInfo(section.toMap());
    std::optional<QVariantMap> S;
    QString styleName;
    if (!isStyle) {
        const QString N = attributes.value(JXDocxParagraphStyleAttributeName).toString();
        // A name without an ID gets no w:pStyle, and the paragraph is compared with D as if it had
        // no style. A name with an ID but no recorded values gets the w:pStyle and is still
        // compared with D.
        if (!N.isEmpty() && paragraphStyleIDsMap.contains(N)) {
            styleName = N;
            JXDocxElement style("w:pStyle");
            style.attribute("w:val", paragraphStyleIDsMap.value(N));
            properties.append(style);
            if (paragraphStyleFormattingInfoMap.contains(N))
                S = paragraphStyleFormattingInfoMap.value(N);
        }
    }

    // Keep with next.
    if (K > 0 && (!S || K != S->value(QStringLiteral("kwn")).toLongLong())) {
        properties.append(JXDocxElement("w:keepNext"));
        // A value of 2 keeps the paragraph with the next one only; other positive values also keep
        // its own lines on one page.
        if (K != 2)
            properties.append(JXDocxElement("w:keepLines"));
    }
    record(QStringLiteral("kwn"), K);
    // A style comes here with S empty and so carries the setting itself; a paragraph whose style
    // is on record inherits it.
    if (!S) {
        JXDocxElement widows("w:widowControl");
        widows.attribute("w:val", avoidsWidowsAndOrphans ? QStringLiteral("1") : QStringLiteral("0"));
        properties.append(widows);
    }

    // A list paragraph compares its indents with the list's first paragraph at its level.
    const bool isList = listID && *listID > 0;
    std::optional<ParagraphStyle> L;
    if (isList) {
        // Levels count from 0, so a paragraph inside two text lists is at level 1. qMax covers a
        // paragraph that has a list ID but no text lists, which goes to level 0.
        const qint64 level = qMax<qint64>(0, P.textLists().size() - 1);
        JXDocxElement numbering("w:numPr");
        JXDocxElement levelElement("w:ilvl");
        levelElement.attribute("w:val", level);
        JXDocxElement numberElement("w:numId");
        numberElement.attribute("w:val", *listID);
        numbering.append(levelElement);
        numbering.append(numberElement);
        properties.append(numbering);
        const auto list = listsInfo.constFind(*listID);
        // When the level is not on record, the paragraph is compared with itself. Its left and
        // first line indents then count as equal and are left to the numbering definition.
        L = list != listsInfo.cend() && list->contains(level) ? list->value(level) : P;
    }

    // Tab stops.
    const QList<platform::TextTab> referenceTabs
        = S && S->contains(QStringLiteral("tabStops")) ? tabsIn(S->value(QStringLiteral("tabStops"))) : D.tabStops();
    {
        // The stops are recorded in full, an empty list too. A style recorded with no stops
        // therefore still replaces D as the reference, since the test above asks only whether the
        // key is there.
        QVariantList recorded;
        for (const platform::TextTab& tab : P.tabStops())
            recorded.append(QVariant::fromValue(tab));
        record(QStringLiteral("tabStops"), recorded);
        QMap<QString, platform::TextTab> reference;
        for (const platform::TextTab& tab : referenceTabs)
            reference.insert(tabKey(tab.location()), tab);
        QSet<QString> own;
        QList<JXDocxElement> entries;
        for (const platform::TextTab& tab : P.tabStops()) {
            const QString key = tabKey(tab.location());
            // Noted before the comparison, so a stop equal to the inherited one is skipped here
            // and is not cleared further down either.
            own.insert(key);
            const auto it = reference.constFind(key);
            if (it != reference.constEnd() && it->alignment() == tab.alignment()
                && it->hasColumnTerminators() == tab.hasColumnTerminators())
                continue;
            JXDocxElement entry("w:tab");
            // Column terminators are tested before the alignment, as a decimal tab may carry any
            // alignment.
            if (tab.hasColumnTerminators())
                entry.attribute("w:val", QStringLiteral("decimal"));
            else if (tab.alignment() == platform::TextAlignment::Right)
                entry.attribute("w:val", QStringLiteral("right"));
            else if (tab.alignment() == platform::TextAlignment::Center)
                entry.attribute("w:val", QStringLiteral("center"));
            else if (tab.alignment() == platform::TextAlignment::Left)
                entry.attribute("w:val", QStringLiteral("left"));
            else // justified and natural: the value is required, and natural follows the writing direction
                entry.attribute("w:val",
                    P.baseWritingDirection() == platform::WritingDirection::RightToLeft ? QStringLiteral("right")
                                                                                        : QStringLiteral("left"));
            entry.attribute("w:pos", twips(tab.location()));
            entries.append(entry);
        }
        // Word adds a paragraph's stops to the inherited ones, so an inherited stop that the
        // paragraph lacks has to be cleared by name. With 36 and 72 inherited and 36 and 100 in
        // the paragraph, the entries are a stop at 2000 and a clear at 1440; 36 is not mentioned.
        for (const platform::TextTab& tab : referenceTabs) {
            if (own.contains(tabKey(tab.location())))
                continue;
            JXDocxElement entry("w:tab");
            entry.attribute("w:val", QStringLiteral("clear")).attribute("w:pos", twips(tab.location()));
            entries.append(entry);
        }
        if (!entries.isEmpty()) {
            JXDocxElement tabs("w:tabs");
            tabs.append(entries);
            properties.append(tabs);
        }
    }

    // Writing direction.
    const bool R = P.baseWritingDirection() == platform::WritingDirection::RightToLeft;
    // Without a recorded style only right-to-left is stated. With one, a 0 is written as well, to
    // turn off the direction of a right-to-left style.
    if ((!S && R) || (S && R != S->value(QStringLiteral("isRTL")).toBool())) {
        JXDocxElement bidi("w:bidi");
        bidi.attribute("w:val", R ? QStringLiteral("1") : QStringLiteral("0"));
        properties.append(bidi);
    }
    record(QStringLiteral("isRTL"), R);

    // Spacing.
    {
        // A multiple of 0 means none was set and counts as single spacing. The style's recorded
        // value gets the same treatment below, so 0 and 1 do not show up as a difference.
        const double M = P.lineHeightMultiple() > 0 ? P.lineHeightMultiple() : 1.0;
        bool before, after, multiple, lineSpacing, exact;
        // Only a minimum equal to the maximum, and above 0, can be written as an exact height.
        const bool exactHeight = P.minimumLineHeight() == P.maximumLineHeight() && P.minimumLineHeight() > 0;
        if (S) {
            const double base = number(*S, QStringLiteral("lineHeightMultiple"), 1.0);
            before = P.paragraphSpacingBefore() != number(*S, QStringLiteral("paraSpacingBefore"));
            after = P.paragraphSpacing() != number(*S, QStringLiteral("paraSpacingAfter"));
            multiple = M != (base > 0 ? base : 1.0);
            lineSpacing = P.lineSpacing() != number(*S, QStringLiteral("lineSpacing"));
            exact = P.minimumLineHeight() != number(*S, QStringLiteral("minLineHeight"))
                && P.maximumLineHeight() != number(*S, QStringLiteral("maxLineHeight")) && exactHeight;
        } else if (isStyle) {
            // A style states its spacing even where it equals the defaults; only the exact height
            // depends on the values.
            before = after = multiple = lineSpacing = true;
            exact = exactHeight;
        } else {
            before = P.paragraphSpacingBefore() != D.paragraphSpacingBefore();
            after = P.paragraphSpacing() != D.paragraphSpacing();
            multiple = M != D.lineHeightMultiple();
            lineSpacing = P.lineSpacing() != D.lineSpacing();
            exact = P.minimumLineHeight() != D.minimumLineHeight() && P.maximumLineHeight() != D.maximumLineHeight()
                && exactHeight;
        }
        if (before || after || multiple || lineSpacing || exact) {
            JXDocxElement spacing("w:spacing");
            if (before)
                spacing.attribute("w:before", twips(P.paragraphSpacingBefore()));
            if (after)
                spacing.attribute("w:after", twips(P.paragraphSpacing()));
            // One w:line has to serve three properties, so the first that applies wins: exact
            // height, then multiple, then line spacing. The exact height is in twips, the other
            // two in 240ths of a line.
            if (exact) {
                spacing.attribute("w:line", twips(P.minimumLineHeight()))
                    .attribute("w:lineRule", QStringLiteral("exact"));
            } else if (multiple) {
                // 240 stands for a single line under the auto rule, so a multiple of 1.5 is
                // written as 360.
                spacing.attribute("w:line", qint64(M * 240)).attribute("w:lineRule", QStringLiteral("auto"));
            } else if (lineSpacing) {
                double value = 240;
                if (P.lineSpacing() > 0) {
                    // The extra spacing as a share of the font's single line.
                    const double height = JXDocxDefaultLineHeightForFont(font);
                    // A line height of 12 with 3 points of extra spacing gives 15 / 12 * 240 =
                    // 300. The test keeps a height of 0 from being divided by.
                    value = height > 0 ? (height + P.lineSpacing()) / height * 240 : 240;
                }
                // This branch is reached when the multiple equals its reference, yet the new
                // w:line replaces that one too. qMax keeps the multiple in force: 300 from the
                // spacing and a multiple of 1.5 give 360.
                spacing.attribute("w:line", qint64(qMax(value, M * 240)))
                    .attribute("w:lineRule", QStringLiteral("auto"));
            }
            properties.append(spacing);
        }
        // Recorded in points and not in twips, so later comparisons see differences that the
        // truncation would hide.
        record(QStringLiteral("paraSpacingBefore"), P.paragraphSpacingBefore());
        record(QStringLiteral("paraSpacingAfter"), P.paragraphSpacing());
        record(QStringLiteral("lineHeightMultiple"), M);
        record(QStringLiteral("lineSpacing"), P.lineSpacing());
        record(QStringLiteral("minLineHeight"), P.minimumLineHeight());
        record(QStringLiteral("maxLineHeight"), P.maximumLineHeight());
    }

    // Indents.
    {
        double first = P.firstLineHeadIndent();
        const double left = P.headIndent();
        const double tail = P.tailIndent();
        // A list paragraph's marker stood at the first tab stop, so its first line is taken to
        // begin there, as in the numbering definitions. The level's own first line is worked out
        // in the same way below, or equal paragraphs would seem to differ.
        if (isList && !P.tabStops().isEmpty())
            first = P.tabStops().first().location();
        bool firstFlag, leftFlag, rightFlag;
        if (L) {
            const double listFirst
                = L->tabStops().isEmpty() ? L->firstLineHeadIndent() : L->tabStops().first().location();
            leftFlag = left != L->headIndent();
            // w:firstLine and w:hanging are measured from the left indent, so a changed left
            // indent forces the first line to be restated. With the first line at 18 and the left
            // moved from 36 to 54, hanging has to go from 360 to 720.
            firstFlag = first != listFirst || leftFlag;
            // Compared with D even in a list, because the numbering levels state no right indent.
            rightFlag = tail != D.tailIndent();
        } else if (S) {
            firstFlag = !S->contains(QStringLiteral("firstLineIndent"))
                || first != number(*S, QStringLiteral("firstLineIndent"));
            leftFlag = !S->contains(QStringLiteral("leftIndent")) || left != number(*S, QStringLiteral("leftIndent"));
            rightFlag
                = !S->contains(QStringLiteral("rightIndent")) || tail != number(*S, QStringLiteral("rightIndent"));
        } else if (isStyle) {
            firstFlag = leftFlag = rightFlag = true;
        } else {
            leftFlag = left != D.headIndent();
            // The same dependence on the left indent: with defaults of 0 and 0, a first line at 0
            // and a left of 36 still need a w:hanging of 720.
            firstFlag = first != D.firstLineHeadIndent()
                || (leftFlag && (first != left || D.firstLineHeadIndent() != D.headIndent()));
            rightFlag = tail != D.tailIndent();
        }
        if (firstFlag || leftFlag || rightFlag) {
            JXDocxElement indents("w:ind");
            if (leftFlag)
                indents.attribute("w:left", twips(left));
            if (firstFlag) {
                if (first > left)
                    indents.attribute("w:firstLine", twips(first - left));
                else if (left > first)
                    indents.attribute("w:hanging", twips(left - first));
                else
                    indents.attribute("w:firstLine", qint64(0));
            }
            if (rightFlag) {
                // A positive tail is measured from the left margin and a negative one from the
                // right margin, while Word wants the distance from the right margin. On paper 612
                // wide with margins of 72, a tail of 400 gives 68 points, or 1360 twips; a tail of
                // -18 gives 360.
                double right = 0;
                if (tail > 0)
                    right = paperSize.width() - pageMargins.left() - pageMargins.right() - tail;
                else if (tail < 0)
                    right = -tail;
                indents.attribute("w:right", twips(right));
            }
            properties.append(indents);
        }
        record(QStringLiteral("firstLineIndent"), first);
        record(QStringLiteral("leftIndent"), left);
        record(QStringLiteral("rightIndent"), tail);
    }

    // Alignment.
    {
        const QString A = alignmentValue(P.alignment(), R);
        // The style's value was recorded after the swap for direction, so the final words are
        // compared. A left-aligned paragraph that differs from its style only in direction
        // therefore gets a w:jc of its own.
        const bool write = S ? A != S->value(QStringLiteral("alignment")).toString()
                             : P.alignment() != platform::TextAlignment::Natural && P.alignment() != D.alignment();
        if (write) {
            JXDocxElement justification("w:jc");
            justification.attribute("w:val", A);
            properties.append(justification);
        }
        record(QStringLiteral("alignment"), A);
    }

    // Outline level.
    {
        const QVariant level = attributes.value(JXDocxParagraphOutlineLevelAttributeName);
        // 9 stands for body text and 0 to 8 for the outline levels. A missing attribute counts as
        // 9, and larger numbers are cut to 9.
        const qint64 V = level.isValid() ? qMin<qint64>(level.toLongLong(), 9) : 9;
        // A 9 is written only against a recorded style with another level, where it takes the
        // paragraph out of the outline. Without such a style, body text needs no element.
        const bool write = level.isValid()
            && (S ? V
                        != (S->contains(QStringLiteral("outlineLevel"))
                                ? S->value(QStringLiteral("outlineLevel")).toLongLong()
                                : 9)
                  : V >= 0 && V <= 8);
        if (write) {
            JXDocxElement outline("w:outlineLvl");
            outline.attribute("w:val", V);
            properties.append(outline);
        }
        record(QStringLiteral("outlineLevel"), V);
    }

    // The paragraph mark's font; a style's properties have no paragraph mark (its font is in its own w:rPr).
    // A styled paragraph's mark inherits the style's font: only what differs from it is stated.
    if (font && !isStyle) {
        QVariantMap runInfo;
        // A fresh set with just the font, and the style name where there is one, so that the
        // paragraph's other attributes have no part in the mark.
        platform::Attributes markAttributes {{platform::FontAttributeName, QVariant::fromValue(*font)}};
        if (!styleName.isEmpty())
            markAttributes.insert(JXDocxParagraphStyleAttributeName, styleName);
        JXDocxElement mark
            = runPropertiesElementForAttributes_isStyle_ignoreFontName_ignoreFontSize_ignoreNonFontAttribs_ignoreDefaultCharacterAttributes_formattingInfo(
                markAttributes, isStyle, false, false, true, false, formattingInfo ? &runInfo : nullptr);
        if (mark.hasChildren())
            properties.append(mark);
        // The paragraph's own values go first: a run key of the same name does not replace one
        // that is already recorded.
        for (auto it = runInfo.cbegin(); it != runInfo.cend(); ++it)
            if (!info.contains(it.key()))
                info.insert(it.key(), it.value());
    }

    // The schema puts the section's properties after the paragraph mark's.
    if (sectionProperties)
        properties.append(*sectionProperties);

    if (formattingInfo)
        *formattingInfo = info;
    return properties;
}

// A list ID rules the cache out whatever its value, 0 included. A section attribute does so only
// when the document has several sections, since otherwise the properties ignore it.
bool JXDocxWriter::cachesParagraphPropertiesFor(
    const platform::Attributes& attributes, std::optional<qint64> listID) const
{
    return m_cachesRunProperties && !listID
        && !(hasMultipleSections && attributes.contains(JXDocxParaSectionAttributeName));
}

// Returns a reference to markup held by the writer, either in a cache entry or in the member for
// the last result. A later call can overwrite or drop it, so it has to be used or copied before
// the next paragraph is asked for.
const QByteArray& JXDocxWriter::paragraphPropertiesMarkupForBodyParagraphAttributes_listID(
    const platform::Attributes& attributes, std::optional<qint64> listID)
{
    if (cachesParagraphPropertiesFor(attributes, listID))
        for (ParagraphPropertiesEntry& entry : m_recentParagraphProperties)
            if (entry.lastMatched.isSharedWith(attributes) && !entry.xml.isEmpty())
                return entry.xml;
    // Cleared before the call, so no markup of the paragraph before is left. The element that
    // comes back is not needed here; only the text is kept.
    m_lastParagraphPropertiesMarkup.clear();
    paragraphPropertiesElementForBodyParagraphAttributes_listID(attributes, listID, &m_lastParagraphPropertiesMarkup);
    return m_lastParagraphPropertiesMarkup;
}

JXDocxElement JXDocxWriter::paragraphPropertiesElementForBodyParagraphAttributes_listID(
    const platform::Attributes& attributes, std::optional<qint64> listID, QByteArray* xml)
{
    // Lists are numbered while the body is written, and a section's properties give out relationships: those
    // paragraphs are worked out each time.
    const bool cacheable = cachesParagraphPropertiesFor(attributes, listID);
    // The properties depend on these attributes alone: a compiled text's paragraphs of one style differ in
    // others (their items, bookmarks, notes), so the recent sets are compared on these.
    platform::Attributes key;
    if (cacheable) {
        // The cheap test comes first: attributes that share their data with a set matched earlier
        // are equal without comparing a single value.
        for (ParagraphPropertiesEntry& entry : m_recentParagraphProperties)
            if (entry.lastMatched.isSharedWith(attributes)) {
                if (xml) {
                    // An entry made for a caller that wanted no markup has none yet. It is written
                    // at the first request and kept for the later ones.
                    if (entry.xml.isEmpty())
                        entry.properties.appendXML(entry.xml);
                    *xml = entry.xml;
                }
                return entry.properties;
            }
        // These are the attributes that the properties method reads. One that it reads in addition
        // must be added here, or paragraphs that differ in it alone would share an entry. The
        // writer's own state, such as style maps, paper size and margins, is not in the key, so
        // entries hold only while that stays the same.
        for (const QString& name : {platform::ParagraphStyleAttributeName, JXKeepWithNextAttributeName,
                 platform::FontAttributeName, JXDocxParaSectionAttributeName, JXDocxParagraphStyleAttributeName,
                 JXDocxParagraphOutlineLevelAttributeName})
            if (const QVariant value = attributes.value(name); value.isValid())
                key.insert(name, value);
        for (ParagraphPropertiesEntry& entry : m_recentParagraphProperties)
            if (entry.attributes == key) {
                // Remembers the newer set, so the next paragraph sharing its data is found by the
                // first loop without building a key.
                entry.lastMatched = attributes;
                if (xml) {
                    if (entry.xml.isEmpty())
                        entry.properties.appendXML(entry.xml);
                    *xml = entry.xml;
                }
                return entry.properties;
            }
    }
    // No formatting info is asked for, so nothing is recorded for a body paragraph.
    JXDocxElement properties
        = paragraphPropertiesElementForParagraphAttributes_isStyle_defaultParagraphStyle_formattingInfo_listID(
            attributes, false, documentDefaultParagraphStyle(), nullptr, listID);
    QByteArray markup;
    if (xml) {
        properties.appendXML(markup);
        *xml = markup;
    }
    if (cacheable) {
        constexpr qsizetype RecentAttributeSets = 8;
        // New entries go to the front and the one at the back makes room, so the oldest leaves
        // first. A hit does not move its entry forward.
        if (m_recentParagraphProperties.size() == RecentAttributeSets)
            m_recentParagraphProperties.removeLast();
        // The markup is empty here when the caller passed no xml, which the lookups above take as
        // not yet written.
        m_recentParagraphProperties.prepend({key, properties, markup, attributes});
    }
    return properties;
}
