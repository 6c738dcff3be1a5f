/*
 * Shows two titles, a quick-search field with a drop-down list and two progress bars, and leaves
 * the decisions to a delegate. Typing reaches searchTextDidChange(), which lets the delegate
 * update the results before the list is placed and shown. Return in the field and activation of a
 * row both end in chooseSearchResultAtIndex(), which hides the list and reports the row. Title
 * changes and hovering go through updateTitles(), which picks the stored or the alternative texts.
 * The delegate is a plain pointer that may be null, so it is tested before use and must outlive
 * the view or be reset.
 */
#include "app/window/PLMNavigationToolbarView.h"

#include "framework/controls/JXProgressBar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QVBoxLayout>

PLMNavigationToolbarViewDelegate::~PLMNavigationToolbarViewDelegate() = default;

// This and the default bodies below let a delegate override just what it needs. Their neutral
// answers are ones the view can handle: an empty text blanks a label, a null responder leaves the
// focus alone, and false lets a click go on to the base class.
QString PLMNavigationToolbarViewDelegate::documentPathForNavigationToolbarView(PLMNavigationToolbarView&)
{
    return {};
}

platform::AttributedString PLMNavigationToolbarViewDelegate::altPrimaryTextForNavigationToolbarView(
    PLMNavigationToolbarView&)
{
    return {};
}

platform::AttributedString PLMNavigationToolbarViewDelegate::altSecondaryTextForNavigationToolbarView_hasPriority(
    PLMNavigationToolbarView&, bool* hasPriority)
{
    // The out-parameter is optional, but when given it is always written, so the caller never
    // reads an unset flag.
    if (hasPriority)
        *hasPriority = false;
    return {};
}

QWidget* PLMNavigationToolbarViewDelegate::nextResponderForNavigationToolbarView(PLMNavigationToolbarView&)
{
    return nullptr;
}

bool PLMNavigationToolbarViewDelegate::handleAltClickInNavigationToolbarView(PLMNavigationToolbarView&)
{
    return false;
}

void PLMNavigationToolbarViewDelegate::updateSearchResultsForNavigationToolbarView_tableView_searchString(
    PLMNavigationToolbarView&, QWidget*, const QString&)
{
}

void PLMNavigationToolbarViewDelegate::navigationToolbarView_didSelectSearchResultAtIndex_searchString_modifierFlags(
    PLMNavigationToolbarView&, qsizetype, const QString&, quint64)
{
}

namespace {

// Return in the field chooses the first result; Escape gives the focus back.
class PLMNavigationSearchKeys : public QObject {
public:
    // Being the view's child ties the filter's lifetime to the view, so nobody has to delete it by
    // hand.
    PLMNavigationSearchKeys(PLMNavigationToolbarView& view)
        : QObject(&view)
        , m_view(view)
    {
    }
    // Returning true swallows the key before the line edit sees it, so a handled Return does not
    // also emit the field's returnPressed. Other events go on as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                auto* list = qobject_cast<QListWidget*>(m_view.searchResultsTableView());
                // currentRow() is -1 when no row is current, and the cast gives null for a widget
                // that is not a QListWidget; both cases fall back to row 0. With row 2 current, 2
                // is sent. An empty list also sends 0, so the delegate has to check the index
                // against its own results.
                const int row = list && list->currentRow() >= 0 ? list->currentRow() : 0;
                m_view.chooseSearchResultAtIndex(row, quint64(key->modifiers()));
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                // Clearing a field that has text emits textChanged, so searchTextDidChange() runs
                // with an empty string and hides the list before the focus moves. With no delegate
                // or no next responder the focus stays in the field.
                m_view.searchField()->clear();
                if (QWidget* next
                    = m_view.delegate() ? m_view.delegate()->nextResponderForNavigationToolbarView(m_view) : nullptr)
                    next->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    PLMNavigationToolbarView& m_view;
};

} // namespace

