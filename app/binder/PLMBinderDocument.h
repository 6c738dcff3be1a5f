#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderIdentifiers.h"
#include "app/binder/PLMChildCardTable.h"
#include "framework/foundation/JXBaseNode.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributedString.h"

#include <QDateTime>
#include <QFont>
#include <QPointF>
#include <QUrl>
#include <memory>
#include <optional>
#include <type_traits>

class PLMBinderDocument;
class PLMCollection;
struct PLMWrittenIndexElement;
struct PLMWrittenIndexChildren;
class PLMKeywordLookup;
class PLMBinderProjectPort;
class PLMProjectPort;
class PLMBinderMetadataPort;

using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;

Q_DECLARE_METATYPE(PLMBinderDocumentPointer)
Q_DECLARE_METATYPE(PLMBinderDocumentList)

// Keys of the media settings.
inline const QString PLMMediaImageScaleFactorKey = QStringLiteral("ImageScaleFactor");
inline const QString PLMMediaImageRotationKey = QStringLiteral("ImageRotation");
inline const QString PLMMediaImageScalesProportionallyKey = QStringLiteral("ImageScalesProportionally");
inline const QString PLMMediaImageFlippedHorizontallyKey = QStringLiteral("ImageFlippedHorizontally");
inline const QString PLMMediaImageFlippedVerticallyKey = QStringLiteral("ImageFlippedVertically");
inline const QString PLMMediaPDFPageKey = QStringLiteral("PDFPage");
inline const QString PLMMediaOriginalURLKey = QStringLiteral("OriginalURL"); // a QUrl
inline const QString PLMMediaPlaybackPositionKey = QStringLiteral("MediaPlaybackPosition");
inline const QString PLMMediaIsAliasKey = QStringLiteral("IsAlias");
inline const QString PLMMediaAliasPathKey = QStringLiteral("AliasPath");
inline const QString PLMMediaFileContainsSoundOnlyKey = QStringLiteral("PLMMediaFileContainsSoundOnly");

// Keys of a bookmark and of a keyword reference.
inline const QString PLMBookmarkDocumentUUIDKey = QStringLiteral("DocumentUUID");
inline const QString PLMBookmarkTitleKey = QStringLiteral("Title");
inline const QString PLMBookmarkURLStringKey = QStringLiteral("URLString");
inline const QString PLMBookmarkBinderIDKey = QStringLiteral("BinderID");
inline const QString PLMKeywordIDKey = QStringLiteral("keywordID");

// The preference that makes text items with subdocuments act as groups.
inline const QString PLMTreatDocumentsWithChildrenAsGroups = QStringLiteral("PLMTreatDocumentsWithChildrenAsGroups");

// The outliner's order of an item's children for sort keys it knows (the item then caches it).
class PLM_EXPORT PLMBinderDocumentSortDelegate {
public:
    virtual ~PLMBinderDocumentSortDelegate();
    virtual bool shouldHandleSortKey_forBinderDocument(const QString& sortKey, const PLMBinderDocument& item) = 0;
    // Nullopt when the delegate gives no order after all.
    virtual std::optional<PLMBinderDocumentList> sortedChildrenOfBinderDocument_byKey(
        const PLMBinderDocument& item, const QString& sortKey)
        = 0;
};

// One item of the binder: a root, a folder, a text or an imported research file, with every per-item
// setting the project index stores and the editors' remembered view state. Its texts live in its folder of
// the package, named by its UUID, and in the project document's cache.
//
// Representative items (types 31 and 32) stand for a collection: they list the collection's items as their
// children without becoming their parent, pass some of their settings on to the collection, and are never
// saved.
class PLM_EXPORT PLMBinderDocument : public JXBaseNode {
public:
    using Pointer = PLMBinderDocumentPointer;

