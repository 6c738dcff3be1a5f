// The preferences window's controls: generated controls bound to their preferences, the separators table,
// the sample text of new editor text, the scratchpad's shortcut, the fonts and the reset to defaults.
#include "app/preferencespanel/PLMPreferencesWindowControls.h"

#include "app/ports/PLMApplicationPort.h"
#include "app/preferences/PLMPreferenceValues.h"
#include "app/preferences/PLMPreferences.h"
#include "framework/foundation/JXDictionaryTextAttributes.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/text/JXAttributeEditingTextViews.h"
#include "framework/text/JXFontChoosingView.h"
#include "framework/text/JXRulerView.h"
#include "platform/appkit/ScrollView.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace plmpreferenceswindowcontrols {

// Each control stores its value through this controller, while the current values are read
// straight from UserDefaults::standard().
platform::UserDefaultsController& shared()
{
    return platform::UserDefaultsController::shared();
}

// "PLMOpensRecentProjectOnLaunch" reads "Opens recent project on launch".
QString labelForKey(const QString& key)
{
    QString name = key.startsWith(QLatin1String("PLM")) ? key.mid(3) : key;
    // Puts a space where a small letter or digit meets a capital. "PLMShowHTMLPreview" has lost
    // its prefix by now and becomes "Show HTMLPreview".
    static const QRegularExpression words(QStringLiteral("([a-z0-9])([A-Z])"));
    name.replace(words, QStringLiteral("\\1 \\2"));
    // Parts a run of capitals from the word after it, which the first pattern cannot see: "Show
    // HTMLPreview" becomes "Show HTML Preview".
    static const QRegularExpression acronyms(QStringLiteral("([A-Z]+)([A-Z][a-z])"));
    name.replace(acronyms, QStringLiteral("\\1 \\2"));
    QStringList parts = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The first word keeps its capital. A later word is lowered when its second letter is small,
    // so "Preview" becomes "preview" while "HTML" stays as it is, and so does a word of one
    // letter.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (parts[i].size() > 1 && parts[i].at(1).isLower())
            parts[i] = parts[i].toLower();
    }
    return parts.join(QLatin1Char(' '));
}

// Plain, case-sensitive substring test: a word also matches inside a longer one, as "Tab" does in
// "Table". The callers therefore depend on the order in which they try their lists.
bool containsAny(const QString& key, std::initializer_list<const char*> words)
{
    for (const char* word : words) {
        if (key.contains(QLatin1String(word)))
            return true;
    }
    return false;
}

// Set elsewhere in the window, or not by the user.
bool hasOwnControl(const QString& key)
{
    // A key listed here is left out of boundKeys(). One that gets a hand-made control in this
    // window belongs in the list, or it would be given a generated control as well.
    static const QStringList own
        = {QStringLiteral("PLMScratchPadHotKeyCode"), QStringLiteral("PLMScratchPadHotKeyFlags"),
            PLMEditorTextAttributes, QStringLiteral("PLMMergedDocumentSeparatorBreaks"),
            QStringLiteral("PLMClippingSeparatorBreaks"), QStringLiteral("PLMAppendSelectionSeparatorBreaks"),
            QStringLiteral("PLMScratchPadNotesSeparatorBreaks"), QStringLiteral("PLMMergedDocumentCustomSeparator"),
            QStringLiteral("PLMClippingCustomSeparator"), QStringLiteral("PLMAppendSelectionCustomSeparator"),
            QStringLiteral("PLMScratchPadNotesCustomSeparator"), PLMDidDisplayDarkModeEditorOptions};
    return own.contains(key);
}

// The default of every key, which also gives each control its kind.
const QVariantMap& defaultValues()
{
    // Worked out on first use and then kept, so the type that decides a control's kind stays the
    // same while the program runs.
    static const QVariantMap values = PLMPreferences::initializedDefaults();
    return values;
}

} // namespace plmpreferenceswindowcontrols

using namespace plmpreferenceswindowcontrols;

// --- Which preferences get which control, where

