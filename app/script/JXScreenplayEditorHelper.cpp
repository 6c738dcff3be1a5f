// The screenplay helper's set-up: its connections, the element menu and pop-up, the prompt and the
// notifications of its text view.
#include "app/script/JXScreenplayEditorHelper.h"

#include "app/script/JXScreenplayEditorHelperPrivate.h"
#include "app/script/JXScriptElementKeys.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QAbstractItemView>
#include <QKeyEvent>

using platform::Range;

JXScreenplayHelperSharedState& JXScreenplayHelperSharedState::shared()
{
    // Built on first use and kept until the process ends. A value one helper sets is seen by all
    // the others, so it has to be reset by whoever set it.
    static JXScreenplayHelperSharedState state;
    return state;
}

namespace {

// Hands the events of the menu (or of the pop-up's list) to the helper.
class EventFilter : public QObject {
public:
    // The function passed in captures the helper, which owns this object and so outlives its use.
    explicit EventFilter(std::function<bool(QObject*, QEvent*)> filter)
        : m_filter(std::move(filter))
    {
    }
    // Returning true stops the event before it reaches the watched object.
    bool eventFilter(QObject* watched, QEvent* event) override { return m_filter(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> m_filter;
};

// Holds the item's letter for menuKeyFilter, which compares this property and not the item's
// shortcut.
const char* const KeyEquivalentProperty = "screenplayKeyEquivalent";

// Every helper alive, for the look-up from a text view.
QList<JXScreenplayEditorHelper*>& liveHelpers()
{
    // The pointers are not owned: the constructor adds the helper and the destructor must take it
    // out, or the look-up would read a deleted object.
    static QList<JXScreenplayEditorHelper*> helpers;
    return helpers;
}

} // namespace

JXScreenplayEditorHelper* JXScreenplayEditorHelper::helperForTextView(const platform::TextView* textView)
{
    for (JXScreenplayEditorHelper* helper : liveHelpers()) {
        if (helper->servesTextView(textView))
            return helper;
    }
    return nullptr;
}

bool JXScreenplayEditorHelper::servesTextView(const platform::TextView* textView) const
{
    // The pointer clears itself when the text view is destroyed, so a helper left without its view
    // serves none.
    if (!m_textView || !textView)
        return false;
    if (textView == m_textView)
        return true;
    const platform::LayoutManager* manager = m_textView->layoutManager();
    // Pages of one text share a layout manager. The null test matters, since two views without a
    // manager would otherwise compare as equal.
    return manager && textView->layoutManager() == manager;
}

// The key filter is created before the body runs because reloadMenu, called at its end, installs
// it on the menu.
JXScreenplayEditorHelper::JXScreenplayEditorHelper()
    : m_menuKeyFilter(std::make_unique<EventFilter>(
        [this](QObject* watched, QEvent* event) { return menuKeyFilter(watched, event); }))
{
    m_elements.setScriptElements(JXScreenplayTextHelper::defaultScreenplayElements());
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    liveHelpers().append(this);
    // The helper's text view, or another page of its text.
    const auto mine = [this](const platform::Notification& notification) {
        // Outside script mode every notification is ignored, so setTextMode has to bring the
        // pop-up and prompt up to date itself.
        if (!m_textView || m_textMode != 1)
            return false;
        // The notification's object is an untyped address. The view is converted to TextView
        // first, since a pointer to another class of the same object may hold a different address.
        if (notification.object == static_cast<const void*>(static_cast<platform::TextView*>(m_textView)))
            return true;
        const platform::LayoutManager* manager = m_textView->layoutManager();
        if (!manager)
            return false;
        // Typing on a later page is reported by that page's own text view, so all containers of
        // the layout manager are searched.
        return std::any_of(manager->textContainers().cbegin(), manager->textContainers().cend(),
            [&](const std::shared_ptr<platform::TextContainer>& container) {
                return container->textView() && notification.object == static_cast<const void*>(container->textView());
            });
    };
    // Registered without an object, so the block hears every text view and mine picks out the
    // right ones. In return, setTextView need not register again.
    m_observers.push_back(center.addObserver(
        this, platform::TextDidChangeNotification, nullptr, [this, mine](const platform::Notification& n) {
            if (mine(n))
                textDidChange();
        }));
    m_observers.push_back(center.addObserver(this, platform::TextViewDidChangeTypingAttributesNotification, nullptr,
        [this, mine](const platform::Notification& n) {
            if (mine(n))
                textViewDidChangeTypingAttributes();
        }));
    m_observers.push_back(center.addObserver(
        this, platform::TextViewDidChangeSelectionNotification, nullptr, [this, mine](const platform::Notification& n) {
            if (mine(n))
                textViewDidChangeSelection();
        }));
    reloadMenu();
}

JXScreenplayEditorHelper::~JXScreenplayEditorHelper()
{
    liveHelpers().removeAll(this);
    // Calls still waiting for the run loop would otherwise reach the deleted helper, and so would
    // the observers removed next, whose blocks capture it.
    platform::cancelPreviousPerformRequests(this);
    for (const platform::ObserverId id : m_observers)
        platform::NotificationCenter::defaultCenter().removeObserver(id);
    // The pop-up is not owned: it may be gone already, or it may live on after the helper.
    if (m_elementsPopup && m_elementsPopup->view())
        m_elementsPopup->view()->removeEventFilter(m_menuKeyFilter.get());
}

void JXScreenplayEditorHelper::setScriptElements_paragraphStyleUnits(
    const JXScreenplayTextHelper::ElementList& list, quint64 units)
{
    // The tag the caret had, kept across the new table.
    const qint64 tag = m_textView && storage() && storage()->length() > 0 ? currentElementTag() : 0;
    // The tag is read before this line because it is found by matching attributes against the old
    // table.
    m_elements.setScriptElements(list);
    m_elements.setParagraphStyleUnits(units);
    reloadMenu();
    // A tag the new table lacks is ignored there, so the typing attributes then stay as they were.
    // An empty text asks for tag 0, the first element.
    if (m_textMode == 1 && m_textView)
        setTypingAttributesForElement(tag);
}

platform::TextStorage* JXScreenplayEditorHelper::storage() const
{
    return m_textView ? m_textView->textStorage() : nullptr;
}

qint64 JXScreenplayEditorHelper::currentElementTag() const
{
    if (!m_textView)
        return m_elements.generalTextTag();
    return m_elements.elementTagForAttributes(m_textView->typingAttributes());
}

qint64 JXScreenplayEditorHelper::elementTagAtIndex(qsizetype index) const
{
    const platform::TextStorage* text = storage();
    // An empty last paragraph has no character to ask: with length 10, index 10 falls back to the
    // typing attributes.
    if (!text || index < 0 || index >= text->length())
        return currentElementTag();
    return m_elements.elementTagForAttributes(text->attributesAtIndex(index));
}

platform::Attributes JXScreenplayEditorHelper::defaultTypingAttributes() const
{
    return m_elements.typingAttributesForScriptAttributes(
        m_elements.defaultTypingAttributes(), m_textView ? m_textView->typingAttributes() : platform::Attributes());
}

void JXScreenplayEditorHelper::setTypingAttributesForElement(qint64 tag)
{
    if (!m_textView)
        return;
    const auto entry = m_elements.scriptElementAttributes().constFind(tag);
    if (entry == m_elements.scriptElementAttributes().cend())
        return;
    // The element's attributes are combined with the present ones, not put in place of them
    // blindly, so the current typing attributes are passed in too.
    m_textView->setTypingAttributes(
        m_elements.typingAttributesForScriptAttributes(*entry, m_textView->typingAttributes()));
}

// --- Connections

void JXScreenplayEditorHelper::setTextView(platform::TextView* textView)
{
    // The observers read this pointer at each notification, so changing it is enough to move the
    // helper to another view.
    m_textView = textView;
    updateFormatting();
}

void JXScreenplayEditorHelper::setElementsPopup(QComboBox* popup)
{
    // The old list lets go of the filter first; otherwise keys typed there would still choose
    // items in the new pop-up.
    if (m_elementsPopup && m_elementsPopup->view())
        m_elementsPopup->view()->removeEventFilter(m_menuKeyFilter.get());
    m_elementsPopup = popup;
    if (m_elementsPopup && m_elementsPopup->view())
        m_elementsPopup->view()->installEventFilter(m_menuKeyFilter.get());
    reloadMenu();
}

void JXScreenplayEditorHelper::setPromptField(QLabel* field)
{
    m_promptField = field;
    updatePrompt();
}

// --- Element menu

void JXScreenplayEditorHelper::reloadMenu()
{
    // The new menu is completed before it replaces the old one, which is deleted with its items. A
    // pointer kept from scriptElementsMenu is therefore invalid after a reload and must be fetched
    // again on the notification.
    auto menu = std::make_unique<platform::Menu>(platform::localized("Script Menu"));
    menu->installEventFilter(m_menuKeyFilter.get());
    const qint64 n = m_elements.generalTextTag();
    // With the seven built-in elements, tags 0 to 6 are the elements, 7 is general text ("g") and
    // 8 is centred general text ("e").
    for (qint64 tag = 0; tag < n + 2; ++tag) {
        QString key;
        if (tag < n) {
            const QVariant value = m_elements.scriptElements().at(tag).value(JXScriptElementKeyEquivalentKey);
            key = value.isNull() ? QString() : value.toString();
        } else {
            key = tag == n ? QStringLiteral("g") : QStringLiteral("e");
        }
        auto* item = new platform::MenuItem(m_elements.stringForElement(tag));
        item->setTag(tag);
        if (!key.isEmpty()) {
            // Only the first character counts, as menuKeyFilter compares against a single typed
            // one.
            item->setProperty(KeyEquivalentProperty, key.left(1));
            // Shown beside the title; bare keys are never the window's shortcuts (a typed "s" stays an "s").
            item->setShortcut(QKeySequence(key.left(1).toUpper()));
            item->setShortcutContext(Qt::WidgetShortcut);
        }
        menu->addItem(item);
    }
    m_scriptElementsMenu = std::move(menu);
    if (m_elementsPopup) {
        // Clearing and refilling move the current index; without the blocker, listeners would take
        // that for a change of element.
        const QSignalBlocker blocker(m_elementsPopup);
        m_elementsPopup->clear();
        for (const platform::MenuItem* item : m_scriptElementsMenu->items())
            m_elementsPopup->addItem(item->title(), item->tag());
        // Refilling leaves the first item current, so the caret's element is selected again.
        if (m_textView)
            selectPopupItemForTag(currentElementTag());
    }
    // Posted last, so that listeners find the menu and the pop-up already matching.
    platform::NotificationCenter::defaultCenter().post(JXScreenplayHelperDidUpdateElementsMenuNotification, this);
}

bool JXScreenplayEditorHelper::menuKeyFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Only single characters without Control, Alt or Meta pass. Shift is allowed and the text is
    // put in lower case, so "S" and "s" choose the same item.
    if (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier) || key->text().size() != 1)
        return false;
    const QString typed = key->text().toLower();
    for (platform::MenuItem* item : m_scriptElementsMenu->items()) {
        if (item->property(KeyEquivalentProperty).toString().toLower() != typed)
            continue;
        // Qt sends this event before the key press to ask whether a shortcut may have the key.
        // Accepting it makes the key arrive here as an ordinary press, which then makes the
        // choice.
        if (event->type() == QEvent::ShortcutOverride) {
            // The open menu takes the key itself.
            event->accept();
            return true;
        }
        // Copied now, before the menu or pop-up is closed.
        const qint64 tag = item->tag();
        if (watched == m_scriptElementsMenu.get()) {
            m_scriptElementsMenu->close();
            item->trigger();
        } else if (m_elementsPopup) {
            const int index = m_elementsPopup->findData(tag);
            m_elementsPopup->hidePopup();
            if (index >= 0) {
                m_elementsPopup->setCurrentIndex(index);
                // Qt emits this signal only for the user's own choice, not for setCurrentIndex, so
                // it is sent by hand.
                Q_EMIT m_elementsPopup->activated(index);
            }
        }
        return true;
    }
    // Keys that match nothing go on to the list, so arrows, Return and Escape keep working.
    return false;
}

