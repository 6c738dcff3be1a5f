#pragma once

#include "framework/AppKitExport.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

namespace platform {
class TextList;
}

// A list format: [marker format ("{disc}", "{decimal}." ...), list options (1 prepends the enclosing
// list's marker)], as list menu items carry it in their represented object.
namespace JXListFormat {
JX_EXPORT QVariant make(const QString& markerFormat, qint64 options);
// Whether the value is such a pair.
JX_EXPORT bool isListFormat(const QVariant& value);
// A new list of the format; none for a value that is no list format.
JX_EXPORT std::shared_ptr<platform::TextList> textList(const QVariant& format);
// The format of a list.
JX_EXPORT QVariant ofTextList(const platform::TextList& list);
} // namespace JXListFormat

// The pull-down pop-up the list commands hand to the view's list action: its selected item names the list
// format to apply (an item without one removes the list). Items: a title, "None", the formats, a separator
// and a last item that opens the list panel.
class JX_EXPORT JXTextListPopUp : public QObject {
    Q_OBJECT
public:
    struct Item {
        QString title;
        QVariant representedObject;
        bool separator = false;
    };

    // "Lists", "None", one item per format (titled with its marker format), a separator and the last item.
    JXTextListPopUp(const QVariantList& formats, const QString& lastTitle, QObject* parent = nullptr);

    qsizetype numberOfItems() const { return m_items.size(); }
    const Item& itemAtIndex(qsizetype index) const { return m_items.at(index); }
    qsizetype indexOfSelectedItem() const { return m_selected; }
    void selectItemAtIndex(qsizetype index) { m_selected = index; }
    const Item* selectedItem() const;

private:
    QList<Item> m_items;
    qsizetype m_selected = -1;
};
