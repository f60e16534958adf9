/*
 * Builds the card once, in the constructor, from the suggestion it takes over; afterwards only the
 * button fonts and the elided name change. The static functions turn status and action into texts
 * and decide whether the original word can be opened. button() makes the buttons, keeps their
 * labels in buttonLabels_ for later sizing and passes taps to the caller's handlers with the
 * stored suggestion. Fitting the text waits for showEvent and resizeEvent, because it needs
 * laid-out widths. There is no setter, so a changed suggestion needs a new widget.
 */
#include "widget/list_item/suggestion_item_widget.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/theme.h"
#include "utils/small_device.h"
#include "widget/buttons/custom_button.h"
#include "widget/loading_view.h"

namespace {
constexpr int kBusyMarkSize = 28;
constexpr int kCardRadius = 16;
constexpr int kButtonTextPadding = 12;
constexpr int kSmallestButtonText = 9;

QLabel* lineLabel(const QString& text, int pixelSize, const QString& name) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setFont(Theme::font(Theme::kIranSans, pixelSize));
    // Stored text is shown literally, even when it contains something that looks like markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(Theme::kText).name()));
    return label;
}
}  // namespace

QString SuggestionItemWidget::statusText(const DictionarySuggestion& suggestion) {
    // The same waiting status reads differently by databaseId: with one the suggestion is still
    // local and unsent, without one it is under review. Other statuses are shown as stored, or as
    // empty text when there is none.
    if (suggestion.hasStatus(SuggestionStatusKey::wait)) {
        return suggestion.databaseId ? QStringLiteral("ارسال نشده")
                                     : QStringLiteral("در دست بررسی");
    }
    return suggestion.status.value_or(QString());
}

QString SuggestionItemWidget::viewButtonText(const DictionarySuggestion& suggestion) {
    if (suggestion.hasAction(SuggestionActionKey::add)) {
        return QStringLiteral("مشاهده کلمه اضافه شده");
    }
    if (suggestion.hasAction(SuggestionActionKey::edit)) {
        return QStringLiteral("مشاهده کلمه ویرایش شده");
    }
    // Reached by whatever is neither an add nor an edit, so a new kind of action would also get
    // the label for a deleted word.
    return QStringLiteral("مشاهده کلمه حذف شده");
}

bool SuggestionItemWidget::offersOriginal(const DictionarySuggestion& suggestion) {
    return suggestion.hasAction(SuggestionActionKey::edit) && suggestion.originalName.has_value();
}

