#pragma once

#include "framework/AppKitExport.h"
#include "framework/notes/JXComment.h"
#include "platform/appkit/Popover.h"
#include "platform/foundation/Range.h"

#include <QRectF>
#include <QVariantMap>
#include <memory>

class JXTextCommentPopoverViewController;

namespace platform {
class LayoutManager;
class TextView;
} // namespace platform

// Keys of the options of a show (each may be missing).
// The project's footnote marker (a string).
inline const QString JXTextCommentPopoverFootnoteMarker = QStringLiteral("JXTextCommentPopoverFootnoteMarker");
// Typing attributes of empty texts and targets of formatting resets (attribute dictionaries).
inline const QString JXTextCommentPopoverDefaultFootnoteAttributes
    = QStringLiteral("JXTextCommentPopoverDefaultFootnoteAttributes");
inline const QString JXTextCommentPopoverDefaultCommentAttributes
    = QStringLiteral("JXTextCommentPopoverDefaultCommentAttributes");
// The footnote number in the header label (a boolean; missing: no).
inline const QString JXTextCommentPopoverShowsFootnoteNumber
    = QStringLiteral("JXTextCommentPopoverShowsFootnoteNumber");
// The colour that replaces the text colour in the editor, and how it applies (an integer; missing: 0).
inline const QString JXTextCommentPopoverTextOverrideColor = QStringLiteral("JXTextCommentPopoverTextOverrideColor");
inline const QString JXTextCommentPopoverTextOverrideType = QStringLiteral("JXTextCommentPopoverTextOverrideType");
// The editor's zoom, used when greater than 0 (missing: 1).
inline const QString JXTextCommentPopoverScaleFactor = QStringLiteral("JXTextCommentPopoverScaleFactor");
// Take the zoom from the text view's magnification when it has one (a boolean; missing: no).
inline const QString JXTextCommentPopoverScaleMatchesTextView
    = QStringLiteral("JXTextCommentPopoverScaleMatchesTextView");
// An appearance name: dark for "NSAppearanceNameDarkAqua" and "NSAppearanceNameVibrantDark", light for any
// other; missing: as the text view is drawn.
inline const QString JXTextCommentPopoverAppearance = QStringLiteral("JXTextCommentPopoverAppearance");
inline const QString JXAppearanceNameDarkAqua = QStringLiteral("NSAppearanceNameDarkAqua");
inline const QString JXAppearanceNameVibrantDark = QStringLiteral("NSAppearanceNameVibrantDark");
inline const QString JXAppearanceNameVibrantLight = QStringLiteral("NSAppearanceNameVibrantLight");

// The one popover of the process that shows a linked comment or footnote at its anchor, for editing,
// recolouring, converting, deleting and stepping through the notes of the text. Main thread only.
class JX_EXPORT JXTextCommentPopover : public platform::PopoverDelegate {
public:
    static JXTextCommentPopover& sharedInstance();

    static void showComment_inTextView_options(
        const JXCommentRef& comment, platform::TextView& textView, const QVariantMap& options);
    static void showComment_inTextView_readOnly_options(
        const JXCommentRef& comment, platform::TextView& textView, bool readOnly, const QVariantMap& options);
    static void showComment_inTextView_toggleCommentType_options(
        const JXCommentRef& comment, platform::TextView& textView, bool toggleCommentType, const QVariantMap& options);

    // Closes a popover already shown (saving its note), then shows the comment at its anchor. A note whose
    // anchor is not in the text is not shown: the user hears a beep.
    void showComment_inTextView_toggleCommentType_readOnly_options(const JXCommentRef& comment,
        platform::TextView& textView, bool toggleCommentType, bool readOnly, const QVariantMap& options);

    void createPopoverIfNecessaryForTextView(platform::TextView& textView);
    // The text view that shows the range: the first one with a visible part holding some of it, else the one
    // holding its end; none for an empty range.
    static platform::TextView* textViewForCommentRange_layoutManager(
        platform::Range range, platform::LayoutManager& layoutManager);
    // The rectangle the popover points at: the range's first line, widened to all its lines; the view's
    // bounds when the range is not visible.
    static QRectF rectForCommentsRange_inTextView(platform::Range range, platform::TextView& textView);

    void popoverWillClose(platform::Popover& popover) override;
    void popoverDidClose(platform::Popover& popover) override;

    platform::Popover* popover() const { return m_popover.get(); }
    JXTextCommentPopoverViewController& viewController() { return *m_viewController; }

private:
    JXTextCommentPopover();
    ~JXTextCommentPopover() override;

    std::unique_ptr<platform::Popover> m_popover;
    std::unique_ptr<JXTextCommentPopoverViewController> m_viewController;
};
