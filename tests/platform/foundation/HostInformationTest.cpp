/*
 * Compares the host name, login name and full name with what Python's socket and pwd modules say
 * on the same machine, so no expected name is fixed here.
 */
#include "platform/foundation/HostInformation.h"

#include "support/ExternalTool.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

// The names agree with what the system's own tools report.
TEST(HostInformation, NamesOfTheComputerAndTheUser)
{
    REQUIRE_TOOL("python3");
    const auto python = [](const char* script) {
        const auto result
            = testtools::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(script)});
        EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
        // Trimming drops the newline that print adds.
        return QString::fromLocal8Bit(result.standardOutput).trimmed();
    };
    EXPECT_EQ(platform::localHostName(), python("import socket; print(socket.gethostname())"));
    EXPECT_EQ(platform::userLoginName(), python("import pwd, os; print(pwd.getpwuid(os.getuid()).pw_name)"));
    const QString login = platform::userLoginName();
    QString expected = python("import pwd, os; print(pwd.getpwuid(os.getuid()).pw_gecos.split(',')[0].strip())");
    // An ampersand in the account's name field stands for the capitalised login: "& Smith" for
    // login "anna" becomes "Anna Smith".
    expected.replace(QLatin1Char('&'), login.left(1).toUpper() + login.mid(1));
    EXPECT_EQ(platform::userFullName(), expected);
}
