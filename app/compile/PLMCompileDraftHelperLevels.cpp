// Compile levels and section layouts: the layout the format gives an item's section type, the as-is rule,
// an item's depth below the top of the compile, page padding and the font family override.
#include "PLMCompileDraftHelper.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/metadata/PLMSectionTypesModel.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "platform/foundation/Localized.h"

namespace compiledrafthelperlevels {

// The comparison ignores case, so "As-Is" and "AS-IS" both match. An empty identifier does not
// match, which is why both callers test for an empty layout separately.
bool isAsIsIdentifier(const QString& identifier)
{
    return identifier.toLower() == QLatin1String("as-is");
}

} // namespace compiledrafthelperlevels

// Two lookups are chained: the item's section type gives a layout identifier under the current
// format, and that identifier gives the options. An unset optional means there is no usable
// layout, whether the item, main document, section type or layout is missing or the layout is
// as-is. An empty map is a different answer: the layout is known but holds no options.
std::optional<QVariantMap> PLMCompileDraftHelper::sectionLayoutOptionsForBinderDocument(
    const PLMBinderDocumentPointer& item) const
{
    if (!item || !m_mainDocument)
        return std::nullopt;
    const QString sectionType = PLMProjectMetadataModelsPort::of(m_mainDocument)
                                    ->sectionTypesModel()
                                    .sectionTypeIdentifierForBinderDocument(*item);
    if (sectionType.isEmpty())
        return std::nullopt;
    // A format without an entry yields an empty inner map and then an empty string, so it ends in
    // the empty-layout test below and needs no check of its own.
    const QString layout = m_sectionLayoutForSectionTypeMap.value(currentFormatIdentifier()).value(sectionType);
    if (layout.isEmpty() || compiledrafthelperlevels::isAsIsIdentifier(layout)
        || !m_sectionLayoutOptionsForLayoutIdentMap.contains(layout))
        return std::nullopt;
    return m_sectionLayoutOptionsForLayoutIdentMap.value(layout);
}

// Anything that leaves the layout undecided counts as as-is, including a null item. A false result
// does not promise options: a layout identifier that has no entry in the options map gives false
// here and an unset optional from sectionLayoutOptionsForBinderDocument, so callers still handle
// both.
bool PLMCompileDraftHelper::shouldCompileBinderDocumentAsIs(const PLMBinderDocumentPointer& item) const
{
    if (!item || !m_mainDocument)
        return true;
    const QString sectionType = PLMProjectMetadataModelsPort::of(m_mainDocument)
                                    ->sectionTypesModel()
                                    .sectionTypeIdentifierForBinderDocument(*item);
    if (sectionType.isEmpty())
        return true;
    const QString layout = m_sectionLayoutForSectionTypeMap.value(currentFormatIdentifier()).value(sectionType);
    return layout.isEmpty() || compiledrafthelperlevels::isAsIsIdentifier(layout);
}

// The cases are tried in a fixed order: collection, front or back matter, whole draft, then
// compile group. An earlier case wins, so front matter keeps its own offset even when the group is
// treated as the whole draft.
qint64 PLMCompileDraftHelper::compileLevelForBinderDocument(const PLMBinderDocumentPointer& item)
{
    const qint64 level = qint64(PLMBinderTree::levelOfbinderDocument(item));
    bool isCollection = false;
    // The call reports through isCollection as well as its return value, so the flag means
    // something only after this statement.
    const PLMBinderDocumentPointer group = compileGroupForIdentifierInfo_isCollection_updatedIdentifierInfo(
        m_projectCompileOptions.value(PLMCompileProjectGroupIdentifierInfo).toMap(), &isCollection);
    // Position in the binder tree says nothing about position in a collection, so members sit at
    // level 0. The exception is the current selection compiled with its descendants, where depth
    // is counted from the selected ancestor.
    if (isCollection) {
        if (group && group->representedCollectionIdentifier() == PLMCompileGroupCurrentSelectionIdentifier
            && m_projectCompileOptions.value(PLMCompileProjectIncludeSelectionDescendants).toBool())
            return compileLevelForBinderDocumentInCurrentSelection_relativeToGroupBinderDoc(item, group);
        return 0;
    }
    // The || stops at the first match, so the back matter test runs only when the front matter
    // test fails. The matching call's offset is subtracted: tree level 4 with offset 3 gives 1.
    qint64 offset = 0;
    if (binderDocumentIsPartOfFrontMatter_compileFileType_formatIdentifier_formatSettings_projectCompileOptions_levelOffset(
            item, m_compileFileType, currentFormatIdentifier(), m_formatSettings, m_projectCompileOptions, &offset)
        || binderDocumentIsPartOfBackMatter_compileFileType_formatIdentifier_formatSettings_projectCompileOptions_levelOffset(
            item, m_compileFileType, currentFormatIdentifier(), m_formatSettings, m_projectCompileOptions, &offset))
        return level - offset;
    // Without this option the chosen group has no influence and tree level 2 becomes compile level
    // 0, so an item at tree level 4 gets 2.
    if (!m_projectCompileOptions.value(PLMCompileProjectTreatCompileGroupAsWholeDraft).toBool())
        return level - 2;
    if (!group || (binderController() && group == binderController()->draftFolder()))
        return level - 2;
    const qint64 groupLevel = qint64(PLMBinderTree::levelOfbinderDocument(group));
    // With its text included the group itself takes level 0 and its children 1; otherwise the
    // children take 0. For a group at tree level 3, an item at level 4 gives 4 - 3 - 0 = 1 or 4 -
    // 3 - 1 = 0.
    return level - groupLevel
        - (m_projectCompileOptions.value(PLMCompileProjectIncludeCompileGroupText).toBool() ? 0 : 1);
}

