// Another version of this project merged item by item: new items go where they stood there, newer items
// bring their metadata, and every text that loses is kept (main texts as snapshots, synopses and notes in one
// edits document).

#include "app/binder/PLMBinderNotifications.h"
#include "app/import/PLMProjectPackageCopy.h"
#include "app/importpanels/PLMImportPanelsController.h"
#include "app/metadata/PLMMetadataNotifications.h"

#include "app/ports/PLMImportProjectPort.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMProjectBookmarkListPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectIndexWritesPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/ports/PLMProjectSearchStringsPort.h"
#include "app/ports/PLMProjectStorePort.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/HostInformation.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/io/RtfWriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>

namespace plmprojectmerge {

// Walks the items of another copy of the project and either inserts each one here or reconciles it
// with the item that has the same unique ID. Positions are recorded while the other tree is still
// whole; then the tree is taken apart and its items are handled one at a time. The mapping built
// from the other package translates labels, statuses, keywords and other metadata, and stays in
// use until the bookmarks are joined. Losing synopses and notes gather in one attributed string,
// which becomes a document after the loop. The project is saved before the first comparison and
// again at the end.
const QString RootParent = QStringLiteral("ROOT");

// Where an item stood in the other project, held as IDs because the neighbours are looked up again
// in this project. For a parent P with children A, B and C, B gets parent P, above A and below C.
// A has an empty ID above, and C an empty one below.
struct Position {
    QString parentUUID;
    QString siblingAboveUUID;
    QString siblingBelowUUID;
};

// Fills one map for the whole tree by recursion, passing each item's ID down as the parent of its
// children. It has to run before the children lists are emptied, since the nesting cannot be
// recovered afterwards. If an ID occurs twice, the position recorded last stays.
void recordPositions(const PLMBinderDocumentList& siblings, const QString& parent, QHash<QString, Position>& positions)
{
    for (qsizetype i = 0; i < siblings.size(); ++i) {
        Position position {parent, {}, {}};
        if (i > 0)
            position.siblingAboveUUID = siblings.at(i - 1)->uniqueID();
        if (i + 1 < siblings.size())
            position.siblingBelowUUID = siblings.at(i + 1)->uniqueID();
        positions.insert(siblings.at(i)->uniqueID(), position);
        recordPositions(siblings.at(i)->binderChildren(), siblings.at(i)->uniqueID(), positions);
    }
}

// A date that cannot be read is never later: the project's own text then stays.
bool isLater(const QDateTime& other, const QDateTime& own)
{
    // The comparison is strict, so equal dates also leave the project's own text in place.
    return other.isValid() && own.isValid() && other > own;
}

QString snapshotTitle(const QString& name)
{
    // The name tells whose text the snapshot holds: the other version's author for an incoming
    // text, this user for a replaced one. Untranslated, "Editor" gives "Editor (Project Merge)",
    // and an empty name gives plain "Project Merge".
    return name.isEmpty() ? platform::localized("Project Merge") : platform::localized("%1 (Project Merge)").arg(name);
}

// Serves to tell whether two pictures have the same bytes. An unreadable file gives no digest,
// which the caller has to tell apart from a digest that differs.
std::optional<QByteArray> digestOfFile(const QString& path)
{
    const std::optional<QByteArray> bytes = platform::readFileContents(path);
    if (!bytes)
        return std::nullopt;
    return QCryptographicHash::hash(*bytes, QCryptographicHash::Sha1);
}

} // namespace plmprojectmerge