    enum Type : qint64 {
        DraftFolderType = 0,
        ResearchFolderType = 1,
        TrashFolderType = 2,
        FolderType = 15,
        TextType = 20,
        ImageType = 21,
        PDFType = 22,
        MediaType = 23,
        WebArchiveType = 24,
        OtherType = 26,
        LegacySavedSearchType = 30,
        CompileRepresentationType = 31,
        EditorRepresentationType = 32,
    };

    // A folder-shaped item (type 15, not a leaf, title "") with a new UUID and the initial settings; made
    // through init() or initLeaf(), as items live in shared pointers.
    PLMBinderDocument();
    // The same with the UUID given (a new one when null).
    explicit PLMBinderDocument(const QString& uniqueID);
    ~PLMBinderDocument() override;

    static Pointer init();
    // The same as a leaf text item (type 20).
    static Pointer initLeaf();
    // A leaf text item with the UUID given (a new one when null), as an item read from the index is made.
    static Pointer initLeafWithUniqueID(const QString& uniqueID);

    // The node as an item (null for another kind of node).
    static Pointer cast(const JXBaseNodePointer& node);
    Pointer sharedFromThis();
    PLMBinderDocumentList binderChildren() const;
    Pointer binderChildAtIndex(qsizetype index) const;
    Pointer binderParent() const;

    // Type and its predicates.
    qint64 type() const { return m_type; }
    // Also shows the card picture for images and media, and hides it for every other type.
    void setType(qint64 type);
    // Texts, folders and old saved searches (not the roots).
    bool isTextType() const;
    bool isMediaType() const;
    bool isFolder() const { return !isLeaf(); }
    bool isSpecialRootFolderType() const;
    bool isRepresentedCollectionType() const;
    static bool isTextTypeCode(qint64 type);
    static bool isRootTypeCode(qint64 type);

    // Section types: null when none (structure-based).
    QString sectionType() const { return m_sectionType; }
    void setSectionType(const QString& sectionType)
    {
        m_sectionType = sectionType;
        dropWrittenIndexElement();
    }
    QString defaultSubdocumentSectionType() const { return extras().defaultSubdocumentSectionType; }
    void setDefaultSubdocumentSectionType(const QString& type)
    {
        setExtra(&Extras::defaultSubdocumentSectionType, type);
    }

    // Label and status identifiers, -1 for none.
    qint64 label() const { return m_label; }
    void setLabel(qint64 label)
    {
        m_label = label;
        dropWrittenIndexElement();
    }
    qint64 status() const { return m_status; }
    void setStatus(qint64 status)
    {
        m_status = status;
        dropWrittenIndexElement();
    }

    QDateTime createdDate() const { return m_createdDate; }
    // A null date stores the modification date instead.
    void setCreatedDate(const QDateTime& date);
    QDateTime modifiedDate() const { return m_modifiedDate; }
    // Posts PLMBinderDocumentModifiedDateDidChangeNotification (object: this item) every time.
    void setModifiedDate(const QDateTime& date);

    bool includeInExport() const { return m_includeInExport; }
    void setIncludeInExport(bool include)
    {
        m_includeInExport = include;
        dropWrittenIndexElement();
    }
    // How the item opens as a group: -1 the editor's choice, else 0 single, 1 joined, 2 corkboard, 3 outliner.
    qint64 groupViewType() const { return m_groupViewType; }
    // A representative item also sets its collection's view mode.
    void setGroupViewType(qint64 groupViewType);
    bool binderSeparator() const { return m_binderSeparator; }
    void setBinderSeparator(bool separator)
    {
        m_binderSeparator = separator;
        dropWrittenIndexElement();
    }

    // Field identifier to stored text (typed access below).
    const QVariantMap& customMetaData() const { return extras().customMetaData; }
    QVariantMap& mutableCustomMetaData()
    {
        dropWrittenIndexElement();
        return editableExtras().customMetaData;
    }
    void setCustomMetaData(const QVariantMap& metaData) { setExtra(&Extras::customMetaData, metaData); }

    // 0 ordinary text, 1 script.
    quint64 textMode() const { return m_textMode; }
    void setTextMode(quint64 textMode)
    {
        m_textMode = textMode;
        dropWrittenIndexElement();
    }

