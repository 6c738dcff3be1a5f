#include "CommandIdDefinitions.h"

#include <QDirIterator>
#include <QFile>

namespace commandids {

const QRegularExpression& constantDefinition()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"re(const\s+QString\s+(\w+)\s*(?:=|\{)\s*QStringLiteral\(\s*"([^"]*)"\s*\))re"));
    return pattern;
}

QStringList appIdHeaders(const QString& sourceRoot)
{
    QStringList headers;
    const QString app = sourceRoot + QStringLiteral("/app");
    QDirIterator files(app, {QStringLiteral("*CommandIds.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        headers.append(files.next().mid(sourceRoot.size() + 1));
    headers.sort();
    return headers;
}

QStringList idHeaders(const QString& sourceRoot)
{
    return appIdHeaders(sourceRoot)
        + QStringList {QStringLiteral("framework/foundation/JXCommandIds.h"),
            QStringLiteral("platform/appkit/StandardCommandIds.h")};
}

QHash<QString, QStringList> idDefinitions(const QString& sourceRoot, QStringList* missing)
{
    QHash<QString, QStringList> definitions;
    const QStringList headers = idHeaders(sourceRoot);
    if (missing && appIdHeaders(sourceRoot).isEmpty())
        missing->append(QStringLiteral("app/**/*CommandIds.h"));
    for (const QString& header : headers) {
        QFile file(sourceRoot + u'/' + header);
        if (!file.open(QIODevice::ReadOnly)) {
            if (missing)
                missing->append(header);
            continue;
        }
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& match : constantDefinition().globalMatch(text))
            definitions[match.captured(2)].append(header + u' ' + match.captured(1));
    }
    return definitions;
}

QHash<QString, QStringList> stringConstantsBelow(const QString& sourceRoot, const QStringList& folders)
{
    QHash<QString, QStringList> definitions;
    for (const QString& folder : folders) {
        QDirIterator files(sourceRoot + u'/' + folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
            QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (const QRegularExpressionMatch& match : constantDefinition().globalMatch(text))
                definitions[match.captured(2)].append(path.mid(sourceRoot.size() + 1) + u' ' + match.captured(1));
        }
    }
    return definitions;
}

} // namespace commandids
