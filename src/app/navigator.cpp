/*
 * Keeps a stack of pages, oldest first, and fades between them. A route wraps each page:
 * addRoute() puts it on top, the fade runs, and its end callback calls showOnly(), which hides the
 * other pages and announces the new top. An opener waiting in pushForResult() is answered through
 * the route's completion, which pop() makes with a result and the replacing methods make with an
 * empty one. The callbacks run after the calls that set them up, so they hold QPointers and look
 * at the stack again before acting.
 */
#include "app/navigator.h"

#include <QCoroSignal>
#include <QKeyEvent>
#include <QPointer>

#include "animations/fade_transition_route.h"
#include "app/page.h"

namespace {
// A QPointer turns null when the navigator is destroyed, so instance() then answers null instead
// of a dangling pointer.
QPointer<Navigator>& current() {
    static QPointer<Navigator> navigator;
    return navigator;
}
}  // namespace

Navigator::Navigator(QWidget* parent) : QWidget(parent) {
    current() = this;
    setFocusPolicy(Qt::StrongFocus);
}

Navigator::~Navigator() {
    // Newest first, so that each waiting opener hears before its own page goes.
    while (!routes_.empty()) {
        // Deleted here while routes_ still exists; left to the QWidget base, the child routes
        // would go only after that member was destroyed.
        FadeTransitionRoute* route = routes_.back();
        routes_.pop_back();
        delete route;
    }
}

Navigator* Navigator::instance() {
    return current();
}

QWidget* Navigator::top() const {
    return routes_.empty() ? nullptr : routes_.back()->page();
}

QWidget* Navigator::pageAt(int index) const {
    return index >= 0 && index < depth() ? routes_[static_cast<size_t>(index)]->page() : nullptr;
}

FadeTransitionRoute* Navigator::addRoute(QWidget* page) {
    // Ends fades still running, so that their callbacks settle the stack before the new route
    // joins it.
    finishFades();
    // setParent() hides a widget, hence the show() below.
    page->setParent(this);
    page->setGeometry(rect());
    auto* route = new FadeTransitionRoute(page);
    route->setParent(this);
    routes_.push_back(route);
    page->show();
    page->raise();
    return route;
}

void Navigator::finishFades() {
    // Copy: a finishing fade may change the stack.
    const auto routes = routes_;
    for (FadeTransitionRoute* route : routes) {
        route->finishFade();
    }
}

void Navigator::showOnly(FadeTransitionRoute* route) {
    for (FadeTransitionRoute* r : routes_) {
        if (r->page()) {
            r->page()->setVisible(r == route);
        }
    }
    if (route && route->page()) {
        route->page()->setFocus();
    }
    Q_EMIT topChanged();
}

void Navigator::push(QWidget* page) {
    FadeTransitionRoute* route = addRoute(page);
    QPointer<FadeTransitionRoute> guard(route);
    route->fadeIn([this, guard]() {
        // A newer top must not be hidden by this older fade, so nothing happens unless the route
        // is still last.
        if (guard && !routes_.empty() && routes_.back() == guard) {
            showOnly(guard);
        }
    });
}

QCoro::Task<QVariant> Navigator::pushForResult(QWidget* page) {
    QPointer<Navigator> self(this);
    push(page);
    FadeTransitionRoute* route = routes_.back();
    // The route always sends completed() before it goes away.
    const QVariant result = co_await qCoro(route, &FadeTransitionRoute::completed);
    co_return result;
}

void Navigator::pushReplacement(QWidget* page) {
    FadeTransitionRoute* old = routes_.empty() ? nullptr : routes_.back();
    FadeTransitionRoute* route = addRoute(page);
    if (old) {
        old->complete(QVariant());
    }
    QPointer<FadeTransitionRoute> guard(route);
    QPointer<FadeTransitionRoute> oldGuard(old);
    route->fadeIn([this, guard, oldGuard]() {
        if (oldGuard) {
            // The old route stays under the new one until the fade ends, so that there is a page
            // to fade over: [A, B] becomes [A, B, C], then [A, C].
            routes_.erase(std::remove(routes_.begin(), routes_.end(), oldGuard.data()),
                          routes_.end());
            oldGuard->deleteLater();
        }
        if (guard && !routes_.empty() && routes_.back() == guard) {
            showOnly(guard);
        }
    });
}

void Navigator::pushAndRemoveAll(QWidget* page) {
    std::vector<FadeTransitionRoute*> old = routes_;
    FadeTransitionRoute* route = addRoute(page);
    // Openers hear at once that their pages are gone, newest first.
    for (auto it = old.rbegin(); it != old.rend(); ++it) {
        (*it)->complete(QVariant());
    }
    std::vector<QPointer<FadeTransitionRoute>> oldGuards(old.begin(), old.end());
    QPointer<FadeTransitionRoute> guard(route);
    route->fadeIn([this, guard, oldGuards]() {
        for (const auto& o : oldGuards) {
            if (o) {
                routes_.erase(std::remove(routes_.begin(), routes_.end(), o.data()), routes_.end());
                o->deleteLater();
            }
        }
        if (guard && !routes_.empty() && routes_.back() == guard) {
            showOnly(guard);
        }
    });
}

void Navigator::pop(const QVariant& result) {
    finishFades();
    // The last page stays: with one route there is nothing to uncover.
    if (routes_.size() < 2) {
        return;
    }
    FadeTransitionRoute* route = routes_.back();
    routes_.pop_back();
    FadeTransitionRoute* below = routes_.back();
    if (below->page()) {
        below->page()->show();
        if (route->page()) {
            route->page()->raise();
        }
    }
    // The route is already off the stack, so an opener that pushes a page on hearing the result
    // puts it above the uncovered one.
    route->complete(result);
    QPointer<FadeTransitionRoute> guard(route);
    QPointer<FadeTransitionRoute> belowGuard(below);
    route->fadeOut([this, guard, belowGuard]() {
        if (guard) {
            guard->deleteLater();
        }
        if (belowGuard && !routes_.empty() && routes_.back() == belowGuard) {
            showOnly(belowGuard);
        }
    });
}

void Navigator::maybePop() {
    if (auto* page = qobject_cast<Page*>(top())) {
        page->onBackRequested();
    } else {
        pop();
    }
}

void Navigator::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Hidden pages are resized too, so that one uncovered by pop() already fits.
    for (FadeTransitionRoute* route : routes_) {
        if (route->page()) {
            route->page()->setGeometry(rect());
        }
    }
}

void Navigator::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        maybePop();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
