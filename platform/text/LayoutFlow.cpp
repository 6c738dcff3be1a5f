#include "LayoutFlow.h"

#include "platform/appkit/PDFTextLayer.h"

#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontPrivateCopies.h"
#include "platform/text/Hyphenator.h"
#include "platform/text/LayoutHyphenation.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextLayoutFonts.h"
#include "platform/text/TextStorage.h"
#include "platform/text/Typesetter.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QTextOption>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <cmath>

namespace platform {

namespace layoutflow {

// The records of a longer text (a whole draft joined into one) are freed on a worker when the text is
// replaced or the manager goes: the view that takes over does not wait for their line lists to be freed.
constexpr size_t MinimumParagraphsFreedOnWorker = 4096;
// Fewer paragraphs above a drawn rect are broken anew at once after a width change: an estimate would
// save little.
constexpr qsizetype MinimumParagraphsEstimated = 64;
// Paragraphs broken ahead on workers and placed before the next ones are broken (ensurePlacedThroughParagraph).
// Their lines are held whole until placed: 2,048 paragraphs of a 1M-word draft held some 1 MB of lines (beside
// their inputs, see ParagraphsPerBatch) at the peak of its first layout. Stretches this size take no longer.
constexpr qsizetype ParagraphsPlacedPerStretch = 256;
// Marks the start of a first line whose indent differs from the others' when the paragraph has tabs: Qt
// measures tab stops from each line's own start, so all lines start at the head indent and this character's
// advance moves the first line's text to its own indent. A word joiner never offers a line break.
constexpr char16_t IndentSpacer = 0x2060;
// Stands in the shaped text for an attachment: a zero-width space whose letter spacing reserves the
// attachment's width (a standalone QTextLayout gives U+FFFC no advance).
constexpr char16_t AttachmentStandIn = 0x200B;
constexpr double FitTolerance = 0.001;

struct Piece {
    qsizetype length = 0;
    qsizetype terminatorLength = 0;
};

// Splits [from, to) of text into paragraphs; the last piece may lack a terminator. A CR just before `to`
// followed by LF is taken with its LF (the caller extends its region to piece ends).
template <typename Text> std::vector<Piece> splitIntoParagraphs(const Text& text, qsizetype from, qsizetype to)
{
    std::vector<Piece> pieces;
    qsizetype start = from;
    qsizetype index = from;
    while (index < to) {
        const char16_t c = text.at(index).unicode();
        qsizetype terminator = 0;
        if (c == u'\n' || c == 0x2029)
            terminator = 1;
        else if (c == u'\r')
            terminator = (index + 1 < text.size() && text.at(index + 1) == u'\n') ? 2 : 1;
        if (terminator == 0) {
            ++index;
            continue;
        }
        index += terminator;
        pieces.push_back({index - start, terminator});
        start = index;
    }
    if (start < to || (start == to && index > to))
        pieces.push_back({std::max(index, to) - start, 0});
    return pieces;
}

bool isUnlimited(double extent)
{
    return extent >= TextContainer::Unlimited * 0.5;
}

Qt::LayoutDirection paragraphDirection(const ParagraphStyle& style, QStringView content)
{
    switch (style.baseWritingDirection()) {
    case WritingDirection::LeftToRight:
        return Qt::LeftToRight;
    case WritingDirection::RightToLeft:
        return Qt::RightToLeft;
    case WritingDirection::Natural:
        break;
    }
    return content.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

QTextOption::TabType qtTabType(const TextTab& tab)
{
    if (tab.hasColumnTerminators())
        return QTextOption::DelimiterTab;
    switch (tab.alignment()) {
    case TextAlignment::Right:
        return QTextOption::RightTab;
    case TextAlignment::Center:
        return QTextOption::CenterTab;
    default:
        return QTextOption::LeftTab;
    }
}

// The box of a line within its block: [left, left + width).
struct LineBoxGeometry {
    double left = 0;
    double width = 1;
};

LineBoxGeometry lineBoxFor(double blockWidth, double padding, double indent, double tailIndent, bool rightToLeft)
{
    const double areaLeft = padding;
    const double areaRight = std::max(padding, blockWidth - padding);
    // Measured from the leading edge: left in left-to-right text, right in right-to-left text.
    const double leadingEdge = indent;
    const double trailingEdge = tailIndent <= 0 ? (areaRight - areaLeft) + tailIndent : tailIndent;
    double start = areaLeft + leadingEdge;
    // A tail indent measured from the leading edge may reach past the block (a script element's indents in a
    // narrow pane or on a smaller page): the line still ends inside the block, where it wraps.
    double end = std::min(areaRight, areaLeft + trailingEdge);
    if (rightToLeft) {
        start = std::max(areaLeft, areaRight - trailingEdge);
        end = areaRight - leadingEdge;
    }
    return {start, std::max(1.0, end - start)};
}

double baselineOffsetPercent(double offset, const QFont& layoutFont)
{
    const double height = QFontMetricsF(layoutFont).height();
    return height > 0 ? offset / height * 100.0 : 0.0;
}

bool isHyphenatableCharacter(QChar c)
{
    return c.isLetter() || c.isMark();
}

// The font a character of the shaped text is drawn in: its format's, else the layout's.
QFont fontAtShapedIndex(const QList<QTextLayout::FormatRange>& formats, const QFont& layoutFont, int index)
{
    for (const QTextLayout::FormatRange& range : formats) {
        if (index >= range.start && index < range.start + range.length
            && range.format.hasProperty(QTextFormat::FontFamilies))
            return range.format.font();
    }
    return layoutFont;
}

// A line Qt broke before a word, filling less than the factor's share of its width, takes the word's start up
// to the last break point that leaves room for the hyphen. Answers the hyphen's width, or 0 when the line
// stays as it was. The text is not touched: Qt is only told to break the line after so many characters.
double hyphenateLine(QTextLayout& layout, QTextLine& line, const QString& text, const QTextOption& option,
    const QList<QTextLayout::FormatRange>& formats, const QFont& font, float factor, const QString& language,
    double width)
{
    const int lineStart = line.textStart();
    const int lineEnd = lineStart + line.textLength();
    if (lineEnd >= text.size() || lineEnd <= lineStart || line.naturalTextWidth() >= factor * width)
        return 0;
    // A word Qt broke itself (longer than a line) already fills the line.
    if (isHyphenatableCharacter(text.at(lineEnd - 1)))
        return 0;
    // The next word, after an opening quote or bracket or two.
    int wordStart = lineEnd;
    while (wordStart < text.size() && wordStart - lineEnd < 3 && !text.at(wordStart).isSpace()
        && !isHyphenatableCharacter(text.at(wordStart)))
        ++wordStart;
    if (wordStart >= text.size() || !isHyphenatableCharacter(text.at(wordStart)))
        return 0;
    int wordEnd = wordStart;
    while (wordEnd < text.size() && isHyphenatableCharacter(text.at(wordEnd)))
        ++wordEnd;
    const QList<int> points
        = Hyphenator::shared().breakPointsInWord(text.mid(wordStart, wordEnd - wordStart), language);
    if (points.isEmpty())
        return 0;
    // Breaking anywhere lets Qt end the line after exactly the characters asked for.
    QTextOption anywhere = option;
    anywhere.setWrapMode(QTextOption::WrapAnywhere);
    layout.setTextOption(anywhere);
    double hyphenWidth = 0;
    for (auto point = points.crbegin(); point != points.crend(); ++point) {
        const int breakAt = wordStart + *point;
        const double hyphen
            = QFontMetricsF(fontAtShapedIndex(formats, font, breakAt - 1)).horizontalAdvance(QLatin1Char('-'));
        line.setNumColumns(breakAt - lineStart, std::max(1.0, width - hyphen));
        if (line.textLength() == breakAt - lineStart && line.naturalTextWidth() + hyphen <= width) {
            hyphenWidth = hyphen;
            break;
        }
    }
    layout.setTextOption(option);
    if (hyphenWidth <= 0)
        line.setLineWidth(width);
    return hyphenWidth;
}

// The worker's fonts, with private data of their own (see FontPrivateCopies).
const QFont& ownCopyOnThisThread(const QFont& font)
{
    thread_local FontPrivateCopies copies;
    return copies.copyOf(font);
}

} // namespace layoutflow

using namespace layoutflow;

const QFont& LayoutFlow::placeholderFont()
{
    // Never deleted: a font may not go after the application.
    static const QFont* const font = new QFont;
    return *font;
}

// --- Paragraph list

void LayoutFlow::releaseParagraphs()
{
    stopGlyphReadAhead();
    d.replacedShapes.clear();
    d.aliveLayouts = 0;
    if (d.paragraphs.size() < MinimumParagraphsFreedOnWorker) {
        d.paragraphs.clear();
        return;
    }
    // The layouts go with them: a printed text keeps one per paragraph, and freeing those here held the
    // window some 40 ms after a long PDF. What they share with this thread (fonts, formats) is counted
    // atomically, and Qt's font cache keeps its engines while any font refers to them.
    auto released = std::make_shared<ParagraphRecordList>(std::move(d.paragraphs));
    d.paragraphs.clear();
    QThreadPool::globalInstance()->start([released = std::move(released)]() mutable { released.reset(); });
}

void LayoutFlow::rebuildParagraphs()
{
    releaseParagraphs();
    d.tables.clear();
    d.aliveLayouts = 0;
    d.placedCount = 0;
    d.estimatedEnd = 0;
    ++d.placementGeneration;
    d.partialParagraph = -1;
    d.outOfContainers = false;
    d.endReported = false;
    const QString text = m.textStorage() ? m.textStorage()->string() : QString();
    std::vector<Piece> pieces = splitIntoParagraphs(text, 0, text.size());
    if (pieces.empty() || pieces.back().terminatorLength > 0)
        pieces.push_back({0, 0});
    qsizetype start = 0;
    for (const Piece& piece : pieces) {
        ParagraphRecord record;
        record.id = d.nextParagraphId++;
        record.start = start;
        record.length = piece.length;
        record.terminatorLength = piece.terminatorLength;
        start += piece.length;
        d.paragraphs.push_back(std::move(record));
    }
}

qsizetype LayoutFlow::paragraphIndexForCharacter(qsizetype index) const
{
    const qsizetype count = qsizetype(d.paragraphs.size());
    // The last paragraph that starts at or before the index.
    qsizetype low = 0;
    qsizetype high = count;
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (d.startOf(middle) <= index)
            low = middle + 1;
        else
            high = middle;
    }
    qsizetype found = std::clamp(low - 1, qsizetype(0), count - 1);
    // An index at a paragraph's end belongs to the next paragraph, except at the end of the text.
    while (found + 1 < count && index >= d.endOf(found) && d.paragraphs[size_t(found)].length > 0)
        ++found;
    return found;
}

LayoutFlow::EditResult LayoutFlow::applyEdit(Range newRange, qsizetype changeInLength)
{
    stopGlyphReadAhead();
    const auto text = m.textStorage()->characters();
    const qsizetype newLength = text.size();
    auto& list = d.paragraphs;
    const qsizetype oldStart = newRange.location;
    const qsizetype oldEnd = newRange.max() - changeInLength;

    qsizetype first = paragraphIndexForCharacter(oldStart);
    // A CR ending the paragraph before may join an LF at the start of the change.
    if (first > 0 && oldStart == paragraph(first).start) {
        const ParagraphRecord& previous = paragraph(first - 1);
        if (previous.terminatorLength == 1 && text.at(previous.end() - 1) == u'\r')
            --first;
    }
    qsizetype last = oldEnd > oldStart ? std::max(first, paragraphIndexForCharacter(oldEnd - 1)) : first;

    const qsizetype regionStart = paragraph(first).start;
    qsizetype regionEnd = paragraph(last).end() + changeInLength;
    std::vector<Piece> pieces;
    while (true) {
        while (regionEnd == newLength && last + 1 < qsizetype(list.size()))
            ++last; // the empty paragraph after a final break
        pieces = splitIntoParagraphs(text, regionStart, regionEnd);
        const bool openEnd = !pieces.empty() && pieces.back().terminatorLength == 0;
        const bool crBeforeLf = !pieces.empty() && pieces.back().terminatorLength == 1 && regionEnd < newLength
            && text.at(regionEnd - 1) == u'\r' && text.at(regionEnd) == u'\n';
        if ((openEnd || crBeforeLf) && regionEnd < newLength && last + 1 < qsizetype(list.size())) {
            ++last;
            regionEnd += paragraph(last).length;
            continue;
        }
        break;
    }
    qsizetype piecesLength = 0;
    for (const Piece& piece : pieces)
        piecesLength += piece.length;
    if (regionStart + piecesLength < regionEnd) // a CR+LF split by the region end was taken whole
        regionEnd = regionStart + piecesLength;
    if (regionEnd == newLength && (pieces.empty() || pieces.back().terminatorLength > 0))
        pieces.push_back({0, 0});

    const qsizetype oldCount = last - first + 1;
    const qsizetype newCount = qsizetype(pieces.size());
    EditResult result;
    result.first = first;
    result.oldCount = oldCount;
    result.newCount = newCount;
    result.wasPlaced = last < d.placedCount && d.partialParagraph < 0;
    for (qsizetype i = std::max<qsizetype>(0, first - 1); i <= std::min(last + 1, qsizetype(list.size()) - 1); ++i)
        result.touchesTable = result.touchesTable || (i < d.placedCount && paragraph(i).tableIndex >= 0);
    if (result.wasPlaced) {
        const LineBox top = paragraph(first).firstLine();
        const LineBox bottom = paragraph(last).lastLine();
        result.oldContainer = top.container;
        result.oldTop = top.top;
        result.oldBottom
            = bottom.container == top.container ? bottom.top + bottom.fragmentHeight : TextContainer::Unlimited;
        result.wasPlaced = bottom.container == top.container;
        result.oldUsedInFirstContainer = true;
        for (qsizetype i = first; i <= last; ++i) {
            const ParagraphRecord& record = paragraph(i);
            result.oldUsedInFirstContainer = result.oldUsedInFirstContainer && record.usedContainer == 0;
            result.oldUsed = result.oldUsed.united(record.usedBounds);
        }
    }
    // Paragraphs keep their identity when the change keeps their number.
    std::vector<quint64> keptIds;
    if (newCount == oldCount) {
        keptIds.reserve(size_t(newCount));
        for (qsizetype i = 0; i < newCount; ++i)
            keptIds.push_back(paragraph(first + i).id);
    } else {
        keptIds.push_back(paragraph(first).id);
    }
    qsizetype start = regionStart;
    for (const Piece& piece : pieces)
        start += piece.length;
    // What follows moves by the change in length: at once in the edited block, lazily in those after.
    const qsizetype shift = start - paragraph(last).end();
    d.replacedShapes.clear();
    for (qsizetype i = first; i <= last; ++i) {
        ParagraphRecord& old = paragraph(i);
        if (old.layout())
            --d.aliveLayouts;
        if (old.shaped && old.shapingKey())
            d.replacedShapes.emplace(qHash(old.shapingKey()->shaped), std::move(old));
    }
    qsizetype nextStart = regionStart;
    list.replace(size_t(first), size_t(oldCount), size_t(newCount), [&](size_t i, ParagraphRecord& record) {
        record.id = i < keptIds.size() ? keptIds[i] : d.nextParagraphId++;
        record.start = nextStart;
        record.length = pieces[i].length;
        record.terminatorLength = pieces[i].terminatorLength;
        nextStart += record.length;
    });
    list.shiftFrom(size_t(first + newCount), shift, 0);
    // Placement bookkeeping: paragraphs after the change moved in the list.
    const qsizetype countChange = newCount - oldCount;
    if (d.placedCount > last) {
        d.placedCount += countChange;
        for (TableBox& table : d.tables) {
            if (table.firstParagraph > last) {
                table.firstParagraph += countChange;
                for (TableBox::Cell& cell : table.cells)
                    cell.firstParagraph += countChange;
            }
        }
    } else if (d.placedCount > first) {
        d.placedCount = first;
        ++d.placementGeneration;
    }
    if (d.partialParagraph > last)
        d.partialParagraph += countChange;
    else if (d.partialParagraph >= first)
        d.partialParagraph = -1;
    return result;
}

// --- Shaping

double LayoutFlow::blockWidthForContainer(int containerIndex) const
{
    const auto& containers = m.textContainers();
    if (containerIndex < 0 || containerIndex >= int(containers.size()))
        return TextContainer::Unlimited;
    return containers[size_t(containerIndex)]->size().width();
}

Attributes LayoutFlow::paragraphAttributes(const ParagraphRecord& record) const
{
    const TextStorage* storage = m.textStorage();
    if (record.length > 0)
        return storage->attributesAtIndex(record.start);
    if (!m.extraLineFragmentAttributes().isEmpty())
        return m.extraLineFragmentAttributes();
    if (storage && storage->length() > 0)
        return storage->attributesAtIndex(storage->length() - 1);
    return {};
}

std::shared_ptr<TextTableBlock> LayoutFlow::tableCellOf(const ParagraphRecord& record) const
{
    if (record.length <= 0)
        return nullptr;
    // The paragraph's first run in place, not a copy of its dictionary.
    const TextStorage& storage = *m.textStorage();
    return tableCellOf(storage.runAttributes(storage.runIndexAt(record.start)));
}

ParagraphStyle LayoutFlow::paragraphStyleOf(const Attributes& attributes)
{
    const QVariant value = attributes.value(ParagraphStyleAttributeName);
    if (value.metaType() == QMetaType::fromType<ParagraphStyle>())
        return value.value<ParagraphStyle>();
    return ParagraphStyle();
}

std::shared_ptr<TextTableBlock> LayoutFlow::tableCellOf(const Attributes& attributes)
{
    // Read in place: placement asks this of every paragraph it places, again after each page's footnotes.
    const QVariant* value = attributes.storedValue(ParagraphStyleAttributeName);
    if (!value || value->metaType() != QMetaType::fromType<ParagraphStyle>())
        return nullptr;
    const auto& blocks = static_cast<const ParagraphStyle*>(value->constData())->textBlocks();
    if (blocks.isEmpty())
        return nullptr;
    return std::dynamic_pointer_cast<TextTableBlock>(blocks.first());
}

void LayoutFlow::ensureShaped(qsizetype paragraph, double blockWidth)
{
    ParagraphRecord& record = this->paragraph(paragraph);
    if (record.shaped && record.breakWidth == blockWidth)
        return;
    shapeParagraph(record, blockWidth, true);
}

QTextLayout& LayoutFlow::layoutOf(qsizetype paragraph)
{
    // Every read of a layout on this thread comes here: while a print's glyph reader runs, the paragraph is
    // taken from it first (or waited for), so that no two threads touch one layout.
    if (d.glyphReadAhead && d.glyphReadAhead->isRunning())
        d.glyphReadAhead->claim(paragraph);
    ParagraphRecord& record = this->paragraph(paragraph);
    if (!record.shaped)
        shapeParagraph(record, blockWidthForContainer(0), true);
    else if (!record.layout())
        shapeParagraph(record, record.breakWidth, false);
    record.setLastUse(++d.useTick);
    return *record.layout();
}

void LayoutFlow::dropUnusedLayouts()
{
    if (d.keepsAllLayouts || d.aliveLayouts <= MaximumAliveLayouts)
        return;
    stopGlyphReadAhead();
    std::vector<quint64> uses;
    uses.reserve(size_t(d.aliveLayouts));
    d.paragraphs.forEachThatMayHoldALayout([&](const ParagraphRecord& record) {
        if (record.layout())
            uses.push_back(record.lastUse());
    });
    // Keep the most recently used half.
    const size_t keep = MaximumAliveLayouts / 2;
    std::nth_element(uses.begin(), uses.end() - qsizetype(keep), uses.end());
    const quint64 threshold = uses[uses.size() - keep];
    d.paragraphs.forEachThatMayHoldALayout([&](ParagraphRecord& record) {
        if (record.layout() && record.lastUse() < threshold) {
            record.setLayout(nullptr);
            record.packLines();
            // What the lines were broken from is a copy of the paragraph's text and formats: only worth
            // keeping for paragraphs in use (the one being edited). It comes back with the layout.
            record.setShapingKey(nullptr);
            --d.aliveLayouts;
        }
    });
}

void LayoutFlow::shapeParagraph(ParagraphRecord& record, double blockWidth, bool countAsLayout)
{
    // A new layout for a paragraph the reader may be reading (rare while printing: the view was laid out).
    stopGlyphReadAhead();
    ShapeInput input;
    if (!prepareShaping(record, blockWidth, countAsLayout, input))
        return;
    ShapeOutput output;
    breakLines(input, output, countAsLayout, record.lineCount());
    installShaping(record, input, output, countAsLayout);
}

GlyphRunReadAhead* LayoutFlow::glyphReadAheadForDrawing(PDFTextLayer& layer, qsizetype reached)
{
    const quint64 layerSerial = layer.serial();
    if (GlyphRunReadAhead* reader = d.glyphReadAhead.get(); reader && reader->serial() == layerSerial) {
        // Once stopped (the layout changed), not again for this layer.
        if (!reader->isRunning())
            return nullptr;
        reader->drawingReached(reached);
        return reader;
    }
    // A reader of an earlier print goes (stopped with its drawing).
    stopGlyphReadAhead();
    d.glyphReadAhead.reset();
    // Only where a core is free beside the drawing: a range printed beside children would take theirs.
    if (!d.keepsAllLayouts || !d.readsGlyphRunsAhead || !m.textStorage() || !layer.hasCoreToSpare()
        || !shapingThreadsRunHere())
        return nullptr;
    const qsizetype count = qsizetype(d.paragraphs.size());
    if (count - reached < MinimumParagraphsReadAhead)
        return nullptr;
    std::vector<GlyphRunReadAhead::Paragraph> paragraphs;
    paragraphs.reserve(size_t(count - reached));
    const LayoutFlow& flow = *this;
    for (qsizetype p = reached; p < count; ++p) {
        const ParagraphRecord& record = flow.paragraph(p);
        paragraphs.push_back({record.length > 0 ? record.layout() : nullptr, record.sharedShapingKey()});
    }
    auto reader = std::make_shared<GlyphRunReadAhead>(reached, std::move(paragraphs), layerSerial,
        d.drawingWaitsForGlyphRunReader ? GlyphRunReadAhead::Pace::DrawingWaits : GlyphRunReadAhead::Pace::Beside);
    // Kept even when no thread could be had: the layer is not asked again.
    d.glyphReadAhead = reader;
    if (!reader->start(shapingThreads()))
        return nullptr;
    // The reading ends with the layer's drawing (or before, with any change of the layout).
    struct StopsReader {
        std::weak_ptr<GlyphRunReadAhead> reader;
        ~StopsReader()
        {
            if (const std::shared_ptr<GlyphRunReadAhead> running = reader.lock())
                running->stop();
        }
    };
    auto stops = std::make_shared<StopsReader>();
    stops->reader = reader;
    layer.holdWhileDrawing(std::move(stops));
    return reader.get();
}

const QTextCharFormat& LayoutFlow::fontFormat(const QFont& font)
{
    QHash<QFont, QTextCharFormat>& formats = *d.fontFormats;
    auto found = formats.constFind(font);
    if (found != formats.constEnd())
        return found.value();
    if (formats.size() > 1024)
        formats.clear();
    QTextCharFormat format;
    format.setFont(font, QTextCharFormat::FontPropertiesAll);
    // Worker threads read these formats while this thread goes on: what Qt computes lazily on first use
    // (the font, the hash a comparison takes) is computed here, before any of them sees it.
    (void)format.font();
    QTextCharFormat other;
    other.setFontFixedPitch(true);
    (void)(format == other);
    return formats.insert(font, format).value();
}

bool LayoutFlow::prepareShaping(ParagraphRecord& record, double blockWidth, bool countAsLayout, ShapeInput& input)
{
    const TextStorage& storage = *m.textStorage();
    const Range content(record.start, record.contentLength());
    const Attributes paragraphAttributes = this->paragraphAttributes(record);
    const ParagraphStyle style = paragraphStyleOf(paragraphAttributes);
    const QStringView contentView = storage.stringView(content);
    const Qt::LayoutDirection direction = paragraphDirection(style, contentView);
    const bool rightToLeft = direction == Qt::RightToLeft;
    const bool inCell = tableCellOf(record) != nullptr;
    const double padding
        = inCell || m.textContainers().empty() ? 0.0 : m.textContainers().front()->lineFragmentPadding();

    record.rightToLeft = rightToLeft;
    record.bidi = rightToLeft;
    for (qsizetype i = 0; i < contentView.size() && !record.bidi; ++i) {
        const QChar c = contentView.at(i);
        if (c.unicode() >= 0x0590) {
            const QChar::Direction direction = c.direction();
            record.bidi = direction == QChar::DirR || direction == QChar::DirAL || direction == QChar::DirAN;
        }
    }
    const bool hasTabs = contentView.contains(u'\t');
    const double firstIndent = style.firstLineHeadIndent();
    const double headIndent = style.headIndent();
    const bool spacer = hasTabs && firstIndent != headIndent;
    const int shift = spacer ? 1 : 0;
    const LineBoxGeometry firstBox = lineBoxFor(blockWidth, padding, firstIndent, style.tailIndent(), rightToLeft);
    const LineBoxGeometry otherBox = lineBoxFor(blockWidth, padding, headIndent, style.tailIndent(), rightToLeft);
    const double attachmentLineWidth = std::max(1.0, blockWidth - 2 * padding);
    record.setAttachmentLineWidth(0);

    // The text as shaped: attachments and page breaks stand in by characters Qt treats as we need.
    QString shaped(content.length + shift, Qt::Uninitialized);
    QChar* shapedCharacters = shaped.data();
    if (spacer)
        shapedCharacters[0] = QChar(IndentSpacer);
    std::copy(contentView.begin(), contentView.end(), shapedCharacters + shift);
    for (qsizetype i = shift; i < shaped.size(); ++i) {
        const char16_t c = shapedCharacters[i].unicode();
        if (c == AttachmentCharacter)
            shapedCharacters[i] = QChar(AttachmentStandIn);
        else if (c == u'\f' || c == 0x0085)
            shapedCharacters[i] = QChar(QChar::LineSeparator);
    }

    // Formats: the attributes that change shaping (font, letter spacing, baseline) and the text colour.
    TextLayoutFonts& fonts = TextLayoutFonts::instance();
    QList<QTextLayout::FormatRange> formats;
    auto addFormat = [&](qsizetype start, qsizetype length, const QTextCharFormat& format) {
        if (length <= 0)
            return;
        if (!formats.isEmpty() && formats.last().format == format
            && formats.last().start + formats.last().length == start) {
            formats.last().length += length;
            return;
        }
        formats.append(QTextLayout::FormatRange {int(start), int(length), format});
    };
    auto layoutFontAndFormat = [&](const QVariant& fontAttribute) {
        // Without a font of its own a run takes the default font, which may have changed meanwhile.
        const bool font = fontAttribute.metaType() == QMetaType::fromType<QFont>();
        if (font && d.lastFontFormat.isValid() && fontAttribute == d.lastFontAttribute)
            return;
        d.lastLayoutFont = fonts.layoutFont(fontAttribute, m.defaultFont());
        d.lastFontFormat = fontFormat(d.lastLayoutFont);
        d.lastFontAttribute = font ? fontAttribute : QVariant();
    };
    layoutFontAndFormat(paragraphAttributes.value(FontAttributeName));
    QFont paragraphFont = d.lastLayoutFont;
    qsizetype index = 0;
    while (index < content.length) {
        Range run;
        const Attributes attributes = storage.attributesAtIndex(content.location + index, &run, content);
        const qsizetype runEnd = std::min(run.max() - content.location, content.length);
        layoutFontAndFormat(attributes.value(FontAttributeName));
        const QFont& font = d.lastLayoutFont;
        QTextCharFormat format = d.lastFontFormat;
        const QVariant color = attributes.value(ForegroundColorAttributeName);
        if (color.metaType() == QMetaType::fromType<QColor>())
            format.setForeground(color.value<QColor>());
        const double kern = attributes.value(KernAttributeName).toDouble();
        if (kern != 0) {
            format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
            format.setFontLetterSpacing(kern);
        }
        const int superscript = attributes.value(SuperscriptAttributeName).toInt();
        if (superscript > 0)
            format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (superscript < 0)
            format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        const double baselineOffset = attributes.value(BaselineOffsetAttributeName).toDouble();
        if (baselineOffset != 0)
            format.setBaselineOffset(baselineOffsetPercent(baselineOffset, font));
        const auto attachment = identityObject<TextAttachment>(attributes.value(AttachmentAttributeName));
        if (!attachment) {
            addFormat(index + shift, runEnd - index, format);
            index = runEnd;
            continue;
        }
        for (qsizetype i = index; i < runEnd; ++i) {
            if (contentView.at(i) != AttachmentCharacter) {
                addFormat(i + shift, 1, format);
                continue;
            }
            QTextCharFormat objectFormat = format;
            objectFormat.setFontLetterSpacingType(QFont::AbsoluteSpacing);
            objectFormat.setFontLetterSpacing(
                m.scaledAttachmentSize(*attachment, content.location + i, attachmentLineWidth).width() + kern);
            record.setAttachmentLineWidth(attachmentLineWidth);
            addFormat(i + shift, 1, objectFormat);
        }
        index = runEnd;
    }
    if (!formats.isEmpty()) {
        paragraphFont = formats.first().format.font();
        // Runs in the layout's own font with nothing else need no format (formats cost drawing time).
        const QTextCharFormat plain = fontFormat(paragraphFont);
        formats.removeIf([&](const QTextLayout::FormatRange& range) { return range.format == plain; });
    }
    if (spacer) {
        QTextCharFormat spacerFormat;
        spacerFormat.setFont(paragraphFont, QTextCharFormat::FontPropertiesAll);
        spacerFormat.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        spacerFormat.setFontLetterSpacing(firstIndent - headIndent);
        formats.prepend(QTextLayout::FormatRange {0, 1, spacerFormat});
    }

    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(
        qtAlignment(style.alignment(), rightToLeft ? WritingDirection::RightToLeft : WritingDirection::LeftToRight));
    switch (style.lineBreakMode()) {
    case LineBreakMode::WordWrapping:
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        break;
    case LineBreakMode::CharWrapping:
        option.setWrapMode(QTextOption::WrapAnywhere);
        break;
    default:
        option.setWrapMode(QTextOption::NoWrap);
        break;
    }
    if (hasTabs) {
        // Stops count from the leading margin; Qt counts from the line's start (the head indent here, or
        // the first line's own indent when no spacer is needed because both indents are equal).
        QList<QTextOption::Tab> tabs;
        for (const TextTab& tab : style.tabStops()) {
            // A stop left of the head indent (a list's marker stop) lies at a negative position.
            const double position = tab.location() - headIndent;
            const QString terminators = tab.columnTerminators();
            tabs.append(
                QTextOption::Tab(position, qtTabType(tab), terminators.isEmpty() ? QChar() : terminators.at(0)));
        }
        option.setTabs(tabs);
        option.setTabStopDistance(style.defaultTabInterval() > 0 ? style.defaultTabInterval() : 28.0);
    }

    // Hyphenation: the paragraph's own factor, else the layout manager's; word wrapping, one direction only.
    float hyphenationFactor = style.hyphenationFactor() > 0 ? style.hyphenationFactor() : d.hyphenationFactor;
    if (record.bidi || option.wrapMode() != QTextOption::WrapAtWordBoundaryOrAnywhere)
        hyphenationFactor = 0;
    const QString hyphenationLanguage = hyphenationFactor > 0 ? LayoutHyphenation::effectiveLanguage(m) : QString();

    // Attachments and page breaks take part in the line metrics beyond the key: their lines are always
    // broken anew.
    input.special = contentView.contains(AttachmentCharacter) || contentView.contains(u'\f')
        || contentView.contains(QChar(0x0085));
    std::shared_ptr<ShapingKey> key;
    if (!input.special) {
        key = std::make_shared<ShapingKey>();
        key->shaped = shaped;
        key->length = record.length;
        key->font = paragraphFont;
        key->formats = formats;
        key->alignment = option.alignment();
        key->wrapMode = option.wrapMode();
        key->direction = option.textDirection();
        key->tabs = option.tabs();
        key->tabStopDistance = option.tabStopDistance();
        key->firstBoxLeft = firstBox.left;
        key->firstBoxWidth = firstBox.width;
        key->otherBoxLeft = otherBox.left;
        key->otherBoxWidth = otherBox.width;
        key->breakWidth = blockWidth;
        key->lineHeightMultiple = style.lineHeightMultiple();
        key->minimumLineHeight = style.minimumLineHeight();
        key->maximumLineHeight = style.maximumLineHeight();
        key->hyphenationFactor = hyphenationFactor;
        key->hyphenationLanguage = hyphenationLanguage;
        if (countAsLayout && !d.replacedShapes.empty()) {
            const auto [begin, end] = d.replacedShapes.equal_range(qHash(shaped));
            for (auto candidate = begin; candidate != end; ++candidate) {
                ParagraphRecord& old = candidate->second;
                if (!(*old.shapingKey() == *key))
                    continue;
                record.setLines(std::move(old.lines()));
                record.breakWidth = blockWidth;
                record.indexShift = shift;
                record.shaped = true;
                record.setShapingKey(old.takeShapingKey());
                if (record.layout())
                    --d.aliveLayouts;
                record.setLayout(old.takeLayout());
                if (record.layout())
                    ++d.aliveLayouts;
                record.setLastUse(++d.useTick);
                d.replacedShapes.erase(candidate);
                dropUnusedLayouts();
                return false;
            }
        }
    }

    input.shaped = std::move(shaped);
    input.font = paragraphFont;
    input.formats = std::move(formats);
    input.option = option;
    input.firstBoxLeft = firstBox.left;
    input.firstBoxWidth = firstBox.width;
    input.otherBoxLeft = otherBox.left;
    input.otherBoxWidth = otherBox.width;
    input.spacer = spacer;
    input.shift = shift;
    input.key = std::move(key);
    input.blockWidth = blockWidth;
    input.contentStart = content.location;
    input.content = contentView;
    input.recordLength = record.length;
    input.bidi = record.bidi;
    input.attachmentLineWidth = attachmentLineWidth;
    input.lineHeightMultiple = style.lineHeightMultiple();
    input.minimumLineHeight = style.minimumLineHeight();
    input.maximumLineHeight = style.maximumLineHeight();
    input.hyphenationFactor = hyphenationFactor;
    input.hyphenationLanguage = hyphenationLanguage;
    return true;
}

void LayoutFlow::breakLines(const ShapeInput& input, ShapeOutput& output, bool countAsLayout, size_t oldLineCount) const
{
    // Off the main thread with a font of this thread's own; the layout gets the shared one back at the end.
    const QCoreApplication* application = QCoreApplication::instance();
    const bool worker = application && QThread::currentThread() != application->thread();
    auto layout = std::make_unique<QTextLayout>(input.shaped, worker ? ownCopyOnThisThread(input.font) : input.font);
    layout->setCacheEnabled(true);
    layout->setTextOption(input.option);
    layout->setFormats(input.formats);
    std::vector<LineBox> lines;
    std::vector<float> hyphenWidths;
    layout->beginLayout();
    while (true) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        const bool first = lines.empty() && !input.spacer;
        const double boxLeft = first ? input.firstBoxLeft : input.otherBoxLeft;
        const double boxWidth = first ? input.firstBoxWidth : input.otherBoxWidth;
        line.setLineWidth(boxWidth);
        const double hyphenWidth = input.hyphenationFactor > 0
            ? layoutflow::hyphenateLine(*layout, line, input.shaped, input.option, input.formats, layout->font(),
                input.hyphenationFactor, input.hyphenationLanguage, boxWidth)
            : 0.0;
        line.setPosition(QPointF(boxLeft, 0));
        LineBox lineBox;
        lineBox.boxLeft = boxLeft;
        lineBox.boxWidth = boxWidth;
        lineBox.hyphenated = hyphenWidth > 0;
        lines.push_back(lineBox);
        hyphenWidths.push_back(float(hyphenWidth));
    }
    layout->endLayout();

