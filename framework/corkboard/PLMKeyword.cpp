/*
 * Keeps keywords as tree nodes with a colour and a number, finds them in their trees, and moves
 * them through the pasteboard. The two added values are reached by key: one pair of accessors
 * deals in live values, the archived pair in forms a property list can hold. Writing turns
 * keywords into archives and then bytes; reading goes back through keywordsFromPasteboardData,
 * which checks size and node count before it builds a node. The searches share one walk that takes
 * a parent before its children.
 */
#include "PLMKeyword.h"

#include "framework/foundation/JXColorAdditions.h"
#include "platform/foundation/PropertyList.h"

namespace plmkeyword {

const QString kColorKey = QStringLiteral("color");
const QString kKeywordIDKey = QStringLiteral("keywordID");

bool titleMatches(const QString& candidate, const QString& title, bool caseSensitive)
{
    return caseSensitive ? candidate == title : candidate.toLower() == title.toLower();
}

// Depth first: with roots A (child A1) and B the order is A, A1, B, so a match deep under the
// first root wins over the second root itself. Null entries are skipped; null comes back when
// nothing matches.
PLMKeywordPointer findInTrees(const PLMKeywordList& roots, const std::function<bool(const PLMKeyword&)>& matches)
{
    for (const PLMKeywordPointer& keyword : roots) {
        if (!keyword)
            continue;
        if (matches(*keyword))
            return keyword;
        if (PLMKeywordPointer found = findInTrees(keyword->keywordChildren(), matches))
            return found;
    }
    return nullptr;
}

// Appends in the same order as findInTrees and does not clear the result, which the recursion
// relies on.
void appendWithDescendants(const PLMKeywordList& keywords, PLMKeywordList& result)
{
    for (const PLMKeywordPointer& keyword : keywords) {
        if (!keyword)
            continue;
        result.append(keyword);
        appendWithDescendants(keyword->keywordChildren(), result);
    }
}

} // namespace plmkeyword

PLMKeyword::PLMKeyword()
    : m_color(JXColorAdditions::randomColor())
{
}

PLMKeyword::~PLMKeyword() = default;

PLMKeywordPointer PLMKeyword::create()
{
    return std::make_shared<PLMKeyword>();
}

JXBaseNodePointer PLMKeyword::makeNode() const
{
    return create();
}

PLMKeywordPointer PLMKeyword::cast(const JXBaseNodePointer& node)
{
    return std::dynamic_pointer_cast<PLMKeyword>(node);
}

// Builds a new list at each call and leaves out children that are not keywords. Changing it does
// not change the tree; setKeywordChildren does that.
PLMKeywordList PLMKeyword::keywordChildren() const
{
    PLMKeywordList result;
    result.reserve(childCount());
    for (const JXBaseNodePointer& child : children()) {
        if (PLMKeywordPointer keyword = cast(child))
            result.append(keyword);
    }
    return result;
}

void PLMKeyword::setKeywordChildren(const PLMKeywordList& children)
{
    JXBaseNodeList nodes;
    nodes.reserve(children.size());
    for (const PLMKeywordPointer& child : children)
        nodes.append(child);
    setChildren(nodes);
}

// A cleared number is -1, so a search for -1 finds the first keyword without one.
PLMKeywordPointer PLMKeyword::keywordWithID_inKeywordsArray(qint64 keywordID, const PLMKeywordList& roots)
{
    return plmkeyword::findInTrees(roots, [keywordID](const PLMKeyword& k) { return k.keywordID() == keywordID; });
}

PLMKeywordPointer PLMKeyword::firstKeywordWithTitle_inKeywordsArray(const QString& title, const PLMKeywordList& roots)
{
    return firstKeywordWithTitle_inKeywordsArray_caseSensitive(title, roots, false);
}

PLMKeywordPointer PLMKeyword::firstKeywordWithTitle_inKeywordsArray_caseSensitive(
    const QString& title, const PLMKeywordList& roots, bool caseSensitive)
{
    return plmkeyword::findInTrees(roots, [&title, caseSensitive](const PLMKeyword& k) {
        return plmkeyword::titleMatches(k.title(), title, caseSensitive);
    });
}

