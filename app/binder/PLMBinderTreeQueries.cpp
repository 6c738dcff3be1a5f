/*
 * Prepares new binder items and answers questions about the tree: where an item lies, which item
 * bears a title, and what may be moved where. New items pass through one preparation step that
 * sets their defaults and UUID, except copies of templates, which come from the window controller.
 * Creators that look for a default template try that copy first and fall back to a script or text
 * item. The queries either climb the parent links or search depth first from the top-level
 * contents. They compare against the Draft and Trash folders held by the tree, and a folder that
 * is not set counts as containing nothing.
 */
#include "PLMBinderTree.h"

#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMBinderProjectPort.h"

#include "framework/foundation/JXStringAdditions.h"
#include "platform/foundation/Localized.h"

#include <QImageReader>
#include <QMimeDatabase>

namespace bindercontrollerqueries {

// No list at all accepts every type, while an empty list accepts none.
bool typeMatches(const PLMBinderDocument& item, const std::optional<QList<qint64>>& types)
{
    return !types || types->contains(item.type());
}

// Both the wanted and the candidate title must go through here with the same flag, or equal titles
// would not compare equal.
QString comparableTitle(const QString& title, bool loose)
{
    const QString lower = title.toLower();
    return loose ? JXStringAdditions::stringWithLoosePunctuation(lower) : lower;
}

// Depth first, each item before its children.
PLMBinderDocumentPointer firstMatch(
    const PLMBinderDocumentList& items, const std::function<bool(const PLMBinderDocument&)>& matches)
{
    for (const PLMBinderDocumentPointer& item : items) {
        if (matches(*item))
            return item;
        // The branch is finished before the next sibling is looked at, so a match deep under the
        // first item wins over a match in the second item itself.
        if (item->childCount() > 0) {
            if (PLMBinderDocumentPointer found = firstMatch(item->binderChildren(), matches))
                return found;
        }
    }
    return nullptr;
}

} // namespace bindercontrollerqueries

// What every new item gets: the project's default label and status, the target type last chosen in the
// target panel (1: characters), and its UUID with its folder.
void PLMBinderTree::prepareNewItem(const PLMBinderDocumentPointer& item, const QString& uuid)
{
    // Without a metadata model, label and status become -1 instead of a project default.
    item->setLabel(m_metadataModel ? m_metadataModel->defaultLabelTag() : -1);
    item->setStatus(m_metadataModel ? m_metadataModel->defaultStatusTag() : -1);
    const QVariant targetType
        = m_mainDocument ? m_mainDocument->UIStateForKey(PLMPreviousDocumentTargetTypeStateKey) : QVariant();
    // A stored boolean is ruled out first, because true converts to 1 and would be read as the
    // choice of characters.
    if (targetType.typeId() != QMetaType::Bool && targetType.canConvert<qint64>() && targetType.toLongLong() == 1)
        item->setTargetCountType(1);
    assignUniqueID_toBinderDocument(uuid, item);
}

// The title is set before preparation, and a null one becomes empty. The UUID is null when the
// caller has none to impose. The item is registered but not placed in the tree.
PLMBinderDocumentPointer PLMBinderTree::preparedNewDocumentWithTitle_type_uniqueID(
    const QString& title, qint64 type, const QString& uuid)
{
    PLMBinderDocumentPointer item = PLMBinderDocument::initLeaf();
    item->setTitle(title.isNull() ? QStringLiteral("") : title);
    item->setType(type);
    prepareNewItem(item, uuid);
    return item;
}

PLMBinderDocumentPointer PLMBinderTree::preparedNewDocumentWithTitle_type(const QString& title, qint64 type)
{
    return preparedNewDocumentWithTitle_type_uniqueID(title, type, QString());
}

PLMBinderDocumentPointer PLMBinderTree::preparedNewTextDocument()
{
    return preparedNewTextDocumentWithTitle(QStringLiteral(""));
}

