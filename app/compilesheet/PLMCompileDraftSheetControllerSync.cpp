// Synchronising the compile window with the project's compile settings, the output-type pop-up, and how a
// format becomes the chosen one with its project settings and section layout assignments.
#include "PLMCompileDraftSheetController.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMMultiMarkdownOutputs.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsDataManager.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/compilesheet/PLMCompileEBookContentsPane.h"
#include "app/compilesheet/PLMCompileRun.h"
#include "app/compilesheet/PLMCompileSectionLayoutsPane.h"
#include "app/controls/PLMCompileSheetEditors.h"
#include "app/controls/PLMOptionsController.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "framework/conversion/JXAsposePanelsController.h"
#include "platform/foundation/Localized.h"

#include "app/metadata/PLMSectionTypesModel.h"
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSet>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QToolButton>
#include <QUrl>

namespace compilesheetsync {

const char* const HiddenProperty = "plmHiddenTags";

// The title is an untranslated string that fillFileTypePopUp localizes when it adds the item. The
// type's code becomes the item's data, and findData uses that code to find the item later, so
// titles can change freely.
struct FileTypeItem {
    PLMCompileOutputType type;
    const char* title;
};
// The types the pop-up offers, in its order.
const FileTypeItem fileTypeItems[] = {{PLMCompileOutputType::Print, "Print"}, {PLMCompileOutputType::PDF, "PDF"},
    {PLMCompileOutputType::RTF, "Rich Text (.rtf)"}, {PLMCompileOutputType::DOCX, "Microsoft Word (.docx)"},
    {PLMCompileOutputType::DOC, "Microsoft Word 97-2004 (.doc)"}, {PLMCompileOutputType::ODT, "OpenOffice (.odt)"},
    {PLMCompileOutputType::PlainText, "Plain Text (.txt)"}, {PLMCompileOutputType::HTML, "Web Page (.html)"},
    {PLMCompileOutputType::FinalDraftFDX, "Final Draft (.fdx)"},
    {PLMCompileOutputType::Fountain, "Fountain Screenplay (.fountain)"},
    {PLMCompileOutputType::EPub3, "ePub Ebook (.epub)"}, {PLMCompileOutputType::EPub2, "ePub 2 Ebook (.epub)"},
    {PLMCompileOutputType::KindleKF8, "Kindle Ebook (.mobi)"},
    {PLMCompileOutputType::KindleMobi, "Kindle Mobi Ebook (.mobi)"},
    {PLMCompileOutputType::MultiMarkdown, "MultiMarkdown (.md)"},
    {PLMCompileOutputType::MultiMarkdownLaTeX, "MultiMarkdown \u2192 LaTeX (.tex)"},
    {PLMCompileOutputType::MultiMarkdownODT, "MultiMarkdown \u2192 OpenDocument Text (.odt)"},
    {PLMCompileOutputType::MultiMarkdownHTML, "MultiMarkdown \u2192 Web Page (.html)"},
    {PLMCompileOutputType::MultiMarkdownFlatODT, "MultiMarkdown \u2192 Flat OpenDocument (.fodt)"},
    {PLMCompileOutputType::MultiMarkdownPDF, "MultiMarkdown \u2192 PDF via LaTeX (.pdf)"},
    {PLMCompileOutputType::PandocDOCX, "Pandoc \u2192 Word (.docx)"},
    {PLMCompileOutputType::PandocDocBook, "Pandoc \u2192 DocBook (.xml)"},
    {PLMCompileOutputType::PandocEPub, "Pandoc \u2192 ePub (.epub)"}};

// PandocDOCX is left out although it also gets a table of contents tab:
// updateAvailableOptionTabButtons gives it a branch of its own, because it has no cover tab.
bool isEbookTocType(quint64 type)
{
    return (isCompileOutputTypeBetween(type, PLMCompileOutputType::EPub3, PLMCompileOutputType::LRF))
        || type == PLMCompileOutputType::PandocEPub;
}

// A type whose item the pop-up no longer has is shown as the nearest one it offers.
quint64 offeredStandInForType(quint64 type)
{
    // One step of the search in setSelectedCompileFileType. The result may itself be missing from
    // the pop-up, and a type can come back unchanged, as MultiMarkdown does; the caller handles
    // both cases.
    switch (compileOutputTypeFromCode(type)) {
    case PLMCompileOutputType::PandocDOCX:
        return compileOutputTypeCode(PLMCompileOutputType::DOCX);
    case PLMCompileOutputType::PandocEPub:
        return compileOutputTypeCode(PLMCompileOutputType::EPub3);
    case PLMCompileOutputType::MultiMarkdownPDF:
        return compileOutputTypeCode(PLMCompileOutputType::MultiMarkdownLaTeX);
    default:
        // Relies on the numeric order of the type codes: from MultiMarkdown upwards the fallback
        // is MultiMarkdown, below it Print.
        return type >= PLMCompileOutputType::MultiMarkdown ? compileOutputTypeCode(PLMCompileOutputType::MultiMarkdown)
                                                           : compileOutputTypeCode(PLMCompileOutputType::Print);
    }
}

QStringList layoutIdentifiers(const QVariantMap& formatOptions)
{
    // Keeps the order of the format's layouts. A format without layouts gives an empty list, and
    // then cleanUpSectionLayoutsMap keeps no assignment except the as-is ones.
    QStringList identifiers;
    for (const QVariant& layout : formatOptions.value(PLMCompileFormatSectionLayouts).toList())
        identifiers << layout.toMap().value(PLMSectionLayoutIdentifier).toString();
    return identifiers;
}

} // namespace compilesheetsync

