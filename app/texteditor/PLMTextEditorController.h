#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/script/PLMScreenplayFormatting.h"
#include "app/texteditor/PLMTextLoadingView.h"
#include "app/textview/ZRTTextView.h"
#include "framework/controls/JXNotificationPanel.h"
#include "framework/controls/JXPopoverTextField.h"
#include "framework/find/JXFindPanelTargets.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXLineNumberingRulerView.h"
#include "framework/text/JXShadowedScrollView.h"
#include "platform/appkit/RulerView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Range.h"
#include "platform/text/Attributes.h"

#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QToolButton>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class JXAggregateTextStorage;
class JXScreenplayEditorHelper;
class PLMProjectPort;
class PLMTextEditorController;
class PLMTextView;
class QCheckBox;
class QLabel;
class QScrollBar;
class QTimer;
namespace platform {
class AttributedString;
class NumberFormatter;
class TextContainer;
class TextStorage;
} // namespace platform

// Preference keys the text editor reads.
inline const QString PLMTextBackgroundColor = QStringLiteral("PLMTextBackgroundColor");
inline const QString PLMFullScreenPaperColor = QStringLiteral("PLMFullScreenPaperColor");
inline const QString PLMQuickReferencePaperColor = QStringLiteral("PLMQuickReferencePaperColor");
inline const QString PLMBookmarksPreviewTextBackgroundColor = QStringLiteral("PLMBookmarksPreviewTextBackgroundColor");
inline const QString PLMFullScreenBookmarksPreviewTextBackgroundColor
    = QStringLiteral("PLMFullScreenBookmarksPreviewTextBackgroundColor");
inline const QString PLMEditPlumeningsTitleFont = QStringLiteral("PLMEditPlumeningsTitleFont");
inline const QString PLMPlumeningsTitleSizeReductionPerLevel
    = QStringLiteral("PLMPlumeningsTitleSizeReductionPerLevel");
inline const QString PLMPlumeningsTitlesMinimumSize = QStringLiteral("PLMPlumeningsTitlesMinimumSize");
inline const QString PLMPlumeningsDoNotShowSeparatorsAboveTitles
    = QStringLiteral("PLMPlumeningsDoNotShowSeparatorsAboveTitles");
inline const QString PLMNotesUseRevisionColors = QStringLiteral("PLMNotesUseRevisionColors");
inline const QString PLMShowLiveWordCount = QStringLiteral("PLMShowLiveWordCount");
inline const QString PLMOverrideAnnotationTextColor = QStringLiteral("PLMOverrideAnnotationTextColor");
inline const QString PLMShowLiveCharacterCount = QStringLiteral("PLMShowLiveCharacterCount");
inline const QString PLMShowLivePageCount = QStringLiteral("PLMShowLivePageCount");
inline const QString PLMStatisticsPopoverIncludesFootnotes = QStringLiteral("PLMStatisticsPopoverIncludesFootnotes");
inline const QString PLMStatisticsPopoverIncludesComments = QStringLiteral("PLMStatisticsPopoverIncludesComments");
inline const QString PLMEditorTextMarginWidth = QStringLiteral("PLMEditorTextMarginWidth");
inline const QString PLMEditorTextMarginHeight = QStringLiteral("PLMEditorTextMarginHeight");
inline const QString PLMFullScreenMarginWidth = QStringLiteral("PLMFullScreenMarginWidth");
inline const QString PLMFullScreenMarginHeight = QStringLiteral("PLMFullScreenMarginHeight");
inline const QString PLMQuickReferenceTextMarginWidth = QStringLiteral("PLMQuickReferenceTextMarginWidth");
inline const QString PLMQuickReferenceTextMarginHeight = QStringLiteral("PLMQuickReferenceTextMarginHeight");
inline const QString PLMPageLayoutPageSpacing = QStringLiteral("PLMPageLayoutPageSpacing");
inline const QString PLMPageLayoutUsesCompilePageLayoutSettings
    = QStringLiteral("PLMPageLayoutUsesCompilePageLayoutSettings");
inline const QString PLMShowPageMarginGuides = QStringLiteral("PLMShowPageMarginGuides");
inline const QString PLMRulerUnits = QStringLiteral("PLMRulerUnits");

// Posted (object: the text editor) after every update of the line-number ruler, after every switch between
// text and pages, and after every rescale.
inline const QString PLMTextEditorControllerDidUpdateLineNumberingRulerNotification
    = QStringLiteral("PLMTextEditorControllerDidUpdateLineNumberingRulerNotification");
inline const QString PLMTextEditorControllerPageWrapModeDidChangeNotification
    = QStringLiteral("PLMTextEditorControllerPageWrapModeDidChangeNotification");
inline const QString PLMTextEditorControllerDidChangeTextScaleNotification
    = QStringLiteral("PLMTextEditorControllerDidChangeTextScaleNotification");