PLMNavigationToolbarView::PLMNavigationToolbarView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("navigationToolbarView"));
    setMinimumSize(200, 25);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->setSpacing(1);
    auto* titles = new QHBoxLayout();
    titles->setSpacing(8);
    m_primaryLabel = new QLabel(this);
    m_primaryLabel->setObjectName(QStringLiteral("primaryTitle"));
    m_secondaryLabel = new QLabel(this);
    m_secondaryLabel->setObjectName(QStringLiteral("secondaryTitle"));
    QFont bold = m_primaryLabel->font();
    bold.setBold(true);
    m_primaryLabel->setFont(bold);
    m_searchField = new QLineEdit(this);
    m_searchField->setObjectName(QStringLiteral("quickSearchField"));
    m_searchField->setClearButtonEnabled(true);
    m_searchField->setMaximumWidth(160);
    m_searchField->installEventFilter(new PLMNavigationSearchKeys(*this));
    titles->addWidget(m_primaryLabel);
    // The stretch of 1 gives the spare width to the secondary title, which keeps the search field
    // at the right edge.
    titles->addWidget(m_secondaryLabel, 1);
    titles->addWidget(m_searchField);
    layout->addLayout(titles);
    // Both bars start hidden, and a box layout reserves no room for hidden widgets, so they take
    // up height only once shown.
    for (QPointer<JXProgressBar>* bar : {&m_upper, &m_lower}) {
        *bar = new JXProgressBar(this);
        (*bar)->setFixedHeight(3);
        (*bar)->hide();
        layout->addWidget(*bar);
    }
    m_upper->setObjectName(QStringLiteral("upperProgressBar"));
    m_lower->setObjectName(QStringLiteral("lowerProgressBar"));
    QObject::connect(
        m_searchField, &QLineEdit::textChanged, this, [this](const QString& text) { searchTextDidChange(text); });
}

PLMNavigationToolbarView::~PLMNavigationToolbarView()
{
    // The list belongs to its owner, so it is hidden here and not deleted; otherwise it could stay
    // on screen without its field. The QPointer is null if the owner has already destroyed it.
    if (m_resultsTable)
        m_resultsTable->hide();
}

void PLMNavigationToolbarView::setPrimaryTitle(const QString& title)
{
    m_primaryTitle = title;
    updateTitles();
}

void PLMNavigationToolbarView::setSecondaryTitle(const QString& title)
{
    m_secondaryTitle = title;
    updateTitles();
}

QString PLMNavigationToolbarView::searchFieldPlaceholderString() const
{
    return m_searchField->placeholderText();
}

void PLMNavigationToolbarView::setSearchFieldPlaceholderString(const QString& placeholder)
{
    m_searchField->setPlaceholderText(placeholder);
}

void PLMNavigationToolbarView::beginSearch()
{
    // A hidden widget cannot hold the focus and an inactive window gets no keys, so both are put
    // right first. Selecting the old text lets the next key replace it.
    m_searchField->show();
    m_searchField->window()->activateWindow();
    m_searchField->setFocus(Qt::OtherFocusReason);
    m_searchField->selectAll();
}

void PLMNavigationToolbarView::setMaxUpperProgressValue(double value)
{
    m_upper->setMaxValue(value);
}

void PLMNavigationToolbarView::setMaxLowerProgressValue(double value)
{
    m_lower->setMaxValue(value);
}

bool PLMNavigationToolbarView::showsUpperProgressBar() const
{
    // isHidden() reads the bar's own state. isVisible() would also be false while the toolbar or
    // its window is not on screen, even after the bar was switched on.
    return !m_upper->isHidden();
}

void PLMNavigationToolbarView::setShowsUpperProgressBar(bool shows)
{
    m_upper->setVisible(shows);
}

bool PLMNavigationToolbarView::showsLowerProgressBar() const
{
    return !m_lower->isHidden();
}

void PLMNavigationToolbarView::setShowsLowerProgressBar(bool shows)
{
    m_lower->setVisible(shows);
}

void PLMNavigationToolbarView::setUpperProgressDoubleValue(double value)
{
    m_upper->setDoubleValue(value);
}

void PLMNavigationToolbarView::setLowerProgressDoubleValue(double value)
{
    m_lower->setDoubleValue(value);
}

void PLMNavigationToolbarView::setUpperProgressBarShowsOverflow(bool shows)
{
    m_upper->setShowsOverflow(shows);
}

void PLMNavigationToolbarView::setLowerProgressBarShowsOverflow(bool shows)
{
    m_lower->setShowsOverflow(shows);
}

void PLMNavigationToolbarView::setUpperProgressBarOverflowAllowance(double percentage)
{
    m_upper->setOverflowAllowance(percentage);
}

void PLMNavigationToolbarView::setLowerProgressBarOverflowAllowance(double percentage)
{
    m_lower->setOverflowAllowance(percentage);
}

