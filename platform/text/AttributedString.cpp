#include "AttributedString.h"

#include "platform/foundation/Exception.h"
#include "platform/text/AttributedStringData.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <type_traits>

namespace platform {

namespace attributedstring {

const QString rangeExceptionName = QStringLiteral("NSRangeException");

// The stretch [from, to) clipped to the limit, always keeping index inside.
Range clippedAround(qsizetype from, qsizetype to, qsizetype index, Range limit)
{
    const qsizetype start = std::max(from, std::min(limit.location, index));
    const qsizetype end = std::min(to, std::max(limit.max(), index + 1));
    return Range(start, end - start);
}

// Texts shorter than this are edited in place: moving them costs less than keeping a gap.
constexpr qsizetype longTextLength = 1 << 16;

// What a gap grows by beyond the insertion that needs it: a share of the text, so that typing refills it
// seldom, within bounds that keep its memory small.
qsizetype gapReserve(qsizetype length)
{
    return std::clamp(length / 64, qsizetype(4096), qsizetype(1) << 20);
}

// A string at least this long, appended to a long text or put into a text kept in pieces, becomes a piece of
// its own that shares the string's characters.
constexpr qsizetype sharedPieceLength = 512;
// A shorter insertion joins a neighbouring piece shorter than this instead of making a piece of its own.
constexpr qsizetype smallPieceLength = 4096;

// A string that may be kept as a piece: one with characters of its own (not raw data that its giver may free).
QString keptPieceOf(const QString& string)
{
    if (string.data_ptr().isMutable())
        return string;
    return QString(string.constData(), string.size());
}

// The passes of the main thread's event loop, counted from its first use.
std::atomic<quint64> eventLoopPasses {1};

quint64 currentEventLoopPass()
{
    static const bool counting = [] {
        QCoreApplication* application = QCoreApplication::instance();
        QAbstractEventDispatcher* dispatcher
            = application ? QAbstractEventDispatcher::instance(application->thread()) : nullptr;
        if (dispatcher) {
            QObject::connect(
                dispatcher, &QAbstractEventDispatcher::awake, dispatcher, [] { ++eventLoopPasses; },
                Qt::DirectConnection);
        }
        return dispatcher != nullptr;
    }();
    (void)counting;
    return eventLoopPasses.load(std::memory_order_relaxed);
}

// Whether an edit may open a gap: texts edited on other threads (conversions, exports) are edited in place,
// as is a text whose string was handed out in this pass of the event loop (its caller may still hold it).
bool mayOpenGap(quint64 stringHandedOutInPass)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return false;
    return stringHandedOutInPass != currentEventLoopPass();
}

} // namespace attributedstring

// --- The storage

void AttributedString::Data::releaseRuns()
{
    for (size_t run = 0; run < runs.size(); ++run) {
        prefetchRunsAfter(qsizetype(run));
        runs[run].attributes = Attributes();
    }
    runs.clear();
}

std::pair<QStringView, QStringView> AttributedString::Data::pieces(Range range) const
{
    const QChar* data = buffer.constData();
    if (range.max() <= gapStart || gapLength == 0)
        return {QStringView(data + range.location, range.length), QStringView()};
    if (range.location >= gapStart)
        return {QStringView(data + range.location + gapLength, range.length), QStringView()};
    return {QStringView(data + range.location, gapStart - range.location),
        QStringView(data + gapStart + gapLength, range.max() - gapStart)};
}

void AttributedString::Data::copyInto(Range range, QChar* destination) const
{
    if (!ropePieces.empty()) {
        for (size_t index = pieceIndexAt(range.location); index < ropePieces.size() && range.length > 0; ++index) {
            const Piece& piece = ropePieces[index];
            if (piece.start >= range.max())
                break;
            const qsizetype from = std::max(range.location, piece.start);
            const qsizetype to = std::min(range.max(), piece.end());
            piece.text.copyInto(from - piece.start, to - from, destination);
            destination += to - from;
        }
        return;
    }
    forEachPiece(range, [&](QStringView piece) { destination = std::copy_n(piece.data(), piece.size(), destination); });
}

