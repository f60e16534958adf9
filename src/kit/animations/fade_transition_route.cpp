#include "animations/fade_transition_route.h"

#include <QGraphicsOpacityEffect>
#include <QMetaObject>
#include <QPropertyAnimation>
#include <QWidget>

FadeTransitionRoute::FadeTransitionRoute(QWidget* page) : page_(page) {}

FadeTransitionRoute::~FadeTransitionRoute() {
    // Whoever awaits this route hears of it even when the route is dropped
    // before its answer went out.
    completed_ = true;
    announce();
    delete page_.data();
}

void FadeTransitionRoute::fadeIn(std::function<void()> done) {
    fade(0.0, 1.0, std::move(done));
}

void FadeTransitionRoute::fadeOut(std::function<void()> done) {
    fade(1.0, 0.0, std::move(done));
}

bool FadeTransitionRoute::isFading() const {
    return animation_ != nullptr;
}

void FadeTransitionRoute::finishFade() {
    if (animation_) {
        animation_->setCurrentTime(animation_->duration());
    }
}

void FadeTransitionRoute::fade(qreal from, qreal to, std::function<void()> done) {
    finishFade();
    if (!page_) {
        if (done) {
            done();
        }
        return;
    }
    // Qt cannot paint a widget's effect inside another effect (a drop shadow inside the fade
    // fails and warns at every frame): the page's own effects rest while it fades.
    restingEffects_.clear();
    for (QWidget* child : page_->findChildren<QWidget*>()) {
        QGraphicsEffect* own = child->graphicsEffect();
        if (own && own->isEnabled()) {
            own->setEnabled(false);
            restingEffects_.push_back(own);
        }
    }
    auto* effect = new QGraphicsOpacityEffect(page_);
    effect->setOpacity(from);
    page_->setGraphicsEffect(effect);

    auto* animation = new QPropertyAnimation(effect, "opacity", this);
    animation->setDuration(kDurationMs);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation_ = animation;
    connect(animation, &QPropertyAnimation::finished, this, [this, animation, done]() {
        animation->deleteLater();
        if (animation_ == animation) {
            animation_ = nullptr;
        }
        // The effect costs a repaint through an off-screen buffer: drop it once
        // the page is fully shown.
        if (page_) {
            page_->setGraphicsEffect(nullptr);
        }
        for (const QPointer<QGraphicsEffect>& resting : restingEffects_) {
            if (resting) {
                resting->setEnabled(true);
            }
        }
        restingEffects_.clear();
        if (done) {
            done();
        }
    });
    animation->start();
}

void FadeTransitionRoute::complete(const QVariant& result) {
    if (completed_) {
        return;
    }
    completed_ = true;
    result_ = result;
    QMetaObject::invokeMethod(this, &FadeTransitionRoute::announce, Qt::QueuedConnection);
}

void FadeTransitionRoute::announce() {
    if (announced_) {
        return;
    }
    announced_ = true;
    Q_EMIT completed(result_);
}
