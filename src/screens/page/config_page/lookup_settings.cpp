/*
 * Builds a settings block of two key-sequence fields and a tray checkbox, filled once from the
 * given configuration. The constructor lays out the shortcut rows through addShortcut, which also
 * puts a hidden message label under each field. Nothing is saved here: choice() reads the controls
 * as they stand, while showMessage and clearMessages put a refusal under the field it belongs to
 * and take it away again. What the desktop lacks is checked once, during construction.
 */
#include "page/config_page/lookup_settings.h"

#include <QCheckBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

#include "shell/accessible.h"
#include "shell/theme.h"

namespace {

// Red, word-wrapped text shared by the refusal messages and the notes on what the desktop lacks;
// the parent widget owns the label.
QLabel* note(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setFont(Theme::font(Theme::kIranSans, 13));
    label->setStyleSheet(QStringLiteral("color: #B3261E;"));
    return label;
}

}  // namespace

LookupSettings::LookupSettings(const AppConfig& config, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("lookupSettings"));
    setAccessibleName(kTitle);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(6);
    auto* title = new QLabel(kTitle, this);
    title->setFont(Theme::font(Theme::kIranSans, 16, QFont::Bold));
    column->addWidget(title);

    // addShortcut reaches the column through layout() and casts it to QVBoxLayout, so the column
    // must already be installed on this widget. The order of the calls is the order on the screen.
    lookup_ =
        addShortcut(kLookupLabel, config.lookupKeys(), QStringLiteral("lookup"), lookupMessage_);
    watch_ = addShortcut(kWatchLabel, config.watchKeys(), QStringLiteral("watch"), watchMessage_);
    // The note only informs: both fields stay enabled, and choice() still returns the keys they
    // hold.
    if (!GlobalShortcuts::isAvailable()) {
        shortcutsNote_ =
            note(ConfigCubit::kShortcutsUnavailable, QStringLiteral("shortcutsNote"), this);
        column->addWidget(shortcutsNote_);
    }

    keepInTray_ = new QCheckBox(kKeepInTray, this);
    keepInTray_->setObjectName(QStringLiteral("keepInTray"));
    keepInTray_->setAccessibleName(kKeepInTray);
    keepInTray_->setFont(Theme::font(Theme::kIranSans, 14));
    keepInTray_->setChecked(config.keepsInTray());
    column->addWidget(keepInTray_);
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        // Disabling does not touch the check mark, so choice() still returns the configured value
        // on a desktop without a tray.
        keepInTray_->setEnabled(false);
        trayNote_ = note(ConfigCubit::kNoTray, QStringLiteral("trayNote"), this);
        column->addWidget(trayNote_);
    }
}

QKeySequenceEdit* LookupSettings::addShortcut(const QString& label, const QString& keys,
                                              const QString& name, QLabel*& message) {
    auto* caption = new QLabel(label, this);
    caption->setFont(Theme::font(Theme::kIranSans, 14));
    caption->setWordWrap(true);
    auto* edit =
        new QKeySequenceEdit(QKeySequence::fromString(keys, QKeySequence::PortableText), this);
    edit->setObjectName(name + QStringLiteral("Shortcut"));
    edit->setAccessibleName(label);
    // A field the keys are typed into (as a plain widget it would show as a nameless pane).
    Accessible::describe(edit, QAccessible::EditableText);
    // Shortcuts are written left to right, as on the keys.
    edit->setLayoutDirection(Qt::LeftToRight);
    caption->setBuddy(edit);
    // message refers to the caller's member, so one call sets up both a field and its label. With
    // the name "lookup" the object names become lookupShortcut and lookupMessage.
    message = note(QString(), name + QStringLiteral("Message"), this);
    message->hide();
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->addWidget(caption);
    column->addWidget(edit);
    column->addWidget(message);
    return edit;
}

LookupChoice LookupSettings::choice() const {
    return {lookup_->keySequence(), watch_->keySequence(), keepInTray_->isChecked()};
}

// A slot other than watch gets the look-up's label; showMessage picks the field to focus by the
// same test.
QLabel* LookupSettings::messageFor(GlobalShortcuts::Slot slot) const {
    return slot == GlobalShortcuts::Slot::watch ? watchMessage_ : lookupMessage_;
}

void LookupSettings::showMessage(GlobalShortcuts::Slot slot, const QString& message) {
    QLabel* label = messageFor(slot);
    label->setText(message);
    label->setAccessibleName(message);
    label->show();
    (slot == GlobalShortcuts::Slot::watch ? watch_ : lookup_)->setFocus();
}

void LookupSettings::clearMessages() {
    for (QLabel* label : {lookupMessage_, watchMessage_}) {
        label->clear();
        label->hide();
    }
}
