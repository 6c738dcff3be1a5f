/*
 * Edits the indents, default tab interval and tab stops of a text view's paragraphs in a sheet.
 * orderFrontWithTextView reads the current paragraph style, shifts its positions by the page
 * offset into the members and shows them; the fields and the table write the user's changes back
 * to those members. When the sheet ends with 1, sheetDidEnd takes the offset off again and applies
 * the result to the paragraphs and to the typing attributes. The members hold points throughout,
 * and units matter only where text is shown or read. While m_reloading is set, the change handlers
 * ignore what the program itself puts into the widgets.
 */
#include "framework/text/JXTextIndentsAndTabsPanelController.h"

#include "framework/pagelayout/JXPageLayoutView.h"
#include "framework/text/JXGeneralTextViewSupport.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/appkit/Sheets.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using platform::ParagraphStyle;
using platform::Range;

namespace indentspanel {

// The limit for the fields and for typed tab locations, in points: 3600 / 72 is 50 inches.
constexpr double MaximumPoints = 3600;
// Spacing in points that addTabStop uses when the default tab interval is 0; without it a new stop
// would land on the previous one.
constexpr double FallbackTabInterval = 18;

// A function-local static exists from the first call on, whatever the order in which other statics
// are set up. It starts empty, which pageOffsetOfTextView takes as no provider.
std::function<double(const platform::TextView&)>& pageOffsetProvider()
{
    static std::function<double(const platform::TextView&)> provider;
    return provider;
}

// A field whose value is points, shown and typed in the panel's units.
class UnitSpinBox : public QDoubleSpinBox {
public:
    explicit UnitSpinBox(QWidget* parent)
        : QDoubleSpinBox(parent)
    {
        // The spin box rounds its stored value to this many decimals. With two, a centimetre of
        // 28.34645669 points would be kept as 28.35; the decimals the user sees come from
        // formatValue instead.
        setDecimals(8);
        setKeyboardTracking(false);
        setAccelerated(true);
    }
    // The detour over current + 1 emits valueChanged with a value nobody chose, so the caller has
    // to hold m_reloading, as updateFields does.
    void setUnits(const JXTextIndentsAndTabsPanelController::Units& units)
    {
        m_units = units;
        setSingleStep(units.increment);
        // Makes the shown text follow the new units.
        const double current = value();
        setValue(current + 1);
        setValue(current);
    }
    QString textFromValue(double value) const override
    {
        return JXTextIndentsAndTabsPanelController::formatValue(value, m_units);
    }
    // Example in inches: 10 points show as 0.14 ins, and reading that text back would give 10.08
    // points. Without the comparison an indent would drift although the user typed nothing.
    double valueFromText(const QString& text) const override
    {
        // The shown text of the value stands for the value itself, not for its rounded form.
        if (text == textFromValue(value()))
            return value();
        return JXTextIndentsAndTabsPanelController::parseValue(text, m_units).value_or(0);
    }
    // Text that cannot be read yet, such as a lone minus sign, stays Intermediate so that typing
    // can go on. A readable number out of range is Invalid and the keystroke is refused: in inches
    // 51 would be 3672 points, above the maximum of 3600.
    QValidator::State validate(QString& text, int&) const override
    {
        if (text.trimmed().isEmpty())
            return QValidator::Intermediate;
        const std::optional<double> points = JXTextIndentsAndTabsPanelController::parseValue(text, m_units);
        if (!points)
            return QValidator::Intermediate;
        return *points < minimum() || *points > maximum() ? QValidator::Invalid : QValidator::Acceptable;
    }
    // Qt calls this when editing ends with text that is not acceptable. Other unreadable text is
    // left as it is, and the spin box then returns to its last value.
    void fixup(QString& text) const override
    {
        // An emptied field stores 0.
        if (text.trimmed().isEmpty())
            text = textFromValue(std::clamp(0.0, minimum(), maximum()));
    }

private:
    JXTextIndentsAndTabsPanelController::Units m_units;
};

// Where the view's positions are shown from: the left margin of the page layout view's print information when
// the view is one of its pages.
double pageOffsetOfTextView(const platform::TextView& textView)
{
    // A provider that has been set wins over the lookup below, even for a view inside a page
    // layout view.
    if (pageOffsetProvider())
        return pageOffsetProvider()(textView);
    const auto* pageView = qobject_cast<const JXPageLayoutView*>(textView.parentWidget());
    return pageView && pageView->printInfo() ? pageView->printInfo()->leftMargin() : 0;
}

// The numbers are shared: they are the order of the items in reloadTable's combo box and the cases
// in textTabsFromTabStopsWithOffset. Terminators are tested first because a decimal tab is built
// with Natural alignment and could not be told from a left one by alignment.
int typeOfTab(const platform::TextTab& tab)
{
    if (tab.hasColumnTerminators())
        return 3;
    if (tab.alignment() == platform::TextAlignment::Right)
        return 2;
    if (tab.alignment() == platform::TextAlignment::Center)
        return 1;
    return 0;
}

} // namespace indentspanel

