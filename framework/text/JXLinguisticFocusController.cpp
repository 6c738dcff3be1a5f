/*
 * Highlights one kind of text, such as nouns or direct speech, by fading everything else in the
 * text view the user works in. A panel button sets the selected type; reloadFocusInCurrentTextView
 * then finds the view, computes the ranges, applies them to its layout manager and records the
 * type in a table keyed by that manager. The table is the lasting state: whenever the focus moves,
 * windowDidUpdate reads the selection back from it, so each text keeps its own type. Closing the
 * panel clears every recorded layout manager.
 */
#include "JXLinguisticFocusController.h"

#include "framework/text/JXDirectSpeech.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXPartOfSpeechTagger.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Colors.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/SpellChecker.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>

using platform::Range;

namespace jxlinguisticfocus {

// One row per focus type, giving its button title, the nouns for the count line and the lexical
// class to look for. The class is read only for parts of speech, so the value in the first two
// rows has no effect.
struct FocusTypeInfo {
    const char* buttonTitle;
    const char* singular;
    const char* plural;
    JXLexicalClass lexicalClass;
};

// Indexed by focus type.
const FocusTypeInfo FocusTypes[] = {
    {"None", "", "", JXLexicalClass::Other},
    {"Direct Speech", "quote", "quotes", JXLexicalClass::Other},
    {"Nouns", "noun", "nouns", JXLexicalClass::Noun},
    {"Pronouns", "pronoun", "pronouns", JXLexicalClass::Pronoun},
    {"Verbs", "verb", "verbs", JXLexicalClass::Verb},
    {"Adjectives", "adjective", "adjectives", JXLexicalClass::Adjective},
    {"Adverbs", "adverb", "adverbs", JXLexicalClass::Adverb},
    {"Prepositions", "preposition", "prepositions", JXLexicalClass::Preposition},
    {"Conjunctions", "conjunction", "conjunctions", JXLexicalClass::Conjunction},
};
constexpr qint64 FocusTypeCount = qint64(std::size(FocusTypes));

bool isPartOfSpeech(qint64 type)
{
    return type >= JXLinguisticFocusController::Nouns && type < FocusTypeCount;
}

// The language the parts of speech are looked for in: the spell checker's, else the user's.
QString taggingLanguage()
{
    const QString language = platform::SpellChecker::shared().language();
    return language.isEmpty() ? QLocale().name() : language;
}

// The text view that a focus widget belongs to (the view or a child of it).
platform::TextView* textViewOf(QWidget* widget)
{
    // The walk ends at the first window, because a tool window or dialog can have a parent widget
    // in another window whose text view must not be picked up.
    for (QWidget* candidate = widget; candidate; candidate = candidate->parentWidget()) {
        if (auto* view = qobject_cast<platform::TextView*>(candidate))
            return view;
        if (candidate->isWindow())
            break;
    }
    return nullptr;
}

} // namespace jxlinguisticfocus

using namespace jxlinguisticfocus;

JXLinguisticFocusController& JXLinguisticFocusController::sharedInstance()
{
    // Kept for the application's life, like its window.
    static JXLinguisticFocusController* controller = new JXLinguisticFocusController;
    return *controller;
}

JXLinguisticFocusController::JXLinguisticFocusController()
{
    JXDirectSpeech::registerDefaults();
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Without a stored value the member's initial fade stays. A stored one is clamped, since the
    // rest of the code relies on a fade from 0 to 1.
    if (defaults.objectForKey(JXLinguisticFocusFadeKey).isValid())
        m_fade = std::clamp(defaults.doubleForKey(JXLinguisticFocusFadeKey), 0.0, 1.0);
    // The connection's context is the application, not this controller, so it would outlive the
    // controller. The destructor therefore disconnects it by its handle.
    if (qApp) {
        m_focusConnection
            = QObject::connect(qApp, &QApplication::focusChanged, qApp, [this] { applicationFocusChanged(); });
    }
}

JXLinguisticFocusController::~JXLinguisticFocusController()
{
    QObject::disconnect(m_focusConnection);
    clearAll();
}

