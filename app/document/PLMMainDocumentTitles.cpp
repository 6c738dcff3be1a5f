// Titles of copied items, made unique among their siblings; names of older item files; and the one-time
// replacement of the template placeholders of a project made from a template.
#include "PLMMainDocument.h"

#include "PLMCopyTitles.h"

#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMItemTextSummaries.h"
#include "framework/foundation/PLMUserInformation.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/StringSearch.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"

#include "PLMItemPlaceholders.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMProjectPort.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/JXStringPlainTextSyncing.h"
#include <QFileInfo>
#include <algorithm>

QString PLMMainDocument::uniqueTitleFromTitleOfBinderDocument_withNewParent_divider(
    const Pointer& item, const Pointer& newParent, const QString& divider) const
{
    if (!item || item->title().isEmpty())
        return QString();
    const QString separator = divider.isNull() ? QStringLiteral("-") : divider;
    PLMBinderDocumentList siblings;
    if (newParent)
        siblings = newParent->binderChildren();
    else if (const Pointer parent = item->binderParent())
        siblings = parent->binderChildren();
    else
        siblings = m_binderController->contents();

    quint64 number = 0;
    quint64 padding = 0;
    const QString base = PLMCopyTitles::basenameFromTitle_currentNumber_divider_zeroPadding(
        item->title(), &number, separator, &padding);
    const auto candidateFor = [&](quint64 value) -> QString {
        if (value == 0)
            return base;
        QString formatted = QString::number(value);
        if (padding >= 2)
            formatted = formatted.rightJustified(qsizetype(padding), u'0');
        return base + separator + formatted;
    };
    QString candidate = candidateFor(number);
    bool clashed = true;
    while (clashed) {
        clashed = false;
        for (const Pointer& sibling : siblings) {
            if (sibling == item || sibling->title().compare(candidate, Qt::CaseInsensitive) != 0)
                continue;
            candidate = candidateFor(++number);
            clashed = true;
        }
    }
    return candidate;
}

// --- Template placeholders -----------------------------------------------------------------------------------

void PLMMainDocument::substituteTemplatePlaceholdersWithInformationFromAddressBook()
{
    struct Tag {
        QString tag;
        QString value;
    };
    QList<Tag> tags {
        {QStringLiteral("<$template_firstName>"), platform::localized("Your Name")},
        {QStringLiteral("<$template_lastName>"), QString()},
        {QStringLiteral("<$template_initial>"), QString()},
        {QStringLiteral("<$template_fullName>"), platform::localized("Your Name")},
        {QStringLiteral("<$template_street>"), platform::localized("Your Address")},
        {QStringLiteral("<$template_city>"), QString()},
        {QStringLiteral("<$template_state>"), QString()},
        {QStringLiteral("<$template_ZIP>"), QString()},
        {QStringLiteral("<$template_country>"), QString()},
        {QStringLiteral("<$template_phoneNumber>"), platform::localized("Your phone number")},
        {QStringLiteral("<$template_email>"), platform::localized("Your e-mail address")},
        {QStringLiteral("<$template_projectName>"), QFileInfo(projectPath()).completeBaseName()},
    };
    const auto set = [&tags](const char* tag, const QString& value) {
        for (Tag& entry : tags) {
            if (entry.tag == QLatin1String(tag))
                entry.value = value;
        }
    };
    const auto setNames = [&](const QString& first, const QString& last, const QString& full) {
        set("<$template_firstName>", first);
        set("<$template_lastName>", last);
        set("<$template_fullName>", full);
        set("<$template_initial>", full.left(1).toUpper());
    };

    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QString first = defaults.stringForKey(PLMUserFirstName);
    const QString last = defaults.stringForKey(PLMUserLastName);
    if (!first.isEmpty())
        set("<$template_firstName>", first);
    if (!last.isEmpty())
        set("<$template_lastName>", last);
    if (!first.isEmpty() || !last.isEmpty()) {
        const QString full = !first.isEmpty() && !last.isEmpty() ? QStringLiteral("%1 %2").arg(first, last)
                                                                 : (first.isEmpty() ? last : first);
        set("<$template_fullName>", full);
        set("<$template_initial>", full.left(1).toUpper());
    }
    const QString addressKeys[]
        = {PLMUserAddressStreet, PLMUserAddressCity, PLMUserAddressState, PLMUserAddressZIP, PLMUserAddressCountry};
    const char* addressTags[]
        = {"<$template_street>", "<$template_city>", "<$template_state>", "<$template_ZIP>", "<$template_country>"};
    if (std::any_of(std::begin(addressKeys), std::end(addressKeys),
            [&defaults](const QString& key) { return !defaults.stringForKey(key).isEmpty(); })) {
        for (int i = 0; i < 5; ++i)
            set(addressTags[i], defaults.stringForKey(addressKeys[i]));
    }
    if (const QString phone = defaults.stringForKey(PLMUserPhoneNumber); !phone.isEmpty())
        set("<$template_phoneNumber>", phone);
    if (const QString email = defaults.stringForKey(PLMUserEmailAddress); !email.isEmpty())
        set("<$template_email>", email);

    const PLMUserInformation& user = PLMUserInformation::sharedUserInformation();
    if (user.userInformationIsAvailable()) {
        if (user.fullName().size() > 1)
            setNames(user.firstName(), user.lastName(), user.fullName());
        const QString values[]
            = {user.addressStreet(), user.addressCity(), user.addressState(), user.addressZIP(), user.addressCountry()};
        for (int i = 0; i < 5; ++i) {
            if (!values[i].isEmpty())
                set(addressTags[i], values[i]);
        }
        if (!user.phoneNumber().isEmpty())
            set("<$template_phoneNumber>", user.phoneNumber());
        if (!user.email().isEmpty())
            set("<$template_email>", user.email());
    }

    beginTemporaryTextStoragesAccess();
    for (const Pointer& item : allBinderDocuments()) {
        const std::shared_ptr<JXTextStorage> text = mainTextStorageForBinderDocument(item);
        if (!text)
            continue;
        bool changed = false;
        for (const Tag& tag : tags) {
            qsizetype from = 0;
            while (from <= text->length()) {
                const platform::Range match = platform::rangeOfString(text->string(), tag.tag,
                    platform::CaseInsensitiveSearch, platform::Range(from, text->length() - from));
                if (match.isNotFound())
                    break;
                if (!tag.value.isEmpty()) {
                    const bool upperCase = text->string().mid(match.location, match.length) == tag.tag.toUpper();
                    const QString value = upperCase ? tag.value.toUpper() : tag.value;
                    text->replaceCharacters(match, value);
                    from = match.location + value.size();
                } else {
                    const platform::ParagraphBounds paragraph = platform::paragraphBounds(text->string(), match);
                    const bool wholeParagraph
                        = paragraph.start == match.location && paragraph.contentsEnd == match.max();
                    text->replaceCharacters(
                        wholeParagraph ? platform::Range(paragraph.start, paragraph.end - paragraph.start) : match,
                        QString());
                    from = wholeParagraph ? paragraph.start : match.location;
                }
                changed = true;
                markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, 0, false);
            }
        }
        if (changed) {
            if (platform::UndoManager* undo = undoManagerForBinderDocument(item))
                undo->removeAllActions();
            if (platform::UndoManager* notesUndo = notesUndoManagerForBinderDocument(item))
                notesUndo->removeAllActions();
        }
    }
    m_writingSession.clearWritingHistory();
    saveDocument(nullptr);
    endTemporaryTextStoragesAccess();
}

