// The metadata tab's popovers: placeholder tags, contributor details, the e-book version and the
// MultiMarkdown block's preview coloured by source.
#include "app/compilesheet/PLMCompileMetaDataPane.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/compilesheet/PLMCompileMetaDataTable.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "platform/appkit/Popover.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace compilemetadatapopovers {

// Field names used by the rows of the details table and by the entries stored in the options. The
// stored map is keyed by the person's name, so its entries hold only FileAs and Role, while a row
// carries Name as well. contributorDetailsRows turns the stored form into rows, and
// authorAndContributorDetailsFromRows turns rows back into it.
const QString NameKey = QStringLiteral("Name");
const QString FileAsKey = QStringLiteral("FileAs");
const QString RoleKey = QStringLiteral("Role");

} // namespace compilemetadatapopovers

using namespace compilemetadatapopovers;

// --- Contributor details ------------------------------------------------------------------------------------

QVariantList PLMCompileMetaDataPane::contributorRoles()
{
    // The table holds untranslated labels and is built once, while the labels are localized on
    // each call. The order here is the order in the role combo box, and the code is what gets
    // stored.
    static const std::pair<const char*, const char*> roles[] = {{"Default", "default"}, {"Adapter", "adp"},
        {"Afterword", "aft"}, {"Artist", "art"}, {"Author", "aut"}, {"Collaborator", "clb"}, {"Introduction", "aui"},
        {"Editor", "edt"}, {"Illustrator", "ill"}, {"Photographer", "pht"}, {"Thesis Adviser", "ths"},
        {"Transcriber", "trc"}, {"Translator", "trl"}, {"Other", "oth"}};
    QVariantList list;
    for (const auto& [label, code] : roles)
        list << QVariantMap {
            {QStringLiteral("label"), platform::localized(label)}, {QStringLiteral("code"), QString::fromLatin1(code)}};
    return list;
}

QVariantList PLMCompileMetaDataPane::contributorDetailsRows(const QVariantMap& options)
{
    // A missing key gives an empty map, so people without saved details still get a row, built
    // from the defaults below.
    const QVariantMap details = options.value(PLMCompileProjectEBookAuthorAndContributorDetails).toMap();
    QVariantList rows;
    const auto add = [&](const QString& name, const QString& defaultRole) {
        const QVariantMap detail = details.value(name).toMap();
        const QString role = detail.value(RoleKey).toString();
        // The default applies only when no role was stored at all, and a stored empty role stays
        // empty. An author without an entry therefore shows "aut", and a contributor without one
        // shows "default".
        rows << QVariantMap {{NameKey, name}, {FileAsKey, detail.value(FileAsKey).toString()},
            {RoleKey, detail.contains(RoleKey) ? role : defaultRole}};
    };
    // Authors come before contributors, and a name found in both lists gets two rows that read the
    // same stored entry.
    for (const QString& author : options.value(PLMCompileProjectDocumentAuthors).toStringList())
        add(author, QStringLiteral("aut"));
    for (const QString& contributor : options.value(PLMCompileProjectEBookContributors).toStringList())
        add(contributor, QStringLiteral("default"));
    return rows;
}

QVariantMap PLMCompileMetaDataPane::authorAndContributorDetailsFromRows(
    const QVariantList& rows, const QVariantMap& options)
{
    const QStringList authors = options.value(PLMCompileProjectDocumentAuthors).toStringList();
    const QStringList contributors = options.value(PLMCompileProjectEBookContributors).toStringList();
    QVariantMap details;
    for (const QVariant& value : rows) {
        const QVariantMap row = value.toMap();
        const QString name = row.value(NameKey).toString();
        // The stored map is rebuilt from the current names, so details of a person who has left
        // both lists disappear at the next write.
        if (name.isEmpty() || (!authors.contains(name) && !contributors.contains(name)))
            continue;
        QVariantMap entry;
        if (const QString fileAs = row.value(FileAsKey).toString(); !fileAs.isEmpty())
            entry.insert(FileAsKey, fileAs);
        // The comparison ignores case, so "Default" is left out as well as "default". A missing
        // role is how the default is stored.
        if (const QString role = row.value(RoleKey).toString();
            !role.isEmpty() && role.compare(QLatin1String("default"), Qt::CaseInsensitive) != 0)
            entry.insert(RoleKey, role);
        // A person with nothing but defaults gets no entry. For example, the rows (Ann; "Lee,
        // Ann"; "aut") and (Bob; ""; "default") give a map holding only Ann, provided both names
        // are in the lists. If two rows share a name, the later one that has something to store
        // replaces the earlier.
        if (!entry.isEmpty())
            details.insert(name, entry);
    }
    return details;
}

