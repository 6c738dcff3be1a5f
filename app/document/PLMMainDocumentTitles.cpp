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

// Splits the item's title into base and number, then counts the number up until no sibling has the
// resulting title. A null item or an empty title gives a null string. The item is not renamed
// here; the caller gets the title back.
QString PLMMainDocument::uniqueTitleFromTitleOfBinderDocument_withNewParent_divider(
    const Pointer& item, const Pointer& newParent, const QString& divider) const
{
    if (!item || item->title().isEmpty())
        return QString();
    // Only a null divider falls back to "-"; an empty but non-null one is kept and joins base and
    // number directly.
    const QString separator = divider.isNull() ? QStringLiteral("-") : divider;
    PLMBinderDocumentList siblings;
    // Without a new parent the title is checked among the item's present siblings, and for an item
    // with no parent among the top-level contents.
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
    // Zero stands for "no number" and gives the bare base without a divider. Padding is a minimum
    // width: with padding 3, 7 becomes "007", while 1000 keeps its four digits.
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
    // A raised number may clash with a sibling already passed, so passes repeat until one finds no
    // clash. With base "Scene", number 0, divider "-" and siblings "Scene-1", "Scene": the first
    // pass moves to "Scene-1", the second to "Scene-2", and the third ends the loop.
    while (clashed) {
        clashed = false;
        for (const Pointer& sibling : siblings) {
            // The item itself is skipped, so it can keep its own title when no other sibling has
            // it. Titles differing only in case count as equal.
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
    // An empty value is meaningful: the replacement loop then deletes the placeholder instead of
    // filling it.
    struct Tag {
        QString tag;
        QString value;
    };
    // Starting values, which later steps override in order: first the stored defaults, then the
    // shared user information. The order of those steps therefore decides which source wins.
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
    // The tag must match an entry exactly, including case; an unknown tag changes nothing.
    const auto set = [&tags](const char* tag, const QString& value) {
        for (Tag& entry : tags) {
            if (entry.tag == QLatin1String(tag))
                entry.value = value;
        }
    };
    // Overwrites all four name entries together, even with empty strings, so a first or last name
    // from the stored defaults does not survive beside a full name from another source.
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
    // "Ann" and "Lee" give "Ann Lee" with initial "A"; if just one of the names is set, it serves
    // as the full name.
    if (!first.isEmpty() || !last.isEmpty()) {
        const QString full = !first.isEmpty() && !last.isEmpty() ? QStringLiteral("%1 %2").arg(first, last)
                                                                 : (first.isEmpty() ? last : first);
        set("<$template_fullName>", full);
        set("<$template_initial>", full.left(1).toUpper());
    }
    // These keys, the tags below and the values array further down are matched by index, so all
    // three must keep the same order and length.
    const QString addressKeys[]
        = {PLMUserAddressStreet, PLMUserAddressCity, PLMUserAddressState, PLMUserAddressZIP, PLMUserAddressCountry};
    const char* addressTags[]
        = {"<$template_street>", "<$template_city>", "<$template_state>", "<$template_ZIP>", "<$template_country>"};
    // One filled part is enough to set all five. The empty parts are set too, so the "Your
    // Address" text does not remain next to a real city.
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
        // An empty or one-character full name is ignored, leaving the names gathered so far.
        if (user.fullName().size() > 1)
            setNames(user.firstName(), user.lastName(), user.fullName());
        const QString values[]
            = {user.addressStreet(), user.addressCity(), user.addressState(), user.addressZIP(), user.addressCountry()};
        // Unlike the stored defaults, each part is applied on its own, and an empty one leaves the
        // earlier value in place.
        for (int i = 0; i < 5; ++i) {
            if (!values[i].isEmpty())
                set(addressTags[i], values[i]);
        }
        if (!user.phoneNumber().isEmpty())
            set("<$template_phoneNumber>", user.phoneNumber());
        if (!user.email().isEmpty())
            set("<$template_email>", user.email());
    }

    // Paired with the end call at the bottom, after the save. The loop has no early return; adding
    // one would leave this access open.
    beginTemporaryTextStoragesAccess();
    for (const Pointer& item : allBinderDocuments()) {
        const std::shared_ptr<JXTextStorage> text = mainTextStorageForBinderDocument(item);
        if (!text)
            continue;
        bool changed = false;
        for (const Tag& tag : tags) {
            qsizetype from = 0;
            // The length is read anew on each turn because every replacement can change it.
            while (from <= text->length()) {
                const platform::Range match = platform::rangeOfString(text->string(), tag.tag,
                    platform::CaseInsensitiveSearch, platform::Range(from, text->length() - from));
                if (match.isNotFound())
                    break;
                if (!tag.value.isEmpty()) {
                    // The search ignores case, so an all-capitals placeholder is found too and
                    // gets its value in capitals: "<$TEMPLATE_LASTNAME>" with "Lee" becomes "LEE".
                    // Any other spelling takes the value unchanged.
                    const bool upperCase = text->string().mid(match.location, match.length) == tag.tag.toUpper();
                    const QString value = upperCase ? tag.value.toUpper() : tag.value;
                    text->replaceCharacters(match, value);
                    // Continues behind the inserted text, so a value that contains its own tag
                    // cannot keep the loop running forever. The size is that of the inserted
                    // string, as upper-casing can change the length.
                    from = match.location + value.size();
                } else {
                    const platform::ParagraphBounds paragraph = platform::paragraphBounds(text->string(), match);
                    // A placeholder alone in its paragraph goes together with the paragraph's
                    // terminator, so no blank line stays behind: "A", "<$template_state>", "B" on
                    // three lines become "A", "B". If other text shares the paragraph, just the
                    // placeholder is cut.
                    const bool wholeParagraph
                        = paragraph.start == match.location && paragraph.contentsEnd == match.max();
                    text->replaceCharacters(
                        wholeParagraph ? platform::Range(paragraph.start, paragraph.end - paragraph.start) : match,
                        QString());
                    // The text that followed has moved up to this position, so the search resumes
                    // here and does not skip an adjacent placeholder.
                    from = wholeParagraph ? paragraph.start : match.location;
                }
                changed = true;
                markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, 0, false);
            }
        }
        // Undo actions recorded earlier could refer to positions in the old text, so both stacks
        // are emptied, but only for items that were altered. Either manager may be null.
        if (changed) {
            if (platform::UndoManager* undo = undoManagerForBinderDocument(item))
                undo->removeAllActions();
            if (platform::UndoManager* notesUndo = notesUndoManagerForBinderDocument(item))
                notesUndo->removeAllActions();
        }
    }
    // Cleared after the last replacement and before the save, so history gathered during the
    // substitution is dropped first.
    m_writingSession.clearWritingHistory();
    saveDocument(nullptr);
    endTemporaryTextStoragesAccess();
}
