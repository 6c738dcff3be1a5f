#pragma once

#include "app/PlumenerExport.h"

#include "platform/text/MutableAttributedString.h"

#include <QVariantMap>
#include <functional>

// Makes a compiled text ready for the DOCX writer, which reads attributes of its own for styles, notes,
// comments, bookmarks, page references and sections. It reads the compile's project options, format options
// and output type as they stand at each call.
class PLM_EXPORT PLMCompileDocxPreparation {
public:
    struct Hooks {
        // How the output type converts comments (3: to endnotes) under the format options.
        std::function<qint64(quint64 type, const QVariantMap& formatOptions)> commentConversionType;
        // Whether the output type is written by the program's own DOCX writer.
        std::function<bool(quint64 type)> isAdvancedCustomDocxFormat;
    };

    PLMCompileDocxPreparation(const QVariantMap& projectCompileOptions, const QVariantMap& formatCompileOptions,
        const quint64& compileFileType, Hooks hooks);

    // Copies styles, notes, comments, bookmarks, page references and section information to the attributes the
    // DOCX writer reads, choosing footnote or endnote for each inline note.
    void prepareTextForDocxExport(platform::MutableAttributedString& text) const;

private:
    const QVariantMap& m_projectCompileOptions;
    const QVariantMap& m_formatCompileOptions;
    const quint64& m_compileFileType;
    Hooks m_hooks;
};