// What a change of an observed preference or project setting makes the text editor do.
enum class PLMTextEditorPreferenceEffect {
    RulerUnits,
    PageSizeAfterDelay,
    PageSize,
    TextAndFootnoteFormatting,
    TextPreferences,
    WritingDirection,
    SubstitutionSettings,
    ScrollViewShadowAndCentering,
    WidowsAndOrphans,
    RevisionColors,
    FixedWidthSetting,
    MarginsOrPageSize,
    ScrollerType,
    PageViewRedisplay,
    FootnoteCommentsBackgroundColor,
    Markup,
    PlumeningsSeparators,
    SnapshotCompare,
    DarkModeOptions,
    ShowsInvisibles,
    LayoutOrientation,
};

// How the composition window's monochrome scrollers are set up.
struct PLMMonochromeScrollerSettings {
    QColor backgroundColor;
    QColor foregroundColor;
    bool minimalist = false;
    // The scroller's hiding: 0 never, 1 at once (over a background image), 2 by fading when the pointer leaves.
    int autoHidingMode = 0;
    bool knobGradient = false;
};

// Tags of the zoom pop-up's items besides percentages.
inline constexpr qint64 PLMTextScaleCustomTag = -1;
inline constexpr qint64 PLMTextScaleFitWidthTag = -2;
inline constexpr qint64 PLMTextScaleFitPageTag = -3;

// The counts of a text (or of its selection) that the statistics popover and the footer's tool tip show.
struct PLMTextStatistics {
    quint64 words = 0;
    quint64 characters = 0;
    quint64 charactersNoSpaces = 0;
    quint64 paragraphs = 0;
    quint64 sentences = 0;
    // Words per paragraph and per sentence, truncated.
    quint64 averageParagraphLength = 0;
    quint64 averageSentenceLength = 0;
    // Seconds at 250 words a minute.
    double readingTime = 0;
};

// The interface types: which place a text editor serves.
enum class PLMTextEditorInterfaceType : unsigned {
    Editor = 0,
    Composition = 1,
    QuickReference = 2,
    Copyholder = 3,
    BookmarkPreview = 4,
    CompositionBookmarkPreview = 5,
};

// Results of a click on a link.
enum class PLMLinkClickResult : int {
    NotHandled = 0,
    OpenedOutside = 1,
    BinderItem = 2,
    Comment = 3,
};

// Where a clicked item link opens (PLMLinkOpenPlace; the integer preference PLMClickedPlumenerLinksOpenMode: 0
// this editor, 1 the other editor, 2 a quick-reference panel, 3 the docked copyholder; Option and Command pick
// others).
inline const QString PLMClickedPlumenerLinksOpenMode = QStringLiteral("PLMClickedPlumenerLinksOpenMode");

// The owner of a text editor: also the delegate of its text view and layout manager, and what it tells the
// Find panel. Its own operations are all optional (std::nullopt: no answer).
class PLM_EXPORT PLMTextEditorControllerDelegate : public ZRTTextViewDelegate,
                                                   public JXLayoutManagerDelegate,
                                                   public JXTextViewDelegateFinding {
public:
    virtual std::optional<platform::Attributes> defaultTypingAttributesForTextEditorController(
        PLMTextEditorController& controller)
    {
        return std::nullopt;
    }
    virtual void textEditorControllerDidChangePageLayoutMode(PLMTextEditorController& controller) { }
    virtual std::optional<quint64> statisticsTargetCountTypeForTextEditController(PLMTextEditorController& controller)
    {
        return std::nullopt;
    }
    virtual std::optional<qint64> statisticsTargetCountForTextEditorController(PLMTextEditorController& controller)
    {
        return std::nullopt;
    }
    virtual std::optional<quint64> statisticsTargetOverrunAllowanceForTextEditorController(
        PLMTextEditorController& controller)
    {
        return std::nullopt;
    }
    virtual std::optional<quint64> statisticsTargetMinimumForTextEditorController(PLMTextEditorController& controller)
    {
        return std::nullopt;
    }
    virtual void statisticsWereUpdatedInTextEditorController(PLMTextEditorController& controller) { }
    virtual std::optional<bool> showUserTargetNotificationsForTextInTextEditorController(
        PLMTextEditorController& controller)
    {
        return std::nullopt;
    }
    virtual std::optional<QString> mediaPlaybackTimeForInsertionIntoTextEditorController_format(
        PLMTextEditorController& controller, const QString& format)
    {
        return std::nullopt;
    }

    // The completion and capitals questions of the text editor's own text views go to the text editor
    // (PLMTextEditorControllerScript.cpp); other views get no answer.
    std::optional<bool> textView_shouldAllowAutoCompletionForRange(
        ZRTTextView& textView, platform::Range range) override;
    std::optional<platform::Range> textView_rangeForUserCompletion(
        ZRTTextView& textView, platform::Range proposedRange) override;
    std::optional<bool> textView_shouldInsertAutoCompletionString_forPartialWordRange_movement_isFinal(
        ZRTTextView& textView, const QString& completion, platform::Range partialWordRange, qint64 movement,
        bool isFinal) override;
    std::optional<bool> textView_shouldAutoCapitalizeRange_isCapitalizingI(
        ZRTTextView& textView, platform::Range range, bool isCapitalizingI) override;
    std::optional<QStringList> textViewCompletionsForPartialWordRange(platform::TextView& textView,
        const QStringList& words, platform::Range partialWordRange, qsizetype* indexOfSelectedItem) override;
    // The text editor's own text views edit a script in script mode.
    std::optional<bool> textViewIsEditingScriptDocument(JXBaseTextView& textView) override;

    // Set by the text editor this delegate is given to: its text views' questions go to it while it lives.
    void setAnsweringTextEditor(std::weak_ptr<PLMTextEditorController*> editor)
    {
        m_answeringTextEditor = std::move(editor);
    }

private:
    // The text editor whose delegate this is (set by it; gone with it); its text views' questions go to it.
    std::weak_ptr<PLMTextEditorController*> m_answeringTextEditor;
    PLMTextEditorController* answeringTextEditorFor(const platform::TextView& textView) const;
};

