#pragma once

#include "app/PlumenerExport.h"
#include "app/export/PLMExportOptions.h"

#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class PLMExportProjectPort;

// Writes one text (an item's main text, its notes, a snapshot) in the export's format, and at the end of a
// run converts the RTF files that wait for the outside converter in one batch.
class PLM_EXPORT PLMExportTextWriter {
public:
    PLMExportTextWriter(PLMExportProjectPort& project, const PLMExportOptions& options);

    // The base path is folder plus name without extension. Answers the path written (a file or, for HTML
    // and MultiMarkdown with images, a folder), or an empty string with the reason in error.
    QString writeText_toBasepath_makeUnique(
        const platform::AttributedString& text, const QString& basePath, bool makeUnique, QString* error);
    // The same in another format than the run's (notes of scripts go as RTF).
    QString writeText_toBasepath_makeUnique_format(const platform::AttributedString& text, const QString& basePath,
        bool makeUnique, PLMExportFormat format, QString* error);

    // Converts the waiting RTF files to the run's format and tags the results. A file that could not be
    // converted keeps its RTF file and is named in failures ("file: reason").
    void batchConvertWaitingFiles(QStringList* failures);
    const QStringList& waitingRTFFiles() const { return m_waiting; }

    // The text as every format gets it: linked notes inline (not for scripts), comments removed when asked,
    // web-page links as hyperlinks and item links gone.
    platform::MutableAttributedString preparedText(
        const platform::AttributedString& text, PLMExportFormat format) const;
    // Author, times, the document type and the page settings.
    QVariantMap documentAttributes(const QString& documentType) const;
    // The program's notes, comments and styles as the DOCX writer's own attributes.
    static platform::MutableAttributedString docxTextFromText(const platform::AttributedString& text);

private:
    bool writeRTF(const platform::AttributedString& text, const QString& path, bool forBatch, QString* error);
    bool writeRichTextThroughConverter(
        const platform::AttributedString& text, const QString& path, const QString& documentType, QString* error);
    bool writeDocx(const platform::AttributedString& text, const QString& path, QString* error);
    bool writeHTML(const platform::AttributedString& text, QString* path, QString* error);
    bool writeMultiMarkdown(const platform::AttributedString& text, QString* path, QString* error);
    bool writeFDX(const platform::AttributedString& text, const QString& path, QString* error);
    void applyTags(const QString& path) const;

    const QVariantMap& RTFAttributes() const;

    PLMExportProjectPort& m_project;
    PLMExportOptions m_options;
    QStringList m_waiting;
    // Made once per run: every text of an export shares the project's page settings, styles and the time.
    mutable std::optional<QVariantMap> m_pageAttributes;
    mutable std::optional<QVariantMap> m_rtfAttributes;
    std::optional<QVariantMap> m_docxAttributes;
};
