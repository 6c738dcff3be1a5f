// The compile styles of a format: they take the place of the project's styles of the same name and kind in
// the compiled text, serve as body styles of section layouts, and carry the options the style-options pass
// acts on. They keep their own styles manager with the style list of the compile.
#include "PLMCompileStyles.h"

#include "app/compile/PLMCompileStyleOptions.h"

#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "framework/styles/JXStyle.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QFont>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;

namespace compilestyles {

// The RTF writer's style key for a style listed even when no text uses it (the writer's options header
// clashes with the compile's attribute names, so the key is spelled here).
const QString AlwaysIncludeInDocument = QStringLiteral("JXRTFStyleAlwaysIncludeInDocument");

// The compile styles answer their styles manager's question for default attributes.
class StylesDelegate : public JXStylesManagerDelegate {
public:
    // The delegate keeps a reference, so the PLMCompileStyles object has to live as long as the
    // delegate does; that object owns it.
    explicit StylesDelegate(const PLMCompileStyles& styles)
        : m_styles(styles)
    {
    }
    std::optional<Attributes> defaultAttributesForStylesManager_textView(JXStylesManager&, JXBaseTextView*) override
    {
        return m_styles.defaultAttributesForCompileStyles();
    }

private:
    const PLMCompileStyles& m_styles;
};

// The attributes may be stored as an Attributes value or as a plain map. Anything else ends up as
// an empty set.
Attributes attributesFromValue(const QVariant& value)
{
    if (value.canConvert<Attributes>())
        return value.value<Attributes>();
    return Attributes(value.toMap());
}

Attributes withFontFamily(Attributes attributes, const QString& family)
{
    // Attributes without a font start from the user font, so the result has a font in the
    // requested family even when the style named none.
    const QVariant font = attributes.value(platform::FontAttributeName);
    const QFont base = font.canConvert<QFont>() ? font.value<QFont>() : platform::FontManager::userFont(0);
    attributes.insert(platform::FontAttributeName, platform::FontManager::convertFontToFamily(base, family));
    return attributes;
}

// Returns the ranges as a list, so callers can change the text while they walk through them. Runs
// without a valid value are left out.
QList<Range> runsOf(const AttributedString& text, const QString& name, Range limit)
{
    QList<Range> runs;
    text.enumerateAttribute(name, limit, {}, [&](const QVariant& value, Range run, bool&) {
        if (value.isValid())
            runs.append(run);
    });
    return runs;
}

} // namespace compilestyles

PLMCompileStyles::PLMCompileStyles(PLMCompileStyleOptions& styleOptions, PLMCompileCurrentSettings settings,
    PLMProjectPort* const& document, Hooks hooks)
    : m_styleOptions(styleOptions)
    , m_settings(settings)
    , m_mainDocument(document)
    , m_hooks(std::move(hooks))
{
}

PLMCompileStyles::~PLMCompileStyles() = default;

JXStylesManager& PLMCompileStyles::stylesManager()
{
    // Created at first use. The manager does not read styles from disk, so its list is the one
    // prepareStylesForCompileForPreviewOnly gives it. It receives the delegate as a bare pointer,
    // which is why the delegate is kept in a member of its own.
    if (!m_stylesManager) {
        m_stylesManager = std::make_unique<JXStylesManager>();
        m_stylesManager->setReadsStylesFromDisk(false);
        m_stylesManagerDelegate = std::make_unique<compilestyles::StylesDelegate>(*this);
        m_stylesManager->setDelegate(m_stylesManagerDelegate.get());
    }
    return *m_stylesManager;
}

JXStylesManager* PLMCompileStyles::projectStylesManager() const
{
    // Null without a project, so callers have to check.
    return mainDocument() ? &PLMProjectModelsPort::of(mainDocument())->stylesManager() : nullptr;
}