void JXScreenplayEditorHelper::selectPopupItemForTag(qint64 tag)
{
    if (!m_elementsPopup)
        return;
    const QSignalBlocker blocker(m_elementsPopup);
    // A tag without an item gives index -1, which leaves the pop-up with nothing selected. The
    // signals are blocked because following the caret is not a choice.
    m_elementsPopup->setCurrentIndex(m_elementsPopup->findData(tag));
}

void JXScreenplayEditorHelper::changeCurrentElement(QObject* sender)
{
    // Tag 0 is a real element, so "no tag" needs a state of its own.
    std::optional<qint64> tag;
    if (const auto* item = qobject_cast<const platform::MenuItem*>(sender)) {
        tag = item->tag();
    } else if (const auto* popup = qobject_cast<const QComboBox*>(sender)) {
        // Without a selection the data would read as 0 and turn the paragraph into the first
        // element.
        if (popup->currentIndex() >= 0)
            tag = popup->currentData().toLongLong();
    } else if (sender && sender->property("tag").isValid()) {
        tag = sender->property("tag").toLongLong();
    }
    if (tag)
        setCurrentElement(*tag);
}

void JXScreenplayEditorHelper::showElementsMenu()
{
    if (m_textMode == 1 && m_elementsPopup)
        m_elementsPopup->showPopup();
}

