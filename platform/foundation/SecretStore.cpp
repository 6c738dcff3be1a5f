#include "platform/foundation/SecretStore.h"

#include <QByteArray>
#include <QtGlobal>

// GLib's headers use "signals" as a name, which Qt's keyword macro would replace.
#undef signals
#include <libsecret/secret.h>

namespace platform {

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

} // namespace

SecretStore::~SecretStore() = default;

SecretStore& SecretStore::keyring()
{
    static KeyringSecretStore* store = new KeyringSecretStore;
    return *store;
}

std::optional<QString> MemorySecretStore::secretForKey(const QString& key)
{
    const auto found = m_secrets.constFind(key);
    if (found == m_secrets.constEnd())
        return std::nullopt;
    return *found;
}

void MemorySecretStore::setSecretForKey(const QString& key, const QString& secret)
{
    m_secrets.insert(key, secret);
}

void MemorySecretStore::removeSecretForKey(const QString& key)
{
    m_secrets.remove(key);
}

std::optional<QString> KeyringSecretStore::secretForKey(const QString& key)
{
    if (m_keysInMemory.value(key))
        return m_memory.secretForKey(key);
    const QByteArray name = key.toUtf8();
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(
        plumenerSchema(), nullptr, &error, "application", "Plumener", "key", name.constData(), nullptr);
    if (failed(error, "look-up", key))
        return m_memory.secretForKey(key);
    if (!secret)
        return std::nullopt;
    QString text = QString::fromUtf8(secret);
    secret_password_free(secret);
    return text;
}

void KeyringSecretStore::setSecretForKey(const QString& key, const QString& secret)
{
    const QByteArray name = key.toUtf8();
    const QByteArray value = secret.toUtf8();
    const QByteArray label = QStringLiteral("Plumener: %1").arg(key).toUtf8();
    GError* error = nullptr;
    const gboolean stored = secret_password_store_sync(plumenerSchema(), SECRET_COLLECTION_DEFAULT, label.constData(),
        value.constData(), nullptr, &error, "application", "Plumener", "key", name.constData(), nullptr);
    if (failed(error, "store", key) || !stored) {
        m_keysInMemory.insert(key, true);
        m_memory.setSecretForKey(key, secret);
        return;
    }
    m_keysInMemory.remove(key);
    m_memory.removeSecretForKey(key);
}

void KeyringSecretStore::removeSecretForKey(const QString& key)
{
    m_memory.removeSecretForKey(key);
    m_keysInMemory.remove(key);
    const QByteArray name = key.toUtf8();
    GError* error = nullptr;
    secret_password_clear_sync(
        plumenerSchema(), nullptr, &error, "application", "Plumener", "key", name.constData(), nullptr);
    failed(error, "removal", key);
}

} // namespace platform
