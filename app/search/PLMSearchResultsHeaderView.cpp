/*
 * Shows a narrow bar above the search results with a centred pull-down for sorting them by title,
 * by date or not at all. The state is a sort type and two separate directions, one for titles and
 * one for dates, so switching the type keeps both. Every change turns that state into sort
 * descriptors and hands them to the search controller. Choices made in the menu are also stored
 * through the controller's services, and restoreSortOptions reads them back. The ticks and the
 * direction entry are worked out anew when the menu asks for an update.
 */
#include "app/search/PLMSearchResultsHeaderView.h"

#include "app/search/PLMSearchResultsController.h"
#include "framework/foundation/JXColorAdditions.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/Localized.h"

#include <QPainter>
#include <QToolButton>

#include <cmath>

namespace plmsearchresultsheader {

// Titles compare case-insensitively, the numbers in them by value ("Scene 2" before "Scene 10"), in the same
// way in every locale.
int compareTitles(const QString& a, const QString& b)
{
    // Each title has its own index, because equal numbers can differ in length, as "007" and "7"
    // do.
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            qsizetype endA = i;
            qsizetype endB = j;
            while (endA < a.size() && a.at(endA).isDigit())
                ++endA;
            while (endB < b.size() && b.at(endB).isDigit())
                ++endB;
            QStringView digitsA = QStringView(a).mid(i, endA - i);
            QStringView digitsB = QStringView(b).mid(j, endB - j);
            // Leading zeros do not count towards the value. One digit is kept, so "000" becomes
            // "0" and not an empty run.
            while (digitsA.size() > 1 && digitsA.front() == u'0')
                digitsA = digitsA.mid(1);
            while (digitsB.size() > 1 && digitsB.front() == u'0')
                digitsB = digitsB.mid(1);
            // Without leading zeros the longer run is the larger number, and runs of equal length
            // compare digit by digit. The 2 of "Scene 2" is shorter than the 10 of "Scene 10" and
            // comes first. Nothing is converted to an integer, so long runs cannot overflow.
            if (digitsA.size() != digitsB.size())
                return digitsA.size() < digitsB.size() ? -1 : 1;
            if (const int order = digitsA.compare(digitsB); order != 0)
                return order;
            // Equal numbers are skipped as a whole, so "Scene 02" and "Scene 2" compare as equal.
            i = endA;
            j = endB;
            continue;
        }
        const QChar x = a.at(i).toCaseFolded();
        const QChar y = b.at(j).toCaseFolded();
        if (x != y)
            return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    // When one title is the beginning of the other, the shorter one comes first: "Scene" before
    // "Scene 2".
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

} // namespace plmsearchresultsheader

PLMSearchResultsHeaderView::PLMSearchResultsHeaderView(PLMSearchResultsController& controller, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setObjectName(QStringLiteral("searchResultsHeaderView"));
    setFixedHeight(20);
    m_menu = std::make_unique<platform::Menu>();
    m_menu->setAutoenablesItems(false);
    const auto add = [this](const QString& title, qint64 tag) {
        platform::MenuItem* item = m_menu->addItem(title);
        item->setTag(tag);
        item->setHandler([this](platform::MenuItem& chosen) { changeSearchOptions(chosen.tag()); });
    };
    add(platform::localized("Search Order"), SearchOrder);
    add(platform::localized("Sort by Title"), ByTitle);
    add(platform::localized("Sort by Date Modified"), ByDate);
    m_menu->addSeparatorItem();
    add(platform::localized("A-Z"), DirectionTag);
    m_menu->setNeedsUpdateHandler([this](platform::Menu&) { menuNeedsUpdate(); });
    m_sortPullDown = new QToolButton(this);
    m_sortPullDown->setObjectName(QStringLiteral("sortPullDown"));
    m_sortPullDown->setPopupMode(QToolButton::InstantPopup);
    m_sortPullDown->setAutoRaise(true);
    m_sortPullDown->setMenu(m_menu.get());
    // The button text is read from the menu entry of the sort type, so the entries must have been
    // added by now.
    updatePullDownWithTitle(titleForSortType(m_sortType));
}