// Created on the first call and held by pointer, so no destructor runs at exit, when the
// application object may already be gone.
JXTextIndentsAndTabsPanelController& JXTextIndentsAndTabsPanelController::sharedInstance()
{
    static JXTextIndentsAndTabsPanelController* shared = new JXTextIndentsAndTabsPanelController();
    return *shared;
}

// Passing an empty function brings back the lookup through the page layout view.
void JXTextIndentsAndTabsPanelController::setPageOffsetProvider(
    std::function<double(const platform::TextView&)> provider)
{
    indentspanel::pageOffsetProvider() = std::move(provider);
}

// The values are the name, the factor from points to shown units, the step of the fields in
// points, the suffix and the number of decimals. For inches 72 points times 1/72 show as 1, and a
// step of 18 points is a quarter inch.
JXTextIndentsAndTabsPanelController::Units JXTextIndentsAndTabsPanelController::unitsNamed(const QString& rulerUnits)
{
    if (rulerUnits == u"Inches")
        return {rulerUnits, 1.0 / 72.0, 18, QStringLiteral(" ins"), 2};
    if (rulerUnits == u"Centimeters")
        return {rulerUnits, 0.03527777778140355, 28.34645669, QStringLiteral(" cm"), 2};
    if (rulerUnits == u"Points")
        return {rulerUnits, 1, 1, QStringLiteral(" pt"), 0};
    if (rulerUnits == u"Picas")
        return {rulerUnits, 1.0 / 12.0, 12, QStringLiteral(" pi"), 2};
    // An unknown name falls back to plain points without a suffix, so a number can still be shown
    // and typed.
    return {rulerUnits, 1, 1, QString(), 2};
}

// Both the US and the UK imperial systems end up with inches, since only the metric system is
// singled out.
QString JXTextIndentsAndTabsPanelController::measurementUnitsForTextView(
    const platform::TextView*, const QLocale& locale)
{
    // No view has a ruler of its own yet: the locale's measurement system decides.
    return locale.measurementSystem() == QLocale::MetricSystem ? QStringLiteral("Centimeters")
                                                               : QStringLiteral("Inches");
}

// Example in inches: 36 points become 0.50, lose the trailing zero and show as 0.5 ins; 72 points
// become 1.00 and then 1 ins, the separator going too.
QString JXTextIndentsAndTabsPanelController::formatValue(double points, const Units& units, const QLocale& locale)
{
    const double shown = points * units.factor;
    QString number = locale.toString(shown, 'f', units.decimals);
    const QString decimal = locale.decimalPoint();
    // Zeros may be cut only behind a separator. Without this test 100 would shrink to 1.
    if (units.decimals > 0 && number.contains(decimal)) {
        while (number.endsWith(u'0'))
            number.chop(1);
        if (number.endsWith(decimal))
            number.chop(decimal.size());
    }
    // A tiny negative value rounds to -0.00 and is trimmed to -0. The test comes after the
    // trimming so that it catches this form as well.
    if (number == u"-0")
        number = QStringLiteral("0");
    return number + units.suffix;
}

