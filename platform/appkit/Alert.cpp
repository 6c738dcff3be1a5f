/*
 * Turns an alert into a response, through the installed presenter or else a QMessageBox built by
 * makeMessageBox. Each button carries its index as a property, and responseForMessageBox turns
 * that back into a return code, so the modal, sheet and non-waiting ways of showing an alert read
 * the answer alike. With a presenter installed, the completion has run before either begin method
 * returns.
 */
#include "Alert.h"

#include "platform/appkit/ControlText.h"
#include "platform/foundation/Localized.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace alert {

// An empty function stands for the message box; runModal and both begin methods test for that.
Alert::Presenter& installedPresenter()
{
    static Alert::Presenter presenter;
    return presenter;
}

Alert::Response presentWithMessageBox(const Alert& alert)
{
    const std::unique_ptr<QMessageBox> box = Alert::makeMessageBox(alert);
    box->exec();
    return Alert::responseForMessageBox(*box, box->clickedButton());
}

// The roles give the buttons their usual places: the first confirms, the second cancels, the third
// (often "Don't Save") stands apart.
QMessageBox::ButtonRole roleForButton(qsizetype index)
{
    switch (index) {
    case 0:
        return QMessageBox::AcceptRole;
    case 1:
        return QMessageBox::RejectRole;
    default:
        return QMessageBox::DestructiveRole;
    }
}

// Keeps the Space bar from the buttons it is installed on: their press and release go nowhere.
class SpaceBarFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Accepting the ShortcutOverride keeps a shortcut on Space from firing, and Qt then sends
        // the key press as usual. That press and its release are swallowed here, so the button
        // never sees them.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease
            || event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Space && !(key->modifiers() & ~Qt::KeypadModifier)) {
                event->accept();
                return event->type() != QEvent::ShortcutOverride;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace alert

qint64 Alert::runModal()
{
    const Presenter& presenter = alert::installedPresenter();
    const Response response = presenter ? presenter(*this) : alert::presentWithMessageBox(*this);
    // The return value carries only the code, so the check box state is kept in the alert; both
    // begin methods read it back from here.
    m_suppressionChecked = response.suppressionChecked;
    return response.code;
}

void Alert::beginSheetModalForWindow(QWidget* window, std::function<void(const Response&)> completion)
{
    const Presenter& presenter = alert::installedPresenter();
    if (presenter || !window) {
        Response response;
        response.code = runModal();
        response.suppressionChecked = m_suppressionChecked;
        if (completion)
            completion(response);
        return;
    }
    // Released because the box must outlive this call; WA_DeleteOnClose frees it when it closes.
    QMessageBox* box = makeMessageBox(*this, window).release();
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Captures the box and the completion but not the alert, which may be gone by then. Deletion
    // on close is deferred, so the clicked button and the check box can still be read here.
    QObject::connect(box, &QDialog::finished, box, [box, completion](int) {
        if (completion)
            completion(responseForMessageBox(*box, box->clickedButton()));
    });
    box->open();
}

QWidget* Alert::beginModalOverWindow(QWidget* window, std::function<void(const Response&)> completion)
{
    // A missing window does not lead to runModal here, as it does for the sheet: the box is then
    // shown without a parent.
    if (alert::installedPresenter()) {
        Response response;
        response.code = runModal();
        response.suppressionChecked = m_suppressionChecked;
        if (completion)
            completion(response);
        return nullptr;
    }
    QMessageBox* box = makeMessageBox(*this, window).release();
    box->setWindowModality(Qt::ApplicationModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QDialog::finished, box, [box, completion](int) {
        if (completion)
            completion(responseForMessageBox(*box, box->clickedButton()));
    });
    // Not open(), which would make it window-modal.
    box->show();
    return box;
}

Alert::Presenter Alert::setPresenter(Presenter presenter)
{
    Presenter previous = std::move(alert::installedPresenter());
    alert::installedPresenter() = std::move(presenter);
    return previous;
}

QString Alert::suppressionButtonTitle()
{
    return localized("Do not show this message again");
}

std::unique_ptr<QMessageBox> Alert::makeMessageBox(const Alert& alert, QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setIcon(QMessageBox::NoIcon);
    box->setText(alert.messageText);
    box->setInformativeText(alert.informativeText);
    const QStringList titles = alert.buttonTitles().isEmpty() ? QStringList {localized("OK")} : alert.buttonTitles();
    for (qsizetype i = 0; i < titles.size(); ++i) {
        QAbstractButton* button = box->addButton(controlText(titles.at(i)), alert::roleForButton(i));
        // The message box arranges its buttons by role and platform, so a button's place does not
        // tell when it was added. The third title gets index 2 and so answers 1000 + 2 = 1002.
        button->setProperty("plmAlertIndex", qint64(i));
        if (i == 0)
            box->setDefaultButton(qobject_cast<QPushButton*>(button));
    }
    if (alert.showsSuppressionButton)
        box->setCheckBox(new QCheckBox(controlText(suppressionButtonTitle())));
    if (!alert.spaceBarPressesButtons) {
        // Must follow the loop that adds the buttons, since it reaches only those already in the
        // box. The box owns the filter.
        auto* filter = new alert::SpaceBarFilter(box.get());
        for (QAbstractButton* button : box->buttons())
            button->installEventFilter(filter);
    }
    return box;
}

Alert::Response Alert::responseForMessageBox(const QMessageBox& box, const QAbstractButton* clicked)
{
    Response response;
    response.suppressionChecked = box.checkBox() && box.checkBox()->isChecked();
    if (clicked && clicked->property("plmAlertIndex").isValid()) {
        response.code = AlertFirstButtonReturn + clicked->property("plmAlertIndex").toLongLong();
    } else {
        // Closed with Escape or the window's close box: the cancelling second button when there is one.
        response.code = box.buttons().size() > 1 ? AlertSecondButtonReturn : AlertFirstButtonReturn;
    }
    return response;
}

} // namespace platform
