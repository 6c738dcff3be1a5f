#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/Attributes.h"
#include "platform/text/MutableAttributedString.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace platform {

class LayoutManager;
struct LineBox;
class TextAttachment;
class TextContainer;
class TextStorage;
class TextTableBlock;
class TextView;
class Typesetter;

// The delegate of a layout manager. Every operation is optional: std::nullopt (or false) means "no
// answer", and the layout manager then uses the paragraph style.
class PLM_PLATFORM_EXPORT LayoutManagerDelegate {
public:
    virtual ~LayoutManagerDelegate() = default;
    virtual std::optional<double> lineSpacingAfterGlyphAtIndex(
        LayoutManager& layoutManager, qsizetype glyphIndex, QRectF proposedLineFragmentRect)
    {
        return std::nullopt;
    }
    virtual std::optional<double> paragraphSpacingBeforeGlyphAtIndex(
        LayoutManager& layoutManager, qsizetype glyphIndex, QRectF proposedLineFragmentRect)
    {
        return std::nullopt;
    }
    virtual std::optional<double> paragraphSpacingAfterGlyphAtIndex(
        LayoutManager& layoutManager, qsizetype glyphIndex, QRectF proposedLineFragmentRect)
    {
        return std::nullopt;
    }
    // May change a line fragment before it is placed; answers true when it did.
    virtual bool shouldSetLineFragmentRect(LayoutManager& layoutManager, QRectF& lineFragmentRect, QRectF& usedRect,
        double& baselineOffset, TextContainer& textContainer, Range glyphRange)
    {
        return false;
    }
    // Layout filled a container and goes on in the next (atEnd false), ran out of containers (the last
    // container, atEnd false; nullptr when there is no container at all), or reached the end of the text in
    // this container (atEnd true). A delegate may add or remove containers here.
    virtual void didCompleteLayoutForTextContainer(
        LayoutManager& layoutManager, TextContainer* textContainer, bool atEnd)
    {
    }
    // Layout was invalidated (after an edit or a geometry change).
    virtual void didInvalidateLayout(LayoutManager& layoutManager) { }
};

// Lays the text of a text storage out in an ordered list of text containers and draws it.
//
// Glyphs: one glyph per UTF-16 code unit, so glyph index = character index and glyph ranges equal
// character ranges.
//
// Geometry is in points, in the coordinates of each container (origin at its top left, y down). Each
// paragraph (up to and with its terminator) is shaped and broken into lines once (Qt's QTextLayout does
// shaping, bidi, font fallback and line breaking) and kept until an edit or a geometry change touches it;
// its lines are then placed in the containers one by one. An edit invalidates the paragraphs it touched;
// layout is lazy: every query first lays out as far as it needs (the "without additional layout" variants
// never do), ensureLayout... forces it, and background layout finishes the rest after the event loop has
// been idle.
//
// Paragraph style: alignment (natural follows the writing direction of the paragraph style, else of its
// first strong character), first-line, head and tail indents, tab stops (left, right, centre, decimal) with
// the default interval after them, line height multiple, minimum and maximum line height, line spacing,
// paragraph spacing after and before, line break mode (word or character wrapping, clipping), base writing
// direction. Attachments take the room of their image in the line; text tables (paragraphs whose style
// holds a TextTableBlock) are laid out as rows of cells.
class PLM_PLATFORM_EXPORT LayoutManager {
public:
    using LineFragmentBlock = std::function<void(
        QRectF lineFragmentRect, QRectF usedRect, TextContainer& textContainer, Range glyphRange, bool& stop)>;
    using RectBlock = std::function<void(QRectF rect, bool& stop)>;

    LayoutManager();
    virtual ~LayoutManager();
    LayoutManager(const LayoutManager&) = delete;
    LayoutManager& operator=(const LayoutManager&) = delete;

    // --- Text storage, containers, views

    // The storage this manager lays out; set by TextStorage::addLayoutManager and removeLayoutManager.
    // Overrides call the base.
    TextStorage* textStorage() const { return m_textStorage; }
    virtual void setTextStorage(TextStorage* textStorage);
    // Moves every layout manager of the current storage (this one included) to the new storage.
    void replaceTextStorage(TextStorage& newTextStorage);

