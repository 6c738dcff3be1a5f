#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "framework/styles/JXStyle.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/xml/XMLElement.h"
#include "platform/text/MutableAttributedString.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

// The strings another package's search index keeps of one item.
struct PLMOtherProjectSearchStrings {
    QString title;
    QString text;
    QString synopsis;
    QString notes;
};

// The other project's labels, statuses, keywords, section types, custom metadata and styles, translated onto
// the open project by name: what it already has of a name is reused, what it lacks is added. Made for one
// import or merge from the other project's index.
class PLM_EXPORT PLMProjectItemsMapping {
public:
    virtual ~PLMProjectItemsMapping();

    // Marks the tag look-ups that find nothing.
    inline static constexpr qint64 NotFound = std::numeric_limits<qint64>::max();

    // The whole import of the other project's top-level items (with their descendants), not yet in the tree:
    // every item keeps its UUID unless this project has an item of it, its metadata is translated, and, while
    // reached answers true for it, its files and snapshots are copied in. Then the items' bookmarks and the
    // internal links of every imported text and notes are pointed at the items that changed UUID, and (unless
    // reached answered false) the other project's bookmarks join this project's. phase is told "Updating
    // bookmarks..." and "Updating internal document links..." as those steps begin. Answers old UUID -> new
    // UUID of the items that changed.
    virtual QHash<QString, QString> importBinderDocuments(const PLMBinderDocumentList& topLevelItems,
        const std::function<bool(const PLMBinderDocumentPointer&)>& reached,
        const std::function<void(const QString&)>& phase)
        = 0;

    // Label (or status) tag of the other project as this project's: by name, else by adding the other entry;
    // NotFound when the other list has no entry of the tag.
    virtual qint64 labelTagForOtherTag(qint64 tag) = 0;
    virtual qint64 statusTagForOtherTag(qint64 tag) = 0;
    // This project's defaults, for new items whose tags match nothing.
    virtual qint64 defaultLabelTag() const = 0;
    virtual qint64 defaultStatusTag() const = 0;
    virtual QVariantList keywordsForOtherKeywords(const QVariantList& keywords) = 0;
    // Null when this project has no section type of the name.
    virtual QString sectionTypeForOtherSectionType(const QString& identifier) const = 0;
    virtual QVariantMap customMetaDataForOtherCustomMetaData(const QVariantMap& metaData) = 0;
    // The other project's styles (its "Files/styles.xml"); empty without one.
    virtual JXStyleList otherStyles() const = 0;
    // The other project's bookmarks as read from its index.
    virtual QVariantList otherProjectBookmarks() const = 0;
    // Writes the label and status lists grown by the look-ups into the project.
    virtual void finish() = 0;
    // What the last import left out because it is a link to a place outside the other package (a content
    // file, an item's folder), one line each: the item's title, the file and where the link leads.
    virtual QStringList leftOutLinks() const = 0;
};