PLMKeywordList PLMKeyword::allKeywordsFromRootArray(const PLMKeywordList& roots)
{
    PLMKeywordList result;
    plmkeyword::appendWithDescendants(roots, result);
    return result;
}

QStringList PLMKeyword::mutableKeys() const
{
    QStringList keys = JXBaseNode::mutableKeys();
    // A key listed here needs its own branch in the live and archived accessors below; without one
    // it falls through to the base node.
    keys << plmkeyword::kColorKey << plmkeyword::kKeywordIDKey;
    return keys;
}

QVariant PLMKeyword::valueForKey(const QString& key) const
{
    if (key == plmkeyword::kColorKey)
        return m_color.isValid() ? QVariant(m_color) : QVariant();
    if (key == plmkeyword::kKeywordIDKey)
        return m_keywordID;
    return JXBaseNode::valueForKey(key);
}

void PLMKeyword::setValueForKey(const QVariant& value, const QString& key)
{
    if (key == plmkeyword::kColorKey) {
        setColor(value.canConvert<QColor>() ? value.value<QColor>() : QColor());
    } else if (key == plmkeyword::kKeywordIDKey) {
        // An empty variant would convert to 0, which could be another keyword's number, so it
        // takes the nil path and becomes -1.
        if (value.isValid())
            setKeywordID(value.toLongLong());
        else
            setNilValueForKey(key);
    } else {
        JXBaseNode::setValueForKey(value, key);
    }
}

void PLMKeyword::setNilValueForKey(const QString& key)
{
    if (key == plmkeyword::kKeywordIDKey)
        setKeywordID(-1);
    else
        JXBaseNode::setNilValueForKey(key);
}

QVariant PLMKeyword::archivedValueForKey(const QString& key) const
{
    if (key == plmkeyword::kColorKey) {
        if (!m_color.isValid())
            return QVariant();
        // Converted to RGB first, since a colour may be kept in another model. Opaque red is
        // archived as 1, 0, 0, 1.
        const QColor rgb = m_color.toRgb();
        return QVariantList {double(rgb.redF()), double(rgb.greenF()), double(rgb.blueF()), double(rgb.alphaF())};
    }
    return JXBaseNode::archivedValueForKey(key);
}

void PLMKeyword::setArchivedValueForKey(const QVariant& value, const QString& key)
{
    // Archives may come from the pasteboard: values of the wrong kind count as missing.
    if (key == plmkeyword::kColorKey) {
        // Anything but a list of exactly four numbers leaves this invalid; it is still set,
        // replacing the random colour from construction.
        QColor color;
        const QVariantList parts = value.metaType().id() == QMetaType::QVariantList ? value.toList() : QVariantList();
        if (parts.size() == 4) {
            bool ok = true;
            double components[4];
            // The loop stops at the first part that is not a number, and the components after it
            // stay unset, so they may be read only when ok holds. Numbers out of range are pulled
            // in: 1.7 becomes 1.
            for (int i = 0; i < 4 && ok; ++i) {
                const int type = parts[i].metaType().id();
                ok = type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::LongLong
                    || type == QMetaType::Int;
                components[i] = std::clamp(parts[i].toDouble(), 0.0, 1.0);
            }
            if (ok)
                color = QColor::fromRgbF(
                    float(components[0]), float(components[1]), float(components[2]), float(components[3]));
        }
        setColor(color);
    } else if (key == plmkeyword::kKeywordIDKey) {
        const int type = value.metaType().id();
        // Integers alone are taken: a text "7" or a 7.0 gives -1 rather than a converted number.
        if (type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::ULongLong)
            setKeywordID(value.toLongLong());
        else
            setNilValueForKey(key);
    } else {
        JXBaseNode::setArchivedValueForKey(value, key);
    }
}

