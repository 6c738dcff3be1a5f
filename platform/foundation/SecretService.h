#pragma once

#include <QString>

#include <optional>

namespace platform {

// The Secret Service's calls, in a library of their own ("libPlmSecretService.so") loaded with the first secret
// asked for or kept: libsecret links GIO and GObject, which a session that signs in nowhere never needs.
// Each call answers false when the keyring could not be reached or refused it (said on the log, never the
// secret).
struct SecretServiceCalls {
    // The key's secret, or none when the keyring holds none.
    bool (*lookup)(const QString& key, std::optional<QString>* secret);
    bool (*store)(const QString& key, const QString& secret);
    bool (*clear)(const QString& key);
};

} // namespace platform