// The scroll view of a text editor: a text view that does not keep a fixed width is kept as wide as the
// visible area and at least as tall; pages and fixed-width columns are the shadowed scroll view's.
class PLM_EXPORT PLMTextEditorScrollView : public JXShadowedScrollView {
    Q_OBJECT
public:
    explicit PLMTextEditorScrollView(QWidget* parent = nullptr);
    // Fits a text document view to the visible area (its width, or its height for vertical text).
    void fitDocumentView();
    // Whether the text view follows the width (true) or the height of the visible area.
    bool followsWidth() const { return m_followsWidth; }
    void setFollowsWidth(bool follows) { m_followsWidth = follows; }
    void tile() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    bool m_followsWidth = true;
    int m_fittingDepth = 0;
};

// The per-editor text settings a text editor applies once its text view is in a window.
struct PLMTextEditorTextSettings {
    bool rulerVisible = false;
    bool usesTypewriterScrolling = false;
    qint64 textFocusMode = 0;
    bool usesFacingPages = false;
    bool showsLineNumbers = false;
    quint64 lineNumberingInterval = 1;
    double textScaleFactor = 1.0;
    bool wrapsToPage = false;
};

// The text system of one rich-text area of the program (an editor pane, the copyholder, a quick-reference
// panel, composition mode, a bookmark preview): its scroll view, layout manager, text container and text
// view, kept in step with the attached project and the preferences. It answers the questions its owner
// forwards from the text view and the layout manager the same way for every place (joined text with its
// titles and separators, typing attributes, links, tool tips, media time stamps).
//
// A plain object; the owner puts textScrollView() into its view, attaches a project, sets itself as the text
// delegate and asks for the text settings once the view is in a window. Main thread only.
class PLM_EXPORT PLMTextEditorController {
public:
    PLMTextEditorController();
    ~PLMTextEditorController();
    PLMTextEditorController(const PLMTextEditorController&) = delete;
    PLMTextEditorController& operator=(const PLMTextEditorController&) = delete;

    // --- Set-up and attachment

    // Detaches from the old project and attaches to the new one (nullptr detaches).
    void setMainDocument_interfaceType(PLMProjectPort* document, PLMTextEditorInterfaceType type);
    PLMProjectPort* mainDocument() const { return m_mainDocument; }
    PLMTextEditorInterfaceType interfaceType() const { return m_interfaceType; }
    // Not owned; made the delegate of the text view and of the layout manager.
    void setTextDelegate(PLMTextEditorControllerDelegate* delegate);
    PLMTextEditorControllerDelegate* textDelegate() const { return m_textDelegate; }
    // A different store marks the settings as not yet restored.
    void setTextSettings(const PLMTextEditorTextSettings& settings);
    const PLMTextEditorTextSettings& textSettings() const { return m_textSettings; }
    // Applies the settings once the first text view is in a window; false (and a log line) before.
    bool restoreTextSettingsIfNecessary();
    bool hasRestoredTextSettings() const { return m_hasRestoredTextSettings; }
    QString textBackgroundPreferencesKey() const { return m_textBackgroundPreferencesKey; }
    void setTextBackgroundPreferencesKey(const QString& key);

    // --- The text system

    PLMTextView* textView() const;
    JXLayoutManager* layoutManager() const { return m_layoutManager.get(); }
    std::shared_ptr<JXLayoutManager> sharedLayoutManager() const { return m_layoutManager; }
    PLMTextEditorScrollView* textScrollView() const { return m_scrollView; }
    // The layout manager's first text view (in page view the first page's).
    ZRTTextView* firstTextView() const;
    // The shown text when it is a joined text.
    JXAggregateTextStorage* aggregateTextStorage() const;
    bool textViewHasFirstResponder() const;
    bool hasMultiplePages() const { return m_hasMultiplePages; }
    bool usesTypewriterScrolling() const;
    void setUsesTypewriterScrolling(bool uses);
    // Told of every change the user makes to the settings (the editor's settings store); the owner keeps
    // them in the project's UI state.
    void setTextSettingsDidChangeHandler(std::function<void(const PLMTextEditorTextSettings&)> handler)
    {
        m_textSettingsDidChange = std::move(handler);
    }

