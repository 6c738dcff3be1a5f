#pragma once

// A text view of the tests' own, on a text system of its own.

#include "framework/text/JXLayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"

#include <memory>

namespace textviewtest {

// A rich text view that takes pictures, that many points wide and 300 high, showing the storage as the manager
// lays it out.
template <typename View>
std::unique_ptr<View> richTextViewOn(
    platform::TextStorage& storage, const std::shared_ptr<JXLayoutManager>& manager, int width)
{
    storage.addLayoutManager(manager);
    auto container = std::make_shared<platform::TextContainer>(QSizeF(width, platform::TextContainer::Unlimited));
    manager->addTextContainer(container);
    auto view = std::make_unique<View>(container);
    view->resize(width, 300);
    view->setRichText(true);
    view->setImportsGraphics(true);
    return view;
}

} // namespace textviewtest
