#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/document/PLMCommentsNotifications.h"

#include <QColor>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class PLMProjectCommandRegistrar;
class PLMProjectPort;
struct PLMCompositionModeEntry;
class PLMMediaPlayerViewing;
class PLMProjectWindowCommandsPort;
class PLMQuickReferencePanelList;
class QMimeData;
class QObject;
namespace platform {
class AttributedString;
class Image;
struct Range;
struct MenuItemState;
class TextView;
} // namespace platform

// Posted (object: the project document) when the project's auto-complete list changed.
inline const QString PLMProjectAutoCompleteListDidChangeNotification
    = QStringLiteral("PLMProjectAutoCompleteListDidChangeNotification");
// User default: completions offered while typing come from the project's list and placeholders only.
inline const QString PLMSuggestCompletionsFromProjectListOnly
    = QStringLiteral("PLMSuggestCompletionsFromProjectListOnly");
inline const QString PLMMediaTimeStampFormat = QStringLiteral("PLMMediaTimeStampFormat");
inline const QString PLMEndnotesPlacementMarker = QStringLiteral("<$--ENDNOTES-->");
// Packages above this size are refused as templates.
inline constexpr quint64 PLMTemplateSizeLimit = 52428800;

// The windows of other areas that the project's commands open, made by those areas when they exist; a
// command whose window has no maker stays disabled.
struct PLM_EXPORT PLMProjectWindowMakers {
    // Shows the save-as-template sheet once the checks passed.
    std::function<void(PLMProjectPort&)> saveAsTemplateSheet;
    // The player whose position a media time stamp takes, for the key text view (unset: the project
    // window's panes; none: no player shows).
    std::function<PLMMediaPlayerViewing*(PLMProjectPort&)> mediaPlayerForTimeStamp;
    // Whether composition mode shows.
    std::function<bool(PLMProjectPort&)> compositionModeShowing;
    // Opens the composition window on the chosen documents, and closes it.
    std::function<void(PLMProjectPort&, const PLMCompositionModeEntry&)> enterCompositionMode;
    std::function<void(PLMProjectPort&)> leaveCompositionMode;
    // The project statistics and writing history sheets.
    std::function<void(PLMProjectPort&)> projectStatisticsSheet;
    std::function<void(PLMProjectPort&)> writingHistorySheet;
};

// Shows the save-as-template sheet for the project, once the project's checks passed; set once by the program at
// start (none: the command stays off).
using PLMSaveAsTemplateSheetShower = std::function<void(PLMProjectPort& project)>;
PLM_EXPORT void setSaveAsTemplateSheetShower(PLMSaveAsTemplateSheetShower shower);
PLM_EXPORT const PLMSaveAsTemplateSheetShower& saveAsTemplateSheetShower();

// The project's commands on the focused text (insertions, copying without notes, completions), its
// revision mode, the Quick Reference commands and panels, and the template checks. The project document
// owns one and sends it these commands.
class PLM_EXPORT PLMProjectCommands {
public:
    explicit PLMProjectCommands(PLMProjectPort& document);
    ~PLMProjectCommands();

    // Registers the commands on the focused text, revision mode, the quick reference panels and the windows the
    // commands open, each off while its window has no maker; `commands` answers the project's (made on first
    // use, so that the makers installed by then count).
    static void registerCommands(PLMProjectCommandRegistrar& registrar, std::function<PLMProjectCommands&()> commands);

    PLMProjectWindowMakers& windowMakers() { return m_makers; }

    // --- Insertions (into the key window's text view; nothing without one)

    // Tags 1..9 pick a placeholder, any other the plain number.
    static QString autoNumberPlaceholderForTag(qint64 tag);
    // "<$wc>"/"<$cc>" for tag 0 (and for the menu items' own title tags), else with the tag appended.
    static QString draftCountPlaceholder(bool words, qint64 tag);
    // The string in the view's typing attributes over the selection, through the view's change protocol
    // (a refusal inserts nothing); the undo action takes the name.
    static bool insertString_intoTextView_actionName(
        const QString& string, platform::TextView& textView, const QString& actionName);
    // The endnotes marker on a line of its own (no line break added at the start or after one).
    static bool insertEndnoteMarkerIntoTextView(platform::TextView& textView);
    // The position as a time of day from midnight UTC (wrapping past 24 hours), in the pattern (empty: the
    // preference, else "HH:mm:ss").
    static QString mediaTimeStampForSeconds(double seconds, const QString& pattern = QString());
    // The current date (long) and time (short) of the user's locale.
    static QString currentDateString();

    // --- Copying without notes

    // The selected ranges joined by line breaks, without inline notes and linked comments and footnotes, as
    // the program's own flavour, RTF and plain text.
    static std::unique_ptr<QMimeData> mimeDataWithoutNotes(
        const platform::AttributedString& text, const QList<platform::Range>& ranges);
    // Puts that on the clipboard for the focused writing text view; beeps without a selection in one.
    void copyWithoutAnnotationsOrFootnotes();

