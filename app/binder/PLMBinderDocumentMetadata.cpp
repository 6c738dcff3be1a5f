/*
 * Reads and edits the per-item data a binder document keeps in its extras: keywords, custom
 * metadata, corkboard positions of children, and a cached sort order of children. Readers go
 * through extras(), while writers go through editableExtras(); since m_extras can be null, code
 * that only clears something tests it first. The setters for stored values call
 * dropWrittenIndexElement() before they change anything, whereas filling the keyword text cache or
 * the sorted child list does not. Keyword references hold IDs, so titles and colors come from a
 * lookup the caller passes in. Card changes are also passed on to a represented collection, which
 * holds the same table.
 */
#include "PLMBinderDocument.h"

#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMKeywordLookup.h"

#include "framework/foundation/JXXMLDates.h"
#include "platform/foundation/Geometry.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QApplication>
#include <QCollator>
#include <QSet>

namespace binderitemmetadata {

// The titles of the item's keywords that the project still knows, in the item's order.
QList<PLMKeywordInfo> foundKeywords(const QVariantList& references, const PLMKeywordLookup& projectKeywords)
{
    // References without an ID, with an ID the lookup does not know, or with an empty title are
    // skipped, so the result can be shorter than the input. A reference listed twice appears
    // twice.
    QList<PLMKeywordInfo> found;
    for (const QVariant& reference : references) {
        const QVariant keywordID = reference.toMap().value(PLMKeywordIDKey);
        if (!keywordID.isValid())
            continue;
        const auto keyword = projectKeywords.keywordWithID(keywordID.toLongLong());
        if (keyword && !keyword->title.isEmpty())
            found.append(*keyword);
    }
    return found;
}

// Returns a negative, zero or positive number for use in sorting. Text is compared by collation,
// and other values by QVariant's own ordering.
int compareValues(const QVariant& a, const QVariant& b)
{
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) {
        // Numeric mode makes "Chapter 2" sort before "Chapter 10", and case is ignored. The
        // collator is built once per thread, because sorting calls this for many pairs and
        // constructing one each time would be costly.
        static thread_local QCollator collator = [] {
            QCollator c;
            c.setNumericMode(true);
            c.setCaseSensitivity(Qt::CaseInsensitive);
            return c;
        }();
        return collator.compare(a.toString(), b.toString());
    }
    // Values that QVariant cannot order, such as an invalid one against a number, come back as
    // unordered and end up as 0, the same as equal.
    const QPartialOrdering order = QVariant::compare(a, b);
    if (order == QPartialOrdering::Less)
        return -1;
    if (order == QPartialOrdering::Greater)
        return 1;
    return 0;
}

} // namespace binderitemmetadata

bool PLMBinderDocument::containsKeywordWithID(qint64 keywordID) const
{
    for (const QVariant& reference : extras().keywords) {
        const QVariant value = reference.toMap().value(PLMKeywordIDKey);
        // The validity test matters because a reference without an ID would otherwise convert to 0
        // and match a search for ID 0.
        if (value.isValid() && value.toLongLong() == keywordID)
            return true;
    }
    return false;
}

// Removes every reference whose ID is in the list, duplicates included, and returns whether the
// item lost any. References without an ID are kept.
bool PLMBinderDocument::removeKeywords(const QList<qint64>& keywordIDs)
{
    dropWrittenIndexElement();
    // Tested through extras() so that an item without keywords does not ask for editable extras.
    if (extras().keywords.isEmpty())
        return false;
    const QSet<qint64> removed(keywordIDs.cbegin(), keywordIDs.cend());
    QVariantList& keywords = editableExtras().keywords;
    const qsizetype before = keywords.size();
    keywords.removeIf([&](const QVariant& reference) {
        const QVariant value = reference.toMap().value(PLMKeywordIDKey);
        return value.isValid() && removed.contains(value.toLongLong());
    });
    return keywords.size() != before;
}

QString PLMBinderDocument::keywordStringFromProjectKeywords_joinedByString(
    const PLMKeywordLookup& projectKeywords, const QString& separator) const
{
    QStringList titles;
    for (const PLMKeywordInfo& keyword : binderitemmetadata::foundKeywords(extras().keywords, projectKeywords))
        titles.append(keyword.title);
    return titles.join(separator);
}

