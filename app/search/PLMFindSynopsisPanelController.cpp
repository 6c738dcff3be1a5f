// The Synopsis Finder: the search over titles and synopses, the results list, the card that edits the found
// item's synopsis, title and picture, and the commands on found items.

#include "app/search/PLMFindSynopsisPanelController.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/preferences/PLMPreferences.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXRegularExpressionOptions.h"
#include "framework/text/JXLayoutManager.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/FindPasteboard.h"
#include "platform/appkit/TableColumn.h"
#include "platform/foundation/IndexSet.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/StringSearch.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextStorage.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPalette>
#include <QRegularExpression>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace plmsynopsisfinder {

// The project's notifications the panel follows (their headers belong to the project).
const QString ContentsOfBinderDocumentDidChange = QStringLiteral("PLMContentsOfBinderDocumentDidChangeNotification");
const QString IndexCardPictureDidChange = QStringLiteral("PLMBinderDocumentIndexCardPictureDidChangeNotification");
const QString IndexCardDidChangeShowPictureSetting
    = QStringLiteral("PLMBinderDocumentIndexCardDidChangeShowPictureSettingNotification");
// This key is used both to read the item out of incoming notifications and to put it into the one
// the card's menu posts, so both directions must agree on it.
const QString BinderDocumentKey = QStringLiteral("BinderDocument");
const QString SynopsisChangedKey = QStringLiteral("SynopsisChanged");

const QString ColumnIdentifier = QStringLiteral("PLMSynopsisFinderColumn");
// The two tab names are given to the stacked pages as object names, and currentTabIdentifier()
// reads them back from there. A page without its name would no longer be recognised by
// setBinderDocument().
const QString SynopsisTab = QStringLiteral("SYNOPSIS");
const QString MessageTab = QStringLiteral("MESSAGE");
const QString FrameKey = QStringLiteral("SynopsisFinder");
// Serves as the defaults key for the divider position and also as the splitter's object name.
const QString SplitFramesKey = QStringLiteral("PLMSynopsisFinderSplitViewFrames");
// The card menu compares these tags with the data of all its actions. The separator and Clear
// Image carry no data, which reads as 0, so these two tags must stay different from 0.
constexpr int ShowSynopsisTag = 101;
constexpr int ShowPictureTag = 102;
constexpr int RegExTag = 0;
// The card's pane leaves this much below the card.
constexpr int CardBottomMargin = 35;
// A selection made with the keyboard or a click shows its item after this pause (the last change wins).
constexpr int ShowSelectionDelayMs = 100;

// Ignores case and accents, so "resume" finds "Résumé". The plain search and the highlighting of
// the match in the card share these options and therefore agree on what counts as a match.
constexpr platform::StringCompareOptions LooseSearch
    = platform::CaseInsensitiveSearch | platform::DiacriticInsensitiveSearch;

// The panel is handed out as a unique_ptr to its base class, so the receiver owns it and the
// window port passed in has to outlive it.
PLMSynopsisFinderMaker makeFinder()
{
    return [](PLMSynopsisFinderWindowPort& window) -> std::unique_ptr<PLMSynopsisFinderPanel> {
        return std::make_unique<PLMFindSynopsisPanelController>(window);
    };
}

// An empty text is answered before the search is tried, so an item without a synopsis can match
// through its title alone.
bool containsLoosely(const QString& text, const QString& string)
{
    return !text.isEmpty() && platform::rangeOfString(text, string, LooseSearch).location != platform::Range::NotFound;
}

// Two points below the application font and never under 1, so a 13 point font gives 11. The row
// height, the list font and the summaries all start from this font and stay in proportion.
QFont smallSystemFont()
{
    QFont font = QApplication::font();
    font.setPointSizeF(std::max(1.0, font.pointSizeF() - 2));
    return font;
}

// Gives a null pointer when the notification carries no item under the key, because
// QVariant::value() then returns a default value. Callers test for null before using it.
PLMBinderDocumentPointer itemOf(const platform::Notification& n)
{
    return n.userInfo.value(BinderDocumentKey).value<PLMBinderDocumentPointer>();
}

} // namespace plmsynopsisfinder

namespace plmsf = plmsynopsisfinder;

void PLMFindSynopsisPanelController::install()
{
    setSynopsisFinderMaker(plmsf::makeFinder());
}

// --- Summaries and the search ---------------------------------------------------------------------------------

platform::AttributedString PLMFindSynopsisPanelController::attributedStringForTitle_isAutoTitle_andSynopsis(
    const QString& title, bool isAutoTitle, const QString& synopsis)
{
    // Line breaks and tabs become spaces one for one, so the summary fits a single table row. A
    // carriage return followed by a newline leaves two spaces.
    QString oneLine = synopsis;
    for (const QChar c : {QChar(u'\n'), QChar(u'\r'), QChar(u'\t')})
        oneLine.replace(c, QChar(u' '));
    // An automatic title is made from the synopsis: it would say the same twice.
    const QString shownTitle = isAutoTitle && !oneLine.isEmpty() ? QString() : title;
    // The dash appears only between two non-empty halves. Title "Arrival" with synopsis "She
    // lands" gives "Arrival — She lands"; if either half is empty the other stands alone without a
    // dash.
    const QString separator
        = !shownTitle.isEmpty() && !oneLine.isEmpty() ? QStringLiteral(" %1 ").arg(QChar(0x2014)) : QString();

    platform::ParagraphStyle paragraph;
    paragraph.setLineBreakMode(platform::LineBreakMode::TruncatingTail);
    const QFont font = plmsf::smallSystemFont();
    platform::Attributes attributes {{platform::FontAttributeName, QVariant::fromValue(font)},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(paragraph)}};
    platform::MutableAttributedString summary;
    if (!shownTitle.isEmpty()) {
        platform::Attributes titleAttributes = attributes;
        // An automatic title gets this far only when the synopsis is empty, since otherwise it was
        // dropped above. The slant tells it apart from a title that was typed in.
        if (isAutoTitle) {
            QFont italic = font;
            italic.setItalic(true);
            // Without an italic face the title is slanted instead.
            if (QFontInfo(italic).italic())
                titleAttributes.insert(platform::FontAttributeName, QVariant::fromValue(italic));
            else
                titleAttributes.insert(platform::ObliquenessAttributeName, 0.2);
        }
        summary.append(platform::AttributedString(shownTitle, titleAttributes));
    }
    // Starts from the plain attributes rather than the title's, so the italic or slant of an
    // automatic title doesn't carry over. The title gets no colour of its own, and drawCell() then
    // takes the palette's text colour for it.
    platform::Attributes grey = attributes;
    QColor darkGrey;
    darkGrey.setRgbF(0.25, 0.25, 0.25, 1);
    grey.insert(platform::ForegroundColorAttributeName, darkGrey);
    if (!separator.isEmpty())
        summary.append(platform::AttributedString(separator, grey));
    if (!oneLine.isEmpty())
        summary.append(platform::AttributedString(oneLine, grey));
    return summary;
}

