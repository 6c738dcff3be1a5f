// The Formatting pane of the project settings sheet: whether the project overrides the formatting
// preferences, the attributes of its new text (a sample edited with a format bar), its footnotes font and
// its footnote marker.
#include "app/preferences/PLMProjectPreferencesController.h"

#include "app/ports/PLMProjectDocumentPort.h"
#include "app/preferences/PLMPreferenceValues.h"
#include "framework/foundation/JXColorAdditionsAppearance.h"
#include "framework/foundation/JXColorPlmAppKitAdditions.h"
#include "framework/foundation/JXDictionaryTextAttributes.h"
#include "framework/foundation/PLMAppearance.h"
#include "framework/text/JXAttributeEditingTextViews.h"
#include "framework/text/JXFontChoosingView.h"
#include "framework/text/JXRulerView.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/ScrollView.h"
#include "platform/appkit/ThemeImages.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextStorage.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plmprojectpreferencespane {

// Only the attributes of this sample are saved, never its words, so editing the text has no effect
// on the project.
const char* const SampleText = "The first draft of anything is a place to find out what the book is about. "
                               "Set the font and the paragraph here, and every new text of this project "
                               "starts from them.";

} // namespace plmprojectpreferencespane

// Builds the controls but loads no settings; prepareInterfaceWithCurrentProjectPrefs fills them
// once the document or package is known.
PLMProjectPreferencesController::PLMProjectPreferencesController()
{
    loadView();
}

// The format bar holds this object as its delegate, so the link is cut before any member is
// destroyed.
PLMProjectPreferencesController::~PLMProjectPreferencesController()
{
    if (m_formatBarController)
        m_formatBarController->setDelegate(nullptr);
    m_mainDocument = nullptr;
}

// The controller keeps ownership of the view through its unique_ptr; callers may place it in a
// sheet but must not delete it.
QWidget* PLMProjectPreferencesController::paneView()
{
    return m_view.get();
}

// Stores the pointer without taking ownership and does not refresh the controls, so the document
// must outlive its use here and prepareInterfaceWithCurrentProjectPrefs has to follow for its
// settings to show.
void PLMProjectPreferencesController::setProjectDocument(PLMProjectPort* document)
{
    m_mainDocument = document;
}

// A path set directly wins over the document's. The result is empty with neither of them, or when
// the document's URL is not a local file; loading then shows the defaults and saving reports
// failure.
QString PLMProjectPreferencesController::packagePath() const
{
    if (!m_packagePath.isEmpty())
        return m_packagePath;
    return m_mainDocument ? PLMProjectDocumentPort::of(m_mainDocument)->platformDocument().fileURL().toLocalFile()
                          : QString();
}

QWidget* PLMProjectPreferencesController::defaultFirstResponder()
{
    return m_editorAttributesTextView;
}

