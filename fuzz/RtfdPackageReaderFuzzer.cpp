// Mutated RTFD packages (imported, or received in a project as an item's content) for the package reader:
// the input is split at its zero bytes into the package's "TXT.rtf" and then pairs of a file name and its data
// (the pictures and files the text names). No input may crash, hang or set off a sanitizer.
#include "FuzzSupport.h"

#include "framework/conversion/JXExtendedRTFReader.h"
#include "platform/text/FileWrapper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<QByteArray> parts = bytes.split('\0');
    const QString package = fuzzsupport::scratchFolder() + QStringLiteral("/Fuzz.rtfd");
    QDir(package).removeRecursively();
    QDir().mkpath(package);
    const auto write = [&](const QString& name, const QByteArray& contents) {
        QFile file(QDir(package).filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(contents);
    };
    write(QStringLiteral("TXT.rtf"), parts.first());
    for (qsizetype i = 1; i + 1 < parts.size() && i < 16; i += 2) {
        // A name the package may hold: one component, not the text itself.
        const QString name = QFileInfo(QString::fromUtf8(parts.at(i))).fileName();
        if (name.isEmpty() || name == u"." || name == u".." || name == u"TXT.rtf")
            continue;
        write(name, parts.at(i + 1));
    }
    if (const std::shared_ptr<platform::FileWrapper> wrapper = platform::FileWrapper::fromPath(package)) {
        QVariantMap attributes;
        (void)JXAttributedStringAdditions::initWithExtendedRTFDFileWrapper_documentAttributes(*wrapper, &attributes);
    }
    return 0;
}