Attributes PLMCompileStyles::defaultAttributesForCompileStyles() const
{
    // HTML5 e-books start from the base attributes of the format; the other outputs start from the
    // user font and the default paragraph style.
    if (isHTML5EBookOutputType(compileFileType()))
        return compilestyles::attributesFromValue(formatCompileOptions().value(PLMCompileFormatEBookBaseAttributes));
    return {{platform::FontAttributeName, platform::FontManager::userFont(0)},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(ParagraphStyle::defaultParagraphStyle())}};
}

bool PLMCompileStyles::fileFormatSupportsStyleNameOverrides(quint64 type)
{
    // In other outputs a compile style keeps its own name even when an override name is set.
    return type == PLMCompileOutputType::RTF || type == PLMCompileOutputType::DOCX || type == PLMCompileOutputType::DOC
        || type == PLMCompileOutputType::ODT;
}

double PLMCompileStyles::rightIndentMatchingLeftMarginForAttributes(const Attributes& attributes) const
{
    const QVariant value = attributes.value(platform::ParagraphStyleAttributeName);
    if (!value.canConvert<ParagraphStyle>())
        return 0;
    const double headIndent = value.value<ParagraphStyle>().headIndent();
    // Without a left indent there is nothing to match, and the answer is 0 rather than the full
    // width between the margins.
    if (headIndent == 0)
        return 0;
    const platform::PrintInfo printInfo = m_hooks.printInfoModifiedForPrinting();
    // The position of the right edge, measured across the text width, that leaves the same gap as
    // on the left. Paper 612 wide with margins of 72 and a head indent of 36 gives 612 - 72 - 72 -
    // 36 = 432.
    return printInfo.paperSize().width() - printInfo.leftMargin() - printInfo.rightMargin() - headIndent;
}

