// The project's undoable edits of its items, the appending of text, link texts and the item-link sheets,
// index card picture settings, and the items' notes and undo managers.
#include "app/document/PLMItemEdits.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMDocumentLinkTarget.h"
#include "app/document/PLMItemTextStore.h"
#include "app/document/PLMMainDocumentTextActions.h"
#include "app/document/PLMOpenOrIndexedStrings.h"
#include "app/document/PLMProjectChangeTracker.h"
#include "app/document/PLMProjectObjects.h"
#include "app/document/PLMProjectSaver.h"
#include "app/document/PLMProjectSearchIndex.h"
#include "app/document/PLMProjectTextMenus.h"
#include "app/document/PLMSnapshotNotifications.h"
#include "app/metadata/PLMCustomMetaDataModel.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include "app/ports/PLMProjectPort.h"
#include "app/ports/PLMProjectSheetsPort.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QWidget>
#include <type_traits>

using platform::Range;

namespace plmitemedits {

// The project's notification object goes out as the sender, so observers can listen to one project
// among several open ones.
void post(const PLMProjectPort& document, const QString& name, const QVariantMap& info = {})
{
    platform::NotificationCenter::defaultCenter().post(name, document.notificationObject(), info);
}

// Pairs a value list with a longer list of items: past its end the first value stands in. With
// values {true} and three items, index 0 reads true, and indexes 1 and 2 fall back to the same
// true. The list must hold at least one value, since first() has nothing to return from an empty
// one.
template <typename List> const typename List::value_type& valueAt(const List& values, qsizetype i)
{
    return i < values.size() ? values.at(i) : values.first();
}

// Registers the inverse of an item edit on the project's undo manager, named unless undoing or redoing.
void registerItemEditUndo(PLMProjectPort& document, std::function<void()> inverse, const QString& actionName)
{
    platform::UndoManager* undo = document.undoManager();
    // Without an undo manager the edit still goes ahead in the caller; it just leaves no undo
    // step.
    if (!undo)
        return;
    // The inverse is a call of the same setter with the old value. When it runs, that setter
    // registers its own inverse in turn, which is what makes redo work.
    undo->registerUndo(&document, std::move(inverse));
    // A step registered during undo or redo keeps the name the user's edit gave it.
    if (!undo->isUndoing() && !undo->isRedoing())
        undo->setActionName(actionName);
}

// One display setting of the item's index card picture, told to the views with the image view that made it.
void setIndexCardImageSetting(PLMProjectPort& document, const PLMBinderDocumentPointer& item, const QWidget* imageView,
    const std::function<void(PLMBinderDocument&)>& set)
{
    if (!item)
        return;
    set(*item);
    // Set before the notification goes out, so observers already find the project marked as
    // changed.
    document.setHasChanges(true);
    QVariantMap info {{PLMBinderDocumentKey, QVariant::fromValue(item)}};
    // The key is left out when no image view made the change, so a receiver must allow for its
    // absence. The view travels as a plain QObject pointer, which the variant does not own; the
    // cast drops const because the variant holds a non-const pointer.
    if (imageView)
        info.insert(PLMImageViewKey, QVariant::fromValue(static_cast<QObject*>(const_cast<QWidget*>(imageView))));
    platform::NotificationCenter::defaultCenter().post(
        PLMBinderDocumentIndexCardPictureDidChangeScaleSettingsNotification, document.notificationObject(), info);
}

} // namespace plmitemedits

