// What the screenplay writers take beside the script text: the FDX title page, header and footer, page
// layout, side margins, numbered elements and revision colours, and the Fountain title-page fields.
#include "app/compile/PLMCompileScreenplayWriterSettings.h"
#include "app/compile/PLMCompileHeadersAndFooters.h"
#include "app/compile/PLMCompilePlaceholders.h"
#include "app/compile/PLMCompileTextOptions.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/compile/PLMCompileRevisionColors.h"
#include "app/compile/PLMScriptTitlePageFields.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectFormatsPort.h"
#include "app/script/JXFDXConverter.h"
#include "app/script/JXScriptElementKeys.h"
#include "framework/conversion/JXAttributedStringNoteStripping.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"

#include "app/script/PLMProjectScriptFormat.h"
#include <QSizeF>
#include <cmath>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

// Derives the values the script writers need from the compile's option maps, the page settings
// hook and the user defaults. Both the FDX title page text and the Fountain fields start from the
// same lookup of the title page item, which asks the hooks afresh on each call because nothing is
// cached. The option maps, the output type and the project pointer are held as references, so the
// variables passed in here must outlive the object, and a temporary must not be passed. Page
// settings arrive in points; the paper size and side margins leave in inches, the other margins in
// points.
PLMCompileScreenplayWriterSettings::PLMCompileScreenplayWriterSettings(const QVariantMap& projectCompileOptions,
    const QVariantMap& formatCompileOptions, const QVariantMap& formatSettings, const quint64& compileFileType,
    PLMProjectPort* const& document, Owners owners, Hooks hooks)
    : m_projectCompileOptions(projectCompileOptions)
    , m_formatCompileOptions(formatCompileOptions)
    , m_formatSettings(formatSettings)
    , m_compileFileType(compileFileType)
    , m_mainDocument(document)
    , m_owners(owners)
    , m_hooks(std::move(hooks))
{
}

// Null means that no item serves as title page, and callers treat it as an ordinary result. The
// cheap option test comes first, so the item lists are not built when the project has no title
// page.
PLMBinderDocumentPointer PLMCompileScreenplayWriterSettings::FDXTitlePageBinderDocument()
{
    if (!m_projectCompileOptions.value(PLMCompileProjectFDXFirstPageIsTitle).toBool())
        return nullptr;
    const PLMBinderDocumentList items = m_hooks.binderDocumentsToCompile();
    if (items.isEmpty())
        return nullptr;
    const PLMBinderDocumentPointer candidate = items.constFirst();
    // The compiled group stands in for the draft here, so its first item qualifies without a look
    // at the draft folder.
    if (m_projectCompileOptions.value(PLMCompileProjectTreatCompileGroupAsWholeDraft).toBool())
        return candidate;
    // The title page is the first item of the whole draft, and only when the compile starts with it.
    PLMBinderTree* binder = binderController();
    if (!binder || !binder->draftFolder())
        return nullptr;
    // The draft is listed with the compile's own inclusion, type and format, so both lists follow
    // the same choices. If this gives A, B, C, a compile that starts with A gets A as its title
    // page, while one that starts with B gets null.
    const PLMBinderDocumentList draft = m_hooks.binderDocumentsWithDescendants(binder->draftFolder(),
        m_projectCompileOptions.value(PLMCompileProjectIncludedTag).toLongLong(), m_compileFileType,
        m_formatCompileOptions.value(PLMCompileFormatIdentifier).toString(), m_projectCompileOptions, m_formatSettings);
    return !draft.isEmpty() && draft.constFirst() == candidate ? candidate : nullptr;
}

// No value means there is no title page item or no project. An item without a text storage still
// gives a result, made from an empty text.
std::optional<AttributedString> PLMCompileScreenplayWriterSettings::titlePageFDXAttributedString()
{
    const PLMBinderDocumentPointer item = FDXTitlePageBinderDocument();
    if (!item || !m_mainDocument)
        return std::nullopt;
    const std::shared_ptr<JXTextStorage> storage
        = PLMItemTextStoragesPort::of(m_mainDocument)->mainTextStorageForBinderDocument(item);
    // Notes go before the placeholders are filled in, so placeholders inside a note are never
    // worked out and text that a placeholder brings in is not stripped.
    MutableAttributedString text
        = JXAttributedStringAdditions::attributedStringByStrippingAnnotations_andFootnotes_includingLinkedNotes(
            storage ? AttributedString(*storage) : AttributedString(), true, true, true);
    m_owners.placeholders.replaceVariablesInMutableTextOrString_removeEscapes(text, true);
    m_owners.placeholders.replaceBinderDocumentVariablesInText_forBinderDocument_updateImageVariables(text, item, true);
    // The text options come last so that they also act on the text the placeholders put in.
    return m_owners.textOptions.attributedStringByApplyingTextOptionsToAttributedString_canConvertPlainTextSpacing(
        text, false);
}

