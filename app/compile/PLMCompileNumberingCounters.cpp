// Counter tags numbered across the whole compiled text (sub-numbers and every plain kind, with their streams
// and references), and hierarchical-number tags that link to an item.
#include "PLMCompileNumbering.h"

#include "app/compile/PLMCompilationTextMethods.h"
#include "app/compile/PLMCompilePlaceholderText.h"
#include "app/compile/PLMCompileTextEdits.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <algorithm>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;
using PLMCompileTextEdits::TextEdit;

namespace plmcompilenumberingcounters {

const QString RestartTag = QStringLiteral("<$rst>");

// Whether an unescaped "<$rst>" stands right before index (it then belongs to the tag there).
bool restartDirectlyBefore(const QString& text, qsizetype index)
{
    // The length test comes first, so a tag near the start of the text never leads to a negative
    // index.
    return index >= RestartTag.size()
        && QStringView(text).mid(index - RestartTag.size(), RestartTag.size()).compare(RestartTag, Qt::CaseInsensitive)
        == 0
        && !PLMCompileTextEdits::isEscapedAt(text, index - RestartTag.size());
}

// One plain counter kind. word is the name that follows "<$", options says whether its letter case
// matters, spellOut picks the formatter that writes words, and caseFlags goes unchanged to the
// numbering calls.
struct Kind {
    QString word;
    platform::StringCompareOptions options;
    bool spellOut = false;
    uint caseFlags = 0;
};

QList<Kind> kinds()
{
    // Kinds such as r and R are told apart by case alone, so they need an exact match; n and t
    // have no such twin and match in either case.
    const platform::StringCompareOptions exact = 0;
    const platform::StringCompareOptions anyCase = platform::CaseInsensitiveSearch;
    return {{QStringLiteral("n"), anyCase, false, 0}, {QStringLiteral("r"), exact, false, 9},
        {QStringLiteral("R"), exact, false, 10}, {QStringLiteral("l"), exact, false, 17},
        {QStringLiteral("L"), exact, false, 18}, {QStringLiteral("w"), exact, true, 1},
        {QStringLiteral("t"), anyCase, true, 4}, {QStringLiteral("W"), exact, true, 2}};
}

} // namespace plmcompilenumberingcounters