namespace plmcontextualmenus {

// Entries must be in lower case, because isKeptPlaceholder lowers the link text before it looks
// here.
const QStringList& placeholdersKeptByLinks()
{
    static const QStringList placeholders {QStringLiteral("<$p>"), QStringLiteral("<$hn>"), QStringLiteral("<$title>"),
        QStringLiteral("<$title_no_spaces>"), QStringLiteral("<$parenttitle>"),
        QStringLiteral("<$parenttitle_no_spaces>"), QStringLiteral("<$label>"), QStringLiteral("<$status>"),
        QStringLiteral("<$keywords>"), QStringLiteral("<$synopsis>"), QStringLiteral("<$linecount>")};
    return placeholders;
}

// Tells whether a link's text is a placeholder that must not be overwritten by the target's title.
// Case and surrounding white space don't count: " <$Title> " becomes "<$title>" and is found in
// the list.
bool isKeptPlaceholder(const QString& linkText)
{
    const QString text = linkText.trimmed().toLower();
    if (placeholdersKeptByLinks().contains(text))
        return true;
    // These two carry an argument after the colon, so they can't be listed whole and are known by
    // their start and closing bracket: "<$custom:mood>" is kept, "<$custom:mood" is not.
    return (text.startsWith(QLatin1String("<$custom:")) || text.startsWith(QLatin1String("<$img:")))
        && text.endsWith(u'>');
}

// A document link's target UUID, or empty.
QString linkedUUID(const QVariant& value)
{
    return JXURLAdditions::isPlumenerLink(value) ? JXURLAdditions::plumenerLinkUniqueID(value) : QString();
}

} // namespace plmcontextualmenus

// --- The item edits (PLMItemEdits) ------------------------------------------------------------------------------

PLMItemEdits::PLMItemEdits(Parts parts, Hooks hooks)
    : m_parts(parts)
    , m_hooks(std::move(hooks))
{
}

// A reference into the project's own data: what the edits assign through it changes the index
// contents directly.
PLMProjectIndexContents& PLMItemEdits::contents() const
{
    return PLMProjectModelsPort::of(m_parts.project).projectContents();
}

// The undo step holds the UUID and not the item, so the item is looked up afresh when the step
// runs, and one that is gone by then makes it do nothing. Renaming "Draft" to "Intro" registers a
// call with "Draft"; undoing runs that call, which registers one with "Intro" for redo.
void PLMItemEdits::setTitleOfBinderDocumentWithUniqueID_newTitle(const QString& uuid, const QString& title)
{
    const PLMBinderDocumentPointer item = PLMProjectItemsPort::of(m_parts.project).binderDocumentForUniqueID(uuid);
    // An unchanged title stops here, before an undo step, a new modification date or a changed
    // project could come of it.
    if (!item || item->title() == title)
        return;
    const QString old = item->title();
    // The step captures this object, which must therefore live as long as the undo manager may
    // still run the step.
    plmitemedits::registerItemEditUndo(
        m_parts.project, [this, uuid, old] { setTitleOfBinderDocumentWithUniqueID_newTitle(uuid, old); },
        platform::localized("Edit Title"));
    item->setTitle(title);
    m_parts.searchIndex.updateSearchIndexStringsWithNewTitle_forBinderDocument(title, item);
    item->setModifiedDate(QDateTime::currentDateTime());
    m_parts.project.setHasChanges(true);
    plmitemedits::post(m_parts.project, PLMBinderDocumentTitleDidChangeNotification,
        {{PLMBinderDocumentKey, QVariant::fromValue(item)}});
}

void PLMItemEdits::setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(const QString& uuid, const QString& synopsis)
{
    // Done before any check, so the saver's record is cleared even when the item is missing or the
    // synopsis turns out to be the same.
    m_parts.saver.setEditedSynopsisInfo(std::nullopt);
    const PLMBinderDocumentPointer item = PLMProjectItemsPort::of(m_parts.project).binderDocumentForUniqueID(uuid);
    const std::shared_ptr<platform::TextStorage> storage
        = item ? m_parts.texts.synopsisTextStorageForBinderDocument(item) : nullptr;
    if (!storage)
        return;
    // Copied before the storage is changed: the comparison, the undo step and the old length at
    // the end all need the text as it was.
    const QString old = storage->string();
    // Qt treats null and empty strings as equal, so a null synopsis for an already empty text ends
    // at the comparison below.
    const QString wanted = synopsis.isNull() ? QString(QLatin1String("")) : synopsis;
    if (old == wanted)
        return;
    plmitemedits::registerItemEditUndo(
        m_parts.project, [this, uuid, old] { setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(uuid, old); },
        platform::localized("Edit Synopsis"));
    // The text is replaced inside the existing storage instead of swapping the storage, so
    // whatever holds that storage sees the new synopsis.
    storage->replaceCharacters(platform::Range(0, storage->length()), wanted);
    m_parts.changeTracker.markBinderDocumentHasChanges_changes_forceSendChangeNotification(
        item, PLMSynopsisChange, true);
    updateIconsAfterTextChangeWithNewLength_oldLength(wanted.size(), old.size());
}