// Builds the styled counterpart of the plain keyword string, with one run per title and one per
// separator.
platform::AttributedString
PLMBinderDocument::attributedKeywordStringFromProjectKeywords_joinedByString_attributes_underlineByColor(
    const PLMKeywordLookup& projectKeywords, const QString& separator, const platform::Attributes& attributes,
    bool underlineByColor) const
{
    // Only a null separator becomes ", "; an empty but non-null one joins the titles with nothing
    // between them.
    const QString joiner = separator.isNull() ? QStringLiteral(", ") : separator;
    platform::Attributes titleAttributes = attributes;
    // The background color is taken off the titles only. Separators are appended with the caller's
    // full attributes and keep it.
    titleAttributes.remove(platform::BackgroundColorAttributeName);
    platform::MutableAttributedString text;
    for (const PLMKeywordInfo& keyword : binderitemmetadata::foundKeywords(extras().keywords, projectKeywords)) {
        if (!text.isEmpty())
            text.append(platform::AttributedString(joiner, attributes));
        // Copied afresh for each keyword so that one keyword's underline color does not carry over
        // to the next, which may have no valid color.
        platform::Attributes keywordAttributes = titleAttributes;
        if (underlineByColor && keyword.color.isValid()) {
            keywordAttributes.insert(platform::UnderlineStyleAttributeName, platform::UnderlineStyle::Single);
            keywordAttributes.insert(platform::UnderlineColorAttributeName, keyword.color);
        }
        text.append(platform::AttributedString(keyword.title, keywordAttributes));
    }
    return text;
}

platform::AttributedString
PLMBinderDocument::attributedKeywordStringFromProjectKeywords_joinedByString_font_truncate_underlineByColor(
    const PLMKeywordLookup& projectKeywords, const QString& separator, const std::optional<QFont>& font, bool truncate,
    bool underlineByColor)
{
    // The default font is resolved before the cache test, so passing no font and passing the
    // application font explicitly can match the same cached text.
    const QFont usedFont = font.value_or(QApplication::font());
    QStringList titles;
    for (const PLMKeywordInfo& keyword : binderitemmetadata::foundKeywords(extras().keywords, projectKeywords))
        titles.append(keyword.title);
    // The titles are looked up on every call and form part of the cache key, so renaming, adding,
    // removing or reordering keywords makes the comparison fail and the text is rebuilt.
    const QString keywordsString = titles.join(u'\n');
    if (const std::optional<KeywordsCache>& cached = extras().cachedKeywordsAttributedStringInfo) {
        const KeywordsCache& cache = *cached;
        if (cache.keywordsString == keywordsString && cache.truncate == truncate
            && cache.underlineByColor == underlineByColor && cache.font == usedFont)
            return cache.attributedKeywordsString;
    }
    platform::Attributes attributes {{platform::FontAttributeName, usedFont}};
    if (truncate) {
        platform::ParagraphStyle style;
        style.setLineBreakMode(platform::LineBreakMode::TruncatingTail);
        attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
    }
    const platform::AttributedString text
        = attributedKeywordStringFromProjectKeywords_joinedByString_attributes_underlineByColor(
            projectKeywords, separator, attributes, underlineByColor);
    editableExtras().cachedKeywordsAttributedStringInfo
        = KeywordsCache {keywordsString, truncate, underlineByColor, usedFont, text};
    return text;
}

// Passing false for useCached forces a rebuild but does not bypass the cache: the old text is
// cleared, and the call below stores the new one for later callers.
platform::AttributedString
PLMBinderDocument::attributedKeywordStringFromProjectKeywords_joinedByString_font_truncate_underlineByColor_useCached(
    const PLMKeywordLookup& projectKeywords, const QString& separator, const std::optional<QFont>& font, bool truncate,
    bool underlineByColor, bool useCached)
{
    if (!useCached && m_extras)
        m_extras->cachedKeywordsAttributedStringInfo.reset();
    return attributedKeywordStringFromProjectKeywords_joinedByString_font_truncate_underlineByColor(
        projectKeywords, separator, font, truncate, underlineByColor);
}

// A null value removes the key, while an empty but non-null string is stored as a value.
void PLMBinderDocument::setString_forCustomMetaDataKey(const QString& value, const QString& key)
{
    dropWrittenIndexElement();
    if (value.isNull())
        editableExtras().customMetaData.remove(key);
    else
        editableExtras().customMetaData.insert(key, value);
}

QString PLMBinderDocument::stringForCustomMetaDataKey(const QString& key) const
{
    return extras().customMetaData.value(key).toString();
}

void PLMBinderDocument::setBool_forCustomMetaDataKey(bool value, const QString& key)
{
    dropWrittenIndexElement();
    editableExtras().customMetaData.insert(key, value ? QStringLiteral("Yes") : QStringLiteral("No"));
}

