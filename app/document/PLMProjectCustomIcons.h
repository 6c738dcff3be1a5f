#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class PLMMainDocument;
class PLMBinderDocument;
class PLMProjectUnicodeIcons;
class QObject;

// The project's icon commands on the selected items ("addCustomIconForSelectedBinderDocument",
// "clearCustomIconForSelectedBinderDocument", and the two icon sheets of the window) and its character icons,
// made on first need. Setting an icon on items is the document's.
class PLM_EXPORT PLMProjectCustomIcons {
public:
    explicit PLMProjectCustomIcons(PLMMainDocument& document);
    ~PLMProjectCustomIcons();

    // The icon commands of a project document.
    static PLMProjectCustomIcons& of(PLMMainDocument& document);
    static const PLMProjectCustomIcons& of(const PLMMainDocument& document);

    // The project's character icons, made on first need; their entries for the menus. The sheets that make icons
    // from text and manage the icon files are the window commands' (PLMDocumentWindowCommandsPort).
    PLMProjectUnicodeIcons& projectUnicodeIcons();

    // Icon commands of the menus; the two sheets' commands are not handled until the sheets exist.
    static bool handlesCustomIconAction(const QString& action);
    bool validateCustomIconAction(const QString& action) const;
    bool performCustomIconAction(const QString& action, const QObject* sender);

    // The items the icon commands act on: the project window's current selection; tests set their own.
    using IconSelectionProvider = std::function<QList<std::shared_ptr<PLMBinderDocument>>()>;
    void setIconSelectionProvider(IconSelectionProvider provider) { m_iconSelectionProvider = std::move(provider); }
    const IconSelectionProvider& iconSelectionProvider() const { return m_iconSelectionProvider; }
    QList<std::shared_ptr<PLMBinderDocument>> binderDocumentsForIconCommands() const;

private:
    PLMMainDocument& m_document;
    std::unique_ptr<PLMProjectUnicodeIcons> m_projectUnicodeIcons;
    IconSelectionProvider m_iconSelectionProvider;
};