PLMBinderDocumentPointer PLMBinderTree::preparedNewTextDocumentWithTitle(const QString& title)
{
    return preparedNewDocumentWithTitle_type(title, PLMBinderDocument::TextType);
}

PLMBinderDocumentPointer PLMBinderTree::preparedNewScriptDocument()
{
    PLMBinderDocumentPointer item = preparedNewTextDocument();
    item->setTextMode(1);
    return item;
}

PLMBinderDocumentPointer PLMBinderTree::preparedNewScriptDocumentWithTitle(const QString& title)
{
    // Only a null title is replaced by the localized name; an empty title given on purpose stays
    // empty.
    PLMBinderDocumentPointer item
        = preparedNewTextDocumentWithTitle(title.isNull() ? platform::localized("New Scene") : title);
    item->setTextMode(1);
    return item;
}

PLMBinderDocumentPointer PLMBinderTree::preparedNewGroupDocument()
{
    return preparedNewGroupDocumentWithTitle(QString());
}

PLMBinderDocumentPointer PLMBinderTree::preparedNewGroupDocumentWithTitle(const QString& title)
{
    return preparedNewGroupDocumentWithTitle_uniqueID(title, QString());
}

PLMBinderDocumentPointer PLMBinderTree::preparedNewGroupDocumentWithTitle_uniqueID(
    const QString& title, const QString& uuid)
{
    // init instead of initLeaf: a group is made to take children from the start. A null title
    // gives the localized folder name, and an empty one is kept.
    PLMBinderDocumentPointer item = PLMBinderDocument::init();
    item->setTitle(title.isNull() ? platform::localized("New Folder") : title);
    prepareNewItem(item, uuid);
    return item;
}

// Null means "no template to use" as well as "copying failed", and callers then make a plain item.
// Children are copied, snapshots are not, and file dates are updated.
PLMBinderDocumentPointer PLMBinderTree::copyOfTemplate(
    const PLMBinderDocumentPointer& templateItem, const QString& title)
{
    if (!templateItem || !m_mainWindowController)
        return nullptr;
    const PLMBinderDocumentList copies
        = m_mainWindowController->uniqueCopiesOfBinderDocuments_includingChildren_andSnapshots_updateFileDates(
            {templateItem}, true, false, true);
    if (copies.isEmpty() || !copies.first())
        return nullptr;
    // A null title keeps the template's own. An empty one replaces it, so callers must pass null
    // when they have no title.
    if (!title.isNull())
        copies.first()->setTitle(title);
    return copies.first();
}

PLMBinderDocumentPointer PLMBinderTree::preparedNewDefaultDocumentForCurrentSelectionWithCurrentTextMode(
    quint64 textMode)
{
    return preparedNewDefaultDocumentForCurrentSelectionWithTitle_currentTextMode(QString(), textMode);
}

PLMBinderDocumentPointer PLMBinderTree::preparedNewDefaultDocumentForCurrentSelectionWithTitle_currentTextMode(
    const QString& title, quint64 textMode)
{
    // Here the window controller picks the template from the selection. The variant for a group
    // searches the group's parent chain instead.
    const PLMBinderDocumentPointer templateItem
        = m_mainWindowController ? m_mainWindowController->defaultTemplateBinderDocumentForCurrentSelection() : nullptr;
    if (PLMBinderDocumentPointer copy = copyOfTemplate(templateItem, title))
        return copy;
    // Text mode 1 means script. The null case is split off because the script creator with a title
    // would turn null into "New Scene", while the one without leaves the title empty.
    if (textMode == 1)
        return title.isNull() ? preparedNewScriptDocument() : preparedNewScriptDocumentWithTitle(title);
    return preparedNewTextDocumentWithTitle(title);
}

PLMBinderDocumentPointer PLMBinderTree::preparedNewDefaultDocumentForGroup_currentTextMode(
    const PLMBinderDocumentPointer& group, quint64 textMode)
{
    return preparedNewDefaultDocumentForGroup_title_currentTextMode(group, QString(), textMode);
}