    QString pathExtension() const { return extras().pathExtension; }
    void setPathExtension(const QString& extension) { setExtra(&Extras::pathExtension, extension); }
    QString indexCardImagePathExtension() const { return extras().indexCardImagePathExtension; }
    void setIndexCardImagePathExtension(const QString& extension)
    {
        setExtra(&Extras::indexCardImagePathExtension, extension);
    }
    QString iconFilename() const { return extras().iconFilename; }
    void setIconFilename(const QString& name) { setExtra(&Extras::iconFilename, name); }
    QString externalApplicationPath() const { return extras().externalApplicationPath; }
    void setExternalApplicationPath(const QString& path) { setExtra(&Extras::externalApplicationPath, path); }

    // Media view settings (keys above); "OriginalURL" holds a QUrl.
    const QVariantMap& mediaSettings() const { return extras().mediaSettings; }
    QVariantMap& mutableMediaSettings()
    {
        dropWrittenIndexElement();
        return editableExtras().mediaSettings;
    }
    void setMediaSettings(const QVariantMap& settings) { setExtra(&Extras::mediaSettings, settings); }
    bool mediaFileIsAlias() const;
    void setMediaFileIsAlias(bool isAlias);
    // Null when none; setting a null path removes it.
    QString aliasPath() const;
    void setAliasPath(const QString& path);
    QUrl originalMediaURL() const;
    void setOriginalMediaURL(const QUrl& url);
    bool mediaFileContainsSoundOnly() const;

    // Targets.
    quint64 targetCount() const { return extras().targetCount; }
    void setTargetCount(quint64 count) { setExtra(&Extras::targetCount, count); }
    quint64 wordCountTarget() const { return extras().targetCount; }
    void setWordCountTarget(quint64 count) { setExtra(&Extras::targetCount, count); }
    // 0 words, 1 characters.
    qint64 targetCountType() const { return extras().targetCountType; }
    void setTargetCountType(qint64 type) { setExtra(&Extras::targetCountType, type); }
    bool usesTargetNotifications() const { return extras().usesTargetNotifications; }
    void setUsesTargetNotifications(bool uses) { setExtra(&Extras::usesTargetNotifications, uses); }
    bool showsTargetOverrun() const { return extras().showsTargetOverrun; }
    void setShowsTargetOverrun(bool shows) { setExtra(&Extras::showsTargetOverrun, shows); }
    bool showsTargetOverrunAllowance() const { return extras().showsTargetOverrunAllowance; }
    void setShowsTargetOverrunAllowance(bool shows) { setExtra(&Extras::showsTargetOverrunAllowance, shows); }
    quint64 targetOverrunAllowance() const { return extras().targetOverrunAllowance; }
    void setTargetOverrunAllowance(quint64 allowance) { setExtra(&Extras::targetOverrunAllowance, allowance); }
    quint64 targetMinimum() const { return extras().targetMinimum; }
    void setTargetMinimum(quint64 minimum) { setExtra(&Extras::targetMinimum, minimum); }

    // Index card picture.
    // Kept with the item itself: a board asks it of every card it lays out.
    bool showsSynopsisImage() const { return m_showsSynopsisImage; }
    void setShowsSynopsisImage(bool shows)
    {
        dropWrittenIndexElement();
        m_showsSynopsisImage = shows;
    }
    // 0 scale to fit, 4 fit horizontally, 5 fit vertically.
    quint64 synopsisImageScaling() const { return extras().synopsisImageScaling; }
    void setSynopsisImageScaling(quint64 scaling) { setExtra(&Extras::synopsisImageScaling, scaling); }
    // 0 centre, 1 top (left), 2 bottom (right).
    quint64 synopsisImageAlignment() const { return extras().synopsisImageAlignment; }
    void setSynopsisImageAlignment(quint64 alignment) { setExtra(&Extras::synopsisImageAlignment, alignment); }

