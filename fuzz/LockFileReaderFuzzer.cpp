// Mutated lock files ("Files/user.lock", which a received or synced project brings along) for their reading
// and their comparison with the program's own lock: no input may crash, hang or set off a sanitizer; the values
// read write a lock that reads back to them, and a lock is always this user's own when it is the own one.
#include "FuzzSupport.h"

#include "app/document/PLMLockFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace PLMLockFile;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QVariantMap lines = linesOfLockFileString(text);
    const QStringList keys {PlatformKey, HostKey, UserKey, UUIDKey, AppKey, ProjectPathKey, AppPathKey};
    QStringList values;
    for (const QString& key : keys)
        values << lines.value(key).toString();
    const QString own = lockFileString(
        values.at(0), values.at(1), values.at(2), values.at(3), values.at(4), values.at(5), values.at(6));
    // A value never holds a line break (it ends its line), so the own lock reads back to the same values.
    const QVariantMap reread = linesOfLockFileString(own);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (reread.value(keys.at(i)).toString() != values.at(i))
            abort();
    }
    QVariantMap info;
    (void)compareLockFileString_withOwnString(text, own, &info);
    (void)compareLockFileString_withOwnString(std::nullopt, own, &info);
    if (compareLockFileString_withOwnString(own, own, &info) != PLMLockFileResult::LeftByThisUser)
        abort();
    return 0;
}
