/*
 * Cuts a range of text into paragraphs, lines, sentences, words or composed characters, and finds
 * the piece around or next to an index. ICU break iterators, kept per thread, find the word,
 * sentence and character boundaries. Enumeration builds its whole list of pieces before it calls
 * the block, while the index lookups step an iterator directly. Each request for a kind of
 * iterator sets the thread's one iterator of that kind on new text, so the results of one request
 * must be used up before the next.
 */
#include "TextBoundaries.h"

#include "platform/foundation/CharacterClasses.h"

#include <unicode/ubrk.h>
#include <vector>

namespace platform {

namespace textboundaries {

struct Piece {
    Range substring;
    Range enclosing;
};

// One iterator of each kind per thread, opened once: opening loads the rules, setting a text is cheap.
class BreakIterators {
public:
    ~BreakIterators()
    {
        for (UBreakIterator* iterator : m_iterators) {
            if (iterator)
                ubrk_close(iterator);
        }
    }

    // The iterator of the kind over the characters; null when ICU cannot make one.
    UBreakIterator* over(UBreakIteratorType type, const QChar* characters, qsizetype length)
    {
        static const UChar nothing[1] = {0};
        // A reference to the slot, so that the iterator opened below stays there for later calls.
        // After a failed open the slot is null again and the next call retries.
        UBreakIterator*& iterator = m_iterators[size_t(type)];
        UErrorCode status = U_ZERO_ERROR;
        if (!iterator) {
            iterator = ubrk_open(type, "", nothing, 0, &status);
            if (U_FAILURE(status)) {
                iterator = nullptr;
                return nullptr;
            }
        }
        // Opening may leave a warning in the status; it is reset so that the result below speaks
        // for the text alone.
        status = U_ZERO_ERROR;
        ubrk_setText(
            iterator, length > 0 ? reinterpret_cast<const UChar*>(characters) : nothing, int32_t(length), &status);
        return U_SUCCESS(status) ? iterator : nullptr;
    }

private:
    // Indexed by the ICU kind, of which UBRK_SENTENCE is the highest used here.
    UBreakIterator* m_iterators[UBRK_SENTENCE + 1] = {};
};

// The iterator stays owned by the thread's set, so callers must not close it. It reads the
// string's own characters: the text must stay alive and unchanged while the iterator is in use,
// and boundaries count from range.location.
UBreakIterator* iteratorOver(UBreakIteratorType type, const QString& text, Range range)
{
    thread_local BreakIterators iterators;
    return iterators.over(type, text.constData() + range.location, range.length);
}

bool isWordStatus(int32_t status)
{
    // ICU tags the stretch before a boundary; tags below this limit mean white space or
    // punctuation, higher ones numbers, letters, kana or ideographs.
    return status >= UBRK_WORD_NONE_LIMIT;
}

// The segments ICU finds in the range, in text positions, with whether each is a word.
std::vector<std::pair<Range, bool>> segments(UBreakIteratorType type, const QString& text, Range range)
{
    std::vector<std::pair<Range, bool>> found;
    UBreakIterator* iterator = iteratorOver(type, text, range);
    if (!iterator || range.length == 0)
        return found;
    int32_t start = ubrk_first(iterator);
    for (int32_t end = ubrk_next(iterator); end != UBRK_DONE; start = end, end = ubrk_next(iterator)) {
        // The rule status belongs to the boundary returned last, so it is read before the loop
        // moves on. The flag has meaning for UBRK_WORD only; the sentence and character callers
        // ignore it.
        found.emplace_back(Range(range.location + start, end - start), isWordStatus(ubrk_getRuleStatus(iterator)));
    }
    return found;
}

std::vector<Piece> paragraphPieces(const QString& text, Range range, bool lines)
{
    std::vector<Piece> pieces;
    // Bounds are looked up in the whole text and then cut to the range, so a range that starts
    // inside a paragraph gets the rest of it. "a\nb\n" gives two pieces, (0,1) in (0,2) and (2,1)
    // in (2,2), and no empty one after the last line end.
    for (qsizetype position = range.location; position < range.max();) {
        const ParagraphBounds bounds
            = lines ? lineBounds(text, Range(position, 0)) : paragraphBounds(text, Range(position, 0));
        const qsizetype contentsEnd = std::min(bounds.contentsEnd, range.max());
        // At least one character past position, or the loop would never end.
        const qsizetype end = std::max(std::min(bounds.end, range.max()), position + 1);
        pieces.push_back({Range(position, contentsEnd - position), Range(position, end - position)});
        position = end;
    }
    return pieces;
}

std::vector<Piece> sentencePieces(const QString& text, Range range)
{
    std::vector<Piece> pieces;
    for (const auto& [segment, isWord] : segments(UBRK_SENTENCE, text, range)) {
        // ICU leaves the white space after a sentence in its segment; walking back from the end
        // separates the two.
        qsizetype end = segment.max();
        while (end > segment.location && isWhitespaceOrNewline(text.at(end - 1).unicode()))
            --end;
        if (end > segment.location)
            pieces.push_back({Range(segment.location, end - segment.location), segment});
        else if (!pieces.empty()) // white space alone belongs to the sentence before it
            pieces.back().enclosing.length += segment.length;
    }
    return pieces;
}

std::vector<Piece> wordPieces(const QString& text, Range range)
{
    std::vector<Piece> pieces;
    for (const auto& [segment, isWord] : segments(UBRK_WORD, text, range)) {
        if (isWord)
            pieces.push_back({segment, segment});
    }
    // Needs the complete list, since an enclosing range runs up to the next word. In " one, two."
    // the words (1,3) and (6,3) get (0,6) and (6,4). A range without words gives no pieces, hence
    // nothing that encloses its characters.
    for (size_t i = 0; i < pieces.size(); ++i) {
        const qsizetype start = i == 0 ? range.location : pieces[i].substring.location;
        const qsizetype end = i + 1 < pieces.size() ? pieces[i + 1].substring.location : range.max();
        pieces[i].enclosing = Range(start, end - start);
    }
    return pieces;
}

std::vector<Piece> characterPieces(const QString& text, Range range)
{
    std::vector<Piece> pieces;
    for (const auto& [segment, isWord] : segments(UBRK_CHARACTER, text, range))
        pieces.push_back({segment, segment});
    return pieces;
}

// The segment of the kind that holds index, over the whole text.
Range segmentAt(UBreakIteratorType type, const QString& text, qsizetype index)
{
    // An index outside the text gives an empty range at the nearer end.
    if (index < 0 || index >= text.size())
        return Range(std::clamp(index, qsizetype(0), text.size()), 0);
    UBreakIterator* iterator = iteratorOver(type, text, Range(0, text.size()));
    if (!iterator)
        return Range(index, 1);
    // ubrk_preceding looks strictly before its offset, so index + 1 lets a boundary at index
    // itself count as the start. In "one two", index 3 gives 3 and 4, the space; index 1 gives 0
    // and 3.
    const int32_t start = ubrk_preceding(iterator, int32_t(index + 1));
    const int32_t end = ubrk_following(iterator, int32_t(index));
    return Range(
        start == UBRK_DONE ? 0 : start, (end == UBRK_DONE ? text.size() : end) - (start == UBRK_DONE ? 0 : start));
}

} // namespace textboundaries

void enumerateSubstrings(const QString& text, Range range, TextUnit unit, const SubstringBlock& block, bool reverse)
{
    using namespace textboundaries;
    const Range clipped = clampRange(range, text.size());
    std::vector<textboundaries::Piece> pieces; // qualified: another file of the batch has a Piece too
    switch (unit) {
    case TextUnit::Paragraphs:
        pieces = paragraphPieces(text, clipped, false);
        break;
    case TextUnit::Lines:
        pieces = paragraphPieces(text, clipped, true);
        break;
    case TextUnit::Sentences:
        pieces = sentencePieces(text, clipped);
        break;
    case TextUnit::Words:
        pieces = wordPieces(text, clipped);
        break;
    case TextUnit::ComposedCharacters:
        pieces = characterPieces(text, clipped);
        break;
    }
    // The block sets this to end the enumeration; it is tested before each further call. As the
    // pieces are complete by now, the block may itself use the functions here that reuse the
    // thread's iterators.
    bool stop = false;
    if (reverse) {
        for (auto piece = pieces.crbegin(); piece != pieces.crend() && !stop; ++piece)
            block(piece->substring, piece->enclosing, stop);
    } else {
        for (auto piece = pieces.cbegin(); piece != pieces.cend() && !stop; ++piece)
            block(piece->substring, piece->enclosing, stop);
    }
}

QList<Range> wordRanges(const QString& text, Range range)
{
    QList<Range> words;
    for (const auto& [segment, isWord] : textboundaries::segments(UBRK_WORD, text, clampRange(range, text.size()))) {
        if (isWord)
            words.append(segment);
    }
    return words;
}

qsizetype nextWordFromIndex(const QString& text, qsizetype index, bool forward)
{
    using namespace textboundaries;
    const qsizetype length = text.size();
    UBreakIterator* iterator = iteratorOver(UBRK_WORD, text, Range(0, length));
    if (!iterator)
        return forward ? length : 0;
    if (forward) {
        if (index >= length)
            return length;
        // The first boundary after index ends the piece index lies in, so a word that starts
        // exactly at index is passed over. In "one two", index 0 gives 3; the space from 3 to 4 is
        // no word, the piece from 4 to 7 is, and 4 is returned.
        int32_t start = ubrk_following(iterator, int32_t(std::max(index, qsizetype(0))));
        while (start != UBRK_DONE) {
            const int32_t end = ubrk_next(iterator);
            if (end == UBRK_DONE)
                break;
            if (isWordStatus(ubrk_getRuleStatus(iterator)))
                return start;
            start = end;
        }
        return length;
    }
    if (index <= 0)
        return 0;
    for (int32_t start = ubrk_preceding(iterator, int32_t(std::min(index, length))); start != UBRK_DONE;) {
        // After a backward step the status describes the piece that ends at start. Going forward
        // once makes it describe the piece that begins there; the next backward step names its
        // offset, so this detour does not disturb it.
        ubrk_following(iterator, start);
        if (isWordStatus(ubrk_getRuleStatus(iterator)))
            return start;
        start = ubrk_preceding(iterator, start);
    }
    return 0;
}

Range doubleClickRange(const QString& text, qsizetype index)
{
    return textboundaries::segmentAt(UBRK_WORD, text, index);
}

Range wordSelectionRange(const QString& text, Range proposedRange)
{
    const Range range = clampRange(proposedRange, text.size());
    // The index is held to the last character for the lookup; a range at the very end of the text
    // is replaced by an empty one just below.
    Range start = doubleClickRange(text, std::min(range.location, std::max<qsizetype>(0, text.size() - 1)));
    if (range.location >= text.size())
        start = Range(text.size(), 0);
    // The last character inside the range, not the one after it: in "one two three" the range
    // (1,4) ends with index 4, giving (0,3) and (4,3), joined to (0,7). An empty range uses the
    // piece at its location for both ends.
    const qsizetype lastIndex = range.length > 0 ? range.max() - 1 : range.location;
    Range end = lastIndex < text.size() ? doubleClickRange(text, lastIndex) : Range(text.size(), 0);
    if (start.isNotFound() || start.length == 0)
        start = Range(range.location, 0);
    if (end.isNotFound() || end.length == 0)
        end = Range(range.max(), 0);
    return unionRange(start, end);
}

Range composedCharacterRange(const QString& text, qsizetype index)
{
    return textboundaries::segmentAt(UBRK_CHARACTER, text, index);
}

} // namespace platform
