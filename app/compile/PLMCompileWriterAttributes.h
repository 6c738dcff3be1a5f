#pragma once

#include "app/PlumenerExport.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

class PLMCompileHeadersAndFooters;
class PLMCompilePlaceholders;
class PLMCompileStyles;
class PLMProjectPort;
namespace platform {
class AttributedString;
}

// The document attributes and extended RTF options the writers of a compile's rich-text outputs take: the
// page, the document's metadata, the notes, columns, styles and the header and footer lines of the format.
class PLM_EXPORT PLMCompileWriterAttributes {
public:
    // What the attributes need of the engine that compiles.
    struct Hooks {
        // The engine's file type families for a type and format.
        std::function<bool(quint64, const QVariantMap&)> isStandardPrintOrPDFFormat;
        std::function<bool(quint64)> isAdvancedCustomDocxFormat;
        std::function<bool(quint64, const QVariantMap&)> compileFileTypeUsesAsposeConverters;
        std::function<qint64(quint64, const QVariantMap&)> commentConversionTypeForCompileFileType;
        // The moment the compile stands for (invalid: now).
        std::function<QDateTime()> placeholderNow;
    };

    // The options, file type, project document, header and footer lines, placeholders (metadata texts) and
    // compile styles (the RTF writer's style list) are the engine's, which outlive this object.
    PLMCompileWriterAttributes(const QVariantMap& formatCompileOptions, const QVariantMap& projectCompileOptions,
        const quint64& compileFileType, PLMProjectPort* const& mainDocument,
        PLMCompileHeadersAndFooters& headersAndFooters, PLMCompilePlaceholders& placeholders,
        PLMCompileStyles& compileStyles, Hooks hooks);

    // The document attributes the writer of the type takes; nothing for print, PDF, plain text, FCF and the
    // MultiMarkdown and Pandoc types.
    std::optional<QVariantMap> documentAttributesForCompileFileType_text(
        quint64 type, const platform::AttributedString& text);
    void addDocxSettingsToDocumentAttributes_text(QVariantMap& attributes, const platform::AttributedString& text);
    // The options of the extended RTF writer for the type.
    QVariantMap RTFAttributesForCompileFileType_text(quint64 type, const platform::AttributedString& text);
    // The page from which the user learns how to set up the outside converters.
    static QString convertersPageURL();

private:
    const QVariantMap& m_formatCompileOptions;
    const QVariantMap& m_projectCompileOptions;
    const quint64& m_compileFileType;
    PLMProjectPort* const& m_mainDocument;
    PLMCompileHeadersAndFooters& m_headersAndFooters;
    PLMCompilePlaceholders& m_placeholders;
    PLMCompileStyles& m_compileStyles;
    Hooks m_hooks;
};
