#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/AttributedString.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "framework/controls/JXProgressBar.h"
class QLabel;
class QLineEdit;
class PLMNavigationToolbarView;

// What the navigation view asks its owner.
class PLM_EXPORT PLMNavigationToolbarViewDelegate {
public:
    virtual ~PLMNavigationToolbarViewDelegate();
    virtual QString documentPathForNavigationToolbarView(PLMNavigationToolbarView& view);
    virtual platform::AttributedString altPrimaryTextForNavigationToolbarView(PLMNavigationToolbarView& view);
    virtual platform::AttributedString altSecondaryTextForNavigationToolbarView_hasPriority(
        PLMNavigationToolbarView& view, bool* hasPriority);
    virtual QWidget* nextResponderForNavigationToolbarView(PLMNavigationToolbarView& view);
    virtual bool handleAltClickInNavigationToolbarView(PLMNavigationToolbarView& view);
    virtual void updateSearchResultsForNavigationToolbarView_tableView_searchString(
        PLMNavigationToolbarView& view, QWidget* table, const QString& searchString);
    virtual void navigationToolbarView_didSelectSearchResultAtIndex_searchString_modifierFlags(
        PLMNavigationToolbarView& view, qsizetype row, const QString& searchString, quint64 modifierFlags);
};

// The toolbar's title and quick-search view until the framework's navigation view comes: the primary and the
// secondary title (or, while the pointer rests on it, the delegate's alternative texts), a search field whose
// results list drops down beneath it, and two thin progress bars. Main thread.
class PLM_EXPORT PLMNavigationToolbarView : public QWidget {
public:
    explicit PLMNavigationToolbarView(QWidget* parent = nullptr);
    ~PLMNavigationToolbarView() override;

    PLMNavigationToolbarViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(PLMNavigationToolbarViewDelegate* delegate) { m_delegate = delegate; }

    QString primaryTitle() const { return m_primaryTitle; }
    void setPrimaryTitle(const QString& title);
    QString secondaryTitle() const { return m_secondaryTitle; }
    void setSecondaryTitle(const QString& title);
    QString searchFieldPlaceholderString() const;
    void setSearchFieldPlaceholderString(const QString& placeholder);
    QLineEdit* searchField() const { return m_searchField; }
    // Shows the search field and gives it the focus.
    void beginSearch();

    JXProgressBar* upperProgressBar() const { return m_upper; }
    JXProgressBar* lowerProgressBar() const { return m_lower; }
    void setMinUpperProgressValue(double value) { m_minUpper = value; }
    void setMaxUpperProgressValue(double value);
    void setMinLowerProgressValue(double value) { m_minLower = value; }
    void setMaxLowerProgressValue(double value);
    double minUpperProgressValue() const { return m_minUpper; }
    double minLowerProgressValue() const { return m_minLower; }
    bool showsUpperProgressBar() const;
    void setShowsUpperProgressBar(bool shows);
    bool showsLowerProgressBar() const;
    void setShowsLowerProgressBar(bool shows);
    void setUpperProgressDoubleValue(double value);
    void setLowerProgressDoubleValue(double value);
    void setUpperProgressBarShowsOverflow(bool shows);
    void setLowerProgressBarShowsOverflow(bool shows);
    void setUpperProgressBarOverflowAllowance(double percentage);
    void setLowerProgressBarOverflowAllowance(double percentage);

    // The values bound to the user defaults.
    QColor startProgressColor() const { return m_colors[0]; }
    QColor midwayProgressColor() const { return m_colors[1]; }
    QColor endProgressColor() const { return m_colors[2]; }
    QColor overflowProgressColor() const { return m_colors[3]; }
    bool allowsCustomProgressBarColors() const { return m_allowsCustomColors; }
    bool progressColorsAreContinuous() const { return m_continuousColors; }
    void setProgressColors(const QColor& start, const QColor& midway, const QColor& end, const QColor& overflow);
    void setAllowsCustomProgressBarColors(bool allows) { m_allowsCustomColors = allows; }
    void setProgressColorsAreContinuous(bool continuous) { m_continuousColors = continuous; }

    // The list of results under the search field (its owner's).
    QWidget* searchResultsTableView() const { return m_resultsTable; }
    void setSearchResultsTableView(QWidget* table);
    // The results choice of a row, as a click or Return in the list makes it.
    void chooseSearchResultAtIndex(qsizetype row, quint64 modifierFlags = 0);
    // The alternative texts shown in place of the titles.
    void showAlternativeTexts(bool shows);
    bool showsAlternativeTexts() const { return m_showsAlternatives; }
    QString shownPrimaryText() const;
    QString shownSecondaryText() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void searchTextDidChange(const QString& text);
    void updateTitles();

    PLMNavigationToolbarViewDelegate* m_delegate = nullptr;
    QString m_primaryTitle;
    QString m_secondaryTitle;
    QPointer<QLabel> m_primaryLabel;
    QPointer<QLabel> m_secondaryLabel;
    QPointer<QLineEdit> m_searchField;
    QPointer<JXProgressBar> m_upper;
    QPointer<JXProgressBar> m_lower;
    QPointer<QWidget> m_resultsTable;
    double m_minUpper = 0;
    double m_minLower = 0;
    QColor m_colors[4];
    bool m_allowsCustomColors = false;
    bool m_continuousColors = false;
    bool m_showsAlternatives = false;
};
