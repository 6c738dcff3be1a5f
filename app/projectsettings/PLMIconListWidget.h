#pragma once

#include "app/PlumenerExport.h"

#include <QListWidget>
#include <functional>

// One list of the icon manager sheet: icon and file name per row, names edited in place, icons dragged out
// under the list's own pasteboard type and image files or the other list's icons dropped in.
class PLM_EXPORT PLMIconListWidget : public QListWidget {
    Q_OBJECT
public:
    PLMIconListWidget(const QString& ownType, const QString& acceptedType, QWidget* parent = nullptr);
    ~PLMIconListWidget() override;

    void setOtherList(PLMIconListWidget* other) { m_other = other; }
    // Dropped image files; the other list's icons (their file names); a finished name edit (row, typed
    // name; answers whether the name was taken); the Delete key.
    std::function<void(const QStringList& paths)> filesDropped;
    std::function<void(const QStringList& names)> iconsDropped;
    std::function<bool(int row, const QString& name)> renameRequested;
    std::function<void()> deleteRequested;

    // The readable image files among the dropped data; empty when there are none.
    static QStringList imagePathsOf(const QMimeData* data);

protected:
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool accepts(const QDropEvent& event) const;

    QString m_ownType;
    QString m_acceptedType;
    PLMIconListWidget* m_other = nullptr;
    bool m_reverting = false;
};
