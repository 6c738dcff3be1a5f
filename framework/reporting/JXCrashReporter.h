#pragma once

#include "framework/AppKitExport.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <optional>

#include "platform/appkit/SpinningProgressView.h"
#include "platform/foundation/Error.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// The window that offers a crash report of an earlier run: it shows the report, asks for the user's e-mail
// address and a description, and sends everything to the crash-report form as multipart/form-data, only
// when the user presses Send. A report that did not reach the form (no connection, a refused certificate,
// an answer outside 2xx) leaves the window open to send again, and is offered again at the next launch
// unless the user ignores it. The window deletes itself when it closes.
class JX_EXPORT JXCrashReporter : public QDialog {
    Q_OBJECT
public:
    // The fixed boundary of the upload's parts; a field's own copies of it are replaced.
    static inline const QString Boundary = QStringLiteral("0xKhTmLbOuNdArY");

    JXCrashReporter(const QString& crashLogString, const QString& cgiPath, QWidget* parent = nullptr);
    ~JXCrashReporter() override;

    // Makes the window (which shows itself) unless a made-window hook is set, which gets it instead (tests).
    static JXCrashReporter* offerReport(const QString& crashLogString, const QString& cgiPath);
    static void setMadeWindowHook(std::function<void(JXCrashReporter* reporter)> hook);

    QString cgiPath() const { return m_cgiPath; }
    // The user's address as the author information gives it.
    static QString userEmailAddress();
    static QString supportEmailAddress();

    // The actions of the two buttons.
    void sendCrashReport();
    void ignoreCrashReport();

    // The upload's body for the texts as the window holds them.
    static QByteArray uploadBody(const QString& emailAddress, const QString& crashLogField);
    // What the window would send now: the address field (the placeholder unless it is an address) and the
    // crash-log field.
    QString emailAddressToSend() const;
    QString crashLogFieldText() const;

    QLineEdit* emailAddressTextField() const { return m_emailAddressTextField; }
    QPlainTextEdit* informationTextView() const { return m_informationTextView; }
    QPlainTextEdit* crashLogTextView() const { return m_crashLogTextView; }
    QPushButton* sendButton() const { return m_sendButton; }
    QPushButton* ignoreButton() const { return m_ignoreButton; }
    bool isSending() const { return m_sending; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void windowDidLoad(const QString& crashLogString);
    void showFinishedMessage(const std::optional<platform::Error>& error);
    void storeReportDate();

    QString m_cgiPath;
    bool m_sending = false;
    bool m_lastUploadFailed = false;
    bool m_dateHandled = false;
    QPointer<QLabel> m_titleTextField;
    QPointer<QLabel> m_explanationTextField;
    QPointer<QLabel> m_contactSupportTextField;
    QPointer<QLineEdit> m_emailAddressTextField;
    QPointer<QLabel> m_emailExplanationTextField;
    QPointer<QPlainTextEdit> m_informationTextView;
    QPointer<QPlainTextEdit> m_crashLogTextView;
    QPointer<QPushButton> m_sendButton;
    QPointer<QPushButton> m_ignoreButton;
    QPointer<platform::SpinningProgressView> m_progressIndicator;
};
