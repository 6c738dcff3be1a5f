/*
 * Implements a binder item: a tree node with text, target, media and corkboard settings that can
 * be copied, archived and put on the pasteboard by key. A table pairs the item's own key names
 * with a getter and a setter; valueForKey() and setValueForKey() look there first and pass other
 * keys on to JXBaseNode. Values read from an archive are checked by kind, and a scalar that fails
 * goes to setNilValueForKey(), which picks its default. Setters drop the kept index output before
 * they change a field, and a change of children drops it up the tree. An item that represents a
 * collection also passes its view type, corkboard info and child list on to it.
 */
#include "PLMBinderDocument.h"

#include "PLMArchiveValues.h"
#include "PLMBinderIdentifiers.h"
#include "PLMBinderNotifications.h"
#include "PLMCollection.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"

#include <QDebug>

// Archiving walks the persistent keys through these accessors: the value of each key as a property list,
// and its setter with the type checks of an archive that may come from outside.
namespace binderitemarchive {

using Getter = std::function<QVariant(const PLMBinderDocument&)>;
using Setter = std::function<void(PLMBinderDocument&, const QVariant&)>;
// Both functions take the item as an argument and bind to none, so one table serves all items. A
// getter returns an invalid variant where the item has no value for the key.
struct Accessor {
    Getter get;
    Setter set;
};

// Keeps null and empty apart: a null text gives an invalid variant, meaning no value, while an
// empty but non-null text is archived as a text.
QVariant optionalString(const QString& text)
{
    return text.isNull() ? QVariant() : QVariant(text);
}

// The counterpart of optionalString(). A value that yields no text becomes a null string, so the
// setter is still called and clears the field instead of leaving its earlier content.
QString stringOrNull(const QVariant& value)
{
    return PLMArchiveValues::stringValue(value).value_or(QString());
}

QVariantList archivedRanges(const QList<platform::Range>& ranges)
{
    // Each range travels as the text of Range::toString(), which rangesFromArchive() parses again
    // with Range::fromString().
    QVariantList list;
    for (const platform::Range& range : ranges)
        list.append(range.toString());
    return list;
}

QList<platform::Range> rangesFromArchive(const QVariant& value)
{
    // The result is never empty. Entries that are not texts, or that parse to a negative location
    // or length, are skipped one by one; if none is left, the selection is a caret at the start. A
    // list with one good and one negative range thus keeps the good one, and a value that is no
    // list gives (0, 0).
    QList<platform::Range> ranges;
    for (const QVariant& entry : PLMArchiveValues::listValue(value).value_or(QVariantList())) {
        const auto text = PLMArchiveValues::stringValue(entry);
        if (!text)
            continue;
        const platform::Range range = platform::Range::fromString(*text);
        // Zero is allowed in both places: a length of 0 is a caret, and location 0 is the start of
        // the text.
        if (range.location >= 0 && range.length >= 0)
            ranges.append(range);
    }
    if (ranges.isEmpty())
        ranges.append(platform::Range(0, 0));
    return ranges;
}

// Custom metadata holds texts only.
QVariantMap customMetaDataFromArchive(const QVariant& value)
{
    QVariantMap metaData;
    const auto map = PLMArchiveValues::mapValue(value);
    if (!map)
        return metaData;
    for (auto it = map->cbegin(); it != map->cend(); ++it) {
        // The kind must be a string already; a number is dropped, not turned into text, although
        // QVariant could convert it.
        if (it.value().typeId() == QMetaType::QString)
            metaData.insert(it.key(), it.value());
    }
    return metaData;
}

// The media settings keep the known keys with values of their kinds; the source URL travels as text.
QVariant archivedMediaSettings(const QVariantMap& settings)
{
    // Works on a copy, so the item's own map keeps its QUrl. Keys other than the URL go out
    // unchanged; mediaSettingsFromArchive() does the filtering on the way back.
    QVariantMap archived = settings;
    const auto url = settings.constFind(PLMMediaOriginalURLKey);
    if (url != settings.cend())
        archived.insert(PLMMediaOriginalURLKey, url->toUrl().toString());
    return archived;
}

QVariantMap mediaSettingsFromArchive(const QVariant& value)
{
    using namespace PLMArchiveValues;
    QVariantMap settings;
    const auto map = mapValue(value);
    if (!map)
        return settings;
    // A setting whose reader yields no value is left out of the map, so it later reads as absent
    // instead of as a stored zero or false. The three loops differ only in the kind they demand:
    // floating point, integer, flag.
    for (const QString& key : {PLMMediaImageScaleFactorKey, PLMMediaPlaybackPositionKey}) {
        if (const auto number = doubleValue(map->value(key)))
            settings.insert(key, *number);
    }
    for (const QString& key : {PLMMediaImageRotationKey, PLMMediaPDFPageKey}) {
        if (const auto number = integerValue(map->value(key)))
            settings.insert(key, *number);
    }
    for (const QString& key : {PLMMediaImageScalesProportionallyKey, PLMMediaImageFlippedHorizontallyKey,
             PLMMediaImageFlippedVerticallyKey, PLMMediaIsAliasKey, PLMMediaFileContainsSoundOnlyKey}) {
        if (const auto flag = boolValue(map->value(key)))
            settings.insert(key, *flag);
    }
    if (const auto path = stringValue(map->value(PLMMediaAliasPathKey)))
        settings.insert(PLMMediaAliasPathKey, *path);
    if (const auto url = stringValue(map->value(PLMMediaOriginalURLKey))) {
        // The text becomes a QUrl again, because originalMediaURL() and archivedMediaSettings()
        // read the entry with toUrl(). An empty URL is not stored, which matches
        // setOriginalMediaURL(), where an empty URL removes the key.
        const QUrl parsed(*url);
        if (parsed.isValid() && !parsed.isEmpty())
            settings.insert(PLMMediaOriginalURLKey, parsed);
    }
    return settings;
}

// Keyword references keep only their integer identifier.
QVariantList keywordsFromArchive(const QVariant& value)
{
    QVariantList keywords;
    for (const QVariant& entry : PLMArchiveValues::listValue(value).value_or(QVariantList())) {
        const auto map = PLMArchiveValues::mapValue(entry);
        if (!map)
            continue;
        // Without an integer identifier the whole entry is dropped, since nothing would be left to
        // refer to. Other fields of the entry are not carried over.
        if (const auto keywordID = PLMArchiveValues::integerValue(map->value(PLMKeywordIDKey)))
            keywords.append(QVariantMap {{PLMKeywordIDKey, *keywordID}});
    }
    return keywords;
}

QVariantList bookmarksFromArchive(const QVariant& value)
{
    QVariantList bookmarks;
    for (const QVariant& entry : PLMArchiveValues::listValue(value).value_or(QVariantList())) {
        const auto map = PLMArchiveValues::mapValue(entry);
        if (!map)
            continue;
        // Rebuilt field by field, so only the four keys named here get through. An entry that is a
        // map keeps its place in the list even if some fields fail their checks; only entries that
        // are not maps are skipped.
        QVariantMap bookmark;
        for (const QString& key : {PLMBookmarkDocumentUUIDKey, PLMBookmarkTitleKey, PLMBookmarkURLStringKey}) {
            if (const auto text = PLMArchiveValues::stringValue(map->value(key)))
                bookmark.insert(key, *text);
        }
        if (const auto binderID = PLMArchiveValues::integerValue(map->value(PLMBookmarkBinderIDKey)))
            bookmark.insert(PLMBookmarkBinderIDKey, *binderID);
        bookmarks.append(bookmark);
    }
    return bookmarks;
}

QVariantMap cardInfoFromArchive(const QVariant& value)
{
    QVariantMap table;
    const auto map = PLMArchiveValues::mapValue(value);
    if (!map)
        return table;
    for (auto it = map->cbegin(); it != map->cend(); ++it) {
        const auto entry = PLMArchiveValues::mapValue(it.value());
        if (!entry)
            continue;
        // Two fields are kept per card, each only if it has the right kind. A card with a bad time
        // stamp still keeps its coordinate, and the outer key is taken over as it is.
        QVariantMap checked;
        if (const auto coordinate = PLMArchiveValues::stringValue(entry->value(QStringLiteral("cardCoordinate"))))
            checked.insert(QStringLiteral("cardCoordinate"), *coordinate);
        if (const auto stamp = PLMArchiveValues::dateValue(entry->value(QStringLiteral("timeStamp"))))
            checked.insert(QStringLiteral("timeStamp"), *stamp);
        table.insert(it.key(), checked);
    }
    return table;
}

// Scalars: a value of the right kind is set, anything else goes through the nil rule.
template <typename T, typename Read> Setter scalar(const QString& key, Read read, void (PLMBinderDocument::*set)(T))
{
    // The key is captured by value because the function lives on in the static table. Example: a
    // text stored under "status" gives no integer, so setNilValueForKey("status") runs, which
    // calls setValueForKey() with -1 and comes back here with a readable number. A default that
    // the reader refused would make this call itself without end.
    return [key, read, set](PLMBinderDocument& item, const QVariant& value) {
        if (const auto typed = read(value))
            (item.*set)(T(*typed));
        else
            item.setNilValueForKey(key);
    };
}

const QHash<QString, Accessor>& accessors()
{
    using namespace PLMArchiveValues;
    using D = PLMBinderDocument;
    // Built once, by the lambda, on first use; C++ makes that initialization thread-safe, and the
    // table is constant from then on.
    static const QHash<QString, Accessor> table = [] {
        QHash<QString, Accessor> t;
        const auto integer = [](const QVariant& v) { return integerValue(v); };
        const auto unsignedInteger = [](const QVariant& v) { return unsignedValue(v); };
        const auto flag = [](const QVariant& v) { return boolValue(v); };
        auto add = [&t](const char* key, Getter get, Setter set) {
            t.insert(QString::fromLatin1(key), Accessor {std::move(get), std::move(set)});
        };
        // Names a scalar key a second time, for its nil rule. Both names in an entry must agree,
        // otherwise a value of the wrong kind would reset a different field.
        auto key = [](const char* name) { return QString::fromLatin1(name); };

        add(
            "sectionType", [](const D& d) { return optionalString(d.sectionType()); },
            [](D& d, const QVariant& v) { d.setSectionType(stringOrNull(v)); });
        add(
            "defaultSubdocumentSectionType",
            [](const D& d) { return optionalString(d.defaultSubdocumentSectionType()); },
            [](D& d, const QVariant& v) { d.setDefaultSubdocumentSectionType(stringOrNull(v)); });
        // Goes through setType(), which also resets the synopsis image flag, so the flag's own key
        // has to be applied after this one.
        add(
            "type", [](const D& d) { return QVariant(d.type()); }, scalar(key("type"), integer, &D::setType));
        add(
            "status", [](const D& d) { return QVariant(d.status()); }, scalar(key("status"), integer, &D::setStatus));
        add(
            "label", [](const D& d) { return QVariant(d.label()); }, scalar(key("label"), integer, &D::setLabel));
        // An invalid date is archived as no value, and an unreadable one is set as an invalid
        // date. Setting this key posts the date-change notification, also while an archive is
        // being applied.
        add(
            "modifiedDate",
            [](const D& d) { return d.modifiedDate().isValid() ? QVariant(d.modifiedDate()) : QVariant(); },
            [](D& d, const QVariant& v) { d.setModifiedDate(dateValue(v).value_or(QDateTime())); });
        // An unreadable date reaches setCreatedDate() as invalid and is replaced there by the
        // modified date, which must therefore be set already.
        add(
            "createdDate",
            [](const D& d) { return d.createdDate().isValid() ? QVariant(d.createdDate()) : QVariant(); },
            [](D& d, const QVariant& v) { d.setCreatedDate(dateValue(v).value_or(QDateTime())); });
        add(
            "customMetaData", [](const D& d) { return QVariant(d.customMetaData()); },
            [](D& d, const QVariant& v) { d.setCustomMetaData(customMetaDataFromArchive(v)); });
        add(
            "includeInExport", [](const D& d) { return QVariant(d.includeInExport()); },
            scalar(key("includeInExport"), flag, &D::setIncludeInExport));
        add(
            "groupViewType", [](const D& d) { return QVariant(d.groupViewType()); },
            scalar(key("groupViewType"), integer, &D::setGroupViewType));
        add(
            "binderSeparator", [](const D& d) { return QVariant(d.binderSeparator()); },
            scalar(key("binderSeparator"), flag, &D::setBinderSeparator));
        // Unsigned fields are written as signed 64-bit numbers, the same integer kind as the type
        // and status keys, and read back through the unsigned reader.
        add(
            "textMode", [](const D& d) { return QVariant(qint64(d.textMode())); },
            scalar(key("textMode"), unsignedInteger, &D::setTextMode));
        add(
            "pathExtension", [](const D& d) { return optionalString(d.pathExtension()); },
            [](D& d, const QVariant& v) { d.setPathExtension(stringOrNull(v)); });
        add(
            "indexCardImagePathExtension", [](const D& d) { return optionalString(d.indexCardImagePathExtension()); },
            [](D& d, const QVariant& v) { d.setIndexCardImagePathExtension(stringOrNull(v)); });
        add(
            "iconFilename", [](const D& d) { return optionalString(d.iconFilename()); },
            [](D& d, const QVariant& v) { d.setIconFilename(stringOrNull(v)); });
        add(
            "externalApplicationPath", [](const D& d) { return optionalString(d.externalApplicationPath()); },
            [](D& d, const QVariant& v) { d.setExternalApplicationPath(stringOrNull(v)); });
        add(
            "mediaSettings", [](const D& d) { return archivedMediaSettings(d.mediaSettings()); },
            [](D& d, const QVariant& v) { d.setMediaSettings(mediaSettingsFromArchive(v)); });
        add(
            "targetCount", [](const D& d) { return QVariant(qint64(d.targetCount())); },
            scalar(key("targetCount"), unsignedInteger, &D::setTargetCount));
        add(
            "targetCountType", [](const D& d) { return QVariant(d.targetCountType()); },
            scalar(key("targetCountType"), integer, &D::setTargetCountType));
        add(
            "usesTargetNotifications", [](const D& d) { return QVariant(d.usesTargetNotifications()); },
            scalar(key("usesTargetNotifications"), flag, &D::setUsesTargetNotifications));
        add(
            "showsTargetOverrun", [](const D& d) { return QVariant(d.showsTargetOverrun()); },
            scalar(key("showsTargetOverrun"), flag, &D::setShowsTargetOverrun));
        add(
            "showsTargetOverrunAllowance", [](const D& d) { return QVariant(d.showsTargetOverrunAllowance()); },
            scalar(key("showsTargetOverrunAllowance"), flag, &D::setShowsTargetOverrunAllowance));
        add(
            "targetOverrunAllowance", [](const D& d) { return QVariant(qint64(d.targetOverrunAllowance())); },
            scalar(key("targetOverrunAllowance"), unsignedInteger, &D::setTargetOverrunAllowance));
        add(
            "targetMinimum", [](const D& d) { return QVariant(qint64(d.targetMinimum())); },
            scalar(key("targetMinimum"), unsignedInteger, &D::setTargetMinimum));
        add(
            "showsSynopsisImage", [](const D& d) { return QVariant(d.showsSynopsisImage()); },
            scalar(key("showsSynopsisImage"), flag, &D::setShowsSynopsisImage));
        add(
            "synopsisImageScaling", [](const D& d) { return QVariant(qint64(d.synopsisImageScaling())); },
            scalar(key("synopsisImageScaling"), unsignedInteger, &D::setSynopsisImageScaling));
        add(
            "synopsisImageAlignment", [](const D& d) { return QVariant(qint64(d.synopsisImageAlignment())); },
            scalar(key("synopsisImageAlignment"), unsignedInteger, &D::setSynopsisImageAlignment));
        add(
            "keywords", [](const D& d) { return QVariant(d.keywords()); },
            [](D& d, const QVariant& v) { d.setKeywords(keywordsFromArchive(v)); });
        add(
            "bookmarks", [](const D& d) { return QVariant(d.bookmarks()); },
            [](D& d, const QVariant& v) { d.setBookmarks(bookmarksFromArchive(v)); });
        add(
            "defaultChildTemplateUUID", [](const D& d) { return optionalString(d.defaultChildTemplateUUID()); },
            [](D& d, const QVariant& v) { d.setDefaultChildTemplateUUID(stringOrNull(v)); });
        add(
            "selectedRanges", [](const D& d) { return QVariant(archivedRanges(d.selectedRanges())); },
            [](D& d, const QVariant& v) { d.setSelectedRanges(rangesFromArchive(v)); });
        add(
            "notesSelectedRanges", [](const D& d) { return QVariant(archivedRanges(d.notesSelectedRanges())); },
            [](D& d, const QVariant& v) { d.setNotesSelectedRanges(rangesFromArchive(v)); });
        add(
            "outlinerState",
            [](const D& d) {
                // An empty state is archived as no value, and a missing one is read as an empty
                // list, so the two are the same for this key. The string list is converted to a
                // list of variants, as a property list holds it.
                return d.outlinerState().isEmpty() ? QVariant() : QVariant(QVariant(d.outlinerState()).toList());
            },
            [](D& d, const QVariant& v) { d.setOutlinerState(stringListValue(v).value_or(QStringList())); });
        add(
            "selectedSubdocumentUUIDs",
            [](const D& d) {
                // Here unset and empty differ: an unset optional gives no value, while an empty
                // list is archived as an empty list. The setter takes the reader's optional as it
                // is, so an unreadable value means unset.
                return d.selectedSubdocumentUUIDs() ? QVariant(QVariant(*d.selectedSubdocumentUUIDs()).toList())
                                                    : QVariant();
            },
            [](D& d, const QVariant& v) { d.setSelectedSubdocumentUUIDs(stringListValue(v)); });
        add(
            "corkboardArrangement", [](const D& d) { return QVariant(qint64(d.corkboardArrangement())); },
            scalar(key("corkboardArrangement"), unsignedInteger, &D::setCorkboardArrangement));
        add(
            "childCorkboardInfo", [](const D& d) { return QVariant(d.childCorkboardInfo()); },
            [](D& d, const QVariant& v) { d.setChildCorkboardInfo(cardInfoFromArchive(v)); });
        add(
            "userXMLDataString", [](const D& d) { return optionalString(d.userXMLDataString()); },
            [](D& d, const QVariant& v) { d.setUserXMLDataString(stringOrNull(v)); });
        add(
            "tags", [](const D& d) { return d.tags().isEmpty() ? QVariant() : QVariant(d.tags()); },
            [](D& d, const QVariant& v) { d.setTags(listValue(v).value_or(QVariantList())); });
        add(
            "synopsisString", [](const D& d) { return optionalString(d.synopsisString()); },
            [](D& d, const QVariant& v) { d.setSynopsisString(stringOrNull(v)); });
        add(
            "wordCountTarget", [](const D& d) { return QVariant(qint64(d.wordCountTarget())); },
            scalar(key("wordCountTarget"), unsignedInteger, &D::setWordCountTarget));
        add(
            "legacyBinderID", [](const D& d) { return QVariant(d.legacyBinderID()); },
            scalar(key("legacyBinderID"), integer, &D::setLegacyBinderID));
        add(
            "legacyChildTemplateID", [](const D& d) { return QVariant(d.legacyChildTemplateID()); },
            scalar(key("legacyChildTemplateID"), integer, &D::setLegacyChildTemplateID));
        return t;
    }();
    return table;
}

// The item's own persistent keys, in the order copying and archiving walk them.
const QStringList& ownKeys()
{
    // The order carries meaning. "type" stands before "showsSynopsisImage" because setType()
    // overwrites that flag: a text item with the flag on would lose it if the type came last.
    // "modifiedDate" stands before "createdDate" because the created date falls back to it. A new
    // key needs an entry here and one in accessors(), and a scalar one also a rule in
    // setNilValueForKey().
    static const QStringList keys {QStringLiteral("sectionType"), QStringLiteral("defaultSubdocumentSectionType"),
        QStringLiteral("type"), QStringLiteral("status"), QStringLiteral("label"), QStringLiteral("modifiedDate"),
        QStringLiteral("createdDate"), QStringLiteral("customMetaData"), QStringLiteral("includeInExport"),
        QStringLiteral("groupViewType"), QStringLiteral("binderSeparator"), QStringLiteral("textMode"),
        QStringLiteral("pathExtension"), QStringLiteral("indexCardImagePathExtension"), QStringLiteral("iconFilename"),
        QStringLiteral("externalApplicationPath"), QStringLiteral("mediaSettings"), QStringLiteral("targetCount"),
        QStringLiteral("targetCountType"), QStringLiteral("usesTargetNotifications"),
        QStringLiteral("showsTargetOverrun"), QStringLiteral("showsTargetOverrunAllowance"),
        QStringLiteral("targetOverrunAllowance"), QStringLiteral("targetMinimum"), QStringLiteral("showsSynopsisImage"),
        QStringLiteral("synopsisImageScaling"), QStringLiteral("synopsisImageAlignment"), QStringLiteral("keywords"),
        QStringLiteral("bookmarks"), QStringLiteral("defaultChildTemplateUUID"), QStringLiteral("selectedRanges"),
        QStringLiteral("notesSelectedRanges"), QStringLiteral("outlinerState"),
        QStringLiteral("selectedSubdocumentUUIDs"), QStringLiteral("corkboardArrangement"),
        QStringLiteral("childCorkboardInfo"), QStringLiteral("userXMLDataString"), QStringLiteral("tags"),
        QStringLiteral("synopsisString"), QStringLiteral("wordCountTarget"), QStringLiteral("legacyBinderID"),
        QStringLiteral("legacyChildTemplateID")};
    return keys;
}

// Checks an archive from outside before decoding: every child is an archive, the tree is not deeper than
// the nodes' decoding allows and holds no more items than the item limit.
bool archiveIsWithinLimits(const QVariantMap& archive, int depth, qsizetype& items)
{
    // The counter is shared by the whole recursion through the reference, so it limits the tree
    // and not each branch; depth is passed by value and follows one branch. With a limit of 3, a
    // root with three children fails at the third child, the fourth item counted. Testing before
    // the children are looked at also bounds this recursion.
    if (++items > PLMBinderDocument::pasteboardItemLimit || depth > JXBaseNode::MaximumArchiveDepth)
        return false;
    const QVariant children = archive.value(QStringLiteral("children"));
    // No "children" entry is fine and means an item without children. An entry that is present but
    // no list refuses the archive.
    if (!children.isValid())
        return true;
    const auto list = PLMArchiveValues::listValue(children);
    if (!list)
        return false;
    // One bad child refuses the whole tree, unlike the field readers above, which drop a bad entry
    // and go on.
    for (const QVariant& child : *list) {
        const auto childArchive = PLMArchiveValues::mapValue(child);
        if (!childArchive || !archiveIsWithinLimits(*childArchive, depth + 1, items))
            return false;
    }
    return true;
}

} // namespace binderitemarchive