    // --- Pages (PLMTextEditorControllerPages.cpp)

    // Switches between the continuous text and the project's pages; refused for the bookmark previews.
    void setHasMultiplePages(bool multiplePages);
    JXPageLayoutView* pageLayoutView() const { return m_pageLayoutView; }
    bool usesFacingPages() const { return m_usesFacingPages; }
    void setUsesFacingPages(bool uses);
    // The page size at the zoom in page view; the zero size otherwise.
    QSizeF scaledPageViewPaperSize() const;
    // Without page view (or for a page number outside 1 to the page count) a beep. Vertical text swaps the
    // directions.
    void scrollToNextPage();
    void scrollToPreviousPage();
    void goToPage(qint64 pageNumber);
    void updatePageNavigationButtons();
    // The page view's page size, margins and spacing from the project's print settings (or the compile
    // settings' when the preference says so).
    void updatePageSize();
    void resetTextClipView();
    void updateMarginsOrPageSize();
    void updateFixedWidthSetting();
    void updateLayoutOrientation();
    void updateCopiesOnScroll();
    bool copiesOnScroll() const { return m_copiesOnScroll; }
    bool usesMinimalTextContainInset() const { return m_usesMinimalTextContainInset; }
    void setUsesMinimalTextContainInset(bool uses);
    // The project's vertical text layout (none without a project).
    bool usesVerticalTextLayout() const;
    // The footer's page controls: made by the editor, placed by its owner, shown only in page view.
    QToolButton* previousPageButton() const { return m_previousPageButton; }
    QToolButton* nextPageButton() const { return m_nextPageButton; }
    QLineEdit* goToPageTextField() const { return m_goToPageTextField; }

    // --- Rulers and line numbers (PLMTextEditorControllerPages.cpp)

    void setRulerVisible(bool visible);
    bool isRulerVisible() const;
    // The user's formatting-ruler setting (may differ from what shows while line numbers are on).
    bool showsRegularRuler() const { return m_showsRegularRuler; }
    void textViewDidToggleRuler(const platform::Notification& notification);
    // The owner's answer to its text view's question before the ruler hides: with line numbers only the
    // formatting ruler goes, and the answer is no.
    bool mainTextViewShouldHideRuler(ZRTTextView& textView);
    bool showsLineNumberingRuler() const { return m_showsLineNumberingRuler; }
    void setShowsLineNumberingRuler(bool shows);
    quint64 lineNumberingInterval() const { return m_lineNumberingInterval; }
    // 1 or 5; anything else becomes 1.
    void setLineNumberingInterval(quint64 interval);
    JXLineNumberingRulerView* lineNumberingRulerView() const;
    void redisplayLineNumbersIfNecessary();
    void updateLineNumberingRulerIfNecessary();
    void removeLineNumberingRulerIfNecessary();
    void updateLineNumberingRulerColorsIfNecessary();
    void removeAllRulers();
    void restoreAllRulers();
    void updateRulerUnits();
    void updateRulerOrigin();
    // The ruler unit name of a PLMRulerUnits value.
    static QString rulerUnitNameForPreferenceValue(qint64 value);

    // --- Zoom (PLMTextEditorControllerZoom.cpp)

    double textScaleFactor() const { return m_textScaleFactor; }
    qint64 currentTextScaleInPercent() const;
    bool canZoomIn() const;
    bool canZoomOut() const;
    void zoomIn();
    void zoomOut();
    // The zoom pop-up's action: its chosen item's tag (a percentage, or the custom and fit tags).
    void scaleTextView(QObject* sender);
    void scaleTextViewWithTag(qint64 tag);
    double scaleFactorForTag(qint64 tag) const;
    void closeTextScaleSheet(QObject* sender);
    void endTextScaleSheetWithReturnCode(int returnCode);
    // Rescales and stores the factor.
    void setTextScalePercent(qint64 percent);
    // Applies a factor without storing it; 0 or less is ignored.
    void rescaleTextViewWithNewScaleFactor(double factor);
    void refreshTextViewScale();
    void sizeTextViewToFitCurrentScale();
    // Adds "Fit Width" and "Fit Page" to the pop-up in page view, takes them away otherwise.
    void updateScaleMenuForCurrentPageSetting();
    // The zoom pop-up: made by the editor, placed by its owner in its footer.
    QComboBox* textScalePopup() const { return m_textScalePopup; }
    QDialog* textScaleSheet() const { return m_textScaleSheet; }
    QSpinBox* textScaleTextField() const { return m_textScaleTextField; }

