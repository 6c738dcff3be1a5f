#include "FileWriting.h"

#include "platform/foundation/Localized.h"

#include <QFileInfo>
#include <QSaveFile>

namespace platform {

bool writeDataToFileAtomically(const QByteArray& data, const QString& path, Error* error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit())
        return true;
    setError(error,
        Error(CocoaErrorDomain, FileWriteUnknownError,
            {{LocalizedDescriptionKey, localized("The file “%1” couldn’t be saved.").arg(QFileInfo(path).fileName())},
                {LocalizedFailureReasonErrorKey, file.errorString()}, {FilePathErrorKey, path}}));
    return false;
}

} // namespace platform
