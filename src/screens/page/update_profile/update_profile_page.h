#pragma once

#include <QPixmap>

#include "page/update_profile/update_profile_state.h"
#include "shell/page.h"

class CustomButton;
class LoadingView;
class ProfileAppBar;
class ProfilePictureView;
class QLabel;
class QScrollArea;
class UpdateProfileCubit;
class UpdateProfileTextField;

// "ویرایش پروفایل": the first and last name and the picture. Opened after a
// first sign-in (isFromLogin: a save then opens the menu in its place) or from
// the drawer (a save closes it).
class UpdateProfilePage : public Page {
    Q_OBJECT
  public:
    explicit UpdateProfilePage(bool isFromLogin, QWidget* parent = nullptr);

    bool isFromLogin() const { return isFromLogin_; }
    UpdateProfileCubit& cubit() const { return *cubit_; }
    UpdateProfileTextField* firstNameField() const { return firstName_; }
    UpdateProfileTextField* lastNameField() const { return lastName_; }
    ProfilePictureView* picture() const { return picture_; }
    CustomButton* saveButton() const { return save_; }
    ProfileAppBar* appBar() const { return appBar_; }
    bool isLoading() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void onState();
    void rebuild(const UpdateProfileState& state);
    void listen(const UpdateProfileState& state);
    void onSave();

    bool isFromLogin_;
    UpdateProfileCubit* cubit_;
    QPixmap background_;
    ProfileAppBar* appBar_;
    QScrollArea* scroll_;
    QWidget* body_;
    QWidget* topSpace_;
    ProfilePictureView* picture_;
    QLabel* heading_;
    UpdateProfileTextField* firstName_;
    UpdateProfileTextField* lastName_;
    CustomButton* save_;
    QLabel* saveLabel_;
    LoadingView* saveLoading_;
};
