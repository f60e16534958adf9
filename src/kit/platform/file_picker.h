#pragma once

#include <QString>
#include <optional>

class QWidget;

// Lets the user choose one picture file.
class FilePicker {
  public:
    virtual ~FilePicker() = default;
    // The chosen file's path, or nothing when the user cancelled.
    virtual std::optional<QString> pickImage(QWidget* parent) = 0;
};

class DesktopFilePicker : public FilePicker {
  public:
    static inline const QString kTitle = QStringLiteral("لطفا تصویر مورد نظر را انتخاب کنید");
    std::optional<QString> pickImage(QWidget* parent) override;
};
