#pragma once

#include "framework/AppKitExport.h"

#include <QAccessible>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVariant>

// Role names of drawn items ("AXButton"...), as views give them.
JX_EXPORT extern const QString JXAccessibilityButtonRole;
JX_EXPORT extern const QString JXAccessibilityStaticTextRole;
JX_EXPORT extern const QString JXAccessibilityGroupRole;
JX_EXPORT extern const QString JXAccessibilityImageRole;
JX_EXPORT extern const QString JXAccessibilityRadioButtonRole;
JX_EXPORT extern const QString JXAccessibilityCellRole;
JX_EXPORT extern const QString JXAccessibilityTabRole;

// What a view that draws its own items (cards, tabs, templates) tells assistive software about them. The
// view answers by item index; its elements (JXAccessibilityElement) hold nothing but index, role and view.
// A widget that implements this gets its accessible interface, with one child per item, from the framework.
class JX_EXPORT JXAccessibilityElementParent {
public:
    // Which of the optional answers the view gives.
    enum Answer : unsigned { AnswersDescription = 1, AnswersTitle = 2, AnswersValue = 4, AnswersFocus = 8 };

    virtual ~JXAccessibilityElementParent();

    // The items as children, in order: how many, and the index (the view's own numbering, special values
    // allowed) and role name of each.
    virtual int numberOfAccessibilityElements() const = 0;
    virtual qint64 indexOfAccessibilityElementAtPosition(int position) const { return position; }
    virtual QString roleOfAccessibilityElementAtIndex(qint64 index) const = 0;
    // The item at a point of the view; -1 for none.
    virtual qint64 indexOfAccessibilityElementAtPoint(QPoint point) const
    {
        Q_UNUSED(point);
        return -1;
    }

    // Required: where the item is on screen, how large, whether it takes the focus.
    virtual QPoint positionOfAccessibilityElementAtIndex(qint64 index) const = 0;
    virtual QSize sizeOfAccessibilityElementAtIndex(qint64 index) const = 0;
    virtual bool isAccessibilityElementAtIndexFocusable(qint64 index) const = 0;

    // Optional, as answeredAccessibilityQuestions() says.
    virtual unsigned answeredAccessibilityQuestions() const { return 0; }
    virtual void focusAccessibilityElementAtIndex(qint64 index) { Q_UNUSED(index); }
    virtual QString descriptionOfAccessibilityElementAtIndex(qint64 index) const
    {
        Q_UNUSED(index);
        return {};
    }
    virtual QString titleOfAccessibilityElementAtIndex(qint64 index) const
    {
        Q_UNUSED(index);
        return {};
    }
    virtual QVariant valueOfAccessibilityElementAtIndex(qint64 index) const
    {
        Q_UNUSED(index);
        return {};
    }
    // The keyboard's item (-1: none) and selection; readers show them.
    virtual qint64 focusedAccessibilityElementIndex() const { return -1; }
    virtual bool isAccessibilityElementAtIndexSelectable(qint64 index) const
    {
        Q_UNUSED(index);
        return false;
    }
    virtual bool isAccessibilityElementAtIndexSelected(qint64 index) const
    {
        Q_UNUSED(index);
        return false;
    }
    // The view's own name and role for readers.
    virtual QString accessibilityLabelOfElementParent() const { return {}; }
    virtual QAccessible::Role accessibilityRoleOfElementParent() const { return QAccessible::Grouping; }
};