std::unique_ptr<QWidget> JXLinguisticFocusController::makeWindow()
{
    auto window = std::make_unique<QWidget>(nullptr, Qt::Tool);
    window->setObjectName(QStringLiteral("LinguisticFocusPanel"));
    window->setWindowTitle(platform::localized("Linguistic Focus"));
    return window;
}

void JXLinguisticFocusController::windowDidLoad()
{
    QWidget* panel = window();
    auto* layout = new QVBoxLayout(panel);
    auto* grid = new QGridLayout;
    auto* group = new QButtonGroup(panel);
    group->setExclusive(true);
    // Buttons are made in type order, three to a row: type 4, Verbs, lands in row 1, column 1.
    // buttonForFocusType uses the type as an index into m_buttons, so this order must be kept.
    for (qint64 type = 0; type < FocusTypeCount; ++type) {
        auto* button = new QPushButton(platform::localized(QString::fromLatin1(FocusTypes[type].buttonTitle)), panel);
        button->setCheckable(true);
        button->setProperty("tag", type);
        button->setObjectName(QStringLiteral("LinguisticFocusButton%1").arg(type));
        group->addButton(button, int(type));
        grid->addWidget(button, int(type / 3), int(type % 3));
        QObject::connect(button, &QPushButton::clicked, panel, [this, type] { changeFocus(type); });
        m_buttons.append(button);
    }
    layout->addLayout(grid);

    auto* fadeRow = new QHBoxLayout;
    fadeRow->addWidget(new QLabel(platform::localized("Fade:"), panel));
    m_fadeSlider = new QSlider(Qt::Horizontal, panel);
    m_fadeSlider->setRange(0, 100);
    // Set before the signal is connected, so showing the stored fade does not count as a change by
    // the user. The slider holds whole percents: 0.35 is shown as 35.
    m_fadeSlider->setValue(int(std::lround(m_fade * 100)));
    QObject::connect(m_fadeSlider, &QSlider::valueChanged, panel, [this](int value) { setFade(value / 100.0); });
    fadeRow->addWidget(m_fadeSlider, 1);
    auto* reloadButton = new QPushButton(platform::localized("Refresh"), panel);
    reloadButton->setObjectName(QStringLiteral("LinguisticFocusReload"));
    QObject::connect(reloadButton, &QPushButton::clicked, panel, [this] { reload(); });
    fadeRow->addWidget(reloadButton);
    layout->addLayout(fadeRow);

    // Page 0: the count line; page 1: the progress indicator while computing.
    m_tabView = new QStackedWidget(panel);
    m_countTextField = new QLabel(m_tabView);
    m_countTextField->setAlignment(Qt::AlignCenter);
    m_progressIndicator = new QProgressBar(m_tabView);
    // An equal minimum and maximum make Qt show a busy indicator without a percentage.
    m_progressIndicator->setRange(0, 0);
    m_tabView->addWidget(m_countTextField);
    m_tabView->addWidget(m_progressIndicator);
    m_tabView->setCurrentIndex(0);
    layout->addWidget(m_tabView);
    m_countTextField->clear();
    // Keeps its room when hidden, so the panel does not jump.
    QSizePolicy policy = m_tabView->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_tabView->setSizePolicy(policy);
    m_tabView->hide();
    setWindowFrameAutosaveName(QStringLiteral("LinguisticFocusFrame"));
    updateButtons();
}

void JXLinguisticFocusController::showWindow()
{
    // Noted before the panel is shown, because showing it can make it the active window.
    QWidget* active = QApplication::activeWindow();
    if (active && active != window())
        m_keyWindow = active;
    platform::WindowController::showWindow();
    // The panel shows without taking the focus from the text the user works in.
    if (m_keyWindow)
        m_keyWindow->activateWindow();
    if (m_selectedFocusType != None)
        reloadFocusInCurrentTextView();
    windowDidUpdate();
}

void JXLinguisticFocusController::close()
{
    // The remembered window is forgotten as well, so a later lookup starts from whichever window
    // is active then.
    m_keyWindow.clear();
    clearAll();
    platform::WindowController::close();
}

