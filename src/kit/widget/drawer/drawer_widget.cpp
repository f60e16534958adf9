#include "widget/drawer/drawer_widget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "core/service_locator.h"
#include "shell/accessible.h"
#include "shell/theme.h"
#include "utils/tips_utils.h"
#include "widget/drawer/backdrop_blur.h"
#include "widget/drawer/drawer_entry.h"
#include "widget/drawer/share_choice_bar.h"
#include "widget/focus_mark.h"
#include "widget/video_target_guide/tour_overlay.h"
#include "widget/video_target_guide/video_target_guide.h"

namespace {

// The fixed data of one row. A row's place in the table below must match its Entry value, because
// build() casts the index to Entry.
struct EntryLook {
    const char* label;
    const char* picture;
    QLatin1StringView objectName;
};

// In the order the drawer lists them (DrawerWidget::Entry).
constexpr std::array<EntryLook, DrawerWidget::kEntryCount> kEntries = {{
    {"پروفایل", ":/images/profile_menu.png", QLatin1StringView("drawerEntry1")},
    {"صندوق پیام", ":/images/inbox_menu.png", QLatin1StringView("drawerEntry2")},
    {"دانلود مطالب", ":/images/download1.png", QLatin1StringView("drawerEntry3")},
    {"کلمات اخیر", ":/images/recent_words.svg", QLatin1StringView("drawerEntryRecent")},
    {"نشان‌شده‌ها", ":/images/marked_words.svg",
     QLatin1StringView("drawerEntryMarked")},
    {"ارسال تغییرات", ":/images/suggestion_menu.png", QLatin1StringView("drawerEntry4")},
    {"مقاله های علمی", ":/images/books_menu.png", QLatin1StringView("drawerEntry5")},
    {"درباره ما", ":/images/info.png", QLatin1StringView("drawerEntry6")},
    {"تنظیمات", ":/images/settings.png", QLatin1StringView("drawerEntry7")},
    {"اشتراک گذاری با دوستان", ":/images/share.png", QLatin1StringView("drawerEntry8")},
    {"خروج از حساب کاربری", ":/images/logout_menu.png", QLatin1StringView("drawerEntry9")},
}};

constexpr int kCornerRadius = 24;
constexpr int kSlideMs = 220;

}  // namespace

DrawerWidget::DrawerWidget(QWidget* parent)
    : QWidget(parent), panel_(new QWidget(this)), slide_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("drawer"));
    Accessible::markLayer(this);
    setAccessibleName(QStringLiteral("منو"));
    // It holds the keyboard while open (Escape closes it) but is no Tab stop.
    setFocusPolicy(Qt::ClickFocus);
    hide();
    parent->installEventFilter(this);
    panel_->setObjectName(QStringLiteral("drawerPanel"));
    panel_->setAttribute(Qt::WA_TranslucentBackground);
    build();

    slide_->setDuration(kSlideMs);
    slide_->setEasingCurve(QEasingCurve::OutCubic);
    connect(slide_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { placePanel(value.toReal()); });
    connect(slide_, &QVariantAnimation::finished, this, [this]() {
        if (shown_ <= 0) {
            hide();
        }
    });
}

void DrawerWidget::build() {
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(0, 24, 0, 24);
    column->setSpacing(2);
    for (int i = 0; i < kEntryCount; ++i) {
        auto* row = new DrawerEntry(QString::fromUtf8(kEntries[i].picture),
                                    QString::fromUtf8(kEntries[i].label), panel_);
        row->setObjectName(kEntries[i].objectName);
        const Entry which = static_cast<Entry>(i);
        connect(row, &DrawerEntry::tapped, this, [this, which]() { onEntryTapped(which); });
        entries_[i] = row;
        column->addWidget(row);
    }
    column->addStretch();
}

int DrawerWidget::panelWidth() const {
    // Four fifths of the drawer's width, at most 304: a width of 360 gives 288, while 400 would
    // give 320 and is held to 304.
    return std::min(304, static_cast<int>(width() * 0.8));
}

void DrawerWidget::open(QWidget* opener) {
    opener_ = opener;
    QWidget* page = parentWidget();
    setGeometry(page->rect());
    // The backdrop: the page as it is now, blurred, under a white veil.
    hide();
    // A page still fading in cannot be grabbed; the veil alone is shown then.
    backdrop_ = page->graphicsEffect() ? QPixmap() : backdropBlur(page->grab(), 18);
    Q_EMIT opening();
    show();
    raise();
    setFocus();
    slide_->stop();
    slide_->setStartValue(shown_);
    slide_->setEndValue(1.0);
    slide_->start();
    startTourIfUnseen();
}

void DrawerWidget::close() {
    if (isHidden()) {
        return;
    }
    // The keyboard goes back to the control that opened the drawer, or else to the page the
    // drawer opened over.
    QWidget* focused = QApplication::focusWidget();
    if (focused == this || isAncestorOf(focused)) {
        if (opener_ && opener_->isVisible() && opener_->isEnabled()) {
            opener_->setFocus(Qt::OtherFocusReason);
        } else {
            parentWidget()->setFocus(Qt::OtherFocusReason);
        }
    }
    slide_->stop();
    slide_->setStartValue(shown_);
    slide_->setEndValue(0.0);
    slide_->start();
}

