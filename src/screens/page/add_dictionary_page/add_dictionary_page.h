#pragma once

#include "model/category.h"
#include "shell/page.h"

class AddDictionaryCubit;
class CustomButton;
class WordFields;

// Adds a word to a category on this device. Closes with the text "added"
// when a word was stored, otherwise with nothing.
class AddDictionaryPage : public Page {
    Q_OBJECT
  public:
    static inline const QString kAdded = QStringLiteral("added");
    static constexpr qreal kHeaderShare = 0.75;
    static constexpr int kButtonWidth = 160;
    static constexpr int kButtonHeight = 50;

    explicit AddDictionaryPage(Category category, QWidget* parent = nullptr);

    // Back (the title bar's arrow or Escape): the cubit decides.
    void onBackRequested() override;
    void onWindowCloseRequested(const std::function<void(bool close)>& decide) override;

    WordFields* fields() const { return fields_; }
    CustomButton* addButton() const { return addButton_; }
    AddDictionaryCubit* cubit() const { return cubit_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void listen();
    void askToSave();

    AddDictionaryCubit* cubit_;
    QWidget* header_;
    WordFields* fields_;
    CustomButton* addButton_;
};
