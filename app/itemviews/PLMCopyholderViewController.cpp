#include "app/itemviews/PLMCopyholderViewController.h"

#include "app/ports/PLMEditorPanePort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/MenuItem.h"

#include <QHash>

#include <functional>

PLMCopyholderViewController::PLMCopyholderViewController() = default;
PLMCopyholderViewController::~PLMCopyholderViewController() = default;

namespace copyholdercommands {

using Copyholder = PLMCopyholderViewController;

// The copyholder's own commands; the others are the quick reference view's.
const QHash<QString, std::function<void(Copyholder&, QObject*)>>& commands()
{
    static const QHash<QString, std::function<void(Copyholder&, QObject*)>> commands {
        {QStringLiteral("goToBinderDocument"), [](Copyholder& c, QObject* sender) { c.goToBinderDocument(sender); }},
        {QStringLiteral("goToNextBinderDocument"), [](Copyholder& c, QObject*) { c.goToNextBinderDocument(); }},
        {QStringLiteral("goToPreviousBinderDocument"), [](Copyholder& c, QObject*) { c.goToPreviousBinderDocument(); }},
        {QStringLiteral("openAsQuickReference"), [](Copyholder& c, QObject*) { c.openAsQuickReference(); }},
        {QStringLiteral("openInQuickLook"), [](Copyholder& c, QObject*) { c.openInQuickLook(); }},
        {QStringLiteral("openInExternalEditor"),
            [](Copyholder& c, QObject* sender) { c.openInExternalEditor(sender); }},
    };
    return commands;
}

// Those not named here ("goToBinderDocument" among them) are validated as the quick reference view's.
const QHash<QString, std::function<bool(Copyholder&, const PLMBinderDocumentPointer&)>>& validators()
{
    static const QHash<QString, std::function<bool(Copyholder&, const PLMBinderDocumentPointer&)>> validators {
        {QStringLiteral("goToNextBinderDocument"),
            [](Copyholder& c, const PLMBinderDocumentPointer&) { return c.canGoToNextBinderDocument(); }},
        {QStringLiteral("goToPreviousBinderDocument"),
            [](Copyholder& c, const PLMBinderDocumentPointer&) { return c.canGoToPreviousBinderdocument(); }},
        {QStringLiteral("openAsQuickReference"),
            [](Copyholder&, const PLMBinderDocumentPointer& shown) {
                return shown && !shown->isSpecialRootFolderType();
            }},
        {QStringLiteral("openInQuickLook"),
            [](Copyholder&, const PLMBinderDocumentPointer& shown) {
                return shown && shown->type() == PLMBinderDocument::OtherType;
            }},
        {QStringLiteral("openInExternalEditor"),
            [](Copyholder& c, const PLMBinderDocumentPointer& shown) {
                return shown && c.windowServices()
                    && c.windowServices()->canOpenBinderDocumentsInExternalEditor({shown});
            }},
    };
    return validators;
}

} // namespace copyholdercommands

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
    return copyholdercommands::commands().contains(action) || PLMQuickReferenceViewController::handlesAction(action);
}

void PLMCopyholderViewController::performAction(const QString& action, QObject* sender)
{
    const auto& commands = copyholdercommands::commands();
    if (const auto command = commands.constFind(action); command != commands.cend())
        (*command)(*this, sender);
    else
        PLMQuickReferenceViewController::performAction(action, sender);
}

bool PLMCopyholderViewController::validateAction(const QString& action, platform::MenuItemState& item)
{
    const PLMBinderDocumentPointer shown = binderDocument();
    const auto& validators = copyholdercommands::validators();
    if (const auto validator = validators.constFind(action); validator != validators.cend())
        return (*validator)(*this, shown);
    return PLMQuickReferenceViewController::validateAction(action, item);
}