size_t AttributedString::Data::pieceIndexAt(qsizetype index) const
{
    const auto after = std::upper_bound(ropePieces.begin(), ropePieces.end(), index,
        [](qsizetype position, const Piece& piece) { return position < piece.start; });
    return after == ropePieces.begin() ? 0 : size_t(after - ropePieces.begin()) - 1;
}

void AttributedString::Data::renumberPiecesFrom(size_t index) const
{
    qsizetype start = index == 0 ? 0 : ropePieces[index - 1].end();
    for (auto piece = ropePieces.begin() + qsizetype(index); piece != ropePieces.end(); ++piece) {
        piece->start = start;
        start += piece->text.size();
    }
}

size_t AttributedString::Data::splitPieceAt(qsizetype position) const
{
    if (position >= length())
        return ropePieces.size();
    const size_t index = pieceIndexAt(position);
    Piece& piece = ropePieces[index];
    if (piece.start == position)
        return index;
    const qsizetype offset = position - piece.start;
    Piece right {piece.text.sliced(offset, piece.text.size() - offset), position};
    piece.text = piece.text.sliced(0, offset);
    ropePieces.insert(ropePieces.begin() + qsizetype(index) + 1, std::move(right));
    return index + 1;
}

void AttributedString::Data::becomeRope()
{
    closeGap();
    if (!buffer.isEmpty())
        ropePieces.push_back({PackedString::holdingWide(buffer), 0});
    buffer = QString();
    gapStart = 0;
    gapLength = 0;
}

void AttributedString::Data::replaceInRope(qsizetype position, qsizetype removed, const PackedString& packed)
{
    size_t at = splitPieceAt(position);
    if (removed > 0) {
        const size_t end = splitPieceAt(position + removed);
        ropePieces.erase(ropePieces.begin() + qsizetype(at), ropePieces.begin() + qsizetype(end));
    }
    const qsizetype count = packed.size();
    if (count >= attributedstring::sharedPieceLength) {
        ropePieces.insert(ropePieces.begin() + qsizetype(at),
            Piece {packed.isNarrow() ? packed
                                     : PackedString::holdingWide(attributedstring::keptPieceOf(packed.wideString())),
                position});
    } else if (count > 0) {
        const QString inserted = packed.toString();
        // A neighbour that shares its characters would be copied first: only a piece of this text's own grows
        // (and only a UTF-16 one: a narrow piece stays as it is).
        const auto joins = [&](size_t index) {
            const PackedString& text = ropePieces[index].text;
            return !text.isNarrow() && text.size() < attributedstring::smallPieceLength
                && text.wideString().isDetached();
        };
        if (at > 0 && joins(at - 1)) {
            ropePieces[--at].text.wideStringForEditing().append(inserted);
        } else if (at < ropePieces.size() && joins(at)) {
            ropePieces[at].text.wideStringForEditing().prepend(inserted);
        } else {
            ropePieces.insert(ropePieces.begin() + qsizetype(at),
                Piece {PackedString::holdingWide(QString(inserted.constData(), count)), position});
        }
    }
    if (!ropePieces.empty())
        renumberPiecesFrom(at);
}

void AttributedString::Data::makeRopeContiguous(Range range) const
{
    if (range.length <= 1 || ropePieces[pieceIndexAt(range.location)].end() >= range.max())
        return;
    const size_t first = splitPieceAt(range.location);
    const size_t end = splitPieceAt(range.max());
    const bool narrow = std::all_of(ropePieces.begin() + qsizetype(first), ropePieces.begin() + qsizetype(end),
        [](const Piece& piece) { return piece.text.isNarrow(); });
    if (narrow) {
        // Narrow pieces join narrow: the view then widens the range into the scratch, as of any narrow piece.
        QByteArray joined;
        joined.reserve(range.length);
        for (size_t index = first; index < end; ++index)
            joined.append(ropePieces[index].text.narrowBytes());
        ropePieces.erase(ropePieces.begin() + qsizetype(first) + 1, ropePieces.begin() + qsizetype(end));
        ropePieces[first].text = PackedString::fromNarrowBytes(joined);
        return;
    }
    QString joined(range.length, Qt::Uninitialized);
    copyInto(range, joined.data());
    ropePieces.erase(ropePieces.begin() + qsizetype(first) + 1, ropePieces.begin() + qsizetype(end));
    ropePieces[first].text = PackedString::holdingWide(joined);
}