QStringList PLMKeyword::writableTypesForPasteboard() const
{
    return {PLMPasteboardTypeInternalKeyword, PLMPasteboardTypeKeyword, JXBaseNode::PasteboardTypeString};
}

// Three shapes: the bare title, a list holding one archive, or for any other type the archive
// itself as a map. keywordsFromPasteboardData reads the last two.
QVariant PLMKeyword::pasteboardPropertyListForType(const QString& type) const
{
    if (type == JXBaseNode::PasteboardTypeString)
        return title();
    if (type == PLMPasteboardTypeKeyword) {
        // shared_from_this throws unless a shared_ptr owns the keyword, as with one from create.
        // The const is cast off because the list holds non-const pointers.
        auto self = std::static_pointer_cast<PLMKeyword>(std::const_pointer_cast<JXBaseNode>(shared_from_this()));
        return pasteboardDataForKeywords({self});
    }
    return platform::writeBinaryPropertyList(encodeWithCoder());
}

QStringList PLMKeyword::readableTypesForPasteboard()
{
    return {PLMPasteboardTypeInternalKeyword, PLMPasteboardTypeKeyword};
}

PLMKeywordPointer PLMKeyword::initWithPasteboardPropertyList_ofType(const QVariant& data, const QString& type)
{
    if ((type != PLMPasteboardTypeInternalKeyword && type != PLMPasteboardTypeKeyword)
        || data.metaType().id() != QMetaType::QByteArray)
        return nullptr;
    const PLMKeywordList keywords = keywordsFromPasteboardData(data.toByteArray());
    return keywords.isEmpty() ? nullptr : cast(keywords.first()->copy());
}

QByteArray PLMKeyword::pasteboardDataForKeywords(const PLMKeywordList& keywords)
{
    QVariantList archives;
    for (const PLMKeywordPointer& keyword : keywords)
        if (keyword)
            archives.append(keyword->encodeWithCoder());
    return platform::writeBinaryPropertyList(archives);
}

namespace plmkeyword {

// Counts the node and its descendants but stops once past the limit, so a result above the limit
// means too many, not how many. With limit 2 and three childless children it returns 3 after two
// of them. Each level passes on a smaller limit, which bounds the depth of the recursion too.
qsizetype countArchivedNodes(const QVariantMap& archive, qsizetype limit)
{
    qsizetype count = 1;
    const QVariant children = archive.value(QStringLiteral("children"));
    if (children.metaType().id() != QMetaType::QVariantList)
        return count;
    for (const QVariant& child : children.toList()) {
        if (count > limit)
            break;
        if (child.metaType().id() == QMetaType::QVariantMap)
            count += countArchivedNodes(child.toMap(), limit - count);
    }
    return count;
}

} // namespace plmkeyword

PLMKeywordList PLMKeyword::keywordsFromPasteboardData(const QByteArray& data)
{
    if (data.isEmpty() || data.size() > MaximumPasteboardBytes)
        return {};
    const std::optional<QVariant> value = platform::readPropertyList(data);
    if (!value)
        return {};
    QVariantList archives;
    if (value->metaType().id() == QMetaType::QVariantList)
        archives = value->toList();
    else if (value->metaType().id() == QMetaType::QVariantMap)
        archives.append(*value);
    else
        return {};
    // The count covers all roots together and runs before a node is built; past the maximum the
    // whole data is refused rather than cut short.
    qsizetype nodes = 0;
    for (const QVariant& archive : archives) {
        if (archive.metaType().id() == QMetaType::QVariantMap)
            nodes += plmkeyword::countArchivedNodes(archive.toMap(), MaximumPasteboardKeywords - nodes);
        if (nodes > MaximumPasteboardKeywords)
            return {};
    }
    PLMKeywordList keywords;
    for (const QVariant& archive : archives) {
        if (archive.metaType().id() != QMetaType::QVariantMap)
            continue;
        // An archive that does not decode is skipped and the others are still returned.
        if (PLMKeywordPointer keyword = JXBaseNode::initWithCoder<PLMKeyword>(archive.toMap()))
            keywords.append(keyword);
    }
    return keywords;
}