// The default applies only when the key is absent. Text that is present counts as true if it is
// yes, true, on or 1 in any case, and otherwise as false: "ON" gives true, and "maybe" gives false
// even with a default of true.
bool PLMBinderDocument::boolForCustomMetaDataKey_defaultState(const QString& key, bool defaultState) const
{
    const auto it = extras().customMetaData.constFind(key);
    if (it == extras().customMetaData.cend())
        return defaultState;
    const QString text = it->toString().toLower();
    return text == QLatin1String("yes") || text == QLatin1String("true") || text == QLatin1String("on")
        || text == QLatin1String("1");
}

// Stores the tag as decimal text, which tagForCustomMetaDataKey_metaDataInfo parses back and
// checks against the field's options.
void PLMBinderDocument::setTag_forCustomMetaDataKey(qint64 tag, const QString& key)
{
    dropWrittenIndexElement();
    editableExtras().customMetaData.insert(key, QString::number(tag));
}

// An invalid date removes the key. The text form depends on isAbsolute and no marker of the choice
// is stored, so a reader has to pass the same flag.
void PLMBinderDocument::setDate_forCustomMetaDataKey_isAbsolute(
    const QDateTime& date, const QString& key, bool isAbsolute)
{
    dropWrittenIndexElement();
    if (!date.isValid())
        editableExtras().customMetaData.remove(key);
    else
        editableExtras().customMetaData.insert(key,
            isAbsolute ? JXXMLStringValueFromAbsoluteDateWithMicroseconds(date)
                       : JXXMLStringValueFromDateWithMicroseconds(date));
}

QDateTime PLMBinderDocument::dateForCustomMetaDataKey_isAbsolute(const QString& key, bool isAbsolute) const
{
    const auto it = extras().customMetaData.constFind(key);
    if (it == extras().customMetaData.cend())
        return QDateTime();
    return isAbsolute ? JXAbsoluteDateWithMicrosecondsFromXMLStringValue(it->toString())
                      : JXDateWithMicrosecondsFromXMLStringValue(it->toString());
}

// Returns the stored tag only if it is still one of the field's list options, and -1 otherwise.
// With options 1 and 2, a stored " 2 " gives 2, while "3", "-4" and "abc" all give -1.
qint64 PLMBinderDocument::tagForCustomMetaDataKey_metaDataInfo(
    const QString& key, const QVariantMap& metaDataInfo) const
{
    const auto it = extras().customMetaData.constFind(key);
    const QVariantList options = metaDataInfo.value(QStringLiteral("ListOptions")).toList();
    if (it == extras().customMetaData.cend() || options.isEmpty())
        return -1;
    bool isNumber = false;
    const qint64 tag = it->toString().trimmed().toLongLong(&isNumber);
    if (!isNumber || tag < 0)
        return -1;
    for (const QVariant& option : options) {
        const QVariant itemID = option.toMap().value(QStringLiteral("ItemID"));
        // An option without an ItemID would convert to 0 and wrongly match a stored tag of 0,
        // hence the validity test.
        if (itemID.isValid() && itemID.toLongLong() == tag)
            return tag;
    }
    return -1;
}

// Lists this item's fields in the order of the main document's definitions, as title, colon, tab
// and value, for example "Status:\tDraft". Definitions without an identifier or title, and fields
// with an empty value, leave no line and no separator behind.
platform::AttributedString PLMBinderDocument::attributedCustomMetaDataStringForMainDocument_joinedByString_attributes(
    const PLMBinderMetadataPort& mainDocument, const QString& separator, const platform::Attributes& attributes) const
{
    const QString joiner = separator.isNull() ? QStringLiteral("\n") : separator;
    platform::MutableAttributedString text;
    for (const QVariant& entry : mainDocument.customMetaDataList()) {
        const QVariantMap definition = entry.toMap();
        const QString identifier = definition.value(QStringLiteral("Identifier")).toString();
        const QString fieldTitle = definition.value(QStringLiteral("Title")).toString();
        if (identifier.isEmpty() || fieldTitle.isEmpty())
            continue;
        // The value is requested from the main document instead of being read from customMetaData,
        // so the text shown is whatever that port returns for the field.
        const QString value = mainDocument.stringForCustomMetaDataIdentifier_binderDocument(identifier, *this);
        if (value.isEmpty())
            continue;
        if (!text.isEmpty())
            text.append(platform::AttributedString(joiner, attributes));
        platform::Attributes titleAttributes = attributes;
        const QVariant color = definition.value(QStringLiteral("Color"));
        // A definition with no Type also reads as 0 here, so its color applies too. The color goes
        // on the title run only; the value keeps the caller's attributes.
        if (definition.value(QStringLiteral("Type")).toLongLong() == 0 && color.canConvert<QColor>()
            && color.value<QColor>().isValid())
            titleAttributes.insert(platform::ForegroundColorAttributeName, color.value<QColor>());
        text.append(platform::AttributedString(fieldTitle + QStringLiteral(":\t"), titleAttributes));
        text.append(platform::AttributedString(value, attributes));
    }
    return text;
}

