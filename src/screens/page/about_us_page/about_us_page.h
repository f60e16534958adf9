#pragma once

#include "shell/page.h"

class AboutUsCubit;
class LoadingView;
class NetworkImageView;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedLayout;

// "درباره ما": the service's about-us picture and text, or the copy kept from
// the last time when there is no connection.
class AboutUsPage : public Page {
    Q_OBJECT
  public:
    explicit AboutUsPage(QWidget* parent = nullptr);

    AboutUsCubit& cubit() const { return *cubit_; }
    bool isLoading() const;
    QLabel* text() const { return text_; }
    // After a failure with no kept copy: the failure's words and a button that tries again.
    bool showsFailure() const;
    QLabel* failureText() const { return failureText_; }
    QPushButton* retryButton() const { return retry_; }
    NetworkImageView* picture() const { return picture_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void onStateChanged();
    void rebuild();
    void listen();

    AboutUsCubit* cubit_;
    QStackedLayout* stack_;
    QScrollArea* scroll_;
    LoadingView* loading_;
    NetworkImageView* picture_;
    QLabel* text_;
    QWidget* failure_;
    QLabel* failureText_;
    QPushButton* retry_;
};
