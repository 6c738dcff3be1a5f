/*
 * Finds LibreOffice, asks it once for its version and tells the user what is missing.
 * Availability, version and set-up text all rest on one kept answer, which askConverter fills on
 * first use and recheck clears. The private profile folder is made on first need, outlives a
 * recheck and is also what identifies the converter's processes when waiting for them to end.
 * Asking can block the calling thread up to the time limit.
 */
#include "JXAsposePanelsController.h"

#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXTaskAdditions.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/ChildProcessTether.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/OwnedTemporaries.h"
#include "platform/foundation/ProcessWaiting.h"
#include "platform/foundation/UserDefaults.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

JXAsposePanelsController& JXAsposePanelsController::sharedInstance()
{
    static JXAsposePanelsController controller;
    return controller;
}

JXAsposePanelsController::JXAsposePanelsController() = default;
JXAsposePanelsController::~JXAsposePanelsController() = default;

QString JXAsposePanelsController::converterProgramPath() const
{
    // A name with a slash is taken as a path and is not searched for when it fails the test; a
    // bare name goes through the search path.
    if (m_program.contains(QLatin1Char('/')))
        return QFileInfo(m_program).isExecutable() ? m_program : QString();
    return QStandardPaths::findExecutable(m_program);
}

void JXAsposePanelsController::setConverterProgram(const QString& program)
{
    m_program = program;
    // The kept answer belongs to the previous program.
    recheck();
}

void JXAsposePanelsController::recheck()
{
    // Checking again also looks for the other outside tools again (one may have been installed meanwhile).
    JXTaskAdditions::forgetFoundExecutables();
    // All three are reset together: clearing the flag lets askConverter run again, and a failed
    // run then leaves no old version or output behind.
    m_asked = false;
    m_version.reset();
    m_output.clear();
}

void JXAsposePanelsController::askConverter()
{
    if (m_asked)
        return;
    // Set before anything can fail, so a missing or hanging converter is also remembered and not
    // tried again until recheck.
    m_asked = true;
    const QString program = converterProgramPath();
    if (program.isEmpty())
        return;
    QProcess process;
    // The launcher's office process goes with it, and with this program.
    platform::ChildProcessTether tether(process);
    // Its own profile: a user's running LibreOffice would otherwise answer in its place.
    process.start(program,
        {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(privateProfilePath()).toString(),
            QStringLiteral("--version")});
    // Also false when the process could not start. Either way output and version stay empty. After
    // stopping the group, up to another second is allowed for the process to end.
    if (!process.waitForFinished(m_timeLimit)) {
        tether.stopGroup();
        process.waitForFinished(1000);
        return;
    }
    // Kept even when the exit code is not zero, so there can be output without a version.
    m_output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        m_version = versionFromOutput(m_output);
}

std::optional<QString> JXAsposePanelsController::converterVersion()
{
    askConverter();
    return m_version;
}

QString JXAsposePanelsController::converterVersionOutput()
{
    askConverter();
    return m_output;
}

bool JXAsposePanelsController::asposeConvertersAreAvailable()
{
    const std::optional<QString> version = converterVersion();
    return version && compareVersions(*version, minimumConverterVersion()) >= 0;
}

