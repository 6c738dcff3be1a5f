// Checking text as it is typed: straight quotes become typographic ones and a double hyphen an em dash.
// The results go through handleTextCheckingResults, which subclasses filter before they are applied.

#include "TextView.h"

#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/TextStorage.h"

#include <QLocale>
#include <algorithm>

namespace platform {

namespace textviewchecking {

// Substitutes typographic characters just after a character is typed. checkTextAfterTyping bails
// out unless there is a plain insertion point and a substitution is switched on;
// textCheckingResultsForTypingAt then looks only at the units just before it and proposes
// replacements. handleTextCheckingResults puts each proposal through the view's change protocol,
// so the delegate can refuse it and undo records it apart from the typing. The insertion point is
// finally placed again, moved by the difference in length.
constexpr char16_t EmDash = 0x2014;

// Opening, closing double; opening, closing single: the locale's.
QStringList localeQuotes()
{
    // Quoting an empty string leaves just the two marks, so a result of two units can be split
    // into opening and closing. If either style gives another size, the split below would cut
    // wrongly, and the curly English marks are used for both styles.
    const QLocale locale;
    const QString doubles = locale.quoteString(QString(), QLocale::StandardQuotation);
    const QString singles = locale.quoteString(QString(), QLocale::AlternateQuotation);
    if (doubles.size() != 2 || singles.size() != 2)
        return {QStringLiteral("\u201C"), QStringLiteral("\u201D"), QStringLiteral("\u2018"), QStringLiteral("\u2019")};
    return {doubles.left(1), doubles.mid(1), singles.left(1), singles.mid(1)};
}

// A quote opens at the start, after white space or a line end, after opening punctuation or a dash.
bool quoteOpensAfter(const QString& text, qsizetype index)
{
    // index is the place of the quote itself, so the character that decides is the one before it.
    // In (\" the parenthesis makes the quote open; in don' the n makes it close, which also gives
    // the right apostrophe.
    if (index <= 0)
        return true;
    const QChar before = text.at(index - 1);
    if (before.isSpace() || isNewline(before.unicode()))
        return true;
    switch (before.category()) {
    case QChar::Punctuation_Open:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_Dash:
        return true;
    default:
        return false;
    }
}

} // namespace textviewchecking

using namespace textviewchecking;

// location is the insertion point after the typed character, so that character is at location - 1.
// Out-of-range locations give no results and no types. The types report which checks were switched
// on, even when they found nothing.
QList<TextCheckingResult> TextView::textCheckingResultsForTypingAt(qsizetype location, quint64* checkingTypes) const
{
    QList<TextCheckingResult> results;
    quint64 types = 0;
    const TextStorage* storage = textStorage();
    if (storage && location > 0 && location <= storage->length()) {
        const QString& text = storage->string();
        const QChar typed = text.at(location - 1);
        if (m_automaticQuoteSubstitution) {
            types |= TextCheckingType::Quote;
            if (typed == u'"' || typed == u'\'') {
                const QStringList quotes = localeQuotes();
                // The list holds double marks at 0 and 1 and single marks at 2 and 3. An
                // apostrophe in don' gives base 2 plus 1 for closing, so entry 3.
                const int base = typed == u'"' ? 0 : 2;
                const QString quote = quotes.at(base + (quoteOpensAfter(text, location - 1) ? 0 : 1));
                results.append({TextCheckingType::Quote, Range(location - 1, 1), quote});
            }
        }
        if (m_automaticDashSubstitution) {
            types |= TextCheckingType::Dash;
            if (typed == u'-' && location >= 2 && text.at(location - 2) == u'-'
                && (location < 3 || text.at(location - 3) != u'-'))
                results.append({TextCheckingType::Dash, Range(location - 2, 2), QString(QChar(EmDash))});
        }
    }
    if (checkingTypes)
        *checkingTypes = types;
    return results;
}

void TextView::handleTextCheckingResults(QList<TextCheckingResult>& results, Range checkedRange, quint64 checkingTypes)
{
    TextStorage* storage = textStorage();
    if (!storage || results.isEmpty())
        return;
    // The selection is read before the edits, since replacing characters can move it; shift
    // collects how far the insertion point must go from this old place.
    const QList<Range> selection = selectedRanges();
    qsizetype shift = 0;
    std::sort(results.begin(), results.end(),
        [](const TextCheckingResult& a, const TextCheckingResult& b) { return a.range.location < b.range.location; });
    // Sorted by location and applied from the last to the first, so a replacement of another
    // length does not displace the ranges still to come.
    for (qsizetype i = results.size() - 1; i >= 0; --i) {
        const TextCheckingResult& result = results.at(i);
        // A subclass may have changed the results, and an earlier turn of this loop has changed
        // the text, so each range is checked against the storage as it is now.
        if (result.range.max() > storage->length() || result.range.location < 0)
            continue;
        if (!(result.resultType & (TextCheckingType::Quote | TextCheckingType::Dash | TextCheckingType::Correction)))
            continue;
        // The change kind is General here, so this call registers an undo of its own and closes
        // the open typing record. Undoing it brings back the plain characters as typed.
        if (!shouldChangeTextInRange(result.range, result.replacementString))
            continue;
        storage->replaceCharacters(result.range,
            AttributedString(result.replacementString, storage->attributesAtIndex(result.range.location)));
        didChangeText();
        // Only replacements wholly before the insertion point move it. Two hyphens at (3, 2) with
        // the insertion point at 5 become one dash, shift is 1 - 2 = -1, and it ends at 4.
        if (selection.size() == 1 && selection.first().length == 0 && result.range.max() <= selection.first().location)
            shift += result.replacementString.size() - result.range.length;
    }
    if (selection.size() == 1 && selection.first().length == 0)
        setSelectedRange(Range(selection.first().location + shift, 0));
}

void TextView::checkTextAfterTyping()
{
    if (!m_automaticQuoteSubstitution && !m_automaticDashSubstitution)
        return;
    const Range selection = selectedRange();
    // Text still being composed by an input method is left alone, as its range is kept in the
    // shared state and an edit here would put it out of step.
    if (selection.length != 0 || hasMarkedText())
        return;
    quint64 types = 0;
    QList<TextCheckingResult> results = textCheckingResultsForTypingAt(selection.location, &types);
    if (results.isEmpty())
        return;
    const Range checked = paragraphRange(string(), Range(selection.location, 0));
    handleTextCheckingResults(results, checked, types);
}

} // namespace platform
