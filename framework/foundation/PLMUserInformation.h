#pragma once

#include "framework/AppKitExport.h"

#include <QString>

// The user-defaults keys of the author's details; each text equals its name.
inline const QString PLMUserFirstName = QStringLiteral("PLMUserFirstName");
inline const QString PLMUserLastName = QStringLiteral("PLMUserLastName");
inline const QString PLMUserAddressStreet = QStringLiteral("PLMUserAddressStreet");
inline const QString PLMUserAddressCity = QStringLiteral("PLMUserAddressCity");
inline const QString PLMUserAddressState = QStringLiteral("PLMUserAddressState");
inline const QString PLMUserAddressZIP = QStringLiteral("PLMUserAddressZIP");
inline const QString PLMUserAddressCountry = QStringLiteral("PLMUserAddressCountry");
inline const QString PLMUserPhoneNumber = QStringLiteral("PLMUserPhoneNumber");
inline const QString PLMUserEmailAddress = QStringLiteral("PLMUserEmailAddress");

// The author's name, address, phone number and e-mail address, read from the standard user defaults at
// each call (the empty string for an unset key). Main thread only.
class JX_EXPORT PLMUserInformation {
public:
    static PLMUserInformation& sharedUserInformation();

    bool userInformationIsAvailable() const { return true; }
    QString firstName() const;
    QString lastName() const;
    QString addressStreet() const;
    QString addressCity() const;
    QString addressState() const;
    QString addressZIP() const;
    QString addressCountry() const;
    QString phoneNumber() const;
    QString email() const;
    // First and last name joined by a blank, or whichever is set.
    QString fullName() const;
    bool lastNameFirst() const { return false; }
    // Street, city, state, ZIP code or country set (phone and e-mail do not count).
    bool defaultsContainAddressInformation() const;
};
