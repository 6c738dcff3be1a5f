// Mutated "Settings" folders as a synced mobile edition leaves them (copies of "mobile.settings",
// "mobile-outline.states" and "recents.txt" under names a cloud service altered, beside other files, folders and
// links) for the tidying that keeps the newest of each: no input may crash, hang or set off a sanitizer; a file of
// no group, a folder, a link and a link's target outside are never touched, and nothing appears outside the folder.
// Each input line is one entry: its first byte the kind (file, folder, link), the rest its name.
#include "FuzzSupport.h"

#include "app/syncsheets/PLMMobileSyncingController.h"

#include <QDateTime>
#include <QDirIterator>

namespace {

bool inAGroup(const QString& name)
{
    const QString lower = name.toLower();
    return lower.startsWith(QLatin1String("mobile")) || lower.startsWith(QLatin1String("recents"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString root = fuzzsupport::scratchFolder() + QStringLiteral("/MobileSettings");
    QDir(root).removeRecursively();
    const QString package = root + QStringLiteral("/Fuzz.plum");
    const QString settings = package + QStringLiteral("/Settings");
    const QString outside = root + QStringLiteral("/outside.settings");
    if (!QDir().mkpath(settings))
        return 0;
    {
        QFile target(outside);
        if (!target.open(QIODevice::WriteOnly) || target.write("outside") != 7)
            return 0;
    }
    const QList<QByteArray> lines = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\n');
    QStringList untouched;
    const QDateTime start = QDateTime::currentDateTimeUtc();
    for (qsizetype index = 0; index < lines.size() && index < 24; ++index) {
        const QByteArray& line = lines.at(index);
        if (line.size() < 2)
            continue;
        const QString name = QString::fromUtf8(line.mid(1)).left(48);
        if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/') || name.contains(QChar(0)))
            continue;
        const QString path = settings + u'/' + name;
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
            continue;
        const int kind = static_cast<unsigned char>(line.at(0)) % 3;
        bool made = false;
        if (kind == 0) {
            QFile file(path);
            made = file.open(QIODevice::WriteOnly) && file.write(line) == line.size();
            file.close();
            // Ages differ, so the newest is a choice.
            if (made)
                made = file.open(QIODevice::ReadWrite)
                    && file.setFileTime(start.addSecs(-index * 60), QFileDevice::FileModificationTime);
        } else if (kind == 1) {
            made = QDir().mkdir(path);
        } else {
            made = QFile::link(outside, path);
        }
        // A link in the place of a kept name is replaced by the kept file, never written through.
        static const QStringList keptNames {
            QStringLiteral("mobile.settings"), QStringLiteral("mobile-outline.states"), QStringLiteral("recents.txt")};
        if (made && (kind == 1 || (kind == 0 && !inAGroup(name)) || (kind == 2 && !keptNames.contains(name))))
            untouched << path;
    }
    const QRegularExpression outsideSettings(QStringLiteral("^(?!%1/)").arg(QRegularExpression::escape(settings)));
    const QStringList outsideBefore = fuzzsupport::entriesBelow(root).filter(outsideSettings);

    PLMMobileSyncingController engine;
    engine.setProjectPath(package);
    engine.cleanUpMobileSettingsFiles();

    for (const QString& path : std::as_const(untouched)) {
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            abort();
    }
    QFile target(outside);
    if (!target.open(QIODevice::ReadOnly) || target.readAll() != "outside")
        abort();
    if (fuzzsupport::entriesBelow(root).filter(outsideSettings) != outsideBefore)
        abort();
    return 0;
}
