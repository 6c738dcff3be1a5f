// What text checking found, filtered before it is applied: smart quotes after dashes put right, and
// corrections that only change capitals kept, dropped or reduced to their punctuation by the view's switches
// and the program's answer for the range.

#include "JXBaseTextView.h"

#include "framework/text/JXGeneralTextViewMethods.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Event.h"
#include "platform/text/TextStorage.h"

#include <QGuiApplication>

#include <algorithm>

using platform::Range;
using platform::TextCheckingResult;

namespace jxbasetextviewtextchecking {

QString withoutPunctuation(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isPunct())
            result.append(c);
    }
    return result;
}

// The part before the first punctuation character (all of it without one).
QString beforeFirstPunctuation(const QString& text)
{
    const auto found = std::find_if(text.begin(), text.end(), [](QChar c) { return c.isPunct(); });
    return text.left(found - text.begin());
}

QString withFirstLetterLowercased(const QString& text)
{
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (result.at(i).isLetter()) {
            result.replace(i, 1, result.at(i).toLower());
            return result;
        }
    }
    return QString();
}

} // namespace jxbasetextviewtextchecking

using namespace jxbasetextviewtextchecking;

bool JXBaseTextView::jxShouldAutoCapitalizeRange_isCapitalizingI(Range, bool)
{
    return true;
}

bool JXBaseTextView::isSystemAutoCapitalizationAvailable() const
{
    // No desktop of this system corrects capitals by itself.
    return false;
}

QList<TextCheckingResult> JXBaseTextView::resultsFilteredForCapitalization(
    const QString& text, const QList<TextCheckingResult>& results)
{
    QList<TextCheckingResult> filtered;
    bool changed = false;
    const bool bothDisabled = disablesSystemAutoCapitalization() && disablesSystemAutoCapI();
    for (const TextCheckingResult& result : results) {
        if (!(result.resultType & platform::TextCheckingType::Correction)
            || result.range.length != result.replacementString.size() || result.range.location < 0
            || result.range.max() > text.size()) {
            filtered.append(result);
            continue;
        }
        const QString original = text.mid(result.range.location, result.range.length);
        const QString& proposed = result.replacementString;
        const bool sameIgnoringCase = proposed.compare(original, Qt::CaseInsensitive) == 0;
        const bool withPunctuation = !sameIgnoringCase && result.range.length > 1
            && withoutPunctuation(proposed).compare(withoutPunctuation(original), Qt::CaseInsensitive) == 0;
        if (!sameIgnoringCase && !withPunctuation) {
            filtered.append(result);
            continue;
        }
        if (!bothDisabled) {
            bool capitalI
                = result.range.length == 1 && proposed == QLatin1String("I") && original == QLatin1String("i");
            if (!capitalI && withPunctuation)
                capitalI = beforeFirstPunctuation(proposed) == QLatin1String("I")
                    && beforeFirstPunctuation(original) == QLatin1String("i");
            const bool switchedOff = capitalI ? disablesSystemAutoCapI() : disablesSystemAutoCapitalization();
            if (!switchedOff && jxShouldAutoCapitalizeRange_isCapitalizingI(result.range, capitalI)) {
                filtered.append(result);
                continue;
            }
        }
        changed = true;
        if (withPunctuation) {
            const QString lowered = withFirstLetterLowercased(proposed);
            if (!lowered.isEmpty())
                filtered.append({result.resultType, result.range, lowered});
        }
    }
    return changed ? filtered : results;
}

void JXBaseTextView::handleTextCheckingResults(
    QList<TextCheckingResult>& results, Range checkedRange, quint64 checkingTypes)
{
    const platform::TextStorage* storage = textStorage();
    const QString text = storage ? storage->string() : QString();
    // Quotes typed after dashes: the checking's own rule gets them wrong.
    if (checkingTypes & platform::TextCheckingType::Quote) {
        QList<JXGeneralBaseTextViewMethods::TextCheckingResult> quotes;
        QList<TextCheckingResult> others;
        for (const TextCheckingResult& result : results) {
            if (result.resultType & platform::TextCheckingType::Quote)
                quotes.append({Range(result.range.location - checkedRange.location, result.range.length),
                    result.replacementString, true});
            else
                others.append(result);
        }
        const bool optionDown = platform::Application::currentModifierFlags() & platform::ModifierFlag::Option;
        for (const auto& quote : JXGeneralBaseTextViewMethods::textCheckingResultsModifiedForQuotesAfterDashes(text,
                 quotes, checkedRange, JXGeneralBaseTextViewMethods::TextCheckingTypeQuote, optionDown,
                 JXGeneralBaseTextViewMethods::userQuotes()))
            others.append({platform::TextCheckingType::Quote,
                Range(quote.range.location + checkedRange.location, quote.range.length), quote.replacementString});
        std::stable_sort(others.begin(), others.end(), [](const TextCheckingResult& a, const TextCheckingResult& b) {
            return a.range.location < b.range.location;
        });
        results = others;
    }
    if (isContinuousSpellCheckingEnabled() && isAutomaticSpellingCorrectionEnabled()
        && (checkingTypes & platform::TextCheckingType::Correction) && isSystemAutoCapitalizationAvailable())
        results = resultsFilteredForCapitalization(text, results);
    platform::TextView::handleTextCheckingResults(results, checkedRange, checkingTypes);
}

void JXBaseTextView::insertCompletion(const QString& completion, Range partialWordRange, qint64 movement, bool isFinal)
{
    // The modifiers of the event being handled: the key or click that chose the word. A list left by typing
    // on puts back the word as typed, never in capitals for a capital typed next.
    const bool chosen = movement != platform::OtherTextMovement && movement != platform::CancelTextMovement;
    const bool shift = chosen && (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
    platform::TextView::insertCompletion(
        shift ? completion.toUpper() : completion, partialWordRange, movement, isFinal);
}