    // Line metrics (only when breaking anew; a rebuilt layout has the same lines).
    output.measured = countAsLayout || oldLineCount != lines.size();
    if (output.measured) {
        const QStringView contentView = input.content;
        const qsizetype contentLength = contentView.size();
        const qsizetype shift = input.shift;
        const double multiple = input.lineHeightMultiple;
        for (int j = 0; j < layout->lineCount(); ++j) {
            const QTextLine line = layout->lineAt(j);
            LineBox& box = lines[size_t(j)];
            const qsizetype qtStart = line.textStart();
            const qsizetype qtEnd = qtStart + line.textLength();
            box.start = int(std::max<qsizetype>(0, qtStart - shift));
            box.length = int(std::max<qsizetype>(0, qtEnd - shift) - box.start);
            if (j == layout->lineCount() - 1)
                box.length = int(input.recordLength - box.start);
            double ascent = line.ascent();
            double descent = line.descent();
            // The tallest picture's height above the baseline: the paragraph's line height does not squeeze it.
            double pictureAscent = 0;
            // Only paragraphs with attachments or page breaks read the text storage and the typesetter here.
            if (input.special) {
                const TextStorage& storage = *m.textStorage();
                for (qsizetype i = box.start; i < std::min<qsizetype>(box.start + box.length, contentLength); ++i) {
                    const QChar c = contentView.at(i);
                    if (c == AttachmentCharacter) {
                        const auto attachment = identityObject<TextAttachment>(
                            storage.attribute(AttachmentAttributeName, input.contentStart + i));
                        if (!attachment)
                            continue;
                        const QSizeF size
                            = m.scaledAttachmentSize(*attachment, input.contentStart + i, input.attachmentLineWidth);
                        // A baseline offset moves the image (see drawing) but, as on the platform this
                        // imitates, reserves no room above; lowered images get room below.
                        const double below = -attachment->bounds().y();
                        const double offset
                            = storage.attribute(BaselineOffsetAttributeName, input.contentStart + i).toDouble();
                        ascent = std::max(ascent, size.height() - below);
                        pictureAscent = std::max(pictureAscent, size.height() - below);
                        descent = std::max(descent, below - offset);
                    } else if (c == u'\f' && i == box.start + box.length - 1) {
                        box.containerBreak = m.typesetter().actionForControlCharacterAtIndex(input.contentStart + i)
                            & ControlCharacterAction::ContainerBreak;
                    }
                }
                // A page break that ends the paragraph's content ends its own line; the empty line Qt adds
                // after it (holding the paragraph's end) must not break the container again.
                if (j == layout->lineCount() - 1 && box.length > 0 && box.start < contentLength && contentLength > 0
                    && contentView.at(contentLength - 1) == u'\f')
                    box.containerBreak
                        = m.typesetter().actionForControlCharacterAtIndex(input.contentStart + contentLength - 1)
                        & ControlCharacterAction::ContainerBreak;
            }
            double height = ascent + descent + line.leading();
            if (multiple > 0)
                height *= multiple;
            if (input.minimumLineHeight > 0)
                height = std::max(height, input.minimumLineHeight);
            if (input.maximumLineHeight > 0)
                height = std::min(height, input.maximumLineHeight);
            // A line holding a picture is tall enough for it over the baseline and the line's descent below,
            // whatever height the paragraph fixes for its lines of text.
            if (pictureAscent > 0)
                height = std::max(height, pictureAscent + descent);
            box.ascent = ascent;
            box.descent = descent;
            box.height = height;
            if (input.bidi) {
                const QRectF natural = line.naturalTextRect();
                box.textLeft = float(natural.left());
                box.textWidth = float(natural.width());
            } else {
                // From the advances (the natural rect adds overhanging ink); trailing spaces do not count.
                qsizetype textEnd = std::min<qsizetype>(box.start + box.length, contentLength);
                while (textEnd > box.start && contentView.at(textEnd - 1).isSpace())
                    --textEnd;
                const double left = line.cursorToX(int(box.start + shift));
                box.textLeft = float(left);
                box.textWidth = float(line.cursorToX(int(textEnd + shift)) - left) + hyphenWidths[size_t(j)];
            }
        }
    }
    // Every shaped paragraph keeps its lines: no room grown for more.
    lines.shrink_to_fit();
    if (worker)
        layout->setFont(input.font);
    output.layout = std::move(layout);
    output.lines = std::move(lines);
}