void PLMItemEdits::updateIconsAfterTextChangeWithNewLength_oldLength(qsizetype newLength, qsizetype oldLength)
{
    // Only a crossing of zero counts: 0 to 12 and 12 to 0 post, while 12 to 5 or 0 to 0 stay
    // silent.
    if ((newLength == 0) != (oldLength == 0))
        plmitemedits::post(m_parts.project, PLMIconStateOfTextDocumentsDidChangeNotification);
}

void PLMItemEdits::setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(
    const QVariantList& values, const QStringList& uuids, const QString& identifier)
{
    std::unique_ptr<PLMCustomMetaDataModel>& model = m_parts.customMetaData;
    // The pointer is a reference to the one the document uses, so a model made here serves the
    // document too, and one made there is reused here.
    if (!model)
        model = std::make_unique<PLMCustomMetaDataModel>(static_cast<PLMMetadataProjectPort&>(m_parts.project));
    // The model is given the project's current list before each edit, so that the identifier is
    // looked up among the fields as they now stand.
    model->adoptCustomMetaDataList(contents().customMetaDataList);
    model->setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(values, uuids, identifier);
}

void PLMItemEdits::setIncludeInExport_forBinderDocumentsWithUniqueIDs(
    const QList<bool>& flags, const QStringList& uuids)
{
    // Must come before the loop: valueAt can't read from an empty list.
    if (flags.isEmpty())
        return;
    PLMBinderDocumentList items;
    QStringList foundUUIDs;
    QList<bool> oldFlags;
    QList<bool> newFlags;
    // Builds four lists that share one index, leaving out UUIDs without an item. The flag is read
    // at the UUID's position in the call, not in the shortened lists: for A, B, C with flags true,
    // false, true and B missing, the items are A and C and the new flags true and true. All old
    // flags are gathered before any item changes, so a UUID given twice still records its original
    // value.
    for (qsizetype i = 0; i < uuids.size(); ++i) {
        const PLMBinderDocumentPointer item
            = PLMProjectItemsPort::of(m_parts.project).binderDocumentForUniqueID(uuids.at(i));
        if (!item)
            continue;
        items.append(item);
        foundUUIDs.append(uuids.at(i));
        oldFlags.append(item->includeInExport());
        newFlags.append(plmitemedits::valueAt(flags, i));
    }
    if (items.isEmpty())
        return;
    bool changed = false;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const PLMBinderDocumentPointer& item = items.at(i);
        // Skipped items keep their place in the lists, so the indexes still match. The undo call
        // passes over them again, roots by their type and the others because their flag already
        // has the old value.
        if (PLMBinderDocument::isRootTypeCode(item->type()) || item->includeInExport() == newFlags.at(i))
            continue;
        item->setIncludeInExport(newFlags.at(i));
        item->setModifiedDate(QDateTime::currentDateTime());
        changed = true;
    }
    // Flags that were set already make no undo step.
    if (!changed)
        return;
    // The inverse passes one old flag for each item found, so undo restores mixed settings.
    // Setting true on items that were false, true and false registers false, true, false. The name
    // follows the number of UUIDs asked for, not the number of items that changed.
    plmitemedits::registerItemEditUndo(
        m_parts.project,
        [this, oldFlags, foundUUIDs] { setIncludeInExport_forBinderDocumentsWithUniqueIDs(oldFlags, foundUUIDs); },
        uuids.size() == 1 ? platform::localized("Change Compile Setting")
                          : platform::localized("Change Compile Settings"));
    m_parts.project.setHasChanges(true);
    // The list names every item found, including those whose flag stayed as it was.
    plmitemedits::post(m_parts.project, PLMBinderDocumentsMetaDataDidChangeNotification,
        {{PLMChangedBinderDocumentsKey, QVariant::fromValue(items)}});
}

// --- Title changes' behaviours, composition mode's text actions (PLMItemEdits) ------------------------------

