#pragma once

#include "app/page.h"

class CategoriesCubit;

// "دانلود مطالب": the service's categories with a download button each, the
// "download all" and "delete all" buttons. It cannot be left while a download
// runs. Its opener reads the stored categories again when it closes.
class CategoriesPage : public Page {
    Q_OBJECT
  public:
    explicit CategoriesPage(QWidget* parent = nullptr);
    ~CategoriesPage() override;

    CategoriesCubit* cubit() const { return cubit_; }

    void onBackRequested() override;

  private:
    CategoriesCubit* cubit_ = nullptr;
};
