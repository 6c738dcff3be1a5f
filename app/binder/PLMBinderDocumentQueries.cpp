/*
 * Copies attributes between binder items, gathers children or descendants by kind, and derives the
 * titles, bookmarks and debug text of an item. The child and descendant queries read the tree
 * through binderChildren(), while binderDescendants() and the identifier comparison read the
 * stored child nodes directly. Both copy routines work through the item's own setters, and the
 * two-source form falls back on clearProjectSpecificAttributes() when it has no project source.
 * Menu titles are built in two steps: a display title is chosen first, then shortened.
 */
#include "PLMBinderDocument.h"

#include "app/ports/PLMBinderProjectPort.h"

#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/UserDefaults.h"

#include <QSet>

// Takes general attributes from source and those that depend on a project's settings from
// projectSource. A null source changes nothing at all; a null projectSource resets the project
// part. The title is not among the copied attributes.
void PLMBinderDocument::applyAttributesFromBinderDocument_withProjectSpecificAttributesFromBinderDocument(
    const PLMBinderDocument* source, const PLMBinderDocument* projectSource)
{
    if (!source)
        return;
    // Type and leaf flag must both differ before the kind changes, and only text and folder are
    // exchanged. Any other pairing, such as a media item against a folder, keeps its type while
    // the remaining attributes are still copied.
    if (type() != source->type() && isLeaf() != source->isLeaf()) {
        if (type() == TextType && source->type() == FolderType) {
            setType(FolderType);
            setLeaf(false);
        } else if (type() == FolderType && source->type() == TextType) {
            setType(TextType);
            setLeaf(true);
        }
    }
    setCreatedDate(source->createdDate());
    setIncludeInExport(source->includeInExport());
    setIconFilename(source->iconFilename());
    setTextMode(source->textMode());
    // A source without media settings leaves the item's own.
    if (!source->mediaSettings().isEmpty())
        setMediaSettings(source->mediaSettings());
    setShowsSynopsisImage(source->showsSynopsisImage());
    setIndexCardImagePathExtension(source->indexCardImagePathExtension());
    setMediaFileIsAlias(source->mediaFileIsAlias());
    setOriginalMediaURL(source->originalMediaURL());
    setGroupViewType(source->groupViewType());
    setBinderSeparator(source->binderSeparator());

    // Without a project source the old values must not linger, so they are reset here rather than
    // left as they were.
    if (!projectSource) {
        clearProjectSpecificAttributes();
        return;
    }
    // These four are overwritten even when the source holds none. Label and status are copied as
    // they stand, with no translation, so projectSource must use the same label and status
    // identifiers as this item.
    setSectionType(projectSource->sectionType());
    setDefaultSubdocumentSectionType(projectSource->defaultSubdocumentSectionType());
    setLabel(projectSource->label());
    setStatus(projectSource->status());
    // Empty metadata, keywords and bookmarks leave the item's own in place, so this path can
    // replace them but not clear them.
    if (!projectSource->customMetaData().isEmpty())
        setCustomMetaData(projectSource->customMetaData());
    if (!projectSource->keywords().isEmpty())
        setKeywords(projectSource->keywords());
    if (!projectSource->bookmarks().isEmpty())
        setBookmarks(projectSource->bookmarks());
}

// One source serves both roles. If it is null the call returns before the project part, so nothing
// is cleared.
void PLMBinderDocument::applyAttributesFromBinderDocument(const PLMBinderDocument* source)
{
    applyAttributesFromBinderDocument_withProjectSpecificAttributesFromBinderDocument(source, source);
}

void PLMBinderDocument::clearProjectSpecificAttributes()
{
    setSectionType(QString());
    setDefaultSubdocumentSectionType(QString());
    setLabel(-1);
    setStatus(-1);
    setCustomMetaData({});
    setKeywords({});
    setBookmarks({});
}

