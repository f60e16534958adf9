#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

// The word's two fields, each in a rounded card: the name on one line (hint
// "کلمه"; kNameHeight high, taller for a large font), then the description in
// a box of fixed height (hint "توضیح"). The texts use the font size of the
// dictionary texts. Enter in the name field moves to the description.
class WordFields : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kNameHeight = 64;
    static constexpr int kGap = 8;

    explicit WordFields(QWidget* parent = nullptr);

    QLineEdit* nameField() const { return name_; }
    QPlainTextEdit* descriptionField() const { return description_; }
    QString name() const;
    QString description() const;
    void setTexts(const QString& name, const QString& description);
    void setReadOnly(bool readOnly);

    // Height of the description's box (the white card, its shadow aside):
    // smaller in a narrow window.
    void setDescriptionBoxHeight(int height);
    // The room round the cards that their shadows take: the fields are laid out
    // this much wider and taller than the cards they show.
    static QMargins shadowMargins();

    // The font size of the dictionary texts (AppConfig), or its default.
    static int dictionaryFontSize();

  Q_SIGNALS:
    // Ctrl+C in a field with nothing selected: the whole word is wanted. (With a selection,
    // the field copies the selection itself.)
    void copyRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showFieldMenu(QWidget* field, const QPoint& at);

    QLineEdit* name_;
    QPlainTextEdit* description_;
    QWidget* descriptionBox_;
};
