// Counter tags of one kind numbered across a text: plain counters, named streams with references, restarts
// and escapes.
#include "PLMCompilationTextMethods.h"

#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileTextEdits.h"
#include "framework/foundation/JXStringRomanNumerals.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <algorithm>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;
using PLMCompileTextEdits::TextEdit;

namespace plmcompilationtextmethodsautonumbering {

// The unnamed restart acts on the tag that follows it without a gap. It is matched in any letter
// case, whatever search options the caller passes.
const QString RestartTag = QStringLiteral("<$rst>");

Qt::CaseSensitivity sensitivity(platform::StringCompareOptions options)
{
    return (options & platform::CaseInsensitiveSearch) ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

// Whether an unescaped "<$rst>" stands right before index (it then belongs to the tag there).
bool restartDirectlyBefore(const QString& text, qsizetype index)
{
    // The length check comes first so that the position handed to mid is not negative. The tag is
    // six characters long, so for a tag at 10 the characters 4 to 9 are compared.
    return index >= RestartTag.size()
        && QStringView(text).mid(index - RestartTag.size(), RestartTag.size()).compare(RestartTag, Qt::CaseInsensitive)
        == 0
        && !PLMCompileTextEdits::isEscapedAt(text, index - RestartTag.size());
}

bool isNameBreak(QChar c)
{
    return c.isSpace() || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The index of the first of stops at or after from, or -1 when a breaking character (white space or one of
// breaks) or the end comes first.
qsizetype findBefore(const QString& text, qsizetype from, QChar stop, const QString& breaks)
{
    // The stop is tested before the breaks, so a stop that is also a space or one of the breaks
    // would still be found. With stop '>' the text "fig>" gives the index of '>', while "fig one>"
    // gives -1 at the space.
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == stop)
            return i;
        if (isNameBreak(c) || breaks.contains(c))
            return -1;
    }
    return -1;
}

// Capitalises the first letter of every word (hyphenated parts count as words).
QString capitalizedWords(const QString& text)
{
    // Everything is lowered first, so capitals inside a word are lost: "TWENTY-ONE" becomes
    // "Twenty-One" and "XIV" becomes "Xiv".
    QString result = text.toLower();
    bool start = true;
    for (QChar& c : result) {
        if (c.isLetter()) {
            if (start)
                c = c.toUpper();
            // A soft hyphen leaves the flag as it is, so a word that carries one is not
            // capitalised a second time in its middle. Other characters that are not letters,
            // digits and apostrophes included, start a new word.
            start = false;
        } else if (c != QChar(0x00AD)) {
            start = true;
        }
    }
    return result;
}

// Unescaped "<$rst_" name ">" tags, by lower-cased name, in text order; each list is used from its front as
// the numbering goes forward, so every search "before the tag" is a look at the next entry.
struct RestartIndex {
    // The restarts of one name. Entries before next are used up and have had their deletion
    // recorded; next moves forward and is not reset.
    struct Entries {
        QList<Range> ranges;
        qsizetype next = 0;
    };
    QHash<QString, Entries> byName;

    // The ranges are positions in the text given here and go stale once edits are applied to it,
    // which is why each numbering pass that needs restarts builds its own index.
    explicit RestartIndex(const QString& text)
    {
        const QString opener = QStringLiteral("<$rst_");
        for (const qsizetype at : PLMCompileTextEdits::occurrences(text, opener, Qt::CaseInsensitive)) {
            const qsizetype close = findBefore(text, at + opener.size(), QLatin1Char('>'), QString());
            // An opener whose name is cut off by white space or the end of the text is not a
            // restart and stays out of the index.
            if (close < 0)
                continue;
            // The range covers the whole tag: for "<$rst_fig>" at 4, close is 13 and the range is
            // 4 with length 10. The name is lower-cased here and again in takeBefore, so "Fig" and
            // "fig" share their restarts.
            byName[text.mid(at + opener.size(), close - at - opener.size()).toLower()].ranges.append(
                Range(at, close + 1 - at));
        }
    }

    // Deletes (into edits) every not yet used restart of the name that ends at or before index; true when
    // there was one.
    bool takeBefore(const QString& name, qsizetype index, QList<TextEdit>& edits)
    {
        const auto found = byName.find(name.toLower());
        if (found == byName.end())
            return false;
        Entries& entries = found.value();
        bool any = false;
        // A restart that touches the tag has max() equal to index and still counts. Several
        // pending restarts are all deleted but reset the numbering once, as the caller sees a
        // single true.
        while (entries.next < entries.ranges.size() && entries.ranges.at(entries.next).max() <= index) {
            const Range range = entries.ranges.at(entries.next++);
            edits.append(TextEdit {range.location, range.length, QString()});
            any = true;
        }
        return any;
    }
};

// The item sections of the text (where each starts and its item), in text order.
struct Section {
    // Positions in the text at the time of the scan, with end exclusive.
    qsizetype start = 0;
    qsizetype end = 0;
    QString uuid;
};

QList<Section> itemSections(const MutableAttributedString& text)
{
    QList<Section> sections;
    text.enumerateAttribute(
        PLMBinderDocTitleInfo, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            // Runs without the attribute, or without an ID in it, give an empty string and are
            // skipped, so the sections may leave gaps between them.
            const QString uuid = value.toMap().value(QStringLiteral("BinderUUID")).toString();
            if (!uuid.isEmpty())
                sections.append(Section {run.location, run.max(), uuid});
        });
    return sections;
}

// The result is empty unless a link covers the whole range, and callers take empty to mean a
// reference that is not linked.
QString linkedItemUUID(const MutableAttributedString& text, Range range)
{
    return PLMCompilationTextMethods::plumenerLinkBinderUUIDForRange(text, range);
}

// The tags of one kind that carry a stream: "<$X:" S ":" N ">" (with remembered numbers) or "<$X:" N ">".
struct StreamTag {
    Range range;
    QString stream;
    QString name;
};

} // namespace plmcompilationtextmethodsautonumbering