PLMBinderDocumentSortDelegate::~PLMBinderDocumentSortDelegate() = default;

const PLMBinderDocument::Extras& PLMBinderDocument::noExtras()
{
    // A single constant block, made on first use, lets the fields of an item without extras be
    // read without giving it a block. Changes have to go through editableExtras(), never through
    // this object.
    static const Extras none;
    return none;
}

QList<platform::Range> PLMBinderDocument::caretAtStart()
{
    // The same range that rangesFromArchive() falls back to. Returning it by value is cheap, as Qt
    // lists share their data until one is changed.
    static const QList<platform::Range> caret {platform::Range(0, 0)};
    return caret;
}

PLMBinderDocument::PLMBinderDocument()
    : PLMBinderDocument(QString())
{
}

PLMBinderDocument::PLMBinderDocument(const QString& uniqueID)
    : JXBaseNode(uniqueID)
{
    // An empty title, not a null one, so a new item has a title value from the start.
    setTitle(QStringLiteral(""));
    // The clock is read once so that both dates are exactly equal. The fields are assigned
    // directly because setModifiedDate() would post a notification for an item still under
    // construction.
    const QDateTime now = QDateTime::currentDateTime();
    m_createdDate = now;
    m_modifiedDate = now;
}

PLMBinderDocument::~PLMBinderDocument() = default;

