#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/AttributedString.h"

#include <QDateTime>
#include <QString>
#include <optional>

class PLMProjectPort;
class PLMBinderDocument;

using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;

// What the project answers of an item's texts: counts, lines, targets' progress, synopses, placeholders,
// comments and typing attributes; for the outliner, corkboard, inspector, statistics and compile.
// The project's item text store answers it; a caller holding a project takes this part with of().
class PLM_EXPORT PLMItemTextQueriesPort {
public:
    virtual ~PLMItemTextQueriesPort();

    // This part of a project (null for null).
    static PLMItemTextQueriesPort& of(PLMProjectPort& project);
    static const PLMItemTextQueriesPort& of(const PLMProjectPort& project);
    static PLMItemTextQueriesPort* of(PLMProjectPort* project);
    static const PLMItemTextQueriesPort* of(const PLMProjectPort* project);

    virtual platform::Attributes typingAttributesForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;

    // The item's word count: its open text's, else counted once from its indexed text and kept. Items that
    // are not texts or folders count 0 here and in every count below.
    virtual quint64 wordCountForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual quint64 characterCountForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;

    // Lines holding more than whitespace, except those holding only the "<$linecount>" placeholder.
    virtual quint64 lineCountForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;

    // The item's count and its descendants'; with PLMOutlinerTotalColumnsCountOnlyIncludedItems only items
    // included in compile count.
    virtual quint64 cumulativeWordCountOfBinderDocumentIncludingChildren(const PLMBinderDocumentPointer& item) = 0;
    virtual quint64 cumulativeCharacterCountOfBinderDocumentIncludingChildren(const PLMBinderDocumentPointer& item) = 0;

    // The characters counted as one word where word and character targets are summed in one unit.
    static constexpr quint64 charactersPerWord = 6;
    // The items' targets in one unit: characters when more of them are character targets, else words.
    static quint64 cumulativeTargetForBinderDocuments_targetType(const PLMBinderDocumentList& items, qint64* type);

    virtual quint64 cumulativeTargetForBinderDocumentIncludingChildren_targetType(
        const PLMBinderDocumentPointer& item, qint64* type) const
        = 0;

    // Percentages (100: the target is met).
    virtual double targetProgressForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual double cumulativeTargetProgressForBinderDocumentIncludingChildren(const PLMBinderDocumentPointer& item) = 0;
    virtual double cumulativeTargetOverrunAllowanceForBinderDocumentIncludingChildren(
        const PLMBinderDocumentPointer& item) const
        = 0;

    virtual double cumulativeTargetMinimumForBinderDocumentIncludingChildren(const PLMBinderDocumentPointer& item) const
        = 0;

    virtual bool
    mainTextOnDiskForBinderDocument_matchesMainTextInExternalDocumentContainer_existingModDate_externalModDate(
        const PLMBinderDocumentPointer& item, const QString& folderPath, QDateTime* existingModDate,
        QDateTime* externalModDate) const
        = 0;

    virtual bool
    synopsisTextOnDiskForBinderDocument_matchesSynopsisTextInExternalDocumentContainer_existingModDate_externalModDate(
        const PLMBinderDocumentPointer& item, const QString& folderPath, QDateTime* existingModDate,
        QDateTime* externalModDate) const
        = 0;

    virtual QString textStringForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString synopsisStringForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString allCommentsStringForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual bool binderDocumentHasComments(const PLMBinderDocumentPointer& item) const = 0;
    virtual bool binderDocumentHasText(const PLMBinderDocumentPointer& item) const = 0;
    virtual bool binderDocumentHasSynopsis(const PLMBinderDocumentPointer& item) const = 0;
    static QString synopsisFromString_truncate(const QString& string, bool truncate);

    static QString synopsisByTruncatingAttributedString(const std::optional<platform::AttributedString>& text);

    virtual QString synopsisFromTextOfBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual QString placeholderSynopsisStringForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;

    // The item's notes (empty without them).
    virtual platform::AttributedString notesTextForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
};
