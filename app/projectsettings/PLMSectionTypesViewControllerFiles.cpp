// The section types page's help popover and its section types files.
#include "app/projectsettings/PLMSectionTypesViewController.h"

#include "app/projectfiles/PLMDefaultSectionTypes.h"
#include "app/projectfiles/PLMProjectListsXML.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXXMLDocumentAdditions.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/appkit/Popover.h"
#include "platform/appkit/SavePanel.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/xml/XMLDocument.h"
#include "platform/text/FontManager.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QHeaderView>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <optional>

namespace plmsectiontypesfiles {

// Builds the help popover of the section types page and carries the page's working lists to and
// from ".plmtypes" files. The popover's content is two fixed-size texts around a sample outline
// table, which uses the controller itself as data source and delegate. Export turns the type list
// and the three level lists into one XML document. Import reads such a document, asks before
// replacing anything, gives types with known names their current identifiers, and translates the
// level lists by the same mapping before the tables reload. Neither direction writes to the
// project, which changes only in saveSectionTypes.
constexpr int HelpWidth = 380;

// Makes a read-only text that never scrolls, so its fixed height has to hold everything. The
// parent owns the returned widget.
QTextEdit* makeHelpText(QWidget* parent, const QString& text)
{
    auto* field = new QTextEdit(parent);
    field->setReadOnly(true);
    field->setFrameShape(QFrame::NoFrame);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The margin counts in the document's size, so it is set, like the font and the text, before
    // the height is measured.
    field->document()->setDocumentMargin(5);
    field->setFont(platform::FontManager::userFont());
    field->setPlainText(text);
    field->setFixedWidth(HelpWidth);
    // Lines wrap at this width, and the height read next depends on the wrapping. With a laid-out
    // height of 62.4, the field becomes 62 + 10 = 72 high.
    field->document()->setTextWidth(HelpWidth);
    // The whole text shows: its laid-out height and a little room.
    field->setFixedHeight(int(field->document()->documentLayout()->documentSize().height()) + 10);
    return field;
}

// The standard alert of an error: its description and its recovery suggestion or failure reason.
void presentError(const platform::Error& error)
{
    platform::Alert alert;
    alert.messageText = error.localizedDescription();
    alert.informativeText = error.localizedRecoverySuggestion().isEmpty() ? error.localizedFailureReason()
                                                                          : error.localizedRecoverySuggestion();
    alert.runModal();
}

} // namespace plmsectiontypesfiles

// --- Help popover ------------------------------------------------------------------------------------------------

QVariantList PLMSectionTypesViewController::helpTableRows()
{
    // Only the title is localized. The type stays a plain key, because imageNameForKind compares
    // it with fixed strings.
    const auto row = [](const char* title, const char* type, qint64 level) {
        return QVariantMap {{QStringLiteral("Title"), platform::localized(title)},
            {QStringLiteral("Type"), QString::fromLatin1(type)}, {LevelKey, level}};
    };
    // The rows stand in outline order: the levels go down to 3, then return to 1, showing that a
    // level is a depth and not a running number.
    return {row("Draft folder = root", "Draft", 0), row("Text at level 1", "Text", 1),
        row("Folder at level 1", "Folder", 1), row("Text at level 2", "Text", 2), row("Folder at level 2", "Folder", 2),
        row("File group at Level 2", "Container", 2), row("Text at level 3", "Text", 3),
        row("Folder at level 1", "Folder", 1), row("Text at level 2", "Text", 2)};
}

// The comparison is exact and case-sensitive. "Text" from the help rows, "File" from the level
// rows and an empty kind all reach the last return.
QString PLMSectionTypesViewController::imageNameForKind(const QString& kind)
{
    if (kind == QLatin1String("Draft"))
        return QStringLiteral("BinderDraft");
    if (kind == FolderKind)
        return QStringLiteral("BinderGroup");
    if (kind == ContainerKind)
        return QStringLiteral("BinderTextGroup");
    return QStringLiteral("BinderText");
}