PLMBinderDocument::Pointer PLMBinderDocument::init()
{
    return std::make_shared<PLMBinderDocument>();
}

PLMBinderDocument::Pointer PLMBinderDocument::initLeaf()
{
    return initLeafWithUniqueID(QString());
}

PLMBinderDocument::Pointer PLMBinderDocument::initLeafWithUniqueID(const QString& uniqueID)
{
    // The type is written to the field directly; the item is new and nobody has seen it yet. A
    // null identifier, as initLeaf() passes, goes on to the constructor just as in the default
    // one.
    auto item = std::make_shared<PLMBinderDocument>(uniqueID);
    item->setLeaf(true);
    item->m_type = TextType;
    return item;
}

JXBaseNodePointer PLMBinderDocument::makeNode() const
{
    // The unchecked casts in binderChildren(), binderChildAtIndex() and binderParent() hold only
    // while the nodes of the tree are binder items, so this has to return this class or one
    // derived from it.
    return init();
}

PLMBinderDocument::Pointer PLMBinderDocument::cast(const JXBaseNodePointer& node)
{
    // The checked cast: null for a null node and for a node of another class. Use it where the
    // node's class is not certain.
    return std::dynamic_pointer_cast<PLMBinderDocument>(node);
}

PLMBinderDocument::Pointer PLMBinderDocument::sharedFromThis()
{
    // The item must already be owned by a shared pointer; otherwise shared_from_this() throws
    // std::bad_weak_ptr. That rules out calling this from a constructor.
    return std::static_pointer_cast<PLMBinderDocument>(shared_from_this());
}