void PLMItemEdits::checkForTitleChangeAutomaticBehaviorsForBinderDocument(const PLMBinderDocumentPointer& item)
{
    // Acts on the title the item has now. The title setter above doesn't call this, so it is for
    // the caller to run it after a rename.
    if (!item || item->type() != PLMBinderDocument::FolderType || item->title().isEmpty())
        return;
    const QString title = item->title();
    // Titles are compared with their translations in the current language, and the match is exact,
    // including case.
    if (title == platform::localized("Front Matter") || title == platform::localized("Back Matter")) {
        if (item->iconFilename() == title)
            return;
        item->setIconFilename(title);
        m_parts.project.setHasChanges(true);
        plmitemedits::post(m_parts.project, PLMBinderIconSettingsDidChangeNotification);
    } else if (title == platform::localized("Templates") || title == platform::localized("Template Sheets")) {
        // The index holds a single templates folder, so a second folder given such a title takes
        // over from the first.
        contents().templateFolderUUID = item->uniqueID();
        m_parts.project.setHasChanges(true);
        plmitemedits::post(m_parts.project, PLMBinderIconSettingsDidChangeNotification);
    }
}

void PLMItemEdits::setCompositionTextActions(std::shared_ptr<PLMCompositionTextActions> composition)
{
    m_hooks.setCompositionTextActions(std::move(composition));
}

// --- Appending ---------------------------------------------------------------------------------------------

void PLMItemEdits::appendAttributedString_toBinderDocument(const platform::AttributedString& text, const Pointer& item)
{
    using namespace plmtextactions;
    // The item is tested first, so the store is asked for a main text only for a real item of a
    // text type; a null item ends in the beep below.
    const std::shared_ptr<JXTextStorage> storage
        = item && item->isTextType() ? m_parts.texts.mainTextStorageForBinderDocument(item) : nullptr;
    if (!storage) {
        platform::beep();
        return;
    }
    // Taken before the trimming, so the icon check at the end compares the text before the whole
    // append with the text after it.
    const qsizetype oldLength = storage->length();
    // Groups the trimming, the separator and the new text, so they are processed as one edit at
    // endEditing.
    storage->beginEditing();
    // Trailing white space goes, unless the text holds nothing else.
    const qsizetype end = endOfTextBefore(storage->string(), storage->length());
    // For "One." followed by two line breaks, the length is 6 and the end of the text 4, so the 2
    // characters from position 4 go. An end of 0 means there is only white space, which stays.
    if (end > 0 && end < storage->length())
        storage->deleteCharacters(Range(end, storage->length() - end));
    // An empty text gets no separator, so the appended text starts at its very beginning; the test
    // also keeps the index of the last character valid. The separator takes that character's
    // attributes and so continues the formatting of the existing text, not of the appended one.
    if (storage->length() > 0) {
        const platform::Attributes before = storage->attributesAtIndex(storage->length() - 1);
        storage->append(platform::AttributedString(appendSeparator(), before));
    }
    storage->append(text);
    storage->endEditing();
    // Earlier steps refer to positions in the text as it was before the trimming and the append;
    // run now, they could change the wrong characters. This empties the item's own history, not
    // the project's.
    if (platform::UndoManager* undo = undoManagerForBinderDocument(item))
        undo->removeAllActions();
    m_parts.changeTracker.markBinderDocumentHasChanges_changes_forceSendChangeNotification(
        item, PLMMainTextChange, false);
    updateIconsAfterTextChangeWithNewLength_oldLength(storage->length(), oldLength);
}

// --- Link texts and the quick reference panel ----------------------------------------------------------------

