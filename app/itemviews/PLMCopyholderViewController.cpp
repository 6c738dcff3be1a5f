#include "app/itemviews/PLMCopyholderViewController.h"

#include "app/ports/PLMEditorPanePort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/MenuItem.h"

#include <QSet>

PLMCopyholderViewController::PLMCopyholderViewController() = default;
PLMCopyholderViewController::~PLMCopyholderViewController() = default;

namespace {

const QSet<QString>& copyholderActions()
{
    static const QSet<QString> actions {QStringLiteral("goToBinderDocument"), QStringLiteral("goToNextBinderDocument"),
        QStringLiteral("goToPreviousBinderDocument"), QStringLiteral("openAsQuickReference"),
        QStringLiteral("openInQuickLook"), QStringLiteral("openInExternalEditor")};
    return actions;
}

} // namespace

PLMBinderDocumentPointer PLMCopyholderViewController::neighbour(int step) const
{
    const PLMBinderDocumentPointer shown = binderDocument();
    if (!shown || !mainDocument())
        return nullptr;
    const PLMBinderDocumentList all = PLMProjectItemsPort::of(mainDocument())->allBinderDocuments();
    qsizetype index = -1;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all.at(i)->uniqueID() == shown->uniqueID()) {
            index = i;
            break;
        }
    }
    if (index < 0)
        return nullptr;
    for (qsizetype i = index + step; i >= 0 && i < all.size(); i += step) {
        if (!all.at(i)->isSpecialRootFolderType())
            return all.at(i);
    }
    return nullptr;
}

void PLMCopyholderViewController::show(const PLMBinderDocumentPointer& item)
{
    if (m_documentViewController)
        m_documentViewController->openDockedQuickReferenceBinderDocument(item);
    else
        setBinderDocument(item);
}

void PLMCopyholderViewController::goToBinderDocument(QObject* sender)
{
    goToBinderDocumentWithUniqueID(PLMProjectMenusPort::binderDocumentUniqueIDForSender(sender));
}

void PLMCopyholderViewController::goToBinderDocumentWithUniqueID(const QString& uuid)
{
    if (!mainDocument() || uuid.isEmpty())
        return;
    if (const PLMBinderDocumentPointer item = PLMProjectItemsPort::of(mainDocument())->binderDocumentForUniqueID(uuid))
        show(item);
}

void PLMCopyholderViewController::goToNextBinderDocument()
{
    if (const PLMBinderDocumentPointer next = neighbour(+1))
        show(next);
    else
        platform::beep();
}

void PLMCopyholderViewController::goToPreviousBinderDocument()
{
    if (const PLMBinderDocumentPointer previous = neighbour(-1))
        show(previous);
    else
        platform::beep();
}

void PLMCopyholderViewController::openAsQuickReference()
{
    const PLMBinderDocumentPointer shown = binderDocument();
    if (!shown || !windowServices()) {
        platform::beep();
        return;
    }
    windowServices()->showQuickReferenceForBinderDocument_modifierFlags(shown, 0);
}

void PLMCopyholderViewController::openInQuickLook()
{
    const PLMBinderDocumentPointer shown = binderDocument();
    if (!shown || shown->type() != PLMBinderDocument::OtherType || !windowServices() || !mainDocument()) {
        platform::beep();
        return;
    }
    windowServices()->showQuickLookPanelWithURL_title(
        QUrl::fromLocalFile(PLMItemFilesPort::of(mainDocument())->filePathForBinderDocument(shown)),
        shown->displayTitleForMainDocument(mainDocument()));
}

void PLMCopyholderViewController::openInExternalEditor(QObject* sender)
{
    const PLMBinderDocumentPointer shown = binderDocument();
    if (!shown || !windowServices()) {
        platform::beep();
        return;
    }
    // A menu item of the "Open With" list carries the application's path; none means the system's choice.
    QVariant represented;
    if (const auto* menuItem = qobject_cast<const platform::MenuItem*>(sender))
        represented = menuItem->representedObject();
    else if (sender)
        represented = sender->property("representedObject");
    const QString appPath = represented.toString();
    windowServices()->openBinderDocumentsInExternalEditor_appPath({shown}, appPath);
}

bool PLMCopyholderViewController::handlesAction(const QString& action) const
{
    return copyholderActions().contains(action) || PLMQuickReferenceViewController::handlesAction(action);
}

void PLMCopyholderViewController::performAction(const QString& action, QObject* sender)
{
    if (action == QStringLiteral("goToBinderDocument"))
        goToBinderDocument(sender);
    else if (action == QStringLiteral("goToNextBinderDocument"))
        goToNextBinderDocument();
    else if (action == QStringLiteral("goToPreviousBinderDocument"))
        goToPreviousBinderDocument();
    else if (action == QStringLiteral("openAsQuickReference"))
        openAsQuickReference();
    else if (action == QStringLiteral("openInQuickLook"))
        openInQuickLook();
    else if (action == QStringLiteral("openInExternalEditor"))
        openInExternalEditor(sender);
    else
        PLMQuickReferenceViewController::performAction(action, sender);
}

bool PLMCopyholderViewController::validateAction(const QString& action, platform::MenuItemState& item)
{
    const PLMBinderDocumentPointer shown = binderDocument();
    if (action == QStringLiteral("goToNextBinderDocument"))
        return canGoToNextBinderDocument();
    if (action == QStringLiteral("goToPreviousBinderDocument"))
        return canGoToPreviousBinderdocument();
    if (action == QStringLiteral("openAsQuickReference"))
        return shown && !shown->isSpecialRootFolderType();
    if (action == QStringLiteral("openInQuickLook"))
        return shown && shown->type() == PLMBinderDocument::OtherType;
    if (action == QStringLiteral("openInExternalEditor"))
        return shown && windowServices() && windowServices()->canOpenBinderDocumentsInExternalEditor({shown});
    return PLMQuickReferenceViewController::validateAction(action, item);
}
