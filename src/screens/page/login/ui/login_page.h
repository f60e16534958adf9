#pragma once

#include <QPixmap>
#include <chrono>
#include <memory>

#include "page/login/cubit/login_cubit.h"
#include "shell/page.h"

class CustomButton;
class DigitsField;
class LoadingView;
class QCheckBox;
class QLabel;
class QScrollArea;
class SmsVerifyDialog;
class TermsDialog;

// Sign-in: the mobile number, the terms, and the request for a code. It makes
// and registers the LoginCubit that its code dialogs share, and marks a
// sign-in as under way so that the service client leaves 401 answers to it.
class LoginPage : public Page {
    Q_OBJECT
  public:
    // tick: the code countdown's step (one second; tests pass a shorter one).
    explicit LoginPage(std::chrono::milliseconds tick = LoginCubit::kTick,
                       QWidget* parent = nullptr);

    LoginCubit& cubit() const { return *cubit_; }
    DigitsField* numberField() const { return number_; }
    QCheckBox* rulesCheckBox() const { return rules_; }
    QLabel* termsLabel() const { return terms_; }
    CustomButton* sendButton() const { return send_; }
    bool isLoading() const;
    // The code dialog on top, or null.
    SmsVerifyDialog* topDialog() const;
    int openDialogCount() const;
    TermsDialog* openTermsDialog();

    // Side of the logo's square: 40 % of the window's width.
    static int logoSide(int windowWidth);

    void onBackRequested() override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Enter or Space on the terms line opens the terms.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void onState();
    void rebuild(const LoginState& state);
    void listen(const LoginState& state);
    QRect panelRect() const;

    std::shared_ptr<LoginCubit> cubit_;
    QPixmap background_;
    QPixmap logo_;
    QPixmap blurred_;
    QScrollArea* panel_;
    DigitsField* number_;
    QLabel* terms_;
    QCheckBox* rules_;
    CustomButton* send_;
    QLabel* sendLabel_;
    LoadingView* sendLoading_;
};