void PLMCompileStyles::prepareStylesForCompileForPreviewOnly(bool previewOnly)
{
    using namespace compilestyles;
    const JXStyleList projectStyles
        = mainDocument() ? PLMProjectModelsPort::of(mainDocument())->stylesManager().styles() : JXStyleList();
    const QVariantList compileStyles = formatCompileOptions().value(PLMCompileFormatStyles).toList();
    const bool overrideNames = fileFormatSupportsStyleNameOverrides(compileFileType());

    QHash<QString, QString> map;
    QStringList overridden;
    // A preview leaves the map and the overridden list empty, so the compile styles keep their own
    // IDs and the project's styles are all copied next to them further down.
    if (!previewOnly) {
        for (const QVariant& entry : compileStyles) {
            const QVariantMap compileStyle = entry.toMap();
            const QString name = compileStyle.value(PLMCompileFormatStyleName).toString();
            const bool isCharacter
                = compileStyle.value(PLMCompileFormatStyleType).toLongLong() == JXStyleType::Character;
            for (const JXStyleRef& projectStyle : projectStyles) {
                // A match needs the same name, whatever its case, and the same kind: a character
                // style never takes the place of a paragraph style of that name.
                if (projectStyle->name().compare(name, Qt::CaseInsensitive) != 0
                    || projectStyle->isCharacterStyle() != isCharacter)
                    continue;
                // When several project styles match, the map keeps the last one, while all of them
                // are listed as overridden and so left out of the copies below.
                map.insert(compileStyle.value(PLMCompileFormatStyleIdentifier).toString(), projectStyle->uuid());
                if (!overridden.contains(projectStyle->uuid()))
                    overridden.append(projectStyle->uuid());
            }
        }
    }
    m_compileToProjectStylesIDMap = map;
    m_overriddenProjectStylesIDs = overridden;

    JXStyleList newStyles;
    QStringList deletion, flattenNext, flattenFirst, singleParagraphOnly, rawMarkup;
    QHash<QString, QVariantMap> prefixSuffix;
    const std::optional<QString> family = m_hooks.overrideFontFamilyName();
    const bool convertsFamily = family && !family->isEmpty();
    for (const QVariant& entry : compileStyles) {
        const QVariantMap compileStyle = entry.toMap();
        const QString identifier = compileStyle.value(PLMCompileFormatStyleIdentifier).toString();
        // A matched compile style is built under the project style's ID. Text that already carries
        // that ID then finds the compile style without being changed. All the lists below hold
        // this ID too, not the one from the format.
        const QString id = map.value(identifier, identifier);
        const qint64 type = compileStyle.value(PLMCompileFormatStyleType).toLongLong();
        const bool isCharacter = type == JXStyleType::Character;
        JXStyleRef style = JXStyle::create();
        style->setUUID(id);
        const QString overrideName = compileStyle.value(PLMCompileFormatStyleOverrideName).toString();
        style->setName(overrideNames && !overrideName.isEmpty()
                ? overrideName
                : compileStyle.value(PLMCompileFormatStyleName).toString());
        style->setType(type);
        style->setAffectsFont(compileStyle.value(PLMCompileFormatStyleAffectsFont).toBool());
        style->setAffectsFontSize(compileStyle.value(PLMCompileFormatStyleAffectsFontSize).toBool());
        Attributes attributes = attributesFromValue(compileStyle.value(PLMCompileFormatStyleAttributes));
        // The family is changed before the style gets its attributes; the right indent is worked
        // out from the same set afterwards.
        if (convertsFamily)
            attributes = withFontFamily(attributes, *family);
        if (compileStyle.value(PLMCompileFormatStyleMatchRightIndentWithLeft).toBool()) {
            const double tail = rightIndentMatchingLeftMarginForAttributes(attributes);
            const QVariant value = attributes.value(platform::ParagraphStyleAttributeName);
            // Written back only where it differs, and only for attributes that have a paragraph
            // style to carry it.
            if (value.canConvert<ParagraphStyle>() && value.value<ParagraphStyle>().tailIndent() != tail) {
                ParagraphStyle paragraph = value.value<ParagraphStyle>();
                paragraph.setTailIndent(tail);
                attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(paragraph));
            }
            style->setValue(PLMCompileFormatStyleMatchRightIndentWithLeft, true);
        }
        style->setAttributes(attributes);
        // The format's entry supplies no lists here, so the lists of the project style that this
        // one replaces are taken over.
        if (overridden.contains(id) && mainDocument()) {
            const JXStyleRef projectStyle = PLMProjectModelsPort::of(mainDocument())->stylesManager().styleWithID(id);
            if (projectStyle && !projectStyle->textLists().isEmpty())
                style->setTextLists(projectStyle->textLists());
        }
        // Added before the deletion check, so a style whose text is deleted is still known to the
        // manager.
        newStyles.append(style);

        // Text that is deleted needs no indents, raw markup or strings, so the other options of
        // the style are not collected.
        if (compileStyle.value(PLMCompileFormatStyleDeleteText).toBool()) {
            deletion.append(id);
            continue;
        }
        // Indents belong to paragraphs; a character style with these options set is not listed.
        if (!isCharacter) {
            if (compileStyle.value(PLMCompileFormatStyleRemoveNextParagraphHeadIndent).toBool())
                flattenNext.append(id);
            if (compileStyle.value(PLMCompileFormatStyleRemoveFirstParagraphHeadIndent).toBool()) {
                flattenFirst.append(id);
                // Nested on purpose of its meaning: the single-paragraph limit is only read for
                // styles that are in the first-indent list.
                if (compileStyle.value(PLMCompileFormatStyleRemoveFirstIndentOnlyAffectsSingleParagraphs).toBool())
                    singleParagraphOnly.append(id);
            }
        }
        if (compileStyle.value(PLMCompileFormatStyleTreatAsRawMarkup).toBool())
            rawMarkup.append(id);
        // All four keys are present in each entry, and the paragraph strings stay empty for
        // character styles.
        QVariantMap strings {
            {PLMCompileFormatStylePrefixString, compileStyle.value(PLMCompileFormatStylePrefixString).toString()},
            {PLMCompileFormatStyleSuffixString, compileStyle.value(PLMCompileFormatStyleSuffixString).toString()},
            {PLMCompileFormatStyleParagraphPrefixString, QString()},
            {PLMCompileFormatStyleParagraphSuffixString, QString()}};
        if (!isCharacter) {
            for (const QString& key :
                {PLMCompileFormatStyleParagraphPrefixString, PLMCompileFormatStyleParagraphSuffixString})
                strings.insert(key, compileStyle.value(key).toString());
        }
        // A style with four empty strings gets no entry. If that leaves no entries at all, the
        // info is passed as absent, and notes are not set aside for nothing.
        if (std::any_of(
                strings.cbegin(), strings.cend(), [](const QVariant& value) { return !value.toString().isEmpty(); }))
            prefixSuffix.insert(id, strings);
    }
    // Turns an empty list into none, which is the form the early exits of the style options test
    // for.
    const auto stored
        = [](const QStringList& list) { return list.isEmpty() ? std::nullopt : std::optional<QStringList>(list); };
    m_styleOptions.setStyleIDLists(stored(deletion), stored(flattenNext), stored(flattenFirst),
        stored(singleParagraphOnly), stored(rawMarkup),
        prefixSuffix.isEmpty() ? std::nullopt : std::optional<QHash<QString, QVariantMap>>(prefixSuffix));

    for (const JXStyleRef& projectStyle : projectStyles) {
        if (overridden.contains(projectStyle->uuid()))
            continue;
        // A new style object is made from the values, so changing its font family here does not
        // change the project's own style.
        JXStyleRef copy = JXStyle::create(projectStyle->values());
        if (convertsFamily)
            copy->setAttributes(withFontFamily(copy->attributes(), *family));
        newStyles.append(copy);
    }
    // The compile styles come first in the list and the remaining project styles after them.
    stylesManager().setStyles(newStyles);
}