// Builds the pane from top to bottom. Layouts and parented widgets belong to m_view, so the raw
// member pointers are valid only as long as that view lives. Signals are connected at the end,
// when every control that updateInterface touches exists.
void PLMProjectPreferencesController::loadView()
{
    m_view = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_view.get());

    m_overrideFormattingButton
        = new QCheckBox(platform::localized("Use project-specific formatting for new text"), m_view.get());
    m_overrideFormattingButton->setObjectName(QStringLiteral("overrideFormattingButton"));
    layout->addWidget(m_overrideFormattingButton);

    m_editorFormattingHolderView = new QWidget(m_view.get());
    m_editorFormattingHolderView->setObjectName(QStringLiteral("editorFormattingHolderView"));
    auto* holderLayout = new QVBoxLayout(m_editorFormattingHolderView);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    auto* scrollView = new platform::ScrollView(m_editorFormattingHolderView);
    // The factory has to be in place before the horizontal ruler is switched on, so that the ruler
    // created is a JXRulerView and the cast further down finds it. If the cast fails, m_rulerView
    // is null and the measurement units are simply not set.
    scrollView->setRulerFactory([](platform::ScrollView& view, Qt::Orientation orientation) -> platform::RulerView* {
        return new JXRulerView(&view, orientation);
    });
    m_editorAttributesTextView = new JXAttributesChangingTextView();
    m_editorAttributesTextView->setObjectName(QStringLiteral("editorAttributesTextView"));
    // The writing direction of new text comes from the application's preference, which
    // defaultTextAttributesForPackage writes over any stored direction, so a choice made here
    // would be lost.
    m_editorAttributesTextView->setDisablesWritingDirectionActions(true);
    m_editorAttributesTextView->setMinimumHeight(90);
    scrollView->setDocumentView(m_editorAttributesTextView);
    scrollView->setHasHorizontalRuler(true);
    scrollView->setRulersVisible(true);
    m_rulerView = dynamic_cast<JXRulerView*>(scrollView->horizontalRulerView());
    scrollView->setMinimumHeight(140);
    const QColor background = JXColorPlmAppKitAdditions::textAttributesEditorBackgroundColor();
    m_editorAttributesTextView->setBackgroundColor(background);
    // The paper and the temporary text colours are computed for one appearance, so updateInterface
    // has to work them out again when it changes.
    platform::ThemeImages::onAppearanceChange(m_editorAttributesTextView, [this] { updateInterface(); });
    holderLayout->addWidget(scrollView);
    layout->addWidget(m_editorFormattingHolderView, 1);

    m_formatBarController = std::make_unique<JXTextFormatBarController>();
    m_formatBarController->setUsesAutoLayout(true);
    m_formatBarController->setContentView(m_editorFormattingHolderView);
    m_formatBarController->setUsesSimplifiedLayout(true);
    m_formatBarController->setShowsStylesButton(false);
    m_formatBarController->setFormatBarStyle(1);
    // The delegate is set before the bar is shown, since it is what tells the bar which text view
    // to edit.
    m_formatBarController->setDelegate(this);
    m_formatBarController->setContentViewShowsTextFormatBar(true);

    m_useCurrentButton = new QPushButton(platform::localized("Use Formatting of Current Editor"), m_view.get());
    m_useCurrentButton->setObjectName(QStringLiteral("useCurrentButton"));
    layout->addWidget(m_useCurrentButton, 0, Qt::AlignLeft);

    auto* fontRow = new QHBoxLayout();
    m_useCustomFootnoteFontButton = new QCheckBox(platform::localized("Footnotes font:"), m_view.get());
    m_useCustomFootnoteFontButton->setObjectName(QStringLiteral("useCustomFootnoteFontButton"));
    m_footnotesFontChoosingView = new JXFontChoosingView(m_view.get());
    m_footnotesFontChoosingView->setObjectName(QStringLiteral("footnotesFontChoosingView"));
    m_footnotesFontChoosingView->setMinimumWidth(180);
    fontRow->addWidget(m_useCustomFootnoteFontButton);
    fontRow->addWidget(m_footnotesFontChoosingView, 1);
    layout->addLayout(fontRow);

    auto* markerRow = new QHBoxLayout();
    m_useFootnotesMarkerButton
        = new QCheckBox(platform::localized("Mark footnotes in the inspector with:"), m_view.get());
    m_useFootnotesMarkerButton->setObjectName(QStringLiteral("useFootnotesMarkerButton"));
    m_footnoteMarkerTextField = new QLineEdit(m_view.get());
    m_footnoteMarkerTextField->setObjectName(QStringLiteral("footnoteMarkerTextField"));
    m_footnoteMarkerTextField->setMaximumWidth(80);
    m_makeMarkerDefaultButton = new QPushButton(platform::localized("Use for New Projects"), m_view.get());
    markerRow->addWidget(m_useFootnotesMarkerButton);
    markerRow->addWidget(m_footnoteMarkerTextField);
    markerRow->addWidget(m_makeMarkerDefaultButton);
    markerRow->addStretch(1);
    layout->addLayout(markerRow);

    m_saveErrorLabel = new QLabel(m_view.get());
    m_saveErrorLabel->setObjectName(QStringLiteral("saveErrorLabel"));
    m_saveErrorLabel->setWordWrap(true);
    m_saveErrorLabel->setStyleSheet(QStringLiteral("color: #b00020"));
    m_saveErrorLabel->hide();
    layout->addWidget(m_saveErrorLabel);

    // Filled before the text observer below is registered, so inserting the sample does not run
    // sampleTextDidChange.
    m_editorAttributesTextView->setString(QString::fromUtf8(plmprojectpreferencespane::SampleText));

    // The view is the context object of these connections, so they end with it and the captured
    // controller is not called through them afterwards.
    QObject::connect(m_overrideFormattingButton, &QCheckBox::toggled, m_view.get(), [this] { updateInterface(); });
    QObject::connect(m_useCustomFootnoteFontButton, &QCheckBox::toggled, m_view.get(), [this] { updateInterface(); });
    QObject::connect(m_useFootnotesMarkerButton, &QCheckBox::toggled, m_view.get(), [this] { updateInterface(); });
    QObject::connect(
        m_useCurrentButton, &QPushButton::clicked, m_view.get(), [this] { applyCurrentTextAttributesToEditor(); });
    QObject::connect(
        m_makeMarkerDefaultButton, &QPushButton::clicked, m_view.get(), [this] { makeFootnoteMarkerButtonsDefault(); });
    // Limited to the sample view as sender; edits in other text views do not arrive here.
    auto token
        = platform::NotificationCenter::defaultCenter().addObserver(m_view.get(), platform::TextDidChangeNotification,
            m_editorAttributesTextView, [this](const platform::Notification&) { sampleTextDidChange(); });
    // The notification centre is not tied to Qt's object lifetimes, so the observer is removed by
    // its token. The lambda captures only the token, not this, because it runs while the view is
    // being torn down.
    QObject::connect(m_view.get(), &QObject::destroyed,
        [token] { platform::NotificationCenter::defaultCenter().removeObserver(token); });
}

