#pragma once

// What the export of files, outlines and annotations (app/export) asks of its project and its window, and
// what the project asks of the export (its commands, made by the maker the export installs at start). The
// project document answers through PLMDocumentExport, its window through PLMWindowExport; the export's tests
// override the document's answers.

#include "app/PlumenerExport.h"

#include "platform/text/AttributedString.h"
#include "platform/text/Attributes.h"
#include "platform/text/MutableAttributedString.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class PLMBinderDocument;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;

class JXTextStorage;
class QWidget;

// One snapshot of an item as the export writes it.
struct PLMExportSnapshot {
    QString title;
    QDateTime date;
    platform::AttributedString text;
};

// What an item's metadata file holds, in the project's words.
struct PLMExportMetaData {
    QDateTime created;
    QDateTime modified;
    QString statusTitle;
    QString statusName;
    QString labelTitle;
    QString labelName;
    QStringList keywords;
    // "Title: value" lines of the custom metadata.
    QStringList customMetaData;
    QString synopsis;
};

// The progress of one export run: a determinate bar, or a busy one while a converter runs.
class PLM_EXPORT PLMExportProgress {
public:
    virtual ~PLMExportProgress();
    virtual void begin(const QString& title, double maximum) = 0;
    virtual void advance() = 0;
    virtual void setBusy(const QString& detail) = 0;
    virtual void end() = 0;
};

// What the export of files, outlines and annotations asks of its project. The project document implements
// it; tests may fake it.
class PLM_EXPORT PLMExportProjectPort {
public:
    virtual ~PLMExportProjectPort();

    // --- The window and the package
    // The project window, for sheets and alerts; null headless.
    virtual QWidget* window() const = 0;
    virtual QString packagePath() const = 0;
    virtual std::unique_ptr<PLMExportProgress> makeProgress() = 0;

    // --- Items
    // The window's current selection with every document the editors show; empty without a window.
    virtual PLMBinderDocumentList exportSelection() const = 0;
    // The window's current selection alone.
    virtual PLMBinderDocumentList currentSelection() const = 0;
    virtual PLMBinderDocumentList topLevelBinderDocuments() const = 0;
    // Every item with its descendants in binder order.
    virtual PLMBinderDocumentList allBinderDocuments() const = 0;
    virtual bool isRootFolder(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString displayTitle(const PLMBinderDocumentPointer& item) const = 0;

    // --- Texts (null when the item has none)
    virtual std::shared_ptr<JXTextStorage> mainText(const PLMBinderDocumentPointer& item) = 0;
    virtual std::shared_ptr<JXTextStorage> notesText(const PLMBinderDocumentPointer& item) = 0;
    virtual QString synopsisString(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString textString(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString notesString(const PLMBinderDocumentPointer& item) const = 0;
    virtual QList<PLMExportSnapshot> snapshots(const PLMBinderDocumentPointer& item) = 0;
    virtual PLMExportMetaData metaData(const PLMBinderDocumentPointer& item) const = 0;
    // The item's own file in the package (an alias is not followed); empty when it has none.
    virtual QString filePath(const PLMBinderDocumentPointer& item) const = 0;
    // Whether the file that the item's content file leads to may be copied: always for a file inside the
    // package, for one outside only after the writer agreed to it by name. Empty, or the file outside that
    // was declined, through declined.
    virtual bool mayCopyFileOf(const PLMBinderDocumentPointer& item, QString* declined) = 0;

    // --- Settings
    virtual QVariant UIStateForKey(const QString& key) const = 0;
    virtual void setUIState(const QVariant& value, const QString& key) = 0;
    virtual QString defaultExportFolder() const = 0;
    virtual void setDefaultExportFolder(const QString& folder) = 0;

    // --- What the writers need
    virtual QString authorName() const = 0;
    virtual QVariantMap docAttributesWithPageSettingsFromAttributes(const QVariantMap& attributes) const = 0;
    // The project's styles (unless they are not to be exported) and vertical layout as RTF attributes.
    virtual QVariantMap RTFAttributes() const = 0;
    // The attributes with the project's DOCX style tables, layout and footnote marker.
    virtual QVariantMap docxAttributesFromAttributes(const QVariantMap& attributes) const = 0;
    virtual QString footnoteMarker() const = 0;
    // Links to web-page items become ordinary hyperlinks.
    virtual void replaceWebDocumentLinksWithHyperlinks(platform::MutableAttributedString& text) const = 0;
    // Pictures linked to files (symbolic links) become pictures held in the text, vector pictures kept.
    virtual void embedLinkedImages(platform::MutableAttributedString& text) const { (void)text; }
    virtual QMap<qint64, platform::Attributes> FCFScriptElementFormats() const = 0;
    virtual QList<QVariantMap> FDXScriptElements() const = 0;
    virtual std::optional<QList<QColor>> FDXRevisionColors() const = 0;
    virtual QString fountainStringFromText(const platform::AttributedString& text) const = 0;
    // MultiMarkdown of one text; images as {"OriginalContent", "ExportFileName"} maps.
    virtual QString multiMarkdownStringFromText(
        const platform::AttributedString& text, bool removeCommentsAndAnnotations, QVariantList* images)
        = 0;
    virtual platform::MutableAttributedString richTextConvertedToMultiMarkdown(
        const platform::AttributedString& text) const = 0;

    // --- The outliner of the current editor: nothing when it shows no items in outliner mode.
    virtual std::optional<QString> outlinerContentWithCellsSeparatedByString_includingAllColumns(
        const QString& separator, bool allColumns) const = 0;
};

// The export commands of one project, made by the maker installed at launch; the project document owns it.
class PLM_EXPORT PLMExportControllerPort {
public:
    virtual ~PLMExportControllerPort();

    virtual void exportFiles() = 0;
    virtual void exportAsOPML() = 0;
    virtual void exportOutlinerAsSeparatedValuesFile() = 0;
    virtual void exportAnnotations() = 0;
};

using PLMExportControllerMaker = std::function<std::unique_ptr<PLMExportControllerPort>(PLMExportProjectPort&)>;
PLM_EXPORT void setExportControllerMaker(PLMExportControllerMaker maker);
PLM_EXPORT const PLMExportControllerMaker& exportControllerMaker();
