// The collection commands of the project window, performed by its collections controller.

#include "PLMMainWindowController.h"

#include "app/binder/PLMCollection.h"
#include "app/window/PLMCollectionsController.h"
#include "platform/appkit/Responder.h"

#include <QHash>
#include <functional>

namespace plmwindowcollections {

using CollectionPointer = PLMCollectionsController::CollectionPointer;

// A collection command: what it does to the collections, and when it is available given the current collection.
struct CollectionCommand {
    // Takes the collections by mutable reference, while validate below gets them const, so
    // checking a menu can't go through the non-const methods.
    std::function<void(PLMCollectionsController&, QObject*)> perform;
    std::function<bool(const PLMCollectionsController&, const CollectionPointer&)> validate;
};

// Still depends on a collections controller being there, because validateCollectionCommand returns
// false before reaching it when there is none.
bool always(const PLMCollectionsController&, const CollectionPointer&)
{
    return true;
}

// Deleting and recolouring are refused for built-in collections. The null test comes first, so no
// current collection means not available.
bool ownCollection(const PLMCollectionsController& collections, const CollectionPointer& current)
{
    return current && !collections.isBuiltInCollection(current);
}

// Sorting, shuffling and removing apply to collections of chosen items only.
bool arbitraryCollection(const PLMCollectionsController&, const CollectionPointer& current)
{
    return current && current->collectionType() == PLMCollection::ArbitraryType;
}

// Maps action names to commands and is built once, on first use. The const reference stays valid
// because the table is static. Every lambda gets the collections as an argument and captures
// nothing, so the one table serves every window.
const QHash<QString, CollectionCommand>& collectionCommands()
{
    using Collections = PLMCollectionsController;
    // showCollection picks its collection by the sender's tag, and the two sort directions share
    // one method with a flag. The colour command passes an invalid QColor, which carries no colour
    // of its own.
    static const QHash<QString, CollectionCommand> commands {
        {QStringLiteral("insertNewCollection"), {[](Collections& c, QObject*) { c.insertNewCollection(); }, always}},
        {QStringLiteral("deleteCurrentCollection"),
            {[](Collections& c, QObject*) { c.deleteCurrentCollection(); }, ownCollection}},
        {QStringLiteral("nextCollection"), {[](Collections& c, QObject*) { c.nextCollection(); }, always}},
        {QStringLiteral("previousCollection"), {[](Collections& c, QObject*) { c.previousCollection(); }, always}},
        {QStringLiteral("showCollection"),
            {[](Collections& c, QObject* sender) { c.showCollection(platform::senderTag(sender)); }, always}},
        {QStringLiteral("sortCurrentCollectionAscending"),
            {[](Collections& c, QObject*) { c.sortCurrentCollectionAscending(true); }, arbitraryCollection}},
        {QStringLiteral("sortCurrentCollectionDescending"),
            {[](Collections& c, QObject*) { c.sortCurrentCollectionAscending(false); }, arbitraryCollection}},
        {QStringLiteral("sortCurrentCollectionIntoBinderOrder"),
            {[](Collections& c, QObject*) { c.sortCurrentCollectionIntoBinderOrder(); }, arbitraryCollection}},
        {QStringLiteral("shuffleCurrentCollection"),
            {[](Collections& c, QObject*) { c.shuffleCurrentCollection(); }, arbitraryCollection}},
        {QStringLiteral("convertSearchCollectionToStandardCollection"),
            {[](Collections& c, QObject*) { c.convertSearchCollectionToStandardCollection(); },
                [](const Collections&, const CollectionPointer& current) {
                    // Conversion applies to saved searches alone. Once the current collection is
                    // of the arbitrary type, this test fails and the sorting and shuffling
                    // commands become available instead.
                    return current && current->collectionType() == PLMCollection::SavedSearchType;
                }}},
        {QStringLiteral("removeSelectedDocumentsFromCollection"),
            {[](Collections& c, QObject*) { c.removeSelectedDocumentsFromCollection(); }, arbitraryCollection}},
        {QStringLiteral("showCollectionOrHoistedContents"),
            {[](Collections& c, QObject*) { c.showCollectionOrHoistedContents(); }, always}},
        {QStringLiteral("closeCurrentCollection"),
            {[](Collections& c, QObject*) { c.closeCurrentCollection(); }, always}},
        {QStringLiteral("changeCollectionColor"),
            {[](Collections& c, QObject*) { c.changeCollectionColor(QColor()); }, ownCollection}},
    };
    return commands;
}

} // namespace plmwindowcollections

// Looks at the name alone, so it is true for a known command even when the window has no
// collections controller.
bool PLMMainWindowController::isCollectionCommand(const QString& action)
{
    return plmwindowcollections::collectionCommands().contains(action);
}

// Does nothing, silently, if the action is unknown or the controller doesn't exist. It doesn't run
// the validator, so a caller that needs the rules above must call validateCollectionCommand first.
void PLMMainWindowController::performCollectionCommand(const QString& action, QObject* sender)
{
    PLMCollectionsController* collections = m_collectionsController.get();
    const auto& commands = plmwindowcollections::collectionCommands();
    if (const auto command = commands.constFind(action); collections && command != commands.cend())
        command->perform(*collections, sender);
}

bool PLMMainWindowController::validateCollectionCommand(const QString& action) const
{
    const PLMCollectionsController* collections = m_collectionsController.get();
    // Without a controller nothing is available, not even the commands whose validator accepts
    // everything.
    if (!collections)
        return false;
    const auto& commands = plmwindowcollections::collectionCommands();
    const auto command = commands.constFind(action);
    // An action missing from the table counts as available here, and the order of the test keeps
    // the end iterator from being dereferenced. The current collection may be null, which the
    // validators that use it check for.
    return command == commands.cend() || command->validate(*collections, collections->currentCollection());
}
