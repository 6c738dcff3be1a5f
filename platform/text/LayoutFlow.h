#pragma once

// Shaping paragraphs into lines and placing the lines in containers: the inner work of LayoutManager.

#include "platform/text/GlyphRunReadAhead.h"
#include "platform/text/LayoutManagerPrivate.h"

#include <span>

namespace platform {

class PDFTextLayer;

class LayoutFlow {
public:
    explicit LayoutFlow(LayoutManager& manager)
        : m(manager)
        , d(*manager.d)
    {
    }

    // The hyphenation settings (see LayoutHyphenation.h), kept with the manager's private state.
    static LayoutManager::Private& privateState(LayoutManager& manager) { return *manager.d; }
    static const LayoutManager::Private& privateState(const LayoutManager& manager) { return *manager.d; }

    // --- Paragraph list

    // Rebuilds the paragraph list from the whole text.
    void rebuildParagraphs();
    // Lets go of the paragraph list (see MinimumParagraphsFreedOnWorker).
    void releaseParagraphs();
    // What an edit did to the paragraph list: the first paragraph changed, how many stood there and how
    // many stand there now, and where the old ones were placed (when they all were).
    struct EditResult {
        qsizetype first = 0;
        qsizetype oldCount = 0;
        qsizetype newCount = 0;
        bool wasPlaced = false;
        bool touchesTable = false;
        int oldContainer = 0;
        double oldTop = 0;
        double oldBottom = 0;
        // The union of the old paragraphs' used rects, when they all lay in the first container.
        QRectF oldUsed;
        bool oldUsedInFirstContainer = false;
    };
    // Updates the paragraph list (and the placement bookkeeping of what follows) after an edit.
    EditResult applyEdit(Range newRange, qsizetype changeInLength);
    // The paragraph that holds the character index (the last paragraph for the text's length).
    qsizetype paragraphIndexForCharacter(qsizetype index) const;

    // --- Shaping

    // The block width a paragraph is broken for when it is placed in this container (not in a table).
    double blockWidthForContainer(int containerIndex) const;
    // Breaks the paragraph into lines for the block width, unless it already is.
    void ensureShaped(qsizetype paragraph, double blockWidth);
    // The paragraph's QTextLayout, rebuilt when it was dropped; marks it used.
    QTextLayout& layoutOf(qsizetype paragraph);
    void dropUnusedLayouts();
    // The glyph runs read ahead for the text layer serial names, from the paragraph the drawing has reached:
    // started for a text that keeps all its layouts (a print) at the layer's first drawing; null when none.
    GlyphRunReadAhead* glyphReadAheadForDrawing(PDFTextLayer& layer, qsizetype reached);
    // Waits for the glyph reader to end: every layout is this thread's alone again.
    void stopGlyphReadAhead()
    {
        if (d.glyphReadAhead)
            d.glyphReadAhead->stop();
    }
    // The threads paragraphs are broken on, kept for the process (each with its own font engines).
    static QThreadPool& shapingThreads();
    // False in a forked child of the process that made them (a print's page ranges).
    static bool shapingThreadsRunHere();
    // Breaks every paragraph not yet broken for the block width into lines, those that need nothing but
    // Qt's text layout on worker threads (see LayoutManager::shapeParagraphsOnWorkerThreads); placedAlongside:
    // each batch is placed here while the workers break the next.
    void shapeParagraphsOnWorkerThreads(double blockWidth, int threadCount, bool placedAlongside = false);
    // Before a rect of the only container is placed: the paragraphs that will stand above its bottom broken
    // on worker threads when there are many (after a width change).
    void shapeAheadOfPlacementOnWorkerThreads(double bottom);
    // What placement breaks on the way to a paragraph: whether the last paragraphs broken on workers keep
    // their layouts (the caller draws or hit-tests there) or none do (it asks for a place only).
    enum class LayoutsOnTheWay { KeptNearTheEnd, NotKept };
    // The same for the paragraphs placement has to reach before the paragraph is placed.
    void shapeThroughParagraphOnWorkerThreads(
        qsizetype last, LayoutsOnTheWay layouts = LayoutsOnTheWay::KeptNearTheEnd);