PLMBinderDocumentList PLMBinderDocument::binderChildren() const
{
    // Builds a new list of shared pointers, so a caller may change the tree while walking it.
    // Changing the list does not change the item's children; setBinderChildren() does that.
    PLMBinderDocumentList list;
    list.reserve(childCount());
    for (const JXBaseNodePointer& child : children())
        list.append(std::static_pointer_cast<PLMBinderDocument>(child));
    return list;
}

PLMBinderDocument::Pointer PLMBinderDocument::binderChildAtIndex(qsizetype index) const
{
    return std::static_pointer_cast<PLMBinderDocument>(childAtIndex(index));
}

PLMBinderDocument::Pointer PLMBinderDocument::binderParent() const
{
    // A root has no parent, and the cast of a null pointer gives null, so callers must test the
    // result.
    return std::static_pointer_cast<PLMBinderDocument>(parent());
}

void PLMBinderDocument::childrenDidChange()
{
    // This item's own kept children go first and without a condition; the walk below starts only
    // at the parent.
    m_writtenIndexChildren.reset();
    dropWrittenIndexChildrenOfAncestors();
}

// Example: in Draft > Part > Chapter, a change to the children of Chapter clears Part and then
// Draft. If Part holds nothing, Draft holds nothing either and the walk ends at once. Code that
// fills m_writtenIndexChildren must keep to this rule, or an outdated ancestor would be missed.
void PLMBinderDocument::dropWrittenIndexChildrenOfAncestors()
{
    // An ancestor keeps its children only while every folder between keeps its own, so the walk ends at the
    // first ancestor without them.
    for (Pointer ancestor = cast(parent()); ancestor && ancestor->m_writtenIndexChildren;
         ancestor = cast(ancestor->parent()))
        ancestor->m_writtenIndexChildren.reset();
}