std::optional<QString> JXAsposePanelsController::versionFromOutput(const QString& output)
{
    // At least one dot is required, so a lone number such as a build count "40" is passed over.
    static const QRegularExpression dotted(QStringLiteral("\\b(\\d+(?:\\.\\d+)+)\\b"));
    const QRegularExpressionMatch match = dotted.match(output);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

int JXAsposePanelsController::compareVersions(const QString& a, const QString& b)
{
    const QStringList left = a.split(QLatin1Char('.'));
    const QStringList right = b.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        // Parts are compared as numbers, since as text "10" would sort before "4". For "7.10" and
        // "7.4" the first parts tie and 10 against 4 gives 1; "6" and "6.0" give 0. A part that is
        // not a number counts as 0.
        const qlonglong x = i < left.size() ? left.at(i).toLongLong() : 0;
        const qlonglong y = i < right.size() ? right.at(i).toLongLong() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

QString JXAsposePanelsController::privateProfilePath()
{
    if (!m_profile) {
        // The folder names this process: the next run removes what a killed one left, never one in use. An
        // older version's names (no process in them) go once untouched for a day.
        static const QRegularExpression leftover(QStringLiteral("^plm-converter-(?:(?<owner>%1)-)?[A-Za-z0-9]{6}$")
                                                     .arg(platform::temporaryOwnerTokenPattern()));
        // Runs just before this controller makes its own folder, and not again, as the folder is
        // then kept. The age limit is in seconds.
        platform::removeTemporariesOfEndedOwners(QDir::tempPath(), leftover, 24 * 60 * 60);
        // QTemporaryDir removes the folder when the controller is destroyed, so processes using it
        // should have ended by then.
        m_profile = std::make_unique<QTemporaryDir>(
            platform::ownedTemporaryTemplate(QDir::tempPath(), QStringLiteral("plm-converter-")));
    }
    return m_profile->path();
}

void JXAsposePanelsController::waitForConverterProcessesToEnd()
{
    // Tests the member instead of calling privateProfilePath, which would create a folder just to
    // wait on it. Without a profile no converter was started with one.
    if (!m_profile)
        return;
    // A normal office process ends within a few seconds of its launcher; one that hangs is stopped.
    platform::waitForProcessesWithArgument(QUrl::fromLocalFile(m_profile->path()).toEncoded(), 8000);
}

bool JXAsposePanelsController::showDownloadConverterPromptWithURL(const QString& pageURL)
{
    if (pageURL.isEmpty() || platform::UserDefaults::standard().boolForKey(JXDoNotShowDownloadAsposeConvertersPrompt))
        return false;
    // Blocks until the user answers.
    const qint64 answer = JXRunAlertPanel(platform::localized("LibreOffice is needed"),
        platform::localized("Word and OpenOffice documents are read and written through LibreOffice Writer, which "
                            "keeps footnotes, comments, images, headers and footers. Install the package "
                            "\"libreoffice-writer\" with your system's package manager, then try again. The help "
                            "page explains more."),
        platform::localized("Open Help Page"), platform::localized("Cancel"), QString(),
        JXDoNotShowDownloadAsposeConvertersPrompt);
    if (answer == platform::AlertFirstButtonReturn)
        platform::Workspace::openURL(QUrl(pageURL));
    // LibreOffice may have been installed while the alert was open. The true returned below means
    // that the alert was shown, not that the page was opened.
    recheck();
    return true;
}

QString JXAsposePanelsController::setUpMessage()
{
    // The cases run from worst to best, each relying on the earlier ones having been ruled out.
    // The path is looked up afresh here, while the version below is the kept answer or a first,
    // blocking question.
    if (converterProgramPath().isEmpty())
        return platform::localized(
            "LibreOffice Writer was not found. Word (DOC, DOCX) and OpenOffice (ODT) documents are read and written "
            "through it, keeping footnotes, comments, images, headers and footers. Install the package "
            "\"libreoffice-writer\" with your system's package manager, then choose \"Check Again\".");
    const std::optional<QString> version = converterVersion();
    if (!version)
        return platform::localized("LibreOffice was found but did not tell its version. Reinstall LibreOffice "
                                   "Writer, then choose \"Check Again\".");
    // "5.4.7" against the minimum "6.0" gives -1 and ends here. Both placeholders are filled in
    // one arg call, so a percent sign in the first value is not taken for a placeholder.
    if (compareVersions(*version, minimumConverterVersion()) < 0)
        return platform::localized("LibreOffice %1 was found, but version %2 or later is needed. Update "
                                   "LibreOffice Writer, then choose \"Check Again\".")
            .arg(*version, minimumConverterVersion());
    return platform::localized("LibreOffice %1 is set up: Word and OpenOffice documents are read and written "
                               "through it.")
        .arg(*version);
}

std::unique_ptr<QDialog> JXAsposePanelsController::makeSetUpPanel(const QString& pageURL, QWidget* parent)
{
    auto panel = std::make_unique<QDialog>(parent);
    panel->setWindowTitle(platform::localized("Document Converters"));
    auto* layout = new QVBoxLayout(panel.get());
    auto* message = new QLabel(setUpMessage(), panel.get());
    message->setObjectName(QStringLiteral("setUpMessage"));
    message->setWordWrap(true);
    layout->addWidget(message);
    auto* buttons = new QDialogButtonBox(panel.get());
    QPushButton* check = buttons->addButton(platform::localized("Check Again"), QDialogButtonBox::ActionRole);
    check->setObjectName(QStringLiteral("checkAgainButton"));
    QPushButton* help = buttons->addButton(platform::localized("Open Help Page"), QDialogButtonBox::HelpRole);
    help->setEnabled(!pageURL.isEmpty());
    buttons->addButton(QDialogButtonBox::Close);
    layout->addWidget(buttons);
    // The lambda uses this controller, which must outlive the panel. The recheck has to come
    // before the text is built, or the old answer would be shown again. The label as context ends
    // the connection with it.
    QObject::connect(check, &QPushButton::clicked, message, [this, message] {
        recheck();
        message->setText(setUpMessage());
    });
    // The URL is captured by value because the click comes after this function has returned.
    QObject::connect(
        help, &QPushButton::clicked, panel.get(), [pageURL] { platform::Workspace::openURL(QUrl(pageURL)); });
    // The Close button has the reject role, so this connection is what makes it close the dialog.
    QObject::connect(buttons, &QDialogButtonBox::rejected, panel.get(), &QDialog::reject);
    return panel;
}

void JXAsposePanelsController::showSetUpAsposeConvertersPanelWithURL(const QString& pageURL, QWidget* parent)
{
    // Opening the panel asks anew, so it does not show an answer kept from before an installation.
    recheck();
    // The temporary owner lives to the end of the statement, so the panel is deleted once exec
    // returns.
    makeSetUpPanel(pageURL, parent)->exec();
}
