// The screenplay helper's completion: the element's own list (openings, times of day, extensions,
// transitions) and the project's names and places, the element list on a Return on an empty paragraph, and
// the new phrases of finished paragraphs.
#include "app/script/JXScreenplayEditorHelper.h"

#include "app/script/JXScreenplayEditorHelperPrivate.h"
#include "app/script/JXScriptElementKeys.h"
#include "app/script/PLMTypingCompletion.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QSet>

using platform::Range;
using namespace screenplayhelper;

namespace {

// Supplies completions for the script editor and learns new phrases for them. Candidates come from
// two places: the titles in an element's own dictionary and the project's words, filtered by
// scope; the paragraph's delimiters decide which of the two apply at the caret. The range is
// adjusted first, the list is then built for it, and an accepted entry may leave a pending
// follow-up in the shared state. When the element list is requested, the same path offers element
// titles instead, and a zero-length range marks such a choice. Finished paragraphs are cut by the
// same delimiters, so what is learned matches what is offered. Outside text mode 1 the completion
// methods step aside and leave the platform's behaviour as it is.
QStringList completionTitles(const QVariantMap& element)
{
    QStringList titles;
    for (const QVariant& entry : element.value(JXScriptElementAutoCompleteListKey).toList()) {
        const QVariant title = entry.toMap().value(JXScriptCompletionTitleKey);
        if (!title.isNull() && title.isValid())
            titles.append(title.toString());
    }
    return titles;
}

// True for an empty string too, so a delimiter at the very start of a paragraph is treated like
// one that ends a scene number.
bool onlyDigits(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

// Where a phrase begins after the start delimiter in the paragraph text (before limit): a delimiter that
// begins with "." or ")" after nothing but digits ends a scene number, and its second occurrence counts.
std::optional<qsizetype> phraseStartAfterDelimiter(const QString& paragraph, const QString& delimiter, qsizetype limit)
{
    qsizetype found = paragraph.indexOf(delimiter);
    if (found < 0 || found + delimiter.size() > limit)
        return std::nullopt;
    // With "." as delimiter, "12. INT. HOUSE" is first found at 2 behind "12", so the search goes
    // on from 3, finds the "." at 7 and returns 8. "INT. HOUSE" has letters before its "." and
    // returns 4 at once.
    if ((delimiter.startsWith(u'.') || delimiter.startsWith(u')')) && onlyDigits(paragraph.left(found))) {
        found = paragraph.indexOf(delimiter, found + delimiter.size());
        if (found < 0 || found + delimiter.size() > limit)
            return std::nullopt;
    }
    return found + delimiter.size();
}

QString titleCase(const QString& phrase)
{
    QString result = phrase.toLower();
    bool afterSeparator = true;
    for (QChar& c : result) {
        if (afterSeparator && c.isLetter())
            c = c.toUpper();
        // An apostrophe, straight or curly, keeps the word going, so "JOE'S BAR" becomes "Joe's
        // Bar" and not "Joe'S Bar". Other characters that aren't letters start a new word:
        // "MARY-ANN" gives "Mary-Ann".
        afterSeparator = !(c.isLetter() || c == u'\'' || c == QChar(0x2019));
    }
    return result;
}

} // namespace

// An entry with a scope fits its own tag, or every tag when the scope is -2; an entry without one
// fits only tag -1. Duplicates are dropped by exact spelling, so two spellings that differ in case
// both stay, and the result is sorted without regard to case.
QStringList JXScreenplayEditorHelper::autoCompleteListForElementTag(qint64 tag) const
{
    QStringList words;
    QSet<QString> seen;
    for (const QVariant& value : m_scriptAutoCompleteList) {
        const QVariantMap entry = value.toMap();
        const QString word = entry.value(QStringLiteral("word")).toString();
        if (word.isEmpty() || seen.contains(word))
            continue;
        // The key's presence is noted separately because a missing scope reads as 0, which is also
        // a valid element tag.
        const bool scoped = entry.contains(QStringLiteral("scope"));
        const qint64 scope = entry.value(QStringLiteral("scope")).toLongLong();
        if ((scoped && (scope == tag || scope == -2)) || (!scoped && tag == -1)) {
            seen.insert(word);
            words.append(word);
        }
    }
    std::sort(words.begin(), words.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return words;
}

QStringList JXScreenplayEditorHelper::completions_forPartialWordRange_indexOfSelectedItem(
    const QStringList& platformCompletions, Range partialWordRange, qsizetype* indexOfSelectedItem) const
{
    if (m_textMode != 1)
        return platformCompletions;
    // The element list takes precedence over words: nothing is filtered by the partial word, and
    // -1 reports that no item is selected.
    if (JXScreenplayHelperSharedState::shared().elementListRequested) {
        if (indexOfSelectedItem)
            *indexOfSelectedItem = -1;
        return m_elements.allElementTitles();
    }
    const platform::TextStorage* text = storage();
    const QString string = text ? text->string() : QString();
    // Without a partial word the caret stands in for it as an empty range, so the element and the
    // phrase can still be worked out.
    const Range partial = partialWordRange.isNotFound()
        ? Range(m_textView ? m_textView->selectedRange().location : 0, 0)
        : partialWordRange;
    // General text and anything above it share tag -1, the one for which words without a scope are
    // offered.
    qint64 tag = elementTagAtIndex(partial.location);
    if (tag >= m_elements.generalTextTag())
        tag = -1;
    const QVariantMap element = elementDictionary(tag);
    QStringList list = completionTitles(element);
    if (tag == -1 || element.value(JXScriptElementUseScriptAutoCompleteListKey).toBool()) {
        const QStringList words = autoCompleteListForElementTag(tag);
        const QString start = element.value(JXScriptElementAutoCompletePhraseStartDelimiterKey).toString();
        const QString end = element.value(JXScriptElementAutoCompletePhraseEndDelimiterKey).toString();
        // Delimiters limit the words only for elements that also collect phrases. In the other
        // cases the words are simply added after the element's own titles.
        if (!words.isEmpty() && element.value(JXScriptElementAutomaticallyAddPhrasesToAutoCompleteListKey).toBool()
            && (!start.isEmpty() || !end.isEmpty())) {
            const Range paragraphRange = paragraphTextRange(string, partial);
            const QString paragraph = string.mid(paragraphRange.location, paragraphRange.length);
            const qsizetype wordStart = partial.location - paragraphRange.location;
            const qsizetype wordEnd = std::min<qsizetype>(partial.max() - paragraphRange.location, paragraph.size());
            if (paragraph.isEmpty()) {
                // An empty paragraph can't have passed a start delimiter yet, so the words are
                // offered only if the element needs none.
                if (start.isEmpty())
                    list += words;
            } else {
                std::optional<qsizetype> phraseStart = 0;
                if (!start.isEmpty())
                    phraseStart = phraseStartAfterDelimiter(paragraph, start, wordStart);
                // The word must begin at or after the phrase start, and no end delimiter may lie
                // between that start and the end of the word. With "." and "-", the "HO" of "INT.
                // HO" is in the phrase (4 <= 5). The "DA" of "INT. HOUSE - DA" is not, because the
                // "-" at 11 comes before its end at 15.
                bool inPhrase = phraseStart.has_value() && *phraseStart <= wordStart;
                if (inPhrase && !end.isEmpty()) {
                    const qsizetype endFound = paragraph.indexOf(end, *phraseStart);
                    if (endFound >= 0 && endFound < wordEnd)
                        inPhrase = false;
                }
                // Inside the phrase the words replace the element's titles; outside it the titles
                // stand alone, so openings and times of day don't mix with places.
                if (inPhrase)
                    list = words;
            }
        } else {
            list += words;
        }
    }
    // With no candidates of its own, the helper stays silent while the user is merely typing, and
    // falls back to the platform's completions otherwise.
    if (list.isEmpty()) {
        if (PLMTypingCompletion::wasSuggestedWhileTyping())
            return {};
        return platformCompletions;
    }
    const QString word
        = partialWordRange.isNotFound() ? QString() : string.mid(partial.location, partial.length).toLower();
    QStringList result;
    for (const QString& entry : std::as_const(list)) {
        const QString lower = entry.toLower();
        // An entry must be longer than what is typed, so a finished word isn't offered again. An
        // empty word matches every entry that isn't empty.
        if (lower.startsWith(word) && lower.size() > word.size())
            result.append(entry);
    }
    if (indexOfSelectedItem)
        *indexOfSelectedItem = result.isEmpty() ? -1 : 0;
    return result;
}

// General text is refused, as is an element with neither titles nor the use of the project's
// words, since there would be nothing of the script's to offer.
bool JXScreenplayEditorHelper::shouldAllowAutoCompletionForRange(Range range) const
{
    if (m_textMode != 1)
        return true;
    const qint64 tag = elementTagAtIndex(range.location);
    if (tag < 0 || tag >= m_elements.generalTextTag())
        return false;
    const QVariantMap element = elementDictionary(tag);
    if (!completionTitles(element).isEmpty())
        return true;
    return element.value(JXScriptElementUseScriptAutoCompleteListKey).toBool();
}

// Widens or narrows the range so that it begins at a "(", since entries that start with one could
// not match a partial word without it.
Range JXScreenplayEditorHelper::adjustedRangeForUserCompletionRange(Range range) const
{
    if (m_textMode != 1)
        return range;
    // The empty range at the caret is also the sign by which
    // shouldInsertCompletion_forPartialWordRange_movement_isFinal knows a choice from the element
    // list; a range with length would be taken for a word.
    if (JXScreenplayHelperSharedState::shared().elementListRequested && m_textView)
        return Range(m_textView->selectedRange().location, 0);
    const platform::TextStorage* text = storage();
    if (!text || range.isNotFound() || range.length == 0 || range.max() > text->length())
        return range;
    const QString string = text->string();
    Range candidate = range;
    // If the range holds a "(", it is cut to begin at the last one; if one stands just before it,
    // it grows by one. For "(V" with only the "V" at 11 in the range, (11, 1) becomes (10, 2).
    const qsizetype parenthesis = string.mid(range.location, range.length).lastIndexOf(u'(');
    if (parenthesis >= 0)
        candidate = Range(range.location + parenthesis, range.length - parenthesis);
    else if (range.location > 0 && string.at(range.location - 1) == u'(')
        candidate = Range(range.location - 1, range.length + 1);
    else
        return range;
    // The new range is used only if one of the element's titles begins with "("; otherwise the
    // parenthesis is ordinary text and the word alone is completed.
    const QStringList titles = completionTitles(elementDictionary(elementTagAtIndex(range.location)));
    const bool takesParenthesis
        = std::any_of(titles.cbegin(), titles.cend(), [](const QString& title) { return title.startsWith(u'('); });
    return takesParenthesis ? candidate : range;
}

bool JXScreenplayEditorHelper::shouldInsertCompletion_forPartialWordRange_movement_isFinal(
    const QString& completion, Range partialWordRange, qint64 movement, bool isFinal)
{
    if (m_textMode != 1)
        return true;
    // The title's position in the list serves as the element's tag. False is returned for every
    // listed title, final or not, so that it never ends up in the text; a completion that isn't a
    // title is let through.
    if (partialWordRange.length == 0) {
        // From the element list: the element, not its title.
        const qsizetype tag = m_elements.allElementTitles().indexOf(completion);
        if (tag < 0)
            return true;
        if (isFinal)
            setCurrentElement(tag);
        return false;
    }
    // Only a final choice made with Return can leave a follow-up; other movements insert the
    // completion and nothing more.
    if (!isFinal || movement != platform::ReturnTextMovement)
        return true;
    const qint64 tag = elementTagAtIndex(partialWordRange.location);
    const QVariantMap element = elementDictionary(tag);
    if (element.isEmpty())
        return true;
    JXScreenplayHelperSharedState& shared = JXScreenplayHelperSharedState::shared();
    const QString lower = completion.toLower();
    for (const QVariant& value : element.value(JXScriptElementAutoCompleteListKey).toList()) {
        const QVariantMap entry = value.toMap();
        if (entry.value(JXScriptCompletionTitleKey).toString().toLower() == lower) {
            // The element's own entry decides before the general behaviour is looked at, and it
            // writes 0 as well, which clears a follow-up left from before.
            shared.pendingCompletionFollowUp = entry.value(JXScriptCompletionGoToNextLineKey).toBool() ? 1 : 0;
            return true;
        }
    }
    const qint64 behaviour = element.value(JXScriptElementInsertionBehaviourAfterGeneralAutoCompleteKey).toLongLong();
    // For a project word the element's general behaviour is noted. If it is 0 or the word isn't in
    // the list, the pending value stays as it was.
    if (behaviour != 0 && element.value(JXScriptElementUseScriptAutoCompleteListKey).toBool()) {
        const QStringList words = autoCompleteListForElementTag(tag);
        if (std::any_of(words.cbegin(), words.cend(), [&](const QString& w) { return w.toLower() == lower; }))
            shared.pendingCompletionFollowUp = behaviour;
    }
    return true;
}

// Returns the phrase worth adding, or nothing if the element collects none, a required start
// delimiter is missing or the phrase is known already. With "." and "-", "12. INT. HOUSE - NIGHT"
// is cut to " HOUSE ", trimmed to "HOUSE" and returned as "House".
std::optional<QString> JXScreenplayEditorHelper::phraseForAutoCompleteListFromLineEndingAtCharacterIndex_element(
    qsizetype index, qint64 tag) const
{
    const QVariantMap element = elementDictionary(tag);
    const platform::TextStorage* text = storage();
    if (element.isEmpty() || !element.value(JXScriptElementAutomaticallyAddPhrasesToAutoCompleteListKey).toBool()
        || !element.value(JXScriptElementUseScriptAutoCompleteListKey).toBool() || !text || text->length() == 0)
        return std::nullopt;
    const QString string = text->string();
    const qsizetype start = lineStart(string, index);
    const qsizetype end = lineEnd(string, start);
    // An index at the start of its line has no text before it to learn from, and an empty line has
    // none at all.
    if (index == start || end == start)
        return std::nullopt;
    QString phrase = string.mid(start, end - start);
    const QString startDelimiter = element.value(JXScriptElementAutoCompletePhraseStartDelimiterKey).toString();
    if (!startDelimiter.isEmpty()) {
        const std::optional<qsizetype> after = phraseStartAfterDelimiter(phrase, startDelimiter, phrase.size());
        if (!after)
            return std::nullopt;
        phrase = phrase.mid(*after);
    }
    const QString endDelimiter = element.value(JXScriptElementAutoCompletePhraseEndDelimiterKey).toString();
    // Unlike the start delimiter, the end one may be absent; the phrase then runs to the end of
    // the line.
    if (!endDelimiter.isEmpty()) {
        if (const qsizetype found = phrase.indexOf(endDelimiter); found >= 0)
            phrase = phrase.left(found);
    }
    const auto trim = [&](const std::function<bool(QChar)>& drop) {
        qsizetype first = 0;
        qsizetype last = phrase.size();
        while (first < last && drop(phrase.at(first)))
            ++first;
        while (last > first && drop(phrase.at(last - 1)))
            --last;
        phrase = phrase.mid(first, last - first);
    };
    trim([](QChar c) { return c.isPunct(); });
    trim([](QChar c) { return c.isSpace(); });
    if (phrase.isEmpty())
        return std::nullopt;
    // The comparison ignores case, so "HOUSE" in a heading isn't added beside an existing "House".
    const QString lower = phrase.toLower();
    const QStringList words = autoCompleteListForElementTag(tag);
    if (std::any_of(words.cbegin(), words.cend(), [&](const QString& w) { return w.toLower() == lower; }))
        return std::nullopt;
    // Only text wholly in capitals is recast, as mixed case is taken to be deliberate. The second
    // test leaves out phrases without cased letters, such as "42".
    if (phrase == phrase.toUpper() && phrase != phrase.toLower())
        phrase = titleCase(phrase);
    const QStringList titles = completionTitles(element);
    if (std::any_of(titles.cbegin(), titles.cend(), [&](const QString& t) { return t.toLower() == lower; }))
        return std::nullopt;
    return phrase;
}