// The reverse of formatValue, returning points. The suffix may be missing or in other letter case:
// in inches both 0.5 and 0.5 INS give 36. The suffix of a different unit is not converted, so 2 cm
// gives no value while the panel shows inches.
std::optional<double> JXTextIndentsAndTabsPanelController::parseValue(
    const QString& text, const Units& units, const QLocale& locale)
{
    QString number = text.trimmed();
    const QString suffix = units.suffix.trimmed();
    if (!suffix.isEmpty() && number.endsWith(suffix, Qt::CaseInsensitive))
        number.chop(suffix.size());
    number = number.trimmed();
    bool ok = false;
    // The locale goes first, so where the point is the group separator 1.234 is read as 1234.
    double value = locale.toDouble(number, &ok);
    if (!ok)
        value = QLocale::c().toDouble(number, &ok); // lenient: a point as the separator
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value / units.factor;
}

// Builds the window once; the accessors for the window, the fields and the table call it first.
// The four fields are kept in m_fields in the order of the labels, and that order is also used in
// the handler below and in updateFields.
void JXTextIndentsAndTabsPanelController::loadWindow()
{
    if (m_window)
        return;
    auto* dialog = new QDialog();
    dialog->setObjectName(QStringLiteral("IndentsAndTabsPanel"));
    dialog->setWindowTitle(platform::localized("Indents and Tabs"));
    auto* layout = new QVBoxLayout(dialog);
    auto* form = new QFormLayout();
    const char* const labels[] = {"First line indent:", "Left indent:", "Right indent:", "Default tab interval:"};
    m_fields.clear();
    for (int index = 0; index < 4; ++index) {
        auto* field = new indentspanel::UnitSpinBox(dialog);
        // The right indent counts back from the trailing edge when negative.
        field->setRange(index == 2 ? -indentspanel::MaximumPoints : 0, indentspanel::MaximumPoints);
        form->addRow(platform::localized(labels[index]), field);
        m_fields.append(field);
        QObject::connect(field, &QDoubleSpinBox::valueChanged, this, [this, index](double value) {
            if (m_reloading)
                return;
            // The order has to match the labels above and the values in updateFields, or a field
            // would write to another field's member.
            double* targets[] = {&m_firstLineIndent, &m_leftIndent, &m_rightIndent, &m_defaultTabInterval};
            *targets[index] = value;
        });
    }
    layout->addLayout(form);
    layout->addWidget(new QLabel(platform::localized("Tab stops:"), dialog));
    m_table = new QTableWidget(0, 2, dialog);
    m_table->setHorizontalHeaderLabels({platform::localized("Location"), platform::localized("Alignment")});
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setDragEnabled(false);
    layout->addWidget(m_table);
    // itemChanged also fires when reloadTable fills the table, and reacting to that would start
    // another reload from within the first, hence the check of m_reloading.
    QObject::connect(m_table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_reloading || item->column() != 0 || item->row() >= m_tabStops.size())
            return;
        // A value the field cannot read is not taken.
        if (const std::optional<double> points = parseValue(item->text(), m_units);
            points && *points >= 0 && *points <= indentspanel::MaximumPoints)
            m_tabStops[item->row()].location = *points;
        // A new location can change the stop's row. Sorting and reloading bring list and table
        // back in step, and the reload also puts the old text back when the typed one was not
        // taken.
        sortTabStops();
        reloadTable();
        m_table->setFocus();
    });
    QObject::connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (row >= 0 && column == 0)
            m_table->editItem(m_table->item(row, column));
    });
    auto* tabButtons = new QHBoxLayout();
    auto* add = new QPushButton(platform::localized("Add Tab Stop"), dialog);
    auto* remove = new QPushButton(platform::localized("Remove Tab Stop"), dialog);
    tabButtons->addWidget(add);
    tabButtons->addWidget(remove);
    tabButtons->addStretch(1);
    layout->addLayout(tabButtons);
    QObject::connect(add, &QPushButton::clicked, this, [this] { addTabStop(); });
    QObject::connect(remove, &QPushButton::clicked, this, [this] {
        // currentRow is -1 when no row is current, so the button does nothing then.
        const int row = m_table->currentRow();
        if (row >= 0 && row < m_tabStops.size()) {
            m_tabStops.removeAt(row);
            reloadTable();
        }
    });
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    auto* cancel = new QPushButton(platform::localized("Cancel"), dialog);
    auto* ok = new QPushButton(platform::localized("OK"), dialog);
    // The tags repeat the codes given to closePanel below: 1 applies the settings, 0 drops them.
    cancel->setProperty("tag", 0);
    ok->setProperty("tag", 1);
    ok->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, this, [this] { closePanel(0); });
    QObject::connect(ok, &QPushButton::clicked, this, [this] { closePanel(1); });
    // Set before the two updates, because updateFields returns at once while m_window is null.
    m_window = dialog;
    updateFields();
    reloadTable();
}