    // Keyword references: maps with "keywordID" holding an integer.
    const QVariantList& keywords() const { return extras().keywords; }
    QVariantList& mutableKeywords()
    {
        dropWrittenIndexElement();
        return editableExtras().keywords;
    }
    void setKeywords(const QVariantList& keywords) { setExtra(&Extras::keywords, keywords); }
    // Bookmarks: maps with "DocumentUUID", "Title", "URLString" (or "BinderID" from the previous format).
    const QVariantList& bookmarks() const { return extras().bookmarks; }
    QVariantList& mutableBookmarks()
    {
        dropWrittenIndexElement();
        return editableExtras().bookmarks;
    }
    void setBookmarks(const QVariantList& bookmarks) { setExtra(&Extras::bookmarks, bookmarks); }

    // Null when inherited from an ancestor.
    QString defaultChildTemplateUUID() const { return extras().defaultChildTemplateUUID; }
    void setDefaultChildTemplateUUID(const QString& uuid) { setExtra(&Extras::defaultChildTemplateUUID, uuid); }

    // Remembered editor state.
    const QList<platform::Range>& selectedRanges() const { return m_selectedRanges; }
    // An equal list keeps the one held, which is most often the shared default.
    void setSelectedRanges(const QList<platform::Range>& ranges)
    {
        if (ranges != m_selectedRanges)
            m_selectedRanges = ranges;
        dropWrittenIndexElement();
    }
    const QList<platform::Range>& notesSelectedRanges() const { return extras().notesSelectedRanges; }
    void setNotesSelectedRanges(const QList<platform::Range>& ranges)
    {
        if (ranges != notesSelectedRanges())
            editableExtras().notesSelectedRanges = ranges;
        dropWrittenIndexElement();
    }
    // Identifiers of the expanded rows of the item's outliner.
    const QStringList& outlinerState() const { return extras().outlinerState; }
    void setOutlinerState(const QStringList& state) { setExtra(&Extras::outlinerState, state); }
    // Absent until a corkboard or outliner stored a selection (then possibly empty).
    const std::optional<QStringList>& selectedSubdocumentUUIDs() const { return extras().selectedSubdocumentUUIDs; }
    void setSelectedSubdocumentUUIDs(const std::optional<QStringList>& uuids)
    {
        setExtra(&Extras::selectedSubdocumentUUIDs, uuids);
    }
    // 0 grid, 1 freeform, 2 label threads.
    quint64 corkboardArrangement() const { return extras().corkboardArrangement; }
    void setCorkboardArrangement(quint64 arrangement) { setExtra(&Extras::corkboardArrangement, arrangement); }

    // Child UUID to its freeform card entry. A representative item hands a changed table to its collection.
    const QVariantMap& childCorkboardInfo() const { return extras().childCards.variantMap(); }
    // Whether any child has a card entry, answered without the file's form of the table.
    bool hasChildCorkboardInfo() const { return !extras().childCards.isEmpty(); }
    // Changes with every change of the child corkboard info: what a view derives from it can tell it is current.
    quint64 childCorkboardInfoGeneration() const { return extras().childCorkboardInfoGeneration; }
    void setChildCorkboardInfo(const QVariantMap& info);

    // Representation of a collection (never saved).
    std::shared_ptr<PLMCollection> representedCollection() const { return extras().representedCollection; }
    // Takes the collection's title and card information.
    void setRepresentedCollection(const std::shared_ptr<PLMCollection>& collection);
    QString representedCollectionIdentifier() const { return extras().representedCollectionIdentifier; }
    void setRepresentedCollectionIdentifier(const QString& identifier)
    {
        if (m_extras || !identifier.isNull())
            editableExtras().representedCollectionIdentifier = identifier;
    }
    // A representative of a collection that is not a search: the collection's members become the UUIDs of
    // the children, in order.
    void updateRepresentedCollectionBinderUUIDsIfNecessary();