// Adds one headed entry to the edits text. isExistingText is true for this project's text that is
// being replaced, and false for an incoming text that was not taken.
void PLMImportPanelsController::
    appendMergedProjectNotesOrSynopsisText_toEditedText_author_isExistingText_isNotes_docTitle_linkUUID(
        const platform::AttributedString& text, platform::MutableAttributedString& edits, const QString& author,
        bool isExistingText, bool isNotes, const QString& title, const QString& uuid)
{
    // Callers pass the project's own text even when it is empty. Returning before the separator
    // and heading avoids bare headings, and leaves edits empty when there is nothing to keep, so
    // that no edits document is made.
    if (text.isEmpty())
        return;
    // The first newline ends the last paragraph of the previous entry and the second leaves a
    // blank line. The first entry gets neither.
    if (!edits.isEmpty()) {
        edits.append(platform::AttributedString(QStringLiteral("\n")));
        edits.append(platform::AttributedString(QStringLiteral("\n")));
    }
    const QString name = title.isEmpty() ? platform::localized("Untitled Document") : title;
    QString heading;
    if (isExistingText) {
        heading = isNotes ? platform::localized("%1 (Old Notes)").arg(name)
                          : platform::localized("%1 (Old Synopsis)").arg(name);
    } else {
        // The author becomes part of the heading only for imported texts. Title "Chapter 1" and
        // author "Editor" give "Chapter 1 (Imported Notes: Editor)"; without an author it is
        // "Chapter 1 (Imported Notes)".
        const QString by = author.isEmpty() ? QString() : QStringLiteral(": %1").arg(author);
        // Both values go into one arg call, which replaces the markers in a single pass. With
        // chained calls, a title that itself contains "%2" would swallow the author.
        heading = isNotes ? platform::localized("%1 (Imported Notes%2)").arg(name, by)
                          : platform::localized("%1 (Imported Synopsis%2)").arg(name, by);
    }
    // The heading starts from the project's default font, so it differs from it in weight and size
    // alone.
    QFont font = PLMImportProjectPort::of(m_project).defaultTextAttributes().value<QFont>(platform::FontAttributeName);
    font.setBold(true);
    font.setPointSizeF(14);
    platform::Attributes headingAttributes;
    headingAttributes.insert(platform::FontAttributeName, font);
    // The link leads from the entry back to the item it came from. When no link can be formed, the
    // heading stays plain text.
    const QString link = JXURLAdditions::plumenerLinkURLFromUniqueID(uuid);
    if (!link.isEmpty())
        headingAttributes.insert(platform::LinkAttributeName, link);
    edits.append(platform::AttributedString(heading, headingAttributes));
    // This newline carries no heading attributes, so the bold font and the link end with the
    // heading.
    edits.append(platform::AttributedString(QStringLiteral("\n")));
    edits.append(text);
}