std::optional<QFont> PLMCompileScreenplayWriterSettings::dominantFontOfText(const AttributedString& text)
{
    struct Entry {
        QString family;
        double size = 0;
        qsizetype count = 0;
    };
    // A QHash has no dependable order, so this list keeps the keys by first appearance and makes
    // the choice between equal counts repeatable.
    QList<QString> order;
    QHash<QString, Entry> entries;
    text.enumerateAttribute(
        platform::FontAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            if (!value.canConvert<QFont>())
                return;
            const QFont font = value.value<QFont>();
            // Rounding the size groups near sizes: 11.8 and 12.0 points of one family share a key
            // ending in 12, while 11.4 falls under 11.
            const QString key = QStringLiteral("%1-%2").arg(font.family()).arg(std::lround(font.pointSizeF()));
            if (!entries.contains(key))
                order.append(key);
            // Each run overwrites the family and exact size but adds to the count. Thirty
            // characters at 12.0 followed by five at 11.8 leave a count of 35 and a size of 11.8.
            Entry& entry = entries[key];
            entry.family = font.family();
            entry.size = font.pointSizeF();
            entry.count += run.length;
        });
    // Starting below zero lets the first entry win whatever its count, and the strict comparison
    // below keeps the earlier font on a tie.
    qsizetype best = -1;
    const Entry* chosen = nullptr;
    for (const QString& key : std::as_const(order)) {
        const Entry& entry = entries[key];
        if (entry.count > best) {
            best = entry.count;
            chosen = &entry;
        }
    }
    if (!chosen)
        return std::nullopt;
    // Only family and size are handed on, so the bold or italic of the counted runs plays no part.
    return platform::FontManager::fontWithName(chosen->family, chosen->size);
}

QVariantMap PLMCompileScreenplayWriterSettings::FDXHeaderFooterAttributesForCompiledText(const AttributedString& text)
{
    QVariantMap attributes;
    // Without any font in the text, the header and footer keep the fonts they came with.
    const std::optional<QFont> font = dominantFontOfText(text);
    const auto withFont = [&](const AttributedString& piece) {
        MutableAttributedString copy(piece);
        if (font)
            copy.addAttribute(platform::FontAttributeName, *font, Range(0, copy.length()));
        return QVariant::fromValue(AttributedString(copy));
    };
    // An empty header or footer leaves its key out of the map altogether, whereas the three page
    // keys below are always set.
    if (const AttributedString header = m_owners.headersAndFooters.attributedHeaderString(); !header.isEmpty())
        attributes.insert(QStringLiteral("Header"), withFont(header));
    if (const AttributedString footer = m_owners.headersAndFooters.attributedFooterString(); !footer.isEmpty())
        attributes.insert(QStringLiteral("Footer"), withFont(footer));
    const bool firstPageIsTitle = m_projectCompileOptions.value(PLMCompileProjectFDXFirstPageIsTitle).toBool();
    attributes.insert(QStringLiteral("ShowsHeaderOnFirstPage"), qint64(firstPageIsTitle ? 0 : 1));
    attributes.insert(QStringLiteral("ShowsFooterOnFirstPage"), qint64(firstPageIsTitle ? 0 : 1));
    // With a title page that is not counted the numbering starts at 0, which makes the page after
    // it number 1. A counted title page, or none, starts at 1.
    attributes.insert(QStringLiteral("StartingPageNumber"),
        qint64(
            m_formatCompileOptions.value(PLMCompileFormatCountFirstScriptPage).toBool() || !firstPageIsTitle ? 1 : 0));
    return attributes;
}

QVariantMap PLMCompileScreenplayWriterSettings::FDXPageLayoutAttributes() const
{
    const QVariantMap page = pageSettingsInPoints();
    const QSizeF paper = page.value(QStringLiteral("PaperSize")).toSizeF();
    // Without a paper size the page is a portrait US Letter page, as screenplays are written.
    const QSizeF inches
        = paper.isValid() && !paper.isEmpty() ? QSizeF(paper.width() / 72.0, paper.height() / 72.0) : QSizeF(8.5, 11);
    // A missing margin becomes 72 points, one inch, but a margin explicitly set to 0 stays 0.
    const auto margin = [&](const QString& key) {
        const QVariant value = page.value(key);
        return value.isValid() ? value.toDouble() : 72.0;
    };
    // The header and footer margins are half of these two, so a top margin of 72 points puts the
    // header at 36.
    const double top = margin(QStringLiteral("TopMargin"));
    const double bottom = margin(QStringLiteral("BottomMargin"));
    QColor invisibles = platform::UserDefaults::standard().colorForKey(QStringLiteral("PLMInvisibleCharactersColor"));
    if (!invisibles.isValid())
        invisibles = QColor::fromRgbF(0.5, 0.5, 0.5);
    return {{QStringLiteral("PageBackgroundColor"), QColor(Qt::white)},
        {QStringLiteral("ForegroundColor"), QColor(Qt::black)}, {QStringLiteral("InvisiblesColor"), invisibles},
        {QStringLiteral("PageSize"), inches}, {QStringLiteral("TopMargin"), top},
        {QStringLiteral("BottomMargin"), bottom}, {QStringLiteral("HeaderMargin"), top / 2},
        {QStringLiteral("FooterMargin"), bottom / 2},
        {QStringLiteral("BreaksAtSentences"),
            m_formatCompileOptions.value(PLMCompileFormatFDXBreakDialogueAndActionAtSentences).toBool()},
        // Smart quotes stay on unless the compile straightens them.
        {QStringLiteral("UseSmartQuotes"),
            !m_formatCompileOptions.value(PLMCompileFormatRemoveSmartPunctuation).toBool()}};
}