// The content view has no parent and belongs to m_helpPopoverView. The layout, texts and table are
// its children and are destroyed with it, which also clears the QPointer to the table.
void PLMSectionTypesViewController::buildHelpPopover()
{
    using namespace plmsectiontypesfiles;
    m_helpPopoverView = std::make_unique<QWidget>();
    m_helpPopoverView->setObjectName(QStringLiteral("helpPopoverView"));
    auto* layout = new QVBoxLayout(m_helpPopoverView.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeHelpText(m_helpPopoverView.get(),
        platform::localized("Level numbers describe how deeply indented in the outline structure a section is. For "
                            "instance, left-most items such as the Draft, Research and Trash folders are at the root "
                            "level; items directly inside those are at level 1; items that are children of level 1 "
                            "items are at level 2, and so on.")));
    m_helpTableView = new platform::TableView(m_helpPopoverView.get());
    m_helpTableView->setObjectName(QStringLiteral("helpTableView"));
    m_helpTableView->addTableColumn(platform::TableColumn::make(QStringLiteral("TITLE"), QString(), HelpWidth));
    m_helpTableView->header()->hide();
    // The table serves as an illustration, so it takes neither selection nor keyboard focus.
    m_helpTableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_helpTableView->setFocusPolicy(Qt::NoFocus);
    m_helpTableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_helpTableView->setDataSource(this);
    m_helpTableView->setDelegate(this);
    // The rows have to be loaded before the loop below can count and measure them.
    m_helpTableView->reloadData();
    // The height is the sum of the row heights plus 4, since the vertical scroll bar is off and
    // rows beyond the height could not be reached by it. Nine rows of 20, for example, give 4 +
    // 180 = 184.
    int tableHeight = 4;
    for (int row = 0; row < m_helpTableView->numberOfRows(); ++row)
        tableHeight += m_helpTableView->heightOfRow(row);
    m_helpTableView->setFixedSize(HelpWidth, tableHeight);
    layout->addWidget(m_helpTableView);
    layout->addWidget(makeHelpText(m_helpPopoverView.get(),
        platform::localized("Note that these settings only determine the default section types to use during "
                            "Compile, and only affect documents whose section type is set to \"Structure-Based\". "
                            "You can override the default for any document by explicitly choosing a section type "
                            "in the inspector, outliner, or Compile contents pane, instead of using the "
                            "\"Structure-Based\" setting.")));
    // Comes last, when both texts and the table have their fixed sizes, so that the view takes the
    // size of its whole content.
    m_helpPopoverView->adjustSize();
}

void PLMSectionTypesViewController::showHelpPopover(QWidget* sender)
{
    // Called for its effect, as the result is unused: the content view and the help button used
    // below have to exist by then.
    view();
    // The popover is made on the first call and used again by later ones.
    if (!m_helpPopover) {
        m_helpPopover = new platform::Popover;
        m_helpPopover->setBehavior(platform::Popover::Behavior::Transient);
        m_helpPopover->setContentView(m_helpPopoverView.get());
    }
    // Without a sender the popover hangs from the help button. The cast gives both branches one
    // type, as m_helpButton is a QPointer. With neither widget there is nothing to attach to, and
    // nothing shows.
    QWidget* anchor = sender ? sender : static_cast<QWidget*>(m_helpButton);
    if (!anchor)
        return;
    // The rectangle is in the anchor's own coordinates and covers all of it, so the popover stands
    // against the widget's edge wherever the widget lies.
    m_helpPopover->showRelativeToRect_ofView_preferredEdge(
        QRectF(QPointF(0, 0), QSizeF(anchor->size())), anchor, platform::RectEdge::MaxY);
}

// --- Section types files -----------------------------------------------------------------------------------------

void PLMSectionTypesViewController::exportSectionTypes()
{
    platform::SavePanel panel;
    panel.allowedFileTypes = {QStringLiteral("plmtypes")};
    panel.canCreateDirectories = true;
    panel.nameFieldStringValue = QStringLiteral("%1.plmtypes").arg(platform::localized("Section Types"));
    // Cancelling ends the export silently, and so does a URL that is not a local file, because the
    // write below needs a file path.
    if (panel.runModal() != platform::ModalResponseOK || !panel.URL().isLocalFile())
        return;
    QStringList folders, containers, files;
    // The identifiers come from the level rows as edited, with unknown ones already given as the
    // first type, so the file's level lists match the types written beside them.
    getCurrentFolderLevelTypes_containerTypes_textTypes(&folders, &containers, &files);
    platform::XMLDocument document = platform::XMLDocument::create(
        PLMProjectListsXML::sectionTypesXMLElementFromSectionTypes_folderTypes_containerTypes_textTypes(
            m_sectionTypes, folders, containers, files));
    document.setVersion(QStringLiteral("1.0"));
    document.setCharacterEncoding(QStringLiteral("UTF-8"));
    platform::Error error;
    // Written beside the target and moved over it: a failure leaves what was there.
    if (!platform::writeDataToFileAtomically(
            JXXMLDocumentAdditions::XMLDataWithPrettyPrintAndInvalidSequencesEscaped(document),
            panel.URL().toLocalFile(), &error))
        plmsectiontypesfiles::presentError(error);
}

