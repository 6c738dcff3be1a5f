#pragma once

// The inner data of LayoutManager: paragraphs, their lines and where the lines are placed. Not installed
// for other code; only LayoutManager's own files include it.

#include "platform/text/LayoutManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"

#include <QElapsedTimer>
#include <QHash>
#include <QTextLayout>
#include <QTextOption>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

class GlyphRunReadAhead;

// One line of a paragraph: its characters, its shaped geometry and, once placed, where it stands.
struct LineBox {
    // Characters, relative to the paragraph's start; the paragraph terminator counts in the last line. The
    // paragraph's QTextLayout counts in int, and a long text keeps one LineBox per line: no wider type.
    int start = 0;
    int length = 0;
    // Horizontal geometry relative to the left of the paragraph's block (the container's line area or a
    // table cell's content): the line box (indents applied) and the visual extent of its text.
    // The text's extent comes from QTextLine, in its steps of 1/64 point: a float holds it exactly.
    double boxLeft = 0;
    double boxWidth = 0;
    float textLeft = 0;
    float textWidth = 0;
    // Vertical metrics: ascent and descent of the text (attachments included) and the line height after the
    // paragraph style's rules; the baseline lies descent above the bottom of that height.
    double ascent = 0;
    double descent = 0;
    double height = 0;
    // The line ends with a character that ends the container too (a form feed), and placement moved on to
    // the next container after it (not when there was none).
    bool containerBreak = false;
    bool containerBreakTaken = false;
    // The line ends inside a word, at a hyphenation break: a hyphen is drawn after it (its width counts in
    // textWidth).
    bool hyphenated = false;

    // Placement (valid while the paragraph is placed).
    int container = -1;
    double top = 0; // top of the line fragment, container coordinates
    double fragmentHeight = 0; // spacing before and after included
    double baseline = 0; // baseline offset from the fragment's top
    double usedTop = 0; // offset of the used rect from the fragment's top
    double usedHeight = 0;
};

// Everything a paragraph's lines were broken from: an edit that puts back a paragraph with an equal key (a
// table written back whole, an attribute change that does not reach shaping) takes its old lines instead
// of breaking them again.
struct ShapingKey {
    QString shaped;
    qsizetype length = 0;
    QFont font;
    QList<QTextLayout::FormatRange> formats;
    Qt::Alignment alignment;
    QTextOption::WrapMode wrapMode = QTextOption::WordWrap;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QList<QTextOption::Tab> tabs;
    double tabStopDistance = 0;
    double firstBoxLeft = 0;
    double firstBoxWidth = 0;
    double otherBoxLeft = 0;
    double otherBoxWidth = 0;
    double breakWidth = 0;
    double lineHeightMultiple = 0;
    double minimumLineHeight = 0;
    double maximumLineHeight = 0;
    float hyphenationFactor = 0;
    QString hyphenationLanguage;

    bool operator==(const ShapingKey& other) const
    {
        return length == other.length && hyphenationFactor == other.hyphenationFactor
            && hyphenationLanguage == other.hyphenationLanguage && breakWidth == other.breakWidth
            && alignment == other.alignment && wrapMode == other.wrapMode && direction == other.direction
            && tabStopDistance == other.tabStopDistance && firstBoxLeft == other.firstBoxLeft
            && firstBoxWidth == other.firstBoxWidth && otherBoxLeft == other.otherBoxLeft
            && otherBoxWidth == other.otherBoxWidth && lineHeightMultiple == other.lineHeightMultiple
            && minimumLineHeight == other.minimumLineHeight && maximumLineHeight == other.maximumLineHeight
            && shaped == other.shaped && font == other.font && formats == other.formats && tabs == other.tabs;
    }
};

// A paragraph's lines as it stores them: unpacked (a vector of LineBox) or packed (see
// ParagraphRecord::packLines), or none. Held in one word, since a long text keeps one per paragraph: its low
// byte tells which (blocks from operator new are aligned to more than four bytes), and packed lines of up to
// seven bytes (a title's or an empty paragraph's line) are held in the word itself, after that byte.
class ParagraphLineStore {
public:
    static constexpr size_t InlineCapacity = sizeof(std::uintptr_t) - 1;

