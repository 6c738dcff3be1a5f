#pragma once

// What the toolbar's label, status and icon choosers (app/tools) ask of their project window: the project's
// labels, statuses and icons, the selection and the changes; with the maker the choosers install at start.
// PLMChooserWindowAdapter (app/window) implements it; the tools' tests use fakes.

#include "app/PlumenerExport.h"

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

class QObject;
namespace platform {
class ToolbarItem;
} // namespace platform

// What the choosers of a project window need of it: the project's labels, statuses and icons, the window's
// selection, and the changes. Main thread only; the window outlives the items it made.
class PLM_EXPORT PLMChooserWindowPort {
public:
    struct Selection {
        bool empty = true;
        bool containsRootFolder = false;
        qint64 firstLabel = -1;
        qint64 firstStatus = -1;
    };

    virtual ~PLMChooserWindowPort() = default;
    virtual QVariantList labelList() const = 0;
    virtual QVariantList statusList() const = 0;
    virtual QIcon iconForLabelTag(qint64 tag) const = 0;
    virtual Selection selection() const = 0;
    // "changeLabel" or "changeStatus" with the sender's "tag" property as the value.
    virtual void sendAction(const platform::CommandId& action, QObject* sender) = 0;
    // The project's icon list ("Path"/"Name" and "Title"), the recent icons, its text icons.
    virtual QVariantList iconList() const = 0;
    virtual QStringList recentIconIdentifiers() const = 0;
    virtual QStringList unicodeIconNames() const = 0;
    virtual bool isUnicodeIconName(const QString& name) const = 0;
    virtual QIcon iconForIdentifier(const QString& identifier, const QString& path) const = 0;
    // A null identifier clears the custom icon of the selection, the editor's document included.
    virtual void setCustomIconOfSelection(const QString& identifier) = 0;
};

// Makes a chooser item for one of the three identifiers; installed at launch by the choosers' side.
using PLMChooserToolbarItemMaker = std::function<std::unique_ptr<platform::ToolbarItem>(
    const QString& identifier, std::shared_ptr<PLMChooserWindowPort> services)>;
PLM_EXPORT void setChooserToolbarItemMaker(PLMChooserToolbarItemMaker maker);
PLM_EXPORT const PLMChooserToolbarItemMaker& chooserToolbarItemMaker();
