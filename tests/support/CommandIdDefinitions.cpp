/*
 * Reads C++ sources as text and gathers string constants and command ids into a hash from value to
 * the places that define it. One pattern serves both collectors: one reads a fixed list of
 * headers, the other walks folders. A value whose list holds two entries is defined twice.
 */
#include "CommandIdDefinitions.h"

#include <QDirIterator>
#include <QFile>

namespace commandids {

// The (?| group restarts the numbering in each alternative, so both forms give the name as capture
// 1 and the value as capture 2.
const QRegularExpression& constantDefinition()
{
    // A string constant, or a command id made from the literal of its name (a definition, not one a comment
    // shows).
    static const QRegularExpression pattern(
        QStringLiteral(R"re((?m)(?|const\s+QString\s+(\w+)\s*(?:=|\{)\s*QStringLiteral\(\s*"([^"]*)"\s*\))re"
                       R"re(|^[ \t]*inline\s+const\s+platform::CommandId\s+(\w+)\s*\{\s*u"([^"]*)"\s*\}))re"));
    return pattern;
}

const QStringList& idHeaders()
{
    static const QStringList headers {QStringLiteral("app/PLMCommandIds.h"),
        QStringLiteral("framework/foundation/JXCommandIds.h"), QStringLiteral("platform/appkit/StandardCommandIds.h")};
    return headers;
}

QHash<QString, QStringList> idDefinitions(const QString& sourceRoot, QStringList* missing)
{
    QHash<QString, QStringList> definitions;
    for (const QString& header : idHeaders()) {
        QFile file(sourceRoot + u'/' + header);
        if (!file.open(QIODevice::ReadOnly)) {
            if (missing)
                missing->append(header);
            continue;
        }
        const QString text = QString::fromUtf8(file.readAll());
        // A line const QString a = QStringLiteral("x") in app/PLMCommandIds.h adds
        // "app/PLMCommandIds.h a" under the key "x".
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
            // Cuts the root and its slash: with the root "/src", "/src/app/A.h" becomes "app/A.h".
            // Folders that contain one another list their constants twice.
            for (const QRegularExpressionMatch& match : constantDefinition().globalMatch(text))
                definitions[match.captured(2)].append(path.mid(sourceRoot.size() + 1) + u' ' + match.captured(1));
        }
    }
    return definitions;
}

} // namespace commandids
