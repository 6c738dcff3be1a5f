/*
 * Builds the window for one crash report, gathers the user's additions and posts the whole as a
 * multipart form. offerReport makes the window, the constructor ends in windowDidLoad, and from
 * then on the two buttons and the closing paths drive it. Three flags tie these together:
 * m_sending blocks closing and a second upload, m_lastUploadFailed keeps a report that did not
 * arrive from counting as dealt with, and m_dateHandled stops the closing paths from storing the
 * date again. The stored date is what the check at the next launch compares with a crash file's
 * time.
 */
#include "framework/reporting/JXCrashReporter.h"

#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXSecureWebRequests.h"
#include "framework/foundation/PLMUserInformation.h"
#include "framework/reporting/JXCrashReporterFunctions.h"
#include "platform/appkit/SpinningProgressView.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/HostInformation.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

bool looksLikeAddress(const QString& text)
{
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    return at > 0 && at < text.size() - 1 && text.indexOf(QLatin1Char('.'), at + 1) > at;
}

// The replacement does not contain the boundary, so a second pass changes nothing. sendCrashReport
// relies on that: its texts pass through here when they are gathered and again in uploadBody.
QString withoutBoundary(QString text)
{
    return text.replace(JXCrashReporter::Boundary, QStringLiteral("USED_TO_BE_KHTMLBOUNDARY"));
}

} // namespace