// The Draft folder counts as being in the Draft. Items are compared by identity, climbing from the
// item to the top.
bool PLMBinderTree::isDraftOrInDraft(const PLMBinderDocument& item) const
{
    if (!m_draftFolder)
        return false;
    for (const PLMBinderDocument* current = &item; current;) {
        if (current == m_draftFolder.get())
            return true;
        const PLMBinderDocumentPointer up = current->binderParent();
        current = up.get();
    }
    return false;
}

// The template named by the first item up the chain from the group that names one.
PLMBinderDocumentPointer PLMBinderTree::defaultTemplateForGroup(
    const PLMBinderDocumentPointer& group, bool* supplierInDraft)
{
    // The nearest setting wins: a group's own template hides that of its parent. The climb ends at
    // the first item naming a template, even if the look-up finds no such item. supplierInDraft is
    // written only when a name is found, so the caller sets it beforehand.
    for (PLMBinderDocumentPointer current = group; current; current = current->binderParent()) {
        if (current->defaultChildTemplateUUID().isEmpty())
            continue;
        if (supplierInDraft)
            *supplierInDraft = isDraftOrInDraft(*current);
        return binderDocumentForUniqueID(current->defaultChildTemplateUUID());
    }
    return nullptr;
}

PLMBinderDocumentPointer PLMBinderTree::preparedNewDefaultDocumentForGroup_title_currentTextMode(
    const PLMBinderDocumentPointer& group, const QString& title, quint64 textMode)
{
    bool supplierInDraft = false;
    PLMBinderDocumentPointer templateItem = defaultTemplateForGroup(group, &supplierInDraft);
    const PLMBinderDocumentPointer templatesFolder
        = m_metadataModel ? m_metadataModel->templateBinderDocumentsFolder() : nullptr;
    // A UUID may still point to an item that is no longer among the templates. Such an item is not
    // copied, and without a templates folder no template is used at all.
    if (templateItem && !(templatesFolder && templateItem->isDescendantOfNode(templatesFolder)))
        templateItem.reset();
    // The Draft holds texts and folders only.
    if (templateItem && supplierInDraft && (!templateItem->isTextType() || templateItem->hasNonTextDescendants()))
        templateItem.reset();
    // A template rejected above is null by now, so copyOfTemplate returns null and the choice
    // falls to the text mode.
    if (PLMBinderDocumentPointer copy = copyOfTemplate(templateItem, title))
        return copy;
    if (textMode == 1)
        return title.isNull() ? preparedNewScriptDocument() : preparedNewScriptDocumentWithTitle(title);
    return preparedNewTextDocumentWithTitle(title);
}

qint64 PLMBinderTree::defaultSubdocumentTypeForGroup(const PLMBinderDocumentPointer& group)
{
    // Passes nullptr because only the template's type matters here, not whether the group naming
    // it lies in the Draft. With no template found, the answer is text.
    const PLMBinderDocumentPointer templateItem = defaultTemplateForGroup(group, nullptr);
    return templateItem ? templateItem->type() : qint64(PLMBinderDocument::TextType);
}

// Looks at the given items only, not at their descendants, and skips null entries.
bool PLMBinderTree::documentsContainUnmovableRootFolder(const PLMBinderDocumentList& items)
{
    return std::any_of(items.cbegin(), items.cend(),
        [](const PLMBinderDocumentPointer& item) { return item && PLMBinderDocument::isRootTypeCode(item->type()); });
}

// The Draft folder itself counts as well as everything below it. With no Draft folder set the
// answer is false.
bool PLMBinderTree::documentsContainDraftItems(const PLMBinderDocumentList& items) const
{
    return m_draftFolder && std::any_of(items.cbegin(), items.cend(), [this](const PLMBinderDocumentPointer& item) {
        return item && (item == m_draftFolder || item->isDescendantOfNode(m_draftFolder));
    });
}

