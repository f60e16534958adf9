#pragma once

#include <QWidget>

#include "page/config_page/config_cubit.h"

class QCheckBox;
class QKeySequenceEdit;
class QLabel;

// The settings screen's part for looking words up from other programs: the two shortcuts,
// whether closing the window leaves the program in the tray, and what this desktop cannot
// do (no global keys, no tray), said in place of the controls that would not work.
class LookupSettings : public QWidget {
    Q_OBJECT
  public:
    static inline const QString kTitle = QStringLiteral("جستجو از هر برنامه");
    static inline const QString kLookupLabel =
        QStringLiteral("میان‌بر جستجوی متن کپی‌شده");
    static inline const QString kWatchLabel = QStringLiteral(
        "میان‌بر روشن و خاموش کردن جستجوی خودکار کپی‌ها");
    static inline const QString kKeepInTray =
        QStringLiteral("با بستن پنجره، کلورا در سینی سیستم بماند");

    explicit LookupSettings(const AppConfig& config, QWidget* parent = nullptr);

    LookupChoice choice() const;
    QKeySequenceEdit* lookupEdit() const { return lookup_; }
    QKeySequenceEdit* watchEdit() const { return watch_; }
    QCheckBox* keepInTrayBox() const { return keepInTray_; }
    QLabel* messageFor(GlobalShortcuts::Slot slot) const;
    // Null where the desktop can do all of it.
    QLabel* shortcutsNote() const { return shortcutsNote_; }
    QLabel* trayNote() const { return trayNote_; }

    void showMessage(GlobalShortcuts::Slot slot, const QString& message);
    void clearMessages();

  private:
    QKeySequenceEdit* addShortcut(const QString& label, const QString& keys, const QString& name,
                                  QLabel*& message);

    QKeySequenceEdit* lookup_;
    QKeySequenceEdit* watch_;
    QLabel* lookupMessage_ = nullptr;
    QLabel* watchMessage_ = nullptr;
    QCheckBox* keepInTray_;
    QLabel* shortcutsNote_ = nullptr;
    QLabel* trayNote_ = nullptr;
};