JXCrashReporter::JXCrashReporter(const QString& crashLogString, const QString& cgiPath, QWidget* parent)
    : QDialog(parent)
    , m_cgiPath(cgiPath)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(platform::localized("Crash Reporter"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    // %%APPNAME and %%SUPPORT stay in the label texts until windowDidLoad replaces them.
    m_titleTextField = new QLabel(platform::localized("%%APPNAME quit unexpectedly the last time it was run."), this);
    QFont bold = m_titleTextField->font();
    bold.setBold(true);
    m_titleTextField->setFont(bold);
    m_explanationTextField = new QLabel(
        platform::localized("Would you like to send a report of the problem so that %%APPNAME can be improved? "
                            "Nothing is sent unless you press Send."),
        this);
    m_contactSupportTextField = new QLabel(platform::localized("If you need help, please write to %%SUPPORT."), this);
    for (QLabel* label : {m_titleTextField.data(), m_explanationTextField.data(), m_contactSupportTextField.data()}) {
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    auto* emailRow = new QHBoxLayout;
    emailRow->addWidget(new QLabel(platform::localized("Your e-mail address:"), this));
    m_emailAddressTextField = new QLineEdit(this);
    emailRow->addWidget(m_emailAddressTextField, 1);
    layout->addLayout(emailRow);
    m_emailExplanationTextField
        = new QLabel(platform::localized(
                         "Your address is used only to ask you about this report. You can also reach us at %%SUPPORT."),
            this);
    m_emailExplanationTextField->setWordWrap(true);
    layout->addWidget(m_emailExplanationTextField);
    auto* tabs = new QTabWidget(this);
    m_informationTextView = new QPlainTextEdit(tabs);
    m_crashLogTextView = new QPlainTextEdit(tabs);
    // The user can read the log that goes out, but can change only the description and the
    // address.
    m_crashLogTextView->setReadOnly(true);
    tabs->addTab(m_informationTextView, platform::localized("Description"));
    tabs->addTab(m_crashLogTextView, platform::localized("Report"));
    layout->addWidget(tabs, 1);
    auto* buttons = new QHBoxLayout;
    m_progressIndicator = new platform::SpinningProgressView(this);
    m_progressIndicator->setFixedSize(20, 20);
    buttons->addWidget(m_progressIndicator);
    buttons->addStretch();
    m_ignoreButton = new QPushButton(platform::localized("Ignore"), this);
    m_sendButton = new QPushButton(platform::localized("Send"), this);
    m_sendButton->setDefault(true);
    buttons->addWidget(m_ignoreButton);
    buttons->addWidget(m_sendButton);
    layout->addLayout(buttons);
    connect(m_sendButton, &QPushButton::clicked, this, [this] { sendCrashReport(); });
    connect(m_ignoreButton, &QPushButton::clicked, this, [this] { ignoreCrashReport(); });
    resize(620, 560);
    // Comes last because it rewrites the labels and fills the fields made above.
    windowDidLoad(crashLogString);
}

JXCrashReporter::~JXCrashReporter() = default;

namespace {
// A static inside the function, so the hook exists whether the setter or offerReport is called
// first. An empty function means that no hook is set.
std::function<void(JXCrashReporter*)>& madeWindowHook()
{
    static std::function<void(JXCrashReporter*)> hook;
    return hook;
}
} // namespace

void JXCrashReporter::setMadeWindowHook(std::function<void(JXCrashReporter*)> hook)
{
    madeWindowHook() = std::move(hook);
}

// The window has no parent and deletes itself on closing, so the returned pointer is good only
// until then. With a hook set, showing the window is left to the hook.
JXCrashReporter* JXCrashReporter::offerReport(const QString& crashLogString, const QString& cgiPath)
{
    auto* reporter = new JXCrashReporter(crashLogString, cgiPath);
    if (madeWindowHook())
        madeWindowHook()(reporter);
    else
        reporter->show();
    return reporter;
}

QString JXCrashReporter::userEmailAddress()
{
    return PLMUserInformation::sharedUserInformation().email();
}

// Without a stored address this returns a phrase, worded to fit the sentences that take it, so the
// result is for display and not for use as a recipient.
QString JXCrashReporter::supportEmailAddress()
{
    const QString address = platform::UserDefaults::standard().stringForKey(JXCrashReporterSupportEmailAddressKey);
    return address.isEmpty() ? platform::localized("our support e-mail address") : address;
}

void JXCrashReporter::windowDidLoad(const QString& crashLogString)
{
    if (crashLogString.isEmpty())
        return;
    const QString name = QCoreApplication::applicationName();
    for (QLabel* label : {m_titleTextField.data(), m_explanationTextField.data()})
        label->setText(label->text().replace(QStringLiteral("%%APPNAME"), name));
    const QString support = supportEmailAddress();
    for (QLabel* label : {m_contactSupportTextField.data(), m_emailExplanationTextField.data()})
        label->setText(label->text().replace(QStringLiteral("%%SUPPORT"), support));
    const QString email = userEmailAddress();
    m_emailAddressTextField->setText(email.isEmpty() ? platform::localized("<Your E-Mail Address here>") : email);
    // One arg() call fills in all three values, so a percent sequence inside a name is not taken
    // for a further placeholder.
    const QString description
        = QStringLiteral("Hello,\n\n%1 crashed on me. The following is a short description of what "
                         "I was doing when %2 crashed:\n\n1) ...\n\n2) ...\n\n%3")
              .arg(name, name, platform::userFullName());
    m_informationTextView->setPlainText(description);
    const QString steps = QStringLiteral("1) ...\n\n2) ...");
    // Selects the two numbered lines so that the user's typing replaces them. An index in the
    // string can serve as a cursor position because a line break counts as one character in both.
    const qsizetype start = description.indexOf(steps);
    QTextCursor cursor = m_informationTextView->textCursor();
    cursor.setPosition(int(start));
    cursor.setPosition(int(start + steps.size()), QTextCursor::KeepAnchor);
    m_informationTextView->setTextCursor(cursor);
    m_crashLogTextView->setPlainText(crashLogString);
}

// Text that fails the address test, such as the prompt windowDidLoad puts in when no address is
// known, gives way to the stored placeholder address, or to a fixed one when none is stored. The
// result is therefore not empty.
QString JXCrashReporter::emailAddressToSend() const
{
    // One line only: the address must not open a part of its own.
    QString typed = m_emailAddressTextField->text();
    typed.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    if (looksLikeAddress(typed))
        return withoutBoundary(typed);
    const QString placeholder
        = platform::UserDefaults::standard().stringForKey(JXCrashReporterPlaceholderEmailAddressKey);
    return placeholder.isEmpty() ? QStringLiteral("no-address@invalid") : placeholder;
}

// Repeats the address between the description and the log. A failed test gives a visible note here
// instead of the placeholder address, so whoever reads the report can tell that the user supplied
// none.
QString JXCrashReporter::crashLogFieldText() const
{
    QString typed = m_emailAddressTextField->text();
    typed.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    const QString address = looksLikeAddress(typed) ? typed : QStringLiteral("<E-Mail address not supplied>");
    return withoutBoundary(m_informationTextView->toPlainText() + QLatin1Char('\n') + address
        + QStringLiteral("\n\n----------\n\n") + m_crashLogTextView->toPlainText());
}

// The line break before a boundary belongs to the boundary, not to the field, so the values gain
// no extra line end. The two dashes after the last boundary close the form.
QByteArray JXCrashReporter::uploadBody(const QString& emailAddress, const QString& crashLogField)
{
    QByteArray body = QStringLiteral("--%1\r\n").arg(Boundary).toLatin1();
    body += "Content-Disposition: form-data; name=\"email\"\r\n\r\n";
    body += withoutBoundary(emailAddress).toUtf8();
    body += QStringLiteral("\r\n--%1\r\n").arg(Boundary).toUtf8();
    body += "Content-Disposition: form-data; name=\"crashlog\"\r\n\r\n";
    body += withoutBoundary(crashLogField).toUtf8();
    body += QStringLiteral("\r\n--%1--\r\n").arg(Boundary).toUtf8();
    return body;
}

void JXCrashReporter::sendCrashReport()
{
    if (m_sending)
        return;
    // An address that gives no valid URL counts as a failed upload: closing the window then stores
    // no date, and the report is offered again.
    const QUrl url = JXSecureWebRequests::secureURL(m_cgiPath);
    if (!url.isValid()) {
        m_lastUploadFailed = true;
        showFinishedMessage(platform::Error(QStringLiteral("JXCrashReporter"), 1,
            {{platform::LocalizedDescriptionKey,
                platform::localized("The crash-report address is not an https address.")}}));
        return;
    }
    // Built before posting, so edits made while the upload runs do not reach it; the text fields
    // stay enabled during that time.
    const QByteArray body = uploadBody(emailAddressToSend(), crashLogFieldText());
    QNetworkRequest request = JXSecureWebRequests::request(url);
    request.setRawHeader("Content-Type", QStringLiteral("multipart/form-data; boundary=%1").arg(Boundary).toLatin1());
    request.setRawHeader("User-Agent", "JXCrashReporter");
    request.setRawHeader("Content-Length", QByteArray::number(body.size()));
    m_sending = true;
    m_progressIndicator->startAnimation();
    m_sendButton->setEnabled(false);
    m_ignoreButton->setEnabled(false);
    QNetworkReply* reply = JXSecureWebRequests::sharedAccessManager().post(request, body);
    // The window is the connection's context, so the handler does not run once the window is gone.
    // The reply is still emitting its signal here, which is why it is deleted later and not at
    // once.
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        std::optional<platform::Error> error;
        // The status is tested first because an answer such as 404 also sets a reply error, and
        // the status gives the clearer message. With no status at all, as after a failed
        // connection, the reply's own error decides.
        if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
            error = platform::Error(QStringLiteral("JXCrashReporter"), status.toInt(),
                {{platform::LocalizedDescriptionKey,
                    platform::localized("The crash-report form answered with HTTP status %1.").arg(status.toInt())}});
        } else if (reply->error() != QNetworkReply::NoError) {
            error = platform::Error(QStringLiteral("QNetworkReply"), qint64(reply->error()),
                {{platform::LocalizedDescriptionKey, reply->errorString()}});
        }
        // The flags and the date must be settled before the message is shown: after a success
        // showFinishedMessage calls close(), which closeEvent refuses while m_sending is set.
        m_sending = false;
        m_lastUploadFailed = error.has_value();
        if (!error)
            storeReportDate();
        showFinishedMessage(error);
    });
}

