/*
 * Replaces the hierarchical number tags in an item's text with numbers that count the items as
 * they are passed in, not by their place in the binder. tagTable lists the kinds of tag in a fixed
 * order, and the first kind found drives the count. After a check for restart tags, the item's
 * binder positions are compared with those of the item numbered before, and numberString writes
 * the result in each kind's own form. Items have to be passed one at a time in output order,
 * because each result is the starting point of the next.
 */
#include "PLMCompileNumbering.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "framework/foundation/JXMutableAttributedStringUtilities.h"
#include "framework/foundation/JXStringRomanNumerals.h"
#include "framework/foundation/StringEscapeParsing.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/foundation/Range.h"
#include "platform/foundation/StringSearch.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextList.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

using platform::MutableAttributedString;
using platform::Range;

namespace plmcompilenumbering {

// Binder positions of the item numbered last, one per level; they show which level has moved on
// since.
const QString LastOriginalNumbersKey = QStringLiteral("LastOriginalNumbers");
// The numbers worked out for that same item, level by level; the next item counts on from these.
const QString LastAdjustedNumbersKey = QStringLiteral("LastAdjustedNumbers");

struct TagKind {
    QString tag;
    // Read only when getLevel is set. A level tag without digits gives 0.
    qint64 level = 0;
    // Compared with the kind that numbered the item before; a difference drops the carried
    // numbers. The level tags share the value 3, so going from "<$hn_level1>" to "<$hn_level2>"
    // keeps the count.
    quint64 type = 0;
    bool alphabetical = false;
    bool zeroBased = false;
    bool alphanumeric = false;
    bool getLevel = false;
};

// A tag written as the text of a link to an item names that item's number elsewhere; it stays.
bool isInsideItemLink(const MutableAttributedString& text, Range range)
{
    if (range.location < 0 || range.location >= text.length())
        return false;
    const QVariant link = text.attribute(platform::LinkAttributeName, range.location);
    return JXURLAdditions::isPlumenerLink(link) && !JXURLAdditions::plumenerLinkUniqueID(link).isEmpty();
}

Range unescapedOccurrence(const MutableAttributedString& text, const QString& tag, qsizetype from)
{
    const QString& string = text.string();
    if (from > string.size())
        return Range::notFound();
    return StringEscapeParsing::rangeOfUnescapedString_options_range(
        string, tag, platform::CaseInsensitiveSearch, Range(from, string.size() - from));
}

Range firstOccurrenceOutsideLinks(const MutableAttributedString& text, const QString& tag)
{
    // Each pass resumes behind a linked tag, so the loop moves forward until it meets a tag
    // outside a link or the search runs out.
    for (qsizetype from = 0;;) {
        const Range found = unescapedOccurrence(text, tag, from);
        if (found.isNotFound() || !isInsideItemLink(text, found))
            return found;
        from = found.max();
    }
}

// The fixed kinds first, then the level tags in the order they are written, the outline form last, so the
// kind that drives the numbering is the same on every run.
QList<TagKind> tagTable(const MutableAttributedString& text)
{
    QList<TagKind> table {{QStringLiteral("<$hn>"), 0, 0, false, false, false, false},
        {QStringLiteral("<$ahn>"), 0, 1, true, false, false, false},
        {QStringLiteral("<$hn_0>"), 0, 2, false, true, false, false}};
    const QString marker = QStringLiteral("<$hn_level");
    const QString& string = text.string();
    // No escape check is made here, so escaped level tags enter the table too. The removal of
    // escapes goes by this table and would otherwise miss them.
    for (qsizetype at = string.indexOf(marker, 0, Qt::CaseInsensitive); at >= 0;) {
        const qsizetype close = string.indexOf(QLatin1Char('>'), at + marker.size());
        if (close < 0)
            break;
        const QString digits = string.mid(at + marker.size(), close - at - marker.size());
        bool allDigits = true;
        for (const QChar c : digits)
            allDigits = allDigits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const Range whole(at, close + 1 - at);
        // After a marker that turns out to be no level tag, such as "<$hn_levelx>", the scan
        // resumes right behind the marker and not behind the ">", so a real tag in between is
        // still found.
        qsizetype next = at + marker.size();
        if (allDigits && !isInsideItemLink(text, whole)) {
            const QString tag = string.mid(whole.location, whole.length);
            bool known = false;
            for (const TagKind& kind : std::as_const(table))
                known = known || kind.tag == tag;
            if (!known)
                table.append({tag, digits.isEmpty() ? 0 : digits.toLongLong(), 3, false, false, false, true});
            next = whole.max();
        }
        at = string.indexOf(marker, next, Qt::CaseInsensitive);
    }
    table.append({QStringLiteral("<$aon>"), 0, 4, false, false, true, false});
    return table;
}

QList<qint64> numberList(const QVariant& value)
{
    QList<qint64> list;
    const QVariantList values = value.toList();
    for (const QVariant& entry : values)
        list.append(entry.toLongLong());
    return list;
}

QVariantList variantList(const QList<qint64>& numbers)
{
    QVariantList list;
    for (const qint64 number : numbers)
        list.append(number);
    return list;
}

// A tag counts as written in capitals when it holds a letter and equals its upper-case form.
bool isUppercase(const QString& written)
{
    bool hasLetter = false;
    for (const QChar c : written)
        hasLetter = hasLetter || c.isLetter();
    return hasLetter && written == written.toUpper();
}

// levels: one-based on every level; levelIndexOfLast: the last level's depth below the top group.
QString numberString(const TagKind& kind, QList<qint64> levels, qint64 levelIndexOfLast, bool uppercase)
{
    if (levels.isEmpty())
        return {};
    if (kind.alphanumeric)
        return PLMCompileNumbering::alphanumericOutlineStringForNumber_levelIndex(levels.constLast(), levelIndexOfLast);
    // Changes the function's own copy of the list, so the caller's one-based numbers stay as they
    // are for the next kind.
    if (kind.zeroBased)
        levels[0] -= 1;
    QString result;
    if (kind.alphabetical) {
        result = JXStringRomanNumerals::alphabeticNumberFromInteger(levels.at(0));
        if (uppercase)
            result = result.toUpper();
    }
    // Covers the kinds without letters, and also a first level for which no letters came back;
    // both are written in digits.
    if (result.isEmpty())
        result = QString::number(levels.at(0));
    for (qsizetype i = 1; i < levels.size(); ++i)
        result += QLatin1Char('.') + QString::number(levels.at(i));
    return result;
}

} // namespace plmcompilenumbering

