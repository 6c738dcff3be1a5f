/*
 * Runs the shared find and replace panel: it builds the window on first demand, exchanges the find
 * string with the find pasteboard and decides which view a command applies to. While the panel is
 * in front, that decision rests on m_keyWindow, the window last active besides the panel, and on
 * the widget holding the focus inside it. Focus changes and input events lead to
 * windowDidUpdate(), which renews m_keyWindow and then enables the controls that suit the target.
 * The controls exist only after findPanel() has run, so the getters answer defaults until then,
 * while doFindAction() and some setters build the panel first.
 */
#include "framework/find/JXFindPanel.h"

#include "framework/controls/JXNotificationPanel.h"
#include "framework/find/JXFindPanelTargets.h"
#include "framework/find/JXFindTextField.h"
#include "framework/find/JXStringTextFinding.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/images/JXImagePlmAppKitAdditions.h"
#include "framework/notes/JXCommentsEditor.h"
#include "framework/notes/JXTextCommentsView.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/FindPasteboard.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextView.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

namespace {

// Ids of the two scope buttons in their group. They are positive because QButtonGroup gives out
// negative ids itself and answers -1 when no button is checked.
constexpr int wholeTextScopeTag = 42;
constexpr int selectionScopeTag = 43;

// The notification panel with the wrap picture's view: 112 points square, the picture at (20, 20).
JXNotificationPanel* makeLoopNotificationPanel()
{
    auto* panel = new JXNotificationPanel(QRect(0, 0, 112, 112));
    panel->setObjectName(QStringLiteral("JXFindLoopNotificationPanel"));
    auto* picture = new QLabel(panel->contentView());
    // showLoopNotificationPanel() looks the label up by this name and relies on finding it, so
    // both strings must stay alike.
    picture->setObjectName(QStringLiteral("loopNotificationImageView"));
    picture->setGeometry(20, 20, 72, 72);
    picture->setAlignment(Qt::AlignCenter);
    picture->setScaledContents(false);
    picture->setTextInteractionFlags(Qt::NoTextInteraction);
    return panel;
}

// Drawn when the framework's resources do not hold the picture.
QPixmap drawnLoopPicture(bool forwards)
{
    QPixmap pixmap(72, 72);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(60, 60, 60), 6, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    const QRectF circle(12, 12, 48, 48);
    // Angles are in sixteenths of a degree, counted anticlockwise from three o'clock. Forwards
    // runs clockwise from 120 degrees through 300 and ends at 180, leaving a gap at the upper
    // left; backwards runs from 60 to 360 and leaves the mirrored gap at the upper right.
    painter.drawArc(circle, forwards ? 120 * 16 : 60 * 16, forwards ? -300 * 16 : 300 * 16);
    QFont font = painter.font();
    font.setPixelSize(26);
    painter.setFont(font);
    painter.drawText(
        QRectF(0, 0, 72, 72), Qt::AlignCenter, forwards ? QStringLiteral("\u2193") : QStringLiteral("\u2191"));
    return pixmap;
}

QPixmap loopPicture(bool forwards)
{
    const platform::Image image = JXImagePlmAppKitAdditions::imageFromPlmAppKitNamed(
        forwards ? QStringLiteral("FindLoopForwards") : QStringLiteral("FindLoopBackwards"));
    // Both sources give 72 by 72 pixels, the size of the label, which does not scale its contents.
    return image.isNull() ? drawnLoopPicture(forwards) : QPixmap::fromImage(image.rasterised(QSize(72, 72)));
}

// Starts with the widget itself and tests the stop widget too before ending there; a null widget
// gives null. The dynamic_cast lets T be an interface that is no QObject, which qobject_cast would
// not accept.
template <typename T> T* nearestAncestor(QWidget* widget, QWidget* stop)
{
    for (QWidget* current = widget; current; current = current->parentWidget()) {
        if (auto* found = dynamic_cast<T*>(current))
            return found;
        if (current == stop)
            break;
    }
    return nullptr;
}

} // namespace

