#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

// What the label, status and icon choosers of the toolbar show and do: the current label and status of the
// selection, the rows of buttons with their places, and the icon a chosen button stands for.
class PLM_EXPORT PLMLabelAndStatusChooser {
public:
    static constexpr double ButtonHeight = 30;
    static constexpr double Spacing = 8;

    struct Button {
        QString title;
        qint64 tag = -1;
        bool on = false;
        bool hasImage = false;
        bool sectionLabel = false; // "Recent", "Text", "Icons": not a button
        QString identifier; // an icon's identifier
        QString iconPath; // an icon file's path, empty for built-in and text icons
        double x = 0;
        double width = 0;
    };

    // Places buttons of the given natural widths in one row, 8 points apart from x = 0; the row width is
    // the last button's end.
    static QList<double> positionsForWidths(const QList<double>& widths, double* rowWidth = nullptr);
    // The scroll position that centres a button in the visible part of a row.
    static double centredScrollPosition(double buttonX, double buttonWidth, double visibleWidth, double rowWidth);

    // The selection: nothing, or a root folder among it, disables the choosers and clears both tags.
    void updateForSelection(bool empty, bool containsRootFolder, qint64 firstLabelTag, qint64 firstStatusTag);
    bool isEnabled() const { return m_enabled; }
    qint64 currentLabelTag() const { return m_currentLabelTag; }
    qint64 currentStatusTag() const { return m_currentStatusTag; }

    // One on-off button per entry of the list ("PLMLabelName"/"PLMLabelTag" or the status keys), ticked
    // for the current tag; the label entry with tag -1 has no image.
    QList<Button> labelButtons(const QVariantList& labels) const;
    QList<Button> statusButtons(const QVariantList& statuses) const;

    // The icon row: "Default" (tag -1), the recent icons that still resolve, the project's text icons, then
    // the icon list ("Path" or "Name" entries). Tags are positions in the identifiers kept for the choice.
    QList<Button> iconButtons(const QVariantList& iconList, const QStringList& recentIdentifiers,
        const QStringList& unicodeIconNames, const std::function<bool(const QString&)>& isUnicodeIconName);
    // For a chosen tag: a null string to clear the icon (negative tag), the identifier, or nothing for a tag
    // past the list. The kept identifiers are cleared.
    std::optional<QString> identifierForChosenTag(qint64 tag);

private:
    qint64 m_currentLabelTag = -1;
    qint64 m_currentStatusTag = -1;
    bool m_enabled = false;
    QStringList m_iconIdentifiers;
};