platform::TextView* PLMProjectPreferencesController::textViewForTextFormatBarController(JXTextFormatBarController&)
{
    return m_editorAttributesTextView;
}

// Lets the bar act on the sample while the focus is elsewhere, for instance in the marker field.
bool PLMProjectPreferencesController::textFormatBarControllerCanEditUnfocussedTextView(JXTextFormatBarController&)
{
    return true;
}

// Loads the settings into the controls, discarding unsaved changes in them. It must run after the
// document is set and again whenever the pane should show what is stored.
void PLMProjectPreferencesController::prepareInterfaceWithCurrentProjectPrefs()
{
    if (m_rulerView)
        m_rulerView->setMeasurementUnits(PLMPreferenceValues::rulerUnitsName(
            platform::UserDefaults::standard().integerForKey(QStringLiteral("PLMRulerUnits"))));
    m_saveErrorLabel->hide();
    // An error from an earlier save does not belong to the values loaded now.
    m_lastSaveError.clear();
    const PLMProjectPreferences preferences = projectPreferencesForPackage(packagePath());
    m_overrideFormattingButton->setChecked(preferences.overrideFormattingPreferences.value_or(false));
    // The getter fills missing fields from the defaults, so a project without a settings file
    // shows the standard font and paragraph here.
    if (preferences.textAttributes)
        m_editorAttributesTextView->setAttributes(*preferences.textAttributes);
    m_useCustomFootnoteFontButton->setChecked(preferences.useCustomFootnotesFont.value_or(false));
    m_footnotesFontChoosingView->setFont(preferences.footnotesFont);
    m_useFootnotesMarkerButton->setChecked(preferences.footnotesUseMarker.value_or(false));
    m_footnoteMarkerTextField->setText(preferences.footnoteMarker.value_or(QStringLiteral("*")));
    // Needed although the check boxes are connected to the same method: a check box emits toggled
    // only when its state changes, and the attributes may have changed without that.
    updateInterface();
}

