// RTF-based output can carry the project's script elements as real paragraph styles: each element becomes a
// style, always written to the document's style sheet, and every paragraph in an element carries its style.
#include "app/compile/PLMCompileScriptFormatting.h"

#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/ports/PLMProjectFormatsPort.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/JXScriptElementKeys.h"
#include "app/script/PLMProjectScriptFormat.h"
#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/styles/JXStyle.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"

using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

void PLMCompileScriptFormatting::applyScriptwritingStylesIfNecessaryToText(MutableAttributedString& text)
{
    if (!currentFormatUsesRTFBase() || !m_mainDocument
        || !m_formatCompileOptions.value(PLMCompileFormatRTFIncludeScriptElementsAsStyles).toBool())
        return;
    const PLMScriptSettings settings = PLMProjectFormatsPort::of(m_mainDocument)->currentScriptSettings();
    applyScriptElementStyles_units_toText(settings.elements, settings.paragraphStyleUnits, text);
}

bool PLMCompileScriptFormatting::applyScriptElementStyles_units_toText(
    const QList<QVariantMap>& elements, qint64 units, MutableAttributedString& text)
{
    JXScreenplayTextHelper helper;
    helper.setScriptElements(elements);
    helper.setParagraphStyleUnits(quint64(units));
    // Without an override family the elements keep their own fonts.
    const std::optional<QString> family = overrideFontFamilyName();

    // The hash finds a style by element index, which is also the tag the helper returns for a
    // paragraph; the list keeps the elements' order, which the hash doesn't.
    QHash<qint64, JXStyleRef> styles;
    JXStyleList ordered;
    for (qint64 index = 0; index < elements.size(); ++index) {
        // An element without attributes gets no style. Its index stays absent from the hash, so
        // its paragraphs are passed over below.
        Attributes attributes = helper.scriptElementAttributes().value(index);
        if (attributes.isEmpty())
            continue;
        const QVariantMap& element = elements.at(index);
        bool allCaps = element.value(JXScriptElementAllCapsKey).toBool();
        const QVariant fontValue = attributes.value(platform::FontAttributeName);
        if (fontValue.canConvert<QFont>()) {
            QFont font = fontValue.value<QFont>();
            if (family)
                font = platform::FontManager::convertFontToFamily(font, *family);
            // An element with a delimiter changes its look inside the paragraph. Its style takes
            // no bold and no capitals, and is italic only if the element asks for italics after
            // the delimiter.
            if (!element.value(JXScriptElementStyleDelimiterKey).toString().isEmpty()) {
                font.setBold(false);
                font.setItalic(element.value(JXScriptElementItalicsAfterDelimiterKey).toBool());
                allCaps = false;
            }
            attributes.insert(platform::FontAttributeName, QVariant::fromValue(font));
        }
        JXStyleRef style = JXStyle::create();
        // IDs are new on each call, so the IDs put on the text and the styles handed to the
        // manager must come from the same call.
        style->setUUID(JXStringUtilities::uniqueString());
        style->setName(element.value(JXScriptElementTitleKey).toString());
        style->setType(0);
        style->setAffectsFont(true);
        style->setAffectsFontSize(true);
        style->setValue(QStringLiteral("AllCaps"), allCaps);
        // The next element's index for now; its style's UUID once every style exists.
        style->setValue(JXStyleNextStyleUUIDKey,
            element.contains(JXScriptElementNextElementOnReturnKey)
                ? element.value(JXScriptElementNextElementOnReturnKey).toLongLong()
                : qint64(-1));
        style->setAttributes(attributes);
        style->setValue(JXRTFStyleAlwaysIncludeInDocument, true);
        styles.insert(index, style);
        ordered.append(style);
    }
    // A second pass, because an element may name a later one: element 0 followed by element 1
    // can't be resolved while style 1 doesn't exist. An index of -1, or one without a style, loses
    // the entry, so no bare index remains as an ID.
    for (const JXStyleRef& style : std::as_const(ordered)) {
        const qint64 next = style->value(JXStyleNextStyleUUIDKey).toLongLong();
        if (styles.contains(next))
            style->setNextStyleUUID(styles.value(next)->uuid());
        else
            style->remove(JXStyleNextStyleUUIDKey);
    }

    bool applied = false;
    text.beginEditing();
    const QString& string = text.string();
    qsizetype at = 0;
    while (at < text.length()) {
        const platform::ParagraphBounds bounds = platform::paragraphBounds(string, Range(at, 0));
        // The paragraph's first character decides, and the style ID then covers the whole
        // paragraph with its line break. Only attributes change, so the bounds stay valid
        // throughout.
        const qint64 tag = helper.elementTagForAttributes(text.attributesAtIndex(at));
        if (styles.contains(tag)) {
            text.addAttribute(JXParagraphStyleIDAttributeName, styles.value(tag)->uuid(),
                Range(bounds.start, bounds.end - bounds.start));
            applied = true;
        }
        at = bounds.end > at ? bounds.end : at + 1;
    }
    text.endEditing();
    // The manager is touched only when a paragraph was matched, so a call that matches none works
    // without compile styles. After a match all element styles are added, including those no
    // paragraph uses.
    if (applied) {
        JXStylesManager& manager = stylesManager();
        // Puts the new styles ahead of the existing ones, which keep their order.
        manager.setStyles(ordered + manager.styles());
    }
    return applied;
}