QStringList PLMPreferencesWindow::boundKeys()
{
    // Built once. The map is walked in key order, so the keys, and the controls made from them,
    // come out sorted by name.
    static const QStringList keys = [] {
        QStringList result;
        const QVariantMap& defaults = defaultValues();
        for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
            const QString& key = it.key();
            if (!key.startsWith(QLatin1String("PLM")) || hasOwnControl(key)
                || Controls::fontChooserKeys().end()
                    != std::find_if(Controls::fontChooserKeys().begin(), Controls::fontChooserKeys().end(),
                        [&key](const auto& entry) { return entry.first == key; }))
                continue;
            // This goes by the name alone, whatever the type of the default.
            // "PLMMainEditorUsesLightAppearanceInDarkMode" passes, because "Light" counts only at
            // the end of the name.
            if (key.endsWith(QLatin1String("Light")) || key.endsWith(QLatin1String("Dark"))
                || key.contains(QLatin1String("Color")) || key.endsWith(QLatin1String("Font")))
                continue;
            // Defaults of other types, such as byte arrays, lists and maps, get no control. A type
            // added here needs its own case in addBoundControls, which otherwise gives it a text
            // field.
            const int type = it.value().typeId();
            if (type == QMetaType::Bool || type == QMetaType::Int || type == QMetaType::LongLong
                || type == QMetaType::Double || type == QMetaType::QString)
                result.append(key);
        }
        return result;
    }();
    return keys;
}

// The groups are tried from top to bottom and the first match wins, so moving a group moves
// controls to other panes. "PLMMainEditorUsesLightAppearanceInDarkMode" lands in Appearance
// because "Appearance" is tried before "Editor"; "PLMRulerUnits" matches nothing until "Ruler" and
// lands in Editing.
qint64 PLMPreferencesWindow::paneForKey(const QString& key)
{
    if (containsAny(key, {"Backup", "BackUp"}))
        return BackupPane;
    if (containsAny(key,
            {"Spell", "Grammar", "Smart", "Correct", "Substitut", "Capitaliz", "Quote", "Dash", "Replace",
                "AutoComplete", "AutoCapital"}))
        return AutoCorrectPane;
    if (containsAny(key,
            {"Import", "Export", "HTML", "Sync", "Mobile", "Dropbox", "Office", "Compile", "Index", "Markdown", "OPML",
                "FDX", "Fountain", "Ebook", "EPub", "PDF", "Kindle"}))
        return ImportExportPane;
    if (containsAny(key,
            {"Opacity", "Toolbar", "Icon", "Background", "Appearance", "Embolden", "Bold", "Highlight", "Theme",
                "Shadow", "Tint", "Ruled", "Stamp", "Scroller"}))
        return AppearancePane;
    if (containsAny(key,
            {"Composition", "FullScreen", "Binder", "Outliner", "Corkboard", "Snapshot", "Media", "Drag", "Click",
                "Return", "Link", "Navigat", "Folder", "Selection", "Collection", "Bookmark"}))
        return BehaviorsPane;
    if (containsAny(key,
            {"Editor", "Text", "Ruler", "Typewriter", "Insertion", "Footnote", "Comment", "Writing", "Zoom", "Page",
                "Invisible", "Hyphenation", "Markup", "Revision", "Annotation", "Plumening", "Caret", "Inspector",
                "Notes", "Paragraph", "Tab", "Indent", "Format"}))
        return EditingPane;
    // The pane for keys that no group claims, such as "PLMOpensRecentProjectOnLaunch". Every key
    // thus has a pane.
    return GeneralPane;
}

// Again the first match wins: a name with both "Click" and "Binder" goes to CLICKING, since
// "Binder" is tried later. It gives an answer for any key, so it means something only for keys
// that paneForKey puts in Behaviors.
QString PLMPreferencesWindow::behaviorsTabForKey(const QString& key)
{
    if (containsAny(key, {"Composition", "FullScreen"}))
        return QStringLiteral("COMPOSE");
    if (containsAny(key, {"Media", "Play"}))
        return QStringLiteral("MEDIA");
    if (containsAny(key, {"Drag"}))
        return QStringLiteral("DRAGGING");
    if (containsAny(key, {"Click"}))
        return QStringLiteral("CLICKING");
    if (containsAny(key, {"Return"}))
        return QStringLiteral("RETURN");
    if (containsAny(key, {"Link"}))
        return QStringLiteral("REFLINKS");
    if (containsAny(key, {"Outliner"}))
        return QStringLiteral("OUTLINER");
    if (containsAny(key, {"Snapshot"}))
        return QStringLiteral("SNAPSHOTS");
    if (containsAny(key, {"Navigat", "Selection", "Binder", "Collection", "Bookmark", "Corkboard"}))
        return QStringLiteral("NAVIGATION");
    // Names with "Folder" have no test of their own above; they arrive here with everything else
    // left over.
    return QStringLiteral("FOLDERS");
}