void LayoutFlow::installShaping(ParagraphRecord& record, ShapeInput& input, ShapeOutput& output, bool countAsLayout)
{
    if (output.measured) {
        record.setLines(std::move(output.lines));
        record.breakWidth = input.blockWidth;
        record.indexShift = input.shift;
        record.shaped = true;
        record.setShapingKey(std::move(input.key));
    } else if (!record.shapingKey()) {
        // The layout was made again for the lines it had: what they were broken from comes back with it.
        record.setShapingKey(std::move(input.key));
    }
    if (countAsLayout)
        ++m.m_paragraphLayoutCount;
    // Layouts let go of on a worker (see shapeParagraphRangeOnWorkerThreads), and those made in the
    // background once as many are kept as may be, are not kept: these would push the layouts of the
    // paragraphs in view out of the few that are kept, and the next paint would make those again.
    const bool roomLeft = d.keepsAllLayouts || d.aliveLayouts < MaximumAliveLayouts;
    if (!output.layout || (d.inBackgroundLayout && countAsLayout && !roomLeft)) {
        if (record.layout())
            --d.aliveLayouts;
        record.setLayout(nullptr);
        record.setShapingKey(nullptr);
        return;
    }
    if (!record.layout())
        ++d.aliveLayouts;
    record.setLayout(std::move(output.layout));
    record.setLastUse(++d.useTick);
    dropUnusedLayouts();
}