bool PLMCompileDraftSheetController::canUseMultiMarkdownConverter()
{
    return PLMMultiMarkdownOutputs::canUseMultiMarkdownConverter();
}

bool PLMCompileDraftSheetController::kindleGenIsInstalled()
{
    return isKindleGenInstalled();
}

void PLMCompileDraftSheetController::fillFileTypePopUp()
{
    // A model of another class gives null here. Unavailable types then still get their tooltip,
    // but their items are not greyed.
    auto* model = qobject_cast<QStandardItemModel*>(m_fileTypePopUp->model());
    for (const compilesheetsync::FileTypeItem& item : compilesheetsync::fileTypeItems) {
        m_fileTypePopUp->addItem(platform::localized(item.title), compileOutputTypeCode(item.type));
        // What cannot be written here is listed, greyed, with the reason.
        const QString unavailable
            = PLMCompileRun::unavailableReasonForCompileFileType(compileOutputTypeCode(item.type));
        if (unavailable.isEmpty())
            continue;
        // addItem appends, so the item just added is the last one. Nothing is cleared first:
        // filling the pop-up a second time would list the types twice.
        const int index = m_fileTypePopUp->count() - 1;
        m_fileTypePopUp->setItemData(index, unavailable, Qt::ToolTipRole);
        if (QStandardItem* entry = model ? model->item(index) : nullptr)
            entry->setEnabled(false);
    }
}

QLabel* PLMCompileDraftSheetController::unavailableTypeLabel() const
{
    return m_unavailableTypeLabel;
}

void PLMCompileDraftSheetController::updateCompileButtonForFileType()
{
    // Greying an item does not stop code from selecting it, for instance when the stored type is
    // one that cannot be written here. The reason is therefore asked for again for the selected
    // type, shown beside the button, and used to disable compiling.
    const QString unavailable = PLMCompileRun::unavailableReasonForCompileFileType(m_selectedCompileFileType);
    if (m_unavailableTypeLabel) {
        m_unavailableTypeLabel->setText(unavailable);
        m_unavailableTypeLabel->setVisible(!unavailable.isEmpty());
    }
    // Two separate conditions block the button, so whoever changes either must call this again.
    // changeFileType does so after it has set the KindleGen pane's state.
    if (m_compileButton)
        m_compileButton->setEnabled(!m_showsKindleGenInstallPane && unavailable.isEmpty());
}

QList<quint64> PLMCompileDraftSheetController::fileTypePopUpTags() const
{
    // Lists the items whose rows are hidden or greyed too; offeredFileTypes is the one that leaves
    // out hidden rows. Without a pop-up the loop condition fails at once and the list is empty.
    QList<quint64> tags;
    for (int i = 0; m_fileTypePopUp && i < m_fileTypePopUp->count(); ++i)
        tags << m_fileTypePopUp->itemData(i).toULongLong();
    return tags;
}

