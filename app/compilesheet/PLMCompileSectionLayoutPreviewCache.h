#pragma once

// The previews of a format's section layouts for one output type, made once with an engine of their own and
// kept until the window's settings change, and the list of boxes the compile window shows from them.

#include "app/PlumenerExport.h"
#include "app/compileformats/PLMCompileOutputType.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>

class PLMBinderDocument;
class PLMCompileDraftSheetHost;
class PLMProjectPort;
class PLMSectionLayoutsViewInterface;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;

// The compile window's state the boxes are made from.
struct PLM_EXPORT PLMSectionLayoutPreviewInputs {
    PLMProjectPort* document = nullptr;
    QString formatIdentifier;
    quint64 fileType = compileOutputTypeCode(PLMCompileOutputType::Print);
    QVariantMap projectCompileOptions;
    QVariantMap formatCompileOptions;
    // Every format's settings for the project, by format identifier, and the chosen format's.
    QVariantMap formatSettings;
    QVariantMap currentFormatSettings;
    PLMBinderDocumentList draftDocuments;
    // Section type identifier to layout identifier for the chosen format.
    QMap<QString, QString> sectionTypesAndLayoutsMap;
    bool darkMode = false;

    static PLMSectionLayoutPreviewInputs fromSheet(const PLMCompileDraftSheetHost& sheet);
};

class PLM_EXPORT PLMCompileSectionLayoutPreviewCache {
public:
    // Layout identifier (and "AS-IS") to preview information for the inputs' format and output type, made
    // when missing; nothing without a format identifier.
    std::optional<QVariantMap> sectionLayoutsPreviewInfoForCurrentFormatAndFileType(
        const PLMSectionLayoutPreviewInputs& inputs);
    // The layout's preview information, the As-Is one when the format has no such layout.
    QVariantMap sectionLayoutPreviewInfoForIdentifier(
        const PLMSectionLayoutPreviewInputs& inputs, const QString& layoutIdentifier);

    // On every synchronisation and format reload.
    void removeAllPreviews() { m_previews.clear(); }
    // When a format's font override changes: its previews for every output type.
    void removePreviewsForFormat(const QString& formatIdentifier) { m_previews.remove(formatIdentifier); }
    bool containsPreviewsForFormat_fileType(const QString& formatIdentifier, quint64 fileType) const;
    // What is kept for a format: its output types in ascending order, and the previews of one (empty when none).
    QList<quint64> fileTypesWithPreviewsForFormat(const QString& formatIdentifier) const;
    QVariantMap cachedPreviewsForFormat_fileType(const QString& formatIdentifier, quint64 fileType) const;

    // The boxes to show and how the view shows them.
    struct BoxList {
        QVariantList previews;
        bool showsTitles = true;
        bool allowsSelection = true;
        std::optional<QFont> separatorsFont;
    };
    BoxList usedSectionLayoutPreviews(const PLMSectionLayoutPreviewInputs& inputs);
    // Rebuilds the list, hands the view its settings, scrolls it to its origin and reloads it.
    const QVariantList& updateUsedSectionLayoutPreviews(
        const PLMSectionLayoutPreviewInputs& inputs, PLMSectionLayoutsViewInterface* view);
    const QVariantList& currentUsedSectionLayoutPreviews() const { return m_usedSectionLayoutPreviews; }
    // Whether the boxes of the current list may be selected at all (message boxes may not).
    bool currentListAllowsSelection() const { return m_currentListAllowsSelection; }

    // The section types of the draft items in order, each once; all of the project's when they have none.
    static QVariantList usedSectionTypes(const PLMProjectPort& document, const PLMBinderDocumentList& draftDocuments);

private:
    QHash<QString, QHash<quint64, QVariantMap>> m_previews;
    QVariantList m_usedSectionLayoutPreviews;
    bool m_currentListAllowsSelection = true;
};