JXFindPanel& JXFindPanel::sharedInstance()
{
    // Held by pointer, so the panel is not destroyed with the static objects at exit, when the
    // QApplication its widgets need may already be gone.
    static JXFindPanel* panel = new JXFindPanel();
    return *panel;
}

JXFindPanel::JXFindPanel()
{
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Coming to the front fetches the string another program may have set; leaving hands over
        // ours if it has changed since the last exchange.
        connect(application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                loadFindStringFromPasteboard();
            else
                loadFindStringToPasteboard();
        });
    }
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // The panel's "window did update": every change of focus and every input event of the application.
        connect(application, &QApplication::focusChanged, this, [this] {
            if (m_window && m_window->isVisible())
                windowDidUpdate();
        });
        // A filter on the application object sees the events of the program's widgets, so
        // validation does not depend on which window the user works in.
        application->installEventFilter(this);
    }
    m_pasteboardObservation = platform::observe(platform::FindPasteboardDidChangeNotification,
        &platform::FindPasteboard::generalPasteboard(),
        [this](const platform::Notification&) { loadFindStringFromPasteboard(); });
    loadFindStringFromPasteboard();
}

JXFindPanel::~JXFindPanel()
{
    // The panel over a window is that window's child; one that outlived it is ours to delete.
    delete m_loopNotificationPanel.data();
}

// Only watches: the base class answers false, so events go on to their receivers. The filter sits
// on the application and also on single windows, so one event can arrive here twice; what is done
// here must therefore bear repeating.
bool JXFindPanel::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    // Releases are used rather than presses because by then the press has been handled and the
    // selection it moved can be read.
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::WindowActivate:
        if (m_window && m_window->isVisible())
            windowDidUpdate();
        if (event->type() == QEvent::WindowActivate && watched == m_window.get())
            loadFindStringFromPasteboard();
        break;
    case QEvent::Close:
        // A closed window is no longer searched.
        if (watched == m_keyWindow.data())
            m_keyWindow = nullptr;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// The find field doubles as the sign that loadUI() has run, so the controls are built once and
// later calls answer the same window. The panel keeps ownership of it.
QWidget* JXFindPanel::findPanel()
{
    if (!m_findTextField)
        loadUI();
    return m_window.get();
}

