#include "platform/appkit/PDFTextLayer.h"

#include "platform/appkit/PDFSyntax.h"
#include "platform/appkit/PrintedPDFFile.h"
#include "platform/text/FontCoverage.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLine>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <future>

namespace platform {

using pdfsyntax::appendNumber;
using pdfsyntax::reference;

namespace {

thread_local PDFTextLayer* t_layer = nullptr;
thread_local const QPainter* t_painter = nullptr;
std::atomic<quint64> s_layersMade {0};

// Round a page's text stream: the restore that ends Qt's drawing of the page (see fileWithText), and the text's.
constexpr char PageTextBefore[] = "Q\n";
constexpr char PageTextAfter[] = "Q\n";

// A glyph further than this (in points) from where the one before leaves the pen gets a shift of its own.
// Qt's positions are sums of advances rounded to 1/64 of a point; the font's widths are exact.
constexpr double PenTolerance = 0.05;

// Pages of text compress at the fastest level: a 600-page book's text in 14 ms against 24 ms at level 4 and
// 32 ms at zlib's default, for a file about 5 % larger than at level 4.
constexpr int TextCompressionLevel = 1;

// Single lines kept laid out (keptLineLayout): a page's headers and footers, and those of a few pages before.
constexpr size_t KeptLineLayouts = 16;

void appendColor(QByteArray& out, const QColor& color)
{
    appendNumber(out, color.redF());
    out += ' ';
    appendNumber(out, color.greenF());
    out += ' ';
    appendNumber(out, color.blueF());
    out += " rg\n";
}

// A glyph's two-byte code in a literal string: half the bytes of hexadecimal, and fewer to compress. A
// string's own delimiters and escape are escaped, and a carriage return, which a reader would take for the
// end of a line.
char* writeGlyphByte(char* at, uchar byte)
{
    switch (byte) {
    case '(':
    case ')':
    case '\\':
        *at++ = '\\';
        *at++ = char(byte);
        break;
    case '\r':
        *at++ = '\\';
        *at++ = 'r';
        break;
    default:
        *at++ = char(byte);
    }
    return at;
}

char* writeGlyph(char* at, quint32 glyph)
{
    at = writeGlyphByte(at, uchar((glyph >> 8) & 0xff));
    return writeGlyphByte(at, uchar(glyph & 0xff));
}

// The most bytes a glyph takes in a run's array: its two bytes escaped, after a shift of its own.
constexpr qsizetype MaximumGlyphLength = 4 + 2 + pdfsyntax::MaximumNumberLength;
// The most bytes the placing of a stretch takes ("a 0 0 d x y Tm\n[("), and its end (")]TJ\n").
constexpr qsizetype MaximumPlacingLength = 4 * pdfsyntax::MaximumNumberLength + 16;
constexpr qsizetype MaximumEndLength = 8;

template <size_t N> char* writeLiteral(char* at, const char (&literal)[N])
{
    std::memcpy(at, literal, N - 1);
    return at + N - 1;
}

} // namespace

PDFTextLayer::PDFTextLayer(double pageHeight, Compression compression)
    : m_pageHeight(pageHeight)
    , m_serial(++s_layersMade)
{
    if (compression == Compression::Aside)
        m_compressor = std::make_unique<PDFPageCompressor>(TextCompressionLevel, PageTextBefore, PageTextAfter);
}

PDFTextLayer::~PDFTextLayer()
{
    m_heldWhileDrawing.clear();
}

PDFTextLayer* PDFTextLayer::forPainter(const QPainter& painter)
{
    return t_painter == &painter ? t_layer : nullptr;
}

PDFTextLayer::Scope::Scope(PDFTextLayer& layer, const QPainter& painter)
    : m_previousLayer(t_layer)
    , m_previousPainter(t_painter)
{
    t_layer = &layer;
    t_painter = &painter;
}

PDFTextLayer::Scope::~Scope()
{
    if (t_layer) {
        // Let go in turn, each before the next (a reader stopping waits for its thread).
        std::vector<std::shared_ptr<void>> held = std::move(t_layer->m_heldWhileDrawing);
        t_layer->m_heldWhileDrawing.clear();
        held.clear();
    }
    t_layer = m_previousLayer;
    t_painter = m_previousPainter;
}

bool PDFTextLayer::isEmpty() const
{
    return std::none_of(m_pages.begin(), m_pages.end(), [](const Page& page) { return page.hasText(); });
}

void PDFTextLayer::beginPage()
{
    closeText();
    compressLastPageAside();
    m_pages.emplace_back();
}

void PDFTextLayer::compressLastPageAside()
{
    if (!m_compressor || m_pages.empty() || m_pages.back().content.isEmpty())
        return;
    Page& page = m_pages.back();
    m_compressor->add(m_pages.size() - 1, std::move(page.content));
    page.content = QByteArray();
    page.compressedAside = true;
}

QByteArray PDFTextLayer::pageStream(const QByteArray& content)
{
    return PageTextBefore + content + PageTextAfter;
}

void PDFTextLayer::closeText()
{
    if (!m_inText)
        return;
    QByteArray& out = m_pages.back().content;
    out += "ET\n";
    if (m_clip)
        out += "Q\n";
    m_inText = false;
    m_clip.reset();
}

int PDFTextLayer::faceFor(const QRawFont& font)
{
    if (const auto known = m_faceOfFont.constFind(font); known != m_faceOfFont.cend())
        return *known;
    // Characters no installed font has come in runs of Qt's stand-in for a face, which draws each as a box:
    // it has no size, no tables and no names (asking its family crashes Qt). Qt's engine draws it.
    if (FontCoverage::isStandInForNoFont(font)) {
        m_faceOfFont.insert(font, -1);
        return -1;
    }
    // Sizes of one face share its embedding: the face is told by its names and its header (which holds the
    // face's checksum and dates; faces without TrueType tables have none).
    const QByteArray head = font.fontTable("head");
    int index = -1;
    for (size_t k = 0; k < m_faces.size(); ++k) {
        if (m_faces[k].head == head && m_faces[k].family == font.familyName() && m_faces[k].style == font.styleName()) {
            index = int(k);
            break;
        }
    }
    if (index < 0) {
        if (std::optional<PDFEmbeddedFont> embedded = PDFEmbeddedFont::fromRawFont(font)) {
            m_faces.push_back(Face {std::move(*embedded), head, font.familyName(), font.styleName()});
            index = int(m_faces.size()) - 1;
        }
    }
    // Qt makes a bold or an italic the face does not have by thickening or slanting its glyphs as it draws
    // them: those lines stay with Qt's engine.
    if (index >= 0) {
        const PDFEmbeddedFont& embedded = m_faces[size_t(index)].font;
        const bool synthesizedBold = font.weight() >= QFont::DemiBold && embedded.weightClass() < 600;
        const bool synthesizedItalic = font.style() != QFont::StyleNormal && !embedded.isItalic();
        if (synthesizedBold || synthesizedItalic)
            index = -1;
    }
    m_faceOfFont.insert(font, index);
    return index;
}

QTextLayout& PDFTextLayer::keptLineLayout(const QString& text, const QFont& font, Qt::LayoutDirection direction,
    const std::function<std::unique_ptr<QTextLayout>()>& layOut)
{
    for (KeptLine& kept : m_keptLines) {
        if (kept.direction == direction && kept.text == text && kept.font == font) {
            kept.lastAsked = ++m_lineAsks;
            return *kept.layout;
        }
    }
    KeptLine* slot = nullptr;
    if (m_keptLines.size() < KeptLineLayouts) {
        slot = &m_keptLines.emplace_back();
    } else {
        slot = &*std::min_element(m_keptLines.begin(), m_keptLines.end(),
            [](const KeptLine& a, const KeptLine& b) { return a.lastAsked < b.lastAsked; });
    }
    *slot = KeptLine {text, font, direction, layOut(), ++m_lineAsks};
    return *slot->layout;
}

bool PDFTextLayer::addLine(const QPainter& painter, const QTextLine& line, QPointF position,
    const QList<QTextLayout::FormatRange>& formats, const QList<QGlyphRun>* readRuns)
{
    if (m_pages.empty())
        return false;
    const QTransform transform = painter.combinedTransform();
    if (transform.type() > QTransform::TxScale || transform.m11() <= 0 || transform.m22() <= 0
        || painter.opacity() < 1.0)
        return false;
    const QPen& pen = painter.pen();
    if (pen.style() == Qt::NoPen || pen.brush().style() != Qt::SolidPattern || pen.color().alpha() != 255)
        return false;
    // The line's runs of one colour: the formats' own, the pen's elsewhere.
    const int lineStart = line.textStart();
    const int lineEnd = lineStart + line.textLength();
    std::vector<Segment>& segments = m_segments;
    segments.clear();
    auto addSegment = [&segments](Segment segment) {
        if (segment.from >= segment.to)
            return;
        Segment* last = segments.empty() ? nullptr : &segments.back();
        if (last && last->to == segment.from && last->color == segment.color && last->alignment == segment.alignment
            && last->shiftPercent == segment.shiftPercent)
            last->to = segment.to;
        else
            segments.push_back(segment);
    };
    int at = lineStart;
    for (const QTextLayout::FormatRange& range : formats) {
        const QTextCharFormat& format = range.format;
        if (!formatHasOwnStretch(format))
            continue;
        const bool colored = format.hasProperty(QTextFormat::ForegroundBrush);
        const QTextCharFormat::VerticalAlignment alignment = format.verticalAlignment();
        const double offset = format.baselineOffset();
        const int from = std::max(range.start, lineStart);
        const int to = std::min(range.start + range.length, lineEnd);
        if (from >= to)
            continue;
        // Raised and lowered runs as Qt's drawing places them; other alignments, and both at once, are Qt's.
        const bool raisedOrLowered
            = alignment == QTextCharFormat::AlignSuperScript || alignment == QTextCharFormat::AlignSubScript;
        if ((alignment != QTextCharFormat::AlignNormal && !raisedOrLowered) || (raisedOrLowered && offset != 0))
            return false;
        const QBrush brush = colored ? format.foreground() : QBrush(pen.color());
        if (from < at || brush.style() != Qt::SolidPattern || brush.color().alpha() != 255)
            return false;
        addSegment({at, from, pen.color()});
        const double percent = alignment == QTextCharFormat::AlignSuperScript ? format.superScriptBaseline()
            : alignment == QTextCharFormat::AlignSubScript                    ? format.subScriptBaseline()
                                                                              : offset;
        addSegment({from, to, brush.color(), alignment, percent});
        at = to;
    }
    addSegment({at, lineEnd, pen.color()});

    // The lists are the layer's, kept from line to line: a page's lines would otherwise make and free them each.
    std::vector<Run>& runs = m_runs;
    runs.clear();
    for (const Segment& segment : segments) {
        const bool whole = segments.size() == 1;
        const QList<QGlyphRun> glyphRuns = whole && readRuns ? *readRuns
            : whole                                          ? line.glyphRuns()
                                                             : line.glyphRuns(segment.from, segment.to - segment.from);
        for (const QGlyphRun& glyphs : glyphRuns) {
            if (glyphs.isEmpty())
                continue;
            if (glyphs.underline() || glyphs.overline() || glyphs.strikeOut())
                return false;
            const QRawFont font = glyphs.rawFont();
            if (font.pixelSize() <= 0)
                return false;
            const int face = faceFor(font);
            if (face < 0)
                return false;
            double shift = 0;
            if (segment.shiftPercent != 0) {
                // Qt moves the run by a share of its face's height, both in 1/64 of a point: the share cut to
                // that step, the product rounded to it.
                const qint64 height = qRound64((font.ascent() + font.descent()) * 64);
                const qint64 share = qint64(segment.shiftPercent / 100 * 64);
                const double moved = double((height * share + 32) >> 6) / 64;
                shift = segment.alignment == QTextCharFormat::AlignSubScript ? moved : -moved;
            }
            runs.push_back({glyphs, face, segment.color, shift});
        }
    }
    std::optional<QRectF> clip;
    if (painter.hasClipping())
        clip = transform.mapRect(painter.clipBoundingRect());
    for (const Run& run : runs)
        writeRun(run, transform, position + QPointF(0, run.baselineShift), clip);
    runs.clear();
    return true;
}

void PDFTextLayer::writeRun(const Run& run, const QTransform& transform, QPointF position, std::optional<QRectF> clip)
{
    Page& page = m_pages.back();
    QByteArray& out = page.content;
    if (out.isEmpty()) {
        // Device points, y down, as the painter's.
        out += "q 1 0 0 -1 0 ";
        appendNumber(out, m_pageHeight);
        out += " cm\n";
    }
    if (m_inText && m_clip != clip)
        closeText();
    if (!m_inText) {
        if (clip) {
            out += "q ";
            appendNumber(out, clip->x());
            out += ' ';
            appendNumber(out, clip->y());
            out += ' ';
            appendNumber(out, clip->width());
            out += ' ';
            appendNumber(out, clip->height());
            out += " re W n\n";
        }
        out += "BT\n";
        m_inText = true;
        m_clip = clip;
        m_face = -1;
        m_color = QColor();
    }
    Face& face = m_faces[size_t(run.face)];
    if (m_face != run.face) {
        out += "/PT" + QByteArray::number(run.face) + " 1 Tf\n";
        m_face = run.face;
        if (std::find(page.faces.begin(), page.faces.end(), run.face) == page.faces.end())
            page.faces.push_back(run.face);
    }
    if (m_color != run.color) {
        appendColor(out, run.color);
        m_color = run.color;
    }
    const double size = run.glyphs.rawFont().pixelSize();
    const QList<quint32> glyphs = run.glyphs.glyphIndexes();
    const QList<QPointF> positions = run.glyphs.positions();
    const qsizetype count = std::min(glyphs.size(), positions.size());
    const double perThousand = size / 1000.0;
    qsizetype i = 0;
    while (i < count) {
        // A stretch on one baseline goes as one array, placed by its first glyph.
        const double baseline = positions[i].y();
        const QPointF start = transform.map(position + positions[i]);
        // The stretch goes straight into the page's bytes, its placing too: room for its longest form first,
        // the rest given back after (a page's glyphs are most of its bytes, and appending them one by one most
        // of the time).
        const qsizetype written = out.size();
        out.resize(written + MaximumPlacingLength + qsizetype(count - i) * MaximumGlyphLength + MaximumEndLength);
        char* const bytes = out.data();
        char* at = bytes + written;
        at = pdfsyntax::writeNumber(at, size * transform.m11());
        at = writeLiteral(at, " 0 0 ");
        at = pdfsyntax::writeNumber(at, -size * transform.m22());
        *at++ = ' ';
        at = pdfsyntax::writeNumber(at, start.x());
        *at++ = ' ';
        at = pdfsyntax::writeNumber(at, start.y());
        at = writeLiteral(at, " Tm\n[(");
        double pen = positions[i].x();
        for (; i < count && std::abs(positions[i].y() - baseline) < 0.001; ++i) {
            const double shift = positions[i].x() - pen;
            if (std::abs(shift) > PenTolerance) {
                *at++ = ')';
                at = pdfsyntax::writeNumber(at, -shift / perThousand);
                *at++ = '(';
                pen = positions[i].x();
            }
            const quint32 glyph = glyphs[i];
            at = writeGlyph(at, glyph);
            face.font.markGlyphUsed(glyph);
            pen += face.font.advanceOfGlyph(glyph) * perThousand;
        }
        at = writeLiteral(at, ")]TJ\n");
        out.truncate(at - bytes);
    }
}

std::optional<QByteArray> PDFTextLayer::fileWithText(QByteArray printed)
{
    closeText();
    compressLastPageAside();
    printedpdf::PrintedPDFFile file;
    if (!printedpdf::readPrintedPDF(std::move(printed), file))
        return std::nullopt;
    QByteArray treeDictionary;
    const std::optional<std::vector<int>> kids = printedpdf::pageKids(file, &treeDictionary);
    if (!kids || kids->size() != m_pages.size())
        return std::nullopt;
    if (isEmpty())
        return std::move(file.bytes);

    int next = file.size;
    std::vector<int> fontNumber(m_faces.size(), 0);
    for (const Page& page : m_pages)
        for (const int face : page.faces)
            fontNumber[size_t(face)] = 1;
    for (int& number : fontNumber) {
        if (number) {
            number = next;
            next += PDFEmbeddedFont::ObjectCount;
        }
    }
    // The faces' objects (their subset programs and character maps) are made on a worker while the pages are
    // rewritten here: they read only the faces' tables, which nothing here touches meanwhile. A face embedded
    // from its outlines reads a raw font of this thread's, so its objects are made here after the pages.
    std::future<std::vector<std::vector<QByteArray>>> faceObjects = std::async(std::launch::async, [this, &fontNumber] {
        std::vector<std::vector<QByteArray>> objects(m_faces.size());
        for (size_t f = 0; f < m_faces.size(); ++f)
            if (fontNumber[f] && !m_faces[f].font.isFromOutlines())
                objects[f] = m_faces[f].font.objectsNumberedFrom(fontNumber[f]);
        return objects;
    });
    const int saveNumber = next++;
    // Qt gives each page a resources dictionary of its own: one only its page names takes the layer's faces
    // where it is; a shared one is copied for the page.
    std::vector<int> resourceUses(size_t(file.size), 0);
    std::vector<QByteArray> pageValues(m_pages.size());
    for (size_t k = 0; k < m_pages.size(); ++k) {
        const std::optional<QByteArray> pageValue = printedpdf::objectValue(file, (*kids)[k]);
        if (!pageValue)
            return std::nullopt;
        pageValues[k] = *pageValue;
        const int resources = printedpdf::referenceOf(*pageValue, "/Resources");
        if (resources > 0 && resources < file.size)
            ++resourceUses[size_t(resources)];
    }

    // The pages' new dictionaries take the old ones' places; the other objects are copied as they are.
    std::vector<std::pair<int, QByteArray>> replaced;
    QByteArray added;
    std::vector<qint64> addedOffsets;
    auto add = [&](int number, const QByteArray& body) {
        if (size_t(number) >= addedOffsets.size())
            addedOffsets.resize(size_t(number) + 1, -1);
        printedpdf::appendObject(added, addedOffsets, number, body);
    };
    add(saveNumber, pdfsyntax::compressedStreamObject("q\n"));
    // The pages compressed aside meanwhile.
    const std::vector<QByteArray> streams = m_compressor ? m_compressor->finish() : std::vector<QByteArray>();
    // The text's streams are most of what is added: room for them and their pages' dictionaries at once.
    qsizetype addedRoom = 4096;
    for (const QByteArray& stream : streams)
        addedRoom += stream.size() + 512;
    added.reserve(addedRoom);
    for (size_t k = 0; k < m_pages.size(); ++k) {
        const Page& page = m_pages[k];
        if (!page.hasText())
            continue;
        const QByteArray* pageValue = &pageValues[k];
        const auto contents = printedpdf::valueOfKey(*pageValue, "/Contents");
        const auto resources = printedpdf::valueOfKey(*pageValue, "/Resources");
        if (!contents || !resources)
            return std::nullopt;
        // The page's resources as a dictionary of their own, with the layer's faces among its fonts.
        QByteArray dictionary = pageValue->mid(resources->first, resources->second - resources->first);
        const int resourcesNumber = printedpdf::referenceOf(*pageValue, "/Resources");
        if (resourcesNumber > 0) {
            const std::optional<QByteArray> shared = printedpdf::objectValue(file, resourcesNumber);
            if (!shared)
                return std::nullopt;
            dictionary = shared->trimmed();
        }
        if (!dictionary.startsWith("<<"))
            return std::nullopt;
        QByteArray fonts;
        for (const int face : page.faces)
            fonts += " /PT" + QByteArray::number(face) + ' ' + reference(fontNumber[size_t(face)]);
        if (const auto own = printedpdf::valueOfKey(dictionary, "/Font")) {
            QByteArray fontDictionary = dictionary.mid(own->first, own->second - own->first);
            if (const int shared = printedpdf::referenceOf(dictionary, "/Font"); shared > 0) {
                const std::optional<QByteArray> value = printedpdf::objectValue(file, shared);
                if (!value)
                    return std::nullopt;
                fontDictionary = value->trimmed();
            }
            if (!fontDictionary.startsWith("<<"))
                return std::nullopt;
            fontDictionary.insert(2, fonts);
            dictionary = dictionary.left(own->first) + fontDictionary + dictionary.mid(own->second);
        } else {
            dictionary.insert(2, " /Font <<" + fonts + " >>");
        }
        const bool ownResources
            = resourcesNumber > 0 && resourcesNumber < file.size && resourceUses[size_t(resourcesNumber)] == 1;
        const int newResources = ownResources ? resourcesNumber : next++;
        if (ownResources)
            replaced.emplace_back(resourcesNumber, dictionary);
        else
            add(newResources, dictionary);

        // Qt's drawing of the page stands between a save and this restore, so the text starts from the
        // page's own state, and ends its own.
        const int textNumber = next++;
        if (page.compressedAside) {
            if (k >= streams.size() || streams[k].isEmpty())
                return std::nullopt;
            add(textNumber, streams[k]);
        } else {
            add(textNumber, pdfsyntax::compressedStreamObject(pageStream(page.content), TextCompressionLevel));
        }

        QByteArray drawn = pageValue->mid(contents->first, contents->second - contents->first).trimmed();
        if (drawn.startsWith('['))
            drawn = drawn.mid(1, drawn.size() - 2);
        const QByteArray newContents = '[' + reference(saveNumber) + ' ' + drawn + ' ' + reference(textNumber) + ']';
        QByteArray newPage = *pageValue;
        // The later value first, so that the earlier one's place stays where it was read.
        const auto later = contents->first > resources->first ? *contents : *resources;
        const auto earlier = contents->first > resources->first ? *resources : *contents;
        const QByteArray resourcesValue = reference(newResources);
        const QByteArray laterValue = later == *contents ? newContents : resourcesValue;
        const QByteArray earlierValue = earlier == *contents ? newContents : resourcesValue;
        newPage.replace(later.first, later.second - later.first, laterValue);
        newPage.replace(earlier.first, earlier.second - earlier.first, earlierValue);
        replaced.emplace_back((*kids)[k], std::move(newPage));
    }
    std::vector<std::vector<QByteArray>> objectsOfFaces = faceObjects.get();
    for (size_t f = 0; f < m_faces.size(); ++f) {
        if (!fontNumber[f])
            continue;
        if (m_faces[f].font.isFromOutlines())
            objectsOfFaces[f] = m_faces[f].font.objectsNumberedFrom(fontNumber[f]);
        const std::vector<QByteArray>& objects = objectsOfFaces[f];
        for (size_t i = 0; i < objects.size(); ++i)
            add(fontNumber[f] + int(i), objects[i]);
    }
    const int total = next;
    addedOffsets.resize(size_t(total), -1);
    std::vector<qint64> offsets(size_t(total), -1);
    std::sort(replaced.begin(), replaced.end());
    std::vector<printedpdf::PrintedObject> inOrder = file.objects;
    std::sort(inOrder.begin(), inOrder.end(),
        [](const printedpdf::PrintedObject& a, const printedpdf::PrintedObject& b) { return a.offset < b.offset; });
    QByteArray out;
    // Room for the whole file at once (an assignment here would let go of it, and the file grow by copies).
    out.reserve(file.bytes.size() + added.size() + 4096);
    out.append(file.bytes.constData(), inOrder.empty() ? file.xrefOffset : inOrder.front().offset);
    for (const printedpdf::PrintedObject& object : inOrder) {
        const auto change = std::lower_bound(replaced.begin(), replaced.end(), object.number,
            [](const std::pair<int, QByteArray>& entry, int number) { return entry.first < number; });
        if (change != replaced.end() && change->first == object.number) {
            printedpdf::appendObject(out, offsets, object.number, change->second);
            continue;
        }
        qint64 stop = 0;
        const auto body = printedpdf::objectBody(file, object.offset, &stop);
        if (!body)
            return std::nullopt;
        offsets[size_t(object.number)] = out.size();
        out.append(file.bytes.constData() + object.offset, body->second + 6 - object.offset);
        out += '\n';
    }
    const qint64 addedAt = out.size();
    out += added;
    for (int number = 1; number < total; ++number)
        if (addedOffsets[size_t(number)] >= 0)
            offsets[size_t(number)] = addedAt + addedOffsets[size_t(number)];
    printedpdf::appendTableAndTrailer(out, offsets, file.root, file.info, file.id);
    return out;
}

} // namespace platform
