// The placeholder title and synopsis of untitled items, kept cheap by a cache of the snippets they came from.

#include "app/document/PLMItemPlaceholders.h"

#include "PLMCopyTitles.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMItemTextSummaries.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/JXStringPlainTextSyncing.h"
#include "framework/foundation/PLMUserInformation.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/StringSearch.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include <QFileInfo>
#include <algorithm>

namespace plmitemplaceholders {

// Each snippet runs 30 characters past the limit of its placeholder (330 against 300, 105 against
// 75), which gives cutAtWordAfterLimit room to finish the word that crosses the limit.
constexpr qsizetype textSnippetLength = 330;
constexpr qsizetype synopsisSnippetLength = 105;
constexpr qsizetype titlePlaceholderLimit = 75;
constexpr qsizetype synopsisPlaceholderLimit = 300;

// Neither punctuation nor whitespace nor a line break.
bool isWordCharacter(QChar c)
{
    return !platform::isPunctuation(c.unicode()) && !platform::isWhitespaceOrNewline(c.unicode());
}

// Gives -1 when there is no word character, so that left(index + 1) yields an empty string.
qsizetype lastWordCharacterIndex(const QString& text)
{
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (isWordCharacter(text.at(i)))
            return i;
    }
    return -1;
}

// The text cut at the end of the word that runs past the limit, or at the limit itself when that does not
// shorten it.
QString cutAtWordAfterLimit(const QString& text, qsizetype limit)
{
    const QString cut = JXStringAdditions::substringToEndOfWordAfterIndex(text, limit);
    return cut.size() < text.size() ? cut : text.left(limit);
}

QString collapsedSpacesAndTabs(QString text)
{
    // Tabs go first, so that a tab beside a space also forms a pair: "a", tab, space, "b" ends
    // with one space.
    text.replace(u'\t', u' ');
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
    return text;
}

bool isLineBreak(QChar c)
{
    return platform::isNewline(c.unicode());
}

} // namespace plmitemplaceholders

// The project is held by reference and must outlive this object.
PLMItemPlaceholders::PLMItemPlaceholders(const PLMProjectPort& project)
    : m_project(project)
{
}

bool PLMItemPlaceholders::titleAndSynopsisPlaceholdersNeedUpdatingForBinderDocument_checkMainText_checkSynopsis(
    const PLMBinderDocumentPointer& item, bool checkMainText, bool checkSynopsis) const
{
    if (!item)
        return false;
    const auto record = m_placeholderCache.constFind(item->uniqueID());
    const bool hasRecord = record != m_placeholderCache.cend();
    // A snippet no longer than wholeLimit was the whole string when it was taken, so growth alone
    // makes it stale: "Hello" still begins "Hello world", but 5 <= 329 and 5 < 11. A snippet of
    // full length (330 or 105) was possibly cut, and changes behind it do not count.
    const auto outOfDate = [](const QString& snippet, const QString& current, qsizetype wholeLimit) {
        if (snippet.isEmpty() && current.isEmpty())
            return false;
        return !current.startsWith(snippet) || (snippet.size() <= wholeLimit && snippet.size() < current.size());
    };
    const PLMItemTextQueriesPort& texts = PLMItemTextQueriesPort::of(m_project);
    // The test for a missing record must come first: record is then the end iterator and cannot be
    // dereferenced.
    if (checkMainText
        && (!hasRecord
            || outOfDate(record->textSnippet, texts.textStringForBinderDocument(item),
                plmitemplaceholders::textSnippetLength - 1)))
        return true;
    if (checkSynopsis
        && (!hasRecord
            || outOfDate(record->synopsisSnippet, texts.synopsisStringForBinderDocument(item),
                plmitemplaceholders::synopsisSnippetLength - 1)))
        return true;
    return false;
}

