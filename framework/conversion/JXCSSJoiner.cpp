/*
 * Merges style sheets in two phases over a content folder. First each HTML file is read, its
 * linked sheet is parsed into rules, equal rules are given one shared class name, and the HTML is
 * rewritten at once. Only afterwards are the old sheets deleted and the joined sheet written,
 * followed by copies of those that could not be parsed, whose HTML links are then updated. The
 * member tables carry names, counters and pending files from one HTML file to the next, so the
 * base path must be set first and the tables emptied at the end of a run.
 */
#include "framework/conversion/JXCSSJoiner.h"

#include "framework/foundation/JXFileManagerAdditions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {

// Links are found by this text, ignoring case, so "rel" must come directly before "href" with
// single spaces. An HTML file with another form of link is left as it is.
const QString linkStart = QStringLiteral("<link rel=\"stylesheet\" href=\"");
const QString joinedLink = QStringLiteral("css/stylesheet.css");

std::optional<QString> readUtf8(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

// The joiner works in an e-book's work folder, which a failed run throws away: the files are replaced in
// place without syncing to disk (dozens of syncs would cost more than the whole join), and never through a
// symbolic link.
bool writeUtf8(const QString& text, const QString& path)
{
    if (QFileInfo(path).isSymLink())
        return false;
    QFile file(path);
    // The file reports bytes written, so the comparison needs the size of the encoded data, not
    // the length of the text.
    const QByteArray data = text.toUtf8();
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

bool isLetters(QStringView text)
{
    // The test for empty text is needed because all_of is true for an empty range.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

bool isClassName(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.isLetterOrNumber() || c == u'-' || c == u'_';
    });
}

// The path the link value names inside the content folder; nothing when it leads out of it.
std::optional<QString> pathInside(const QString& basePath, const QString& link)
{
    // Both paths are cleaned before they are compared, so ".." steps are resolved first: with base
    // "/w/OPS", the link "../a.css" becomes "/w/a.css" and is refused. The slash added to the base
    // keeps a sibling such as "/w/OPS2/a.css" from matching.
    const QString base = QDir::cleanPath(QDir(basePath).absolutePath());
    const QString path = QDir::cleanPath(QDir(base).filePath(link));
    if (QDir::isAbsolutePath(link) || !path.startsWith(base + u'/'))
        return std::nullopt;
    return path;
}

} // namespace

void JXCSSJoiner::mergeCSSFilesAtPath(const QString& basePath)
{
    JXCSSJoiner joiner;
    joiner.setBasepath(basePath);
    joiner.mergeCSSFiles();
}

QString JXCSSJoiner::classNamePrefixForClassName(const QString& className)
{
    qsizetype end = className.size();
    while (end > 0 && className.at(end - 1).isDigit())
        --end;
    return end == 0 ? className : className.left(end);
}

// One line that does not fit rejects the whole sheet, so a sheet is either joined completely or
// copied. "p.p1 {margin: 0}" splits into "p", "p1" and "{margin: 0}". A line such as ".note {}"
// fails because its type is empty, and "h1.x {}" because the type may hold letters only.
std::optional<QList<JXCSSJoiner::Rule>> JXCSSJoiner::cssComponentsFromCSSFileAtPath(const QString& path)
{
    const std::optional<QString> text = readUtf8(path);
    if (!text || text->isEmpty())
        return std::nullopt;
    static const QRegularExpression lineEnds(QStringLiteral("\r\n|\r|\n|\u2028|\u2029"));
    QList<Rule> rules;
    for (const QString& rawLine : text->split(lineEnds)) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype dot = line.indexOf(u'.');
        if (!line.endsWith(u'}') || dot < 0)
            return std::nullopt;
        const qsizetype brace = line.indexOf(u'{', dot + 1);
        if (brace < 0)
            return std::nullopt;
        Rule rule {
            line.left(dot), QStringView(line).mid(dot + 1, brace - dot - 1).trimmed().toString(), line.mid(brace)};
        // Only trailing white space is allowed before the brace.
        if (QStringView(line).mid(dot + 1, brace - dot - 1).size() > 0
            && QStringView(line).mid(dot + 1, brace - dot - 1).front().isSpace())
            return std::nullopt;
        if (!isLetters(rule.type) || !isClassName(rule.className))
            return std::nullopt;
        rules.append(rule);
    }
    return rules;
}