void JXFindPanel::loadUI()
{
    // The window has no parent and belongs to the unique_ptr; the controls are its children and go
    // with it, which is why the members pointing to them are not deleted separately.
    m_window = std::make_unique<QWidget>(nullptr, Qt::Tool);
    m_window->setObjectName(QStringLiteral("JXFindPanel"));
    m_window->setWindowTitle(platform::localized(QStringLiteral("Find")));
    auto* layout = new QGridLayout(m_window.get());
    m_findTextField = new JXFindTextField(m_window.get());
    m_findTextField->setObjectName(QStringLiteral("findTextField"));
    m_replaceTextField = new JXFindTextField(m_window.get());
    m_replaceTextField->setObjectName(QStringLiteral("replaceTextField"));
    for (JXFindTextField* field : {m_findTextField, m_replaceTextField}) {
        // Two lines tall: breaks and tabs in the string show as marks.
        field->setMinimumWidth(300);
        field->setFixedHeight(44);
    }
    layout->addWidget(new QLabel(platform::localized(QStringLiteral("Find:")), m_window.get()), 0, 0, Qt::AlignTop);
    layout->addWidget(m_findTextField, 0, 1, 1, 3);
    layout->addWidget(new QLabel(platform::localized(QStringLiteral("Replace:")), m_window.get()), 1, 0, Qt::AlignTop);
    layout->addWidget(m_replaceTextField, 1, 1, 1, 3);

    m_ignoreCaseButton = new QCheckBox(platform::localized(QStringLiteral("Ignore case")), m_window.get());
    // The starting states here match what isCaseSensitive(), findType() and
    // replacesAllInWholeText() answer before the controls exist; a change to one side needs the
    // same change on the other.
    m_ignoreCaseButton->setChecked(true);
    m_ignoreDiacriticsButton = new QCheckBox(platform::localized(QStringLiteral("Ignore diacritics")), m_window.get());
    m_searchTypePopUp = new QComboBox(m_window.get());
    const char* types[] = {"Contains", "Starts with", "Whole word", "Ends with", "Regular expression"};
    // The item's data is its place in the list, 0 to 4. findType() hands that number out as the
    // find type and setFindType() looks it up, so the order of the labels carries meaning.
    for (int tag = 0; tag < 5; ++tag)
        m_searchTypePopUp->addItem(platform::localized(QString::fromLatin1(types[tag])), tag);
    layout->addWidget(m_ignoreCaseButton, 2, 1);
    layout->addWidget(m_ignoreDiacriticsButton, 2, 2);
    layout->addWidget(m_searchTypePopUp, 2, 3);

    auto* scopeRow = new QHBoxLayout;
    m_replaceAllScopeMatrix = new QButtonGroup(m_window.get());
    auto* whole = new QRadioButton(platform::localized(QStringLiteral("Entire text")), m_window.get());
    auto* selection = new QRadioButton(platform::localized(QStringLiteral("Selection")), m_window.get());
    whole->setChecked(true);
    m_replaceAllScopeMatrix->addButton(whole, wholeTextScopeTag);
    m_replaceAllScopeMatrix->addButton(selection, selectionScopeTag);
    scopeRow->addWidget(new QLabel(platform::localized(QStringLiteral("Replace All scope:")), m_window.get()));
    scopeRow->addWidget(whole);
    scopeRow->addWidget(selection);
    scopeRow->addStretch();
    layout->addLayout(scopeRow, 3, 1, 1, 3);

    auto* buttons = new QHBoxLayout;
    m_replaceAllButton = new QPushButton(platform::localized(QStringLiteral("Replace All")), m_window.get());
    m_replaceButton = new QPushButton(platform::localized(QStringLiteral("Replace")), m_window.get());
    // Qt reads a single & in a button's text as the mark of a shortcut letter, so it is doubled to
    // show. This happens after the translation, which may hold an & of its own.
    m_replaceAndFindButton = new QPushButton(
        platform::localized(QStringLiteral("Replace & Find")).replace(u'&', QStringLiteral("&&")), m_window.get());
    m_findPreviousButton = new QPushButton(platform::localized(QStringLiteral("Previous")), m_window.get());
    m_findNextButton = new QPushButton(platform::localized(QStringLiteral("Next")), m_window.get());
    for (QPushButton* button :
        {m_replaceAllButton, m_replaceButton, m_replaceAndFindButton, m_findPreviousButton, m_findNextButton}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    m_statusField = new QLabel(m_window.get());
    m_statusField->setObjectName(QStringLiteral("statusField"));
    layout->addWidget(m_statusField, 4, 0, 1, 2);
    layout->addLayout(buttons, 4, 2, 1, 2);

    // Each button validates the others as soon as its command has moved the selection: the click's release,
    // which validates too, comes before the command runs.
    const auto thenValidate = [this](void (*command)(JXFindPanel&)) {
        // The command is captured by value, since the parameter is gone by the time of a click.
        // The lambdas passed in capture nothing, which is what lets them convert to a plain
        // function pointer.
        return [this, command] {
            command(*this);
            if (m_window && m_window->isVisible())
                windowDidUpdate();
        };
    };
    connect(m_findNextButton, &QPushButton::clicked, this, thenValidate([](JXFindPanel& panel) { panel.findNext(); }));
    connect(m_findPreviousButton, &QPushButton::clicked, this,
        thenValidate([](JXFindPanel& panel) { panel.findPrevious(); }));
    connect(m_replaceButton, &QPushButton::clicked, this, thenValidate([](JXFindPanel& panel) { panel.replace(); }));
    connect(m_replaceAndFindButton, &QPushButton::clicked, this,
        thenValidate([](JXFindPanel& panel) { panel.replaceAndFind(); }));
    connect(
        m_replaceAllButton, &QPushButton::clicked, this, thenValidate([](JXFindPanel& panel) { panel.replaceAll(); }));
    // Escape closes the panel, as it closes the program's other panels.
    auto* close = new QAction(m_window.get());
    close->setObjectName(QStringLiteral("closeFindPanel"));
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    // The shortcut acts only while the panel is the active window, so Escape keeps its meaning in
    // the document windows.
    close->setShortcutContext(Qt::WindowShortcut);
    connect(close, &QAction::triggered, this, [this] { orderOutFindPanel(); });
    m_window->addAction(close);
    connect(m_searchTypePopUp, &QComboBox::currentIndexChanged, this, [this] { updateSearchType(); });
    // Return in the find field searches and puts the panel away; in the replace field it searches
    // and leaves the panel open.
    m_findTextField->setAction([this] { findNextAndOrderFindPanelOut(); });
    m_replaceTextField->setAction([this] { findNext(); });
    // The constructor may have loaded a string from the pasteboard before this field existed; here
    // the field catches up with it.
    m_findTextField->setStringValue(m_findString);
    // Ties the window to the layout's size hint, so the user cannot resize it and a longer status
    // text can widen it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_window->installEventFilter(this);
}

void JXFindPanel::orderFrontFindPanel()
{
    QWidget* panel = findPanel();
    // Both values have to be read before the panel is activated: afterwards the active window may
    // be the panel itself, and the window to search would be lost.
    const bool wasKey = QApplication::activeWindow() == panel;
    QWidget* active = QApplication::activeWindow();
    if (active && active != panel) {
        m_keyWindow = active;
        // Lets eventFilter() see the window close and forget it. Qt does not add a filter twice to
        // one object, so repeated calls do no more than move it to the front.
        active->installEventFilter(this);
    }
    m_findTextField->selectText();
    panel->show();
    panel->raise();
    panel->activateWindow();
    // Posted only when the panel was not the active window already, so asking for it again while
    // it is in use stays silent.
    if (!wasKey)
        platform::NotificationCenter::defaultCenter().post(JXFindPanelWasOrderedFrontNotification, this);
}

void JXFindPanel::orderOutFindPanel()
{
    if (m_window)
        m_window->hide();
}

void JXFindPanel::doFindAction(int tag)
{
    // The commands below work with the controls, so these must exist even if the panel has never
    // been shown.
    findPanel();
    // Comes before the command, so that a search uses the string last put on the pasteboard, by
    // this program or another. An unknown tag does nothing beyond this.
    loadFindStringFromPasteboard();
    switch (tag) {
    case 1:
        orderFrontFindPanel();
        break;
    case 2:
        findNext();
        break;
    case 3:
        findPrevious();
        break;
    case 4:
        replaceAll();
        break;
    case 5:
        replace();
        break;
    case 6:
        replaceAndFind();
        break;
    case 7:
        setFindStringWithSelection();
        break;
    default:
        break;
    }
}

// --- State

void JXFindPanel::setFindString(const QString& string)
{
    // An equal string leaves the field's selection and the changed mark as they are; this also
    // ends the round when our own string comes back from the pasteboard.
    if (string == m_findString)
        return;
    m_findString = string;
    if (m_findTextField) {
        m_findTextField->setStringValue(string);
        m_findTextField->setSelectedRange(platform::Range(0, string.size()));
    }
    // Marks the string as not yet handed over; loadFindStringToPasteboard() does nothing without
    // this mark.
    m_findStringChangedSinceLastPasteboardUpdate = true;
}

QString JXFindPanel::replaceString() const
{
    return m_replaceTextField ? m_replaceTextField->stringValue() : QString();
}

void JXFindPanel::setReplaceString(const QString& string)
{
    // Builds the panel if need be, because the replace string is kept nowhere but in its field.
    findPanel();
    m_replaceTextField->setStringValue(string);
}

int JXFindPanel::findType() const
{
    return m_searchTypePopUp ? m_searchTypePopUp->currentData().toInt() : JXFindTypeContains;
}

void JXFindPanel::setFindType(int type)
{
    if (!m_searchTypePopUp)
        return;
    // A type that the list does not hold gives -1 and leaves the choice as it was.
    const int index = m_searchTypePopUp->findData(type);
    if (index >= 0) {
        const QSignalBlocker blocker(m_searchTypePopUp);
        m_searchTypePopUp->setCurrentIndex(index);
    }
}

bool JXFindPanel::isCaseSensitive() const
{
    return m_ignoreCaseButton && !m_ignoreCaseButton->isChecked();
}

void JXFindPanel::setCaseSensitive(bool caseSensitive)
{
    if (m_ignoreCaseButton)
        m_ignoreCaseButton->setChecked(!caseSensitive);
}

bool JXFindPanel::ignoresDiacritics() const
{
    return m_ignoreDiacriticsButton && m_ignoreDiacriticsButton->isChecked();
}

void JXFindPanel::setIgnoresDiacritics(bool ignores)
{
    if (m_ignoreDiacriticsButton)
        m_ignoreDiacriticsButton->setChecked(ignores);
}

bool JXFindPanel::replacesAllInWholeText() const
{
    // Before the panel is built the answer is the whole text, the scope that loadUI() checks at
    // first.
    return !m_replaceAllScopeMatrix || m_replaceAllScopeMatrix->checkedId() == wholeTextScopeTag;
}

void JXFindPanel::setReplacesAllInWholeText(bool whole)
{
    findPanel();
    // The group is exclusive, so checking one button unchecks the other.
    m_replaceAllScopeMatrix->button(whole ? wholeTextScopeTag : selectionScopeTag)->setChecked(true);
}

QString JXFindPanel::statusText() const
{
    return m_statusField ? m_statusField->text() : QString();
}

void JXFindPanel::setStatus(const QString& text)
{
    if (m_statusField)
        m_statusField->setText(text);
}

void JXFindPanel::notFound()
{
    platform::beep();
    setStatus(platform::localized(QStringLiteral("Not found")));
}

void JXFindPanel::updateSearchType()
{
    // Only the enabled state changes. The check mark stays, and with it the answer of
    // ignoresDiacritics(), so the user's choice is back when another type is picked.
    if (m_ignoreDiacriticsButton)
        m_ignoreDiacriticsButton->setEnabled(findType() != JXFindTypeRegularExpression);
}

// --- Targets

QWidget* JXFindPanel::keyWindow() const
{
    // A click on one of the panel's buttons makes the panel the active window; the remembered
    // window then stands in for it. The result is null when no window has been remembered or the
    // remembered one has closed.
    QWidget* active = QApplication::activeWindow();
    if (!active || (m_window && active == m_window.get()))
        return m_keyWindow.data();
    return active;
}

platform::TextView* JXFindPanel::textObjectToSearchIn() const
{
    QWidget* window = keyWindow();
    // QWidget::focusWidget() remembers the child that last had the focus even while its window is
    // inactive, which is how the text is still found when the panel has the keyboard.
    QWidget* responder = window ? window->focusWidget() : nullptr;
    auto* text = dynamic_cast<platform::TextView*>(responder);
    // The editor of a comment is a text view too, but it lies inside the comments view and is left
    // to commentsViewToSearchIn(). The search starts at the parent, so it looks only at what
    // surrounds the text.
    if (!text || nearestAncestor<JXTextCommentsView>(text->parentWidget(), window))
        return nullptr;
    // A text laid out over several views (pages) is searched through its first.
    if (platform::LayoutManager* manager = text->layoutManager())
        if (platform::TextView* first = manager->firstTextView())
            return first;
    return text;
}

JXTextCommentsView* JXFindPanel::commentsViewToSearchIn() const
{
    QWidget* window = keyWindow();
    QWidget* responder = window ? window->focusWidget() : nullptr;
    if (!responder)
        return nullptr;
    // The focus may be on the comments view itself or on a text view inside it; both lead to the
    // same margin. Any other widget gives null, even one that lies inside the margin.
    if (auto* margin = dynamic_cast<JXTextCommentsView*>(responder))
        return margin;
    if (dynamic_cast<platform::TextView*>(responder))
        return nearestAncestor<JXTextCommentsView>(responder->parentWidget(), window);
    return nullptr;
}

JXFindPanelPDFSearching* JXFindPanel::pdfViewToSearchIn() const
{
    QWidget* window = keyWindow();
    // Climbs from the focused widget to the window, both included, so the focus may rest on an
    // inner part of the PDF view.
    return window ? nearestAncestor<JXFindPanelPDFSearching>(window->focusWidget(), window) : nullptr;
}

JXFindPanelWebSearching* JXFindPanel::webViewToSearchIn() const
{
    QWidget* window = keyWindow();
    return window ? nearestAncestor<JXFindPanelWebSearching>(window->focusWidget(), window) : nullptr;
}

// --- Use Selection for Find

void JXFindPanel::setFindStringWithSelection()
{
    // No value means that no view could be asked, and the find string stays as it is; an empty
    // selection is a value and is taken over. The views are tried in the order text, PDF, web, as
    // in canUseSelectionForFindString(), and the two must agree.
    std::optional<QString> selected;
    if (platform::TextView* text = textObjectToSearchIn()) {
        const platform::Range range = text->selectedRange();
        selected = text->string().mid(range.location, range.length);
    } else if (JXFindPanelPDFSearching* pdf = pdfViewToSearchIn()) {
        selected = pdf->currentFindSelectionString();
    } else if (JXFindPanelWebSearching* web = webViewToSearchIn()) {
        selected = web->selectedFindString();
    }
    if (!selected)
        return;
    setFindString(*selected);
    // Handed over at once instead of when the program is left, since doFindAction() reads the
    // pasteboard before its next command and would bring back the older string.
    loadFindStringToPasteboard();
}

bool JXFindPanel::canUseSelectionForFindString()
{
    const JXFindPanel& panel = sharedInstance();
    if (platform::TextView* text = panel.textObjectToSearchIn())
        return text->selectedRange().length > 0;
    if (JXFindPanelPDFSearching* pdf = panel.pdfViewToSearchIn())
        return !pdf->currentFindSelectionString().isEmpty();
    if (JXFindPanelWebSearching* web = panel.webViewToSearchIn())
        return !web->selectedFindString().isEmpty();
    return false;
}

// --- Pasteboard

void JXFindPanel::loadFindStringFromPasteboard()
{
    const QString string = platform::FindPasteboard::generalPasteboard().string();
    // An empty pasteboard does not wipe out the string in use.
    if (string.isEmpty())
        return;
    setFindString(string);
    // Must follow setFindString(), which sets the mark for a new string; this one came from the
    // pasteboard and need not go back.
    m_findStringChangedSinceLastPasteboardUpdate = false;
}

void JXFindPanel::loadFindStringToPasteboard()
{
    // Without this test, leaving the program would overwrite a newer string that another program
    // has put there.
    if (!m_findStringChangedSinceLastPasteboardUpdate)
        return;
    // Cleared before the write: should the change be announced during setString(), the observer
    // finds the same string and no mark, and the exchange ends there.
    m_findStringChangedSinceLastPasteboardUpdate = false;
    platform::FindPasteboard::generalPasteboard().setString(m_findString);
}

// --- Enabling

bool JXFindPanel::selectionMatchesFindString(platform::TextView& editor) const
{
    const platform::Range selection = editor.selectedRange();
    if (selection.length == 0 || !m_findTextField)
        return false;
    const QString find = m_findTextField->stringValue();
    const QString text = editor.string();
    if (findType() == JXFindTypeRegularExpression) {
        const auto expression = JXStringTextFinding::findExpression(find, isCaseSensitive());
        // Searches from the start of the selection to the end of the text, not just inside the
        // selection: in "a123" with "12" selected, \d+ matches "123", which is not the selection.
        // The two options let lookbehind and \b see the text before the start and keep ^ and $
        // from matching merely at the edges of the range.
        const auto match = expression->firstMatchInString(text,
            platform::Range(selection.location, text.size() - selection.location),
            platform::RegularExpression::WithTransparentBounds | platform::RegularExpression::WithoutAnchoringBounds);
        return match && match->range() == selection;
    }
    // The whole selection must be the find text (apart from case and quote forms): "at" selected is no
    // match for the find text "cat".
    QString selected = text.mid(selection.location, selection.length);
    QString wanted = find;
    if (!isCaseSensitive()) {
        selected = selected.toLower();
        wanted = wanted.toLower();
    }
    // The find text is the string searched and the selection the one looked for, held to the
    // start. With the find text "cat", a selected "ca" is found at 0 but with length 2, not 3, and
    // so does not count.
    const platform::Range found
        = JXStringAdditions::rangeOfString_options_range_loosePunctuation(wanted, selected, platform::AnchoredSearch,
            platform::Range(0, wanted.size()), JXStringAdditions::shouldUseLoosePunctuationForFind(wanted));
    return found.location == 0 && found.length == wanted.size();
}

void JXFindPanel::windowDidUpdate()
{
    if (!m_window)
        return;
    QWidget* active = QApplication::activeWindow();
    // The panel and the wrap picture may be active without being what the user searches, so
    // neither replaces the remembered window. This comes first because the lookups below go
    // through keyWindow().
    if (active && active != m_window.get() && active != m_loopNotificationPanel.data()) {
        if (m_keyWindow != active)
            active->installEventFilter(this);
        m_keyWindow = active;
    }
    platform::TextView* text = textObjectToSearchIn();
    JXTextCommentsView* margin = commentsViewToSearchIn();
    const bool hasPDFOrWeb = pdfViewToSearchIn() || webViewToSearchIn();
    // In the margin, replacing works on the comment being edited; with none open there is no
    // editor, and Replace stays disabled.
    platform::TextView* editor = margin
        ? (margin->editedCommentIndex() >= 0 ? static_cast<platform::TextView*>(margin->commentEditor()) : nullptr)
        : text;
    // Replace needs a replacement text and a selection that is itself a match: with "cat" to be
    // found, selecting "cats" leaves both Replace buttons disabled.
    const bool canReplace = (text || (margin && margin->editedCommentIndex() >= 0)) && !replaceString().isEmpty()
        && editor && selectionMatchesFindString(*editor);
    // The find type and case apply to texts and comments only; in a PDF or web view just Next and
    // Previous remain of the search commands.
    m_searchTypePopUp->setEnabled(text || margin);
    m_ignoreCaseButton->setEnabled(text || margin);
    for (QAbstractButton* scope : m_replaceAllScopeMatrix->buttons())
        scope->setEnabled(text != nullptr);
    m_replaceButton->setEnabled(canReplace);
    m_replaceAndFindButton->setEnabled(canReplace);
    // Unlike Replace, this asks for no matching selection, as it looks for the matches itself.
    m_replaceAllButton->setEnabled(text || margin);
    m_findNextButton->setEnabled(text || margin || hasPDFOrWeb);
    m_findPreviousButton->setEnabled(text || margin || hasPDFOrWeb);
}

// --- Wrap picture

JXNotificationPanel* JXFindPanel::loopNotificationPanel() const
{
    // Null until a wrap has been shown without a handler, as the panel is made on first use.
    return m_loopNotificationPanel.data();
}

void JXFindPanel::setLoopNotificationHandler(std::function<void(bool forwards)> handler)
{
    // A handler takes the place of the picture; an empty function brings the picture back.
    m_loopNotificationHandler = std::move(handler);
}

void JXFindPanel::showLoopNotificationPanel(bool forwards)
{
    // Allows one notice per find, however often the search wraps. The mark is set before the
    // handler is tried, so the limit holds for the handler as well as for the picture.
    if (m_loopShownThisFind)
        return;
    m_loopShownThisFind = true;
    if (m_loopNotificationHandler) {
        m_loopNotificationHandler(forwards);
        return;
    }
    // Made anew when the earlier one has gone along with the window it was shown over; otherwise
    // it is reused and only the picture changes.
    if (!m_loopNotificationPanel)
        m_loopNotificationPanel = makeLoopNotificationPanel();
    auto* picture = m_loopNotificationPanel->findChild<QLabel*>(QStringLiteral("loopNotificationImageView"));
    picture->setPixmap(loopPicture(forwards));
    // Centred over the window that was searched, fading after half a second.
    QWidget* over = m_keyWindow ? m_keyWindow.data() : QApplication::activeWindow();
    m_loopNotificationPanel->showCenteredRelativeToWindow_verticalAlignment_fadeAfterInterval(
        over, JXNotificationPanel::Centered, 0.5);
}