// Refills the table from the options, dropping the old rows first. It does nothing until
// showContributorDetailsPopover has built the table, and without a record the table ends up empty.
void PLMCompileMetaDataPane::updateContributorDetailsTable()
{
    if (!m_contributorDetailsTable)
        return;
    const PLMOptionsRecordPointer options = record();
    const QVariantList rows = options ? contributorDetailsRows(options->values()) : QVariantList();
    const QVariantList roles = contributorRoles();
    // Placing items in the table emits itemChanged. Without this flag the handlers would write the
    // half-filled table back over the options while it is still being filled.
    m_fillingContributorDetails = true;
    m_contributorDetailsTable->clearContents();
    m_contributorDetailsTable->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const QVariantMap entry = rows.at(row).toMap();
        auto* name = new QTableWidgetItem(entry.value(NameKey).toString());
        // Leaving out the editable flag makes the name read-only. It has to stay as it is in the
        // options, because it is the key the details are stored under.
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_contributorDetailsTable->setItem(row, 0, name);
        m_contributorDetailsTable->setItem(row, 1, new QTableWidgetItem(entry.value(FileAsKey).toString()));
        auto* role = new QComboBox(m_contributorDetailsTable);
        for (const QVariant& choice : roles)
            role->addItem(
                choice.toMap().value(QStringLiteral("label")).toString(), choice.toMap().value(QStringLiteral("code")));
        // A code outside the choices still shows, as itself.
        const QString code = entry.value(RoleKey).toString();
        // Adding the unknown code as a choice of its own keeps it from being lost, since writing
        // any row back reads the role of every combo box. It also ensures that findData below
        // finds an index.
        if (role->findData(code) < 0)
            role->addItem(code, code);
        role->setCurrentIndex(role->findData(code));
        // Connected after the current index is set, so choosing the initial role triggers no
        // write. Combo boxes are cell widgets and don't take part in itemChanged, hence the
        // separate connection.
        QObject::connect(role, &QComboBox::currentIndexChanged, &m_guard, [this] {
            if (!m_fillingContributorDetails)
                updateAuthorAndContributorDetails();
        });
        m_contributorDetailsTable->setCellWidget(row, 2, role);
    }
    m_fillingContributorDetails = false;
}

// Runs after each edit of a file-as name or a role. It collects the whole table rather than the
// changed row and replaces the complete details map in the options.
void PLMCompileMetaDataPane::updateAuthorAndContributorDetails()
{
    const PLMOptionsRecordPointer options = record();
    if (!options || !m_contributorDetailsTable)
        return;
    QVariantList rows;
    for (int row = 0; row < m_contributorDetailsTable->rowCount(); ++row) {
        // A cell without an item or combo box reads as an empty string. An empty name makes the
        // conversion skip the row, and an empty file-as or role is simply not stored.
        const QTableWidgetItem* name = m_contributorDetailsTable->item(row, 0);
        const QTableWidgetItem* fileAs = m_contributorDetailsTable->item(row, 1);
        const auto* role = qobject_cast<QComboBox*>(m_contributorDetailsTable->cellWidget(row, 2));
        rows << QVariantMap {{NameKey, name ? name->text() : QString()},
            {FileAsKey, fileAs ? fileAs->text() : QString()},
            {RoleKey, role ? role->currentData().toString() : QString()}};
    }
    // The author and contributor lists come from the record at the moment of writing, not from
    // when the table was filled.
    options->setValue(PLMCompileProjectEBookAuthorAndContributorDetails,
        authorAndContributorDetailsFromRows(rows, options->values()));
}

