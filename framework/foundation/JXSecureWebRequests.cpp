#include "framework/foundation/JXSecureWebRequests.h"

#include "platform/foundation/UserDefaults.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace JXSecureWebRequests {

QUrl secureURL(const QString& baseAddress, const QString& path)
{
    const QUrl base(baseAddress, QUrl::StrictMode);
    if (!base.isValid() || base.scheme() != QLatin1String("https") || base.host().isEmpty() || base.hasQuery()
        || base.hasFragment())
        return {};
    const QUrl url(baseAddress + path, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host() != base.host())
        return {};
    return url;
}

QNetworkRequest request(const QUrl& url, int timeoutMilliseconds)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMilliseconds);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    const QString extraAuthorities
        = platform::UserDefaults::standard().stringForKey(TrustedCertificateAuthoritiesFileKey);
    if (!extraAuthorities.isEmpty()) {
        QFile file(extraAuthorities);
        if (file.open(QIODevice::ReadOnly)) {
            const QList<QSslCertificate> certificates = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
            if (!certificates.isEmpty())
                tls.addCaCertificates(certificates);
        } else {
            qWarning("The trusted certificate authorities file \"%s\" cannot be read.", qPrintable(extraAuthorities));
        }
    }
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);
    return request;
}

namespace {

QPointer<QNetworkAccessManager> s_sharedManager;

// Runs while the application object is still whole. As its child the manager went with the application's
// children, after the application was gone: its HTTP thread then closed the kept TLS connections with no
// application to find the TLS backend from, and now and then freed what the ending process freed too.
void deleteSharedManager()
{
    delete s_sharedManager.data();
}

} // namespace

QNetworkAccessManager& sharedAccessManager()
{
    if (!s_sharedManager) {
        s_sharedManager = new QNetworkAccessManager;
        qAddPostRoutine(&deleteSharedManager);
    }
    return *s_sharedManager;
}

} // namespace JXSecureWebRequests
