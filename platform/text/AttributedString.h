#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Range.h"
#include "platform/text/Attributes.h"
#include "platform/text/PackedString.h"

#include <QFlags>
#include <QSharedDataPointer>
#include <QString>
#include <functional>
#include <memory>

namespace platform {

class TextBlock;
class TextList;
class TextTable;

// Options of the attribute enumerations.
enum class EnumerationOption : unsigned {
    None = 0,
    // Visit the runs from the end of the range to its start.
    Reverse = 1u << 1,
    // Hand over the stored runs as they are, not merged into the longest runs of one value.
    LongestEffectiveRangeNotRequired = 1u << 20,
};
Q_DECLARE_FLAGS(EnumerationOptions, EnumerationOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(EnumerationOptions)

// One stored run: where it starts and its attributes (it ends where the next run starts).
struct AttributeRun {
    qsizetype start = 0;
    Attributes attributes;
};

// Text with attributes: a string (positions count UTF-16 code units) and runs of attribute dictionaries
// that cover it without gap. Runs are always coalesced: two neighbouring runs never have equal attributes
// (attributeValuesEqual), so a run is the longest stretch of one dictionary.
//
// A value type: copies share the text and runs until one of them changes.
//
// Out-of-range indexes and ranges raise platform::Exception "NSRangeException", as the platform does;
// callers that cannot be sure clip first.
class PLM_PLATFORM_EXPORT AttributedString {
public:
    using AttributesBlock = std::function<void(const Attributes& attributes, Range range, bool& stop)>;
    using AttributeBlock = std::function<void(const QVariant& value, Range range, bool& stop)>;

    AttributedString();
    explicit AttributedString(const QString& string, const Attributes& attributes = {});
    AttributedString(const AttributedString& other);
    AttributedString(AttributedString&& other) noexcept;
    AttributedString& operator=(const AttributedString& other);
    AttributedString& operator=(AttributedString&& other) noexcept;
    ~AttributedString();

    qsizetype length() const;
    bool isEmpty() const { return length() == 0; }
    // The whole text as one string. A long text keeps its characters in a form that lets an edit cost its
    // place rather than the text's length; this puts them back in one piece (moving up to the whole text
    // once after an edit), so code that runs on every keystroke reads with the range reads below instead.
    // The reference stays this text's string, but only until the next edit.
    const QString& string() const;
    // Takes an equal string's characters in place of its own, so that the two keep one copy between them (a
    // text read and the search string held for it); nothing when the string differs. The text stays the same.
    void shareCharactersWith(const QString& equal);
    // The same with packed characters: a text that fits one byte a character is then held so, at rest, until
    // an edit or string() widens it.
    void shareCharactersWith(const PackedString& equal);
    // Whether any of the characters are held one byte each (for tests and measurements).
    bool holdsNarrowCharacters() const;

    // Range reads, at a cost that grows with the range, not with the text.
    QChar characterAt(qsizetype index) const;
    QString substring(Range range) const;
    // The characters of range in one piece, without a copy (moving at most the range's characters). The view
    // lasts until the next edit, or until string() or a view of a range that overlaps this one is asked for;
    // a view of characters held one byte each is widened into a scratch string of the calling thread's, so it
    // lasts only until that thread's next view of such characters (of any text).
    QStringView stringView(Range range) const;
    // The characters read in place one by one, as from a QString (at, operator[], size), copying and moving
    // nothing; for code that looks at a few characters here and there. Valid until the next edit, or until
    // string() or a view is asked for.
    class PLM_PLATFORM_EXPORT Characters {
    public:
        QChar at(qsizetype index) const
        {
            Q_ASSERT(index >= 0 && index < m_size);
            if (!m_pieces)
                return m_data[index < m_gapStart ? index : index + m_gapLength];
            if (index < m_pieceStart || index >= m_pieceEnd)
                enterPieceAt(index);
            return m_bytes ? PackedString::widened(m_bytes[index - m_pieceStart]) : m_data[index - m_pieceStart];
        }
        QChar operator[](qsizetype index) const { return at(index); }
        qsizetype size() const { return m_size; }

    private:
        friend class AttributedString;
        // A text in pieces: the piece last read from, so that reads nearby go straight to it.
        void enterPieceAt(qsizetype index) const;
        mutable const QChar* m_data = nullptr;
        // Of a piece held one byte a character, in place of m_data.
        mutable const unsigned char* m_bytes = nullptr;
        qsizetype m_size = 0;
        qsizetype m_gapStart = 0;
        qsizetype m_gapLength = 0;
        const void* m_pieces = nullptr;
        mutable qsizetype m_pieceStart = 0;
        mutable qsizetype m_pieceEnd = 0;
    };
    Characters characters() const;
    // Calls block with the characters of range in the pieces they are stored in, in order, copying and moving
    // nothing.
    void enumerateStringPieces(Range range, const std::function<void(QStringView piece)>& block) const;
    // The paragraph rule of CharacterClasses (paragraphBounds, paragraphRange) on this text.
    ParagraphBounds paragraphBoundsForRange(Range range) const;
    Range paragraphRangeForRange(Range range) const;

    // The attributes at index; effectiveRange receives the stored run, which with coalesced runs is the
    // longest stretch of these attributes.
    Attributes attributesAtIndex(qsizetype index, Range* effectiveRange = nullptr) const;
    // The same, with the range clipped to rangeLimit (it always holds index).
    Attributes attributesAtIndex(qsizetype index, Range* longestEffectiveRange, Range rangeLimit) const;

    // One attribute at index (an invalid QVariant when absent). effectiveRange receives the run of the
    // whole attribute dictionary there, which may be shorter than the stretch of this one value.
    QVariant attribute(const QString& name, qsizetype index, Range* effectiveRange = nullptr) const;
    // One attribute at index; longestEffectiveRange receives the longest stretch within rangeLimit over
    // which this attribute keeps this value (or stays absent), whatever the other attributes do.
    QVariant attribute(const QString& name, qsizetype index, Range* longestEffectiveRange, Range rangeLimit) const;

    AttributedString attributedSubstring(Range range) const;

    // Calls block for each run in range (clipped to it). The block may change a MutableAttributedString
    // being enumerated, within the run it was given: the walk then goes on after the run, moved by the
    // change in length.
    void enumerateAttributes(Range range, EnumerationOptions options, const AttributesBlock& block) const;
    // Calls block for each stretch of one value of the attribute (absent included) in range; by default the
    // longest such stretches, with LongestEffectiveRangeNotRequired the stored runs.
    void enumerateAttribute(
        const QString& name, Range range, EnumerationOptions options, const AttributeBlock& block) const;

    // The stored runs, for walkers that visit every run (writers): run i covers runRange(i).
    qsizetype runCount() const;
    Range runRange(qsizetype runIndex) const;
    const Attributes& runAttributes(qsizetype runIndex) const;
    // The run holding index; a walk from start to end finds each next one at once.
    qsizetype runIndexAt(qsizetype index) const;

    // Text tables, blocks and lists, carried by the paragraph styles: the range of the paragraphs around
    // index that belong to the table, block or list; {NotFound, 0} when the paragraph at index does not (or
    // index lies outside the text).
    Range rangeOfTextTable(const std::shared_ptr<TextTable>& table, qsizetype index) const;
    Range rangeOfTextBlock(const std::shared_ptr<TextBlock>& block, qsizetype index) const;
    Range rangeOfTextList(const std::shared_ptr<TextList>& list, qsizetype index) const;
    // The number of the paragraph at index among the items of the list (the paragraphs whose innermost
    // list it is), counting from the list's starting item number; 0 when the paragraph is in no such list.
    qsizetype itemNumberInTextList(const std::shared_ptr<TextList>& list, qsizetype index) const;

    // Same characters and runs of equal attributes.
    bool operator==(const AttributedString& other) const;

protected:
    struct Data;
    QSharedDataPointer<Data> d;
    static const Data& dataOf(const AttributedString& text) { return *text.d.constData(); }

    void checkIndex(qsizetype index) const;
    void checkRange(Range range) const;
    // Shares other's characters and runs as they are, in place of this text's own.
    void shareStorageOf(const AttributedString& other);
    qsizetype runEnd(qsizetype runIndex) const;
    Range longestRangeOfValue(const QString& name, qsizetype runIndex, const QVariant& value, Range limit) const;
    // Visits the stretches of range forwards (following the length changes the visits make) or backwards;
    // visit answers the stretch it found at index within limit.
    void walkStretches(
        Range range, bool reverse, const std::function<Range(qsizetype index, Range limit, bool& stop)>& visit) const;
    Range rangeOfRunsAround(qsizetype index, const std::function<bool(const Attributes&)>& belongs) const;
};

} // namespace platform

Q_DECLARE_METATYPE(platform::AttributedString)
