// The outliner's columns whose values are chosen from a list (label, status, section type, target type,
// custom lists and check boxes): a pop-up list edits them in place, and the last entry, "Edit...", opens the
// project settings on the list instead of choosing.

#include "app/editor/PLMOutlinerController.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectTargetsPort.h"
#include "app/ports/PLMProjectUIStatesPort.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "app/projectfiles/PLMDefaultLabelAndStatusLists.h"
#include "platform/foundation/Localized.h"

#include "app/metadata/PLMSectionTypesModel.h"
#include <QComboBox>

// Fixed columns are answered from the static list before the custom field is looked up. Another
// column counts only when its field has type 1, which offers Yes and No, or type 2, which offers
// its own options. Both makeChoiceEditor and setChoice refuse a column that fails this test.
bool PLMOutlinerController::isChoiceColumn(const QString& identifier) const
{
    static const QStringList standard {QStringLiteral("label"), QStringLiteral("status"), QStringLiteral("sectionType"),
        QStringLiteral("targetCountType"), QStringLiteral("includeInExport")};
    if (standard.contains(identifier))
        return true;
    // A field map without a type gives -1, which matches neither type, so such a column is not a
    // choice column.
    const qint64 type = customFieldInfo(identifier).value(PLMCustomMetaDataTypeKey, -1).toLongLong();
    return type == 1 || type == 2;
}

// The order of the entries is a contract with setChoice, which turns a chosen text back into a
// position and the position into the stored value. An entry added, moved or removed here needs the
// same change there. Without a document the list is empty.
QStringList PLMOutlinerController::choicesForColumn(const QString& identifier) const
{
    PLMProjectPort* document = mainDocument();
    if (!document)
        return {};
    QStringList choices;
    const QString edit = platform::localized("Edit...");
    if (identifier == QLatin1String("label") || identifier == QLatin1String("status")) {
        const bool label = identifier == QLatin1String("label");
        // Labels and statuses keep the model's order with nothing put before them, so an entry's
        // position is also its index in the model's list.
        for (const QVariant& entry : label
                ? PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().labelList()
                : PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().statusList())
            choices.append(entry.toMap().value(label ? PLMLabelName : PLMStatusName).toString());
        choices.append(edit);
    } else if (identifier == QLatin1String("sectionType")) {
        // This entry takes position 0 and shifts the model's types by one: the type at index 0
        // stands at position 1. setChoice subtracts the one again.
        choices.append(platform::localized("Structure-Based"));
        for (const QVariant& type : PLMProjectMetadataModelsPort::of(document)->sectionTypesModel().sectionTypes()) {
            const QString name = type.toMap().value(QStringLiteral("Name")).toString();
            choices.append(name.isEmpty() ? platform::localized("(Unnamed section type)") : name);
        }
        choices.append(edit);
    } else if (identifier == QLatin1String("targetCountType")) {
        choices = QStringList {platform::localized("Words"), platform::localized("Characters")};
    } else if (identifier == QLatin1String("includeInExport")) {
        choices = QStringList {platform::localized("Yes"), platform::localized("No")};
    } else {
        const QVariantMap field = customFieldInfo(identifier);
        // Returns before the "Edit..." entry is appended; setChoice leaves type 1 out of its test
        // for that entry to match.
        if (field.value(PLMCustomMetaDataTypeKey).toLongLong() == 1)
            return {platform::localized("Yes"), platform::localized("No")};
        // Added even when its name is empty, because the options after it must start at position
        // 1.
        choices.append(field.value(PLMCustomMetaDataListNoneItemNameKey).toString());
        const QVariantList options = field.value(PLMCustomMetaDataListOptionsKey).toList();
        for (qsizetype index = 0; index < options.size(); ++index) {
            const QString name = options.at(index).toMap().value(PLMCustomMetaDataListItemNameKey).toString();
            // An unnamed option is numbered from one: the option at index 2 reads "Option 3",
            // which is also its position in the list, as the none entry holds position 0.
            choices.append(name.isEmpty() ? platform::localized("Option %1").arg(index + 1) : name);
        }
        choices.append(edit);
    }
    return choices;
}

// Gives null for a column or row that has no choice list. Otherwise the combo box belongs to the
// given parent.
QWidget* PLMOutlinerController::makeChoiceEditor(QWidget* parent, int column, int row)
{
    const platform::TableColumn* tableColumn = m_view->tableColumnAt(column);
    const PLMBinderDocumentPointer item = itemAtRow(row);
    if (!tableColumn || !item || !isChoiceColumn(tableColumn->identifier))
        return nullptr;
    auto* box = new QComboBox(parent);
    box->addItems(choicesForColumn(tableColumn->identifier));
    // The box is not editable, so this selects the entry with the same text. If the column's value
    // matches no entry, the first one stays selected.
    box->setCurrentText(objectValueForColumn(tableColumn->identifier, item).toString());
    // activated comes only from the user's pick, not from the setCurrentText above, and also when
    // the current entry is picked again. One pick therefore ends the edit. With the box as
    // context, the connection goes away with it.
    QObject::connect(box, &QComboBox::activated, box, [this, box](int) { m_view->endEditing(box, true); });
    return box;
}