// The level is the number of parent steps up to the outermost selected ancestor. If A holds B, B
// holds C, and A and B are both selected, then A gets 0, B gets 1 and C gets 2.
qint64 PLMCompileDraftHelper::compileLevelForBinderDocumentInCurrentSelection_relativeToGroupBinderDoc(
    const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& group)
{
    if (!group || !item)
        return 0;
    const PLMBinderDocumentList selected = group->binderChildren();
    const JXBaseNodeList selectedNodes(selected.cbegin(), selected.cend());
    // Being selected is not enough for level 0. An item that also lies under another selected item
    // goes on to the loop and is measured from there.
    if (selected.contains(item) && !item->isDescendantOfNodes(selectedNodes))
        return 0;
    for (const PLMBinderDocumentPointer& candidate : selected) {
        // Candidates that lie under another selected item are skipped. Without that, the result
        // would depend on the order of the selection, since C could be counted from B as 1 or from
        // A as 2.
        if (!item->isDescendantOfNode(candidate) || candidate->isDescendantOfNodes(selectedNodes))
            continue;
        qint64 steps = 0;
        for (JXBaseNodePointer up = item; up && up != candidate; up = up->parent())
            ++steps;
        return steps;
    }
    // Reached by an item that is neither selected nor below a selected one; it is treated as top
    // level.
    return 0;
}

QString PLMCompileDraftHelper::pagePaddingForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    if (isMultiMarkdownFormat(m_compileFileType) || m_compileFileType == PLMCompileOutputType::FinalDraftFDX
        || m_compileFileType == PLMCompileOutputType::FinalDraftFCF)
        return {};
    // This test has to stay ahead of the as-is test, because e-book padding is handed to its own
    // method even for as-is items.
    if (isHTML5EBookFormat(m_compileFileType))
        return pagePaddingHTMLForBinderDocument(item);
    if (shouldCompileBinderDocumentAsIs(item))
        return {};
    // A missing layout or missing key turns into 0 and so into no padding. A value of 3 gives
    // three line breaks, and the check for a positive value keeps a negative number out of the
    // string constructor.
    const qint64 padding
        = sectionLayoutOptionsForBinderDocument(item).value_or(QVariantMap()).value(PLMPagePadding).toLongLong();
    return padding > 0 ? QString(padding, QLatin1Char('\n')) : QString();
}

bool PLMCompileDraftHelper::titleOfBinderDocumentMatchesMultiMarkdownMetaData(const PLMBinderDocumentPointer& item)
{
    if (!item)
        return false;
    const QString title = item->title().toLower();
    // Each spelling is tried in English and in its localized form. The localized lookup uses the
    // original capitals, and lowering happens afterwards on both sides.
    for (const char* name : {"Metadata", "Meta-Data", "Meta Data"}) {
        if (title == QString::fromLatin1(name).toLower() || title == platform::localized(name).toLower())
            return true;
    }
    return false;
}