PLMCompileNumbering::PLMCompileNumbering(Hooks hooks)
    : m_hooks(std::move(hooks))
{
}

// Gives the group the numbers are counted from. A collection, or a compile without a current
// group, counts from the draft folder; without a binder the result is then null.
PLMCompileNumbering::ItemPointer PLMCompileNumbering::hierarchicalNumberingTopGroup()
{
    ItemPointer group = m_hooks.isCompilingCollection() ? nullptr : m_hooks.currentCompileGroup();
    if (!group && m_hooks.binder())
        group = m_hooks.binder()->draftFolder();
    return group;
}

void PLMCompileNumbering::updateHierarchicalNumbersForBinderDocument_inText_topGroup(
    const PLMBinderDocumentPointer& item, MutableAttributedString& text, const PLMBinderDocumentPointer& topGroup)
{
    using namespace plmcompilenumbering;
    // A cheap test before the tag table is built. Returning here leaves the carried numbers alone,
    // so an item without number tags uses up no number.
    if (!item || !text.string().contains(QLatin1String("<$"))
        || !(text.string().contains(QLatin1String("hn"), Qt::CaseInsensitive)
            || text.string().contains(QLatin1String("<$aon>"), Qt::CaseInsensitive)))
        return;
    const QList<TagKind> table = tagTable(text);
    // Has to be the last change to the text: once its escape is gone, an escaped tag looks like
    // one to be replaced.
    const auto removeEscapes = [&] {
        for (const TagKind& kind : table)
            JXMutableAttributedStringUtilities::removeEscapesForString_caseSensitive(text, kind.tag, false);
    };

    // Table order decides, not the place in the text: when "<$hn_0>" stands before "<$hn>", the
    // latter still drives the count.
    qsizetype driver = -1;
    Range first = Range::notFound();
    for (qsizetype i = 0; i < table.size() && driver < 0; ++i) {
        first = firstOccurrenceOutsideLinks(text, table.at(i).tag);
        if (!first.isNotFound())
            driver = i;
    }
    PLMBinderTree* controller = m_hooks.binder();
    if (driver < 0 || !controller) {
        removeEscapes();
        return;
    }
    const TagKind& driving = table.at(driver);

    // A restart holds for the kind numbered last; another kind starts afresh anyway.
    if (driving.type == previousHierarchicalNumberType) {
        if (first.location >= 6 && text.string().mid(first.location - 6, 6).toLower() == QLatin1String("<$rst>"))
            previousHierarchicalNumberingInfo = QVariantMap();
        else {
            qsizetype change = 0;
            checkForHierarchicalNumberingRestartInText_range_changeInLength(text, Range(0, first.location), &change);
            // Removed restart tags pull the driving tag to the left: with the nine characters of
            // "<$rst_hn>" at 0 and the tag at 12, change is -9 and the location becomes 3.
            first.location += change;
        }
    } else {
        previousHierarchicalNumberingInfo = QVariantMap();
    }
    previousHierarchicalNumberType = driving.type;

    const auto rootFor = [&](const TagKind& kind) {
        return kind.getLevel ? m_hooks.ancestorAtLevel(item, kind.level, topGroup) : topGroup;
    };
    const QList<qint64> numbers
        = controller->hierarchicalNumbersForBinderDocument_relativeToBinderDocument(item, rootFor(driving))
              .value_or(QList<qint64>());
    const QList<qint64> lastOriginal = numberList(previousHierarchicalNumberingInfo.value(LastOriginalNumbersKey));
    const QList<qint64> lastAdjusted = numberList(previousHierarchicalNumberingInfo.value(LastAdjustedNumbersKey));
    QList<qint64> adjusted;
    bool diverged = false;
    // Walks down the levels until one has moved on. If positions 2, 5 were numbered 1, 2 before,
    // an item at 2, 7 keeps the 1, because its first level is unchanged, and raises the 2 to 3, so
    // items that were not numbered leave no gap. Levels below the one that stepped, and levels the
    // former item did not have, start afresh.
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (i < lastOriginal.size() && i < lastAdjusted.size() && !diverged) {
            // Going back up, an item can have the same position as the branch just left: after 2,
            // 3 comes 2, which is not greater. The shorter list shows that it is a new item, so
            // its last level steps all the same.
            qint64 step = 0;
            if (numbers.at(i) > lastOriginal.at(i))
                step = 1;
            else if (numbers.size() < lastOriginal.size() && i == numbers.size() - 1)
                step = 1;
            adjusted.append(lastAdjusted.at(i) + step);
            diverged = step == 1;
        } else {
            adjusted.append(i == 0 && driving.zeroBased ? 0 : 1);
        }
    }
    // The numbers in one-based form, for the other kinds to write in theirs.
    QList<qint64> oneBased = adjusted;
    if (driving.zeroBased && !oneBased.isEmpty())
        oneBased[0] += 1;
    // Measured from the top group whatever root the driving kind uses, because the outline form
    // picks its style by this depth.
    const qint64 topDepth = controller->hierarchicalNumbersForBinderDocument_relativeToBinderDocument(item, topGroup)
                                .value_or(QList<qint64>())
                                .size();

    QString drivingString;
    for (qsizetype i = 0; i < table.size(); ++i) {
        const TagKind& kind = table.at(i);
        // The stored range is still valid at the driver's turn: the kinds before it in the table
        // had no tag to replace, so the text has not changed since. Later kinds are searched for
        // afresh.
        const Range start = i == driver ? first : firstOccurrenceOutsideLinks(text, kind.tag);
        if (start.isNotFound())
            continue;
        qsizetype count = oneBased.size();
        if (i != driver)
            count = controller->hierarchicalNumbersForBinderDocument_relativeToBinderDocument(item, rootFor(kind))
                        .value_or(QList<qint64>())
                        .size();
        // A kind with a deeper root takes only the tail of the numbers: of 2, 1, 3 a root one
        // level above the item leaves 3. The cap keeps the start index from going negative when
        // the root is higher than the driver's.
        count = std::min(count, oneBased.size());
        const QList<qint64> levels = oneBased.mid(oneBased.size() - count);
        const bool uppercase = isUppercase(text.string().mid(start.location, start.length));
        const QString string = numberString(kind, levels, kind.alphanumeric ? topDepth - 1 : 0, uppercase);
        if (i == driver)
            drivingString = string;
        // The list markers come first because the paragraph style is read at the tag's position,
        // and an empty number would leave that position to the text behind it. A linked tag stays
        // in place, but its markers are still updated.
        for (Range found = start; !found.isNotFound();) {
            fixUpHierarchicalNumberingInListMarkersForText_forHierarchicalTag_andNumberString_numberRange(
                text, kind.tag, string, found);
            qsizetype next = found.max();
            if (!isInsideItemLink(text, found)) {
                text.replaceCharacters(found, string);
                next = found.location + string.size();
            }
            found = unescapedOccurrence(text, kind.tag, next);
        }
    }

    previousHierarchicalNumberingInfo
        = QVariantMap {{LastOriginalNumbersKey, variantList(numbers)}, {LastAdjustedNumbersKey, variantList(adjusted)}};
    // updateLinkedHierarchicalNumberingInText looks up the number of a linked item by this ID.
    documentHierarchicalNumberingInfo.insert(item->uniqueID(), drivingString);
    removeEscapes();
}