// --- Placement

bool LayoutFlow::isLinePlaced(qsizetype paragraph, qsizetype line) const
{
    return paragraph < d.placedCount || (paragraph == d.partialParagraph && line < d.partialLine);
}

void LayoutFlow::invalidatePlacementFrom(qsizetype paragraph)
{
    stopGlyphReadAhead();
    paragraph = std::max<qsizetype>(0, paragraph);
    if (paragraph < qsizetype(d.paragraphs.size())) {
        const int table = this->paragraph(paragraph).tableIndex;
        if (paragraph < d.placedCount && table >= 0 && table < int(d.tables.size()))
            paragraph = std::min(paragraph, d.tables[size_t(table)].firstParagraph);
    }
    if (paragraph >= d.placedCount && d.partialParagraph < 0 && !d.outOfContainers)
        return;
    takeBackUsedRectsFrom(std::min(d.placedCount, paragraph));
    d.placedCount = std::min(d.placedCount, paragraph);
    while (!d.tables.empty() && d.tables.back().firstParagraph >= d.placedCount)
        d.tables.pop_back();
    d.partialParagraph = -1;
    d.partialLine = 0;
    d.outOfContainers = false;
    d.endReported = false;
}

void LayoutFlow::takeBackUsedRectsFrom(qsizetype paragraph)
{
    if (!d.usedRectsValid || !d.tables.empty() || d.usedRectsGeneration != d.placementGeneration) {
        ++d.placementGeneration;
        return;
    }
    // The paragraphs summed into the used rects all stay placed.
    if (paragraph >= d.usedRectsPlacedCount)
        return;
    // A page walk takes placement back from the page it is on: the rects of the containers before the one
    // the paragraph began in stay, the others are summed again from the first paragraph with a line there
    // (adding a paragraph again to an earlier container's rect leaves it as it was).
    const ParagraphRecord& record = this->paragraph(paragraph);
    if (record.lineCount() == 0 || record.firstLine().container < 0) {
        ++d.placementGeneration;
        return;
    }
    const int container = record.firstLine().container;
    qsizetype first = paragraph;
    while (first > 0) {
        const ParagraphRecord& previous = this->paragraph(first - 1);
        if (previous.lineCount() > 0 && previous.lastLine().container < container)
            break;
        --first;
    }
    d.usedRectsStaleFrom = std::min(d.usedRectsStaleFrom, container);
    d.usedRectsPlacedCount = first;
}