    ParagraphLineStore() = default;
    ParagraphLineStore(ParagraphLineStore&& other) noexcept
        : m_bits(std::exchange(other.m_bits, 0))
    {
    }
    ParagraphLineStore& operator=(ParagraphLineStore&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_bits = std::exchange(other.m_bits, 0);
        }
        return *this;
    }
    ~ParagraphLineStore() { reset(); }

    std::vector<LineBox>* unpacked() const
    {
        return (m_bits & TagMask) == UnpackedTag ? reinterpret_cast<std::vector<LineBox>*>(m_bits) : nullptr;
    }
    // The packed bytes, valid until the store changes or moves.
    const unsigned char* packed() const
    {
        switch (m_bits & TagMask) {
        case PackedTag:
            return reinterpret_cast<const unsigned char*>(m_bits & ~TagMask);
        case InlineTag:
            return reinterpret_cast<const unsigned char*>(&m_bits) + 1;
        default:
            return nullptr;
        }
    }
    void setUnpacked(std::unique_ptr<std::vector<LineBox>> lines)
    {
        reset();
        m_bits = reinterpret_cast<std::uintptr_t>(lines.release());
    }
    void setPacked(const unsigned char* bytes, size_t size)
    {
        reset();
        if (size <= InlineCapacity) {
            std::uintptr_t bits = InlineTag;
            std::memcpy(reinterpret_cast<unsigned char*>(&bits) + 1, bytes, size);
            m_bits = bits;
            return;
        }
        auto block = std::make_unique_for_overwrite<unsigned char[]>(size);
        std::memcpy(block.get(), bytes, size);
        m_bits = reinterpret_cast<std::uintptr_t>(block.release()) | PackedTag;
    }
    void reset()
    {
        switch (m_bits & TagMask) {
        case PackedTag:
            delete[] reinterpret_cast<unsigned char*>(m_bits & ~TagMask);
            break;
        case UnpackedTag:
            delete reinterpret_cast<std::vector<LineBox>*>(m_bits);
            break;
        default:
            break;
        }
        m_bits = 0;
    }

private:
    // The tag is the word's lowest byte in memory, where the inline bytes start after it.
    static_assert(std::endian::native == std::endian::little, "the tag byte comes first in memory");
    static constexpr std::uintptr_t TagMask = 3;
    static constexpr std::uintptr_t UnpackedTag = 0;
    static constexpr std::uintptr_t PackedTag = 1;
    static constexpr std::uintptr_t InlineTag = 2;
    std::uintptr_t m_bits = 0;
};

// What a paragraph holds only while it is in use (drawn, edited, holding an attachment): most paragraphs of
// a long text have none, and their records keep one pointer for it.
struct ParagraphExtras {
    // The shaped layout; dropped for paragraphs not used for a while and rebuilt on demand, with the same
    // lines.
    std::unique_ptr<QTextLayout> layout;
    // What the lines were broken from; none where they may not be taken over (attachments, page breaks).
    std::shared_ptr<const ShapingKey> shapingKey;
    quint64 lastUse = 0;
    // The width attachments are scaled to fit (LayoutManager::ImageScaling); kept for paragraphs that hold
    // an attachment only, the one place it is read.
    double attachmentLineWidth = 0;
    // The block of a paragraph placed in a table cell (the cell's content).
    bool inCell = false;
    double cellBlockLeft = 0;
    double cellBlockWidth = 0;

    bool isEmpty() const { return !layout && !shapingKey && attachmentLineWidth == 0 && !inCell; }
};

// One paragraph: its characters up to and with its terminator (the text's last paragraph may have none; an
// empty last paragraph is the line after a final paragraph break).
struct PLM_PLATFORM_EXPORT ParagraphRecord {
    // Members ordered so that no padding is left between them: a long text keeps one record per paragraph.
    quint64 id = 0; // stable while edits leave the paragraph in place
    qsizetype start = 0;
    qsizetype length = 0;