// Builds the view on first use and keeps it for later calls. The handlers are connected only while
// building, so reopening the popover does not connect them twice.
void PLMCompileMetaDataPane::showContributorDetailsPopover()
{
    if (!m_contributorDetailsView) {
        m_contributorDetailsView = new QWidget;
        m_contributorDetailsView->setObjectName(QStringLiteral("contributorDetailsPopoverView"));
        auto* layout = new QVBoxLayout(m_contributorDetailsView);
        layout->addWidget(new QLabel(platform::localized("Authors and contributors"), m_contributorDetailsView));
        m_contributorDetailsTable = new QTableWidget(0, 3, m_contributorDetailsView);
        m_contributorDetailsTable->setObjectName(QStringLiteral("contributorDetailsTableView"));
        m_contributorDetailsTable->setHorizontalHeaderLabels(
            {platform::localized("Name"), platform::localized("File As"), platform::localized("Role")});
        m_contributorDetailsTable->verticalHeader()->hide();
        m_contributorDetailsTable->horizontalHeader()->setStretchLastSection(true);
        m_contributorDetailsTable->setColumnWidth(0, 160);
        m_contributorDetailsTable->setColumnWidth(1, 160);
        // Only the edit key starts editing by itself. Double clicks go through the handler below,
        // which limits them to the file-as column.
        m_contributorDetailsTable->setEditTriggers(QAbstractItemView::EditKeyPressed);
        m_contributorDetailsTable->setMinimumSize(480, 180);
        // A double click edits the file-as name.
        QObject::connect(
            m_contributorDetailsTable, &QTableWidget::cellDoubleClicked, &m_guard, [this](int row, int column) {
                if (row >= 0 && column == 1)
                    m_contributorDetailsTable->editItem(m_contributorDetailsTable->item(row, column));
            });
        // Covers edits of the file-as text. The flag holds back the signals caused by refilling
        // the table.
        QObject::connect(m_contributorDetailsTable, &QTableWidget::itemChanged, &m_guard, [this] {
            if (!m_fillingContributorDetails)
                updateAuthorAndContributorDetails();
        });
        layout->addWidget(m_contributorDetailsTable);
    }
    // Refilled at each showing, so changes made to the authors or contributors since the last one
    // appear.
    updateContributorDetailsTable();
    showPopover(m_contributorDetailsPopover, m_contributorDetailsView, m_contributorDetailsButton);
}

// --- Popovers -----------------------------------------------------------------------------------------------

void PLMCompileMetaDataPane::showPopover(std::unique_ptr<platform::Popover>& popover, QWidget* content, QWidget* anchor)
{
    // The popover is created once per slot and takes its content then, and later calls reuse both.
    // The content is sized before it is handed over, so its layout must be complete by the first
    // showing.
    if (!popover) {
        popover = std::make_unique<platform::Popover>();
        popover->setBehavior(platform::Popover::Behavior::Transient);
        content->adjustSize();
        popover->setContentView(content);
    }
    // Set before the anchor is checked, so it names the requested popover even when there is no
    // anchor to show it against.
    m_lastShownPopover = popover.get();
    // Help popovers open below their button, the others above it.
    const bool below = popover.get() == m_tagsHelpPopover.get();
    // The button's geometry is in its parent's coordinates, which is why the parent is passed as
    // the view and not the button itself.
    if (anchor && anchor->parentWidget())
        popover->showRelativeToRect_ofView_preferredEdge(QRectF(anchor->geometry()), anchor->parentWidget(),
            below ? platform::RectEdge::MaxY : platform::RectEdge::MinY);
}

void PLMCompileMetaDataPane::showMetaDataTagsPopover()
{
    // The text is fixed, so the view is built once and needs no refresh when shown again.
    if (!m_tagsHelpView) {
        m_tagsHelpView = new QWidget;
        m_tagsHelpView->setObjectName(QStringLiteral("metaDataTagsHelpView"));
        auto* layout = new QVBoxLayout(m_tagsHelpView);
        auto* text = new QLabel(m_tagsHelpView);
        text->setTextFormat(Qt::PlainText);
        text->setText(
            platform::localized("Metadata fields may hold placeholder tags, replaced when compiling:\n"
                                "<$projecttitle>\tthe title\n<$abbr_projecttitle>\tthe abbreviated title\n"
                                "<$author>\tthe first author\n<$fullname>\tthe author's full name\n"
                                "<$forename>, <$surname>\tthe author's first and last name\n<$date>\ttoday's date\n"
                                "<$compilegroup>\tthe title of the compiled folder"));
        layout->addWidget(text);
    }
    showPopover(m_tagsHelpPopover, m_tagsHelpView, m_tagsHelpButton);
}

void PLMCompileMetaDataPane::showEpubVersionPopover()
{
    showPopover(m_versionPopover, m_versionView, m_eBookVersionButton);
}

// --- MultiMarkdown preview ----------------------------------------------------------------------------------