// Returns whether a compared attribute differed. Creation date and selections are copied too but
// do not count: if only the creation date differs and onlyUpdateIfNecessary is true, that date is
// taken, the modification date stays, and the result is false.
bool PLMBinderDocument::copyAllMobileAttributesFromBinderDocument_onlyUpdateIfNecessary(
    const PLMBinderDocument& source, bool onlyUpdateIfNecessary)
{
    setCreatedDate(source.createdDate());
    bool changed = false;
    // Texts and URLs differ when exactly one side has none, or both have unequal values.
    const auto differ = [](const auto& a, const auto& b) { return a.isNull() != b.isNull() || a != b; };
    if (type() != source.type()) {
        setType(source.type());
        changed = true;
    }
    if (isLeaf() != source.isLeaf()) {
        setLeaf(source.isLeaf());
        changed = true;
    }
    if (title() != source.title()) {
        setTitle(source.title());
        changed = true;
    }
    if (label() != source.label()) {
        setLabel(source.label());
        changed = true;
    }
    if (status() != source.status()) {
        setStatus(source.status());
        changed = true;
    }
    if (includeInExport() != source.includeInExport()) {
        setIncludeInExport(source.includeInExport());
        changed = true;
    }
    // The null check inside the comparison matters because a null and an empty QString compare
    // equal; without it, a change between no name and an empty name would go unnoticed.
    if (differ(iconFilename(), source.iconFilename())) {
        setIconFilename(source.iconFilename());
        changed = true;
    }
    if (differ(pathExtension(), source.pathExtension())) {
        setPathExtension(source.pathExtension());
        changed = true;
    }
    if (textMode() != source.textMode()) {
        setTextMode(source.textMode());
        changed = true;
    }
    if (mediaFileIsAlias() != source.mediaFileIsAlias()) {
        setMediaFileIsAlias(source.mediaFileIsAlias());
        changed = true;
    }
    if (originalMediaURL().isEmpty() != source.originalMediaURL().isEmpty()
        || originalMediaURL() != source.originalMediaURL()) {
        setOriginalMediaURL(source.originalMediaURL());
        changed = true;
    }
    if (showsSynopsisImage() != source.showsSynopsisImage()) {
        setShowsSynopsisImage(source.showsSynopsisImage());
        changed = true;
    }
    if (differ(indexCardImagePathExtension(), source.indexCardImagePathExtension())) {
        setIndexCardImagePathExtension(source.indexCardImagePathExtension());
        changed = true;
    }
    // Selections are carried over on every call and do not mark the item as changed.
    setSelectedRanges(source.selectedRanges());
    setNotesSelectedRanges(source.notesSelectedRanges());
    // Decided last, because it depends on the outcome of all the comparisons above.
    if (!onlyUpdateIfNecessary || changed)
        setModifiedDate(source.modifiedDate());
    return changed;
}

// Takes the modification date in every case; the result still tells whether a compared attribute
// differed.
bool PLMBinderDocument::copyAllMobileAttributesFromBinderDocument(const PLMBinderDocument& source)
{
    return copyAllMobileAttributesFromBinderDocument_onlyUpdateIfNecessary(source, false);
}

// Direct children only, in binder order. This is not the complement of unexportableChildren(): a
// child that is included in export but is not of text type appears in neither list.
PLMBinderDocumentList PLMBinderDocument::exportableChildren() const
{
    PLMBinderDocumentList result;
    for (const Pointer& child : binderChildren()) {
        if (child->includeInExport() && child->isTextType())
            result.append(child);
    }
    return result;
}

PLMBinderDocumentList PLMBinderDocument::unexportableChildren() const
{
    PLMBinderDocumentList result;
    for (const Pointer& child : binderChildren()) {
        if (!child->includeInExport())
            result.append(child);
    }
    return result;
}

PLMBinderDocumentList PLMBinderDocument::textBasedChildren() const
{
    PLMBinderDocumentList result;
    for (const Pointer& child : binderChildren()) {
        if (child->isTextType())
            result.append(child);
    }
    return result;
}

// Depth first, each child before its subtree, whether or not it qualified. A representative item skips
// children that lie below another of its children, so a collection holding a folder and its subdocuments
// lists each once.
void PLMBinderDocument::walkDescendants(
    const std::function<bool(const PLMBinderDocument&)>& qualifies, PLMBinderDocumentList& result) const
{
    // The same list feeds both the set of children and the walk, so the two agree on what counts
    // as a child.
    const PLMBinderDocumentList directChildren = binderChildren();
    QSet<const PLMBinderDocument*> childSet;
    if (isRepresentedCollectionType()) {
        for (const Pointer& child : directChildren)
            childSet.insert(child.get());
    }
    const std::function<void(const PLMBinderDocument&)> walk = [&](const PLMBinderDocument& node) {
        for (const Pointer& child : node.binderChildren()) {
            if (qualifies(*child))
                result.append(child);
            walk(*child);
        }
    };
    for (const Pointer& child : directChildren) {
        // The set is filled only for a representative item, so for ordinary items this check and
        // its climb through the parents are skipped.
        if (!childSet.isEmpty()) {
            bool below = false;
            // The climb starts at the parent because the child itself is in the set. With a folder
            // F and its document D both in the collection, D finds F above it and is skipped here;
            // it is reached when F is walked.
            for (Pointer p = child->binderParent(); p && !below; p = p->binderParent())
                below = childSet.contains(p.get());
            if (below)
                continue;
        }
        if (qualifies(*child))
            result.append(child);
        walk(*child);
    }
}

