// Mutated replies of the writing challenge's service: reading one as a project or as a reply map may not
// crash, hang or set off a sanitizer, and a body read as a project is never also a flat map of texts.
#include "FuzzSupport.h"

#include "app/nanowrimo/NaNoWriMoEndpoints.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<NaNoWriMoProject> project = NaNoWriMoEndpoints::projectFromBody(body);
    const std::optional<QHash<QString, QString>> map = NaNoWriMoEndpoints::replyMapFromBody(body);
    if (project && map)
        abort();
    if (project)
        NaNoWriMoProject::statusFromRawValue(qint64(project->eventStatus));
    NaNoWriMoEndpoints::percentEncodedFormValue(QString::fromUtf8(body));
    return 0;
}