void PLMCompileStyles::cleanUpStylesVariables()
{
    // The styles manager and its list are kept. With an empty map, swapping IDs and looking up
    // body styles leave the IDs as they are.
    m_compileToProjectStylesIDMap.clear();
    m_overriddenProjectStylesIDs.clear();
    m_styleOptions.releaseAfterCompile();
}

void PLMCompileStyles::swapCompileStyleIDsForProjectStyleIDsWhereNecessaryInText(MutableAttributedString& text) const
{
    // An empty map means that no compile style took the place of a project style, so the IDs in
    // the text already match the manager's.
    if (m_compileToProjectStylesIDMap.isEmpty() || text.isEmpty())
        return;
    text.beginEditing();
    for (const QString& name : {JXParagraphStyleIDAttributeName, JXCharacterStyleIDAttributeName}) {
        QList<std::pair<Range, QString>> swaps;
        text.enumerateAttribute(name, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            // Text can carry an ID as the format spells it, but the manager knows a matched style
            // only by the project's ID. Without the swap such text would point to a style that is
            // not in the list.
            const auto found = m_compileToProjectStylesIDMap.constFind(value.toString());
            if (value.isValid() && found != m_compileToProjectStylesIDMap.constEnd())
                swaps.append({run, found.value()});
        });
        for (const auto& [run, id] : std::as_const(swaps))
            text.addAttribute(name, id, run);
    }
    text.endEditing();
}

