/*
 * Builds and runs the sheet that maps the elements of one script format onto another and restyles
 * documents to match. Preparing it fills two pop-ups, then loads the new settings before the old,
 * because an old element's default target is limited to the new list. The mapping lives in
 * m_oldFormatElements, where an entry's position is the old tag and its stored index the new one;
 * the table displays and edits it. Converting looks tags up there for paragraphs and for
 * completion scopes alike. Documents, format folders and the completion list are reached through
 * the project port.
 */
#include "app/scriptsettings/PLMConvertScriptSheetController.h"

#include "app/script/JXScreenplayEditorHelper.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/JXScriptElementKeys.h"
#include "app/script/PLMScriptFormatFile.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString CurrentIdentifier = QStringLiteral("CURRENT");
const QString OldIdentifier = QStringLiteral("OLD");

// Used when an old format is given that resolves to no file path. Unlike the fallback in
// scriptSettingsFromFile it carries a title, which the pop-up shows for the old format.
PLMScriptSettings builtInScreenplay()
{
    return {platform::localized("Screenplay"), JXScreenplayTextHelper::defaultScreenplayElements(), 0};
}

JXScreenplayTextHelper helperFor(const PLMScriptSettings& settings)
{
    JXScreenplayTextHelper helper;
    helper.setParagraphStyleUnits(quint64(settings.paragraphStyleUnits));
    helper.setScriptElements(settings.elements);
    return helper;
}

} // namespace

PLMConvertScriptSheetController::PLMConvertScriptSheetController(PLMScriptSettingsProjectPort& project)
    : m_project(project)
{
}

PLMConvertScriptSheetController::~PLMConvertScriptSheetController() = default;

// Builds the dialog on the first call and returns the same one afterwards. The setters and the
// preparation call this first so that the widgets exist even if the sheet has not been shown.
QDialog* PLMConvertScriptSheetController::window()
{
    if (!m_window)
        windowDidLoad();
    return m_window.get();
}

void PLMConvertScriptSheetController::windowDidLoad()
{
    m_window = std::make_unique<QDialog>(m_project.window(), Qt::Sheet);
    m_window->setObjectName(QStringLiteral("ConvertScriptPanel"));
    m_window->setWindowTitle(platform::localized("Convert Script Format"));
    m_window->setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(m_window.get());
    auto* explanation = new QLabel(platform::localized(
        "Choose the element of the new format that each element of the old format becomes. Paragraphs of every "
        "element are reformatted with the new element's settings."));
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    auto* formats = new QFormLayout;
    m_oldPopUp = new QComboBox;
    m_oldPopUp->setObjectName(QStringLiteral("oldFormatPopUpButton"));
    m_newPopUp = new QComboBox;
    m_newPopUp->setObjectName(QStringLiteral("newFormatPopUpButton"));
    // The activated signal follows a user's choice, not setCurrentIndex, so the two change methods
    // can set the index themselves without being called again.
    connect(m_oldPopUp, &QComboBox::activated, this, [this](int index) { changeOldFormat(index); });
    connect(m_newPopUp, &QComboBox::activated, this, [this](int index) { changeNewFormat(index); });
    formats->addRow(platform::localized("Convert from:"), m_oldPopUp);
    formats->addRow(platform::localized("Convert to:"), m_newPopUp);
    layout->addLayout(formats);
    m_mappingTable = new QTableWidget(0, 2);
    m_mappingTable->setHorizontalHeaderLabels({platform::localized("Old Element"), platform::localized("New Element")});
    m_mappingTable->horizontalHeader()->setStretchLastSection(true);
    m_mappingTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_mappingTable->verticalHeader()->hide();
    m_mappingTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_mappingTable, 1);
    m_ignoreNonScriptDocsButton = new QCheckBox(platform::localized("Ignore documents not in script mode"));
    m_ignoreNonScriptDocsButton->setChecked(true);
    layout->addWidget(m_ignoreNonScriptDocsButton);
    m_convertSelectedOnlyButton = new QCheckBox(platform::localized("Convert selected documents only"));
    layout->addWidget(m_convertSelectedOnlyButton);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancelButton = new QPushButton(platform::localized("Cancel"));
    auto* convertButton = new QPushButton(platform::localized("Convert"));
    convertButton->setDefault(true);
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(convertButton, &QPushButton::clicked, this, [this] { convert(); });
    buttons->addWidget(cancelButton);
    buttons->addWidget(convertButton);
    layout->addLayout(buttons);
    m_window->resize(560, 480);
}

