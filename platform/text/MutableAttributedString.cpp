#include "MutableAttributedString.h"

#include "platform/foundation/Exception.h"
#include "platform/text/AttributedStringData.h"

#include <algorithm>
#include <typeinfo>

namespace platform {

MutableAttributedString::MutableAttributedString() = default;

MutableAttributedString::MutableAttributedString(const QString& string, const Attributes& attributes)
    : AttributedString(string, attributes)
{
}

MutableAttributedString::MutableAttributedString(const AttributedString& other)
    : AttributedString(other)
{
}

MutableAttributedString::MutableAttributedString(const MutableAttributedString& other)
    : AttributedString(other)
{
}

MutableAttributedString& MutableAttributedString::operator=(const MutableAttributedString& other)
{
    AttributedString::operator=(other);
    return *this;
}

MutableAttributedString& MutableAttributedString::operator=(const AttributedString& other)
{
    AttributedString::operator=(other);
    return *this;
}

MutableAttributedString::~MutableAttributedString() = default;

void MutableAttributedString::edited(EditActions, Range, qsizetype) { }

void MutableAttributedString::beginEditing()
{
    ++m_editingDepth;
}

void MutableAttributedString::endEditing()
{
    if (m_editingDepth > 0)
        --m_editingDepth;
}

Attributes MutableAttributedString::shared(const Attributes& attributes)
{
    if (attributes.isEmpty())
        return attributes;
    for (const Attributes& recent : m_recentAttributes) {
        if (recent.isSharedWith(attributes))
            return attributes;
    }
    const size_t hash = attributes.hash();
    for (const Attributes& recent : m_recentAttributes) {
        if (!recent.isEmpty() && recent.hash() == hash && recent == attributes)
            return recent;
    }
    m_recentAttributes[m_nextRecent] = attributes;
    m_nextRecent = (m_nextRecent + 1) % m_recentAttributes.size();
    return attributes;
}

qsizetype MutableAttributedString::splitRunAt(qsizetype position)
{
    d->settleRuns();
    std::vector<AttributeRun>& runs = d->runs;
    if (position <= 0)
        return 0;
    if (position >= length())
        return qsizetype(runs.size());
    const qsizetype run = runIndexAt(position);
    if (runs[size_t(run)].start == position)
        return run;
    runs.insert(runs.begin() + run + 1, AttributeRun {position, runs[size_t(run)].attributes});
    return run + 1;
}

void MutableAttributedString::coalesceRuns(qsizetype firstRun, qsizetype lastRun)
{
    d->settleRuns();
    std::vector<AttributeRun>& runs = d->runs;
    firstRun = std::max(firstRun, qsizetype(0));
    lastRun = std::min(lastRun, qsizetype(runs.size()) - 1);
    if (firstRun >= lastRun)
        return;
    qsizetype kept = firstRun;
    for (qsizetype run = firstRun + 1; run <= lastRun; ++run) {
        d->prefetchRunsAfter(run);
        if (runs[size_t(run)].attributes == runs[size_t(kept)].attributes)
            continue;
        ++kept;
        if (kept != run)
            runs[size_t(kept)] = std::move(runs[size_t(run)]);
    }
    runs.erase(runs.begin() + kept + 1, runs.begin() + lastRun + 1);
}

void MutableAttributedString::replaceRuns(Range range, const QString& string, std::vector<AttributeRun> newRuns)
{
    replaceRuns(range, string.size(), std::move(newRuns),
        [&](Data& data) { data.replace(range.location, range.length, string); });
}

void MutableAttributedString::replaceRuns(
    Range range, qsizetype insertedLength, std::vector<AttributeRun> newRuns, const std::function<void(Data&)>& write)
{
    const qsizetype first = splitRunAt(range.location);
    const qsizetype end = splitRunAt(range.max());
    const qsizetype change = insertedLength - range.length;
    std::vector<AttributeRun>& runs = d->runs;
    for (auto run = runs.begin() + end; run != runs.end(); ++run)
        run->start += change;
    for (AttributeRun& run : newRuns) {
        run.start += range.location;
        run.attributes = shared(run.attributes);
        d->noteRunAttributes(run.attributes);
    }
    const qsizetype replaced = end - first;
    const qsizetype added = qsizetype(newRuns.size());
    const qsizetype reused = std::min(replaced, added);
    std::move(newRuns.begin(), newRuns.begin() + reused, runs.begin() + first);
    if (replaced > added)
        runs.erase(runs.begin() + first + added, runs.begin() + end);
    else
        runs.insert(runs.begin() + end, std::make_move_iterator(newRuns.begin() + reused),
            std::make_move_iterator(newRuns.end()));
    write(*d);
    coalesceRuns(first - 1, first + added);
}

void MutableAttributedString::replaceCharacters(Range range, const QString& string)
{
    checkRange(range);
    if (range.length == 0 && string.isEmpty())
        return;
    if (range.length > 0 && string.size() == range.length
        && runIndexAt(range.location) == runIndexAt(range.max() - 1)) {
        // Characters of one run replaced by as many: the runs stay as they are (a quote made straight in a long
        // text must not move every run after it).
        d->replace(range.location, range.length, string);
        edited(EditAction::EditedCharacters, range, 0);
        return;
    }
    // Typing and deleting within a run keep the runs as they are and only move the starts after it, lazily: a
    // keystroke in a long text must touch neither every run's attributes nor every later start. The new
    // characters take the attributes of the replaced ones, or of the character before them (of the first at
    // the start).
    if (length() > 0) {
        const qsizetype run
            = runIndexAt(range.length > 0 ? range.location : std::max<qsizetype>(range.location - 1, 0));
        const bool inOneRun = range.length == 0 || runIndexAt(range.max() - 1) == run;
        // A whole run removed lets its neighbours meet, which may merge them.
        const bool removesRun = string.isEmpty() && runRange(run) == range;
        if (inOneRun && !removesRun) {
            const qsizetype change = string.size() - range.length;
            Data& data = *d;
            data.shiftRunsFrom(run + 1, change);
            data.replace(range.location, range.length, string);
            edited(EditAction::EditedCharacters, Range(range.location, string.size()), change);
            return;
        }
    }
    std::vector<AttributeRun> newRuns;
    if (!string.isEmpty()) {
        Attributes inherited;
        if (range.length > 0)
            inherited = attributesAtIndex(range.location);
        else if (range.location > 0)
            inherited = attributesAtIndex(range.location - 1);
        else if (length() > 0)
            inherited = attributesAtIndex(0);
        newRuns.push_back({0, inherited});
    }
    replaceRuns(range, string, std::move(newRuns));
    edited(EditAction::EditedCharacters, Range(range.location, string.size()), string.size() - range.length);
}

void MutableAttributedString::replaceCharacters(Range range, const AttributedString& attributedString)
{
    checkRange(range);
    // A copy, so that replacing with this very text reads the text as it was.
    const AttributedString replacement = attributedString;
    if (range.length == 0 && replacement.isEmpty())
        return;
    std::vector<AttributeRun> newRuns;
    newRuns.reserve(size_t(replacement.runCount()));
    for (qsizetype run = 0; run < replacement.runCount(); ++run)
        newRuns.push_back({replacement.runRange(run).location, replacement.runAttributes(run)});
    // The replacement's characters as it keeps them: a text in pieces shares its pieces, not a copy.
    replaceRuns(range, replacement.length(), std::move(newRuns),
        [&](Data& data) { data.replace(range.location, range.length, dataOf(replacement)); });
    edited(EditAction::EditedCharacters | EditAction::EditedAttributes, Range(range.location, replacement.length()),
        replacement.length() - range.length);
}

void MutableAttributedString::setAttributes(const Attributes& attributes, Range range)
{
    // The replaced runs all take one dictionary and so merge into one run.
    transformRuns(range, [&](const Attributes&) { return attributes; });
}

void MutableAttributedString::transformRuns(Range range, const RunTransform& transform)
{
    checkRange(range);
    if (range.length == 0)
        return;
    // A change that changes nothing (the repairs after every keystroke mostly are) leaves the runs alone rather
    // than splitting them at the range's ends and merging them again.
    bool changes = false;
    const Data& stored = *d.constData();
    for (qsizetype run = runIndexAt(range.location); run < runCount() && stored.runStart(run) < range.max(); ++run) {
        const Attributes& attributes = stored.runs[size_t(run)].attributes;
        stored.prefetchRunsAfter(run);
        const Attributes result = transform(attributes);
        if (!result.isSharedWith(attributes) && result != attributes) {
            changes = true;
            break;
        }
    }
    if (!changes) {
        edited(EditAction::EditedAttributes, range, 0);
        return;
    }
    const qsizetype first = splitRunAt(range.location);
    const qsizetype end = splitRunAt(range.max());
    std::vector<AttributeRun>& runs = d->runs;
    // Runs with equal dictionaries share the changed one; the last few changes are remembered, which covers
    // texts that alternate between a few formats without a search over every dictionary. A text put together
    // from many pieces holds equal dictionaries that are not shared, so equal ones are looked for too (by
    // their hashes, which the runs' dictionaries mostly have already).
    std::array<std::pair<Attributes, Attributes>, 8> changed;
    size_t nextChanged = 0;
    for (qsizetype run = first; run < end; ++run) {
        Attributes& attributes = runs[size_t(run)].attributes;
        d->prefetchRunsAfter(run);
        auto known = std::find_if(changed.begin(), changed.end(), [&](const std::pair<Attributes, Attributes>& entry) {
            return !entry.first.isEmpty() && entry.first.isSharedWith(attributes);
        });
        if (known == changed.end() && !attributes.isEmpty()) {
            const size_t hash = attributes.hash();
            known = std::find_if(changed.begin(), changed.end(), [&](const std::pair<Attributes, Attributes>& entry) {
                return !entry.first.isEmpty() && entry.first.hash() == hash && entry.first == attributes;
            });
        }
        if (known != changed.end()) {
            attributes = known->second;
            continue;
        }
        Attributes result = shared(transform(attributes));
        d->noteRunAttributes(result);
        changed[nextChanged] = {attributes, result};
        nextChanged = (nextChanged + 1) % changed.size();
        attributes = std::move(result);
    }
    coalesceRuns(first - 1, end);
    edited(EditAction::EditedAttributes, range, 0);
}

void MutableAttributedString::addAttribute(const QString& name, const QVariant& value, Range range)
{
    if (!value.isValid()) {
        throw Exception(
            QStringLiteral("NSInvalidArgumentException"), QStringLiteral("No value for the attribute %1").arg(name));
    }
    transformRuns(range, [&](const Attributes& attributes) {
        if (attributeValuesEqual(attributes.value(name), value))
            return attributes;
        Attributes result = attributes;
        result.insert(name, value);
        return result;
    });
}

void MutableAttributedString::addAttributes(const Attributes& added, Range range)
{
    if (added.isEmpty()) {
        checkRange(range);
        return;
    }
    transformRuns(range, [&](const Attributes& attributes) {
        Attributes result = attributes;
        result.insert(added);
        return result == attributes ? attributes : result;
    });
}

void MutableAttributedString::removeAttribute(const QString& name, Range range)
{
    transformRuns(range, [&](const Attributes& attributes) {
        if (!attributes.contains(name))
            return attributes;
        Attributes result = attributes;
        result.remove(name);
        return result;
    });
}

void MutableAttributedString::insert(const AttributedString& attributedString, qsizetype index)
{
    replaceCharacters(Range(index, 0), attributedString);
}

void MutableAttributedString::append(const AttributedString& attributedString)
{
    replaceCharacters(Range(length(), 0), attributedString);
}

void MutableAttributedString::deleteCharacters(Range range)
{
    replaceCharacters(range, QString());
}

void MutableAttributedString::setAttributedString(const AttributedString& attributedString)
{
    replaceCharacters(Range(0, length()), attributedString);
}

void MutableAttributedString::adoptAttributedString(const AttributedString& attributedString)
{
    // A subclass may do more on each replacement (a text storage tells its layouts what changed).
    if (typeid(*this) != typeid(MutableAttributedString)) {
        setAttributedString(attributedString);
        return;
    }
    const qsizetype lengthBefore = length();
    shareStorageOf(attributedString);
    edited(EditAction::EditedCharacters | EditAction::EditedAttributes, Range(0, length()), length() - lengthBefore);
}

} // namespace platform