void PLMBinderDocument::setType(qint64 type)
{
    // Setters here call this before they touch a field, so that index output written from the old
    // value is not used again. A new setter for a stored field needs the same call.
    dropWrittenIndexElement();
    m_type = type;
    // Overwrites any earlier choice: an item turned from text into an image shows its image, and
    // one turned back into text does not. Code that wants another value must set the flag after
    // the type.
    m_showsSynopsisImage = type == ImageType || type == MediaType;
}

bool PLMBinderDocument::isTextTypeCode(qint64 type)
{
    // Folders count as text types too, so this does not tell a document from a folder.
    return type == TextType || type == FolderType || type == LegacySavedSearchType;
}

bool PLMBinderDocument::isRootTypeCode(qint64 type)
{
    // Takes a bare code, so a type can be tested before any item has it.
    return type == DraftFolderType || type == ResearchFolderType || type == TrashFolderType;
}

bool PLMBinderDocument::isTextType() const
{
    return isTextTypeCode(type());
}

bool PLMBinderDocument::isMediaType() const
{
    const qint64 t = type();
    // Text, folder, root and collection types are all outside this list, so a false result does
    // not mean that the item is a text.
    return t == ImageType || t == PDFType || t == MediaType || t == WebArchiveType || t == OtherType;
}