// --- PLMItemPlaceholders

namespace plmitemplaceholders {

constexpr qsizetype textSnippetLength = 330;
constexpr qsizetype synopsisSnippetLength = 105;
constexpr qsizetype titlePlaceholderLimit = 75;
constexpr qsizetype synopsisPlaceholderLimit = 300;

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

} // namespace plmitemplaceholders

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
    const auto outOfDate = [](const QString& snippet, const QString& current, qsizetype wholeLimit) {
        if (snippet.isEmpty() && current.isEmpty())
            return false;
        return !current.startsWith(snippet) || (snippet.size() <= wholeLimit && snippet.size() < current.size());
    };
    const PLMItemTextQueriesPort& texts = PLMItemTextQueriesPort::of(m_project);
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
        qsizetype limit = plmitemplaceholders::titlePlaceholderLimit;
        if (title.size() > plmitemplaceholders::titlePlaceholderLimit) {
            title = plmitemplaceholders::cutAtWordAfterLimit(title, plmitemplaceholders::titlePlaceholderLimit);
            limit = title.size();
        }
        bool complete = false;
        const qsizetype firstBreak
            = std::find_if(title.cbegin(), title.cend(), plmitemplaceholders::isLineBreak) - title.cbegin();
        const bool hasBreak = firstBreak < title.size();
        const bool wordBeforeBreak = hasBreak && std::any_of(title.cbegin(), title.cbegin() + firstBreak, [](QChar c) {
            return platform::isAlphanumeric(c.unicode());
        });
        if (wordBeforeBreak) {
            // The first line is the title; closing punctuation that belongs to it stays.
            title = title.left(firstBreak);
            complete = true;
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
        title = PLMItemTextSummaries::trimmedOfWhitespaceAndNewlines(title);
        title.replace(u'\t', u' ');
        const qsizetype wholeLength = synopsis.isEmpty() ? text.size() : synopsis.size();
        if (!complete && limit < wholeLength)
            title = title.left(plmitemplaceholders::lastWordCharacterIndex(title) + 1) + QStringLiteral("...");
        title = JXStringAdditions::drawingString(title);
    }
    if (title.isEmpty())
        title = item->isLeaf() ? platform::localized("Untitled Document") : platform::localized("Untitled Folder");
    record.titlePlaceholder = title;

    if (!record.textSnippet.isEmpty()) {
        QString placeholder = record.textSnippet;
        qsizetype limit = plmitemplaceholders::synopsisPlaceholderLimit;
        if (placeholder.size() > plmitemplaceholders::synopsisPlaceholderLimit) {
            placeholder
                = plmitemplaceholders::cutAtWordAfterLimit(placeholder, plmitemplaceholders::synopsisPlaceholderLimit);
            limit = placeholder.size();
        }
        placeholder = PLMItemTextSummaries::trimmedOfWhitespaceAndNewlines(plmitemplaceholders::collapsedSpacesAndTabs(
            JXStringPlainTextSyncing::stringByRemovingExtraNewlines(placeholder)));
        if (limit < text.size())
            placeholder = placeholder.left(plmitemplaceholders::lastWordCharacterIndex(placeholder) + 1)
                + QStringLiteral("...");
        record.synopsisPlaceholder = JXStringAdditions::drawingString(placeholder);
    }
    m_placeholderCache.insert(item->uniqueID(), record);
}