// False means that there is no document or item, or that the column has no choice list. True means
// the choice was dealt with here, even if nothing was written.
bool PLMOutlinerController::setChoice(
    const QString& choice, const QString& identifier, const PLMBinderDocumentPointer& item)
{
    PLMProjectPort* document = mainDocument();
    if (!document || !item || !isChoiceColumn(identifier))
        return false;
    // The list is built again so that the position found fits the models as they are now, which
    // the branches below index with it.
    const QStringList choices = choicesForColumn(identifier);
    const qsizetype position = choices.indexOf(choice);
    // A text that is not in the list leaves the item unchanged.
    if (position < 0)
        return true;
    const QString uuid = item->uniqueID();
    // The columns with two fixed entries have no "Edit..." at the end. Without this test, "No" at
    // position 1 of 2 would be taken for it and open the settings.
    const bool lastIsEdit = identifier != QLatin1String("targetCountType")
        && identifier != QLatin1String("includeInExport")
        && customFieldInfo(identifier).value(PLMCustomMetaDataTypeKey).toLongLong() != 1;
    // Must come before the writes. With three labels "Edit..." is at position 3, past the end of
    // labelList(), and the lookup below would yield tag 0 and assign it.
    if (lastIsEdit && position == choices.size() - 1) {
        if (identifier == QLatin1String("label"))
            PLMProjectObjectsPort::of(document)->orderFrontProjectSettingsSheetWithSelectedTab(1);
        else if (identifier == QLatin1String("status"))
            PLMProjectObjectsPort::of(document)->orderFrontProjectSettingsSheetWithSelectedTab(2);
        else if (identifier == QLatin1String("sectionType"))
            PLMProjectObjectsPort::of(document)->orderFrontProjectSettingsSheetWithSelectedTab(0);
        else
            PLMProjectObjectsPort::of(document)->orderFrontProjectSettingsSheetForCustomMetaDataWithKey(identifier);
        return true;
    }
    // What is assigned is the tag of the entry at this position, not the position or the name.
    if (identifier == QLatin1String("label")) {
        PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().setLabels_forBinderDocumentsWithUniqueIDs(
            {PLMProjectMetadataModelsPort::of(document)
                    ->labelAndStatusModel()
                    .labelList()
                    .value(position)
                    .toMap()
                    .value(PLMLabelTag)
                    .toLongLong()},
            {uuid});
    } else if (identifier == QLatin1String("status")) {
        PLMProjectMetadataModelsPort::of(document)
            ->labelAndStatusModel()
            .setStatusItems_forBinderDocumentsWithUniqueIDs({PLMProjectMetadataModelsPort::of(document)
                                                                    ->labelAndStatusModel()
                                                                    .statusList()
                                                                    .value(position)
                                                                    .toMap()
                                                                    .value(PLMStatusTag)
                                                                    .toLongLong()},
                {uuid});
    } else if (identifier == QLatin1String("sectionType")) {
        // Position 0 is "Structure-Based" and has no entry in the model, so it passes an empty
        // identifier. Position 2 reads the type at index 1.
        const QString type = position == 0 ? QString()
                                           : PLMProjectMetadataModelsPort::of(document)
                                                 ->sectionTypesModel()
                                                 .sectionTypes()
                                                 .value(position - 1)
                                                 .toMap()
                                                 .value(QStringLiteral("Identifier"))
                                                 .toString();
        PLMProjectMetadataModelsPort::of(document)->sectionTypesModel().setSectionTypes_forBinderDocumentsWithUniqueIDs(
            {type}, {uuid});
    } else if (identifier == QLatin1String("includeInExport")) {
        // Only texts and folders are compiled.
        if (item->isTextType())
            PLMItemEditsPort::of(document)->setIncludeInExport_forBinderDocumentsWithUniqueIDs({position == 0}, {uuid});
    } else if (identifier == QLatin1String("targetCountType")) {
        // The position itself is the new type, 0 for Words and 1 for Characters, so the order in
        // choicesForColumn decides what is stored. The setter takes the whole target, hence the
        // item's other settings are handed back unchanged.
        PLMProjectTargetsPort::of(document)
            ->setTargetCountForBinderDocumentWithUniqueID_newTargetCount_newTargetType_overrunAllowance_showOverrun_showAllowance_minimum_showUserNotifications(
                uuid, item->targetCount(), position, item->targetOverrunAllowance(), item->showsTargetOverrun(),
                item->showsTargetOverrunAllowance(), item->targetMinimum(), item->usesTargetNotifications());
        // The chosen type is also kept in the project's UI state, under one key for all items.
        PLMProjectUIStatesPort::of(document)->setUIElementState_forKey(
            qint64(position), QStringLiteral("previousDocumentTargetType"));
    } else {
        const QVariantMap field = customFieldInfo(identifier);
        // The stored value depends on the field: a bool for Yes and No, otherwise a whole number,
        // which is -1 for the none entry or the chosen option's ID.
        QVariant stored;
        if (field.value(PLMCustomMetaDataTypeKey).toLongLong() == 1) {
            stored = position == 0;
        } else if (position == 0) {
            stored = qint64(-1);
        } else {
            const QVariantList options = field.value(PLMCustomMetaDataListOptionsKey).toList();
            // "Edit..." has already returned, so the index is in range: three options stand at
            // positions 1 to 3 and are read at 0 to 2. Storing the ID rather than the index keeps
            // the value independent of the options' order.
            stored = options.value(position - 1).toMap().value(PLMCustomMetaDataListItemIDKey).toLongLong();
        }
        PLMItemEditsPort::of(document)->setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(
            {stored}, {uuid}, identifier);
    }
    return true;
}
