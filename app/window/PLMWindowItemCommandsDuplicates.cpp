// Duplicating selected items (copies with new UUIDs and copied files, after their originals and in the shown
// collection) and the folder of copies of the texts that appear only once in the project.

#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"
#include "app/commands/PLMWindowSelectionCommandIds.h"
#include "app/controls/PLMCommandSending.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/ports/PLMProjectSearchStringsPort.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMWindowItemCommands.h"
#include "framework/controls/PLMProgressPanel.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/Sheets.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"

#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QPushButton>
#include <algorithm>
#include <functional>

namespace plmwindowduplicates {

// Makes binder items' copies and puts them in the binder. Both entry points, the duplicate command
// and the copying of unique texts, build their copies through one recursive routine that clones an
// item, gives it a new identifier, clones its children and then copies its files on disk. That
// routine only returns the copies; its callers insert them, mark the project as changed and clear
// the undo history. One progress panel, m_copyingPanel, is shared: a caller starts it before
// copying and ends it afterwards, and the routine advances it and looks for a stop between items.
// A stopped run is not rolled back, so the copies finished by then are still inserted.
const QString SuppressCopyUniqueTextsWarning = QStringLiteral("PLMSuppressCopyUniqueTextsWarning");
// From this many text items on the scan for unique texts shows its progress.
constexpr qsizetype UniqueTextsPanelThreshold = 51;

// The copying panel's Stop button: it sends the window's stopModalCopy, so the copy ends before its next item.
void addStopButton(PLMProgressPanel& panel, platform::Responder* windowController)
{
    // Without a dialog or a layout there is nowhere to put the button, and the panel simply runs
    // without one.
    QDialog* dialog = panel.window();
    if (!dialog || !dialog->layout())
        return;
    auto* stop = new QPushButton(platform::localized("Stop"), dialog);
    stop->setObjectName(QStringLiteral("copyingPanelStopButton"));
    // Keeps the Return key from pressing Stop just because the button has focus in the dialog.
    stop->setAutoDefault(false);
    dialog->layout()->addWidget(stop);
    dialog->layout()->setAlignment(stop, Qt::AlignRight);
    plmcommandsending::sendOnClick(stop, plmcommand::stopModalCopy, windowController);
}

// Each item followed by all its descendants, depth first.
PLMBinderDocumentList itemsWithDescendants(const PLMBinderDocumentList& items)
{
    // An item given together with its folder appears twice here. That does no harm, as the list
    // only serves the check for unsaved items, not the copying.
    PLMBinderDocumentList list;
    for (const PLMBinderDocumentPointer& item : items) {
        list.append(item);
        list.append(item->binderDescendants());
    }
    return list;
}

// The items that lie inside no other given item, in order.
PLMBinderDocumentList withoutDescendantsOfOthers(const PLMBinderDocumentList& items)
{
    // With a folder and one of its own children both given, only the folder is kept, because its
    // copy brings the child along. Copying both would give the child two copies. The test compares
    // each item with the whole list, so its cost grows with the square of the selection.
    PLMBinderDocumentList kept;
    for (const PLMBinderDocumentPointer& item : items) {
        const bool inside = std::any_of(items.cbegin(), items.cend(), [&item](const PLMBinderDocumentPointer& other) {
            return other != item && item->isDescendantOfNode(other);
        });
        if (!inside)
            kept.append(item);
    }
    return kept;
}

// Copies a file, keeping its modification date unless asked to update it.
bool copyFile(const QString& source, const QString& target, bool updateFileDates)
{
    // QFile::copy never overwrites, so an existing target makes this fail.
    if (!QFile::copy(source, target))
        return false;
    // A fresh copy may carry the time of copying, so the source's time is put back. Qt can set a
    // file time only on an open file, hence the open call with nothing written.
    if (!updateFileDates) {
        QFile copied(target);
        if (copied.open(QIODevice::ReadWrite))
            copied.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
    }
    return true;
}

// Copies a folder's files and subfolders; links are copied as links, so an alias stays an alias.
bool copyFolder(const QString& source, const QString& target, bool updateFileDates)
{
    // mkpath also creates missing parent folders and succeeds if the folder already exists.
    if (!QDir().mkpath(target))
        return false;
    // One failure does not end the loop. In each branch below the copy call stands before "&&
    // copiedAll", so it still runs after an earlier entry has failed; the other way round, the
    // remaining entries would be skipped.
    bool copiedAll = true;
    for (const QFileInfo& entry :
        QDir(source).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const QString destination = QDir(target).filePath(entry.fileName());
        // The link test has to come first: isDir follows links, so a link to a folder would
        // otherwise be copied as a real folder with its contents.
        if (entry.isSymLink())
            copiedAll = QFile::link(entry.symLinkTarget(), destination) && copiedAll;
        else if (entry.isDir())
            copiedAll = copyFolder(entry.filePath(), destination, updateFileDates) && copiedAll;
        else
            copiedAll = copyFile(entry.filePath(), destination, updateFileDates) && copiedAll;
    }
    return copiedAll;
}

// The title a copy gets beside siblings of the same title: "Title copy", "Title copy 2" ...
// Titles compare without regard to case.
QString uniqueTitle(const QString& title, const QStringList& taken)
{
    // With "Scene" and "scene copy" taken, "Scene" is refused, "Scene copy" is refused because
    // case is ignored, and the result is "Scene copy 2". A title that nobody uses comes back
    // unchanged, without "copy".
    if (!taken.contains(title, Qt::CaseInsensitive))
        return title;
    const QString copy = platform::localized("%1 copy").arg(title);
    if (!taken.contains(copy, Qt::CaseInsensitive))
        return copy;
    // Ends without an upper limit because the list of taken titles is finite, so some number is
    // free.
    for (int number = 2;; ++number) {
        const QString numbered = QStringLiteral("%1 %2").arg(copy).arg(number);
        if (!taken.contains(numbered, Qt::CaseInsensitive))
            return numbered;
    }
}

// From this many items on (counting descendants when they come along) a copy shows its progress.
constexpr qsizetype CopyingPanelThreshold = 11;

} // namespace plmwindowduplicates

