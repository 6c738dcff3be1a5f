// Mutated mobile indexes ("Mobile/binder.mob") merged with a fixed desktop binder, as a project synced on a
// mobile device is: the index read, its items and dates compared with the desktop's and the binders merged
// (items taken in, moved, set aside as conflicts) may not crash, hang or set off a sanitizer.
#include "FuzzSupport.h"

#include "app/syncsheets/PLMMobileSyncingController.h"

#include <QDir>
#include <QFile>
#include <exception>

namespace {

// Draft > Chapter, Scene; research; trash. The mobile seed names the same items.
const char* const desktopIndex = R"(<?xml version="1.0" encoding="UTF-8"?>
<PlumenerProject Identifier="5D3C2B1A-0F0E-4D0C-8B0A-090807060504" Version="2.0" Modified="2024-05-01 14:00:00 +0200" ModID="DESKTOP-SYNC">
<Binder>
<BinderItem UUID="D0000000-0000-4000-8000-000000000001" Type="DraftFolder" Created="2024-01-15 09:00:00 +0100" Modified="2024-05-01 14:00:00 +0200"><Title>Draft</Title><Children>
<BinderItem UUID="D0000000-0000-4000-8000-000000000002" Type="Text" Created="2024-01-15 09:00:00 +0100" Modified="2024-05-01 14:00:00 +0200"><Title>Chapter</Title></BinderItem>
<BinderItem UUID="D0000000-0000-4000-8000-000000000003" Type="Text" Created="2024-01-15 09:00:00 +0100" Modified="2024-05-01 14:00:00 +0200"><Title>Scene</Title></BinderItem>
</Children></BinderItem>
<BinderItem UUID="D0000000-0000-4000-8000-000000000004" Type="ResearchFolder" Created="2024-01-15 09:00:00 +0100" Modified="2024-05-01 14:00:00 +0200"><Title>Research</Title></BinderItem>
<BinderItem UUID="D0000000-0000-4000-8000-000000000005" Type="TrashFolder" Created="2024-01-15 09:00:00 +0100" Modified="2024-05-01 14:00:00 +0200"><Title>Trash</Title></BinderItem>
</Binder>
</PlumenerProject>
)";

void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

std::optional<QVariantMap> infoAt(const QString& path)
{
    try {
        return PLMMobileSyncingController::projectInfoFromXMLAtPath(path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A fresh package each time: a merge moves and writes item folders.
    const QString package = QDir(fuzzsupport::scratchFolder()).filePath(QStringLiteral("Merge.plum"));
    QDir(package).removeRecursively();
    const QString desktopPath = QDir(package).filePath(QStringLiteral("Merge.plumx"));
    write(desktopPath, desktopIndex);
    const QString rtf = QStringLiteral("{\\rtf1\\ansi text}");
    for (const char* side : {"Files/Data", "Mobile/Data"}) {
        for (const char* uuid : {"D0000000-0000-4000-8000-000000000002", "D0000000-0000-4000-8000-000000000003"})
            write(QDir(package).filePath(
                      QStringLiteral("%1/%2/content.rtf").arg(QLatin1String(side), QLatin1String(uuid))),
                rtf.toUtf8());
    }
    const QString mobilePath = QDir(package).filePath(QStringLiteral("Mobile/binder.mob"));
    write(mobilePath, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));

    const std::optional<QVariantMap> desktop = infoAt(desktopPath);
    const std::optional<QVariantMap> mobile = infoAt(mobilePath);
    if (!desktop || !mobile)
        return 0;
    PLMMobileSyncingController engine;
    engine.setProjectPath(package);
    engine.setMobileProjectInfo(*mobile);
    engine.setDesktopProjectInfo(*desktop);
    (void)engine.resolveDesktopAndMobileConflictsWithCancel();
    (void)engine.mobileProjectInfo().size();
    return 0;
}