void LayoutFlow::cursorAfterPlaced(int& container, double& y) const
{
    container = 0;
    y = 0;
    if (d.placedCount == 0)
        return;
    // Read as it stands: a view asks where placement stands on every keystroke.
    const ParagraphRecord& last = d.paragraphs[size_t(d.placedCount - 1)];
    if (last.tableIndex >= 0) {
        // Paragraphs of a table end where the table ends: in its last row.
        const TableBox& table = d.tables[size_t(last.tableIndex)];
        for (const TableBox::Cell& cell : table.cells) {
            if (cell.container > container || (cell.container == container && cell.borderRect.bottom() > y)) {
                container = cell.container;
                y = cell.borderRect.bottom();
            }
        }
        // The margin below the last row.
        return;
    }
    const LineBox line = d.lineOf(d.placedCount - 1, last.lineCount() - 1);
    container = line.container;
    y = line.top + line.fragmentHeight;
    if (line.containerBreakTaken) {
        ++container;
        y = 0;
    }
}

bool LayoutFlow::advanceContainer(int& container, double& y)
{
    const auto& containers = m.textContainers();
    if (container >= 0 && container < int(containers.size())) {
        if (LayoutManagerDelegate* delegate = m.delegate())
            delegate->didCompleteLayoutForTextContainer(m, containers[size_t(container)].get(), false);
    }
    ++container;
    y = 0;
    return container < int(m.textContainers().size());
}

