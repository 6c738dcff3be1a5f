// The custom icon commands of a project window: setting or clearing the icon of the selected items, and the
// project's list of character icons; the sheets that make icons from text and manage the icon files are the
// window's to show.
#include "app/document/PLMMainDocument.h"

#include "app/document/PLMProjectUnicodeIcons.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include "platform/appkit/MenuItem.h"

namespace customiconcommands {

const QString addIconAction = QStringLiteral("addCustomIconForSelectedBinderDocument");
const QString clearIconAction = QStringLiteral("clearCustomIconForSelectedBinderDocument");
const QString unicodeSheetAction = QStringLiteral("orderFrontUnicodeIconSheet");
const QString iconManagerAction = QStringLiteral("orderFrontIconManagerSheet");

} // namespace customiconcommands

// The add and clear commands and their validation all take their items from here, so a command
// acts on the same source its menu item was enabled by. A selection provider, when one is set,
// takes precedence over the document's own selection.
PLMBinderDocumentList PLMMainDocument::binderDocumentsForIconCommands() const
{
    return m_iconSelectionProvider ? m_iconSelectionProvider() : currentSelection();
}

void PLMMainDocument::addCustomIconForSelectedBinderDocument(const QObject* sender)
{
    // The icon name travels as the menu item's represented object. A null sender or one of another
    // class yields an empty name.
    const auto* item = qobject_cast<const platform::MenuItem*>(sender);
    const QString name = item ? item->representedObject().toString() : QString();
    // An empty name has to stop here: passed on, it would do what the clear command does and take
    // the icons away.
    if (name.isEmpty())
        return;
    setCustomIconFilename_forBinderDocuments(name, binderDocumentsForIconCommands());
}

void PLMMainDocument::clearCustomIconForSelectedBinderDocument()
{
    setCustomIconFilename_forBinderDocuments(QString(), binderDocumentsForIconCommands());
}

bool PLMMainDocument::handlesCustomIconAction(const QString& action)
{
    return action == customiconcommands::addIconAction || action == customiconcommands::clearIconAction
        || action == customiconcommands::unicodeSheetAction || action == customiconcommands::iconManagerAction;
}

// Only the icon manager is available with nothing selected; the other three actions need at least
// one item to work on.
bool PLMMainDocument::validateCustomIconAction(const QString& action) const
{
    if (!handlesCustomIconAction(action))
        return false;
    if (action == customiconcommands::iconManagerAction)
        return true;
    return !binderDocumentsForIconCommands().isEmpty();
}

// True means that the action was recognised, not that an icon changed: adding with a nameless
// sender does nothing and still returns true.
bool PLMMainDocument::performCustomIconAction(const QString& action, const QObject* sender)
{
    if (action == customiconcommands::addIconAction)
        addCustomIconForSelectedBinderDocument(sender);
    else if (action == customiconcommands::clearIconAction)
        clearCustomIconForSelectedBinderDocument();
    else if (action == customiconcommands::unicodeSheetAction || action == customiconcommands::iconManagerAction)
        performWindowAction(action, sender);
    else
        return false;
    return true;
}

// Made on first use and tied to this document before anyone gets the reference. The document keeps
// ownership, so callers must not hold the reference beyond the document's life.
PLMProjectUnicodeIcons& PLMMainDocument::projectUnicodeIcons()
{
    if (!m_projectUnicodeIcons) {
        m_projectUnicodeIcons = std::make_unique<PLMProjectUnicodeIcons>();
        m_projectUnicodeIcons->setMainDocument(this);
    }
    return *m_projectUnicodeIcons;
}

QList<QVariantMap> PLMMainDocument::allProjectUnicodeIconNames()
{
    return projectUnicodeIcons().allProjectUnicodeIconNames();
}

PLMIconManagerSheet* PLMMainDocument::iconManagerSheetIfLoaded() const
{
    // Null covers both cases, a project without window commands and a window that has no such
    // sheet to give.
    const PLMDocumentWindowCommandsPort* commands = windowCommands();
    return commands ? commands->iconManagerSheetIfLoaded() : nullptr;
}
