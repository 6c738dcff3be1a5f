#pragma once

#include "app/PlumenerExport.h"
#include "app/nanowrimo/NaNoWriMoEndpoints.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/SpinningProgressView.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QWidget>
#include <memory>

class NaNoWriMoWordCountUpdater;
namespace platform {
class Menu;
}

// Supplies the count to send: the project's compiled-draft word count.
class PLM_EXPORT NaNoWriMoWordCountUpdaterDelegate {
public:
    virtual ~NaNoWriMoWordCountUpdaterDelegate();
    virtual qint64 wordCountForNaNoWriMoWordCountUpdater(NaNoWriMoWordCountUpdater& updater) = 0;
};

// Sends a NaNoWriMo project's word count to the challenge's service from the Project menu: signs the user in
// through a login sheet when no token is stored (or the service refuses the stored one), shows the state of
// the current event and the old and new counts in an info sheet on the project window, and after the author
// confirms sends the count and shows the result. The shell makes one per run and points it at the frontmost
// NaNoWriMo project's window and delegate.
class PLM_EXPORT NaNoWriMoWordCountUpdater {
public:
    // Pages of the info window.
    enum Page { ProgressPage = 0, InfoPage = 1, SuccessPage = 2 };
    static inline const QString MenuItemTitle = QStringLiteral("Update NaNoWriMo Word Count");

    // The service client in test mode when testing.
    explicit NaNoWriMoWordCountUpdater(bool testing = false);
    // With another service (tests).
    explicit NaNoWriMoWordCountUpdater(std::unique_ptr<NaNoWriMoService> service);
    ~NaNoWriMoWordCountUpdater();
    NaNoWriMoWordCountUpdater(const NaNoWriMoWordCountUpdater&) = delete;
    NaNoWriMoWordCountUpdater& operator=(const NaNoWriMoWordCountUpdater&) = delete;

    QWidget* window() const { return m_window; }
    void setWindow(QWidget* window) { m_window = window; }
    NaNoWriMoWordCountUpdaterDelegate* delegate() const { return m_delegate; }
    void setDelegate(NaNoWriMoWordCountUpdaterDelegate* delegate) { m_delegate = delegate; }
    qint64 wordCount() const { return m_wordCount; }

    // A separator and the command at the end of the menu, once; removed again.
    void addToMenu(platform::Menu& menu);
    void removeFromMenu(platform::Menu& menu);

    // The menu command: the delegate's count, then the flow for it.
    void updateNaNoWordCount();
    void updateWordCount(qint64 count);

    // The buttons' actions (sender tag 1: log in, update).
    void closeLoginWindow(qint64 senderTag);
    void closeInfo(qint64 senderTag);
    void closeAfterSuccess();
    void logOut();

    // --- The windows, for the shell's checks and tests -----------------------------------------------------
    QDialog* loginWindow() const { return m_loginWindow; }
    QLineEdit* userNameTextField() const { return m_userNameTextField; }
    QLineEdit* passwordTextField() const { return m_passwordTextField; }
    QPushButton* loginButton() const { return m_loginButton; }
    QDialog* infoWindow() const { return m_infoWindow; }
    int currentPage() const;
    platform::SpinningProgressView* progressSpinner() const { return m_progressSpinner; }
    QLabel* updateTitleLabel() const { return m_updateTitleLabel; }
    QLabel* updateMessageLabel() const { return m_updateMessageLabel; }
    QPushButton* updateWordCountButton() const { return m_updateWordCountButton; }
    QLabel* updateSuccessMessageLabel() const { return m_updateSuccessMessageLabel; }
    QLabel* updatedWordCountLabel() const { return m_updatedWordCountLabel; }
    QLabel* updatedWordsAddedLabel() const { return m_updatedWordsAddedLabel; }
    platform::MenuItem* menuItem() const { return m_menuItem; }

    // Counts as the user's locale writes them ("1,234" in English).
    static QString formattedCount(qint64 count);

private:
    void loadInterfaceIfNeeded();
    void updateLoginButton();
    void showLoginSheet();
    void loginSheetDidEnd(qint64 returnCode);
    void fetchProjectAndShowInfo();
    void showProjectInfo(const std::optional<NaNoWriMoProject>& project);
    void sendWordCountUpdate();
    void showUpdateSuccess(const NaNoWriMoProject& project);
    void beginInfoSheetIfNeeded();
    void endInfoSheet();
    void startSpinner();
    void stopSpinner();
    void showErrorAlert(const platform::Error& error);
    // Runs the call later on the main thread while the updater lives.
    void onMainThread(std::function<void()> call);

    std::unique_ptr<NaNoWriMoService> m_apiEndpoints;
    QPointer<QWidget> m_window;
    NaNoWriMoWordCountUpdaterDelegate* m_delegate = nullptr;
    qint64 m_wordCount = 0;
    QPointer<platform::MenuItem> m_separatorItem;
    QPointer<platform::MenuItem> m_menuItem;
    // Guards the completions that come back after the updater has gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    QString m_lastUserName;

    QPointer<QDialog> m_loginWindow;
    QPointer<QLineEdit> m_userNameTextField;
    QPointer<QLineEdit> m_passwordTextField;
    QPointer<QPushButton> m_loginButton;
    QPointer<QDialog> m_infoWindow;
    QPointer<QStackedWidget> m_tabView;
    QPointer<platform::SpinningProgressView> m_progressSpinner;
    QPointer<QLabel> m_updateTitleLabel;
    QPointer<QLabel> m_updateMessageLabel;
    QPointer<QPushButton> m_updateWordCountButton;
    QPointer<QLabel> m_updateSuccessMessageLabel;
    QPointer<QLabel> m_updatedWordCountLabel;
    QPointer<QLabel> m_updatedWordsAddedLabel;
};
