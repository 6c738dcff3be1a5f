// The Find by Formatting panel: its pages and settings, the search through the items, and the document
// link update.

#include "PLMFormattingFinderPanelController.h"

#include "framework/controls/JXProgressIndicator.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/styles/JXColorPickerButton.h"
#include "framework/styles/JXStyle.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

using platform::Range;

namespace plmformattingfinderpanelcontroller {

// All options of the panel live in one dictionary under this key, while the window frame has a
// string entry of its own. The frame can therefore be written on close without touching the
// options, which are written at the end of a search.
const QString SettingsKey = QStringLiteral("FormattingFinderSettings");
const QString FrameKey = QStringLiteral("PLMFormattingFinderFrame");
// Object names of the stacked pages. buildInterface makes one page for each entry and
// switchToFindType looks pages up by name, so the order here is free. Every name tabForFindType
// returns must appear here, or choosing that type leaves the previous page showing. A new name
// also needs its own branch in buildInterface, because the last branch there takes whatever is
// left and assigns m_message.
const QStringList TabIdentifiers {QStringLiteral("HIGHLIGHTANDCOLOR"), QStringLiteral("COMMENTTYPE"),
    QStringLiteral("ANNOTATIONS"), QStringLiteral("REVCOLOR"), QStringLiteral("LINKTYPE"), QStringLiteral("CHARFORMAT"),
    QStringLiteral("STYLE"), QStringLiteral("MESSAGE")};

// The page of each find type, and the message of the types that have no options.
QString tabForFindType(int tag)
{
    // Types 0 and 5 share a page and its one colour picker; switchToFindType swaps the picker's
    // palette and colour between them. Types 3, 7, 10 and 11, and any unknown tag, fall through to
    // the message page.
    switch (tag) {
    case 0:
    case 5:
        return QStringLiteral("HIGHLIGHTANDCOLOR");
    case 1:
        return QStringLiteral("COMMENTTYPE");
    case 2:
        return QStringLiteral("ANNOTATIONS");
    case 4:
        return QStringLiteral("REVCOLOR");
    case 6:
        return QStringLiteral("LINKTYPE");
    case 8:
        return QStringLiteral("CHARFORMAT");
    case 9:
        return QStringLiteral("STYLE");
    default:
        return QStringLiteral("MESSAGE");
    }
}

// Types with an options page get an empty string, so the label on the message page is blanked when
// they are chosen.
QString messageForFindType(int tag)
{
    switch (tag) {
    case 3:
        return platform::localized("- Footnote Search -");
    case 7:
        return platform::localized("- Preserved Style Search - ");
    case 10:
        return platform::localized("- Image Search -");
    case 11:
        return platform::localized("- Table Search -");
    default:
        return {};
    }
}

// The tag travels as the item's user data. Code and saved settings work with tags rather than row
// numbers, so titles can be reordered or translated without changing what a stored setting
// selects.
QComboBox* taggedPopUp(QWidget* parent, const QList<std::pair<const char*, int>>& items)
{
    auto* popUp = new QComboBox(parent);
    for (const auto& [title, tag] : items)
        popUp->addItem(platform::localized(title), tag);
    return popUp;
}

// A pop-up with no current item yields an invalid variant, which reads as 0.
int selectedTag(const QComboBox* popUp)
{
    return popUp->currentData().toInt();
}

// A tag the pop-up lacks leaves the selection as it was. Qt emits currentIndexChanged only when
// the index really changes, so selecting the current tag again runs no slot; callers that depend
// on a slot's effect must produce it themselves.
void selectTag(QComboBox* popUp, int tag)
{
    const int index = popUp->findData(tag);
    if (index >= 0)
        popUp->setCurrentIndex(index);
}

// A missing entry and one that does not decode to a valid colour are treated alike: both give the
// fallback.
QColor storedColor(const QVariantMap& settings, const QString& key, const QColor& fallback)
{
    const QColor color = platform::UserDefaults::decodeColor(settings.value(key));
    return color.isValid() ? color : fallback;
}

} // namespace plmformattingfinderpanelcontroller

using namespace plmformattingfinderpanelcontroller;

PLMFormattingFinderPanelController& PLMFormattingFinderPanelController::sharedInstance()
{
    // The static holds a pointer that is not deleted here, so the widget is not torn down during
    // static destruction, when the QApplication may already be gone.
    static PLMFormattingFinderPanelController* instance = new PLMFormattingFinderPanelController();
    return *instance;
}