void PLMCompileNumbering::autoNumberText(MutableAttributedString& text) const
{
    using namespace plmcompilenumberingcounters;
    // The words written after "<$" (lower-cased): passes whose tags the text does not hold are skipped, so a
    // long text is searched only for what it has.
    QSet<QString> present;
    {
        const QString& string = text.string();
        for (qsizetype at = PLMCompilePlaceholderText::nextTagOpening(string, 0); at >= 0;
             at = PLMCompilePlaceholderText::nextTagOpening(string, at + 2)) {
            // Takes letters, digits and underscores, so "<$rst_sn>" adds "rst_sn". As the words
            // are lower-cased, "<$R>" lets both the r and the R pass run, and their exact match
            // then decides which tags each one takes.
            qsizetype end = at + 2;
            while (end < string.size() && (string.at(end).isLetterOrNumber() || string.at(end) == u'_'))
                ++end;
            present.insert(string.mid(at + 2, end - at - 2).toLower());
        }
    }
    if (present.isEmpty())
        return;
    const bool anyRestart = std::any_of(
        present.cbegin(), present.cend(), [](const QString& word) { return word.startsWith(QLatin1String("rst")); });
    platform::NumberFormatter decimal;
    decimal.setLocale(m_hooks.locale());
    platform::NumberFormatter words(platform::NumberFormatter::Style::SpellOut);
    words.setLocale(m_hooks.locale());

    // Sub-numbers count from 1 again after every "<$n>" and at a restart.
    if (present.contains(QStringLiteral("sn")) || present.contains(QStringLiteral("rst_sn"))) {
        // Runs ahead of the plain kinds because it needs the "<$n>" tags still in the text as
        // points where the count begins again. The offsets refer to the unchanged string, so the
        // edits are collected and applied together at the end.
        const QString& string = text.string();
        const QString subTag = QStringLiteral("<$sn>");
        const QString subRestart = QStringLiteral("<$rst_sn>");
        const QList<qsizetype> restarts = PLMCompileTextEdits::occurrences(string, subRestart, Qt::CaseInsensitive);
        const QList<qsizetype> numbers
            = PLMCompileTextEdits::occurrences(string, QStringLiteral("<$n>"), Qt::CaseInsensitive);
        QList<TextEdit> edits;
        qsizetype nextRestart = 0;
        qsizetype nextNumber = 0;
        qsizetype position = 0;
        qint64 counter = 1;
        for (const qsizetype at : PLMCompileTextEdits::occurrences(string, subTag, Qt::CaseInsensitive)) {
            qsizetype start = at;
            if (restartDirectlyBefore(string, at)) {
                // Widens the edit to take in the restart tag, so that both tags give way to one
                // number.
                start -= RestartTag.size();
                counter = 1;
            }
            // One restart is used up by each sub-number after it.
            if (nextRestart < restarts.size() && restarts.at(nextRestart) + subRestart.size() <= start) {
                edits.append(TextEdit {restarts.at(nextRestart++), subRestart.size(), QString()});
                counter = 1;
            }
            // Passes over "<$n>" tags that lie before the previous sub-number, as they have
            // already had their effect. In "<$n><$sn><$sn><$n><$sn>" the sub-numbers come out as
            // 1, 2, 1.
            while (nextNumber < numbers.size() && numbers.at(nextNumber) < position)
                ++nextNumber;
            if (nextNumber < numbers.size() && numbers.at(nextNumber) < start)
                counter = 1;
            edits.append(TextEdit {start, at + subTag.size() - start, decimal.stringFromNumber(counter), true});
            ++counter;
            position = start;
        }
        // Restarts with no sub-number behind them change no count, but they still have to go from
        // the text.
        for (; nextRestart < restarts.size(); ++nextRestart)
            edits.append(TextEdit {restarts.at(nextRestart), subRestart.size(), QString()});
        // Escaped tags stay as they are written and lose just the escape character in front.
        for (const QString& form : {subRestart, subTag})
            for (const qsizetype at : PLMCompileTextEdits::occurrences(string, form, Qt::CaseInsensitive, true))
                edits.append(TextEdit {at - 1, 1, QString()});
        PLMCompileTextEdits::applyEdits(text, edits);
    }

    const QList<Kind> all = kinds();
    for (const Kind& kind : all)
        if (present.contains(kind.word.toLower()) || present.contains(QStringLiteral("rst_") + kind.word.toLower()))
            PLMCompilationTextMethods::
                autoNumberAllOccurrencesOfTag_searchOptions_numberFormatter_numberStringCase_startingAt(text, kind.word,
                    kind.options, kind.word == QLatin1String("n") ? &decimal : (kind.spellOut ? &words : nullptr),
                    kind.caseFlags, 1);
    // A loop of its own, so that no reference is handled until the kinds present have been
    // numbered. A restart tag on its own does not call for this pass.
    for (const Kind& kind : all)
        if (present.contains(kind.word.toLower()))
            PLMCompilationTextMethods::
                autoNumberAllOccurrencesOfReferenceTag_searchOptions_numberFormatter_numberStringCase(text, kind.word,
                    kind.options, kind.word == QLatin1String("n") ? &decimal : (kind.spellOut ? &words : nullptr),
                    kind.caseFlags);
    // Comes last because the sub-number pass above still has to see the "<$rst>" tags.
    if (anyRestart)
        PLMCompilationTextMethods::removeAllRestartTags(text);
}

AttributedString PLMCompileNumbering::autoNumberedAttributedStringFromAttributedString(
    const AttributedString& text) const
{
    // Works on a copy, so the caller's text keeps its tags.
    MutableAttributedString numbered(text);
    autoNumberText(numbered);
    return numbered;
}

void PLMCompileNumbering::updateLinkedHierarchicalNumberingInText(MutableAttributedString& text)
{
    const QString tag = QStringLiteral("<$hn>");
    const QString& string = text.string();
    // From one "<" to the next: folding every character of a long text for the search costs far more.
    const auto find = [&](qsizetype from) {
        for (qsizetype at = string.indexOf(u'<', from); at >= 0; at = string.indexOf(u'<', at + 1)) {
            if (QStringView(string).sliced(at).startsWith(tag, Qt::CaseInsensitive))
                return at;
        }
        return qsizetype(-1);
    };
    QList<TextEdit> edits;
    for (qsizetype at = find(0); at >= 0; at = find(at + tag.size())) {
        if (!text.attribute(platform::LinkAttributeName, at).isValid())
            continue;
        const QString uuid = PLMCompilationTextMethods::plumenerLinkBinderUUIDForRange(text, Range(at, tag.size()));
        const QVariant number = uuid.isEmpty() ? QVariant() : documentHierarchicalNumberingInfo.value(uuid);
        edits.append(TextEdit {at, tag.size(), number.isValid() ? number.toString() : QStringLiteral("??")});
    }
    PLMCompileTextEdits::applyEdits(text, edits);
    documentHierarchicalNumberingInfo.clear();
}
