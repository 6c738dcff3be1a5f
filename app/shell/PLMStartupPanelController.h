#pragma once

#include "app/PlumenerExport.h"

#include <QWidget>
#include <functional>
#include <memory>

class QDialog;
class QLabel;
class QPushButton;

// The background of the first-run panel: a rounded rectangle of warm paper (or dark brown when dark).
class PLM_EXPORT PLMStartupPanelContentView : public QWidget {
public:
    explicit PLMStartupPanelContentView(QWidget* parent = nullptr);
    static QColor backgroundColor(bool dark);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The panel of the first launch: it welcomes the user, asks for a folder for automatic backups and offers
// the tutorial. Once it has been left (whichever way) it never shows again. Leaving it without any backup
// folder switches automatic backups off rather than leaving them on without a destination.
class PLM_EXPORT PLMStartupPanelController {
public:
    // Runs the panel modally unless it was completed before.
    static void runStartupPanelIfNecessary();
    // How the panel runs modally: tests drive it instead; by default the dialog's own loop (skipped when there
    // is no screen to show it on). A run that returns without the panel having been left (finish, tutorial
    // or closing the window) leaves the panel for a later launch.
    using ModalRunner = std::function<void(PLMStartupPanelController& controller)>;
    static void setModalRunner(ModalRunner runner);

    PLMStartupPanelController();
    ~PLMStartupPanelController();
    PLMStartupPanelController(const PLMStartupPanelController&) = delete;
    PLMStartupPanelController& operator=(const PLMStartupPanelController&) = delete;

    // Tag 0 leaves the backup pane, tag 1 finishes; other tags slide the last pane out.
    void nextPane(qint64 tag);
    void chooseAutomaticBackupFolder();
    void openTutorial();

    QDialog* window();
    bool didChooseBackupFolder() const { return m_didChooseBackupFolder; }
    QString backupLocationText() const;
    // 0 the backup pane, 1 the completed pane, 2 none (ended).
    int currentPane() const { return m_currentPane; }
    bool modalRunEnded() const { return m_modalRunEnded; }
    bool opensTutorialAfterwards() const { return m_opensTutorial; }

private:
    void loadWindow();
    void endModalRun();

    struct Window;
    std::unique_ptr<Window> m_window;
    bool m_didChooseBackupFolder = false;
    bool m_modalRunEnded = false;
    bool m_opensTutorial = false;
    int m_currentPane = 0;
};