    const std::vector<std::shared_ptr<TextContainer>>& textContainers() const { return m_textContainers; }
    void addTextContainer(std::shared_ptr<TextContainer> textContainer);
    void insertTextContainer(std::shared_ptr<TextContainer> textContainer, int index);
    void removeTextContainerAtIndex(int index);
    int indexOfTextContainer(const TextContainer* textContainer) const;
    // A container's size or padding changed: layout is invalid from its first line on.
    virtual void textContainerChangedGeometry(TextContainer& textContainer);
    // A container's size changed from oldSize. With placement kept above shrunk ends, a container of the
    // same width and less height keeps the paragraphs that end above its new end (placement would put
    // them where they are); otherwise as textContainerChangedGeometry.
    void textContainerChangedSize(TextContainer& textContainer, QSizeF oldSize);
    // Off by default: a page walk that shortens each page in turn (a book's footnotes) turns it on.
    bool keepsPlacementAboveShrunkContainerEnds() const { return m_keepsPlacementAboveShrunkEnds; }
    void setKeepsPlacementAboveShrunkContainerEnds(bool keeps) { m_keepsPlacementAboveShrunkEnds = keeps; }

    // The view of the first container, and the view that shows the start of the selection (the first
    // view: all views of one manager share one selection).
    TextView* firstTextView() const;
    TextView* textViewForBeginningOfSelection() const;

    LayoutManagerDelegate* delegate() const { return m_delegate; }
    void setDelegate(LayoutManagerDelegate* delegate) { m_delegate = delegate; }
    Typesetter& typesetter() const { return *m_typesetter; }
    // Replaces the typesetter (never null) and invalidates all layout.
    void setTypesetter(std::unique_ptr<Typesetter> typesetter);

    // How attachments are fitted to the width of a line (the container's width less its padding at both
    // ends), with the platform's image scaling values: proportionally down (an image wider than the line
    // shrinks to it, keeping its proportions), axes independently (only the width shrinks), none (the
    // default), proportionally up or down (every image takes the line's width, keeping its proportions).
    enum class ImageScaling { ProportionallyDown = 0, AxesIndependently = 1, None = 2, ProportionallyUpOrDown = 3 };
    ImageScaling defaultAttachmentScaling() const { return m_defaultAttachmentScaling; }
    // Lays the whole text out again when the scaling changes.
    void setDefaultAttachmentScaling(ImageScaling scaling);
    // The room an attachment takes in a line of the width: attachmentSize after the default scaling.
    QSizeF scaledAttachmentSize(const TextAttachment& attachment, qsizetype characterIndex, double lineWidth) const;

    // The font of characters without a font attribute.
    QFont defaultFont() const { return m_defaultFont; }
    void setDefaultFont(const QFont& font);
    // The attributes of the empty line after a final paragraph break (or of an empty text), normally the
    // typing attributes of the first text view; when empty, those of the last character.
    Attributes extraLineFragmentAttributes() const { return m_extraLineFragmentAttributes; }
    void setExtraLineFragmentAttributes(const Attributes& attributes);

    bool backgroundLayoutEnabled() const { return m_backgroundLayoutEnabled; }
    void setBackgroundLayoutEnabled(bool enabled);
    // Accepted for compatibility: layout is always lazy where it can be.
    bool allowsNonContiguousLayout() const { return m_allowsNonContiguousLayout; }
    void setAllowsNonContiguousLayout(bool allows) { m_allowsNonContiguousLayout = allows; }

    // --- Glyphs (one per UTF-16 code unit)

    qsizetype numberOfGlyphs() const;
    Range glyphRangeForCharacterRange(Range characterRange, Range* actualCharacterRange = nullptr) const;
    Range characterRangeForGlyphRange(Range glyphRange, Range* actualGlyphRange = nullptr) const;
    qsizetype glyphIndexForCharacterAtIndex(qsizetype characterIndex) const { return characterIndex; }
    qsizetype characterIndexForGlyphAtIndex(qsizetype glyphIndex) const { return glyphIndex; }

    // --- Layout

    // Called by the text storage after every processed edit. Overrides call the base first.
    virtual void processEditingForTextStorage(TextStorage& textStorage, EditActions editedMask, Range newCharacterRange,
        qsizetype changeInLength, Range invalidatedCharacterRange);
    // Marks the paragraphs of the range for new line breaking and invalidates the placement from them on.
    virtual void invalidateLayoutForCharacterRange(Range characterRange, Range* actualCharacterRange = nullptr);
    // Asks the views to redraw what shows the range.
    virtual void invalidateDisplayForCharacterRange(Range characterRange);
    void invalidateDisplayForGlyphRange(Range glyphRange) { invalidateDisplayForCharacterRange(glyphRange); }

