// The collection commands of the project window, performed by its collections controller.

#include "PLMMainWindowController.h"

#include "app/binder/PLMCollection.h"
#include "app/window/PLMCollectionsController.h"
#include "platform/appkit/Responder.h"

namespace plmwindowcollections {

const QStringList& collectionCommands()
{
    static const QStringList commands {QStringLiteral("insertNewCollection"), QStringLiteral("deleteCurrentCollection"),
        QStringLiteral("nextCollection"), QStringLiteral("previousCollection"), QStringLiteral("showCollection"),
        QStringLiteral("sortCurrentCollectionAscending"), QStringLiteral("sortCurrentCollectionDescending"),
        QStringLiteral("sortCurrentCollectionIntoBinderOrder"), QStringLiteral("shuffleCurrentCollection"),
        QStringLiteral("convertSearchCollectionToStandardCollection"),
        QStringLiteral("removeSelectedDocumentsFromCollection"), QStringLiteral("showCollectionOrHoistedContents"),
        QStringLiteral("closeCurrentCollection"), QStringLiteral("changeCollectionColor")};
    return commands;
}

} // namespace plmwindowcollections

bool PLMMainWindowController::isCollectionCommand(const QString& action)
{
    return plmwindowcollections::collectionCommands().contains(action);
}

void PLMMainWindowController::performCollectionCommand(const QString& action, QObject* sender)
{
    PLMCollectionsController* collections = m_collectionsController.get();
    if (!collections)
        return;
    if (action == QLatin1String("insertNewCollection"))
        collections->insertNewCollection();
    else if (action == QLatin1String("deleteCurrentCollection"))
        collections->deleteCurrentCollection();
    else if (action == QLatin1String("nextCollection"))
        collections->nextCollection();
    else if (action == QLatin1String("previousCollection"))
        collections->previousCollection();
    else if (action == QLatin1String("showCollection"))
        collections->showCollection(platform::senderTag(sender));
    else if (action == QLatin1String("sortCurrentCollectionAscending"))
        collections->sortCurrentCollectionAscending(true);
    else if (action == QLatin1String("sortCurrentCollectionDescending"))
        collections->sortCurrentCollectionAscending(false);
    else if (action == QLatin1String("sortCurrentCollectionIntoBinderOrder"))
        collections->sortCurrentCollectionIntoBinderOrder();
    else if (action == QLatin1String("shuffleCurrentCollection"))
        collections->shuffleCurrentCollection();
    else if (action == QLatin1String("convertSearchCollectionToStandardCollection"))
        collections->convertSearchCollectionToStandardCollection();
    else if (action == QLatin1String("removeSelectedDocumentsFromCollection"))
        collections->removeSelectedDocumentsFromCollection();
    else if (action == QLatin1String("showCollectionOrHoistedContents"))
        collections->showCollectionOrHoistedContents();
    else if (action == QLatin1String("closeCurrentCollection"))
        collections->closeCurrentCollection();
    else if (action == QLatin1String("changeCollectionColor"))
        collections->changeCollectionColor(QColor());
}

bool PLMMainWindowController::validateCollectionCommand(const QString& action) const
{
    const PLMCollectionsController* collections = m_collectionsController.get();
    if (!collections)
        return false;
    const auto current = collections->currentCollection();
    const bool arbitrary = current && current->collectionType() == PLMCollection::ArbitraryType;
    if (action == QLatin1String("deleteCurrentCollection") || action == QLatin1String("changeCollectionColor"))
        return current && !collections->isBuiltInCollection(current);
    if (action == QLatin1String("convertSearchCollectionToStandardCollection"))
        return current && current->collectionType() == PLMCollection::SavedSearchType;
    if (action.startsWith(QLatin1String("sortCurrent")) || action == QLatin1String("shuffleCurrentCollection")
        || action == QLatin1String("removeSelectedDocumentsFromCollection"))
        return arbitrary;
    return true;
}