// An item that fails the test does not hide its subtree, so exportable texts inside an excluded
// folder are still listed.
PLMBinderDocumentList PLMBinderDocument::exportableDescendants() const
{
    PLMBinderDocumentList result;
    walkDescendants([](const PLMBinderDocument& d) { return d.includeInExport() && d.isTextType(); }, result);
    return result;
}

PLMBinderDocumentList PLMBinderDocument::unexportableDescendants() const
{
    PLMBinderDocumentList result;
    walkDescendants([](const PLMBinderDocument& d) { return !d.includeInExport(); }, result);
    return result;
}

PLMBinderDocumentList PLMBinderDocument::textBasedDescendants() const
{
    PLMBinderDocumentList result;
    walkDescendants([](const PLMBinderDocument& d) { return d.isTextType(); }, result);
    return result;
}

// Lists each item directly before its own descendants, with no filter and without the overlap
// check that walkDescendants() makes for representative items.
PLMBinderDocumentList PLMBinderDocument::binderDescendants() const
{
    PLMBinderDocumentList result;
    // Walked over the nodes' own child lists: a whole binder is tens of thousands of items, most of them leaves.
    const std::function<void(const PLMBinderDocument&)> walk = [&](const PLMBinderDocument& node) {
        for (const JXBaseNodePointer& child : node.children()) {
            // The unchecked casts rely on every child node being a PLMBinderDocument.
            const auto& item = static_cast<const PLMBinderDocument&>(*child);
            result.append(std::static_pointer_cast<PLMBinderDocument>(child));
            if (item.childCount() > 0)
                walk(item);
        }
    };
    walk(*this);
    return result;
}

// Searches depth first and returns null when nothing matches. A match inside the first child's
// subtree therefore wins over a later direct child of the wanted type.
PLMBinderDocument::Pointer PLMBinderDocument::firstDescendantOfType(qint64 wantedType) const
{
    for (const Pointer& child : binderChildren()) {
        if (child->type() == wantedType)
            return child;
        if (Pointer found = child->firstDescendantOfType(wantedType))
            return found;
    }
    return nullptr;
}

// Stops at the first item found that is not text, at any depth. An item without children yields
// false.
bool PLMBinderDocument::hasNonTextDescendants() const
{
    for (const Pointer& child : binderChildren()) {
        if (!child->isTextType() || child->hasNonTextDescendants())
            return true;
    }
    return false;
}

bool PLMBinderDocument::hasTextBasedDescendants() const
{
    for (const Pointer& child : binderChildren()) {
        if (child->isTextType() || child->hasTextBasedDescendants())
            return true;
    }
    return false;
}

// Compares as sets, so order and repeats are ignored: the list a, b, a matches an item with
// children b and a. An empty list matches only an item without children.
bool PLMBinderDocument::childUniqueIDsMatchUniqueIDs(const QStringList& uuids) const
{
    QSet<QString> childIDs;
    for (const JXBaseNodePointer& child : children())
        childIDs.insert(child->uniqueID());
    return childIDs == QSet<QString>(uuids.cbegin(), uuids.cend());
}

PLMBinderDocumentList PLMBinderDocument::textItemsInArray(const PLMBinderDocumentList& items)
{
    PLMBinderDocumentList result;
    for (const Pointer& item : items) {
        if (item && item->isTextType())
            result.append(item);
    }
    return result;
}

// Entries must not be null, since each is dereferenced. Nothing is merged: if the array holds both
// a folder and a document inside it, that document appears twice.
PLMBinderDocumentList PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(const PLMBinderDocumentList& items)
{
    PLMBinderDocumentList result;
    for (const Pointer& item : items) {
        result.append(item);
        result.append(item->binderDescendants());
    }
    return result;
}

// A non-leaf item is a folder even when empty, and a leaf without children is not one. Only a leaf
// that has children depends on the user's setting.
bool PLMBinderDocument::treatAsFolder() const
{
    if (!isLeaf())
        return true;
    if (childCount() == 0)
        return false;
    return platform::UserDefaults::standard().boolForKey(PLMTreatDocumentsWithChildrenAsGroups);
}

