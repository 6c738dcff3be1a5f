/*
 * Shows one row per custom metadata field of the project and edits the values of one binder
 * document. reloadData() fetches the field list, has makeRow() build a control for each field and
 * sets the row heights. Edits travel from the controls through the change methods to storeValue(),
 * which writes to the project document. Notifications come back through metaDataDidChange(), which
 * ignores those arriving while a store is under way. Controls, cached heights and fields are tied
 * together by row index, so a new field list calls for a full rebuild.
 */
#include "app/itemviews/PLMCustomMetaDataViewController.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/metadata/PLMCustomMetaDataModel.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/ports/PLMProjectKeywordsPort.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "framework/controls/JXDatePickingTextField.h"
#include "framework/controls/JXPushButtons.h"
#include "framework/controls/JXTableCellTextField.h"
#include "framework/controls/JXWrappingTableCellTextField.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Localized.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cmath>

namespace custommetadatapane {

// The standard height less the one-line field height, 47 - 22 = 25, is the room for title and
// margins that heightOfRow() adds to a wrapping text.
constexpr double StandardRowHeight = 47;
constexpr double CheckboxRowHeight = 32;
constexpr double OneLineFieldHeight = 22;

// Types 1 to 3 are checkbox, pop-up and date. Anything else, such as 7 or a missing entry, becomes
// 0 and is handled as text, so callers need no further range check.
qint64 typeOf(const QVariantMap& field)
{
    const qint64 type = field.value(PLMCustomMetaDataTypeKey).toLongLong();
    return type >= 1 && type <= 3 ? type : 0;
}

// An empty title stays empty instead of showing a lone colon.
QString labelOf(const QVariantMap& field, bool colon)
{
    const QString title = field.value(PLMCustomMetaDataTitleKey).toString();
    return colon && !title.isEmpty() ? title + u':' : title;
}

QLabel* titleLabel(const QVariantMap& field, QWidget* parent)
{
    auto* label = new QLabel(labelOf(field, true), parent);
    label->setObjectName(QStringLiteral("titleTextField"));
    QFont font = label->font();
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    return label;
}

// Used both for the date field's display and for parsing in changeMetaDataDate(), so typed text is
// read by the same format settings that the field shows.
void setUpDateFormatter(platform::DateFormatter& formatter, const QVariantMap& field)
{
    PLMCustomMetaDataModel::setFormatForDateFormatter_formatType_customFormat_absolute(formatter,
        field.value(PLMCustomMetaDataDateFormatTypeKey).toLongLong(),
        field.value(PLMCustomMetaDataCustomDateFormatKey).toString(),
        field.value(PLMCustomMetaDataDateIsAbsoluteKey).toBool());
}

// A value text that wraps: one line high at first, as many lines as its text needs afterwards.
class WrappingValueField : public JXWrappingTableCellTextField {
public:
    using JXWrappingTableCellTextField::JXWrappingTableCellTextField;
    // Set by makeRow() and run on focus loss, it plays the part that the editingFinished signal
    // has for the one-line fields. It may be empty.
    std::function<void()> editingFinished;

protected:
    // The base class handles the focus change first, so the callback runs after the editor's own
    // work is done.
    void focusOutEvent(QFocusEvent* event) override
    {
        JXWrappingTableCellTextField::focusOutEvent(event);
        if (editingFinished)
            editingFinished();
    }
};

// Calls back when the watched widget's width changes.
class WidthWatcher : public QObject {
public:
    // The parent owns the watcher; the callback may be empty, which eventFilter() checks.
    WidthWatcher(QObject* parent, std::function<void()> changed)
        : QObject(parent)
        , m_changed(std::move(changed))
    {
    }

protected:
    // Height changes are ignored on purpose: the callback sets row heights, which resizes the
    // watched widget, and reacting to that would start another round of measuring. The call is
    // queued with the watcher as its context, so deleting the watcher also drops a call still
    // waiting. The event itself is passed on.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            const auto* resize = static_cast<QResizeEvent*>(event);
            // After the rows' own layout has followed the new width.
            if (resize->oldSize().width() != resize->size().width() && m_changed)
                QMetaObject::invokeMethod(
                    this, [this] { m_changed(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_changed;
};

} // namespace custommetadatapane

using namespace custommetadatapane;

PLMCustomMetaDataViewController::PLMCustomMetaDataViewController()
{
    platform::ViewController::view();
}

PLMCustomMetaDataViewController::~PLMCustomMetaDataViewController()
{
    // The observers' callbacks capture this, so they go before the rest is taken down.
    m_observers.clear();
    // The view may outlive this controller inside its host: nothing there may call back.
    QObject::disconnect(m_activationConnection);
    // The scroll area owns the watcher and may already have deleted it; the pointer is then null
    // and the delete does nothing.
    delete m_widthWatcher.data();
}

// Builds the empty frame: a scroll area around the widget that holds the rows. The rows themselves
// come from reloadData(), which needs the layout made here.
std::unique_ptr<QWidget> PLMCustomMetaDataViewController::makeView()
{
    auto scroll = std::make_unique<QScrollArea>();
    scroll->setObjectName(QStringLiteral("customMetaDataInspectorView"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_rowsWidget = new QWidget();
    m_rowsWidget->setObjectName(QStringLiteral("customMetaDataTable"));
    m_rowsLayout = new QVBoxLayout(m_rowsWidget);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    // The stretch stays last, because rows are inserted by index before it. It takes up spare
    // height and keeps the rows at the top.
    m_rowsLayout->addStretch(1);
    scroll->setWidget(m_rowsWidget);
    // A wider or narrower pane measures every row again (wrapping texts change their line count).
    auto* watcher = new WidthWatcher(scroll.get(), [this] { recalculateRowHeights(); });
    // The filter sits on the rows' widget, whose width follows the viewport because the scroll
    // area resizes it.
    m_rowsWidget->installEventFilter(watcher);
    m_widthWatcher = watcher;
    // Dates follow the time zone and formats of the moment: they are shown again when the program becomes
    // active (a zone changed meanwhile has no signal of its own), unless a row is being edited.
    m_activationConnection = QObject::connect(
        qApp, &QGuiApplication::applicationStateChanged, scroll.get(), [this](Qt::ApplicationState state) {
            // A reload deletes the controls, so it is skipped while the focus is inside the rows;
            // text being typed would be lost otherwise.
            QWidget* focus = QApplication::focusWidget();
            if (state == Qt::ApplicationActive && !(focus && m_rowsWidget && m_rowsWidget->isAncestorOf(focus)))
                reloadData();
        });
    return scroll;
}

// The observers of the previous document go first, so its notifications no longer reach this pane.
// The new document is stored before any reload, since reloadData() takes the field list from it.
void PLMCustomMetaDataViewController::setMainDocument(PLMProjectKeywordsPort* document)
{
    m_observers.clear();
    m_document = document;
    if (!document) {
        // Without a document the item is dropped too, and the reload this causes leaves the single
        // placeholder row.
        setBinderDocument(nullptr);
        return;
    }
    const void* object = document->notificationObject();
    m_observers.push_back(platform::observe(PLMBinderDocumentsMetaDataDidChangeNotification, object,
        [this](const platform::Notification& note) { metaDataDidChange(note); }));
    // Editing ends before the settings change, while m_fields still matches the rows, so the
    // pending text is stored under the right key. The rebuild follows with the notification below.
    m_observers.push_back(platform::observe(PLMCustomMetaDataSettingsWillChangeNotification, object,
        [this](const platform::Notification&) { endEditing(); }));
    m_observers.push_back(platform::observe(PLMCustomMetaDataSettingsDidChangeNotification, object,
        [this](const platform::Notification&) { reloadData(); }));
    reloadData();
}

// Null is allowed: the project's fields are still listed, with boxes unchecked, texts and dates
// empty and pop-ups on their first entry.
void PLMCustomMetaDataViewController::setBinderDocument(const PLMBinderDocumentPointer& item)
{
    m_item = item;
    reloadData();
}

void PLMCustomMetaDataViewController::setAllowsMetaDataCreationWhenEmpty(bool allows)
{
    if (allows == m_allowsCreation)
        return;
    m_allowsCreation = allows;
    // The setting affects just the placeholder row, so rows with real fields are left alone.
    if (m_fields.isEmpty())
        reloadData();
}

// Commits the edit in progress by moving the focus to the rows' widget, which makes the field lose
// focus and store its text. Callers use it before the rows are rebuilt. Focus outside the rows is
// left where it is.
void PLMCustomMetaDataViewController::endEditing()
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && m_rowsWidget && m_rowsWidget->isAncestorOf(focus))
        m_rowsWidget->setFocus();
    if (focus && m_rowsWidget && m_rowsWidget->isAncestorOf(focus)) {
        // Without a window the focus does not move: the field commits by itself.
        if (auto* field = qobject_cast<QLineEdit*>(focus))
            Q_EMIT field->editingFinished();
        else if (auto* wrapping = dynamic_cast<WrappingValueField*>(focus); wrapping && wrapping->editingFinished)
            wrapping->editingFinished();
    }
}

void PLMCustomMetaDataViewController::showCustomMetaDataSettings()
{
    if (m_document)
        m_document->orderFrontProjectSettingsSheetWithSelectedTab(3);
}

// A notification with a list of changed items matters when the shown item is in it; one without a
// list is taken to concern this item as well. The flag is set while storeValue() runs, so the
// pane's own write does not rebuild the rows under the control being used.
void PLMCustomMetaDataViewController::metaDataDidChange(const platform::Notification& note)
{
    if (m_editingMetaDataValue || !m_item)
        return;
    if (note.userInfo.contains(PLMChangedBinderDocumentsKey)) {
        const auto items = note.userInfo.value(PLMChangedBinderDocumentsKey).value<PLMBinderDocumentList>();
        if (!items.contains(m_item))
            return;
    }
    // Pending text is stored before the reload deletes its field. A notification sent during that
    // store finds the flag set and returns at once, so the two methods do not call each other in a
    // loop.
    endEditing();
    reloadData();
}

// An empty field list still counts as one row, which holds either the set-up button or the
// message.
int PLMCustomMetaDataViewController::numberOfRows() const
{
    return m_fields.isEmpty() ? 1 : int(m_fields.size());
}

// A row out of range gives an empty map, which typeOf() reads as text and whose identifier is
// empty.
QVariantMap PLMCustomMetaDataViewController::fieldAtRow(int row) const
{
    return row >= 0 && row < m_fields.size() ? m_fields.at(row).toMap() : QVariantMap();
}

// Null stands for a row out of range and also for a row widget that has been deleted.
QWidget* PLMCustomMetaDataViewController::rowView(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).data() : nullptr;
}

// Looks in the cache first, then picks a fixed height by type; wrapping texts are measured. The
// row's widget must already be in m_rows, because the editor's font and width are taken from it.
double PLMCustomMetaDataViewController::heightOfRow(int row) const
{
    if (m_fields.isEmpty())
        return StandardRowHeight;
    if (const auto cached = m_rowHeights.find(row); cached != m_rowHeights.end())
        return *cached;
    const QVariantMap field = fieldAtRow(row);
    double height = StandardRowHeight;
    if (typeOf(field) == 1)
        height = CheckboxRowHeight;
    else if (typeOf(field) == 0 && field.value(PLMCustomMetaDataWrapsTextKey).toBool()) {
        auto* editor = rowView(row) ? rowView(row)->findChild<QPlainTextEdit*>() : nullptr;
        const QString value = editor
            ? editor->toPlainText()
            : (m_item ? m_item->stringForCustomMetaDataKey(field.value(PLMCustomMetaDataIdentifierKey).toString())
                      : QString());
        // An empty text, or a row without its editor, keeps the standard height.
        if (editor && !value.isEmpty()) {
            // The text's height at the field's width, plus the row's margins around a one-line field.
            QTextDocument measure;
            // Font and margin match those of the editor's own document, so lines break here as
            // they do on screen.
            measure.setDefaultFont(editor->font());
            measure.setDocumentMargin(2);
            measure.setPlainText(value);
            // The floor of 20 keeps the wrapping width usable when the viewport is still narrower
            // than that.
            measure.setTextWidth(std::max(20, editor->viewport()->width()));
            // A text measuring 55.2 is rounded up to 56 and gives 47 - 22 + 56 = 81. One measuring
            // 19 gives 44, which the next line raises to 47, so a wrapping row is no lower than a
            // one-line row.
            height = StandardRowHeight - OneLineFieldHeight + std::ceil(measure.size().height());
            height = std::max(height, StandardRowHeight);
        }
    }
    m_rowHeights.insert(row, height);
    return height;
}

// Rebuilds everything from the project's current field list. Cached heights belong to row indexes
// and are dropped with the old rows, since the same index may now stand for another field. Without
// a layout there is nowhere to put rows, and nothing is changed.
void PLMCustomMetaDataViewController::reloadData()
{
    if (!m_rowsLayout)
        return;
    m_rowHeights.clear();
    // Deleting a row also removes its controls and their connections, whose callbacks hold the old
    // row numbers. Rows that are already gone are null here.
    for (const QPointer<QWidget>& row : std::as_const(m_rows))
        delete row.data();
    m_rows.clear();
    m_fields = m_document ? m_document->customMetaDataList() : QVariantList();
    for (int row = 0; row < numberOfRows(); ++row) {
        QWidget* view = makeRow(row);
        // The row is appended and inserted before it is measured, because heightOfRow() finds the
        // editor through rowView().
        m_rows.append(view);
        m_rowsLayout->insertWidget(row, view);
        view->setFixedHeight(int(heightOfRow(row)));
    }
}

// Builds the row's widget with the control for its type, filled in before its signals are
// connected so that filling stores nothing. Callbacks hold the row index, which stays right
// because reloadData() replaces rows and fields together. The control is the context of its
// connections, so they end with it.
QWidget* PLMCustomMetaDataViewController::makeRow(int row)
{
    auto* cell = new QWidget();
    auto* layout = new QVBoxLayout(cell);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(1);
    if (m_fields.isEmpty()) {
        if (m_allowsCreation) {
            cell->setObjectName(QStringLiteral("SetUpButtonCell"));
            auto* button = JXPushButtons::make(platform::localized("Set Up Custom Metadata…"), cell,
                QStringLiteral("setUpButton"), [this] { showCustomMetaDataSettings(); });
            layout->addWidget(button, 0, Qt::AlignCenter);
        } else {
            cell->setObjectName(QStringLiteral("EmptyMessageCell"));
            auto* message = new QLabel(platform::localized("No Custom Metadata"), cell);
            message->setAlignment(Qt::AlignCenter);
            layout->addWidget(message);
        }
        return cell;
    }
    const QVariantMap field = fieldAtRow(row);
    const QString key = field.value(PLMCustomMetaDataIdentifierKey).toString();
    switch (typeOf(field)) {
    case 1: {
        cell->setObjectName(QStringLiteral("CheckboxCell"));
        auto* box = new QCheckBox(labelOf(field, false), cell);
        box->setObjectName(QStringLiteral("checkboxButton"));
        // The field's default state is handed to the item's lookup; with no item the box is
        // unchecked whatever the default says.
        box->setChecked(m_item
            && m_item->boolForCustomMetaDataKey_defaultState(
                key, field.value(PLMCustomMetaDataDefaultCheckboxStateKey).toBool()));
        // The clicked signal comes from the user's action and not from setChecked(), so showing a
        // value does not write it back.
        QObject::connect(box, &QCheckBox::clicked, box, [this, row](bool on) { changeMetaDataCheckboxState(row, on); });
        layout->addWidget(box);
        break;
    }
    case 2: {
        cell->setObjectName(QStringLiteral("PopUpCell"));
        layout->addWidget(titleLabel(field, cell));
        auto* popUp = new QComboBox(cell);
        popUp->setObjectName(QStringLiteral("popUpButton"));
        // Entries carry their meaning as data: -1 for none, the option's own ID for an option, -2
        // for the settings entry. selectMetaDataPopUpItem() relies on these numbers.
        popUp->addItem(field.value(PLMCustomMetaDataListNoneItemNameKey).toString(), qint64(-1));
        const QVariantList options = field.value(PLMCustomMetaDataListOptionsKey).toList();
        for (qsizetype i = 0; i < options.size(); ++i) {
            const QVariantMap option = options.at(i).toMap();
            QString name = option.value(PLMCustomMetaDataListItemNameKey).toString();
            // Unnamed options are numbered from 1 by position, so a nameless one at index 1 shows
            // as "Option 2".
            if (name.isEmpty())
                name = platform::localized("Option %1").arg(i + 1);
            popUp->addItem(name, option.value(PLMCustomMetaDataListItemIDKey).toLongLong());
        }
        // The separator takes an index of its own: with two options it is at 3 and the settings
        // entry at 4. Lookups therefore go by data, not by position.
        popUp->insertSeparator(popUp->count());
        popUp->addItem(platform::localized("Edit..."), qint64(-2));
        const qint64 tag = m_item ? m_item->tagForCustomMetaDataKey_metaDataInfo(key, field) : -1;
        // A tag without an entry gives -1, and the pop-up then falls back to the none entry at
        // index 0.
        const int shown = popUp->findData(tag);
        popUp->setCurrentIndex(shown >= 0 ? shown : 0);
        // The activated signal answers the user's choice and not setCurrentIndex(), so the value
        // can be shown again without being stored.
        QObject::connect(popUp, &QComboBox::activated, popUp,
            [this, row, popUp](int index) { selectMetaDataPopUpItem(row, popUp->itemData(index).toLongLong()); });
        layout->addWidget(popUp);
        break;
    }
    case 3: {
        cell->setObjectName(QStringLiteral("DateCell"));
        layout->addWidget(titleLabel(field, cell));
        auto* date = new JXDatePickingTableTextField(cell);
        date->setObjectName(QStringLiteral("datePickingTextField"));
        date->setPlaceholderText(platform::localized("No Date"));
        // The format is set before the date, so the first text shown already follows it.
        setUpDateFormatter(date->formatter(), field);
        const QDateTime value = m_item
            ? m_item->dateForCustomMetaDataKey_isAbsolute(key, field.value(PLMCustomMetaDataDateIsAbsoluteKey).toBool())
            : QDateTime();
        date->setDate(value.isValid() ? std::optional<QDateTime>(value) : std::nullopt);
        // The field shows what it read once editing ends; the typed text decides what is stored.
        auto typed = std::make_shared<std::optional<QString>>();
        // textEdited comes from typing and not from text set by the program, so a date shown by
        // setDate() does not count as an edit.
        QObject::connect(date, &QLineEdit::textEdited, date, [typed](const QString& text) { *typed = text; });
        // The exchange takes the typed text and clears it in one step. If editing ends again
        // without typing, there is nothing left and nothing is stored, so a date whose format
        // hides part of its value is not cut down to the visible part.
        QObject::connect(date, &QLineEdit::editingFinished, date, [this, row, typed] {
            if (const std::optional<QString> text = std::exchange(*typed, std::nullopt))
                changeMetaDataDate(row, *text);
        });
        // A date from the picker is stored as a value, without the detour through text and
        // parsing. No date becomes an invalid variant, the same as clearing the field.
        date->support().action = [this, row, date] {
            const std::optional<QDateTime> picked = date->date();
            storeValue(row, picked && picked->isValid() ? QVariant(*picked) : QVariant());
        };
        layout->addWidget(date);
        break;
    }
    default: {
        cell->setObjectName(QStringLiteral("TextCell"));
        layout->addWidget(titleLabel(field, cell));
        const QString value = m_item ? m_item->stringForCustomMetaDataKey(key) : QString();
        QColor color = field.value(PLMCustomMetaDataColorKey).value<QColor>();
        const auto alignment = [&] {
            switch (field.value(PLMCustomMetaDataTextAlignmentKey).toLongLong()) {
            case 1:
                return Qt::AlignRight;
            case 2:
                return Qt::AlignHCenter;
            default:
                return Qt::AlignLeft;
            }
        }();
        if (field.value(PLMCustomMetaDataWrapsTextKey).toBool()) {
            auto* editor = new WrappingValueField(cell);
            editor->setObjectName(QStringLiteral("valueTextField"));
            editor->setPlainText(value);
            editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            editor->document()->setDocumentMargin(2);
            // Without a valid colour the control keeps the palette it has.
            if (color.isValid()) {
                QPalette palette = editor->palette();
                palette.setColor(QPalette::Text, color);
                editor->setPalette(palette);
            }
            // Connected after the text is set, because measuring needs the row in m_rows and that
            // happens once makeRow() has returned.
            QObject::connect(editor->document(), &QTextDocument::contentsChanged, editor,
                [this, row, editor] { updateWrappingRowHeight(row, *editor); });
            // The modified flag decides whether there is something to store: leaving the editor
            // untouched writes nothing, and clearing the flag afterwards keeps the next focus loss
            // from storing the same text again.
            editor->editingFinished = [this, row, editor] {
                if (editor->document()->isModified())
                    changeMetaDataText(row, editor->toPlainText());
                editor->document()->setModified(false);
            };
            // Filling in the editor must not count as an edit, or the first focus loss would store
            // an unchanged text.
            editor->document()->setModified(false);
            layout->addWidget(editor, 1);
        } else {
            // From here to the end of the branch, field names the control and hides the map of the
            // same name.
            auto* field = new JXTableCellTextField(cell);
            field->setText(value);
            field->setObjectName(QStringLiteral("valueTextField"));
            field->setAlignment(alignment);
            if (color.isValid()) {
                QPalette palette = field->palette();
                palette.setColor(QPalette::Text, color);
                field->setPalette(palette);
            }
            QObject::connect(field, &QLineEdit::editingFinished, field, [this, row, field] {
                // editingFinished can come twice for one edit, on Return and on losing focus; the
                // second finds the flag cleared and stores nothing.
                if (field->isModified())
                    changeMetaDataText(row, field->text());
                field->setModified(false);
            });
            layout->addWidget(field);
        }
        break;
    }
    }
    return cell;
}

// Runs on each change of the text, so the row grows and shrinks while typing. The cached height
// has to go first, or heightOfRow() would return the old one.
void PLMCustomMetaDataViewController::updateWrappingRowHeight(int row, QPlainTextEdit& editor)
{
    Q_UNUSED(editor);
    // Only this row is measured again, without animation.
    m_rowHeights.remove(row);
    if (QWidget* view = rowView(row))
        view->setFixedHeight(int(heightOfRow(row)));
    // A row that has grown past the edge of the pane is scrolled back into view.
    if (auto* scroll = qobject_cast<QScrollArea*>(this->view()); scroll && rowView(row))
        scroll->ensureWidgetVisible(rowView(row), 0, 0);
}

// A new width can change the line count of each wrapping text, so the whole cache is dropped. The
// rows are resized and not rebuilt, which keeps focus and unfinished text.
void PLMCustomMetaDataViewController::recalculateRowHeights()
{
    m_rowHeights.clear();
    for (int row = 0; row < m_rows.size(); ++row)
        if (QWidget* view = rowView(row))
            view->setFixedHeight(int(heightOfRow(row)));
}

// The one place that writes to the project. A missing document or item, or a row out of range such
// as the placeholder row, stores nothing. An invalid variant is what the date row passes for no
// date.
void PLMCustomMetaDataViewController::storeValue(int row, const QVariant& value)
{
    if (!m_document || !m_item || row < 0 || row >= m_fields.size())
        return;
    const QString key = fieldAtRow(row).value(PLMCustomMetaDataIdentifierKey).toString();
    // Raised around the call so that a change notification arriving during it is ignored by
    // metaDataDidChange(); the control already shows the new value.
    m_editingMetaDataValue = true;
    m_document->setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key({value}, {m_item->uniqueID()}, key);
    m_editingMetaDataValue = false;
}

void PLMCustomMetaDataViewController::changeMetaDataText(int row, const QString& text)
{
    storeValue(row, text);
}

void PLMCustomMetaDataViewController::changeMetaDataCheckboxState(int row, bool checked)
{
    storeValue(row, checked);
}

// Tags from -1 upwards are stored, so choosing none writes -1. Lower ones are commands, here the
// -2 of the settings entry.
void PLMCustomMetaDataViewController::selectMetaDataPopUpItem(int row, qint64 tag)
{
    if (tag < -1) {
        // "Edit..." stores nothing: the pop-up shows the value again and the settings open at the field.
        const QVariantMap field = fieldAtRow(row);
        if (QWidget* view = rowView(row))
            if (auto* popUp = view->findChild<QComboBox*>()) {
                // The user's click has already moved the pop-up to the settings entry, so the
                // entry for the stored value is looked up and selected again.
                const int shown = popUp->findData(m_item ? m_item->tagForCustomMetaDataKey_metaDataInfo(
                                                      field.value(PLMCustomMetaDataIdentifierKey).toString(), field)
                                                         : qint64(-1));
                popUp->setCurrentIndex(shown >= 0 ? shown : 0);
            }
        if (m_document)
            m_document->orderFrontProjectSettingsSheetForCustomMetaDataWithKey(
                field.value(PLMCustomMetaDataIdentifierKey).toString());
        return;
    }
    storeValue(row, tag);
}

// Turns typed text into a date to store. Text of nothing but spaces counts as cleared and stores
// an invalid variant; other text is parsed with the field's own format settings, without the
// spaces around it.
void PLMCustomMetaDataViewController::changeMetaDataDate(int row, const QString& text)
{
    if (text.trimmed().isEmpty()) {
        storeValue(row, QVariant());
        return;
    }
    const QVariantMap field = fieldAtRow(row);
    platform::DateFormatter formatter;
    setUpDateFormatter(formatter, field);
    const std::optional<QDateTime> date = formatter.dateFromString(text.trimmed());
    if (!date || !date->isValid()) {
        // Text that is no date leaves the value as it was.
        reloadData();
        return;
    }
    storeValue(row, *date);
}
