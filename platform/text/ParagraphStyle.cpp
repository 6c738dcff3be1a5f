/*
 * Keeps a paragraph's settings in one implicitly shared Data block and gives them the behaviour of
 * a plain value. Getters read the block through the const pointer; setters go through the writable
 * one, which first copies a block that other styles share. Default styles start on one common
 * block. Tab stops are held sorted by location, which addTabStop relies on. Equality compares the
 * settings, while the hash covers part of them.
 */
#include "ParagraphStyle.h"

#include "platform/text/Attributes.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"

#include <QSharedData>
#include <algorithm>

namespace platform {

// The initial values here are what a default style reports. When a shared block is copied for
// writing, the lists and blocks are copied as pointers, so both styles still refer to the same
// objects. A new field takes part in equality only once it is added to settings().
struct ParagraphStyle::Data : QSharedData {
    TextAlignment alignment = TextAlignment::Natural;
    double firstLineHeadIndent = 0;
    double headIndent = 0;
    double tailIndent = 0;
    double lineHeightMultiple = 0;
    double minimumLineHeight = 0;
    double maximumLineHeight = 0;
    double lineSpacing = 0;
    double paragraphSpacing = 0;
    double paragraphSpacingBefore = 0;
    QList<TextTab> tabStops = ParagraphStyle::defaultTabStops();
    double defaultTabInterval = 0;
    WritingDirection baseWritingDirection = WritingDirection::Natural;
    LineBreakMode lineBreakMode = LineBreakMode::WordWrapping;
    float hyphenationFactor = 0;
    float tighteningFactorForTruncation = 0.05f;
    bool allowsDefaultTighteningForTruncation = false;
    qsizetype headerLevel = 0;
    QList<std::shared_ptr<TextList>> textLists;
    QList<std::shared_ptr<TextBlock>> textBlocks;