// Deletes each "<$rst_hn>" in the range, whatever its letter case, and drops the carried numbers
// if there was one. change may be null; otherwise it receives zero or a negative length, by which
// the caller moves positions behind the range.
void PLMCompileNumbering::checkForHierarchicalNumberingRestartInText_range_changeInLength(
    MutableAttributedString& text, Range range, qsizetype* change)
{
    const QString tag = QStringLiteral("<$rst_hn>");
    qsizetype removed = 0;
    // Only the range is searched: it is an item's text at the end of the compiled text, and searching back
    // through everything before it for every item made long compiles quadratic.
    const qsizetype start = std::clamp<qsizetype>(range.location, 0, text.length());
    qsizetype searchEnd = std::clamp<qsizetype>(range.max(), start, text.length());
    while (searchEnd - start >= tag.size()) {
        // Back from one "<" to the one before: cheaper than folding every character of the range.
        const QStringView searched = QStringView(text.string()).sliced(start, searchEnd - start);
        // The cut leaves only starting points where the whole tag still fits: in 12 characters, a
        // tag of 9 can begin at index 3 at the latest.
        qsizetype found = searched.left(searched.size() - tag.size() + 1).lastIndexOf(u'<');
        while (found >= 0 && !searched.sliced(found).startsWith(tag, Qt::CaseInsensitive))
            found = found == 0 ? -1 : searched.left(found).lastIndexOf(u'<');
        if (found < 0)
            break;
        // Deleting from the back keeps the offsets still to be searched valid. The view is made
        // anew on each pass, because the deletion changes the string under it.
        text.deleteCharacters(Range(start + found, tag.size()));
        removed += tag.size();
        searchEnd = start + found;
    }
    if (removed > 0)
        previousHierarchicalNumberingInfo = QVariantMap();
    if (change)
        *change = -removed;
}