MutableAttributedString PLMCompileStyles::
    attributedStringWithCompileStylesAppliedFromAttributedString_overridesTextFormatting_bodyCompileParagraphStyleID_bodyCompileCharacterStyle(
        const AttributedString& text, bool overrides, const QString& givenBodyParagraphStyleID,
        const QString& givenBodyCharacterStyleID)
{
    using namespace compilestyles;
    JXStylesManager& manager = stylesManager();
    if (text.isEmpty() || manager.styles().isEmpty())
        return MutableAttributedString(text);
    // The caller passes IDs as the format spells them. They are translated like those in the text;
    // an ID that is not in the map, an empty one included, passes through unchanged.
    const QString bodyParagraph
        = m_compileToProjectStylesIDMap.value(givenBodyParagraphStyleID, givenBodyParagraphStyleID);
    const QString bodyCharacter
        = m_compileToProjectStylesIDMap.value(givenBodyCharacterStyleID, givenBodyCharacterStyleID);
    const Range whole(0, text.length());
    const bool hasStyles = !runsOf(text, JXParagraphStyleIDAttributeName, whole).isEmpty()
        || !runsOf(text, JXCharacterStyleIDAttributeName, whole).isEmpty();
    // Text without a single style ID is not reset and keeps its formatting. It only gets the body
    // IDs, over its full length, and only when the layout overrides the formatting.
    if (!hasStyles) {
        MutableAttributedString copy(text);
        if (overrides) {
            if (!bodyParagraph.isEmpty())
                copy.addAttribute(JXParagraphStyleIDAttributeName, bodyParagraph, whole);
            if (!bodyCharacter.isEmpty())
                copy.addAttribute(JXCharacterStyleIDAttributeName, bodyCharacter, whole);
        }
        return copy;
    }

    MutableAttributedString styled(text);
    styled.beginEditing();
    // Text that keeps its own formatting hides its style IDs from the reset.
    const QString temporaryParagraph = QStringLiteral("TempParaStyle");
    const QString temporaryCharacter = QStringLiteral("TempCharStyle");
    // True for an overridden project style that itself asks for preserved formatting. There the
    // preserve mark comes from the style and not from the writer's own choice, so the ID stays
    // visible and the reset can apply the compile style.
    const auto keepsOwnStyle = [&](const QString& id) {
        if (!m_overriddenProjectStylesIDs.contains(id) || !mainDocument())
            return false;
        const JXStyleRef projectStyle = PLMProjectModelsPort::of(mainDocument())->stylesManager().styleWithID(id);
        return projectStyle && projectStyle->attributes().value(JXPreserveFormattingAttributeName).toBool();
    };
    for (const Range& preserved : runsOf(styled, JXPreserveFormattingAttributeName, whole)) {
        for (const auto& [name, temporary] : {std::pair {JXParagraphStyleIDAttributeName, temporaryParagraph},
                 std::pair {JXCharacterStyleIDAttributeName, temporaryCharacter}}) {
            QList<std::pair<Range, QVariant>> moves;
            styled.enumerateAttribute(name, preserved, {}, [&](const QVariant& value, Range run, bool&) {
                if (value.isValid() && !keepsOwnStyle(value.toString()))
                    moves.append({run, value});
            });
            // Parked under another attribute name, the ID survives the reset without the reset
            // seeing a style to apply.
            for (const auto& [run, value] : std::as_const(moves)) {
                styled.removeAttribute(name, run);
                styled.addAttribute(temporary, value, run);
            }
        }
    }

    // Notes are styled on their own, without the body styles.
    QList<std::pair<Range, AttributedString>> notes;
    // When neither kind of reset is going to run, notes need no separate treatment.
    if (overrides || !m_overriddenProjectStylesIDs.isEmpty()) {
        for (const QString& noteName : {JXFootnoteAttributeName, JXAnnotationAttributeName}) {
            for (const Range& run : runsOf(styled, noteName, whole)) {
                const QVariant value = styled.attribute(noteName, run.location);
                // A copy taken before the reset. IDs hidden above go along with it under their
                // temporary names and get their proper names back in the nested call or in the
                // loop after the notes return.
                MutableAttributedString note(styled.attributedSubstring(run));
                // Keeps the nested call from finding the same note and calling itself without end.
                note.removeAttribute(noteName, Range(0, note.length()));
                MutableAttributedString styledNote
                    = attributedStringWithCompileStylesAppliedFromAttributedString_overridesTextFormatting_bodyCompileParagraphStyleID_bodyCompileCharacterStyle(
                        note, overrides, QString(), QString());
                styledNote.addAttribute(noteName, value, Range(0, styledNote.length()));
                notes.append({run, styledNote});
            }
        }
    }

    // With overrides, each style is reset and text colours are kept. Without them, only the styles
    // replaced by compile styles are reset, and colours are not kept; other text stays untouched.
    if (overrides)
        manager.resetTextToUseDefaultStyles_ignoredAttributeNames_onlyResetStylesWithIDs_retainTextColors(
            styled, {}, std::nullopt, true);
    else if (!m_overriddenProjectStylesIDs.isEmpty())
        manager.resetTextToUseDefaultStyles_ignoredAttributeNames_onlyResetStylesWithIDs_retainTextColors(
            styled, {}, m_overriddenProjectStylesIDs, false);

    // Puts the notes back over whatever the reset did to them. The ranges were taken before it and
    // are used front to back, so this relies on each styled note being as long as its range; a
    // range past the end is skipped.
    for (const auto& [range, note] : std::as_const(notes)) {
        if (range.location + range.length <= styled.length())
            styled.replaceCharacters(range, note);
    }

    // This has to come before the body styles: text whose ID is still hidden would look unstyled
    // there and be given the body ID.
    for (const auto& [name, temporary] : {std::pair {JXParagraphStyleIDAttributeName, temporaryParagraph},
             std::pair {JXCharacterStyleIDAttributeName, temporaryCharacter}}) {
        QList<std::pair<Range, QVariant>> moves;
        styled.enumerateAttribute(
            temporary, Range(0, styled.length()), {}, [&](const QVariant& value, Range run, bool&) {
                if (value.isValid())
                    moves.append({run, value});
            });
        for (const auto& [run, value] : std::as_const(moves)) {
            styled.removeAttribute(temporary, run);
            styled.addAttribute(name, value, run);
        }
    }

    if (overrides) {
        for (const auto& [name, body] : {std::pair {JXParagraphStyleIDAttributeName, bodyParagraph},
                 std::pair {JXCharacterStyleIDAttributeName, bodyCharacter}}) {
            // An empty body ID means that the layout names no style of this kind, and the text
            // stays without one.
            if (body.isEmpty())
                continue;
            // Notes were styled on their own and take no body style.
            QList<Range> unstyled;
            styled.enumerateAttributes(
                Range(0, styled.length()), {}, [&](const Attributes& attributes, Range run, bool&) {
                    // Paragraph and character IDs are tested separately, so text with only a
                    // character style still gets the body paragraph style.
                    if (!attributes.contains(name) && !attributes.contains(JXFootnoteAttributeName)
                        && !attributes.contains(JXAnnotationAttributeName))
                        unstyled.append(run);
                });
            for (const Range& run : std::as_const(unstyled))
                styled.addAttribute(name, body, run);
        }
    }
    styled.endEditing();
    return styled;
}