void JXScreenplayEditorHelper::setTextMode(quint64 mode)
{
    if (mode == m_textMode)
        return;
    // Stored before updateFormatting, which reads it, as does the test for incoming notifications.
    m_textMode = mode;
    updateFormatting();
    platform::NotificationCenter::defaultCenter().post(JXScreenplayHelperDidChangeTextModeNotification, this);
}

// --- Prompt

void JXScreenplayEditorHelper::setPromptSuffix(const QString& suffix)
{
    m_promptSuffix = suffix;
    updatePrompt();
}

void JXScreenplayEditorHelper::updatePrompt()
{
    if (m_promptField)
        m_promptField->setText(m_textMode == 1 ? promptStringForElement(currentElementTag()) : QString());
}

QString JXScreenplayEditorHelper::promptStringForElement(qint64 tag) const
{
    using namespace screenplayhelper;
    // With the built-in list, a Character line with text gives "[Tab] Parenthetical, [Enter]
    // Dialogue". On an empty one Tab leads to Transition, and Return to the element list if that
    // option is on.
    const qint64 returnTarget = m_elements.nextElementForElementOnReturn(tag);
    const platform::TextStorage* text = storage();
    const QString string = text ? text->string() : QString();
    const Range selection = m_textView ? m_textView->selectedRange() : Range(0, 0);
    const qsizetype caret = selection.location;
    bool afterTyping = false;
    qint64 tabTarget = -1;
    // At the start of the text no character comes before the caret, so the empty-line rule
    // applies.
    if (caret == 0) {
        tabTarget = m_elements.nextElementForElementOnTab(tag);
    } else if (caret <= string.size()) {
        // The character before the caret decides: a line break means the start of a paragraph,
        // anything else means text was typed.
        afterTyping = !isLineBreak(string.at(caret - 1));
        tabTarget = afterTyping ? m_elements.nextElementForElementOnTabAfterTyping(tag)
                                : m_elements.nextElementForElementOnTab(tag);
    }
    // The bounds are checked before the paragraph is looked up, since the selection could reach
    // past the string.
    if (tabTarget >= 0 && !string.isEmpty() && selection.max() <= string.size()) {
        const QVariantMap element = elementDictionary(tag);
        const QString inserted = afterTyping
            ? element.value(JXScriptElementStringToInsertOnTabAfterTypingKey).toString()
            : element.value(JXScriptElementStringToInsertOnEmptyLineTabKey).toString();
        if (!inserted.isEmpty()) {
            const Range paragraph = paragraphTextRange(string, selection);
            const bool contains = afterTyping && string.mid(paragraph.location, paragraph.length).contains(inserted);
            // Tab would insert the string and stay in the element, so no target is shown. After
            // typing, the target returns once the paragraph holds the string; on an empty line it
            // stays hidden.
            if (!contains)
                tabTarget = -1;
        }
    }
    const QString prefix = m_promptSuffix.isEmpty() ? QString() : QStringLiteral("%1     ").arg(m_promptSuffix);
    const QString tabTitle = m_elements.stringForElement(tabTarget);
    // Both values go in with one call, so a "%1" inside a title is not replaced in turn.
    const QString tabPart
        = tabTitle.isEmpty() ? QString() : QStringLiteral("[%1] %2, ").arg(platform::localized("Tab"), tabTitle);
    QString enterTitle = m_elements.stringForElement(returnTarget);
    // Return on an empty line opens the element list, so the element's own Return target would
    // mislead here.
    if (!afterTyping && m_showsElementsListOnDoubleReturn)
        enterTitle = platform::localized("Select Element");
    const QString enterPart
        = enterTitle.isEmpty() ? QString() : QStringLiteral("[%1] %2").arg(platform::localized("Enter"), enterTitle);
    return prefix + tabPart + enterPart;
}

