#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/NotificationCenter.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace platform {
class TextView;
}

// Posted with the cell view as object when the field editor that edits the cell's wrapping title may need
// a row of another height; the list that owns the table measures the edited row again.
inline const QString JXTableCellViewEditorShouldUpdateRowHeightNotification
    = QStringLiteral("JXTableCellViewEditorShouldUpdateRowHeightNotification");

// Watches the field editor of a cell whose title wraps: every move or resize of the editor posts the
// row-height notification for the cell, a text change only when the text then needs another height than
// the editor has. The list hands the editor over when the edit in the cell begins and takes it back (null)
// when it ends; handing over another editor stops watching the previous one. Main thread only.
class JX_EXPORT JXCellEditorHeightWatcher : public QObject {
    Q_OBJECT
public:
    explicit JXCellEditorHeightWatcher(const void* cell, QObject* parent = nullptr);
    ~JXCellEditorHeightWatcher() override;

    platform::TextView* editor() const { return m_editor; }
    void setEditor(platform::TextView* editor);

    // The height the editor's text needs: its used layout height and the container inset above and below.
    static double neededHeight(const platform::TextView& editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void postRowHeightNotification();

    const void* m_cell;
    QPointer<platform::TextView> m_editor;
    platform::ObserverToken m_textObserver;
};
