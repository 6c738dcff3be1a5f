#include "app/textview/PLMTextView.h"

PLMTextView::PLMTextView(QWidget* parent)
    : ZRTTextView(parent)
{
}

PLMTextView::PLMTextView(std::shared_ptr<platform::TextContainer> textContainer, QWidget* parent)
    : ZRTTextView(std::move(textContainer), parent)
{
}

PLMTextView::~PLMTextView() = default;