    // Previous project format.
    qint64 legacyBinderID() const { return extras().legacyBinderID; }
    void setLegacyBinderID(qint64 id) { setExtra(&Extras::legacyBinderID, id); }
    qint64 legacyChildTemplateID() const { return extras().legacyChildTemplateID; }
    void setLegacyChildTemplateID(qint64 id) { setExtra(&Extras::legacyChildTemplateID, id); }
    bool legacyPageBreakBefore() const { return extras().legacyPageBreakBefore; }
    void setLegacyPageBreakBefore(bool pageBreak) { setExtra(&Extras::legacyPageBreakBefore, pageBreak); }
    // The raw "UserData" element of the index, written back unchanged; null when none.
    QString userXMLDataString() const { return extras().userXMLDataString; }
    void setUserXMLDataString(const QString& text) { setExtra(&Extras::userXMLDataString, text); }
    // Only while converting projects of the oldest format.
    const QVariantList& tags() const { return extras().tags; }
    void setTags(const QVariantList& tags) { setExtra(&Extras::tags, tags); }
    QString synopsisString() const { return m_synopsisString; }
    void setSynopsisString(const QString& synopsis)
    {
        m_synopsisString = synopsis;
        dropWrittenIndexElement();
    }

    // Tree. A representative item then rewrites its collection's members.
    void setChildren(const JXBaseNodeList& children) override;
    void setBinderChildren(const PLMBinderDocumentList& children);

    // Archiving: the item's persistent keys then the node's. Values are property lists; the nil rule of
    // setNilValueForKey applies to scalars that are missing or of the wrong type.
    QStringList mutableKeys() const override;
    QVariant valueForKey(const QString& key) const override;
    void setValueForKey(const QVariant& value, const QString& key) override;
    void setNilValueForKey(const QString& key) override;
    // A copy with the same UUIDs (children too) and no parent; never representative state or caches.
    Pointer copyItem() const;

    // Pasteboard: the archive (binary property-list bytes) under the item type and any type but these
    // two: the UUID under the UUID type and the title as plain text.
    QString archivingPasteboardType() const override { return PLMPasteboardTypeBinderItem; }
    QStringList writableTypesForPasteboard() const;
    QVariant pasteboardPropertyListForType(const QString& type) const;
    static QStringList readableTypesForPasteboard();
    // The item (with its subtree and identifiers) that archive bytes of the item type hold; null for any
    // other type, for data that is not an item archive, over pasteboardDataLimit bytes or holding more
    // than pasteboardItemLimit items.
    static Pointer initWithPasteboardPropertyList_ofType(const QVariant& data, const QString& type);
    static constexpr qsizetype pasteboardDataLimit = 256 * 1024 * 1024;
    static constexpr qsizetype pasteboardItemLimit = 200000;

    // Attribute transfer for sync.
    void applyAttributesFromBinderDocument_withProjectSpecificAttributesFromBinderDocument(
        const PLMBinderDocument* source, const PLMBinderDocument* projectSource);
    void applyAttributesFromBinderDocument(const PLMBinderDocument* source);
    void clearProjectSpecificAttributes();
    // Answers whether anything counted as a change.
    bool copyAllMobileAttributesFromBinderDocument_onlyUpdateIfNecessary(
        const PLMBinderDocument& source, bool onlyUpdateIfNecessary);
    bool copyAllMobileAttributesFromBinderDocument(const PLMBinderDocument& source);

    // Queries over the tree.
    PLMBinderDocumentList exportableChildren() const;
    PLMBinderDocumentList unexportableChildren() const;
    PLMBinderDocumentList textBasedChildren() const;
    PLMBinderDocumentList exportableDescendants() const;
    PLMBinderDocumentList unexportableDescendants() const;
    PLMBinderDocumentList textBasedDescendants() const;
    Pointer firstDescendantOfType(qint64 type) const;
    bool hasNonTextDescendants() const;
    bool hasTextBasedDescendants() const;
    bool childUniqueIDsMatchUniqueIDs(const QStringList& uuids) const;
    static PLMBinderDocumentList textItemsInArray(const PLMBinderDocumentList& items);
    static PLMBinderDocumentList allBinderDocumentsWithDescendantsFromArray(const PLMBinderDocumentList& items);
    // Each item with all its descendants, as a list of items.
    PLMBinderDocumentList binderDescendants() const;

