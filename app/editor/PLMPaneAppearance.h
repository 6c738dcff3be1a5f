#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/Attributes.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class JXAggregateTextStorage;
class PLMEditorSubviewOwner;
class PLMHeaderView;
class PLMPanePlumenings;
class PLMPaneTextEditor;
class PLMTextEditorController;

// The preferences that change how an editor pane's header and its joined text look (header font, the joined
// text's title format, page breaks and separators, label tints and title sizes), and the project's display
// options of joined texts: it observes them while the pane lives and re-applies what a change governs.
class PLM_EXPORT PLMPaneAppearance {
public:
    // What it reaches of its pane beyond the pane's own interface.
    struct Hooks {
        std::function<const std::shared_ptr<JXAggregateTextStorage>&()> aggregateTextStorage;
        std::function<quint64()> textMode;
    };

    PLMPaneAppearance(PLMEditorSubviewOwner& pane, PLMPanePlumenings& plumenings, Hooks hooks);
    ~PLMPaneAppearance();
    PLMPaneAppearance(const PLMPaneAppearance&) = delete;
    PLMPaneAppearance& operator=(const PLMPaneAppearance&) = delete;

    static const QStringList& preferencesToObserve();
    void observeAppearancePreferences();
    void stopObservingAppearance();
    // Re-applies what the preference key governs; keys of others are ignored.
    void preferenceDidChange(const QString& key);
    void updateHeaderFont();
    // The joined text's title attributes and the layout manager's title colours.
    void updateEditPlumeningsTitleFormat();
    platform::Attributes editPlumeningsTitleAttributes() const;
    void updateEditorAppearanceForDarkMode();
    // A project display option of joined texts changed ("editPlumeningsShowsTitles",
    // "onlyShowsPlumeningsTitlesGroups").
    void projectDisplayOptionDidChange(const QString& key);
    void updatePlumeningsShowTitlesForGroupsOnly();
    void updateAggregatedPageBreakSeparators();
    void updateAggregatedSeparatorAttributes();
    void updatePlumeningsSeparatorLines();

private:
    PLMEditorSubviewOwner& m_pane;
    PLMPanePlumenings& m_plumenings;
    Hooks m_hooks;
    // The project's display options of joined texts, heard while observing.
    platform::ObserverToken m_displayOptionsObserver;
};