std::optional<QVariantList> PLMCompileStyles::rtfStylesForCompiledText(const AttributedString& text)
{
    using namespace compilestyles;
    JXStylesManager& manager = stylesManager();
    QStringList used;
    const QString normal = platform::localized("Normal");
    for (const JXStyleRef& style : manager.styles()) {
        // The paragraph style with the localized name for "Normal" counts as used even when no
        // text carries it.
        if (!style->isCharacterStyle() && style->name() == normal && !used.contains(style->uuid()))
            used.append(style->uuid());
    }
    for (const QString& name : {JXParagraphStyleIDAttributeName, JXCharacterStyleIDAttributeName}) {
        // IDs are added in the order in which they first appear, paragraph styles before character
        // styles, each once.
        text.enumerateAttribute(name, Range(0, text.length()), {}, [&](const QVariant& value, Range, bool&) {
            if (value.isValid() && !used.contains(value.toString()))
                used.append(value.toString());
        });
    }
    // None here means that no style is in use at all; styles marked for constant inclusion do not
    // change that.
    if (used.isEmpty())
        return std::nullopt;
    QVariantList result;
    QStringList included;
    for (const JXStyleRef& style : manager.styles()) {
        // These come first, in the manager's order. The list of included IDs keeps a style that is
        // also used in the text from being written twice.
        if (style->value(AlwaysIncludeInDocument).toBool() && !included.contains(style->uuid())) {
            result.append(style->values());
            included.append(style->uuid());
        }
    }
    for (const QString& id : std::as_const(used)) {
        const JXStyleRef style = manager.styleWithID(id);
        // An ID that the manager does not know is passed over, so the result can have fewer
        // entries than there are IDs in the text.
        if (style && !included.contains(id)) {
            result.append(style->values());
            included.append(id);
        }
    }
    return result;
}