void JXCrashReporter::showFinishedMessage(const std::optional<platform::Error>& error)
{
    m_progressIndicator->stopAnimation();
    if (error) {
        JXRunAlertPanel(platform::localized("Could not submit crash report."), error->localizedDescription(), QString(),
            QString(), QString(), QString());
        // The report stays to be sent again, or ignored.
        m_sendButton->setEnabled(true);
        m_ignoreButton->setEnabled(true);
        return;
    }
    JXRunAlertPanel(platform::localized("Please email us if you need assistance."),
        platform::localized("Thank you for submitting the crash report. We look at all crash reports and use them to "
                            "track down and fix bugs, but we do not reply to crash reports unless we need further "
                            "information.\n\nIf you are experiencing persistent crashes or need a reply, please "
                            "email us at %1.")
            .arg(supportEmailAddress()),
        QString(), QString(), QString(), QString());
    close();
}

// Stores the date even after a failed upload, unlike the close box and Escape, so this is how the
// user turns down an unsent report for good.
void JXCrashReporter::ignoreCrashReport()
{
    storeReportDate();
    close();
}

// The date is in seconds since 1970 with the milliseconds as a fraction, so 1500 ms become 1.5.
// The check at launch uses the same unit and offers a crash file only if it was modified later
// than this.
void JXCrashReporter::storeReportDate()
{
    m_dateHandled = true;
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setDouble(JXCrashReporterLastCrashReportDate, double(QDateTime::currentMSecsSinceEpoch()) / 1000.0);
    defaults.synchronize();
}

void JXCrashReporter::closeEvent(QCloseEvent* event)
{
    // The window has to outlive the upload, since the finished handler reports through it.
    if (m_sending) {
        event->ignore();
        return;
    }
    // Closed without sending: dealt with, unless the last upload failed (then it is offered again).
    if (!m_dateHandled && !m_lastUploadFailed)
        storeReportDate();
    QDialog::closeEvent(event);
}

void JXCrashReporter::done(int result)
{
    // Escape closes like the close box.
    if (m_sending)
        return;
    // QDialog's own closeEvent leads here as well when the window is visible; m_dateHandled then
    // keeps the date from being written twice.
    if (!m_dateHandled && !m_lastUploadFailed)
        storeReportDate();
    QDialog::done(result);
}