    double breakWidth = -1; // the block width the lines were broken for
    // The lines. A placed paragraph that is not in use keeps them packed (a few bytes a line instead of a
    // LineBox); asking for them unpacks them, so that every reader sees the same lines either way.
    const std::vector<LineBox>& lines() const
    {
        if (storedLineBlock.packed())
            unpackLines();
        const std::vector<LineBox>* unpacked = storedLineBlock.unpacked();
        return unpacked ? *unpacked : noLines();
    }
    std::vector<LineBox>& lines()
    {
        if (storedLineBlock.packed())
            unpackLines();
        if (!storedLineBlock.unpacked())
            storedLineBlock.setUnpacked(std::make_unique<std::vector<LineBox>>());
        return *storedLineBlock.unpacked();
    }
    void setLines(std::vector<LineBox>&& lines)
    {
        if (lines.empty())
            storedLineBlock.reset();
        else
            storedLineBlock.setUnpacked(std::make_unique<std::vector<LineBox>>(std::move(lines)));
    }
    // How many lines, and the first and last of them, without unpacking them.
    size_t lineCount() const;
    LineBox firstLine() const;
    LineBox lastLine() const;
    // Packs the lines when that loses nothing: they follow each other down from the paragraph's top in one
    // column (what placement outside tables gives). Answers whether they are packed now.
    bool packLines();
    // The unpacked lines as they are stored (none while packed): for code that moves every record and
    // leaves packed lines alone, as they stand relative to keyTop.
    std::vector<LineBox>* storedLines() { return storedLineBlock.unpacked(); }
    // Asks the processor for the memory placement reads of the lines, ahead of it: the vector that holds
    // them, or (once that is at hand) the lines themselves. Reads nothing itself.
    void prefetchLineVector() const
    {
        if (const std::vector<LineBox>* unpacked = storedLineBlock.unpacked())
            __builtin_prefetch(unpacked);
    }
    void prefetchLines() const
    {
        const std::vector<LineBox>* unpacked = storedLineBlock.unpacked();
        if (!unpacked)
            return;
        const char* bytes = reinterpret_cast<const char*>(unpacked->data());
        const size_t size = std::min<size_t>(unpacked->size() * sizeof(LineBox), 4096);
        for (size_t offset = 0; offset < size; offset += 64)
            __builtin_prefetch(bytes + offset);
    }

    // The shaped layout, if one is kept (see ParagraphExtras).
    QTextLayout* layout() const { return extras ? extras->layout.get() : nullptr; }
    void setLayout(std::unique_ptr<QTextLayout> layout)
    {
        if (layout)
            ensureExtras().layout = std::move(layout);
        else if (extras) {
            extras->layout.reset();
            dropEmptyExtras();
        }
    }
    std::unique_ptr<QTextLayout> takeLayout()
    {
        if (!extras)
            return nullptr;
        std::unique_ptr<QTextLayout> layout = std::move(extras->layout);
        dropEmptyExtras();
        return layout;
    }
    const ShapingKey* shapingKey() const { return extras ? extras->shapingKey.get() : nullptr; }
    std::shared_ptr<const ShapingKey> sharedShapingKey() const { return extras ? extras->shapingKey : nullptr; }
    void setShapingKey(std::shared_ptr<const ShapingKey> key)
    {
        if (key)
            ensureExtras().shapingKey = std::move(key);
        else if (extras) {
            extras->shapingKey.reset();
            dropEmptyExtras();
        }
    }
    std::shared_ptr<const ShapingKey> takeShapingKey()
    {
        if (!extras)
            return nullptr;
        std::shared_ptr<const ShapingKey> key = std::move(extras->shapingKey);
        dropEmptyExtras();
        return key;
    }
    // The use stamp of the kept layout; none without one.
    quint64 lastUse() const { return extras ? extras->lastUse : 0; }
    void setLastUse(quint64 tick)
    {
        if (extras)
            extras->lastUse = tick;
    }
    double attachmentLineWidth() const { return extras ? extras->attachmentLineWidth : 0; }
    void setAttachmentLineWidth(double width)
    {
        if (width != 0)
            ensureExtras().attachmentLineWidth = width;
        else if (extras) {
            extras->attachmentLineWidth = 0;
            dropEmptyExtras();
        }
    }