QDialog* JXTextIndentsAndTabsPanelController::window()
{
    loadWindow();
    return m_window;
}

// 0 is the first line indent, 1 the left indent, 2 the right indent and 3 the default tab
// interval. Another index gives null.
QDoubleSpinBox* JXTextIndentsAndTabsPanelController::valueField(int index)
{
    loadWindow();
    return index >= 0 && index < m_fields.size() ? m_fields.at(index).data() : nullptr;
}

QTableWidget* JXTextIndentsAndTabsPanelController::tabsTableView()
{
    loadWindow();
    return m_table;
}

// Shows the members in the fields. A field clamps and rounds what it is given, but with
// m_reloading set that is not written back, so a member keeps its exact value until the user
// changes the field.
void JXTextIndentsAndTabsPanelController::updateFields()
{
    if (!m_window)
        return;
    m_reloading = true;
    const double values[] = {m_firstLineIndent, m_leftIndent, m_rightIndent, m_defaultTabInterval};
    for (int index = 0; index < m_fields.size(); ++index) {
        // The cast relies on loadWindow, which fills m_fields with UnitSpinBox objects. The units
        // go in before the value because the text shown for it depends on them.
        auto* field = static_cast<indentspanel::UnitSpinBox*>(m_fields.at(index).data());
        field->setUnits(m_units);
        field->setValue(values[index]);
    }
    m_reloading = false;
}

// Rebuilds the rows from m_tabStops. The table replaces and deletes the earlier items and combo
// boxes. It has to follow any change in the order or number of stops, because a combo box
// remembers its row and would otherwise set the type of another stop.
void JXTextIndentsAndTabsPanelController::reloadTable()
{
    if (!m_table)
        return;
    m_reloading = true;
    m_table->setRowCount(int(m_tabStops.size()));
    for (int row = 0; row < m_tabStops.size(); ++row) {
        m_table->setItem(row, 0, new QTableWidgetItem(formatValue(m_tabStops.at(row).location, m_units)));
        auto* type = new QComboBox(m_table);
        type->addItems({platform::localized("Left"), platform::localized("Center"), platform::localized("Right"),
            platform::localized("Decimal")});
        type->setCurrentIndex(m_tabStops.at(row).type);
        // Choosing a type does not move the stop, so neither a sort nor a reload is needed here.
        QObject::connect(type, &QComboBox::currentIndexChanged, this, [this, row](int index) {
            if (!m_reloading && row < m_tabStops.size())
                m_tabStops[row].type = index;
        });
        m_table->setCellWidget(row, 1, type);
    }
    m_reloading = false;
}

// Keeps the stops in rising order of location, which addTabStop relies on to find the furthest
// one. The sort is stable: two stops at 36 points stay in the order they had.
void JXTextIndentsAndTabsPanelController::sortTabStops()
{
    std::stable_sort(m_tabStops.begin(), m_tabStops.end(),
        [](const TabStop& a, const TabStop& b) { return a.location < b.location; });
}

// Like the other two indents, the value is in points with the page offset included. Before the
// window exists only the member changes, and loadWindow shows it later.
void JXTextIndentsAndTabsPanelController::setFirstLineIndent(double points)
{
    m_firstLineIndent = points;
    updateFields();
}

void JXTextIndentsAndTabsPanelController::setLeftIndent(double points)
{
    m_leftIndent = points;
    updateFields();
}

void JXTextIndentsAndTabsPanelController::setRightIndent(double points)
{
    m_rightIndent = points;
    updateFields();
}

// Unlike the indents, this is a distance and includes no page offset.
void JXTextIndentsAndTabsPanelController::setDefaultTabInterval(double points)
{
    m_defaultTabInterval = points;
    updateFields();
}

void JXTextIndentsAndTabsPanelController::setTabStops(const QList<TabStop>& tabStops)
{
    m_tabStops = tabStops;
    sortTabStops();
    reloadTable();
}