bool PLMBinderTree::documentsContainTrashItems(const PLMBinderDocumentList& items) const
{
    return m_trashFolder && std::any_of(items.cbegin(), items.cend(), [this](const PLMBinderDocumentPointer& item) {
        return item && (item == m_trashFolder || item->isDescendantOfNode(m_trashFolder));
    });
}

PLMBinderDocumentList PLMBinderTree::binderDocumentsByRemovingTrashedItemsFromArray(
    const PLMBinderDocumentList& items) const
{
    PLMBinderDocumentList result;
    for (const PLMBinderDocumentPointer& item : items) {
        // Asks about one item at a time, so a trashed item removes only itself. The order of the
        // others is kept.
        if (!documentsContainTrashItems({item}))
            result.append(item);
    }
    return result;
}

QString PLMBinderTree::pathOfBinderDocument(const PLMBinderDocumentPointer& item) const
{
    if (!item)
        return QStringLiteral("/");
    // The chain from the top-level item down to the item, each link checked against the tree.
    PLMBinderDocumentList chain {item};
    // Each parent must list the element added last as its child. A parent link that is not matched
    // from above gives the "no path" text instead of a misleading path.
    for (PLMBinderDocumentPointer up = item->binderParent(); up; up = up->binderParent()) {
        if (up->indexOfChild(chain.first()) == JXBaseNode::NotFound)
            return platform::localized("*** No path found ***");
        chain.prepend(up);
    }
    // The top of the chain must be in the tree's contents. An item that was prepared but never
    // inserted passes the loop above and is caught here.
    if (indexInContents(chain.first().get()) < 0)
        return platform::localized("*** No path found ***");
    QString path;
    for (const PLMBinderDocumentPointer& element : std::as_const(chain))
        path += u'/' + element->displayTitleForMainDocument(m_mainDocument);
    return path;
}

quint64 PLMBinderTree::levelOfBinderDocument(const PLMBinderDocumentPointer& item) const
{
    return levelOfbinderDocument(item);
}

// Needs no tree, only the item's own ancestors. A null item has level 0.
quint64 PLMBinderTree::levelOfbinderDocument(const PLMBinderDocumentPointer& item)
{
    return item ? item->levelRelativeToAncestor(nullptr) : 0;
}

// Positions count from 1. The second child of the first child of the third top-level item is 3, 1,
// 2 without an ancestor, and 1, 2 relative to that top-level item. There is no number for a null
// item or for the ancestor itself.
std::optional<QList<qint64>> PLMBinderTree::hierarchicalNumbersForBinderDocument_relativeToBinderDocument(
    const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& ancestor) const
{
    if (!item || item == ancestor)
        return std::nullopt;
    // A top-level item has one number, its place in the contents, and none relative to another
    // item. Handling it here also guarantees that the loop below starts with a parent.
    if (!item->binderParent()) {
        const qsizetype position = indexInContents(item.get());
        if (ancestor || position < 0)
            return std::nullopt;
        return QList<qint64> {position + 1};
    }
    QList<qint64> numbers;
    PLMBinderDocumentPointer current = item;
    PLMBinderDocumentPointer top;
    while (true) {
        const PLMBinderDocumentPointer parent = current->binderParent();
        // The parent is never null here: the first item was tested above, and the loop ends before
        // climbing to an item without one.
        const qsizetype position = parent->indexOfChild(current);
        if (position == JXBaseNode::NotFound)
            return std::nullopt;
        numbers.prepend(position + 1);
        if (parent == ancestor)
            break;
        if (!parent->binderParent()) {
            top = parent;
            break;
        }
        current = parent;
    }
    // The loop stops at the top-level item without counting its own place, which is added in front
    // here. If that item is not in the contents, there is no number.
    if (!ancestor) {
        const qsizetype position = top ? indexInContents(top.get()) : -1;
        if (position < 0)
            return std::nullopt;
        numbers.prepend(position + 1);
    }
    return numbers;
}