    // Groups, titles and bookmarks.
    bool treatAsFolder() const;
    QString displayTitleForMainDocument(const PLMBinderProjectPort* mainDocument) const;
    QString menuTitleForMainDocument(const PLMBinderProjectPort* mainDocument) const;
    // The same asked of a whole project, whose binder part answers: callers need not see how it is made up.
    QString displayTitleForMainDocument(const PLMProjectPort* project) const;
    QString menuTitleForMainDocument(const PLMProjectPort* project) const;
    static QString menuTitleFromTitle(const QString& title);
    static QVariantList updatedBookmarksFromBookmarks_withUUIDChanges(
        const QVariantList& bookmarks, const QHash<QString, QString>& uuidChanges);
    void updateInternalBookmarks(const QHash<QString, QString>& uuidChanges);
    QString descriptionWithAllSettings() const;

    // Keywords.
    bool containsKeywordWithID(qint64 keywordID) const;
    // Answers whether anything was removed.
    bool removeKeywords(const QList<qint64>& keywordIDs);
    QString keywordStringFromProjectKeywords_joinedByString(
        const PLMKeywordLookup& projectKeywords, const QString& separator) const;
    // A null separator joins with ", ".
    platform::AttributedString attributedKeywordStringFromProjectKeywords_joinedByString_attributes_underlineByColor(
        const PLMKeywordLookup& projectKeywords, const QString& separator, const platform::Attributes& attributes,
        bool underlineByColor) const;
    // Cached for the same keyword titles, flags and font; a null font is the application font.
    platform::AttributedString attributedKeywordStringFromProjectKeywords_joinedByString_font_truncate_underlineByColor(
        const PLMKeywordLookup& projectKeywords, const QString& separator, const std::optional<QFont>& font,
        bool truncate, bool underlineByColor);
    platform::AttributedString
    attributedKeywordStringFromProjectKeywords_joinedByString_font_truncate_underlineByColor_useCached(
        const PLMKeywordLookup& projectKeywords, const QString& separator, const std::optional<QFont>& font,
        bool truncate, bool underlineByColor, bool useCached);

    // Custom metadata by field identifier.
    // A null value removes the key.
    void setString_forCustomMetaDataKey(const QString& value, const QString& key);
    // "" when nothing is stored.
    QString stringForCustomMetaDataKey(const QString& key) const;
    void setBool_forCustomMetaDataKey(bool value, const QString& key);
    // "yes", "true", "on" and "1" (any case) are ticked; nothing stored gives the default.
    bool boolForCustomMetaDataKey_defaultState(const QString& key, bool defaultState) const;
    void setTag_forCustomMetaDataKey(qint64 tag, const QString& key);
    // Dates with fractions of a second, zone-less local time when absolute; a null date removes the key.
    void setDate_forCustomMetaDataKey_isAbsolute(const QDateTime& date, const QString& key, bool isAbsolute);
    // Null when nothing is stored.
    QDateTime dateForCustomMetaDataKey_isAbsolute(const QString& key, bool isAbsolute) const;
    // The stored list item identifier when the field definition still lists it, else -1.
    qint64 tagForCustomMetaDataKey_metaDataInfo(const QString& key, const QVariantMap& metaDataInfo) const;
    // One "Title:<tab>value" part per field with a value; a null separator is a line break.
    platform::AttributedString attributedCustomMetaDataStringForMainDocument_joinedByString_attributes(
        const PLMBinderMetadataPort& mainDocument, const QString& separator,
        const platform::Attributes& attributes) const;
    // The non-empty stored values, in no defined order.
    QString customMetaDataJoinedByString(const QString& separator) const;