    // --- Placement

    // Places paragraphs until the predicate says stop (called before each paragraph with its index) or the
    // text or the containers run out. Answers false when placement cannot go on.
    bool placeWhile(const std::function<bool(qsizetype paragraph)>& goOn);
    // firstRead: the first paragraph the caller reads afterwards (an estimated placement above it may stay).
    bool ensurePlacedThroughParagraph(
        qsizetype paragraph, qsizetype firstRead = 0, LayoutsOnTheWay layouts = LayoutsOnTheWay::KeptNearTheEnd);
    void ensurePlacedThroughContainer(int containerIndex);

    // --- Estimated placement (see Private::estimatedEnd)

    // Whether a geometry change of the only container may leave what is placed estimated.
    bool mayEstimatePlacement() const;
    // Before a rect of the container is placed: the estimate keeps only the paragraphs above the rect's top,
    // those from the one the top is in are placed anew from where it stood.
    void estimateAboveRect(int containerIndex, double top);
    // Lays the estimated paragraphs out exactly again (placement starts over from the first paragraph).
    void settleEstimatedPlacement();
    // Drops the placement of the paragraph and everything after.
    void invalidatePlacementFrom(qsizetype paragraph);
    // After new lines of the paragraph range [first, first + count) replaced lines that were placed, and
    // only one container holds all text: place them and move what follows by the change in height.
    bool replaceInPlace(qsizetype first, qsizetype count, double oldTop, double oldBottom, int oldContainer);

    // --- Geometry helpers

    // A paragraph's record, brought up to date with the edits before it (see ParagraphRecordList).
    const ParagraphRecord& paragraph(qsizetype index) const { return d.paragraphs.settled(size_t(index)); }
    ParagraphRecord& paragraph(qsizetype index) { return d.paragraphs.settledForChange(size_t(index)); }
    qsizetype lineIndexForOffset(const ParagraphRecord& record, qsizetype offset) const;
    bool isLinePlaced(qsizetype paragraph, qsizetype line) const;
    QRectF lineFragmentRect(const ParagraphRecord& record, const LineBox& line) const;
    QRectF usedRect(const ParagraphRecord& record, const LineBox& line) const;
    void updateUsedBounds(ParagraphRecord& record) const;
    // x in container coordinates of the insertion point before the paragraph offset, on that line.
    double xForOffset(qsizetype paragraph, qsizetype line, qsizetype offset);
    // The paragraph offset of the insertion point nearest to x on the line, and whether x lies past the
    // line's text.
    qsizetype offsetForX(qsizetype paragraph, qsizetype line, double x, bool betweenCharacters);
    // The x of every insertion point of the line, from its first character's (first receives its offset).
    std::vector<double> boundaryPositions(qsizetype paragraph, qsizetype line, qsizetype& first);
    // Paragraphs and lines placed in the container, found from a point: the line whose band holds y (or
    // the nearest), choosing among table cells by x. False when nothing is placed there.
    bool lineAtPoint(int container, QPointF point, qsizetype& paragraphIndex, qsizetype& lineIndex);
    // The paragraphs whose lines may lie in the container between top and bottom.
    std::pair<qsizetype, qsizetype> paragraphsInContainerBand(int container, double top, double bottom) const;

    // The attributes that decide a paragraph's layout (its first character's, or those of the extra line).
    Attributes paragraphAttributes(const ParagraphRecord& record) const;
    static ParagraphStyle paragraphStyleOf(const Attributes& attributes);
    static std::shared_ptr<TextTableBlock> tableCellOf(const Attributes& attributes);
    // The table cell the paragraph lies in. The empty paragraph after the text's last break never does: it
    // only carries the last character's attributes and lies below a table that ends the text.
    std::shared_ptr<TextTableBlock> tableCellOf(const ParagraphRecord& record) const;

private:
    // Layouts kept alive for drawing and hit testing; older ones are dropped and rebuilt when needed.
    static constexpr int MaximumAliveLayouts = 64;
    // Texts shorter than this from where the drawing starts are not read ahead (a page of notes, a header).
    static constexpr qsizetype MinimumParagraphsReadAhead = 64;