// A formatter takes precedence over the Roman and letter flags. The case flags are applied
// afterwards to whatever was produced, lower before upper before capitalised, so 4 with the Roman
// and lower flags gives "iv".
QString PLMCompilationTextMethods::numberString(
    qint64 number, const platform::NumberFormatter* formatter, uint caseFlags)
{
    QString string;
    if (formatter)
        string = formatter->stringFromNumber(number);
    else if (caseFlags & NumberCaseRoman)
        string = JXStringRomanNumerals::romanNumeralsFromInteger(number);
    else if (caseFlags & NumberCaseLetters)
        string = JXStringRomanNumerals::alphabeticNumberFromInteger(number);
    else
        string = QString::number(number);
    if (caseFlags & NumberCaseLower)
        return string.toLower();
    if (caseFlags & NumberCaseUpper)
        return string.toUpper();
    if (caseFlags & NumberCaseCapitalized)
        return plmcompilationtextmethodsautonumbering::capitalizedWords(string);
    return string;
}

// Collects all edits against the unchanged text and applies them once at the end, so every
// position found on the way stays valid. The string reference must not be read after that.
void PLMCompilationTextMethods::autoNumberAllOccurrencesOfTag_searchOptions_numberFormatter_numberStringCase_startingAt(
    MutableAttributedString& text, const QString& kind, platform::StringCompareOptions options,
    const platform::NumberFormatter* formatter, uint caseFlags, qint64 startingAt)
{
    using namespace plmcompilationtextmethodsautonumbering;
    const QString& string = text.string();
    const Qt::CaseSensitivity cs = sensitivity(options);
    const QString tag = QStringLiteral("<$%1>").arg(kind);
    const QString restart = QStringLiteral("<$rst_%1>").arg(kind);
    QStringList restartForms {restart};
    // A kind written in capitals and searched with regard to case also accepts its restart wholly
    // in capitals: for kind "N" both "<$rst_N>" and "<$RST_N>" count. The second comparison
    // demands at least one letter that has a case.
    if (cs == Qt::CaseSensitive && kind.toUpper() == kind && kind.toLower() != kind)
        restartForms << restart.toUpper();
    // This plain search also finds escaped tags, so a text that holds nothing but escaped ones
    // still goes on and loses its backslashes below.
    if (!string.contains(tag, cs) && !string.contains(restart, Qt::CaseInsensitive))
        return;

    QList<Range> restarts;
    for (const QString& form : std::as_const(restartForms))
        for (const qsizetype at : PLMCompileTextEdits::occurrences(string, form, cs))
            restarts.append(Range(at, form.size()));
    // The forms were searched one after the other, while the loop below walks the restarts by
    // position and needs them merged in text order.
    std::sort(restarts.begin(), restarts.end(), [](Range a, Range b) { return a.location < b.location; });

    QList<TextEdit> edits;
    qsizetype nextRestart = 0;
    // The starting value applies until the first restart, which goes back to 1 and not to
    // startingAt. With startingAt 5, "<$n> <$n> <$rst_n><$n>" gives 5, 6 and 1.
    qint64 counter = startingAt;
    for (const qsizetype at : PLMCompileTextEdits::occurrences(string, tag, cs)) {
        qsizetype start = at;
        if (restartDirectlyBefore(string, at)) {
            // Moving start back makes one edit replace the restart together with its tag, and
            // keeps the search for named restarts below clear of it.
            start -= RestartTag.size();
            counter = 1;
        }
        bool restarted = false;
        while (nextRestart < restarts.size() && restarts.at(nextRestart).max() <= start) {
            edits.append(TextEdit {restarts.at(nextRestart).location, restarts.at(nextRestart).length, QString()});
            ++nextRestart;
            restarted = true;
        }
        if (restarted)
            counter = 1;
        edits.append(TextEdit {start, at + tag.size() - start, numberString(counter, formatter, caseFlags), true});
        ++counter;
    }
    // Restarts after the last tag do nothing; escaped tags stay as text without their backslash.
    for (; nextRestart < restarts.size(); ++nextRestart)
        edits.append(TextEdit {restarts.at(nextRestart).location, restarts.at(nextRestart).length, QString()});
    // These edits come after those for the whole text, so the list handed to applyEdits is not in
    // text order. Taking away the one character before the tag leaves the tag itself readable.
    for (const QString& form : QStringList {tag} + restartForms)
        for (const qsizetype at : PLMCompileTextEdits::occurrences(string, form, cs, true))
            edits.append(TextEdit {at - 1, 1, QString()});
    PLMCompileTextEdits::applyEdits(text, edits);
}