    // Placement: the block the lines are in (container line area or table cell content) and the key that
    // orders placed paragraphs (for a table cell paragraph the top of its row). Outside tables the block is
    // the line area the lines were broken for; a table cell's is kept with the extras.
    double blockLeft() const { return extras && extras->inCell ? extras->cellBlockLeft : 0; }
    double blockWidth() const { return extras && extras->inCell ? extras->cellBlockWidth : breakWidth; }
    void setCellBlock(double left, double width)
    {
        ParagraphExtras& cell = ensureExtras();
        cell.inCell = true;
        cell.cellBlockLeft = left;
        cell.cellBlockWidth = width;
    }
    void setLineAreaBlock()
    {
        if (extras && extras->inCell) {
            extras->inCell = false;
            dropEmptyExtras();
        }
    }
    double keyTop = 0;
    // The union of the used rects of the lines, and their container (-2 when they lie in several).
    QRectF usedBounds;
    int usedContainer = -1;
    int keyContainer = -1;
    int tableIndex = -1; // index in Private::tables while placed inside a table

    int indexShift = 0; // 1 when the layout's text starts with the indent spacer
    qint8 terminatorLength = 0; // the paragraph separator's characters: none, one, or two for CR LF
    bool shaped = false; // lines valid for breakWidth
    bool rightToLeft = false; // the paragraph's direction
    bool bidi = false; // it holds right-to-left characters (or runs right to left)

    qsizetype end() const { return start + length; }
    qsizetype contentLength() const { return length - terminatorLength; }

private:
    static const std::vector<LineBox>& noLines()
    {
        static const std::vector<LineBox> none;
        return none;
    }
    ParagraphExtras& ensureExtras()
    {
        if (!extras)
            extras = std::make_unique<ParagraphExtras>();
        return *extras;
    }
    void dropEmptyExtras()
    {
        if (extras && extras->isEmpty())
            extras.reset();
    }
    // Lines are unpacked on first use by readers that only read them: a cache, hence mutable.
    mutable ParagraphLineStore storedLineBlock;
    std::unique_ptr<ParagraphExtras> extras;
    void unpackLines() const;
};
static_assert(sizeof(void*) != 8 || sizeof(ParagraphRecord) <= 112, "a long text keeps one record per paragraph");

// A placed table: where its cells lie, for drawing and hit testing.
struct TableBox {
    struct Cell {
        std::shared_ptr<TextTableBlock> block;
        int container = -1;
        QRectF borderRect; // the cell's box without its margin, container coordinates
        qsizetype firstParagraph = 0;
        qsizetype paragraphCount = 0;
    };
    qsizetype firstParagraph = 0;
    qsizetype paragraphCount = 0;
    std::vector<Cell> cells;
};

struct TemporaryRun {
    qsizetype start = 0;
    qsizetype length = 0;
    Attributes attributes;
    qsizetype end() const { return start + length; }
};

// The paragraph records in blocks of about ChunkSize, so that an edit that adds or takes out paragraphs
// moves the records of its block only, and each block carries its own pending move: what follows an edit
// moves lazily, by one addition per block. A record lacks its block's pending move until the block is
// settled (see settled); the raw accessors give records as they are stored.
class ParagraphRecordList {
public:
    static constexpr size_t ChunkSize = 128;

    // How far a block's records lag behind: characters in their start, and for placed lines the tops.
    struct Shift {
        qsizetype characters = 0;
        double y = 0;
        bool isNull() const { return characters == 0 && y == 0; }
    };

