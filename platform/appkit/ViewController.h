#pragma once

#include "platform/PlatformExport.h"
#include "platform/appkit/Responder.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>

class QWidget;

namespace platform {

// The controller of a view: it makes the view on first use (makeView, then viewDidLoad), follows it on the
// responder chain, and carries a represented object and a title. The view usually goes into a window,
// whose Qt ownership then keeps it; a view that has no parent when the controller goes away is deleted
// with the controller.
class PLM_PLATFORM_EXPORT ViewController : public Responder {
public:
    ViewController();
    ~ViewController() override;
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    QWidget* view();
    bool isViewLoaded() const { return m_view != nullptr; }
    // Uses a view made elsewhere (replacing any view it had).
    void setView(QWidget* view);

    QVariant representedObject() const { return m_representedObject; }
    virtual void setRepresentedObject(const QVariant& object) { m_representedObject = object; }
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

protected:
    // The default is a plain QWidget.
    virtual std::unique_ptr<QWidget> makeView();
    virtual void viewDidLoad();

private:
    QPointer<QWidget> m_view;
    QVariant m_representedObject;
    QString m_title;
    bool m_loading = false;
};

} // namespace platform