// Works in passes that each read the text afresh, collect edits and apply them before the next
// pass looks. The order matters: tags with two parts must be gone before step 3, whose search
// accepts a colon inside the name and would take "<$n:fig:a>" for a tag named "fig:a".
void PLMCompilationTextMethods::autoNumberAllOccurrencesOfReferenceTag_searchOptions_numberFormatter_numberStringCase(
    MutableAttributedString& text, const QString& kind, platform::StringCompareOptions options,
    const platform::NumberFormatter* formatter, uint caseFlags)
{
    using namespace plmcompilationtextmethodsautonumbering;
    const Qt::CaseSensitivity cs = sensitivity(options);
    const QString opener = QStringLiteral("<$%1:").arg(kind);
    const QString referenceOpener = QStringLiteral("<$%1#").arg(kind);
    if (!text.string().contains(opener, cs) && !text.string().contains(referenceOpener, cs))
        return;

    // 1. Tags with a stream and a name: numbered in their stream, the number remembered under the name.
    QHash<QString, QString> remembered; // reference form to number
    {
        const QString& string = text.string();
        RestartIndex restarts(string);
        QHash<QString, qint64> streams;
        QHash<QString, QString> numbered; // the exact tag to its number
        QList<TextEdit> edits;
        for (const qsizetype at : PLMCompileTextEdits::occurrences(string, opener, cs)) {
            // The breaks "<>" keep the search inside this tag. In "<$n:fig>: see" the '>' comes
            // before the second colon, so the tag is left for step 3.
            const qsizetype colon = findBefore(string, at + opener.size(), QLatin1Char(':'), QStringLiteral("<>"));
            if (colon < 0)
                continue;
            const qsizetype close = findBefore(string, colon + 1, QLatin1Char('>'), QString());
            if (close < 0)
                continue;
            const QString tag = string.mid(at, close + 1 - at);
            // An exact repeat takes the number of its first occurrence and neither advances the
            // stream nor uses up a named restart: "<$n:fig:a> <$n:fig:b> <$n:fig:a>" gives 1, 2,
            // 1.
            const auto done = numbered.constFind(tag);
            if (done != numbered.constEnd()) {
                edits.append(TextEdit {at, tag.size(), done.value(), true});
                continue;
            }
            const QString stream = string.mid(at + opener.size(), colon - at - opener.size());
            qsizetype start = at;
            // A stream not seen before has the value 0 in the hash, so its first tag gets 1.
            qint64 value = streams.value(stream) + 1;
            if (restartDirectlyBefore(string, at)) {
                start -= RestartTag.size();
                value = 1;
            } else if (restarts.takeBefore(stream, at, edits)) {
                value = 1;
            }
            streams.insert(stream, value);
            const QString number = numberString(value, formatter, caseFlags);
            numbered.insert(tag, number);
            // The key is the reference spelled out in full, so "<$n:fig:a>" is remembered as
            // "<$n#fig:a>" and step 2 can look up the reference text as it stands.
            remembered.insert(referenceOpener + tag.mid(opener.size()), number);
            edits.append(TextEdit {start, close + 1 - start, number, true});
        }
        PLMCompileTextEdits::applyEdits(text, edits);
    }

    // 2. References to those, before or after them.
    if (!remembered.isEmpty()) {
        // Step 1 has been through the whole text by now, so a reference may stand ahead of its
        // tag. References without an entry are left untouched, since step 4 may still resolve
        // them.
        const QString& string = text.string();
        QList<TextEdit> edits;
        for (const qsizetype at : PLMCompileTextEdits::occurrences(string, referenceOpener, cs)) {
            const qsizetype close = findBefore(string, at + referenceOpener.size(), QLatin1Char('>'), QString());
            if (close < 0)
                continue;
            const auto number = remembered.constFind(string.mid(at, close + 1 - at));
            if (number != remembered.constEnd())
                edits.append(TextEdit {at, close + 1 - at, number.value(), true});
        }
        PLMCompileTextEdits::applyEdits(text, edits);
    }

    // 3. The tags "<$X:" N ">" left, grouped as the kind matches them, in the order of their first occurrence.
    QList<QString> order;
    // The hash has no dependable order, so the list beside it records the order in which the keys
    // were first met.
    QHash<QString, QList<StreamTag>> tags;
    {
        const QString& string = text.string();
        for (const qsizetype at : PLMCompileTextEdits::occurrences(string, opener, cs)) {
            const qsizetype close = findBefore(string, at + opener.size(), QLatin1Char('>'), QString());
            if (close < 0)
                continue;
            const QString tag = string.mid(at, close + 1 - at);
            // Without regard to case the whole tag is lowered, so "<$N:Fig>" and "<$n:fig>" fall
            // into one group and count together.
            const QString key = cs == Qt::CaseSensitive ? tag : tag.toLower();
            if (!tags.contains(key))
                order.append(key);
            // Cutting the opener and the closing '>' leaves the bare name, "fig" for "<$n:fig>".
            tags[key].append(StreamTag {Range(at, close + 1 - at), QString(), tag.mid(opener.size()).chopped(1)});
        }
    }

    // 4. Each stream numbered from 1 again; references between two tags show the number before them.
    QHash<QString, QHash<QString, QString>> linkMaps; // reference form (as matched) to item UUID to number
    if (!order.isEmpty()) {
        const QString& string = text.string();
        // Built again because the edits of steps 1 and 2 moved the text. The sections below are
        // read at this point for the same reason.
        RestartIndex restarts(string);
        const QList<Section> sections = itemSections(text);
        QHash<QString, qint64> streams;
        QList<TextEdit> edits;
        for (const QString& key : std::as_const(order)) {
            const QList<StreamTag>& occurrences = tags.value(key);
            const QString name = occurrences.constFirst().name;
            const QString reference = referenceOpener + key.mid(opener.size());
            // This refers into linkMaps and is used within one turn of the loop; the next turn may
            // insert a key and move the stored values.
            QHash<QString, QString>& linkMap = linkMaps[reference];
            const QList<qsizetype> references = PLMCompileTextEdits::occurrences(string, reference, cs);
            qsizetype nextReference = 0;
            qsizetype nextSection = 0;
            // Hands out the number in force in the stretch from one tag to the next, to the
            // sections that overlap it and to the references that start in it. Both cursors move
            // forward only, so the calls must come in text order.
            const auto resolve = [&](qsizetype from, qsizetype to, const QString& number) {
                while (nextSection < sections.size() && sections.at(nextSection).end <= from)
                    ++nextSection;
                // The first number a section gets stands, so a tag in its middle does not change
                // it. A section from 10 whose tag also starts at 10 is not reached by the stretch
                // ending at 10, and takes that tag's number from the next one.
                for (qsizetype s = nextSection; s < sections.size() && sections.at(s).start < to; ++s)
                    if (!linkMap.contains(sections.at(s).uuid))
                        linkMap.insert(sections.at(s).uuid, number);
                for (; nextReference < references.size() && references.at(nextReference) < to; ++nextReference) {
                    const Range range(references.at(nextReference), reference.size());
                    // A linked reference depends on the section of its item, which may lie further
                    // on, so it is left for step 5.
                    if (range.location < from || !linkedItemUUID(text, range).isEmpty())
                        continue;
                    edits.append(TextEdit {range.location, range.length, number, true});
                }
            };
            qsizetype resolvedTo = 0;
            // Shown by references ahead of the first tag: "<$n#fig> <$n:fig> <$n#fig>" becomes "?
            // 1 1" when neither reference is linked.
            QString number = QStringLiteral("?");
            for (const StreamTag& occurrence : occurrences) {
                qsizetype start = occurrence.range.location;
                qint64 value = streams.value(name) + 1;
                if (restartDirectlyBefore(string, start)) {
                    start -= RestartTag.size();
                    value = 1;
                } else if (restarts.takeBefore(name, start, edits)) {
                    value = 1;
                }
                streams.insert(name, value);
                // Must run before number changes, because the stretch that ends at this tag still
                // belongs to the previous number.
                resolve(resolvedTo, start, number);
                number = numberString(value, formatter, caseFlags);
                edits.append(TextEdit {start, occurrence.range.max() - start, number, true});
                resolvedTo = occurrence.range.max();
            }
            // The stretch after the last tag has no later tag to close it, so it is settled here.
            resolve(resolvedTo, string.size(), number);
        }
        // Applied once for all keys, since their positions all refer to the same unedited text.
        PLMCompileTextEdits::applyEdits(text, edits);
    }

    // 5. References that link to an item show the number in force at that item's section.
    for (auto map = linkMaps.cbegin(); map != linkMaps.cend(); ++map) {
        // Read again for each key, as the edits for the key before may have moved the text.
        const QString& string = text.string();
        QList<TextEdit> edits;
        for (const qsizetype at : PLMCompileTextEdits::occurrences(string, map.key(), cs)) {
            const QString uuid = linkedItemUUID(text, Range(at, map.key().size()));
            if (!uuid.isEmpty())
                edits.append(TextEdit {at, map.key().size(), map.value().value(uuid, QStringLiteral("??")), true});
        }
        PLMCompileTextEdits::applyEdits(text, edits);
    }

    // 6. Escaped stream tags stay as text without their backslash.
    {
        // This has to come last: without its backslash the tag would look live to the passes above
        // and be numbered. An opener that is not closed by '>' keeps its backslash.
        const QString& string = text.string();
        QList<TextEdit> edits;
        for (const qsizetype at : PLMCompileTextEdits::occurrences(string, opener, Qt::CaseInsensitive, true))
            if (findBefore(string, at + opener.size(), QLatin1Char('>'), QString()) >= 0)
                edits.append(TextEdit {at - 1, 1, QString()});
        PLMCompileTextEdits::applyEdits(text, edits);
    }
}