void PLMFormattingFinderPanelController::install()
{
    // Only the callback is registered here. The panel itself, with its observers, is built the
    // first time the callback runs.
    setFormattingFinderPanelShower([] { sharedInstance().showWindow(); });
}

PLMFormattingFinderPanelController::PLMFormattingFinderPanelController()
    : QWidget(nullptr, Qt::Tool)
{
    setObjectName(QStringLiteral("FormatFinder"));
    setWindowTitle(platform::localized("Find by Formatting"));
    // The widgets must exist before anything below, since the next three calls fill or select them
    // without null checks.
    buildInterface();
    updateRevisionColors();
    switchToFindType(0);
    // Runs after the default type has been set up, so stored values replace the defaults.
    restoreSettings();
    const QString frame = platform::UserDefaults::standard().stringForKey(FrameKey);
    if (!frame.isEmpty())
        restoreGeometry(QByteArray::fromBase64(frame.toLatin1()));
    // The styles follow the frontmost project: rebuilt when another window becomes active and when any
    // styles manager changes its styles.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, JXStylesManagerDidUpdateAvailableStylesNotification, nullptr, [this](const auto&) { updateStyles(); });
    // The window is null when the application loses focus, and the panel's own window is excluded,
    // so clicking into the panel does not rebuild its style list.
    m_focusConnection = connect(qApp, &QApplication::focusWindowChanged, this, [this](QWindow* window) {
        // The zero timer puts the update off until the event loop runs again, after the focus
        // change has been delivered. Passing this as context drops the call if the panel has been
        // destroyed by then.
        if (window && window != windowHandle())
            QTimer::singleShot(0, this, [this] {
                updateStyles();
                windowDidUpdate();
            });
    });
    // Each of the five colour defaults gets its own observer, but any change redraws the icons of
    // all levels.
    for (int level = 1; level <= 5; ++level) {
        static const char* keys[] = {"PLMFirstRevisionColor", "PLMSecondRevisionColor", "PLMThirdRevisionColor",
            "PLMFourthRevisionColor", "PLMFifthRevisionColor"};
        platform::UserDefaults::standard().addObserver(
            QString::fromLatin1(keys[level - 1]), this, [this](const QString&) { updateRevisionColors(); });
    }
}

PLMFormattingFinderPanelController::~PLMFormattingFinderPanelController()
{
    // The notification centre and the user defaults are shared objects that outlive a single
    // widget, and the callbacks registered with them capture this, so they must be removed before
    // the panel goes.
    disconnect(m_focusConnection);
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    platform::UserDefaults::standard().removeObservers(this);
}