    // --- Text mode (0 general text, 1 script)

    void setTextMode(quint64 mode);
    quint64 textMode() const { return m_textMode; }
    // Script-mode defaults, else the owner's, else the project's default text attributes.
    platform::Attributes defaultTypingAttributes();
    // The notice of the text mode ("Scriptwriting Mode" or "Standard Text Mode") centred over the window at the
    // vertical alignment (JXNotificationPanel's codes; the upper third without one), fading after a second.
    void showScriptModeNotificationPanelRelativeToWindow(QWidget* window);
    void showScriptModeNotificationPanelRelativeToWindow_verticalAlignment(QWidget* window, unsigned verticalAlignment);
    // The notice's panel and its text field, made on first showing; null before (or once its window took
    // it down).
    JXNotificationPanel* scriptModeNotificationPanel() const { return m_scriptModeNotificationPanel; }
    QLabel* scriptNotificationTextField() const { return m_scriptNotificationTextField; }

    // --- Script mode (PLMTextEditorControllerScript.cpp)

    // The screenplay typing support of the text view: its elements follow the attached project's script
    // format, its completions the project's script auto-complete list.
    JXScreenplayEditorHelper* screenplayHelper() const { return m_screenplayHelper.get(); }
    PLMScreenplayFormatting* screenplayFormatting() const;
    // The footer's script page: the element pop-up and the prompt, shown in place of the statistics in
    // script mode. Made by the editor, placed by its owner.
    QWidget* screenplayFooterView() const { return m_screenplayFooter; }
    QComboBox* elementsPopup() const { return m_elementsPopup; }
    QLabel* scriptPromptField() const { return m_scriptPromptField; }
    // Takes the project's script format (elements and units) and auto-complete list again.
    void reloadScriptSettings();
    void reloadScriptAutoCompleteList();

    // --- Joined text

    std::optional<QFont> plumeningsTitleFont() const { return m_plumeningsTitleFont; }
    void setPlumeningsTitleFont(const std::optional<QFont>& font) { m_plumeningsTitleFont = font; }
    // The title's point size for the item's binder level; 0: the title font keeps its size.
    double plumeningsTitleFontSizeForBinderDocument(const PLMBinderDocumentPointer& item) const;
    // 0 the divider of its own type, 1 none, 2 a line of type 0, 3 a line of type 1.
    // The items are asked for only when a divider needs them (groups shown alone).
    unsigned drawingOptionForPlumeningsDividerAtRange_dividerType_binderDocuments(
        platform::Range range, unsigned dividerType, const std::function<const PLMBinderDocumentList&()>& items) const;
    unsigned drawingOptionForPlumeningsDividerAtRange_dividerType_binderDocuments(
        platform::Range range, unsigned dividerType, const PLMBinderDocumentList& items) const;
    QList<platform::Range> textView_willChangeSelectionFromCharacterRanges_toCharacterRanges(
        platform::TextView& textView, const QList<platform::Range>& oldRanges, const QList<platform::Range>& newRanges);
    void updateTypingAttributesForAggregatedText();
    // Protects titles and separators of joined text (Return and Tab in a title jump into the text) and
    // notes the length before the change.
    bool mainTextViewShouldChangeTextInRanges_replacementStrings(
        const QList<platform::Range>& ranges, const std::optional<QStringList>& strings);
    // The length of the edited document before the last change (one value for the whole program).
    static qsizetype lengthBeforeLastTextChange();

    // --- Typing attributes

    platform::Attributes textView_shouldChangeTypingAttributes_toAttributes_useCurrentRevisionColor(
        platform::TextView& textView, const platform::Attributes& oldAttributes,
        const platform::Attributes& newAttributes, bool useCurrentRevisionColor);
    // Typing next to an image continues with the text's attributes, not the image's.
    static platform::Attributes typingAttributesForImageTypingAttributes_inTextView_defaultAttributes(
        const platform::Attributes& attributes, platform::TextView& textView, const platform::Attributes& defaults);
    static platform::Attributes notesTypingAttributesForOldTypingAttributes_newTypingAttributes_textView_revisionColor(
        const platform::Attributes& oldAttributes, const platform::Attributes& newAttributes,
        platform::TextView& textView, const QColor& revisionColor, const platform::Attributes& notesDefaults);

    // --- Links and tool tips

    // The item the link leads to is handed back for item links (none when it no longer exists). Outside
    // links open only for the schemes a writer expects (http, https, mailto, file URLs of existing files,
    // the program's own item links); anything else is opened only after the user agreed.
    PLMLinkClickResult textView_clickedOnLink_inBinderDocument_linkedBinderDocument(platform::TextView& textView,
        const QVariant& link, const PLMBinderDocumentPointer& item, PLMBinderDocumentPointer* linkedItem);
    QString textView_willDisplayToolTip_forCharacterAtIndex(
        platform::TextView& textView, const QString& proposedToolTip, qsizetype index);
    // A link that leads out of the program (a URL or its string), opened by the desktop under the rules above;
    // NotHandled for anything else and for a link not opened.
    static PLMLinkClickResult openOutsideLink(const QVariant& link);