// Derives every enabled state and sample colour from the controls alone, so it can be called at
// any time and as often as needed. It changes no stored setting.
void PLMProjectPreferencesController::updateInterface()
{
    const bool overriding = m_overrideFormattingButton->isChecked();
    m_formatBarController->setEnabled(overriding);
    m_useCurrentButton->setEnabled(overriding);
    m_useCustomFootnoteFontButton->setEnabled(overriding);
    m_editorAttributesTextView->setEditable(overriding);
    // The font chooser needs both switches: with the override on but the footnotes box off, it
    // stays disabled.
    m_footnotesFontChoosingView->setEnabled(overriding && m_useCustomFootnoteFontButton->isChecked());
    // The sample's paper follows the appearance; in the dark one its text is shown lightened, as the editors
    // show text in dark mode, so that black text stays readable. Nothing of this is stored.
    // The application's appearance: the sample's own palette carries the paper colour set on it.
    const bool dark = PLMAppearance::isDarkAppearance(nullptr);
    m_editorAttributesTextView->setBackgroundColor(JXColorPlmAppKitAdditions::textAttributesEditorBackgroundColor());
    if (platform::LayoutManager* layout = m_editorAttributesTextView->layoutManager()) {
        const platform::Range whole(0, m_editorAttributesTextView->string().size());
        // The previous pass may have left greyed or lightened colours, and not every case below
        // sets new ones. In the light appearance with the override on, nothing is added and the
        // sample shows its own colour.
        layout->removeTemporaryAttribute(platform::ForegroundColorAttributeName, whole);
        layout->removeTemporaryAttribute(platform::BackgroundColorAttributeName, whole);
        QColor shown
            = m_editorAttributesTextView->attributes().value(platform::ForegroundColorAttributeName).value<QColor>();
        // Attributes without a text colour give an invalid QColor here; such text counts as black,
        // which the dark appearance then lightens.
        if (!shown.isValid())
            shown = Qt::black;
        if (dark)
            shown = JXColorAdditions::foregroundColorForTextColor(shown, QApplication::palette().color(QPalette::Text));
        if (!overriding) {
            // Shown greyed out.
            shown.setAlphaF(0.3f);
            layout->addTemporaryAttributes(
                {{platform::ForegroundColorAttributeName, shown},
                    {platform::BackgroundColorAttributeName, m_editorAttributesTextView->backgroundColor()}},
                whole);
        } else if (dark) {
            layout->addTemporaryAttributes({{platform::ForegroundColorAttributeName, shown}}, whole);
        }
    }
    m_formatBarController->updateControls();
    // Depends on its own check box only, as the marker applies whether or not the project
    // overrides the formatting.
    m_footnoteMarkerTextField->setEnabled(m_useFootnotesMarkerButton->isChecked());
}

// Collects all values whatever the override box says, so a project that turns the override off
// keeps its font and paragraph for when it is turned on again.
PLMProjectPreferences PLMProjectPreferencesController::preferencesFromInterface() const
{
    PLMProjectPreferences preferences;
    preferences.overrideFormattingPreferences = m_overrideFormattingButton->isChecked();
    // Empty attributes leave the field unset instead of storing an empty set, so the defaults can
    // fill it when the settings are merged.
    if (const platform::Attributes attributes = m_editorAttributesTextView->attributes(); !attributes.isEmpty())
        preferences.textAttributes = attributes;
    preferences.useCustomFootnotesFont = m_useCustomFootnoteFontButton->isChecked();
    preferences.footnotesFont = m_footnotesFontChoosingView->font();
    preferences.footnotesUseMarker = m_useFootnotesMarkerButton->isChecked();
    preferences.footnoteMarker = m_footnoteMarkerTextField->text();
    return preferences;
}

