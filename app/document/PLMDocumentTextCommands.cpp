// The project's commands on selected text: merging items into one. Appending the selection, the selection as
// title and splitting need the window's text views and editors: the window's commands do them.
#include "app/document/PLMDocumentTextCommands.h"

#include "app/binder/PLMBinderTree.h"
#include "app/commands/PLMDocumentCommandIds.h"
#include "app/document/PLMItemEdits.h"
#include "app/document/PLMItemTextStore.h"
#include "app/document/PLMMainDocumentTextActions.h"
#include "app/document/PLMProjectChangeTracker.h"
#include "app/document/PLMProjectCommandRegistrar.h"
#include "app/document/PLMProjectMenuCommands.h"
#include "app/document/PLMProjectSearchIndex.h"
#include "app/document/PLMProjectSnapshots.h"
#include "app/document/PLMSnapshotNotifications.h"
#include "app/document/PLMWritingSession.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include "app/ports/PLMProjectPort.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "framework/foundation/JXMutableAttributedStringUtilities.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXXMLDates.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/MutableAttributedString.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <functional>

using platform::Range;

namespace plmtextactions {

// Handed to the alert shown before a large merge, as the key for suppressing it.
const QString SuppressMergeWarning = QStringLiteral("PLMSuppressMergeWarning");

// "\n", "\n\n" or the custom text between line breaks, as the preference pair says.
QString separatorForKeys(const QString& breaksKey, const QString& customKey, const QString& defaultCustom)
{
    // A breaks value of 0 selects the custom text, 1 a single line break, and anything else two.
    // The validity test matters because an unset preference has to count as 2 and not be taken for
    // 0.
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const qint64 breaks = defaults.objectForKey(breaksKey).isValid() ? defaults.integerForKey(breaksKey) : 2;
    if (breaks == 0) {
        // Here too unset differs from empty: a custom text saved as empty is used as it is and
        // gives two line breaks, while an unset one falls back to the default. With the merge
        // defaults and breaks at 0 the result is "\n---\n", five characters.
        const QString custom
            = defaults.objectForKey(customKey).isValid() ? defaults.stringForKey(customKey) : defaultCustom;
        return QStringLiteral("\n%1\n").arg(custom);
    }
    return breaks == 1 ? QStringLiteral("\n") : QStringLiteral("\n\n");
}

QString appendSeparator()
{
    return separatorForKeys(QStringLiteral("PLMAppendSelectionSeparatorBreaks"),
        QStringLiteral("PLMAppendSelectionCustomSeparator"), QStringLiteral("***"));
}

QString mergeSeparator()
{
    return separatorForKeys(QStringLiteral("PLMMergedDocumentSeparatorBreaks"),
        QStringLiteral("PLMMergedDocumentCustomSeparator"), QStringLiteral("---"));
}

bool isSpaceOrLineEnd(QChar c)
{
    return c.isSpace() || c == QChar(0x2028) || c == QChar(0x2029);
}

// Steps back from end over white space and line ends and returns the position after the last
// visible character. For "ab \n" and end 4 it returns 2; for text that is all blank, 0. The end
// must not exceed the text's length, since the character before it is read.
qsizetype endOfTextBefore(const QString& text, qsizetype end)
{
    qsizetype index = end;
    while (index > 0 && isSpaceOrLineEnd(text.at(index - 1)))
        --index;
    return index;
}

PLMBinderDocumentList siblingsOf(PLMBinderTree& binder, const PLMBinderDocumentPointer& item)
{
    // An item without a parent stands at the top level, where its siblings are the binder's own
    // contents.
    const PLMBinderDocumentPointer parent = item->binderParent();
    return parent ? parent->binderChildren() : binder.contents();
}

} // namespace plmtextactions

// --- Merging and the text commands (PLMDocumentTextCommands) ----------------------------------------------------

PLMDocumentTextCommands::PLMDocumentTextCommands(Parts parts)
    : m_parts(parts)
{
}

// --- Merging ------------------------------------------------------------------------------------------------

void PLMDocumentTextCommands::mergeSelectedBinderDocuments()
{
    // Beeps when there is no window and whenever the merge returns false, which includes the user
    // cancelling the alert.
    PLMDocumentWindowCommandsPort* window = m_parts.menuCommands.windowCommands();
    if (!window || !mergeBinderDocuments(window->currentSelection()))
        platform::beep();
}

void PLMDocumentTextCommands::removeBookmarksToBinderDocuments_fromBookmarksArray(
    const PLMBinderDocumentList& items, QVariantList& bookmarks)
{
    // The IDs are gathered in a set first, so the bookmarks are passed over only once however many
    // items there are. A bookmark without a document ID reads as an empty string and stays, as
    // long as no item has an empty ID.
    QSet<QString> uuids;
    for (const PLMBinderDocumentPointer& item : items)
        uuids.insert(item->uniqueID());
    bookmarks.erase(std::remove_if(bookmarks.begin(), bookmarks.end(),
                        [&uuids](const QVariant& bookmark) {
                            return uuids.contains(bookmark.toMap().value(PLMBookmarkDocumentUUIDKey).toString());
                        }),
        bookmarks.end());
}