// --- Duplicates ------------------------------------------------------------------------------------------------

PLMBinderDocumentList
PLMWindowItemCommands::uniqueCopiesOfBinderDocuments_includingChildren_andSnapshots_updateFileDates(
    const PLMBinderDocumentList& items, bool includingChildren, bool andSnapshots, bool updateFileDates)
{
    // Short form for callers with no panel: items of any type are copied, and the caller is not
    // told about a stop.
    return uniqueCopiesOfBinderDocuments_includingChildren_textOnly_andSnapshots_updateFileDates_isShowingModalCopyingPanel_didCancel(
        items, includingChildren, false, andSnapshots, updateFileDates, false, nullptr);
}

// Returns copies that are not yet in the binder; the caller must insert them. With textOnly, an
// item that is not text is skipped together with its whole subtree, since its children are reached
// only through it. didCancel may be null, and it is reset to false even when the method leaves
// early.
PLMBinderDocumentList PLMWindowItemCommands::
    uniqueCopiesOfBinderDocuments_includingChildren_textOnly_andSnapshots_updateFileDates_isShowingModalCopyingPanel_didCancel(
        const PLMBinderDocumentList& items, bool includingChildren, bool textOnly, bool andSnapshots,
        bool updateFileDates, bool isShowingModalCopyingPanel, bool* didCancel)
{
    using namespace plmwindowduplicates;
    if (didCancel)
        *didCancel = false;
    PLMProjectPort* document = mainDocument();
    PLMBinderController* binder = binderController();
    if (!document || !binder || items.isEmpty())
        return {};
    // The copies are made of the files: unsaved edits go to disk first.
    const PLMBinderDocumentList originals = includingChildren ? itemsWithDescendants(items) : items;
    // One unsaved item is enough to save the project. When children come along their descendants
    // are checked too, as their files are copied as well.
    if (std::any_of(originals.cbegin(), originals.cend(), [document](const PLMBinderDocumentPointer& item) {
            return PLMProjectSavingPort::of(document)->binderDocumentIsUnsaved(item);
        }))
        PLMProjectSavingPort::of(document)->saveDocument(nullptr);
    PLMBinderDocumentList given = items;
    if (includingChildren)
        given = withoutDescendantsOfOthers(items);
    // Read once, so that the copies of one run share the same date.
    const QDateTime now = QDateTime::currentDateTime();
    const QString projectPath = PLMProjectPathPort::of(document)->projectPath();
    // Progress needs both the caller's request and a panel that is already running; this method
    // neither starts nor ends it.
    const bool panel = isShowingModalCopyingPanel && m_copyingPanel && m_copyingPanel->isRunning();
    QStringList lacking;

    // A std::function rather than a plain lambda, so that the body can call itself for the
    // children.
    std::function<PLMBinderDocumentList(const PLMBinderDocumentList&, bool&, PLMBinderDocumentList*)> copyAll;
    // Copies one level of siblings. copiedOriginals receives the original of each returned copy at
    // the same index. Callers need it because skipped items make the result shorter than the
    // sources.
    copyAll = [&](const PLMBinderDocumentList& sources, bool& stopped, PLMBinderDocumentList* copiedOriginals) {
        PLMBinderDocumentList copies;
        for (const PLMBinderDocumentPointer& item : sources) {
            if (!item)
                continue;
            if (panel) {
                // Asked before each item at every depth, so a stop takes effect between items and
                // never in the middle of one item's files.
                if (!m_copyingPanel->runOnce() || m_copyingPanel->wasStopped()) {
                    stopped = true;
                    return copies;
                }
                // Counts the item before it is copied, including one that textOnly then skips, so
                // the bar keeps in step with the items visited.
                updateModalCopyingPanelProgress();
            }
            if (textOnly && !item->isTextType())
                continue;
            const PLMBinderDocumentPointer copy = item->copyItem();
            if (!copy)
                continue;
            // Special root folders keep their role to themselves; a duplicate becomes an ordinary
            // folder.
            if (item->isSpecialRootFolderType())
                copy->setType(PLMBinderDocument::FolderType);
            // Must precede the steps below that refer to the copy by its identifier, such as the
            // parent's card positions.
            binder->assignNewUniqueIDToBinderDocument(copy);
            if (updateFileDates) {
                copy->setCreatedDate(now);
                copy->setModifiedDate(now);
            }
            bool childrenStopped = false;
            PLMBinderDocumentList childOriginals;
            // Children are copied before their parent is finished, so the parent can take over the
            // complete list. Without includingChildren the copy is given an empty list.
            const PLMBinderDocumentList children = includingChildren
                ? copyAll(item->binderChildren(), childrenStopped, &childOriginals)
                : PLMBinderDocumentList();
            copy->setBinderChildren(children);
            // Freeform card positions follow the copied children when every child had one.
            const QVariantMap positions = item->childCorkboardInfo();
            // Positions are keyed by identifier, so they must be keyed anew. If originals A and B
            // have positions p and q and their copies are C and D, the new map is C to p and D to
            // q. If a stop left only C, the sizes 2 and 1 differ and the map is not rewritten.
            if (!children.isEmpty() && positions.size() == children.size()) {
                QVariantMap copied;
                for (qsizetype i = 0; i < children.size(); ++i) {
                    const QString original = childOriginals.at(i)->uniqueID();
                    if (positions.contains(original))
                        copied.insert(children.at(i)->uniqueID(), positions.value(original));
                }
                copy->setChildCorkboardInfo(copied);
            }
            // The strings are read from the original item and stored under the copy, so the copy
            // gets its search entry without its own files being read here.
            PLMProjectSearchStringsPort::of(document)
                ->setSearchIndexStringsOfBinderDocument_withTextString_synopsisString_notesString_commentsString(copy,
                    PLMItemTextQueriesPort::of(document)->textStringForBinderDocument(item),
                    PLMItemTextQueriesPort::of(document)->synopsisStringForBinderDocument(item),
                    PLMItemEditsPort::of(document)->notesStringForBinderDocument(item),
                    PLMItemTextQueriesPort::of(document)->allCommentsStringForBinderDocument(item));
            bool copiedAll = true;
            const QString sourceFolder = PLMItemFilesPort::of(document)->documentContainerPathForBinderDocument(item);
            // An item without a folder on disk has nothing to copy and counts as complete.
            if (QFileInfo(sourceFolder).isDir())
                copiedAll = copyFolder(sourceFolder,
                    PLMItemFilesPort::of(document)->documentContainerPathForBinderDocument(copy), updateFileDates);
            const QString snapshots
                = QDir(projectPath).filePath(QStringLiteral("Snapshots/%1.snapshots").arg(item->uniqueID()));
            // The copy call comes before "&& copiedAll", so snapshots are still copied when some
            // of the item's own files failed.
            if (andSnapshots && QFileInfo(snapshots).isDir())
                copiedAll = copyFolder(snapshots,
                                PLMMetadataProjectPort::of(document)->pathOfSnapshotsArchiveForBinderDocument(*copy),
                                updateFileDates)
                    && copiedAll;
            // The copy's comments never share identifiers with the original's.
            const QString text
                = PLMItemFilesPort::of(document)->filePathForBinderDocument_resolvingAliases(copy, false);
            const QString comments = PLMItemFilesPort::of(document)->commentsFilePathForBinderDocument(copy);
            // Needs the files already copied, as it works on the copy's text and comments
            // together. It applies only to RTF text, and only if both files exist.
            if (QFileInfo(text).suffix().compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0
                && QFileInfo::exists(text) && QFileInfo::exists(comments))
                JXTextStorageCommentedTextStorageAdditions::regenerateCommentIdentifiersForTextFile_commentsFile(
                    text, comments);
            // A failed file does not discard the copy. Its title and new identifier are collected
            // for a single alert at the end, while the log names the original's identifier.
            if (!copiedAll) {
                qWarning("*** Error: could not copy every file of \"%s\" (%s).", qPrintable(item->title()),
                    qPrintable(item->uniqueID()));
                lacking.append(QStringLiteral("%1 (%2)").arg(item->title(), copy->uniqueID()));
            }
            // Both lists grow together here and nowhere else, which keeps their indexes matched.
            copies.append(copy);
            if (copiedOriginals)
                copiedOriginals->append(item);
            // A stop among the children is passed up only after this item has been added. Stopping
            // after two of a folder's five children therefore yields the folder with those two,
            // and no further siblings.
            if (childrenStopped) {
                stopped = true;
                return copies;
            }
        }
        return copies;
    };
    bool stopped = false;
    const PLMBinderDocumentList copies = copyAll(given, stopped, nullptr);
    if (didCancel)
        *didCancel = stopped;
    // Shown once after the whole run, so failures do not interrupt the copying with repeated
    // alerts.
    if (!lacking.isEmpty())
        JXRunAlertPanel(platform::localized("Some files could not be copied."),
            platform::localized("These documents were copied without some of their files:\n%1")
                .arg(lacking.join(u'\n')),
            QString(), QString(), QString(), QString());
    return copies;
}