QList<quint64> PLMCompileDraftSheetController::offeredFileTypes() const
{
    QList<quint64> tags;
    if (!m_fileTypePopUp)
        return tags;
    // Legacy e-book types are hidden in the view, not removed from the model, so the view has to
    // be asked. If it is no QListView, all items count as offered. Greyed items count as offered
    // as well.
    const auto* view = qobject_cast<const QListView*>(m_fileTypePopUp->view());
    for (int i = 0; i < m_fileTypePopUp->count(); ++i) {
        if (!view || !view->isRowHidden(i))
            tags << m_fileTypePopUp->itemData(i).toULongLong();
    }
    return tags;
}

QString PLMCompileDraftSheetController::fileTypeTitle(quint64 type) const
{
    // Finds hidden items too, as they are still in the model. The title is empty for a type whose
    // item was removed.
    const int index = m_fileTypePopUp ? m_fileTypePopUp->findData(type) : -1;
    return index < 0 ? QString() : m_fileTypePopUp->itemText(index);
}

void PLMCompileDraftSheetController::setSelectedCompileFileType(quint64 type)
{
    m_selectedCompileFileType = type;
    if (!m_fileTypePopUp)
        return;
    int index = m_fileTypePopUp->findData(type);
    // The item went with its outside tool: show the nearest type the pop-up offers (the stand-in of a stand-in
    // when that went too, as MultiMarkdown to LaTeX does without a converter).
    while (index < 0 && m_selectedCompileFileType != PLMCompileOutputType::Print) {
        const quint64 standIn = compilesheetsync::offeredStandInForType(m_selectedCompileFileType);
        m_selectedCompileFileType
            = standIn == m_selectedCompileFileType ? compileOutputTypeCode(PLMCompileOutputType::Print) : standIn;
        index = m_fileTypePopUp->findData(m_selectedCompileFileType);
    }
    m_fileTypePopUp->setCurrentIndex(index);
}

// --- Synchronising -----------------------------------------------------------------------------------------------

void PLMCompileDraftSheetController::synchronizeWithDraft()
{
    // Reloads the window from the project's stored settings. The steps build on each other:
    // unsupported types leave the pop-up before the stored type is selected, and the settings
    // records and last used formats are in place before a format is looked up in them. Without a
    // window, engine or project nothing is changed.
    if (!window())
        return;
    PLMCompileDraftHelper* engine = compileDraftHelper();
    PLMProjectPort* project = mainDocument();
    if (!engine || !project)
        return;
    engine->setAsposeConvertersAreAvailable(JXAsposePanelsController::sharedInstance().asposeConvertersAreAvailable());
    removeUnsupportedFileTypeMenuItemsIfNecessary();
    engine->readAllCompileFormatsFromDisk(false);
    engine->clearCachedCompileGroup();
    m_sectionLayoutsPane->previewCache().removeAllPreviews();

    m_dataManager->setCompileDraftHelper(engine);
    const QString path = engine->projectCompileOptionsPath();
    // A settings file that does not exist is no error, so the user is told only when a file is
    // there and could not be read. Either way the window goes on with what the data manager holds.
    if (!m_dataManager->readFromURL(QUrl::fromLocalFile(path)) && QFileInfo::exists(path))
        tellAboutUnreadableSettingsIfNeeded(path);
    setProjectCompileOptions(m_dataManager->projectCompileOptions());
    setFormatSettings(m_dataManager->formatSettings());
    setLastUsedFormats(m_dataManager->lastUsedFormats());
    // The stored type is signed. A negative value is raised to 0 before the conversion, since -1
    // would otherwise become 18446744073709551615.
    setSelectedCompileFileType(quint64(std::max<qint64>(0, m_dataManager->selectedFileType())));

    // Must come before changeFileType, which takes the current identifier as the format to keep
    // when it rebuilds the list. A type with no remembered format starts with the default one.
    setCurrentFormatIdentifier(
        m_lastUsedFormats.value(qint64(m_selectedCompileFileType), PLMCompileDefaultFormatIdentifier));
    changeFileType();
    selectFormatWithIdentifierIfPossible(m_currentFormatIdentifier);

    // The title fields show the project's name when no title is set.
    const QString projectName = QFileInfo(PLMProjectPathPort::of(project)->projectPath()).completeBaseName();
    // completeBaseName drops just the last suffix: a project called "My.Book.ext" is shown as
    // "My.Book".
    m_projectOptionsController->bindLineEdit(
        m_titleTextField, QStringLiteral("selection.") + PLMCompileProjectDocumentTitle, {projectName, projectName});
    const QString useTitle = platform::localized("Use Title");
    m_projectOptionsController->bindLineEdit(m_abbreviatedTitleTextField,
        QStringLiteral("selection.") + PLMCompileProjectDocumentAbbreviatedTitle, {useTitle, useTitle});
    synchronizeContentsAndReplacements();
}