void AttributedString::Data::moveGapTo(qsizetype position) const
{
    if (gapLength == 0) {
        gapStart = position;
        return;
    }
    if (position == gapStart)
        return;
    QChar* data = buffer.data();
    if (position < gapStart)
        std::memmove(data + position + gapLength, data + position, size_t(gapStart - position) * sizeof(QChar));
    else
        std::memmove(data + gapStart, data + gapStart + gapLength, size_t(position - gapStart) * sizeof(QChar));
    gapStart = position;
}

void AttributedString::Data::makeContiguous(Range range) const
{
    if (!ropePieces.empty()) {
        makeRopeContiguous(range);
        return;
    }
    if (gapLength == 0 || gapStart <= range.location || gapStart >= range.max())
        return;
    // To the nearer end: what moves is the part of the range on that side of the gap.
    moveGapTo(gapStart - range.location <= range.max() - gapStart ? range.location : range.max());
}

void AttributedString::Data::closeGap() const
{
    if (!ropePieces.empty()) {
        const qsizetype total = length();
        QString joined(total, Qt::Uninitialized);
        copyInto(Range(0, total), joined.data());
        ropePieces.clear();
        buffer = std::move(joined);
        gapStart = 0;
        gapLength = 0;
        return;
    }
    if (gapLength == 0)
        return;
    moveGapTo(length());
    // The capacity stays: a later edit opens its gap there without allocating.
    buffer.resize(gapStart);
    gapLength = 0;
}

void AttributedString::Data::growGap(qsizetype extra)
{
    const qsizetype tailStart = gapStart + gapLength;
    const qsizetype tail = buffer.size() - tailStart;
    buffer.resize(buffer.size() + extra);
    QChar* data = buffer.data();
    std::memmove(data + tailStart + extra, data + tailStart, size_t(tail) * sizeof(QChar));
    gapLength += extra;
}

void AttributedString::Data::replace(qsizetype position, qsizetype removed, const QString& inserted)
{
    if (position == 0 && removed == length()) {
        // The whole text set at once (a document read, a joined text built) takes the characters it is given
        // as they are, shared rather than copied. A short one is cut to its size: a text read is built by
        // appending, and the room it grew by would stay resident with each of thousands of texts.
        ropePieces.clear();
        buffer = inserted;
        gapStart = 0;
        gapLength = 0;
        if (buffer.size() < attributedstring::longTextLength && buffer.capacity() - buffer.size() > buffer.size() / 8)
            buffer.squeeze();
        return;
    }
    if (!ropePieces.empty()) {
        replaceInRope(position, removed, PackedString::holdingWide(inserted));
        return;
    }
    // A long string appended to a long text (a joined text built from its documents' texts): the text goes
    // over to pieces, keeping the string's characters rather than a copy.
    if (removed == 0 && position == length() && position > 0 && inserted.size() >= attributedstring::sharedPieceLength
        && position + inserted.size() >= attributedstring::longTextLength
        && attributedstring::mayOpenGap(stringHandedOutInPass)) {
        becomeRope();
        replaceInRope(position, 0, PackedString::holdingWide(inserted));
        return;
    }
    if (gapLength == 0
        && (length() - removed + inserted.size() < attributedstring::longTextLength
            || !attributedstring::mayOpenGap(stringHandedOutInPass))) {
        buffer.replace(position, removed, inserted);
        return;
    }
    // Held, in case the string is this very buffer: writing to the buffer then copies it first.
    const QString held = inserted;
    moveGapTo(position);
    // The removed characters follow the gap: they join it.
    gapLength += removed;
    const qsizetype count = held.size();
    if (gapLength < count)
        growGap(count - gapLength + attributedstring::gapReserve(length()));
    if (count > 0)
        std::copy_n(held.constData(), count, buffer.data() + gapStart);
    gapStart += count;
    gapLength -= count;
}

