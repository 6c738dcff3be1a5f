#pragma once

#include "app/PlumenerExport.h"

#include <QIcon>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class QComboBox;
class QMenu;

namespace platform {
class Image;
}

// One item of a pop-up or menu of the compile window, kept as data so that a pop-up can be rebuilt, ticked
// and read back: title, what it stands for, tag, indentation, and whether it is a separator or a header.
struct PLM_EXPORT PLMCompileSheetMenuEntry {
    QString title;
    QVariant representedObject;
    qint64 tag = 0;
    int indentation = 0;
    bool separator = false;
    bool enabled = true;
    bool ticked = false;
    QIcon icon;

    static PLMCompileSheetMenuEntry separatorEntry()
    {
        PLMCompileSheetMenuEntry entry;
        entry.separator = true;
        entry.enabled = false;
        return entry;
    }
    static PLMCompileSheetMenuEntry header(const QString& title, qint64 tag = 0)
    {
        PLMCompileSheetMenuEntry entry;
        entry.title = title;
        entry.tag = tag;
        entry.enabled = false;
        return entry;
    }
};

using PLMCompileSheetMenuEntries = QList<PLMCompileSheetMenuEntry>;

namespace PLMCompileSheetMenus {
// Replaces the pop-up's items with the entries (the entry's index is its item index; headers are disabled,
// indentation shows as leading spaces) and selects the item at selected (none for -1).
PLM_EXPORT void fillComboBox(QComboBox& popUp, const PLMCompileSheetMenuEntries& entries, int selected);
// Adds the entries to the menu; choosing one calls chosen with its index.
PLM_EXPORT void fillMenu(
    QMenu& menu, const PLMCompileSheetMenuEntries& entries, const std::function<void(int)>& chosen);
// The first entry whose represented object (a dictionary compared whole, else its text) equals the value; -1.
PLM_EXPORT int indexOfRepresentedObject(const PLMCompileSheetMenuEntries& entries, const QVariant& value);
// A 16-point icon of the image.
PLM_EXPORT QIcon iconOf(const platform::Image& image);
PLM_EXPORT int indexOfTag(const PLMCompileSheetMenuEntries& entries, qint64 tag);
} // namespace PLMCompileSheetMenus
