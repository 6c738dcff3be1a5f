#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/projectfiles/PLMDefaultSectionTypes.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

class PLMMetadataProjectPort;

// The project's section types: the list ("Name" and "Identifier" entries; items, level lists and compile
// settings refer to a type by its identifier), the look-up table by identifier, and the structure-based
// defaults by binder depth for folders, file groups (texts with children) and files. Gives every item its
// effective section type, maps types to the rows of the section-type pop-ups, repairs placeholders and
// unknown identifiers on opening, and assigns types to items with undo. Part of the project's metadata
// model; main thread only.
//
// An item's effective type: its own type when the list holds it; else the default for descendants of its
// nearest ancestor that names one; else the level list of its kind at its depth (the last entry for deeper
// items); else the first type of the list. Looking a type up never changes the item: an own type the list
// lacks is passed over (the opening repair clears such types once every item is in place).
class PLM_EXPORT PLMSectionTypesModel {
public:
    // The text items and level lists of older projects use for "pass through as it is".
    static inline const QString asIsPlaceholder = QStringLiteral("AS-IS");

    explicit PLMSectionTypesModel(PLMMetadataProjectPort& document);
    ~PLMSectionTypesModel();
    PLMSectionTypesModel(const PLMSectionTypesModel&) = delete;
    PLMSectionTypesModel& operator=(const PLMSectionTypesModel&) = delete;

    // "Heading", "Sub-Heading" and "Section" with new identifiers; the outs get those of "Heading" (folders)
    // and "Section" (texts).
    static QVariantList defaultSectionTypesWithDefaultGroupType_defaultTextType(
        QString* groupIdentifier, QString* textIdentifier);
    static QVariantList defaultSectionTypes();
    // A new project's types: the defaults, folders "Heading", file groups and files "Section".
    void setUpSectionTypesForNewProject();

    // An empty list becomes the defaults (the level lists are left alone). Rebuilds the look-up table, runs
    // the repair and announces the change after this pass of the event loop. Leaves the change mark alone.
    void setSectionTypes(const QVariantList& sectionTypes);
    const QVariantList& sectionTypes() const { return m_sectionTypes; }
    const QHash<QString, QVariantMap>& sectionTypeLookUp() const { return m_sectionTypeLookUp; }
    void setSectionTypeLookUp(const QHash<QString, QVariantMap>& lookUp) { m_sectionTypeLookUp = lookUp; }

    // Each setter announces the change after this pass of the event loop.
    const QStringList& folderLevelTypes() const { return m_folderLevelTypes; }
    void setFolderLevelTypes(const QStringList& types);
    const QStringList& textContainerLevelTypes() const { return m_textContainerLevelTypes; }
    void setTextContainerLevelTypes(const QStringList& types);
    const QStringList& textLevelTypes() const { return m_textLevelTypes; }
    void setTextLevelTypes(const QStringList& types);

    // Turns every "as-is" placeholder (items and level lists) into one new "N/A" type appended to the list,
    // and clears items' own and default types that the list lacks. Items are examined only once the binder
    // holds more than its three roots. When anything changed the undo history is emptied and the project
    // marked changed. Answers whether a placeholder was replaced.
    bool fixSectionTypesIfNecessary();

    // The effective type (possibly empty), its entry (empty when the list lacks it) and its name (null then).
    QString sectionTypeIdentifierForBinderDocument(const PLMBinderDocument& item) const;
    QVariantMap sectionTypeInfoForBinderDocument(const PLMBinderDocument& item) const;
    QString sectionTypeNameForBinderDocument(const PLMBinderDocument& item) const;
    QString sectionTypeNameForIdentifier(const QString& identifier) const;
    // The nearest ancestor naming a default for its descendants; null when none.
    PLMBinderDocumentPointer ancestorDeterminingDefaultSectionTypeForBinderDocument(
        const PLMBinderDocument& item) const;

    // Rows of the section-type pop-up: 1 is "structure-based", the types start at 3; after them (count + 5)
    // "no default" and the types again as defaults for descendants (from count + 6).
    qsizetype sectionTypePullDownIndexForIdentifier(const QString& identifier) const;
    QString sectionTypeForPullDownIndex(qsizetype index) const;
    QString subdocumentSectionTypeForPullDownIndex(qsizetype index) const;

    // Undoable assignment of own types ("Change Section Type(s)"; the roots are skipped) and of defaults
    // for descendants ("Change Default Section Type(s)"; roots included). One type applies to every item;
    // an empty identifier means none.
    void setSectionTypes_forBinderDocumentsWithUniqueIDs(const QStringList& types, const QStringList& uuids);
    void setDefaultSubdocumentSectionTypes_forBinderDocumentsWithUniqueIDs(
        const QStringList& types, const QStringList& uuids);

    // PLMSectionTypesDidChangeNotification, once after this pass of the event loop, or at once.
    void postSectionTypesDidChangeNotificationAtEndOfRunLoop();
    void postSectionTypesDidChangeNotification();

private:
    enum class SectionTypeRole { Own, DefaultForDescendants };
    void assignSectionTypes(SectionTypeRole role, const QStringList& types, const QStringList& uuids);
    bool isKnownSectionType(const QString& identifier) const { return m_sectionTypeLookUp.contains(identifier); }

    PLMMetadataProjectPort& m_document;
    QVariantList m_sectionTypes;
    QHash<QString, QVariantMap> m_sectionTypeLookUp;
    QStringList m_folderLevelTypes;
    QStringList m_textContainerLevelTypes;
    QStringList m_textLevelTypes;
};