void AttributedString::Data::replace(qsizetype position, qsizetype removed, const Data& source)
{
    if (source.ropePieces.empty()) {
        source.closeGap();
        replace(position, removed, source.buffer);
        return;
    }
    if (position == 0 && removed == length() && attributedstring::mayOpenGap(stringHandedOutInPass)) {
        buffer = QString();
        gapStart = 0;
        gapLength = 0;
        ropePieces = source.ropePieces;
        return;
    }
    if (position == 0 && removed == length() && source.ropePieces.size() == 1
        && source.ropePieces.front().text.isNarrow()) {
        // A text at rest one byte a character: its characters stay shared, on any thread (nothing edits them).
        setPacked(source.ropePieces.front().text);
        return;
    }
    if (ropePieces.empty()) {
        const bool narrow = std::any_of(source.ropePieces.begin(), source.ropePieces.end(),
            [](const Piece& piece) { return piece.text.isNarrow(); });
        if (!narrow || !attributedstring::mayOpenGap(stringHandedOutInPass)) {
            QString characters(source.length(), Qt::Uninitialized);
            source.copyInto(Range(0, source.length()), characters.data());
            replace(position, removed, characters);
            return;
        }
        // Narrow characters are kept as they are, in pieces, rather than widened into this text's buffer.
        becomeRope();
    }
    replaceInRope(position, removed, PackedString());
    const size_t at = splitPieceAt(position);
    ropePieces.insert(ropePieces.begin() + qsizetype(at), source.ropePieces.begin(), source.ropePieces.end());
    renumberPiecesFrom(at);
}

void AttributedString::Data::setPacked(const PackedString& characters)
{
    if (!characters.isNarrow()) {
        replace(0, length(), characters.wideString());
        return;
    }
    buffer = QString();
    gapStart = 0;
    gapLength = 0;
    ropePieces.clear();
    ropePieces.push_back({characters, 0});
}

void AttributedString::Data::shiftRunsFrom(qsizetype from, qsizetype change)
{
    if (change == 0)
        return;
    const auto count = qsizetype(runs.size());
    from = std::min(from, count);
    if (shift == 0) {
        shiftFrom = from;
        shift = change;
        return;
    }
    if (from < shiftFrom) {
        // The runs between take this change alone; the later ones already carry the pending shift.
        for (qsizetype run = from; run < shiftFrom; ++run)
            runs[size_t(run)].start += change;
    } else {
        for (qsizetype run = shiftFrom; run < from; ++run)
            runs[size_t(run)].start += shift;
        shiftFrom = from;
    }
    shift += change;
}

void AttributedString::Data::settleRuns()
{
    if (shift != 0) {
        for (auto run = runs.begin() + std::min(shiftFrom, qsizetype(runs.size())); run != runs.end(); ++run)
            run->start += shift;
    }
    shift = 0;
    shiftFrom = 0;
}

// --- The string

AttributedString::AttributedString()
    : d(new Data)
{
}

AttributedString::AttributedString(const QString& string, const Attributes& attributes)
    : d(new Data)
{
    d->buffer = string;
    if (!string.isEmpty())
        d->runs.push_back({0, attributes});
    d->noteRunAttributes(attributes);
}

namespace {

// A shared storage is only ever read: a copy takes the characters in one piece, or, of a text in pieces, a
// list of the same pieces of its own (reads may rearrange the pieces).
template <typename Pointer> Pointer sharedForCopy(const Pointer& data)
{
    if (data->isRope())
        return Pointer(new std::remove_cvref_t<decltype(*data)>(*data));
    data->closeGap();
    return data;
}

} // namespace

AttributedString::AttributedString(const AttributedString& other)
    : d(sharedForCopy(other.d))
{
}

AttributedString::AttributedString(AttributedString&& other) noexcept = default;

AttributedString& AttributedString::operator=(const AttributedString& other)
{
    if (this != &other)
        d = sharedForCopy(other.d);
    return *this;
}

AttributedString& AttributedString::operator=(AttributedString&& other) noexcept = default;

void AttributedString::shareCharactersWith(const QString& equal)
{
    const Data& current = *d.constData();
    if (current.isRope() || current.gapLength != 0 || current.buffer.isSharedWith(equal) || current.buffer != equal)
        return;
    d->buffer = equal;
}

