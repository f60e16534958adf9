#pragma once

#include <QFont>
#include <QLineEdit>

// A single-line search field whose grey hint has a size of its own.
class SearchField : public QLineEdit {
    Q_OBJECT
  public:
    explicit SearchField(QWidget* parent = nullptr);

    void setHint(const QString& hint, const QFont& font);
    QString hint() const { return hint_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString hint_;
    QFont hintFont_;
};
