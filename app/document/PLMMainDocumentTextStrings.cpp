// Short plain-text views of items (text, notes, synopsis, comments, tooltips, automatic synopses) and the
// placeholder title and synopsis of untitled items, kept cheap by a cache of the snippets they came from; and
// the comparisons of an item's files with another project's item folder, which the item text store makes.
#include "PLMMainDocument.h"

#include "PLMItemTextFiles.h"

#include "app/binder/PLMBinderTree.h"
#include "framework/foundation/JXAttributedStringUtilities.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/JXStringPlainTextSyncing.h"
#include "framework/media/JXWebArchiver.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXWordCounting.h"
#include "platform/appkit/PDFEngine.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/Localized.h"
#include "platform/text/TextStorage.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <type_traits>

namespace {

constexpr qsizetype textSnippetLength = 330;
constexpr qsizetype synopsisSnippetLength = 105;
constexpr qsizetype titlePlaceholderLimit = 75;
constexpr qsizetype synopsisPlaceholderLimit = 300;
constexpr qsizetype synopsisTruncationLength = 500;
constexpr qsizetype toolTipLength = 100;

bool isRootOrMissing(const PLMBinderDocumentPointer& item)
{
    return !item || item->isSpecialRootFolderType();
}

QString trimmedOfWhitespaceAndNewlines(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && platform::isWhitespaceOrNewline(text.at(start).unicode()))
        ++start;
    while (end > start && platform::isWhitespaceOrNewline(text.at(end - 1).unicode()))
        --end;
    return text.mid(start, end - start);
}

// Neither punctuation nor whitespace nor a line break.
bool isWordCharacter(QChar c)
{
    return !platform::isPunctuation(c.unicode()) && !platform::isWhitespaceOrNewline(c.unicode());
}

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
    text.replace(u'\t', u' ');
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
    return text;
}

bool isLineBreak(QChar c)
{
    return platform::isNewline(c.unicode());
}

} // namespace

// The string of the item's open storage when its texts are open, else its search string; empty for roots.
template <typename Storage>
QString PLMMainDocument::openOrIndexedString(const Pointer& item, std::shared_ptr<Storage> PLMTextStorages::*storage,
    QString PLMSearchIndexStrings::*indexed) const
{
    if (isRootOrMissing(item))
        return QString();
    const auto entry = m_itemTextStore.openTextStorages().value(item->uniqueID());
    if (entry && (*entry).*storage)
        return ((*entry).*storage)->string();
    // Open notes or synopsis without a storage were read empty.
    bool isMainText = false;
    if constexpr (std::is_same_v<Storage, JXTextStorage>)
        isMainText = storage == &PLMTextStorages::mainTextStorage;
    if (entry && !isMainText)
        return QString();
    return searchIndexStrings().value(item->uniqueID()).*indexed;
}

QString PLMMainDocument::textStringForBinderDocument(const Pointer& item) const
{
    // As openOrIndexedString, for the packed search text.
    if (isRootOrMissing(item))
        return QString();
    const auto entry = m_itemTextStore.openTextStorages().value(item->uniqueID());
    if (entry && entry->mainTextStorage) {
        // A text held one byte a character is read as a copy: string() would widen it for good.
        const JXTextStorage& text = *entry->mainTextStorage;
        return text.holdsNarrowCharacters() ? text.substring(platform::Range(0, text.length())) : text.string();
    }
    const auto held = searchIndexStrings().constFind(item->uniqueID());
    return held == searchIndexStrings().cend() ? QString() : held->text.toString();
}

quint64 PLMMainDocument::wordCountForBinderDocument(const Pointer& item)
{
    if (!item || !item->isTextType())
        return 0;
    const QString& uuid = item->uniqueID();
    // Loading or closing an item's texts drops its kept count, so a kept count is never that of an open text.
    QHash<QString, quint64>& wordCounts = m_itemTextStore.wordCounts();
    const auto cached = wordCounts.constFind(uuid);
    if (cached != wordCounts.constEnd())
        return cached.value();
    const PLMItemTextStore::TextStoragesTable& openTexts = m_itemTextStore.openTextStorages();
    if (const auto open = openTexts.constFind(uuid); open != openTexts.constEnd() && open.value()->mainTextStorage)
        return quint64(std::max<qint64>(0, open.value()->mainTextStorage->wordCount()));
    const QString text = textStringForBinderDocument(item);
    const quint64 count
        = quint64(std::max<qint64>(0, JXWordCounting::wordCountForRange(text, platform::Range(0, text.size()), false)));
    wordCounts.insert(uuid, count);
    return count;
}

