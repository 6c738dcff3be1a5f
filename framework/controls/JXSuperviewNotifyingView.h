#pragma once

#include "framework/AppKitExport.h"

#include <QPointer>
#include <QString>
#include <QWidget>

// Posted (object: the view) before the did-change notification of a move to another superview; user info
// "OldSuperview" (a QWidget*) when it had one. Qt does not say where a widget is going before it moves, so
// the new superview travels in the did-change notification's "NewSuperview".
inline const QString JXViewWillChangeSuperviewNotification = QStringLiteral("JXViewWillChangeSuperviewNotification");
inline const QString JXViewDidChangeSuperviewNotification = QStringLiteral("JXViewDidChangeSuperviewNotification");

// A view that announces its moves from one superview to another.
class JX_EXPORT JXSuperviewNotifyingView : public QWidget {
    Q_OBJECT
public:
    explicit JXSuperviewNotifyingView(QWidget* parent = nullptr);
    ~JXSuperviewNotifyingView() override;

protected:
    bool event(QEvent* event) override;

private:
    void postWillChange();

    QPointer<QWidget> m_superview;
    bool m_announced = false;
};
