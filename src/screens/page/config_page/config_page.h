#pragma once

#include "page/config_page/config_cubit.h"
#include "shell/page.h"

class ConfigCubit;
class CustomButton;
class LoadingView;
class LookupSettings;
class QLabel;
class QStackedLayout;
class UpdateProfileTextField;

// "تنظیمات": the font size of the dictionary texts, with a line of sample
// text at the size typed, and the keys of the look-up from other programs with
// the tray choice. A valid save closes the page.
class ConfigPage : public Page {
    Q_OBJECT
  public:
    // Sample text sizes outside this range are shown at its nearest end, as
    // the word screens do.
    static constexpr int kSmallestShown = ConfigCubit::kSmallestSize;
    static constexpr int kLargestShown = ConfigCubit::kLargestSize;
    static inline const QString kSampleText = QStringLiteral(
        "نمونه متن واژه‌ها و توضیح آن‌ها در این اندازه");

    explicit ConfigPage(QWidget* parent = nullptr);

    ConfigCubit& cubit() const { return *cubit_; }
    // Null until the stored configuration has been read.
    UpdateProfileTextField* fontSizeField() const { return field_; }
    QLabel* preview() const { return preview_; }
    CustomButton* saveButton() const { return save_; }
    // The look-up's shortcuts and tray choice (null until the configuration is read).
    LookupSettings* lookupSettings() const { return lookup_; }

    // What the save button does: trims the text, checks it and saves it.
    void onSave();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The field and the sample take 80 % of the width; the button's label is
    // smaller on a small window.
    void applySizes();
    void onStateChanged();
    void rebuild();
    void listen();
    void buildForm();
    void updatePreview();
    void showShortcutRefused(GlobalShortcuts::Slot slot, const QString& message);

    ConfigCubit* cubit_;
    QStackedLayout* stack_;
    LoadingView* loading_;
    QWidget* form_;
    UpdateProfileTextField* field_ = nullptr;
    QLabel* preview_ = nullptr;
    CustomButton* save_ = nullptr;
    QLabel* saveLabel_ = nullptr;
    LookupSettings* lookup_ = nullptr;
};
