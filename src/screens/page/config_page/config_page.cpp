#include "page/config_page/config_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "core/service_locator.h"
#include "database/app_config_database.h"
#include "page/common/digits_field.h"
#include "page/common/update_profile_text_field.h"
#include "page/config_page/config_cubit.h"
#include "page/config_page/lookup_settings.h"
#include "shell/navigator.h"
#include "shell/theme.h"
#include "utils/r.h"
#include "utils/small_device.h"
#include "widget/buttons/custom_button.h"
#include "widget/category_view/titled_app_bar.h"
#include "widget/loading_view.h"
#include "widget/toasts/toasts.h"

ConfigPage::ConfigPage(QWidget* parent)
    : Page(parent),
      cubit_(new ConfigCubit(sl<AppConfigDatabase>(), ServiceLocator::instance(),
                             ServiceLocator::instance().isRegistered<GlobalShortcuts>()
                                 ? &sl<GlobalShortcuts>()
                                 : nullptr,
                             this)) {
    setAccessibleName(QStringLiteral("تنظیمات"));
    setLayoutDirection(Qt::RightToLeft);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new TitledAppBar(R::strings().ui.settings, this));
    auto* body = new QWidget(this);
    stack_ = new QStackedLayout(body);
    loading_ = new LoadingView(body, QColor::fromRgba(Theme::kPrimaryDark));
    auto* scroll = new QScrollArea(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes to the form's field and button
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
    form_ = new QWidget;
    form_->setObjectName(QStringLiteral("configForm"));
    scroll->setWidget(form_);
    stack_->addWidget(loading_);
    stack_->addWidget(scroll);
    layout->addWidget(body, 1);

    connect(cubit_, &CubitBase::stateChanged, this, &ConfigPage::onStateChanged);
    connect(cubit_, &ConfigCubit::storeFailed, this,
            [this](const QString& message) { showToastWarning(this, message); });
    connect(cubit_, &ConfigCubit::shortcutRefused, this, &ConfigPage::showShortcutRefused);
    rebuild();
    cubit_->onInitState();
}

void ConfigPage::onStateChanged() {
    rebuild();
    listen();
}

// A state of loading only covers the form, so after a failed save the same field returns with the
// text the user typed. In the init state nothing is switched, and the stack stays on its first
// widget.
void ConfigPage::rebuild() {
    const ConfigState& state = cubit_->state();
    if (state.status == ConfigStatus::loading) {
        stack_->setCurrentWidget(loading_);
        return;
    }
    if (state.status == ConfigStatus::loaded && !field_) {
        buildForm();
    }
    if (field_) {
        stack_->setCurrentIndex(1);
    }
}

void ConfigPage::buildForm() {
    const R::UiStrings& ui = R::strings().ui;
    auto* column = new QVBoxLayout(form_);
    column->setContentsMargins(16, 32, 16, 16);
    column->setSpacing(16);

    field_ = new UpdateProfileTextField(
        ui.fontSize, QString::number(cubit_->state().config.fontSize), &ConfigCubit::validator,
        UpdateProfileTextField::Action::done, 1, form_);
    field_->setObjectName(QStringLiteral("fontSizeField"));
    field_->lineEdit()->setValidator(new DigitsValidator(field_->lineEdit()));
    field_->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    column->addWidget(field_, 0, Qt::AlignHCenter);

    preview_ = new QLabel(kSampleText, form_);
    preview_->setObjectName(QStringLiteral("fontSizePreview"));
    preview_->setWordWrap(true);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setStyleSheet(QStringLiteral("color: #%1; background: #F4F4F4; border-radius: 10px;"
                                           " padding: 10px;")
                                .arg(QColor::fromRgba(Theme::kText).name().mid(1)));
    column->addWidget(preview_, 0, Qt::AlignHCenter);

    lookup_ = new LookupSettings(cubit_->state().config, form_);
    column->addWidget(lookup_, 0, Qt::AlignHCenter);

    saveLabel_ = new QLabel(ui.submit);
    saveLabel_->setAlignment(Qt::AlignCenter);
    saveLabel_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    save_ = new CustomButton(saveLabel_, 35, form_);
    save_->setObjectName(QStringLiteral("saveButton"));
    save_->setFixedSize(140, 35);
    column->addWidget(save_, 0, Qt::AlignHCenter);
    column->addStretch(1);

    connect(save_, &CustomButton::tapped, this, &ConfigPage::onSave);
    connect(field_, &UpdateProfileTextField::doneRequested, this, &ConfigPage::onSave);
    connect(field_->lineEdit(), &QLineEdit::textChanged, this, &ConfigPage::updatePreview);
    updatePreview();
    applySizes();
}

void ConfigPage::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    applySizes();
}

void ConfigPage::applySizes() {
    if (!field_) {
        return;
    }
    const int formWidth = static_cast<int>(width() * 0.8);
    field_->setFixedWidth(formWidth);
    preview_->setFixedWidth(formWidth);
    lookup_->setFixedWidth(formWidth);
    saveLabel_->setFont(
        Theme::font(Theme::kIranSans, Utils::isSmallDevice(width()) ? 16 : 20, QFont::Bold));
}

// Typing "20" shows 20, "5" shows 8 and "200" shows 64. Twenty digits do not fit a qint64, so
// reading fails, but as they are all digits they count as too large and show 64. An empty field or
// "0" leaves the sample alone.
void ConfigPage::updatePreview() {
    const QString text = field_->text().trimmed();
    bool read = false;
    const qint64 value = text.toLongLong(&read);
    // Digits too many to read are a size past the largest; no digits or 0 show nothing new.
    const bool tooLarge =
        !read && !text.isEmpty() &&
        std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
    if (!tooLarge && (!read || value <= 0)) {
        // Nothing sensible to show: the sample keeps its last size.
        return;
    }
    // Sizes the screens cannot draw are shown as they would be drawn (the save refuses them).
    const qint64 size =
        tooLarge ? kLargestShown : std::clamp<qint64>(value, kSmallestShown, kLargestShown);
    preview_->setFont(Theme::font(Theme::kIranSans, static_cast<int>(size)));
}

void ConfigPage::onSave() {
    if (!field_ || cubit_->state().status != ConfigStatus::loaded) {
        return;
    }
    field_->setText(field_->text().trimmed());
    if (!field_->validate()) {
        return;
    }
    lookup_->clearMessages();
    cubit_->onSaveTap(field_->text(), lookup_->choice());
}

void ConfigPage::showShortcutRefused(GlobalShortcuts::Slot slot, const QString& message) {
    if (lookup_) {
        lookup_->showMessage(slot, message);
    }
}

void ConfigPage::listen() {
    if (cubit_->state().status == ConfigStatus::close_page) {
        if (Navigator* navigator = Navigator::instance()) {
            navigator->pop();
        }
    }
}
