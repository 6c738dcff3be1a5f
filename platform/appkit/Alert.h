#pragma once

#include "platform/PlatformExport.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QAbstractButton;
class QMessageBox;
class QWidget;

namespace platform {

// The platform's button return codes: the buttons in the order they were added.
inline constexpr qint64 AlertFirstButtonReturn = 1000;
inline constexpr qint64 AlertSecondButtonReturn = 1001;
inline constexpr qint64 AlertThirdButtonReturn = 1002;

// A modal alert: a message, an explanation, up to three buttons and an optional suppression check box.
// runModal hands the alert to the presenter, which by default shows it as a QMessageBox; tests install
// their own presenter and never enter a modal loop.
class PLM_PLATFORM_EXPORT Alert {
public:
    // What the user did: the code of the button that ended the alert and the state of the check box.
    struct Response {
        qint64 code = AlertFirstButtonReturn;
        bool suppressionChecked = false;
    };
    using Presenter = std::function<Response(const Alert&)>;

    QString messageText;
    QString informativeText;
    bool showsSuppressionButton = false;
    // Off for an alert that comes up while the user may be typing: the Space bar then presses none of its
    // buttons, and only Return (the focused button, at first the default one) or Escape answers it.
    bool spaceBarPressesButtons = true;

    // Buttons in the order added; the first is the default button. Without any, the alert shows "OK".
    void addButtonWithTitle(const QString& title) { m_buttonTitles.append(title); }
    const QStringList& buttonTitles() const { return m_buttonTitles; }

    // Shows the alert and answers the code of the button that ended it.
    qint64 runModal();
    // Shows the alert as a window-modal sheet of the window (modally without one) and calls completion with
    // the response when it ends: at once with an installed presenter or without a window, else when the user
    // answers (the alert object need not outlive the call).
    void beginSheetModalForWindow(QWidget* window, std::function<void(const Response& response)> completion);
    // Shows the alert application-modally over the window as runModal does, but without waiting: completion
    // gets the response when the user answers (at once with an installed presenter, and then nullptr is
    // answered). Answers the shown message box, which goes when it ends.
    QWidget* beginModalOverWindow(QWidget* window, std::function<void(const Response& response)> completion);
    // The check box's state after runModal.
    bool suppressionButtonChecked() const { return m_suppressionChecked; }

    // Replaces the presenter for every alert (nullptr restores the message box); answers the previous one.
    static Presenter setPresenter(Presenter presenter);

    // The title of the suppression check box.
    static QString suppressionButtonTitle();

    // The message box the default presenter shows (not yet run), and the response for the button the user
    // clicked in it (nullptr when it was closed otherwise).
    static std::unique_ptr<QMessageBox> makeMessageBox(const Alert& alert, QWidget* parent = nullptr);
    static Response responseForMessageBox(const QMessageBox& box, const QAbstractButton* clicked);

private:
    QStringList m_buttonTitles;
    bool m_suppressionChecked = false;
};

} // namespace platform
