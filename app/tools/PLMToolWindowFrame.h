#pragma once

#include "app/PlumenerExport.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

// Keeps a tool window's frame in the user defaults under an autosave name (the key and the frame string
// of the program's other windows): applied once when the frame keeper is made, stored on every move and
// resize while the window shows.
class PLM_EXPORT PLMToolWindowFrame : public QObject {
    Q_OBJECT
public:
    PLMToolWindowFrame(QWidget* window, const QString& autosaveName);

    static QString frameStringOfWindow(const QWidget& window);
    // Applies a stored frame string, kept inside the visible area of its screen; false when it holds none.
    static bool applyFrameString(QWidget& window, const QString& frameString);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    QString m_key;
    bool m_applying = false;
};