// Called for each value of the slide and again after a resize. With a drawer 400 wide the panel is
// 304 wide: right to left, x goes from -304 through -152 at half-way to 0; left to right, from 400
// through 248 to 96.
void DrawerWidget::placePanel(qreal shown) {
    shown_ = shown;
    const int w = panelWidth();
    // The trailing edge: the left in a right-to-left window.
    const int x =
        isRightToLeft() ? static_cast<int>(-w + w * shown) : static_cast<int>(width() - w * shown);
    panel_->setGeometry(x, 0, w, height());
    // The scrim and the panel's ground are painted by the drawer itself, so moving the panel alone
    // would leave them behind.
    update();
}

void DrawerWidget::setUnreadCount(int count) {
    // Negative counts hide the badge as 0 does.
    entry(Entry::inbox)->setBadge(count > 0 ? QString::number(count) : QString());
}

void DrawerWidget::startTourIfUnseen() {
    if (sl<TipsUtils>().isWatchedDrawerTip()) {
        return;
    }
    QPointer<DrawerWidget> self(this);
    // The wait of one second is longer than the slide of 220 ms, so the rows the tour points at
    // normally stand still by then.
    QTimer::singleShot(1000, this, [self]() {
        // During the wait the drawer may have been closed or deleted; the QPointer is null in the
        // second case.
        if (!self || !self->isVisible()) {
            return;
        }
        VideoTargetGuide::DrawerKeys keys;
        keys.profile = self->entry(Entry::profile);
        keys.inbox = self->entry(Entry::inbox);
        keys.download = self->entry(Entry::download);
        keys.sendChanges = self->entry(Entry::sendChanges);
        keys.articles = self->entry(Entry::articles);
        keys.settings = self->entry(Entry::settings);
        keys.signOut = self->entry(Entry::signOut);
        VideoTargetGuide::instance().showTutorialDrawer(self, keys, [](bool seen) {
            // A tour that reports false leaves the flag untouched, so a later open() can start it
            // again.
            if (seen) {
                sl<TipsUtils>().watchedDrawerTip();
            }
        });
    });
}

// close() merely begins the slide, so for the entries that close the drawer the signal goes out
// while the panel is still moving. Download and sign-out leave it open, and share emits nothing.
void DrawerWidget::onEntryTapped(Entry which) {
    switch (which) {
        case Entry::share:
            close();
            // The bar is a child of the page, not of the drawer, so it stays visible when the
            // drawer hides. It deletes itself.
            new ShareChoiceBar(parentWidget());
            return;
        case Entry::download:
        case Entry::signOut:
            break;
        default:
            close();
            break;
    }
    Q_EMIT entryChosen(which);
}

void DrawerWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The page dims behind the drawer, as far as the drawer has come in.
    QColor scrim = QColor::fromRgba(Theme::kDrawerScrim);
    scrim.setAlphaF(static_cast<float>(scrim.alphaF() * shown_));
    painter.fillRect(rect(), scrim);
    const QRectF panel = panel_->geometry();
    // The panel's two left-hand corners are rounded.
    QPainterPath rounded;
    rounded.addRoundedRect(panel.adjusted(0, 0, kCornerRadius, 0), kCornerRadius, kCornerRadius);
    QPainterPath bounds;
    bounds.addRect(panel);
    const QPainterPath shape = rounded.intersected(bounds);
    painter.setClipPath(shape);
    // The backdrop holds device pixels: its part behind the panel is the panel's
    // rectangle scaled by its ratio.
    const qreal ratio = backdrop_.devicePixelRatio();
    painter.drawPixmap(panel, backdrop_, QRectF(panel.topLeft() * ratio, panel.size() * ratio));
    painter.fillRect(panel, QColor(255, 255, 255, 0xC0));
}

void DrawerWidget::mouseReleaseEvent(QMouseEvent* event) {
    // The drawer covers the whole page, so a release beside the panel, with whichever button,
    // landed on the scrim.
    if (!panel_->geometry().contains(event->position().toPoint())) {
        close();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void DrawerWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // The entries stand in a column: Down and Up go along it, round at the ends, as Tab does.
    if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) {
        FocusMark::cycleWithin(this, event->key() == Qt::Key_Down);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool DrawerWidget::focusNextPrevChild(bool next) {
    // While open, Tab goes round the entries, never to the page behind.
    if (!isVisible()) {
        return QWidget::focusNextPrevChild(next);  // going away: the focus leaves too
    }
    return FocusMark::cycleWithin(this, next);
}

bool DrawerWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden()) {
        setGeometry(parentWidget()->rect());
        // The same shown_ with the new size: a running slide keeps its progress while the panel's
        // width, height and x are worked out afresh.
        placePanel(shown_);
    }
    return QWidget::eventFilter(watched, event);
}