    // --- Completion and capitals (the script rules in script mode, the general text rules otherwise)

    bool textView_shouldAllowAutoCompletionForRange(platform::TextView& textView, platform::Range range) const;
    platform::Range textView_rangeForUserCompletion(platform::TextView& textView, platform::Range range) const;
    // The words offered for the partial word (the view's own given) and the one selected first.
    QStringList textView_completions_forPartialWordRange_indexOfSelectedItem(platform::TextView& textView,
        const QStringList& words, platform::Range partialWordRange, qsizetype* indexOfSelectedItem) const;
    bool textView_shouldInsertCompletion_forPartialWordRange_movement_isFinal(platform::TextView& textView,
        const QString& completion, platform::Range partialWordRange, qint64 movement, bool isFinal);
    bool mainTextViewShouldAutoCapitalizeRange_isCapitalizingI(platform::Range range, bool isCapitalizingI) const;

    // --- Media time stamps on Tab

    // The "<$mediaPlaybackTime[:format]>" placeholder of the string (its range), and the owner's time for it.
    std::optional<QString> mediaTimeStampStringForString_variableRange(const QString& string, platform::Range* range);
    QString screenplayTextHelper_willInsertStringOnTab(const QString& string);

    // --- Notifications of the own text view

    void textViewDidChangeSelection(const platform::Notification& notification);

    // --- Live statistics

    // The footer switches (bound to PLMShowLiveWordCount, PLMShowLiveCharacterCount, PLMShowLivePageCount);
    // each change rebuilds the footer.
    void setShowsLiveWordCount(bool shows);
    void setShowsLiveCharacterCount(bool shows);
    void setShowsLivePageCount(bool shows);
    bool showsLiveWordCount() const { return m_showsLiveWordCount; }
    bool showsLiveCharacterCount() const { return m_showsLiveCharacterCount; }
    bool showsLivePageCount() const { return m_showsLivePageCount; }
    bool centersStatistics() const { return m_centersStatistics; }
    void setCentersStatistics(bool centers);
    // The one formatter of every count shown ("#,###;0;-#,###" in the user's locale), for the whole program.
    static platform::NumberFormatter& statisticsNumberFormatter();
    // The footer field: made by the editor, placed by its owner (a field the owner gives replaces it).
    JXPopoverTextField* statisticsTextField() const { return m_statisticsTextField; }
    void setStatisticsTextField(JXPopoverTextField* field);
    QWidget* statisticsPopoverView();
    // Where the page position goes in script mode (none until the script formatter exists).
    void setScriptPromptSuffixTarget(PLMScriptPromptSuffixTarget* target) { m_scriptPromptSuffixTarget = target; }
    // The page layout view's "Page 3 of 12" while the editor shows pages.
    void setCurrentPageStringProvider(std::function<QString()> provider)
    {
        m_currentPageStringProvider = std::move(provider);
    }
    // Rebuilds the footer from the text storage's running counts and the selection, then tells the owner.
    void updateStatisticsTextField();
    // The footer as updateStatisticsTextField last set it (empty while it is left alone in script mode).
    platform::AttributedString statisticsFooterText() const;
    // The footer after edits waits for typing to pause (and at most about a second while typing goes on):
    // recounting it per keystroke costs too much in a long joined text. Runs a waiting refresh now.
    void finishPendingStatistics();
    bool hasPendingStatistics() const;
    // Observer of JXTextStorageStatisticsDidChangeNotification: schedules the footer's refresh and announces a
    // target limit the edit crossed.
    void textStatisticsDidChange(const platform::Notification& notification);
    // The notification (keys "Title", "Description", "ShortDescription") for an edit that took the count
    // from before to after across a limit of the target; empty when it crossed none. Counts below 0 (a
    // recount gave fewer words than the change suggests) count as 0.
    static QVariantMap targetNotificationForCount_change_target_type_allowance_minimum(
        qint64 count, qint64 change, qint64 target, quint64 type, quint64 allowance, quint64 minimum);
    // Hands the notification to the desktop through the program's notification centre.
    static void postUserNotification(const QVariantMap& notification);
    // The counts of the selection (or of the whole text), with inline and linked notes counted as the
    // popover's switches say; with toolTipsOnly only words, characters and characters without spaces.
    PLMTextStatistics popoverAndToolTipStatisticsForToolTipsOnly(bool toolTipsOnly) const;
    static PLMTextStatistics statisticsForText_selectedRanges_includeFootnotes_includeComments_toolTipsOnly(
        const platform::TextStorage& text, const QList<platform::Range>& selectedRanges, bool includeFootnotes,
        bool includeComments, bool toolTipsOnly);
    // "hh:mm:ss", at least one second.
    static QString readingTimeString(double seconds);
    void updatePopoverStatisticsTextFields();
    // The popover's check boxes: store the two switches, then recount.
    void updatePopoverStatistics();
    void statisticsPopoverWillShow(const platform::Notification& notification);
    bool isShowingStatisticsPopover() const;
    void resetStatisticsTextFieldToolTips();
    QString toolTipForTextField(const QWidget* field) const;

