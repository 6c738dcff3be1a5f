#pragma once

#include "framework/AppKitExport.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <exception>
#include <memory>
#include <optional>

// An internal error as the reporter shows it: the exception's name, reason, details and the call stack
// where it was raised (or where it was caught, for exceptions that carry none).
struct JX_EXPORT JXExceptionDetails {
    QString name;
    QString reason;
    QVariantMap userInfo;
    QStringList callStackSymbols;

    // The platform's named exceptions with their own call stack; other exceptions by their type and text,
    // with the stack of the caller.
    static JXExceptionDetails fromException(const std::exception& exception);
    // The current call stack, one frame a line.
    static QStringList currentCallStackSymbols();
};

// Keys of the information the creator passes.
inline const QString JXExceptionReporterSupportEmailAddress = QStringLiteral("EmailAddress");
inline const QString JXExceptionReporterAppBuildNumber = QStringLiteral("AppBuildNumber");

// The modal window of an internal error: the exception's name, reason and details and its call stack, with
// Continue and Quit, and a report that the user's mail program writes to the support address once the user
// has said what they were doing.
class JX_EXPORT JXExceptionReporter : public QDialog {
    Q_OBJECT
public:
    // None for an exception that is not worth showing.
    static std::unique_ptr<JXExceptionReporter> makeWithException_appInfo(
        const std::optional<JXExceptionDetails>& exception, const QVariantMap& appInfo);

    static bool shouldIgnoreException_backtrace(
        const std::optional<JXExceptionDetails>& exception, const QString& backtrace);
    static QString formattedExceptionBacktraceFromException(const JXExceptionDetails& exception);
    static QString messageForException(const std::optional<JXExceptionDetails>& exception);
    static QString systemVersionString();

    QString exceptionMessage() const { return m_exceptionMessage; }
    QString exceptionBacktrace() const { return m_exceptionBacktrace; }
    QString supportEmailAddress() const { return m_supportEmailAddress; }
    QString appBuildNumberString() const { return m_appBuildNumberString; }

    // Runs the window as the application's modal window until Continue or Quit.
    int runModal();
    void closeAndContinue();
    // Hides the window and asks the application to quit (through the quit hook when one is set).
    void closeAndQuit();
    static void setQuitHook(std::function<void()> hook);
    // Asks for the description, then hands the message to the mail program.
    void reportException();
    // The mail the report opens for the description; each value escaped as one query value.
    QUrl mailURLForDescription(const QString& description) const;
    // Opens the mail for the description; false without a support address or when nothing opened it.
    bool sendReportWithDescription(const QString& description);

    QPlainTextEdit* exceptionTextView() const { return m_exceptionTextView; }

private:
    JXExceptionReporter(const std::optional<JXExceptionDetails>& exception, const QVariantMap& appInfo);

    QString m_exceptionMessage;
    QString m_exceptionBacktrace;
    QString m_supportEmailAddress;
    QString m_appBuildNumberString;
    QPointer<QPlainTextEdit> m_exceptionTextView;
};
