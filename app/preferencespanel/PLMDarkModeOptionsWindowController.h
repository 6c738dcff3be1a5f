#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QAbstractButton;
class QDialog;
class QStackedWidget;
class QWidget;

// The one-time choice whether the main editors stay light while the application is dark: a small modal
// window with two pictures, shown once the application is active in the dark appearance with a finished
// project window, and never again after the user confirmed a choice.
class PLM_EXPORT PLMDarkModeOptionsWindowController {
public:
    // Nothing once the choice was confirmed; otherwise the one instance, which starts watching for its
    // moment when it is made.
    static PLMDarkModeOptionsWindowController* sharedInstance();
    // Ends the instance (at quit, and between tests).
    static void releaseSharedInstance();

    ~PLMDarkModeOptionsWindowController();
    PLMDarkModeOptionsWindowController(const PLMDarkModeOptionsWindowController&) = delete;
    PLMDarkModeOptionsWindowController& operator=(const PLMDarkModeOptionsWindowController&) = delete;

    // Tag 0 keeps the editors light; any other tag makes them dark. Stored at once.
    void changeEditorsOption(int tag);
    // Explains where the setting lives; once that is acknowledged, remembers the choice and closes.
    void confirmAndClose();
    // One check on the next pass of the event loop, however many events ask for it.
    void showDarkModeEditorOptionsAfterDelayIfNecessary();
    void showDarkModeEditorOptionsIfNecessary();
    void stopObservingIfNecessary();
    bool observingDarkMode() const { return m_observingDarkMode; }

    // The window and its parts ("LIGHT" and "DARK" are the pages' object names).
    QDialog* window();
    // Puts the window, at the size its contents give it, centred over the project window.
    void placeOverProjectWindow(const QWidget* projectWindow);
    QAbstractButton* lightButton();
    QAbstractButton* darkButton();
    QStackedWidget* tabView();

    // How the window runs modally (tests replace it; by default the dialog's own modal loop).
    using ModalRunner = std::function<void(PLMDarkModeOptionsWindowController& controller)>;
    static void setModalRunner(ModalRunner runner);

private:
    PLMDarkModeOptionsWindowController();
    void loadWindow();
    void selectPage(bool light);

    struct Window;
    std::unique_ptr<Window> m_window;
    bool m_observingDarkMode = false;
    QList<quint64> m_notificationObservers;
};
