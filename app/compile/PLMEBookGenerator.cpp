/*
 * Holds the shared e-book generator's run state, makes the folders a book is built in and derives
 * the screenplay style sheet from the project's script elements. The project and binder are
 * reached through the compile engine, so that pointer has to be set before anything that asks for
 * them. The style sheet path runs from the script settings to title and attribute records, and
 * from their titles to one CSS rule each.
 */
#include "PLMEBookGenerator.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/ports/PLMProjectFormatsPort.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/JXScriptElementKeys.h"
#include "app/script/PLMProjectScriptFormat.h"
#include "framework/conversion/JXCSSHelper.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXStringAdditions.h"

#include "platform/foundation/OwnedTemporaries.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

PLMEBookGenerator& PLMEBookGenerator::sharedInstance()
{
    static PLMEBookGenerator generator;
    return generator;
}

void PLMEBookGenerator::cleanUp()
{
    // The play order and footnote counters and any open converter batch are not touched here.
    m_textContent.reset();
    m_usedImageData.clear();
    m_usedImagePaths.clear();
    m_cssNamesForStyles.clear();
    m_usedStyleIDs.clear();
    m_directFormattingStylesInfo.clear();
}

PLMProjectPort* PLMEBookGenerator::mainDocument() const
{
    // Null until an engine is set, so callers have to check the result.
    return m_compileDraftHelper ? m_compileDraftHelper->mainDocument() : nullptr;
}

PLMBinderTree* PLMEBookGenerator::binderController() const
{
    return m_compileDraftHelper ? m_compileDraftHelper->binderController() : nullptr;
}

QString PLMEBookGenerator::createWorkFolder()
{
    // Tries one parent folder and gives an empty string when it is missing or refuses a new
    // folder, which is what lets the caller move on to the next place.
    const auto makeIn = [](const QString& parent) -> QString {
        if (parent.isEmpty() || !QDir(parent).exists())
            return {};
        // The folder names this process, so that the next run removes what a killed one left (the book's
        // text), and never a folder a run still going uses. Plain "EBOOK_TEMP" names are an older version's:
        // they go once untouched for a day.
        static const QRegularExpression leftover(QStringLiteral("^EBOOK_TEMP(?:-(?<owner>%1)-[A-Za-z0-9]{6}|-[0-9]+)?$")
                                                     .arg(platform::temporaryOwnerTokenPattern()));
        // Only the parent being tried is swept, so the Application Support folder is reached only
        // when the temporary folder could not be used.
        platform::removeTemporariesOfEndedOwners(parent, leftover, 24 * 60 * 60);
        QTemporaryDir folder(platform::ownedTemporaryTemplate(parent, QStringLiteral("EBOOK_TEMP-")));
        if (!folder.isValid())
            return {};
        // Without this the QTemporaryDir destructor would delete the folder on return. From here
        // on the caller is responsible for removing it.
        folder.setAutoRemove(false);
        return folder.path();
    };
    const QString made = makeIn(QDir::tempPath());
    if (!made.isEmpty())
        return made;
    return makeIn(JXFileManagerExtensions::processesApplicationSupportFolder(true));
}

std::optional<QString> PLMEBookGenerator::mainContentPathCreatingIfNecessaryForPath_error(
    const QString& bookFolder, QString* errorDescription, QString* recoverySuggestion) const
{
    // Depends on the type already set on this generator, so set it before asking for the path.
    if (isKindleType(m_eBookType))
        return bookFolder;
    const QString ops = QDir(bookFolder).filePath(QStringLiteral("OPS"));
    // mkdir creates a single level, so the book folder itself must exist. A plain file named "OPS"
    // fails both tests and ends in the error below.
    if (QFileInfo(ops).isDir() || QDir(bookFolder).mkdir(QStringLiteral("OPS")))
        return ops;
    if (errorDescription)
        *errorDescription = QCoreApplication::translate("PLMEBookGenerator", "Could not create OPS content folder");
    if (recoverySuggestion)
        *recoverySuggestion = QCoreApplication::translate(
            "PLMEBookGenerator", "There was a problem creating the OPS content folder. The file could not be created.");
    return std::nullopt;
}

std::optional<QString> PLMEBookGenerator::defaultScriptCSSString()
{
    return JXCSSHelper::scriptwritingCSSString();
}

QVariantList PLMEBookGenerator::scriptNamesAndAttributesForScriptSettings(const PLMScriptSettings& settings)
{
    JXScreenplayTextHelper helper;
    helper.setScriptElements(settings.elements);
    helper.setParagraphStyleUnits(static_cast<quint64>(settings.paragraphStyleUnits));
    const JXScreenplayTextHelper::AttributesTable& table = helper.scriptElementAttributes();
    QVariantList records;
    for (qsizetype index = 0; index < settings.elements.size(); ++index) {
        const QString title = settings.elements.at(index).value(JXScriptElementTitleKey).toString();
        // The attributes table is keyed by the element's position in the settings. Elements
        // lacking a title or an entry are skipped, so a record's position in the result may differ
        // from its element's.
        if (!table.contains(index) || title.isEmpty())
            continue;
        records.append(QVariantMap {
            {QStringLiteral("title"), title}, {QStringLiteral("attributes"), QVariant::fromValue(table.value(index))}});
    }
    return records;
}

QVariantList PLMEBookGenerator::scriptNamesAndAttributes() const
{
    const PLMProjectPort* document = mainDocument();
    return document
        ? scriptNamesAndAttributesForScriptSettings(PLMProjectFormatsPort::of(document)->currentScriptSettings())
        : QVariantList();
}

QString PLMEBookGenerator::scriptCSSStringForElementTitles(
    const QStringList& titles, const std::optional<QString>& builtInCSS)
{
    // The order has to match the lines of the built-in CSS, because a title's index here picks its
    // line there: "Character" is lowered to "character", has index 2 and takes the third line.
    static const QStringList standard = {QStringLiteral("scene heading"), QStringLiteral("action"),
        QStringLiteral("character"), QStringLiteral("parenthetical"), QStringLiteral("dialogue"),
        QStringLiteral("transition"), QStringLiteral("shot")};
    const QStringList lines = builtInCSS ? JXStringAdditions::componentParagraphs(*builtInCSS) : QStringList();
    QString css;
    for (const QString& title : titles) {
        if (!css.isEmpty())
            css.append(QLatin1Char('\n'));
        const QString lower = title.toLower();
        const qsizetype line = standard.indexOf(lower);
        // The second test covers CSS that is absent or has too few lines; standard elements then
        // get the generic monospace rule as well.
        if (line >= 0 && line < lines.size())
            css.append(lines.at(line));
        else
            css.append(QStringLiteral(".%1 {text-align:left; text-indent:0; font-family: monospace;}")
                           .arg(JXCSSHelper::cssClassNameForName(lower).value_or(QString())));
    }
    return css;
}

QString PLMEBookGenerator::defaultScriptCSSStringForProjectWithCompileHelper(PLMCompileDraftHelper* helper)
{
    // Must come first, since the records below are read through this engine's project. With a null
    // helper there are no titles and the result is an empty string.
    m_compileDraftHelper = helper;
    QStringList titles;
    for (const QVariant& record : scriptNamesAndAttributes())
        titles << record.toMap().value(QStringLiteral("title")).toString();
    return scriptCSSStringForElementTitles(titles, defaultScriptCSSString());
}