// Needs the base path, and leaves its results in the member tables: the HTML may already link the
// joined sheet before mergeCSSFiles has written it. A file without a usable link or sheet is left
// unchanged.
void JXCSSJoiner::processHTMLFileAtPath(const QString& path)
{
    const std::optional<QString> read = readUtf8(path);
    if (!read || read->isEmpty())
        return;
    QString html = *read;
    const qsizetype start = html.indexOf(linkStart, 0, Qt::CaseInsensitive);
    if (start < 0)
        return;
    const qsizetype valueStart = start + linkStart.size();
    const qsizetype valueEnd = html.indexOf(u'"', valueStart);
    if (valueEnd < 0)
        return;
    const QString link = html.mid(valueStart, valueEnd - valueStart);
    const std::optional<QString> sheetPath = pathInside(m_basepath, link);
    if (!sheetPath || !QFileInfo(*sheetPath).isFile())
        return;
    const std::optional<QList<Rule>> rules = cssComponentsFromCSSFileAtPath(*sheetPath);
    if (!rules) {
        // The text of the sheet is read on the first meeting, because the original is deleted
        // before the copy is written. Later HTML files with the same link only add themselves to
        // the record.
        if (!m_unmodifiedCSSFilesInfo.contains(link)) {
            m_unmodifiedCSSLinks.append(link);
            const QString css = readUtf8(*sheetPath).value_or(QString());
            m_unmodifiedCSSFilesInfo.insert(link, {css, {}});
            // An empty sheet is not marked for removal, since no copy will be written for it.
            if (!css.isEmpty())
                m_replacedStyleSheets.insert(*sheetPath);
        }
        m_unmodifiedCSSFilesInfo[link].htmlFiles.append(path);
        return;
    }

    m_replacedStyleSheets.insert(*sheetPath);
    QHash<QString, Renaming> renamings;
    for (const Rule& rule : *rules) {
        // Rules are the same when type and definition agree, whatever their class was called:
        // "p.p1 {margin: 0}" in one file and "p.p3 {margin: 0}" in another share one final class.
        const QString key = rule.type + u'+' + rule.definition;
        QString name = m_usedClassNamesInfo.value(key);
        if (name.isEmpty()) {
            const QString prefix = classNamePrefixForClassName(rule.className);
            // Prefixes shorter than four characters are numbered from 1, longer ones start without
            // a number. Distinct rules with prefix "p" become "p1", "p2" and so on, while those
            // with prefix "caption" become "caption", then "caption1".
            const qint64 number
                = m_classNameNumbers.contains(prefix) ? m_classNameNumbers.value(prefix) : (prefix.size() < 4 ? 1 : 0);
            m_classNameNumbers.insert(prefix, number + 1);
            name = number == 0 ? prefix : prefix + QString::number(number);
            m_usedClassNamesInfo.insert(key, name);
            m_finalCSSComponents.append({rule.type, name, rule.definition});
        }
        renamings.insert(rule.className, {name, rule.type});
    }

    // This changes the length of the text, so the class search below starts again from the
    // beginning and reuses no earlier position.
    html.replace(valueStart, valueEnd - valueStart, joinedLink);

    const QString classStart = QStringLiteral(" class=\"");
    qsizetype searchFrom = 0;
    qsizetype previousEnd = 0;
    while (true) {
        const qsizetype attribute = html.indexOf(classStart, searchFrom, Qt::CaseInsensitive);
        if (attribute < 0)
            break;
        const qsizetype nameStart = attribute + classStart.size();
        const qsizetype nameEnd = html.indexOf(u'"', nameStart);
        if (nameEnd < 0)
            break;
        qsizetype next = nameEnd + 1;
        // The whole attribute value is looked up, so a value holding several class names is not
        // renamed.
        const auto renaming = renamings.constFind(html.mid(nameStart, nameEnd - nameStart));
        if (renaming != renamings.constEnd()) {
            const QString tag = u'<' + renaming->type + u' ';
            // Looks back for the rule's element only as far as the end of the previous class
            // attribute. The name is replaced when no angle bracket lies between that tag start
            // and the attribute, which shows that both belong to the same tag.
            const QStringView window = QStringView(html).mid(previousEnd, nameStart - previousEnd);
            const qsizetype tagAt = window.lastIndexOf(tag, -1, Qt::CaseInsensitive);
            if (tagAt >= 0) {
                // The tag's closing space may be the attribute's leading one.
                const qsizetype tagEnd = previousEnd + tagAt + tag.size();
                // In "<p class=" one space ends the tag text and starts the attribute text, so the
                // difference is -1; the lower limit of 0 makes that an empty stretch.
                const QStringView between = QStringView(html).mid(tagEnd, std::max<qsizetype>(0, attribute - tagEnd));
                if (!between.contains(u'<') && !between.contains(u'>')) {
                    html.replace(nameStart, nameEnd - nameStart, renaming->updatedClassName);
                    // The new name may differ in length, so the position after the closing quote
                    // is worked out again: replacing "p1" by "p12" moves it by one.
                    next = nameStart + renaming->updatedClassName.size() + 1;
                }
            }
        }
        previousEnd = next;
        searchFrom = next;
    }
    writeUtf8(html, path);
}