double PLMCompileScreenplayWriterSettings::FDXLeftMarginInInches() const
{
    // 90 points give 1.25 inches. The fallback of 1.0 is the same inch that the top and bottom
    // margins fall back to.
    const QVariant value = pageSettingsInPoints().value(QStringLiteral("LeftMargin"));
    return value.isValid() ? value.toDouble() / 72.0 : 1.0;
}

double PLMCompileScreenplayWriterSettings::FDXRightMarginInInches() const
{
    const QVariant value = pageSettingsInPoints().value(QStringLiteral("RightMargin"));
    return value.isValid() ? value.toDouble() / 72.0 : 1.0;
}

void PLMCompileScreenplayWriterSettings::setUpFDXNumberingOptions(JXFDXConverter& converter) const
{
    // Without a project the empty list still goes through, which clears the names and turns both
    // sides off in the converter.
    setUpFDXNumberingOptionsForElements_converter(m_mainDocument
            ? PLMProjectFormatsPort::of(m_mainDocument)->currentScriptSettings().elements
            : QList<QVariantMap>(),
        converter);
}

void PLMCompileScreenplayWriterSettings::setUpFDXNumberingOptionsForElements_converter(
    const QList<QVariantMap>& elements, JXFDXConverter& converter)
{
    QStringList names;
    bool left = false;
    bool right = false;
    for (const QVariantMap& element : elements) {
        const qint64 type = element.value(JXScriptElementCompileNumberingType).toLongLong();
        if (type == 0)
            continue;
        // Type 1 numbers on the left, 2 on the right and 3 on both. The sides belong to the
        // converter and not to an element, so one element of type 1 and another of type 2 switch
        // on both sides for all the named ones.
        left = left || type == 1 || type == 3;
        right = right || type == 2 || type == 3;
        // An element without a title cannot be named to the converter, yet its type has already
        // counted towards the sides.
        if (const QString title = element.value(JXScriptElementTitleKey).toString(); !title.isEmpty())
            names.append(title);
    }
    converter.setNumberedElementNames(names);
    converter.setShowNumbersOnLeft(left);
    converter.setShowNumbersOnRight(right);
}

// No value means the format leaves revision colours out; an empty list means it wants them but no
// valid colour is stored.
std::optional<QList<QColor>> PLMCompileScreenplayWriterSettings::FDXRevisionColors() const
{
    if (!m_formatCompileOptions.value(PLMCompileFormatFDXIncludeRevisionColors).toBool())
        return std::nullopt;
    QList<QColor> colours;
    for (const QString& key : PLMCompileRevisionColorKeys) {
        // Keys without a valid colour are skipped, so a colour's place in the list can be earlier
        // than its key's place.
        if (const QColor colour = platform::UserDefaults::standard().colorForKey(key); colour.isValid())
            colours.append(colour);
    }
    return colours;
}

QVariantList PLMCompileScreenplayWriterSettings::fountainTitlePageMetaData()
{
    QVariantList fields;
    // A title page item of fields is the one source of them: its text now, not the rows of an earlier import.
    QVariantList rows = m_projectCompileOptions.value(PLMCompileProjectFountainTitlePageMetaData).toList();
    // The FDX title page option decides here for Fountain too. When the item yields fields they
    // replace the stored rows even if the list is empty; when it yields no value the stored rows
    // stay.
    if (const PLMBinderDocumentPointer item = FDXTitlePageBinderDocument()) {
        if (const std::optional<QVariantList> held = PLMScriptTitlePageFields::fieldsOfItem(m_mainDocument, item))
            rows = *held;
    }
    for (const QVariant& entry : std::as_const(rows)) {
        const QVariantMap row = entry.toMap();
        const QString key = row.value(PLMFountainTitlePageRowKeyKey).toString();
        const QString value = row.value(PLMFountainTitlePageRowValueKey).toString();
        if (key.isEmpty() || !row.contains(PLMFountainTitlePageRowValueKey))
            continue;
        // Only the value has placeholders replaced, never the key. A value that comes out empty
        // drops the whole field, so the test has to follow the replacement.
        const QString replaced = m_owners.placeholders.stringByReplacingVariablesInString(value);
        if (!replaced.isEmpty())
            fields.append(
                QVariantMap {{PLMFountainTitlePageRowKeyKey, key}, {PLMFountainTitlePageRowValueKey, replaced}});
    }
    return fields;
}
