/*
 * Turns the numbering part of a document into list levels and builds the marker text of list
 * items. getListParagraphStyles runs first and fills listInfo, keyed by instance number, with
 * levels that hold a paragraph style, a marker format and a starting number. Marker formats are
 * strings with a name in braces, such as "{decimal}.", which markerText later fills with a number.
 * listMarkerForListItem looks items up in listInfo and advances the counters in m_listCounters, so
 * items have to be passed in document order and once each. The two paragraph style methods keep
 * the tab stops that place marker and text.
 */
#include "framework/docx/JXDocxParser.h"

#include "framework/foundation/JXStringRomanNumerals.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextList.h"
#include "platform/text/TextTab.h"

#include <QRegularExpression>
#include <algorithm>

using platform::ParagraphStyle;
using platform::TextAlignment;
using platform::TextTab;
using platform::XMLDocument;
using platform::XMLElement;

namespace docxparsernumbering {

// Maps the w:val of a w:numFmt to a marker format. The text around a name in braces is literal, so
// "decimalEnclosedParen" gives "(3)" for item 3. cardinalText, ordinalText and ordinal use plain
// digits. A name without an entry has to be handled by the caller, which takes "{disc}".
const QHash<QString, QString>& numberFormats()
{
    static const QHash<QString, QString> formats {
        {QStringLiteral("decimal"), QStringLiteral("{decimal}")},
        {QStringLiteral("decimalZero"), QStringLiteral("{decimal-leading-zero}")},
        {QStringLiteral("decimalEnclosedFullstop"), QStringLiteral("{decimal}.")},
        {QStringLiteral("decimalEnclosedParen"), QStringLiteral("({decimal})")},
        {QStringLiteral("bullet"), QStringLiteral("{disc}")},
        {QStringLiteral("lowerLetter"), QStringLiteral("{lower-alpha}")},
        {QStringLiteral("upperLetter"), QStringLiteral("{upper-alpha}")},
        {QStringLiteral("lowerRoman"), QStringLiteral("{lower-roman}")},
        {QStringLiteral("upperRoman"), QStringLiteral("{upper-roman}")},
        {QStringLiteral("hex"), QStringLiteral("{upper-hexadecimal}")},
        {QStringLiteral("russianLower"), QStringLiteral("{lower-russian}")},
        {QStringLiteral("russianUpper"), QStringLiteral("{upper-russian}")},
        {QStringLiteral("hebrew1"), QStringLiteral("{hebrew}")},
        {QStringLiteral("hebrew2"), QStringLiteral("{hebrew}")},
        {QStringLiteral("iroha"), QStringLiteral("{katakana-iroha}")},
        {QStringLiteral("aiueo"), QStringLiteral("{hiragana-iroha}")},
        {QStringLiteral("ideographTraditional"), QStringLiteral("{cjk-ideographic}")},
        {QStringLiteral("cardinalText"), QStringLiteral("{decimal}")},
        {QStringLiteral("ordinalText"), QStringLiteral("{decimal}")},
        {QStringLiteral("ordinal"), QStringLiteral("{decimal}")},
    };
    return formats;
}

// The marker of a bullet level by its symbol-font character.
QString bulletFormat(QChar character)
{
    // Codes from 0xF000 up lie in the private use area, where symbol fonts keep their glyphs and
    // other fonts have nothing to draw, so they are exchanged for ordinary signs. Results in
    // braces are filled in by markerText; the literal signs pass through it unchanged.
    switch (character.unicode()) {
    case 0xF0A8:
        return QStringLiteral("{diamond}");
    case 0xF02A:
        return QStringLiteral("*");
    case u'o':
        return QStringLiteral("{circle}");
    case 0xF0DE:
        return QStringLiteral("\u21D2");
    case 0xF0E0:
        return QStringLiteral("\u25C7");
    case 0xF076:
        return QStringLiteral("\u2756");
    case 0xF0D8:
        return QStringLiteral("\u27A2");
    case 0xF0A7:
        return QStringLiteral("{square}");
    case u'-':
    case 0x2043:
        return QStringLiteral("{hyphen}");
    default:
        return QStringLiteral("{disc}");
    }
}

// Fills a marker format with a number: "({decimal})" and 3 give "(3)". A format without braces,
// such as "*", comes back as it is, so callers need not tell bullets from numbers.
QString markerText(const QString& format, qint64 number)
{
    // The replacements are worked out for the given number on each call, before it is known which
    // one is needed. The zero-padded form has at least two digits: 7 gives "07", 12 gives "12" and
    // 123 stays "123".
    const struct {
        const char* placeholder;
        QString replacement;
    } placeholders[] = {
        {"{decimal}", QString::number(number)},
        {"{decimal-leading-zero}", QString::asprintf("%02lli", static_cast<long long>(number))},
        {"{disc}", QStringLiteral("\u2022")},
        {"{hyphen}", QStringLiteral("\u2043")},
        {"{square}", QStringLiteral("\u25AA")},
        {"{box}", QStringLiteral("\u25AB")},
        {"{check}", QStringLiteral("\u2713")},
        {"{circle}", QStringLiteral("\u25E6")},
        {"{diamond}", QStringLiteral("\u25C6")},
        {"{lower-roman}", JXStringRomanNumerals::romanNumeralsFromInteger(number).toLower()},
        {"{upper-roman}", JXStringRomanNumerals::romanNumeralsFromInteger(number).toUpper()},
        {"{lower-alpha}", JXStringRomanNumerals::alphabeticNumberFromInteger(number).toLower()},
        {"{lower-latin}", JXStringRomanNumerals::alphabeticNumberFromInteger(number).toLower()},
        {"{upper-alpha}", JXStringRomanNumerals::alphabeticNumberFromInteger(number).toUpper()},
        {"{upper-latin}", JXStringRomanNumerals::alphabeticNumberFromInteger(number).toUpper()},
    };
    QString marker = format;
    for (const auto& entry : placeholders) {
        const QString placeholder = QLatin1String(entry.placeholder);
        // The first name found ends the search, and its occurrences are all replaced. A format
        // that mixed two different names would keep the second one in braces.
        if (marker.contains(placeholder))
            return marker.replace(placeholder, entry.replacement);
    }
    // Reached when no name of the table occurs in the format. A format that is nothing but a name
    // in braces becomes a bullet sign. With text around it the number stands in, so "{hebrew}."
    // and 3 give "3.".
    const qsizetype open = marker.indexOf(u'{');
    const qsizetype close = marker.lastIndexOf(u'}');
    if (open >= 0 && close > open) {
        const bool whole = open == 0 && close == marker.size() - 1;
        marker.replace(open, close - open + 1, whole ? QStringLiteral("\u2022") : QString::number(number));
    }
    return marker;
}

// The levels of one abstract numbering, outermost first; an instance's own levels stand in for those of their
// number.
QList<JXDocxListLevel> levelsOfAbstractNumbering(const XMLElement& abstract,
    const std::function<ParagraphStyle(const XMLElement&)>& styleOf, const QHash<int, XMLElement>& replaced = {})
{
    // Pairs each level with its w:ilvl. A replacing element is used just where the abstract
    // numbering has a w:lvl of the same index; a replacement for an index it lacks adds no level.
    QList<std::pair<int, XMLElement>> levelElements;
    for (const XMLElement& child : JXDocxParser::childElements(abstract)) {
        const QString level = JXDocxParser::attributeValue(child, QStringLiteral("w:ilvl"));
        if (child.name() == u"w:lvl" && !level.isNull()) {
            const int index = level.trimmed().toInt();
            levelElements.append({index, replaced.value(index, child)});
        }
    }
    // The levels may stand in any order in the part, but the loop below builds each one on those
    // before it. The stable sort keeps document order between equal indexes.
    std::stable_sort(
        levelElements.begin(), levelElements.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<JXDocxListLevel> levels;
    QList<std::shared_ptr<platform::TextList>> enclosing;
    for (const auto& [index, element] : std::as_const(levelElements)) {
        JXDocxListLevel level;
        level.paragraphStyle = styleOf(element);
        // The size of enclosing, read before this level's own list is appended, is the depth
        // counted from 0. It is the position after sorting, and the same number goes into the
        // style, the marker format and the number format.
        JXDocxParser::adjustParagraphStyleForLists_level(level.paragraphStyle, int(enclosing.size()));
        level.markerFormat = JXDocxParser::listMarkerFormatForLevelElement_level_textListOptions(
            element, int(enclosing.size()), &level.listOptions);
        if (level.markerFormat.isEmpty()) {
            level.markerFormat = QStringLiteral("{disc}");
            level.listOptions = 0;
        }
        // The separator of "%1.%2." once: the enclosing marker ("1.") ends with it already.
        if ((level.listOptions & platform::TextList::PrependEnclosingMarker) && !levels.isEmpty()
            && !level.markerFormat.startsWith(u'{') && !level.markerFormat.isEmpty()
            && levels.last().markerFormat.endsWith(level.markerFormat.front()))
            level.markerFormat.remove(0, 1);
        // The bare number format is kept beside the marker format because a deeper level may quote
        // this number in its own text. For "%1.%2" the marker format is ".{decimal}", or
        // "{decimal}" once its separator is trimmed, while the number format is "{decimal}" in
        // both cases.
        level.numberFormat = JXDocxParser::listMarkerFormatForDocxNumberFormat_level(
            JXDocxParser::attributeValue(
                JXDocxParser::firstChildElement(element, QStringLiteral("w:numFmt")), QStringLiteral("w:val")),
            int(enclosing.size()));
        // The level text is kept just for levels that quote more than one number. An empty
        // levelText tells listMarkerForListItem to work from markerFormat instead.
        if (level.listOptions & platform::TextList::PrependEnclosingMarker)
            level.levelText = JXDocxParser::attributeValue(
                JXDocxParser::firstChildElement(element, QStringLiteral("w:lvlText")), QStringLiteral("w:val"));
        const QString start = JXDocxParser::attributeValue(
            JXDocxParser::firstChildElement(element, QStringLiteral("w:start")), QStringLiteral("w:val"));
        // Without a w:start the level keeps the starting number that a new JXDocxListLevel has.
        if (!start.isNull())
            level.startingItemNumber = start.trimmed().toLongLong();
        // The list is made after the separator has been trimmed, so that it gets the final marker
        // format.
        const auto list = std::make_shared<platform::TextList>(level.markerFormat, level.listOptions);
        list->setStartingItemNumber(level.startingItemNumber);
        // The level's own list has to be appended before the style takes the lists: the style then
        // names all enclosing lists with its own as the last. The third level carries three lists,
        // and the first two are the same shared objects that the levels above use.
        enclosing.append(list);
        level.paragraphStyle.setTextLists(enclosing);
        levels.append(level);
    }
    return levels;
}

} // namespace docxparsernumbering

// The marker format for a number format alone, without the text around it. Depth matters just for
// "chicago"; an unknown or missing format gives "{disc}".
QString JXDocxParser::listMarkerFormatForDocxNumberFormat_level(const QString& numberFormat, int level)
{
    using namespace docxparsernumbering;
    if (numberFormat == u"chicago") {
        static const QString symbols[]
            = {QStringLiteral("*"), QStringLiteral("\u2020"), QStringLiteral("\u2021"), QStringLiteral("\u00A7")};
        // Four signs are used in turn, and each further round repeats the sign once more. Level 1
        // gives one dagger; level 5 gives 5 % 4 = 1, again the dagger, repeated 5 / 4 + 1 = 2
        // times. A negative level counts as 0.
        return symbols[std::max(level, 0) % 4].repeated(std::max(level, 0) / 4 + 1);
    }
    return numberFormats().value(numberFormat, QStringLiteral("{disc}"));
}

// Joins w:numFmt and w:lvlText of a level into one marker format. The options tell whether the
// enclosing marker belongs in front of it; the pointer may be null when the caller does not need
// them.
QString JXDocxParser::listMarkerFormatForLevelElement_level_textListOptions(
    const XMLElement& level, int levelIndex, unsigned* options)
{
    using namespace docxparsernumbering;
    // Cleared before anything else because the method has many early returns, and after each of
    // them the caller's options must hold a definite value.
    if (options)
        *options = 0;
    // childElements reads a w:numFmt in an alternate-content block from its fallback.
    const XMLElement numberFormatElement = firstChildElement(level, QStringLiteral("w:numFmt"));
    if (numberFormatElement.isNull())
        return QStringLiteral("{disc}");
    const QString numberFormat = attributeValue(numberFormatElement, QStringLiteral("w:val"));
    const QString levelText
        = attributeValue(firstChildElement(level, QStringLiteral("w:lvlText")), QStringLiteral("w:val"));
    // A bullet drawn as a blank (some writers leave the glyph to the font) takes the usual bullet of its level.
    if (numberFormat == u"bullet" && !levelText.isEmpty() && levelText.trimmed().isEmpty()) {
        static const QString byLevel[]
            = {QStringLiteral("{disc}"), QStringLiteral("{circle}"), QStringLiteral("{square}")};
        // The three bullets take turns by depth: level 1 gives the circle, level 3 the disc again
        // and level 4 the circle. A negative level counts as 0.
        return byLevel[std::max(levelIndex, 0) % 3];
    }
    // Just a single character is looked up as a symbol. A longer bullet text goes on and, having
    // no placeholder, is returned word for word below.
    if (numberFormat == u"bullet" && levelText.size() == 1)
        return bulletFormat(levelText.at(0));
    const QString base = listMarkerFormatForDocxNumberFormat_level(numberFormat, levelIndex);
    if (levelText.isEmpty())
        return base;
    static const QRegularExpression placeholder(QStringLiteral("%[0-9]+"));
    QList<QRegularExpressionMatch> matches;
    for (auto iterator = placeholder.globalMatch(levelText); iterator.hasNext();)
        matches.append(iterator.next());
    // A level text without a placeholder is the whole marker, so the number format plays no part
    // and items of the level look alike.
    if (matches.isEmpty())
        return levelText;
    QString format = levelText;
    // With one placeholder the text around it stays in place: "(%1)" with lowerLetter becomes
    // "({lower-alpha})". The options stay 0, as there is no enclosing number to put in front.
    if (matches.size() == 1)
        return format.replace(matches.first().capturedStart(), matches.first().capturedLength(), base);
    // The last placeholder is taken as this level's own number. The ones before it are left to the
    // enclosing marker, which is why they do not appear in the returned format.
    const QRegularExpressionMatch& last = matches.last();
    if (options)
        *options = platform::TextList::PrependEnclosingMarker;
    // What stands between the enclosing number and this one ("%1.%2") goes before it, so that the joined marker
    // reads "1.2", not "12".
    const QRegularExpressionMatch& previous = matches.at(matches.size() - 2);
    const QString separator = levelText.mid(previous.capturedEnd(), last.capturedStart() - previous.capturedEnd());
    // For "%1.%2." in decimal the separator is ".", the base "{decimal}" and the rest ".", which
    // gives ".{decimal}.". levelsOfAbstractNumbering drops the leading point if the enclosing
    // format ends with one already.
    return separator + base + levelText.mid(last.capturedEnd());
}

// Rewrites the indents of a list level as tab stops, since a marker is written as tab, marker,
// tab. The first stop places the marker and the second the text. The other list code relies on
// these two positions in the stops.
void JXDocxParser::adjustParagraphStyleForLists_level(ParagraphStyle& style, int level)
{
    const QList<TextTab>& tabs = style.tabStops();
    const double firstLine = style.firstLineHeadIndent();
    const double head = style.headIndent();
    double text = 0;
    // A first stop at exactly 1.0 is what this method itself writes for a marker at 0, so the text
    // position is then in the second stop. Otherwise the first stop is the text position.
    if (!tabs.isEmpty())
        text = tabs.first().location() == 1.0 ? (tabs.size() > 1 ? tabs.at(1).location() : 0) : tabs.first().location();
    double marker = 0;
    double newHead = head;
    if (!tabs.isEmpty() && text > firstLine) {
        marker = firstLine;
    } else if (head > firstLine) {
        marker = firstLine;
        text = head;
    } else {
        // Neither the stops nor the indents leave room for a marker, so positions come from the
        // depth. Level 0 gets the marker at 11 and the text at 110; level 1 gets 47 and 220. The
        // head indent follows the text so that wrapped lines line up.
        marker = 36.0 * level + 11;
        text = 110.0 * (level + 1);
        newHead = text;
    }
    // A stop at 0 could not be reached by the leading tab, which moves on from 0 on the first
    // line, so the marker goes to 1.0.
    if (marker == 0)
        marker = 1.0;
    QList<TextTab> stops {TextTab(TextAlignment::Left, marker), TextTab(TextAlignment::Left, text)};
    // Eight more stops repeat the distance from marker to text. With the marker at 18 and the text
    // at 36 they stand at 54, 72 and so on up to 180, which gives later tabs in the item even
    // steps.
    for (int step = 1; step <= 8; ++step)
        stops.append(TextTab(TextAlignment::Left, text + step * (text - marker)));
    // The leading tab now does the indenting. A first line indent left in place would start the
    // line beyond the marker's stop.
    style.setFirstLineHeadIndent(0);
    style.setHeadIndent(newHead);
    style.setTabStops(stops);
}

// Moves the marker and text stops of a list style to a paragraph's own indents. An indent of -1
// means that the paragraph gives none. Stops from the third on stay where they are, and a style
// with fewer than two stops is left unchanged.
void JXDocxParser::updateParagraphListStyle_withFirstLineHeadIndent_headIndent(
    ParagraphStyle& style, double firstLineHeadIndent, double headIndent)
{
    QList<TextTab> tabs = style.tabStops();
    if ((firstLineHeadIndent <= -1 && headIndent <= -1) || tabs.size() < 2)
        return;
    double marker = firstLineHeadIndent;
    // With just a head indent the marker moves along and keeps its distance from the text. For
    // stops at 18 and 36 and a head indent of 54 the marker goes to 18 + (54 - 36) = 36.
    if (firstLineHeadIndent == -1 && headIndent > -1)
        marker = tabs.at(0).location() + (headIndent - tabs.at(1).location());
    if (marker > -1)
        tabs[0] = TextTab(tabs.at(0).alignment(), marker == 0 ? 1.0 : marker, tabs.at(0).options());
    if (headIndent > -1) {
        style.setHeadIndent(headIndent);
        tabs[1] = TextTab(tabs.at(1).alignment(), headIndent, tabs.at(1).options());
    }
    style.setFirstLineHeadIndent(0);
    style.setTabStops(tabs);
}

// Rebuilds listInfo from the numbering part in three steps: read the abstract numberings, lend
// levels to those that link to a list style, then resolve the instances. The style tables must be
// filled before, as level properties and style links are looked up in them.
void JXDocxParser::getListParagraphStyles()
{
    using namespace docxparsernumbering;
    // Cleared before the early returns, so that a document without a readable numbering part ends
    // with no lists instead of those of an earlier run.
    listInfo.clear();
    if (m_numberingPart.isEmpty())
        return;
    const std::optional<XMLDocument> numbering = loadPart(m_numberingPart, nullptr);
    if (!numbering)
        return;
    const auto levelStyle = [this](const XMLElement& level) {
        const XMLElement properties = firstChildElement(level, QStringLiteral("w:pPr"));
        if (properties.isNull())
            return ParagraphStyle();
        // Called without the default formatting and without a list item. The lookup in listInfo,
        // which is still being built here, is therefore skipped.
        const QVariant style = paragraphAttributesForParagraphPropertiesElement(properties, false)
                                   .value(platform::ParagraphStyleAttributeName);
        return style.isValid() ? style.value<ParagraphStyle>() : ParagraphStyle();
    };
    QHash<QString, QList<JXDocxListLevel>> abstractLevels;
    QHash<QString, XMLElement> abstractElements;
    QHash<QString, QString> borrowedInstances; // abstract numbering -> the instance whose levels it takes
    QList<XMLElement> instances;
    for (const XMLElement& child : childElements(numbering->rootElement())) {
        if (child.name() == u"w:num") {
            // Instances are set aside until the whole part is read, because they refer to abstract
            // numberings by identifier.
            instances.append(child);
            continue;
        }
        const QString identifier = attributeValue(child, QStringLiteral("w:abstractNumId"));
        if (child.name() != u"w:abstractNum" || identifier.isNull())
            continue;
        QList<JXDocxListLevel> levels = levelsOfAbstractNumbering(child, levelStyle);
        // An abstract numbering without levels may name a list style. That style's paragraph
        // properties name an instance, and the levels come from the abstract numbering behind it.
        // Just the instance is noted here, since it may stand further down in the part.
        if (levels.isEmpty() && !m_listStyleElementsByID.isEmpty()) {
            const QString link
                = attributeValue(firstChildElement(child, QStringLiteral("w:numStyleLink")), QStringLiteral("w:val"));
            const XMLElement style = m_listStyleElementsByID.value(link);
            const QString instance = attributeValue(
                firstChildElement(
                    firstChildElement(firstChildElement(style, QStringLiteral("w:pPr")), QStringLiteral("w:numPr")),
                    QStringLiteral("w:numId")),
                QStringLiteral("w:val"));
            if (!instance.isNull())
                borrowedInstances.insert(identifier, instance);
        }
        abstractLevels.insert(identifier, levels);
        abstractElements.insert(identifier, child);
    }
    // Gives a null string for an unknown instance. The lookup in abstractLevels then finds an
    // empty list and nothing is lent.
    const auto abstractOfInstance = [&instances](const QString& instance) {
        for (const XMLElement& element : std::as_const(instances)) {
            if (attributeValue(element, QStringLiteral("w:numId")) == instance)
                return attributeValue(
                    firstChildElement(element, QStringLiteral("w:abstractNumId")), QStringLiteral("w:val"));
        }
        return QString();
    };
    for (auto borrowed = borrowedInstances.cbegin(); borrowed != borrowedInstances.cend(); ++borrowed) {
        const QList<JXDocxListLevel> levels = abstractLevels.value(abstractOfInstance(borrowed.value()));
        if (!levels.isEmpty())
            abstractLevels.insert(borrowed.key(), levels);
    }
    for (const XMLElement& instance : std::as_const(instances)) {
        const QString identifier = attributeValue(instance, QStringLiteral("w:numId"));
        const QString abstract
            = attributeValue(firstChildElement(instance, QStringLiteral("w:abstractNumId")), QStringLiteral("w:val"));
        // An instance left out here has no entry in listInfo, so a paragraph that refers to it is
        // treated as an ordinary one.
        if (identifier.isNull() || !abstractLevels.contains(abstract))
            continue;
        QList<JXDocxListLevel> levels = abstractLevels.value(abstract);
        // An instance may give a level of its own (another number format or text).
        QHash<int, XMLElement> ownLevels;
        for (const XMLElement& override : childElements(instance)) {
            const XMLElement own = firstChildElement(override, QStringLiteral("w:lvl"));
            if (override.name() == u"w:lvlOverride" && !own.isNull())
                ownLevels.insert(attributeValue(override, QStringLiteral("w:ilvl")).trimmed().toInt(), own);
        }
        // The whole set is built again instead of exchanging single levels, because the text lists
        // and the trimmed separator of a level depend on the levels above it.
        if (!ownLevels.isEmpty() && abstractElements.contains(abstract))
            levels = levelsOfAbstractNumbering(abstractElements.value(abstract), levelStyle, ownLevels);
        // An instance may start a level anew at its own number.
        for (const XMLElement& override : childElements(instance)) {
            if (override.name() != u"w:lvlOverride")
                continue;
            const int level = attributeValue(override, QStringLiteral("w:ilvl")).trimmed().toInt();
            const QString start = attributeValue(
                firstChildElement(override, QStringLiteral("w:startOverride")), QStringLiteral("w:val"));
            // The index comes from the document and is checked against the levels there are, since
            // it is used to write into the list.
            if (start.isNull() || level < 0 || level >= levels.size())
                continue;
            levels[level].startingItemNumber = start.trimmed().toLongLong();
        }
        listInfo.insert(identifier.trimmed().toInt(), levels);
    }
}

// Gives the marker with a tab on both sides, matching the two stops set by
// adjustParagraphStyleForLists_level. The call counts the item, so asking twice for one item moves
// the list on by one. An unknown list or level gives an empty string and leaves the counters
// untouched.
QString JXDocxParser::listMarkerForListItem(const ListItem& item)
{
    using namespace docxparsernumbering;
    const QList<JXDocxListLevel> levels = listInfo.value(item.numberingID);
    if (item.level < 0 || item.level >= levels.size())
        return {};
    const JXDocxListLevel& level = levels.at(item.level);
    // Counters belong to the list: a list broken by other paragraphs counts on.
    ListCounters& counters = m_listCounters[item.numberingID];
    const auto stored = counters.numberAndMarkerByLevel.constFind(item.level);
    // The first item of a level takes the level's starting number, later ones the stored number
    // plus one. With a start of 3 the items are 3, 4, 5.
    const qint64 number
        = stored != counters.numberAndMarkerByLevel.cend() ? stored->first + 1 : level.startingItemNumber;
    // An item restarts the counting of the levels below it.
    for (auto entry = counters.numberAndMarkerByLevel.begin(); entry != counters.numberAndMarkerByLevel.end();) {
        // After items 1, 1.1 and 1.2 a new item 2 drops the stored 1.2, so the next item below it
        // starts again as 2.1.
        if (entry.key() > item.level)
            entry = counters.numberAndMarkerByLevel.erase(entry);
        else
            ++entry;
    }
    QString marker;
    if (!level.levelText.isEmpty()) {
        // Each %N of the level text is the current number of level N in that level's own format; a level not
        // met yet in this list stands at its start.
        static const QRegularExpression placeholder(QStringLiteral("%([1-9])"));
        qsizetype copied = 0;
        for (auto iterator = placeholder.globalMatch(level.levelText); iterator.hasNext();) {
            const QRegularExpressionMatch match = iterator.next();
            marker += level.levelText.mid(copied, match.capturedStart() - copied);
            // Moved past the placeholder before the checks, so that a placeholder skipped below
            // vanishes from the marker instead of being copied as text.
            copied = match.capturedEnd();
            const int named = match.captured(1).toInt() - 1;
            // A placeholder for a level that does not exist or lies deeper than the item has no
            // number to show here.
            if (named >= levels.size() || named > item.level)
                continue;
            const auto counted = counters.numberAndMarkerByLevel.constFind(named);
            // The item's own number is not stored yet and has to come from the local value. For
            // "%1.%2" with 3 stored for the outer level and 2 as this item's number the marker is
            // "3.2".
            const qint64 value = named == item.level                ? number
                : counted != counters.numberAndMarkerByLevel.cend() ? counted->first
                                                                    : levels.at(named).startingItemNumber;
            marker += markerText(levels.at(named).numberFormat, value);
        }
        marker += level.levelText.mid(copied);
    } else {
        marker = markerText(level.markerFormat, number);
        if (item.level > 0 && (level.listOptions & platform::TextList::PrependEnclosingMarker)) {
            const auto enclosing = counters.numberAndMarkerByLevel.constFind(item.level - 1);
            if (enclosing != counters.numberAndMarkerByLevel.cend())
                marker.prepend(enclosing->second);
        }
    }
    // Stored without the tabs, so that the marker can be put in front of another one. This must
    // follow the marker's construction, which still reads the former state of the counters.
    counters.numberAndMarkerByLevel.insert(item.level, {number, marker});
    return u'\t' + marker + u'\t';
}