// The menu is a member and is destroyed before the base class deletes the button, its child
// widget. Detaching it here keeps the button from holding a menu that is gone.
PLMSearchResultsHeaderView::~PLMSearchResultsHeaderView()
{
    if (m_sortPullDown)
        m_sortPullDown->setMenu(nullptr);
}

QString PLMSearchResultsHeaderView::titleForSortType(qint64 type) const
{
    platform::MenuItem* item = m_menu->itemWithTag(type);
    return item ? item->title() : QString();
}

void PLMSearchResultsHeaderView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
    // The text colour of the button is derived from the background, so it has to be worked out
    // again.
    updatePullDownWithTitle(titleForSortType(m_sortType));
}

platform::SortDescriptor PLMSearchResultsHeaderView::titleSortDescriptor(bool ascending)
{
    platform::SortDescriptor byTitle;
    byTitle.key = QStringLiteral("displayTitle");
    byTitle.ascending = ascending;
    byTitle.comparator = [](const QVariant& a, const QVariant& b) {
        return plmsearchresultsheader::compareTitles(a.toString(), b.toString());
    };
    return byTitle;
}

platform::SortDescriptor PLMSearchResultsHeaderView::dateSortDescriptor(bool ascending)
{
    platform::SortDescriptor byDate;
    byDate.key = QStringLiteral("modifiedDate");
    byDate.ascending = ascending;
    return byDate;
}

// Turns the present type and its direction into descriptors. Search order gives an empty list,
// which asks for no sorting.
QList<platform::SortDescriptor> PLMSearchResultsHeaderView::sortDescriptors() const
{
    if (m_sortType == ByTitle)
        return {titleSortDescriptor(m_ascendingAlphabetically)};
    if (m_sortType == ByDate)
        return {dateSortDescriptor(m_ascendingDate)};
    return {};
}

void PLMSearchResultsHeaderView::applySortDescriptors()
{
    m_controller.setSortDescriptors(sortDescriptors());
}

// Handles a choice from the menu. The direction entry flips only the direction of the current
// type; the other entries change the type and leave both directions alone. Only this path stores
// the state, after applying it.
void PLMSearchResultsHeaderView::changeSearchOptions(qint64 tag)
{
    if (tag == DirectionTag) {
        if (m_sortType == ByDate)
            m_ascendingDate = !m_ascendingDate;
        else
            m_ascendingAlphabetically = !m_ascendingAlphabetically;
    } else {
        m_sortType = tag;
        updatePullDownWithTitle(titleForSortType(tag));
    }
    applySortDescriptors();
    m_controller.services().setSearchResultsSortState({m_sortType, m_ascendingAlphabetically, m_ascendingDate});
}

// Sets the type from code. Unlike a choice from the menu, it does not store the new state.
void PLMSearchResultsHeaderView::changeSortType(qint64 type)
{
    m_sortType = type;
    updatePullDownWithTitle(titleForSortType(type));
    applySortDescriptors();
}

// Sets the direction of the current type, where anything but the date counts as titles, and does
// not store it. sortsDescending reads by the same rule.
void PLMSearchResultsHeaderView::changeSortsDescending(bool descending)
{
    if (m_sortType == ByDate)
        m_ascendingDate = !descending;
    else
        m_ascendingAlphabetically = !descending;
    applySortDescriptors();
}

bool PLMSearchResultsHeaderView::sortsDescending() const
{
    return m_sortType == ByDate ? !m_ascendingDate : !m_ascendingAlphabetically;
}