bool PLMDocumentTextCommands::mergeBinderDocuments(const PLMBinderDocumentList& items)
{
    using namespace plmtextactions;
    // The merge runs in a fixed order: check, ask, lift the children out, collect from each item
    // in the given order, write into the first item, save the snapshots, and only then delete the
    // others. Collecting has to finish before anything is written or deleted, because the first
    // item is also a source. The order of the list decides both which item survives and how the
    // texts follow one another.
    PLMBinderTree* binder = m_parts.project.binderController();
    if (items.size() < 2 || !binder)
        return false;
    // Every item is checked before anything moves: a merge stops whole or not at all.
    for (const PLMBinderDocumentPointer& item : items) {
        // Only folders and text items can be merged, and the special root folders can't, as all
        // but the first item are deleted at the end.
        if (!item || item->isSpecialRootFolderType() || !(item->isFolder() || item->isTextType()))
            return false;
    }
    // The question comes only with six items or more; five are merged without asking. It stands
    // before the first change, so cancelling leaves the project as it was.
    if (items.size() > 5
        && JXRunAlertPanel(platform::localized("Action cannot be undone"),
               platform::localized("You are about to merge several documents. This operation cannot be undone."),
               platform::localized("OK"), platform::localized("Cancel"), QString(), SuppressMergeWarning)
            != platform::AlertFirstButtonReturn)
        return false;

    // The session counts are saved here and put back after the text is replaced, because moving
    // existing text into the first item isn't new writing. The character count isn't const, since
    // the inserted separators are added to it.
    const qint64 sessionWords = m_parts.writingSession.sessionWordCount();
    qint64 sessionCharacters = m_parts.writingSession.sessionCharacterCount();
    // From here until this is switched off again there must be no early return, or the session
    // statistics would go on ignoring changes.
    m_parts.writingSession.setIgnoresChangesToSessionStatistics(true);

    // Children become siblings after their former parents.
    for (const PLMBinderDocumentPointer& item : items) {
        // Children have to leave before the end of the merge, when their former parents are
        // deleted. The list is a copy, so moving the items doesn't disturb it.
        const PLMBinderDocumentList children = item->binderChildren();
        if (children.isEmpty())
            continue;
        // Looked up afresh for each item, since earlier moves may have shifted the positions. A
        // parent at index 2 gets its children from index 3 on.
        const qsizetype index = siblingsOf(*binder, item).indexOf(item);
        binder->moveBinderDocuments_toParent_atIndex(children, item->binderParent(), index + 1);
    }

    const QString separator = mergeSeparator();
    const platform::Attributes defaults
        = PLMProjectPreferencesController::defaultTextAttributesForMainDocument(&m_parts.project);
    // Makes a separator with the project's default text attributes, so that it doesn't take on the
    // formatting of the text before it. Used for main texts and for joined snapshot texts.
    const auto plainSeparator = [&defaults](const QString& text) {
        platform::MutableAttributedString piece(text, defaults);
        JXMutableAttributedStringUtilities::removeNonSeparatorAttributesFromRange_defaultAttributes(
            piece, Range(0, piece.length()), &defaults);
        return piece;
    };
    platform::MutableAttributedString mergedText;
    platform::MutableAttributedString mergedNotes;
    QString mergedSynopsis;
    QVariantList keywords;
    QVariantList bookmarks;
    PLMSnapshotList snapshots;
    QList<QDateTime> recreatedDates;
    const PLMBinderDocumentPointer first = items.first();
    const QDateTime started = PLMProjectItemsPort::now();
    // Cuts the milliseconds off, so 10:15:30.250 becomes 10:15:30.000. This is the starting date
    // for snapshots that have none.
    const QDateTime mergeTime = started.addMSecs(-started.time().msec());
    const PLMXMLGenerator& generator = PLMXMLGenerator::sharedInstance();
    for (const PLMBinderDocumentPointer& item : items) {
        if (const std::shared_ptr<JXTextStorage> text = m_parts.texts.mainTextStorageForBinderDocument(item);
            text && text->length() > 0) {
            // A separator goes in only between two non-empty texts. Items with texts "A", "" and
            // "B" get one separator, not two, and the session count grows by that one separator's
            // length.
            if (mergedText.length() > 0) {
                mergedText.append(plainSeparator(separator));
                sessionCharacters += separator.size();
            }
            mergedText.append(*text);
        }
        if (const std::shared_ptr<JXTextStorage> notes = m_parts.texts.notesTextStorageForBinderDocument(item);
            notes && notes->length() > 0) {
            // Notes are joined with a fixed blank line, not the separator from the preferences,
            // and don't affect the session count.
            if (mergedNotes.length() > 0)
                mergedNotes.append(platform::AttributedString(QStringLiteral("\n\n"), defaults));
            mergedNotes.append(*notes);
        }
        if (const QString synopsis = m_parts.texts.synopsisStringForBinderDocument(item); !synopsis.isEmpty()) {
            if (!mergedSynopsis.isEmpty())
                mergedSynopsis += u'\n';
            mergedSynopsis += synopsis;
        }
        for (const QVariant& keyword : item->keywords()) {
            // The first occurrence of a keyword keeps its place and later equal ones are dropped.
            if (!keywords.contains(keyword))
                keywords.append(keyword);
        }
        for (const QVariant& bookmark : item->bookmarks()) {
            // Bookmarks count as equal only if the whole value matches, so two that differ in one
            // entry are both kept.
            if (!bookmarks.contains(bookmark))
                bookmarks.append(bookmark);
        }
        // Snapshots have to stay the last part of this loop: an item without an archive folder
        // skips the rest of the body.
        const QString folder = m_parts.project.pathOfSnapshotsArchiveForBinderDocument(*item);
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            continue;
        // The false asks for the texts at once and not lazily, since they are joined here and the
        // other items are deleted with their files further down.
        for (PLMSnapshot snapshot :
            generator.snapshotsAtPath_projectPath_loadTextLazily(folder, m_parts.project.projectPath(), false)) {
            const bool undated = !snapshot.date.isValid();
            if (undated) {
                // Kept, dated with the merge, a second later for each date already taken.
                QDateTime date = mergeTime;
                // Dates are compared by their XML string, as in the search for an equal date
                // below, so two dates that differ only in what the string leaves out count as the
                // same.
                const auto taken = [&snapshots](const QDateTime& d) {
                    return std::any_of(snapshots.cbegin(), snapshots.cend(), [&d](const PLMSnapshot& s) {
                        return JXXMLStringValueFromDate(s.date) == JXXMLStringValueFromDate(d);
                    });
                };
                while (taken(date))
                    date = date.addSecs(1);
                snapshot.date = date;
            }
            const QString key = JXXMLStringValueFromDate(snapshot.date);
            // At most one snapshot is kept for each date string. An undated one never matches
            // here, because its date was just chosen to be free.
            const auto same = std::find_if(snapshots.begin(), snapshots.end(),
                [&key](const PLMSnapshot& s) { return JXXMLStringValueFromDate(s.date) == key; });
            if (same != snapshots.end()) {
                // Two snapshots with the same date become one: the later text is appended to the
                // earlier, and the other fields of the earlier are kept. An empty text adds
                // nothing, not even a separator.
                if (snapshot.text && snapshot.text->length() > 0) {
                    if (!same->text)
                        same->text = std::make_shared<JXTextStorage>();
                    if (same->text->length() > 0)
                        same->text->append(plainSeparator(separator));
                    same->text->append(*snapshot.text);
                }
                // The kept snapshot's text no longer matches its file, so its date is listed for
                // rewriting, once even if several snapshots are joined into it.
                if (!recreatedDates.contains(same->date))
                    recreatedDates.append(same->date);
                continue;
            }
            // A snapshot from another item's folder gets its text file written into the first item's.
            if (item != first || undated)
                recreatedDates.append(snapshot.date);
            snapshots.append(snapshot);
        }
    }
    // Links between the merged items go, including those to the first, which would otherwise point
    // to itself or to a deleted item.
    removeBookmarksToBinderDocuments_fromBookmarksArray(items, bookmarks);

    // The first item takes everything.
    const std::shared_ptr<JXTextStorage> firstText = m_parts.texts.mainTextStorageForBinderDocument(first);
    // Read before the text is replaced; the icon update below needs both lengths.
    const qsizetype oldLength = firstText ? firstText->length() : 0;
    quint64 changes = PLMMainTextChange;
    if (firstText)
        firstText->setAttributedString(mergedText);
    // Switched back on only after the text has been replaced, and before the saved totals are set.
    m_parts.writingSession.setIgnoresChangesToSessionStatistics(false);
    m_parts.writingSession.setSessionWordCount(sessionWords);
    m_parts.writingSession.setSessionCharacterCount(sessionCharacters);
    // Announces the statistics with zero changed words and characters, since the totals have
    // already been set above.
    if (firstText)
        platform::NotificationCenter::defaultCenter().post(JXTextStorageStatisticsDidChangeNotification,
            firstText.get(), {{JXTextStorageChangedWordsCountKey, 0}, {QStringLiteral("ChangedCharactersCount"), 0}});
    // Notes, and the synopsis below, are written only if they differ, so that unchanged parts
    // aren't flagged in changes.
    if (const std::shared_ptr<JXTextStorage> notes = m_parts.texts.notesTextStorageForBinderDocument(first);
        notes && !(platform::AttributedString(*notes) == mergedNotes)) {
        notes->setAttributedString(mergedNotes);
        changes |= PLMNotesChange;
    }
    if (mergedSynopsis != m_parts.texts.synopsisStringForBinderDocument(first)) {
        if (const std::shared_ptr<platform::TextStorage> synopsis
            = m_parts.texts.synopsisTextStorageForBinderDocument(first)) {
            synopsis->setAttributedString(platform::AttributedString(mergedSynopsis));
            changes |= PLMSynopsisChange;
        }
    }
    first->setKeywords(keywords);
    first->mutableBookmarks() = bookmarks;
    // The recorded undo steps belong to the text before the merge and wouldn't fit the new one.
    // The notes and the project have their own undo managers, cleared separately.
    if (platform::UndoManager* undo = m_parts.texts.undoManagerForBinderDocument(first))
        undo->removeAllActions();
    if (platform::UndoManager* undo = m_parts.texts.notesUndoManagerForBinderDocument(first))
        undo->removeAllActions();
    m_parts.changeTracker.markBinderDocumentHasChanges_changes_forceSendChangeNotification(first, changes, false);
    m_parts.itemEdits.updateIconsAfterTextChangeWithNewLength_oldLength(firstText ? firstText->length() : 0, oldLength);
    // The directory must exist before the save, and the search index and the notification follow
    // it so that both find the new snapshots. recreatedDates tells the generator which snapshot
    // texts to write anew.
    if (!snapshots.isEmpty()) {
        m_parts.snapshots.createSnapshotsDirectoryIfNecessary();
        generator.saveSnapshots_toPath_projectPath_recreateSnapshotTextsWithDates(snapshots,
            m_parts.project.pathOfSnapshotsArchiveForBinderDocument(*first), m_parts.project.projectPath(),
            recreatedDates);
        m_parts.searchIndex.updateAllSnapshotSearchIndexStringsForBinderDocument(first);
        platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentSnapshotsWereChangedNotification,
            m_parts.project.notificationObject(), {{PLMBinderDocumentKey, QVariant::fromValue(first)}});
    }

    // The others go for good, with their files.
    m_parts.itemEdits.deleteBinderDocumentsCompletely(items.mid(1));
    if (platform::UndoManager* undo = m_parts.project.undoManager())
        undo->removeAllActions();
    m_parts.project.setHasChanges(true);

    // The merge itself is complete without a window; only the selection is skipped then.
    if (PLMDocumentWindowCommandsPort* window = m_parts.menuCommands.windowCommands())
        window->selectMergedBinderDocument(first);
    return true;
}