// Joins the raw stored values without titles, so a list field contributes its tag number and a
// checkbox "Yes" or "No". Empty values are left out.
QString PLMBinderDocument::customMetaDataJoinedByString(const QString& separator) const
{
    QStringList values;
    for (const QVariant& value : extras().customMetaData) {
        if (!value.toString().isEmpty())
            values.append(value.toString());
    }
    return values.join(separator);
}

// Shared path for the corkboard setters, which pass nullopt for the part they do not supply. The
// result is the coordinate the table reports back, which may be absent.
std::optional<QPointF> PLMBinderDocument::setChildCardEntry(
    const PLMBinderDocument& child, const std::optional<QPointF>& coordinate, const std::optional<QDateTime>& timeStamp)
{
    dropWrittenIndexElement();
    // Reserves room for all children when the first card is placed, since laying out a corkboard
    // tends to add an entry per child.
    if (extras().childCards.isEmpty())
        editableExtras().childCards.reserve(childCount());
    const std::optional<QPointF> stored = editableExtras().childCards.setEntry(child, coordinate, timeStamp);
    // Using m_extras directly relies on the editableExtras() call just above having made sure it
    // exists.
    ++m_extras->childCorkboardInfoGeneration;
    // The collection holds the same table: the entry changes there alike, rather than the whole table being
    // handed over again for each card placed.
    if (isRepresentedCollectionType() && extras().representedCollection)
        extras().representedCollection->setCardEntryForMember(child.uniqueID(), coordinate, timeStamp);
    return stored;
}

QPointF PLMBinderDocument::setCorkboardCoordinate_andTimeStamp_forChildBinderDocument(
    QPointF coordinate, const QDateTime& timeStamp, const PLMBinderDocument& child)
{
    return setChildCardEntry(child, coordinate, timeStamp).value_or(QPointF(0, 0));
}

void PLMBinderDocument::setCorkboardCoordinate_forChildBinderDocument(
    QPointF coordinate, const PLMBinderDocument& child)
{
    setChildCardEntry(child, coordinate, std::nullopt);
}

void PLMBinderDocument::setCorkboardTimeStamp_forChildBinderDocument(
    const QDateTime& timeStamp, const PLMBinderDocument& child)
{
    setChildCardEntry(child, std::nullopt, timeStamp);
}

// A card without a stored coordinate also yields (0, 0). Use
// hasCorkboardCoordinateForChildBinderDocument to tell that from a card placed at the origin.
QPointF PLMBinderDocument::corkboardCoordinateForChildBinderDocument(const PLMBinderDocument& child) const
{
    return storedCorkboardCoordinateForChildBinderDocument(child).value_or(QPointF(0, 0));
}

bool PLMBinderDocument::hasCorkboardCoordinateForChildBinderDocument(const PLMBinderDocument& child) const
{
    return storedCorkboardCoordinateForChildBinderDocument(child).has_value();
}

std::optional<QPointF> PLMBinderDocument::storedCorkboardCoordinateForChildBinderDocument(
    const PLMBinderDocument& child) const
{
    return extras().childCards.storedCoordinate(child);
}

QDateTime PLMBinderDocument::corkboardTimeStampForChildBinderDocument(const PLMBinderDocument& child) const
{
    return extras().childCards.timeStamp(child);
}

void PLMBinderDocument::removeCorkboardInfoForChildBinderDocument(const PLMBinderDocument& child)
{
    dropWrittenIndexElement();
    if (m_extras)
        m_extras->childCards.remove(child);
    handCorkboardInfoToCollection();
}

// Keeps only the entries that belong to current children and replaces the table with them, so
// entries left by items that are no longer children disappear.
void PLMBinderDocument::trimChildCorkboardInfo()
{
    if (extras().childCards.isEmpty())
        return;
    QVariantMap trimmed;
    for (const JXBaseNodePointer& child : children())
        if (const std::optional<QVariant> entry = extras().childCards.entry(*child))
            trimmed.insert(child->uniqueID(), *entry);
    setChildCorkboardInfo(trimmed);
}

