// The Secret Service's keyring through libsecret, loaded with the first secret (see SecretService.h).
#include "platform/foundation/SecretService.h"

#include <QByteArray>
#include <QtGlobal>

// GLib's headers use "signals" as a name, which Qt's keyword macro would replace.
#undef signals
#include <libsecret/secret.h>

namespace {

const SecretSchema* plumenerSchema()
{
    static const SecretSchema schema = {"org.plumener.Secret", SECRET_SCHEMA_NONE,
        {
            {"application", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

// Logs the failure (never the secret) and drops the service connection, so a keyring daemon started later
// is found afresh.
bool failed(GError* error, const char* operation, const QString& key)
{
    if (!error)
        return false;
    qWarning("Keyring %s of \"%s\" failed: %s", operation, qPrintable(key), error->message);
    g_error_free(error);
    secret_service_disconnect();
    return true;
}

bool lookup(const QString& key, std::optional<QString>* secret)
{
    const QByteArray name = key.toUtf8();
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(
        plumenerSchema(), nullptr, &error, "application", "Plumener", "key", name.constData(), nullptr);
    if (failed(error, "look-up", key))
        return false;
    *secret = std::nullopt;
    if (found) {
        *secret = QString::fromUtf8(found);
        secret_password_free(found);
    }
    return true;
}

bool store(const QString& key, const QString& secret)
{
    const QByteArray name = key.toUtf8();
    const QByteArray value = secret.toUtf8();
    const QByteArray label = QStringLiteral("Plumener: %1").arg(key).toUtf8();
    GError* error = nullptr;
    const gboolean stored = secret_password_store_sync(plumenerSchema(), SECRET_COLLECTION_DEFAULT, label.constData(),
        value.constData(), nullptr, &error, "application", "Plumener", "key", name.constData(), nullptr);
    return !failed(error, "store", key) && stored;
}

bool clear(const QString& key)
{
    const QByteArray name = key.toUtf8();
    GError* error = nullptr;
    secret_password_clear_sync(
        plumenerSchema(), nullptr, &error, "application", "Plumener", "key", name.constData(), nullptr);
    return !failed(error, "removal", key);
}

const platform::SecretServiceCalls calls {&lookup, &store, &clear};

} // namespace

// What the secret store resolves once it has loaded this library.
extern "C" __attribute__((visibility("default"))) const platform::SecretServiceCalls* plmSecretServiceCalls()
{
    return &calls;
}