// Joins the numbers with dots, as in "3.1.2"; "?" stands for an item that has no number.
QString PLMBinderTree::hierarchicalNumberStringForBinderDocument_relativeToBinderDocument(
    const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& ancestor) const
{
    const auto numbers = hierarchicalNumbersForBinderDocument_relativeToBinderDocument(item, ancestor);
    if (!numbers)
        return QStringLiteral("?");
    QStringList parts;
    for (qint64 number : *numbers)
        parts.append(QString::number(number));
    return parts.join(u'.');
}

PLMBinderDocumentPointer PLMBinderTree::firstBinderDocumentWithTitle(const QString& title) const
{
    return firstBinderDocumentWithTitle_types_withLoosePunctuation(title, std::nullopt, false);
}

PLMBinderDocumentPointer PLMBinderTree::firstBinderDocumentWithTitle_types(
    const QString& title, const std::optional<QList<qint64>>& types) const
{
    return firstBinderDocumentWithTitle_types_withLoosePunctuation(title, types, false);
}

PLMBinderDocumentPointer PLMBinderTree::firstBinderDocumentWithTitle_withLoosePunctuation(
    const QString& title, bool loose) const
{
    return firstBinderDocumentWithTitle_types_withLoosePunctuation(title, std::nullopt, loose);
}

// Two full passes: the first compares real titles in the whole tree, the second the titles as
// displayed. A real title far down therefore wins over a displayed one near the top.
PLMBinderDocumentPointer PLMBinderTree::firstBinderDocumentWithTitle_types_withLoosePunctuation(
    const QString& title, const std::optional<QList<qint64>>& types, bool loose) const
{
    if (PLMBinderDocumentPointer found
        = firstBinderDocumentWithTitle_fromArray_types_withLoosePunctuation(title, m_contents, types, loose))
        return found;
    return firstBinderDocumentWithTitleOrPlaceholderTitle_fromArray_types_withLoosePunctuation(
        title, m_contents, types, loose);
}

PLMBinderDocumentPointer PLMBinderTree::firstBinderDocumentWithTitle_fromArray_types_withLoosePunctuation(
    const QString& title, const PLMBinderDocumentList& items, const std::optional<QList<qint64>>& types,
    bool loose) const
{
    using namespace bindercontrollerqueries;
    // Prepared once outside the search, while each candidate's title is converted as it is
    // visited. Case is ignored in both modes.
    const QString wanted = comparableTitle(title, loose);
    return firstMatch(items, [&](const PLMBinderDocument& item) {
        return typeMatches(item, types) && comparableTitle(item.title(), loose) == wanted;
    });
}

// Also finds items by the name shown when they have no title of their own, since
// displayTitleForMainDocument supplies the text to compare.
PLMBinderDocumentPointer
PLMBinderTree::firstBinderDocumentWithTitleOrPlaceholderTitle_fromArray_types_withLoosePunctuation(const QString& title,
    const PLMBinderDocumentList& items, const std::optional<QList<qint64>>& types, bool loose) const
{
    using namespace bindercontrollerqueries;
    const QString wanted = comparableTitle(title, loose);
    return firstMatch(items, [&](const PLMBinderDocument& item) {
        return typeMatches(item, types)
            && comparableTitle(item.displayTitleForMainDocument(m_mainDocument), loose) == wanted;
    });
}

// Gives MIME type names, not extensions. No value means the type is not one of the file types
// listed here; the empty list for OtherType is a different answer, and callers must tell the two
// apart.
std::optional<QStringList> PLMBinderTree::fileTypesForDocumentType(qint64 type)
{
    switch (type) {
    case PLMBinderDocument::ImageType: {
        QStringList types;
        for (const QByteArray& mimeType : QImageReader::supportedMimeTypes()) {
            // The image reader can list PDF when Qt's plugin for it is installed, but PDF files
            // have an item type of their own.
            if (mimeType != "application/pdf")
                types.append(QString::fromLatin1(mimeType));
        }
        return types;
    }
    case PLMBinderDocument::PDFType:
        return QStringList {QStringLiteral("application/pdf")};
    case PLMBinderDocument::MediaType: {
        // Every audio and video type the system knows; the player decides at playing time.
        QStringList types;
        for (const QMimeType& mimeType : QMimeDatabase().allMimeTypes()) {
            if (mimeType.name().startsWith(QLatin1String("audio/"))
                || mimeType.name().startsWith(QLatin1String("video/")))
                types.append(mimeType.name());
        }
        return types;
    }
    case PLMBinderDocument::WebArchiveType:
        return QStringList {QStringLiteral("application/x-webarchive")};
    case PLMBinderDocument::OtherType:
        return QStringList();
    default:
        return std::nullopt;
    }
}

