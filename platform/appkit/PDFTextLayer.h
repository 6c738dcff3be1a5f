#pragma once

#include "platform/PlatformExport.h"
#include "platform/appkit/PDFEmbeddedFont.h"
#include "platform/appkit/PDFPageCompressor.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QTextLayout>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QTextLine;

namespace platform {

// The text of PDF pages, written by the program rather than by Qt's engine. Qt's engine places every glyph
// with a move and a show of its own ("x y Td <g> Tj"), most of a text page's bytes and of the time taken to
// write and compress it. Lines drawn while a layer is active are kept as one array of glyphs per run of a
// font, with a shift only where a glyph is not where the one before leaves the pen (kerning, justified
// spaces); once Qt has written the file, each page's text is added to what Qt drew of the page, over it, in
// the embedded faces' own glyph identifiers, raised and lowered runs moved as Qt's drawing moves them. A line
// the layer cannot take (a face that may not be embedded, a synthesized style, a turned or translucent
// painter) is left to Qt's engine.
class PLM_PLATFORM_EXPORT PDFTextLayer {
public:
    // How the pages' text is compressed: all at once as the file is written, or each page on a thread of its
    // own as soon as the next one begins (see PDFPageCompressor).
    enum class Compression { AtEnd, Aside };
    // pageHeight: the pages' height in points, as the file's page boxes give it.
    explicit PDFTextLayer(double pageHeight, Compression compression = Compression::AtEnd);
    ~PDFTextLayer();
    PDFTextLayer(const PDFTextLayer&) = delete;
    PDFTextLayer& operator=(const PDFTextLayer&) = delete;

    // The layer the lines drawn with painter go into, or null: only while a scope binds them.
    static PDFTextLayer* forPainter(const QPainter& painter);
    // Binds a layer to the painter that draws a PDF file's pages, on this thread, until it ends.
    class PLM_PLATFORM_EXPORT Scope {
    public:
        Scope(PDFTextLayer& layer, const QPainter& painter);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        PDFTextLayer* m_previousLayer;
        const QPainter* m_previousPainter;
    };

    // The next page starts: text added from here on is that page's.
    void beginPage();
    // Takes the glyphs of line as QTextLine::draw(&painter, position) would draw them, in the colours of the
    // layout's formats and the painter's pen elsewhere. False, taking nothing, when the line needs Qt's own
    // drawing. readRuns: the line's glyph runs as QTextLine::glyphRuns() gave them for the line where it stands
    // (read ahead on another thread), used when the line is one stretch.
    bool addLine(const QPainter& painter, const QTextLine& line, QPointF position,
        const QList<QTextLayout::FormatRange>& formats, const QList<QGlyphRun>* readRuns = nullptr);
    // Whether addLine gives the characters of the format a stretch of their own: a colour of their own, or a
    // place off the baseline.
    static bool formatHasOwnStretch(const QTextCharFormat& format)
    {
        return format.hasProperty(QTextFormat::ForegroundBrush)
            || format.verticalAlignment() != QTextCharFormat::AlignNormal || format.baselineOffset() != 0;
    }

    // Whether the print has a core beside the drawing's to itself (it then compresses pages aside): work for the
    // drawing may go there. A range printed beside others' children has none.
    bool hasCoreToSpare() const { return m_compressor != nullptr; }
    // Names this layer among all made in the process (an address may be taken again by a later one).
    quint64 serial() const { return m_serial; }
    // Kept until the drawing under the layer's scope ends (what reads ahead for the drawing ends with it).
    void holdWhileDrawing(std::shared_ptr<void> held) { m_heldWhileDrawing.push_back(std::move(held)); }

    // Layouts of single lines kept while the layer lives (a running header is the same line on many pages): the
    // one kept for this text in this font and direction, or the one layOut makes, kept in place of the least
    // recently asked for when there are many.
    QTextLayout& keptLineLayout(const QString& text, const QFont& font, Qt::LayoutDirection direction,
        const std::function<std::unique_ptr<QTextLayout>()>& layOut);

    // The PDF file Qt wrote (its pages being the ones this layer saw begin) with the layer's text on its
    // pages and its faces embedded; nullopt when the file is not laid out as Qt's engine writes its files.
    std::optional<QByteArray> fileWithText(QByteArray printed);
    bool isEmpty() const;

private:
    struct Face {
        PDFEmbeddedFont font;
        QByteArray head;
        QString family;
        QString style;
    };
    struct Page {
        QByteArray content;
        std::vector<int> faces;
        // The content went to the compressor (and was let go).
        bool compressedAside = false;
        bool hasText() const { return compressedAside || !content.isEmpty(); }
    };
    struct Run {
        QGlyphRun glyphs;
        int face = -1;
        QColor color;
        // How far the run is raised (negative) or lowered from the line's baseline.
        double baselineShift = 0;
    };
    // A stretch of a line in one colour and place.
    struct Segment {
        int from;
        int to;
        QColor color;
        QTextCharFormat::VerticalAlignment alignment = QTextCharFormat::AlignNormal;
        // The share of the face's height the run moves by: its superscript or subscript baseline, or its offset.
        double shiftPercent = 0;
    };
    int faceFor(const QRawFont& font);
    void writeRun(const Run& run, const QTransform& transform, QPointF position, std::optional<QRectF> clip);
    void closeText();
    // Hands the last page's text to the compressor, when there is one.
    void compressLastPageAside();
    // What a page's text stream holds: its content, closing Qt's drawing of the page before it.
    static QByteArray pageStream(const QByteArray& content);

    double m_pageHeight;
    quint64 m_serial;
    std::vector<std::shared_ptr<void>> m_heldWhileDrawing;
    std::vector<Face> m_faces;
    QHash<QRawFont, int> m_faceOfFont;
    std::vector<Page> m_pages;
    std::unique_ptr<PDFPageCompressor> m_compressor;
    // The state the current page's text is in.
    bool m_inText = false;
    std::optional<QRectF> m_clip;
    int m_face = -1;
    QColor m_color;
    struct KeptLine {
        QString text;
        QFont font;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        std::unique_ptr<QTextLayout> layout;
        quint64 lastAsked = 0;
    };
    std::vector<KeptLine> m_keptLines;
    quint64 m_lineAsks = 0;
    // The line being added's segments and runs.
    std::vector<Segment> m_segments;
    std::vector<Run> m_runs;
};

} // namespace platform