// Chooses the style by depth: capital roman numerals at 0 or less, capital letters at 1, then
// digits, letters and roman numerals in turn. Index 6 gives (6 - 2) % 3 = 1, hence letters.
QString PLMCompileNumbering::alphanumericOutlineStringForNumber_levelIndex(qint64 number, qint64 levelIndex)
{
    if (levelIndex <= 0)
        return JXStringRomanNumerals::romanNumeralsFromInteger(number).toUpper();
    if (levelIndex == 1)
        return JXStringRomanNumerals::alphabeticNumberFromInteger(number).toUpper();
    switch ((levelIndex - 2) % 3) {
    case 0:
        return QString::number(number);
    case 1:
        return JXStringRomanNumerals::alphabeticNumberFromInteger(number);
    default:
        return JXStringRomanNumerals::romanNumeralsFromInteger(number);
    }
}

void PLMCompileNumbering::fixUpHierarchicalNumberingInListMarkersForText_forHierarchicalTag_andNumberString_numberRange(
    MutableAttributedString& text, const QString& tag, const QString& numberString, Range range)
{
    if (range.location < 0 || range.location >= text.length())
        return;
    Range effective;
    const QVariant value = text.attribute(platform::ParagraphStyleAttributeName, range.location, &effective);
    if (!value.canConvert<platform::ParagraphStyle>())
        return;
    platform::ParagraphStyle style = value.value<platform::ParagraphStyle>();
    QList<std::shared_ptr<platform::TextList>> lists = style.textLists();
    bool changed = false;
    for (std::shared_ptr<platform::TextList>& list : lists) {
        if (!list
            || StringEscapeParsing::rangeOfUnescapedString_options(
                list->markerFormat(), tag, platform::CaseInsensitiveSearch)
                   .isNotFound())
            continue;
        QString format = list->markerFormat();
        format.replace(tag, numberString, Qt::CaseInsensitive);
        // A new list replaces the old one because the pointer is shared, and a change to the
        // object would show wherever else it is held. The starting number is not part of the
        // constructor's arguments and has to be carried over separately.
        auto replacement = std::make_shared<platform::TextList>(format, list->listOptions());
        replacement->setStartingItemNumber(list->startingItemNumber());
        list = replacement;
        changed = true;
    }
    if (!changed)
        return;
    style.setTextLists(lists);
    text.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), effective);
}