// Copies the items, then inserts the copies in the binder, and in the collection if one is given.
// A null parent stands for the top level of the binder. Snapshots come along and file dates are
// kept. If nothing was copied it returns early, leaving the binder, the change flag and the undo
// history alone.
PLMBinderDocumentList PLMWindowItemCommands::
    copyBinderDocuments_toParent_index_copyDescendants_addToCollection_collectionIndex_makeTitlesUnique_select(
        const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent, qsizetype index,
        bool copyDescendants, const std::shared_ptr<PLMCollection>& collection, qsizetype collectionIndex,
        bool makeTitlesUnique, bool select)
{
    using namespace plmwindowduplicates;
    PLMBinderController* binder = binderController();
    PLMProjectPort* document = mainDocument();
    if (!binder || !document)
        return {};
    qsizetype count = items.size();
    // Counts what will really be visited: a folder with 10 descendants gives 1 + 10 = 11 and just
    // reaches the threshold. Nested selections are dropped first, as the copying does, or the bar
    // would never fill.
    if (copyDescendants) {
        count = 0;
        for (const PLMBinderDocumentPointer& item : withoutDescendantsOfOthers(items))
            count += 1 + item->binderDescendants().size();
    }
    const bool showsPanel = count >= CopyingPanelThreshold;
    if (showsPanel)
        showModalCopyingPanelWithCount(count);
    const PLMBinderDocumentList copies
        = uniqueCopiesOfBinderDocuments_includingChildren_textOnly_andSnapshots_updateFileDates_isShowingModalCopyingPanel_didCancel(
            items, copyDescendants, false, true, false, showsPanel, nullptr);
    // The panel has to be closed on this path too, since the normal end further down is not
    // reached.
    if (copies.isEmpty()) {
        if (showsPanel)
            endModalCopyingPanel();
        return {};
    }
    if (makeTitlesUnique) {
        // Each chosen title joins the list, so copies made together also differ from one another.
        // With "Scene" present, two copies titled "Scene" become "Scene copy" and "Scene copy 2".
        // Only the top copies are renamed; their descendants keep their titles, and an empty title
        // stays empty.
        QStringList taken;
        // Read before the insertion, so that the copies do not clash with themselves.
        const PLMBinderDocumentList siblings = parent ? parent->binderChildren() : binder->contents();
        for (const PLMBinderDocumentPointer& sibling : siblings)
            taken.append(sibling->title());
        for (const PLMBinderDocumentPointer& copy : copies) {
            if (copy->title().isEmpty())
                continue;
            const QString title = uniqueTitle(copy->title(), taken);
            if (title != copy->title()) {
                copy->setTitle(title);
                // The search strings were stored with the copy earlier, so they have to follow the
                // new title.
                PLMProjectSearchStringsPort::of(document)->updateSearchIndexStringsWithNewTitle_forBinderDocument(
                    title, copy);
            }
            taken.append(title);
        }
    }
    binder->insertBinderDocuments_inParent_atIndex(copies, parent, index);
    if (collection && collectionsController())
        collectionsController()->insertBinderDocuments_inArbitraryCollection_atIndex(
            copies, collection, collectionIndex);
    if (showsPanel)
        endModalCopyingPanel();
    PLMProjectChangesPort::of(document)->setHasChanges(true);
    clearProjectUndoHistory();
    if (select)
        selectBinderDocumentsInFirstResponder_undoable(copies, false);
    return copies;
}