void PLMItemEdits::updatePlumenerLinksInTextViewToUseTargetTitles(platform::TextView& textView)
{
    using namespace plmcontextualmenus;
    platform::TextStorage* storage = textView.textStorage();
    if (!storage) {
        platform::beep();
        return;
    }
    struct Planned {
        Range range;
        std::optional<QString> title; // none: the link goes, the text stays
    };
    QList<Planned> plan;
    // Tells a selection without links, which beeps, from one whose links need no change, which
    // ends silently. Links that don't lead to an item count as well.
    bool anyLink = false;
    for (const Range& selected : textView.selectedRanges()) {
        // A caret selects nothing, and a range reaching past the end of the text can't be
        // enumerated.
        if (selected.length == 0 || selected.max() > storage->length())
            continue;
        storage->enumerateAttribute(
            platform::LinkAttributeName, selected, {}, [&](const QVariant& value, Range run, bool&) {
                // Stretches of the selection without a link are reported with an invalid value.
                if (!value.isValid())
                    return;
                anyLink = true;
                const QString uuid = linkedUUID(value);
                if (uuid.isEmpty())
                    return;
                // The whole link, also where the selection covers part of it.
                Range whole = run;
                // With a link at 10 to 20 and a selection from 15 to 30, the run is 15 to 20 and
                // the search over the whole text widens it to 10 to 20. Replacing only the run
                // would leave half of the old title standing.
                storage->attribute(platform::LinkAttributeName, run.location, &whole, Range(0, storage->length()));
                // Two selections inside one link both widen to the same range; planning it twice
                // would replace text that has already been changed.
                if (std::any_of(plan.cbegin(), plan.cend(), [&whole](const Planned& p) { return p.range == whole; }))
                    return;
                const Pointer target = PLMProjectItemsPort::of(m_parts.project).binderDocumentForUniqueID(uuid);
                if (!target) {
                    plan.append({whole, std::nullopt});
                    return;
                }
                const QString text = storage->substring(platform::clampRange(whole, storage->length()));
                // A target without a title offers nothing to show, and a placeholder must stay as
                // typed, so both links keep their text.
                if (target->title().isEmpty() || isKeptPlaceholder(text))
                    return;
                const QString title = target->displayTitleForMainDocument(&m_parts.project);
                if (title != text)
                    plan.append({whole, title});
            });
    }
    if (!anyLink) {
        platform::beep();
        return;
    }
    if (plan.isEmpty())
        return;
    // Selections and links may be met in any order; the backward loop below depends on ascending
    // locations.
    std::sort(plan.begin(), plan.end(),
        [](const Planned& a, const Planned& b) { return a.range.location < b.range.location; });
    QList<Range> ranges;
    QStringList strings;
    for (const Planned& planned : plan) {
        ranges.append(planned.range);
        // For a link that only loses its attributes, the view is told of the text already there,
        // so ranges and strings stay paired one to one.
        strings.append(
            planned.title.value_or(storage->substring(platform::clampRange(planned.range, storage->length()))));
    }
    // The view may refuse the change. It is asked before the storage is touched, so a refusal
    // leaves the text whole; once it agrees, didChangeText must follow the edits.
    if (!textView.shouldChangeTextInRanges(ranges, strings))
        return;
    storage->beginEditing();
    // Works from the last range to the first, so that a title of another length never shifts a
    // range still to come. With ranges at 5 (length 4) and 20 (length 6), putting 10 characters in
    // the first would push the second to 26; done backwards, both locations still hold.
    for (qsizetype i = plan.size() - 1; i >= 0; --i) {
        const Planned& planned = plan.at(i);
        if (planned.title) {
            // The title takes the attributes of the link's first character, the link itself among
            // them, so it stays a link. Formatting that varies inside the old link text becomes
            // uniform.
            storage->replaceCharacters(planned.range,
                platform::AttributedString(*planned.title, storage->attributesAtIndex(planned.range.location)));
        } else {
            // The target is gone from the project, so its tool tip goes along with the link and
            // the words remain as ordinary text.
            storage->removeAttribute(platform::LinkAttributeName, planned.range);
            storage->removeAttribute(platform::ToolTipAttributeName, planned.range);
        }
    }
    storage->endEditing();
    textView.didChangeText();
    // Named only after the change, when the text view has had its chance to record it, and on the
    // text view's undo manager, not the project's.
    if (platform::UndoManager* undo = textView.undoManager(); undo && !undo->isUndoing())
        undo->setActionName(platform::localized("Update Links to Use Target Titles"));
}

