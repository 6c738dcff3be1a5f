/*
 * Turns a line-based text description into a project package on disk, and optionally into a
 * template file made from such a package. A single pass over the lines gathers template
 * attributes, section types, a binder tree, item texts and compile assignments in memory; the
 * package is written only after that pass succeeds. Writing then runs in a fixed order: blank
 * project, index, compile settings, window state, item texts. One of the two public entry points
 * keeps the package as its result, while the other builds it in a temporary folder and hands it
 * with the gathered attributes to the template generator. Failures come back as false, with a text
 * in the caller's message.
 */
#include "app/templates/PLMBuiltInTemplateMaker.h"
#include "app/compileformats/PLMCompileOutputType.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileFormatDataManager.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsDataManager.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/document/PLMItemTextFiles.h"
#include "app/document/PLMTemplateXMLGenerator.h"
#include "app/projectfiles/PLMDefaultSectionTypes.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "app/templates/PLMTemplatesPanelController.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLValues.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/text/AttributedString.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace plmbuiltintemplatemaker {

// Gives back false whatever the text, so that a caller can record its reason and leave in one
// statement: return fail(...). It also fits behind an || as the last operand.
bool fail(QString* message, const QString& text)
{
    // The caller may pass null when it wants only the result.
    if (message)
        *message = text;
    return false;
}

// Writes a text item's content file with the program's own text writer.
bool writeText(const QString& packagePath, const QString& uuid, const QString& text)
{
    // The item's unique identifier names its folder, so it has to be the same identifier the
    // binder item carries in the index; otherwise the text belongs to no item.
    const QString folder = QDir(packagePath).filePath(QStringLiteral("Files/Data/") + uuid);
    // mkpath also succeeds when the folder is already there, so only a real failure to create it
    // ends here.
    if (!QDir().mkpath(folder))
        return false;
    QString styles;
    const QByteArray data
        = PLMItemTextFiles::dataFromAttributedString(platform::AttributedString(text), packagePath, false, &styles);
    if (!platform::writeDataToFileAtomically(data, QDir(folder).filePath(QStringLiteral("content.rtf"))))
        return false;
    // A null string means the writer produced no styles, and content.rtf alone is then a complete
    // result. The test is isNull, not isEmpty: an empty but non-null string is still written out.
    return styles.isNull()
        || platform::writeDataToFileAtomically(
            styles.toUtf8(), QDir(folder).filePath(QStringLiteral("content.styles")));
}

// The window a project made from the template opens with: the binder, and the inspector when the template
// says so. Only these two go into the UI-state file, so every other state keeps its default for a new project.
bool writeWindowState(const QString& packagePath, bool inspectorShown)
{
    // The values go in as one two-argument arg() call, which fills %1 and %2 together, so text put
    // in for the first can't be taken for a placeholder by the second.
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UIStates>\n"
                                        "    <Binder Show=\"%1\"/>\n    <Inspector Show=\"%2\"/>\n</UIStates>\n")
                             .arg(JXXMLStringValueFromBool(true), JXXMLStringValueFromBool(inspectorShown));
    const QString settings = QDir(packagePath).filePath(QStringLiteral("Settings"));
    // The && keeps the order: the file is attempted only once the Settings folder exists.
    return QDir().mkpath(settings)
        && platform::writeDataToFileAtomically(text.toUtf8(), QDir(settings).filePath(QStringLiteral("ui-common.xml")));
}

} // namespace plmbuiltintemplatemaker