bool LayoutFlow::placeWhile(const std::function<bool(qsizetype paragraph)>& goOn)
{
    if (d.inPlacement || !m.textStorage() || d.paragraphs.empty())
        return false;
    if (d.outOfContainers)
        return false;
    if (d.placedCount >= qsizetype(d.paragraphs.size())) {
        // Nothing to place: leave the records below the last edit unsettled (a paint asks on every frame).
        reportEndIfReached();
        return true;
    }
    d.inPlacement = true;
    int container = 0;
    double y = 0;
    cursorAfterPlaced(container, y);
    bool ok = true;
    while (d.placedCount < qsizetype(d.paragraphs.size()) && goOn(d.placedCount)) {
        if (container >= int(m.textContainers().size())) {
            // Ask for another container (the delegate may add one), once.
            if (LayoutManagerDelegate* delegate = m.delegate()) {
                const auto& containers = m.textContainers();
                delegate->didCompleteLayoutForTextContainer(
                    m, containers.empty() ? nullptr : containers.back().get(), false);
            }
            if (container >= int(m.textContainers().size())) {
                ok = false;
                break;
            }
        }
        const qsizetype index = d.placedCount;
        // Placement reads each paragraph's lines once, mostly long after they were broken (out of the caches):
        // those of the next paragraph are fetched while this one is placed, their vector one paragraph before.
        const qsizetype count = qsizetype(d.paragraphs.size());
        if (index + 1 < count)
            d.paragraphs[size_t(index + 1)].prefetchLines();
        if (index + 2 < count)
            d.paragraphs[size_t(index + 2)].prefetchLineVector();
        const bool placed
            = tableCellOf(paragraph(index)) ? placeTable(index, container, y) : placeParagraph(index, container, y);
        if (!placed) {
            ok = false;
            break;
        }
    }
    if (!ok)
        d.outOfContainers = true;
    d.inPlacement = false;
    reportEndIfReached();
    return ok;
}

void LayoutFlow::reportEndIfReached()
{
    if (d.endReported || d.placedCount < qsizetype(d.paragraphs.size()))
        return;
    d.endReported = true;
    LayoutManagerDelegate* delegate = m.delegate();
    if (!delegate)
        return;
    const LineBox last = paragraph(qsizetype(d.paragraphs.size()) - 1).lastLine();
    const auto& containers = m.textContainers();
    if (last.container >= 0 && last.container < int(containers.size()))
        delegate->didCompleteLayoutForTextContainer(m, containers[size_t(last.container)].get(), true);
}

bool LayoutFlow::ensurePlacedThroughParagraph(qsizetype paragraph, qsizetype firstRead, LayoutsOnTheWay layouts)
{
    if (std::min(firstRead, paragraph) < d.estimatedEnd)
        settleEstimatedPlacement();
    if (paragraph < d.placedCount)
        return true;
    // Broken on workers and placed a stretch at a time: placed lines are kept packed, while lines broken ahead
    // of placement are held whole until placed, so the whole text broken ahead of its placement (the end of a
    // joined draft asked for) would hold every line of it whole at once.
    while (d.placedCount <= paragraph && !d.outOfContainers) {
        const qsizetype placedBefore = d.placedCount;
        // A short rest joins the stretch before it: alone it would be too few for the workers.
        qsizetype stretchEnd = d.placedCount + ParagraphsPlacedPerStretch - 1;
        if (paragraph - stretchEnd < ParagraphsPlacedPerStretch / 2)
            stretchEnd = paragraph;
        shapeThroughParagraphOnWorkerThreads(stretchEnd, layouts);
        placeWhile([&](qsizetype next) { return next <= stretchEnd; });
        if (d.placedCount == placedBefore)
            break;
    }
    return paragraph < d.placedCount;
}

void LayoutFlow::ensurePlacedThroughContainer(int containerIndex)
{
    settleEstimatedPlacement();
    int container = 0;
    double y = 0;
    placeWhile([&](qsizetype) {
        cursorAfterPlaced(container, y);
        return container <= containerIndex;
    });
}

bool LayoutFlow::mayEstimatePlacement() const
{
    // Only where placement is a single column: one container without a height limit and no tables (their
    // rows are placed together).
    const auto& containers = m.textContainers();
    return m.textStorage() && containers.size() == 1 && isUnlimited(containers.front()->size().height())
        && d.tables.empty() && !d.inPlacement && !d.outOfContainers && d.partialParagraph < 0
        && d.placedCount >= MinimumParagraphsEstimated;
}

void LayoutFlow::estimateAboveRect(int containerIndex, double top)
{
    if (d.estimatedEnd <= 0)
        return;
    if (containerIndex != 0 || !mayEstimatePlacement()) {
        settleEstimatedPlacement();
        return;
    }
    // The paragraph the top is in, by where it stood (placed paragraphs follow each other down).
    qsizetype low = 0;
    qsizetype high = std::min(d.estimatedEnd, d.placedCount);
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (d.keyTopOf(middle) <= top)
            low = middle + 1;
        else
            high = middle;
    }
    const qsizetype first = std::max<qsizetype>(0, low - 1);
    if (first < MinimumParagraphsEstimated) {
        settleEstimatedPlacement();
        return;
    }
    // The rect starts below the estimate: what was placed since the change stays.
    if (first >= d.estimatedEnd)
        return;
    invalidatePlacementFrom(first);
    d.estimatedEnd = first;
}

void LayoutFlow::settleEstimatedPlacement()
{
    if (d.estimatedEnd <= 0 || d.inPlacement)
        return;
    d.estimatedEnd = 0;
    invalidatePlacementFrom(0);
    d.usedRectsValid = false;
    // What shows the paragraphs below moves to where they belong.
    m.invalidateDisplayFrom(0, 0);
    if (LayoutManagerDelegate* delegate = m.delegate())
        delegate->didInvalidateLayout(m);
}

bool LayoutFlow::placeParagraph(qsizetype index, int& container, double& y)
{
    const auto& containers = m.textContainers();
    ensureShaped(index, blockWidthForContainer(container));
    ParagraphRecord& record = paragraph(index);
    Typesetter& typesetter = m.typesetter();
    typesetter.m_layoutManager = &m;
    typesetter.m_container = containers[size_t(container)].get();
    typesetter.m_containerIndex = container;
    typesetter.startParagraph(Range(record.start, record.length));
    typesetter.m_paragraphOrigin = QPointF(0, y);
    typesetter.beginParagraph();
    const qsizetype lastLine = qsizetype(record.lines().size()) - 1;
    for (qsizetype j = 0; j <= lastLine; ++j) {
        while (true) {
            LineBox& line = record.lines()[size_t(j)];
            const QSizeF size = containers[size_t(container)]->size();
            const qsizetype glyph = record.start + line.start;
            const QRectF proposed(0, y, size.width(), line.height);
            const double before = j == 0 ? typesetter.paragraphSpacingBeforeGlyphAtIndex(glyph, proposed) : 0.0;
            const double lineSpacing = typesetter.lineSpacingAfterGlyphAtIndex(glyph, proposed);
            const double after = j == lastLine ? typesetter.paragraphSpacingAfterGlyphAtIndex(glyph, proposed) : 0.0;
            const double needed = before + line.height + lineSpacing;
            if (y > 0 && !isUnlimited(size.height()) && y + needed > size.height() + FitTolerance) {
                if (!advanceContainer(container, y)) {
                    d.partialParagraph = index;
                    d.partialLine = j;
                    typesetter.endParagraph();
                    return false;
                }
                typesetter.m_container = containers[size_t(container)].get();
                typesetter.m_containerIndex = container;
                if (blockWidthForContainer(container) != record.breakWidth) {
                    // A container of another width: break the paragraph anew and start it there.
                    ensureShaped(index, blockWidthForContainer(container));
                    j = -1;
                    break;
                }
                continue;
            }
            double fragmentHeight = needed + after;
            if (!isUnlimited(size.height()) && y + fragmentHeight > size.height())
                fragmentHeight = std::max(needed, size.height() - y);
            QRectF lineRect(0, y, size.width(), fragmentHeight);
            line.container = container;
            line.top = y;
            line.usedTop = before;
            line.usedHeight = line.height + lineSpacing;
            record.setLineAreaBlock();
            record.tableIndex = -1;
            QRectF used = usedRect(record, line);
            double baseline = before + line.height - line.descent;
            typesetter.willSetLineFragmentRect(lineRect, Range(glyph, line.length), used, baseline);
            if (LayoutManagerDelegate* delegate = m.delegate())
                delegate->shouldSetLineFragmentRect(
                    m, lineRect, used, baseline, *containers[size_t(container)], Range(glyph, line.length));
            line.container = container;
            line.top = lineRect.y();
            line.fragmentHeight = lineRect.height();
            line.baseline = baseline;
            line.usedTop = used.y() - lineRect.y();
            line.usedHeight = used.height();
            y = lineRect.bottom();
            line.containerBreakTaken = false;
            if (line.containerBreak && (j < lastLine || index + 1 < qsizetype(d.paragraphs.size()))) {
                // Without a next container the break is only a line break.
                int next = container;
                double nextY = y;
                if (advanceContainer(next, nextY)) {
                    container = next;
                    y = nextY;
                    line.containerBreakTaken = true;
                    typesetter.m_container = containers[size_t(container)].get();
                    typesetter.m_containerIndex = container;
                }
            }
            break;
        }
    }
    typesetter.endParagraph();
    record.setLineAreaBlock();
    record.keyContainer = record.lines().front().container;
    record.keyTop = record.lines().front().top;
    record.tableIndex = -1;
    updateUsedBounds(record);
    // Placed and not in use (no layout kept for drawing or the caret): the lines wait packed until they
    // are read, as those of a long text mostly are.
    if (!record.layout())
        record.packLines();
    if (d.partialParagraph == index)
        d.partialParagraph = -1;
    d.placedCount = index + 1;
    return true;
}