void JXLinguisticFocusController::windowWillClose()
{
    // Also reached after close() has cleared everything; a second clearing finds an empty table
    // and changes nothing.
    clearAll();
    platform::WindowController::windowWillClose();
}

void JXLinguisticFocusController::changeFocus(qint64 type)
{
    // The selection is set first because the reload reads it. The update afterwards takes it back
    // from the table, so a click without a usable text view ends with None selected again.
    m_selectedFocusType = type;
    reloadFocusInCurrentTextView();
    windowDidUpdate();
}

void JXLinguisticFocusController::reload()
{
    reloadFocusInCurrentTextView();
}

void JXLinguisticFocusController::setFade(double fade)
{
    m_fade = std::clamp(fade, 0.0, 1.0);
    // When the slider itself caused the change, its value already matches: 35 becomes 0.35 and
    // rounds back to 35. For a change from elsewhere the slider is moved with its signals blocked,
    // otherwise it would call setFade a second time.
    if (m_fadeSlider && m_fadeSlider->value() != int(std::lround(m_fade * 100))) {
        const QSignalBlocker blocker(m_fadeSlider);
        m_fadeSlider->setValue(int(std::lround(m_fade * 100)));
    }
    platform::UserDefaults::standard().setDouble(JXLinguisticFocusFadeKey, m_fade);
    reloadFocusInCurrentTextView();
}

platform::TextView* JXLinguisticFocusController::currentTextView()
{
    QWidget* active = QApplication::activeWindow();
    // Remembers the last active window other than the panel, so a click in the panel still works
    // on the text behind it. The loaded check comes first, so window() is not called for a panel
    // that has not been loaded.
    if (active && (!isWindowLoaded() || active != window()))
        m_keyWindow = active;
    if (!m_keyWindow || !m_keyWindow->isVisible())
        return nullptr;
    // Qt keeps a focus widget for each window even while another window is active, so this still
    // finds the text after the panel has taken the focus.
    return textViewOf(m_keyWindow->focusWidget());
}

// The view hands out a plain pointer, while the table needs a weak reference to the shared object.
// The owner is found in the storage's list; a manager not listed there gives null and gets no
// focus.
std::shared_ptr<platform::LayoutManager> JXLinguisticFocusController::sharedLayoutManager(
    platform::TextView& view) const
{
    platform::LayoutManager* manager = view.layoutManager();
    platform::TextStorage* storage = view.textStorage();
    if (!manager || !storage)
        return nullptr;
    for (const std::shared_ptr<platform::LayoutManager>& candidate : storage->layoutManagers()) {
        if (candidate.get() == manager)
            return candidate;
    }
    return nullptr;
}

void JXLinguisticFocusController::dropDeadEntries()
{
    // The table holds weak references and keeps no layout manager alive, so entries of closed
    // texts have to be removed here.
    std::erase_if(m_layoutManagersTable, [](const auto& entry) { return entry.first.expired(); });
}

qint64 JXLinguisticFocusController::focusTypeForLayoutManager(const platform::LayoutManager* layoutManager) const
{
    for (const auto& [weak, type] : m_layoutManagersTable) {
        const std::shared_ptr<platform::LayoutManager> manager = weak.lock();
        // An expired entry locks to null and is skipped, so passing null never matches one and
        // gives None.
        if (manager && manager.get() == layoutManager)
            return type;
    }
    return None;
}

