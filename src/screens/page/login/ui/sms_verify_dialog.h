#pragma once

#include <QWidget>
#include <memory>

class CustomTextButton;
class DigitsField;
class GradientText;
class LoadingView;
class LoginCubit;
class QLabel;
struct LoginState;

// Asks for the code sent by SMS, counts down until a new one may be asked for,
// and confirms the code. It lives over the sign-in page; the system back
// action and Escape only take the focus from the code field, and "لغو" is the
// only way out. It works on the registered LoginCubit.
class SmsVerifyDialog : public QWidget {
    Q_OBJECT
  public:
    explicit SmsVerifyDialog(QWidget* page);

    void open();

    DigitsField* codeField() const { return code_; }
    GradientText* countdown() const { return countdown_; }
    CustomTextButton* confirmButton() const { return confirm_; }
    CustomTextButton* cancelButton() const { return cancel_; }
    bool isLoading() const;
    QString numberText() const;
    QWidget* card() const { return card_; }

    // 360 high on a small window, else 310; 80 % of the window's width.
    static QSize cardSize(int windowWidth);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void onState();
    void rebuild(const LoginState& state);
    void listen(const LoginState& state);
    bool isTopDialog() const;
    void place();

    std::shared_ptr<LoginCubit> cubit_;
    QWidget* card_;
    GradientText* number_;
    DigitsField* code_;
    GradientText* countdown_;
    QWidget* buttons_;
    CustomTextButton* confirm_;
    CustomTextButton* cancel_;
    LoadingView* loading_;
};
