// Mutated ".desktop" entries for the entry reader as "Open With" uses it (the command of the Exec line for a
// file and an address, the Name): no input may crash, hang or set off a sanitizer, and no command is run.
#include "FuzzSupport.h"

#include "platform/appkit/DesktopEntryLauncher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString entry = fuzzsupport::writtenToScratchFile(data, size, QStringLiteral("fuzz.desktop"));
    const QList<QUrl> urls {
        QUrl::fromLocalFile(QStringLiteral("/tmp/a file.txt")), QUrl(QStringLiteral("https://example.org/x"))};
    (void)platform::DesktopEntryLauncher::commandForEntry(entry, urls);
    (void)platform::DesktopEntryLauncher::nameOfEntry(entry);
    // The bytes as an Exec value.
    const QString exec = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)platform::DesktopEntryLauncher::commandForExec(
        exec, urls, QStringLiteral("Name"), QStringLiteral("icon"), entry);
    return 0;
}
