#pragma once

#include "platform/PlatformExport.h"

#include <QHash>
#include <QString>
#include <optional>

namespace platform {

// Where the program keeps secrets (service tokens): one text per key for the current user. The desktop's
// store is the keyring of the Secret Service; a secret never goes to a file of the program's own or to the
// log. Without a keyring (no session bus, no keyring daemon, a locked keyring the user will not open) a
// secret lives in memory until the program ends, so the user signs in again at the next run.
class PLM_PLATFORM_EXPORT SecretStore {
public:
    virtual ~SecretStore();

    virtual std::optional<QString> secretForKey(const QString& key) = 0;
    // Replaces an earlier secret of the key.
    virtual void setSecretForKey(const QString& key, const QString& secret) = 0;
    virtual void removeSecretForKey(const QString& key) = 0;

    // The desktop's store, made on first use and kept until the program ends.
    static SecretStore& keyring();
};

// Secrets held in memory only.
class PLM_PLATFORM_EXPORT MemorySecretStore : public SecretStore {
public:
    std::optional<QString> secretForKey(const QString& key) override;
    void setSecretForKey(const QString& key, const QString& secret) override;
    void removeSecretForKey(const QString& key) override;

private:
    QHash<QString, QString> m_secrets;
};

// The Secret Service's keyring (libsecret), items of the schema "org.plumener.Secret" with the attributes
// "application" = "Plumener" and "key" = the key. A key whose keyring call fails is kept in memory from then
// on for the rest of the run (the keyring is not asked about it again, so no stale keyring item is read back
// after a newer secret went to memory).
class PLM_PLATFORM_EXPORT KeyringSecretStore : public SecretStore {
public:
    std::optional<QString> secretForKey(const QString& key) override;
    void setSecretForKey(const QString& key, const QString& secret) override;
    void removeSecretForKey(const QString& key) override;

private:
    MemorySecretStore m_memory;
    QHash<QString, bool> m_keysInMemory;
};

} // namespace platform