void PLMFormattingFinderPanelController::buildInterface()
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    m_formattingType = taggedPopUp(this,
        {{"Highlights", 0}, {"Linked Comments and Footnotes", 1}, {"Inline Annotations", 2}, {"Inline Footnotes", 3},
            {"Revision Colors", 4}, {"Text Colors", 5}, {"Links", 6}, {"Preserved Formatting", 7},
            {"Character Formatting", 8}, {"Style", 9}, {"Images", 10}, {"Tables", 11}});
    form->addRow(platform::localized("Find:"), m_formattingType);
    m_containingTextLabel = new QLabel(platform::localized("Containing text:"), this);
    m_containingText = new QLineEdit(this);
    form->addRow(m_containingTextLabel, m_containingText);
    m_searchIn = taggedPopUp(this, {{"Current Editor", 1}, {"Entire Project", 2}});
    form->addRow(platform::localized("Search in:"), m_searchIn);
    layout->addLayout(form);

    m_tabView = new QStackedWidget(this);
    const auto page = [this](const QString& identifier) {
        auto* widget = new QWidget(m_tabView);
        widget->setObjectName(identifier);
        m_tabView->addWidget(widget);
        return widget;
    };
    // The pages are built by name, and each branch fills in the member pointers of its own
    // controls. Other methods use those pointers whichever page is showing, so no branch can be
    // skipped.
    for (const QString& identifier : TabIdentifiers) {
        QWidget* widget = page(identifier);
        auto* box = new QHBoxLayout(widget);
        if (identifier == u"HIGHLIGHTANDCOLOR") {
            m_limitColor = new QCheckBox(platform::localized("Limit search to color:"), widget);
            m_colorPicker = new JXColorPickerButton(widget);
            m_colorPicker->setUsesColorWellBehavior(true);
            m_colorPicker->setFixedSize(40, 19);
            box->addWidget(m_limitColor);
            box->addWidget(m_colorPicker);
        } else if (identifier == u"COMMENTTYPE") {
            m_commentType
                = taggedPopUp(widget, {{"Comments and Footnotes", 0}, {"Comments Only", 1}, {"Footnotes Only", 2}});
            box->addWidget(m_commentType);
        } else if (identifier == u"ANNOTATIONS") {
            m_annotationLimit = taggedPopUp(
                widget, {{"Any Annotation", 0}, {"Annotations of Color", 1}, {"Annotations Not of Color", 2}});
            m_colorWell = new JXColorPickerButton(widget);
            m_colorWell->setUsesColorWellBehavior(true);
            m_colorWell->setFixedSize(40, 19);
            box->addWidget(m_annotationLimit);
            box->addWidget(m_colorWell);
        } else if (identifier == u"REVCOLOR") {
            m_revisionColor = taggedPopUp(widget,
                {{"Any Text Color", 0}, {"First Revision", 1}, {"Second Revision", 2}, {"Third Revision", 3},
                    {"Fourth Revision", 4}, {"Fifth Revision", 5}});
            box->addWidget(m_revisionColor);
        } else if (identifier == u"LINKTYPE") {
            m_linkType = taggedPopUp(widget, {{"All Links", 0}, {"Web Links", 1}, {"Document Links", 2}});
            m_replaceLinkButton = new QPushButton(platform::localized("Update Link Text"), widget);
            m_replaceLinkButton->setToolTip(platform::localized(
                "Replaces the selected document link's text with the title of the item it links to."));
            box->addWidget(m_linkType);
            box->addWidget(m_replaceLinkButton);
            // Connected only after the pop-up has been filled. The first addItem moves the index
            // from -1 to 0 and would otherwise run updateLinkType, and through it windowDidUpdate,
            // which uses the Next and Previous buttons that are created further down.
            connect(m_linkType, &QComboBox::currentIndexChanged, this, [this] { updateLinkType(); });
            connect(m_replaceLinkButton, &QPushButton::clicked, this, [this] { replacePlumenerLinkText(); });
        } else if (identifier == u"CHARFORMAT") {
            m_bold = new QCheckBox(platform::localized("Bold"), widget);
            m_italic = new QCheckBox(platform::localized("Italic"), widget);
            m_underline = new QCheckBox(platform::localized("Underline"), widget);
            m_strikethrough = new QCheckBox(platform::localized("Strikethrough"), widget);
            m_keepWithNext = new QCheckBox(platform::localized("Keep with Next"), widget);
            for (QCheckBox* check : {m_bold, m_italic, m_underline, m_strikethrough, m_keepWithNext})
                box->addWidget(check);
        } else if (identifier == u"STYLE") {
            m_styles = new QComboBox(widget);
            // Left empty here; updateStyles fills it each time the panel is shown.
            box->addWidget(m_styles);
        } else {
            m_message = new QLabel(widget);
            m_message->setAlignment(Qt::AlignCenter);
            box->addWidget(m_message);
        }
        box->addStretch();
    }
    layout->addWidget(m_tabView);

    auto* buttons = new QHBoxLayout();
    m_progress = new JXProgressIndicator(this);
    m_progress->setIndeterminate(true);
    m_progress->setFixedSize(16, 16);
    m_notFound = new QLabel(platform::localized("Not found"), this);
    m_notFound->hide();
    m_findPrevious = new QPushButton(platform::localized("Previous"), this);
    m_findNext = new QPushButton(platform::localized("Next"), this);
    m_findNext->setProperty("tag", qint64(1));
    m_findNext->setDefault(true);
    buttons->addWidget(m_progress);
    buttons->addWidget(m_notFound);
    buttons->addStretch();
    buttons->addWidget(m_findPrevious);
    buttons->addWidget(m_findNext);
    layout->addLayout(buttons);

    // A choice by the user arrives here with the index already changed, so the selectTag call
    // inside switchToFindType has no effect and the slot does not call itself again.
    connect(m_formattingType, &QComboBox::currentIndexChanged, this,
        [this] { switchToFindType(selectedTag(m_formattingType)); });
    connect(m_findNext, &QPushButton::clicked, this, [this] { findFormatting(true); });
    connect(m_findPrevious, &QPushButton::clicked, this, [this] { findFormatting(false); });
    // These controls decide which others are enabled: the annotation limit governs its colour
    // well, the search scope governs the find buttons, and the colour limit below governs the
    // picker.
    for (QComboBox* popUp : {m_annotationLimit, m_searchIn})
        connect(popUp, &QComboBox::currentIndexChanged, this, [this] { windowDidUpdate(); });
    connect(m_limitColor, &QCheckBox::toggled, this, [this] { windowDidUpdate(); });
}

