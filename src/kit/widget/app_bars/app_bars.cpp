/*
 * Builds three title bars from the same flat icon buttons. The menu bar passes its clicks on as
 * signals, while the search bar hands text changes and sort choices to the callbacks it was given.
 * The back arrows pass their own bar to Page::requestBackFrom, which climbs from there to the page
 * holding it. The search bar also takes its sizes from the window: once while being built, again
 * when shown, then on each resize of that window through an event filter.
 */
#include "widget/app_bars/app_bars.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include "shell/accessible.h"
#include "shell/page.h"
#include "shell/theme.h"
#include "utils/small_device.h"
#include "widget/buttons/menu_drop_down_button.h"
#include "widget/focus_mark.h"
#include "widget/icons.h"
#include "widget/text_fields/search_field.h"

namespace {
// An icon-only button of a title bar; the keyboard reaches it with Tab and
// sees a round mark of `markColour` on it.
QToolButton* iconButton(const QIcon& icon, const QString& tip, QWidget* parent,
                        QColor markColour = Qt::white) {
    auto* button = new QToolButton(parent);
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(44, 44);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    // Only Tab gives these buttons the focus, so a click leaves the keyboard where it was, for
    // example in the search field.
    button->setFocusPolicy(Qt::TabFocus);
    FocusMark::attach(button, markColour, FocusMark::Shape::Round);
    return button;
}
}  // namespace

AppBarMenuPage::AppBarMenuPage(QWidget* parent)
    : QWidget(parent),
      search_(iconButton(Icons::search(Qt::white), QStringLiteral("جستجو"), this)),
      drawer_(iconButton(Icons::menu(Qt::white), QStringLiteral("منو"), this)) {
    setFixedHeight(kHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 6, 0);
    row->addWidget(search_);  // the leading edge: right, in a right-to-left window
    auto* title = new QLabel(QStringLiteral("کلورا"), this);
    title->setFont(Theme::titleLarge());
    title->setStyleSheet(QStringLiteral("color: white;"));
    title->setAlignment(Qt::AlignCenter);
    row->addWidget(title, 1);
    row->addWidget(drawer_);  // the trailing edge: left
    connect(search_, &QToolButton::clicked, this, &AppBarMenuPage::searchRequested);
    connect(drawer_, &QToolButton::clicked, this, &AppBarMenuPage::drawerRequested);
}

void AppBarMenuPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(Theme::kPrimaryDark));
}

AppBarSearch::AppBarSearch(std::function<void()> onAscending,
                           std::function<void(const QString&)> onChange,
                           std::function<void()> onDescending, QWidget* parent)
    : QWidget(parent),
      back_(iconButton(Icons::back(Qt::white), QStringLiteral("بازگشت"), this)),
      field_(new SearchField(this)) {
    // The height of 40 is provisional: applySizes() at the end of the constructor replaces it.
    sort_ = new MenuDropDownButton(
        40, {{kAscending, std::move(onAscending)}, {kDescending, std::move(onDescending)}}, this);
    QAction* picture = field_->addAction(QIcon(QStringLiteral(":/images/search_pic.png")),
                                         QLineEdit::LeadingPosition);
    // The magnifier only shows what the field is for: a picture, not a button.
    for (auto* shown : field_->findChildren<QToolButton*>()) {
        // QLineEdit wraps the action in a tool button of its own and does not return it, so the
        // button is recognised by its default action.
        if (shown->defaultAction() == picture) {
            Accessible::describe(shown, QAccessible::Graphic);
            shown->setAccessibleName(QStringLiteral("جستجو"));
        }
    }
    field_->setClearButtonEnabled(false);
    field_->setAccessibleName(QStringLiteral("جستجو"));
    // textChanged also fires when code sets the text, so onChange hears those changes as well as
    // typing. An empty callback is ignored.
    connect(field_, &QLineEdit::textChanged, this, [onChange](const QString& text) {
        if (onChange) {
            onChange(text);
        }
    });
    connect(back_, &QToolButton::clicked, this, [this]() { Page::requestBackFrom(this); });
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(8);
    row->addWidget(back_);  // the leading edge: right, in a right-to-left window
    row->addWidget(field_, 1);
    row->addWidget(sort_);
    setTabOrder(back_, field_);
    setTabOrder(field_, sort_);
    // Comes last because it touches the arrow, the field and the sort button. The window may not
    // be the final one yet, so showEvent() measures again.
    applySizes();
}

bool AppBarSearch::eventFilter(QObject* watched, QEvent* event) {
    // Comparing with the current window() ignores resizes of a window the bar has since been moved
    // out of. The event is then passed on, so the window still handles its own resize.
    if (watched == window() && event->type() == QEvent::Resize) {
        applySizes();
    }
    return QWidget::eventFilter(watched, event);
}

void AppBarSearch::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Sizes follow the window, which is known once the bar is shown in it.
    window()->removeEventFilter(this);
    window()->installEventFilter(this);
    applySizes();
}

void AppBarSearch::applySizes() {
    // The field is 5 % of the window's height; text sizes follow the width.
    const QWidget* w = window();
    // A window 800 high gives a field of 40; one 400 high would give 20, which is raised to 28.
    const int fieldHeight = std::max(28, static_cast<int>(w->height() * 0.05));
    const bool small = Utils::isSmallDevice(w->width());
    field_->setFixedHeight(fieldHeight);
    field_->setFont(Theme::font(Theme::kIranSans, small ? 14 : 16));
    field_->setHint(QStringLiteral("جستجو"), Theme::font(Theme::kIranSans, small ? 12 : 20));
    // Half the height as radius rounds the ends fully: 20px for a field of 40. The radius is part
    // of the style text, so the sheet has to be rebuilt whenever the height changes.
    field_->setStyleSheet(QStringLiteral("QLineEdit { background: rgba(255,255,255,0.85);"
                                         " border: none; border-radius: %1px; padding: 0 8px;"
                                         " color: #6B696A; }"
                                         "QLineEdit:focus { border: 2px solid %2; }")
                              .arg(fieldHeight / 2)
                              .arg(FocusMark::onLight().name()));
    sort_->setButtonHeight(fieldHeight);
    // The arrow keeps at least 36 to click on even when the field is lower: a field of 28 gets an
    // arrow of 36 and a bar of 48.
    const int arrow = std::max(fieldHeight, 36);
    back_->setFixedSize(arrow, arrow);
    // 12 is the row's top and bottom margin of 6 each; change them together.
    setFixedHeight(arrow + 12);
}

AppBarSimpleBackButton::AppBarSimpleBackButton(QWidget* parent)
    : QWidget(parent),
      back_(iconButton(Icons::back(QColor::fromRgba(Theme::kText)), QStringLiteral("بازگشت"), this,
                       QColor::fromRgba(Theme::kPrimaryDark))) {
    setFixedHeight(kHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    // The automatic background fill uses this palette colour, so no paintEvent is needed for the
    // white bar.
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 6, 0);
    row->addWidget(back_);
    row->addStretch();
    connect(back_, &QToolButton::clicked, this, [this]() { Page::requestBackFrom(this); });
}