// Item 0 is the caller's own entry, item 1 the separator, and format files start at item 2. An
// item's data is its identifier, which the change methods pass on to be resolved by
// scriptSettingsFromFile.
void PLMConvertScriptSheetController::fillPopUp(
    QComboBox* popUp, const QString& firstTitle, const QString& firstIdentifier)
{
    popUp->clear();
    popUp->addItem(firstTitle, firstIdentifier);
    popUp->insertSeparator(1);
    for (const PLMScriptFormatFile::MenuEntry& entry : PLMScriptFormatFile::scriptFormatsMenuEntries(
             m_project.userScriptFormatsFolder(false), m_project.programScriptFormatsFolder()))
        popUp->addItem(entry.title, entry.representedObject);
    popUp->setCurrentIndex(0);
}

void PLMConvertScriptSheetController::prepareSheetWithOldScriptFile(const QString& oldFormat)
{
    window();
    const bool given = !oldFormat.isEmpty();
    // The path stays empty for the two tokens; further down, an empty path together with a given
    // format selects the built-in screenplay.
    m_oldScriptFilepath = given && oldFormat != CurrentIdentifier && oldFormat != PLMScriptFormatScreenplayDefaultToken
        ? oldFormat
        : QString();
    // Read now: the project removes a temporary copy of the previous format once the sheet is open.
    m_preparedOldSettings.reset();
    if (given)
        m_preparedOldSettings = m_oldScriptFilepath.isEmpty()
            ? std::optional<PLMScriptSettings>(builtInScreenplay())
            : PLMScriptFormatFile::scriptSettingsFromXMLFileAtPath(m_oldScriptFilepath);

    const PLMScriptSettings current = m_project.currentScriptSettings();
    // An old file that could not be read leaves m_preparedOldSettings empty. The title then says
    // Screenplay, in keeping with the default elements scriptSettingsFromFile returns for the old
    // identifier.
    const QString firstOldTitle = !given
        ? QStringLiteral("%1 - %2").arg(platform::localized("Current"), current.title)
        : QStringLiteral("%1 - %2").arg(platform::localized("Old"),
            m_preparedOldSettings ? m_preparedOldSettings->title : platform::localized("Screenplay"));
    fillPopUp(m_oldPopUp, firstOldTitle, given ? OldIdentifier : CurrentIdentifier);
    fillPopUp(m_newPopUp,
        given ? QStringLiteral("%1 - %2").arg(platform::localized("New"), current.title) : firstOldTitle,
        CurrentIdentifier);

    // The new list first: the old list's defaults are kept within it.
    updateNewFormatWithScriptFile(CurrentIdentifier);
    updateOldFormatWithScriptFile(given ? OldIdentifier : CurrentIdentifier);
    setShowsConvertSelectedOnlyButton(!given);
}

void PLMConvertScriptSheetController::orderFrontWithOldScriptFile(const QString& oldFormat)
{
    prepareSheetWithOldScriptFile(oldFormat);
    m_window->show();
    m_window->raise();
}

// The choice is kept in its own flag because a widget reports itself as not visible while its
// window is hidden. convert() reads the flag, not the widget's visibility.
void PLMConvertScriptSheetController::setShowsConvertSelectedOnlyButton(bool shows)
{
    m_showsConvertSelectedOnly = shows;
    window();
    m_convertSelectedOnlyButton->setVisible(shows);
}

