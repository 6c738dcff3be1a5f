/*
 * Turns an exception into text, shows it in a modal window and lets the user carry on, quit or
 * mail a report. A caught exception is flattened into JXExceptionDetails first;
 * makeWithException_appInfo then drops the ignored case and builds the window, whose constructor
 * formats the message and the backtrace once into members. The window and the mail both read those
 * stored strings, so they show the same trace. The buttons end the modal session or open a
 * description sheet, whose text ends up in the mail URL. The quit hook belongs to the whole
 * process, not to one window.
 */
#include "framework/reporting/JXExceptionReporter.h"

#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Sheets.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QOperatingSystemVersion>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

#include <cstdlib>
#include <cxxabi.h>
#include <execinfo.h>
#include <typeinfo>

namespace {

// A function-local static is built on first use, so a hook can be set even while other static
// objects are still being initialised. The reference lets setQuitHook assign to the same object
// that closeAndQuit calls.
std::function<void()>& quitHook()
{
    static std::function<void()> hook;
    return hook;
}

QString describe(const QVariantMap& map)
{
    return QString::fromUtf8(platform::writeXMLPropertyList(QVariant(map)));
}

QFont fixedPitchFont()
{
    // Asking for a missing family gives a substitute without any error, so QFontInfo is asked
    // which family was really matched. Only an exact match is taken; otherwise the system's fixed
    // font is used, at its own size rather than 10.
    for (const char* family : {"Monaco", "Menlo"}) {
        QFont font(QString::fromLatin1(family), 10);
        if (QFontInfo(font).family() == QLatin1String(family))
            return font;
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

} // namespace

QStringList JXExceptionDetails::currentCallStackSymbols()
{
    // At most 128 frames are kept; on a deeper stack the outermost callers are lost. With a count
    // of 5, the result holds frames 1 to 4. When the symbols cannot be allocated the pointer is
    // null and the list stays empty.
    void* frames[128];
    const int count = ::backtrace(frames, 128);
    char** symbols = ::backtrace_symbols(frames, count);
    QStringList lines;
    // The first frame is this function.
    for (int i = 1; symbols && i < count; ++i)
        lines << QString::fromLocal8Bit(symbols[i]);
    // backtrace_symbols returns one allocated block that also holds the strings, so it is freed
    // once and the single entries must not be freed.
    std::free(symbols);
    return lines;
}

JXExceptionDetails JXExceptionDetails::fromException(const std::exception& exception)
{
    JXExceptionDetails details;
    // The cast looks at the object's real type, so a platform exception caught as std::exception
    // still gives its own name, user info and stack.
    if (const auto* named = dynamic_cast<const platform::Exception*>(&exception)) {
        details.name = named->name();
        details.reason = named->reason();
        details.userInfo = named->userInfo();
        details.callStackSymbols = named->callStackSymbols();
    } else {
        // The demangled name is allocated by the runtime and has to be freed here; on failure it
        // is null, which free accepts, and the raw type name is used. A std::runtime_error is thus
        // named "std::runtime_error".
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(exception).name(), nullptr, nullptr, &status);
        details.name = QString::fromLatin1(status == 0 && demangled ? demangled : typeid(exception).name());
        std::free(demangled);
        details.reason = QString::fromLocal8Bit(exception.what());
    }
    // By now the throwing frames may be unwound, so this stack shows where the details were made,
    // not where the exception was raised.
    if (details.callStackSymbols.isEmpty())
        details.callStackSymbols = currentCallStackSymbols();
    return details;
}

// All the conditions must hold together, and no exception means false. The backtrace is searched
// as plain text, so it must contain the symbol names as formattedExceptionBacktraceFromException
// writes them.
bool JXExceptionReporter::shouldIgnoreException_backtrace(
    const std::optional<JXExceptionDetails>& exception, const QString& backtrace)
{
    // A known harmless failure of the text view's context menu.
    return exception && exception->name == QLatin1String("NSInvalidArgumentException")
        && exception->reason.contains(QLatin1String("-[__NSSetM removeObject:]"))
        && backtrace.contains(QLatin1String("-[NSTextView rightMouseDown:]"))
        && backtrace.contains(QLatin1String("-[_NSMenuContext filterEntriesByLinkDetection:]"));
}

// Empty parts leave out their heading and rule as well. With the name "A", no reason, no user info
// and two frames, the text is the name section followed by two lines.
QString JXExceptionReporter::formattedExceptionBacktraceFromException(const JXExceptionDetails& exception)
{
    QString text;
    if (!exception.name.isEmpty())
        text += QStringLiteral("Exception Name: %1\n-------\n").arg(exception.name);
    if (!exception.reason.isEmpty())
        text += QStringLiteral("Exception Reason: %1\n-------\n").arg(exception.reason);
    if (!exception.userInfo.isEmpty())
        text += QStringLiteral("Exception UserInfo: %1\n-------\n").arg(describe(exception.userInfo));
    for (const QString& line : exception.callStackSymbols)
        text += line + QLatin1Char('\n');
    return text;
}

QString JXExceptionReporter::messageForException(const std::optional<JXExceptionDetails>& exception)
{
    const QString name = exception && !exception->name.isEmpty() ? exception->name : QStringLiteral("?");
    const QString reason
        = exception && !exception->reason.isEmpty() ? exception->reason : platform::localized("None provided");
    const QString info
        = exception && !exception->userInfo.isEmpty() ? describe(exception->userInfo) : platform::localized("None");
    // One arg call with three values replaces the markers in a single pass, so a reason that
    // itself contains "%3" stays as written; chained calls would substitute into it.
    return platform::localized("%1\nReason: %2\nUser Info: %3").arg(name, reason, info);
}

QString JXExceptionReporter::systemVersionString()
{
    // Qt reports unknown parts as negative numbers. A known major version with an unknown minor
    // and micro, such as 14, -1, -1, becomes "14.0.0"; without a major version the product name
    // and kernel version are used.
    const QOperatingSystemVersion version = QOperatingSystemVersion::current();
    if (version.majorVersion() > 0)
        return QStringLiteral("%1.%2.%3")
            .arg(version.majorVersion())
            .arg(std::max(version.minorVersion(), 0))
            .arg(std::max(version.microVersion(), 0));
    return QSysInfo::prettyProductName() + QStringLiteral(" (kernel ") + QSysInfo::kernelVersion() + QLatin1Char(')');
}

// The result is null for an ignored exception, so callers must test it before runModal. Without an
// exception a window is still made, with an empty message and trace. The constructor is private,
// hence the plain new instead of make_unique.
std::unique_ptr<JXExceptionReporter> JXExceptionReporter::makeWithException_appInfo(
    const std::optional<JXExceptionDetails>& exception, const QVariantMap& appInfo)
{
    if (exception && shouldIgnoreException_backtrace(exception, formattedExceptionBacktraceFromException(*exception)))
        return nullptr;
    return std::unique_ptr<JXExceptionReporter>(new JXExceptionReporter(exception, appInfo));
}

JXExceptionReporter::JXExceptionReporter(const std::optional<JXExceptionDetails>& exception, const QVariantMap& appInfo)
    : m_supportEmailAddress(appInfo.value(JXExceptionReporterSupportEmailAddress).toString())
    , m_appBuildNumberString(appInfo.value(JXExceptionReporterAppBuildNumber).toString())
{
    // The strings must be ready before the widgets are made, because the label and the text view
    // copy them below and are not refreshed later.
    if (exception) {
        m_exceptionMessage = messageForException(exception);
        m_exceptionBacktrace = formattedExceptionBacktraceFromException(*exception);
    }
    setWindowTitle(platform::localized("Internal Error"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(platform::localized("An internal error occurred. You can continue working, but it "
                                                   "is best to save your work and restart %1 soon.")
                                   .arg(QCoreApplication::applicationName()),
        this);
    heading->setWordWrap(true);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    auto* message = new QLabel(m_exceptionMessage, this);
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(message);
    m_exceptionTextView = new QPlainTextEdit(this);
    m_exceptionTextView->setReadOnly(true);
    m_exceptionTextView->setFont(fixedPitchFont());
    m_exceptionTextView->setPlainText(m_exceptionBacktrace);
    layout->addWidget(m_exceptionTextView, 1);
    auto* buttons = new QHBoxLayout;
    auto* report = new QPushButton(platform::localized("Report..."), this);
    auto* quit = new QPushButton(platform::localized("Quit"), this);
    auto* carryOn = new QPushButton(platform::localized("Continue"), this);
    // As the default button, Continue is what the Return key triggers, so a stray key press does
    // not quit the program.
    carryOn->setDefault(true);
    buttons->addWidget(report);
    buttons->addStretch();
    buttons->addWidget(quit);
    buttons->addWidget(carryOn);
    layout->addLayout(buttons);
    connect(report, &QPushButton::clicked, this, [this] { reportException(); });
    connect(quit, &QPushButton::clicked, this, [this] { closeAndQuit(); });
    connect(carryOn, &QPushButton::clicked, this, [this] { closeAndContinue(); });
    resize(640, 480);
}

int JXExceptionReporter::runModal()
{
    return int(platform::Sheets::runModal(this));
}

// Ends the session begun by runModal with code 0; closeAndQuit uses 1, which lets the two outcomes
// be told apart.
void JXExceptionReporter::closeAndContinue()
{
    platform::Sheets::stopModal(this, 0);
    hide();
}

// Replaces the earlier hook for the whole process; an empty function brings back the plain
// application quit.
void JXExceptionReporter::setQuitHook(std::function<void()> hook)
{
    quitHook() = std::move(hook);
}

void JXExceptionReporter::closeAndQuit()
{
    // The modal session is stopped before the quit is asked for, so the request is not made from a
    // window that is still running modally.
    platform::Sheets::stopModal(this, 1);
    hide();
    if (quitHook())
        quitHook()();
    else
        QCoreApplication::quit();
}

QUrl JXExceptionReporter::mailURLForDescription(const QString& description) const
{
    const QString name = QCoreApplication::applicationName();
    // The sheet turns blank descriptions away, so this filler is for direct callers that pass an
    // empty string.
    const QString said = description.isEmpty()
        ? QStringLiteral("< ******* DEAR USER - PLEASE PROVIDE A DESCRIPTION OF WHAT YOU WERE DOING HERE (including "
                         "steps to reproduce if possible) - Thanks! ******* >")
        : description;
    const QString build
        = m_appBuildNumberString.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(m_appBuildNumberString);
    // The user's text goes in with a single arg call, and the version lines and backtrace are
    // appended afterwards, so percent signs in either are never taken for markers.
    const QString body = QStringLiteral("Dear %1 support,\n\n%2 experienced an unexpected error while I was using it. "
                                        "Here is what I was doing when the error occured:\n\n\n\n\n\n%3\n\n\n\n\n\n"
                                        "--------- BACKTRACE DETAILS ---------\n")
                             .arg(name, name, said)
        + QStringLiteral("OS Version: %1\n").arg(systemVersionString())
        + QStringLiteral("%1 Version: %2 %3").arg(name, QCoreApplication::applicationVersion(), build)
        + QStringLiteral("\n\n") + m_exceptionBacktrace;
    const QString subject = QStringLiteral("Exception thrown in %1").arg(name);
    // Every character that means something in a query is escaped, so a value stays one value.
    const QByteArray address = QUrl::toPercentEncoding(m_supportEmailAddress, "@");
    // Escaping keeps the user's text inside its field: "&" becomes "%26" and a line break "%0A",
    // where a bare "&" would start a new mail field.
    const QByteArray url = "mailto:" + address + "?subject=" + QUrl::toPercentEncoding(subject)
        + "&body=" + QUrl::toPercentEncoding(body) + ".";
    // The bytes are already encoded, so they are parsed as they stand. Strict parsing yields an
    // invalid URL for malformed input, which sendReportWithDescription checks for.
    return QUrl::fromEncoded(url, QUrl::StrictMode);
}

bool JXExceptionReporter::sendReportWithDescription(const QString& description)
{
    if (m_supportEmailAddress.isEmpty())
        return false;
    const QUrl url = mailURLForDescription(description);
    return url.isValid() && platform::Workspace::openURL(url);
}

void JXExceptionReporter::reportException()
{
    // Checked before the sheet opens, so that nobody writes a description that could not be sent.
    if (m_supportEmailAddress.isEmpty()) {
        JXRunAlertPanel(QStringLiteral("No support email provided."),
            QStringLiteral("Please look on our site for a support email address. Sorry for the inconvenience."),
            QString(), QString(), QString(), QString());
        return;
    }
    auto* panel = new QDialog(this);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setWindowTitle(platform::localized("Report Error"));
    auto* layout = new QVBoxLayout(panel);
    auto* prompt
        = new QLabel(platform::localized("Please describe what you were doing before the error occurred:"), panel);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);
    auto* descriptionTextView = new QPlainTextEdit(panel);
    layout->addWidget(descriptionTextView, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(platform::localized("Cancel"), panel);
    auto* send = new QPushButton(platform::localized("Send Report"), panel);
    send->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(send);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, panel, [panel] { platform::Sheets::endSheet(panel, 0); });
    // Only the test trims the text; what is sent keeps its spacing. Returning early leaves the
    // sheet open with the text in place.
    connect(send, &QPushButton::clicked, panel, [panel, descriptionTextView] {
        if (descriptionTextView->toPlainText().trimmed().isEmpty()) {
            JXRunAlertPanel(
                platform::localized("Please provide a description of what you were doing before the error occurred."),
                platform::localized(
                    "Unfortunately, because of the complexity of modern applications, exception reports "
                    "with no contextual information don't give us enough to go on to track bugs. We "
                    "really appreciate you taking the time to help us work out what's wrong."),
                QString(), QString(), QString(), QString());
            return;
        }
        platform::Sheets::endSheet(panel, 1);
    });
    // The handler reads the text from a child of the panel, so it has to run before the panel is
    // deleted. Code 0 is Cancel and sends nothing.
    platform::Sheets::beginSheet(this, panel, [this, descriptionTextView](qint64 code) {
        if (code != 0)
            sendReportWithDescription(descriptionTextView->toPlainText());
    });
}