void PLMCompileDraftSheetController::removeUnsupportedFileTypeMenuItemsIfNecessary()
{
    // The removal happens once in the controller's life. The flag is set only when there is a
    // pop-up, so a call made too early does not use up the one chance.
    if (m_didRemoveUnsupportedFileTypes || !m_fileTypePopUp)
        return;
    m_didRemoveUnsupportedFileTypes = true;
    PLMCompileDraftHelper* engine = compileDraftHelper();
    QList<quint64> removed;
    if (!canUseMultiMarkdownConverter())
        removed << compileOutputTypeCode(PLMCompileOutputType::MultiMarkdownLaTeX)
                << compileOutputTypeCode(PLMCompileOutputType::MultiMarkdownHTML)
                << compileOutputTypeCode(PLMCompileOutputType::MultiMarkdownODT)
                << compileOutputTypeCode(PLMCompileOutputType::MultiMarkdownFlatODT)
                << compileOutputTypeCode(PLMCompileOutputType::MultiMarkdownPDF);
    else if (!engine || !engine->supportsMultiMarkdownPDFExport())
        removed << compileOutputTypeCode(PLMCompileOutputType::MultiMarkdownPDF);
    if (!engine || !engine->supportsPandocExport())
        removed << compileOutputTypeCode(PLMCompileOutputType::PandocEPub)
                << compileOutputTypeCode(PLMCompileOutputType::PandocDOCX)
                << compileOutputTypeCode(PLMCompileOutputType::PandocDocBook);
    // The index is looked up afresh for each tag, because removing an item shifts the ones after
    // it.
    for (quint64 tag : std::as_const(removed)) {
        const int index = m_fileTypePopUp->findData(tag);
        if (index >= 0)
            m_fileTypePopUp->removeItem(index);
    }
}

// --- Output type -------------------------------------------------------------------------------------------------

void PLMCompileDraftSheetController::chooseFileType(quint64 type)
{
    // The pop-up has to move first: changeFileType reads the type back from its current item, so
    // calling it alone would apply the old type again.
    setSelectedCompileFileType(type);
    changeFileType();
}

void PLMCompileDraftSheetController::changeFileType()
{
    // Remembered before the list is rebuilt, so that the same format can be selected again under
    // the new type if its list has it.
    const QString oldFormat = m_currentFormatIdentifier;
    // The pop-up's current item decides. The field is used only when there is no pop-up or nothing
    // is selected in it.
    const quint64 applied = m_fileTypePopUp && m_fileTypePopUp->currentIndex() >= 0
        ? m_fileTypePopUp->currentData().toULongLong()
        : m_selectedCompileFileType;
    m_selectedCompileFileType = applied;
    updateFormatsList();
    // An older e-book type no longer offered was replaced by its counterpart, which did the rest.
    if (m_selectedCompileFileType != applied)
        return;
    // Keeps the old format if the new type's list contains it; otherwise this falls back to the
    // format last used with the new type, then to the default.
    selectFormatWithIdentifierIfPossible(oldFormat);
    // Needed although setCurrentFormatIdentifier records the format too: when the row is already
    // selected, the call above returns before reaching it, and the new type would have no
    // remembered format.
    m_lastUsedFormats.insert(qint64(applied), m_currentFormatIdentifier);
    m_showsFontOverrideOptions
        = !PLMCompileDraftHelper::isPlainTextFormat(applied) && !PLMCompileDraftHelper::isEBookFormat(applied);
    updateAvailableOptionTabButtons();
    // Comes before updateCompileButtonForFileType, which reads the pane's state to decide whether
    // compiling is possible.
    setShowsKindleGenInstallPane(
        (applied == PLMCompileOutputType::KindleKF8 || applied == PLMCompileOutputType::KindleMobi)
        && !kindleGenIsInstalled());
    updateCompileButtonForFileType();
    m_legacyEBookFormat = applied == PLMCompileOutputType::EPub2 || applied == PLMCompileOutputType::KindleMobi;
    contentsFormatOrTypeDidChange();
}