// --- Commands ----------------------------------------------------------------------------------------------

void PLMDocumentTextCommands::registerCommands(PLMProjectCommandRegistrar& registrar)
{
    // The registered commands capture this object, so it must outlive the registrar's use of them.
    registrar.add(plmcommand::mergeSelectedBinderDocuments, [this] { mergeSelectedBinderDocuments(); });
    // These need the window's text views and editors.
    using Window = PLMDocumentWindowCommandsPort;
    // The command is captured by value because it runs long after this function has returned,
    // while the registrar is needed only during registration.
    const auto addWindowCommand
        = [this, &registrar](const platform::CommandId& id, std::function<void(Window&, QObject*)> command) {
              registrar.add(id, [this, command](QObject* sender) {
                  // The window is looked up when the command runs, not when it is registered, so
                  // commands can be added before a window exists. A null window ends the command
                  // here.
                  if (Window* window = m_parts.menuCommands.windowCommandsOrBeep())
                      command(*window, sender);
              });
          };
    addWindowCommand(plmcommand::orderFrontAppendSelectionToNewBinderDocumentSheet,
        [](Window& window, QObject*) { window.orderFrontAppendSelectionToNewBinderDocumentSheet(); });
    // The sender is passed on only to the window methods that take it; the other commands ignore
    // it.
    addWindowCommand(plmcommand::appendSelectionToBinderDocument,
        [](Window& window, QObject* sender) { window.appendSelectionToBinderDocument(sender); });
    addWindowCommand(plmcommand::setSelectionAsTitle, [](Window& window, QObject*) { window.setSelectionAsTitle(); });
    addWindowCommand(
        plmcommand::splitTextDocument, [](Window& window, QObject* sender) { window.splitTextDocument(sender); });
    addWindowCommand(plmcommand::openPlumenerLinkFromContextualMenu,
        [](Window& window, QObject* sender) { window.openPlumenerLinkFromContextualMenu(sender); });
}