    void ensureLayoutForCharacterRange(Range characterRange);
    void ensureLayoutForGlyphRange(Range glyphRange) { ensureLayoutForCharacterRange(glyphRange); }
    void ensureLayoutForTextContainer(TextContainer& textContainer);
    void ensureLayoutForBoundingRect(QRectF bounds, TextContainer& textContainer);
    // Characters before this index are laid out (placed in containers).
    qsizetype firstUnlaidCharacterIndex() const;
    qsizetype firstUnlaidGlyphIndex() const { return firstUnlaidCharacterIndex(); }

    // How often a paragraph was shaped and broken into lines since creation (to check that edits lay out
    // only what they touch).
    quint64 paragraphLayoutCount() const { return m_paragraphLayoutCount; }
    // Whether every paragraph keeps the layout it was shaped in. Normally only the recently used ones do and
    // the others are shaped again when drawn; a print job that lays out every page and then draws them all
    // keeps them, so that no paragraph is shaped twice. Turning it off drops the surplus.
    void setKeepsAllParagraphLayouts(bool keeps);
    bool keepsAllParagraphLayouts() const;
    // Such a text printed into a PDF text layer has the glyph runs of its coming paragraphs read on a kept
    // thread while the pages before them are drawn (on by default; the text layer is the same either way).
    void setReadsGlyphRunsAheadWhenPrinting(bool reads);
    // The drawing waits for that thread at each paragraph instead of reading one the thread has not reached
    // itself: every plain line then comes from the thread, however busy the machine (for checks of its runs).
    void setPrintDrawingWaitsForGlyphRunReader(bool waits);
    // The lines whose runs the last such print took from that thread.
    qsizetype linesReadAheadInLastPrint() const;
    // Takes the character formats the other manager made for its fonts, and shares those made from now on
    // with it (only between managers used on one thread): each manager otherwise makes its own, the costliest
    // part of gathering a short text's formats (the footnotes of a long book, a text each).
    void shareFontFormatsWith(const LayoutManager& other);
    // Breaks every paragraph into lines for the width of the first container ahead of placement, Qt's part
    // of it on worker threads (0: as many as the machine has cores); the lines are those placement would
    // break. Only while every paragraph keeps its layout (else placement would shape them again when
    // drawing); paragraphs in tables, with attachments or page breaks are broken on this thread.
    // PlacedAlongside also places each batch of paragraphs broken (see ParagraphsPerBatch) on this thread while
    // the workers break the next, for a caller that lays out the whole text next: the same placement, made
    // while the lines just broken are at hand.
    enum class ShapingAhead { BrokenOnly, PlacedAlongside };
    void shapeParagraphsOnWorkerThreads(int threadCount = 0, ShapingAhead ahead = ShapingAhead::BrokenOnly);

    // --- Queries (they lay out as far as needed, unless withoutAdditionalLayout)

    TextContainer* textContainerForGlyphAtIndex(
        qsizetype glyphIndex, Range* effectiveGlyphRange = nullptr, bool withoutAdditionalLayout = false);
    // The line fragment that holds the glyph (whole container width, spacing included), and the part of
    // it that the line uses (its text, from the line's start, with the container's padding).
    QRectF lineFragmentRectForGlyphAtIndex(
        qsizetype glyphIndex, Range* effectiveGlyphRange = nullptr, bool withoutAdditionalLayout = false);
    QRectF lineFragmentUsedRectForGlyphAtIndex(
        qsizetype glyphIndex, Range* effectiveGlyphRange = nullptr, bool withoutAdditionalLayout = false);
    // Where the glyph stands in its line fragment: x from the fragment's left, y the baseline's offset from
    // the fragment's top.
    QPointF locationForGlyphAtIndex(qsizetype glyphIndex);
    // The glyphs laid out in the container, and the rectangle they use (without laying out more).
    Range glyphRangeForTextContainer(TextContainer& textContainer);
    QRectF usedRectForTextContainer(TextContainer& textContainer) const;
    // The height the container's text takes: the used rect's bottom, and for text not laid out yet an
    // estimate from the lines laid out so far (for the size of a view that grows with its text).
    double estimatedUsedHeightForTextContainer(TextContainer& textContainer) const;
    // The rectangle holding the glyphs of the range that lie in the container.
    QRectF boundingRectForGlyphRange(Range glyphRange, TextContainer& textContainer);
    // Every line fragment that holds glyphs of the range, in order.
    void enumerateLineFragmentsForGlyphRange(Range glyphRange, const LineFragmentBlock& block);
    // One rectangle per line for the glyphs of the range in the container: from the first glyph's left to
    // the last's right, the line's height. Where selectedGlyphRange (not NotFound) covers a line break, the
    // rectangle reaches the end of the line fragment, as a selection is drawn.
    void enumerateEnclosingRectsForGlyphRange(
        Range glyphRange, Range selectedGlyphRange, TextContainer& textContainer, const RectBlock& block);
    QList<QRectF> rectsForCharacterRange(
        Range characterRange, Range selectedCharacterRange, TextContainer& textContainer);
    // The glyph under (or nearest to) the point, and how far across it the point lies (0 to 1).
    qsizetype glyphIndexForPoint(
        QPointF point, TextContainer& textContainer, double* fractionOfDistanceThroughGlyph = nullptr);
    // The character whose glyph is under the point, and the fraction between its insertion points.
    qsizetype characterIndexForPoint(
        QPointF point, TextContainer& textContainer, double* fractionOfDistanceBetweenInsertionPoints = nullptr);
    // The insertion point nearest to the point (a text position, 0 to the text length). upstream is set
    // when the position ends a wrapped line the point is on (the caret belongs at that line's end).
    qsizetype characterIndexForInsertionAtPoint(QPointF point, TextContainer& textContainer, bool* upstream = nullptr);
    // The insertion point nearest to x on the line above (direction < 0) or below the line the insertion
    // point at characterIndex stands on, in its container: the next line up or down the page whatever the
    // spacing, heights and indents between them, in a table the next line of the cell under x. -1 when the
    // container has no line that way. upstream as characterIndexForInsertionAtPoint sets it.
    qsizetype characterIndexForInsertionOnAdjacentLine(
        qsizetype characterIndex, bool upstreamAffinity, int direction, double x, bool* upstream = nullptr);

