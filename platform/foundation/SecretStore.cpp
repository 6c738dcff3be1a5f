/*
 * Keeps secrets in the desktop's keyring and falls back to memory when its library or a call
 * fails. KeyringSecretStore marks a key in m_keysInMemory when storing it fails, and reads marked
 * keys from m_memory; a later successful store moves the key back to the keyring.
 */
#include "platform/foundation/SecretStore.h"

#include "platform/foundation/LoadableLibrary.h"
#include "platform/foundation/SecretService.h"

namespace platform {

namespace {

// The keyring's calls; none without their library, when every secret lives in memory.
const SecretServiceCalls* secretService()
{
    // Resolved once; a null result is kept too, so a failed load is not tried again.
    static const SecretServiceCalls* const calls = LoadableLibrary::entryTable<SecretServiceCalls>(
        QStringLiteral("libPlmSecretService.so"), "plmSecretServiceCalls");
    return calls;
}

} // namespace

SecretStore::~SecretStore() = default;

SecretStore& SecretStore::keyring()
{
    // Never deleted, so it stays usable while static objects are destroyed at exit.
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
    // Memory comes first for a marked key: if "a" was stored and storing "b" failed, the keyring
    // may still answer "a".
    if (m_keysInMemory.value(key))
        return m_memory.secretForKey(key);
    const SecretServiceCalls* keyring = secretService();
    std::optional<QString> secret;
    if (!keyring || !keyring->lookup(key, &secret))
        return m_memory.secretForKey(key);
    // Empty when the keyring was reached but holds no such key.
    return secret;
}

void KeyringSecretStore::setSecretForKey(const QString& key, const QString& secret)
{
    const SecretServiceCalls* keyring = secretService();
    if (!keyring || !keyring->store(key, secret)) {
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
    if (const SecretServiceCalls* keyring = secretService())
        keyring->clear(key);
}

} // namespace platform
