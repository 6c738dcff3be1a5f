/*
 * Checks the two ways of reporting failure, error values and a thrown exception, together with the
 * lookup of localized text. An error takes its texts from the user info it was built with and
 * falls back to domain and code.
 */
#include "platform/foundation/Error.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Localized.h"

#include <gtest/gtest.h>

TEST(Error, DescriptionFallsBackToDomainAndCode)
{
    platform::Error plain(QStringLiteral("PLMPlumenerErrorDomain"), 1);
    // Only a part of the text is compared, which leaves the wording around domain and code free.
    EXPECT_TRUE(plain.localizedDescription().contains(QStringLiteral("PLMPlumenerErrorDomain error 1")));

    // Each key must reach its own accessor; three different texts make a mix-up visible.
    platform::Error described(QStringLiteral("D"), 2,
        {{platform::LocalizedDescriptionKey, QStringLiteral("Could not save.")},
            {platform::LocalizedFailureReasonErrorKey, QStringLiteral("Disk full.")},
            {platform::LocalizedRecoverySuggestionErrorKey, QStringLiteral("Free space.")}});
    EXPECT_EQ(described.localizedDescription(), QStringLiteral("Could not save."));
    EXPECT_EQ(described.localizedFailureReason(), QStringLiteral("Disk full."));
    EXPECT_EQ(described.localizedRecoverySuggestion(), QStringLiteral("Free space."));

    EXPECT_TRUE(platform::Error::userCancelled().isUserCancelled());
    EXPECT_EQ(platform::Error::userCancelled().code, 3072);
}

TEST(Error, OptionalOutParameter)
{
    // Callers that do not want the error pass null, and the error is then dropped.
    platform::setError(nullptr, platform::Error(QStringLiteral("x"), 1)); // no crash
    platform::Error out;
    platform::setError(&out, platform::Error(QStringLiteral("x"), 7));
    EXPECT_EQ(out.code, 7);
}

TEST(Exception, CarriesNameAndReason)
{
    try {
        throw platform::Exception(QStringLiteral("PLMInvalidBinder"), QStringLiteral("The binder lacks its roots."));
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.name(), QStringLiteral("PLMInvalidBinder"));
        EXPECT_EQ(e.reason(), QStringLiteral("The binder lacks its roots."));
        // The what() text joins name and reason with a colon and a space.
        EXPECT_STREQ(e.what(), "PLMInvalidBinder: The binder lacks its roots.");
    }
    EXPECT_EQ(platform::localized("Save"), QStringLiteral("Save"));
}