    // --- Completions

    const QVariantList& autoCompleteList() const;
    void setAutoCompleteList(const QVariantList& list);
    // Appends { "word", "scope" } unless an equal entry exists; marks the project changed and announces it.
    void addWordToAutoCompleteList_scope(const QString& word, qint64 scope = -1);
    // Each selected range without a line break, with scope -1.
    void addSelectedTextToAutoCompleteList(platform::TextView& textView);
    // Placeholder completions (when any) replace the list; else the project's words that continue the
    // partial word lead, sorted, before the defaults (none of the defaults when only the project list is
    // offered while typing). Entries count for the element tag: no scope only outside script elements (-1),
    // scope -2 everywhere, else an equal tag.
    static QStringList completions(const QVariantList& entries, const QString& partialWord,
        const QStringList& defaultCompletions, qint64 elementTag, bool onlyProjectWords,
        const QStringList& placeholderCompletions = {});
    // Whether the list being filled offers the project's words alone: it was opened by a pause in typing and
    // the writer asked for only the project's words then.
    static bool offersOnlyProjectWords();

    // --- Revision mode

    // The tag's level (negative: 0); the current level again turns it off; entering from off asks first.
    void changeRevisionMode(qint64 tag);
    void setRevisionMode(qint64 level);
    quint64 revisionMode() const;
    QColor currentRevisionColor() const;
    static QColor revisionColorForMode(qint64 level);
    static platform::Image revisionModeIconForTag(qint64 level);

    // --- Comments margin and popovers

    // Following the editor's zoom or not; either way the margin's own zoom starts again at 1.0. New
    // projects start with the last choice.
    void setCommentsUseTextScale(bool follows);
    void setCommentsScaleFactor(double factor);
    // The popover options of an interface (0 editor panes, 1 docked copyholder, 2 inspector, 3 quick
    // reference panel, 4 composition mode): its scale and footnote numbering.
    QVariantMap commentPopoverOptionsForUIType(int uiType) const;

    // --- Windows

    // Leaves composition mode when it shows; else enters it with the documents the window's focus and
    // editor pane choose (a beep when there are none, or no composition window yet).
    void toggleFullScreenCompositionMode();
    bool isFullScreen() const;
    // Whether the project window cannot be seen: hidden, or under the composition window on its screen.
    bool isMainWindowHiddenByFullScreenCompositionWindow() const;
    // Leaves composition mode when its window stands on the project window's screen (commands that show
    // something in the project window).
    void closeFullScreenCompositionModeIfOnSameScreenAsMainWindow();
    // Whether the keyboard is in the composition window (without a focused view: whether it shows).
    bool fullScreenHasFirstResponder() const;
    // Commits pending field edits in the project window and in every quick reference panel.
    void endEditingInAllEditableAreas();

    // --- Quick reference panels

    // The project's quick reference panels, made on first use by the window's part of the commands.
    PLMQuickReferencePanelList& quickReferencePanelList();
    bool hasQuickReferencePanelList() const;
    // Once the project's window first comes to the front: the panels of the last session open again.
    void reopenQuickReferencePanelsFromPreviousSession();
    // The panels refer to the project's items and settings: they close before the project goes.
    void closeQuickReferencePanels();
    // The package in the desktop's file manager (selected where the file manager can), else its folder.
    void showProjectInFinder();
    // Answers the counter, then counts on.
    quint64 uniqueCommentID() { return m_uniqueCommentID++; }

    // --- Templates

    static bool packageIsTooLargeForTemplate(const QString& packagePath);
    bool projectContainsPersonalInformation() const;
    // The size and personal-information checks (with their alerts), then the template sheet.
    void orderFrontSaveAsTemplateSheet();

private:
    bool compositionWindowIsOnProjectWindowScreen() const;
    // The statistics sheets' commands work once the program has installed their maker.
    void takeStatisticsWindowMakers();
    platform::TextView* keyTextView() const;
    // The focused pane's player, or the other pane's when it shows one.
    PLMMediaPlayerViewing* playerViewForTimeStamp() const;
    // The commands' part in the window and the quick reference panels, made by the window's maker on first
    // use; null without one.
    PLMProjectWindowCommandsPort* windowCommands() const;
    // For the registered commands, which act on the command object they are handed.
    PLMProjectPort& document() const { return m_document; }
    const PLMProjectWindowMakers& makers() const { return m_makers; }

    PLMProjectPort& m_document;
    PLMProjectWindowMakers m_makers;
    quint64 m_uniqueCommentID = 0;
    mutable std::unique_ptr<PLMProjectWindowCommandsPort> m_windowCommands;
};