    // Lines (line fragments) of the whole text, and of a character range; both lay out what they count.
    qsizetype numberOfLines();
    qsizetype lineCountForCharacterRange(Range characterRange);

    // The empty line after a final paragraph break, or of an empty text; a null rect when the text ends
    // inside a paragraph.
    QRectF extraLineFragmentRect();
    QRectF extraLineFragmentUsedRect();
    TextContainer* extraLineFragmentTextContainer();

    // The height of a line of that font, and its baseline's offset from the line's top.
    double defaultLineHeightForFont(const QFont& font) const;
    double defaultBaselineOffsetForFont(const QFont& font) const;

    // The insertion point drawn before the character index (1 point wide, the line's height). At a line
    // wrap, upstream affinity puts it at the end of the earlier line. textContainer receives its container.
    QRectF insertionPointRectForCharacterIndex(
        qsizetype characterIndex, bool upstreamAffinity, TextContainer** textContainer = nullptr);
    // The insertion point one step left or right on screen from index (visual order in bidi text);
    // -1 when there is none on this line and the move leaves the paragraph.
    qsizetype characterIndexMovedVisually(qsizetype characterIndex, bool toTheRight);
    // Whether the paragraph holding the index runs right to left.
    bool isParagraphRightToLeft(qsizetype characterIndex);

    // --- Temporary attributes: drawing-only attributes over character ranges (spelling marks, find
    // results, focus), kept apart from the text and moved with its edits. Drawn: foreground and background
    // colour, underline style and colour, strikethrough style and colour.

    void setTemporaryAttributes(const Attributes& attributes, Range characterRange);
    void addTemporaryAttribute(const QString& name, const QVariant& value, Range characterRange);
    void addTemporaryAttributes(const Attributes& attributes, Range characterRange);
    void removeTemporaryAttribute(const QString& name, Range characterRange);
    // The attribute over many ranges in one pass (they may come in any order and overlap).
    void addTemporaryAttributeInRanges(const QString& name, const QVariant& value, const QList<Range>& characterRanges);
    // The temporary attributes at the index and the stretch they hold over. Subclasses may add to them
    // (drawing asks through this).
    virtual Attributes temporaryAttributesAtCharacterIndex(qsizetype characterIndex, Range* effectiveRange = nullptr);
    QVariant temporaryAttribute(const QString& name, qsizetype characterIndex, Range* longestEffectiveRange = nullptr,
        Range rangeLimit = Range::notFound());

    // --- Drawing (the painter is in the coordinates of the view; origin is the container's origin there)

