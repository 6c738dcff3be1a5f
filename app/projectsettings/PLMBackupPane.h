#pragma once

#include "app/PlumenerExport.h"
#include "app/metadata/PLMProjectSettingsPane.h"

#include "platform/appkit/ViewController.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>

// The Backup page of the project settings sheet: whether automatic backups leave this project out, and
// whether its backups go to a folder of its own instead of the preferences' backup folder.
class PLM_EXPORT PLMBackupPane : public platform::ViewController, public PLMProjectSettingsPane {
public:
    PLMBackupPane();
    ~PLMBackupPane() override;

    void updateBackupPane();
    // The own-folder box is usable while the project is not excluded; the folder controls while it is
    // also on.
    void updateBackupControls();
    // Asks for a folder; false when the user cancelled.
    bool chooseBackupFolder();
    // Shows the chosen folder (else the preferences' backup folder) in the file manager.
    void openBackupFolder();
    // The preferences' backup pane; the button is usable only while the program has a preferences window.
    void openBackupPreferences();
    static bool canOpenBackupPreferences();
    void saveBackupSettings();
    void clearBackupSettings();

    QString backupFolderPath() const { return m_backupFolderPath; }
    void setBackupFolderPath(const QString& path);
    void setExcludedFromAutomaticBackups(bool excluded);
    void setUsesOwnBackupFolder(bool uses);

    QCheckBox* excludeCheckBox() const { return m_excludeBox; }
    QCheckBox* ownFolderCheckBox() const { return m_ownFolderBox; }
    QLineEdit* locationField() const { return m_locationField; }
    QPushButton* chooseButton() const { return m_chooseButton; }
    QPushButton* openPreferencesButton() const { return m_preferencesButton; }

    QWidget* paneView() override { return view(); }
    void setProjectDocument(PLMProjectPort* document) override { m_document = document; }
    void synchronizeWithMainDocument() override { updateBackupPane(); }
    // With its own folder on and none chosen, asks for one first; the sheet stays open when none is given.
    bool prepareToSave() override;
    void saveToMainDocument() override { saveBackupSettings(); }
    void discardEdits() override { clearBackupSettings(); }

protected:
    std::unique_ptr<QWidget> makeView() override;

private:
    PLMProjectPort* m_document = nullptr;
    QString m_backupFolderPath;
    QPointer<QCheckBox> m_excludeBox;
    QPointer<QCheckBox> m_ownFolderBox;
    QPointer<QLineEdit> m_locationField;
    QPointer<QPushButton> m_chooseButton;
    QPointer<QPushButton> m_preferencesButton;
};
