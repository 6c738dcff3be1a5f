/*
 * Presents one project to the export code as a set of questions: which items to export, what each
 * contains, and which attributes and script formats the writers should use. Items travel as shared
 * binder pointers, and the same pointer obtained from a list or selection is then handed back to
 * ask for its text, notes, synopsis or file. A few methods also edit a text in place or store
 * interface state, so the interface is not purely for reading.
 */
#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMExportProjectPort.h"

#include <functional>
#include <memory>

class PLMProjectPort;

// The project document's share of the export: its items, texts and settings, the writers' attributes and
// the outliner of its current editor. The document owns it; main thread only. What the project window answers
// (the window, the selection, the editor's outliner) its window's subclass answers (PLMWindowExport);
// this class answers as for a project without a window.
class PLM_EXPORT PLMDocumentExport : public PLMExportProjectPort {
public:
    // Explicit, so that a project port is not silently converted into export services.
    explicit PLMDocumentExport(PLMProjectPort& document);
    ~PLMDocumentExport() override;

    // The window's subclass when the window installed its maker (PLMWindowMakers), else this class.
    using Maker = std::function<std::unique_ptr<PLMDocumentExport>(PLMProjectPort& document)>;
    // Affects objects that make() creates afterwards; it has to be called before the project asks
    // for its export.
    static void setMaker(Maker maker);
    static std::unique_ptr<PLMDocumentExport> make(PLMProjectPort& document);

    QWidget* window() const override;
    QString packagePath() const override;
    // The caller becomes the owner of the progress object and ends its life by dropping the
    // pointer.
    std::unique_ptr<PLMExportProgress> makeProgress() override;
    PLMBinderDocumentList exportSelection() const override;
    PLMBinderDocumentList currentSelection() const override;
    PLMBinderDocumentList topLevelBinderDocuments() const override;
    PLMBinderDocumentList allBinderDocuments() const override;
    bool isRootFolder(const PLMBinderDocumentPointer& item) const override;
    QString displayTitle(const PLMBinderDocumentPointer& item) const override;
    // Shared ownership keeps the storage alive while a writer works on it, even if other holders
    // let go.
    std::shared_ptr<JXTextStorage> mainText(const PLMBinderDocumentPointer& item) override;
    std::shared_ptr<JXTextStorage> notesText(const PLMBinderDocumentPointer& item) override;
    QString synopsisString(const PLMBinderDocumentPointer& item) const override;
    QString textString(const PLMBinderDocumentPointer& item) const override;
    QString notesString(const PLMBinderDocumentPointer& item) const override;
    QList<PLMExportSnapshot> snapshots(const PLMBinderDocumentPointer& item) override;
    PLMExportMetaData metaData(const PLMBinderDocumentPointer& item) const override;
    QString filePath(const PLMBinderDocumentPointer& item) const override;
    bool mayCopyFileOf(const PLMBinderDocumentPointer& item, QString* declined) override;
    QVariant UIStateForKey(const QString& key) const override;
    void setUIState(const QVariant& value, const QString& key) override;
    QString defaultExportFolder() const override;
    void setDefaultExportFolder(const QString& folder) override;
    QString authorName() const override;
    QVariantMap docAttributesWithPageSettingsFromAttributes(const QVariantMap& attributes) const override;
    QVariantMap RTFAttributes() const override;
    QVariantMap docxAttributesFromAttributes(const QVariantMap& attributes) const override;
    QString footnoteMarker() const override;
    // Changes the given text itself and returns nothing. The const covers this object, not the
    // argument, so a caller that still needs the original must pass a copy.
    void replaceWebDocumentLinksWithHyperlinks(platform::MutableAttributedString& text) const override;
    void embedLinkedImages(platform::MutableAttributedString& text) const override;
    QMap<qint64, platform::Attributes> FCFScriptElementFormats() const override;
    QList<QVariantMap> FDXScriptElements() const override;
    // An absent value and an empty list are different answers, so callers should test the optional
    // before reading it.
    std::optional<QList<QColor>> FDXRevisionColors() const override;
    QString fountainStringFromText(const platform::AttributedString& text) const override;
    QString multiMarkdownStringFromText(
        const platform::AttributedString& text, bool removeCommentsAndAnnotations, QVariantList* images) override;
    platform::MutableAttributedString richTextConvertedToMultiMarkdown(
        const platform::AttributedString& text) const override;
    // Absent is distinct from an empty string here: test for a value before writing the content
    // out.
    std::optional<QString> outlinerContentWithCellsSeparatedByString_includingAllColumns(
        const QString& separator, bool allColumns) const override;

protected:
    // Protected so that a subclass can reach the same project. It is a reference and not owned, so
    // the project must outlive the export services.
    PLMProjectPort& m_document;
};