void PLMSearchResultsHeaderView::restoreSortOptions()
{
    const PLMProjectSearchWindowPort::SortState state = m_controller.services().searchResultsSortState();
    // A stored type outside the known range falls back to search order. The test relies on
    // SearchOrder being the lowest and ByDate the highest of the sort types.
    m_sortType = state.type >= SearchOrder && state.type <= ByDate ? state.type : SearchOrder;
    m_ascendingAlphabetically = state.titlesAscending;
    m_ascendingDate = state.datesAscending;
    updatePullDownWithTitle(titleForSortType(m_sortType));
    applySortDescriptors();
}

void PLMSearchResultsHeaderView::menuNeedsUpdate()
{
    for (qint64 tag : {qint64(SearchOrder), qint64(ByTitle), qint64(ByDate)}) {
        if (platform::MenuItem* item = m_menu->itemWithTag(tag))
            item->setState(tag == m_sortType ? platform::ControlState::On : platform::ControlState::Off);
    }
    if (platform::MenuItem* direction = m_menu->itemWithTag(DirectionTag)) {
        direction->setTitle(m_sortType == ByDate ? platform::localized("Newest First") : platform::localized("A-Z"));
        QFont small = direction->font();
        small.setPointSizeF(11);
        direction->setFont(small);
        // The tick has opposite meanings for the two types. "Newest First" is ticked when dates
        // descend, so m_ascendingDate is negated, while "A-Z" is ticked when titles ascend.
        const bool ticked = m_sortType == ByDate ? !m_ascendingDate : m_ascendingAlphabetically;
        direction->setState(ticked ? platform::ControlState::On : platform::ControlState::Off);
        // Search order has no direction to turn round.
        direction->setEnabled(m_sortType != SearchOrder);
    }
}

void PLMSearchResultsHeaderView::updatePullDownWithTitle(const QString& title)
{
    if (!m_sortPullDown)
        return;
    QFont font = m_sortPullDown->font();
    font.setPointSizeF(11);
    m_sortPullDown->setFont(font);
    m_sortPullDown->setText(title);
    QColor textColor = palette().color(QPalette::WindowText);
    // With a background set, the text is blended halfway from it towards white or black: white if
    // the background contrasts with white, black if not. Without one, the palette's text colour
    // stays.
    if (m_backgroundColor.isValid())
        textColor = JXColorAdditions::contrastsWithWhite(m_backgroundColor)
            ? JXColorAdditions::blendedColor(m_backgroundColor, 0.5, Qt::white)
            : JXColorAdditions::blendedColor(m_backgroundColor, 0.5, Qt::black);
    QPalette colors = m_sortPullDown->palette();
    colors.setColor(QPalette::ButtonText, textColor);
    colors.setColor(QPalette::WindowText, textColor);
    m_sortPullDown->setPalette(colors);
    // A new title or font changes the fitted width, so the button is placed again afterwards.
    updatePullDownFrame();
}

// Centres the button at its fitted width. In a bar 200 wide a button of 90 starts at 55. In a bar
// 60 wide it would start at -15 and reach 75, so it is moved to 0 and cut to 60.
void PLMSearchResultsHeaderView::updatePullDownFrame()
{
    if (!m_sortPullDown)
        return;
    const int fitted = m_sortPullDown->sizeHint().width();
    int x = int(std::round((width() - fitted) / 2.0));
    int buttonWidth = fitted;
    if (x + fitted > width()) {
        x = 0;
        buttonWidth = width();
    }
    // The bottom row of pixels is left free for the line drawn by paintEvent.
    m_sortPullDown->setGeometry(x, 0, buttonWidth, height() - 1);
}

void PLMSearchResultsHeaderView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updatePullDownFrame();
}

// Fills all rows but the last with a slightly darkened background and draws the last as a darker
// dividing line. White stands in when no background has been set.
void PLMSearchResultsHeaderView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor background = m_backgroundColor.isValid() ? m_backgroundColor : QColor(Qt::white);
    painter.fillRect(QRect(0, 0, width(), height() - 1), JXColorAdditions::blendedColor(background, 0.04, Qt::black));
    painter.fillRect(QRect(0, height() - 1, width(), 1), JXColorAdditions::blendedColor(background, 0.15, Qt::black));
}
