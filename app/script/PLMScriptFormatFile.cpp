#include "app/script/PLMScriptFormatFile.h"

#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/JXScriptElementKeys.h"
#include "framework/foundation/JXXMLDocumentAdditions.h"
#include "framework/foundation/JXXMLElementAdditions.h"
#include "framework/foundation/JXXMLStructuredValues.h"
#include "framework/foundation/JXXMLValues.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

using JXXMLElementAdditions::firstChildElementWithName;
using platform::XMLElement;

namespace PLMScriptFormatFile {

namespace {

const QString RootName = QStringLiteral("PlumenerScriptFormat");

QString text(const XMLElement& parent, const char* name)
{
    return JXXMLElementAdditions::stringValueOfFirstChildElementWithName(parent, QString::fromLatin1(name));
}

bool has(const XMLElement& parent, const char* name)
{
    return !firstChildElementWithName(parent, QString::fromLatin1(name)).isNull();
}

bool flag(const XMLElement& parent, const char* name)
{
    return text(parent, name).compare(u"yes", Qt::CaseInsensitive) == 0;
}

QString attribute(const XMLElement& element, const char* name)
{
    const platform::XMLNode node = element.attributeForName(QString::fromLatin1(name));
    return node.isNull() ? QString() : node.stringValue();
}

bool attributeFlag(const XMLElement& element, const char* name)
{
    return attribute(element, name).compare(u"yes", Qt::CaseInsensitive) == 0;
}

qint64 fromTable(const QString& value, std::initializer_list<std::pair<const char*, qint64>> table, qint64 otherwise)
{
    const QString lower = value.toLower();
    for (const auto& [name, code] : table) {
        if (lower == QLatin1String(name))
            return code;
    }
    return otherwise;
}

QList<XMLElement> childrenNamed(const XMLElement& parent, const char* name)
{
    QList<XMLElement> children;
    for (const XMLElement& child : parent.childElements()) {
        if (child.name() == QLatin1String(name))
            children.append(child);
    }
    return children;
}

platform::XMLDocument loadFormatDocument(const QString& path)
{
    // Read through QFile, so the program's own formats (resources) read like any file.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    platform::XMLDocument document
        = JXXMLDocumentAdditions::XMLDocumentWithDataPreservingWhitespace_error(file.readAll());
    if (document.isNull() || document.rootElement().isNull() || document.rootElement().name() != RootName)
        return {};
    return document;
}

QVariantMap elementFromXML(const XMLElement& element, const QStringList& references, bool localise)
{
    QVariantMap e;
    const auto reference = [&](const char* name) {
        if (!has(element, name))
            return qint64(0);
        const qsizetype index = references.indexOf(text(element, name));
        return qint64(index < 0 ? 0 : index);
    };
    QString title = has(element, "Title") ? text(element, "Title") : platform::localized("Element");
    if (localise && !title.isEmpty())
        title = platform::localized(title);
    e.insert(JXScriptElementTitleKey, title);
    const QString key = text(element, "KeyEquivalent");
    if (!key.isEmpty())
        e.insert(JXScriptElementKeyEquivalentKey, key);

    const XMLElement character = firstChildElementWithName(element, QStringLiteral("CharacterFormat"));
    const XMLElement fontElement = firstChildElementWithName(character, QStringLiteral("Font"));
    const std::optional<QFont> font = fontElement.isNull() ? std::nullopt : JXFontFromXMLElement(fontElement);
    e.insert(JXScriptElementFontKey, QVariant::fromValue(font ? *font : JXScreenplayTextHelper::defaultFont()));
    e.insert(JXScriptElementBoldFontKey, flag(character, "Bold"));
    e.insert(JXScriptElementItalicFontKey, flag(character, "Italic"));
    if (const XMLElement underline = firstChildElementWithName(character, QStringLiteral("UnderlineStyle"));
        !underline.isNull()) {
        e.insert(
            JXScriptElementUnderlineStyleKey, fromTable(underline.stringValue(), {{"double", 2}, {"single", 1}}, 0));
        if (attributeFlag(underline, "ByWord"))
            e.insert(JXScriptElementUnderlineByWordKey, true);
    }
    e.insert(JXScriptElementAllCapsKey, flag(character, "AllCaps"));
    if (has(character, "TextColor")) {
        QColor color = JXColorFromXMLStringValue(text(character, "TextColor"));
        e.insert(JXScriptElementTextColorKey, QVariant::fromValue(color.isValid() ? color : QColor(Qt::black)));
    }
    if (const XMLElement delimiter = firstChildElementWithName(character, QStringLiteral("StyleDelimiter"));
        !delimiter.isNull()) {
        e.insert(JXScriptElementStyleDelimiterKey, stringValueWithBracketsRemoved(delimiter.stringValue()));
        e.insert(JXScriptElementItalicsAfterDelimiterKey, attributeFlag(delimiter, "ItalicsAfter"));
    }

    const XMLElement paragraph = firstChildElementWithName(element, QStringLiteral("ParagraphFormat"));
    e.insert(JXScriptElementParenthesisKey, flag(paragraph, "Parenthetical"));
    e.insert(JXScriptElementKeepWithNextKey, flag(paragraph, "KeepWithNext"));
    if (const XMLElement prefix = firstChildElementWithName(paragraph, QStringLiteral("CompilePrefix"));
        !prefix.isNull()) {
        e.insert(JXScriptElementCompilePrefixKey, prefix.stringValue());
        e.insert(JXScriptElementCompilePrefixForPrintOnlyKey, attributeFlag(prefix, "PrintOnly"));
    }
    e.insert(JXScriptElementCompileNumberingType,
        fromTable(text(paragraph, "Numbering"), {{"left", 1}, {"right", 2}, {"both", 3}}, 0));
    e.insert(JXScriptElementAlignmentKey,
        fromTable(text(paragraph, "Alignment"), {{"right", 1}, {"justified", 3}, {"center", 2}, {"natural", 4}}, 0));
    // Tenths of a line, as the settings sheet edits them.
    qint64 tenths = has(paragraph, "Spacing") ? qint64(text(paragraph, "Spacing").toDouble() * 10) : 10;
    if (tenths == 0)
        tenths = 10;
    e.insert(JXScriptElementSpacingKey, double(tenths) / 10.0);
    e.insert(JXScriptElementSpacingBeforeKey, text(paragraph, "SpaceBefore").toLongLong());
    const auto real
        = [&](const char* name, const QString& target) { e.insert(target, text(paragraph, name).toDouble()); };
    real("FirstLineIndent", JXScriptElementFirstLineHeadIndentInInchesKey);
    real("Indent", JXScriptElementHeadIndentInInchesKey);
    real("TailIndent", JXScriptElementTailIndentInInchesKey);
    real("FirstTab", JXScriptElementFirstTabInInchesKey);
    if (const double interval = text(paragraph, "DefaultTabInterval").toDouble(); interval > 0)
        e.insert(JXScriptElementDefaultTabIntervalInInchesKey, interval);
    if (const qint64 tabs = text(paragraph, "MinTabs").toLongLong(); tabs > 0)
        e.insert(JXScriptElementMinimumTabNumberKey, tabs);
    if (const qint64 direction
        = fromTable(text(paragraph, "WritingDirection"), {{"righttoleft", 1}, {"lefttoright", 0}}, -1);
        direction >= 0)
        e.insert(JXScriptElementWritingDirectionKey, direction);
    if (const double fixed = text(paragraph, "FixedLineHeight").toDouble(); fixed > 0) {
        e.insert(JXScriptElementMinimumLineHeightKey, fixed);
        e.insert(JXScriptElementMaximumLineHeightKey, fixed);
    }

    e.insert(JXScriptElementNextElementOnReturnKey, reference("NextElement"));
    e.insert(JXScriptElementAddColonBeforeReturnKey, flag(element, "InsertColonBeforeReturn"));
    e.insert(JXScriptElementAllowTabsKey, flag(element, "AllowTabs"));
    e.insert(JXScriptElementEmptyLineTabShouldInsertStringKey, flag(element, "EmptyLineTabInsertsText"));
    e.insert(JXScriptElementNextElementOnEmptyLineTabKey, reference("NextElementOnEmptyLineTab"));
    e.insert(JXScriptElementStringToInsertOnEmptyLineTabKey,
        stringValueWithBracketsRemoved(text(element, "TextToInsertOnEmptyLineTab")));
    e.insert(JXScriptElementNextElementOnTabAfterTypingKey, reference("NextElementOnTabAfterTyping"));
    if (const QString insert = stringValueWithBracketsRemoved(text(element, "TextToInsertOnTab")); !insert.isEmpty())
        e.insert(JXScriptElementStringToInsertOnTabAfterTypingKey, insert);

    const XMLElement list = firstChildElementWithName(element, QStringLiteral("AutoCompleteList"));
    QVariantList completions;
    for (const XMLElement& completion :
        childrenNamed(firstChildElementWithName(list, QStringLiteral("Completions")), "Completion")) {
        QString entryTitle = completion.stringValue();
        if (entryTitle.isEmpty())
            continue;
        if (localise)
            entryTitle = platform::localized(entryTitle);
        QVariantMap entry {{JXScriptCompletionTitleKey, entryTitle}};
        if (!completion.attributeForName(QStringLiteral("NewLineAfter")).isNull())
            entry.insert(JXScriptCompletionGoToNextLineKey, attributeFlag(completion, "NewLineAfter"));
        completions.append(entry);
    }
    e.insert(JXScriptElementAutoCompleteListKey, completions);
    e.insert(JXScriptElementUseScriptAutoCompleteListKey, flag(list, "AppendProjectAutoCompleteList"));
    e.insert(JXScriptElementInsertionBehaviourAfterGeneralAutoCompleteKey,
        fromTable(text(list, "ProjectListAutoCompleteBehavior"), {{"gotonextline", 1}, {"inserttab", 2}}, 0));
    e.insert(JXScriptElementAutomaticallyAddPhrasesToAutoCompleteListKey,
        flag(list, "AutomaticallyAddPhrasesToProjectList"));
    if (has(list, "PhraseStartDelimiter"))
        e.insert(JXScriptElementAutoCompletePhraseStartDelimiterKey,
            stringValueWithBracketsRemoved(text(list, "PhraseStartDelimiter")));
    if (has(list, "PhraseEndDelimiter"))
        e.insert(JXScriptElementAutoCompletePhraseEndDelimiterKey,
            stringValueWithBracketsRemoved(text(list, "PhraseEndDelimiter")));
    return e;
}

std::optional<PLMScriptSettings> settingsFromPropertyList(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<QVariant> value = platform::readPropertyList(file.readAll());
    if (!value || value->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = value->toMap();
    PLMScriptSettings settings;
    settings.title = map.contains(PLMScriptSettingsFormatTitleKey)
        ? map.value(PLMScriptSettingsFormatTitleKey).toString()
        : platform::localized("Screenplay");
    if (!map.contains(PLMScriptSettingsElementsKey)) {
        settings.elements = JXScreenplayTextHelper::defaultScreenplayElements();
    } else {
        for (const QVariant& item : map.value(PLMScriptSettingsElementsKey).toList()) {
            QVariantMap element = item.toMap();
            const QVariantList strings = element.value(JXScriptElementAutoCompleteListKey).toList();
            if (!strings.isEmpty()) {
                QVariantList entries;
                for (const QVariant& string : strings)
                    entries.append(QVariantMap {
                        {JXScriptCompletionTitleKey, string.toString()}, {JXScriptCompletionGoToNextLineKey, false}});
                element.insert(JXScriptElementAutoCompleteListKey, entries);
            }
            settings.elements.append(element);
        }
    }
    settings.paragraphStyleUnits = map.value(PLMScriptSettingsParagraphStyleUnitsKey).toLongLong();
    return settings;
}

} // namespace

QString stringValueWithBracketsRemoved(const QString& string)
{
    return string.size() >= 2 ? string.mid(1, string.size() - 2) : string;
}

bool isScriptFormatPathContainedInAppBundle(const QString& path)
{
    return path.startsWith(QStringLiteral(":/ScriptFormats/"), Qt::CaseInsensitive);
}

std::optional<PLMScriptSettings> scriptSettingsFromXMLFileAtPath(const QString& path)
{
    const bool resource = isScriptFormatPathContainedInAppBundle(path);
    const platform::XMLDocument document = loadFormatDocument(path);
    if (document.isNull())
        return settingsFromPropertyList(path);
    const XMLElement root = document.rootElement();
    PLMScriptSettings settings;
    settings.title = has(root, "Name") ? text(root, "Name") : platform::localized("Screenplay");
    if (resource)
        settings.title = platform::localized(settings.title);
    const QString units = text(root, "Units");
    settings.paragraphStyleUnits = units.isNull() || units == u"Inches" ? 0 : units == u"CM" ? 1 : 2;
    const QList<XMLElement> elements
        = childrenNamed(firstChildElementWithName(root, QStringLiteral("ScriptElements")), "Element");
    QStringList references;
    for (const XMLElement& element : elements)
        references.append(text(element, "Title"));
    for (const XMLElement& element : elements)
        settings.elements.append(elementFromXML(element, references, resource));
    return settings;
}

QString titleOfScriptFormatAtPath(const QString& path)
{
    const bool resource = isScriptFormatPathContainedInAppBundle(path);
    QString title;
    const platform::XMLDocument document = loadFormatDocument(path);
    if (!document.isNull()) {
        title = text(document.rootElement(), "Name");
    } else {
        QFile file(path);
        const std::optional<QVariant> value
            = file.open(QIODevice::ReadOnly) ? platform::readPropertyList(file.readAll()) : std::nullopt;
        if (!value || value->typeId() != QMetaType::QVariantMap)
            return platform::localized("Untitled Script Format");
        title = value->toMap().value(PLMScriptSettingsFormatTitleKey).toString();
    }
    if (!title.isEmpty() && resource)
        title = platform::localized(title);
    return title.isEmpty() ? platform::localized("Untitled Script Format") : title;
}

void localizeScriptSettingsXMLFileAtPath(const QString& path)
{
    platform::XMLDocument document = loadFormatDocument(path);
    if (document.isNull())
        return;
    XMLElement root = document.rootElement();
    const auto localise = [](XMLElement element) {
        if (!element.isNull() && !element.stringValue().isEmpty())
            element.setStringValue(platform::localized(element.stringValue()));
    };
    localise(firstChildElementWithName(root, QStringLiteral("Name")));
    for (const XMLElement& element :
        childrenNamed(firstChildElementWithName(root, QStringLiteral("ScriptElements")), "Element")) {
        localise(firstChildElementWithName(element, QStringLiteral("Title")));
        const XMLElement completions = firstChildElementWithName(
            firstChildElementWithName(element, QStringLiteral("AutoCompleteList")), QStringLiteral("Completions"));
        for (const XMLElement& completion : childrenNamed(completions, "Completion"))
            localise(completion);
    }
    document.setVersion(QStringLiteral("1.0"));
    document.setCharacterEncoding(QStringLiteral("UTF-8"));
    platform::writeDataToFileAtomically(
        JXXMLDocumentAdditions::XMLDataWithPrettyPrintAndInvalidSequencesEscaped(document), path);
}

QList<MenuEntry> scriptFormatsMenuEntries(const QString& userFolder, const QString& programFolder)
{
    QList<MenuEntry> entries {{platform::localized("Screenplay"), PLMScriptFormatScreenplayDefaultToken}};
    QStringList paths;
    for (const QString& folder : {userFolder, programFolder}) {
        if (folder.isEmpty())
            continue;
        const QDir dir(folder);
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            if (QFileInfo(name).suffix().compare(u"xml", Qt::CaseInsensitive) == 0)
                paths.append(dir.filePath(name));
        }
    }
    std::stable_sort(paths.begin(), paths.end(), [](const QString& a, const QString& b) {
        return QFileInfo(a).fileName().compare(QFileInfo(b).fileName(), Qt::CaseInsensitive) < 0;
    });
    for (const QString& path : paths)
        entries.append({titleOfScriptFormatAtPath(path), QFileInfo(path).fileName()});
    return entries;
}

} // namespace PLMScriptFormatFile