// Places the copies right after the last selected item, whatever the parents of the others. The
// whole selection is refused with a beep if it contains trash items or a root folder that cannot
// be moved. withDescendants also decides whether titles are made unique: a copy without
// descendants keeps its title as it is.
void PLMWindowItemCommands::duplicateSelectedItemsWithDescendants(bool withDescendants)
{
    PLMBinderController* binder = binderController();
    const PLMBinderDocumentList selection = currentSelection();
    if (!binder || selection.isEmpty() || binder->documentsContainTrashItems(selection)
        || PLMBinderController::documentsContainUnmovableRootFolder(selection)) {
        platform::beep();
        return;
    }
    const PLMBinderDocumentPointer last = selection.last();
    const PLMBinderDocumentPointer parent = last->binderParent();
    const PLMBinderDocumentList siblings = parent ? parent->binderChildren() : binder->contents();
    // If the last item is third among its siblings, at index 2, the copies start at index 3.
    const qsizetype index = siblings.indexOf(last) + 1;
    const std::shared_ptr<PLMCollection> collection = currentCollectionForFirstResponder();
    qsizetype collectionIndex = -1;
    if (collection && collection->binderDocumentUUIDs()) {
        const qsizetype position = collection->binderDocumentUUIDs()->indexOf(last->uniqueID());
        // Not found stays -1. Adding one regardless would turn it into 0, the first place in the
        // collection.
        collectionIndex = position < 0 ? -1 : position + 1;
    }
    if (copyBinderDocuments_toParent_index_copyDescendants_addToCollection_collectionIndex_makeTitlesUnique_select(
            selection, parent, index, withDescendants, collection, collectionIndex, withDescendants, true)
            .isEmpty())
        platform::beep();
}