PLMBinderDocumentList PLMBinderTree::binderDocumentsWithAllDescendants(const PLMBinderDocumentList& items)
{
    PLMBinderDocumentList all;
    // The base class works on plain nodes, so the list is converted on the way in and back. The
    // cast is unchecked and relies on every descendant being a PLMBinderDocument.
    for (const JXBaseNodePointer& node :
        JXBaseNode::nodesWithAllDescendantsFromNodes(JXBaseNodeList(items.cbegin(), items.cend())))
        all.append(std::static_pointer_cast<PLMBinderDocument>(node));
    return all;
}

namespace {

// Descendants count too: a folder with an image anywhere inside it fails. An empty list passes.
bool allFoldersAndTexts(const PLMBinderDocumentList& items)
{
    for (const PLMBinderDocumentPointer& item : PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(items)) {
        if (item->type() != PLMBinderDocument::FolderType && item->type() != PLMBinderDocument::TextType)
            return false;
    }
    return true;
}

} // namespace

// Reason 0 means allowed, 1 refused in general, and 2 refused because the Draft would receive
// something other than folders and texts. A null parent stands for the top level. The items must
// not be null, as their types are read directly.
bool PLMBinderTree::binderDocuments_canBecomeChildOfBinderDocument_failureReason(
    const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent, int* reason) const
{
    // Set to the general refusal up front, so that the early returns need not set it.
    if (reason)
        *reason = 1;
    for (const PLMBinderDocumentPointer& item : items) {
        // Of the items with a root type, only the tree's own Draft, Research and Trash folders get
        // past this point, even for the top level.
        if (PLMBinderDocument::isRootTypeCode(item->type()) && item != m_draftFolder && item != m_researchFolder
            && item != m_trashFolder)
            return false;
    }
    if (parent) {
        if (parent->type() == PLMBinderDocument::LegacySavedSearchType)
            return false;
        if (parent->type() == PLMBinderDocument::EditorRepresentationType) {
            const std::shared_ptr<PLMCollection> collection = parent->representedCollection();
            if (collection
                && (collection->collectionType() == PLMCollection::RecentSearchType
                    || collection->collectionType() == PLMCollection::SavedSearchType))
                return false;
        }
        // The three folders let through above are stopped here if they have a root type, so they
        // can move within the top level but not into another item.
        if (documentsContainUnmovableRootFolder(items))
            return false;
        // The climb starts at the parent itself, so an item can go neither into itself nor into
        // its descendants. If A contains B, moving A into B meets A on the way up and is refused;
        // otherwise the branch would form a loop.
        for (PLMBinderDocumentPointer up = parent; up; up = up->binderParent()) {
            if (items.contains(up))
                return false;
        }
        // Checked last, so reason 2 is reported only when nothing else forbids the move.
        if (isDraftOrInDraft(*parent) && !allFoldersAndTexts(items)) {
            if (reason)
                *reason = 2;
            return false;
        }
    }
    if (reason)
        *reason = 0;
    return true;
}

// For callers that need only yes or no; the rules are exactly those of the method above.
bool PLMBinderTree::binderDocuments_canBecomeChildOfBinderDocument(
    const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent) const
{
    return binderDocuments_canBecomeChildOfBinderDocument_failureReason(items, parent, nullptr);
}