void PLMCompileDraftSheetController::updateAvailableFileFormats()
{
    if (!m_fileTypePopUp)
        return;
    // Taken before the rows change, and compared at the end to see whether the selected type is
    // one that has just been hidden.
    const quint64 type = m_selectedCompileFileType;
    auto* view = qobject_cast<QListView*>(m_fileTypePopUp->view());
    // The rows are hidden rather than removed, so they can come back when the legacy formats are
    // shown again, and findData goes on finding them.
    for (const PLMCompileOutputType legacy : {PLMCompileOutputType::EPub2, PLMCompileOutputType::KindleMobi}) {
        const int index = m_fileTypePopUp->findData(compileOutputTypeCode(legacy));
        if (index >= 0 && view)
            view->setRowHidden(index, !m_showsLegacyEbookFormats);
    }
    // While both generations are listed, the newer types carry their version in the title to tell
    // them apart: "ePub 3 Ebook" next to "ePub 2 Ebook". With the legacy rows hidden the short
    // titles are enough.
    const std::pair<PLMCompileOutputType, const char*> titles[]
        = {{PLMCompileOutputType::EPub3, m_showsLegacyEbookFormats ? "ePub 3 Ebook (.epub)" : "ePub Ebook (.epub)"},
            {PLMCompileOutputType::KindleKF8,
                m_showsLegacyEbookFormats ? "Kindle KF8/Mobi Ebook (.mobi)" : "Kindle Ebook (.mobi)"}};
    for (const auto& [tag, title] : titles) {
        const int index = m_fileTypePopUp->findData(compileOutputTypeCode(tag));
        if (index >= 0)
            m_fileTypePopUp->setItemText(index, platform::localized(title));
    }
    // Hiding a row does not deselect it, so a selected legacy type is moved to its newer
    // counterpart: EPub2 to EPub3, KindleMobi to KindleKF8. changeFileType then applies the new
    // type. This cannot repeat without end, since the counterpart is no legacy type and fails this
    // test.
    if (!m_showsLegacyEbookFormats
        && (type == PLMCompileOutputType::EPub2 || type == PLMCompileOutputType::KindleMobi)) {
        setSelectedCompileFileType(type == PLMCompileOutputType::EPub2
                ? compileOutputTypeCode(PLMCompileOutputType::EPub3)
                : compileOutputTypeCode(PLMCompileOutputType::KindleKF8));
        changeFileType();
    }
}

void PLMCompileDraftSheetController::updateAvailableOptionTabButtons()
{
    const quint64 type = m_selectedCompileFileType;
    // These four tabs are there for all types. E-book types, including Pandoc's ePub, add Cover
    // and ToC, PDF adds Cover, and Pandoc's Word output adds ToC.
    QList<qint64> buttons {ContentsTab, MetaDataTab, OptionsTab, ReplacementsTab};
    if (compilesheetsync::isEbookTocType(type)) {
        updateEbookOrPandocToCView();
        buttons << CoverTab << ToCTab;
    } else if (type == PLMCompileOutputType::PDF) {
        // A selected tab whose button is about to disappear gives way to Contents, or the window
        // would show a page with no button. A selected Cover tab stays, as PDF has one. The
        // branches below do the same for the tabs they lack.
        if (m_selectedOptionsTab == ToCTab)
            setSelectedOptionsTab(ContentsTab);
        buttons << CoverTab;
    } else if (type == PLMCompileOutputType::PandocDOCX) {
        updateEbookOrPandocToCView();
        if (m_selectedOptionsTab == CoverTab)
            setSelectedOptionsTab(ContentsTab);
        buttons << ToCTab;
    } else if (m_selectedOptionsTab == CoverTab || m_selectedOptionsTab == ToCTab) {
        setSelectedOptionsTab(ContentsTab);
    }
    m_optionTabButtons = buttons;
    // The tab tags double as positions in m_tabButtons: Cover is 4 and ToC is 5, so a list of five
    // buttons has a Cover button but no ToC one. The size check also allows a call before the
    // buttons are built.
    for (qint64 tab : {CoverTab, ToCTab}) {
        if (m_tabButtons.size() > size_t(tab) && m_tabButtons[size_t(tab)])
            m_tabButtons[size_t(tab)]->setVisible(buttons.contains(tab));
    }
}

QString PLMCompileDraftSheetController::tocViewKind() const
{
    // The answer is the object name of the holder on show, and is empty before the first one has
    // been shown.
    return m_eBookContentsPane ? m_eBookContentsPane->shownHolderName() : QString();
}