    // Freeform card information of the children (a representative item hands every change to its
    // collection). A place set answers itself as it reads back, after its round trip through text.
    QPointF setCorkboardCoordinate_andTimeStamp_forChildBinderDocument(
        QPointF coordinate, const QDateTime& timeStamp, const PLMBinderDocument& child);
    void setCorkboardCoordinate_forChildBinderDocument(QPointF coordinate, const PLMBinderDocument& child);
    void setCorkboardTimeStamp_forChildBinderDocument(const QDateTime& timeStamp, const PLMBinderDocument& child);
    QPointF corkboardCoordinateForChildBinderDocument(const PLMBinderDocument& child) const;
    bool hasCorkboardCoordinateForChildBinderDocument(const PLMBinderDocument& child) const;
    std::optional<QPointF> storedCorkboardCoordinateForChildBinderDocument(const PLMBinderDocument& child) const;
    QDateTime corkboardTimeStampForChildBinderDocument(const PLMBinderDocument& child) const;
    void removeCorkboardInfoForChildBinderDocument(const PLMBinderDocument& child);
    // Keeps only the entries of current children.
    void trimChildCorkboardInfo();

    // Children in a sort order, cached until the key or the children change. A null key is binder order.
    Pointer childAtIndex_sortedByKey_descending_sortDelegate(
        qsizetype index, const QString& sortKey, bool descending, PLMBinderDocumentSortDelegate* sortDelegate);
    void refreshSortedChildrenWithSortKey_sortDelegate(
        const QString& sortKey, PLMBinderDocumentSortDelegate* sortDelegate);
    const PLMBinderDocumentList& sortedChildren() const { return extras().sortedChildren; }
    QString currentSortKey() const { return extras().currentSortKey; }

    // Orders items by values looked up by their UUIDs (the outliner's column sort). Items without a value
    // come first ascending and last descending. Negative, zero or positive.
    static int compareByLookedUpValuesAscending(
        const PLMBinderDocument& a, const PLMBinderDocument& b, const QVariantMap& valuesByUUID);
    static int compareByLookedUpValuesDescending(
        const PLMBinderDocument& a, const PLMBinderDocument& b, const QVariantMap& valuesByUUID);

    // The item's own element (without its children) as the project index writer last wrote it, kept for the
    // next save; every change of a value the element holds drops it, the title and the identifier too.
    const std::shared_ptr<const PLMWrittenIndexElement>& writtenIndexElement() const { return m_writtenIndexElement; }
    void keepWrittenIndexElement(std::shared_ptr<const PLMWrittenIndexElement> element) const
    {
        m_writtenIndexElement = std::move(element);
    }
    // The elements of all descendants as the writer last joined them, kept while no descendant changes: a
    // change of a descendant's element or of any children list below drops it here and in every ancestor.
    const std::shared_ptr<const PLMWrittenIndexChildren>& writtenIndexChildren() const
    {
        return m_writtenIndexChildren;
    }
    void keepWrittenIndexChildren(std::shared_ptr<const PLMWrittenIndexChildren> children) const
    {
        m_writtenIndexChildren = std::move(children);
    }

protected:
    JXBaseNodePointer makeNode() const override;
    void titleOrIdentifierDidChange() override { dropWrittenIndexElement(); }
    void childrenDidChange() override;
    // Refused when the new or the current parent is a representative item.
    bool acceptsParent(const JXBaseNode& newParent) const override;
    // Identifiers from an archive that are not UUIDs are replaced.
    void setArchivedValueForKey(const QVariant& value, const QString& key) override;

private:
    void dropWrittenIndexElement()
    {
        // The ancestors' kept children go too, even when the item kept no element of its own.
        m_writtenIndexElement.reset();
        dropWrittenIndexChildrenOfAncestors();
    }
    void dropWrittenIndexChildrenOfAncestors();
    void handCorkboardInfoToCollection();
    // Stores a child's card entry (nullopt leaves that part) and answers its position as it reads back.
    std::optional<QPointF> setChildCardEntry(const PLMBinderDocument& child, const std::optional<QPointF>& coordinate,
        const std::optional<QDateTime>& timeStamp);
    void walkDescendants(
        const std::function<bool(const PLMBinderDocument&)>& qualifies, PLMBinderDocumentList& result) const;
    static void setBinderDocumentsNilRule(PLMBinderDocument& item, const QString& key);
    static QList<platform::Range> caretAtStart();