namespace plmcompilationtextmethodsautonumbering {

// Serves plain and attributed text alike; string must hold the characters of text as they are
// before the edits. The two searches cannot hit the same tag, because one needs '_' where the
// other needs '>'.
template <typename Text> void removeRestartTags(Text& text, const QString& string)
{
    QList<TextEdit> edits;
    const QString opener = QStringLiteral("<$rst_");
    for (qsizetype at = string.indexOf(opener, 0, Qt::CaseInsensitive); at >= 0;
         at = string.indexOf(opener, at + 1, Qt::CaseInsensitive)) {
        const qsizetype close = findBefore(string, at + opener.size(), QLatin1Char('>'), QString());
        if (close < 0)
            continue;
        // An escaped tag loses its backslash and stays as text, while a live one is deleted whole.
        if (PLMCompileTextEdits::isEscapedAt(string, at))
            edits.append(TextEdit {at - 1, 1, QString()});
        else
            edits.append(TextEdit {at, close + 1 - at, QString()});
    }
    for (qsizetype at = string.indexOf(RestartTag, 0, Qt::CaseInsensitive); at >= 0;
         at = string.indexOf(RestartTag, at + 1, Qt::CaseInsensitive)) {
        if (PLMCompileTextEdits::isEscapedAt(string, at))
            edits.append(TextEdit {at - 1, 1, QString()});
        else
            edits.append(TextEdit {at, RestartTag.size(), QString()});
    }
    PLMCompileTextEdits::applyEdits(text, edits);
}

} // namespace plmcompilationtextmethodsautonumbering

void PLMCompilationTextMethods::removeAllRestartTags(MutableAttributedString& text)
{
    const QString string = text.string();
    plmcompilationtextmethodsautonumbering::removeRestartTags(text, string);
}

void PLMCompilationTextMethods::removeAllRestartTags(QString& text)
{
    // A copy of its own, so that the string being searched is not the object being edited. QString
    // shares its data, so this costs little until text changes.
    const QString string = text;
    plmcompilationtextmethodsautonumbering::removeRestartTags(text, string);
}
