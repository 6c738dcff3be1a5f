#pragma once

#include "app/PlumenerExport.h"
#include "app/compilesheet/PLMCompileSheetMenuEntry.h"

#include <QPointer>
#include <QVariantMap>
#include <functional>

class PLMCompileDraftSheetHost;
class QCheckBox;
class QComboBox;
class QWidget;

// Front and back matter of the compile window: per format, an item added before (front) or after (back) the
// compile's items, the format's default or, for an output type whose choice is locked, that type's own.
class PLM_EXPORT PLMCompileFrontAndBackMatter {
public:
    enum class Side { Front, Back };

    explicit PLMCompileFrontAndBackMatter(PLMCompileDraftSheetHost& sheet);
    ~PLMCompileFrontAndBackMatter();

    void buildViews(QWidget& page);
    // Called when the contents change (the table is rebuilt).
    std::function<void()> contentsChanged;
    // Called after the front matter item changed (the cover choices follow it).
    std::function<void()> frontMatterChanged;

    // Makes sure the chosen output type has its dictionary in the current format's settings, then refreshes.
    void updateCurrentFrontAndBackMatterSettings();
    QVariantMap frontAndBackMatterSettingsForCurrentFileType() const;
    void updateFrontAndBackMatterPopUps();
    const PLMCompileSheetMenuEntries& popUpEntries(Side side) const;
    int selectedPopUpIndex(Side side) const;
    bool addsMatter(Side side) const;
    bool isLocked(Side side) const;
    // The effective values the compile uses for the chosen type (its own while locked, else the format's).
    bool effectiveAdd(Side side) const;
    QString effectiveUUID(Side side) const;

    // The actions: the check box, the pop-up (an item index; 0 is the fixed first item) and the lock.
    void addMatter(Side side, bool on);
    void changeMatter(Side side, int index);
    void lockMatter(Side side, bool locked);
    void setAllowed(bool allowed);

private:
    QVariantMap perTypeSettings() const;
    void setPerTypeValue(const QString& key, const QVariant& value);
    void updateCheckboxState(Side side);
    void updatePopUpSelection(Side side);
    void refreshControls();

    PLMCompileDraftSheetHost& m_sheet;
    PLMCompileSheetMenuEntries m_entries[2];
    int m_selected[2] = {0, 0};
    bool m_adds[2] = {false, false};
    bool m_refreshing = false;
    QPointer<QCheckBox> m_addButtons[2];
    QPointer<QComboBox> m_popUps[2];
    QPointer<QCheckBox> m_lockButtons[2];
};