QString PLMFormattingFinderPanelController::currentTabIdentifier() const
{
    return m_tabView->currentWidget() ? m_tabView->currentWidget()->objectName() : QString();
}

// The panel is reused between showings, so the old "Not found" label is cleared and the styles and
// enabled states are brought up to date with the frontmost project before it appears.
void PLMFormattingFinderPanelController::showWindow()
{
    m_notFound->hide();
    updateStyles();
    windowDidUpdate();
    show();
    raise();
    activateWindow();
}

void PLMFormattingFinderPanelController::closeEvent(QCloseEvent* event)
{
    // The geometry is binary, so it is stored as Base64, which is plain ASCII and survives the
    // Latin-1 conversions both here and in the constructor. Only the frame is saved on closing;
    // options changed since the last search are not.
    platform::UserDefaults::standard().setString(FrameKey, QString::fromLatin1(saveGeometry().toBase64()));
    QWidget::closeEvent(event);
}

bool PLMFormattingFinderPanelController::event(QEvent* event)
{
    // The selection in the editor may have changed while the panel was in the background, which
    // affects the link button and whether there is anything to search.
    if (event->type() == QEvent::WindowActivate)
        windowDidUpdate();
    return QWidget::event(event);
}

// Called both by the pop-up's slot and directly. When a direct call changes the index, the slot
// runs the whole method first and this call then repeats it; that is harmless, since every step
// sets a state from the tag and the stored settings.
void PLMFormattingFinderPanelController::switchToFindType(int tag)
{
    selectTag(m_formattingType, tag);
    const QString tab = tabForFindType(tag);
    for (int index = 0; index < m_tabView->count(); ++index) {
        if (m_tabView->widget(index)->objectName() == tab)
            m_tabView->setCurrentIndex(index);
    }
    // The picker's colour is taken from the stored settings on every switch, so a colour picked
    // but not yet used in a search is replaced when the user leaves this type and returns.
    if (tag == 0) {
        m_colorPicker->setColors({JXColorAdditions::yellowHighlightColor(), JXColorAdditions::orangeHighlightColor(),
            JXColorAdditions::pinkHighlightColor(), JXColorAdditions::greenHighlightColor(),
            JXColorAdditions::blueHighlightColor()});
        m_colorPicker->setColor(savedFindHighlightColor());
    } else if (tag == 5) {
        m_colorPicker->setColors({QColor(Qt::black), JXColorAdditions::redTextColor(),
            JXColorAdditions::greenTextColor(), JXColorAdditions::blueTextColor(), JXColorAdditions::grayTextColor()});
        m_colorPicker->setColor(savedFindTextColor());
    } else if (tag == 2) {
        m_colorWell->setColor(savedFindAnnotationColor());
    }
    m_message->setText(messageForFindType(tag));
    // For images the text is compared with the file name and not with the document's text, hence
    // the other label.
    m_containingTextLabel->setText(platform::localized(tag == 10 ? "Name contains text:" : "Containing text:"));
}

void PLMFormattingFinderPanelController::updateLinkType()
{
    m_replaceLinkButton->setVisible(selectedTag(m_linkType) == 2);
    windowDidUpdate();
}

// With no frontmost project the icons are cleared and the titles stay. The level comes from the
// item's tag and not from its row, and the "Any Text Color" entry asks for level 0.
void PLMFormattingFinderPanelController::updateRevisionColors()
{
    const std::unique_ptr<PLMFormattingFinderWindowPort> services = makeFormattingFinderServicesForFrontmostProject();
    for (int index = 0; index < m_revisionColor->count(); ++index) {
        const int level = m_revisionColor->itemData(index).toInt();
        const platform::Image icon = services ? services->revisionIconForLevel(level) : platform::Image();
        m_revisionColor->setItemIcon(
            index, icon.isNull() ? QIcon() : QIcon(QPixmap::fromImage(icon.rasterised(QSize(16, 16)))));
    }
}