void AttributedString::shareCharactersWith(const PackedString& equal)
{
    if (!equal.isNarrow()) {
        shareCharactersWith(equal.wideString());
        return;
    }
    const Data& current = *d.constData();
    // A text being edited (a gap, or pieces of its own) keeps its form.
    const bool atRest = current.gapLength == 0
        && (current.ropePieces.empty() || (current.ropePieces.size() == 1 && current.ropePieces.front().start == 0));
    if (!atRest || current.length() != equal.size())
        return;
    if (current.ropePieces.size() == 1 && current.ropePieces.front().text.isSharedWith(equal))
        return;
    bool same = true;
    qsizetype offset = 0;
    current.forEachPiece(Range(0, current.length()), [&](QStringView piece) {
        same = same && equal.sliced(offset, piece.size()) == piece;
        offset += piece.size();
    });
    if (same)
        d->setPacked(equal);
}

bool AttributedString::holdsNarrowCharacters() const
{
    const auto& pieces = d->ropePieces;
    return std::any_of(pieces.begin(), pieces.end(), [](const Data::Piece& piece) { return piece.text.isNarrow(); });
}

AttributedString::~AttributedString() = default;

qsizetype AttributedString::length() const
{
    return d->length();
}

const QString& AttributedString::string() const
{
    d->closeGap();
    if (d->buffer.size() >= attributedstring::longTextLength)
        d->stringHandedOutInPass = attributedstring::currentEventLoopPass();
    return d->buffer;
}

QChar AttributedString::characterAt(qsizetype index) const
{
    checkIndex(index);
    return d->at(index);
}

AttributedString::Characters AttributedString::characters() const
{
    Characters characters;
    characters.m_size = d->length();
    if (d->isRope()) {
        characters.m_pieces = d.constData();
        return characters;
    }
    characters.m_data = d->buffer.constData();
    characters.m_gapStart = d->gapStart;
    characters.m_gapLength = d->gapLength;
    return characters;
}

void AttributedString::Characters::enterPieceAt(qsizetype index) const
{
    const auto& data = *static_cast<const Data*>(m_pieces);
    const Data::Piece& piece = data.ropePieces[data.pieceIndexAt(index)];
    if (piece.text.isNarrow()) {
        m_bytes = reinterpret_cast<const unsigned char*>(piece.text.narrowBytes().constData());
        m_data = nullptr;
    } else {
        m_data = piece.text.wideString().constData();
        m_bytes = nullptr;
    }
    m_pieceStart = piece.start;
    m_pieceEnd = piece.end();
}

QString AttributedString::substring(Range range) const
{
    checkRange(range);
    if (!d->isRope() && d->gapLength == 0)
        return d->buffer.mid(range.location, range.length);
    QString result(range.length, Qt::Uninitialized);
    d->copyInto(range, result.data());
    return result;
}

QStringView AttributedString::stringView(Range range) const
{
    checkRange(range);
    d->makeContiguous(range);
    if (d->isRope()) {
        const Data::Piece& piece = d->ropePieces[d->pieceIndexAt(range.location)];
        if (piece.text.isNarrow()) {
            // One per thread rather than per text: thousands of texts are held, views are asked of a few.
            thread_local QString scratch;
            scratch.resize(range.length);
            piece.text.copyInto(range.location - piece.start, range.length, scratch.data());
            return QStringView(scratch);
        }
        return QStringView(piece.text.wideString()).sliced(range.location - piece.start, range.length);
    }
    return d->pieces(range).first;
}

void AttributedString::enumerateStringPieces(Range range, const std::function<void(QStringView piece)>& block) const
{
    checkRange(range);
    d->forEachPiece(range, block);
}

