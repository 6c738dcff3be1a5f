/*
 * Lets code that knows only PLMBinderPasteboardPort read, convert and write the items of one
 * project. Texts go out as attributed strings, RTF or archived bytes, and come in from those
 * forms, from plain text, from raw file data, or from files and a web URL that become binder
 * items. The reads made for one drag sit between a begin and an end call, whose nesting is counted
 * here beside a cached pair of attribute maps. Results that may be missing are returned as
 * optionals, and the write methods return a bool.
 */
#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/ports/PLMBinderPasteboardPort.h"

#include <QVariantMap>
#include <optional>
#include <utility>

class PLMProjectPort;

// The project document's share of the binder's pasteboard and drops: item texts through the document's
// text cache, the project's RTF forms, the files of new items in the package, keywords and labels. The
// document owns it; main thread only.
class PLM_EXPORT PLMDocumentBinderPasteboard : public PLMBinderPasteboardPort {
public:
    explicit PLMDocumentBinderPasteboard(PLMProjectPort& document);
    ~PLMDocumentBinderPasteboard() override;

    QString projectPath() const override;
    QString dataFolderPath() const override;
    // Pair it with endTemporaryTextStoragesAccess() on each path, early returns included. The
    // depth is a counter that starts at 0, so two nested begins need two ends.
    void beginTemporaryTextStoragesAccess() override;
    void endTemporaryTextStoragesAccess() override;
    platform::AttributedString mainTextOfBinderDocument(const PLMBinderDocumentPointer& item) override;
    platform::AttributedString notesTextOfBinderDocument(const PLMBinderDocumentPointer& item) override;
    QString synopsisOfBinderDocument(const PLMBinderDocumentPointer& item) override;
    QString displayTitleOfBinderDocument(const PLMBinderDocumentPointer& item) const override;
    QString filePathForBinderDocument(const PLMBinderDocumentPointer& item) const override;
    platform::Attributes defaultTextAttributes() const override;
    QByteArray exportedRTFForText(const platform::AttributedString& text) override;
    // No value and a value that holds an empty text are different results. Test the optional
    // before dereferencing it, as reading an empty one is undefined behaviour.
    std::optional<platform::MutableAttributedString> importedTextFromRTF(const QByteArray& rtf) override;
    platform::MutableAttributedString importedTextFromPlainText(const QString& text) override;
    QByteArray archivedFormattedText(const platform::AttributedString& text) override;
    std::optional<platform::MutableAttributedString> formattedTextFromArchive(const QByteArray& data) override;
    bool writeMainText_ofBinderDocument(
        const platform::AttributedString& text, const PLMBinderDocumentPointer& item) override;
    bool writeNotesText_ofBinderDocument(
        const platform::AttributedString& text, const PLMBinderDocumentPointer& item) override;
    bool writeSynopsis_ofBinderDocument(const QString& synopsis, const PLMBinderDocumentPointer& item) override;
    bool writeFileData_extension_ofBinderDocument(
        const QByteArray& data, const QString& extension, const PLMBinderDocumentPointer& item) override;
    void removeDocumentContainerOfBinderDocument(const PLMBinderDocumentPointer& item) override;
    void setSearchIndexStrings(const PLMBinderDocumentPointer& item, const QString& text, const QString& synopsis,
        const QString& notes, const QString& comments) override;
    QString textOfPDFFile(const QString& path) override;
    void appendAttributedString_toBinderDocument(
        const platform::AttributedString& text, const PLMBinderDocumentPointer& item) override;
    void setMainText_ofNewBinderDocument(
        const platform::AttributedString& text, const PLMBinderDocumentPointer& item) override;
    // Test for a value, not for a nonzero ID: an optional that holds 0 still converts to true.
    std::optional<qint64> keywordIDWithTitle_creatingIfNecessary_preferredColor(
        const QString& title, const QColor& color) override;
    qint64 labelTagForIndex(qsizetype index) const override;
    void rescheduleAutosaveIfNeeded() override;
    QStringList copyInsertedBinderDocumentFiles_fromProjectAtPath(
        const PLMBinderDocumentList& items, const QString& oldProjectPath) override;
    std::optional<PLMBinderDocumentList> importFiles_intoParent_atIndex(
        const QStringList& paths, const PLMBinderDocumentPointer& parent, qsizetype index) override;
    std::optional<PLMBinderDocumentList> importResearchFilesAsAliases_intoParent_atIndex(
        const QStringList& paths, const PLMBinderDocumentPointer& parent, qsizetype index) override;
    bool showConverterWarningIfNecessaryWithOKString_filenames(
        const QString& okTitle, const QStringList& paths) override;
    // Two things can be missing, the optional's value and the pointer inside it. An optional that
    // holds a null pointer still has a value, so check both.
    std::optional<PLMBinderDocumentPointer> importWebFileAtURL_intoParent_atIndex_title(
        const QUrl& url, const PLMBinderDocumentPointer& parent, qsizetype index, const QString& title) override;

private:
    // The project's RTF options: its styles, and the vertical layout when the project uses it.
    QVariantMap projectRTFAttributes() const;
    QString itemFolder(const PLMBinderDocumentPointer& item) const;

    // Not owned: the document must outlive this object, which cannot be assigned to because it
    // holds a reference.
    PLMProjectPort& m_document;
    // Both halves of the pair below have the same type, document attributes first and RTF
    // attributes second, so the compiler accepts them swapped.
    int m_temporaryAccessDepth = 0;
    // The document and RTF attributes of texts written while texts are read for one drag.
    std::optional<std::pair<QVariantMap, QVariantMap>> m_exportAttributes;
};
