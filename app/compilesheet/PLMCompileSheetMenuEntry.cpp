/*
 * Turns one list of menu entries into either a combo box or a menu, and searches the same list by
 * represented object or tag. Positions are shared throughout: separators count, so an index from a
 * search or a menu choice can be used directly on the list.
 */
#include "PLMCompileSheetMenuEntry.h"

#include "platform/appkit/Image.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPixmap>
#include <QStandardItemModel>

namespace PLMCompileSheetMenus {

void fillComboBox(QComboBox& popUp, const PLMCompileSheetMenuEntries& entries, int selected)
{
    // Clearing and adding items changes the current index, which would otherwise be signalled as
    // if the user had chosen something.
    const QSignalBlocker blocker(&popUp);
    popUp.clear();
    for (const PLMCompileSheetMenuEntry& entry : entries) {
        if (entry.separator) {
            popUp.insertSeparator(popUp.count());
            continue;
        }
        // Three spaces per level: an indentation of 2 puts six spaces before the title.
        popUp.addItem(entry.icon, QString(entry.indentation * 3, QLatin1Char(' ')) + entry.title);
        if (!entry.enabled) {
            if (auto* model = qobject_cast<QStandardItemModel*>(popUp.model()))
                model->item(popUp.count() - 1)->setEnabled(false);
        }
    }
    // Set last, once the rows exist; -1, the searches' result for no match, leaves nothing
    // selected.
    popUp.setCurrentIndex(selected);
}

// Appends without clearing the menu first. With entries A, separator, B, choosing B reports 2.
void fillMenu(QMenu& menu, const PLMCompileSheetMenuEntries& entries, const std::function<void(int)>& chosen)
{
    for (int index = 0; index < entries.size(); ++index) {
        const PLMCompileSheetMenuEntry& entry = entries.at(index);
        if (entry.separator) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(entry.icon, QString(entry.indentation * 3, QLatin1Char(' ')) + entry.title);
        action->setEnabled(entry.enabled);
        action->setCheckable(entry.ticked);
        action->setChecked(entry.ticked);
        QObject::connect(action, &QAction::triggered, action, [chosen, index] { chosen(index); });
    }
}

int indexOfRepresentedObject(const PLMCompileSheetMenuEntries& entries, const QVariant& value)
{
    for (int index = 0; index < entries.size(); ++index) {
        const QVariant& object = entries.at(index).representedObject;
        if (!object.isValid() || entries.at(index).separator)
            continue;
        // Maps need their own comparison because a map converts to an empty string, which would
        // make them all equal. Other values match by text, so the number 5 finds "5".
        if (object.typeId() == QMetaType::QVariantMap ? object.toMap() == value.toMap()
                                                      : object.toString() == value.toString())
            return index;
    }
    return -1;
}

QIcon iconOf(const platform::Image& image)
{
    const QImage pixels = image.rasterised(QSize(16, 16));
    return pixels.isNull() ? QIcon() : QIcon(QPixmap::fromImage(pixels));
}

// Unlike the search by object, this passes over disabled entries; the first match wins.
int indexOfTag(const PLMCompileSheetMenuEntries& entries, qint64 tag)
{
    for (int index = 0; index < entries.size(); ++index) {
        if (!entries.at(index).separator && entries.at(index).enabled && entries.at(index).tag == tag)
            return index;
    }
    return -1;
}

} // namespace PLMCompileSheetMenus