void PLMWindowItemCommands::endDuplicateDocsSheet(QObject* sender)
{
    if (!m_duplicateDocsSheet)
        return;
    // The tag of the clicked control becomes the sheet's result, so the tags of the buttons carry
    // meaning. Without a sheet the call does nothing.
    platform::Sheets::endSheet(m_duplicateDocsSheet, platform::senderTag(sender));
    m_duplicateDocsSheet->hide();
}

// --- The folder of unique texts ----------------------------------------------------------------------------------

void PLMWindowItemCommands::showModalCopyingPanelWithCount(qsizetype count)
{
    // The panel is made once and reused, so the Stop button is added a single time; adding it on
    // each showing would pile up buttons.
    if (!m_copyingPanel) {
        m_copyingPanel = std::make_unique<PLMProgressPanel>();
        plmwindowduplicates::addStopButton(*m_copyingPanel, platform::ResponderChain::attachedResponder(window()));
    }
    m_copyingPanel->setTitle(platform::localized("Copying"));
    m_copyingPanel->setMessage(platform::localized("Copying documents..."));
    // A count of 0 means the amount is not known yet and gives a bar without a fixed end.
    m_copyingPanel->setDeterminate(count > 0, double(count));
    m_copyingPanel->setValue(0);
    m_copyingPanel->begin();
}

void PLMWindowItemCommands::updateModalCopyingPanelProgress()
{
    if (!m_copyingPanel || !m_copyingPanel->isRunning())
        return;
    m_copyingPanel->setValue(m_copyingPanel->value() + 1);
    m_copyingPanel->draw();
}

void PLMWindowItemCommands::stopModalCopy()
{
    // Only asks the panel to stop. The copying loop sees this before its next item and returns
    // what it has.
    if (m_copyingPanel)
        m_copyingPanel->stop();
}

void PLMWindowItemCommands::endModalCopyingPanel()
{
    // Does nothing if the panel was never made or is no longer running.
    if (m_copyingPanel && m_copyingPanel->isRunning())
        m_copyingPanel->end();
}