    LayoutManager& m;
    LayoutManager::Private& d;

    // A font that stands for none yet, copied without asking the application for its font (a batch makes
    // hundreds of inputs at once on the thread that gathers them).
    static const QFont& placeholderFont();
    // What a paragraph's lines are broken from, gathered from the text storage and its styles.
    struct ShapeInput {
        QString shaped;
        QFont font = placeholderFont();
        QList<QTextLayout::FormatRange> formats;
        QTextOption option;
        double firstBoxLeft = 0;
        double firstBoxWidth = 1;
        double otherBoxLeft = 0;
        double otherBoxWidth = 1;
        bool spacer = false;
        int shift = 0;
        // Attachments or page breaks: the line metrics read the storage and the typesetter too.
        bool special = false;
        std::shared_ptr<ShapingKey> key;
        double blockWidth = 0;
        qsizetype contentStart = 0;
        QStringView content; // the paragraph's characters without its terminator, in the storage's string
        qsizetype recordLength = 0;
        bool bidi = false;
        double attachmentLineWidth = 0;
        double lineHeightMultiple = 0;
        double minimumLineHeight = 0;
        double maximumLineHeight = 0;
        // Lines are hyphenated when the factor is above 0 (see LayoutManager::setHyphenationFactor).
        float hyphenationFactor = 0;
        QString hyphenationLanguage;
    };
    struct ShapeOutput {
        std::unique_ptr<QTextLayout> layout;
        std::vector<LineBox> lines;
        bool measured = false; // the lines carry new metrics (else the record's stay)
    };

    void shapeParagraph(ParagraphRecord& record, double blockWidth, bool countAsLayout);
    void shapeParagraphRangeOnWorkerThreads(double blockWidth, int threadCount, qsizetype first, qsizetype end,
        LayoutsOnTheWay layouts = LayoutsOnTheWay::KeptNearTheEnd, bool placedAlongside = false);
    // One batch of the paragraphs waiting: those from keptFrom on keep their layouts. Once the batch is gathered,
    // the paragraphs through placeThrough (when not negative) are placed here while the workers break it.
    void shapeBatchOnWorkerThreads(double blockWidth, int workers, std::span<const qsizetype> waiting, size_t keptFrom,
        qsizetype placeThrough = -1);
    // Only a single container is shaped ahead (its block width is known), and never during placement.
    bool shapesAheadOnWorkerThreads() const;
    // The character format of text in the font and nothing else, made once per font (setting a font on a
    // format is the costliest part of gathering a paragraph's formats).
    const QTextCharFormat& fontFormat(const QFont& font);
    // False when the paragraph took over the lines of one an edit replaced (nothing left to do).
    bool prepareShaping(ParagraphRecord& record, double blockWidth, bool countAsLayout, ShapeInput& input);
    // Touches nothing shared for an input that is not special: worker threads call it.
    void breakLines(const ShapeInput& input, ShapeOutput& output, bool countAsLayout, size_t oldLineCount) const;
    void installShaping(ParagraphRecord& record, ShapeInput& input, ShapeOutput& output, bool countAsLayout);
    bool placeParagraph(qsizetype index, int& container, double& y);
    bool placeTable(qsizetype index, int& container, double& y);
    bool advanceContainer(int& container, double& y);
    void cursorAfterPlaced(int& container, double& y) const;
    // Placement of the paragraph and everything after is being taken back: what that does to the used
    // rects summed so far.
    void takeBackUsedRectsFrom(qsizetype paragraph);
    void reportEndIfReached();
};

} // namespace platform
