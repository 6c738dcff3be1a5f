/*
 * Runs the word count update as a chain of asynchronous steps on two sheets. updateWordCount()
 * stores the count and goes to the login sheet or, with a token at hand, straight to fetching the
 * project. The fetched project decides what the info page says and whether Update is enabled, and
 * confirming sends the stored count. Answers from the service pass through onMainThread(), which
 * puts them off to a later turn of the event loop and drops those still queued when the updater
 * goes. The windows are held by QPointer because they can be deleted with their parent, so
 * loadInterfaceIfNeeded() runs before the steps that open them.
 */
#include "app/nanowrimo/NaNoWriMoWordCountUpdater.h"

#include "platform/appkit/Alert.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/Sheets.h"
#include "platform/foundation/Localized.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>

NaNoWriMoWordCountUpdaterDelegate::~NaNoWriMoWordCountUpdaterDelegate() = default;

namespace {

// The parent owns the label, so the layouts below just place it.
QLabel* wrappingLabel(QWidget* parent, bool bold = false)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    if (bold) {
        // QWidget::font() gives a read-only reference, so the bold font is made on a copy and set
        // back.
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

} // namespace

// Hands over to the constructor that takes a service, so both ways of making an updater build the
// windows alike.
NaNoWriMoWordCountUpdater::NaNoWriMoWordCountUpdater(bool testing)
    : NaNoWriMoWordCountUpdater(std::make_unique<NaNoWriMoEndpoints>(testing))
{
}

// Takes ownership of the service. The windows are built at once, so the accessors have widgets to
// return before an update is asked for.
NaNoWriMoWordCountUpdater::NaNoWriMoWordCountUpdater(std::unique_ptr<NaNoWriMoService> service)
    : m_apiEndpoints(std::move(service))
{
    loadInterfaceIfNeeded();
}

// The flag goes false first: calls still queued hold their own copy of the shared pointer and look
// at it before they touch this object. Windows and menu items are deleted through their QPointers,
// so one that has already gone with its parent reads as null, and deleting null does nothing.
NaNoWriMoWordCountUpdater::~NaNoWriMoWordCountUpdater()
{
    *m_alive = false;
    delete m_loginWindow.data();
    delete m_infoWindow.data();
    delete m_menuItem.data();
    delete m_separatorItem.data();
}

QString NaNoWriMoWordCountUpdater::formattedCount(qint64 count)
{
    // A default QLocale is the application's default locale, which is the system's unless the
    // program has set another.
    return QLocale().toString(count);
}

// Safe to repeat in the sense that a window still there is left as it is. The two windows are
// tested separately, since one can be gone while the other lives. The widget pointers filled here
// turn null together with their window.
void NaNoWriMoWordCountUpdater::loadInterfaceIfNeeded()
{
    // The sheets become children of the project window they are shown on, and go with it when it closes:
    // they are made again for the next window.
    if (!m_loginWindow) {
        m_loginWindow = new QDialog;
        m_loginWindow->setWindowTitle(platform::localized("Log In to NaNoWriMo"));
        auto* layout = new QVBoxLayout(m_loginWindow);
        auto* heading = wrappingLabel(m_loginWindow, true);
        heading->setText(platform::localized("Log in with your NaNoWriMo account to update your word count."));
        layout->addWidget(heading);
        auto* form = new QFormLayout;
        m_userNameTextField = new QLineEdit(m_loginWindow);
        // A window made again starts with the name typed last time; the password has to be typed
        // anew.
        m_userNameTextField->setText(m_lastUserName);
        m_passwordTextField = new QLineEdit(m_loginWindow);
        m_passwordTextField->setEchoMode(QLineEdit::Password);
        form->addRow(platform::localized("User name or e-mail:"), m_userNameTextField);
        form->addRow(platform::localized("Password:"), m_passwordTextField);
        layout->addLayout(form);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        auto* cancel = new QPushButton(platform::localized("Cancel"), m_loginWindow);
        m_loginButton = new QPushButton(platform::localized("Log In"), m_loginWindow);
        m_loginButton->setDefault(true);
        buttons->addWidget(cancel);
        buttons->addWidget(m_loginButton);
        layout->addLayout(buttons);
        // The window is the context object of these connections, so they end with it. The lambdas
        // hold a bare this, which relies on the destructor deleting the window. The tags become
        // the sheet's end code: 0 for Cancel, 1 for Log In.
        QObject::connect(cancel, &QPushButton::clicked, m_loginWindow, [this] { closeLoginWindow(0); });
        QObject::connect(m_loginButton, &QPushButton::clicked, m_loginWindow, [this] { closeLoginWindow(1); });
        QObject::connect(m_userNameTextField, &QLineEdit::textChanged, m_loginWindow, [this] { updateLoginButton(); });
        QObject::connect(m_passwordTextField, &QLineEdit::textChanged, m_loginWindow, [this] { updateLoginButton(); });
        // The connections react to later edits alone, so the first state is set by hand. The
        // button starts disabled because the password is still empty.
        updateLoginButton();
    }
    if (!m_infoWindow) {
        m_infoWindow = new QDialog;
        m_infoWindow->setWindowTitle(platform::localized("Update NaNoWriMo Word Count"));
        m_infoWindow->setMinimumWidth(420);
        auto* layout = new QVBoxLayout(m_infoWindow);
        // Pages are chosen by index, so the three addWidget() calls on this stack must keep the
        // order of the Page enum: progress 0, info 1, success 2.
        m_tabView = new QStackedWidget(m_infoWindow);

        auto* progress = new QWidget(m_tabView);
        auto* progressLayout = new QVBoxLayout(progress);
        m_progressSpinner = new platform::SpinningProgressView(progress);
        m_progressSpinner->setFixedSize(32, 32);
        progressLayout->addStretch();
        progressLayout->addWidget(m_progressSpinner, 0, Qt::AlignCenter);
        progressLayout->addStretch();
        m_tabView->addWidget(progress);

        auto* info = new QWidget(m_tabView);
        auto* infoLayout = new QVBoxLayout(info);
        m_updateTitleLabel = wrappingLabel(info, true);
        m_updateMessageLabel = wrappingLabel(info);
        infoLayout->addWidget(m_updateTitleLabel);
        infoLayout->addWidget(m_updateMessageLabel);
        infoLayout->addStretch();
        auto* infoButtons = new QHBoxLayout;
        infoButtons->addStretch();
        auto* cancel = new QPushButton(platform::localized("Cancel"), info);
        m_updateWordCountButton = new QPushButton(platform::localized("Update"), info);
        m_updateWordCountButton->setDefault(true);
        infoButtons->addWidget(cancel);
        infoButtons->addWidget(m_updateWordCountButton);
        infoLayout->addLayout(infoButtons);
        QObject::connect(cancel, &QPushButton::clicked, m_infoWindow, [this] { closeInfo(0); });
        QObject::connect(m_updateWordCountButton, &QPushButton::clicked, m_infoWindow, [this] { closeInfo(1); });
        m_tabView->addWidget(info);

        auto* success = new QWidget(m_tabView);
        auto* successLayout = new QVBoxLayout(success);
        m_updateSuccessMessageLabel = wrappingLabel(success);
        m_updatedWordCountLabel = wrappingLabel(success, true);
        m_updatedWordCountLabel->setAlignment(Qt::AlignCenter);
        m_updatedWordsAddedLabel = wrappingLabel(success);
        m_updatedWordsAddedLabel->setAlignment(Qt::AlignCenter);
        successLayout->addWidget(m_updateSuccessMessageLabel);
        successLayout->addWidget(m_updatedWordCountLabel);
        successLayout->addWidget(m_updatedWordsAddedLabel);
        successLayout->addStretch();
        auto* successButtons = new QHBoxLayout;
        successButtons->addStretch();
        auto* close = new QPushButton(platform::localized("Close"), success);
        close->setDefault(true);
        successButtons->addWidget(close);
        successLayout->addLayout(successButtons);
        QObject::connect(close, &QPushButton::clicked, m_infoWindow, [this] { closeAfterSuccess(); });
        m_tabView->addWidget(success);

        layout->addWidget(m_tabView);
        // This row lies outside the stack, so Log Out shows on all three pages.
        auto* logOutRow = new QHBoxLayout;
        auto* logOutButton = new QPushButton(platform::localized("Log Out"), m_infoWindow);
        // Push buttons in a dialog are auto-default, so without this Return would log the user out
        // while the button has the focus.
        logOutButton->setAutoDefault(false);
        logOutRow->addWidget(logOutButton);
        logOutRow->addStretch();
        layout->addLayout(logOutRow);
        QObject::connect(logOutButton, &QPushButton::clicked, m_infoWindow, [this] { logOut(); });
    }
}

// Gives -1 when the info window, and the stack with it, is gone.
int NaNoWriMoWordCountUpdater::currentPage() const
{
    return m_tabView ? m_tabView->currentIndex() : -1;
}

// Log In needs text in both fields. The text is not trimmed, so a single space counts as filled
// in. The fields share the button's window, so the test of the button stands for them too.
void NaNoWriMoWordCountUpdater::updateLoginButton()
{
    if (m_loginButton)
        m_loginButton->setEnabled(!m_userNameTextField->text().isEmpty() && !m_passwordTextField->text().isEmpty());
}

void NaNoWriMoWordCountUpdater::addToMenu(platform::Menu& menu)
{
    // The item is looked up in this very menu, so a second call for the same menu adds nothing.
    if (m_menuItem && menu.indexOfItem(m_menuItem) >= 0)
        return;
    m_separatorItem = menu.addSeparatorItem();
    auto* item
        = new platform::MenuItem(platform::localized("Update NaNoWriMo Word Count"), platform::CommandId(), {}, &menu);
    // The handler holds a bare this, one more reason why the destructor deletes the item.
    item->setHandler([this](platform::MenuItem&) { updateNaNoWordCount(); });
    menu.addItem(item);
    m_menuItem = item;
}

// Each item is taken out of the menu before it is deleted, so the menu is not left holding a dead
// one. The QPointers turn null with the deletion, and a later addToMenu() can add the pair again.
void NaNoWriMoWordCountUpdater::removeFromMenu(platform::Menu& menu)
{
    if (m_menuItem && menu.indexOfItem(m_menuItem) >= 0) {
        menu.removeItem(m_menuItem);
        delete m_menuItem.data();
    }
    if (m_separatorItem && menu.indexOfItem(m_separatorItem) >= 0) {
        menu.removeItem(m_separatorItem);
        delete m_separatorItem.data();
    }
}

// The count is asked for anew at each command. Without a delegate there is no count, and the
// command does nothing.
void NaNoWriMoWordCountUpdater::updateNaNoWordCount()
{
    if (!m_delegate)
        return;
    updateWordCount(m_delegate->wordCountForNaNoWriMoWordCountUpdater(*this));
}

// The count is stored because a login and a fetch may come before it is sent. showProjectInfo()
// shows this value and sendWordCountUpdate() sends it, so the user confirms the number that goes
// out even if the project has grown meanwhile.
void NaNoWriMoWordCountUpdater::updateWordCount(qint64 count)
{
    m_wordCount = count;
    // The token picks just the first step. If the service refuses it, fetchProjectAndShowInfo()
    // comes back to the login sheet.
    if (m_apiEndpoints->authToken())
        fetchProjectAndShowInfo();
    else
        showLoginSheet();
}

// The application object lives on the main thread, so as the timer's context it brings the call
// there. The lambda owns a share of the flag and can read it after the updater is gone. The flag
// is read when the call runs, not when it is queued, since the updater may go in between.
void NaNoWriMoWordCountUpdater::onMainThread(std::function<void()> call)
{
    // Completions may arrive on another thread, and never touch the windows before the current event is over.
    QTimer::singleShot(0, QCoreApplication::instance(), [alive = m_alive, call = std::move(call)] {
        if (*alive)
            call();
    });
}

// Without a project window there is nothing to put the sheet on, so the flow stops here quietly.
void NaNoWriMoWordCountUpdater::showLoginSheet()
{
    if (!m_window)
        return;
    // The login window may have gone with an earlier project window, so it is made again before it
    // is used.
    loadInterfaceIfNeeded();
    updateLoginButton();
    // This handler does not pass through onMainThread(), so it checks the flag itself.
    platform::Sheets::beginSheet(m_window, m_loginWindow, [this, alive = m_alive](qint64 code) {
        if (*alive)
            loginSheetDidEnd(code);
    });
}

// Just ends the sheet, with 1 for Log In and 0 for other tags. Signing in starts in
// loginSheetDidEnd(), which gets that code.
void NaNoWriMoWordCountUpdater::closeLoginWindow(qint64 senderTag)
{
    if (!m_window || !m_loginWindow)
        return;
    platform::Sheets::endSheet(m_loginWindow, senderTag == 1 ? 1 : 0);
    m_loginWindow->hide();
}

void NaNoWriMoWordCountUpdater::loginSheetDidEnd(qint64 returnCode)
{
    // The password is used for this one sign-in and not kept, in the field or anywhere else.
    const QString userName = m_userNameTextField ? m_userNameTextField->text() : QString();
    const QString password = m_passwordTextField ? m_passwordTextField->text() : QString();
    if (m_passwordTextField)
        m_passwordTextField->clear();
    // Saved before the return code is tested, so a name typed before Cancel is kept too.
    m_lastUserName = userName;
    if (returnCode != 1)
        return;
    loadInterfaceIfNeeded();
    // The page is chosen before the sheet opens, so the result of an earlier run does not show
    // again.
    m_tabView->setCurrentIndex(ProgressPage);
    beginInfoSheetIfNeeded();
    startSpinner();
    m_apiEndpoints->getAuthTokenWithUserName_password_completionHandler(
        userName, password, [this](const std::optional<platform::Error>& error) {
            onMainThread([this, error] {
                stopSpinner();
                // The progress sheet is ended before the alert. The login sheet comes back just
                // for a refused name or password; after other errors the user starts again from
                // the menu.
                if (error) {
                    endInfoSheet();
                    showErrorAlert(*error);
                    if (NaNoWriMoEndpoints::isError(error, NaNoWriMoEndpoints::NaNoError::invalidLogin))
                        showLoginSheet();
                    return;
                }
                // The progress sheet is still up at this point, and the fetch goes on using it.
                fetchProjectAndShowInfo();
            });
        });
}

// Steps that follow one another both call this, as login and fetch do, and the visibility test
// keeps the sheet from being begun twice. It is begun with an empty handler, because the buttons
// do their work before the sheet ends.
void NaNoWriMoWordCountUpdater::beginInfoSheetIfNeeded()
{
    loadInterfaceIfNeeded();
    if (!m_infoWindow->isVisible())
        platform::Sheets::beginSheet(m_window, m_infoWindow, {});
}

// May be called with the window gone or already hidden. The end code 0 has no meaning here, since
// the sheet was begun without a handler.
void NaNoWriMoWordCountUpdater::endInfoSheet()
{
    if (!m_infoWindow)
        return;
    if (m_infoWindow->isVisible())
        platform::Sheets::endSheet(m_infoWindow, 0);
    m_infoWindow->hide();
}

void NaNoWriMoWordCountUpdater::startSpinner()
{
    if (m_progressSpinner)
        m_progressSpinner->startAnimation();
}

// The spinner is tested because it goes with the info window, which may be deleted while an answer
// is on its way.
void NaNoWriMoWordCountUpdater::stopSpinner()
{
    if (m_progressSpinner)
        m_progressSpinner->stopAnimation();
}

// Comes straight from updateWordCount() or after a login. The answer leads to the info page, back
// to the login sheet, or to an alert.
void NaNoWriMoWordCountUpdater::fetchProjectAndShowInfo()
{
    if (!m_window)
        return;
    loadInterfaceIfNeeded();
    m_tabView->setCurrentIndex(ProgressPage);
    beginInfoSheetIfNeeded();
    startSpinner();
    m_apiEndpoints->getProjectWithCompletionHandler(
        [this](const std::optional<NaNoWriMoProject>& project, const std::optional<platform::Error>& error) {
            onMainThread([this, project, error] {
                using NaNoError = NaNoWriMoEndpoints::NaNoError;
                stopSpinner();
                // Having no project for the event is not handled as a failure: the info page
                // explains it, with Update disabled.
                if (project || NaNoWriMoEndpoints::isError(error, NaNoError::noProjectForEvent)) {
                    showProjectInfo(project);
                } else if (NaNoWriMoEndpoints::isError(error, NaNoError::invalidAuthToken)
                    || NaNoWriMoEndpoints::isError(error, NaNoError::noAuthToken)) {
                    // The user is asked to log in without an alert first. After a login
                    // loginSheetDidEnd() calls this method again, and m_wordCount is still in
                    // place.
                    endInfoSheet();
                    showLoginSheet();
                } else {
                    endInfoSheet();
                    if (error)
                        showErrorAlert(*error);
                }
            });
        });
}

// Every branch sets both labels and the button, because they keep what an earlier run left in
// them. The page is turned last, when its contents are ready.
void NaNoWriMoWordCountUpdater::showProjectInfo(const std::optional<NaNoWriMoProject>& project)
{
    if (!project) {
        // The texts are taken from the error itself, so they match what showErrorAlert() would say
        // for it.
        const platform::Error noProject = NaNoWriMoEndpoints::error(NaNoWriMoEndpoints::NaNoError::noProjectForEvent);
        m_updateTitleLabel->setText(noProject.localizedDescription());
        m_updateMessageLabel->setText(noProject.localizedRecoverySuggestion());
        m_updateWordCountButton->setEnabled(false);
    } else {
        switch (project->eventStatus) {
        case NaNoWriMoProject::Status::upcoming:
            m_updateTitleLabel->setText(platform::localized("%1 has not started yet.").arg(project->event));
            m_updateMessageLabel->setText(
                platform::localized("You cannot update your word count until the event has begun."));
            m_updateWordCountButton->setEnabled(false);
            break;
        case NaNoWriMoProject::Status::complete:
            m_updateTitleLabel->setText(platform::localized("%1 has finished.").arg(project->event));
            m_updateMessageLabel->setText(platform::localized("You can no longer update your word count."));
            m_updateWordCountButton->setEnabled(false);
            break;
        case NaNoWriMoProject::Status::active:
            m_updateTitleLabel->setText(
                platform::localized("Update word count for \u201C%1\u201D?").arg(project->title));
            // The three values go into a single arg() call, which replaces them in one pass, so a
            // "%2" inside an event name is not taken for a placeholder. With 1,200 on the service
            // and 1,500 in the project it reads "from 1,200 to 1,500". The two counts are not
            // compared, so a lower one can be sent as well.
            m_updateMessageLabel->setText(
                platform::localized("This will update the word count for your %1 project from %2 to %3.")
                    .arg(project->event, formattedCount(project->wordCount), formattedCount(m_wordCount)));
            m_updateWordCountButton->setEnabled(true);
            break;
        }
    }
    m_tabView->setCurrentIndex(InfoPage);
}

// Update keeps the sheet open and turns it to the progress page; another tag closes it.
void NaNoWriMoWordCountUpdater::closeInfo(qint64 senderTag)
{
    if (!m_window)
        return;
    if (senderTag == 1) {
        sendWordCountUpdate();
        return;
    }
    endInfoSheet();
}

// Reached from the Update button, which showProjectInfo() enables just for an active event.
void NaNoWriMoWordCountUpdater::sendWordCountUpdate()
{
    m_tabView->setCurrentIndex(ProgressPage);
    startSpinner();
    m_apiEndpoints->updateWordCount_completionHandler(m_wordCount,
        [this](const std::optional<NaNoWriMoProject>& project, const std::optional<platform::Error>& error) {
            onMainThread([this, project, error] {
                stopSpinner();
                // A returned project means success, whatever else came with it.
                if (project) {
                    showUpdateSuccess(*project);
                    return;
                }
                // The sheet stays, so the author can try again or cancel.
                if (m_tabView)
                    m_tabView->setCurrentIndex(InfoPage);
                if (error)
                    showErrorAlert(*error);
            });
        });
}

// The counts shown are those in the service's answer, not m_wordCount.
void NaNoWriMoWordCountUpdater::showUpdateSuccess(const NaNoWriMoProject& project)
{
    // The sheet may have gone with its project window while the request was under way.
    if (!m_tabView)
        return;
    m_updateSuccessMessageLabel->setText(
        platform::localized("The word count for \u201C%1\u201D has been updated on ").arg(project.title)
        + NaNoWriMoEndpoints::webSiteName() + platform::localized(". Your new word count is:"));
    m_updatedWordCountLabel->setText(formattedCount(project.wordCount));
    // 1,500 now and 1,200 before give 300 words added. An equal or lower count hides the line, so
    // no zero or negative number is shown.
    const qint64 added = project.wordCount - project.previousWordCount;
    if (added >= 1) {
        m_updatedWordsAddedLabel->setText(platform::localized("Words added: %1").arg(formattedCount(added)));
        // Shown explicitly, since an earlier run may have hidden it.
        m_updatedWordsAddedLabel->setVisible(true);
    } else {
        m_updatedWordsAddedLabel->setVisible(false);
    }
    m_tabView->setCurrentIndex(SuccessPage);
}

// The success page can be left showing, because a new run turns to the progress page before it
// opens the sheet.
void NaNoWriMoWordCountUpdater::closeAfterSuccess()
{
    if (!m_window)
        return;
    endInfoSheet();
}

// The token goes before the alert says so. The alert is modal, so the sheet ends after the user
// has dismissed it; endInfoSheet() tests the window again, as it may have gone by then.
void NaNoWriMoWordCountUpdater::logOut()
{
    if (!m_window)
        return;
    m_apiEndpoints->destroyAuthToken();
    platform::Alert alert;
    alert.messageText = platform::localized("You have been successfully logged out.");
    alert.informativeText
        = platform::localized("The next time you update your NaNoWroMo word count, you will need to log in again.");
    alert.runModal();
    endInfoSheet();
}

// Blocks until the alert is dismissed, so what follows a call, such as the login sheet after a
// refused login, comes after it.
void NaNoWriMoWordCountUpdater::showErrorAlert(const platform::Error& error)
{
    platform::Alert alert;
    alert.messageText = error.localizedDescription();
    alert.informativeText = error.localizedRecoverySuggestion();
    alert.runModal();
}