void JXCSSJoiner::mergeCSSFiles()
{
    const QDir base(m_basepath);
    // Sorting by name makes the order of processing, and with it the numbering of the classes,
    // repeatable.
    const QFileInfoList items = base.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& item : items) {
        const QString extension = item.suffix().toLower();
        if (extension == QLatin1String("html") || extension == QLatin1String("xhtml")
            || extension == QLatin1String("htm"))
            processHTMLFileAtPath(item.absoluteFilePath());
    }

    // Only the style sheets joined or copied here go; fonts, images and other files of the folder stay.
    const QString cssFolder = base.filePath(QStringLiteral("css"));
    // The old sheets must go before anything new is written: one of them may itself be
    // "css/stylesheet.css", and a later removal would delete the joined sheet.
    QDir().mkpath(cssFolder);
    for (const QString& replaced : std::as_const(m_replacedStyleSheets))
        QFile::remove(replaced);

    if (!m_finalCSSComponents.isEmpty()) {
        // Groups the rules by element name; the stable sort keeps rules of one element in the
        // order first met.
        std::stable_sort(m_finalCSSComponents.begin(), m_finalCSSComponents.end(),
            [](const Rule& a, const Rule& b) { return a.type < b.type; });
        QStringList lines;
        for (const Rule& rule : std::as_const(m_finalCSSComponents))
            lines << rule.type + u'.' + rule.className + u' ' + rule.definition;
        writeUtf8(lines.join(u'\n'), QDir(cssFolder).filePath(QStringLiteral("stylesheet.css")));
    }

    for (const QString& link : std::as_const(m_unmodifiedCSSLinks)) {
        const UnjoinedStyleSheet& sheet = m_unmodifiedCSSFilesInfo.value(link);
        if (sheet.cssString.isEmpty() || sheet.htmlFiles.isEmpty())
            continue;
        // The joined sheet or an earlier copy may already hold the name, so a unique path is
        // requested for each copy.
        const QString copy = JXFileManagerAdditions::uniquePathForPath_numberSeparator(
            QDir(cssFolder).filePath(QStringLiteral("stylesheet.css")), QString());
        if (!writeUtf8(sheet.cssString, copy))
            continue;
        // These HTML files were not rewritten in the first phase, so the old link is still there
        // to be found.
        const QString oldLink = linkStart + link + u'"';
        const QString newLink = linkStart + QStringLiteral("css/") + QFileInfo(copy).fileName() + u'"';
        for (const QString& htmlFile : sheet.htmlFiles) {
            std::optional<QString> html = readUtf8(htmlFile);
            if (!html)
                continue;
            const qsizetype at = html->indexOf(oldLink, 0, Qt::CaseInsensitive);
            if (at < 0)
                continue;
            html->replace(at, oldLink.size(), newLink);
            writeUtf8(*html, htmlFile);
        }
    }
    clear();
}

// The base path is a setting, not a result of the run, and stays.
void JXCSSJoiner::clear()
{
    m_finalCSSComponents.clear();
    m_usedClassNamesInfo.clear();
    m_classNameNumbers.clear();
    m_unmodifiedCSSLinks.clear();
    m_unmodifiedCSSFilesInfo.clear();
    m_replacedStyleSheets.clear();
}