void JXLinguisticFocusController::reloadFocusInCurrentTextView()
{
    platform::TextView* view = currentTextView();
    const std::shared_ptr<platform::LayoutManager> manager = view ? sharedLayoutManager(*view) : nullptr;
    if (!view || !manager) {
        platform::beep();
        return;
    }
    dropDeadEntries();
    auto entry = std::find_if(m_layoutManagersTable.begin(), m_layoutManagersTable.end(),
        [&](const auto& candidate) { return candidate.first.lock() == manager; });
    if (m_selectedFocusType == None) {
        // None is stored as the absence of an entry, so the highlighting is removed and the entry
        // erased without any search of the text.
        setLinguisticFocusRanges_type_fade(*manager, {}, None, 0);
        if (entry != m_layoutManagersTable.end())
            m_layoutManagersTable.erase(entry);
        if (m_countTextField) {
            m_countTextField->clear();
            m_countTextField->hide();
            m_tabView->hide();
        }
        return;
    }
    // Set before the event loop runs. The events can call windowDidUpdate, which would otherwise
    // replace the new selection with the old type still in the table.
    m_reloading = true;
    // The panel's widgets exist only after windowDidLoad; with these checks a reload also works
    // before the panel is loaded.
    if (m_tabView) {
        m_tabView->setCurrentIndex(1);
        m_tabView->show();
    }
    // One pass of the event loop, so that the panel shows its progress before the work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    const QList<Range> ranges
        = view->textStorage() ? rangesForFocusType_inText(m_selectedFocusType, *view->textStorage()) : QList<Range>();
    // The view may have gone while the events ran.
    if (entry = std::find_if(m_layoutManagersTable.begin(), m_layoutManagersTable.end(),
            [&](const auto& candidate) { return candidate.first.lock() == manager; });
        entry != m_layoutManagersTable.end()) {
        // The entry is searched for again because a handler run by the event pass may have changed
        // the table, which would leave the earlier iterator invalid.
        entry->second = m_selectedFocusType;
    } else {
        m_layoutManagersTable.emplace_back(manager, m_selectedFocusType);
    }
    setLinguisticFocusRanges_type_fade(*manager, ranges, m_selectedFocusType, m_fade);
    if (m_countTextField) {
        // A count of zero is shown too, and the type stays recorded, so the panel goes on showing
        // the chosen type for a text without matches.
        m_countTextField->setText(countStringForCount_focusType(ranges.size(), m_selectedFocusType));
        m_countTextField->show();
        m_tabView->setCurrentIndex(0);
    }
    m_reloading = false;
}

void JXLinguisticFocusController::clearAll()
{
    // Clears every recorded text, not just the current one; managers that no longer exist are
    // passed over.
    for (const auto& [weak, type] : m_layoutManagersTable) {
        if (const std::shared_ptr<platform::LayoutManager> manager = weak.lock())
            setLinguisticFocusRanges_type_fade(*manager, {}, None, 0);
    }
    m_layoutManagersTable.clear();
    if (m_countTextField) {
        m_countTextField->clear();
        m_countTextField->hide();
        m_tabView->hide();
    }
}

void JXLinguisticFocusController::applicationFocusChanged()
{
    if (isWindowLoaded() && window()->isVisible())
        windowDidUpdate();
}

void JXLinguisticFocusController::windowDidUpdate()
{
    // Called before the reloading check, so a newly active window is remembered even while a
    // reload is running.
    platform::TextView* view = currentTextView();
    if (m_reloading)
        return;
    m_enabled = view != nullptr;
    dropDeadEntries();
    // If one text has Nouns recorded and another has nothing, moving the focus from the first to
    // the second switches the panel from Nouns to None, and moving back restores Nouns.
    const qint64 type = view ? focusTypeForLayoutManager(view->layoutManager()) : None;
    if (type != m_selectedFocusType)
        m_selectedFocusType = type;
    updateButtons();
}

void JXLinguisticFocusController::updateButtons()
{
    const bool tags = JXPartOfSpeechTagger::shared().supportsLanguage(taggingLanguage());
    for (QAbstractButton* button : m_buttons) {
        const qint64 type = button->property("tag").toLongLong();
        // None has a button of its own, so each valid selection has one to check, and the
        // exclusive group then unchecks the previous one.
        button->setChecked(type == m_selectedFocusType);
        // None and Direct Speech need no tagger and stay available in every language.
        const bool available = !isPartOfSpeech(type) || tags;
        button->setEnabled(m_enabled && available);
        button->setToolTip(
            available ? QString() : platform::localized("Parts of speech are found in English text only."));
    }
}