bool PLMBinderDocument::isSpecialRootFolderType() const
{
    return isRootTypeCode(type());
}

bool PLMBinderDocument::isRepresentedCollectionType() const
{
    // Looks at the type only. The collection itself may still be unset, which is why callers test
    // the pointer as well.
    return type() == CompileRepresentationType || type() == EditorRepresentationType;
}

void PLMBinderDocument::setCreatedDate(const QDateTime& date)
{
    dropWrittenIndexElement();
    // An invalid date is replaced by the modified date as it is at this moment; a later change of
    // that date does not carry over. If the modified date is invalid too, so is the result.
    m_createdDate = date.isValid() ? date : m_modifiedDate;
}

void PLMBinderDocument::setModifiedDate(const QDateTime& date)
{
    dropWrittenIndexElement();
    m_modifiedDate = date;
    // Posted after the field is set, so observers that ask the item see the new date. It is posted
    // even if the date equals the old one.
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentModifiedDateDidChangeNotification, this);
}

void PLMBinderDocument::setGroupViewType(qint64 groupViewType)
{
    dropWrittenIndexElement();
    m_groupViewType = groupViewType;
    // Both conditions are needed: an item of another type keeps its view type to itself even if it
    // holds a collection.
    if (isRepresentedCollectionType() && extras().representedCollection)
        extras().representedCollection->setGroupViewType(groupViewType);
}

bool PLMBinderDocument::mediaFileIsAlias() const
{
    // A missing key reads as false, so files are not aliases unless the setting says so.
    return extras().mediaSettings.value(PLMMediaIsAliasKey).toBool();
}

void PLMBinderDocument::setMediaFileIsAlias(bool isAlias)
{
    dropWrittenIndexElement();
    // False is stored as a value and does not remove the key.
    editableExtras().mediaSettings.insert(PLMMediaIsAliasKey, isAlias);
}

QString PLMBinderDocument::aliasPath() const
{
    return extras().mediaSettings.value(PLMMediaAliasPathKey).toString();
}