SuggestionItemWidget::SuggestionItemWidget(DictionarySuggestion suggestion, Handlers handlers,
                                           QWidget* parent)
    : QWidget(parent), suggestion_(std::move(suggestion)), handlers_(std::move(handlers)) {
    setObjectName(QStringLiteral("SuggestionItemWidget"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("suggestionCard"));
    card->setStyleSheet(
        QStringLiteral("#suggestionCard { background: white; border-radius: %1px; }")
            .arg(kCardRadius));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);

    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 14);
    column->setSpacing(10);
    name_ = lineLabel(QString(), 14, QStringLiteral("suggestionName"));
    name_->setWordWrap(false);
    // Ignored keeps a long name from widening the card: the label takes the width it is given and
    // elideName() cuts the text to it. The label starts empty for the same reason, and the tooltip
    // holds the full name.
    name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name_->setFont(Theme::font(Theme::kIranSans, 14, QFont::Bold));
    name_->setToolTip(suggestion_.name.value_or(QString()));
    column->addWidget(name_);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    column->addLayout(row);

    // First column (the right one): the action and what can be done with it.
    auto* actionColumn = new QVBoxLayout;
    actionColumn->setSpacing(0);
    actionLine_ =
        lineLabel(QStringLiteral("عملیات انجام شده: ") + suggestion_.actionType.value_or(QString()),
                  14, QStringLiteral("suggestionAction"));
    actionColumn->addWidget(actionLine_);
    // Busy wins over local: while work is running, the mark replaces both buttons, so send_ and
    // delete_ stay null and neither can be tapped twice. A suggestion that is neither busy nor
    // local gets no controls in this column.
    if (suggestion_.isBusy) {
        busy_ = new LoadingView(nullptr, QColor::fromRgba(Theme::kPrimaryDark));
        busy_->setFixedSize(kBusyMarkSize, kBusyMarkSize);
        actionColumn->addSpacing(21);
        actionColumn->addWidget(busy_, 0, Qt::AlignHCenter);
    } else if (suggestion_.databaseId) {
        send_ = button(QStringLiteral("ارسال"), kSmallButtonWidth, handlers_.onSend);
        delete_ = button(QStringLiteral("حذف"), kSmallButtonWidth, handlers_.onDelete);
        actionColumn->addSpacing(21);
        actionColumn->addWidget(send_, 0, Qt::AlignHCenter);
        actionColumn->addSpacing(16);
        actionColumn->addWidget(delete_, 0, Qt::AlignHCenter);
    }
    actionColumn->addStretch();
    row->addLayout(actionColumn, 1);

    auto* divider = new QFrame;
    divider->setFixedWidth(1);
    divider->setStyleSheet(QStringLiteral("background: #D6D6D6;"));
    row->addWidget(divider);

    // Second column: the status and the words to look at.
    auto* statusColumn = new QVBoxLayout;
    statusColumn->setSpacing(0);
    statusLine_ = lineLabel(QStringLiteral("وضعیت: ") + statusText(suggestion_), 16,
                            QStringLiteral("suggestionStatus"));
    statusColumn->addWidget(statusLine_);
    if (offersOriginal(suggestion_)) {
        original_ =
            button(QStringLiteral("مشاهده کلمه اصلی"), kWideButtonWidth, handlers_.onViewOriginal);
        statusColumn->addSpacing(16);
        statusColumn->addWidget(original_, 0, Qt::AlignHCenter);
    }
    view_ = button(viewButtonText(suggestion_), kWideButtonWidth, handlers_.onViewProposed);
    statusColumn->addSpacing(16);
    statusColumn->addWidget(view_, 0, Qt::AlignHCenter);
    statusColumn->addStretch();
    row->addLayout(statusColumn, 1);

    // Tab reads the two columns of buttons row by row, right to left.
    QList<QWidget*> order;
    const QList<QWidget*> right{send_, delete_};
    QList<QWidget*> left{original_, view_};
    // Dropping a missing original_ moves view_ up to the first row, where it also stands on
    // screen. The right list keeps its nulls, which the loop skips. With all four buttons the
    // order is send, original, delete, view; without the original it is send, view, delete.
    left.removeAll(nullptr);
    for (qsizetype i = 0; i < 2; ++i) {
        if (right[i]) {
            order << right[i];
        }
        if (i < left.size()) {
            order << left[i];
        }
    }
    for (qsizetype i = 1; i < order.size(); ++i) {
        // setTabOrder needs both widgets in the same window, so this runs after the two columns
        // have been added to the card.
        setTabOrder(order[i - 1], order[i]);
    }
}

// The label's font is left for applySizes(), which finds it through buttonLabels_. The lambda
// keeps its own copy of the handler; an empty handler leaves a button that does nothing when
// tapped.
CustomButton* SuggestionItemWidget::button(const QString& text, int width, const Handler& handler) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    buttonLabels_.append(label);
    auto* button = new CustomButton(label, kButtonHeight);
    button->setFixedWidth(width);
    button->setAccessibleName(text);
    connect(button, &CustomButton::tapped, this, [this, handler]() {
        if (handler) {
            handler(suggestion_);
        }
    });
    return button;
}

// The whole name, whereas name_ may show a cut one.
QString SuggestionItemWidget::nameText() const {
    return suggestion_.name.value_or(QString());
}

// Starts at 12 on a small device and 14 otherwise, then goes down one pixel at a time until the
// text fits. A parent 160 wide leaves 148 for the text. The loop stops at 9 even if the text is
// still too wide.
void SuggestionItemWidget::applySizes() {
    const int size = Utils::isSmallDevice(window()->width()) ? 12 : 14;
    for (QLabel* label : std::as_const(buttonLabels_)) {
        // A long label shrinks until it fits its button instead of being cut.
        const int room = label->parentWidget()->width() - kButtonTextPadding;
        QFont font = Theme::font(Theme::kIranSans, size);
        while (font.pixelSize() > kSmallestButtonText &&
               QFontMetrics(font).horizontalAdvance(label->text()) > room) {
            font.setPixelSize(font.pixelSize() - 1);
        }
        label->setFont(font);
    }
}

void SuggestionItemWidget::elideName() {
    const int width = std::max(0, name_->width());
    // Cuts from the full name and not from the label's present text, so that a name shortened
    // earlier grows back when the card widens.
    name_->setText(name_->fontMetrics().elidedText(nameText(), Qt::ElideRight, width));
}

// Button fonts are chosen here and not on resize: they depend on the window's width, which is
// known once the card is in its window, and the buttons themselves have fixed widths.
void SuggestionItemWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    applySizes();
    elideName();
}

void SuggestionItemWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    elideName();
}