QString PLMMainDocument::synopsisStringForBinderDocument(const Pointer& item) const
{
    return openOrIndexedString(item, &PLMTextStorages::synopsisTextStorage, &PLMSearchIndexStrings::synopsis);
}

QString PLMMainDocument::notesStringForBinderDocument(const Pointer& item) const
{
    return openOrIndexedString(item, &PLMTextStorages::notesTextStorage, &PLMSearchIndexStrings::notes);
}

QString PLMMainDocument::allCommentsStringForBinderDocument(const Pointer& item) const
{
    if (!item || !item->isTextType())
        return QString();
    const auto entry = m_itemTextStore.openTextStorages().value(item->uniqueID());
    if (entry && entry->mainTextStorage)
        return JXAttributedStringCommentedTextAdditions::allCommentsAsString(*entry->mainTextStorage);
    return searchIndexStrings().value(item->uniqueID()).comments;
}

bool PLMMainDocument::binderDocumentHasComments(const Pointer& item) const
{
    if (!item || !item->isTextType())
        return false;
    const auto entry = m_itemTextStore.openTextStorages().value(item->uniqueID());
    if (entry && entry->mainTextStorage)
        return !entry->mainTextStorage->comments().isEmpty();
    return !searchIndexStrings().value(item->uniqueID()).comments.isEmpty();
}

bool PLMMainDocument::binderDocumentHasText(const Pointer& item) const
{
    return !textStringForBinderDocument(item).isEmpty();
}

bool PLMMainDocument::binderDocumentHasSynopsis(const Pointer& item) const
{
    return !synopsisStringForBinderDocument(item).isEmpty();
}

bool PLMMainDocument::binderDocumentHasText(const PLMBinderDocument& item) const
{
    return binderDocumentHasText(const_cast<PLMBinderDocument&>(item).sharedFromThis());
}

bool PLMMainDocument::binderDocumentHasSynopsis(const PLMBinderDocument& item) const
{
    return binderDocumentHasSynopsis(const_cast<PLMBinderDocument&>(item).sharedFromThis());
}

QString PLMMainDocument::textStringToolTipForBinderDocument(const Pointer& item) const
{
    QString tip = trimmedOfWhitespaceAndNewlines(textStringForBinderDocument(item));
    if (tip.size() > toolTipLength)
        tip = tip.left(toolTipLength) + QStringLiteral("...");
    if (item && !item->keywords().isEmpty()) {
        tip += QStringLiteral(" (%1: %2)")
                   .arg(platform::localized("Keywords"),
                       item->keywordStringFromProjectKeywords_joinedByString(*this, QStringLiteral(", ")));
    }
    return JXStringAdditions::drawingString(tip);
}

// --- Synopses ------------------------------------------------------------------------------------------------

QString PLMItemTextQueriesPort::synopsisFromString_truncate(const QString& string, bool truncate)
{
    QString synopsis = collapsedSpacesAndTabs(JXStringPlainTextSyncing::stringByRemovingExtraNewlines(string));
    if (truncate && synopsis.size() > synopsisTruncationLength)
        synopsis = synopsis.left(synopsisTruncationLength) + QStringLiteral("...");
    return JXStringAdditions::drawingString(synopsis);
}

QString PLMItemTextQueriesPort::synopsisByTruncatingAttributedString(
    const std::optional<platform::AttributedString>& text)
{
    if (!text)
        return QString();
    return synopsisFromString_truncate(
        JXAttributedStringUtilities::stringWithAttachmentsRepresentedByString(*text, QString()), true);
}

QString PLMMainDocument::synopsisFromTextOfBinderDocument(const Pointer& item)
{
    const QString path = filePathForBinderDocument(item);
    if (!item || path.isEmpty() || !QFileInfo::exists(path))
        return QString();
    if (item->isTextType()) {
        if (areTextStoragesLoadedForBinderDocument(item)) {
            if (const auto storage = mainTextStorageForBinderDocument(item))
                return synopsisByTruncatingAttributedString(*storage);
        }
        const std::optional<QByteArray> data = platform::readFileContents(path);
        if (!data)
            return QString();
        return synopsisByTruncatingAttributedString(
            PLMItemTextFiles::attributedStringFromData(*data, QString(), QString(), false));
    }
    switch (item->type()) {
    case PLMBinderDocument::ImageType:
        return platform::localized("Image Document");
    case PLMBinderDocument::PDFType: {
        QString text;
        if (const std::unique_ptr<platform::PDFEngineDocument> pdf = platform::PDFEngine::documentWithPath(path)) {
            for (int page = 0; page < pdf->pageCount(); ++page) {
                if (const std::unique_ptr<platform::PDFEnginePage> pdfPage = pdf->page(page))
                    text += pdfPage->text(QRectF()) + u'\n';
            }
        }
        const QString synopsis = synopsisFromString_truncate(text, true);
        return synopsis.isEmpty() ? platform::localized("PDF Document") : synopsis;
    }
    case PLMBinderDocument::MediaType:
        return platform::localized("Media");
    case PLMBinderDocument::WebArchiveType: {
        const QString synopsis
            = synopsisFromString_truncate(JXWebArchiver::plainTextStringForWebArchiveAtPath(path), true);
        return synopsis.isEmpty() ? platform::localized("Web Document") : synopsis;
    }
    case PLMBinderDocument::OtherType:
        return platform::localized("Linked File");
    default:
        return QString();
    }
}