    qint64 m_type = FolderType;
    QString m_sectionType;
    qint64 m_label = -1;
    qint64 m_status = -1;
    QDateTime m_createdDate;
    QDateTime m_modifiedDate;
    bool m_includeInExport = true;
    bool m_showsSynopsisImage = false;
    qint64 m_groupViewType = -1;
    bool m_binderSeparator = false;
    quint64 m_textMode = 0;
    // The caret at the start until a view keeps another selection; every item shares the one default list.
    QList<platform::Range> m_selectedRanges = caretAtStart();
    QString m_synopsisString;

    struct KeywordsCache {
        QString keywordsString;
        bool truncate = false;
        bool underlineByColor = false;
        QFont font;
        platform::AttributedString attributedKeywordsString;
    };
    // What most items never set (media and card pictures, targets, keywords, outliner and corkboard state,
    // collections, previous formats, caches): kept apart and made when first set, so that each of the thousands of
    // plain scenes of a long draft does not carry room for all of it.
    struct Extras {
        QString defaultSubdocumentSectionType;
        QVariantMap customMetaData;
        QString pathExtension;
        QString indexCardImagePathExtension;
        QString iconFilename;
        QString externalApplicationPath;
        QVariantMap mediaSettings;
        quint64 targetCount = 0;
        qint64 targetCountType = 0;
        bool usesTargetNotifications = false;
        bool showsTargetOverrun = false;
        bool showsTargetOverrunAllowance = false;
        quint64 targetOverrunAllowance = 0;
        quint64 targetMinimum = 0;
        quint64 synopsisImageScaling = 0;
        quint64 synopsisImageAlignment = 0;
        QVariantList keywords;
        QVariantList bookmarks;
        QString defaultChildTemplateUUID;
        QList<platform::Range> notesSelectedRanges = caretAtStart();
        QStringList outlinerState;
        std::optional<QStringList> selectedSubdocumentUUIDs;
        quint64 corkboardArrangement = 0;
        PLMChildCardTable childCards;
        quint64 childCorkboardInfoGeneration = 0;
        std::shared_ptr<PLMCollection> representedCollection;
        QString representedCollectionIdentifier;
        qint64 legacyBinderID = -1;
        qint64 legacyChildTemplateID = -1;
        bool legacyPageBreakBefore = false;
        QString userXMLDataString;
        QVariantList tags;
        PLMBinderDocumentList sortedChildren;
        QString currentSortKey;
        std::optional<KeywordsCache> cachedKeywordsAttributedStringInfo;
    };
    std::unique_ptr<Extras> m_extras;
    const Extras& extras() const { return m_extras ? *m_extras : noExtras(); }
    Extras& editableExtras()
    {
        if (!m_extras)
            m_extras = std::make_unique<Extras>();
        return *m_extras;
    }
    static const Extras& noExtras();
    // Stores the value; the default value itself makes no room for it (an empty string is not a null one:
    // several texts tell "none" from "empty").
    template <typename T> static bool isDefaultExtra(const T& value, const T& defaultValue)
    {
        if constexpr (std::is_same_v<T, QString>)
            return value.isNull() == defaultValue.isNull() && value == defaultValue;
        else
            return value == defaultValue;
    }
    template <typename T> void setExtra(T Extras::*field, const T& value)
    {
        if (m_extras || !isDefaultExtra(value, noExtras().*field))
            editableExtras().*field = value;
        dropWrittenIndexElement();
    }

    mutable std::shared_ptr<const PLMWrittenIndexElement> m_writtenIndexElement;
    mutable std::shared_ptr<const PLMWrittenIndexChildren> m_writtenIndexChildren;
};