// --- Bound controls

void PLMPreferencesWindow::Controls::observe(
    const QStringList& keys, const std::function<void(const QString& key)>& changed)
{
    // Only one list of keys is remembered. An earlier registration has to be removed while its
    // list is still known, or it could no longer be undone.
    stopObserving();
    observedKeys = keys;
    // The observer is told a key path; it is turned back into the bare key, so that the callback
    // can compare it with preference names.
    PLMPreferences::registerObserver_forPreferenceKeys(this, keys,
        [changed](const QString& keyPath) { changed(platform::UserDefaultsController::keyForKeyPath(keyPath)); });
    observing = true;
}

// May be called at any time, also twice or before anything was observed. It removes exactly the
// keys that were registered, from the list kept by observe.
void PLMPreferencesWindow::Controls::stopObserving()
{
    if (!observing)
        return;
    observing = false;
    PLMPreferences::removeObserver_forPreferenceKeys(this, observedKeys);
}

// Makes one form row for each key, its kind chosen by the type of the key's default. The control
// writes the preference through its signal and is filled by refreshBoundControl. The page must not
// have a layout yet, since the form becomes its layout.
void PLMPreferencesWindow::addBoundControls(QWidget* page, const QStringList& keys)
{
    auto* form = new QFormLayout(page);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    for (const QString& key : keys) {
        // The default serves only to choose the kind of control; the value shown is the stored
        // one, read further down.
        const QVariant initial = defaultValues().value(key);
        QWidget* control = nullptr;
        switch (initial.typeId()) {
        case QMetaType::Bool: {
            auto* box = new QCheckBox(labelForKey(key), page);
            // The key is captured by value because the connection outlives the loop. With the page
            // as context, the connection ends when the page is destroyed.
            QObject::connect(box, &QCheckBox::toggled, page, [key](bool on) { shared().setValue(key, on); });
            form->addRow(box);
            control = box;
            break;
        }
        case QMetaType::Int:
        case QMetaType::LongLong: {
            auto* spin = new QSpinBox(page);
            // Without a range of its own a spin box stops at 99 and takes no negative numbers, so
            // larger stored values would be shown cut down.
            spin->setRange(-1000000, 1000000);
            QObject::connect(spin, &QSpinBox::valueChanged, page, [key](int value) { shared().setValue(key, value); });
            form->addRow(labelForKey(key), spin);
            control = spin;
            break;
        }
        case QMetaType::Double: {
            auto* spin = new QDoubleSpinBox(page);
            spin->setRange(-1000000, 1000000);
            // The box rounds what it shows: a stored 1.234 appears as 1.23. The stored number
            // stays exact until the user changes the box, because filling it sends no signal.
            spin->setDecimals(2);
            QObject::connect(
                spin, &QDoubleSpinBox::valueChanged, page, [key](double value) { shared().setValue(key, value); });
            form->addRow(labelForKey(key), spin);
            control = spin;
            break;
        }
        default: {
            auto* field = new QLineEdit(page);
            // Text is stored when editing ends, with Return or on losing the focus, and not at
            // each keystroke. Check boxes and number boxes store at once.
            QObject::connect(
                field, &QLineEdit::editingFinished, page, [key, field] { shared().setValue(key, field->text()); });
            form->addRow(labelForKey(key), field);
            control = field;
            break;
        }
        }
        control->setObjectName(key);
        // The control must be in the map before it is refreshed, since refreshBoundControl finds
        // it there by key. The map holds one control for a key, so a key should be placed on one
        // page only.
        m_controls->boundControls.insert(key, control);
        refreshBoundControl(key);
    }
}

