/*
 * Lets icons be dragged out of, dropped into, renamed in and deleted from a list, without touching
 * a file itself: each action is handed to a callback that the owner sets. Drags leave under one
 * pasteboard type and arrive under another, so two lists with mirrored types, joined by
 * setOtherList, can exchange icons. An item's user-role data holds the real file name, while its
 * text is whatever the user has typed.
 */
#include "app/projectsettings/PLMIconListWidget.h"

#include "app/metadata/PLMIconFiles.h"

#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>

PLMIconListWidget::PLMIconListWidget(const QString& ownType, const QString& acceptedType, QWidget* parent)
    : QListWidget(parent)
    , m_ownType(ownType)
    , m_acceptedType(acceptedType)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setIconSize(QSize(16, 16));
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (m_reverting || !renameRequested)
            return;
        const QString former = item->data(Qt::UserRole).toString();
        if (item->text() == former)
            return;
        // After a true answer the item must not be touched: the sheet's handler rebuilds the list
        // on a rename, which deletes it.
        const bool renamed = renameRequested(row(item), item->text());
        if (!renamed) {
            // Putting the old name back emits itemChanged again; the flag stops that from asking
            // for another rename.
            m_reverting = true;
            item->setText(former);
            m_reverting = false;
        }
    });
}

PLMIconListWidget::~PLMIconListWidget() = default;

QStringList PLMIconListWidget::mimeTypes() const
{
    return {m_ownType};
}

QMimeData* PLMIconListWidget::mimeData(const QList<QListWidgetItem*>& items) const
{
    auto* data = new QMimeData();
    QStringList names;
    for (const QListWidgetItem* item : items)
        names << item->data(Qt::UserRole).toString();
    data->setData(m_ownType, names.join(u'\n').toUtf8());
    return data;
}

QStringList PLMIconListWidget::imagePathsOf(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && PLMIconFiles::isImageFile(url.toLocalFile()))
            paths << url.toLocalFile();
    return paths;
}

bool PLMIconListWidget::accepts(const QDropEvent& event) const
{
    const QMimeData* data = event.mimeData();
    if (!data)
        return false;
    // File managers drop "text/uri-list": only image files are taken.
    if (data->hasUrls())
        return !imagePathsOf(data).isEmpty();
    // Checking the source as well as the format refuses icons from another project's sheet, whose
    // lists use the same types.
    return data->hasFormat(m_acceptedType) && m_other && event.source() == m_other;
}

void PLMIconListWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (accepts(*event)) {
        // Forced to copy, because Qt's item views remove the dragged rows from the source after a
        // move.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void PLMIconListWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (accepts(*event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void PLMIconListWidget::dropEvent(QDropEvent* event)
{
    if (!accepts(*event)) {
        event->ignore();
        return;
    }
    const QMimeData* data = event->mimeData();
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (data->hasUrls()) {
        if (filesDropped)
            filesDropped(imagePathsOf(data));
        return;
    }
    // The accepted type is the other list's own type, so this undoes the joining done in its
    // mimeData.
    const QStringList names = QString::fromUtf8(data->data(m_acceptedType)).split(u'\n', Qt::SkipEmptyParts);
    if (iconsDropped)
        iconsDropped(names);
}

void PLMIconListWidget::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && state() != EditingState
        && deleteRequested) {
        deleteRequested();
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}