// Keeps the first item for each distinct text, in project order. Surrounding white space is
// ignored but case counts: texts "A", " A " and "B" keep the first and third items. Items whose
// text is empty after trimming are left out.
PLMBinderDocumentList PLMWindowItemCommands::binderDocumentsWithUniqueMainText() const
{
    PLMProjectPort* document = mainDocument();
    if (!document)
        return {};
    PLMBinderDocumentList kept;
    QSet<QString> texts;
    for (const PLMBinderDocumentPointer& item : PLMProjectItemsPort::of(document)->allTextBinderDocuments()) {
        const QString text = PLMItemTextQueriesPort::of(document)->textStringForBinderDocument(item).trimmed();
        if (text.isEmpty() || texts.contains(text))
            continue;
        texts.insert(text);
        kept.append(item);
        // Lets the panel run during the scan. This happens only when an item is kept, not for
        // repeated or empty texts.
        if (m_copyingPanel && m_copyingPanel->isRunning())
            m_copyingPanel->runOnce();
    }
    return kept;
}

// Scans for distinct texts, copies those items without their children and collects the copies in a
// new folder, which is then expanded and selected.
void PLMWindowItemCommands::copyDocumentsWithUniqueMainTextToNewFolder()
{
    using namespace plmwindowduplicates;
    PLMProjectPort* document = mainDocument();
    PLMBinderController* binder = binderController();
    if (!document || !binder)
        return;
    if (JXRunAlertPanel(platform::localized("Create Copy of Unique Text Documents"),
            platform::localized(
                "Plumener will scan through all the documents in the project checking for those whose main text "
                "appears more than once. A copy of every document that has unique main text will be placed in a "
                "'Unique Documents' folder at the bottom of the binder. For large projects, this process could "
                "take some time, and it may seem as though Plumener is not responding. Note that this process "
                "ignores notes and other elements, and is mainly intended for separating out unique documents "
                "after many files have been imported."),
            platform::localized("OK"), platform::localized("Cancel"), QString(), SuppressCopyUniqueTextsWarning)
        != platform::AlertFirstButtonReturn)
        return;
    const bool showsPanel
        = PLMProjectItemsPort::of(document)->allTextBinderDocuments().size() >= UniqueTextsPanelThreshold;
    // The scan starts with a count of 0, because how many items will be kept is known only when it
    // ends.
    if (showsPanel)
        showModalCopyingPanelWithCount(0);
    PLMBinderDocumentList kept = binderDocumentsWithUniqueMainText();
    if (showsPanel) {
        // The same panel now switches to a real count for the copying and starts again from zero.
        m_copyingPanel->setDeterminate(true, double(kept.size()));
        m_copyingPanel->setValue(0);
    }
    // Sorts the items for the new folder without regard to case. The stable sort leaves items that
    // compare equal in project order.
    std::stable_sort(
        kept.begin(), kept.end(), [](const PLMBinderDocumentPointer& a, const PLMBinderDocumentPointer& b) {
            return a->caseInsensitiveCompare(*b) < 0;
        });
    const PLMBinderDocumentList copies
        = uniqueCopiesOfBinderDocuments_includingChildren_textOnly_andSnapshots_updateFileDates_isShowingModalCopyingPanel_didCancel(
            kept, false, false, true, false, showsPanel, nullptr);
    const PLMBinderDocumentPointer folder
        = binder->preparedNewGroupDocumentWithTitle(platform::localized("Unique Documents"));
    // The folder enters the binder before its contents, and it does so even when there are no
    // copies, so the command may leave an empty folder.
    binder->insertBinderDocument_inParent_atIndex(folder, nullptr, -1);
    if (!copies.isEmpty())
        binder->insertBinderDocuments_inParent_atIndex(copies, folder, -1);
    if (this->binder())
        this->binder()->expandItem(folder);
    selectBinderDocumentsInFirstResponder_undoable({folder}, false);
    if (showsPanel)
        endModalCopyingPanel();
    PLMProjectChangesPort::of(document)->setHasChanges(true);
    clearProjectUndoHistory();
}

void PLMWindowItemCommands::setDuplicateDocsSheet(QDialog* sheet)
{
    // Until a sheet is set here, endDuplicateDocsSheet has nothing to end and returns at once.
    m_duplicateDocsSheet = sheet;
}

QDialog* PLMWindowItemCommands::duplicateDocsSheet() const
{
    return m_duplicateDocsSheet;
}