bool LayoutFlow::placeTable(qsizetype index, int& container, double& y)
{
    const auto& containers = m.textContainers();
    const std::shared_ptr<TextTable> table = tableCellOf(paragraph(index))->table();
    // The table's paragraphs, grouped into cells.
    struct CellParagraphs {
        std::shared_ptr<TextTableBlock> block;
        qsizetype first = 0;
        qsizetype count = 0;
    };
    std::vector<CellParagraphs> cells;
    qsizetype end = index;
    while (end < qsizetype(d.paragraphs.size()) && paragraph(end).length > 0) {
        const auto cell = tableCellOf(paragraph(end));
        if (!cell || cell->table() != table)
            break;
        if (cells.empty() || cells.back().block != cell)
            cells.push_back({cell, end, 0});
        ++cells.back().count;
        ++end;
    }
    qsizetype columns = table ? table->numberOfColumns() : 0;
    for (const CellParagraphs& cell : cells)
        columns = std::max(columns, cell.block->startingColumn() + std::max<qsizetype>(1, cell.block->columnSpan()));
    columns = std::max<qsizetype>(1, columns);

    const double containerWidth = containers[size_t(container)]->size().width();
    const double padding = containers[size_t(container)]->lineFragmentPadding();
    const double available = std::max(1.0, (isUnlimited(containerWidth) ? 600.0 : containerWidth) - 2 * padding);
    double tableWidth = available;
    if (table && table->contentWidth() > 0)
        tableWidth = table->contentWidthValueType() == TextBlock::ValueType::Percentage
            ? available * table->contentWidth() / 100.0
            : table->contentWidth();
    auto measure = [&](TextBlock::Measure value) {
        return value.type == TextBlock::ValueType::Percentage ? tableWidth * value.value / 100.0 : value.value;
    };
    auto inset = [&](const TextBlock& block, TextBlock::Edge edge) {
        return measure(block.width(TextBlock::Layer::Margin, edge))
            + measure(block.width(TextBlock::Layer::Border, edge))
            + measure(block.width(TextBlock::Layer::Padding, edge));
    };
    // Column widths: a cell's own width (of a one-column cell) fixes its column; the rest share what is left.
    std::vector<double> widths(size_t(columns), -1);
    for (const CellParagraphs& cell : cells) {
        const TextBlock::Measure width = cell.block->value(TextBlock::Dimension::Width);
        if (cell.block->columnSpan() <= 1 && width.value > 0 && widths[size_t(cell.block->startingColumn())] < 0)
            widths[size_t(cell.block->startingColumn())] = measure(width) + inset(*cell.block, TextBlock::Edge::MinX)
                + inset(*cell.block, TextBlock::Edge::MaxX);
    }
    double fixed = 0;
    int open = 0;
    for (double width : widths) {
        if (width >= 0)
            fixed += width;
        else
            ++open;
    }
    const double scale = fixed > tableWidth && fixed > 0 ? tableWidth / fixed : 1.0;
    const double share = open > 0 ? std::max(0.0, tableWidth - fixed * scale) / open : 0.0;
    std::vector<double> columnLeft(size_t(columns) + 1, padding);
    for (qsizetype c = 0; c < columns; ++c)
        columnLeft[size_t(c) + 1]
            = columnLeft[size_t(c)] + (widths[size_t(c)] >= 0 ? widths[size_t(c)] * scale : share);

    TableBox box;
    box.firstParagraph = index;
    box.paragraphCount = end - index;
    const int tableIndex = int(d.tables.size());
    size_t cellIndex = 0;
    while (cellIndex < cells.size()) {
        // One row: the cells that start in it, in text order.
        const qsizetype row = cells[cellIndex].block->startingRow();
        size_t rowEnd = cellIndex;
        while (rowEnd < cells.size() && cells[rowEnd].block->startingRow() == row)
            ++rowEnd;
        struct CellGeometry {
            double left = 0;
            double width = 0;
            double contentLeft = 0;
            double contentWidth = 1;
            double contentHeight = 0;
            double height = 0;
        };
        std::vector<CellGeometry> geometry(rowEnd - cellIndex);
        double rowHeight = 0;
        for (size_t i = cellIndex; i < rowEnd; ++i) {
            const TextTableBlock& block = *cells[i].block;
            CellGeometry& g = geometry[i - cellIndex];
            const qsizetype column = std::clamp<qsizetype>(block.startingColumn(), 0, columns - 1);
            const qsizetype span = std::clamp<qsizetype>(block.columnSpan(), 1, columns - column);
            g.left = columnLeft[size_t(column)];
            g.width = columnLeft[size_t(column + span)] - g.left;
            g.contentLeft = g.left + inset(block, TextBlock::Edge::MinX);
            g.contentWidth
                = std::max(1.0, g.width - inset(block, TextBlock::Edge::MinX) - inset(block, TextBlock::Edge::MaxX));
            for (qsizetype p = cells[i].first; p < cells[i].first + cells[i].count; ++p) {
                ensureShaped(p, g.contentWidth);
                const ParagraphStyle style = paragraphStyleOf(paragraphAttributes(paragraph(p)));
                const auto& lines = paragraph(p).lines();
                for (size_t j = 0; j < lines.size(); ++j) {
                    g.contentHeight += lines[j].height + style.lineSpacing();
                    if (j == 0)
                        g.contentHeight += style.paragraphSpacingBefore();
                    if (j + 1 == lines.size())
                        g.contentHeight += style.paragraphSpacing();
                }
            }
            double contentHeight = g.contentHeight;
            const TextBlock::Measure minimum = block.value(TextBlock::Dimension::MinimumHeight);
            const TextBlock::Measure fixedHeight = block.value(TextBlock::Dimension::Height);
            if (fixedHeight.value > 0 && fixedHeight.type == TextBlock::ValueType::Absolute)
                contentHeight = std::max(contentHeight, fixedHeight.value);
            if (minimum.value > 0 && minimum.type == TextBlock::ValueType::Absolute)
                contentHeight = std::max(contentHeight, minimum.value);
            g.height = contentHeight + inset(block, TextBlock::Edge::MinY) + inset(block, TextBlock::Edge::MaxY);
            rowHeight = std::max(rowHeight, g.height);
        }
        // A row that does not fit moves whole to the next container.
        const double containerHeight = containers[size_t(container)]->size().height();
        if (y > 0 && !isUnlimited(containerHeight) && y + rowHeight > containerHeight + FitTolerance) {
            if (!advanceContainer(container, y)) {
                while (!d.tables.empty() && int(d.tables.size()) > tableIndex)
                    d.tables.pop_back();
                return false;
            }
        }
        const double rowTop = y;
        for (size_t i = cellIndex; i < rowEnd; ++i) {
            const TextTableBlock& block = *cells[i].block;
            const CellGeometry& g = geometry[i - cellIndex];
            double offset = 0;
            const double room = rowHeight - g.height;
            if (block.verticalAlignment() == TextBlock::VerticalAlignment::Middle)
                offset = room / 2;
            else if (block.verticalAlignment() == TextBlock::VerticalAlignment::Bottom)
                offset = room;
            double lineTop = rowTop + inset(block, TextBlock::Edge::MinY) + offset;
            for (qsizetype p = cells[i].first; p < cells[i].first + cells[i].count; ++p) {
                ParagraphRecord& record = paragraph(p);
                const ParagraphStyle style = paragraphStyleOf(paragraphAttributes(record));
                for (size_t j = 0; j < record.lines().size(); ++j) {
                    LineBox& line = record.lines()[j];
                    const double before = j == 0 ? style.paragraphSpacingBefore() : 0.0;
                    const double after = j + 1 == record.lines().size() ? style.paragraphSpacing() : 0.0;
                    line.container = container;
                    line.top = lineTop;
                    line.fragmentHeight = before + line.height + style.lineSpacing() + after;
                    line.baseline = before + line.height - line.descent;
                    line.usedTop = before;
                    line.usedHeight = line.height + style.lineSpacing();
                    lineTop += line.fragmentHeight;
                }
                record.setCellBlock(g.contentLeft, g.contentWidth);
                record.keyContainer = container;
                record.keyTop = rowTop;
                record.tableIndex = tableIndex;
                updateUsedBounds(record);
            }
            const double marginLeft = measure(block.width(TextBlock::Layer::Margin, TextBlock::Edge::MinX));
            const double marginRight = measure(block.width(TextBlock::Layer::Margin, TextBlock::Edge::MaxX));
            const double marginTop = measure(block.width(TextBlock::Layer::Margin, TextBlock::Edge::MinY));
            const double marginBottom = measure(block.width(TextBlock::Layer::Margin, TextBlock::Edge::MaxY));
            box.cells.push_back({cells[i].block, container,
                QRectF(g.left + marginLeft, rowTop + marginTop, g.width - marginLeft - marginRight,
                    rowHeight - marginTop - marginBottom),
                cells[i].first, cells[i].count});
        }
        y = rowTop + rowHeight;
        cellIndex = rowEnd;
    }
    d.tables.push_back(std::move(box));
    d.placedCount = end;
    return true;
}

