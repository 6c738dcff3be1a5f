/*
 * Edits the paper size, margins and header and footer texts of a compile format, and previews the
 * page. makeView builds the widgets and ends with formatDidLoad, which fills them from the
 * editor's options. A paper or margin change goes straight into those options through setOption,
 * while text typed in the table stays in m_allRows until commitEditing writes it out. The record's
 * valueChanged signal keeps table rows, labels and units in step with the options. m_currentRows
 * says which rows of m_allRows the table lists, and m_shownUnits remembers the unit the margins
 * are stored in, so that a change of unit can convert them.
 */
#include "app/compileformateditor/PLMCompileFormatPageSettingsPane.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformateditor/PLMCompileFormatPaneHost.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMOptionsRecord.h"
#include "app/compileviews/PLMCompileSheetFieldCompletion.h"
#include "app/controls/PLMOptionsController.h"
#include "app/ports/PLMCompileDraftSheetPort.h"
#include "framework/controls/JXPushButtons.h"
#include "framework/foundation/JXLengthUnits.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/text/PLMTextViewTagsAutoComplete.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Popover.h"
#include "platform/foundation/Localized.h"
#include "platform/text/FontManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace compileformatpagesettingspane {

// One kind of page with its own header and footer texts. type identifies the row in m_allRows,
// title is the untranslated table label, and keyPart is the piece of the option key that sets this
// kind apart.
struct Kind {
    const char* type;
    const char* title;
    const char* keyPart;
    const char* flag; // the option that lists the row; none for the main body
};

// The order matters: setUpHeaderAndFooterBindings builds m_allRows in it, and
// updateAvailableHeaderFooterSettings then takes the row at index i to belong to kinds[i]. The
// main body has an empty key part and no flag, which is how the code below recognises it.
const Kind kinds[] = {{"FirstPages", "First Pages", "FirstPage", "PLMCompileFormatDifferentFirstPageHeaderAndFooter"},
    {"NewPages", "New Pages", "NewPage", "PLMCompileFormatDifferentNewPageHeaderAndFooter"},
    {"MainBody", "Main Body", "", nullptr},
    {"FacingPages", "Facing Pages", "Alternate", "PLMCompileFormatDifferentAlternatePageHeaderAndFooter"},
    {"BackMatter", "Back Matter", "BackMatter", "PLMCompileFormatDifferentBackMatterHeaderAndFooter"}};

// The row keys, in the order of the table's text columns, and the position and place each stands for.
const char* const rowKeys[] = {"leftHeaderString", "centerHeaderString", "rightHeaderString", "leftFooterString",
    "centerFooterString", "rightFooterString"};
// Runs parallel to rowKeys, so one position serves both: position 3 is leftFooterString in a row
// and LeftFooter in an option key. The table shows position 3 in column 4, since column 0 holds
// the title.
const char* const keyParts[]
    = {"LeftHeader", "CenterHeader", "RightHeader", "LeftFooter", "CenterFooter", "RightFooter"};

// Joins the key from fixed pieces: "FirstPage" and position 0 give
// PLMCompileFormatFirstPageLeftHeaderString, while the main body's empty part gives
// PLMCompileFormatLeftHeaderString. The position must be from 0 to 5, as it indexes keyParts
// unchecked.
QString optionKey(const QString& keyPart, int position)
{
    return QStringLiteral("PLMCompileFormat") + keyPart + QString::fromLatin1(keyParts[position])
        + QStringLiteral("String");
}

// Matches by the row's stored type rather than by its index, so rows can be passed in whatever
// order. The pointer leads into the static table and needs no freeing; it is null for a row with
// an unknown or missing type.
const Kind* kindOfRow(const QVariantMap& row)
{
    for (const Kind& kind : kinds) {
        if (row.value(QStringLiteral("type")).toString() == QLatin1String(kind.type))
            return &kind;
    }
    return nullptr;
}

const QStringList& marginKeys()
{
    // Callers rely on this order. marginsDescription takes the first four as the page margins, and
    // makeView pairs the keys with its labels by index, treating 2 and 3 as left and right and 4
    // upwards as header and footer.
    static const QStringList keys {PLMCompileFormatPageTopMargin, PLMCompileFormatPageBottomMargin,
        PLMCompileFormatPageLeftMargin, PLMCompileFormatPageRightMargin, PLMCompileFormatPageHeaderMargin,
        PLMCompileFormatPageFooterMargin};
    return keys;
}

// Gives the object name of the line edit for a margin key, or an empty string for a key that is
// not a margin.
QString fieldName(const QString& key)
{
    static const QMap<QString, QString> names {{PLMCompileFormatPageTopMargin, QStringLiteral("topMarginTextField")},
        {PLMCompileFormatPageBottomMargin, QStringLiteral("bottomMarginTextField")},
        {PLMCompileFormatPageLeftMargin, QStringLiteral("leftMarginTextField")},
        {PLMCompileFormatPageRightMargin, QStringLiteral("rightMarginTextField")},
        {PLMCompileFormatPageHeaderMargin, QStringLiteral("headerMarginTextField")},
        {PLMCompileFormatPageFooterMargin, QStringLiteral("footerMarginTextField")}};
    return names.value(key);
}

// A format that stores no unit counts as being in inches, code 1 in the units pop-up.
qint64 unitsOf(const QVariantMap& options)
{
    return options.value(PLMCompileFormatPageMarginUnits, 1).toLongLong();
}

} // namespace compileformatpagesettingspane