void PLMSectionTypesViewController::importSectionTypes()
{
    // Done before the panel runs, since the import replaces the rows an open edit belongs to and
    // matches types by their current names.
    commitEditing();
    platform::OpenPanel panel;
    panel.allowedFileTypes = {QStringLiteral("plmtypes")};
    panel.canChooseFiles = true;
    panel.canChooseDirectories = false;
    panel.allowsMultipleSelection = false;
    if (panel.runModal() != platform::ModalResponseOK || !panel.URL().isLocalFile())
        return;
    // The result can be ignored: failures have been reported to the user by the time it returns.
    importSectionTypesFromURL(panel.URL());
}

// Every check that can end the import comes before the first change to a member, so a false result
// leaves the working lists as they were.
bool PLMSectionTypesViewController::importSectionTypesFromURL(const QUrl& url)
{
    platform::Error error;
    const platform::XMLDocument document
        = JXXMLDocumentAdditions::XMLDocumentWithContentsOfURLPreservingWhitespace_error(url, &error);
    if (document.isNull()) {
        plmsectiontypesfiles::presentError(error);
        return false;
    }
    std::optional<QStringList> folders, containers, files;
    const QVariantList imported
        = PLMProjectListsXML::sectionTypesFromSectionTypesXMLElement_folderTypes_containerTypes_textTypes(
            document.rootElement(), &folders, &containers, &files)
              .value_or(QVariantList());
    // A root element that could not be read as section types was turned into an empty list above,
    // so it gets the same message as a file without types.
    if (imported.isEmpty()) {
        JXRunAlertPanel(platform::localized("No section types to import."),
            platform::localized("The selected file contains no section types."), platform::localized("OK"), {}, {}, {});
        return false;
    }
    // Asked only once the file is known to hold types. Any answer but the first button counts as
    // declining.
    if (JXRunAlertPanel(platform::localized("Replace existing section types?"),
            platform::localized("Importing section types will replace all of the existing section types and "
                                "structure-based settings."),
            platform::localized("OK"), platform::localized("Cancel"), {}, {})
        != platform::AlertFirstButtonReturn)
        return false;
    // Types named as current ones keep the current identifiers, so that items using them keep them.
    QHash<QString, QString> identifierForName;
    // Types lacking a name or an identifier cannot be matched and are passed over. If two current
    // types share a name, the later one's identifier is kept.
    for (const QVariant& value : std::as_const(m_sectionTypes)) {
        const QVariantMap entry = value.toMap();
        const QString name = entry.value(PLMSectionTypeNameKey).toString();
        const QString identifier = entry.value(PLMSectionTypeIdentifierKey).toString();
        if (!name.isEmpty() && !identifier.isEmpty())
            identifierForName.insert(name, identifier);
    }
    QHash<QString, QString> identifierMap;
    QVariantList types;
    // With Scene = A1 in the project and Scene = X9, Part = Y7 in the file, the result is Scene =
    // A1, Part = Y7, and the map holds X9 to A1. Order and all other values come from the file.
    for (const QVariant& value : imported) {
        QVariantMap entry = value.toMap();
        const QString name = entry.value(PLMSectionTypeNameKey).toString();
        if (!name.isEmpty() && identifierForName.contains(name)) {
            // The file's identifier has to be recorded before the next line overwrites it in the
            // entry, or the level lists could not be translated.
            identifierMap.insert(entry.value(PLMSectionTypeIdentifierKey).toString(), identifierForName.value(name));
            entry.insert(PLMSectionTypeIdentifierKey, identifierForName.value(name));
        }
        types.append(entry);
    }
    m_sectionTypes = types;
    // Translates a level list from the file's identifiers to those now in use: X9, Y7 becomes A1,
    // Y7, as unmapped identifiers pass unchanged. A list the file lacks becomes empty, which the
    // loader turns into one row of the first type.
    const auto mapped = [&identifierMap](const std::optional<QStringList>& list) {
        QStringList identifiers = list.value_or(QStringList());
        for (QString& identifier : identifiers)
            identifier = identifierMap.value(identifier, identifier);
        return identifiers;
    };
    // The reloads follow the assignment of m_sectionTypes, because the level rows are checked
    // against the new types and their choices are taken from them.
    reloadSectionTypesTable();
    loadLevelTypesListWithFolderTypes_containerTypes_textTypes_sectionTypes(
        mapped(folders), mapped(containers), mapped(files), m_sectionTypes);
    updateLevelsPopUp();
    return true;
}