// --- Placeholders --------------------------------------------------------------------------------------------

bool PLMMainDocument::titleAndSynopsisPlaceholdersNeedUpdatingForBinderDocument_checkMainText_checkSynopsis(
    const Pointer& item, bool checkMainText, bool checkSynopsis) const
{
    if (!item)
        return false;
    const auto record = m_placeholderCache.constFind(item->uniqueID());
    const bool hasRecord = record != m_placeholderCache.cend();
    const auto outOfDate = [](const QString& snippet, const QString& current, qsizetype wholeLimit) {
        if (snippet.isEmpty() && current.isEmpty())
            return false;
        return !current.startsWith(snippet) || (snippet.size() <= wholeLimit && snippet.size() < current.size());
    };
    if (checkMainText
        && (!hasRecord || outOfDate(record->textSnippet, textStringForBinderDocument(item), textSnippetLength - 1)))
        return true;
    if (checkSynopsis
        && (!hasRecord
            || outOfDate(record->synopsisSnippet, synopsisStringForBinderDocument(item), synopsisSnippetLength - 1)))
        return true;
    return false;
}

void PLMMainDocument::updateTitleAndSynopsisPlaceholderCacheIfNecessaryForBinderDocument(const Pointer& item) const
{
    if (!item
        || !titleAndSynopsisPlaceholdersNeedUpdatingForBinderDocument_checkMainText_checkSynopsis(item, true, true))
        return;
    const QString synopsis = synopsisStringForBinderDocument(item);
    const QString text = textStringForBinderDocument(item);
    PLMPlaceholderRecord record;
    record.synopsisSnippet = synopsis.left(synopsisSnippetLength);
    record.textSnippet = text.left(textSnippetLength);

    QString title = trimmedOfWhitespaceAndNewlines(
        record.synopsisSnippet.isEmpty() ? record.textSnippet : record.synopsisSnippet);
    if (!title.isEmpty()) {
        qsizetype limit = titlePlaceholderLimit;
        if (title.size() > titlePlaceholderLimit) {
            title = cutAtWordAfterLimit(title, titlePlaceholderLimit);
            limit = title.size();
        }
        bool complete = false;
        const qsizetype firstBreak = std::find_if(title.cbegin(), title.cend(), isLineBreak) - title.cbegin();
        const bool hasBreak = firstBreak < title.size();
        const bool wordBeforeBreak = hasBreak && std::any_of(title.cbegin(), title.cbegin() + firstBreak, [](QChar c) {
            return platform::isAlphanumeric(c.unicode());
        });
        if (wordBeforeBreak) {
            // The first line is the title; closing punctuation that belongs to it stays.
            title = title.left(firstBreak);
            complete = true;
            const qsizetype last = lastWordCharacterIndex(title);
            const QString tail = title.mid(last + 1);
            static const QString kept = QStringLiteral("?!'\"\u2019\u201D\u203A\u00BB\u201E\u00AB\u2039)]}");
            if (tail.isEmpty() || !kept.contains(tail.back()))
                title = title.left(last + 1);
        } else {
            if (hasBreak) {
                for (QChar& c : title) {
                    if (isLineBreak(c))
                        c = u' ';
                }
            }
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
                if (mark >= 0 && JXStringAdditions::allOpeningMarksAreBalanced(title.left(mark))) {
                    const QChar at = title.at(mark);
                    if (markLength == 1 && (at == u'?' || at == u'!')) {
                        title = title.left(mark + 1);
                        complete = true;
                    } else {
                        title = title.left(mark);
                        complete = !std::any_of(
                            title.cbegin(), title.cend(), [](QChar c) { return c == u'.' || c == u'!' || c == u'?'; });
                    }
                }
            }
        }
        title = trimmedOfWhitespaceAndNewlines(title);
        title.replace(u'\t', u' ');
        const qsizetype wholeLength = synopsis.isEmpty() ? text.size() : synopsis.size();
        if (!complete && limit < wholeLength)
            title = title.left(lastWordCharacterIndex(title) + 1) + QStringLiteral("...");
        title = JXStringAdditions::drawingString(title);
    }
    if (title.isEmpty())
        title = item->isLeaf() ? platform::localized("Untitled Document") : platform::localized("Untitled Folder");
    record.titlePlaceholder = title;

    if (!record.textSnippet.isEmpty()) {
        QString placeholder = record.textSnippet;
        qsizetype limit = synopsisPlaceholderLimit;
        if (placeholder.size() > synopsisPlaceholderLimit) {
            placeholder = cutAtWordAfterLimit(placeholder, synopsisPlaceholderLimit);
            limit = placeholder.size();
        }
        placeholder = trimmedOfWhitespaceAndNewlines(
            collapsedSpacesAndTabs(JXStringPlainTextSyncing::stringByRemovingExtraNewlines(placeholder)));
        if (limit < text.size())
            placeholder = placeholder.left(lastWordCharacterIndex(placeholder) + 1) + QStringLiteral("...");
        record.synopsisPlaceholder = JXStringAdditions::drawingString(placeholder);
    }
    m_placeholderCache.insert(item->uniqueID(), record);
}