// Looks at the typing attributes first and then at the character where the selection starts. At
// the end of the text there is no such character, so without a typing style the result is empty
// and the panel starts from defaults.
std::optional<ParagraphStyle> JXTextIndentsAndTabsPanelController::currentParagraphStyle() const
{
    if (!m_textView)
        return std::nullopt;
    const QVariant typing = m_textView->typingAttributes().value(platform::ParagraphStyleAttributeName);
    if (typing.isValid())
        return typing.value<ParagraphStyle>();
    platform::TextStorage* storage = m_textView->textStorage();
    const qsizetype start = m_textView->selectedRange().location;
    if (storage && start < storage->length()) {
        const QVariant style = storage->attribute(platform::ParagraphStyleAttributeName, start);
        if (style.isValid())
            return style.value<ParagraphStyle>();
    }
    return std::nullopt;
}

// Turns the panel's stops into text tabs, taking off the offset that orderFrontWithTextView added:
// with an offset of 72 a stop shown at 108 points is stored at 36.
QList<platform::TextTab> JXTextIndentsAndTabsPanelController::textTabsFromTabStopsWithOffset(double offset) const
{
    QList<platform::TextTab> tabs;
    for (const TabStop& stop : m_tabStops) {
        const double location = stop.location - offset;
        switch (stop.type) {
        case 1:
            tabs.append(platform::TextTab(platform::TextAlignment::Center, location));
            break;
        case 2:
            tabs.append(platform::TextTab(platform::TextAlignment::Right, location));
            break;
        // A decimal tab is a Natural one with the locale's column terminators, and it is by these
        // terminators that typeOfTab recognizes it when the panel is opened again.
        case 3:
            tabs.append(platform::TextTab(platform::TextAlignment::Natural, location,
                {{platform::TabColumnTerminatorsAttributeName,
                    platform::TextTab::columnTerminatorsForLocale(QLocale())}}));
            break;
        default:
            tabs.append(platform::TextTab(platform::TextAlignment::Left, location));
            break;
        }
    }
    return tabs;
}

// Places a left tab one interval behind the last stop. With the last stop at 72 and an interval of
// 36 it lands at 108; with an interval of 0 it lands at 90, and in an empty list at 18.
void JXTextIndentsAndTabsPanelController::addTabStop()
{
    const double last = m_tabStops.isEmpty() ? 0 : m_tabStops.last().location;
    const TabStop stop {
        last + (m_defaultTabInterval > 0 ? m_defaultTabInterval : indentspanel::FallbackTabInterval), 0};
    m_tabStops.append(stop);
    sortTabStops();
    reloadTable();
    if (m_table) {
        const int row = int(m_tabStops.indexOf(stop));
        m_table->selectRow(row);
        m_table->scrollToItem(m_table->item(row, 0));
        // The location is opened for typing at once, but a cell editor makes sense only in a table
        // that is on screen.
        if (m_table->isVisible())
            m_table->editItem(m_table->item(row, 0));
    }
}

// Opens the panel for a view. A view that is its own window is refused, since the sheet needs a
// separate window to hang from.
void JXTextIndentsAndTabsPanelController::orderFrontWithTextView(platform::TextView* textView)
{
    if (!textView || textView->window() == textView)
        return;
    // A sheet that is still open is ended with 0, so its changes are dropped. This has to happen
    // before m_textView is set, because sheetDidEnd clears it.
    if (m_window && m_window->isVisible() && m_window->windowModality() == Qt::WindowModal) {
        platform::Sheets::endSheet(m_window, 0);
        m_window->hide();
    }
    // currentParagraphStyle reads m_textView, so the view is stored before the style is asked for.
    m_textView = textView;
    m_offset = indentspanel::pageOffsetOfTextView(*textView);
    const std::optional<ParagraphStyle> style = currentParagraphStyle();
    loadWindow();
    m_units = unitsNamed(measurementUnitsForTextView(textView));
    QList<TabStop> stops;
    if (style) {
        // Positions are shown from the page's edge: with a left margin of 72 a first line indent
        // of 18 appears as 90 points, or 1.25 ins. The same m_offset is subtracted in sheetDidEnd,
        // so it must not change in between.
        m_firstLineIndent = style->firstLineHeadIndent() + m_offset;
        m_leftIndent = style->headIndent() + m_offset;
        m_rightIndent = style->tailIndent() + m_offset;
        // An interval, not a position: the page's margin does not move it.
        m_defaultTabInterval = style->defaultTabInterval();
        for (const platform::TextTab& tab : style->tabStops())
            stops.append({tab.location() + m_offset, indentspanel::typeOfTab(tab)});
    } else {
        // Without a style the three indents sit at the margin, which becomes 0 again once the
        // offset is taken off.
        m_firstLineIndent = m_leftIndent = m_rightIndent = m_offset;
        m_defaultTabInterval = 0;
    }
    updateFields();
    setTabStops(stops);
    platform::Sheets::beginSheet(textView->window(), m_window, [this](qint64 returnCode) { sheetDidEnd(returnCode); });
}