void PLMNavigationToolbarView::setProgressColors(
    const QColor& start, const QColor& midway, const QColor& end, const QColor& overflow)
{
    // The colour getters in the header read these same positions, 0 to 3, so the order must match
    // there.
    m_colors[0] = start;
    m_colors[1] = midway;
    m_colors[2] = end;
    m_colors[3] = overflow;
}

// Stores the list without taking ownership. Just a QListWidget gets the activation hook; another
// kind of widget is still placed, shown and hidden. Set a given list once, since each call makes a
// new connection.
void PLMNavigationToolbarView::setSearchResultsTableView(QWidget* table)
{
    m_resultsTable = table;
    if (auto* list = qobject_cast<QListWidget*>(table)) {
        QObject::connect(list, &QListWidget::itemActivated, this, [this, list](QListWidgetItem* item) {
            // itemActivated carries no modifiers, so the current keyboard state is read instead.
            chooseSearchResultAtIndex(list->row(item), quint64(QApplication::keyboardModifiers()));
        });
    }
}

void PLMNavigationToolbarView::chooseSearchResultAtIndex(qsizetype row, quint64 modifierFlags)
{
    // The text is copied first, so the delegate gets the string that was searched for even if it
    // changes the field during the call. The row is passed on without a range check.
    const QString searchString = m_searchField->text();
    if (m_resultsTable)
        m_resultsTable->hide();
    if (m_delegate)
        m_delegate->navigationToolbarView_didSelectSearchResultAtIndex_searchString_modifierFlags(
            *this, row, searchString, modifierFlags);
}

void PLMNavigationToolbarView::searchTextDidChange(const QString& text)
{
    // The delegate comes first so that the list is up to date before it appears. It is told about
    // blank text too, and may be handed a null table.
    if (m_delegate)
        m_delegate->updateSearchResultsForNavigationToolbarView_tableView_searchString(*this, m_resultsTable, text);
    // Tested after the call, so a list that the delegate installs or destroys meanwhile is taken
    // into account.
    if (!m_resultsTable)
        return;
    // Text of spaces alone counts as no search. The visibility test stops a list from popping up
    // when the field is filled while the view is off screen.
    if (text.trimmed().isEmpty() || !isVisible()) {
        m_resultsTable->hide();
        return;
    }
    // Screen coordinates suit a list that is a window of its own; a child widget would take them
    // as relative to its parent. A view 25 high at (100, 50) puts the list's corner at (100, 75),
    // as wide as the view.
    m_resultsTable->move(mapToGlobal(QPoint(0, height())));
    m_resultsTable->resize(width(), 200);
    m_resultsTable->show();
}

void PLMNavigationToolbarView::showAlternativeTexts(bool shows)
{
    m_showsAlternatives = shows;
    updateTitles();
}

QString PLMNavigationToolbarView::shownPrimaryText() const
{
    return m_primaryLabel->text();
}

QString PLMNavigationToolbarView::shownSecondaryText() const
{
    return m_secondaryLabel->text();
}

void PLMNavigationToolbarView::updateTitles()
{
    // The alternative texts are fetched anew on each call. A title set while they are showing is
    // stored, and appears once they are switched off.
    if (m_showsAlternatives && m_delegate) {
        bool priority = false;
        m_primaryLabel->setText(m_delegate->altPrimaryTextForNavigationToolbarView(*this).string());
        m_secondaryLabel->setText(
            m_delegate->altSecondaryTextForNavigationToolbarView_hasPriority(*this, &priority).string());
        return;
    }
    m_primaryLabel->setText(m_primaryTitle);
    m_secondaryLabel->setText(m_secondaryTitle);
}

void PLMNavigationToolbarView::mousePressEvent(QMouseEvent* event)
{
    // The delegate is asked only when Alt is held. If it returns true the click ends here;
    // otherwise QWidget's handler ignores the press, which lets it travel on to the parent.
    if ((event->modifiers() & Qt::AltModifier) && m_delegate
        && m_delegate->handleAltClickInNavigationToolbarView(*this))
        return;
    QWidget::mousePressEvent(event);
}

void PLMNavigationToolbarView::enterEvent(QEnterEvent* event)
{
    showAlternativeTexts(true);
    QWidget::enterEvent(event);
}

void PLMNavigationToolbarView::leaveEvent(QEvent* event)
{
    showAlternativeTexts(false);
    QWidget::leaveEvent(event);
}