void PLMBinderDocument::setAliasPath(const QString& path)
{
    dropWrittenIndexElement();
    // Null removes the setting, and aliasPath() then returns a null string again. An empty but
    // non-null path is stored.
    if (path.isNull())
        editableExtras().mediaSettings.remove(PLMMediaAliasPathKey);
    else
        editableExtras().mediaSettings.insert(PLMMediaAliasPathKey, path);
}

QUrl PLMBinderDocument::originalMediaURL() const
{
    return extras().mediaSettings.value(PLMMediaOriginalURLKey).toUrl();
}

void PLMBinderDocument::setOriginalMediaURL(const QUrl& url)
{
    dropWrittenIndexElement();
    if (url.isEmpty())
        editableExtras().mediaSettings.remove(PLMMediaOriginalURLKey);
    else
        editableExtras().mediaSettings.insert(PLMMediaOriginalURLKey, url);
}

bool PLMBinderDocument::mediaFileContainsSoundOnly() const
{
    return extras().mediaSettings.value(PLMMediaFileContainsSoundOnlyKey).toBool();
}

void PLMBinderDocument::setChildCorkboardInfo(const QVariantMap& info)
{
    dropWrittenIndexElement();
    // Setting an equal table leaves the generation alone and does not call the collection.
    if (extras().childCards == info)
        return;
    // The table must be in place before the hand-over, which reads it back from the extras.
    editableExtras().childCards = PLMChildCardTable(info);
    handCorkboardInfoToCollection();
}

// The generation rises by one with each hand-over, say from 4 to 5, so code that noted 4 can tell
// that its card info is out of date. The map for the collection is built only if there is a
// collection to take it.
void PLMBinderDocument::handCorkboardInfoToCollection()
{
    // Without extras there is no info, nor was there any.
    if (m_extras)
        ++m_extras->childCorkboardInfoGeneration;
    if (isRepresentedCollectionType() && extras().representedCollection)
        extras().representedCollection->setCorkboardInfo(extras().childCards.variantMap());
}

void PLMBinderDocument::setRepresentedCollection(const std::shared_ptr<PLMCollection>& collection)
{
    dropWrittenIndexElement();
    // Detaching drops the pointer only; the title and card info taken from the collection stay. An
    // item without extras is left without them.
    if (!collection) {
        if (m_extras)
            m_extras->representedCollection.reset();
        return;
    }
    editableExtras().representedCollection = collection;
    setTitle(collection->title());
    // Here the info flows from the collection to the item. The table is written directly, since
    // setChildCorkboardInfo() would send it straight back, and so the generation has to be raised
    // by hand. A collection without info clears the item's cards.
    editableExtras().childCards = PLMChildCardTable(collection->corkboardInfo().value_or(QVariantMap()));
    ++editableExtras().childCorkboardInfoGeneration;
}

void PLMBinderDocument::updateRepresentedCollectionBinderUUIDsIfNecessary()
{
    // Items without a collection and search collections are left alone. For others the identifiers
    // are sent in the order of the children, and an item without children empties the collection's
    // list.
    const std::shared_ptr<PLMCollection>& collection = extras().representedCollection;
    if (!collection || collection->isSearchType())
        return;
    QStringList uuids;
    uuids.reserve(childCount());
    for (const JXBaseNodePointer& child : children())
        uuids.append(child->uniqueID());
    collection->setBinderDocumentUUIDs(uuids);
}

void PLMBinderDocument::setChildren(const JXBaseNodeList& children)
{
    // The base class must take the new children first, because the update below reads them from
    // the node; the other way round the collection would get the old list.
    JXBaseNode::setChildren(children);
    updateRepresentedCollectionBinderUUIDsIfNecessary();
}

void PLMBinderDocument::setBinderChildren(const PLMBinderDocumentList& children)
{
    // Copies the pointers into a list of base nodes and goes through setChildren(), so the
    // collection is updated here as well.
    setChildren(JXBaseNodeList(children.cbegin(), children.cend()));
}

bool PLMBinderDocument::acceptsParent(const JXBaseNode& newParent) const
{
    // A representative item lists the collection's items without taking them out of the binder.
    const auto* item = dynamic_cast<const PLMBinderDocument*>(&newParent);
    // An item put under a representative item keeps its folder as parent. A new parent that is not
    // a binder item passes this test and leaves the decision to the current parent.
    if (item && item->isRepresentedCollectionType())
        return false;
    // An item whose parent is a representative item accepts no other parent. From folder to
    // folder, or with no parent yet, the answer is true.
    const Pointer current = binderParent();
    return !(current && current->isRepresentedCollectionType());
}

QStringList PLMBinderDocument::mutableKeys() const
{
    // The item's own keys come before those of the base class; the joined list is made once and
    // shared by all items.
    static const QStringList keys = binderitemarchive::ownKeys() + JXBaseNode::mutableKeys();
    return keys;
}

QVariant PLMBinderDocument::valueForKey(const QString& key) const
{
    // The item's table has precedence, so a key that the base class also knows would be answered
    // here.
    const auto& table = binderitemarchive::accessors();
    const auto it = table.constFind(key);
    if (it != table.cend())
        return it->get(*this);
    return JXBaseNode::valueForKey(key);
}

void PLMBinderDocument::setValueForKey(const QVariant& value, const QString& key)
{
    const auto& table = binderitemarchive::accessors();
    const auto it = table.constFind(key);
    if (it != table.cend()) {
        it->set(*this, value);
        return;
    }
    JXBaseNode::setValueForKey(value, key);
}