// Runs the whole merge in one call. Once the run is stopped, existing items are left as they are,
// and neither the project bookmarks nor the merged collection is updated; what was merged until
// then is kept and saved.
void PLMImportPanelsController::importAndMergeProjectAtPath_plumProjectXMLElement_author(
    const QString& path, const platform::XMLElement& root, const QString& author)
{
    using namespace plmprojectmerge;
    // The assertion compiles to nothing in builds with QT_NO_DEBUG, so the check below tests the
    // element again and returns.
    Q_ASSERT_X(!root.isNull(), "PLMImportPanelsController",
        "-importAndMergeProjectAtPath:plumProjectXMLElement:author: called with a nil XML element.");
    PLMProjectPort* services = &m_project;
    if (!services || root.isNull())
        return;
    // The comparisons below read this project's files on disk, the index among them.
    PLMProjectSavingPort::of(services)->saveProjectIfNecessary();
    PLMProjectIndexWritesPort::of(services)->finishPendingSaves();

    // If the contents cannot be read, the list is empty and no item is merged, but the steps after
    // the loop still run.
    const PLMBinderDocumentList items
        = PLMImportProjectPort::of(services)->binderContentsFromProjectXMLElement(root).value_or(
            PLMBinderDocumentList());
    const std::unique_ptr<PLMProjectItemsMapping> mapping
        = PLMImportProjectPort::of(services)->mappingFromOtherProjectAtPath(path, root);
    // This list must be built before the children are detached below; after that it is what still
    // reaches the nested items.
    const PLMBinderDocumentList flat = PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(items);
    beginProjectRun(flat.size());
    if (m_importedFilesTextField) {
        m_importedFilesTextField->setText(platform::localized("Preparing for import..."));
        m_importCountTextField->clear();
        // A range of 0 to 0 turns the bar into a busy indicator, as there is no count to show
        // during the preparation.
        m_importProgress->setRange(0, 0);
    }
    redrawProgressPanel();
    QHash<QString, Position> positions;
    recordPositions(items, RootParent, positions);
    // Each item is inserted on its own.
    for (const PLMBinderDocumentPointer& item : flat)
        item->setChildren({});
    stopImportProgressCancellingMessage();
    if (m_importedFilesTextField)
        m_importedFilesTextField->clear();

    // Formatted once, so the merge folder and the edits document carry the same date even if the
    // run takes several minutes.
    const QString mergeDate = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    platform::MutableAttributedString edits;
    PLMBinderDocumentList merged;
    PLMBinderDocumentList metadataChanged;
    PLMBinderDocumentPointer mergeFolder;
    // Creates the merge folder on first need, either for an item with no known place or for the
    // edits document. Later calls find it set and return, so a merge has at most one such folder,
    // and none if nothing needs it.
    const auto ensureMergeFolder = [&] {
        if (mergeFolder)
            return;
        mergeFolder = PLMImportProjectPort::of(m_project).preparedNewDocumentWithTitle_type(
            platform::localized("Project Merge (%1)").arg(mergeDate), PLMBinderDocument::FolderType);
        PLMImportProjectPort::of(services)->insertBinderDocument_inParent_atIndex(mergeFolder, nullptr, -1);
    };
    // An item without a parent stands at the top level, so its index is sought in the project's
    // top level list instead of a parent's children.
    const auto indexAmongSiblings = [this](const PLMBinderDocumentPointer& item) {
        const PLMBinderDocumentPointer parent = item->binderParent();
        return parent ? parent->binderChildren().indexOf(item)
                      : PLMImportProjectPort::of(m_project).topLevelBinderDocuments().indexOf(item);
    };
    const QDir otherData(QDir(path).filePath(QStringLiteral("Files/Data")));
    const QDir otherSnapshots(QDir(path).filePath(QStringLiteral("Snapshots")));
    const JXStyleList otherStyles = mapping->otherStyles();

    QStringList leftOutLinks;
    for (const PLMBinderDocumentPointer& item : flat) {
        // Asked before the root types are skipped, so the calls match the flat.size() items
        // announced to beginProjectRun.
        const bool processes = projectRunContinues(item->title());
        // Root items are neither inserted nor reconciled. Their descendants have entries of their
        // own in the flat list and are still handled.
        if (PLMBinderDocument::isRootTypeCode(item->type()))
            continue;
        const QString uuid = item->uniqueID();
        // Only a name of the UUID form becomes a path into the other package.
        const bool hasFiles = PLMProjectPackageCopy::isUniqueIDName(uuid);
        const QString otherFolder = otherData.filePath(uuid);
        const QString otherSnapshotFolder = otherSnapshots.filePath(uuid + QStringLiteral(".snapshots"));
        // An item whose ID lacks the UUID form is not looked up. It counts as new and is inserted
        // without any files.
        const PLMBinderDocumentPointer existing
            = hasFiles ? PLMProjectItemsPort::of(services)->binderDocumentForUniqueID(uuid) : nullptr;

        if (!existing) {
            merged.append(item);
            const Position position = positions.value(uuid);
            PLMBinderDocumentPointer parent;
            qsizetype index = -1;
            // The place is sought in order: after the sibling above, before the sibling below, at
            // the top level, first in the recorded parent, and last in the merge folder. The
            // neighbour's present parent counts, not the recorded one: if A stood above the new
            // item and is now at index 2 of Q, the item goes to index 3 of Q.
            const PLMBinderDocumentPointer above = position.siblingAboveUUID.isEmpty()
                ? nullptr
                : PLMProjectItemsPort::of(services)->binderDocumentForUniqueID(position.siblingAboveUUID);
            const PLMBinderDocumentPointer below = above || position.siblingBelowUUID.isEmpty()
                ? nullptr
                : PLMProjectItemsPort::of(services)->binderDocumentForUniqueID(position.siblingBelowUUID);
            // RootParent is a marker and not an item's ID, so it is not looked up.
            const PLMBinderDocumentPointer recordedParent = position.parentUUID == RootParent
                ? nullptr
                : PLMProjectItemsPort::of(services)->binderDocumentForUniqueID(position.parentUUID);
            if (above) {
                parent = above->binderParent();
                index = indexAmongSiblings(above) + 1;
            } else if (below) {
                parent = below->binderParent();
                // Taking the index of the sibling below puts the new item directly before it: with
                // that sibling at 4, the item gets 4 and the sibling moves to 5.
                index = indexAmongSiblings(below);
            } else if (position.parentUUID == RootParent) {
                // The parent stays null here, which stands for the top level.
                index = -1;
            } else if (recordedParent) {
                parent = recordedParent;
                index = 0;
            } else {
                // Neither a neighbour nor the parent exists in this project, so the item is
                // collected in the merge folder instead of being dropped.
                ensureMergeFolder();
                parent = mergeFolder;
                index = -1;
            }
            PLMImportProjectPort::of(services)->registerUniqueIDOfBinderDocument(item);
            // Tags are numbers of the other project and have to be translated before the item
            // enters this binder. A new item has no earlier value to fall back on, so an unmatched
            // label or status becomes the default.
            const qint64 label = mapping->labelTagForOtherTag(item->label());
            item->setLabel(label == PLMProjectItemsMapping::NotFound ? mapping->defaultLabelTag() : label);
            const qint64 status = mapping->statusTagForOtherTag(item->status());
            item->setStatus(status == PLMProjectItemsMapping::NotFound ? mapping->defaultStatusTag() : status);
            item->setKeywords(mapping->keywordsForOtherKeywords(item->keywords()));
            if (!item->sectionType().isEmpty())
                item->setSectionType(mapping->sectionTypeForOtherSectionType(item->sectionType()));
            item->setCustomMetaData(mapping->customMetaDataForOtherCustomMetaData(item->customMetaData()));
            const QString folder = PLMImportProjectPort::of(m_project).folderForBinderDocument(item);
            // When projectRunContinues has returned false, the item is still placed with its
            // mapped metadata, but its files are not copied.
            if (processes && hasFiles && !folder.isEmpty()) {
                // Links found in the other folder are reported back here, and are listed for the
                // user at the end by item title, file name and target.
                QStringList links;
                PLMProjectPackageCopy::copyFilesOfFolder_toFolder(otherFolder, folder, &links);
                for (const QString& link : std::as_const(links))
                    leftOutLinks.append(
                        platform::localized("\u201C%1\u201D: %2 (a link to %3)")
                            .arg(item->title().isEmpty() ? platform::localized("Untitled Document") : item->title(),
                                QFileInfo(link).fileName(), QFileInfo(link).symLinkTarget()));
                // isDir follows symbolic links, so a link to a folder would pass it. The second
                // test keeps a linked snapshot folder from being copied.
                if (QFileInfo(otherSnapshotFolder).isDir() && !QFileInfo(otherSnapshotFolder).isSymLink())
                    PLMProjectPackageCopy::copyPackage_toPath(otherSnapshotFolder,
                        PLMImportProjectPort::of(services)->snapshotsFolderForBinderDocument(item));
            }
            PLMImportProjectPort::of(services)->insertBinderDocument_inParent_atIndex(item, parent, index);
            PLMProjectSearchStringsPort::of(services)->rebuildSearchIndexStringsOfBinderDocument(item);
            continue;
        }

        // Equal modification dates are taken to mean the same revision, so neither the metadata
        // nor the texts are compared.
        if (!processes || item->modifiedDate() == existing->modifiedDate())
            continue;
        // changed puts the item into the merged collection. replaced means that a text of the item
        // was overwritten, which calls for the finishing step at the end of this pass.
        bool changed = false;
        bool replaced = false;
        // This date decides about the metadata alone. The texts further down are compared
        // whichever item is newer, because each is judged by its own pair of dates.
        if (item->modifiedDate() > existing->modifiedDate()) {
            // Values with a notification are compared first, so observers hear only of real
            // changes.
            if (item->title() != existing->title()) {
                existing->setTitle(item->title());
                PLMImportProjectPort::of(services)->postBinderDocumentNotification(
                    PLMBinderDocumentTitleDidChangeNotification, existing);
            }
            existing->setModifiedDate(item->modifiedDate());
            existing->setIncludeInExport(item->includeInExport());
            // The target settings move as one group: a difference in any of them copies all six
            // and sends a single notification.
            if (item->targetCount() != existing->targetCount() || item->targetCountType() != existing->targetCountType()
                || item->showsTargetOverrun() != existing->showsTargetOverrun()
                || item->showsTargetOverrunAllowance() != existing->showsTargetOverrunAllowance()
                || item->targetOverrunAllowance() != existing->targetOverrunAllowance()
                || item->targetMinimum() != existing->targetMinimum()) {
                existing->setTargetCount(item->targetCount());
                existing->setTargetCountType(item->targetCountType());
                existing->setShowsTargetOverrun(item->showsTargetOverrun());
                existing->setShowsTargetOverrunAllowance(item->showsTargetOverrunAllowance());
                existing->setTargetOverrunAllowance(item->targetOverrunAllowance());
                existing->setTargetMinimum(item->targetMinimum());
                PLMImportProjectPort::of(services)->postBinderDocumentNotification(
                    PLMBinderDocumentTargetDidChangeNotification, existing);
            }
            if (item->iconFilename() != existing->iconFilename()) {
                existing->setIconFilename(item->iconFilename());
                PLMImportProjectPort::of(services)->postBinderDocumentNotification(
                    PLMBinderIconSettingsDidChangeNotification, existing);
            }
            existing->setTextMode(item->textMode());
            if (item->customMetaData() != existing->customMetaData())
                existing->setCustomMetaData(mapping->customMetaDataForOtherCustomMetaData(item->customMetaData()));
            // Labels and statuses that match nothing leave the item's own.
            if (const qint64 label = mapping->labelTagForOtherTag(item->label());
                label != PLMProjectItemsMapping::NotFound)
                existing->setLabel(label);
            if (const qint64 status = mapping->statusTagForOtherTag(item->status());
                status != PLMProjectItemsMapping::NotFound)
                existing->setStatus(status);
            if (item->keywords() != existing->keywords())
                existing->setKeywords(mapping->keywordsForOtherKeywords(item->keywords()));
            if (item->bookmarks() != existing->bookmarks()) {
                existing->setBookmarks(item->bookmarks());
                PLMImportProjectPort::of(services)->postBinderDocumentNotification(
                    QStringLiteral("PLMBinderDocumentBookmarksWereUpdatedNotification"), existing);
            }
            const QString pictureName = QStringLiteral("card-image.") + item->indexCardImagePathExtension();
            const QFileInfo otherPicture(QDir(otherFolder).filePath(pictureName));
            // isFile also follows symbolic links, hence the separate test that keeps a linked
            // picture out.
            if (hasFiles && !item->indexCardImagePathExtension().isEmpty() && otherPicture.isFile()
                && !otherPicture.isSymLink()) {
                const QString ownPicture
                    = PLMItemFilesPort::of(services)->pathOfIndexCardPictureForBinderDocument(existing);
                const std::optional<QByteArray> ownDigest
                    = ownPicture.isEmpty() ? std::nullopt : digestOfFile(ownPicture);
                // A missing or unreadable picture here counts as different, so the other version's
                // picture is taken. Identical bytes skip the copy.
                if (!ownDigest || ownDigest != digestOfFile(otherPicture.filePath())) {
                    // The new picture is copied first; the old one goes only once the copy stands.
                    const QString folder = PLMImportProjectPort::of(m_project).folderForBinderDocument(existing);
                    const QString target = QDir(folder).filePath(pictureName);
                    // The staged file lies in the same folder as the target, so the last step is a
                    // plain rename: "card-image.png.merging" becomes "card-image.png".
                    const QString staged = target + QStringLiteral(".merging");
                    // Clears a staged file left by an earlier run that did not finish.
                    QFile::remove(staged);
                    if (!folder.isEmpty() && platform::copyRegularFile(otherPicture.filePath(), staged)) {
                        // The old picture may have another extension, such as "card-image.jpg"
                        // beside a new "card-image.png". Removing the target alone would then
                        // leave it behind.
                        if (!ownPicture.isEmpty() && QFileInfo::exists(ownPicture))
                            QFile::remove(ownPicture);
                        // QFile::rename does not overwrite and fails if the target exists.
                        QFile::remove(target);
                        // The extension and the display settings change only after the rename
                        // succeeds, so they do not describe a picture that never arrived.
                        if (QFile::rename(staged, target)) {
                            existing->setIndexCardImagePathExtension(item->indexCardImagePathExtension());
                            existing->setSynopsisImageScaling(item->synopsisImageScaling());
                            existing->setSynopsisImageAlignment(item->synopsisImageAlignment());
                            PLMImportProjectPort::of(services)->postBinderDocumentNotification(
                                QStringLiteral("PLMBinderDocumentIndexCardPictureDidChangeNotification"), existing);
                        }
                    }
                    // After a successful rename there is nothing left to remove; after a failed
                    // copy or rename this clears the remains.
                    QFile::remove(staged);
                    if (item->showsSynopsisImage() != existing->showsSynopsisImage()) {
                        existing->setShowsSynopsisImage(item->showsSynopsisImage());
                        PLMImportProjectPort::of(services)->postBinderDocumentNotification(
                            QStringLiteral("PLMBinderDocumentIndexCardDidChangeShowPictureSettingNotification"),
                            existing);
                    }
                }
            }
            // Collected for one shared notification after the loop, even if the date was all that
            // changed.
            metadataChanged.append(existing);
            PLMProjectSearchStringsPort::of(services)->rebuildSearchIndexStringsOfBinderDocument(existing);
            changed = true;
        }

        if (!hasFiles)
            continue;
        // Filled by the three comparisons below, and read only after a comparison has reported a
        // difference.
        QDateTime own;
        QDateTime other;
        if (existing->isTextType()
            && !PLMImportProjectPort::of(services)->mainTextOnDiskForBinderDocument_matches(
                existing, otherFolder, &own, &other)) {
            // The other version's snapshots are brought over whenever the main texts differ,
            // whichever text wins.
            if (QFileInfo(otherSnapshotFolder).isDir() && !QFileInfo(otherSnapshotFolder).isSymLink())
                PLMImportProjectPort::of(services)->copySnapshotsFromFolder_toFolder(otherSnapshotFolder,
                    PLMImportProjectPort::of(services)->snapshotsFolderForBinderDocument(existing));
            const std::optional<platform::MutableAttributedString> text
                = PLMImportProjectPort::of(services)->otherMainText(otherFolder, path, otherStyles);
            // A missing or empty text from the other version does not replace anything.
            if (text && !text->isEmpty()) {
                const bool ownIsEmpty
                    = PLMItemTextQueriesPort::of(services)->textStringForBinderDocument(existing).isEmpty();
                // With own text from 10:00 and the other from 12:00, the own text goes into a
                // snapshot and the other takes its place. With the times reversed, the other text
                // becomes the snapshot. An empty own text is replaced whatever the dates say.
                if (!ownIsEmpty && !isLater(other, own)) {
                    PLMImportProjectPort::of(services)->takeSnapshotOfBinderDocument_text_title(
                        existing, *text, snapshotTitle(author));
                    changed = true;
                } else {
                    // The snapshot must be taken before the replacement, as it records the item's
                    // current text. An empty text needs none.
                    if (!ownIsEmpty)
                        PLMImportProjectPort::of(services)->takeSnapshotOfBinderDocument_title(
                            existing, snapshotTitle(platform::userFullName()));
                    PLMImportProjectPort::of(services)->replaceMainTextOfBinderDocument(existing, *text);
                    changed = replaced = true;
                }
            }
        }
        if (!PLMImportProjectPort::of(services)->synopsisOnDiskForBinderDocument_matches(
                existing, otherFolder, &own, &other)) {
            const QString synopsis = PLMImportProjectPort::of(services)->otherSynopsis(otherFolder);
            if (!synopsis.isEmpty()) {
                // Read before the replacement below, which would otherwise leave nothing to keep.
                const QString ownSynopsis
                    = PLMItemTextQueriesPort::of(services)->synopsisStringForBinderDocument(existing);
                // The same rule as for the main text, except that the loser goes into the edits
                // text instead of a snapshot.
                if (!ownSynopsis.isEmpty() && !isLater(other, own)) {
                    appendMergedProjectNotesOrSynopsisText_toEditedText_author_isExistingText_isNotes_docTitle_linkUUID(
                        platform::AttributedString(synopsis), edits, author, false, false, existing->title(), uuid);
                } else {
                    appendMergedProjectNotesOrSynopsisText_toEditedText_author_isExistingText_isNotes_docTitle_linkUUID(
                        platform::AttributedString(ownSynopsis), edits, author, true, false, existing->title(), uuid);
                    PLMImportProjectPort::of(services)->replaceSynopsisOfBinderDocument(existing, synopsis);
                    changed = replaced = true;
                }
            }
        }
        if (!PLMImportProjectPort::of(services)->notesOnDiskForBinderDocument_matches(
                existing, otherFolder, &own, &other)) {
            // Notes are read as attributed text with the other project's styles, so their
            // formatting reaches the edits text or the item.
            const std::optional<platform::MutableAttributedString> notes
                = PLMImportProjectPort::of(services)->otherNotesText(otherFolder, path, otherStyles);
            if (notes && !notes->isEmpty()) {
                const platform::AttributedString ownNotes
                    = PLMItemTextQueriesPort::of(services)->notesTextForBinderDocument(existing);
                if (!ownNotes.isEmpty() && !isLater(other, own)) {
                    appendMergedProjectNotesOrSynopsisText_toEditedText_author_isExistingText_isNotes_docTitle_linkUUID(
                        *notes, edits, author, false, true, existing->title(), uuid);
                } else {
                    appendMergedProjectNotesOrSynopsisText_toEditedText_author_isExistingText_isNotes_docTitle_linkUUID(
                        ownNotes, edits, author, true, true, existing->title(), uuid);
                    PLMImportProjectPort::of(services)->replaceNotesOfBinderDocument(existing, *notes);
                    changed = replaced = true;
                }
            }
        }
        if (changed || replaced)
            merged.append(existing);
        // Runs once per item after all its texts are done, not once for each replaced text.
        if (replaced)
            PLMImportProjectPort::of(services)->finishReplacingTextsOfBinderDocument(existing);
    }

    // Both notifications carry the same list, so observers can handle the items in one go.
    if (!metadataChanged.isEmpty()) {
        const QVariantMap info {{QStringLiteral("ChangedBinderDocuments"), QVariant::fromValue(metadataChanged)}};
        PLMImportProjectPort::of(services)->postProjectNotification(
            PLMBinderDocumentsMetaDataDidChangeNotification, info);
        PLMImportProjectPort::of(services)->postProjectNotification(PLMBinderDocumentsWereConvertedNotification, info);
    }
    if (!m_projectRunStopped) {
        // Both versions name the same items: the bookmarks need no rewriting.
        QVariantList bookmarks = PLMProjectBookmarkListPort::of(services)->projectBookmarks();
        bool added = false;
        for (const QVariant& bookmark : mapping->otherProjectBookmarks()) {
            // Own bookmarks keep their order and unknown ones are added behind them: A, B here and
            // B, C there give A, B, C. If nothing is added, the list is not set and no
            // notification is sent.
            if (!bookmarks.contains(bookmark)) {
                bookmarks.append(bookmark);
                added = true;
            }
        }
        if (added) {
            PLMProjectBookmarkListPort::of(services)->setProjectBookmarks(bookmarks);
            PLMImportProjectPort::of(services)->postProjectNotification(
                QStringLiteral("PLMProjectBookmarksWereUpdatedNotification"), {});
        }
    }
    // Comes after the other project's bookmarks are read, the last use of the mapping.
    mapping->finish();
    if (!edits.isEmpty()) {
        ensureMergeFolder();
        const PLMBinderDocumentPointer editsDocument
            = PLMImportProjectPort::of(services)->preparedNewTextDocumentWithTitle(
                platform::localized("Synopsis & Notes Edits (%1)").arg(mergeDate));
        const QString folder = PLMImportProjectPort::of(m_project).folderForBinderDocument(editsDocument);
        // The file is written before the document is inserted and its search strings are rebuilt,
        // so its content is already on disk by then.
        if (!folder.isEmpty())
            platform::writeDataToFileAtomically(
                platform::RtfWriter::write(edits), QDir(folder).filePath(QStringLiteral("content.rtf")));
        PLMImportProjectPort::of(services)->insertBinderDocument_inParent_atIndex(editsDocument, mergeFolder, -1);
        PLMProjectSearchStringsPort::of(services)->rebuildSearchIndexStringsOfBinderDocument(editsDocument);
        // Placed first, so the edits document leads the collection of merged items.
        merged.prepend(editsDocument);
    }
    if (!merged.isEmpty() && !m_projectRunStopped)
        PLMImportProjectPort::of(services)->setMergedDocumentsCollection(merged);

    // Earlier undo actions refer to texts and a binder order that the merge may have changed, so
    // they are dropped, even after a stopped run.
    PLMImportProjectPort::of(m_project).removeAllUndoActions();
    // Set before the save, which acts only if it finds one necessary.
    PLMProjectChangesPort::of(services)->setHasChanges(true);
    PLMProjectSavingPort::of(services)->saveProjectIfNecessary();
    PLMProjectIndexWritesPort::of(services)->finishPendingSaves();
    PLMImportProjectPort::of(services)->postProjectNotification(PLMBinderDocumentsWereInsertedNotification, {});
    endProjectRun();
    // Shown after the run has ended; the list is passed on even when it is empty.
    showLinksLeftOutOfImportOfPackageAtPath(path, leftOutLinks);
}