    ParagraphRecordList() = default;
    ParagraphRecordList(ParagraphRecordList&& other) noexcept;
    ParagraphRecordList& operator=(ParagraphRecordList&& other) noexcept;

    size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    void clear();
    void push_back(ParagraphRecord&& record);

    // The stored record, without its block's pending move.
    ParagraphRecord& operator[](size_t index) { return recordAt(index); }
    const ParagraphRecord& operator[](size_t index) const
    {
        return const_cast<ParagraphRecordList&>(*this).recordAt(index);
    }
    ParagraphRecord& back() { return m_chunks.back().records.back(); }
    const ParagraphRecord& back() const { return m_chunks.back().records.back(); }

    // The pending move of the record's block.
    const Shift& pendingShiftOf(size_t index) const { return m_chunks[chunkOf(index)].pending; }
    // The first of the first count records whose first line lies in the container or after (count when none
    // does): placed records' keys go forward through the containers.
    size_t firstKeyedInContainerOrAfter(int container, size_t count) const;
    // The record brought up to date; one that may be changed marks its block as one that may hold layouts.
    const ParagraphRecord& settled(size_t index);
    ParagraphRecord& settledForChange(size_t index);
    // The records from the index on move by characters and y: those in the index's block at once, later
    // blocks through their pending move.
    void shiftFrom(size_t index, qsizetype characters, double y);
    // Puts newCount records in place of [first, first + count), made in order by make(i, record); they are
    // as they stand (nothing pending).
    void replace(
        size_t first, size_t count, size_t newCount, const std::function<void(size_t, ParagraphRecord&)>& make);

    // Every stored record, in order (pending moves not applied).
    template <typename Function> void forEach(Function&& function)
    {
        for (Chunk& chunk : m_chunks) {
            for (ParagraphRecord& record : chunk.records)
                function(record);
        }
    }

    // Every record of the blocks that may hold layouts (those changed since the last such walk); a block
    // whose records hold none afterwards is left out of the next walk.
    template <typename Function> void forEachThatMayHoldALayout(Function&& function)
    {
        for (Chunk& chunk : m_chunks) {
            if (!chunk.mayHoldLayouts)
                continue;
            bool holds = false;
            for (ParagraphRecord& record : chunk.records) {
                function(record);
                holds = holds || record.layout();
            }
            chunk.mayHoldLayouts = holds;
        }
    }

private:
    struct Chunk {
        size_t first = 0; // index of the block's first record
        bool mayHoldLayouts = false;
        Shift pending;
        std::vector<ParagraphRecord> records;
    };
    std::vector<Chunk> m_chunks;
    size_t m_count = 0;
    // The block last looked up: reads go mostly to one block or the next.
    mutable size_t m_lastChunk = 0;

    size_t chunkOf(size_t index) const;
    ParagraphRecord& recordAt(size_t index)
    {
        Chunk& chunk = m_chunks[chunkOf(index)];
        return chunk.records[index - chunk.first];
    }
    void settleChunk(Chunk& chunk);
    void renumberFrom(size_t chunk);
};

