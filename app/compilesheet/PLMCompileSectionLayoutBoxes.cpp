/*
 * Builds the variant maps that describe section layout preview boxes: separators, preview text,
 * border and background. boxesForUsedSectionTypes folds a list of section types into boxes and
 * gets the map of each new box from a callback; the other methods make a layout's separator
 * entries and the maps for the as-is, unassigned-title and no-layouts boxes. Default separators
 * are worked out in one method, so the as-is box and a layout on default settings agree. Nothing
 * is kept between calls.
 */
#include "PLMCompileSectionLayoutBoxes.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "framework/styles/JXAttributedStringAttributesConverter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QColor>

#include <QCoreApplication>

namespace {

// The context and the literal together form the lookup key: change either and Qt finds no
// translation and hands back the literal itself.
QString boxesTr(const char* text)
{
    return QCoreApplication::translate("PLMCompileDraftSheetController", text);
}

} // namespace

// The code returned differs from the stored one: stored 3, the page break, becomes 1, or 2 for
// file types that use section breaks in its place, and 0 means neither setting is 3. With 3 for
// folders and 0 for texts the parenthetical reads "Folders Only"; with 3 for both it stays empty.
// The parenthetical may be null.
qint64 PLMCompileSectionLayoutBoxes::defaultBeforeSeparatorTypeWithParentheticalString(
    const QVariantMap& formatOptions, quint64 fileType, QString* parenthetical)
{
    // Cleared before the early return, so a string the caller reuses cannot carry over an older
    // answer.
    if (parenthetical)
        parenthetical->clear();
    const qint64 folders = formatOptions.value(PLMCompileFormatFolderDefaultSeparatorSettings)
                               .toMap()
                               .value(PLMSeparatorBeforeSectionType)
                               .toLongLong();
    const qint64 texts = formatOptions.value(PLMCompileFormatTextDefaultSeparatorSettings)
                             .toMap()
                             .value(PLMSeparatorBeforeSectionType)
                             .toLongLong();
    if (folders != 3 && texts != 3)
        return 0;
    // At least one of the two is 3 by now, so when they differ exactly one is, and testing texts
    // is enough to name it.
    if (folders != texts && parenthetical)
        *parenthetical = texts == 3 ? boxesTr("Files Only") : boxesTr("Folders Only");
    return PLMCompileDraftHelper::useSectionBreaksForPageBreaksForCompileFileType(fileType) ? 2 : 1;
}

// Both strings are entered on every path, empty where no custom separator applies.
// beforeParenthetical is present only when the default settings break before just one of folders
// and texts.
QVariantMap PLMCompileSectionLayoutBoxes::separatorEntriesForLayout(
    const QVariantMap& layout, const QVariantMap& formatOptions, quint64 fileType)
{
    QVariantMap entries;
    QString before, between;
    if (layout.value(PLMSeparatorUseDefaultSettings).toBool()) {
        QString parenthetical;
        entries.insert(QStringLiteral("beforeSepType"),
            defaultBeforeSeparatorTypeWithParentheticalString(formatOptions, fileType, &parenthetical));
        if (!parenthetical.isEmpty())
            entries.insert(QStringLiteral("beforeParenthetical"), parenthetical);
    } else {
        qint64 type = 0;
        // Stored and returned codes cross here: stored 0, a custom string, becomes 3, while stored
        // 3 becomes 1 or 2. A layout without the key reads as 0 and so gets 3 with an empty
        // string; other values leave 0.
        switch (layout.value(PLMSeparatorBeforeSectionType).toLongLong()) {
        case 0:
            type = 3;
            before = layout.value(PLMSeparatorBeforeSectionCustomString).toString();
            break;
        case 3:
            type = PLMCompileDraftHelper::useSectionBreaksForPageBreaksForCompileFileType(fileType) ? 2 : 1;
            break;
        default:
            break;
        }
        entries.insert(QStringLiteral("beforeSepType"), type);
        if (layout.value(PLMSeparatorBetweenSectionsType).toLongLong() == 0)
            between = layout.value(PLMSeparatorBetweenSectionsCustomString).toString();
    }
    entries.insert(QStringLiteral("beforeSepStr"), before);
    entries.insert(QStringLiteral("betweenSepStr"), between);
    return entries;
}

