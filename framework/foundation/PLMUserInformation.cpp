/*
 * Reads the author's details from the standard user defaults through one helper, stored(), and
 * derives the full name and the address test from the single getters. The shared object holds no
 * data, so a changed preference shows at the next call.
 */
#include "PLMUserInformation.h"

#include "platform/foundation/UserDefaults.h"

namespace userinformation {

QString stored(const QString& key)
{
    const QString value = platform::UserDefaults::standard().stringForKey(key);
    // An unset key and a stored empty text come out alike, so callers need one test, isEmpty().
    return value.isEmpty() ? QStringLiteral("") : value;
}

} // namespace userinformation

PLMUserInformation& PLMUserInformation::sharedUserInformation()
{
    static PLMUserInformation shared;
    return shared;
}

QString PLMUserInformation::firstName() const
{
    return userinformation::stored(PLMUserFirstName);
}

QString PLMUserInformation::lastName() const
{
    return userinformation::stored(PLMUserLastName);
}

QString PLMUserInformation::addressStreet() const
{
    return userinformation::stored(PLMUserAddressStreet);
}

QString PLMUserInformation::addressCity() const
{
    return userinformation::stored(PLMUserAddressCity);
}

QString PLMUserInformation::addressState() const
{
    return userinformation::stored(PLMUserAddressState);
}

QString PLMUserInformation::addressZIP() const
{
    return userinformation::stored(PLMUserAddressZIP);
}

QString PLMUserInformation::addressCountry() const
{
    return userinformation::stored(PLMUserAddressCountry);
}

QString PLMUserInformation::phoneNumber() const
{
    return userinformation::stored(PLMUserPhoneNumber);
}

QString PLMUserInformation::email() const
{
    return userinformation::stored(PLMUserEmailAddress);
}

QString PLMUserInformation::fullName() const
{
    const QString first = firstName();
    const QString last = lastName();
    // "Ann" and "Lee" give "Ann Lee". Passing both texts to one arg() call fills the places in a
    // single pass, so a "%2" within the first name stays as typed.
    if (!first.isEmpty() && !last.isEmpty())
        return QStringLiteral("%1 %2").arg(first, last);
    return first.isEmpty() ? last : first;
}

bool PLMUserInformation::defaultsContainAddressInformation() const
{
    // No text is trimmed, so a field holding a single blank counts as set.
    return !addressStreet().isEmpty() || !addressCity().isEmpty() || !addressState().isEmpty()
        || !addressZIP().isEmpty() || !addressCountry().isEmpty();
}