void PLMItemPlaceholders::updateTitleAndSynopsisPlaceholderCacheIfNecessaryForBinderDocument(
    const PLMBinderDocumentPointer& item) const
{
    // One stale snippet remakes the whole record, because the title can come from either string.
    if (!item
        || !titleAndSynopsisPlaceholdersNeedUpdatingForBinderDocument_checkMainText_checkSynopsis(item, true, true))
        return;
    const PLMItemTextQueriesPort& texts = PLMItemTextQueriesPort::of(m_project);
    const QString synopsis = texts.synopsisStringForBinderDocument(item);
    const QString text = texts.textStringForBinderDocument(item);
    PLMPlaceholderRecord record;
    record.synopsisSnippet = synopsis.left(plmitemplaceholders::synopsisSnippetLength);
    record.textSnippet = text.left(plmitemplaceholders::textSnippetLength);

    QString title = PLMItemTextSummaries::trimmedOfWhitespaceAndNewlines(
        record.synopsisSnippet.isEmpty() ? record.textSnippet : record.synopsisSnippet);
    if (!title.isEmpty()) {
        // The length up to which the source is covered, compared with the whole source below to
        // decide on "...". It stays 75 for a title that was not cut and becomes the cut's own
        // length otherwise.
        qsizetype limit = plmitemplaceholders::titlePlaceholderLimit;
        if (title.size() > plmitemplaceholders::titlePlaceholderLimit) {
            title = plmitemplaceholders::cutAtWordAfterLimit(title, plmitemplaceholders::titlePlaceholderLimit);
            limit = title.size();
        }
        // Set when the title ends at a natural place, which suppresses the "..." even if more text
        // follows.
        bool complete = false;
        const qsizetype firstBreak
            = std::find_if(title.cbegin(), title.cend(), plmitemplaceholders::isLineBreak) - title.cbegin();
        const bool hasBreak = firstBreak < title.size();
        // A first line without a letter or digit, such as "* * *", cannot serve as a title; its
        // line break then becomes a space and the following line joins it.
        const bool wordBeforeBreak = hasBreak && std::any_of(title.cbegin(), title.cbegin() + firstBreak, [](QChar c) {
            return platform::isAlphanumeric(c.unicode());
        });
        if (wordBeforeBreak) {
            // The first line is the title; closing punctuation that belongs to it stays.
            title = title.left(firstBreak);
            complete = true;
            // Only the last character after the final word decides: "The end:" loses its colon,
            // while a line ending in ?" keeps both marks. The empty test guards back(), which
            // needs at least one character.
            const qsizetype last = plmitemplaceholders::lastWordCharacterIndex(title);
            const QString tail = title.mid(last + 1);
            static const QString kept = QStringLiteral("?!'\"\u2019\u201D\u203A\u00BB\u201E\u00AB\u2039)]}");
            if (tail.isEmpty() || !kept.contains(tail.back()))
                title = title.left(last + 1);
        } else {
            if (hasBreak) {
                for (QChar& c : title) {
                    if (plmitemplaceholders::isLineBreak(c))
                        c = u' ';
                }
            }
            // Only a title taken from the synopsis is cut at a sentence end; one taken from the
            // text runs on to the limit. Six characters are the least that have an index 5 to look
            // at.
            if (!synopsis.isEmpty() && title.size() >= 6) {
                // The first sentence end from index 5 on; on equal positions a mark beats " - " beats "--".
                static const QString marks = QStringLiteral(".!?:\u2014\u2013\u2026");
                qsizetype mark = -1;
                qsizetype markLength = 0;
                for (qsizetype i = 5; i < title.size() && mark < 0; ++i) {
                    if (marks.contains(title.at(i))) {
                        mark = i;
                        markLength = 1;
                    } else if (title.mid(i, 3) == QLatin1String(" - ")) {
                        mark = i;
                        markLength = 3;
                    } else if (title.mid(i, 2) == QLatin1String("--")) {
                        mark = i;
                        markLength = 2;
                    }
                }
                // Only the first mark is tried. If an opening mark before it is still unclosed,
                // the title stays uncut.
                if (mark >= 0 && JXStringAdditions::allOpeningMarksAreBalanced(title.left(mark))) {
                    const QChar at = title.at(mark);
                    // A question or exclamation mark belongs to the title, so "Who did it? Nobody
                    // knows." gives "Who did it?"; other marks are dropped.
                    if (markLength == 1 && (at == u'?' || at == u'!')) {
                        title = title.left(mark + 1);
                        complete = true;
                    } else {
                        title = title.left(mark);
                        // "Anna leaves. Bob stays." gives "Anna leaves", which is complete. "Mr.
                        // Smith waits. He" gives "Mr. Smith waits", which is not, because of the
                        // full stop at index 2; it takes "..." if the synopsis is longer than
                        // limit.
                        complete = !std::any_of(
                            title.cbegin(), title.cend(), [](QChar c) { return c == u'.' || c == u'!' || c == u'?'; });
                    }
                }
            }
        }
        title = PLMItemTextSummaries::trimmedOfWhitespaceAndNewlines(title);
        title.replace(u'\t', u' ');
        // Measured on the string the title came from, not on its snippet. A synopsis of 200
        // characters cut at 78 gets "..." in place of any trailing punctuation; one of 70 gets
        // none, as 75 < 70 is false.
        const qsizetype wholeLength = synopsis.isEmpty() ? text.size() : synopsis.size();
        if (!complete && limit < wholeLength)
            title = title.left(plmitemplaceholders::lastWordCharacterIndex(title) + 1) + QStringLiteral("...");
        title = JXStringAdditions::drawingString(title);
    }
    if (title.isEmpty())
        title = item->isLeaf() ? platform::localized("Untitled Document") : platform::localized("Untitled Folder");
    record.titlePlaceholder = title;

    // Made from the text alone, whatever the synopsis holds; without text it stays empty.
    if (!record.textSnippet.isEmpty()) {
        QString placeholder = record.textSnippet;
        qsizetype limit = plmitemplaceholders::synopsisPlaceholderLimit;
        if (placeholder.size() > plmitemplaceholders::synopsisPlaceholderLimit) {
            placeholder
                = plmitemplaceholders::cutAtWordAfterLimit(placeholder, plmitemplaceholders::synopsisPlaceholderLimit);
            // Taken before newlines and spaces are removed, so that it still counts characters of
            // the original text: 304 of 310 gives "...", whereas a text of 280 keeps the limit 300
            // and gets none.
            limit = placeholder.size();
        }
        placeholder = PLMItemTextSummaries::trimmedOfWhitespaceAndNewlines(plmitemplaceholders::collapsedSpacesAndTabs(
            JXStringPlainTextSyncing::stringByRemovingExtraNewlines(placeholder)));
        if (limit < text.size())
            placeholder = placeholder.left(plmitemplaceholders::lastWordCharacterIndex(placeholder) + 1)
                + QStringLiteral("...");
        record.synopsisPlaceholder = JXStringAdditions::drawingString(placeholder);
    }
    // Replaces any earlier record, storing the snippets together with the placeholders made from
    // them, so the next check compares against the right beginnings.
    m_placeholderCache.insert(item->uniqueID(), record);
}
