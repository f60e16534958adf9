#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// Under the download screen's spinner when the categories could not be read: what went wrong,
// in Persian, and "تلاش دوباره", which asks for them again.
class LoadFailureNote : public QWidget {
    Q_OBJECT
  public:
    explicit LoadFailureNote(QWidget* parent = nullptr);

    void setMessage(const QString& message);
    QString message() const;
    QPushButton* retryButton() const { return retry_; }

  Q_SIGNALS:
    void retryRequested();

  private:
    QLabel* message_;
    QPushButton* retry_;
};