std::pair<QString, QList<std::pair<QString, QColor>>> PLMCompileMetaDataPane::mmdMetaDataPreview(
    const PreviewSettings& settings, int* sourceCount)
{
    // A temporary engine of the project, sharing the project engine's services.
    std::unique_ptr<PLMCompileDraftHelper> engine;
    if (settings.project) {
        // The empty deleter means the temporary engine only borrows the services. They still
        // belong to the project's own engine, which has to outlive this call.
        PLMCompileDraftHelper& shared = PLMProjectObjectsPort::of(settings.project)->compileDraftHelper();
        engine = std::make_unique<PLMCompileDraftHelper>(*settings.project,
            std::shared_ptr<const PLMCompileDraftProject>(&shared.services(), [](const PLMCompileDraftProject*) {}));
    } else {
        engine = std::make_unique<PLMCompileDraftHelper>();
    }
    // The engine is given its own copy of the window's settings before the block is requested, so
    // the preview reflects the options passed in and leaves the project's shared engine as it was.
    engine->setProjectCompileOptions(settings.projectCompileOptions);
    engine->setFormatCompileOptions(settings.formatCompileOptions);
    engine->setFormatSettings(settings.formatSettings);
    engine->setCompileFileType(settings.type);
    int count = 0;
    const platform::MutableAttributedString block
        = engine->multiMarkdownMetaDataStringWithSyntaxHighlightingWithSourceCount(&count);
    if (sourceCount)
        *sourceCount = count;
    QList<std::pair<QString, QColor>> runs;
    const QString text = block.string();
    for (qsizetype run = 0; run < block.runCount(); ++run) {
        const platform::Range range = block.runRange(run);
        const QColor colour = block.runAttributes(run).value(platform::ForegroundColorAttributeName).value<QColor>();
        // Neighbouring runs of the same colour are joined, since runs may also split on other
        // attributes. Text without a foreground colour gets an invalid QColor, which the caller
        // must replace with a default.
        if (!runs.isEmpty() && runs.last().second == colour)
            runs.last().first += text.mid(range.location, range.length);
        else
            runs.append({text.mid(range.location, range.length), colour});
    }
    return {text, runs};
}

// Strips the bracketed markers from the localized text and records what lay between each pair. The
// markers are part of the translatable string, so a translation can move them along with its
// words.
PLMCompileMetaDataPane::ColouredText PLMCompileMetaDataPane::mmdMetaDataPreviewHelpText(bool colorCoding)
{
    ColouredText result;
    result.text = platform::localized("[P]Project metadata[P] may be combined with other [C]metadata defined in the "
                                      "Compile format[C], and with the contents of any [D]\"Metadata\" document[D] "
                                      "found at the start of the draft contents.");
    // The markers are handled in this order, not in the order they occur in the text, so the
    // colours in the result are not sorted by position.
    const std::pair<QString, QColor> markers[]
        = {{QStringLiteral("[C]"), PLMCompileDraftHelper::mmdCompileFormatMetaDataPreviewColor()},
            {QStringLiteral("[P]"), PLMCompileDraftHelper::mmdProjectMetaDataPreviewColor()},
            {QStringLiteral("[D]"), PLMCompileDraftHelper::mmdDocumentMetaDataPreviewColor()}};
    // Deleting a marker moves the stretches coloured so far that lie after it.
    const auto remove = [&result](qsizetype at, qsizetype length) {
        result.text.remove(at, length);
        for (auto& [range, colour] : result.colours) {
            // With the English text, the [C] stretch is first recorded at 50 with length 38. The
            // two [P] markers before it are then removed, three characters each, which moves it to
            // 47 and then to 44. The [P] stretch itself becomes start 0, length 16.
            if (range.first >= at + length)
                range.first -= length;
            else if (range.first + range.second > at)
                range.second = std::max<qsizetype>(0, range.second - length);
        }
    };
    for (const auto& [marker, colour] : markers) {
        const qsizetype first = result.text.indexOf(marker);
        if (first < 0)
            continue;
        remove(first, marker.length());
        // The first marker is already gone, so the stretch starts exactly at first and the search
        // for its partner continues from there. A marker without a partner is still removed but
        // colours nothing.
        const qsizetype second = result.text.indexOf(marker, first);
        if (second < 0)
            continue;
        remove(second, marker.length());
        // The markers are removed in either case, so the text is identical with and without colour
        // coding.
        if (colorCoding)
            result.colours.append({{first, second - first}, colour});
    }
    return result;
}