void PLMFormattingFinderPanelController::updateStyles()
{
    // The selection is remembered by its data, since clearing the list loses it and the rebuilt
    // list may have other rows.
    const QVariantMap previous = m_styles->currentData().toMap();
    m_styles->clear();
    const std::unique_ptr<PLMFormattingFinderWindowPort> services = makeFormattingFinderServicesForFrontmostProject();
    JXStylesManager* manager = services ? services->stylesManager() : nullptr;
    // Without a project or a styles manager the pop-up stays empty, and currentCriteria then
    // passes an empty style ID.
    if (!manager)
        return;
    const auto add = [this](const std::shared_ptr<JXStyle>& style, const QString& imageName) {
        // The ID identifies the style across rebuilds and in the criteria, so two styles with the
        // same name stay distinct. The type tells currentCriteria which kind of style it is.
        const QVariantMap data {{QStringLiteral("ID"), style->uuid()}, {QStringLiteral("Type"), style->type()}};
        const platform::Image image = platform::Image::imageNamed(imageName);
        m_styles->addItem(
            image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image.rasterised(QSize(16, 16)))), style->name(), data);
    };
    const JXStyleList paragraphStyles = manager->sortedParagraphStyles();
    const JXStyleList characterStyles = manager->sortedCharacterStyles();
    // This list can also hold styles of a type other than plain paragraph; they get the combined
    // icon.
    for (const auto& style : paragraphStyles)
        add(style,
            style->type() == JXStyleType::Paragraph ? QStringLiteral("JXStyleParagraph")
                                                    : QStringLiteral("JXStyleCharacterAndParagraph"));
    // The separator is added only between two filled groups, so the list never starts or ends with
    // one.
    if (!paragraphStyles.isEmpty() && !characterStyles.isEmpty())
        m_styles->insertSeparator(m_styles->count());
    for (const auto& style : characterStyles)
        add(style, QStringLiteral("JXStyleCharacter"));
    // If the earlier style is gone, for instance after a change of project, nothing matches and
    // the first entry stays selected, as Qt selects the first item added to an empty pop-up. The
    // check for an empty previous value matters: a separator has no data, so its missing ID would
    // equal the missing previous ID and the separator would be selected.
    for (int index = 0; index < m_styles->count(); ++index) {
        if (!previous.isEmpty()
            && m_styles->itemData(index).toMap().value(QStringLiteral("ID")) == previous.value(QStringLiteral("ID")))
            m_styles->setCurrentIndex(index);
    }
}

// Works out every enabled state afresh from the current project, selection and controls, so it can
// be called at any time and in any order. It must run after each change that affects one of them,
// because nothing polls.
void PLMFormattingFinderPanelController::windowDidUpdate()
{
    const std::unique_ptr<PLMFormattingFinderWindowPort> services = makeFormattingFinderServicesForFrontmostProject();
    const bool project = services != nullptr;
    for (QWidget* control : {static_cast<QWidget*>(m_formattingType), static_cast<QWidget*>(m_containingText),
             static_cast<QWidget*>(m_searchIn), static_cast<QWidget*>(m_tabView)})
        control->setEnabled(project);
    m_replaceLinkButton->setVisible(selectedTag(m_linkType) == 2);
    // Enabled only when the selection is exactly one whole document link, the same test
    // replacePlumenerLinkText applies before it edits.
    m_replaceLinkButton->setEnabled(project && !selectedPlumenerLinkRange(nullptr).isNotFound());
    m_colorWell->setEnabled(selectedTag(m_annotationLimit) != 0);
    m_colorPicker->setEnabled(m_limitColor->isChecked());
    // A search of the entire project is offered whenever there is a project; findFormatting deals
    // with an empty item list itself. For the current editor the items are asked for here, so the
    // buttons are disabled when it shows nothing to search.
    bool canFind = project;
    if (project && selectedTag(m_searchIn) == 1)
        canFind = !services->itemsToSearch(true, nullptr).isEmpty();
    m_findNext->setEnabled(canFind);
    m_findPrevious->setEnabled(canFind);
}

// --- Settings -------------------------------------------------------------------------------------------------

QColor PLMFormattingFinderPanelController::savedFindHighlightColor() const
{
    return storedColor(platform::UserDefaults::standard().dictionaryForKey(SettingsKey),
        QStringLiteral("HighlightsColorPickerButtonColor"), JXColorAdditions::yellowHighlightColor());
}

QColor PLMFormattingFinderPanelController::savedFindTextColor() const
{
    return storedColor(platform::UserDefaults::standard().dictionaryForKey(SettingsKey),
        QStringLiteral("TextColorPickerButtonColor"), QColor(Qt::red));
}

QColor PLMFormattingFinderPanelController::savedFindAnnotationColor() const
{
    return storedColor(platform::UserDefaults::standard().dictionaryForKey(SettingsKey),
        QStringLiteral("AnnotationColorWellColor"), JXColorAdditions::redAnnotationColor());
}