void PLMConvertScriptSheetController::setConvertsSelectedOnly(bool on)
{
    window();
    m_convertSelectedOnlyButton->setChecked(on);
}

void PLMConvertScriptSheetController::setIgnoresNonScriptDocuments(bool on)
{
    window();
    m_ignoreNonScriptDocsButton->setChecked(on);
}

// An identifier that leads to no readable format file yields the default screenplay elements with
// an empty title, so callers get a usable format without checking for failure.
PLMScriptSettings PLMConvertScriptSheetController::scriptSettingsFromFile(const QString& identifier) const
{
    if (identifier == CurrentIdentifier)
        return m_project.currentScriptSettings();
    if (identifier == OldIdentifier) {
        if (m_preparedOldSettings)
            return *m_preparedOldSettings;
        return {QString(), JXScreenplayTextHelper::defaultScreenplayElements(), 0};
    }
    if (identifier != PLMScriptFormatScreenplayDefaultToken && !identifier.isEmpty()) {
        // Only the file name counts: a full path is looked up again by name, in the user's folder
        // before the program's. A user format therefore wins over a program format of the same
        // name.
        const QString name = QFileInfo(identifier).fileName();
        for (const QString& folder :
            {m_project.userScriptFormatsFolder(false), m_project.programScriptFormatsFolder()}) {
            const QString path = folder.isEmpty() ? QString() : QDir(folder).filePath(name);
            if (!path.isEmpty() && QFileInfo(path).isFile()) {
                if (std::optional<PLMScriptSettings> settings
                    = PLMScriptFormatFile::scriptSettingsFromXMLFileAtPath(path))
                    return *settings;
                // The first file found decides. If it cannot be read, the search ends and the
                // built-in elements are used, not a program file of the same name.
                break;
            }
        }
    }
    return {QString(), JXScreenplayTextHelper::defaultScreenplayElements(), 0};
}

// The two general text entries go after the format's own elements, so element tags keep their
// positions. With 5 elements, General Text is 5 and the centered one 6. Other methods find General
// Text as the list's size minus 2, so these two must stay last and in this order.
void PLMConvertScriptSheetController::updateNewFormatWithScriptFile(const QString& identifier)
{
    m_newScriptSettings = scriptSettingsFromFile(identifier);
    m_newFormatElements = m_newScriptSettings.elements;
    m_newFormatElements.append({{JXScriptElementTitleKey, platform::localized("General Text")}});
    m_newFormatElements.append({{JXScriptElementTitleKey, platform::localized("General Text (Centered)")}});
    refreshMappingTable();
}

// Rebuilds the mapping with default targets, dropping choices made in the table.
// m_newFormatElements must be up to date by then, since its last index limits the targets.
void PLMConvertScriptSheetController::updateOldFormatWithScriptFile(const QString& identifier)
{
    m_oldScriptSettings = scriptSettingsFromFile(identifier);
    // A new format of 3 elements gives a list of 5, so last is 4: position 2 stays 2, while
    // position 6 becomes 4. An empty new list makes last -1, which the outer max below raises to
    // 0.
    const qint64 last = qint64(m_newFormatElements.size()) - 1;
    m_oldFormatElements.clear();
    const QList<QVariantMap>& elements = m_oldScriptSettings.elements;
    for (qsizetype tag = 0; tag < elements.size(); ++tag) {
        // An untitled element keeps its place, so an entry's position stays its element's tag.
        QString title = elements.at(tag).value(JXScriptElementTitleKey).toString();
        if (title.isEmpty())
            title = platform::localized("Untitled Element");
        const qint64 position = qint64(elements.indexOf(elements.at(tag)));
        m_oldFormatElements.append({{OldElementTitleKey, title},
            {NewElementIndexKey, quint64(std::max<qint64>(0, std::min(position, last)))}});
    }
    // This extra entry has the tag just past the old elements. When both formats have 3 elements,
    // its default target is 3, the new list's General Text.
    m_oldFormatElements.append({{OldElementTitleKey, platform::localized("General Text")},
        {NewElementIndexKey, quint64(std::max<qint64>(0, std::min(qint64(elements.size()), last)))}});
    refreshMappingTable();
}