QString JXLinguisticFocusController::countText() const
{
    // isHidden() looks at the label's own state, so the text can be read even when the panel
    // around it is not on screen. The result is empty before the panel is loaded.
    return m_countTextField && !m_countTextField->isHidden() ? m_countTextField->text() : QString();
}

QAbstractButton* JXLinguisticFocusController::buttonForFocusType(qint64 type)
{
    // Called for its effect: the buttons are made when the window is loaded.
    window();
    return type >= 0 && type < m_buttons.size() ? m_buttons.at(type) : nullptr;
}

QList<Range> JXLinguisticFocusController::rangesForFocusType_inText(qint64 type, const platform::AttributedString& text)
{
    // Handled before the language check, since only the search for parts of speech depends on the
    // tagger.
    if (type == DirectSpeech)
        return JXDirectSpeech::directSpeechRangesForText(text);
    if (!isPartOfSpeech(type))
        return {};
    const JXPartOfSpeechTagger& tagger = JXPartOfSpeechTagger::shared();
    if (!tagger.supportsLanguage(taggingLanguage()))
        return {};
    QList<Range> ranges;
    const JXLexicalClass wanted = FocusTypes[type].lexicalClass;
    for (const JXTaggedToken& token : tagger.tagsForString(text.string())) {
        // Each matching token adds its own range and neighbours are not merged, so the number of
        // ranges is also the number shown in the panel.
        if (token.lexicalClass == wanted)
            ranges.append(token.range);
    }
    return ranges;
}

QString JXLinguisticFocusController::countStringForCount_focusType(qsizetype count, qint64 type)
{
    // Rejects None and unknown types before the table is indexed. For Nouns, a count of 1 gives "1
    // noun", while 0 and 2 give "0 nouns" and "2 nouns" in English.
    if (type <= None || type >= FocusTypeCount)
        return {};
    const char* noun = count == 1 ? FocusTypes[type].singular : FocusTypes[type].plural;
    return QLocale().toString(count) + QLatin1Char(' ') + platform::localized(QString::fromLatin1(noun));
}

void JXLinguisticFocusController::setLinguisticFocusRanges_type_fade(
    platform::LayoutManager& layoutManager, const QList<Range>& ranges, qint64 type, double fade)
{
    // A JXLayoutManager applies the focus itself; the code below does the same job for other
    // layout managers with temporary attributes, which leave the stored text unchanged.
    if (auto* editors = dynamic_cast<JXLayoutManager*>(&layoutManager)) {
        editors->setLinguisticFocusRanges_type_fade(ranges, type, fade);
        return;
    }
    platform::TextStorage* storage = layoutManager.textStorage();
    if (!storage)
        return;
    const qsizetype length = storage->length();
    // Both attributes are removed from the whole text first, so nothing of an earlier focus
    // remains. This also removes temporary foreground and background colours that other code has
    // set.
    layoutManager.removeTemporaryAttribute(platform::ForegroundColorAttributeName, Range(0, length));
    layoutManager.removeTemporaryAttribute(platform::BackgroundColorAttributeName, Range(0, length));
    // Without matches the text keeps its normal look instead of being faded as a whole.
    if (type == None || ranges.isEmpty())
        return;
    QColor background;
    // The fade blends towards the background of the first container's text view; without a view or
    // a valid colour, white is used.
    if (!layoutManager.textContainers().empty() && layoutManager.textContainers().front()->textView())
        background = layoutManager.textContainers().front()->textView()->backgroundColor();
    if (!background.isValid())
        background = Qt::white;
    QColor faded = platform::blendedColor(Qt::black, fade, background);
    if (!faded.isValid())
        faded = platform::blendedColor(Qt::black, fade, Qt::white);
    layoutManager.addTemporaryAttributes({{platform::ForegroundColorAttributeName, faded},
                                             {platform::BackgroundColorAttributeName, QColor(Qt::transparent)}},
        Range(0, length));
    // Must come after the fade, which covers the whole text; in the opposite order it would
    // overwrite the black of the matches.
    layoutManager.addTemporaryAttributeInRanges(platform::ForegroundColorAttributeName, QColor(Qt::black), ranges);
}