// A visible sheet is ended through Sheets, which reports back to sheetDidEnd. When the window is
// not showing there is no sheet to end, so the result is handled directly.
void JXTextIndentsAndTabsPanelController::closePanel(qint64 senderTag)
{
    if (m_window && m_window->isVisible())
        platform::Sheets::endSheet(m_window, senderTag);
    else
        sheetDidEnd(senderTag);
}

// Applies the settings when the code is 1 and the view still has a text storage. The view is
// forgotten in either case, so a second call without a new orderFrontWithTextView changes nothing.
void JXTextIndentsAndTabsPanelController::sheetDidEnd(qint64 returnCode)
{
    platform::TextView* textView = m_textView;
    m_textView = nullptr;
    if (returnCode != 1 || !textView || !textView->textStorage())
        return;
    // Ends any edit in a field.
    for (const QPointer<QDoubleSpinBox>& field : std::as_const(m_fields)) {
        // Keyboard tracking is off, so typed text may not have reached its member yet.
        // interpretText makes the field report it through valueChanged, which has to happen before
        // the members are read below.
        if (field)
            field->interpretText();
    }
    const QList<platform::TextTab> tabs = textTabsFromTabStopsWithOffset(m_offset);
    // Works on a copy of the given style and replaces just the five settings of the panel, so the
    // rest of a paragraph's style is kept.
    const auto applyTo = [&](ParagraphStyle style) {
        style.setFirstLineHeadIndent(m_firstLineIndent - m_offset);
        style.setHeadIndent(m_leftIndent - m_offset);
        style.setTailIndent(m_rightIndent - m_offset);
        style.setDefaultTabInterval(m_defaultTabInterval);
        style.setTabStops(tabs);
        return style;
    };
    platform::TextStorage& storage = *textView->textStorage();
    QList<Range> ranges;
    // An empty range has no characters to carry an attribute. If no other range is left, for
    // instance in an empty text, only the typing attributes change.
    for (const Range& range : textView->rangesForUserParagraphAttributeChange()) {
        if (range.length > 0)
            ranges.append(range);
    }
    // When the view refuses the change the storage stays untouched, while the typing attributes
    // further down are still set.
    if (!ranges.isEmpty() && textView->shouldChangeTextInRanges(ranges, std::nullopt)) {
        storage.beginEditing();
        for (const Range& range : std::as_const(ranges)) {
            // One style is built per range, from the style at its first character, or from a
            // default one when there is none.
            const QVariant current = storage.attribute(platform::ParagraphStyleAttributeName, range.location);
            const ParagraphStyle style = current.isValid() ? current.value<ParagraphStyle>() : ParagraphStyle();
            storage.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(applyTo(style)), range);
        }
        storage.endEditing();
        textView->didChangeText();
        JXGeneralBaseTextViewMethods::textviewsupport::nameUndoAction(*textView, "Indent and Tab Settings");
    }
    // The text typed next takes its style from here. currentParagraphStyle also looks here first,
    // so the panel shows the new settings when it is opened again at the same place.
    platform::Attributes typing = textView->typingAttributes();
    const QVariant typingStyle = typing.value(platform::ParagraphStyleAttributeName);
    typing.insert(platform::ParagraphStyleAttributeName,
        QVariant::fromValue(applyTo(typingStyle.isValid() ? typingStyle.value<ParagraphStyle>() : ParagraphStyle())));
    textView->setTypingAttributes(typing);
}