void PLMConvertScriptSheetController::changeOldFormat(int index)
{
    if (!m_oldPopUp || index < 0)
        return;
    m_oldPopUp->setCurrentIndex(index);
    updateOldFormatWithScriptFile(m_oldPopUp->itemData(index).toString());
}

// The old list is rebuilt after the new one because its targets were limited to the previous new
// list and could now lie past the end. Mapping choices made by hand are lost.
void PLMConvertScriptSheetController::changeNewFormat(int index)
{
    if (!m_newPopUp || index < 0)
        return;
    m_newPopUp->setCurrentIndex(index);
    updateNewFormatWithScriptFile(m_newPopUp->itemData(index).toString());
    updateOldFormatWithScriptFile(m_oldPopUp->currentData().toString());
}

// Tags outside the mapping, such as the -1 of a paragraph that matched no element, go to General
// Text: with 7 entries in the new list, that is 5.
qint64 PLMConvertScriptSheetController::newElementIDForOldElementID(qint64 oldTag) const
{
    if (oldTag < 0 || oldTag >= m_oldFormatElements.size())
        return qint64(m_newFormatElements.size()) - 2;
    return m_oldFormatElements.at(oldTag).value(NewElementIndexKey).toLongLong();
}

// Both indexes are checked before anything changes, so a target stored here is an entry of the
// current new list.
void PLMConvertScriptSheetController::setNewElementIndex_forOldElementAtIndex(qint64 newIndex, qsizetype oldIndex)
{
    if (oldIndex < 0 || oldIndex >= m_oldFormatElements.size() || newIndex < 0
        || newIndex >= m_newFormatElements.size())
        return;
    m_oldFormatElements[oldIndex].insert(NewElementIndexKey, quint64(newIndex));
    refreshMappingTable();
}

// Does nothing until the window has been built; the flag keeps a nested call from rebuilding the
// table halfway through.
void PLMConvertScriptSheetController::refreshMappingTable()
{
    if (!m_mappingTable || m_refreshing)
        return;
    m_refreshing = true;
    m_mappingTable->setRowCount(int(m_oldFormatElements.size()));
    for (int row = 0; row < m_oldFormatElements.size(); ++row) {
        m_mappingTable->setItem(
            row, 0, new QTableWidgetItem(m_oldFormatElements.at(row).value(OldElementTitleKey).toString()));
        auto* choice = new QComboBox;
        for (int tag = 0; tag < m_newFormatElements.size(); ++tag)
            choice->addItem(m_newFormatElements.at(tag).value(JXScriptElementTitleKey).toString(), tag);
        choice->setCurrentIndex(int(m_oldFormatElements.at(row).value(NewElementIndexKey).toLongLong()));
        // The choices were added in tag order, so the combo box index is the new tag itself, and
        // the captured row is the old tag.
        connect(choice, &QComboBox::activated, this,
            [this, row](int index) { setNewElementIndex_forOldElementAtIndex(index, row); });
        m_mappingTable->setCellWidget(row, 1, choice);
    }
    m_refreshing = false;
}