void PLMBinderDocument::setArchivedValueForKey(const QVariant& value, const QString& key)
{
    if (key == QLatin1String("uniqueID")) {
        // The identifier names the item's folder: anything but a UUID keeps the new one made at creation.
        const QString uuid = PLMArchiveValues::stringValue(value).value_or(QString());
        // A missing identifier or one that is not a text arrives here as an empty string and is
        // passed over without a message; only a text that fails the test is logged. The log shows
        // at most 80 characters, as the text can have any length.
        if (PLMBinderIdentifiers::isValidItemIdentifier(uuid))
            setUniqueID(uuid);
        else if (!uuid.isEmpty())
            qWarning().noquote() << "Binder item read with an identifier that is not a UUID; it gets a new one:"
                                 << uuid.left(80);
        return;
    }
    JXBaseNode::setArchivedValueForKey(value, key);
}

void PLMBinderDocument::setNilValueForKey(const QString& key)
{
    // Each scalar key of the accessor table needs a rule in this method. The keys read as unsigned
    // are all in this set, as -1 would not fit them.
    static const QSet<QString> zero {QStringLiteral("textMode"), QStringLiteral("targetCount"),
        QStringLiteral("wordCountTarget"), QStringLiteral("targetCountType"), QStringLiteral("targetOverrunAllowance"),
        QStringLiteral("targetMinimum"), QStringLiteral("synopsisImageScaling"),
        QStringLiteral("synopsisImageAlignment"), QStringLiteral("corkboardArrangement")};
    static const QSet<QString> off {QStringLiteral("binderSeparator"), QStringLiteral("usesTargetNotifications"),
        QStringLiteral("showsTargetOverrun"), QStringLiteral("showsTargetOverrunAllowance")};
    static const QSet<QString> none {QStringLiteral("status"), QStringLiteral("label"), QStringLiteral("groupViewType"),
        QStringLiteral("legacyBinderID"), QStringLiteral("legacyChildTemplateID")};
    // Rules that use setValueForKey() come back through the accessor table with a value of the
    // right kind. The rule for the synopsis image depends on type(), so it gives the right default
    // only once the type has been set.
    if (zero.contains(key))
        setValueForKey(qint64(0), key);
    else if (off.contains(key))
        setValueForKey(false, key);
    else if (none.contains(key)) // no label or status: -1, never the first entry of the list
        setValueForKey(qint64(-1), key);
    else if (key == QLatin1String("includeInExport")) // the default of every new item
        setIncludeInExport(true);
    else if (key == QLatin1String("type")) // never a root type by accident
        setType(TextType);
    else if (key == QLatin1String("showsSynopsisImage"))
        setShowsSynopsisImage(type() == ImageType || type() == MediaType);
    else
        JXBaseNode::setNilValueForKey(key);
}

PLMBinderDocument::Pointer PLMBinderDocument::copyItem() const
{
    // The base class returns the copy as a plain node; the checked cast gives null if it is not a
    // binder item.
    return cast(copy());
}

QStringList PLMBinderDocument::writableTypesForPasteboard() const
{
    // From the most complete form to the simplest: the archived item, its identifier, its title as
    // plain text.
    return {PLMPasteboardTypeBinderItem, PLMPasteboardTypeBinderUUID, JXBaseNode::PasteboardTypeString};
}

QVariant PLMBinderDocument::pasteboardPropertyListForType(const QString& type) const
{
    if (type == JXBaseNode::PasteboardTypeString)
        return title();
    if (type == PLMPasteboardTypeBinderUUID)
        return uniqueID();
    // Any type other than the two above gets the archive, so callers should ask only for types
    // from writableTypesForPasteboard().
    return platform::writeBinaryPropertyList(encodeWithCoder());
}

QStringList PLMBinderDocument::readableTypesForPasteboard()
{
    // Only the archive can rebuild an item; an identifier or a title alone is not accepted.
    return {PLMPasteboardTypeBinderItem};
}

PLMBinderDocument::Pointer PLMBinderDocument::initWithPasteboardPropertyList_ofType(
    const QVariant& data, const QString& type)
{
    // Each failed check returns null, and a caller has to expect that. The type name alone is not
    // enough: the data must also be a byte array.
    if (type != PLMPasteboardTypeBinderItem || data.typeId() != QMetaType::QByteArray)
        return nullptr;
    const QByteArray bytes = data.toByteArray();
    // The size is tested before parsing, so data over the limit costs no parsing work.
    if (bytes.isEmpty() || bytes.size() > pasteboardDataLimit)
        return nullptr;
    const auto propertyList = platform::readPropertyList(bytes);
    const auto archive = propertyList ? PLMArchiveValues::mapValue(*propertyList) : std::nullopt;
    // The root is checked at depth 0 and counts as the first item. This check has to come before
    // initWithCoder(), which would otherwise build items from a tree of any size.
    qsizetype items = 0;
    if (!archive || !binderitemarchive::archiveIsWithinLimits(*archive, 0, items))
        return nullptr;
    // The decoded tree is already a parentless copy with the archive's identifiers.
    return initWithCoder<PLMBinderDocument>(*archive);
}
