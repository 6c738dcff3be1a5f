#pragma once

#include "platform/PlatformExport.h"

#include <QByteArray>
#include <QRawFont>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// A face as a PDF file embeds it: a composite font of identity encoding (the codes are the face's own glyph
// identifiers), its widths, the characters of its glyphs for copying text out, and a TrueType program holding
// only the glyphs used (the others left empty, so no glyph is renumbered). A TrueType face gives its own
// tables; any other face (CFF, Type 1) gives its glyphs' outlines, turned into TrueType contours as Qt's own
// engine turns them.
class PLM_PLATFORM_EXPORT PDFEmbeddedFont {
public:
    // The face of font, or nullopt when it cannot be embedded (a TrueType face whose tables do not read).
    static std::optional<PDFEmbeddedFont> fromRawFont(const QRawFont& font);

    // The advance of glyph as the font's widths give it, in thousandths of the text size.
    double advanceOfGlyph(quint32 glyph)
    {
        if (glyph < m_advances.size() && !std::isnan(m_advances[glyph]))
            return m_advances[glyph];
        return outlineAdvance(glyph);
    }
    // The face's weight class and whether it is italic, as its own tables say.
    int weightClass() const { return m_weightClass; }
    bool isItalic() const { return m_italic; }
    // Whether the face is embedded from its outlines: its objects then read a QRawFont, which belongs to the
    // thread that made it.
    bool isFromOutlines() const { return m_fromOutlines; }

    void markGlyphUsed(quint32 glyph)
    {
        if (glyph >= m_used.size() && m_fromOutlines && glyph < 0x10000)
            m_used.resize(glyph + 1, false);
        if (glyph < m_used.size())
            m_used[glyph] = true;
    }

    // The objects of the font, numbered from firstNumber on; the font itself (the one pages name) is
    // firstNumber: the font, its descendant, its descriptor, the face's program and the map of its glyphs to
    // characters.
    static constexpr int ObjectCount = 5;
    std::vector<QByteArray> objectsNumberedFrom(int firstNumber) const;

    // The face's program with only the used glyphs (and the glyphs they are made of).
    QByteArray subsetProgram() const;
    // The glyphs' characters for copying text out: glyph to code point for the used glyphs the face's
    // character map reaches.
    std::vector<std::pair<quint32, char32_t>> charactersOfUsedGlyphs() const;

private:
    PDFEmbeddedFont() = default;
    static PDFEmbeddedFont fromOutlines(const QRawFont& font);
    QByteArray table(const char* tag) const;
    double outlineAdvance(quint32 glyph);
    QByteArray programFromOutlines() const;
    QByteArray baseFontName() const;

    struct Table {
        quint32 tag = 0;
        QByteArray data;
    };
    // The font file of the tables: their directory, each table on a four-byte boundary, checksums set.
    static QByteArray sfntOf(std::vector<Table> tables);
    std::vector<Table> m_tables;
    std::vector<double> m_advances;
    double m_defaultAdvance = 0;
    std::vector<bool> m_used;
    QByteArray m_cmap;
    // A face without TrueType tables: its outlines, at its units per em.
    bool m_fromOutlines = false;
    QRawFont m_outlines;
    QByteArray m_postScriptName;
    int m_unitsPerEm = 1000;
    int m_metricCount = 1;
    int m_weightClass = 400;
    bool m_italic = false;
    bool m_longOffsets = false;
    double m_ascent = 0;
    double m_descent = 0;
    double m_capHeight = 0;
    double m_italicAngle = 0;
    double m_box[4] = {0, 0, 0, 0};
};

} // namespace platform