bool LayoutFlow::replaceInPlace(qsizetype first, qsizetype count, double oldTop, double oldBottom, int oldContainer)
{
    const qsizetype oldPlaced = d.placedCount;
    // Place the new paragraphs where the old ones began.
    d.placedCount = first;
    ++d.placementGeneration;
    int container = oldContainer;
    double y = oldTop;
    d.inPlacement = true;
    const qsizetype end = first + count;
    for (qsizetype i = first; i < end; ++i) {
        // Many new paragraphs (a long paste, a joined text's items put in at once) are broken on the workers
        // a stretch at a time, each stretch placed before the next is broken: broken one by one here they
        // keep the main thread, and broken all ahead they would be held whole until placed.
        if ((i - first) % ParagraphsPlacedPerStretch == 0)
            shapeParagraphRangeOnWorkerThreads(blockWidthForContainer(container), QThread::idealThreadCount(), i,
                std::min(end, i + ParagraphsPlacedPerStretch));
        if (!placeParagraph(i, container, y)) {
            d.inPlacement = false;
            invalidatePlacementFrom(first);
            return false;
        }
    }
    d.inPlacement = false;
    const double delta = y - oldBottom;
    d.placedCount = oldPlaced;
    if (delta != 0) {
        // The lines below move through the pending shift (records not placed take it harmlessly: placement
        // sets their tops anew).
        d.paragraphs.shiftFrom(size_t(end), 0, delta);
        for (TableBox& table : d.tables) {
            if (table.firstParagraph < first)
                continue;
            for (TableBox::Cell& cell : table.cells)
                cell.borderRect.translate(0, delta);
        }
    }
    return true;
}

// --- Geometry

qsizetype LayoutFlow::lineIndexForOffset(const ParagraphRecord& record, qsizetype offset) const
{
    const auto& lines = record.lines();
    auto after = std::upper_bound(
        lines.begin(), lines.end(), offset, [](qsizetype value, const LineBox& line) { return value < line.start; });
    return std::max<qsizetype>(0, qsizetype(after - lines.begin()) - 1);
}

QRectF LayoutFlow::lineFragmentRect(const ParagraphRecord& record, const LineBox& line) const
{
    if (record.tableIndex >= 0)
        return QRectF(record.blockLeft(), line.top, record.blockWidth(), line.fragmentHeight);
    const auto& containers = m.textContainers();
    const double width = line.container >= 0 && line.container < int(containers.size())
        ? containers[size_t(line.container)]->size().width()
        : record.blockWidth();
    return QRectF(0, line.top, width, line.fragmentHeight);
}

void LayoutFlow::updateUsedBounds(ParagraphRecord& record) const
{
    record.usedContainer = -1;
    record.usedBounds = QRectF();
    for (const LineBox& line : record.lines()) {
        if (line.container < 0)
            continue;
        const QRectF used = usedRect(record, line);
        if (record.usedContainer == -1)
            record.usedContainer = line.container;
        else if (record.usedContainer != line.container)
            record.usedContainer = -2;
        record.usedBounds = record.usedBounds.isNull() ? used : record.usedBounds.united(used);
    }
}

QRectF LayoutFlow::usedRect(const ParagraphRecord& record, const LineBox& line) const
{
    const auto& containers = m.textContainers();
    const double padding = record.tableIndex >= 0 || line.container < 0 || line.container >= int(containers.size())
        ? 0.0
        : containers[size_t(line.container)]->lineFragmentPadding();
    const double left = std::min<double>(line.boxLeft, line.textLeft) - padding;
    const double right = std::max<double>(double(line.textLeft) + line.textWidth, line.boxLeft) + padding;
    return QRectF(record.blockLeft() + std::max(0.0, left), line.top + line.usedTop, right - std::max(0.0, left),
        line.usedHeight);
}

double LayoutFlow::xForOffset(qsizetype paragraphIndex, qsizetype lineIndex, qsizetype offset)
{
    QTextLayout& layout = layoutOf(paragraphIndex);
    const ParagraphRecord& record = paragraph(paragraphIndex);
    const QTextLine line = layout.lineAt(int(lineIndex));
    const qsizetype contentLength = record.contentLength();
    const qsizetype position = std::min(offset, contentLength) + record.indexShift;
    return record.blockLeft() + line.cursorToX(int(position));
}

std::vector<double> LayoutFlow::boundaryPositions(qsizetype paragraphIndex, qsizetype lineIndex, qsizetype& first)
{
    QTextLayout& layout = layoutOf(paragraphIndex);
    const ParagraphRecord& record = paragraph(paragraphIndex);
    const LineBox& box = record.lines()[size_t(lineIndex)];
    const QTextLine line = layout.lineAt(int(lineIndex));
    first = box.start;
    const qsizetype last = std::min<qsizetype>(box.start + box.length, record.contentLength());
    std::vector<double> positions;
    positions.reserve(size_t(last - first + 1));
    for (qsizetype offset = first; offset <= last; ++offset)
        positions.push_back(record.blockLeft() + line.cursorToX(int(offset + record.indexShift)));
    return positions;
}

qsizetype LayoutFlow::offsetForX(qsizetype paragraphIndex, qsizetype lineIndex, double x, bool betweenCharacters)
{
    // From the insertion points' own positions: QTextLine::xToCursor disagrees with cursorToX on wrapped
    // right-to-left lines.
    qsizetype first = 0;
    const std::vector<double> positions = boundaryPositions(paragraphIndex, lineIndex, first);
    if (betweenCharacters) {
        size_t nearest = 0;
        for (size_t i = 1; i < positions.size(); ++i) {
            if (std::abs(positions[i] - x) < std::abs(positions[nearest] - x))
                nearest = i;
        }
        return first + qsizetype(nearest);
    }
    // The character whose extent holds x; else the one nearest to it.
    size_t best = 0;
    double bestDistance = -1;
    for (size_t i = 0; i + 1 < positions.size(); ++i) {
        const double left = std::min(positions[i], positions[i + 1]);
        const double right = std::max(positions[i], positions[i + 1]);
        const double distance = x < left ? left - x : (x >= right ? x - right : 0.0);
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
        if (distance == 0)
            break;
    }
    return first + qsizetype(best);
}

std::pair<qsizetype, qsizetype> LayoutFlow::paragraphsInContainerBand(int container, double top, double bottom) const
{
    auto before = [&](qsizetype index, double y) {
        const int key = d.paragraphs[size_t(index)].keyContainer;
        return key < container || (key == container && d.keyTopOf(index) <= y);
    };
    // The first placed paragraph that does not start at or above y.
    auto firstAfter = [&](double y) {
        qsizetype low = 0;
        qsizetype high = d.placedCount;
        while (low < high) {
            const qsizetype middle = low + (high - low) / 2;
            if (before(middle, y))
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    };
    // The last paragraph that starts at or above the band's top (its lines may reach into the band).
    qsizetype from = std::max<qsizetype>(0, firstAfter(top) - 1);
    // Back to the start of a table row, whose cells share one key.
    while (from > 0 && d.paragraphs[size_t(from)].tableIndex >= 0
        && d.paragraphs[size_t(from - 1)].tableIndex == d.paragraphs[size_t(from)].tableIndex
        && d.keyTopOf(from - 1) == d.keyTopOf(from))
        --from;
    qsizetype to = firstAfter(bottom);
    if (d.partialParagraph >= 0 && to == d.placedCount)
        to = d.partialParagraph + 1;
    return {from, std::max(from, to)};
}

bool LayoutFlow::lineAtPoint(int container, QPointF point, qsizetype& paragraphIndex, qsizetype& lineIndex)
{
    const auto [from, to] = paragraphsInContainerBand(container, point.y(), point.y());
    qsizetype bestParagraph = -1;
    qsizetype bestLine = -1;
    double bestDistance = 0;
    bool bestInside = false;
    qsizetype firstInContainer = -1;
    qsizetype firstLineInContainer = -1;
    for (qsizetype p = from; p < std::min<qsizetype>(to + 1, qsizetype(d.paragraphs.size())); ++p) {
        const ParagraphRecord& record = paragraph(p);
        for (qsizetype j = 0; j < qsizetype(record.lines().size()); ++j) {
            if (!isLinePlaced(p, j))
                break;
            const LineBox& line = record.lines()[size_t(j)];
            if (line.container != container)
                continue;
            if (firstInContainer < 0) {
                firstInContainer = p;
                firstLineInContainer = j;
            }
            if (line.top > point.y())
                continue;
            // Among lines whose band starts at or above y: the one holding y, across table cells the one
            // holding x as well.
            const bool inBand = point.y() < line.top + line.fragmentHeight;
            const bool inBlock
                = point.x() >= record.blockLeft() && point.x() < record.blockLeft() + record.blockWidth();
            const bool inside = inBand && (record.tableIndex < 0 || inBlock);
            const double distance = inside ? 0.0 : point.y() - (line.top + line.fragmentHeight);
            if (bestParagraph < 0 || (inside && !bestInside) || (inside == bestInside && distance <= bestDistance)) {
                bestParagraph = p;
                bestLine = j;
                bestDistance = distance;
                bestInside = inside;
            }
        }
    }
    if (bestParagraph < 0) {
        if (firstInContainer < 0)
            return false;
        bestParagraph = firstInContainer;
        bestLine = firstLineInContainer;
    }
    paragraphIndex = bestParagraph;
    lineIndex = bestLine;
    return true;
}

} // namespace platform