// Neighbouring types with the same layout share a box, and the same layout further on starts a new
// one. Types A, B, C, D on layouts X, X, Y, X give three boxes: "A, B", "C" and "D". The callback
// runs once for each box, not for each type.
QVariantList PLMCompileSectionLayoutBoxes::boxesForUsedSectionTypes(const QVariantList& usedSectionTypes,
    const QVariantMap& sectionTypesAndLayoutsMap, const PreviewInfoForIdentifier& previewInfoForIdentifier)
{
    QVariantList boxes;
    QString previousLayout;
    for (const QVariant& entry : usedSectionTypes) {
        const QVariantMap type = entry.toMap();
        const QString identifier = type.value(QStringLiteral("Identifier")).toString();
        // A skipped entry leaves previousLayout alone, so the types on either side of it can still
        // share a box.
        if (identifier.isEmpty())
            continue;
        QString layout = sectionTypesAndLayoutsMap.value(identifier).toString();
        // An unmapped type takes the identifier that asIsPreviewInfo puts in its map, so unmapped
        // neighbours merge like any others.
        if (layout.isEmpty())
            layout = QStringLiteral("AS-IS");
        const QString name = type.value(QStringLiteral("Name")).toString();
        if (!boxes.isEmpty() && layout == previousLayout) {
            // toMap gives a copy, so the changed box has to be written back into the list.
            QVariantMap box = boxes.last().toMap();
            box.insert(QStringLiteral("previewName"),
                QStringLiteral("%1, %2").arg(
                    box.value(QStringLiteral("previewName")).toString(), name.isEmpty() ? boxesTr("Untitled") : name));
            box.insert(QStringLiteral("sectionTypeIdents"),
                box.value(QStringLiteral("sectionTypeIdents")).toStringList() << identifier);
            boxes.last() = box;
            continue;
        }
        QVariantMap box = previewInfoForIdentifier(layout);
        box.insert(QStringLiteral("previewName"), name.isEmpty() ? boxesTr("Untitled Section Type") : name);
        box.insert(QStringLiteral("sectionTypeIdents"), QStringList {identifier});
        boxes << box;
        previousLayout = layout;
    }
    return boxes;
}