// Shows the stored value in the key's control and does nothing for a key without one. It serves
// for the first filling, for observed changes and after a reset.
void PLMPreferencesWindow::refreshBoundControl(const QString& key)
{
    QWidget* control = m_controls->boundControls.value(key);
    if (!control)
        return;
    // Setting a check box or a number would send the signal that stores it. Blocking it keeps a
    // refresh from writing the preference again, which would in turn call the observer.
    const QSignalBlocker blocker(control);
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    if (auto* box = qobject_cast<QCheckBox*>(control))
        box->setChecked(defaults.boolForKey(key));
    else if (auto* spin = qobject_cast<QSpinBox*>(control))
        spin->setValue(int(defaults.integerForKey(key)));
    else if (auto* real = qobject_cast<QDoubleSpinBox*>(control))
        real->setValue(defaults.doubleForKey(key));
    else if (auto* field = qobject_cast<QLineEdit*>(control))
        field->setText(defaults.stringForKey(key));
}

// --- Separators

const std::array<PLMPreferencesWindow::SeparatorRow, 4>& PLMPreferencesWindow::separatorRows()
{
    // The place in this array is the table's row and the row number that the separator methods
    // take. Both keys of each row are also listed in hasOwnControl, which keeps generated controls
    // away from them.
    static const std::array<SeparatorRow, 4> rows {{
        {"Merged documents", "PLMMergedDocumentSeparatorBreaks", "PLMMergedDocumentCustomSeparator"},
        {"Append clippings service", "PLMClippingSeparatorBreaks", "PLMClippingCustomSeparator"},
        {"Append selection", "PLMAppendSelectionSeparatorBreaks", "PLMAppendSelectionCustomSeparator"},
        {"Scratchpad notes", "PLMScratchPadNotesSeparatorBreaks", "PLMScratchPadNotesCustomSeparator"},
    }};
    return rows;
}

QWidget* PLMPreferencesWindow::buildSeparatorsTab()
{
    auto* page = new QWidget();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(platform::localized("What goes between texts that are joined:"), page));
    m_separatorsTable = new QTableWidget(int(separatorRows().size()), 3, page);
    m_separatorsTable->setObjectName(QStringLiteral("separatorsTableView"));
    m_separatorsTable->setHorizontalHeaderLabels(
        {platform::localized("Separator"), platform::localized("Type"), platform::localized("Custom")});
    m_separatorsTable->verticalHeader()->hide();
    m_separatorsTable->horizontalHeader()->setStretchLastSection(true);
    m_separatorsTable->setSelectionMode(QAbstractItemView::NoSelection);
    for (int row = 0; row < int(separatorRows().size()); ++row) {
        auto* name = new QTableWidgetItem(platform::localized(separatorRows()[size_t(row)].name));
        name->setData(Qt::UserRole, QStringLiteral("NAME"));
        // Enabled and nothing more: the name can be neither edited nor selected.
        name->setFlags(Qt::ItemIsEnabled);
        m_separatorsTable->setItem(row, 0, name);
        auto* type = new QComboBox(m_separatorsTable);
        type->setObjectName(QStringLiteral("TYPE"));
        // The number beside each title is the value stored under the row's type key. 0 also means
        // that the row's custom text applies and its field can be edited.
        type->addItem(platform::localized("Custom"), 0);
        type->addItem(platform::localized("Single Return"), 1);
        type->addItem(platform::localized("Empty Line"), 2);
        // This signal comes from a choice by the user and not from setting the index in code, so
        // filling the table stores nothing.
        QObject::connect(type, &QComboBox::activated, page,
            [this, row, type](int index) { changeSeparatorType(row, type->itemData(index).toLongLong()); });
        m_separatorsTable->setCellWidget(row, 1, type);
        auto* custom = new QLineEdit(m_separatorsTable);
        custom->setObjectName(QStringLiteral("CUSTOM"));
        QObject::connect(custom, &QLineEdit::editingFinished, page,
            [this, row, custom] { changeCustomSeparator(row, custom->text()); });
        m_separatorsTable->setCellWidget(row, 2, custom);
    }
    m_separatorsTable->resizeColumnsToContents();
    layout->addWidget(m_separatorsTable);
    return page;
}

// Null before the separators tab is built and for a row outside the table, so callers have to test
// the result.
QComboBox* PLMPreferencesWindow::separatorTypePopUp(int row) const
{
    return m_separatorsTable ? qobject_cast<QComboBox*>(m_separatorsTable->cellWidget(row, 1)) : nullptr;
}