namespace plmbuiltintemplatemaker {

// The layouts a template's format adds to those of the Default format: a chapter heading that numbers the
// chapters and shows their titles, on a new page (the chapter's own text, when it has one, below).
QVariantList templateSectionLayouts()
{
    // Works on a copy of the default options' list, so the defaults themselves stay as they are.
    QVariantList layouts
        = PLMCompileDraftHelper::defaultCompileFormatOptions().value(PLMCompileFormatSectionLayouts).toList();
    for (const QVariant& layout : std::as_const(layouts)) {
        QVariantMap numbered = layout.toMap();
        // The new layout is derived from this one and inherits each setting not replaced below. If
        // the defaults hold no layout with this identifier, the list is returned unchanged, and a
        // description that assigns the numbered layout then fails as naming an unknown one.
        if (numbered.value(PLMSectionLayoutIdentifier).toString() != QLatin1String("NEW-PAGE-HEADER-WITH-TEXT"))
            continue;
        numbered.insert(PLMSectionLayoutName, QStringLiteral("Numbered Chapter Heading and Text"));
        numbered.insert(PLMSectionLayoutIdentifier, QStringLiteral("NUMBERED-CHAPTER-HEADING-WITH-TEXT"));
        numbered.insert(PLMTitlePrefixString, QStringLiteral("Chapter <$n>\n"));
        // Appending may reallocate the list that the loop is walking, which would invalidate both
        // its iterators and the layout reference. The break straight after it is therefore
        // required; numbered is a separate copy and is not affected.
        layouts.append(numbered);
        break;
    }
    return layouts;
}

// The template's compile format (the Default format's settings under the template's name, with the layouts
// above) in the package's own formats, and the compile settings that choose it for every output type and give
// each named section type its layout.
bool writeCompileSettings(const QString& package, const QString& title,
    const QList<QPair<QString, QString>>& assignments, const QHash<QString, QString>& sectionTypeIDs, QString* message)
{
    const QVariantList layouts = templateSectionLayouts();
    // AS-IS is accepted as an assignment without having to appear among the format's layouts; all
    // other identifiers must come from the list built above.
    QSet<QString> layoutIDs {QStringLiteral("AS-IS")};
    for (const QVariant& layout : layouts)
        layoutIDs.insert(layout.toMap().value(PLMSectionLayoutIdentifier).toString());
    QVariantList map;
    // Each assignment is checked before this function writes a file, so a misspelt type or layout
    // leaves no format behind. The description names section types by their title, while the map
    // stores the identifier generated for that title.
    for (const auto& [type, layout] : assignments) {
        if (!sectionTypeIDs.contains(type))
            return fail(message, QStringLiteral("Compile: unknown section type %1").arg(type));
        if (!layoutIDs.contains(layout))
            return fail(message, QStringLiteral("Compile: unknown section layout %1").arg(layout));
        map.append(QVariantMap {{PLMSectionLayoutsMapSectionTypeIdentifier, sectionTypeIDs.value(type)},
            {PLMSectionLayoutsMapSectionLayoutIdentifier, layout}});
    }
    QString identifier = QStringLiteral("TEMPLATE-") + title.toUpper();
    // Each run of other characters shrinks to one hyphen, so "Novel (Parts)" gives
    // TEMPLATE-NOVEL-PARTS- with a hyphen left at the end. Titles that differ only in case or
    // punctuation get the same identifier.
    identifier.replace(QRegularExpression(QStringLiteral("[^A-Z0-9]+")), QStringLiteral("-"));
    QVariantMap options = PLMCompileDraftHelper::defaultCompileFormatOptions();
    // Only the name, identifier and layouts differ from the default options. The identifier ties
    // three places together: the format itself, the last-used entry of each output type and the
    // key of the format settings below. Change it in one and the others no longer refer to this
    // format.
    options.insert(PLMCompileFormatName, title);
    options.insert(PLMCompileFormatIdentifier, identifier);
    options.insert(PLMCompileFormatSectionLayouts, layouts);
    PLMCompileFormatDataManager format;
    format.setFormatCompileOptions(options);
    const QString formats = QDir(package).filePath(QStringLiteral("Settings/Compile Formats"));
    if (!QDir().mkpath(formats)
        || !platform::writeDataToFileAtomically(
            format.xmlData(), QDir(formats).filePath(title + QStringLiteral(".plmformat"))))
        return fail(message, QStringLiteral("cannot write the compile format"));

    // An output type left out of this list gets no last-used entry, so a new type has to be added
    // here for the template's format to be chosen for it.
    QMap<qint64, QString> lastUsed;
    for (const PLMCompileOutputType type : {PLMCompileOutputType::Print, PLMCompileOutputType::PDF,
             PLMCompileOutputType::RTF, PLMCompileOutputType::DOCX, PLMCompileOutputType::DOC,
             PLMCompileOutputType::ODT, PLMCompileOutputType::PlainText, PLMCompileOutputType::HTML,
             PLMCompileOutputType::FinalDraftFDX, PLMCompileOutputType::Fountain, PLMCompileOutputType::EPub3,
             PLMCompileOutputType::EPub2, PLMCompileOutputType::KindleKF8, PLMCompileOutputType::KindleMobi,
             PLMCompileOutputType::MultiMarkdown, PLMCompileOutputType::MultiMarkdownLaTeX,
             PLMCompileOutputType::MultiMarkdownODT, PLMCompileOutputType::MultiMarkdownHTML,
             PLMCompileOutputType::MultiMarkdownFlatODT, PLMCompileOutputType::MultiMarkdownPDF,
             PLMCompileOutputType::PandocDOCX, PLMCompileOutputType::PandocDocBook, PLMCompileOutputType::PandocEPub})
        lastUsed.insert(qint64(compileOutputTypeCode(type)), identifier);
    PLMProjectCompileSettingsDataManager settings;
    settings.setProjectCompileOptions(PLMCompileDraftHelper::defaultProjectCompileOptionsWithProjectTitle(QString()));
    settings.setLastUsedFormats(lastUsed);
    settings.setFormatSettings({{identifier, QVariantMap {{PLMFormatSettingsSectionLayoutsMap, map}}}});
    if (!platform::writeDataToFileAtomically(
            settings.xmlData(), QDir(package).filePath(QStringLiteral("Settings/compile.xml"))))
        return fail(message, QStringLiteral("cannot write the compile settings"));
    // As a saved template keeps them: the format choices only, so that a project made from the template takes
    // the project settings (its title among them) of its own.
    PLMProjectCompileSettingsDataManager::convertCompileSettingsToProjectTemplateSettingsForProjectAtPath(package);
    // The conversion rewrites settings on disk and its outcome is judged here by whether the file
    // is still there, not by a returned value.
    return QFileInfo::exists(QDir(package).filePath(QStringLiteral("Settings/compile.xml")))
        || fail(message, QStringLiteral("cannot keep the compile settings"));
}

// Reads the description and writes its project package at packagePath; the template attributes go to
// attributes.
bool writeProjectFromDescription(
    const QString& descriptionPath, const QString& package, QVariantMap& attributes, QString* message)
{
    const std::optional<QByteArray> data = platform::readFileContents(descriptionPath);
    if (!data)
        return plmbuiltintemplatemaker::fail(message, QStringLiteral("cannot read %1").arg(descriptionPath));
    // Empty parts are kept, so list position plus one is the line's number in the description, as
    // the error messages give it.
    const QStringList lines = QString::fromUtf8(*data).split(u'\n');

    PLMProjectIndexContents contents;
    QHash<QString, QString> sectionTypeIDs;
    // The three roots are made up front and go into the index even when the description puts
    // nothing in them. Only Draft and Research have headings below, so no described item can land
    // in the trash.
    const auto root = [](qint64 type, const char* title) {
        PLMBinderDocument::Pointer item = PLMBinderDocument::init();
        item->setType(type);
        item->setTitle(QString::fromLatin1(title));
        return item;
    };
    const PLMBinderDocument::Pointer draft = root(PLMBinderDocument::DraftFolderType, "Draft");
    const PLMBinderDocument::Pointer research = root(PLMBinderDocument::ResearchFolderType, "Research");
    const PLMBinderDocument::Pointer trash = root(PLMBinderDocument::TrashFolderType, "Trash");
    PLMBinderDocument::Pointer currentRoot;
    // The path from the current root down to the latest item: entry 0 is the root, and entry n is
    // the open item at indent level n. Its size thus limits how deep the next item may be
    // indented.
    QList<PLMBinderDocument::Pointer> stack;
    QStringList instructions;
    bool inInstructions = false;
    // Has three states: Show, Hide, or no Inspector line at all. In the last case no UI-state file
    // is written, whereas Hide does write one.
    std::optional<bool> inspectorShown;
    // "[Script]" after the item (and its section type) starts its text in script mode.
    static const QRegularExpression itemLine(
        QStringLiteral("^((?:  )+)([+-]) (.*?)(?: \\{([^}]+)\\})?( \\[Script\\])?\\s*$"));
    // "| text" lines below a text item are its paragraphs.
    static const QRegularExpression textLine(QStringLiteral("^\\s+\\|(?: (.*))?$"));
    // Pairs of item identifier and text, in the order the items were read. An entry is made as
    // soon as a text item is met, so an item without paragraphs still gets a content file.
    QList<QPair<QString, QString>> texts;
    QList<QPair<QString, QString>> compileAssignments;

    for (qsizetype number = 0; number < lines.size(); ++number) {
        const QString line = lines.at(number);
        // Nothing ends this section: blank lines, lines starting with # and lines that look like
        // items or keys are all taken as they stand. Instructions must therefore come last in the
        // description.
        if (inInstructions) {
            instructions.append(line);
            continue;
        }
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        // Tested before the key parser, since a paragraph may well contain a colon and would
        // otherwise be read as a key and a value.
        if (const QRegularExpressionMatch paragraph = textLine.match(line); paragraph.hasMatch()) {
            // The latest item must be a text item, because the paragraph is added to the last
            // entry of texts. Without the leaf test, a paragraph below a folder would run on into
            // the text item before it.
            if (texts.isEmpty() || !stack.last()->isLeaf())
                return plmbuiltintemplatemaker::fail(
                    message, QStringLiteral("%1:%2: text outside a text item").arg(descriptionPath).arg(number + 1));
            QString& text = texts.last().second;
            text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + paragraph.captured(1);
            continue;
        }
        // The match is exact, without indent or trailing blanks. It has to come before the key
        // parser, which would reject these headings as unknown keys.
        if (line == QLatin1String("Draft:") || line == QLatin1String("Research:")) {
            currentRoot = line.startsWith(u'D') ? draft : research;
            stack = {currentRoot};
            continue;
        }
        if (line == QLatin1String("Instructions:")) {
            inInstructions = true;
            continue;
        }
        const QRegularExpressionMatch match = itemLine.match(line);
        // An item before the first heading has no root to go under; it falls through to the key
        // parser and is refused there.
        if (match.hasMatch() && currentRoot) {
            // Two spaces make one level, so the shallowest item is level 1, a child of the root.
            // With the stack at root and one folder (size 2), an item indented four spaces has
            // level 2 and goes into that folder; six spaces give level 3, more than 2, and fail.
            const qsizetype level = match.captured(1).size() / 2;
            if (level > stack.size())
                return plmbuiltintemplatemaker::fail(
                    message, QStringLiteral("%1:%2: indented too far").arg(descriptionPath).arg(number + 1));
            // Cuts the path back to the ancestors of the new item, so that the last entry is its
            // parent. Going from level 3 back to level 1 leaves only the root.
            stack.resize(level);
            const bool folder = match.captured(2) == QLatin1String("+");
            PLMBinderDocument::Pointer item = folder ? PLMBinderDocument::init() : PLMBinderDocument::initLeaf();
            item->setType(folder ? PLMBinderDocument::FolderType : PLMBinderDocument::TextType);
            item->setTitle(match.captured(3));
            if (!match.captured(4).isEmpty()) {
                // Type names are looked up as the lines are read, so the SectionTypes line has to
                // stand before the first item that names a type in braces.
                if (!sectionTypeIDs.contains(match.captured(4)))
                    return plmbuiltintemplatemaker::fail(
                        message, QStringLiteral("%1:%2: unknown section type").arg(descriptionPath).arg(number + 1));
                item->setSectionType(sectionTypeIDs.value(match.captured(4)));
            }
            if (!match.captured(5).isEmpty())
                item->setTextMode(1);
            stack.last()->addChild(item);
            if (!folder)
                texts.append({item->uniqueID(), QString()});
            // Text items go on the path too, which lets them have children of their own and lets
            // the paragraph test above see which item is open.
            stack.append(item);
            continue;
        }
        // Only the first colon separates, so "Title: Novel: Parts" keeps "Novel: Parts" as its
        // value. A line without a colon, or with nothing before it, is an error.
        const qsizetype colon = line.indexOf(u':');
        if (colon <= 0)
            return plmbuiltintemplatemaker::fail(
                message, QStringLiteral("%1:%2: not understood").arg(descriptionPath).arg(number + 1));
        const QString key = line.left(colon).trimmed();
        const QString value = line.mid(colon + 1).trimmed();
        if (key == QLatin1String("Title")) {
            attributes.insert(PLMTemplateTitleKey, value);
        } else if (key == QLatin1String("Category")) {
            attributes.insert(PLMTemplateCategoryKey, PLMTemplateXMLGenerator::templateCategoryForXMLName(value));
        } else if (key == QLatin1String("Icon")) {
            attributes.insert(PLMTemplateImageNameKey, value);
        } else if (key == QLatin1String("Inspector")) {
            if (value != QLatin1String("Show") && value != QLatin1String("Hide"))
                return plmbuiltintemplatemaker::fail(
                    message, QStringLiteral("%1:%2: Inspector is Show or Hide").arg(descriptionPath).arg(number + 1));
            inspectorShown = value == QLatin1String("Show");
        } else if (key == QLatin1String("Compile")) {
            // "Section Type = LAYOUT-ID; ..."
            for (const QString& assignment : value.split(u';', Qt::SkipEmptyParts)) {
                const qsizetype equals = assignment.indexOf(u'=');
                if (equals <= 0)
                    return plmbuiltintemplatemaker::fail(message,
                        QStringLiteral("%1:%2: Compile is Type = LAYOUT; ...").arg(descriptionPath).arg(number + 1));
                // The names are only collected here and checked after the whole description has
                // been read, so a Compile line may stand above SectionTypes. "Scene = AS-IS;"
                // gives one pair, as the empty part after the semicolon is skipped.
                compileAssignments.append({assignment.left(equals).trimmed(), assignment.mid(equals + 1).trimmed()});
            }
        } else if (key == QLatin1String("IncludeStyles")) {
            attributes.insert(PLMTemplateIncludesStylesKey, value == QLatin1String("Yes"));
        } else if (key == QLatin1String("SectionTypes")) {
            // The listed types replace those the contents started with instead of adding to them.
            // Each name gets a fresh identifier on every run, so identifiers can't be compared
            // between two packages made from the same description.
            contents.sectionTypes.clear();
            for (const QString& name : value.split(u',', Qt::SkipEmptyParts)) {
                const QString identifier = JXStringUtilities::uniqueString();
                sectionTypeIDs.insert(name.trimmed(), identifier);
                contents.sectionTypes.append(
                    QVariantMap {{PLMSectionTypeNameKey, name.trimmed()}, {PLMSectionTypeIdentifierKey, identifier}});
            }
        } else if (key == QLatin1String("LevelTypes")) {
            // Empty parts count here, so "A|B" has two levels and fails, and the names must
            // already be known from a SectionTypes line above. The order is folders, then texts
            // that contain others, then plain texts.
            const QStringList levels = value.split(u'|');
            if (levels.size() != 3)
                return plmbuiltintemplatemaker::fail(
                    message, QStringLiteral("%1:%2: three level types").arg(descriptionPath).arg(number + 1));
            QStringList ids;
            for (const QString& level : levels) {
                if (!sectionTypeIDs.contains(level.trimmed()))
                    return plmbuiltintemplatemaker::fail(
                        message, QStringLiteral("%1:%2: unknown section type").arg(descriptionPath).arg(number + 1));
                ids.append(sectionTypeIDs.value(level.trimmed()));
            }
            contents.folderLevelTypes = {ids.at(0)};
            contents.textContainerLevelTypes = {ids.at(1)};
            contents.textLevelTypes = {ids.at(2)};
        } else {
            return plmbuiltintemplatemaker::fail(
                message, QStringLiteral("%1:%2: unknown key %3").arg(descriptionPath).arg(number + 1).arg(key));
        }
    }
    // The title also names the compile format and its file, so a description without one is
    // refused before the package is created.
    if (!attributes.contains(PLMTemplateTitleKey))
        return plmbuiltintemplatemaker::fail(message, QStringLiteral("%1: no Title").arg(descriptionPath));

    PLMBinderDocument::Pointer sheet;
    // Drops blank lines at the end only, among them the empty part after the file's last newline;
    // blank lines between paragraphs stay. If nothing but blanks was given, the list ends up empty
    // and no sheet is added.
    while (!instructions.isEmpty() && instructions.last().trimmed().isEmpty())
        instructions.removeLast();
    if (!instructions.isEmpty()) {
        sheet = PLMBinderDocument::initLeaf();
        sheet->setType(PLMBinderDocument::TextType);
        sheet->setTitle(QStringLiteral("About This Template"));
        // Index 0 puts the sheet ahead of the items the description lists under Research.
        research->insertChild_atIndex(sheet, 0);
        texts.append({sheet->uniqueID(), instructions.join(u'\n')});
    }
    contents.binderContents = {draft, research, trash};

    const QString name = QFileInfo(package).completeBaseName();
    platform::Error error;
    // This must come first among the writes, as the steps below put their files into the package
    // it creates. Errors in the description's own lines have all returned by now, with nothing
    // written at the package path.
    if (!PLMTemplatesPanelController::createBlankProjectAtPath(package, &error))
        return plmbuiltintemplatemaker::fail(message, error.localizedRecoverySuggestion());
    platform::Error indexError;
    const std::optional<QByteArray> index = PLMProjectIndexContentsIO::plumenerProjectXMLData(contents, &indexError);
    // The index is named after the package: Novel.plum holds Novel.plumx. Both names have to be
    // kept in step if either changes.
    if (!index || !platform::writeDataToFileAtomically(*index, QDir(package).filePath(name + QStringLiteral(".plumx"))))
        return plmbuiltintemplatemaker::fail(
            message, QStringLiteral("cannot write the index: %1").arg(indexError.localizedDescription()));
    // Without a Compile line the blank project's own compile settings are left alone. The function
    // called has already set the message on each of its failures, so a bare false is enough.
    if (!compileAssignments.isEmpty()
        && !plmbuiltintemplatemaker::writeCompileSettings(
            package, attributes.value(PLMTemplateTitleKey).toString(), compileAssignments, sectionTypeIDs, message))
        return false;
    if (inspectorShown && !plmbuiltintemplatemaker::writeWindowState(package, *inspectorShown))
        return plmbuiltintemplatemaker::fail(message, QStringLiteral("cannot write the window state"));
    // Covers the described text items and the instructions sheet alike, since both were entered in
    // texts under their identifiers.
    for (const auto& [uuid, text] : texts) {
        if (!plmbuiltintemplatemaker::writeText(package, uuid, text))
            return plmbuiltintemplatemaker::fail(message, QStringLiteral("cannot write the text of %1").arg(uuid));
    }
    return true;
}

} // namespace plmbuiltintemplatemaker