void PLMItemEdits::showQuickReferencePanelForBinderDocument(const Pointer& item)
{
    // The text menus must have been made before this is called. Both a link target and an item are
    // needed; lacking either, it beeps.
    if (const std::shared_ptr<PLMDocumentLinkTarget> target = m_parts.textMenus->documentLinkTarget(); target && item)
        target->showQuickReferencePanelForBinderDocument(item);
    else
        platform::beep();
}

// --- The item-link sheets ------------------------------------------------------------------------------------

void PLMItemEdits::orderFrontNewPlumenerLinkSheetWithTextView_forBinderDocument(
    platform::TextView& textView, const Pointer& item)
{
    // The presenter is optional: without one, the edit sheet opens with no linked item.
    if (const auto& presenter = m_parts.objects.newPlumenerLinkSheetPresenter())
        presenter(textView, item);
    else
        orderFrontEditPlumenerLinkSheetWithTextView_forBinderDocument_existingLink(textView, item, nullptr);
}

void PLMItemEdits::orderFrontEditPlumenerLinkSheetWithTextView_forBinderDocument_existingLink(
    platform::TextView& textView, const Pointer& item, const Pointer& linkedItem)
{
    if (PLMProjectSheetsPort* sheets = m_parts.objects.projectSheets())
        sheets->orderFrontEditPlumenerLinkSheetWithTextView_forBinderDocument_existingLink(textView, item, linkedItem);
    else
        platform::beep();
}

// --- Index card pictures -------------------------------------------------------------------------------------

void PLMItemEdits::setIndexCardImageScaling_forBinderDocument_editedImageView(
    quint64 scaling, const Pointer& item, const QWidget* imageView)
{
    // The setter runs inside the shared helper, which leaves out a null item, marks the project
    // changed and tells the views.
    plmitemedits::setIndexCardImageSetting(m_parts.project, item, imageView,
        [scaling](PLMBinderDocument& target) { target.setSynopsisImageScaling(scaling); });
}

void PLMItemEdits::setIndexCardImageAlignment_forBinderDocument_editedImageView(
    quint64 alignment, const Pointer& item, const QWidget* imageView)
{
    plmitemedits::setIndexCardImageSetting(m_parts.project, item, imageView,
        [alignment](PLMBinderDocument& target) { target.setSynopsisImageAlignment(alignment); });
}

// --- The items' notes and undo managers ----------------------------------------------------------------------

QString PLMItemEdits::notesStringForBinderDocument(const Pointer& item) const
{
    // The two member pointers say where the notes lie in each source, the text storages and the
    // search index's strings, so the shared helper can read either.
    return plmitemtextstrings::openOrIndexedString(
        m_parts.texts, m_parts.searchIndex, item, &PLMTextStorages::notesTextStorage, &PLMSearchIndexStrings::notes);
}

bool PLMItemEdits::
    notesTextOnDiskForBinderDocument_matchesNotesTextInExternalDocumentContainer_existingModDate_externalModDate(
        const Pointer& item, const QString& folderPath, QDateTime* existingModDate, QDateTime* externalModDate) const
{
    return m_parts.texts.notesTextOnDiskMatchesItemFolder(item, folderPath, existingModDate, externalModDate);
}

platform::UndoManager* PLMItemEdits::undoManagerForBinderDocument(const Pointer& item)
{
    // The same manager that appending empties, so undo steps a caller registers here last only
    // until the next append to the item.
    return m_parts.texts.undoManagerForBinderDocument(item);
}

platform::UndoManager* PLMItemEdits::notesUndoManagerForBinderDocument(const Pointer& item)
{
    return m_parts.texts.notesUndoManagerForBinderDocument(item);
}

// --- Deleting items completely -------------------------------------------------------------------------------

void PLMItemEdits::deleteBinderDocumentsCompletely(const PLMBinderDocumentList& items)
{
    deleteBinderDocumentsCompletely_forMobileSync(items, false);
}

void PLMItemEdits::deleteBinderDocumentsCompletely_forMobileSync(const PLMBinderDocumentList& items, bool forMobileSync)
{
    // The hook is called without a test, so the document must supply it when it makes the edits:
    // calling an empty std::function throws.
    m_hooks.deleteCompletely(items, forMobileSync);
}