bool PLMCompileDraftHelper::binderDocumentContainsMMDMetaDataSettings(const PLMBinderDocumentPointer& item)
{
    if (!item || item->type() != PLMBinderDocument::TextType || !isMultiMarkdownFormat(m_compileFileType)
        || !titleOfBinderDocumentMatchesMultiMarkdownMetaData(item))
        return false;
    // The compile list is requested only after the type, format and title tests pass. A matching
    // title counts only on the first compiled item, so the same title further down is ordinary
    // text.
    const PLMBinderDocumentList items = binderDocumentsToCompile();
    return !items.isEmpty() && items.constFirst() == item;
}

// An unset optional means no override. With the override on but no face name stored, the result is
// a set but empty string, so callers should not treat the two alike.
std::optional<QString> PLMCompileDraftHelper::overrideFontFamilyName() const
{
    const QVariantMap settings = m_formatSettings.value(currentFormatIdentifier()).toMap();
    if (!settings.value(PLMFormatSettingsShouldOverrideFontFace).toBool())
        return std::nullopt;
    return settings.value(PLMFormatSettingsFontOverrideFaceName).toString();
}

PLMBinderDocumentPointer PLMCompileDraftHelper::ancestorForBinderDocument_atLevel_topGroup(
    const PLMBinderDocumentPointer& item, qint64 level, const PLMBinderDocumentPointer& topGroup)
{
    if (level == 0 || !item)
        return topGroup;
    // Ancestors are stored from the top down without the item itself. For D > A > B > item with D
    // as topGroup the list is D, A, B: level 1 gives A, level 2 gives B, and level 3 is past the
    // end and gives topGroup. The level must not be negative.
    PLMBinderDocumentList ancestors;
    for (PLMBinderDocumentPointer up = item->binderParent(); up; up = up->binderParent()) {
        ancestors.prepend(up);
        // Stopping after the prepend keeps topGroup at index 0. If topGroup is not an ancestor,
        // the walk runs to the root and the indexes count from there.
        if (up == topGroup)
            break;
    }
    return level < ancestors.size() ? ancestors.at(level) : topGroup;
}

// --- Hierarchical numbers (PLMCompileNumbering) ----------------------------------------------------------------------

void PLMCompileDraftHelper::updateHierarchicalNumbersForBinderDocument_inText_topGroup(
    const PLMBinderDocumentPointer& item, platform::MutableAttributedString& text,
    const PLMBinderDocumentPointer& topGroup)
{
    m_numbering.updateHierarchicalNumbersForBinderDocument_inText_topGroup(item, text, topGroup);
}

void PLMCompileDraftHelper::checkForHierarchicalNumberingRestartInText_range_changeInLength(
    platform::MutableAttributedString& text, platform::Range range, qsizetype* change)
{
    // The text is edited in place and its length may change, so ranges a caller holds beyond this
    // one need correcting by the amount reported through change.
    m_numbering.checkForHierarchicalNumberingRestartInText_range_changeInLength(text, range, change);
}

QString PLMCompileDraftHelper::alphanumericOutlineStringForNumber_levelIndex(qint64 number, qint64 levelIndex)
{
    // Called on the class and not on m_numbering, so the numbering object of this helper plays no
    // part in the result.
    return PLMCompileNumbering::alphanumericOutlineStringForNumber_levelIndex(number, levelIndex);
}

void PLMCompileDraftHelper::
    fixUpHierarchicalNumberingInListMarkersForText_forHierarchicalTag_andNumberString_numberRange(
        platform::MutableAttributedString& text, const QString& tag, const QString& numberString, platform::Range range)
{
    PLMCompileNumbering::fixUpHierarchicalNumberingInListMarkersForText_forHierarchicalTag_andNumberString_numberRange(
        text, tag, numberString, range);
}

void PLMCompileDraftHelper::stripTablesFromText(platform::MutableAttributedString& text)
{
    PLMCompilationTextMethods::stripTablesFromText(text);
}

// --- Counters (PLMCompileNumbering) ----------------------------------------------------------------------------------

platform::AttributedString PLMCompileDraftHelper::autoNumberedAttributedStringFromAttributedString(
    const platform::AttributedString& text) const
{
    // The input is left as it is and the numbered text is the return value, unlike the
    // hierarchical updates, which write into the string they are given.
    return m_numbering.autoNumberedAttributedStringFromAttributedString(text);
}

void PLMCompileDraftHelper::updateLinkedHierarchicalNumberingInText(platform::MutableAttributedString& text)
{
    m_numbering.updateLinkedHierarchicalNumberingInText(text);
}