QString PLMMainDocument::titleOrPlaceholderTitleForBinderDocument(const Pointer& item) const
{
    return item ? titleOrPlaceholderTitleForBinderDocument(*item) : QString();
}

QString PLMMainDocument::titleOrPlaceholderTitleForBinderDocument(const PLMBinderDocument& item) const
{
    if (!item.title().isEmpty())
        return item.title();
    switch (item.type()) {
    case PLMBinderDocument::DraftFolderType:
        return platform::localized("Draft");
    case PLMBinderDocument::ResearchFolderType:
        return platform::localized("Research");
    case PLMBinderDocument::TrashFolderType:
        return platform::localized("Trash");
    default:
        break;
    }
    const Pointer pointer = const_cast<PLMBinderDocument&>(item).sharedFromThis();
    updateTitleAndSynopsisPlaceholderCacheIfNecessaryForBinderDocument(pointer);
    const QString placeholder = m_placeholderCache.value(item.uniqueID()).titlePlaceholder;
    if (!placeholder.isEmpty())
        return placeholder;
    return item.isLeaf() ? platform::localized("Untitled Document") : platform::localized("Untitled Folder");
}

QString PLMMainDocument::displayTitleForBinderDocument(const PLMBinderDocument& item) const
{
    if (!item.title().isEmpty() || item.isSpecialRootFolderType())
        return titleOrPlaceholderTitleForBinderDocument(item);
    const Pointer pointer = const_cast<PLMBinderDocument&>(item).sharedFromThis();
    if (textStringForBinderDocument(pointer).isEmpty() && synopsisStringForBinderDocument(pointer).isEmpty())
        return QString();
    return titleOrPlaceholderTitleForBinderDocument(item);
}

QString PLMMainDocument::placeholderSynopsisStringForBinderDocument(const Pointer& item) const
{
    if (!item)
        return QString();
    updateTitleAndSynopsisPlaceholderCacheIfNecessaryForBinderDocument(item);
    return m_placeholderCache.value(item->uniqueID()).synopsisPlaceholder;
}

QString PLMMainDocument::searchIndexTitleForUniqueID(const QString& uuid) const
{
    const auto it = searchIndexStrings().constFind(uuid);
    return it == searchIndexStrings().cend() ? QString() : it->title;
}

// --- Another project's item folders --------------------------------------------------------------------------

bool PLMMainDocument::
    mainTextOnDiskForBinderDocument_matchesMainTextInExternalDocumentContainer_existingModDate_externalModDate(
        const Pointer& item, const QString& folderPath, QDateTime* existingModDate, QDateTime* externalModDate) const
{
    return m_itemTextStore.mainTextOnDiskMatchesItemFolder(item, folderPath, existingModDate, externalModDate);
}

bool PLMMainDocument::
    notesTextOnDiskForBinderDocument_matchesNotesTextInExternalDocumentContainer_existingModDate_externalModDate(
        const Pointer& item, const QString& folderPath, QDateTime* existingModDate, QDateTime* externalModDate) const
{
    return m_itemTextStore.notesTextOnDiskMatchesItemFolder(item, folderPath, existingModDate, externalModDate);
}

bool PLMMainDocument::
    synopsisTextOnDiskForBinderDocument_matchesSynopsisTextInExternalDocumentContainer_existingModDate_externalModDate(
        const Pointer& item, const QString& folderPath, QDateTime* existingModDate, QDateTime* externalModDate) const
{
    return m_itemTextStore.synopsisTextOnDiskMatchesItemFolder(item, folderPath, existingModDate, externalModDate);
}