namespace {

// Overwrites these three entries in its own copy of the map, so a separator string must be added
// after this call, not before.
QVariantMap emptySeparatorEntries(QVariantMap info)
{
    info.insert(QStringLiteral("pagePadding"), 0);
    info.insert(QStringLiteral("beforeSepStr"), QString());
    info.insert(QStringLiteral("betweenSepStr"), QString());
    return info;
}

platform::Attributes centred(const QFont& font)
{
    platform::ParagraphStyle style;
    style.setAlignment(platform::TextAlignment::Center);
    return {{platform::FontAttributeName, QVariant::fromValue(font)},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
}

// The face the format settings override the output's fonts with, for types that allow it.
std::optional<QFont> overrideFontFor(const QVariantMap& formatSettings, quint64 fileType, bool ebooksToo)
{
    // asIsPreviewInfo passes false for ebooksToo, so an e-book gets no override there;
    // noLayoutsAvailableMessagePreviewInfo passes true. Plain text gets none either way, and an
    // override switched on with an empty face name counts as none.
    const QString face = formatSettings.value(PLMFormatSettingsFontOverrideFaceName).toString();
    if (!formatSettings.value(PLMFormatSettingsShouldOverrideFontFace).toBool() || face.isEmpty()
        || PLMCompileDraftHelper::isPlainTextFormat(fileType)
        || (!ebooksToo && PLMCompileDraftHelper::isEBookFormat(fileType)))
        return std::nullopt;
    // An unknown face falls back to the user font, which is why callers show the name of the
    // returned font and not the one in the settings.
    return platform::FontManager::fontWithName(face, 0).value_or(platform::FontManager::userFont());
}

void convertToOverrideFont(platform::MutableAttributedString& text, const QFont& font)
{
    // Works in place on what the text already holds, so callers run it after the last append.
    JXAttributedStringAttributesConverter converter;
    converter.setConversionAttributes({{platform::FontAttributeName, QVariant::fromValue(font)}});
    converter.convertsFontOnly = true;
    converter.preservesFontSize = true;
    converter.convertSuperscriptToBaselineOffsets = true;
    converter.convertTextStorage(text);
}

} // namespace

QVariantMap PLMCompileSectionLayoutBoxes::asIsPreviewInfo(
    const QVariantMap& formatOptions, quint64 fileType, bool noSectionTypes, const QVariantMap& formatSettings)
{
    QVariantMap info = emptySeparatorEntries(
        {{PLMSectionLayoutIdentifier, QStringLiteral("AS-IS")}, {PLMSectionLayoutName, boxesTr("As-Is")}});
    QString parenthetical;
    info.insert(QStringLiteral("beforeSepType"),
        defaultBeforeSeparatorTypeWithParentheticalString(formatOptions, fileType, &parenthetical));
    if (!parenthetical.isEmpty())
        info.insert(QStringLiteral("beforeParenthetical"), parenthetical);

    const bool plain = PLMCompileDraftHelper::isPlainTextFormat(fileType);
    const QFont font = platform::FontManager::userFont(12);
    platform::MutableAttributedString text(boxesTr("As-Is\n"), centred(font));
    QString explanation;
    if (noSectionTypes)
        explanation = boxesTr("No section types have been defined for this project, so there is nothing to which "
                              "layouts can be applied. (Section types can be created in the Project Settings, "
                              "available from the Project menu.)")
            + (plain ? boxesTr(" Each document will therefore include the main text only, as typed in the editor.")
                     : boxesTr(" Each document will therefore include the main text only, based on its appearance "
                               "in the editor."));
    else
        explanation = plain ? boxesTr("Include only the main text, as typed in the editor.")
                            : boxesTr("Include only the main text, based on its appearance in the editor.");
    // Needed before the explanation is appended, because the face's name goes into it. The
    // conversion waits until the title and explanation are both in the text, so that both change
    // face.
    const std::optional<QFont> overrideFont = overrideFontFor(formatSettings, fileType, false);
    if (overrideFont) {
        explanation += boxesTr(" (All text will use the font face \"%1\".)")
                           .arg(platform::FontManager::fullName(*overrideFont));
    }
    QColor grey(0, 0, 0);
    grey.setAlphaF(0.5);
    platform::Attributes explanationAttributes = centred(font);
    explanationAttributes.insert(platform::ForegroundColorAttributeName, QVariant::fromValue(grey));
    text.append(platform::AttributedString(explanation, explanationAttributes));
    if (overrideFont)
        convertToOverrideFont(text, *overrideFont);
    // A QVariant keeps the exact type it is given, so the mutable text is turned into an
    // AttributedString first, the type the other boxes store under this key.
    info.insert(QStringLiteral("previewText"), QVariant::fromValue(platform::AttributedString(text)));
    return info;
}

QVariantMap PLMCompileSectionLayoutBoxes::noLayoutsAssignedTitlePreviewInfo()
{
    QVariantMap info = emptySeparatorEntries({{PLMSectionLayoutIdentifier, QStringLiteral("NO-MAP-TITLE")},
        {QStringLiteral("beforeSepType"), 0}, {QStringLiteral("border"), 2}});
    const QFont bold = platform::FontManager::boldSystemFont();
    info.insert(QStringLiteral("previewText"),
        QVariant::fromValue(platform::AttributedString(boxesTr("Available Layouts (Unassigned)"), centred(bold))));
    return info;
}

QVariantMap PLMCompileSectionLayoutBoxes::noLayoutsAvailableMessagePreviewInfo(
    const QVariantMap& formatOptions, quint64 fileType, const QVariantMap& formatSettings, bool darkMode)
{
    // Decides the look of the whole box: with layouts it gets border 1, a background, a text
    // colour that follows darkMode and a closing hint; without them, border 2, half-transparent
    // black text and no bgColor entry.
    const bool hasLayouts = !formatOptions.value(PLMCompileFormatSectionLayouts).toList().isEmpty();
    QVariantMap info = emptySeparatorEntries({{PLMSectionLayoutIdentifier, QStringLiteral("NO-MAP-MESSAGE")},
        {QStringLiteral("beforeSepType"), 0}, {QStringLiteral("border"), hasLayouts ? 1 : 2}});
    if (hasLayouts)
        info.insert(QStringLiteral("bgColor"),
            QVariant::fromValue(
                darkMode ? QColor::fromRgbF(0.98f, 0.88f, 0.46f) : QColor::fromRgbF(1.0f, 0.95f, 0.65f)));

    // Has to be complete before the text is built, since one set of attributes covers it all. With
    // layouts and an override font it ends up as three lines: the notice, the face and the hint.
    QString message = hasLayouts
        ? boxesTr("No layouts from this format have been assigned to any of the section types in the project yet. "
                  "If no layouts are assigned, all text formatting will be based on how documents appear in the "
                  "editor.")
        : boxesTr("This format does not define any section layouts, so all text formatting will be based on how "
                  "text documents appear in the editor.");
    const std::optional<QFont> overrideFont = overrideFontFor(formatSettings, fileType, true);
    if (overrideFont)
        message += QStringLiteral("\n")
            + boxesTr("All text will use the font face \"%1\".").arg(platform::FontManager::fullName(*overrideFont));
    if (hasLayouts)
        message
            += QStringLiteral("\n") + boxesTr("Please click on \"Assign Section Layouts...\" below to set up layouts.");

    platform::ParagraphStyle style;
    // Each newline in the message starts a paragraph, so this spacing is what sets its lines
    // apart.
    style.setParagraphSpacingBefore(6);
    QColor colour;
    if (hasLayouts) {
        colour = darkMode ? QColor::fromRgbF(0.36f, 0.22f, 0.07f) : QColor::fromRgbF(0.44f, 0.22f, 0.0f);
    } else {
        colour = QColor(0, 0, 0);
        colour.setAlphaF(0.5);
    }
    platform::MutableAttributedString text(message,
        {{platform::FontAttributeName, QVariant::fromValue(platform::FontManager::systemFont(12))},
            {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)},
            {platform::ForegroundColorAttributeName, QVariant::fromValue(colour)}});
    if (overrideFont)
        convertToOverrideFont(text, *overrideFont);
    info.insert(QStringLiteral("previewText"), QVariant::fromValue(platform::AttributedString(text)));
    return info;
}
