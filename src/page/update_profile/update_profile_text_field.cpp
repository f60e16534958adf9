/*
 * Builds one field of the profile form from a label, a painted box around a frameless line edit,
 * and an error label that starts hidden. validate() runs the given check and updates that label.
 * Return either emits nextRequested() or drops the focus, depending on the action.
 */
#include "page/update_profile/update_profile_text_field.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/theme.h"
#include "utils/small_device.h"

namespace {

constexpr int kBoxHeight = 45;

// The rounded box with the thin gradient border.
class GradientBorderBox : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The pen is 1.5 wide and centred on the path, so 0.75 falls outside it; the inset of 1
        // keeps the border from being cut at the widget's edge.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0, QColor::fromRgba(Theme::kPrimaryDark));
        g.setColorAt(1, QColor::fromRgba(Theme::kPrimary));
        QPainterPath shape;
        shape.addRoundedRect(r, 12, 12);
        p.fillPath(shape, Qt::white);
        p.setPen(QPen(QBrush(g), 1.5));
        p.drawPath(shape);
    }
};

}  // namespace

UpdateProfileTextField::UpdateProfileTextField(const QString& label,
                                               const std::optional<QString>& initialText,
                                               Validator validator, Action action, QWidget* parent)
    : QWidget(parent), validator_(std::move(validator)) {
    // The size is chosen once, from the width of the parent's window; without a parent 500 is
    // assumed.
    const bool small = Utils::isSmallDevice(parent ? parent->window()->width() : 500);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    label_ = new QLabel(label, this);
    label_->setFont(Theme::font(Theme::kIranSans, small ? 16 : 22, QFont::Bold));
    label_->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    // name() returns the colour with a leading #, which mid(1) drops because the pattern already
    // has one: "#112233" becomes "112233".
    label_->setStyleSheet(
        QStringLiteral("color: #%1;").arg(QColor::fromRgba(Theme::kPrimaryDark).name().mid(1)));
    column->addWidget(label_);

    box_ = new GradientBorderBox(this);
    box_->setFixedHeight(kBoxHeight);
    auto* inBox = new QVBoxLayout(box_);
    inBox->setContentsMargins(12, 2, 12, 2);
    field_ = new QLineEdit(box_);
    field_->setFrame(false);
    field_->setAlignment(Qt::AlignCenter);
    field_->setFont(Theme::font(Theme::kIranSans, small ? 16 : 18));
    field_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: #333333; }"));
    // The label is a separate widget, so the field carries the text itself for screen readers.
    field_->setAccessibleName(label);
    if (initialText && !initialText->contains(QStringLiteral("null"))) {
        field_->setText(*initialText);
    }
    inBox->addWidget(field_);
    column->addWidget(box_);

    error_ = new QLabel(this);
    error_->setFont(Theme::font(Theme::kIranSans, 13));
    error_->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    error_->setStyleSheet(QStringLiteral("color: #E0403A;"));
    error_->hide();
    column->addWidget(error_);

    // action is captured by value, since the constructor's parameter is gone when Return is
    // pressed.
    connect(field_, &QLineEdit::returnPressed, this, [this, action]() {
        if (action == Action::next) {
            Q_EMIT nextRequested();
        } else {
            field_->clearFocus();
        }
    });
}

// A field without a validator passes. Passing also clears and hides the message of an earlier
// failure.
bool UpdateProfileTextField::validate() {
    const std::optional<QString> message = validator_ ? validator_(field_->text()) : std::nullopt;
    error_->setText(message.value_or(QString()));
    error_->setVisible(message.has_value());
    return !message.has_value();
}

QString UpdateProfileTextField::errorText() const {
    return error_->text();
}

bool UpdateProfileTextField::isErrorShown() const {
    // isVisible() would be false while the form itself is not on screen; isVisibleTo() tells
    // whether the message would show together with this field.
    return error_->isVisibleTo(const_cast<UpdateProfileTextField*>(this));
}