namespace {

// Paragraph separators as platform::isParagraphSeparator has them, inline: the paragraph scans below run on
// every keystroke over the whole edited paragraph, several times.
inline bool endsParagraph(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == 0x2029;
}

// The first index from `from` on (below `to`) whose unit ends a paragraph, else `to`; read on both sides of
// the gap without moving it.
qsizetype nextParagraphSeparator(
    const QChar* buffer, qsizetype gapStart, qsizetype gapLength, qsizetype from, qsizetype to)
{
    const auto* units = reinterpret_cast<const char16_t*>(buffer);
    qsizetype index = from;
    for (const qsizetype pieceEnd = std::min(to, gapStart); index < pieceEnd; ++index) {
        if (endsParagraph(units[index]))
            return index;
    }
    for (const char16_t* after = units + gapLength; index < to; ++index) {
        if (endsParagraph(after[index]))
            return index;
    }
    return to;
}

// The index after the last unit before `from` that ends a paragraph, else 0.
qsizetype paragraphStartBefore(const QChar* buffer, qsizetype gapStart, qsizetype gapLength, qsizetype from)
{
    const auto* units = reinterpret_cast<const char16_t*>(buffer);
    qsizetype index = from;
    for (const char16_t* after = units + gapLength; index > gapStart; --index) {
        if (endsParagraph(after[index - 1]))
            return index;
    }
    for (; index > 0; --index) {
        if (endsParagraph(units[index - 1]))
            return index;
    }
    return 0;
}

template <typename Data> qsizetype nextParagraphSeparator(const Data& data, qsizetype from, qsizetype to)
{
    if (!data.isRope())
        return nextParagraphSeparator(data.buffer.constData(), data.gapStart, data.gapLength, from, to);
    if (from >= to)
        return to;
    // Piece by piece up to the first separator: the scan ends there, not at `to` (often the text's end).
    for (size_t pieceIndex = data.pieceIndexAt(from); pieceIndex < data.ropePieces.size(); ++pieceIndex) {
        const auto& piece = data.ropePieces[pieceIndex];
        if (piece.start >= to)
            break;
        const qsizetype end = std::min(to, piece.end());
        if (piece.text.isNarrow()) {
            // A paragraph separator U+2029 is never narrow.
            const char* bytes = piece.text.narrowBytes().constData();
            for (qsizetype index = std::max(from, piece.start); index < end; ++index) {
                const char c = bytes[index - piece.start];
                if (c == '\n' || c == '\r')
                    return index;
            }
            continue;
        }
        const auto* units = reinterpret_cast<const char16_t*>(piece.text.wideString().constData());
        for (qsizetype index = std::max(from, piece.start); index < end; ++index) {
            if (endsParagraph(units[index - piece.start]))
                return index;
        }
    }
    return to;
}

template <typename Data> qsizetype paragraphStartBefore(const Data& data, qsizetype from)
{
    if (!data.isRope())
        return paragraphStartBefore(data.buffer.constData(), data.gapStart, data.gapLength, from);
    if (from <= 0)
        return 0;
    for (size_t pieceIndex = data.pieceIndexAt(from - 1) + 1; pieceIndex-- > 0;) {
        const auto& piece = data.ropePieces[pieceIndex];
        if (piece.text.isNarrow()) {
            const char* bytes = piece.text.narrowBytes().constData();
            for (qsizetype index = std::min(from, piece.end()); index > piece.start; --index) {
                const char c = bytes[index - 1 - piece.start];
                if (c == '\n' || c == '\r')
                    return index;
            }
            continue;
        }
        const auto* units = reinterpret_cast<const char16_t*>(piece.text.wideString().constData());
        for (qsizetype index = std::min(from, piece.end()); index > piece.start; --index) {
            if (endsParagraph(units[index - 1 - piece.start]))
                return index;
        }
    }
    return 0;
}

} // namespace

ParagraphBounds AttributedString::paragraphBoundsForRange(Range range) const
{
    // The rule of platform::paragraphBounds, read here in place.
    const Data& data = *d;
    const qsizetype length = data.length();
    const Range clamped = clampRange(range, length);
    const qsizetype start = paragraphStartBefore(data, clamped.location);
    qsizetype scan = clamped.length > 0 ? clamped.max() - 1 : clamped.location;
    // Starting on the LF of a CRLF pair means that paragraph ends right there.
    if (clamped.length > 0 && scan > clamped.location && data.at(scan) == u'\n' && data.at(scan - 1) == u'\r')
        scan -= 1;
    const qsizetype contentsEnd = nextParagraphSeparator(data, scan, length);
    qsizetype end = contentsEnd;
    if (end < length)
        end += data.at(end) == u'\r' && end + 1 < length && data.at(end + 1) == u'\n' ? 2 : 1;
    return {start, end, contentsEnd};
}