// Serves children one index at a time from a cached ascending list, sorting again only when that
// list is stale. An empty sort key gives plain binder order and ignores descending.
PLMBinderDocument::Pointer PLMBinderDocument::childAtIndex_sortedByKey_descending_sortDelegate(
    qsizetype index, const QString& sortKey, bool descending, PLMBinderDocumentSortDelegate* sortDelegate)
{
    if (sortKey.isEmpty())
        return binderChildAtIndex(index);
    // Equal size plus every cached child still being present shows that the membership is
    // unchanged. The values sorted by are not examined, so after such a value changes the new
    // order appears only once the list is refreshed.
    bool stale = sortKey != extras().currentSortKey || extras().sortedChildren.size() != childCount();
    if (!stale) {
        QSet<const JXBaseNode*> current;
        for (const JXBaseNodePointer& child : children())
            current.insert(child.get());
        for (const Pointer& cached : extras().sortedChildren)
            stale = stale || !current.contains(cached.get());
    }
    if (stale)
        refreshSortedChildrenWithSortKey_sortDelegate(sortKey, sortDelegate);
    const PLMBinderDocumentList& sorted = extras().sortedChildren;
    // Descending reads the same list from its end: with five children, index 1 becomes position 3.
    // An index out of range gives a null pointer.
    const qsizetype position = descending ? sorted.size() - 1 - index : index;
    return position >= 0 && position < sorted.size() ? sorted.at(position) : nullptr;
}

// Rebuilds the cached list in ascending order and records its key. The delegate gets the first
// chance; if it declines the key or returns no list, the built-in sort below takes over.
void PLMBinderDocument::refreshSortedChildrenWithSortKey_sortDelegate(
    const QString& sortKey, PLMBinderDocumentSortDelegate* sortDelegate)
{
    Extras& extras = editableExtras();
    extras.currentSortKey = sortKey;
    PLMBinderDocumentList& sortedChildren = extras.sortedChildren;
    sortedChildren.clear();
    if (sortDelegate && sortDelegate->shouldHandleSortKey_forBinderDocument(sortKey, *this)) {
        if (auto sorted = sortDelegate->sortedChildrenOfBinderDocument_byKey(*this, sortKey)) {
            sortedChildren = *sorted;
            return;
        }
    }
    // Starting from binder order matters because both sorts are stable: children that compare
    // equal stay in that order.
    sortedChildren = binderChildren();
    if (sortKey == QLatin1String("title")) {
        std::stable_sort(sortedChildren.begin(), sortedChildren.end(),
            [](const Pointer& a, const Pointer& b) { return a->localizedStandardCompare(*b) < 0; });
        return;
    }
    // Each child's value is fetched once before sorting, so valueForKey is not called again for
    // every comparison.
    QHash<const PLMBinderDocument*, QVariant> values;
    for (const Pointer& child : std::as_const(sortedChildren))
        values.insert(child.get(), child->valueForKey(sortKey));
    std::stable_sort(sortedChildren.begin(), sortedChildren.end(), [&](const Pointer& a, const Pointer& b) {
        return binderitemmetadata::compareValues(values.value(a.get()), values.value(b.get())) < 0;
    });
}

// Orders two items by values keyed by their unique IDs. An item without a value comes before one
// that has one, and two without values are equal.
int PLMBinderDocument::compareByLookedUpValuesAscending(
    const PLMBinderDocument& a, const PLMBinderDocument& b, const QVariantMap& valuesByUUID)
{
    const QVariant first = valuesByUUID.value(a.uniqueID());
    const QVariant second = valuesByUUID.value(b.uniqueID());
    if (!first.isValid() || !second.isValid())
        return first.isValid() ? 1 : (second.isValid() ? -1 : 0);
    return binderitemmetadata::compareValues(first, second);
}

// Exact mirror of the ascending version, so items without a value go last: if only a has one, this
// returns -1 where the ascending version returns 1.
int PLMBinderDocument::compareByLookedUpValuesDescending(
    const PLMBinderDocument& a, const PLMBinderDocument& b, const QVariantMap& valuesByUUID)
{
    const QVariant first = valuesByUUID.value(a.uniqueID());
    const QVariant second = valuesByUUID.value(b.uniqueID());
    if (!first.isValid() || !second.isValid())
        return first.isValid() ? -1 : (second.isValid() ? 1 : 0);
    return binderitemmetadata::compareValues(second, first);
}