void JXScreenplayEditorHelper::updateFormatting()
{
    if (m_textMode != 1 || m_elements.scriptElementAttributes().isEmpty() || !m_textView) {
        updatePrompt();
        return;
    }
    // Existing text keeps its element and only the display follows; an empty text has none yet and
    // gets tag 0.
    if (storage() && storage()->length() > 0) {
        selectPopupItemForTag(currentElementTag());
        updatePrompt();
    } else {
        // The pop-up and prompt follow through the typing-attributes notification.
        setTypingAttributesForElement(0);
        selectPopupItemForTag(currentElementTag());
        updatePrompt();
    }
}

void JXScreenplayEditorHelper::textViewDidChangeTypingAttributes()
{
    selectPopupItemForTag(currentElementTag());
    updatePrompt();
}

void JXScreenplayEditorHelper::textViewDidChangeSelection()
{
    // The caret also moves while a change of element is pending or a Return that keeps the element
    // is typed. Choosing an element here would override that, so only the prompt follows.
    if (m_elementToChangeTo >= 0 || m_keepsElementAfterChange) {
        updatePrompt();
        return;
    }
    const platform::TextStorage* text = storage();
    // The view is used without a test: the observer has already checked it, and any other caller
    // must have set one.
    const Range selection = m_textView->selectedRange();
    // Applies only to a bare caret at the very end, right after a line break. Elsewhere the
    // paragraph has an element of its own to keep.
    if (text && text->length() > 0 && selection.length == 0 && selection.location == text->length()
        && screenplayhelper::isLineBreak(text->string().at(text->length() - 1))) {
        // On the empty last line, the element the paragraph before sends Return to.
        const qint64 target = m_elements.nextElementForElementOnReturn(
            m_elements.elementTagForAttributes(text->attributesAtIndex(text->length() - 1)));
        // After "ANNA" and a line break in Character, the target is Dialogue (4). A negative
        // target means there is none, and an equal one needs no new formatting.
        if (target >= 0 && target != currentElementTag())
            changeSelectionAttributesToElement(target);
    }
    updatePrompt();
}

QVariantMap JXScreenplayEditorHelper::elementDictionary(qint64 tag) const
{
    // The two general texts have tags but no entry in the list. The empty map makes every look-up
    // on it read as unset, so they have no Tab strings.
    if (tag < 0 || tag >= m_elements.generalTextTag())
        return {};
    return m_elements.scriptElements().at(tag);
}