// Recognises each paragraph's old element by its attributes, maps it, and lays the new element's
// attributes over the text. A missing check box, as before the window is built, counts as checked,
// so documents with text mode 0 are then skipped.
void PLMConvertScriptSheetController::convertScriptFormatOfBinderDocument(const PLMBinderDocumentPointer& item)
{
    if (!item || !item->isTextType())
        return;
    if ((!m_ignoreNonScriptDocsButton || m_ignoreNonScriptDocsButton->isChecked()) && item->textMode() == 0)
        return;
    const std::shared_ptr<JXTextStorage> storage = m_project.mainTextStorageForBinderDocument(item);
    if (!storage)
        return;
    const JXScreenplayTextHelper oldHelper = helperFor(m_oldScriptSettings);
    const JXScreenplayTextHelper newHelper = helperFor(m_newScriptSettings);
    const JXScreenplayTextHelper::AttributesTable& oldTable = oldHelper.scriptElementAttributes();
    const JXScreenplayTextHelper::AttributesTable& newTable = newHelper.scriptElementAttributes();
    const qint64 generalPosition = qint64(m_newFormatElements.size()) - 2;

    storage->beginEditing();
    // This string and the offsets taken from it hold for the whole loop because the loop changes
    // attributes, not characters.
    const QString text = storage->string();
    qsizetype start = 0;
    while (start < text.size()) {
        // A paragraph ends at a line feed or a paragraph separator. The range includes that
        // terminator, the text does not: for AB, line feed, C, the first paragraph has location 0,
        // length 3 and text AB, and the next starts at 3.
        qsizetype end = start;
        while (end < text.size() && text.at(end) != u'\n' && text.at(end) != QChar::ParagraphSeparator)
            ++end;
        const qsizetype paragraphEnd = end < text.size() ? end + 1 : end;
        const platform::Range paragraph(start, paragraphEnd - start);
        const QString paragraphText = text.mid(start, end - start);
        // Moved on before the checks below, so that each continue goes to the next paragraph.
        start = paragraphEnd;
        if (paragraphText.isEmpty())
            continue;

        qint64 oldTag = -1;
        // The first character's attributes stand for the whole paragraph, and the first matching
        // element in the table's order wins.
        const platform::Attributes attributes = storage->attributesAtIndex(paragraph.location);
        for (auto it = oldTable.cbegin(); it != oldTable.cend(); ++it) {
            if (JXScreenplayTextHelper::attributes_areEqualToElementAttributes_withTag(
                    attributes, oldTable, it.key())) {
                oldTag = it.key();
                break;
            }
        }
        const qint64 position = newElementIDForOldElementID(oldTag);
        // Text that matched no old element is left as it is. A paragraph that did match but is
        // mapped to General Text goes on and is restyled.
        if (oldTag == -1 && position == generalPosition)
            continue;
        const platform::Attributes target = newTable.value(position);
        // The style covers the whole paragraph with its terminator. Where the new table has none
        // for this position, a default style replaces the old one.
        const QVariant style = target.value(platform::ParagraphStyleAttributeName);
        storage->addAttribute(platform::ParagraphStyleAttributeName,
            style.isValid() ? style : QVariant::fromValue(platform::ParagraphStyle()), paragraph);

        platform::Range covered = paragraph;
        const QVariantMap element = position >= 0 && position < m_newScriptSettings.elements.size()
            ? m_newScriptSettings.elements.at(position)
            : QVariantMap();
        const QString delimiter = element.value(JXScriptElementStyleDelimiterKey).toString();
        // A delimiter splits the paragraph: the part before it takes the new character attributes,
        // the part after it may turn italic. In "Tom: hi" with the delimiter ":", found is 3, so
        // covered is the first 3 characters and the italics start at offset 4. The delimiter
        // itself is in neither range.
        if (const qsizetype found = delimiter.isEmpty() ? -1 : paragraphText.indexOf(delimiter); found >= 0) {
            covered = platform::Range(paragraph.location, found);
            const QVariant font = target.value(platform::FontAttributeName);
            const qsizetype afterDelimiter = paragraph.location + found + delimiter.size();
            if (element.value(JXScriptElementItalicsAfterDelimiterKey).toBool() && font.typeId() == QMetaType::QFont
                && afterDelimiter < paragraph.location + paragraph.length)
                storage->addAttribute(platform::FontAttributeName,
                    QVariant::fromValue(
                        platform::FontManager::convertFontToHaveTrait(font.value<QFont>(), platform::ItalicFontMask)),
                    platform::Range(afterDelimiter, paragraph.location + paragraph.length - afterDelimiter));
        }
        // A delimiter at the very start leaves nothing before it to format; the paragraph style
        // and any italics have been set already.
        if (covered.length == 0)
            continue;
        if (target.contains(platform::UnderlineStyleAttributeName))
            storage->addAttribute(
                platform::UnderlineStyleAttributeName, target.value(platform::UnderlineStyleAttributeName), covered);
        if (target.contains(platform::FontAttributeName))
            storage->addAttribute(platform::FontAttributeName, target.value(platform::FontAttributeName), covered);
        // Underline and font above are left alone when the new element names none. Keep-with-next
        // and text color are removed in that case, so the old element's values do not linger.
        if (target.contains(JXKeepWithNextAttributeName))
            storage->addAttribute(JXKeepWithNextAttributeName, target.value(JXKeepWithNextAttributeName), covered);
        else
            storage->removeAttribute(JXKeepWithNextAttributeName, covered);
        if (target.contains(platform::ForegroundColorAttributeName))
            storage->addAttribute(
                platform::ForegroundColorAttributeName, target.value(platform::ForegroundColorAttributeName), covered);
        else
            storage->removeAttribute(platform::ForegroundColorAttributeName, covered);
    }
    storage->endEditing();

    // Capitals are redone by the new format's elements, which needs the new attributes in place.
    // The project is told last, when the text has its final form.
    JXScreenplayEditorHelper capitals;
    capitals.setScriptElements_paragraphStyleUnits(
        m_newScriptSettings.elements, quint64(m_newScriptSettings.paragraphStyleUnits));
    capitals.recapitalizeScriptInTextStorage(*storage);
    m_project.textOfBinderDocumentWasReformatted(item);
}