QLineEdit* PLMPreferencesWindow::customSeparatorField(int row) const
{
    return m_separatorsTable ? qobject_cast<QLineEdit*>(m_separatorsTable->cellWidget(row, 2)) : nullptr;
}

// Stores the type and lets the custom field be edited for type 0 alone. The custom text is left as
// it is, so it is there again when the user goes back to Custom.
void PLMPreferencesWindow::changeSeparatorType(int row, qint64 tag)
{
    if (row < 0 || row >= int(separatorRows().size()))
        return;
    shared().setValue(QString::fromLatin1(separatorRows()[size_t(row)].typeKey), tag);
    if (QLineEdit* field = customSeparatorField(row))
        field->setEnabled(tag == 0);
}

// The text is stored whatever the row's type is at that moment; a row outside the table is
// ignored.
void PLMPreferencesWindow::changeCustomSeparator(int row, const QString& text)
{
    if (row < 0 || row >= int(separatorRows().size()))
        return;
    shared().setValue(QString::fromLatin1(separatorRows()[size_t(row)].customKey), text);
}

// --- Scratchpad shortcut

QWidget* PLMPreferencesWindow::buildScratchPadTab()
{
    auto* page = new QWidget();
    auto* form = new QFormLayout(page);
    m_shortcutRecorder = new QKeySequenceEdit(page);
    m_shortcutRecorder->setObjectName(QStringLiteral("shortcutRecorder"));
    QObject::connect(m_shortcutRecorder, &QKeySequenceEdit::editingFinished, page,
        [this] { recordShortcut(m_shortcutRecorder->keySequence()); });
    form->addRow(platform::localized("Show or hide the scratchpad:"), m_shortcutRecorder);
    // The scratchpad's other preferences are shown beside its shortcut. The key code and the flags
    // do not turn up among them, as boundKeys() already leaves them out.
    QStringList keys;
    for (const QString& key : boundKeys()) {
        if (key.startsWith(QLatin1String("PLMScratchPad")))
            keys.append(key);
    }
    // The generated controls need a widget of their own, because addBoundControls gives its page a
    // layout and this page already has one.
    auto* options = new QWidget(page);
    addBoundControls(options, keys);
    form->addRow(options);
    return page;
}

// Ctrl+Shift+K, for example, gives the flags 256 + 512 = 768, together with the code whose key is
// K.
std::optional<std::pair<qint64, qint64>> PLMPreferencesWindow::keyCodeAndFlagsForKeySequence(
    const QKeySequence& sequence)
{
    if (sequence.isEmpty())
        return std::nullopt;
    // Only the first key press counts when a sequence has several.
    const QKeyCombination combination = sequence[0];
    qint64 flags = 0;
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    if (modifiers & Qt::ControlModifier)
        flags |= 256;
    if (modifiers & Qt::ShiftModifier)
        flags |= 512;
    if (modifiers & Qt::AltModifier)
        flags |= 2048;
    if (modifiers & Qt::MetaModifier)
        flags |= 4096;
    if (flags == 0)
        return std::nullopt;
    // The codes are the application delegate's: find the one that gives this key back.
    for (qint64 code = 0; code < 128; ++code) {
        // The table of codes is searched backwards by asking for the key of each code from 0 to
        // 127. The fixed 256 merely fills the flags argument: the comparison looks at the key
        // without its modifiers. The lowest code that matches wins.
        const QKeySequence known = PLMApplicationPort::scratchPadKeySequenceForCode_flags(code, 256);
        // Return is accepted from code 36 alone. Another code that also yields Return is passed
        // over, so Return is not stored under the wrong number.
        if (!known.isEmpty() && known[0].key() == combination.key()
            && (code == 36 || combination.key() != Qt::Key_Return))
            return std::pair {code, flags};
    }
    return std::nullopt;
}

// Stores the code and the flags, or leaves both as they were when the sequence has no stored form.
// The focus is given up in either case, so that the next keys pressed are not recorded as another
// shortcut.
void PLMPreferencesWindow::recordShortcut(const QKeySequence& sequence)
{
    if (const auto stored = keyCodeAndFlagsForKeySequence(sequence)) {
        shared().setValue(QStringLiteral("PLMScratchPadHotKeyCode"), stored->first);
        shared().setValue(QStringLiteral("PLMScratchPadHotKeyFlags"), stored->second);
    }
    if (QWidget* focus = m_window->focusWidget())
        focus->clearFocus();
    m_shortcutRecorder->clearFocus();
}

