/*
 * Converts script element dictionaries between the standard and the editable form, one element at
 * a time and in order, so next-element tags, which are list positions, keep their meaning. Each
 * conversion builds a new dictionary key by key: the editable form is filled out with defaults for
 * what is missing, and the way back leaves out values that stand for "not set". A key that neither
 * direction names is dropped, so a new setting has to be added to both. Fonts pass through a
 * position in fontList(), which is built once and stays the same for the run.
 */
#include "app/script/PLMScriptElementForms.h"

#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/JXScriptElementKeys.h"
#include "app/script/PLMScriptSettingsKeys.h"
#include "framework/foundation/JXColorAdditions.h"
#include "platform/foundation/Localized.h"
#include "platform/text/FontManager.h"

#include <QColor>
#include <QFont>
#include <algorithm>
#include <cmath>

namespace PLMScriptElementForms {

namespace {

// A missing key reads as false here, and as 0, 0.0 or an empty string in the three helpers below,
// because an invalid QVariant converts to the zero value. Where missing and zero must differ, as
// with element tag 0 and "no target", the caller has to ask contains() first.
bool boolOf(const QVariantMap& e, const QString& key)
{
    return e.value(key).toBool();
}

qint64 integerOf(const QVariantMap& e, const QString& key)
{
    return e.value(key).toLongLong();
}

double realOf(const QVariantMap& e, const QString& key)
{
    return e.value(key).toDouble();
}

QString stringOf(const QVariantMap& e, const QString& key)
{
    return e.value(key).toString();
}

// Tenths of a line; a stored 2.3 is 22.999... in binary and still 23 tenths.
qint64 tenths(double multiple)
{
    // The cast cuts instead of rounding, so 1.25 gives 12. The nudge takes the sign of the value
    // and so works away from zero on both sides.
    return qint64(std::trunc(multiple * 10 + std::copysign(1e-9, multiple)));
}

const QString* const NextElementKeys[] = {&JXScriptElementNextElementOnReturnKey,
    &JXScriptElementNextElementOnEmptyLineTabKey, &JXScriptElementNextElementOnTabAfterTypingKey};

// Each setting is inserted even when the source lacks it, so whoever edits the result finds a
// value under each key this function knows.
QVariantMap editableFromStandard(const QVariantMap& e)
{
    QVariantMap d;
    d.insert(JXScriptElementTitleKey,
        e.contains(JXScriptElementTitleKey) ? stringOf(e, JXScriptElementTitleKey) : platform::localized("Element"));
    d.insert(JXScriptElementKeyEquivalentKey, stringOf(e, JXScriptElementKeyEquivalentKey));

    const QVariant fontValue = e.value(JXScriptElementFontKey);
    QFont font
        = fontValue.typeId() == QMetaType::QFont ? fontValue.value<QFont>() : JXScreenplayTextHelper::defaultFont();
    qsizetype index = fontListIndexOfFamily(platform::FontManager::familyName(font));
    // A family outside the list cannot be given as an index, so the default font takes its place
    // and its size goes with it: an unlisted face at 14 points comes out at the default font's
    // size. If the default family is not listed either, -1 is stored, and fontOfEditable turns
    // that into the default font again.
    if (index < 0) {
        font = JXScreenplayTextHelper::defaultFont();
        index = fontListIndexOfFamily(platform::FontManager::familyName(font));
    }
    d.insert(PLMScriptSettingsFontNameIndexKey, qint64(index));
    d.insert(PLMScriptSettingsFontSizeKey, font.pointSizeF());

    d.insert(JXScriptElementBoldFontKey, boolOf(e, JXScriptElementBoldFontKey));
    d.insert(JXScriptElementItalicFontKey, boolOf(e, JXScriptElementItalicFontKey));
    const qint64 underline = integerOf(e, JXScriptElementUnderlineStyleKey);
    // Underline 1 stays 1 and 9 becomes 2; other numbers are treated as no underline.
    // standardFromEditable maps 2 back to 9, so the two lines must be changed together.
    d.insert(PLMScriptSettingsUnderlineStyleKey, qint64(underline == 1 ? 1 : underline == 9 ? 2 : 0));
    d.insert(PLMScriptSettingsUnderlineByWordKey, boolOf(e, JXScriptElementUnderlineByWordKey));
    d.insert(JXScriptElementAllCapsKey, boolOf(e, JXScriptElementAllCapsKey));
    const QVariant color = e.value(JXScriptElementTextColorKey);
    // A missing colour becomes black, and the way back leaves black out, so an element without a
    // colour comes through both conversions still without one.
    d.insert(JXScriptElementTextColorKey,
        color.typeId() == QMetaType::QColor ? color : QVariant::fromValue(QColor(0, 0, 0)));

    const QString delimiter = stringOf(e, JXScriptElementStyleDelimiterKey);
    // The single delimiter string is split into a mode and a text: 1 is a tab, 0 the text stored
    // beside it, 2 none. A delimiter of ":" gives mode 0 with ":", while a tab gives mode 1 with
    // an empty text, since the mode says it all.
    if (delimiter == u"\t") {
        d.insert(PLMScriptSettingsStyleDelimiterModeKey, qint64(1));
        d.insert(PLMScriptSettingsStyleDelimiterStringKey, QString());
    } else if (!delimiter.isEmpty()) {
        d.insert(PLMScriptSettingsStyleDelimiterModeKey, qint64(0));
        d.insert(PLMScriptSettingsStyleDelimiterStringKey, delimiter);
    } else {
        d.insert(PLMScriptSettingsStyleDelimiterModeKey, qint64(2));
        d.insert(PLMScriptSettingsStyleDelimiterStringKey, QString());
    }
    d.insert(JXScriptElementItalicsAfterDelimiterKey, boolOf(e, JXScriptElementItalicsAfterDelimiterKey));
    d.insert(JXScriptElementParenthesisKey, boolOf(e, JXScriptElementParenthesisKey));
    d.insert(JXScriptElementAlignmentKey, integerOf(e, JXScriptElementAlignmentKey));
    // A missing spacing means one line, ten tenths. Zero is turned into ten too, whether it was
    // stored as 0 or cut down to it: 0.05 gives 0 tenths and so ends as 10.
    qint64 spacing = e.contains(JXScriptElementSpacingKey) ? tenths(realOf(e, JXScriptElementSpacingKey)) : 10;
    d.insert(PLMScriptSettingsSpacingKey, spacing == 0 ? qint64(10) : spacing);
    d.insert(JXScriptElementSpacingBeforeKey, integerOf(e, JXScriptElementSpacingBeforeKey));
    for (const QString* key : {&JXScriptElementFirstLineHeadIndentInInchesKey, &JXScriptElementHeadIndentInInchesKey,
             &JXScriptElementTailIndentInInchesKey, &JXScriptElementFirstTabInInchesKey})
        d.insert(*key, realOf(e, *key));
    // -1 stands for "no direction set", because 0 is a real direction and could not be told from a
    // missing key.
    d.insert(JXScriptElementWritingDirectionKey,
        e.contains(JXScriptElementWritingDirectionKey) ? integerOf(e, JXScriptElementWritingDirectionKey) : qint64(-1));
    // Two limits fold into one fixed height, and the maximum wins: a minimum of 12 with a maximum
    // of 14 gives 14, and the way back then sets both to 14. 0 means no fixed height.
    d.insert(PLMScriptSettingsFixedLineHeightKey,
        e.contains(JXScriptElementMaximumLineHeightKey)       ? realOf(e, JXScriptElementMaximumLineHeightKey)
            : e.contains(JXScriptElementMinimumLineHeightKey) ? realOf(e, JXScriptElementMinimumLineHeightKey)
                                                              : 0.0);
    d.insert(JXScriptElementDefaultTabIntervalInInchesKey, realOf(e, JXScriptElementDefaultTabIntervalInInchesKey));
    d.insert(JXScriptElementMinimumTabNumberKey, integerOf(e, JXScriptElementMinimumTabNumberKey));
    d.insert(JXScriptElementKeepWithNextKey, boolOf(e, JXScriptElementKeepWithNextKey));
    d.insert(JXScriptElementCompilePrefixKey, stringOf(e, JXScriptElementCompilePrefixKey));
    d.insert(JXScriptElementCompilePrefixForPrintOnlyKey, boolOf(e, JXScriptElementCompilePrefixForPrintOnlyKey));
    d.insert(JXScriptElementCompileNumberingType, integerOf(e, JXScriptElementCompileNumberingType));
    // A missing target stays "none" rather than becoming the first element.
    for (const QString* key : NextElementKeys)
        d.insert(*key, e.contains(*key) ? integerOf(e, *key) : qint64(-1));
    d.insert(JXScriptElementAddColonBeforeReturnKey, boolOf(e, JXScriptElementAddColonBeforeReturnKey));
    d.insert(JXScriptElementAllowTabsKey, boolOf(e, JXScriptElementAllowTabsKey));
    d.insert(
        JXScriptElementEmptyLineTabShouldInsertStringKey, boolOf(e, JXScriptElementEmptyLineTabShouldInsertStringKey));
    d.insert(
        JXScriptElementStringToInsertOnEmptyLineTabKey, stringOf(e, JXScriptElementStringToInsertOnEmptyLineTabKey));
    d.insert(JXScriptElementStringToInsertOnTabAfterTypingKey,
        stringOf(e, JXScriptElementStringToInsertOnTabAfterTypingKey));
    QVariantList completions;
    for (const QVariant& entry : e.value(JXScriptElementAutoCompleteListKey).toList()) {
        // Two kinds of entry are accepted: a dictionary is taken over whole, and a bare string
        // becomes a dictionary with just a title. Entries of other types are dropped.
        if (entry.typeId() == QMetaType::QVariantMap)
            completions.append(entry.toMap());
        else if (entry.typeId() == QMetaType::QString)
            completions.append(QVariantMap {{JXScriptCompletionTitleKey, entry.toString()}});
    }
    d.insert(JXScriptElementAutoCompleteListKey, completions);
    d.insert(JXScriptElementUseScriptAutoCompleteListKey, boolOf(e, JXScriptElementUseScriptAutoCompleteListKey));
    d.insert(JXScriptElementAutomaticallyAddPhrasesToAutoCompleteListKey,
        boolOf(e, JXScriptElementAutomaticallyAddPhrasesToAutoCompleteListKey));
    d.insert(JXScriptElementInsertionBehaviourAfterGeneralAutoCompleteKey,
        integerOf(e, JXScriptElementInsertionBehaviourAfterGeneralAutoCompleteKey));
    d.insert(JXScriptElementAutoCompletePhraseStartDelimiterKey,
        stringOf(e, JXScriptElementAutoCompletePhraseStartDelimiterKey));
    d.insert(JXScriptElementAutoCompletePhraseEndDelimiterKey,
        stringOf(e, JXScriptElementAutoCompletePhraseEndDelimiterKey));
    return d;
}

// Turns a list position and size back into a font. The result is the default font, at its own
// size, when the position is missing, is out of range or names a family that gives no font; the
// stored size is then ignored. A missing size counts as 12 points.
QFont fontOfEditable(const QVariantMap& d)
{
    const qint64 index = integerOf(d, PLMScriptSettingsFontNameIndexKey);
    const double size = d.contains(PLMScriptSettingsFontSizeKey) ? realOf(d, PLMScriptSettingsFontSizeKey) : 12.0;
    if (!d.contains(PLMScriptSettingsFontNameIndexKey) || index < 0 || index >= fontList().size())
        return JXScreenplayTextHelper::defaultFont();
    const std::optional<QFont> font = platform::FontManager::fontWithName(fontList().at(index), size);
    return font ? *font : JXScreenplayTextHelper::defaultFont();
}

// Rebuilds the standard form and leaves out several keys when their editable value means "not
// set". editableFromStandard supplies the matching default when it finds such a key missing.
QVariantMap standardFromEditable(const QVariantMap& d)
{
    QVariantMap e;
    const QString title = stringOf(d, JXScriptElementTitleKey);
    e.insert(JXScriptElementTitleKey, title.isEmpty() ? platform::localized("Element") : title);
    e.insert(JXScriptElementKeyEquivalentKey, stringOf(d, JXScriptElementKeyEquivalentKey));
    e.insert(JXScriptElementFontKey, QVariant::fromValue(fontOfEditable(d)));
    e.insert(JXScriptElementBoldFontKey, boolOf(d, JXScriptElementBoldFontKey));
    e.insert(JXScriptElementItalicFontKey, boolOf(d, JXScriptElementItalicFontKey));
    const qint64 underline = integerOf(d, PLMScriptSettingsUnderlineStyleKey);
    e.insert(JXScriptElementUnderlineStyleKey, qint64(underline == 1 ? 1 : underline == 2 ? 9 : 0));
    if (boolOf(d, PLMScriptSettingsUnderlineByWordKey))
        e.insert(JXScriptElementUnderlineByWordKey, true);
    e.insert(JXScriptElementAllCapsKey, boolOf(d, JXScriptElementAllCapsKey));
    const QVariant color = d.value(JXScriptElementTextColorKey);
    if (color.typeId() == QMetaType::QColor && color.value<QColor>().isValid()
        && !JXColorAdditions::isBlack(color.value<QColor>()))
        e.insert(JXScriptElementTextColorKey, color);
    // A missing mode reads as 0, so the stored text is then used if there is one. An empty text in
    // mode 0 gives the same result as mode 2: no delimiter key.
    const qint64 mode = integerOf(d, PLMScriptSettingsStyleDelimiterModeKey);
    const QString delimiter = mode == 1 ? QStringLiteral("\t")
        : mode == 0                     ? stringOf(d, PLMScriptSettingsStyleDelimiterStringKey)
                                        : QString();
    if (!delimiter.isEmpty())
        e.insert(JXScriptElementStyleDelimiterKey, delimiter);
    e.insert(JXScriptElementItalicsAfterDelimiterKey, boolOf(d, JXScriptElementItalicsAfterDelimiterKey));
    e.insert(JXScriptElementParenthesisKey, boolOf(d, JXScriptElementParenthesisKey));
    e.insert(JXScriptElementAlignmentKey, integerOf(d, JXScriptElementAlignmentKey));
    // Tenths go back to a line multiple: 23 becomes 2.3. A missing spacing becomes 0.0, which
    // editableFromStandard reads as one line.
    e.insert(JXScriptElementSpacingKey, double(integerOf(d, PLMScriptSettingsSpacingKey)) / 10.0);
    e.insert(JXScriptElementSpacingBeforeKey, integerOf(d, JXScriptElementSpacingBeforeKey));
    for (const QString* key : {&JXScriptElementFirstLineHeadIndentInInchesKey, &JXScriptElementHeadIndentInInchesKey,
             &JXScriptElementTailIndentInInchesKey, &JXScriptElementFirstTabInInchesKey}) {
        if (d.contains(*key))
            e.insert(*key, realOf(d, *key));
    }
    if (d.contains(JXScriptElementWritingDirectionKey) && integerOf(d, JXScriptElementWritingDirectionKey) >= 0)
        e.insert(JXScriptElementWritingDirectionKey, integerOf(d, JXScriptElementWritingDirectionKey));
    if (const double fixed = realOf(d, PLMScriptSettingsFixedLineHeightKey); fixed > 0) {
        e.insert(JXScriptElementMinimumLineHeightKey, fixed);
        e.insert(JXScriptElementMaximumLineHeightKey, fixed);
    }
    if (const double interval = realOf(d, JXScriptElementDefaultTabIntervalInInchesKey); interval > 0)
        e.insert(JXScriptElementDefaultTabIntervalInInchesKey, interval);
    e.insert(JXScriptElementMinimumTabNumberKey, integerOf(d, JXScriptElementMinimumTabNumberKey));
    e.insert(JXScriptElementKeepWithNextKey, boolOf(d, JXScriptElementKeepWithNextKey));
    if (d.contains(JXScriptElementCompilePrefixKey))
        e.insert(JXScriptElementCompilePrefixKey, stringOf(d, JXScriptElementCompilePrefixKey));
    e.insert(JXScriptElementCompilePrefixForPrintOnlyKey, boolOf(d, JXScriptElementCompilePrefixForPrintOnlyKey));
    e.insert(JXScriptElementCompileNumberingType, integerOf(d, JXScriptElementCompileNumberingType));
    const auto target = [&](const QString& key) {
        // -1 is "no target": the key stays out.
        if (d.contains(key) && integerOf(d, key) >= 0)
            e.insert(key, integerOf(d, key));
    };
    target(JXScriptElementNextElementOnReturnKey);
    e.insert(JXScriptElementAddColonBeforeReturnKey, boolOf(d, JXScriptElementAddColonBeforeReturnKey));
    const bool allowTabs = boolOf(d, JXScriptElementAllowTabsKey);
    e.insert(JXScriptElementAllowTabsKey, allowTabs);
    // With tabs allowed, the Tab key settings are left out of the standard form. They do not
    // survive a trip through it: on the way back the two targets are -1 and the two strings empty,
    // so keep the editable dictionary if they must be preserved.
    if (!allowTabs) {
        e.insert(JXScriptElementEmptyLineTabShouldInsertStringKey,
            boolOf(d, JXScriptElementEmptyLineTabShouldInsertStringKey));
        target(JXScriptElementNextElementOnEmptyLineTabKey);
        e.insert(JXScriptElementStringToInsertOnEmptyLineTabKey,
            stringOf(d, JXScriptElementStringToInsertOnEmptyLineTabKey));
        target(JXScriptElementNextElementOnTabAfterTypingKey);
        e.insert(JXScriptElementStringToInsertOnTabAfterTypingKey,
            stringOf(d, JXScriptElementStringToInsertOnTabAfterTypingKey));
    }
    const QVariantList completions = d.value(JXScriptElementAutoCompleteListKey).toList();
    if (!completions.isEmpty())
        e.insert(JXScriptElementAutoCompleteListKey, completions);
    e.insert(JXScriptElementUseScriptAutoCompleteListKey, boolOf(d, JXScriptElementUseScriptAutoCompleteListKey));
    e.insert(JXScriptElementAutomaticallyAddPhrasesToAutoCompleteListKey,
        boolOf(d, JXScriptElementAutomaticallyAddPhrasesToAutoCompleteListKey));
    e.insert(JXScriptElementInsertionBehaviourAfterGeneralAutoCompleteKey,
        integerOf(d, JXScriptElementInsertionBehaviourAfterGeneralAutoCompleteKey));
    e.insert(JXScriptElementAutoCompletePhraseStartDelimiterKey,
        stringOf(d, JXScriptElementAutoCompletePhraseStartDelimiterKey));
    e.insert(JXScriptElementAutoCompletePhraseEndDelimiterKey,
        stringOf(d, JXScriptElementAutoCompletePhraseEndDelimiterKey));
    return e;
}

} // namespace

const QStringList& fontList()
{
    // The lambda runs on the first call only, and later calls return the same list. Indexes stored
    // in editable elements rely on that: a list rebuilt with one more family would shift the later
    // positions and make them name other fonts.
    static const QStringList list = [] {
        QStringList families = platform::FontManager::availableFontFamilies();
        // Script formats name Courier; fontconfig may answer it with another face.
        if (!families.contains(QStringLiteral("Courier"), Qt::CaseInsensitive)
            && platform::FontManager::fontWithName(QStringLiteral("Courier"), 12))
            families.append(QStringLiteral("Courier"));
        // Sorting comes after the addition so that Courier lands in its alphabetical place. The
        // comparison ignores case, as the lookup in fontListIndexOfFamily does.
        std::sort(families.begin(), families.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        return families;
    }();
    return list;
}

qsizetype fontListIndexOfFamily(const QString& family)
{
    const QStringList& list = fontList();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).compare(family, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

ElementList bindingsCompatibleScriptElementsFromStandardElements(const ElementList& elements)
{
    ElementList result;
    result.reserve(elements.size());
    for (const QVariantMap& element : elements)
        result.append(editableFromStandard(element));
    return result;
}

// Font indexes are looked up in this run's fontList(), so the input has to hold indexes taken from
// it; ones kept from an earlier run may point to another family.
ElementList standardScriptElementsFromBindingsCompatibleElements(const ElementList& elements)
{
    ElementList result;
    result.reserve(elements.size());
    for (const QVariantMap& element : elements)
        result.append(standardFromEditable(element));
    return result;
}

} // namespace PLMScriptElementForms