// The item's own title is the fallback, both when there is no main document and when that document
// returns an empty string.
QString PLMBinderDocument::displayTitleForMainDocument(const PLMBinderProjectPort* mainDocument) const
{
    const QString display = mainDocument ? mainDocument->titleOrPlaceholderTitleForBinderDocument(*this) : QString();
    return display.isEmpty() ? title() : display;
}

QString PLMBinderDocument::menuTitleForMainDocument(const PLMBinderProjectPort* mainDocument) const
{
    return menuTitleFromTitle(displayTitleForMainDocument(mainDocument));
}

QString PLMBinderDocument::displayTitleForMainDocument(const PLMProjectPort* project) const
{
    return displayTitleForMainDocument(PLMBinderProjectPort::of(project));
}

QString PLMBinderDocument::menuTitleForMainDocument(const PLMProjectPort* project) const
{
    return menuTitleForMainDocument(PLMBinderProjectPort::of(project));
}

// The limit counts UTF-16 units and excludes the dots, so a result can reach 33. If a longer title
// has a letter at position 28, then a comma and a space, the scan steps back from 30 to 28 and
// returns 28 units plus the dots.
QString PLMBinderDocument::menuTitleFromTitle(const QString& title)
{
    constexpr qsizetype limit = 30;
    if (title.size() <= limit)
        return title;
    // Cut after the last letter or digit among the first 30 characters, so a word is not left half-way
    // through punctuation or space.
    qsizetype cut = -1;
    for (qsizetype i = limit; i > 0 && cut < 0; --i) {
        const QChar unit = title.at(i - 1);
        if (unit.isHighSurrogate())
            continue; // its partner lies beyond the cut
        char32_t codePoint = unit.unicode();
        // A character stored as a pair is tested whole, and cutting after its low half keeps both
        // halves.
        if (unit.isLowSurrogate() && i >= 2 && title.at(i - 2).isHighSurrogate())
            codePoint = QChar::surrogateToUcs4(title.at(i - 2), unit);
        if (platform::isAlphanumeric(codePoint))
            cut = i;
    }
    // Reached when the first 30 units hold no letter or digit, for example a row of dashes; the
    // cut is then made at 30, or at 29 if a pair would be split.
    if (cut < 0)
        cut = title.at(limit - 1).isHighSurrogate() ? limit - 1 : limit; // never split a pair
    return title.left(cut) + QStringLiteral("...");
}

// Bookmarks without a document UUID pass through untouched. With a map of A to B, a bookmark to A
// now points to B, and one to C is dropped.
QVariantList PLMBinderDocument::updatedBookmarksFromBookmarks_withUUIDChanges(
    const QVariantList& bookmarks, const QHash<QString, QString>& uuidChanges)
{
    QVariantList result;
    for (const QVariant& entry : bookmarks) {
        QVariantMap bookmark = entry.toMap();
        if (!bookmark.contains(PLMBookmarkDocumentUUIDKey)) {
            result.append(entry);
            continue;
        }
        const auto it = uuidChanges.constFind(bookmark.value(PLMBookmarkDocumentUUIDKey).toString());
        if (it == uuidChanges.cend())
            continue; // the linked item did not come along
        bookmark.insert(PLMBookmarkDocumentUUIDKey, *it);
        result.append(bookmark);
    }
    return result;
}

// Items that keep their identifier need an entry mapping it to itself; an empty map removes every
// bookmark that carries a document UUID.
void PLMBinderDocument::updateInternalBookmarks(const QHash<QString, QString>& uuidChanges)
{
    setBookmarks(updatedBookmarksFromBookmarks_withUUIDChanges(bookmarks(), uuidChanges));
}

QString PLMBinderDocument::descriptionWithAllSettings() const
{
    const QString frame(40, u'-');
    QStringList lines {frame};
    for (const QString& key : mutableKeys()) {
        // Children are shown as a count, which keeps the text to this one item. Other values that
        // QVariant cannot convert to a string show as empty after the colon.
        if (key == QLatin1String("children")) {
            lines.append(QStringLiteral("children: %1").arg(childCount()));
            continue;
        }
        lines.append(key + QStringLiteral(": ") + QVariant(valueForKey(key)).toString());
    }
    lines.append(frame);
    return lines.join(u'\n');
}