// Writes the controls' values and reports the outcome in the pane. On failure the controls keep
// their values, so the user can try again.
bool PLMProjectPreferencesController::saveProjectPreferences()
{
    const QString package = packagePath();
    // This address becomes the sender of the change notification, so observers that filter by
    // document have to register with the same pointer. Without a document the file is written and
    // no notification is posted.
    const void* object = m_mainDocument ? static_cast<const void*>(m_mainDocument) : nullptr;
    if (saveProjectPreferences_forPackage(preferencesFromInterface(), package, object)) {
        m_lastSaveError.clear();
        m_saveErrorLabel->hide();
        return true;
    }
    // The path is inserted after translation, so each language can place it where its sentence
    // needs it.
    m_lastSaveError = platform::localized("The project's formatting preferences could not be saved to \"%1\".")
                          .arg(projectPreferencesPathForPackage(package));
    m_saveErrorLabel->setText(m_lastSaveError);
    m_saveErrorLabel->show();
    return false;
}

bool PLMProjectPreferencesController::prepareToSave()
{
    return true;
}

// Returns nothing to the caller; a failure shows in m_lastSaveError and the label.
void PLMProjectPreferencesController::saveToMainDocument()
{
    saveProjectPreferences();
}

// Copies the formatting at the start of the selection in the focused text view into the sample. It
// beeps and changes nothing when the focus is not in a text view or is in the sample itself. The
// project's file is untouched until the next save.
void PLMProjectPreferencesController::applyCurrentTextAttributesToEditor()
{
    QWidget* focus = QApplication::focusWidget();
    auto* textView = dynamic_cast<platform::TextView*>(focus);
    if (!textView || textView == m_editorAttributesTextView) {
        platform::beep();
        return;
    }
    platform::Attributes attributes;
    const QString text = textView->string();
    if (!text.isEmpty()) {
        qint64 location = textView->selectedRange().location;
        // A caret at the end of the text has no character after it, so the last one is used: with
        // 10 characters and the caret at 10, index 9 is read.
        if (location >= text.size())
            location = text.size() - 1;
        attributes = textView->textStorage()->attributesAtIndex(location);
    } else {
        // Empty text has no character to ask, only the attributes the next typed one would get.
        attributes = textView->typingAttributes();
    }
    // Attributes that are not standard for text are stripped, so what belongs to one passage of
    // the other editor does not become the start of every new text.
    m_editorAttributesTextView->setAttributes(
        JXDictionaryTextAttributes::dictionaryByRemovingNonStandardTextAttributes(attributes));
    m_formatBarController->updateControls();
}

// Keeps pasted or typed material from bringing special attributes into the sample, whose
// attributes are what gets saved.
void PLMProjectPreferencesController::sampleTextDidChange()
{
    if (m_keepingSamplePlain)
        return;
    const platform::Attributes attributes = m_editorAttributesTextView->typingAttributes();
    const platform::Attributes plain
        = JXDictionaryTextAttributes::dictionaryByRemovingNonStandardTextAttributes(attributes);
    if (plain == attributes)
        return;
    // Setting the attributes can report another text change; the flag makes that nested call
    // return at once instead of starting over.
    m_keepingSamplePlain = true;
    m_editorAttributesTextView->setAttributes(plain);
    m_keepingSamplePlain = false;
}

// Takes effect at once, without saving the pane, and leaves this project's file alone. Existing
// projects whose file stores no marker settings follow the new values too, because
// defaultProjectPreferences fills their gaps from these keys.
void PLMProjectPreferencesController::makeFootnoteMarkerButtonsDefault()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setBool(PLMFootnotesUseMarkerInNewProjects, m_useFootnotesMarkerButton->isChecked());
    defaults.setString(PLMFootnoteMarkerForNewProjects, m_footnoteMarkerTextField->text());
}