// --- Sample text of new editor text

QWidget* PLMPreferencesWindow::buildFormattingTab()
{
    auto* page = new QWidget();
    page->setObjectName(QStringLiteral("FORMATTING"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scrollView = new platform::ScrollView(page);
    scrollView->setRulerFactory([](platform::ScrollView& view, Qt::Orientation orientation) -> platform::RulerView* {
        return new JXRulerView(&view, orientation);
    });
    m_sampleTextView = new JXAttributesChangingTextView();
    m_sampleTextView->setObjectName(QStringLiteral("editorAttributesTextView"));
    m_sampleTextView->setDisablesWritingDirectionActions(true);
    m_sampleTextView->setMinimumHeight(80);
    scrollView->setDocumentView(m_sampleTextView);
    scrollView->setHasHorizontalRuler(true);
    scrollView->setRulersVisible(true);
    scrollView->setMinimumHeight(130);
    // Null if the scroll view's ruler is of another class; updateRulerUnits then does nothing. The
    // ruler has to be switched on before it is fetched here.
    m_controls->ruler = dynamic_cast<JXRulerView*>(scrollView->horizontalRulerView());
    // The actions above the sample, where they stay in sight however tall the sample grows.
    layout->addWidget(buildEditorActionsRow());
    layout->addWidget(scrollView);
    // Set before the change observer below is added, so that this text does not count as an edit
    // by the user.
    m_sampleTextView->setString(platform::localized(
        "Every new text begins like this. Choose its font, its size and its paragraph with the format bar "
        "above, and the ruler for indents and tabs."));

    m_formatBar = std::make_unique<JXTextFormatBarController>();
    m_formatBar->setUsesAutoLayout(true);
    m_formatBar->setContentView(page);
    m_formatBar->setUsesSimplifiedLayout(true);
    m_formatBar->setShowsStylesButton(false);
    m_formatBar->setFormatBarStyle(1);
    // Through the delegate the bar asks which text to format, and the answer is the sample.
    m_formatBar->setDelegate(this);
    m_formatBar->setContentViewShowsTextFormatBar(true);

    // Edits of the sample, from the keyboard, the bar or the ruler, reach the preference by way of
    // this notification, limited to this one text view. The callback uses this window object, so
    // it must not outlive it; it is removed when the text view is destroyed.
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(m_sampleTextView,
        platform::TextDidChangeNotification, m_sampleTextView,
        [this](const platform::Notification&) { sampleTextDidChange(); });
    QObject::connect(m_sampleTextView, &QObject::destroyed,
        [token] { platform::NotificationCenter::defaultCenter().removeObserver(token); });
    return page;
}

platform::TextView* PLMPreferencesWindow::textViewForTextFormatBarController(JXTextFormatBarController&)
{
    return m_sampleTextView;
}

// The sample can be formatted while the focus is elsewhere, without a click into it first.
bool PLMPreferencesWindow::textFormatBarControllerCanEditUnfocussedTextView(JXTextFormatBarController&)
{
    return true;
}

// Does nothing until the formatting tab has made the ruler. 0 and any number other than 1, 2 or 3
// mean centimeters.
void PLMPreferencesWindow::Controls::updateRulerUnits()
{
    if (!ruler)
        return;
    switch (platform::UserDefaults::standard().integerForKey(QStringLiteral("PLMRulerUnits"))) {
    case 1:
        ruler->setMeasurementUnits(QStringLiteral("Inches"));
        break;
    case 2:
        ruler->setMeasurementUnits(QStringLiteral("Picas"));
        break;
    case 3:
        ruler->setMeasurementUnits(QStringLiteral("Points"));
        break;
    default:
        ruler->setMeasurementUnits(QStringLiteral("Centimeters"));
        break;
    }
}

// Shows the stored attributes in the sample, the opposite way to sampleTextDidChange. With nothing
// stored it applies an empty set. The formatting tab must have been built, as the text view is
// used without a test.
void PLMPreferencesWindow::updateTextAttributes()
{
    const std::optional<platform::Attributes> stored
        = PLMPreferenceValues::attributesForKey(platform::UserDefaults::standard(), PLMEditorTextAttributes);
    // While this is set, sampleTextDidChange returns at once. Otherwise showing the stored
    // attributes could be taken for an edit and stored again.
    m_updatingSample = true;
    m_sampleTextView->setAttributes(stored.value_or(platform::Attributes()));
    // The typing attributes are set too, because they are all that is left to read once the user
    // empties the sample.
    m_sampleTextView->setTypingAttributes(stored.value_or(platform::Attributes()));
    m_updatingSample = false;
}

// Takes the formatting shown in the sample, strips it to the standard attributes and stores that.
// What is typed does not matter, only how it looks.
void PLMPreferencesWindow::sampleTextDidChange()
{
    if (m_updatingSample)
        return;
    // An empty text has no characters to carry attributes, so those of the next typed character
    // stand in for them.
    const platform::Attributes shown
        = m_sampleTextView->string().isEmpty() ? m_sampleTextView->typingAttributes() : m_sampleTextView->attributes();
    const platform::Attributes plain = JXDictionaryTextAttributes::dictionaryByRemovingNonStandardTextAttributes(shown);
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const std::optional<platform::Attributes> stored
        = PLMPreferenceValues::attributesForKey(defaults, PLMEditorTextAttributes);
    const QByteArray data = PLMPreferenceValues::attributesValue(plain);
    // Nothing is written if the stored attributes are equal, or if the encoded bytes are. Plain
    // typing leaves the formatting alone and so ends here, without rewriting the preference at
    // each keystroke.
    if ((stored && *stored == plain) || defaults.dataForKey(PLMEditorTextAttributes) == data)
        return;
    shared().setValue(PLMEditorTextAttributes, data);
    // If stripping removed something, the sample is made to show what was really stored. The flag
    // keeps this from coming back here as a new edit.
    if (plain != shown) {
        m_updatingSample = true;
        m_sampleTextView->setAttributes(plain);
        m_updatingSample = false;
    }
}

// --- Fonts

const QList<std::pair<QString, const char*>>& PLMPreferencesWindow::Controls::fontChooserKeys()
{
    // The font preferences and the labels of their choosers. boundKeys() leaves out every key
    // listed here, and setUpFontBindings goes through the same list to connect the choosers.
    static const QList<std::pair<QString, const char*>> keys {{QStringLiteral("PLMHeaderBarFont"), "Header bars:"},
        {QStringLiteral("PLMBinderFont"), "Binder:"}, {QStringLiteral("PLMOutlinerFont"), "Outliner:"},
        {QStringLiteral("PLMOutlinerTitleFont"), "Outliner titles:"},
        {QStringLiteral("PLMOutlinerSynopsisFont"), "Outliner synopses:"},
        {QStringLiteral("PLMIndexCardsTitleFont"), "Index card titles:"},
        {QStringLiteral("PLMPhotographsTitleFont"), "Photograph titles:"},
        {QStringLiteral("PLMIndexCardsTextFont"), "Index card text:"},
        {QStringLiteral("PLMStatusStampFont"), "Status stamps:"}, {QStringLiteral("PLMNotesFont"), "Notes:"},
        {QStringLiteral("PLMCommentsFont"), "Comments:"}, {QStringLiteral("PLMFootnotesFont"), "Footnotes:"},
        {QStringLiteral("PLMEditPlumeningsTitleFont"), "Plumenings titles:"},
        {QStringLiteral("PLMPlainTextImportFont"), "Imported plain text:"}};
    return keys;
}

// Connects each chooser that exists to its preference through the shared controller; a key without
// a chooser is skipped. removeFontBindings undoes it, and resetDefaults calls the two as a pair.
void PLMPreferencesWindow::setUpFontBindings()
{
    for (const auto& [key, title] : Controls::fontChooserKeys()) {
        if (JXFontChoosingView* chooser = m_controls->fontChoosers.value(key)) {
            JXFontChoosingView::Binding binding;
            binding.observedObject = &shared();
            binding.observedKeyPath = platform::UserDefaultsController::keyPathForKey(key);
            chooser->bind(QStringLiteral("font"), binding);
        }
    }
}

void PLMPreferencesWindow::removeFontBindings()
{
    for (JXFontChoosingView* chooser : std::as_const(m_controls->fontChoosers))
        chooser->unbind(QStringLiteral("font"));
}

// --- Unbound controls and reset

void PLMPreferencesWindow::updateUnboundControls()
{
    // Fills the whole window from the stored preferences, on first showing and after a reset. The
    // shortcut recorder and the sample must exist by now, while separator rows without controls
    // are skipped.
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // The reverse of recordShortcut: code and flags are turned back into a key sequence. Setting
    // it in code does not finish an edit, so nothing is recorded.
    m_shortcutRecorder->setKeySequence(PLMApplicationPort::scratchPadKeySequenceForCode_flags(
        defaults.integerForKey(QStringLiteral("PLMScratchPadHotKeyCode")),
        defaults.integerForKey(QStringLiteral("PLMScratchPadHotKeyFlags"))));
    updateTextAttributes();
    for (int row = 0; row < int(separatorRows().size()); ++row) {
        const SeparatorRow& info = separatorRows()[size_t(row)];
        const qint64 type = defaults.integerForKey(QString::fromLatin1(info.typeKey));
        if (QComboBox* popUp = separatorTypePopUp(row)) {
            const QSignalBlocker blocker(popUp);
            // findData gives -1 for a type that is not in the list; the maximum turns that into 0,
            // so the first item shows and not an empty box.
            popUp->setCurrentIndex(std::max(0, popUp->findData(type)));
        }
        if (QLineEdit* field = customSeparatorField(row)) {
            field->setText(defaults.stringForKey(QString::fromLatin1(info.customKey)));
            field->setEnabled(type == 0);
        }
    }
    // Bound controls follow every change, the bold switches the changes of their fonts; the first filling
    // observes them.
    const QString binderFont = QStringLiteral("PLMBinderFont");
    const QString outlinerTitleFont = QStringLiteral("PLMOutlinerTitleFont");
    QStringList keys = m_controls->boundControls.keys();
    keys.sort();
    // Registered once, with the keys of the controls that exist at that moment, so the generated
    // controls have to be built before the first call. The two font keys are added by hand, as
    // they have no generated control.
    if (!m_controls->observing) {
        // The lambda is kept long after this method returns, so it holds its own copies of the two
        // font keys.
        m_controls->observe(keys + QStringList {binderFont, outlinerTitleFont}, [=, this](const QString& key) {
            if (key == binderFont)
                updateBinderBoldAndItalicFontButtons();
            else if (key == outlinerTitleFont)
                updateOutlinerBoldAndItalicFontButtons();
            else
                refreshBoundControl(key);
        });
    }
    for (const QString& key : keys)
        refreshBoundControl(key);
    updateBinderBoldAndItalicFontButtons();
    updateOutlinerBoldAndItalicFontButtons();
}

void PLMPreferencesWindow::resetDefaults()
{
    const qint64 answer = JXRunAlertPanel(platform::localized("Reset Defaults?"),
        platform::localized(
            "This action will reset all preferences to the default values, and cannot be undone. Continue?"),
        platform::localized("Yes"), platform::localized("No"), QString(), QString());
    // Only this answer goes on; any other leaves the preferences untouched.
    if (answer != 1000)
        return;
    // The choosers are cut off while the values are replaced. Any way out from here on has to pass
    // setUpFontBindings, or the choosers would stay disconnected from their preferences.
    removeFontBindings();
    const QString lightEditor = QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode");
    const QString centredSearch = QStringLiteral("PLMCenterQuickSearchInToolbar");
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Both values must be read before the revert, which replaces them.
    const bool keptLightEditor = defaults.boolForKey(lightEditor);
    const bool keptCentredSearch = defaults.boolForKey(centredSearch);
    shared().revertToInitialValues();
    // Written back only if the revert changed it. With true set and false as the default, the
    // value reads false here, differs from the kept true and is stored again; if the two agree,
    // nothing is written.
    if (defaults.boolForKey(lightEditor) != keptLightEditor)
        shared().setValue(lightEditor, keptLightEditor);
    if (defaults.boolForKey(centredSearch) != keptCentredSearch)
        shared().setValue(centredSearch, keptCentredSearch);
    setUpFontBindings();
    // The shortcut, the sample and the separators are not observed, so they have to be filled
    // again by hand.
    updateUnboundControls();
    // Comes last, so that it works with the reverted values and the two that were put back.
    PLMPreferences::updatePreferencesForCurrentAppearance();
}
