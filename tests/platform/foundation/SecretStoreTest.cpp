// The keyring's calls live in a library of their own, loaded with the first secret: it must be built beside the
// platform's and hand out every call, or every secret would silently live in memory only.

#include "platform/foundation/LoadableLibrary.h"
#include "platform/foundation/SecretService.h"

#include <gtest/gtest.h>

TEST(SecretStore, KeyringCallsComeFromTheirLibrary)
{
    const QString library = QStringLiteral("libPlmSecretService.so");
    ASSERT_TRUE(platform::LoadableLibrary::isAvailable(library))
        << platform::LoadableLibrary::pathOf(library).toStdString();
    const auto* calls
        = platform::LoadableLibrary::entryTable<platform::SecretServiceCalls>(library, "plmSecretServiceCalls");
    ASSERT_NE(calls, nullptr);
    EXPECT_NE(calls->lookup, nullptr);
    EXPECT_NE(calls->store, nullptr);
    EXPECT_NE(calls->clear, nullptr);
    // A missing library is said, not a crash.
    EXPECT_EQ(platform::LoadableLibrary::resolve(QStringLiteral("libPlmNoSuchLibrary.so"), "anything"), nullptr);
}
