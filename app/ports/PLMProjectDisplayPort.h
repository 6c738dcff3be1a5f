#pragma once

#include "app/PlumenerExport.h"
#include <QColor>
#include <memory>

class PLMProjectPort;
struct PLMDocumentTextDisplayOptions;
class PLMBinderDocument;
class PLMCrossPlatformUIStates;

using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
// How the project's texts are shown (text display options and their toggles, the annotation colour, the UI
// states shared with other platforms); for the editors, the inspector and the text views.
// The project's text display toggles implement it; a caller holding a project takes this part with of().
class PLM_EXPORT PLMProjectDisplayPort {
public:
    virtual ~PLMProjectDisplayPort();

    // This part of a project (null for null).
    static PLMProjectDisplayPort& of(PLMProjectPort& project);
    static const PLMProjectDisplayPort& of(const PLMProjectPort& project);
    static PLMProjectDisplayPort* of(PLMProjectPort* project);
    static const PLMProjectDisplayPort* of(const PLMProjectPort* project);

    virtual PLMCrossPlatformUIStates& crossPlatformUIStates() = 0;
    virtual PLMDocumentTextDisplayOptions& textDisplayOptions() = 0;
    virtual const PLMDocumentTextDisplayOptions& textDisplayOptions() const = 0;

    // Whether joined texts show the item's title.
    virtual bool plumeningsShouldShowTitleForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual QColor currentAnnotationColor() const = 0;

    // Project-wide display options; the setters keep them in the project's UI state and post
    // PLMDocumentTextDisplayOptionsDidChangeNotification.
    virtual bool editPlumeningsShowsTitles() const = 0;
    virtual bool showsInvisibles() const = 0;
    virtual bool hidesMarkup() const = 0;
    virtual void setCurrentAnnotationColor(const QColor& color) = 0;
};
