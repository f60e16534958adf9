#include "shell/navigator.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCoroSignal>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include "animations/fade_transition_route.h"
#include "core/coro.h"
#include "shell/accessible.h"
#include "shell/page.h"

namespace {
QPointer<Navigator>& current() {
    static QPointer<Navigator> navigator;
    return navigator;
}

bool isBackKey(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Left && mods == Qt::AltModifier) || key->key() == Qt::Key_Back;
}

// Text fields keep the focus to themselves only while the user types in them:
// coming back to a page never puts the typing cursor in one again.
bool isTextEntry(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// Passes a route's answer on to the opener awaiting it.
class RouteAnswer : public QObject {
    Q_OBJECT
  Q_SIGNALS:
    void arrived(const QVariant& result);
};
}  // namespace

Navigator::Navigator(QWidget* parent) : QWidget(parent) {
    Accessible::install();
    current() = this;
    // A click on a page's empty space lands the focus here (so that Escape
    // still reaches the navigator), but Tab passes it by: it shows no mark.
    setFocusPolicy(Qt::ClickFocus);
    qApp->installEventFilter(this);
}

Navigator::~Navigator() {
    qApp->removeEventFilter(this);
    closeAll();
}

void Navigator::closeAll() {
    // Newest first, so that each waiting opener hears before its own page goes.
    while (!routes_.empty()) {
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
    finishFades();
    if (!routes_.empty()) {
        rememberFocus(routes_.back());
    }
    page->setParent(this);
    page->setGeometry(rect());
    auto* route = new FadeTransitionRoute(page);
    route->setParent(this);
    routes_.push_back(route);
    page->show();
    page->raise();
    // The keyboard moves to the new page as it starts to fade in: keys meant for it must not
    // act on the page it covers.
    focusPage(route);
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
    focusPage(route);
    Q_EMIT topChanged();
}

void Navigator::rememberFocus(FadeTransitionRoute* route) {
    QWidget* focused = QApplication::focusWidget();
    QWidget* page = route->page();
    if (focused && page && page->isAncestorOf(focused)) {
        coveredFocus_.insert(route, focused);
    } else {
        coveredFocus_.remove(route);
    }
}

void Navigator::focusPage(FadeTransitionRoute* route) {
    QWidget* page = route ? route->page() : nullptr;
    if (!page) {
        return;
    }
    const QPointer<QWidget> before = coveredFocus_.take(route);
    // A question or a tour in front of the pages keeps the focus it holds, and
    // a page that already put the focus somewhere of its own keeps it there.
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused->window() == window() && !isAncestorOf(focused)) {
        return;
    }
    if (focused && (focused == page || page->isAncestorOf(focused))) {
        return;
    }
    if (before && page->isAncestorOf(before) && before->isVisible() && before->isEnabled() &&
        !isTextEntry(before)) {
        before->setFocus(Qt::OtherFocusReason);
    } else {
        page->setFocus();
    }
}

void Navigator::push(QWidget* page) {
    FadeTransitionRoute* route = addRoute(page);
    QPointer<FadeTransitionRoute> guard(route);
    route->fadeIn([this, guard]() {
        if (guard && !routes_.empty() && routes_.back() == guard) {
            showOnly(guard);
        }
    });
}

QCoro::Task<QVariant> Navigator::pushForResult(QWidget* page) {
    const LoadTicket ticket(this);
    push(page);
    FadeTransitionRoute* route = routes_.back();
    // The route always sends completed() before it goes away, but the awaiter resumes
    // through a call queued to the object it listens to, which is dropped when that object
    // goes first: the opener listens to an object of its own, kept while it waits.
    RouteAnswer answer;
    connect(route, &FadeTransitionRoute::completed, &answer, &RouteAnswer::arrived);
    const QVariant result = co_await qCoro(&answer, &RouteAnswer::arrived);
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
    // The page going away takes no more input while it fades out: the keyboard goes back to
    // the page below at once (to the control it had) and clicks pass through to it.
    if (route->page()) {
        route->page()->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    focusPage(below);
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

void Navigator::goBack() {
    // An open pop-up menu takes the keys first; then whatever has the focus.
    QWidget* target = QApplication::activePopupWidget();
    if (!target || !isInThisWindow(target)) {
        target = QApplication::focusWidget();
    }
    if (!target || !isInThisWindow(target) || target == window()) {
        maybePop();
        return;
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

bool Navigator::isInThisWindow(const QObject* object) const {
    const auto* widget = qobject_cast<const QWidget*>(object);
    if (!widget) {
        return false;
    }
    if (widget->window() == window()) {
        return true;
    }
    // A pop-up menu is a window of its own, opened from a control in ours.
    const QWidget* opener = widget->window()->parentWidget();
    return widget->window()->windowType() == Qt::Popup && opener && opener->window() == window();
}

bool Navigator::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::BackButton || !isInThisWindow(watched)) {
                break;
            }
            // A quick second click comes as a press and a double click: one back each.
            if (event->type() == QEvent::MouseButtonPress) {
                goBack();
            }
            return true;
        }
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!isInThisWindow(watched)) {
                break;
            }
            if (isBackKey(key)) {
                goBack();
                return true;
            }
            // No control has the focus (a page gave it away): the window itself
            // gets the key, and Escape still means back.
            if (watched == window() && key->key() == Qt::Key_Escape) {
                goBack();
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

#include "navigator.moc"