Range AttributedString::paragraphRangeForRange(Range range) const
{
    const ParagraphBounds bounds = paragraphBoundsForRange(range);
    return Range(bounds.start, bounds.end - bounds.start);
}

void AttributedString::checkIndex(qsizetype index) const
{
    if (index < 0 || index >= length()) {
        throw Exception(attributedstring::rangeExceptionName,
            QStringLiteral("Index %1 out of bounds; string length %2").arg(index).arg(length()));
    }
}

void AttributedString::checkRange(Range range) const
{
    if (range.location < 0 || range.length < 0 || range.location > length()
        || range.length > length() - range.location) {
        throw Exception(attributedstring::rangeExceptionName,
            QStringLiteral("Range %1 out of bounds; string length %2").arg(range.toString()).arg(length()));
    }
}

void AttributedString::shareStorageOf(const AttributedString& other)
{
    d = other.d;
}

qsizetype AttributedString::runIndexAt(qsizetype index) const
{
    return d->runIndexAt(index);
}

qsizetype AttributedString::runEnd(qsizetype runIndex) const
{
    return runIndex + 1 < qsizetype(d->runs.size()) ? d->runStart(runIndex + 1) : length();
}

qsizetype AttributedString::runCount() const
{
    return qsizetype(d->runs.size());
}

Range AttributedString::runRange(qsizetype runIndex) const
{
    (void)d->runs.at(size_t(runIndex));
    const qsizetype start = d->runStart(runIndex);
    return Range(start, runEnd(runIndex) - start);
}

const Attributes& AttributedString::runAttributes(qsizetype runIndex) const
{
    const Attributes& attributes = d->runs.at(size_t(runIndex)).attributes;
    d->prefetchRunsAfter(runIndex);
    return attributes;
}

Attributes AttributedString::attributesAtIndex(qsizetype index, Range* effectiveRange) const
{
    checkIndex(index);
    const qsizetype run = runIndexAt(index);
    if (effectiveRange)
        *effectiveRange = runRange(run);
    return d->runs[size_t(run)].attributes;
}

Attributes AttributedString::attributesAtIndex(qsizetype index, Range* longestEffectiveRange, Range rangeLimit) const
{
    checkIndex(index);
    checkRange(rangeLimit);
    const qsizetype run = runIndexAt(index);
    if (longestEffectiveRange) {
        *longestEffectiveRange = attributedstring::clippedAround(d->runStart(run), runEnd(run), index, rangeLimit);
    }
    return d->runs[size_t(run)].attributes;
}

QVariant AttributedString::attribute(const QString& name, qsizetype index, Range* effectiveRange) const
{
    checkIndex(index);
    const qsizetype run = runIndexAt(index);
    if (effectiveRange)
        *effectiveRange = runRange(run);
    if (!d->mayHoldName(name))
        return {};
    return d->runs[size_t(run)].attributes.value(name);
}

QVariant AttributedString::attribute(
    const QString& name, qsizetype index, Range* longestEffectiveRange, Range rangeLimit) const
{
    checkIndex(index);
    checkRange(rangeLimit);
    if (!d->mayHoldName(name)) {
        // Absent from the whole text: the stretch is all of the limit.
        if (longestEffectiveRange)
            *longestEffectiveRange = attributedstring::clippedAround(0, length(), index, rangeLimit);
        return {};
    }
    const qsizetype run = runIndexAt(index);
    QVariant value = d->runs[size_t(run)].attributes.value(name);
    if (longestEffectiveRange) {
        const Range stretch = longestRangeOfValue(name, run, value, rangeLimit);
        *longestEffectiveRange = attributedstring::clippedAround(stretch.location, stretch.max(), index, rangeLimit);
    }
    return value;
}

