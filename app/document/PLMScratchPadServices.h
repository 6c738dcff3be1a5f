#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/AttributedString.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

namespace platform {
class Menu;
class Responder;
} // namespace platform

// What the scratchpad needs of the open projects to send notes into them: the projects, their binder
// menus, and appending to or importing under the item a menu item of those menus stands for. Main thread only.
class PLM_EXPORT PLMScratchPadProjectServices {
public:
    struct OpenProject {
        QString path; // the project package's path, which names it in the menus
        QString name; // the file name without extension
        QIcon icon; // the package's file icon
    };
    struct Note {
        QString title;
        platform::AttributedString text;
    };

    virtual ~PLMScratchPadProjectServices() = default;

    // The open projects in the document controller's order.
    virtual QList<OpenProject> openProjects() const = 0;
    // The binder and bookmarks menu of the project whose items send the action to the target, each carrying
    // the project's path under "ProjectPath"; textOnlyBookmarks for the append menu.
    virtual std::unique_ptr<platform::Menu> binderMenuOfProject(const QString& projectPath, const QString& action,
        platform::Responder* target, bool textOnlyBookmarks) const = 0;
    // Whether the item the represented object stands for takes appended text, or has children (its submenu opens).
    virtual bool representedItemIsText(const QVariant& representedObject) const = 0;
    virtual bool representedItemHasChildren(const QVariant& representedObject) const = 0;
    // Appends the text to the represented item, after the separator when the item's text is not empty; the
    // item's undo history is cleared. False when there is no such text item.
    virtual bool appendText_separator_toItemOf(
        const platform::AttributedString& text, const QString& separator, const QVariant& representedObject)
        = 0;
    // Adds one text item per note at the end of the represented item (the research folder when the sender stands
    // for none) and selects them in the binder. False without a project.
    virtual bool importNotes_intoItemOf(const QList<Note>& notes, const QVariant& representedObject) = 0;

    // The program's services (installed by the document side at launch); null until then.
    static PLMScratchPadProjectServices* shared();
    static void setShared(std::unique_ptr<PLMScratchPadProjectServices> services);
};