struct LayoutManager::Private {
    // See LayoutHyphenation.h.
    float hyphenationFactor = 0;
    QString hyphenationLanguage;
    quint64 nextParagraphId = 1;
    quint64 useTick = 0;
    int aliveLayouts = 0;
    // Every shaped paragraph keeps its QTextLayout (none is dropped for memory).
    bool keepsAllLayouts = false;
    // The glyph runs of the paragraphs a PDF text layer is about to take, read on a worker while pages are
    // drawn (see GlyphRunReadAhead); stopped before anything changes a layout.
    std::shared_ptr<GlyphRunReadAhead> glyphReadAhead;
    bool readsGlyphRunsAhead = true;
    bool drawingWaitsForGlyphRunReader = false;
    ParagraphRecordList paragraphs;
    // The shaped paragraphs the last edit took out, by the hash of their shaped text, for the paragraphs it
    // put in to take over (see ShapingKey).
    std::unordered_multimap<size_t, ParagraphRecord> replacedShapes;
    // Paragraphs [0, placedCount) are placed; a paragraph is placed whole, a table with all its paragraphs.
    qsizetype placedCount = 0;
    // The layout ran out of containers inside this paragraph: its lines from this one on are not placed.
    qsizetype partialParagraph = -1;
    qsizetype partialLine = 0;
    bool outOfContainers = false;
    std::vector<TableBox> tables;
    // Character formats by layout font (see LayoutFlow::fontFormat), shared with the managers told to share
    // them (LayoutManager::shareFontFormatsWith).
    std::shared_ptr<QHash<QFont, QTextCharFormat>> fontFormats = std::make_shared<QHash<QFont, QTextCharFormat>>();
    // The font attribute of the run gathered last and its layout font and format: neighbouring runs mostly
    // carry the same font, compared at once, where each look-up in the tables hashes a font.
    QVariant lastFontAttribute;
    QFont lastLayoutFont;
    QTextCharFormat lastFontFormat;
    std::vector<TemporaryRun> temporaryRuns; // sorted, not overlapping, non-empty attributes
    // The used rect of each container, computed when asked after placement changed.
    std::vector<QRectF> usedRects;
    // With one container: how many of the paragraphs summed into its used rect reach the rect's right side
    // (their lines all in that container), or -1 when not known. An edit that draws one of them in keeps the
    // side while others still reach it, instead of every placed paragraph being summed again.
    qsizetype usedRightHolders = -1;
    bool usedRectsValid = false;
    qsizetype usedRectsPlacedCount = -1;
    // Counts the times placed paragraphs were taken back: while it stays, used rects computed for fewer
    // placed paragraphs only need the paragraphs placed since.
    quint64 placementGeneration = 0;
    quint64 usedRectsGeneration = 0;
    // The rects of this container and those after hold paragraphs taken back since: they are summed again
    // from usedRectsPlacedCount on.
    int usedRectsStaleFrom = std::numeric_limits<int>::max();
    bool inPlacement = false;
    // A slice of background layout is running: what it shapes lies ahead of the view and keeps its lines
    // only (its QTextLayout is made again when it is drawn).
    bool inBackgroundLayout = false;
    bool endReported = false;
    // After a width change of the only container, paragraphs [0, estimatedEnd) keep the lines and places they
    // had before it: a rect is drawn from where its first paragraph stood, without breaking every paragraph
    // above it anew first (a live resize changes the width on every frame). Whatever reads those paragraphs,
    // an edit, or the background layout once the width has rested lays them out exactly again.
    qsizetype estimatedEnd = 0;
    QElapsedTimer sinceEstimate;

    // What follows an edit moves lazily, block by block (see ParagraphRecordList): the start, the ordering
    // key, a line and the used bounds of a record as they are, without settling its block, for binary
    // searches and for reads that would otherwise settle every block below the last edit.
    qsizetype startOf(qsizetype index) const
    {
        return paragraphs[size_t(index)].start + paragraphs.pendingShiftOf(size_t(index)).characters;
    }
    qsizetype endOf(qsizetype index) const { return startOf(index) + paragraphs[size_t(index)].length; }
    double keyTopOf(qsizetype index) const
    {
        return paragraphs[size_t(index)].keyTop + paragraphs.pendingShiftOf(size_t(index)).y;
    }
    LineBox lineOf(qsizetype index, size_t line) const
    {
        // The first and last lines, which placement and views ask for most, are read without unpacking.
        const ParagraphRecord& record = paragraphs[size_t(index)];
        LineBox box = line == 0 ? record.firstLine()
                                : (line + 1 == record.lineCount() ? record.lastLine() : record.lines()[line]);
        box.top += paragraphs.pendingShiftOf(size_t(index)).y;
        return box;
    }
    QRectF usedBoundsOf(qsizetype index) const
    {
        return paragraphs[size_t(index)].usedBounds.translated(0, paragraphs.pendingShiftOf(size_t(index)).y);
    }
};

} // namespace platform