// Builds the complete result list in the order the window supplies its entries, with no ranking.
// It works from its arguments alone and changes nothing in the panel, so the caller stores the
// list and reloads the table.
QList<PLMSynopsisFinderResult> PLMFindSynopsisPanelController::searchResults(
    const PLMSynopsisFinderWindowPort& window, const QString& string, bool usesRegEx)
{
    QList<PLMSynopsisFinderResult> results;
    // An empty search string means no results rather than every item, which is also how clearing
    // the field empties the list.
    if (string.isEmpty())
        return results;
    // Left empty for a plain search and also for a pattern that doesn't compile, and the loop
    // below chooses its kind of matching by that alone. While someone is still typing "(ab", the
    // incomplete pattern is looked up literally.
    std::optional<QRegularExpression> expression;
    if (usesRegEx) {
        QRegularExpression made(string, JXStandardRegularExpressionPatternOptions(false));
        // An invalid pattern searches as plain text.
        if (made.isValid())
            expression = made;
    }
    for (const PLMSynopsisFinderWindowPort::SearchEntry& entry : window.searchEntries()) {
        // Entries without an item and the binder's root containers are passed over, so the list
        // holds ordinary items.
        if (!entry.item || PLMBinderDocument::isRootTypeCode(entry.item->type()))
            continue;
        // An item with no title of its own is searched under the title the window displays for it.
        // The flag remembers that, so the summary can drop or slant the title.
        QString title = entry.title;
        const bool isAutoTitle = title.isEmpty();
        if (isAutoTitle)
            title = window.displayTitle(*entry.item);
        // A hit in either the title or the synopsis is enough. The two texts are tested
        // separately, so a pattern can't match across the end of one and the start of the other.
        const bool matches = expression
            ? expression->match(title).hasMatch() || expression->match(entry.synopsis).hasMatch()
            : plmsf::containsLoosely(title, string) || plmsf::containsLoosely(entry.synopsis, string);
        // The result keeps the item's ID and a finished summary instead of a pointer. Later steps
        // look the item up again by ID and cope when it has gone.
        if (matches)
            results.append({entry.item->uniqueID(),
                attributedStringForTitle_isAutoTitle_andSynopsis(title, isAutoTitle, entry.synopsis)});
    }
    return results;
}

// --- Set-up ---------------------------------------------------------------------------------------------------