void PLMCompileDraftSheetController::updateEbookOrPandocToCView()
{
    // Both Pandoc types share one holder and other types get the e-book one.
    // updateAvailableOptionTabButtons calls this for types with a ToC tab, so under any other type
    // the holder shown last stays in place.
    if (m_eBookContentsPane)
        m_eBookContentsPane->showHolder(m_selectedCompileFileType == PLMCompileOutputType::PandocDOCX
            || m_selectedCompileFileType == PLMCompileOutputType::PandocEPub);
}

// --- Choosing a format -------------------------------------------------------------------------------------------

void PLMCompileDraftSheetController::selectFormatWithIdentifier_fileType(const QString& identifier, quint64 type)
{
    // The type goes first, because it rebuilds the format list that the identifier is then
    // searched in. changeFileType selects a format of its own on the way, and the second call
    // replaces it with the wanted one.
    chooseFileType(type);
    selectFormatWithIdentifierIfPossible(identifier);
}

void PLMCompileDraftSheetController::selectFormatWithIdentifierIfPossible(const QString& identifier)
{
    auto rowOf = [this](const QString& wanted) -> qsizetype {
        // An entry without an identifier also reads as an empty string, so without this check an
        // empty request would match it.
        if (wanted.isEmpty())
            return -1;
        for (qsizetype row = 0; row < m_formatsList.size(); ++row) {
            if (m_formatsList.at(row).toMap().value(PLMCompileFormatIdentifier).toString() == wanted)
                return row;
        }
        return -1;
    };
    QString chosen = identifier;
    qsizetype row = rowOf(identifier);
    // The wanted row is already selected, so nothing is reloaded. setCurrentFormatIdentifier is
    // not reached in this case, and a caller that needs its effects has to see to them itself.
    if (row >= 0 && row == selectedFormatRow())
        return;
    // The search goes from the wanted format to the one last used with the selected type, and then
    // to the default. If "A" is not in the list and "B" was last used, B's row is taken; if B is
    // missing too, row 0 is.
    if (row < 0) {
        chosen = m_lastUsedFormats.value(qint64(m_selectedCompileFileType));
        row = rowOf(chosen);
    }
    // Row 0 is taken as the default format's place without looking it up, so the list has to keep
    // the default first.
    if (row < 0) {
        chosen = PLMCompileDefaultFormatIdentifier;
        row = 0;
    }
    // The flag is up just while the row is moved from here. The format is then set explicitly,
    // after the flag is down.
    m_isUpdatingFormatsList = true;
    selectFormatRow(row);
    m_isUpdatingFormatsList = false;
    setCurrentFormatIdentifier(chosen);
}

void PLMCompileDraftSheetController::setCurrentFormatIdentifier(const QString& identifier)
{
    PLMCompileDraftHelper* engine = compileDraftHelper();
    if (!engine)
        return;
    // The engine may answer with another format's options than those asked for. The identifier
    // inside the options then wins, so that identifier, settings and options belong to the same
    // format; an empty one becomes the default.
    const QVariantMap options = engine->compileFormatOptionsForIdentifier(identifier);
    const QString own = options.value(PLMCompileFormatIdentifier).toString();
    QString chosen = own == identifier ? identifier : own;
    if (chosen.isEmpty())
        chosen = PLMCompileDefaultFormatIdentifier;
    m_currentFormatIdentifier = chosen;
    m_lastUsedFormats.insert(qint64(m_selectedCompileFileType), chosen);
    m_formatCompileOptions = options;
    // A format used for the first time in this project gets a record made from its default
    // settings. It goes into m_formatSettings as well, so that edits made through the current
    // settings are found there when the format is chosen again.
    PLMOptionsRecordPointer settings = m_formatSettings.value(chosen);
    if (!settings) {
        settings = PLMOptionsRecord::make(engine->defaultSettingsForFormatWithIdentifier(chosen));
        m_formatSettings.insert(chosen, settings);
    }
    m_currentFormatSettings = settings;
    m_formatSettingsController->setContent(settings);
    // Both steps need the new format's options and settings, assigned above. Stale assignments are
    // dropped first, so that the lookup built next does not contain them.
    cleanUpSectionLayoutsMap();
    updateCurrentFormatSectionTypesAndLayoutsMap();
    updateChooseLayoutsButton();
    contentsFormatOrTypeDidChange();
}