// Runs at the end of a search and not when a control changes. The containing text and the chosen
// style are not stored, so both start afresh with a new panel.
void PLMFormattingFinderPanelController::saveCurrentSettings() const
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // The stored dictionary is read and updated rather than built new, so entries not written this
    // time survive. A highlight search, for example, writes the highlight colour and leaves the
    // stored text colour alone.
    QVariantMap settings = defaults.dictionaryForKey(SettingsKey);
    const int findType = selectedTag(m_formattingType);
    settings.insert(QStringLiteral("FindType"), findType);
    settings.insert(QStringLiteral("SearchIn"), selectedTag(m_searchIn));
    settings.insert(QStringLiteral("LinkType"), selectedTag(m_linkType));
    if (m_colorWell->color().isValid())
        settings.insert(
            QStringLiteral("AnnotationColorWellColor"), platform::UserDefaults::encodeColor(m_colorWell->color()));
    settings.insert(QStringLiteral("LimitAnnotationSearchTag"), selectedTag(m_annotationLimit));
    settings.insert(QStringLiteral("Bold"), m_bold->isChecked());
    settings.insert(QStringLiteral("Italic"), m_italic->isChecked());
    settings.insert(QStringLiteral("Underline"), m_underline->isChecked());
    settings.insert(QStringLiteral("Strikethrough"), m_strikethrough->isChecked());
    settings.insert(QStringLiteral("KWN"), m_keepWithNext->isChecked());
    if (m_colorPicker->color().isValid())
        settings.insert(findType == 0 ? QStringLiteral("HighlightsColorPickerButtonColor")
                                      : QStringLiteral("TextColorPickerButtonColor"),
            platform::UserDefaults::encodeColor(m_colorPicker->color()));
    settings.insert(QStringLiteral("LimitColorSearch"), m_limitColor->isChecked());
    settings.insert(QStringLiteral("RevisionColorTag"), selectedTag(m_revisionColor));
    settings.insert(QStringLiteral("CommentType"), selectedTag(m_commentType));
    defaults.setObject(SettingsKey, settings);
}

void PLMFormattingFinderPanelController::restoreSettings()
{
    const QVariantMap settings = platform::UserDefaults::standard().dictionaryForKey(SettingsKey);
    const auto tagOf = [&settings](const char* key) { return settings.value(QString::fromLatin1(key)).toInt(); };
    const auto boolOf = [&settings](const char* key) { return settings.value(QString::fromLatin1(key)).toBool(); };
    // Missing entries read as 0, which is a valid tag in the other pop-ups. This one has only tags
    // 1 and 2, so its default, the current editor, has to be given explicitly.
    selectTag(m_searchIn, settings.contains(QStringLiteral("SearchIn")) ? tagOf("SearchIn") : 1);
    selectTag(m_linkType, tagOf("LinkType"));
    selectTag(m_annotationLimit, tagOf("LimitAnnotationSearchTag"));
    m_bold->setChecked(boolOf("Bold"));
    m_italic->setChecked(boolOf("Italic"));
    m_underline->setChecked(boolOf("Underline"));
    m_strikethrough->setChecked(boolOf("Strikethrough"));
    m_keepWithNext->setChecked(boolOf("KWN"));
    m_limitColor->setChecked(boolOf("LimitColorSearch"));
    selectTag(m_revisionColor, tagOf("RevisionColorTag"));
    selectTag(m_commentType, tagOf("CommentType"));
    // No colour is restored directly in this method; the call reads the stored one that belongs to
    // the type.
    switchToFindType(tagOf("FindType"));
    // Set explicitly because a stored link type of 0 equals the pop-up's initial choice, so no
    // signal is sent and updateLinkType does not run.
    m_replaceLinkButton->setVisible(selectedTag(m_linkType) == 2);
}

// --- The search -------------------------------------------------------------------------------------------------