    // Everything behind the glyphs: background colours, the selection of the view that is drawing, table
    // cell backgrounds and borders.
    virtual void drawBackgroundForGlyphRange(QPainter& painter, Range glyphRange, QPointF containerOrigin);
    // The glyphs, then underlines, strikethroughs and attachments.
    virtual void drawGlyphsForGlyphRange(QPainter& painter, Range glyphRange, QPointF containerOrigin);
    // A line of underline (or strikethrough) under the glyph range of one line fragment; baselineOffset is
    // the baseline's offset from the fragment's top.
    virtual void drawUnderlineForGlyphRange(QPainter& painter, Range glyphRange, int underlineStyle,
        double baselineOffset, QRectF lineFragmentRect, Range lineFragmentGlyphRange, QPointF containerOrigin);
    virtual void drawStrikethroughForGlyphRange(QPainter& painter, Range glyphRange, int strikethroughStyle,
        double baselineOffset, QRectF lineFragmentRect, Range lineFragmentGlyphRange, QPointF containerOrigin);
    // A table cell's background and borders in its frame (view coordinates); characterRange is the cell's
    // text. Subclasses may draw a recoloured copy of the block through this.
    virtual void drawBackgroundForTextBlock(
        QPainter& painter, const TextTableBlock& block, QRectF frame, Range characterRange);
    // Fills the rectangles with a background colour (of the text, of temporary attributes or the selection).
    virtual void fillBackgroundRectArray(
        QPainter& painter, const QList<QRectF>& rects, Range characterRange, const QColor& color);
    // Draws an attachment's image in its rectangle (view coordinates).
    virtual void drawAttachment(
        QPainter& painter, const TextAttachment& attachment, QRectF rect, qsizetype characterIndex);
    // The room an attachment takes: its bounds, else its image's size in points.
    virtual QSizeF attachmentSize(const TextAttachment& attachment, qsizetype characterIndex) const;

    // Draws what of the text lies in the container within the clip (container coordinates), at origin:
    // background then glyphs. What a view's paint event calls.
    void drawTextContainer(QPainter& painter, TextContainer& textContainer, QRectF clipInContainer, QPointF origin);

protected:
    // The colour the glyphs of a run are shown in when it differs from their foreground colour (an override
    // colour of a dark theme); none keeps theirs. Asked for every run drawn.
    virtual std::optional<QColor> colorForShowingGlyphs(const Attributes& attributes, Range characterRange);

private:
    friend class LayoutFlow;
    friend class TextView;
    struct Private;
    std::unique_ptr<Private> d;

    TextStorage* m_textStorage = nullptr;
    std::vector<std::shared_ptr<TextContainer>> m_textContainers;
    LayoutManagerDelegate* m_delegate = nullptr;
    std::unique_ptr<Typesetter> m_typesetter;
    QFont m_defaultFont;
    Attributes m_extraLineFragmentAttributes;
    ImageScaling m_defaultAttachmentScaling = ImageScaling::None;
    bool m_backgroundLayoutEnabled = true;
    bool m_allowsNonContiguousLayout = false;
    bool m_keepsPlacementAboveShrunkEnds = false;
    quint64 m_paragraphLayoutCount = 0;

    void invalidatePlacementFromContainer(int index);
    void invalidatePlacementFromParagraph(qsizetype first);
    // After lines were replaced in place in the one container: the used rect from the one before the edit.
    void carryUsedRectOver(qsizetype first, qsizetype count, qsizetype oldCount, QRectF oldUsed, double delta);
    void invalidateDisplayInContainer(int container, double top, double bottom);
    void invalidateDisplayFrom(int container, double top);
    void invalidateDisplayFromParagraph(qsizetype paragraph);
    void scheduleBackgroundLayout();
    void performBackgroundLayout();
    bool locateGlyph(qsizetype glyphIndex, bool withoutAdditionalLayout, qsizetype& paragraph, qsizetype& line);
    // Places the empty last paragraph (the line after a final break); false when the text has none.
    bool placeExtraLine();
    bool locateLineFragment(qsizetype glyphIndex, bool withoutAdditionalLayout, Range* effectiveGlyphRange,
        qsizetype& paragraph, qsizetype& line);
    Range glyphRangeOfContainerIndex(int containerIndex) const;
    bool lineAtPointInContainer(QPointF point, TextContainer& textContainer, qsizetype& paragraph, qsizetype& line);
    qsizetype insertionIndexOnLine(qsizetype paragraph, qsizetype line, double x, bool* upstream);
    bool lineAnswersForX(qsizetype paragraph, const LineBox& line, double x) const;
    void changeTemporaryAttributes(Range characterRange, const std::function<Attributes(const Attributes&)>& change);
    void changeTemporaryAttributesInRanges(
        const QList<Range>& characterRanges, const std::function<Attributes(const Attributes&)>& change);
    void adjustTemporaryAttributesForEdit(Range newRange, qsizetype changeInLength);
    Range glyphRangeInContainerBand(int containerIndex, double top, double bottom);
};

} // namespace platform
