/*
 * Makes the view on the first view() call and passes each change of view through setView, which
 * keeps the responder chain in step.
 */
#include "ViewController.h"

#include <QWidget>

namespace platform {

ViewController::ViewController() = default;

ViewController::~ViewController()
{
    // A QPointer: null once Qt has deleted the widget, so it is not deleted twice.
    if (m_view) {
        ResponderChain::attach(m_view, nullptr);
        if (!m_view->parent())
            delete m_view.data();
    }
}

QWidget* ViewController::view()
{
    if (!m_view && !m_loading) {
        // Keeps a view() call made inside makeView from recursing.
        m_loading = true;
        std::unique_ptr<QWidget> made = makeView();
        if (made) {
            setView(made.release());
            viewDidLoad();
        }
        m_loading = false;
    }
    return m_view;
}

void ViewController::setView(QWidget* view)
{
    if (m_view == view)
        return;
    if (m_view)
        ResponderChain::attach(m_view, nullptr);
    m_view = view;
    if (m_view)
        ResponderChain::attach(m_view, this);
}

std::unique_ptr<QWidget> ViewController::makeView()
{
    return std::make_unique<QWidget>();
}

void ViewController::viewDidLoad() { }

} // namespace platform