void PLMCompileDraftSheetController::updateChooseLayoutsButton()
{
    if (!m_chooseLayoutsButton)
        return;
    // The text depends on the format's layouts alone, but the button needs section types as well.
    // A format with layouts in a project without section types reads "Assign Section Layouts..."
    // and stays disabled.
    const bool hasLayouts = !m_formatCompileOptions.value(PLMCompileFormatSectionLayouts).toList().isEmpty();
    PLMProjectPort* project = mainDocument();
    const bool hasSectionTypes
        = project && !PLMProjectMetadataModelsPort::of(project)->sectionTypesModel().sectionTypes().isEmpty();
    m_chooseLayoutsButton->setText(
        platform::localized(hasLayouts ? "Assign Section Layouts..." : "No Layouts Defined"));
    m_chooseLayoutsButton->setEnabled(hasLayouts && hasSectionTypes);
}

void PLMCompileDraftSheetController::setSectionLayoutsMap(const QVariantList& map)
{
    // An unchanged map ends here, which spares the previews a needless refresh.
    if (!m_currentFormatSettings || m_currentFormatSettings->value(PLMFormatSettingsSectionLayoutsMap).toList() == map)
        return;
    m_currentFormatSettings->setValue(PLMFormatSettingsSectionLayoutsMap, map);
    // The lookup is derived from the map just stored, so it is rebuilt at once, before the
    // previews are refreshed.
    updateCurrentFormatSectionTypesAndLayoutsMap();
    updateUsedSectionLayoutPreviews();
}

void PLMCompileDraftSheetController::cleanUpSectionLayoutsMap()
{
    if (!m_currentFormatSettings)
        return;
    const QVariantList map = m_currentFormatSettings->value(PLMFormatSettingsSectionLayoutsMap).toList();
    if (map.isEmpty())
        return;
    // Without a project this set stays empty, and then no assignment is kept.
    QSet<QString> sectionTypes;
    if (PLMProjectPort* project = mainDocument()) {
        for (const QVariant& type : PLMProjectMetadataModelsPort::of(project)->sectionTypesModel().sectionTypes())
            sectionTypes.insert(type.toMap().value(QStringLiteral("Identifier")).toString());
    }
    const QStringList layouts = compilesheetsync::layoutIdentifiers(m_formatCompileOptions);
    QVariantList kept;
    // An assignment survives if the project still has its section type and the format still has
    // its layout. "as-is" names no layout of the format, so it is accepted by itself, in any
    // letter case.
    for (const QVariant& value : map) {
        const QVariantMap entry = value.toMap();
        const QString layout = entry.value(PLMSectionLayoutsMapSectionLayoutIdentifier).toString();
        if (sectionTypes.contains(entry.value(PLMSectionLayoutsMapSectionTypeIdentifier).toString())
            && (layouts.contains(layout) || layout.compare(QStringLiteral("as-is"), Qt::CaseInsensitive) == 0))
            kept.append(entry);
    }
    // Entries are only ever dropped, never changed, so comparing the sizes is enough to detect a
    // difference. With three assignments, one of them to a deleted layout, two are kept and
    // stored; if all three stay, the record is not touched.
    if (kept.size() != map.size())
        m_currentFormatSettings->setValue(PLMFormatSettingsSectionLayoutsMap, kept);
}

void PLMCompileDraftSheetController::updateCurrentFormatSectionTypesAndLayoutsMap()
{
    // Turns the stored list into a lookup from section type to layout. It is a copy, so it has to
    // be rebuilt whenever the list or the current format changes.
    m_currentFormatSectionTypesAndLayoutsMap.clear();
    if (!m_currentFormatSettings)
        return;
    for (const QVariant& value : m_currentFormatSettings->value(PLMFormatSettingsSectionLayoutsMap).toList()) {
        const QVariantMap entry = value.toMap();
        const QString type = entry.value(PLMSectionLayoutsMapSectionTypeIdentifier).toString();
        QString layout = entry.value(PLMSectionLayoutsMapSectionLayoutIdentifier).toString();
        // A missing key and an empty value both read as an empty string, so the key is tested for
        // separately. A missing one means as-is, while an empty one makes the entry be skipped
        // below.
        if (!entry.contains(PLMSectionLayoutsMapSectionLayoutIdentifier))
            layout = QStringLiteral("AS-IS");
        if (type.isEmpty() || layout.isEmpty())
            continue;
        // If a section type is listed twice, the later entry replaces the earlier one.
        m_currentFormatSectionTypesAndLayoutsMap.insert(type, layout);
    }
}
