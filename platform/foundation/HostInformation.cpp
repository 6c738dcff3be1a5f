#include "HostInformation.h"

#include <QSysInfo>
#include <optional>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// The passwd entry of the real user, read with the re-entrant call.
struct PasswdEntry {
    QString loginName;
    QString comment;
};

std::optional<PasswdEntry> currentPasswdEntry()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    if (size <= 0)
        size = 16384;
    std::vector<char> buffer(static_cast<size_t>(size));
    passwd entry {};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return std::nullopt;
    return PasswdEntry {
        QString::fromLocal8Bit(found->pw_name), found->pw_gecos ? QString::fromLocal8Bit(found->pw_gecos) : QString()};
}

} // namespace

QString localHostName()
{
    return QSysInfo::machineHostName();
}

QString userLoginName()
{
    const auto entry = currentPasswdEntry();
    return entry ? entry->loginName : QString();
}

QString userFullName()
{
    const auto entry = currentPasswdEntry();
    if (!entry)
        return QString();
    QString name = entry->comment.section(QLatin1Char(','), 0, 0).trimmed();
    if (name.contains(QLatin1Char('&'))) {
        QString login = entry->loginName;
        if (!login.isEmpty())
            login[0] = login[0].toUpper();
        name.replace(QLatin1Char('&'), login);
    }
    return name;
}

} // namespace platform
