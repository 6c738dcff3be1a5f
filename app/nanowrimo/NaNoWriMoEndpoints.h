#pragma once

#include "app/PlumenerExport.h"
#include "app/nanowrimo/NaNoWriMoProject.h"
#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

class QNetworkReply;
namespace platform {
class SecretStore;
}

// Settings of the writing challenge's service (defaults keys): its base addresses (https origins without a
// trailing slash), the short name of its public web site, and whether the word-count updater uses the test
// service.
inline const QString PLMNaNoWriMoServiceAddress = QStringLiteral("PLMNaNoWriMoServiceAddress");
inline const QString PLMNaNoWriMoTestServiceAddress = QStringLiteral("PLMNaNoWriMoTestServiceAddress");
inline const QString PLMNaNoWriMoWebSiteName = QStringLiteral("PLMNaNoWriMoWebSiteName");
inline const QString PLMNaNoWriMoUsesTestService = QStringLiteral("PLMNaNoWriMoUsesTestService");

// What the word-count updater asks of the challenge's service; the client below answers, tests fake it.
// Every completion is called exactly once, on the main thread.
class PLM_EXPORT NaNoWriMoService {
public:
    using SignInCompletion = std::function<void(const std::optional<platform::Error>& error)>;
    using ProjectCompletion = std::function<void(
        const std::optional<NaNoWriMoProject>& project, const std::optional<platform::Error>& error)>;

    virtual ~NaNoWriMoService();

    virtual std::optional<QString> authToken() = 0;
    virtual void getAuthTokenWithUserName_password_completionHandler(
        const QString& userName, const QString& password, SignInCompletion completion)
        = 0;
    virtual void destroyAuthToken() = 0;
    virtual void getProjectWithCompletionHandler(ProjectCompletion completion) = 0;
    virtual void updateWordCount_completionHandler(qint64 wordCount, ProjectCompletion completion) = 0;
};

// The client of the NaNoWriMo service: signs in with user name and password and keeps the token the service
// returns in the keyring (one entry per mode), reads the user's project of the current event and sends its
// new word count. Each request is one HTTPS request; only the reply's body and the transport error decide
// the outcome, never the HTTP status. A completion runs on the main thread once the reply has finished, or
// before the call returns when nothing is sent (no token, no valid address, a name that cannot be encoded).
class PLM_EXPORT NaNoWriMoEndpoints : public NaNoWriMoService {
public:
    // The client's own errors; the number is the error's code in ErrorDomain.
    enum class NaNoError : qint64 {
        apiError = 0, // carries the service's text
        invalidURL = 1,
        invalidResponse = 2,
        invalidLogin = 3,
        invalidAuthToken = 4,
        noProjectForEvent = 5,
        noAuthToken = 6,
        noActiveEvent = 7,
    };
    static inline const QString ErrorDomain = QStringLiteral("NaNoWriMoEndpoints.NaNoError");
    // The user-info key of the service's text in an apiError.
    static inline const QString APIErrorTextKey = QStringLiteral("NaNoWriMoAPIErrorText");
    static inline const QString ProductionTokenKey = QStringLiteral("NaNoWriMoAuthToken");
    static inline const QString TestTokenKey = QStringLiteral("NaNoTestAuthToken");

    // Test mode uses the test base address and the test token key. The store defaults to the keyring.
    explicit NaNoWriMoEndpoints(bool testing = false, platform::SecretStore* store = nullptr);

    bool isTesting() const { return m_testing; }

    std::optional<QString> authToken() override;
    void getAuthTokenWithUserName_password_completionHandler(
        const QString& userName, const QString& password, SignInCompletion completion) override;
    void destroyAuthToken() override;
    void getProjectWithCompletionHandler(ProjectCompletion completion) override;
    void updateWordCount_completionHandler(qint64 wordCount, ProjectCompletion completion) override;

    // The error of the kind with its description and recovery suggestion.
    static platform::Error error(NaNoError kind, const QString& serviceText = QString());
    static bool isError(const std::optional<platform::Error>& error, NaNoError kind);
    // The service's web-site name of the settings.
    static QString webSiteName();

    // Every character but letters, marks and digits (of any script) as %XX of its UTF-8 bytes; none for a
    // text that is not valid UTF-16 (an unpaired surrogate).
    static std::optional<QString> percentEncodedFormValue(const QString& text);

    // How replies are judged, apart from the transport.
    static std::optional<NaNoWriMoProject> projectFromBody(const QByteArray& body);
    static std::optional<QHash<QString, QString>> replyMapFromBody(const QByteArray& body);

private:
    QString tokenKey() const;
    QString baseAddress() const;
    QNetworkReply* send(const QByteArray& method, const QString& path,
        const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& body);
    // Sends the signed-in request for the event project with the headers beside the token's. A reply that
    // holds the project completes with it; any other reply's fields go to errorOfReply (none gives an invalid
    // response).
    void sendEventProjectRequest(const QByteArray& method, const QList<QPair<QByteArray, QByteArray>>& headers,
        const QByteArray& body, ProjectCompletion completion,
        std::function<platform::Error(const QHash<QString, QString>& reply)> errorOfReply);

    bool m_testing = false;
    platform::SecretStore* m_store = nullptr;
};