    // --- Preferences and appearance (PLMTextEditorControllerPreferences.cpp)

    // The preference keys whose changes the editor applies, and the light keys it also follows while it
    // keeps a light look in a dark window.
    static const QStringList& preferencesToObserve();
    static QStringList lightEditorPreferencesToObserve();
    // What a change of the key does (empty for keys the editor ignores); conditions are checked when run.
    static QList<PLMTextEditorPreferenceEffect> effectsForPreferenceKey(const QString& key);
    static QList<PLMTextEditorPreferenceEffect> effectsForProjectKeyPath(const QString& keyPath);
    void preferenceDidChange(const QString& key);
    void projectKeyPathDidChange(const QString& keyPath);
    // Told of every effect that ran (diagnostics).
    void setPreferenceEffectObserver(std::function<void(PLMTextEditorPreferenceEffect)> observer)
    {
        m_preferenceEffectObserver = std::move(observer);
    }
    // Reads every bound preference into the text views (done at attachment and after a switch of pages).
    void setUpTextViewBindings();
    void removeTextViewBindings();
    void applyAllTextViewSettings();
    void updateTextPreferences();
    void updateCurrentLineHighlightColor();
    void updateInsertionPointColor();
    void updateLinkAttributes();
    void updateFootnoteCommentsBackgroundColor();
    void updateMarkup();
    void updateRevisionColors();
    void reloadSnapshotCompareIfNecessary();
    void updateSubstitutionSettings();
    void updateTextAndFootnoteFormatting();
    void updateInspectorFootnoteMarker();
    void updateScrollViewBackgroundColorBindings();
    void updateScrollViewShadowAndCentering();
    void updateScrollerType();
    void updatePlumeningsSeparators();
    void updateDarkModeOptions();
    void updateUsesLightSuffixInColorAppearancePreferences();
    void setUsesLightSuffixInColorAppearancePreferences(bool uses);
    bool usesLightSuffixInColorAppearancePreferences() const { return m_usesLightSuffix; }
    // The key to read a colour of the editor's appearance under (its light key while the suffix is in use).
    QString appearanceColorKey(const QString& key) const;
    // Whether the editor shows the dark appearance: its appearance name when one is set, else the program's.
    bool isDark() const;
    QString appearanceName() const { return m_appearanceName; }
    void setAppearanceName(const QString& name);
    double currentLineHighlightAlpha() const { return m_currentLineHighlightAlpha; }
    void setCurrentLineHighlightAlpha(double alpha);
    bool isShowingComparedSnapshot() const { return m_showingComparedSnapshot; }
    void setShowingComparedSnapshot(bool showing);
    // The override text colour in effect (invalid: none) and its type (0, 1 or 2).
    QColor textColor() const { return m_textColor; }
    unsigned textColorOverrideType() const { return m_textColorOverrideType; }
    // The project's revision colour while it marks revisions (invalid otherwise).
    QColor currentRevisionColor() const;
    // Several changes in one pass of the event loop give one page-size update.
    void performPageSizeChangeAfterDelay();

private:
    void scheduleStatisticsRefresh();
    void buildTextSystemAndInitLayoutManager();
    void buildPageControls();
    void buildTextScalePopup();
    bool loadTextScaleSheet();
    void storeTextSettings();
    void releaseOldTextView(QWidget* view);
    void releaseOldTextViews();
    platform::ScrollView* scrollView() const { return m_scrollView; }
    Qt::Orientation formattingRulerSide() const;
    Qt::Orientation lineNumbersSide() const;
    bool scrollViewHasRulerOnSide(Qt::Orientation side) const;
    void setScrollViewHasRulerOnSide(Qt::Orientation side, bool has);
    platform::RulerView* rulerViewOnSide(Qt::Orientation side) const;
    bool textViewShowsRuler() const;
    void setTextViewShowsRuler(bool shows);
    void pageLayoutViewDidChangePages(const platform::Notification& notification);
    void setupSharedTextViewState();
    void detachFromMainDocument();
    void mainDocumentWillClose(const platform::Notification& notification);
    void updateTextBackgroundColor();
    void setUpStatistics();
    void tearDownStatistics();
    void buildStatisticsPopoverView();
    platform::TextStorage* shownTextStorage() const;