    // Everything but the lists and blocks, which compare by identity anyway.
    auto settings() const
    {
        // A tuple of references, not values: use it only while this Data is alive.
        return std::tie(alignment, firstLineHeadIndent, headIndent, tailIndent, lineHeightMultiple, minimumLineHeight,
            maximumLineHeight, lineSpacing, paragraphSpacing, paragraphSpacingBefore, tabStops, defaultTabInterval,
            baseWritingDirection, lineBreakMode, hyphenationFactor, tighteningFactorForTruncation,
            allowsDefaultTighteningForTruncation, headerLevel);
    }
};

namespace paragraphstyle {

// The comma expression runs the registration during static initialization and then yields true;
// the constant exists only to make that happen.
[[maybe_unused]] const bool paragraphStyleHashRegistered = (registerAttributeValueHash<ParagraphStyle>(), true);

} // namespace paragraphstyle

// Shared by every default-constructed style, so making one costs no allocation.
const QSharedDataPointer<ParagraphStyle::Data>& ParagraphStyle::defaultData()
{
    // This static holds a reference of its own, so a style using the block is never its sole
    // owner. The first setter called on such a style therefore copies the block, and the defaults
    // stay unchanged.
    static const QSharedDataPointer<Data> data(new Data);
    return data;
}

ParagraphStyle::ParagraphStyle()
    : d(defaultData())
{
}
// These are defaulted here, not in the header, because copying or releasing the shared pointer
// needs the complete Data type.
ParagraphStyle::ParagraphStyle(const ParagraphStyle& other) = default;
// A moved-from style has no data block: only assign to it or destroy it.
ParagraphStyle::ParagraphStyle(ParagraphStyle&& other) noexcept = default;
ParagraphStyle& ParagraphStyle::operator=(const ParagraphStyle& other) = default;
ParagraphStyle& ParagraphStyle::operator=(ParagraphStyle&& other) noexcept = default;
ParagraphStyle::~ParagraphStyle() = default;

QList<TextTab> ParagraphStyle::defaultTabStops()
{
    // Built once, and later calls share the list. The stops lie at 28, 56 and so on up to 28 * 12
    // = 336.
    static const QList<TextTab> stops = [] {
        QList<TextTab> made;
        for (int i = 1; i <= 12; ++i)
            made.append(TextTab(TextAlignment::Left, 28.0 * i));
        return made;
    }();
    return stops;
}

TextAlignment ParagraphStyle::alignment() const
{
    return d->alignment;
}
// The non-const d-> copies the block first if another style shares it; the setters below work the
// same way. This happens even when the value is unchanged, after which two equal styles no longer
// share a block and must be compared by content.
void ParagraphStyle::setAlignment(TextAlignment alignment)
{
    d->alignment = alignment;
}

double ParagraphStyle::firstLineHeadIndent() const
{
    return d->firstLineHeadIndent;
}
void ParagraphStyle::setFirstLineHeadIndent(double indent)
{
    d->firstLineHeadIndent = indent;
}

double ParagraphStyle::headIndent() const
{
    return d->headIndent;
}
void ParagraphStyle::setHeadIndent(double indent)
{
    d->headIndent = indent;
}

double ParagraphStyle::tailIndent() const
{
    return d->tailIndent;
}
void ParagraphStyle::setTailIndent(double indent)
{
    d->tailIndent = indent;
}

double ParagraphStyle::lineHeightMultiple() const
{
    return d->lineHeightMultiple;
}
void ParagraphStyle::setLineHeightMultiple(double multiple)
{
    d->lineHeightMultiple = multiple;
}

double ParagraphStyle::minimumLineHeight() const
{
    return d->minimumLineHeight;
}
void ParagraphStyle::setMinimumLineHeight(double height)
{
    d->minimumLineHeight = height;
}

double ParagraphStyle::maximumLineHeight() const
{
    return d->maximumLineHeight;
}
// Stored as given, without a look at the minimum, so the two can be set in either order.
void ParagraphStyle::setMaximumLineHeight(double height)
{
    d->maximumLineHeight = height;
}

double ParagraphStyle::lineSpacing() const
{
    return d->lineSpacing;
}
void ParagraphStyle::setLineSpacing(double spacing)
{
    d->lineSpacing = spacing;
}

double ParagraphStyle::paragraphSpacing() const
{
    return d->paragraphSpacing;
}
void ParagraphStyle::setParagraphSpacing(double spacing)
{
    d->paragraphSpacing = spacing;
}

double ParagraphStyle::paragraphSpacingBefore() const
{
    return d->paragraphSpacingBefore;
}
void ParagraphStyle::setParagraphSpacingBefore(double spacing)
{
    d->paragraphSpacingBefore = spacing;
}

// The reference points into the data block, so take a copy if the list is needed after this style
// is changed or destroyed.
const QList<TextTab>& ParagraphStyle::tabStops() const
{
    return d->tabStops;
}

void ParagraphStyle::setTabStops(const QList<TextTab>& tabStops)
{
    QList<TextTab> sorted = tabStops;
    // The sort is stable, so stops at the same location keep the order given: 56a, 28, 56b becomes
    // 28, 56a, 56b.
    std::stable_sort(
        sorted.begin(), sorted.end(), [](const TextTab& a, const TextTab& b) { return a.location() < b.location(); });
    d->tabStops = sorted;
}

void ParagraphStyle::addTabStop(const TextTab& tab)
{
    // Finds the first stop beyond the new location, which needs the list to be sorted already.
    // With the default stops, a tab at 56 goes to index 2, after the existing 56 and before 84.
    // Taking writable iterators detaches the list, so place stays valid for the insert.
    auto place = std::upper_bound(d->tabStops.begin(), d->tabStops.end(), tab.location(),
        [](double location, const TextTab& stop) { return location < stop.location(); });
    d->tabStops.insert(place, tab);
}

void ParagraphStyle::removeTabStop(const TextTab& tab)
{
    // Access through the writable pointer detaches the block even when no stop matches; the
    // settings then stay as they were.
    const qsizetype index = d->tabStops.indexOf(tab);
    if (index >= 0)
        d->tabStops.removeAt(index);
}

double ParagraphStyle::defaultTabInterval() const
{
    return d->defaultTabInterval;
}
void ParagraphStyle::setDefaultTabInterval(double interval)
{
    d->defaultTabInterval = interval;
}

WritingDirection ParagraphStyle::baseWritingDirection() const
{
    return d->baseWritingDirection;
}
void ParagraphStyle::setBaseWritingDirection(WritingDirection direction)
{
    d->baseWritingDirection = direction;
}

LineBreakMode ParagraphStyle::lineBreakMode() const
{
    return d->lineBreakMode;
}
void ParagraphStyle::setLineBreakMode(LineBreakMode mode)
{
    d->lineBreakMode = mode;
}

float ParagraphStyle::hyphenationFactor() const
{
    return d->hyphenationFactor;
}
void ParagraphStyle::setHyphenationFactor(float factor)
{
    d->hyphenationFactor = factor;
}

float ParagraphStyle::tighteningFactorForTruncation() const
{
    return d->tighteningFactorForTruncation;
}
void ParagraphStyle::setTighteningFactorForTruncation(float factor)
{
    d->tighteningFactorForTruncation = factor;
}

bool ParagraphStyle::allowsDefaultTighteningForTruncation() const
{
    return d->allowsDefaultTighteningForTruncation;
}
void ParagraphStyle::setAllowsDefaultTighteningForTruncation(bool allows)
{
    d->allowsDefaultTighteningForTruncation = allows;
}

qsizetype ParagraphStyle::headerLevel() const
{
    return d->headerLevel;
}
void ParagraphStyle::setHeaderLevel(qsizetype level)
{
    d->headerLevel = level;
}

const QList<std::shared_ptr<TextList>>& ParagraphStyle::textLists() const
{
    return d->textLists;
}
// Copies the pointers only: a later change to a TextList object shows in each style that holds it.
void ParagraphStyle::setTextLists(const QList<std::shared_ptr<TextList>>& lists)
{
    d->textLists = lists;
}

const QList<std::shared_ptr<TextBlock>>& ParagraphStyle::textBlocks() const
{
    return d->textBlocks;
}
void ParagraphStyle::setTextBlocks(const QList<std::shared_ptr<TextBlock>>& blocks)
{
    d->textBlocks = blocks;
}

bool ParagraphStyle::operator==(const ParagraphStyle& other) const
{
    // Copies that have not been changed share a block, so they are equal without comparing any
    // setting.
    if (d == other.d)
        return true;
    return d->settings() == other.d->settings() && d->textLists == other.d->textLists
        && d->textBlocks == other.d->textBlocks;
}

// When this is true but operator== is false, the two styles differ in their text blocks alone.
bool ParagraphStyle::equalsApartFromTextBlocks(const ParagraphStyle& other) const
{
    return d == other.d || (d->settings() == other.d->settings() && d->textLists == other.d->textLists);
}

// Leaves out some settings that operator== compares. Styles that differ only in line break mode
// get the same hash and are told apart by equality. The reverse must not happen: anything hashed
// here must also be compared there, or equal styles could hash differently.
size_t qHash(const ParagraphStyle& style, size_t seed)
{
    size_t hash = qHashMulti(seed, int(style.alignment()), style.firstLineHeadIndent(), style.headIndent(),
        style.tailIndent(), style.lineSpacing(), style.paragraphSpacing(), style.paragraphSpacingBefore(),
        style.headerLevel(), style.tabStops().size());
    // Each result seeds the next hash, so the order of the stops counts as it does in equality.
    for (const TextTab& tab : style.tabStops())
        hash = qHash(tab, hash);
    // Hashes the address, to match comparison by identity; changing what a list object contains
    // leaves the hash as it is.
    for (const auto& list : style.textLists())
        hash = qHashMulti(hash, list.get());
    for (const auto& block : style.textBlocks())
        hash = qHashMulti(hash, block.get());
    return hash;
}

} // namespace platform