using namespace compileformatpagesettingspane;

PLMCompileFormatPageSettingsPane::PLMCompileFormatPageSettingsPane(PLMCompileFormatPaneHost& editor)
    : PLMCompileFormatOptionsPane(editor, QStringLiteral("PAGESETTINGS"))
{
    // The page setup dialog is held in a function object, so it can be replaced without touching
    // runPageLayout. It returns nothing when the user cancels, which the caller takes as no
    // change.
    pageLayoutPanel = [](const platform::PrintInfo& info, QWidget* parent) -> std::optional<platform::PrintInfo> {
        QPrinter printer;
        const QSizeF size = info.paperSize();
        printer.setPageSize(QPageSize(size, QPageSize::Point, info.paperName()));
        printer.setPageOrientation(info.orientation() == platform::PaperOrientation::Landscape ? QPageLayout::Landscape
                                                                                               : QPageLayout::Portrait);
        QPageSetupDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        // Starts from a copy of the given info, so whatever the dialog does not cover is carried
        // over; just the paper's size, name and orientation are replaced.
        platform::PrintInfo chosen = info;
        const QPageLayout layout = printer.pageLayout();
        // A QPageLayout's page size is that of the sheet before it is turned, so a landscape
        // choice arrives as the upright size plus the orientation, not as swapped width and
        // height.
        chosen.setPaperSize(layout.pageSize().size(QPageSize::Point));
        chosen.setPaperName(layout.pageSize().name());
        chosen.setOrientation(layout.orientation() == QPageLayout::Landscape ? platform::PaperOrientation::Landscape
                                                                             : platform::PaperOrientation::Portrait);
        return chosen;
    };
    // Listening to the record instead of the controls means a change of one of these options is
    // handled the same way whichever control or method made it.
    QObject::connect(editor.formatRecord().get(), &PLMOptionsRecord::valueChanged, editor.formatRecord().get(),
        [this](const QString& key) {
            if (key == PLMCompileFormatDifferentFirstPageHeaderAndFooter
                || key == PLMCompileFormatDifferentNewPageHeaderAndFooter
                || key == PLMCompileFormatDifferentBackMatterHeaderAndFooter) {
                updateAvailableHeaderFooterSettings();
            } else if (key == PLMCompileFormatDifferentAlternatePageHeaderAndFooter) {
                updateAvailableHeaderFooterSettings();
                // Facing pages also rename the left and right margins to inside and outside, so
                // this option needs the labels refreshed as well as the rows.
                updateMarginLabels();
            } else if (key == PLMCompileFormatUsesDefaultPaperSize || key == PLMCompileFormatPrintInfo) {
                updatePageSizeDescription();
            } else if (key == PLMCompileFormatPageMarginUnits) {
                // By now the record already holds the new unit, while the margins are still
                // numbers in the old one. changeMarginUnits knows the old unit from m_shownUnits.
                changeMarginUnits(m_editor.formatCompileOptions().value(key).toLongLong());
            }
        });
}

PLMCompileFormatPageSettingsPane::~PLMCompileFormatPageSettingsPane() = default;

// --- Lengths and descriptions --------------------------------------------------------------------------------------

QString PLMCompileFormatPageSettingsPane::unitWord(qint64 units)
{
    // The codes are those of the units pop-up in makeView. A code outside 0 to 3 falls to the inch
    // sign, in line with pageSizeDescription, which also converts to inches then.
    switch (units) {
    case 0:
        return QStringLiteral("cm");
    case 2:
        return QStringLiteral("p");
    case 3:
        return QStringLiteral("pt");
    default:
        return QStringLiteral("\u2033");
    }
}