    PLMProjectPort* m_mainDocument = nullptr;
    PLMTextEditorInterfaceType m_interfaceType = PLMTextEditorInterfaceType::Editor;
    PLMTextEditorControllerDelegate* m_textDelegate = nullptr;
    std::shared_ptr<JXLayoutManager> m_layoutManager;
    std::shared_ptr<platform::TextContainer> m_textContainer;
    QPointer<PLMTextEditorScrollView> m_scrollView;
    // The view belongs to the scroll view an owner may place and delete before this controller goes.
    QPointer<PLMTextView> m_textView;
    QString m_textBackgroundPreferencesKey;
    PLMTextEditorTextSettings m_textSettings;
    bool m_hasRestoredTextSettings = false;
    bool m_hasMultiplePages = false;
    bool m_usesTypewriterScrolling = false;
    std::function<void(const PLMTextEditorTextSettings&)> m_textSettingsDidChange;
    QPointer<JXPageLayoutView> m_pageLayoutView;
    bool m_usesFacingPages = false;
    bool m_showsRegularRuler = false;
    bool m_showsLineNumberingRuler = false;
    quint64 m_lineNumberingInterval = 1;
    bool m_usesMinimalTextContainInset = false;
    bool m_copiesOnScroll = true;
    double m_textScaleFactor = 1.0;
    QPointer<QToolButton> m_previousPageButton;
    QPointer<QToolButton> m_nextPageButton;
    QPointer<QLineEdit> m_goToPageTextField;
    QPointer<QComboBox> m_textScalePopup;
    QPointer<QDialog> m_textScaleSheet;
    QPointer<QSpinBox> m_textScaleTextField;
    // Views replaced by a switch to or from pages, released on the next pass of the run loop.
    QList<QPointer<QWidget>> m_oldTextViews;
    QPointer<JXLineNumberingRulerView> m_lineNumberingRuler;
    QPointer<platform::RulerView> m_formattingRuler;
    // Stands between the layout manager and the owner: forwards everything to the owner and the end of
    // each page's layout to the page view.
    class LayoutDelegateForwarder;
    std::unique_ptr<LayoutDelegateForwarder> m_layoutDelegateForwarder;
    quint64 m_textMode = 0;
    QPointer<JXNotificationPanel> m_scriptModeNotificationPanel;
    QPointer<QLabel> m_scriptNotificationTextField;
    void buildScreenplayHelper();
    void updateScriptFooter();
    class ScreenplayDelegate;
    std::unique_ptr<ScreenplayDelegate> m_screenplayDelegate;
    std::unique_ptr<JXScreenplayEditorHelper> m_screenplayHelper;
    // What the delegate holds of this editor: it expires with the editor, whichever goes first.
    std::shared_ptr<PLMTextEditorController*> m_answeringHandle = std::make_shared<PLMTextEditorController*>(this);
    QPointer<QWidget> m_screenplayFooter;
    QPointer<QComboBox> m_elementsPopup;
    QPointer<QLabel> m_scriptPromptField;
    std::vector<platform::ObserverToken> m_scriptObservers;
    std::optional<QFont> m_plumeningsTitleFont;
    std::vector<platform::ObserverToken> m_observers;
    // Preferences and appearance.
    void startObservingPreferences();
    void stopObservingPreferences();
    void startObservingLightPreferencesIfNecessary();
    void stopObservingLightPreferencesIfNecessary();
    void runPreferenceEffect(PLMTextEditorPreferenceEffect effect);
    void notePreferenceEffect(PLMTextEditorPreferenceEffect effect);
    void applyBinding(const QString& key);
    void updateLightPalette();
    QColor archivedColor(const QString& key) const;
    std::function<void(PLMTextEditorPreferenceEffect)> m_preferenceEffectObserver;
    class AppearanceWatcher;
    std::unique_ptr<AppearanceWatcher> m_appearanceWatcher;
    bool m_observingLightKeys = false;
    std::vector<quint64> m_lightKeyTokens;
    bool m_usesLightSuffix = false;
    bool m_showingComparedSnapshot = false;
    QString m_appearanceName;
    double m_currentLineHighlightAlpha = 1.0;
    QColor m_textColor;
    unsigned m_textColorOverrideType = 0;

    bool m_showsLiveWordCount = true;
    bool m_showsLiveCharacterCount = false;
    bool m_showsLivePageCount = false;
    bool m_centersStatistics = true;
    QPointer<JXPopoverTextField> m_statisticsTextField;
    std::unique_ptr<QTimer> m_statisticsRefreshTimer;
    qint64 m_statisticsPendingSince = -1;
    PLMScriptPromptSuffixTarget* m_scriptPromptSuffixTarget = nullptr;
    std::function<QString()> m_currentPageStringProvider;
    struct StatisticsPopover {
        QPointer<QWidget> view;
        QPointer<QLabel> words, characters, charactersNoSpaces, paragraphs, sentences, averageParagraphLength,
            averageSentenceLength, readingTime;
        QPointer<QCheckBox> includeFootnotes, includeAnnotations;
    };
    StatisticsPopover m_popover;
};
