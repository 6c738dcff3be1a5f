#include "CommandIdDefinitions.h"

#include <QDirIterator>
#include <QFile>

namespace commandids {

const QRegularExpression& idDefinition()
{
    static const QRegularExpression pattern(QStringLiteral(
        R"re(\bCommandId\s+(\w+)\s*[({]\s*u"([^"]*)"\s*[)}])re"
        R"re(|\bconst\s+QString\s+(\w+)\s*(?:=|\{)\s*QStringLiteral\(\s*"([^"]*)"\s*\))re"));
    return pattern;
}

QStringList idHeaders(const QString& sourceRoot)
{
    QStringList headers;
    for (const QString top : {QStringLiteral("app"), QStringLiteral("framework"), QStringLiteral("platform")}) {
        QDirIterator files(sourceRoot + u'/' + top, {QStringLiteral("*CommandIds.h")}, QDir::Files,
            QDirIterator::Subdirectories);
        while (files.hasNext())
            headers.append(files.next().mid(sourceRoot.size() + 1));
    }
    headers.sort();
    return headers;
}

QStringList appIdHeaders(const QString& sourceRoot)
{
    QStringList headers;
    for (const QString& header : idHeaders(sourceRoot)) {
        if (header.startsWith(QLatin1String("app/")))
            headers.append(header);
    }
    return headers;
}

QHash<QString, QStringList> idDefinitions(const QString& sourceRoot, QStringList* headers)
{
    QHash<QString, QStringList> definitions;
    for (const QString& header : idHeaders(sourceRoot)) {
        QFile file(sourceRoot + u'/' + header);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        if (headers)
            headers->append(header);
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& match : idDefinition().globalMatch(text)) {
            const bool typed = match.hasCaptured(1);
            definitions[match.captured(typed ? 2 : 4)].append(header + u' ' + match.captured(typed ? 1 : 3));
        }
    }
    return definitions;
}

} // namespace commandids