PLMFormattingFindCriteria PLMFormattingFinderPanelController::currentCriteria(
    const PLMFormattingFinderWindowPort* services) const
{
    // Takes a snapshot of the controls, so one search uses the same criteria for all items it
    // visits.
    PLMFormattingFindCriteria criteria;
    criteria.findType = selectedTag(m_formattingType);
    criteria.containingText = m_containingText->text();
    criteria.limitColorSearch = m_limitColor->isChecked();
    criteria.pickerColor = m_colorPicker->color();
    criteria.commentType = selectedTag(m_commentType);
    criteria.annotationLimit = selectedTag(m_annotationLimit);
    criteria.annotationColor = m_colorWell->color();
    criteria.revisionLevel = selectedTag(m_revisionColor);
    criteria.hasProject = services != nullptr;
    // Always five entries, with the colour of a level at index level - 1: level 3 is at index 2.
    // Levels without a colour hold an invalid one, which keeps the positions right.
    for (int level = 1; level <= 5; ++level)
        criteria.revisionColors.append(services ? services->revisionColorForLevel(level) : QColor());
    criteria.linkType = selectedTag(m_linkType);
    criteria.bold = m_bold->isChecked();
    criteria.italic = m_italic->isChecked();
    criteria.underline = m_underline->isChecked();
    criteria.strikethrough = m_strikethrough->isChecked();
    criteria.keepWithNext = m_keepWithNext->isChecked();
    const QVariantMap style = m_styles->currentData().toMap();
    criteria.styleID = style.value(QStringLiteral("ID")).toString();
    // Only a pure character style sets this flag; a style that combines character and paragraph
    // formatting is not matched on the character style ID.
    criteria.styleIsCharacterStyle = style.value(QStringLiteral("Type")).toLongLong() == JXStyleType::Character;
    return criteria;
}

void PLMFormattingFinderPanelController::findFormatting(bool forward)
{
    m_notFound->hide();
    // The search runs synchronously and blocks the event loop, so the hidden label would stay on
    // screen until the end without an immediate repaint.
    repaint();
    const std::unique_ptr<PLMFormattingFinderWindowPort> services = makeFormattingFinderServicesForFrontmostProject();
    if (!services) {
        platform::beep();
        return;
    }
    m_progress->startAnimation();
    const PLMFormattingFindCriteria criteria = currentCriteria(services.get());
    // Every return after startAnimation must go through this, or the indicator keeps spinning and
    // the settings are not stored. The return above comes before the animation starts and needs
    // neither.
    const auto finish = [this] {
        saveCurrentSettings();
        m_progress->stopAnimation();
    };

    bool joined = false;
    const PLMBinderDocumentList items = services->itemsToSearch(selectedTag(m_searchIn) == 1, &joined);
    // The loop below relies on this check: it reads items at an index and takes remainders by the
    // list's size, neither of which is possible with an empty list.
    if (items.isEmpty()) {
        platform::beep();
        finish();
        return;
    }
    JXBaseTextView* view = services->currentTextView();
    const PLMBinderDocumentPointer current = services->currentItem();
    // indexOf gives -1 for an item that is not in the list, and the max turns that into 0, the
    // first item.
    qsizetype start = current ? std::max<qsizetype>(0, items.indexOf(current)) : 0;
    const auto match = [&criteria, forward](const platform::AttributedString& text, Range from) {
        return PLMFormattingFinder::matchingFormatRangeInText_startRange_forward(criteria, text, from, forward);
    };

    // Where the search starts in the current item: after (or at) a match under the selection, else at the
    // selection; in a joined text, in the component's own text.
    Range startRange(0, 0);
    std::shared_ptr<platform::TextStorage> startComponent;
    if (current && view && services->textViewShowsItem(*current)) {
        const Range selection = view->selectedRange();
        const Range near = match(*view->textStorage(), selection);
        startRange = selection;
        if (!near.isNotFound()) {
            // Moves the start past a match that is already selected, so repeated clicks advance.
            // With a match at {10, 5} selected, Next starts at 15 and Previous at 10. The overlap
            // test alone misses a caret at the match's first character, since 10 < 10 is false;
            // containsLocation covers that case.
            const bool overlaps = near.location < selection.max() && selection.location < near.max();
            if (overlaps || near.containsLocation(selection.location))
                startRange = forward ? Range(near.max(), 0) : Range(near.location, 0);
        }
        if (JXAggregateTextStorage* joinedText = services->joinedText()) {
            qsizetype component = -1;
            // The selection is measured in the joined text, while the items are searched in their
            // own storages, so the position is converted to the component's coordinates. The
            // component's storage is kept to recognise later which item the position belongs to.
            startRange = joinedText->componentRangeForAggregateRange_componentIndex(startRange, &component);
            if (component >= 0 && component < joinedText->numberOfComponents())
                startComponent = joinedText->textStorageForComponentAtIndex(component);
        }
    }

    qsizetype index = start;
    bool lastPass = false;
    bool first = true;
    // Visits each item once and the starting item a second time. With three items and start 1,
    // Next goes 1, 2, 0, 1 and Previous goes 1, 0, 2, 1. Items that are null, not text or without
    // a storage are passed over but still count as steps, so the loop always reaches its end.
    for (;;) {
        const PLMBinderDocumentPointer item = items.at(index);
        if (item && item->isTextType()) {
            if (const std::shared_ptr<platform::TextStorage> text = services->mainTextStorage(item)) {
                Range from = Range::notFound();
                if (first && !lastPass) {
                    from = startRange;
                    // A position in another component, or beyond this text, is dropped.
                    if (from.max() > text->length() || (joined && startComponent && startComponent != text))
                        from = Range::notFound();
                }
                // A start of "not found" makes the finder begin at the text's start, or at its end
                // when going backwards, as is wanted for every item but the first.
                const Range found = match(*text, from);
                if (!found.isNotFound()) {
                    showMatch(*services, item, found);
                    finish();
                    return;
                }
            }
        }
        // Reached only when the second visit to the starting item has failed too. That visit
        // covers the part of the item the first one skipped, so a single match that is already
        // selected is found again instead of being reported as missing.
        if (lastPass) {
            platform::beep();
            m_notFound->show();
            finish();
            return;
        }
        first = false;
        // The size is added before the remainder because C++ keeps the sign of a negative operand:
        // from index 0 of 3, -1 + 3 gives 2, the last item. A list of one item returns to itself
        // and goes straight into the last pass.
        index = forward ? (index + 1) % items.size() : (index - 1 + items.size()) % items.size();
        // Back at the starting item: searched once more from its start (or end).
        if (index == start)
            lastPass = true;
    }
}