bool PLMBuiltInTemplateMaker::makeProjectFromDescription(
    const QString& descriptionPath, const QString& packagePath, QString* message)
{
    // The attributes describe a template, so for a plain project they are collected and then
    // dropped.
    QVariantMap attributes;
    return plmbuiltintemplatemaker::writeProjectFromDescription(descriptionPath, packagePath, attributes, message);
}

bool PLMBuiltInTemplateMaker::makeTemplateFromDescription(
    const QString& descriptionPath, const QString& templatePath, QString* message)
{
    // Removes the folder and the intermediate package when it goes out of scope, on failure as
    // well as success. It must therefore outlive the template's creation below, which reads from
    // that package.
    QTemporaryDir temporary;
    if (!temporary.isValid())
        return plmbuiltintemplatemaker::fail(message, QStringLiteral("no temporary folder"));
    // The package, and through it the index file, take the template's base name: Novel with any
    // one extension gives Novel.plum and Novel.plumx.
    const QString name = QFileInfo(templatePath).completeBaseName();
    const QString package = QDir(temporary.path()).filePath(name + QStringLiteral(".plum"));
    QVariantMap attributes;
    if (!plmbuiltintemplatemaker::writeProjectFromDescription(descriptionPath, package, attributes, message))
        return false;
    platform::Error error;
    if (!PLMTemplateXMLGenerator::sharedInstance().createTemplateAtPath_fromProjectAtPath_templateAttributes_error(
            templatePath, package, attributes, &error))
        return plmbuiltintemplatemaker::fail(
            message, error.localizedDescription() + u' ' + error.localizedRecoverySuggestion());
    return true;
}