// Formats with a fixed number of decimals and then strips the trailing zeros. With three decimals,
// 1.25 goes from "1.250" to "1.25", and 2 goes from "2.000" to "2".
QString PLMCompileFormatPageSettingsPane::localizedNumber(double value, int maximumDecimals)
{
    const QLocale locale;
    QString text = locale.toString(value, 'f', maximumDecimals);
    const QString point = locale.decimalPoint();
    // Zeros may be cut only after a decimal point. Without this test, 10 formatted with no
    // decimals would shrink to "1".
    if (maximumDecimals > 0 && text.contains(point)) {
        while (text.endsWith(locale.zeroDigit()))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

// Reads what the user typed in a margin field, with or without its unit. The result is in the
// given units; text that is not a number, a negative number or a non-finite one gives no value,
// and zero is accepted.
std::optional<double> PLMCompileFormatPageSettingsPane::parseLength(const QString& text, qint64 units)
{
    QString number = text.trimmed();
    // The fields show their unit after the number, so it has to come off before parsing. In
    // points, "12 pt" loses "pt" and then the space, leaving "12"; in inches the straight quote
    // and "in" work as well as the sign the field shows.
    for (const QString& word : {unitWord(units), QStringLiteral("\""), QStringLiteral("in")}) {
        if (number.endsWith(word))
            number = number.chopped(word.size()).trimmed();
    }
    bool ok = false;
    // The user's locale comes first, since refreshMarginFields writes numbers in it; "2,5" is thus
    // read correctly where the comma is the decimal point. The C locale is the second try, for a
    // number the user's locale rejects.
    double value = QLocale().toDouble(number, &ok);
    if (!ok)
        value = QLocale::c().toDouble(number, &ok);
    if (!ok || value < 0 || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Shortens four equal margins to a single length, such as 1″, and otherwise lists them with
// arrows: ↑1″, ↓1″, ←1″, →1.25″. A margin missing from the options is taken as 1, as in the margin
// fields.
QString PLMCompileFormatPageSettingsPane::marginsDescription(const QVariantMap& options)
{
    const QString word = unitWord(unitsOf(options));
    QStringList values;
    for (const QString& key : marginKeys().mid(0, 4))
        values << localizedNumber(options.value(key, 1.0).toDouble(), 3);
    // The formatted texts are compared, not the numbers, so margins that differ by less than the
    // three decimals shown count as equal.
    if (values.count(values.first()) == 4)
        return values.first() + word;
    const QChar arrows[] = {QChar(0x2191), QChar(0x2193), QChar(0x2190), QChar(0x2192)};
    QStringList parts;
    for (int i = 0; i < 4; ++i)
        parts << arrows[i] + values.at(i) + word;
    return parts.join(QStringLiteral(", "));
}

// Prefers the paper's name and falls back to its measurements. With no name, a sheet 612 points
// wide and 792 high reads 8.5″ x 11″ in inches.
QString PLMCompileFormatPageSettingsPane::pageSizeDescription(const QVariantMap& options)
{
    const QVariant stored = options.value(PLMCompileFormatPrintInfo);
    platform::PrintInfo info
        = stored.canConvert<platform::PrintInfo>() ? stored.value<platform::PrintInfo>() : platform::PrintInfo();
    // The default paper overrides the stored one for this description only. info is a local copy,
    // so the stored page setup is still there when the option is turned off again.
    if (options.value(PLMCompileFormatUsesDefaultPaperSize).toBool()) {
        const platform::PrintInfo shared = platform::PrintInfo::sharedPrintInfo();
        info.setPaperSize(shared.paperSize());
        info.setPaperName(shared.paperName());
    }
    const QString name = info.paperName();
    // Long names and bare identifiers would tell the user nothing, so those papers are described
    // by their size instead.
    if (!name.isEmpty() && name.size() <= 25 && !JXStringAdditions::isUUID(name))
        return name;
    const qint64 units = unitsOf(options);
    const QString word = unitWord(units);
    const QSizeF size = info.paperSize();
    const auto length = [&](double points) {
        // Paper sizes are held in points whatever unit is chosen for margins, hence the
        // conversion. The units code is brought into 0 to 3 first, so the number agrees with the
        // word from unitWord.
        return localizedNumber(
            JXLengthByConvertingUnits(JXPointsUnit, int(units < 0 || units > 3 ? 1 : units), points), 2);
    };
    return length(size.width()) + word + QStringLiteral(" x ") + length(size.height()) + word;
}

void PLMCompileFormatPageSettingsPane::convertMargins(QVariantMap& options, qint64 fromUnits, qint64 toUnits)
{
    if (fromUnits == toUnits)
        return;
    for (const QString& key : marginKeys()) {
        // A missing margin is left missing. Inserting it would turn a fallback value into a stored
        // one.
        if (!options.contains(key))
            continue;
        const double converted = JXLengthByConvertingUnits(int(fromUnits), int(toUnits), options.value(key).toDouble());
        // Three decimals, as the margins are shown.
        options.insert(key, std::round(converted * 1000.0) / 1000.0);
    }
}

// --- Header and footer rows --------------------------------------------------------------------------------------

void PLMCompileFormatPageSettingsPane::commitHeaderAndFooterSettingsToFormatCompileOptions_allHeaderFooterList(
    QVariantMap& options, const QVariantList& rows)
{
    // Writes six options for each recognised row, thirty for the full list. Empty texts are
    // written too, so a header the user has cleared does not keep its old text. Rows of unknown
    // type are passed over.
    for (const QVariant& each : rows) {
        const QVariantMap row = each.toMap();
        const Kind* kind = kindOfRow(row);
        if (!kind)
            continue;
        for (int position = 0; position < 6; ++position)
            options.insert(optionKey(QString::fromLatin1(kind->keyPart), position),
                row.value(QString::fromLatin1(rowKeys[position])).toString());
    }
}

// Rebuilds m_allRows from the stored options, with one row for each kind whether or not it is
// listed now. Text typed in the table but not yet passed through commitEditing is replaced here.
void PLMCompileFormatPageSettingsPane::setUpHeaderAndFooterBindings()
{
    const QVariantMap& options = m_editor.formatCompileOptions();
    m_allRows.clear();
    for (const Kind& kind : kinds) {
        QVariantMap row;
        row.insert(QStringLiteral("type"), QString::fromLatin1(kind.type));
        // Final Draft output lists just the main body row, so it gets a general title there
        // instead of one that sets it apart from other pages.
        row.insert(QStringLiteral("title"),
            !kind.flag && m_editor.selectedFileType() == PLMCompileOutputType::FinalDraftFDX
                ? platform::localized("Header & Footer")
                : platform::localized(kind.title));
        for (int position = 0; position < 6; ++position)
            row.insert(QString::fromLatin1(rowKeys[position]),
                options.value(optionKey(QString::fromLatin1(kind.keyPart), position)).toString());
        m_allRows << row;
    }
    updateAvailableHeaderFooterSettings();
}

// Chooses the rows to list without touching m_allRows. A row hidden by turning its option off
// keeps its text and shows it again when the option is turned back on.
void PLMCompileFormatPageSettingsPane::updateAvailableHeaderFooterSettings()
{
    const QVariantMap& options = m_editor.formatCompileOptions();
    m_currentRows.clear();
    for (int i = 0; i < m_allRows.size() && i < 5; ++i) {
        const Kind& kind = kinds[i];
        // For Final Draft, the row without a flag is the whole list, whatever the options say. For
        // other types the main body is always listed and the rest follow their flags.
        if (m_editor.selectedFileType() == PLMCompileOutputType::FinalDraftFDX
                ? !kind.flag
                : (!kind.flag || options.value(QString::fromLatin1(kind.flag)).toBool()))
            m_currentRows << i;
    }
    reloadRows();
}

QVariantList PLMCompileFormatPageSettingsPane::currentHeaderFooterList() const
{
    QVariantList rows;
    for (int index : m_currentRows)
        rows << m_allRows.at(index);
    return rows;
}

// Fills the table anew from the listed rows; the table owns the items and deletes those it
// replaces. Before makeView has made the table there is nothing to do, as the rows are kept in
// m_allRows and loaded later.
void PLMCompileFormatPageSettingsPane::reloadRows()
{
    if (!m_table)
        return;
    // Putting items into the table sends itemChanged. The flag makes that handler ignore them, so
    // filling the table is not taken for typing by the user.
    m_reloading = true;
    m_table->setRowCount(int(m_currentRows.size()));
    for (int row = 0; row < m_currentRows.size(); ++row) {
        const QVariantMap values = m_allRows.at(m_currentRows.at(row)).toMap();
        auto* title = new QTableWidgetItem(values.value(QStringLiteral("title")).toString());
        title->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        m_table->setItem(row, 0, title);
        for (int position = 0; position < 6; ++position) {
            auto* item = new QTableWidgetItem(values.value(QString::fromLatin1(rowKeys[position])).toString());
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
            m_table->setItem(row, position + 1, item);
        }
    }
    m_reloading = false;
}

// Moves the table's texts into the format's options. It must run before the options are read
// elsewhere for header and footer texts, since cell edits reach just m_allRows on their own.
void PLMCompileFormatPageSettingsPane::commitEditing()
{
    // Taking the focus away from an open cell editor makes it hand over its text, which arrives in
    // m_allRows through itemChanged. Without this, the cell being typed in would be missed.
    if (QWidget* focus = QApplication::focusWidget(); m_table && focus && m_table->isAncestorOf(focus))
        m_table->setFocus();
    // Empty rows mean no format has been loaded into the pane yet, so there is nothing to write
    // back.
    if (m_allRows.isEmpty())
        return;
    QVariantMap options = m_editor.formatCompileOptions();
    commitHeaderAndFooterSettingsToFormatCompileOptions_allHeaderFooterList(options, m_allRows);
    // The loop runs over the local copy, so writes made by setOption cannot disturb its iterators.
    // Comparing first keeps unchanged options from being set again.
    for (auto it = options.cbegin(); it != options.cend(); ++it) {
        if (m_editor.formatCompileOptions().value(it.key()) != it.value())
            m_editor.setOption(it.key(), it.value());
    }
}

// --- Paper and margins --------------------------------------------------------------------------------------------

void PLMCompileFormatPageSettingsPane::updatePageSizeDescription()
{
    if (m_pageSize)
        m_pageSize->setText(pageSizeDescription(m_editor.formatCompileOptions()));
}

void PLMCompileFormatPageSettingsPane::updateMarginsDescription()
{
    if (m_margins)
        m_margins->setText(marginsDescription(m_editor.formatCompileOptions()));
}

QString PLMCompileFormatPageSettingsPane::shownPageSizeDescription() const
{
    return m_pageSize ? m_pageSize->text() : QString();
}

QString PLMCompileFormatPageSettingsPane::shownMarginsDescription() const
{
    return m_margins ? m_margins->text() : QString();
}

// Shows the stored margins with their unit, which also puts back the old value after input that
// could not be read. A missing header or footer margin shows as 0 and a missing page margin as 1.
// Setting the text does not send editingFinished, so nothing is stored from here.
void PLMCompileFormatPageSettingsPane::refreshMarginFields()
{
    if (!m_root)
        return;
    const QVariantMap& options = m_editor.formatCompileOptions();
    const QString word = unitWord(unitsOf(options));
    for (const QString& key : marginKeys()) {
        if (QLineEdit* field = marginField(key))
            field->setText(
                localizedNumber(
                    options
                        .value(key,
                            key == PLMCompileFormatPageHeaderMargin || key == PLMCompileFormatPageFooterMargin ? 0.0
                                                                                                               : 1.0)
                        .toDouble(),
                    3)
                + word);
    }
}

// Refreshes all that shows a length, including the paper size, which is written in the margin unit
// when the paper has no usable name. It converts nothing: it takes the stored numbers to be in the
// stored unit already.
void PLMCompileFormatPageSettingsPane::updateMarginUnits()
{
    m_shownUnits = unitsOf(m_editor.formatCompileOptions());
    refreshMarginFields();
    updateMarginsDescription();
    updatePageSizeDescription();
}

void PLMCompileFormatPageSettingsPane::changeMarginUnits(qint64 units)
{
    // A margin keeps its length when the units change, so the printed page stays as it was.
    if (units != m_shownUnits) {
        // The margins are converted in a copy and then stored one by one. Going from inches to
        // centimetres, a stored 1 becomes 2.54 and the field reads 2.54cm.
        QVariantMap options = m_editor.formatCompileOptions();
        convertMargins(options, m_shownUnits, units);
        // Set before the margins are stored, so a further call for the same unit finds nothing to
        // convert. Converting twice would turn 2.54 into 6.452.
        m_shownUnits = units;
        for (const QString& key : marginKeys()) {
            if (options.contains(key))
                m_editor.setOption(key, options.value(key));
        }
    }
    updateMarginUnits();
}

void PLMCompileFormatPageSettingsPane::updateMarginLabels()
{
    const bool facing
        = m_editor.formatCompileOptions().value(PLMCompileFormatDifferentAlternatePageHeaderAndFooter).toBool();
    if (m_leftLabel)
        m_leftLabel->setText(facing ? platform::localized("Inside:") : platform::localized("Left:"));
    if (m_rightLabel)
        m_rightLabel->setText(facing ? platform::localized("Outside:") : platform::localized("Right:"));
}

// Null for a key without a field, which is also the case for all keys before makeView has run.
QLineEdit* PLMCompileFormatPageSettingsPane::marginField(const QString& key) const
{
    const auto found = m_marginFields.find(key);
    return found != m_marginFields.end() ? found->second.data() : nullptr;
}

bool PLMCompileFormatPageSettingsPane::usesHeaderAndFooterMargins() const
{
    // Only print, PDF and the program's own DOCX writer place headers and footers by these margins.
    const quint64 type = m_editor.selectedFileType();
    if (type == PLMCompileOutputType::Print || type == PLMCompileOutputType::PDF)
        return true;
    // The DOCX case depends on the compile engine; without one the answer is no, and the header
    // and footer fields stay hidden.
    const PLMCompileDraftHelper* engine = m_editor.compileDraftHelper();
    return type == PLMCompileOutputType::DOCX && engine && engine->isAdvancedCustomDocxFormat(type);
}

// Brings labels, values and visible fields up to date each time the popover is asked for, since
// the file type or the facing pages option may have changed since it was last shown.
void PLMCompileFormatPageSettingsPane::showMarginsPopover()
{
    updateMarginLabels();
    refreshMarginFields();
    const bool headerAndFooter = usesHeaderAndFooterMargins();
    for (QWidget* each : std::as_const(m_headerFooterMarginViews)) {
        if (each)
            each->setVisible(headerAndFooter);
    }
    QWidget* button = m_root ? m_root->findChild<QPushButton*>(QStringLiteral("marginsButton")) : nullptr;
    // The pane owns the view until it is first shown, then gives it up here. From the second call
    // on, release returns null, and m_marginsContent is what still leads to the widgets.
    QWidget* content = m_marginsView.release();
    if (content)
        m_marginsContent = content;
    // The popover is as large as the fields it shows.
    if (m_marginsContent) {
        // A fixed size set by an earlier call is lifted first, as the fields to be shown may be
        // more or fewer this time. Activating the layout makes its size hint count the visibility
        // just set.
        m_marginsContent->setMinimumSize(0, 0);
        m_marginsContent->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        m_marginsContent->layout()->activate();
        m_marginsContent->setFixedSize(m_marginsContent->layout()->sizeHint());
    }
    m_editor.showPopoverWithContent(QStringLiteral("margins"), content, button, platform::RectEdge::MinY);
}

// Finds the view on either side of the hand-over in showMarginsPopover: the owned one before it,
// the remembered one after it.
QWidget* PLMCompileFormatPageSettingsPane::marginsPopoverView() const
{
    return m_marginsView ? m_marginsView.get() : m_marginsContent.data();
}

// Makes sure a page setup is stored, lets the panel edit it and stores the result. If the user
// cancels, a setup created here for a format that had none stays stored.
void PLMCompileFormatPageSettingsPane::runPageLayout()
{
    const QVariantMap& options = m_editor.formatCompileOptions();
    if (!options.value(PLMCompileFormatPrintInfo).canConvert<platform::PrintInfo>()) {
        // A new page setup starts on the system's default paper.
        platform::PrintInfo fresh;
        const platform::PrintInfo shared = platform::PrintInfo::sharedPrintInfo();
        fresh.setPaperName(shared.paperName());
        fresh.setPaperSize(shared.paperSize());
        m_editor.setOption(PLMCompileFormatPrintInfo, QVariant::fromValue(fresh));
    }
    // Read again from the editor, because the branch above may just have stored a new value.
    const platform::PrintInfo current
        = m_editor.formatCompileOptions().value(PLMCompileFormatPrintInfo).value<platform::PrintInfo>();
    // A missing panel function counts as a cancelled dialog.
    if (std::optional<platform::PrintInfo> chosen = pageLayoutPanel ? pageLayoutPanel(current, m_root) : std::nullopt)
        m_editor.setOption(PLMCompileFormatPrintInfo, QVariant::fromValue(*chosen));
    updatePageSizeDescription();
}

// --- The view ------------------------------------------------------------------------------------------------------

std::unique_ptr<QWidget> PLMCompileFormatPageSettingsPane::makeView()
{
    auto root = std::make_unique<QWidget>();
    m_root = root.get();
    auto* outer = new QVBoxLayout(root.get());
    auto* pageForm = new QFormLayout();
    outer->addLayout(pageForm);
    addCheckBox(*pageForm, PLMCompileFormatUseProjectPageSetup, platform::localized("Use the project's page setup"));
    addCheckBox(*pageForm, PLMCompileFormatUsesDefaultPaperSize, platform::localized("Use the default paper size"));
    auto* paperRow = new QHBoxLayout();
    m_pageSize = new QLabel(root.get());
    m_pageSize->setObjectName(QStringLiteral("pageSizeDescription"));
    paperRow->addWidget(m_pageSize, 1);
    auto* setup = JXPushButtons::make(
        platform::localized("Page Setup…"), root.get(), QStringLiteral("pageSetupButton"), [this] { runPageLayout(); });
    paperRow->addWidget(setup);
    pageForm->addRow(platform::localized("Paper:"), paperRow);

    addPopUp(*pageForm, PLMCompileFormatPageMarginUnits, platform::localized("Units:"),
        {{0, platform::localized("Centimetres")}, {1, platform::localized("Inches")}, {2, platform::localized("Picas")},
            {3, platform::localized("Points")}});
    auto* marginsRow = new QHBoxLayout();
    m_margins = new QLabel(root.get());
    m_margins->setObjectName(QStringLiteral("marginsDescription"));
    marginsRow->addWidget(m_margins, 1);
    auto* marginsButton = JXPushButtons::make(
        platform::localized("Margins…"), root.get(), QStringLiteral("marginsButton"), [this] { showMarginsPopover(); });
    marginsRow->addWidget(marginsButton);
    pageForm->addRow(platform::localized("Margins:"), marginsRow);
    // The margin fields live in a popover: the page margins, then those of header and footer.
    m_marginsView = std::make_unique<QWidget>();
    m_marginsView->setObjectName(QStringLiteral("marginsPopoverView"));
    auto* marginsGrid = new QGridLayout(m_marginsView.get());
    const QStringList labels {platform::localized("Top:"), platform::localized("Bottom:"), platform::localized("Left:"),
        platform::localized("Right:"), platform::localized("Header:"), platform::localized("Footer:")};
    // Places two margins to a grid row, each as a label and a field. Index 3, the right margin,
    // lands in row 1, columns 2 and 3; index 4, the header margin, starts row 2.
    for (int i = 0; i < marginKeys().size(); ++i) {
        const QString key = marginKeys().at(i);
        auto* field = new QLineEdit(m_marginsView.get());
        field->setObjectName(fieldName(key));
        field->setMinimumWidth(90);
        m_marginFields[key] = field;
        auto* label = new QLabel(labels.at(i), m_marginsView.get());
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (i == 2) {
            m_leftLabel = label;
            label->setObjectName(QStringLiteral("leftMarginLabel"));
        } else if (i == 3) {
            m_rightLabel = label;
            label->setObjectName(QStringLiteral("rightMarginLabel"));
        } else if (i >= 4) {
            // Kept in a list so showMarginsPopover can hide these labels and fields for output
            // types that do not use the margins.
            m_headerFooterMarginViews << label << field;
        }
        // Runs on Return and when the field loses focus. The unit is looked up at that moment, not
        // when the field was made, as it can change in between.
        QObject::connect(field, &QLineEdit::editingFinished, field, [this, field, key] {
            const std::optional<double> value = parseLength(field->text(), unitsOf(m_editor.formatCompileOptions()));
            if (!value) {
                // Unreadable text leaves the option alone; the refresh below then replaces it with
                // the stored margin.
                platform::beep();
            } else if (m_editor.formatCompileOptions().value(key).toDouble() != *value
                || !m_editor.formatCompileOptions().contains(key)) {
                m_editor.setOption(key, *value);
            }
            refreshMarginFields();
            updateMarginsDescription();
        });
        marginsGrid->addWidget(label, i / 2, (i % 2) * 2);
        marginsGrid->addWidget(field, i / 2, (i % 2) * 2 + 1);
    }
    addCheckBox(*pageForm, PLMCompileFormatPageHeaderAndFooterRespectPrintableArea,
        platform::localized("Keep headers and footers inside the printable area"));

    m_tabs = new QTabWidget(root.get());
    m_tabs->setObjectName(QStringLiteral("headerAndFooterTabView"));
    m_tabs->setAccessibleName(platform::localized("Header and Footer"));
    outer->addWidget(m_tabs, 1);
    auto* options = new QWidget(m_tabs);
    options->setObjectName(QStringLiteral("OPTIONS"));
    auto* optionsForm = new QFormLayout(options);
    addCheckBox(*optionsForm, PLMCompileFormatDifferentFirstPageHeaderAndFooter,
        platform::localized("Different header and footer on first pages"));
    addCheckBox(*optionsForm, PLMCompileFormatDifferentNewPageHeaderAndFooter,
        platform::localized("Different header and footer on new pages"));
    addCheckBox(*optionsForm, PLMCompileFormatDifferentAlternatePageHeaderAndFooter,
        platform::localized("Different header and footer on facing pages"));
    addCheckBox(*optionsForm, PLMCompileFormatDifferentBackMatterHeaderAndFooter,
        platform::localized("Different header and footer in back matter"));
    addCheckBox(*optionsForm, PLMCompileFormatCountFirstPages, platform::localized("Count the first pages"));
    addPopUp(*optionsForm, PLMCompileFormatFirstPageForRegularHeaderAndFooter,
        platform::localized("Main body headers start:"),
        {{-1, platform::localized("After the front matter")}, {1, platform::localized("On page 1")},
            {2, platform::localized("On page 2")}});
    addCheckBox(*optionsForm, PLMCompileFormatNoHeaderOrFooterOnSinglePages,
        platform::localized("No header or footer on single pages"));
    addCheckBox(*optionsForm, PLMCompileFormatNoHeaderOrFooterOnBlankPages,
        platform::localized("No header or footer on blank pages"));
    addCheckBox(*optionsForm, PLMCompileFormatUsesVerticalHeadersAndFooters,
        platform::localized("Vertical headers and footers"));
    addCheckBox(*optionsForm, PLMCompileFormatDrawsHeaderDividers, platform::localized("Rule under the header"));
    addCheckBox(*optionsForm, PLMCompileFormatDrawsFooterDividers, platform::localized("Rule above the footer"));
    addFontChooser(*optionsForm, PLMCompileFormatHeaderFont, platform::localized("Header font:"), {},
        platform::FontManager::userFont(12));
    addFontChooser(*optionsForm, PLMCompileFormatFooterFont, platform::localized("Footer font:"), {},
        platform::FontManager::userFont(12));
    m_tabs->addTab(options, platform::localized("Options"));
    auto* fdx = new QWidget(m_tabs);
    fdx->setObjectName(QStringLiteral("FDX"));
    auto* fdxForm = new QFormLayout(fdx);
    addCheckBox(*fdxForm, PLMCompileFormatCountFirstScriptPage, platform::localized("Count the first page"));
    auto* text = new QWidget(m_tabs);
    text->setObjectName(QStringLiteral("TEXT"));
    auto* textLayout = new QVBoxLayout(text);
    m_table = new QTableWidget(text);
    m_table->setObjectName(QStringLiteral("headerAndFooterTableView"));
    m_table->setAccessibleName(platform::localized("Headers and Footers"));
    // Its cell editors complete the tags of headers and footers (page numbers and the like).
    m_table->setProperty(PLMCompileSheetFieldCompletion::PlaceholderTypeProperty,
        int(PLMTextViewTagsAutoComplete::HeaderAndFooterFields));
    m_table->setColumnCount(7);
    m_table->setHorizontalHeaderLabels({platform::localized("Pages"), platform::localized("Left Header"),
        platform::localized("Centre Header"), platform::localized("Right Header"), platform::localized("Left Footer"),
        platform::localized("Centre Footer"), platform::localized("Right Footer")});
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Copies an edited cell into m_allRows. Programmatic fills, the title column and rows beyond
    // the current list are skipped.
    QObject::connect(m_table, &QTableWidget::itemChanged, m_table, [this](QTableWidgetItem* item) {
        if (m_reloading || item->column() < 1 || item->row() >= m_currentRows.size())
            return;
        // The table row is not the index in m_allRows once a kind is hidden, so it has to go
        // through m_currentRows.
        const int index = m_currentRows.at(item->row());
        QVariantMap row = m_allRows.at(index).toMap();
        row.insert(QString::fromLatin1(rowKeys[item->column() - 1]), item->text());
        // toMap gave a copy of the row, so the changed map has to be put back into the list.
        m_allRows[index] = row;
    });
    textLayout->addWidget(m_table, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(helpButton(*text, QStringLiteral("headerFooterTextHelp"), [this] {
        showHelp(QStringLiteral("headerFooterTextHelp"),
            platform::localized("<$p> is the page number, <$pagecount> the number of pages, <$P-R> and <$p-r> the "
                                "page number in upper- and lower-case Roman numerals. Placeholders such as <$title> "
                                "and <$author> give the project's title and author."));
    }));
    buttons->addStretch(1);
    auto* preview = JXPushButtons::make(platform::localized("Preview…"), text,
        QStringLiteral("pageLayoutPreviewButton"), [this] { showPageLayoutPreviewPopover(); });
    buttons->addWidget(preview);
    textLayout->addLayout(buttons);
    // The doubled ampersand shows as a single one; a lone one would mark a keyboard shortcut in
    // the tab's title.
    m_tabs->addTab(text, platform::localized("Header && Footer Text"));
    // Lists the rows afresh when the text tab comes to the front, so it matches the options set on
    // the other tab.
    QObject::connect(m_tabs, &QTabWidget::currentChanged, m_tabs, [this](int index) {
        if (m_tabs->widget(index) && m_tabs->widget(index)->objectName() == u"TEXT")
            updateAvailableHeaderFooterSettings();
    });
    // Final Draft output shows its own options tab in place of the general one.
    m_fdxTab = fdx;
    m_optionsTab = options;
    updateTabsForFileType();

    formatDidLoad();
    return root;
}

// Swaps the first tab to suit the file type and adjusts the choice of starting page. It may be
// called repeatedly: a tab already in place is not added twice, and before makeView it does
// nothing.
void PLMCompileFormatPageSettingsPane::updateTabsForFileType()
{
    if (!m_tabs || !m_fdxTab || !m_optionsTab)
        return;
    const bool fdx = m_editor.selectedFileType() == PLMCompileOutputType::FinalDraftFDX;
    QWidget* wanted = fdx ? m_fdxTab.data() : m_optionsTab.data();
    QWidget* unwanted = fdx ? m_optionsTab.data() : m_fdxTab.data();
    if (const int index = m_tabs->indexOf(unwanted); index >= 0)
        m_tabs->removeTab(index);
    // A page taken out of the tab view stays its child: it must not show over the tabs.
    unwanted->hide();
    // Inserted at index 0, so the options tab stands before the header and footer text tab after a
    // swap.
    if (m_tabs->indexOf(wanted) < 0)
        m_tabs->insertTab(0, wanted, fdx ? platform::localized("Script Options") : platform::localized("Options"));
    // Print and PDF can start the main body's headers on any of the first ten pages; the rich-text writers
    // know only the first three choices.
    if (auto* start = qobject_cast<QComboBox*>(control(PLMCompileFormatFirstPageForRegularHeaderAndFooter))) {
        const quint64 type = m_editor.selectedFileType();
        // Changing the entries must not pass for a choice: the stored page stays as it is.
        const QSignalBlocker quiet(start);
        // The test for exactly three entries keeps repeated calls from adding pages 3 to 10 again.
        // After the addition the box has eleven entries.
        if ((type == PLMCompileOutputType::Print || type == PLMCompileOutputType::PDF) && start->count() == 3) {
            for (int page = 3; page <= 10; ++page)
                start->addItem(platform::localized("On page %1").arg(page), qint64(page));
        } else if (type != PLMCompileOutputType::Print && type != PLMCompileOutputType::PDF
            && m_editor.traitsForFileType(type).fullRichTextOptions) {
            // Cuts the list back to the three entries made in makeView. Types that are neither
            // print, PDF nor full rich text leave the list as it is.
            while (start->count() > 3)
                start->removeItem(start->count() - 1);
        }
        // Adding or removing entries can leave the box showing something other than the stored
        // page, so the controller refreshes its controls. The blocker is still in force, so the
        // box sends no signals meanwhile.
        m_editor.formatController().refresh();
    }
}

// Takes the loaded format's unit before anything else: its margins are already in that unit and
// must not be converted from the unit of the format shown before. It can run before the view
// exists, since the methods it calls check for their widgets.
void PLMCompileFormatPageSettingsPane::formatDidLoad()
{
    m_shownUnits = unitsOf(m_editor.formatCompileOptions());
    setUpHeaderAndFooterBindings();
    updateMarginUnits();
    updateMarginLabels();
}

// --- Preview -------------------------------------------------------------------------------------------------------

void PLMCompileFormatPageSettingsPane::showPageLayoutPreviewPopover()
{
    const quint64 type = m_editor.selectedFileType();
    const QVariantMap& options = m_editor.formatCompileOptions();
    // The holder and the preview are made once. After the holder has been handed to the popover,
    // m_preview is still set, so a later call updates the same view instead of making another.
    if (!m_previewHolder && !m_preview) {
        m_previewHolder = std::make_unique<QWidget>();
        m_previewHolder->setObjectName(QStringLiteral("pageLayoutPreviewPopoverView"));
        auto* layout = new QVBoxLayout(m_previewHolder.get());
        m_preview = new JXPrintInfoPreviewView(m_previewHolder.get());
        m_preview->setDelegate(this);
        layout->addWidget(m_preview);
    }
    PLMCompileDraftSheetPort* sheet = m_editor.compileDraftSheetController();
    PLMCompileDraftHelper* engine = m_editor.compileDraftHelper();
    m_preview->setPrintInfo(
        PLMCompileDraftHelper::printInfoModifiedForPrintingForCompileFormatOptions_mainDocument_addTrim(
            options, engine ? engine->mainDocument() : nullptr, false));
    double header = 0;
    double footer = 0;
    PLMCompileDraftHelper::getUnitsAdjustedHeaderMargin_footerMargin_formatCompileOptions_compileFileType(
        &header, &footer, options, type);
    m_preview->setHeaderMargin(header);
    m_preview->setFooterMargin(footer);
    // The preview has to show texts still waiting in m_allRows, so they are merged into a copy.
    // Looking at a preview thus writes nothing to the format.
    QVariantMap copy = options;
    commitHeaderAndFooterSettingsToFormatCompileOptions_allHeaderFooterList(copy, m_allRows);
    m_pageLayoutPreviews
        = sheet ? sheet->pageLayoutPreviewListForFormatCompileOptions_fileType(copy, type) : QVariantList();
    // Opens on the page matching the selected table row, counting from 1: the third listed row
    // gives page 3. Without a selection, or on another tab, it opens on page 1.
    quint64 page = 1;
    if (m_tabs && m_tabs->currentWidget() && m_tabs->currentWidget()->objectName() == u"TEXT" && m_table
        && m_table->currentRow() >= 0)
        page = quint64(m_table->currentRow()) + 1;
    // The rules under headers and above footers are previewed for print and PDF only, even if the
    // options are on for another type.
    const bool print = type == PLMCompileOutputType::Print || type == PLMCompileOutputType::PDF;
    m_preview->setDrawsDividersForHeaders(print && options.value(PLMCompileFormatDrawsHeaderDividers).toBool());
    m_preview->setDrawsDividersForFooters(print && options.value(PLMCompileFormatDrawsFooterDividers).toBool());
    m_preview->setCurrentPage(page);
    auto* button = m_root ? m_root->findChild<QPushButton*>(QStringLiteral("pageLayoutPreviewButton")) : nullptr;
    // The square preview is 50 less than the height of the button's parent, but at least 200: a
    // height of 500 gives 450, and 220 gives 200. Without a button, 400 is assumed, which gives
    // 350.
    const int side = std::max(200, (button && button->parentWidget() ? button->parentWidget()->height() : 400) - 50);
    if (m_previewHolder)
        m_previewHolder->setFixedSize(side, side);
    // Ownership of the holder passes on here, so later calls hand over null, and the sizing above
    // applies just to the first showing.
    m_editor.showPopoverWithContent(
        QStringLiteral("pageLayoutPreview"), m_previewHolder.release(), button, platform::RectEdge::MinY);
}