void PLMFormattingFinderPanelController::showMatch(
    PLMFormattingFinderWindowPort& services, const PLMBinderDocumentPointer& item, Range range)
{
    services.showMatch(item, range);
}

// --- Document links ----------------------------------------------------------------------------------------------

Range PLMFormattingFinderPanelController::selectedPlumenerLinkRange(QString* uniqueID) const
{
    const std::unique_ptr<PLMFormattingFinderWindowPort> services = makeFormattingFinderServicesForFrontmostProject();
    JXBaseTextView* view = services ? services->currentTextView() : nullptr;
    if (!view || !view->textStorage())
        return Range::notFound();
    const Range selection = view->selectedRange();
    const platform::TextStorage& text = *view->textStorage();
    // An empty selection cannot cover a link. Together with the upper bound this also guarantees
    // that the selection's location is a valid character index for the attribute lookup below.
    if (selection.length == 0 || selection.max() > text.length())
        return Range::notFound();
    Range run;
    const QVariant link
        = text.attribute(platform::LinkAttributeName, selection.location, &run, Range(0, text.length()));
    const QString identifier = JXURLAdditions::plumenerLinkUniqueID(link);
    // The selection must match the link's run exactly. For a link at {10, 5}, selecting {10, 4} or
    // {9, 6} gives "not found", so a replacement cannot leave part of the old link text behind or
    // take in text around it.
    if (identifier.isEmpty() || run != selection)
        return Range::notFound();
    // Written only on success; on every other path the caller's string is left unchanged. Callers
    // that need just the range pass null.
    if (uniqueID)
        *uniqueID = identifier;
    return selection;
}

void PLMFormattingFinderPanelController::replacePlumenerLinkText()
{
    const std::unique_ptr<PLMFormattingFinderWindowPort> services = makeFormattingFinderServicesForFrontmostProject();
    QString identifier;
    const Range range = selectedPlumenerLinkRange(&identifier);
    // An unusable selection and a linked item without a title both end up as an empty title, so
    // the one check below handles them and existing link text is never replaced with nothing.
    const QString title = services && !range.isNotFound() ? services->titleOfLinkedItem(identifier) : QString();
    JXBaseTextView* view = services ? services->currentTextView() : nullptr;
    if (title.isEmpty() || !view) {
        platform::beep();
        return;
    }
    // The view is asked before its storage is touched, and a refusal ends the command with the
    // text unchanged. Once the edit is made, didChangeText must follow to complete the pair.
    if (!view->shouldChangeTextInRange(range, title))
        return;
    view->textStorage()->replaceCharacters(range, title);
    view->didChangeText();
    // The new title usually differs in length from the old text, so the selection is set again to
    // cover all of it. From {10, 5}, a title of 12 characters gives {10, 12}.
    view->setSelectedRange(Range(range.location, title.length()));
    if (platform::UndoManager* undo = view->undoManager(); undo && !undo->isUndoing())
        undo->setActionName(platform::localized("Update Document Link"));
}