void PLMCompileMetaDataPane::setUpMMDMetaDataPreviewHelpLabelWithColorCoding(bool colorCoding)
{
    if (!m_mmdPreviewHelpLabel)
        return;
    const ColouredText help = mmdMetaDataPreviewHelpText(colorCoding);
    QList<std::pair<std::pair<qsizetype, qsizetype>, QColor>> colours = help.colours;
    // The loop below walks the text once from left to right, so the stretches must be in order of
    // their start and must not overlap.
    std::sort(colours.begin(), colours.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QString html;
    qsizetype at = 0;
    for (const auto& [range, colour] : std::as_const(colours)) {
        // Copies the uncoloured text between the previous stretch and this one. Everything is
        // escaped because the label shows rich text, and the wording contains quotation marks.
        html += help.text.mid(at, range.first - at).toHtmlEscaped();
        html += QStringLiteral("<span style=\"color:%1\">%2</span>")
                    .arg(colour.name(), help.text.mid(range.first, range.second).toHtmlEscaped());
        at = range.first + range.second;
    }
    html += help.text.mid(at).toHtmlEscaped();
    QPalette palette = m_mmdPreviewHelpLabel->palette();
    const QPalette standard;
    // Without colour coding the whole text takes the dimmer placeholder colour. Both colours are
    // read from a fresh default palette, so switching back and forth does not build on an earlier
    // change.
    palette.setColor(QPalette::WindowText,
        colorCoding ? standard.color(QPalette::WindowText) : standard.color(QPalette::PlaceholderText));
    m_mmdPreviewHelpLabel->setPalette(palette);
    m_mmdPreviewHelpLabel->setText(html);
}

// Compiles the block anew at each showing and fills the text view and the help label. Both depend
// on the number of sources: colours are used only from two upwards, as with a single source there
// is nothing to tell apart.
void PLMCompileMetaDataPane::showMMDMetaDataPreview()
{
    if (!m_mmdPreviewView) {
        m_mmdPreviewView = new QWidget;
        m_mmdPreviewView->setObjectName(QStringLiteral("mmdMetaDataPreviewView"));
        auto* layout = new QVBoxLayout(m_mmdPreviewView);
        m_mmdPreviewTextView = new QTextEdit(m_mmdPreviewView);
        m_mmdPreviewTextView->setObjectName(QStringLiteral("mmdMetaDataPreviewTextView"));
        m_mmdPreviewTextView->setReadOnly(true);
        m_mmdPreviewTextView->setMinimumSize(420, 200);
        layout->addWidget(m_mmdPreviewTextView, 1);
        m_mmdPreviewHelpLabel = new QLabel(m_mmdPreviewView);
        m_mmdPreviewHelpLabel->setObjectName(QStringLiteral("mmdMetaDataPreviewHelpLabel"));
        m_mmdPreviewHelpLabel->setTextFormat(Qt::RichText);
        m_mmdPreviewHelpLabel->setWordWrap(true);
        QFont small = m_mmdPreviewHelpLabel->font();
        // One point smaller than the label's normal font, but never below 7: a 9-point font
        // becomes 8, and a 7.5-point font becomes 7.
        small.setPointSizeF(std::max(7.0, small.pointSizeF() - 1));
        m_mmdPreviewHelpLabel->setFont(small);
        layout->addWidget(m_mmdPreviewHelpLabel);
    }
    // Edits being typed into the table count.
    if (platform::TableView* table = mmdMetaDataTable().tableView()) {
        // This has to come before previewSettings is called, so that an edit committed when its
        // editor loses focus is already in the settings the preview reads.
        if (QWidget* editor = table->focusWidget(); editor && editor != table)
            editor->clearFocus();
    }
    int sources = 0;
    // Without a settings callback, default settings are used, and the preview then runs on an
    // engine that has no project.
    const auto [text, runs] = mmdMetaDataPreview(previewSettings ? previewSettings() : PreviewSettings(), &sources);
    const QFont font = platform::FontManager::userFixedPitchFont(12);
    m_mmdPreviewTextView->clear();
    m_mmdPreviewTextView->setAcceptRichText(sources >= 2);
    m_mmdPreviewTextView->setCurrentFont(font);
    m_mmdPreviewTextView->document()->setDefaultFont(font);
    if (sources < 2) {
        m_mmdPreviewTextView->setTextColor(QPalette().color(QPalette::Text));
        m_mmdPreviewTextView->setPlainText(text);
    } else {
        // Inserting through a cursor gives each run its own format. The font is set in each format
        // too, so the coloured text stays in the fixed-pitch font.
        QTextCursor cursor(m_mmdPreviewTextView->document());
        for (const auto& [stretch, colour] : runs) {
            QTextCharFormat format;
            format.setFont(font);
            format.setForeground(colour.isValid() ? colour : QPalette().color(QPalette::Text));
            cursor.insertText(stretch, format);
        }
    }
    setUpMMDMetaDataPreviewHelpLabelWithColorCoding(sources >= 2);
    showPopover(m_mmdPreviewPopover, m_mmdPreviewView, m_mmdPreviewButton);
}
