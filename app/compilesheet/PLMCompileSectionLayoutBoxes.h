#pragma once

// The boxes of the compile window's section layout area: their separator entries and the list of boxes for
// the section types the draft uses, neighbouring types that share a layout joined into one box.

#include "app/PlumenerExport.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

class PLM_EXPORT PLMCompileSectionLayoutBoxes {
public:
    // What the format's default separators draw before a section: 0 nothing, 1 a page break, 2 a section
    // break; the note "Files Only" or "Folders Only" when the page break applies to one kind of item only.
    static qint64 defaultBeforeSeparatorTypeWithParentheticalString(
        const QVariantMap& formatOptions, quint64 fileType, QString* parenthetical);
    // "beforeSepType", "beforeParenthetical" (when any), "beforeSepStr" and "betweenSepStr" of a layout.
    static QVariantMap separatorEntriesForLayout(
        const QVariantMap& layout, const QVariantMap& formatOptions, quint64 fileType);

    // The As-Is box, with the explanation for a project without section types when the flag is set. With a
    // font override (not for plain-text or e-book types) the text names the face and is set in it.
    static QVariantMap asIsPreviewInfo(
        const QVariantMap& formatOptions, quint64 fileType, bool noSectionTypes, const QVariantMap& formatSettings);
    static QVariantMap noSectionTypesPreviewInfo(
        const QVariantMap& formatOptions, quint64 fileType, const QVariantMap& formatSettings)
    {
        return asIsPreviewInfo(formatOptions, fileType, true, formatSettings);
    }
    // The message shown instead of boxes when the format has no layouts, or none is assigned yet (then on a
    // yellow background, darker in a dark appearance).
    static QVariantMap noLayoutsAvailableMessagePreviewInfo(
        const QVariantMap& formatOptions, quint64 fileType, const QVariantMap& formatSettings, bool darkMode);
    // The centred bold title over the layouts no section type uses yet.
    static QVariantMap noLayoutsAssignedTitlePreviewInfo();

    // One box per run of neighbouring used section types ("Identifier", "Name") sharing a layout: a copy of
    // the layout's preview information (the As-Is one when the type has no layout) with "previewName" and
    // "sectionTypeIdents".
    using PreviewInfoForIdentifier = std::function<QVariantMap(const QString& layoutIdentifier)>;
    static QVariantList boxesForUsedSectionTypes(const QVariantList& usedSectionTypes,
        const QVariantMap& sectionTypesAndLayoutsMap, const PreviewInfoForIdentifier& previewInfoForIdentifier);
};