PLMFindSynopsisPanelController::PLMFindSynopsisPanelController(PLMSynopsisFinderWindowPort& window)
    : QMainWindow(nullptr, Qt::Tool)
    , m_window(window)
{
    // The panel has no parent widget and is owned through the maker's unique_ptr. Closing must
    // therefore only hide it: if Qt deleted it on close, the owner would be left with a dangling
    // pointer.
    setObjectName(QStringLiteral("SynopsisFinder"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Read before the interface is built, because the search menu takes its initial check mark
    // from this value.
    m_usesRegEx = platform::UserDefaults::standard().boolForKey(PLMSynopsisFinderUsesRegEx);
    // A single-shot timer that is started again while running begins its interval anew. Holding an
    // arrow key down thus loads the card once, after the last move, instead of for each row
    // passed.
    m_showSelectionTimer.setSingleShot(true);
    m_showSelectionTimer.setInterval(plmsf::ShowSelectionDelayMs);
    QObject::connect(
        &m_showSelectionTimer, &QTimer::timeout, this, [this] { reloadCurrentBinderDocumentFromSelection(); });
    // The order counts here. The observers and setBinderDocument() use the widgets that
    // buildInterface() makes, and the saved divider position can be restored only once both panes
    // are in the splitter.
    buildInterface();
    observeProject();
    setWindowTitle(QStringLiteral("%1 (%2)").arg(platform::localized("Synopsis Finder"), m_window.projectName()));
    // The card page was added first and is current at this point, so this call is not skipped as a
    // repeat. It switches the panel to the message page.
    setBinderDocument(nullptr);
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Without a saved frame the panel opens at 620 by 360. The divider then falls back to two
    // fifths for the list, which is 248 for the list and 372 for the card. The second width is a
    // subtraction, so rounding loses no pixel.
    if (const QByteArray frame = defaults.dataForKey(plmsf::FrameKey); !frame.isEmpty())
        restoreGeometry(frame);
    else
        resize(620, 360);
    // The list and the card share the width at first.
    if (const QByteArray split = defaults.dataForKey(plmsf::SplitFramesKey);
        split.isEmpty() || !m_splitView->restoreState(split))
        m_splitView->setSizes({width() * 2 / 5, width() - width() * 2 / 5});
}

PLMFindSynopsisPanelController::~PLMFindSynopsisPanelController()
{
    // Everything that could call back into the panel is cut off first: notifications, defaults,
    // the timer, then the table and the text view. The synopsis text is released last, when its
    // changes no longer reach this object as a delegate.
    m_observers.clear();
    platform::UserDefaults::standard().removeObservers(this);
    m_showSelectionTimer.stop();
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
    if (m_indexCardView)
        m_indexCardView->textView()->setDelegate(nullptr);
    // The text storage comes from the project, so the card's layout manager has to be taken off it
    // before the card goes away.
    removeSynopsisText();
}

// Creates all the widgets and connects them, and is called once, from the constructor. The card's
// height and colour are set near the end because those helpers return at once while there is no
// card view.
void PLMFindSynopsisPanelController::buildInterface()
{
    // The search field in a toolbar of its own, with the menu that switches to regular expressions.
    m_toolbar = addToolBar(platform::localized("Search"));
    m_toolbar->setObjectName(QStringLiteral("PLMSynopsisFinderToolbarIdentifier"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Hiding the toggle action and turning off the window's context menu removes Qt's usual ways
    // of hiding a toolbar. The search field could otherwise disappear with no command here to
    // bring it back.
    m_toolbar->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    m_searchField = new QLineEdit();
    m_searchField->setObjectName(QStringLiteral("PLMToolbarSynopsisSearchItemIdentifier"));
    m_searchField->setPlaceholderText(platform::localized("Search"));
    m_searchField->setClearButtonEnabled(true);
    m_searchField->setMinimumWidth(75);
    m_searchField->setMaximumWidth(2000);
    // The filter lets eventFilter() see the arrow keys, Return and Escape before the line edit
    // does, so the results can be steered without leaving the field.
    m_searchField->installEventFilter(this);
    m_searchMenu = new QMenu(m_searchField);
    m_regExItem = m_searchMenu->addAction(platform::localized("Regular Expression"));
    m_regExItem->setData(plmsf::RegExTag);
    m_regExItem->setCheckable(true);
    m_regExItem->setChecked(m_usesRegEx);
    // The triggered signal comes from the user's choice and not from setChecked(), so
    // toggleRegEx() can set the check mark itself without being called again.
    QObject::connect(m_regExItem, &QAction::triggered, this, [this] { toggleRegEx(); });
    QAction* menuButton = m_searchField->addAction(
        QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::LeadingPosition);
    menuButton->setToolTip(platform::localized("Search Options"));
    QObject::connect(menuButton, &QAction::triggered, this,
        [this] { m_searchMenu->popup(m_searchField->mapToGlobal(QPoint(0, m_searchField->height()))); });
    // The textEdited signal is sent for typing but not for setText() or clear(). Code that changes
    // the field itself must run the search explicitly, as searchWithString() and cancelOperation()
    // do.
    QObject::connect(m_searchField, &QLineEdit::textEdited, this, [this] { updateSearch(); });
    m_toolbar->addWidget(m_searchField);

    m_splitView = new QSplitter(Qt::Horizontal);
    m_splitView->setObjectName(plmsf::SplitFramesKey);
    m_splitView->setChildrenCollapsible(false);
    setCentralWidget(m_splitView);

    m_tableView = new platform::TableView();
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->addTableColumn(platform::TableColumn::make(plmsf::ColumnIdentifier, platform::localized("Title")));
    m_tableView->setHeaderHidden(true);
    m_tableView->setAllowsMultipleSelection(true);
    m_tableView->setAllowsEmptySelection(true);
    m_tableView->setFont(plmsf::smallSystemFont());
    // Rounds the line height up and adds 4, so a height of 14.2 gives rows of 19. That leaves room
    // above and below the text and for the icon.
    m_tableView->setRowHeight(std::ceil(QFontMetricsF(plmsf::smallSystemFont()).height()) + 4);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setDoubleAction([this](int) { openSelectedBinderDocumentAsQuickReference(); });
    m_tableView->setDraggingSourceOperationMask(platform::DragOperation::Every, true);
    m_tableView->setDraggingSourceOperationMask(platform::DragOperation::Copy, false);
    m_tableView->setDragEnabled(true);
    m_tableView->installEventFilter(this);
    m_splitView->addWidget(m_tableView);

    // The card pane: the card or the message, the card keeping a strip free below it.
    auto* pane = new QWidget();
    auto* paneLayout = new QVBoxLayout(pane);
    paneLayout->setContentsMargins(0, 0, 0, plmsf::CardBottomMargin);
    m_tabView = new QStackedWidget();
    paneLayout->addWidget(m_tabView);
    m_indexCardView = new JXIndexCardView();
    m_indexCardView->setObjectName(plmsf::SynopsisTab);
    m_indexCardView->setUsesRoundedStyle(false);
    m_indexCardView->setDrawsLines(false);
    m_indexCardView->setDrawsTextOnLine(true);
    QColor divider;
    divider.setRgbF(0.97, 0.79, 0.74, 1);
    m_indexCardView->setDividerColor(divider);
    // As the text view's delegate the panel hears about edits before and after they happen, and
    // supplies the undo manager.
    m_indexCardView->textView()->setDelegate(this);
    m_indexCardView->textView()->setAllowsUndo(true);
    m_indexCardView->textView()->setContinuousSpellCheckingEnabled(m_window.continuousSpellCheckingEnabled());
    m_indexCardView->textView()->setAutomaticQuoteSubstitutionEnabled(m_window.automaticQuoteSubstitutionEnabled());
    m_indexCardView->textView()->setAutomaticDashSubstitutionEnabled(m_window.automaticDashSubstitutionEnabled());
    m_indexCardView->textView()->setAutomaticSpellingCorrectionEnabled(
        platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMCorrectSpellingAsYouType")));
    // The editingFinished signal is sent for Return and also when the field loses focus, so a new
    // title is kept even if the user simply clicks elsewhere. renameBinderDocument() has to handle
    // both cases.
    QObject::connect(
        m_indexCardView->textField(), &QLineEdit::editingFinished, this, [this] { renameBinderDocument(); });
    m_imageView = new PLMQuickReferencePictureView();
    m_imageView->setObjectName(QStringLiteral("indexCardPictureView"));
    // The callback is kept by the card and asks a guarded pointer. Should the picture view be
    // destroyed first, the answer is simply that there is no image.
    QPointer<PLMQuickReferencePictureView> picture = m_imageView;
    m_indexCardView->setImageView(m_imageView, [picture] { return picture && picture->hasImage(); });
    m_imageView->validateDrop = [this](const platform::DraggingInfo& info) { return imageView_validateDrop(info); };
    m_imageView->acceptDrop = [this](const platform::DraggingInfo& info) { return imageView_acceptDrop(info); };

    // The card's menu: synopsis or picture, and clearing the item's own picture.
    m_contextualMenu = new QMenu(this);
    for (const auto& [tag, title] : {std::pair {plmsf::ShowSynopsisTag, platform::localized("Show Synopsis")},
             std::pair {plmsf::ShowPictureTag, platform::localized("Show Picture")}}) {
        QAction* item = m_contextualMenu->addAction(title);
        item->setData(tag);
        item->setCheckable(true);
        // Copies the tag into the lambda with an initialiser, since the loop's own variable is
        // gone by the time the action is chosen.
        QObject::connect(item, &QAction::triggered, this, [this, tag = tag] { chooseShowSynopsisOrPicture(tag); });
    }
    m_contextualMenu->addSeparator();
    QAction* clear = m_contextualMenu->addAction(platform::localized("Clear Image"));
    QObject::connect(clear, &QAction::triggered, this, [this] { clearIndexCardPicture(); });
    // The check marks and the Clear Image state are worked out each time the menu opens, so
    // nothing has to keep them up to date when the card or its picture changes.
    QObject::connect(m_contextualMenu, &QMenu::aboutToShow, this, [this, clear] {
        const bool picture = m_indexCardView->showsImage();
        for (QAction* item : m_contextualMenu->actions()) {
            if (item->data().toInt() == plmsf::ShowSynopsisTag)
                item->setChecked(!picture);
            else if (item->data().toInt() == plmsf::ShowPictureTag)
                item->setChecked(picture);
        }
        clear->setEnabled(canClearIndexCardPicture());
    });
    // The picture view gets its own connection, so a right click on the picture opens the same
    // menu as one on the card. The click position is relative to the clicked view, which is why
    // that view maps it to the screen.
    for (QWidget* view : {static_cast<QWidget*>(m_indexCardView.data()), static_cast<QWidget*>(m_imageView.data())}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
            // With no item shown there is nothing the menu could act on, so it stays closed.
            if (binderDocument())
                m_contextualMenu->popup(view->mapToGlobal(at));
        });
    }
    m_tabView->addWidget(m_indexCardView);
    m_messageView = new JXMessageView();
    m_messageView->setObjectName(plmsf::MessageTab);
    m_messageView->setStringValue(platform::localized("No Synopsis"));
    m_tabView->addWidget(m_messageView);
    pane->setMinimumWidth(160);
    m_tableView->setMinimumWidth(120);
    m_splitView->addWidget(pane);
    m_splitView->setStretchFactor(0, 1);
    m_splitView->setStretchFactor(1, 1);
    // The layout is stored while the divider is being moved as well as on closing, so the last
    // position is kept even if the panel is never closed by hand.
    QObject::connect(m_splitView, &QSplitter::splitterMoved, this, [this] { saveFrames(); });
    updateIndexCardTitleHeight();
    updateIndexCardBackground();

    // The panel's own commands and their keys.
    const auto addCommand = [this](const QString& title, const QKeySequence& keys, auto perform) {
        auto* command = new QAction(title, this);
        command->setShortcut(keys);
        command->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(command, &QAction::triggered, this, perform);
        addAction(command);
        return command;
    };
    // On macOS Qt maps Qt::CTRL to the Command key, so these keys read as Command combinations
    // there.
    addCommand(platform::localized("Next Document"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Down),
        [this] { goToNextBinderDocument(); });
    addCommand(platform::localized("Previous Document"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Up),
        [this] { goToPreviousBinderDocument(); });
    addCommand(platform::localized("Reveal in Binder"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R),
        [this] { revealInBinder(); });
    // Escape anywhere else in the panel comes back to the search field.
    addCommand(platform::localized("Cancel"), QKeySequence(Qt::Key_Escape), [this] { cancelOperation(); });
    addCommand(platform::localized("Copy Document Link"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_C),
        [this] { copyDocumentLink(); });
}

// Called after buildInterface(), because several handlers use the widgets without checking for
// them. The observers are kept in m_observers, and the destructor clears that list first.
void PLMFindSynopsisPanelController::observeProject()
{
    // Passed along with each notification name so that the panel follows its own project and not
    // others that may be open.
    const void* project = m_window.notificationObject();
    const auto observe = [this, project](const QString& name, auto handler) {
        m_observers.push_back(platform::observe(name, project, handler));
    };
    observe(PLMBinderDocumentTitleDidChangeNotification, [this](const platform::Notification& n) {
        const PLMBinderDocumentPointer item = plmsf::itemOf(n);
        if (!item)
            return;
        // The table is reloaded only when the renamed item is among the results. The summary is
        // rebuilt in place and the search isn't repeated, so a row stays listed even if its new
        // title no longer matches.
        if (reloadCurrentSearchResultsAttributedStringForBinderDocument(item))
            reloadTableKeepingSelection();
        // This also covers renames made elsewhere in the program while the card shows the same
        // item. An item without a title gives an empty field, not its automatic title.
        if (item->uniqueID() == m_binderDocumentUUID && m_indexCardView)
            m_indexCardView->textField()->setText(item->title());
    });
    for (const QString& name : {PLMBinderDocumentsLabelOrStatusDidChangeNotification,
             PLMLabelAndStatusSettingsDidChangeNotification, PLMCorkboardSettingsDidChangeNotification})
        observe(name, [this](const platform::Notification&) { updateIndexCardBackground(); });
    // Deleted items can't be refreshed in place, so the search runs again. It bypasses
    // updateSearch() and so leaves the shared find text alone.
    observe(PLMBinderDocumentsWereDeletedCompletelyNotification,
        [this](const platform::Notification&) { updateSearchResultsWithString(m_searchField->text()); });
    observe(plmsf::ContentsOfBinderDocumentDidChange, [this](const platform::Notification& n) {
        const PLMBinderDocumentPointer item = plmsf::itemOf(n);
        // Changes to an item's main text also arrive here. Testing the flag first avoids
        // rebuilding the summary when the synopsis is the same as before.
        if (item && n.userInfo.value(plmsf::SynopsisChangedKey).toBool()
            && reloadCurrentSearchResultsAttributedStringForBinderDocument(item))
            reloadTableKeepingSelection();
    });
    observe(plmsf::IndexCardPictureDidChange, [this](const platform::Notification& n) {
        if (isShownItemNotification(n))
            reloadIndexCardImage();
    });
    observe(plmsf::IndexCardDidChangeShowPictureSetting, [this](const platform::Notification& n) {
        const PLMBinderDocumentPointer item = binderDocument();
        // The picture shows when the item asks for it and the preference to always show the
        // synopsis is off. setBinderDocument() applies the same rule when an item is loaded.
        if (item && isShownItemNotification(n))
            m_indexCardView->setShowsImage(item->showsSynopsisImage()
                && !platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMAlwaysShowSynopsisInInspector")));
    });
    // These changes affect how the rows are drawn, such as an item's icon, which drawCell()
    // fetches afresh. The stored summaries therefore stay as they are.
    for (const QString& name : {PLMBinderDocumentsWereInsertedNotification, PLMBinderDocumentsWereRemovedNotification,
             PLMBinderDocumentsWereConvertedNotification, PLMBinderIconSettingsDidChangeNotification,
             PLMIconStateOfTextDocumentsDidChangeNotification})
        observe(name, [this](const platform::Notification&) { reloadTableKeepingSelection(); });

    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    for (const QString& key : {QStringLiteral("PLMLabelTintOpacity"), QStringLiteral("PLMIndexCardsBackgroundColor")})
        defaults.addObserver(key, this, [this](const QString&) { updateIndexCardBackground(); });
    // A new title font changes the header's height as well as the field, so both are updated
    // together.
    defaults.addObserver(QStringLiteral("PLMIndexCardsTitleFont"), this, [this](const QString&) {
        updateIndexCardTitleHeight();
        if (m_indexCardView)
            m_indexCardView->textField()->setFont(PLMPreferences::defaultIndexCardsTitleFont());
    });
    defaults.addObserver(QStringLiteral("PLMIndexCardTheme"), this, [this](const QString&) {
        m_indexCardType
            = quint64(platform::UserDefaults::standard().integerForKey(QStringLiteral("PLMIndexCardTheme")));
    });
}

// False when the card is empty or the notification names no item, so callers can go straight on to
// refresh the card.
bool PLMFindSynopsisPanelController::isShownItemNotification(const platform::Notification& n) const
{
    const PLMBinderDocumentPointer item = plmsf::itemOf(n);
    return item && !m_binderDocumentUUID.isEmpty() && item->uniqueID() == m_binderDocumentUUID;
}

// Takes the first valid colour of three: the window's tint for the shown item, the preference for
// card backgrounds, then white. It works with no item too, which buildInterface() and
// setBinderDocument() rely on.
void PLMFindSynopsisPanelController::updateIndexCardBackground()
{
    if (!m_indexCardView)
        return;
    const PLMBinderDocumentPointer item = binderDocument();
    QColor colour = item ? m_window.tintedIndexCardColor(item) : QColor();
    if (!colour.isValid())
        colour = platform::UserDefaults::standard().colorForKey(QStringLiteral("PLMIndexCardsBackgroundColor"));
    if (!colour.isValid())
        colour = Qt::white;
    m_indexCardView->setBackgroundColor(colour);
}

void PLMFindSynopsisPanelController::updateIndexCardTitleHeight()
{
    if (!m_indexCardView)
        return;
    const QFont font = PLMPreferences::defaultIndexCardsTitleFont();
    const double lineHeight = JXDefaultLineHeightForFont(font, true);
    // A line height of 15.4 gives a header of 17: rounded to 15, plus 2. A height of zero or less
    // is unusable and gives the fixed 18.
    m_indexCardView->setHeaderHeight(lineHeight > 0 ? std::round(lineHeight) + 2 : 18);
}

// Selecting the old search text lets the next typed character replace it, while the results stay
// listed until then.
void PLMFindSynopsisPanelController::showWindow()
{
    show();
    raise();
    activateWindow();
    m_searchField->setFocus(Qt::OtherFocusReason);
    m_searchField->selectAll();
}

QString PLMFindSynopsisPanelController::currentTabIdentifier() const
{
    return m_tabView && m_tabView->currentWidget() ? m_tabView->currentWidget()->objectName() : QString();
}

void PLMFindSynopsisPanelController::saveFrames() const
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setObject(plmsf::FrameKey, saveGeometry());
    if (m_splitView)
        defaults.setObject(plmsf::SplitFramesKey, m_splitView->saveState());
}

void PLMFindSynopsisPanelController::closeEvent(QCloseEvent* event)
{
    saveFrames();
    QMainWindow::closeEvent(event);
}

// Copies the project's text switches to the card when the panel becomes active. The event also
// arrives when the panel is deactivated, which isActiveWindow() filters out.
void PLMFindSynopsisPanelController::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The project's switches may have changed while the panel was in the background.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_indexCardView) {
        platform::TextView* text = m_indexCardView->textView();
        text->setContinuousSpellCheckingEnabled(m_window.continuousSpellCheckingEnabled());
        text->setAutomaticQuoteSubstitutionEnabled(m_window.automaticQuoteSubstitutionEnabled());
        text->setAutomaticDashSubstitutionEnabled(m_window.automaticDashSubstitutionEnabled());
    }
}

// --- Searching ------------------------------------------------------------------------------------------------

void PLMFindSynopsisPanelController::searchWithString(const QString& string)
{
    // Setting the field from code sends no textEdited signal, so the search is started by hand.
    // The string is not written to the find pasteboard here, unlike when the user types.
    m_searchField->setText(string);
    updateSearchResultsWithString(m_searchField->text());
}

void PLMFindSynopsisPanelController::updateSearch()
{
    // Puts the typed text on the shared find pasteboard, so other find commands that read it can
    // pick up the same string.
    platform::FindPasteboard::generalPasteboard().setString(m_searchField->text());
    updateSearchResultsWithString(m_searchField->text());
}

// The common end of all searches, whether typed, passed in, repeated after a deletion or after
// switching the search kind. The string is kept so that the card can later select the match in the
// synopsis.
void PLMFindSynopsisPanelController::updateSearchResultsWithString(const QString& string)
{
    m_searchString = string;
    m_searchResults = searchResults(m_window, string, m_usesRegEx);
    m_tableView->reloadData();
    // The first of the results is shown after the pause, its search string selected.
    m_showSelectionTimer.start();
}

// Rebuilds one item's summary from its present title and synopsis and reports whether the item was
// in the list. Callers use the answer to avoid reloading the table for nothing.
bool PLMFindSynopsisPanelController::reloadCurrentSearchResultsAttributedStringForBinderDocument(
    const PLMBinderDocumentPointer& item)
{
    if (!item)
        return false;
    for (PLMSynopsisFinderResult& result : m_searchResults) {
        if (result.binderUUID != item->uniqueID())
            continue;
        const bool isAutoTitle = item->title().isEmpty();
        const QString title = isAutoTitle ? m_window.displayTitle(*item) : item->title();
        result.attributedString
            = attributedStringForTitle_isAutoTitle_andSynopsis(title, isAutoTitle, m_window.synopsisString(item));
        return true;
    }
    return false;
}

void PLMFindSynopsisPanelController::reloadTableKeepingSelection()
{
    if (m_tableView)
        m_tableView->reloadData();
}

// --- The card -------------------------------------------------------------------------------------------------

PLMBinderDocumentPointer PLMFindSynopsisPanelController::binderDocument() const
{
    // Looks the item up by ID each time instead of keeping a pointer, so an item that has left the
    // project comes back as null. Every caller must be ready for that.
    return m_binderDocumentUUID.isEmpty() ? nullptr : m_window.binderDocumentForUniqueID(m_binderDocumentUUID);
}

void PLMFindSynopsisPanelController::setBinderDocument(const PLMBinderDocumentPointer& item)
{
    const QString uuid = item ? item->uniqueID() : QString();
    // Loading the same item again would reset the caret and picture, so it is skipped. For a null
    // item the message page must also be showing already. That lets the constructor's first call
    // through, when the ID is empty but the card page is still in front.
    if (uuid == m_binderDocumentUUID && (item || currentTabIdentifier() == plmsf::MessageTab))
        return;
    // The ID is set first because the reload helpers below find the item through binderDocument().
    // The old text and picture are then taken off before anything new is put on the card.
    m_binderDocumentUUID = uuid;
    removeSynopsisText();
    m_imageView->clearImage();
    m_hasCustomIndexCardImage = false;
    if (!item) {
        m_messageView->setStringValue(platform::localized("No Synopsis"));
        m_tabView->setCurrentWidget(m_messageView);
        updateIndexCardBackground();
        return;
    }
    m_tabView->setCurrentWidget(m_indexCardView);
    reloadSynopsisText();
    reloadIndexCardImage();
    // Comes after the picture is loaded, so the card already knows whether there is an image when
    // it is asked to show one.
    m_indexCardView->setShowsImage(item->showsSynopsisImage()
        && !platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMAlwaysShowSynopsisInInspector")));
    updateIndexCardBackground();
}

void PLMFindSynopsisPanelController::reloadSynopsisText()
{
    // Detaches the previous text first, so the card's layout manager is not attached to two
    // storages at once and a repeated call is harmless.
    removeSynopsisText();
    const PLMBinderDocumentPointer item = binderDocument();
    if (!item)
        return;
    m_synopsisTextStorage = m_window.synopsisTextStorage(item);
    JXLinedTextView* text = m_indexCardView->textView();
    if (m_synopsisTextStorage) {
        // The card shows and edits the project's own synopsis text.
        m_synopsisTextStorage->addLayoutManager(m_indexCardView->sharedLayoutManager());
        text->setFont(PLMPreferences::defaultIndexCardsTextFont());
        text->applyLineSpacingToPlainTextFormatting();
        // Puts the caret at the end of the text, ready for adding to it. A match for the search
        // string may move the selection afterwards.
        text->setSelectedRange(platform::Range(m_synopsisTextStorage->length(), 0));
        // The starting value for the length reported with the first edit; from then on the
        // delegate methods keep it current.
        m_lengthBeforeChange = m_synopsisTextStorage->length();
    }
    m_indexCardView->textField()->setFont(PLMPreferences::defaultIndexCardsTitleFont());
    // Shows the item's own title, which is empty when it has none. The automatic title is not put
    // in the field, so leaving the field untouched can't turn it into a real one.
    m_indexCardView->textField()->setText(item->title());
}

void PLMFindSynopsisPanelController::removeSynopsisText()
{
    if (m_synopsisTextStorage && m_indexCardView) {
        // The selection is reset while the text is still attached, so no range is left pointing
        // into text that is gone.
        m_indexCardView->textView()->setSelectedRange(platform::Range(0, 0));
        m_synopsisTextStorage->removeLayoutManager(m_indexCardView->layoutManager());
    }
    m_synopsisTextStorage = nullptr;
    m_lengthBeforeChange = 0;
}

// Selects the first place in the synopsis where the search string occurs and scrolls to it. If the
// string was found only in the title, the selection stays where it was and the result is false.
bool PLMFindSynopsisPanelController::updateSelectedRangeWithSearchRange()
{
    if (!m_synopsisTextStorage || m_searchString.isEmpty())
        return false;
    const platform::Range found
        = platform::rangeOfString(m_synopsisTextStorage->string(), m_searchString, plmsf::LooseSearch);
    if (found.location == platform::Range::NotFound)
        return false;
    m_indexCardView->textView()->setSelectedRange(found);
    m_indexCardView->textView()->scrollRangeToVisible(found);
    return true;
}

std::optional<bool> PLMFindSynopsisPanelController::textViewShouldChangeTextInRanges(
    platform::TextView& textView, const QList<platform::Range>&, const std::optional<QStringList>&)
{
    // Records the length just before an edit, because by the time textDidChange() runs the storage
    // already holds the new text.
    if (m_indexCardView && &textView == m_indexCardView->textView() && m_synopsisTextStorage)
        m_lengthBeforeChange = m_synopsisTextStorage->length();
    // No value means neither yes nor no: the method only takes note of the length and doesn't
    // decide about the edit.
    return std::nullopt;
}

void PLMFindSynopsisPanelController::textDidChange(platform::TextView& textView)
{
    const PLMBinderDocumentPointer item = binderDocument();
    if (!item || !m_indexCardView || &textView != m_indexCardView->textView() || !m_synopsisTextStorage)
        return;
    const qsizetype length = m_synopsisTextStorage->length();
    // Reports the new length and the one before the edit: typing three characters into a text of
    // 10 passes 13 and 10. The new length then becomes the starting point for the next change.
    m_window.synopsisDidChange(item, length, m_lengthBeforeChange);
    m_lengthBeforeChange = length;
}

platform::UndoManager* PLMFindSynopsisPanelController::undoManagerForTextView(platform::TextView&)
{
    // Edits on the card go to the undo manager the window supplies, so they are undone along with
    // its other changes rather than in a separate history.
    return m_window.undoManager();
}

void PLMFindSynopsisPanelController::renameBinderDocument()
{
    const PLMBinderDocumentPointer item = binderDocument();
    if (!item)
        return;
    const QString title = m_indexCardView->textField()->text();
    // Finishing without a change, for example by tabbing through the field, sets no title.
    if (title != item->title())
        m_window.setTitleOfBinderDocument(item->uniqueID(), title);
    // The field still has focus when Return was pressed, and the caret then moves on to the
    // synopsis. If editing ended because the user clicked elsewhere, the focus is left where they
    // put it.
    if (m_indexCardView->textField()->hasFocus())
        m_indexCardView->textView()->setFocus(Qt::TabFocusReason);
}

// --- The card picture -----------------------------------------------------------------------------------------

void PLMFindSynopsisPanelController::reloadIndexCardImage()
{
    // Starts from an empty picture, so an item without one doesn't keep showing the picture of the
    // item before it.
    m_imageView->clearImage();
    m_hasCustomIndexCardImage = false;
    const PLMBinderDocumentPointer item = binderDocument();
    if (item) {
        const QString custom = m_window.pathOfIndexCardPicture(item);
        // The item's own picture comes first, provided its file really exists. Otherwise an image
        // item shows its own file, and any other item shows nothing. The flag is set for the first
        // case alone, because that is the picture Clear Image can remove.
        if (!custom.isEmpty() && QFileInfo::exists(custom)) {
            m_imageView->setImageFile(custom);
            m_hasCustomIndexCardImage = true;
        } else if (item->type() == PLMBinderDocument::ImageType) {
            m_imageView->setImageFile(m_window.filePathForBinderDocument(item));
        }
    }
    m_indexCardView->imageDidChange();
}

// Called after a picture has been stored successfully, so it sets the flag and loads the file
// without checking again whether it exists.
void PLMFindSynopsisPanelController::showOwnPicture()
{
    const PLMBinderDocumentPointer item = binderDocument();
    if (!item)
        return;
    m_hasCustomIndexCardImage = true;
    m_imageView->setImageFile(m_window.pathOfIndexCardPicture(item));
    m_indexCardView->imageDidChange();
}

void PLMFindSynopsisPanelController::chooseShowSynopsisOrPicture(int tag)
{
    const PLMBinderDocumentPointer item = binderDocument();
    if (!item)
        return;
    m_indexCardView->setShowsImage(tag == plmsf::ShowPictureTag);
    // Stores what the card reports after the change instead of the tag, so the item records the
    // state actually on display.
    item->setShowsSynopsisImage(m_indexCardView->showsImage());
    m_window.setHasChanges();
    // Tells other views of the project about the change. This panel observes the same notification
    // and applies the item's setting to the card, this time with the preference taken into
    // account.
    platform::NotificationCenter::defaultCenter().post(plmsf::IndexCardDidChangeShowPictureSetting,
        m_window.notificationObject(), {{plmsf::BinderDocumentKey, QVariant::fromValue(item)}});
}

bool PLMFindSynopsisPanelController::canClearIndexCardPicture() const
{
    // All three conditions are needed: an item, its picture in view, and that picture being its
    // own. An image item showing its own file therefore has nothing to clear.
    return binderDocument() && m_indexCardView->showsImage() && m_hasCustomIndexCardImage;
}

void PLMFindSynopsisPanelController::clearIndexCardPicture()
{
    const PLMBinderDocumentPointer item = binderDocument();
    if (!item || !canClearIndexCardPicture())
        return;
    m_window.saveIndexCardPictureFile(item, QString());
    // Loads the picture anew instead of just emptying the view, because an image item now falls
    // back to its own file.
    reloadIndexCardImage();
}

namespace plmsynopsisfinder {

// The first local file of a drop, when it is a picture the program reads.
QString droppedImageFile(const QMimeData& data)
{
    // Just the first address counts. If it is a web address, later local files in the same drop
    // are not considered.
    if (!data.hasUrls() || data.urls().isEmpty() || !data.urls().first().isLocalFile())
        return {};
    const QString path = data.urls().first().toLocalFile();
    QImageReader reader(path);
    // The reader looks at whether the file can be decoded as an image, so a folder or a text file
    // gives an empty path, which the callers treat as no picture.
    return QFileInfo(path).isFile() && reader.canRead() ? path : QString();
}

} // namespace plmsynopsisfinder

bool PLMFindSynopsisPanelController::imageView_validateDrop(const platform::DraggingInfo& info) const
{
    if (!binderDocument() || !info.data)
        return false;
    // A value here means the drag began with a binder item, even if the pointer inside is null.
    // Such a drag is decided at this point and accepted for image items alone; it doesn't go on to
    // the tests for text and files.
    if (const std::optional<PLMBinderDocumentPointer> dragged = m_window.firstLocallyDraggedBinderDocument(info))
        return *dragged && (*dragged)->type() == PLMBinderDocument::ImageType;
    // No file name is needed while the drag is just being tested, so null is passed for it.
    // imageView_acceptDrop() asks for the name when it stores the picture.
    if (PLMQuickReferencePicturePage::imageFromTextOnPasteboard_filename(*info.data, nullptr))
        return true;
    return !plmsf::droppedImageFile(*info.data).isEmpty();
}

// Takes the path from either a dragged image item or a dropped file. An empty path means no usable
// picture was found and is refused before anything is saved.
bool PLMFindSynopsisPanelController::storePictureFile(const QString& path)
{
    const PLMBinderDocumentPointer item = binderDocument();
    // The picture becomes the item's own only once it is stored.
    if (!item || path.isEmpty() || !m_window.saveIndexCardPictureFile(item, path))
        return false;
    showOwnPicture();
    return true;
}

bool PLMFindSynopsisPanelController::imageView_acceptDrop(const platform::DraggingInfo& info)
{
    const PLMBinderDocumentPointer item = binderDocument();
    if (!item || !info.data)
        return false;
    // Goes through the sources in the same order as imageView_validateDrop(): binder item, picture
    // on the pasteboard, then file. The two must stay in step, or a drop that was offered as
    // acceptable could be refused.
    if (const std::optional<PLMBinderDocumentPointer> dragged = m_window.firstLocallyDraggedBinderDocument(info)) {
        if (!*dragged || (*dragged)->type() != PLMBinderDocument::ImageType)
            return false;
        return storePictureFile(m_window.filePathForBinderDocument(*dragged));
    }
    QString filename;
    if (const std::optional<QByteArray> data
        = PLMQuickReferencePicturePage::imageFromTextOnPasteboard_filename(*info.data, &filename)) {
        // This picture arrives as bytes with a name, not as a file, so it has its own save call.
        // The card is refreshed only after that has succeeded.
        if (!m_window.saveIndexCardPictureData(item, *data, filename))
            return false;
        showOwnPicture();
        return true;
    }
    return storePictureFile(plmsf::droppedImageFile(*info.data));
}

// --- Results list ---------------------------------------------------------------------------------------------

int PLMFindSynopsisPanelController::numberOfRows(platform::TableView&)
{
    // The table's rows are exactly the entries of m_searchResults, so the list must be reloaded
    // whenever that array is replaced.
    return int(m_searchResults.size());
}

QVariant PLMFindSynopsisPanelController::objectValue(platform::TableView&, const platform::TableColumn*, int row)
{
    if (row < 0 || row >= m_searchResults.size())
        return {};
    return m_searchResults.at(row).attributedString.string();
}

bool PLMFindSynopsisPanelController::drawCell(platform::TableView& view, QPainter& painter,
    const QStyleOptionViewItem& option, const platform::TableColumn*, int row)
{
    // The row numbers come from the table and the array may be shorter, so the range is checked
    // before use. False means nothing was drawn.
    if (row < 0 || row >= m_searchResults.size())
        return false;
    const PLMSynopsisFinderResult& result = m_searchResults.at(row);
    // The summary takes the selection's text colour where the selection is drawn as focused.
    const bool selected = option.state.testFlag(QStyle::State_Selected) && view.hasFocus();
    painter.save();
    QRect rect = option.rect.adjusted(2, 0, -2, 0);
    // The item's binder icon, then the summary in its runs, cut off at the end of the row.
    if (const PLMBinderDocumentPointer item = m_window.binderDocumentForUniqueID(result.binderUUID)) {
        const int side = std::min(16, rect.height() - 2);
        // The icon is rendered at the screen's real resolution: a 16 point icon on a display with
        // scale 2 is made 32 pixels wide and then drawn into 16 points, which keeps it sharp.
        const qreal scale = painter.device() ? painter.device()->devicePixelRatioF() : 1;
        const QImage icon
            = side > 0 ? m_window.iconForBinderDocument(item).rasterised(QSize(side, side) * scale) : QImage();
        if (!icon.isNull() && side > 0) {
            // Centres the icon in the row: in a row 20 high the icon is 16 and starts 2 below the
            // top. The text then begins 20 to the right of the icon's left edge. If the item is
            // gone, no icon is drawn and the text starts at the margin.
            const QRect iconRect(rect.left(), rect.top() + (rect.height() - side) / 2, side, side);
            painter.drawImage(iconRect, icon);
        }
        rect.setLeft(rect.left() + side + 4);
    }
    const platform::AttributedString& summary = result.attributedString;
    const QColor selectedText = view.palette().color(QPalette::HighlightedText);
    int x = rect.left();
    qsizetype at = 0;
    // Draws one run of equal attributes at a time, moving x along by the width drawn. With the
    // right edge at 200, a title starting at 22 and 60 wide leaves the next run to start at 82
    // with 118 remaining.
    while (at < summary.length() && x < rect.right()) {
        platform::Range run;
        const platform::Attributes attributes = summary.attributesAtIndex(at, &run);
        const QString text = summary.string().mid(run.location, run.length);
        QFont font = attributes.value(platform::FontAttributeName).value<QFont>();
        // The painter has no slant attribute of its own, so the font is made italic, which Qt
        // imitates where the family has no italic face.
        if (attributes.contains(platform::ObliquenessAttributeName))
            font.setItalic(true);
        QColor colour = attributes.value(platform::ForegroundColorAttributeName).value<QColor>();
        // The selection colour overrides the grey of the synopsis as well, since dark grey would
        // be hard to read on the highlight.
        if (selected || !colour.isValid())
            colour = selected ? selectedText : view.palette().color(QPalette::Text);
        painter.setFont(font);
        painter.setPen(colour);
        const QFontMetrics metrics(font);
        const QString shown = metrics.elidedText(text, Qt::ElideRight, rect.right() - x);
        painter.drawText(
            QRect(x, rect.top(), rect.right() - x, rect.height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
        x += metrics.horizontalAdvance(shown);
        // A shortened run already ends in an ellipsis at the row's edge, so nothing may be drawn
        // after it.
        if (shown != text)
            break;
        at = run.location + run.length;
    }
    painter.restore();
    return true;
}

std::optional<QString> PLMFindSynopsisPanelController::toolTipForCell(
    platform::TableView&, const platform::TableColumn*, int row)
{
    if (row < 0 || row >= m_searchResults.size())
        return QString();
    // The path is looked up when the tip is asked for, so it follows an item that has moved since
    // the search. An item that is gone gives an empty tip.
    const PLMBinderDocumentPointer item = m_window.binderDocumentForUniqueID(m_searchResults.at(row).binderUUID);
    return item ? m_window.binderPath(item) : QString();
}

bool PLMFindSynopsisPanelController::writeRows(
    platform::TableView& view, const platform::IndexSet& rows, QMimeData& data)
{
    PLMBinderDocumentList items;
    for (const qsizetype row : rows) {
        if (row < 0 || row >= m_searchResults.size())
            continue;
        // Rows of items deleted since the search are left out.
        if (const PLMBinderDocumentPointer item
            = m_window.binderDocumentForUniqueID(m_searchResults.at(row).binderUUID))
            items.append(item);
    }
    // Reports false when none of the rows has an item left, without calling the window to write
    // anything.
    return !items.isEmpty() && m_window.writeBinderItemsToPasteboard(items, data, &view);
}

void PLMFindSynopsisPanelController::draggingSessionEnded(platform::TableView& view, quint64 operation)
{
    m_window.draggingSessionEnded(operation, &view);
}

void PLMFindSynopsisPanelController::selectionDidChange(platform::TableView& view)
{
    const platform::Event event = view.currentEvent();
    // A Control-click or right click acts on its row at once (its menu follows).
    if ((event.modifierFlags & platform::ModifierFlag::Control) || event.type == platform::EventType::RightMouseDown) {
        // The pending timer is stopped because the item is loaded right here. The row menu's
        // Reveal in Binder works on the item in the card, so the card must have caught up before
        // the menu is used.
        m_showSelectionTimer.stop();
        view.setFocus(Qt::MouseFocusReason);
        reloadCurrentBinderDocumentFromSelection();
        return;
    }
    m_showSelectionTimer.start();
}

PLMBinderDocumentPointer PLMFindSynopsisPanelController::selectedResultItem() const
{
    const int row = m_tableView ? m_tableView->selectedRow() : -1;
    // The current row may lie outside the list or no longer be selected, so both are checked.
    // Callers get null for these cases and for an item that no longer exists.
    if (row < 0 || row >= m_searchResults.size() || !m_tableView->isRowSelected(row))
        return nullptr;
    return m_window.binderDocumentForUniqueID(m_searchResults.at(row).binderUUID);
}

// Brings the card in line with the selected row. The timer ends here, and Return and the right
// click call it directly so they needn't wait.
void PLMFindSynopsisPanelController::reloadCurrentBinderDocumentFromSelection()
{
    const PLMBinderDocumentPointer item = selectedResultItem();
    if (!item) {
        if (!m_binderDocumentUUID.isEmpty())
            setBinderDocument(nullptr);
        return;
    }
    // The item is already on the card, so its caret and any selection made since are left alone.
    if (item->uniqueID() == m_binderDocumentUUID)
        return;
    setBinderDocument(item);
    // Must follow setBinderDocument(), which attaches the text to be searched and puts the caret
    // at its end.
    updateSelectedRangeWithSearchRange();
}

void PLMFindSynopsisPanelController::selectAndRevealRow(int row)
{
    m_tableView->selectRowIndexes(platform::IndexSet {qsizetype(row)});
    m_tableView->scrollRowToVisible(row);
}

bool PLMFindSynopsisPanelController::keyDown(platform::TableView&, const platform::Event& event)
{
    if (event.keyCode == platform::KeyCode::Return || event.keyCode == platform::KeyCode::KeypadEnter) {
        if (!m_tableView->selectedRowIndexes().isEmpty()) {
            // Loads the selected item before moving the focus. Without that, a quick Return after
            // an arrow key would put the caret in the previous item's synopsis.
            m_showSelectionTimer.stop();
            reloadCurrentBinderDocumentFromSelection();
            m_indexCardView->textView()->setFocus(Qt::TabFocusReason);
        }
        return true;
    }
    if (event.keyCode == platform::KeyCode::Space) {
        // One result opens in a quick reference panel; several (the preview request) open one panel each.
        for (const qsizetype row : m_tableView->selectedRowIndexes())
            if (row < m_searchResults.size())
                if (const PLMBinderDocumentPointer item
                    = m_window.binderDocumentForUniqueID(m_searchResults.at(row).binderUUID))
                    m_window.showQuickReferencePanel(item);
        return true;
    }
    if (event.keyCode == platform::KeyCode::Escape) {
        m_searchField->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    // Option and Shift are ruled out so that the longer combination for copying the document link
    // is not taken for a plain copy.
    if (event.modifierFlags & platform::ModifierFlag::Command
        && event.characters.compare(QStringLiteral("c"), Qt::CaseInsensitive) == 0
        && !(event.modifierFlags & (platform::ModifierFlag::Option | platform::ModifierFlag::Shift))) {
        copy();
        return true;
    }
    return false;
}

QMenu* PLMFindSynopsisPanelController::menuForRows(platform::TableView&, const platform::IndexSet& rows)
{
    // Offered for exactly one row.
    if (rows.count() != 1)
        return nullptr;
    // The menu is made on first use and then reused. Its actions look up the selected or shown
    // item when chosen, so nothing about a particular row is stored in it.
    if (!m_rowMenu) {
        m_rowMenu = new QMenu(this);
        m_rowMenu->addAction(platform::localized("Open as Quick Reference"), this,
            [this] { openSelectedBinderDocumentAsQuickReference(); });
        m_rowMenu->addAction(platform::localized("Reveal in Binder"), this, [this] { revealInBinder(); });
        m_rowMenu->addSeparator();
        m_rowMenu->addAction(platform::localized("Copy"), this, [this] { copy(); });
        m_rowMenu->addAction(platform::localized("Copy Document Link"), this, [this] { copyDocumentLink(); });
    }
    return m_rowMenu;
}

// --- Commands -------------------------------------------------------------------------------------------------

void PLMFindSynopsisPanelController::openSelectedBinderDocumentAsQuickReference()
{
    if (const PLMBinderDocumentPointer item = selectedResultItem())
        m_window.showQuickReferencePanel(item);
    else
        platform::beep();
}

void PLMFindSynopsisPanelController::revealInBinder()
{
    // Uses the item on the card, whereas Copy and Quick Reference use the selected row. The two
    // can differ during the short pause before the card follows the selection.
    const PLMBinderDocumentPointer item = binderDocument();
    if (!item) {
        platform::beep();
        return;
    }
    m_window.revealInBinder(item);
}

void PLMFindSynopsisPanelController::toggleRegEx()
{
    m_usesRegEx = !m_usesRegEx;
    // The choice is saved at once and read again by the constructor. The search is then repeated,
    // since the same string can give different results as a pattern.
    platform::UserDefaults::standard().setBool(PLMSynopsisFinderUsesRegEx, m_usesRegEx);
    if (m_regExItem)
        m_regExItem->setChecked(m_usesRegEx);
    updateSearchResultsWithString(m_searchField->text());
}

bool PLMFindSynopsisPanelController::canGoToNextBinderDocument() const
{
    const int rows = int(m_searchResults.size());
    const platform::IndexSet selected = m_tableView->selectedRowIndexes();
    // Counts from the last selected row: with 5 results and rows 1 and 3 selected, 3 is below 4,
    // so there is a next one. With no selection there is a next one as long as the list isn't
    // empty.
    return rows > 0 && (selected.isEmpty() || selected.toList().last() < rows - 1);
}

bool PLMFindSynopsisPanelController::canGoToPreviousBinderDocument() const
{
    const platform::IndexSet selected = m_tableView->selectedRowIndexes();
    // Counts from the first selected row, and needs a selection to count from. With rows 1 and 3
    // selected, row 0 is the previous one.
    return !m_searchResults.isEmpty() && !selected.isEmpty() && selected.toList().first() > 0;
}

void PLMFindSynopsisPanelController::goToNextBinderDocument()
{
    if (!canGoToNextBinderDocument()) {
        platform::beep();
        return;
    }
    const platform::IndexSet selected = m_tableView->selectedRowIndexes();
    // A selection of several rows collapses to the single row after its last one; with none
    // selected, the first result is taken.
    selectAndRevealRow(selected.isEmpty() ? 0 : int(selected.toList().last()) + 1);
}

void PLMFindSynopsisPanelController::goToPreviousBinderDocument()
{
    if (!canGoToPreviousBinderDocument()) {
        platform::beep();
        return;
    }
    selectAndRevealRow(int(m_tableView->selectedRowIndexes().toList().first()) - 1);
}

void PLMFindSynopsisPanelController::cancelOperation()
{
    // Escape works in three steps: it first returns to the search field, then empties it, and
    // closes the panel when the field is already empty.
    if (!m_searchField->hasFocus()) {
        m_searchField->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    if (!m_searchField->text().isEmpty()) {
        m_searchField->clear();
        // Clearing from code sends no textEdited signal, so the search must be run here for the
        // old results to disappear.
        updateSearch();
        return;
    }
    close();
}

void PLMFindSynopsisPanelController::copy()
{
    if (const PLMBinderDocumentPointer item = selectedResultItem())
        m_window.copyDocuments({item});
    else
        platform::beep();
}

void PLMFindSynopsisPanelController::copyDocumentLink()
{
    if (const PLMBinderDocumentPointer item = selectedResultItem())
        m_window.copyDocumentLink(item);
    else
        platform::beep();
}

// --- Keys -----------------------------------------------------------------------------------------------------

bool PLMFindSynopsisPanelController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto& key = static_cast<QKeyEvent&>(*event);
        if (watched == m_searchField && searchFieldKey(key))
            return true;
        if (watched == m_tableView && key.key() == Qt::Key_Escape) {
            m_searchField->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
    }
    // Escape in the card focuses the search field (the field itself empties, then closes).
    if (event->type() == QEvent::ShortcutOverride && watched == m_searchField
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Accepting the override makes Qt deliver Escape to the field as an ordinary key press
        // instead of firing the window's shortcut. searchFieldKey() then handles it.
        event->accept();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Returning true means the key is used up; false lets the line edit handle it as usual.
bool PLMFindSynopsisPanelController::searchFieldKey(QKeyEvent& event)
{
    const bool hasResults = !m_searchResults.isEmpty();
    const bool shift = event.modifiers().testFlag(Qt::ShiftModifier);
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The results move their selection.
        if (!hasResults)
            return false;
        // With nothing selected, Down starts at the first result and Up at the last. With a
        // selection the arrows move on from it, and beep at either end of the list.
        if (m_tableView->selectedRowIndexes().isEmpty())
            selectAndRevealRow(event.key() == Qt::Key_Down ? 0 : int(m_searchResults.size()) - 1);
        else
            event.key() == Qt::Key_Down ? goToNextBinderDocument() : goToPreviousBinderDocument();
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Jumps to the first or last result, but only with Control held; a plain Page key is
        // passed on.
        if (!hasResults || !event.modifiers().testFlag(Qt::ControlModifier))
            return false;
        selectAndRevealRow(event.key() == Qt::Key_PageUp ? 0 : int(m_searchResults.size()) - 1);
        return true;
    case Qt::Key_Home:
        m_searchField->home(shift);
        return true;
    case Qt::Key_End:
        m_searchField->end(shift);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!hasResults)
            return true;
        if (m_tableView->selectedRowIndexes().isEmpty())
            selectAndRevealRow(0);
        // Selecting a row may have started the timer, so it is stopped after the selection and the
        // item is loaded at once. The card then holds the right synopsis when it receives the
        // focus.
        m_showSelectionTimer.stop();
        reloadCurrentBinderDocumentFromSelection();
        m_indexCardView->textView()->setFocus(Qt::TabFocusReason);
        return true;
    case Qt::Key_Tab:
        // Without results Tab is swallowed and the focus stays in the field; with results it moves
        // on as usual.
        return !hasResults;
    case Qt::Key_Escape:
        cancelOperation();
        return true;
    default:
        return false;
    }
}
