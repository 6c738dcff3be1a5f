/*
 * Turns a desktop entry file into a program with arguments and starts it. launch calls
 * commandForEntry, which reads the entry's keys with desktopEntryGroup and hands the Exec value to
 * commandForExec; there the value is unescaped, split into words, and only then are field codes
 * expanded. Because splitting comes first, an expanded name or path stays within one argument even
 * when it has spaces. Where no command can be made, launch answers false and starts nothing.
 */
#include "platform/appkit/DesktopEntryLauncher.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTextStream>
#include <utility>

namespace platform::DesktopEntryLauncher {

namespace {

// While the stored starter is empty, launch uses QProcess; setStarter swaps it through this
// reference.
Starter& replacedStarter()
{
    static Starter starter;
    return starter;
}

// The escapes of a string value in a key file: \s \n \t \r \\.
QString unescapeValue(const QString& value)
{
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash at the very end has nothing to escape and is kept.
        if (c != u'\\' || i + 1 == value.size()) {
            result += c;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's':
            result += u' ';
            break;
        case 'n':
            result += u'\n';
            break;
        case 't':
            result += u'\t';
            break;
        case 'r':
            result += u'\r';
            break;
        default:
            // "\\" and any other pair keep the second character's backslash for the quoting rules below.
            if (next == u'\\')
                result += u'\\';
            else
                result += QStringLiteral("\\") + next;
        }
    }
    return result;
}

// quoted is set when some part of the word stood in quotes, and it then holds for the whole word:
// a"b c" is the one quoted word ab c.
struct Word {
    QString text;
    bool quoted = false;
};

// Splits the command line at unquoted spaces. Inside double quotes a backslash escapes '"', '`', '$' and
// '\'. Answers none for an unterminated quote.
std::optional<QList<Word>> splitWords(const QString& line)
{
    QList<Word> words;
    Word current;
    bool inWord = false;
    bool inQuotes = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (inQuotes) {
            if (c == u'\\' && i + 1 < line.size()) {
                const QChar next = line.at(i + 1);
                if (next == u'"' || next == u'`' || next == u'$' || next == u'\\') {
                    current.text += next;
                    ++i;
                    continue;
                }
            }
            if (c == u'"')
                inQuotes = false;
            else
                current.text += c;
            continue;
        }
        if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inWord)
                words.append(std::exchange(current, Word()));
            inWord = false;
            continue;
        }
        // Set before the quote test so that an empty pair of quotes still makes a word, an empty
        // argument.
        inWord = true;
        if (c == u'"') {
            inQuotes = true;
            current.quoted = true;
        } else {
            current.text += c;
        }
    }
    if (inQuotes)
        return std::nullopt;
    if (inWord)
        words.append(current);
    return words;
}

QString argumentOfURL(const QUrl& url, bool asPath)
{
    // A URL that is not a local file has no path to give, so the answer is empty.
    if (asPath)
        return url.isLocalFile() ? url.toLocalFile() : QString();
    return url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded);
}

QHash<QString, QString> desktopEntryGroup(const QString& path)
{
    QHash<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    QTextStream stream(&file);
    bool inGroup = false;
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // A further header ends the group, so an Exec in an action's group cannot stand in for
            // the main one.
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Splits at the first equals sign: Exec=env A=1 app gives the value env A=1 app. A line
        // without one (-1) or with no key (0) is skipped.
        if (inGroup && equals > 0) {
            const QString key = line.left(equals).trimmed();
            // The first of duplicate keys wins.
            if (!keys.contains(key))
                keys.insert(key, line.mid(equals + 1).trimmed());
        }
    }
    return keys;
}

} // namespace

std::optional<Command> commandForExec(
    const QString& exec, const QList<QUrl>& urls, const QString& name, const QString& icon, const QString& entryPath)
{
    // The order matters, as two layers of escaping are undone: four backslashes inside quotes in
    // the file become two in unescapeValue and one in splitWords.
    const std::optional<QList<Word>> words = splitWords(unescapeValue(exec));
    if (!words || words->isEmpty())
        return std::nullopt;
    QStringList expanded;
    bool placedFiles = false;
    for (const Word& word : *words) {
        if (word.quoted) {
            // Field codes have no meaning inside quotes but the doubled percent sign.
            expanded << QString(word.text).replace(QStringLiteral("%%"), QStringLiteral("%"));
            continue;
        }
        // These codes work only as whole words, since they may expand to several arguments or to
        // none.
        if (word.text == QLatin1String("%F") || word.text == QLatin1String("%U")) {
            for (const QUrl& url : urls) {
                const QString argument = argumentOfURL(url, word.text == QLatin1String("%F"));
                if (!argument.isEmpty())
                    expanded << argument;
            }
            placedFiles = true;
            continue;
        }
        if (word.text == QLatin1String("%i")) {
            if (!icon.isEmpty())
                expanded << QStringLiteral("--icon") << icon;
            continue;
        }
        QString text;
        bool dropped = false;
        for (qsizetype i = 0; i < word.text.size(); ++i) {
            const QChar c = word.text.at(i);
            // A percent sign at the end of a word stays as it is.
            if (c != u'%' || i + 1 == word.text.size()) {
                text += c;
                continue;
            }
            const QChar code = word.text.at(++i);
            switch (code.unicode()) {
            case '%':
                text += u'%';
                break;
            case 'f':
            case 'u': {
                placedFiles = true;
                const QString argument = urls.isEmpty() ? QString() : argumentOfURL(urls.first(), code == u'f');
                // A lone %f with no usable URL gives no argument at all, whereas --file=%f becomes
                // --file= and stays.
                if (argument.isEmpty() && word.text.size() == 2)
                    dropped = true;
                text += argument;
                break;
            }
            case 'c':
                text += name;
                break;
            case 'k':
                text += entryPath;
                break;
            default:
                // %d %D %n %N %v %m are deprecated and others unknown: they expand to nothing.
                if (word.text.size() == 2)
                    dropped = true;
                break;
            }
        }
        if (!dropped)
            expanded << text;
    }
    if (!placedFiles) {
        for (const QUrl& url : urls)
            expanded << argumentOfURL(url, false);
    }
    // Codes can expand to nothing, so the program name is checked only after expansion.
    if (expanded.isEmpty() || expanded.first().isEmpty())
        return std::nullopt;
    Command command;
    // takeFirst leaves just the arguments in expanded, so it has to run before they are copied.
    command.program = expanded.takeFirst();
    command.arguments = expanded;
    return command;
}

std::optional<Command> commandForEntry(const QString& entryPath, const QList<QUrl>& urls)
{
    const QHash<QString, QString> keys = desktopEntryGroup(entryPath);
    const QString exec = keys.value(QStringLiteral("Exec"));
    if (exec.isEmpty())
        return std::nullopt;
    return commandForExec(
        exec, urls, unescapeValue(keys.value(QStringLiteral("Name"))), keys.value(QStringLiteral("Icon")), entryPath);
}

QString nameOfEntry(const QString& entryPath)
{
    return unescapeValue(desktopEntryGroup(entryPath).value(QStringLiteral("Name")));
}

bool launch(const QString& entryPath, const QList<QUrl>& urls)
{
    const std::optional<Command> command = commandForEntry(entryPath, urls);
    if (!command)
        return false;
    if (const Starter& starter = replacedStarter())
        return starter(*command);
    return QProcess::startDetached(command->program, command->arguments);
}

// Returns the previous starter so that a caller can put it back.
Starter setStarter(Starter starter)
{
    return std::exchange(replacedStarter(), std::move(starter));
}

} // namespace platform::DesktopEntryLauncher