void PLMConvertScriptSheetController::convert()
{
    const qint64 answer = JXRunAlertPanel(platform::localized("Action cannot be undone."),
        platform::localized("Converting script formats cannot be undone. Please note that batch conversion is "
                            "destructive and some documents may lose certain formatting and attributes."),
        platform::localized("OK"), platform::localized("Cancel"), QString(),
        QStringLiteral("PLMSuppressConvertScriptFormatWarning"));
    if (answer != 1000) {
        endSheet();
        return;
    }
    // The box counts only while it is offered: a tick left on the hidden box does not narrow the
    // conversion to the selection.
    const bool selectedOnly
        = m_showsConvertSelectedOnly && m_convertSelectedOnlyButton && m_convertSelectedOnlyButton->isChecked();
    const PLMBinderDocumentList items = selectedOnly ? m_project.currentSelection() : m_project.allBinderDocuments();
    for (const PLMBinderDocumentPointer& item : items)
        convertScriptFormatOfBinderDocument(item);
    const QVariantList completions = m_project.autoCompleteList();
    if (!completions.isEmpty()) {
        QVariantList remapped;
        for (const QVariant& value : completions) {
            QVariantMap entry = value.toMap();
            // A scope is an old tag and follows the same mapping as the paragraphs: with tag 2
            // mapped to 4, scope 2 becomes 4. Entries with a negative scope or none are carried
            // over unchanged.
            if (entry.contains(QStringLiteral("scope")) && entry.value(QStringLiteral("scope")).toLongLong() >= 0)
                entry.insert(QStringLiteral("scope"),
                    newElementIDForOldElementID(entry.value(QStringLiteral("scope")).toLongLong()));
            remapped.append(entry);
        }
        m_project.setAutoCompleteList(remapped);
    }
    endSheet();
}

void PLMConvertScriptSheetController::cancel()
{
    endSheet();
}

// Hides the dialog without destroying it, so the next opening reuses it and its check boxes keep
// their state.
void PLMConvertScriptSheetController::endSheet()
{
    if (m_window)
        m_window->hide();
}