Range AttributedString::longestRangeOfValue(
    const QString& name, qsizetype runIndex, const QVariant& value, Range limit) const
{
    // The neighbours' values are compared where they are stored: a copy of each would write to the shared
    // data of values such as paragraph styles, run after run of a long text.
    const auto holdsValue = [&](qsizetype run) {
        const QVariant* stored = d->runs[size_t(run)].attributes.storedValue(name);
        return stored ? attributeValuesEqual(*stored, value) : !value.isValid();
    };
    qsizetype first = runIndex;
    while (first > 0 && d->runStart(first) > limit.location && holdsValue(first - 1))
        --first;
    qsizetype last = runIndex;
    while (last + 1 < runCount() && d->runStart(last + 1) < limit.max() && holdsValue(last + 1)) {
        ++last;
        d->prefetchRunsAfter(last);
    }
    const qsizetype start = d->runStart(first);
    return Range(start, runEnd(last) - start);
}

AttributedString AttributedString::attributedSubstring(Range range) const
{
    checkRange(range);
    if (range.location == 0 && range.length == length())
        return *this;
    AttributedString result;
    result.d->buffer = substring(range);
    if (range.length == 0)
        return result;
    result.d->runNameBits = d->runNameBits;
    for (qsizetype run = runIndexAt(range.location); run < runCount() && d->runStart(run) < range.max(); ++run)
        result.d->runs.push_back(
            {std::max(d->runStart(run) - range.location, qsizetype(0)), d->runs[size_t(run)].attributes});
    return result;
}

void AttributedString::walkStretches(
    Range range, bool reverse, const std::function<Range(qsizetype index, Range limit, bool& stop)>& visit) const
{
    checkRange(range);
    bool stop = false;
    if (reverse) {
        for (qsizetype position = range.max(); position > range.location && !stop;)
            position = visit(position - 1, Range(range.location, position - range.location), stop).location;
        return;
    }
    qsizetype end = range.max();
    for (qsizetype position = range.location; position < end && !stop;) {
        const qsizetype lengthBefore = length();
        const Range stretch = visit(position, Range(position, end - position), stop);
        // A change of length made by the block lies in the stretch it was given.
        const qsizetype change = length() - lengthBefore;
        end = std::min(end + change, length());
        position = std::max(stretch.max() + change, stretch.location);
    }
}

void AttributedString::enumerateAttributes(Range range, EnumerationOptions options, const AttributesBlock& block) const
{
    walkStretches(range, options.testFlag(EnumerationOption::Reverse), [&](qsizetype index, Range limit, bool& stop) {
        Range run;
        const Attributes attributes = attributesAtIndex(index, &run, limit);
        block(attributes, run, stop);
        return run;
    });
}

void AttributedString::enumerateAttribute(
    const QString& name, Range range, EnumerationOptions options, const AttributeBlock& block) const
{
    const bool longest = !options.testFlag(EnumerationOption::LongestEffectiveRangeNotRequired);
    walkStretches(range, options.testFlag(EnumerationOption::Reverse), [&](qsizetype index, Range limit, bool& stop) {
        Range stretch;
        QVariant value;
        if (longest) {
            value = attribute(name, index, &stretch, limit);
        } else {
            value = attribute(name, index, &stretch);
            stretch = intersectionRange(stretch, limit);
        }
        block(value, stretch, stop);
        return stretch;
    });
}

bool AttributedString::operator==(const AttributedString& other) const
{
    if (d == other.d)
        return true;
    if (length() != other.length() || d->runs.size() != other.d->runs.size())
        return false;
    for (qsizetype run = 0; run < runCount(); ++run) {
        if (d->runStart(run) != other.d->runStart(run)
            || d->runs[size_t(run)].attributes != other.d->runs[size_t(run)].attributes)
            return false;
    }
    if (!d->isRope() && !other.d->isRope())
        return string() == other.string();
    // Piece by piece, without putting either text in one piece.
    bool equal = true;
    qsizetype position = 0;
    d->forEachPiece(Range(0, length()), [&](QStringView piece) {
        if (!equal)
            return;
        qsizetype offset = 0;
        other.d->forEachPiece(Range(position, piece.size()), [&](QStringView theirs) {
            equal = equal && piece.sliced(offset, theirs.size()) == theirs;
            offset += theirs.size();
        });
        position += piece.size();
    });
    return equal;
}

} // namespace platform
